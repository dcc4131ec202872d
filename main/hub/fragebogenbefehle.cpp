// The main window's questionnaire commands: a new survey through the wizard, editing the
// questionnaire in the question builder behind the safety prompts, the builder's end callback,
// the repair of the question numbers, removing the web form's jump conditions, and the computed
// variables.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/settings/dspinfo.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/variablen/variablenform.h"
#include "main/eval/dialogs/dlantdlg.h"
#include "main/hub/fragennummern.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/aussersicht.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

namespace {

// The jump conditions of the classic web form, one condition per "|"-separated part.
QString sprungbedingungen() {
    QString text = TableForm->GetInfoMemo(QStringLiteral("jumpcondis"));
    // The pair has to be replaced before the single characters, otherwise each Windows line end
    // would give two bars and an empty condition between them.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
    text.replace(QLatin1Char('\n'), QLatin1Char('|'));
    text.replace(QLatin1Char('\r'), QLatin1Char('|'));
    return text;
}

QString strukturKennwort() {
    TTableForm* tf = TableForm;
    const QString cfg = tf->GetConfigName();
    // The password is read from the config file, so a missing file is first requested from the
    // survey's property lists.
    if (!QFileInfo::exists(cfg))
        tf->ExtractPropsLists();
    return TIniFile(cfg).readString(QStringLiteral("security"), QStringLiteral("structurekw"));
}

} // namespace

// ------------------------------------------------------------------------------------ new survey

void THauptDlg::NeueBefragung() {
    TSettings& s = Settings();
    if (!QFileInfo(s.DataFolder).isDir()) {
        if (AskUser(QStringLiteral("Der voreingestellte Pfad ist ungültig!\r\nSie müssen ihn ändern, bevor Sie eine Datei "
                                   "anlegen können!\r\n\r\nPfad jetzt ändern?"),
                    mtWarning, mbYesNo) != mrYes)
            return;
        const QString datei = PromptOpenFileName(this, QStringLiteral("Ordner für Befragungen einstellen"), s.DataFolder,
                                                 QStringLiteral("Orvanto Befragungen (*.qdf)"));
        if (datei.isEmpty())
            return;
        // The dialog picks a survey file, but only its folder counts. The slash is appended
        // because absolutePath() returns none.
        s.DataFolder = QFileInfo(datei).absolutePath() + QLatin1Char('/');
        SetDataFolder(s.DataFolder);
    }
    Sanduhr sanduhr;
    TNeuDlgB wizard(this);
    // A set HandOverFolder takes precedence over the data folder.
    wizard.SetPfad(s.HandOverFolder.isEmpty() ? s.DataFolder : s.HandOverFolder);
    // A survey that this program has open is closed before it goes to the trash.
    wizard.vorDemErsetzen = [this](const QString& qdf) {
        if (surveyOffen() &&
            QFileInfo(TableForm->GetFragebogenDateiName()).absoluteFilePath() == QFileInfo(qdf).absoluteFilePath())
            BefragungSchliessen();
    };
    // The survey's files are made within the wizard's last step, so that it says the survey is
    // ready only once they exist.
    bool angelegt = false;
    // The callback holds `angelegt` by reference. That works because the wizard runs modally
    // within this method, while the variable is alive.
    wizard.befragungAnlegen = [this, &angelegt](const QString& qdf, QString* fehler) {
        if (!TableForm->FragebogenNeu(qdf, false)) {
            if (fehler)
                *fehler = TableForm->LastError();
            return false;
        }
        TableForm->MakeAntDatei(qdf, 1);
        // Reached only after FragebogenNeu succeeded and MakeAntDatei was called, so a failed
        // creation leaves the flag false.
        angelegt = true;
        return true;
    };
    {
        // Shows the arrow over the hourglass while the wizard waits for input. Override cursors
        // form a stack, so each set needs its restore, here and around the builder.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        RunModal(&wizard);
        QApplication::restoreOverrideCursor();
    }
    // Both are needed: the wizard's own success and the files made in its callback.
    if (!wizard.Erfolg() || !angelegt) {
        // A creation that failed may have closed the survey that was open.
        if (!surveyOffen()) {
            FBGname->setText(QStringLiteral("---"));
            KachelnAktualisieren();
        }
        return;
    }
    VomDatensammelpunktloeschen1->setEnabled(false);
    DSPchecken->setEnabled(!DspInfo.DspEmail.isEmpty());
    const QString path = wizard.GetFragebogenDateiName();
    // The new survey is the open one: its folder is the data folder from now on, not the folder of
    // the survey open before.
    DatenordnerDerBefragung(path);
    FBGname->setText(QFileInfo(path).fileName());
    // Lets the window repaint with the new name before the modal builder takes over.
    QCoreApplication::processEvents();
    // True makes the builder begin with a first record, numbered 1.
    FragebogenBearbeiten(true);
    if (QFileInfo::exists(path))
        ZuletztEintragen(path, QString());
}

