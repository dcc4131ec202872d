// A new survey from the composer's questionnaire grid.
#include "catalogue/core/fragebogenerzeugen.h"

#include "common/base/pathutils.h"
#include "common/base/textutils.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFile>

namespace {

using G = TFrageGitter;

// Type letters a row may start with. The test is case-sensitive, so "a" and "A" count as two
// types, and the rules for "s", "f" and the others below compare with the small letters only.
const QString Typen = QStringLiteral("awsmfAFM");

// Blanks around the number are accepted. On failure toInt leaves 0 in `wert`, so callers go by the
// return value to tell a real 0 from a bad cell.
bool ganzzahl(const QString& zelle, int& wert) {
    bool ok = false;
    wert = zelle.trimmed().toInt(&ok);
    return ok;
}

// KopfNamen begins with column 1 because the mark column has no name, hence the shift by one:
// colStellen is 10 and its name stands at index 9.
QString spaltenName(int col) {
    return G::KopfNamen().value(col - 1);
}

} // namespace

// Works on the row in place. A scale's upper end follows from its count and lower end: 5 steps
// from 1 give 5 + 1 - 1 = 5, and 5 steps from -2 give 2. If either cell is not a whole number,
// Maxskala stays as it was.
void ZeilenRegelnAnwenden(G::Zeile& z) {
    const QString typ = z.value(G::colTyp).left(1);
    int anzahl = 0, minskala = 0;
    if (typ == QLatin1String("s") && ganzzahl(z.value(G::colAnzahl), anzahl) && ganzzahl(z.value(G::colMinskala), minskala))
        z[G::colMaxskala] = QString::number(anzahl + minskala - 1);
    if (typ == QLatin1String("s") || typ == QLatin1String("f") || typ == QLatin1String("m"))
        z[G::colSonstiges] = QStringLiteral("falsch");
    if (typ == QLatin1String("a") || typ == QLatin1String("m") || typ == QLatin1String("w") || typ == QLatin1String("f")) {
        z[G::colOhneMitte] = QStringLiteral("falsch");
        z[G::colAbsteigend] = QStringLiteral("falsch");
    }
}

// Changes nothing and stops at the first bad row. werte() relies on this check: it takes the first
// type letter with at(0) and converts the numbers without testing the result.
QString ZeilenPruefen(const QList<G::Zeile>& zeilen) {
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const G::Zeile& z = zeilen.at(i);
        const int r = int(i) + 1;
        const QString typ = z.value(G::colTyp).left(1);
        if (typ.isEmpty() || !Typen.contains(typ))
            return QStringLiteral("Zeile %1: \"%2\" ist kein Fragetyp!").arg(r).arg(z.value(G::colTyp));
        QList<int> ganz = {G::colAnzahl, G::colMinskala, G::colStellen, G::colSpaltenmass};
        // A scale's Maxskala may hold anything, even nothing, because ZeilenRegelnAnwenden
        // computes it afterwards from Anzahl and Minskala, which are both checked here.
        if (typ != QLatin1String("s"))
            ganz << G::colMaxskala;
        for (int c : ganz) {
            int w = 0;
            // Both texts go into one arg call, so a "%3" typed into the cell is shown as it is and
            // not taken for the place of the column name.
            if (!ganzzahl(z.value(c), w))
                return QStringLiteral("Zeile %1: \"%2\" in der Spalte %3 ist keine ganze Zahl!")
                    .arg(r)
                    .arg(z.value(c), spaltenName(c));
        }
        for (int c : {int(G::colMinwert), int(G::colMaxwert)}) {
            double w = 0;
            if (!LiesZahl(z.value(c), w))
                return QStringLiteral("Zeile %1: \"%2\" in der Spalte %3 ist keine Zahl!").arg(r).arg(z.value(c), spaltenName(c));
        }
        // Only these types must have as many items as Anzahl says. With Anzahl 3, "ja;nein;egal"
        // passes, while "ja;nein" is refused; a ";" at the end counts as one more, empty item.
        if (typ == QLatin1String("a") || typ == QLatin1String("w") || typ == QLatin1String("s")) {
            const int anzahl = z.value(G::colAnzahl).trimmed().toInt();
            const int items = ItemZahl(z.value(G::colItems));
            if (items != anzahl)
                return QStringLiteral("Zeile %1: %2 Items passen nicht zur Anzahl %3!").arg(r).arg(items).arg(anzahl);
        }
    }
    return {};
}

