// The answer merge engine, checked with sqlite3: what it accepts and refuses, the numbers it gives,
// free texts that stay with their respondent, answers that follow the question's reference, and a
// copy that fails midway leaving the target as it was.
#include "common/merge/addprocs.h"

#include "common/base/surveylock.h"

#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

// Builds target and copies as real survey files in folders of a temporary directory and lets
// sqlite3, not the engine, judge the result. A copy may bear the target's name, since the folder
// keeps them apart.
class AddProcsTest : public TempDirTest {
protected:
    // A survey `name` in folder `ordner` with the questions and records given; records are value
    // lists by question number. Returns the .qdf path.
    QString befragung(const QString& ordner, const QString& name, const QList<TestFrage>& fragen,
                      const QList<QList<QVariant>>& saetze = {}) {
        QDir().mkpath(path(ordner));
        const QString qdf = path(ordner + QLatin1Char('/') + name + QStringLiteral(".qdf"));
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(qdf, fragen);
        // Made even without records, so that an empty copy still has its answers file.
        b.createAnswers();
        for (const QList<QVariant>& s : saetze)
            b.addRecord(s);
        // Closes the files before the path is handed out, because the engine and sqlite3 open them
        // next.
        tf.BefragungSchliessen();
        return qdf;
    }
    // Queries the answers file beside the survey. Every .qdf in the path is replaced, so the text
    // must occur just once, as the extension.
    static QString q(const QString& qdf, const QString& sql) {
        QString qda = qdf;
        qda.replace(QStringLiteral(".qdf"), QStringLiteral(".qda"));
        return sqlite(qda, sql);
    }
    static QList<TestFrage> fragen(const QString& typen, int items = 3) {
        QList<TestFrage> l;
        for (QChar t : typen)
            l.append(TestFrage{t, items});
        return l;
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(AddProcsTest, AddsCopiesWithFreshNumbersAndRefusesWhatDoesNotFit) {
    const QString ziel = befragung("ziel", "umfrage", fragen("asm"));
    {
        // Data set numbers 1..120 and a scanned form 50003: the next number is 121.
        TTableForm tf;
        tf.SetFragebogenDateiName(ziel);
        ASSERT_TRUE(tf.AntwortenDBConnect());
        // No RefNrA is given, so SQLite numbers the records itself; with the scanned form below
        // there are 121, and added ones start at 122.
        tf.AntwortenDB().exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                           "120) INSERT INTO answers (MX, DatasetNr) SELECT 0, i FROM n"));
        tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (MX, DatasetNr) VALUES (0, 50003)"));
    }
    const QString kopie = befragung("pc1", "umfrage", fragen("asm"), {{1, 2, 7.5}, {3, QVariant(), 1}});
    const QString leer = befragung("pc2", "umfrage", fragen("asm"));
    const QString teil = befragung("pc3", "umfrage", fragen("as"), {{2, 3}});
    const QString mehr = befragung("pc4", "umfrage", fragen("asmf"), {{1, 1, 1, 1}});
    const QString skala =
        befragung("pc5", "umfrage", {TestFrage{'a', 3}, TestFrage{'s', 5}, TestFrage{'m', 3}});
    const QString zahl =
        befragung("pc6", "umfrage", {TestFrage{'a', 3}, TestFrage{'s', 3}, TestFrage{'m', 7}}, {{1, 1, 1}});
    // Questions 2 and 3 both differ in their type letter from the target; the check looks for the
    // message about question 3.
    const QString typ = befragung("pc7", "umfrage", fragen("aww"));

    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    // Returns the number of records in the target, here 120 + 1. That the next data set number is
    // also 121 is a coincidence.
    ASSERT_EQ(engine.ZielOeffnen(ziel), 121);

