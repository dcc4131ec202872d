// The layout window's pages: page format, margins, columns, paper, zoom, building the pages, the
// thumbnails, the preview and the hit test.
#include "common/layoutview/formulargestaltung.h"

#include "common/base/prompt.h"
#include "common/layout/layoutcanvas.h"
#include "common/layout/scancodes.h"
#include "common/layout/seitenausgabe.h"
#include "common/layoutview/miniaturbild.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/print/papiercodes.h"
#include "platform/print/printervars.h"
#include "platform/print/xprintset.h"
#include "platform/ui/sanduhr.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

struct Zoom {
    const char* text;
    double faktor;
};
// The position in this table is the zoom step: SetZoomStufe uses it as the index, and ZoomSchritt
// relies on the factors falling from one entry to the next.
const Zoom kZoom[] = {{"scan", 300.0 / 254.0},
                      {"100%", 1.0},
                      {"87.5%", 0.875},
                      {"75%", 0.75},
                      {"62.5%", 0.625},
                      {"50%", 0.5},
                      {"40%", 0.4},
                      {"33%", 0.33},
                      {"25%", 0.25}};

} // namespace

// ------------------------------------------------------------------- margins, columns, format

void TFormularGestaltungsForm::RaenderBerechnen() {
    const TRect q = Raender ? vRand : MinRand;
    if (hochBtn->isChecked()) {
        Rand = q;
        if (HeftrandCbx->isChecked())
            Rand.Left = HeftRand;
    } else {
        // In landscape the four margins move round by one side: {100, 150, 80, 120} becomes {150,
        // 80, 120, 100}. The binding margin then replaces the top one instead of the left.
        Rand = TRect{q.Top, q.Right, q.Bottom, q.Left};
        if (HeftrandCbx->isChecked())
            Rand.Top = HeftRand;
    }
    // Comes last because it overrides everything above, the binding margin included. With
    // scantopextra at 50 the top margin is 160, at 100 it is 210.
    if (ScanPrep)
        Rand = TRect{110, scantopextra + 110, 110, 140};
}

bool TFormularGestaltungsForm::HatSkalenBloecke() {
    if (!fTf.FragenDBConnected())
        return false;
    const QString typen =
        fProgramm == TGestaltungsProgramm::Hauptprogramm ? QStringLiteral("sa") : QStringLiteral("s");
    return fTf.HatBloecke(typen, fTf.FrageAnzahl());
}

// Limits the column buttons and then reads Spalten back from them. KopplungsFall and the
// orientation buttons must be up to date before the call, since both are read here.
void TFormularGestaltungsForm::SpaltenFreigeben(int maxSpalten) {
    const bool vorher = noRendering;
    noRendering = true;
    for (int i = 1; i <= 4; ++i) {
        QRadioButton* b = spBtn[i - 1];
        if (i > maxSpalten) {
            // A choice above the limit falls back to two columns, not to the limit itself: four
            // columns in landscape become two in portrait. This needs a limit of at least 2.
            if (b->isChecked())
                spBtn[1]->setChecked(true);
            b->setEnabled(false);
        } else {
            b->setEnabled(true);
        }
    }
    // Overrides the limit: one column is chosen, and two can be picked only in landscape, so a
    // booklet is left with one.
    if (KopplungsFall) {
        spBtn[0]->setChecked(true);
        for (int i = 1; i < 4; ++i)
            spBtn[i]->setEnabled(i == 1 && querBtn->isChecked());
    }
    for (int i = 0; i < 4; ++i)
        if (spBtn[i]->isChecked())
            Spalten = i + 1;
    noRendering = vorher;
}

// The printer variables take the orientation first, because VorschauGroesse reads the paper size
// from them. RaenderBerechnen goes by hochBtn and not by quer, so the caller must have set the
// button before.
void TFormularGestaltungsForm::OrientierungSetzen(bool quer) {
    PrinterVars().SetOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
    RaenderBerechnen();
    VorschauGroesse();
}

