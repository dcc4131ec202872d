// The report preview and its outputs.
#include "report/windows/berichtsvorschau.h"

#include "common/base/prompt.h"
#include "common/controls/zrmessagedlg.h"
#include "platform/print/printervars.h"
#include "platform/report/reportexport.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "report/windows/berichtsblatt.h"
#include "report/windows/berichtssuchdlg.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Shows a finished report page by page in a dialog and sends it to a printer or to a PDF, RTF,
// HTML or JPEG file. The sheet Blatt does the drawing, while the dialog holds the current page,
// the zoom mode and the last search hit. Page changes go through SeiteZeigen and zoom changes
// through zoomAnwenden, which also bring the controls into line. Both exports end in Exportieren,
// and a search ends in fundZeigen, which turns to the page and marks the hit.
struct TExportArt {
    QString art;
    const char* endung;
    const char* filter;
    const char* menue;
    bool oeffnen; // opened in the desktop's program afterwards
};

// The order is that of both export menus, and the first entry is what exportArt falls back to.
const QList<TExportArt>& exportArten() {
    static const QList<TExportArt> arten = {
        {QStringLiteral("pdf"), "pdf", "PDF-Datei (*.pdf)", "PDF-Datei", false},
        {QStringLiteral("rtf"), "rtf", "RTF-Datei (*.rtf)", "RTF-Datei", true},
        {QStringLiteral("html"), "html", "HTML-Datei (*.html *.htm)", "HTML-Datei", true},
        {QStringLiteral("jpg"), "jpg", "JPEG-Bild (*.jpg *.jpeg)", "JPEG-Bild", false},
    };
    return arten;
}

// An unknown or empty art gives the PDF entry, so the reference returned is always valid.
const TExportArt& exportArt(const QString& art) {
    for (const TExportArt& a : exportArten())
        if (a.art == art)
            return a;
    return exportArten().first();
}

QToolButton* knopf(const QString& text, const QString& hinweis, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hinweis);
    b->setAutoRaise(false);
    return b;
}

const QString kSeitenbreite = QStringLiteral("Seitenbreite");
const QString kGanzeSeite = QStringLiteral("Ganze Seite");

} // namespace

// The steps must stay in ascending order: ZoomSetzen takes the first and last as its limits, and
// ZoomSchritt stops at the first step that fits.
const QList<int>& TBerichtsVorschau::ZoomStufen() {
    static const QList<int> stufen = {25, 50, 75, 100, 125, 150, 200, 300, 400};
    return stufen;
}

