// Question renderers of the paper form: question texts, headings, texts before and after a
// question, choice items, scales, blocks of questions, number fields and writing lines. The
// renderers leave room for each tick box in the text and record every box and field in the
// position list; the boxes are drawn from there when the page is finished.
#include "common/layout/seitenbau.h"

#include "common/base/htmlurl.h"
#include "common/surveydb/texttags.h"

namespace {
// Sets the questions into the text frame and records their tick boxes and fields in the position
// list. FrageTextZeichnen writes number and text, then a renderer for the kind of question adds
// items, scale, number field or writing lines; a non-zero status tells the caller that something
// did not fit. BreitenMessen has to run before fW, fN, fB or fC are used. BlockKopfZeichnen leaves
// the box stops and the right limit of the text for the BlockZeileZeichnen calls that follow it.
// fEinzeilig, fEinzeilerTop and fBelegt carry decisions from the question text to the free text
// renderer.
const QString kBuchstabenKlein = QStringLiteral("abcdefghijklmnopqrstuvwxyz1234567890");
const QString kBuchstabenGross = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890");

bool HatText(const QStringList& zeilen) {
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            return true;
    return false;
}
} // namespace

// Records a box at tab position x in the line that begins at y. Page, column, question and frame
// line are read at the moment of the call, so callers record the boxes right before they fill the
// line that holds them.
void TSeitenBau::Kasten(int item, QChar typ, int x, int y) {
    fPos->KastenSatz(fSeite, fSpalte, fFrame->zeilencount(), fAktFrage, item, typ, x, y, fB, fFrame->hangPos(), fBoxDx,
                     fBoxDy, fBoxH);
}

// Free room between a drawn tick box and the boxes, lines and texts around it.
constexpr int kKastenAbstand = 3;

QRect TSeitenBau::KastenUmrissZeile() const {
    // Offsets relative to tab stop and line top, so top and left can be negative. With fBoxDx = 4
    // and fB = 30 the box runs from -10 to 34 before KastenUmriss widens it. Depends on fB, hence
    // on BreitenMessen.
    const int x1 = fBoxDx - 14, y1 = fBoxDy - 1;
    return TPositionsliste::KastenUmriss(x1, y1, fB + fBoxDx, fBoxH + fBoxDy + 1, fStil.ScanPrep);
}

bool TSeitenBau::KastenZeileBeginnen() {
    // The part of the outline above the line (a negative top) is added to the distance: top = -5
    // without overhang needs 3 + 5 = 8 units, so VerPlus gets 9.
    const int noetig = kKastenAbstand - KastenUmrissZeile().top() + fFrame->Ueberhang();
    // VerPlus(n) moves the fill position n - 1 down.
    return noetig <= 0 || !fFrame->VerPlus(noetig + 1);
}

bool TSeitenBau::KastenZeileBeenden(int y) {
    // Asks for just what the filled text has not already used. A row begun at 500 with outline
    // bottom 40 needs 500 + 40 + 1 + 3 = 544; if the text ended at 530, 14 are missing. The 1 is
    // there because QRect::bottom() is the last row inside.
    const int noetig = y + KastenUmrissZeile().bottom() + 1 + kKastenAbstand - fFrame->AktPos().y();
    return noetig <= 0 || !fFrame->VerPlus(noetig + 1);
}

// Has to run after BreitenMessen, which sets the starting widths, and before ItemSpaltenZeichnen,
// which turns them into tab stops. Both widths can grow here but not shrink.
void TSeitenBau::KastenPlatzSichern(const QStringList& labels) {
    // The labels are set bold and small ("^b^s"), as the text frame draws them.
    TCanvas mass;
    mass.Font = fStil.ItemsFont;
    mass.Font.Bold = true;
    mass.Font.Height = RundeGerade(mass.Font.Height / 1.4);
    int breitest = 0;
    for (const QString& l : labels)
        breitest = qMax(breitest, mass.TextWidth(TTextFrame::OhneCodes(l)));
    const QRect u = KastenUmrissZeile();
    // With labels up to 30 wide, left = -10 and right = 34, fC becomes at least 30 + 3 + 10 = 43
    // and fW at least 43 + 34 + 1 + 3 = 81. fW builds on the new fC, so the order matters.
    fC = qMax(fC, breitest + kKastenAbstand - u.left());
    fW = qMax(fW, fC + u.right() + 1 + kKastenAbstand);
}

void TSeitenBau::Text(int item, QChar art, int x1, int y1, int x2, int y2) {
    fPos->TextSatz(fSeite, fSpalte, fFrame->zeilencount(), fAktFrage, item, art, x1, y1, x2, y2, fFrame->hangPos());
}

