// The updater's wizard.
#include "tools/orvupdate/wizupdate.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/launch/programstarter.h"
#include "common/launch/programtable.h"
#include "common/updown/updownloadform.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/sanduhr.h"
#include "tools/common/adminrecht.h"
#include "tools/common/benutzerplatz.h"
#include "tools/common/dateiversion.h"
#include "tools/orvupdate/core/updatelader.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Runs the updater as a dialog of three pages, where showing a page is what starts its work. The
// step object from Schritte() calls back into Notebook1PageChanged, which sets the heading and
// then fetches the update information (page 1) or downloads and hands on the update (page 2). The
// answer's fields go into the read-only edits, and later decisions read their texts back, so these
// widgets are also the state. FormShow has to run before page 1 is reached, because it loads the
// server address, proxy, key path and installed version. The run ends through Beenden or done(),
// either after the main program was started again or after an installer took over.
const char* const kTitel[] = {"Aufgabe des Assistenten", "Update-Informationen", "Downloadfortschritt"};

// The "---" stands until a real value arrives. updatefreied and aktver2ed are compared as texts
// later, so what is put into these fields affects the buttons as well as the display.
QLineEdit* anzeige(QWidget* parent) {
    auto* e = new QLineEdit(QStringLiteral("---"), parent);
    e->setReadOnly(true);
    e->setMaximumWidth(180);
    return e;
}

} // namespace

// The download folder is created here, with the X's of the template replaced by a unique ending,
// and removed with this object unless UpdateInstallieren switches that off. Whether creating it
// worked is checked only in DownloadUpdate.
TWizUpdate::TWizUpdate(const QStringList& argumente, const QString& programmOrdner, QWidget* parent)
    : TToolAssistent(QStringLiteral("Assistent für Updatesuche"), QStringLiteral("Orvanto Update"),
                     QStringLiteral("aus_internet"), parent),
      argumente_(argumente), programmOrdner_(programmOrdner),
      download_(GetTempFolder() + QStringLiteral("orvupdate-XXXXXX")) {
    VerLbl->setText(QStringLiteral("Version ") + QStringLiteral("1.60"));

    QVBoxLayout* p0 = SeiteAnlegen(QStringLiteral("Dieser Assistent sucht nach Updates für Ihr Orvanto."));
    auto* f0 = new QFormLayout;
    VerEd = anzeige(this);
    f0->addRow(QStringLiteral("Aktuelle Version: "), VerEd);
    p0->addSpacing(12);
    p0->addLayout(f0);
    p0->addStretch(1);

    QVBoxLayout* p1 = SeiteAnlegen(QStringLiteral("Auf dem Server wurden folgende Update-Informationen gefunden:"));
    auto* f1 = new QFormLayout;
    aktver2ed = anzeige(this);
    updatefreied = anzeige(this);
    updatekosteted = anzeige(this);
    f1->addRow(QStringLiteral("Installierte Version: "), aktver2ed);
    f1->addRow(QStringLiteral("Kostenloses Update: "), updatefreied);
    f1->addRow(QStringLiteral("Neue Version: "), updatekosteted);
    p1->addLayout(f1);
    UpdateInfoMemo = new QPlainTextEdit(this);
    UpdateInfoMemo->setReadOnly(true);
    p1->addWidget(UpdateInfoMemo, 1);
    Statusline = new QLabel(this);
    Statusline->setStyleSheet(QStringLiteral("color: #404040;"));
    p1->addWidget(Statusline);

    progressPlatz_ = SeiteAnlegen(QStringLiteral("Fortschritt"));
    progressPlatz_->addStretch(1);

    // The log is never shown by this class; DownloadUpdate appends the loader's lines to it.
    Memo1 = new QPlainTextEdit(this);
    Memo1->hide();
    UpDownLoadForm = new TUpDownLoadForm(this);

    Starter = [](const QString& program, const QStringList& args) {
        return TProgrammStarter::StarteLosgeloest(program, args);
    };
    Beenden = [this] { done(QDialog::Accepted); };

    // Each page does its work whenever it is shown: the update information is fetched, the update
    // downloaded. Fertig reads "schließen" on its first click, unless a page's work already ended
    // the wizard; then it starts the main program.
    TAssistentSchritte& s = Schritte();
    // -1 means that no page follows: 0 leads to 1, 1 to 2, and 2 is the last.
    s.naechste = [](int page) { return page == 0 || page == 1 ? page + 1 : -1; };
    s.zustand = [](int page) { return TAssistentSchritte::TZustand{false, page < 2, page > 0}; };
    s.gezeigt = [this](int page) { Notebook1PageChanged(page); };
    s.fertig = [this](int) { Schritte().LaufBeendet(); };
    // value(0) gives an empty string when the updater was started without arguments, so no length
    // check is needed here.
    s.schliessen = [this] { hauptprogrammStarten(argumente_.value(0)); };
    connect(cancelbtn, &QPushButton::clicked, this, &TWizUpdate::cancelbtnClick);
    // The signal comes only when the text really changes. Fetching the same version a second time
    // therefore does not run updatefreiedChange again.
    connect(updatefreied, &QLineEdit::textChanged, this, &TWizUpdate::updatefreiedChange);
    resize(720, 480);
    // Comes last because showing a page uses the callbacks and widgets set up above.
    seite(0);
}

