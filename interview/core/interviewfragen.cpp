// Questions of the screen interview.
#include "interview/core/interviewfragen.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/surveyquestions.h"

using namespace SurveySchema;

namespace {

// Loads the questions of a survey into a vector indexed by question number minus one and answers
// what a page asks about them: list entries, types and the scale block around a question. Lesen
// must run first, because the lookups see only what it filled. Memo fields pass through the line
// splitter here, so items and list entries are addressed by line position. Blocks are worked out
// on demand from the loaded types and group numbers, not stored.
QStringList zeilen(const QString& memo) {
    QString t = memo;
    // The pair goes first; otherwise "\r\n" would become two breaks and put an empty line after
    // every item.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = t.split(QLatin1Char('\n'));
    // Only empty lines at the end go. Inner ones stay, because the position of a line is its item
    // number: "A\n\nB\n" gives "A", "", "B". An empty memo gives an empty list.
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Written as "greater than 0" so that a null field read as 0 leaves the size unchanged instead of
// shrinking the text to nothing.
double faktor(double v) {
    return v > 0 ? v : 1.0;
}

} // namespace

// Entry 0 is the prompt and is skipped, so index k here belongs to list position k + 1, and
// listenTexte runs in step with it. A line without ";" is returned whole and is then both stored
// and shown text.
QStringList TInterviewFrage::listenWerte() const {
    QStringList l;
    for (qsizetype i = 1; i < dropdownText.size(); ++i)
        l << dropdownText.at(i).section(QLatin1Char(';'), 0, 0);
    return l;
}

QStringList TInterviewFrage::listenTexte() const {
    QStringList l;
    for (qsizetype i = 1; i < dropdownText.size(); ++i) {
        const QString& z = dropdownText.at(i);
        // For "3;Rot" this is "Rot". Without the test, a line lacking ";" would give an empty
        // text, as it has no second section.
        l << (z.contains(QLatin1Char(';')) ? z.section(QLatin1Char(';'), 1, 1) : z);
    }
    return l;
}

// Takes the part after the last ";", so a prompt written like an entry ("0;Bitte") shows only
// "Bitte". An empty list or a blank prompt falls back to the fixed text.
QString TInterviewFrage::listenKopf() const {
    const QString k = dropdownText.isEmpty() ? QString() : dropdownText.first().section(QLatin1Char(';'), -1);
    return k.trimmed().isEmpty() ? QStringLiteral("- bitte wählen-") : k;
}

bool TInterviewFragen::Lesen(SqlDatabase& db, int anzahl, QString* fehler) {
    fragen_.clear();
    // Every slot exists with its number before the table is read, so a question without a row
    // keeps the defaults and the later numbers do not shift.
    fragen_.resize(anzahl);
    for (int i = 0; i < anzahl; ++i)
        fragen_[i].nr = i + 1;
    // Older surveys may lack the newer fields; they read as null and so as their defaults.
    const QStringList felder{Q::Nr,
                             Q::RefNrQ,
                             Q::Typ,
                             Q::Frage,
                             Q::Kommentar,
                             Q::Anleitung,
                             Q::Items,
                             Q::Itemcount,
                             Q::MinWert,
                             Q::MaxWert,
                             Q::Stellen,
                             Q::Minskala,
                             Q::Sonstiges,
                             Q::noCenter,
                             Q::descending,
                             Q::Dropdown,
                             Q::Dropdowntext,
                             Q::Gruppe,
                             Q::bsiFrageSize,
                             Q::bsiItemSize,
                             Q::bsiItemHeadSize,
                             Q::bsiHeadSize,
                             Q::bsiHinweisSize,
                             Q::bsiKommentarSize,
                             Q::bsiUeberschriftSize};
    // The callback reads fields by their position in felder: a field inserted in that list moves
    // all the indices after it.
    const bool ok = TSurveyQuestions::FelderLesen(db, felder, anzahl, [&](const TFragenFelder& q) {
        const int nr = int(q.i(0));
        if (nr < 1 || nr > anzahl)
            return;
        TInterviewFrage& f = fragen_[nr - 1];
        f.refNrQ = int(q.i(1));
        const QString typ = q.s(2);
        // A blank stands in for a missing type, which keeps TypString at one character per
        // question.
        f.typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        f.frage = q.s(3);
        f.kommentar = q.s(4);
        f.anleitung = q.s(5);
        f.items = zeilen(q.s(6));
        f.itemCount = int(q.i(7));
        f.minWert = q.d(8);
        f.maxWert = q.d(9);
        f.stellen = int(q.i(10));
        // Null is told apart from 0 here, because 0 is a valid scale start and must not turn into
        // 1.
        f.minSkala = q.isNull(11) ? 1 : int(q.i(11));
        f.sonstiges = q.i(12) != 0;
        f.noCenter = q.i(13) != 0;
        f.descending = q.i(14) != 0;
        f.dropdown = q.i(15) != 0;
        f.dropdownText = zeilen(q.s(16));
        f.gruppe = int(q.i(17));
        f.bsiFrage = faktor(q.d(18));
        f.bsiItem = faktor(q.d(19));
        f.bsiItemHead = faktor(q.d(20));
        f.bsiHead = faktor(q.d(21));
        f.bsiHinweis = faktor(q.d(22));
        f.bsiKommentar = faktor(q.d(23));
        f.bsiUeberschrift = faktor(q.d(24));
    }, fehler);
    // A failed read leaves no half-filled questions: Anzahl is 0 and Frage returns nullptr for any
    // number.
    if (!ok)
        fragen_.clear();
    return ok;
}

const TInterviewFrage* TInterviewFragen::Frage(int nr) const {
    return nr >= 1 && nr <= Anzahl() ? &fragen_[nr - 1] : nullptr;
}

QString TInterviewFragen::TypString() const {
    QString s;
    for (const TInterviewFrage& f : fragen_)
        s += f.typ;
    return s;
}

// With Gruppe 0, 0, 3, 3, 3, 0 on six scale questions, Block(4) checks 3 and 4, extends to 5 and
// returns {3, 5}. A head with no followers returns its own number twice, which einzeln reports.
TKoppelBlock TInterviewFragen::Block(int nr) const {
    const TInterviewFrage* f = Frage(nr);
    if (!f || f->typ != QLatin1Char('s') || f->gruppe < 1 || f->gruppe > nr)
        return {};
    const int kopf = f->gruppe;
    // Every question from the head to this one must be a scale of the same block.
    for (int i = kopf; i <= nr; ++i) {
        const TInterviewFrage* g = Frage(i);
        // At i = kopf this also proves that the head names itself; a gap or another type in
        // between dissolves the block for this question.
        if (g->typ != QLatin1Char('s') || g->gruppe != kopf)
            return {};
    }
    int ende = nr;
    // Frage gives nullptr past the last question, which ends the loop at the end of the survey.
    while (const TInterviewFrage* g = Frage(ende + 1)) {
        if (g->typ != QLatin1Char('s') || g->gruppe != kopf)
            break;
        ++ende;
    }
    return {kopf, ende};
}
