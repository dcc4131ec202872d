// The core of the management operations without windows: which parts of a survey the copy offers,
// the copy with its new names, refusals, failures, replaced files and cancel; the delete choices,
// the one confirmation and the deletion with its copy in the trash.
#include "common/base/progress.h"
#include "common/base/surveylock.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/befragungskopie.h"
#include "main/hub/datenloeschen.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "trashhome.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>

namespace {


// A progress whose user cancels when the copy of the file `stopAt` begins.
class CancellingProgress : public TProgress {
public:
    explicit CancellingProgress(const QString& stopAt) : stopAt_(stopAt) {}
    void begin(const QString&, qint64) override {}
    // The flag latches: once the caption matches, later steps with other captions leave it set.
    // The comparison is exact, so stopAt must be the caption as the copy reports it, here the
    // source file's name.
    void step(qint64, const QString& caption) override { cancelled_ = cancelled_ || caption == stopAt_; }
    void end() override {}
    bool cancelled() const override { return cancelled_; }

private:
    QString stopAt_;
    bool cancelled_ = false;
};

// Lists the files below a folder as relative paths, so one comparison covers names and nesting. A
// folder's own files come first, sorted by name, then those of its subfolders with the folder name
// in front, as in scan/teil/seite2.abs. Empty folders leave no trace in the result.
QStringList dateienUnter(const QString& folder) {
    QStringList names;
    const QDir root(folder);
    // QDir::System also lists links whose target is missing, and QDir::Hidden lists dot files, so
    // such leftovers would show up in a comparison.
    for (const QFileInfo& fi : root.entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
        names << fi.fileName();
    for (const QFileInfo& sub : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        for (const QString& n : dateienUnter(sub.absoluteFilePath()))
            names << sub.fileName() + '/' + n;
    return names;
}

} // namespace

// Each test starts with a generated survey in daten/umfrage. The folder is lower case but the file
// is Umfrage.qdf, which keeps names derived from the folder and from the file apart.
class SurveyCopyTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("daten/umfrage/scan/teil")) && QDir().mkpath(path("share")));
        TSurveyGenerator g;
        g.fragen = 5;
        g.antworten = 30;
        QString error;
        ASSERT_TRUE(g.Generate(path("daten/umfrage/Umfrage.qdf"), &error)) << error.toStdString();
        // The upper-case ending checks that the pattern *.bmp matches regardless of case and that
        // the copy keeps the spelling.
        writeFile("daten/umfrage/logo.BMP", "bild");
        writeFile("daten/umfrage/notizen.txt", "notiz");
        writeFile("daten/umfrage/Umfrage.tan", "tans");
        writeFile("daten/umfrage/scan/seite1.abs", "s1");
        writeFile("daten/umfrage/scan/teil/seite2.abs", "s2");
    }
    QString qdf() const { return path("daten/umfrage/Umfrage.qdf"); }
    // The member is built before SetUp creates the share folder. Replaced files are then looked
    // for under share/Trash/files.
    TrashHome trash_{path("share")};
};

TEST_F(SurveyCopyTest, OffersWhatTheFolderHoldsAndProposesATarget) {
    EXPECT_EQ(KopierAngebot(path("daten/umfrage")),
              QStringList({"*.qdf", "*.bmp", "*.qda", "*.txt", "*.edq", "*.tan", "[scan]"}));
    // Groups are numbered 1 to 6. A number outside that range gives an empty list rather than an
    // error.
    EXPECT_EQ(KopierGruppe(2), QStringList({"*.qda", "*.txt"}));
    EXPECT_EQ(KopierGruppe(6), QStringList({"*.abs", "[scan]", "[positions]"}));
    EXPECT_TRUE(KopierGruppe(7).isEmpty());
    // Every group item is a candidate, and every candidate belongs to a group.
    QStringList alle;
    for (int g = 1; g <= 6; ++g)
        alle += KopierGruppe(g);
    std::sort(alle.begin(), alle.end());
    // Both lists are sorted because only their content has to agree, not their order. Duplicates
    // still count: an item listed in two groups but once among the candidates would fail the
    // comparison.
    QStringList kandidaten = KopierKandidaten();
    std::sort(kandidaten.begin(), kandidaten.end());
    EXPECT_EQ(alle, kandidaten);

    QString ordner, name;
    // The proposal is the parent of the survey's folder, with a closing slash, and the base name
    // of the file plus _neu. The capital U shows that the name comes from Umfrage.qdf and not from
    // the folder umfrage.
    ZielVorschlagen(qdf(), ordner, name);
    EXPECT_EQ(ordner, path("daten/"));
    EXPECT_EQ(name, "Umfrage_neu");

    const std::pair<const char*, bool> namen[] = {{"Umfrage_neu", true}, {"a-1_B", true}, {"", false},
                                                  {"mit blank", false}, {"Größe", false}, {"a/b", false},
                                                  {"..", false}};
    for (const auto& [n, ok] : namen)
        EXPECT_EQ(BefragungsnameGueltig(QString::fromUtf8(n)), ok) << n;
}

