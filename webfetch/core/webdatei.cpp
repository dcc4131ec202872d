// Reading the web data file (.dta), the e-mail folder file (.dte) and the pre-assignment file.
#include "webfetch/core/webdatei.h"

#include "common/base/htmlurl.h"
#include "common/base/progress.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

const QString kAndere = QStringLiteral("|\"");

bool istKopfzeile(const QString& zeile) {
    return zeile.isEmpty() || zeile.startsWith(u'!') || zeile.startsWith(u'[') || !zeile.contains(u'~');
}

bool nurZiffernUndMinus(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit() && c != u'-')
            return false;
    return true;
}

QChar dezimalZeichen() {
    const QString p = QLocale().decimalPoint();
    return p == QStringLiteral(",") ? QLatin1Char(',') : QLatin1Char('.');
}

// Only the last of several decimal marks stays.
QString nurLetztesZeichen(QString text, QChar zeichen) {
    const qsizetype letztes = text.lastIndexOf(zeichen);
    for (qsizetype i = letztes - 1; i >= 0; --i)
        if (text[i] == zeichen)
            text.remove(i, 1);
    return text;
}

QString dezimalNormalisieren(const QString& text) {
    const QChar sep = dezimalZeichen();
    QString t = text;
    if (sep == u',') {
        t.replace(u'.', u',');
        t = nurLetztesZeichen(t, u',');
    } else {
        t.replace(u',', u'.');
        t = nurLetztesZeichen(t, u'.');
    }
    t.remove(u' ');
    return t;
}

QString mittelwertText(double v) {
    QString t = QString::number(std::round(v * 1000.0) / 1000.0, 'f', 3);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    if (t == QStringLiteral("-0"))
        t = QStringLiteral("0");
    return t.replace(u'.', dezimalZeichen());
}

QString ohneLeerzeichen(QString text) {
    text.remove(u' ');
    return text;
}

// Keeps the letters of a choice cell and its "other" part apart.
void choiceTeile(const QString& zelle, QString& buchstaben, QString& andere) {
    const qsizetype p = zelle.indexOf(kAndere);
    buchstaben = p < 0 ? zelle : zelle.left(p);
    andere = p < 0 ? QString() : zelle.mid(p);
}

} // namespace

// --------------------------------------------------------------------------------------- numbers

