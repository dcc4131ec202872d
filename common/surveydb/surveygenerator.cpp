// Survey generator: questions through one prepared insert, answers through one prepared insert
// with typed binding, reused for every record in one transaction.
#include "common/surveydb/surveygenerator.h"

#include "common/surveydb/surveyschema.h"
#include "common/surveydb/tableform.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

using namespace SurveySchema;

namespace {
// Entries of a question's answer list behind its prompt line.
int listenEintraege(int items) {
    // Generate uses this for writing the list and for drawing an A answer, so a drawn number has
    // its entry. F and M have no items of their own and get five entries, while A keeps its 40.
    return qMax(items, 5);
}
} // namespace

// Depends on the letter and the number alone, not on the seed: question 1 as a gets 3 + 1 % 4 = 4
// items, question 2 as w gets 4 + 2 % 3 = 6.
int TSurveyGenerator::ItemsFor(QChar typ, int nr) {
    switch (typ.unicode()) {
    case 'a': return 3 + nr % 4;
    case 'A': return 40;
    case 'w': return 4 + nr % 3;
    case 's': return 5 + (nr % 2) * 2;
    case 'f': return nr % 3 == 0 ? 3 : 1;
    default: return 0; // m, M, F
    }
}

bool TSurveyGenerator::Generate(const QString& qdfPath, QString* error) const {
    auto failWith = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // An empty type list would make the modulo below divide by zero.
    const QString types = typen.isEmpty() ? QStringLiteral("a") : typen;
    // The extension is cut at the last dot, so b.qdf clears b.qdf and b.qda alike.
    for (const QString& ext : {QStringLiteral(".qdf"), QStringLiteral(".qda")})
        QFile::remove(qdfPath.left(qdfPath.lastIndexOf(QLatin1Char('.'))) + ext);

    TTableForm tf;
    if (!tf.FragebogenNeu(qdfPath, false))
        return failWith(tf.LastError());
    SqlDatabase& qdb = tf.FragenDB();

    // One slot more than there are questions, so both lists are indexed by the 1-based question
    // number; slot 0 stays unused.
    QList<QChar> typOf(fragen + 1);
    QList<int> itemsOf(fragen + 1);
    {
        SqlTransaction tr(qdb);
        SqlQuery ins(qdb);
        // The placeholders stand for Nr to Items, Minskala to Stellen, Sonstiges, Dropdown and
        // Dropdowntext, in the order of the exec list below. A new one needs its value at the same
        // position there.
        if (!ins.prepare(QStringLiteral(
                "INSERT INTO questions (Nr, Frage, Kurztext, Typ, Itemcount, Items, Shortitems, Ueberschrift, "
                "Kommentar, Minskala, Maxskala, MinWert, MaxWert, Stellen, Status, Gruppe, noSkala, noCenter, "
                "descending, Anleitung, Sonstiges, Variable, Varinfo, Spaltenmass, columns, picturelistRef, "
                "LinkListRef, different, Dropdown, Mandatory, Dropdowntext, bsiUeberschriftSize, bsiHinweisSize, "
                "bsiKommentarSize, bsiAnredeSize, bsiFrageSize, bsiItemSize, bsiHeadSize, bsiItemHeadSize, "
                "Datumsfeld, Datumsformat, Slider, SliderWertanzeige, SliderLabelanzeige, nurlesen, mitSprunginfo, "
                "hidden) VALUES (?, ?, ?, ?, ?, ?, '', '', '', ?, ?, ?, ?, ?, 0, 0, '', 0, 0, '', ?, 0, '', 300, 0, "
                "0, 0, 1, ?, 0, ?, 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', 0, 0, 0, 0, 0, 0)")))
            return failWith(ins.lastError());
        for (int nr = 1; nr <= fragen; ++nr) {
            // With "awsmf", question 5 is an f and question 6 an a again.
            const QChar t = types.at((nr - 1) % types.size());
            const int items = ItemsFor(t, nr);
            typOf[nr] = t;
            itemsOf[nr] = items;
            QStringList itemLines, drop;
            if (t == QLatin1Char('m') || t == QLatin1Char('M'))
                itemLines << QStringLiteral("Euro");
            else if (t != QLatin1Char('f') && t != QLatin1Char('F'))
                for (int i = 1; i <= items; ++i)
                    itemLines << QStringLiteral("Antwort %1").arg(i);
            const bool liste = t == QLatin1Char('A') || t == QLatin1Char('F') || t == QLatin1Char('M');
            if (liste) {
                drop << QStringLiteral("bitte wählen");
                for (int i = 1; i <= listenEintraege(items); ++i)
                    drop << QStringLiteral("%1;Eintrag %1").arg(i);
            }
            const bool masszahl = t == QLatin1Char('m') || t == QLatin1Char('M');
            if (!ins.exec({nr, QStringLiteral("Frage %1").arg(nr), QStringLiteral("F%1").arg(nr), QString(t), items,
                           itemLines.isEmpty() ? QString() : itemLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                           1, t == QLatin1Char('f') ? 80 : qMax(1, items), 0.0, masszahl ? 1000.0 : 0.0,
                           masszahl ? QStringLiteral("1") : QStringLiteral("0"), 0, liste ? 1 : 0,
                           drop.isEmpty() ? QString() : drop.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")}))
                return failWith(ins.lastError());
        }
        if (!qdb.exec(QStringLiteral("UPDATE info SET questionscount = ?"), {fragen}) || !tr.commit())
            return failWith(qdb.lastError());
    }
    tf.UpdateFrageanzahl(true);
    // Without questions there is nothing to answer, so this succeeds before an answers database is
    // made.
    if (fragen <= 0)
        return true;
    if (!tf.AntwortenNeu(tf.GetAntDateiName(), fragen))
        return failWith(tf.LastError());

    // Answers: one prepared statement, values bound by type.
    SqlDatabase& adb = tf.AntwortenDB();
    // Entry nr of the field list is the column of question nr; entry 0 belongs to no question and
    // is skipped.
    const QStringList& felder = tf.AntFelder();
    QStringList cols{QStringLiteral("MX"), QStringLiteral("Time")};
    for (int i = 1; i < felder.size(); ++i)
        cols << SqlDatabase::quoteIdentifier(felder.at(i));
    // The binding below counts its positions in this column order. With 10 questions MX and Time
    // are 1 and 2, the answers 3 to 12, DatasetNr 13 and quelle 14.
    cols << QStringLiteral("DatasetNr") << QStringLiteral("quelle");
    const QString sql = QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                            .arg(cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    QList<int> freiFelder; // question numbers with a text field in openanswers
    for (int nr = 1; nr <= fragen; ++nr)
        if (adb.hasField(TblOpenAnswers, felder.value(nr)))
            freiFelder << nr;

    SqlTransaction tr(adb);
    SqlQuery ins(adb);
    if (!ins.prepare(sql))
        return failWith(ins.lastError());
    // Stays unprepared without text fields or with a share of 0; the isPrepared test in the loop
    // relies on that.
    SqlQuery oa(adb);
    if (!freiFelder.isEmpty() && freitextProzent > 0) {
        QStringList oc{QStringLiteral("AntRef")};
        for (int nr : freiFelder)
            oc << SqlDatabase::quoteIdentifier(felder.at(nr));
        oa.prepare(QStringLiteral("INSERT INTO openanswers (%1) VALUES (%2)")
                       .arg(oc.join(QLatin1Char(',')), QStringList(oc.size(), QStringLiteral("?")).join(QLatin1Char(','))));
    }
    // Seed and time stamp are fixed, so equal settings give equal records. An added or dropped
    // draw shifts the values that follow it.
    QRandomGenerator rng(seed);
    const QByteArray zeit = TimeValue(QDateTime(QDate(2024, 5, 1), QTime(12, 0))).toUtf8();
    bool ok = true;
    for (qint64 rec = 1; ok && rec <= antworten; ++rec) {
        int p = 1;
        ins.bindDouble(p++, 0.0);
        ins.bindText(p++, zeit);
        bool mitText = false;
        // Advancing p in the loop header moves it on after an empty answer too, where the body is
        // left by continue.
        for (int nr = 1; nr <= fragen; ++nr, ++p) {
            // The draw is 0 to 99, so a share of 5 hits on 0 to 4, 0 on none and 100 on all.
            if (static_cast<int>(rng.bounded(100)) < leerProzent) {
                ins.bindNull(p);
                continue;
            }
            const QChar t = typOf[nr];
            const int items = qMax(1, itemsOf[nr]);
            double v = 0;
            switch (t.unicode()) {
            // One bit for the chosen item: the third is 1 << 2 = 4.
            case 'a': v = static_cast<double>(1u << rng.bounded(qMin(items, 30))); break;
            case 'A': v = 1 + rng.bounded(listenEintraege(items)); break; // entry number in the list
            // The mask has at least one bit set: with 4 items the draw is 0 to 14, the value 1 to
            // 15.
            case 'w': v = 1 + rng.bounded((1 << items) - 1); break;
            case 's': v = 1 + rng.bounded(items); break;
            case 'm':
            case 'M': v = rng.bounded(1000); break;
            default:
                v = 1;
                mitText = true;
                break;
            }
            ins.bindDouble(p, v);
        }
        ins.bindDouble(p++, static_cast<double>(rec));
        ins.bindInt64(p++, 8);
        ok = ins.exec();
        if (ok && mitText && oa.isPrepared() && static_cast<int>(rng.bounded(100)) < freitextProzent) {
            // The row id links the text row to its answer and is taken before the next insert on
            // this connection replaces it.
            QVariantList vals{adb.lastInsertRowId()};
            for (int nr : freiFelder)
                vals << QStringLiteral("Text %1 zu Frage %2").arg(rec).arg(nr);
            ok = oa.exec(vals);
        }
    }
    // Either statement may have stopped the loop, so the message comes from the one that failed.
    if (!ok)
        return failWith(ins.hasError() ? ins.lastError() : oa.lastError());
    if (!tr.commit())
        return failWith(adb.lastError());
    tf.SetLastBogenNr(static_cast<int>(antworten));
    tf.BefragungSchliessen();
    return true;
}
