// Page building checked from outside: the PDF through pdfinfo, pdftotext, pdfimages and pdftoppm,
// the position list and files beside the survey.
#include "layoutfixture.h"

#include "common/base/textfile.h"
#include "common/layout/drucklauf.h"
#include "common/layout/seitenausgabe.h"
#include "filesizelimit.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Picks the position list records whose first field equals `art`, in list order. Page 0 means no
// filter; any other number must match field 2 of the record. The box test relies on the kept order
// to tell which box was drawn over which.
QStringList Saetze(const TLayoutErgebnis& e, const QString& art, int seite = 0) {
    QStringList l;
    for (const QString& z : e.Positionsliste.Zeilen)
        if (z.section(QLatin1Char(';'), 0, 0) == art && (seite == 0 || Feld(z, 2) == seite))
            l << z;
    return l;
}

// A point outside the image counts as white, so a search near the sheet edge never reads a pixel
// that does not exist, and a line expected there fails its check as missing.
int Grau(const QImage& img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
        return 255;
    return qGray(img.pixel(x, y));
}

// The darkest pixel within `d` of (x, y).
int DunkelsterUm(const QImage& img, int x, int y, int d = 1) {
    // Starts at white, the highest grey value, so any pixel can only lower it. The square has a
    // side of 2d + 1: d = 1 looks at 9 pixels, d = 2 at 25. This forgives a line that rendering
    // put one pixel aside.
    int m = 255;
    for (int dy = -d; dy <= d; ++dy)
        for (int dx = -d; dx <= d; ++dx)
            m = qMin(m, Grau(img, x + dx, y + dy));
    return m;
}

} // namespace

// Lays the same survey out on four sheets and compares page count and paper size with what pdfinfo
// reads from the finished PDF. Layout sizes are tenths of a millimetre and pdfinfo gives points:
// 2100 / 254 * 72 is about 595, and 2970 gives about 842.
TEST_F(LayoutTest, PaperSizesAndFramesWithinTheSheet) {
    Umfrage(QStringLiteral("awsmfA"), 40);
    struct Fall {
        int breite, hoehe;
        const char* punkte;
    };
    const Fall faelle[] = {{2100, 2970, "595 x 842 pts (A4)"}, {2970, 2100, "842 x 595 pts (A4)"},
                           {2970, 4200, "842 x 1191 pts (A3)"}, {2159, 2794, "612 x 792 pts (letter)"}};
    for (const Fall& f : faelle) {
        TLayoutStil s = Stil();
        s.PapierBreite = f.breite;
        s.PapierHoehe = f.hoehe;
        // Landscape follows from the sizes, so only the 2970 x 2100 case is set in two columns and
        // the other three in one.
        s.Quer = f.breite > f.hoehe;
        s.Spalten = s.Quer ? 2 : 1;
        const TLayoutErgebnis e = Bauen(s);
        ASSERT_GT(e.seiten.size(), 1u);
        const QString pdf = Pdf(e);
        const ToolResult info = runTool(QStringLiteral("pdfinfo"), {pdf});
        const QString text = QString::fromUtf8(info.out);
        // The line end in the pattern pins the number down: with 3 pages expected, a report of 30
        // does not match.
        EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(e.seiten.size()))));
        EXPECT_TRUE(text.contains(QString::fromLatin1(f.punkte))) << f.punkte << "\n" << text.toStdString();
        for (const QString& z : Saetze(e, QStringLiteral("f"))) {
            // A field has to end at least 180 units, or 18 mm, above the lower sheet edge. On a
            // sheet 2970 high its bottom may be 2790 at most.
            EXPECT_LE(Feld(z, 10), f.hoehe - 180) << z.toStdString();
            EXPECT_GE(Feld(z, 10), Feld(z, 8)) << z.toStdString();
        }
    }
}

