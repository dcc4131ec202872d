// Scales whose texts are not all given, ascending and descending, in the report: the choice grid
// lists every value of each, lowest first, with nothing but one of its own texts, and the range line
// of every report kind runs from the lowest value to the highest with their texts.
#include "platform/ui/modalresponder.h"
#include "report/core/berichtskern.h"
#include "report/windows/ovreportform.h"
#include "reportfenster.h"
#include "skalenfaelle.h"
#include "surveybuilder.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using BerichtSkalentexte = ReportFenster;

TEST_F(BerichtSkalentexte, EveryValueIsListedWithItsOwnText) {
    const QString skalen = path(QStringLiteral("skalen.qdf"));
    QList<std::pair<SkalenFall, bool>> fragen;
    {
        TTableForm tf;
        SurveyBuilder b(tf);
        QList<TestFrage> f;
        for (const SkalenFall& fall : SkalenFaelle())
            for (const bool absteigend : {false, true}) {
                fragen << std::pair{fall, absteigend};
                f << SkalenFrage(fall, absteigend);
            }
        b.create(skalen, f);
        b.createAnswers();
        // Answers at the lowest and at the highest stored value of every scale.
        for (const bool hoch : {false, true}) {
            QList<QVariant> werte;
            for (const auto& q : std::as_const(fragen))
                werte << (hoch ? q.first.stufen() : 1);
            b.addRecord(werte);
        }
    }
    TOVReportForm& f = neu();
    f.FormShow({QStringLiteral("OrvReport"), skalen});
    const QAbstractItemModel& grid = *f.AuswahlGrid->model();
    ASSERT_EQ(grid.rowCount(), fragen.size());
    QStringList bereiche;
    for (int r = 0; r < fragen.size(); ++r) {
        const SkalenFall& fall = fragen.at(r).first;
        SCOPED_TRACE(SkalenName(fall, fragen.at(r).second));
        const QStringList items = grid.data(grid.index(r, 2)).toString().split(QLatin1Char('|'));
        ASSERT_EQ(items.size(), fall.stufen()) << items.join(QLatin1Char('|')).toStdString();
        for (int k = 0; k < fall.stufen(); ++k) {
            const QString wert = QString::number(fall.start + k);
            const QString& e = items.at(k);
            EXPECT_TRUE(e == wert || e == wert + QLatin1Char(' ') + fall.lang.at(k) ||
                        (!fall.kurz.value(k).isEmpty() && e == wert + QLatin1Char(' ') + fall.kurz.at(k)))
                << e.toStdString();
        }
        bereiche << items.first() + QStringLiteral(" .. ") + items.last();
    }
    f.AlleBtn->click();
    texteMerken(f);
    ScopedModalResponder antwort([](QDialog*) { return 1; });
    for (int art : {Saeulen, Mittelwerte, Boxplots}) {
        SCOPED_TRACE(art);
        ASSERT_TRUE(f.BerichtBtnClick(art));
        for (const QString& b : std::as_const(bereiche))
            EXPECT_TRUE(texte.contains(b)) << b.toStdString();
    }
}
