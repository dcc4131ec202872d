// Page building: the page loop, the page filler and the question dispatcher.
#include "common/layout/seitenbau.h"
#include "platform/file/gruppenordner.h"

#include "common/base/progress.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"

#include <QDir>
#include <QPainter>

TSeitenBau::TSeitenBau(const TLayoutStil& stil, TTableForm& tf) : fStil(stil), fTf(tf) {}

TSeitenBau::~TSeitenBau() = default;

// Adds each text only once, since the same notice can come up on several pages. Without a result
// to write to, the text is dropped.
void TSeitenBau::meldung(const QString& text) {
    if (fErgebnis && !fErgebnis->meldungen.contains(text))
        fErgebnis->meldungen.append(text);
}

// Builds the pages one after the other: each pass records one QPicture, lets FragenSetzen fill it
// from fNaechsteFrage on, completes the positions of that page and then draws what depends on
// them. The position list lives in the caller's result and grows over all pages. A failed write is
// noted in `fehler` but does not stop the loop; the pages are still delivered, with `ok` false.
bool TSeitenBau::SeitenAufbauen(TLayoutErgebnis& ergebnis) {
    ergebnis = TLayoutErgebnis();
    fErgebnis = &ergebnis;
    fPos = &ergebnis.Positionsliste;
    TCanvas::BreitenVergessen();
    fEinmalGescheitert.clear();
    fAnhangEinmalGescheitert = false;
    fLogoGeprueft = false;
    fBildFehler.clear();
    QString err;
    if (!LayoutFragenLesen(fTf, fStil.Spaltenstarts, fFragen, fTexte, &err)) {
        ergebnis.fehler = err;
        return false;
    }

    // Page geometry. Scanner preparation prints portrait with its own margins.
    fBreite = fStil.PapierBreite;
    fHoehe = fStil.PapierHoehe;
    fScanTopExtra = fStil.Heften ? 100 : 50;
    // Changes the builder's own copy of the style, so everything later in the build sees portrait
    // without booklet. The top margin is 210 with stapling and 160 without.
    if (fStil.ScanPrep) {
        if (fBreite > fHoehe)
            std::swap(fBreite, fHoehe);
        fStil.Quer = false;
        fStil.Heft = false;
        fStil.Rand = TRect{110, fScanTopExtra + 110, 110, 140};
    }
    ergebnis.breite = fBreite;
    ergebnis.hoehe = fHoehe;
    const TRect& r = fStil.Rand;
    // The inner insets are multiplied by ten to get page units; right and bottom keep a further 10
    // units free.
    TRect basis{r.Left + 10 * fStil.innenLinks, r.Top + 10 * fStil.innenOben,
                fBreite - r.Right - 10 - 10 * fStil.innenRechts, fHoehe - r.Bottom - 10 - 10 * fStil.innenUnten};
    fBereich1 = basis;
    fBereich2 = basis;
    // A booklet sheet has two areas, each ending 100 units from the middle: on a sheet 2970 wide
    // the left one stops at 1385 and the right one starts at 1585.
    if (fStil.Heft) {
        fBereich1.Right = fBreite / 2 - 100;
        fBereich2.Left = fBreite / 2 + 100;
    }
    const int n = qBound(1, fStil.Spalten, 4);
    fStil.Spalten = n;
    // n columns have n - 1 gaps of 50 between them. An area 1880 wide gives two columns of (1880 +
    // 50 - 100) / 2 = 915, and 915 + 50 + 915 is 1880 again.
    fSpaltenbreite = (fBereich1.Width() + 50 - 50 * n) / n;

    fPos->Clear();
    // The same seven fields in the same order as a line of the scan list, but separated by "|".
    const QString info = QStringList{fStil.LayoutCode, fTexte.DateiName, fStil.Kurzname,
                                     QLocale::system().toString(fStil.Zeitpunkt, QLocale::ShortFormat),
                                     QStringLiteral("0"), QString::number(fBreite), QString::number(fHoehe)}
                             .join(QLatin1Char('|'));
    fPos->SeitenKopfSatz(fStil.Heften, fBreite, fHoehe, info);

    fSeite = 1;
    fNaechsteFrage = 1;
    fAktKoppel = fAltKoppel = 0;
    fKoppelStart = false;
    fErsterDurchgang = true;
    fKommentarAb = fAnleitungAb = 0;
    // True as long as the closing text still has to be set; FragenSetzen takes it and returns its
    // new state.
    bool offen = true;
    TProgressScope fortschritt(QStringLiteral("Seiten werden berechnet"), qMax(1, FrageAnzahl()));
    for (;;) {
        // Marks where this page's entries begin, so that the clean-up after FragenSetzen can start
        // there and not at the earlier pages.
        const int seitenStart = fPos->Count();
        QPicture bild;
        bild.setBoundingRect(QRect(0, 0, fBreite, fHoehe));
        QPainter painter(&bild);
        TCanvas canvas(&painter);
        offen = FragenSetzen(canvas, offen);

        // Both steps change the position list and must come before KaestenZeichnen, which draws
        // the boxes from it.
        fPos->OffeneRahmenLoeschen(seitenStart);
        fPos->SpaltenausgleichAnwenden(fSeite, seitenStart);
        // A reprint sends the list through positions.txt: it is saved, fTf adds the answers, and
        // it is loaded again, so the answers are present when the boxes are drawn.
        if (fStil.Reprint) {
            const QString posName = fTexte.Ordner + QStringLiteral("positions.txt");
            QString e;
            if (!fPos->Speichern(posName, &e)) {
                ergebnis.fehler = QStringLiteral("Die Positionsliste %1 konnte nicht geschrieben werden.\n%2").arg(posName, e);
            } else {
                fTf.fVorbelegungszeile = fStil.Vorbelegung;
                if (!fTf.erweiterePosListUmAntworten(fStil.SetNr))
                    ergebnis.fehler = QStringLiteral("Die Antworten konnten nicht eingetragen werden.\n%1").arg(fTf.LastError());
                else if (!fPos->Laden(posName, &e))
                    ergebnis.fehler = e;
            }
        }
        fPos->KaestenZeichnen(canvas, fSeite, fStil.ScanPrep, fStil.Reprint,
                              fStil.profil.kastenGrau && fStil.KreuzFarbe != 0 ? TLayoutStil::KreuzFarbeVon(fStil.KreuzFarbe)
                                                                               : QColor(Qt::black),
                              fStil.ItemsFont);
        if (KopfFussRegel(fTexte.KopfSeiten))
            KopfZeileZeichnen(canvas);
        if (KopfFussRegel(fTexte.FussSeiten))
            FussZeileZeichnen(canvas);
        if (fStil.ScanPrep)
            ScannerMarkenZeichnen(canvas);
        if (fStil.DruckerTest)
            DruckerTestZeichnen(canvas);
        if (NachDekoration)
            NachDekoration(canvas, fSeite, fStil);
        // The picture is complete only after the painter has ended, so it is stored after this.
        painter.end();
        ergebnis.seiten.push_back(bild);
        // The number of the last question finished by the end of this page, 0 if there was none
        // yet.
        ergebnis.letzteFragen.append(qMax(0, fNaechsteFrage - 1));
        // The page just completed stays in the result, but the build does not count as ok.
        if (fortschritt.cancelled()) {
            ergebnis.abgebrochen = true;
            break;
        }
        const bool weiter = (fNaechsteFrage <= FrageAnzahl() && fSeite < 32) || offen;
        if (!weiter)
            break;
        ++fSeite;
    }

    // The position files, written once per build.
    auto schreiben = [&](const QString& name) {
        QString e;
        // Keeps the first error; a later one does not overwrite it.
        if (!fPos->Speichern(fTexte.Ordner + name, &e) && ergebnis.fehler.isEmpty())
            ergebnis.fehler = QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.\n%2").arg(fTexte.Ordner + name, e);
    };
    if (fPos->Count() > 0)
        schreiben(QStringLiteral("kaesten.txt"));
    if (fStil.ScanPrep) {
        if (!OrdnerAnlegen(fTexte.Ordner + QStringLiteral("positions")) && ergebnis.fehler.isEmpty())
            ergebnis.fehler = QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(fTexte.Ordner + QStringLiteral("positions"));
        schreiben(QStringLiteral("positions.txt"));
    }
    ergebnis.ok = ergebnis.fehler.isEmpty() && !ergebnis.abgebrochen;
    // The result belongs to the caller, so no pointer to it is kept after the build.
    fErgebnis = nullptr;
    return ergebnis.ok;
}

