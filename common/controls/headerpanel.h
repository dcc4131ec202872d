// A panel with a title strip: the caption in the title font above a rule line, optionally a
// differently coloured top area, a second rule on top and an outline. Child widgets are laid out
// below the header (the panel's contents margins leave the header free).
#pragma once
#include "common/controls/textfolie.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class THeaderPanel : public QWidget {
    Q_OBJECT
public:
    explicit THeaderPanel(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& value);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment value);
    QColor Color() const { return color_; }
    void SetColor(const QColor& value);
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int value);

    QColor BorderColor() const { return borderColor_; }
    void SetBorderColor(const QColor& value);
    bool BorderLine() const { return borderLine_; }
    void SetBorderLine(bool value);
    int BorderLineWidth() const { return borderLineWidth_; }
    void SetBorderLineWidth(int value);
    QColor LineColor() const { return lineColor_; }
    void SetLineColor(const QColor& value);
    bool LineGap() const { return lineGap_; }
    void SetLineGap(bool value);
    bool LineOnTop() const { return lineOnTop_; }
    void SetLineOnTop(bool value);
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int value);
    QFont TitleFont() const { return titleFont_; }
    void SetTitleFont(const QFont& value);
    int TitlePos() const { return titlePos_; }
    void SetTitlePos(int value);
    QColor TopColor() const { return topColor_; }
    void SetTopColor(const QColor& value);
    bool TopSpace() const { return topSpace_; }
    void SetTopSpace(bool value);
    bool UniColored() const { return uniColored_; }
    void SetUniColored(bool value);

    // At least as wide as the caption needs in the title font, so that a layout never cuts it.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // Height of the header for a client area starting at `top`.
    int KopfhoeheBerechnen(int top) const;
    int HeaderHeight() const { return headerHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void relayout();
    int linePlus() const;
    // The width the caption takes with the borders and title position beside it.
    int titelBreite() const;

    QString caption_;
    TAlignment alignment_ = taLeftJustify;
    QColor color_;
    int borderWidth_ = 3;
    QColor borderColor_;
    bool borderLine_ = false;
    int borderLineWidth_ = 1;
    QColor lineColor_;
    bool lineGap_ = true;
    bool lineOnTop_ = false;
    int lineWidth_ = 1;
    QFont titleFont_;
    int titlePos_ = 0;
    QColor topColor_;
    bool topSpace_ = true;
    bool uniColored_ = true;
    int headerHeight_ = 28;
};
