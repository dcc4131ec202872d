// Reading the web data file (.dta), the e-mail folder file (.dte) and the pre-assignment file.
// A file of 100,000 submissions is read line by line on views of the text: a line's fields are
// found without copying it, and only values that hold percent codes are decoded into new text.
#include "webfetch/core/webdatei.h"

#include "common/base/htmlurl.h"
#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/counting/paralleltasks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

const QString kAndere = QStringLiteral("|\"");

bool istKopfzeile(const QString& zeile) {
    return zeile.isEmpty() || zeile.startsWith(u'!') || zeile.startsWith(u'[') || !zeile.contains(u'~');
}

bool nurZiffernUndMinus(QStringView text) {
    for (QChar c : text)
        if (!c.isDigit() && c != u'-')
            return false;
    return true;
}

// The number text with only the system's decimal mark (the other mark turned into it, of several
// only the last kept) and without blanks, appended to `ziel`.
void dezimalNormalisieren(QStringView text, QChar sep, QString& ziel) {
    const QChar andere = sep == u',' ? QLatin1Char('.') : QLatin1Char(',');
    const qsizetype anfang = ziel.size();
    int marken = 0;
    for (QChar c : text) {
        if (c == u' ')
            continue;
        if (c == andere)
            c = sep;
        if (c == sep)
            ++marken;
        ziel += c;
    }
    for (qsizetype i = ziel.lastIndexOf(sep) - 1; marken > 1 && i >= anfang; --i)
        if (ziel[i] == sep) {
            ziel.remove(i, 1);
            --marken;
        }
}

QString mittelwertText(double v, QChar sep) {
    QString t = QString::number(std::round(v * 1000.0) / 1000.0, 'f', 3);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t.replace(u'.', sep);
}

void zahlAnhaengen(QString& ziel, int n) {
    char puffer[16];
    const char* ende = std::to_chars(puffer, puffer + sizeof puffer, n).ptr;
    for (const char* p = puffer; p < ende; ++p)
        ziel += QLatin1Char(*p);
}

// The first place of `muster` in `text` from `ab`, found by the quick search for one of its
// characters (`anker`, the one least likely in web data) and a comparison around it.
qsizetype finde(QStringView text, QStringView muster, qsizetype anker, qsizetype ab = 0) {
    const QChar a = muster[anker];
    for (qsizetype p = text.indexOf(a, ab + anker); p >= 0; p = text.indexOf(a, p + 1)) {
        const qsizetype anfang = p - anker;
        if (anfang >= ab && text.mid(anfang, muster.size()) == muster)
            return anfang;
    }
    return -1;
}

// The text as it goes into a cell: decoded when it holds percent codes or a "+".
QString dekodiert(QStringView roh) {
    if (roh.contains(u'%') || roh.contains(u'+'))
        return UrlDecodeValue(roh);
    return roh.toString();
}

// A whole number of decimal digits with an optional leading "-" (nothing else around it).
bool alsInt(QStringView text, int& wert) {
    qsizetype i = 0;
    const bool minus = !text.isEmpty() && text[0] == u'-';
    if (minus)
        ++i;
    if (i >= text.size() || text.size() - i > 9)
        return false; // no digit, or more than an int holds for sure
    int v = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
    }
    wert = minus ? -v : v;
    return true;
}

// Where the "other" part of a choice cell begins, or -1.
qsizetype anderePos(const QString& zelle) {
    for (qsizetype p = zelle.indexOf(u'|'); p >= 0; p = zelle.indexOf(u'|', p + 1))
        if (p + 1 < zelle.size() && zelle[p + 1] == u'"')
            return p;
    return -1;
}

} // namespace

QChar SystemDezimalzeichen() {
    return QLocale().decimalPoint() == QStringLiteral(",") ? QLatin1Char(',') : QLatin1Char('.');
}

// --------------------------------------------------------------------------------------- numbers

