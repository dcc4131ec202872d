// Reading a survey into question grid rows.
#include "catalogue/core/fragebogenlesen.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"

using namespace SurveySchema;

namespace {

// Removes whole CR LF pairs only: "Text\r\n\r\n" becomes "Text", while a single LF at the end
// stays. Breaks inside the text are kept.
QString ohneZeilenumbruchAmEnde(QString t) {
    while (t.size() >= 2 && t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    return t;
}

// The spelling differs from the "falsch" written by ZeilenRegelnAnwenden, which does no harm since
// IstWahr ignores the letter case and takes anything but "wahr" as false.
QString wahrheit(qint64 v) {
    return v != 0 ? QStringLiteral("Wahr") : QStringLiteral("Falsch");
}

} // namespace

// Empties `zeilen` before connecting, so a failed connection leaves no rows of an earlier survey
// behind. After a successful connection both outcomes run through the same closing steps at the
// end.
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
        // The order of this list is the index used in the callback: q.s(2) is Frage because it
        // stands third. A field inserted in the middle shifts all later indexes; Gruppe (22) and
        // Nr (23) come last because they are only evaluated and get no cell.
        const QStringList felder{Q::Typ,         Q::Itemcount,  Q::Frage,      Q::Kurztext,   Q::Minskala,
                                 Q::Maxskala,    Q::MinWert,    Q::MaxWert,    Q::Stellen,    Q::Items,
                                 Q::Kommentar,   Q::Shortitems, Q::Anleitung,  Q::Erweitert,  Q::noSkala,
                                 Q::Spaltenmass, Q::Sonstiges,  Q::noCenter,   Q::descending, Q::Ueberschrift,
                                 Q::Dropdown,    Q::Dropdowntext, Q::Gruppe,   Q::Nr};
        // The callback appends each row as it is read, which is why rows read before an error
        // remain. `fehler` is handed on so that the reading can report its own error.
        ok = tf.FragenFelderLesen(felder, tf.FrageAnzahl(), [&](const TFragenFelder& q) {
            TFrageGitter::Zeile z;
            // Rows are numbered by their place in the result, not by the stored Nr, so the grid
            // counts 1, 2, 3 without gaps.
            const int nr = int(zeilen.size()) + 1;
            const qint64 gruppe = q.i(22);
            // The cells must follow the order of TFrageGitter::Spalte, starting with the empty
            // mark. The comment text is kept only for a question without a group or one whose
            // Gruppe equals its own Nr: with Gruppe 3, question 3 keeps it and question 4 gets an
            // empty cell.
            z << QString() << QString::number(nr) << q.s(0).left(1) << QString::number(q.i(1)) << q.s(2) << q.s(3)
              << QString::number(q.i(4)) << QString::number(q.i(5)) << QString::number(q.d(6))
              << QString::number(q.d(7)) << QString::number(q.i(8)) << ItemsVerbinden(MemoLines(q.s(9)))
              << (gruppe == 0 || gruppe == q.i(23) ? ohneZeilenumbruchAmEnde(q.s(10)) : QString())
              << ItemsVerbinden(MemoLines(q.s(11))) << ohneZeilenumbruchAmEnde(q.s(12)) << q.s(13) << q.s(14)
              << QString::number(q.i(15)) << wahrheit(q.i(16)) << wahrheit(q.i(17)) << wahrheit(q.i(18))
              << ohneZeilenumbruchAmEnde(q.s(19)) << wahrheit(q.i(20)) << ohneZeilenumbruchAmEnde(q.s(21));
            zeilen << z;
        }, fehler);
    } else if (fehler) {
        *fehler = tf.LastError();
    }
    // Runs after failed reading too, so that the survey does not stay connected.
    tf.TableF.close();
    tf.FragenDBDisconnect();
    return ok;
}
