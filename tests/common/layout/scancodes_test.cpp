// The bar codes of scanner-prepared pages and the scan list the scanner program reads.
#include "common/base/textfile.h"
#include "common/layout/scancodes.h"
#include "common/layout/scanliste.h"
#include "filesizelimit.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {

// Checks the bar codes from the inside out: first their texts and check digits, then the pattern
// of each character, the drawn widths, whole codes read back by zbarimg, and their places on a
// page. The tests of the scan list follow, which work on a real file in a temporary folder.
// Expected values come from literals or from outside programs where possible; the reader tests
// take the expected text from the functions that the first test has pinned.
QString zbar(const QString& bild) {
    // With --raw only the contents are printed, one code per line. A picture in which nothing is
    // found gives an empty string, which then fails the caller's comparison.
    return QString::fromUtf8(runTool(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), bild}).out)
        .trimmed();
}

// Raw bytes, because line ends and code page are part of what is tested. A file that can't be
// opened looks like an empty one here.
QByteArray dateiBytes(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ScanCodes, ShortNamesCheckDigitsAndCodeTexts) {
    // The short name is the file name in capitals, cut or filled with "-" to eight characters:
    // "a.qdf" has five and gets three dashes. The dot and the space stay, and "ü" turns into "-".
    struct {
        QString ein, aus;
    } const kurz[] = {
        {QStringLiteral("/x/umfrage.qdf"), QStringLiteral("UMFRAGE.")},
        {QStringLiteral("/x/a.qdf"), QStringLiteral("A.QDF---")},
        {QStringLiteral("/x/übung.qdf"), QStringLiteral("-BUNG.QD")},
        {QStringLiteral("/x/Mein Test_1.qdf"), QStringLiteral("MEIN TES")},
    };
    for (const auto& k : kurz)
        EXPECT_EQ(KurzName(k.ein), k.aus) << k.ein.toStdString();
    // The expected digits agree with the sum of the character codes modulo ten: 53 + 48 + 48 + 48
    // + 49 = 246 gives 6, and for "abc" 97 + 98 + 99 = 294 gives 4.
    EXPECT_EQ(Pruefziffer(QStringLiteral("50001")), QStringLiteral("6"));
    EXPECT_EQ(Pruefziffer(QStringLiteral("abc")), QStringLiteral("4"));
    EXPECT_EQ(BogenNrCodeText(50001), QStringLiteral("*50001-6*"));
    // Short numbers are filled with zeros to five digits before the check digit is taken: "00007"
    // sums to 247, hence 7. A longer number, as in the next line, is not cut.
    EXPECT_EQ(BogenNrCodeText(7), QStringLiteral("*00007-7*"));
    EXPECT_TRUE(BogenNrCodeText(123456).startsWith(QStringLiteral("*123456-")));
    const QString code = QStringLiteral("abc123UMFRAGE.");
    const QString r7 = QStringLiteral("ABC123UMFRAGE.-07"), r12 = QStringLiteral("ABC123UMFRAGE.-12");
    // The check digit covers the text in capitals with its two-digit page number, but not the
    // asterisks around it.
    EXPECT_EQ(SeitencodeText(code, 7), QLatin1Char('*') + r7 + Pruefziffer(r7) + QLatin1Char('*'));
    EXPECT_EQ(SeitencodeText(code, 12), QLatin1Char('*') + r12 + Pruefziffer(r12) + QLatin1Char('*'));
    // A small letter is replaced by "-" here, not raised to a capital as in the page code: only
    // "B" and "9" survive.
    EXPECT_EQ(Code39Text(QStringLiteral("a;B|ü9")), QStringLiteral("--B--9"));
    EXPECT_TRUE(Code39Muster(QLatin1Char('a')).isEmpty());
}

