// The kiosk driven by the keyboard alone, on a real (virtual) screen with a window manager: two
// respondents in a row go through a questionnaire of every kind of page, picking answers with
// letters, digits and the list keys, typing texts and stepping with Enter and the arrows. The
// stored records and their free texts are read back with sqlite3 and compared field by field.
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/antwortform.h"
#include "platform/ui/modalresponder.h"

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

QString zeilen(const QStringList& l) {
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// The questions, in page order: pages that pick by letters follow number, text and list pages.
enum Nr {
    kEinfach = 1,  // a, five items
    kZahl,         // m, 1 .. 10
    kMehrfach,     // w, three items
    kZeile,        // f, one line
    kSonstiges,    // a, four items, the last "other"
    kTextListe,    // F
    kBlock1,       // s, a block of two scales
    kBlock2,
    kText,         // f, three lines
    kMinus,        // s, -2 .. 2
    kNurText,      // M
    kZahlListe,    // m from a list
    kListe,        // A
    kEinfachListe, // a from a list
    kAnzahl = kEinfachListe
};

QList<TestFrage> Fragen() {
    const QString fuenf = zeilen({"eins", "zwei", "drei", "vier", "fünf"});
    TestFrage a{QLatin1Char('a'), 5, fuenf};
    TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Jahre\r\n")};
    m.minWert = 1;
    m.maxWert = 10;
    TestFrage w{QLatin1Char('w'), 3, zeilen({"Bus", "Bahn", "Rad"})};
    TestFrage zeile{QLatin1Char('f'), 1, {}};
    TestFrage sonst{QLatin1Char('a'), 4, zeilen({"rot", "grün", "blau", "Sonstiges"}), true};
    TestFrage textListe = ListenFrage(QLatin1Char('F'), {"1;Theater-AG", "3;Robotik-AG", "5;Schulchor"});
    TestFrage s1{QLatin1Char('s'), 5, fuenf};
    TestFrage s2 = s1;
    TestFrage text{QLatin1Char('f'), 3, {}};
    TestFrage minus{QLatin1Char('s'), 5, fuenf};
    minus.minskala = -2;
    TestFrage nurText = ListenFrage(QLatin1Char('M'), {"1;0", "2;1"});
    TestFrage mListe = ListenFrage(QLatin1Char('m'), {"10;zehn", "20;zwanzig"});
    mListe.dropdown = true;
    TestFrage liste = ListenFrage(QLatin1Char('A'), {"1;Rot", "2;Grün", "3;Blau"});
    liste.items = 3;
    TestFrage aListe{QLatin1Char('a'), 4, zeilen({"Nord", "Süd", "Ost", "West"})};
    aListe.dropdown = true;
    QList<TestFrage> l{a, m, w, zeile, sonst, textListe, s1, s2, text, minus, nurText, mListe, liste, aListe};
    for (int i = 0; i < l.size(); ++i)
        l[i].frage = QStringLiteral("Frage %1?").arg(i + 1);
    return l;
}

class KioskTastatur : public TempDirTest {
protected:
    void SetUp() override {
        vorher = TableForm;
        TableForm = &tf;
        qdf = path(QStringLiteral("Kiosk.qdf"));
        SurveyBuilder b(tf);
        b.create(qdf, Fragen());
        ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = ? WHERE Nr IN (?, ?)"),
                                       {int(kBlock1), int(kBlock1), int(kBlock2)}));
        b.createAnswers();
        tf.FragenEinlesen(false);
        tf.UpdateFrageanzahl(false);
        Settings().interviewlock = false;
        Settings().touchscreen = false;
        Settings().userwindow = 0;
    }
    void TearDown() override {
        tf.AntwortenDBSchliessen();
        tf.FragenDBSchliessen();
        TableForm = vorher;
    }
    QString feld(int nr) { return SurveyBuilder(tf).feld(nr); }

    // One key through the window, as the window system delivers it: to whatever holds the focus.
    void taste(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(fenster, k, m); }
    void tippen(const char* text) {
        for (const char* c = text; *c; ++c)
            QTest::keyClick(fenster, *c);
    }

    TTableForm tf;
    TTableForm* vorher = nullptr;
    QString qdf;
    QWindow* fenster = nullptr;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(KioskTastatur, TwoRespondentsByKeysAloneAreStoredAsChosen) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    QStringList dialoge;
    ScopedModalResponder r([&dialoge](QDialog* d) {
        dialoge << d->windowTitle();
        return int(mrCancel);
    });
    TAntwortForm_s f(&tf);
    f.fragebogenName = qdf;
    ASSERT_TRUE(f.vorbereiten());
    f.SetCodeZeigen(true); // letters, digits and signs on the answer buttons
    f.show();
    f.raise();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f, 60000));
    fenster = f.windowHandle();
    ASSERT_EQ(f.Seite, 0);

    // Respondent 1.
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kEinfach);
    tippen("c");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kZahl);
    tippen("7");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kMehrfach);
    tippen("aC"); // letters without regard to case
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kZeile);
    tippen("gut");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kSonstiges);
    tippen("b");
    taste(Qt::Key_Tab); // into the other text: its letters are text, not picks
    tippen("ab");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kTextListe);
    taste(Qt::Key_Down); // the list's own choice
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kBlock2); // the block's page ends at its last question
    tippen("2");
    taste(Qt::Key_Return); // the next row
    tippen("5");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kText);
    tippen("eins");
    taste(Qt::Key_Return); // a new line in a text of several lines
    tippen("zwei");
    taste(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(f.Seite, kMinus);
    tippen("-1");
    taste(Qt::Key_Right);
    ASSERT_EQ(f.Seite, kNurText);
    tippen("a");
    taste(Qt::Key_Down);
    ASSERT_EQ(f.Seite, kZahlListe);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kListe);
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kEinfachListe);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_TRUE(f.SichernModus);
    taste(Qt::Key_Return); // ignored on the closing page
    ASSERT_TRUE(f.SichernModus);
    taste(Qt::Key_Right); // "Ja -->"
    ASSERT_EQ(f.Seite, 0);
    EXPECT_EQ(f.NrLabel->text(), QStringLiteral("2"));

    // Respondent 2, on the same form.
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kEinfach);
    tippen("E");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kZahl);
    tippen("10");
    taste(Qt::Key_Down);
    ASSERT_EQ(f.Seite, kMehrfach);
    tippen("b");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kZeile);
    taste(Qt::Key_Return); // an empty text steps on
    ASSERT_EQ(f.Seite, kSonstiges);
    tippen("b");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kTextListe);
    taste(Qt::Key_Return); // nothing chosen
    ASSERT_EQ(f.Seite, kBlock2);
    tippen("1");
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    ASSERT_EQ(f.Seite, kText);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kMinus);
    tippen("0");
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kNurText);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kZahlListe);
    taste(Qt::Key_Down);
    taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kListe);
    for (int i = 0; i < 3; ++i)
        taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_EQ(f.Seite, kEinfachListe);
    for (int i = 0; i < 4; ++i)
        taste(Qt::Key_Down);
    taste(Qt::Key_Return);
    ASSERT_TRUE(f.SichernModus);
    taste(Qt::Key_Right);
    ASSERT_EQ(f.Seite, 0);
    EXPECT_TRUE(dialoge.isEmpty()) << dialoge.join(", ").toStdString();

    QStringList felder;
    for (int nr = 1; nr <= kAnzahl; ++nr)
        felder << QStringLiteral("ifnull(%1, '-')").arg(feld(nr));
    const QString gespeichert =
        sqlite(path("Kiosk.qda"), QStringLiteral("SELECT quelle, %1 FROM answers ORDER BY RefNrA").arg(felder.join(", ")));
    //                        quelle a  m   w   f   a+  F   s   s   f   s   M  m    A   a-list
    EXPECT_EQ(gespeichert, QStringLiteral("4|4.0|7.0|5.0|1.0|8.0|1.0|2.0|5.0|1.0|2.0|-|10.0|2.0|1.0\n"
                                          "4|16.0|10.0|2.0|-|2.0|-|1.0|-|-|3.0|-|20.0|3.0|8.0"));
    EXPECT_EQ(sqlite(path("Kiosk.qda"), QStringLiteral("SELECT CAST(DatasetNr AS INTEGER) FROM answers ORDER BY RefNrA")),
              QStringLiteral("1\n2"));
    QStringList texte;
    for (int nr : {kZeile, kSonstiges, kTextListe, kText})
        texte << QStringLiteral("ifnull(nullif(o.%1, ''), '-')").arg(feld(nr));
    EXPECT_EQ(sqlite(path("Kiosk.qda"), QStringLiteral("SELECT %1 FROM answers a LEFT JOIN openanswers o ON o.AntRef = "
                                                       "a.RefNrA ORDER BY a.RefNrA")
                                            .arg(texte.join(", "))),
              QStringLiteral("gut|ab|Robotik-AG|eins\r\nzwei\n-|-|-|-"));
}
