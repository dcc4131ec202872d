// The answer import's test survey with every question type, and an import of a file's bytes into it.
#pragma once
#include "common/dataimport/datenimport.h"

#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <gtest/gtest.h>

#include <memory>

// Questions: 1 a (3 items, other option: two columns), 2 w (2 items), 3 s (-2..2), 4 m, 5 f (one
// line), 6 A (3 entries), 7 F (2 entries), 8 M. Columns 1..9 of a file.
inline QList<TestFrage> alleTypen() {
    TestFrage a{QLatin1Char('a'), 3, QStringLiteral("rot\r\ngrün\r\nanderes\r\n")};
    // The other option adds a free-text column right after the first, so the later questions sit
    // one column further on: question 2 has column index 2, question 8 has index 8.
    a.sonstiges = true;
    TestFrage w{QLatin1Char('w'), 2, QStringLiteral("Bus\r\nBahn\r\n")};
    TestFrage s{QLatin1Char('s'), 5, QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n")};
    s.minskala = -2;
    TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Euro\r\n")};
    m.maxWert = 1000;
    m.stellen = 2;
    TestFrage f{QLatin1Char('f'), 1};
    return {a, w, s, m, f,
            ListenFrage(QLatin1Char('A'), {QStringLiteral("1;Aachen"), QStringLiteral("2;Berlin"), QStringLiteral("3;Chemnitz")}),
            ListenFrage(QLatin1Char('F'), {QStringLiteral("rot;Rot"), QStringLiteral("grün;Grün")}),
            ListenFrage(QLatin1Char('M'), {QStringLiteral("5;fünf"), QStringLiteral("10;zehn")}, QStringLiteral("Stück\r\n"))};
}

class ImportTest : public TempDirTest {
protected:
    // The steps depend on each other: tf reads its questions from the survey that b creates, and
    // imp is built from a tf that already holds them.
    void SetUp() override {
        SurveyBuilder b(tf);
        b.create(path("umfrage.qdf"), alleTypen());
        b.createAnswers();
        ASSERT_TRUE(tf.FragenEinlesen(false));
        felder.clear();
        // Eight fields stand for nine file columns: felder[nr - 1] belongs to question nr, and the
        // tests find question 1's extra text in openanswers under the same name, felder[0].
        for (int nr = 1; nr <= 8; ++nr)
            felder << b.feld(nr);
        imp = std::make_unique<TDatenImport>(tf);
    }

    QString qda() const { return path("umfrage.qda"); }
    QString anzahl() const { return sqlite(qda(), QStringLiteral("SELECT count(*) FROM answers")); }

    bool importieren(const QByteArray& bytes, bool mitFeldnamen, QString* fehler = nullptr) {
        TCsvTabelle t;
        TCsvFehler lesefehler;
        if (!t.Lesen(bytes, &lesefehler)) {
            // A read failure returns before imp is called, so bericht keeps what an earlier import
            // left in it.
            if (fehler)
                *fehler = lesefehler.text;
            return false;
        }
        QString f;
        const bool ok = imp->Importieren(t, mitFeldnamen, &bericht, &f);
        if (fehler)
            *fehler = f;
        return ok;
    }

    TestPrompt prompt{true};
    TTableForm tf;
    QStringList felder;
    // Declared after tf, so it is destroyed before the form it was built from.
    std::unique_ptr<TDatenImport> imp;
    TImportBericht bericht;
};
