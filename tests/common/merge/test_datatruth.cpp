// What the one record copy takes from damaged copies and what killed joins leave behind, checked
// with sqlite3: a copy with a damaged page is refused by the add and by the join with the words
// opening shows, the target byte for byte as it was; a read error in the middle of a copy rolls
// the whole copy back; the next join removes the work folders of killed joins and nothing else.
#include "common/base/progress.h"
#include "common/base/surveylock.h"
#include "common/merge/addprocs.h"
#include "common/merge/zusammenfuehrung.h"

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

// Overwrites page `seite` (1-based) of the database file with garbage.
bool seiteZerstoeren(const QString& datei, qint64 seite) {
    const qint64 groesse = sqlite(datei, "PRAGMA page_size").toLongLong();
    QFile f(datei);
    if (groesse <= 0 || seite < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((seite - 1) * groesse))
        return false;
    return f.write(QByteArray(groesse, '\x5a')) == groesse;
}

// Turns round the first two record numbers on a leaf page of the answers table in the middle of
// the file: the page no longer passes the check, yet every record still reads without an error
// (records are only found under other numbers).
bool nummernVertauschen(const QString& qda) {
    const qint64 groesse = sqlite(qda, "PRAGMA page_size").toLongLong();
    const qint64 seite = sqlite(qda, "SELECT pageno FROM dbstat WHERE name = 'answers' AND pagetype = 'leaf' "
                                     "ORDER BY pageno LIMIT 1 OFFSET (SELECT count(*) / 2 FROM dbstat WHERE "
                                     "name = 'answers' AND pagetype = 'leaf')")
                             .toLongLong();
    QFile f(qda);
    if (groesse <= 0 || seite < 2 || !f.open(QIODevice::ReadWrite) || !f.seek((seite - 1) * groesse))
        return false;
    QByteArray s = f.read(groesse);
    auto zahl16 = [&s](int at) { return (quint8(s.at(at)) << 8) | quint8(s.at(at + 1)); };
    // A cell: its payload length, then its record number, each a variable-length integer.
    auto nummer = [&s](int zelle) {
        int i = zelle;
        while (quint8(s.at(i)) & 0x80)
            ++i;
        const int von = i + 1;
        i = von;
        while (quint8(s.at(i)) & 0x80)
            ++i;
        return std::pair<int, int>(von, i + 1 - von);
    };
    if (s.at(0) != '\x0d' || zahl16(3) < 2)
        return false;
    const auto [von1, laenge1] = nummer(zahl16(8));
    const auto [von2, laenge2] = nummer(zahl16(10));
    if (laenge1 != laenge2)
        return false;
    const QByteArray n1 = s.mid(von1, laenge1);
    s.replace(von1, laenge1, s.mid(von2, laenge2));
    s.replace(von2, laenge2, n1);
    return f.seek((seite - 1) * groesse) && f.write(s) == groesse;
}

// Damages the free-text table of `qda` at the first step of the piece of work whose caption
// contains `arbeit`: after the check found the file whole and while its records are copied.
class BeschaedigtBeimKopieren : public TProgress {
public:
    BeschaedigtBeimKopieren(QString qda, QString arbeit) : qda_(std::move(qda)), arbeit_(std::move(arbeit)) {
        wurzel_ = sqlite(qda_, "SELECT rootpage FROM sqlite_schema WHERE name = 'openanswers'").toLongLong();
    }
    void begin(const QString& caption, qint64) override { captions_ << caption; }
    void step(qint64, const QString&) override {
        if (!beschaedigt && !captions_.isEmpty() && captions_.last().contains(arbeit_))
            beschaedigt = seiteZerstoeren(qda_, wurzel_);
    }
    void end() override { captions_.removeLast(); }
    bool cancelled() const override { return false; }
    bool beschaedigt = false;

private:
    QString qda_;
    QString arbeit_;
    qint64 wurzel_ = 0;
    QStringList captions_;
};

class DatatruthTest : public TempDirTest {
protected:
    // Survey `name` in folder `ordner`: a single choice, a number and a free text, `anzahl` records,
    // each with its own free text. Returns the .qdf path.
    QString befragung(const QString& ordner, const QString& name, int anzahl) {
        QDir().mkpath(path(ordner));
        const QString qdf = path(ordner + QLatin1Char('/') + name + QStringLiteral(".qdf"));
        {
            TTableForm tf;
            SurveyBuilder b(tf);
            b.create(qdf, {TestFrage{'a', 3}, TestFrage{'m', 1}, TestFrage{'f', 1}});
            b.createAnswers();
            tf.BefragungSchliessen();
        }
        sqlite(qda(qdf), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                        "INSERT INTO answers (MX, DatasetNr, R1, R2, R3) SELECT 0, i, 1 + i % 3, i, 1 FROM n; "
                                        "INSERT INTO openanswers (AntRef, R3) SELECT RefNrA, 'Text ' || R2 FROM answers")
                             .arg(anzahl));
        return qdf;
    }
    static QString qda(const QString& qdf) { return QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda")); }
    // The files of a folder (not the survey locks), names and bytes.
    static QByteArray inhalt(const QString& ordner) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const QFileInfo& fi : QDir(ordner).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
            if (fi.suffix() == QStringLiteral("lock"))
                continue;
            h.addData(fi.fileName().toUtf8());
            h.addData(readFile(fi.absoluteFilePath()));
        }
        return h.result();
    }
    TJoinPlan plan(const QString& a, const QString& b) {
        TJoinPlan p;
        p.qdfA = a;
        p.qdfB = b;
        p.neuerName = QStringLiteral("neu");
        p.ersetzen = true;
        return p;
    }
    TestPrompt prompt{true};
};

} // namespace

