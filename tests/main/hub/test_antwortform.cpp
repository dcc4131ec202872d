// List data entry on the offscreen platform, driven by keys and clicks: per question type what
// may be typed, what is stored (checked with sqlite3) and what shows again; new records, the
// changed check on every way out, corrections, deletion, data set numbers, the searches, marked
// questions and the grid options.
#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "common/controls/spcledit.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/datachangeddlg.h"
#include "main/hub/fragegridmodel.h"
#include "main/hub/suchdialog.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

// Questions 1..11 of the entry survey.
QList<TestFrage> eingabeFragen() {
    TestFrage a{QLatin1Char('a'), 3, QStringLiteral("rot\r\ngrün\r\nblau\r\n")};
    a.frage = QStringLiteral("Lieblingsfarbe");
    TestFrage w{QLatin1Char('w'), 5, QStringLiteral("A1\r\nB1\r\nC1\r\nD1\r\nE1\r\n")};
    TestFrage s1{QLatin1Char('s'), 5, QStringLiteral("sehr schlecht\r\nschlecht\r\nmittel\r\ngut\r\nsehr gut\r\n")};
    // Five steps from -2 give the codes -2 to 2.
    s1.minskala = -2;
    TestFrage s2{QLatin1Char('s'), 5, QStringLiteral("2\r\n3\r\n4\r\n5\r\n6\r\n")};
    // Five steps from 2 give the codes 2 to 6, so a typed 1 is out of range and brings up the
    // value correction.
    s2.minskala = 2;
    TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Euro\r\n")};
    m.maxWert = 100;
    m.stellen = 1;
    TestFrage f{QLatin1Char('f'), 1};
    // For a free text maxWert limits the length: of 26 typed letters 20 are kept.
    f.maxWert = 20;
    const TestFrage ft = ListenFrage(QLatin1Char('F'), {QStringLiteral("rot;Rot"), QStringLiteral("grün;Grün")});
    const TestFrage mz =
        ListenFrage(QLatin1Char('M'), {QStringLiteral("5;fünf"), QStringLiteral("10;zehn")}, QStringLiteral("Stück\r\n"));
    const TestFrage liste = ListenFrage(QLatin1Char('A'), {QStringLiteral("1;Aachen"), QStringLiteral("2;Berlin"),
                                                            QStringLiteral("3;Chemnitz")});
    TestFrage z{QLatin1Char('a'), 3, QStringLiteral("ja\r\nnein\r\nanderes\r\n")};
    z.sonstiges = true;
    TestFrage lang{QLatin1Char('f'), 3};
    TestFrage s3{QLatin1Char('s'), 11, QStringLiteral("0\r\n1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n")};
    // Eleven steps from 0 end at 10, the one code here with two characters.
    s3.minskala = 0;
    TestFrage s4 = s1;
    s4.noCenter = true;
    // The place in this list is the question number the tests use: 5 is the number, 9 the list of
    // towns, 12 the scale from 0 to 10. A question put in between would shift all that follow.
    return {a, w, s1, s2, m, f, ft, mz, liste, z, lang, s3, s4};
}

class EntryWindow : public TempDirTest {
protected:
    void SetUp() override {
        // The tests type and expect a decimal comma, as in "99,5". The locale holds for the whole
        // process, so TearDown() sets it back.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Settings() outlives a single test, and some tests change the rights and the numbering,
        // so each test sets them anew.
        Settings().userrights = 15;
        Settings().userwindow = 1;
        Settings().Numbering = false;
        TableForm = &tf;
        b.create(path("e.qdf"), eingabeFragen());
        b.createAnswers();
        // The list counts from 0: felder[nr - 1] is the column of question nr.
        for (int nr = 1; nr <= 13; ++nr)
            felder << b.feld(nr);
    }
    void TearDown() override {
        // The window goes before the global TableForm is cleared, so it is never destroyed while
        // that pointer is null.
        form.reset();
        TableForm = nullptr;
        QLocale::setDefault(QLocale::c());
    }

