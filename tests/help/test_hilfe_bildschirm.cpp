// F1 and "Hilfe" on a virtual screen with a window manager (run by eigener_bildschirm.sh and
// mit_fenstermanager.sh): F1 in the main window, the question builder, list entry and the
// evaluation window, and the help buttons of two satellites (OrvReport and the raw-data list), open
// the help viewer at their window's page: the viewer reports the page, and its window stands mapped
// on the screen with the page's title. A second F1 goes to the viewer already open.
#include "berichtsumfrage.h"
#include "common/controls/tabsetx.h"
#include "common/counting/frabosform.h"
#include "hubfixture.h"
#include "main/design/builder/ov_form1.h"
#include "main/eval/window/auswertform.h"
#include "main/hub/antwortformneu.h"
#include "platform/help/hilfeviewer.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/programstart.h"
#include "rawlist/urlistdlg.h"
#include "report/windows/ovreportform.h"
#include "tooltest.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

namespace {

// The title of the viewer's window when the window manager lists it as a mapped window of process
// `prozess`; empty when there is none.
QString viewerFensterTitel(qint64 prozess) {
    return SichtbareFensterTitel(prozess).value(0);
}

// Waits until the viewer shows `thema` at page `datei` and its window titled `titel` is on the screen.
void erwarteViewer(int thema, const QString& datei, const QString& titel) {
    const bool seite = QTest::qWaitFor(
        [&] {
            return HilfeViewerThema() == thema &&
                   QUrl(HilfeViewerSeite()).path().endsWith(QLatin1Char('/') + datei);
        },
        30000);
    EXPECT_TRUE(seite) << thema << ": " << HilfeViewerSeite().toStdString();
    const QString erwartet = QStringLiteral("Orvanto Hilfe – ") + titel;
    QString gesehen;
    const bool fenster = QTest::qWaitFor(
        [&] {
            gesehen = viewerFensterTitel(HilfeViewerProzess());
            return gesehen == erwartet;
        },
        30000);
    EXPECT_TRUE(fenster) << thema << ": " << gesehen.toStdString();
}

// F1 as the user presses it in `fenster`: to its focused widget.
void f1(QWidget* fenster) {
    fenster->activateWindow();
    QWidget* ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster;
    QTest::keyClick(ziel, Qt::Key_F1);
}

void viewerVorbereiten() {
    ProgrammStartEinrichten(*qApp);
    SetHilfeViewerProgramm(QStringLiteral(ORV_BIN_DIR "/OrvHilfe"));
}

} // namespace

class HilfeF1 : public HubFixture {
protected:
    void SetUp() override {
        viewerVorbereiten();
        HubFixture::SetUp();
    }
    void TearDown() override {
        HilfeViewerBeenden();
        HubFixture::TearDown();
    }
};

TEST_F(HilfeF1, MainWindowAndQuestionBuilderTheSecondPressReusingTheViewer) {
    f1(dlg.get());
    erwarteViewer(1, QStringLiteral("hauptfenster.html"), QStringLiteral("Das Fragebogenprogramm"));
    const qint64 viewer = HilfeViewerProzess();

    hubSurvey(QStringLiteral("umfrage.qdf"), 4, 0);
    int gesehen = 0;
    ScopedModalResponder r([&](QDialog* d) {
        auto* b = qobject_cast<TAufbauformneu*>(d);
        if (!b)
            return 2;
        ++gesehen;
        f1(b);
        erwarteViewer(14, QStringLiteral("fragen_bearbeiten.html"), QStringLiteral("Fragen bearbeiten"));
        EXPECT_EQ(HilfeViewerProzess(), viewer);
        b->QuitBtnClick();
        return kDialogResult;
    });
    dlg->FragebogenBearbeiten(false);
    EXPECT_EQ(gesehen, 1);
}

TEST_F(HilfeF1, ListEntry) {
    hubSurvey(QStringLiteral("umfrage.qdf"), 4, 3);
    int gesehen = 0;
    ScopedModalResponder r([&](QDialog* d) {
        if (!qobject_cast<TAntwortFormNeu*>(d))
            return 2;
        ++gesehen;
        f1(d);
        erwarteViewer(19, QStringLiteral("listeneingabe.html"), QStringLiteral("Listeneingabe"));
        return 2;
    });
    dlg->AendernBtnClick();
    EXPECT_EQ(gesehen, 1);
}

TEST_F(HilfeF1, EvaluationWindowByThePageShown) {
    hubSurvey(QStringLiteral("umfrage.qdf"), 4, 30);
    int gesehen = 0;
    ScopedModalResponder r([&](QDialog* d) {
        auto* w = qobject_cast<TAuswertform*>(d);
        if (!w)
            return 2;
        ++gesehen;
        QCoreApplication::sendPostedEvents(w);
        f1(w);
        erwarteViewer(35, QStringLiteral("auswertung_merkmal.html"), QStringLiteral("Seite Merkmal"));
        const int kreuz = w->TabSet1->TabPageRef().indexOf(QStringLiteral("3"));
        EXPECT_GE(kreuz, 0);
        w->TabSet1->setCurrentIndex(kreuz);
        f1(w);
        erwarteViewer(38, QStringLiteral("auswertung_kreuztabelle.html"),
                      QStringLiteral("Seite Kreuztabelle"));
        w->SetSteuermodus(true);
        w->close();
        return kDialogResult;
    });
    dlg->AuswertBtnClick();
    EXPECT_EQ(gesehen, 1);
}

class HilfeSatellit : public TempDirTest {
protected:
    void SetUp() override { viewerVorbereiten(); }
    void TearDown() override { HilfeViewerBeenden(); }
    TestPrompt prompt{true};
};

TEST_F(HilfeSatellit, OrvReport) {
    const QString qdf = path(QStringLiteral("Umfrage.qdf"));
    BerichtsUmfrageAnlegen(qdf);
    TfrabosForm frabos;
    TOVReportForm f(frabos, path());
    f.show();
    f.FormShow({QStringLiteral("OrvReport"), qdf});
    f.HelpBtn->click();
    erwarteViewer(86, QStringLiteral("orvreport.html"), QStringLiteral("Der Auswertungsreport OrvReport"));
    f.close();
}

TEST_F(HilfeSatellit, RawDataListInBothModes) {
    SetSettingsProgram(TSettingsProgram::Satellite);
    TTableForm tf;
    TSurveyGenerator g;
    g.antworten = 5;
    QString fehler;
    ASSERT_TRUE(g.Generate(path(QStringLiteral("umfrage.qdf")), &fehler)) << fehler.toStdString();
    ASSERT_TRUE(tf.BefragungOeffnen(path(QStringLiteral("umfrage.qdf")))) << tf.LastError().toStdString();
    TUrlistDlg d(&tf);
    d.show();
    d.HelpBtn->click();
    erwarteViewer(20, QStringLiteral("urliste.html"), QStringLiteral("Urliste und Export"));
    d.SetRohauswerten(true);
    d.HelpBtn->click();
    erwarteViewer(10, QStringLiteral("grundauswertung.html"), QStringLiteral("Grundauswertung"));
    d.close();
    tf.BefragungSchliessen();
}
