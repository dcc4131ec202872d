// The import data wizard closed while its preview is shown: however it goes (deleted while shown by
// whoever owns it, or closed with Abbrechen first), its preview model goes while the wizard is still
// whole, so that nothing reads the file or the plan the preview shows once they are gone (the
// preview's header view asks them while QDialog's destructor hides it; the sanitized run,
// ./scripts/test --sanitize, ends the test at such a read of freed memory).
#include "importwizardtest.h"
#include "modellende.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

TEST_F(ImportWizard, APreviewShownToTheEndReadsNothingOfTheGoneWizard) {
    struct Fall {
        const char* name;
        bool mitFeldnamen; // headed by the file's first row, or by the questions of the plan
        bool abbrechen;    // closed with Abbrechen before it goes, or deleted while shown
    };
    const Fall faelle[] = {
        {"deleted while shown, headed by the field names", true, false},
        {"deleted while shown, headed by the questions", false, false},
        {"closed with Abbrechen, then deleted", false, true},
    };
    const QString datei = writeFile("daten.csv", "Farbe;Skala;Text\r\n3;2;gut\r\n1;-2;\r\n");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wiz = std::make_unique<TWizImportData>(tf);
        wiz->show();
        wiz->FileNameEd->setText(datei);
        wiz->nextBtn->click();
        ASSERT_EQ(wiz->Seite(), 1);
        if (wiz->mitFeldnamenChk->isChecked() != f.mitFeldnamen)
            wiz->mitFeldnamenChk->click();
        ASSERT_TRUE(wiz->DatenGrid->isVisible());
        ASSERT_TRUE(wiz->DatenGrid->horizontalHeader()->isVisible());
        EXPECT_EQ(wiz->Vorschau->headerData(1, Qt::Horizontal).toString(),
                  f.mitFeldnamen ? QStringLiteral("Skala") : QStringLiteral("Frage 2"));
        if (f.abbrechen) {
            wiz->cancelbtn->click();
            EXPECT_FALSE(wiz->isVisible());
        }
        const TModellEnde<TWizImportData> ende(wiz.get(), wiz->Vorschau);
        wiz.reset();
        EXPECT_TRUE(ende.vorDenGliedern());
    }
}