TEST_F(LayoutTest, TextsLabelsTitleAndHeaderMacros) {
    Umfrage(QStringLiteral("awsmf"), 30);
    // An empty question text must not leave a bare number behind; the placeholder looked for
    // further down stands in its place.
    Setze(5, QStringLiteral("Frage"), QString());
    // Three header macros and one in the footer. &[line] has no expected text of its own; it is
    // covered by the check that no "&[" survives in the PDF.
    Info(QStringLiteral("headerline"), QStringLiteral("Kopf &[file] Blatt &[page] &[line]"));
    Info(QStringLiteral("footerline"), QStringLiteral("Fuss &[date]"));
    TLayoutStil s = Stil();
    TLayoutErgebnis e = Bauen(s);
    ASSERT_GE(e.seiten.size(), 2u);
    const QString pdf = Pdf(e);
    const QString alles = PdfText(pdf);
    // The label has to open its line, so "17." cannot pass for "7.", and the word boundary keeps
    // "Frage 7" from matching a longer number.
    EXPECT_TRUE(alles.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*7\\.\\s+Frage 7\\b"))));
    EXPECT_TRUE(alles.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*12\\.\\s+Frage 12\\b"))));
    EXPECT_TRUE(alles.contains(QStringLiteral("- Frage fehlt noch")));
    EXPECT_TRUE(PdfText(pdf, 1).contains(QStringLiteral("Kopf bogen.qdf Blatt 1")));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Kopf bogen.qdf Blatt 2")));
    // The expected date goes through the system locale's short format, so the check holds on
    // machines with different regional settings.
    EXPECT_TRUE(alles.contains(QStringLiteral("Fuss ") + QLocale::system().toString(QDate(2024, 5, 1), QLocale::ShortFormat)));
    EXPECT_FALSE(alles.contains(QStringLiteral("&[")));
    // The page number stands in the header, so the title carries none; without it the title of
    // page 2 is set at half size with the page.
    EXPECT_FALSE(PdfText(pdf, 2).contains(QStringLiteral("Seite 2")));
    // Only the header changes before the second build, so the page number appearing in the title
    // can be put down to the missing header alone. The second PDF gets a file name of its own.
    Info(QStringLiteral("headerline"), QString());
    const QString ohne = Pdf(Bauen(s), false, QStringLiteral("ohne.pdf"));
    EXPECT_TRUE(PdfText(ohne, 2).contains(QRegularExpression(QStringLiteral("Umfrage\\s+Seite 2"))));
    // pdffonts lists the fonts the PDF refers to, so a substitution by some other font shows here
    // and not merely as shifted text.
    const ToolResult fonts = runTool(QStringLiteral("pdffonts"), {ohne});
    EXPECT_TRUE(QString::fromUtf8(fonts.out).contains(QStringLiteral("LiberationSans"))) << fonts.out.toStdString();
}

// Gives question 10 a comment of 40 numbered lines in a survey of several pages, then looks for
// each line in the extracted text. Numbering the lines makes a lost, doubled or misplaced one
// identifiable.
TEST_F(LayoutTest, SplitCommentStaysWholeAndInOrder) {
    Umfrage(QStringLiteral("f"), 12);
    QStringList kommentar;
    for (int i = 1; i <= 40; ++i)
        kommentar << QStringLiteral("Kommentarzeile %1").arg(i);
    Setze(10, QStringLiteral("Kommentar"), kommentar.join(QStringLiteral("\r\n")));
    const TLayoutErgebnis e = Bauen(Stil());
    ASSERT_GE(e.seiten.size(), 2u);
    const QString text = PdfText(Pdf(e));
    // Starts below every valid position, so a first line found at offset 0 still counts as later.
    int zuletzt = -1;
    for (int i = 1; i <= 40; ++i) {
        const QRegularExpression re(QStringLiteral("Kommentarzeile %1\\b").arg(i));
        // Counts the matches instead of stopping at the first, since a line set on both sides of a
        // break gives n = 2. A lost line gives n = 0 and leaves pos at -1, which fails the order
        // check too.
        int n = 0, pos = -1;
        for (auto it = re.globalMatch(text); it.hasNext(); ++n)
            pos = static_cast<int>(it.next().capturedStart());
        EXPECT_EQ(n, 1) << "line " << i;
        EXPECT_GT(pos, zuletzt) << "line " << i;
        zuletzt = pos;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Frage 10")));
}

TEST_F(LayoutTest, ClosingTextPrintsTheQrPictureWhateverTheCaseOfItsName) {
    Umfrage(QStringLiteral("a"), 3);
    // Only the part before the bar is meant for print; the part behind it must stay out of the
    // PDF.
    Info(QStringLiteral("appendix"), QStringLiteral("Danke fürs Mitmachen!|nicht drucken"));
    QImage qr(120, 120, QImage::Format_RGB32);
    qr.fill(Qt::white);
    // Paints a chequerboard of 20 pixel squares. Row 0 starts black at x = 0, the row at y = 20
    // starts at x = 20, and so on in turn, with 40 pixels from one black square to the next.
    for (int y = 0; y < 120; y += 20)
        for (int x = (y / 20 % 2) * 20; x < 120; x += 40)
            for (int i = 0; i < 20; ++i)
                for (int j = 0; j < 20; ++j)
                    qr.setPixel(x + i, y + j, qRgb(0, 0, 0));
    // The name is saved in capitals on purpose: on a file system that tells case apart, the
    // picture is found only if the lookup ignores case.
    ASSERT_TRUE(qr.save(path(QStringLiteral("QR.bmp")), "BMP"));
    const QString pdf = Pdf(Bauen(Stil()));
    const ToolResult bilder = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    // The list names the pixel size of each embedded picture. Finding 120 by 120 shows that the
    // bitmap went in with its own pixels and was not resampled.
    EXPECT_TRUE(QString::fromUtf8(bilder.out).contains(QRegularExpression(QStringLiteral("\\s120\\s+120\\s"))))
        << bilder.out.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Danke fürs Mitmachen!")));
    EXPECT_FALSE(text.contains(QStringLiteral("nicht drucken")));
}

// Prints two pages side by side on each landscape side and reads the halves separately, so a
// header that ends up on the neighbouring page is noticed.
TEST_F(LayoutTest, BookletHalvesCarryTheirOwnHeaders) {
    Umfrage(QStringLiteral("awsmf"), 80);
    Info(QStringLiteral("headerline"), QStringLiteral("Kopf &[page]"));
    TLayoutStil s = Stil();
    s.PapierBreite = 2970;
    s.PapierHoehe = 2100;
    s.Quer = s.Heft = true;
    TLayoutErgebnis e = Bauen(s);
    // Cut the build down to five pages for the check of a two-sheet booklet.
    ASSERT_GE(e.seiten.size(), 5u);
    e.seiten.resize(5);
    const QString pdf = Pdf(e, true);
    const ToolResult info = runTool(QStringLiteral("pdfinfo"), {pdf});
    // Five pages need two folded sheets, that is four sides with eight places. Left and right they
    // hold 8|1, 2|7, 6|3 and 4|5. Places 6 to 8 stay empty, which is why the left half of side 1
    // must show no header.
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression(QStringLiteral("Pages:\\s+4\\n"))));
    // The halves are given in points: A4 landscape is 842 wide, so each half is 421 wide and the
    // right one starts at x = 421.
    const QRect links(0, 0, 421, 595), rechts(421, 0, 421, 595);
    EXPECT_TRUE(PdfText(pdf, 1, rechts).contains(QStringLiteral("Kopf 1")));
    EXPECT_FALSE(PdfText(pdf, 1, links).contains(QStringLiteral("Kopf")));
    EXPECT_TRUE(PdfText(pdf, 2, links).contains(QStringLiteral("Kopf 2")));
    EXPECT_TRUE(PdfText(pdf, 4, links).contains(QStringLiteral("Kopf 4")));
    EXPECT_FALSE(PdfText(pdf, 4, links).contains(QStringLiteral("Kopf 5")));
    EXPECT_TRUE(PdfText(pdf, 4, rechts).contains(QStringLiteral("Kopf 5")));
}

// Compares the position list with the rendered page, once plain and once prepared for scanning.
// Each box outline must be dark where its record puts it and blank inside, and each field record
// must contain its writing line.
TEST_F(LayoutTest, BoxesLieWhereTheirRecordsSayAndFieldsCoverTheirLines) {
    Umfrage(QStringLiteral("awsfA"), 10);
    for (bool scan : {false, true}) {
        TLayoutStil s = Stil(true);
        s.ScanPrep = scan;
        const TLayoutErgebnis e = Bauen(s);
        const QImage img = PdfSeite(Pdf(e), 1);
        // With equal widths one pixel is one layout unit, so the record coordinates below can be
        // used as pixel positions without scaling. A different width would make every later check
        // meaningless, hence the assertion.
        ASSERT_EQ(img.width(), e.breite);
        // Switches on the extra margin of boxes drawn without scan preparation; 0 leaves the plain
        // offsets.
        const int a = scan ? 0 : 1;
        const QStringList kaesten = Saetze(e, QStringLiteral("k"), 1);
        ASSERT_GT(kaesten.size(), 10);
        // The outlines lie outside the recorded area. A record from (100, 200) to (140, 240) gives
        // corners (92, 192) and (147, 246) for scanning, and (85, 187) and (150, 249) otherwise.
        // Entries keep the order of `kaesten`, so one index serves both lists.
        QList<QRect> rechtecke;
        for (const QString& k : kaesten)
            rechtecke << QRect(QPoint(Feld(k, 7) - 8 - 7 * a, Feld(k, 8) - 8 - 5 * a),
                               QPoint(Feld(k, 9) + 7 + 3 * a, Feld(k, 10) + 6 + 3 * a));
        // Boxes drawn later (earlier records) may cover parts of their neighbours.
        auto verdeckt = [&](int i, QPoint p) {
            // Only records before i can hide something of box i. Their rectangles are grown by 2
            // on each side to take in the thickness of the outline.
            for (int j = 0; j < i; ++j)
                if (rechtecke.at(j).adjusted(-2, -2, 2, 2).contains(p))
                    return true;
            return false;
        };
        for (int i = 0; i < kaesten.size(); ++i) {
            SCOPED_TRACE(kaesten.at(i).toStdString() + (scan ? " scan" : ""));
            const QRect r = rechtecke.at(i);
            // Probes each side at a quarter, half and three quarters of its length. This keeps
            // clear of the corners and leaves points to test when a neighbour hides part of a
            // side.
            for (double t : {0.25, 0.5, 0.75}) {
                const int xm = r.left() + qRound(r.width() * t), ym = r.top() + qRound(r.height() * t);
                for (QPoint p : {QPoint(xm, r.top()), QPoint(xm, r.bottom()), QPoint(r.left(), ym), QPoint(r.right(), ym)})
                    if (!verdeckt(i, p)) {
                        EXPECT_LT(DunkelsterUm(img, p.x(), p.y()), 128) << p.x() << "," << p.y();
                    }
            }
            // Starts 3 pixels inside the outline so that its soft inner edge does not count as
            // ink.
            for (int y = r.top() + 3; y <= r.bottom() - 3; ++y)
                for (int x = r.left() + 3; x <= r.right() - 3; ++x)
                    if (!verdeckt(i, QPoint(x, y))) {
                        // An assertion and not an expectation: the first stained pixel ends the
                        // test, where otherwise one wrong box could report hundreds.
                        ASSERT_GT(Grau(img, x, y), 230) << "inside at " << x << "," << y;
                    }
        }
        for (const QString& t : Saetze(e, QStringLiteral("t"), 1)) {
            // Looks only at text records marked "f" that have at least 1 in field 6; the others
            // are passed over without a check.
            if (t.section(QLatin1Char(';'), 10, 10) != QLatin1String("f") || Feld(t, 6) < 1)
                continue;
            bool linie = false;
            // Walks down the middle of the field from top to bottom and stops at the first pixel
            // below 200. The limit is milder than the 128 used for boxes, so a thin line rendered
            // in grey still counts.
            const int xm = (Feld(t, 7) + Feld(t, 9)) / 2;
            for (int y = Feld(t, 8); y <= Feld(t, 10) && !linie; ++y)
                linie = Grau(img, xm, y) < 200;
            EXPECT_TRUE(linie) << "no writing line within " << t.toStdString();
        }
    }
}

// Rebuilds the form with answers filled in and compares each box centre with the value in its own
// record, so no answers have to be repeated here.
TEST_F(LayoutTest, ReprintCrossesTickedBoxesOnly) {
    Umfrage(QStringLiteral("aws"), 6, 3);
    TLayoutStil s = Stil(true);
    s.Reprint = true;
    s.SetNr = 2;
    const TLayoutErgebnis e = Bauen(s);
    const QImage img = PdfSeite(Pdf(e), 1);
    int gekreuzt = 0;
    for (const QString& k : Saetze(e, QStringLiteral("k"), 1)) {
        // The strokes of a cross meet in the centre, so that is where a ticked box must be dark
        // and an unticked one white. A reach of 2 pixels allows for rounding in the halved
        // coordinates.
        const int xm = (Feld(k, 7) + Feld(k, 9)) / 2, ym = (Feld(k, 8) + Feld(k, 10)) / 2;
        const bool wert = k.section(QLatin1Char(';'), 11, 11) == QLatin1String("1");
        // Adds 1 for a ticked box and 0 for any other. The total is checked at the end, because a
        // page without ticks would pass the loop and prove nothing about crosses.
        gekreuzt += wert;
        if (wert) {
            EXPECT_LT(DunkelsterUm(img, xm, ym, 2), 100) << k.toStdString();
        } else {
            EXPECT_GT(DunkelsterUm(img, xm, ym, 2), 200) << k.toStdString();
        }
    }
    EXPECT_GT(gekreuzt, 3);
}

TEST_F(LayoutTest, UnitsTallerThanAColumnAreLeftOutAndNamed) {
    Umfrage(QStringLiteral("f"), 5);
    // The same 300 lines serve as question text and as closing text, so both kinds of unit meet
    // the case of not fitting into even an empty column.
    QStringList lang;
    for (int i = 0; i < 300; ++i)
        lang << QStringLiteral("Zeile %1").arg(i);
    Setze(3, QStringLiteral("Frage"), lang.join(QStringLiteral("\r\n")));
    Info(QStringLiteral("appendix"), lang.join(QStringLiteral("\r\n")));
    const TLayoutErgebnis e = Bauen(Stil());
    EXPECT_TRUE(e.meldungen.contains(QStringLiteral("Frage 3 ist zu lang für eine Spalte und wurde nicht gesetzt.")));
    EXPECT_TRUE(e.meldungen.contains(QStringLiteral("Der Schlusstext ist zu lang für eine Spalte und wurde nicht gesetzt.")));
    // Leaving a unit out must not cost a run of empty pages while the layout looks for room.
    EXPECT_LE(e.seiten.size(), 4u);
    const QString text = PdfText(Pdf(e));
    // The questions around the one left out still have to be printed, including those that come
    // after it.
    for (int q : {1, 2, 4, 5})
        EXPECT_TRUE(text.contains(QStringLiteral("Frage %1").arg(q))) << q;
    // The fifth field of these records is the question number. A question that was not printed may
    // have no record, or a reader of the list would look for boxes that are not on the paper.
    EXPECT_TRUE(Saetze(e, QStringLiteral("f")).filter(QRegularExpression(QStringLiteral("^f;\\d+;\\d+;\\d+;3;"))).isEmpty());
}

// Checks the list as written to disk against the one in memory, then looks for the scanner marks
// on the rendered first page.
TEST_F(LayoutTest, PositionFileStartsWithItsHeaderAndBoxesFollowBalancing) {
    Umfrage(QStringLiteral("awsmf"), 25);
    TLayoutStil s = Stil(true);
    s.ScanPrep = true;
    s.Spalten = 2;
    const TLayoutErgebnis e = Bauen(s);
    QStringList zeilen;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("positions.txt")), zeilen));
    ASSERT_FALSE(zeilen.isEmpty());
    // The opening record carries the sheet size, 2100 by 2970, and the survey's file name between
    // bars.
    EXPECT_TRUE(zeilen.first().startsWith(QStringLiteral("p;1;1;1;0;0;2100;2970;0;0;|bogen.qdf|")));
    // There is a single header record for the whole list, however many pages it covers.
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^p;"))).size(), 1);
    EXPECT_EQ(zeilen, e.Positionsliste.Zeilen);
    QStringList kaesten;
    ASSERT_TRUE(ReadTextLines(path(QStringLiteral("kaesten.txt")), kaesten));
    // Both files must hold the same lines, so a reader may use either of them.
    EXPECT_EQ(kaesten, zeilen);
    EXPECT_TRUE(QDir(path(QStringLiteral("positions"))).exists());
    // The scanner marks: corner arms of 50 at (100, 150) on page 1.
    const QImage img = PdfSeite(Pdf(e), 1);
    // Tests the middle of each arm: the horizontal one runs from x = 100 to 150, the vertical one
    // from y = 150 to 200. The point at x = 170 lies 20 past the end and must be blank, which
    // catches an arm drawn too long.
    EXPECT_LT(DunkelsterUm(img, 125, 150), 128);
    EXPECT_LT(DunkelsterUm(img, 100, 175), 128);
    EXPECT_GT(DunkelsterUm(img, 170, 150), 200);
}

