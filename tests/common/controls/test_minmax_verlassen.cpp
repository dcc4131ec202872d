// The value-correction dialog cannot be left with a value outside its range: Escape and the
// window's close box try to close it as "&OK" does. Out of range it stays open without a word, a
// text that is no number is reported and it stays open, and a number within the range closes it
// with that number for the caller.
#include "common/controls/minmaxdlg.h"
#include "common/controls/numedit.h"
#include "platform/ui/modalresponder.h"
#include "testprompt.h"

#include <QTest>

#include "controlstest.h"

class MinMaxVerlassen : public ControlsTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(MinMaxVerlassen, EscapeAndTheCloseBoxKeepTheDialogOrTheValueAskedFor) {
    enum Weg { Escape, Schliessfeld };
    const struct {
        Weg weg;
        const char* text;
        bool offen;
        bool gemeldet;
    } faelle[] = {
        {Escape, "7", true, false},  {Schliessfeld, "7", true, false}, // outside 1 .. 5
        {Escape, "", true, true},    {Schliessfeld, "-", true, true},  // no number
        {Escape, "3", false, false}, {Schliessfeld, "5", false, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.weg == Escape ? "Escape " : "close box ") + f.text);
        Tminmaxdlg dlg;
        dlg.Untergrenze = 1;
        dlg.Obergrenze = 5;
        dlg.MinMaxEdit->setText(QStringLiteral("9"));
        prompt.asked.clear();
        bool offen = false;
        ScopedModalResponder r([&](QDialog* d) {
            auto* m = static_cast<Tminmaxdlg*>(d);
            m->MinMaxEdit->setText(QString::fromUtf8(f.text));
            if (f.weg == Escape)
                QTest::keyClick(m->MinMaxEdit, Qt::Key_Escape);
            else
                m->close();
            offen = m->isVisible();
            if (offen) { // the caller's turn again: a value within the range leaves it
                m->MinMaxEdit->setText(QStringLiteral("2"));
                m->OKBtnClick();
            }
            return kDialogResult;
        });
        EXPECT_EQ(RunModal(&dlg), 1);
        EXPECT_EQ(offen, f.offen);
        EXPECT_EQ(!prompt.asked.isEmpty(), f.gemeldet);
        EXPECT_EQ(dlg.MinMaxEdit->text(), f.offen ? QStringLiteral("2") : QString::fromUtf8(f.text));
    }
}
