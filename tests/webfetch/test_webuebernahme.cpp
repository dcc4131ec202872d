// The take-over of web submissions, checked with sqlite3: the stored values by type, source, mark and
// time, free texts on their own record, the TAN list and the last fetch time afterwards, a second run
// that adds nothing, taking all anew, and failures that leave every file as it was.
#include "webfetch/core/webabholung.h"
#include "webfetch/core/webwerte.h"
#include "webfetchtest.h"
#include "tests/fixtures/dsp/dspsurveyfiles.h"
#include "tooltest.h"

#include <QLocale>
#include <QProcess>

namespace {

// Runs the take-over on a survey of six questions and looks at the outcome from outside, with SQL
// on the answers and byte comparison of the side files. SetUp lays down the survey, both TAN lists
// and these four rows. A test then opens and reads them through lesen, sets options such as
// alleNeu where needed and calls DatenUebernehmen, which reports its message in a TMeldung and its
// counts in the result. Tests that expect unchanged files take their hashes after the survey has
// been opened once, because opening may itself write. The cell test calls ZellWertBerechnen
// directly.
const QStringList kZeilen{
    // taken: T1, T2
    WebZeile(Stempel(1), {"F1=2", "F2=0", "F2=1", "S2=Sonst", "F3=1", "F4=-1", "F5=3.5", "F6=Hallo%20Welt"}, "T1"),
    WebZeile(Stempel(2), {"F1=1", "S1=Rad%3Bfahren", "F4=7", "F5=1", "F6=+"}, "T2"),
    // a TAN that is not in the list, then too few answers
    WebZeile(Stempel(3), {"F1=0", "F2=0", "F5=1"}, "T9"),
    WebZeile(Stempel(4), {"F1=0"}, "T3"),
};

} // namespace

class WebUebernahmeTest : public WebfetchTest {
protected:
    void SetUp() override {
        WebfetchTest::SetUp();
        // The default locale holds for the whole process, so TearDown sets it to C again;
        // otherwise tests run later would inherit English.
        QLocale::setDefault(QLocale(QLocale::English));
        TestFrage slider = Frage('s', 5);
        // The fields F1 to F6 of the rows address these questions by position. Questions 1 and 2
        // carry a free "other" text as their last item, which S1 and S2 fill.
        qdf = umfrage({Frage('a', 5, true), Frage('w', 3, true), slider, Frage('s', 4), Frage('m'), Frage('f')});
        // Set directly in the file, which umfrage has already closed again. With descending set,
        // the steps of question 3 are stored in reverse: step 2 of 5 becomes 4.
        ASSERT_EQ(sqlite(qdf, "UPDATE questions SET Slider = 1, descending = 1 WHERE Nr = 3"), "");
        qda = path("Umfrage.qda");
        writeFile("Umfrage.tan", "T1\r\nT2\r\nT3\r\nT4\r\n");
        // The issued list has T5, which the working list lacks, so a test can tell from the result
        // which of the two was used.
        writeFile("Umfrage.ta0", "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\n");
        writeFile("Umfrage.edq", "[DSPInfo]\r\nServerAdress=https://dsp.example/\r\n[security]\r\ntan=1\r\n");
        dta(kZeilen);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        WebfetchTest::TearDown();
    }

    // A run of the wizard's core over the survey's web data file, read and checked.
    void lesen(TWebAbholung& a) {
        a.BefragungBenennen(qdf);
        QString fehler;
        ASSERT_TRUE(a.BefragungOeffnen(&fehler)) << fehler.toStdString();
        TMeldung m;
        ASSERT_TRUE(a.DatenNeuLesen(m)) << m.text.toStdString();
    }
    QString web(const QString& spalten) { return sqlite(qda, "SELECT " + spalten + " FROM answers WHERE quelle = 1 ORDER BY RefNrA"); }
    // The column of a question is "R" followed by its RefNrQ. The same name holds its number in
    // answers and its text in openanswers.
    QString feld(int nr) {
        return "R" + sqlite(qdf, QString("SELECT RefNrQ FROM questions WHERE Nr = %1").arg(nr));
    }
    // The answers and the side files a take-over may touch.
    QMap<QString, QByteArray> dateien() {
        // The loop walks the list that keys() returned, not the map, so entries can be removed on
        // the way. A missing file has no entry, so a file created or deleted shows up as a
        // difference too.
        QMap<QString, QByteArray> h = FolderHashes(path() + "/");
        for (const QString& k : h.keys())
            if (!QStringList({"Umfrage.qda", "Umfrage.dta", "Umfrage.tan", "Umfrage.ta0", "Umfrage.edq"}).contains(k))
                h.remove(k);
        return h;
    }

    QString qdf, qda;
};