// Every pattern against the Code 39 of an independent encoder: its element widths read back from
// the bars it generates (narrow = the thinnest run).
TEST(ScanCodes, PatternsAreThoseOfAnIndependentEncoder) {
    // The 43 data characters of Code 39 and the asterisk that starts and stops a code.
    ASSERT_EQ(kCode39Zeichensatz.size(), 44);
    for (QChar c : kCode39Zeichensatz) {
        // The asterisk can't be encoded as data. Any other character will do for it, as the
        // encoder puts an asterisk in front by itself.
        const QString zeichen = c == QLatin1Char('*') ? QStringLiteral("0") : QString(c);
        // With no margin, column 0 already belongs to the first bar, and one row of pixels is
        // enough to read the widths.
        const ZXing::BitMatrix m = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::Code39)
                                       .setMargin(0)
                                       .encode(zeichen.toStdWString(), 0, 1);
        std::vector<int> laeufe;
        bool farbe = m.get(0, 0);
        int n = 0;
        for (int x = 0; x < m.width(); ++x) {
            if (m.get(x, 0) == farbe) {
                ++n;
            } else {
                laeufe.push_back(n);
                farbe = !farbe;
                n = 1;
            }
        }
        // The last bar is not followed by a change of colour, so its run has to be added after the
        // loop.
        laeufe.push_back(n);
        // Three characters of nine elements and two gaps: 3 * 9 + 2 = 29.
        ASSERT_EQ(laeufe.size(), 29u) << "start, character, stop with two gaps";
        const int schmal = *std::min_element(laeufe.begin(), laeufe.end());
        // Nine elements starting at run `ab`, bars and spaces in turn, with "1" for a wide one.
        auto muster = [&](int ab) {
            QString s;
            for (int i = ab; i < ab + 9; ++i)
                s += laeufe[i] > schmal ? QLatin1Char('1') : QLatin1Char('0');
            return s;
        };
        // Runs 0 to 8 are the start character and run 9 is the gap, so the encoded character
        // begins at run 10.
        if (c == QLatin1Char('*'))
            EXPECT_EQ(Code39Muster(c), muster(0)) << "start character";
        else
            EXPECT_EQ(Code39Muster(c), muster(10)) << QString(c).toStdString();
    }
}

// One unit is one pixel at 254 dpi: the start character "*" (bar, wide space, bar, space, wide
// bar, space, wide bar, space, bar) measures 3 11 3 5 10 5 10 5 3, then 5 units to the next bar.
TEST(ScanCodes, BarsAndSpacesHaveTheirWidthsInPageUnits) {
    QImage bild(200, 60, QImage::Format_RGB32);
    bild.fill(Qt::white);
    int x = 10, y = 5;
    {
        // The painter has to be gone before the pixels are read, which is why it lives in a block
        // of its own.
        QPainter p(&bild);
        // Moves x on to the place of the next character, and the second call relies on it.
        Code39Zeichen(x, y, p, true, QLatin1Char('*'));
        Code39Zeichen(x, y, p, true, QLatin1Char('0'));
    }
    std::vector<int> laeufe;
    bool dunkel = false;
    int n = 0;
    // Begins at the first column of the first bar. Row 30 lies well inside the bars, which reach
    // from row 5 to row 54.
    for (int px = 10; px < 200; ++px) {
        const bool d = qGray(bild.pixel(px, 30)) < 128;
        if (px == 10)
            dunkel = d;
        if (d == dunkel) {
            ++n;
        } else {
            laeufe.push_back(n);
            dunkel = d;
            n = 1;
        }
    }
    // Nine elements of the asterisk, the gap, and the first bar of the "0".
    ASSERT_GE(laeufe.size(), 11u);
    EXPECT_EQ(std::vector<int>(laeufe.begin(), laeufe.begin() + 11),
              (std::vector<int>{3, 11, 3, 5, 10, 5, 10, 5, 3, 5, 3}));
    // The elements add up to 3 + 11 + 3 + 5 + 10 + 5 + 10 + 5 + 3 = 55 units, and the gap of 5
    // makes 60.
    EXPECT_EQ(x, 10 + 60 + 60) << "each character advances by its elements and the gap";
    // Column 12 is the last of the three columns of the first bar.
    EXPECT_EQ(qGray(bild.pixel(12, 5)), 0) << "50 units high";
    EXPECT_EQ(qGray(bild.pixel(12, 5 + 49)), 0);
    EXPECT_EQ(qGray(bild.pixel(12, 5 + 50)), 255);
}

