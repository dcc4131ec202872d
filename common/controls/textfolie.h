// A text sheet: an owner-drawn control that shows the lines of its line list with inline style
// codes ("^f" bold, "^u" underline, "^k" italic, "^c" highlight colour, "^p" page end; any other
// caret pair is dropped), word wrap, left/right/centred lines and pages.
#pragma once
#include "common/controls/linelist.h"

#include <QColor>
#include <QList>
#include <QWidget>

class QPainter;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// One line as the sheet lays it out: its text (codes included), start and top in pixels, and its
// width without the codes.
struct TFolieLine {
    QString text;
    int x = 0;
    int y = 0;
    int width = 0;
};

class TTextFolie : public QWidget {
    Q_OBJECT
public:
    explicit TTextFolie(QWidget* parent = nullptr);
    ~TTextFolie() override;

    TLineList* Lines() { return &lines_; }
    const TLineList* Lines() const { return &lines_; }
    // Copies the strings into the line list and repaints.
    void SetLines(const QStringList& lines);

    // 1-based character position in the joined text (lines each followed by CR LF) where drawing
    // starts; values below 1 become 1.
    int Anfang() const { return anfang_; }
    void SetAnfang(int value);
    int LineHeight() const { return lineHeight_; }
    void SetLineHeight(int value);
    // The page shown: writing it moves Anfang to the start of that page; a page beyond the last
    // (or below 1) shows the last page.
    int Seite() const { return seite_; }
    void SetSeite(int value);
    int SeitenNr() const { return seitenNr_; }
    void SetSeitenNr(int value) { seitenNr_ = value; }
    int TopDist() const { return topDist_; }
    void SetTopDist(int value);
    int LeftDist() const { return leftDist_; }
    void SetLeftDist(int value);
    int RightDist() const { return rightDist_; }
    void SetRightDist(int value);
    TAlignment AlignText() const { return alignText_; }
    void SetAlignText(TAlignment value);
    int HighLine() const { return highLine_; }
    void SetHighLine(int value);
    QColor HighColor() const { return highColor_; }
    void SetHighColor(const QColor& value);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool value);
    void Setfont(const QFont& font);

    // Number of lines of a layout of the current text (lays the text out).
    int ZeilenZahl() const;
    void CheckLines() const { (void)ZeilenZahl(); }
    // The lines as the next paint draws them.
    QList<TFolieLine> Layout() const;
    // Width of a text in the sheet's font with its caret codes applied and not counted.
    int TextWidth(const QString& text) const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Style {
        bool fett = false;
        bool unterstrichen = false;
        bool kursiv = false;
        bool extraFarbe = false;
    };
    QFont styledFont(const Style& style) const;
    int measure(const QString& text, Style& style) const;
    QList<TFolieLine> ausgeben(QPainter* painter) const;
    void drawLine(QPainter& painter, const QString& line, int x, int y, Style& style) const;

    TLineList lines_;
    int anfang_ = 1;
    int lineHeight_ = 0;
    int seite_ = 1;
    int seitenNr_ = 0;
    int topDist_ = 0;
    int leftDist_ = 0;
    int rightDist_ = 0;
    TAlignment alignText_ = taLeftJustify;
    int highLine_ = -1;
    QColor highColor_ = Qt::red;
    bool wordWrap_ = true;
};
