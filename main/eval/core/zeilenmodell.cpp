// Lines of a text as a list model.
#include "main/eval/core/zeilenmodell.h"

// Splits a text into rows by storing the start and end offset of each line, while the text itself
// stays in one string. SetText fills both offset lists in step, and data() cuts out a row through
// Zeile when asked.
TZeilenModell::TZeilenModell(QObject* parent) : QAbstractTableModel(parent) {}

int TZeilenModell::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Zeilen(); }
int TZeilenModell::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 1; }

QVariant TZeilenModell::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() != 0 || index.row() >= Zeilen())
        return {};
    if (role == Qt::DisplayRole)
        return Zeile(index.row());
    return {};
}

void TZeilenModell::SetText(const QString& text) {
    beginResetModel();
    text_ = text;
    starts_.clear();
    ends_.clear();
    const qsizetype n = text_.size();
    const QChar* d = text_.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = d[i].unicode();
        if (c == u'\n' || c == u'\r') {
            starts_.push_back(start);
            ends_.push_back(i);
            // CR LF counts as one line end: in "a\r\nb" the first row ends at 1 and the next
            // starts at 3.
            if (c == u'\r' && i + 1 < n && d[i + 1].unicode() == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // Only an unterminated rest adds a row, so "a\n" gives one row and an empty text none.
    if (start < n) {
        starts_.push_back(start);
        ends_.push_back(n);
    }
    endResetModel();
}

QString TZeilenModell::Zeile(int row) const {
    if (row < 0 || row >= Zeilen())
        return {};
    const qsizetype a = starts_[std::size_t(row)];
    return text_.mid(a, ends_[std::size_t(row)] - a);
}
