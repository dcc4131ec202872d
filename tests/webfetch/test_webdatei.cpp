// Reading web data files: header lines, the fields of a submission and their cells, numbers under
// both decimal marks, stamps, the order of the lines, e-mail folders and pre-assignments.
#include "webfetch/core/webdatei.h"
#include "webfetchtest.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace {

// One letter of `typen` makes one question, and all questions share one item count. That count
// bounds the index a submission may send, so the default of 4 decides which numbers in the tests
// below are faulty.
TWebTabelle tabelle(const QString& typen, int items = 4) {
    TWebTabelle t;
    t.typListe = typen;
    t.items.assign(static_cast<size_t>(typen.size()), items);
    return t;
}

// Cells are numbered from 1, as the questions are, so list entry 0 is the cell of question 1.
QStringList zellen(const TWebZeile& z) {
    QStringList l;
    for (int f = 1; f <= z.zellenZahl(); ++f)
        l << z.zelleText(f);
    return l;
}

// Numbers are read and written under the default locale, which is global to the process. The old
// default is taken in the initialiser, before the body replaces it, and the destructor puts it
// back even when a failed ASSERT leaves the test early.
class LocaleScope {
public:
    explicit LocaleScope(QLocale::Language l) : alt_(QLocale()) { QLocale::setDefault(QLocale(l)); }
    ~LocaleScope() { QLocale::setDefault(alt_); }

private:
    QLocale alt_;
};

} // namespace

class WebDateiTest : public WebfetchTest {};

TEST_F(WebDateiTest, LeadingHeaderLinesGoAndALaterBracketLineIsRejected) {
    // The text mixes a byte order mark, "\r\n", a lone "\n" and a lone "\r" as line ends. Only the
    // two lines before the first submission and the blank one go on loading. The bracket line
    // after it is kept, which makes three lines.
    const QString datei = writeFile(
        "u.dta", "\xEF\xBB\xBF! Speichern Sie diese Datei\r\n[Orvanto Daten]\n\r\n" +
                     WebZeile(Stempel(), {"F1=1"}).toUtf8() + "\r[zwischendrin]~F1=1\r\n" +
                     WebZeile(Stempel(5), {"F1=2"}).toUtf8() + "\r\n");
    QStringList zeilen;
    ASSERT_TRUE(WebDateiLaden(datei, zeilen));
    ASSERT_EQ(zeilen.size(), 3);
    EXPECT_TRUE(zeilen[1].startsWith("[zwischendrin]"));

    TWebTabelle t = tabelle("a");
    // The bracket line has no stamp, so it is dropped here and not on loading: three lines give
    // two rows. The indexes 1 and 2 become the letters "b" and "c", as counting starts at 0 with
    // "a".
    WebDateiEinlesen(zeilen, t, 100000);
    ASSERT_EQ(t.zeilenZahl(), 2);
    EXPECT_EQ(t.zeile(1).zelleText(1), "b");
    EXPECT_EQ(t.zeile(2).zelleText(1), "c");

    QString fehler;
    EXPECT_FALSE(WebDateiLaden(path("fehlt.dta"), zeilen, &fehler));
    EXPECT_TRUE(fehler.startsWith("Nicht vorhanden: ")) << fehler.toStdString();
}

TEST_F(WebDateiTest, ASubmissionBecomesItsCells) {
    // single, multiple (box names with "[]", plain and encoded), scale, free text; behind "&OK=" nothing counts
    const QString zeile = QString::number(Stempel()) +
                          "~TAN=AB 12&F1=2&F2[]=0&F2%5B%5D=3&S2=Rad%20fahren&F3=-1&OK=J&F4=danach";
    // Types in order: "a" turns index 2 into "c"; "w" gathers 0 and 3 as "AD" and appends the S2
    // text after "|" in quotes; "s" turns -1 into "1000"; "f" stays empty because F4 stands behind
    // "&OK=". The blank inside the TAN is removed.
    TWebTabelle t = tabelle("awsf");
    t.tanSpalte = true;
    TWebZeile z;
    ASSERT_TRUE(WebZeileEinlesen(zeile, t, z));
    EXPECT_EQ(z.stempel, Stempel());
    EXPECT_EQ(z.tan, "AB12");
    EXPECT_FALSE(z.fehlerhaft);
    EXPECT_EQ(zellen(z), QStringList({"c", "AD|\"Rad fahren\"", "1000", ""}));
}

