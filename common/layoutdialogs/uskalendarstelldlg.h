// TSkalenDarstellDlg "Darstellung von Skalen festlegen": per scale question of the survey whether
// its values run in descending order ("absteigend", every scale) and whether its zero is left out
// ("ohne Null", scales below zero). A click into the mark column switches the mark, for every
// question of the same block together; the value labels show the marks at once. OK stores the
// changed marks after "Änderungen übernehmen?" in one transaction.
#pragma once
#include "common/layoutdialogs/skalendarstellung.h"

#include <QDialog>

class QPushButton;
class QStackedWidget;
class QTabBar;
class QTableView;
class TSkalenModell;
class TTableForm;

class TSkalenDarstellDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the scale questions of `tf` (the program's survey module when none is given).
    explicit TSkalenDarstellDlg(QWidget* parent = nullptr, TTableForm* tf = nullptr);
    ~TSkalenDarstellDlg() override;

    QTabBar* TabControl1;
    QStackedWidget* Notebook1;
    QTableView* DescendGrid;
    QTableView* NoNullGrid;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;

    bool geaendert = false;
    // Data rows of a list (0 "absteigend", 1 "ohne Null").
    int Zeilen(int liste) const;
    // Cell of a data row (from 1) of a list.
    QString Zelle(int liste, int row, int spalte) const;
    // A mouse button released over cell (row from 1) of a list.
    void ZelleKlick(int liste, int row, int spalte);
    void OKBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TSkalenModell;
    bool absteigend(int nr) const;
    bool ohneNull(int nr) const;

    TTableForm* tf_;
    QList<TSkalenFrage> fragen_;
    QList<int> ohneNullZeilen_;      // indices into fragen_ of the scales below zero
    QList<bool> markAbsteigend_;     // per entry of fragen_
    QList<bool> markOhneNull_;       // per entry of ohneNullZeilen_
    TSkalenModell* modelle_[2];
};