namespace {

// Expects a row that has passed ZeilenPruefen; an empty type cell would make at(0) read outside
// the string. The number comes from the caller, so the row's own Nr cell has no effect. Erweitert
// and Dropdown are not set here but by the UPDATE in FragebogenErzeugen.
TQuestionEditing::FrageWerte werte(const G::Zeile& z, int nr) {
    TQuestionEditing::FrageWerte w;
    w.nr = nr;
    w.typ = z.value(G::colTyp).at(0);
    w.itemcount = z.value(G::colAnzahl).trimmed().toInt();
    w.minS = z.value(G::colMinskala).trimmed().toInt();
    w.maxS = z.value(G::colMaxskala).trimmed().toInt();
    w.Stellen = z.value(G::colStellen).trimmed().toInt();
    LiesZahl(z.value(G::colMinwert), w.minw);
    LiesZahl(z.value(G::colMaxwert), w.maxW);
    w.FrageText = TagToCrLf(z.value(G::colFrage));
    w.Kurztext = TagToCrLf(z.value(G::colKurz));
    w.items = ItemsAusZelle(z.value(G::colItems));
    w.shortitems = ItemsAusZelle(z.value(G::colKurzitems));
    w.Ueberschrift = TagToCrLf(z.value(G::colUeberschrift));
    w.Anleitung = TagToCrLf(z.value(G::colAnleitung));
    w.Kommentar = TagToCrLf(z.value(G::colHinweise));
    w.noSkalaCaption = TagToCrLf(z.value(G::colSkalaOhne));
    w.SpMass = z.value(G::colSpaltenmass).trimmed().toInt();
    w.sonstiges = IstWahr(z.value(G::colSonstiges));
    w.noCenter = IstWahr(z.value(G::colOhneMitte));
    w.descending = IstWahr(z.value(G::colAbsteigend));
    w.dropdowntxt = TagToCrLf(z.value(G::colDropdowntext));
    return w;
}

// The survey is closed first because Windows does not delete a file that is still open. The three
// files share the path of `qdf` and differ only in the extension.
void entfernen(TTableForm& tf, const QString& qdf) {
    tf.BefragungSchliessen();
    for (const char* ext : {"qdf", "cfg", "edq"})
        QFile::remove(ChangeExtension(qdf, QString::fromLatin1(ext)));
}

} // namespace

// All rows are checked before the first one is changed, so a refused grid comes back untouched.
// Once the check has passed, `zeilen` keeps the applied rules even if writing fails later.
bool FragebogenErzeugen(TTableForm& tf, const QString& qdf, QList<G::Zeile>& zeilen, QString* fehler) {
    auto fehlschlag = [&](const QString& text) {
        if (fehler)
            *fehler = text;
        return false;
    };
    const QString pruefung = ZeilenPruefen(zeilen);
    if (!pruefung.isEmpty())
        return fehlschlag(pruefung);
    for (G::Zeile& z : zeilen)
        ZeilenRegelnAnwenden(z);

    // This failure returns without entfernen: the user may have declined to replace a survey, and
    // deleting here would remove the files they wanted to keep.
    if (!tf.FragebogenNeu(qdf, false))
        return fehlschlag(tf.LastError());
    SqlDatabase& db = tf.FragenDB();
    bool ok = db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS nridx ON questions (Nr)"));
    QString text;
    {
        // The inner block ends the life of the statement and the transaction before the survey is
        // closed, and on failure its files deleted, further down.
        SqlTransaction tr(db);
        // Fields the module's append leaves at their defaults.
        SqlQuery weitere(db, QStringLiteral("UPDATE questions SET Erweitert = ?, Dropdown = ? WHERE RefNrQ = ?"));
        for (qsizetype i = 0; ok && i < zeilen.size(); ++i) {
            // The result is the new question's RefNrQ, which the UPDATE needs to find the same
            // record again; 0 or less means that nothing was appended. Position 0 in the list
            // becomes question 1.
            const int ref = tf.FrageAnhaengen(werte(zeilen.at(i), int(i) + 1));
            const G::Zeile& z = zeilen.at(i);
            ok = ref > 0 && weitere.exec({TagToCrLf(z.value(G::colErweitert)), IstWahr(z.value(G::colDropdown)), ref});
        }
        // After a failed row or index the commit is skipped, so no partial set of questions is
        // committed.
        ok = ok && tr.commit();
        // The error text is fetched while the survey is still open, before entfernen closes it.
        // The module's own message goes first, the database's is used when there is none.
        if (!ok)
            text = tf.LastError().isEmpty() ? db.lastError() : tf.LastError();
    }
    if (ok) {
        tf.TableF.close();
        tf.UpdateInfos();
        tf.BefragungSchliessen();
        return true;
    }
    entfernen(tf, qdf);
    return fehlschlag(QStringLiteral("Der Fragebogen konnte nicht erzeugt werden!\r\n") + text);
}
