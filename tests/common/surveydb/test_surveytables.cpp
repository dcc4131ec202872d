// Creating a survey and bringing an older one up to date: the tables and fields of both databases,
// the first records, the .edq, names with an apostrophe, replacing an existing survey only on Yes;
// on opening, missing question and info fields, the old form options, answers without data set
// numbers and sources. A second check changes nothing.
#include "common/base/pathutils.h"
#include "common/settings/inifile.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqlquery.h"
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
    // The quotes and IF NOT EXISTS are optional because the statements may be spelt either way.
    // The bracket after the name keeps a table from matching a longer one: "pictures" does not
    // find "picturelist". The name goes into the pattern unescaped, so it must be free of regex
    // characters.
    const QRegularExpression re(QStringLiteral("TABLE (IF NOT EXISTS )?\"?%1\"? \\(").arg(table));
    const int from = static_cast<int>(schema.indexOf(re));
    // A fatal assertion leaves just this helper, not the calling test, so the caller goes on with
    // its next table.
    ASSERT_GE(from, 0) << table.toStdString();
    // The text is cut at the next semicolon, so that a field of a later table cannot satisfy the
    // check for this one.
    const QString stmt = schema.mid(from, schema.indexOf(QLatin1Char(';'), from) - from);
    // Fields are looked for as case-sensitive substrings. A caller may therefore pass a whole
    // piece of the statement to fix order and types too, as the check of answers does.
    for (const QString& f : fields)
        EXPECT_TRUE(stmt.contains(f)) << table.toStdString() << " lacks " << f.toStdString();
}

} // namespace

TEST_F(SurveyTest, NewSurveyHasEveryTableAndField) {
    // The files are examined with the sqlite3 command line tool rather than through the classes
    // under test, so the test is skipped where that tool is missing.
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    TTableForm tf;
    // The questions get references 1 to 4 in this order, which gives the fields R1 to R4 below.
    // They cover a choice with "other", a one-line text, a three-line text and a scale starting at
    // 0.
    const QString qdf = makeSurvey(tf, QStringLiteral("neu/Umfrage.qdf"),
                                   {{QLatin1Char('a'), 3, QStringLiteral("x\r\ny\r\nz"), true},
                                    {QLatin1Char('f'), 1},
                                    {QLatin1Char('f'), 3},
                                    {QLatin1Char('s'), 5, {}, false, 0}});
    ASSERT_TRUE(tf.CreateTablePictureList());
    // The answers file has to exist before the next two calls, because skalenstarts and the
    // evaluation tables are created inside it.
    tf.MakeAntDatei(qdf, tf.FrageAnzahl());
    ASSERT_TRUE(tf.CreateSkalenStartTable());
    ASSERT_TRUE(tf.CreateAuswertDB());
    const QString qda = tf.GetAntDateiName();
    // Closing comes before the tool reads the files, so that it sees what really reached the disk.
    tf.BefragungSchliessen();

    const QString q = sqlite(qdf, QStringLiteral(".schema"));
    QStringList qfields;
    // The expected names are taken from the schema list itself, so a field added there is checked
    // here without a change to this test.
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
    // One long fragment instead of single names: it fixes the order, the quoting and the types,
    // with DatasetNr and quelle behind the fields of the questions.
    expectColumns(a, QStringLiteral("answers"),
                  {QStringLiteral("\"RefNrA\" INTEGER PRIMARY KEY AUTOINCREMENT, \"MX\" DOUBLE, \"Time\" DATETIME, "
                                  "\"R1\" DOUBLE, \"R2\" DOUBLE, \"R3\" DOUBLE, \"R4\" DOUBLE, \"DatasetNr\" DOUBLE, "
                                  "\"quelle\" INTEGER")});
    // Free-text fields: "other" of a choice and a one-line text as text, a longer text as memo,
    // no field for the scale.
    expectColumns(a, QStringLiteral("openanswers"),
                  {QStringLiteral("\"AntRef\" INTEGER"), QStringLiteral("\"R1\" VARCHAR(255)"),
                   QStringLiteral("\"R2\" VARCHAR(255)"), QStringLiteral("\"R3\" TEXT")});
    // expectColumns can only show that something is there, so the missing free-text field of the
    // scale is checked against the whole schema text.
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

    EXPECT_EQ(sqlite(qdf, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA page_size")), QStringLiteral("8192"));
    // Scale offsets: Minskala - 1 for the scale starting at 0, 0 for the rest.
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT R1, R4 FROM skalenstarts")), QStringLiteral("0.0|-1.0"));
    // A single line of output also shows that evalists starts with exactly one record, its last
    // data set number at 0.
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT OAcleared, lastdataset FROM evalists")), QStringLiteral("1|0"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT version FROM signatur")), QStringLiteral("Ver 1.10"));
}