// Derives the widths from the item font: fC is the box stop and fW the text stop within an item
// cell, fB the box size taken from the blanks that stand for a box in the text. Leaves the canvas
// set to the item font, which the renderers rely on when they measure and fill afterwards.
void TSeitenBau::BreitenMessen() {
    TCanvas& c = *fCanvas;
    c.Font = fStil.ItemsFont;
    fW = c.TextWidth((fStil.design == 1 ? QStringLiteral("  M   ") : QStringLiteral("   IM   ")) + fKaestchen);
    fN = c.TextWidth(QStringLiteral("n") + fKaestchen);
    fB = RundeGerade(c.TextWidth(fKaestchen) * 0.45);
    fC = c.TextWidth(QStringLiteral("  IM"));
}

QString TSeitenBau::NummerLabel(int nr, bool ohneNummer) const {
    if (ohneNummer)
        return QString(Steuer::Haengen);
    // Single digits get a leading blank, " 7. " beside "12. ". The closing control character makes
    // the following lines hang behind the number; it is set without a number as well.
    return (nr < 10 ? QStringLiteral(" ") : QString()) + QString::number(nr) + QStringLiteral(". ") + Steuer::Haengen;
}

QString TSeitenBau::VorbelegungHolen(int nr) const {
    // Entries have the form ";number:text;". The leading semicolon keeps question 2 from matching
    // the entry of question 12, so the first entry needs one too. From ";3:Ja;12:Nein" question 3
    // gets "Ja"; a value ends at the next semicolon.
    const QString muster = QStringLiteral(";%1:").arg(nr);
    const qsizetype p = fStil.Vorbelegung.indexOf(muster);
    if (p < 0)
        return {};
    QString s = fStil.Vorbelegung.mid(p + muster.size(), 3000);
    const qsizetype e = s.indexOf(QLatin1Char(';'));
    return e >= 0 ? s.left(e) : s;
}

QStringList TSeitenBau::VorbelegungAnhaengen(QStringList zeilen, const QString& wert) {
    QString w = wert;
    if (fStil.profil.vorbelegungMitUmbruch)
        w.replace(QLatin1String("<br>"), QLatin1String("^m"));
    else if (w.startsWith(QLatin1String("<br>")))
        w.remove(QLatin1String("<br>"));
    else
        w.replace(QLatin1String("<br>"), QLatin1String(" "));
    // Two stops put the question at 60 and the pre-assigned value at 450. Older stops have to go
    // first, or the tabs in the line would land on them.
    fFrame->clearTabs();
    fFrame->SetTab(60);
    fFrame->SetTab(450);
    if (zeilen.isEmpty())
        zeilen << QString();
    // The hanging indent ends here with the last line, which is why FreitextZeichnen does not end
    // it again for a pre-assigned question.
    zeilen.last() = Steuer::Tab + zeilen.last() + Steuer::Tab + w + Steuer::HaengenAus;
    return zeilen;
}

int TSeitenBau::FrageTextZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    TCanvas& c = *fCanvas;
    tf.AttributeAus();
    c.Font = fStil.FrageFont;
    const QString erste = f.Frage.value(0);
    fEinzeilig = 0;
    // A short free question with a single line gets its writing line behind the text. The length
    // is MaxWert characters; a value below 1 leads back to the normal layout with lines below the
    // text.
    if (fBelegt.isEmpty() && (f.Typ == QLatin1Char('f') || f.Typ == QLatin1Char('F')) && fStil.Einzeilig &&
        erste.size() < 40 && f.Itemcount == 1)
        fEinzeilig = f.MaxWert;
    if (fEinzeilig > 0 && tf.VerSpace(25))
        return 1;
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    tf.SetExpandableState(true);
    // The last argument is false because the paragraph goes on: the question text follows behind
    // the number on the same line.
    if (tf.FillFrame(NummerLabel(f.Nr, fStil.OhneNummern || !fBelegt.isEmpty()), fStil.fragebg, false))
        return 1;
    if (!HatText(f.Frage))
        return tf.FillFrame(QStringLiteral("- Frage fehlt noch "), fStil.fragebg, true);
    if (fEinzeilig < 1) {
        // The short text is taken if its first line has more than 3 characters. Either way the
        // list has a first line, since HatText has ruled out an empty question, so zeilen[0] below
        // is valid.
        QStringList zeilen = fStil.Kurztexte && f.Kurztext.value(0).size() > 3 ? f.Kurztext : f.Frage;
        zeilen[0].replace(QLatin1String("^e"), QString(Steuer::Haengen));
        if (!fBelegt.isEmpty())
            zeilen = VorbelegungAnhaengen(zeilen, fBelegt);
        for (int i = 0; i < zeilen.size(); ++i)
            if (tf.FillFrame(zeilen.at(i), fStil.fragebg, i == zeilen.size() - 1))
                return 1;
        return 0;
    }
    tf.clearTabs();
    const QString text = erste + QStringLiteral("   ");
    const int w = c.TextWidth(TTextFrame::OhneCodes(text));
    // Stops in steps of 100 let the writing lines of neighbouring questions begin at the same
    // place: width 430 gives (430 + 99) / 100 * 100 = 500. Up to 200 the stop is 200, beyond 800
    // it follows the text itself.
    const int tab = w <= 200 ? 200 : (w <= 800 ? (w + 99) / 100 * 100 : w);
    QString linie(fEinzeilig, QLatin1Char('_'));
    // Shortens the line until it ends more than 50 before the right edge; otherwise it would wrap
    // to a line of its own.
    while (!linie.isEmpty() &&
           c.TextWidth(linie) >= tf.breite() - tf.IndentLeft() - tf.hangPos() - tab - 50)
        linie.chop(1);
    tf.SetTab(tab);
    // Taken before the fill, as the position lies below the line afterwards. FreitextZeichnen
    // needs it for the top of the field record.
    fEinzeilerTop = tf.AktPos().y();
    return tf.FillFrame(text + Steuer::Tab + linie + Steuer::HaengenAus, fStil.fragebg, true);
}

