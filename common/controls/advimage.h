// An image view with a caption, a check mark (a coloured surround) and an "empty" label: the
// picture tiles of the main window and the picture choices of the question builder.
#pragma once
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

enum TImageType { itBmp, itGif, itJpeg, itUnknown };
enum TJPEGScale { jsFullSize, jsHalf, jsQuarter, jsEighth };

class TAdvImage : public QWidget {
    Q_OBJECT
public:
    explicit TAdvImage(QWidget* parent = nullptr);

    // Loads a picture file; a missing file or one that is not a picture leaves the view empty.
    void loadImage(const QString& file);
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    QString ImageName() const { return imageName_; }
    void SetImageName(const QString& file);
    TImageType ImageType() const { return imageType_; }

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    QString EmptyLabel() const { return emptyLabel_; }
    void SetEmptyLabel(const QString& value);
    bool ShowEmptyLabel() const { return showEmptyLabel_; }
    void SetShowEmptyLabel(bool value);
    bool Checked() const { return checked_; }
    void SetChecked(bool value);
    QColor CheckColor() const { return checkColor_; }
    void SetCheckColor(const QColor& value);
    int BevelWidth() const { return bevelWidth_; }
    void SetBevelWidth(int value);
    bool ShowFrame3D() const { return showFrame3D_; }
    void SetShowFrame3D(bool value);
    bool CenterView() const { return centerView_; }
    void SetCenterView(bool value);
    bool StretchRatio() const { return stretchRatio_; }
    void SetStretchRatio(bool value);
    int GifAnimateSpeed() const { return gifAnimateSpeed_; }
    void SetGifAnimateSpeed(int value) { gifAnimateSpeed_ = value; }
    // Applied to JPEG pictures when they are loaded.
    TJPEGScale JPEGScale() const { return jpegScale_; }
    void SetJPEGScale(TJPEGScale value) { jpegScale_ = value; }
    bool JPEGGrayscale() const { return jpegGrayscale_; }
    void SetJPEGGrayscale(bool value) { jpegGrayscale_ = value; }

    // The rectangle the picture is drawn into for the current size and settings (empty without one).
    QRect PictureRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRect drawingArea() const;

    QImage picture_;
    QString imageName_;
    TImageType imageType_ = itUnknown;
    QString caption_;
    QString emptyLabel_ = QStringLiteral("Empty");
    bool showEmptyLabel_ = false;
    bool checked_ = false;
    QColor checkColor_ = Qt::red;
    int bevelWidth_ = 1;
    bool showFrame3D_ = false;
    bool centerView_ = false;
    bool stretchRatio_ = false;
    int gifAnimateSpeed_ = 10;
    TJPEGScale jpegScale_ = jsFullSize;
    bool jpegGrayscale_ = false;
};
