// The build's check of the help topics (help/themenpruefung.cmake) on small source trees: it finds
// the topic numbers in every form the programs write them (literal calls, both arms of a choice, a
// call over several lines, numbers marked with HilfeThema, the F1 topic of a window), stops the build
// naming the topic and its file when one has no page, and stops it when the help names a page file
// that does not exist.
#include "tempdir.h"
#include "tooltest.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

const QByteArray kQuellen = R"(#include "platform/ui/helptopic.h"
void a() { ShowHelpTopic(14); }
void b(bool z) { ShowHelpTopic(z ? 10 : 20); }
void c(QWidget* w) {
    HilfeThemaSetzen(w,
                     3202);
}
const int gemerkt = HilfeThema(75);
int thema() { return HilfeThemaVon(nullptr); } // 7 is no topic here
)";

QByteArray projekt(const QList<int>& themen, const QByteArray& seite = "seiten/a.html") {
    QByteArray p = "<QtHelpProject version=\"1.0\"><filterSection><keywords>\n";
    for (int t : themen)
        p += "<keyword name=\"x\" id=\"thema." + QByteArray::number(t) + "\" ref=\"" + seite + "#k\"/>\n";
    p += "</keywords><files><file>seiten/a.html</file></files></filterSection></QtHelpProject>\n";
    return p;
}

} // namespace

class ThemenPruefung : public TempDirTest {
protected:
    void SetUp() override {
        writeFile("wurzel/prog/fenster.cpp", kQuellen);
        writeFile("wurzel/tests/test.cpp", "ShowHelpTopic(999);"); // not among the folders read
        writeFile("hilfe/seiten/a.html", "<h1>A</h1>");
    }
    ToolResult pruefen(const QByteArray& qhp) {
        writeFile("hilfe/orvanto.qhp", qhp);
        return runTool(QStringLiteral(ORV_CMAKE),
                       {"-DWURZEL=" + path("wurzel"), "-DORDNER=prog,fehlt",
                        "-DPROJEKT=" + path("hilfe/orvanto.qhp"), "-DAUSGABE=" + path("themen.txt"),
                        "-DSTEMPEL=" + path("stempel"), "-P", QStringLiteral(ORV_THEMENPRUEFUNG)});
    }
};

TEST_F(ThemenPruefung, FindsEveryFormOfTopicNumberAndListsThem) {
    const ToolResult r = pruefen(projekt({10, 14, 20, 75, 3202}));
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(readFile(path("themen.txt")),
              "10 prog/fenster.cpp\n14 prog/fenster.cpp\n20 prog/fenster.cpp\n75 prog/fenster.cpp\n"
              "3202 prog/fenster.cpp\n");
    EXPECT_TRUE(QFile::exists(path("stempel")));
}

TEST_F(ThemenPruefung, ATopicWithoutAPageStopsTheBuild) {
    const struct {
        QList<int> themen;
        QByteArray fehlt;
    } faelle[] = {{{10, 14, 20, 75}, "Hilfethema 3202 (prog/fenster.cpp) hat keine Seite"},
                  {{14, 20, 75, 3202}, "Hilfethema 10 (prog/fenster.cpp) hat keine Seite"},
                  {{10, 14, 20, 3202}, "Hilfethema 75 (prog/fenster.cpp) hat keine Seite"}};
    for (const auto& f : faelle) {
        const ToolResult r = pruefen(projekt(f.themen));
        EXPECT_FALSE(r.ok()) << f.fehlt.toStdString();
        EXPECT_TRUE(r.err.contains(f.fehlt)) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path("themen.txt")));
    }
}

TEST_F(ThemenPruefung, APageFileThatDoesNotExistStopsTheBuild) {
    const ToolResult r = pruefen(projekt({10, 14, 20, 75, 3202}, "seiten/fehlt.html"));
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.err.contains("seiten/fehlt.html")) << r.err.toStdString();
}
