// The converter of old surveys: our dBase reader against dbfread on tables written by python3-dbf,
// one survey converted and read back with sqlite3 (questions, info, answer fields, free texts,
// side files), a run over three surveys of which one is damaged, upper-case names, the old folder
// left byte for byte, a target that already holds the survey, and the search.
#include "common/base/textfile.h"
#include "common/surveydb/tableform.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/OVDBKonverter/core/dbfleser.h"
#include "tools/OVDBKonverter/core/konverter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QStringLiteral(ORV_SOURCE_DIR "/tests/tools/fixtures/altbefragung.py");
} // namespace

class Konverter : public TempDirTest {
protected:
    TestPrompt prompt{true};

    void altbefragung(const QString& ordner, const QString& name, const QStringList& art = {}) {
        const ToolResult r = runTool(systemPython(), QStringList{kFixture, path(ordner), name} + art);
        ASSERT_TRUE(r.ok()) << r.err.toStdString();
    }
    QString sql(const QString& datei, const QString& befehl) { return sqlite(path(datei), befehl); }
};

TEST_F(Konverter, TheReaderGivesWhatDbfreadGives) {
    const ToolResult w = python(QStringLiteral(
        "import sys, datetime, dbf, dbfread, json\n"
        "t = dbf.Table(sys.argv[1], 'NAME C(12); BETRAG N(9,2); ANZAHL N(4,0); WERT F(12,4); TAG D; OK L; NOTIZ M',"
        " dbf_type='db3', codepage='cp1252')\n"
        "t.open(dbf.READ_WRITE)\n"
        "t.append(('Müller ß', 12.5, 3, -0.25, datetime.date(2001, 2, 3), True, 'Zeile 1\\r\\nÄrger ' * 80))\n"
        "t.append(('', None, None, None, None, None, ''))\n"
        "t.append(('weg', 1, 1, 1, datetime.date(1999, 12, 31), False, 'kurz'))\n"
        "dbf.delete(t[2])\n"
        "t.close()\n"
        "out = []\n"
        "d = dbfread.DBF(sys.argv[1], encoding='cp1252', load=True)\n"
        "for r in d.records: out.append([False] + [v.isoformat() if isinstance(v, datetime.date) else v for v in r.values()])\n"
        "for r in d.deleted: out.append([True] + [v.isoformat() if isinstance(v, datetime.date) else v for v in r.values()])\n"
        "print(json.dumps(out))\n"),
                                  {path("t.dbf")});
    ASSERT_TRUE(w.ok()) << w.err.toStdString();
    const QJsonArray erwartet = QJsonDocument::fromJson(w.out).array();
    ASSERT_EQ(erwartet.size(), 3);

    TDbfLeser l;
    ASSERT_TRUE(l.Oeffnen(path("t.dbf"))) << l.Fehler().toStdString();
    EXPECT_EQ(l.Stufe(), 3);
    EXPECT_EQ(l.Codepage(), 1252);
    QJsonArray lebend, geloescht;
    while (l.Naechster()) {
        QJsonArray z{l.Geloescht()};
        for (int i = 0; i < l.Felder().size(); ++i) {
            const QVariant v = l.Wert(i);
            if (v.isNull())
                z.append(QJsonValue::Null);
            else if (v.typeId() == QMetaType::QDate)
                z.append(v.toDate().toString(Qt::ISODate));
            else
                z.append(QJsonValue::fromVariant(v));
        }
        (l.Geloescht() ? geloescht : lebend).append(z);
    }
    EXPECT_TRUE(l.Fehler().isEmpty());
    for (const QJsonValue& v : geloescht)
        lebend.append(v);
    EXPECT_EQ(QJsonDocument(lebend).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(erwartet).toJson(QJsonDocument::Compact).toStdString());
}

