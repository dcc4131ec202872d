// Re-sorting the questions of the open survey.
#include "main/design/core/fragenumsortierung.h"

#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>

using namespace SurveySchema;

namespace {

// The per-question lists of the settings file that follow the questions' order.
const QList<QPair<QString, QString>> FrageListen = {
    {QStringLiteral("checks"), QStringLiteral("min")},
    {QStringLiteral("checks"), QStringLiteral("max")},
    {QStringLiteral("checks"), QStringLiteral("mandatory")},
    {QStringLiteral("formoptions"), QStringLiteral("dropdowns")}};

} // namespace

// Collects one row per question through the callback. The indexes passed to q.i and q.s are
// positions in `felder`, so both must be changed together.
bool UmsortZeilenLesen(TTableForm& tf, QList<TUmsortZeile>& zeilen, QString* fehler) {
    zeilen.clear();
    const QStringList felder{Q::Nr, Q::Typ, Q::Frage, Q::Gruppe, Q::RefNrQ, Q::Kurztext};
    return tf.FragenFelderLesen(
        felder, TSurveyQuestions::AlleFragen,
        [&](const TFragenFelder& q) {
            TUmsortZeile z;
            z.altNr = int(q.i(0));
            const QString typ = q.s(1);
            // A question without a type keeps a null QChar, for which TypBoxIndex returns -1;
            // at(0) must not be called on an empty string.
            z.typ = typ.isEmpty() ? QChar() : typ.at(0);
            z.text = q.s(2).simplified();
            z.block = int(q.i(3));
            z.refNrQ = int(q.i(4));
            z.kurztext = q.s(5);
            zeilen << z;
        },
        fehler);
}

// `alt` holds number and block per row as they were before re-sorting, in the old order. The first
// error stops the remaining steps, and its text goes to `fehler` if that is not null.
bool UmsortierungSpeichern(TTableForm& tf, const TUmsortierung& umsortierung,
                           const QList<QPair<int, int>>& alt, QString* fehler) {
    QString text;
    bool ok = true;
    SqlTransaction tr(tf.FragenDB());
    const QList<TUmsortZeile>& zeilen = umsortierung.Zeilen();
    for (int r = 0; r < zeilen.size() && ok; ++r) {
        const TUmsortZeile& z = zeilen.at(r);
        // A row beyond the end of `alt` reads as {0, 0}; since r + 1 is at least 1, it is then
        // written and not skipped.
        const auto vorher = alt.value(r);
        if (z.altNr == r + 1 && vorher.second == z.block && vorher.first == r + 1)
            continue;
        // While the loop runs, two questions can carry the same number, as when 1 and 2 swap, so
        // the row is passed by refNrQ.
        ok = tf.NummerUndBlockSetzen(z.refNrQ, r + 1, z.block);
        if (!ok)
            text = tf.LastError();
    }
    const QString cfg = tf.GetConfigName();
    if (ok && QFileInfo::exists(cfg)) {
        const QList<int> alteNummern = umsortierung.AlteNummern();
        TIniFile ini(cfg);
        for (const auto& [abschnitt, schluessel] : FrageListen) {
            const QString liste = ini.readString(abschnitt, schluessel);
            // An empty list is left alone, because ListeUmsortieren would turn it into a row of
            // blanks.
            if (!liste.isEmpty())
                ini.writeString(abschnitt, schluessel, ListeUmsortieren(liste, alteNummern));
        }
        if (ini.isModified())
            ok = ini.updateFile(&text);
    }
    // The commit comes after the settings file, so a failed file write leaves the new numbers
    // uncommitted.
    if (ok)
        ok = tr.commit();
    if (!ok && text.isEmpty())
        text = tf.FragenDB().lastError();
    if (!ok && fehler)
        *fehler = text;
    return ok;
}
