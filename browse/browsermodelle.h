// The grids of the questionnaire browser as table models: the file list of a tab, the details of
// one questionnaire (with a delegate that draws the action cells as buttons), and the details
// table of a folder branch with its sorting.
#pragma once
#include "browse/core/fragebogendetails.h"
#include "browse/core/fragebogensuche.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

// File list of one tab: "check" (the row number), "Verzeichnis", "Datei".
class TFundModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setReiter(const TSuchReiter& reiter);
    void leeren();
    const TSuchReiter& reiter() const { return reiter_; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(reiter_.funde.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    TSuchReiter reiter_;
};

// Details of one questionnaire: "Item", "Wert", "Aktion".
class TDetailModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setDetails(const TFragebogenDetails& d);
    void leeren() { setDetails({}); }
    const TFragebogenDetails& details() const { return d_; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(d_.zeilen.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;

private:
    TFragebogenDetails d_;
};

// Draws a non-empty action cell as a silver field with a black frame.
class TAktionDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
};

// The details table: "Nr" (the file list row) and the seventeen values per questionnaire.
class TDetailTabelle : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    static const QStringList& Spalten();
    void leeren();
    void anhaengen(int nr, const QStringList& werte);
    // Row of the questionnaire with file list row `nr`; -1 when none.
    int zeileVon(int nr) const;
    int nrVon(int zeile) const { return zeilen_.value(zeile).nr; }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(zeilen_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 18; }
    QVariant data(const QModelIndex& i, int role) const override;
    QVariant headerData(int s, Qt::Orientation o, int role) const override;
    // "Nr", "Fragen", "Antworten" and "Scans" sort as numbers, the others as text.
    void sort(int spalte, Qt::SortOrder richtung = Qt::AscendingOrder) override;

private:
    struct Zeile {
        int nr = 0;
        QStringList werte;
    };
    QList<Zeile> zeilen_;
};
