// Computed variables: storing definitions and computing values.
#include "main/design/core/variablenspeicher.h"

#include "common/base/progress.h"
#include "common/counting/paralleltasks.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqlcolumnreader.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace SurveySchema;

namespace {

// Loads, checks and stores the definitions of computed variables, and fills their columns in the
// answers table. A definition names its features by question number, while the questions table
// keeps them as references in Varinfo, before an '&' and the rule, so loading and saving translate
// between the two. Saving changes the questions and the answer columns but computes no values;
// that is the job of VariablenWerteBerechnen, which reads the stored definitions again. It
// computes on several read-only connections and writes the records that differ through the one
// answers connection.
const QString StandardRegel = QStringLiteral("Masszahl;mitte");

// Returns false in every case, so a caller can set the text and leave in one statement; a null
// error pointer is allowed.
bool fehler(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

// Empty pieces are skipped, so a trailing semicolon does no harm; a piece that is not a number
// becomes 0.
QList<int> nummern(const QString& liste) {
    QList<int> out;
    for (const QString& n : liste.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << n.trimmed().toInt();
    return out;
}

// What a question row holds that a variable takes over.
struct FrageDaten {
    QChar typ;
    int itemcount = 0;
    int minskala = 1;
    int maxskala = 1;
    QStringList items;
};

// Finds ordinary questions only, never a variable. When there is no such question the defaults
// come back: null type, no items, scale 1 to 1.
FrageDaten frageLesen(SqlDatabase& db, int nr) {
    FrageDaten f;
    SqlQuery q(db, QStringLiteral("SELECT Typ, Itemcount, Minskala, Maxskala, Items FROM questions WHERE Nr = ? "
                                  "AND COALESCE(Variable, 0) = 0 LIMIT 1"));
    if (q.exec({nr}) && q.next()) {
        const QString typ = q.stringValue(0);
        f.typ = typ.isEmpty() ? QChar() : typ.at(0);
        f.itemcount = static_cast<int>(q.intValue(1));
        f.minskala = static_cast<int>(q.intValue(2));
        f.maxskala = static_cast<int>(q.intValue(3));
        f.items = MemoLines(q.stringValue(4));
    }
    return f;
}

// The fields of a variable's record follow from its rule and its features.
using VariablenFelder = FrageDaten;

VariablenFelder felderBerechnen(SqlDatabase& db, const TVariablenDefinition& def) {
    const TVariablenRegel regel = TVariablenRegel::Lesen(def.regel);
    const QList<int> merkmale = nummern(def.merkmale);
    // The first feature is the model for items and scale; the others matter only for a
    // combination. An empty feature list looks up number 0.
    const FrageDaten f = frageLesen(db, merkmale.value(0));
    VariablenFelder v;
    v.typ = regel.TypBuchstabe();
    v.itemcount = 1;
    switch (regel.ergebnis) {
    case etMasszahl:
        v.items = f.items;
        break;
    case etMehrfachwahl:
        v.minskala = 1;
        v.maxskala = 4;
        // The items are strung together in feature order, the same order in which the computation
        // shifts the masks. Features with 3 and 4 items give 7, and the first item of the second
        // feature belongs to bit 3.
        if (regel.berechnung == baKombi) {
            v.itemcount = 0;
            for (int nr : merkmale) {
                const FrageDaten m = frageLesen(db, nr);
                v.itemcount += m.itemcount;
                v.items += m.items.mid(0, m.itemcount);
            }
        } else {
            v.itemcount = f.itemcount;
            v.items = f.items;
        }
        break;
    case etEinfachwahl:
        // The number of mentions: 0 to the first feature's item count.
        v.itemcount = f.itemcount + 1;
        // With a first feature of 4 items this gives 5 items labelled "0" to "4" and a maximum of
        // 5.
        v.minskala = 0;
        v.maxskala = f.itemcount + 1;
        for (int i = 0; i <= f.itemcount; ++i)
            v.items << QString::number(i);
        break;
    default: // the scales
        v.itemcount = f.itemcount;
        v.minskala = f.minskala;
        v.maxskala = f.maxskala;
        v.items = f.items;
        break;
    }
    return v;
}

// Variables are not counted, so the number stays the same while they are deleted and added; saving
// numbers them from here on.
int gewoehnlicheFragen(SqlDatabase& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE COALESCE(Variable, 0) = 0")).toInt();
}

} // namespace

// Gives the definitions in number order, with the features as current question numbers. A closed
// database or a failed query gives an empty list, just like a survey without variables.
QList<TVariablenDefinition> VariablenLaden(TTableForm& tf) {
    QList<TVariablenDefinition> defs;
    SqlDatabase& db = tf.FragenDB();
    if (!db.isOpen())
        return defs;
    tf.UpdateFrageanzahl(false);
    tf.MakeAntFeldListe();
    SqlQuery q(db, QStringLiteral("SELECT RefNrQ, Frage, Varinfo FROM questions WHERE COALESCE(Variable, 0) > 0 "
                                  "ORDER BY Nr"));
    if (!q.exec())
        return defs;
    while (q.next()) {
        TVariablenDefinition d;
        d.refNrQ = static_cast<int>(q.intValue(0));
        d.name = q.stringValue(1);
        const QString varinfo = q.stringValue(2);
        // The text before the first '&' lists the features, the text after it is the rule. Without
        // an '&' the whole text is features and the standard rule applies.
        const int amp = varinfo.indexOf(QLatin1Char('&'));
        d.merkmale = tf.RefNrList2FrageNrList(amp >= 0 ? varinfo.left(amp) : varinfo);
        d.regel = amp >= 0 ? varinfo.mid(amp + 1, 1000) : StandardRegel;
        defs << d;
    }
    return defs;
}

// Variables are matched by reference alone, so a renamed or moved one stays. The references
// returned are in the order of the old list.
QList<int> EntfernteVariablen(const QList<TVariablenDefinition>& alt, const QList<TVariablenDefinition>& neu) {
    QList<int> weg;
    for (const TVariablenDefinition& a : alt) {
        const bool bleibt = std::any_of(neu.begin(), neu.end(), [&](const auto& n) { return n.refNrQ == a.refNrQ; });
        if (!bleibt)
            weg << a.refNrQ;
    }
    return weg;
}

// An empty text means there is no objection. Only a combination can fail: its masks share one
// 32-bit answer, so 20 and 13 items, 33 together, are refused. With the database closed nothing is
// checked.
QString VariableUngueltig(TTableForm& tf, const TVariablenDefinition& def) {
    const TVariablenRegel regel = TVariablenRegel::Lesen(def.regel);
    if (regel.berechnung != baKombi || !tf.FragenDB().isOpen())
        return {};
    int summe = 0;
    for (int nr : nummern(def.merkmale))
        summe += frageLesen(tf.FragenDB(), nr).itemcount;
    if (summe <= KombiGrenze)
        return {};
    return QStringLiteral("Die Variable \"%1\" kombiniert %2 Antworten.\r\nEine Kombination kann höchstens %3 "
                          "Antworten enthalten!")
        .arg(def.name)
        .arg(summe)
        .arg(KombiGrenze);
}

// Makes the stored variables equal to `defs`, in that order: those no longer listed are deleted,
// known ones updated, the rest created. All definitions are checked before anything is closed or
// changed.
bool VariablenSpeichern(TTableForm& tf, const QList<TVariablenDefinition>& defs, QString* error) {
    SqlDatabase& qdb = tf.FragenDB();
    if (!qdb.isOpen())
        return fehler(error, QStringLiteral("Keine Befragung geöffnet!"));
    for (const TVariablenDefinition& d : defs)
        if (const QString grund = VariableUngueltig(tf, d); !grund.isEmpty())
            return fehler(error, grund);

    // The old state must be read before the deletes, since it decides which variables go and which
    // definitions are updates.
    const QList<TVariablenDefinition> alt = VariablenLaden(tf);
    const QList<int> weg = EntfernteVariablen(alt, defs);
    const int fragen = gewoehnlicheFragen(qdb);
    QList<int> neueRefs;

    // The cursor tables see the other columns afterwards.
    const bool aOffen = tf.TableA.isOpen();
    const bool oaOffen = tf.TableOA.isOpen();
    tf.TableA.close();
    tf.TableOA.close();
    tf.TableSks.close();
    tf.TableF.close();
    // Each exit from here on passes through this, so the question count and field list are
    // refreshed and the two answer tables reopened if they were open before. It hands its argument
    // back as the result.
    auto zurueck = [&](bool ok) {
        tf.UpdateFrageanzahl(true);
        tf.MakeAntFeldListe();
        if (aOffen)
            tf.TableA.open();
        if (oaOffen)
            tf.TableOA.open();
        return ok;
    };

    SqlTransaction tq(qdb);
    // Rolls back first, so that the refresh in zurueck reads the questions as they were. An empty
    // text stands for the database's own error.
    auto qFehler = [&](const QString& text) {
        tq.rollback();
        return zurueck(fehler(error, text.isEmpty() ? qdb.lastError() : text));
    };
    for (int ref : weg)
        if (!qdb.exec(QStringLiteral("DELETE FROM questions WHERE RefNrQ = ?"), {ref}))
            return qFehler({});
    // The count and field list are rebuilt without the deleted variables before the loop below
    // translates feature numbers into references.
    tf.UpdateFrageanzahl(false);
    tf.MakeAntFeldListe();

    for (int r = 1; r <= defs.size(); ++r) {
        const TVariablenDefinition& d = defs.at(r - 1);
        const QString name = d.name.isEmpty() ? QStringLiteral("Variable %1").arg(r) : d.name;
        const VariablenFelder f = felderBerechnen(qdb, d);
        // A reference counts only if it was among the stored variables; any other definition is
        // created as new, even if it carries a number.
        const bool vorhanden = d.refNrQ > 0 && std::any_of(alt.begin(), alt.end(), [&](const auto& a) {
                                   return a.refNrQ == d.refNrQ;
                               });
        if (vorhanden) {
            // The features are stored as references, which stay valid when questions are
            // renumbered.
            const QString varinfo = tf.FrageNrList2RefNrList(d.merkmale) + QLatin1Char('&') + d.regel;
            const bool ok = qdb.exec(
                QStringLiteral("UPDATE questions SET Nr = ?, Variable = ?, Frage = ?, Typ = ?, Itemcount = ?, "
                               "Minskala = ?, Maxskala = ?, Items = ?, Stellen = ?, Varinfo = ? WHERE RefNrQ = ?"),
                {fragen + r, r, name, QString(f.typ), f.itemcount, f.minskala, f.maxskala, MemoText(f.items),
                 f.typ == QLatin1Char('m') ? QStringLiteral("2") : QStringLiteral("0"), varinfo, d.refNrQ});
            if (!ok)
                return qFehler({});
            continue;
        }
        // A new variable is numbered after those before it.
        if (!tf.SetInfoInt(Info::variablescount, r - 1))
            return qFehler(tf.LastError());
        const int ref = tf.VariableAnlegen(fragen + r, f.typ, f.itemcount, f.minskala, f.maxskala, f.items, name,
                                           d.merkmale, d.regel);
        if (ref <= 0)
            return qFehler(tf.LastError().isEmpty() ? QStringLiteral("Die Variable \"%1\" konnte nicht angelegt werden!")
                                                          .arg(name)
                                                    : tf.LastError());
        neueRefs << ref;
    }
    // The count set in the loop is only an intermediate one: if the second of three variables is
    // new, it stands at 1 afterwards. This sets the final number, also when variables were only
    // removed or updated.
    if (!tf.SetInfoInt(Info::variablescount, int(defs.size())))
        return qFehler(tf.LastError());

    // The answers database follows in a transaction of its own, committed before the questions.
    const QString qda = tf.GetAntDateiName();
    // Without an answers file there are no columns to adjust, and only the questions are stored.
    if (QFileInfo::exists(qda)) {
        if (!tf.AntwortenDB().isOpen() && !tf.AntwortenDBConnect())
            return qFehler(QStringLiteral("Die Antwortdatei kann nicht geöffnet werden!"));
        SqlDatabase& adb = tf.AntwortenDB();
        SqlTransaction ta(adb);
        // Undoes both databases, the answers here and the questions through qFehler. The error
        // text is fetched before the rollback.
        auto aFehler = [&] {
            const QString text = adb.lastError();
            ta.rollback();
            return qFehler(text);
        };
        if (adb.tableExists(TblAnswers)) {
            for (int ref : neueRefs)
                if (!adb.hasField(TblAnswers, AntFeldName(ref)) &&
                    !adb.addColumn(TblAnswers, SqlField{AntFeldName(ref), KindFloat, false, {}, false}))
                    return aFehler();
            QString felder;
            for (int ref : weg) {
                const QString feld = AntFeldName(ref);
                felder += feld + QLatin1Char(';');
                if (adb.hasField(TblAnswers, feld) && !adb.dropColumn(TblAnswers, feld))
                    return aFehler();
                // A table cannot lose its only column, so the last one in the offsets table stays.
                if (adb.hasField(TblSkalenstarts, feld) && adb.fields(TblSkalenstarts).size() > 1 &&
                    !adb.dropColumn(TblSkalenstarts, feld))
                    return aFehler();
            }
            // Saved evaluations that use a removed variable go with it.
            tf.AuswertungenAnpassen(felder);
        }
        if (!ta.commit())
            return aFehler();
    }
    // The questions are committed last, so a failure in the answers part can still take back the
    // changed definitions.
    if (!tq.commit())
        return qFehler({});
    return zurueck(true);
}

// ------------------------------------------------------------------------------------ computing

namespace {

// Features a variable can have in one computation (the questions of a survey are fewer).
constexpr int MaxMerkmale = 512;

// A variable made ready for computing. `merkmale` and `spalten` run in parallel: entry j of both
// belongs to the same feature.
struct Rechenvariable {
    TVariablenRegel regel;
    QList<TMerkmalInfo> merkmale;
    QList<int> spalten; // column of each feature in the read row
    int eigeneSpalte = 0;
    double eigenerOffset = 0;
};

// One reading connection: computes the variables for a range of records and keeps the records whose
// stored values differ (their reference and new values, VariableFehlt for no answer).
struct Leser {
    // Each reader has its own connection, so the tasks can read at the same time without sharing a
    // database handle.
    SqlDatabase db;
    QString fehler;
    qint64 gelesen = 0;
    std::vector<qint64> refs;
    // One flat list: the record at refs[k] has its values from k times the number of variables
    // onwards, in the order of the variables. With 3 variables, record 2 has entries 6 to 8.
    std::vector<double> werte;

    bool oeffnen(const QString& datei) {
        if (!db.open(datei, SqlDatabase::OpenMode::ReadOnly)) {
            fehler = db.lastError();
            return false;
        }
        return true;
    }

    // Reads the records with von <= RefNrA < bis through `select` (RefNrA, then the other columns);
    // adds to what the reader holds.
    void rechnen(const QString& select, qint64 von, qint64 bis, const QList<Rechenvariable>& vars,
                 int spaltenzahl) {
        if (von >= bis)
            return;
        SqlColumnReader reader(db);
        if (!reader.start(select, {von, bis}, true)) {
            fehler = reader.lastError();
            return;
        }
        // Column c of the select (c >= 1) is spalte[c]; a NULL reads as NaN, which SQLite never stores.
        constexpr qint64 Zeilen = 256;
        const double leer = std::numeric_limits<double>::quiet_NaN();
        // One block of 256 values per column, one column after the other. The block of column 0
        // stays unused, because the reader puts RefNrA into `schluessel` as an integer.
        std::vector<double> puffer(std::size_t(std::max(spaltenzahl, 1)) * Zeilen);
        std::vector<double*> spalte(std::size_t(std::max(spaltenzahl, 1)));
        for (std::size_t c = 0; c < spalte.size(); ++c)
            spalte[c] = puffer.data() + c * Zeilen;
        std::vector<qint64> schluessel(Zeilen);
        std::vector<double> neu(vars.size());
        double mw[MaxMerkmale];
        bool mg[MaxMerkmale];
        for (;;) {
            // The pointers start at column 1, so index c of `spalte` equals index c of the select.
            // A negative count is an error.
            const qint64 n = reader.read(spalte.data() + 1, Zeilen, leer, schluessel.data());
            if (n < 0) {
                fehler = reader.lastError();
                return;
            }
            gelesen += n;
            for (qint64 z = 0; z < n; ++z) {
                bool unterschied = false;
                for (int i = 0; i < vars.size(); ++i) {
                    const Rechenvariable& r = vars.at(i);
                    for (int j = 0; j < r.spalten.size(); ++j) {
                        mw[j] = spalte[std::size_t(r.spalten.at(j))][z];
                        // NaN marks a missing answer; it is replaced by 0 so that it cannot enter
                        // a computation.
                        mg[j] = !std::isnan(mw[j]);
                        if (!mg[j])
                            mw[j] = 0.0;
                    }
                    const double v = VariablenWert(r.regel, r.merkmale, mw, mg, r.eigenerOffset);
                    neu[i] = v;
                    const double alt = spalte[std::size_t(r.eigeneSpalte)][z];
                    // A missing result differs if something is stored; a present one also differs
                    // from an empty field, as the comparison with NaN is true.
                    if (v < -1e300 ? !std::isnan(alt) : alt != v) // NaN differs from every value
                        unterschied = true;
                }
                if (unterschied) {
                    refs.push_back(schluessel[std::size_t(z)]);
                    // The values of all variables are kept even if only one differs, because the
                    // update statement sets all their columns.
                    werte.insert(werte.end(), neu.begin(), neu.end());
                }
            }
            // A short block is the end of the range. If the last block is exactly full, one more
            // read returns 0 and ends the loop.
            if (n < Zeilen)
                return;
        }
    }
};

} // namespace

// Brings the stored values of all variables up to date. No answers file, no answers table, no
// variables or no records is a success with nothing to do. `geaendert` is filled only when the run
// completes; until then it is 0.
bool VariablenWerteBerechnen(TTableForm& tf, QString* error, qint64* geaendert) {
    if (geaendert)
        *geaendert = 0;
    SqlDatabase& qdb = tf.FragenDB();
    if (!qdb.isOpen())
        return fehler(error, QStringLiteral("Keine Befragung geöffnet!"));
    if (!QFileInfo::exists(tf.GetAntDateiName()))
        return true;
    if (!tf.AntwortenDB().isOpen() && !tf.AntwortenDBConnect())
        return fehler(error, QStringLiteral("Die Antwortdatei kann nicht geöffnet werden!"));
    SqlDatabase& adb = tf.AntwortenDB();
    if (!adb.tableExists(TblAnswers))
        return true;

    // Every question by its answer field: type, items, scale offset.
    struct Frage {
        QChar typ;
        int itemcount = 0;
        double offset = 0;
        int variable = 0;
        QString varinfo;
    };
    QHash<QString, Frage> fragen;
    QStringList variablenFelder;
    {
        SqlQuery q(qdb, QStringLiteral("SELECT RefNrQ, Typ, Itemcount, Minskala, COALESCE(Variable, 0), Varinfo "
                                       "FROM questions ORDER BY Nr"));
        if (!q.exec())
            return fehler(error, q.lastError());
        while (q.next()) {
            Frage f;
            const QString typ = q.stringValue(1);
            f.typ = typ.isEmpty() ? QChar() : typ.at(0);
            f.itemcount = static_cast<int>(q.intValue(2));
            // A scale from 0 has offset -1, so position 1 stands for the value 0; a scale from 1
            // has offset 0. Other types get 0, which leaves their values unshifted.
            f.offset = f.typ == QLatin1Char('s') ? q.doubleValue(3) - 1 : 0.0;
            f.variable = static_cast<int>(q.intValue(4));
            f.varinfo = q.stringValue(5);
            const QString feld = AntFeldName(static_cast<int>(q.intValue(0)));
            fragen.insert(feld, f);
            if (f.variable > 0)
                variablenFelder << feld;
        }
    }
    const QList<SqlField> spaltenDerTabelle = adb.fields(TblAnswers);
    // SQLite does not distinguish case in column names, so the comparison ignores it as well.
    auto hatSpalte = [&](const QString& name) {
        return std::any_of(spaltenDerTabelle.begin(), spaltenDerTabelle.end(),
                           [&](const SqlField& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; });
    };

    // The columns read: RefNrA, then each field once.
    QStringList spalten = {A::RefNrA};
    // Returns the column's place in the select and appends the field on first use, so a question
    // shared by several variables is read once. Place 0 is RefNrA.
    auto spalte = [&](const QString& feld) {
        int i = int(spalten.indexOf(feld));
        if (i < 0) {
            spalten << feld;
            i = int(spalten.size()) - 1;
        }
        return i;
    };
    QList<Rechenvariable> vars;
    for (const QString& feld : std::as_const(variablenFelder)) {
        // Without a column there is nowhere to store a value, so the variable is passed over.
        if (!hatSpalte(feld))
            continue;
        const Frage& v = fragen[feld];
        Rechenvariable r;
        const int amp = v.varinfo.indexOf(QLatin1Char('&'));
        r.regel = TVariablenRegel::Lesen(amp >= 0 ? v.varinfo.mid(amp + 1, 1000) : StandardRegel);
        for (const QString& m : (amp >= 0 ? v.varinfo.left(amp) : v.varinfo).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            // A feature whose question is gone, or that is a variable itself, is left out.
            if (!fragen.contains(m) || fragen[m].variable > 0 || !hatSpalte(m) || r.spalten.size() >= MaxMerkmale)
                continue;
            r.merkmale << TMerkmalInfo{fragen[m].itemcount, fragen[m].offset};
            r.spalten << spalte(m);
        }
        // The variable's own column is read too, to compare the stored value with the new one.
        r.eigeneSpalte = spalte(feld);
        r.eigenerOffset = v.offset;
        vars << r;
    }
    if (vars.isEmpty())
        return true;

    // The offsets table stays current for the evaluation.
    tf.CreateSkalenStartTable();

    QStringList quoted;
    for (const QString& s : std::as_const(spalten))
        quoted << SqlDatabase::quoteIdentifier(s);
    const QString select = QStringLiteral("SELECT %1 FROM answers WHERE RefNrA >= ? AND RefNrA < ? ORDER BY RefNrA")
                               .arg(quoted.join(QStringLiteral(", ")));
    QStringList setzen;
    for (const Rechenvariable& r : std::as_const(vars))
        setzen << SqlDatabase::quoteIdentifier(spalten.at(r.eigeneSpalte)) + QStringLiteral(" = ?");
    // The placeholders are the variables in the order of `vars`, then RefNrA; `neu` below is
    // filled in exactly this order.
    SqlQuery schreiben(adb, QStringLiteral("UPDATE answers SET %1 WHERE RefNrA = ?").arg(setzen.join(QStringLiteral(", "))));

    bool ok = false;
    const qint64 erste = adb.scalar(QStringLiteral("SELECT min(RefNrA) FROM answers")).toLongLong(&ok);
    if (!ok)
        return true; // no answer records
    const qint64 letzte = adb.scalar(QStringLiteral("SELECT max(RefNrA) FROM answers")).toLongLong();
    const qint64 gesamt = adb.recordCount(TblAnswers);

    // Reading and computing run on several connections at once, block by block, each connection over
    // its own range of the block (the counting's split); each block's changed values are then
    // written and committed before the next block is read.
    constexpr qint64 Block = 262144;
    const auto leserFuer = [](qint64 spanne) {
        return CountCore::taskCount(std::size_t(spanne), CountCore::parallelism().readMinRecords);
    };
    // Enough connections for the largest block; they stay open for the whole run.
    std::vector<Leser> lesende(std::size_t(leserFuer(std::min(Block, letzte - erste + 1))));
    for (Leser& l : lesende)
        if (!l.oeffnen(tf.GetAntDateiName()))
            return fehler(error, l.fehler);

    TProgressScope fortschritt(QStringLiteral("Die neuen Variablen werden berechnet."), gesamt);
    qint64 gelesen = 0;
    qint64 anders = 0;
    const int nv = int(vars.size());
    QVariantList neu(nv + 1);
    for (qint64 von = erste; von <= letzte; von += Block) {
        const qint64 bis = std::min(von + Block, letzte + 1);
        const int aufgaben = std::min(int(lesende.size()), leserFuer(bis - von));
        // All readers are emptied, including those a smaller last block does not use, because the
        // writing loop goes through all of them and would write old entries again.
        for (Leser& l : lesende) {
            l.gelesen = 0;
            l.refs.clear();
            l.werte.clear();
        }
        // Task t touches reader t alone, and the select and variables are only read, so no locking
        // is needed. An error is left in the reader and picked up below.
        CountCore::runTasks(aufgaben, [&](int t) {
            const auto [a, b] = CountCore::taskRange(std::size_t(bis - von), aufgaben, t);
            lesende[std::size_t(t)].rechnen(select, von + qint64(a), von + qint64(b), vars,
                                            int(spalten.size()));
        });
        SqlTransaction tr(adb);
        for (Leser& l : lesende) {
            if (!l.fehler.isEmpty())
                return fehler(error, l.fehler);
            gelesen += l.gelesen;
            for (size_t k = 0; k < l.refs.size(); ++k) {
                for (int i = 0; i < nv; ++i) {
                    const double v = l.werte[k * nv + i];
                    // An invalid QVariant is bound as NULL, so a missing result clears the field.
                    neu[i] = v < -1e300 ? QVariant() : QVariant(v);
                }
                neu[nv] = l.refs[k];
                if (!schreiben.exec(neu))
                    return fehler(error, schreiben.lastError());
            }
            anders += qint64(l.refs.size());
        }
        if (!tr.commit())
            return fehler(error, adb.lastError());
        // Cancelling takes effect after the commit, so the blocks finished so far stay written. A
        // new run rewrites only records that still differ.
        if (!fortschritt.step(gelesen))
            return fehler(error, QStringLiteral("Die Berechnung wurde abgebrochen."));
    }
    if (geaendert)
        *geaendert = anders;
    return true;
}
