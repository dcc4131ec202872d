// TTexterForm, "OrvTexter - Fragen und Kurztexte bearbeiten": all questions of the questionnaire
// as rows of one grid; the question text, short text, item texts and short item texts of each can
// be reworked in a panel and are written back to the questions table together, in one
// transaction. Nothing else of a question changes here.
#pragma once
#include "common/xlsx/excelexport.h"

#include <QDialog>
#include <QStringList>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TFrageGitter;
class TFrageGitterAnsicht;

class TTexterForm : public QDialog {
    Q_OBJECT
public:
    explicit TTexterForm(QWidget* parent = nullptr);

    // Loads the questionnaire at `path` into the grid.
    void SetFragebogen(const QString& path);
    bool alsFenster = false;
    // The texter as a program of its own: every load points the survey module at the questionnaire.
    bool programmModus = false;
    // The size a window opening the texter asks for (window mode); taken at the first show.
    int defWidth = 0;
    int defheight = 0;

    // Grid columns.
    enum Spalte { colMarke = 0, colNr = 1, colTyp = 2, colAnzahl = 3, colFrage = 4, colKurz = 5, colItems = 11,
                  colHinweise = 12, colKurzitems = 13, colAnzahlSpalten = 24 };

    int EditElement = 0; // 0 none, 1 texts, 2 items, 3 short items
    int aktCol = 0;
    int aktRow = -1;     // grid row (from 0) being edited
    bool editchanged = false;
    bool ffbgChanged = false;
    bool justopened = false;
    QString Clipstring;

    QLabel* PfadLbl;
    // The question grid: the catalogue's grid model and its view.
    TFrageGitter* Gitter;
    TFrageGitterAnsicht* FbgGrid;
    QFrame* RechtsPnl;
    QPushButton* ExcelBtn;
    QPushButton* HilfeBtn;
    QPushButton* FertigBtn;
    QPushButton* AbbrechenBtn;

    QFrame* TextPnl;
    QLabel* TextKopf;
    QPlainTextEdit* FrageMemo;
    QPlainTextEdit* KurzMemo;

    QFrame* ItemsPnl;
    QLabel* ItemsKopf;
    QTableWidget* ItemGrid;
    QPushButton* UebertragenBtn;
    QPushButton* VorherigeUebertragenBtn;
    QPushButton* KopierenBtn;
    QPushButton* EinfuegenBtn;
    QLabel* ClipLbl;

    // A release of the mouse on a grid cell (row from 0).
    void ZelleLoslassen(int row, int col);
    // "Übernehmen" of the open panel, "Schließen", "Nächste" / "Vorherige".
    void PanelUebernehmen(bool schliessen = true);
    void PanelSchliessen();
    void Blaettern(int delta);
    void Uebertragen();
    void VonVorherigerUebertragen();
    void Kopieren();
    void Einfuegen();
    // Writes the marked rows; false with a message when that failed.
    bool Schreiben();
    void FertigBtnClick();
    // The grid (every column, its header first) as the workbook `xlsxDatei`.
    TExcelErgebnis TexteNachExcel(const QString& xlsxDatei) const;
    // "Excel": the workbook in the temporary folder, opened in the spreadsheet program.
    void CopyToExcelBtnClick();

    QString Zelle(int row, int col) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void laden(const QString& path);
    void panelFuellen();
    void spaltenBreiten();
    void zeilenFarben();
    void setZelle(int row, int col, const QString& text);
    QStringList rechteSpalte() const;
    QFrame* bauenTextPanel();
    QFrame* bauenItemsPanel();

    QString fragebogen_;
    bool fensterGesetzt_ = false; // window mode: sized and placed at the first show
};