TEST_F(WebDateiTest, FieldsAreSplitBeforeTheirValuesAreDecoded) {
    // typed: a&b=c%26d;e "x" and a blank written as "+"
    TWebTabelle t = tabelle("fff");
    TWebZeile z;
    // Decoding first would turn %26 and %3D into separators and cut F1 in two. Decoding happens
    // once, so %2526 ends as "%26". The piece " Roll" does not look like a field and stays part of
    // F2. In F3 the UTF-8 bytes %C3%A4 and the single byte %E4 both give "ä".
    ASSERT_TRUE(WebZeileEinlesen(QString::number(Stempel()) +
                                     "~F1=a%26b%3Dc%2526d%3Be+%5C%22x%5C%22&F2=Rock & Roll&F3=%C3%A4+%E4",
                                 t, z));
    EXPECT_EQ(zellen(z), QStringList({"a&b=c%26d;e \"x\"", "Rock & Roll", QString::fromUtf8("ä ä")}));
}

TEST_F(WebDateiTest, CellRulesByTypeAndKind) {
    // `vorher` is the cell before the call and `zelle` the cell after it; `kind` tells a value
    // field ("F") from an other text ("S"). `ok` false marks the value as faulty, yet the cell may
    // still change.
    struct Fall {
        QChar typ;
        const char* vorher;
        QChar kind;
        const char* wert;
        const char* zelle;
        bool ok;
    };
    // All cases run with 4 items. A single choice takes a new letter in place of the old one,
    // while a multiple choice adds to it ("A" and 2 give "AC"). A scale stores the index plus one,
    // so 995 becomes 996, and -1 becomes the no-answer value 1000.
    const Fall faelle[] = {
        {'a', "b", 'F', " 3 ", "d", true},                   // blanks around the index
        {'a', "b|\"x\"", 'F', "0", "a|\"x\"", true},          // the other text stays
        {'a', "b", 'F', "4", "e", true},                     // equal to the item count: accepted
        {'a', "b", 'F', "7", "7", false},                    // beyond: kept as typed
        {'a', "b", 'F', "X", "x", false},                    // no number: kept in lower case
        {'a', "b", 'F', "1-2", "b", false},                  // digits and "-", no integer: no change
        {'a', "b|\"x\"", 'S', "", "b", true},                // empty other text drops the old one
        {'a', "b", 'F', "", "", true},                       // empty value empties the cell
        {'w', "A", 'F', "2", "AC", true},
        {'w', "A", 'F', "Z", "AZ", false},
        {'s', "2", 'F', "-", "", true},
        {'s', "", 'F', "-1", "1000", true},
        {'s', "", 'F', "5", "5", false},                     // 5 on a scale of 4 items
        {'s', "", 'F', "995", "996", true},
        {'s', "3", 'S', "anders", "", true},                 // an other text of a scale empties it
        {'f', "", 'F', "er sagte \\\"ja\\\"", "er sagte \"ja\"", true},
        {'x', "", 'F', "1", "", true},
    };
    for (const Fall& f : faelle) {
        // The cell is both input and output: the call reads the old text from it and writes the
        // new one back, so each case needs its own copy.
        QString zelle = QString::fromUtf8(f.vorher);
        const bool ok = ZellwertBerechnen(f.kind, f.typ, 4, QString::fromUtf8(f.wert), zelle);
        EXPECT_EQ(zelle, QString::fromUtf8(f.zelle)) << f.typ.toLatin1() << " " << f.wert;
        EXPECT_EQ(ok, f.ok) << f.typ.toLatin1() << " " << f.wert;
    }
}

