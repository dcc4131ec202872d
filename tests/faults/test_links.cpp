// Links planted in a shared folder under the names the suite writes: the writers put their own
// file in place of the link; the file a link points to is never changed.
#include "common/base/textfile.h"
#include "common/launch/handoverfile.h"
#include "common/settings/dspinfo.h"
#include "faultstest.h"
#include "main/hub/zuletztliste.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

TEST_F(FaultTest, LinksUnderTheNamesTheSuiteWritesAreReplacedAndTheirTargetsStay) {
    const QString qdf = survey();
    writeFile("umfrage.cfg", "[formoptions]\r\nx=1\r\n");
    // The list is taken into the survey first, because the side-list case below writes it out
    // again from there.
    tf.ImportPropsLists(true);
    writeFile("umfrage.ta0", "TAN-Liste\r\n");
    // All the links of this test point to this one file, so its content shows whether a writer
    // followed any of them.
    const QString fremd = writeFile("fremd/wichtig.txt", "fremder Inhalt\n");

    struct Fall {
        const char* name;
        QString datei;
        std::function<bool()> schreiben;
    };
    // The writers only run inside the loop, after the link for their case has been planted.
    const std::vector<Fall> faelle = {
        {"side list", "umfrage.cfg",
         [&] { return tf.ExtractList(QStringLiteral("props"), QStringLiteral("cfg")); }},
        {"hand-over file", "param_pc.txt",
         [&] {
             return ParameterDateiSchreiben(path(), QStringLiteral("param"), QStringLiteral("pc"), qdf, true,
                                            path(), QDateTime::currentDateTime());
         }},
        {"data-collection-point settings", "umfrage.edq", [&] { return WriteDspInfo(qdf, TDspInfo{}) == 0; }},
        {"TAN list", "umfrage.tan", [&] { return tf.TanListeWiederherstellen(); }},
        {"recent-surveys list", "orvanto4.lru",
         [&] { return TZuletztListe(path("orvanto4.lru")).Eintragen(qdf, {}); }},
        {"text file", "umfrage.fre",
         [&] { return WriteTextFile(path("umfrage.fre"), QStringLiteral("frei")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = path(f.datei);
        // Creating a link fails if the name is taken, and umfrage.cfg, for one, was written above.
        // Removing a link deletes the link itself, not its target, and a name that does not exist
        // yet does no harm.
        QFile::remove(name);
        ASSERT_TRUE(QFile::link(fremd, name));
        EXPECT_TRUE(f.schreiben());
        EXPECT_EQ(readFile(fremd), "fremder Inhalt\n");
        // Both checks are needed: isFile follows links and would also be true for a link to an
        // ordinary file.
        EXPECT_FALSE(QFileInfo(name).isSymLink());
        EXPECT_TRUE(QFileInfo(name).isFile());
        EXPECT_NE(readFile(name), "fremder Inhalt\n");
    }
}

TEST_F(FaultTest, LinkUnderTheLockNameIsTakenOverWithoutTouchingItsTarget) {
    const QString qdf = survey();
    // Closing the survey first frees the lock name, so that the link can be planted there before
    // the survey is opened again.
    tf.BefragungSchliessen();
    const QString fremd = writeFile("fremd/wichtig.txt", "fremder Inhalt\n");
    ASSERT_TRUE(QFile::link(fremd, qdf + ".lock"));
    ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
    EXPECT_EQ(readFile(fremd), "fremder Inhalt\n");
    EXPECT_FALSE(QFileInfo(qdf + ".lock").isSymLink());
}
