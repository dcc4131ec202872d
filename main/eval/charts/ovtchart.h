// The chart of the evaluation (also used by the presentation programs): the chart widget with the
// evaluation's style values (kind, 3D, bar width, hatching, multi-series mode, colour modes and
// palettes, fixed value axis, replacement texts, table fonts), font heights that scale with the
// chart's width, value marks rounded to the configured decimals, two comment bubbles with their
// colour strip, and the builder that turns a result grid into the series of the current kind.
#pragma once
#include "main/eval/charts/resultgrid.h"
#include "main/eval/charts/zrshape.h"
#include "platform/chart/chartview.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class TKommentarColorPanel;

// Element indices of the base heights and size percentages.
enum TChartElement : int {
    ceTitel = 0,
    ceUntertitel = 1,
    ceFuss = 2,
    ceLegende = 3,
    ceKategorien = 4, // labels of the category axis
    ceWerte = 5,      // labels of the value axis
    ceXTitel = 6,
    ceYTitel = 7,
    ceMarken = 8,
};

// Part codes of ClickedPart beyond the chart's own (TChartPart).
constexpr int kTeilKommentar1 = 9;
constexpr int kTeilKommentar2 = 10;

class TOvTChart : public TChartView {
    Q_OBJECT
public:
    // The chart is created at `groesse`; its scale factor is its width / 800 (1 when it is 0 wide).
    explicit TOvTChart(QWidget* parent = nullptr, const QSize& groesse = QSize(800, 600));
    ~TOvTChart() override;

    // Style values written directly by the chart page.
    std::array<int, 9> BasisHoehen{{-40, -18, -10, -12, -10, -10, -10, -10, -12}};
    int Art = 1;
    bool DreiD = false;
    int BalkenBreite = 80;
    bool WerteSenkrecht = false;
    bool Flaechentreu = false;
    bool Schraffiert = false;
    bool Hintereinander = false;
    int MultiModus = 0;
    int Gestapelt = 0;
    bool ProzentZeichen = false;
    bool WerteZeigen = false;
    std::array<int, 7> GroessenProzent{{100, 100, 100, 100, 100, 100, 100}};
    int FarbModus = 4;
    double AchsenMin = 0, AchsenMax = 0, Schrittweite = 0;
    QStringList LegendenTexte;
    QStringList AchsenTexte;
    int XTitelProzent = 100, YTitelProzent = 100;
    QStringList LinksKopf;
    int TabLinksProzent = 100, TabObenProzent = 100, TabInnenProzent = 100;
    QString ZellSchrift, LinksSchrift, ObenSchrift, UntenSchrift;
    double Zoom = 1;
    bool XYModus = false;
    int SerienMultiModus = 1;
    int UmbruchBreite = 0;
    int MarksDecimals = 1; // the setting marksdecimals

    // The owner's after-draw handler, run after every drawing before the bubbles are painted.
    std::function<void(TOvTChart* sender)> NachZeichnenEreignis;
    void SetOnAfterDraw(std::function<void(TOvTChart*)> handler) { NachZeichnenEreignis = std::move(handler); }

    // The hit test: 10 and 9 for a visible bubble under the point (the second wins), else the
    // chart's own part code.
    void ClickedPart(const QPoint& punkt, int& teil) const;

    TZrShape* GetKommentar1() const { return kommentar1_.get(); }
    TZrShape* GetKommentar2() const { return kommentar2_.get(); }
    TKommentarColorPanel* Farbleiste() const { return farbleiste_; }
    QStringList& GetLegendenTexte() { return LegendenTexte; }
    QStringList& GetAchsenTexte() { return AchsenTexte; }
    QStringList GetTitelZeilen() const { return chart().title.lines; }

    // The colour palette (one per program run) and the fixed grey palette, as 00BBGGRR values.
    static void SetFarbe(int index, quint32 farbe);
    static void GetFarben(std::array<quint32, 16>& farben);
    static quint32 Farbe(int index);
    static quint32 Grau(int index);
    static void FarbenZuruecksetzen();

    void SetDreiD(bool ein);
    void SetHintereinander(bool ein);
    void SetGestapelt(int modus);
    void SetProzentZeichen(bool ein) { ProzentZeichen = ein; }
    void SetWerteZeigen(bool ein) { WerteZeigen = ein; }
    void SetFarbModus(int modus);
    void SetAchsenMin(double wert) { AchsenMin = wert; }
    void SetAchsenMax(double wert) { AchsenMax = wert; }

    void SetTitelProzent(int p);
    void SetUntertitelProzent(int p);
    void SetFussProzent(int p);
    void SetLegendeProzent(int p);
    void SetXBeschriftungProzent(int p);
    void SetYBeschriftungProzent(int p);
    void SetWerteProzent(int p);
    void SetXTitelProzent(int p);
    void SetYTitelProzent(int p);
    void SetTabInnenProzent(int p);
    void SetTabLinksProzent(int p);
    void SetTabObenProzent(int p);
    void SetZellSchrift(const QString& name);
    void SetLinksSchrift(const QString& name);
    void SetObenSchrift(const QString& name);
    void SetUntenSchrift(const QString& name);
    QString GetZellSchrift() const { return ZellSchrift; }
    QString GetLinksSchrift() const { return LinksSchrift; }
    QString GetObenSchrift() const { return ObenSchrift; }
    QString GetUntenSchrift() const { return UntenSchrift; }

    // Stores the scale factor and re-applies every font height; hands it to the bubbles.
    void SetZoom(double faktor);
    // The pixel height (negative) of an element at percentage p: round(p x base / 100 x Zoom).
    int FontHoehe(int element, int prozent) const;

    // The mark text of a point of a series: its value rounded to MarksDecimals.
    QString MarkenText(const TChartSeries& serie, int index) const;

    // Building (chart building from the result grid).
    std::unique_ptr<TChartSeries> SerieAnlegen(int art, int modus, bool xy, int breite);
    void SerieGestalten(TChartSeries& serie, int art, bool xy, int breite);
    void GridDarstellen(const TResultGrid& grid);
    // The label wrapped into lines shorter than UmbruchBreite (CR between them).
    QString Umbrechen(const QString& text) const;
    // A value cell: up to the first "%"; "[" or an empty text the no-value marker; else the
    // number in the chart's number format (comma or point). False when it is no number.
    bool ZellWert(const QString& text, double* wert) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void NachZeichnen(QPainter& p);
    void SchriftSetzen(QFont& font, int element, int prozent) const;
    void WerteAchseVorbereiten(TChartAxis& axis);
    void AchsenBereiche();

    std::unique_ptr<TZrShape> kommentar1_, kommentar2_;
    TKommentarColorPanel* farbleiste_ = nullptr;
    bool eigeneZeichnung_ = false;
};
