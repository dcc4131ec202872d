// The TAN list of the generator as a table model: column 0 a mark the user sets by clicking (it
// only shows, it changes nothing saved), column 1 the TAN, editable in place. An empty list shows one
// empty row that takes a TAN typed into it.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class TTanListenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    QStringList tans() const { return tans_; }
    void setTans(const QStringList& tans);
    // Switches the mark of row `zeile` between "-" and none.
    void markeUmschalten(int zeile);
    bool markiert(int zeile) const;
    // Rows as the grid shows them (at least one).
    int zeilen() const { return rowCount(); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList tans_;
    std::vector<bool> marken_;
};
