// The message box's button bar: its top line runs across the whole box, under the link panel too.
#include "common/controls/zrmessagedlg.h"
#include "common/controls/zrmsgdlg.h"
#include "platform/ui/modalresponder.h"

#include <QImage>

#include "controlstest.h"

namespace {

using MessageDlgLinie = ControlsTest;

// Renders the open box into an image and compares one pixel row, the top of Panel1, with the Dark
// colour of that panel's palette. A short and a long text are used so that the row is checked at
// two box widths.
TEST_F(MessageDlgLinie, TheBarsTopLineRunsAcrossTheWholeBox) {
    for (const char* text : {"Kurz", "Eine längere Zeile, damit die Box breiter wird als ihr Mindestmaß"}) {
        ScopedModalResponder responder([](QDialog* d) {
            auto* box = qobject_cast<TZRMsgDlg*>(d);
            EXPECT_NE(box, nullptr);
            if (!box)
                return 2;
            QImage image(box->size(), QImage::Format_ARGB32);
            box->render(&image);
            const int y = box->Panel1->y();
            const QColor linie = box->Panel1->palette().color(QPalette::Dark);
            int bis = 0;
            // Counts matching pixels from the left, so `bis` equals the width only for an unbroken
            // line. The width is tested first, which keeps pixelColor() inside the image.
            while (bis < box->width() && image.pixelColor(bis, y).rgb() == linie.rgb())
                ++bis;
            EXPECT_EQ(bis, box->width()) << "the line stops at x " << bis << " of " << box->width() << ": "
                                         << image.pixelColor(bis, y).name().toStdString() << " for "
                                         << linie.name().toStdString() << " y " << y;
            return 1;
        });
        ZRMessageDlg(QString::fromUtf8(text), 2, 4, 0);
    }
}

} // namespace