    // The new window is built before the assignment destroys an old one. A test that opens a
    // second window resets `form` first, so that the two do not overlap.
    TAntwortFormNeu& oeffnen() {
        form = std::make_unique<TAntwortFormNeu>();
        form->show();
        return *form;
    }
    // Reads the answers database file itself instead of asking the window. The columns come back
    // separated by "|", and a NULL is an empty column.
    QString sq(const QString& sql) const { return sqlite(path("e.qda"), sql); }
    QString anzahl() const { return sq(QStringLiteral("SELECT count(*) FROM answers")); }
    QString zelle(int spalte, int zeile) const { return form->GridModel->Zelle(spalte, zeile); }
    // The responder: the data-changed dialog gets `ja`, the value correction `korrektur` (empty:
    // its close box).
    void antworten() {
        // The responder is a member so that it lasts beyond this call. It reads `ja` and
        // `korrektur` when a dialog appears, so a test may change them between two steps.
        responder_ = std::make_unique<ScopedModalResponder>([this](QDialog* d) {
            if (qobject_cast<TDataChangedDlg*>(d)) {
                ++gefragt;
                QTest::keyClick(d, ja ? Qt::Key_J : Qt::Key_N);
                return kDialogResult;
            }
            if (auto* m = qobject_cast<Tminmaxdlg*>(d)) {
                // The limits shown are collected, which also tells a test how often the value
                // correction came up.
                grenzen << m->GrenzLbl->text();
                if (korrektur.isEmpty()) {
                    m->close();
                } else {
                    m->MinMaxEdit->clear();
                    QTest::keyClicks(m->MinMaxEdit, korrektur);
                    QTest::keyClick(m->MinMaxEdit, Qt::Key_Return);
                }
                return kDialogResult;
            }
            return 2;
        });
    }

    TestPrompt prompt{true};
    // `tf` stands before `b` and `form` because `b` is built on it, and members are destroyed in
    // reverse order.
    TTableForm tf;
    SurveyBuilder b{tf};
    QStringList felder;
    std::unique_ptr<TAntwortFormNeu> form;
    std::unique_ptr<ScopedModalResponder> responder_;
    int gefragt = 0;
    bool ja = true;
    QString korrektur;
    QStringList grenzen;
};

// Qt::Key_unknown means no closing key: the text stays in the field and the question stays open.
// With the default Return the entry is finished.
void tippen(QWidget* w, const QString& text, Qt::Key ende = Qt::Key_Return) {
    QTest::keyClicks(w, text);
    if (ende != Qt::Key_unknown)
        QTest::keyClick(w, ende);
}

} // namespace

