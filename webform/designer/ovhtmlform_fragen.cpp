// The per-question options of the designer window: what it hands the option dialogs and what it
// does with their results (stored by the core's question options), blocks, sections and the jump
// control.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/layoutdialogs/ukoppelfragendlg.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/frageoptionen.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/ovhtmlform.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace Webform {

namespace {

// The text of a hint file of the installation's folder "doc", else `ersatz`.
QString hinweisText(const QString& prgPfad, const QString& datei, const QString& ersatz) {
    QString text;
    if (ReadTextFile(prgPfad + QStringLiteral("doc/") + datei, text) && !text.trimmed().isEmpty())
        return text;
    return ersatz;
}

void speicherFehler(const QString& fehler) {
    if (!fehler.isEmpty())
        AskUser(QStringLiteral("Die Einstellungen der Fragen konnten nicht gespeichert werden:\r\n") + fehler, mtError,
                mbOK);
}

} // namespace

void TOVHtmlForm::DropDownsWaehlen() {
    if (!DesignerAnschluesse().dropDowns) {
        NichtEnthalten(QStringLiteral("Drop-Down-Listen"));
        return;
    }
    QString liste = fTf.DropdownListe;
    if (!DesignerAnschluesse().dropDowns(this, TypListe(fTf), FrageTexte(fTf), liste))
        return;
    QString fehler;
    DropDownsSpeichern(fTf, liste, &fehler);
    speicherFehler(fehler);
}

void TOVHtmlForm::SchreibschutzWaehlen() {
    if (!DesignerAnschluesse().schreibschutz) {
        NichtEnthalten(QStringLiteral("Geschützte Felder"));
        return;
    }
    QString nurlesen = fTf.NurlesenListe, hidden = fTf.HiddenListe;
    if (!DesignerAnschluesse().schreibschutz(this, TypListe(fTf), FrageTexte(fTf), nurlesen, hidden))
        return;
    QString fehler;
    SchreibschutzSpeichern(fTf, nurlesen, hidden, &fehler);
    speicherFehler(fehler);
}

void TOVHtmlForm::FeldpruefungenWaehlen() {
    if (!DesignerAnschluesse().feldpruefungen) {
        NichtEnthalten(QStringLiteral("Formularprüfungen"));
        return;
    }
    const TPruefListen alt = PruefListen(fTf);
    TPruefListen neu = alt;
    if (!DesignerAnschluesse().feldpruefungen(this, TypListe(fTf), FrageTexte(fTf), neu))
        return;
    QString fehler;
    PruefungenSpeichern(fTf, alt, neu, nullptr, &fehler);
    speicherFehler(fehler);
    SetStilChanged(true);
}

bool TOVHtmlForm::SchiebereglerWaehlen() {
    if (!DesignerAnschluesse().schieber) {
        NichtEnthalten(QStringLiteral("Schieberegler"));
        return false;
    }
    const QVector<TSchieberKandidat> kandidaten = SchieberKandidaten(fTf);
    TSchieberErgebnis e;
    for (const TSchieberKandidat& k : kandidaten) {
        e.Slider << k.Slider;
        e.Wert << k.Wert;
        e.Label << k.Label;
    }
    const bool ok = DesignerAnschluesse().schieber(this, kandidaten, e);
    QString fehler;
    if (ok)
        SchieberSpeichern(fTf, kandidaten, e, &fehler);
    else
        fTf.FragenEinlesen(false);
    speicherFehler(fehler);
    return ok;
}

void TOVHtmlForm::FragenBlocken() {
    if (!BefragungOffen())
        return;
    const QString koppel = QStringLiteral("awsfmAF");
    fTf.SetKoppelTypen(koppel);
    const TBlockListen l = KoppelListen(fTf, fTf.GetConfigName(), fTf.GetInfoInt(QStringLiteral("colwidth")),
                                        Optionen().FrageSpalte, Optionen().Breite);
    TKoppelFragenDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Fragen zu Blöcken zusammenfassen (blocken)"));
    dlg.SetKoppelTypen(koppel);
    dlg.SetFragStr(l.Texte);
    dlg.SetTypStr(l.Typen);
    dlg.SetKoppelStr(l.Gruppen);
    dlg.Setspbrstr(l.Breiten);
    dlg.SetFrSpaltenbreite(l.FrageSpaltenbreite);
    dlg.SetFrSpalte(l.FrageSpalte);
    dlg.SetMaxFrSpalte(l.MaxFrageSpaltenbreite);
    dlg.adjustSize();
    PlaceOverOwner(&dlg, this, 20);
    if (RunModal(&dlg) != mrOk)
        return;
    QString fehler;
    KoppelnSpeichern(fTf, dlg.KoppelStr(), dlg.spbrstr(), dlg.FrSpaltenbreite(), &fehler);
    speicherFehler(fehler);
    Optionen().FrageSpalte = dlg.FrSpalte();
    TextbreiteLbl->setText(QString::number(dlg.FrSpaltenbreite()));
}

bool TOVHtmlForm::SetAbschnitte2(bool showit) {
    TAbschnittAuftrag a;
    fTf.Ueberschriftenauslesen(a.Ueberschriften, false);
    a.Abschnitte = Optionen().Abschnitte;
    a.Anrede = fTf.GetInfo(QStringLiteral("response"));
    TAbschnittErgebnis e;
    if (showit) {
        if (!DesignerAnschluesse().abschnitte) {
            NichtEnthalten(QStringLiteral("Abschnittsteuerung aktivieren"));
            return false;
        }
        if (!DesignerAnschluesse().abschnitte(this, a, e))
            return false;
    } else {
        const TAbschnittStrings s = AbschnittStrings(a.Ueberschriften, a.Abschnitte, a.Anrede);
        e.Abschnitte = s.Abschnitte;
        e.Starts = s.Starts;
    }
    TFormularOptionen& o = Optionen();
    o.Abschnitte = e.Abschnitte;
    o.AbschnittStarts = e.Starts;
    o.Fragepositionen = FragePositionen(e.Starts.split(u';').mid(1), fTf.FrageAnzahl());
    StilSpeichern(fTf.GetConfigName());
    if (e.WeitereAbschnitte)
        textDialog(4);
    return true;
}

