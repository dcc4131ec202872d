// Started without any orvanto4.ini, every program that offers the user a questionnaire from the data
// folder starts its offer in the settings' default "[user]orvanto4/": the file dialogs of the raw
// list, the screen interview, the screen designer, the web data wizard and the TAN generator, the
// questionnaire field of the RTF wizard, and the interview starter's list.
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/bsigestalter.h"
#include "interview/bsistarterform.h"
#include "interview/interviewlaunchform.h"
#include "main/design/rtfwiz/uovrtfwiz.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "rawlist/rawdataviewform.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"
#include "webfetch/wizwwwadd.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

class DatenordnerProgramme : public TempDirTest {
protected:
    void SetUp() override {
        TableForm = &tf;
        QDir().mkpath(path("bin"));
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
    }
    void TearDown() override { TableForm = nullptr; }

    // The folder of the file dialog `ausloesen` opens (answered with cancel).
    static QString dialogOrdner(const std::function<void()>& ausloesen) {
        QString ordner;
        ScopedModalResponder antwort([&](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d); f && ordner.isEmpty())
                ordner = f->directory().absolutePath();
            return 2;
        });
        ausloesen();
        return ordner;
    }

    TTableForm tf;
    TestPrompt prompt{true};
};

} // namespace

TEST_F(DatenordnerProgramme, QuestionnaireOffersStartInTheDefaultDataFolder) {
    ASSERT_FALSE(QFileInfo::exists(path("bin/orvanto4.ini")));
    const QString daten = QDir::homePath() + QStringLiteral("/Documents/orvanto4");
    ASSERT_TRUE(QDir().mkpath(daten));
    QFile umfrage(daten + QStringLiteral("/Umfrage.qdf"));
    ASSERT_TRUE(umfrage.open(QIODevice::WriteOnly));
    umfrage.close();
    const QString bin = path("bin");
    struct Fall {
        const char* programm;
        std::function<QString()> ordner;
    };
    const QList<Fall> faelle = {
        {"rawdata_view",
         [&] {
             Trawdata_viewForm start(&tf, bin);
             return dialogOrdner([&] { start.BefragungStarten(); });
         }},
        {"screen_runner",
         [&] {
             TBSIstarterForm start(&tf, bin);
             return dialogOrdner([&] { start.Starten(); });
         }},
        {"screen_designer",
         [&] {
             TBSIStarter start(&tf, bin);
             return dialogOrdner([&] { start.Starten(); });
         }},
        {"OVwwwAdd",
         [&] {
             Settings().IniEinlesen(ProgramFolder() + QStringLiteral("orvanto4.ini"), ProgramFolder());
             TWWWaddWizard w(tf, nullptr, {QStringLiteral("OVwwwAdd")});
             return dialogOrdner([&] { w.Starten(); });
         }},
        {"orvtan",
         [&] {
             Settings().IniEinlesen();
             TTanDlg dlg;
             return dialogOrdner([&] { dlg.TansOpenBtnClick(); });
         }},
        {"RTF wizard",
         [&] {
             Settings().IniEinlesen();
             TOvRtfWizForm w(nullptr, &tf);
             return QDir::cleanPath(w.FbgNameEd->text());
         }},
        {"interview_launch",
         [&] {
             Settings().IniEinlesen();
             TInterview_launchForm f(bin);
             f.show();
             const QListWidgetItem* eintrag = f.ListBox1->item(0);
             return eintrag ? QFileInfo(eintrag->data(Qt::UserRole).toString()).absolutePath() : QString();
         }},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.ordner(), daten) << f.programm;
}
