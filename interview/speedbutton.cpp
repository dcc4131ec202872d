// The answer button.
#include "interview/speedbutton.h"

#include "interview/core/seitenlogik.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <cmath>

// Draws a checkable button either through the window style, as a plain push button, or by hand as
// circle, square or arrow, as KnopfFormVon decides from the caption. The size of circle and square
// follows from the height alone. The two colours here are static, so a change of them shows in a
// button when it is next painted.
QColor TSpeedbutton::Fuellfarbe = QColor(0xFF, 0xFB, 0xF0);
QColor TSpeedbutton::Linienfarbe = QColor(0x00, 0x40, 0x80);

TSpeedbutton::TSpeedbutton(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize TSpeedbutton::sizeHint() const {
    return QSize(56, 25);
}

void TSpeedbutton::paintEvent(QPaintEvent*) {
    const TKnopfForm form = KnopfFormVon(text());
    if (form == TKnopfForm::Normal) {
        QStylePainter p(this);
        QStyleOptionButton o;
        o.initFrom(this);
        o.text = text();
        o.state |= isChecked() || isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
        p.drawControl(QStyle::CE_PushButton, o);
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, form == TKnopfForm::Kreis);
    p.fillRect(rect(), Fuellfarbe);
    const int m = height() > 10 ? 2 : 1;
    const int rechts = form == TKnopfForm::Pfeil ? width() - m : height() - m;
    const int unten = height() - m;
    const int s = unten - m;
    // At the hint's height of 25, m is 2, unten 23 and s 21, so stift and einzug are both 2 and
    // box starts at 4,4 and measures 17 by 17. The inset keeps the stroke inside the area.
    const int stift = int(std::lround((std::lround(s / 10.0) + std::lround((s + 1) / 10.0)) / 2.0));
    const int einzug = stift / 2 + 1;
    const QRectF box(m + einzug, m + einzug, rechts - m - 2 * einzug, unten - m - 2 * einzug);
    QPen pen(Linienfarbe, std::max(1, stift));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (form == TKnopfForm::Pfeil) {
        p.setPen(QPen(Linienfarbe, 2));
        p.setBrush(Qt::white);
        const QPolygon pfeil{QPoint(m, m - 1), QPoint(m + 6, m), QPoint(rechts, (unten - m) / 2 + 1),
                             QPoint(m + 5, unten), QPoint(m, unten)};
        p.drawPolygon(pfeil);
        return;
    }
    if (form == TKnopfForm::Quadrat)
        p.drawRect(box);
    else
        p.drawEllipse(box);
    if (isChecked()) {
        // The cross inside the shape.
        const double k = form == TKnopfForm::Kreis ? box.width() * (1 - M_SQRT1_2) / 2 : 0;
        // For a circle k moves the corners onto its line: 17 * 0.293 / 2 is about 2.5. For a
        // square k is 0.
        const QRectF x = box.adjusted(k, k, -k, -k);
        p.drawLine(x.topLeft(), x.bottomRight());
        p.drawLine(x.topRight(), x.bottomLeft());
    }
    const QString t = text();
    if (t != QLatin1String("#") && t != QString(QChar(0x00B0))) {
        QFont f = font();
        f.setPixelSize(std::max(6, s - 1));
        p.setFont(f);
        p.setPen(Linienfarbe);
        p.drawText(QRect(s + 8, 0, width() - s - 8, height()), Qt::AlignLeft | Qt::AlignVCenter, t);
    }
}
