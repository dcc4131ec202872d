// The strip of eight pastel swatches that colours the selected comment bubble.
#pragma once
#include <QColor>
#include <QVector>
#include <QWidget>

class TOvTChart;
class TZrShape;
class QFrame;

// The bubble the strip colours; set by the window when the user selects a bubble, reset when a
// strip is created.
extern TZrShape* AktuellerKommentar;

class TKommentarColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TKommentarColorPanel(TOvTChart* chart);

    // The fill colour of swatch i (0 to 7).
    static QColor SwatchFarbe(int i);
    QFrame* Swatch(int i) const { return swatches_.value(i); }
    // A click on swatch i: the selected bubble takes its colour and the chart repaints.
    void FarbeKlick(int i);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TOvTChart* chart_;
    QVector<QFrame*> swatches_;
};
