// The one frame, button row and stepping of the suite's wizards.
#include "common/controls/assistentrahmen.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// A wizard of four pages on the frame.
struct Assistent {
    QDialog dialog;
    // Members are initialised in the order they are declared: the frame needs the finished dialog,
    // and the stepping below needs the frame's notebook and buttons. Reordering the three would
    // hand over objects not yet constructed.
    TAssistentTeile teile =
        AssistentRahmenBauen(&dialog, QStringLiteral("assistent"), {QStringLiteral("Test")}, false);
    TAssistentSchritte schritte{
        teile.Notebook1, {teile.HelpBtn, teile.backBtn, teile.nextBtn, teile.FertigBtn, teile.cancelBtn}};
    QList<int> gezeigt;

    Assistent() {
        for (int i = 0; i < 4; ++i)
            AssistentSeite(teile.Notebook1, QStringLiteral("Seite %1").arg(i));
        QObject::connect(teile.nextBtn, &QPushButton::clicked, &dialog, [this] { schritte.Weiter(); });
        QObject::connect(teile.backBtn, &QPushButton::clicked, &dialog, [this] { schritte.Zurueck(); });
        // Set before the first page comes up, so the record starts with 0.
        schritte.gezeigt = [this](int seite) { gezeigt << seite; };
        schritte.Zeigen(0);
    }
    QList<bool> knoepfe() const {
        return {teile.backBtn->isEnabled(), teile.nextBtn->isEnabled(), teile.FertigBtn->isEnabled()};
    }
};

// Button texts in layout order. A layout item without a widget, such as a stretch, gives a null
// widget, which qobject_cast passes on as null, so it is skipped.
QStringList rechteReihe(QHBoxLayout* zeile) {
    QStringList texte;
    for (int i = 0; i < zeile->count(); ++i)
        if (auto* b = qobject_cast<QPushButton*>(zeile->itemAt(i)->widget()))
            texte << b->text();
    return texte;
}

} // namespace

TEST(Assistentrahmen, StepsForwardAndBackWithTheButtonsOfEachPage) {
    Assistent a;
    EXPECT_EQ(a.knoepfe(), QList<bool>({false, true, false}));
    a.teile.nextBtn->click();
    a.teile.nextBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 2);
    EXPECT_EQ(a.knoepfe(), QList<bool>({true, true, false}));
    a.teile.nextBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 3);
    EXPECT_EQ(a.knoepfe(), QList<bool>({true, false, true})); // "Fertig stellen" on the last page
    // Called directly because the Weiter button is disabled here and a click on it would do
    // nothing.
    a.schritte.Weiter();                                      // past the last page: stays
    EXPECT_EQ(a.schritte.Seite(), 3);
    a.teile.backBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 2);
    // A single 3: the step refused at the end reports no page.
    EXPECT_EQ(a.gezeigt, QList<int>({0, 1, 2, 3, 2}));
    EXPECT_EQ(a.teile.FertigBtn->text(), QStringLiteral("Fertig stellen"));
}

TEST(Assistentrahmen, TheWizardNamesItsPagesStatesAndChecks) {
    Assistent a;
    bool darf = false;
    // Together with vorige below, the path is 0, 2, 3 forward and 3, 2, 0 back.
    a.schritte.naechste = [](int seite) { return seite == 0 ? 2 : seite + 1; }; // page 1 skipped
    a.schritte.vorige = [](int seite) { return seite == 2 ? 0 : seite - 1; };
    // Holds darf by reference, so page 2 refuses until the test sets it; on other pages the first
    // half is already true.
    a.schritte.verlassen = [&](int seite) { return seite != 2 || darf; };
    a.schritte.zustand = [](int seite) { return TAssistentSchritte::TZustand{seite > 0, true, seite >= 2}; };
    a.teile.nextBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 2);
    EXPECT_EQ(a.knoepfe(), QList<bool>({true, true, true}));
    a.teile.nextBtn->click(); // the page's check refuses
    EXPECT_EQ(a.schritte.Seite(), 2);
    darf = true;
    a.teile.nextBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 3);
    a.teile.backBtn->click();
    a.teile.backBtn->click();
    EXPECT_EQ(a.schritte.Seite(), 0);
}

