// Survey fixture of the design tests.
#include "designfixture.h"

#include "tooltest.h"

void DesignTest::SetUp() {
    SetPrompt(&prompt);
    TableForm = &tf;
}

void DesignTest::TearDown() {
    TableForm = nullptr;
    SetPrompt(nullptr);
}

void DesignTest::makeSurvey(const QString& typen, int items) {
    qdf = path(QStringLiteral("umfrage.qdf"));
    ASSERT_TRUE(tf.FragebogenNeu(qdf, false)) << tf.LastError().toStdString();
    int nr = 0;
    for (QChar t : typen) {
        TTableForm::FrageWerte w;
        w.nr = ++nr;
        w.typ = t;
        w.FrageText = QStringLiteral("Frage %1").arg(nr);
        const bool wahl = QStringLiteral("awsA").contains(t);
        w.itemcount = wahl ? items : 1;
        w.minS = 1;
        w.maxS = wahl ? items : 4;
        if (wahl) {
            QStringList l;
            for (int i = 1; i <= items; ++i)
                l << QStringLiteral("Antwort %1").arg(i);
            w.items = l.join(QStringLiteral("\r\n"));
        }
        ASSERT_GT(tf.FrageAnhaengen(w), 0) << tf.LastError().toStdString();
    }
    tf.UpdateInfos();
    tf.MakeAntFeldListe();
    if (typen.isEmpty())
        return;
    ASSERT_TRUE(tf.AntwortenNeu(tf.GetAntDateiName(), tf.MerkmalAnzahl())) << tf.LastError().toStdString();
    ASSERT_TRUE(tf.AntwortenDB().isOpen() || tf.AntwortenDBConnect());
}

qint64 DesignTest::addRecord(const QList<QVariant>& werte) {
    QStringList cols{QStringLiteral("MX")};
    QStringList marks{QStringLiteral("?")};
    QVariantList vals{0};
    for (int i = 0; i < werte.size(); ++i) {
        cols << feld(i + 1);
        marks << QStringLiteral("?");
        vals << werte.at(i);
    }
    EXPECT_TRUE(tf.AntwortenDB().exec(QStringLiteral("INSERT INTO answers (%1) VALUES (%2)")
                                          .arg(cols.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                      vals))
        << tf.AntwortenDB().lastError().toStdString();
    return tf.AntwortenDB().lastInsertRowId();
}

int DesignTest::ref(int nr) {
    return tf.FragenDB().scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ?"), {nr}).toInt();
}

QVariant DesignTest::q(const QString& sql, const QVariantList& params) {
    return tf.FragenDB().scalar(sql, params);
}

QVariant DesignTest::a(const QString& sql, const QVariantList& params) {
    return tf.AntwortenDB().scalar(sql, params);
}

QString DesignTest::sqlite(const QString& file, const QString& command) {
    const ToolResult r = runTool(QStringLiteral("sqlite3"), {file, command});
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
}
