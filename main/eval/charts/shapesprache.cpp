// Parsing of bubble descriptions.
#include "main/eval/charts/shapesprache.h"

#include <QStringList>

namespace {

// Turns textual shape descriptions into commands with numbers or points. ShapeDescription picks a
// built-in text by style, ParseShapeDescription splits it into commands, and FindShapeCommand
// looks up a usable one by name. A malformed number does not stop the parsing; it marks its
// command, which the lookup then passes over. The table's order has to match the values of
// TZrShapeStyle, for instance rect1 at index 20 for chsxRectangle.
const char* const kDescriptions[kZrShapeStyleCount] = {
    "bubble1;boundsRect(0,0,100,65);Polygon[(90,0)(90,30)(100,65)(80,40)(0,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble2;BoundsRect(0,0,90,65);Polygon[(90,0)(90,40)(80,40)(80,65)(70,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble3;BoundsRect(0,0,90,65);Polygon[(90,0)(90,40)(60,40)(70,65)(50,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble4;BoundsRect(0,0,90,65);Polygon[(90,0)(90,40)(40,40)(20,65)(30,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble5;BoundsRect(0,0,90,65);Polygon[(90,0)(90,40)(20,40)(10,65)(10,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble6;BoundsRect(0,0,100,40);Polygon[(100,0)(100,40)(20,40)(0,65)(10,30)(10,0)];TextRect(15,5,95,35)",
    "bubble7;BoundsRect(0,0,115,40);Polygon[(115,0)(115,40)(25,40)(25,30)(0,40)(25,20)(25,0)];TextRect(30,5,110,35)",
    "bubble8;BoundsRect(0,0,115,40);Polygon[(115,0)(115,40)(25,40)(25,30)(0,30)(25,20)(25,0)];TextRect(30,5,110,35)",
    "bubble9;BoundsRect(0,0,115,40);Polygon[(115,0)(115,40)(25,40)(25,20)(0,10)(25,10)(25,0)];TextRect(30,5,110,35)",
    "bubble10;BoundsRect(0,0,115,40);Polygon[(115,0)(115,40)(25,40)(25,20)(0,0)(25,10)(25,0)];TextRect(30,5,110,35)",
    "bubble11;BoundsRect(0,0,110,65);Polygon[(110,25)(110,65)(10,65)(10,35)(0,0)(20,25)];TextRect(25,30,105,60)",
    "bubble12;BoundsRect(0,0,90,65);Polygon[(10,25)(10,0)(20,25)(90,25)(90,65)(0,65)(0,25)];TextRect(5,30,85,60)",
    "bubble13;BoundsRect(0,0,90,65);Polygon[(30,25)(20,0)(40,25)(90,25)(90,65)(0,65)(0,25)];TextRect(5,30,85,60)",
    "bubble14;BoundsRect(0,0,90,65);Polygon[(50,25)(70,0)(60,25)(90,25)(90,65)(0,65)(0,25)];TextRect(5,30,85,60)",
    "bubble15;BoundsRect(0,0,90,65);Polygon[(70,25)(80,0)(80,25)(90,25)(90,65)(0,65)(0,25)];TextRect(5,30,85,60)",
    "bubble16;BoundsRect(0,0,105,65);Polygon[(80,25)(105,0)(90,35)(90,65)(0,65)(0,25)];TextRect(5,30,85,60)",
    "bubble17;BoundsRect(0,0,115,40);Polygon[(90,0)(90,10)(115,0)(90,20)(90,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble18;BoundsRect(0,0,115,40);Polygon[(90,0)(90,10)(115,10)(90,20)(90,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble19;BoundsRect(0,0,115,40);Polygon[(90,0)(90,20)(115,30)(90,30)(90,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "bubble20;BoundsRect(0,0,115,40);Polygon[(90,0)(90,20)(115,40)(90,30)(90,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "rect1;BoundsRect(0,0,90,40);Polygon[(90,0)(90,40)(0,40)(0,0)];TextRect(5,5,85,35)",
    "arrow1;BoundsRect(0,0,110,55);Polygon[(100,0)(100,30)(110,30)(55,55)(0,30)(10,30)(10,0)];TextRect(15,5,95,35)",
    "arrow2;BoundsRect(0,0,100,60);Polygon[(100,10)(100,50)(20,50)(20,60)(0,30)(20,0)(20,10)];TextRect(15,15,95,45)",
    "arrow3;BoundsRect(0,0,110,55);Polygon[(55,0)(110,25)(100,25)(100,55)(10,55)(10,25)(0,25)];TextRect(15,20,95,50)",
    "arrow4;BoundsRect(0,0,100,60);Polygon[(80,10)(80,0)(100,30)(80,60)(80,50)(0,50)(0,10)];TextRect(5,15,85,45)",
    "oval1;BoundsRect(0,0,110,50);oval(0,0,110,50);TextRect(15,10,95,40)",
};

// Appends the comma-separated integers of the text to out. Empty parts are skipped, so an empty
// text succeeds with no numbers. On a bad part it returns false, and the numbers read before it
// stay in out.
bool ReadNumbers(const QString& text, QVector<int>& out) {
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int v = part.trimmed().toInt(&ok);
        if (!ok)
            return false;
        out.append(v);
    }
    return true;
}

} // namespace

QString ShapeDescription(int style) {
    if (style < 0 || style >= kZrShapeStyleCount)
        style = 0;
    return QString::fromLatin1(kDescriptions[style]);
}

QVector<TShapeCommand> ParseShapeDescription(const QString& description) {
    QVector<TShapeCommand> commands;
    const QStringList items = description.split(QLatin1Char(';'));
    for (int k = 1; k < items.size(); ++k) {
        const QString item = items[k].trimmed();
        // The square bracket is sought first because a polygon also holds round ones: in
        // "Polygon[(90,0)...]" the name has to end at "[", not at the first "(".
        qsizetype open = item.indexOf(QLatin1Char('['));
        if (open < 0)
            open = item.indexOf(QLatin1Char('('));
        // An item without a bracket yields no command at all.
        if (open < 0)
            continue;
        TShapeCommand c;
        c.name = item.left(open).trimmed().toLower();
        // The argument text lies between the opening bracket and the item's last character,
        // read up to 100 characters.
        const QString args = item.mid(open + 1, qMin<qsizetype>(100, item.size() - open - 2));
        // For "TextRect(5,5,85,35)" the bracket is at 8 and the length 19, which leaves 19 - 8 - 2
        // = 9 characters: "5,5,85,35".
        if (c.name == QLatin1String("polygon")) {
            qsizetype pos = 0;
            // Each round gives one point: "(90,0)(90,40)" becomes (90,0) and (90,40). An opening
            // bracket without its closing one ends the loop and keeps the points read so far.
            while ((pos = args.indexOf(QLatin1Char('('), pos)) >= 0) {
                const qsizetype end = args.indexOf(QLatin1Char(')'), pos);
                if (end < 0)
                    break;
                // A fresh list for each pair, so that the size check counts just this pair's
                // numbers.
                QVector<int> xy;
                if (!ReadNumbers(args.mid(pos + 1, end - pos - 1), xy) || xy.size() != 2)
                    c.ok = false;
                else
                    c.points.append(QPoint(xy[0], xy[1]));
                // Continues behind the closing bracket; otherwise the same point would be found
                // again.
                pos = end + 1;
            }
        } else {
            c.ok = ReadNumbers(args, c.numbers);
        }
        commands.append(c);
    }
    return commands;
}

// The result points into the passed list and is valid only while that list lives unchanged. A
// polygon keeps its data in points and has no numbers, so it is found only with a count of 0.
const TShapeCommand* FindShapeCommand(const QVector<TShapeCommand>& commands, const QString& name, int numbers) {
    const QString lower = name.toLower();
    for (const auto& c : commands)
        if (c.name == lower && c.ok && c.numbers.size() >= numbers)
            return &c;
    return nullptr;
}