TEST_F(SurveyCopyTest, CopiesChosenPartsUnderTheNewName) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    // The second argument is the folder that will hold the new survey folder. The name is used
    // twice, for that folder and for the survey files in it.
    TBefragungsKopie kopie(qdf(), path("daten"), "umfrage_neu");
    const QStringList eintraege = {"*.qdf", "*.bmp", "*.qda", "*.txt", "[scan]"};
    // Pruefen returns the reason for a refusal, so an empty string means that the copy may start.
    ASSERT_EQ(kopie.Pruefen(eintraege), QString());
    const TKopierErgebnis r = kopie.Kopieren(eintraege);
    EXPECT_TRUE(r.fehler.isEmpty()) << r.fehler.join('|').toStdString();
    // The count is of files, not of chosen entries: five entries give Umfrage.qdf, Umfrage.qda,
    // logo.BMP, notizen.txt and the two files below scan. Umfrage.tan was not chosen and stays
    // behind.
    EXPECT_EQ(r.kopiert, 6);
    EXPECT_TRUE(r.fragebogenKopiert);
    EXPECT_FALSE(r.abgebrochen);
    EXPECT_EQ(kopie.ZielDatei(), path("daten/umfrage_neu/umfrage_neu.qdf"));
    // The survey's files take the new name; the picture and other files keep theirs, letters as they were.
    EXPECT_EQ(dateienUnter(path("daten/umfrage_neu")),
              QStringList({"logo.BMP", "notizen.txt", "umfrage_neu.qda", "umfrage_neu.qdf", "scan/seite1.abs",
                           "scan/teil/seite2.abs"}));
    EXPECT_EQ(sqlite(path("daten/umfrage_neu/umfrage_neu.qda"), "PRAGMA integrity_check;"), "ok");
    EXPECT_EQ(sqlite(path("daten/umfrage_neu/umfrage_neu.qda"), "SELECT count(*) FROM answers;"), "30");
    EXPECT_EQ(readFile(path("daten/umfrage_neu/scan/teil/seite2.abs")), QByteArray("s2"));
    // The source is untouched.
    EXPECT_EQ(sqlite(qdf().replace(".qdf", ".qda"), "SELECT count(*) FROM answers;"), "30");
}

TEST_F(SurveyCopyTest, RefusesTargetsThatWouldCopyOntoThemselvesOrAnOpenSurvey) {
    ASSERT_TRUE(QDir().mkpath(path("daten/offen")));
    writeFile("daten/offen/offen.qdf", "offen");
    // The lock file is the database's full name plus .lock. The lock is held until the test ends,
    // so the survey offen counts as open while the cases run.
    TSurveyLock lock(path("daten/offen/offen.qdf.lock"));
    ASSERT_EQ(lock.tryLock(), TSurveyLock::Result::Locked);
    // Taken after locking, so that the lock file is in both lists and the comparison at the end
    // shows only what Pruefen itself changed.
    const QStringList vorher = dateienUnter(path("daten"));

    // The folder is relative to the temporary directory, and grund is a fragment of the expected
    // message, so the rest of the wording may change.
    struct Fall {
        const char* ordner;
        const char* name;
        QStringList eintraege;
        const char* grund;
    };
    const Fall faelle[] = {
        {"daten", "umfrage", {"*.qdf"}, "Ordner der Befragung selbst"},
        {"daten/umfrage/scan", "kopie", {"*.qdf", "[scan]"}, "der mitkopiert wird"},
        {"daten/umfrage/scan/teil", "kopie", {"[scan]"}, "der mitkopiert wird"},
        {"daten", "offen", {"*.qdf"}, "in einem Programm geöffnet"},
        {"daten", "mit blank", {"*.qdf"}, "nicht zulässig"},
        {"daten", "", {"*.qdf"}, "nicht zulässig"},
        {"", "kopie", {"*.qdf"}, "Zielort"},
        {"daten", "kopie", {}, "Zuerst festlegen was kopiert werden soll!"},
    };
    for (const Fall& f : faelle) {
        // An empty folder must reach Pruefen as an empty string. Passed through path() it would no
        // longer stand for a missing target.
        const QString ordner = *f.ordner ? path(f.ordner) : QString();
        const QString why = TBefragungsKopie(qdf(), ordner, f.name).Pruefen(f.eintraege);
        EXPECT_TRUE(why.contains(QString::fromUtf8(f.grund))) << f.ordner << " " << f.name << ": " << why.toStdString();
    }
    // A link to the survey's folder is the survey's folder.
    ASSERT_TRUE(QFile::link(path("daten"), path("verweis")));
    // The path verweis/umfrage differs as text from daten/umfrage but leads to the same folder, so
    // comparing the spelling of paths would not be enough.
    EXPECT_FALSE(TBefragungsKopie(qdf(), path("verweis"), "umfrage").Pruefen({"*.qdf"}).isEmpty());
    // The scan folder may be the target when it is not copied along.
    EXPECT_EQ(TBefragungsKopie(qdf(), path("daten/umfrage/scan"), "kopie").Pruefen({"*.qdf"}), QString());
    EXPECT_EQ(dateienUnter(path("daten")), vorher);
}

