// Writes the example surveys of the suite: a pupils' survey of a secondary school with fifteen
// questions of every type and a few hundred answer records. Run at build time:
//   beispielgenerator <output folder>
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRandomGenerator>
#include <QTextStream>

#include <cstdio>

namespace {

// Builds an example survey from a fixed list of questions and random answers. schulFragen supplies
// the questions as Frage entries; schreiben has a survey file generated with matching types,
// overwrites its question rows with the real texts, then fills the answer tables record by record.
// The position in the list ties everything together: entry i is question number i + 1, and its
// column and values are found by the same index. The random numbers come from a fixed seed, so the
// draws repeat from run to run.
struct Frage {
    QChar typ;
    QString text;
    QString kurz;
    QStringList items;   // answers of a, w, s; unit of m
    QList<int> gewichte; // weights of the items (a, s, w) for the answers
    int min = 0;         // numbers: range of the answers
    int max = 0;
    QStringList freitexte; // f, F: texts the answers draw from
    QStringList liste;     // the entries of a list (A, F, and a number offered as a list)
};

// A list as the question builder writes it: the prompt line "--;- bitte wählen -", then each entry
// as its text, ";" and its text again, every line ending in a line break.
QString BuilderListe(const QStringList& eintraege) {
    // An entry "5" becomes the line "5;5".
    QString t = QStringLiteral("--;- bitte wählen -\r\n");
    for (const QString& e : eintraege)
        t += e + QLatin1Char(';') + e + QStringLiteral("\r\n");
    return t;
}

// The order here is the order of the questions in the survey, since schreiben numbers them by
// position. The entries are filled by position as well, so empty braces and zeros hold the place
// of fields that a type does not use.
QList<Frage> schulFragen() {
    QStringList klassen;
    // Six levels with six classes each give 36 entries; with the four added below the list has 40.
    for (int stufe = 5; stufe <= 10; ++stufe)
        for (QChar zug : QStringLiteral("abcdef"))
            klassen << QStringLiteral("Klasse %1%2").arg(stufe).arg(zug);
    klassen << QStringLiteral("Einführungsphase EF1") << QStringLiteral("Einführungsphase EF2")
            << QStringLiteral("Qualifikationsphase Q1") << QStringLiteral("Qualifikationsphase Q2");
    // Serves the AG question twice: as the entries of its list and as the texts its answers are
    // drawn from.
    const QStringList ags{"Theater-AG",  "Schulchor",      "Robotik-AG",
                          "Schulgarten", "Schülerzeitung", "Fußball-AG"};
    return {
        {'a',
         QStringLiteral("In welcher Jahrgangsstufe bist du?"),
         QStringLiteral("Jahrgang"),
         {"5/6", "7", "8", "9", "10", "Oberstufe"},
         {22, 16, 17, 16, 15, 14}},
        {'s',
         QStringLiteral("Wie gern gehst du zur Schule?"),
         QStringLiteral("Schule gern"),
         {"sehr gern", "gern", "teils, teils", "ungern", "sehr ungern"},
         {18, 34, 30, 12, 6}},
        {'m',
         QStringLiteral("Wie viele Minuten brauchst du für deinen Schulweg?"),
         QStringLiteral("Schulweg"),
         {"Minuten"},
         {},
         3,
         75},
        {'w',
         QStringLiteral("Welche Fächer magst du besonders? (mehrere Antworten möglich)"),
         QStringLiteral("Lieblingsfächer"),
         {"Deutsch", "Mathematik", "Englisch", "Sport", "Kunst", "Biologie"},
         {40, 35, 38, 62, 30, 33}},
        {'f',
         QStringLiteral("Was gefällt dir an unserer Schule besonders gut?"),
         QStringLiteral("Gefällt gut"),
         {},
         {},
         0,
         0,
         {"Die netten Lehrerinnen und Lehrer", "Der große Schulhof", "Die AGs am Nachmittag",
          "Meine Freunde in der Klasse", "Die neue Mensa", "Die Projektwoche", "Das Schulfest im Sommer",
          "Dass man in der Bibliothek lernen kann"}},
        {'a',
         QStringLiteral("Wie kommst du meistens zur Schule?"),
         QStringLiteral("Schulweg wie"),
         {"zu Fuß", "mit dem Fahrrad", "mit Bus oder Bahn", "mit dem Auto", "anders"},
         {24, 26, 35, 12, 3}},
        {'s',
         QStringLiteral("Wie zufrieden bist du mit dem Essen in der Mensa?"),
         QStringLiteral("Mensa"),
         {"sehr zufrieden", "zufrieden", "eher zufrieden", "teils, teils", "eher unzufrieden", "unzufrieden",
          "sehr unzufrieden"},
         {8, 20, 22, 20, 14, 10, 6}},
        {'w',
         QStringLiteral("Was machst du in den großen Pausen? (mehrere Antworten möglich)"),
         QStringLiteral("Pause"),
         {"Fußball oder andere Spiele", "mit Freunden reden", "essen", "lesen", "Handy nutzen",
          "in die Bibliothek gehen"},
         {35, 70, 55, 10, 30, 8}},
        {'m',
         QStringLiteral("Wie viele Stunden pro Woche machst du Hausaufgaben?"),
         QStringLiteral("Hausaufgaben"),
         {"Stunden"},
         {},
         0,
         15},
        {'a',
         QStringLiteral("Fühlst du dich in deiner Klasse wohl?"),
         QStringLiteral("Klasse wohl"),
         {"ja", "meistens", "selten", "nein"},
         {45, 38, 12, 5}},
        {'A',
         QStringLiteral("Welche Klasse besuchst du?"),
         QStringLiteral("Klasse"),
         {},
         {},
         0,
         0,
         {},
         klassen},
        {'F', QStringLiteral("Welche AG besuchst du?"), QStringLiteral("AG"), {}, {}, 0, 0, ags, ags},
        {'m',
         QStringLiteral("Wie viele Geschwister hast du?"),
         QStringLiteral("Geschwister"),
         {},
         {},
         0,
         5,
         {},
         {"0", "1", "2", "3", "4", "5"}},
        {'w',
         QStringLiteral("Wofür nutzt ihr Tablets oder Laptops im Unterricht?"),
         QStringLiteral("Digital"),
         {"Recherche im Internet", "Präsentationen", "Lernprogramme", "Texte schreiben"},
         {60, 45, 40, 35}},
        {'s',
         QStringLiteral("Wie bewertest du die Ausstattung eurer Klassenräume?"),
         QStringLiteral("Ausstattung"),
         {"sehr gut", "gut", "befriedigend", "ausreichend", "mangelhaft"},
         {10, 32, 33, 17, 8}},
    };
}

// Draws an index with a probability in proportion to its weight. For the weights 45, 38, 12, 5 a
// draw of 50 passes the first (50 - 45 = 5) and stops at the second, as 5 is below 38, so the
// result is 1.
int gewichtet(QRandomGenerator& rng, const QList<int>& gewichte) {
    int summe = 0;
    for (int g : gewichte)
        summe += g;
    // The lower bound of 1 keeps the range valid when the list is empty or its weights add up to
    // 0; the result is then index 0.
    int r = int(rng.bounded(qMax(1, summe)));
    for (int i = 0; i < gewichte.size(); ++i) {
        if (r < gewichte.at(i))
            return i;
        r -= gewichte.at(i);
    }
    return 0;
}

// The steps depend on each other: the generated file must exist before its questions can be
// changed, and the question references must be read before the answer columns can be named. error
// is written without a check, so it must not be null.
bool schreiben(const QString& qdf, int anzahl, QString* error) {
    const QList<Frage> fragen = schulFragen();
    // One character per question in list order, here "asmwfaswmaAFmws", so that each generated row
    // already has the type its text will need.
    QString typen;
    for (const Frage& f : fragen)
        typen += f.typ;

    TSurveyGenerator g;
    g.typen = typen;
    g.fragen = int(fragen.size());
    g.antworten = 0;
    if (!g.Generate(qdf, error))
        return false;

    TTableForm tf;
    tf.SetFragebogenDateiName(qdf);
    if (!tf.FragenDBConnect(true)) {
        *error = tf.LastError();
        return false;
    }
    SqlDatabase& qdb = tf.FragenDB();
    QList<int> refs;
    {
        // The block ends the transaction and the queries on the question database before the
        // answer database is opened.
        SqlTransaction tr(qdb);
        SqlQuery upd(qdb);
        upd.prepare(QStringLiteral("UPDATE questions SET Frage = ?, Kurztext = ?, Itemcount = ?, Items = ?, "
                                   "Maxskala = ?, MinWert = ?, MaxWert = ?, Dropdown = ?, Dropdowntext = ?, "
                                   "Stellen = ? WHERE Nr = ?"));
        for (int i = 0; i < fragen.size(); ++i) {
            const Frage& f = fragen.at(i);
            // Whether a question is offered as a list depends on its entries and not on its type:
            // A, F and the number of siblings have some.
            const bool liste = !f.liste.isEmpty();
            const bool zahl = f.typ == QLatin1Char('m');
            const bool frei = f.typ == QLatin1Char('f') || f.typ == QLatin1Char('F');
            // A single choice from a list also keeps its entries as its answers, so that the survey
            // passes the check that every choice question has two answers at least.
            const QStringList antworten = f.typ == QLatin1Char('A') ? f.liste : f.items;
            // The last item also ends in a line break, so the unit "Minuten" is stored as
            // "Minuten" plus CR LF. Without items the text stays empty.
            const QString items = antworten.isEmpty()
                                      ? QString()
                                      : antworten.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            // Open and numeric questions count as one item, even where a number has no unit. For
            // choices it is the number of answers, 7 for the canteen question.
            const int count = frei || zahl ? 1 : int(antworten.size());
            const int maxskala = frei ? 80 : zahl ? 1 : count;
            // A number offered as a list has whole numbers as its entries.
            const QString stellen = zahl && !liste ? QStringLiteral("1") : QStringLiteral("0");
            // The values follow the order of the placeholders; the last one, i + 1, selects the
            // row by its number. An upper limit is stored for numbers only, other types get 0.
            if (!upd.exec({f.text, f.kurz, count, items, maxskala, double(f.min), zahl ? double(f.max) : 0.0,
                           liste ? 1 : 0, liste ? BuilderListe(f.liste) : QString(), stellen, i + 1})) {
                *error = upd.lastError();
                return false;
            }
        }
        SqlQuery info(qdb);
        info.prepare(
            QStringLiteral("UPDATE info SET questname = ?, header = ?, institution = ?, author = ?"));
        info.exec({QStringLiteral("Schülerbefragung 2026"),
                   QStringLiteral("Schülerbefragung 2026 - Wie gefällt dir unsere Schule?"),
                   QStringLiteral("Gesamtschule am Stadtpark"), QStringLiteral("Schulleitung")});
        if (!tr.commit()) {
            *error = qdb.lastError();
            return false;
        }
        // Sorting by Nr makes refs.at(i) the reference of fragen.at(i), which the column names
        // below rely on.
        SqlQuery q(qdb, QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr > 0 ORDER BY Nr"));
        q.exec();
        while (q.next())
            refs << q.intValue(0);
    }

    if (!tf.AntwortenDBConnect()) {
        *error = tf.LastError();
        return false;
    }
    SqlDatabase& adb = tf.AntwortenDB();
    // The order of these columns is a contract with werte below: MX and Time, one column per
    // question, then DatasetNr and quelle.
    QStringList cols{QStringLiteral("MX"), QStringLiteral("Time")};
    QStringList oaCols{QStringLiteral("AntRef")};
    // Holds the list positions of the open questions that have a column in openanswers. Entry k
    // belongs to column k + 1 of oaCols, because AntRef comes first.
    QList<int> oaFragen;
    for (int i = 0; i < refs.size(); ++i) {
        const QString feld = SurveySchema::AntFeldName(refs.at(i));
        cols << SqlDatabase::quoteIdentifier(feld);
        const QChar t = fragen.at(i).typ;
        if ((t == QLatin1Char('f') || t == QLatin1Char('F')) &&
            adb.hasField(QStringLiteral("openanswers"), feld)) {
            oaCols << SqlDatabase::quoteIdentifier(feld);
            oaFragen << i;
        }
    }
    cols << QStringLiteral("DatasetNr") << QStringLiteral("quelle");
    // For 3 columns this gives "?,?,?".
    auto platzhalter = [](qsizetype n) { return QStringList(n, QStringLiteral("?")).join(QLatin1Char(',')); };

    SqlTransaction tr(adb);
    SqlQuery ins(adb);
    SqlQuery oa(adb);
    // The second statement is prepared only if there are open columns; the loop below uses the
    // same condition before running it.
    if (!ins.prepare(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                         .arg(cols.join(QLatin1Char(',')), platzhalter(cols.size()))) ||
        (oaFragen.size() > 0 &&
         !oa.prepare(QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                         .arg(oaCols.join(QLatin1Char(',')), platzhalter(oaCols.size()))))) {
        *error = adb.lastError();
        return false;
    }
    // With a fixed seed the order of the draws matters: an additional call anywhere in the loop
    // changes the values that follow it.
    QRandomGenerator rng(2026);
    const QDateTime beginn(QDate(2026, 3, 2), QTime(8, 0));
    const int quellen[4] = {1, 2, 4, 8};
    for (int rec = 1; rec <= anzahl; ++rec) {
        // Records lie half an hour apart plus up to 899 seconds, so the times always increase:
        // record 1 falls between 8:30:00 and 8:44:59 on the first day.
        QVariantList werte{0, SurveySchema::TimeValue(beginn.addSecs(qint64(rec) * 1800 + rng.bounded(900)))};
        QVariantList texte;
        for (int i = 0; i < fragen.size(); ++i) {
            const Frage& f = fragen.at(i);
            // About 4 in 100 answers are left out and stored as null. An open question then still
            // gets an empty text, or the later texts of this record would slip into the wrong
            // columns.
            if (rng.bounded(100) < 4) {
                werte << QVariant();
                if (oaFragen.contains(i))
                    texte << QString();
                continue;
            }
            switch (f.typ.unicode()) {
            case 'a':
                // A single choice is stored as one bit: the third answer has index 2 and gives 4.
                werte << double(1u << gewichtet(rng, f.gewichte));
                break;
            case 'A':
                // A list question stores the number of the chosen entry.
                werte << double(1 + int(rng.bounded(int(f.liste.size()))));
                break;
            case 's':
                // A scale stores the position counted from 1, so the first step gives 1 and not 0.
                werte << double(1 + gewichtet(rng, f.gewichte));
                break;
            case 'w': {
                int summe = 0;
                // Each answer is drawn on its own, so here the weights are percentages and need
                // not add up to 100. The chosen ones are combined as bits: first and fourth give 1
                // + 8 = 9.
                for (int k = 0; k < f.items.size(); ++k)
                    if (int(rng.bounded(100)) < f.gewichte.value(k, 30))
                        summe |= 1 << k;
                // A record with no answer ticked is stored as null and not as 0.
                werte << (summe == 0 ? QVariant() : QVariant(double(summe)));
                break;
            }
            case 'm':
                // The + 1 makes the upper limit reachable: for 3 to 75 the draw runs from 0 to 72.
                werte << double(f.min + int(rng.bounded(f.max - f.min + 1)));
                break;
            // Open questions store 1 in answers, while the text itself goes to openanswers. A type
            // without a case of its own ends up here too and needs at least one entry in
            // freitexte.
            default: {
                werte << 1.0;
                texte << f.freitexte.at(int(rng.bounded(int(f.freitexte.size()))));
                break;
            }
            }
            // Keeps texte in step with the open columns: after the second open question (indexOf
            // 1) it must hold at least 2 entries, and an empty one is added if the switch gave
            // none.
            if (oaFragen.contains(i) && texte.size() < oaFragen.indexOf(i) + 1)
                texte << QString();
        }
        werte << rec << quellen[rng.bounded(4)];
        if (!ins.exec(werte)) {
            *error = ins.lastError();
            return false;
        }
        if (!oaFragen.isEmpty()) {
            // The row id must be taken right after the insert into answers, as it links the texts
            // to that record through AntRef.
            QVariantList zeile{adb.lastInsertRowId()};
            zeile << texte;
            if (!oa.exec(zeile)) {
                *error = oa.lastError();
                return false;
            }
        }
    }
    // Records and open texts share this one transaction, so they are committed together.
    if (!tr.commit()) {
        *error = adb.lastError();
        return false;
    }
    tf.SetLastBogenNr(anzahl);
    tf.BefragungSchliessen();
    return true;
}

} // namespace

// Returns 2 when the folder argument is missing, 1 when the survey could not be written and 0 on
// success, so that a build step can stop on failure.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: beispielgenerator <Zielordner>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QString error;
    const QString qdf = QDir(folder).filePath(QStringLiteral("Schuelerbefragung_2026.qdf"));
    // 320 is the number of answer records.
    if (!schreiben(qdf, 320, &error)) {
        std::fprintf(stderr, "Beispielbefragung nicht geschrieben: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
