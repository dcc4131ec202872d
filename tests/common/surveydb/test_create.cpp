// Creating a survey: the tables and fields of both databases, the first records, the .edq, names
// with an apostrophe, replacing an existing survey only on Yes.
#include "common/base/pathutils.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "surveydbtest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace SurveySchema;

namespace {

// Every "table(field ...)" the schema text must mention.
void expectColumns(const QString& schema, const QString& table, const QStringList& fields) {
    // The opening bracket after the name keeps a table from matching a longer name that starts the
    // same way. Quotes and IF NOT EXISTS are optional, because the schema text may show a table
    // with or without them. The name enters the pattern unescaped, so it must hold no regex
    // characters.
    const QRegularExpression re(QStringLiteral("TABLE (IF NOT EXISTS )?\"?%1\"? \\(").arg(table));
    const int from = static_cast<int>(schema.indexOf(re));
    // ASSERT leaves only this helper, not the calling test, so after a missing table the remaining
    // tables are still checked.
    ASSERT_GE(from, 0) << table.toStdString();
    // The text is cut at the statement's own semicolon, otherwise a field of the same name in a
    // later table would satisfy the check.
    const QString stmt = schema.mid(from, schema.indexOf(QLatin1Char(';'), from) - from);
    // A field is looked up as a case-sensitive substring, so callers may pass a bare name or a
    // longer piece such as "R1" VARCHAR(255), which pins the type as well.
    for (const QString& f : fields)
        EXPECT_TRUE(stmt.contains(f)) << table.toStdString() << " lacks " << f.toStdString();
}

} // namespace

