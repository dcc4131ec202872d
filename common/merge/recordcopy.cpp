// The set-based copy of answer records between answers databases.
#include "common/merge/recordcopy.h"

#include "common/base/progress.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <limits>
#include <thread>

namespace {

using namespace SurveySchema;

// Copies answer records from attached source databases into the target with set-based SQL inside
// one transaction. CopyRecords checks and attaches the sources, then fills a temporary table that
// maps each new record number to the source records behind it. Answers and then free texts are
// inserted by joining the sources to that table, with ausdruck writing the SQL of each target
// column and collecting its bound values. Aufraeumen removes the table and the attachments on
// every way out.
const QString kZuordnung = QStringLiteral("orv_satzzuordnung");
// Records per statement: small enough for a lively progress, large enough to cost nothing.
constexpr qint64 kBlock = 20000;

QString qi(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

QString schema(int i) {
    return QStringLiteral("orv_quelle%1").arg(i);
}

// Column of the numbering table holding the record number in source i; it is null when the new
// record takes nothing from that source.
QString satzSpalte(int i) {
    return QStringLiteral("m.r%1").arg(i);
}

// SQLite ignores case in column names, so the lookups are done in lower case.
QSet<QString> klein(const QStringList& names) {
    QSet<QString> s;
    for (const QString& n : names)
        s.insert(n.toLower());
    return s;
}

// The state of a file as a check saw it: a changed file is checked again.
QString pruefStand(const QString& path) {
    const QFileInfo fi(path);
    return fi.absoluteFilePath() + QLatin1Char('|') + QString::number(fi.size()) + QLatin1Char('|') +
           QString::number(fi.lastModified().toMSecsSinceEpoch());
}

// What one source offers: its columns of both tables (lower case), whether it keeps free texts.
struct TQuellInfo {
    QString datei;
    QSet<QString> antworten;
    QSet<QString> texte;
    bool hatTexte = false;
};

// The expression of one target column over the sources (table aliases `praefix`0, `praefix`1 ...
// for the table `tabelle`); `werte` collects the values bound for empty sources.
bool ausdruck(const TFeldPaar& p, const QList<TQuellInfo>& quellen, bool texte, QString& aus,
              QVariantList& werte, QString& fehler) {
    // A column with one source becomes a plain expression, one with several a CASE in the order of
    // p.aus. For column F in sources 0 and 1 that is CASE WHEN m.r0 IS NOT NULL THEN a0.F WHEN
    // m.r1 IS NOT NULL THEN a1.F END.
    const QString tabelle = texte ? TblOpenAnswers : TblAnswers;
    QStringList faelle;
    for (const TFeldQuelle& f : p.aus) {
        if (f.quelle < 0 || f.quelle >= quellen.size()) {
            fehler = QStringLiteral("Das Feld %1 hat keine Quelle!").arg(p.ziel);
            return false;
        }
        const TQuellInfo& q = quellen.at(f.quelle);
        // An empty column name is allowed and means that this source leaves the target column
        // empty.
        QString e = QStringLiteral("NULL");
        if (!f.spalte.isEmpty()) {
            if (texte && !q.hatTexte) {
                fehler = QStringLiteral("Die Datei %1 hat keine Tabelle der freien Texte!").arg(q.datei);
                return false;
            }
            if (!(texte ? q.texte : q.antworten).contains(f.spalte.toLower())) {
                fehler = QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 der Quelle!").arg(f.spalte, tabelle);
                return false;
            }
            e = QStringLiteral("%1%2.%3").arg(texte ? QStringLiteral("o") : QStringLiteral("a"), QString::number(f.quelle),
                                              qi(f.spalte));
            // Turns a 0 into null, so that a leerWert, if there is one, replaces it further down.
            if (f.nullIstLeer)
                e = QStringLiteral("nullif(%1, 0)").arg(e);
        }
        // The condition asks whether the record exists, not whether its value is filled. An empty
        // value in the first source is therefore not made up from the second. A single source
        // needs no condition, since the LEFT JOIN already yields null for a missing record.
        faelle << (p.aus.size() == 1 ? e : QStringLiteral("WHEN %1 IS NOT NULL THEN %2").arg(satzSpalte(f.quelle), e));
    }
    if (faelle.isEmpty())
        aus = QStringLiteral("NULL");
    else if (faelle.size() == 1)
        aus = faelle.first();
    else
        aus = QStringLiteral("CASE %1 END").arg(faelle.join(QLatin1Char(' ')));
    // Wrapped around the whole expression, so it covers an empty value as well as a missing
    // record. Each call adds at most one placeholder, and its value must be appended in the same
    // order as the columns appear in the statement.
    if (p.leerWert.isValid()) {
        aus = QStringLiteral("coalesce(%1, ?)").arg(aus);
        werte << p.leerWert;
    }
    return true;
}

// Detaches the sources and drops the numbering table whatever way the copy ends.
struct Aufraeumen {
    SqlDatabase& db;
    // Raised after each successful attach, so the destructor detaches exactly the sources that
    // were attached.
    int angehaengt = 0;
    ~Aufraeumen() {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.") + kZuordnung);
        for (int i = 0; i < angehaengt; ++i)
            db.detach(schema(i));
    }
};

} // namespace

QString QuellDateiSchaden(const QString& path, QString* stand) {
    const QString schaden = TSurveyFiles::DatenbankSchaden(path, std::numeric_limits<qint64>::max());
    if (!schaden.isEmpty()) {
        const bool fragen = QFileInfo(path).suffix().compare(ExtFragen, Qt::CaseInsensitive) == 0;
        return (fragen ? QStringLiteral("Die Befragung %1 ist beschädigt und kann nicht geöffnet werden!\r\n%2")
                       : QStringLiteral("Die Antwortdatei %1 ist beschädigt!\r\n%2"))
            .arg(QDir::toNativeSeparators(path), schaden);
    }
    // Written only for a whole file. For a damaged one it keeps its old content, which is empty
    // when called from QuellDateienSchaden.
    if (stand)
        *stand = pruefStand(path);
    return {};
}

// Checks the first file on the calling thread and each further one on a thread of its own. The
// vectors have their full size beforehand, so every thread writes its own element and nothing is
// moved. The message returned is that of the first damaged file in list order, whichever check
// ended first.
QString QuellDateienSchaden(const QStringList& dateien, QStringList* staende) {
    const qsizetype n = dateien.size();
    std::vector<QString> schaeden(static_cast<size_t>(n));
    std::vector<QString> stand(static_cast<size_t>(n));
    {
        // The threads are joined when this block ends, so the results must not be read before
        // that.
        std::vector<std::jthread> pruefer;
        for (qsizetype i = 1; i < n; ++i)
            pruefer.emplace_back([&, i] { schaeden[size_t(i)] = QuellDateiSchaden(dateien.at(i), &stand[size_t(i)]); });
        if (n > 0)
            schaeden[0] = QuellDateiSchaden(dateien.at(0), &stand[0]);
    }
    if (staende)
        *staende = QStringList(stand.begin(), stand.end());
    for (const QString& s : schaeden)
        if (!s.isEmpty())
            return s;
    return {};
}

TRecordCopyResult CopyRecords(SqlDatabase& ziel, const TRecordCopyPlan& plan) {
    TRecordCopyResult r;
    // Returns a copy of r, so flags such as beschaedigt or abgebrochen have to be set before it is
    // called.
    auto fehler = [&r](const QString& text) {
        r.fehler = text;
        return r;
    };
    const int anzahlQuellen = int(plan.quellen.size());
    // Without a list of records everything in the source is copied, which is defined for exactly
    // one source.
    if (anzahlQuellen < 1 || anzahlQuellen > kMaxKopieQuellen || (!plan.saetze && anzahlQuellen != 1))
        return fehler(QStringLiteral("Die Quellen der Kopie passen nicht zu ihren Datensätzen."));
    if (!ziel.isOpen() || !ziel.tableExists(TblAnswers))
        return fehler(QStringLiteral("Die Zieldatei hat keine Antworttabelle!"));
    // The copy opens its own transaction below, and SQLite does not allow one BEGIN inside
    // another.
    if (ziel.inTransaction())
        return fehler(QStringLiteral("Die Zieldatei ist mitten in einer anderen Änderung."));

    // A damaged source is never read as if it were whole: its records could come out wrong.
    QStringList pruefen;
    // A file is checked unless the caller passed a state that still matches. Missing files are
    // left out here and reported by the attach.
    for (const TKopieQuelle& q : plan.quellen)
        if (QFileInfo(q.antworten).isFile() && (q.geprueft.isEmpty() || q.geprueft != pruefStand(q.antworten)))
            pruefen << q.antworten;
    if (const QString schaden = QuellDateienSchaden(pruefen); !schaden.isEmpty()) {
        r.beschaedigt = true;
        return fehler(schaden);
    }

    // Must be declared before the transaction and the statements: locals are destroyed in reverse,
    // and SQLite refuses to drop a table or detach a database that is still in use.
    Aufraeumen aufraeumen{ziel};
    QList<TQuellInfo> quellen;
    for (int i = 0; i < anzahlQuellen; ++i) {
        const QString& datei = plan.quellen.at(i).antworten;
        if (!ziel.attach(datei, schema(i), true))
            return fehler(QStringLiteral("Die Datei %1 kann nicht gelesen werden:\r\n%2").arg(datei, ziel.lastError()));
        aufraeumen.angehaengt = i + 1;
        TQuellInfo q;
        q.datei = datei;
        q.antworten = klein(ziel.attachedFields(schema(i), TblAnswers));
        // RefNrA is what the records are joined on, and its absence also reveals a file with no
        // answers table.
        if (!q.antworten.contains(A::RefNrA.toLower()))
            return fehler(QStringLiteral("Die Datei %1 hat keine Antworttabelle!").arg(datei));
        q.texte = klein(ziel.attachedFields(schema(i), TblOpenAnswers));
        // AntRef links a text to its record, so a text table lacking it is treated as none.
        q.hatTexte = q.texte.contains(A::AntRef.toLower());
        quellen << q;
    }
    const bool zielHatTexte = ziel.tableExists(TblOpenAnswers);
    const QSet<QString> zielA = ziel.fieldNames(TblAnswers);
    const QSet<QString> zielOA = zielHatTexte ? ziel.fieldNames(TblOpenAnswers) : QSet<QString>();

    // RefNrA is the new number; DatasetNr the map's, else the value of the plan's DatasetNr field.
    QStringList aZiele{qi(A::RefNrA), qi(A::DatasetNr)};
    // These two entries are fixed. The one at index 1 is extended below when the plan names a
    // DatasetNr field.
    QStringList aQuellen{QStringLiteral("m.neu"), QStringLiteral("m.ds")};
    QVariantList aWerte;
    QString text;
    for (const TFeldPaar& p : plan.antwortFelder) {
        // RefNrA is refused as a target field because the numbering table alone assigns it.
        if (p.ziel.compare(A::RefNrA, Qt::CaseInsensitive) == 0 || !zielA.contains(p.ziel.toLower()))
            return fehler(QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 des Ziels!").arg(p.ziel, TblAnswers));
        QString aus;
        if (p.ziel.compare(A::DatasetNr, Qt::CaseInsensitive) == 0) {
            QVariantList werte;
            if (!ausdruck(p, quellen, false, aus, werte, text))
                return fehler(text);
            aQuellen[1] = QStringLiteral("coalesce(m.ds, %1)").arg(aus);
            // DatasetNr stands second in the SELECT, ahead of the other plan columns, so its bound
            // values go to the front wherever the plan lists it. If another field with the value 0
            // comes first in the plan and DatasetNr brings 5, the values must be bound as 5, 0.
            aWerte = werte + aWerte;
            continue;
        }
        if (!ausdruck(p, quellen, false, aus, aWerte, text))
            return fehler(text);
        aZiele << qi(p.ziel);
        aQuellen << aus;
    }
    // The text row gets the same new number as its answer record, which keeps the two together.
    QStringList oZiele{qi(A::AntRef)};
    QStringList oQuellen{QStringLiteral("m.neu")};
    QVariantList oWerte;
    if (zielHatTexte) {
        for (const TFeldPaar& p : plan.textFelder) {
            if (!zielOA.contains(p.ziel.toLower()))
                return fehler(QStringLiteral("Das Feld %1 fehlt in der Tabelle %2 des Ziels!").arg(p.ziel, TblOpenAnswers));
            QString aus;
            if (!ausdruck(p, quellen, true, aus, oWerte, text))
                return fehler(text);
            oZiele << qi(p.ziel);
            oQuellen << aus;
        }
    }

    SqlTransaction tr(ziel);
    if (!tr.isActive())
        return fehler(ziel.lastError());

    // New numbers continue after every number the target ever gave out (also to records deleted
    // since, whose free texts may linger), data set numbers after the highest below the scanner range.
    bool ok = false;
    // With a sequence of 50, a highest RefNrA of 47 and a highest AntRef of 52 the base is 52 and
    // the first new record gets 53. Each part needs its coalesce, because SQLite's max over
    // several arguments is null as soon as one of them is.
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
    // Numbers from ScanNummernBasis upward are passed over. With none below it the base is 0 and
    // numbering starts at 1.
    const qint64 dsBasis =
        ziel.scalar(
                QStringLiteral("SELECT coalesce(max(DatasetNr), 0) FROM main.answers WHERE DatasetNr < ?"),
                {ScanNummernBasis}, &ok)
            .toLongLong();
    if (!ok)
        return fehler(ziel.lastError());

    // A table left on this connection would make the CREATE fail, so it is dropped first.
    if (!ziel.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(kZuordnung)) ||
        !ziel.exec(QStringLiteral("CREATE TEMP TABLE %1 (neu INTEGER PRIMARY KEY, r0 INTEGER, r1 INTEGER, ds INTEGER)")
                       .arg(kZuordnung)))
        return fehler(ziel.lastError());
    qint64 anzahl = 0;
    if (!plan.saetze) {
        // Numbers without gaps in the order of RefNrA: source records 3, 7 and 9 with bases 52 and
        // 40 become records 53, 54, 55 with data sets 41, 42, 43. As ds is always filled here, a
        // DatasetNr field of the plan has no effect in this branch.
        if (!ziel.exec(QStringLiteral("INSERT INTO temp.%1 (neu, r0, ds) SELECT ? + row_number() OVER w, RefNrA, "
                                      "? + row_number() OVER w FROM %2.answers WINDOW w AS (ORDER BY RefNrA)")
                           .arg(kZuordnung, schema(0)),
                       {refBasis, dsBasis}))
            return fehler(ziel.lastError());
        anzahl = ziel.scalar(QStringLiteral("SELECT count(*) FROM temp.") + kZuordnung, {}, &ok).toLongLong();
        if (!ok)
            return fehler(ziel.lastError());
    } else {
        SqlQuery ins(ziel, QStringLiteral("INSERT INTO temp.%1 (neu, r0, r1, ds) VALUES (?, ?, ?, ?)").arg(kZuordnung));
        for (const TNeuerSatz& s : *plan.saetze) {
            // Counting up by one from refBasis gives an unbroken range, which the block limits
            // further down rely on.
            ins.bindInt64(1, refBasis + ++anzahl);
            // A source number of 0 means no record there and is stored as null. The positions
            // after neu belong to r0 and r1, with ds at 4, so table, statement and
            // kMaxKopieQuellen must change together.
            for (int i = 0; i < kMaxKopieQuellen; ++i)
                s.alt[i] ? ins.bindInt64(2 + i, s.alt[i]) : ins.bindNull(2 + i);
            // With ds left null, the coalesce in the SELECT falls back to the plan's DatasetNr
            // field.
            s.ds ? ins.bindInt64(4, *s.ds) : ins.bindNull(4);
            if (!ins.exec())
                return fehler(ins.lastError());
        }
    }

    // The one step beyond the number of records stands for the free texts, which are inserted in a
    // single statement.
    TProgressScope fortschritt(plan.fortschrittText.isEmpty()
                                   ? QStringLiteral("Datensätze werden hinzugefügt ...")
                                   : plan.fortschrittText,
                               anzahl + 1);
    QString antwortQuellen;
    QString textQuellen;
    for (int i = 0; i < anzahlQuellen; ++i) {
        // LEFT JOIN keeps a new record that has a counterpart in only one of the sources; an inner
        // join would lose it.
        antwortQuellen += QStringLiteral(" LEFT JOIN %1.answers a%2 ON a%2.RefNrA = m.r%2").arg(schema(i), QString::number(i));
        // Sources without texts get no alias here. ausdruck has already refused every text column
        // that would refer to one.
        if (quellen.at(i).hatTexte)
            textQuellen += QStringLiteral(" LEFT JOIN %1.openanswers o%2 ON o%2.AntRef = m.r%2").arg(schema(i), QString::number(i));
    }
    SqlQuery einfuegen(ziel, QStringLiteral("INSERT INTO main.answers (%1) SELECT %2 FROM temp.%3 m%4 "
                                            "WHERE m.neu BETWEEN ? AND ? ORDER BY m.neu")
                                 .arg(aZiele.join(QLatin1Char(',')), aQuellen.join(QLatin1Char(',')), kZuordnung,
                                      antwortQuellen));
    if (!einfuegen.isPrepared())
        return fehler(einfuegen.lastError());
    // 45000 records run as 1 to 20000, 20001 to 40000 and 40001 to 45000, each shifted by
    // refBasis. With no records the loop does not run at all.
    for (qint64 von = 0; von < anzahl; von += kBlock) {
        QVariantList werte = aWerte;
        // The limits go last because the placeholders of the WHERE follow those of the column
        // expressions.
        werte << refBasis + von + 1 << refBasis + qMin(anzahl, von + kBlock);
        if (!einfuegen.exec(werte))
            return fehler(einfuegen.lastError());
        if (!fortschritt.step(qMin(anzahl, von + kBlock))) {
            r.abgebrochen = true;
            return fehler(QStringLiteral("Abbruch durch den Benutzer!"));
        }
    }
    // Each new record gets a row in openanswers, even if its source holds no text for it; the text
    // columns are then null or their leerWert.
    if (zielHatTexte &&
        !ziel.exec(QStringLiteral("INSERT INTO main.openanswers (%1) SELECT %2 FROM temp.%3 m%4 ORDER BY m.neu")
                       .arg(oZiele.join(QLatin1Char(',')), oQuellen.join(QLatin1Char(',')), kZuordnung, textQuellen),
                   oWerte))
        return fehler(ziel.lastError());
    // Last point at which a cancel still takes effect; after the commit the records are permanent.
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
