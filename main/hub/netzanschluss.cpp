// The merge and network wizards behind the management operations.
#include "main/hub/netzanschluss.h"

#include "main/hub/verwaltanschluesse.h"
#include "main/hub/wizdskad.h"
#include "main/hub/wiznetad.h"
#include "main/hub/wiznetdp.h"
#include "main/hub/wizservadd.h"
#include "main/hub/wizservcopy.h"
#include "platform/ui/modalresponder.h"

// Fills the hooks of the shared VerwaltAnschluesse object, so that the management operations can
// open a wizard without knowing its class. Each hook builds its wizard on the stack, hands over
// the values through setters before RunModal, and destroys it on return. The lambdas capture
// nothing, and a repeated call would merely replace them.
void NetzAssistentenAnschliessen() {
    TVerwaltAnschluesse& h = VerwaltAnschluesse();
    h.diskAdd = [](QWidget* owner, const TDiskAddUebergabe& u) {
        TDiskAddWizard w(owner);
        w.SetChangePath(u.changepath);
        w.SetTempPfad(u.tempPfad);
        w.SetDiskPfad(u.diskPfad);
        RunModal(&w);
    };
    h.netDup = [](QWidget* owner, const TNetDupUebergabe& u) {
        TNetDupWizard w(owner);
        w.SetZiel(u.ziel);
        w.SetListenOrdner(u.listenOrdner);
        w.SetUnterordner(u.unterordner);
        RunModal(&w);
    };
    h.netAdd = [](QWidget* owner, const TNetAddUebergabe& u) {
        TNetAddWizard w(owner);
        w.SetBefragungsName(u.befragungsName);
        w.SetOrdner(u.ordner);
        w.SetListenOrdner(u.listenOrdner);
        w.SetUnterordner(u.unterordner);
        w.SetNurOrdner(u.nurOrdner);
        RunModal(&w);
    };
    h.serverAdd = [](QWidget* owner, const TServerAddUebergabe& u) {
        TServerAddWizard w(owner);
        w.SetOrdner(u.ordner);
        // Without a survey name the setter is skipped and the wizard keeps its own initial state.
        if (!u.befragung.isEmpty())
            w.SetBefragung(u.befragung);
        w.SetRolle(u.rolle);
        RunModal(&w);
        // Read after the dialog has ended but while the wizard still exists. The result of
        // RunModal is not consulted, so a cancelled wizard also returns its LokalesZiel.
        return w.LokalesZiel();
    };
    h.serverCopy = [](QWidget* owner, const TServerCopyUebergabe& u) {
        TServerCopyWizard w(owner);
        w.SetName(u.name);
        w.SetQuellOrdner(u.quellOrdner);
        w.SetHost(u.host);
        RunModal(&w);
    };
}
