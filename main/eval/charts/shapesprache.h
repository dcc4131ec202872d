// The shape language of the comment bubbles: a description is a name followed by ";"-separated
// commands (BoundsRect, Polygon, oval, TextRect, moveto, lineto) with integer arguments in design
// units; the 26 built-in descriptions give the bubbles' styles.
#pragma once
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>

enum TZrShapeStyle : int {
    chsxBubble1 = 0,
    chsxRectangle = 20,
    chsxArrowDown = 21,
    chsxArrowLeft = 22,
    chsxArrowUp = 23,
    chsxArrowRight = 24,
    chsxEllipse = 25,
};
constexpr int kZrShapeStyleCount = 26;

struct TShapeCommand {
    QString name;         // lower case
    QVector<int> numbers; // the arguments of BoundsRect, oval, TextRect, moveto, lineto
    QVector<QPoint> points; // the points of Polygon
    bool ok = true;       // false: a number in it is malformed (the command is skipped)
};

// The built-in description of a style (0 to 25); the first one for any other value.
QString ShapeDescription(int style);
// The commands of a description (its first item, the name, left out).
QVector<TShapeCommand> ParseShapeDescription(const QString& description);
// The first command of that name (case-insensitive) with at least `numbers` arguments; nullptr
// when there is none.
const TShapeCommand* FindShapeCommand(const QVector<TShapeCommand>& commands, const QString& name, int numbers);
