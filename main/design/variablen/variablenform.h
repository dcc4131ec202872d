// TVariablenForm, "Orvanto - Berechnete Variablen zusammenstellen": lists the computed variables of
// the open survey, composes new ones (features in the coupling dialog, rule in the rule dialogs),
// and on OK stores them and computes their values. Storing keeps what did not change; variables
// the user removed go only after a question, with their values and the saved evaluations that use
// them. In add-only mode the existing variables are locked.
#pragma once
#include "main/design/core/variablenspeicher.h"

#include <QDialog>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TVariablenForm : public QDialog {
    Q_OBJECT
public:
    explicit TVariablenForm(QWidget* parent = nullptr);
    ~TVariablenForm() override;

    // Existing variables cannot be changed and "alle Variablen löschen" is off.
    void SetNurHinzufuegen(bool nurHinzufuegen) { nurHinzufuegen_ = nurHinzufuegen; }
    bool NurHinzufuegen() const { return nurHinzufuegen_; }
    // Brings the values of all computed variables up to date for every answer record (the
    // definitions stay as they are). False with a message shown when that failed.
    bool VariablenBerechnen();

    // Columns of the grid.
    enum Spalte { colNr = 0, colName = 1, colMerkmale = 2, colRegel = 3 };
    QTableWidget* VariablenGrid;
    QPushButton* NeuBtn;
    QPushButton* AlleLoeschenBtn;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HelpBtn;
    QFrame* FortschrittPnl;
    QLabel* FortschrittLbl;
    QProgressBar* FortschrittBar;

    // The definitions the grid holds (the empty last row left out).
    QList<TVariablenDefinition> Definitionen() const;
    // A click on a cell (grid row from 0).
    void ZelleKlicken(int row, int col);
    // Composes the features of grid row `row` in the coupling dialog; true when chosen.
    bool MerkmaleZusammenstellen(int row);
    // Chooses the rule of grid row `row` in the rule dialog of its first feature's type.
    bool RegelWaehlen(int row);
    void NeuBtnClick();
    void AlleLoeschenBtnClick();
    // Stores and computes; the window closes with OK when that worked.
    void OKBtnClick();
    QString Zelle(int row, int col) const;
    void SetZelle(int row, int col, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void laden();
    void aufraeumen();
    QString typen() const;
    bool speichernUndRechnen();
    bool rechnen(QString* fehler);

    bool nurHinzufuegen_ = false;
    int anzahlAlt_ = 0;
    bool geladen_ = false;
};
