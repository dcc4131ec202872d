/*
 * Builds the texts of the two Code 39 codes of a page and draws them stroke by stroke, followed by
 * their plain text. ScanCodesZeichnen picks place and direction from the page format;
 * SeitencodeZeichnen and BogenNrZeichnen build the text with its check digit and pass it to
 * codeZeichnen. There one running point goes by reference through Code39Zeichen, character by
 * character, and ends in CodeTextZeichnen, so each step starts where the last one stopped.
 */
#include "common/layout/scancodes.h"

#include "common/layout/layoutcanvas.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>

// Code39Muster uses the position in this string as the index into kMuster, so both must keep the
// same order and length.
const QString kCode39Zeichensatz = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%");

namespace {

// One pattern per character of kCode39Zeichensatz, in its order.
const char* const kMuster[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010010100",
    "010101000", "010100010", "010001010", "000101010"};

constexpr int kBalkenSchmal = 3, kBalkenBreit = 10, kLueckeSchmal = 5, kLueckeBreit = 11, kZeichenAbstand = 5,
              kHoehe = 50;

void codeZeichnen(QPainter& canvas, QPoint punkt, bool horizontal, const QString& codeText) {
    int x = punkt.x(), y = punkt.y();
    for (QChar c : codeText)
        Code39Zeichen(x, y, canvas, horizontal, c);
    CodeTextZeichnen(x, y, canvas, horizontal, codeText);
}

} // namespace

// Umlauts and ß stay as they are and the length never changes; QString::toUpper would turn ß into
// SS.
QString GrossAZ(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return s;
}

QString Code39Text(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (!kCode39Zeichensatz.contains(c))
            c = QLatin1Char('-');
    return s;
}

QString Code39Muster(QChar c) {
    const qsizetype i = kCode39Zeichensatz.indexOf(c);
    return i < 0 ? QString() : QString::fromLatin1(kMuster[i]);
}

// "50001" gives 53 + 3 * 48 + 49 = 246, so the digit is 6 and BogenNrCodeText makes "*50001-6*" of
// it.
QString Pruefziffer(const QString& text) {
    unsigned summe = 0;
    for (QChar c : text)
        summe += c.unicode();
    return QString::number(summe % 10);
}

QString KurzName(const QString& dateiPfad) {
    // Upper-casing comes first, because the set has no small letters and they would all become
    // "-". "Müller.dat" ends as "M-LLER.D", "abc.q" as "ABC.Q---".
    QString s = Code39Text(GrossAZ(QFileInfo(dateiPfad).fileName()));
    if (s.size() < 8)
        s += QString(8 - s.size(), QLatin1Char('-'));
    return s.left(8);
}

QString BogenNrCodeText(int bogenNr) {
    const QString ziffern = QStringLiteral("%1").arg(bogenNr, 5, 10, QLatin1Char('0'));
    return QLatin1Char('*') + ziffern + QLatin1Char('-') + Pruefziffer(ziffern) + QLatin1Char('*');
}

QString SeitencodeText(const QString& seitencode, int seite) {
    // Page 3 of "ab1" gives "AB1-03" with the sum 324, hence "*AB1-034*": the check digit follows
    // the page number without a separator.
    const QString rumpf = GrossAZ(seitencode) + (seite < 10 ? QStringLiteral("-0") : QStringLiteral("-")) +
                          QString::number(seite);
    return QLatin1Char('*') + rumpf + Pruefziffer(rumpf) + QLatin1Char('*');
}

