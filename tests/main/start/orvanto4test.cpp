// The fixture of the tests that start orvanto4 as its main() does.
#include "orvanto4test.h"

#include "common/base/pathutils.h"
#include "main/eval/window/auswertform.h"
#include "main/hub/hauptdlg.h"
#include "main/start/hauptstart.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QToolButton>
#include <QSpinBox>
#include <QTest>

// Builds a small installation in the test's folder, starts the program from it and opens a copy of
// the example survey, then offers helpers that work in the evaluation window. Settings and data
// must be in place before the start, which needs the folders set just ahead of it. The survey is
// opened last, when the double already answers messages.
void Orvanto4Test::SetUp() {
    ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten/Beispiel")));
    for (const char* datei : {"copyinfos.txt", "impressum_k.rtf", "statistik.rtf"})
        QFile::copy(QStringLiteral(ORV_BIN_DIR "/") + QLatin1String(datei), path("bin/") + QLatin1String(datei));
    // The default settings: only the data folder is named.
    writeFile("bin/orvanto4.ini",
              "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n" + weitereEinstellungen());
    for (const char* endung : {".qdf", ".qda", ".edq"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/Schuelerbefragung_2026") + QLatin1String(endung),
                                path("daten/Beispiel/Schuelerbefragung_2026") + QLatin1String(endung)));
    SetProgramFolder(path("bin"));
    SetInstallFolder(path("bin"));
    haupt = Orvanto4Starten(*qApp);
    ASSERT_NE(haupt, nullptr);
    haupt->Timer1Timer(); // the splash ends
    // Fetched before the double exists, so that it still refers to the program's own message box.
    programmMeldungen = CurrentPrompt();
    meldungen = std::make_unique<TestPrompt>(true); // after the program's own message box
    ASSERT_TRUE(haupt->BefragungOeffnen(beispiel(), false));
}

void Orvanto4Test::TearDown() {
    meldungen.reset();
    // TearDown also runs after a failed assertion in SetUp, when haupt may still be null.
    if (haupt)
        Orvanto4Beenden(haupt);
    haupt = nullptr;
}

QString Orvanto4Test::beispiel() const {
    return path("daten/Beispiel/Schuelerbefragung_2026.qdf");
}

void Orvanto4Test::auswerten(const std::function<void(TAuswertform&)>& tun) {
    // Shows whether the window opened at all; without it `tun` could be skipped and the test would
    // still pass.
    bool offen = false;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (auto* f = qobject_cast<TAuswertform*>(d)) {
            offen = true;
            f->BarBtn->click(); // the chart page
            QApplication::processEvents();
            tun(*f);
        }
        return int(mrCancel);
    });
    haupt->AuswertBtnClick();
    EXPECT_TRUE(offen);
}

void Orvanto4Test::merkmalTippen(QSpinBox* spin, int nr) {
    // The typed digits replace the old number: 4 typed over a selected 1 gives 4, not 14 or 41.
    spin->selectAll();
    QTest::keyClicks(spin, QString::number(nr));
    QTest::keyClick(spin, Qt::Key_Return);
    QApplication::processEvents();
}
