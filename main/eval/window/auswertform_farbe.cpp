// The evaluation window's chart colours dragged from the colour strip, palette files loaded into
// the strip, the statistics overlays (mean line, deviation band, the area-true outline) and the
// rendering of the four tiles' evaluations for printing them on one page.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/controls/colorpanel.h"
#include "common/settings/settings.h"
#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/orvpanel.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QDrag>
#include <QFrame>
#include <QDropEvent>
#include <QLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cmath>

using AuswertIntern::WerteAchseSenkrecht;

namespace {

// Returns an invalid colour for missing data, a foreign format or unreadable text, so callers need
// to test only isValid().
QColor farbeAusMime(const QMimeData* m) {
    if (!m || !m->hasFormat(QLatin1String(TAuswertform::kFarbMime)))
        return QColor();
    return QColor::fromString(QString::fromLatin1(m->data(QLatin1String(TAuswertform::kFarbMime))));
}

} // namespace

// ------------------------------------------------------------------------------ set-up

void TAuswertform::farbeEinrichten() {
    ColorPanel1->installEventFilter(this);
    // All five charts get the drawing hooks, so the overlays also appear on tiles and exports.
    // Only Chart1 takes dropped colours. The charts must already exist, as none is tested for
    // null.
    for (TOvTChart* c : {Chart1, KachelCharts[0], KachelCharts[1], KachelCharts[2], ExportChart}) {
        if (c == Chart1) {
            // Set while the window is still being built: no event may reach its filter yet.
            c->removeEventFilter(this);
            c->setAcceptDrops(true);
            c->installEventFilter(this);
        }
        TChart& ch = c->chart();
        ch.onBeforeDrawSeries = [this, c](TChart&, QPainter& p) { Chart1BeforeDrawSeries(c, p); };
        // The chart's existing handler is kept and called from the new one. A second run of this
        // method would wrap the wrapper and draw the overlays twice.
        auto danach = ch.onAfterDraw;
        ch.onAfterDraw = [this, c, danach](TChart& t, QPainter& p) {
            Chart1AfterDraw(c, p);
            if (danach)
                danach(t, p); // the chart's own: the bubbles come last
        };
    }
    // The two buttons exist only if the panel has a layout, which is why ueberlagerungWerte tests
    // for null.
    if (QLayout* l = StatistikPnlB->layout()) {
        AbweichungRbtn = new QRadioButton(QStringLiteral("Abweichung"), StatistikPnlB);
        StandardabwRbtn = new QRadioButton(QStringLiteral("Standardabw."), StatistikPnlB);
        StandardabwRbtn->setChecked(true);
        l->addWidget(AbweichungRbtn);
        l->addWidget(StandardabwRbtn);
        for (QRadioButton* b : {AbweichungRbtn, StandardabwRbtn})
            connect(b, &QRadioButton::clicked, this, [this] {
                // The choice changes the width of the band, so the values are marked stale and
                // computed afresh at the next paint.
                ueberAlt_ = true;
                Chart1->update();
            });
    }
}

