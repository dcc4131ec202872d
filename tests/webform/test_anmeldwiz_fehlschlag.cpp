// The registration wizard of the classic designer after an attempt that did not register: a refused
// connection, a registration the collection point refuses, and a survey it already holds. Only
// Zurück and Abbrechen lead on from a failed attempt ("Fertig stellen" stays off, so no page beyond
// the report and no word of an existing survey); the page of an existing survey goes on only by
// its box; Zurück leads to a new attempt that succeeds. The side strip shows its two lines whole,
// however narrow the wizard is made.
#include "designerfixture.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "webform/designer/anmeldwiz.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QtMath>
#include <gtest/gtest.h>

#include <functional>

using namespace Webform;

namespace {

class AnmeldWizFehlschlag : public DesignerTest {
protected:
    // The wizard on its data page, filled in, for a collection point at `adresse`.
    void vorbereiten(TAnmeldWiz& w, const QString& adresse) {
        AnmeldWizEinrichten(w, adresse);
        w.show();
        w.nextBtn->click();
        ASSERT_EQ(w.Notebook1->currentIndex(), 2);
        for (auto [e, t] : {std::pair{w.VornamenEd, "Joe"}, {w.Namened, "Meier"}, {w.EmailEd, "jo@example.de"},
                            {w.PwEd, "befrag1"}, {w.PwEd2, "befrag1"}, {w.ServerPwEd, "server1"}}) {
            e->setText(QString::fromLatin1(t));
            emit e->textEdited(e->text());
        }
        ASSERT_TRUE(w.nextBtn->isEnabled());
    }
    // After a failed attempt: on the report page, Zurück and Abbrechen only.
    void nurZurueckUndAbbrechen(TAnmeldWiz& w) {
        EXPECT_EQ(w.Notebook1->currentIndex(), 3);
        EXPECT_EQ(w.SeitenPnl->text(), QString("[4 von 4]"));
        EXPECT_FALSE(w.fertig);
        EXPECT_FALSE(w.fertigbtn->isEnabled());
        EXPECT_FALSE(w.nextBtn->isEnabled());
        EXPECT_TRUE(w.backbtn->isEnabled());
        EXPECT_TRUE(w.cancelbtn->isEnabled());
        // A click on the disabled buttons does nothing.
        w.fertigbtn->click();
        w.nextBtn->click();
        EXPECT_EQ(w.Notebook1->currentIndex(), 3);
        EXPECT_NE(w.HeaderPnl->text(), QString("Daten auf dem Datensammelpunkt"));
    }
    QString dspAdresse() const { return dsp_->url("http", "/dsp/"); }
};

} // namespace

TEST_F(AnmeldWizFehlschlag, AFailedAttemptLeadsOnlyBackOrOut) {
    struct Fall {
        const char* name;
        std::function<QString()> adresse; // of the collection point
        std::function<void()> vorher;
        QString status;
    } faelle[] = {
        {"refused connection",
         [] { return QStringLiteral("http://127.0.0.1:%1/dsp/").arg(TDspDouble::closedPort()); }, [] {},
         "Fehler beim Verbindungsversuch!"},
        {"registration refused", [this] { return dspAdresse(); },
         [] { dsp_->script("ovanmeld.php", {{"body", "Fehler: Serverkennwort falsch"}}); },
         "Fehler: Anmeldung ist nicht gelungen!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        dsp_->control({{"cmd", "reset"}});
        f.vorher();
        TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
        vorbereiten(w, f.adresse());
        w.nextBtn->click();
        EXPECT_EQ(w.StatusLbl->text(), f.status) << w.LogEd->toPlainText().toStdString();
        nurZurueckUndAbbrechen(w);
        EXPECT_FALSE(w.DspInfo3().FbgRegistered);
        w.cancelbtn->click();
        EXPECT_EQ(w.result(), mrCancel);
    }
}

TEST_F(AnmeldWizFehlschlag, ZurueckAfterAFailureLeadsToANewAttempt) {
    dsp_->script("ovanmeld.php", {{"body", "Fehler: Serverkennwort falsch"}});
    TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
    vorbereiten(w, dspAdresse());
    w.nextBtn->click();
    nurZurueckUndAbbrechen(w);
    w.backbtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 2);
    EXPECT_FALSE(w.fertigbtn->isEnabled());
    // The server password typed again: Weiter sends the registration anew.
    w.ServerPwEd->setText("server1");
    emit w.ServerPwEd->textEdited(w.ServerPwEd->text());
    EXPECT_TRUE(w.nextBtn->isEnabled());
    dsp_->unscript("ovanmeld.php");
    w.nextBtn->click();
    EXPECT_TRUE(w.fertig) << w.LogEd->toPlainText().toStdString();
    EXPECT_EQ(w.fertigbtn->text(), QString("Beenden"));
    EXPECT_TRUE(w.fertigbtn->isEnabled());
    EXPECT_FALSE(w.backbtn->isEnabled());
    w.fertigbtn->click();
    EXPECT_EQ(w.result(), mrOk);
}