void TFormularGestaltungsForm::querBtnClick(bool quer) {
    HeftrandCbx->setEnabled(!ScanPrep);
    KopplungsFall = HatSkalenBloecke();
    SpaltenFreigeben(quer ? 4 : 3);
    OrientierungSetzen(quer);
    fXPrintSet->CurrentSettings().SetOrientation(quer ? 1 : 0);
    StilGeaendert();
}

void TFormularGestaltungsForm::HeftBtnClick() {
    KopplungsFall = HatSkalenBloecke();
    SpaltenFreigeben(2);
    HeftrandCbx->setEnabled(false);
    OrientierungSetzen(true);
    fXPrintSet->CurrentSettings().SetOrientation(1);
    StilGeaendert();
}

// Brings the paper list, buttons, margins and preview size in line with PapierNr. With neuAufbauen
// false the pages are not rebuilt here, which is how DruckerWaehlen calls it.
void TFormularGestaltungsForm::SeiteEinrichten(bool neuAufbauen) {
    const bool vorher = noRendering;
    noRendering = true;
    PapierformatWaehlen(PapierNr);
    const QPageSize papier = PapierGroesse(PapierNr);
    // A number without a valid size takes the measures of paper 9; PapierNr itself is not changed.
    PrinterVars().SetPapier(papier.isValid() ? papier : PapierGroesse(9));
    if (!hochBtn->isChecked() && !HeftBtn->isChecked())
        querBtn->setChecked(true);
    // The format buttons' limits; applying them changes no style.
    KopplungsFall = HatSkalenBloecke();
    if (HeftBtn->isChecked()) {
        SpaltenFreigeben(2);
        HeftrandCbx->setEnabled(false);
    } else {
        SpaltenFreigeben(querBtn->isChecked() ? 4 : 3);
        HeftrandCbx->setEnabled(!ScanPrep);
    }
    OrientierungSetzen(!hochBtn->isChecked());
    TypPnl->setText(PrinterVars().DruckerName());
    noRendering = vorher;
    if (neuAufbauen)
        SetRendered(false);
}

// Fills two lists with the same rows in the same order, so an index into one fits the other; the
// paper lookups below depend on this.
void TFormularGestaltungsForm::PapierListeFuellen() {
    PapierFormateLbx->clear();
    FormatSpeicherLbx->clear();
    A4index = -1;
    const TPrinterPaper& p = fXPrintSet->Capabilities().PrinterPaper;
    for (int i = 0; i < p.Count(); ++i) {
        PapierFormateLbx->addItem(p.GetName(i));
        // The number comes first, padded to four digits and ended by a dash, so "0009-A4  210x297"
        // reads back as 9. PapierformatWaehlen and PapierGewaehlt cut at the first dash and must
        // change along with this format.
        FormatSpeicherLbx->addItem(QStringLiteral("%1-%2  %3x%4")
                                       .arg(p.GetNumber(i), 4, 10, QLatin1Char('0'))
                                       .arg(p.GetName(i))
                                       .arg(p.GetWidth(i) / 10.0)
                                       .arg(p.GetLength(i) / 10.0));
        if (A4index < 0 && p.GetName(i) == QLatin1String("A4"))
            A4index = i;
    }
    PapierFormateLbx->setCurrentIndex(-1);
    FormatSpeicherLbx->setCurrentIndex(-1);
}

void TFormularGestaltungsForm::PapierformatWaehlen(int nummer) {
    for (int i = 0; i < FormatSpeicherLbx->count(); ++i)
        if (FormatSpeicherLbx->itemText(i).section(QLatin1Char('-'), 0, 0).toInt() == nummer) {
            FormatSpeicherLbx->setCurrentIndex(i);
            PapierFormateLbx->setCurrentIndex(i);
            return;
        }
}

