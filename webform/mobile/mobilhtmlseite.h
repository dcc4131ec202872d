// The mobile page writer: fills a page template (Bootstrap 3) with the markup of a mobile web
// questionnaire. Every operation inserts markup in front of a placeholder of the template or
// replaces one; the mobile generation sets the options, calls the operations in page order and takes
// the finished page from Seite. Item lists arrive joined by "°"; texts arrive as HTML already (made
// by FormularText, jump hints already cut where the form hides them), except the value in front of
// the "|" of a drop-down item "value|label", which is plain text.
#pragma once
#include <QString>

namespace Webform {

class TMobilHtmlSeite {
public:
    QString Seite;

    bool DruckButton = false;
    bool Trennlinie = false;
    bool MitAbschnitten = false;
    bool ZurueckButton = false;
    bool AnfangEndeButtons = false;
    bool ServerFormular = false;
    bool Bestaetigung = false;
    // Per question, set by AddAntworten.
    bool KeineAngabe = false;
    QString KeineAngabeText;
    bool OhneMitte = false;
    bool Sonstiges = false;
    QString Stellen;

    // Style sheets and scripts: an address, or the full text to write into the page (the
    // generation decides which; see SetStylesheets/SetScripts).
    QString BootstrapCss, BootstrapJs, EigeneCss;
    QString BootstrapCssText, BootstrapJsText, JQueryText, EigeneCssText;
    QString Basisscript;  // the common functions as they go into "{--basisscript--}"
    QString Valiscript, Tabscript;
    QString Formname = QStringLiteral("Orvanto_Form");
    QString TextAbschicken = QStringLiteral("Abschicken"), TextDrucken = QStringLiteral("Drucken"),
            TextWeiter = QStringLiteral("weiter "), TextZurueck = QStringLiteral(" zur&uuml;ck");

    // --- Placeholder operations ---
    // Inserts `text` in front of the first `platzhalter` (nothing without one); `final` deletes every
    // occurrence afterwards. An empty text deletes every occurrence.
    void EinfuegenVor(const QString& platzhalter, const QString& text, bool final);
    // Inserts `text` in front of the first "{--fragen--}", or at the start of the page without one.
    void FragenEinfuegen(const QString& text);

    // --- Page operations, in page order ---
    void SetSprache(const QString& kennung);
    void SetStylesheets();
    void SetTitel(const QString& name);
    void FormAnfang(const QString& action, const QString& fbgname);
    void AddFormid();
    void AddTanFeld();
    void SetUeberschrift(const QString& text);
    void VorwortTab(const QString& text);
    void SetVorwort(const QString& text);
    void TabAnfang(const QString& text);
    void TabEnde();
    void AddZwischenueberschrift(const QString& text);
    void AddHinweis(const QString& text);
    void AddFragetext(int n, const QString& text);
    void AddAnleitung(const QString& text);
    // The answer block of question n; the item separator "°" is in force while it is written.
    void AddAntworten(int n, QChar typ, const QString& items, const QString& stil, const QString& text, int zahl,
                      bool option, bool richtung, bool merkmal);
    void AddVersteckt(const QString& text);
    void SchlussTabAnfang(const QString& text);
    bool AddSchlusstext(const QString& text);
    void SchlussTabEnde();
    void AddNachspann(const QString& text);
    void SetScripts();
    void AddButtons();
    void AddSteps(int anzahl);

    // The markup of the answer block without inserting it (the page operation above inserts it).
    QString Antworten(int n, QChar typ, const QString& items, const QString& stil, const QString& text, int zahl,
                      bool option, bool richtung, bool merkmal);

private:
    QString ph(const QString& marke) const;
    QString radio(int n, const QString& suffix, const QString& wert) const;
    QString checkbox(int n, const QString& suffix, const QString& wert) const;
    QString optionBlock(const QString& suffix, const QString& item, const QString& input,
                        bool mehrfach) const;
    void listLayout(QString& out, int n, QChar typ, const QStringList& items, int zahl, bool richtung, bool merkmal);
    void zahlFeld(QString& out, int n, const QString& item);
    void skalaLayout(QString& out, int n, const QStringList& items, int zahl, bool richtung);
    void dropdownLayout(QString& out, int n, const QStringList& items);
    void datumLayout(QString& out, int n);
};

// Deletes every single "|" of the page while every "||" stays; script and style elements are left
// as they are (their operators need the bar).
QString EinzelneStricheEntfernen(const QString& seite);

// An HTML text (or plain text) as an attribute value: tags removed, quotes and angle brackets as
// entities; entities already in the text stay.
QString AlsAttribut(const QString& html);

} // namespace Webform