bool WebZahlLesen(QStringView text, double& wert, QChar sep) {
    const QChar andere = sep == u',' ? QLatin1Char('.') : QLatin1Char(',');
    char puffer[96];
    int n = 0;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            puffer[n++] = '-';
        ++i;
    }
    const int anfang = n;
    bool marke = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= u'0' && c.unicode() <= u'9') {
            if (n >= int(sizeof puffer) - 2)
                return false;
            puffer[n++] = char(c.unicode());
        } else if (c == sep) {
            if (marke)
                return false; // a second mark: no number
            marke = true;
            if (n == anfang)
                puffer[n++] = '0'; // a lone mark reads as 0
            puffer[n++] = '.';
        } else if (c == andere) {
            return false;
        } else {
            break;
        }
    }
    if (n == anfang)
        return false;
    double v = 0;
    const auto [ende, fehler] = std::from_chars(puffer, puffer + n, v);
    if (fehler != std::errc() || ende != puffer + n || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

bool WebZahlLesen(QStringView text, double& wert) {
    return WebZahlLesen(text, wert, SystemDezimalzeichen());
}

// --------------------------------------------------------------------------------------- the file

void KopfzeilenEntfernen(QStringList& zeilen) {
    qsizetype n = 0;
    while (n < zeilen.size() && istKopfzeile(zeilen[n]))
        ++n;
    zeilen.remove(0, n);
}

namespace {

// The lines of the bytes (CR, LF and CR LF end a line; a break at the very end adds none), each
// read as UTF-8; false when a line is no valid UTF-8. Blocks of lines are read on several threads.
bool utf8Zeilen(const QByteArray& bytes, QStringList& zeilen) {
    std::vector<std::pair<qsizetype, qsizetype>> grenzen; // start and length of each line
    grenzen.reserve(static_cast<size_t>(bytes.size() / 64 + 1));
    const char* d = bytes.constData();
    const qsizetype n = bytes.size();
    qsizetype anfang = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (c != '\r' && c != '\n')
            continue;
        grenzen.emplace_back(anfang, i - anfang);
        if (c == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        anfang = i + 1;
    }
    if (anfang < n)
        grenzen.emplace_back(anfang, n - anfang);
    const size_t m = grenzen.size();
    const int teile = CountCore::taskCount(m, 4000);
    std::vector<QStringList> bloecke(static_cast<size_t>(teile));
    std::vector<char> gut(static_cast<size_t>(teile), 1);
    CountCore::runTasks(teile, [&](int t) {
        const auto [von, bis] = CountCore::taskRange(m, teile, t);
        QStringList& block = bloecke[static_cast<size_t>(t)];
        block.reserve(static_cast<qsizetype>(bis - von));
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        for (size_t j = von; j < bis; ++j) {
            block.append(utf8.decode(QByteArrayView(d + grenzen[j].first, grenzen[j].second)));
            if (utf8.hasError()) {
                gut[static_cast<size_t>(t)] = 0;
                return;
            }
        }
    });
    if (std::find(gut.begin(), gut.end(), 0) != gut.end())
        return false;
    zeilen.clear();
    zeilen.reserve(static_cast<qsizetype>(m));
    for (QStringList& block : bloecke)
        for (QString& z : block)
            zeilen.append(std::move(z));
    return true;
}

} // namespace

bool WebDateiLaden(const QString& datei, QStringList& zeilen, QString* fehler) {
    zeilen.clear();
    if (!QFileInfo(datei).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Nicht vorhanden: ") + QDir::toNativeSeparators(datei);
        return false;
    }
    QFile f(datei);
    QByteArray bytes;
    if (f.open(QIODevice::ReadOnly))
        bytes = f.readAll();
    if (!f.isOpen() || f.error() != QFileDevice::NoError) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(datei), f.errorString());
        return false;
    }
    // UTF-8 with or without byte-order mark; any other text (UTF-16, Windows-1252) the common way
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
        !utf8Zeilen(bom ? bytes.mid(3) : bytes, zeilen))
        zeilen = SplitLines(DecodeText(bytes));
    KopfzeilenEntfernen(zeilen);
    return true;
}

