// Layout test fixture: survey generation, page building and outside PDF tools.
#include "layoutfixture.h"

#include "common/layout/seitenausgabe.h"
#include "common/surveydb/surveygenerator.h"
#include "tooltest.h"

#include <QDir>
#include <QFile>

// Takes a test from a generated survey to pages and PDF files that outside tools read back.
// Umfrage has to come first, since it creates the table form that Setze, Info and Bauen work on.
// Bauen returns the pages, Pdf writes them to a file, and PdfText and PdfSeite read such a file
// through pdftotext and pdftoppm. Field numbers of a record count from 1 while section() counts
// from 0, and text that is no number yields 0.
int Feld(const QString& satz, int n) { return satz.section(QLatin1Char(';'), n - 1, n - 1).toInt(); }

void LayoutTest::Umfrage(const QString& typen, int fragen, qint64 antworten, const QString& name) {
    qdf = path(name + QStringLiteral(".qdf"));
    TSurveyGenerator g;
    g.typen = typen;
    g.fragen = fragen;
    g.antworten = antworten;
    g.leerProzent = 0;
    QString err;
    ASSERT_TRUE(g.Generate(qdf, &err)) << err.toStdString();
    // A second call replaces the form of the first, and later changes go to the new survey.
    tf = std::make_unique<TTableForm>();
    ASSERT_TRUE(tf->FragenDBOeffnen(qdf)) << tf->LastError().toStdString();
    tf->CheckNeueFelder();
    tf->UpdateFrageanzahl(false);
}

void LayoutTest::Setze(int nr, const QString& feld, const QVariant& wert) {
    ASSERT_TRUE(tf->updateFrage(nr, feld, wert)) << tf->LastError().toStdString();
}

void LayoutTest::Info(const QString& key, const QString& text) {
    ASSERT_TRUE(tf->SetInfo(key, text)) << tf->LastError().toStdString();
}

TLayoutStil LayoutTest::Stil(bool rohdaten) {
    TLayoutStil s = TLayoutStil::Standard(rohdaten ? TLayoutProfil::Rohdatenliste() : TLayoutProfil::Hauptprogramm());
    s.HeaderText = QStringLiteral("Umfrage");
    // A fixed time keeps the clock of the test run out of the style.
    s.Zeitpunkt = QDateTime(QDate(2024, 5, 1), QTime(12, 0));
    return s;
}

TLayoutErgebnis LayoutTest::Bauen(const TLayoutStil& stil, bool fehlerErlaubt) {
    TLayoutErgebnis e;
    TSeitenBau bau(stil, *tf);
    const bool ok = bau.SeitenAufbauen(e);
    // With fehlerErlaubt the outcome is not judged here; the caller finds the message in the
    // returned fehler.
    if (!fehlerErlaubt) {
        EXPECT_TRUE(ok) << e.fehler.toStdString();
    }
    return e;
}

QString LayoutTest::Pdf(const TLayoutErgebnis& e, bool heft, const QString& name) {
    const QString p = path(name);
    QString err;
    EXPECT_TRUE(SeitenAlsPdf(p, e.seiten, e.breite, e.hoehe, heft, &err)) << err.toStdString();
    return p;
}

QString LayoutTest::PdfText(const QString& pdf, int seite, QRect region) {
    QStringList args{QStringLiteral("-layout")};
    // Page 0 adds no page options, and pdftotext then converts the whole file.
    if (seite > 0)
        args << QStringLiteral("-f") << QString::number(seite) << QStringLiteral("-l") << QString::number(seite);
    // A default QRect is null and selects no region.
    if (!region.isNull())
        args << QStringLiteral("-x") << QString::number(region.x()) << QStringLiteral("-y") << QString::number(region.y())
             << QStringLiteral("-W") << QString::number(region.width()) << QStringLiteral("-H")
             << QString::number(region.height());
    args << pdf << QStringLiteral("-");
    const ToolResult r = runTool(QStringLiteral("pdftotext"), args);
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QString::fromUtf8(r.out);
}

QImage LayoutTest::PdfSeite(const QString& pdf, int seite) {
    const QString stamm = path(QStringLiteral("seite"));
    // With -singlefile the tool writes exactly stamm plus ".png", without a page number in the
    // name. The name is the same on each call, so a later page overwrites the picture of an
    // earlier one.
    const ToolResult r = runTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-r"), QStringLiteral("254"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                  QStringLiteral("-f"), QString::number(seite), QStringLiteral("-l"), QString::number(seite),
                                  QStringLiteral("-singlefile"), pdf, stamm});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    // One byte per pixel, whatever depth the PNG was stored with.
    return QImage(stamm + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}
