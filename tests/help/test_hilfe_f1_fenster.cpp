// F1 in the windows whose help button opens the contents: the new-survey wizard, the import
// wizard, the collection point's delete wizard, the TAN list dialog and the report preview open
// the help at the page about them.
#include "common/dspfenster/uwizdspdeldlg.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/neudlg2.h"
#include "main/hub/wizimportdata.h"
#include "platform/ui/helptopic.h"
#include "report/windows/berichtsvorschau.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tools/orvtan/tandlg.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// The page the help project names for a topic, with its anchor ("seiten/x.html#a"); empty when none.
QString SeiteZumThema(int thema) {
    QFile projekt(QStringLiteral(ORV_SOURCE_DIR "/help/orvanto.qhp"));
    if (!projekt.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression re(QStringLiteral("id=\"thema\\.%1\" ref=\"([^\"]+)\"").arg(thema));
    return re.match(QString::fromUtf8(projekt.readAll())).captured(1);
}

} // namespace

class HilfeF1Fenster : public TempDirTest {
protected:
    void SetUp() override {
        HilfeTasteEinrichten(*qApp);
        vorher_ = SetHelpHandler([this](int t) { themen_ << t; });
    }
    void TearDown() override { SetHelpHandler(vorher_); }
    // F1 as the user presses it: to the focused widget of the shown window.
    QList<int> f1(QWidget& fenster) {
        fenster.show();
        fenster.activateWindow();
        QWidget* ziel = fenster.focusWidget() ? fenster.focusWidget() : &fenster;
        themen_.clear();
        QTest::keyClick(ziel, Qt::Key_F1);
        return themen_;
    }
    TestPrompt prompt{true};
    QList<int> themen_;
    HelpHandler vorher_;
};

TEST_F(HilfeF1Fenster, EachWindowOpensThePageAboutIt) {
    TTableForm tf;
    TSurveyGenerator g;
    g.fragen = 3;
    g.antworten = 2;
    ASSERT_TRUE(g.Generate(path(QStringLiteral("umfrage.qdf"))));
    ASSERT_TRUE(tf.BefragungOeffnen(path(QStringLiteral("umfrage.qdf"))));

    const struct {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> fenster;
        const char* seite;
    } faelle[] = {
        {"new survey", [] { return std::make_unique<TNeuDlgB>(); }, "seiten/neue_befragung.html"},
        {"import", [&] { return std::make_unique<TWizImportData>(tf); }, "seiten/datenimport.html"},
        {"delete on the collection point", [] { return std::make_unique<TUWizDSPdelDLG>(); },
         "seiten/dsp_abholen.html#loeschen"},
        {"TAN lists", [] { return std::make_unique<TTanDlg>(); }, "seiten/tanliste.html"},
        {"report preview",
         [&] { return std::make_unique<TBerichtsVorschau>(TPreparedReport{}, path(QStringLiteral("umfrage.qdf"))); },
         "seiten/orvreport.html"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<QWidget> w = fall.fenster();
        const QList<int> themen = f1(*w);
        ASSERT_EQ(themen.size(), 1);
        EXPECT_EQ(SeiteZumThema(themen.first()), QString::fromLatin1(fall.seite)) << themen.first();
        w->close();
    }
    tf.BefragungSchliessen();
}