TEST_F(EntryWindow, EveryTypeStoresAndShowsItsAnswer) {
    antworten();
    TAntwortFormNeu& f = oeffnen();
    ASSERT_TRUE(f.NeuModus());
    struct Fall {
        // `gezeigt` and `wieder` differ for the multiple choice: B and D show as "BD" after entry,
        // but as "DB" once the record is read back.
        int zeile;
        std::function<void()> eingabe;
        const char* gezeigt;  // column 0 after leaving the question
        const char* wieder;   // column 0 after the record is shown again
    };
    // The entries return void, so a failed ASSERT inside one ends only that entry, and the loop
    // still checks the answer column after it.
    const QList<Fall> faelle = {
        {1, [&] { tippen(f.AntEdit, QStringLiteral("d"), Qt::Key_unknown); EXPECT_EQ(f.AntEdit->text(), QString());
                  tippen(f.AntEdit, QStringLiteral("b")); }, "b", "b"},
        {2, [&] { f.ItemGeklickt(1); f.ItemGeklickt(3); QTest::keyClick(f.AntEdit, Qt::Key_Return); }, "BD", "DB"},
        {3, [&] { tippen(f.AntEdit, QStringLiteral("3"), Qt::Key_unknown); EXPECT_EQ(f.AntEdit->text(), QString());
                  // 3 lies above the scale's end of 2, so the key is refused and the field stays
                  // empty for the "-2".
                  tippen(f.AntEdit, QStringLiteral("-2")); }, "-2", "-2"},
        {4, [&] { korrektur = QStringLiteral("4"); tippen(f.AntEdit, QStringLiteral("1")); }, "4", "4"},
        {5, [&] { korrektur = QStringLiteral("99,5"); tippen(f.AntEdit, QStringLiteral("150")); }, "99,5", "99,5"},
        {6, [&] { ASSERT_TRUE(f.FreiAntmemo->isVisible());
                  tippen(f.FreiAntmemo, QStringLiteral("abcdefghijklmnopqrstuvwxyz")); },
         "abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
        {7, [&] { ASSERT_TRUE(f.ComboBox1->isVisible()); f.ComboBox1->activated(2);
                  // Emitting activated() stands for the user's pick. Index 0 is the prompt line,
                  // so 2 is the second entry.
                  QTest::keyClick(f.AntEdit, Qt::Key_Return); }, "grün", "grün"},
        {8, [&] { ASSERT_TRUE(f.ComboBox1->isVisible()); f.ComboBox1->activated(2);
                  QTest::keyClick(f.AntEdit, Qt::Key_Return); }, "10", "10"},
        {9, [&] { tippen(f.AntEdit, QStringLiteral("2")); }, "Berlin", "Berlin"},
        {10, [&] { tippen(f.AntEdit, QStringLiteral("c"), Qt::Key_unknown); ASSERT_TRUE(f.SonstigesPnl->isVisible());
                   // The "c" is typed without Return because it opens the panel for the other
                   // answer, and the text typed there ends the question.
                   tippen(f.SonstigesMemo, QStringLiteral("Kiste")); }, "c", "c"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE("question " + std::to_string(fall.zeile));
        f.FrageWaehlen(fall.zeile);
        fall.eingabe();
        EXPECT_EQ(zelle(TFrageGridModel::SpAntwort, fall.zeile).toStdString(), fall.gezeigt);
    }
    // Only two entries were out of range: 1 on the scale from 2 to 6 and 150 in the number up to
    // 100.
    EXPECT_EQ(grenzen, (QStringList{QStringLiteral("2 .. 6"), QStringLiteral("0 .. 100")}));
    EXPECT_TRUE(f.Geaendert());
    f.SaveBtn->click();
    EXPECT_EQ(anzahl(), QStringLiteral("1"));
    // Choices are stored as the sum of their bits: b is 2, B and D are 2 + 8 = 10, c is 4. Scales
    // store the step counted from 1, so -2 is 1 and 4 on the scale from 2 is 3. The number lists
    // store the value 10 itself, the lists of texts and towns the entry number 2, the free text a
    // 1. Questions 11 to 13 were left alone and are NULL.
    EXPECT_EQ(sq(QStringLiteral("SELECT MX, quelle, DatasetNr, Time IS NOT NULL, %1 FROM answers").arg(felder.join(',')))
                  .toStdString(),
              "0.0|8|1.0|1|2.0|10.0|1.0|3.0|99.5|1.0|2.0|10.0|2.0|4.0|||");
    // Texts are kept in a table of their own: the shortened free text, the text picked from the
    // list and the wording of the other answer.
    EXPECT_EQ(sq(QStringLiteral("SELECT %1, %2, %3 FROM openanswers").arg(felder[5], felder[6], felder[9])),
              QStringLiteral("abcdefghijklmnopqrst|grün|Kiste"));
    // Shown again after moving away and back.
    f.Navigieren(TAntwortFormNeu::Navigation::Erster);
    for (const Fall& fall : faelle)
        EXPECT_EQ(zelle(TFrageGridModel::SpAntwort, fall.zeile).toStdString(), fall.wieder) << fall.zeile;
    EXPECT_EQ(zelle(TFrageGridModel::SpText, 10), QStringLiteral("Kiste"));
    EXPECT_EQ(gefragt, 0);
}

TEST_F(EntryWindow, TypedCharactersByQuestion) {
    antworten();
    TAntwortFormNeu& f = oeffnen();
    struct Fall {
        int zeile;
        const char* tasten;
        const char* text;
    };
    const QList<Fall> faelle = {
        {1, "xBa", "b"},       // single choice: its letters only, lower case, one of them
        {2, "bdBf", "BD"},     // multiple choice: upper case, each letter once
        {3, "-2", "-2"},       // scale -2..2: sign and digit
        {3, "29+", "+2"},      // ... 9 is no scale value, a sign goes in front
        {12, "10", "1"},       // scale 0..10: one character; 10 is chosen in the item list
        {5, "12,34", "12,3"},  // number with one decimal
        {5, "-7", "7"},        // ... no sign below a lower bound of 0
        {9, "x3", "3"},        // list: the entry number
    };
    for (const Fall& fall : faelle) {
        f.FrageWaehlen(fall.zeile);
        // Questions 3 and 5 come twice, so the field is emptied first. Nothing closes the entry,
        // so the field is read as the keys left it.
        f.AntEdit->clear();
        tippen(f.AntEdit, QString::fromUtf8(fall.tasten), Qt::Key_unknown);
        EXPECT_EQ(f.AntEdit->text().toStdString(), fall.text) << fall.zeile << " " << fall.tasten;
    }
    // The scale without centre offers no code 0; the 0..10 scale offers 10 in its list.
    f.FrageWaehlen(13);
    QStringList codes;
    // Five rows are read although four codes are expected: the empty fifth shows that nothing
    // follows the 2.
    for (int i = 0; i < 5; ++i)
        codes << f.AntwortenGrid->model()->index(i, 0).data().toString();
    EXPECT_EQ(codes, (QStringList{"-2", "-1", "1", "2", ""}));
    f.FrageWaehlen(12);
    // The rows of the item list count from 0 and so does this scale, so row 10 is the code 10 that
    // cannot be typed.
    f.ItemGeklickt(10);
    EXPECT_EQ(f.AntEdit->text(), QStringLiteral("10"));
    QTest::keyClick(f.AntEdit, Qt::Key_Return);
    f.FrageWaehlen(12); // shown again whole
    EXPECT_EQ(f.AntEdit->text(), QStringLiteral("10"));
    // Choosing the prompt line of a list clears its answer.
    f.FrageWaehlen(7);
    f.ComboBox1->activated(1);
    EXPECT_EQ(zelle(TFrageGridModel::SpText, 7), QStringLiteral("rot"));
    f.FrageWaehlen(7);
    f.ComboBox1->activated(0);
    // The text and the value have to go together, or an answer without text, or a text without
    // answer, would be stored.
    EXPECT_TRUE(zelle(TFrageGridModel::SpText, 7).isEmpty());
    EXPECT_TRUE(zelle(TFrageGridModel::SpWert, 7).isEmpty());
}

TEST_F(EntryWindow, DataChangedDialogAnswersByKeyAndCannotCloseWhileAKeyIsHeld) {
    struct Fall {
        Qt::Key taste;
        int ergebnis;
    };
    for (const Fall& fall : {Fall{Qt::Key_J, mrYes}, Fall{Qt::Key_Return, mrYes}, Fall{Qt::Key_N, mrNo},
                             Fall{Qt::Key_Escape, mrNo}}) {
        TDataChangedDlg dlg;
        // keyPress() and keyRelease() are sent apart so that close() falls between them. The
        // result comes from the dialog, since the responder only passes it on with kDialogResult.
        ScopedModalResponder r([&](QDialog* d) {
            QTest::keyPress(d, fall.taste);
            d->close(); // refused while the key is down
            EXPECT_TRUE(d->isVisible());
            QTest::keyRelease(d, fall.taste);
            return kDialogResult;
        });
        EXPECT_EQ(RunModal(&dlg), fall.ergebnis) << fall.taste;
    }
}

TEST_F(EntryWindow, ValueCorrectionClosedByItsBoxLeavesNoAnswerAndEmptyNumberPasses) {
    antworten();
    TAntwortFormNeu& f = oeffnen();
    // `korrektur` is still empty here, so the responder closes the correction for 150 by its box.
    // The second Return, on an empty field, must not add another entry to `grenzen`.
    f.FrageWaehlen(5);
    tippen(f.AntEdit, QStringLiteral("150"));
    EXPECT_EQ(grenzen.size(), 1);
    EXPECT_TRUE(zelle(TFrageGridModel::SpWert, 5).isEmpty());
    f.FrageWaehlen(5);
    QTest::keyClick(f.AntEdit, Qt::Key_Return);
    EXPECT_EQ(grenzen.size(), 1);
}

TEST_F(EntryWindow, EmptyTableStoresNothingUntilAnAnsweredRecordIsSaved) {
    antworten();
    TAntwortFormNeu& f = oeffnen();
    EXPECT_TRUE(f.NeuModus());
    EXPECT_EQ(f.SatzPosition(), 1);
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("1"));
    // The placeholder stands in the answer column although nothing was entered, so saving must not
    // take it for an answer.
    EXPECT_EQ(zelle(TFrageGridModel::SpAntwort, 6), QStringLiteral("<<Text>>"));
    // An untouched free-text question is no answer: saving the empty record stores nothing.
    f.SaveBtn->click();
    EXPECT_EQ(anzahl(), QStringLiteral("0"));
    f.close();
    EXPECT_EQ(gefragt, 0);
    EXPECT_EQ(anzahl(), QStringLiteral("0"));
}

TEST_F(EntryWindow, AddTwiceAndNoStoresNothing) {
    b.addRecord({1});
    antworten();
    // With `ja` false the responder presses N, which drops the record. The table keeps its one
    // record until `ja` turns true further down.
    ja = false;
    TAntwortFormNeu& f = oeffnen();
    EXPECT_FALSE(f.NeuModus());
    f.AddBtn->click();
    EXPECT_TRUE(f.NeuModus());
    EXPECT_EQ(f.AntNrEd->text(), QStringLiteral("2"));
    tippen(f.AntEdit, QStringLiteral("b"), Qt::Key_unknown);
    f.AddBtn->click();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(anzahl(), QStringLiteral("1"));
    f.AddBtn->click(); // untouched: the new record still asks, and Nein keeps nothing
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(anzahl(), QStringLiteral("1"));
    ja = true;
    f.FrageWaehlen(1);
    tippen(f.AntEdit, QStringLiteral("c"), Qt::Key_unknown);
    f.AddBtn->click();
    EXPECT_EQ(anzahl(), QStringLiteral("2"));
    EXPECT_TRUE(f.NeuModus());
}

TEST_F(EntryWindow, EveryWayOutOfAChangedRecordAsks) {
    b.addRecord({1});
    b.addRecord({2});
    b.addRecord({4});
    // The data set numbers are made equal to the record keys, so that the search for number 2
    // below leads to the second record.
    tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET DatasetNr = RefNrA"));
    antworten();
    TAntwortFormNeu& f = oeffnen();
    struct Weg {
        const char* name;
        std::function<void()> gehen;
        int position; // afterwards
    };
    // The order matters, because each way starts at the record where the one before it ended: from
    // 1 to 3, from 3 to 2, from 2 to 3.
    const QList<Weg> wege = {
        {"PgUp", [&] { QTest::keyClick(f.AntEdit, Qt::Key_PageUp); }, 1},
        {"Enter in the record number", [&] { f.AntNrEd->setText(QStringLiteral("3")); f.AntNrEdEnter(); }, 3},
        {"data set number search", [&] { f.FindSatzBtn->click(); f.MaskEdit2->setText(QStringLiteral("2"));
                                         f.SuchenBtn2->click(); }, 2},
        {"navigator", [&] { f.LastBtn->click(); }, 3},
    };
    f.Navigieren(TAntwortFormNeu::Navigation::Voriger); // record 2
    const QStringList werte = {QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    int i = 0;
    for (const Weg& w : wege) {
        SCOPED_TRACE(w.name);
        // The record being left is noted before moving, because the check below reads that record
        // and not the one now shown.
        const int vorher = f.SatzPosition();
        f.FrageWaehlen(1);
        f.AntEdit->clear();
        tippen(f.AntEdit, werte[i++], Qt::Key_unknown);
        const int fragen = gefragt;
        w.gehen();
        EXPECT_EQ(gefragt, fragen + 1);
        EXPECT_EQ(f.SatzPosition(), w.position);
        // `i` has already moved on, so the letter typed is werte[i - 1]. A "c" must be stored as 1
        // << 2, read back as "4.0".
        EXPECT_EQ(sq(QStringLiteral("SELECT %1 FROM answers ORDER BY RefNrA LIMIT 1 OFFSET %2").arg(felder[0]).arg(vorher - 1)),
                  QString::number(1 << (werte[i - 1].at(0).unicode() - 'a')) + QStringLiteral(".0"));
    }
    // Closing by the frame.
    f.FrageWaehlen(1);
    f.AntEdit->clear();
    tippen(f.AntEdit, QStringLiteral("a"), Qt::Key_unknown);
    const int fragen = gefragt;
    // The last way ended at record 3, so the "a" must turn up in the record with the highest key.
    f.close();
    EXPECT_EQ(gefragt, fragen + 1);
    EXPECT_EQ(sq(QStringLiteral("SELECT %1 FROM answers ORDER BY RefNrA DESC LIMIT 1").arg(felder[0])),
              QStringLiteral("1.0"));
}

TEST_F(EntryWindow, MovingPastTheLastQuestionSavesAndOffersANewRecord) {
    b.addRecord({1});
    antworten();
    TAntwortFormNeu& f = oeffnen();
    f.AddBtn->click();
    f.FrageWaehlen(1);
    tippen(f.AntEdit, QStringLiteral("c"));
    f.FrageWaehlen(13);
    // Two questions follow the Down key. The changed record is asked about in its own dialog,
    // which the responder answers with J, and the new record through the prompt double, which
    // needs this answer.
    prompt.answer = mrYes;
    QTest::keyClick(f.AntEdit, Qt::Key_Down);
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Einen neuen Datensatz anlegen?"));
    EXPECT_EQ(anzahl(), QStringLiteral("2"));
    EXPECT_TRUE(f.NeuModus());
    EXPECT_EQ(f.AktFrage(), 1);
    // Up from the first question: the last question of the record before.
    QTest::keyClick(f.AntEdit, Qt::Key_Up);
    EXPECT_EQ(f.SatzPosition(), 2);
    EXPECT_EQ(f.AktFrage(), 13);
    EXPECT_EQ(zelle(TFrageGridModel::SpAntwort, 1), QStringLiteral("c"));
}

TEST_F(EntryWindow, CorrectionKeepsSourceAndTimeDeleteRemovesBothRecords) {
    // The two records differ in source, time and text, so a correction that overwrote one of these
    // would show.
    const qint64 r1 = b.addRecord({1}, -1, 1, QStringLiteral("2021-03-04 05:06:07"));
    b.addText(r1, 6, QStringLiteral("Netz"));
    const qint64 r2 = b.addRecord({2}, 0, 2, QStringLiteral("2021-03-04 05:06:08"));
    b.addText(r2, 6, QStringLiteral("Scan"));
    antworten();
    TAntwortFormNeu& f = oeffnen();
    f.FrageWaehlen(1);
    tippen(f.AntEdit, QStringLiteral("c"));
    f.SaveBtn->click();
    // Only the answer may change, to c = 4. Source and time stay those given to addRecord().
    EXPECT_EQ(sq(QStringLiteral("SELECT MX, quelle, Time, %1 FROM answers WHERE RefNrA = %2").arg(felder[0]).arg(r1)),
              QStringLiteral("0.0|1|2021-03-04 05:06:07|4.0"));
    EXPECT_EQ(sq(QStringLiteral("SELECT %1 FROM openanswers WHERE AntRef = %2").arg(felder[5]).arg(r1)),
              QStringLiteral("Netz"));
    // Deleting the shown record takes both of its records; the last record stays.
    f.Navigieren(TAntwortFormNeu::Navigation::Letzter);
    f.DbDeleteBtn->click();
    EXPECT_TRUE(prompt.asked.contains(QStringLiteral("Datensatz löschen")));
    // Both tables are asked for their remaining keys, so a text left behind without its record
    // would be noticed.
    EXPECT_EQ(sq(QStringLiteral("SELECT group_concat(RefNrA) FROM answers")), QString::number(r1));
    EXPECT_EQ(sq(QStringLiteral("SELECT group_concat(AntRef) FROM openanswers")), QString::number(r1));
    f.DbDeleteBtn->click();
    EXPECT_EQ(anzahl(), QStringLiteral("1"));
}

TEST_F(EntryWindow, DataSetNumbersAndTheirSearch) {
    b.addRecord({1});
    b.addRecord({2});
    tf.AntwortenDB().exec(QStringLiteral("UPDATE answers SET DatasetNr = RefNrA + 50000"));
    antworten();
    TAntwortFormNeu& f = oeffnen();
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("50001"));
    // The next number counts numbers above 50000 as the number minus 50000.
    f.AddBtn->click();
    // The highest number is 50002, which counts as 2, so the next one is 3.
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("3"));
    // Changing the number asks first; a number above the last one raises it.
    prompt.answer = mrYes;
    f.DSNaendernBtn->click();
    EXPECT_TRUE(prompt.asked.last().startsWith(QStringLiteral("Achtung!!")));
    EXPECT_FALSE(f.MaskEdit1->isReadOnly());
    f.MaskEdit1->setText(QStringLiteral("70"));
    f.FrageWaehlen(1);
    // An answer is needed, because a record without one is not stored and the number 70 would be
    // lost.
    tippen(f.AntEdit, QStringLiteral("a"));
    f.SaveBtn->click();
    EXPECT_EQ(sq(QStringLiteral("SELECT DatasetNr FROM answers ORDER BY RefNrA DESC LIMIT 1")), QStringLiteral("70.0"));
    EXPECT_EQ(tf.GetLastBogenNr(), 70);
    f.AddBtn->click();
    EXPECT_EQ(f.MaskEdit1->text(), QStringLiteral("71"));
    // From new-record mode the search comes round to the first records.
    f.FindSatzBtn->click();
    f.MaskEdit2->setText(QStringLiteral("50001"));
    f.SuchenBtn2->click();
    EXPECT_EQ(f.SatzPosition(), 1);
    f.FindSatzBtn->click();
    f.MaskEdit2->setText(QStringLiteral("12345"));
    f.SuchenBtn2->click();
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Datensatz nicht gefunden!"));
    EXPECT_EQ(f.SatzPosition(), 1);
}