    struct Fall {
        const char* name;
        QString pfad;
        // Records added, or -1 for a refusal; 0 is a success.
        int ergebnis;
        QString meldung; // part of the message, empty: none
    };
    // One engine takes all cases in this order and its counts grow with them. The accepted ones
    // add 2 + 2 + 0 + 1 + 1 = 6 records. Adding the same copy twice is accepted and doubles its
    // records.
    const QList<Fall> faelle = {
        {"a copy with records", kopie, 2, {}},
        {"the same copy again", kopie, 2, {}},
        {"an empty copy", leer, 0, {}},
        {"fewer questions that match", teil, 1, {}},
        {"more questions", mehr, -1,
         QStringLiteral("Frage 4 (\"Frage\") gibt es in dieser Befragung nicht!")},
        {"scale with other item count", skala, -1,
         QStringLiteral("Bei Frage 2 ist die Zahl der Antworten verschieden!")},
        {"number with other item count", zahl, 1, {}},
        {"other type", typ, -1, QStringLiteral("Bei Frage 3 ist der Typ verschieden!")},
        {"missing copy", path("nirgends/umfrage.qdf"), -1, QStringLiteral("wurde nicht gefunden!")},
        {"the target itself", ziel, -1,
         QStringLiteral("Fehler: Datei kann nicht zu sich selbst hinzugefügt werden!")},
    };
    int dateien = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const int vorher = engine.ZielAnzahl();
        EXPECT_EQ(engine.DateiHinzufuegen(f.pfad), f.ergebnis);
        // An accepted copy also has to clear the message of a refusal before it.
        if (f.meldung.isEmpty())
            EXPECT_TRUE(engine.MeldungsText().isEmpty()) << engine.MeldungsText().toStdString();
        else
            EXPECT_TRUE(engine.MeldungsText().contains(f.meldung)) << engine.MeldungsText().toStdString();
        // The empty copy counts as an added file too, although it brings no record.
        if (f.ergebnis >= 0) {
            ++dateien;
            EXPECT_EQ(engine.VorherAnzahl(), vorher);
            EXPECT_EQ(engine.ZielAnzahl(), vorher + f.ergebnis);
        } else {
            EXPECT_EQ(engine.ZielAnzahl(), vorher);
        }
        EXPECT_EQ(engine.DateienHinzu(), dateien);
    }
    EXPECT_TRUE(engine.MeldungsText().contains(QStringLiteral("\r\n   ")));
    // Closed before sqlite3 looks at the file from outside.
    engine.AllesSchliessen();

    // Record and data set numbers continue without gaps; the refused copies added nothing.
    EXPECT_EQ(q(ziel, "SELECT count(*), min(DatasetNr), max(DatasetNr) FROM answers WHERE RefNrA > 121"),
              "6|121.0|126.0");
    EXPECT_EQ(
        q(ziel,
          "SELECT group_concat(RefNrA) FROM (SELECT RefNrA FROM answers WHERE RefNrA > 121 ORDER BY 1)"),
        "122,123,124,125,126,127");
    // Missing answers print as a dash, so a NULL cannot be mistaken for a 0 and does not blank out
    // the joined text.
    const QString werte =
        q(ziel,
          "SELECT group_concat(coalesce(R1,'-') || '/' || coalesce(R2,'-') || '/' || coalesce(R3,'-'), ' ') "
          "FROM (SELECT * FROM answers WHERE RefNrA > 121 ORDER BY RefNrA)");
    // In the order of the cases: the copy twice, then the one without question 3, whose third
    // answer stays empty, then the one with another item count.
    EXPECT_EQ(werte, "1.0/2.0/7.5 3.0/-/1.0 1.0/2.0/7.5 3.0/-/1.0 2.0/3.0/- 1.0/1.0/1.0");
    // Every new record has its free-text record.
    EXPECT_EQ(q(ziel, "SELECT count(*) FROM openanswers WHERE AntRef > 121"), "6");
}

