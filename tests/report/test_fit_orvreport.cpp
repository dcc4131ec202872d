// OrvReport's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with openbox): the
// program started as its main() starts it, with the default settings and a fresh home folder, on a
// survey with answers; the window, and the preview of each report kind in normal and large print.
#include "berichtsumfrage.h"
#include "common/controls/satellitenstart.h"
#include "common/counting/frabosform.h"
#include "common/surveydb/tableform.h"
#include "fensterpasst.h"
#include "report/windows/ovreportform.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(OrvReportFenster, WindowAndEveryPreview) {
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString qdf = ordner.filePath(QStringLiteral("Umfrage.qdf"));
    BerichtsUmfrageAnlegen(qdf);

    SatellitEinrichten(*qApp, QStringLiteral("OrvReport"));
    TableForm = new TTableForm;
    frabosForm = new TfrabosForm(TableForm);
    {
        TOVReportForm form(*frabosForm, ordner.path());
        form.show();
        form.FormShow({QStringLiteral("OrvReport"), qdf});
        FensterPruefen(form, QStringLiteral("orvreport"));
        form.AlleBtn->click();
        for (const bool gross : {false, true}) {
            form.LangTextcbx->setChecked(gross);
            TModalPruefer pruefer(gross ? QStringLiteral("gross") : QStringLiteral("normal"),
                                  [](QDialog*) { return 1; });
            for (const int art : {1, 2, 3})
                EXPECT_TRUE(form.BerichtBtnClick(art));
            EXPECT_EQ(pruefer.Gesehen().size(), 3) << pruefer.Gesehen().join(' ').toStdString();
        }
        form.close();
    }
    delete frabosForm;
    frabosForm = nullptr;
    delete TableForm;
    TableForm = nullptr;
}
