// The screen interview programs' windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738
// with openbox), each program started as its main() starts it, with the default settings and a
// fresh home folder, its survey handed over as the main program hands it (the hand-over file):
// screen_runner's interview page by page, screen_designer's design window with each of its pages and
// the dialogs of its buttons, and interview_launch's starter.
#include "interviewtest.h"

#include "common/base/pathutils.h"
#include "common/controls/satellitenstart.h"
#include "common/launch/handoverfile.h"
#include "common/launch/startargument.h"
#include "common/settings/settings.h"
#include "fensterpasst.h"
#include "interview/antwortform.h"
#include "interview/bsigestalter.h"
#include "interview/bsistarterform.h"
#include "interview/interviewlaunchform.h"
#include "interview/ovbsiform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

namespace {

class InterviewFenster : public InterviewSurveyTest {
protected:
    void SetUp() override {
        InterviewSurveyTest::SetUp();
        tf->AntwortenDBSchliessen();
        tf->FragenDBSchliessen();
        QDir().mkpath(bin());
    }
    QString bin() const { return path(QStringLiteral("bin")); }
    // Runs the start routine of the program's start object on a survey module of its own, as the
    // program's timer runs it, and closes the survey afterwards.
    template <typename Start> void ausfuehren() {
        TTableForm programmTf;
        TableForm = &programmTf;
        Start start(&programmTf, bin());
        start.Starten();
        start.DatenbankenSchliessen();
        TableForm = tf;
    }
    // The survey handed over by the main program, as it writes it right before the start.
    void uebergeben() {
        const QString ini = QDir(bin()).filePath(QStringLiteral("orvanto4.ini"));
        const QString ordner = ParamDateiOrdner(ini);
        QDir().mkpath(ordner);
        QString fehler;
        ASSERT_TRUE(ParameterDateiSchreiben(ordner, QStringLiteral("param"), GetComputerNameText(), qdf, true,
                                            path(QStringLiteral("tmp")), QDateTime::currentDateTime(),
                                            &fehler))
            << fehler.toStdString();
    }
};

} // namespace

TEST_F(InterviewFenster, RunnerPageByPage) {
    SatellitEinrichten(*qApp, QStringLiteral("screen_runner"));
    uebergeben();
    int seiten = 0;
    TModalPruefer pruefer(QStringLiteral("screen_runner"), [&seiten](QDialog* d) {
        if (auto* f = qobject_cast<TAntwortForm_s*>(d)) {
            // The background behind the interview too.
            EXPECT_EQ(SichtbareFensterPruefen(QStringLiteral("screen_runner_start")), 2);
            // "Start", then "Weiter" from page to page.
            for (; seiten < 12 && f->VorwaertsBtn->isVisible() && f->VorwaertsBtn->isEnabled(); ++seiten) {
                f->VorwaertsBtn->click();
                FensterPruefen(*f, QStringLiteral("screen_runner_seite%1").arg(seiten + 2));
            }
        }
        return 1;
    });
    ausfuehren<TBSIstarterForm>();
    EXPECT_TRUE(pruefer.Gesehen().contains(QStringLiteral("screen_runner_TAntwortForm_s")))
        << pruefer.Gesehen().join(' ').toStdString();
    EXPECT_GT(seiten, 1);
}

TEST_F(InterviewFenster, DesignerWithItsPagesAndDialogs) {
    SatellitEinrichten(*qApp, QStringLiteral("screen_designer"));
    uebergeben();
    // The dialogs of the window's buttons come to the same checker while it answers the window.
    TModalPruefer pruefer(QStringLiteral("screen_designer"), [](QDialog* d) {
        auto* f = qobject_cast<TOVBSIForm*>(d);
        if (!f)
            return 2;
        for (int i = 0; i < f->TabSet1->count(); ++i) {
            f->TabSet1->setCurrentIndex(i);
            FensterPruefen(*f, QStringLiteral("screen_designer_seite%1").arg(i + 1));
        }
        for (QPushButton* b : {f->TitelBtn, f->AnredeBtn, f->AbschlussBtn, f->KommentarBtn, f->KopplungsBtn,
                               f->SkalenDarstellBtn, f->FrageColorPnl})
            b->click();
        return 1;
    });
    ausfuehren<TBSIStarter>();
    const QStringList gesehen = pruefer.Gesehen();
    EXPECT_TRUE(gesehen.contains(QStringLiteral("screen_designer_TOVBSIForm")))
        << gesehen.join(' ').toStdString();
    EXPECT_GE(gesehen.size(), 8) << gesehen.join(' ').toStdString();
}

TEST_F(InterviewFenster, Launcher) {
    SatellitEinrichten(*qApp, QStringLiteral("interview_launch"));
    Settings().IniEinlesen(QDir(bin()).filePath(QStringLiteral("orvanto4.ini")), bin());
    TInterview_launchForm f(bin());
    f.show();
    FensterPruefen(f, QStringLiteral("interview_launch"));
}
