/*
 * Holds the geometry of show objects and pages, and reads and writes a show as lines of
 * semicolon-separated fields. Boxes exist twice: in a norm space 1000 wide and 750 high, which is
 * what gets stored, and in pixels, which Layout derives from it for a given panel. Writing goes
 * from ShowDateiSchreiben through ShowZuZeilen to ShowObjektZuText; reading takes the mirrored
 * path from ShowDateiLesen. Both sides must agree on field order and on the markers that stand for
 * line breaks and semicolons inside a field. Reading builds a separate show and hands it over only
 * when every line was accepted.
 */
#include "present/core/showmodell.h"

#include "common/base/listutils.h"
#include "common/base/textfile.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

// Divides and rounds to the nearest whole number, with exact halves going to the even neighbour:
// 5/2 gives 2, 7/2 gives 4 and -5/2 gives -2. A zero denominator gives 0.
qint64 RundeBruch(qint64 zaehler, qint64 nenner) {
    if (nenner == 0)
        return 0;
    if (nenner < 0) {
        zaehler = -zaehler;
        nenner = -nenner;
    }
    qint64 q = zaehler / nenner;
    qint64 r = zaehler % nenner;
    // C++ division truncates towards zero; this step turns the quotient into the floor and makes
    // the remainder non-negative, which the half test below relies on. For -5/2 it changes q = -2,
    // r = -1 into q = -3, r = 1.
    if (r < 0) {
        r += nenner;
        --q;
    }
    if (2 * r > nenner || (2 * r == nenner && (q & 1)))
        ++q;
    return q;
}

// The result is a sum: 1 for the top edge, 6 for the bottom, 2 for left, 4 for right, and 0 for no
// handle. In a box from (0, 0) to (100, 50) the point (3, 48) is at the bottom left and gives 6 +
// 2 = 8. The edge tests limit the distance on the inner side only, so the point is expected to lie
// on the box.
int GriffAnPunkt(const TRechteck& p, int x, int y) {
    const bool oben = y - p.oben <= 8;
    const bool unten = p.unten - y <= 8;
    const bool links = x - p.links <= 8;
    const bool rechts = p.rechts - x <= 8;
    // Offset from the start of an 8 pixel handle in the middle of the edge: for a width of 100 it
    // starts at 46, so x from 46 to 54 hits it.
    const int dh = x - p.links - (p.rechts - p.links - 8) / 2;
    const int dv = y - p.oben - (p.unten - p.oben - 8) / 2;
    const bool hMitte = dh >= 0 && dh <= 8;
    const bool vMitte = dv >= 0 && dv <= 8;
    int griff = 0;
    if (oben && (links || rechts || hMitte))
        griff = 1;
    // In a box so low that the point is near both edges, the top wins; without the test the sum
    // would be 7. Left wins over right in the same way below.
    if (unten && (links || rechts || hMitte) && griff != 1)
        griff += 6;
    if (links && (oben || unten || vMitte))
        griff += 2;
    else if (rechts && (oben || unten || vMitte))
        griff += 4;
    return griff;
}

// The font follows the width alone, while the box is scaled by width and height separately. On a
// panel of 800 x 600 a base size of 20 becomes 16, and a corner at (125, 75) becomes (100, 60).
// The norm box stays untouched, so repeated resizing adds up no rounding errors. The panel size is
// kept for SetGrundgroesse.
void TShowObjekt::Layout(int w, int h) {
    panelBreite = w;
    panelHoehe = h;
    pixelSchrift = int(RundeBruch(qint64(grundgroesse) * w, 1000));
    pixel.links = int(RundeBruch(qint64(normRect.links) * w, 1000));
    pixel.rechts = int(RundeBruch(qint64(normRect.rechts) * w, 1000));
    pixel.oben = int(RundeBruch(qint64(normRect.oben) * h, 750));
    pixel.unten = int(RundeBruch(qint64(normRect.unten) * h, 750));
}

