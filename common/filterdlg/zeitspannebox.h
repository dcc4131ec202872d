// A headed panel for a range of days: "Start" and "Ende" with a date picker each (day.month.year,
// drop-down calendar, today at first) and a label for the range the data hold. The date filter of
// a question and the raw-data list's range of record days are built from it.
#pragma once
#include "common/controls/headerpanel.h"

#include <QDate>

class QDateEdit;
class QLabel;

class TZeitspanneBox : public THeaderPanel {
    Q_OBJECT
public:
    TZeitspanneBox(const QString& titel, QWidget* parent = nullptr);

    QDate Start() const;
    // A date that is not valid leaves the picker as it is.
    void SetStart(const QDate& d);
    QDate Ende() const;
    void SetEnde(const QDate& d);
    // Shows `anzeige` and, while the end picker stands on today, takes the two dates of `spanne`
    // ("first - last") into the pickers.
    void SpanneZeigen(const QString& anzeige, const QString& spanne);

    QDateEdit* StartPicker;
    QDateEdit* EndePicker;
    QLabel* SpanneLbl;
};
