// The new-survey wizard as a new user meets it: a folder typed into the location field is where
// the survey is made, as a folder chosen in the tree is; a typed folder that does not exist is
// refused on the spot instead of the survey going to the folder shown before.
#include "common/surveydb/tableform.h"
#include "hubfixture.h"
#include "main/design/builder/ov_form1.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>

class HubUiFit : public HubFixture {};

TEST_F(HubUiFit, WizardMakesTheSurveyInTheTypedOrChosenFolder) {
    ASSERT_TRUE(QDir().mkpath(path("woanders/tief")));
    ASSERT_TRUE(QDir().mkpath(path("geklickt")));
    struct Fall {
        const char* name;
        std::function<void(TNeuDlgB&)> ort; // what the user does on the location page
        const char* ziel;                   // where the survey must be, below the test folder
    };
    const QList<Fall> faelle = {
        {"Getippt", [&](TNeuDlgB& w) { QTest::keyClicks(w.PfadEd, path("woanders")); }, "woanders/Getippt/Getippt.qdf"},
        {"Schraeg", [&](TNeuDlgB& w) { QTest::keyClicks(w.PfadEd, path("woanders/tief") + "/"); },
         "woanders/tief/Schraeg/Schraeg.qdf"},
        {"Baum", [&](TNeuDlgB& w) {
             const auto* m = qobject_cast<const QFileSystemModel*>(w.DirectoryListBox1->model());
             w.DirectoryListBox1->setCurrentIndex(m->index(path("geklickt")));
         }, "geklickt/Baum/Baum.qdf"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QString getippt;
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* w = qobject_cast<TNeuDlgB*>(d)) {
                w->nextBtnClick();
                w->PfadEd->selectAll();
                QTest::keyClick(w->PfadEd, Qt::Key_Delete);
                fall.ort(*w);
                getippt = w->PfadEd->text();
                w->nextBtnClick();
                w->NameEd->setText(QString::fromLatin1(fall.name));
                w->nextBtnClick();
                w->fertigbtnClick();
                w->fertigbtnClick();
                return kDialogResult;
            }
            if (auto* b = qobject_cast<TAufbauformneu*>(d)) {
                b->Frage->setPlainText("Wie heißt du?");
                b->OKBtnClick();
                b->close();
                return kDialogResult;
            }
            return int(mrCancel);
        });
        prompt.answer = mrNo;
        dlg->NeueBefragung();
        const QString qdf = path(QString::fromLatin1(fall.ziel));
        EXPECT_TRUE(QFileInfo::exists(qdf)) << qdf.toStdString();
        EXPECT_EQ(QFileInfo(TableForm->GetFragebogenDateiName()).absoluteFilePath(), qdf);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("daten/%1").arg(QString::fromLatin1(fall.name)))));
        // The field keeps what was typed, a trailing "/" included.
        if (QLatin1String(fall.name) == QLatin1String("Schraeg")) {
            EXPECT_EQ(getippt, path("woanders/tief") + "/");
        }
        EXPECT_TRUE(prompt.asked.filter("nicht vorhanden").isEmpty()) << prompt.asked.join('|').toStdString();
    }
}

TEST_F(HubUiFit, WizardRefusesATypedFolderThatDoesNotExist) {
    TNeuDlgB w;
    w.SetPfad(path("daten"));
    w.nextBtnClick();
    w.PfadEd->selectAll();
    QTest::keyClick(w.PfadEd, Qt::Key_Delete);
    QTest::keyClicks(w.PfadEd, path("gibtsnicht"));
    w.nextBtnClick();
    EXPECT_EQ(w.Notebook1->currentIndex(), 1);
    ASSERT_FALSE(prompt.asked.isEmpty());
    EXPECT_EQ(prompt.asked.last(), QStringLiteral("Der Ordner %1 ist nicht vorhanden.\r\nBitte wählen Sie einen "
                                                  "vorhandenen Ordner.")
                                       .arg(QDir::toNativeSeparators(path("gibtsnicht"))));
    // Typed on to a folder that exists, the wizard goes on and the survey goes there.
    ASSERT_TRUE(QDir().mkpath(path("gibtsnicht")));
    QTest::keyClick(w.PfadEd, Qt::Key_Backspace);
    QTest::keyClicks(w.PfadEd, "t");
    w.nextBtnClick();
    EXPECT_EQ(w.Notebook1->currentIndex(), 2);
    w.nextBtnClick();
    EXPECT_EQ(w.GetFragebogenDateiName(), path("gibtsnicht/Befragung1/Befragung1.qdf"));
}