TEST(Assistentrahmen, APageReachedForwardDoesItsWorkAndFertigClosesOnceTheRunIsOver) {
    Assistent a;
    QList<int> betreten;
    QList<int> fertig;
    // Hooked up after the constructor has shown page 0, so that page is missing from the list of
    // entered pages.
    a.schritte.betreten = [&](int seite) { betreten << seite; };
    a.schritte.fertig = [&](int seite) {
        fertig << seite;
        if (seite == 2)
            a.schritte.LaufBeendet(QStringLiteral("Beenden"));
    };
    // Finish is disabled on every page, so the test calls Fertig() itself, and the button being
    // enabled afterwards comes from the ended run.
    a.schritte.zustand = [](int seite) { return TAssistentSchritte::TZustand{seite > 0, seite < 3, false}; };
    QObject::connect(a.teile.FertigBtn, &QPushButton::clicked, &a.dialog, [&] { a.schritte.Fertig(); });
    a.dialog.show();
    a.teile.nextBtn->click();
    a.teile.nextBtn->click();
    a.teile.backBtn->click(); // Zurück brings a page up without its work
    a.teile.nextBtn->click();
    EXPECT_EQ(betreten, QList<int>({1, 2, 2}));
    EXPECT_EQ(a.gezeigt, QList<int>({0, 1, 2, 1, 2}));
    a.schritte.verlassen = [](int) { return false; };
    a.teile.nextBtn->click(); // the page's check holds Weiter back, not the wizard's own way on
    EXPECT_EQ(a.schritte.Seite(), 2);
    // The check still returns false here, yet the step from 2 to 1 goes through and runs betreten,
    // which appends the 1.
    a.schritte.WeiterZu(1);
    EXPECT_EQ(betreten, QList<int>({1, 2, 2, 1}));
    a.schritte.WeiterZu(2);
    a.schritte.verlassen = nullptr;
    a.schritte.Fertig(); // the page's action: the run
    EXPECT_EQ(fertig, QList<int>({2}));
    EXPECT_TRUE(a.schritte.Beendet());
    EXPECT_EQ(a.teile.FertigBtn->text(), QStringLiteral("Beenden"));
    EXPECT_TRUE(a.teile.FertigBtn->isEnabled());
    EXPECT_TRUE(a.dialog.isVisible());
    a.teile.FertigBtn->click(); // closes the wizard, the page's action does not run again
    EXPECT_EQ(fertig, QList<int>({2}));
    EXPECT_FALSE(a.dialog.isVisible());
    EXPECT_EQ(a.dialog.result(), QDialog::Accepted);
}

TEST(Assistentrahmen, TheButtonRowKeepsEachWizardsTextsAndOrder) {
    QDialog d;
    // Empty braces take the default texts; an empty help text leaves that button out; the true at
    // the end of the third case moves Abbrechen up behind Hilfe.
    const struct {
        TKnopfTexte texte;
        QStringList reihe;
    } faelle[] = {
        {{}, {"Hilfe", "Zurück", "Weiter", "Fertig stellen", "Abbrechen"}},
        {{QString(), "< Zurück", "Weiter >", "Fertig", "Abbrechen"},
         {"< Zurück", "Weiter >", "Fertig", "Abbrechen"}},
        {{"Hilfe", "Zurück", "Weiter", "Fertig stellen", "Abbrechen", {}, true},
         {"Hilfe", "Abbrechen", "Zurück", "Weiter", "Fertig stellen"}},
    };
    for (const auto& f : faelle) {
        auto* zeile = new QHBoxLayout;
        const TKnopfleiste k = AssistentKnopfleiste(&d, zeile, f.texte);
        EXPECT_EQ(rechteReihe(zeile), f.reihe);
        EXPECT_EQ(k.hilfe == nullptr, f.texte.hilfe.isEmpty());
        // The help button is left out of the loop since it may be null. A QPushButton in a dialog
        // is autoDefault unless told otherwise, and Enter could then press it.
        for (QPushButton* b : {k.zurueck, k.weiter, k.fertig, k.abbrechen})
            EXPECT_FALSE(b->autoDefault()) << b->text().toStdString();
        delete zeile;
    }
}
