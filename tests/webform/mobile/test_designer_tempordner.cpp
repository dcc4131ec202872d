// Both web form designers work in the user's own temporary folder, never in the computer's shared
// one, and a file there that cannot be written is named once, with its reason in German.
#include "common/base/pathutils.h"
#include "tempdir.h"
#include "qstringprint.h"
#include "webform/core/webformular.h"
#include "webform/mobile/mobilformular.h"
#include "webformfixture.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

// One designer's generation: its working folder and the generation itself.
struct Designer {
    const char* name;
    std::function<QString(TTableForm&)> tempOrdner;
    std::function<TErzeugung(TTableForm&, const QString& tempOrdner)> erzeugen;
};

const Designer kDesigner[] = {
    {"classic", [](TTableForm& tf) { return TWebFormular(tf, TestProgrammOrdner()).TempOrdner; },
     [](TTableForm& tf, const QString& ordner) {
         TWebFormular f(tf, TestProgrammOrdner());
         f.TempOrdner = ordner;
         f.Optionen.Dsp = StatischeDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
         return f.HtmlSeiteErzeugen();
     }},
    {"mobile", [](TTableForm& tf) { return TMobilFormular(tf, TestProgrammOrdner()).TempOrdner; },
     [](TTableForm& tf, const QString& ordner) {
         TMobilFormular f(tf, TestProgrammOrdner());
         f.TempOrdner = ordner;
         f.Optionen.Dsp = StatischeDsp(QStringLiteral("http://127.0.0.1:9/dsp/"));
         return f.SeiteErzeugen();
     }},
};

class DesignerTempordner : public TempDirTest {
protected:
    void SetUp() override { HostileSurvey(tf, path(QStringLiteral("hostile.qdf"))); }
    TTableForm tf;
};

} // namespace

TEST_F(DesignerTempordner, TheMarkerAndThePreviewGoToTheUsersOwnFolder) {
    for (const Designer& d : kDesigner) {
        SCOPED_TRACE(d.name);
        const QString ordner = d.tempOrdner(tf);
        EXPECT_EQ(ordner, GetTempFolder());
        EXPECT_NE(AddBackslash(QDir::cleanPath(ordner)), AddBackslash(QDir::tempPath()));
        const TErzeugung e = d.erzeugen(tf, ordner);
        ASSERT_TRUE(e.ok) << e.fehler.toStdString();
        EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("browserstart.txt")));
        EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/browserstart.txt")));
    }
}

TEST_F(DesignerTempordner, AMarkerThatCannotBeWrittenIsNamedOnceInGerman) {
    for (const Designer& d : kDesigner) {
        SCOPED_TRACE(d.name);
        const QString ordner = path(QStringLiteral("tmp-") + QLatin1String(d.name) + QLatin1Char('/'));
        // A folder stands where the marker goes: the rename onto it fails.
        QDir().mkpath(ordner + QStringLiteral("browserstart.txt/belegt"));
        const TErzeugung e = d.erzeugen(tf, ordner);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.fehler, QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: Das Ziel ist ein Ordner")
                                .arg(ordner + QStringLiteral("browserstart.txt")));
    }
}