TWizUpdate::~TWizUpdate() = default;

// aktver2ed is more than a display: GetUpdateInfo and updatefreiedChange compare against its text,
// so the version must be set here and not in faktver_ alone.
void TWizUpdate::setAktver(const QString& version) {
    faktver_ = version;
    VerEd->setText(version);
    aktver2ed->setText(version);
}

// Also switches "Weiter". GetUpdateInfo sets that button once more after calling this, so there
// the later decision wins.
void TWizUpdate::setNewversion(bool value) {
    fnewversion_ = value;
    nextBtn->setEnabled(value);
}

// Called by main before the window is shown. The settings must be read first, since the proxy used
// for each request is copied from them, and the same ini file supplies the updater's own section.
void TWizUpdate::FormShow() {
    const QString ini = QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
    Settings().IniEinlesen(ini, programmOrdner_);
    aktproxyinfo = Settings().proxy;
    einstellungen_ = TUpdateEinstellungen::Lesen(ini, programmOrdner_);
    setAktver(GetFileVersionText(ProgrammDatei(programmOrdner_, QStringLiteral("orvanto4"))));
    servertyp = 1;
    seite(0);
}

// `page` indexes kTitel directly and must be 0 to 2. Switching "Abbrechen" on here is undone by
// DownloadUpdate, which runs after this for page 2.
void TWizUpdate::SetupPage(int page) {
    KopfSetzen(QString::fromUtf8(kTitel[page]), QStringLiteral("[%1 von %2]").arg(page + 1).arg(4));
    cancelbtn->setEnabled(true);
}

void TWizUpdate::seite(int page) {
    Schritte().Zeigen(page);
}

void TWizUpdate::Notebook1PageChanged(int page) {
    SetupPage(page);
    if (page == 1)
        GetUpdateInfo();
    else if (page == 2)
        DownloadUpdate();
}

void TWizUpdate::SetStatus(const QString& text) {
    Statusline->setText(text);
}

// A request counts as failed only when the text is empty and the transfer reports an error. An
// empty answer without an error gives status "OK" and leaves *fehler untouched, so a caller that
// tests *fehler must pass in an empty string.
QString TWizUpdate::HttpGetText(const QString& url, QString* fehler) {
    Sanduhr sanduhr;
    // Set anew for each request, so a changed aktproxyinfo takes effect with the next one.
    UpDownLoadForm->Transfer.ProxyConfig(TUpdateLader::ProxyZeilen(aktproxyinfo));
    SetStatus(QStringLiteral("Verbindungsversuch - Bitte warten ..."));
    const QString text = UpDownLoadForm->Transfer.GetInfo(url, {});
    if (text.isEmpty() && !UpDownLoadForm->Transfer.LastError().isEmpty()) {
        SetStatus(QStringLiteral("Fehler beim Verbindungsversuch!"));
        if (fehler)
            *fehler = UpDownLoadForm->Transfer.LastError();
        return {};
    }
    SetStatus(QStringLiteral("OK"));
    return text;
}

