// Every library of the tree takes its kind from the build (add_library(<name> ${ORV_LIBRARY_KIND} ...);
// INTERFACE and OBJECT libraries aside): the sanitized build makes them all shared, and a library
// written as STATIC there would be copied into every shared library and program that links it.
#include "hausregeln.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

class BibliotheksartTest : public TempDirTest {};

} // namespace

TEST(Bibliotheksart, EveryLibraryTakesItsKindFromTheBuild) {
    const QStringList funde = BibliothekenMitFesterArt(QStringLiteral(ORV_SOURCE_DIR));
    EXPECT_TRUE(funde.isEmpty()) << "add_library(<name> ${ORV_LIBRARY_KIND} ...) in place of:\n"
                                 << funde.join(QLatin1Char('\n')).toStdString();
}

// The check finds a fixed kind also over several lines, and leaves the build's kind, interface and
// object libraries and build folders alone.
TEST_F(BibliotheksartTest, TheCheckFindsFixedKindsInASmallTree) {
    const QString w = path();
    writeFile(QStringLiteral("CMakeLists.txt"), "add_library(gut ${ORV_LIBRARY_KIND} a.cpp)\nadd_library(schnitt INTERFACE)\nadd_library(teile OBJECT e.cpp)\n");
    QDir().mkpath(path(QStringLiteral("teil")));
    writeFile(QStringLiteral("teil/CMakeLists.txt"), "# kind\n\nadd_library(\n  fest STATIC\n  b.cpp)\n");
    QDir().mkpath(path(QStringLiteral("cmake")));
    writeFile(QStringLiteral("cmake/Hilfe.cmake"), "add_library(geteilt SHARED c.cpp)\n");
    QDir().mkpath(path(QStringLiteral("build-x")));
    writeFile(QStringLiteral("build-x/CMakeCache.txt"), "");
    writeFile(QStringLiteral("build-x/CMakeLists.txt"), "add_library(erzeugt STATIC d.cpp)\n");
    EXPECT_EQ(BibliothekenMitFesterArt(w), (QStringList{QStringLiteral("cmake/Hilfe.cmake:1: geteilt SHARED"),
                                                        QStringLiteral("teil/CMakeLists.txt:3: fest STATIC")}));
}
