// The preview of the answer import: a model over the rows of the read file as the check converts
// them (stored values, texts, and "°" in front of a value that does not fit). With field names the
// first row of the file is the heading, otherwise the columns are headed by their questions. The
// rows are numbered by their line in the file.
#pragma once
#include <QAbstractTableModel>

class TCsvTabelle;
class TImportPlan;

class TCsvVorschauModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCsvVorschauModel(QObject* parent = nullptr);

    // The file and the columns it is checked against (neither owned; both outlive the model's use).
    void SetDaten(const TCsvTabelle* tabelle, const TImportPlan* plan, bool mitFeldnamen);
    void SetMitFeldnamen(bool mitFeldnamen);
    bool MitFeldnamen() const { return mitFeldnamen_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString anzeige(int zeile, int spalte) const;

    const TCsvTabelle* tabelle_ = nullptr;
    const TImportPlan* plan_ = nullptr;
    bool mitFeldnamen_ = true;
};
