// Start of the raw-data list program.
#include "rawlist/rawdataviewform.h"

#include "common/base/prompt.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/urlistdlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

// Drives the program from a single-shot timer in two steps: the first tick finds and opens a
// survey and runs the list window in a nested event loop, the second closes the databases and
// quits the application. Fragebogenname and OrvantoStarten carry the result of the start-up to the
// destructor. FormShow has to be called for anything to happen, since nothing else arms the timer
// for the first time.
Trawdata_viewForm::Trawdata_viewForm(TTableForm* tf, const QString& programmOrdner, QObject* parent,
                                     bool rohauswerten)
    : QObject(parent), tf_(tf), programmOrdner_(programmOrdner), rohauswerten_(rohauswerten),
      Timer1(new QTimer(this)) {
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &Trawdata_viewForm::tick);
}

// The restart waits for destruction, which main reaches after the event loop has ended, so the
// second tick has closed the databases before the other program gets the path.
Trawdata_viewForm::~Trawdata_viewForm() {
    if (OrvantoStarten)
        HauptprogrammStarten();
}

void Trawdata_viewForm::FormShow() {
    Timer1->start(100);
}

void Trawdata_viewForm::tick() {
    if (tag_ == 0) {
        // Set before the survey opens, because BefragungStarten runs a nested event loop; a tick
        // from inside it would go to the closing branch rather than open a second window. The 30
        // ms wait for that branch starts once the list window is gone.
        tag_ = 1;
        BefragungStarten();
        Timer1->start(30);
        return;
    }
    DatenbankenSchliessen();
    QCoreApplication::quit();
}

void Trawdata_viewForm::bericht(const QString& zeile) const {
    // Tests follow the start-up through a report file named by RAWDATA_VIEW_BERICHT.
    const QString datei = qEnvironmentVariable("RAWDATA_VIEW_BERICHT");
    if (datei.isEmpty())
        return;
    QFile f(datei);
    if (f.open(QIODevice::Append))
        f.write((zeile + QLatin1Char('\n')).toUtf8());
}

void Trawdata_viewForm::BefragungStarten() {
    const QString ini = QDir(programmOrdner_).filePath(QStringLiteral("orvanto4.ini"));
    Settings().IniEinlesen(ini, programmOrdner_);
    OrvantoStarten = false;

    const TStartArgument arg = StartArgumentLesen(QCoreApplication::arguments(), ini);
    QString pfad = arg.path;
    // A path that exists goes straight on, and vonAufrufer then decides whether the main program
    // comes back at the end. After the question below OrvantoStarten stays false.
    if (arg.existiert) {
        OrvantoStarten = arg.vonAufrufer;
    } else {
        bericht(QStringLiteral("frage"));
        if (AskUser(QStringLiteral("Soll jetzt eine Befragung geöffnet werden?"), mtConfirmation, mbYesNo) ==
            mrYes)
            pfad = PromptOpenFileName(nullptr, QStringLiteral("Fragebogen wählen"), Settings().DataFolder,
                                      QStringLiteral("Orvanto Fragebogen (*.qdf)"));
        else
            pfad.clear();
    }
    // The tests run from left to right and stop at the first false, so FragebogenOeffnen is not
    // reached with an empty path, a folder or a missing file.
    if (!pfad.isEmpty() && QFileInfo(pfad).isFile() && FragebogenOeffnen(pfad) && tf_->FragenDBConnected()) {
        tf_->SetAllActive(true);
        TUrlistDlg dlg(tf_);
        dlg.SetRohauswerten(rohauswerten_);
        dlg.AuswertBtn->hide();
        // The basic count offers no paper forms.
        if (rohauswerten_)
            dlg.LaengsPnl->hide();
        const int ms = qEnvironmentVariableIntValue("RAWDATA_VIEW_BERICHT_MS");
        // Using dlg as context drops the call if the window is destroyed first, so the captured
        // reference is not used after its end. An unset or zero delay becomes 300 ms.
        if (!qEnvironmentVariable("RAWDATA_VIEW_BERICHT").isEmpty())
            QTimer::singleShot(ms > 0 ? ms : 300, &dlg, [this, &dlg] {
                // In counting mode the report's first lines, else the grid's first cell.
                const QString inhalt = rohauswerten_
                                           ? dlg.AuswertEd->toPlainText().section(QLatin1Char('\n'), 0, 3).replace(
                                                 QLatin1Char('\n'), QLatin1Char('/'))
                                           : dlg.Modell().Zelle(2, 1);
                bericht(QStringLiteral("fenster|%1|%2|%3")
                            .arg(dlg.windowTitle())
                            .arg(dlg.GetAntwortzahlInAntGrid())
                            .arg(inhalt));
                const QString bild = qEnvironmentVariable("RAWDATA_VIEW_BILD");
                if (!bild.isEmpty()) {
                    // The window with its frame as the screen shows it; offscreen its own picture.
                    QScreen* screen = dlg.screen();
                    const QRect rahmen = dlg.frameGeometry();
                    QPixmap p = screen ? screen->grabWindow(0, rahmen.x(), rahmen.y(), rahmen.width(),
                                                            rahmen.height())
                                       : QPixmap();
                    if (p.isNull() || p.width() < 10)
                        p = dlg.grab();
                    p.save(bild);
                }
                dlg.FertigBtn->click();
            });
        // The list is the program's window, not a prompt: it runs in the program's event loop until
        // it is closed.
        QEventLoop warten;
        // Connected before show so that the end of the window cannot slip past the waiting loop.
        QObject::connect(&dlg, &QDialog::finished, &warten, &QEventLoop::quit);
        dlg.show();
        warten.exec();
    }
    bericht(OrvantoStarten ? QStringLiteral("ende|neustart|") + Fragebogenname : QStringLiteral("ende"));
}

bool Trawdata_viewForm::FragebogenOeffnen(const QString& pfad) {
    Fragebogenname = pfad;
    // The list deletes records and writes marks: the survey is opened for work (locked, writable,
    // brought up to date), or the user learns why not.
    if (!tf_->BefragungZurArbeitOeffnen(pfad)) {
        AskUser(tf_->LastError(), mtWarning, mbOK);
        return false;
    }
    opened = true;
    tf_->FragenEinlesen(false);
    return true;
}

void Trawdata_viewForm::DatenbankenSchliessen() {
    if (!tf_)
        return;
    // After a normal run the list window has made these calls already as it closed; here they also
    // cover a survey that opened without reaching the window.
    tf_->SetAllActive(false);
    tf_->AntwortenDBSchliessen();
    tf_->FragenDBSchliessen();
}

void Trawdata_viewForm::HauptprogrammStarten() {
    ::HauptprogrammStarten(programmOrdner_, Fragebogenname);
}
