// The survey builder of the tests.
#include "surveybuilder.h"

#include "platform/sql/sqlquery.h"

#include <gtest/gtest.h>

// Builds small surveys through the survey database module and fills their answers table by plain
// SQL. create() writes question rows only, so createAnswers() must follow before records are
// added; createTyped() appends its questions through the module and makes the answers itself,
// while generate() ends in open(). addRecord() and addText() name a question's column through
// feld(), built from the RefNrQ that ref() finds by question number, so the questions must stand
// first. Everything works on the one TTableForm given to the constructor.
TestFrage ListenFrage(QChar typ, const QStringList& eintraege, const QString& itemsText) {
    TestFrage f{typ, 1, itemsText};
    f.dropdown = typ != QLatin1Char('A');
    // Entries "1;ja" and "2;nein" give "bitte wählen\r\n1;ja\r\n2;nein\r\n": the last line ends in
    // a break too.
    f.dropdownText = QStringLiteral("bitte wählen\r\n") + eintraege.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    return f;
}

void SurveyBuilder::create(const QString& qdf, const QList<TestFrage>& fragen) {
    ASSERT_TRUE(tf_.FragebogenNeu(qdf, false)) << tf_.LastError().toStdString();
    SqlQuery ins(tf_.FragenDB());
    // The 18 placeholders are bound by position in the loop below, so a new column must go to the
    // same place in all three lists.
    ASSERT_TRUE(ins.prepare(QStringLiteral(
        "INSERT INTO questions (Nr, Frage, Kurztext, Typ, Itemcount, Items, Shortitems, Minskala, Maxskala, "
        "MinWert, MaxWert, Stellen, Status, Gruppe, Sonstiges, descending, noCenter, Variable, Dropdown, Mandatory, "
        "nurlesen, hidden, Slider, SliderWertanzeige, SliderLabelanzeige, Dropdowntext) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, ?)")));
    int nr = 0;
    for (const TestFrage& f : fragen) {
        ++nr;
        // Maxskala follows from the item count: a scale from 0 with 5 items ends at 4. A row that
        // fails is reported and the rest are still written.
        EXPECT_TRUE(ins.exec({nr, f.frage, f.kurztext, QString(f.typ), f.items, f.itemsText, f.shortItems, f.minskala,
                              f.minskala + f.items - 1, f.minWert, f.maxWert, QString::number(f.stellen), f.status,
                              f.sonstiges ? 1 : 0, f.descending ? 1 : 0, f.noCenter ? 1 : 0, f.dropdown ? 1 : 0,
                              f.dropdownText}))
            << ins.lastError().toStdString();
    }
    tf_.UpdateInfos();
}

void SurveyBuilder::createAnswers() {
    tf_.MakeAntFeldListe();
    ASSERT_TRUE(tf_.AntwortenNeu(tf_.GetAntDateiName(), tf_.MerkmalAnzahl())) << tf_.LastError().toStdString();
    // Connects only when creating the file has not left the database open.
    ASSERT_TRUE(tf_.AntwortenDB().isOpen() || tf_.AntwortenDBConnect());
}

void SurveyBuilder::createTyped(const QString& qdf, const QString& typen, int items) {
    ASSERT_TRUE(tf_.FragebogenNeu(qdf, false)) << tf_.LastError().toStdString();
    int nr = 0;
    for (QChar t : typen) {
        TTableForm::FrageWerte w;
        w.nr = ++nr;
        w.typ = t;
        w.FrageText = QStringLiteral("Frage %1").arg(nr);
        // Only these types get answer lines and a scale of 1 to `items`; other letters get one
        // item and a scale of 1 to 4.
        const bool wahl = t == QLatin1Char('a') || t == QLatin1Char('w') || t == QLatin1Char('s');
        w.itemcount = wahl ? items : 1;
        w.minS = 1;
        w.maxS = wahl ? items : 4;
        if (wahl) {
            QStringList l;
            for (int i = 1; i <= items; ++i)
                l << QStringLiteral("Antwort %1").arg(i);
            w.items = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        ASSERT_GT(tf_.FrageAnhaengen(w), 0) << tf_.LastError().toStdString();
    }
    tf_.UpdateInfos();
    createAnswers();
}

void SurveyBuilder::open(const QString& qdf) {
    ASSERT_TRUE(tf_.BefragungOeffnen(qdf)) << tf_.LastError().toStdString();
    ASSERT_TRUE(tf_.FragenEinlesen(false)) << tf_.LastError().toStdString();
    tf_.MakeAntFeldListe();
}

void SurveyBuilder::generate(const QString& qdf, const TSurveyGenerator& g) {
    QString err;
    // ASSERT_TRUE leaves only this function: a failed generation skips open(), but the calling
    // test runs on.
    ASSERT_TRUE(g.Generate(qdf, &err)) << err.toStdString();
    open(qdf);
}

qint64 SurveyBuilder::addRecord(const QList<QVariant>& werte, const QVariant& mark, int quelle, const QString& time) {
    // Names and values grow in step, since the INSERT pairs them by position; an empty time is
    // stored as NULL.
    QStringList cols{QStringLiteral("MX"), QStringLiteral("quelle"), QStringLiteral("Time")};
    QVariantList vals{mark, quelle, time.isEmpty() ? QVariant() : QVariant(time)};
    for (int i = 0; i < werte.size(); ++i) {
        // Index 0 belongs to question 1. A list shorter than the survey leaves the later columns
        // out of the INSERT.
        cols << feld(i + 1);
        vals << werte.at(i);
    }
    const QStringList marks(cols.size(), QStringLiteral("?"));
    EXPECT_TRUE(tf_.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                           .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                       vals))
        << tf_.AntwortenDB().lastError().toStdString();
    return tf_.AntwortenDB().lastInsertRowId();
}

void SurveyBuilder::addText(qint64 refNrA, int nr, const QString& text, bool setAnswer) {
    SqlDatabase& db = tf_.AntwortenDB();
    // A record has one openanswers row for all its texts: the first text creates it, later ones
    // update it.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = ?"), {refNrA}).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO openanswers (AntRef) VALUES (?)"), {refNrA});
    EXPECT_TRUE(db.exec(QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?").arg(feld(nr)), {text, refNrA}))
        << db.lastError().toStdString();
    if (setAnswer)
        db.exec(QStringLiteral("UPDATE answers SET %1 = 1 WHERE RefNrA = ?").arg(feld(nr)), {refNrA});
}

int SurveyBuilder::ref(int nr) {
    return tf_.FragenDB().scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ?"), {nr}).toInt();
}