TEST_F(AddProcsTest, FreeTextsStayWithTheirRespondent) {
    const QList<TestFrage> f = {TestFrage{'a', 3, {}, true}, TestFrage{'F', 1}, TestFrage{'m', 1}};
    const QString ziel = befragung("ziel", "b", f);
    const QString kopie = path("pc/b.qdf");
    {
        QDir().mkpath(path("pc"));
        TTableForm tf;
        SurveyBuilder b(tf);
        b.create(kopie, f);
        b.createAnswers();
        // The first respondent wrote no free text at all, the later ones did.
        b.addRecord({1, QVariant(), 5});
        // addRecord returns the record's reference, which ties the texts to it. The first
        // respondent has none, so texts assigned by position would slide one record up.
        const qint64 zwei = b.addRecord({3, 1, 6});
        b.addText(zwei, 1, QStringLiteral("Sonstiges von Zwei"));
        b.addText(zwei, 2, QStringLiteral("Text von Zwei"));
        const qint64 drei = b.addRecord({2, 1, 7});
        b.addText(drei, 2, QStringLiteral("Text von Drei"));
        // Free texts of a question that keeps none are not carried over.
        tf.AntwortenDB().exec(
            QStringLiteral("UPDATE answers SET Time = '2024-05-01 10:00:00', quelle = 4, MX = NULL"));
        tf.BefragungSchliessen();
    }
    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    ASSERT_EQ(engine.ZielOeffnen(ziel), 0);
    ASSERT_EQ(engine.DateiHinzufuegen(kopie), 3) << engine.MeldungsText().toStdString();
    engine.AllesSchliessen();
    TTableForm tf;
    SurveyBuilder b(tf);
    tf.SetFragebogenDateiName(ziel);
    ASSERT_TRUE(tf.FragenDBConnect(true));
    const QString r1 = b.feld(1), r2 = b.feld(2), r3 = b.feld(3);
    tf.BefragungSchliessen();
    EXPECT_EQ(
        q(ziel, QStringLiteral(
                    "SELECT group_concat(x, ' | ') FROM (SELECT a.%1 || ':' || coalesce(o.%2, '-') || ':' "
                    "|| coalesce(o.%3, '-') AS x FROM answers a JOIN openanswers o ON o.AntRef = a.RefNrA "
                    "ORDER BY a.RefNrA)")
                    .arg(r3, r1, r2)),
        "5.0:-:- | 6.0:Sonstiges von Zwei:Text von Zwei | 7.0:-:Text von Drei");
    // Time and source go with the record; an empty mark counts as 0.
    EXPECT_EQ(q(ziel, "SELECT group_concat(DISTINCT Time || '/' || quelle || '/' || MX) FROM answers"),
              "2024-05-01 10:00:00/4/0.0");
}

// The merge must match questions by RefNrQ, not by their place in the questionnaire.
TEST_F(AddProcsTest, AnswersFollowTheQuestionReference) {
    // The target got a question inserted at number 2 after the copies were handed out.
    const QString kopie = befragung("pc", "c", fragen("amw"), {{1, 42, 3}});
    QDir().mkpath(path("ziel"));
    const QString ziel = path("ziel/c.qdf");
    // Copying both files gives target and copy the same references, as if the copy had come from
    // the target.
    ASSERT_TRUE(QFile::copy(kopie, ziel));
    ASSERT_TRUE(QFile::copy(path("pc/c.qda"), path("ziel/c.qda")));
    {
        TTableForm tf;
        tf.SetFragebogenDateiName(ziel);
        ASSERT_TRUE(tf.FragenDBConnect(true));
        TTableForm::FrageWerte w;
        w.nr = 2;
        w.typ = 's';
        w.itemcount = 5;
        const int neu = tf.FrageAnhaengen(w);
        ASSERT_GT(neu, 3);
        ASSERT_TRUE(tf.AntwortenDBConnect());
        tf.AntwortenDB().exec(QStringLiteral("ALTER TABLE answers ADD COLUMN R%1 DOUBLE").arg(neu));
        tf.AntwortenDB().exec(QStringLiteral("DELETE FROM answers"));
        tf.BefragungSchliessen();
    }
    // Number and reference now differ: number 2 has reference 4, and the old questions 2 and 3
    // moved to 3 and 4 with references 2 and 3.
    EXPECT_EQ(sqlite(ziel, "SELECT group_concat(Nr || '=' || RefNrQ || Typ, ' ') FROM (SELECT * FROM "
                           "questions ORDER BY Nr)"),
              "1=1a 2=4s 3=2m 4=3w");
    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    ASSERT_EQ(engine.ZielOeffnen(ziel), 0);
    ASSERT_EQ(engine.DateiHinzufuegen(kopie), 1) << engine.MeldungsText().toStdString();
    engine.AllesSchliessen();
    // Matched by number, the copy's 42 would land in R4. Matched by reference it stays in R2, and
    // the new question is left empty.
    EXPECT_EQ(q(ziel, "SELECT R1 || ' ' || R2 || ' ' || R3 || ' ' || coalesce(R4, '-') FROM answers"),
              "1.0 42.0 3.0 -");
}