TEST_F(WebUebernahmeTest, AcceptedRowsAreStoredWithTheirValuesAndTexts) {
    TTableForm tf;
    TWebAbholung a(tf);
    lesen(a);
    // By default three of the six questions must be answered. The T9 row has exactly three and
    // fails only by its TAN; the T3 row has one.
    EXPECT_EQ(a.ausschussGrenze, 3);
    TMeldung m;
    const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(m.text, "2 Datensätze hinzugefügt!");
    EXPECT_EQ(e.ohneWert, 1); // the scale value 7 of a question of 4 items
    EXPECT_EQ(a.pruefung.fehlerhaftZahl, 1);
    EXPECT_TRUE(a.tabelle.zeile(2).fehlerhaft);

    QStringList felder{"MX", "quelle", "Time"};
    for (int nr = 1; nr <= 6; ++nr)
        felder << feld(nr);
    const auto zeit = [](int s) {
        return QDateTime::fromSecsSinceEpoch(Stempel(s)).toString("yyyy-MM-dd HH:mm:ss");
    };
    // Web values count from 0. In the first row F1=2 is the third item, stored as 2^2 = 4; F2=0
    // and F2=1 plus the text in S2 give 1 + 2 + 4 = 7; F3=1 is step 2, reversed to 4; F4=-1 leaves
    // the column empty; a free text stores 1. In the second row S1 answers the last of five items,
    // 2^4 = 16, although F1=1 was sent, and the blank F6 stores nothing. The value 7 for F4 is
    // dropped, but its row is still stored.
    EXPECT_EQ(web(felder.join(',')), QString("0.0|1|%1|4.0|7.0|4.0||3.5|1.0\n0.0|1|%2|16.0||||1.0|").arg(zeit(1), zeit(2)));
    // the texts belong to their own records
    EXPECT_EQ(sqlite(qda, QString("SELECT a.RefNrA = o.AntRef, o.%1, o.%2, o.%3 FROM answers a JOIN openanswers o ON "
                                  "o.AntRef = a.RefNrA ORDER BY a.RefNrA")
                              .arg(feld(1), feld(2), feld(6))),
              "1||Sonst|Hallo Welt\n1|Rad;fahren||");
    EXPECT_EQ(sqlite(qda, "SELECT count(*) FROM answers WHERE DatasetNr IS NULL OR DatasetNr = 0"), "0");
    // T3 came with a row that had too few answers, so it is not used up and stays in the list.
    EXPECT_EQ(readFile(path("Umfrage.tan")), "T3\r\nT4\r\n");
    EXPECT_EQ(readFile(path("Umfrage.ta0")), "T1\r\nT2\r\nT3\r\nT4\r\nT5\r\n");
    // One second after the last row of the file, Stempel(4), even though that row was refused. The
    // next fetch therefore starts behind refused rows as well.
    EXPECT_TRUE(readFile(path("Umfrage.edq")).contains(QString("lastdata=%1").arg(Stempel(5)).toUtf8()));
    a.BefragungSchliessen();

    // the same data once more: the window starts behind the rows taken
    TTableForm tf2;
    TWebAbholung b(tf2);
    lesen(b);
    // Rows count from 1, so 5 lies just behind the four rows of the file and leaves the window
    // empty. Finding nothing new is still a success, told only by the message.
    EXPECT_EQ(b.pruefung.fenster.startRow, 5);
    EXPECT_TRUE(b.DatenUebernehmen(m).ok);
    EXPECT_EQ(m.text, "Webdaten enthalten keine neuen Datensätze!");
    b.BefragungSchliessen();
    EXPECT_EQ(web("count(*)"), "2");
}