// Both codes drawn in page units on a 300-dpi and a 200-dpi image, upright and turned, read back
// by zbarimg with the asterisks dropped, as the scanner program reads them.
TEST(ScanCodes, DrawnCodesAreReadBackByABarCodeReader) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg missing";
    QTemporaryDir dir;
    for (int dpi : {300, 200}) {
        for (bool horizontal : {true, false}) {
            // Room for 2000 page units along the code and 300 across.
            const int lang = 2000 * dpi / 254, quer = 300 * dpi / 254;
            // At 300 dpi this is 2362 by 354 pixels, with the sides exchanged for the turned code.
            QImage bild(horizontal ? lang : quer, horizontal ? quer : lang, QImage::Format_RGB32);
            bild.fill(Qt::white);
            {
                QPainter p(&bild);
                p.scale(dpi / 254.0, dpi / 254.0);
                // Both codes start 60 units from the edge. The turned one runs upwards, so its
                // start is at 1940 of the 2000 units.
                if (horizontal)
                    SeitencodeZeichnen(p, QPoint(60, 60), true, 12, QStringLiteral("k3XZ9qUMFRAGE."));
                else
                    BogenNrZeichnen(p, QPoint(60, 1940), false, 50001);
            }
            const QString datei = dir.filePath(QStringLiteral("code.png"));
            ASSERT_TRUE(bild.save(datei));
            const QString erwartet =
                horizontal ? SeitencodeText(QStringLiteral("k3XZ9qUMFRAGE."), 12) : BogenNrCodeText(50001);
            // zbarimg leaves out the start and stop characters: "*50001-6*" is read as "50001-6".
            // The check digit remains, as it is ordinary data to the reader.
            EXPECT_EQ(zbar(datei), erwartet.mid(1, erwartet.size() - 2))
                << dpi << " dpi, horizontal " << horizontal;
        }
    }
}

// The places of the two codes on a page of each format, read back from a 200-dpi picture of the
// page: each code is found, and its bars lie where the format puts them (upright codes in the
// bottom band, turned codes in the right band running up from above the bottom margin).
TEST(ScanCodes, EachFormatPutsBothCodesInTheirPlaces) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        GTEST_SKIP() << "zbarimg missing";
    QTemporaryDir dir;
    // An area 50 units wide holds a turned code and one 50 units high an upright code. In
    // portrait, `rechts` makes the two codes exchange their bands; in the last format both are
    // turned.
    struct Fall {
        const char* name;
        bool querOderHeft, rechts;
        QRect codeBereich, nummerBereich; // page units
    } const faelle[] = {
        {"portrait", false, false, QRect(2000, 1000, 50, 1730), QRect(300, 2870, 900, 50)},
        {"portrait, number code right", false, true, QRect(300, 2870, 1700, 50), QRect(2000, 1900, 50, 830)},
        {"landscape or booklet", true, false, QRect(2870, 100, 50, 1760), QRect(300, 1150, 50, 950)},
    };
    for (const Fall& f : faelle) {
        const int breite = f.querOderHeft ? 2970 : 2100, hoehe = f.querOderHeft ? 2100 : 2970;
        const double faktor = 200 / 254.0;
        // A portrait page of 2100 by 2970 units becomes 1654 by 2339 pixels.
        QImage seite(qRound(breite * faktor), qRound(hoehe * faktor), QImage::Format_RGB32);
        seite.fill(Qt::white);
        TScanCodeSeite codes;
        codes.seite = 3;
        codes.querOderHeft = f.querOderHeft;
        codes.seitencode = QStringLiteral("K3XZ9QUMFRAGE.");
        codes.bogenNr = 50017;
        codes.nummerRechts = f.rechts;
        {
            QPainter p(&seite);
            p.scale(faktor, faktor);
            ScanCodesZeichnen(p, codes);
        }
        // Nothing drawn outside the two places (the plain text beside the bars aside, which
        // stays within 60 units of them).
        auto innen = [&](int x, int y) {
            // Back from pixels to page units, in which the areas are given. The 70 units around an
            // area leave room for the plain text and ten more for rounding.
            const QPoint pu(qRound(x / faktor), qRound(y / faktor));
            for (const QRect& r : {f.codeBereich, f.nummerBereich})
                if (r.adjusted(-70, -70, 70, 70).contains(pu))
                    return true;
            return false;
        };
        int aussen = 0;
        // Every second pixel is enough: the thinnest bar, 3 units, is about 2.4 pixels wide and
        // can't slip between two samples.
        for (int y = 0; y < seite.height(); y += 2)
            for (int x = 0; x < seite.width(); x += 2)
                if (qGray(seite.pixel(x, y)) < 128 && !innen(x, y))
                    ++aussen;
        EXPECT_EQ(aussen, 0) << f.name;
        const QString datei = dir.filePath(QStringLiteral("seite.png"));
        ASSERT_TRUE(seite.save(datei));
        QStringList gelesen = zbar(datei).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The order in which the reader reports the two codes does not matter, so both lists are
        // sorted before they are compared.
        gelesen.sort();
        // mid(1) takes off the leading asterisk and chop(1) below the closing one.
        QStringList erwartet{SeitencodeText(codes.seitencode, 3).mid(1), BogenNrCodeText(50017).mid(1)};
        for (QString& e : erwartet)
            e.chop(1);
        erwartet.sort();
        EXPECT_EQ(gelesen, erwartet) << f.name;
    }
}

