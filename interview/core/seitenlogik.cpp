// Page arithmetic of the screen interview.
#include "interview/core/seitenlogik.h"

#include "common/base/htmlurl.h"

#include <cmath>

// Computes what an interview page shows and how typed keys reach its buttons, from plain numbers
// and strings. A scale's points give the shown numbers, these become captions, and the captions in
// turn decide a button's shape and which keys pick it, so a change to the captions affects both.
// The only state carried between calls is the minus mode, which the caller keeps and passes in for
// each key. Texts go through one shared conversion before display.
QVector<TSkalenPunkt> SkalenPunkte(const TInterviewFrage& f, bool keineAngabe) {
    QVector<TSkalenPunkt> punkte;
    const int c = f.itemCount;
    const int s0 = f.minSkala;
    for (int i = 1; i <= c; ++i) {
        TSkalenPunkt p;
        p.item = i;
        if (f.descending) {
            p.wert = c - i + 1;
            p.gezeigt = s0 + c - i;
        } else {
            p.wert = i;
            p.gezeigt = s0 + i - 1;
        }
        // Leaves a gap instead of renumbering: five points from -2 show -2, -1, 1, 2 and keep the
        // values 1, 2, 4, 5.
        if (f.noCenter && p.gezeigt == 0)
            continue;
        punkte << p;
    }
    // Added after the loop, so the centre rule cannot drop this point although its gezeigt stays
    // 0.
    if (keineAngabe) {
        TSkalenPunkt p;
        p.wert = c + 1;
        p.item = c + 1;
        p.keineAngabe = true;
        punkte << p;
    }
    return punkte;
}

int MaxSpaltenZeilen(int formHoehe) {
    return formHoehe <= 500 ? 10 : 15;
}

TZeilenMass ZeilenLayout(int r, int w, int h, int formHoehe) {
    TZeilenMass m;
    m.maxSpItems = MaxSpaltenZeilen(formHoehe);
    if (r > m.maxSpItems) {
        // Both divisions round up. With 16 rows and at most 15 per column this gives 2 columns of
        // 8 rows; 31 rows give 3 columns of 11.
        m.spalten = (r - 1) / m.maxSpItems + 1;
        m.spItems = (r - 1) / m.spalten + 1;
        m.breite = w / m.spalten - (w / m.spalten) / 10;
        m.links = 15;
        m.hoehe = h / m.spItems;
        m.fontfac = m.spalten == 2 ? 0.9 : 0.63;
    } else {
        m.spalten = 1;
        m.spItems = r + 1;
        m.breite = w * 11 / 12;
        m.buttonFeldBreite = w - m.breite;
        m.links = (w - m.breite) / 2 - w / 20;
        // Divides by at least 6, so a few rows do not grow to fill the area: 3 rows in a height of
        // 600 are 100 high, not 150.
        m.hoehe = h / std::max(6, r + 1);
        m.fontfac = 1.0;
    }
    return m;
}

QString KnopfBeschriftung(QChar typ, int i, bool codesZeigen, int gezeigt) {
    static const QString klein = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
    static const QString gross = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");
    // Letters run out at item 26 and digits follow: item 27 is "1", item 36 is "0". Beyond that
    // the neutral sign returns even with codes shown.
    if (typ == QLatin1Char('w'))
        return codesZeigen && i >= 1 && i <= gross.size() ? QString(gross.at(i - 1)) : QStringLiteral("#");
    if (typ == QLatin1Char('s'))
        return codesZeigen ? QString::number(gezeigt) : QStringLiteral("°");
    return codesZeigen && i >= 1 && i <= klein.size() ? QString(klein.at(i - 1)) : QStringLiteral("°");
}

TKnopfForm KnopfFormVon(const QString& caption) {
    // Longer captions are ordinary button texts; without this test a word would get a shape from
    // its first letter.
    if (caption.isEmpty() || caption.size() > 3)
        return TKnopfForm::Normal;
    const QChar c = caption.at(0);
    if (c == QLatin1Char('>'))
        return TKnopfForm::Pfeil;
    // The minus sign is included so that negative scale points such as "-2" are round like the
    // positive ones.
    if (c == QChar(0x00B0) || c == QLatin1Char('-') || c.isDigit() || (c.unicode() >= 97 && c.unicode() <= 126))
        return TKnopfForm::Kreis;
    if (c == QLatin1Char('#') || (c.unicode() >= 65 && c.unicode() <= 96))
        return TKnopfForm::Quadrat;
    return TKnopfForm::Normal;
}

