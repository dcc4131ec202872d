// Range of record days.
#include "rawlist/filter/datumsdlg.h"

#include "common/controls/colorscheme.h"
#include "common/controls/headerpanel.h"
#include "common/filterdlg/datumsfltdlg.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TDatumsDlg::TDatumsDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zeitspanne festlegen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* kopf = new THeaderPanel(this);
    kopf->SetCaption(QStringLiteral("Zeitspanne"));
    auto* g = new QGridLayout(kopf);
    g->setContentsMargins(10, kopf->HeaderHeight() + 8, 10, 8);
    StartPicker = new QDateEdit(QDate::currentDate(), kopf);
    EndePicker = new QDateEdit(QDate::currentDate(), kopf);
    for (QDateEdit* p : {StartPicker, EndePicker}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    g->addWidget(new QLabel(QStringLiteral("Start"), kopf), 0, 0);
    g->addWidget(StartPicker, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ende"), kopf), 1, 0);
    g->addWidget(EndePicker, 1, 1);
    DatenLbl = new QLabel(kopf);
    g->addWidget(DatenLbl, 2, 0, 1, 2);
    layout->addWidget(kopf);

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
    return StartPicker->date();
}

void TDatumsDlg::SetStart(const QDate& d) {
    if (d.isValid())
        StartPicker->setDate(d);
}

QDate TDatumsDlg::Ende() const {
    return EndePicker->date();
}

void TDatumsDlg::SetEnde(const QDate& d) {
    if (d.isValid())
        EndePicker->setDate(d);
}

void TDatumsDlg::Setdatumsdaten(const QString& text) {
    DatenLbl->setText(text);
    QDate von, bis;
    if (EndePicker->date() == QDate::currentDate() && DatumsspanneLesen(text, von, bis)) {
        SetStart(von);
        SetEnde(bis);
    }
}