TEST_F(Konverter, ASurveyBecomesQuestionsAnswersAndFreeTexts) {
    altbefragung("alt", "abc");
    const auto vorher = pruefsummen(path("alt"));
    TKonverter k;
    const QList<TAlteBefragung> liste = TKonverter::FindSurveys(path("alt"), false);
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste.first().ziel, path("alt_new") + "/");
    ASSERT_EQ(k.RunConversion(path("alt"), liste), 1) << k.Log().join("\n").toStdString();
    const QString log = k.Log().join("\n");
    EXPECT_EQ(pruefsummen(path("alt")), vorher); // nothing written or deleted in the old folder
    EXPECT_TRUE(log.contains("Tabelle \"abc.dbf\" importiert. 6 Datensätze übertragen, 0 Datensätze übersprungen."))
        << log.toStdString();
    EXPECT_TRUE(log.contains("Tabelle \"abca.dbf\" importiert. 2 Datensätze übertragen, 1 Datensätze übersprungen."));
    EXPECT_TRUE(log.contains("Freier Text zu Frage 9 im Datensatz 3 übergangen"));
    EXPECT_TRUE(QFile::exists(path("alt_new/dateiliste.txt")));

    const QString qdf = "alt_new/abc.qdf", qda = "alt_new/abc.qda";
    // info from the header row; the variable row counts as variable, not as question.
    EXPECT_EQ(sql(qdf, "SELECT count(*), version, questname, header, response, wwwserver, appendix, author, email, "
                       "institution, questionscount, variablescount, colwidth, tanrepref FROM info"),
              QString("1|V=4.20;D=01/2010|abc|Kopftext Übung|Anrede|www.server|Anhang|Autorin|mail@example.org|"
                      "Institut|4|1|250|4"));
    // RefNrQ is the position in the old table; the header row is gone.
    EXPECT_EQ(sql(qdf, "SELECT group_concat(Nr || ':' || RefNrQ, ' ') FROM (SELECT * FROM questions ORDER BY Nr)"),
              QString("1:2 2:3 3:1 4:5 5:4"));
    EXPECT_EQ(sql(qdf, "SELECT Sonstiges, Anleitung, Kommentar, Items = 'ja' || char(13,10) || 'nein' || char(13,10), "
                       "Spaltenmass, EXTRA FROM questions WHERE Nr = 1"),
              QString("1|Anleitung!||1|9|x1"));
    EXPECT_EQ(sql(qdf, "SELECT Kommentar FROM questions WHERE Nr = 2"), QString("Hinweis"));
    EXPECT_EQ(sql(qdf, "SELECT Maxskala FROM questions WHERE Nr = 3"), QString("5"));
    EXPECT_EQ(sql(qdf, "SELECT Varinfo, Variable, Kommentar FROM questions WHERE Nr = 5"), QString("2;1&mittel|0|"));
    EXPECT_EQ(sql(qdf, "PRAGMA page_size"), QString("4096"));

    // Answer fields named R<RefNrQ> in question order; the free-text fields hold 1 for a text.
    EXPECT_EQ(sql(qda, "SELECT RefNrA, MX, R2, R3, R1, R5, R4 FROM answers ORDER BY RefNrA"),
              QString("1|0.0|1.0|1.0|4.0|1.0|2.5\n3|0.0|2.0||3.0||1.0"));
    EXPECT_EQ(sql(qda, "SELECT AntRef, R2, R3, R5 FROM openanswers ORDER BY AntRef"),
              QString("1|anderes Ä|erste[CR][LF]zeile|mehr\r\nzeilen\n3|||"));
    EXPECT_EQ(sql(qda, "SELECT OAcleared, fm_qau FROM evalists"), QString("1|-|R5|Überschrift|"));
    // Open-answer fields: the "other" entry of an a question and a one-item f question as text (of
    // the survey module's length), an f question of several items as memo.
    EXPECT_EQ(sql(qda, "SELECT group_concat(name || ' ' || substr(type, 1, 4), ', ') FROM "
                       "pragma_table_info('openanswers') WHERE name LIKE 'R%'"),
              QString("R2 VARC, R3 VARC, R5 TEXT"));
    // The settings files merged into props.
    const QString cfg = sql(qdf, "SELECT fm_cfg FROM props");
    EXPECT_TRUE(cfg.contains("[Print]")) << cfg.toStdString();
    EXPECT_TRUE(cfg.contains("Title=Arial;20;fett"));
    EXPECT_TRUE(cfg.contains("RemarkBgColor=ABCDEF"));
    EXPECT_TRUE(cfg.contains("dropdowns=1;2;3"));
    EXPECT_FALSE(QFile::exists(path("alt_new/abc.cfg")));

    // The main program's survey module opens the result (bringing it up to date) and counts it.
    TTableForm tf;
    ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(path(qdf))) << tf.LastError().toStdString();
    EXPECT_EQ(tf.FrageAnzahl(), 4);
    EXPECT_EQ(tf.GetAntwortAnzahl(), 2);
    tf.BefragungSchliessen();
}

TEST_F(Konverter, OneDamagedSurveyOfThreeIsLoggedAndLeavesNothing) {
    altbefragung("alt", "gut");
    altbefragung("alt", "kaputt", {"kaputt"});
    altbefragung("alt/sub", "umfr", {"gross"});
    writeFile("alt/langname.dbt", "x"); // 12 characters: not a survey of the old format
    const auto vorher = pruefsummen(path("alt"));
    const QList<TAlteBefragung> liste = TKonverter::FindSurveys(path("alt"), true);
    QStringList namen;
    for (const TAlteBefragung& b : liste)
        namen << b.datei;
    EXPECT_EQ(namen, QStringList({"UMFR.DBT", "gut.dbt", "kaputt.dbt"})); // subfolders first
    EXPECT_EQ(liste.first().ziel, path("alt_new/sub") + "/");
    EXPECT_EQ(liste.first().antworten, QString("sub/UMFRA.DBF"));
    TKonverter k;
    EXPECT_EQ(k.RunConversion(path("alt"), liste), 2);
    const QString log = k.Log().join("\n");
    EXPECT_TRUE(log.contains("Die Befragung \"kaputt\" wurde nicht umgewandelt: Im Datensatz 1 steht im Feld F3 keine Zahl"))
        << log.toStdString();
    EXPECT_EQ(pruefsummen(path("alt")), vorher);
    QStringList neu = QDir(path("alt_new")).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(neu, QStringList({"dateiliste.txt", "gut.edq", "gut.qau", "gut.qda", "gut.qdf", "sub"}));
    EXPECT_EQ(sql("alt_new/sub/UMFR.qdf", "SELECT questname, questionscount FROM info"), QString("UMFR|4"));
    EXPECT_EQ(sql("alt_new/sub/UMFR.qda", "SELECT count(*) FROM answers"), QString("2"));
}

TEST_F(Konverter, ATargetThatHoldsTheSurveyIsSkipped) {
    altbefragung("alt", "abc");
    const QByteArray alt = writeFile("alt_new/ABC.qdf", "meine Befragung").toUtf8();
    TKonverter k;
    EXPECT_EQ(k.RunConversion(path("alt"), TKonverter::FindSurveys(path("alt"), false)), 0);
    EXPECT_TRUE(k.Log().join("\n").contains("liegt schon die Befragung \"abc\""));
    EXPECT_EQ(readFile(path("alt_new/ABC.qdf")), QByteArray("meine Befragung"));
    EXPECT_FALSE(QFile::exists(path("alt_new/abc.qda")));
}
