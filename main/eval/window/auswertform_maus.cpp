// The evaluation window's chart under the mouse: a press selects the element under the pointer, a
// drag moves the legend or stretches the value axis, a release without a drag on the value labels
// opens the scale dialog, a double click opens the element's editor (title, subtitle, footnote);
// the editors write the chart, the question records and the chart label file (.qau).
#include "main/eval/window/auswertform.h"

#include "common/base/textfile.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/chartheaderform.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/skalendialog.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QFontMetrics>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

using AuswertIntern::WerteAchseSenkrecht;

namespace {

// Takes off every line end at the end of the text and leaves inner ones: "A\r\nB\r\n\r\n" becomes
// "A\r\nB".
QString ohneZeilenendeAmSchluss(QString t) {
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

// Drops one empty last line at most, so "A" followed by two empty lines keeps one of them. This
// removes the piece that splitting a text with a final line break leaves behind.
QStringList zeilenOhneLetzteLeere(const QStringList& l) {
    QStringList z = l;
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

} // namespace

// ----------------------------------------------------------------------------- element choice

void TAuswertform::AchseWaehlen(bool links, int teil) {
    // Notes the axis and the part of it that later commands refer to. Chart1MouseUp() passes 1 for
    // the axis title and 2 for the labels.
    achseLinks_ = links;
    achsenTeil_ = teil;
}

// ------------------------------------------------------------------------------------- mouse

bool TAuswertform::chartMaus(TOvTChart* c, QEvent* e) {
    // The pointer is used as a mouse event just in the four mouse cases below, after the type has
    // been tested. A double click alone is reported as handled; the other events go on to the
    // chart.
    auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress: Chart1MouseDown(c, m, false); return false;
    case QEvent::MouseButtonDblClick: Chart1MouseDown(c, m, true); return true;
    case QEvent::MouseMove: Chart1MouseMove(c, m); return false;
    case QEvent::MouseButtonRelease: Chart1MouseUp(c, m); return false;
    default: return false;
    }
}

// The label zones beside the plot of the last drawing (chart pixels).
namespace {
// The zones overlap: linkeZone is the label strip within linksVomPlot, and untereZone the strip
// within unterPlot. A caller that needs the labels must therefore ask for the narrow zone first.
struct TZonen {
    bool linkeZone, untereZone, linksVomPlot, unterPlot;
};
// With a plot from x 80 to 480 and y 40 to 300, the left axis area starting at 0 and a title 15
// pixels high, the point (50, 100) lies in linkeZone and linksVomPlot, while (10, 100) on the
// title lies in linksVomPlot alone. The corners beside and below the plot belong to no zone.
TZonen zonen(const TChartLayout& l, const TChart& ch, const QPoint& p) {
    TZonen z{};
    const QRect& r = l.plot;
    // The left axis' title stands at the left edge of its area; the labels lie right of it.
    const int titelLinks = l.leftAxisArea.left() + (ch.leftAxis.titleVisible && !ch.leftAxis.title.isEmpty()
                                                        ? QFontMetrics(ch.leftAxis.titleFont).height()
                                                        : 0);
    // The label strip is one line of label text plus 4 pixels deep, measured from the top of the
    // bottom axis area; what lies deeper counts as the title's place.
    const int unterGrenze = l.bottomAxisArea.top() + QFontMetrics(ch.bottomAxis.labelFont).height() + 4;
    z.linkeZone = p.y() > r.top() && p.y() < r.bottom() && p.x() > titelLinks && p.x() < r.left();
    z.untereZone = p.x() > r.left() && p.x() < r.right() && p.y() > r.bottom() && p.y() < unterGrenze;
    z.linksVomPlot = p.y() > r.top() && p.y() < r.bottom() && p.x() > 0 && p.x() < r.left();
    z.unterPlot = p.x() > r.left() && p.x() < r.right() && p.y() > r.bottom();
    return z;
}
} // namespace

// Selects the element under the pointer, then either opens its editor (double click) or prepares a
// drag (left button). The drag state set here is used by Chart1MouseMove() and taken back by
// Chart1MouseUp().
void TAuswertform::Chart1MouseDown(TOvTChart* c, QMouseEvent* e, bool doppel) {
    // 1. the question list closes
    if (FragenLbx->isVisible())
        FragenLbx->hide();
    // 2.
    aktiverChart_ = c;
    legendeBewegt_ = false;
    // Qt sends a release after the double click as well; this flag lets Chart1MouseUp() swallow it
    // instead of treating it as a click.
    doppelKlickChart_ = doppel;
    const QPoint p = e->position().toPoint();
    int teil = 0;
    c->ClickedPart(p, teil);
    const TChartLayout& l = c->chart().layout();
    const bool senkrecht = WerteAchseSenkrecht(c->Art);
    const TZonen z = zonen(l, c->chart(), p);
    // The chart reports its axis label areas as the axis; they count as "nothing" here.
    const int element = teil == 2 ? 0 : teil;
    // Has to be saved before the next line replaces the selection.
    elementVorDruck_ = element_;
    ElementWaehlen(teil);
    if (doppel) {
        switch (element) {
        case 0: {
            // 1 stands for the area below the plot, 2 for the area left of it, 0 for elsewhere.
            int a = z.unterPlot ? 1 : z.linksVomPlot ? 2 : 0;
            // The categories lie on the axis that does not carry the values: with a vertical value
            // axis they are the labels below the plot, otherwise those to its left. They are
            // tested before the axis titles because their strip is part of the same wide zone.
            const bool kategorien = senkrecht ? z.untereZone : z.linkeZone;
            if (kategorien) {
                if (zweiMerkmale_)
                    AchsentexteBearbeiten(senkrecht ? 1 : 2);
                else
                    LegendentexteBearbeiten(3);
                a = 0;
            } else if (a == 1) {
                AchsenTitelBearbeiten(false);
            } else if (a == 2) {
                AchsenTitelBearbeiten(true);
            }
            // More than 5 pixels to the right of the plot, with nothing else hit, the font sizes
            // are offered.
            if (a == 0 && !kategorien && p.x() > l.plot.right() + 5)
                SchriftgroessenAnpassen();
            break;
        }
        case 1: LegendentexteBearbeiten(1); break;
        case 4: TitelBearbeiten(); break;
        case 5: FussnoteBearbeiten(); break;
        case 6:
            if (c->Art == ArtTabelle)
                TabellenSchriftenBearbeiten();
            break;
        case 8: UntertitelBearbeiten(); break;
        default: break;
        }
        return;
    }
    if (e->button() != Qt::LeftButton)
        return;
    if (element == 0 && ((senkrecht && z.linkeZone) || (!senkrecht && z.untereZone))) {
        // An axis drag on the value labels.
        ziehModus_ = 2;
        ziehBewegt_ = false;
        const TAxisScale& s = senkrecht ? l.leftScale : l.bottomScale;
        // Start position and the value under it are taken from the scale as last drawn. They must
        // stay fixed during the drag, because SkalaZiehen() redraws the chart and so changes the
        // scale they were read from.
        ziehStart_ = senkrecht ? p.y() : p.x();
        ziehWert_ = s.fromPixel(ziehStart_);
        ziehMax_ = s.maximum;
        ziehMin_ = s.minimum;
        c->setCursor(Qt::PointingHandCursor);
        AchseWaehlen(senkrecht, 2);
        // The press was first selected as whatever ClickedPart() reported; on the value labels the
        // axis takes its place.
        ElementWaehlen(2);
    } else if (element == 1) {
        ziehModus_ = 1;
        // The grip is kept relative to the legend's corner, so the legend does not jump to the
        // pointer. Grabbed at (410, 60) with its corner at (400, 50), it keeps an offset of (10,
        // 10).
        greifPunkt_ = p - l.legend.topLeft();
        c->setCursor(Qt::ClosedHandCursor);
    }
}

// Carries on the drag that the press began, or, with no drag running, just adapts the cursor.
void TAuswertform::Chart1MouseMove(TOvTChart* c, QMouseEvent* e) {
    const QPoint p = e->position().toPoint();
    if (ziehModus_ == 1) {
        LegendeVerschieben(p.x() - greifPunkt_.x(), p.y() - greifPunkt_.y());
        c->update();
    } else if (ziehModus_ == 2) {
        const int jetzt = WerteAchseSenkrecht(c->Art) ? p.y() : p.x();
        // Up to 5 pixels count as an unsteady click. Once the limit is passed ziehBewegt_ stays
        // set, so a drag that returns to its start still ends as a drag and does not open the
        // scale dialog.
        if (std::abs(jetzt - ziehStart_) > 5) {
            ziehBewegt_ = true;
            SkalaZiehen(p.x(), p.y());
        }
        c->update();
    } else {
        // The cursor tells what a press would do here.
        if (e->buttons() == Qt::NoButton && e->modifiers() == Qt::NoModifier)
            c->unsetCursor();
        int teil = 0;
        c->ClickedPart(p, teil);
        const TChartLayout& l = c->chart().layout();
        const bool senkrecht = WerteAchseSenkrecht(c->Art);
        const TZonen z = zonen(l, c->chart(), p);
        if (teil == 0 || teil == 2) {
            // Within 15 pixels of the plot the split cursor appears, farther out on the labels the
            // cursor for moving.
            if (senkrecht && z.linkeZone)
                c->setCursor(p.x() > l.plot.left() - 15 ? Qt::SplitVCursor : Qt::SizeAllCursor);
            else if (!senkrecht && z.untereZone)
                c->setCursor(p.y() < l.plot.bottom() + 15 ? Qt::SplitHCursor : Qt::SizeAllCursor);
        } else if (teil == 1) {
            c->setCursor(Qt::SizeAllCursor);
        } else if (teil == 6) {
            const QRect& r = l.plot;
            // A band of 5 pixels on either side of the plot's four edges counts as the border.
            const bool rand = std::abs(p.x() - r.left()) <= 5 || std::abs(p.x() - r.right()) <= 5 ||
                              std::abs(p.y() - r.top()) <= 5 || std::abs(p.y() - r.bottom()) <= 5;
            if (rand)
                c->setCursor(Qt::SizeAllCursor);
        }
    }
}

// Ends a drag, or treats the release as a click that chooses an element or an axis part. The right
// button is left alone, as it belongs to the context menu.
void TAuswertform::Chart1MouseUp(TOvTChart* c, QMouseEvent* e) {
    if (e->button() == Qt::RightButton)
        return;
    if (doppelKlickChart_) {
        doppelKlickChart_ = false;
        ziehModus_ = 0;
        return;
    }
    // The mode is read and cleared before anything else happens, so the early returns and the
    // modal dialogs below leave no drag running.
    const int modus = ziehModus_;
    ziehModus_ = 0;
    c->unsetCursor();
    if (modus == 2) {
        if (ziehBewegt_) {
            // The last position is applied once more, since the release may lie beyond the last
            // move that was reported.
            SkalaZiehen(e->position().toPoint().x(), e->position().toPoint().y());
            ziehBewegt_ = false;
        } else {
            SkalaBearbeiten();
        }
        return;
    }
    if (modus == 1)
        return;
    const QPoint p = e->position().toPoint();
    int teil = 0;
    c->ClickedPart(p, teil);
    const TChartLayout& l = c->chart().layout();
    const int element = teil == 2 ? 0 : teil;
    // The letter names the axis part hit: L and H are title and labels on the left, U and Q title
    // and labels at the bottom. A null letter means that no axis part was hit.
    achsenBuchstabe_ = QChar();
    switch (element) {
    case 0:
        // With the left axis area starting at 0 and a title font 15 pixels high, x = 10 gives L
        // and x = 40 gives H. At the bottom the title is the strip as high as its font above the
        // area's lower edge.
        if (p.x() > 0 && p.x() < l.plot.left())
            achsenBuchstabe_ = p.x() <= l.leftAxisArea.left() + QFontMetrics(c->chart().leftAxis.titleFont).height()
                                   ? QLatin1Char('L')
                                   : QLatin1Char('H');
        else if (p.y() > l.plot.bottom() && p.y() < c->height())
            achsenBuchstabe_ = p.y() > l.bottomAxisArea.bottom() - QFontMetrics(c->chart().bottomAxis.titleFont).height()
                                   ? QLatin1Char('U')
                                   : QLatin1Char('Q');
        break;
    case 1:
        // A second click on the legend, already selected, opens its texts.
        if (elementVorDruck_ == 1) {
            LegendentexteBearbeiten(1);
            return;
        }
        break;
    case 3:
    case 7:
        if (AktuelleArt() == ArtKreis)
            AchseWaehlen(true, achsenTeil_);
        teil = 3;
        break;
    case 4:
        // A click on a title without text counts as a click on the subtitle, part 8.
        if (c->chart().title.lines.join(QString()).trimmed().isEmpty())
            teil = 8;
        break;
    default: break;
    }
    // The axis is first selected as nothing; when a letter was found, the end of the method
    // selects it together with its side and part.
    ElementWaehlen(teil == 2 ? 0 : teil);
    if (achsenBuchstabe_.isNull())
        return;
    // A table has no axes to choose, so a click in these zones leads to its fonts.
    if (c->Art == ArtTabelle || c->Art == ArtTabelleMw) {
        TabellenSchriftenBearbeiten();
        return;
    }
    const QChar b = achsenBuchstabe_;
    const bool links = b == QLatin1Char('H') || b == QLatin1Char('L');
    AchseWaehlen(links, (b == QLatin1Char('L') || b == QLatin1Char('U')) ? 1 : 2);
    ElementWaehlen(2);
}

// Takes the new upper left corner of the legend in chart pixels and passes it on both in pixels
// and in percent of the chart, for example x = 450 in a chart 600 wide as 75.
void TAuswertform::LegendeVerschieben(int x, int y) {
    TOvTChart* c = aktiverChart_;
    legendeBewegt_ = true;
    // At least 1, so that a chart without size does not lead to a division by zero.
    const int w = std::max(1, c->width()), h = std::max(1, c->height());
    if (!LegendeFreiAn && x == 0 && y == 0) {
        x = w - 50;
        y = 40;
    }
    const int xp = qRound(x * 100.0 / w), yp = qRound(y * 100.0 / h);
    // A legend that is not free is hidden when it is dragged out on the right: in a chart 600
    // wide, x = 610 gives 102 percent. A free one is placed there all the same.
    if (!LegendeFreiAn && xp > 100) {
        LegendeAusblenden(xp, c->chart().legend.topPercent);
        return;
    }
    LegendePlatzieren(x, y, xp, yp);
}

// The position is stored before hiding, with x limited to 100 percent.
void TAuswertform::LegendeAusblenden(int xProzent, int y) {
    LegendeXProzent = std::min(xProzent, 100);
    LegendeYProzent = y;
    LegendeZeigen(false);
}

// The largest value over the series, read along the value axis: y when it is vertical, x when it
// is horizontal. Empty series are skipped, and since the search starts at 0 the result is not
// negative.
double TAuswertform::groessterWert() const {
    double m = 0;
    const TChart& ch = aktiverChart_->chart();
    const bool senkrecht = WerteAchseSenkrecht(aktiverChart_->Art);
    for (int i = 0; i < ch.seriesCount(); ++i) {
        const TValueRange r = ch.series(i)->valueRange();
        if (!r.empty)
            m = std::max(m, senkrecht ? r.maxY : r.maxX);
    }
    return m;
}

// Stretches the value axis so that the grabbed value follows the pointer, stores the new limits in
// the question and redraws. With two features the question is that of B, otherwise that of A.
void TAuswertform::SkalaZiehen(int x, int y) {
    TOvTChart* c = aktiverChart_;
    const TChartLayout& l = c->chart().layout();
    TFrage* f = frage(zweiMerkmale_ && mmB_ && mmB_->fNr > 0 ? mmB_->fNr : mmA_ ? mmA_->fNr : 0);
    if (!f)
        return;
    const bool senkrecht = WerteAchseSenkrecht(c->Art);
    const double laenge = senkrecht ? l.plot.height() : l.plot.width();
    // The distance of the pointer from the low end of the axis. Pixels count downwards, so the
    // vertical case is turned round.
    const double d = senkrecht ? laenge - (y - l.plot.top()) : x - l.plot.left();
    double maxWert = ziehMax_, minWert = ziehMin_;
    if (d > 10) {
        // With an axis 200 pixels long, the value 50 grabbed and the pointer 100 pixels from the
        // low end, the maximum becomes 200 / 100 * 50 = 100. The lower bound of 1.01 times the
        // largest value keeps the chart's elements inside the plot.
        maxWert = std::max(laenge / d * ziehWert_, 1.01 * groessterWert());
        minWert = ziehMin_;
    } else if (d > -10) {
        // Within 10 pixels of the low end the grabbed value becomes the minimum. The separate case
        // also keeps the quotient above from growing without limit or dividing by zero.
        minWert = ziehWert_;
        maxWert = ziehMax_;
    } else {
        // Pulled well past the low end, the axis goes back to a range from 0 to a tenth above the
        // largest value.
        maxWert = 1.1 * groessterWert();
        minWert = 0;
    }
    // The limits are stored as whole numbers: 80.8 becomes 81.
    f->SkalenMax = int(std::lround(maxWert));
    f->SkalenMin = int(std::lround(minWert));
    GrafikZeichnen();
}

// ------------------------------------------------------------------------------------ editors

void TAuswertform::UeberschriftMerken(int art, const QString& text) {
    // Stores one text for the current feature or pair of features in the label list and its file.
    // A line consists of the key of A, the key of B or "-", and three texts; art 1 is the title, 2
    // and 3 are the axis titles, so the text stands in field art + 1.
    const QString datei = ChartBeschriftungsDatei();
    if (datei.isEmpty() || !mmA_)
        return;
    const TFrage* fa = frage(mmA_->fNr);
    const TFrage* fb = zweiMerkmale_ && mmB_ ? frage(mmB_->fNr) : nullptr;
    if (!fa)
        return;
    const QString a = QStringLiteral("R%1").arg(fa->RefNrQ);
    const QString b = fb ? QStringLiteral("R%1").arg(fb->RefNrQ) : QStringLiteral("-");
    // Every text through one reversible mapping: "|" (the separator) and line breaks stay apart.
    const QString wert = UserTitelSchreiben(art == 1 ? text : ohneZeilenendeAmSchluss(text));
    int gefunden = -1;
    // The pair is compared in its order, so A with B and B with A have separate lines.
    for (int i = 0; i < ChartBeschriftungen.size(); ++i) {
        const QStringList f = ChartBeschriftungen.at(i).split(QLatin1Char('|'));
        if (f.value(0) == a && f.value(1) == b) {
            gefunden = i;
            break;
        }
    }
    if (gefunden < 0) {
        QStringList f{a, b, QString(), QString(), QString()};
        f[art + 1] = wert;
        ChartBeschriftungen << f.join(QLatin1Char('|'));
    } else {
        QStringList f = ChartBeschriftungen.at(gefunden).split(QLatin1Char('|'));
        // A line with fewer fields is filled up to five, because the assignment below needs its
        // field to exist.
        while (f.size() < 5)
            f << QString();
        f[art + 1] = wert;
        ChartBeschriftungen[gefunden] = f.join(QLatin1Char('|'));
    }
    // The file must be written before the import below; when writing fails, neither the import nor
    // the reading back takes place.
    if (!WriteTextLines(datei, ChartBeschriftungen))
        return;
    if (TableForm)
        TableForm->ImportList(QStringLiteral("evalists"), QStringLiteral("qau"), false);
    // Read back so that the list in memory agrees with the file.
    ReadTextLines(datei, ChartBeschriftungen);
}

// Shows the common dialog for title, subtitle and footnote. The text goes to neu and the other
// choices to the kopf... members, on OK only; the caller must take them over before the next
// dialog overwrites them. Line ends come back as "\r\n", whichever form the edit field delivered.
bool TAuswertform::kopfDialog(TChartText& text, int prozent, const QString& titel, bool mitRahmen, QString* neu) {
    TChartHeaderForm dlg(this);
    if (!titel.isEmpty())
        dlg.setWindowTitle(titel);
    dlg.edit1->setPlainText(zeilenOhneLetzteLeere(text.lines).join(QStringLiteral("\r\n")));
    dlg.SetProzent(prozent);
    // The frame is offered as set only where the caller allows a frame at all.
    dlg.SetRahmen(mitRahmen && text.frameVisible);
    dlg.SetFarbe(text.color);
    dlg.SetSchrift(text.font.family());
    const bool ok = RunModal(&dlg) == 1;
    if (ok) {
        *neu = dlg.edit1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).replace(QStringLiteral("\r\r\n"),
                                                                                                  QStringLiteral("\r\n"));
        kopfProzent_ = dlg.Prozent;
        kopfRahmen_ = dlg.GetRahmen();
        kopfFarbe_ = dlg.GetFarbe();
        kopfSchrift_ = dlg.GetSchrift();
    }
    return ok;
}

