// TDatumsFltDlg ("Datumsfilter"): the range of days a free-text question with a date field must
// lie in, chosen with two date pickers; the label shows the range of the answers given. OK writes
// the filter "start-end" (dates as dd.MM.yyyy) with type "1"; "&Löschen" clears it with type "0".
// Dates that cannot be read (no date answers, a damaged filter) leave the pickers on today.
#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class TFrage;
class TZeitspanneBox;

class TDatumsFltDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDatumsFltDlg(QWidget* parent = nullptr);

    TFrage* Frage = nullptr;
    QString neufilter;

    QDate Start() const;
    void SetStart(const QDate& d);
    QDate Ende() const;
    void SetEnde(const QDate& d);
    // The end picker's date (the evaluation's name for SetEnde).
    void SetEndeDatum(const QDate& d) { SetEnde(d); }
    // Shows "Antworten: " + the answers' range ("first - last"); while the end picker stands on
    // today, the range's two dates go to the pickers.
    void SetAntwortSpanne(const QString& text);
    void Setdatumsdaten(const QString& text) { SetAntwortSpanne(text); }

    TZeitspanneBox* Spanne;
    QDateEdit* StartPicker;
    QDateEdit* EndePicker;
    QLabel* DatenDatumsLbl;
    QPushButton* LoeschenBtn;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;

    void OKBtnClick();
    void LoeschenBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// The dates of a range "first-last" or "first - last" (dd.MM.yyyy or the user's short date);
// false when the text does not hold two dates.
bool DatumsspanneLesen(const QString& text, QDate& von, QDate& bis);
// The range of the dates among the answers (one per line, written year-month-day), as
// "dd.MM.yyyy - dd.MM.yyyy"; lines that are no date are passed over; empty when none is a date.
QString AntwortDatumsspanne(const QString& antworten);