TEST_F(AddProcsTest, AFailureMidwayLeavesTheTargetAsItWas) {
    const QString ziel = befragung("ziel", "d", fragen("am"), {{1, 1}, {2, 2}});
    // Enough records for several blocks of the copy.
    const QString kopie = befragung("pc", "d", fragen("am"));
    // R1 cycles through 1 to 3, the items the question has; i = 4 gives 1 + 1 = 2.
    sqlite(path("pc/d.qda"),
           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000) "
           "INSERT INTO answers (MX, R1, R2) SELECT 0, 1 + i % 3, i FROM n");
    // The free texts are written last; one of them fails.
    sqlite(path("ziel/d.qda"), "CREATE TRIGGER halt BEFORE INSERT ON openanswers WHEN NEW.AntRef = 40000 "
                               "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END");
    // Taken with the trigger in place. The target has 2 records, so the copy would become 3 to
    // 50002, and the trigger at 40000 strikes when many rows are already written.
    const QString vorher =
        q(ziel, "SELECT count(*), sum(R1), (SELECT count(*) FROM openanswers) FROM answers");
    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    ASSERT_EQ(engine.ZielOeffnen(ziel), 2);
    EXPECT_EQ(engine.DateiHinzufuegen(kopie), -1);
    EXPECT_TRUE(engine.MeldungsText().contains(QStringLiteral("Datenträger voll")))
        << engine.MeldungsText().toStdString();
    EXPECT_EQ(engine.ZielAnzahl(), 2);
    EXPECT_EQ(engine.DateienHinzu(), 0);
    engine.AllesSchliessen();
    // The rows written before the failure must be gone again, answers as well as free texts.
    EXPECT_EQ(q(ziel, "SELECT count(*), sum(R1), (SELECT count(*) FROM openanswers) FROM answers"), vorher);
    EXPECT_EQ(q(ziel, "PRAGMA integrity_check"), "ok");
}

TEST_F(AddProcsTest, NamesAndPlacesOfACopy) {
    // A name with several dots: the answers file is the name with its last extension replaced.
    const QString ziel = befragung("ziel", "umfrage.2024", fragen("a"));
    const QString kopie = befragung("pc", "umfrage.2024", fragen("a"), {{1}});
    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    ASSERT_EQ(engine.ZielOeffnen(ziel), 0) << engine.MeldungsText().toStdString();
    EXPECT_EQ(engine.ZielName(), QStringLiteral("umfrage.2024"));
    // No .stv file is created here: the last extension is replaced, giving umfrage.2024.qda, and
    // that file is read. Cutting at the first dot would look for umfrage.qda.
    EXPECT_EQ(engine.DateiHinzufuegen(path("pc/umfrage.2024.stv")), 1) << engine.MeldungsText().toStdString();
    EXPECT_EQ(engine.LetzterQuellOrdner(), path("pc") + QLatin1Char('/'));

    // A link to the target is the target itself; a name that differs in letter case is another file.
    ASSERT_TRUE(QFile::link(path("ziel/umfrage.2024.qda"), path("link.qda")));
    // link.qdf does not exist; link.qda is a link to the target's answers file, so the check has
    // to resolve links instead of comparing paths.
    EXPECT_EQ(engine.DateiHinzufuegen(path("link.qdf")), -1);
    EXPECT_TRUE(engine.MeldungsText().contains(QStringLiteral("zu sich selbst")));
    // Needs a file system that tells upper from lower case; otherwise this call would open the
    // target's own files.
    const QString gross = befragung("ziel", "UMFRAGE.2024", fragen("a"), {{2}});
    EXPECT_EQ(engine.DateiHinzufuegen(gross), 1) << engine.MeldungsText().toStdString();

    // A copy that another program holds open is skipped with a message and left alone.
    TSurveyLock fremd(kopie + QStringLiteral(".lock"));
    // Without the lock held here, the refusal below would prove nothing.
    ASSERT_EQ(fremd.tryLock(), TSurveyLock::Result::Locked);
    const QString vorher = q(kopie, "SELECT count(*) FROM answers");
    EXPECT_EQ(engine.DateiHinzufuegen(kopie), -1);
    EXPECT_TRUE(engine.MeldungsText().contains(QStringLiteral("übersprungen")))
        << engine.MeldungsText().toStdString();
    // One record came by the .stv name and one from UMFRAGE.2024; the linked and the locked copy
    // added none.
    EXPECT_EQ(engine.ZielAnzahl(), 2);
    engine.AllesSchliessen();
    EXPECT_EQ(q(kopie, "SELECT count(*) FROM answers"), vorher);
}
