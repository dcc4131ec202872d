// Tile state machine, command line and recent-surveys list of the main program.
#include "main/hub/dateinamen.h"
#include "main/hub/kachelzustand.h"
#include "main/hub/kommandozeile.h"
#include "main/hub/zuletztliste.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Each case feeds one input to KachelnBerechnen() and compares the whole result: the enabled tile
// codes as one string in tile order, the four sections, the level frame and the design panel. A
// new tile or a changed rule therefore shows up in several rows at once.
TEST(TileStates, FollowTheSurveyRightsRoleAndSwitchedOffCodes) {
    struct Case {
        const char* name;
        TKachelEingabe in;
        QString enabled;
        bool sections[4];
        bool levelFrame;
        bool designPanel;
    };
    // The defaults stand for an unrestricted survey: rights 15 has all four bits set, and no tile
    // is switched off. A form status of 0 restricts nothing, as the rows that leave it out keep
    // their tiles, while status 11 with rights 15 gives the same tiles as rights 11.
    auto in = [](bool open, bool answers, bool scan, int rights = 15, int status = 0, int role = 0,
                 QString off = {}) {
        TKachelEingabe e;
        e.surveyOpen = open;
        e.hasAnswers = answers;
        e.scanPositions = scan;
        e.userRights = rights;
        e.formStatus = status;
        e.netRole = role;
        e.offCodes = off;
        return e;
    };
    // With answers and scan positions all 20 codes are on, 1 to 9 and a to k. Without scan
    // positions h goes, and without answers 7, 9, c, e, g and j go. Rights are bits: 11 lacks bit
    // 4, which takes 5 and 6 away; 13 lacks bit 2, which takes 3 and the design panel away; 9
    // lacks both. Role 4 drops b while a survey is open. Codes in the off list are removed last
    // from whatever the survey would allow, so "7;f" leaves 18 of the 20.
    const QList<Case> cases = {
        {"no survey", in(false, false, false), "12adi", {true, false, false, false}, false, true},
        {"no survey, scan files irrelevant",
         in(false, true, true),
         "12adi",
         {true, false, false, false},
         false,
         true},
        {"no answers, scan positions",
         in(true, false, true),
         "1234568abdfhik",
         {true, true, true, false},
         false,
         true},
        {"no answers", in(true, false, false), "1234568abdfik", {true, true, true, false}, false, true},
        {"answers, scan positions",
         in(true, true, true),
         "123456789abcdefghijk",
         {true, true, true, true},
         true,
         true},
        {"answers", in(true, true, false), "123456789abcdefgijk", {true, true, true, true}, true, true},
        {"rights 11: no data entry",
         in(true, true, false, 11, 11),
         "1234789abcdefgijk",
         {true, true, true, true},
         true,
         true},
        {"rights 13: no questionnaire",
         in(true, true, false, 13, 13),
         "12456789abcdefgijk",
         {true, true, true, true},
         true,
         false},
        {"rights 9: neither",
         in(true, false, false, 9, 9),
         "1248abdfik",
         {true, true, true, false},
         false,
         false},
        {"form status narrows alone",
         in(true, true, false, 15, 11),
         "1234789abcdefgijk",
         {true, true, true, true},
         true,
         true},
        {"rights 13 without survey",
         in(false, false, false, 13),
         "12adi",
         {true, false, false, false},
         false,
         false},
        {"off auswerten;gewichten",
         in(true, true, true, 15, 0, 0, "7;f"),
         "12345689abcdeghijk",
         {true, true, true, true},
         true,
         true},
        {"off without survey",
         in(false, false, false, 15, 0, 0, "2;a"),
         "1di",
         {true, false, false, false},
         false,
         true},
        {"client role",
         in(true, true, false, 15, 0, 2),
         "123456789abcdefgijk",
         {true, true, true, true},
         true,
         true},
        {"master role",
         in(true, true, false, 15, 0, 4),
         "123456789acdefgijk",
         {true, true, true, true},
         true,
         true},
        {"master role without survey",
         in(false, false, false, 15, 0, 4),
         "12adi",
         {true, false, false, false},
         false,
         true},
    };
    for (const Case& c : cases) {
        const TKachelZustand z = KachelnBerechnen(c.in);
        EXPECT_EQ(z.enabledCodes().toStdString(), c.enabled.toStdString()) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(z.sections[i], c.sections[i]) << c.name << " section " << i;
        EXPECT_EQ(z.levelFrame, c.levelFrame) << c.name;
        EXPECT_EQ(z.designPanel, c.designPanel) << c.name;
        // The survey menus depend on the open survey alone; rights, role and switched-off codes
        // leave them as they are.
        EXPECT_EQ(z.surveyMenus, c.in.surveyOpen) << c.name;
    }
}