// Returns whether there is a heading at all; whether it fitted is in status, which stays untouched
// without a heading.
bool TSeitenBau::UeberschriftZeichnen(const TLayoutFrage& f, int& status) {
    if (f.Ueberschrift.isEmpty())
        return false;
    TTextFrame& tf = *fFrame;
    tf.AttributeAus();
    fCanvas->Font = fStil.UeberschriftenFont;
    tf.SetExpandableState(true);
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    const QColor bg = fStil.UeberschriftenGrau ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white);
    QStringList zeilen = f.Ueberschrift;
    zeilen[0].replace(QLatin1String("^e"), QString(Steuer::Haengen));
    for (int i = 0; i < zeilen.size(); ++i)
        if ((status = tf.FillFrame(zeilen.at(i), bg, i == zeilen.size() - 1)) != 0)
            break;
    return true;
}

// Sets the text from line ab on and returns the line at which it has to continue in the next
// column, or 0. Status 1001 goes with such a split, 1 with a text that did not fit and cannot be
// split. Without an instruction text a success does not write status, so the caller has to start
// it at 0.
int TSeitenBau::TextBlockZeichnen(const QStringList& zeilen, int ab, bool anleitung, const TLayoutFont& font,
                                  const QColor& bg, int& status) {
    // An empty first line or one beginning with '?' counts as no text.
    if (zeilen.isEmpty() || ab >= zeilen.size() || zeilen.at(0).isEmpty() || zeilen.at(0).startsWith(QLatin1Char('?')))
        return 0;
    TTextFrame& tf = *fFrame;
    tf.AttributeAus();
    fCanvas->Font = font;
    const int y0 = tf.AktPos().y();
    tf.SetExpandableState(true);
    tf.SetAktColAdjust(TColAdjust::caParagraphs);
    QStringList kopie = zeilen;
    kopie[0].replace(QLatin1String("^e"), QString(Steuer::Haengen));
    if (anleitung && !fKoppelStart) {
        kopie.last() += Steuer::Haengen; // the items that follow stay in the hanging indent
        if ((status = tf.FillFrame(QString(Steuer::Haengen), bg, false)) != 0)
            return 0;
    }
    // Advanced after each text line that was set whole. One text line can fill several frame
    // lines, so a line that breaks off halfway must not move the split point.
    int ganz = tf.zeilencount() - 1; // last frame line of the lines set whole
    int ganzY = tf.AktPos().y();
    for (int i = ab; i < kopie.size(); ++i) {
        if (tf.FillFrame(kopie.at(i), bg, i == kopie.size() - 1) != 0) {
            const int rest = static_cast<int>(kopie.size()) - i;
            // Splits need more than 4 lines and at least one line set in this column; a text
            // before the question also leaves two or more for the next. With 6 lines and a stop at
            // i = 3 the result is 3; a stop at i = 5 leaves one line, so the whole text fails.
            if (kopie.size() > 4 && rest >= (anleitung ? 1 : 2) && i > ab) {
                // Split: the lines set whole stay in this column, the text goes on at line i.
                status = 1001;
                tf.MarkLine(ganz);
                fEndeSpalte = ganzY;
                // The record of the part set here ends at ganzY, so the line that broke off is not
                // counted.
                Text(0, QLatin1Char('z'), tf.SpaltenAnfang(), y0, tf.right() - 80, ganzY);
                return i;
            }
            status = 1;
            return 0;
        }
        ganz = tf.zeilencount() - 1;
        ganzY = tf.AktPos().y();
    }
    Text(0, QLatin1Char('z'), tf.AktPos().x(), y0, tf.right() - 80, tf.AktPos().y());
    return 0;
}