// One rule for head and foot lines alike; a value other than 0, 1 or 2 prints none.
bool TSeitenBau::KopfFussRegel(int regel) const {
    switch (regel) {
    case 0: return true;
    case 1: return fSeite == 1;
    case 2: return fSeite > 1;
    default: return false;
    }
}

// Fills one page column by column and returns whether the closing text is still open. `status`
// steers it: 0 means set, 999 a wanted column break, 1001 a text split at the column's end, and
// other values below 999 that the question did not fit. Any value but 0 ends the column;
// fNaechsteFrage moves on only when a question is finished or given up, so an unfinished one is
// taken up again in the next column or page.
bool TSeitenBau::FragenSetzen(TCanvas& canvas, bool anhangOffen) {
    fCanvas = &canvas;
    canvas.PenColor = Qt::black;
    canvas.PenWidth = 1;
    canvas.PenStyle = Qt::SolidLine;
    canvas.BrushClear = true;
    canvas.Font.Color = Qt::black;
    fKaestchen = QStringLiteral("   ");

    fFrame = std::make_unique<TTextFrame>();
    TTextFrame& tf = *fFrame;
    tf.SetCanvas(&canvas);
    tf.SetPositionsliste(&fPos->Zeilen);
    tf.SetSpaltenAusgleich(fStil.design == 1 && fStil.Spaltenstarts.trimmed().isEmpty());
    canvas.Font = fStil.ItemsFont;
    const int h = std::abs(canvas.Font.Height);
    fBoxH = RundeGerade(0.7 * h);
    fBoxDx = RundeGerade(1.4 * canvas.TextWidth(QStringLiteral("[")));
    fBoxDy = RundeGerade(0.325 * h);
    // fEndeLetzte is the lower end of the last question set, fEndeSpalte that end kept across a
    // column change. Both serve to close question frames at the right height.
    fEndeLetzte = fEndeSpalte = 0;
    tf.SetZeilenDistanz(fStil.ZeilenAbstand);
    tf.SetItemDistanz(fStil.ItemAbstand);

    LogoZeichnen(canvas, fSeite);
    // Only the heights are worked out here, the lines are drawn after the questions. Two foot
    // lines of text height 40 take 2 * 56 + 15 = 127 units, kept free on each page even where the
    // rule prints no foot line.
    fKopfHoehe = fFussHoehe = 0;
    const QStringList kopf = MemoLines(fTexte.KopfZeile), fuss = MemoLines(fTexte.FussZeile);
    if (!kopf.isEmpty()) {
        canvas.Font = fStil.HeadLineFont;
        canvas.Font.SetSize(RundeGerade(fStil.HeadLineFont.Size() * 2.54));
        fKopfHoehe = static_cast<int>(kopf.size()) * RundeGerade(canvas.TextHeight() * 1.2) + 15;
    }
    if (!fuss.isEmpty()) {
        canvas.Font = fStil.FootLineFont;
        canvas.Font.SetSize(RundeGerade(fStil.FootLineFont.Size() * 2.54));
        fFussHoehe = static_cast<int>(fuss.size()) * RundeGerade(canvas.TextHeight() * 1.4) + 15;
    }

    const TRect bereich = Bereich(fSeite);
    TitelZeichnen(canvas);
    if (fSeite == 1 && fStil.AnredeBreit)
        AnredeZeichnen();
    fSpaltenTop = tf.FillPos() + 20;
    tf.OutPutFrame(true);

    canvas.Font = fStil.FrageFont;
    // The hanging indent leaves room for three-digit numbers. TextWidth measures in the current
    // font, so the question font has to be set before.
    tf.SethangPos(fStil.OhneNummern ? 20 : canvas.TextWidth(QStringLiteral("200. ")));
    canvas.Font = fStil.ItemsFont;
    tf.SetTabRight(canvas.TextWidth(QStringLiteral("    W ") + fKaestchen));

    bool letzteGeschlossen = false;
    int zuletztGesetzt = 0;
    TProgressScope fortschritt(QString(), qMax(1, FrageAnzahl()));
    for (int j = 1; j <= fStil.Spalten; ++j) {
        fSpalte = j;
        // With 915 wide columns and the area starting at 110, the second column starts at 110 +
        // 965 = 1075.
        TRect spalte{bereich.Left + (fSpaltenbreite + 50) * (j - 1), fSpaltenTop, 0, bereich.Bottom - fFussHoehe - 15};
        spalte.Right = spalte.Left + fSpaltenbreite;
        tf.MakeFrame(spalte);
        int status = 0;
        bool spalteLeer = true;
        if (fSeite == 1 && j == 1 && !fStil.AnredeBreit) {
            if (LogoUeberstand() > 0)
                tf.SetIndentright(fLogoBreite);
            AnredeZeichnen();
            tf.SetIndentright(0);
            if (!fTexte.Anrede.trimmed().isEmpty())
                spalteLeer = false;
            if (fStil.Leerzeile)
                tf.VerSpace(fStil.LeerSize);
            if (fStil.Trennlinie)
                tf.HorLine(3);
            tf.MarkLastLine();
        }
        // A break wanted before question 1 leaves the first column without questions.
        // fErsterDurchgang turns false after that column, otherwise question 1 would be put off
        // for ever.
        if (fNaechsteFrage == 1 && fErsterDurchgang && FrageAnzahl() > 0 && Frage(1).Spaltenumbruch) {
            status = 999;
        } else if (fNaechsteFrage <= FrageAnzahl()) {
            // A block that goes on in a new column counts as newly opened: with fAltKoppel at 0,
            // FrageZeichnen draws its head again.
            if (fAktKoppel != 0 && Frage(fNaechsteFrage).Gruppe == fAktKoppel && imBlock(Frage(fNaechsteFrage)))
                fAltKoppel = 0;
            while (fNaechsteFrage <= FrageAnzahl() && status == 0) {
                const int q = fNaechsteFrage;
                // The state before the question is noted here: line mark, position and number of
                // entries. It is needed to take the question back if it has to be given up.
                tf.MarkLastLine();
                const int marke = tf.zeilencount() - 1;
                const QPoint vorher = tf.AktPos();
                const int posVorher = fPos->Count();
                fAktFrage = q;
                if (!fortschritt.step(q, QStringLiteral("berechne:  Seite %1  Frage %2").arg(fSeite).arg(q)))
                    break;
                status = FrageZeichnen(q);
                if (status == 0) {
                    // Inside a block nothing is added between the rows; the space after the block
                    // comes from FrageZeichnen when the next question leaves it.
                    if (fAktKoppel == 0) {
                        fKoppelBg = Qt::white;
                        if (fStil.Leerzeile)
                            tf.VerSpace(fStil.LeerSize);
                        if (fStil.Trennlinie)
                            tf.HorLine(1);
                    }
                    fEndeLetzte = tf.AktPos().y();
                    tf.MarkLastLine();
                    zuletztGesetzt = q;
                    spalteLeer = false;
                    fKommentarAb = fAnleitungAb = 0;
                    ++fNaechsteFrage;
                    if (fNaechsteFrage <= FrageAnzahl() && Frage(fNaechsteFrage).Spaltenumbruch)
                        status = 999;
                } else if (status != 1001 && status < 999 && spalteLeer) {
                    // The question does not fit an empty column: on a later page it never will.
                    if (fSeite > 1 || fEinmalGescheitert.contains(q)) {
                        // Giving up means removing the question's entries and lines, then going on
                        // with the next question in the same column. Without this the same
                        // question would be tried on page after page.
                        while (fPos->Count() > posVorher)
                            fPos->Zeilen.removeLast();
                        tf.Zuruecknehmen(marke, vorher);
                        meldung(QStringLiteral("Frage %1 ist zu lang für eine Spalte und wurde nicht gesetzt.").arg(q));
                        fKommentarAb = fAnleitungAb = 0;
                        fAktKoppel = fAltKoppel = 0;
                        ++fNaechsteFrage;
                        status = 0;
                        if (fNaechsteFrage <= FrageAnzahl() && Frage(fNaechsteFrage).Spaltenumbruch)
                            status = 999;
                    } else {
                        // On page 1 the title or the salutation may have taken the room, so the
                        // question gets one more try in the next column.
                        fEinmalGescheitert.append(q);
                    }
                }
            }
        }
        fErsterDurchgang = false;
        // Only a column ended by a break or an overflow is adjusted; one that simply ran out of
        // questions keeps its natural spacing.
        if (status == 0) {
            tf.SetFrameColAdjust(TColAdjust::canoAdjust);
            tf.SetAktColAdjust(TColAdjust::canoAdjust);
        } else {
            tf.SetFrameColAdjust(TColAdjust::caParagraphs);
            tf.SetAktColAdjust(TColAdjust::caParagraphs);
            if (status == 1001) {
                // The lines of the split text set here stay; its question goes on in the next column.
                fPos->FrageRahmenSchliessen(fAktFrage, fEndeSpalte, RahmenGrenze());
                fEndeSpalte = 0;
            } else {
                // The question that overflowed is drawn anew in the next column, so its entries
                // from this attempt must go.
                if (status < 999)
                    fPos->UeberlaufEntfernen();
                // The frame of the last question set here is still open; FrageZeichnen closes it
                // at this height when it starts the next one.
                fEndeSpalte = fEndeLetzte;
            }
        }
        // The closing text follows once all questions are set and this column was not ended by a
        // break or overflow. If it does not fit, its entries are removed and it stays open for the
        // next column.
        if (fNaechsteFrage > FrageAnzahl() && anhangOffen && status == 0) {
            if (!letzteGeschlossen && FrageAnzahl() > 0) {
                fPos->FrageRahmenSchliessen(FrageAnzahl(), tf.AktPos().y() - 10, RahmenGrenze());
                letzteGeschlossen = true;
            }
            const int marke = tf.zeilencount() - 1;
            const QPoint vorher = tf.AktPos();
            const int posVorher = fPos->Count();
            const int r = AnhangZeichnen();
            if (r == 0) {
                tf.MarkLastLine();
                anhangOffen = false;
                fKommentarAb = 0;
            } else {
                while (fPos->Count() > posVorher)
                    fPos->Zeilen.removeLast();
                // Same rule as for a question: a failure in an empty column on page 1 is forgiven
                // once, the next one drops the text with a notice.
                if (spalteLeer && (fSeite > 1 || fAnhangEinmalGescheitert)) {
                    tf.Zuruecknehmen(marke, vorher);
                    meldung(QStringLiteral("Der Schlusstext ist zu lang für eine Spalte und wurde nicht gesetzt."));
                    anhangOffen = false;
                } else if (spalteLeer) {
                    fAnhangEinmalGescheitert = true;
                }
            }
        }
        tf.OutPutFrame(true);
    }
    // No further question follows on this page to close the last frame, so it is closed here.
    if (zuletztGesetzt > 0 && fEndeLetzte > 0)
        fPos->FrageRahmenSchliessen(zuletztGesetzt, fEndeLetzte, RahmenGrenze());
    for (const QString& b : std::as_const(fBildFehler))
        meldung(b);
    fBildFehler.clear();
    // The frame holds a pointer to this page's canvas, which does not outlive the page, so it is
    // released with it.
    fFrame.reset();
    return anhangOffen;
}

