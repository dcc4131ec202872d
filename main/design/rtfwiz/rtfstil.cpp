// RTF export settings and their style file.
#include "main/design/rtfwiz/rtfstil.h"

#include "common/base/textfile.h"

#include <QFileInfo>

namespace {

// The position in this list is the key's number throughout: zeile(), the font array in
// StilDateiLesen and gefunden in StilDateiSchreiben depend on this order. Entries must be lower
// case, since schluesselVon lowers what it looks up. The key "anleitung" holds the font of the
// salutation.
const QStringList Schluessel = {QStringLiteral("titel"), QStringLiteral("anleitung"), QStringLiteral("frage"),
                                QStringLiteral("items"), QStringLiteral("kommentar"), QStringLiteral("spalten"),
                                QStringLiteral("kasten"), QStringLiteral("tabulator")};

// A colour name and its value as 0xRRGGBB with the top byte 0; the table serves both directions of
// the conversion.
struct Farbname {
    const char* name;
    QRgb rgb;
};
const Farbname Farbnamen[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x800000}, {"clGreen", 0x008000}, {"clOlive", 0x808000},
    {"clNavy", 0x000080},   {"clPurple", 0x800080}, {"clTeal", 0x008080},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0xFF0000},    {"clLime", 0x00FF00},  {"clYellow", 0xFFFF00},
    {"clBlue", 0x0000FF},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0x00FFFF}, {"clWhite", 0xFFFFFF},
};

