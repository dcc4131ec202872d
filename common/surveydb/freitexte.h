// TFreiTexte: the lines of a survey's free-text listing <name>.fre, for showing the texts of one
// record from that file and for listing the record numbers in it; the record operations go to the
// survey database module of the program (TableForm).
#pragma once
#include <QString>
#include <QStringList>

class TFreiTexte : public QStringList {
public:
    QString Filename() const { return fFilename; }
    // Loads the file (UTF-8, or Windows-1252 when not valid UTF-8); a missing file empties the list.
    void SetFilename(const QString& name);

    // The numbers k of all lines that begin with "--- Nr ", in file order.
    void MakeAntNrListe(QStringList& nrListe) const;
    // Deletes the free-text record of answer record nr in the database; the result tells nothing.
    bool loeschen(int nr);
    void anhaengen(int, const QStringList&) {}
    void neuNummerieren(int, int) {}
    void sichern() {}

    static QString NrKopf(int k);                 // "--- Nr k ---"
    static int NrAusKopf(const QString& line);    // the number of a header line
    int NrKopfIndex(int k) const;                 // index of the header of block k, -1 when none
    void SatzLesen(int nr, QStringList& list);    // record text of answer record nr (database)
    bool SatzSchreiben(int nr, const QStringList& lines);
    // Appends the lines of block k of the file to list.
    void BlockAusFre(int k, QStringList& list) const;

private:
    QString fFilename;
};
