// The source "E-Mail-Daten jetzt direkt abholen" is no longer offered by the data collection point:
// choosing it says so in an information box (button OK), fetches nothing and keeps the reason in
// the status line.
#include "webfetchtest.h"

class WebTeileTest : public WebfetchTest {};

TEST_F(WebTeileTest, FetchingEmailsDirectlyTellsTheUserInAnInformationBox) {
    const QString qdf = umfrage({Frage('a', 2)});
    TTableForm tf;
    TWebAbholung a(tf);
    a.BefragungBenennen(qdf);
    ASSERT_TRUE(a.BefragungOeffnen());
    TMeldung m;
    EXPECT_FALSE(a.DatenAbholen(TWebQuelle::DirektEmail, nullptr, {}, m));
    EXPECT_FALSE(a.abgeholt);
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "Diese Funktion wird nicht mehr unterstützt!");
    EXPECT_EQ(prompt.shown[0].type, mtInformation);
    EXPECT_EQ(prompt.shown[0].buttons, mbOK);
    EXPECT_EQ(m.text, "Diese Funktion wird nicht mehr unterstützt!");
    a.BefragungSchliessen();
}