// Sets one item per cell, each with label, box and text, and fills the columns downwards. An empty
// gezeigt list shows all items.
int TSeitenBau::ItemSpaltenZeichnen(const TLayoutFrage& f, const QStringList& labels, bool mitEinzug,
                                    const QList<bool>& gezeigt) {
    TTextFrame& tf = *fFrame;
    TCanvas& c = *fCanvas;
    const int anzahl = static_cast<int>(labels.size());
    if (anzahl == 0)
        return 0;
    QStringList texte;
    for (int i = 0; i < anzahl; ++i)
        texte << f.Item(i, fStil.Kurztexte);
    const int platz = tf.Spaltenbreite() - tf.hangPos();
    int n = 1;
    if (fStil.PlatzOptimieren) {
        int breitest = 1;
        // The widest item decides the number of columns: 850 of room with cells of 250 gives 850 /
        // 250 = 3, each 283 wide. At most 5 columns, and at least one even if the widest item does
        // not fit.
        for (const QString& t : texte)
            breitest = qMax(breitest, c.TextWidth(TTextFrame::OhneCodes(HtmlToFolieText(t)) + QStringLiteral("  ")) + fW + fC);
        n = qBound(1, platz / breitest, 5);
    }
    const int zelle = platz / n;
    // Rounds up: 7 items in 3 columns need (7 - 1) / 3 + 1 = 3 rows.
    const int reihen = (anzahl - 1) / n + 1;
    tf.clearTabs();
    // Three stops per cell, for label, box and text, so stop 3 * k + 1 is the box of column k.
    // This holds because fW is larger than fC, as KastenPlatzSichern ensures.
    for (int j = 0; j <= n; ++j) {
        tf.SetTab(zelle * j);
        tf.SetTab(zelle * j + fC);
        tf.SetTab(zelle * j + fW);
    }
    const bool sonstiges = f.Sonstiges && f.Typ != QLatin1Char('s');
    for (int y = 0; y < reihen; ++y) {
        QString zeile;
        QList<QPair<int, int>> kaesten;
        bool mitLetztem = false;
        int letzterStopp = 0;
        for (int k = 0; k < n; ++k) {
            // Reading order runs down the columns: with 3 rows, row 0 holds items 0, 3 and 6, row
            // 1 holds 1 and 4.
            const int idx = y + k * reihen;
            const QString sep = k < n - 1 ? QStringLiteral(" ") : QString();
            if (idx < anzahl && gezeigt.value(idx, true)) {
                QString text = texte.at(idx);
                // The control character marks where the open answer field begins behind the last
                // item; the text frame reports the place through ExtraStart().
                if (sonstiges && idx == anzahl - 1)
                    text += Steuer::Kasten;
                zeile += Steuer::Tab + labels.at(idx) + Steuer::Tab + fKaestchen + Steuer::Tab +
                         (mitEinzug ? QStringLiteral("^1") + text + QStringLiteral("^0") : text) + sep;
                kaesten.append({idx + 1, tf.GetTabPos(3 * k + 1)});
                if (idx == anzahl - 1) {
                    mitLetztem = true;
                    letzterStopp = tf.GetTabPos(3 * k + 1);
                }
            } else {
                // An empty or hidden cell still uses up its three stops, or the cells to its right
                // would slip to the left.
                zeile += Steuer::Tab + sep + Steuer::Tab + sep + Steuer::Tab + sep;
                if (idx == anzahl - 1)
                    mitLetztem = true;
            }
        }
        if (y == reihen - 1)
            zeile += Steuer::HaengenAus;
        if (!kaesten.isEmpty() && !KastenZeileBeginnen())
            return 1;
        // Read after KastenZeileBeginnen, which may have moved the line down; the boxes are
        // recorded against this height.
        const int Y = tf.AktPos().y();
        tf.SetAktColAdjust(TColAdjust::caLines);
        tf.SetExpandableState(true);
        for (const auto& [item, x] : kaesten)
            Kasten(item, f.Typ, x, Y);
        // Clears the place found in an earlier row or question, so that the check after the fill
        // sees what this row has set.
        if (sonstiges && mitLetztem)
            tf.ResetExtraStart();
        if (const int r = tf.FillFrame(zeile, fStil.itemsbg, true))
            return r;
        if (sonstiges && mitLetztem && tf.ExtraStart().x() > 0 && tf.ExtraStart().y() > 0)
            Text(anzahl, QLatin1Char('f'), letzterStopp + 3 * fB + 10, tf.ExtraStart().y(), tf.right() - 80,
                 tf.AktPos().y());
        if (!kaesten.isEmpty() && !KastenZeileBeenden(Y))
            return 1;
    }
    return 0;
}

