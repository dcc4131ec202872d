// Joining two surveys, checked with sqlite3: pairing by order and by keys, the questionnaire with
// B's shifted references, numbers and groups, values and free texts as stored, and a run that is
// refused, cancelled or fails leaving no new survey and A and B as they were.
#include "common/merge/zusammenfuehrung.h"

#include "common/base/progress.h"

#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// Cancels at its n-th step.
class AbbruchNach : public TProgress {
public:
    explicit AbbruchNach(int n) : n_(n) {}
    void begin(const QString&, qint64) override {}
    void step(qint64, const QString&) override { abgebrochen_ = abgebrochen_ || ++schritte >= n_; }
    void end() override {}
    bool cancelled() const override { return abgebrochen_; }
    int schritte = 0;

private:
    int n_;
    bool abgebrochen_ = false;
};

class JoinTest : public TempDirTest {
protected:
    // Survey `name` in folder `ordner`: questions, records (values by question number) and free
    // texts (record index, question number, text). Returns the .qdf path.
    QString befragung(const QString& ordner, const QString& name, const QList<TestFrage>& fragen,
                      const QList<QList<QVariant>>& saetze = {},
                      const QList<std::tuple<int, int, QString>>& texte = {}) {
        QDir().mkpath(path(ordner));
        const QString qdf = path(ordner + QLatin1Char('/') + name + QStringLiteral(".qdf"));
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(qdf, fragen);
        b.createAnswers();
        QList<qint64> refs;
        for (const QList<QVariant>& s : saetze)
            refs << b.addRecord(s);
        for (const auto& [satz, nr, text] : texte)
            b.addText(refs.at(satz), nr, text, false);
        tf.BefragungSchliessen();
        return qdf;
    }
    static QString qda(const QString& qdf) { return QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda")); }
    static QList<TestFrage> fragen(const QString& typen, int items = 3) {
        QList<TestFrage> l;
        for (QChar t : typen)
            l.append(TestFrage{t, items});
        return l;
    }
    static QByteArray pruefsumme(const QString& ordner) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (fi.suffix() == QStringLiteral("lock"))
                continue;
            QFile f(fi.absoluteFilePath());
            if (f.open(QIODevice::ReadOnly)) {
                h.addData(fi.fileName().toUtf8());
                h.addData(f.readAll());
            }
        }
        return h.result();
    }
    TJoinPlan plan(const QString& a, const QString& b, const QString& name = QStringLiteral("neu")) {
        TJoinPlan p;
        p.qdfA = a;
        p.qdfB = b;
        p.neuerName = name;
        return p;
    }
    QString neu() { return path(QStringLiteral("a/neu.qda")); }
    TestPrompt prompt{true};
};

QList<QList<QVariant>> zahlen(int von, int bis) {
    QList<QList<QVariant>> l;
    for (int i = von; i <= bis; ++i)
        l.append(QList<QVariant>{i});
    return l;
}

} // namespace

