// Position list: record writers, page tidying, box drawing and the position files.
#include "common/layout/positionsliste.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/layout/layoutcanvas.h"
#include "common/layout/textframe.h"

namespace {
QString J(std::initializer_list<QString> f) { return QStringList(f).join(QLatin1Char(';')); }
QString N(int v) { return QString::number(v); }
} // namespace

QString TPositionsliste::Feld(const QString& satz, int n) { return satz.section(QLatin1Char(';'), n - 1, n - 1); }

void TPositionsliste::SeitenKopfSatz(bool heften, int breite, int hoehe, const QString& info) {
    Zeilen.append(J({QStringLiteral("p;1;1;1;0"), heften ? QStringLiteral("1") : QStringLiteral("0"), N(breite),
                     N(hoehe), QStringLiteral("0;0"), info}));
}

void TPositionsliste::FrageSatz(int seite, int spalte, int zeile, int frage, QChar typ, int x, int y, int rechts) {
    Zeilen.append(J({QStringLiteral("f"), N(seite), N(spalte), N(zeile), N(frage), QStringLiteral("0"), N(x - 12),
                     N(y - 7), N(rechts + 3), QStringLiteral("10007"), QString(typ)}));
}

void TPositionsliste::KastenSatz(int seite, int spalte, int zeile, int frage, int item, QChar typ, int x, int y,
                                 int breite, int haengen, int dx, int dy, int kastenHoehe) {
    Zeilen.append(J({QStringLiteral("k"), N(seite), N(spalte), N(zeile), N(frage), N(item), N(x + haengen + dx - 14),
                     N(y + dy - 1), N(x + breite + haengen + dx), N(y + kastenHoehe + dy + 1), QString(typ)}));
}

void TPositionsliste::TextSatz(int seite, int spalte, int zeile, int frage, int item, QChar art, int x1, int y1,
                               int x2, int y2, int haengen) {
    Zeilen.append(J({QStringLiteral("t"), N(seite), N(spalte), N(zeile), N(frage), N(item), N(x1 + haengen), N(y1),
                     N(x2), N(y2), QString(art)}));
}

void TPositionsliste::BereichSatz(int seite, int spalte, int zeile, QChar art, int x1, int y1, int x2, int y2,
                                  int haengen) {
    Zeilen.append(J({QStringLiteral("h"), N(seite), N(spalte), N(zeile), QStringLiteral("0;0"), N(x1 + haengen),
                     N(y1), N(x2), N(y2), QString(art)}));
}

void TPositionsliste::FrageRahmenSchliessen(int frage, int y, int grenze) {
    if (frage <= 0)
        return;
    for (int i = Count() - 1; i >= 0; --i) {
        QStringList f = Zeilen.at(i).split(QLatin1Char(';'));
        if (f.size() < 10 || f.at(0) != QLatin1String("f") || f.at(4).toInt() != frage)
            continue;
        const int y1 = f.at(7).toInt();
        int y2 = y < y1 ? y1 + 100 : y;
        f[9] = N(qMin(y2, grenze));
        Zeilen[i] = f.join(QLatin1Char(';'));
        return;
    }
}

void TPositionsliste::UeberlaufEntfernen() {
    if (Count() > 1) {
        const QString art = Feld(Zeilen.last(), 1);
        if (art.isEmpty() || !art.at(0).isLower())
            Zeilen.removeLast();
    }
    if (Count() <= 1)
        return;
    const QString frage = Feld(Zeilen.last(), 5);
    while (Count() > 1 && Feld(Zeilen.last(), 5) == frage && Feld(Zeilen.last(), 1) != QLatin1String("p"))
        Zeilen.removeLast();
}

void TPositionsliste::OffeneRahmenLoeschen(int ab) {
    for (int i = Count() - 1; i >= ab; --i)
        if (Feld(Zeilen.at(i), 1) == QLatin1String("f") && Feld(Zeilen.at(i), 10).toInt() > 9999)
            Zeilen.removeAt(i);
}

