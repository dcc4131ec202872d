// Groups and classes of the evaluation window.
#include "main/eval/core/gruppen.h"

#include "common/surveydb/texttags.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/tabellen.h"

#include <QLocale>

namespace {

// The offset between display and stored characters.
int versatz(QChar typ) {
    // Stored members are 64 + item number. Item 3 is stored as "C" (67), shown as "c" (99) for
    // type a and as "3" (51) for type s; other types show the stored character.
    switch (typ.unicode()) {
    case 'a': return 32;
    case 's': return -16;
    default: return 0;
    }
}

} // namespace

// Every character is shifted by the same offset without a range check, so MitgliederGespeichert
// with the same type restores the text exactly.
QString MitgliederAnzeige(QChar typ, const QString& gespeichert) {
    QString out;
    const int d = versatz(typ);
    for (QChar c : gespeichert)
        out += QChar(char16_t(c.unicode() + d));
    return out;
}

QString MitgliederGespeichert(QChar typ, const QString& anzeige) {
    QString out;
    const int d = versatz(typ);
    for (QChar c : anzeige)
        out += QChar(char16_t(c.unicode() - d));
    return out;
}

// Must stay in step with versatz: item 11 of a scale gives 64 + 11 - 16 = 59, which is ";".
QChar MitgliedZeichen(QChar typ, int i) { return QChar(char16_t(64 + i + versatz(typ))); }

