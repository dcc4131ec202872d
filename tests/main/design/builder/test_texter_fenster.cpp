// The texter as a window of a designer: the size the designer asks for, and the items panel of a
// free-text question, which has no items to show or to work on.
#include "designfixture.h"
#include "main/design/builder/uorvtexter.h"
#include "platform/ui/modalresponder.h"
#include "webform/designer/designerablaeufe.h"

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>

// The designer opens the texter 100 pixels narrower and 200 lower than its own window, also for a
// survey whose path is longer than that window is wide.
TEST_F(DesignTest, TheDesignerOpensTheTexterAtTheSizeItAsksFor) {
    makeSurvey("af");
    const QString tief = path(QStringLiteral("Schulen/Gymnasium am Stadtpark/Jahrgang 2026/Befragungen im Herbst/"
                                             "Klassen 5 bis 10/Elternbefragung zum Ganztag/umfrage.qdf"));
    for (const QString& befragung : {qdf, tief}) {
        SCOPED_TRACE(befragung.toStdString());
        QWidget designer;
        designer.resize(760, 640);
        QSize groesse;
        bool texter = false;
        {
            ScopedModalResponder antwort([&](QDialog* d) {
                texter = qobject_cast<TTexterForm*>(d) != nullptr;
                groesse = d->size();
                return 2;
            });
            Webform::TexterOeffnen(&designer, tf, befragung);
        }
        EXPECT_TRUE(texter);
        EXPECT_EQ(groesse, QSize(660, 440));
    }
}

// A free-text question's items panel hides the items grid and "übertragen"; copying, pasting and
// taking the previous question's short items change nothing there.
TEST_F(DesignTest, TheItemsPanelOfAFreeTextOffersNothingToWorkOn) {
    makeSurvey("af");
    TTexterForm t;
    t.alsFenster = true;
    t.SetFragebogen(qdf);
    t.ZelleLoslassen(0, 0); // the first release after loading belongs to the opener

    // The short items of question 1 go to the items clipboard.
    t.ZelleLoslassen(0, TTexterForm::colKurzitems);
    ASSERT_EQ(t.ItemGrid->rowCount(), 3);
    t.ItemGrid->item(0, 1)->setText("J");
    t.Kopieren();
    ASSERT_EQ(t.Clipstring, "J||");
    t.PanelSchliessen();

    t.ZelleLoslassen(1, TTexterForm::colKurzitems);
    EXPECT_EQ(t.EditElement, 0);
    EXPECT_TRUE(t.ItemGrid->isHidden());
    EXPECT_TRUE(t.UebertragenBtn->isHidden());
    EXPECT_EQ(t.ItemGrid->rowCount(), 0);
    t.Kopieren();
    t.Einfuegen();
    t.VonVorherigerUebertragen();
    t.Uebertragen();
    EXPECT_EQ(t.Clipstring, "J||");
    EXPECT_FALSE(t.ffbgChanged);
    t.PanelUebernehmen();
    EXPECT_EQ(t.Zelle(1, TTexterForm::colKurzitems), "");

    // Back on a question with items, "übertragen" is offered again.
    t.ZelleLoslassen(0, TTexterForm::colItems);
    EXPECT_FALSE(t.UebertragenBtn->isHidden());
    EXPECT_EQ(t.ItemGrid->rowCount(), 3);
}
