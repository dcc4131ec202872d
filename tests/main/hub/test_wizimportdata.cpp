// The import data wizard on the offscreen platform: choosing a file, the preview with its check,
// the field-names box, the import with its report, and the main window's two entry commands.
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "main/hub/antwortformneu.h"
#include "hubfixture.h"
#include "main/hub/hauptdlg.h"
#include "importwizardtest.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>


// Drives the import wizard through its own buttons and reads the outcome back from its labels, its
// preview and the survey's record count. A file name that exists unlocks the step from page 0 to
// page 1, where the data are checked and previewed; a passed check unlocks the import, and its
// report stands on page 2. A failed check leaves the import button disabled. The last test enters
// through the main window instead, where a modal responder works in each dialog while the click
// that opened it is still waiting.
TEST_F(ImportWizard, ChoosesChecksAndImportsAFile) {
    EXPECT_EQ(wiz->Seite(), 0);
    EXPECT_EQ(wiz->PageLbl->text(), QStringLiteral("[1 von 3]"));
    wiz->FileNameEd->setText(path("fehlt.csv"));
    EXPECT_FALSE(wiz->nextBtn->isEnabled());
    const QString datei = writeFile("daten.csv", "Farbe;Skala;Text\r\n3;2;\"gut; sehr\"\r\n1;-2;\r\n");
    {
        // The file dialog runs inside the click below, so the responder has to exist before it;
        // the block ends the responder again before the wizard goes on.
        ScopedModalResponder r([&](QDialog* d) {
            auto* fd = qobject_cast<QFileDialog*>(d);
            EXPECT_NE(fd, nullptr);
            if (fd)
                fd->selectFile(datei);
            // 1 is QDialog::Accepted, so the selection counts as confirmed.
            return 1;
        });
        wiz->SpeedButton1->click();
    }
    EXPECT_EQ(wiz->FileNameEd->text(), datei);
    // ASSERT rather than EXPECT: a click on a disabled button does nothing, and the checks after
    // it would fail without showing the cause.
    ASSERT_TRUE(wiz->nextBtn->isEnabled());
    wiz->nextBtn->click();
    EXPECT_EQ(wiz->Seite(), 1);
    EXPECT_EQ(wiz->HeaderLbl->text(), QStringLiteral("Vorschau der Daten"));
    EXPECT_TRUE(wiz->PruefungOk());
    EXPECT_EQ(wiz->StatusLbl->text(), QStringLiteral("Die Daten können jetzt importiert werden!"));
    // The preview shows what is stored, headed by the field names.
    EXPECT_EQ(wiz->Vorschau->rowCount(), 2);
    EXPECT_EQ(wiz->Vorschau->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Skala"));
    // The file's 3 in the choice column appears as 4, that is 1 << (3 - 1), and the 2 in the scale
    // column as 5.
    EXPECT_EQ(vorschau(0, 0), QStringLiteral("4"));
    EXPECT_EQ(vorschau(0, 1), QStringLiteral("5"));
    EXPECT_EQ(vorschau(0, 2), QStringLiteral("gut; sehr"));
    ASSERT_TRUE(wiz->fertigbtn->isEnabled());
    wiz->fertigbtn->click();
    EXPECT_EQ(wiz->Seite(), 2);
    EXPECT_EQ(wiz->ProgressMemo->toPlainText(),
              QStringLiteral("Import beginnt\n\nEs wurden 2 Datensätze importiert!\nDie Befragung hat jetzt 2 "
                             "Datensätze.\n-----------\nImport erfolgreich abgeschlossen"));
    EXPECT_EQ(wiz->fertigbtn->text(), QStringLiteral("schließen"));
    EXPECT_FALSE(wiz->cancelbtn->isEnabled());
    EXPECT_EQ(anzahl(), QStringLiteral("2"));
    // The button that ran the import now closes the wizard.
    wiz->fertigbtn->click();
    EXPECT_FALSE(wiz->isVisible());
}

TEST_F(ImportWizard, ValuesThatDoNotFitBlockTheImport) {
    const QString datei = writeFile("schlecht.csv", "1;2;x\r\n1;3;y\r\n7;0;z\r\n");
    wiz->FileNameEd->setText(datei);
    wiz->nextBtn->click();
    // With the field-names box ticked the first line is the heading; the rest does not fit.
    EXPECT_FALSE(wiz->PruefungOk());
    EXPECT_FALSE(wiz->nextBtn->isEnabled());
    EXPECT_FALSE(wiz->fertigbtn->isEnabled());
    EXPECT_TRUE(wiz->StatusLbl->text().startsWith(QStringLiteral("Die gewählten Daten passen nicht zur Struktur")));
    EXPECT_TRUE(wiz->StatusLbl->text().contains(QStringLiteral("Zeile 2, Spalte 2")));
    EXPECT_EQ(vorschau(0, 1), QStringLiteral("°3"));
    EXPECT_EQ(vorschau(1, 0), QStringLiteral("°7"));
    // Back, another file; unticked, the first line is checked as data.
    wiz->backbtn->click();
    EXPECT_EQ(wiz->Seite(), 0);
    wiz->FileNameEd->setText(writeFile("gut.csv", "1;2;x\r\n2;-1;y\r\n"));
    wiz->nextBtn->click();
    EXPECT_TRUE(wiz->PruefungOk());
    // Unticking repeats the preview without choosing the file again: the former heading 1;2;x
    // becomes a data row, giving two rows and a numbered column title.
    wiz->mitFeldnamenChk->click();
    EXPECT_EQ(wiz->Vorschau->rowCount(), 2);
    EXPECT_EQ(wiz->Vorschau->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Frage 1"));
    // On the preview page this button imports as well, just as fertigbtn does in the first test.
    wiz->nextBtn->click();
    EXPECT_EQ(anzahl(), QStringLiteral("2"));
}

TEST_F(ImportWizard, UnreadableFileIsReportedWithItsPlace) {
    wiz->FileNameEd->setText(writeFile("offen.csv", "1;2;\"offen\n"));
    wiz->nextBtn->click();
    EXPECT_FALSE(wiz->PruefungOk());
    EXPECT_TRUE(wiz->StatusLbl->text().contains(QStringLiteral("Zeile 1, Spalte 3")));
    EXPECT_FALSE(wiz->fertigbtn->isEnabled());
    EXPECT_EQ(anzahl(), QStringLiteral("0"));
}

class HubEntry : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        hubSurvey(QStringLiteral("hub.qdf"), 5, 3, QStringLiteral("awsmf"));
    }
};