// Reverse of Layout for a box changed in pixels. It has to run before the next Layout, which
// overwrites the pixel box from the norm box. A panel side of 0 cannot be divided by: without a
// width the whole box is copied as it is, without a height only its vertical part.
void TShowObjekt::Normieren(int w, int h) {
    if (w == 0) {
        normRect = pixel;
        return;
    }
    normRect.links = int(RundeBruch(qint64(pixel.links) * 1000, w));
    normRect.rechts = int(RundeBruch(qint64(pixel.rechts) * 1000, w));
    normRect.oben = h ? int(RundeBruch(qint64(pixel.oben) * 750, h)) : pixel.oben;
    normRect.unten = h ? int(RundeBruch(qint64(pixel.unten) * 750, h)) : pixel.unten;
}

void TShowObjekt::SetGrundgroesse(int groesse) {
    const int alt = grundgroesse;
    grundgroesse = groesse;
    // The box grows with the font and keeps its top-left corner: going from 20 to 30 turns a width
    // of 200 into 300. Without a positive old size there is no ratio, and the box stays.
    if (alt > 0) {
        normRect.rechts = normRect.links + int(RundeBruch(qint64(normRect.Breite()) * groesse, alt));
        normRect.unten = normRect.oben + int(RundeBruch(qint64(normRect.Hoehe()) * groesse, alt));
    }
    Layout(panelBreite, panelHoehe);
}

int TShowSeite::ObjektAnPunkt(int x, int y) const {
    // Searched from the end, so where boxes overlap the object later in the list is found.
    for (int i = int(objekte.size()) - 1; i >= 0; --i)
        if (objekte[i].AnPunkt(x, y))
            return i;
    return -1;
}

TShow TShow::Neu() {
    TShow s;
    TShowSeite seite;
    seite.titel = QStringLiteral("Seite 1");
    s.seiten.append(seite);
    return s;
}

// The target is an insertion point counted before the page is taken out, so the page count itself
// means the end. With pages A, B, C, moving 0 to 2 gives B, A, C. A target of von + 1 leaves the
// order as it was.
void TShow::SeiteVerschieben(int von, int nach) {
    if (von < 0 || von >= seiten.size() || nach < 0 || nach > seiten.size() || von == nach)
        return;
    const TShowSeite seite = seiten[von];
    seiten.insert(nach, seite);
    // Inserting before the old place has pushed the original one further back, so its index is one
    // higher then.
    seiten.removeAt(nach < von ? von + 1 : von);
}

// --- writing

namespace {
// These are visible characters, not control codes: a record has to stay on one line, and a
// semicolon in a field would end it.
const QString kMarke = QStringLiteral("#13#10");
const QString kSemikolon = QStringLiteral("#59");

QString Wahr(bool b) { return b ? QStringLiteral("w") : QStringLiteral("f"); }

// Field text with the separator encoded; line breaks become markers without a trailing one.
QString FeldKodieren(QString text) {
    // The pair is replaced first; otherwise one Windows line break would become two markers.
    text.replace(QStringLiteral("\r\n"), kMarke).replace(QLatin1Char('\n'), kMarke).replace(QLatin1Char('\r'), kMarke);
    return text.replace(QLatin1Char(';'), kSemikolon);
}
} // namespace

// Every line gets a marker, the last one too: "a" and "b" become "a#13#10b#13#10". An empty list
// gives an empty text.
QString ZeilenZuMarken(const QStringList& zeilen) {
    QString t;
    for (const QString& z : zeilen)
        t += QString(z).replace(QLatin1Char(';'), kSemikolon) + kMarke;
    return t;
}

QString MarkenZuZeilen(QString text) {
    for (qsizetype at = text.indexOf(kMarke); at >= 0; at = text.indexOf(kMarke, at)) {
        text.remove(at, kMarke.size());
        // A marker at the very end is dropped without a break, which undoes the closing marker of
        // ZeilenZuMarken.
        if (text.size() > at + 1) {
            text.insert(at, QStringLiteral("\r\n"));
            at += 2;
        }
    }
    return text.replace(kSemikolon, QStringLiteral(";"));
}

