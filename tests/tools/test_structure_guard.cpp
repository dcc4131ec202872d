// The structure lock: the password in the survey's form settings, read back with sqlite3; the
// default, clearing, other keys kept, a held survey refused; the wizard's pages and buttons.
#include "common/base/surveylock.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/support/tooltest.h"
#include "tools/structure_guard/core/strukturschutz.h"
#include "tools/structure_guard/ustructlock.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Has no [security] section and ends with a line break, so the expected result is this text with
// the new section simply appended.
const QString kEinstellungen = "[print]\r\nfont=Arial\r\n[web]\r\nurl=https://x.example/f.htm\r\n[eval]\r\ncolors=3\r\n";

} // namespace

// Each survey is built and read back with the sqlite3 tool, so the code under test is not checked
// by its own reading and writing.
class StructureGuard : public TempDirTest {
protected:
    TestPrompt prompt{true};

    // A questions database whose props hold `text` (no record when `text` is null).
    QString befragung(const QString& name, const QString& text) {
        // Null and empty differ here: a null text leaves the table without a record, an empty one
        // would insert a record with empty settings.
        const QString qdf = path(name);
        QString sql = "CREATE TABLE props (Ref INTEGER, fm_cfg TEXT);";
        // Quotes are doubled because the text stands inside an SQL string literal.
        if (!text.isNull())
            sql += "INSERT INTO props VALUES (1, '" + QString(text).replace("'", "''") + "');";
        runTool("sqlite3", {qdf, sql});
        return qdf;
    }
    QString cfg(const QString& qdf) {
        const ToolResult r = runTool("sqlite3", {qdf, "SELECT fm_cfg FROM props ORDER BY rowid LIMIT 1"});
        QString t = QString::fromUtf8(r.out);
        // Exactly one character goes, not trimmed(): the settings end with their own \r\n, which
        // the tests compare.
        t.chop(1); // the tool's line break
        return t;
    }
};

TEST_F(StructureGuard, WithoutASecuritySectionTheDefaultIsProposedAndStoredBesideEveryOtherKey) {
    const QString qdf = befragung("alt.qdf", kEinstellungen);
    QString kw, fehler;
    ASSERT_TRUE(StrukturKennwortLesen(qdf, "-morvelix-", &kw, &fehler)) << fehler.toStdString();
    EXPECT_EQ(kw, QString("-morvelix-"));
    ASSERT_TRUE(StrukturKennwortSpeichern(qdf, kw, &fehler)) << fehler.toStdString();
    // Compared as a whole, so a reordered key or a changed line end in the other sections would
    // also fail.
    EXPECT_EQ(cfg(qdf), kEinstellungen + "[security]\r\nstructurekw=-morvelix-\r\n");
    // cleared: the key stays with an empty value
    ASSERT_TRUE(StrukturKennwortSpeichern(qdf, "", &fehler));
    // The default is passed again but must not come back: it stands in for a missing key, while an
    // empty value means that the password was cleared.
    ASSERT_TRUE(StrukturKennwortLesen(qdf, "-morvelix-", &kw, &fehler));
    EXPECT_EQ(kw, QString());
    EXPECT_TRUE(cfg(qdf).endsWith("[security]\r\nstructurekw=\r\n"));
    EXPECT_TRUE(cfg(qdf).startsWith(kEinstellungen));
    // A lock left behind after saving would make the survey look as if it were still open.
    EXPECT_FALSE(QFile::exists(qdf + ".lock"));
}

TEST_F(StructureGuard, AnEmptyPropsTableGetsItsFirstRecordAndTheDefaultIsASetting) {
    const QString qdf = befragung("leer.qdf", QString());
    QString fehler;
    ASSERT_TRUE(StrukturKennwortSpeichern(qdf, "geheim", &fehler)) << fehler.toStdString();
    // An UPDATE alone would touch no row in the empty table, so saving has to insert the record,
    // and only one.
    EXPECT_EQ(runTool("sqlite3", {qdf, "SELECT count(*) FROM props"}).out.trimmed(), QByteArray("1"));
    EXPECT_TRUE(cfg(qdf).contains("structurekw=geheim"));
    EXPECT_EQ(StrukturVorgabeKennwort(path("fehlt.ini")), QString("-morvelix-"));
    EXPECT_EQ(StrukturVorgabeKennwort(writeFile("o.ini", "[structure_guard]\r\ndefaultpassword=anders\r\n")),
              QString("anders"));
}

TEST_F(StructureGuard, ASurveyHeldByAnotherProgramIsRefusedAndLeftAsItWas) {
    const QString qdf = befragung("offen.qdf", kEinstellungen);
    // Uses the lock name that belongs to the survey, its path plus ".lock". It is held until the
    // end of the test, so the settings below are read while the lock still stands.
    TSurveyLock andere(qdf + ".lock");
    ASSERT_EQ(andere.tryLock(), TSurveyLock::Result::Locked);
    // the held lock stands in for the main program that has the survey open
    QString fehler;
    const bool ok = StrukturKennwortSpeichern(qdf, "neu", &fehler);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(fehler.startsWith("Diese Befragung ist bereits geöffnet!")) << fehler.toStdString();
    EXPECT_EQ(cfg(qdf), kEinstellungen);
    // a file that is no survey
    EXPECT_FALSE(StrukturKennwortLesen(writeFile("kaputt.qdf", "kein SQLite"), "x", &fehler, &fehler));
}

TEST_F(StructureGuard, TheWizardLoadsOnChoiceStoresAndThenCloses) {
    const QString qdf = befragung("umfrage.qdf", kEinstellungen + "[security]\r\nstructurekw=alt\r\n");
    // The stored password is "alt" and the default differs, so the field shows below which of the
    // two was taken.
    TStructLockForm form(path(), "-morvelix-");
    form.show();
    EXPECT_EQ(form.HeaderPnl->text(), QString("Befragung wählen"));
    EXPECT_EQ(form.SeitenPnl->text(), QString("1 von 2"));
    EXPECT_FALSE(form.nextBtn->isEnabled());
    form.BefragungWaehlen(path("fehlt.qdf")); // shown, not loaded
    EXPECT_EQ(form.Notebook1->currentIndex(), 0);
    EXPECT_FALSE(form.nextBtn->isEnabled());
    // Choosing a readable survey loads it and turns to the second page by itself, without nextBtn.
    form.BefragungWaehlen(qdf);
    EXPECT_EQ(form.Notebook1->currentIndex(), 1);
    EXPECT_EQ(form.SeitenPnl->text(), QString("2 von 2"));
    EXPECT_EQ(form.KennwortEd->text(), QString("alt"));
    EXPECT_EQ(form.KennwortEd->echoMode(), QLineEdit::Password);
    form.KennwortEd->clear();
    // The button has two roles. The first click stores, here an empty password and so a deletion,
    // and renames the button; the window stays open until the second click.
    form.fertigbtn->click();
    EXPECT_EQ(form.StatusLbl->text(), QString("Kennwort wurde gelöscht!"));
    EXPECT_EQ(form.fertigbtn->text(), QString("schließen"));
    EXPECT_TRUE(cfg(qdf).endsWith("structurekw=\r\n"));
    form.fertigbtn->click();
    EXPECT_FALSE(form.isVisible());
}