TEST_F(EntryWindow, TextSearchComparesValuesAndComesRound) {
    // All records hold 10, that is B and D, in the second question. In the first one b is the
    // value 2, found in records 2, 4 and 7.
    for (int v : {1, 2, 4, 2, 1, 4, 2})
        b.addRecord({v, 10});
    antworten();
    TAntwortFormNeu& f = oeffnen();
    EXPECT_TRUE(f.SuchenBtn->isEnabled());
    f.FrageWaehlen(1);
    f.SuchenBtn->click();
    ASSERT_TRUE(f.FindDialog1->isVisible());
    EXPECT_TRUE(f.FindDialog1->WortCbx->isHidden());
    f.FindDialog1->SuchEdit->setText(QStringLiteral("b"));
    QList<int> gefunden;
    for (int i = 0; i < 3; ++i) {
        f.FindDialog1->WeiterBtn->click();
        gefunden << f.SatzPosition();
    }
    EXPECT_EQ(gefunden, (QList<int>{2, 4, 7}));
    prompt.answer = mrYes;
    f.FindDialog1->WeiterBtn->click();
    EXPECT_TRUE(prompt.asked.last().startsWith(QStringLiteral("Bis zum Ende durchsucht")));
    EXPECT_EQ(f.SatzPosition(), 2);
    // Upward; multiple choice needs every typed item.
    f.FindDialog1->AufBtn->setChecked(true);
    // Going up from record 2 finds no b in record 1. The prompt still answers yes, so the search
    // goes on from the end and stops at 7.
    f.FindDialog1->WeiterBtn->click();
    prompt.answer = mrNo;
    EXPECT_EQ(f.SatzPosition(), 7);
    f.FrageWaehlen(2);
    f.FindDialog1->SuchEdit->setText(QStringLiteral("BD"));
    f.FindDialog1->WeiterBtn->click();
    // Every record has B and D, so the next one upwards, 6, matches without coming round.
    EXPECT_EQ(f.SatzPosition(), 6);
    // While the record is changed the search is off.
    tippen(f.AntEdit, QStringLiteral("A"));
    EXPECT_FALSE(f.SuchenBtn->isEnabled());
}