TEST_F(SurveyCopyTest, ReplacedFilesGoToTheTrashAndFailuresAreNamedNotCounted) {
    ASSERT_TRUE(QDir().mkpath(path("daten/umfrage_neu")));
    writeFile("daten/umfrage_neu/umfrage_neu.qda", "alte antworten");
    writeFile("daten/umfrage_neu/notizen.txt", "alte notiz");
    // A file that cannot be read: a link to nothing.
    ASSERT_TRUE(QFile::link(path("daten/nirgends.txt"), path("daten/umfrage/kaputt.txt")));

    TBefragungsKopie kopie(qdf(), path("daten"), "umfrage_neu");
    const TKopierErgebnis r = kopie.Kopieren({"*.qda", "*.txt"});
    // Umfrage.qda and notizen.txt are copied although kaputt.txt fails: one unreadable file is
    // reported in fehler and does not stop the others.
    EXPECT_EQ(r.kopiert, 2);
    ASSERT_EQ(r.fehler.size(), 1);
    EXPECT_TRUE(r.fehler.first().contains("kaputt.txt")) << r.fehler.first().toStdString();
    // Without its questions database the copy is no survey to open.
    EXPECT_FALSE(r.fragebogenKopiert);
    EXPECT_EQ(readFile(path("share/Trash/files/umfrage_neu.qda")), QByteArray("alte antworten"));
    EXPECT_EQ(readFile(path("share/Trash/files/notizen.txt")), QByteArray("alte notiz"));
    EXPECT_EQ(readFile(path("daten/umfrage_neu/notizen.txt")), QByteArray("notiz"));
}

TEST_F(SurveyCopyTest, ACancelledCopyKeepsWhatWasCopiedAndLosesNothing) {
    ASSERT_TRUE(QDir().mkpath(path("daten/umfrage_neu")));
    writeFile("daten/umfrage_neu/umfrage_neu.qda", "alte antworten");
    CancellingProgress progress("Umfrage.qdf");
    // SetProgress keeps a pointer to this local object, so it has to be reset before the object
    // goes out of scope.
    SetProgress(&progress);
    // The answers file comes first in this choice; the copy stops when the questions database is next.
    const TKopierErgebnis r = TBefragungsKopie(qdf(), path("daten"), "umfrage_neu").Kopieren({"*.qda", "*.qdf"});
    SetProgress(nullptr);
    EXPECT_TRUE(r.abgebrochen);
    // The answers file was finished before the cancel, so it counts and stays. The cancel is
    // reported through abgebrochen and adds no entry to fehler.
    EXPECT_EQ(r.kopiert, 1);
    EXPECT_TRUE(r.fehler.isEmpty());
    EXPECT_FALSE(r.fragebogenKopiert);
    EXPECT_EQ(readFile(path("share/Trash/files/umfrage_neu.qda")), QByteArray("alte antworten"));
    // No umfrage_neu.qdf may appear, not even a partial one.
    EXPECT_EQ(dateienUnter(path("daten/umfrage_neu")), QStringList({"umfrage_neu.qda"}));
}

// ------------------------------------------------------------------------------ deleting data

class DeleteDataTest : public TempDirTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("share")));
        SurveyBuilder b(tf);
        b.createTyped(path("umfrage.qdf"), "aws");
        // Seven records: two with source 1, three with source 8 and two with 0. The update below
        // sets one quelle to NULL, so that both ways of having no source, 0 and NULL, occur.
        for (int quelle : {1, 1, 8, 8, 8, 0, 0})
            b.addRecord({1, 1, 2}, 0, quelle);
        ASSERT_TRUE(tf.AntwortenDB().exec("UPDATE answers SET quelle = NULL WHERE RefNrA = (SELECT max(RefNrA) FROM answers)"));
    }
    // The default condition 1 is true for each row and counts the whole table. The result is the
    // tool's text output, hence the comparisons with strings.
    QString count(const QString& where = "1") {
        return sqlite(path("umfrage.qda"), "SELECT count(*) FROM answers WHERE " + where + ";");
    }
    TTableForm tf;
    TrashHome trash_{path("share")};
};

