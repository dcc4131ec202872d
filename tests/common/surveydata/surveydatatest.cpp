// Survey fixtures of the data-operation tests.
#include "surveydatatest.h"

#include "platform/sql/sqlquery.h"

// Builds, fills and reads back a small survey for the data tests. The prompt and the module are
// installed globally before each test and taken out again after it. A test calls makeSurvey first,
// because records and texts need its two databases; the key that addRecord returns is what addText
// takes to attach a free text.
void DataTest::SetUp() {
    SetPrompt(&prompt);
    TableForm = &tf;
}

void DataTest::TearDown() {
    TableForm = nullptr;
    SetPrompt(nullptr);
}

void DataTest::makeSurvey(const QString& typen, int items) {
    qdf = path(QStringLiteral("umfrage.qdf"));
    ASSERT_TRUE(tf.FragebogenNeu(qdf, false)) << tf.LastError().toStdString();
    int nr = 0;
    for (QChar t : typen) {
        TTableForm::FrageWerte w;
        w.nr = ++nr;
        w.typ = t;
        w.FrageText = QStringLiteral("Frage %1").arg(nr);
        // Only these three letters get several items. With "af" and 3 items, question 1 has 3
        // items and the scale 1 to 3, question 2 has one item and the scale 1 to 4.
        const bool wahl = t == QLatin1Char('a') || t == QLatin1Char('w') || t == QLatin1Char('s');
        w.itemcount = wahl ? items : 1;
        w.minS = 1;
        w.maxS = wahl ? items : 4;
        if (wahl) {
            QStringList l;
            for (int i = 1; i <= items; ++i)
                l << QStringLiteral("Antwort %1").arg(i);
            // The last item ends with a line break too, not only those between items.
            w.items = l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
        }
        ASSERT_GT(tf.FrageAnhaengen(w), 0) << tf.LastError().toStdString();
    }
    tf.UpdateInfos();
    tf.MakeAntFeldListe();
    ASSERT_TRUE(tf.AntwortenNeu(tf.GetAntDateiName(), tf.MerkmalAnzahl())) << tf.LastError().toStdString();
    // Connects only if creating the answers database left it closed.
    ASSERT_TRUE(tf.AntwortenDB().isOpen() || tf.AntwortenDBConnect());
}

qint64 DataTest::addRecord(const QList<QVariant>& werte, const QVariant& mark, int quelle, const QString& time) {
    QStringList cols{QStringLiteral("MX"), QStringLiteral("quelle"), QStringLiteral("Time")};
    // A missing time is stored as NULL, not as empty text, so the record is undated.
    QVariantList vals{mark, quelle, time.isEmpty() ? QVariant() : QVariant(time)};
    for (int i = 0; i < werte.size(); ++i) {
        // The value at index 0 belongs to question 1. A list shorter than the survey leaves the
        // remaining columns out of the INSERT.
        cols << feld(i + 1);
        vals << werte.at(i);
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    EXPECT_TRUE(tf.AntwortenDB().exec(
        QStringLiteral("INSERT INTO answers (%1) VALUES (%2)").arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))), vals))
        << tf.AntwortenDB().lastError().toStdString();
    return tf.AntwortenDB().lastInsertRowId();
}

void DataTest::addText(qint64 refNrA, int nr, const QString& text, bool setAnswer) {
    SqlDatabase& db = tf.AntwortenDB();
    // The UPDATE below would succeed without changing anything if the record had no row here yet.
    if (db.scalar(QStringLiteral("SELECT count(*) FROM openanswers WHERE AntRef = ?"), {refNrA}).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO openanswers (AntRef) VALUES (?)"), {refNrA});
    EXPECT_TRUE(db.exec(QStringLiteral("UPDATE openanswers SET %1 = ? WHERE AntRef = ?").arg(feld(nr)), {text, refNrA}))
        << db.lastError().toStdString();
    if (setAnswer)
        db.exec(QStringLiteral("UPDATE answers SET %1 = 1 WHERE RefNrA = ?").arg(feld(nr)), {refNrA});
}

int DataTest::ref(int nr) {
    return tf.FragenDB().scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ?"), {nr}).toInt();
}

QVariant DataTest::q(const QString& sql, const QVariantList& params) { return tf.FragenDB().scalar(sql, params); }
QVariant DataTest::a(const QString& sql, const QVariantList& params) { return tf.AntwortenDB().scalar(sql, params); }

QString DataTest::sqlite(const QString& file, const QString& command) {
    const ToolResult r = runTool(QStringLiteral("sqlite3"), {file, command});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
}