// Edits the title and stores it twice: in the chart for display, and as coupling name or as label
// and question heading for later. The redraw also follows a cancelled dialog.
void TAuswertform::TitelBearbeiten() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    QString neu;
    if (kopfDialog(ch.title, c->GroessenProzent[ceTitel], QString(), true, &neu)) {
        ch.title.lines = neu.split(QStringLiteral("\r\n"));
        UserTitelBearbeitet = true;
        const QString titel = ohneZeilenendeAmSchluss(neu);
        // In a coupling chart the title is the coupling's name, so it goes to the coupling list
        // and neither the label file nor the question is changed.
        if (koppelGrafik_ && !zweiMerkmale_) {
            KoppelListeModell->SetCell(1, koppelZeile_, titel);
        } else {
            QString wert = titel;
            const QString unter = ohneZeilenendeAmSchluss(ch.subTitle.lines.join(QStringLiteral("\r\n")));
            // Title and subtitle share one stored text, parted by the character 254. The subtitle
            // is added here again, since writing the title alone would lose it.
            if (!unter.isEmpty())
                wert += QChar(254) + unter;
            UeberschriftMerken(1, wert);
            if (TFrage* fa = mmA_ ? frage(mmA_->fNr) : nullptr)
                fa->Ueberschrift = titel;
        }
        c->SetTitelProzent(kopfProzent_);
        ch.title.frameVisible = kopfRahmen_;
        ch.title.color = kopfFarbe_;
        // An empty font name means no choice, and the present font stays.
        if (!kopfSchrift_.isEmpty())
            ch.title.font.setFamily(kopfSchrift_);
        ch.title.visible = true;
    }
    GrafikZeichnen();
}