void ZeilenOrdnen(QStringList& zeilen, bool klassisch) {
    if (klassisch) {
        qint64 laufend = 0;
        for (QString& zeile : zeilen) {
            const qsizetype tilde = zeile.indexOf(u'~');
            if (tilde < 0)
                continue;
            qsizetype a = tilde;
            while (a > 0 && zeile[a - 1].isDigit())
                --a;
            bool ok = false;
            const qint64 stempel = zeile.mid(a, tilde - a).toLongLong(&ok);
            if (!ok)
                continue; // no stamp to order by; the reader rejects the line
            if (stempel < laufend) {
                laufend += 10;
                zeile = QString::number(laufend) + zeile.mid(tilde);
            } else {
                laufend = stempel;
            }
        }
        return;
    }
    std::vector<std::pair<QString, qsizetype>> schluessel;
    schluessel.reserve(static_cast<size_t>(zeilen.size()));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const QString prefix = zeilen[i].section(u'~', 0, 0);
        schluessel.emplace_back(prefix.section(u'-', 2, 2).toCaseFolded(), i);
    }
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList geordnet;
    geordnet.reserve(zeilen.size());
    for (const auto& [k, i] : schluessel)
        geordnet.append(zeilen[i]);
    zeilen = geordnet;
}

bool HatTanSpalte(const QStringList& zeilen) {
    for (qsizetype i = 0; i < qMin<qsizetype>(2, zeilen.size()); ++i)
        if (zeilen[i].contains(QStringLiteral("~tan="), Qt::CaseInsensitive))
            return true;
    return false;
}


// --------------------------------------------------------------------------------------- cells

bool ZellwertBerechnen(QChar kind, QChar typ, int items, QStringView wert, QString& zelle, QChar sep) {
    const bool andererText = kind == u'S';
    if (!andererText && wert.isEmpty()) {
        zelle.resize(0);
        return true;
    }
    const bool wahl = typ == u'a' || typ == u'w';
    const qsizetype bar = wahl ? anderePos(zelle) : -1;
    if (andererText) {
        if (!wahl) {
            zelle.resize(0);
        } else {
            if (bar >= 0)
                zelle.truncate(bar);
            if (!wert.isEmpty()) {
                zelle += kAndere;
                zelle += wert;
                zelle += QLatin1Char('"');
            }
        }
        return true;
    }
    const QStringView v = wert.trimmed();
    switch (typ.unicode()) {
    case u'a':
    case u'w': {
        const qsizetype ende = bar >= 0 ? bar : zelle.size(); // end of the letters
        int k = 0;
        const bool ok = nurZiffernUndMinus(v) && alsInt(v, k);
        if (!nurZiffernUndMinus(v) || (ok && k > items)) {
            // a faulty value takes the letters' place (single choice) or joins them
            const QString text = typ == u'a' && !nurZiffernUndMinus(v) ? v.toString().toLower() : v.toString();
            if (typ == u'a')
                zelle.replace(0, ende, text);
            else
                zelle.insert(ende, text);
            return false;
        }
        if (!ok)
            return false;
        if (typ == u'a') {
            if (k < 0)
                zelle.remove(0, ende);
            else
                zelle.replace(0, ende, QChar(char16_t(u'a' + k)));
        } else if (k >= 0) {
            zelle.insert(ende, QChar(char16_t(u'A' + k)));
        }
        return true;
    }
    case u's': {
        if (v == u"-") {
            zelle.resize(0);
            return true;
        }
        if (v == u"-1") {
            zelle.resize(0);
            zelle += QStringLiteral("1000");
            return true;
        }
        if (!nurZiffernUndMinus(v)) {
            zelle = v.toString();
            return false;
        }
        int k = 0;
        if (!alsInt(v, k))
            return false;
        if (k > items && k < 990) {
            zelle = v.toString();
            return false;
        }
        zelle.resize(0);
        zahlAnhaengen(zelle, k + 1);
        return true;
    }
    case u'A': {
        // Deliberate: a list answer is read, though the cells of other letters stay empty. Both web
        // forms send the entry's index from 0, their "bitte wählen" option -1 (an empty cell: no
        // answer); the cell holds the entry's number, the index + 1, as the answer is stored. An index
        // beyond the list gives the number it would have, any other value (no whole number, or one
        // below -1) stays as it came, blanks around it removed; both are faulty.
        if (v == u"-1") {
            zelle.resize(0);
            return true;
        }
        int k = 0;
        if (!nurZiffernUndMinus(v) || !alsInt(v, k) || k < -1) {
            zelle = v.toString();
            return false;
        }
        zelle.resize(0);
        zahlAnhaengen(zelle, k + 1);
        return k < items;
    }
    case u'm': {
        zelle.resize(0);
        if (wert.contains(u"--"))
            return true;
        for (QChar c : wert)
            if (c != u' ')
                zelle += c;
        if (zelle == u"-")
            return true;
        const qsizetype strich = zelle.indexOf(u'-', 1);
        if (strich > 0) {
            // a range "from-to" stands for its mean
            QString links, rechts;
            dezimalNormalisieren(QStringView(zelle).left(strich), sep, links);
            dezimalNormalisieren(QStringView(zelle).mid(strich + 1), sep, rechts);
            double a = 0, b = 0;
            const bool zahlen = WebZahlLesen(links, a, sep) && WebZahlLesen(rechts, b, sep);
            zelle = zahlen ? mittelwertText((a + b) / 2.0, sep) : QString();
            return true;
        }
        const QString roh = zelle;
        zelle.resize(0);
        dezimalNormalisieren(roh, sep, zelle);
        double z = 0;
        return WebZahlLesen(zelle, z, sep);
    }
    case u'f':
    case u'F':
        zelle.resize(0);
        zelle += wert;
        if (wert.contains(u'\\') && zelle.contains(QStringLiteral("\\\"")))
            zelle.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        return true;
    default:
        zelle.resize(0);
        return true;
    }
}

