// The documentation of evaluations without windows: the text store, the tree operations, the files
// and the HTML page.
#include "main/eval/doku/dokumentation.h"

#include "common/base/textfile.h"
#include "tempdir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QMimeData>

#include <memory>

namespace {

// The section names in tree order, so that a test can compare contents and order with one list.
QStringList namen(const TDokumentation& d) {
    QStringList n;
    for (const TDokuAbschnitt& a : d.Abschnitte)
        n << a.Name;
    return n;
}

// The literals are read as UTF-8, so names with umlauts such as "Überschrift_1" compare correctly
// with the program's strings.
QStringList L(std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* s : l)
        r << QString::fromUtf8(s);
    return r;
}

// Adds nothing to TempDirTest. It gives the tests that write files their own suite name and the
// path() of a temporary folder.
class DokuDateien : public TempDirTest {};

} // namespace

TEST(DokuTexte, WritingOneSectionKeepsTheOthers) {
    TDokuTexte t;
    t.Neu();
    // The texts are written in the order Z, E, Text_1, A, but Zeilen() lists E, Text_1, Z, A. The
    // order of writing has no influence on the place of a key.
    t.Schreiben(QStringLiteral("Text Z"), QStringLiteral("Zwei\nZeilen"));
    t.Schreiben(QStringLiteral("Text E"), QStringLiteral("Anfang"));
    // Anhaengen() puts the new key directly behind the named one. This is how Text_1 comes to
    // stand between Text E and Text Z.
    t.Anhaengen(QStringLiteral("Text E"), QStringLiteral("Text_1"));
    t.Schreiben(QStringLiteral("Text_1"), QStringLiteral("Eins"));
    t.Schreiben(QStringLiteral("Text A"), QStringLiteral("Autorin"));
    EXPECT_EQ(t.Zeilen(), L({"[Text E]", "Anfang", "[Text_1]", "Eins", "[Text Z]", "Zwei", "Zeilen", "[Text A]",
                             "Autorin"}));
    // Emptying Text_1 must not disturb its neighbours: Text Z still reads back with both its
    // lines.
    t.Schreiben(QStringLiteral("Text_1"), QString());
    EXPECT_EQ(t.Lesen(QStringLiteral("Text_1")), QString());
    EXPECT_EQ(t.Lesen(QStringLiteral("Text Z")), QStringLiteral("Zwei\nZeilen"));
    // Deleting differs from writing an empty text in that the key itself goes, which Enthaelt()
    // shows. The texts before and behind it keep their contents.
    t.Loeschen(QStringLiteral("Text_1"));
    EXPECT_FALSE(t.Enthaelt(QStringLiteral("Text_1")));
    EXPECT_EQ(t.Lesen(QStringLiteral("Text E")), QStringLiteral("Anfang"));
    EXPECT_EQ(t.Lesen(QStringLiteral("Text A")), QStringLiteral("Autorin"));
}

TEST(DokuTexte, BracketsInATextSurviveTheStoreAndTheFile) {
    TDokuTexte t;
    t.Neu();
    // The text names an existing key in the middle of a line, and its second line is nothing but a
    // bracketed word, the same form a key line has in Zeilen().
    const QString text = QStringLiteral("Werte [in %] und [Text Z]\n[neu]");
    t.Schreiben(QStringLiteral("Text E"), text);
    EXPECT_EQ(t.Lesen(QStringLiteral("Text E")), text);
    // The mention of "[Text Z]" inside Text E must not start or fill the real Text Z.
    EXPECT_EQ(t.Lesen(QStringLiteral("Text Z")), QString());
    TDokuTexte zurueck;
    // The second store gets nothing but the lines, so these must themselves distinguish the text
    // line "[neu]" from a key line.
    zurueck.SetZeilen(t.Zeilen());
    EXPECT_EQ(zurueck.Lesen(QStringLiteral("Text E")), text);
}

