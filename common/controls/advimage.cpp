// Image view: loading, fitting and painting.
#include "common/controls/advimage.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>

// Shows one picture inside a widget, with an optional frame, a caption line at the bottom and a
// text for the empty state. Loading fills picture_ and imageType_, while the display setters store
// a value and request a repaint. No layout is cached: paintEvent derives it afresh through
// drawingArea and PictureRect, so a new caption or bevel width refits the picture by itself.
// Fitting changes only the target rectangle, not the stored image.
TAdvImage::TAdvImage(QWidget* parent) : QWidget(parent) {}

// The old picture is dropped before the file is looked at, so a failed load ends with a null
// picture_ and itUnknown, not the previous image. The JPEG scale and grayscale settings take
// effect here; changing them later shows only after the next load.
void TAdvImage::loadImage(const QString& file) {
    picture_ = QImage();
    imageType_ = itUnknown;
    const QFileInfo info(file);
    if (info.exists() && info.isFile()) {
        QImageReader reader(file);
        const QByteArray format = reader.format().toLower();
        const bool jpeg = format == "jpeg" || format == "jpg";
        // The reduced size is requested before decoding. The enumerators run from 0 to 3, so the
        // shift divides by 1, 2, 4 or 8: a 1600x1200 file with jsQuarter arrives as 400x300.
        if (jpeg && jpegScale_ != jsFullSize && reader.size().isValid())
            reader.setScaledSize(reader.size() / (1 << static_cast<int>(jpegScale_)));
        QImage image = reader.read();
        if (!image.isNull()) {
            if (jpeg && jpegGrayscale_)
                image = image.convertToFormat(QImage::Format_Grayscale8);
            picture_ = image;
            imageType_ = jpeg ? itJpeg : format == "bmp" ? itBmp : itUnknown;
        }
    }
    update();
}

void TAdvImage::SetPicture(const QImage& picture) {
    picture_ = picture;
    imageType_ = itUnknown;
    update();
}

// An unchanged name is not filtered out, so setting the same file again reads it from disk anew.
// The name is kept even when loading fails.
void TAdvImage::SetImageName(const QString& file) {
    imageName_ = file;
    loadImage(file);
}

void TAdvImage::SetCaption(const QString& value) {
    if (value == caption_)
        return;
    caption_ = value;
    update();
}
void TAdvImage::SetEmptyLabel(const QString& value) {
    if (value == emptyLabel_)
        return;
    emptyLabel_ = value;
    update();
}
void TAdvImage::SetShowEmptyLabel(bool value) {
    if (value == showEmptyLabel_)
        return;
    showEmptyLabel_ = value;
    update();
}
void TAdvImage::SetChecked(bool value) {
    if (value == checked_)
        return;
    checked_ = value;
    update();
}
void TAdvImage::SetCheckColor(const QColor& value) {
    if (value == checkColor_)
        return;
    checkColor_ = value;
    update();
}
void TAdvImage::SetBevelWidth(int value) {
    if (value == bevelWidth_)
        return;
    bevelWidth_ = value;
    update();
}
void TAdvImage::SetShowFrame3D(bool value) {
    if (value == showFrame3D_)
        return;
    showFrame3D_ = value;
    update();
}
void TAdvImage::SetCenterView(bool value) {
    if (value == centerView_)
        return;
    centerView_ = value;
    update();
}
void TAdvImage::SetStretchRatio(bool value) {
    if (value == stretchRatio_)
        return;
    stretchRatio_ = value;
    update();
}

QRect TAdvImage::drawingArea() const {
    QRect area = rect();
    if (showFrame3D_)
        area.adjust(bevelWidth_, bevelWidth_, -bevelWidth_, -bevelWidth_);
    if (!caption_.isEmpty())
        area.setBottom(area.bottom() - QFontMetrics(font()).height());
    return area;
}

// With stretchRatio_ a picture is only shrunk, not enlarged. A 400x300 picture in a 200x100 area
// first takes the full width, giving 200x150; that is too high, so the height becomes 100 and the
// width 400 * 100 / 300 = 133. The products are formed in 64 bits so that large sizes do not
// overflow.
QRect TAdvImage::PictureRect() const {
    if (picture_.isNull())
        return {};
    const QRect area = drawingArea();
    const int aw = area.width();
    const int ah = area.height();
    const qint64 pw = picture_.width();
    const qint64 ph = picture_.height();
    qint64 w = pw;
    qint64 h = ph;
    if (stretchRatio_ && aw > 0 && ah > 0) {
        if (pw > aw && ph > ah) {
            w = aw;
            h = ph * aw / pw;
            if (h > ah) {
                h = ah;
                w = pw * ah / ph;
            }
        } else if (ph > ah) {
            h = ah;
            w = pw * ah / ph;
        } else if (pw > aw) {
            w = aw;
            h = ph * aw / pw;
        }
    }
    QRect r(area.topLeft(), QSize(static_cast<int>(w), static_cast<int>(h)));
    if (centerView_)
        r.moveTopLeft(QPoint(area.left() + (aw - r.width()) / 2, area.top() + (ah - r.height()) / 2));
    return r;
}

void TAdvImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor surround = checked_ ? checkColor_ : palette().color(QPalette::Window);
    if (showFrame3D_) {
        for (int i = 0; i < bevelWidth_; ++i) {
            const QRect r = rect().adjusted(i, i, -i - 1, -i - 1);
            painter.setPen(palette().color(QPalette::Light));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    const QRect area = drawingArea();
    painter.fillRect(area, surround);
    const QRect pictureRect = PictureRect();
    if (!pictureRect.isEmpty())
        painter.drawImage(pictureRect, picture_);
    const QFontMetrics fm(font());
    painter.setPen(palette().color(QPalette::WindowText));
    if (!caption_.isEmpty()) {
        QString fitting = caption_;
        // Drops characters from the end until the text fits between the bevels; the empty string
        // ends the loop when not even one character fits.
        while (!fitting.isEmpty() && fm.horizontalAdvance(fitting) > width() - 2 * bevelWidth_)
            fitting.chop(1);
        const int top = height() - fm.height() - bevelWidth_;
        painter.drawText(QPoint((width() - fm.horizontalAdvance(fitting)) / 2, top + fm.ascent()), fitting);
    }
    if (picture_.isNull() && showEmptyLabel_) {
        painter.drawText(area, Qt::AlignCenter, emptyLabel_);
    }
}

void TAdvImage::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    // A press that is dragged out of the widget and released there does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