bool WebZahlLesen(QStringView text, double& wert) {
    const QChar sep = dezimalZeichen();
    qsizetype i = 0;
    QString lauf;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        lauf += text[i++];
    const qsizetype start = lauf.size();
    while (i < text.size() && (text[i].isDigit() || text[i] == u'.' || text[i] == u','))
        lauf += text[i++];
    QString zahl = lauf.mid(start);
    if (zahl == QString(sep))
        zahl.prepend(u'0');
    if (zahl.isEmpty() || zahl.contains(QStringLiteral("..")) || zahl.contains(QStringLiteral(",,")))
        return false;
    // The system's decimal mark is the only one a number may hold.
    const QChar andere = sep == u',' ? QLatin1Char('.') : QLatin1Char(',');
    if (zahl.contains(andere))
        return false;
    zahl.replace(sep, u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(lauf.left(start) + zahl, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

// --------------------------------------------------------------------------------------- the file

void KopfzeilenEntfernen(QStringList& zeilen) {
    qsizetype n = 0;
    while (n < zeilen.size() && istKopfzeile(zeilen[n]))
        ++n;
    zeilen.remove(0, n);
}

bool WebDateiLaden(const QString& datei, QStringList& zeilen, QString* fehler) {
    zeilen.clear();
    if (!QFileInfo(datei).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Nicht vorhanden: ") + QDir::toNativeSeparators(datei);
        return false;
    }
    QString text;
    QString grund;
    if (!ReadTextFile(datei, text, &grund)) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2")
                          .arg(QDir::toNativeSeparators(datei), grund);
        return false;
    }
    zeilen = SplitLines(text);
    KopfzeilenEntfernen(zeilen);
    return true;
}

bool ZeitStempel(const QString& zeile, qint64& stempel) {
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

// A line holds no answers when its first "=" stands before its first "~" (or it has a "~" and no
// "="), or when fewer than 4 characters remain behind the "~" once the end marker, the TAN and a
// trailing "last=" part are taken off.
bool IstLeereWebZeile(const QString& zeile) {
    const qsizetype tilde = zeile.indexOf(u'~');
    const qsizetype gleich = zeile.indexOf(u'=');
    if (tilde >= 0 && (gleich < 0 || gleich < tilde))
        return true;
    QString rest = zeile.mid(tilde + 1);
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

// --------------------------------------------------------------------------------------- cells

bool ZellwertBerechnen(QChar kind, QChar typ, int items, const QString& wert, QString& zelle) {
    const bool andererText = kind == u'S';
    if (!andererText && wert.isEmpty()) {
        zelle.clear();
        return true;
    }
    const bool wahl = typ == u'a' || typ == u'w';
    QString buchstaben, andere;
    if (wahl)
        choiceTeile(zelle, buchstaben, andere);
    if (andererText) {
        if (!wahl)
            zelle.clear();
        else if (wert.isEmpty())
            zelle = buchstaben;
        else
            zelle = buchstaben + kAndere + wert + QLatin1Char('"');
        return true;
    }
    const QString v = wert.trimmed();
    switch (typ.unicode()) {
    case u'a':
    case u'w': {
        if (!nurZiffernUndMinus(v)) {
            zelle = (typ == u'a' ? v.toLower() : buchstaben + v) + andere;
            return false;
        }
        bool ok = false;
        const int k = v.toInt(&ok);
        if (!ok)
            return false;
        if (k > items) {
            zelle = (typ == u'a' ? v : buchstaben + v) + andere;
            return false;
        }
        if (typ == u'a')
            zelle = (k < 0 ? QString() : QString(QChar(char16_t(u'a' + k)))) + andere;
        else if (k >= 0)
            zelle = buchstaben + QChar(char16_t(u'A' + k)) + andere;
        return true;
    }
    case u's': {
        if (v == QStringLiteral("-")) {
            zelle.clear();
            return true;
        }
        if (v == QStringLiteral("-1")) {
            zelle = QStringLiteral("1000");
            return true;
        }
        if (!nurZiffernUndMinus(v)) {
            zelle = v;
            return false;
        }
        bool ok = false;
        const int k = v.toInt(&ok);
        if (!ok)
            return false;
        if (k > items && k < 990) {
            zelle = v;
            return false;
        }
        zelle = QString::number(k + 1);
        return true;
    }
    case u'm': {
        if (wert.contains(QStringLiteral("--"))) {
            zelle.clear();
            return true;
        }
        const QString roh = ohneLeerzeichen(wert);
        if (roh == QStringLiteral("-")) {
            zelle = roh;
            return true;
        }
        const qsizetype strich = roh.indexOf(u'-', 1);
        if (strich > 0) {
            // a range "from-to" stands for its mean
            double a = 0, b = 0;
            const QString links = dezimalNormalisieren(roh.left(strich));
            const QString rechts = dezimalNormalisieren(roh.mid(strich + 1));
            if (WebZahlLesen(links, a) && WebZahlLesen(rechts, b))
                zelle = mittelwertText((a + b) / 2.0);
            else
                zelle.clear();
            return true;
        }
        zelle = dezimalNormalisieren(roh);
        double z = 0;
        return WebZahlLesen(zelle, z);
    }
    case u'f':
    case u'F':
        zelle = wert;
        zelle.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        return true;
    default:
        zelle.clear();
        return true;
    }
}

// --------------------------------------------------------------------------------------- lines

namespace {

// The fields of the answer part of a line: split at "&"; a piece without "=" belongs to the value
// before it (an "&" the sender left unencoded).
QStringList felderTeilen(const QString& rest) {
    QStringList felder;
    for (const QString& stueck : rest.split(u'&')) {
        if (stueck.isEmpty())
            continue;
        if (!stueck.contains(u'=') && !felder.isEmpty())
            felder.last() += QLatin1Char('&') + stueck;
        else
            felder.append(stueck);
    }
    return felder;
}

bool feldEinlesen(const QString& feld, const TWebTabelle& tabelle, std::vector<QString>& zellen) {
    const qsizetype gleich = feld.indexOf(u'=');
    if (gleich < 0 || feld.contains(QStringLiteral("submit=")))
        return true;
    const QChar kind = feld.at(0) == u'S' ? QLatin1Char('S') : QLatin1Char('F');
    QString name = UrlDecodeValue(feld.mid(1, gleich - 1));
    if (name.endsWith(QStringLiteral("[]")))
        name.chop(2);
    bool ok = false;
    const int n = name.toInt(&ok);
    if (!ok || n < 1 || n > tabelle.frageAnzahl())
        return false;
    const QStringView rohWert = QStringView(feld).mid(gleich + 1);
    const QString wert = rohWert.contains(u'%') || rohWert.contains(u'+') ? UrlDecodeValue(rohWert.toString())
                                                                          : rohWert.toString();
    return ZellwertBerechnen(kind, tabelle.typ(n), tabelle.itemZahl(n), wert, zellen[static_cast<size_t>(n - 1)]);
}

} // namespace

bool WebZeileEinlesen(const QString& zeile, const TWebTabelle& tabelle, TWebZeile& ergebnis) {
    if (zeile.startsWith(u'!') || zeile.startsWith(u'['))
        return false;
    if (!zeile.contains(u'~') || !zeile.contains(u'='))
        return false;
    static const QString kMuster[] = {QStringLiteral("&F"), QStringLiteral("~F"), QStringLiteral("&S"),
                                      QStringLiteral("~S"), QStringLiteral("~TAN")};
    if (std::none_of(std::begin(kMuster), std::end(kMuster), [&](const QString& m) { return zeile.contains(m); }))
        return false;
    qint64 stempel = 0;
    if (!ZeitStempel(zeile, stempel))
        return false;

    thread_local std::vector<QString> zellen;
    const int n = tabelle.frageAnzahl();
    if (static_cast<int>(zellen.size()) < n)
        zellen.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        zellen[static_cast<size_t>(i)].resize(0);

    ergebnis = TWebZeile{};
    ergebnis.stempel = stempel;
    QString rest = zeile.mid(zeile.indexOf(u'~') + 1);
    if (rest.startsWith(QStringLiteral("TAN="))) {
        const qsizetype amp = rest.indexOf(u'&', 4);
        ergebnis.tan = ohneLeerzeichen(UrlDecodeValue(rest.mid(4, amp < 0 ? -1 : amp - 4)));
        rest = amp < 0 ? QString() : rest.mid(amp);
    } else if (rest.startsWith(QStringLiteral("PIN"))) {
        const qsizetype amp = rest.indexOf(u'&');
        rest = amp < 0 ? QString() : rest.mid(amp);
    }
    const qsizetype ok = rest.indexOf(QStringLiteral("&OK="));
    if (ok >= 0)
        rest.truncate(ok);

    bool fehlerfrei = true;
    for (const QString& feld : felderTeilen(rest)) {
        if (!feldEinlesen(feld, tabelle, zellen))
            fehlerfrei = false;
    }
    ergebnis.fehlerhaft = !fehlerfrei;
    ergebnis.setzeZellen(zellen, n);
    return true;
}

void WebDateiEinlesen(const QStringList& zeilen, TWebTabelle& tabelle, int zeilenLimit) {
    tabelle.zeilen.clear();
    tabelle.zeilen.reserve(static_cast<size_t>(zeilen.size()));
    TProgressScope fortschritt(QStringLiteral("Webdaten einlesen"), zeilen.size());
    for (qsizetype j = 0; j < zeilen.size(); ++j) {
        if ((j & 1023) == 0)
            fortschritt.step(j);
        const QString& roh = zeilen[j];
        if (roh.isEmpty() || IstLeereWebZeile(roh))
            continue;
        if (zeilenLimit > 0 && roh.size() > zeilenLimit &&
            AskUser(QStringLiteral("Achtung: Zeile %1 hat %2 Zeichen.\r\nDas ist länger als das eingestellte "
                                   "Limit von %3 Zeichen!\r\n\r\nZeile trotzdem übernehmen?")
                        .arg(j)
                        .arg(roh.size())
                        .arg(zeilenLimit),
                    mtWarning, mbYesNo) != mrYes)
            continue;
        // A line from an e-mail carries the mail's time before the submission's own stamp.
        const qsizetype tilde = roh.indexOf(u'~');
        const QString hinten = roh.mid(tilde + 1);
        bool mitMailZeit = hinten.contains(u'~') && hinten.size() >= 10;
        for (int i = 0; mitMailZeit && i < 10; ++i)
            mitMailZeit = hinten[i].isDigit();
        TWebZeile zeile;
        if (WebZeileEinlesen(mitMailZeit ? hinten : roh, tabelle, zeile))
            tabelle.zeilen.push_back(std::move(zeile));
    }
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