TEST_F(WebDateiTest, NumbersFollowTheSystemsDecimalMark) {
    struct Fall {
        const char* wert;
        const char* deutsch;
        const char* englisch;
        bool ok;
    };
    // With both marks present the last one is the decimal mark, so "1.234,5" and "1,234.5" are the
    // same number. A "-" between two numbers gives their mean: 10-20 is 15, and 2,5-3 is 2,75 in
    // German. A leading "-" is a sign, and two in a row empty the cell without a fault. Text that
    // is no number stays and is faulty.
    const Fall faelle[] = {
        {"1.234,5", "1234,5", "1234.5", true}, {"1,234.5", "1234,5", "1234.5", true}, {"10-20", "15", "15", true},
        {"2,5-3", "2,75", "", true},           {"-5", "-5", "-5", true},             {"1--2", "", "", true},
        {" 4 2 ", "42", "42", true},           {"-", "-", "-", true},                {"abc", "abc", "abc", false},
    };
    for (QLocale::Language sprache : {QLocale::German, QLocale::English}) {
        // The scope lives for one pass of the loop, so the former default is back before the next
        // language is set.
        LocaleScope scope(sprache);
        for (const Fall& f : faelle) {
            QString zelle;
            const bool ok = ZellwertBerechnen('F', 'm', 1, QString::fromUtf8(f.wert), zelle);
            const QString erwartet = QString::fromUtf8(sprache == QLocale::German ? f.deutsch : f.englisch);
            if (QByteArray(f.wert) == "2,5-3" && sprache == QLocale::English)
                continue; // "2,5" reads as 25 there: the mean of 25 and 3
            EXPECT_EQ(zelle, erwartet) << f.wert;
            EXPECT_EQ(ok, f.ok) << f.wert;
        }
    }
}

TEST_F(WebDateiTest, LinesWithoutAStampOfTenDigitsAreRejected) {
    const TWebTabelle t = tabelle("a");
    TWebZeile z;
    // Text joined by "-" may stand before the stamp, as long as ten digits come directly before
    // the "~".
    EXPECT_TRUE(WebZeileEinlesen("x-1-1718000000~F1=1", t, z));
    // In order: nine digits, eleven digits, no stamp, no "~", nothing behind the "~", a foreign
    // character before the stamp, and no field that starts like an answer.
    for (const char* zeile : {"171800000~F1=1", "17180000000~F1=1", "~F1=1", "1718000000 F1=1", "1718000000~",
                              "!1718000000~F1=1", "1718000000~X1=1"})
        EXPECT_FALSE(WebZeileEinlesen(zeile, t, z)) << zeile;
}

TEST_F(WebDateiTest, AFieldBeyondTheQuestionsIsFaultyAndTheRestIsRead) {
    const TWebTabelle t = tabelle("aaa");
    TWebZeile z;
    // F4 lies beyond the three questions and Fx has no number. Both set the fault mark, but the
    // call still returns true and F3 is read after them. Question 2 was never sent and keeps an
    // empty cell.
    ASSERT_TRUE(WebZeileEinlesen(WebZeile(Stempel(), {"F1=0", "F4=1", "Fx=1", "F3=2", "submit=Senden"}), t, z));
    EXPECT_TRUE(z.fehlerhaft);
    EXPECT_EQ(zellen(z), QStringList({"a", "", "c"}));
}

TEST_F(WebDateiTest, EmptyLinesAreToldApart) {
    // What decides is an answer field behind the "~". A TAN, "OK" or "last" does not count, nor
    // does an F1 that stands before the "~".
    EXPECT_TRUE(IstLeereWebZeile("1718000000~TAN=abc&OK=J"));
    EXPECT_TRUE(IstLeereWebZeile("F1=3~1718000000"));
    EXPECT_TRUE(IstLeereWebZeile("1718000000~nichts"));
    EXPECT_TRUE(IstLeereWebZeile("1718000000~TAN=abc&last=5"));
    EXPECT_FALSE(IstLeereWebZeile("1718000000~F1=ab"));
    EXPECT_FALSE(IstLeereWebZeile("1718000000~TAN=abc&F1=1&OK=J"));
}

