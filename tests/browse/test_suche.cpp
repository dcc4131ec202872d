// The questionnaire browser's search: roots from the recent-surveys list, the folder walk and its
// filters, and the list changes of "Pfad hinzufügen" and "Pfad entfernen".
#include "browse/core/fragebogensuche.h"
#include "browse/core/suchwurzeln.h"
#include "tests/support/tempdir.h"
#include "tests/support/tooltest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class SucheTest : public TempDirTest {
protected:
    // A questionnaire file (only its name matters to the search) at `rel`.
    QString qdf(const QString& rel) { return writeFile(rel, "x"); }
    QString lru(const QString& qdfPfad) { return QStringLiteral("name   ->kurz;") + qdfPfad; }
    QString wurzel(const QString& rel) { return path(rel) + QLatin1Char('/'); }
    QStringList dateien(const TSuchReiter& r) {
        QStringList d;
        for (qsizetype i = 0; i < r.funde.size(); ++i)
            d << r.pfad(i);
        return d;
    }
};

TEST_F(SucheTest, RootsAreTheFoldersAboveTheSurveysPrunedAndWidened) {
    // a single line: the folder that holds the survey's folder
    const QString a = qdf("eins/Umfragen/Kunden/kunden.qdf");
    EXPECT_EQ(CollectSearchRoots({lru(a)}, false, {}), QStringList{wurzel("eins/Umfragen")});

    // two surveys of one branch give one root; a survey folder below another root is pruned
    const QString b = qdf("eins/Umfragen/Personal/personal.qdf");
    const QString c = qdf("eins/Umfragen/Personal/alt/2019/alt.qdf");
    EXPECT_EQ(CollectSearchRoots({lru(a), lru(b), lru(c)}, false, {}), QStringList{wurzel("eins/Umfragen")});

    // a root whose parent holds a folder with a questionnaire directly in it is widened
    qdf("zwei/Nachbar/nachbar.qdf");
    const QString d = qdf("zwei/Projekte/Messe/messe.qdf");
    EXPECT_EQ(CollectSearchRoots({lru(d)}, false, {}), QStringList{wurzel("zwei")});

    // blanks, umlauts and capitals survive; lines without a path give nothing
    const QString e = qdf("Drei Ä/Große Umfragen/Übung 1/übung.qdf");
    EXPECT_EQ(CollectSearchRoots({lru(e), QStringLiteral("kaputt")}, false, {}),
              QStringList{wurzel("Drei Ä/Große Umfragen")});
}

TEST_F(SucheTest, NetworkMountsAreSkippedUnlessTicked) {
    const QString tabelle = QStringLiteral("/dev/sda1 / ext4 rw 0 0\n"
                                           "srv:/export %1 nfs4 rw 0 0\n"
                                           "//nas/teil %2 cifs rw 0 0\n")
                                .arg(path("netz"), path("mit\\040blank"));
    const QStringList netz = NetzlaufwerkeAusTabelle(tabelle);
    EXPECT_EQ(netz, (QStringList{wurzel("netz"), wurzel("mit blank")}));
    const QString lokal = qdf("lokal/U/u/u.qdf");
    const QString fern = qdf("netz/U/v/v.qdf");
    EXPECT_TRUE(IstNetzpfad(fern, netz));
    EXPECT_TRUE(IstNetzpfad(QStringLiteral("//server/teil/a.qdf"), netz));
    EXPECT_FALSE(IstNetzpfad(path("netzwerk/a.qdf"), netz)); // a folder name that only begins alike
    EXPECT_EQ(CollectSearchRoots({lru(lokal), lru(fern)}, false, netz), QStringList{wurzel("lokal/U")});
    EXPECT_EQ(CollectSearchRoots({lru(lokal), lru(fern)}, true, netz),
              (QStringList{wurzel("lokal/U"), wurzel("netz/U")}));
}

TEST_F(SucheTest, TheWalkKeepsToItsDepthAndLeavesLinksAndHiddenFoldersAlone) {
    qdf("w/a.qdf");
    qdf("w/1/B.QDF");
    qdf("w/1/2/3/c.qdf");
    qdf("w/1/2/3/4/zu-tief.qdf");
    qdf("w/.versteckt/d.qdf");
    qdf("w/1/keine.qda");
    qdf("anderswo/sub/e.qdf");
    ASSERT_TRUE(QFile::link(path("anderswo"), path("w/link")));
    ASSERT_TRUE(QFile::link(path("anderswo/sub/e.qdf"), path("w/verweis.qdf")));
    QStringList gefunden;
    QStringList fehler;
    ASSERT_TRUE(FindFilesInDateRange(path("w"), QStringLiteral(".qdf"), gefunden, 4, {}, {}, &fehler));
    EXPECT_EQ(gefunden, (QStringList{path("w/1/2/3/c.qdf"), path("w/1/B.QDF"), path("w/a.qdf"), path("w/verweis.qdf")}));
    EXPECT_TRUE(fehler.isEmpty());
}

