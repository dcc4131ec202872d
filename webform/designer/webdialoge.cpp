/*
 * Connects the designer's option commands to the dialogs that edit them, by storing one function
 * per command in the shared hook table. Each function follows the same path: it builds its dialog
 * on the stack, hands it the current values, runs it modally and writes the results back into the
 * caller's references. Cancelling returns false before anything is written, so the caller's values
 * stay as they were; true means they were taken over. Much of the data travels as ";" separated
 * lists in which the position of an entry names the question, so the order of entries must stay
 * the same on the way in and out.
 */
#include "webform/designer/webdialoge.h"

#include "common/base/prompt.h"
#include "platform/ui/modalresponder.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/autorendlg.h"
#include "common/layoutdialogs/uabschnittdlg.h"
#include "common/layoutdialogs/uabschnittsteuerungsdlg.h"
#include "common/layoutdialogs/uschieberdlg.h"
#include "common/layoutdialogs/ufrageoptionendlg.h"
#include "common/surveydb/tableform.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/rueckmeldedlg.h"

namespace Webform {

namespace {

// A flag list ("x;-;...") of `n` items as the dialogs take it.
QString flags(const QVector<bool>& werte) {
    // Every item is closed by ";", including the last: {true, false} gives "x;-;". Splitting such
    // a string yields one empty part more than there are items.
    QString s;
    for (bool w : werte)
        s += w ? QStringLiteral("x;") : QStringLiteral("-;");
    return s;
}

} // namespace

// Must run before a hook is used; both main programs call it before they create their window. The
// functions capture nothing, so they stay valid for the life of the program, and a second call
// merely assigns them again.
void OptionsDialogeAnschliessen() {
    TDesignerAnschluesse& a = DesignerAnschluesse();
    a.dropDowns = [](QWidget* owner, const QStringList& typen, const QStringList& texte, QString& dropdownstr) {
        TDropDownDlg dlg(owner);
        dlg.SetTypListe(typen);
        dlg.SetmmListe(texte);
        dlg.SetdropdownStr(dropdownstr);
        if (RunModal(&dlg) != mrOk)
            return false;
        dropdownstr = dlg.dropdownStr();
        return true;
    };
    a.schreibschutz = [](QWidget* owner, const QStringList& typen, const QStringList& texte, QString& nurlesen,
                         QString& hidden) {
        TReadOnlyDlg dlg(owner);
        dlg.SetTypListe(typen);
        dlg.SetmmListe(texte);
        dlg.SetReadOnlyStr(nurlesen);
        dlg.SetHiddenStr(hidden);
        if (RunModal(&dlg) != mrOk)
            return false;
        nurlesen = dlg.ReadOnlyStr();
        hidden = dlg.HiddenStr();
        return true;
    };
    a.feldpruefungen = [](QWidget* owner, const QStringList& typen, const QStringList& texte, TPruefListen& l) {
        TFormularChecksDlg dlg(owner);
        dlg.SetTypListe(typen);
        dlg.SetmmListe(texte);
        dlg.SetminStr(l.Min.join(u';'));
        dlg.SetMaxStr(l.Max.join(u';'));
        dlg.SetZwangStr(l.Zwang);
        if (RunModal(&dlg) != mrOk)
            return false;
        // The answers come back as strings and are matched to the questions by position. The two
        // lists may be longer or shorter than the stored ones, so every access below is bounded by
        // the size of the stored list.
        const QStringList mi = dlg.minStr().split(u';'), ma = dlg.MaxStr().split(u';');
        // A question without limits keeps none: the dialog shows it the default "0".
        for (int i = 0; i < mi.size(); ++i) {
            // With a stored empty limit a returned "0" is skipped and the limit stays empty, while
            // "5" is stored. A stored "3" that comes back as "0" does become "0", since it was a
            // real limit before.
            if (i < l.Min.size() && !(l.Min.at(i).isEmpty() && mi.at(i) == QLatin1String("0")))
                l.Min[i] = mi.at(i);
            // The loop counts along the minimum list, so value(i) is needed here: it gives an
            // empty string where the maximum list is shorter.
            if (i < l.Max.size() && !(l.Max.at(i).isEmpty() && ma.value(i) == QLatin1String("0")))
                l.Max[i] = ma.value(i);
        }
        l.Zwang = dlg.ZwangStr() + QLatin1Char(';');
        return true;
    };
    a.schieber = [](QWidget* owner, const QVector<TSchieberKandidat>& k, TSchieberErgebnis& e) {
        TSchieberDlg dlg(owner);
        QString nummern, links, rechts;
        QStringList typen, texte;
        // The numbers, types, texts and both captions are built in one pass, so entry i means
        // candidate i in all of them.
        for (const TSchieberKandidat& c : k) {
            nummern += QString::number(c.Nr) + QLatin1Char(';');
            typen << c.TypZeile;
            texte << c.Text;
            links += c.Links + QLatin1Char(';');
            rechts += c.Rechts + QLatin1Char(';');
        }
        dlg.Setnummernstr(nummern);
        dlg.SetTypListe(typen);
        dlg.SetmmListe(texte);
        dlg.SetminTextStr(links);
        dlg.SetMaxTextStr(rechts);
        // The three flag lists in the result also carry the state in: what the caller put there is
        // what the dialog shows first.
        dlg.SetWertanzeigenStr(flags(e.Wert));
        dlg.SetLabelanzeigenStr(flags(e.Label));
        dlg.SetSlidersStr(flags(e.Slider));
        if (RunModal(&dlg) != mrOk)
            return false;
        const QStringList s = dlg.SlidersStr().split(u';'), w = dlg.WertanzeigenStr().split(u';'),
                          l = dlg.LabelanzeigenStr().split(u';');
        // The lists are resized to the number of candidates before they are filled, whatever size
        // they came in with. A part missing from the dialog's string reads as empty and therefore
        // as false, and the empty part behind a closing ";" is never reached.
        e.Slider.fill(false, k.size());
        e.Wert.fill(false, k.size());
        e.Label.fill(false, k.size());
        for (int i = 0; i < k.size(); ++i) {
            e.Slider[i] = s.value(i) == QLatin1String("x");
            e.Wert[i] = w.value(i) == QLatin1String("x");
            e.Label[i] = l.value(i) == QLatin1String("x");
        }
        e.Beschriftungen = dlg.beschriftungstext();
        return true;
    };
    a.abschnitte = [](QWidget* owner, const TAbschnittAuftrag& auftrag, TAbschnittErgebnis& e) {
        TAbschnittDlg dlg(owner);
        dlg.SetAbschnitttexte(auftrag.Ueberschriften);
        dlg.SetAbschnittStr(auftrag.Abschnitte);
        dlg.SetAnredeText(auftrag.Anrede);
        if (RunModal(&dlg) != mrOk)
            return false;
        e.Abschnitte = dlg.AbschnittStr();
        e.Starts = dlg.StartStr();
        e.WeitereAbschnitte = dlg.AbschnitteBilden();
        return true;
    };
    a.sprungsteuerung = [](QWidget* owner, const TSprungAuftrag& auftrag, TSprungErgebnis& e) {
        TAbschnittSteuerungsDlg dlg(owner);
        // A width of 0 or less means none is given, and the dialog keeps its own.
        if (auftrag.Breite > 0)
            dlg.resize(auftrag.Breite, dlg.height());
        dlg.SetZielDir(auftrag.ZielOrdner);
        dlg.SetFrageAnzahl(auftrag.FrageAnzahl);
        dlg.SetAbschnitte(auftrag.Ueberschriften);
        dlg.SetFragenListe(auftrag.FragenListe);
        dlg.SetSteuerString(auftrag.SteuerString);
        dlg.SetVorschlag(auftrag.Vorschlag);
        if (RunModal(&dlg) != mrOk)
            return false;
        e.SteuerString = dlg.SteuerString();
        e.FrageInAbschnitt = dlg.FrageInAbschnitt();
        return true;
    };
    a.autor = [](QWidget* owner, QString& text) {
        TAutorenDlg dlg(owner);
        dlg.SetText(text);
        if (RunModal(&dlg) != mrOk)
            return false;
        text = dlg.Text();
        return true;
    };
    a.rueckmeldeseite = [](QWidget* owner, TDspInfo& info) {
        // Both globals are looked up when the command runs, not when it is connected, since the
        // main programs may set them later: the mobile designer assigns TableForm after this
        // setup. Without either one the command ends like a cancelled dialog.
        if (!DSPConnect || !TableForm)
            return false;
        TURueckmeldeDlg dlg(owner, TableForm->GetFragebogenDateiName(), *DSPConnect);
        dlg.SetDspInfo5(info);
        if (RunModal(&dlg) != mrOk)
            return false;
        info = dlg.DspInfo5();
        return true;
    };
    a.sonstigeTexte = [](QWidget* owner, QString& texte) {
        TSonstigeTextDlg dlg(owner);
        dlg.SetTexte(texte);
        if (RunModal(&dlg) != mrOk)
            return false;
        // A line break is added behind the returned texts, so the last one ends with a break too.
        texte = dlg.Texte() + QStringLiteral("\r\n");
        return true;
    };
}

} // namespace Webform
