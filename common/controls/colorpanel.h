// A colour palette strip from which the user picks or drags colours: the sixteen standard colours,
// four shades each of eighteen base colours and colours loaded from a palette file, then the last
// cell drawn as a button. Palette files ("usercolors.pal" in the user folder) hold one line of
// colour items separated by ";": "$" and eight hexadecimal digits of the stored colour value, or a
// web colour "#RRGGBB".
#pragma once
#include "common/controls/colorvalue.h"

#include <QString>
#include <QWidget>
#include <array>

inline constexpr char kUserColorsFile[] = "usercolors.pal";

class TColorPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 142; // cells 0 .. 141

    explicit TColorPanel(QWidget* parent = nullptr);

    TColorValue GetColor(int i) const;
    void SetColor(int i, TColorValue value);
    // Index of the last cell (the button cell).
    int LastIndex() const { return lastIndex_; }
    // The cell under a horizontal position; -1 beyond the last cell.
    int CellAt(int x) const;
    // The colour value of the cell under a horizontal position; -1 beyond the last cell.
    qint64 ColorAt(int x) const;

    // Loads the colours of a palette file into the cells from `first` on; the cell after them
    // becomes the white last cell. A missing file changes nothing.
    bool LoadFromFile(const QString& file, int first);
    // Writes the cells before the last one as a palette file.
    bool SaveToFile(const QString& file, QString* error = nullptr) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int cellWidth() const;

    std::array<TColorValue, kCellCount> cells_{};
    int lastIndex_ = 141;
};