TEST_F(SucheTest, AnUnreadableFolderIsNamedAndTheRestIsSearched) {
    // root reads every folder: as root the walk runs as "nobody"
    qdf("w/a/a.qdf");
    qdf("w/b/b.qdf");
    for (const QString& o : {path(), path("w"), path("w/b")})
        ::chmod(QFile::encodeName(o).constData(), 0755);
    ::chmod(QFile::encodeName(path("w/b/b.qdf")).constData(), 0644);
    ::chmod(QFile::encodeName(path("w/a")).constData(), 0);
    const ToolResult r = OhneRootRechteAusfuehren(QStringLiteral(BROWSE_SUCHPROBE), {path("w")}, path("bin"));
    ::chmod(QFile::encodeName(path("w/a")).constData(), 0755);
    ASSERT_TRUE(r.ok()) << r.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(r.out), "datei=" + path("w/b/b.qdf") + "\nfehler=Zugriff verweigert: " +
                                            path("w/a") + "/\n");
}

TEST_F(SucheTest, TabsFollowTheRootsAndTheFilters) {
    qdf("r1/Kunden/kunden.qdf");
    qdf("r1/Test Umfrage/eins.qdf");
    qdf("r1/haupt.qdf");
    qdf("r2/Personal/personal.qdf");
    const QStringList wurzeln = {wurzel("r1"), wurzel("r2")};

    TSuchErgebnis alle = SearchQuestionnaires(wurzeln, {}, {});
    ASSERT_EQ(alle.reiter.size(), 3);
    EXPECT_EQ(alle.reiter[0].titel, QStringLiteral("--alle--"));
    EXPECT_EQ(alle.reiter[1].titel, wurzel("r1"));
    EXPECT_EQ(alle.reiter[1].funde.size(), 3);
    EXPECT_EQ(alle.reiter[1].funde[0].ordner, QString()); // a file directly in the root
    EXPECT_EQ(alle.reiter[1].funde[1].ordner, QStringLiteral("Kunden/"));
    EXPECT_EQ(dateien(alle.reiter[0]).size(), 4);
    EXPECT_EQ(alle.reiter[0].pfad(3), path("r2/Personal/personal.qdf"));
    EXPECT_EQ(alle.reiter[1].pfad(2), path("r1/Test Umfrage/eins.qdf"));
    EXPECT_EQ(alle.protokoll, (QStringList{"Suche in: " + wurzel("r1"), "Suche in: " + wurzel("r2")}));

    // the name filter also matches folder names; a root without a match has no tab
    TSuchOptionen name;
    name.namenssuche = true;
    name.name = QStringLiteral("UMFRAGE"); // in a folder name only
    const TSuchErgebnis gefiltert = SearchQuestionnaires(wurzeln, name, {});
    ASSERT_EQ(gefiltert.reiter.size(), 2);
    EXPECT_EQ(dateien(gefiltert.reiter[1]), QStringList{path("r1/Test Umfrage/eins.qdf")});

    // today's files only
    TSuchOptionen heute;
    heute.zeitraum = true;
    heute.von = heute.bis = QDate::currentDate();
    EXPECT_EQ(SearchQuestionnaires(wurzeln, heute, {}).reiter[0].funde.size(), 4);
    heute.von = heute.bis = QDate::currentDate().addDays(-1);
    EXPECT_EQ(SearchQuestionnaires(wurzeln, heute, {}).reiter[0].funde.size(), 0);
}

TEST_F(SucheTest, AStopRequestEndsTheWalkAndEveryFolderIsReported) {
    qdf("w/a/a.qdf");
    qdf("w/b/b.qdf");
    QStringList gemeldet;
    std::atomic_bool stop = false;
    TSuchMelder melder{[&](const QString& s) {
                           gemeldet << s;
                           if (s.endsWith(QLatin1String(".qdf")))
                               stop = true;
                       },
                       &stop};
    const TSuchErgebnis e = SearchQuestionnaires({wurzel("w")}, {}, melder);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_TRUE(gemeldet.contains(wurzel("w")));
    EXPECT_EQ(gemeldet.filter(".qdf").size(), 1);
}

TEST_F(SucheTest, AddingAndRemovingPaths) {
    const QString a = qdf("eins/U/a/a.qdf");
    const QString b = qdf("eins/U/b/b.qdf");
    const QString c = qdf("zwei/V/c/c.qdf");
    QStringList liste = {lru(a)};
    EXPECT_TRUE(PfadHinzufuegenZeile(a, liste).isEmpty());
    EXPECT_TRUE(PfadHinzufuegenZeile(b, liste).isEmpty()); // same root as a listed survey
    const QString neu = PfadHinzufuegenZeile(c, liste);
    EXPECT_TRUE(neu.startsWith(QStringLiteral("c   ->"))) << neu.toStdString();
    EXPECT_TRUE(neu.endsWith(QLatin1Char(';') + c));
    liste << neu;
    EXPECT_EQ(CollectSearchRoots(liste, false, {}), (QStringList{wurzel("eins/U"), wurzel("zwei/V")}));

    // only lines inside the root go, not lines that merely contain its text
    const QString d = qdf("drei/W/d/d.qdf");
    liste << wurzel("eins/U") + QStringLiteral("d   ->;") + d;
    EXPECT_EQ(PfadeEntfernen(liste, {wurzel("eins/U")}), 1);
    EXPECT_EQ(liste.size(), 2);
}

} // namespace
