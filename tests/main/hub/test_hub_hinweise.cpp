// What the main window says where a user would otherwise meet a dead end or a misleading text: the
// server collection wizard on a workplace outside the network says why it goes no further, its
// first page speaks of an "Assistent", and without a survey the window names no file.
#include "common/settings/settings.h"
#include "hubfixture.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/netzanschluss.h"
#include "main/hub/wizservadd.h"
#include "platform/ui/modalresponder.h"

#include <QLabel>
#include <QPushButton>

namespace {

class HubHinweise : public HubFixture {
protected:
    HubHinweise() { fensterBeimStart = false; }
};

// Every text the wizard shows on its current page.
QStringList seitenTexte(QWidget* w) {
    QStringList texte;
    for (const QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().isEmpty())
            texte << l->text();
    return texte;
}

TEST_F(HubHinweise, TheCollectionWizardOutsideTheNetworkSaysWhyItStays) {
    struct Fall {
        const char* rolle;
        int seite;     // after Weiter on the first page
        bool meldung;  // a message says why
    };
    const Fall faelle[] = {{"none", 0, true}, {"server", 0, true}, {"folder", 0, true},
                           {"client", 5, false}, {"master", 5, false}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.rolle);
        prompt.asked.clear();
        starten(QByteArray("[network]\r\nnetmode=") + fall.rolle + "\r\n");
        NetzAssistentenAnschliessen();
        int seite = -1;
        QStringList texte;
        QString titel;
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* w = qobject_cast<TServerAddWizard*>(d);
            if (!w)
                return 2;
            titel = w->windowTitle();
            texte = seitenTexte(w);
            w->nextBtn->click();
            seite = w->Seite();
            return 2;
        });
        dlg->VerwaltungAusfuehren(10);
        EXPECT_EQ(seite, fall.seite);
        const QStringList gesagt = prompt.asked.filter(QStringLiteral("Serversammlung"));
        if (fall.meldung) {
            ASSERT_EQ(gesagt.size(), 1) << prompt.asked.join('|').toStdString();
            EXPECT_TRUE(gesagt.first().contains(QStringLiteral("Client oder Master"))) << gesagt.first().toStdString();
        } else {
            EXPECT_TRUE(gesagt.isEmpty()) << gesagt.join('|').toStdString();
        }
        // The caption and the first page speak of an "Assistent".
        EXPECT_EQ(titel.toStdString(), "Assistent für Datensammlungen");
        EXPECT_TRUE(texte.contains(QStringLiteral("Dieser Assistent hilft bei der Übernahme von zentral erfassten Daten.")))
            << texte.join('|').toStdString();
        EXPECT_TRUE(texte.filter(QStringLiteral("Assitent")).isEmpty()) << texte.join('|').toStdString();
    }
}

TEST_F(HubHinweise, WithoutASurveyTheWindowNamesNoFile) {
    starten();
    EXPECT_EQ(dlg->FBGname->text().toStdString(), "-");
    const QString p = survey("umfrage.qdf", 1);
    ASSERT_TRUE(dlg->BefragungOeffnen(p, false));
    EXPECT_EQ(dlg->FBGname->text().toStdString(), "umfrage.qdf");
}

} // namespace
