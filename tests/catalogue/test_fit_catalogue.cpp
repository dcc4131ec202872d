// OrvComposer's and OrvTexter's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738
// with openbox): each program started as its main() starts it, with the default settings and a fresh
// home folder, on a survey handed over by the main program; the composer's dialogs for a new
// category, for saving the catalogue and the new survey wizard of "Erzeugen".
#include "catalogue/core/fragegitter.h"
#include "catalogue/core/katalog.h"
#include "catalogue/windows/composerform.h"
#include "catalogue/windows/orvtexterform.h"
#include "common/base/prompt.h"
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "fensterpasst.h"
#include "surveybuilder.h"
#include "tempdir.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class CatalogueFenster : public TempDirTest {
protected:
    static void SetUpTestSuite() { SatellitEinrichten(*qApp, QStringLiteral("OrvComposer")); }
    void SetUp() override {
        Settings().IniEinlesen();
        TableForm = &tf;
        qdf = path(QStringLiteral("Vorlage.qdf"));
        TTableForm schreiber;
        SurveyBuilder b(schreiber);
        b.createTyped(qdf, QStringLiteral("awsmf"));
        b.addRecord({1, 2, 1});
        schreiber.BefragungSchliessen();
    }
    void TearDown() override { TableForm = nullptr; }

    TTableForm tf;
    QString qdf;
};

} // namespace

TEST_F(CatalogueFenster, ComposerAndItsDialogs) {
    TComposerForm c(&tf, path(QStringLiteral("bin")));
    c.show();
    {
        // "Fragebogen ... jetzt öffnen?" Yes.
        TModalPruefer frage(QStringLiteral("composer_start"), [](QDialog*) { return int(mrYes); });
        c.FormShow({QStringLiteral("OrvComposer"), qdf});
    }
    FensterPruefen(c, QStringLiteral("composer"));
    // A question taken into the catalogue's first page.
    c.Fragebogen()->MarkeKlicken(1);
    c.Fragebogen()->ZeilenUebertragen(*c.Katalog()->Gitter(0));
    TModalPruefer pruefer(QStringLiteral("composer"));
    c.NeueKategorieBtn->click();
    c.KatalogSpeichern();
    c.Fragebogen()->AlleMarkieren();
    c.MakeBtn->click();
    EXPECT_EQ(pruefer.Gesehen().join(' '),
              QStringLiteral("composer_TKategorieNameForm composer_TSaveKatalogDlg composer_TNeuDlgB"));
}

TEST_F(CatalogueFenster, TexterWindow) {
    TOrvTexterForm t(path(QStringLiteral("bin")));
    t.show();
    {
        TModalPruefer frage(QStringLiteral("texter_start"), [](QDialog*) { return int(mrYes); });
        t.FormShow({QStringLiteral("OrvTexter"), qdf});
    }
    FensterPruefen(t, QStringLiteral("texter"));
    t.close();
}