// A menu item can hang on more than one code. Switching off g takes orvReportMenu away and leaves
// komplettMenu, while switching off 7 takes both, although tile g itself stays enabled. The menu
// state can therefore not be read from the tile of the same code.
TEST(TileStates, CoupledMenuItemsTakeTheLastSwitch) {
    TKachelEingabe e;
    e.surveyOpen = e.hasAnswers = true;
    e.offCodes = QStringLiteral("g");
    TKachelZustand z = KachelnBerechnen(e);
    EXPECT_FALSE(z.orvReportMenu);
    EXPECT_TRUE(z.komplettMenu);
    e.offCodes = QStringLiteral("7");
    z = KachelnBerechnen(e);
    EXPECT_FALSE(z.orvReportMenu);
    EXPECT_FALSE(z.komplettMenu);
    EXPECT_TRUE(z.enabled(QLatin1Char('g')));
    // Digits count from '1' at index 0 up to '9' at 8, and letters go on from 'a' at 9, so 'k' is
    // 9 + 10 = 19. '0' is no tile code and gives -1, which a caller must check before using it as
    // an index.
    EXPECT_EQ(KachelIndex(QLatin1Char('1')), 0);
    EXPECT_EQ(KachelIndex(QLatin1Char('a')), 9);
    EXPECT_EQ(KachelIndex(QLatin1Char('k')), 19);
    EXPECT_EQ(KachelIndex(QLatin1Char('0')), -1);
}

class CommandLineTest : public TempDirTest {};

TEST_F(CommandLineTest, SplitsPathModeActionAndCount) {
    struct Case {
        QString arg;
        QString path, mode, action;
        int count;
    };
    // The path ends at its survey extension, so the "&" in "a&b.qdf" belongs to the name and the
    // one after it starts the mode. "+" becomes a blank, enclosing quotes go, and .qda is turned
    // into .qdf. The mode is lowered in case, but the path keeps its own. Mode and action go by
    // position, so "&&druck" has an empty mode. The count is 1 when missing or not a number, and
    // 12345 is cut to its first three digits, 123. A file of another type gives an empty path, yet
    // its mode is still read.
    const QList<Case> cases = {
        {"/umfragen/kunden+2024.qdf&sman&druck=2", "/umfragen/kunden 2024.qdf", "sman", "druck", 2},
        {"/x/umfrage.qda&ovx10&auswerten", "/x/umfrage.qdf", "ovx10", "auswerten", 1},
        {"/x/Umfrage.QDF&OVX10", "/x/Umfrage.QDF", "ovx10", "", 1},
        {"x.qdf&&druck", "x.qdf", "", "druck", 1},
        {"x.qdf&sman&druck=abc", "x.qdf", "sman", "druck", 1},
        {"x.qdf&sman&druck=12345", "x.qdf", "sman", "druck", 123},
        {"\"/meine+daten/a.qdf\"", "/meine daten/a.qdf", "", "", 1},
        {"/x/a&b.qdf&sman", "/x/a&b.qdf", "sman", "", 1},
        {"---.qdf", "---.qdf", "", "", 1},
        {"/x/notes.txt&sman", "", "sman", "", 1},
        {"", "", "", "", 1},
    };
    for (const Case& c : cases) {
        const TKommandozeile k = KommandozeileAuswerten(c.arg);
        EXPECT_EQ(k.surveyPath, c.path) << c.arg.toStdString();
        EXPECT_EQ(k.startModus, c.mode) << c.arg.toStdString();
        EXPECT_EQ(k.startAktion, c.action) << c.arg.toStdString();
        EXPECT_EQ(k.druckAnzahl, c.count) << c.arg.toStdString();
    }
    // An existing file with "+" and "&" in its name is taken as it stands.
    const QString odd = writeFile(QStringLiteral("a+b&c.qdf"), "x");
    // The file must exist on disk for this: otherwise its "+" would be read as a blank, as in the
    // first case above.
    EXPECT_EQ(KommandozeileAuswerten(odd).surveyPath, odd);
    EXPECT_TRUE(KommandozeileAuswerten(odd).startModus.isEmpty());
}

class RecentListTest : public TempDirTest {};

// A label is the base name, three blanks, "->" and the path. With three or more folders those
// between the first and the last become "..", even where that saves nothing, as with /a/b/c. Up to
// two folders the path stays whole.
TEST(RecentListLabels, ShortenLongPaths) {
    EXPECT_EQ(TZuletztListe::Beschriftung("/home/anna/documents/orvanto4/kunden/kunden.qdf"),
              "kunden   ->/home/../kunden/kunden.qdf");
    EXPECT_EQ(TZuletztListe::Beschriftung("/a/b/c/d.qdf"), "d   ->/a/../c/d.qdf");
    EXPECT_EQ(TZuletztListe::Beschriftung("/a/b/d.qdf"), "d   ->/a/b/d.qdf");
    EXPECT_EQ(TZuletztListe::Beschriftung("/d.qdf"), "d   ->/d.qdf");
}

