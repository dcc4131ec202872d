// Colour-options popup.
#include "main/eval/dialogs/farbopt.h"

#include "platform/ui/modalresponder.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Buttons close with 100 + their tag, so that a cancel (2) is never taken for the grey palette.
constexpr int kBasis = 100;

// Draws the picture for one button tag on a transparent pixmap. Tags without a case of their own,
// here the -1 of the cancel button, get the dark red cross.
QIcon symbol(int tag) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    switch (tag) {
    case 1: {
        const QColor farben[] = {QColor(0xE6, 0x4A, 0x3C), QColor(0x3C, 0x8D, 0xE6), QColor(0x4C, 0xB0, 0x50),
                                 QColor(0xF2, 0xC1, 0x2E)};
        // i % 2 picks the column and i / 2 the row of a two by two pattern: i = 2 lands at x 3, y
        // 12.
        for (int i = 0; i < 4; ++i)
            p.fillRect(3 + (i % 2) * 9, 3 + (i / 2) * 9, 9, 9, farben[i]);
        p.drawRect(3, 3, 17, 17);
        break;
    }
    case 2:
        for (int i = 0; i < 4; ++i)
            p.fillRect(3 + (i % 2) * 9, 3 + (i / 2) * 9, 9, 9, QColor::fromHsv(0, 0, 60 + i * 50));
        p.drawRect(3, 3, 17, 17);
        break;
    case 3: p.drawRect(4, 4, 15, 15); break;
    case 4: p.fillRect(4, 4, 16, 16, Qt::black); break;
    default:
        p.setPen(QPen(Qt::darkRed, 2));
        p.drawLine(6, 6, 17, 17);
        p.drawLine(17, 6, 6, 17);
        break;
    }
    return QIcon(pm);
}

} // namespace

TFarbOptform::TFarbOptform(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint) {
    setFixedWidth(43);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(1);
    const struct {
        int tag;
        const char* hinweis;
    } knoepfe[] = {{1, "die normale Farbpalette einstellen"},
                   {2, "Graustufenpalette einstellen"},
                   {3, "ohne Füllungen"},
                   {4, "schwarze Füllung"},
                   {-1, "abbrechen"}};
    for (const auto& k : knoepfe) {
        auto* b = new QToolButton(this);
        b->setIcon(symbol(k.tag));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(QString::fromUtf8(k.hinweis));
        b->setAutoRaise(true);
        b->setFixedSize(37, 33);
        b->setProperty("tag", k.tag);
        l->addWidget(b);
        Knoepfe << b;
        // The tag is captured by value because knoepfe is gone once the constructor returns.
        // Cancel closes with 99, the other buttons with 101 to 104.
        connect(b, &QToolButton::clicked, this, [this, tag = k.tag] { done(kBasis + tag); });
    }
    adjustSize();
}

// With a height of 173, a button of 33, y 1000 and a screen ending at 1079, the popup would reach
// 1173, so its top moves to 860. The shift to the left happens only together with this move.
void TFarbOptform::SetPosition(const QPoint& pos) {
    QPoint p = pos;
    const QScreen* s = QGuiApplication::screenAt(pos);
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (s && p.y() + height() > s->availableGeometry().bottom()) {
        const int knopf = Knoepfe.isEmpty() ? 33 : Knoepfe.first()->height();
        p.setY(pos.y() + knopf - height());
        if (p.x() > width())
            p.setX(p.x() - width());
    }
    move(p);
}

// Undoes the offset: 103 gives 3. Both 99 from the cancel button and 0 from a rejected dialog fall
// outside 1 to 4 and give -1.
int TFarbOptform::Ergebnis(int modalResult) {
    const int tag = modalResult - kBasis;
    return tag >= 1 && tag <= 4 ? tag : -1;
}

int TFarbOptform::Ausfuehren() { return Ergebnis(RunModal(this)); }

void TFarbOptform::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(Qt::black);
    // One pixel comes off the right and bottom because drawRect with a thin pen paints one pixel
    // beyond the given width and height.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
