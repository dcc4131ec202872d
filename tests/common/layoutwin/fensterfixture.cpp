// Layout window test fixture.
#include "fensterfixture.h"

#include "common/layout/seitenausgabe.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "platform/print/printervars.h"
#include "tooltest.h"

#include <QDialog>
#include <QPrintDialog>

#include <QFileInfo>
#include <QRegularExpression>
#include <QPrinter>

std::unique_ptr<QPrinter> TTestDruckerSystem::NeuerDrucker(const QString&) const {
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // PDF output goes to a file, so a test can print on a machine with no printer installed.
    p->setOutputFormat(QPrinter::PdfFormat);
    return p;
}

bool TDruckDouble::AuftragBeginnen() {
    // The side count must be taken before the new side is appended: with two sides already
    // recorded, the next job starts at index 2.
    fP.auftragsGrenzen << static_cast<int>(fP.seiten.size());
    fP.seiten.append(QList<int>());
    return true;
}

bool TDruckDouble::NeueSeite() {
    fP.seiten.append(QList<int>());
    return true;
}

// The page number comes from comparing picture bytes with `bekannt`. The search stops at the first
// match, so of two identical pages the lower number is recorded.
void TDruckDouble::SeiteZeichnen(const QPicture& seite, int, int, double x, double y) {
    fP.kx = x;
    fP.ky = y;
    int nr = 0;
    const QByteArray daten(seite.data(), seite.size());
    for (size_t i = 0; i < fP.bekannt.size() && nr == 0; ++i)
        if (QByteArray(fP.bekannt[i].data(), fP.bekannt[i].size()) == daten)
            nr = static_cast<int>(i) + 1;
    // A picture drawn before a job or side has begun is dropped, as there is no side to hold it.
    if (!fP.seiten.isEmpty())
        fP.seiten.last().append(nr);
}

bool TDruckDouble::Abschliessen() {
    fP.abgeschlossen = true;
    return true;
}

QList<int> TDruckProtokoll::Folge() const {
    QList<int> f;
    // Only the first picture of a side counts: sides {3}, {}, {1, 2} give 3, 0, 1.
    for (const QList<int>& s : seiten)
        f << (s.isEmpty() ? 0 : s.first());
    return f;
}

void FensterTest::SetUp() {
    prompt = std::make_unique<TestPrompt>(true);
    Settings() = TSettings();
    Settings().DataFolder = path(QStringLiteral("daten")) + QLatin1Char('/'); // the scan list
    PrinterVars().ChangePrinter();
    PrinterVars().SetPapier(QPageSize(QPageSize::A4));
    PrinterVars().SetOrientation(QPageLayout::Portrait);
}

void FensterTest::TearDown() {
    tf.reset();
    SetDruckerSystem(nullptr);
    PrinterVars().ChangePrinter();
    prompt.reset();
}

void FensterTest::Umfrage(const QString& typen, int fragen, qint64 antworten, const QString& name) {
    // The previous survey is released before its file may be generated again under the same name.
    // A failing ASSERT leaves only this function, and `tf` then stays null if generating failed.
    tf.reset();
    qdf = path(name + QStringLiteral(".qdf"));
    TSurveyGenerator g;
    g.typen = typen;
    g.fragen = fragen;
    g.antworten = antworten;
    g.leerProzent = 0;
    QString err;
    ASSERT_TRUE(g.Generate(qdf, &err)) << err.toStdString();
    tf = std::make_unique<TTableForm>();
    ASSERT_TRUE(tf->FragenDBOeffnen(qdf)) << tf->LastError().toStdString();
    tf->CheckNeueFelder();
    tf->UpdateFrageanzahl(false);
}

void FensterTest::Setze(int nr, const QString& feld, const QVariant& wert) {
    ASSERT_TRUE(tf->updateFrage(nr, feld, wert)) << tf->LastError().toStdString();
}

std::unique_ptr<TFormularGestaltungsForm> FensterTest::Fenster(TGestaltungsProgramm p, bool reprint) {
    auto f = std::make_unique<TFormularGestaltungsForm>(*tf, p);
    // The reprint mode has to be set before show(), which reads the style and builds the pages.
    f->SetReprint(reprint);
    f->show();
    return f;
}

QString FensterTest::Datei(const QString& endung) const {
    const QFileInfo fi(qdf);
    // Only the last suffix is cut: "a.b.qdf" with ".pfm" becomes "a.b.pfm" in the same folder.
    return fi.dir().filePath(fi.completeBaseName() + endung);
}

ModalResponder DruckDialog(int von, int bis, int kopien, const QString& pdf, int ergebnis) {
    // The arguments are captured by value because the responder runs after this function has
    // returned.
    return [=](QDialog* d) {
        auto* pd = qobject_cast<QPrintDialog*>(d);
        // A dialog of another kind gets 2, which is neither QDialog::Rejected (0) nor
        // QDialog::Accepted (1).
        if (!pd)
            return 2;
        QPrinter* p = pd->printer();
        if (von > 0) {
            p->setPrintRange(QPrinter::PageRange);
            p->setFromTo(von, bis);
        } else {
            p->setPrintRange(QPrinter::AllPages);
        }
        p->setCopyCount(kopien);
        if (!pdf.isEmpty())
            p->setOutputFileName(pdf);
        return ergebnis;
    };
}

std::unique_ptr<TFormularGestaltungsForm> FensterTest::SeitenFenster(int n, TGestaltungsProgramm p,
                                                                     bool reprint, qint64 antworten,
                                                                     const QString& name) {
    Umfrage(QStringLiteral("awsmf"), n, antworten, name);
    QStringList umbrueche;
    for (int i = 2; i <= n; ++i)
        umbrueche << QString::number(i);
    // The breaks must be on disk before the window is shown. For n = 3 the line reads
    // "Colstarts=2;3"; for n = 1 the list is empty.
    writeFile(name + QStringLiteral(".pfm"),
              "[Page]\r\nColstarts=" + umbrueche.join(';').toLatin1() + "\r\n");
    auto f = Fenster(p, reprint);
    EXPECT_EQ(f->SeitenAnzahl(), n);
    return f;
}

bool FensterTest::BildGedruckt(const TFormularGestaltungsForm& f, int breite, int hoehe) {
    const TLayoutErgebnis& e = f.Ergebnis();
    const QString pdf = path(QStringLiteral("seiten.pdf"));
    QString fehler;
    // EXPECT is used since ASSERT cannot return from a function with a result.
    EXPECT_TRUE(SeitenAlsPdf(pdf, e.seiten, e.breite, e.hoehe, false, &fehler)) << fehler.toStdString();
    const ToolResult bilder = runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    EXPECT_TRUE(bilder.ok()) << bilder.err.toStdString();
    // The surrounding white space makes the numbers match whole: 140 and 60 do not match a listing
    // of 1140 and 600.
    const QRegularExpression groesse(QStringLiteral("\\s%1\\s+%2\\s").arg(breite).arg(hoehe));
    return QString::fromUtf8(bilder.out).contains(groesse);
}