TEST_F(EntryWindow, MarkedQuestionsAreSkippedUntilTheFirstNewRecord) {
    // The marks are written before the window is opened, so that it starts with them and the first
    // question offered is 3.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Status = 1 WHERE Nr IN (1, 2)"));
    antworten();
    TAntwortFormNeu& f = oeffnen();
    EXPECT_EQ(zelle(TFrageGridModel::SpNr, 2), QStringLiteral("_2)"));
    EXPECT_EQ(f.AktFrage(), 3);
    QTest::keyClick(f.AntEdit, Qt::Key_Up); // up from the first free question: the last of the record before
    EXPECT_EQ(f.AktFrage(), 13);
    f.AddBtn->click();
    // The new record ends the skipping for the whole window: the "_" in front of the number is
    // gone and entry begins at question 1.
    EXPECT_FALSE(f.MarkierteAktiv());
    EXPECT_EQ(zelle(TFrageGridModel::SpNr, 2), QStringLiteral("2)"));
    EXPECT_EQ(f.AktFrage(), 1);
}

TEST_F(EntryWindow, GridOptionsAndRights) {
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Kurztext = 'kurz' WHERE Nr = 1"));
    antworten();
    TAntwortFormNeu& f = oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Orvanto - Anworten bearbeiten"));
    EXPECT_GE(f.width(), 800);
    f.OhneNrCbx->click();
    // The box writes the setting itself, which is why the second window below opens with it
    // checked.
    EXPECT_TRUE(Settings().Numbering);
    EXPECT_TRUE(f.FrageGrid->isColumnHidden(1));
    EXPECT_EQ(zelle(TFrageGridModel::SpFrage, 1), QStringLiteral("Lieblingsfarbe"));
    f.KurztextCbx->click();
    EXPECT_EQ(zelle(TFrageGridModel::SpFrage, 1), QStringLiteral("kurz"));
    f.close();
    form.reset();

    // 11 is the 15 of SetUp() without the bit of value 4. The first window is gone by now, and the
    // second one is opened with the reduced rights.
    Settings().userrights = 11; // no data entry
    TAntwortFormNeu& g = oeffnen();
    EXPECT_FALSE(g.SaveBtn->isEnabled());
    EXPECT_FALSE(g.AddBtn->isEnabled());
    EXPECT_TRUE(g.OhneNrCbx->isChecked());
    tippen(g.AntEdit, QStringLiteral("a"), Qt::Key_unknown);
    // Saving is called directly, past the disabled button, to show that the right is checked there
    // as well.
    g.DatensatzSpeichern();
    EXPECT_EQ(anzahl(), QStringLiteral("0"));
}