// The style field: "b" bold, "i" italic, and the alignment of a box not centred, "l" left or "r"
// right (readers that know only "b" and "i" look for those letters alone).
static QString StilText(const TShowObjekt& o) {
    QString stil;
    if (o.fett)
        stil += QLatin1Char('b');
    if (o.kursiv)
        stil += QLatin1Char('i');
    // Alignment 2 is written as no letter, and the reader takes a missing letter as 2.
    if (o.ausrichtung == 1)
        stil += QLatin1Char('l');
    else if (o.ausrichtung == 3)
        stil += QLatin1Char('r');
    return stil;
}

// The field order is the one ShowObjektAusText cuts, so a change here needs the same change there.
// The content comes last and unencoded because the reader takes the whole rest of the line for it,
// semicolons included. Only the norm box is stored, not the pixel box.
QString ShowObjektZuText(const TShowObjekt& o) {
    QStringList f;
    f << QString::number(o.art) << QString::number(o.normRect.links) << QString::number(o.normRect.oben)
      << QString::number(o.normRect.rechts) << QString::number(o.normRect.unten) << ZeilenZuMarken(o.text)
      << Wahr(o.transparent) << FarbeAlsText(o.boxFarbe) << QString::number(o.grundgroesse) << o.schrift
      << StilText(o)
      << Wahr(o.schatten) << FarbeAlsText(o.schriftFarbe) << Wahr(o.kontur)
      << Wahr(o.fliesstext) << FeldKodieren(o.bezeichnung) << o.inhalt;
    return f.join(QLatin1Char(';'));
}

// The counts are the only sign of where a page ends: one header line, the page count, then for
// each page its own line, its object count and its objects. One page with three objects makes
// seven lines.
QStringList ShowZuZeilen(const TShow& show, const QString& umfrageName, const QLocale& locale) {
    QStringList z;
    z << QStringList{umfrageName, FarbeAlsText(show.hintergrundfarbe), FarbeAlsText(show.textfarbe),
                     FarbeAlsText(show.ueberschriftfarbe)}
             .join(QLatin1Char(';'));
    z << QString::number(show.seiten.size());
    for (const TShowSeite& s : show.seiten) {
        z << QStringList{FeldKodieren(s.titel), locale.toString(s.zeit, 'g', QLocale::FloatingPointShortest),
                         FeldKodieren(s.effekt)}
                 .join(QLatin1Char(';'));
        z << QString::number(s.objekte.size());
        for (const TShowObjekt& o : s.objekte)
            z << ShowObjektZuText(o);
    }
    return z;
}

// --- reading

namespace {
// Each call shortens the line by the field it returns, so the order of the calls is the order of
// the fields.
QString Schneiden(QString& zeile) { return CutFirstItem(zeile); }

// An empty text sets the value to 0, and the caller decides through leerIstNull whether that is
// acceptable.
bool Ganzzahl(const QString& text, bool leerIstNull, int& wert) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        wert = 0;
        return leerIstNull;
    }
    bool ok = false;
    wert = t.toInt(&ok);
    return ok;
}
} // namespace

