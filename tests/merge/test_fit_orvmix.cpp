// OrvMix's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the wizard
// started as its main() starts it, with the default settings and a fresh home folder, page by page
// on two surveys, the key page with its feature chooser, and the page of the run.
#include "common/controls/satellitenstart.h"
#include "common/settings/settings.h"
#include "fensterpasst.h"
#include "merge/merkmalswahl.h"
#include "merge/orvmixassi.h"
#include "mixbefragung.h"
#include "tempdir.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class OrvMixFenster : public TempDirTest {};

} // namespace

TEST_F(OrvMixFenster, EveryPageAndTheFeatureChooser) {
    SatellitEinrichten(*qApp, QStringLiteral("OrvMix"));
    Settings().IniEinlesen();
    const QString a = MixBefragungAnlegen(path(QStringLiteral("A.qdf")), QStringLiteral("aaf"), 1);
    const QString b = MixBefragungAnlegen(path(QStringLiteral("B.qdf")), QStringLiteral("asm"), 1);
    TModalPruefer pruefer(QStringLiteral("orvmix"));
    TOrvMixForm w;
    w.show();
    FensterPruefen(w, QStringLiteral("orvmix_seite1"));
    w.SurveyAGewaehlt(a);
    w.SurveyBGewaehlt(b);
    w.FbgnameNew->setText(QStringLiteral("Vereint"));
    w.nextBtnClick();
    ASSERT_EQ(w.Seite(), 2);
    w.KeyRbtn->setChecked(true);
    FensterPruefen(w, QStringLiteral("orvmix_seite3_schluessel"));
    // "+" on the key grid opens the chooser of a feature.
    emit w.FbgGridA->cellClicked(0, 0);
    w.PlusBtnClick(true);
    EXPECT_EQ(pruefer.Gesehen().join(' '), QStringLiteral("orvmix_TMerkmalswahlform"));
    w.reihenfolgenBtn->setChecked(true);
    w.fertigbtnClick();
    FensterPruefen(w, QStringLiteral("orvmix_lauf"));
}
