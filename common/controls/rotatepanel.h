// A panel that writes its text turned by an angle (tenths of a degree, counter-clockwise), and the
// routine that draws such text.
#pragma once
#include <QString>
#include <QWidget>

class QPainter;

// Draws the text with its top-left corner at (x, y), turned counter-clockwise by `angle` tenths of
// a degree around that point, in the painter's font and pen.
void TextOutRotated(QPainter& painter, int x, int y, const QString& text, int angle);

class TRotatePanel : public QWidget {
    Q_OBJECT
public:
    explicit TRotatePanel(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void Settext(const QString& value);
    int textangle() const { return textangle_; }
    void Settextangle(int value);
    int textLeft() const { return textLeft_; }
    void SettextLeft(int value);
    int textTop() const { return textTop_; }
    void SettextTop(int value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    qint16 textangle_ = 0;
    int textLeft_ = 0;
    int textTop_ = 0;
};
