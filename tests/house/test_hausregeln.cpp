// The house rules over the whole source tree, and the rule checks themselves on a small tree that
// breaks them.
#include "hausregeln.h"

#include "tempdir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString quellbaum() {
    return QStringLiteral(ORV_SOURCE_DIR);
}

// Creates the folders first, since QFile::open does not. A failed ASSERT_TRUE leaves this helper
// but not the calling test. The file is closed when f goes out of scope, before the checks read
// it.
void schreiben(const QString& wurzel, const QString& pfad, const QString& text) {
    QDir().mkpath(QFileInfo(wurzel + QLatin1Char('/') + pfad).path());
    QFile f(wurzel + QLatin1Char('/') + pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
}

// A suite name of its own, because GoogleTest does not allow TEST and TEST_F in one suite.
class HausregelnTest : public TempDirTest {};

} // namespace

TEST(Hausregeln, SqliteIsCalledOnlyByTheSqlLayer) {
    const QStringList funde = SqliteAusserhalbDerSqlSchicht(quellbaum());
    EXPECT_TRUE(funde.isEmpty()) << funde.join(QLatin1Char('\n')).toStdString();
}

TEST(Hausregeln, WindowFilesHoldNoSql) {
    const QStringList koepfe = QtWidgetKoepfe();
    // Without the widget names, files that include <QDialog> would not count as window files, and
    // the rule could pass unchecked.
    ASSERT_TRUE(koepfe.contains(QStringLiteral("QDialog")));
    const QStringList funde = SqlInFensterDateien(quellbaum(), koepfe);
    EXPECT_TRUE(funde.isEmpty()) << funde.join(QLatin1Char('\n')).toStdString();
}

// The checks find what they look for: directly, through a header of the tree, in statements split
// over lines; and they leave core files, comments, tests and the SQL layer alone.
TEST_F(HausregelnTest, TheChecksFindTheBreaksOfASmallTree) {
    const QString w = path();
    // Joined at run time, so the call's name does not stand whole in this source: the rule excepts
    // platform/sql and the benchmarks, not the tests.
    const QString api = QStringLiteral("sqlite3") + QLatin1Char('_');
    schreiben(w, QStringLiteral("platform/sql/db.cpp"), QStringLiteral("int a = %1open(0);\n").arg(api));
    schreiben(w, QStringLiteral("bench/b.cpp"), QStringLiteral("int a = %1open(0);\n").arg(api));
    schreiben(w, QStringLiteral("common/base/roh.cpp"), QStringLiteral("\n\nint a = %1exec(0);\n").arg(api));
    schreiben(w, QStringLiteral("main/fenster.h"),
              QStringLiteral("#include <QDialog>\nclass F : public QDialog {};\n"));
    // The literal spans two lines; the report joins both parts and gives the line where it starts,
    // 2.
    schreiben(w, QStringLiteral("main/fenster.cpp"),
              QStringLiteral("#include \"main/fenster.h\"\nauto s = QStringLiteral(\"SELECT Nr, Frage \"\n"
                             "                        \"FROM questions\");\n"));
    schreiben(w, QStringLiteral("main/nebenan.cpp"),
              QStringLiteral("#include \"fenster.h\"\nauto s = \"UPDATE questions SET Nr = ?\";\n"));
    schreiben(
        w, QStringLiteral("main/direkt.cpp"),
        QStringLiteral("#include <QtWidgets/QLabel>\n// \"DELETE FROM answers\" in a comment\n"
                       "auto t = \"Bitte wählen Sie aus\";\nauto s = \"PRAGMA synchronous = FULL\";\n"));
    schreiben(w, QStringLiteral("common/core/kern.cpp"),
              QStringLiteral("auto s = \"DELETE FROM answers\";\n"));
    schreiben(w, QStringLiteral("tests/t.cpp"),
              QStringLiteral("#include <QWidget>\nauto s = \"DELETE FROM answers\";\n"));

    EXPECT_EQ(SqliteAusserhalbDerSqlSchicht(w), QStringList{QStringLiteral("common/base/roh.cpp:3")});
    const QStringList funde = SqlInFensterDateien(w, {QStringLiteral("QDialog"), QStringLiteral("QWidget")});
    // Stops the test here, since at(2) on a shorter list would be out of range. Hits are expected
    // in path order, not in the order written.
    ASSERT_EQ(funde.size(), 3) << funde.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(funde.at(0).startsWith(QStringLiteral("main/direkt.cpp:4: PRAGMA synchronous")));
    EXPECT_TRUE(
        funde.at(1).startsWith(QStringLiteral("main/fenster.cpp:2: SELECT Nr, Frage FROM questions")));
    EXPECT_TRUE(funde.at(2).startsWith(QStringLiteral("main/nebenan.cpp:2: UPDATE questions")));
}
