// Position list: record writers, page tidying, box drawing and the position files.
#include "common/layout/positionsliste.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/layout/layoutcanvas.h"
#include "common/layout/textframe.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <vector>

namespace {
QString J(std::initializer_list<QString> f) { return QStringList(f).join(QLatin1Char(';')); }
QString N(int v) { return QString::number(v); }
} // namespace

// Field n (from 1) of a record as a view into it; empty when the record has fewer fields.
static QStringView FeldSicht(QStringView satz, int n) {
    // For "k;2;1" and n = 2 the separator at 1 moves the start to 2, the next one lies at 3, and
    // the view is "2". A length of -1 takes the rest of the record for the last field.
    qsizetype start = 0;
    for (int k = 1; k < n; ++k) {
        const qsizetype p = satz.indexOf(QLatin1Char(';'), start);
        if (p < 0)
            return {};
        start = p + 1;
    }
    const qsizetype ende = satz.indexOf(QLatin1Char(';'), start);
    return satz.mid(start, ende < 0 ? -1 : ende - start);
}

// Up to `max` fields of a record as views into it; the number of fields found (at most `max`).
static int Felder(QStringView satz, QStringView* felder, int max) {
    int n = 0;
    qsizetype start = 0;
    while (n < max) {
        const qsizetype ende = satz.indexOf(QLatin1Char(';'), start);
        // Stored before the end is tested, so even an empty record counts as one empty field. The
        // caller's array must have room for `max` views.
        felder[n++] = satz.mid(start, ende < 0 ? -1 : ende - start);
        if (ende < 0)
            break;
        start = ende + 1;
    }
    return n;
}

// Replaces field n (from 1) of a record, which has it.
static void FeldSetzen(QString& satz, int n, const QString& wert) {
    qsizetype start = 0;
    // A missing separator is not noticed: -1 + 1 sets the start back to 0, and the wrong field
    // would be replaced. Callers therefore count the separators first.
    for (int k = 1; k < n; ++k)
        start = satz.indexOf(QLatin1Char(';'), start) + 1;
    const qsizetype ende = satz.indexOf(QLatin1Char(';'), start);
    // The new value may differ in length, so views taken from this record before must not be used
    // afterwards.
    satz.replace(start, (ende < 0 ? satz.size() : ende) - start, wert);
}

static bool IstArt(const QString& satz, QChar art) {
    // The letter must be the whole first field: "p" and "p;4;25" match, "px;1" does not.
    return satz.size() >= 1 && satz.at(0) == art && (satz.size() == 1 || satz.at(1) == QLatin1Char(';'));
}

QString TPositionsliste::Feld(const QString& satz, int n) { return FeldSicht(satz, n).toString(); }

void TPositionsliste::SeitenKopfSatz(bool heften, int breite, int hoehe, const QString& info) {
    // The fixed text fills fields 1 to 5, followed by stapling flag, width and height as 6 to 8
    // and `info` as field 11. With ten separators at least, the header cannot pass for a shift
    // record, which has two.
    Zeilen.append(J({QStringLiteral("p;1;1;1;0"), heften ? QStringLiteral("1") : QStringLiteral("0"), N(breite),
                     N(hoehe), QStringLiteral("0;0"), info}));
}

void TPositionsliste::FrageSatz(int seite, int spalte, int zeile, int frage, QChar typ, int x, int y, int rechts) {
    // The bottom 10007 marks the area as open: FrageRahmenSchliessen replaces it, and
    // OffeneRahmenLoeschen recognises it as greater than 9999.
    Zeilen.append(J({QStringLiteral("f"), N(seite), N(spalte), N(zeile), N(frage), QStringLiteral("0"), N(x - 12),
                     N(y - 7), N(rechts + 3), QStringLiteral("10007"), QString(typ)}));
}

void TPositionsliste::KastenSatz(int seite, int spalte, int zeile, int frage, int item, QChar typ, int x, int y,
                                 int breite, int haengen, int dx, int dy, int kastenHoehe) {
    // With x = 100, breite = 30 and no offsets the box runs from 86 to 130: the 14 widens it on
    // the left only. `haengen` and `dx` move both sides, `dy` moves top and bottom.
    Zeilen.append(J({QStringLiteral("k"), N(seite), N(spalte), N(zeile), N(frage), N(item), N(x + haengen + dx - 14),
                     N(y + dy - 1), N(x + breite + haengen + dx), N(y + kastenHoehe + dy + 1), QString(typ)}));
}

void TPositionsliste::TextSatz(int seite, int spalte, int zeile, int frage, int item, QChar art, int x1, int y1,
                               int x2, int y2, int haengen) {
    // `haengen` indents only the left edge; x2 is stored as given.
    Zeilen.append(J({QStringLiteral("t"), N(seite), N(spalte), N(zeile), N(frage), N(item), N(x1 + haengen), N(y1),
                     N(x2), N(y2), QString(art)}));
}

