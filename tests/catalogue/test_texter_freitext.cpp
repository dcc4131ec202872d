// The texter on a free-text question, which has no items to edit: "Übernehmen" in its items panel
// marks the row "!" as on any other question, "Speichern" is offered, and saving writes the
// question's four texts as they were.
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/orvtexterform.h"

#include "common/surveydb/tableform.h"

#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

class TexterFreitext : public TempDirTest {
protected:
    void SetUp() override { TableForm = &tf; }
    void TearDown() override { TableForm = nullptr; }
    TTableForm tf;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(TexterFreitext, TakingOverTheItemsPanelOfAFreeTextMarksTheRowAndSavesItsTextsAsTheyWere) {
    const QString texte =
        QStringLiteral("SELECT Frage || '/' || Kurztext || '/' || Items || '/' || Shortitems "
                       "FROM questions WHERE Nr = 2");
    for (const int spalte : {int(TTexterForm::colItems), int(TTexterForm::colKurzitems)}) {
        SCOPED_TRACE(spalte);
        const QString qdf = path(QStringLiteral("%1/Texte.qdf").arg(spalte));
        {
            SurveyBuilder b(tf);
            b.createTyped(qdf, "af");
            ASSERT_TRUE(tf.FragenDB().exec(
                "UPDATE questions SET Frage = ?, Kurztext = ?, Items = ?, Shortitems = ? WHERE Nr = 2",
                {"Wie war\r\nIhr Tag?", "Tag", "", ""}));
            tf.BefragungSchliessen();
        }
        const QString vorher = sqlite(qdf, texte);
        ASSERT_TRUE(vorher.startsWith(QStringLiteral("Wie war"))) << vorher.toStdString();

        TOrvTexterForm t(path("bin"));
        t.FragebogenOeffnen(qdf);
        ASSERT_EQ(t.Gitter->rowCount(), 2);
        t.ZelleLoslassen(0, 0); // the first release after opening belongs to the dialog
        t.ZelleLoslassen(1, spalte);
        ASSERT_EQ(t.EditElement, 0); // no items to edit
        t.PanelUebernehmen();
        EXPECT_EQ(t.Zelle(1, TTexterForm::colMarke), QStringLiteral("!"));
        EXPECT_TRUE(t.SaveBtn->isEnabled());

        prompt.asked.clear();
        t.SaveBtnClick();
        EXPECT_EQ(prompt.asked,
                  QStringList{QStringLiteral("Die Änderungen in\r\n\r\nTexte.qdf\r\nwurden übernommen!")});
        EXPECT_EQ(t.Zelle(1, TTexterForm::colMarke), QString());
        EXPECT_FALSE(t.SaveBtn->isEnabled());
        EXPECT_EQ(sqlite(qdf, texte), vorher);
    }
}