TEST(Dokumentation, InsertingPlacesTheEvaluationByTheSelectedSection) {
    struct Fall {
        const char* gewaehlt;
        QStringList erwartet;
    };
    // The selected section decides the place, within limits: with the title selected the
    // evaluation still goes behind the introduction, and with the author selected it goes ahead of
    // the author. With the summary selected it follows the summary, so evaluations may stand on
    // either side of it.
    const Fall faelle[] = {
        {"Seitentitel_", L({"Seitentitel_", "Einleitung_", "Auswertung_1", "Zusammenfassung_", "Autor_"})},
        {"Einleitung_", L({"Seitentitel_", "Einleitung_", "Auswertung_1", "Zusammenfassung_", "Autor_"})},
        {"Zusammenfassung_", L({"Seitentitel_", "Einleitung_", "Zusammenfassung_", "Auswertung_1", "Autor_"})},
        {"Autor_", L({"Seitentitel_", "Einleitung_", "Zusammenfassung_", "Auswertung_1", "Autor_"})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gewaehlt);
        // A new object for each case, so that numbering starts at 1 again and only the four fixed
        // sections are there.
        TDokumentation d;
        const int neu = d.AuswertungEinfuegen(d.Index(QString::fromUtf8(f.gewaehlt)), QStringLiteral("b.jpg"));
        EXPECT_EQ(namen(d), f.erwartet);
        // An evaluation has three entries in a fixed order: heading, key of its text, file name of
        // its picture. Other tests address them by the indexes 0, 1 and 2.
        EXPECT_EQ(d.Abschnitte.at(neu).Eintraege, L({"Überschrift_1", "Text_1", "b.jpg"}));
        EXPECT_TRUE(d.Texte.Enthaelt(QStringLiteral("Text_1")));
        EXPECT_TRUE(d.Geaendert);
    }
}

TEST(Dokumentation, DeleteRenumberAndMove) {
    TDokumentation d;
    // Each evaluation goes behind the last one so far, so the order matches the numbers. Title and
    // introduction occupy the indexes 0 and 1, hence the evaluations start at 2.
    for (int i = 0; i < 3; ++i)
        d.AuswertungEinfuegen(d.LetzteAuswertung());
    EXPECT_EQ(namen(d).mid(2, 3), L({"Auswertung_1", "Auswertung_2", "Auswertung_3"}));
    // The four fixed sections cannot be deleted; Loeschen() refuses with false.
    for (const char* fest : {"Seitentitel_", "Einleitung_", "Zusammenfassung_", "Autor_"})
        EXPECT_FALSE(d.Loeschen(d.Index(QString::fromUtf8(fest))));
    // A marked text makes it possible to recognise the third evaluation after it has been
    // renumbered.
    d.Texte.Schreiben(QStringLiteral("Text_3"), QStringLiteral("drei"));
    ASSERT_TRUE(d.Loeschen(d.Index(QStringLiteral("Auswertung_1"))));
    // Deleting an evaluation also takes its text out of the store.
    EXPECT_FALSE(d.Texte.Enthaelt(QStringLiteral("Text_1")));
    ASSERT_TRUE(d.Loeschen(d.Index(QStringLiteral("Auswertung_2"))));
    // Only Auswertung_3 is left here. Renumbering calls it Auswertung_1 and sets the counter to 1,
    // but its text key stays Text_3. The number of a section and the number of its text key may
    // therefore differ, and one must not be derived from the other.
    d.Nummerieren();
    ASSERT_EQ(namen(d).mid(2, 1), L({"Auswertung_1"}));
    EXPECT_EQ(d.Abschnitte.at(2).Eintraege.at(1), QStringLiteral("Text_3"));
    EXPECT_EQ(d.AuswertZaehler, 1);
    // A new evaluation never takes a text key in use.
    const int neu = d.AuswertungEinfuegen(2);
    // The name follows the lowered counter, 1 + 1 = 2, while the text key has to avoid the Text_3
    // still in use. Otherwise two evaluations would share one text.
    EXPECT_EQ(d.Abschnitte.at(neu).Name, QStringLiteral("Auswertung_2"));
    EXPECT_NE(d.Abschnitte.at(neu).Eintraege.at(1), QStringLiteral("Text_3"));
    EXPECT_EQ(d.Texte.Lesen(QStringLiteral("Text_3")), QStringLiteral("drei"));

    // The moved evaluation takes the place of its target: Auswertung_2 goes from index 3 to 2 and
    // pushes Auswertung_1 down. The names are not renumbered.
    EXPECT_TRUE(d.Verschieben(d.Index(QStringLiteral("Auswertung_2")), d.Index(QStringLiteral("Auswertung_1"))));
    EXPECT_EQ(namen(d).mid(2, 2), L({"Auswertung_2", "Auswertung_1"}));
    // A fixed section is no valid target, so the move is refused.
    EXPECT_FALSE(d.Verschieben(d.Index(QStringLiteral("Auswertung_2")), d.Index(QStringLiteral("Autor_"))));
}

