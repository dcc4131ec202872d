// Questions of the screen interview.
#include "interview/core/interviewfragen.h"

#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

using namespace SurveySchema;

namespace {

QStringList zeilen(const QString& memo) {
    QString t = memo;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList l = t.split(QLatin1Char('\n'));
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

double faktor(double v) {
    return v > 0 ? v : 1.0;
}

} // namespace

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
        l << (z.contains(QLatin1Char(';')) ? z.section(QLatin1Char(';'), 1, 1) : z);
    }
    return l;
}

QString TInterviewFrage::listenKopf() const {
    const QString k = dropdownText.isEmpty() ? QString() : dropdownText.first().section(QLatin1Char(';'), -1);
    return k.trimmed().isEmpty() ? QStringLiteral("- bitte wählen-") : k;
}

bool TInterviewFragen::Lesen(SqlDatabase& db, int anzahl, QString* fehler) {
    fragen_.clear();
    // Older surveys may lack the newer fields; they read as their defaults.
    auto feld = [&](const QString& name, const char* ersatz) {
        return db.hasField(TblQuestions, name) ? SqlDatabase::quoteIdentifier(name) : QString::fromLatin1(ersatz);
    };
    const QString sql =
        QStringLiteral("SELECT Nr, RefNrQ, Typ, Frage, %1, %2, Items, Itemcount, %3, %4, %5, %6, %7, %8, %9, %10, %11, "
                       "%12, %13, %14, %15, %16, %17, %18, %19 FROM questions WHERE Nr BETWEEN 1 AND ? ORDER BY Nr")
            .arg(feld(Q::Kommentar, "''"), feld(Q::Anleitung, "''"), feld(Q::MinWert, "0"), feld(Q::MaxWert, "0"),
                 feld(Q::Stellen, "0"), feld(Q::Minskala, "1"), feld(Q::Sonstiges, "0"), feld(Q::noCenter, "0"),
                 feld(Q::descending, "0"))
            .arg(feld(Q::Dropdown, "0"), feld(Q::Dropdowntext, "''"), feld(Q::Gruppe, "0"),
                 feld(Q::bsiFrageSize, "1"), feld(Q::bsiItemSize, "1"), feld(Q::bsiItemHeadSize, "1"),
                 feld(Q::bsiHeadSize, "1"), feld(Q::bsiHinweisSize, "1"), feld(Q::bsiKommentarSize, "1"))
            .arg(feld(Q::bsiUeberschriftSize, "1"));
    SqlQuery q(db, sql);
    if (!q.exec({anzahl})) {
        if (fehler)
            *fehler = q.lastError();
        return false;
    }
    fragen_.resize(anzahl);
    for (int i = 0; i < anzahl; ++i)
        fragen_[i].nr = i + 1;
    while (q.next()) {
        const int nr = int(q.intValue(0));
        if (nr < 1 || nr > anzahl)
            continue;
        TInterviewFrage& f = fragen_[nr - 1];
        f.refNrQ = int(q.intValue(1));
        const QString typ = q.stringValue(2);
        f.typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        f.frage = q.stringValue(3);
        f.kommentar = q.stringValue(4);
        f.anleitung = q.stringValue(5);
        f.items = zeilen(q.stringValue(6));
        f.itemCount = int(q.intValue(7));
        f.minWert = q.doubleValue(8);
        f.maxWert = q.doubleValue(9);
        f.stellen = int(q.intValue(10));
        f.minSkala = q.isNull(11) ? 1 : int(q.intValue(11));
        f.sonstiges = q.intValue(12) != 0;
        f.noCenter = q.intValue(13) != 0;
        f.descending = q.intValue(14) != 0;
        f.dropdown = q.intValue(15) != 0;
        f.dropdownText = zeilen(q.stringValue(16));
        f.gruppe = int(q.intValue(17));
        f.bsiFrage = faktor(q.doubleValue(18));
        f.bsiItem = faktor(q.doubleValue(19));
        f.bsiItemHead = faktor(q.doubleValue(20));
        f.bsiHead = faktor(q.doubleValue(21));
        f.bsiHinweis = faktor(q.doubleValue(22));
        f.bsiKommentar = faktor(q.doubleValue(23));
        f.bsiUeberschrift = faktor(q.doubleValue(24));
    }
    if (q.hasError()) {
        if (fehler)
            *fehler = q.lastError();
        return false;
    }
    return true;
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

TKoppelBlock TInterviewFragen::Block(int nr) const {
    const TInterviewFrage* f = Frage(nr);
    if (!f || f->typ != QLatin1Char('s') || f->gruppe < 1 || f->gruppe > nr)
        return {};
    const int kopf = f->gruppe;
    // Every question from the head to this one must be a scale of the same block.
    for (int i = kopf; i <= nr; ++i) {
        const TInterviewFrage* g = Frage(i);
        if (g->typ != QLatin1Char('s') || g->gruppe != kopf)
            return {};
    }
    int ende = nr;
    while (const TInterviewFrage* g = Frage(ende + 1)) {
        if (g->typ != QLatin1Char('s') || g->gruppe != kopf)
            break;
        ++ende;
    }
    return {kopf, ende};
}