void TOVHtmlForm::abschnitteCbxGeklickt() {
    if (AbschnitteCbx->isChecked() && fTf.ZwangsAbschnittBeiFrage1(QStringLiteral("- Erster Abschnitt (ergänzt) -"))) {
        AskUser(hinweisText(PrgPfad, QStringLiteral("abschnitthinweis.txt"),
                            QStringLiteral("Die erste Frage muss eine Überschrift haben!\r\n- Erster Abschnitt (ergänzt) -")),
                mtInformation, mbOK);
        Optionen().ZwischenBg.An = true;
        Schriften[6].HgChk->setChecked(true);
    }
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    if (AbschnitteCbx->isChecked() && !SetAbschnitte2(true))
        AbschnitteCbx->setChecked(false);
    SetAbschnitteBilden(AbschnitteCbx->isEnabled() && AbschnitteCbx->isChecked());
    AbschnittOptionenAbgleichen();
    neu();
}

void TOVHtmlForm::abschnittProFrageGeklickt(bool gedrueckt) {
    if (!BefragungOffen())
        return;
    if (gedrueckt) {
        fTf.AllesAbschnitteEin(QStringLiteral("Abschnitt"));
        SetAbschnitte2(false);
    } else {
        fTf.AllesAbschnitteAus(QStringLiteral("Abschnitt"));
    }
    fTf.FragenEinlesen(false);
    SetAbschnitteBilden(gedrueckt);
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    neu();
}

void TOVHtmlForm::AbschnittOptionenAbgleichen() {
    const bool abschnitte = AbschnitteCbx->isChecked();
    AbschnittSteuerungsCbx->setEnabled(abschnitte);
    Optionen().AbschnitteBilden = AbschnitteCbx->isEnabled() && abschnitte;
    Optionen().Dsp.abschnittbildung = Optionen().AbschnitteBilden;
    Optionen().AbschnittSteuerung = AbschnittSteuerungsCbx->isEnabled() && AbschnittSteuerungsCbx->isChecked();
    AbschnittWahlBtn0->setEnabled(Optionen().AbschnitteBilden);
    AbschnittWahlBtn->setEnabled(Optionen().AbschnittSteuerung);
}

void TOVHtmlForm::sprungsteuerungGeklickt() {
    if (AbschnittSteuerungsCbx->isChecked())
        SprungsteuerungFestlegen(true);
    AbschnittOptionenAbgleichen();
    SetStilChanged(true);
    neu();
}

void TOVHtmlForm::SprungsteuerungFestlegen(bool zeigen) {
    if (fTf.AbschnittAnzahl() > 2) {
        if (!DesignerAnschluesse().sprungsteuerung) {
            NichtEnthalten(QStringLiteral("Steuerung von Sprüngen im HTML-Formular (Filterführung)"));
            AbschnittSteuerungsCbx->setChecked(Optionen().AbschnittSteuerung);
            return;
        }
        TSprungAuftrag a;
        a.FrageAnzahl = fTf.FrageAnzahl();
        fTf.Ueberschriftenauslesen(a.Ueberschriften, true);
        QStringList fragen;
        fTf.MakeFragenliste(fragen, QStringLiteral("awsF"));
        a.FragenListe = fragen.join(u'|');
        a.SteuerString = Optionen().Jumpcondis;
        a.ZielOrdner = temphtmpfad;
        a.Breite = width() - 20;
        TSprungErgebnis e;
        if (zeigen && DesignerAnschluesse().sprungsteuerung(this, a, e)) {
            QString s = e.SteuerString;
            s.replace(QLatin1String("- Ziel ist"), QLatin1String("X"));
            Optionen().Jumpcondis = s;
            Optionen().Fragepositionen = e.FrageInAbschnitt;
        }
        return;
    }
    const QString frage = hinweisText(
        PrgPfad, QStringLiteral("sprunghinweis.txt"),
        QStringLiteral("Für die Einstellung von Sprüngen sind mindestens 3 Absschnitte erforderlich!\r\n"
                       "Jetzt weitere Abschnitte festlegen?"));
    if (AskUser(frage, mtConfirmation, mbYesNo) == mrYes)
        textDialog(4);
    AbschnittSteuerungsCbx->setChecked(false);
    AbschnittSteuerungsCbx->setEnabled(false);
    Optionen().AbschnittSteuerung = false;
    AbschnittWahlBtn->setEnabled(false);
}

QString TOVHtmlForm::AusEintraegen(bool mitnachfrage) {
    if (mitnachfrage && AskUser(QStringLiteral("Achtung: vorhandene Sprungtabelle wird geleert!\r\n\r\nWirklich ausführen?"),
                                mtConfirmation, mbYesNo) != mrYes)
        return QString();
    return Webform::AusEintraegen(fTf, Optionen());
}

bool TOVHtmlForm::AbschnitteAbgleichen() {
    const TAbgleich a = Webform::AbschnitteAbgleichen(fTf, Optionen());
    if (a.sprungsteuerungAus) {
        AbschnittSteuerungsCbx->setChecked(false);
        AbschnittSteuerungsCbx->setEnabled(false);
        AbschnittWahlBtn->setEnabled(false);
    }
    if (!Optionen().AbschnitteBilden)
        SetAbschnitteBilden(false);
    return a.geaendert;
}

} // namespace Webform