int TSeitenBau::AuswahlFrageZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    tf.AttributeAus();
    BreitenMessen();
    fBlockNummeriert = false;
    const int anzahl = f.Itemcount > 0 ? f.Itemcount : static_cast<int>(f.Items.size());
    const QString& abc = f.Typ == QLatin1Char('w') ? kBuchstabenGross : kBuchstabenKlein;
    const QString vorn = fStil.design == 1 ? QString() : QStringLiteral("  ");
    QStringList labels;
    for (int i = 0; i < anzahl; ++i) {
        QString l;
        // Letters run out after 36 items: i = 35 still gets "0", the next item gets its number 37.
        if (fStil.Coding == 2 || (fStil.Coding == 1 && i >= abc.size()))
            l = (i + 1 < 10 ? QStringLiteral(" ") : QString()) + QString::number(i + 1) + QStringLiteral(" ");
        else if (fStil.Coding == 1)
            l = abc.at(i);
        else
            l = QStringLiteral("  ");
        labels << QStringLiteral("^b^s") + vorn + l + QStringLiteral("^s^b");
    }
    KastenPlatzSichern(labels);
    // Following lines of a long item start under its text if the profile asks for it. The indent
    // is taken back below whatever the status, or it would carry over to the next question.
    tf.SetItemEinzug(fStil.profil.einzugFolgezeilen ? fW : 0);
    const int r = ItemSpaltenZeichnen(f, labels, true, {});
    tf.SetItemEinzug(0);
    return r;
}

// A scale that starts below zero shows signs, "+2", " 0", "-1"; the blank before 0 stands in for
// the sign.
QString TSeitenBau::SkalenLabel(int wert, int m) const {
    if (m < 0)
        return wert > 0 ? QStringLiteral("+%1").arg(wert) : (wert == 0 ? QStringLiteral(" 0") : QString::number(wert));
    return (fStil.profil.skalaBlankVorPositiv ? QStringLiteral(" ") : QString()) + QString::number(wert);
}

int TSeitenBau::SkalaZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    TCanvas& c = *fCanvas;
    // If the second point has no text, the scale is set as a compact row of numbers with texts at
    // both ends; otherwise it is set like a list of items.
    fBlockNummeriert = f.Item(1, fStil.Kurztexte).isEmpty();
    tf.AttributeAus();
    BreitenMessen();
    tf.clearTabs();
    const int m = f.MinSkala;
    const int anzahl = f.Itemcount > 0 ? f.Itemcount : static_cast<int>(f.Items.size());
    // Five points from 1 give 1 to 5 for i = 1 to 5, descending 5 to 1. From -2 the third point is
    // 0, which noCenter leaves out.
    auto wert = [&](int i) { return f.descending ? m + anzahl - i : m + i - 1; }; // i from 1
    auto gezeigt = [&](int i) { return !(f.noCenter && wert(i) == 0); };
    tf.SetAktColAdjust(TColAdjust::caLines);
    tf.SetExpandableState(true);
    if (fBlockNummeriert) {
        const QString erste = f.Item(0, fStil.Kurztexte), letzte = f.Item(anzahl - 1, fStil.Kurztexte);
        // The points begin behind the left end text with two box widths of space, and no nearer to
        // the edge than fB + 10.
        const int s = qMax(c.TextWidth(TTextFrame::OhneCodes(erste) + QStringLiteral(" ")) + 2 * fB, fB + 10);
        // The step between the points leaves room between their drawn boxes.
        const int t = qMax(RundeGerade(fW / 1.5), KastenUmrissZeile().width() + 2 * kKastenAbstand);
        QString zeile = QStringLiteral("^z") + erste + QStringLiteral(" ");
        for (int i = 1; i <= anzahl + 1; ++i)
            tf.SetTab(i <= anzahl ? (i - 1) * t + s : anzahl * t + s - 2 * fB);
        for (int i = 1; i <= anzahl; ++i)
            if (gezeigt(i))
                zeile += Steuer::Tab + QStringLiteral("^b") + SkalenLabel(wert(i), m) + QStringLiteral("^b");
        zeile += Steuer::Tab + (fStil.ItemsFont.Bold ? QStringLiteral("^z^b") + letzte + QStringLiteral("^b")
                                                     : QStringLiteral("^z") + letzte);
        if (const int r = tf.FillFrame(zeile, fStil.itemsbg, true))
            return r;
        tf.clearTabs();
        if (!KastenZeileBeginnen())
            return 1;
        QString kaesten;
        const int Y = tf.AktPos().y();
        int platz = 0;
        for (int i = 1; i <= anzahl; ++i) {
            if (!gezeigt(i))
                continue;
            // Shown points move up into consecutive stops, as in the number line above, while the
            // record keeps the point number i. With the third of five points hidden, point 4
            // stands at the third stop but is recorded as 4.
            const int x = tf.SetTab(platz++ * t + s);
            kaesten += Steuer::Tab + fKaestchen + QStringLiteral("  ");
            Kasten(i, QLatin1Char('s'), x, Y);
        }
        if (const int r = tf.FillFrame(kaesten + Steuer::HaengenAus, fStil.itemsbg, true))
            return r;
        return KastenZeileBeenden(Y) ? 0 : 1;
    }
    const QString vorn = fStil.design == 1 ? QString() : QStringLiteral("  ");
    QStringList labels;
    QList<bool> zeigen;
    for (int i = 0; i < anzahl; ++i) {
        // The same values as wert(), counted from 0 here because the labels are built by index.
        const int v = f.descending ? m + anzahl - i - 1 : m + i;
        QString l = fStil.Coding == 0 ? QStringLiteral("  ") : ((m < 0 && v > 0) ? QStringLiteral("+") : QString()) + QString::number(v);
        if (l.size() < 2)
            l = QStringLiteral("  ") + l;
        labels << QStringLiteral("^b^s") + vorn + l + QStringLiteral("^s^b");
        zeigen << !(f.noCenter && v == 0);
    }
    KastenPlatzSichern(labels);
    tf.SetItemEinzug(0);
    return ItemSpaltenZeichnen(f, labels, false, zeigen);
}

