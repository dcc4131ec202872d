// Reading a survey into question grid rows.
#include "catalogue/core/fragebogenlesen.h"

#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlquery.h"

namespace {

QString ohneZeilenumbruchAmEnde(QString t) {
    while (t.size() >= 2 && t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    return t;
}

QString wahrheit(qint64 v) {
    return v != 0 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

} // namespace

bool FragebogenZeilenLesen(TTableForm& tf, const QString& qdf, QList<TFrageGitter::Zeile>& zeilen, QString* fehler) {
    zeilen.clear();
    tf.SetFragebogenDateiName(qdf);
    if (!tf.FragenDBConnect(true)) {
        if (fehler)
            *fehler = tf.LastError();
        return false;
    }
    bool ok = tf.UpdateFrageanzahl(false);
    if (ok) {
        SqlQuery q(tf.FragenDB(),
                   QStringLiteral("SELECT Typ, Itemcount, Frage, Kurztext, Minskala, Maxskala, MinWert, MaxWert, Stellen, "
                                  "Items, Kommentar, Shortitems, Anleitung, Erweitert, noSkala, Spaltenmass, Sonstiges, "
                                  "noCenter, descending, Ueberschrift, Dropdown, Dropdowntext, Gruppe, Nr FROM questions "
                                  "WHERE Nr BETWEEN 1 AND ? ORDER BY Nr"));
        ok = q.exec({tf.FrageAnzahl()});
        while (ok && q.next()) {
            TFrageGitter::Zeile z;
            const int nr = int(zeilen.size()) + 1;
            const qint64 gruppe = q.intValue(22);
            z << QString() << QString::number(nr) << q.stringValue(0).left(1) << QString::number(q.intValue(1))
              << q.stringValue(2) << q.stringValue(3) << QString::number(q.intValue(4))
              << QString::number(q.intValue(5)) << QString::number(q.doubleValue(6))
              << QString::number(q.doubleValue(7)) << QString::number(q.intValue(8))
              << ItemsVerbinden(MemoLines(q.stringValue(9)))
              << (gruppe == 0 || gruppe == q.intValue(23) ? ohneZeilenumbruchAmEnde(q.stringValue(10)) : QString())
              << ItemsVerbinden(MemoLines(q.stringValue(11))) << ohneZeilenumbruchAmEnde(q.stringValue(12))
              << q.stringValue(13) << q.stringValue(14) << QString::number(q.intValue(15)) << wahrheit(q.intValue(16))
              << wahrheit(q.intValue(17)) << wahrheit(q.intValue(18)) << ohneZeilenumbruchAmEnde(q.stringValue(19))
              << wahrheit(q.intValue(20)) << ohneZeilenumbruchAmEnde(q.stringValue(21));
            zeilen << z;
        }
        if (!ok && fehler)
            *fehler = q.lastError();
    } else if (fehler) {
        *fehler = tf.LastError();
    }
    tf.TableF.close();
    tf.FragenDBDisconnect();
    return ok;
}
