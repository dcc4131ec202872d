// The browser layer itself: the engine's switches a program's start sets (without its sandbox only
// for the administrator, and only where nobody chose switches), and a view on a machine where the
// engine cannot start, which says why in its place instead of the engine ending the program.
#include "browserumgebung.h"
#include "platform/browser/browserview.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace {

TEST(BrowserLayer, TheSandboxGoesOnlyForTheAdministratorWithoutOwnSwitches) {
    struct Fall {
        const char* vorhanden;
        bool root;
        const char* schalter;
    };
    const Fall faelle[] = {
        {"", true, "--no-sandbox"},
        {"   ", true, "--no-sandbox"},
        {"", false, ""},
        {"--disable-gpu", true, "--disable-gpu"},
        {"--disable-gpu", false, "--disable-gpu"},
        {"--no-sandbox --disable-gpu", false, "--no-sandbox --disable-gpu"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.vorhanden) + (f.root ? " as root" : " as a user"));
        EXPECT_EQ(BrowserSchalter(QString::fromLatin1(f.vorhanden), f.root).toStdString(), f.schalter);
    }
}

TEST(BrowserLayer, AViewWhoseEngineCannotStartSaysWhy) {
    const QByteArray vorher = qgetenv("QTWEBENGINEPROCESS_PATH");
    qputenv("QTWEBENGINEPROCESS_PATH", "/gibt/es/nicht/QtWebEngineProcess");
    {
        TBrowserView view;
        view.show();
        view.Navigate(QStringLiteral("about:blank"));
        view.DateiLaden(QStringLiteral("/tmp/seite.htm"));
        view.NurVorschau();
        view.PdfAnzeigen(true);
        QStringList texte;
        for (const QLabel* l : view.findChildren<QLabel*>())
            texte << l->text();
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte.first().toStdString(),
                  "Der eingebaute Browser kann nicht starten: sein Programm /gibt/es/nicht/QtWebEngineProcess fehlt.");
        EXPECT_TRUE(view.Adresse().isEmpty());
        EXPECT_TRUE(view.Titel().isEmpty());
    }
    if (vorher.isNull())
        qunsetenv("QTWEBENGINEPROCESS_PATH");
    else
        qputenv("QTWEBENGINEPROCESS_PATH", vorher);
}

} // namespace
