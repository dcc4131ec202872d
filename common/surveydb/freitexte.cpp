// The lines of a survey's free-text listing and the record operations behind them.
#include "common/surveydb/freitexte.h"

#include "common/base/textfile.h"
#include "common/surveydb/tableform.h"

#include <QFileInfo>

// Holds the listing file as a list of lines and finds a record's block by its header "--- Nr k
// ---". SetFilename has to load the file before blocks or numbers can be read from it. Reading,
// writing and deleting a record bypass these lines and go to TableForm, so the loaded lines do not
// change with them.
void TFreiTexte::SetFilename(const QString& name) {
    fFilename = name;
    clear();
    QStringList lines;
    if (!name.isEmpty() && QFileInfo::exists(name) && ReadTextLines(name, lines))
        append(lines);
}

void TFreiTexte::MakeAntNrListe(QStringList& nrListe) const {
    nrListe.clear();
    for (const QString& l : *this)
        if (l.startsWith(QLatin1String("--- Nr ")))
            nrListe << QString::number(NrAusKopf(l));
}

bool TFreiTexte::loeschen(int nr) {
    if (TableForm)
        TableForm->LoescheFreiAntwortDatensatz(nr);
    return false;
}

QString TFreiTexte::NrKopf(int k) { return QStringLiteral("--- Nr %1 ---").arg(k); }

// The prefix "--- Nr " has 7 characters: "--- Nr 12 ---" leaves "12 ---", whose first word gives
// 12. Text that is no number gives 0.
int TFreiTexte::NrAusKopf(const QString& line) { return line.mid(7, 30).section(QLatin1Char(' '), 0, 0).toInt(); }

int TFreiTexte::NrKopfIndex(int k) const {
    const QString kopf = NrKopf(k);
    const int last = qMax(0, static_cast<int>(size()) - 2);
    for (int i = 0; i <= last && i < size(); ++i)
        if (at(i).contains(kopf))
            return i;
    return -1;
}

void TFreiTexte::SatzLesen(int nr, QStringList& list) {
    list.clear();
    if (TableForm)
        TableForm->LiesSatzFreiantworten(nr, list);
}

bool TFreiTexte::SatzSchreiben(int nr, const QStringList& lines) {
    QStringList l = lines;
    return TableForm && TableForm->SchreibSatzFreiantworten(nr, l);
}

void TFreiTexte::BlockAusFre(int k, QStringList& list) const {
    const int i = fFilename.isEmpty() ? -1 : NrKopfIndex(k);
    if (i < 0)
        return;
    // The block ends before the next record header or at the end of the file.
    for (int j = i + 1; j < size() && !at(j).contains(QLatin1String("--- Nr ")); ++j)
        list << at(j);
}