TEST_F(DatatruthTest, ACopyWithADamagedPageIsRefusedByTheAddAndTheJoinAndTheTargetStaysAsItWas) {
    const QString kopie = befragung("pc", "umfrage", 2000);
    ASSERT_TRUE(nummernVertauschen(qda(kopie)));
    ASSERT_NE(sqlite(qda(kopie), "PRAGMA quick_check"), "ok");
    // Reading it notices nothing.
    ASSERT_EQ(sqlite(qda(kopie), "SELECT count(*) FROM answers"), "2000");
    // The words opening shows for the damaged file.
    const QString meldung = QStringLiteral("Die Antwortdatei %1 ist beschädigt!").arg(QDir::toNativeSeparators(qda(kopie)));
    QString oeffnen;
    {
        prompt.answer = mrNo;
        TTableForm tf;
        EXPECT_FALSE(tf.BefragungZurArbeitOeffnen(kopie));
        oeffnen = tf.LastError();
        prompt.answer = mrYes;
    }
    oeffnen = oeffnen.mid(oeffnen.indexOf(meldung));
    ASSERT_TRUE(oeffnen.startsWith(meldung + QStringLiteral("\r\n"))) << oeffnen.toStdString();

    // The add: refused, the target byte for byte as it was.
    const QString ziel = befragung("ziel", "umfrage", 10);
    const QByteArray zielVorher = inhalt(path("ziel"));
    {
        TAddProcsForm engine;
        engine.SetFragenOrdner(path("ziel"));
        ASSERT_EQ(engine.ZielOeffnen(ziel), 10);
        EXPECT_EQ(engine.DateiHinzufuegen(kopie), -1);
        EXPECT_EQ(engine.MeldungsText().toStdString(), oeffnen.toStdString());
        EXPECT_EQ(engine.ZielAnzahl(), 10);
        EXPECT_EQ(engine.DateienHinzu(), 0);
    }
    EXPECT_EQ(inhalt(path("ziel")), zielVorher);

    // The join, the damaged copy as A and as B: refused, a survey of the new name left whole.
    const QString andere = befragung("b", "andere", 5);
    befragung("pc", "neu", 3);
    befragung("b", "neu", 3);
    for (const bool alsA : {true, false}) {
        SCOPED_TRACE(alsA ? "A" : "B");
        const QString ordnerA = alsA ? path("pc") : path("b");
        const QByteArray vorher = inhalt(ordnerA);
        const TJoinResult r = alsA ? SurveysJoin(plan(kopie, andere)) : SurveysJoin(plan(andere, kopie));
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.fehler.toStdString(), oeffnen.toStdString());
        EXPECT_EQ(inhalt(ordnerA), vorher);
        EXPECT_EQ(sqlite(QDir(ordnerA).filePath("neu.qda"), "SELECT count(*) FROM answers"), "3");
    }

    // A damaged questions database of the copy is refused the same way.
    const QString ganz = befragung("pc2", "umfrage", 20);
    ASSERT_TRUE(seiteZerstoeren(ganz, 2));
    TAddProcsForm engine;
    engine.SetFragenOrdner(path("ziel"));
    ASSERT_EQ(engine.ZielOeffnen(ziel), 10);
    EXPECT_EQ(engine.DateiHinzufuegen(ganz), -1);
    EXPECT_TRUE(engine.MeldungsText().startsWith(
        QStringLiteral("Die Befragung %1 ist beschädigt und kann nicht geöffnet werden!").arg(QDir::toNativeSeparators(ganz))))
        << engine.MeldungsText().toStdString();
    engine.AllesSchliessen();
    EXPECT_EQ(inhalt(path("ziel")), zielVorher);
}

