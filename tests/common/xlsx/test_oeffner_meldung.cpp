// A workbook, folder or address that the desktop's opener cannot open: the user reads a German
// message that names what did not open and that no program for it is set up; not one line of what
// the opener wrote (its shell's English errors) reaches the message, they go to the log.
#include "common/controls/desktopzeigen.h"
#include "common/xlsx/excelexport.h"
#include "common/xlsx/excelwarten.h"
#include "platform/ui/dokumentoeffnen.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDir>
#include <QFile>

namespace {

// What the desktop's opener writes on a machine without a spreadsheet program.
const QByteArray kAusgabe = "/usr/bin/xdg-open: 882: www-browser: not found\n"
                            "/usr/bin/xdg-open: 882: links2: not found\n"
                            "/usr/bin/xdg-open: 882: lynx: not found\n"
                            "xdg-open: no method available for opening";

} // namespace

class OeffnerMeldung : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        const QString datei =
            writeFile(QStringLiteral("bin/xdg-open"), "#!/bin/sh\nprintf '%s' '" + kAusgabe + " '\"$1\" >&2\nexit 3\n");
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        pfadVorher_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ":" + pfadVorher_);
        // The desktop's opener itself, also on the offscreen platform.
        SetDokumentOeffner([](const QString& p, QString* grund) { return DesktopOeffnen(p, grund); });
    }
    void TearDown() override {
        qputenv("PATH", pfadVorher_);
        SetDokumentOeffner({});
        TempDirTest::TearDown();
    }
    // The message holds no line of the opener's output, not even a piece of one.
    static void ohneAusgabe(const QString& meldung) {
        for (const QByteArray& zeile : kAusgabe.split('\n')) {
            for (const QString& stueck : QString::fromUtf8(zeile).split(QStringLiteral(": "))) {
                if (stueck.size() > 4) {
                    EXPECT_FALSE(meldung.contains(stueck)) << stueck.toStdString() << " in " << meldung.toStdString();
                }
            }
        }
        EXPECT_FALSE(meldung.contains(QStringLiteral("xdg-open"))) << meldung.toStdString();
        EXPECT_FALSE(meldung.contains(QStringLiteral("not found"))) << meldung.toStdString();
    }
    QByteArray pfadVorher_;
    TestPrompt prompt{true};
};

TEST_F(OeffnerMeldung, TheWorkbookIsNamedAndNoProgramIsSetUpWithoutTheOpenersOutput) {
    QDir().mkpath(path(QStringLiteral("export")));
    const QString xlsx = path(QStringLiteral("export/umfrage.xlsx"));
    const QString csv = writeFile(QStringLiteral("export/umfrage.csx"), "Frage 1;Frage 2\r\nja;3,5\r\n");
    EXPECT_TRUE(ExcelExportZeigen([&] { return FileToExcel(csv, xlsx); }, xlsx).ok);
    EXPECT_TRUE(QFileInfo::exists(xlsx));
    ASSERT_EQ(prompt.asked.size(), 1);
    const QString meldung = prompt.asked.at(0);
    EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(xlsx))) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("kein Programm dafür eingerichtet"))) << meldung.toStdString();
    ohneAusgabe(meldung);
}

TEST_F(OeffnerMeldung, FoldersAndAddressesSayTheSame) {
    const struct {
        QString ziel;
        QString was;
    } faelle[] = {
        {path(), QStringLiteral("Der Datenordner")},
        {QStringLiteral("https://example.org/anleitung.pdf"), QStringLiteral("Die Anleitung des Composers")},
    };
    for (const auto& f : faelle) {
        prompt.asked.clear();
        EXPECT_FALSE(DesktopZeigen(f.ziel, f.was));
        ASSERT_EQ(prompt.asked.size(), 1);
        const QString meldung = prompt.asked.at(0);
        EXPECT_TRUE(meldung.startsWith(f.was + QStringLiteral(" konnte nicht geöffnet werden:"))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QDir::toNativeSeparators(f.ziel))) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QStringLiteral("kein Programm dafür eingerichtet"))) << meldung.toStdString();
        ohneAusgabe(meldung);
    }
}