TEST(DeleteChoice, SourcesAndQuestion) {
    struct Fall {
        int angekreuzt;
        bool alle;
        int vorhanden;
        bool ohneQuelle;
        int ergebnis;
    };
    // Sources are bits, and 15 means the answers as a whole. Ticking 9 when 9 is present gives 15
    // only if no record lacks a source; otherwise it stays 9 and those records survive. Ticking 1
    // of 9 stays 1, and ticking nothing gives 0.
    const Fall faelle[] = {
        {0, true, 9, true, 15},  {9, false, 9, false, 15}, {9, false, 9, true, 9}, {1, false, 9, false, 1},
        {2, false, 2, false, 15}, {0, false, 9, false, 0},  {8, false, 9, true, 8},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(QuellenAuswahl(f.angekreuzt, f.alle, f.vorhanden, f.ohneQuelle), f.ergebnis)
            << f.angekreuzt << " " << f.alle << " " << f.vorhanden << " " << f.ohneQuelle;

    const QString x = "\r\n\r\numfrage.qdf\r\n\r\n";
    // For answers alone the question has two short forms, and a source value of 0 is worded as the
    // whole of the answer data.
    EXPECT_EQ(LoeschFrage(lbAntworten, 0, "umfrage.qdf"),
              "Sollen alle Antwortdaten der Befragung " + x + "wirklich gelöscht werden?");
    EXPECT_EQ(LoeschFrage(lbAntworten, 9, "umfrage.qdf"), "Sollen ausgewählte Antworten aus " + x + "gelöscht werden?");
    // With several parts the question becomes a list, and the value 9 is spelled out as two source
    // names, one for each set bit.
    EXPECT_EQ(LoeschFrage(lbAntworten | lbAuswertungen | lbVariablen, 9, "umfrage.qdf"),
              "Sollen aus der Befragung" + x +
                  "diese Daten wirklich gelöscht werden?\r\n\r\n- die Antworten aus: Internet, Listeneingabe\r\n- alle "
                  "gespeicherten Auswertungen\r\n- alle berechneten Variablen");
    // The list form is also used for a single part when that part is not the answers.
    EXPECT_EQ(LoeschFrage(lbAuswertungen, 15, "umfrage.qdf"),
              "Sollen aus der Befragung" + x + "diese Daten wirklich gelöscht werden?\r\n\r\n- alle gespeicherten Auswertungen");
}

TEST_F(DeleteDataTest, ChosenSourcesGoRecordsWithoutASourceStayAndTheTrashHoldsTheOldFile) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    // 9 is 1 | 8. The records with 0 or NULL add no bit, which is why AntwortenOhneQuelle has to
    // be asked separately.
    EXPECT_EQ(tf.holeDatenquellen(), 9);
    EXPECT_TRUE(AntwortenOhneQuelle(tf));
    EXPECT_EQ(VorhandeneBereiche(tf), int(lbAntworten));
    const int quellen = QuellenAuswahl(9, false, tf.holeDatenquellen(), AntwortenOhneQuelle(tf));
    // The test stops here on any other value, since 15 would stand for the answers as a whole and
    // the counts below would say nothing about chosen sources.
    ASSERT_EQ(quellen, 9);
    QString error;
    ASSERT_TRUE(DatenLoeschen(tf, lbAntworten, quellen, &error)) << error.toStdString();
    // The program's own connection is closed before the sqlite3 tool reads the file from outside.
    tf.AntwortenDBDisconnect();
    // Of seven records the five with source 1 or 8 are gone.
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(count("quelle IS NULL OR quelle = 0"), "2");
    // The trash copy carries a note in its name and still holds the seven records from before the
    // deletion.
    EXPECT_EQ(sqlite(path("share/Trash/files/umfrage (vor dem Löschen).qda"), "SELECT count(*) FROM answers;"), "7");
    // No working copy may be left beside the survey.
    EXPECT_EQ(QDir(path()).entryList({"*.qda"}), QStringList({"umfrage.qda"}));
}

TEST_F(DeleteDataTest, WithoutATrashNothingIsDeleted) {
    if (!toolAvailable("sqlite3"))
        GTEST_SKIP() << "sqlite3 missing";
    // A plain file takes the place of the parent folder, so keinordner/share cannot be created and
    // there is nowhere to put the copy.
    writeFile("keinordner", "x");
    TrashHome keinPapierkorb(path("keinordner/share"));
    QString error;
    // The call asks for the widest choice of sources, so the unchanged count below shows that a
    // failed trash copy stops the deletion before any record is lost.
    EXPECT_FALSE(DatenLoeschen(tf, lbAntworten | lbVariablen, 15, &error));
    EXPECT_TRUE(error.contains("Es wurde nichts gelöscht.")) << error.toStdString();
    tf.AntwortenDBDisconnect();
    EXPECT_EQ(count(), "7");
    EXPECT_EQ(QDir(path()).entryList({"*.qda"}), QStringList({"umfrage.qda"}));
}
