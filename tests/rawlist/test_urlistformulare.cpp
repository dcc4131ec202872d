// The raw-data list's "Formulare": the paper layout in reprint mode with the survey's paper and
// format, the answers of the first record on its pages, printing to PDF without a printer; an
// invalid questionnaire opens no layout.
#include "common/layoutview/datensatzseite.h"
#include "common/layoutview/formulargestaltung.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/urlistdlg.h"
#include "rawlisttest.h"
#include "tooltest.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

class UrlistFormulareTest : public RawlistTest {};

TEST_F(UrlistFormulareTest, FormulareOpensTheLayoutInReprintModeAndPrintsToPdf) {
    erstellen({TestFrage{QLatin1Char('a'), 3, items(3)}, TestFrage{QLatin1Char('w'), 3, items(3)},
               TestFrage{QLatin1Char('f'), 1}});
    sb.addRecord({2.0, 5.0, QVariant()});
    sb.addRecord({1.0, 1.0, QVariant()});
    writeFile(QStringLiteral("umfrage.cfg"), "[Print]\r\nFormat=Landscape\r\nPaper=8\r\n");
    const QString pdf = path(QStringLiteral("formulare.pdf"));
    prompt.answer = mrYes;
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog* d) -> int {
        if (auto* pd = qobject_cast<QPrintDialog*>(d)) {
            pd->printer()->setOutputFileName(pdf);
            return 1;
        }
        if (auto* f = qobject_cast<TFormularGestaltungsForm*>(d)) {
            gezeigt = true;
            EXPECT_TRUE(f->Reprint());
            EXPECT_EQ(f->Programm(), TGestaltungsProgramm::Rohdatenliste);
            EXPECT_TRUE(f->querBtn->isChecked());
            EXPECT_EQ(f->PapierNr, 8);
            EXPECT_EQ(f->Ergebnis().breite, 4200) << "A3 landscape";
            EXPECT_EQ(f->TypPnl->text(), QStringLiteral("kein Drucker"));
            EXPECT_GT(f->fSetNr, 0) << "the first record is shown";
            EXPECT_NE(f->DatensatzSeite(), nullptr);
            if (!f->DatensatzSeite())
                return 2;
            EXPECT_EQ(f->DatensatzSeite()->LetzteZeile(), 2);
            f->DatensatzSeite()->Modell->SetGewaehlt(1, true);
            f->DruckBtnClick();
            f->SchliessenWieZurueck();
            return kDialogResult;
        }
        return 2;
    });
    auto dlg = std::make_unique<TUrlistDlg>(&tf);
    dlg->show();
    dlg->DSbtn->click();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(dlg->y(), 0);
    const QString info = QString::fromUtf8(runTool(QStringLiteral("pdfinfo"), {pdf}).out);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("(A3)"))) << info.toStdString();
    EXPECT_TRUE(
        prompt.asked.contains(QStringLiteral("Es werden insgesamt 1 Seiten gedruckt!\r\nFortfahren?")));
}

TEST_F(UrlistFormulareTest, AChoiceQuestionWithOneAnswerOpensNoLayout) {
    erstellen({TestFrage{QLatin1Char('a'), 1, items(1)}});
    bool gezeigt = false;
    ScopedModalResponder antwort([&](QDialog*) {
        gezeigt = true;
        return 2;
    });
    auto dlg = std::make_unique<TUrlistDlg>(&tf);
    dlg->show();
    dlg->DSbtn->click();
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(
        prompt.asked.last().contains(QStringLiteral("Auswahlfragen müssen mindestens 2 Antworten haben!")));
}
