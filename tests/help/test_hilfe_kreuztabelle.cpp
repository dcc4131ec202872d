// The cross table's help page, as F1 on the window's page "Kreuztabelle" opens it, describes the
// table as the window draws it: feature A in the columns, feature B in the rows.
#include "platform/help/hilfefenster.h"

#include <QHelpEngineCore>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

TEST(HilfeKreuztabelle, ThePageNamesFeatureAAsTheColumnsAndBAsTheRows) {
    QHelpEngineCore engine(QStringLiteral(ORV_BIN_DIR "/hilfe/orvanto.qhc"));
    engine.setUsesFilterEngine(true);
    ASSERT_TRUE(engine.setupData()) << engine.error().toStdString();
    const QUrl seite = HilfeThemaSeite(engine, 38);
    ASSERT_TRUE(seite.path().endsWith(QLatin1String("/auswertung_kreuztabelle.html"))) << seite.toString().toStdString();
    QTextDocument doc;
    doc.setHtml(QString::fromUtf8(engine.fileData(seite)));
    const QString text = doc.toPlainText().simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Die Spalten der Tabelle sind die Antworten von Merkmal A, "
                                             "die Zeilen die Antworten von Merkmal B")))
        << text.toStdString();
    // No sentence puts A in the rows or B in the columns, the tip included.
    for (const QString& satz : text.split(QRegularExpression(QStringLiteral("[.!?] ")))) {
        EXPECT_FALSE(satz.contains(QRegularExpression(QStringLiteral("Zeilen[^,;]*Merkmal A|Merkmal A[^,;]*Zeilen"))))
            << satz.toStdString();
        EXPECT_FALSE(satz.contains(QRegularExpression(QStringLiteral("Spalten[^,;]*Merkmal B|Merkmal B[^,;]*Spalten"))))
            << satz.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("das Geschlecht als Merkmal A, so steht es in den Spalten")));
}
