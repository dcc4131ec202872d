// The help viewer: the window shows a topic's page, says so when a topic has none or the help is
// missing, and finds pages through its index; the viewer program started by a program shows the
// topics it is handed, the same process serving every further request, and ends with the program's
// request to end; the help hook a program installs at start reports a viewer that cannot start.
#include "platform/help/hilfebrowser.h"
#include "platform/help/hilfefenster.h"
#include "platform/help/hilfeviewer.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"

#include <QApplication>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kSammlung = QStringLiteral(ORV_BIN_DIR "/hilfe/orvanto.qhc");
const QString kViewer = QStringLiteral(ORV_BIN_DIR "/OrvHilfe");

bool seiteIst(const QUrl& url, const QString& datei, const QString& anker = {}) {
    return url.path().endsWith(QLatin1Char('/') + datei) && url.fragment() == anker;
}

bool wartenAufSeite(int thema, const QString& datei) {
    return QTest::qWaitFor(
        [&] { return HilfeViewerThema() == thema && seiteIst(QUrl(HilfeViewerSeite()), datei); }, 30000);
}

} // namespace

TEST(HilfeFenster, ShowsTheTopicsPageWithItsTitle) {
    THilfeFenster f(kSammlung);
    QSignalSpy gezeigt(&f, &THilfeFenster::ThemaGezeigt);
    const struct {
        int thema;
        const char* datei;
        const char* anker;
        const char* titel;
    } faelle[] = {{19, "listeneingabe.html", "", "Orvanto Hilfe – Listeneingabe"},
                  {9400, "bildschirminterview.html", "fragen", "Orvanto Hilfe – Das Bildschirminterview"},
                  {0, "hauptfenster.html", "", "Orvanto Hilfe – Das Fragebogenprogramm"}};
    for (const auto& c : faelle) {
        EXPECT_TRUE(f.ThemaZeigen(c.thema));
        EXPECT_TRUE(seiteIst(f.Seite(), QString::fromUtf8(c.datei), QString::fromUtf8(c.anker)))
            << f.Seite().toString().toStdString();
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titel));
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(gezeigt.isEmpty());
        EXPECT_EQ(gezeigt.takeLast().at(0).toInt(), c.thema);
    }
}

TEST(HilfeFenster, SaysSoWhenATopicHasNoPageOrTheHelpIsMissing) {
    THilfeFenster f(kSammlung);
    EXPECT_FALSE(f.ThemaZeigen(12345));
    EXPECT_TRUE(
        f.Browser()->toPlainText().contains(QStringLiteral("Zum Hilfethema 12345 gibt es keine Seite.")));

    THilfeFenster ohne(QStringLiteral(ORV_BIN_DIR "/fehlt/orvanto.qhc"));
    EXPECT_FALSE(ohne.ThemaZeigen(1));
    EXPECT_TRUE(ohne.isVisible());
    EXPECT_TRUE(ohne.Browser()->toPlainText().contains(QStringLiteral("Die Hilfe wurde nicht gefunden")));
}

TEST(HilfeFenster, TheIndexLeadsToAPage) {
    THilfeFenster f(kSammlung);
    f.ThemaZeigen(1);
    QHelpIndexModel* index = f.Engine()->indexModel();
    ASSERT_TRUE(QTest::qWaitFor([&] { return index->rowCount() > 0; }, 30000));
    f.Reiter()->setCurrentIndex(1);
    f.IndexSuche()->setText(QStringLiteral("Kreuztabelle"));
    ASSERT_GE(f.Engine()->indexWidget()->model()->rowCount(), 1);
    f.Engine()->indexWidget()->setCurrentIndex(f.Engine()->indexWidget()->model()->index(0, 0));
    QTest::keyClick(f.IndexSuche(), Qt::Key_Return);
    EXPECT_TRUE(seiteIst(f.Seite(), QStringLiteral("auswertung_kreuztabelle.html")))
        << f.Seite().toString().toStdString();
}

class HilfeViewer : public ::testing::Test {
protected:
    void SetUp() override { SetHilfeViewerProgramm(kViewer); }
    void TearDown() override {
        HilfeViewerBeenden();
        SetHilfeViewerProgramm(QString());
    }
};

TEST_F(HilfeViewer, OneViewerShowsEveryTopicItIsHandedAndEndsWhenAsked) {
    QString fehler;
    ASSERT_TRUE(HilfeViewerZeigen(19, &fehler)) << fehler.toStdString();
    ASSERT_TRUE(wartenAufSeite(19, QStringLiteral("listeneingabe.html"))) << HilfeViewerSeite().toStdString();
    const qint64 prozess = HilfeViewerProzess();
    ASSERT_GT(prozess, 0);

    ASSERT_TRUE(HilfeViewerZeigen(35));
    ASSERT_TRUE(wartenAufSeite(35, QStringLiteral("auswertung_merkmal.html")));
    EXPECT_EQ(HilfeViewerProzess(), prozess); // the open viewer, not a second one

    HilfeViewerBeenden();
    EXPECT_FALSE(HilfeViewerLaeuft());
    // The next request starts a new viewer.
    ASSERT_TRUE(HilfeViewerZeigen(86));
    ASSERT_TRUE(wartenAufSeite(86, QStringLiteral("orvreport.html")));
    EXPECT_NE(HilfeViewerProzess(), prozess);
}

TEST_F(HilfeViewer, AViewerThatCannotStartIsReportedInGerman) {
    SetHilfeViewerProgramm(QStringLiteral(ORV_BIN_DIR "/fehlt/OrvHilfe"));
    QString fehler;
    EXPECT_FALSE(HilfeViewerZeigen(1, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("wurde nicht gefunden"))) << fehler.toStdString();
    EXPECT_FALSE(HilfeViewerLaeuft());

    // The hook a program installs at start shows that reason in a message.
    ProgrammStartEinrichten(*qApp);
    QString meldung;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* box = qobject_cast<QMessageBox*>(d))
            meldung = box->text();
        return 1;
    });
    ShowHelpTopic(1);
    EXPECT_TRUE(meldung.contains(QStringLiteral("Das Hilfeprogramm"))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("wurde nicht gefunden")));
    SetHelpHandler({});
}