void TAuswertform::UntertitelBearbeiten() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    QString neu;
    if (kopfDialog(ch.subTitle, c->GroessenProzent[ceUntertitel], QString(), false, &neu)) {
        ch.subTitle.lines = neu.split(QStringLiteral("\r\n"));
        UserTitelBearbeitet = true;
        if (koppelGrafik_ && !zweiMerkmale_)
            KoppelListeModell->SetCell(1, koppelZeile_, ohneZeilenendeAmSchluss(neu));
        else
            UeberschriftMerken(1, ch.title.lines.join(QStringLiteral("\r\n")) + QChar(254) + neu);
        c->SetUntertitelProzent(kopfProzent_);
        if (!kopfSchrift_.isEmpty())
            ch.subTitle.font.setFamily(kopfSchrift_);
        ch.subTitle.visible = true;
        untertitelGewaehlt_ = true;
    }
    GrafikZeichnen();
}

void TAuswertform::FussnoteBearbeiten() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    QString neu;
    // The dialog gets a copy of the footnote in the title's colour, so the chart's own footnote
    // keeps its colour.
    TChartText fuss = ch.foot;
    fuss.color = ch.title.color;
    if (kopfDialog(fuss, c->GroessenProzent[ceFuss], QStringLiteral("Fußnote"), false, &neu)) {
        const QString text = ohneZeilenendeAmSchluss(neu);
        ch.foot.lines = text.split(QStringLiteral("\r\n"));
        UserTitelBearbeitet = true;
        c->SetFussProzent(kopfProzent_);
        // The footnote is kept in the question record of A and not in the label file.
        if (TFrage* fa = mmA_ ? frage(mmA_->fNr) : nullptr)
            fa->userfoottext = text;
        if (!kopfSchrift_.isEmpty())
            ch.foot.font.setFamily(kopfSchrift_);
    }
    GrafikZeichnen();
}

