// The questionnaire as RTF: answer areas by type, the wizard's pages as the main window opens it,
// and the saved file read by LibreOffice.
#include "designfixture.h"
#include "filesizelimit.h"
#include "main/design/rtfwiz/rtfexport.h"
#include "main/design/rtfwiz/uovrtfwiz.h"
#include "surveybuilder.h"
#include "tooltest.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Reduces the document to its paragraph texts, so fonts and tab stops take no part in a
// comparison.
QStringList texte(const TRtfDokument& d) {
    QStringList l;
    for (const TRtfAbsatz& a : d.Absaetze())
        l << a.text;
    return l;
}

// itemcount follows from the list; a question without items gets 0 and the caller has to set the
// count itself.
TRtfFrage frage(QChar typ, const QStringList& items, int minSkala = 1) {
    TRtfFrage f;
    f.nr = 1;
    f.typ = typ;
    f.items = items;
    f.itemcount = int(items.size());
    f.minSkala = minSkala;
    return f;
}

} // namespace

TEST(RtfExport, AnswerAreas) {
    TRtfExportStil tabs;
    tabs.tabulator = true;
    tabs.spalten = 4;
    TRtfExportStil leer; // blanks, one item a row
    // Seven items in four columns need two rows: a and b fill the first column, c and d the
    // second, and g stands alone in the fourth.
    const QStringList sieben = {"i1", "i2", "i3", "i4", "i5", "i6", "i7"};
    struct Fall {
        const char* was;
        TRtfFrage f;
        TRtfExportStil stil;
        // One text per expected paragraph; an empty list means that no paragraph at all is
        // written. The last value of a scale is minSkala plus the count less one: -2 with five
        // items ends at 2, and 2 with five items ends at 6.
        QStringList zeilen;
    } faelle[] = {
        {"7 short items in 4 columns run down the columns", frage('a', sieben), tabs,
         {"\t[  ]a\ti1\t[  ]c\ti3\t[  ]e\ti5\t[  ]g\ti7", "\t[  ]b\ti2\t[  ]d\ti4\t[  ]f\ti6"}},
        {"multiple choice labels in capitals", frage('w', {"x", "y"}), leer,
         {"     [  ]A  x", "     [  ]B  y"}},
        {"a scale from -2 with every item labelled", frage('s', {"m2", "m1", "n", "p1", "p2"}, -2), tabs,
         {"\t[  ]-2\tm2\t[  ]0\tn\t[  ]2\tp2", "\t[  ]-1\tm1\t[  ]1\tp1"}},
        {"a scale from 2 keeps its values", frage('s', {"zwei", "", "", "", "sechs"}, 2), leer,
         {"     zwei   [  ]2   [  ]3   [  ]4   [  ]5   [  ]6     sechs"}},
        {"a 1 to 10 scale in blanks mode", frage('s', {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}, 1), leer,
         {"     [  ]1  a", "     [  ]2  b", "     [  ]3  c", "     [  ]4  d", "     [  ]5  e", "     [  ]6  f",
          "     [  ]7  g", "     [  ]8  h", "     [  ]9  i", "     [  ]10  j"}},
        {"a number", frage('m', {"Euro"}), leer, {"     _________ Euro"}},
        {"no area for other types", frage('x', {"?"}), leer, {}},
    };
    for (const Fall& f : faelle) {
        // A new document for each case keeps the paragraphs of earlier cases out of the
        // comparison.
        TRtfDokument d;
        AntwortbereichSchreiben(d, f.f, f.stil);
        EXPECT_EQ(texte(d), f.zeilen) << f.was;
    }
    // Free text: three writing lines of underscores.
    TRtfDokument d;
    TRtfFrage frei = frage('f', {});
    // For free text the count means writing lines, not items, so it is set although the list is
    // empty.
    frei.itemcount = 3;
    AntwortbereichSchreiben(d, frei, leer);
    ASSERT_EQ(d.Absaetze().size(), 3);
    EXPECT_TRUE(d.Absaetze().at(0).text.startsWith(QStringLiteral("     ______")));
    // Tab stops for 4 columns: 9 stops from 20 points.
    TRtfDokument t;
    AntwortbereichSchreiben(t, frage('a', sieben), tabs);
    // A full row of four columns holds eight tabs, one before each box and one before each item
    // text, so nine stops cover it.
    EXPECT_EQ(t.Absaetze().at(0).tabs.size(), 9);
    EXPECT_EQ(t.Absaetze().at(0).tabs.first(), 20);
    // The index counts from zero, so 26 is the first item past the 26 letters.
    EXPECT_EQ(ItemLabel(QLatin1Char('a'), 26), QStringLiteral("1"));
    EXPECT_EQ(ItemLabel(QLatin1Char('a'), 40), QStringLiteral("41"));
}

class RtfWizTest : public DesignTest {};

