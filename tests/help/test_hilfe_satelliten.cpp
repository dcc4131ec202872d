// The pages of two satellites against their programs: the screen interview shows every question
// (no jumps) and picks an answer by its code from the keyboard whether the codes are shown or not;
// the web data wizard shows the stored answers and the last take-over on its second page, "Die
// Grunddaten der aktuellen Befragung", not on the first.
#include "platform/help/hilfefenster.h"

#include <QHelpEngineCore>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

QString seitenText(int thema, const char* datei) {
    QHelpEngineCore engine(QStringLiteral(ORV_BIN_DIR "/hilfe/orvanto.qhc"));
    engine.setUsesFilterEngine(true);
    if (!engine.setupData())
        return {};
    const QUrl seite = HilfeThemaSeite(engine, thema);
    EXPECT_TRUE(seite.path().endsWith(QLatin1String(datei))) << seite.toString().toStdString();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(engine.fileData(seite)));
    return doc.toPlainText();
}

// The line of the page's text (a list item is one line) that holds `text`.
QString zeileMit(const QString& seite, const QString& text) {
    for (const QString& z : seite.split(QLatin1Char('\n')))
        if (z.simplified().contains(text))
            return z.simplified();
    return {};
}

} // namespace

TEST(HilfeSatelliten, TheInterviewPageShowsEveryQuestionAndCodesAsKeys) {
    const QString text = seitenText(9400, "/bildschirminterview.html");
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.simplified().contains(QStringLiteral("überspringen Fragen"))) << text.toStdString();
    EXPECT_FALSE(zeileMit(text, QStringLiteral("zeigt jede Frage der Reihe nach")).isEmpty());
    const QString tasten = zeileMit(text, QStringLiteral("Zeichen der Antwort auf der Tastatur"));
    EXPECT_TRUE(
        tasten.contains(QStringLiteral("auch wenn die Knöpfe statt dieser Codes nur „°\" oder „#\" zeigen")))
        << tasten.toStdString();
}

TEST(HilfeSatelliten, TheWebDataPageNamesThePageThatShowsTheStoredAnswers) {
    const QString text = seitenText(27, "/dsp_abholen.html");
    ASSERT_FALSE(text.isEmpty());
    const QString anzahl = zeileMit(text, QStringLiteral("wie viele Antworten sie schon hat"));
    EXPECT_TRUE(anzahl.contains(QStringLiteral("Die Grunddaten der aktuellen Befragung")))
        << anzahl.toStdString();
    EXPECT_TRUE(anzahl.contains(QStringLiteral("wann zuletzt Daten übernommen wurden")));
    const QString erste = zeileMit(text, QStringLiteral("Aufgabe des Assistenten"));
    EXPECT_FALSE(erste.isEmpty());
    EXPECT_FALSE(erste.contains(QStringLiteral("Antworten")));
}
