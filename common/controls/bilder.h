// The suite's one set of pictures for tiles, buttons and section headings: our own SVG drawings in
// one style and palette, drawn sharp at whatever size a window asks for.
#pragma once
#include <QIcon>
#include <QStringList>

// The picture `name` (for example "neu", "kopieren", "sektion_auswerten"); a null icon for a name
// the set does not hold.
QIcon OrvBild(const QString& name);
// The names of every picture of the set.
QStringList OrvBildNamen();
