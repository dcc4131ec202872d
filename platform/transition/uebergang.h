// Picture transitions: the new picture takes the place of the old one in a style chosen by number
// (0 cut, 1 cross-fade, 2-5 wipe from left/right/top/bottom, 6-7 blinds, 8 grow from the centre,
// 9 shrink to the centre, 10 checkerboard, 11 push from the left; any other number is a cut).
#pragma once
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

// The frame of style `stil` at progress t (0 … 1) from `alt` to `neu` (same size as `neu`).
// At t = 1 it is exactly `neu`.
QImage UebergangsBild(const QImage& alt, const QImage& neu, int stil, double t);

// Shows pictures and runs transitions between them over `Dauer` milliseconds.
class TPicShow : public QWidget {
    Q_OBJECT
public:
    explicit TPicShow(QWidget* parent = nullptr);
    int Dauer = 800;
    // Starts the transition to the picture; Fertig follows when it has ended.
    void Ausfuehren(const QImage& bild, int stil);
    // Ends a running transition at once on its last frame.
    void Beenden();
    bool Laeuft() const { return timer_.isActive(); }
    QImage Aktuell() const { return aktuell_; }

signals:
    void Fertig();
    void Klick(Qt::MouseButton knopf);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void schritt();
    QImage alt_, neu_, aktuell_;
    int stil_ = 0;
    QTimer timer_;
    QElapsedTimer uhr_;
};