TEST_F(WebUebernahmeTest, CellsStoreTheirValuesByType) {
    struct Fall {
        QChar typ;
        int items;
        const char* zelle;
        bool absteigend;
        TZellWert::Art art;
        double wert;
        const char* text;
    };
    // Choices are bit sums: letter n adds 2^(n-1), so "AD" gives 1 + 8 = 9. Texts after "|" set
    // the bit of the last item, as in "AB" with two texts on 3 items: 1 + 2 + 4 = 7, the texts
    // joined by ";". A text of blanks adds nothing. Scales keep their step, or items + 1 - step
    // when descending.
    const Fall faelle[] = {
        {'a', 5, "c", false, TZellWert::Wert, 4, ""},
        {'w', 5, "AD", false, TZellWert::Wert, 9, ""},
        {'w', 5, "ADA", false, TZellWert::Wert, 9, ""},          // a letter twice counts once
        {'a', 5, "b|\"Rad\"", false, TZellWert::Wert, 16, "Rad"}, // the other text answers the last item
        {'w', 3, "AB|\"x\",\"y\"", false, TZellWert::Wert, 7, "x;y"},
        {'w', 3, "C|\" \"", false, TZellWert::Wert, 4, ""},
        {'a', 4, "e", false, TZellWert::Fehler, 0, ""},          // the letter after the last item
        {'a', 4, "7", false, TZellWert::Fehler, 0, ""},
        {'s', 5, "1000", false, TZellWert::Leer, 0, ""},
        {'s', 5, "0", false, TZellWert::Fehler, 0, ""},          // below the lowest step
        {'s', 5, "2", true, TZellWert::Wert, 4, ""},             // a descending slider
        {'s', 4, "5", false, TZellWert::Fehler, 0, ""},
        {'m', 1, "-", false, TZellWert::Leer, 0, ""},
        {'m', 1, "12.5", false, TZellWert::Wert, 12.5, ""},
        {'m', 1, "abc", false, TZellWert::Fehler, 0, ""},
        {'f', 1, " ", false, TZellWert::Leer, 0, ""},
        {'F', 1, "Liste", false, TZellWert::Wert, 1, "Liste"},
        {'x', 1, "1", false, TZellWert::Leer, 0, ""},
    };
    for (const Fall& f : faelle) {
        const TZellWert w = ZellWertBerechnen(f.typ, f.items, QString::fromUtf8(f.zelle), f.absteigend, '.');
        EXPECT_EQ(w.art, f.art) << f.zelle;
        // The number counts only for the kind Wert. The text is compared in each case, so empty
        // and faulty cells must come back without one.
        if (f.art == TZellWert::Wert) {
            EXPECT_EQ(w.wert, f.wert) << f.zelle;
        }
        EXPECT_EQ(w.text, QString::fromUtf8(f.text)) << f.zelle;
    }
}

TEST_F(WebUebernahmeTest, AnEmptyTanListFileMakesEveryTanInvalid) {
    writeFile("Umfrage.tan", "");
    TTableForm tf;
    TWebAbholung a(tf);
    lesen(a);
    // An empty list is not a missing one: the user is not asked, and the issued list does not step
    // in. T1, T2 and T9 count as invalid, while the T3 row counts as a reject for its single
    // answer.
    EXPECT_FALSE(a.pruefung.tanDateiFehlt);
    EXPECT_EQ(TanBericht(a.pruefung, a.tanDatei()), "0 gültige TANs (3 ungültig, 0 mehrfach und 1 Ausschuss)");
    EXPECT_EQ(a.UebernahmeZahl(), 0);
}

TEST_F(WebUebernahmeTest, TakingAllAnewReplacesOnlyTheWebRecords) {
    {
        TTableForm tf;
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf));
        SurveyBuilder b(tf);
        const qint64 alt = b.addRecord({1, QVariant(), QVariant(), QVariant(), QVariant(), 1}, 0, 1);
        b.addText(alt, 6, "alter Webtext");
        b.addRecord({2}, 0, 8);
        tf.BefragungSchliessen();
    }
    writeFile("Umfrage.tan", "T4\r\n"); // T1 and T2 were used by earlier runs
    TTableForm tf;
    TWebAbholung a(tf);
    lesen(a);
    // Set after lesen has checked the rows against a working list without T1 and T2. Both are
    // stored all the same, so the take-over has to check again under the new setting.
    a.alleNeu = true;
    TMeldung m;
    ASSERT_TRUE(a.DatenUebernehmen(m).ok);
    EXPECT_EQ(m.text, "2 Datensätze insgesamt übernommen!");
    a.BefragungSchliessen();
    EXPECT_EQ(sqlite(qda, "SELECT quelle, count(*) FROM answers GROUP BY quelle"), "1|2\n8|1");
    EXPECT_EQ(sqlite(qda, "SELECT count(*) FROM openanswers WHERE " + feld(6) + " = 'alter Webtext'"), "0");
    // checked against the issued list; the working list lacks exactly the TANs stored
    EXPECT_EQ(readFile(path("Umfrage.tan")), "T3\r\nT4\r\nT5\r\n");
}

TEST_F(WebUebernahmeTest, AWorkingListUsedUpIsWrittenEmpty) {
    writeFile("Umfrage.tan", "T1\r\nT2\r\n");
    TTableForm tf;
    TWebAbholung a(tf);
    lesen(a);
    TMeldung m;
    ASSERT_TRUE(a.DatenUebernehmen(m).ok);
    // The file must remain: an empty list makes every TAN invalid, while a missing one lets the
    // user accept rows without a check.
    EXPECT_TRUE(QFile::exists(path("Umfrage.tan")));
    EXPECT_EQ(readFile(path("Umfrage.tan")), "");
}