bool ZellwertBerechnen(QChar kind, QChar typ, int items, const QString& wert, QString& zelle) {
    return ZellwertBerechnen(kind, typ, items, QStringView(wert), zelle, SystemDezimalzeichen());
}

// --------------------------------------------------------------------------------------- lines

namespace {

// One field of the answer part: its text up to the "&" that begins the next field. A piece without
// "=" belongs to the value before it (an "&" the sender left unencoded).
// True when a character of the text is a "%" or a "+" (then it must be decoded).
bool kodiert(QStringView text) {
    for (QChar c : text)
        if (c == u'%' || c == u'+')
            return true;
    return false;
}

// True when "submit=" ends at one of the "=" of the field.
bool sendeFeld(QStringView feld) {
    for (qsizetype i = 6; i < feld.size(); ++i)
        if (feld[i] == u'=' && feld.mid(i - 6, 6) == u"submit")
            return true;
    return false;
}

// One field: its first "=" at `gleich`.
bool feldEinlesen(QStringView feld, qsizetype gleich, const TWebTabelle& tabelle, std::vector<QString>& zellen,
                  QChar sep) {
    if (gleich < 0 || sendeFeld(feld))
        return true;
    const QChar kind = feld.at(0) == u'S' ? QLatin1Char('S') : QLatin1Char('F');
    QStringView name = feld.mid(1, gleich - 1);
    if (name.endsWith(u"%5B%5D", Qt::CaseInsensitive))
        name.chop(6); // a check box's "[]", sent encoded
    QString dekodiert_;
    if (kodiert(name)) {
        dekodiert_ = UrlDecodeValue(name);
        name = dekodiert_;
    }
    if (name.endsWith(u"[]"))
        name.chop(2);
    int n = 0;
    if (!alsInt(name, n) || n < 1 || n > tabelle.frageAnzahl())
        return false;
    const QStringView roh = feld.mid(gleich + 1);
    QString& zelle = zellen[static_cast<size_t>(n - 1)];
    if (kodiert(roh))
        return ZellwertBerechnen(kind, tabelle.typ(n), tabelle.itemZahl(n), QStringView(UrlDecodeValue(roh)), zelle,
                                 sep);
    return ZellwertBerechnen(kind, tabelle.typ(n), tabelle.itemZahl(n), roh, zelle, sep);
}

// Reads the fields of the answer part in one pass: a field runs to the "&" before the next piece
// that holds a "="; a piece without "=" belongs to the value before it (an "&" the sender left
// unencoded). False when a field was faulty.
bool felderEinlesen(QStringView rest, const TWebTabelle& tabelle, std::vector<QString>& zellen, QChar sep) {
    bool fehlerfrei = true;
    qsizetype feldAnfang = -1, feldEnde = -1, feldGleich = -1; // the open field
    const auto abschliessen = [&] {
        if (feldAnfang >= 0 && !feldEinlesen(rest.mid(feldAnfang, feldEnde - feldAnfang),
                                             feldGleich < 0 ? -1 : feldGleich - feldAnfang, tabelle, zellen, sep))
            fehlerfrei = false;
    };
    qsizetype stueckAnfang = 0, stueckGleich = -1;
    const qsizetype n = rest.size();
    for (qsizetype i = 0; i <= n; ++i) {
        if (i < n && rest[i] != u'&') {
            if (rest[i] == u'=' && stueckGleich < 0)
                stueckGleich = i;
            continue;
        }
        if (i > stueckAnfang) { // a piece ends here
            if (stueckGleich >= 0 || feldAnfang < 0) {
                abschliessen();
                feldAnfang = stueckAnfang;
                feldGleich = stueckGleich;
            }
            feldEnde = i; // a piece without "=" is glued onto the open field
        }
        stueckAnfang = i + 1;
        stueckGleich = -1;
    }
    abschliessen();
    return fehlerfrei;
}

bool zeitStempel(QStringView zeile, qint64& stempel) {
    const qsizetype tilde = zeile.indexOf(u'~');
    if (tilde < 0)
        return false;
    qsizetype a = tilde;
    while (a > 0 && zeile[a - 1].isDigit())
        --a;
    if (tilde - a != 10)
        return false;
    bool ok = false;
    stempel = zeile.mid(a, 10).toLongLong(&ok);
    return ok;
}

bool webZeileEinlesen(QStringView zeile, const TWebTabelle& tabelle, TWebZeile& ergebnis, QChar sep) {
    if (zeile.startsWith(u'!') || zeile.startsWith(u'['))
        return false;
    const qsizetype tilde = zeile.indexOf(u'~');
    if (tilde < 0 || !zeile.contains(u'='))
        return false;
    // an answer field ("&F", "~F", "&S", "~S") or a TAN ("~TAN") must stand in the line
    bool feldDa = false;
    for (qsizetype i = 0; i + 1 < zeile.size() && !feldDa; ++i) {
        const QChar c = zeile[i];
        if (c != u'&' && c != u'~')
            continue;
        const QChar d = zeile[i + 1];
        feldDa = d == u'F' || d == u'S' || (c == u'~' && zeile.mid(i + 1, 3) == u"TAN");
    }
    if (!feldDa)
        return false;
    qint64 stempel = 0;
    if (!zeitStempel(zeile, stempel))
        return false;

    thread_local std::vector<QString> zellen;
    const int n = tabelle.frageAnzahl();
    if (static_cast<int>(zellen.size()) < n)
        zellen.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        zellen[static_cast<size_t>(i)].resize(0);

    ergebnis = TWebZeile{};
    ergebnis.stempel = stempel;
    QStringView rest = zeile.mid(tilde + 1);
    if (rest.startsWith(u"TAN=")) {
        const qsizetype amp = rest.indexOf(u'&', 4);
        ergebnis.tan = dekodiert(rest.mid(4, amp < 0 ? rest.size() - 4 : amp - 4));
        ergebnis.tan.remove(u' ');
        rest = amp < 0 ? QStringView() : rest.mid(amp);
    } else if (rest.startsWith(u"PIN")) {
        const qsizetype amp = rest.indexOf(u'&');
        rest = amp < 0 ? QStringView() : rest.mid(amp);
    }
    const qsizetype ok = finde(rest, u"&OK=", 2);
    if (ok >= 0)
        rest.truncate(ok);

    ergebnis.fehlerhaft = !felderEinlesen(rest, tabelle, zellen, sep);
    ergebnis.setzeZellen(zellen, n);
    return true;
}

// The exact rule of IstLeereWebZeile on a copy of the line's answer part.
bool leerNachRegel(QStringView zeile, qsizetype tilde) {
    QString rest = zeile.mid(tilde + 1).toString();
    for (const QString& ende : {QStringLiteral("&OK=J"), QStringLiteral("&OK=Y")}) {
        const qsizetype p = rest.indexOf(ende);
        if (p >= 0)
            rest.remove(p, ende.size());
    }
    for (int mal = 0; mal < 2; ++mal) {
        const qsizetype p = rest.indexOf(QStringLiteral("TAN="));
        if (p >= 0) {
            const qsizetype amp = rest.indexOf(u'&', p);
            rest.remove(p, amp < 0 ? rest.size() - p : amp - p);
        }
        const qsizetype last = rest.indexOf(QStringLiteral("last="));
        if (last >= 0)
            rest.truncate(last);
    }
    return rest.size() < 4;
}

// A line holds no answers when its first "=" stands before its first "~" (or it has a "~" and no
// "="), or when fewer than 4 characters remain behind the "~" once the end marker, the TAN and a
// trailing "last=" part are taken off.
bool leereWebZeile(QStringView zeile) {
    const qsizetype tilde = zeile.indexOf(u'~');
    const qsizetype gleich = zeile.indexOf(u'=');
    if (tilde >= 0 && (gleich < 0 || gleich < tilde))
        return true;
    const QStringView rest = zeile.mid(tilde + 1);
    if (finde(rest, u"last=", 4) < 0) {
        // what the TAN takes at most; the answers behind it must leave 4 characters
        qsizetype tan = 0;
        for (qsizetype p = finde(rest, u"TAN=", 2), mal = 0; p >= 0 && mal < 2; p = finde(rest, u"TAN=", 2, p + 1), ++mal) {
            const qsizetype amp = rest.indexOf(u'&', p);
            tan += (amp < 0 ? rest.size() : amp) - p;
        }
        if (rest.size() - tan - 10 >= 4)
            return false;
    }
    return leerNachRegel(zeile, tilde);
}

} // namespace

