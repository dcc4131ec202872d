// Sections, segments and the jump table without windows: where questions lie, the segment string,
// the jump string in and out, the jump notes and the answers' notes read back as targets.
#include "common/layoutdialogs/abschnittsregeln.h"
#include "qstringprint.h"

#include <gtest/gtest.h>

#include <QMap>

namespace {

// 40 questions, sections at 4, 12, 21 and 31.
TSprungTabelle vierAbschnitte() {
    TSprungTabelle t;
    t.SetAbschnitte({"1;Anfang;4", "2;Wohnen heute;12", "3;Arbeit;21", "4;Schluss;31"}, 40);
    return t;
}

TSprungQuelle quelle() {
    static const QMap<int, QStringList> antworten = {
        {5, {"ja", "nein", "weiß nicht"}}, {9, {"oft"}}, {3, {"a1", "a2"}}, {7, {"b1", "b2", "b3"}}, {12, {"c1"}}};
    TSprungQuelle q;
    q.FrageText = [](int nr) { return QStringLiteral("Frage %1").arg(nr); };
    q.AntwortTexte = [](int nr) { return antworten.value(nr); };
    return q;
}

} // namespace

TEST(Abschnitte, QuestionPositions) {
    EXPECT_EQ(FrageInAbschnittStr({"4", "7", "11"}, 12), QString("0;0;0;1;1;1;2;2;2;2;3;3"));
    EXPECT_EQ(FragePosStr("0;4;7;11", 12), QString("0;0;0;4;4;4;7;7;7;7;11;11"));
    EXPECT_EQ(FragePosStr("", 3), QString("0;0;0"));
    const TAbschnittStrings s = AbschnittStringsBilden("s", {"1;Anfang;4", "2;Mitte;7", "3;Ende;11"});
    EXPECT_EQ(s.Abschnitte, QString("s;1;2;3"));
    EXPECT_EQ(s.Starts, QString("0;4;7;11"));
    // Without a salutation there is nothing to place: always "permanent".
    EXPECT_EQ(AnredeModus("f;1;2", "Liebe Leute"), QString("f"));
    EXPECT_EQ(AnredeModus("f;1;2", " "), QString("p"));
    EXPECT_EQ(AnredeModus("", "Liebe Leute"), QString("s"));
}

TEST(Abschnitte, SegmentStringsAndBlocks) {
    EXPECT_EQ(SegmentStrAusZellen({"1", "", "", "2", "", "", "", "", "3", ""}), QString("1;4;9"));
    EXPECT_EQ(SegmentStrAusZellen({"", "", ""}), QString("1"));
    EXPECT_EQ(SegmentZellen("", 3), QStringList({"1", "", ""}));
    EXPECT_EQ(SegmentZellen("1;4;9", 10), QStringList({"1", "", "", "2", "", "", "", "", "3", ""}));
    // Questions 2 and 3 form block 5: row 3 continues it and takes no segment start.
    const QStringList marker = SegmentMarker({"", "5", "5", "0", "0"});
    EXPECT_EQ(marker, QStringList({"1", "1", "0", "1", "1"}));
    QStringList zellen{"1", "", "", "", ""};
    SegmentKlick(zellen, marker, 2);
    EXPECT_EQ(zellen, QStringList({"1", "", "", "", ""}));
    SegmentKlick(zellen, marker, 3);
    SegmentKlick(zellen, marker, 1);
    EXPECT_EQ(zellen, QStringList({"1", "2", "", "3", ""}));
    SegmentKlick(zellen, marker, 1);
    EXPECT_EQ(zellen, QStringList({"1", "", "", "2", ""}));
    EXPECT_EQ(SegmentStrAusZellen(zellen), QString("1;4"));
}

