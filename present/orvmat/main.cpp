// OrvMat, the automat: shows the saved evaluations of a survey one after another and writes their
// charts as picture files; started by the main program with the survey, which it starts again at
// the end.
#include "platform/browser/browserview.h"
#include "present/host/programmstart.h"
#include "present/orvmat/ovmatwiz.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    return PraesentationAusfuehren(
        app, QStringLiteral("OrvMat"), [] { return std::make_unique<OrvMat::TForm1>(QCoreApplication::arguments()); },
        [](QDialog& haupt) {
            // The main form stays hidden; the wizard comes a moment after the start.
            QTimer::singleShot(1000, &haupt, [&haupt] { static_cast<OrvMat::TForm1&>(haupt).Starten(); });
        });
}
