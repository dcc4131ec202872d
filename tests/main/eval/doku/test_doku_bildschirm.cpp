// The documentation page on a real X display with a window manager (run by mit_fenstermanager.sh
// on a virtual screen): an evaluation of the example survey appended, then the HTML preview in the
// browser view; its picture (doku_html_vorschau.png) is saved to ORV_SCREENSHOT_DIR, or else to the
// build's screenshots folder.
#include "beispielumfrage.h"
#include "browserumgebung.h"
#include "common/controls/tabsetx.h"
#include "farbanzahl.h"
#include "main/eval/charts/picnamedlg.h"
#include "main/eval/doku/dokuseite.h"
#include "main/eval/window/auswertform.h"
#include "platform/ui/modalresponder.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QTabBar>

#include <gtest/gtest.h>

TEST(DokuBildschirm, HtmlVorschau) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no X display";
    Beispielumfrage beispiel;
    ASSERT_TRUE(beispiel.oeffnen());
    const QString altDaten = Settings().DataFolder;
    Settings().DataFolder = beispiel.dir.path() + QStringLiteral("/daten/");
    {
        TAuswertform w;
        w.SetStufe(4);
        w.InitAuswertung();
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 60000));
        w.TabSet1->setCurrentIndex(int(w.TabSet1->TabPageRef().indexOf(QStringLiteral("9"))));
        TDokuSeite& d = *w.DokuSeite;
        ASSERT_TRUE(d.BildFertig());
        {
            ScopedModalResponder r([](QDialog* dlg) {
                if (auto* p = qobject_cast<TPicNameDlg*>(dlg)) {
                    p->Edit1->setText(QStringLiteral("jahrgang"));
                    return int(mrOk);
                }
                return int(mrCancel);
            });
            d.TabSet2->setCurrentIndex(1);
        }
        ASSERT_EQ(d.Doku.Abschnitte.size(), 5);
        d.Doku.Abschnitte[0].Eintraege[0] = QStringLiteral("Schülerbefragung 2026");
        d.Doku.Texte.Schreiben(QStringLiteral("Text E"), QStringLiteral("Die Jahrgangsstufen der Befragten."));
        d.TabSet2->setCurrentIndex(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d.Browser && d.Browser->Titel() == QLatin1String("File: Testseite"); },
                                    60000));
        const QImage vorschau = bild(w, QStringLiteral("doku_html_vorschau.png"));
        EXPECT_GT(Farbanzahl(vorschau), 20);
        w.SetSteuermodus(true);
        w.close();
    }
    Settings().DataFolder = altDaten;
}
