// The raw-data list's filter form "Filter bearbeiten" as "Filter" opens it: its title, its labels
// and the headings of its grid stand whole.
#include "rawlist/filter/gesamtfilterform.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"

#include "platform/ui/modalresponder.h"
#include "qstringprint.h" // readable QString values in failure messages
#include "textepassen.h"

#include <QTest>

class FilterFormTexte : public RawlistTest {};

TEST_F(FilterFormTexte, TheFilterFormsTextsStandWhole) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('w'), 3, items(3)}});
    sb.addRecord({1.0, 2.0});
    TUrlistDlg d(&tf);
    d.show();
    bool gezeigt = false;
    {
        ScopedModalResponder r([&](QDialog* dlg) {
            auto* form = qobject_cast<TGesamtFilterForm*>(dlg);
            if (!form)
                return 2;
            gezeigt = true;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
            EXPECT_EQ(TexteAbgeschnitten(*form), QStringList{});
            return 2;
        });
        d.FilterBtnClick();
    }
    EXPECT_TRUE(gezeigt);
}