void TPositionsliste::BereichSatz(int seite, int spalte, int zeile, QChar art, int x1, int y1, int x2, int y2,
                                  int haengen) {
    // The two zeros stand in for question and item, so coordinates and letter land in the same
    // fields as in the other records.
    Zeilen.append(J({QStringLiteral("h"), N(seite), N(spalte), N(zeile), QStringLiteral("0;0"), N(x1 + haengen),
                     N(y1), N(x2), N(y2), QString(art)}));
}

void TPositionsliste::FrageRahmenSchliessen(int frage, int y, int grenze) {
    if (frage <= 0)
        return;
    const QString nummer = N(frage);
    // Searched from the end, because a question can have several areas and only the latest is to
    // be closed.
    for (int i = Count() - 1; i >= 0; --i) {
        const QString& z = Zeilen.at(i);
        if (!IstArt(z, QLatin1Char('f')) || FeldSicht(z, 5) != nummer || z.count(QLatin1Char(';')) < 9)
            continue;
        const int y1 = FeldSicht(z, 8).toInt();
        // An area starting at 500 with y = 450 gets the bottom 600; with `grenze` = 580 it ends at
        // 580.
        const int y2 = y < y1 ? y1 + 100 : y;
        FeldSetzen(Zeilen[i], 10, N(qMin(y2, grenze)));
        return;
    }
}

void TPositionsliste::UeberlaufEntfernen() {
    if (Count() > 1) {
        const QStringView art = FeldSicht(Zeilen.last(), 1);
        if (art.isEmpty() || !art.at(0).isLower())
            Zeilen.removeLast();
    }
    if (Count() <= 1)
        return;
    // A copy rather than a view, because the loop removes the very record the number was read
    // from.
    const QString frage = Feld(Zeilen.last(), 5);
    // Stops at the first record of another question or at any "p" record, so shift records are not
    // removed either.
    while (Count() > 1 && FeldSicht(Zeilen.last(), 5) == frage && !IstArt(Zeilen.last(), QLatin1Char('p')))
        Zeilen.removeLast();
}

void TPositionsliste::OffeneRahmenLoeschen(int ab) {
    // The bound turns a start beyond the end into an empty range and a negative one into the whole
    // list.
    const auto anfang = Zeilen.begin() + qBound(0, ab, Count());
    Zeilen.erase(std::remove_if(anfang, Zeilen.end(),
                                [](const QString& z) {
                                    return IstArt(z, QLatin1Char('f')) && FeldSicht(z, 10).toInt() > 9999;
                                }),
                 Zeilen.end());
}

void TPositionsliste::SpaltenausgleichAnwenden(int seite, int ab) {
    auto istElement = [](const QString& z) {
        return IstArt(z, QLatin1Char('f')) || IstArt(z, QLatin1Char('k')) || IstArt(z, QLatin1Char('t'));
    };
    const int n = Count();
    const int von = qBound(0, ab, n);
    // A shift record "p;line;shift" belongs to the run of records that begins at the first shift
    // record after an element and ends before the next element; the first shift of a line wins.
    std::vector<int> naechstesP(static_cast<size_t>(n + 1), n);
    for (int i = n - 1; i >= von; --i)
        naechstesP[static_cast<size_t>(i)] = IstArt(Zeilen.at(i), QLatin1Char('p')) ? i : naechstesP[static_cast<size_t>(i + 1)];
    // Keeps each run already parsed under its start index, since all elements ahead of the same
    // run share it.
    QHash<int, QHash<QString, int>> laeufe;
    auto lauf = [&](int j) -> const QHash<QString, int>& {
        auto it = laeufe.find(j);
        if (it != laeufe.end())
            return *it;
        QHash<QString, int> verschiebungen;
        for (int k = j; k < n && !istElement(Zeilen.at(k)); ++k) {
            const QString& z = Zeilen.at(k);
            // Exactly two separators make a shift record; other "p" records are passed over
            // without ending the run.
            if (!IstArt(z, QLatin1Char('p')) || z.count(QLatin1Char(';')) != 2)
                continue;
            const QString zeile = Feld(z, 2);
            if (!verschiebungen.contains(zeile))
                verschiebungen.insert(zeile, FeldSicht(z, 3).toInt());
        }
        // The reference points into the hash and may become invalid with the next insertion, so it
        // is used only within one pass of the loop below.
        return *laeufe.insert(j, verschiebungen);
    };
    const QString seiteText = QString::number(seite);
    for (int i = von; i < n; ++i) {
        const QString& z = Zeilen.at(i);
        if (!istElement(z) || FeldSicht(z, 2) != seiteText || z.count(QLatin1Char(';')) < 9)
            continue;
        // The search starts behind the element, so shifts recorded before it have no effect on it.
        const int j = naechstesP[static_cast<size_t>(i + 1)];
        if (j >= n)
            continue;
        const QHash<QString, int>& v = lauf(j);
        const auto treffer = v.constFind(Feld(z, 4));
        if (treffer == v.constEnd())
            continue;
        const int y1 = FeldSicht(z, 8).toInt(), y2 = FeldSicht(z, 10).toInt();
        QString& satz = Zeilen[i];
        FeldSetzen(satz, 8, N(y1 + *treffer));
        FeldSetzen(satz, 10, N(y2 + *treffer));
    }
    // Starts at 1 at the earliest, because the header also begins with "p;". Shift records carry
    // no page number, so all from `ab` on are removed, including those that matched no element.
    const auto anfang = Zeilen.begin() + qMax(1, von);
    if (anfang < Zeilen.end())
        Zeilen.erase(std::remove_if(anfang, Zeilen.end(),
                                    [](const QString& z) { return z.startsWith(QLatin1String("p;")); }),
                     Zeilen.end());
}

