// Date filter dialog.
#include "common/filterdlg/datumsfltdlg.h"

#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/controls/headerpanel.h"
#include "common/surveydb/frage.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Format = QStringLiteral("dd.MM.yyyy");

QDate datum(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f : {Format, QStringLiteral("d.M.yyyy"), QLocale().dateFormat(QLocale::ShortFormat)}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

// A free text that starts with year-month-day joined by "-".
QDate antwortDatum(const QString& text) {
    const QStringList p = text.trimmed().split(QLatin1Char('-'));
    if (p.size() < 3)
        return {};
    bool a = false, b = false, c = false;
    const int y = p.at(0).trimmed().toInt(&a);
    const int m = p.at(1).trimmed().toInt(&b);
    const int d = p.at(2).trimmed().left(2).toInt(&c);
    return a && b && c ? QDate(y, m, d) : QDate();
}

} // namespace

bool DatumsspanneLesen(const QString& text, QDate& von, QDate& bis) {
    QString t = text;
    t.replace(QStringLiteral(" - "), QStringLiteral("-"));
    const QStringList teile = t.split(QLatin1Char('-'));
    if (teile.size() < 2)
        return false;
    von = datum(teile.at(0));
    bis = datum(teile.at(1));
    return von.isValid() && bis.isValid();
}

QString AntwortDatumsspanne(const QString& antworten) {
    QList<QDate> tage;
    for (const QString& zeile : SplitLines(antworten))
        for (const QString& teil : zeile.split(QLatin1Char(';'))) {
            const QDate d = antwortDatum(teil);
            if (d.isValid())
                tage << d;
        }
    if (tage.isEmpty())
        return {};
    const auto [min, max] = std::minmax_element(tage.begin(), tage.end());
    return min->toString(Format) + QStringLiteral(" - ") + max->toString(Format);
}

TDatumsFltDlg::TDatumsFltDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Datumsfilter"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, GetFormColor());
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    auto* kopf = new THeaderPanel(this);
    kopf->SetCaption(QStringLiteral("Filter - Zeitspanne festlegen"));
    auto* g = new QGridLayout(kopf);
    g->setContentsMargins(10, kopf->HeaderHeight() + 8, 10, 8);
    StartPicker = new QDateEdit(QDate::currentDate(), kopf);
    EndePicker = new QDateEdit(QDate::currentDate(), kopf);
    for (QDateEdit* p : {StartPicker, EndePicker}) {
        p->setCalendarPopup(true);
        p->setDisplayFormat(Format);
    }
    g->addWidget(new QLabel(QStringLiteral("Start"), kopf), 0, 0);
    g->addWidget(StartPicker, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Ende"), kopf), 1, 0);
    g->addWidget(EndePicker, 1, 1);
    DatenDatumsLbl = new QLabel(kopf);
    g->addWidget(DatenDatumsLbl, 2, 0, 1, 2);
    layout->addWidget(kopf);

    auto* knoepfe = new QHBoxLayout;
    LoeschenBtn = new QPushButton(QStringLiteral("&Löschen"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(LoeschenBtn);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(AbbrechenBtn);
    layout->addLayout(knoepfe);

    connect(OKBtn, &QPushButton::clicked, this, &TDatumsFltDlg::OKBtnClick);
    connect(LoeschenBtn, &QPushButton::clicked, this, &TDatumsFltDlg::LoeschenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
}

QDate TDatumsFltDlg::Start() const {
    return StartPicker->date();
}

void TDatumsFltDlg::SetStart(const QDate& d) {
    if (d.isValid())
        StartPicker->setDate(d);
}

QDate TDatumsFltDlg::Ende() const {
    return EndePicker->date();
}

void TDatumsFltDlg::SetEnde(const QDate& d) {
    if (d.isValid())
        EndePicker->setDate(d);
}

void TDatumsFltDlg::SetAntwortSpanne(const QString& text) {
    DatenDatumsLbl->setText(QStringLiteral("Antworten: ") + text);
    QDate von, bis;
    if (EndePicker->date() == QDate::currentDate() && DatumsspanneLesen(text, von, bis)) {
        SetStart(von);
        SetEnde(bis);
    }
}

void TDatumsFltDlg::showEvent(QShowEvent* event) {
    raise();
    QDate von, bis;
    if (Frage && !Frage->Filter.isEmpty() && DatumsspanneLesen(Frage->Filter, von, bis)) {
        SetStart(von);
        SetEnde(bis);
    }
    QDialog::showEvent(event);
}

void TDatumsFltDlg::OKBtnClick() {
    if (Frage && Frage->Typ == QLatin1Char('f')) {
        Frage->Filter = Start().toString(Format) + QLatin1Char('-') + Ende().toString(Format);
        Frage->FilterTyp = QLatin1Char('1');
    }
    neufilter = Frage ? Frage->Filter : QString();
    accept();
}

void TDatumsFltDlg::LoeschenBtnClick() {
    if (Frage && Frage->Typ == QLatin1Char('f')) {
        Frage->Filter.clear();
        Frage->FilterTyp = QLatin1Char('0');
    }
    neufilter.clear();
    accept();
}
