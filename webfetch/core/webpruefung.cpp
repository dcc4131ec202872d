// The checks of the web submissions: time window, least answers, TANs, duplicates.
#include "webfetch/core/webpruefung.h"

#include "common/base/progress.h"
#include "common/counting/paralleltasks.h"
#include "webfetch/core/webdatei.h"
#include "webfetch/core/webwerte.h"

#include <QFileInfo>

#include <unordered_set>
#include <QHash>


// Judges the rows of a web table and files the verdicts by row number, from 1, at index nr - 1.
// The window comes first, because AusschussBestimmen reads it from the result; the answer counts
// of ZeilenAuswerten serve both that step and the TAN check. TansPruefen writes its marks into the
// rows, where DublettenSuchen picks them up when asked to. DublettenLoeschen closes the gaps and
// so renumbers the rows, after which window, counts and marks worked out before no longer fit the
// table.
TZeilenfenster ZeilenfensterBerechnen(const TWebTabelle& tabelle, qint64 start, qint64 ende) {
    TZeilenfenster f;
    int letzteVorStart = 0;
    int letzteBisEnde = 0;
    for (int nr = 1; nr <= tabelle.zeilenZahl(); ++nr) {
        const qint64 t = tabelle.zeile(nr).stempel;
        if (t < start)
            letzteVorStart = nr;
        if (t <= ende)
            letzteBisEnde = nr;
    }
    f.startRow = letzteVorStart + 1;
    f.endRow = letzteBisEnde;
    return f;
}

// Each task writes only the elements of its own index range, so the threads need no lock. gueltig
// holds char because neighbouring elements of a vector<bool> share storage and could not be
// written from two threads.
TZeilenBild ZeilenAuswerten(const TWebTabelle& tabelle, QChar dezimal) {
    TZeilenBild bild;
    const size_t n = static_cast<size_t>(tabelle.zeilenZahl());
    bild.antworten.assign(n, 0);
    bild.gueltig.assign(n, 1);
    const int fragen = tabelle.frageAnzahl();
    const int teile = CountCore::taskCount(n, 4000);
    CountCore::runTasks(teile, [&](int t) {
        const auto [von, bis] = CountCore::taskRange(n, teile, t);
        for (size_t i = von; i < bis; ++i) {
            const TWebZeile& z = tabelle.zeilen[i];
            bild.antworten[i] = AntwortenZaehlen(tabelle, z);
            // A row the reader marked as faulty is not looked at further, and the first cell that
            // cannot be stored ends the loop.
            bool ok = !z.fehlerhaft;
            for (int f = 1; ok && f <= fragen; ++f)
                ok = ZelleGueltig(tabelle.typ(f), tabelle.itemZahl(f), z.zelle(f), dezimal);
            bild.gueltig[i] = ok;
        }
    });
    return bild;
}

// Expects ergebnis.fenster to be set and bild to come from the same rows. A faulty row is only
// counted, not rejected, and may count in both numbers.
void AusschussBestimmen(const TWebTabelle& tabelle, const TZeilenBild& bild, int grenze, TPruefErgebnis& ergebnis) {
    const int n = tabelle.zeilenZahl();
    ergebnis.ausschuss.assign(static_cast<size_t>(n), false);
    ergebnis.ausschussZahl = 0;
    ergebnis.fehlerhaftZahl = 0;
    for (int nr = ergebnis.fenster.startRow; nr <= qMin(ergebnis.fenster.endRow, n); ++nr) {
        const size_t i = static_cast<size_t>(nr - 1);
        if (!bild.gueltig[i])
            ++ergebnis.fehlerhaftZahl;
        if (bild.antworten[i] < grenze) {
            ergebnis.ausschuss[i] = true;
            ++ergebnis.ausschussZahl;
        }
    }
}

void AusschussBestimmen(const TWebTabelle& tabelle, int grenze, TPruefErgebnis& ergebnis) {
    AusschussBestimmen(tabelle, ZeilenAuswerten(tabelle, SystemDezimalzeichen()), grenze, ergebnis);
}

TTanMenge::TTanMenge(const QStringList& tans) {
    anzahl_.reserve(static_cast<size_t>(tans.size()));
    for (const QString& t : tans)
        ++anzahl_[t];
    groesse_ = static_cast<int>(tans.size());
}