TEST_F(DatatruthTest, AReadErrorInTheMiddleOfTheCopyRollsTheWholeCopyBack) {
    // More records than one block of the copy: the first block is in when the free texts fail.
    const QString kopie = befragung("pc", "umfrage", 50000);
    const QString ziel = befragung("ziel", "umfrage", 10);
    const QByteArray zielVorher = inhalt(path("ziel"));
    {
        BeschaedigtBeimKopieren fehler(qda(kopie), QStringLiteral("werden hinzugefügt"));
        SetProgress(&fehler);
        TAddProcsForm engine;
        engine.SetFragenOrdner(path("ziel"));
        ASSERT_EQ(engine.ZielOeffnen(ziel), 10);
        EXPECT_EQ(engine.DateiHinzufuegen(kopie), -1);
        SetProgress(nullptr);
        EXPECT_TRUE(fehler.beschaedigt);
        EXPECT_TRUE(engine.MeldungsText().contains(QStringLiteral("malformed"))) << engine.MeldungsText().toStdString();
        EXPECT_EQ(engine.ZielAnzahl(), 10);
        EXPECT_EQ(engine.DateienHinzu(), 0);
    }
    EXPECT_EQ(inhalt(path("ziel")), zielVorher);
    EXPECT_EQ(sqlite(qda(ziel), "PRAGMA integrity_check"), "ok");

    // The join: B's free texts fail after the first block of records; no new survey, A untouched.
    const QString a = befragung("a", "umfa", 50000);
    const QString b = befragung("b", "umfb", 50000);
    const QByteArray aVorher = inhalt(path("a"));
    BeschaedigtBeimKopieren fehler(qda(b), QStringLiteral("Die Antworten werden zusammengeführt"));
    SetProgress(&fehler);
    const TJoinResult r = SurveysJoin(plan(a, b));
    SetProgress(nullptr);
    EXPECT_TRUE(fehler.beschaedigt);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fehler.contains(QStringLiteral("malformed"))) << r.fehler.toStdString();
    EXPECT_EQ(inhalt(path("a")), aVorher);
    EXPECT_EQ(QDir(path("a")).entryList({QStringLiteral("neu.*")}, QDir::Files), QStringList());
}

TEST_F(DatatruthTest, TheNextJoinRemovesWhatKilledJoinsLeftAndNothingElse) {
    const QString a = befragung("a", "umfa", 30);
    const QString b = befragung("b", "umfb", 30);
    const QString muster = QStringLiteral(".zusammenfuehrung-*");
    // Joins killed while their records are copied: each run removes what the one before left.
    QStringList reste;
    for (int lauf = 1; lauf <= 3; ++lauf) {
        const QString marke = path(QStringLiteral("halt%1").arg(lauf));
        QProcess kind;
        kind.start(QStringLiteral(JOIN_KIND), {a, b, QStringLiteral("neu"), QStringLiteral("3"), marke});
        ASSERT_TRUE(kind.waitForStarted(30000));
        ASSERT_FALSE(waitForRecord(marke, 60000).isEmpty());
        kind.kill();
        ASSERT_TRUE(kind.waitForFinished(30000));
        const QStringList jetzt = QDir(path("a")).entryList({muster}, QDir::Dirs | QDir::Hidden);
        ASSERT_EQ(jetzt.size(), 1);
        EXPECT_FALSE(reste.contains(jetzt.first()));
        EXPECT_TRUE(QFile::exists(path("a/" + jetzt.first() + "/neu.qda")));
        reste = jetzt;
    }
    // Left by an older run without a lock: goes too.
    ASSERT_TRUE(QDir().mkpath(path("a/.zusammenfuehrung-Alt123")));
    writeFile("a/.zusammenfuehrung-Alt123/neu.qda", "halb");

    // Not a join's leftovers: other names, a file, a link to a folder, and the folder of a run
    // that is alive.
    for (const char* ordner : {"a/.zusammenfuehrung-abc", "a/.zusammenfuehrung-abcdefg", "a/zusammenfuehrung-abcdef",
                               "a/.zusammenfuehrungXabcdef", "a/.zusammenfuehrung-lebt01", "dort"}) {
        ASSERT_TRUE(QDir().mkpath(path(ordner)));
        writeFile(QString::fromLatin1(ordner) + "/bleibt", "x");
    }
    writeFile("a/.zusammenfuehrung-datei", "x");
    ASSERT_TRUE(QFile::link(path("dort"), path("a/.zusammenfuehrung-link01")));
    TSurveyLock lebt(path("a/.zusammenfuehrung-lebt01/zusammenfuehrung.lock"));
    ASSERT_EQ(lebt.tryLock(), TSurveyLock::Result::Locked);

    const TJoinResult r = SurveysJoin(plan(a, b));
    ASSERT_TRUE(r.ok) << r.fehler.toStdString();
    EXPECT_EQ(sqlite(path("a/neu.qda"), "SELECT count(*) FROM answers"), "30");
    EXPECT_EQ(QDir(path("a")).entryList({muster}, QDir::Dirs | QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              QStringList({".zusammenfuehrung-abc", ".zusammenfuehrung-abcdefg", ".zusammenfuehrung-datei",
                           ".zusammenfuehrung-lebt01", ".zusammenfuehrung-link01"}));
    for (const char* datei : {"a/.zusammenfuehrung-abc/bleibt", "a/.zusammenfuehrung-abcdefg/bleibt",
                              "a/zusammenfuehrung-abcdef/bleibt", "a/.zusammenfuehrungXabcdef/bleibt",
                              "a/.zusammenfuehrung-lebt01/bleibt", "dort/bleibt", "a/.zusammenfuehrung-datei"})
        EXPECT_TRUE(QFile::exists(path(datei))) << datei;
}