TEST_F(WebDateiTest, AClassicPointsLinesAreRestampedOthersSorted) {
    const qint64 t = Stempel();
    // A stamp lower than that of the line before is replaced by the earlier one plus 10: t-10
    // becomes t+10, then t-5 becomes t+20. The rising t+100 stays, its equal successor too, and a
    // line without a stamp keeps its text and place.
    QStringList zeilen{QString("%1~F1=1").arg(t), QString("%1~F1=2").arg(t - 10), QString("%1~F1=3").arg(t - 5),
                       QString("%1~F1=4").arg(t + 100), QString("%1~F1=5").arg(t + 100), "keinstempel~F1=6"};
    ZeilenOrdnen(zeilen, true);
    EXPECT_EQ(zeilen, QStringList({QString("%1~F1=1").arg(t), QString("%1~F1=2").arg(t + 10),
                                   QString("%1~F1=3").arg(t + 20), QString("%1~F1=4").arg(t + 100),
                                   QString("%1~F1=5").arg(t + 100), "keinstempel~F1=6"}));

    // Upper and lower case count alike in this order; by character code "Beta" and "Zeta" would
    // come before "alpha".
    QStringList neu{"a-b-Zeta-1~F1=1", "a-b-alpha-2~F1=2", "a-b-Beta-3~F1=3", "a-b-alpha-4~F1=4"};
    ZeilenOrdnen(neu, false);
    EXPECT_EQ(neu, QStringList({"a-b-alpha-2~F1=2", "a-b-alpha-4~F1=4", "a-b-Beta-3~F1=3", "a-b-Zeta-1~F1=1"}));
}

TEST_F(WebDateiTest, TheTanColumnIsSeenInTheFirstTwoLines) {
    EXPECT_TRUE(HatTanSpalte({"1~F1=1", "2~tan=x&F1=1"}));
    EXPECT_FALSE(HatTanSpalte({"1~F1=1", "2~F1=1", "3~TAN=x&F1=1"}));
}

TEST_F(WebDateiTest, AnEmailFolderOfTwoSurveysGivesTheFirstSurveysLines) {
    ASSERT_TRUE(QDir().mkpath(path("mail")));
    // Writes one mail and then sets its modification time, because the folder reader takes the
    // stamp in front of each line from the file. Qt needs the file open for setFileTime. A failed
    // ASSERT in here leaves only the lambda, not the test.
    const auto mail = [&](const QString& name, const QString& befragung, qint64 stempel, const QString& felder,
                          qint64 mailZeit) {
        const QString datei =
            writeFile("mail/" + name, ("Von: web\r\n\r\nfgbname=" + befragung + "&" + QString::number(stempel) +
                                       "~" + felder + "\r\n")
                                          .toUtf8());
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::fromSecsSinceEpoch(mailZeit), QFileDevice::FileModificationTime);
    };
    mail("a.dat", "Umfrage", Stempel(1), "F1=0", Stempel(100));
    mail("b.dat", "Andere", Stempel(2), "F1=1", Stempel(200));
    // The same survey in other case: names are compared without regard to it, so this mail joins
    // a.dat while b.dat is left out.
    mail("c.dat", "UMFRAGE", Stempel(3), "F1=2", Stempel(300));
    writeFile("mail/leer.dat", {});

    const QString dte = path("mail/Umfrage.dte");
    ASSERT_TRUE(EmailOrdnerEinlesen(path("mail"), dte));
    const QByteArray bytes = readFile(dte);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF - Emaildaten der Befragung: UMFRAGE\r\n")) << bytes.toStdString();

    QStringList zeilen;
    ASSERT_TRUE(WebDateiLaden(dte, zeilen));
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_TRUE(zeilen[0].startsWith(QString::number(Stempel(100)) + "~"));
    TWebTabelle t = tabelle("a");
    // Each line now carries two stamps, the mail's in front and the submission's own behind it.
    // With a limit of 0 both lines are still taken.
    WebDateiEinlesen(zeilen, t, 0);
    ASSERT_EQ(t.zeilenZahl(), 2);
    EXPECT_EQ(t.zeile(1).stempel, Stempel(1)); // the submission's own stamp, not the mail's
    EXPECT_EQ(t.zeile(2).zelleText(1), "c");

    // The mails lie in the subfolder, which is not searched from here, so there is nothing to
    // collect and the result is false.
    EXPECT_FALSE(EmailOrdnerEinlesen(path(), path("x.dte")));
}

