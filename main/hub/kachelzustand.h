// The tile state machine of the main window as plain logic: from the state of the open survey,
// the user rights, the network role and the switched-off codes to the enabled state of every
// tile code, the section pictures and the level frame. Tile codes are "1" to "9" and "a" to "k".
#pragma once
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// What the tiles depend on.
struct TKachelEingabe {
    bool surveyOpen = false;    // a questions database is assigned
    bool hasAnswers = false;    // the answers table holds at least one record
    bool scanPositions = false; // "positions/positions-*.txt" exists beside the survey
    int formStatus = 0;         // info field "Status" of the open survey (0: none)
    int userRights = 15;        // effective user rights (bit 2 questionnaire, bit 4 data entry)
    int netRole = 0;            // network role of the settings
    QString offCodes;           // switched-off codes, ";"-separated (first character counts)
};

// The outcome of one update.
struct TKachelZustand {
    QMap<QChar, bool> codes;    // every code "1".."9", "a".."k": enabled
    bool orvReportMenu = false; // menu item "OrvReport" (follows codes 7 and g, last switch wins)
    bool komplettMenu = false;  // menu item "&Komplett" (follows code 7)
    bool sections[4] = {};      // section pictures: form, design, data, evaluation
    bool levelFrame = false;    // the level frame is shown
    bool surveyMenus = false;   // "Speichern unter ..." and "Speichern als RTF ..."
    bool designPanel = true;    // tag of the paper-layout tile: layout opens with its design panel

    bool enabled(QChar code) const { return codes.value(code, false); }
    // The enabled codes in table order, e.g. "12adi".
    QString enabledCodes() const;
};

// All tile codes in table order.
QString AlleKachelCodes();
// Index of a code in the three tile lists ("1".."9" -> 0..8, "a".."k" -> 9..19); -1 otherwise.
int KachelIndex(QChar code);

// The switch operations of one update in their order (code, enabled), as the window applies them.
QList<QPair<QChar, bool>> KachelSchaltfolge(const TKachelEingabe& in, bool* designPanel = nullptr);

// The state after one update.
TKachelZustand KachelnBerechnen(const TKachelEingabe& in);