// Questions of type "a" join a block only with fewer items than the limit: with blockAMaxItems at
// 8, seven items still join and eight stand alone.
bool TSeitenBau::imBlock(const TLayoutFrage& f) const {
    if (f.Gruppe == 0 || !fStil.profil.blockTypen.contains(f.Typ))
        return false;
    if (f.Typ == QLatin1Char('a'))
        return f.Itemcount < fStil.profil.blockAMaxItems;
    return true;
}

// Sets one question from top to bottom: heading, comment, block head or question text,
// instruction, answers. Each step runs only while `status` is 0, so the first one that does not
// fit skips the rest and its code goes back to FragenSetzen. After a split text the next call
// resumes at fKommentarAb or fAnleitungAb and leaves out what is already set.
int TSeitenBau::FrageZeichnen(int nr) {
    TTextFrame& tf = *fFrame;
    const TLayoutFrage& f = Frage(nr);
    tf.AttributeAus();
    const QChar typ = f.Typ;
    fBelegt = VorbelegungHolen(nr);
    fEinzeilig = 0;
    int status = 0;
    const bool fortsetzung = fKommentarAb > 0 || fAnleitungAb > 0;

    fPos->FrageSatz(fSeite, fSpalte, tf.zeilencount(), nr, typ, tf.AktPos().x(), tf.AktPos().y(), tf.right());
    // Only now is it certain where the previous question ends. If it was the last one in the
    // column before, its end is in fEndeSpalte, which is used once and then cleared.
    if (nr > 1) {
        if (fEndeSpalte > 0) {
            fPos->FrageRahmenSchliessen(nr - 1, fEndeSpalte, RahmenGrenze());
            fEndeSpalte = 0;
        } else if (fEndeLetzte > 0) {
            fPos->FrageRahmenSchliessen(nr - 1, fEndeLetzte, RahmenGrenze());
        }
    }

    fAktKoppel = imBlock(f) ? f.Gruppe : 0;
    // Leaving a block adds the space that was held back between its rows. If that does not fit,
    // the question moves on, and as fAltKoppel is updated at the end all the same, the space is
    // not repeated at the top of the next column.
    if (fAltKoppel != 0 && fAktKoppel != fAltKoppel) {
        if (fStil.Leerzeile && tf.VerSpace(fStil.LeerSize))
            status = 1;
        if (status == 0 && fStil.Trennlinie && tf.HorLine(1))
            status = 1;
        fKoppelStart = false;
    }
    const bool oeffnetBlock = fAktKoppel > 0 && fAktKoppel != fAltKoppel;
    // Within a block a heading comes only from the question that opens it or whose number is the
    // group number; a resumed question has its heading already.
    if (status == 0 && !fortsetzung && (fAktKoppel == 0 || oeffnetBlock || fAktKoppel == nr))
        UeberschriftZeichnen(f, status);
    if (status == 0 && fAnleitungAb == 0) {
        const int ab = TextBlockZeichnen(f.Kommentar, fKommentarAb, false, fStil.KommentarFont, fStil.Kommentarbg, status);
        if (status == 1001)
            fKommentarAb = ab;
    }
    if (status == 0 && oeffnetBlock) {
        fKoppelBg = Qt::white;
        fKoppelStart = true;
        fCanvas->Font = fStil.ItemsFont;
        status = BlockKopfZeichnen(f);
        // Without room for the head the block counts as not begun, so the next try opens it again.
        if (status != 0) {
            fKoppelStart = false;
            fAktKoppel = 0;
        }
    }
    // An instruction being resumed means that comment and question text already stand in an
    // earlier column.
    if (status == 0 && fAktKoppel == 0 && fAnleitungAb == 0)
        status = FrageTextZeichnen(f);
    const bool anleitung = fAktKoppel == 0 || (fKoppelStart && fStil.profil.anleitungBeiBlockStart);
    if (status == 0 && anleitung) {
        const int ab = TextBlockZeichnen(f.Anleitung, fAnleitungAb, true, fStil.HinweisFont, fStil.Hinweisbg, status);
        if (status == 1001)
            fAnleitungAb = ab;
    }
    if (status == 0) {
        // Design 1 has a fixed gap of 25 before the answers, the others the blank line of the
        // style if it is switched on.
        if (fStil.design == 1) {
            if (tf.VerSpace(25))
                status = 1;
        } else if (fStil.Leerzeile && tf.VerSpace(fStil.LeerSize)) {
            status = 1;
        }
    }
    if (status == 0) {
        fCanvas->Font = fStil.ItemsFont;
        tf.SetItemSection(true);
        // Types "a", "w" and "s" become a row of the block when in one. A type not listed here
        // sets no answers and still counts as set.
        switch (typ.unicode()) {
        case 'a':
        case 'w': status = fAktKoppel ? BlockZeileZeichnen(f) : AuswahlFrageZeichnen(f); break;
        case 's': status = fAktKoppel ? BlockZeileZeichnen(f) : SkalaZeichnen(f); break;
        case 'm':
        case 'M': status = MassZeichnen(f); break;
        case 'f':
        case 'F': status = FreitextZeichnen(f); break;
        case 'A': status = ListenTextZeichnen(f); break;
        default: break;
        }
    }
    fAltKoppel = fAktKoppel;
    tf.SetItemSection(false);
    return status;
}