// Sets the header line of a block and works out the geometry its rows share: fBlockTabs with one
// box stop per shown point, and fRechteFrageGrenze, the right indent that keeps the question text
// out of the box columns.
int TSeitenBau::BlockKopfZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    TCanvas& c = *fCanvas;
    fBlockNummeriert = f.Typ == QLatin1Char('s') && f.Item(1, fStil.Kurztexte).isEmpty();
    BreitenMessen();
    c.Font = fStil.ItemsFont;
    tf.clearTabs();
    fBlockTabs.clear();
    const int m = f.MinSkala;
    const int anzahl = f.Itemcount > 0 ? f.Itemcount : static_cast<int>(f.Items.size());
    auto wert = [&](int i) { return f.descending ? m + anzahl - i : m + i - 1; }; // i from 1
    auto gezeigt = [&](int i) { return !(f.noCenter && wert(i) == 0); };
    const int hang = tf.hangPos();
    const int sb = tf.Spaltenbreite();
    // Labels stand centred over their boxes: a box at stop v has its centre at v + dx + (B - 14) / 2.
    const int mitte = fBoxDx + (fB - 14) / 2;
    QStringList zeilen;
    if (fBlockNummeriert) {
        const int spalte = qMax(c.TextWidth(QStringLiteral(" 100 ")), KastenUmrissZeile().width() + 2 * kKastenAbstand);
        const QString erste = f.Item(0, fStil.Kurztexte), letzte = f.Item(anzahl - 1, fStil.Kurztexte);
        // The question column gets what the boxes and the right end text leave over, at least 100.
        // Column width 900, hang 60, five boxes of 80 and a text of 120 give 900 - (60 + 400 + 120
        // + 1) = 319.
        const int L = qMax(100, sb - (hang + spalte * anzahl + c.TextWidth(TTextFrame::OhneCodes(letzte) + QStringLiteral("   M")) + 1));
        fRechteFrageGrenze = sb - L;
        QString zeile = QString(Steuer::Haengen) + Steuer::Tab + QStringLiteral("^z") + erste + QStringLiteral(" ");
        tf.SetTab(L - c.TextWidth(TTextFrame::OhneCodes(erste) + QStringLiteral("MM")));
        int platz = 0;
        for (int i = 1; i <= anzahl; ++i) {
            if (!gezeigt(i))
                continue;
            const int v = L + spalte * platz++;
            fBlockTabs << v;
            // The number stands at the centre of the box, the box itself is recorded from v; both
            // are needed so that they line up.
            tf.SetTab(v + mitte);
            zeile += Steuer::Tab + QStringLiteral("^b") + SkalenLabel(wert(i), m) + QStringLiteral("^b");
        }
        tf.SetTab(L + spalte * platz);
        zeile += Steuer::Tab + (fStil.ItemsFont.Bold ? QStringLiteral("^b^z") + letzte + QStringLiteral("^b")
                                                     : QStringLiteral("^z") + letzte) + Steuer::HaengenAus;
        zeilen << zeile;
    } else {
        // Column width from the item texts: the widest text, narrowed towards its wider neighbour.
        QList<int> breiten;
        for (int i = 0; i < anzahl; ++i)
            breiten << c.TextWidth(TTextFrame::OhneCodes(HtmlToFolieText(f.Item(i, fStil.Kurztexte))) + QStringLiteral(" "));
        int w = 0, idx = 0;
        for (int i = 0; i < anzahl; ++i)
            if (breiten.at(i) > w) {
                w = breiten.at(i);
                idx = i;
            }
        const int v = qMax(breiten.value(idx - 1), breiten.value(idx + 1));
        // One long text should not widen all columns: with 200 next to 100 the width becomes (200
        // + 100) / 2 + 10 = 160. For the first or last item value() gives 0 for the neighbour that
        // does not exist.
        if (v + 10 < w)
            w = (w + v) / 2 + 10;
        // With several header lines allowed, wide tables are halved, as the texts can wrap: 7
        // columns of 240 make 1680, so each becomes 150.
        if (fStil.profil.kopfMaxZeilen > 1 && anzahl * w > 1500)
            w = w / 2 + 30;
        const int kastenPlatz = KastenUmrissZeile().width() + 2 * kKastenAbstand;
        w = qMax(qMax(w, fN) + fB, kastenPlatz);
        int L = sb - hang - anzahl * w;
        // Too little is left for the questions, so the columns give way, but not below the room of
        // a drawn box. With 900 wide, hang 60, five items, a minimum of 300 and 60 per box, L
        // becomes 300 and w (900 - 60 - 300) / 5 = 108.
        if (L < fStil.profil.kopfMinLinks) {
            L = qMax(0, qMin(fStil.profil.kopfMinLinks, sb - hang - anzahl * kastenPlatz));
            w = qMax(qMax(fN, kastenPlatz), (sb - hang - L) / qMax(1, anzahl));
        }
        fRechteFrageGrenze = sb - L;
        // Each item text broken into at most the profile's number of header lines.
        QList<QStringList> teile;
        int zeilenAnzahl = 1;
        for (int i = 0; i < anzahl; ++i) {
            QStringList t;
            QString rest = HtmlToFolieText(f.Item(i, fStil.Kurztexte));
            while (!rest.isEmpty()) {
                // The last permitted line takes the whole rest, even if it is too wide, so no text
                // is lost.
                if (static_cast<int>(t.size()) == fStil.profil.kopfMaxZeilen - 1 ||
                    c.TextWidth(TTextFrame::OhneCodes(rest)) <= w - 10) {
                    t << rest;
                    break;
                }
                int cut = 0;
                for (int k = 1; k < rest.size(); ++k) {
                    const QChar ch = rest.at(k - 1);
                    if ((ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == QLatin1Char('/')) &&
                        c.TextWidth(TTextFrame::OhneCodes(rest.left(k))) <= w - 10)
                        cut = k;
                }
                if (cut == 0) {
                    t << rest;
                    break;
                }
                t << rest.left(cut).trimmed();
                rest = rest.mid(cut);
            }
            teile << t;
            zeilenAnzahl = qMax(zeilenAnzahl, static_cast<int>(t.size()));
        }
        int platz = 0;
        QList<int> mitten;
        for (int i = 1; i <= anzahl; ++i) {
            if (!gezeigt(i))
                continue;
            const int zentrum = L + w * platz++ + w / 2;
            // Shifted left by the distance from stop to box centre: with L = 300, w = 108 and
            // mitte = 12 the text is centred at 354 and the box stop is 342.
            fBlockTabs << zentrum - mitte;
            mitten << i - 1;
            tf.SetTab(zentrum);
        }
        tf.SetTab(L + w * platz + w / 2);
        for (int z = 0; z < zeilenAnzahl; ++z) {
            QString zeile = z == 0 ? QString(Steuer::Haengen) : QString();
            // Runs over the shown items; a text with fewer lines yields an empty cell, so the
            // stops stay in step.
            for (int i : std::as_const(mitten))
                zeile += Steuer::Tab + QStringLiteral("^z") + teile.at(i).value(z);
            zeile += Steuer::Tab;
            if (z == zeilenAnzahl - 1)
                zeile += Steuer::HaengenAus;
            zeilen << zeile;
        }
    }
    tf.SetAktColAdjust(TColAdjust::caLines);
    tf.SetExpandableState(true);
    for (const QString& z : std::as_const(zeilen))
        if (const int r = tf.FillFrame(z, Qt::white, true))
            return r;
    return 0;
}

