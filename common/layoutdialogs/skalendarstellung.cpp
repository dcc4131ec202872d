// Scale display without a window.
#include "common/layoutdialogs/skalendarstellung.h"

#include "common/surveydb/skalentexte.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

QString SkalenwertText(int wert, bool ohneNull) {
    if (wert > 0)
        return QStringLiteral(" +%1").arg(wert);
    if (wert < 0)
        return QStringLiteral(" %1").arg(wert);
    return ohneNull ? QString() : QStringLiteral("  0");
}

QString SkalenwerteText(int min, int anzahl, bool absteigend, bool ohneNull) {
    QString s;
    for (int i = 0; i < anzahl; ++i)
        s += SkalenwertText(absteigend ? min + anzahl - 1 - i : min + i, ohneNull);
    return s;
}

QString ZeilenUmkehren(const QString& items, int anzahl) {
    // Deliberate: the lines are taken as one per step of the scale before they are turned, not as
    // they stand. A scale labelled only at one end stores fewer lines than it has steps; turned as
    // they stood, its one text moved to another value (on four steps labelled at the highest, to
    // value 3 when switched on and to value 1 when switched off again).
    return MemoText(SkalenZeilenUmgekehrt(items, anzahl));
}

namespace {

// The short texts of a scale of `anzahl` values in reverse order, so that each stays with its value
// as the item texts do, stored without empty lines at the end, as the question builder stores them.
QString KurztexteUmkehren(const QString& kurztexte, int anzahl) {
    QStringList zeilen = SkalenZeilenUmgekehrt(kurztexte, anzahl);
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen.join(QStringLiteral("\r\n"));
}

} // namespace

QList<TSkalenFrage> SkalenFragenLesen(TTableForm& tf) {
    QList<TSkalenFrage> out;
    if (!tf.FragenDB().isOpen())
        return out;
    SqlQuery q(tf.FragenDB(), QStringLiteral("SELECT Nr, Frage, Kurztext, Items, Itemcount, Minskala, Gruppe, "
                                             "descending, noCenter FROM questions WHERE Typ = 's' AND Nr BETWEEN 1 "
                                             "AND ? ORDER BY Nr"));
    q.exec({tf.FrageAnzahl()});
    while (q.next()) {
        TSkalenFrage f;
        f.nr = int(q.intValue(0));
        f.frage = q.stringValue(1);
        f.kurztext = q.stringValue(2);
        f.items = q.stringValue(3);
        f.itemcount = int(q.intValue(4));
        f.minSkala = int(q.intValue(5));
        f.gruppe = int(q.intValue(6));
        f.descending = q.intValue(7) != 0;
        f.noCenter = q.intValue(8) != 0;
        out << f;
    }
    return out;
}

bool SkalenDarstellungSpeichern(TTableForm& tf, const QList<TSkalenSchalter>& absteigend,
                                const QList<TSkalenSchalter>& ohneNull, QString* fehler) {
    SqlDatabase& db = tf.FragenDB();
    if (!db.isOpen()) {
        if (fehler)
            *fehler = QStringLiteral("Keine Befragung geöffnet!");
        return false;
    }
    // A pending edit of the questions table must not be posted over these changes afterwards.
    if (tf.TableF.state() == SqlTable::State::Edit)
        tf.TableF.cancel();
    SqlTransaction tr(db);
    bool ok = true;
    for (const TSkalenSchalter& s : absteigend) {
        if (!ok)
            break;
        SqlQuery q(db, QStringLiteral("SELECT descending, Items, Shortitems, Itemcount FROM questions WHERE Nr = ? "
                                      "AND Typ = 's'"));
        q.exec({s.nr});
        if (!q.next() || (q.intValue(0) != 0) == s.an)
            continue;
        // Deliberate: the short texts are turned round with the item texts, as the question builder
        // turns all rows; left in their order, the question list, the grid and the paper form gave
        // each value the short text of the value at the other end.
        ok = db.exec(QStringLiteral("UPDATE questions SET descending = ?, Items = ?, Shortitems = ? WHERE Nr = ?"),
                     {s.an, ZeilenUmkehren(q.stringValue(1), int(q.intValue(3))),
                      KurztexteUmkehren(q.stringValue(2), int(q.intValue(3))),
                      s.nr});
    }
    for (const TSkalenSchalter& s : ohneNull) {
        if (!ok)
            break;
        ok = db.exec(QStringLiteral("UPDATE questions SET noCenter = ? WHERE Nr = ? AND Typ = 's' AND "
                                    "coalesce(noCenter, 0) <> ?"),
                     {s.an, s.nr, s.an});
    }
    if (ok)
        ok = tr.commit();
    if (!ok && fehler)
        *fehler = db.lastError();
    return ok;
}
