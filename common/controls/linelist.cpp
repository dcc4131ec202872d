// Line list of a text sheet.
#include "common/controls/linelist.h"

#include "common/controls/textfolie.h"

// The last line gets its CR LF too, so an empty list gives an empty text while a list of one empty
// line gives a single line break.
QString TLineList::Text() const {
    QString text;
    for (const QString& line : items_) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TLineList::changed() {
    if (Folie)
        Folie->update();
}

int TLineList::Add(const QString& s) {
    items_.append(s);
    changed();
    return Count() - 1;
}

void TLineList::Insert(int index, const QString& s) {
    // An index equal to Count() is allowed and appends; an index outside the range is ignored
    // without a repaint.
    if (index < 0 || index > Count())
        return;
    items_.insert(index, s);
    changed();
}

void TLineList::Delete(int index) {
    if (index < 0 || index >= Count())
        return;
    items_.removeAt(index);
    changed();
}

void TLineList::Put(int index, const QString& s) {
    // Unlike Insert, an index equal to Count() is refused here, because Put replaces an existing
    // line and does not lengthen the list.
    if (index < 0 || index >= Count())
        return;
    items_[index] = s;
    changed();
}

void TLineList::Clear() {
    items_.clear();
    changed();
}

void TLineList::AddStrings(const QStringList& strings) {
    items_.append(strings);
    changed();
}

void TLineList::Assign(const QStringList& strings) {
    items_ = strings;
    changed();
}
