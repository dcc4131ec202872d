// The answer form offscreen: page layouts, keys, the closing page, a modal dialog over a page, the
// interview lock and the painted answer buttons. Prompts and dialogs are answered by the test.
#include "interviewtest.h"
#include "tooltest.h"

#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "common/controls/passworddlg.h"
#include "common/controls/textfolie.h"
#include "common/settings/settings.h"
#include "interview/antwortform.h"
#include "interview/speedbutton.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers every modal dialog: a password typed, a corrected number, anything else OK.
struct Antworten {
    QString passwort;
    QString zahl = QStringLiteral("0");
    QStringList gesehen;
    ModalResponder responder() {
        return [this](QDialog* d) {
            gesehen << d->windowTitle();
            if (auto* p = qobject_cast<TPasswordDlg*>(d)) {
                p->Password->setText(passwort);
                return 1;
            }
            if (auto* m = qobject_cast<Tminmaxdlg*>(d)) {
                m->MinMaxEdit->setText(zahl);
                m->OKBtnClick();
                return kDialogResult;
            }
            return 1;
        };
    }
};

QStringList captions(const TAntwortForm_s& f) {
    QStringList l;
    for (TSpeedbutton* b : f.ButtonList)
        l << b->text();
    return l;
}

} // namespace

class AntwortFormTest : public AntwortFormSurveyTest {
protected:
    void geheZu(TAntwortForm_s& f, int seite) {
        int s = seite;
        f.ZeigeSeite(s);
    }
    QString gespeichert(int nr) {
        return sqlite(qda(), QStringLiteral("SELECT ifnull(%1, 'null') FROM answers ORDER BY RefNrA DESC LIMIT 1").arg(feld(nr)));
    }
    TestPrompt prompt{true};
};

TEST_F(AntwortFormTest, PageLayouts) {
    // Question 1 with eleven items; questions 9 to 11 a block of three scales.
    QStringList elf;
    for (int i = 1; i <= 11; ++i)
        elf << QStringLiteral("Punkt %1").arg(i);
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 11, Items = ? WHERE Nr = 1"),
                                    {elf.join(QStringLiteral("\r\n"))}));
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral(
        "UPDATE questions SET Typ = 's', Itemcount = 5, Minskala = 1, Items = 'a\r\nb\r\nc\r\nd\r\ne', Gruppe = 9, "
        "Kommentar = 'Wie sehr stimmen Sie zu?' WHERE Nr = 9")));
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Gruppe = 9, noCenter = 0, Minskala = 1, descending = 0 WHERE Nr IN (10, 11)")));
    QString anrede;
    for (int i = 0; i < 200; ++i)
        anrede += QStringLiteral("Guten Tag ");
    tf->SetInfo(QStringLiteral("response"), anrede);
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    // A form 500 pixels high (below the kiosk's smallest size, as the preview may be).
    f.setMinimumSize(600, 400);
    f.resize(667, 500);
    geheZu(f, 0);
    EXPECT_EQ(f.InfoFolie->property("schriftgroesse").toInt(), AnredeSchriftgroesse(500, 1.0, 2000));

    geheZu(f, 1);
    EXPECT_EQ(f.iMass.spalten, 2);
    EXPECT_EQ(f.iMass.spItems, 6);
    EXPECT_DOUBLE_EQ(f.fontfac, 0.9);
    ASSERT_EQ(f.ButtonList.size(), 11);
    EXPECT_EQ(f.ButtonList[5]->x(), f.ButtonList[0]->x());  // six in the first column
    EXPECT_GT(f.ButtonList[6]->x(), f.ButtonList[0]->x());  // five in the second
    f.resize(800, 600);

    geheZu(f, kSkala);
    EXPECT_EQ(f.ButtonList.size(), 5);
    geheZu(f, 9);
    EXPECT_EQ(f.Seite, 11);
    EXPECT_EQ(f.KoppelStart, 9);
    EXPECT_EQ(f.KopfFolien, 5);
    EXPECT_EQ(f.ItemList.size(), 5 + 3);
    EXPECT_EQ(f.ButtonList.size(), 15);
    EXPECT_EQ(f.ButtonList[0]->x(), f.ButtonList[10]->x()); // aligned columns
    geheZu(f, kListe);
    EXPECT_TRUE(f.AuswahlCbx->isVisibleTo(&f));
    EXPECT_EQ(f.AuswahlCbx->count(), 4);
    // An "M" question shows only its texts: no input.
    geheZu(f, kMassListe);
    EXPECT_FALSE(f.AuswahlCbx->isVisibleTo(&f));
    EXPECT_FALSE(f.MassEdit->isVisibleTo(&f));
    EXPECT_TRUE(f.ButtonList.isEmpty());
}

