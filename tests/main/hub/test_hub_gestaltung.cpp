// The main window's paper layout command: the start action "druck" prints at once without a printer
// into the PDF file the print dialog names and ends the program; the style travels back into the
// survey.
#include "common/layoutview/formulargestaltung.h"
#include "hubfixture.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTest>

class HubGestaltungTest : public HubFixture {
protected:
    // Set in the constructor because googletest runs it before SetUp(); the test calls starten()
    // itself with its own command line.
    HubGestaltungTest() { fensterBeimStart = false; }
};

TEST_F(HubGestaltungTest, TheActionDruckPrintsThePaperFormWithoutAPrinterAndEnds) {
    survey("umfrage.qdf", 2, 6);
    const QString pdf = path("out/druck.pdf");
    bool layoutGezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (auto* pd = qobject_cast<QPrintDialog*>(d)) {
            // The two copies come from "druck=2" on the command line. The output file has to be
            // set before the dialog is accepted, as there is no printer to take the pages.
            EXPECT_EQ(pd->printer()->copyCount(), 2);
            pd->printer()->setOutputFileName(pdf);
            return 1;
        }
        if (auto* layout = qobject_cast<TFormularGestaltungsForm*>(d)) {
            layoutGezeigt = true;
            EXPECT_EQ(layout->TypPnl->text(), QStringLiteral("kein Drucker"));
            QElapsedTimer t;
            t.start();
            // qWait() keeps the event loop running, so the layout window can print and close by
            // itself. After 60 seconds the loop gives up, so a window that stays open cannot hang
            // the test.
            while (layout->isVisible() && t.elapsed() < 60000)
                QTest::qWait(20);
            return kDialogResult;
        }
        return 2;
    });
    starten({}, path("daten/umfrage.qdf") + "&sman&druck=2");
    EXPECT_TRUE(layoutGezeigt);
    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}).out);
    // The line break right after the 2 keeps 20 or 21 pages from matching.
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(QFileInfo::exists(path("daten/umfrage.cfg"))) << "the style went back into the survey";
    EXPECT_TRUE(sqlite(path("daten/umfrage.qdf"), "SELECT fm_cfg FROM props").contains("[Print]"));
}
