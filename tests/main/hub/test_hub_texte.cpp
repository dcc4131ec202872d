// The main program's small dialogs show their texts whole at their own size: the source choice
// "Dateiquelle" with its question and its three ways, for a share and for the file server.
#include "main/hub/openseldlg.h"
#include "textepassen.h"

#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

TEST(HubTexte, TheSourceChoiceShowsItsQuestionWhole) {
    for (bool server : {false, true}) {
        SCOPED_TRACE(server);
        TOpenSelDlg d;
        d.SetServerModus(server);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        EXPECT_EQ(TexteAbgeschnitten(d), QStringList{});
        EXPECT_EQ(d.KopieBtn->text(), server ? "Kopie vom Server" : "Kopie aus Freigabeordner");
    }
}
