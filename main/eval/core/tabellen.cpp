// Frequency, cross and coupling tables from the counting form's results.
#include "main/eval/core/tabellen.h"

#include "main/eval/core/auswertroutinen.h"
#include "platform/locale/programmlocale.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString mitStellen(double v, int stellen) {
    QLocale l = ProgrammLocale();
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    // Looks idle but turns a negative zero into a plain one, which would otherwise be printed with
    // a minus sign.
    if (v == 0)
        v = 0;
    return l.toString(v, 'f', std::clamp(stellen, 0, 15));
}

QString zelle(qint64 v, bool prozent, int stellen) {
    return prozent ? ProzentText(v, stellen) : ZahlText(5, 0, true, double(v));
}

// Both ends of "lower .. upper" or "lower.. <upper"; false for other texts.
bool klassenEnden(const QString& text, QString& unten, QString& oben) {
    // This form is looked for first because it may have no blank before the dots, as in "10..
    // <20", where the second pattern would find nothing.
    qsizetype p = text.indexOf(QStringLiteral(".. <"));
    qsizetype len = 4;
    if (p < 0) {
        p = text.indexOf(QStringLiteral(" .. "));
        len = 4;
    }
    if (p < 0)
        return false;
    unten = text.left(p).trimmed();
    oben = text.mid(p + len).trimmed();
    if (oben.startsWith(QLatin1Char('<')))
        oben = oben.mid(1).trimmed();
    return true;
}

} // namespace

// Returns the category numbers in display order. The counts are sorted as text, which works
// because they are padded with zeros to ten digits. Counts 5, 12, 5 give the keys "0000000005;1",
// "0000000005;3" and "0000000012;2", hence the order 1, 3, 2, and 2, 3, 1 for a negative state. In
// a tie the item number is compared as text, so 10 comes before 2.
QList<int> SortierFolge(const QList<TLong>& zaehler, int n, int zustand) {
    QList<int> folge;
    for (int i = 1; i <= n; ++i)
        folge << i;
    if (zustand == 0 || n <= 1)
        return folge;
    // Only the first 499 categories are sorted; later ones follow in their natural order, in
    // either direction.
    const int m = std::min(n, 499);
    QStringList schluessel;
    for (int i = 1; i <= m; ++i) {
        // Counter 0 is not a category and stays out of the sorting; a category without a counter
        // counts as 0.
        const qint64 v = i < zaehler.size() ? zaehler.at(i).Wert : 0;
        schluessel << QString::number(v).rightJustified(10, QLatin1Char('0')) + QLatin1Char(';') + QString::number(i);
    }
    schluessel.sort();
    QList<int> sortiert;
    for (const QString& s : std::as_const(schluessel))
        sortiert << s.mid(s.indexOf(QLatin1Char(';')) + 1).toInt();
    if (zustand < 0)
        std::reverse(sortiert.begin(), sortiert.end());
    for (int i = m + 1; i <= n; ++i)
        sortiert << i;
    return sortiert;
}

QStringList KlassenTexteBilden(const TMM& mm) { return KlassenTexteBilden(mm, mm.fMax); }

QStringList KlassenTexteBilden(const TMM& mm, double letzteGrenze) {
    QStringList out;
    const int k = mm.fKlassenZahl;
    if (k <= 0)
        return out;
    // Upper ends lie just below the next lower end. For minimum 0, width 10 and three classes the
    // first ends at 9.99999 and the second starts at 10.
    const double eps = mm.fEinerKlassen ? 0.0 : 0.00001;
    double oben = mm.fMin - eps;
    qint64 vorigesOben = 0;
    for (int i = 1; i <= k; ++i) {
        const double unten = oben + eps;
        oben = unten + mm.fAbstand - eps;
        const bool letzte = i == k;
        if (letzte)
            oben = letzteGrenze;
        if (mm.fEinerKlassen) {
            out << mitStellen(unten, mm.fStellen);
        } else if (mm.fStellen > 0) {
            // At two decimals an end of 9.99999 is printed as 10, so "<" marks it as not included.
            // The last class really contains its end and gets a blank instead.
            out << mitStellen(unten, mm.fStellen) + QStringLiteral(" .. ") +
                       (letzte ? QStringLiteral(" ") : QStringLiteral("<")) + mitStellen(oben, mm.fStellen);
        } else {
            // Whole-number classes start one above the previous printed end, so the labels leave
            // no gap and do not overlap. With minimum 0, width 10 and a last limit of 29, three
            // classes read "0 .. 9", "10 .. 19" and "20 .. 29".
            const qint64 u = i == 1 ? qint64(std::trunc(mm.fMin)) : vorigesOben + 1;
            const qint64 o = letzte ? qint64(std::nearbyint(letzteGrenze)) : qint64(std::trunc(oben));
            out << QString::number(u) + QStringLiteral(" .. ") + QString::number(o);
            vorigesOben = o;
        }
    }
    return out;
}