void TWizUpdate::GetUpdateInfo() {
    QString fehler;
    const QString antwort =
        HttpGetText(einstellungen_.ServerAdresse + QStringLiteral("lookforupdateinfo_UTF.php"), &fehler);
    if (!fehler.isEmpty()) {
        // Nothing is known of an update: the page says why and "Weiter" stays off; the user can
        // finish or cancel.
        UpdateInfoMemo->setPlainText(QStringLiteral("Die Update-Informationen konnten nicht abgerufen werden:\r\n") +
                                     fehler);
        nextBtn->setEnabled(false);
        return;
    }
    // The server answered without content: the fields and buttons stay as they were.
    if (antwort.isEmpty())
        return;
    TUpdateInfo info = UpdateInfoLesen(antwort);
    if (info.versionszeile) {
        // setText runs updatefreiedChange before it returns. For "-" the run is therefore already
        // marked as ended when the next lines are reached.
        updatefreied->setText(info.updateVersion);
        // With "1.60" installed, "1.61" keeps the server's text, while "1.60" or "1.59" replaces
        // it. "-" has no digits, reads as 0 and replaces it too.
        if (!CompareVersions(aktver2ed->text(), updatefreied->text()))
            info.text = QStringLiteral("Die installierte Version ist neuer als das Update.\r\nHerunterladen nicht erforderlich!");
        updatekosteted->setText(info.neueVersion);
        setNewversion(info.neueVersion != QLatin1String("-"));
        // Decides "Weiter" finally, whatever setNewversion did: "-" has one character and switches
        // it off, "1.61" has four and switches it on, even when the newer version offered is "-".
        if (updatefreied->text().size() < 3) {
            nextBtn->setEnabled(false);
        } else {
            nextBtn->setEnabled(true);
            fertigbtn->setEnabled(false);
        }
    }
    UpdateInfoMemo->setPlainText(info.text);
    if (info.text.startsWith(QLatin1String("Fehler:")) || info.text.startsWith(QLatin1String("Error:")))
        backbtn->setEnabled(true);
}

// The comparison with the installed version is by exact text, unlike CompareVersions: "1.6" and
// "1.6.0" differ here although they rank as equal there.
void TWizUpdate::updatefreiedChange() {
    const QString text = updatefreied->text();
    if (text == QLatin1String("-")) {
        nextBtn->setEnabled(false);
        fertigNeustart(QStringLiteral("Beenden"));
    } else if (text == aktver2ed->text()) {
        UpdateInfoMemo->setPlainText(QStringLiteral("Keine neue Version gefunden!"));
    }
}

void TWizUpdate::fertigNeustart(const QString& caption) {
    Schritte().LaufBeendet(caption);
}

// Runs each time page 2 is shown. After the download every path except a started installer reaches
// the common end, which gives the progress panel back, unlocks "Abbrechen" and marks the run as
// ended.
void TWizUpdate::DownloadUpdate() {
    if (!download_.isValid()) {
        AskUser(QStringLiteral("Es ist ein Fehler aufgetreten\r\nDer Ordner für den Download kann nicht angelegt werden."),
                mtWarning, mbOK);
        fertigNeustart(QStringLiteral("Beenden"));
        return;
    }
    TUpdateLader lader(UpDownLoadForm->Transfer, einstellungen_, download_.path());
    // The loader has no window of its own; this passes its file transfers to the form whose
    // progress panel is put on the page below.
    lader.Laden = [this](const QString& url, const QString& ziel, int art, qint64 groesse) {
        return UpDownLoadForm->DownLoadHTTP(url, ziel, art, groesse);
    };
    // The panel is only borrowed from UpDownLoadForm. PanelZurueck must follow on each way out,
    // including the one through UpdateInstallieren.
    progressPlatz_->insertWidget(0, UpDownLoadForm->progressPnl);
    UpDownLoadForm->progressPnl->show();
    fertigbtn->setEnabled(false);
    // reject() looks at this button, so switching it off also blocks Escape and the close box
    // during the transfer.
    cancelbtn->setEnabled(false);
    const TUpdateErgebnis r = lader.Herunterladen(aktproxyinfo);
    for (const QString& zeile : r.log)
        Memo1->appendPlainText(zeile);
    if (!r.ok) {
        AskUser(r.meldung, r.meldung == MsgDownloadFehlgeschlagen ? mtInformation : mtWarning, mbOK);
    } else if (IsAdminGroupMember(programmOrdner_)) {
        if (AskUser(QStringLiteral("Download war erfolgreich.\r\n\r\nUpdate jetzt installieren?"), mtConfirmation,
                    mbYesNo) != mrYes)
            SaveDownloadedUpdate(r.datei);
        else if (UpdateInstallieren(r.datei))
            return; // the installer runs; the updater has ended
    } else if (AskUser(QStringLiteral("Kein Admin angemeldet!\r\n\r\nUpdatedatei sichern?"), mtWarning, mbYesNo) ==
               mrYes) {
        SaveDownloadedUpdate(r.datei);
    }
    UpDownLoadForm->PanelZurueck();
    cancelbtn->setEnabled(true);
    fertigNeustart(QStringLiteral("Beenden"));
}

