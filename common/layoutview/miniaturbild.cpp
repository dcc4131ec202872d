// Thumbnails: the recorded pages replayed stretched onto the control.
#include "common/layoutview/miniaturbild.h"

#include "common/layout/seitenausgabe.h"

#include <QMouseEvent>
#include <QPainter>

TMiniaturBild::TMiniaturBild(QWidget* parent) : QWidget(parent) { setFixedSize(89, 127); }

// breite and hoehe also apply to the second picture, which brings no size of its own.
void TMiniaturBild::SetMetafile(std::shared_ptr<const QPicture> bild, int breite, int hoehe) {
    fMetafile = std::move(bild);
    fBreite = breite;
    fHoehe = hoehe;
    update();
}

// Swaps only on a real change, so repeated calls do no harm: 89 x 127 becomes 127 x 89. The page
// size turns too, so a picture already measured in the new orientation must be set afterwards.
void TMiniaturBild::Setorientation(Ausrichtung o) {
    if (o != fOrientation) {
        setFixedSize(height(), width());
        std::swap(fBreite, fHoehe);
    }
    fOrientation = o;
}

void TMiniaturBild::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    if (fMetafile)
        SeiteAbspielen(p, *fMetafile, fBreite, fHoehe, QRectF(rect()));
    // In booklet layout the second page is drawn over the first, across the same full area.
    if (fLayout == 2 && fMetafile2)
        SeiteAbspielen(p, *fMetafile2, fBreite, fHoehe, QRectF(rect()));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::blue);
    // Reserves 9 pixels for one digit and 18 from page 10 on: at width 89, page 7 starts at 80 and
    // page 12 at 71.
    const int x = width() - (fTag < 10 ? 9 : 18);
    p.drawText(QRect(x, height() - 16, 40, 20), Qt::AlignLeft | Qt::AlignTop, QString::number(fTag));
}

void TMiniaturBild::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        emit geklickt(fTag);
}

TMiniaturBild* TMiniBildList::newBild(QWidget* parent) {
    auto* b = new TMiniaturBild(parent);
    b->Setorientation(fOrientation);
    b->Setlayout(fLayout);
    fBilder.append(b);
    return b;
}

// The pointers must still be valid here. A parent widget deletes its children itself; once that
// has happened, Clear is the call to use.
void TMiniBildList::ItemsFree() {
    for (int i = Count() - 1; i >= 0; --i)
        delete fBilder.at(i);
    fBilder.clear();
}

void TMiniBildList::Setorientation(TMiniaturBild::Ausrichtung o) {
    fOrientation = o;
    for (TMiniaturBild* b : std::as_const(fBilder))
        b->Setorientation(o);
}

void TMiniBildList::Setlayout(int l) {
    fLayout = l;
    for (TMiniaturBild* b : std::as_const(fBilder))
        b->Setlayout(l);
}

void TMiniBildList::AlleNeuZeichnen() {
    for (TMiniaturBild* b : std::as_const(fBilder))
        b->update();
}