// "5 .. 5" becomes "5", and a class whose lower end exceeds its upper one, such as "7 .. 6",
// becomes empty. Texts of another form come back unchanged.
QString KlassenTextKuerzen(const QString& text) {
    QString unten, oben;
    if (!klassenEnden(text, unten, oben))
        return text;
    double u = 0, o = 0;
    QString ut = unten, ot = oben;
    ut.replace(QLatin1Char(','), QLatin1Char('.'));
    ot.replace(QLatin1Char(','), QLatin1Char('.'));
    bool okU = false, okO = false;
    u = ut.toDouble(&okU);
    o = ot.toDouble(&okO);
    if (okU && okO && u > o)
        return QString();
    if (unten == oben)
        return unten;
    return text;
}

// A scale starting at -2 reads -2, -1, " 0", +1, +2; the blank keeps the zero as wide as the
// signed values. Scales starting at 0 or above carry no signs, and groups are simply numbered.
QString SkalenWertText(int skalenStart, int i, bool gruppiert) {
    if (gruppiert)
        return QString::number(i);
    const int v = skalenStart + i - 1;
    if (skalenStart < 0) {
        if (v > 0)
            return QStringLiteral("+") + QString::number(v);
        if (v == 0)
            return QStringLiteral(" 0");
    }
    return QString::number(v);
}

// The index i counts from 1 and is a group number when the question is grouped; only scales change
// their code for that. For types a and w, item 27 becomes "1".
QString KategorieCode(const TFrage& f, int i, bool gruppiert) {
    switch (f.Typ.unicode()) {
    case 'a':
        // Item codes as the questionnaire prints them: "a" to "z", then "1" to "6".
        return i >= 1 && i <= 26 ? QString(QChar(96 + i)) : QString::number(i - 26);
    case 'w': return i >= 1 && i <= 26 ? QString(QChar(64 + i)) : QString::number(i - 26);
    case 's': return SkalenWertText(f.min, i, gruppiert);
    default: return QString::number(i);
    }
}

namespace {

// A list answer counts the numbers of its list's entries; only a list pasted in as more than 32
// answers keeps them in its items.
QString itemBeschriftung(const TFrage& f, int i) {
    const bool liste = f.Typ == QLatin1Char('A') && f.DropDownText.size() > 1;
    const QString t = liste ? ListenEintragText(f, i) : f.itemText.value(i - 1);
    // Padding only lengthens: texts over 14 characters are kept whole.
    return t.leftJustified(14, QLatin1Char(' '));
}

} // namespace

