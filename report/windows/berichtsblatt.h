// One recorded report page on white paper at a zoom: at 100 % the sheet has its real size on the
// screen (the page's millimetres at the screen's logical resolution). A found text can be marked.
#pragma once
#include "platform/report/reportengine.h"

#include <QWidget>

class TBerichtsBlatt : public QWidget {
    Q_OBJECT
public:
    TBerichtsBlatt(const TPreparedReport& bericht, QWidget* parent = nullptr);

    int Seite() const { return seite_; }
    void SetSeite(int seite);
    // The zoom as a factor (1.0 = 100 %); the sheet takes the size that gives.
    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // The sheet's size in pixels at a zoom.
    QSize BlattGroesse(double zoom) const;
    // Marks rectangles (page millimetres) of a page, drawn over it while that page is shown;
    // an empty list takes the mark away.
    void SetMarkierung(int seite, const QList<QRectF>& mm);
    const QList<QRectF>& Markierung() const { return markierung_; }
    // A rectangle of the page in the sheet's pixels.
    QRectF AufBlatt(const QRectF& mm) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const TPreparedReport& bericht_;
    int seite_ = 0;
    double zoom_ = 1.0;
    int markSeite_ = -1;
    QList<QRectF> markierung_;
};