void TFormularGestaltungsForm::PapierGewaehlt(int index) {
    if (index < 0 || index >= FormatSpeicherLbx->count())
        return;
    FormatSpeicherLbx->setCurrentIndex(index);
    PapierNr = FormatSpeicherLbx->itemText(index).section(QLatin1Char('-'), 0, 0).toInt();
    fXPrintSet->CurrentSettings().SetPaper(PapierNr);
    // The paper is part of the style: a changed paper counts as a changed style.
    StilChanged = true;
    fStilVersion++;
    SeiteEinrichten(true);
}

QString TFormularGestaltungsForm::Papierformat_X() const {
    return QString::number(fXPrintSet->CurrentSettings().Paper());
}

void TFormularGestaltungsForm::SetPapierformat_X(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (!ok)
        return;
    fXPrintSet->CurrentSettings().SetPaper(n);
    PapierNr = n;
}

QString TFormularGestaltungsForm::Orientierung_X() const {
    return fXPrintSet->CurrentSettings().Orientation() == 1 ? QStringLiteral("landscape")
                                                            : QStringLiteral("portrait");
}

void TFormularGestaltungsForm::SetOrientierung_X(const QString& format) {
    const bool quer = format == QLatin1String("landscape");
    fXPrintSet->CurrentSettings().SetOrientation(quer ? 1 : 0);
    (quer ? querBtn : hochBtn)->setChecked(true);
    PapierNr = fXPrintSet->CurrentSettings().Paper();
}

// --------------------------------------------------------------------------------------- zoom

void TFormularGestaltungsForm::SetZoomStufe(int stufe) {
    // Steps outside 0 to 8 would index past the table, so they become 3, which is 75%.
    const bool bekannt = stufe >= 0 && stufe <= 8;
    fZoomPos = bekannt ? stufe : 3;
    const Zoom& z = kZoom[fZoomPos];
    ZoomPnl->setText(QString::fromLatin1(z.text));
    fZoomfaktor = z.faktor;
    VorschauGroesse();
}

// A negative direction shrinks the picture by raising the step, up to 8 (25%). A positive one
// stops at 1 (100%), so step 0, "scan", cannot be reached by stepping; it has to be set through
// SetZoomStufe.
void TFormularGestaltungsForm::ZoomSchritt(int richtung) {
    int stufe = fZoomPos;
    if (richtung < 0 && stufe < 8)
        ++stufe;
    else if (richtung > 0 && stufe > 1)
        --stufe;
    else if (richtung == 0)
        return;
    SetZoomStufe(stufe);
    Settings().zoom = fZoomfaktor;
    Settings().zoompos = fZoomPos;
    if (!Settings().UserIniPath.isEmpty())
        Settings().SavePreviewZoom();
}

// Half the paper measure is the size at 100%: a width of 2100 gives 1050 pixels, and 788 at 75%. A
// size of 0 becomes 1 pixel.
void TFormularGestaltungsForm::VorschauGroesse() {
    const int w = qRound(PrinterVars().PaperWidth() / 2.0 * fZoomfaktor);
    const int h = qRound(PrinterVars().PaperHeight() / 2.0 * fZoomfaktor);
    PaintBox1->setFixedSize(qMax(1, w), qMax(1, h));
    PaintBox1->update();
}

// ------------------------------------------------------------------------------ building pages

void TFormularGestaltungsForm::SetRendered(bool wert) {
    // False is a request to rebuild. If noRendering holds the build back, frendered stays false
    // and a later call of LayoutAktualisieren makes up for it.
    frendered = wert;
    if (!wert) {
        fStilVersion++;
        LayoutAktualisieren();
    }
    PaintBox1->update();
}

