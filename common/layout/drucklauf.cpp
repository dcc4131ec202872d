// Print routines and print targets.
#include "common/layout/drucklauf.h"
#include "platform/file/gruppenordner.h"

#include "common/base/progress.h"
#include "common/base/textfile.h"
#include "common/layout/seitenausgabe.h"
#include "platform/file/atomicfiledevice.h"

#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

// Prints recorded pages to a paged device or into a PDF file, and files copies of the positions
// list. The print routines work out the sides with DruckSeiten and drive a TDruckZiel: begin a
// job, draw, ask for new pages, end the job. TPdfZiel wraps a TGeraetZiel in one-document mode, so
// several jobs become pages of one file. That file is put in place only by Abschliessen, which the
// caller must run after the last job.
void SeiteSkaliertAbspielen(QPainter& p, const QPicture& seite, int breite, int hoehe, const QRectF& ziel, double kx,
                            double ky) {
    SeiteAbspielen(p, seite, breite, hoehe, QRectF(ziel.topLeft(), QSizeF(ziel.width() * kx, ziel.height() * ky)));
}

// ---------------------------------------------------------------------------------- TGeraetZiel

TGeraetZiel::TGeraetZiel(QPagedPaintDevice& geraet, bool einDokument) : fGeraet(geraet), fEinDokument(einDokument) {}

// The device is held by reference and must outlive this object, as an active painter is still
// ended on it here.
TGeraetZiel::~TGeraetZiel() {
    if (fPainter && fPainter->isActive())
        fPainter->end();
}

// In one-document mode a further job is just a new page under the running painter. Otherwise a job
// still open is ended first. A fresh begin already supplies the first page, so callers ask for
// NeueSeite only from the second side on.
bool TGeraetZiel::AuftragBeginnen() {
    if (fPainter && fPainter->isActive()) {
        if (fEinDokument)
            return NeueSeite();
        fPainter->end();
    }
    fPainter = std::make_unique<QPainter>();
    if (!fPainter->begin(&fGeraet)) {
        fFehler = QStringLiteral("Der Druckauftrag kann nicht begonnen werden.");
        return false;
    }
    fPainter->setRenderHint(QPainter::Antialiasing);
    return true;
}

bool TGeraetZiel::NeueSeite() {
    if (!fGeraet.newPage()) {
        fFehler = QStringLiteral("Es kann keine neue Seite begonnen werden.");
        return false;
    }
    return true;
}

void TGeraetZiel::SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) {
    // Without a running job the page is dropped silently.
    if (fPainter && fPainter->isActive())
        SeiteSkaliertAbspielen(*fPainter, seite, breite, hoehe, QRectF(0, 0, fGeraet.width(), fGeraet.height()), kx,
                               ky);
}

bool TGeraetZiel::AuftragBeenden() {
    // The painter keeps running so that the next job can continue the document; Abschliessen ends
    // it.
    if (fEinDokument)
        return true;
    return !fPainter || !fPainter->isActive() || fPainter->end();
}

bool TGeraetZiel::Abschliessen() { return !fPainter || !fPainter->isActive() || fPainter->end(); }

// ------------------------------------------------------------------------------------- TPdfZiel

TPdfZiel::TPdfZiel(const QString& datei, int breite, int hoehe, const QString& titel)
    : fDatei(datei), fBreite(breite), fHoehe(hoehe), fTitel(titel) {}

// A PDF that never reached Abschliessen is discarded; after a successful one nothing is left to
// cancel.
TPdfZiel::~TPdfZiel() { Verwerfen(); }

