// TZeilenModell, a one-column list of the lines of a text (the free answers of a question, a
// million lines and more): the text is held once with the start of every line, and a row's text
// is cut out only when a view asks for it.
#pragma once
#include <QAbstractTableModel>

#include <vector>

class TZeilenModell : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TZeilenModell(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // One row per line of the text (CR LF, LF or CR end a line; a last empty line is dropped).
    void SetText(const QString& text);
    void Clear() { SetText(QString()); }
    QString Zeile(int row) const;
    int Zeilen() const { return int(starts_.size()); }
    const QString& Text() const { return text_; }

private:
    QString text_;
    std::vector<qsizetype> starts_; // start of line i; its end is found from the next start
    std::vector<qsizetype> ends_;
};
