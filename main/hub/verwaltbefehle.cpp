// The management operations of the main window: the management window behind the four tiles,
// the dispatcher that runs an operation by its number, the numbered items of the menu
// "&Verwaltung", and the copy command behind "Kopieren" and "Speichern unter ...". Every path through
// here puts the open survey's database connections back as it found them, also after an error.
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/datenloeschen.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/kopierendlg.h"
#include "main/hub/loeschdlg.h"
#include "main/hub/verwaltanschluesse.h"
#include "main/hub/verwaltform.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

bool befragungOffen() {
    return TableForm && TableForm->GetFragenTableBenannt();
}

// The open survey's name with its letters as they are (folder and extension cut).
QString befragungsname() {
    return befragungOffen() ? QFileInfo(TableForm->GetFragebogenDateiName()).completeBaseName() : QString();
}

// Remembers the connection of the questions database, the questions table and (when asked) the
// answers database, and puts them back when destroyed, on whatever module is current then: an
// operation may have replaced it. `mitOrdner` also makes the survey's folder the current folder;
// `exakt` disconnects what was disconnected, otherwise only what was connected is connected again.
class TVerbindungen {
public:
    TVerbindungen(bool mitAntworten, bool mitOrdner, bool exakt)
        : mitAntworten_(mitAntworten), mitOrdner_(mitOrdner), exakt_(exakt) {
        if (TableForm) {
            fragen_ = TableForm->FragenDBConnected();
            tabelle_ = TableForm->TableF.isOpen();
            antworten_ = TableForm->AntwortenDBConnected();
        }
    }
    ~TVerbindungen() {
        TTableForm* tf = TableForm;
        if (!tf || !tf->GetFragenTableBenannt())
            return;
        if (mitOrdner_)
            QDir::setCurrent(tf->GetFragebogenOrdner());
        if (fragen_)
            tf->FragenDBConnect(true);
        else if (exakt_)
            tf->FragenDBDisconnect();
        if (tf->FragenDBConnected()) {
            if (tabelle_ && !tf->TableF.isOpen())
                tf->TableF.open();
            else if (!tabelle_)
                tf->TableF.close();
        }
        if (mitAntworten_) {
            if (antworten_)
                tf->AntwortenDBConnect();
            else if (exakt_)
                tf->AntwortenDBDisconnect();
        }
    }
    TVerbindungen(const TVerbindungen&) = delete;
    TVerbindungen& operator=(const TVerbindungen&) = delete;

private:
    bool mitAntworten_;
    bool mitOrdner_;
    bool exakt_;
    bool fragen_ = false;
    bool tabelle_ = false;
    bool antworten_ = false;
};

// Tells the user that the wizard of an operation is not part of this program.
void fehlt(const QString& was) {
    AskUser(QStringLiteral("%1 ist in diesem Programm nicht enthalten.").arg(was), mtInformation, mbOK);
}

QString ordner(const QString& folder) {
    return AddBackslash(folder);
}

} // namespace

// ------------------------------------------------------------------------------ management window

void THauptDlg::ZusatzBtnClick(int seite) {
    TVerwaltform form(this);
    VerwaltEinrichten(&form, Settings().WorkingMode);
    VerwaltSeiteWaehlen(&form, seite);

    // Put back when the window is done, also when the chosen operation fails.
    struct Zurueck {
        THauptDlg* dlg;
        TVerbindungen verbindungen{false, true, false};
        ~Zurueck() {
            if (befragungOffen())
                dlg->KachelnAktualisieren();
        }
    } zurueck{this};
    if (TableForm) {
        TableForm->TableF.close();
        TableForm->FragenDBDisconnect();
    }

    const bool offen = befragungOffen();
    const bool antworten = offen && TableForm->GetAntwortAnzahl() >= 1;
    for (QPushButton* b : {form.GewichtenBtn, form.VariablenBtn, form.DatenLoeschBtn, form.AddBtn})
        b->setEnabled(antworten);
    if (!antworten && offen && TableForm->WebZeitStempelExists())
        form.DatenLoeschBtn->setEnabled(true);
    for (QPushButton* b : {form.AddBtn, form.WebBtn, form.NetzBtn, form.NetzAddBtn})
        b->setEnabled(offen);
    const int rolle = Settings().WorkingMode;
    if (rolle == nmServer || rolle == nmMaster || rolle == nmFolderMaster)
        form.NetzAddBtn->setEnabled(true);
    form.DatenLoeschBtn->setEnabled(Datenlschen1->isEnabled());
    form.GewichtenBtn->setEnabled(Gewichten1->isEnabled());
    form.VariablenBtn->setEnabled(BerechneteVariablen1->isEnabled());

    if (RunModal(&form) == mrOk)
        VerwaltungAusfuehren(form.Nummer());
}

