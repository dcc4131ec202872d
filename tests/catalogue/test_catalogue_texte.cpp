// The composer's dialogs say what they say whole and do what they say: the category name dialog
// fits its caption and offers its proposal selected (typing replaces it), the grids' headings fit
// their columns, and the new-survey wizard reports the survey ready only once its files exist.
#include "catalogue/core/fragegitter.h"
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/fragegitteransicht.h"
#include "catalogue/windows/kategorienameform.h"
#include "common/surveydb/tableform.h"
#include "composerfixture.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "textepassen.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using G = TFrageGitter;

// The fixture writes the ini file that names path("daten") as the data folder but does not create
// that folder, so a test that writes there creates it first.
class CatalogueTexte : public ComposerFixture {};

} // namespace

// Both rounds work on the same composer: the first adds "Freizeit" behind the page "leer", the
// second renames that new page, so the list ends as "leer", "Beruf" and not with three names.
TEST_F(CatalogueTexte, TheNameDialogFitsItsCaptionAndTypingReplacesTheProposal) {
    TComposerForm c(&tf, path("bin"));
    c.show();
    for (const bool umbenennen : {false, true}) {
        SCOPED_TRACE(umbenennen);
        QStringList gesehen;
        ScopedModalResponder r([&](QDialog* d) {
            auto* n = qobject_cast<TKategorieNameForm*>(d);
            if (!n)
                return int(mrCancel);
            // Focus, selection and text widths are checked once the window is really on screen.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(n));
            gesehen << n->windowTitle();
            EXPECT_EQ(TexteAbgeschnitten(*n), QStringList{});
            EXPECT_TRUE(n->Edit1->hasFocus());
            EXPECT_EQ(n->Edit1->selectedText(), n->Edit1->text());
            // Real key presses replace selected text. Were the proposal not selected, the typed
            // letters would join it and the list of names at the end would not match.
            QTest::keyClicks(n->Edit1, umbenennen ? QStringLiteral("Beruf") : QStringLiteral("Freizeit"));
            n->OKBtnClick();
            return kDialogResult;
        });
        if (umbenennen)
            c.KategorieUmbenennen();
        else
            c.KategorieNeu();
        EXPECT_EQ(gesehen, QStringList{umbenennen ? "Kategorie umbenennen" : "Kategorie benennen"});
    }
    EXPECT_EQ(c.Katalog()->Namen(), (QStringList{"leer", "Beruf"}));
}

TEST_F(CatalogueTexte, TheGridsHeadingsFitTheirColumns) {
    TComposerForm c(&tf, path("bin"));
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    for (bool alles : {false, true}) {
        SCOPED_TRACE(alles);
        c.allescbx->setChecked(alles);
        // Ticking the box can leave layout work in the event queue; it has to run before the
        // widths are measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(TexteAbgeschnitten(c), QStringList{});
        EXPECT_FALSE(c.FbgGrid->isColumnHidden(G::colAnzahl));
    }
}

TEST_F(CatalogueTexte, TheWizardSaysTheSurveyIsReadyOnlyOnceItsFilesExist) {
    QDir().mkpath(path("daten"));
    TComposerForm c(&tf, path("bin"));
    QList<G::Zeile> zeilen;
    for (const char* frage : {"Eins", "Zwei"}) {
        // The row starts with all its cells empty, and the cells set below describe a question
        // with two answers, so that the composer's row check lets it through to the wizard.
        QStringList z(G::Spalten);
        z[G::colNr] = QString::number(zeilen.size() + 1);
        z[G::colTyp] = "a";
        z[G::colAnzahl] = "2";
        z[G::colFrage] = QString::fromLatin1(frage);
        z[G::colMinskala] = z[G::colMaxskala] = "1";
        z[G::colMinwert] = z[G::colMaxwert] = z[G::colStellen] = "0";
        z[G::colItems] = "ja;nein";
        z[G::colSpaltenmass] = "300";
        zeilen << z;
    }
    c.Fragebogen()->SetZeilen(zeilen);
    const QString qdf = path("daten/Komponiert/Komponiert.qdf");
    QString bericht;
    // Both results are set inside the handler. If the wizard never opens, they stay empty and
    // false, and the test fails.
    bool daWaehrend = false;
    ScopedModalResponder r([&](QDialog* d) {
        auto* w = qobject_cast<TNeuDlgB*>(d);
        if (!w)
            return int(mrCancel);
        w->nextBtnClick();
        w->PfadEd->setText(path("daten"));
        w->nextBtnClick();
        w->NameEd->setText(QStringLiteral("Komponiert"));
        w->nextBtnClick();
        w->fertigbtnClick();
        bericht = w->Memo1->toPlainText();
        // This is asked while the wizard is still open and showing its report; after MakeBtnClick
        // returns, it could no longer be told which came first. The row count rules out a file
        // that exists but has no questions yet.
        daWaehrend = QFileInfo::exists(qdf) &&
                     sqlite(qdf, QStringLiteral("SELECT count(*) FROM questions")).trimmed() == QLatin1String("2");
        w->fertigbtnClick();
        return kDialogResult;
    });
    c.MakeBtnClick();
    EXPECT_TRUE(QStringList(prompt.asked).filter(QStringLiteral("kann nicht")).isEmpty()) << prompt.asked.join('|').toStdString();
    EXPECT_TRUE(bericht.contains(QStringLiteral("Die neue Befragung liegt dort bereit."))) << bericht.toStdString();
    EXPECT_TRUE(daWaehrend) << "the wizard called the survey ready before it existed";
    // The inner SELECT sorts by Nr so that the texts are joined in row order.
    EXPECT_EQ(sqlite(qdf, QStringLiteral("SELECT group_concat(Frage, ',') FROM (SELECT * FROM questions ORDER BY Nr)"))
                  .trimmed(),
              QStringLiteral("Eins,Zwei"));
}