TEST_F(RecentListTest, KeepsAtMostNineteenNewestFirstWithoutDuplicates) {
    TZuletztListe list(path("data/orvanto4.lru"));
    QStringList surveys;
    // Twenty surveys are one more than the list holds: s19 ends up first, s0 falls out and s1
    // becomes the last line.
    for (int i = 0; i < 20; ++i)
        surveys << writeFile(QStringLiteral("s%1.qdf").arg(i), "x");
    for (const QString& s : surveys)
        ASSERT_TRUE(list.Eintragen(s, {}));
    EXPECT_EQ(list.lines().size(), 19);
    EXPECT_EQ(TZuletztListe::PfadVonZeile(list.lines().first()), surveys.last());
    EXPECT_EQ(TZuletztListe::PfadVonZeile(list.lines().last()), surveys.at(1));

    // Entering a listed survey again moves its line to the front instead of adding a second one,
    // so the length stays at 19 and nothing falls off the end.
    ASSERT_TRUE(list.Eintragen(surveys.at(5), {}));
    EXPECT_EQ(list.lines().size(), 19);
    EXPECT_EQ(TZuletztListe::PfadVonZeile(list.lines().first()), surveys.at(5));
    EXPECT_EQ(list.lines().filter(QStringLiteral("s5.qdf")).size(), 1);

    // Eintragen() has already written the file, with no separate save call; each line ends in CR
    // LF.
    const QByteArray file = readFile(path("data/orvanto4.lru"));
    EXPECT_EQ(file.count("\r\n"), 19);
    EXPECT_TRUE(file.startsWith("s5   ->"));
}

TEST_F(RecentListTest, DroppedSurveysVanishAndTagsAndOddPathsSurvive) {
    const QString a = writeFile(QStringLiteral("a.qdf"), "x");
    const QString odd = writeFile(QStringLiteral("x;y&z ä.qdf"), "x");
    const QString gone = writeFile(QStringLiteral("gone.qdf"), "x");
    // This name begins with the whole name of a.qdf. Entering a.qdf after it must not remove it as
    // a duplicate, so paths have to be compared whole and not by their beginning.
    const QString nested = writeFile(QStringLiteral("a.qdf.qdf"), "x");
    TZuletztListe list(path("orvanto4.lru"));
    ASSERT_TRUE(list.Eintragen(nested, {}));
    ASSERT_TRUE(list.Eintragen(a, {}));
    ASSERT_TRUE(list.Eintragen(gone, {}));
    ASSERT_TRUE(list.Eintragen(odd, TZuletztListe::DatenTag()));
    ASSERT_TRUE(QFile::remove(gone));

    // A second list object on the same file shows what was really stored: the tag, and a path with
    // a semicolon, an ampersand, a blank and an umlaut.
    TZuletztListe reread(path("orvanto4.lru"));
    const QList<TZuletztEintrag> entries = reread.Laden();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].path, odd);
    EXPECT_EQ(entries[0].caption, "1 " + TZuletztListe::Beschriftung(odd));
    EXPECT_EQ(entries[0].tag, 0);
    EXPECT_EQ(reread.TagVon(odd), QStringLiteral("[Daten]"));
    EXPECT_EQ(reread.TagVon(a), QString());
    EXPECT_EQ(entries[1].path, a);
    EXPECT_EQ(entries[2].path, nested);
    // Four lines were written while gone.qdf still existed. Reading the list drops the missing
    // survey from the file too, not just from the returned entries.
    EXPECT_EQ(readFile(path("orvanto4.lru")).count("\r\n"), 3);

    // Entering a survey again without its tag drops the tag.
    ASSERT_TRUE(reread.Eintragen(odd, {}));
    EXPECT_EQ(reread.TagVon(odd), QString());
    EXPECT_EQ(reread.lines().size(), 3);
}

TEST_F(RecentListTest, AFileThatCannotBeWrittenKeepsItsContent) {
    const QString a = writeFile(QStringLiteral("a.qdf"), "x");
    // A plain file where the folder should be makes writing fail for every user, whatever their
    // permissions. Eintragen() then returns false, but the line stays in the list in memory.
    writeFile(QStringLiteral("blocked"), "file, not a folder");
    TZuletztListe list(path("blocked/orvanto4.lru"));
    EXPECT_FALSE(list.Eintragen(a, {}));
    EXPECT_EQ(list.lines().size(), 1);
}

class FileNameTest : public TempDirTest {};

