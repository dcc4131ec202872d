// The item list beside the question grid of list data entry: code and text of every item of the
// current question (letters for single and multiple choice, scale values, the unit of a number).
// The codes are blue and bold on light yellow; a chosen code shows on light blue.
#pragma once
#include <QAbstractTableModel>
#include <QStringList>

class TItemListeModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TItemListeModel(QObject* parent = nullptr);

    void SetItems(const QString& ueberschrift, const QStringList& codes, const QStringList& texte);
    QString Code(int zeile) const { return codes_.value(zeile); }
    int Zeilen() const { return static_cast<int>(codes_.size()); }
    // The codes to show as chosen.
    void SetGewaehlt(const QStringList& codes);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString ueberschrift_;
    QStringList codes_, texte_, gewaehlt_;
};