// The line of key `i` as written.
QString zeile(int i, const TRtfExportStil& s) {
    // The blanks after "=" are for the eye; reading trims them away.
    switch (i) {
    case 0: return QStringLiteral("Titel=  ") + SchriftAlsText(s.titel);
    case 1: return QStringLiteral("Anleitung= ") + SchriftAlsText(s.anrede);
    case 2: return QStringLiteral("Frage=  ") + SchriftAlsText(s.frage);
    case 3: return QStringLiteral("Items=  ") + SchriftAlsText(s.items);
    case 4: return QStringLiteral("Kommentar= ") + SchriftAlsText(s.kommentar);
    case 5: return QStringLiteral("Spalten= ") + QString::number(s.spalten);
    case 6: return QStringLiteral("Kasten= ") + s.kasten;
    default: return QStringLiteral("Tabulator= ") + (s.tabulator ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// The index of the export key a line holds, or -1.
int schluesselVon(const QString& zeile) {
    // Blanks and case around the key do not matter: " TITEL =x" gives 0. A line without "=" and
    // one with an unknown key both give -1, so callers pass over them.
    const int gleich = int(zeile.indexOf(QLatin1Char('=')));
    return gleich < 0 ? -1 : int(Schluessel.indexOf(zeile.left(gleich).trimmed().toLower()));
}

// Reading and writing share this test, so both end the export's part at the same line.
bool abschnitt(const QString& zeile) {
    return zeile.trimmed().startsWith(QLatin1Char('['));
}

} // namespace

QString StilFarbeAlsText(const QColor& c) {
    // rgb() carries the alpha value in its top byte; without the mask no opaque colour would match
    // the table.
    const QRgb rgb = c.rgb() & 0xFFFFFF;
    for (const Farbname& f : Farbnamen)
        if (f.rgb == rgb)
            return QString::fromLatin1(f.name);
    // $00BBGGRR: blue, green, red from the high byte down.
    return QStringLiteral("$00%1%2%3")
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor StilFarbeAusText(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return Qt::black;
    // Case is ignored because StilDateiLesen hands over its values in lower case.
    for (const Farbname& f : Farbnamen)
        if (t.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(f.rgb);
    if (t.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        // The lowest byte is red: "$00563412" gives red 0x12, green 0x34 and blue 0x56, the
        // reverse of what StilFarbeAlsText writes. Unreadable digits and unknown names end up as
        // black without a message.
        const uint v = t.mid(1).toUInt(&ok, 16);
        if (ok)
            return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
    }
    return Qt::black;
}

QString SchriftAlsText(const TRtfSchrift& s) {
    QStringList stile;
    if (s.fett)
        stile << QStringLiteral("fett");
    if (s.kursiv)
        stile << QStringLiteral("kursiv");
    if (s.unterstrichen)
        stile << QStringLiteral("unterstrichen");
    if (s.durchgestrichen)
        stile << QStringLiteral("durchgestrichen");
    return QStringLiteral("%1;%2;%3;%4")
        .arg(s.name, QString::number(s.punkte), stile.isEmpty() ? QStringLiteral("normal") : stile.join(QLatin1Char('/')),
             StilFarbeAlsText(s.farbe));
}

bool SchriftAusText(const QString& text, TRtfSchrift& s) {
    const QStringList teile = text.split(QLatin1Char(';'));
    // Changes go into a copy that replaces s at the very end, so a bad size leaves the whole font
    // untouched, its name included.
    TRtfSchrift neu = s;
    neu.name = teile.value(0).trimmed();
    // Parts missing at the end keep their former values: "arial;12" changes name and size but
    // neither styles nor colour.
    if (teile.size() > 1) {
        bool ok = false;
        const double punkte = teile.at(1).trimmed().toDouble(&ok);
        if (!ok || punkte <= 0)
            return false;
        neu.punkte = punkte;
    }
    if (teile.size() > 2) {
        const QString st = teile.at(2).toLower();
        // "normal" outweighs the other words. Once a third part is present it sets all four
        // styles, so a style it does not name is switched off.
        const bool normal = st.contains(QLatin1String("normal"));
        neu.fett = !normal && st.contains(QLatin1String("fett"));
        neu.kursiv = !normal && st.contains(QLatin1String("kursiv"));
        neu.unterstrichen = !normal && st.contains(QLatin1String("unterstrichen"));
        neu.durchgestrichen = !normal && st.contains(QLatin1String("durchgestrichen"));
    }
    if (teile.size() > 3)
        neu.farbe = StilFarbeAusText(teile.at(3));
    s = neu;
    return true;
}

QString SchriftBeschreibung(const TRtfSchrift& s) {
    QString t = QString::number(s.punkte) + QStringLiteral("pt");
    if (s.fett)
        t += QStringLiteral("; fett");
    if (s.kursiv)
        t += QStringLiteral("; kursiv");
    if (s.unterstrichen)
        t += QStringLiteral("; unterstrichen");
    if (s.durchgestrichen)
        t += QStringLiteral("; durchgestrichen");
    return t;
}

bool StilDateiLesen(const QString& datei, TRtfExportStil& stil, QString* fehler) {
    if (!QFileInfo::exists(datei))
        return true;
    QStringList zeilen;
    if (!ReadTextLines(datei, zeilen, fehler))
        return false;
    // Same order as the first five entries of Schluessel, since k indexes both.
    TRtfSchrift* schriften[] = {&stil.titel, &stil.anrede, &stil.frage, &stil.items, &stil.kommentar};
    for (const QString& original : std::as_const(zeilen)) {
        if (abschnitt(original))
            break; // the paper layout's sections
        const QString z = original.toLower();
        const int k = schluesselVon(z);
        if (k < 0)
            continue;
        // Cut at the first "=", so the value may contain further ones.
        const QString wert = z.mid(z.indexOf(QLatin1Char('=')) + 1).trimmed();
        if (k <= 4) {
            if (!SchriftAusText(wert, *schriften[k])) {
                if (fehler)
                    *fehler = QStringLiteral("\"%1\" ist keine gültige Schriftgröße (%2).").arg(
                        wert.section(QLatin1Char(';'), 1, 1).trimmed(), original.trimmed());
                return false;
            }
        } else if (k == 5) {
            // Text that is no number gives 0 and is passed over like 5 or -1; the former column
            // count then stays.
            const int n = wert.toInt();
            if (n >= 1 && n <= 4)
                stil.spalten = n;
        } else if (k == 6) {
            stil.kasten = wert.left(8);
        } else {
            // Anything but "0" switches tabs on. Files written here have "Spalten=" before
            // "Tabulator=", so the 1 set below replaces a larger number read earlier.
            stil.tabulator = wert != QLatin1String("0");
            // Blanks align one item a row.
            if (!stil.tabulator)
                stil.spalten = 1;
        }
    }
    return true;
}

bool StilDateiSchreiben(const QString& datei, const TRtfExportStil& stil, QString* fehler) {
    QStringList zeilen;
    if (QFileInfo::exists(datei)) {
        // An existing file that cannot be read is not written either, or its other sections would
        // be lost.
        if (!ReadTextLines(datei, zeilen, fehler))
            return false;
        bool gefunden[8] = {};
        int ende = int(zeilen.size()); // where the export's part ends
        // The search stops at the first section, so a line like "Titel=" inside a section is not
        // touched.
        for (int i = 0; i < zeilen.size(); ++i) {
            if (abschnitt(zeilen.at(i))) {
                ende = i;
                break;
            }
            const int k = schluesselVon(zeilen.at(i));
            if (k >= 0) {
                zeilen[i] = zeile(k, stil);
                gefunden[k] = true;
            }
        }
        // ende moves on with each insertion, which keeps the two lines in order and ahead of the
        // section. If a section starts at index 6, "Kasten=" goes to 6, "Tabulator=" to 7 and the
        // section's heading moves to 8.
        for (int k : {6, 7})
            if (!gefunden[k])
                zeilen.insert(ende++, zeile(k, stil));
    } else {
        for (int k = 0; k < 8; ++k)
            zeilen << zeile(k, stil);
    }
    return WriteTextLines(datei, zeilen, {}, fehler);
}