TEST_F(FileNameTest, ASurveyWithBlanksIsRenamedWithItsSideFilesAndLists) {
    for (const char* ext : {".qdf", ".qda", ".cfg", ".qdf.tmp"})
        writeFile(QStringLiteral("kunden umfrage") + ext, "x");
    // FbgName holds the survey's own name and has to follow the renaming, while the other entries
    // of the .edq file stay.
    writeFile("kunden umfrage.edq", "[DSPInfo]\r\nFbgName=kunden umfrage\r\nServerName=x\r\n");
    writeFile("andere.qdf", "x");
    // These lists name the survey in their text, beside it and in the "positions" folder. If they
    // kept the old name, they would point to a survey that is gone.
    writeFile("positions.txt", "kopf\r\nf;kunden umfrage;1\r\n");
    writeFile("kaesten.txt", "kunden umfrage");
    ASSERT_TRUE(QDir().mkpath(path("positions")));
    writeFile("positions/positions-2.txt", "t;kunden umfrage");
    bool renamed = false;
    const QString result = DateinamenBereinigenDateien(path("kunden umfrage.qdf"), &renamed);
    EXPECT_TRUE(renamed);
    EXPECT_EQ(result, path("kunden_umfrage.qdf"));
    for (const char* ext : {".qdf", ".qda", ".cfg", ".qdf.tmp", ".edq"}) {
        EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("kunden_umfrage") + ext))) << ext;
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("kunden umfrage") + ext))) << ext;
    }
    EXPECT_TRUE(QFileInfo::exists(path("andere.qdf")));
    EXPECT_TRUE(readFile(path("kunden_umfrage.edq")).contains("FbgName=kunden_umfrage"));
    EXPECT_TRUE(readFile(path("kunden_umfrage.edq")).contains("ServerName=x"));
    for (const char* f : {"positions.txt", "kaesten.txt", "positions/positions-2.txt"}) {
        EXPECT_TRUE(readFile(path(f)).contains("kunden_umfrage")) << f;
        EXPECT_FALSE(readFile(path(f)).contains("kunden umfrage")) << f;
    }
}

TEST_F(FileNameTest, NamesAreTransliteratedCutAndKeptWhenValid) {
    struct Case {
        QString name, cleaned;
    };
    // Umlauts and ß become two letters, also when the umlaut is written as a letter plus a
    // combining mark. Each other character that is not allowed gives one underscore, without
    // merging: " & " turns into three. Names are cut at 32 characters; digits, hyphens and
    // underscores stay.
    const QList<Case> cases = {
        {"Ümfrage", "Uemfrage"},
        {QStringLiteral("U\u0308mfrage"), "Uemfrage"},
        {"Straße & Co. (2024)", "Strasse___Co___2024_"},
        {QString(40, 'x'), QString(32, 'x')},
        {"kunden-2024_A", "kunden-2024_A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BereinigterName(c.name), c.cleaned) << c.name.toStdString();

    const QString valid = writeFile("gut_1.qdf", "x");
    // The flag starts as true so that the check below proves the call sets it to false, rather
    // than leaving it untouched.
    bool renamed = true;
    EXPECT_EQ(DateinamenBereinigenDateien(valid, &renamed), valid);
    EXPECT_FALSE(renamed);
}

TEST_F(FileNameTest, AnOccupiedNewNameLeavesTheSurveyUnderItsOldName) {
    writeFile("a b.qdf", "old");
    writeFile("a_b.qdf", "other survey");
    bool renamed = true;
    const QString result = DateinamenBereinigenDateien(path("a b.qdf"), &renamed);
    EXPECT_EQ(result, path("a b.qdf"));
    EXPECT_FALSE(renamed); // nothing was renamed, so the user is not told otherwise
    EXPECT_EQ(readFile(path("a_b.qdf")), QByteArray("other survey"));
    EXPECT_EQ(readFile(path("a b.qdf")), QByteArray("old"));

    // A side file already taken under the new name keeps the whole survey under its old name,
    // so that the questions never meet another survey's answers.
    writeFile("c d.qdf", "questions");
    writeFile("c d.qda", "answers");
    writeFile("c_d.qda", "stray answers");
    EXPECT_EQ(DateinamenBereinigenDateien(path("c d.qdf"), &renamed), path("c d.qdf"));
    EXPECT_FALSE(renamed);
    // The name c_d.qdf was free, so its absence shows that no half-done renaming is left behind:
    // one occupied side file holds back the .qdf as well.
    EXPECT_FALSE(QFileInfo::exists(path("c_d.qdf")));
    EXPECT_EQ(readFile(path("c d.qda")), QByteArray("answers"));

    // A path to no file (a stale command line) renames nothing and reports nothing.
    renamed = true;
    EXPECT_EQ(DateinamenBereinigenDateien(path("weg da.qdf"), &renamed), path("weg da.qdf"));
    EXPECT_FALSE(renamed);
}