QRect TPositionsliste::KastenUmriss(int x1, int y1, int x2, int y2, bool scanPrep) {
    // A record of 100, 100, 130, 130 widens to 93, 95, 133, 133 and gives the outline 85, 87, 140,
    // 139. With scanner preparation it is 92, 92, 137, 136.
    if (!scanPrep) {
        x1 -= 7;
        y1 -= 5;
        x2 += 3;
        y2 += 3;
    }
    return QRect(QPoint(x1 - 8, y1 - 8), QPoint(x2 + 7, y2 + 6));
}

void TPositionsliste::KaestenZeichnen(TCanvas& c, int seite, bool scanPrep, bool reprint, const QColor& kastenFarbe,
                                      const TLayoutFont& itemsFont) const {
    c.PenWidth = 1;
    c.PenStyle = Qt::SolidLine;
    int walkSeite = seite;
    for (int i = Count() - 1; i >= 1; --i) {
        const QString& satz = Zeilen.at(i);
        if (!IstArt(satz, QLatin1Char('k')) && !IstArt(satz, QLatin1Char('t')))
            continue;
        QStringView f[12];
        const int anzahl = Felder(satz, f, 12);
        const QStringView art = f[0];
        walkSeite = anzahl > 1 ? f[1].toInt() : 0;
        // Going backwards, the first box or text of a lower page ends the search. This relies on
        // records standing in ascending page order.
        if (walkSeite < seite)
            break;
        if (walkSeite != seite || anzahl < 10)
            continue;
        int x1 = f[6].toInt(), y1 = f[7].toInt(), x2 = f[8].toInt(), y2 = f[9].toInt();
        if (art == QLatin1String("k")) {
            const QRect u = KastenUmriss(x1, y1, x2, y2, scanPrep);
            c.PenColor = kastenFarbe;
            c.PenWidth = 1;
            c.BrushClear = false;
            c.BrushColor = Qt::white;
            c.Polygon({u.topLeft(), u.topRight(), u.bottomRight(), u.bottomLeft()});
            // Switched back so that later shapes do not paint over the box with white.
            c.BrushClear = true;
        }
        // Repeats the widening of KastenUmriss, so that the cross or the answer text follows the
        // drawn box.
        if (!scanPrep) {
            x1 -= 7;
            y1 -= 5;
            x2 += 3;
            y2 += 3;
        }
        const QString wert = anzahl > 11 ? f[11].toString() : QString();
        if (!reprint || wert.isEmpty())
            continue;
        // A missing type letter becomes "-", which is in neither group below, so nothing is
        // printed for it.
        const QChar typ = anzahl < 11 || f[10].isEmpty() ? QLatin1Char('-') : f[10].at(0);
        if (QStringLiteral("asw").contains(typ)) {
            // Only "1" puts a cross in the box; any other value leaves it empty.
            if (wert == QLatin1String("1")) {
                c.PenColor = Qt::black;
                c.PenWidth = 3;
                c.Line(x1, y1, x2, y2);
                c.Line(x1, y2, x2, y1);
                c.PenWidth = 1;
            }
        } else if (QStringLiteral("AFfzm").contains(typ)) {
            // The canvas font is changed for the answer text and must be put back, as the caller
            // goes on using the same canvas.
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
            // The last line is passed with the flag set; a result other than 0 ends the filling,
            // and the remaining lines are left out.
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
    for (const QString& z : Zeilen) {
        text += z;
        text += QLatin1String("\r\n");
    }
    // Encoded first, because the comparison below is made with the bytes on disk.
    const QByteArray bytes = ToCp1252(text);
    // A rebuild that changed nothing leaves the file alone (no write, no wait for the disk).
    QFile alt(path);
    // The size is compared first, so a file of another length is not read at all. A missing file
    // also has size 0, but opening it fails, so an empty list is still written.
    if (alt.size() == bytes.size() && alt.open(QIODevice::ReadOnly) && alt.readAll() == bytes)
        return true;
    return WriteFileAtomically(path, bytes, error);
}

bool TPositionsliste::Laden(const QString& path, QString* error) { return ReadTextLines(path, Zeilen, error); }