TEST_F(AnmeldWizFehlschlag, AnExistingSurveyGoesOnOnlyByItsBoxAndANewAttemptMustSucceed) {
    dsp_->control({{"cmd", "survey"}, {"name", "Umfrage_DSP"}, {"pw", "befrag1"}, {"spw", "server1"},
                   {"data", QJsonArray{"1", "2"}}, {"last", 1700000000}});
    TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
    vorbereiten(w, dspAdresse());
    w.nextBtn->click();
    ASSERT_EQ(w.Notebook1->currentIndex(), 4);
    EXPECT_EQ(w.BestandAnzahlLbl->text(), QString("2"));
    EXPECT_FALSE(w.fertig);
    EXPECT_FALSE(w.fertigbtn->isEnabled());
    EXPECT_FALSE(w.nextBtn->isEnabled());
    EXPECT_TRUE(w.cancelbtn->isEnabled());
    w.fertigbtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 4);
    // Deleted and registered anew, but the new registration is refused: back or out only.
    w.LoeschDSBtn->click();
    ASSERT_TRUE(w.nextBtn->isEnabled());
    dsp_->script("ovanmeld.php", {{"body", "Fehler: Serverkennwort falsch"}});
    w.nextBtn->click();
    QTRY_COMPARE_WITH_TIMEOUT(w.StatusLbl->text(), QString("Fehler: Anmeldung ist nicht gelungen!"), 30000);
    nurZurueckUndAbbrechen(w);
}

TEST_F(AnmeldWizFehlschlag, TheSideStripShowsItsLinesWhole) {
    TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    if (!w.Bild->pixmap().isNull())
        GTEST_SKIP() << "the program folder has its own picture";
    // As narrow as the wizard goes (a wider font gives its pages more to hold): the strip's text
    // laid out as its label lays it out, no line wider than the label's room.
    w.resize(1, w.height());
    QCoreApplication::processEvents();
    QTextDocument doc;
    doc.setDefaultFont(w.Bild->font());
    doc.setDocumentMargin(0);
    doc.setHtml(w.Bild->text());
    EXPECT_EQ(doc.toPlainText().replace(QChar::LineSeparator, u'\n'), QString("Befragung auf\nDSP anmelden"));
    EXPECT_LE(qCeil(doc.idealWidth()), w.Bild->contentsRect().width() - 2 * w.Bild->margin());
}

// As meant, not a fault: with the internet reached the wizard goes from its description straight to
// the data ("[1 von 4]" to "[3 von 4]", past the online question it needs only without a
// connection), and the box of the traffic log reads "error log".
TEST_F(AnmeldWizFehlschlag, TheOnlineQuestionIsLeftOutWhenTheInternetIsReached) {
    TAnmeldWiz w(dsp, QDir(daten()).filePath("Umfrage.qdf"), nullptr);
    w.show();
    EXPECT_EQ(w.SeitenPnl->text(), QString("[1 von 4]"));
    w.nextBtn->click();
    EXPECT_EQ(w.HeaderPnl->text(), QString("Daten eingeben"));
    EXPECT_EQ(w.SeitenPnl->text(), QString("[3 von 4]"));
    EXPECT_TRUE(w.InternetCbx->isChecked());
    EXPECT_EQ(w.ErrorLogCbx->text(), QString("error log"));
}
