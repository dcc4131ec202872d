// Paper numbers as style files store them: the paper numbers 1 to 41 of the printer system the
// style files come from, each for the size it names (9 is A4), and stable numbers from 256 up for
// every other paper Qt knows or a printer offers. The table of the 41 system papers also serves as
// the paper list when no printer is installed.
#pragma once
#include <QList>
#include <QPageSize>
#include <QString>

struct TSystemPaper {
    int Number = 0;
    QString Name;
    QString Size;   // size text: inches with inch marks, or millimetres with "mm²"
    int Width = 0;  // 0.1 mm
    int Length = 0; // 0.1 mm
};

// The 41 system papers in number order.
const QList<TSystemPaper>& SystemPapiere();
// The system paper of a number, or nullptr outside 1..41.
const TSystemPaper* SystemPapier(int number);

// The page size of a paper number; invalid for a number that stands for no paper.
QPageSize PapierGroesse(int number);
// The paper number of a page size (the system number where one names it, else 256 + Qt's id,
// else a number made from the size itself).
int PapierNummer(const QPageSize& size);
