// The proxy entry dialog: loading, "Nein" keeps the other keys and the comment, authentication
// stored scrambled and shown plain again, the port edit, a file that cannot be written.
#include "common/base/scramble.h"
#include "tests/support/tempdir.h"
#include "tests/support/testprompt.h"
#include "tests/tools/toolstest.h"
#include "tools/ovconfigproxy/uproxyitems.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

// Drives the proxy entry dialog against an INI file in a temporary folder and checks both what the
// widgets show and what the file holds. The form loads in its constructor, so a second form on the
// same path shows what was really stored. A click on fertigbtn writes the file. Results are then
// read with crudini or as raw bytes, independent of the dialog's own reading. Messages land in
// prompt.asked, which must be checked for entries before one is taken with first().
class ProxyItems : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(ProxyItems, NeinWritesOnlyUseproxyWithItsCommentAndCloses) {
    const QString ini = writeFile("orvanto4.ini", "[Proxy]\r\nuseproxy=1 *Proxy an\r\nProxyName=alt.host\r\n"
                                                  "ProxyPort=3128\r\nAuthorization=0\r\nauthname=ich\r\n");
    TProxyItemsForm form(ini);
    form.show();
    // The value read is "1 *Proxy an"; the text behind the digit must not keep it from counting as
    // yes.
    EXPECT_TRUE(form.JaRb->isChecked());
    EXPECT_TRUE(form.ProxyPnl->isVisible());
    EXPECT_EQ(form.ProxyNameEd->text(), QString("alt.host"));
    EXPECT_EQ(form.ProxyPortEd->text(), QString("3128"));
    EXPECT_FALSE(form.AuthCbx->isChecked());
    // The file does hold authname=ich, but with Authorization=0 the name is not shown.
    EXPECT_TRUE(form.NameEd->text().isEmpty());
    form.NeinRb->setChecked(true);
    EXPECT_FALSE(form.ProxyPnl->isVisible());
    form.fertigbtn->click();
    EXPECT_EQ(prompt.asked.value(0), QString("Proxydaten wurden in INI-Datei übernommen!"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(crudini(ini, "Proxy", "useproxy"), QString("0*Proxy an"));
    EXPECT_EQ(crudini(ini, "Proxy", "ProxyName"), QString("alt.host"));
    // The form showed this name as empty, so writing all fields back would have lost it.
    EXPECT_EQ(crudini(ini, "Proxy", "authname"), QString("ich"));
}

TEST_F(ProxyItems, APasswordIsStoredScrambledAndShownPlainAgain) {
    const QString ini = path("orvanto4.ini"); // missing: created with the section
    {
        TProxyItemsForm form(ini);
        form.show();
        EXPECT_TRUE(form.NeinRb->isChecked());
        form.JaRb->setChecked(true);
        form.ProxyNameEd->setText("proxy.example");
        // Typed as key events, since setText does not run a validator. The letter and the dash
        // drop out, leaving 8080123456, of which the first six digits stay.
        QTest::keyClicks(form.ProxyPortEd, "80a8-0123456");
        EXPECT_EQ(form.ProxyPortEd->text(), QString("808012")); // digits only, at most six
        form.AuthCbx->click();
        form.NameEd->setText("anna");
        form.PwEd->setText("Geheim 1");
        form.fertigbtn->click();
    }
    EXPECT_EQ(crudini(ini, "Proxy", "useproxy"), QString("1"));
    EXPECT_EQ(crudini(ini, "Proxy", "proxyport"), QString("808012"));
    EXPECT_EQ(crudini(ini, "Proxy", "crypt"), QString("1"));
    // Comparing works because scrambling the same text gives the same result; the next check rules
    // out that it is merely the plain text.
    EXPECT_EQ(crudini(ini, "Proxy", "password"), ScrambleText("Geheim 1"));
    EXPECT_NE(crudini(ini, "Proxy", "password"), QString("Geheim 1"));
    TProxyItemsForm wieder(ini);
    EXPECT_TRUE(wieder.AuthCbx->isChecked());
    EXPECT_EQ(wieder.PwEd->text(), QString("Geheim 1"));
    wieder.AuthCbx->click(); // unticking empties, ticking reloads from the file
    EXPECT_TRUE(wieder.NameEd->text().isEmpty());
    wieder.AuthCbx->click();
    EXPECT_EQ(wieder.NameEd->text(), QString("anna"));
}

TEST_F(ProxyItems, AFileThatCannotBeWrittenStaysAsItWasAndTheDialogStays) {
    const QString ini = writeFile("orvanto4.ini", "[Proxy]\r\nuseproxy=1 *Proxy an\r\n");
    const QByteArray vorher = readFile(ini);
    // Reading stays allowed, so the form still loads and only the saving fails.
    QFile::setPermissions(ini, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    TProxyItemsForm form(ini);
    form.show();
    form.NeinRb->setChecked(true);
    form.fertigbtn->click();
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked.first().contains(QDir::toNativeSeparators(ini))) << prompt.asked.first().toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(readFile(ini), vorher);
}