TEST_F(SurveyTest, ScaleOffsetsFindTheFieldsOfLongReferenceNumbers) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    TTableForm tf;
    const QString qdf = makeSurvey(tf, QStringLiteral("lang.qdf"),
                                   {{QLatin1Char('s'), 5, {}, false, 0},
                                    {QLatin1Char('s'), 4, {}, false, 3},
                                    {QLatin1Char('a'), 2, QStringLiteral("ja\r\nnein")},
                                    {QLatin1Char('s'), 3, {}, false, 11}});
    // Reference numbers of four, five and seven digits (the first keeps its short one).
    const int refs[] = {1234, 98765, 1000001};
    // Nr is i + 2, so question 1 keeps reference 1. The change is made before MakeAntDatei,
    // because the answer fields are named after the reference numbers.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET RefNrQ = ? WHERE Nr = ?"), {refs[i], i + 2}));
    tf.MakeAntDatei(qdf, tf.FrageAnzahl());
    ASSERT_TRUE(tf.CreateSkalenStartTable()) << tf.LastError().toStdString();
    const QString qda = tf.GetAntDateiName();
    tf.BefragungSchliessen();
    // Each scale gives Minskala - 1: 0 gives -1, 3 gives 2 and 11 gives 10. R98765 belongs to the
    // choice and stays at 0. A mix-up between names of different length would put a value under
    // the wrong field.
    EXPECT_EQ(sqlite(qda, QStringLiteral("SELECT R1, R1234, R98765, R1000001 FROM skalenstarts")),
              QStringLiteral("-1.0|2.0|0.0|10.0"));
}

TEST_F(SurveyTest, NewSurveyFirstRecordsAndEdq) {
    TTableForm tf;
    const QString qdf = path(QStringLiteral("Kunden.qdf"));
    ASSERT_TRUE(tf.FragebogenNeu(qdf, true));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("questname")), QStringLiteral("Kunden"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("header")), QStringLiteral("Fragebogen: Kunden"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("version")), QStringLiteral("V=5.80;D=12/2020"));
    EXPECT_EQ(tf.GetInfoInt(QStringLiteral("colwidth")), 300);
    // With true as second argument a new survey starts with one placeholder question; with false
    // it starts empty, as ExistingSurveyIsReplacedOnlyOnYes shows with a count of 0.
    EXPECT_EQ(tf.FrageAnzahl(), 1);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    // value() gives a null pointer when the entry is missing, so the next line can fail cleanly
    // instead of the test reading past the list.
    const TFrage* f = tf.Fragenliste().value(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Typ, QLatin1Char('f'));
    EXPECT_EQ(f->FrageText, QStringLiteral("-- Fragetext festlegen --"));
    EXPECT_EQ(f->items, 1);
    // The table exists but has no record, in contrast to DefaultFormOptionsGoIntoProps, where a
    // default options file supplies the content.
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("props")), 0);
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("pictures")), 0);
    EXPECT_EQ(tf.GetAntDateiName(), path(QStringLiteral("Kunden.qda")));
    EXPECT_EQ(tf.FreieName(), QStringLiteral("Kunden.fre"));
    // This name comes back in lower case, while the file names above keep the capital letter of
    // Kunden.
    EXPECT_EQ(tf.GetfbgName(), QStringLiteral("kunden"));

    TIniFile edq(path(QStringLiteral("Kunden.edq")));
    EXPECT_TRUE(edq.exists());
    EXPECT_EQ(edq.readString(QStringLiteral("security"), QStringLiteral("Tan")), QStringLiteral("0"));
    EXPECT_EQ(edq.readString(QStringLiteral("security"), QStringLiteral("Tanrep")), QStringLiteral("0"));
}

