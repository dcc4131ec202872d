// The evaluation window's print page: the four page layouts, the printer, the comment printed below
// the chart, the preview, printing through the print preview (into a PDF file without a printer)
// and the report of an aborted print.
#include "main/eval/window/auswertform.h"

#include "main/eval/charts/zrsizinghandles.h"

#include "common/base/textfile.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/controls/slider.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/dialogs/komtadlg.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/chart/chartexport.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowmessage.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace AuswertIntern;

namespace {

// The page of the printer page values: paper and orientation, and the base margin (0.1 mm) on
// every side (with the binding margin on the left). The chart takes its place on it by its print
// margins; the extra page margins of a layout stay in the printer page values, which would
// otherwise narrow the chart a second time.
QPageLayout SeitenLayout(int basisRand) {
    TPrinterVars& pv = PrinterVars();
    // PageDims counts in tenths of a millimetre: 2100 by 2970 becomes 210 by 297 mm. FuzzyMatch
    // lets a slightly different size still count as the standard paper.
    const QPageSize papier(QSizeF(pv.PageDims().x() / 10.0, pv.PageDims().y() / 10.0), QPageSize::Millimeter,
                           QString(), QPageSize::FuzzyMatch);
    const double b = basisRand / 10.0;
    // The binding margin is added on the left only: a base of 50 and a binding margin of 100 give
    // 15 mm on the left and 5 mm on the other sides.
    return QPageLayout(papier, pv.GetOrientation(), QMarginsF(b + pv.GetRaender().Heftung / 10.0, b, b, b),
                       QPageLayout::Millimeter, QMarginsF(0, 0, 0, 0));
}

// A double-click on the printer panel.
class Doppelklick : public QObject {
public:
    // The parent owns the filter, so it is deleted together with the widget it watches.
    Doppelklick(QObject* parent, std::function<void()> f) : QObject(parent), f_(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) {
            f_();
            // The double-click is consumed here; other events go on to the base class.
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

} // namespace

// Builds the preview on the left and a fixed column of controls on the right. The controls get
// their starting values before their handlers are connected, so building the page does not set off
// a preview refresh through them.
QWidget* TAuswertform::seiteDruckBauen() {
    auto* seite = new QWidget(this);
    auto* l = new QHBoxLayout(seite);
    l->setContentsMargins(0, 4, 0, 0);
    l->setSpacing(6);
    // The preview widget only borrows this printer, so vorschauDrucker_ must live as long as
    // PreviewPnl.
    vorschauDrucker_ = PrinterVars().NeuerDrucker();
    vorschauDrucker_->setFullPage(false);
    PreviewPnl = new QPrintPreviewWidget(vorschauDrucker_.get(), seite);
    PreviewPnl->setObjectName(QStringLiteral("PreviewPnl"));
    PreviewPnl->fitInView();
    // The chart is looked up at each paint request, so the preview follows aktiverChart_ without
    // being connected again.
    connect(PreviewPnl, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { DruckSeiteZeichnen(p, {aktiverChart_}); });
    l->addWidget(PreviewPnl, 1);

    auto* rechts = new QFrame(seite);
    rechts->setFixedWidth(230);
    faerben(rechts, ColorScheme[csControlBar]);
    auto* rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(8, 8, 8, 8);
    rl->setSpacing(8);

    auto* format = new QGroupBox(QStringLiteral("Seitenformat"), rechts);
    auto* fl = new QHBoxLayout(format);
    auto layoutKnopf = [&](const QString& bild, const QString& hinweis) {
        auto* b = new QToolButton(format);
        b->setIcon(OrvBild(bild));
        b->setIconSize(QSize(34, 34));
        b->setToolTip(hinweis);
        b->setCheckable(true);
        b->setAutoRaise(true);
        fl->addWidget(b);
        return b;
    };
    QuerBtn = layoutKnopf(QStringLiteral("seite_quer"), QStringLiteral("Querformat"));
    HochBtn = layoutKnopf(QStringLiteral("seite_hoch_rand"), QStringLiteral("Hochformat, oben viel Rand"));
    HochBtn->setText(QStringLiteral("O"));
    HochObenBtn = layoutKnopf(QStringLiteral("seite_hoch_oben"), QStringLiteral("Hochformat, obere Hälfte"));
    HochUntenBtn = layoutKnopf(QStringLiteral("seite_hoch_unten"), QStringLiteral("Hochformat, untere Hälfte"));
    auto* gruppe = new QButtonGroup(format);
    // A button group is exclusive by default: checking one layout button in a click handler
    // releases the other three.
    for (QToolButton* b : {QuerBtn, HochBtn, HochObenBtn, HochUntenBtn})
        gruppe->addButton(b);
    // This marks the button only. setChecked does not emit clicked, so no layout is applied here.
    QuerBtn->setChecked(true);
    rl->addWidget(format);

    auto* drucker = new QGroupBox(QStringLiteral("Drucker"), rechts);
    auto* dl = new QVBoxLayout(drucker);
    TypPnl = new QLabel(drucker);
    TypPnl->setFrameShape(QFrame::StyledPanel);
    TypPnl->setToolTip(QStringLiteral("voreingestellter Drucker"));
    TypPnl->setWordWrap(true);
    TypPnl->setMinimumHeight(36);
    // QLabel has no double-click signal, hence the event filter.
    TypPnl->installEventFilter(new Doppelklick(TypPnl, [this] { TypPnlDblClick(); }));
    dl->addWidget(TypPnl);
    rl->addWidget(drucker);

    auto* kommentar = new QGroupBox(QStringLiteral("Kommentar"), rechts);
    auto* kl = new QVBoxLayout(kommentar);
    Kommentarmemo = new QPlainTextEdit(kommentar);
    Kommentarmemo->setPlainText(QStringLiteral("Diese Zeilen sind nur Platzhalter.\nEs muß noch ein eigener "
                                               "Kommentartext eingegeben werden."));
    Kommentarmemo->setFixedHeight(110);
    kl->addWidget(Kommentarmemo);
    auto* zeile = new QGridLayout;
    KommentarChk = new QCheckBox(QStringLiteral("zeigen"), kommentar);
    AlignChk = new QCheckBox(QStringLiteral("zentriert"), kommentar);
    AlignChk->setEnabled(false);
    RahmenChk = new QCheckBox(QStringLiteral("Rahmen"), kommentar);
    zeile->addWidget(KommentarChk, 0, 0);
    zeile->addWidget(AlignChk, 0, 1);
    zeile->addWidget(RahmenChk, 1, 0);
    kl->addLayout(zeile);
    auto* groesse = new QHBoxLayout;
    groesse->addWidget(new QLabel(QStringLiteral("Größe:"), kommentar));
    Slider1 = new TSlider(kommentar);
    Slider1->SetOrientation(slHoriz);
    Slider1->SetMinimum(0);
    // The slider value plus 75 is the percentage: 0 to 125 stands for 75 % to 200 %, and the
    // starting value 25 gives the 100 % shown beside it.
    Slider1->SetMaximum(125);
    Slider1->SetValue(25);
    Slider1->setFixedHeight(24);
    groesse->addWidget(Slider1, 1);
    Panel22 = new QLabel(QStringLiteral("100%"), kommentar);
    Panel22->setMinimumWidth(40);
    Panel22->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    groesse->addWidget(Panel22);
    kl->addLayout(groesse);
    BitBtn1 = new QPushButton(QStringLiteral("eingeben"), kommentar);
    BitBtn1->setToolTip(QStringLiteral("Kommentartext eingeben"));
    kl->addWidget(BitBtn1);
    rl->addWidget(kommentar);
    rl->addStretch();
    l->addWidget(rechts);

    connect(QuerBtn, &QToolButton::clicked, this, &TAuswertform::QuerBtnClick);
    connect(HochBtn, &QToolButton::clicked, this, &TAuswertform::hochBtnClick);
    connect(HochObenBtn, &QToolButton::clicked, this, &TAuswertform::hochObenBtnClick);
    connect(HochUntenBtn, &QToolButton::clicked, this, &TAuswertform::hochuntenBtnClick);
    connect(KommentarChk, &QCheckBox::clicked, this, &TAuswertform::KommentarChkClick);
    connect(AlignChk, &QCheckBox::clicked, this, &TAuswertform::AlignChkClick);
    connect(RahmenChk, &QCheckBox::clicked, this, [this] { DruckVorschauSetzen(-1, -1, -1, -1); });
    connect(BitBtn1, &QPushButton::clicked, this, &TAuswertform::BitBtn1Click);
    Slider1->OnValueChange = [this](TSlider* s) {
        Panel22->setText(QStringLiteral("%1%").arg(s->Value() + 75));
        // The label follows the slider at all times, but the page is redrawn only while the
        // comment is on it.
        if (KommentarGezeigt)
            DruckVorschauSetzen(-1, -1, -1, -1);
    };
    druckerAnzeigen();
    return seite;
}

void TAuswertform::SetDruckRaender(const QMargins& raender) {
    DruckRaender = raender;
    // Every chart that may be printed gets the same margins, so a tile or the export chart takes
    // the same place on the page as the main chart. Charts that do not exist yet are skipped.
    for (TOvTChart* c : {Chart1, ExportChart, KachelCharts[0], KachelCharts[1], KachelCharts[2]})
        if (c)
            c->chart().printMargins = TChartPrintMargins{raender.left(), raender.top(), raender.right(), raender.bottom()};
}

void TAuswertform::druckerAnzeigen() {
    TypPnl->setText(PrinterVars().DruckerName());
}

// --------------------------------------------------------------------------------- layouts

void TAuswertform::druckSeiteLayout(int orientierung, const QMargins& chartRaender, const QMargins& seitenRaender) {
    // The orientation and the chart margins must be in place first, because DruckVorschauSetzen
    // reads the orientation and repaints the preview with those margins.
    DruckOrientierung = orientierung;
    SetDruckRaender(chartRaender);
    DruckVorschauSetzen(seitenRaender.left(), seitenRaender.top(), seitenRaender.right(), seitenRaender.bottom());
}

// Orientation 1 is landscape; any other value counts as portrait in DruckVorschauSetzen. The chart
// keeps the same narrow margin on all four sides.
void TAuswertform::QuerBtnClick() {
    QuerBtn->setChecked(true);
    druckSeiteLayout(1, QMargins(5, 5, 5, 5), QMargins(0, 0, 0, 0));
}

void TAuswertform::hochBtnClick() {
    HochBtn->setChecked(true);
    // The first set of margins places the chart on the page, the second goes into the printer page
    // values in tenths of a millimetre: 200 is 20 mm more at the top.
    druckSeiteLayout(0, QMargins(5, 15, 5, 43), QMargins(0, 200, 0, 0));
}

void TAuswertform::hochObenBtnClick() {
    HochObenBtn->setChecked(true);
    // The large bottom margin of 53 keeps the chart in the upper part; hochuntenBtnClick mirrors
    // it with 53 at the top.
    druckSeiteLayout(0, QMargins(5, 5, 5, 53), QMargins(0, 0, 0, 0));
}

void TAuswertform::hochuntenBtnClick() {
    HochUntenBtn->setChecked(true);
    // The page margin of 1400 stands for 140 mm. It reaches the printer page values but not
    // SeitenLayout, so the chart is moved down by its own margin of 53 alone.
    druckSeiteLayout(0, QMargins(5, 53, 5, 5), QMargins(0, 1400, 0, 0));
}

// Every change to the layout, the comment or the printer ends here: it writes orientation and
// margins to the shared printer values, then refreshes the preview. Callers that change no page
// margin pass -1 four times.
void TAuswertform::DruckVorschauSetzen(int links, int oben, int rechts, int unten) {
    Sanduhr sanduhr;
    TPrinterVars& pv = PrinterVars();
    // SeitenLayout reads the orientation back from these values further down, so it has to be set
    // before the preview's page layout is made.
    pv.SetOrientation(DruckOrientierung == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // A negative value keeps the page margin remembered for that side.
    auto seite = [](int neu, int alt) { return neu >= 0 ? neu : alt; };
    // After the portrait layout with 200 at the top, a call with -1 keeps those 200, while a 0
    // would clear them.
    SeitenRaender = QMargins(seite(links, SeitenRaender.left()), seite(oben, SeitenRaender.top()),
                             seite(rechts, SeitenRaender.right()), seite(unten, SeitenRaender.bottom()));
    const int l = SeitenRaender.left(), t = SeitenRaender.top(), r = SeitenRaender.right(), b = SeitenRaender.bottom();
    TRandRec rand;
    rand.left = l + BasisRand;
    rand.top = t + BasisRand;
    rand.right = r + BasisRand;
    rand.bottom = b + BasisRand;
    // The binding margin is used only when the left page margin is smaller than it. The four
    // layouts all pass 0 on the left, so a positive Heftrand applies to each of them.
    rand.Heftung = l < Heftrand ? Heftrand : 0;
    pv.SetRaender(rand);
    // Before the print page is built there is no preview printer; the printer values are still
    // updated then.
    if (vorschauDrucker_) {
        vorschauDrucker_->setPageLayout(SeitenLayout(BasisRand));
        // The update makes the widget emit paintRequested, which leads to DruckSeiteZeichnen.
        PreviewPnl->updatePreview();
    }
}

// -------------------------------------------------------------------------------- comment

void TAuswertform::KommentarChkClick() {
    for (TOvTChart* c : {Chart1, ExportChart})
        c->chart().printMargins = TChartPrintMargins{DruckRaender.left(), DruckRaender.top(), DruckRaender.right(),
                                                     DruckRaender.bottom()};
    AlignChk->setEnabled(KommentarChk->isChecked());
    // DruckSeiteZeichnen reads the check box itself; this flag tells the size slider whether a
    // redraw is worthwhile.
    KommentarGezeigt = KommentarChk->isChecked();
    DruckVorschauSetzen(-1, -1, -1, -1);
}

// The alignment is read from the check box during drawing, so a redraw is all that is needed.
void TAuswertform::AlignChkClick() { DruckVorschauSetzen(-1, -1, -1, -1); }

void TAuswertform::BitBtn1Click() {
    TOrvKommentarDlg dlg(this);
    dlg.SetZeilen(Kommentarmemo->toPlainText().split(QLatin1Char('\n')));
    if (RunModal(&dlg) == mrOk) {
        Kommentarmemo->setPlainText(dlg.Zeilen().join(QLatin1Char('\n')));
        // setChecked does not emit clicked, so KommentarChkClick does not run. The state it would
        // set is therefore set here by hand before the preview is refreshed.
        KommentarChk->setChecked(true);
        AlignChk->setEnabled(true);
        KommentarGezeigt = true;
        DruckVorschauSetzen(-1, -1, -1, -1);
    }
}

void TAuswertform::TypPnlDblClick() {
    if (!PrinterVars().HatDrucker())
        return;
    // The dialog works on a temporary printer, and only the name chosen there is passed on to the
    // shared printer values. Cancelling leaves them as they were.
    auto drucker = PrinterVars().NeuerDrucker();
    QPrintDialog dlg(drucker.get(), this);
    dlg.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (RunModal(&dlg) != mrOk)
        return;
    PrinterVars().ChangePrinter(drucker->printerName());
    DruckVorschauSetzen(-1, -1, -1, -1);
    druckerAnzeigen();
}

// --------------------------------------------------------------------------------- printing

bool TAuswertform::DruckSeiteZeichnen(QPagedPaintDevice* drucker, const QList<TOvTChart*>& charts) {
    // Draws one page for the preview, the print preview dialog and the PDF file alike, which is
    // why it takes the common base class of printer and PDF writer. It returns false when painting
    // cannot start or does not end properly.
    if (!drucker)
        return false;
    QPainter p;
    if (!p.begin(drucker)) {
        // The report is posted rather than shown at once, because this code can run inside a paint
        // request, where a message box would get in the way.
        QCoreApplication::postEvent(this, new QEvent(WindowMessage(NachrichtDruckAbgebrochen)));
        return false;
    }
    QList<TChart*> liste;
    // Null charts are dropped before counting, so the test for a single chart below sees only
    // charts that are really drawn.
    for (TOvTChart* c : charts)
        if (c)
            liste << &c->chart();
    // The page is measured in the device's own dots, with its origin at the corner of the
    // printable area.
    const QRectF seite(0, 0, drucker->width(), drucker->height());
    // The comment below a single chart: its lines in Arial, 10 points at 100 %.
    const bool kommentar = KommentarChk->isChecked() && liste.size() == 1;
    const QStringList zeilen = Kommentarmemo->toPlainText().split(QLatin1Char('\n'));
    QFont schrift(QStringLiteral("Arial"));
    // The slider at 25 gives 10 points, at 125 it gives 20 and at 0 it gives 7.5.
    schrift.setPointSizeF(10.0 * (Slider1->Value() + 75) / 100.0);
    // Measuring against the output device gives heights in its dots; screen metrics would reserve
    // far too little room on a 600 dpi page.
    const QFontMetricsF fm(schrift, drucker);
    const double abstand = fm.height() * 0.6;
    // The height reserved for the comment is its lines plus three gaps. With a line height of 100
    // and two lines the gap is 60, so 200 + 180 = 380 dots are kept free below the chart.
    const double unten = kommentar ? fm.height() * zeilen.size() + 3 * abstand : 0;
    const QRectF platz = DrawChartsInRect(liste, p, seite, 800, int(unten));
    if (kommentar && platz.isValid()) {
        // The field starts one gap below the chart and uses up the rest of the reserved height. In
        // the example it is 320 high, and the 200 of text centred in it leaves 60 above and below.
        const QRectF feld(platz.left(), platz.bottom() + abstand, platz.width(), unten - abstand);
        p.setFont(schrift);
        p.setPen(Qt::black);
        if (RahmenChk->isChecked()) {
            p.setBrush(Qt::NoBrush);
            p.drawRect(feld);
        }
        const Qt::Alignment ausrichtung = (AlignChk->isChecked() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        // There is no word-wrap flag: lines break only where the comment has a line break, and a
        // longer line is not folded.
        p.drawText(feld.adjusted(abstand, 0, -abstand, 0), int(ausrichtung), zeilen.join(QLatin1Char('\n')));
    }
    return p.end();
}

// The PDF is built completely in memory and written to disk in one step, so a failed drawing
// leaves a file already under that name untouched. fehler may be null.
bool TAuswertform::DruckInPdf(const QString& datei, const QList<TOvTChart*>& charts, QString* fehler) {
    QByteArray inhalt;
    {
        // This block destroys the writer and the buffer before inhalt is written to the file, the
        // writer first since it writes into the buffer.
        QBuffer puffer(&inhalt);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&puffer);
        // DruckSeiteZeichnen then sees the page in 600 dpi dots: a printable width of 190 mm is
        // about 4488.
        pdf.setResolution(600);
        pdf.setPageLayout(SeitenLayout(BasisRand));
        pdf.setTitle(TableForm ? QFileInfo(TableForm->GetFragebogenName()).completeBaseName() : QStringLiteral("Grafik"));
        pdf.setCreator(QStringLiteral("Orvanto"));
        if (!DruckSeiteZeichnen(&pdf, charts)) {
            if (fehler)
                *fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.").arg(datei);
            return false;
        }
    }
    return WriteFileAtomically(QFileInfo(datei).absoluteFilePath(), inhalt, fehler);
}

void TAuswertform::PrintBtnClick() {
    // Editing is ended on both comments, and the sizing handles are detached below, so that no
    // editing marks appear in print.
    for (TZrShape* k : {aktiverChart_->GetKommentar1(), aktiverChart_->GetKommentar2()})
        k->SetBearbeiten(false);
    if (griffe_)
        griffe_->Attach(nullptr);
    // Four tiles: every tile's evaluation is drawn into its chart, tile 1 first.
    const int startKachel = aktuelleKachel_;
    // For four charts this call switches the window to tile 1, so the current tile is remembered
    // before it.
    const QList<TOvTChart*> charts = VierGrafiken ? VierGrafikenVorbereiten() : QList<TOvTChart*>{aktiverChart_};
    // The destructor goes back to the starting tile on every way out, including the early returns
    // of the PDF branch. It does nothing for a single chart or when that tile is already current.
    struct Zurueck {
        TAuswertform* w;
        int kachel;
        ~Zurueck() {
            if (w->VierGrafiken && kachel != w->AktuelleKachel())
                w->KachelWechseln(kachel);
        }
    } zurueck{this, startKachel};
    const QString name = TableForm ? QFileInfo(TableForm->GetFragebogenName()).completeBaseName() : QString();
    if (!PrinterVars().HatDrucker()) {
        // Without a printer the chart goes into a PDF file the user names.
        const QString ordner = Settings().DataFolder;
        const QString datei = PromptSaveFileName(this, QStringLiteral("Grafik als PDF-Datei drucken"),
                                                 QDir(ordner).filePath(name + QStringLiteral(".pdf")),
                                                 QStringLiteral("PDF-Dateien (*.pdf)"));
        // An empty name means the user cancelled, which is no error and gets no message.
        if (datei.isEmpty())
            return;
        QString fehler;
        if (!DruckInPdf(datei, charts, &fehler))
            AskUser(fehler, mtWarning, mbOK);
        return;
    }
    auto drucker = PrinterVars().NeuerDrucker();
    drucker->setFullPage(false);
    drucker->setPageLayout(SeitenLayout(BasisRand));
    drucker->setDocName(name);
    // DruckAbgebrochen needs this pointer to stop the job. It is cleared at the end because the
    // printer is destroyed with this method.
    aktiverDrucker_ = drucker.get();
    QPrintPreviewDialog dlg(drucker.get(), this);
    dlg.setWindowTitle(QStringLiteral("Druckvorschau"));
    // The list is captured by value. The dialog asks for the page again on each repaint and for
    // the actual print, and every time the same charts are drawn.
    connect(&dlg, &QPrintPreviewDialog::paintRequested, this, [this, charts](QPrinter* p) { DruckSeiteZeichnen(p, charts); });
    RunModal(&dlg);
    if (drucker->printerState() == QPrinter::Error || drucker->printerState() == QPrinter::Aborted)
        QCoreApplication::postEvent(this, new QEvent(WindowMessage(NachrichtDruckAbgebrochen)));
    // A queued abort report is delivered here, while aktiverDrucker_ is still set. Left to the
    // event loop, it would arrive after the pointer is cleared.
    QCoreApplication::sendPostedEvents(this, WindowMessage(NachrichtDruckAbgebrochen));
    aktiverDrucker_ = nullptr;
}

void TAuswertform::DruckAbgebrochen() {
    // The PDF branch sets no active printer; in that case there is just the message.
    if (aktiverDrucker_)
        aktiverDrucker_->abort();
    AskUser(QStringLiteral("Druck wurde abgebrochen"), mtInformation, mbOK);
}
