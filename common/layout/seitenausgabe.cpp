// Page replay: a recorded picture plays back scaled by the target's resolution over the
// recording device's, so the replay undoes that and maps page units onto the target rectangle.
#include "common/layout/seitenausgabe.h"

#include "platform/file/atomicfiledevice.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPdfWriter>

// Leaves the painter as it was, through save and restore. A page without width or height draws
// nothing, as the scaling below divides by both.
void SeiteAbspielen(QPainter& p, const QPicture& seite, int breite, int hoehe, const QRectF& ziel) {
    if (breite <= 0 || hoehe <= 0)
        return;
    p.save();
    // A picture records a pen, brush or font only where they differ from a new painter's: the
    // replay starts from that state, whatever the target painter had (a widget's pen follows its
    // palette).
    p.setPen(QPen(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.setFont(QFont());
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBackground(Qt::white);
    p.translate(ziel.topLeft());
    // Maps page units onto the target: a page 2100 wide on a target 1050 wide is scaled by 0.5.
    p.scale(ziel.width() / breite, ziel.height() / hoehe);
    // drawPicture itself scales by target resolution over picture resolution. A picture recorded
    // at 96 dpi would grow by 254/96 on a 254 dpi device, and the factor 96/254 cancels that.
    const QPaintDevice* d = p.device();
    if (d && d->logicalDpiX() > 0 && d->logicalDpiY() > 0)
        p.scale(double(seite.logicalDpiX()) / d->logicalDpiX(), double(seite.logicalDpiY()) / d->logicalDpiY());
    p.drawPicture(0, 0, seite);
    p.restore();
}

QImage SeiteAlsBild(const QPicture& seite, int breite, int hoehe, double faktor) {
    // At least one pixel each way, since an image of size zero is null and cannot be painted on.
    QImage bild(qMax(1, qRound(breite * faktor)), qMax(1, qRound(hoehe * faktor)), QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    SeiteAbspielen(p, seite, breite, hoehe, QRectF(0, 0, bild.width(), bild.height()));
    return bild;
}

// Eight pages need c = 2 sheets and give (1,8), (2,7), (3,6), (4,5). With five pages the partners
// 8, 7 and 6 do not exist, so the result is (1,0), (2,0), (3,0), (4,5).
QList<QPair<int, int>> HeftSeiten(int n) {
    QList<QPair<int, int>> seiten;
    if (n <= 0)
        return seiten;
    const int c = (n - 1) / 4 + 1;
    for (int k = 0; k < qMin(2 * c, n); ++k) {
        const int a = k + 1 <= n ? k + 1 : 0;
        const int b = 4 * c - k <= n && 4 * c - k != a ? 4 * c - k : 0;
        seiten.append({a, b});
    }
    return seiten;
}

// The range applies to single pages only; a booklet is returned whole. A negative or too large
// `bis` means the last page, and `von` beyond `bis` gives an empty list.
QList<QPair<int, int>> DruckSeiten(int n, bool heft, int von, int bis) {
    if (heft)
        return HeftSeiten(n);
    QList<QPair<int, int>> folge;
    if (bis < 0 || bis > n)
        bis = n;
    for (int s = qMax(1, von); s <= bis; ++s)
        folge.append({s, 0});
    return folge;
}

bool SeitenDrucken(QPagedPaintDevice& geraet, const std::vector<QPicture>& seiten, int breite, int hoehe,
                   const QList<QPair<int, int>>& folge) {
    QPainter p;
    if (!p.begin(&geraet))
        return false;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ziel(0, 0, geraet.width(), geraet.height());
    const int anzahl = static_cast<int>(seiten.size());
    for (int i = 0; i < folge.size(); ++i) {
        // begin has already opened the first page, so only later entries ask for a new one.
        if (i > 0)
            geraet.newPage();
        // Both pages of a side are replayed onto the full sheet, because each was recorded in its
        // own half. The number 0 is passed over.
        for (int s : {folge.at(i).first, folge.at(i).second})
            if (s >= 1 && s <= anzahl)
                SeiteAbspielen(p, seiten[static_cast<size_t>(s - 1)], breite, hoehe, ziel);
    }
    return p.end();
}

bool SeitenAlsPdf(const QString& pfad, const std::vector<QPicture>& seiten, int breite, int hoehe, bool heft,
                  QString* fehler) {
    TAtomicFileDevice datei(pfad);
    auto fail = [&](const QString& grund) {
        if (fehler)
            *fehler = QStringLiteral("Die PDF-Datei %1 konnte nicht geschrieben werden.\n%2").arg(pfad, grund);
        return false;
    };
    if (!datei.open(QIODevice::WriteOnly))
        return fail(datei.errorString());
    {
        QPdfWriter pdf(&datei);
        // 254 dpi are ten dots per millimetre, so one dot is one page unit.
        pdf.setResolution(254);
        // The size is given in portrait form and turned by the orientation below: 2970 x 2100
        // units become 210 x 297 mm, landscape. ExactMatch keeps Qt from replacing it by a similar
        // standard size.
        const QPageSize groesse(QSizeF(qMin(breite, hoehe) / 10.0, qMax(breite, hoehe) / 10.0), QPageSize::Millimeter,
                                QString(), QPageSize::ExactMatch);
        pdf.setPageLayout(QPageLayout(groesse, breite > hoehe ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
        pdf.setCreator(QStringLiteral("Orvanto"));
        if (!SeitenDrucken(pdf, seiten, breite, hoehe, DruckSeiten(static_cast<int>(seiten.size()), heft)))
            return fail(QStringLiteral("Die Seiten können nicht ausgegeben werden."));
    }
    if (!datei.commit())
        return fail(datei.errorString());
    return true;
}
