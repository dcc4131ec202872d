// "Löschen" of the duplicates page: the rows it left out go from this run's rows (never from the
// file), and every stored answer record's mark is set to 0 first, checked with sqlite3.
#include "tooltest.h"
#include "webfetch/core/webabholung.h"
#include "webfetchtest.h"

class DublettenLoeschen : public WebfetchTest {};

TEST_F(DublettenLoeschen, RemovesTheDuplicateRowsAndResetsTheStoredMarks) {
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 missing";
    const QString qdf = umfrage({Frage('a', 3), Frage('s', 5)});
    const QString qda = path("Umfrage.qda");
    // Stored records marked by a filter and by hand.
    ASSERT_EQ(sqlite(qda, "INSERT INTO answers (MX, quelle) VALUES (1, 8), (-1, 8), (0, 8), (NULL, 8)"), "");
    const QString datei = dta({WebZeile(Stempel(1), {"F1=1", "F2=3"}), WebZeile(Stempel(2), {"F1=1", "F2=3"}),
                               WebZeile(Stempel(3), {"F1=2", "F2=4"})});
    const QByteArray vorher = readFile(datei);

    TTableForm tf;
    TWebAbholung a(tf);
    ASSERT_NO_FATAL_FAILURE(abholen(a, qdf));
    a.DublettenSuchen({1, 2}, 1);
    QString fehler;
    ASSERT_EQ(a.dubletten.anzahl, 1);
    EXPECT_EQ(a.DublettenLoeschen(&fehler), 1) << fehler.toStdString();
    EXPECT_EQ(a.tabelle.zeilenZahl(), 2);
    a.BefragungSchliessen();

    EXPECT_EQ(sqlite(qda, "SELECT group_concat(MX, ' ') FROM answers"), "0.0 0.0 0.0 0.0");
    EXPECT_EQ(readFile(datei), vorher);
}
