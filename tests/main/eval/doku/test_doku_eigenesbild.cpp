// An evaluation inserted into the documentation keeps a picture of its own: filed while the picture
// name is still the scratch picture "temp.jpg", it is given its own file through the save dialog,
// and the next chart drawn for the documentation changes neither that file nor the page.
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>

namespace {

class DokuEigenesBildTest : public AuswertTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        datenOrdnerImTest();
        umfrage(QStringLiteral("as"), 4);
        for (int i = 0; i < 40; ++i)
            sb->addRecord({1 << (i % 4), i % 3 + 1});
    }

    // The text step reached as a user can without naming the picture: from the picture step to the
    // HTML page, then one step back.
    TDokuSeite& textSchrittOhneName() {
        TDokuSeite& d = dokuSeite();
        EXPECT_EQ(d.GetBildname(), QStringLiteral("temp.jpg"));
        d.HTMLPageBtn->click();
        d.ZuruckBtn->click();
        EXPECT_EQ(d.Notebook2->currentIndex(), 1);
        return d;
    }
};

} // namespace

TEST_F(DokuEigenesBildTest, AnEvaluationInsertedUnderTheScratchPictureGetsAPictureOfItsOwn) {
    TDokuSeite& d = textSchrittOhneName();
    const QString temp = d.DokuOrdner() + QStringLiteral("temp.jpg");
    const QByteArray bild = readFile(temp);
    ASSERT_FALSE(bild.isEmpty());
    const int vorher = int(d.Doku.Abschnitte.size());
    const QString eigen = d.DokuOrdner() + QStringLiteral("eigen.jpg");
    // Asked whether to overwrite, the answer is No (which leads to the save dialog as well).
    prompt.answer = mrNo;
    QStringList dialoge;
    {
        ScopedModalResponder r([&](QDialog* dlg) {
            auto* fd = qobject_cast<QFileDialog*>(dlg);
            if (!fd)
                return int(mrCancel);
            dialoge << fd->windowTitle();
            fd->selectFile(eigen);
            return int(mrOk);
        });
        d.InsertBtn->click();
    }
    EXPECT_EQ(dialoge, QStringList{QStringLiteral("Auswertungsgrafik speichern")});
    ASSERT_EQ(d.Doku.Abschnitte.size(), vorher + 1);
    const int neu = d.AktuellerAbschnitt();
    ASSERT_GE(neu, 0);
    EXPECT_EQ(d.Doku.Abschnitte.at(neu).Eintraege.value(2), QStringLiteral("eigen.jpg"));
    EXPECT_EQ(readFile(eigen), bild);

    // The next chart drawn for the documentation replaces the scratch picture only.
    d.BildgroesseWaehlen(1);
    ASSERT_NE(readFile(temp), bild);
    EXPECT_EQ(readFile(eigen), bild);
    const QString seite = d.DokuSeiteErzeugen().join(QLatin1Char('\n'));
    EXPECT_TRUE(seite.contains(QStringLiteral("eigen.jpg"))) << seite.toStdString();
    EXPECT_FALSE(seite.contains(QStringLiteral("temp.jpg"))) << seite.toStdString();
}

TEST_F(DokuEigenesBildTest, TheSaveDialogInsistsOnAnotherFileThanTheScratchPicture) {
    TDokuSeite& d = textSchrittOhneName();
    const int vorher = int(d.Doku.Abschnitte.size());
    // The scratch picture chosen again: the dialog comes back; cancelled then: nothing inserted.
    int gezeigt = 0;
    {
        ScopedModalResponder r([&](QDialog* dlg) {
            auto* fd = qobject_cast<QFileDialog*>(dlg);
            if (!fd || ++gezeigt > 1)
                return int(mrCancel);
            fd->selectFile(d.DokuOrdner() + QStringLiteral("temp.jpg"));
            return int(mrOk);
        });
        prompt.answer = mrYes;
        EXPECT_FALSE(d.AuswertungEinfuegen());
    }
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(d.Doku.Abschnitte.size(), vorher);
    EXPECT_FALSE(d.Doku.Geaendert);
}
