// The suite's help as the build made it: every topic number the programs open (the list the
// build's topic check wrote while it read the sources) opens a page of the collection that names
// its subject and says more than a few lines, an anchor a topic points at stands in its page, every
// link between the pages leads to a page, and the full-text search finds pages by their words.
#include "platform/help/hilfefenster.h"

#include <QFile>
#include <QHelpEngineCore>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchResult>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

const QString kSammlung = QStringLiteral(ORV_BIN_DIR "/hilfe/orvanto.qhc");

// The topic numbers the build found in the programs' sources.
QList<int> gefundeneThemen() {
    QList<int> themen;
    QFile f(QStringLiteral(ORV_HILFE_THEMEN));
    if (!f.open(QIODevice::ReadOnly))
        return themen;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (!zeile.trimmed().isEmpty())
            themen << zeile.split(' ').first().toInt();
    return themen;
}

class HilfeInhalt : public ::testing::Test {
protected:
    void SetUp() override {
        engine.setUsesFilterEngine(true);
        ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    }
    QHelpEngineCore engine{kSammlung};
};

} // namespace

TEST_F(HilfeInhalt, EveryTopicTheProgramsOpenHasAPageWithSubstance) {
    const QList<int> themen = gefundeneThemen();
    // The topics of the main window, the builder, list entry, the evaluation window's pages and the
    // layout dialogs are among those found (the check read the calls, the marked numbers and F1).
    for (int t : {1, 14, 19, 32, 35, 40, 75, 86, 9400})
        EXPECT_TRUE(themen.contains(t)) << t;
    for (int t : themen) {
        SCOPED_TRACE(t);
        const QUrl seite = HilfeThemaSeite(engine, t);
        ASSERT_FALSE(seite.isEmpty());
        const QByteArray html = engine.fileData(seite);
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(html));
        EXPECT_FALSE(doc.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        EXPECT_TRUE(html.contains("<h1>"));
        EXPECT_GT(doc.toPlainText().simplified().size(), 800) << seite.toString().toStdString();
        if (seite.hasFragment()) {
            EXPECT_TRUE(html.contains("id=\"" + seite.fragment().toUtf8() + "\""))
                << seite.toString().toStdString();
        }
    }
}

TEST_F(HilfeInhalt, TopicsWithoutAPageGiveNone) {
    EXPECT_TRUE(HilfeThemaSeite(engine, 12345).isEmpty());
    EXPECT_TRUE(HilfeThemaSeite(engine, -1).isEmpty());
}

TEST_F(HilfeInhalt, EveryLinkBetweenThePagesLeadsToAPage) {
    const QString ns = QStringLiteral("de.orvanto.hilfe");
    const QList<QUrl> seiten = engine.files(ns, QString(), QStringLiteral("html"));
    ASSERT_FALSE(seiten.isEmpty());
    static const QRegularExpression verweis(QStringLiteral("href=\"([^\"]+)\""));
    for (const QUrl& seite : seiten) {
        const QString html = QString::fromUtf8(engine.fileData(seite));
        for (auto m = verweis.globalMatch(html); m.hasNext();) {
            const QUrl ziel = seite.resolved(QUrl(m.next().captured(1)));
            SCOPED_TRACE(seite.toString().toStdString() + " -> " + ziel.toString().toStdString());
            QUrl datei = ziel;
            datei.setFragment(QString());
            const QByteArray zielHtml = engine.fileData(datei);
            ASSERT_FALSE(zielHtml.isEmpty());
            if (ziel.hasFragment()) {
                EXPECT_TRUE(zielHtml.contains("id=\"" + ziel.fragment().toUtf8() + "\""));
            }
        }
    }
}

TEST_F(HilfeInhalt, TheSearchFindsPagesByTheirWords) {
    QHelpSearchEngine suche(&engine);
    QSignalSpy fertig(&suche, &QHelpSearchEngine::searchingFinished);
    const struct {
        const char* wort;
        const char* seite;
    } faelle[] = {{"Datensatznummer", "listeneingabe.html"},
                  {"Kreuztabelle", "auswertung_kreuztabelle.html"},
                  {"Gewichtung", "gewichtung.html"}};
    for (const auto& f : faelle) {
        fertig.clear();
        suche.search(QString::fromUtf8(f.wort));
        ASSERT_TRUE(fertig.wait(30000)) << f.wort;
        bool gefunden = false;
        for (const QHelpSearchResult& r : suche.searchResults(0, suche.searchResultCount()))
            gefunden = gefunden || r.url().path().endsWith(QLatin1String(f.seite));
        EXPECT_TRUE(gefunden) << f.wort;
    }
}
