// The main window's paper layout command: the start action "druck" prints at once without a printer
// into the PDF file the print dialog names and ends the program; the style travels back into the
// survey.
#include "common/base/pathutils.h"
#include "common/layoutview/formulargestaltung.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/hauptdlg.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"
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

class HubGestaltungTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten")) && QDir().mkpath(path("out")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        SetPrompt(&prompt);
        TableForm = new TTableForm;
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
    }
    void TearDown() override {
        dlg.reset();
        delete TableForm;
        TableForm = nullptr;
        SetPrompt(nullptr);
    }
    TestPrompt prompt;
    std::unique_ptr<THauptDlg> dlg;
};

TEST_F(HubGestaltungTest, TheActionDruckPrintsThePaperFormWithoutAPrinterAndEnds) {
    TSurveyGenerator g;
    g.typen = QStringLiteral("awsmf");
    g.fragen = 6;
    g.antworten = 2;
    QString error;
    ASSERT_TRUE(g.Generate(path("daten/umfrage.qdf"), &error)) << error.toStdString();
    const QString pdf = path("out/druck.pdf");
    bool layoutGezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (auto* pd = qobject_cast<QPrintDialog*>(d)) {
            EXPECT_EQ(pd->printer()->copyCount(), 2);
            pd->printer()->setOutputFileName(pdf);
            return 1;
        }
        if (auto* layout = qobject_cast<TFormularGestaltungsForm*>(d)) {
            layoutGezeigt = true;
            EXPECT_EQ(layout->TypPnl->text(), QStringLiteral("kein Drucker"));
            QElapsedTimer t;
            t.start();
            while (layout->isVisible() && t.elapsed() < 10000)
                QTest::qWait(20);
            return kDialogResult;
        }
        return 2;
    });
    dlg = std::make_unique<THauptDlg>();
    dlg->SetKommandozeile(path("daten/umfrage.qdf") + "&sman&druck=2");
    dlg->show();
    EXPECT_TRUE(layoutGezeigt);
    const QString info = QString::fromUtf8(runTool("pdfinfo", {pdf}).out);
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(QFileInfo::exists(path("daten/umfrage.cfg"))) << "the style went back into the survey";
    EXPECT_TRUE(sqlite(path("daten/umfrage.qdf"), "SELECT fm_cfg FROM props").contains("[Print]"));
}