TEST_F(SurveyTest, ApostropheInFileNameCreatesAndOpens) {
    // In SQL an apostrophe ends a text literal unless it is doubled. The file name goes into
    // questname and header, so an unescaped insert would break on the first quote.
    const QString qdf = path(QStringLiteral("O'Brien's Umfrage.qdf"));
    {
        // The inner block destroys the creating form first, so the second one has to read the
        // names back from the files.
        TTableForm tf;
        ASSERT_TRUE(tf.FragebogenNeu(qdf, true)) << tf.LastError().toStdString();
    }
    TTableForm tf;
    tf.BefragungOeffnen(qdf);
    ASSERT_TRUE(tf.BefragungGeoeffnet()) << tf.LastError().toStdString();
    EXPECT_EQ(tf.GetInfo(QStringLiteral("questname")), QStringLiteral("O'Brien's Umfrage"));
    EXPECT_EQ(tf.GetInfo(QStringLiteral("header")), QStringLiteral("Fragebogen: O'Brien's Umfrage"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("O'Brien's Umfrage.qda"))));
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QStringLiteral(" / ")).toStdString();
}

TEST_F(SurveyTest, ExistingSurveyIsReplacedOnlyOnYes) {
    const QString qdf = path(QStringLiteral("alt.qdf"));
    {
        TTableForm tf;
        ASSERT_TRUE(tf.FragebogenNeu(qdf, true));
    }
    const QByteArray before = readFile(qdf);
    // The answer is set before the call because the prompt is answered from this field while
    // FragebogenNeu runs.
    prompt.answer = mrNo;
    {
        TTableForm tf;
        EXPECT_FALSE(tf.FragebogenNeu(qdf, false));
    }
    // A fatal check, since first() below needs an entry in the list. It also shows that the
    // question is asked once and not repeated after a No.
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().startsWith(QStringLiteral("Die Befragung ")));
    EXPECT_TRUE(prompt.asked.first().endsWith(QStringLiteral(" ist bereits vorhanden\r\n\r\nLöschen?")));
    // A refusal must come before anything is touched, so the old file has to be the same byte for
    // byte.
    EXPECT_EQ(readFile(qdf), before);

    prompt.answer = mrYes;
    TTableForm tf;
    ASSERT_TRUE(tf.FragebogenNeu(qdf, false));
    tf.UpdateFrageanzahl(false);
    // The old survey was created with one question and the new one without, so a count of 0 proves
    // that the file was really replaced.
    EXPECT_EQ(tf.MerkmalAnzahl(), 0);
}

TEST_F(SurveyTest, DefaultFormOptionsGoIntoProps) {
    // The installation's default form options sit in the program folder.
    const QString oldInstall = InstallFolder();
    // InstallFolder is shared by the whole test program, so its old value is kept and the test
    // points it at a folder of its own.
    QDir().mkpath(path(QStringLiteral("prog")));
    SetInstallFolder(path(QStringLiteral("prog")));
    const QString def = path(QStringLiteral("prog/orvanto4-default.cfg"));
    QFile f(def);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[formoptions]\r\nfarbe=grün\r\n");
    f.close();
    TTableForm tf;
    const bool ok = tf.FragebogenNeu(path(QStringLiteral("mitcfg.qdf")), false);
    // The folder is put back before the result is checked: a failed ASSERT_TRUE returns at once
    // and would leave the changed folder to the tests that follow. That is why the result is held
    // in ok.
    SetInstallFolder(oldInstall);
    ASSERT_TRUE(ok);
    // The umlaut and the CRLF line ends show that the text is decoded properly and stored without
    // any change to its lines.
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT fm_cfg FROM props")).toString(),
              QStringLiteral("[formoptions]\r\nfarbe=grün\r\n"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("mitcfg.cfg"))));
}

