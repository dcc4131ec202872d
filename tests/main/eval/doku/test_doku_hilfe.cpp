// The help page of the documentation (topic 43, the help buttons of its steps) lists the steps in
// the order the documentation page shows them, each by the heading the page shows for it and the
// tab that leads to it.
#include "auswertfixture.h"
#include "browserumgebung.h"

#include "main/eval/doku/dokuseite.h"
#include "platform/ui/modalresponder.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocument>

namespace {

class DokuHilfeTest : public AuswertTest {};

// The list items under the page's heading "Die Schritte", as plain text.
QStringList HilfeSchritte() {
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/help/seiten/dokumentation.html"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    const QRegularExpression liste(QStringLiteral("<h2>Die Schritte</h2>.*?<ol>(.*?)</ol>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression punkt(QStringLiteral("<li>(.*?)</li>"),
                                   QRegularExpression::DotMatchesEverythingOption);
    QStringList schritte;
    for (auto m = punkt.globalMatch(liste.match(html).captured(1)); m.hasNext();) {
        QTextDocument doc;
        doc.setHtml(m.next().captured(1));
        schritte << doc.toPlainText().simplified();
    }
    return schritte;
}

} // namespace

TEST_F(DokuHilfeTest, ThePageListsTheStepsInTheOrderOfTheDocumentationPage) {
    datenOrdnerImTest();
    umfrage(QStringLiteral("as"), 4);
    for (int i = 0; i < 8; ++i)
        sb->addRecord({i % 4 + 1, i % 3 + 1});
    TDokuSeite& d = dokuSeite();
    ScopedModalResponder r(bildnameAntwort(QStringLiteral("bild.jpg")));
    QStringList seite; // heading and tab of each step the page offers, in its order
    for (int t = 0; t < d.TabSet2->count() - 1; ++t) {
        d.TabSet2->setCurrentIndex(t);
        ASSERT_EQ(d.TabSet2->currentIndex(), t);
        QString kopf = d.DokHeadPnl->text();
        ASSERT_TRUE(kopf.startsWith(QStringLiteral("Dokumentation: "))) << kopf.toStdString();
        seite << kopf.mid(15) + QStringLiteral(" (Reiter „") + d.TabSet2->tabText(t) + QStringLiteral("\")");
    }
    ASSERT_EQ(seite.size(), 3);
    const QStringList hilfe = HilfeSchritte();
    ASSERT_EQ(hilfe.size(), seite.size()) << hilfe.join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < seite.size(); ++i)
        EXPECT_TRUE(hilfe.at(i).startsWith(seite.at(i)))
            << "Schritt " << i + 1 << ": " << hilfe.at(i).toStdString()
            << "\nerwartet: " << seite.at(i).toStdString();
    // The last tab leads back to the evaluation, as the page says.
    EXPECT_EQ(d.TabSet2->tabText(3), QStringLiteral("zur Auswertung"));
}