// InstallerBereitstellen gives an empty path on refusal, and the || then keeps Starter from being
// called. If only the start fails, `fehler` is empty and the message has no second line. On
// failure the download folder is still removed with this object.
bool TWizUpdate::UpdateInstallieren(const QString& datei) {
    QString fehler;
    const QString installer = InstallerBereitstellen(datei, download_.path(), einstellungen_.Schluessel, &fehler);
    if (installer.isEmpty() || !Starter(installer, InstallerArgumente)) {
        AskUser(QStringLiteral("Es ist ein Fehler aufgetreten") + (fehler.isEmpty() ? QString() : QStringLiteral("\r\n") + fehler),
                mtWarning, mbOK);
        return false;
    }
    // The installer works from the unpacked folder after the updater has gone: the folder stays.
    download_.setAutoRemove(false);
    UpDownLoadForm->PanelZurueck();
    Beenden();
    return true;
}

// `ziel` is the downloaded file, which is the source here; the destination is `gewaehlt`. An empty
// choice means the dialog was cancelled, and nothing is saved or reported.
void TWizUpdate::SaveDownloadedUpdate(const QString& ziel) {
    const QString vorschlag = GetMyDocumentsFolder() + QLatin1Char('/') + QFileInfo(ziel).fileName();
    const QString gewaehlt = PromptSaveFileName(this, QStringLiteral("Heruntergeladenes Update speichern"), vorschlag);
    if (gewaehlt.isEmpty())
        return;
    QString fehler;
    if (!UpdateSichern(ziel, gewaehlt, download_.path(), &fehler)) {
        AskUser(QStringLiteral("Es ist ein Fehler aufgetreten\r\n") + fehler, mtWarning, mbOK);
        return;
    }
    AskUser(QStringLiteral("Die Update-Datei wurde gespeichert:\r\n%1\r\nDas Update kann nun separat durchgeführt werden!")
                .arg(QDir::toNativeSeparators(gewaehlt)),
            mtInformation, mbOK);
}

// An empty argument is left out altogether, so the main program does not receive an empty
// parameter. If the program cannot be started the user is told and the dialog still closes, as
// rejected and without calling Beenden.
void TWizUpdate::hauptprogrammStarten(const QString& argument) {
    const QString programm = ProgrammDatei(programmOrdner_, QStringLiteral("orvanto4"));
    const QStringList args = argument.isEmpty() ? QStringList() : QStringList{argument};
    if (IstStartbar(programm) && Starter(programm, args)) {
        Beenden();
        return;
    }
    AskUser(QStringLiteral("Es ist ein Fehler aufgetreten"), mtWarning, mbOK);
    done(QDialog::Rejected);
}

void TWizUpdate::cancelbtnClick() {
    // The argument goes on as it came, as "Fertig" passes it: a survey path holds "/" and must stay
    // whole.
    hauptprogrammStarten(argumente_.value(0));
}

// The base class is not called: the dialog closes through done() in hauptprogrammStarten. While
// "Abbrechen" is off the request is dropped and the window stays open.
void TWizUpdate::reject() {
    if (cancelbtn->isEnabled())
        cancelbtnClick();
}

void TWizUpdate::showEvent(QShowEvent* event) {
    TToolAssistent::showEvent(event);
    PlaceWindowByUserSettings(this, true);
}
