// TGesamtFilterForm ("Filter bearbeiten"): every question of the survey in one grid with its filter,
// its state (ein/aus) and its type; a click on a question edits its filter with the dialog of its
// type, a double click on the state switches the filter on or off, a click on the type of a
// multiple-choice question chooses how its items combine. Below: the range of record days
// ("Datum"), the overall logic and "Filter löschen".
//
// The form works on the question records and the raw list's filter state. "OK" keeps the changes
// (FilterChanged tells the caller to apply them); "Abbrechen" puts every question's filter, the
// logic and the day range back as they were when the form was shown.
#pragma once
#include "common/surveydb/frage.h"

#include <QDate>
#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TFramePanel;
class TUrlistFilter;

class TGesamtFilterForm : public QDialog {
    Q_OBJECT
public:
    explicit TGesamtFilterForm(TUrlistFilter& filter, QWidget* parent = nullptr);

    bool FilterChanged() const { return fFilterChanged; }
    void SetFilterChanged(bool v) { fFilterChanged = v; }
    // The range of the answers' days ("Daten ohne Datum" when no record has a time).
    void SetDatumsdaten(const QString& text);
    // The filter list the form starts from.
    QStringList fltListe;
    // 1 UND, 2 ODER, 3 XODER.
    int logik() const;
    void Setlogik(int value);

    // Lays out the grid from the question records; with `leeren` every filter is cleared.
    void FilterGridFuellen(bool leeren);
    // What a mouse release on cell (row, col) does; `pos` is where dialogs open (screen).
    void GridMausLos(int row, int col, const QPoint& pos);

    QTableWidget* FilterGrid;
    QPushButton* DatumBtn;
    TFramePanel* DatumPnl;
    QLabel* DatumLbl;
    QRadioButton* UndBtn;
    QRadioButton* OderBtn;
    QRadioButton* XoderBtn;
    QPushButton* OKBtn;
    QPushButton* LoeschenBtn;
    QPushButton* AbbrechenBtn;
    bool DClick = false;
    QString fAntworten;

    void DatumBtnClick();
    void LoeschenBtnClick();
    // "Abbrechen", Escape and the close box: every change of the form is undone.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Stand {
        QString Filter;
        bool FilterAn;
        QChar FilterTyp;
        bool FilterNichtSpeichern;
    };
    std::vector<Stand> standSichern() const;
    void standZurueck(const std::vector<Stand>& stand);
    TFrage* frage(int nr) const;
    void filterBearbeiten(int nr, const QPoint& pos);
    void zeileSchreiben(int nr);
    void zelleSetzen(int row, int col, const QString& text);
    QString zelle(int row, int col) const;
    void datumsSpanneFragen();
    void datumAnzeigen();

    TUrlistFilter& filter_;
    bool fFilterChanged = false;
    QString fdatumsdaten;
    // What the form started with, for "Abbrechen".
    std::vector<Stand> anfang_;
    int anfangLogik_ = 1;
    bool anfangDatumAn_ = false;
    QDate anfangStart_, anfangEnde_;
    QString anfangDatumText_;
};