bool TPdfZiel::AuftragBeginnen() {
    // File and writer are made by the first job only; later jobs add pages to them.
    if (!fZiel) {
        fAusgabe = std::make_unique<TAtomicFileDevice>(fDatei);
        if (!fAusgabe->open(QIODevice::WriteOnly)) {
            fFehler = QStringLiteral("Die PDF-Datei %1 kann nicht geschrieben werden.\n%2").arg(fDatei, fAusgabe->errorString());
            fAusgabe.reset();
            return false;
        }
        fPdf = std::make_unique<QPdfWriter>(fAusgabe.get());
        // At 254 dots per inch one device unit is 0.1 mm, the unit of fBreite and fHoehe: 2100 x
        // 2970 gives a page of 210 x 297 mm.
        fPdf->setResolution(254);
        fPdf->setCreator(QStringLiteral("Orvanto"));
        fPdf->setTitle(fTitel);
        // The size is given as short by long side, and the orientation turns it: 2970 x 2100
        // becomes 210 x 297 mm in landscape. Swapping the sides here as well would turn the page
        // twice.
        const QPageSize groesse(QSizeF(qMin(fBreite, fHoehe) / 10.0, qMax(fBreite, fHoehe) / 10.0),
                                QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        fPdf->setPageLayout(QPageLayout(groesse, fBreite > fHoehe ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0)));
        fZiel = std::make_unique<TGeraetZiel>(*fPdf, true);
    }
    if (!fZiel->AuftragBeginnen()) {
        fFehler = QStringLiteral("Die PDF-Datei %1 kann nicht geschrieben werden.").arg(fDatei);
        return false;
    }
    return true;
}

bool TPdfZiel::NeueSeite() { return fZiel && fZiel->NeueSeite(); }

void TPdfZiel::SeiteZeichnen(const QPicture& seite, int breite, int hoehe, double kx, double ky) {
    if (fZiel)
        fZiel->SeiteZeichnen(seite, breite, hoehe, kx, ky);
}

// Leaves the document open, so a further job lands in the same file.
bool TPdfZiel::AuftragBeenden() { return true; }

bool TPdfZiel::Abschliessen() {
    // Without any job there is nothing to write, which counts as success.
    if (!fZiel)
        return true;
    const bool gemalt = fZiel->Abschliessen();
    // The order matters: the painter ends first, then the target goes because it refers to the
    // writer, then the writer because it writes into fAusgabe. Only then is the output complete
    // enough to commit. If painting failed, commit is not tried.
    fZiel.reset();
    fPdf.reset();
    if (!gemalt || !fAusgabe->commit()) {
        // The error text has to be fetched before fAusgabe is released.
        fFehler = QStringLiteral("Die PDF-Datei %1 konnte nicht geschrieben werden.\n%2").arg(fDatei, fAusgabe->errorString());
        fAusgabe.reset();
        return false;
    }
    fAusgabe.reset();
    return true;
}

void TPdfZiel::Verwerfen() {
    fZiel.reset();
    fPdf.reset();
    // Target and writer are gone by now, so neither can write to the device after the cancel.
    if (fAusgabe)
        fAusgabe->cancel();
    fAusgabe.reset();
}

// ------------------------------------------------------------------------------------- routines

namespace {

// Draws up to two pages on one side. Page numbers count from 1, and a number outside 1 to n draws
// nothing, which leaves room for blanks in the sequence. seiteKommt hears of a page before it is
// drawn.
void SeiteAusgeben(TDruckZiel& z, const std::vector<QPicture>& seiten, const QPair<int, int>& seite,
                   const TDruckAuftrag& a) {
    const int n = static_cast<int>(seiten.size());
    for (int s : {seite.first, seite.second}) {
        if (s >= 1 && s <= n) {
            if (a.seiteKommt)
                a.seiteKommt(s);
            z.SeiteZeichnen(seiten[static_cast<size_t>(s - 1)], a.breite, a.hoehe, a.kx, a.ky);
        }
    }
}

} // namespace

// Prints the same pages for each copy and returns the number of complete copies. A stop or failure
// during the third copy returns 2.
int DruckRoutineA(TDruckZiel& z, const std::vector<QPicture>& seiten, const TDruckAuftrag& a) {
    const QList<QPair<int, int>> folge = DruckSeiten(static_cast<int>(seiten.size()), a.heft, a.von, a.bis);
    if (folge.isEmpty())
        return 0;
    // A target that makes copies itself gets a single run, and the count asked for is reported
    // after it. A count below 1 is taken as 1.
    const int laeufe = z.MachtKopien() ? 1 : qMax(1, a.kopien);
    TProgressScope fortschritt(QStringLiteral("Drucken"), laeufe * static_cast<int>(folge.size()));
    int gedruckt = 0;
    bool offen = false;
    for (int k = 0; k < laeufe; ++k) {
        for (int i = 0; i < folge.size(); ++i) {
            // Steps count on across copies: with 4 sides, the third side of the second copy is
            // step 1 * 4 + 2 = 6 of 12 for three copies.
            if (!fortschritt.step(k * static_cast<int>(folge.size()) + i))
                return gedruckt;
            // With `heften` each side becomes a job of its own. Otherwise the first side opens one
            // job that carries all copies, and every later side asks for a new page.
            if (a.heften || !offen) {
                if (!z.AuftragBeginnen())
                    return gedruckt;
                offen = true;
            } else if (!z.NeueSeite()) {
                return gedruckt;
            }
            SeiteAusgeben(z, seiten, folge.at(i), a);
            if (a.heften) {
                if (!z.AuftragBeenden())
                    return gedruckt;
                offen = false;
            }
        }
        gedruckt = z.MachtKopien() ? qMax(1, a.kopien) : k + 1;
    }
    // Still open only without `heften`. If this one job cannot be ended, no copy in it counts.
    if (offen && !z.AuftragBeenden())
        return 0;
    return gedruckt;
}