TEST_F(RtfWizTest, FromTheMainWindowToALibreOfficeText) {
    SurveyBuilder b(tf);
    qdf = path("fragebogen.qdf");
    // The scale runs from 2 to 6 and names only its ends; the empty lines between them keep the
    // places of the three values without a label.
    b.create(qdf, {
                      {QLatin1Char('a'), 7, QStringLiteral("ja\r\nnein\r\nvielleicht\r\noft\r\nselten\r\nnie\r\nimmer")},
                      {QLatin1Char('s'), 5, QStringLiteral("gar nicht\r\n\r\n\r\n\r\nsehr"), false, 2},
                      {QLatin1Char('f'), 3, QString()},
                  });
    // The doubled quote is SQL for a single one. Braces and the backslash are control characters
    // in RTF, so this text comes back unchanged only if the export escapes them.
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Frage = 'Wie geht''s {dir} in C:\\Schule?' WHERE Nr = 1"));
    tf.FragenDB().exec(QStringLiteral("UPDATE questions SET Kommentar = 'Über Sie' WHERE Nr = 2"));
    tf.SetInfo(QStringLiteral("header"), QStringLiteral("Schülerbefragung"));
    tf.SetInfo(QStringLiteral("response"), QStringLiteral("Liebe Schülerinnen und Schüler,"));
    TableForm = &tf;
    // The print style of the same survey lives in the same style file.
    writeFile(QStringLiteral("fragebogen.stv"), "[Print]\r\nItems=Courier;20\r\n");

    TOvRtfWizForm wiz(nullptr, &tf);
    wiz.SetDateiseite(false);
    wiz.SetFbgName(qdf);
    EXPECT_EQ(wiz.SeiteLbl->text(), QStringLiteral("[1 von 4]"));
    wiz.WeiterBtnClick();
    // Opened from the main window, "Weiter" leads straight to the options, without a way back.
    EXPECT_EQ(wiz.Seite(), 2);
    EXPECT_EQ(wiz.TitelLbl->text(), QStringLiteral("Optionen einstellen"));
    EXPECT_FALSE(wiz.ZurueckBtn->isEnabled());
    // click() goes through the buttons' signals as a user's click does. The first choice shows up
    // later as "Tabulator= 1", the second as the four columns of question 1.
    wiz.AusrichtungGruppe->button(1)->click();
    wiz.SpaltenGruppe->button(4)->click();
    wiz.WeiterBtnClick();
    EXPECT_EQ(wiz.Seite(), 3);
    // The wizard itself is never shown, so isVisible() would be false here; isVisibleTo() asks
    // whether the button would appear along with the wizard.
    EXPECT_TRUE(wiz.SpeichernBtn->isVisibleTo(&wiz));
    EXPECT_TRUE(wiz.Vorschau->toPlainText().contains(QStringLiteral("1) Wie geht's {dir} in C:\\Schule?")));
    // Saving also writes the style file read below, so the test cannot usefully go on after a
    // failure.
    ASSERT_TRUE(wiz.Speichern(path("fragebogen.rtf")));
    EXPECT_EQ(wiz.StilDatei(), path("fragebogen.stv"));
    // The style file keeps its [Print] section after the export's lines.
    const QByteArray stv = readFile(path("fragebogen.stv"));
    EXPECT_TRUE(stv.endsWith("[Print]\r\nItems=Courier;20\r\n")) << stv.toStdString();
    EXPECT_TRUE(stv.startsWith("Kasten= [  ]\r\nTabulator= 1\r\n")) << stv.toStdString();

    // GTEST_SKIP leaves the test at this point, so the checks that can do without LibreOffice
    // stand above it.
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice not installed";
    const QString text = officeText(path("fragebogen.rtf"), path());
    ASSERT_FALSE(text.isEmpty());
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    // value() gives an empty string for a missing line, where at() would abort the whole run.
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Schülerbefragung"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Liebe Schülerinnen und Schüler,")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("1) Wie geht's {dir} in C:\\Schule?")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("\t[  ]a\tja\t[  ]c\tvielleicht\t[  ]e\tselten\t[  ]g\timmer")))
        << text.toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Über Sie")));
    // In tab mode a scale with only its ends labelled still stays on one line: a single tab leads
    // in, and blanks separate the boxes.
    EXPECT_TRUE(zeilen.contains(
        QStringLiteral("\tgar nicht   [  ]2   [  ]3   [  ]4   [  ]5   [  ]6     sehr")));
    // Counts the writing lines of question 3, which was created with a count of 3.
    int linien = 0;
    for (const QString& z : zeilen)
        if (z.startsWith(QStringLiteral("\t___")))
            ++linien;
    EXPECT_EQ(linien, 3);
    // TearDown clears the pointer too, which covers the ways out through a skip or a failed
    // ASSERT.
    TableForm = nullptr;
}

TEST_F(RtfWizTest, AFailedSaveReportsAndKeepsTheOldFile) {
    TRtfDokument d;
    // 500 characters of text cannot fit under the limit of 100 bytes set below, so the write is
    // bound to fail.
    d.Absatz(QString(500, QLatin1Char('x')), TRtfSchrift{});
    const QString alt = writeFile(QStringLiteral("alt.rtf"), "alt");
    QString fehler;
    {
        // The inner block ends the limit before the checks, so it applies to the save alone.
        FileSizeLimit klein(100);
        // Without a working limit the save would succeed and the test would prove nothing about
        // failures.
        ASSERT_TRUE(klein.active());
        EXPECT_FALSE(RtfSpeichern(d, alt, &fehler));
    }
    EXPECT_TRUE(fehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    // The old content survives only if the target is not emptied before the new text is completely
    // written.
    EXPECT_EQ(readFile(alt), QByteArray("alt"));
}