// Sets one question of a block, text on the left and boxes at the stops of the block header.
// BlockKopfZeichnen must have run for this block, since fBlockTabs and fRechteFrageGrenze come
// from there.
int TSeitenBau::BlockZeileZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    tf.AttributeAus();
    fCanvas->Font = fStil.ItemsFont;
    BreitenMessen();
    tf.SetIndentright(fRechteFrageGrenze);
    fKoppelStart = false;
    tf.clearTabs();
    const int m = f.MinSkala;
    const int anzahl = f.Itemcount > 0 ? f.Itemcount : static_cast<int>(f.Items.size());
    auto wert = [&](int i) { return f.descending ? m + anzahl - i : m + i - 1; };
    if (!KastenZeileBeginnen()) {
        // The right indent has to be lifted on this way out too, or the next text would be set in
        // the narrow question column.
        tf.SetIndentright(0);
        return 1;
    }
    QString kaesten;
    const int Y = tf.AktPos().y();
    int platz = 0;
    // The header decides how many boxes fit: points beyond its stops get neither box nor record.
    for (int i = 1; i <= anzahl && platz < fBlockTabs.size(); ++i) {
        if (f.noCenter && wert(i) == 0)
            continue;
        const int x = tf.SetTab(fBlockTabs.at(platz++));
        kaesten += Steuer::Tab + fKaestchen + QStringLiteral("  ");
        Kasten(i, QLatin1Char('s'), x, Y);
    }
    if (fStil.KoppelGrau)
        fKoppelBg = fKoppelBg == QColor(Qt::white) ? QColor(0xE0, 0xE0, 0xE0) : QColor(Qt::white);
    const QString label = fStil.profil.blockZeileMitNummer ? NummerLabel(f.Nr, fStil.OhneNummern || !fBelegt.isEmpty())
                                                           : QString(Steuer::Haengen);
    QString text = f.Frage.join(QLatin1Char(' ')).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("- Frage fehlt noch ");
    tf.SetAktColAdjust(TColAdjust::caLines);
    tf.SetExpandableState(true);
    int r = tf.FillFrame(label + text, fKoppelBg, true);
    // The indent is lifted before the boxes are set, because their stops lie in the strip it kept
    // free.
    tf.SetIndentright(0);
    if (r == 0)
        r = tf.FillFrameK(kaesten + Steuer::HaengenAus, fKoppelBg, true);
    if (r == 0 && !KastenZeileBeenden(Y))
        r = 1;
    return r;
}

