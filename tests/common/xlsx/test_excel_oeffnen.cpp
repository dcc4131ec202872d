// "Excel (direkt)" and the other direct exports: when the written workbook cannot be opened, the
// user is told where it was written and why it did not open; the desktop's opener reports the
// reason by its exit code, a program it keeps running counts as opened.
#include "common/xlsx/excelexport.h"
#include "common/xlsx/excelwarten.h"
#include "platform/ui/dokumentoeffnen.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>

#include <csignal>

class ExcelOeffnen : public TempDirTest {
protected:
    // An "xdg-open" that runs `rumpf` (a shell script body) first on PATH for the test.
    void oeffnerAnlegen(const QByteArray& rumpf) {
        const QString datei = writeFile(QStringLiteral("bin/xdg-open"), "#!/bin/sh\n" + rumpf + "\n");
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        pfadVorher_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(path(QStringLiteral("bin"))) + ":" + pfadVorher_);
    }
    void TearDown() override {
        if (!pfadVorher_.isNull())
            qputenv("PATH", pfadVorher_);
        SetDokumentOeffner({});
    }
    QByteArray pfadVorher_;
};

TEST_F(ExcelOeffnen, TheDesktopOpenersFailureComesWithItsReason) {
    struct Fall {
        const char* name;
        QByteArray rumpf;
        bool geoeffnet;
        const char* grund;
    };
    const Fall faelle[] = {
        {"no program for the kind", "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3", false,
         "kein Programm dafür eingerichtet"},
        {"the program failed", "echo 'soffice: general I/O error' >&2; exit 4", false, "meldete einen Fehler"},
        {"opened", "exit 0", true, ""},
    };
    for (const Fall& f : faelle) {
        oeffnerAnlegen(f.rumpf);
        QString grund;
        EXPECT_EQ(DesktopOeffnen(path(QStringLiteral("tabelle.xlsx")), &grund), f.geoeffnet) << f.name;
        EXPECT_TRUE(grund.contains(QString::fromUtf8(f.grund))) << f.name << ": " << grund.toStdString();
        TearDown();
        pfadVorher_ = QByteArray();
    }
    // An opener still running after the wait: the program took the document. The opener stays until
    // the answer has come (at most a minute), so the answer cannot have waited for its end.
    const QByteArray kennung = QFile::encodeName(path(QStringLiteral("oeffner.pid")));
    const QByteArray frei = QFile::encodeName(path(QStringLiteral("frei")));
    oeffnerAnlegen("echo $$ > '" + kennung + "'; i=0; while [ ! -e '" + frei +
                   "' ] && [ $i -lt 1200 ]; do sleep 0.05; i=$((i+1)); done");
    EXPECT_TRUE(DesktopOeffnen(path(QStringLiteral("tabelle.xlsx")), nullptr, 200));
    const pid_t oeffner = pid_t(waitForRecord(QString::fromLocal8Bit(kennung)).trimmed().toLongLong());
    ASSERT_GT(oeffner, 0);
    EXPECT_EQ(::kill(oeffner, 0), 0) << "the answer came after the opener had ended";
    writeFile(QStringLiteral("frei"), "");
}

TEST_F(ExcelOeffnen, AWorkbookThatDoesNotOpenIsReportedWithItsPlace) {
    TestPrompt prompt(true);
    const QString xlsx = path(QStringLiteral("export/umfrage.xlsx"));
    QDir().mkpath(path(QStringLiteral("export")));
    const QString csv = writeFile(QStringLiteral("export/umfrage.csx"), "Frage 1;Frage 2\r\nja;3,5\r\n");
    SetDokumentOeffner([](const QString&, QString* grund) {
        *grund = QStringLiteral("Das Programm dafür meldete einen Fehler.");
        return false;
    });
    EXPECT_TRUE(ExcelExportZeigen([&] { return FileToExcel(csv, xlsx); }, xlsx).ok);
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.at(0).contains(QDir::toNativeSeparators(xlsx))) << prompt.asked.at(0).toStdString();
    EXPECT_TRUE(prompt.asked.at(0).contains(QStringLiteral("meldete einen Fehler"))) << prompt.asked.at(0).toStdString();

    // Opened: nothing to say.
    SetDokumentOeffner([](const QString&, QString*) { return true; });
    EXPECT_TRUE(ExcelExportZeigen([&] { return FileToExcel(csv, xlsx); }, xlsx).ok);
    EXPECT_EQ(prompt.asked.size(), 1);
}
