// The name the layout window's print gives its job, which Qt's print dialog proposes for a PDF file:
// "Orvanto - " with the survey's name, never "Orvanto - " alone (the file "Orvanto - .pdf").
#include "fensterfixture.h"

#include "platform/ui/modalresponder.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

class DruckTitelTest : public FensterTest {};

TEST_F(DruckTitelTest, ThePrintIsNamedAfterTheSurvey) {
    auto f = SeitenFenster(2, TGestaltungsProgramm::Hauptprogramm, false, 3, QStringLiteral("Kunden"));
    QString titel, vorschlag;
    ScopedModalResponder antwort([&](QDialog* d) {
        auto* pd = qobject_cast<QPrintDialog*>(d);
        if (!pd)
            return 2;
        titel = pd->printer()->docName();
        if (const auto* feld = pd->findChild<QLineEdit*>(QStringLiteral("filename")))
            vorschlag = feld->text();
        return 2;
    });
    f->DruckBtnClick();
    EXPECT_EQ(titel.toStdString(), "Orvanto - Kunden");
    // The dialog names the file after the title on an X display (offscreen it proposes the folder).
    if (vorschlag.endsWith(QStringLiteral(".pdf"))) {
        EXPECT_TRUE(vorschlag.endsWith(QStringLiteral("/Orvanto - Kunden.pdf"))) << vorschlag.toStdString();
    }
}

} // namespace