// Each test gets its own empty folder and a new manager pointed at it in SetUp. datei() must name
// the file the manager writes there, since the tests read and prepare it directly.
class Scanliste : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Scan::TScanmanager sm;
    QString datei() const { return dir.filePath(QStringLiteral("scanlist.txt")); }
    // Decoded from Windows-1252 before splitting. The heading counts as a line, so one entry gives
    // a size of 2.
    QStringList zeilen() const { return SplitLines(FromCp1252(dateiBytes(datei()))); }
    void SetUp() override { sm.Ordner = dir.path(); }
};

TEST_F(Scanliste, OneLinePerLayoutTheLastLineOfACodeKeepsTheSheetNumber) {
    const QString pfad = QStringLiteral("/daten/Umfrage/Straße.qdf");
    // A code without a line counts as success, not as an error, and does not create the list.
    EXPECT_TRUE(sm.saveBogenNr(QStringLiteral("AAAAAA"), QStringLiteral("50003")));
    EXPECT_FALSE(QFile::exists(datei())) << "no line for the code: nothing written";

    const QString c1 =
        sm.Seitencode(pfad, QStringLiteral("ABC234"), QStringLiteral("2100"), QStringLiteral("2970"));
    // The check code followed by the short name of the file, where "ß" becomes a single "-".
    EXPECT_EQ(c1, QStringLiteral("ABC234STRA-E.Q"));
    EXPECT_EQ(sm.Seitencode(pfad, QStringLiteral("ABC234"), QStringLiteral("2100"), QStringLiteral("2970")),
              c1);
    // The heading and one entry: an immediate repeat of the same call adds nothing.
    EXPECT_EQ(zeilen().size(), 2);
    sm.Seitencode(pfad, QStringLiteral("XYZ789"), QStringLiteral("2100"), QStringLiteral("2970"));
    // The same call as the first, but now XYZ789 has come in between, and it gets a line of its
    // own again. That makes the third of the four entries.
    sm.Seitencode(pfad, QStringLiteral("ABC234"), QStringLiteral("2100"), QStringLiteral("2970"));
    // The same path in other letters is another questionnaire on this system.
    sm.Seitencode(QStringLiteral("/daten/umfrage/straße.qdf"), QStringLiteral("ABC234"),
                  QStringLiteral("2100"), QStringLiteral("2970"));
    EXPECT_TRUE(sm.saveBogenNr(QStringLiteral("ABC234"), QStringLiteral("50007")));

    const QByteArray roh = dateiBytes(datei());
    // The literal is split after \xdf because the "e" is a hexadecimal digit and would otherwise
    // be taken into the escape.
    EXPECT_TRUE(roh.contains("Stra\xdf"
                             "e.qdf"))
        << "Windows-1252";
    EXPECT_EQ(roh.count("\r\n"), 5);
    // As many line feeds as CR LF pairs means that no line ends in a bare line feed.
    EXPECT_EQ(roh.count(QLatin1Char(0x0a).toLatin1()), 5);
    const QStringList z = zeilen();
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[0], Scan::kScanlisteKopf);
    QStringList idnr, seiten, pfade;
    for (int i = 1; i < z.size(); ++i) {
        const QStringList f = z[i].split(QLatin1Char(';'));
        // The date in f[3] is left unchecked because it changes with the day of the run. The sheet
        // number is expected in f[4].
        ASSERT_EQ(f.size(), 7) << z[i].toStdString();
        idnr << f[0];
        pfade << f[1];
        seiten << f[4];
        EXPECT_EQ(f[2], KurzName(f[1]));
        EXPECT_EQ(f[5] + QLatin1Char('x') + f[6], QStringLiteral("2100x2970"));
    }
    EXPECT_EQ(idnr, (QStringList{"ABC234", "XYZ789", "ABC234", "ABC234"}));
    EXPECT_EQ(pfade[3], QStringLiteral("/daten/umfrage/straße.qdf"));
    // ABC234 stands in three lines, and only the last of them takes 50007; the others keep their
    // "0".
    EXPECT_EQ(seiten, (QStringList{"0", "0", "0", "50007"})) << "the last line of the code";

    // An outside converter decodes the file too, so the check does not rest on the program's own
    // code page functions alone.
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("WINDOWS-1252"),
                                          QStringLiteral("-t"), QStringLiteral("UTF-8"), datei()});
    ASSERT_TRUE(iconv.waitForFinished(10000));
    EXPECT_EQ(iconv.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(iconv.readAllStandardOutput()).startsWith(Scan::kScanlisteKopf + "\r\n"));
}

