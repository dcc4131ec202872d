// TWizUpdate ("Assistent für Updatesuche"): the updater's wizard. It shows the installed version of
// the main program, asks the update service for the update information and downloads the update
// and its signature. A user who may install (IsAdminGroupMember) is asked to install it now: its
// installer, signed itself, runs with "--silent" and the updater ends without starting the main
// program. Otherwise, or when the user declines, a verified update is kept where the user chooses;
// finishing or cancelling starts the main program again with the updater's first argument.
#pragma once
#include "common/settings/settings.h"
#include "tools/common/toolassistent.h"
#include "tools/orvupdate/core/updatelogik.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QVBoxLayout;
class TUpDownLoadForm;

class TWizUpdate : public TToolAssistent {
    Q_OBJECT
public:
    // `argumente`: the program's arguments after its own name; `programmOrdner`: where orvanto4,
    // orvanto4.ini and the update key lie.
    TWizUpdate(const QStringList& argumente, const QString& programmOrdner, QWidget* parent = nullptr);
    ~TWizUpdate() override;

    QLineEdit* VerEd;
    QLineEdit* aktver2ed;
    QLineEdit* updatefreied;
    QLineEdit* updatekosteted;
    QPlainTextEdit* UpdateInfoMemo;
    QLabel* Statusline;
    QPlainTextEdit* Memo1; // log: file name and size, the server's answer after a failure
    TUpDownLoadForm* UpDownLoadForm;

    QString aktver() const { return faktver_; }
    void setAktver(const QString& version);
    bool newversion() const { return fnewversion_; }
    void setNewversion(bool value);
    QString ServerAdresse() const { return einstellungen_.ServerAdresse; }
    int servertyp = 1;
    TProxyInfo aktproxyinfo;
    TUpdateEinstellungen& Einstellungen() { return einstellungen_; }

    // Starts a program with arguments (default: detached, no shell); tests put a stand-in here.
    std::function<bool(const QString& program, const QStringList& args)> Starter;
    // Ends the updater after a successful start of the main program or of the installer (default:
    // closes the window).
    std::function<void()> Beenden;

    void FormShow();
    void SetupPage(int page);
    void SetStatus(const QString& text);
    // One GET of a text answer; empty on a failure, whose reason goes to *fehler.
    QString HttpGetText(const QString& url, QString* fehler = nullptr);
    void GetUpdateInfo();
    void DownloadUpdate();
    void SaveDownloadedUpdate(const QString& ziel);
    // Unpacks the verified update, checks its installer's signature and starts it (Starter); then
    // the updater ends. False, after "Es ist ein Fehler aufgetreten" with the reason, when nothing
    // was started.
    bool UpdateInstallieren(const QString& datei);
    void updatefreiedChange();
    void cancelbtnClick();
    // What a shown page brings: its heading, the update information, the download.
    void Notebook1PageChanged(int page);

    int FertigZustand() const { return Schritte().Beendet() ? 1 : 0; }
    // The private download folder of this run.
    QString DownloadOrdner() const { return download_.path(); }

protected:
    // Escape and the close box cancel as "Abbrechen" does (not while a download runs).
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void seite(int page);
    void hauptprogrammStarten(const QString& argument);
    void fertigNeustart(const QString& caption);

    QStringList argumente_;
    QString programmOrdner_;
    QString faktver_;
    bool fnewversion_ = false;
    TUpdateEinstellungen einstellungen_;
    QTemporaryDir download_;
    QVBoxLayout* progressPlatz_ = nullptr;
};