bool IstLeereWebZeile(const QString& zeile) {
    return leereWebZeile(zeile);
}

bool ZeitStempel(const QString& zeile, qint64& stempel) {
    return zeitStempel(zeile, stempel);
}

bool WebZeileEinlesen(const QString& zeile, const TWebTabelle& tabelle, TWebZeile& ergebnis) {
    return webZeileEinlesen(zeile, tabelle, ergebnis, SystemDezimalzeichen());
}

void WebDateiEinlesen(const QStringList& zeilen, TWebTabelle& tabelle, int zeilenLimit) {
    tabelle.zeilen.clear();
    const QChar sep = SystemDezimalzeichen();
    const qsizetype n = zeilen.size();
    // Lines over the length limit are taken only when the user says so, asked in file order.
    std::vector<char> weglassen(static_cast<size_t>(n), 0);
    for (qsizetype j = 0; j < n; ++j) {
        const QString& roh = zeilen[j];
        if (zeilenLimit > 0 && roh.size() > zeilenLimit && !leereWebZeile(roh) &&
            AskUser(QStringLiteral("Achtung: Zeile %1 hat %2 Zeichen.\r\nDas ist länger als das eingestellte "
                                   "Limit von %3 Zeichen!\r\n\r\nZeile trotzdem übernehmen?")
                        .arg(j)
                        .arg(roh.size())
                        .arg(zeilenLimit),
                    mtWarning, mbYesNo) != mrYes)
            weglassen[static_cast<size_t>(j)] = 1;
    }
    // The lines are read on several threads, each a block of lines, and joined in file order.
    TProgressScope fortschritt(QStringLiteral("Webdaten einlesen"), 1);
    const int teile = CountCore::taskCount(static_cast<size_t>(n), 4000);
    std::vector<std::vector<TWebZeile>> bloecke(static_cast<size_t>(teile));
    CountCore::runTasks(teile, [&](int t) {
        const auto [von, bis] = CountCore::taskRange(static_cast<size_t>(n), teile, t);
        std::vector<TWebZeile>& block = bloecke[static_cast<size_t>(t)];
        block.reserve(bis - von);
        for (size_t j = von; j < bis; ++j) {
            const QStringView roh = zeilen[static_cast<qsizetype>(j)];
            if (weglassen[j] || roh.isEmpty() || leereWebZeile(roh))
                continue;
            // A line from an e-mail carries the mail's time before the submission's own stamp.
            const QStringView hinten = roh.mid(roh.indexOf(u'~') + 1);
            bool mitMailZeit = hinten.size() >= 10 && hinten.contains(u'~');
            for (int i = 0; mitMailZeit && i < 10; ++i)
                mitMailZeit = hinten[i].isDigit();
            TWebZeile zeile;
            if (webZeileEinlesen(mitMailZeit ? hinten : roh, tabelle, zeile, sep))
                block.push_back(std::move(zeile));
        }
    });
    size_t gesamt = 0;
    for (const auto& block : bloecke)
        gesamt += block.size();
    tabelle.zeilen.reserve(gesamt);
    for (auto& block : bloecke)
        for (TWebZeile& z : block)
            tabelle.zeilen.push_back(std::move(z));
    fortschritt.step(1);
}

