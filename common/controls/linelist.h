// The line list of a text sheet: a list of strings that repaints the sheet it belongs to after
// every change, so a text shown on a sheet is always current.
#pragma once
#include <QString>
#include <QStringList>

class TTextFolie;

class TLineList {
public:
    explicit TLineList(TTextFolie* folie = nullptr) : Folie(folie) {}

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.isEmpty(); }
    QString Strings(int i) const { return items_.value(i); }
    const QStringList& List() const { return items_; }
    // All lines, each followed by CR LF.
    QString Text() const;

    int Add(const QString& s);
    void Insert(int index, const QString& s);
    void Delete(int index);
    void Put(int index, const QString& s);
    void Clear();
    // Adds all strings and repaints the sheet once.
    void AddStrings(const QStringList& strings);
    // Replaces the whole list and repaints once.
    void Assign(const QStringList& strings);

    // The owning sheet (not owned); null detaches the list.
    TTextFolie* Folie;

private:
    void changed();
    QStringList items_;
};
