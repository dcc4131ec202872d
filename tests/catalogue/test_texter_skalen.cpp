// OrvTexter started with a survey, as the main program starts it: the items panel of a scale shows
// one row per step in the order the paper form prints them, whether its texts are all given, given
// at one end only or not at all and whichever way it runs; a text typed into the row of a step that
// had none is stored at that step's value.
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/orvtexterform.h"

#include "common/surveydb/tableform.h"

#include "qstringprint.h"
#include "skalenfaelle.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QTableWidget>

#include <algorithm>

namespace {

class TexterSkalen : public TempDirTest {
protected:
    void SetUp() override { TableForm = &tf; }
    void TearDown() override { TableForm = nullptr; }

    // The left column of the items panel of question `nr` (row nr - 1).
    static QStringList itemZeilen(TOrvTexterForm& t, int nr) {
        t.ZelleLoslassen(nr - 1, TTexterForm::colItems);
        QStringList l;
        for (int i = 0; i < t.ItemGrid->rowCount(); ++i)
            l << t.ItemGrid->item(i, 0)->text();
        t.PanelSchliessen();
        return l;
    }

    TTableForm tf;
    TestPrompt prompt{true}; // "Fragebogen ... jetzt öffnen?": yes
};

} // namespace

TEST_F(TexterSkalen, TheItemsPanelOfAScaleHasOneRowPerStep) {
    QList<TestFrage> fragen;
    for (const SkalenFall& fall : SkalenFaelle())
        for (const bool absteigend : {false, true})
            fragen << SkalenFrage(fall, absteigend);
    const QString qdf = path("Skalen.qdf");
    {
        SurveyBuilder b(tf);
        b.create(qdf, fragen);
        tf.BefragungSchliessen();
    }
    TOrvTexterForm t(path("bin"));
    t.show();
    t.FormShow({QStringLiteral("OrvTexter"), qdf});
    ASSERT_EQ(t.Gitter->rowCount(), fragen.size());
    t.ZelleLoslassen(0, 0); // the first release after opening belongs to the dialog

    int nr = 0;
    for (const SkalenFall& fall : SkalenFaelle())
        for (const bool absteigend : {false, true}) {
            ++nr;
            SCOPED_TRACE(SkalenName(fall, absteigend));
            QStringList gedruckt = fall.lang;
            if (absteigend)
                std::reverse(gedruckt.begin(), gedruckt.end());
            EXPECT_EQ(itemZeilen(t, nr), gedruckt);
        }
}

// The scale of four steps running down from its highest value, labelled only there: its lowest
// value, the panel's last row, gets a text of its own.
TEST_F(TexterSkalen, ATextTypedForTheLowestStepOfADescendingScaleIsStoredAtItsValue) {
    const SkalenFall hoechster{"1..4 labelled at its highest value", 1, {"", "", "", "trifft zu"}, {}};
    const QString qdf = path("Absteigend.qdf");
    {
        SurveyBuilder b(tf);
        b.create(qdf, {SkalenFrage(hoechster, true), SkalenFrage(hoechster, false)});
        tf.BefragungSchliessen();
    }
    TOrvTexterForm t(path("bin"));
    t.show();
    t.FormShow({QStringLiteral("OrvTexter"), qdf});
    t.ZelleLoslassen(0, 0);
    t.ZelleLoslassen(0, TTexterForm::colItems);
    ASSERT_EQ(t.ItemGrid->rowCount(), 4);
    t.ItemGrid->item(3, 1)->setText(QStringLiteral("trifft nicht zu"));
    t.PanelUebernehmen();
    t.SaveBtnClick();

    tf.SetFragebogenDateiName(qdf);
    ASSERT_TRUE(tf.FragenDBConnect(true));
    ASSERT_TRUE(tf.FragenEinlesen(false));
    EXPECT_EQ(tf.Fragenliste().value(1)->itemlangtexte,
              QStringList({"trifft nicht zu", "", "", "trifft zu"}));
    EXPECT_EQ(tf.Fragenliste().value(2)->itemlangtexte, QStringList({"", "", "", "trifft zu"}));
    tf.BefragungSchliessen();
}