// Builds from scratch in a fixed order: drop the old pages, settle scanner margins and layout
// code, read the style, attach the code drawing, lay out the pages, then make shared copies for
// thumbnails and preview. Without a question database the old pages stay.
void TFormularGestaltungsForm::SeitenAufbauen() {
    if (!fTf.FragenDBConnected())
        return;
    mbList->ItemsFree();
    MainMetaFile.reset();
    MainMetaFile2.reset();
    if (ScanPrep) {
        // RaenderBerechnen adds this to the top margin, so both must be done before the style is
        // saved and read.
        scantopextra = HeftenCbx->isChecked() ? 100 : 50;
        RaenderBerechnen();
        // The layout code follows the style of this build.
        if (DruckStilSpeichern(SurveyDatei(QStringLiteral(".prv"))))
            akthash = LayoutKennung(fTf.GetFragebogenDateiName());
    }
    TLayoutStil stil = LayoutStil();
    QString scanFehler;
    aktSeitencode.clear();
    if (ScanPrep) {
        // Scanner pages are portrait: PW and PL are the paper's short and long side.
        const int pw = qMin(stil.PapierBreite, stil.PapierHoehe),
                  pl = qMax(stil.PapierBreite, stil.PapierHoehe);
        aktSeitencode = Scanmanager.Seitencode(fTf.GetFragebogenDateiName(), akthash, QString::number(pw),
                                               QString::number(pl));
        // Without a page code a substitute is joined from layout code and short name, so the pages
        // can still be shown. The error is kept and joined to fErgebnis.fehler after the build,
        // where it makes DruckBtnClick refuse the print.
        if (aktSeitencode.isEmpty()) {
            scanFehler = Scanmanager.LetzterFehler;
            aktSeitencode = akthash + KurzName(fTf.GetFragebogenDateiName());
        }
        // The first six characters are left out: "ABC123kunde" gives "kunde".
        stil.Kurzname = aktSeitencode.mid(6);
    }
    TSeitenBau bau(stil, fTf);
    if (ScanPrep)
        bau.NachDekoration =
            [codes = TScanCodeSeite{1, stil.Quer || stil.Heft, qMin(stil.PapierBreite, stil.PapierHoehe),
                                    qMax(stil.PapierBreite, stil.PapierHoehe), aktSeitencode,
                                    FrageBogenCodeCbx->isChecked(), stil.BogenNr, BogenNrCbx->isChecked(),
                                    NumCodePosRightCbx->isChecked()}](TCanvas& canvas, int seite,
                                                                      const TLayoutStil& s) mutable {
                if (!canvas.Painter())
                    return;
                // The captured copy starts with page 1 and gets the real page number here at each
                // call, which is why the lambda is mutable.
                codes.seite = seite;
                codes.querOderHeft = s.Quer || s.Heft;
                ScanCodesZeichnen(*canvas.Painter(), codes);
            };
    bau.SeitenAufbauen(fErgebnis);
    if (!scanFehler.isEmpty())
        fErgebnis.fehler =
            fErgebnis.fehler.isEmpty() ? scanFehler : scanFehler + QLatin1Char('\n') + fErgebnis.fehler;
    ++Baulaeufe;
    fSeiten.clear();
    for (const QPicture& p : fErgebnis.seiten)
        fSeiten.push_back(std::make_shared<const QPicture>(p));
    QStringList notiz = fErgebnis.meldungen;
    if (!fErgebnis.fehler.isEmpty()) {
        notiz.prepend(fErgebnis.fehler);
        AskUser(fErgebnis.fehler, mtWarning, mbOK);
    }
    StatusPnl->setToolTip(notiz.join(QLatin1Char('\n')));
    fStandLetzterBau = surveyStand();
    fStilVersionLetzterBau = fStilVersion;
}

