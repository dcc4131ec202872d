// The main program orvanto4: its start (main/start/hauptstart.h) and the message loop. With
// ORVANTO4_BERICHT set to a file name the program writes its main window's title, survey name and
// visibility into that file as soon as the window is shown, and ends; with ORVANTO4_ENDE also set
// to a file name it ends only once that file exists (used by the tests, which wait for these files
// instead of sleeping).
#include "common/base/textfile.h"
#include "main/hub/hauptdlg.h"
#include "main/start/hauptstart.h"
#include "platform/browser/browserview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>

namespace {

void berichtSchreiben(const QString& file) {
    // Written under another name and renamed, so a reader never sees half a report.
    const QString text = HauptDlg->windowTitle() + QLatin1Char('\n') + HauptDlg->FBGname->text() +
                         QLatin1Char('\n') + QString::number(HauptDlg->isVisible()) + QLatin1Char('\n');
    WriteFileAtomically(file, text.toUtf8());
}

// Ends the program once `file` exists.
void endeAbwarten(QApplication& app, const QString& file) {
    auto* timer = new QTimer(&app);
    QObject::connect(timer, &QTimer::timeout, &app, [file] {
        if (QFile::exists(file))
            QCoreApplication::exit(0);
    });
    timer->start(50);
}

} // namespace

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    THauptDlg* haupt = Orvanto4Starten(app);

    const QString bericht = qEnvironmentVariable("ORVANTO4_BERICHT");
    if (!bericht.isEmpty()) {
        const QString ende = qEnvironmentVariable("ORVANTO4_ENDE");
        QTimer::singleShot(0, &app, [&app, bericht, ende] {
            berichtSchreiben(bericht);
            if (ende.isEmpty())
                QCoreApplication::exit(0);
            else
                endeAbwarten(app, ende);
        });
    }

    // A program started during the first show (interview_launch) has already taken over.
    const int rc = haupt->EndeAngefordert() ? 0 : app.exec();
    Orvanto4Beenden(haupt);
    return rc;
}