TEST_F(DokuDateien, DokumentationSavedAndReadBackIsTheSame) {
    TDokumentation d;
    for (int i = 0; i < 3; ++i) {
        const int n = d.AuswertungEinfuegen(d.LetzteAuswertung(), QStringLiteral("u-%1.jpg").arg(i));
        // Brackets and umlauts in the heading, and a comment line made only of brackets, check
        // that the files keep characters which also have a meaning in the text store.
        d.Abschnitte[n].Eintraege[0] = QStringLiteral("Frage %1 [Häufigkeit]").arg(i);
        d.Texte.Schreiben(d.Abschnitte.at(n).Eintraege.at(1), QStringLiteral("Kommentar\n[%1]").arg(i));
    }
    d.Texte.Schreiben(QStringLiteral("Text E"), QStringLiteral("Einleitung"));
    TDokuEinstellungen e;
    e.BildGroesse = 5;
    e.Qualitaet = 3;
    e.SeitenBreite = 6;
    e.Linien = true;
    e.Hintergrund = QStringLiteral("112233");
    e.TextPosition = 3;
    const QString asw = path(QStringLiteral("doku/umfrage.asw"));
    QDir().mkpath(path(QStringLiteral("doku")));
    ASSERT_TRUE(d.Speichern(asw));
    ASSERT_TRUE(e.Schreiben(path(QStringLiteral("doku/umfrage.ini"))));

    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(asw, zeilen));
    // In the tree file a section name starts at the beginning of the line and its entries follow,
    // each indented by a tab.
    EXPECT_EQ(zeilen.mid(0, 3), L({"Seitentitel_", "\tSeitenüberschrift", "Einleitung_"}));
    TDokumentation z;
    ASSERT_TRUE(z.Laden(asw));
    EXPECT_EQ(z.Abschnitte, d.Abschnitte);
    // Laden() is given only the path of the tree file, yet the texts have to come back as well.
    EXPECT_EQ(z.Texte.Zeilen(), d.Texte.Zeilen());
    // The counter is restored on loading, so that the next evaluation does not repeat a number.
    EXPECT_EQ(z.AuswertZaehler, 3);
    EXPECT_FALSE(z.Geaendert);
    TDokuEinstellungen ze;
    ASSERT_TRUE(ze.Lesen(path(QStringLiteral("doku/umfrage.ini"))));
    EXPECT_EQ(ze, e);
    // Missing keys take their defaults.
    QFile leer(path(QStringLiteral("leer.ini")));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    TDokuEinstellungen def;
    // Set to another value first: Lesen() has to reset a missing key to its default and not leave
    // the old value in place.
    def.BildGroesse = 6;
    ASSERT_TRUE(def.Lesen(leer.fileName()));
    EXPECT_EQ(def, TDokuEinstellungen());
}

TEST_F(DokuDateien, OldTreeFilesAreConverted) {
    const QString asw = path(QStringLiteral("alt.asw"));
    // The names to convert lack the final underscore, have a blank instead of it or are English.
    // The text key "[text 7]" is in an old form too.
    ASSERT_TRUE(WriteTextLines(asw, L({"Seitentitel", "\tTitel", "Introduction_", "\tEinl", "\tText E", "Auswertung 2",
                                       "\tÜberschrift_2", "\t[text 7]", "\tbild.jpg", "Summary_", "\tSchluss",
                                       "\tText Z", "Autor", "\tIch", "\tText A"})));
    TDokumentation d;
    ASSERT_TRUE(d.Laden(asw));
    EXPECT_EQ(namen(d), L({"Seitentitel_", "Einleitung_", "Auswertung_2", "Zusammenfassung_", "Autor_"}));
    EXPECT_EQ(d.Abschnitte.at(2).Eintraege.at(2), QStringLiteral("bild.jpg"));
    // The counters hold the highest number found, not how many there are: the only evaluation is
    // number 2, and its text is number 7.
    EXPECT_EQ(d.AuswertZaehler, 2);
    EXPECT_EQ(d.EintragZaehler, 7);
}

