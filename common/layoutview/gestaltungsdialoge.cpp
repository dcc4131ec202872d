// The dialog hooks of the paper layout, filled with the layout dialogs of the suite; the question
// builder is filled in by the programs that bring it.
#include "common/layoutview/gestaltungsdialoge.h"

#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutview/formulargestaltung.h"

namespace {

TGestaltungsDialoge Standard() {
    TGestaltungsDialoge d;
    d.Hauptueberschrift = [](QWidget* w, TTableForm& tf, QString* header) {
        return HauptueberschriftBearbeiten(w, tf, header);
    };
    d.Anredetext = AnredetextBearbeiten;
    d.Abschlusstext = AbschlusstextBearbeiten;
    // The raw-data list's layout offers the link and picture tools in the in-between texts; the
    // main program's keeps them hidden.
    d.Zwischentexte = [](QWidget* w, TTableForm& tf, int startFrage) {
        const auto* layout = qobject_cast<const TFormularGestaltungsForm*>(w);
        return ZwischentexteBearbeiten(w, tf, startFrage,
                                       layout && layout->Programm() == TGestaltungsProgramm::Rohdatenliste);
    };
    d.KopfFuss = [](QWidget* w, TTableForm& tf, TKopfFussSchriften& s) {
        TKopfFussStil stil{s.kopf, s.fuss, s.stilGeaendert};
        if (!KopfFussBearbeiten(w, tf, stil))
            return false;
        s.kopf = stil.kopf;
        s.fuss = stil.fuss;
        s.stilGeaendert = stil.stilGeaendert;
        return true;
    };
    d.FragenBlocken = [](QWidget* w, TTableForm& tf, const QString& koppelTypen, bool xRegel) {
        return FragenBlocken(w, tf, TBlockVariante{koppelTypen, xRegel});
    };
    d.SkalenDarstellung = SkalenDarstellungBearbeiten;
    d.KreuzFarbe = KreuzFarbeWaehlen;
    d.LogoLaden = LogoLaden;
    return d;
}

} // namespace

TGestaltungsDialoge& GestaltungsDialoge() {
    static TGestaltungsDialoge dialoge = Standard();
    return dialoge;
}
