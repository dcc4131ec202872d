// "Steuerung von Sprüngen im HTML-Formular (Filterführung)": the jump table. For each answer of a
// controlling question the section it leads to (Ziel1), the section at whose end the respondent
// jumps on (Absprung) and the section he then lands in (Ziel2); the Antwort texts carry the same
// as a note in questionnaire terms ("nein -> F12 bis F20 dann F31"). Made for one use: the caller
// sets the question count, the section list, the controlling questions and the stored jump string,
// shows it (or not, to recompute) and reads the jump string and the question-in-section list after
// OK; OK writes the notes into the questions' item texts.
#pragma once
#include "common/layoutdialogs/abschnittsregeln.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableView;
class TTableForm;
class TTextFolie;
class TSprungModell;

class TAbschnittSteuerungsDlg : public QDialog {
    Q_OBJECT
public:
    // `tf`: the survey whose texts the table shows and whose item texts OK writes (default: the
    // open survey).
    explicit TAbschnittSteuerungsDlg(QWidget* parent = nullptr, TTableForm* tf = nullptr);
    ~TAbschnittSteuerungsDlg() override;

    void SetFrageAnzahl(int n) { frageAnzahl_ = n; }
    int FrageAnzahl() const { return frageAnzahl_; }
    // The section list, lines "<n>;<heading>;<first question>" (after the question count).
    void SetAbschnitte(const QStringList& liste);
    // The questions that may control jumps: items "<number>;<short text>" joined by "|".
    void SetFragenListe(const QString& liste) { fragenListe_ = liste; }
    QString SteuerString() const;
    void SetSteuerString(const QString& s);
    QString FrageInAbschnitt() const;
    QString ZielDir() const { return zielDir_; }
    void SetZielDir(const QString& d) { zielDir_ = d; }
    // The caller's jump proposal from the answers' jump marks ("Sprünge aus -> Antworten
    // übernehmen"); without one the table stays empty before the notes are read.
    void SetVorschlag(std::function<QString()> vorschlag) { vorschlag_ = std::move(vorschlag); }

    TSprungTabelle& Tabelle() { return tab_; }

    // What the mouse does in the grid (rows from 0, the title row -1).
    void ZelleKlick(int row, int col);
    void Ziehen(int vonRow, int bisRow, int col);
    // The question panel: the questions offered, and a click on one of them.
    void NeueFrageWaehlen();
    QStringList FragenAngebot() const;
    void FrageGewaehlt(const QString& eintrag);
    // The section chooser: the row and column it was opened for, its items, and a choice.
    void ZielGewaehlt(const QString& eintrag);
    // "Sprünge aus -> Antworten übernehmen".
    void SpruengeUebernehmen();
    // Writes the table as a CSV file; false with the reason on failure.
    bool Exportieren(const QString& datei, QString* fehler = nullptr);
    // Asks for a file and writes it.
    void ExportFragen();
    // Writes the notes into the questions' item texts (OK).
    bool NotizenSchreiben();

    TTextFolie* Folie;
    QPushButton* NeueFrageBtn;
    QPushButton* ExportBtn;
    QPushButton* UebernehmenBtn;
    QTableView* Grid;
    QFrame* FragenPnl;
    QListWidget* FragenLb;
    QFrame* ZielPnl;
    QLabel* ZielTitel;
    TTextFolie* ZielNotiz;
    QListWidget* ZielLb;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;
    QPushButton* HilfeBtn;
    int selAbschnittRow = -1;
    int selAbschnittCol = -1;
    int mousestartrow = -1;
    int mousemarkrow = -1;
    int markcol = -1;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void neuZeigen();
    void zielPanelOeffnen(int row, int col);

    TTableForm* tf_;
    TSprungTabelle tab_;
    TSprungModell* modell_;
    int frageAnzahl_ = 0;
    QString fragenListe_;
    QString zielDir_;
    std::function<QString()> vorschlag_;
};
