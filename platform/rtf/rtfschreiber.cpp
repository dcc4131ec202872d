// Writer of rich-text files.
#include "platform/rtf/rtfschreiber.h"

#include <QStringEncoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

namespace {

int twips(double punkte) {
    return int(std::lround(punkte * 20.0));
}

// Text as RTF: control characters of RTF escaped, tabs as \tab, characters beyond ASCII as a
// Unicode escape followed by their Windows-1252 byte (or "?") for readers without Unicode, and
// every blank of a run of blanks after the first in a group of its own.
QByteArray rtfText(const QString& text) {
    static QStringEncoder ansi("Windows-1252");
    QByteArray out;
    char16_t vorher = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool leerFolge = u == ' ' && vorher == ' ';
        vorher = u;
        if (leerFolge) {
            // A blank after a blank in a group of its own: readers that would fold runs of blanks or
            // widen them with other space characters keep each blank as it is.
            out += "{ }";
        } else if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else if (u < 0x20) {
            continue; // other control characters have no place in a paragraph
        } else {
            out += "\\u" + QByteArray::number(qint16(u)); // RTF wants a signed 16-bit number
            const QByteArray b = ansi.encode(QString(c));
            if (!ansi.hasError() && b.size() == 1 && uchar(b.at(0)) >= 0x80)
                out += "\\'" + QByteArray::number(uchar(b.at(0)), 16).rightJustified(2, '0');
            else
                out += '?';
            ansi.resetState();
        }
    }
    return out;
}

QByteArray fontName(const QString& name) {
    QString n = name;
    n.remove(QLatin1Char(';'));
    return rtfText(n.isEmpty() ? QStringLiteral("Arial") : n);
}

} // namespace

void TRtfDokument::Absatz(const QString& text, const TRtfSchrift& schrift, const QList<double>& tabs) {
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& zeile : t.split(QLatin1Char('\n')))
        absaetze_.append(TRtfAbsatz{zeile, schrift, tabs});
}

void TRtfDokument::Bild(const QByteArray& png, double breitePunkte, double hoehePunkte) {
    TRtfAbsatz a;
    a.png = png;
    a.bildBreite = breitePunkte;
    a.bildHoehe = hoehePunkte;
    absaetze_.append(a);
}

QByteArray TRtfDokument::Rtf() const {
    // Font and colour tables in the order of first use; colour 0 is the default (black).
    QStringList fonts;
    QList<QRgb> farben;
    for (const TRtfAbsatz& a : absaetze_) {
        if (!fonts.contains(a.schrift.name, Qt::CaseInsensitive))
            fonts << a.schrift.name;
        const QRgb rgb = a.schrift.farbe.rgb() & 0xFFFFFF;
        if (!farben.contains(rgb))
            farben << rgb;
    }
    if (fonts.isEmpty())
        fonts << QStringLiteral("Arial");

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fswiss\\fcharset0 " + fontName(fonts.at(i)) + ";}";
    out += "}\n{\\colortbl;";
    for (QRgb c : std::as_const(farben))
        out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ";";
    out += "}\n\\viewkind4\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";

    for (const TRtfAbsatz& a : absaetze_) {
        if (!a.png.isEmpty()) {
            out += "\\pard{\\pict\\pngblip\\picwgoal" + QByteArray::number(twips(a.bildBreite)) + "\\pichgoal" +
                   QByteArray::number(twips(a.bildHoehe)) + "\n";
            const QByteArray hex = a.png.toHex();
            for (qsizetype i = 0; i < hex.size(); i += 128)
                out += hex.mid(i, 128) + '\n';
            out += "}\\par\n";
            continue;
        }
        const TRtfSchrift& s = a.schrift;
        int f = 0;
        for (int i = 0; i < fonts.size(); ++i)
            if (fonts.at(i).compare(s.name, Qt::CaseInsensitive) == 0)
                f = i;
        out += "\\pard";
        for (double tab : a.tabs)
            out += "\\tx" + QByteArray::number(twips(tab));
        out += "\\plain\\f" + QByteArray::number(f) + "\\fs" + QByteArray::number(int(std::lround(s.punkte * 2))) +
               "\\cf" + QByteArray::number(farben.indexOf(s.farbe.rgb() & 0xFFFFFF) + 1);
        if (s.fett)
            out += "\\b";
        if (s.kursiv)
            out += "\\i";
        if (s.unterstrichen)
            out += "\\ul";
        if (s.durchgestrichen)
            out += "\\strike";
        out += ' ' + rtfText(a.text) + "\\par\n";
    }
    out += "}\n";
    return out;
}

void TRtfDokument::InTextDokument(QTextDocument* doc) const {
    doc->clear();
    QTextCursor c(doc);
    bool erster = true;
    for (const TRtfAbsatz& a : absaetze_) {
        QTextBlockFormat bf;
        QList<QTextOption::Tab> tabs;
        for (double t : a.tabs)
            tabs << QTextOption::Tab(t * 96.0 / 72.0, QTextOption::LeftTab);
        bf.setTabPositions(tabs);
        QTextCharFormat cf;
        cf.setFontFamilies({a.schrift.name});
        cf.setFontPointSize(a.schrift.punkte);
        cf.setFontWeight(a.schrift.fett ? QFont::Bold : QFont::Normal);
        cf.setFontItalic(a.schrift.kursiv);
        cf.setFontUnderline(a.schrift.unterstrichen);
        cf.setFontStrikeOut(a.schrift.durchgestrichen);
        cf.setForeground(a.schrift.farbe);
        if (erster) {
            c.setBlockFormat(bf);
            c.setBlockCharFormat(cf);
            erster = false;
        } else {
            c.insertBlock(bf, cf);
        }
        c.insertText(a.text, cf);
    }
}
