// The HTML page of the documentation of saved evaluations: head, headings and paragraphs, a table
// of contents of jump links, one entry per evaluation (heading, comment and chart picture in one
// of three layouts), a summary and a closing block. The page is collected as lines of text; the
// caller shows and saves them. Free texts pass through the program's text-to-HTML conversion;
// names, link targets and picture references are escaped, and the page declares UTF-8.
#pragma once
#include <QString>
#include <QStringList>

class THTMLSeite {
public:
    explicit THTMLSeite(const QString& dateiname);

    QString Dateiname;
    QStringList Zeilen;
    int Breite = 560;
    QString Anker;
    QString HintergrundFarbe;
    QString BildFarbe;
    QString TextFarbe;
    bool Leerzeilen = false;
    bool Linien = false;
    int Anordnung = 1; // 1 text left, 2 picture left, 3 one below the other
    int BildHoehe = 0;
    int BildBreite = 0;

    void SeitenKopf();
    void addAnker(const QString& name);
    void SetAnker(const QString& name);
    void Ueberschrift(const QString& text);
    void Unterueberschrift(const QString& text);
    void Absatz(const QString& text);
    void AbsatzMitAnker(const QString& text);
    // A jump is the anchor name, the character with code 1 and the link text.
    void Sprungverweis(const QString& sprung);
    void addJump(const QString& sprung);
    void TabellenAnfang();
    void TabellenEnde();
    void AddAuswertung(const QString& titel, const QString& text, const QString& bild, const QString& sprung);
    void Abschluss(const QString& autor, const QString& zusatz, const QString& institution,
                   const QString& autorVorsatz);
    void SeitenSchluss();

    // The anchor markup of a name.
    static QString AnkerMarkup(const QString& name);
    // A picture file name as the value of an img src attribute (percent-encoded, "/" kept).
    static QString BildVerweis(const QString& bild);
};

// Writes the page's lines as UTF-8 text (CR LF) in place of the file; false with an error text.
bool SaveHtmlSeite(const QStringList& zeilen, const QString& path, QString* error = nullptr);