TEST_F(WebUebernahmeTest, WithoutATanListTheUserDecides) {
    QFile::remove(path("Umfrage.tan"));
    QFile::remove(path("Umfrage.ta0"));
    // "Nein" comes first, since it must store nothing and leave the window where it was; only then
    // can "Ja" find its three rows in the second pass.
    for (int antwort : {mrNo, mrYes}) {
        TTableForm tf;
        TWebAbholung a(tf);
        lesen(a);
        EXPECT_EQ(a.pruefung.tanDateiFehlt, true);
        prompt.answer = antwort;
        TMeldung m;
        const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
        a.BefragungSchliessen();
        EXPECT_TRUE(prompt.asked.last().startsWith("Im Ordner der Befragung liegt keine TAN-Datei!"));
        // "Ja": every row of the window with enough answers, whatever its TAN
        EXPECT_EQ(web("count(*)"), antwort == mrYes ? "3" : "0");
        EXPECT_EQ(e.abgelehnt, antwort == mrNo);
        EXPECT_FALSE(QFile::exists(path("Umfrage.tan")));
    }
}

TEST_F(WebUebernahmeTest, AFailureAfterSomeRecordsLeavesEveryFileAsItWas) {
    {
        TTableForm tf;
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf));
        SurveyBuilder(tf).addRecord({1}, 0, 1);
        tf.BefragungSchliessen();
    }
    // One web record exists already. Adding to it, the count is 2 when the second new record
    // arrives; taking all anew deletes the old one first, so the count is then 1. Hence the two
    // limits in the trigger, which is dropped and created again for each pass.
    for (bool alleNeu : {false, true}) {
        // the database refuses the second new web record
        ASSERT_EQ(sqlite(qda, "DROP TRIGGER IF EXISTS stopp; CREATE TRIGGER stopp BEFORE INSERT ON answers WHEN "
                              "(SELECT count(*) FROM answers WHERE quelle = 1) >= " +
                                  QString(alleNeu ? "1" : "2") + " BEGIN SELECT RAISE(ABORT, 'voll'); END;"),
                  "");
        TTableForm tf;
        TWebAbholung a(tf);
        lesen(a);
        a.alleNeu = alleNeu;
        // Taken after the trigger was created and the survey opened, since both can change the
        // answers file.
        const auto vorher = dateien();
        TMeldung m;
        const TUebernahmeErgebnis e = a.DatenUebernehmen(m);
        EXPECT_EQ(dateien(), vorher) << "alleNeu " << alleNeu;
        a.BefragungSchliessen();
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(m.farbe, TMeldung::Rot);
        EXPECT_TRUE(m.text.startsWith("Die Antworten konnten nicht gespeichert werden.")) << m.text.toStdString();
        EXPECT_TRUE(m.text.contains("die Befragung ist unverändert"));
        EXPECT_EQ(sqlite(qda, "PRAGMA integrity_check"), "ok");
        EXPECT_EQ(web("count(*)"), "1");
    }
}

TEST_F(WebUebernahmeTest, AProgramKilledDuringTheTakeOverLeavesEveryFileAsItWas) {
    QStringList zeilen, tans;
    for (int i = 0; i < 60; ++i) {
        // Three answers are just enough for the default limit of this survey, and each row has its
        // own TAN in the list, so all 60 can be taken.
        zeilen << WebZeile(Stempel(i), {"F1=1", "F5=2", "F6=Text%20" + QString::number(i)}, QString("K%1").arg(i));
        tans << QString("K%1").arg(i);
    }
    dta(zeilen);
    writeFile("Umfrage.tan", (tans.join("\r\n") + "\r\n").toUtf8());
    {
        // the survey as opening it for work leaves it
        TTableForm tf;
        ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
        tf.BefragungSchliessen();
    }
    const auto vorher = dateien();
    const QString marke = path("angehalten");
    QProcess kind;
    kind.start(QStringLiteral(WEBFETCH_UEBERNAHME_KIND), {qdf, marke, "30"});
    // The marker appears once the child reports 30 records as done. The child then sleeps inside
    // its progress callback, so the kill hits it in the middle of the take-over.
    ASSERT_FALSE(waitForRecord(marke, 30000).isEmpty()) << kind.readAllStandardError().toStdString();
    kind.kill();
    ASSERT_TRUE(kind.waitForFinished(60000));
    // the next program to open the answers rolls the half transaction back
    EXPECT_EQ(sqlite(qda, "PRAGMA integrity_check"), "ok");
    // Must follow the sqlite3 call above: until a program has opened the database, the answers
    // file may still hold pages of the unfinished transaction.
    EXPECT_EQ(dateien(), vorher);
    EXPECT_EQ(web("count(*)"), "0");
}