int TSeitenBau::MassZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    TCanvas& c = *fCanvas;
    tf.SetAktColAdjust(TColAdjust::caLines);
    tf.SetExpandableState(true);
    // Taken before the fill moves the position. The record is ten digits wide and one line high,
    // measured in the font the canvas holds at the call.
    const QPoint p = tf.AktPos();
    Text(1, QLatin1Char('m'), p.x(), p.y(), p.x() + c.TextWidth(QStringLiteral("1234567890")),
         p.y() + c.TextHeight(QStringLiteral("Gg")));
    return tf.FillFrame(QString(Steuer::Haengen) + QString(11, QLatin1Char('_')) + QStringLiteral(" ") +
                            f.Item(0, false) + Steuer::HaengenAus,
                        fStil.itemsbg, true);
}

int TSeitenBau::FreitextZeichnen(const TLayoutFrage& f) {
    TTextFrame& tf = *fFrame;
    // The line was already drawn with the question text and the hanging indent ended there, so
    // only the record remains to be written.
    if (fEinzeilig > 0) {
        // The writing line stands behind the question text, on the line that began at fEinzeilerTop.
        Text(1, QLatin1Char('f'), tf.AktPos().x(), fEinzeilerTop, tf.right() - 10, tf.AktPos().y() + 10);
        return 0;
    }
    const int y0 = tf.AktPos().y();
    int zeilen = 0;
    if (fBelegt.isEmpty()) {
        zeilen = qMax(1, f.Itemcount);
        tf.SetExpandableState(false);
        tf.SetAktColAdjust(TColAdjust::caLines);
        if (zeilen == 1) {
            // A single line is left out if Trennlinie is set; with two or more lines the setting
            // has no effect.
            if (!fStil.Trennlinie && tf.Schreiblinie(tf.hangPos(), 1))
                return 1;
        } else {
            for (int k = 0; k < zeilen; ++k)
                if (tf.Schreiblinie(tf.hangPos(), 1))
                    return 1;
        }
        if (tf.FillFrame(QString(Steuer::HaengenAus), fStil.freitextbg, true))
            return 1;
    }
    // The item argument carries the number of writing lines; it stays 0 for a pre-assigned
    // question, which gets no lines.
    Text(zeilen, QLatin1Char('f'), tf.AktPos().x(), y0, tf.right() - 10, tf.AktPos().y() - 10);
    return 0;
}

int TSeitenBau::ListenTextZeichnen(const TLayoutFrage&) {
    TTextFrame& tf = *fFrame;
    tf.SetAktColAdjust(TColAdjust::caLines);
    tf.SetExpandableState(false);
    const int y0 = tf.AktPos().y();
    if (tf.Schreiblinie(tf.hangPos(), 1))
        return 1;
    // Recorded before the closing fill, so the field ends at the writing line and not below the
    // paragraph end.
    Text(1, QLatin1Char('f'), tf.AktPos().x(), y0, tf.right() - 80, tf.AktPos().y());
    return tf.FillFrame(QString(Steuer::HaengenAus), fStil.freitextbg, true);
}
