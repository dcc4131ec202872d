// Small surveys for the raw-data list tests: questions written as they stand, an answers database,
// answer records added straight into it, the survey module connected.
#pragma once
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QLocale>

class RawlistTest : public TempDirTest {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { tf.BefragungSchliessen(); }

    // A survey of the questions with an empty answers database; the questions are read.
    void erstellen(const QList<TestFrage>& fragen, const QString& name = QStringLiteral("umfrage.qdf")) {
        qdf = path(name);
        sb.create(qdf, fragen);
        tf.MakeAntFeldListe();
        ASSERT_TRUE(tf.AntwortenNeu(tf.GetAntDateiName(), tf.MerkmalAnzahl()))
            << tf.LastError().toStdString();
        ASSERT_TRUE(tf.AntwortenDB().isOpen() || tf.AntwortenDBConnect());
        ASSERT_TRUE(tf.FragenEinlesen(false));
    }
    static QString items(int n, const QString& stamm = QStringLiteral("Antwort")) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("%1 %2").arg(stamm).arg(i);
        return l.join(QStringLiteral("\r\n"));
    }
    QString qda() const { return QString(qdf).replace(QStringLiteral(".qdf"), QStringLiteral(".qda")); }

    TTableForm tf;
    SurveyBuilder sb{tf};
    QString qdf;
    TestPrompt prompt{true};
};
