// TDatumsDlg ("Zeitspanne festlegen"): the range of record days of the raw-data list's date
// filter, chosen with two date pickers; the label shows the range of the answers' days.
#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class TZeitspanneBox;

class TDatumsDlg : public QDialog {
    Q_OBJECT
public:
    explicit TDatumsDlg(QWidget* parent = nullptr);

    QDate Start() const;
    void SetStart(const QDate& d);
    QDate Ende() const;
    void SetEnde(const QDate& d);
    // Shows the answers' range ("first - last", or "Daten ohne Datum"); while the end picker stands
    // on today, its two dates go to the pickers.
    void Setdatumsdaten(const QString& text);

    TZeitspanneBox* Spanne;
    QDateEdit* StartPicker;
    QDateEdit* EndePicker;
    QLabel* DatenLbl;
    QPushButton* OKBtn;
    QPushButton* AbbrechenBtn;
};
