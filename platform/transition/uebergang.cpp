/*
 * Turns an old picture into a new one and plays the change in a widget. UebergangsBild() computes
 * a single frame from two pictures, a style and a progress value, and keeps no state. TPicShow
 * drives it: Ausfuehren() takes the shown picture as the old one, a timer calls schritt() for each
 * new frame, and paintEvent() draws the latest.
 */
#include "platform/transition/uebergang.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

QImage UebergangsBild(const QImage& altBild, const QImage& neu, int stil, double t) {
    t = std::clamp(t, 0.0, 1.0);
    if (t >= 1.0 || neu.isNull())
        return neu;
    const QSize g = neu.size();
    // The old picture is stretched to the new size, ignoring its proportions, so that both share
    // the same coordinates.
    QImage alt = altBild.isNull() ? QImage(g, QImage::Format_ARGB32_Premultiplied) : altBild.scaled(g);
    if (altBild.isNull())
        alt.fill(Qt::black);
    QImage bild = alt.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&bild);
    const int w = g.width(), h = g.height();
    // Source and target are the same rectangle, so the new picture is uncovered in place and does
    // not move.
    auto teil = [&](const QRect& r) { p.drawImage(r, neu, r); };
    switch (stil) {
    case 1:
        p.setOpacity(t);
        p.drawImage(0, 0, neu);
        break;
    case 2: teil(QRect(0, 0, int(w * t), h)); break;
    case 3: teil(QRect(w - int(w * t), 0, int(w * t), h)); break;
    case 4: teil(QRect(0, 0, w, int(h * t))); break;
    case 5: teil(QRect(0, h - int(h * t), w, int(h * t))); break;
    case 6:
        for (int y = 0; y < h; y += 40)
            teil(QRect(0, y, w, int(40 * t)));
        break;
    case 7:
        for (int x = 0; x < w; x += 40)
            teil(QRect(x, 0, int(40 * t), h));
        break;
    case 8: {
        const int bw = int(w * t), bh = int(h * t);
        teil(QRect((w - bw) / 2, (h - bh) / 2, bw, bh));
        break;
    }
    case 9: {
        // The old picture shrinks away towards the centre.
        p.drawImage(0, 0, neu);
        const int bw = int(w * (1 - t)), bh = int(h * (1 - t));
        const QRect r((w - bw) / 2, (h - bh) / 2, bw, bh);
        p.drawImage(r, alt, r);
        break;
    }
    case 10:
        // Odd cells run a quarter of the time behind: at t = 0.5 the even ones have their full 50
        // pixels and the odd ones 25, and at 0.75 all are full.
        for (int y = 0, zeile = 0; y < h; y += 50, ++zeile)
            for (int x = 0, spalte = 0; x < w; x += 50, ++spalte)
                teil(QRect(x, y, int(50 * std::min(1.0, t * 2 - ((zeile + spalte) % 2) * 0.5)), 50));
        break;
    case 11: {
        // With w = 200 and t = 0.25 the old picture moves 50 to the right and the new one starts
        // at -150, showing its last 50 columns.
        const int dx = int(w * t);
        p.drawImage(dx, 0, alt);
        p.drawImage(dx - w, 0, neu);
        break;
    }
    default: return neu;
    }
    p.end();
    return bild;
}

TPicShow::TPicShow(QWidget* parent) : QWidget(parent) {
    timer_.setInterval(20);
    connect(&timer_, &QTimer::timeout, this, &TPicShow::schritt);
}

void TPicShow::Ausfuehren(const QImage& bild, int stil) {
    // Must come first: a running transition jumps to its final picture, which then serves as the
    // old one here, and its Fertig goes out before the new run begins.
    Beenden();
    alt_ = aktuell_;
    neu_ = bild;
    stil_ = stil;
    uhr_.start();
    if (stil_ < 1 || stil_ > 11 || Dauer <= 0) {
        aktuell_ = neu_;
        update();
        emit Fertig();
        return;
    }
    timer_.start();
    schritt();
}

void TPicShow::Beenden() {
    if (!timer_.isActive())
        return;
    timer_.stop();
    aktuell_ = neu_;
    update();
    emit Fertig();
}

void TPicShow::schritt() {
    // Progress follows the clock, not the number of ticks, so slow drawing drops frames instead of
    // lengthening the transition.
    const double t = Dauer > 0 ? double(uhr_.elapsed()) / Dauer : 1.0;
    aktuell_ = UebergangsBild(alt_, neu_, stil_, t);
    update();
    if (t >= 1.0) {
        // Stopped before the signal, so that a slot on Fertig can start the next transition at
        // once.
        timer_.stop();
        aktuell_ = neu_;
        emit Fertig();
    }
}

void TPicShow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    if (!aktuell_.isNull())
        p.drawImage(QPoint((width() - aktuell_.width()) / 2, (height() - aktuell_.height()) / 2), aktuell_);
}

void TPicShow::mouseReleaseEvent(QMouseEvent* e) { emit Klick(e->button()); }
