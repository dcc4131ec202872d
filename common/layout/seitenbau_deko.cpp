// Page decorations: logo, title, salutation, closing text with its QR picture, pictures named in
// texts, header and footer lines with their macros, scanner frame and corner marks, printer test
// frame.
#include "common/layout/seitenbau.h"

#include "common/base/textutils.h"
#include "common/layout/stildateien.h"
#include "common/surveydb/texttags.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

// Draws what surrounds the questions: logo, title, salutation, closing text, header and footer
// lines, scanner marks and the printer test frame. Title, salutation and closing text flow through
// the shared fFrame and leave a position record, while header and footer use a frame of their own.
// LogoZeichnen has to run before the title and the header line, because fLogoTop, fLogoSichtbar
// and fLogoBreite decide where these begin and end. BildLaden answers an unreadable picture with a
// null image and a note in fBildFehler, so the build goes on without it.
QImage TSeitenBau::BildLaden(const QString& datei, const QString& wofuer) {
    QImage bild;
    if (!bild.load(datei)) {
        fBildFehler << QStringLiteral("%1 \"%2\" ist kein lesbares Bild und wurde nicht gedruckt.")
                           .arg(wofuer, QFileInfo(datei).fileName());
        return {};
    }
    return bild.convertToFormat(QImage::Format_Indexed8);
}

void TSeitenBau::LogoZeichnen(TCanvas& canvas, int seite) {
    // The defaults come first because the early returns below leave the page without a logo;
    // fLogoTop = 0 and fLogoSichtbar = false then keep TitelZeichnen and LogoUeberstand from
    // making room for one.
    fLogoBreite = 148;
    fLogoHoehe = 80;
    fLogoX = 1700;
    fLogoTop = 0;
    fLogoSichtbar = false;
    if (!fStil.LogoZeigen)
        return;
    QString datei = LogoBildSuchen(fTexte.Ordner);
    if (datei.isEmpty())
        datei = LogoBildSuchen(fStil.ProgrammOrdner);
    if (datei.isEmpty())
        return;
    // Loaded once and kept for the later pages. The flag is set after a failed load too, so the
    // note on an unreadable logo is not repeated page by page.
    if (!fLogoGeprueft) {
        fLogo = BildLaden(datei, QStringLiteral("Das Logo"));
        fLogoGeprueft = true;
    }
    if (fLogo.isNull())
        return;
    fLogoBreite = fLogo.width();
    // Pages after the first get height 0. A logo 100 high at the top of page 1 gives fLogoTop =
    // 100 + 45 = 145, which moves header line and title down by that much.
    fLogoHoehe = seite == 1 ? fLogo.height() + (fStil.LogoOben ? 45 : 0) : 0;
    const TRect& r = fStil.Rand;
    fLogoY = fStil.ScanPrep ? r.Top - 5 + fScanTopExtra : (fStil.Quer ? 50 : 70);
    fLogoX = fBreite - r.Right - 5 - fLogoBreite;
    if (fStil.LogoOben) {
        fLogoX = fStil.Quer ? r.Left - 5 : r.Left;
        fLogoTop = fLogoHoehe;
    }
    if (seite == 1) {
        canvas.Draw(fLogoX, fLogoY, fLogo);
        fLogoSichtbar = true;
    }
}

int TSeitenBau::LogoUeberstand() const {
    // A logo above the title is already covered by fLogoTop; one at the side can reach below the
    // text. With fLogoY = 70 and height 100 it ends at 170, so a position of 150 yields 20.
    if (!fLogoSichtbar || fStil.LogoOben)
        return 0;
    const int b = fLogoY + fLogoHoehe;
    const int y = fFrame->AktPos().y();
    return y < b - 1 ? b - y : 0;
}

void TSeitenBau::TitelZeichnen(TCanvas& canvas) {
    TTextFrame& tf = *fFrame;
    const TRect a = Bereich(fSeite);
    const int rechts = a.Right - (fLogoSichtbar && !fStil.LogoOben ? fLogoBreite : 0);
    // The frame begins below logo and header line and ends 5 above the footer's frame, so the
    // flowing text stays out of both.
    tf.MakeFrame(TRect{a.Left, a.Top + fLogoTop + fKopfHoehe, rechts, a.Bottom - fFussHoehe - 5});
    fSpalte = 1;
    canvas.Font = fStil.HeaderFont;
    const int y0 = tf.AktPos().y();
    QString seitenText;
    if (fSeite > 1) {
        canvas.Font.SetSize(fStil.HeaderFont.Size() / 2);
        seitenText = QStringLiteral("  Seite %1").arg(fSeite);
    }
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    tf.SetExpandableState(true);
    const QString marke = QStringLiteral("&[page]");
    // The page number is added here when neither header nor footer prints it through the macro, so
    // that it does not appear twice.
    if (!fTexte.KopfZeile.contains(marke) && !fTexte.FussZeile.contains(marke))
        tf.FillFrame(fStil.HeaderText + QStringLiteral(" ") + seitenText, Qt::white, true);
    else
        tf.FillFrame(fStil.HeaderText, fStil.HeaderBG, true);
    fPos->BereichSatz(fSeite, 1, tf.zeilencount(), QLatin1Char('t'), tf.AktPos().x(), y0, tf.right(), tf.AktPos().y(),
                      tf.hangPos());
}

