// The frame of the satellite programs' wizards: a decoration strip on the left (the picture
// "wizards.jpg" of the program folder when there is one, else the suite's picture on the strip's
// colour, with two lines of text), a header with the page title and the page indicator, the page
// set, an optional status line with a progress bar, and the button row (help on the left; back,
// next, finish and cancel on the right).
#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

struct TAssistentTeile {
    QLabel* Bild = nullptr;         // the picture on the strip
    QLabel* DekoText = nullptr;     // the text lines on the strip
    QLabel* HeaderPnl = nullptr;    // the page title
    QLabel* SeitenPnl = nullptr;    // the page indicator "[n von m]"
    QStackedWidget* Notebook1 = nullptr;
    QFrame* StatusRahmen = nullptr;
    QLabel* StatusPnl = nullptr;    // the status line (null without one)
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* backBtn = nullptr;
    QPushButton* nextBtn = nullptr;
    QPushButton* FertigBtn = nullptr;
    QPushButton* cancelBtn = nullptr;
};

// Builds the frame into `dialog` (which gets the suite's form colour). `bild` names the picture of
// the suite's picture set shown when the program folder holds no "wizards.jpg".
TAssistentTeile AssistentRahmenBauen(QDialog* dialog, const QString& bild, const QStringList& dekoZeilen,
                                     bool mitStatuszeile);

// A page of the page set: a widget with a vertical layout (margins of the page area) and, when
// given, a text at its top. Returns the layout for the page's further controls.
QVBoxLayout* AssistentSeite(QStackedWidget* seiten, const QString& text = {});

// The status line's text in one of the colours of the operations.
void StatusZeigen(QLabel* status, const QString& text, const QColor& farbe);
