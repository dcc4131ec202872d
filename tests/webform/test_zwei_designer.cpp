// Two classic designers open on two surveys of one folder share the names of their scratch files
// there (the preview temp.htm, the form to fill in tofill.htm): the one that closes first leaves
// what the other wrote since, and the last one takes its own files with it.
#include "designerfixture.h"

#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace Webform;

namespace {

class ZweiDesigner : public DesignerTest {
protected:
    QByteArray inhalt(const char* name) const { return readFile(QDir(daten()).filePath(QString::fromLatin1(name))); }
    bool da(const char* name) const { return QFile::exists(QDir(daten()).filePath(QString::fromLatin1(name))); }
};

// Closes `w` as the user does (its first close only hides it until its preview is gone).
void FensterSchliessen(TOVHtmlForm& w) {
    w.close();
    QElapsedTimer uhr;
    uhr.start();
    while (!w.FCanClose && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(w.FCanClose);
    QCoreApplication::processEvents();
}

} // namespace

TEST_F(ZweiDesigner, TheFirstToCloseLeavesTheScratchFilesTheOtherWrote) {
    const QString erste = beispiel(QStringLiteral("Erste"));
    const QString zweite = beispiel(QStringLiteral("Zweite"));
    TOVHtmlForm& a = wieProgrammStarten(erste);
    ASSERT_TRUE(a.BefragungOffen());
    const QByteArray vorschauA = inhalt("temp.htm");
    ASSERT_FALSE(vorschauA.isEmpty());

    // The second designer, built as its program's main() builds its window, on the other survey.
    TTableForm tfB;
    auto b = std::make_unique<TOVHtmlForm>(tfB, dsp, bin());
    LayoutFormenAnlegen(b.get());
    LayoutFormenWebProfil();
    b->Argumente = {QStringLiteral("webform_legacy"), zweite};
    b->show();
    b->Timer1Timer();
    ASSERT_TRUE(b->BefragungOffen());
    const QByteArray vorschauB = inhalt("temp.htm");
    const QByteArray formularB = inhalt("tofill.htm");
    ASSERT_NE(vorschauB, vorschauA); // each page names its own survey
    ASSERT_FALSE(formularB.isEmpty());

    // The first one closes: the files are the second one's now and stay as it wrote them.
    schliessen();
    EXPECT_EQ(inhalt("temp.htm"), vorschauB);
    EXPECT_EQ(inhalt("tofill.htm"), formularB);

    // The second one closes: its own files go with it, the forms stay.
    FensterSchliessen(*b);
    b.reset();
    EXPECT_FALSE(da("temp.htm"));
    EXPECT_FALSE(da("tofill.htm"));
    EXPECT_TRUE(da("Erste.htm"));
    EXPECT_TRUE(da("Zweite.htm"));
}
