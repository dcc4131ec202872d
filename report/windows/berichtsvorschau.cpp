// The report preview and its outputs.
#include "report/windows/berichtsvorschau.h"

#include "common/controls/zrmessagedlg.h"
#include "common/layoutview/printpreview.h"
#include "platform/print/printervars.h"
#include "platform/report/reportexport.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TBerichtsVorschau::TBerichtsVorschau(TPreparedReport bericht, const QString& vorschlag, QWidget* parent)
    : QDialog(parent), bericht_(std::move(bericht)), vorschlag_(vorschlag) {
    setWindowTitle(QStringLiteral("Vorschau"));
    auto* leiste = new QHBoxLayout;
    DruckenBtn = new QPushButton(QStringLiteral("&Drucken"), this);
    PdfBtn = new QPushButton(QStringLiteral("PDF"), this);
    RtfBtn = new QPushButton(QStringLiteral("RTF"), this);
    HtmlBtn = new QPushButton(QStringLiteral("HTML"), this);
    JpegBtn = new QPushButton(QStringLiteral("JPEG"), this);
    ZurueckBtn = new QPushButton(QStringLiteral("<"), this);
    VorBtn = new QPushButton(QStringLiteral(">"), this);
    SchliessenBtn = new QPushButton(QStringLiteral("Schließen"), this);
    seitenText_ = new QLabel(this);
    for (QWidget* w : {static_cast<QWidget*>(DruckenBtn), static_cast<QWidget*>(PdfBtn), static_cast<QWidget*>(RtfBtn),
                       static_cast<QWidget*>(HtmlBtn), static_cast<QWidget*>(JpegBtn), static_cast<QWidget*>(ZurueckBtn),
                       static_cast<QWidget*>(seitenText_), static_cast<QWidget*>(VorBtn)})
        leiste->addWidget(w);
    leiste->addStretch();
    leiste->addWidget(SchliessenBtn);
    blatt_ = new TPrintPreview;
    blatt_->SetReduction(3);
    blatt_->SetShowMargin(false);
    blatt_->SetMarkUnprintable(false);
    connect(blatt_, &TPrintPreview::OnPaint, this, [this](QPainter& p) {
        TReportEngine::paintPage(bericht_, seite_, p,
                                 QRectF(0, 0, bericht_.pageSize.width() * 10, bericht_.pageSize.height() * 10));
    });
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(blatt_);
    scroll->setAlignment(Qt::AlignHCenter);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste);
    lay->addWidget(scroll, 1);
    QSize groesse(900, 1000);
    if (const QScreen* schirm = parent ? parent->screen() : QGuiApplication::primaryScreen())
        groesse = groesse.boundedTo(schirm->availableGeometry().size() * 9 / 10);
    resize(groesse);
    connect(DruckenBtn, &QPushButton::clicked, this, &TBerichtsVorschau::Drucken);
    connect(PdfBtn, &QPushButton::clicked, this, [this] { Exportieren(QStringLiteral("pdf")); });
    connect(RtfBtn, &QPushButton::clicked, this, [this] { Exportieren(QStringLiteral("rtf")); });
    connect(HtmlBtn, &QPushButton::clicked, this, [this] { Exportieren(QStringLiteral("html")); });
    connect(JpegBtn, &QPushButton::clicked, this, [this] { Exportieren(QStringLiteral("jpg")); });
    connect(ZurueckBtn, &QPushButton::clicked, this, [this] { SeiteZeigen(seite_ - 1); });
    connect(VorBtn, &QPushButton::clicked, this, [this] { SeiteZeigen(seite_ + 1); });
    connect(SchliessenBtn, &QPushButton::clicked, this, &QDialog::accept);
    SeiteZeigen(0);
}

void TBerichtsVorschau::SeiteZeigen(int seite) {
    const int n = int(bericht_.pages.size());
    seite_ = std::clamp(seite, 0, std::max(0, n - 1));
    seitenText_->setText(QStringLiteral("Seite %1 von %2").arg(seite_ + 1).arg(n));
    ZurueckBtn->setEnabled(seite_ > 0);
    VorBtn->setEnabled(seite_ + 1 < n);
    blatt_->update();
}

bool TBerichtsVorschau::Drucken() {
    if (!PrinterVars().HatDrucker()) {
        // No printer: the report goes to a PDF file the user names.
        return Exportieren(QStringLiteral("pdf"));
    }
    std::unique_ptr<QPrinter> drucker = PrinterVars().NeuerDrucker();
    drucker->setPageSize(QPageSize(QPageSize::A4));
    drucker->setPageOrientation(QPageLayout::Portrait);
    Sanduhr sanduhr;
    if (!TReportEngine::print(bericht_, *drucker)) {
        ZRMessageDlg(QStringLiteral("Der Bericht konnte nicht gedruckt werden."), 1, 4);
        return false;
    }
    return true;
}

bool TBerichtsVorschau::Exportieren(const QString& art, QString datei) {
    struct Art {
        const char* endung;
        const char* filter;
        bool oeffnen;
    };
    const Art a = art == QLatin1String("rtf")    ? Art{"rtf", "RTF-Datei (*.rtf)", true}
                  : art == QLatin1String("html") ? Art{"html", "HTML-Datei (*.html *.htm)", true}
                  : art == QLatin1String("jpg")  ? Art{"jpg", "JPEG-Bild (*.jpg *.jpeg)", false}
                                                 : Art{"pdf", "PDF-Datei (*.pdf)", false};
    if (datei.isEmpty()) {
        const QFileInfo fi(vorschlag_);
        datei = PromptSaveFileName(this, QStringLiteral("Bericht exportieren"),
                                   fi.dir().filePath(fi.completeBaseName() + QLatin1Char('.') + QLatin1String(a.endung)),
                                   QString::fromUtf8(a.filter));
        if (datei.isEmpty())
            return false;
    }
    QString err;
    bool ok;
    {
        Sanduhr sanduhr;
        if (art == QLatin1String("rtf"))
            ok = SaveReportRtf(bericht_, datei, &err);
        else if (art == QLatin1String("html"))
            ok = SaveReportHtml(bericht_, datei, &err);
        else if (art == QLatin1String("jpg"))
            ok = SaveReportJpeg(bericht_, datei, &err);
        else
            ok = SaveReportPdf(bericht_, datei, &err);
    }
    if (!ok) {
        ZRMessageDlg(err, 1, 4);
        return false;
    }
    if (a.oeffnen)
        DokumentOeffnen(datei);
    return true;
}
