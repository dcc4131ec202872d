// Workbooks checked with the program a user opens them in: LibreOffice converts each one to CSV and
// Python's csv module reads it back; every value equals the source cell (umlauts, line breaks,
// "3,5" and leading zeros stay text). The sheet's name, bold header, Arial 10 and column widths
// read from the workbook's own XML; a cancel keeps a valid workbook of the rows written so far.
#include "common/base/progress.h"
#include "common/xlsx/excelexport.h"
#include "common/xlsx/xlsxschreiber.h"
#include "qstringprint.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QAbstractTableModel>
#include <QDir>
#include <QFileInfo>

namespace {

// A grid of texts.
class Gitter : public QAbstractTableModel {
public:
    Gitter(QStringList kopf, QList<QStringList> zeilen) : kopf_(std::move(kopf)), zeilen_(std::move(zeilen)) {}
    int rowCount(const QModelIndex& = {}) const override { return int(zeilen_.size()); }
    int columnCount(const QModelIndex& = {}) const override { return int(kopf_.size()); }
    QVariant data(const QModelIndex& i, int role) const override {
        return role == Qt::DisplayRole ? QVariant(zeilen_.at(i.row()).value(i.column())) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override {
        return o == Qt::Horizontal && role == Qt::DisplayRole ? QVariant(kopf_.at(s)) : QVariant();
    }

private:
    QStringList kopf_;
    QList<QStringList> zeilen_;
};

// Cancels once `nach` steps have been reported.
class AbbruchNach : public TProgress {
public:
    explicit AbbruchNach(qint64 nach) : nach_(nach) { SetProgress(this); }
    ~AbbruchNach() override { SetProgress(nullptr); }
    void begin(const QString& c, qint64) override { caption = c; }
    void step(qint64 done, const QString&) override { done_ = done; }
    void end() override {}
    bool cancelled() const override { return done_ >= nach_; }
    QString caption;

private:
    qint64 nach_;
    qint64 done_ = 0;
};

} // namespace

class ExcelExportTest : public TempDirTest {
protected:
    // The sheets of the workbooks as LibreOffice writes them to CSV, read back by Python's csv module.
    QMap<QString, QList<QStringList>> inhalte(const QStringList& dateien) {
        QMap<QString, QList<QStringList>> r;
        for (const QString& d : dateien)
            r.insert(QFileInfo(d).completeBaseName(), officeTabelle(d, path()));
        return r;
    }
    // One part of the workbook's XML.
    QString xml(const QString& datei, const QString& teil) {
        const ToolResult py = runTool(
            QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\nprint(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]).decode())"),
             datei, teil});
        EXPECT_TRUE(py.ok()) << py.err.toStdString();
        return QString::fromUtf8(py.out);
    }
};

TEST_F(ExcelExportTest, EveryValueReadsBackAsText) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    const QStringList kopf{QStringLiteral("Nr"), QStringLiteral("Größe; in cm"), QStringLiteral("Text")};
    const QList<QStringList> zeilen{
        {QStringLiteral("1"), QStringLiteral("3,5"), QStringLiteral("Zeile<br>zwei")},
        {QStringLiteral("2"), QStringLiteral("007"), QStringLiteral("\"zitiert\"; ja")},
        {QStringLiteral("3"), QString(), QStringLiteral("Ümlaut ß €")},
    };
    const Gitter gitter(kopf, zeilen);
    const QString g = path(QStringLiteral("gitter.xlsx"));
    TExcelErgebnis e = GridToExcel(gitter, g, {30, 120});
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    EXPECT_EQ(e.zeilen, 4);

    // Lines as the export writes them: quoted items hold ";" and doubled quotes; a short line is
    // filled, a long one cut to the header.
    const QStringList liste{QStringLiteral("a;\"b;c\";d"), QStringLiteral("1;\"x \"\"y\"\"\";3,5;überzählig"),
                            QStringLiteral("nur eins")};
    const QString l = path(QStringLiteral("liste.xlsx"));
    ASSERT_TRUE(ListToExcel(liste, l).ok);
    const QString datei = writeFile(QStringLiteral("daten.csx"),
                                    "\xEF\xBB\xBF" + liste.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    const QString f = path(QStringLiteral("datei.xlsx"));
    ASSERT_TRUE(FileToExcel(datei, f).ok);

    const auto r = inhalte({g, l, f});
    QList<QStringList> erwartet{kopf};
    for (QStringList z : zeilen) {
        z[2].replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        erwartet << z;
    }
    EXPECT_EQ(r.value(QStringLiteral("gitter")), erwartet);
    const QList<QStringList> listeErwartet{
        {QStringLiteral("a"), QStringLiteral("b;c"), QStringLiteral("d")},
        {QStringLiteral("1"), QStringLiteral("x \"y\""), QStringLiteral("3,5")},
        {QStringLiteral("nur eins"), QString(), QString()}};
    EXPECT_EQ(r.value(QStringLiteral("liste")), listeErwartet);
    EXPECT_EQ(r.value(QStringLiteral("datei")), listeErwartet);

    // Sheet "Tabelle1", the header bold, Arial 10, widths from the grid's pixels.
    EXPECT_TRUE(xml(g, QStringLiteral("xl/workbook.xml")).contains(QStringLiteral("name=\"Tabelle1\"")));
    const QString stile = xml(g, QStringLiteral("xl/styles.xml"));
    EXPECT_TRUE(stile.contains(QStringLiteral("<b/><sz val=\"10\"/>")) && stile.contains(QStringLiteral("Arial")));
    const QString blatt = xml(g, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_TRUE(blatt.contains(QStringLiteral("width=\"32.")) && blatt.contains(QStringLiteral("width=\"50.")))
        << blatt.left(600).toStdString();
}

TEST_F(ExcelExportTest, CancelKeepsAValidWorkbookOfTheRowsWritten) {
    if (!toolAvailable(QStringLiteral("soffice")))
        GTEST_SKIP() << "LibreOffice missing";
    QList<QStringList> zeilen;
    for (int i = 1; i <= 1000; ++i)
        zeilen << QStringList{QString::number(i)};
    const Gitter gitter({QStringLiteral("Nr")}, zeilen);
    const QString datei = path(QStringLiteral("halb.xlsx"));
    TExcelErgebnis e;
    {
        AbbruchNach abbruch(300);
        e = GridToExcel(gitter, datei);
        EXPECT_EQ(abbruch.caption, QStringLiteral("Export to Excel"));
    }
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(e.abgebrochen);
    const QList<QStringList> r = inhalte({datei}).value(QStringLiteral("halb"));
    ASSERT_EQ(r.size(), e.zeilen);
    EXPECT_GE(r.size(), 301);
    EXPECT_LT(r.size(), 1001);
    EXPECT_EQ(r.last(), QStringList{QString::number(r.size() - 1)});
}

TEST_F(ExcelExportTest, MissingFileWritesNothing) {
    const TExcelErgebnis e = FileToExcel(path(QStringLiteral("fehlt.csv")), path(QStringLiteral("x.xlsx")));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("x.xlsx"))));
    // A folder that cannot take the workbook is reported, nothing is left behind.
    const TExcelErgebnis f = ListToExcel({QStringLiteral("a")}, path(QStringLiteral("fehlt/x.xlsx")));
    EXPECT_FALSE(f.ok);
    EXPECT_FALSE(f.fehler.isEmpty());
}