// F1 opens help only in the designer's preview, where the help button is offered; a respondent in
// a real interview (a kiosk) gets no help window.
TEST_F(AntwortFormTest, F1OpensHelpOnlyInThePreview) {
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    geheZu(f, 0);
    EXPECT_EQ(HilfeThemaVon(&f), 0);
    geheZu(f, 1);
    EXPECT_EQ(HilfeThemaVon(&f), 0);
    f.SetSimulation(true);
    geheZu(f, 0);
    EXPECT_EQ(HilfeThemaVon(&f), 4055);
    geheZu(f, 1);
    EXPECT_EQ(HilfeThemaVon(&f), 9400);
}

TEST_F(AntwortFormTest, ScaleWithoutCentreAndKeysZeroAndMinusOne) {
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    f.SetCodeZeigen(true);
    geheZu(f, kOhneMitte);
    EXPECT_EQ(captions(f), (QStringList{"-2", "-1", "1", "2"}));
    QList<int> tags;
    for (TSpeedbutton* b : f.ButtonList)
        tags << b->Tag;
    EXPECT_EQ(tags, (QList<int>{1, 2, 4, 5}));
    // With the centre: "0" picks 0, "-" and "1" pick -1.
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET noCenter = 0 WHERE Nr = ?"), {int(kOhneMitte)}));
    f.Interview().FragenNeuLesen();
    geheZu(f, kOhneMitte);
    QTest::keyClick(&f, Qt::Key_0);
    EXPECT_TRUE(f.ButtonList[2]->isChecked());
    QTest::keyClick(&f, Qt::Key_Minus);
    QTest::keyClick(&f, Qt::Key_1);
    EXPECT_TRUE(f.ButtonList[1]->isChecked());
    EXPECT_FALSE(f.ButtonList[2]->isChecked());
    QTest::keyClick(&f, Qt::Key_Right); // forward, taken over
    EXPECT_EQ(f.Interview().Wert(kOhneMitte), 2);
}

TEST_F(AntwortFormTest, CorrectionDialogKeepsPageAndAnswersThenNeinEndsTheRun) {
    Antworten a;
    ScopedModalResponder r(a.responder());
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    f.VorwaertsBtnClick(); // start page -> question 1
    ASSERT_EQ(f.Seite, 1);
    f.ButtonList[2]->click();
    f.VorwaertsBtnClick();
    for (int s = f.Seite; s < kZahl; ++s)
        f.VorwaertsBtnClick();
    ASSERT_EQ(f.Seite, kZahl);
    f.MassEdit->setText(QStringLiteral("12"));
    QTest::keyClick(f.MassEdit, Qt::Key_Return);
    EXPECT_TRUE(a.gesehen.contains(QStringLiteral("fehlerhafter Wert")));
    EXPECT_EQ(f.Seite, kZahlFrei); // moved on, not thrown back to the start page
    EXPECT_EQ(f.Interview().Wert(kZahl), 0);
    EXPECT_EQ(f.Interview().Wert(kEinfach), 4);
    f.zurueckbtnClick();
    EXPECT_EQ(f.Seite, kZahl);
    EXPECT_EQ(f.MassEdit->text(), QStringLiteral("0"));
    // On to the closing page; "Nein" stores nothing and ends the run.
    while (!f.SichernModus && f.Seite != 0)
        f.VorwaertsBtnClick();
    ASSERT_TRUE(f.SichernModus);
    EXPECT_TRUE(f.SichernPanel->isVisibleTo(&f));
    f.NeinBtn2->click();
    EXPECT_EQ(f.Seite, 0);
    EXPECT_EQ(f.result(), mrNo);
    EXPECT_TRUE(f.Interview().NichtsBeantwortet());
    EXPECT_EQ(tf->AntwortenDB().recordCount(QStringLiteral("answers")), 0);
}