THaeufigkeitsTabelle TabelleBerechnen(const TMM& mm, const TFrage& f, const QList<TLong>& zaehler,
                                      const THaeufigkeitsOptionen& o) {
    THaeufigkeitsTabelle t;
    // The counters are laid out as 0 for no answer, 1 to n for the categories and n + 1 for the
    // total. With three categories and the no-answer row the table has six rows: heading, 1 to 3,
    // no answer, total.
    const int n = std::max(0, mm.fGruppencount);
    auto zaehlerWert = [&](int i) -> qint64 { return i >= 0 && i < zaehler.size() ? zaehler.at(i).Wert : 0; };
    const qint64 gesamt = zaehlerWert(n + 1);
    const bool prozent = mm.fProzentual;
    const bool zahl = FrageTyp::IstZahl(f.Typ);
    const int zeilen = n + 2 + (mm.fInclNos ? 1 : 0);
    t.zeilen = QList<QStringList>(zeilen, QStringList(3));
    t.zeilen[0] = {QString(), QStringLiteral("Nennung"), prozent ? QStringLiteral("Anteil") : QStringLiteral("Anzahl")};

    const QList<int> folge = SortierFolge(zaehler, n, o.sortierung);
    // The inverse of folge: the order 2, 3, 1 puts category 2 in row 1, category 3 in row 2 and
    // category 1 in row 3.
    QList<int> zeileVon(n + 1, 0);
    for (int k = 0; k < folge.size(); ++k)
        zeileVon[folge.at(k)] = k + 1;

    const QStringList gebildet = zahl && !mm.fUserKlassen ? KlassenTexteBilden(mm) : QStringList();
    const bool gruppenNamen = mm.fGruppieren && !f.GruppenText.isEmpty();
    QString vorigeGrenze = o.untergrenze;
    // The loop must run in category order, not display order, because each manual class begins at
    // the limit of the one before it.
    for (int i = 1; i <= n; ++i) {
        QString text;
        if (zahl) {
            if (mm.fUserKlassen) {
                const QString grenze = o.manuelleGrenzen.value(i).trimmed();
                // A manual limit is not part of its class. For whole numbers the label therefore
                // shows the limit minus one: lower bound 0 and limits 10 and 20 give "0 .. 9" and
                // "10 .. 19". With decimals the limit itself is printed after "<".
                if (f.Stellen > 0) {
                    text = vorigeGrenze + QStringLiteral(".. <") + grenze;
                } else {
                    double g = 0;
                    g = ZahlAmEnde(grenze);
                    text = vorigeGrenze + QStringLiteral(" .. ") + mitStellen(g - 1, 0);
                }
                text = KlassenTextKuerzen(text);
                vorigeGrenze = grenze;
            } else {
                text = gebildet.value(i - 1);
                if (f.Stellen <= 0)
                    text = KlassenTextKuerzen(text);
            }
            // Stored before the unit is added and in category order, so these texts depend neither
            // on the unit nor on the sorting.
            t.klassenTexte << text;
            if (i == n && !f.Masseinheit.isEmpty())
                text += QLatin1Char(' ') + f.Masseinheit.leftJustified(14, QLatin1Char(' '));
        } else if (gruppenNamen) {
            text = f.GruppenText.value(i - 1);
        } else {
            text = itemBeschriftung(f, i);
        }
        const int r = zeileVon.at(i);
        t.zeilen[r] = {zahl ? QString::number(i) : KategorieCode(f, i, mm.fGruppieren), text,
                       zelle(zaehlerWert(i), prozent, mm.fProzStellen)};
    }
    // The total goes into the next free row, which is the last one with or without the no-answer
    // row.
    int r = n + 1;
    if (mm.fInclNos)
        t.zeilen[r++] = {QString(), QStringLiteral("ohne Antwort"), zelle(zaehlerWert(0), prozent, mm.fProzStellen)};
    t.zeilen[r] = {QString(), prozent ? QStringLiteral("Anteil") : QStringLiteral("Summe"),
                   prozent ? ProzentText(gesamt, mm.fProzStellen) : QString::number(gesamt)};
    // Unlike klassenTexte, these labels follow the sorted rows and include the no-answer and total
    // rows.
    for (int k = 1; k < t.zeilen.size(); ++k)
        t.beschriftungen << t.zeilen.at(k).value(1);
    return t;
}

QString StatistikText(double wert) {
    // As in mitStellen, this removes the sign of a negative zero.
    if (wert == 0)
        wert = 0;
    QLocale l = ProgrammLocale();
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l.toString(wert, 'f', 2).rightJustified(8, QLatin1Char(' '));
}

