// The side files of the print style: the column starts <survey>.pfm, the pre-assignment list
// <survey>.vblg, the layout code computed from <survey>.prv, and the pictures beside the survey.
#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The column starts of <survey>.pfm (section "Page", key "Colstarts"), ascending and each once;
// numbers that name no question of 1..`frageAnzahl` are skipped.
QList<int> SpaltenstartsLesen(const QString& pfm, int frageAnzahl);
// The ";"-joined text of the column starts.
QString SpaltenstartsText(const QList<int>& starts);
// Writes the column starts, or deletes the file when there are none. False with a German text.
bool SpaltenstartsSpeichern(const QString& pfm, const QList<int>& starts, QString* fehler = nullptr);

// The pre-assignment list of a survey: its lines and the template of its first line.
struct TVorbelegung {
    QString datei;
    QStringList liste;
    bool vorbelegt = false;
    QString vorbelegung; // the first line: ";nr:value;..." with the word "aktuell" for the code
};
TVorbelegung VorbelegungLesen(const QString& vblg);
// Adds the line of a printed layout: the template with every "aktuell" replaced by the code,
// unless the file's text holds the code followed by ";" already; the file is written at once.
// Nothing when the survey has no list. False with a German text when it cannot be written.
bool VorbelegungErgaenzen(TVorbelegung& v, const QString& layoutCode, QString* fehler = nullptr);

// The layout code of a questionnaire: the file name without folder followed by the lines of the
// section "Print" of <survey>.prv (key=value, each ended by CR LF), lower-cased, made into the
// six-character check code. Any changed value of that section gives another code.
QString LayoutKennung(const QString& qdfPfad);

// The file `name` in `ordner` whatever the case of its name (the name as given first); empty when
// there is none.
QString DateiOhneGrossKlein(const QString& ordner, const QString& name);

// The logo printed on the first page: logo.bmp in `ordner`, whatever the case of its name; empty
// when there is none. Drawing and the layout window's switch both find it here.
QString LogoBildSuchen(const QString& ordner);

// The QR picture printed with the closing text: qr.bmp in the survey's folder, whatever the case of
// its name. The layout window's switch turns it off by adding "h" to the name (qr.bmph) and on again
// by taking the "h" away, so the name keeps its case. Drawing and the switch both find it here.
struct TQrBild {
    QString an;  // the picture that is printed; empty when there is none
    QString aus; // the picture switched off; empty when there is none
};
TQrBild QrBildSuchen(const QString& ordner);
// Switches the QR picture of `ordner`: a switched-off picture on, else the printed one off. False
// with a German text when the file cannot be renamed (or there is none).
bool QrBildUmschalten(const QString& ordner, QString* fehler = nullptr);