// ------------------------------------------------------------------------------------ editing

void THauptDlg::FragebogenBearbeiten(bool neu) {
    TTableForm* tf = TableForm;
    if (!surveyOffen()) {
        KachelnAktualisieren();
        return;
    }
    const QString path = tf->GetFragebogenDateiName();
    // With fewer than two answers the first dialog is skipped and this default stands, so the
    // structure may be changed unless a later check objects.
    int entscheidung = TDelAntDlg::StrukturAendern;
    Sanduhr sanduhr;
    if (tf->GetAntwortAnzahl() >= 2) {
        TDelAntDlg dlg(this);
        dlg.SetFall(1);
        dlg.Kennwort = strukturKennwort();
        entscheidung = RunModal(&dlg);
        if (entscheidung == mrCancel)
            return;
    }
    // Pure rewording skips this question. Otherwise its result replaces the first decision, so the
    // user can still step back from a structural change here.
    if (entscheidung != TDelAntDlg::Umformulieren) {
        const int auswertung = tf->AuswertungDa(path);
        if (auswertung == 0 || auswertung == 2) {
            TDelAntDlg dlg(this);
            dlg.SetFall(2);
            // Cancelling here does not return as the first dialog does. It skips the copies and
            // the builder, but the jump condition prompt, the import of the props list and the
            // tile refresh still run.
            entscheidung = RunModal(&dlg);
        }
    }
    if (entscheidung == TDelAntDlg::StrukturAendern && IsFbgRegistered(path)) {
        TDelAntDlg dlg(this);
        dlg.SetFall(3);
        entscheidung = RunModal(&dlg);
        // The survey must first be deleted on the data collection point.
        if (entscheidung == TDelAntDlg::StrukturAendern)
            entscheidung = mrCancel;
    }

    TAufbauformneu builder(this);
    // Level 1 allows text corrections only, level 0 structural changes. Only the chosen structural
    // change lowers it to 0; the checks after that can only put it back to 1.
    int stufe = 1;
    if (entscheidung == TDelAntDlg::StrukturAendern) {
        stufe = 0;
        // Copies from which a refused rebuild of the answers restores both databases.
        tf->FragenDBDisconnect();
        // Both databases are closed while their files are copied and then reopened, the answers
        // only if their file exists.
        tf->AntwortenDBDisconnect();
        TTableForm::TemporaerKopie(path);
        TTableForm::TemporaerKopie(tf->GetAntDateiName());
        tf->FragenDBConnect(true);
        tf->UpdateFrageanzahl(true);
        if (QFileInfo::exists(tf->GetAntDateiName()))
            tf->AntwortenDBConnect();
    }
    const QString bedingungen = sprungbedingungen();
    // Fewer than five characters count as no jump conditions.
    const bool mitSprungen = bedingungen.size() >= 5;
    if (mitSprungen) {
        int antwort = AskUser(QStringLiteral("Der Fragebogen enthält eine Fragesteuerung im klassischen Internet-Formular!!"
                                             "\r\nSo sind nur Textkorrekturen zugelassen.\r\n\r\nFür Strukturänderungen "
                                             "jetzt die Fragesteuerung entfernen?"),
                              mtInformation, mbYesNo);
        // The second confirmation replaces the first answer, so a no to either question keeps the
        // builder at level 1.
        if (antwort == mrYes)
            antwort = FragesteuerungEntfernen();
        if (antwort != mrYes)
            stufe = 1;
    }
    // A form status of 0 stands for all rights, as when the survey is opened.
    const int status = tf->GetFormularStatus();
    // Bit 8 carries the right to change the structure. Status 0 is read as 15, and 15 & 8 = 8
    // keeps the level; status 7 gives 7 & 8 = 0 and forces level 1.
    if (((status == 0 ? 15 : status) & 8) == 0)
        stufe = 1;
    builder.SetRestrictions(stufe);
    // FrageNummernPruefen falls back on this level when it is called without one. The flag is
    // cleared with it, so that a confirmation from an earlier session cannot delete answers in
    // this one.
    builderStufe_ = stufe;
    antwortenNeuBestaetigt_ = false;

    if (entscheidung != mrCancel) {
        if (neu) {
            builder.AnfangsDatensatz(1);
            builder.FrageNr->setText(QStringLiteral("1"));
        }
        // FragebogenBeendet runs from inside the builder and sets antwortenNeuBestaetigt_, which
        // FrageNummernPruefen reads after the builder has closed.
        builder.onChange = [this](TAufbauformneu* b) { FragebogenBeendet(b); };
        builder.mainHandle = this;
        tf->SetZurueckgenommen(false);
        // The structure has to be read before the builder runs, as it is compared with the state
        // afterwards.
        const QString vorher = tf->HoleStrukturString(path);
        {
            const TAusserSicht weg(this);
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            RunModal(&builder);
            QApplication::restoreOverrideCursor();
        }
        // After a withdrawn change the number check and the comparison are skipped, and the
        // temporary files are not deleted here.
        if (!tf->zurueckgenommen()) {
            tf->LoescheTempDateien();
            // Runs before the second reading of the structure, so that corrected numbers are part
            // of the comparison.
            FrageNummernPruefen();
            const QString nachher = tf->HoleStrukturString(path);
            if (builder.Restrictions() == 0 && mitSprungen &&
                SprungbedingungenBetroffen(vorher, nachher, builder.FragenChanged(), bedingungen)) {
                if (AskUser(QStringLiteral("Die Fragesteuerung könnte von den Änderungen betroffen sein!\r\n\r\n"
                                           "Fragesteuerung entfernen?"),
                            mtConfirmation, mbYesNo) == mrYes)
                    FragesteuerungEntfernen();
                else
                    AskUser(QStringLiteral("Achtung!\r\n\r\nDie Fragesteuerung im Internet-Formular überprüfen!"),
                            mtWarning, mbOK);
            }
        }
        tf->CheckValid();
    }
    tf->ImportList(QStringLiteral("props"), QStringLiteral("cfg"), false);
    KachelnAktualisieren();
}