TEST_F(SurveyTest, NewSurveyHasEveryTableAndField) {
    // .schema is a command of the sqlite3 shell, not SQL, so the test needs the tool itself and is
    // skipped without it.
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    TTableForm tf;
    // One question per storage case: a choice with an "other" text, a one-line text, a three-line
    // text and a scale starting at 0. Their order fixes the column names R1 to R4 expected below.
    const QString qdf = makeSurvey(tf, QStringLiteral("neu/Umfrage.qdf"),
                                   {{QLatin1Char('a'), 3, QStringLiteral("x\r\ny\r\nz"), true},
                                    {QLatin1Char('f'), 1},
                                    {QLatin1Char('f'), 3},
                                    {QLatin1Char('s'), 5, {}, false, 0}});
    ASSERT_TRUE(tf.CreateTablePictureList());
    tf.MakeAntDatei(qdf, tf.FrageAnzahl());
    ASSERT_TRUE(tf.CreateSkalenStartTable());
    ASSERT_TRUE(tf.CreateAuswertDB());
    // The name of the answer file is taken while the survey is open. After the close both files
    // are read from outside through sqlite().
    const QString qda = tf.GetAntDateiName();
    tf.BefragungSchliessen();

    const QString q = sqlite(qdf, QStringLiteral(".schema"));
    QStringList qfields;
    // The expected names come from the program's own field list, so a field added there is
    // demanded here without touching the test. Tables such as info are spelled out by hand
    // instead.
    for (const SqlField& f : QuestionsFields())
        qfields << f.name;
    expectColumns(q, QStringLiteral("questions"), qfields);
    expectColumns(q, QStringLiteral("info"),
                  {QStringLiteral("version"), QStringLiteral("questionscount"), QStringLiteral("variablescount"),
                   QStringLiteral("questname"), QStringLiteral("header"), QStringLiteral("response"),
                   QStringLiteral("author"), QStringLiteral("email"), QStringLiteral("impressum"),
                   QStringLiteral("institution"), QStringLiteral("appendix"), QStringLiteral("wwwserver"),
                   QStringLiteral("colwidth"), QStringLiteral("status"), QStringLiteral("tanrepref"),
                   QStringLiteral("logo"), QStringLiteral("jumpcondis")});
    expectColumns(q, QStringLiteral("props"), {QStringLiteral("Ref"), QStringLiteral("fm_cfg")});
    expectColumns(q, QStringLiteral("pictures"),
                  {QStringLiteral("PicRef"), QStringLiteral("PicName"), QStringLiteral("PicType"), QStringLiteral("Picture")});
    expectColumns(q, QStringLiteral("picturelist"), {QStringLiteral("PiclistRef"), QStringLiteral("PicList")});
    EXPECT_TRUE(q.contains(QStringLiteral("CREATE INDEX \"idNr\" ON questions")));

    const QString a = sqlite(qda, QStringLiteral(".schema"));
    // Passed as one string, the list also fixes the order and types of the columns: the four
    // questions sit between Time and DatasetNr, one DOUBLE each.
    expectColumns(a, QStringLiteral("answers"),
                  {QStringLiteral("\"RefNrA\" INTEGER PRIMARY KEY AUTOINCREMENT, \"MX\" DOUBLE, \"Time\" DATETIME, "
                                  "\"R1\" DOUBLE, \"R2\" DOUBLE, \"R3\" DOUBLE, \"R4\" DOUBLE, \"DatasetNr\" DOUBLE, "
                                  "\"quelle\" INTEGER")});
    // Free-text fields: "other" of a choice and a one-line text as text, a longer text as memo,
    // no field for the scale.
    expectColumns(a, QStringLiteral("openanswers"),
                  {QStringLiteral("\"AntRef\" INTEGER"), QStringLiteral("\"R1\" VARCHAR(255)"),
                   QStringLiteral("\"R2\" VARCHAR(255)"), QStringLiteral("\"R3\" TEXT")});
    // The type belongs to the search, because R4 alone does occur in this schema, as a DOUBLE in
    // answers.
    EXPECT_FALSE(a.contains(QStringLiteral("\"R4\" VARCHAR")));
    QStringList eva;
    for (const SqlField& f : EvalistsFields())
        eva << f.name;
    expectColumns(a, QStringLiteral("evalists"), eva);
    expectColumns(a, QStringLiteral("skalenstarts"), {QStringLiteral("R1"), QStringLiteral("R4")});
    expectColumns(a, QStringLiteral("signatur"),
                  {QStringLiteral("version"), QStringLiteral("orvantover"), QStringLiteral("neudatum")});
    expectColumns(a, QStringLiteral("variables"),
                  {QStringLiteral("varRefNr"), QStringLiteral("varnr"), QStringLiteral("vartext"), QStringLiteral("vartyp")});
    expectColumns(a, QStringLiteral("items"),
                  {QStringLiteral("vRef"), QStringLiteral("itemnr"), QStringLiteral("typ"), QStringLiteral("itemtext"),
                   QStringLiteral("val"), QStringLiteral("percent"), QStringLiteral("min"), QStringLiteral("max")});
    EXPECT_TRUE(a.contains(QStringLiteral("Datasetidx")));

    // SQLite answers integrity_check with the single row "ok" when it finds no damage.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // The page size is stored in the database file itself, so a separate connection sees the value
    // the file was created with.
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA page_size")), QStringLiteral("8192"));
    // Scale offsets: Minskala - 1 for the scale starting at 0, 0 for the rest.
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT R1, R4 FROM skalenstarts")), QStringLiteral("0.0|-1.0"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT OAcleared, lastdataset FROM evalists")), QStringLiteral("1|0"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT version FROM signatur")), QStringLiteral("Ver 1.10"));
}

TEST_F(SurveyTest, NewSurveyFirstRecordsAndEdq) {
    TTableForm tf;
    const QString qdf = path(QStringLiteral("Kunden.qdf"));
    ASSERT_TRUE(tf.FragebogenNeu(qdf, true));
    // The names follow from the file name without its extension: Kunden gives the title, the
    // header and the .qda and .fre names, while GetfbgName returns it in lower case.
    EXPECT_EQ(tf.GetInfo(QStringLiteral("questname")), QStringLiteral("Kunden"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("header")), QStringLiteral("Fragebogen: Kunden"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("version")), QStringLiteral("V=5.80;D=12/2020"));
    EXPECT_EQ(tf.GetInfoInt(QStringLiteral("colwidth")), 300);
    EXPECT_EQ(tf.FrageAnzahl(), 1);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    // Questions are numbered from 1. value() yields a null pointer when the entry is missing, so
    // the next line can fail cleanly instead of the access crashing.
    const TFrage* f = tf.Fragenliste().value(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Typ, QLatin1Char('f'));
    EXPECT_EQ(f->FrageText, QStringLiteral("-- Fragetext festlegen --"));
    EXPECT_EQ(f->items, 1);
    // A new survey starts without a props record here; DefaultFormOptionsGoIntoProps covers the
    // case where default options fill it.
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("props")), 0);
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("pictures")), 0);
    EXPECT_EQ(tf.GetAntDateiName(), path(QStringLiteral("Kunden.qda")));
    EXPECT_EQ(tf.FreieName(), QStringLiteral("Kunden.fre"));
    EXPECT_EQ(tf.GetfbgName(), QStringLiteral("kunden"));

    TIniFile edq(path(QStringLiteral("Kunden.edq")));
    EXPECT_TRUE(edq.exists());
    EXPECT_EQ(edq.readString(QStringLiteral("security"), QStringLiteral("Tan")), QStringLiteral("0"));
    EXPECT_EQ(edq.readString(QStringLiteral("security"), QStringLiteral("Tanrep")), QStringLiteral("0"));
}

