// Column list of the raw-data list.
#include "rawlist/urlistspalte.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/texttags.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"

#include <QSet>

namespace {

// Turns the questions table into the column descriptors of the list. UrlistFragenLesen reads one
// TUrlistFrage per question number, and SpaltenlisteAufbauen hands them in that order to this
// function, which appends none, one or several columns to the shared list. In the switch, break
// leads on to the possible other-answer column, while return ends the question without one.
void aufbauen(const TUrlistFrage& f, const TUrlistAnzeige& anz, QList<TUrlistSpalte>& spalten) {
    TUrlistSpalte s;
    s.FrageNr = f.Nr;
    s.Feld = SurveySchema::AntFeldName(f.RefNrQ);
    s.Art = f.Typ;
    s.Kopf = KopfText(anz.Kurztexte && !f.Kurztext.isEmpty() ? f.Kurztext : f.Frage);
    s.MinSkala = f.MinSkala;
    switch (f.Typ.unicode()) {
    case 'w':
        if (anz.separate) {
            for (int k = 1; k <= f.Items.size(); ++k) {
                // The copies share the question's field and differ in kind, item number and
                // heading; ItemNr tells which bit of the stored answer the column shows. Three
                // items give three columns, the second headed like "Rot [2]".
                TUrlistSpalte i = s;
                i.Art = QLatin1Char('i');
                i.ItemNr = k;
                i.Kopf = KopfText(f.Items.at(k - 1)) + QStringLiteral(" [%1]").arg(k);
                spalten << i;
            }
            break;
        }
        [[fallthrough]];
    case 'a':
        spalten << s;
        break;
    case 'A':
    case 'm':
    // Deliberate: a number offered as a list ("M") has its column like a number, so its answers
    // reach the list, the exports and the basic count instead of being left out.
    case 'M':
    case 's':
        spalten << s;
        return;
    case 'f':
    case 'F':
        if (anz.FreiEinbetten)
            spalten << s;
        return;
    default:
        return;
    }
    if (anz.FreiEinbetten && f.Sonstiges) {
        // Deliberate: the other answer's text is a column of its own and its heading says so; with
        // its question's heading alone two columns of the exports were headed alike.
        s.Art = QLatin1Char('z');
        s.Kopf += QStringLiteral(" [Sonstiges]");
        spalten << s;
    }
}

} // namespace

// An item column reads for example "3;R17;i;Rot [2];0;2". Kopf has to come from KopfText, since a
// ";" left in it would shift the parts behind it.
QString TUrlistSpalte::BuildListZeile() const {
    QString z = QStringLiteral("%1;%2;%3;%4;%5").arg(FrageNr).arg(Feld, QString(Art), Kopf).arg(MinSkala);
    if (Art == QLatin1Char('i'))
        z += QStringLiteral(";%1").arg(ItemNr);
    return z;
}

QString KopfText(const QString& text) {
    QString t = text;
    // CR and LF are replaced one by one, so a CR LF pair becomes "<CR><LF>".
    t.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    t.replace(QLatin1Char('\n'), QStringLiteral("<LF>"));
    t.replace(QLatin1Char(';'), QStringLiteral(",."));
    return t;
}

bool UrlistFragenLesen(SqlDatabase& db, int merkmalAnzahl, QList<TUrlistFrage>& fragen, QString* error) {
    fragen.clear();
    using namespace SurveySchema;
    // Tables without these two fields are still readable: the query selects a constant 0 in their
    // place, which keeps the result positions 6 and 7 valid.
    const bool mitSonstiges = db.hasField(TblQuestions, Q::Sonstiges);
    const bool mitMinskala = db.hasField(TblQuestions, Q::Minskala);
    SqlQuery q(db, QStringLiteral("SELECT Nr, RefNrQ, Typ, Frage, Kurztext, Items, %1, %2 FROM questions "
                                  "WHERE Nr BETWEEN 1 AND ? ORDER BY Nr, rowid")
                       .arg(mitSonstiges ? QStringLiteral("Sonstiges") : QStringLiteral("0"),
                            mitMinskala ? QStringLiteral("Minskala") : QStringLiteral("0")));
    if (!q.exec({merkmalAnzahl})) {
        if (error)
            *error = q.lastError();
        return false;
    }
    QSet<int> gesehen;
    while (q.next()) {
        TUrlistFrage f;
        f.Nr = int(q.intValue(0));
        // Rows of the same number come in rowid order, so the one with the lowest rowid is kept.
        if (gesehen.contains(f.Nr))
            continue;
        gesehen.insert(f.Nr);
        f.RefNrQ = int(q.intValue(1));
        const QString typ = q.stringValue(2);
        // An empty type becomes a space, which matches no case in the switch and so yields no
        // column.
        f.Typ = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
        f.Frage = q.stringValue(3);
        f.Kurztext = q.stringValue(4);
        f.Items = MemoLines(q.stringValue(5));
        f.Sonstiges = q.intValue(6) != 0;
        f.MinSkala = int(q.intValue(7));
        fragen << f;
    }
    // next() also ends the loop when reading breaks off, so the error is checked afterwards. On
    // failure `fragen` may already hold the rows read until then.
    if (q.hasError()) {
        if (error)
            *error = q.lastError();
        return false;
    }
    return true;
}

QList<TUrlistSpalte> SpaltenlisteAufbauen(const QList<TUrlistFrage>& fragen, const TUrlistAnzeige& anzeige) {
    QList<TUrlistSpalte> spalten;
    for (const TUrlistFrage& f : fragen)
        aufbauen(f, anzeige, spalten);
    return spalten;
}
