// Text operations of the salutation, heading and header/footer dialogs that need no window: the
// placeholders of page header and footer and the picture elements of the main heading.
#pragma once
#include "common/layoutdialogs/linkmarken.h"

#include <QList>
#include <QString>

// The placeholder buttons of the header/footer dialog: caption and the text they switch.
struct TPlatzhalter {
    QString knopf;
    QString text;
};
const QList<TPlatzhalter>& KopfFussPlatzhalter();

// Switches the placeholder in the text: when it occurs, its first occurrence is removed and the
// caret stands where it stood; otherwise it replaces the selection and the caret stands after it.
void MakroUmschalten(TMemoZustand& z, const QString& platzhalter);

// The heading's picture element around or after the selection: from the selection's end forwards
// to the next ">", from there backwards to the previous "<"; that range becomes the selection.
// Texts of 5 characters or fewer and texts without such an element: false, nothing changes.
bool HeaderMarkieren(TMemoZustand& z);
// A selection from "<" to ">" is deleted (true); otherwise the element is marked (false), so that
// a second use deletes it.
bool HeaderEntfernen(TMemoZustand& z);

// The page rule of a header or footer as stored in the survey ("0" all, "1" first only, "2" all
// but the first); an empty or unreadable text is 0 ("alle").
int SeitenRegel(const QString& gespeichert);