bool TSeitenBau::BildZeichnen(const QString& datei) {
    if (datei.isEmpty() || !QFileInfo(datei).isFile())
        return false;
    const QImage bild = BildLaden(datei, QStringLiteral("Das Bild"));
    if (bild.isNull())
        return false;
    // True means that the picture found no room, which AnhangZeichnen turns into status 1. A
    // missing or unreadable picture gives false, like one that was placed.
    return fFrame->BildEinfuegen(bild);
}

void TSeitenBau::AnredeZeichnen() {
    TTextFrame& tf = *fFrame;
    const QString text = fTexte.Anrede;
    if (text.trimmed().isEmpty())
        return;
    tf.AttributeAus();
    fCanvas->Font = fStil.AnredeFont;
    const int y0 = tf.FillPos();
    QString bild;
    bool bildZuerst = false;
    const qsizetype p = text.indexOf(QLatin1String("img src=\""), 0, Qt::CaseInsensitive);
    if (p >= 0) {
        const qsizetype start = p + 9;
        const qsizetype ende = text.indexOf(QLatin1Char('"'), start);
        if (ende > start) {
            // Pictures are named without folder and are taken from the survey's folder only.
            const QString name = QFileInfo(text.mid(start, ende - start)).fileName();
            if (!name.isEmpty())
                bild = fTexte.Ordner + name;
            // A tag at the very start puts the picture before the text: "<img src=" has p = 1.
            // From p = 4 on the picture follows the text.
            bildZuerst = p < 4;
        }
    }
    if (bildZuerst)
        BildZeichnen(bild);
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    tf.SetExpandableState(false);
    const QStringList zeilen = MemoLines(text);
    for (int i = 0; i < zeilen.size(); ++i)
        if (tf.FillFrame(zeilen.at(i), fStil.Anredebg, i == zeilen.size() - 1))
            break;
    if (!bildZuerst)
        BildZeichnen(bild);
    fPos->BereichSatz(fSeite, fSpalte, tf.zeilencount(), QLatin1Char('a'), tf.AktPos().x(), y0, tf.right(),
                      tf.AktPos().y(), tf.hangPos());
}

int TSeitenBau::AnhangZeichnen() {
    TTextFrame& tf = *fFrame;
    const QString text = fTexte.Anhang.section(QLatin1Char('|'), 0, 0);
    const int y0 = tf.AktPos().y();
    int r = 0;
    // The QR picture as the layout window's switch sees it (switched off: not found).
    if (BildZeichnen(QrBildSuchen(fTexte.Ordner).an))
        r = 1;
    tf.AttributeAus();
    fCanvas->Font = fStil.AnredeFont;
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    tf.SetExpandableState(true);
    const QStringList zeilen = MemoLines(text);
    // If the picture found no room, r is already 1 and the text is skipped, so the caller sees the
    // closing text as one unit that failed.
    for (int i = 0; r == 0 && i < zeilen.size(); ++i)
        r = tf.FillFrame(zeilen.at(i), fStil.Anredebg, i == zeilen.size() - 1);
    fPos->BereichSatz(fSeite, fSpalte, tf.zeilencount(), QLatin1Char('z'), tf.AktPos().x(), y0, tf.right(),
                      tf.AktPos().y(), tf.hangPos());
    return r;
}

QString TSeitenBau::PlatzhalterErsetzen(const QString& text) const {
    QString s = text;
    const QLocale l = QLocale::system();
    s.replace(QLatin1String("&[page]"), QString::number(fSeite));
    // Date and time come from the style record and not from the clock, so the pages of one build
    // agree.
    s.replace(QLatin1String("&[date]"), l.toString(fStil.Zeitpunkt.date(), QLocale::ShortFormat));
    s.replace(QLatin1String("&[time]"), l.toString(fStil.Zeitpunkt.time(), QLocale::ShortFormat));
    s.replace(QLatin1String("&[file]"), fTexte.DateiName);
    s.replace(QLatin1String("&[folder]"), fTexte.Pfad);
    // The macro leaves no text; header and footer look for it in the unreplaced text and draw the
    // rule themselves.
    s.replace(QLatin1String("&[line]"), QString());
    return s;
}