// Opens the dialog for minimum, maximum and step of the value axis, for the same question that
// SkalaZiehen() would change.
void TAuswertform::SkalaBearbeiten() {
    TFrage* f = frage(zweiMerkmale_ && mmB_ && mmB_->fNr > 0 ? mmB_->fNr : mmA_ ? mmA_->fNr : 0);
    if (!f)
        return;
    TSkalenDialog dlg(this);
    const int minAlt = int(std::lround(double(f->SkalenMin)));
    const int maxAlt = int(std::lround(double(f->SkalenMax)));
    // The dialog works with whole numbers: a stored step of 0.5 is shown as 1. The comparisons
    // after OK use this rounded value and not the stored one.
    const int schrittAlt = int(std::lround(f->SkalenAbstand));
    dlg.SetMin(minAlt);
    dlg.SetMax(maxAlt);
    dlg.SetSchritt(schrittAlt);
    if (RunModal(&dlg) == 1) {
        // Only the values the user changed are stored: a step of 0,5 confirmed unchanged stays.
        if (int(dlg.GetMin()) != minAlt)
            f->SkalenMin = int(dlg.GetMin());
        if (int(dlg.GetMax()) != maxAlt)
            f->SkalenMax = int(dlg.GetMax());
        if (int(dlg.GetSchritt()) != schrittAlt)
            f->SkalenAbstand = dlg.GetSchritt();
    }
    GrafikZeichnen();
}
