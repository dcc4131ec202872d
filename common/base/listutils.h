// Separator lists: short lists held in one text whose items are joined by one program-wide
// separator character (";" at start). Items count from 1, may be empty and cannot contain the
// separator. Code that needs another separator switches it with ItemSeparatorGuard, which puts
// the previous one back when it goes out of scope, also when an exception leaves the scope.
#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

// The separator that every item routine uses at the moment of the call. Each thread has its own,
// starting as ";".
QChar ItemSeparator();
void SetItemSeparator(QChar separator);

// Switches the separator for the lifetime of the guard and restores the previous one afterwards.
class ItemSeparatorGuard {
public:
    explicit ItemSeparatorGuard(QChar separator);
    ~ItemSeparatorGuard();
    ItemSeparatorGuard(const ItemSeparatorGuard&) = delete;
    ItemSeparatorGuard& operator=(const ItemSeparatorGuard&) = delete;

private:
    QChar previous_;
};

// Returns the text before the first separator and leaves in list the text behind it; without a
// separator returns the whole list and leaves list empty.
QString CutFirstItem(QString& list);
// Returns the last item and leaves in list the items before it (without trailing separator); a
// list of one item gives that item and leaves list empty; "a;" gives "" and leaves "a".
QString CutLastItem(QString& list);
// Item n. An empty item followed by a separator is returned as one blank " "; the last item is
// returned unchanged (empty when the list ends with a separator); n < 1 or beyond the count: "".
QString GetItem(const QString& list, int n);
// Item n as a whole decimal number (blanks around it ignored); an empty item gives 0. Any other
// text gives 0 and sets *ok to false.
int GetItemInt(const QString& list, int n, bool* ok = nullptr);
// The default when the list has fewer than n items or the item is empty; else GetItemInt (the
// default also when the item is not a number).
int GetItemIntDef(const QString& list, int n, int defaultValue);
// Item n as a decimal number with either "." or "," as decimal mark; 0 when it is not a number.
double GetItemFloat(const QString& list, int n);
// True when item n is exactly "w".
bool GetItemBool(const QString& list, int n);
// The default when the list has fewer than n items, else GetItemBool.
bool GetItemBoolDef(const QString& list, int n, bool defaultValue);
// Item n read as hexadecimal colour (HexToInt); an empty item gives 0xFFE0E0.
quint32 GetItemColor(const QString& list, int n);
// The list with item n replaced by value (a value holding separators puts its items in place of
// item n). n < 1 or beyond the count appends value as a new last item (nothing when it is empty).
// The empty list gives value. All other items, empty ones included, are kept.
QString SetItem(const QString& list, int n, const QString& value);
// Number of items: 0 for the empty text, else the number of separators + 1.
int ItemCount(const QString& list);
// Number of the first item equal to value, without regard to letter case; 0 when none or the list
// is empty. An empty value finds the first empty item; a value holding separators matches a run of
// items and gives the number of the run's last item.
int ItemIndex(const QString& value, const QString& list);
// Index (from 0) of the first line whose item n, split by the given separator, equals value
// exactly; -1 when none. The current separator is unchanged afterwards.
int FindItemInList(const QStringList& lines, const QString& value, int n, QChar separator);
// The candidate character that occurs most often in the text (on a tie the earlier candidate);
// the first candidate when none occurs; ";" for no candidates. At most 20 candidates are looked at.
QChar DetectSeparator(const QString& text, const QString& candidates);
// DetectSeparator over ";", ",", "|", ".", ":", "~", "/", "\", "_", "-", "=", tab and backspace.
QChar DetectListSeparator(const QString& text);
