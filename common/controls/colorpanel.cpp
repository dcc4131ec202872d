// Colour palette strip: default palette, cell lookup, palette files and painting.
#include "common/controls/colorpanel.h"

#include "common/base/textfile.h"
#include "common/base/textutils.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// Values are 00BBGGRR: 128 is dark red, 16711680 (0xFF0000) is blue.
const TColorValue kStandardColors[16] = {0,        128, 32768, 32896, 8388608,  8388736,  8421504,  8421376,
                                         12632256, 255, 65280, 65535, 16711680, 16711935, 16776960, 16777215};

// The channel bytes are codes for shadeChannel, not final intensities: 0, 1, 2 and 0xE0 each pick
// their own row of four levels.
const TColorValue kBaseColors[18] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
                                     0xFFE002, 0xFF02E0, 0x02FFE0, 0x01FFFF, 0xE002FF, 0x02E0FF,
                                     0xE00101, 0xE0E001, 0x01E001, 0x01E0E0, 0x0101E0, 0xE001E0};

// Channel value of shade n (0 darkest .. 3 lightest) for a channel code of a base colour.
int shadeChannel(int code, int n) {
    // Level n is n * step + offset; code 0, for example, gives 95, 143, 191 and 239 for n 0 to 3.
    int step = 32;
    int offset = 111;
    if (code == 0) {
        step = 48;
        offset = 95;
    } else if (code == 1) {
        step = 56;
        offset = 63;
    } else if (code == 2) {
        step = 64;
        offset = 31;
    } else if (code >= 208 && code <= 223) {
        step = 40;
        offset = 79;
    } else if (code >= 224 && code <= 239) {
        step = 24;
        offset = 143;
    } else if (code >= 240) {
        // These codes are the same in each shade, so a 0xFF channel stays full while the others
        // darken.
        return code;
    }
    return (n * step + offset) % 256;
}

} // namespace

TColorPanel::TColorPanel(QWidget* parent) : QWidget(parent) {
    for (int i = 0; i < 16; ++i)
        cells_[i] = kStandardColors[i];
    // The shades fill cells 16 to 87 (18 * 4); the cells after them keep their initial 0, black.
    int cell = 16;
    for (TColorValue base : kBaseColors) {
        const int r = base & 0xFF;
        const int g = (base >> 8) & 0xFF;
        const int b = (base >> 16) & 0xFF;
        // Lightest first: base 0xFF0000 gives 0xFFEFEF in cell 16 and ends with 0xFF5F5F in cell
        // 19.
        for (int n = 3; n >= 0; --n)
            cells_[cell++] = TColorValue(shadeChannel(r, n)) | (TColorValue(shadeChannel(g, n)) << 8) |
                             (TColorValue(shadeChannel(b, n)) << 16);
    }
}

TColorValue TColorPanel::GetColor(int i) const {
    // An index out of range gives 0, which is also the value of black.
    return i >= 0 && i < kCellCount ? cells_[i] : 0;
}

void TColorPanel::SetColor(int i, TColorValue value) {
    if (i < 0 || i >= kCellCount)
        return;
    cells_[i] = value;
    update();
}

int TColorPanel::cellWidth() const {
    // Whole pixels only, so a strip at the right may belong to no cell: 1000 pixels for 142 cells
    // give width 7 and leave 6 over.
    return width() / (lastIndex_ + 1);
}

int TColorPanel::CellAt(int x) const {
    const int w = cellWidth();
    // A panel narrower than its number of cells has width 0 here; the test also keeps the division
    // below from failing.
    if (w <= 0 || x < 0)
        return -1;
    const int cell = x / w;
    return cell <= lastIndex_ ? cell : -1;
}

qint64 TColorPanel::ColorAt(int x) const {
    const int cell = CellAt(x);
    // The 64-bit result keeps -1 apart from every 32-bit colour value.
    return cell < 0 ? -1 : static_cast<qint64>(cells_[cell]);
}

bool TColorPanel::LoadFromFile(const QString& file, int first) {
    if (!QFileInfo::exists(file))
        return false;
    QStringList lines;
    if (!ReadTextLines(file, lines) || lines.isEmpty())
        return false;
    QStringList items = lines.first().split(QLatin1Char(';'));
    // A closing ";" leaves an empty last item, which must not count as a colour.
    if (!items.isEmpty() && items.last().trimmed().isEmpty())
        items.removeLast();
    const int count = static_cast<int>(items.size());
    if (first < 0)
        first = 0;
    // With first 16 and 10 items, cells 16 to 25 are loaded and cell 26 becomes the last. The
    // limit of 140 keeps the index inside the array, and items beyond it are dropped.
    lastIndex_ = std::min(count + first, 140);
    for (int i = 0; i < count && first + i < lastIndex_; ++i) {
        const QString item = items.at(i).trimmed();
        cells_[first + i] =
            item.contains(QLatin1Char('#')) ? HtmlHexToColor(item) : static_cast<TColorValue>(HexToInt(item));
    }
    cells_[lastIndex_] = 0xFFFFFF;
    update();
    return true;
}

bool TColorPanel::SaveToFile(const QString& file, QString* error) const {
    QStringList items;
    for (int i = 0; i < lastIndex_; ++i)
        items << QLatin1Char('$') + IntToHexDigits(cells_[i], 8);
    return WriteTextLines(file, {items.join(QLatin1Char(';'))}, {}, error);
}

void TColorPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const int w = cellWidth();
    painter.setPen(Qt::black);
    for (int i = 0; i <= lastIndex_; ++i) {
        painter.setBrush(TColorToQColor(cells_[i]));
        // The outline makes the rectangle one pixel wider and higher than the size given, so
        // neighbouring cells share a border line and the bottom line needs height() - 1.
        painter.drawRect(i * w, 0, w, height() - 1);
    }
    // The last cell: a button-face box with a grey border.
    const QRect last(lastIndex_ * w + 2, 1, w - 2, height() - 2);
    painter.setPen(QPen(StandardGrey(), 2));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRect(last.adjusted(1, 1, -1, -1));
}
