// The texts of the report's box plot: the scale ends and the three quartiles lie inside the picture
// and none over another, whatever the scale, wherever the quartiles stand (at a scale end, all
// equal) and however narrow the picture; where there is room, each stands where the box plot puts it.
#include "report/core/minigraph.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Fall {
    const char* name;
    int breite, hoehe;
    double minS, maxS, q1, q2, q3;
    int stellen = 1;
    bool amOrt = false; // room enough: every text where the box plot puts it
};

QString beschreiben(const TMiniGraph& g) {
    QStringList s;
    for (const TGraphText& t : g.Beschriftung)
        s << QStringLiteral("\"%1\" %2,%3 %4x%5")
                 .arg(t.text)
                 .arg(t.rect.x())
                 .arg(t.rect.y())
                 .arg(t.rect.width())
                 .arg(t.rect.height());
    return s.join(QStringLiteral(" | "));
}

const TGraphText* mitFarbe(const TMiniGraph& g, const QColor& c) {
    for (const TGraphText& t : g.Beschriftung)
        if (t.farbe == c)
            return &t;
    return nullptr;
}

} // namespace

TEST(BoxPlotBeschriftung, TextsLieInsideThePictureAndApart) {
    const Fall faelle[] = {
        {"spread 1..5", 720, 120, 1, 5, 2, 3, 4, 1, true},
        {"large picture, spread", 1080, 240, 0, 10, 2.5, 5, 7.5, 1, true},
        {"first quartile at the scale start", 720, 120, 1, 5, 1, 2, 3},
        {"third quartile at the scale end", 720, 120, 1, 5, 3, 4, 5},
        {"all at the scale start", 720, 120, 1, 5, 1, 1, 1},
        {"all at the scale end", 720, 120, 1, 5, 5, 5, 5},
        {"all equal in the middle", 720, 120, 1, 5, 3, 3, 3},
        {"both ends reached", 720, 120, 1, 5, 1, 3, 5},
        {"-2..2", 720, 120, -2, 2, -2, -2, 2},
        {"0..10, two decimals", 720, 120, 0, 10, 0, 0.25, 10, 2},
        {"1..100 close together", 720, 120, 1, 100, 49, 50, 51},
        {"large picture, ends", 1080, 240, 1, 5, 1, 5, 5},
        {"large picture, all equal", 1080, 240, 1, 7, 4, 4, 4},
        {"narrow picture", 160, 120, 1, 5, 1, 3, 5},
        {"narrow picture, all equal", 120, 120, 1, 5, 5, 5, 5},
        {"very narrow picture", 100, 120, -2, 2, -2, 0, 2, 2},
        {"very narrow and large font", 120, 240, 1, 10, 1, 10, 10},
    };
    const QColor blau = BgrFarbe(0x00FF0000), rot = BgrFarbe(0x000000FF), gruen = BgrFarbe(0x00008000);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TMiniGraph g(f.breite, f.hoehe);
        g.Stellen = f.stellen;
        g.BoxPlot(f.q1, f.q2, f.q3, f.minS, f.maxS, f.minS, f.maxS, 0, QStringLiteral("tbl"), BgrFarbe(0x00B0EFB0));
        const QRect bild(QPoint(0, 0), g.Picture().size());
        const auto& texte = g.Beschriftung;
        SCOPED_TRACE(beschreiben(g).toStdString());
        // Both scale ends and all quartiles where the picture has a report's width; the median always.
        if (f.breite >= 720) {
            EXPECT_EQ(texte.size(), 5u);
        }
        ASSERT_NE(mitFarbe(g, rot), nullptr);
        if (f.amOrt) {
            // The scale ends above the graph's ends (the maximum ending 2 pixels beyond), each
            // quartile starting a third of its width left of its position.
            const auto x = [&](double v) {
                return int(std::nearbyint((v - f.minS) / (f.maxS - f.minS) * g.GraphWidth() + g.GraphLeft()));
            };
            for (const TGraphText& t : texte) {
                const QRect& r = t.rect;
                if (t.farbe == blau || t.farbe == rot || t.farbe == gruen)
                    EXPECT_EQ(r.left(), x(t.farbe == blau ? f.q1 : t.farbe == rot ? f.q2 : f.q3) - r.width() / 3)
                        << t.text.toStdString();
                else
                    EXPECT_TRUE(r.left() == g.GraphLeft() || r.right() + 1 == g.GraphLeft() + g.GraphWidth() + 2)
                        << t.text.toStdString();
                EXPECT_LT(r.bottom(), g.GraphTop()) << t.text.toStdString();
            }
        }
        for (size_t i = 0; i < texte.size(); ++i) {
            EXPECT_TRUE(bild.contains(texte[i].rect)) << texte[i].text.toStdString();
            for (size_t j = i + 1; j < texte.size(); ++j)
                EXPECT_FALSE(texte[i].rect.intersects(texte[j].rect))
                    << texte[i].text.toStdString() << " and " << texte[j].text.toStdString();
        }
    }
}
