// The survey most interview tests run on: one question of every kind the pages show, written
// through the survey module with its answers database, opened as the runner opens it.
#pragma once
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"

#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "interview/core/interview.h"

#include <QFile>

// Question numbers of the survey.
enum InterviewFrageNr {
    kEinfach = 1,   // a, five items
    kMehrfach,      // w, three items
    kSonstiges,     // a, six items, the last "other"
    kSkala,         // s, five points from 1
    kZahl,          // m, 1 .. 10
    kZahlFrei,      // m without bounds
    kListe,         // A, answered from its list
    kTextListe,     // F
    kText,          // f
    kAbsteigend,    // s, five points, descending
    kOhneMitte,     // s, -2 .. 2 without centre
    kMassListe,     // M
    kFrageZahl = kMassListe
};

inline QList<TestFrage> InterviewFragen() {
    auto items = [](int n, const QString& letztes = {}) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << (i == n && !letztes.isEmpty() ? letztes : QStringLiteral("Antwort %1").arg(i));
        return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    TestFrage a{QLatin1Char('a'), 5, items(5)};
    TestFrage w{QLatin1Char('w'), 3, items(3)};
    TestFrage sonst{QLatin1Char('a'), 6, items(6, QStringLiteral("Sonstiges")), true};
    TestFrage s{QLatin1Char('s'), 5, QStringLiteral("gar nicht\r\nwenig\r\nmittel\r\nziemlich\r\nsehr\r\n")};
    TestFrage m{QLatin1Char('m'), 1, QStringLiteral("Jahre\r\n")};
    m.minWert = 1;
    m.maxWert = 10;
    TestFrage mFrei{QLatin1Char('m'), 1, QStringLiteral("Euro\r\n")};
    TestFrage liste = ListenFrage(QLatin1Char('A'), {QStringLiteral("rot;Rot"), QStringLiteral("grün;Grün"),
                                                     QStringLiteral("blau;Blau")});
    liste.items = 3;
    TestFrage textListe = ListenFrage(QLatin1Char('F'), {QStringLiteral("1;Berlin"), QStringLiteral("2;Bonn")});
    TestFrage text{QLatin1Char('f'), 3, {}};
    TestFrage ab{QLatin1Char('s'), 5, items(5)};
    ab.descending = true;
    TestFrage ohne{QLatin1Char('s'), 5, items(5)};
    ohne.minskala = -2;
    ohne.noCenter = true;
    TestFrage mListe = ListenFrage(QLatin1Char('M'), {QStringLiteral("10;zehn"), QStringLiteral("20;zwanzig")});
    for (TestFrage* f : {&a, &w, &sonst, &s, &m, &mFrei, &liste, &textListe, &text, &ab, &ohne, &mListe})
        f->frage = QStringLiteral("Wie ist es %1?").arg(f->typ);
    return {a, w, sonst, s, m, mFrei, liste, textListe, text, ab, ohne, mListe};
}

class InterviewSurveyTest : public TempDirTest {
protected:
    void SetUp() override {
        tf = new TTableForm;
        vorher = TableForm;
        TableForm = tf;
        qdf = path(QStringLiteral("Interview Umfrage.qdf"));
        SurveyBuilder b(*tf);
        b.create(qdf, InterviewFragen());
        b.createAnswers();
        tf->FragenEinlesen(false);
        tf->UpdateFrageanzahl(false);
    }
    void TearDown() override {
        tf->AntwortenDBSchliessen();
        tf->FragenDBSchliessen();
        TableForm = vorher;
        delete tf;
    }
    QString qda() const { return path(QStringLiteral("Interview Umfrage.qda")); }
    QString feld(int nr) { return SurveyBuilder(*tf).feld(nr); }

    TTableForm* tf = nullptr;
    TTableForm* vorher = nullptr;
    QString qdf;
};

// The answer form's tests: the survey, with the kiosk settings of a fresh installation (no lock, no
// touch screen, the first monitor).
class AntwortFormSurveyTest : public InterviewSurveyTest {
protected:
    void SetUp() override {
        InterviewSurveyTest::SetUp();
        Settings().interviewlock = false;
        Settings().touchscreen = false;
        Settings().userwindow = 0;
    }
    void TearDown() override {
        Settings().interviewlock = false;
        InterviewSurveyTest::TearDown();
    }
};
