// OrvTeam: exchanges saved evaluations of one survey between computers of a local network.
#include "common/controls/mehrfachstart.h"
#include "platform/browser/browserview.h"
#include "present/host/programmstart.h"
#include "present/orvteam/teamform.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    return PraesentationAusfuehren(
        app, QStringLiteral("OrvTeam"),
        [] {
            // The start-up check shared with the main program, before the first window: warned
            // when the main program runs. Deliberate: the team presenter does not take the main
            // program's start lock, which tells the other programs that the main program runs.
            MehrfachstartWarnung(false);
            return std::make_unique<OrvTeam::TForm1>();
        },
        [](QDialog& form) { form.show(); });
}
