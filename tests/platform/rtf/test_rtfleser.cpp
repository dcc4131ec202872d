// The RTF reader: plain text, special characters, skipped groups and character formats.
#include "platform/rtf/rtfleser.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

TEST(RtfLeser, PlainTextOfTypicalFiles) {
    struct Fall {
        const char* rtf;
        const char* text;
    } faelle[] = {
        {"{\\rtf1\\ansi Erste Zeile\\par Zweite}", "Erste Zeile\nZweite"},
        // Windows-1252 escapes and Unicode escapes with their replacement character skipped.
        {"{\\rtf1\\ansi Gr\\'fc\\'dfe \\u8364?5}", "Grüße €5"},
        // Font and colour tables and starred destinations never reach the text.
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}{\\*\\generator x;}Text}", "Text"},
        {"{\\rtf1 a\\{b\\}c\\\\d\\tab e\\~f}", "a{b}c\\d\te\u00a0f"},
        {"{\\rtf1 [1]-eins\\par [2]-zwei}", "[1]-eins\n[2]-zwei"},
    };
    for (const Fall& f : faelle) {
        QTextDocument doc;
        ASSERT_TRUE(RtfLesen(QByteArray(f.rtf), &doc)) << f.rtf;
        // The raw text keeps non-breaking blanks; paragraphs end in U+2029 there.
        QString text = doc.toRawText();
        text.replace(QChar(0x2029), QLatin1Char('\n'));
        EXPECT_EQ(text.toStdString(), f.text) << f.rtf;
    }
}

TEST(RtfLeser, FormatsAndRefusal) {
    QTextDocument doc;
    ASSERT_TRUE(RtfLesen("{\\rtf1 normal {\\b fett} {\\i\\fs32 gross}}", &doc));
    QTextCursor c(&doc);
    c.setPosition(doc.toPlainText().indexOf(QStringLiteral("fett")) + 1);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    c.setPosition(doc.toPlainText().indexOf(QStringLiteral("gross")) + 1);
    EXPECT_TRUE(c.charFormat().fontItalic());
    EXPECT_DOUBLE_EQ(c.charFormat().fontPointSize(), 16.0);
    EXPECT_NE(c.charFormat().fontWeight(), QFont::Bold);

    EXPECT_FALSE(RtfLesen("kein RTF", &doc));
    EXPECT_TRUE(doc.isEmpty());
}
