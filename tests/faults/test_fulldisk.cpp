// A full disk (a lowered file-size limit): every writer of the suite reports the failure, leaves
// the old file whole and leaves no temporary file behind; the undo copy survives a failed restore;
// a new answers file is never left half made, and opening says the disk is full.
#include "common/base/fileutils.h"
#include "common/base/textfile.h"
#include "common/launch/handoverfile.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "faultstest.h"
#include "filesizelimit.h"
#include "main/hub/zuletztliste.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {
constexpr rlim_t Klein = 4096; // the disk is full after 4 KB of any file
const QByteArray Gross(20000, 'x');
const QString GrossText = QString::fromLatin1(Gross);
} // namespace

TEST_F(FaultTest, EveryWriterReportsAFullDiskAndLeavesTheOldFileWhole) {
    const QString qdf = survey();
    tf.FragenDB().exec(QStringLiteral("UPDATE props SET fm_cfg = ?"), {GrossText});
    if (tf.FragenDB().changes() == 0)
        tf.FragenDB().exec(QStringLiteral("INSERT INTO props (fm_cfg) VALUES (?)"), {GrossText});

    struct Fall {
        const char* name;
        QString datei;                   // relative to the test folder
        std::function<bool()> schreiben; // true when the writer claims success
    };
    const std::vector<Fall> faelle = {
        {"text file", "text.txt", [&] { return WriteTextFile(path("text.txt"), GrossText); }},
        {"ini file (.edq, settings)", "umfrage.edq",
         [&] {
             TIniFile ini(path("umfrage.edq"));
             ini.writeString(QStringLiteral("DSPInfo"), QStringLiteral("lastdata"), GrossText);
             return ini.updateFile();
         }},
        {"data-collection-point info", "umfrage.edq",
         [&] {
             TDspInfo info;
             info.ServerName = GrossText;
             return WriteDspInfo(qdf, info) == 0;
         }},
        {"side list (.cfg)", "umfrage.cfg",
         [&] { return tf.ExtractList(QStringLiteral("props"), QStringLiteral("cfg")); }},
        {"hand-over file", "param_pc.txt",
         [&] {
             return ParameterDateiSchreiben(path(), QStringLiteral("param"), QStringLiteral("pc"),
                                            path() + "/" + GrossText, true, path(),
                                            QDateTime::currentDateTime());
         }},
        {"recent-surveys list", "orvanto4.lru",
         [&] { return TZuletztListe(path("orvanto4.lru")).Eintragen(qdf + GrossText, {}); }},
        {"TAN list restored from its first copy", "umfrage.tan",
         [&] { return tf.TanListeWiederherstellen(); }},
        {"file copy", "kopie.qda", [&] { return CopyFileBlockwise(path("quelle.qda"), path("kopie.qda")); }},
    };
    writeFile("umfrage.ta0", Gross);
    writeFile("quelle.qda", Gross);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString ziel = path(f.datei);
        writeFile(f.datei, "die alte Datei\r\n");
        const QStringList vorher = dateien();
        bool gemeldet = false;
        {
            FileSizeLimit disk(Klein);
            ASSERT_TRUE(disk.active());
            gemeldet = !f.schreiben();
        }
        EXPECT_TRUE(gemeldet) << "the writer claimed success on a full disk";
        EXPECT_EQ(readFile(ziel), "die alte Datei\r\n");
        EXPECT_EQ(dateien(), vorher) << "a temporary file was left behind";
    }
}

TEST_F(FaultTest, UndoRestoreOnAFullDiskKeepsBothCopies) {
    const QString datei = writeFile("umfrage.qda", "geändert");
    writeFile("umfrage.qda.tmp", Gross);
    QString fehler;
    {
        FileSizeLimit disk(Klein);
        ASSERT_TRUE(disk.active());
        EXPECT_FALSE(TTableForm::RueckgaengigVonKopie(datei, &fehler));
    }
    EXPECT_TRUE(fehler.contains(QStringLiteral("Der Datenträger ist voll"))) << fehler.toStdString();
    EXPECT_EQ(readFile(datei), "geändert");
    EXPECT_EQ(readFile(datei + ".tmp"), Gross);
    EXPECT_EQ(dateien(), (QStringList{"umfrage.qda", "umfrage.qda.tmp"}));
    // With room again the restore goes through and the copy goes.
    EXPECT_TRUE(TTableForm::RueckgaengigVonKopie(datei, &fehler));
    EXPECT_EQ(readFile(datei), Gross);
    EXPECT_EQ(dateien(), QStringList{"umfrage.qda"});
}

TEST_F(FaultTest, RefusedRebuildOnAFullDiskKeepsTheCopiesAndSaysSo) {
    const QString qdf = survey();
    SurveyBuilder(tf).addRecord({1, QVariant()});
    ASSERT_TRUE(TTableForm::TemporaerKopie(qdf));
    ASSERT_TRUE(TTableForm::TemporaerKopie(tf.GetAntDateiName()));
    writeFile("umfrage.qdf.tmp", readFile(qdf) + Gross); // a copy larger than the disk allows
    prompt.answer = mrNo;                                // keep the answers: take the changes back
    {
        FileSizeLimit disk(QFileInfo(qdf).size() + 1024); // room for the changes, not for the copy
        tf.MakeAntDatei(qdf, tf.FrageAnzahl());
    }
    EXPECT_FALSE(tf.zurueckgenommen());
    EXPECT_TRUE(prompt.asked.last().startsWith(
        QStringLiteral("Die Änderungen am Fragebogen konnten nicht zurückgenommen werden!")))
        << prompt.asked.last().toStdString();
    EXPECT_TRUE(QFileInfo::exists(qdf + ".tmp"));
    EXPECT_GT(QFileInfo(qdf).size(), 0);
}

TEST_F(FaultTest, NewAnswersFileOnAFullDiskLeavesNothingAndOpeningSaysWhy) {
    const QString qdf = survey(QStringLiteral("awsmf"));
    tf.BefragungSchliessen();
    ASSERT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString(); // brought up to date once
    tf.BefragungSchliessen();
    QFile::remove(path("umfrage.qda"));
    const QStringList vorher = dateien();
    bool geoeffnet = true;
    {
        // Opening an up-to-date survey writes nothing large: only the new answers file hits the limit.
        FileSizeLimit disk(16384);
        geoeffnet = tf.BefragungZurArbeitOeffnen(qdf);
    }
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(tf.LastError().contains(QStringLiteral("Der Datenträger ist voll")))
        << tf.LastError().toStdString();
    EXPECT_FALSE(QFileInfo::exists(path("umfrage.qda")));
    EXPECT_EQ(dateien(), vorher);
    // With room again the survey opens and gets its answers file.
    EXPECT_TRUE(tf.BefragungZurArbeitOeffnen(qdf)) << tf.LastError().toStdString();
    EXPECT_GT(QFileInfo(path("umfrage.qda")).size(), 0);
}
