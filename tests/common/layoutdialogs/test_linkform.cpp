// The link form with its web view (Qt WebEngine, offscreen): the view is made when the form is
// first shown, shows a local page, and a link without caption takes the page's title.
#include "common/layoutdialogs/uholegrafikdlg.h"
#include "common/layoutdialogs/ulinkform.h"
#include "common/layoutdialogs/ulistdropdowndlg.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "platform/browser/browserview.h"
#include "platform/ui/modalresponder.h"
#include "tests/support/browserumgebung.h"
#include "tempdir.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextCursor>
#include <QUrl>

#include <gtest/gtest.h>

// The program's long-lived forms come in start order: picture picker, list drop-down dialog, link
// form, link memo form; they go with their owner.
TEST(LayoutFormen, MadeInStartOrderAndGoneWithTheirOwner) {
    {
        QWidget programm;
        LayoutFormenAnlegen(&programm);
        QStringList klassen;
        for (QObject* c : programm.children())
            klassen << QString::fromLatin1(c->metaObject()->className());
        EXPECT_EQ(klassen.join(QLatin1Char(',')),
                  QStringLiteral("THoleGrafikDlg,TListDropDownDlg,TLinkform,TLinkMemoForm"));
        EXPECT_EQ(Linkform->WebBrowser1, nullptr);
    }
    EXPECT_TRUE(Linkform.isNull());
    EXPECT_TRUE(LinkMemoForm.isNull());
}

class LinkformTest : public TempDirTest {
protected:
    void TearDown() override {
        // The web view goes before the engine's profile does at the end of the program.
        delete Linkform.data();
        delete LinkMemoForm.data();
        delete HoleGrafikDlg.data();
        delete ListDropDownDlg.data();
    }
    QString seite() {
        return QUrl::fromLocalFile(writeFile(QStringLiteral("seite.html"),
                                             "<html><head><title>Testseite der Umfrage</title></head>"
                                             "<body>Hallo</body></html>"))
            .toString();
    }
    // Loads the address in the form's view and waits for the page.
    static bool laden(TLinkform* f, const QString& adresse) {
        QSignalSpy fertig(f->WebBrowser1, &TBrowserView::NavigationFertig);
        f->UrlEd->setText(adresse);
        f->Navigieren();
        return fertig.wait(60000) && fertig.first().first().toBool();
    }
};

TEST_F(LinkformTest, TheViewComesWithTheFirstShowAndGivesTheTitle) {
    LayoutFormenAnlegen();
    EXPECT_EQ(Linkform->WebBrowser1, nullptr);
    const QString adresse = seite();
    Linkform->Sethref(QStringLiteral("|<a href=\"") + adresse + QStringLiteral("\" target=\"_blanc\">x</a>|"));
    EXPECT_EQ(Linkform->UrlEd->text(), adresse);
    Linkform->show();
    ASSERT_NE(Linkform->WebBrowser1, nullptr);
    ASSERT_TRUE(laden(Linkform, adresse));
    EXPECT_EQ(Linkform->windowTitle(), QStringLiteral("Testseite der Umfrage"));
    Linkform->SetBeschriftung(QString());
    EXPECT_EQ(Linkform->Beschriftung(), QStringLiteral("Testseite der Umfrage"));
    Linkform->SetBeschriftung(QStringLiteral("eigene"));
    EXPECT_EQ(Linkform->href(), QStringLiteral("|<a href=\"") + adresse + QStringLiteral("\" target=\"_blank\">eigene</a>|"));
    Linkform->hide();

    // Through the memo form: a link inserted at the caret, captioned with the page's title.
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Mehr dazu: "));
    memo.moveCursor(QTextCursor::End);
    LinkMemoForm->aMemo = &memo;
    ScopedModalResponder r([&](QDialog*) { return laden(Linkform, adresse) ? 1 : 2; });
    ASSERT_TRUE(LinkMemoForm->LinkEinfuegen());
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("Mehr dazu: |<a href=\"") + adresse +
                                      QStringLiteral("\" target=\"_blank\">Testseite der Umfrage</a>|"));
}