TEST_F(AntwortFormTest, ConfirmedRespondentIsStoredAndTheNumberGoesUp) {
    Antworten a;
    ScopedModalResponder r(a.responder());
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    EXPECT_EQ(f.NrLabel->text(), QStringLiteral("1"));
    f.VorwaertsBtnClick();
    f.ButtonList[0]->click();
    while (!f.SichernModus && f.Seite != 0) {
        if (f.Seite == kText)
            f.FreiAntMemo->setPlainText(QStringLiteral("gut so"));
        if (f.Seite == kListe)
            f.AuswahlCbx->setCurrentIndex(2);
        f.VorwaertsBtnClick();
    }
    ASSERT_TRUE(f.SichernModus);
    f.WeiterBtn2->click();
    EXPECT_EQ(f.Seite, 0);
    EXPECT_EQ(f.NrLabel->text(), QStringLiteral("2"));
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    EXPECT_EQ(gespeichert(kEinfach), QStringLiteral("1.0"));
    EXPECT_EQ(gespeichert(kListe), QStringLiteral("2.0"));
    EXPECT_EQ(gespeichert(kText), QStringLiteral("1.0"));
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT %1 FROM openanswers").arg(feld(kText))), QStringLiteral("gut so"));
}

TEST_F(AntwortFormTest, LockNeedsTheExactPasswordAndCancelStoresWhatWasTakenOver) {
    Settings().interviewlock = true;
    Settings().interviewpassword = QStringLiteral("Geheim");
    Antworten a;
    ScopedModalResponder r(a.responder());
    prompt.answer = mrYes;
    TAntwortForm_s f(tf);
    ASSERT_TRUE(f.vorbereiten());
    EXPECT_TRUE(f.NrLbl->isHidden());
    EXPECT_TRUE(f.OhneNrCbx->isHidden());
    f.show();
    a.passwort = QStringLiteral("geheim");
    f.QuitBtnClick();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(a.gesehen.contains(QStringLiteral("Interview beenden")));
    // Cancel on question 3: questions 1 and 2 are stored, 3 is not.
    f.VorwaertsBtnClick();
    f.ButtonList[1]->click();
    f.VorwaertsBtnClick();
    f.ButtonList[0]->click();
    f.VorwaertsBtnClick();
    ASSERT_EQ(f.Seite, 3);
    f.ButtonList[4]->click();
    f.AbbruchBtnClick();
    EXPECT_EQ(f.Seite, 0);
    if (toolAvailable(QStringLiteral("sqlite3"))) {
        EXPECT_EQ(gespeichert(kEinfach), QStringLiteral("2.0"));
        EXPECT_EQ(gespeichert(kMehrfach), QStringLiteral("1.0"));
        EXPECT_EQ(gespeichert(kSonstiges), QStringLiteral("null"));
    }
    a.passwort = QStringLiteral("Geheim");
    f.close();
    EXPECT_FALSE(f.isVisible());
}

TEST(SpeedButtonPaint, ShapesAndCross) {
    TSpeedbutton::Fuellfarbe = QColor(255, 255, 255);
    TSpeedbutton::Linienfarbe = QColor(0, 0, 128);
    auto bild = [](const QString& caption, bool unten) {
        TSpeedbutton b;
        b.setText(caption);
        b.setFixedSize(56, 24);
        b.setChecked(unten);
        return b.grab().toImage();
    };
    auto linie = [](const QImage& i, int x, int y) {
        const QColor c = i.pixelColor(x, y);
        return c.blue() > 80 && c.red() < 100;
    };
    const QImage kreis = bild(QStringLiteral("a"), false);
    const QImage quadrat = bild(QStringLiteral("A"), false);
    // The square's corner is drawn, the circle's is not; neither has a cross when up.
    EXPECT_TRUE(linie(quadrat, 4, 4));
    EXPECT_FALSE(linie(kreis, 4, 4));
    EXPECT_FALSE(linie(kreis, 12, 12));
    EXPECT_FALSE(linie(quadrat, 12, 12));
    // Down: a cross through the middle of the shape.
    EXPECT_TRUE(linie(bild(QStringLiteral("a"), true), 12, 12));
    EXPECT_TRUE(linie(bild(QStringLiteral("#"), true), 12, 12));
    // A caption of four characters is a plain button: no white answer-area fill at the corner.
    const QImage normal = bild(QStringLiteral("abcd"), false);
    EXPECT_NE(normal.pixelColor(28, 12), QColor(255, 255, 255));
}