// Works on a new object and assigns it at the end, so a failure leaves the caller's object
// unchanged. Empty position fields count as 0, but text that is no number fails.
bool ShowObjektAusText(const QString& text, TShowObjekt& o, QString* fehler) {
    QString zeile = text;
    int werte[5];
    for (int i = 0; i < 5; ++i) {
        const QString feld = Schneiden(zeile);
        if (!Ganzzahl(feld, true, werte[i])) {
            if (fehler)
                *fehler = QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(feld.left(40));
            return false;
        }
    }
    TShowObjekt n;
    n.art = werte[0];
    n.normRect = {werte[1], werte[2], werte[3], werte[4]};
    const QString textFeld = MarkenZuZeilen(Schneiden(zeile));
    // Splitting an empty text would give one empty line; an object without text needs an empty
    // list.
    n.text = textFeld.isEmpty() ? QStringList() : textFeld.split(QStringLiteral("\r\n"));
    n.transparent = Schneiden(zeile) == QLatin1String("w");
    // An unknown colour text is no error: the object keeps its default colour.
    n.boxFarbe = FarbeAusText(Schneiden(zeile)).value_or(n.boxFarbe);
    // A size that is no number fails for every kind of object, but only text objects take the
    // value. An empty, zero or negative size leaves the default.
    const QString groesse = Schneiden(zeile);
    int g = 0;
    if (!groesse.trimmed().isEmpty() && !Ganzzahl(groesse, false, g)) {
        if (fehler)
            *fehler = QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(groesse.left(40));
        return false;
    }
    // The stored box is already the box at this size: taken as it stands.
    if (n.art == ArtText && g > 0)
        n.grundgroesse = g;
    n.schrift = Schneiden(zeile);
    const QString stil = Schneiden(zeile);
    n.fett = stil.contains(QLatin1Char('b'));
    n.kursiv = stil.contains(QLatin1Char('i'));
    n.ausrichtung = stil.contains(QLatin1Char('l')) ? 1 : stil.contains(QLatin1Char('r')) ? 3 : 2;
    n.schatten = Schneiden(zeile) == QLatin1String("w");
    n.schriftFarbe = FarbeAusText(Schneiden(zeile)).value_or(n.schriftFarbe);
    n.kontur = Schneiden(zeile) == QLatin1String("w");
    n.fliesstext = Schneiden(zeile) == QLatin1String("w");
    n.bezeichnung = MarkenZuZeilen(Schneiden(zeile));
    n.inhalt = zeile;
    o = n;
    return true;
}

// Fills a new show and passes it on only after the last line, so a failure leaves show and survey
// name untouched. The counter nr holds the number of lines already taken, which is also the
// 1-based number of the current line for the messages.
bool ShowAusZeilen(const QStringList& zeilen, TShow& show, QString& umfrageName, QString* fehler) {
    int nr = 0;
    auto melden = [&](const QString& grund) {
        if (fehler)
            *fehler = QStringLiteral("Die Show-Datei ist in Zeile %1 fehlerhaft: %2").arg(nr).arg(grund);
        return false;
    };
    auto naechste = [&](QString& zeile) {
        if (nr >= zeilen.size()) {
            ++nr;
            return false;
        }
        zeile = zeilen[nr++];
        return true;
    };
    const QString unvollstaendig = QStringLiteral("Die Datei endet vorzeitig.");
    TShow neu;
    QString zeile;
    if (!naechste(zeile))
        return melden(unvollstaendig);
    const QString name = Schneiden(zeile);
    neu.hintergrundfarbe = FarbeAusText(Schneiden(zeile)).value_or(neu.hintergrundfarbe);
    neu.textfarbe = FarbeAusText(Schneiden(zeile)).value_or(neu.textfarbe);
    neu.ueberschriftfarbe = FarbeAusText(Schneiden(zeile)).value_or(neu.ueberschriftfarbe);
    int seiten = 0;
    if (!naechste(zeile))
        return melden(unvollstaendig);
    if (!Ganzzahl(Schneiden(zeile), false, seiten) || seiten < 0)
        return melden(QStringLiteral("Die Seitenzahl ist keine Zahl."));
    for (int p = 0; p < seiten; ++p) {
        TShowSeite seite;
        if (!naechste(zeile))
            return melden(unvollstaendig);
        seite.titel = MarkenZuZeilen(Schneiden(zeile));
        QString zeit = Schneiden(zeile).trimmed();
        zeit.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = true;
        seite.zeit = zeit.isEmpty() ? 0.0 : zeit.toDouble(&ok);
        if (!ok || !std::isfinite(seite.zeit) || seite.zeit < 0)
            return melden(QStringLiteral("Die Anzeigezeit ist keine Zahl."));
        seite.effekt = Schneiden(zeile);
        int objekte = 0;
        if (!naechste(zeile))
            return melden(unvollstaendig);
        if (!Ganzzahl(Schneiden(zeile), false, objekte) || objekte < 0)
            return melden(QStringLiteral("Die Anzahl der Objekte ist keine Zahl."));
        // Checked before the loop, so a count beyond the remaining lines fails at once and the
        // loop can ignore the result of naechste.
        if (objekte > zeilen.size() - nr)
            return melden(unvollstaendig);
        for (int i = 0; i < objekte; ++i) {
            naechste(zeile);
            TShowObjekt o;
            QString grund;
            if (!ShowObjektAusText(zeile, o, &grund))
                return melden(grund);
            // The file does not hold these counters; they are rebuilt here, running text and
            // headings apart. Other kinds of object are not counted.
            if (o.art == ArtText)
                ++(o.fliesstext ? seite.anzahlTexte : seite.anzahlUeberschriften);
            seite.objekte.append(o);
        }
        neu.seiten.append(seite);
    }
    show = neu;
    umfrageName = name;
    return true;
}

