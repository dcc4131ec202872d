// The network and server wizards with a survey in a deep folder keep the width they have with a
// short one: the folder is cut at the page's edge and shown whole in its tip.
#include "main/hub/wiznetad.h"
#include "main/hub/wiznetdp.h"
#include "main/hub/wizservadd.h"
#include "pfadfenster.h"
#include "tempdir.h"

class HubPfadFenster : public TempDirTest {};

TEST_F(HubPfadFenster, ADeepFolderDoesNotWidenTheWizards) {
    const QString kurz = path();
    const QString tief = TieferOrdner(path());
    struct Fall {
        const char* name;
        PfadFensterOeffnen oeffnen;
    };
    const Fall faelle[] = {
        {"TNetAddWizard",
         [](const QString& ordner) {
             auto w = std::make_unique<TNetAddWizard>();
             w->SetOrdner(ordner);
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"TNetDupWizard",
         [](const QString& ordner) {
             auto w = std::make_unique<TNetDupWizard>();
             w->SetZiel(ordner);
             return std::unique_ptr<QWidget>(std::move(w));
         }},
        {"TServerAddWizard",
         [](const QString& ordner) {
             auto w = std::make_unique<TServerAddWizard>();
             w->SetBefragung(ordner + QStringLiteral("/umfrage.qdf"));
             w->SetOrdner(ordner);
             return std::unique_ptr<QWidget>(std::move(w));
         }},
    };
    for (const Fall& fall : faelle)
        PfadWeitetNicht(fall.name, fall.oeffnen, kurz, tief);
}