void TFormularGestaltungsForm::LayoutAktualisieren() {
    if (frendered || noRendering || !fTf.FragenDBConnected())
        return;
    Sanduhr sanduhr;
    StatusPnl->setText(QStringLiteral("berechne ..."));
    // Painted at once, because the build keeps the event loop from running and the text would
    // otherwise not appear in time.
    StatusPnl->repaint();
    SeitenAufbauen();
    const int n = SeitenAnzahl();
    // The page shown stays, at most the last.
    aktPage = qBound(1, aktPage, qMax(1, n));
    // The thumbnails come first because SeiteZeigen takes the partner page of a booklet from them.
    MiniaturenAnordnen();
    SeiteZeigen(aktPage);
    frendered = true;
    const QStringList& m = fErgebnis.meldungen;
    StatusPnl->setText(m.isEmpty() ? QStringLiteral("fertig")
                                   : QStringLiteral("fertig - %1 Hinweis(e)").arg(m.size()));
    fStilVersionLetzterBau = fStilVersion;
}

void TFormularGestaltungsForm::MiniaturenAnordnen() {
    if (!MiniLayout) {
        MiniLayout = new QVBoxLayout(MiniPnl);
        MiniLayout->setContentsMargins(4, 4, 4, 4);
        MiniLayout->setSpacing(4);
        MiniLayout->setSizeConstraint(QLayout::SetFixedSize);
    }
    const int n = SeitenAnzahl();
    const bool heft = HeftBtn->isChecked();
    const int layout = heft ? 2 : 1;
    mbList->Setorientation(hochBtn->isChecked() ? TMiniaturBild::Ausrichtung::Hoch
                                                : TMiniaturBild::Ausrichtung::Quer);
    mbList->Setlayout(layout);
    // c is the number of booklet sheets at four pages each, the last perhaps not full: 6 pages
    // need 2 sheets and get 4 thumbnails. Without pages c is 1, but qMin then yields no
    // thumbnails.
    const int c = (n - 1) / 4 + 1;
    const int sichtbar = heft ? qMin(2 * c, n) : n;
    for (int i = 0; i < sichtbar; ++i) {
        TMiniaturBild* b = mbList->newBild(MiniPnl);
        b->SetTag(i + 1);
        b->SetMetafile(fSeiten[static_cast<size_t>(i)], fErgebnis.breite, fErgebnis.hoehe);
        if (heft) {
            // Pairs the pages from the outside in: with 8 pages, indexes 0 and 7, 1 and 6, 2 and
            // 5, 3 and 4 share a thumbnail. With 6 pages there is no 7 or 6, so the first two
            // stand alone.
            const int d = 4 * c - 1 - i;
            if (d < n && d != i)
                b->SetMetafile2(fSeiten[static_cast<size_t>(d)]);
        }
        connect(b, &TMiniaturBild::geklickt, this, &TFormularGestaltungsForm::SeiteZeigen);
        MiniLayout->addWidget(b);
    }
    MiniPnl->adjustSize();
}

void TFormularGestaltungsForm::SeiteZeigen(int seite) {
    const int n = SeitenAnzahl();
    if (n == 0) {
        MainMetaFile.reset();
        MainMetaFile2.reset();
        PaintBox1->update();
        return;
    }
    aktPage = qBound(1, seite, n);
    MainMetaFile = fSeiten[static_cast<size_t>(aktPage - 1)];
    MainMetaFile2.reset();
    if (TMiniaturBild* b = mbList->GetPicItem(aktPage - 1); b && b->layout() == 2)
        MainMetaFile2 = b->Metafile2();
    PaintBox1->update();
}

void TFormularGestaltungsForm::VorschauZeichnen(QPainter& p) {
    p.fillRect(PaintBox1->rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF ziel(PaintBox1->rect());
    if (MainMetaFile)
        SeiteAbspielen(p, *MainMetaFile, fErgebnis.breite, fErgebnis.hoehe, ziel);
    if (MainMetaFile2)
        SeiteAbspielen(p, *MainMetaFile2, fErgebnis.breite, fErgebnis.hoehe, ziel);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0, 0x80));
    p.drawText(QRect(2, 2, 60, 24), Qt::AlignLeft | Qt::AlignTop, QString::number(aktPage));
}

// ------------------------------------------------------------------------------------ hit test