void TPositionsliste::SpaltenausgleichAnwenden(int seite, int ab) {
    auto istElement = [](const QString& a) {
        return a == QLatin1String("f") || a == QLatin1String("k") || a == QLatin1String("t");
    };
    for (int i = ab; i < Count(); ++i) {
        QStringList f = Zeilen.at(i).split(QLatin1Char(';'));
        if (f.size() < 10 || !istElement(f.at(0)) || f.at(1).toInt() != seite)
            continue;
        int j = i + 1;
        while (j < Count() && Feld(Zeilen.at(j), 1) != QLatin1String("p"))
            ++j;
        for (; j < Count(); ++j) {
            const QStringList p = Zeilen.at(j).split(QLatin1Char(';'));
            if (istElement(p.at(0)))
                break;
            if (p.at(0) == QLatin1String("p") && p.size() == 3 && p.at(1) == f.at(3)) {
                const int shift = p.at(2).toInt();
                f[7] = N(f.at(7).toInt() + shift);
                f[9] = N(f.at(9).toInt() + shift);
                Zeilen[i] = f.join(QLatin1Char(';'));
                break;
            }
        }
    }
    for (int i = Count() - 1; i >= qMax(1, ab); --i)
        if (Zeilen.at(i).startsWith(QLatin1String("p;")))
            Zeilen.removeAt(i);
}

void TPositionsliste::KaestenZeichnen(TCanvas& c, int seite, bool scanPrep, bool reprint, const QColor& kastenFarbe,
                                      const TLayoutFont& itemsFont) const {
    c.PenWidth = 1;
    c.PenStyle = Qt::SolidLine;
    int walkSeite = seite;
    for (int i = Count() - 1; i >= 1; --i) {
        const QStringList f = Zeilen.at(i).split(QLatin1Char(';'));
        const QString art = f.value(0);
        if (art != QLatin1String("k") && art != QLatin1String("t"))
            continue;
        walkSeite = f.value(1).toInt();
        if (walkSeite < seite)
            break;
        if (walkSeite != seite || f.size() < 10)
            continue;
        int x1 = f.at(6).toInt(), y1 = f.at(7).toInt(), x2 = f.at(8).toInt(), y2 = f.at(9).toInt();
        if (!scanPrep) {
            x1 -= 7;
            y1 -= 5;
            x2 += 3;
            y2 += 3;
        }
        if (art == QLatin1String("k")) {
            c.PenColor = kastenFarbe;
            c.PenWidth = 1;
            c.BrushClear = false;
            c.BrushColor = Qt::white;
            c.Polygon({QPoint(x1 - 8, y1 - 8), QPoint(x2 + 7, y1 - 8), QPoint(x2 + 7, y2 + 6), QPoint(x1 - 8, y2 + 6)});
            c.BrushClear = true;
        }
        const QString wert = f.value(11);
        if (!reprint || wert.isEmpty())
            continue;
        const QChar typ = f.value(10).isEmpty() ? QLatin1Char('-') : f.at(10).at(0);
        if (QStringLiteral("asw").contains(typ)) {
            if (wert == QLatin1String("1")) {
                c.PenColor = Qt::black;
                c.PenWidth = 3;
                c.Line(x1, y1, x2, y2);
                c.Line(x1, y2, x2, y1);
                c.PenWidth = 1;
            }
        } else if (QStringLiteral("AFfzm").contains(typ)) {
            const TLayoutFont alt = c.Font;
            c.PenColor = QColor(128, 128, 128);
            c.PenWidth = 1;
            c.BrushClear = true;
            c.Rectangle(x1 - 4, y1 - 4, x2 + 4, y2 + 4);
            TTextFrame tf;
            tf.SetCanvas(&c);
            tf.SetZeilenDistanz(108);
            tf.MakeFrame(TRect{x1 + 4, y1 + 4, x2 - 4, y2 + 20});
            tf.SetZeilenDistanz(108);
            c.Font = itemsFont;
            c.Font.SetSize(itemsFont.Size() - 1);
            c.Font.Italic = true;
            c.Font.Color = QColor(128, 128, 128);
            const QStringList zeilen = SplitLines(LineBreakTagsToCrLf(wert));
            for (int z = 0; z < zeilen.size(); ++z)
                if (tf.FillFrame(zeilen.at(z), Qt::white, z == zeilen.size() - 1) != 0)
                    break;
            tf.OutPutFrame(true);
            c.Font = alt;
        }
    }
    c.PenWidth = 1;
    c.PenColor = Qt::black;
    c.PenStyle = Qt::SolidLine;
}

bool TPositionsliste::Speichern(const QString& path, QString* error) const {
    QString text;
    for (const QString& z : Zeilen)
        text += z + QStringLiteral("\r\n");
    return WriteFileAtomically(path, ToCp1252(text), error);
}

bool TPositionsliste::Laden(const QString& path, QString* error) { return ReadTextLines(path, Zeilen, error); }
