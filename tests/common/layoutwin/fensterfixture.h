// Fixture of the layout window tests: a generated survey opened through the survey module, the
// window in either program's form, the test prompt double and a print target that records sides.
#pragma once
#include "common/layout/drucklauf.h"
#include "common/layoutview/formulargestaltung.h"
#include "common/surveydb/tableform.h"
#include "platform/print/druckersystem.h"
#include "platform/ui/modalresponder.h"
#include "pdfauslesen.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QStringList>
#include <QVariant>

#include <memory>

// What a recording print target saw: per job the sides, per side the pages drawn on it (found
// by comparing the pictures with the window's pages given in `bekannt`; 0 for another picture).
struct TDruckProtokoll {
    QList<QList<int>> seiten;
    QList<int> auftragsGrenzen; // index of each job's first side
    bool abgeschlossen = false;
    double kx = 0, ky = 0;
    std::vector<QPicture> bekannt;
    QList<int> Folge() const; // page numbers (from 1) in the order printed, 0 for a blank side
};

// A print target that records into a protocol the test keeps; optionally it prints on both sides
// or makes the copies itself.
class TDruckDouble : public TDruckZiel {
public:
    TDruckDouble(TDruckProtokoll& p, bool duplex, bool kopien) : fP(p), fDuplex(duplex), fKopien(kopien) {}
    bool AuftragBeginnen() override;
    bool NeueSeite() override;
    void SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) override;
    bool AuftragBeenden() override { return true; }
    bool Abschliessen() override;
    bool Duplex() const override { return fDuplex; }
    bool MachtKopien() const override { return fKopien; }

private:
    TDruckProtokoll& fP;
    bool fDuplex, fKopien;
};

// A printer system with one printer, "Testdrucker", that offers Letter, Legal and A5 (no A4),
// prints on both sides, resolves 600 x 1200 dpi and makes up to 50 copies.
class TTestDruckerSystem : public TDruckerSystem {
public:
    QStringList Drucker() const override { return {QStringLiteral("Testdrucker")}; }
    QString Standarddrucker() const override { return QStringLiteral("Testdrucker"); }
    QList<QPageSize> Papiere(const QString&) const override {
        return {QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal), QPageSize(QPageSize::A5)};
    }
    QPageLayout Seite(const QString&) const override {
        return QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5));
    }
    QPoint Aufloesung(const QString&) const override { return QPoint(600, 1200); }
    QList<int> Aufloesungen(const QString&) const override { return {}; }
    int MaxKopien(const QString&) const override { return 50; }
    bool Duplex(const QString&) const override { return true; }
    bool Farbe(const QString&) const override { return false; }
    std::unique_ptr<QPrinter> NeuerDrucker(const QString&) const override;
};

// Answers the print dialog with a page range (von 0: all pages), copies and, for the PDF printer,
// an output file.
ModalResponder DruckDialog(int von, int bis, int kopien, const QString& pdf = {}, int ergebnis = 1);

class FensterTest : public TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Generates `fragen` questions with the type letters cycled (and `antworten` records) and
    // opens the survey.
    void Umfrage(const QString& typen, int fragen, qint64 antworten = 0,
                 const QString& name = QStringLiteral("umfrage"));
    void Setze(int nr, const QString& feld, const QVariant& wert);
    // The window, shown (first style read, pages built).
    std::unique_ptr<TFormularGestaltungsForm>
    Fenster(TGestaltungsProgramm p = TGestaltungsProgramm::Hauptprogramm, bool reprint = false);
    QString Datei(const QString& endung) const; // <survey><endung>
    // Whether the window's pages, written as PDF, hold a picture of `breite` x `hoehe` pixels
    // (read by pdfimages).
    bool BildGedruckt(const TFormularGestaltungsForm& f, int breite, int hoehe);
    // A survey of `n` pages: one question per page (breaks before questions 2..n), in a shown window.
    std::unique_ptr<TFormularGestaltungsForm> SeitenFenster(int n, TGestaltungsProgramm p,
                                                            bool reprint = false, qint64 antworten = 3,
                                                            const QString& name = QStringLiteral("umfrage"));

    std::unique_ptr<TTableForm> tf;
    QString qdf;
    std::unique_ptr<TestPrompt> prompt;
};