void TSeitenBau::KopfZeileZeichnen(TCanvas& canvas) {
    const QStringList zeilen = MemoLines(fTexte.KopfZeile);
    if (zeilen.isEmpty())
        return;
    // Each page carries its header over its own area (the right half of a booklet sheet too).
    const TRect a = Bereich(fSeite);
    // A local frame leaves the fill position of fFrame untouched. It covers the strip of
    // fKopfHoehe that TitelZeichnen keeps free.
    TTextFrame tf;
    tf.SetCanvas(&canvas);
    tf.MakeFrame(TRect{a.Left, a.Top + fLogoTop, a.Right, a.Top + fLogoTop + fKopfHoehe});
    canvas.Font = fStil.HeadLineFont;
    canvas.Font.SetSize(RundeGerade(fStil.HeadLineFont.Size() * 2.54));
    canvas.BrushClear = true;
    for (const QString& z : zeilen)
        tf.FillFrame(PlatzhalterErsetzen(z), Qt::white, true);
    if (fTexte.KopfZeile.contains(QLatin1String("&[line]")))
        tf.HorLine(1);
    tf.OutPutFrame(true);
}

void TSeitenBau::FussZeileZeichnen(TCanvas& canvas) {
    const QStringList zeilen = MemoLines(fTexte.FussZeile);
    if (zeilen.isEmpty())
        return;
    const TRect a = Bereich(fSeite);
    TTextFrame tf;
    tf.SetCanvas(&canvas);
    tf.MakeFrame(TRect{a.Left, a.Bottom - fFussHoehe, a.Right, a.Bottom + 20});
    canvas.Font = fStil.FootLineFont;
    canvas.Font.Height = 15;
    canvas.BrushClear = true;
    tf.FillFrame(QString(), Qt::white, true);
    tf.VerSpace(50);
    if (fTexte.FussZeile.contains(QLatin1String("&[line]")))
        tf.HorLine(1);
    // The spacer line above was set with height 15, so the font has to be restored before the
    // footer text.
    canvas.Font = fStil.FootLineFont;
    canvas.Font.SetSize(RundeGerade(fStil.FootLineFont.Size() * 2.54));
    for (const QString& z : zeilen)
        tf.FillFrame(PlatzhalterErsetzen(z), Qt::white, true);
    tf.OutPutFrame(true);
}

void TSeitenBau::ScannerMarkenZeichnen(TCanvas& c) {
    // The top edge sits lower by fScanTopExtra: with 50 it lies at y = 150, while the other three
    // sides keep a distance of 100.
    const int T = fScanTopExtra + 100;
    const int W = fBreite, H = fHoehe;
    if (fStil.GrauerRahmen) {
        c.PenColor = QColor(128, 128, 128);
        c.PenWidth = 1;
        c.BrushClear = true;
        c.Rectangle(100, T, W - 100, H - 100);
    }
    c.PenColor = Qt::black;
    c.PenWidth = 2;
    const int a = fStil.profil.eckenArm;
    c.Polyline({QPoint(100 + a, T), QPoint(100, T), QPoint(100, T + a)});
    c.Polyline({QPoint(W - 100 - a, T), QPoint(W - 100, T), QPoint(W - 100, T + a)});
    c.Polyline({QPoint(100 + a, H - 100), QPoint(100, H - 100), QPoint(100, H - 100 - a)});
    c.Polyline({QPoint(W - 100 - a, H - 100), QPoint(W - 100, H - 100), QPoint(W - 100, H - 100 - a)});
    c.PenStyle = Qt::SolidLine;
    c.PenWidth = 1;
}

void TSeitenBau::DruckerTestZeichnen(TCanvas& c) {
    const int W = fBreite, H = fHoehe;
    c.PenColor = Qt::red;
    c.PenWidth = 1;
    c.Polyline({QPoint(1, 1), QPoint(W - 1, 1), QPoint(W - 1, H - 1), QPoint(1, H - 1), QPoint(1, 1)});
    // TestRand holds margins, so right and bottom count back from the page edge: width 2100 with
    // Right = 50 gives x = 2050.
    const TRect& r = fStil.TestRand;
    c.PenColor = QColor(128, 128, 128);
    c.PenStyle = Qt::DotLine;
    c.BrushClear = true;
    c.Rectangle(r.Left, r.Top, W - r.Right, H - r.Bottom);
    c.PenStyle = Qt::SolidLine;
    c.PenColor = Qt::black;
}
