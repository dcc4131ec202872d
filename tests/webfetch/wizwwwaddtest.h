// The web data wizard's window against the loopback data collection point: a program folder with a
// stub orvanto4 that notes its arguments, the survey "Meine Umfrage/Web Daten.qdf" with its .edq, and
// the wizard made on the test's survey module and client.
#pragma once
#include "common/surveydb/tableform.h"
#include "surveybuilder.h"
#include "tooltest.h"
#include "webfetch/wizwwwadd.h"
#include "webfetchdsptest.h"

#include <QDir>
#include <QFile>

#include <memory>

class WizardTest : public WebfetchDspTest {
protected:
    void SetUp() override {
        WebfetchDspTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("out")));
        const QString stub = path("bin/orvanto4");
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), stub));
        QFile::setPermissions(stub, QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
        qputenv("ORV_STUB_OUT", path("out").toLocal8Bit());
    }

    // The survey "Meine Umfrage/Web Daten.qdf" (types a, s, a, f) with its .edq for the double.
    QString umfrage(QChar klasse, const QString& server, const QStringList& edqExtra = {}) {
        EXPECT_TRUE(QDir().mkpath(path("Meine Umfrage")));
        TTableForm tf;
        SurveyBuilder b(tf);
        const QString qdf = path("Meine Umfrage/Web Daten.qdf");
        b.create(qdf, {Frage('a', 3), Frage('s', 5), Frage('a', 5), Frage('f')});
        b.createAnswers();
        tf.BefragungSchliessen();
        QString edq = "[DSPInfo]\r\nServerAdress=" + server + "\r\nfbgName=WebDaten\r\nserverclass=" + QString(klasse) +
                      "\r\n";
        for (const QString& z : edqExtra)
            edq += z + "\r\n";
        writeFile("Meine Umfrage/Web Daten.edq", edq.toUtf8());
        return qdf;
    }
    std::unique_ptr<TWWWaddWizard> wizard(const QStringList& args) {
        auto w = std::make_unique<TWWWaddWizard>(tf, &client, QStringList{"OVwwwAdd"} + args);
        w->SetProgrammOrdner(path("bin"));
        w->SetWarteIntervall(10);
        return w;
    }
    QString gestartet() { return QString::fromUtf8(waitForRecord(path("out/orvanto4.args"), 60000)); }
    QString qda() { return path("Meine Umfrage/Web Daten.qda"); }

    TTableForm tf;
};