namespace {

// A questions database as an old version wrote it: the later fields are missing.
void writeOldSurvey(const QString& qdf, const QString& qda, int answers) {
    // Among the fields left out are Mandatory, Dropdown and the size factors in questions, and
    // impressum and jumpcondis in info. The tests below rely on these gaps, so a field added here
    // takes away part of what they check.
    SqlDatabase q;
    ASSERT_TRUE(q.open(qdf));
    // All statements go through one exec call. Question 2 has MaxWert 6 with only four items, a
    // bound that OldFormOptionsAreConverted expects to be cleared. No record is put into props.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "CREATE TABLE questions (RefNrQ INTEGER PRIMARY KEY AUTOINCREMENT, Nr INTEGER NOT NULL, Frage VARCHAR(999), "
        "Kurztext VARCHAR(99), Typ VARCHAR(1), Itemcount INTEGER, Items TEXT, Shortitems TEXT, Kommentar TEXT, "
        "Minskala INTEGER, Maxskala INTEGER, MinWert DOUBLE, MaxWert DOUBLE, Stellen VARCHAR(1), Status INTEGER, "
        "Gruppe INTEGER, noSkala VARCHAR(40), noCenter BOOLEAN, descending BOOLEAN, Anleitung TEXT, Sonstiges BOOLEAN, "
        "Variable INTEGER, Varinfo VARCHAR(255), Spaltenmass INTEGER, columns INTEGER, picturelistRef INTEGER, "
        "LinkListRef INTEGER, Erweitert TEXT);"
        "CREATE TABLE info (version VARCHAR(250), questionscount INTEGER, variablescount INTEGER, questname VARCHAR(40), "
        "header VARCHAR(250), response TEXT, author VARCHAR(50), email VARCHAR(80), institution VARCHAR(80), "
        "appendix TEXT, wwwserver VARCHAR(50), colwidth INTEGER, status INTEGER, tanrepref INTEGER, logo BLOB);"
        "CREATE TABLE props (Ref INTEGER, fm_cfg TEXT);"
        "INSERT INTO info (version, questionscount, variablescount, questname) VALUES ('V=5.79;D=11/2020', 3, 0, 'alt');"
        "INSERT INTO questions (Nr, Frage, Typ, Itemcount, Items, Minskala, MaxWert, MinWert) VALUES "
        "(1, 'Eins', 'a', 2, 'ja\r\nnein\r\n', 1, 3, 0), (2, 'Zwei', 'w', 4, 'a\r\nb\r\nc\r\nd\r\n', 1, 6, 2), "
        "(3, 'Drei', 'f', 1, '', 1, 0, 0);")));
    q.close();
    SqlDatabase a;
    ASSERT_TRUE(a.open(qda));
    // The answers have neither DatasetNr nor quelle, and evalists spells its counter lastdataset
    // in lower case with the value 0, although records may follow.
    ASSERT_TRUE(a.exec(QStringLiteral(
        "CREATE TABLE answers (RefNrA INTEGER PRIMARY KEY AUTOINCREMENT, MX DOUBLE, Time DATETIME, R1 DOUBLE, "
        "R2 DOUBLE, R3 DOUBLE);"
        "CREATE TABLE openanswers (AntRef INTEGER, R3 VARCHAR(255));"
        "CREATE TABLE evalists (Ref INTEGER, OAcleared BOOLEAN, fm_qau TEXT, fm_qal TEXT, fm_qsz TEXT, fm_qas TEXT, "
        "fm_dok TEXT, fm_asw TEXT, fm_flt TEXT, lastdataset INTEGER);"
        "INSERT INTO evalists (lastdataset, OAcleared) VALUES (0, 1);")));
    // Callers that care only about the questions pass 0, which leaves the answers table empty.
    for (int i = 0; i < answers; ++i)
        ASSERT_TRUE(a.exec(QStringLiteral("INSERT INTO answers (MX, R1, R2, R3) VALUES (0, 1, 3, 1)")));
}

} // namespace

