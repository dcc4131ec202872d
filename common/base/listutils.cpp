// Separator lists with one program-wide separator; items count from 1.
#include "common/base/listutils.h"

#include "common/base/textutils.h"

namespace {
// A new thread starts with ";" whatever the thread that started it has set, so a guard does not
// reach work handed to another thread.
thread_local char16_t t_separator = u';';
}

QChar ItemSeparator() {
    return QChar(t_separator);
}

void SetItemSeparator(QChar separator) {
    t_separator = separator.unicode();
}

// The old separator is read in the initialiser list, before the body overwrites it. Nested guards
// are destroyed in reverse order, so each puts back what it found.
ItemSeparatorGuard::ItemSeparatorGuard(QChar separator) : previous_(ItemSeparator()) {
    SetItemSeparator(separator);
}

ItemSeparatorGuard::~ItemSeparatorGuard() {
    SetItemSeparator(previous_);
}

// An empty first item comes back as "", not as the blank that GetItem gives. Both "a" and "a;"
// return "a" and leave an empty list, so a loop that runs until the list is empty does not see an
// empty last item.
QString CutFirstItem(QString& list) {
    const qsizetype at = list.indexOf(ItemSeparator());
    if (at < 0) {
        QString item = list;
        list.clear();
        return item;
    }
    QString item = list.left(at);
    list.remove(0, at + 1);
    return item;
}

QString CutLastItem(QString& list) {
    const qsizetype at = list.lastIndexOf(ItemSeparator());
    if (at < 0) {
        QString item = list;
        list.clear();
        return item;
    }
    QString item = list.mid(at + 1);
    list.truncate(at);
    return item;
}

QString GetItem(const QString& list, int n) {
    if (n < 1 || list.isEmpty())
        return {};
    const QChar sep = ItemSeparator();
    qsizetype start = 0;
    for (int i = 1; i < n; ++i) {
        const qsizetype at = list.indexOf(sep, start);
        if (at < 0)
            return {};
        start = at + 1;
    }
    const qsizetype end = list.indexOf(sep, start);
    if (end < 0)
        return list.mid(start);
    // In "a;;b" item 2 has start and end both at 2 and gives " ". In "a;" item 2 finds no further
    // separator and has already left above as "".
    if (end == start)
        return QStringLiteral(" ");
    return list.mid(start, end - start);
}

int GetItemInt(const QString& list, int n, bool* ok) {
    // Trimming also turns the " " that GetItem returns for an empty inner item into "", so it
    // counts as empty and not as a bad number.
    const QString item = GetItem(list, n).trimmed();
    if (ok)
        *ok = true;
    if (item.isEmpty())
        return 0;
    bool good = false;
    const int value = item.toInt(&good);
    if (!good && ok)
        *ok = false;
    return good ? value : 0;
}

int GetItemIntDef(const QString& list, int n, int defaultValue) {
    // An n below 1 passes the count test, but GetItem then returns "", which leads to the default
    // as well.
    if (ItemCount(list) < n || GetItem(list, n).trimmed().isEmpty())
        return defaultValue;
    bool ok = false;
    const int value = GetItemInt(list, n, &ok);
    return ok ? value : defaultValue;
}

double GetItemFloat(const QString& list, int n) {
    QString item = GetItem(list, n).trimmed();
    const qsizetype comma = item.indexOf(u',');
    // "1,5" is read as 1.5. With both marks, as in "1.234,5", the comma stays, the conversion
    // fails and the result is 0.
    if (comma >= 0 && !item.contains(u'.'))
        item[comma] = u'.';
    bool ok = false;
    const double value = item.toDouble(&ok);
    return ok ? value : 0.0;
}

bool GetItemBool(const QString& list, int n) {
    return GetItem(list, n) == QLatin1String("w");
}

bool GetItemBoolDef(const QString& list, int n, bool defaultValue) {
    // An item that is present but empty gives false here, whereas GetItemIntDef would return its
    // default.
    return ItemCount(list) < n ? defaultValue : GetItemBool(list, n);
}

quint32 GetItemColor(const QString& list, int n) {
    const QString item = GetItem(list, n);
    if (item.isEmpty())
        return 0xFFE0E0u;
    return quint32(HexToInt(item));
}

QString SetItem(const QString& list, int n, const QString& value) {
    if (list.isEmpty())
        return value;
    const QChar sep = ItemSeparator();
    const int count = ItemCount(list);
    if (n < 1 || n > count)
        return value.isEmpty() ? list : list + sep + value;
    qsizetype start = 0;
    // The range check above guarantees n - 1 separators, so indexOf cannot return -1 here and send
    // start back to 0.
    for (int i = 1; i < n; ++i)
        start = list.indexOf(sep, start) + 1;
    qsizetype end = list.indexOf(sep, start);
    if (end < 0)
        end = list.size();
    // end stands on the separator behind the item, so the tail brings it along: "a;b;c" with n = 2
    // and "x" joins "a;", "x" and ";c".
    return list.left(start) + value + list.mid(end);
}

int ItemCount(const QString& list) {
    if (list.isEmpty())
        return 0;
    return int(list.count(ItemSeparator())) + 1;
}

int ItemIndex(const QString& value, const QString& list) {
    if (list.isEmpty())
        return 0;
    const QChar sep = ItemSeparator();
    // Separators on both sides make only whole items match, including the first and last. For "b"
    // in "a;b;c" the match in ";a;b;c;" is at 2, and the two separators up to there give item 2.
    const QString wrappedList = sep + list + sep;
    const QString wrappedValue = sep + value + sep;
    const qsizetype at = wrappedList.indexOf(wrappedValue, 0, Qt::CaseInsensitive);
    if (at < 0)
        return 0;
    // Separators up to and including the one in front of the match give the first item's number.
    const int first = int(QStringView(wrappedList).left(at + 1).count(sep));
    return first + int(value.count(sep));
}

int FindItemInList(const QStringList& lines, const QString& value, int n, QChar separator) {
    // GetItem reads the thread's current separator, so it is switched for the loop; the guard also
    // restores it on the early return.
    ItemSeparatorGuard guard(separator);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (GetItem(lines[i], n) == value)
            return int(i);
    return -1;
}

QChar DetectSeparator(const QString& text, const QString& candidates) {
    if (candidates.isEmpty())
        return u';';
    const qsizetype limit = qMin<qsizetype>(candidates.size(), 20);
    QChar best = candidates[0];
    qsizetype bestCount = 0;
    for (qsizetype i = 0; i < limit; ++i) {
        const qsizetype c = text.count(candidates[i]);
        // The strict comparison keeps the earlier candidate on a tie, so the order of the
        // candidates is their priority.
        if (c > bestCount) {
            bestCount = c;
            best = candidates[i];
        }
    }
    return best;
}

QChar DetectListSeparator(const QString& text) {
    static const QString kCandidates = QStringLiteral(";,|.:~/\\_-=\t\b");
    return DetectSeparator(text, kCandidates);
}