TEST(Dokumentation, HtmlPageListsEvaluationsAndLinksBack) {
    TDokumentation d;
    // Characters with a meaning in HTML must be escaped in the user's texts.
    d.Abschnitte[0].Eintraege[0] = QStringLiteral("Meine <Umfrage>");
    for (int i = 0; i < 2; ++i)
        d.AuswertungEinfuegen(d.LetzteAuswertung(), QStringLiteral("bild %1.jpg").arg(i + 1));
    // The line break has to become a <br> in the page.
    d.Texte.Schreiben(QStringLiteral("Text_2"), QStringLiteral("Zeile 1\nZeile 2"));
    TDokuEinstellungen e;
    // The width is set as a step, not in pixels; step 4 gives a table 800 wide.
    e.SeitenBreite = 4;
    const QString html = d.SeiteErzeugen(e, QStringLiteral("Testseite")).join(QLatin1Char('\n'));
    EXPECT_TRUE(html.contains(QStringLiteral("Meine &lt;Umfrage&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("<table width=800>")));
    // Blanks in picture names are encoded as %20 in the src attribute, and umlauts are written as
    // entities. The comparison ignores case, since HTML tag and attribute names do too.
    for (const char* s : {"href=\"#s1\"", "href=\"#s2\"", "href=\"#s3\"", "NAME=\"s1\"", "NAME=\"s3\"",
                          "src=\"./bild%201.jpg\"", "src=\"./bild%202.jpg\"", "Zeile 1<br>Zeile 2",
                          "zur&uuml;ck zur &Uuml;bersicht", "href=\"#a1\""})
        EXPECT_TRUE(html.contains(QString::fromUtf8(s), Qt::CaseInsensitive)) << s;
}

TEST(DokuBaumModell, EvaluationsAreDraggedOntoEvaluationsOnly) {
    TDokumentation d;
    for (int i = 0; i < 3; ++i)
        d.AuswertungEinfuegen(d.LetzteAuswertung());
    TDokuBaumModell m(&d);
    // Four fixed sections and three evaluations.
    ASSERT_EQ(m.rowCount(), 7);
    const QModelIndex dritte = m.AbschnittIndex(d.Index(QStringLiteral("Auswertung_3")));
    EXPECT_EQ(m.rowCount(dritte), 3);
    // Position() counts the entries of a section from 1, so row 2 gives 3. For an entry,
    // Abschnitt() gives the index of the section it belongs to.
    EXPECT_EQ(TDokuBaumModell::Position(m.index(2, 0, dritte)), 3);
    EXPECT_EQ(TDokuBaumModell::Abschnitt(m.index(2, 0, dritte)), d.Index(QStringLiteral("Auswertung_3")));
    EXPECT_TRUE(m.flags(dritte) & Qt::ItemIsDragEnabled);
    EXPECT_FALSE(m.flags(m.AbschnittIndex(0)) & Qt::ItemIsDragEnabled);
    // mimeData() hands the object over to the caller, which has to delete it.
    std::unique_ptr<QMimeData> daten(m.mimeData({dritte}));
    ASSERT_TRUE(daten);
    // Not onto a fixed section, nor between sections.
    EXPECT_FALSE(m.canDropMimeData(daten.get(), Qt::MoveAction, -1, -1, m.AbschnittIndex(d.Index(QStringLiteral("Autor_")))));
    // Row and column -1 with a valid parent mean a drop onto that item. Row 2 with an invalid
    // parent means a drop between two top-level rows.
    EXPECT_FALSE(m.canDropMimeData(daten.get(), Qt::MoveAction, 2, 0, QModelIndex()));
    // No section has the index -1, so a signal that fails to come is noticed.
    int verschoben = -1;
    QObject::connect(&m, &TDokuBaumModell::Verschoben, [&](int a) { verschoben = a; });
    // The drop changes the documentation itself: the third evaluation goes from index 4 to 2, the
    // other two move down one place, and the signal reports the new index 2.
    ASSERT_TRUE(m.dropMimeData(daten.get(), Qt::MoveAction, -1, -1, m.AbschnittIndex(d.Index(QStringLiteral("Auswertung_1")))));
    EXPECT_EQ(namen(d).mid(2, 3), L({"Auswertung_3", "Auswertung_1", "Auswertung_2"}));
    EXPECT_EQ(verschoben, 2);
    EXPECT_TRUE(d.Geaendert);
}