// ------------------------------------------------------------------------------ dispatcher

void THauptDlg::VerwaltungAusfuehren(int nummer) {
    TVerbindungen frame(false, false, true);
    Sanduhr sanduhr; // off (for good) before a command shows a window or asks
    TVerwaltAnschluesse& hooks = VerwaltAnschluesse();
    const TSettings& s = Settings();
    const auto fehlt = [&sanduhr](const QString& was) {
        sanduhr.aus();
        ::fehlt(was);
    };

    switch (nummer) {
    case 1: {
        sanduhr.aus();
        QString path = befragungOffen() ? TableForm->GetFragebogenDateiName() : QString();
        BefragungKopieren(path);
        break;
    }
    case 2: {
        if (!hooks.diskAdd)
            return fehlt(QStringLiteral("Das Zusammenführen von Disketten"));
        TDiskAddUebergabe u;
        u.changepath = s.changepath;
        u.tempPfad = GetTempFolder();
        u.diskPfad = ordner(s.copypath);
        sanduhr.aus();
        hooks.diskAdd(this, u);
        break;
    }
    case 3: {
        if (!befragungOffen() || !TableForm->AntwortenDa())
            return;
        const int n = TableForm->GetAntwortAnzahl();
        if (n < 100) {
            sanduhr.aus();
            AskUser(QStringLiteral("Eine Gewichtung ist erst ab 100 Datensätze möglich!\r\n\r\nDiese Befragung hat nur "
                                   "%1 Datensätze!")
                        .arg(n),
                    mtWarning, mbOK);
            return;
        }
        if (!hooks.gewichten)
            return fehlt(QStringLiteral("Der Assistent zum Gewichten"));
        const QString path = TableForm->GetFragebogenDateiName();
        TableForm->FragenDBConnect(true);
        TableForm->TableF.open();
        TableForm->OpenAntDatei(path, TableForm->fFrageAnzahl);
        TableForm->AntwortenDBConnect();
        TableForm->TableOA.open();
        TableForm->TableA.open();
        sanduhr.aus();
        hooks.gewichten(this);
        // The label keeps the letters of the file name.
        if (befragungOffen())
            FBGname->setText(QFileInfo(TableForm->GetFragebogenDateiName()).fileName());
        break;
    }
    case 5: {
        sanduhr.aus();
        const QString path = befragungOffen() ? TableForm->GetFragebogenDateiName() : QString();
        if (IsFbgRegistered(path)) {
            InternetDatenStarten();
        } else if (EdqHatServerAdresse(path)) {
            if (AskUser(QStringLiteral("Die Befragung ist anscheinend nicht auf dem Datensammelpunkt angemeldet!\r\n\r\n"
                                       "Jetzt prüfen, ob die Befragung doch angemeldet ist?"),
                        mtInformation, mbYesNo) == mrYes)
                DspVerbindungPruefen();
        } else {
            AskUser(QStringLiteral("Die Befragung ist noch nicht auf einem Datensammelpunkt angemeldet!\r\nSie müssen "
                                   "die Befragung im Bereich \"Internet-Formular\" anmelden!"),
                    mtInformation, mbOK);
        }
        VomDatensammelpunktloeschen1->setEnabled(IsFbgRegistered(path));
        DSPchecken->setEnabled(!DspInfo.DspEmail.isEmpty());
        EMailanDSPAdmin1->setVisible(DSPchecken->isEnabled());
        break;
    }
    case 6:
        if (!befragungOffen())
            return;
        TableForm->FragenDBConnect(true);
        sanduhr.aus();
        VariablenZusammenstellen();
        break;
    case 7: {
        if (!befragungOffen())
            return;
        TableForm->FragenDBConnect(true);
        TLoeschDlg dlg(this);
        dlg.SetVorhandeneBereiche(VorhandeneBereiche(*TableForm));
        dlg.SetVorhandeneQuellen(TableForm->holeDatenquellen());
        dlg.SetOhneQuelle(AntwortenOhneQuelle(*TableForm));
        sanduhr.aus();
        if (RunModal(&dlg) != mrOk)
            return;
        const int bereiche = dlg.GetBereiche();
        int quellen = dlg.GetQuellen();
        if (quellen == 0)
            quellen = aqAlle; // no source ticked: all answers
        if (bereiche == 0)
            return;
        // One question names every chosen part; "Nein" deletes nothing.
        if (AskUser(LoeschFrage(bereiche, quellen, TableForm->GetFragebogenName()), mtConfirmation, mbYesNo) != mrYes)
            return;
        QString fehler;
        if (!DatenLoeschen(*TableForm, bereiche, quellen, &fehler))
            AskUser(fehler, mtError, mbOK);
        break;
    }
    case 8: {
        if (!hooks.netDup)
            return fehlt(QStringLiteral("Das Kopieren im Netzwerk"));
        TNetDupUebergabe u;
        u.ziel = ordner(s.DataFolder);
        u.listenOrdner = ordner(SchreibbarerOrdner(s.configpath, s.DataFolder));
        u.unterordner = QFileInfo(FBGname->text()).completeBaseName();
        sanduhr.aus();
        hooks.netDup(this, u);
        break;
    }
    case 9:
    case 12:
    case 13: {
        if (!hooks.netAdd)
            return fehlt(QStringLiteral("Das Zusammenführen aus Ordnern"));
        TNetAddUebergabe u;
        u.befragungsName = befragungsname();
        u.ordner = ordner(s.DataFolder);
        u.listenOrdner = ordner(SchreibbarerOrdner(s.configpath, s.DataFolder));
        u.unterordner = befragungsname();
        u.nurOrdner = nummer == 9 ? -1 : (nummer == 12 ? 0 : 1);
        sanduhr.aus();
        hooks.netAdd(this, u);
        break;
    }
    case 10: {
        if (!hooks.serverAdd)
            return fehlt(QStringLiteral("Das Zusammenführen aus der Serversammlung"));
        TServerAddUebergabe u;
        QString vorher;
        if (befragungOffen()) {
            u.befragung = befragungsname();
            vorher = TableForm->GetFragebogenDateiName();
            DatenbankModulErneuern();
        }
        u.ordner = ordner(s.UserFolder);
        u.rolle = s.WorkingMode; // the role in force, "automatic" resolved
        sanduhr.aus();
        const QString ergebnis = hooks.serverAdd(this, u);
        // The path keeps its letters: on this system another case names another file.
        const QString neu = ergebnis.isEmpty() ? QString() : ChangeExtension(ergebnis, QStringLiteral("qdf"));
        if (!neu.isEmpty() && QFileInfo(neu).isFile())
            BefragungOeffnen(neu, true);
        else if (!vorher.isEmpty())
            BefragungOeffnen(vorher, false);
        KachelnAktualisieren();
        break;
    }
    case 11: {
        if (!hooks.serverCopy)
            return fehlt(QStringLiteral("Das Kopieren in die Serversammlung"));
        TServerCopyUebergabe u;
        u.name = befragungsname();
        u.quellOrdner = ordner(s.DataFolder);
        u.host = s.serverip;
        sanduhr.aus();
        hooks.serverCopy(this, u);
        break;
    }
    default:
        sanduhr.aus();
        if (nummer >= 21 && nummer <= 29)
            ProgrammStarten(nummer);
        break; // every other number, 4 included, does nothing
    }
}

