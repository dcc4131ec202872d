// OrvShow: slide shows of a survey's saved evaluations; started by the main program with the
// survey, which it starts again when it closes.
#include "platform/browser/browserview.h"
#include "present/host/programmstart.h"
#include "present/orvshow/showform.h"

#include <QApplication>

int main(int argc, char** argv) {
    BrowserVorbereiten();
    QApplication app(argc, argv);
    return PraesentationAusfuehren(
        app, QStringLiteral("OrvShow"), [] { return std::make_unique<TShowForm>(QCoreApplication::arguments()); },
        [](QDialog& form) { form.show(); });
}