bool TTanMenge::entnehmen(const QString& tan) {
    const auto it = anzahl_.find(tan);
    // A TAN that is used up stays in the map with count 0, so finding the key is not enough.
    if (it == anzahl_.end() || it->second == 0)
        return false;
    --it->second;
    --groesse_;
    return true;
}

void TansPruefen(TWebTabelle& tabelle, QStringList tanListe, int grenze, bool letzten, TPruefErgebnis& ergebnis) {
    TansPruefen(tabelle, std::move(tanListe), ZeilenAuswerten(tabelle, SystemDezimalzeichen()).antworten, grenze,
                letzten, ergebnis);
}

// With the list {A} and the rows A, A, B the first row is valid, the second gets '+' and the third
// '-': 1 valid, 2 invalid, 1 of them multiple. With letzten the walk goes backward, so row 2 is
// accepted and row 1 gets '+'.
void TansPruefen(TWebTabelle& tabelle, QStringList tanListe, const std::vector<int>& antworten, int grenze,
                 bool letzten, TPruefErgebnis& ergebnis) {
    ergebnis.tanGeprueft = true;
    ergebnis.gueltigeTans = ergebnis.ungueltigeTans = ergebnis.mehrfachTans = ergebnis.tanAusschussZahl = 0;
    ergebnis.tanDuplikate.clear();
    // Rows skipped below keep the mark set here, so marks of an earlier check have to go first.
    for (TWebZeile& z : tabelle.zeilen)
        z.tanMarke = QChar();
    TTanMenge liste(tanListe);
    tanListe.clear();
    std::unordered_set<QString, TTextHash> benutzt;
    benutzt.reserve(static_cast<size_t>(tabelle.zeilenZahl()));
    const int n = tabelle.zeilenZahl();
    for (int i = 0; i < n; ++i) {
        const int nr = letzten ? n - i : i + 1;
        TWebZeile& z = tabelle.zeile(nr);
        // Tested before the list is touched: a row with too few answers does not use up its TAN,
        // which a fuller row can still claim.
        if (antworten[static_cast<size_t>(nr - 1)] < grenze) {
            ++ergebnis.tanAusschussZahl;
            continue;
        }
        if (liste.entnehmen(z.tan)) {
            ++ergebnis.gueltigeTans;
            benutzt.insert(z.tan);
            continue;
        }
        ++ergebnis.ungueltigeTans;
        if (benutzt.count(z.tan)) {
            z.tanMarke = QLatin1Char('+');
            ++ergebnis.mehrfachTans;
            ergebnis.tanDuplikate.insert(z.tan);
        } else {
            z.tanMarke = QLatin1Char('-');
            // Unlisted TANs are remembered too, so a second row with the same unknown TAN gets '+'
            // instead of '-'.
            benutzt.insert(z.tan);
        }
    }
}

QString TanBericht(const TPruefErgebnis& e, const QString& tanDateiName) {
    if (e.tanDateiFehlt)
        return QStringLiteral("TAN-Datei %1 fehlt!").arg(QFileInfo(tanDateiName).fileName());
    return QStringLiteral("%1 gültige TANs (%2 ungültig, %3 mehrfach und %4 Ausschuss)")
        .arg(e.gueltigeTans)
        .arg(e.ungueltigeTans)
        .arg(e.mehrfachTans)
        .arg(e.tanAusschussZahl);
}

QStringList TansEntfernen(const QStringList& liste, const QStringList& benutzt) {
    // Works by count: the list A, B, A with A used once leaves B, A.
    TTanMenge weg(benutzt);
    QStringList rest;
    rest.reserve(liste.size());
    for (const QString& t : liste)
        if (!weg.entnehmen(t))
            rest.append(t);
    return rest;
}

// --------------------------------------------------------------------------------------- duplicates

bool TDublettenErgebnis::ausgelassen(int nr) const {
    if (nr < 1 || nr > static_cast<int>(marken.size()))
        return false;
    const auto art = marken[static_cast<size_t>(nr - 1)].art;
    return art == TDublettenMarke::Aus || art == TDublettenMarke::Dublette;
}

