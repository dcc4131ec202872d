// The document lists of the document viewer and the page built from them: the list format (fields
// separated by "|", line 2 the list line with the list's date in field 7, documents from line 3
// on), the choice between a document's local copy and its online address, and the page rows with
// every text escaped. Only https addresses and files inside the two document folders become links.
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Field `n` (1-based) of a list line; empty beyond the last field.
QString DokFeld(const QString& zeile, int n);
// The list's date: field 7 of line 2 when it has exactly 8 characters, else empty.
QString DokListenDatum(const QStringList& liste);
// True when the reply reads as a document list: line 2's field 7 is eight digits and every line
// from line 2 on that is not empty has at least seven fields.
bool IstDokListe(const QStringList& liste);
// True for a page address (ending in ".htm", ".html" or "/").
bool IstSeitenAdresse(const QString& adresse);

// The text with each placeholder replaced at every place it stands, left to right; an inserted text
// is not searched again.
QString PlatzhalterErsetzen(const QString& vorlage, const QList<QPair<QString, QString>>& ersatz);

// The row template used when dataline.txt is missing.
QString StandardZeilenVorlage();

// One page build (DokSeiteaufbereiten without showing): the merge of the program list and the
// shared list, the decision log and the page lines.
class TDokSeite {
public:
    QString docPfad;    // shared document folder, ending in "/"
    QString docExePfad; // the program's document folder, ending in "/"
    bool onlinesuche = true;
    QString zeilenVorlage = StandardZeilenVorlage();
    QStringList programmListe;   // as read (field 4 is cut to its file name by Aufbauen)
    QStringList gemeinsameListe; // empty when there is none
    bool gemeinsameListeDa = false;

    QStringList log;
    QStringList seite;
    QString zeitstrloc;
    QString zeitstrgem;

    // Builds the page lines and the log from the two lists.
    void Aufbauen();
    // The page lines joined by line breaks (the fragment for the page template).
    QString Fragment() const { return seite.join(QLatin1Char('\n')); }

    // The address chosen for a document of the shared list.
    QString DecideDocAddress(const QString& name, const QString& adresse, const QString& datum);
    // Adds one row; an empty or refused address adds nothing.
    void AddPageRow(const QString& name, const QString& beschreibung, const QString& adresse);

private:
    void MergeDocLists();
    QString dateiAdresse(const QString& pfad) const;
    // The link an address becomes, or empty when it may not become one.
    QString linkAdresse(const QString& adresse) const;
    QStringList hinzugefuegt_;
};

// Reads a list file's lines (UTF-8, else Windows-1252); empty when missing.
QStringList DokListeLesen(const QString& datei);

// The page, the log and the page lines of one run: reads dataline.txt and the lists, builds the page
// and writes orvdocs-logfile.txt and verwendete-doclist.txt into `logOrdner` (also without rows).
struct TDokSeitenLauf {
    QString programmOrdner; // holds dataline.txt and doc/doclist.lst
    QString docPfad;
    QString logOrdner;
    bool onlinesuche = true;
};
TDokSeite DokSeiteErstellen(const TDokSeitenLauf& lauf, QString* fehler = nullptr);