// --------------------------------------------------------------------------------------- e-mail

bool EmailOrdnerEinlesen(const QString& ordner, const QString& dteDatei, QString* fehler) {
    QStringList webed;
    QString befragung;
    int datenZeilen = 0;
    const QFileInfoList dateien =
        QDir(ordner).entryInfoList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : dateien) {
        QString text;
        if (!ReadTextFile(info.absoluteFilePath(), text) || text.isEmpty())
            continue;
        QString einsendung;
        for (const QString& zeile : SplitLines(text)) {
            const qsizetype p = zeile.indexOf(QStringLiteral("fgbname="));
            if (p >= 0) {
                einsendung = zeile.mid(p);
                break;
            }
        }
        const qsizetype amp = einsendung.indexOf(u'&');
        if (amp < 0)
            continue;
        const QString schluessel = einsendung.left(amp).toLower();
        if (befragung.isEmpty()) {
            befragung = schluessel;
            webed.append(QStringLiteral(" - Emaildaten der Befragung: ") +
                         einsendung.mid(8, amp - 8).left(100).toUpper());
        }
        if (schluessel != befragung)
            continue;
        webed.append(QString::number(info.lastModified().toSecsSinceEpoch()) + QLatin1Char('~') +
                     einsendung.mid(amp + 1));
        ++datenZeilen;
    }
    if (datenZeilen == 0) {
        if (fehler)
            *fehler = QStringLiteral("Im Ordner %1 liegen keine E-Mail-Daten einer Befragung.")
                          .arg(QDir::toNativeSeparators(ordner));
        return false;
    }
    return WriteTextLines(dteDatei, webed, {true, LineEnding::CrLf}, fehler);
}

