// The record page "Antworten" of the paper layout window in reprint mode: the answer records with
// mark 0 in table order ("Wahl", "Nr" and the shown question's answers), the choice of the records
// to print again, browsing through them (the pages show the answers of the record the user stops
// on), and the choice of the question shown in the third column. The grid is a model over the
// records, so a million records open at once; the choices are held per record.
#pragma once
#include "common/layout/layoutdatensaetze.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <vector>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableView;
class QTimer;
class QToolButton;
class TFormularGestaltungsForm;

class TDatensatzModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The records and their shown values; with `nurWerte` the marks stay (same records).
    void Fuellen(TDatensatzWerte&& werte, bool nurWerte);
    void SetSpaltenHead(const QString& text);
    QString SpaltenHead() const { return fSpaltenHead; }

    int Zeilen() const { return static_cast<int>(fWerte.refNrA.size()); }
    int RefNrA(int zeile) const { return fWerte.refNrA[static_cast<size_t>(zeile)]; }
    QString Wert(int zeile) const { return fWerte.werte[static_cast<size_t>(zeile)]; }
    bool Gewaehlt(int zeile) const { return fGewaehlt[static_cast<size_t>(zeile)] != 0; }
    void SetGewaehlt(int zeile, bool wert);
    void AlleSetzen(bool wert);
    // The RefNrA of the chosen records in list order.
    QList<int> GewaehlteRefs() const;
    // The row drawn as the selected one (0-based; -1 none).
    void SetAktuelleZeile(int zeile);
    int AktuelleZeile() const { return fAktuell; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    TDatensatzWerte fWerte;
    std::vector<char> fGewaehlt;
    QString fSpaltenHead = QStringLiteral("Datensatznummer");
    int fAktuell = -1;
};

class TDatensatzSeite : public QWidget {
    Q_OBJECT
public:
    explicit TDatensatzSeite(TFormularGestaltungsForm& form, QWidget* parent = nullptr);

    // Fills the list (from scratch, or only the shown column) and, from scratch, selects row 1.
    void DatensatzListeFuellen(bool nurWerte = false);
    // Grid rows count from 1 (row 0 is the heading): selects the row (limited to 1..last) and shows
    // its record; nothing when it is selected already and not forced.
    void ZeileWaehlen(int zeile, bool erzwingen);
    int AktuelleZeile() const;
    int LetzteZeile() const { return Modell->Zeilen(); }
    // The chosen records (RefNrA) in list order.
    QList<int> Gewaehlte() const { return Modell->GewaehlteRefs(); }
    // The question choice: opens the panel; OK takes the question of the chosen line.
    void FragenWahlOeffnen();
    void FrageUebernehmen();

    QString AnzeigeFeld = QStringLiteral("DatasetNr"); // answers field of the third column
    QChar AnzeigeTyp = QLatin1Char('m');

    TDatensatzModell* Modell;
    QPushButton* AlleBtn;
    QPushButton* KeineBtn;
    QTableView* DSWahlGrid;
    QToolButton* ErsterBtn;
    QToolButton* VorigerBtn;
    QToolButton* NaechsterBtn;
    QToolButton* LetzterBtn;
    QLineEdit* NrEd;
    QLineEdit* SetNrEd; // hidden: the data set number of the record shown (the sheet number)
    QFrame* FragenPnl;
    QListWidget* FragenLbx;
    QPushButton* FragenOkBtn;
    QPushButton* FragenAbbruchBtn;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void zeigen(int zeile);
    void knoepfeFreigeben(int zeile);
    void nrEdUebernehmen();
    void alleSetzen(bool wert);

    TFormularGestaltungsForm& fForm;
    QList<TAnzeigeFrage> fFragen;
    QTimer* fFolgen; // shows the record of the row the arrow keys stopped on
};