// Nine elements and the gap make 60 units for a digit or letter: "0" has bars of 29 and spaces of
// 26, plus 5. A character outside the set has an empty pattern, draws nothing and advances by the
// gap alone.
void Code39Zeichen(int& x, int& y, QPainter& canvas, bool horizontal, QChar c) {
    const QString muster = Code39Muster(c);
    canvas.save();
    canvas.setBrush(Qt::NoBrush);
    for (int i = 0; i < muster.size(); ++i) {
        const bool breit = muster[i] == QLatin1Char('1');
        // Odd positions in the pattern are spaces: they only move the point, upwards (smaller y)
        // in a vertical code.
        if (i % 2 == 1) {
            (horizontal ? x : y) += (horizontal ? 1 : -1) * (breit ? kLueckeBreit : kLueckeSchmal);
            continue;
        }
        // A bar is a row of strokes one unit apart: the outer ones thin, the inner ones twice as
        // wide, so the bar is filled without growing beyond its strokes.
        const int striche = breit ? kBalkenBreit : kBalkenSchmal;
        for (int s = 0; s < striche; ++s) {
            canvas.setPen(QPen(Qt::black, (s == 0 || s == striche - 1) ? 1 : 2, Qt::SolidLine, Qt::FlatCap));
            if (horizontal) {
                canvas.drawLine(QPoint(x, y), QPoint(x, y + kHoehe));
                ++x;
            } else {
                canvas.drawLine(QPoint(x, y), QPoint(x + kHoehe, y));
                --y;
            }
        }
    }
    (horizontal ? x : y) += (horizontal ? 1 : -1) * kZeichenAbstand;
    canvas.restore();
}

void CodeTextZeichnen(int& x, int& y, QPainter& canvas, bool horizontal, const QString& text) {
    TLayoutFont f;
    f.Name = QStringLiteral("arial");
    f.Height = 32;
    canvas.save();
    canvas.setFont(TCanvas::QtFont(f));
    canvas.setPen(Qt::black);
    canvas.setBackgroundMode(Qt::TransparentMode);
    if (horizontal)
        TextGedrehtAusgeben(canvas, x + 50, y, text, 0);
    else
        TextGedrehtAusgeben(canvas, x, y - 50, text, 900);
    canvas.restore();
}

void BogenNrZeichnen(QPainter& canvas, QPoint punkt, bool horizontal, int bogenNr) {
    codeZeichnen(canvas, punkt, horizontal, BogenNrCodeText(bogenNr));
}

void SeitencodeZeichnen(QPainter& canvas, QPoint punkt, bool horizontal, int seite,
                        const QString& seitencode) {
    codeZeichnen(canvas, punkt, horizontal, SeitencodeText(seitencode, seite));
}

void TextGedrehtAusgeben(QPainter& canvas, int x, int y, const QString& text, int winkel) {
    canvas.save();
    canvas.translate(x, y);
    // QPainter turns clockwise for positive angles, hence the minus sign; 900 becomes -90 degrees
    // and the text runs upwards.
    canvas.rotate(-winkel / 10.0);
    // drawText places the baseline, so the ascent moves the text down until its top edge lies at
    // the given point.
    canvas.drawText(QPoint(0, QFontMetrics(canvas.font()).ascent()), text);
    canvas.restore();
}

void ScanCodesZeichnen(QPainter& canvas, const TScanCodeSeite& s) {
    QPoint codePunkt, nummerPunkt;
    bool codeWaagrecht = false, nummerWaagrecht = false;
    // Both direction flags stay false here, so both codes run upwards. A 2100 x 2970 sheet gets
    // them at (2870, 1860) and (300, 2000).
    if (s.querOderHeft) {
        codePunkt = QPoint(s.pl - 100, s.pw - 240);
        nummerPunkt = QPoint(300, s.pw - 100);
    } else {
        const QPoint senkrecht(s.pw - 100, s.pl - 240), waagrecht(300, s.pl - 100);
        codePunkt = s.nummerRechts ? waagrecht : senkrecht;
        nummerPunkt = s.nummerRechts ? senkrecht : waagrecht;
        codeWaagrecht = s.nummerRechts;
        nummerWaagrecht = !s.nummerRechts;
    }
    if (s.mitSeitencode && !s.seitencode.isEmpty())
        SeitencodeZeichnen(canvas, codePunkt, codeWaagrecht, s.seite, s.seitencode);
    if (s.mitBogenNr)
        BogenNrZeichnen(canvas, nummerPunkt, nummerWaagrecht, s.bogenNr);
}
