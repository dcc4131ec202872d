// rawdata_view's and basic_eval's windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738
// with openbox): each program started as its main() starts it, with the default settings and a fresh
// home folder, on a copy of the example survey handed over as the main program hands it (the
// hand-over file); the raw list with its export dialog page by page, the overall filter form with
// the filter dialog of each kind of question and the range of days, and the paper layout of
// "Formulare"; the basic count with its export dialog.
#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/launch/handoverfile.h"
#include "common/launch/startargument.h"
#include "common/layoutview/formulargestaltung.h"
#include "common/surveydb/tableform.h"
#include "fensterpasst.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/filter/gesamtfilterform.h"
#include "rawlist/rawdataviewform.h"
#include "rawlist/urlistdlg.h"
#include "tempdir.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class RawlistFenster : public TempDirTest {
protected:
    void SetUp() override {
        QDir().mkpath(path(QStringLiteral("bin")));
        const QString beispiel = QStringLiteral(ORV_EXAMPLES "/Schuelerbefragung_2026");
        qdf = path(QStringLiteral("Schuelerbefragung_2026.qdf"));
        for (const QString& ext : {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("edq")}) {
            const QString ziel = ChangeExtension(qdf, ext);
            ASSERT_TRUE(QFile::copy(beispiel + QLatin1Char('.') + ext, ziel));
            QFile::setPermissions(ziel, QFile::ReadOwner | QFile::WriteOwner);
        }
        TableForm = &tf;
    }
    void TearDown() override { TableForm = nullptr; }

    // Starts the program's start object with the survey handed over right before, as the main
    // program starts it; `fenster` answers the raw list window, every dialog is checked.
    QStringList starten(bool zaehlen, const std::function<void(TUrlistDlg&)>& fenster) {
        SatellitEinrichten(*qApp, zaehlen ? QStringLiteral("basic_eval") : QStringLiteral("rawdata_view"));
        const QString ordner = ParamDateiOrdner(path(QStringLiteral("bin/orvanto4.ini")));
        QDir().mkpath(ordner);
        EXPECT_TRUE(ParameterDateiSchreiben(ordner, QStringLiteral("param"), GetComputerNameText(), qdf, true,
                                            path(QStringLiteral("tmp")), QDateTime::currentDateTime()));
        const QString name = zaehlen ? QStringLiteral("basic_eval") : QStringLiteral("rawdata_view");
        TModalPruefer pruefer(name, [](QDialog* d) {
            if (auto* l = qobject_cast<TFormularGestaltungsForm*>(d))
                l->SchliessenWieZurueck();
            return 2;
        });
        // The program runs its window itself: it is checked and worked on once it is shown.
        QTimer warten;
        warten.setInterval(50);
        QObject::connect(&warten, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* u = qobject_cast<TUrlistDlg*>(w); u && u->isVisible()) {
                    warten.stop();
                    FensterPruefen(*u, name);
                    fenster(*u);
                    u->FertigBtn->click();
                    return;
                }
        });
        warten.start();
        Trawdata_viewForm start(&tf, path(QStringLiteral("bin")), nullptr, zaehlen);
        start.BefragungStarten();
        start.DatenbankenSchliessen();
        EXPECT_FALSE(warten.isActive()) << "no window";
        return pruefer.Gesehen();
    }

    TTableForm tf;
    QString qdf;
};

// The export dialog, each of its pages.
void ExportSeitenPruefen(TUrlistDlg& u, const QString& name) {
    TModalPruefer pruefer(name, [&name](QDialog* d) {
        if (auto* e = qobject_cast<TDataInfoDlg2*>(d))
            for (int i = 0; i < e->PageControl1->count(); ++i) {
                e->PageControl1->setCurrentIndex(i);
                FensterPruefen(*e, QStringLiteral("%1_seite%2").arg(name).arg(i + 1));
            }
        return 2;
    });
    u.ExportBtn->click();
    EXPECT_EQ(pruefer.Gesehen().size(), 1) << pruefer.Gesehen().join(' ').toStdString();
}

} // namespace

TEST_F(RawlistFenster, RawListWithExportFiltersAndLayout) {
    QStringList filter;
    const QStringList gesehen = starten(false, [&filter](TUrlistDlg& u) {
        ExportSeitenPruefen(u, QStringLiteral("export"));
        // The overall filter form; on it the filter of a choice (1), scale (2), number (3), multiple
        // choice (4), free text (5) question, the filter kind of a multiple choice question and the
        // range of days.
        {
            TModalPruefer pruefer(QStringLiteral("filter"), [](QDialog* d) {
                if (auto* g = qobject_cast<TGesamtFilterForm*>(d)) {
                    for (const int zeile : {1, 2, 3, 4, 5})
                        g->GridMausLos(zeile, 1, QPoint(g->width() - 20, g->height() - 20));
                    g->GridMausLos(4, 4, QPoint(20, 20));
                    g->DatumBtn->setEnabled(true);
                    g->DatumBtn->click();
                }
                return 2;
            });
            u.FilterBtn->click();
            filter = pruefer.Gesehen();
        }
        u.DSbtn->click();
    });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("rawdata_view_TFormularGestaltungsForm")))
        << gesehen.join(' ').toStdString();
    EXPECT_GE(filter.size(), 7) << filter.join(' ').toStdString();
}

TEST_F(RawlistFenster, BasicCountWithExport) {
    const QStringList gesehen = starten(true, [](TUrlistDlg& u) {
        // Once the count is written.
        EXPECT_TRUE(QTest::qWaitFor([&u] { return !u.AuswertEd->toPlainText().isEmpty(); }, 30000));
        FensterPruefen(u, QStringLiteral("basic_eval_ausgezaehlt"));
        ExportSeitenPruefen(u, QStringLiteral("basic_eval_export"));
    });
    EXPECT_TRUE(gesehen.isEmpty()) << gesehen.join(' ').toStdString();
}