bool ShowDateiLesen(const QString& pfad, TShow& show, QString& umfrageName, QString* fehler) {
    QStringList zeilen;
    QString grund;
    if (!ReadTextLines(pfad, zeilen, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Show-Datei %1 kann nicht gelesen werden: %2").arg(pfad, grund);
        return false;
    }
    return ShowAusZeilen(zeilen, show, umfrageName, fehler);
}

bool ShowDateiSchreiben(const QString& pfad, const TShow& show, const QString& umfrageName, QString* fehler) {
    const QStringList zeilen = ShowZuZeilen(show, umfrageName);
    bool verlustfrei = true;
    // The flag covers the whole text: a single character that does not fit switches the entire
    // file to UTF-8, so the two encodings are never mixed.
    const QByteArray bytes = ToCp1252(zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &verlustfrei);
    // Text that the code page cannot hold is written as UTF-8, which the reader takes as well.
    const QByteArray daten = verlustfrei ? bytes : (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    QString grund;
    if (!WriteFileAtomically(pfad, daten, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Show kann nicht gespeichert werden: %1").arg(grund);
        return false;
    }
    return true;
}

// Returns up to two existing survey files from the show's folder, as absolute paths: first the one
// the show names, then the one with the show's own base name.
QStringList ShowBefragungen(const QString& qas, const QString& umfrageName) {
    const QFileInfo show(qas);
    const QDir ordner = show.absoluteDir();
    QStringList l;
    if (!umfrageName.isEmpty()) {
        // The name is written in lower case: the file of exactly that name first, else one whose
        // name differs only in case.
        QString genannt;
        for (const QFileInfo& fi : ordner.entryInfoList({QStringLiteral("*.qdf")}, QDir::Files, QDir::Name)) {
            if (fi.completeBaseName() == umfrageName) {
                genannt = fi.absoluteFilePath();
                break;
            }
            // Only the first file that differs in case is remembered, and the search goes on
            // because an exact match may still follow and replaces it.
            if (genannt.isEmpty() && fi.completeBaseName().toLower() == umfrageName.toLower())
                genannt = fi.absoluteFilePath();
        }
        if (!genannt.isEmpty())
            l << genannt;
    }
    const QString eigene = ordner.filePath(show.completeBaseName() + QStringLiteral(".qdf"));
    // Both may be the same file: a show "kunden.qas" that names the survey "kunden" gives one
    // entry, not two.
    if (QFileInfo(eigene).isFile() && !l.contains(eigene))
        l << eigene;
    return l;
}
