// What a cell of the web submissions stores in the answers table: single and multiple choice the
// bits of their letters (item 1 is 1, item 2 is 2, item 3 is 4, ...), a scale its step, a list
// answer the number of its entry, a number its value, a free text 1 and the text itself. An "other" text behind a choice's letters is the
// question's free answer and chooses its last item. A cell that holds no valid letter, scale step
// or number stores nothing.
#pragma once
#include <QString>
#include <QStringView>

struct TZellWert {
    enum Art { Leer, Wert, Fehler };
    Art art = Leer;
    double wert = 0;
    QString text; // the free answer of the question (free text or "other" text); may be empty
};

// The value of a cell of a question of type `typ` with `items` items (of a list answer: entries); `absteigendSlider` for a
// scale shown as a slider in descending order (its steps are stored reversed); `sep` the decimal
// mark of number cells (null: the system's).
TZellWert ZellWertBerechnen(QChar typ, int items, QStringView zelle, bool absteigendSlider = false, QChar sep = {});

// True when the cell can be stored as it stands (a free text always can).
bool ZelleGueltig(QChar typ, int items, QStringView zelle, QChar sep);

// The "other" text of a choice cell freed of its quotes ("a";"b" as a;b).
QString AndererTextBereinigen(QStringView roh);