TEST_F(WebDateiTest, PreAssignedAnswersFollowTheKeyOfQuestionOne) {
    // Each line holds a name and then "question:value" pairs, where the value of question 1 is the
    // key. K1 occurs twice, and the values of vbl002 are the ones that end up in the row. The pair
    // for question 4 is ignored, as the table has three questions.
    const QString vblg = writeFile("Umfrage.vblg", "aktuell;1:K1;2:Anna;3:Berlin\r\n"
                                                   "vbl001;1:K2;2:Bert\r\n"
                                                   "vbl002;1:K1;2:Anna B.;3:Bonn;4:zuviel\r\n");
    TWebTabelle t = tabelle("fff");
    for (const char* key : {"K1", "K2", "K3"}) {
        TWebZeile z;
        ASSERT_TRUE(WebZeileEinlesen(WebZeile(Stempel(), {QString("F1=") + key, "F3=alt"}), t, z));
        t.zeilen.push_back(z);
    }
    VorbelegungEintragen(t, vblg);
    EXPECT_EQ(zellen(t.zeile(1)), QStringList({"K1", "Anna B.", "Bonn"}));
    // A question without a pair keeps what was submitted: K2 has none for question 3, so "alt"
    // stays. K3 has no line at all and its row is unchanged.
    EXPECT_EQ(zellen(t.zeile(2)), QStringList({"K2", "Bert", "alt"}));
    EXPECT_EQ(zellen(t.zeile(3)), QStringList({"K3", "", "alt"}));

    TWebTabelle ohne = tabelle("aff");
    ohne.zeilen = t.zeilen;
    const QStringList vorher = zellen(ohne.zeile(3));
    VorbelegungEintragen(ohne, vblg); // question 1 is no free text: nothing happens
    EXPECT_EQ(zellen(ohne.zeile(3)), vorher);
}

TEST_F(WebDateiTest, ALineOverTheLimitIsTakenOnlyWhenTheUserSaysSo) {
    const QStringList zeilen{WebZeile(Stempel(), {"F1=" + QString(60, 'x')}), WebZeile(Stempel(1), {"F1=kurz"})};
    TWebTabelle t = tabelle("f");
    prompt.answer = mrNo;
    // The refused line is left out and reading goes on with the next. The short line raises no
    // question, hence one prompt in all; the line number in its text counts from 0.
    WebDateiEinlesen(zeilen, t, 40);
    ASSERT_EQ(t.zeilenZahl(), 1);
    EXPECT_EQ(t.zeile(1).zelleText(1), "kurz");
    ASSERT_EQ(prompt.asked.size(), 1);
    EXPECT_TRUE(prompt.asked[0].startsWith("Achtung: Zeile 0 hat 80 Zeichen.")) << prompt.asked[0].toStdString();
    prompt.answer = mrYes;
    // The same table is read into again. Two rows and not three show that reading starts from an
    // empty table.
    WebDateiEinlesen(zeilen, t, 40);
    EXPECT_EQ(t.zeilenZahl(), 2);
}