namespace {

// The cells of the chosen questions as one key; equal keys mean equal cells (each cell is written
// with its length in front, so no cell can run into the next).
QString schluessel(const TWebZeile& z, const QList<int>& fragen) {
    // The cells "ab" and "c" give "2:ab1:c", while "a" and "bc" give "1:a2:bc"; without the
    // lengths both would read "abc".
    QString k;
    for (int f : fragen) {
        const QStringView c = z.zelle(f);
        k += QString::number(c.size());
        k += u':';
        k += c;
    }
    return k;
}

} // namespace

// Two passes: the first fixes the kept row of each key, the second marks the others. With equal
// rows 1, 3 and 5, startRow 4 and mode 1, row 5 becomes a duplicate of row 1 and row 3 stays
// unmarked.
TDublettenErgebnis DublettenSuchen(const TWebTabelle& tabelle, const QList<int>& fragen, int modus, int startRow,
                                   bool mitTan) {
    TDublettenErgebnis e;
    const int n = tabelle.zeilenZahl();
    e.marken.assign(static_cast<size_t>(n), {});
    for (int nr = 1; nr <= n; ++nr)
        if (mitTan && !tabelle.zeile(nr).tanMarke.isNull())
            e.marken[static_cast<size_t>(nr - 1)].art = TDublettenMarke::Aus;
    if (fragen.isEmpty())
        return e;

    TProgressScope fortschritt(QStringLiteral("Dubletten suchen"), n);
    // The kept row of each key: the first row of the group met in walking order (forward in mode 1,
    // backward in mode -1) that is not left out. Every other row of the group from startRow on is
    // its duplicate.
    std::unordered_map<QString, int, TTextHash> behalten;
    behalten.reserve(static_cast<size_t>(n));
    std::vector<QString> keys(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int nr = modus == -1 ? n - i : i + 1;
        if ((i & 1023) == 0)
            fortschritt.step(i);
        if (e.marken[static_cast<size_t>(nr - 1)].art == TDublettenMarke::Aus)
            continue;
        QString k = schluessel(tabelle.zeile(nr), fragen);
        // The map gets its own copy of the key, which is why k may be moved away on the next line.
        behalten.emplace(k, nr); // kept when the key is there already
        keys[static_cast<size_t>(nr - 1)] = std::move(k);
    }
    for (int i = 0; i < n; ++i) {
        const int nr = modus == -1 ? n - i : i + 1;
        TDublettenMarke& m = e.marken[static_cast<size_t>(nr - 1)];
        // Rows before startRow took part in the first pass, so they can be the kept row of a later
        // one without becoming duplicates themselves.
        if (m.art == TDublettenMarke::Aus || nr < startRow)
            continue;
        // The key is present for certain, since the first pass entered each row not marked Aus.
        const int kept = behalten.at(keys[static_cast<size_t>(nr - 1)]);
        if (kept == nr)
            continue;
        m.art = TDublettenMarke::Dublette;
        m.von = kept;
        e.marken[static_cast<size_t>(kept - 1)].art = TDublettenMarke::Behalten;
        ++e.anzahl;
        e.liste.append({kept, nr});
    }
    return e;
}

QString DublettenMarkeText(const TDublettenMarke& marke, int nr) {
    switch (marke.art) {
    case TDublettenMarke::Aus:
        return QStringLiteral("x%1").arg(nr);
    case TDublettenMarke::Behalten:
        return QStringLiteral(">%1").arg(nr);
    case TDublettenMarke::Dublette:
        return QStringLiteral("x%1 [%2]").arg(nr).arg(marke.von);
    case TDublettenMarke::Keine:
        break;
    }
    return QString::number(nr);
}

// The marks belong to the old numbering, so a result can be applied only once; a new search is
// needed afterwards.
int DublettenLoeschen(TWebTabelle& tabelle, const TDublettenErgebnis& ergebnis) {
    std::vector<TWebZeile> rest;
    rest.reserve(tabelle.zeilen.size());
    int weg = 0;
    for (int nr = 1; nr <= tabelle.zeilenZahl(); ++nr) {
        if (ergebnis.ausgelassen(nr)) {
            ++weg;
            continue;
        }
        rest.push_back(std::move(tabelle.zeile(nr)));
    }
    tabelle.zeilen = std::move(rest);
    return weg;
}
