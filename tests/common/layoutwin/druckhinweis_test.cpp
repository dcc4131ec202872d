// While the layout window prints, the print notice "Druck" stands in for the progress window: it
// names the page being printed and the last question on it, and "&Abbrechen" stops the print.
#include "fensterfixture.h"

#include "common/base/progress.h"
#include "common/controls/printnotice.h"
#include "common/controls/progressdlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

TPrintNotice* SichtbarerHinweis() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* n = qobject_cast<TPrintNotice*>(w); n && n->isVisible())
            return n;
    return nullptr;
}

bool FortschrittsfensterSichtbar() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TProgressDlg*>(w) && w->isVisible())
            return true;
    return false;
}

// A recording target that notes what the print notice says as each page is drawn, and presses
// "&Abbrechen" at the page `abbrechenBei` (0: never).
class THinweisZiel : public TDruckDouble {
public:
    THinweisZiel(TDruckProtokoll& p, QStringList& texte, int abbrechenBei)
        : TDruckDouble(p, false, false), texte_(texte), abbrechenBei_(abbrechenBei) {}
    void SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) override {
        TDruckDouble::SeiteZeichnen(seite, breite, hoehe, kx, ky);
        TPrintNotice* n = SichtbarerHinweis();
        if (!n) {
            texte_ << QStringLiteral("kein Hinweis");
            return;
        }
        if (FortschrittsfensterSichtbar() || CurrentProgress() != n)
            texte_ << QStringLiteral("Fortschrittsfenster");
        texte_ << QStringList{n->windowTitle(), n->Label1->text(), n->Label2->text(), n->StatusPanel->text(),
                              n->AbbrechenBtn->text()}
                      .join(QLatin1Char('|'));
        if (++gezeichnet_ == abbrechenBei_)
            n->AbbrechenBtn->click();
    }

private:
    QStringList& texte_;
    int abbrechenBei_;
    int gezeichnet_ = 0;
};

} // namespace

class DruckHinweisTest : public FensterTest {
protected:
    QStringList Drucken(TFormularGestaltungsForm& f, int abbrechenBei = 0) {
        protokoll = TDruckProtokoll();
        protokoll.bekannt = f.Ergebnis().seiten;
        QStringList texte;
        f.DruckzielFuer = [&](int, int) {
            return std::unique_ptr<TDruckZiel>(new THinweisZiel(protokoll, texte, abbrechenBei));
        };
        ScopedModalResponder antwort(DruckDialog(1, 3, 1));
        f.DruckBtnClick();
        f.DruckzielFuer = nullptr;
        return texte;
    }
    TDruckProtokoll protokoll;
};

TEST_F(DruckHinweisTest, TheNoticeNamesThePageAndItsQuestionWhilePrinting) {
    // One question per page: page n ends with question n.
    auto f = SeitenFenster(3, TGestaltungsProgramm::Hauptprogramm);
    const QString kopf = QStringLiteral("Druck|Die Druckausgabe|wird vorbereitet.|");
    EXPECT_EQ(Drucken(*f), (QStringList{kopf + QStringLiteral("Seite :1  Frage: 1|&Abbrechen"),
                                        kopf + QStringLiteral("Seite :2  Frage: 2|&Abbrechen"),
                                        kopf + QStringLiteral("Seite :3  Frage: 3|&Abbrechen")}));
    EXPECT_EQ(protokoll.Folge(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(SichtbarerHinweis(), nullptr) << "the notice goes with the print";
}

TEST_F(DruckHinweisTest, AbbrechenStopsThePrint) {
    auto f = SeitenFenster(3, TGestaltungsProgramm::Hauptprogramm);
    EXPECT_EQ(Drucken(*f, 2).size(), 2);
    EXPECT_EQ(protokoll.Folge(), (QList<int>{1, 2}));
    EXPECT_EQ(SichtbarerHinweis(), nullptr);
}
