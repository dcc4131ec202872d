// A small writer of rich-text files (RTF): a document of paragraphs, each in one font (name, size,
// styles, colour) with its own tab stops. The same document can be shown as a QTextDocument, so a
// preview shows exactly what the file will hold. Texts may hold tabs; braces, backslashes and
// characters beyond ASCII are written so that any word processor reads them back unchanged. The
// bytes are written by the caller (through the suite's atomic file writer).
#pragma once
#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

struct TRtfSchrift {
    QString name = QStringLiteral("Arial");
    double punkte = 10;
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    QColor farbe = Qt::black;
};

struct TRtfAbsatz {
    QString text;            // without line breaks; "\t" jumps to the next tab stop
    TRtfSchrift schrift;
    QList<double> tabs;      // tab stops in points from the left margin
    QByteArray png;          // a picture paragraph: the PNG file bytes (text and font unused)
    double bildBreite = 0;   // its size on the page in points
    double bildHoehe = 0;
};

class TRtfDokument {
public:
    // Appends one paragraph (an empty text gives an empty line). Line breaks inside `text` start
    // further paragraphs in the same font.
    void Absatz(const QString& text, const TRtfSchrift& schrift, const QList<double>& tabs = {});
    // Appends a paragraph that holds one PNG picture of that size in points.
    void Bild(const QByteArray& png, double breitePunkte, double hoehePunkte);
    const QList<TRtfAbsatz>& Absaetze() const { return absaetze_; }
    void Leeren() { absaetze_.clear(); }

    // The document as RTF (ASCII bytes).
    QByteArray Rtf() const;
    // The document as text paragraphs of `doc` (emptied first), for showing it on screen.
    void InTextDokument(QTextDocument* doc) const;

private:
    QList<TRtfAbsatz> absaetze_;
};