// Returns true when the event is dealt with and must go no further. Presses on the colour strip
// and drags over Chart1 are handled; the rest is left to the caller.
bool TAuswertform::farbEreignis(QObject* watched, QEvent* e) {
    if (watched == ColorPanel1 && e->type() == QEvent::MouseButtonPress) {
        FarbPnlMouseDown(static_cast<QMouseEvent*>(e));
        return true;
    }
    if (watched != Chart1)
        return false;
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // Only a colour from the strip is taken.
        auto* d = static_cast<QDropEvent*>(e);
        if (farbeAusMime(d->mimeData()).isValid())
            d->acceptProposedAction();
        else
            d->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* d = static_cast<QDropEvent*>(e);
        const QColor farbe = farbeAusMime(d->mimeData());
        if (!farbe.isValid()) {
            d->ignore();
            return true;
        }
        d->acceptProposedAction();
        Chart1DragDrop(Chart1, d->position().toPoint(), farbe);
        return true;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------------------- colour strip

void TAuswertform::FarbPnlMouseDown(QMouseEvent* e) {
    // A left press on a colour starts a drag. A right press on any cell, or a press on the last
    // cell, opens a palette file instead.
    const int zelle = ColorPanel1->CellAt(int(e->position().x()));
    if (zelle < 0)
        return;
    const bool letzte = zelle == ColorPanel1->LastIndex();
    if (e->button() == Qt::LeftButton && !letzte) {
        auto* daten = new QMimeData;
        // The colour travels as text such as "#ff0000" for red, the form farbeAusMime reads back.
        daten->setData(QLatin1String(kFarbMime), TColorToQColor(ColorPanel1->GetColor(zelle)).name().toLatin1());
        auto* ziehen = new QDrag(ColorPanel1);
        ziehen->setMimeData(daten);
        // exec returns only when the drag is over. Qt disposes of the drag object, which in turn
        // owns the mime data.
        ziehen->exec(Qt::CopyAction);
        return;
    }
    if (e->button() != Qt::RightButton && !letzte)
        return;
    const QString datei = PromptOpenFileName(this, QStringLiteral("Farbpalette wählen"), Settings().DataFolder,
                                             QStringLiteral("Farbpalette (*.pal)"));
    if (datei.isEmpty())
        return;
    // The clicked cell's index is passed along with the file, or 0 when it was the last cell.
    ColorPanel1->LoadFromFile(datei, letzte ? 0 : zelle);
    ColorPanel1->update();
    // The changed strip is saved to the data folder. If that fails, the user is told, but the new
    // colours stay in the strip.
    if (!Settings().DataFolder.isEmpty()) {
        QString fehler;
        if (!ColorPanel1->SaveToFile(QDir(Settings().DataFolder).filePath(QString::fromLatin1(kUserColorsFile)), &fehler))
            AskUser(QStringLiteral("Die Farbpalette konnte nicht gespeichert werden:\r\n") + fehler, mtWarning, mbOK);
    }
}

// ------------------------------------------------------------------------- drop on the chart

void TAuswertform::Chart1DragDrop(TOvTChart* c, const QPoint& p, const QColor& farbe) {
    if (!farbe.isValid())
        return;
    TChart& ch = c->chart();
    const TChartSeries* serie = nullptr;
    int index = -1;
    int teil = 0;
    // The number of the part hit decides which element is coloured; only for part 3, the series,
    // is a second lookup needed to find the series and the point.
    c->ClickedPart(p, teil);
    if (teil == 3)
        ch.clickedPart(p, &serie, &index);
    const TChartLayout& l = ch.layout();
    switch (teil) {
    case 0:
    case 2: ch.backColor = farbe; break;
    case 1: ch.legend.color = farbe; break;
    case 3: {
        if (!serie)
            break;
        int nr = 0;
        // The lookup gives a pointer, but the colour table needs the series' position.
        for (int i = 0; i < ch.seriesCount(); ++i)
            if (ch.series(i) == serie)
                nr = i;
        const quint32 wert = QColorToTColor(farbe);
        // With two features or a coupled chart each series has one colour, so the entry is chosen
        // by the series number and the chart is drawn anew.
        if ((zweiMerkmale_ || koppelGrafik_) && !StatistikBtn->isChecked()) {
            TOvTChart::SetFarbe(nr, wert);
            GrafikZeichnen();
        } else if (AktuelleArt() == ArtFlaeche) {
            // An area is one shape with one colour, so entry 0 is used whichever point was hit.
            // The series is coloured directly, without redrawing the whole evaluation.
            TOvTChart::SetFarbe(0, wert);
            ch.series(nr)->color = farbe;
        } else if (index >= 0) {
            // Otherwise each point has its own colour: a drop on the point with index 3 changes
            // entry 3.
            TOvTChart::SetFarbe(index, wert);
            GrafikZeichnen();
        }
        break;
    }
    case 4: ch.title.color = farbe; break;
    case 5: ch.foot.color = farbe; break;
    case 6: {
        // In 3D, strips at the left and bottom of the plot count as side wall and floor, growing
        // with the number of series. For a plot 550 wide and 400 high with two series they are 80
        // and 100 pixels. The left strip is tested first, so the corner belongs to the side wall.
        // In 2D the drop always colours the back wall.
        const int n = std::max(1, ch.seriesCount());
        const QRect& r = l.plot;
        const bool dreiD = ch.view3D.enabled;
        if (dreiD && p.x() < r.left() + int(std::lround(double(r.width()) / 1100 * 80 * n)))
            ch.walls.sideColor = farbe;
        else if (dreiD && p.y() > r.bottom() - int(std::lround(double(r.height()) / 800 * 100 * n)))
            ch.walls.floorColor = farbe;
        else {
            ch.walls.backColor = farbe;
            ch.walls.backSolid = true;
        }
        break;
    }
    case 8: ch.subTitle.color = farbe; break;
    default: break;
    }
    c->update();
}

// ---------------------------------------------------------------------------- overlays

bool TAuswertform::StatistikUeberlagerungAktiv(const TOvTChart* c) const {
    // The overlay needs the statistics and two-feature buttons pressed and both features present.
    // The checks below then narrow it by feature type and chart kind. Both drawing hooks ask this
    // method, so band and line appear together.
    if (!StatistikBtn->isChecked() || !merkmal2Btn->isChecked() || !zweiMerkmale_ || !mmA_ || !mmB_)
        return false;
    const QChar b = mmB_->ftyp, a = mmA_->ftyp;
    if (!(b == QLatin1Char('m') || b == QLatin1Char('s')))
        return false;
    if (!(a == QLatin1Char('a') || a == QLatin1Char('m') || a == QLatin1Char('s')))
        return false;
    if (c->Art == ArtTabelle || c->Art == ArtTabelleMw || c->Art == ArtBoxplot)
        return false;
    // Positions come from the series: without one there is nothing to draw over.
    return c->chart().seriesCount() > 0 && c->chart().layout().axes;
}

void TAuswertform::ueberlagerungWerte() {
    ueberMittel_ = ueberAbweichung_ = 0;
    // The figures come from the values of mmB_; NaN entries are left out. With no valid value,
    // mean and deviation both stay 0.
    const std::vector<double> werte = WerteHolen(true, mmB_.get());
    std::vector<double> gueltig;
    for (double v : werte)
        if (!std::isnan(v))
            gueltig.push_back(v);
    if (gueltig.empty())
        return;
    double summe = 0;
    for (double v : gueltig)
        summe += v;
    const double n = double(gueltig.size());
    ueberMittel_ = summe / n;
    // For the values 2, 4 and 6 the mean is 4. The standard deviation is the root of 8 / 2, which
    // is 2; the mean absolute deviation in the other branch is 4 / 3, about 1.33.
    if (StandardabwRbtn && StandardabwRbtn->isChecked()) {
        double q = 0;
        for (double v : gueltig)
            q += (v - ueberMittel_) * (v - ueberMittel_);
        // A single value would lead to a division by zero with n - 1, so its deviation is 0.
        ueberAbweichung_ = gueltig.size() > 1 ? std::sqrt(q / (n - 1)) : 0;
    } else {
        double a = 0;
        for (double v : gueltig)
            a += std::abs(v - ueberMittel_);
        ueberAbweichung_ = a / n;
    }
}

// Draws before the series so that the band and the plane lie behind them. The stale values are
// computed here, and Chart1AfterDraw relies on the mean from this step.
void TAuswertform::Chart1BeforeDrawSeries(TOvTChart* c, QPainter& p) {
    if (!StatistikUeberlagerungAktiv(c))
        return;
    if (ueberAlt_) {
        ueberlagerungWerte();
        ueberAlt_ = false;
    }
    const TChartLayout& l = c->chart().layout();
    const QRect& r = l.plot;
    const bool senkrecht = WerteAchseSenkrecht(c->Art);
    // The chart kind decides which axis carries the values, and with it whether the band runs
    // across or upright.
    const TAxisScale& s = senkrecht ? l.leftScale : l.bottomScale;
    const double m = ueberMittel_, d = ueberAbweichung_;
    const int dx = l.dx, dy = l.dy;
    p.save();
    // In 3D the mean is a slanted plane: its front edge lies at the mean on the plot, its back
    // edge is shifted by dx to the right and dy upwards.
    if (dreiDBtn->isChecked() && (dx || dy)) {
        p.setPen(Qt::red);
        p.setBrush(QBrush(QColor(0, 255, 255), Qt::HorPattern));
        QPolygon ebene;
        if (senkrecht) {
            const int y = int(std::lround(s.toPixel(m)));
            ebene << QPoint(r.left() + dx, y - dy) << QPoint(r.right() + dx, y - dy) << QPoint(r.right(), y) << QPoint(r.left(), y);
        } else {
            const int x = int(std::lround(s.toPixel(m)));
            ebene << QPoint(x + dx, r.top() - dy) << QPoint(x + dx, r.bottom() - dy) << QPoint(x, r.bottom()) << QPoint(x, r.top());
        }
        p.drawPolygon(ebene);
    }
    p.setPen(QPen(QColor(128, 0, 0), 1));
    p.setBrush(QBrush(Qt::gray, Qt::BDiagPattern));
    // The band belongs on the back wall, which is the plot area shifted by the depth; without
    // depth the two coincide.
    const QRect hinten = r.translated(dx, -dy);
    QRect band;
    if (senkrecht) {
        // Pixels count downwards, so mean plus deviation normally has the smaller y. Taking min
        // and max gives a proper rectangle either way round.
        const int y1 = int(std::lround(s.toPixel(m + d))), y2 = int(std::lround(s.toPixel(m - d)));
        band = QRect(QPoint(hinten.left(), std::min(y1, y2) - dy), QPoint(hinten.right(), std::max(y1, y2) - dy));
    } else {
        const int x1 = int(std::lround(s.toPixel(m + d))), x2 = int(std::lround(s.toPixel(m - d)));
        band = QRect(QPoint(std::min(x1, x2) + dx, hinten.top()), QPoint(std::max(x1, x2) + dx, hinten.bottom()));
    }
    // A band reaching past the axis range is cut off at the wall.
    p.drawRect(band.intersected(hinten));
    p.restore();
}

void TAuswertform::Chart1AfterDraw(TOvTChart* c, QPainter& p) {
    const TChartLayout& l = c->chart().layout();
    const QRect& r = l.plot;
    if (StatistikUeberlagerungAktiv(c)) {
        const bool senkrecht = WerteAchseSenkrecht(c->Art);
        const TAxisScale& s = senkrecht ? l.leftScale : l.bottomScale;
        // The line lies on the front of the plot and is drawn over the series, at the front edge
        // of the plane in 3D.
        const int v = int(std::lround(s.toPixel(ueberMittel_)));
        p.save();
        p.setPen(QPen(Qt::red, 1));
        if (senkrecht)
            p.drawLine(r.left(), v, r.right(), v);
        else
            p.drawLine(v, r.top(), v, r.bottom());
        p.restore();
        ++StatistikLinien;
    }
    // The outline of the frequencies on the columns-and-line kind in the area-true view.
    if (c->Art == ArtSaeulenLinie && HistoBtn->isChecked() && !zweiMerkmale_ && c->chart().seriesCount() > 0 && l.axes) {
        TChartSeries* erste = c->chart().series(0);
        p.save();
        p.setPen(QPen(QColor(0, 128, 128), 1));
        // The outline starts at the lower left corner of the plot and is closed to the lower right
        // one. A point without a value is skipped, and its neighbours are joined directly.
        QPoint vorher(r.left(), r.bottom());
        for (int i = 0; i < erste->count(); ++i) {
            if (TChartSeries::IsNoValue(erste->y(i)))
                continue;
            const QPoint punkt(int(std::lround(l.bottomScale.toPixel(erste->x(i)))),
                               int(std::lround(l.leftScale.toPixel(erste->y(i)))));
            p.drawLine(vorher, punkt);
            vorher = punkt;
        }
        p.drawLine(vorher, QPoint(r.right(), r.bottom()));
        p.restore();
    }
}

// ------------------------------------------------------------------------------ four charts

QList<TOvTChart*> TAuswertform::VierGrafikenVorbereiten() {
    const int start = aktuelleKachel_;
    // The current tile's evaluation is stored as text first, because the loop below rebuilds every
    // tile from its stored text. Tile 1 is then made current and stored afresh too.
    Kachel(start)->Zeile = AuswertungZuText(QStringLiteral("Auswertung"));
    if (start != 1) {
        KachelWechseln(1);
        Kachel(1)->Zeile = AuswertungZuText(QStringLiteral("Auswertung"));
    }
    const QString eins = Kachel(1)->Zeile;
    for (int k : {2, 3, 4}) {
        // Tile 1 uses Chart1, so tiles 2 to 4 take the array entries 0 to 2.
        TOvTChart* c = KachelCharts[size_t(k - 2)];
        c->setParent(Kachel(k));
        c->setGeometry(Kachel(k)->BildRect());
        // The active chart is redirected so that the evaluation read from the text is drawn into
        // this tile's chart.
        aktiverChart_ = c;
        // Texts left from an earlier evaluation of this chart must not carry over.
        c->LegendenTexte.clear();
        c->AchsenTexte.clear();
        const QString zeile = Kachel(k)->Zeile;
        // A tile that has no evaluation of its own gets that of tile 1.
        AuswertungAusText(zeile.isEmpty() ? eins : zeile);
        c->Farbleiste()->hide();
        c->resize(800, 600); // laid out at the chart's own size; the page scales it
        DiagrammSkalieren();
        c->hide();
    }
    // The loop has left the window with tile 4's evaluation, so Chart1 becomes active again and
    // tile 1's is reloaded. Going back to the tile the user had is left to PrintBtnClick.
    aktiverChart_ = Chart1;
    AuswertungAusText(eins);
    return {Chart1, KachelCharts[0], KachelCharts[1], KachelCharts[2]};
}
