// Date filter dialog.
#include "common/filterdlg/datumsfltdlg.h"

#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/counting/filterengine.h"
#include "common/filterdlg/zeitspannebox.h"
#include "common/surveydb/frage.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Stores a span of days as text in the question's filter and brings it back when the dialog is
// shown. DatumsspanneLesen turns a stored filter into two dates for the pickers, and OK formats
// the pickers in the same shape, so both sides depend on this format. The pickers belong to the
// time-span box, to which the dialog's date methods pass their calls. AntwortDatumsspanne works
// without the dialog and finds the span covered by the answers. Frage has to be set before the
// dialog is shown.
const QString Format = QStringLiteral("dd.MM.yyyy");

// The order of the formats decides ambiguous texts: 03.04.2024 is read as 3 April before the
// locale's short format gets its turn. A text that fits none gives an invalid date.
QDate datum(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& f :
         {Format, QStringLiteral("d.M.yyyy"), QLocale().dateFormat(QLocale::ShortFormat)}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

bool DatumsspanneLesen(const QString& text, QDate& von, QDate& bis) {
    QString t = text;
    t.replace(QStringLiteral(" - "), QStringLiteral("-"));
    const QStringList teile = t.split(QLatin1Char('-'));
    if (teile.size() < 2)
        return false;
    // Both outputs are overwritten even when the result is false, so a caller must check the
    // result before using them.
    von = datum(teile.at(0));
    bis = datum(teile.at(1));
    return von.isValid() && bis.isValid();
}

QString AntwortDatumsspanne(const QString& antworten) {
    QList<QDate> tage;
    for (const QString& zeile : SplitLines(antworten))
        for (const QString& teil : zeile.split(QLatin1Char(';'))) {
            const QDate d = FilterTextDatum(teil);
            if (d.isValid())
                tage << d;
        }
    if (tage.isEmpty())
        return {};
    // The empty check above guarantees two valid iterators here. A single date serves as both
    // ends, such as "05.03.2024 - 05.03.2024".
    const auto [min, max] = std::minmax_element(tage.begin(), tage.end());
    return min->toString(Format) + QStringLiteral(" - ") + max->toString(Format);
}

TDatumsFltDlg::TDatumsFltDlg(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint) {
    setWindowTitle(QStringLiteral("Datumsfilter"));
    FillBackground(this, GetFormColor());
    auto* layout = new QVBoxLayout(this);
    Spanne = new TZeitspanneBox(QStringLiteral("Filter - Zeitspanne festlegen"), this);
    // These members point to the box's own widgets, not to further ones.
    StartPicker = Spanne->StartPicker;
    EndePicker = Spanne->EndePicker;
    DatenDatumsLbl = Spanne->SpanneLbl;
    layout->addWidget(Spanne);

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
    return Spanne->Start();
}

void TDatumsFltDlg::SetStart(const QDate& d) {
    Spanne->SetStart(d);
}

QDate TDatumsFltDlg::Ende() const {
    return Spanne->Ende();
}

void TDatumsFltDlg::SetEnde(const QDate& d) {
    Spanne->SetEnde(d);
}

void TDatumsFltDlg::SetAntwortSpanne(const QString& text) {
    Spanne->SpanneZeigen(QStringLiteral("Antworten: ") + text, text);
}

void TDatumsFltDlg::showEvent(QShowEvent* event) {
    raise();
    QDate von, bis;
    // The pickers are set only when both dates were read; otherwise they keep what they show.
    if (Frage && !Frage->Filter.isEmpty() && DatumsspanneLesen(Frage->Filter, von, bis)) {
        SetStart(von);
        SetEnde(bis);
    }
    QDialog::showEvent(event);
}

void TDatumsFltDlg::OKBtnClick() {
    if (Frage && Frage->Typ == QLatin1Char('f')) {
        // The hyphen is written without spaces, as in "01.03.2024-05.03.2024". For a question of
        // another type the filter stays as it is and is merely handed back in neufilter.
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
    // Clearing also closes with accept, so a caller recognises it by the empty neufilter, not by
    // the dialog's result.
    neufilter.clear();
    accept();
}