// ------------------------------------------------------------------------------ menu "&Verwaltung"

void THauptDlg::KopierenaufDiskette1Click(int nummer) {
    if (!befragungOffen())
        return;
    struct Zurueck {
        THauptDlg* dlg;
        TVerbindungen verbindungen{true, true, true};
        ~Zurueck() { dlg->KachelnAktualisieren(); }
    } zurueck{this};
    TableForm->FragenDBDisconnect();
    TableForm->TableF.close();
    TableForm->AntwortenDBDisconnect();
    VerwaltungAusfuehren(nummer);
}

void THauptDlg::KopiereninServersammlung1Click() {
    if (befragungOffen())
        VerwaltungAusfuehren(11);
}

void THauptDlg::ZusammenfuegenausServersammlung1Click() {
    VerwaltungAusfuehren(10);
}

// ------------------------------------------------------------------------------ copy

void THauptDlg::DatenbankenTrennen() {
    if (!TableForm)
        return;
    TableForm->FragenDBDisconnect();
    TableForm->AntwortenDBDisconnect();
}

void THauptDlg::DatenbankenVerbinden() {
    if (!TableForm)
        return;
    TableForm->FragenDBConnect(true);
    TableForm->AntwortenDBConnect();
}

bool THauptDlg::BefragungKopieren(QString& path) {
    TKopierenDlg dlg(this);
    if (!path.isEmpty())
        dlg.SetQuelle(path);
    else
        dlg.SetQuelle(AddBackslash(Settings().DataFolder) + QLatin1Char('?'));
    DatenbankenTrennen();
    DatenbankModulErneuern();
    RunModal(&dlg);
    if (dlg.Waehlen())
        path = dlg.GetQuelle();
    if (dlg.Kopiert())
        path = dlg.GetZielDatei();
    // Only a survey that exists is opened (a folder pattern left in the source field is none).
    if (!path.isEmpty() && QFileInfo(path).isFile())
        BefragungOeffnen(path, false);
    return dlg.Kopiert();
}
