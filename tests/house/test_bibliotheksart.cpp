// Every library of the tree takes its kind from the build (add_library(<name> ${ORV_LIBRARY_KIND} ...);
// INTERFACE and OBJECT libraries aside): the sanitized build makes them all shared, and a library
// written as STATIC there would be copied into every shared library and program that links it.
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <functional>

namespace {

// Places ("path:line: name KIND") below `wurzel`, build folders and hidden folders left out, where a
// CMake file gives a library a fixed kind.
QStringList BibliothekenMitFesterArt(const QString& wurzel) {
    static const QRegularExpression feste(
        QStringLiteral(R"(add_library\s*\(\s*([A-Za-z0-9_.+-]+)\s+(STATIC|SHARED|MODULE)\b)"));
    QStringList funde;
    const QDir basis(wurzel);
    std::function<void(const QString&)> gehen = [&](const QString& ordner) {
        const QDir d(ordner);
        if (d.exists(QStringLiteral("CMakeCache.txt")))
            return;
        for (const QFileInfo& fi :
             d.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            if (fi.isDir()) {
                if (!fi.fileName().startsWith(QLatin1Char('.')))
                    gehen(fi.filePath());
                continue;
            }
            if (fi.fileName() != QLatin1String("CMakeLists.txt") && !fi.fileName().endsWith(QLatin1String(".cmake")))
                continue;
            QFile f(fi.filePath());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto it = feste.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const int zeile = int(QStringView(text).left(m.capturedStart()).count(QLatin1Char('\n'))) + 1;
                funde << QStringLiteral("%1:%2: %3 %4")
                             .arg(basis.relativeFilePath(fi.filePath()))
                             .arg(zeile)
                             .arg(m.captured(1), m.captured(2));
            }
        }
    };
    gehen(wurzel);
    return funde;
}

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