TEST_F(JoinTest, OrderModePairsByPositionAndCarriesOverTheRestOfB) {
    struct Fall {
        int a, b;
        qint64 nurA, nurB;
        const char* erwartet; // R1 of A | R of B per new record
    } faelle[] = {
        {3, 2, 1, 0, "1|101\n2|102\n3|"},
        {2, 3, 0, 1, "1|101\n2|102\n|103"},
        {2, 0, 2, 0, "1|\n2|"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.a) + "/" + std::to_string(f.b));
        QDir(path(QStringLiteral("a"))).removeRecursively();
        QDir(path(QStringLiteral("b"))).removeRecursively();
        const QString a = befragung("a", "umfa", fragen("m"), zahlen(1, f.a));
        const QString b = befragung("b", "umfb", fragen("m"), zahlen(101, 100 + f.b));
        const TJoinResult r = SurveysJoin(plan(a, b));
        ASSERT_TRUE(r.ok) << r.fehler.toStdString();
        EXPECT_EQ(r.nurA, f.nurA);
        EXPECT_EQ(r.nurB, f.nurB);
        EXPECT_EQ(r.saetze, qMax(f.a, f.b));
        EXPECT_EQ(sqlite(neu(), "SELECT CAST(R1 AS INT), CAST(R2 AS INT) FROM answers ORDER BY RefNrA"), QString::fromLatin1(f.erwartet));
        EXPECT_EQ(sqlite(neu(), "SELECT count(*) FROM openanswers"), QString::number(r.saetze));
        EXPECT_EQ(sqlite(neu(), "SELECT group_concat(MX) FROM answers WHERE MX <> 0"), QString());
        // The new survey stands beside A with nothing left of the work.
        EXPECT_EQ(QDir(path("a")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter("neu").size(),
                  QDir(path("a")).entryList({"neu.*"}, QDir::Files).size());
        EXPECT_TRUE(QDir(path("a")).entryList({".zusammen*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
    }
}

TEST_F(JoinTest, TextKeysMatchWithFullCaseFoldingAndEmptyKeysNeverMatch) {
    // A: key (free text) and a number; B: a number and the key.
    const QString a = befragung("a", "umfa", fragen("fm"),
                                {{QVariant(), 1}, {QVariant(), 2}, {QVariant(), 3}, {QVariant(), 4}, {QVariant(), 5},
                                 {QVariant(), 6}, {QVariant(), 7}},
                                {{0, 1, "Meier"}, {1, 1, "Müller"}, {2, 1, " Meier"}, {4, 1, "Schmidt"}, {5, 1, "MEIER"},
                                 {6, 1, "Straße"}});
    const QString b = befragung("b", "umfb", fragen("mf"),
                                {{101, QVariant()}, {102, QVariant()}, {103, QVariant()}, {104, QVariant()}, {105, QVariant()}},
                                {{0, 2, "MEIER"}, {1, 2, "MÜLLER"}, {3, 2, "Neu|mann"}, {4, 2, "STRASSE"}});
    TJoinPlan p = plan(a, b);
    p.nachSchluesseln = true;
    p.schluessel = {{1, 2}};
    const TJoinResult r = SurveysJoin(p);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    // The new survey: A's two questions, then B's number (its key left out).
    EXPECT_EQ(sqlite(path("a/neu.qdf"), "SELECT group_concat(Nr || ':' || RefNrQ || Typ, ' ') FROM questions"),
              "1:1f 2:2m 3:3m");
    EXPECT_EQ(sqlite(neu(),
                     "SELECT CAST(a.R2 AS INT), CAST(a.R3 AS INT), o.R1 FROM answers a JOIN openanswers o ON o.AntRef = a.RefNrA ORDER BY RefNrA"),
              "1|101|Meier\n"
              "2|102|Müller\n"
              "3|| Meier\n"  // a leading blank is part of the key
              "4||\n"        // an empty key matches nothing, not even B's empty key
              "5||Schmidt\n"
              "6|101|MEIER\n" // one record of B joined to two of A
              "7|105|Straße\n"
              "|103|\n"       // B alone: its empty key stays empty
              "|104|Neu|mann"); // B alone: its key in A's key question
    EXPECT_EQ(r.verbunden, 4);
    EXPECT_EQ(r.nurB, 2);
    EXPECT_EQ(r.mehrfachB, 1);
}

TEST_F(JoinTest, ThreeNumberKeysMustAllAgreeAndATextKeyDoesNotPairWithANumber) {
    const QString a = befragung("a", "umfa", fragen("mmmm"), {{1, 1, 1, 10}, {1, 1, 2, 20}, {1, 2, 1, 30}});
    const QString b = befragung("b", "umfb", fragen("mmmm"), {{1, 2, 1, 300}, {1, 1, 1, 100}, {2, 1, 1, 400}});
    TJoinPlan p = plan(a, b);
    p.nachSchluesseln = true;
    p.schluessel = {{1, 2}, {2, 3}, {3, 1}}; // A's first key against B's second, and so on
    const TJoinResult r = SurveysJoin(p);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    // Read in A's order, B's records carry the keys (2,1,1), (1,1,1) and (1,1,2): A's (1,2,1) finds
    // none, B's (2,1,1) follows alone with its keys in A's key questions.
    EXPECT_EQ(sqlite(neu(), "SELECT CAST(R1 AS INT), CAST(R2 AS INT), CAST(R3 AS INT), CAST(R4 AS INT), CAST(R8 AS INT) FROM answers ORDER BY RefNrA"),
              "1|1|1|10|100\n1|1|2|20|400\n1|2|1|30|\n2|1|1||300");

    const QString c = befragung("c", "umfc", fragen("fm"));
    TJoinPlan falsch = plan(a, c, QStringLiteral("neu2"));
    falsch.nachSchluesseln = true;
    falsch.schluessel = {{1, 1}};
    const TJoinResult f = SurveysJoin(falsch);
    EXPECT_FALSE(f.ok);
    EXPECT_NE(f.fehler.indexOf("Text"), -1) << f.fehler.toStdString();
    EXPECT_FALSE(QFile::exists(path("a/neu2.qdf")));
}

TEST_F(JoinTest, BsQuestionsMoveAboveEveryReferenceAndValuesArriveAsStored) {
    QList<TestFrage> fa = fragen("amf");
    const QString a = befragung("a", "umfa", fa, {{0, 0, 1}}, {{0, 3, "a;b|c \"q\"\r\nzwei"}});
    // A's third question has reference 40.
    sqlite(a, "UPDATE questions SET RefNrQ = 40 WHERE Nr = 3");
    sqlite(qda(a), "ALTER TABLE answers RENAME COLUMN R3 TO R40; ALTER TABLE openanswers RENAME COLUMN R3 TO R40");
    QList<TestFrage> fb = fragen("mmmmmf");
    fb.append(ListenFrage('A', {"1;eins", "2;zwei"}));
    const QString b = befragung("b", "umfb", fb, {{1, 2, 3, 4, 5, QVariant(), 2}}, {{0, 6, "x|y;z"}});
    sqlite(b, "UPDATE questions SET Gruppe = 3 WHERE Nr = 5; "
              "INSERT INTO questions (RefNrQ, Nr, Typ, Variable, Varinfo) VALUES (8, 8, 'm', 1, 'R1+R2')");
    const TJoinResult r = SurveysJoin(plan(a, b));
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    const QString qdf = path("a/neu.qdf");
    // B's question 5 (reference 5) becomes number 8 with reference 45 and group 3 + 3; the
    // computed variable stays out.
    EXPECT_EQ(sqlite(qdf, "SELECT group_concat(Nr || ':' || RefNrQ || ':' || coalesce(Gruppe, 0), ' ') FROM "
                          "(SELECT * FROM questions ORDER BY Nr)"),
              "1:1:0 2:2:0 3:40:0 4:41:0 5:42:0 6:43:0 7:44:0 8:45:6 9:46:0 10:47:0");
    EXPECT_EQ(sqlite(qdf, "SELECT questionscount || '/' || variablescount FROM info"), "10/0");
    // Single choice 0 is no answer, number 0 stays 0; A's list answer and every text as stored.
    EXPECT_EQ(sqlite(neu(), "SELECT quote(R1), CAST(R2 AS INT), CAST(R45 AS INT), CAST(R47 AS INT) FROM answers"), "NULL|0|5|2");
    EXPECT_EQ(sqlite(neu(), "SELECT R40 FROM openanswers"), "a;b|c \"q\"\r\nzwei");
    EXPECT_EQ(sqlite(neu(), "SELECT R46 FROM openanswers"), "x|y;z");
}

TEST_F(JoinTest, RefusedCancelledOrFailedRunsLeaveNoNewSurveyAndTheSourcesUntouched) {
    const QString a = befragung("a", "umfa", fragen("mf"), zahlen(1, 3), {{0, 2, "Text"}});
    const QString b = befragung("b", "umfb", fragen("mf"), zahlen(11, 14));
    const QByteArray summeA = pruefsumme(path("a"));

    for (const QString& name : {QStringLiteral("umfa"), QStringLiteral("../b/umfb"), QStringLiteral("../x"),
                                QStringLiteral(""), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        const TJoinResult r = SurveysJoin(plan(a, b, name));
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.fehler.isEmpty());
    }
    // B in A's folder under the new name's twin.
    const QString b2 = befragung("a", "umfb", fragen("m"));
    EXPECT_FALSE(SurveysJoin(plan(a, b2, QStringLiteral("umfb"))).ok);
    for (const QString& f : QDir(path("a")).entryList({"umfb.*"}, QDir::Files))
        QFile::remove(path("a/" + f));

    // A cancel at every step of the run.
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        AbbruchNach abbruch(n);
        SetProgress(&abbruch);
        const TJoinResult r = SurveysJoin(plan(a, b));
        SetProgress(nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.abgebrochen);
        EXPECT_FALSE(QFile::exists(path("a/neu.qdf")));
        EXPECT_FALSE(QFile::exists(path("a/neu.qda")));
    }
    // An existing survey of the new name stays unless the caller agreed to replace it (the join
    // asks nothing), and whole when the run fails.
    const QString alt = befragung("a", "neu", fragen("s"), zahlen(7, 7));
    const QByteArray summeAlt = pruefsumme(path("a"));
    TJoinResult r = SurveysJoin(plan(a, b));
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_EQ(r.fehler, "Abgebrochen");
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(pruefsumme(path("a")), summeAlt);
    TJoinPlan ersetzen = plan(a, b);
    ersetzen.ersetzen = true;
    sqlite(qda(b), "ALTER TABLE answers RENAME TO kaputt");
    r = SurveysJoin(ersetzen);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(pruefsumme(path("a")), summeAlt);
    sqlite(qda(b), "ALTER TABLE kaputt RENAME TO answers");
    const QByteArray summeB2 = pruefsumme(path("b"));

    // A complete run replaces it; A and B are as they were.
    r = SurveysJoin(ersetzen);
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(sqlite(neu(), "SELECT count(*) FROM answers"), "4");
    EXPECT_EQ(sqlite(path("a/neu.qdf"), "SELECT count(*) FROM questions"), "4");
    QFile::remove(alt);
    for (const QString& f : QDir(path("a")).entryList({"neu.*"}, QDir::Files))
        QFile::remove(path("a/" + f));
    EXPECT_EQ(pruefsumme(path("a")), summeA);
    EXPECT_EQ(pruefsumme(path("b")), summeB2);
}

TEST_F(JoinTest, AChildKilledMidRunLeavesNoNewSurveyAndTheOldOneWhole) {
    const QString a = befragung("a", "umfa", fragen("mf"), zahlen(1, 3), {{0, 2, "Text"}});
    const QString b = befragung("b", "umfb", fragen("mf"), zahlen(11, 14));
    const QString alt = befragung("a", "alt", fragen("s"), zahlen(7, 7));
    const QByteArray summeA = pruefsumme(path("a")), summeB = pruefsumme(path("b"));
    // Killed at each progress step of the run: after the questionnaire, after the pairing, after a
    // block of records, after the free texts before the records are committed, and just before the
    // new survey takes its place.
    for (int schritt = 1; schritt <= 5; ++schritt) {
        SCOPED_TRACE(schritt);
        const QString marke = path(QStringLiteral("halt%1").arg(schritt));
        QProcess kind;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), path("home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), path("home/.local/share"));
        kind.setProcessEnvironment(env);
        kind.start(QStringLiteral(JOIN_KIND), {a, b, QStringLiteral("alt"), QString::number(schritt), marke});
        ASSERT_TRUE(kind.waitForStarted(30000));
        // Waits for the child to stand at its step (the bound only catches a hang).
        ASSERT_FALSE(waitForRecord(marke, 60000).isEmpty());
        kind.kill(); // SIGKILL
        ASSERT_TRUE(kind.waitForFinished(30000));
        EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(pruefsumme(path("a")), summeA);
        EXPECT_EQ(pruefsumme(path("b")), summeB);
        EXPECT_EQ(sqlite(path("a/alt.qdf"), "SELECT group_concat(Typ) FROM questions"), "s");
    }
    // Left unhindered the child finishes the same join.
    QProcess kind;
    kind.start(QStringLiteral(JOIN_KIND), {a, b, QStringLiteral("neu"), QStringLiteral("999"), path("nie")});
    ASSERT_TRUE(kind.waitForFinished(60000));
    EXPECT_EQ(kind.exitCode(), 0);
    EXPECT_EQ(sqlite(path("a/neu.qdf"), "SELECT count(*) FROM questions"), "4");
}
