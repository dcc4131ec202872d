// A descending scale in the report: the builder keeps its items highest value first, the paper form
// numbers them from the highest value down and the counting reads the stored value 1 as the last
// item. The choice grid and every report row show each value beside that same text.
#include "platform/ui/modalresponder.h"
#include "report/core/berichtskern.h"
#include "report/windows/ovreportform.h"
#include "reportfenster.h"
#include "surveybuilder.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using BerichtAbsteigend = ReportFenster;

TEST_F(BerichtAbsteigend, EveryValueStandsBesideTheTextOfThePaperForm) {
    const QString skalen = path(QStringLiteral("skalen.qdf"));
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        // As the builder stores a scale "sehr schlecht .. sehr gut" made descending.
        TestFrage eins{QLatin1Char('s'), 5, QStringLiteral("sehr gut\r\ngut\r\nmittel\r\nschlecht\r\nsehr schlecht")};
        eins.descending = true;
        TestFrage symmetrisch = eins;
        symmetrisch.minskala = -2;
        b.create(skalen, {eins, symmetrisch});
        b.createAnswers();
        // Four answers of the lowest value ("sehr schlecht" on the paper form), one of the highest.
        for (int v : {1, 1, 1, 1, 5})
            b.addRecord({v, v});
    }
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), skalen});
    const struct {
        const char* items;
        const char* bereich;
    } erwartet[] = {
        {"1 sehr schlecht|2 schlecht|3 mittel|4 gut|5 sehr gut", "1 sehr schlecht .. 5 sehr gut"},
        {"-2 sehr schlecht|-1 schlecht|0 mittel|1 gut|2 sehr gut", "-2 sehr schlecht .. 2 sehr gut"},
    };
    // The choice grid's column "Anworten".
    const QAbstractItemModel& grid = *f.AuswahlGrid->model();
    ASSERT_EQ(grid.rowCount(), 2);
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(grid.data(grid.index(r, 2)).toString().toStdString(), erwartet[r].items) << "row " << r;
    // The range line of every report kind; the counts line says where the answers lie.
    f.AlleBtn->click();
    texteMerken(f);
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    for (int art : {Saeulen, Mittelwerte, Boxplots}) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(f.BerichtBtnClick(art));
        for (const auto& e : erwartet)
            EXPECT_TRUE(texte.contains(QString::fromUtf8(e.bereich))) << texte.toStdString();
    }
    // The median lies on the lowest value, "sehr schlecht".
    ASSERT_TRUE(f.BerichtBtnClick(Boxplots));
    EXPECT_TRUE(texte.contains(QStringLiteral("Median: 1,000000<br>1 sehr schlecht"))) << texte.toStdString();
    EXPECT_TRUE(texte.contains(QStringLiteral("Median: -2,000000<br>-2 sehr schlecht"))) << texte.toStdString();
}
