// A typed key picks the answer buttons whose caption it is: with the codes shown the letter of a
// choice or the number of a scale point, with the codes hidden only "°" and "#", so that a stray
// letter or digit records no answer.
#include "interviewtest.h"

#include "interview/antwortform.h"
#include "interview/speedbutton.h"

#include <QTest>

#include <gtest/gtest.h>

class TastenBeschriftungTest : public AntwortFormSurveyTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(TastenBeschriftungTest, AKeyPicksTheButtonsOfItsCaption) {
    constexpr double kLeer = -1; // no answer stored
    const struct {
        int frage;
        bool codes;
        const char* taste;
        QList<int> knoepfe; // the buttons it puts down (0-based)
        double wert;        // stored when the page is left
    } faelle[] = {
        {kEinfach, true, "c", {2}, 4},
        {kMehrfach, true, "B", {1}, 2},
        {kSkala, true, "4", {3}, 4},
        {kEinfach, false, "c", {}, kLeer},
        {kMehrfach, false, "b", {}, kLeer},
        {kSkala, false, "4", {}, kLeer},
        {kMehrfach, false, "#", {0, 1, 2}, 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Frage " << f.frage << (f.codes ? " mit Codes, " : " ohne Codes, ")
                                        << "Taste " << f.taste);
        TAntwortForm_s form(tf);
        ASSERT_TRUE(form.vorbereiten());
        form.SetCodeZeigen(f.codes);
        form.VorwaertsBtnClick();
        while (form.Seite < f.frage)
            form.VorwaertsBtnClick();
        ASSERT_EQ(form.Seite, f.frage);
        ASSERT_FALSE(form.ButtonList.isEmpty());
        EXPECT_EQ(form.ButtonList[0]->toolTip(),
                  QStringLiteral("Antwort anklicken oder Zeichen auf der Tastatur eintippen"));
        QTest::keyClicks(&form, QString::fromUtf8(f.taste));
        for (int i = 0; i < form.ButtonList.size(); ++i)
            EXPECT_EQ(form.ButtonList[i]->isChecked(), f.knoepfe.contains(i))
                << "Knopf " << i << " \"" << form.ButtonList[i]->text().toStdString() << "\"";
        form.VorwaertsBtnClick();
        const double wert = form.Interview().Wert(f.frage);
        if (f.wert == kLeer)
            EXPECT_TRUE(TInterview::IstLeer(wert)) << wert;
        else
            EXPECT_EQ(wert, f.wert);
    }
}

TEST_F(TastenBeschriftungTest, TheKeyZeroPutsItsButtonDown) {
    // A scale of ten points: "0" puts "10" down and leaves it down when typed again; the other keys
    // toggle.
    QStringList punkte;
    for (int i = 1; i <= 10; ++i)
        punkte << QStringLiteral("Punkt %1").arg(i);
    ASSERT_TRUE(tf->FragenDB().exec(QStringLiteral("UPDATE questions SET Itemcount = 10, Maxskala = 10, Items = ? "
                                                   "WHERE Nr = ?"),
                                    {punkte.join(QStringLiteral("\r\n")), int(kSkala)}));
    tf->FragenEinlesen(false);
    constexpr double kLeer = -1;
    const struct {
        const char* tasten;
        int knopf;   // the button down afterwards (0-based), -1 none
        double wert; // stored when the page is left
    } faelle[] = {
        {"0", 9, 10},
        {"00", 9, 10},
        {"10", 9, 10},
        {"33", -1, kLeer},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "Tasten " << f.tasten);
        TAntwortForm_s form(tf);
        ASSERT_TRUE(form.vorbereiten());
        form.SetCodeZeigen(true);
        while (form.Seite < kSkala)
            form.VorwaertsBtnClick();
        ASSERT_EQ(form.ButtonList.size(), 10);
        QTest::keyClicks(&form, QString::fromUtf8(f.tasten));
        for (int i = 0; i < form.ButtonList.size(); ++i)
            EXPECT_EQ(form.ButtonList[i]->isChecked(), i == f.knopf)
                << "Knopf " << i << " \"" << form.ButtonList[i]->text().toStdString() << "\"";
        form.VorwaertsBtnClick();
        const double wert = form.Interview().Wert(kSkala);
        if (f.wert == kLeer)
            EXPECT_TRUE(TInterview::IstLeer(wert)) << wert;
        else
            EXPECT_EQ(wert, f.wert);
    }
}
