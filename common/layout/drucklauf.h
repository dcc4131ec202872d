// Printing the laid-out pages: the sheet sides of a print range, routine A (one pass, the printer
// makes the copies) and routine B (copy by copy, each with its own sheet number and pages built
// anew), booklet sides, stapling ("Heften": one job per page), blank back sides on duplex printers
// and the printer scale correction. Where the sides go is a print target: a printer job or a PDF
// file written whole or not at all.
#pragma once
#include <QList>
#include <QPair>
#include <QPicture>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class TAtomicFileDevice;

// Where sheet sides go.
class TDruckZiel {
public:
    virtual ~TDruckZiel() = default;
    // Begins a job; false (with Fehler()) when the target cannot take one.
    virtual bool AuftragBeginnen() = 0;
    // The next sheet side of the running job.
    virtual bool NeueSeite() = 0;
    // Draws a page recorded in page units (breite x hoehe) over the whole sheet side, scaled by
    // kx across and ky down from the sheet's top left corner.
    virtual void SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) = 0;
    virtual bool AuftragBeenden() = 0;
    // Ends the last job and keeps the output (a PDF file is written here).
    virtual bool Abschliessen() { return true; }
    // Throws away what was printed so far (a PDF file is not written).
    virtual void Verwerfen() {}
    virtual QString Fehler() const { return fFehler; }
    // The target prints on both sides of the sheet.
    virtual bool Duplex() const { return false; }
    // The target makes the copies of routine A itself (a printer does, a file does not).
    virtual bool MachtKopien() const { return false; }

protected:
    QString fFehler;
};

// Sheet sides on a paged paint device (a printer, a PDF writer): jobs are painter sessions; with
// `einDokument` later jobs go on in the first one (one file for all jobs).
class TGeraetZiel : public TDruckZiel {
public:
    TGeraetZiel(QPagedPaintDevice& geraet, bool einDokument);
    ~TGeraetZiel() override;
    bool AuftragBeginnen() override;
    bool NeueSeite() override;
    void SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) override;
    bool AuftragBeenden() override;
    bool Abschliessen() override;

protected:
    QPagedPaintDevice& fGeraet;
    std::unique_ptr<QPainter> fPainter;
    bool fEinDokument;
};

// A PDF file of sheets of breite x hoehe page units, written whole on Abschliessen().
class TPdfZiel : public TDruckZiel {
public:
    TPdfZiel(const QString& datei, int breite, int hoehe, const QString& titel = QString());
    ~TPdfZiel() override;
    bool AuftragBeginnen() override;
    bool NeueSeite() override;
    void SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) override;
    bool AuftragBeenden() override;
    bool Abschliessen() override;
    void Verwerfen() override;

private:
    QString fDatei;
    std::unique_ptr<TAtomicFileDevice> fAusgabe;
    std::unique_ptr<QPdfWriter> fPdf;
    std::unique_ptr<TGeraetZiel> fZiel;
    int fBreite, fHoehe;
    QString fTitel;
};

// Draws the page over `ziel` scaled by kx, ky from its top left corner.
void SeiteSkaliertAbspielen(QPainter& p, const QPicture& seite, int breite, int hoehe, const QRectF& ziel, double kx,
                            double ky);

// One print run.
struct TDruckAuftrag {
    int breite = 2100, hoehe = 2970; // page size in page units (sides in booklet layout: the sheet)
    bool heft = false;               // booklet: sheet sides carrying two pages
    int von = 1, bis = -1;           // page range (not in booklet layout); -1: to the last
    int kopien = 1;
    bool heften = false;             // routine A: each page a job of its own
    double kx = 1.0, ky = 1.0;       // printer scale correction
    std::function<void(int seite)> seiteKommt; // told each page (from 1) before it is drawn
};

// The pages a copy prints, built anew for copy `kopie` (from 1) by routine B; nullptr stops.
using TSeitenQuelle = std::function<const std::vector<QPicture>*(int kopie)>;

// Routine A: the range once (per copy when the target makes no copies); returns the copies printed.
int DruckRoutineA(TDruckZiel& ziel, const std::vector<QPicture>& seiten, const TDruckAuftrag& a);
// Routine B: one job, copy by copy with the pages `quelle` gives; on a duplex target a copy that
// printed an odd number of sides is followed by a blank side. Returns the copies printed whole.
int DruckRoutineB(TDruckZiel& ziel, const TSeitenQuelle& quelle, int seitenAnzahl, const TDruckAuftrag& a);

// After a scanner-prepared print: positions.txt of the questionnaire folder copied to
// positions/positions-<code>.txt and positions/positions-newest.txt. False with a German text.
bool PositionenAblegen(const QString& ordner, const QString& code, QString* fehler = nullptr);
