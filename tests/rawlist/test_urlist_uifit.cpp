// The raw-data list's filter panel as a user sees it: every shown line of the filter text, from
// "FilterTyp: UND" on, stands whole below the panel's heading, and at most five lines are shown.
#include "common/controls/headerpanel.h"
#include "common/controls/textfolie.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

class UrlistUiFit : public RawlistTest {};

TEST_F(UrlistUiFit, FilterPanelShowsItsLinesWhole) {
    TestFrage a{QLatin1Char('a'), 3, items(3)};
    TestFrage w{QLatin1Char('w'), 3, items(3)};
    erstellen({a, w});
    for (int i = 1; i <= 6; ++i)
        sb.addRecord({double(1 << (i % 3)), double(1 + i % 7)});
    QFile f(tf.GetFilterListName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("Logik=1\r\nR%1;A;w; ;f\r\n").arg(sb.ref(1)).toUtf8());
    f.close();
    TUrlistDlg d(&tf);
    d.show();
    QCoreApplication::processEvents();
    struct Fall {
        const char* wie;
        QString text; // empty: the filter of the survey's filter file, as the window opened
        int zeilen;
    };
    const QList<Fall> faelle = {
        {"filter file", QString(), 2},
        {"seven filters", QStringLiteral("FilterTyp: UND\r\n   \r\n1 - [a]\r\n2 - [b]\r\n3 - [c]\r\n4 - [d]\r\n5 - [e]\r\n6 - [f]\r\n"), 5},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.wie);
        if (!fall.text.isEmpty())
            d.FilterTextAnzeigen(fall.text);
        QCoreApplication::processEvents();
        ASSERT_TRUE(d.FilterTextPnl->isVisible());
        const QList<TFolieLine> zeilen = d.FilterTextFolie->Layout();
        ASSERT_GE(zeilen.size(), fall.zeilen);
        EXPECT_EQ(zeilen.first().text, QStringLiteral("FilterTyp: UND"));
        // The lines the panel shows: whole, inside the sheet, below the heading, one under the other.
        const QFontMetrics fm(d.FilterTextFolie->font());
        const QRect platz = d.FilterTextPnl->contentsRect();
        int sichtbar = 0;
        for (const TFolieLine& z : zeilen) {
            const QRect r(d.FilterTextFolie->mapTo(d.FilterTextPnl, QPoint(z.x, z.y)), QSize(z.width, fm.height()));
            if (r.top() >= d.FilterTextFolie->geometry().bottom())
                break; // below the sheet: not shown
            ++sichtbar;
            EXPECT_TRUE(d.FilterTextFolie->geometry().contains(r)) << z.text.toStdString();
            EXPECT_TRUE(platz.contains(r)) << z.text.toStdString();
            EXPECT_GE(r.top(), d.FilterTextPnl->HeaderHeight()) << z.text.toStdString();
        }
        EXPECT_EQ(sichtbar, fall.zeilen);
        if (zeilen.size() > 1) {
            EXPECT_GE(zeilen.at(1).y - zeilen.at(0).y, fm.height());
        }
    }
    d.FertigBtn->click();
}