QList<QStringList> KreuztabelleBerechnen(const TZaehlForm& z, const TMM& a, const TMM& b,
                                         const QStringList& beschriftungA, const QStringList& beschriftungB,
                                         const TKreuzOptionen& o) {
    // The first feature alone decides on the no-answer line, for columns and rows alike, and also
    // on percentages and decimals.
    const int s = a.fInclNos ? 1 : 0;
    const int nA = std::max(0, a.fGruppencount), nB = std::max(0, b.fGruppencount);
    // The heading, the total and perhaps the no-answer line add to the categories. The cap keeps
    // the reads from KreuzFeld within its bounds.
    const int spalten = std::min(nA + 2 + s, TZaehlForm::KreuzGroesse);
    const int zeilen = std::min(nB + 2 + s, TZaehlForm::KreuzGroesse);
    QList<QStringList> g(zeilen, QStringList(spalten));
    for (int c = 1; c < spalten; ++c)
        g[0][c] = beschriftungA.value(c - 1);
    for (int r = 1; r < zeilen; ++r)
        g[r][0] = beschriftungB.value(r - 1);
    const bool prozent = a.fProzentual;
    // KreuzFeld is indexed by column first, the result by row first.
    for (int c = 1; c < spalten; ++c)
        for (int r = 1; r < zeilen; ++r)
            g[r][c] = zelle(z.KreuzFeld[std::size_t(c)][std::size_t(r)], prozent, a.fProzStellen);
    // The bases replace totals already written above. Mode 2 overwrites the last row with one base
    // per column, mode 1 the last column with one per row, and the corner takes their sum: bases
    // 40 and 60 give "[100]". The loops stop before the corner so that the total is not added in.
    // Mode 0 changes only the corner, to the given number.
    if (o.basisZeigen && spalten > 1 && zeilen > 1) {
        const int ta = spalten - 1, tb = zeilen - 1;
        auto klammer = [](qint64 v) { return QStringLiteral("[%1]").arg(v); };
        qint64 summe = 0;
        if (o.modus == 2) {
            g[tb][0] = QStringLiteral("[n]");
            for (int c = 1; c < ta; ++c) {
                const qint64 v = z.KreuzFeld[std::size_t(c)][std::size_t(tb)];
                g[tb][c] = klammer(v);
                summe += v;
            }
        } else if (o.modus == 1) {
            g[0][ta] = QStringLiteral("[n]");
            for (int r = 1; r < tb; ++r) {
                const qint64 v = z.KreuzFeld[std::size_t(ta)][std::size_t(r)];
                g[r][ta] = klammer(v);
                summe += v;
            }
        }
        g[tb][ta] = klammer(o.modus == 0 ? qint64(o.anzahl) : summe);
    }
    return g;
}

QList<QStringList> KopplungTabelleBerechnen(const QList<TKoppelZeile>& zeilen, const TFrage& erste, bool gruppiert,
                                            int kategorien, bool prozent) {
    const int n = std::max(0, kategorien);
    // Number, feature text and total surround the n categories, so category c - 1 stands in column
    // c.
    const int spalten = n + 3;
    QList<QStringList> g(int(zeilen.size()) + 1, QStringList(spalten));
    g[0][0] = QStringLiteral("Nr");
    g[0][1] = QStringLiteral("Merkmal");
    for (int c = 2; c < spalten - 1; ++c) {
        QString h = gruppiert ? erste.GruppenText.value(c - 2) : erste.itemText.value(c - 2);
        // A blank heading falls back to the category number, or for a scale to its value: with
        // MinSkala -2, column 2 gives 1 - 3 = -2.
        if (h.trimmed().isEmpty())
            h = QString::number(c - 1 + (erste.Typ == QLatin1Char('s') ? erste.MinSkala - 1 : 0));
        g[0][c] = h;
    }
    g[0][spalten - 1] = QStringLiteral("Summe");
    for (int r = 1; r <= zeilen.size(); ++r) {
        const TKoppelZeile& z = zeilen.at(r - 1);
        g[r][0] = QString::number(z.frageNr);
        g[r][1] = z.koppelText;
        for (int c = 2; c < spalten - 1; ++c)
            if (c - 2 < z.zaehler.size())
                g[r][c] = zelle(z.zaehler.at(c - 2), prozent, 1);
        g[r][spalten - 1] = zelle(z.summe, prozent, 1);
    }
    return g;
}