QString TFormularGestaltungsForm::PositionSuchen(int seite, int X, int Y) {
    // Mouse pixels become page units: in a preview 1050 wide, a click at 500 on a page 2100 wide
    // lies at 1000.
    const int w = PaintBox1->width(), h = PaintBox1->height();
    const int x = w > 0 ? qRound(double(fErgebnis.breite) * X / w) : 0;
    const int y = h > 0 ? qRound(double(fErgebnis.hoehe) * Y / h) : 0;
    // VorschauMaus reads this flag after the search, so a hit from an earlier click must not
    // linger.
    ZwischenTextClicked = false;
    const QString seiteText = QString::number(seite);
    // Returns the name of the first entry that fits kind, page and point, or an empty text.
    // Counted from 0, field 0 is the kind, 1 the page, 6 to 9 the rectangle and 10 a further kind.
    auto suche = [&](QChar art, bool nurZwischen) -> QString {
        for (const QString& z : fErgebnis.Positionsliste.Zeilen) {
            const QStringList f = z.split(QLatin1Char(';'));
            if (f.size() < 11 || f.at(0) != QString(art) || f.at(1) != seiteText)
                continue;
            if (nurZwischen && f.at(10) != QLatin1String("z"))
                continue;
            const int x1 = f.at(6).toInt(), y1 = f.at(7).toInt(), x2 = f.at(8).toInt(), y2 = f.at(9).toInt();
            // Left and top edges belong to the box, right and bottom do not, so two adjoining
            // boxes never both claim a point.
            if (x1 <= x && x < x2 && y1 <= y && y < y2) {
                // Deliberate: a page text ("h") is named by its kind whatever its field 5 holds. In
                // reprint mode the survey module writes the last question number into fields 5
                // and 6 of every page text, which made the heading and the closing text of later
                // pages open the question builder.
                if (art == QLatin1Char('h'))
                    return f.at(10);
                // A "0" in field 4 is not passed on as a question number; field 10 is returned
                // instead, except in the search for interim texts.
                return f.at(4) == QLatin1String("0") && !nurZwischen ? f.at(10) : f.at(4);
            }
        }
        return QString();
    };
    // The order settles overlaps: page texts come first, then interim texts, then questions.
    QString r = suche(QLatin1Char('h'), false);
    if (r.isEmpty()) {
        r = suche(QLatin1Char('t'), true);
        if (!r.isEmpty())
            ZwischenTextClicked = true;
    }
    if (r.isEmpty())
        r = suche(QLatin1Char('f'), false);
    // A miss gives the position on the page, such as "1000  742". That is at least four characters
    // long and no number, so a double click there opens nothing.
    return r.isEmpty() ? QStringLiteral("%1  %2").arg(x).arg(y) : r;
}

// Qt sends a press before a double click, so the double click searches again at the point which
// that press stored.
void TFormularGestaltungsForm::VorschauMaus(QMouseEvent* e, bool doppel) {
    if (!doppel) {
        lastclickpos = e->position().toPoint();
        const QString r = PositionSuchen(aktPage, lastclickpos.x(), lastclickpos.y());
        PageNrPnl->setText(r);
        bool zahl = false;
        const int n = r.toInt(&zahl);
        if (zahl)
            clickedFrageNr = n;
        if (e->button() == Qt::RightButton)
            (zahl ? FragenMenu : TextMenu)->popup(e->globalPosition().toPoint());
        return;
    }
    const QString r = PositionSuchen(aktPage, lastclickpos.x(), lastclickpos.y());
    PageNrPnl->setText(r);
    if (r.size() < 1 || r.size() > 3)
        return;
    bool zahl = false;
    const int n = r.toInt(&zahl);
    if (zahl) {
        clickedFrageNr = n;
        if (ZwischenTextClicked)
            ZwischentexteClick(n);
        else
            FrageBearbeiten();
    } else if (r.size() == 1) {
        // A single letter is the kind of a page text; other results that are not numbers do
        // nothing.
        TextBearbeiten();
    }
}