void THauptDlg::FragebogenBeendet(TAufbauformneu* builder) {
    TTableForm* tf = TableForm;
    // At level 1 the structure stays as it is, so the answer file needs no rebuild.
    if (!tf || !builder || builder->Restrictions() != 0)
        return;
    // Remembers whether the table was open, so that the end of the method can put it back into
    // that state.
    const bool offen = tf->TableF.isOpen();
    if (!offen)
        tf->TableF.open();
    tf->UpdateFrageanzahl(true);
    // Counted before MakeAntDatei, because the flag below asks whether there were answers before
    // the rebuild.
    const int antworten = tf->GetAntwortAnzahl();
    tf->MakeAntDatei(tf->GetFragebogenDateiName(), tf->MerkmalAnzahl());
    antwortenNeuBestaetigt_ = antworten > 0 && !tf->zurueckgenommen();
    if (tf->FragenDB().isOpen()) {
        if (!offen)
            tf->TableF.close();
        else if (!tf->TableF.isOpen())
            tf->TableF.open();
    }
    KachelnAktualisieren();
}

void THauptDlg::FrageNummernPruefen(int stufe) {
    // A negative level stands for the one of the last builder session.
    if (stufe < 0)
        stufe = builderStufe_;
    TTableForm* tf = TableForm;
    if (!tf || !tf->FragenDB().isOpen())
        return;
    QList<int> refs, nummern;
    if (!tf->FragenNummernLesen(refs, nummern))
        return;
    const TNummernPruefung p = FrageNummernReparieren(nummern);
    // At level 1 numbering errors are corrected only with the user's consent, and a no leaves the
    // numbers untouched. At level 0 the correction goes ahead without this question.
    if (p.fehler && stufe == 1 &&
        AskUser(QStringLiteral("Das Formular enthielt Fehler!\r\nWenn Orvanto die Fehler korrigieren soll,\r\nmüssen alle "
                               "Daten gelöscht werden!\r\n\r\nDaten löschen?"),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    if (p.geaendert) {
        // The question table is closed before its numbers are rewritten. The count and the answer
        // field list are refreshed even when writing fails.
        tf->TableF.close();
        if (!tf->FragenNummernSetzen(refs, nummern, p.nummern))
            AskUser(QStringLiteral("Die Fragenummern konnten nicht korrigiert werden!\r\n%1").arg(tf->LastError()), mtError,
                    mbOK);
        tf->UpdateFrageanzahl(true);
        tf->MakeAntFeldListe();
    }
    // At level 0 the answers go only with the rebuild the user agreed to; answers are kept by
    // reference, so new numbers alone never need their deletion.
    if (stufe == 0 && antwortenNeuBestaetigt_)
        tf->AlleAntwortenLoeschen(true);
}

int THauptDlg::FragesteuerungEntfernen() {
    TTableForm* tf = TableForm;
    // The answer is also the return value, which FragebogenBearbeiten uses to decide whether
    // structural changes stay allowed.
    const int antwort = AskUser(QStringLiteral("Fragesteuerung wirklich entfernen?"), mtConfirmation, mbYesNo);
    if (antwort != mrYes || !tf)
        return antwort;
    TIniFile ini(tf->GetConfigName());
    const QString abschnitt = QStringLiteral("webform");
    for (const char* key : {"abschnittebilden", "abschnittsteuerung", "abschnitte", "abschnittstarts", "jumpcondis",
                            "fragepositionen", "nurlesensteuerung", "nurlesenlist"})
        ini.deleteKey(abschnitt, QString::fromLatin1(key));
    // The two switches are deleted above and then written as false, so the file states them
    // explicitly.
    ini.writeBool(abschnitt, QStringLiteral("abschnittebilden"), false);
    ini.writeBool(abschnitt, QStringLiteral("nurlesensteuerung"), false);
    QString fehler;
    if (!ini.updateFile(&fehler))
        AskUser(fehler, mtError, mbOK);
    // sprungbedingungen() reads this memo, not the config file. Without emptying it the next edit
    // would still find the conditions.
    tf->SetInfoMemo(QStringLiteral("jumpcondis"), QString());
    tf->SprungInfosZuruecksetzen();
    return antwort;
}

// ------------------------------------------------------------------------------------ computed variables

void THauptDlg::VariablenZusammenstellen() {
    TTableForm* tf = TableForm;
    if (!surveyOffen())
        return;
    TVariablenForm form(this);
    form.SetNurHinzufuegen(false);
    // Existing evaluations restrict the form to adding variables. The restriction is set before
    // VariablenBerechnen and before the form opens.
    if (tf->AuswertungenDa()) {
        AskUser(QStringLiteral("Es liegen bereits Auswertungen vor!\r\n\r\nDeshalb können nur neue Variablen hinzugefügt "
                               "werden!"),
                mtInformation, mbOK);
        form.SetNurHinzufuegen(true);
    }
    form.VariablenBerechnen();
    RunModal(&form);
    KachelnAktualisieren();
}
