// TMiniGraph: the small chart beside each question of a report, drawn into a bitmap: a column
// chart of the answer shares, a mean with its spread, a box plot, or the left/right bar of a value
// and its deviation. Every chart clears and redraws the whole picture; the picture goes into the
// report database as PNG bytes straight from memory.
#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

// A colour written as $00BBGGRR (blue, green, red from the high byte down).
QColor BgrFarbe(quint32 bgr);

// A text a chart wrote into its picture, with the rectangle its line covers.
struct TGraphText {
    QString text;
    QColor farbe;
    QRect rect;
};

class TMiniGraph {
public:
    // A chart control of that size: the picture is (width - 2 horDist - 20) x height pixels.
    TMiniGraph(int width = 720, int height = 120);

    void setWidth(int w);
    void setHeight(int h);
    int width() const { return width_; }
    int height() const { return height_; }

    int horDist = 7;
    int picwidth = 150;
    int PicHeight = 15;
    QColor Color = BgrFarbe(0x00FFFF00);
    QColor Backgroundcolor = BgrFarbe(0x00F0F0F0);
    QColor LinesColor = Qt::black;
    QColor PointerColor = BgrFarbe(0x000000FF);
    int PointerType = 3;
    double maxGraphValue = 100;
    int Stellen = 1;
    int StellenMinMax = 0;
    double screendpi = 0; // when not 0, font sizes are scaled by 96 / screendpi

    // Drawing state of the last chart.
    QRect Graphrect; // left, top, right, bottom as the chart computes them (right/bottom exclusive)
    int GraphLeft() const { return Graphrect.left(); }
    int GraphTop() const { return Graphrect.top(); }
    int GraphWidth() const { return gw_; }
    int GraphHeight() const { return gh_; }
    int fItemCount = 0, sWidth = 0, sHalfWidth = 0, sdist = 0;
    int fMarkerPos = 0;
    int lastgraph = 0;
    QString fraender;
    // The scale-end and quartile texts of the last box plot (empty after any other chart).
    std::vector<TGraphText> Beschriftung;

    const QImage& Picture() const { return picture_; }
    // The picture as PNG file bytes (300 dots per inch).
    QByteArray Png() const;
    // Saves the picture by its extension (.bmp, .png, .jpg/.jpeg, .tif/.tiff where Qt can write
    // TIFF); false with a German error text for any other extension or a failed write.
    bool SavePicture(const QString& fileName, QString* error = nullptr) const;

    void PrepareGraphRect(int txWidth, int verdist, int wallwidth, const QString& raender, const QColor& aColor);
    // Column geometry for n columns; false (no columns) when n < 1 or a column would be narrower
    // than 3 pixels.
    bool ComputeGraphItemParams(int n);
    void DrawBars(int startpos, const QStringList& values, const QColor& aColor);
    void DrawBarsColored(int startpos, const QStringList& values, const QStringList& colors);
    void DrawValuesAboveAndBelow(int startpos, const QStringList& aval, const QStringList& aItm, const QString& proz);
    void DrawTextLeftAndRight(const QStringList& captions);
    void DrawLinesTopAndBottom();

    // Lists are ";"-separated texts. Too many columns for 3 pixels each give "keine Darstellung möglich".
    void HistoColored(const QString& items, const QString& values, const QString& valuecaptions,
                      const QString& captions, const QString& proz, const QString& raender, const QString& colors);
    void HistoAuswahl(const QString& items, const QString& values, const QString& valuecaptions,
                      const QString& captions, const QString& proz, const QString& raender, const QColor& aColor);
    void Mean(double position, double ug, double og, double skmin, double skmax, const QString& raender,
              const QColor& aColor);
    void MeanPer100(double position, double ug, double og, const QString& raender, const QColor& aColor);
    void BoxPlot(double q1, double q2, double q3, double a1, double a2, double minS, double maxS, double versatz,
                 const QString& raender, const QColor& aColor);
    // The position (1 to 6 on a scale from `min` to `max`) as a blue line and the deviation as a band
    // of `abweichung` % of the graph width beside it: green to the left when >= 0, red to the right.
    void BarWertDiff(double position, double abweichung, int min, int max, const QString& captions,
                     const QString& raender, const QColor& aColor);
    // Writes "keine Darstellung möglich" in the graph.
    void KeineDarstellung();

private:
    void clear(const QColor& c);
    void saeulen(int startpos, const QStringList& values, const QStringList& colors, const QColor& eine);
    double fontPixels(double size) const;
    void text(QPainter& p, int x, int y, const QString& s, const QColor& c, double pixels);
    void BoxPlotBeschriften(double q1, double q2, double q3, double minS, double maxS);
    int textWidth(const QString& s, double pixels) const;
    int textHeight(double pixels) const;
    QString zahl(double v, int stellen) const;
    int width_ = 0, height_ = 0;
    int gw_ = 0, gh_ = 0;
    QImage picture_;
};