// The reader splits the file in place block by block: records and quoted fields that run over a
// block's end, a doubled quote split by it, and a quote inside an unquoted field (a plain character:
// it neither opens a field nor joins the next line to the record).
TEST_F(ExcelExportTest, ReaderSplitsRecordsAcrossBlocks) {
    const qsizetype block = qsizetype(1) << 20;
    QByteArray datei = "\xEF\xBB\xBF" "a;b\r\n";
    // The first quote of a doubled pair is the block's last byte.
    const QByteArray lang(block - 1 - datei.size() - 1, 'x');
    datei += "\"" + lang + "\"\"y\";z\r\n";
    datei += "1;5\"ab;c\r\n";
    datei += "\"zwei\r\nZeilen; \"\"zitiert\"\"\";\xE4\xDF" "\n";
    datei += "\r\n";
    datei += "\xC3\xA4;ohne Zeilenende";
    TCsvZeilenLeser leser;
    ASSERT_TRUE(leser.Oeffnen(writeFile(QStringLiteral("bloecke.csv"), datei)));
    QList<QStringList> r;
    QStringList z;
    while (leser.Naechste(z))
        r << z;
    EXPECT_TRUE(leser.Fehler().isEmpty());
    EXPECT_EQ(leser.Gelesen(), datei.size());
    const QList<QStringList> erwartet{
        {QStringLiteral("a"), QStringLiteral("b")},
        {QString::fromLatin1(lang) + QStringLiteral("\"y"), QStringLiteral("z")},
        {QStringLiteral("1"), QStringLiteral("5\"ab"), QStringLiteral("c")},
        {QStringLiteral("zwei\r\nZeilen; \"zitiert\""), QStringLiteral("äß")},
        {QString()},
        {QStringLiteral("ä"), QStringLiteral("ohne Zeilenende")},
    };
    ASSERT_EQ(r.size(), erwartet.size());
    for (qsizetype i = 0; i < r.size(); ++i)
        EXPECT_EQ(r.at(i), erwartet.at(i)) << "record " << i;
}

TEST(ExcelZellen, TextOfACell) {
    EXPECT_EQ(ZellTextFuerTabelle(QStringLiteral("a<br>b\r\nc")), QStringLiteral("a\nb\nc"));
    EXPECT_EQ(ZellTextFuerTabelle(QStringLiteral("<br\r<br>\r\r\n<br>")), QStringLiteral("<br\n\r\n\n"));
    EXPECT_EQ(ZellTextFuerTabelle(QString(40000, QLatin1Char('x'))).size(), TXlsxSchreiber::MaxZellText);
    // Cut by UTF-16 units, never inside a character: an umlaut counts one, an emoji two.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    EXPECT_EQ(ZellTextFuerTabelle(QString(32766, QLatin1Char('x')) + emoji), QString(32766, QLatin1Char('x')));
    EXPECT_EQ(ZellTextFuerTabelle(QString(32765, QLatin1Char('x')) + emoji + QStringLiteral("ä")),
              QString(32765, QLatin1Char('x')) + emoji);
    EXPECT_EQ(ZellTextFuerTabelle(QString(32766, QChar(0xE4)) + QStringLiteral("äö")),
              QString(32767, QChar(0xE4)));
    EXPECT_EQ(ExcelSpaltenBreite(30), 32.0);
    EXPECT_EQ(ExcelSpaltenBreite(51), 50.0);
}