// --------------------------------------------------------------------------------------- pre-assignment

void VorbelegungEintragen(TWebTabelle& tabelle, const QString& vblgDatei) {
    if (tabelle.typ(1).toLower() != u'f' || !QFileInfo(vblgDatei).isFile())
        return;
    QStringList zeilen;
    if (!ReadTextLines(vblgDatei, zeilen))
        return;
    // The last set with a key wins.
    QHash<QString, QStringList> saetze;
    for (const QString& zeile : zeilen) {
        const QStringList items = zeile.split(u';');
        if (items.size() < 2)
            continue;
        const QString schluessel = items[1].section(u':', 1);
        QStringList werte;
        for (qsizetype i = 2; i < items.size(); ++i)
            werte.append(items[i].section(u':', 1));
        saetze.insert(schluessel, werte);
    }
    const int fragen = tabelle.frageAnzahl();
    for (TWebZeile& zeile : tabelle.zeilen) {
        const auto it = saetze.constFind(zeile.zelleText(1));
        if (it == saetze.constEnd())
            continue;
        std::vector<QString> zellen(static_cast<size_t>(fragen));
        for (int f = 1; f <= fragen; ++f)
            zellen[static_cast<size_t>(f - 1)] = zeile.zelleText(f);
        for (qsizetype i = 0; i < it->size() && i + 2 <= fragen; ++i)
            zellen[static_cast<size_t>(i + 1)] = it->at(i);
        zeile.setzeZellen(zellen, fragen);
    }
}