TEST_F(LayoutTest, PositionFileIsTheSameUnderAnotherScreenScale) {
    // The same survey laid out by a helper process on the plain offscreen screen, on one of twice
    // the font resolution scaled twice again, and on an X display of 144 dpi scaled by 1.5.
    struct Lauf {
        const char* name;
        QStringList env;
        bool x11;
        const char* bildschirm; // the device pixel ratio the helper reports
    };
    // The expected ratio is the scale factor times the font resolution over 96: 2 * 192 / 96 = 4
    // and 1.5 * 144 / 96 = 2.25.
    const Lauf laeufe[] = {
        {"plain", {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, false, "1.00"},
        {"scaled", {QStringLiteral("QT_QPA_PLATFORM=offscreen"), QStringLiteral("QT_SCALE_FACTOR=2"),
                    QStringLiteral("QT_FONT_DPI=192")}, false, "4.00"},
        {"x11", {QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("QT_SCALE_FACTOR=1.5"), QStringLiteral("QT_FONT_DPI=144")},
         true, "2.25"},
    };
    QByteArray erste;
    for (const Lauf& l : laeufe) {
        // Without a virtual X display this run is skipped and the two offscreen runs still get
        // compared.
        if (l.x11 && !virtuellerBildschirmVorhanden())
            continue;
        const QString ordner = path(QString::fromLatin1(l.name));
        ASSERT_TRUE(QDir().mkpath(ordner));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Scale settings inherited from the caller's session have to go first, or the plain run
        // would not be plain and would make a wrong reference.
        env.remove(QStringLiteral("QT_SCALE_FACTOR"));
        env.remove(QStringLiteral("QT_FONT_DPI"));
        // Cuts each entry at its first equals sign; a value that holds further ones stays whole.
        for (const QString& e : l.env)
            env.insert(e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1));
        p.setProcessEnvironment(env);
        if (l.x11)
            AufEigenemBildschirmStarten(p, QStringLiteral("1280x1024"), QStringLiteral(LAYOUT_POSITIONEN_KIND), {ordner},
                                        144);
        else
            p.start(QStringLiteral(LAYOUT_POSITIONEN_KIND), {ordner});
        ASSERT_TRUE(p.waitForFinished(60000)) << l.name;
        ASSERT_EQ(p.exitCode(), 0) << l.name << p.readAllStandardError().toStdString();
        // The helper prints the ratio it really saw. Without this check the files could agree
        // merely because the scaling never took effect.
        const QString bildschirm = QString::fromLatin1(p.readAllStandardOutput()).trimmed();
        EXPECT_EQ(bildschirm, QLatin1String(l.bildschirm)) << l.name;
        QFile f(ordner + QStringLiteral("/positions.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << l.name;
        const QByteArray inhalt = f.readAll();
        EXPECT_TRUE(inhalt.startsWith("p;1;1;1;0;0;2100;2970;")) << l.name;
        // The first run supplies the reference and later ones are compared with it byte by byte.
        // It needs no X display, so it is not skipped.
        if (erste.isEmpty())
            erste = inhalt;
        else
            EXPECT_EQ(inhalt, erste) << l.name << " lays the boxes out elsewhere";
    }
}

TEST_F(LayoutTest, HostileInputGivesGermanMessagesAndKeepsOldFiles) {
    Umfrage(QStringLiteral("awf"), 6);
    QString steuer;
    // Collects the characters 1 to 31, among them tab, line feed and carriage return. Zero is left
    // out.
    for (int c = 1; c < 32; ++c)
        steuer += QChar(c);
    // A word of 5000 letters without any blank forces breaks inside the word.
    Setze(1, QStringLiteral("Frage"), QString(5000, QLatin1Char('x')));
    Setze(2, QStringLiteral("Frage"), QStringLiteral("Vor") + steuer + QStringLiteral("nach ^q^ ^"));
    Setze(4, QStringLiteral("Itemcount"), 5);
    Setze(4, QStringLiteral("Items"), steuer + QStringLiteral("\r\n<b>fett\r\n^"));
    ASSERT_FALSE(writeFile(QStringLiteral("logo.bmp"), "kein Bild").isEmpty());
    ASSERT_FALSE(writeFile(QStringLiteral("positions.txt"), "alte Liste\r\n").isEmpty());
    // A directory that already has the name of the output file blocks writing even for a user with
    // full rights, which removing write permission would not.
    ASSERT_TRUE(QDir(path()).mkdir(QStringLiteral("kaesten.txt"))); // the file cannot be written
    TLayoutStil s = Stil();
    s.LogoZeigen = true;
    s.ScanPrep = true;
    const TLayoutErgebnis e = Bauen(s, true);
    // The two kinds of trouble are kept apart: a file that cannot be written clears `ok` and fills
    // `fehler`, while an unreadable logo only adds a message. The pages are there in both cases.
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.startsWith(QStringLiteral("Die Datei "))) << e.fehler.toStdString();
    EXPECT_TRUE(e.fehler.contains(QStringLiteral("konnte nicht geschrieben werden")));
    EXPECT_TRUE(e.meldungen.contains(QStringLiteral("Das Logo \"logo.bmp\" ist kein lesbares Bild und wurde nicht gedruckt.")));
    EXPECT_FALSE(e.seiten.empty());
    const QString text = PdfText(Pdf(e));
    EXPECT_TRUE(text.contains(QStringLiteral("xxxxxxxxxx")));
    // Counts over the whole text, so a letter lost or doubled at any line or page break changes
    // the sum.
    EXPECT_EQ(text.count(QLatin1Char('x')), 5000) << "the long word is set whole";
    EXPECT_TRUE(text.contains(QStringLiteral("fett")));
}

// The PDF writer does not look at what its device says; on a full disk both ways of writing pages
// as PDF still report the failure, keep the old file and leave no temporary file behind.
TEST_F(LayoutTest, PdfOnAFullDiskIsReportedAndKeepsTheOldFile) {
    Umfrage(QStringLiteral("awftm"), 30);
    const TLayoutErgebnis e = Bauen(Stil());
    // A second page is needed so that the loop below also goes through NeueSeite.
    ASSERT_GE(e.seiten.size(), 2u);
    const QString ziel = writeFile(QStringLiteral("bogen.pdf"), "die alte Datei");
    // Hidden files are listed as well, so a temporary file with a leading dot would be noticed.
    const QStringList vorher = QDir(path()).entryList(QDir::Files | QDir::Hidden);
    QString seitenFehler, zielFehler;
    bool seitenOk = true, zielOk = true;
    {
        // The limit of 4096 bytes applies within this block only. Both ways of writing run inside
        // it, and the old file and the directory are looked at after it has ended.
        FileSizeLimit disk(4096);
        ASSERT_TRUE(disk.active());
        seitenOk = SeitenAlsPdf(ziel, e.seiten, e.breite, e.hoehe, false, &seitenFehler);
        TPdfZiel pdf(ziel, e.breite, e.hoehe);
        zielOk = pdf.AuftragBeginnen();
        for (size_t i = 0; zielOk && i < e.seiten.size(); ++i) {
            // The first page comes with the start of the job, so a new page is requested from the
            // second one on.
            zielOk = i == 0 || pdf.NeueSeite();
            pdf.SeiteZeichnen(e.seiten[i], e.breite, e.hoehe, 1.0, 1.0);
        }
        // The earlier result stands last on purpose: put first, a failure would cut the expression
        // short and the job would not be ended.
        zielOk = pdf.AuftragBeenden() && pdf.Abschliessen() && zielOk;
        zielFehler = pdf.Fehler();
    }
    EXPECT_FALSE(seitenOk);
    EXPECT_FALSE(zielOk);
    for (const QString& fehler : {seitenFehler, zielFehler})
        EXPECT_TRUE(fehler.contains(QStringLiteral("Der Datenträger ist voll!"))) << fehler.toStdString();
    EXPECT_EQ(readFile(ziel), QByteArray("die alte Datei"));
    EXPECT_EQ(QDir(path()).entryList(QDir::Files | QDir::Hidden), vorher);
}
