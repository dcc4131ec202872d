// The weighting of a survey: the answers are brought to a distribution the user prescribes for one
// feature or for the cross table of two, only by removing records drawn at random from every cell
// that holds more than its target share allows. The work happens on a copy of the survey in a
// private temporary folder; the result is saved as a new survey beside the questionnaire.
#pragma once
#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TArbeitsOrdner;
class TTableForm;
class TZaehlForm;

// One chosen feature: its question number (0: none), type letter, item count and item texts.
struct TWichtMerkmal {
    int nr = 0;
    QChar typ;
    int items = 0;
    QStringList texte;
};

class TWichtung {
public:
    TWichtMerkmal A, B;
    bool ZweiMerkmale() const { return B.nr > 0; }

    // Records counted per cell ([item of A - 1][item of B - 1], one column without B) and in all.
    QList<QList<qint64>> Anzahl;
    qint64 N = 0;
    // Counted share and target share of each cell in percent of all counted records.
    QList<QList<double>> Ist, Soll;
    // The keys of each cell's counted records, read with the count: the draws take from them, so
    // the run needs no further pass over the answers.
    std::vector<std::vector<std::vector<qint64>>> Schluessel;

    int Zeilen() const { return A.items; }
    int Spalten() const { return ZweiMerkmale() ? B.items : 1; }

    // Only single choices and scales can be weighted, two different questions.
    static bool Gewichtbar(QChar typA, QChar typB, int nrA, int nrB);
    // The item's value in the answers table: 2^(i-1) for single and multiple choices, else i.
    static int Wert(QChar typ, int item);

    // Sets a feature from the survey's question (0 for B: none). The grid starts empty.
    void MerkmalSetzen(TTableForm& tf, int welches, int nr);
    // Counts the chosen features over the records with mark 0; every target becomes its counted
    // share. False with the reason when the answers cannot be counted.
    bool Zaehlen(TTableForm& tf, TZaehlForm& zaehl, QString* fehler = nullptr);

    // Target sums of a row, a column and all.
    double SollZeile(int r) const;
    double SollSpalte(int c) const;
    double SollSumme() const;
    // The target sum rounds (halves to even) to 100.
    static bool SummeGueltig(double summe);
    // A target differs from its counted share (as both are shown, with two decimals).
    bool Veraendert() const;
    // A reason in German why the targets cannot be reached (a negative target, a target above 0 on
    // a cell without records); empty when they can.
    QString ZielFehler() const;
    // The records to remove per cell.
    QList<QList<qint64>> Entnahmen() const;

    // Settings of the open working copy for the run: a larger page cache, no waiting for the disk
    // after each change (a copy lost in a crash is simply made again), the journal in memory.
    static void ArbeitskopieEinrichten(TTableForm& tf);
    // Removes the records: draws `entnahmen` per cell at random, then deletes the drawn records
    // with every record that does not answer a chosen feature, and counts again. 0 done,
    // 1 cancelled, 2 a cell's draws ran out or the deletion failed; on 1 and 2 nothing is deleted.
    // No mark is written: the draws are held in memory until the deletion. `zelle` is told each
    // cell before it is drawn.
    int Ausfuehren(TTableForm& tf, TZaehlForm& zaehl, const QList<QList<qint64>>& entnahmen,
                   const std::function<void(int spalte, int zeile)>& zelle = {});

private:
    // Counted shares from the counts; every target becomes its counted share.
    void AnteileBerechnen();
    // The draws of the run from the keys of the count; false when they do not fit the counts.
    bool AusSchluesselnZiehen(TTableForm& tf, const QList<QList<qint64>>& entnahmen,
                              const std::function<void(int, int)>& zelle, int& ergebnis,
                              std::vector<qint64>& gezogen);
};

// Copies the files of a survey (.qdf, .qda, .stv, .fre; missing ones skipped) to another folder and
// name, under temporary names first and renamed when all are copied; files of the target survey
// that the source lacks go. The locks of both surveys are held meanwhile: when another program
// holds either, nothing is copied ("Diese Befragung ist bereits geöffnet!" with the holder and the
// survey). False with a German reason naming the file; the target's old files then stay as they
// were. `vormerken` is told each target file before its temporary copy is made.
bool BefragungKopieren(const QString& quellOrdner, const QString& quellName, const QString& zielOrdner,
                       const QString& zielName, QString* fehler = nullptr,
                       const std::function<void(const QString& ziel)>& vormerken = {});
// BefragungKopieren for the working copy: when `tf` checked the source's answers file whole and it
// has not changed since, the byte copy counts as checked too and is not checked again on opening.
bool ArbeitskopieAnlegen(TTableForm& tf, const QString& quellOrdner, const QString& quellName,
                         const QString& zielOrdner, const QString& zielName, QString* fehler = nullptr);
// The files a survey of that name has in the folder.
QStringList BefragungsDateien(const QString& ordner, const QString& name);

// The private folder of one weighting (its working copy), made in `basis` and held through a lock
// file inside while the weighting runs (a TArbeitsOrdner). A save notes its target files in it before it copies, so
// that what a weighting killed midway leaves behind (the folder, temporary copies beside a target)
// is found and removed by the next weighting.
class TWichtOrdner {
public:
    explicit TWichtOrdner(const QString& basis);
    ~TWichtOrdner();
    TWichtOrdner(const TWichtOrdner&) = delete;
    TWichtOrdner& operator=(const TWichtOrdner&) = delete;
    bool isValid() const;
    QString path() const;
    // Notes a target file of a save: its temporary copies are leftovers if this weighting dies.
    void Vormerken(const QString& ziel);
    // Removes the folders in `basis` of weightings whose program has ended without removing them,
    // with the temporary copies their saves left beside the noted targets; the folders of
    // weightings that still run stay. The number of folders removed.
    static int ResteEntfernen(const QString& basis);

private:
    std::unique_ptr<TArbeitsOrdner> ordner_;
};

// The weighting grid as a table model: row 0 the items of B (or "ausgezählt\Eingabe"), column 0
// the items of A, the last row and column the sums. Each value cell reads "counted\target"; the
// target of an item cell can be edited (as text with a decimal comma).
class TWichtModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TWichtModell(TWichtung* w, QObject* parent = nullptr);
    enum Rolle { IstRolle = Qt::UserRole + 1, SollRolle, ArtRolle };
    // kinds of cells (ArtRolle)
    enum Art { KopfA, KopfB, KopfSumme, Legende, Leer, Wert, Summe, Ecke };
    bool Bearbeitbar = false;
    void Neuladen();
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    Art ZellArt(int row, int col) const;

    static QString IstText(double wert);  // two decimals, 6 wide, decimal comma
    static QString SollText(double wert); // general form of 15 digits, decimal comma
    static double Lesen(const QString& text);

private:
    TWichtung* w_;
};
