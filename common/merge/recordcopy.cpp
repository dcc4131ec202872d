// The set-based copy of answer records between two answers databases.
#include "common/merge/recordcopy.h"

#include "common/base/progress.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QSet>

namespace {

using namespace SurveySchema;

const QString kQuelle = QStringLiteral("orv_quelle");
const QString kZuordnung = QStringLiteral("orv_satzzuordnung");
// Records per statement: small enough for a lively progress, large enough to cost nothing.
constexpr qint64 kBlock = 20000;

QString qi(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

QSet<QString> klein(const QStringList& names) {
    QSet<QString> s;
    for (const QString& n : names)
        s.insert(n.toLower());
    return s;
}

// Target columns and the source expressions that fill them; `werte` collects the values bound
// for empty sources.
bool spalten(const QList<TFeldPaar>& paare, const QSet<QString>& quellSpalten,
             const QSet<QString>& zielSpalten, const QString& alias, const QString& tabelle,
             QStringList& ziele, QStringList& ausdruecke, QVariantList& werte, QString& fehler) {
    for (const TFeldPaar& p : paare) {
        if (!quellSpalten.contains(p.quelle.toLower())) {
            fehler = QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 der Quelle!").arg(p.quelle, tabelle);
            return false;
        }
        if (!zielSpalten.contains(p.ziel.toLower())) {
            fehler = QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 des Ziels!").arg(p.ziel, tabelle);
            return false;
        }
        ziele << qi(p.ziel);
        if (p.leerWert.isValid()) {
            ausdruecke << QStringLiteral("coalesce(%1.%2, ?)").arg(alias, qi(p.quelle));
            werte << p.leerWert;
        } else {
            ausdruecke << alias + QLatin1Char('.') + qi(p.quelle);
        }
    }
    return true;
}

// Detaches the source and drops the numbering table whatever way the copy ends.
struct Aufraeumen {
    SqlDatabase& db;
    bool angehaengt = false;
    ~Aufraeumen() {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + kZuordnung);
        if (angehaengt)
            db.detach(kQuelle);
    }
};

} // namespace

