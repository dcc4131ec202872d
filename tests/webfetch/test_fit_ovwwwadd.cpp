// OVwwwAdd's window fits the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the
// wizard started as its main() starts it, with the default settings and a fresh home folder, on a
// survey with a web data file; every page, each checked and saved as a picture.
#include "common/controls/satellitenstart.h"
#include "common/surveydb/tableform.h"
#include "fensterpasst.h"
#include "platform/ui/windowplacement.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "webfetch/webzeilenmodell.h"
#include "webfetch/wizwwwadd.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

// Leads the wizard through its pages on a prepared survey and has the window checked on each. The
// survey is built and closed first, then the web data, TAN list and side file are laid beside it
// under the same base name, and only then does the wizard open it. Each click builds on the page
// reached before, so the steps cannot be reordered.
class WizardFensterTest : public TempDirTest {};

TEST_F(WizardFensterTest, EveryPageLiesOnTheScreen) {
    SatellitEinrichten(*qApp, QStringLiteral("OVwwwAdd"));
    TestPrompt prompt(true);
    QString qdf = path("Umfrage.qdf");
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> fragen;
        // Ten letters make ten questions, matching the fields F1 to F10 of the web rows below.
        for (QChar t : QStringLiteral("awsmfaswfa")) {
            TestFrage f{t, t == 'f' || t == 'm' ? 1 : 4};
            f.itemsText = "eins\r\nzwei\r\ndrei\r\nvier";
            f.kurztext = QStringLiteral("Frage vom Typ %1").arg(t);
            fragen << f;
        }
        b.create(qdf, fragen);
        b.createAnswers();
        tf.BefragungSchliessen();
    }
    QString dta = "! Speichern Sie diese Datei\r\n";
    // Rows lie ten minutes apart, so the lastdata value written below falls exactly on row 50
    // (1718000000 + 50 * 600). Every ninth row, from row 0 on, leaves F6 empty.
    for (int i = 0; i < 300; ++i)
        dta += QString("%1~TAN=K%2&F1=%3&F2=%4&F3=%5&F4=%6&F5=Text+%2&F6=%7&F7=2&F8=1&F9=ja&F10=0&OK=J\r\n")
                   .arg(1718000000 + i * 600)
                   .arg(i)
                   .arg(i % 4)
                   .arg(i % 3)
                   .arg(i % 5)
                   .arg(10 + i % 7)
                   .arg(i % 9 == 0 ? "" : "1");
    writeFile("Umfrage.dta", dta.toUtf8());
    writeFile("Umfrage.tan", "K1\r\nK2\r\nK3\r\n");
    writeFile("Umfrage.edq", "[DSPInfo]\r\nServerAdress=https://dsp.example/dsp/\r\nserverclass=p\r\n"
                             "lastdata=1718030000\r\n[security]\r\ntan=1\r\n");

    TTableForm tf;
    TWWWaddWizard w(tf, nullptr, {"OVwwwAdd", qdf});
    SetMainWindow(&w);
    w.SetProgrammOrdner(path());
    ASSERT_TRUE(w.Starten());
    w.show();
    const auto pruefen = [&](const QString& name) { FensterPruefen(w, QStringLiteral("ovwwwadd_") + name); };
    pruefen("0_aufgabe");
    w.nextBtnClick();
    pruefen("1_grunddaten");
    w.nextBtnClick();
    pruefen("2_quelle_direkt");
    // The click switches the source on the same page, which is therefore pictured twice.
    w.ServerChk->click();
    pruefen("2_quelle_datei");
    w.nextBtnClick();
    ASSERT_EQ(w.Seite(), 3) << w.StatusPnl->text().toStdString();
    // All 300 rows are shown, those before lastdata included.
    EXPECT_EQ(w.Modell()->rowCount(), 300);
    pruefen("3_daten");
    w.nextBtnClick();
    pruefen("4_zeitfenster");
    w.nextBtnClick();
    w.SelAllBtnClick(false);
    w.DublettenMarkBtnClick(1);
    // Picture numbers do not follow the order of taking: 6 comes before 5.
    pruefen("6_dubletten");
    w.nextBtnClick();
    w.FertigBtnClick();
    pruefen("5_ergebnis");
    w.Beenden(0);
    // The wizard is a local object, so the global pointer is cleared before it is destroyed.
    SetMainWindow(nullptr);
}
