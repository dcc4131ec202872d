// OrvHilfe: the suite's help viewer. Started by a program of the suite as its child (--kind) it
// opens the topic given with --thema, takes further topics from its standard input, reports every
// page it shows on its standard output and ends with its input. Started by hand it shows the start
// page. With --suchindex it only builds the full-text index of the help collection (the build does
// that, so that the installed help brings its index along).
#include "help/hilfeeingang.h"
#include "platform/help/hilfefenster.h"
#include "platform/help/hilfeprotokoll.h"
#include "platform/ui/programstart.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHelpEngineCore>
#include <QHelpSearchEngine>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>

namespace {

QString sammlungImProgrammordner() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/hilfe/orvanto.qhc");
}

// Builds the search index beside the collection (the set-up of the engine starts it) while `app`
// runs; returns the exit code.
int suchindexBauen(QCoreApplication& app, const QString& sammlung) {
    QHelpEngineCore engine(sammlung);
    engine.setUsesFilterEngine(true);
    QHelpSearchEngine suche(&engine);
    int rc = 1;
    QObject::connect(&suche, &QHelpSearchEngine::indexingFinished, &app, [&rc] {
        rc = 0;
        QCoreApplication::quit();
    });
    if (!engine.setupData()) {
        std::fprintf(stderr, "OrvHilfe: %s\n", qPrintable(engine.error()));
        return 1;
    }
    QCoreApplication::exec();
    return rc;
}

void hilfeUebersetzen(QApplication& app) {
    auto* uebersetzer = new QTranslator(&app);
    if (uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qt_help"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(uebersetzer);
    else
        delete uebersetzer;
}

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--suchindex") == 0) {
            // The index reads the pages as rich text, which needs fonts but no screen.
            qputenv("QT_QPA_PLATFORM", "offscreen");
            QGuiApplication app(argc, argv);
            return suchindexBauen(app, QString::fromLocal8Bit(argv[i + 1]));
        }
    }
    QApplication app(argc, argv);
    ProgrammStartEinrichten(app);
    QApplication::setApplicationName(QString::fromLatin1(HilfeProtokoll::kProgramm));
    hilfeUebersetzen(app);

    const QStringList args = QCoreApplication::arguments();
    const int t = args.indexOf(QString::fromLatin1(HilfeProtokoll::kThemaArgument));
    const int ersteThema = t >= 0 && t + 1 < args.size() ? args.at(t + 1).toInt() : 1;

    THilfeFenster fenster(sammlungImProgrammordner());
    QObject::connect(&fenster, &THilfeFenster::ThemaGezeigt, &fenster, [](int topic, const QUrl& seite) {
        std::fprintf(stdout, "%s\n",
                     HilfeProtokoll::SeiteZeile(topic, seite.toString()).toUtf8().constData());
        std::fflush(stdout);
    });
    if (args.contains(QString::fromLatin1(HilfeProtokoll::kKindArgument))) {
        auto* eingang = new THilfeEingang(&app);
        QObject::connect(eingang, &THilfeEingang::ThemaVerlangt, &fenster, &THilfeFenster::ThemaZeigen);
        QObject::connect(eingang, &THilfeEingang::EingabeBeendet, &app, &QCoreApplication::quit);
    }
    fenster.ThemaZeigen(ersteThema);
    return QApplication::exec();
}
