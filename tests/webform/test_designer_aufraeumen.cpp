// The classic designer window as it was found in use: it stays where it is while its collection
// point dialog is open (the modal dialog stands over it), and the scratch files of its generation,
// the preview temp.htm and the form to fill in tofill.htm, are in the survey's folder while the
// survey is open there and gone when it is closed.
#include "designerfixture.h"
#include "platform/ui/modalresponder.h"
#include "webform/designer/datenadressdlg.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Webform;

class DesignerAufraeumen : public DesignerTest {};

TEST_F(DesignerAufraeumen, TheWindowStaysInPlaceWhileTheCollectionPointDialogIsOpen) {
    TOVHtmlForm& f = fenster(beispiel());
    const QRect vorher = f.geometry();
    QRect waehrend;
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) {
        if (alsDialog<TDatenAdressDlgC>(d)) {
            gezeigt = true;
            waehrend = f.geometry();
        }
        return 2;
    });
    f.DSPBtnClick();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(waehrend, vorher);
    EXPECT_EQ(f.geometry(), vorher);
}

TEST_F(DesignerAufraeumen, ScratchFilesGoWhenTheSurveyIsClosed) {
    const QString erste = beispiel("Erste");
    const QString zweite = beispiel("Zweite");
    writeFile("daten/eigenes.htm", "<html></html>");
    const auto da = [this](const char* name) { return QFile::exists(QDir(daten()).filePath(QString::fromLatin1(name))); };
    TOVHtmlForm& f = fenster(erste);
    ASSERT_TRUE(f.BefragungOffen());
    EXPECT_TRUE(da("temp.htm"));
    EXPECT_TRUE(da("tofill.htm"));
    // Another survey opened: the first one's scratch files go, the second one writes its own.
    f.BefragungSchliessen();
    EXPECT_FALSE(da("temp.htm"));
    EXPECT_FALSE(da("tofill.htm"));
    f.BefragungOeffnen(zweite);
    ASSERT_TRUE(f.BefragungOffen());
    EXPECT_TRUE(da("temp.htm"));
    EXPECT_TRUE(da("tofill.htm"));
    schliessen();
    EXPECT_FALSE(da("temp.htm"));
    EXPECT_FALSE(da("tofill.htm"));
    // The forms themselves and what else is in the folder stay.
    EXPECT_TRUE(da("Erste.htm"));
    EXPECT_TRUE(da("Zweite.htm"));
    EXPECT_TRUE(da("eigenes.htm"));
}