TEST(Sprungtabelle, JumpStringRoundTrip) {
    TSprungTabelle t;
    t.SetAbschnitte({"1;A;2", "2;B;4", "3;C;6", "4;D;8", "5;E;10", "6;F;12"}, 12);
    EXPECT_EQ(t.SteuerString(), QString("/--")); // one blank row: the scripts read it as no jumps
    const QString s = "5;a/3--;b/X--;c/4-5-6|9;a/3--";
    t.SetSteuerString(s, quelle());
    EXPECT_EQ(t.SteuerString(), s);
    ASSERT_EQ(t.Zeilenzahl(), 4);
    EXPECT_EQ(t.Zeilen[0], QStringList({"X", "5", "Frage 5", "a", "ja", "[3] C", "", ""}));
    EXPECT_EQ(t.Zeilen[2].at(spAntwort), QString("weiß nicht"));
    EXPECT_EQ(t.Zeilen[3].mid(0, 3), QStringList({"X", "9", "Frage 9"}));
    // Section numbers that name no section come back empty.
    TSprungTabelle u;
    u.SetAbschnitte({"1;A;2", "2;B;4"}, 5);
    u.SetSteuerString("5;a/7-1-x", quelle());
    EXPECT_EQ(u.SteuerString(), QString("5;a/-1-X"));
    // Cells that are not sections: the designer turns "- Ziel ist" into X.
    u.Zeilen[0][spZiel1] = TSprungTabelle::KeinAbschnitt;
    EXPECT_EQ(u.SteuerString(), QString("5;a/- Ziel ist-1-X"));
}

TEST(Sprungtabelle, NotesFromAnswersWithAlso) {
    TSprungTabelle t = vierAbschnitte();
    t.FrageHinzufuegen(5, "Umzug", {"nein -> F12 bis F20 dann F31 auch c", "ja", "vielleicht", "egal"});
    t.FrageHinzufuegen(7, "Beruf", {"angestellt"});
    t.SpruengeAusAntworten();
    const QStringList ziel = {"[2] Wohnen heute", "[2] Wohnen heute", "[4] Schluss"};
    EXPECT_EQ(t.Zeilen[0].mid(spZiel1), ziel);
    EXPECT_EQ(t.Zeilen[2].mid(spZiel1), ziel);
    EXPECT_EQ(t.Zeilen[1].mid(spZiel1), QStringList({"[X] Ziel wählen", "", ""}));
    EXPECT_EQ(t.Zeilen[3].mid(spZiel1), QStringList({"[X] Ziel wählen", "", ""}));
    EXPECT_EQ(t.Zeilen[0].at(spAntwort), QString("nein -> F12 bis F20 dann F31 auch c")); // texts stay
    // "auch" reaches only answers of its own question: "e" would be the next question's row.
    TSprungTabelle u = vierAbschnitte();
    u.FrageHinzufuegen(5, "Umzug", {"nein -> F13 auch e", "ja"});
    u.FrageHinzufuegen(7, "Beruf", {"a", "b", "c"});
    u.SpruengeAusAntworten();
    EXPECT_EQ(u.Zeilen[0].at(spZiel1), QString("[2]- Wohnen heute")); // inside the section
    for (int r = 1; r < u.Zeilenzahl(); ++r)
        EXPECT_EQ(u.Zeilen[r].at(spZiel1), QString("[X] Ziel wählen")) << r;
    // A heading's first word names its section; anything else is no section.
    TSprungTabelle w = vierAbschnitte();
    w.FrageHinzufuegen(5, "Umzug", {"ja --> Arbeit", "nein -> Keller", "egal -> F2"});
    w.SpruengeAusAntworten();
    EXPECT_EQ(w.Zeilen[0].at(spZiel1), QString("[3] Arbeit"));
    EXPECT_EQ(w.Zeilen[1].at(spZiel1), TSprungTabelle::KeinAbschnitt);
    EXPECT_EQ(w.Zeilen[2].at(spZiel1), TSprungTabelle::KeinAbschnitt);
    EXPECT_EQ(w.SteuerString(), QString("5;a/3--;b/- Ziel ist--;c/- Ziel ist--"));
}

