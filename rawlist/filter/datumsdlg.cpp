// Range of record days.
#include "rawlist/filter/datumsdlg.h"

#include "common/controls/colorscheme.h"
#include "common/filterdlg/zeitspannebox.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The day range is handled entirely by the TZeitspanneBox; the accessors below only pass through
// to it. The dialog writes nothing back itself: the caller reads Start() and Ende() after RunModal
// has returned 1.
TDatumsDlg::TDatumsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zeitspanne festlegen"));
    FillBackground(this, GetFormColor());
    auto* layout = new QVBoxLayout(this);
    Spanne = new TZeitspanneBox(QStringLiteral("Zeitspanne"), this);
    // These are the box's own widgets, not second ones, so they can only be taken once Spanne
    // exists.
    StartPicker = Spanne->StartPicker;
    EndePicker = Spanne->EndePicker;
    DatenLbl = Spanne->SpanneLbl;
    layout->addWidget(Spanne);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(AbbrechenBtn);
    layout->addLayout(knoepfe);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QDate TDatumsDlg::Start() const {
    return Spanne->Start();
}

void TDatumsDlg::SetStart(const QDate& d) {
    Spanne->SetStart(d);
}

QDate TDatumsDlg::Ende() const {
    return Spanne->Ende();
}

void TDatumsDlg::SetEnde(const QDate& d) {
    Spanne->SetEnde(d);
}

// Can move the pickers, so a caller with a range of its own calls SetStart and SetEnde afterwards.
void TDatumsDlg::Setdatumsdaten(const QString& text) {
    Spanne->SpanneZeigen(text, text);
}
