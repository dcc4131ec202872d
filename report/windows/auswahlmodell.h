// The choice grid of the report window over the question list: the mark ("x" chosen, "-" not;
// the question number before the first toggle), title, items, type and reference number; chosen
// rows pale green.
#pragma once
#include "report/core/berichtskern.h"

#include <QAbstractTableModel>

class TAuswahlModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TAuswahlModell(TBerichtsKern& kern, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    // The question list changed as a whole (a survey opened) or its marks changed.
    void neuLaden();
    void markenGeaendert();
    // Toggles a row's mark (a click into column 0 to 3).
    void umschalten(int row);

private:
    TBerichtsKern& kern_;
    QList<bool> beruehrt_; // the row's mark was set once: it shows "x"/"-" from then on
};
