// Steps shared by the classic and the mobile designer window.
#include "webform/designer/designerablaeufe.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/dspfenster/pwdlg.h"
#include "common/dspfenster/uwizdspdeldlg.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/uorvtexter.h"
#include "platform/ui/modalresponder.h"
#include "webform/core/dspschalter.h"
#include "webform/core/dspuebertragung.h"
#include "webform/core/frageoptionen.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/tandlg.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

namespace Webform {

namespace {

// Turns the error text of a store call into the result its caller returns: an empty text means
// stored, anything else is shown and gives false. For the option dialogs false therefore covers a
// missing hook, a cancelled dialog and a failed store alike.
bool gespeichert(const QString& fehler) {
    if (fehler.isEmpty())
        return true;
    AskUser(QStringLiteral("Die Einstellungen der Fragen konnten nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
    return false;
}

} // namespace

bool DropDownsWaehlen(QWidget* owner, TTableForm& tf) {
    if (!DesignerAnschluesse().dropDowns) {
        NichtEnthalten(QStringLiteral("Drop-Down-Listen"));
        return false;
    }
    // The dialog works on a copy, so cancelling leaves the survey untouched; DropDownsSpeichern is
    // the one step here that stores the list.
    QString liste = tf.DropdownListe;
    if (!DesignerAnschluesse().dropDowns(owner, TypListe(tf), FrageTexte(tf), liste))
        return false;
    QString fehler;
    DropDownsSpeichern(tf, liste, &fehler);
    return gespeichert(fehler);
}

bool SchreibschutzWaehlen(QWidget* owner, TTableForm& tf) {
    if (!DesignerAnschluesse().schreibschutz) {
        NichtEnthalten(QStringLiteral("Geschützte Felder"));
        return false;
    }
    // Both lists are edited together in one dialog as copies and handed over in one store call, so
    // neither is saved without the other being passed along.
    QString nurlesen = tf.NurlesenListe, hidden = tf.HiddenListe;
    if (!DesignerAnschluesse().schreibschutz(owner, TypListe(tf), FrageTexte(tf), nurlesen, hidden))
        return false;
    QString fehler;
    SchreibschutzSpeichern(tf, nurlesen, hidden, &fehler);
    return gespeichert(fehler);
}

bool FeldpruefungenWaehlen(QWidget* owner, TTableForm& tf) {
    if (!DesignerAnschluesse().feldpruefungen) {
        NichtEnthalten(QStringLiteral("Formularprüfungen"));
        return false;
    }
    // The checks are kept in two states, because PruefungenSpeichern is given the lists from
    // before the dialog as well as the edited ones; the hook must change only the second.
    const TPruefListen alt = PruefListen(tf);
    TPruefListen neu = alt;
    if (!DesignerAnschluesse().feldpruefungen(owner, TypListe(tf), FrageTexte(tf), neu))
        return false;
    QString fehler;
    PruefungenSpeichern(tf, alt, neu, nullptr, &fehler);
    return gespeichert(fehler);
}

// Dispatches on the TTextDialog value and passes through the result of the dialog it opens. Only
// the main heading uses header, and the imprint and other texts take no picture folder. A number
// outside the enum opens nothing and returns false.
bool TextDialogOeffnen(QWidget* owner, TTableForm& tf, int welcher, QString* header, const QString& bildOrdner) {
    switch (welcher) {
    case tdUeberschrift:
        return HauptueberschriftImWebformular(owner, tf, header, bildOrdner);
    case tdAnrede:
        return AnredetextImWebformular(owner, tf, bildOrdner);
    case tdAbschluss:
        return AbschlusstextImWebformular(owner, tf, bildOrdner);
    case tdAutor:
        return AutorBearbeiten(owner, tf);
    case tdZwischentexte:
        return ZwischentexteImWebformular(owner, tf, bildOrdner);
    case tdSonstige:
        return SonstigeTexteBearbeiten(owner, tf);
    default:
        return false;
    }
}

bool AutorBearbeiten(QWidget* owner, TTableForm& tf) {
    if (!DesignerAnschluesse().autor) {
        NichtEnthalten(QStringLiteral("Autor / Impressum"));
        return false;
    }
    // Only the text before the first CRLF is edited, with its tags turned into real line breaks.
    // For example "A<br>B", CRLF, "C" is offered to the user as the two lines A and B.
    QString text = tf.GetInfo(QStringLiteral("copyright")).section(QStringLiteral("\r\n"), 0, 0);
    text.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
    if (!DesignerAnschluesse().autor(owner, text))
        return false;
    // CRLF pairs must be replaced before single line feeds. The other way round, the line feed of
    // a pair would be replaced alone and leave a stray carriage return in front of the tag.
    text.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    text.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    // The closing CRLF ends the first line, which is the part the next call reads back; the breaks
    // inside the imprint stay as tags so that they don't cut it short.
    tf.SetInfo(QStringLiteral("copyright"), text + QStringLiteral("\r\n"));
    return true;
}

bool SonstigeTexteBearbeiten(QWidget* owner, TTableForm& tf) {
    if (!DesignerAnschluesse().sonstigeTexte) {
        NichtEnthalten(QStringLiteral("Sonstige Texte"));
        return false;
    }
    QString texte = tf.SonstigeTexte();
    // The texts are stored only if the dialog was accepted, since the right side of && is not
    // evaluated otherwise; true needs both steps to succeed.
    return DesignerAnschluesse().sonstigeTexte(owner, texte) && tf.SetSonstigeTexte(texte);
}

void TexterOeffnen(QWidget* owner, TTableForm& tf, const QString& befragung) {
    TTexterForm texter(owner);
    texter.alsFenster = true;
    texter.defWidth = owner->width() - 100;
    texter.defheight = owner->height() - 200;
    texter.SetFragebogen(befragung);
    RunModal(&texter);
    // The questions are read from the database again so that the survey object follows what was
    // edited in the texter. The connection has to be open for that and is opened only if it isn't.
    if (!tf.FragenDBConnected())
        tf.FragenDBConnect();
    tf.FragenEinlesen(false);
}

QString DocHinweis(const QString& programmOrdner, const QString& datei, const QString& ersatz) {
    QString text;
    // A hint file that can't be read or holds nothing but white space counts as absent. A usable
    // text is returned untrimmed and replaces the built-in one completely.
    if (ReadTextFile(AddBackslash(programmOrdner) + QStringLiteral("doc/") + datei, text) && !text.trimmed().isEmpty())
        return text;
    return ersatz;
}

bool ErstenAbschnittSichern(TTableForm& tf, const QString& programmOrdner) {
    const QString ueberschrift = QStringLiteral("- Erster Abschnitt (ergänzt) -");
    if (!tf.ZwangsAbschnittBeiFrage1(ueberschrift))
        return false;
    AskUser(DocHinweis(programmOrdner, QStringLiteral("abschnitthinweis.txt"),
                       QStringLiteral("Die erste Frage muss eine Überschrift haben!\r\n") + ueberschrift),
            mtInformation, mbOK);
    return true;
}

bool AbschnitteWaehlen(QWidget* owner, TTableForm& tf, TFormularOptionen& o, bool zeigen, bool& weitere) {
    // Cleared first so that every early return leaves the caller with false instead of an old
    // value.
    weitere = false;
    TAbschnittAuftrag a;
    tf.Ueberschriftenauslesen(a.Ueberschriften, false);
    a.Abschnitte = o.Abschnitte;
    a.Anrede = tf.GetInfo(QStringLiteral("response"));
    TAbschnittErgebnis e;
    if (zeigen) {
        if (!DesignerAnschluesse().abschnitte) {
            NichtEnthalten(QStringLiteral("Abschnittsteuerung aktivieren"));
            return false;
        }
        if (!DesignerAnschluesse().abschnitte(owner, a, e))
            return false;
    } else {
        // Without the dialog the same result record is filled from the headings, the sections set
        // so far and the salutation, so the code below serves both ways. The options are written
        // only after this point, so a cancelled dialog changes none of them.
        const TAbschnittStrings s = AbschnittStrings(a.Ueberschriften, a.Abschnitte, a.Anrede);
        e.Abschnitte = s.Abschnitte;
        e.Starts = s.Starts;
    }
    o.Abschnitte = e.Abschnitte;
    o.AbschnittStarts = e.Starts;
    // The first element of the start list is skipped before the positions are worked out: "a;1;4"
    // hands over "1" and "4", together with the number of questions.
    o.Fragepositionen = FragePositionen(e.Starts.split(u';').mid(1), tf.FrageAnzahl());
    weitere = e.WeitereAbschnitte;
    return true;
}

TSprungLage SprungsteuerungFestlegen(QWidget* owner, TTableForm& tf, TFormularOptionen& o, const QString& zielOrdner,
                                     int breite, bool zeigen, const QString& programmOrdner, bool& weitere,
                                     std::function<QString()> vorschlag) {
    weitere = false;
    // Three sections are the minimum; with exactly two the code goes on to the question at the
    // end.
    if (tf.AbschnittAnzahl() > 2) {
        if (!DesignerAnschluesse().sprungsteuerung) {
            NichtEnthalten(QStringLiteral("Steuerung von Sprüngen im HTML-Formular (Filterführung)"));
            return TSprungLage::OhneDialog;
        }
        TSprungAuftrag a;
        a.FrageAnzahl = tf.FrageAnzahl();
        tf.Ueberschriftenauslesen(a.Ueberschriften, true);
        QStringList fragen;
        tf.MakeFragenliste(fragen, QStringLiteral("awsF"));
        a.FragenListe = fragen.join(u'|');
        a.SteuerString = o.Jumpcondis;
        // The dialog gets the short form "X", and its answer is converted the same way below, so
        // the options hold the short form whichever wording the dialog returns.
        a.SteuerString.replace(QLatin1String("- Ziel ist"), QLatin1String("X"));
        a.ZielOrdner = zielOrdner;
        a.Breite = breite;
        a.Vorschlag = std::move(vorschlag);
        TSprungErgebnis e;
        // Festgelegt is returned even when the dialog is cancelled or not to be shown; the options
        // then keep their previous jump string and positions. The caller can't take it as a sign
        // of a change.
        if (zeigen && DesignerAnschluesse().sprungsteuerung(owner, a, e)) {
            QString s = e.SteuerString;
            s.replace(QLatin1String("- Ziel ist"), QLatin1String("X"));
            o.Jumpcondis = s;
            o.Fragepositionen = e.FrageInAbschnitt;
        }
        return TSprungLage::Festgelegt;
    }
    const QString frage = DocHinweis(
        programmOrdner, QStringLiteral("sprunghinweis.txt"),
        QStringLiteral("Für die Einstellung von Sprüngen sind mindestens 3 Absschnitte erforderlich!\r\n"
                       "Jetzt weitere Abschnitte festlegen?"));
    weitere = AskUser(frage, mtConfirmation, mbYesNo) == mrYes;
    // Switched off whether the user answers yes or no; the answer itself reaches the caller only
    // through weitere.
    o.AbschnittSteuerung = false;
    return TSprungLage::ZuWenigeAbschnitte;
}

void QrCodeMacherStarten(const QString& programmOrdner, const QString& adresse, const QWidget* fenster,
                         const QString& ordner) {
    const QString qr = ProgrammDatei(programmOrdner, QStringLiteral("qr_maker"));
    if (!IstStartbar(qr))
        return;
    // The parts are joined into one single argument, not passed separately. A window at 200, 150
    // with address A and folder F gives "A;300;250;F"; without a folder the last part is left out.
    QStringList teile{adresse, QString::number(fenster->x() + 100), QString::number(fenster->y() + 100)};
    if (!ordner.isEmpty())
        teile << ordner;
    TProgrammStarter::StarteLosgeloest(qr, {teile.join(u';')});
}

bool DspKennworteHolen(QWidget* owner, const TDspInfo& d, const QString& titel, const QString& hinweis, QString& pw,
                       QString& spw) {
    // A stored survey password decides alone: the server password is then taken as it is, even if
    // empty, and no dialog appears. If the dialog is cancelled, pw and spw keep what the caller
    // put in.
    if (!d.befragungspw.isEmpty()) {
        pw = d.befragungspw;
        spw = d.serverpw;
        return true;
    }
    TPwDlg dlg(owner);
    dlg.setWindowTitle(titel);
    dlg.SetHinweis(hinweis);
    dlg.SetFbgName(d.DspFbgName);
    dlg.SetServerkennwort(d.serverpw);
    if (RunModal(&dlg) != mrOk)
        return false;
    pw = dlg.Befragungskennwort();
    spw = dlg.Serverkennwort();
    return true;
}

TRegistrierungFrage RegistrierteBefragungFragen(QWidget* owner, TDSPConnect& dsp, TDspInfo& d,
                                                const QString& befragung) {
    TRegistrierungFrage e;
    // Both names go into one arg call, which replaces the markers in a single pass, so a "%2"
    // inside the survey name is not filled in by mistake.
    const int r = AskUser(QStringLiteral("Die Befragung ist bereits als\r\n^c^f%1^f^c\r\nauf ^f%2^f angemeldet!\r\n\r\n"
                                         "Dort löschen?")
                              .arg(d.DspFbgName, d.ServerName),
                          mtInformation, mbYesNoCancel);
    if (r == mrYes) {
        // The connection must have the settings of this survey before the wizard is opened over
        // it.
        dsp.SetDSPInfo4(d);
        TUWizDSPdelDLG wiz(owner);
        wiz.SurveyPath = befragung;
        RunModal(&wiz);
        e.datenGeaendert = wiz.DatenGeaendert();
        e.abgemeldet = wiz.Abgemeldet();
    } else if (r == mrNo) {
        if (AskUser(QStringLiteral("Soll die Verbindung zum Datensammmelpunkt\r\n ^f%1^f\r\n\r\naufgehoben werden?")
                        .arg(d.ServerName),
                    mtConfirmation, mbYesNo) == mrYes) {
            // The record in memory and the flag stored with the survey are cleared together so
            // they agree. The returned struct stays at false, so the caller sees the cut link in
            // d; cancel changes nothing.
            d.FbgRegistered = false;
            SetFbgRegistered(befragung, false, QString());
            AskUser(QStringLiteral("Die Verbindung zum DSP wurde aufgehoben,\r\ndie Befragung auf dem DSP aber nicht "
                                   "verändert."),
                    mtInformation, mbOK);
        }
    }
    return e;
}

void TansErweiternAblauf(QWidget* owner, TDSPConnect& dsp, const TDspInfo& d, const QString& befragung,
                         const QString& programmOrdner, const std::function<void(const QString&)>& status) {
    const QChar klasse = ModusBuchstabe(d);
    if (!((klasse == u'z' || klasse == u'v') && d.useTan))
        return;
    const QString tanDatei = TanDateiName(befragung);
    // The list is read before either tool can touch it, for the comparison further down.
    QString vorher;
    ReadTextFile(tanDatei, vorher);
    bool gemacht = false;
    bool dialog = true;
    const QString orvtan = ProgrammDatei(programmOrdner, QStringLiteral("orvtan"));
    if (IstStartbar(orvtan) &&
        AskUser(QStringLiteral("Jetzt den TAN-Assistenten starten?\r\n[nein] Die TANs mit dem TAN-Generator erzeugen."),
                mtConfirmation, mbYesNo) == mrYes) {
        dialog = false;
        if (!TProgrammStarter::StarteLosgeloest(orvtan, {befragung + QStringLiteral(";0")}))
            AskUser(QStringLiteral("Es ist ein Fehler aufgetreten"), mtWarning, mbOK);
        gemacht = QFileInfo::exists(tanDatei);
    }
    if (dialog) {
        TTanDlg dlg(dsp, befragung, owner);
        dlg.SetDspInfoP(d);
        // An existing list is handed to the dialog from two files: the text of the Ta0 file as the
        // TANs, the .tan file read above as the free ones.
        if (QFileInfo::exists(tanDatei)) {
            QString ta0;
            ReadTextFile(Ta0DateiName(befragung), ta0);
            dlg.SetTans(ta0);
            dlg.SetFreieTans(vorher);
        }
        if (RunModal(&dlg) == mrOk) {
            QString fehler;
            // A failed write is reported and leaves gemacht false, so nothing is uploaded.
            if (TanListeSchreiben(tanDatei, TanListeAusText(dlg.Tans()), &fehler))
                gemacht = true;
            else
                AskUser(fehler, mtError, mbOK);
        }
    }
    QString nachher;
    ReadTextFile(tanDatei, nachher);
    // Confirming the dialog without a change leaves the same file text, so the user isn't asked
    // for passwords and no transfer starts.
    if (!gemacht || nachher == vorher)
        return;
    // The changed list goes to the collection point.
    QString pw, spw;
    if (!DspKennworteHolen(owner, d, QStringLiteral("TANs auf dem DSP aktualisieren"), QString(), pw, spw))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TTanErgebnis e = TansUebertragen(dsp, d, befragung, pw, spw);
    // The wait cursor is taken back before the message box opens, as an override cursor applies to
    // the whole application until it is restored.
    QApplication::restoreOverrideCursor();
    // The status callback is optional and an empty std::function must not be called. It gets the
    // first line of a failure, while the box below shows the whole message in either case.
    if (!e.ok && status)
        status(e.Meldung.section(QStringLiteral("\r\n"), 0, 0));
    AskUser(e.Meldung, e.ok ? mtInformation : mtWarning, mbOK);
}

} // namespace Webform
