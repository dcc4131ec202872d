// One tile of the four-charts view: a title strip, and the picture of the evaluation it holds
// (the active tile holds the live chart instead), with that evaluation's saved line.
#pragma once
#include <QImage>
#include <QWidget>

class TOrvPanel : public QWidget {
    Q_OBJECT
public:
    explicit TOrvPanel(QWidget* parent = nullptr);

    static constexpr int kStreifen = 10;
    QWidget* Titelstreifen;
    QImage Bild;
    QString Zeile; // the saved-evaluation line of the evaluation shown
    bool Aktiv() const { return aktiv_; }
    void SetAktiv(bool ein);
    // Where the picture is stretched into.
    QRect BildRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool aktiv_ = false;
};
