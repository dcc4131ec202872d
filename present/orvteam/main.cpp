// OrvTeam: exchanges saved evaluations of one survey between computers of a local network.
#include "present/host/programmstart.h"
#include "present/orvteam/teamform.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return PraesentationAusfuehren(
        app, QStringLiteral("OrvTeam"), [] { return std::make_unique<OrvTeam::TForm1>(); }, [](QDialog& form) { form.show(); });
}
