// TInterview_launchForm, "Interview Starter": lists every questionnaire below the data folder
// (four folder levels down), starts the interview runner for the chosen one (the runner starts
// the starter again when its interview ends), puts a start file for a questionnaire on the desktop
// that opens it in the main program, and starts OrvPack.
#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

class TInterview_launchForm : public QWidget {
    Q_OBJECT
public:
    explicit TInterview_launchForm(const QString& programmOrdner, QWidget* parent = nullptr);

    // Fills the list from the data folder of the main settings file.
    void ListeFuellen();
    // The full path of the chosen line; empty when none is chosen.
    QString GewaehlterPfad() const;
    void ListBox1Click();
    // Starts the runner for the chosen questionnaire; the starter ends when it started.
    bool StartBtnClick();
    // Writes the desktop start file and ends the starter.
    bool LinkBtnClick();
    bool OrvPackBtnClick();

    QLabel* dirlbl;
    QListWidget* ListBox1;
    QPushButton* StartBtn;
    QPushButton* LinkBtn;
    QPushButton* OrvPackBtn;
    // Where the desktop start files go (the user's desktop folder unless a caller sets another).
    QString DesktopOrdner;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool starten(const QString& name, const QStringList& args);

    QString programmOrdner_;
};