// The report is moved into bericht_ and Blatt refers to it there, so the sheet shows the dialog's
// own report and not the caller's.
TBerichtsVorschau::TBerichtsVorschau(TPreparedReport bericht, const QString& vorschlag, QWidget* parent)
    : QDialog(parent), bericht_(std::move(bericht)), vorschlag_(vorschlag) {
    setWindowTitle(QStringLiteral("Vorschau"));
    HilfeThemaSetzen(this, 86); // F1: the report's page
    auto* leiste = new QHBoxLayout;
    leiste->setSpacing(4);

    // printing and exports
    DruckenBtn = new QPushButton(QStringLiteral("&Drucken"), this);
    // Push buttons in a dialog are auto-default; without this, Enter could start printing.
    DruckenBtn->setAutoDefault(false);
    DruckenBtn->setToolTip(QStringLiteral("Bericht auf dem Standarddrucker drucken"));
    ExportBtn = knopf(QStringLiteral("&Exportieren"), QStringLiteral("Bericht in eine Datei exportieren"), this);
    ExportBtn->setPopupMode(QToolButton::InstantPopup);
    ExportMenu = new QMenu(ExportBtn);
    SchnellexportBtn = knopf(QStringLiteral("Schne&llexport"),
                             QStringLiteral("Bericht neben der Befragung speichern"), this);
    SchnellexportBtn->setPopupMode(QToolButton::MenuButtonPopup);
    SchnellexportMenu = new QMenu(SchnellexportBtn);
    for (const TExportArt& a : exportArten()) {
        // The lambdas outlive the loop, so they capture their own copy of the text.
        const QString art = a.art;
        ExportMenu->addAction(QString::fromUtf8(a.menue) + QStringLiteral(" ..."), this, [this, art] { Exportieren(art); });
        SchnellexportMenu->addAction(QString::fromUtf8(a.menue), this, [this, art] { Schnellexport(art); });
    }
    ExportBtn->setMenu(ExportMenu);
    SchnellexportBtn->setMenu(SchnellexportMenu);
    connect(SchnellexportBtn, &QToolButton::clicked, this, [this] { Schnellexport(); });
    leiste->addWidget(DruckenBtn);
    leiste->addWidget(ExportBtn);
    leiste->addWidget(SchnellexportBtn);
    leiste->addSpacing(12);

    // tools
    WerkzeugBtn = knopf(QStringLiteral("&Werkzeuge"), QStringLiteral("Text im Bericht suchen"), this);
    WerkzeugBtn->setPopupMode(QToolButton::InstantPopup);
    WerkzeugMenu = new QMenu(WerkzeugBtn);
    SuchenAktion = WerkzeugMenu->addAction(QStringLiteral("Text &suchen ..."), this, &TBerichtsVorschau::SuchenClick);
    SuchenAktion->setShortcut(QKeySequence::Find);
    WeitersuchenAktion = WerkzeugMenu->addAction(QStringLiteral("&Weitersuchen"), this, &TBerichtsVorschau::Weitersuchen);
    WeitersuchenAktion->setShortcut(QKeySequence::FindNext);
    WeitersuchenAktion->setEnabled(false);
    // The keys work in the whole preview, not only while the menu is open.
    addAction(SuchenAktion);
    addAction(WeitersuchenAktion);
    WerkzeugBtn->setMenu(WerkzeugMenu);
    leiste->addWidget(WerkzeugBtn);
    leiste->addSpacing(12);

    // zoom
    ZoomMinusBtn = knopf(QStringLiteral("–"), QStringLiteral("Verkleinern"), this);
    ZoomPlusBtn = knopf(QStringLiteral("+"), QStringLiteral("Vergrößern"), this);
    ZoomCbx = new QComboBox(this);
    ZoomCbx->setToolTip(QStringLiteral("Zoom"));
    for (int p : ZoomStufen())
        ZoomCbx->addItem(QStringLiteral("%1 %").arg(p), p);
    // The two fitting modes carry negative data, which no percentage can equal; the activated
    // handler and zoomBoxZeigen tell them apart by it.
    ZoomCbx->addItem(kSeitenbreite, -1);
    ZoomCbx->addItem(kGanzeSeite, -2);
    leiste->addWidget(ZoomMinusBtn);
    leiste->addWidget(ZoomCbx);
    leiste->addWidget(ZoomPlusBtn);
    leiste->addSpacing(12);

    // page navigator
    ErsteBtn = knopf(QStringLiteral("|<"), QStringLiteral("Erste Seite"), this);
    ZurueckBtn = knopf(QStringLiteral("<"), QStringLiteral("Vorige Seite"), this);
    VorBtn = knopf(QStringLiteral(">"), QStringLiteral("Nächste Seite"), this);
    LetzteBtn = knopf(QStringLiteral(">|"), QStringLiteral("Letzte Seite"), this);
    SeiteEd = new QSpinBox(this);
    SeiteEd->setToolTip(QStringLiteral("Seite"));
    // An empty report still needs a valid range, hence at least page 1.
    SeiteEd->setRange(1, std::max(1, SeitenAnzahl()));
    // The page changes only when the entry is finished: typing 12 does not turn to page 1 first.
    SeiteEd->setKeyboardTracking(false);
    SeitenLbl = new QLabel(QStringLiteral("von %1").arg(SeitenAnzahl()), this);
    leiste->addWidget(ErsteBtn);
    leiste->addWidget(ZurueckBtn);
    leiste->addWidget(SeiteEd);
    leiste->addWidget(SeitenLbl);
    leiste->addWidget(VorBtn);
    leiste->addWidget(LetzteBtn);
    leiste->addStretch();
    SchliessenBtn = new QPushButton(QStringLiteral("Schließen"), this);
    SchliessenBtn->setAutoDefault(false);
    leiste->addWidget(SchliessenBtn);

    Blatt = new TBerichtsBlatt(bericht_, this);
    Rollbereich = new QScrollArea(this);
    Rollbereich->setWidget(Blatt);
    Rollbereich->setAlignment(Qt::AlignCenter);
    Rollbereich->setBackgroundRole(QPalette::Dark);
    // Resize and wheel events of the visible area arrive at the viewport, not at the dialog, so
    // eventFilter has to listen there.
    Rollbereich->viewport()->installEventFilter(this);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste);
    lay->addWidget(Rollbereich, 1);

    QSize groesse(900, 1000);
    // At most nine tenths of the free screen: with 1920 x 1080 pixels available the window becomes
    // 900 x 972.
    if (const QScreen* schirm = parent ? parent->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size() * 9 / 10);
    resize(groesse);

    connect(DruckenBtn, &QPushButton::clicked, this, &TBerichtsVorschau::Drucken);
    connect(ZoomMinusBtn, &QToolButton::clicked, this, [this] { ZoomSchritt(-1); });
    connect(ZoomPlusBtn, &QToolButton::clicked, this, [this] { ZoomSchritt(1); });
    // activated comes only from a choice by the user, so setting the index in code does not start
    // a zoom.
    connect(ZoomCbx, &QComboBox::activated, this, [this](int i) {
        const int wert = ZoomCbx->itemData(i).toInt();
        if (wert == -1)
            ZoomAnpassen(ZoomArt::Seitenbreite);
        else if (wert == -2)
            ZoomAnpassen(ZoomArt::GanzeSeite);
        else
            ZoomSetzen(wert);
    });
    connect(ErsteBtn, &QToolButton::clicked, this, [this] { SeiteZeigen(0); });
    connect(ZurueckBtn, &QToolButton::clicked, this, [this] { SeiteZeigen(seite_ - 1); });
    connect(VorBtn, &QToolButton::clicked, this, [this] { SeiteZeigen(seite_ + 1); });
    connect(LetzteBtn, &QToolButton::clicked, this, [this] { SeiteZeigen(SeitenAnzahl() - 1); });
    connect(SeiteEd, &QSpinBox::valueChanged, this, [this](int n) {
        if (n - 1 != seite_)
            SeiteZeigen(n - 1);
    });
    connect(SchliessenBtn, &QPushButton::clicked, this, &QDialog::accept);
    // These two calls set the first state of the zoom and page controls and of the sheet, so they
    // must come after all of these exist.
    ZoomSetzen(100);
    SeiteZeigen(0);
}