TEST(Sprungtabelle, ChoosingTargetsRebuildsTheNote) {
    TSprungTabelle t = vierAbschnitte();
    t.FrageHinzufuegen(13, "Wohnung", {"Miete", "Eigentum -> F31"});
    // Jumps go forward only: question 13 lies in section 2.
    EXPECT_EQ(t.ZielAuswahl(1), QStringList({"[X]", "[3] Arbeit", "[4] Schluss"}));
    ASSERT_TRUE(t.ZielSetzen(0, spZiel1, "[3] Arbeit"));
    EXPECT_EQ(t.Zeilen[0].at(spAntwort), QString("Miete -> F21"));
    ASSERT_TRUE(t.ZielSetzen(0, spAbsprung, "[3] Arbeit"));
    ASSERT_TRUE(t.ZielSetzen(0, spZiel2, "[4] Schluss"));
    EXPECT_EQ(t.Zeilen[0].at(spAntwort), QString("Miete -> F21 bis F30 dann F31"));
    EXPECT_EQ(t.SteuerString(), QString("13;a/3-3-4;b/X--"));
    // The last section is no jump-off.
    EXPECT_FALSE(t.ZielSetzen(0, spAbsprung, "[4] Schluss"));
    EXPECT_EQ(t.Zeilen[0].at(spAbsprung), QString("[3] Arbeit"));
    // "[X]": a target X for Ziel1, nothing for the others; the note loses the part.
    ASSERT_TRUE(t.ZielSetzen(0, spAbsprung, "[X]"));
    ASSERT_TRUE(t.ZielSetzen(0, spZiel1, "[X]"));
    EXPECT_EQ(t.Zeilen[0].at(spAntwort), QString("Miete -> dann F31"));
    EXPECT_EQ(t.SteuerString(), QString("13;a/X--4;b/X--"));
    ASSERT_TRUE(t.ZielSetzen(0, spZiel2, "[X]"));
    EXPECT_EQ(t.Zeilen[0].at(spAntwort), QString("Miete"));
    // The existing note of answer b keeps its target while another part is added.
    ASSERT_TRUE(t.ZielSetzen(1, spAbsprung, "[3] Arbeit"));
    EXPECT_EQ(t.Zeilen[1].at(spAntwort), QString("Eigentum -> F31 bis F30"));
    const QString notiz = t.ZielNotiz(1, spAbsprung);
    EXPECT_TRUE(notiz.startsWith("Eigentum -> F31 bis F30\r\n")) << notiz.toStdString();
    EXPECT_TRUE(notiz.contains("springt von Abschnitt [3] ") && notiz.contains(" nach [?]")) << notiz.toStdString();
}

TEST(Sprungtabelle, QuestionsStayInOrderAndDragStopsAtTheNext) {
    TSprungTabelle t = vierAbschnitte();
    t.FrageHinzufuegen(3, "Drei", {"a1", "a2"});
    EXPECT_EQ(t.Zeilenzahl(), 2); // the blank row is filled
    t.FrageHinzufuegen(12, "Zwölf", {"c1"});
    t.FrageHinzufuegen(7, "Sieben", {"b1", "b2", "b3"});
    EXPECT_EQ(t.SteuerFragen(), QVector<int>({3, 7, 12}));
    EXPECT_EQ(t.Zeilen[2].mid(0, 5), QStringList({"X", "7", "Sieben", "a", "b1"}));
    ASSERT_TRUE(t.ZielSetzen(2, spZiel1, "[2] Wohnen heute"));
    // Dragged from question 7's first answer to the last row: copies to its own answers only.
    EXPECT_EQ(t.ZielKopieren(2, 5, spZiel1), 4);
    EXPECT_EQ(t.Zeilen[4].at(spZiel1), QString("[2] Wohnen heute"));
    EXPECT_EQ(t.Zeilen[4].at(spAntwort), QString("b3 -> F12"));
    EXPECT_EQ(t.Zeilen[5].at(spZiel1), QString("[X] Ziel wählen"));
    // Removing question 7 takes its three rows; removing all leaves one blank row.
    t.EintragEntfernen(2);
    EXPECT_EQ(t.SteuerFragen(), QVector<int>({3, 12}));
    t.EintragEntfernen(0);
    t.EintragEntfernen(0);
    EXPECT_TRUE(t.IstLeer());
}

TEST(Sprungtabelle, NotesGoOntoTheLongItemTexts) {
    TSprungTabelle t = vierAbschnitte();
    t.FrageHinzufuegen(5, "Umzug", {"ja", "nein", "egal"});
    ASSERT_TRUE(t.ZielSetzen(1, spZiel1, "[3] Arbeit"));
    ASSERT_TRUE(t.ZielSetzen(2, spZiel1, "[X]"));
    const QStringList lang = {"Ja, ich ziehe um", "Nein, ich bleibe -> F40", "Ist mir gleich -> F12", "Rest"};
    EXPECT_EQ(t.ItemsMitNotizen(0, lang),
              QStringList({"Ja, ich ziehe um", "Nein, ich bleibe -> F21", "Ist mir gleich", "Rest"}));
}
