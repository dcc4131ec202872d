// Shared set-up of the web data wizard's tests: a survey in a fresh folder built through the survey
// module, web data lines in the data collection point's form, and the prompt double.
#pragma once
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "webfetch/core/webabholung.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QDateTime>
#include <QStringList>

#include <gtest/gtest.h>

// One submission line: the stamp, "~", an optional TAN and the fields ("F1=2", "S2=Rad%20fahren").
inline QString WebZeile(qint64 stamp, const QStringList& felder, const QString& tan = {}) {
    QString z = QString::number(stamp) + QLatin1Char('~');
    if (!tan.isEmpty())
        z += QStringLiteral("TAN=") + tan;
    for (const QString& f : felder)
        z += QLatin1Char('&') + f;
    return z + QStringLiteral("&OK=J");
}

// A stamp at a fixed moment of 2024 plus `sekunden`.
inline qint64 Stempel(int sekunden = 0) {
    return 1718000000 + sekunden;
}

class WebfetchTest : public TempDirTest {
protected:
    void SetUp() override { SetPrompt(&prompt); }
    void TearDown() override { SetPrompt(nullptr); }

    // The survey <folder>/Umfrage.qdf with these questions and an empty answers database; the
    // module is closed again afterwards (the survey unlocked).
    QString umfrage(const QList<TestFrage>& fragen) {
        TTableForm tf;
        SurveyBuilder b(tf);
        const QString qdf = path("Umfrage.qdf");
        b.create(qdf, fragen);
        b.createAnswers();
        tf.BefragungSchliessen();
        return qdf;
    }
    // The web data file of the survey: the export's header line, then the lines.
    QString dta(const QStringList& zeilen, const QString& name = QStringLiteral("Umfrage.dta")) {
        return writeFile(name, ("! Speichern Sie diese Datei\r\n" + zeilen.join("\r\n") + "\r\n").toUtf8());
    }

    // A run of the wizard's core over the survey `qdf`: opened, its web data file read and checked.
    static void abholen(TWebAbholung& a, const QString& qdf) {
        a.BefragungBenennen(qdf);
        QString fehler;
        ASSERT_TRUE(a.BefragungOeffnen(&fehler)) << fehler.toStdString();
        TMeldung m;
        ASSERT_TRUE(a.DatenNeuLesen(m)) << m.text.toStdString();
    }

    TestPrompt prompt;
};

inline TestFrage Frage(QChar typ, int items = 1, bool sonstiges = false) {
    TestFrage f{typ, items};
    f.sonstiges = sonstiges;
    QStringList l;
    for (int i = 1; i <= items; ++i)
        l << QStringLiteral("Antwort %1").arg(i);
    f.itemsText = l.join(QStringLiteral("\r\n"));
    return f;
}