// Prints copies whose content may differ, all within one job. The sequence of sides is worked out
// once from seitenAnzahl, so each copy should have that many pages; numbers beyond a copy's own
// pages are skipped. Unlike DruckRoutineA, a count below 1 prints nothing.
int DruckRoutineB(TDruckZiel& z, const TSeitenQuelle& quelle, int seitenAnzahl, const TDruckAuftrag& a) {
    const QList<QPair<int, int>> folge = DruckSeiten(seitenAnzahl, a.heft, a.von, a.bis);
    if (folge.isEmpty() || a.kopien < 1)
        return 0;
    TProgressScope fortschritt(QStringLiteral("Drucken"), a.kopien * static_cast<int>(folge.size()));
    if (!z.AuftragBeginnen())
        return 0;
    bool erste = true;
    int gedruckt = 0;
    for (int kopie = 1; kopie <= a.kopien; ++kopie) {
        // The pages are used only until the next call of `quelle`. A null result ends the run, and
        // the copies finished before it still count.
        const std::vector<QPicture>* seiten = quelle(kopie);
        if (!seiten)
            break;
        bool ganz = true;
        for (int i = 0; i < folge.size() && ganz; ++i) {
            // A cancelled step is seen first, so no empty page is started for it. Only the very
            // first side of the job does without NeueSeite, because beginning the job supplied its
            // page.
            if (!fortschritt.step((kopie - 1) * static_cast<int>(folge.size()) + i) || (!erste && !z.NeueSeite()))
                ganz = false;
            else
                SeiteAusgeben(z, *seiten, folge.at(i), a);
            erste = false;
        }
        if (!ganz)
            break;
        // Set before the blank back side, so the copy counts even if that page fails. With 3 sides
        // the blank is side 4 and the next copy starts on side 5, a front.
        gedruckt = kopie;
        // The next copy starts on a front side: a copy of an odd number of sides leaves its last
        // back side blank.
        if (z.Duplex() && folge.size() % 2 == 1 && !z.NeueSeite())
            break;
    }
    if (!z.AuftragBeenden())
        return 0;
    return gedruckt;
}

bool PositionenAblegen(const QString& ordner, const QString& code, QString* fehler) {
    QDir dir(ordner);
    const QString quelle = dir.filePath(QStringLiteral("positions.txt"));
    if (!OrdnerAnlegen(dir.filePath(QStringLiteral("positions")))) {
        if (fehler)
            *fehler = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(dir.filePath(QStringLiteral("positions")));
        return false;
    }
    QFile f(quelle);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Positionsliste %1 kann nicht gelesen werden.").arg(quelle);
        return false;
    }
    // Read once, so both copies hold the same content even if the source changes meanwhile.
    const QByteArray inhalt = f.readAll();
    // The copy named by `code` comes first: positions-newest.txt is replaced only once that one is
    // written. If the second write fails, the first file stays.
    for (const QString& name : {QStringLiteral("positions-%1.txt").arg(code), QStringLiteral("positions-newest.txt")}) {
        const QString ziel = dir.filePath(QStringLiteral("positions/") + name);
        QString e;
        if (!WriteFileAtomically(ziel, inhalt, &e)) {
            if (fehler)
                *fehler = QStringLiteral("Die Positionsliste %1 konnte nicht geschrieben werden.\n%2").arg(ziel, e);
            return false;
        }
    }
    return true;
}