TEST_F(Scanliste, BrokenLinesAreKeptAndAListThatCannotBeWrittenStaysWhole) {
    // After the heading come an empty line, a line without separators, one that holds nothing but
    // a code, and a complete entry.
    const QByteArray alt = "idnr;file;short;date;pages;width;height\r\n\r\nkaputt\r\nABC234\r\n"
                           "QQQQQQ;/x/a.qdf;A.QDF---;1.1.24;0;2100;2970\r\n";
    {
        // The block closes the file, which writes out its contents before the manager reads them.
        QFile f(datei());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(alt);
    }
    EXPECT_EQ(sm.Seitencode(QStringLiteral("/x/a.qdf"), QStringLiteral("QQQQQQ"), "2100", "2970"),
              QStringLiteral("QQQQQQA.QDF---"));
    EXPECT_TRUE(sm.saveBogenNr(QStringLiteral("ABC234"), QStringLiteral("50002")));
    // The line that held only its code grows by one field to "ABC234;50002", and the unreadable
    // line before it stays as it was.
    EXPECT_TRUE(dateiBytes(datei()).contains("\r\nkaputt\r\nABC234;50002\r\nQQQQQQ;"));

    // A path the code page cannot hold is refused and named.
    const QByteArray vorher = dateiBytes(datei());
    // Windows-1252 has no Cyrillic letters. The refusal shows as an empty code, and the list must
    // keep its bytes.
    EXPECT_TRUE(
        sm.Seitencode(QStringLiteral("/x/опрос.qdf"), QStringLiteral("QQQQQQ"), "2100", "2970").isEmpty());
    EXPECT_TRUE(sm.LetzterFehler.contains(QStringLiteral("scanlist.txt"))) << sm.LetzterFehler.toStdString();
    EXPECT_EQ(dateiBytes(datei()), vorher);

    {
        // The list prepared above is already 104 bytes long, so writing it anew can't fit into 64.
        // The limit is a local object and the block bounds its life.
        const FileSizeLimit voll(64); // the disk is full
        EXPECT_TRUE(
            sm.Seitencode(QStringLiteral("/x/b.qdf"), QStringLiteral("QQQQQQ"), "2100", "2970").isEmpty());
        EXPECT_TRUE(sm.LetzterFehler.contains(QStringLiteral("nicht geschrieben")))
            << sm.LetzterFehler.toStdString();
        // A failed write returns false, unlike a code that has no line, which returns true.
        EXPECT_FALSE(sm.saveBogenNr(QStringLiteral("QQQQQQ"), QStringLiteral("50009")));
    }
    // Neither the refused path nor the two failed writes may have shortened or changed the list.
    EXPECT_EQ(dateiBytes(datei()), vorher);
}