TEST_F(SurveyTest, ApostropheInFileNameCreatesAndOpens) {
    // An apostrophe ends a string literal in SQL, so the name must survive its way into the info
    // records as well as into the file names.
    const QString qdf = path(QStringLiteral("O'Brien's Umfrage.qdf"));
    {
        // The first form is destroyed before the second one opens the file, so the values checked
        // below come from disk and not from the creating object.
        TTableForm tf;
        ASSERT_TRUE(tf.FragebogenNeu(qdf, true)) << tf.LastError().toStdString();
    }
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    ASSERT_TRUE(tf.BefragungGeoeffnet()) << tf.LastError().toStdString();
    EXPECT_EQ(tf.GetInfo(QStringLiteral("questname")), QStringLiteral("O'Brien's Umfrage"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("header")), QStringLiteral("Fragebogen: O'Brien's Umfrage"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("O'Brien's Umfrage.qda"))));
    // Neither creating nor opening may have raised a message; the fixture's prompt records each
    // one in asked.
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(SurveyTest, ExistingSurveyIsReplacedOnlyOnYes) {
    const QString qdf = path(QStringLiteral("alt.qdf"));
    {
        TTableForm tf;
        ASSERT_TRUE(tf.FragebogenNeu(qdf, true));
    }
    // Taken after the creating form is gone, as the reference for the byte-by-byte comparison
    // after the No.
    const QByteArray before = readFile(qdf);
    // The answer has to be set before the call, since FragebogenNeu asks while it runs.
    prompt.answer = mrNo;
    {
        TTableForm tf;
        EXPECT_FALSE(tf.FragebogenNeu(qdf, false));
    }
    // Exactly one question, and asserted, because first() below needs a non-empty list.
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().startsWith(QStringLiteral("Die Befragung ")));
    EXPECT_TRUE(prompt.asked.first().endsWith(QStringLiteral(" ist bereits vorhanden\r\n\r\nLöschen?")));
    // After a No the old file must be unchanged to the last byte, not merely still present.
    EXPECT_EQ(readFile(qdf), before);

    prompt.answer = mrYes;
    TTableForm tf;
    ASSERT_TRUE(tf.FragebogenNeu(qdf, false));
    // The counts are refreshed before MerkmalAnzahl is read. It is 0 for the replaced survey
    // although a new survey already holds one question.
    tf.UpdateFrageanzahl(false);
    EXPECT_EQ(tf.MerkmalAnzahl(), 0);
}

TEST_F(SurveyTest, DefaultFormOptionsGoIntoProps) {
    // The installation's default form options sit in the program folder.
    const QString oldInstall = InstallFolder();
    // Opening a file for writing does not create its folder, so the folder has to exist first.
    QDir().mkpath(path(QStringLiteral("prog")));
    SetInstallFolder(path(QStringLiteral("prog")));
    const QString def = path(QStringLiteral("prog/orvanto4-default.cfg"));
    QFile f(def);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[formoptions]\r\nfarbe=grün\r\n");
    // Closing flushes the text to disk before FragebogenNeu reads it.
    f.close();
    TTableForm tf;
    const bool ok = tf.FragebogenNeu(path(QStringLiteral("mitcfg.qdf")), false);
    // The install folder outlives this test, so it is restored before the first assertion that
    // could leave the test early; that is why the result is kept in ok.
    SetInstallFolder(oldInstall);
    ASSERT_TRUE(ok);
    // The whole file is expected in the record, with its CRLF line ends and the umlaut decoded
    // from UTF-8.
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT fm_cfg FROM props")).toString(),
              QStringLiteral("[formoptions]\r\nfarbe=grün\r\n"));
    // The options live in the database only; no .cfg file appears beside the survey.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("mitcfg.cfg"))));
}