TEST_F(HubEntry, TileSixOpensListEntryAndTheMenuTheImport) {
    QStringList gesehen;
    // Starts as true so that the check for false below also fails when the list entry never opens.
    bool hauptWaehrend = true;
    ScopedModalResponder r([&](QDialog* d) {
        gesehen << QString::fromLatin1(d->metaObject()->className());
        // Read while the dialog is still open, since the main window is visible again once the
        // click returns.
        if (qobject_cast<TAntwortFormNeu*>(d))
            hauptWaehrend = dlg->isVisible();
        if (auto* f = qobject_cast<TAntwortFormNeu*>(d)) {
            EXPECT_EQ(f->SatzAnzahl(), 3);
            f->EndeBtn->click();
        }
        if (auto* w = qobject_cast<TWizImportData*>(d)) {
            EXPECT_EQ(w->FileNameEd->text(), path("daten/hub.asc"));
            w->cancelbtn->click();
        }
        return kDialogResult;
    });
    const int oben = dlg->y();
    // Enabled by hand because neither a disabled button nor a disabled action reacts to click() or
    // trigger().
    dlg->AendernBtn->setEnabled(true);
    dlg->AendernBtn->click();
    EXPECT_FALSE(hauptWaehrend);
    EXPECT_TRUE(dlg->isVisible());
    // The window was hidden in between and must come back at its old height on the screen.
    EXPECT_EQ(dlg->y(), oben);
    dlg->CSVImport1->setEnabled(true);
    dlg->CSVImport1->trigger();
    EXPECT_EQ(gesehen, (QStringList{QStringLiteral("TAntwortFormNeu"), QStringLiteral("TWizImportData")}));
}