QVector<int> TastenTreffer(const QStringList& captions, const QString& taste, bool* minusModus) {
    QVector<int> treffer;
    if (taste.isEmpty())
        return treffer;
    bool minus = minusModus && *minusModus;
    if (!minus && taste == QLatin1String("-")) {
        if (minusModus)
            *minusModus = true;
        return treffer;
    }
    if (minus) {
        // The mode ends with this key whether or not a caption matches, so a mistyped key does not
        // affect the next one.
        if (minusModus)
            *minusModus = false;
        for (int i = 0; i < captions.size(); ++i)
            if (captions.at(i).size() >= 2 && captions.at(i).at(0) == QLatin1Char('-') &&
                captions.at(i).mid(1, 1).compare(taste, Qt::CaseInsensitive) == 0) {
                treffer << i;
                break;
            }
        return treffer;
    }
    if (taste == QLatin1String("0")) {
        // Deliberate: "0" picks the point captioned "0", and "10" only where there is none, not every
        // caption of two characters: those are the negative points too, so on a scale from -2 "0"
        // put "-2" and "-1" down and recorded -1, and the point 0 could not be typed at all.
        for (int i = 0; i < captions.size(); ++i)
            if (captions.at(i) == QLatin1String("0"))
                treffer << i;
        if (treffer.isEmpty())
            for (int i = 0; i < captions.size(); ++i)
                if (captions.at(i) == QLatin1String("10"))
                    treffer << i;
        return treffer;
    }
    for (int i = 0; i < captions.size(); ++i)
        if (captions.at(i).compare(taste, Qt::CaseInsensitive) == 0)
            treffer << i;
    return treffer;
}

// Ask this before TastenTreffer handles the same key, because that call clears the minus mode and
// the "0" of "-", "0" would then look like a plain one.
bool TasteSetztNieder(const QString& taste, bool minusModus) {
    return !minusModus && taste == QLatin1String("0");
}

// Height 900 with factor 1 gives 18; a text of 2000 characters divides that by 1.35, giving 13.
int AnredeSchriftgroesse(int formHoehe, double faktor, int textLaenge) {
    int groesse = int(std::lround(formHoehe / 50.0 * faktor));
    if (textLaenge > 1000)
        groesse = int(std::lround(groesse / (textLaenge * 0.175 / 1000.0 + 1.0)));
    return groesse;
}

QSize InterviewFenstergroesse(int bildBreite, int bildschirmHoehe) {
    int h = 900;
    switch (bildBreite) {
    case 800: h = 600; break;
    case 1024: h = 768; break;
    case 1200: h = 900; break;
    case 1400: h = 1080; break;
    case 1600: h = 1200; break;
    default: break;
    }
    // A height of 0 or less means no limit. Class 1024 on a screen 768 high needs 808, so the
    // window becomes 728 high and 971 wide.
    if (bildschirmHoehe > 0 && bildschirmHoehe < h + 40)
        h = bildschirmHoehe - 40;
    return QSize(int(std::lround(h / 3.0 * 4.0)), h);
}

QString AnzeigeText(const QString& text) {
    QString t = text;
    // Done before the conversion, so that it receives real line breaks and not two marks in angle
    // brackets.
    t.replace(QLatin1String("<cr><lf>"), QLatin1String("\r\n"), Qt::CaseInsensitive);
    return HtmlToFolieText(t);
}

QString ItemAnzeigeText(const QString& text) {
    // The long arrow is searched first, because "->" also matches inside "-->" one character later
    // and would leave a "-" behind: "Ja --> 5" must give "Ja".
    int p = text.indexOf(QLatin1String("-->"));
    if (p < 0)
        p = text.indexOf(QLatin1String("->"));
    return AnzeigeText((p < 0 ? text : text.left(p)).trimmed());
}

QString AnredeAnzeigeText(const QString& text) {
    QString t = AnzeigeText(text);
    // The blank itself stays as the word gap. A break without a blank before it is kept as a real
    // line end.
    t.replace(QLatin1String(" \r\n"), QLatin1String(" "));
    t.replace(QLatin1String(" \n"), QLatin1String(" "));
    return t;
}

QString ItemZeile(const TInterviewFrage& f, int i) {
    // The range check matters for the no-answer point, whose item number is one past the item
    // count and may have no line.
    return i >= 1 && i <= f.items.size() ? ItemAnzeigeText(f.items.at(i - 1)) : QString();
}
