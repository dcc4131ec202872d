// The RTF writer: what a word processor reads from its files (fonts, styles, tab stops, special
// characters, runs of blanks) and the same document on screen.
#include "platform/rtf/rtfleser.h"
#include "platform/rtf/rtfschreiber.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

// Builds one sample document and checks it three ways: as the raw control words of Rtf(), as the
// screen document of InTextDokument beside what RtfLesen makes of the file, and as the text
// LibreOffice extracts. Screen, reader and LibreOffice have to give the same text, so a change to
// beispiel() has to be carried into the expected strings of all three tests.
class RtfSchreiberTest : public TempDirTest {};

namespace {

TRtfDokument beispiel() {
    TRtfSchrift titel{QStringLiteral("Arial"), 14, true, false, false, false, QColor(0, 128, 0)};
    TRtfSchrift normal{QStringLiteral("Times New Roman"), 10, false, true, true, false, Qt::blue};
    TRtfDokument d;
    d.Absatz(QStringLiteral("Grüße an {alle} mit C:\\Pfad – 5 €"), titel);
    d.Absatz(QString(), normal);
    d.Absatz(QStringLiteral("a\tb\tc   [  ]"), normal, {20, 60, 120});
    d.Absatz(QStringLiteral("zwei\r\nZeilen"), normal);
    return d;
}

} // namespace

TEST_F(RtfSchreiberTest, ControlWordsOfFontsStylesTabsAndCharacters) {
    const QByteArray rtf = beispiel().Rtf();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\fswiss\\fcharset0 Times New Roman;}"));
    EXPECT_TRUE(rtf.contains("\\red0\\green128\\blue0;"));
    EXPECT_TRUE(rtf.contains("\\f0\\fs28\\cf1\\b Gr\\u252\\'fc\\u223\\'dfe an \\{alle\\} mit C:\\\\Pfad \\u8211\\'96 5 "
                             "\\u8364\\'80\\par"));
    // A tab stop of 20 is written as \tx400, twenty twips to the point. In a run of blanks the
    // first stays plain and the others stand in groups of their own.
    EXPECT_TRUE(rtf.contains("\\pard\\tx400\\tx1200\\tx2400\\plain\\f1\\fs20\\cf2\\i\\ul a\\tab b\\tab c { }{ }[ { }]\\par"));
    // A line break in a text starts a new paragraph in the same font.
    EXPECT_TRUE(rtf.contains("zwei\\par\n\\pard\\plain\\f1\\fs20\\cf2\\i\\ul Zeilen\\par"));
    // Only ASCII in the file.
    for (char c : rtf)
        EXPECT_LT(uchar(c), 0x80);
}

TEST_F(RtfSchreiberTest, ScreenDocumentAndReaderAgreeWithTheFile) {
    const TRtfDokument d = beispiel();
    QTextDocument screen;
    d.InTextDokument(&screen);
    QTextDocument read;
    ASSERT_TRUE(RtfLesen(d.Rtf(), &read));
    const QString erwartet = QStringLiteral("Grüße an {alle} mit C:\\Pfad – 5 €\n\na\tb\tc   [  ]\nzwei\nZeilen");
    EXPECT_EQ(screen.toPlainText(), erwartet);
    // The file closes its last paragraph with \par too, which can leave an empty one at the end,
    // hence trimmed.
    EXPECT_EQ(read.toPlainText().trimmed(), erwartet);
    QTextCursor c(&screen);
    c.setPosition(2);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);
    EXPECT_EQ(screen.findBlockByNumber(2).blockFormat().tabPositions().size(), 3);
}

TEST_F(RtfSchreiberTest, LibreOfficeReadsTheTextUnchanged) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice not installed";
    writeFile(QStringLiteral("beispiel.rtf"), beispiel().Rtf());
    const QString text = officeText(path("beispiel.rtf"), path());
    EXPECT_EQ(text.trimmed(), QStringLiteral("Grüße an {alle} mit C:\\Pfad – 5 €\n\na\tb\tc   [  ]\nzwei\nZeilen"));
}