// ------------------------------------------------------------------ page navigator

void TBerichtsVorschau::SeiteZeigen(int seite) {
    const int n = SeitenAnzahl();
    // Callers may pass a page before the first or behind the last, as the arrow keys and buttons
    // do with seite_ - 1 and seite_ + 1. An empty report gives 0.
    seite_ = std::clamp(seite, 0, std::max(0, n - 1));
    {
        // Setting the box must not send valueChanged, which would lead back to this method.
        const QSignalBlocker sperre(SeiteEd);
        SeiteEd->setValue(seite_ + 1);
    }
    SeiteEd->setEnabled(n > 1);
    ErsteBtn->setEnabled(seite_ > 0);
    ZurueckBtn->setEnabled(seite_ > 0);
    VorBtn->setEnabled(seite_ + 1 < n);
    LetzteBtn->setEnabled(seite_ + 1 < n);
    Blatt->SetSeite(seite_);
    // A new page is read from its top.
    Rollbereich->verticalScrollBar()->setValue(0);
}

// Home and End turn pages only together with Ctrl. Keys not used here go on to QDialog, which
// closes the window on Escape.
void TBerichtsVorschau::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_PageDown: SeiteZeigen(seite_ + 1); return;
    case Qt::Key_PageUp: SeiteZeigen(seite_ - 1); return;
    case Qt::Key_Home:
        if (e->modifiers() & Qt::ControlModifier) {
            SeiteZeigen(0);
            return;
        }
        break;
    case Qt::Key_End:
        if (e->modifiers() & Qt::ControlModifier) {
            SeiteZeigen(SeitenAnzahl() - 1);
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

// ------------------------------------------------------------------ zoom

double TBerichtsVorschau::ZoomProzent() const {
    return Blatt->Zoom() * 100.0;
}

void TBerichtsVorschau::ZoomSetzen(int prozent) {
    zoomArt_ = ZoomArt::Prozent;
    // Held to the range of the steps, 25 to 400; a value between two steps is allowed and leaves
    // the zoom box without a selection.
    zoomProzent_ = std::clamp(prozent, ZoomStufen().first(), ZoomStufen().last());
    zoomAnwenden();
}

void TBerichtsVorschau::ZoomAnpassen(ZoomArt art) {
    zoomArt_ = art;
    zoomAnwenden();
}

// Steps from the zoom really shown, which in a fitting mode may lie between two steps: from 80 %
// it goes up to 100 or down to 75. The result is a fixed percentage, so a step ends the fitting
// mode.
void TBerichtsVorschau::ZoomSchritt(int richtung) {
    const double jetzt = ZoomProzent();
    const QList<int>& stufen = ZoomStufen();
    // The outermost step is the target when the loop finds none further on.
    int ziel = richtung > 0 ? stufen.last() : stufen.first();
    if (richtung > 0) {
        // The half percent keeps a zoom that practically is a step from counting as below it: from
        // 99.7 % the next step is 125, not 100.
        for (int s : stufen)
            if (s > jetzt + 0.5) {
                ziel = s;
                break;
            }
    } else {
        for (auto it = stufen.rbegin(); it != stufen.rend(); ++it)
            if (*it < jetzt - 0.5) {
                ziel = *it;
                break;
            }
    }
    ZoomSetzen(ziel);
}

// Turns the zoom mode into a factor for the sheet. With a sheet of 794 x 1123 pixels at 100 % and
// 1000 x 900 free, the page width gives 1000 / 794 = 1.26 and the whole page the smaller 900 /
// 1123 = 0.80.
void TBerichtsVorschau::zoomAnwenden() {
    double zoom = zoomProzent_ / 100.0;
    if (zoomArt_ != ZoomArt::Prozent) {
        // Fitted into the visible area, without the scroll bars it then no longer needs.
        const QSize eins = Blatt->BlattGroesse(1.0);
        // maximumViewportSize is the area as if no scroll bars were shown. With the current
        // viewport size, a bar that comes or goes would change the result and set off the next
        // resize. The 8 pixels leave a small margin.
        const QSize frei = Rollbereich->maximumViewportSize() - QSize(8, 8);
        zoom = double(frei.width()) / eins.width();
        if (zoomArt_ == ZoomArt::GanzeSeite)
            zoom = std::min(zoom, double(frei.height()) / eins.height());
        else if (eins.height() * zoom > frei.height())
            zoom = double(frei.width() - Rollbereich->verticalScrollBar()->sizeHint().width()) / eins.width();
        // In a very small window the free size can reach zero or less; the lower limit keeps the
        // factor positive.
        zoom = std::max(zoom, 0.05);
    }
    // The sheet takes the zoom first, because zoomBoxZeigen reads it back through ZoomProzent to
    // enable the buttons.
    Blatt->SetZoom(zoom);
    zoomBoxZeigen();
}

void TBerichtsVorschau::zoomBoxZeigen() {
    int index = -1;
    if (zoomArt_ == ZoomArt::Seitenbreite)
        index = ZoomCbx->findData(-1);
    else if (zoomArt_ == ZoomArt::GanzeSeite)
        index = ZoomCbx->findData(-2);
    else
        index = ZoomCbx->findData(zoomProzent_);
    const QSignalBlocker sperre(ZoomCbx);
    ZoomCbx->setCurrentIndex(index);
    ZoomMinusBtn->setEnabled(ZoomProzent() > ZoomStufen().first() + 0.5);
    ZoomPlusBtn->setEnabled(ZoomProzent() < ZoomStufen().last() - 0.5);
}

bool TBerichtsVorschau::eventFilter(QObject* o, QEvent* e) {
    if (o == Rollbereich->viewport()) {
        // Only the fitting modes depend on the window's size; a fixed percentage stays as it is.
        if (e->type() == QEvent::Resize && zoomArt_ != ZoomArt::Prozent)
            zoomAnwenden();
        if (e->type() == QEvent::Wheel) {
            auto* rad = static_cast<QWheelEvent*>(e);
            if (rad->modifiers() & Qt::ControlModifier) {
                if (rad->angleDelta().y() != 0)
                    ZoomSchritt(rad->angleDelta().y() > 0 ? 1 : -1);
                // Consumes the event, so that the area does not scroll as well while zooming with
                // Ctrl and the wheel.
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// ------------------------------------------------------------------ outputs

bool TBerichtsVorschau::Drucken() {
    if (!PrinterVars().HatDrucker()) {
        // No printer: the report goes to a PDF file the user names.
        return Exportieren(QStringLiteral("pdf"));
    }
    // The print dialog on the default printer: the user may take another printer, some of the
    // pages, copies and both sides.
    std::unique_ptr<QPrinter> drucker = PrinterVars().NeuerDrucker();
    drucker->setDocName(QFileInfo(dateiVorschlag(QStringLiteral("pdf"))).completeBaseName());
    QPrintDialog dlg(drucker.get(), this);
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, SeitenAnzahl() > 1);
    dlg.setMinMax(1, std::max(1, SeitenAnzahl()));
    if (RunModal(&dlg) != mrOk)
        return false;
    // Pages count from 1 here, unlike seite_. Without a chosen range the whole report is printed;
    // a range of 3 to 9 in a report of 5 pages becomes 3 to 5, and a missing end means the last
    // page.
    int von = 1, bis = SeitenAnzahl();
    if (drucker->printRange() == QPrinter::PageRange && drucker->fromPage() > 0) {
        von = drucker->fromPage();
        bis = drucker->toPage() > 0 ? std::min(drucker->toPage(), SeitenAnzahl()) : SeitenAnzahl();
    }
    // The report's pages are A4 portrait, whatever paper the dialog proposed.
    drucker->setPageSize(QPageSize(QPageSize::A4));
    drucker->setPageOrientation(QPageLayout::Portrait);
    Sanduhr sanduhr;
    if (!TReportEngine::print(bericht_, *drucker, von, bis)) {
        ZRMessageDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden."), mtError, mbOK);
        return false;
    }
    return true;
}

// Puts the report beside the file named by vorschlag_, with its last extension replaced:
// "/daten/kunden.2.abc" and "pdf" give "/daten/kunden.2.pdf". Without a usable name it is
// "Bericht" in the home folder.
QString TBerichtsVorschau::dateiVorschlag(const QString& endung) const {
    const QFileInfo fi(vorschlag_);
    const QString name = fi.completeBaseName().isEmpty() ? QStringLiteral("Bericht") : fi.completeBaseName();
    const QString ordner = fi.completeBaseName().isEmpty() ? QDir::homePath() : fi.absolutePath();
    return QDir(ordner).filePath(name + QLatin1Char('.') + endung);
}

QString TBerichtsVorschau::SchnellexportDatei(const QString& art) const {
    return dateiVorschlag(QString::fromLatin1(exportArt(art).endung));
}

// Writes the report to datei and asks for a name first when that is empty. The result tells
// whether the file was written: false after a cancelled dialog or a failed save, but true even if
// the file could not be opened afterwards.
bool TBerichtsVorschau::Exportieren(const QString& art, QString datei) {
    const TExportArt& a = exportArt(art);
    if (datei.isEmpty()) {
        datei = PromptSaveFileName(this, QStringLiteral("Bericht exportieren"),
                                   dateiVorschlag(QString::fromLatin1(a.endung)), QString::fromUtf8(a.filter));
        if (datei.isEmpty())
            return false;
    }
    QString err;
    bool ok;
    {
        // Lives only in this block, so it is gone before a message box appears or the file is
        // opened.
        Sanduhr sanduhr;
        if (a.art == QLatin1String("rtf"))
            ok = SaveReportRtf(bericht_, datei, &err);
        else if (a.art == QLatin1String("html"))
            ok = SaveReportHtml(bericht_, datei, &err);
        else if (a.art == QLatin1String("jpg"))
            ok = SaveReportJpeg(bericht_, datei, &err);
        else
            ok = SaveReportPdf(bericht_, datei, &err);
    }
    if (!ok) {
        ZRMessageDlg(err, mtError, mbOK);
        return false;
    }
    QString grund;
    // DokumentOeffnen runs only for the kinds marked oeffnen. The flag is true just when opening
    // failed and the warning below names the file; Schnellexport reads it to avoid a second
    // message.
    ortGemeldet_ = a.oeffnen && !DokumentOeffnen(datei, &grund);
    if (ortGemeldet_)
        ZRMessageDlg(QStringLiteral("Der Bericht wurde gespeichert:\r\n") + QDir::toNativeSeparators(datei) +
                         QStringLiteral("\r\n\r\nEr konnte nicht geöffnet werden: ") + grund,
                     mtWarning, mbOK);
    return true;
}

bool TBerichtsVorschau::Schnellexport(const QString& art) {
    // A given art is remembered, even if the export is cancelled later; an empty one repeats the
    // last art.
    if (!art.isEmpty())
        schnellArt_ = exportArt(art).art;
    const TExportArt& a = exportArt(schnellArt_);
    QString datei = SchnellexportDatei(schnellArt_);
    // The survey's folder may hold a file of that name already (the paper questionnaire bears the
    // same one): as printing a chart into a file does, the save dialog asks before it is replaced.
    if (QFileInfo::exists(datei)) {
        // The name chosen here goes to Exportieren as a filled datei, so no second save dialog
        // follows.
        datei = PromptSaveFileName(this, QStringLiteral("Bericht exportieren"), datei, QString::fromUtf8(a.filter));
        if (datei.isEmpty())
            return false;
    }
    if (!Exportieren(schnellArt_, datei))
        return false;
    if (!ortGemeldet_)
        ZRMessageDlg(QStringLiteral("Der Bericht wurde gespeichert:\r\n") + QDir::toNativeSeparators(datei), mtInformation,
                 mbOK);
    return true;
}

// ------------------------------------------------------------------ tools

void TBerichtsVorschau::SuchenClick() {
    TBerichtsSuchDlg dlg(suchText_, grossKlein_, this);
    if (RunModal(&dlg) != mrOk)
        return;
    Suchen(dlg.SuchEd->text(), dlg.GrossKleinCbx->isChecked());
}

bool TBerichtsVorschau::Suchen(const QString& text, bool grossKlein) {
    suchText_ = text;
    grossKlein_ = grossKlein;
    // Forgetting the last hit makes a new search start at the beginning of the report.
    fund_ = {};
    WeitersuchenAktion->setEnabled(!text.isEmpty());
    return Weitersuchen();
}

// Looks for the next hit behind fund_. If there is none but a hit was found before, it starts
// again from the beginning, so a text that occurs once is found again each time.
bool TBerichtsVorschau::Weitersuchen() {
    if (suchText_.isEmpty())
        return false;
    const Qt::CaseSensitivity cs = grossKlein_ ? Qt::CaseSensitive : Qt::CaseInsensitive;
    TReportFundstelle fund = ReportTextFinden(bericht_, suchText_, fund_, cs);
    if (!fund.gefunden() && fund_.gefunden())
        fund = ReportTextFinden(bericht_, suchText_, {}, cs); // behind the last place: the first again
    if (!fund.gefunden()) {
        fund_ = {};
        // Page -1 never equals the page shown, so together with the empty list this removes the
        // old mark.
        Blatt->SetMarkierung(-1, {});
        ZRMessageDlg(QStringLiteral("Der Text \"%1\" kommt im Bericht nicht vor.").arg(suchText_), mtInformation, mbOK);
        return false;
    }
    return fundZeigen(fund);
}

bool TBerichtsVorschau::fundZeigen(const TReportFundstelle& fund) {
    fund_ = fund;
    // SeiteZeigen scrolls to the top of the page, so it must come before ensureVisible, which
    // would otherwise be undone.
    SeiteZeigen(fund.seite);
    const QList<QRectF> rechtecke = ReportFundRechtecke(bericht_, fund);
    Blatt->SetMarkierung(fund.seite, rechtecke);
    if (!rechtecke.isEmpty()) {
        const QRectF r = Blatt->AufBlatt(rechtecke.first());
        // The margins are half the rectangle plus 40 pixels around its centre, which brings the
        // whole rectangle into view with some space. A hit with several rectangles scrolls to the
        // first, though all are marked.
        Rollbereich->ensureVisible(int(r.center().x()), int(r.center().y()), int(r.width() / 2) + 40,
                                   int(r.height() / 2) + 40);
    }
    return true;
}
