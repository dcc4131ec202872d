// A panel that writes its text turned by an angle (tenths of a degree, counter-clockwise); the
// text is drawn by the layout's TextGedrehtAusgeben.
#pragma once
#include <QString>
#include <QWidget>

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