TEST_F(SurveyTest, OldSurveyIsBroughtUpToDateOnOpening) {
    const QString qdf = path(QStringLiteral("alt.qdf"));
    const QString qda = path(QStringLiteral("alt.qda"));
    writeOldSurvey(qdf, qda, 3);

    TTableForm tf;
    EXPECT_TRUE(tf.BefragungOeffnen(qdf)) << tf.LastError().toStdString();
    EXPECT_TRUE(prompt.asked.isEmpty()) << prompt.asked.join(QStringLiteral(" / ")).toStdString();
    SqlDatabase& q = tf.FragenDB();
    // Each name is written to the failure message, so a missing field can be told from the others
    // although one line checks them all.
    for (const char* f : {"Dropdowntext", "Dropdown", "Ueberschrift", "different", "bsiUeberschriftSize",
                          "bsiItemHeadSize", "bsiHeadSize", "Datumsfeld", "Datumsformat", "nurlesen", "Slider",
                          "SliderWertanzeige", "SliderLabelanzeige", "SliderLeftText", "SliderRightText",
                          "mitSprunginfo", "Sprunginfos", "hidden", "JavaError"})
        EXPECT_TRUE(q.hasField(QStringLiteral("questions"), QString::fromLatin1(f))) << f;
    EXPECT_TRUE(q.hasField(QStringLiteral("info"), QStringLiteral("impressum")));
    // The size factors are 1.0 in every record.
    EXPECT_EQ(q.scalar(QStringLiteral("SELECT count(*) FROM questions WHERE bsiUeberschriftSize = 1.0 AND "
                                      "bsiHeadSize = 1.0 AND bsiItemHeadSize = 1.0"))
                  .toInt(),
              3);
    // Answers: numbered in table order, source 0, last number kept.
    SqlDatabase& a = tf.AntwortenDB();
    // The inner select fixes the order of the rows before they are joined, so the result shows
    // which record got which number and not just that the numbers 1 to 3 occur.
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT group_concat(DatasetNr, ',') FROM (SELECT DatasetNr FROM answers ORDER BY RefNrA)"))
                  .toString(),
              QStringLiteral("1,2,3"));
    EXPECT_EQ(a.scalar(QStringLiteral("SELECT count(*) FROM answers WHERE quelle = 0")).toInt(), 3);
    // The old file said 0 here; the value has to follow the numbers just given to the three
    // answers.
    EXPECT_EQ(tf.GetLastBogenNr(), 3);
    // "LastDataSet" is the field the table already had, not a second one.
    EXPECT_EQ(a.fields(QStringLiteral("evalists")).size(), 10);

    // A second check finds nothing to do.
    const QString before = sqlite(qdf, QStringLiteral(".schema"));
    // Both checks are run directly on the open survey: CheckNeueFelder for the questions database,
    // OpenAntDatei for the answers. An added field would show up in the schema text of the
    // questions file compared below.
    tf.CheckNeueFelder();
    tf.OpenAntDatei(qdf, tf.FrageAnzahl());
    tf.BefragungSchliessen();
    EXPECT_EQ(sqlite(qdf, QStringLiteral(".schema")), before);
    EXPECT_EQ(sqlite(qdf, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(sqlite(qda, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_TRUE(prompt.asked.isEmpty());
}

TEST_F(SurveyTest, OldFormOptionsAreConverted) {
    const QString qdf = path(QStringLiteral("alt.qdf"));
    writeOldSurvey(qdf, path(QStringLiteral("alt.qda")), 0);
    // The lists go by position: entry n belongs to question n. "x;;x" makes questions 1 and 3
    // mandatory, ";x" makes question 2 a dropdown, and an entry missing at the end counts as not
    // set.
    const QString cfg = writeFile(QStringLiteral("alt.cfg"), "[checks]\r\nmandatory=x;;x\r\nmin=1;2\r\nmax=3;4\r\n"
                                                            "[formoptions]\r\ndropdowns=;x\r\nfarbe=rot\r\n");
    TTableForm tf;
    tf.SetFragebogenDateiName(qdf);
    ASSERT_TRUE(tf.FragenDBConnect());
    tf.CheckNeueFelder(cfg);
    SqlDatabase& q = tf.FragenDB();
    // Each pair is Mandatory followed by Dropdown, so question 1 gives 10, question 2 gives 01 and
    // question 3 gives 10.
    EXPECT_EQ(q.scalar(QStringLiteral("SELECT group_concat(Mandatory || Dropdown, ',') FROM (SELECT * FROM questions ORDER BY Nr)"))
                  .toString(),
              QStringLiteral("10,01,10"));
    // Bounds: a not mandatory single choice ends with MaxWert 0; a multiple choice with MaxWert
    // above its item count ends with both bounds 0.
    EXPECT_EQ(q.scalar(QStringLiteral("SELECT MaxWert FROM questions WHERE Nr = 1")).toDouble(), 1.0);
    EXPECT_EQ(q.scalar(QStringLiteral("SELECT MaxWert || '/' || MinWert FROM questions WHERE Nr = 2")).toString(),
              QStringLiteral("0.0/0.0"));
    // The file is opened only after the conversion, to read what was left in it. The converted
    // keys must be gone, while an option without a field of its own, such as farbe, stays.
    TIniFile ini(cfg);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("checks"), QStringLiteral("mandatory")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("checks"), QStringLiteral("min")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("formoptions"), QStringLiteral("dropdowns")));
    EXPECT_EQ(ini.readString(QStringLiteral("formoptions"), QStringLiteral("farbe")), QStringLiteral("rot"));
    // The old survey has no record in props, so the conversion has to create one to hold the
    // remaining options. The file itself is kept.
    EXPECT_TRUE(q.scalar(QStringLiteral("SELECT fm_cfg FROM props")).toString().contains(QStringLiteral("farbe=rot")));
    EXPECT_TRUE(QFileInfo::exists(cfg));
}

TEST_F(SurveyTest, ValueFieldOnEmptyTableAddsNoRecord) {
    TTableForm tf;
    makeSurvey(tf, QStringLiteral("leer.qdf"), {});
    // The start value may only be written to records that exist. With props empty the field is
    // added and the count stays at 0, while the one record of info takes the 2.5 below.
    ASSERT_TRUE(tf.AddIntField(QStringLiteral("props"), QStringLiteral("Zahl"), 7));
    EXPECT_EQ(tf.FragenDB().recordCount(QStringLiteral("props")), 0);
    ASSERT_TRUE(tf.AddFloatField(QStringLiteral("info"), QStringLiteral("Faktor"), 2.5));
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT Faktor FROM info")).toDouble(), 2.5);
    // Sizes above 254 add nothing.
    EXPECT_TRUE(tf.AddStringField(QStringLiteral("info"), QStringLiteral("Lang"), 300));
    // The call reports success although nothing was added, so only isField tells whether the field
    // exists.
    EXPECT_FALSE(tf.isField(QStringLiteral("info"), QStringLiteral("Lang")));
    ASSERT_TRUE(tf.AddStringField(QStringLiteral("info"), QStringLiteral("Kurz"), 1));
    // SQLite puts an added column at the end, so last() is the new field. The requested size of 1
    // is widened to 254.
    EXPECT_EQ(tf.FragenDB().fields(QStringLiteral("info")).last().type, QStringLiteral("VARCHAR(254)"));
    // Field names are found in any case, here Mandatory by its capitals.
    EXPECT_TRUE(tf.isField(QStringLiteral("questions"), QStringLiteral("MANDATORY")));
}

TEST_F(SurveyTest, OnlyTheFormOptionsFileConvertsOldSettings) {
    const QString qdf = path(QStringLiteral("alt.qdf"));
    writeOldSurvey(qdf, path(QStringLiteral("alt.qda")), 0);
    {
        SqlDatabase q;
        ASSERT_TRUE(q.open(qdf));
        // The old settings sit in props this time and not in a file, so they take effect only once
        // ExtractPropsLists has written them out.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO props (Ref, fm_cfg) VALUES (1, ?)"),
                           {QStringLiteral("[checks]\r\nmandatory=x;;x\r\n")}));
        SqlDatabase a;
        ASSERT_TRUE(a.open(path(QStringLiteral("alt.qda"))));
        ASSERT_TRUE(a.exec(QStringLiteral("UPDATE evalists SET fm_qau = 'R1|Auswertung'")));
    }
    TTableForm tf;
    tf.SetFragebogenDateiName(qdf);
    ASSERT_TRUE(tf.FragenDBConnect());
    // A saved-evaluation list written out first must not be taken for the old settings.
    tf.ExtractEvaLists();
    // The stored text has no line end; writing the list to its file adds the CRLF.
    EXPECT_EQ(readFile(path(QStringLiteral("alt.qau"))), QByteArray("R1|Auswertung\r\n"));
    tf.ExtractPropsLists();
    // The old table has no Mandatory field, so the conversion must have added it before setting
    // the marks. "x;;x" gives 1, 0 and 1.
    EXPECT_EQ(tf.FragenDB().scalar(QStringLiteral("SELECT group_concat(Mandatory, ',') FROM (SELECT Mandatory FROM questions ORDER BY Nr)"))
                  .toString(),
              QStringLiteral("1,0,1"));
}
