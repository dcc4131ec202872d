// Range-of-days panel.
#include "common/filterdlg/zeitspannebox.h"

#include "common/filterdlg/datumsfltdlg.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>

// Puts two date pickers and a range label into a grid under the panel's header, both starting on
// today. The single-date setters ignore invalid dates, and SpanneZeigen fills both pickers through
// them from the range text it is given.
TZeitspanneBox::TZeitspanneBox(const QString& titel, QWidget* parent) : THeaderPanel(parent) {
    SetCaption(titel);
    auto* g = new QGridLayout(this);
    g->setContentsMargins(10, HeaderHeight() + 8, 10, 8);
    StartPicker = new QDateEdit(QDate::currentDate(), this);
    EndePicker = new QDateEdit(QDate::currentDate(), this);
    for (QDateEdit* p : {StartPicker, EndePicker}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    g->addWidget(new QLabel(QStringLiteral("Start"), this), 0, 0);
    g->addWidget(StartPicker, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ende"), this), 1, 0);
    g->addWidget(EndePicker, 1, 1);
    SpanneLbl = new QLabel(this);
    g->addWidget(SpanneLbl, 2, 0, 1, 2);
}

QDate TZeitspanneBox::Start() const {
    return StartPicker->date();
}

void TZeitspanneBox::SetStart(const QDate& d) {
    if (d.isValid())
        StartPicker->setDate(d);
}

QDate TZeitspanneBox::Ende() const {
    return EndePicker->date();
}

void TZeitspanneBox::SetEnde(const QDate& d) {
    if (d.isValid())
        EndePicker->setDate(d);
}

void TZeitspanneBox::SpanneZeigen(const QString& anzeige, const QString& spanne) {
    SpanneLbl->setText(anzeige);
    QDate von, bis;
    // An end date of today counts as not yet chosen. Once the end stands on another day, a later
    // call changes only the label, so dates already set survive. Text that DatumsspanneLesen
    // rejects leaves both pickers alone.
    if (EndePicker->date() == QDate::currentDate() && DatumsspanneLesen(spanne, von, bis)) {
        SetStart(von);
        SetEnde(bis);
    }
}
