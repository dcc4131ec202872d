// The colour scheme every window of the suite paints itself with: 54 colour values filled with
// their defaults by InitColorScheme(). Forms take their background from GetFormColor() when created.
#pragma once
#include <QColor>
#include <array>

class QWidget;

// Entries of ColorScheme with a fixed use.
enum TColorSchemeEntry : int {
    csForm = 0,             // background of forms and most panels
    csCommentPanel = 1,     // text panel of the section comment dialog
    csWizardText = 2,       // text panels of the wizards
    csControlBar = 3,       // button bars and control panels at the form edges
    csWizardSide = 4,       // decoration panel at the side of the wizards
    csHeaderTop = 5,        // top area of header panels
    csHeaderBody = 6,       // body of header panels
    csTextEditor = 7,       // editors of headings, comments and items; tree views
    csSecondaryPanel = 8,   // secondary panels
    csMemo = 9,             // memos and list boxes
    csFooterMemo = 10,      // footer memos; background of tab sets
    csEdit = 11,            // edit fields; highlighted grid cells
    csReadOnlyField = 12,   // read-only address, URL and name fields; question text panel
    csGrid = 13,            // background of grids
    csGridFixed = 14,       // fixed (heading) cells of grids
    csGridCell = 15,        // normal grid cells; even rows of striped grids
    csGridScaleNoNull = 16, // grid of the scale options without a null value
    csGridOddRow = 17,      // odd rows of striped grids
    csGridGrey = 18,        // grid cells and texts drawn in grey
    csGridHighlight = 19,   // highlighted grid cells
    csGridEditor = 20,      // in-place editors of grids; frame panels
    csError = 21,           // error label; cells marked as wrong
    csFreeTextGrid = 22,    // grids of free texts
    csScaleOrderFixed = 23, // fixed cells of the scale-order grid
    csScaleOrderGrid = 25,  // scale-order grid
    csScaleOrderHighlight = 28,
    csGroupGridA = 30,
    csItemGridA = 31,
    csAccentA = 32,
    csCellA = 33,
    csLightAccentA = 34,
    csCellA2 = 35,
    csGroupGridB = 36,
    csItemGridB = 37,
    csAccentB = 38,
    csCellB = 39,
    csLightAccentB = 40,
    csCellB2 = 41,
    csDarkText = 43,
    csTitleFont = 44,
    csNormalText = 47,
    csGreyText = 48,
    csDimmedText = 49,
    csLightText = 51,
    csBlackFrame = 52,
    csGreyFrame = 53,
};

constexpr int kColorSchemeSize = 54;

// The scheme shared by the whole program, holding the defaults from the start.
extern std::array<QColor, kColorSchemeSize> ColorScheme;

// Puts the defaults back into ColorScheme.
void InitColorScheme();
// The scheme's form background.
QColor GetFormColor();
// Paints the widget's background in the colour.
void FillBackground(QWidget* widget, const QColor& color);
// Paints an edit's, memo's or list's base in `farbe`.
void EditFaerben(QWidget* w, const QColor& farbe);