QString GruppenNameBereinigen(const QString& name) {
    QString out;
    for (QChar c : name)
        if (c != QLatin1Char(';') && c != QLatin1Char('|') && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            out += c;
    return out;
}

QString GruppenTempText(const QString& name, const QString& mitglieder) {
    // Cleaning the name here is what makes the first ";" a reliable separator; the members may
    // hold further ones.
    return GruppenNameBereinigen(name) + QLatin1Char(';') + mitglieder;
}

void GruppenTempLesen(const QString& temp, QString& name, QString& mitglieder) {
    // For a scale, "Nein;:;" gives the name "Nein" and the members ":;", which are items 10 and
    // 11. Without any ";" the whole text is the name and the members become empty.
    const qsizetype p = temp.indexOf(QLatin1Char(';'));
    if (p < 0) {
        name = GruppenNameBereinigen(temp);
        mitglieder.clear();
        return;
    }
    name = GruppenNameBereinigen(temp.left(p));
    mitglieder = temp.mid(p + 1);
}

QList<TGruppenZeile> GruppenZeilen(const TFrage& f) {
    // The largest of the three sizes is used so that no stored name or member list is lost; the
    // shorter lists deliver empty texts through value().
    const int n = std::max<int>({f.items, int(f.GruppenText.size()), int(f.GruppenWahl.size())});
    QList<TGruppenZeile> z(n);
    for (int i = 0; i < n; ++i) {
        z[i].name = f.GruppenText.value(i);
        z[i].mitglieder = MitgliederAnzeige(f.Typ, f.GruppenWahl.value(i));
    }
    return z;
}

bool HatMitglieder(const QList<TGruppenZeile>& zeilen) {
    for (const TGruppenZeile& z : zeilen)
        if (!z.mitglieder.isEmpty())
            return true;
    return false;
}

// With rows 1 and 2 filled, a click on row 5 gives row 3, while a click on row 2 or 3 gives that
// row itself. Rows are counted from 1, the list from 0, hence the r - 1. A click past the end can
// come back unchanged, and GruppeSetzen then ignores it.
int GruppenZielzeile(const QList<TGruppenZeile>& zeilen, int geklickt) {
    int letzte = 0; // last filled row above the clicked one
    for (int r = 1; r < geklickt && r <= zeilen.size(); ++r)
        if (!zeilen.at(r - 1).mitglieder.isEmpty())
            letzte = r;
    for (int r = letzte + 1; r < geklickt; ++r)
        if (r <= zeilen.size() && zeilen.at(r - 1).mitglieder.isEmpty())
            return std::max(1, r);
    return std::max(1, geklickt);
}

// The edited row is set first, then its members are taken from the other rows, and only then are
// the rows packed. With "abc" and "d", giving row 2 the members "cd" leaves "ab" and "cd". Giving
// it "abcd" empties row 1, so the edited group ends up in row 1: a row number from before the call
// may no longer fit afterwards.
void GruppeSetzen(QList<TGruppenZeile>& zeilen, int zeile, const QString& name, const QString& mitglieder) {
    if (zeile < 1 || zeile > zeilen.size())
        return;
    TGruppenZeile& z = zeilen[zeile - 1];
    z.mitglieder = mitglieder;
    z.name = mitglieder.isEmpty() ? QString() : GruppenNameBereinigen(name);
    for (int r = 0; r < zeilen.size(); ++r) {
        if (r == zeile - 1)
            continue;
        QString rest;
        for (QChar c : zeilen.at(r).mitglieder)
            if (!mitglieder.contains(c))
                rest += c;
        zeilen[r].mitglieder = rest;
        if (rest.isEmpty())
            zeilen[r].name.clear();
    }
    QList<TGruppenZeile> gefuellt;
    for (const TGruppenZeile& g : std::as_const(zeilen))
        if (!g.mitglieder.isEmpty())
            gefuellt << g;
    // The old row count is kept, with empty rows filling the end, so the grid does not shrink.
    const qsizetype n = zeilen.size();
    zeilen = gefuellt;
    while (zeilen.size() < n)
        zeilen << TGruppenZeile{};
}

void GruppenZurueckschreiben(TFrage& f, const QList<TGruppenZeile>& zeilen) {
    f.GruppenText.clear();
    f.GruppenWahl.clear();
    if (!HatMitglieder(zeilen))
        return;
    // Empty rows are written as well, so that name and members of a group share the same index in
    // both lists and GruppenZeilen reads back the same rows.
    for (const TGruppenZeile& z : zeilen) {
        f.GruppenText << GruppenNameBereinigen(z.name);
        f.GruppenWahl << MitgliederGespeichert(f.Typ, z.mitglieder);
    }
}

bool GruppenAusZeilenBilden(TFrage& f, QList<TGruppenZeile>& zeilen) {
    // Unlike GruppenZurueckschreiben, this skips rows without members, so the record's groups are
    // numbered without gaps. When it returns false, the record's old groups are already gone.
    f.GruppenText.clear();
    f.GruppenWahl.clear();
    for (int r = 0; r < zeilen.size(); ++r) {
        TGruppenZeile& z = zeilen[r];
        if (z.mitglieder.isEmpty())
            continue;
        z.name = GruppenNameBereinigen(z.name);
        // The number is that of the row, empty rows included: an unnamed group in row 3 is "Wahl
        // 3" even if row 2 is empty. Since z is a reference, the caller's rows get the name too.
        if (z.name.trimmed().isEmpty())
            z.name = QStringLiteral("Wahl %1").arg(r + 1);
        f.GruppenText << z.name;
        f.GruppenWahl << MitgliederGespeichert(f.Typ, z.mitglieder);
    }
    return !f.GruppenText.isEmpty();
}

QString GruppenTextBilden(const TFrage& f, const QString& zustand) {
    QStringList namen;
    // Names are cleaned once more because the record may have been filled elsewhere, and a "|" in
    // a name would shift the parts of the text.
    for (const QString& n : f.GruppenText)
        namen << GruppenNameBereinigen(n);
    return MemoText(namen) + QLatin1Char('|') + MemoText(f.GruppenWahl) + QLatin1Char('|') + zustand;
}

bool MittenloseGruppierung(TFrage& f) {
    if (f.Typ != QLatin1Char('s') || !f.noCenter || !f.GruppenText.value(0).isEmpty() || f.items < 2)
        return false;
    // Five items give 5 / 2 + 1 = 3, so the groups hold the stored members "A", "B", "D" and "E".
    // With fewer than two items no group would remain, which is why the test above refuses them.
    const int mitte = f.items / 2 + 1;
    f.GruppenText.clear();
    f.GruppenWahl.clear();
    for (int i = 1; i <= f.items; ++i) {
        if (i == mitte)
            continue;
        f.GruppenText << GruppenNameBereinigen(f.itemText.value(i - 1).trimmed());
        f.GruppenWahl << QString(QChar(char16_t(64 + i)));
    }
    // The groups are only prepared; the flag that marks the question as grouped is switched off.
    f.gruppiert = false;
    return true;
}

int LetzteGruppierungFinden(const TFragenliste& liste, int nr) {
    const TFrage* f = liste.value(nr);
    if (!f)
        return 0;
    // The search runs backwards so that the nearest match wins, and starts no higher than the last
    // question. Question numbers begin at 1, which leaves 0 free for "none".
    for (int k = std::min(nr - 1, liste.count() - 1); k >= 1; --k) {
        const TFrage* g = liste[k];
        if (g->Typ == f->Typ && g->items == f->items && HatInhalt(g->GruppenText.join(QLatin1Char('\n'))))
            return k;
    }
    return 0;
}

TKlassenGrid KlassenGridBerechnen(const TMM& mm, const QStringList& grenzen, bool manuell) {
    TKlassenGrid g;
    const int k = std::max(0, mm.fKlassenZahl);
    g.zeilen = QList<QStringList>(k + 1, QStringList(3));
    g.zeilen[0] = {QString(), QStringLiteral("berechnet"), QStringLiteral("obere Grenze")};
    // The small step keeps neighbouring classes apart. With minimum 0 and width 10 the first class
    // ends at 9.99999 and the second starts at 10; without decimals that end is shown rounded, as
    // 10. Classes of single values need no gap.
    const double eps = mm.fEinerKlassen ? 0.0 : 0.00001;
    // The last row decides for the whole grid: if it has a limit, every row takes its text from
    // grenzen, even an empty one.
    const bool ohneGrenze = grenzen.value(k).trimmed().isEmpty();
    QStringList texte = KlassenTexteBilden(mm, mm.fMax + 1);
    QLocale l;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    double oben = mm.fMin - eps;
    for (int i = 1; i <= k; ++i) {
        const double unten = oben + eps;
        // The last class ends at the maximum plus one whatever the width, the same end that was
        // passed to KlassenTexteBilden above.
        oben = i == k ? mm.fMax + 1 : unten + mm.fAbstand - eps;
        QString text = texte.value(i - 1);
        if (mm.fStellen <= 0)
            text = KlassenTextKuerzen(text);
        const QString grenze = ohneGrenze ? l.toString(oben, 'f', std::clamp(mm.fStellen, 0, 15)) : grenzen.value(i);
        g.zeilen[i] = {QString::number(i), text, grenze};
        g.beschriftungen << (manuell ? grenze : text);
    }
    return g;
}

void KlassenSpeichern(TFrage& f, int anzahl, bool manuell, double untergrenze, const QStringList& grenzen) {
    f.KlassenZahl = anzahl;
    f.userKlassen = manuell;
    f.usrKlUntergrenze = untergrenze;
    f.GruppenWahl.clear();
    f.GruppenText.clear();
    // Index 0 is the heading row of the grid and is skipped. A number question keeps its limits in
    // GruppenText, so three classes give four entries, the last one empty.
    for (int i = 1; i <= anzahl; ++i)
        f.GruppenText << grenzen.value(i);
    f.GruppenText << QString();
}