TRecordCopyResult CopyRecords(SqlDatabase& ziel, const TRecordCopyPlan& plan) {
    TRecordCopyResult r;
    auto fehler = [&r](const QString& text) {
        r.fehler = text;
        return r;
    };
    if (!ziel.isOpen() || !ziel.tableExists(TblAnswers))
        return fehler(QStringLiteral("Die Zieldatei hat keine Antworttabelle!"));
    if (ziel.inTransaction())
        return fehler(QStringLiteral("Die Zieldatei ist mitten in einer anderen Änderung."));

    Aufraeumen aufraeumen{ziel};
    if (!ziel.attach(plan.quellAntworten, kQuelle, true))
        return fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden:\r\n%2")
                          .arg(plan.quellAntworten, ziel.lastError()));
    aufraeumen.angehaengt = true;

    const QSet<QString> quellA = klein(ziel.attachedFields(kQuelle, TblAnswers));
    if (!quellA.contains(A::RefNrA.toLower()))
        return fehler(QStringLiteral("Die Datei %1 hat keine Antworttabelle!").arg(plan.quellAntworten));
    const QSet<QString> quellOA = klein(ziel.attachedFields(kQuelle, TblOpenAnswers));
    const bool zielHatTexte = ziel.tableExists(TblOpenAnswers);
    const QSet<QString> zielA = ziel.fieldNames(TblAnswers);
    const QSet<QString> zielOA = zielHatTexte ? ziel.fieldNames(TblOpenAnswers) : QSet<QString>();

    QStringList aZiele{qi(A::RefNrA), qi(A::DatasetNr)};
    QStringList aQuellen{QStringLiteral("m.neu"), QStringLiteral("m.ds")};
    QVariantList aWerte;
    QString text;
    if (!spalten(plan.antwortFelder, quellA, zielA, QStringLiteral("a"), TblAnswers, aZiele, aQuellen, aWerte,
                 text))
        return fehler(text);
    QStringList oZiele{qi(A::AntRef)};
    QStringList oQuellen{QStringLiteral("m.neu")};
    QVariantList oWerte;
    const bool texteKopieren = zielHatTexte && !quellOA.isEmpty() && quellOA.contains(A::AntRef.toLower());
    if (zielHatTexte && !plan.textFelder.isEmpty() && !texteKopieren)
        return fehler(
            QStringLiteral("Die Datei %1 hat keine Tabelle der freien Texte!").arg(plan.quellAntworten));
    if (texteKopieren && !spalten(plan.textFelder, quellOA, zielOA, QStringLiteral("o"), TblOpenAnswers,
                                  oZiele, oQuellen, oWerte, text))
        return fehler(text);

    SqlTransaction tr(ziel);
    if (!tr.isActive())
        return fehler(ziel.lastError());

    // New numbers continue after every number the target ever gave out (also to records deleted
    // since, whose free texts may linger), data set numbers after the highest below the scanner range.
    bool ok = false;
    const qint64 refBasis =
        ziel.scalar(
                QStringLiteral(
                    "SELECT max(coalesce((SELECT seq FROM main.sqlite_sequence WHERE name = 'answers'), 0), "
                    "coalesce((SELECT max(RefNrA) FROM main.answers), 0)%1)")
                    .arg(zielHatTexte
                             ? QStringLiteral(", coalesce((SELECT max(AntRef) FROM main.openanswers), 0)")
                             : QString()),
                {}, &ok)
            .toLongLong();
    if (!ok)
        return fehler(ziel.lastError());
    const qint64 dsBasis =
        ziel.scalar(
                QStringLiteral("SELECT coalesce(max(DatasetNr), 0) FROM main.answers WHERE DatasetNr < ?"),
                {ScanNummernBasis}, &ok)
            .toLongLong();
    if (!ok)
        return fehler(ziel.lastError());

    if (!ziel.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kZuordnung)) ||
        !ziel.exec(
            QStringLiteral(
                "CREATE TEMP TABLE %1 (neu INTEGER PRIMARY KEY, alt INTEGER NOT NULL, ds INTEGER NOT NULL)")
                .arg(kZuordnung)) ||
        !ziel.exec(
            QStringLiteral("INSERT INTO temp.%1 (neu, alt, ds) SELECT ? + row_number() OVER w, RefNrA, "
                           "? + row_number() OVER w FROM %2.answers WINDOW w AS (ORDER BY RefNrA)")
                .arg(kZuordnung, kQuelle),
            {refBasis, dsBasis}))
        return fehler(ziel.lastError());
    const qint64 anzahl = ziel.scalar(QStringLiteral("SELECT count(*) FROM temp.") + kZuordnung).toLongLong();

    TProgressScope fortschritt(plan.fortschrittText.isEmpty()
                                   ? QStringLiteral("Datensätze werden hinzugefügt ...")
                                   : plan.fortschrittText,
                               anzahl + 1);
    SqlQuery einfuegen(
        ziel, QStringLiteral("INSERT INTO main.answers (%1) SELECT %2 FROM temp.%3 m CROSS JOIN "
                             "%4.answers a ON a.RefNrA = m.alt WHERE m.neu BETWEEN ? AND ?")
                  .arg(aZiele.join(QLatin1Char(',')), aQuellen.join(QLatin1Char(',')), kZuordnung, kQuelle));
    if (!einfuegen.isPrepared())
        return fehler(einfuegen.lastError());
    for (qint64 von = 0; von < anzahl; von += kBlock) {
        QVariantList werte = aWerte;
        werte << refBasis + von + 1 << refBasis + qMin(anzahl, von + kBlock);
        if (!einfuegen.exec(werte))
            return fehler(einfuegen.lastError());
        if (!fortschritt.step(qMin(anzahl, von + kBlock))) {
            r.abgebrochen = true;
            return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
        }
    }
    if (zielHatTexte) {
        const QString quelle =
            texteKopieren ? QStringLiteral(" LEFT JOIN %1.openanswers o ON o.AntRef = m.alt").arg(kQuelle)
                          : QString();
        if (!ziel.exec(
                QStringLiteral("INSERT INTO main.openanswers (%1) SELECT %2 FROM temp.%3 m%4")
                    .arg(oZiele.join(QLatin1Char(',')), oQuellen.join(QLatin1Char(',')), kZuordnung, quelle),
                oWerte))
            return fehler(ziel.lastError());
    }
    if (!fortschritt.step(anzahl + 1)) {
        r.abgebrochen = true;
        return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
    }
    if (!tr.commit())
        return fehler(ziel.lastError());
    r.ok = true;
    r.saetze = anzahl;
    return r;
}
