// The name the layout window's print gives its job, and the PDF file its print dialog proposes beside
// the survey: "Orvanto - " with the survey's name, never "Orvanto - " alone (the file "Orvanto - .pdf").
#include "fensterfixture.h"

#include "platform/ui/modalresponder.h"

#include <QDir>
#include <QFileInfo>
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
    // The dialog proposes a file of the title's name beside the survey.
    EXPECT_EQ(vorschlag.toStdString(),
              QFileInfo(qdf).dir().filePath(QStringLiteral("Orvanto - Kunden.pdf")).toStdString());
}

} // namespace
