// The windows of the main program on a 1024x768 screen with a real window manager (run on
// a virtual screen with openbox by mit_fenstermanager.sh): the main window lies whole on the screen, centred
// from its real frame; every window keeps its frame on the screen; the splash, the notices, the
// message box and the dialogs offer no minimise and no maximise. With ORV_SCREENSHOT_DIR set the
// windows are also saved there as pictures.
#include "bildschirmfoto.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/zrmsgdlg.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/hub/autordlg.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/kopierendlg.h"
#include "main/hub/loeschdlg.h"
#include "main/hub/meldungsform.h"
#include "main/hub/splashform.h"
#include "main/hub/verwaltform.h"
#include "platform/ui/programstart.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QPushButton>
#include <QToolButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include "fensterwarten.h"

namespace {

// Waits until the window manager has framed the window and the program's own placement and the
// window keeper, which run once it is framed, have settled it on the screen.
void warteAufRahmen(QWidget* w) {
    WarteAufRahmenAmSchirm(*w);
}

QString eigenschaft(QWidget* w, const QString& name) {
    const ToolResult r = runTool("xprop", {"-id", QString::number(w->winId()), name});
    return QString::fromUtf8(r.out).trimmed();
}

// The Motif hints a window gives the window manager: which functions and title-bar buttons it has.
struct MotifHints {
    uint flags = 0, functions = 0, decorations = 0;
};
MotifHints motifHints(const QString& xprop) {
    MotifHints h;
    const QStringList werte = xprop.section('=', 1).split(',', Qt::SkipEmptyParts);
    if (werte.size() >= 3) {
        h.flags = werte.at(0).trimmed().toUInt(nullptr, 16);
        h.functions = werte.at(1).trimmed().toUInt(nullptr, 16);
        h.decorations = werte.at(2).trimmed().toUInt(nullptr, 16);
    }
    return h;
}

void bildSpeichern(QWidget* w, const QString& name) {
    BildschirmfotoSpeichern(w, name);
}

} // namespace

class WindowManagerTest : public TempDirTest {
protected:
    static void SetUpTestSuite() { ProgrammStartEinrichten(*qApp); }
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten")));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_HUB_SOURCE_DIR "/copyinfos.txt"), path("bin/copyinfos.txt")));
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
        SetSettingsProgram(TSettingsProgram::MainProgram);
        SetProgramFolder(path("bin"));
        SetInstallFolder(path("bin"));
        TableForm = new TTableForm;
        ASSERT_EQ(qApp->primaryScreen()->geometry(), QRect(0, 0, 1024, 768));
    }
    void TearDown() override {
        delete TableForm;
        TableForm = nullptr;
    }
};

TEST_F(WindowManagerTest, TheMainWindowLiesWholeOnTheScreenCentredFromItsFrame) {
    THauptDlg dlg;
    dlg.SetKommandozeile("");
    dlg.show();
    warteAufRahmen(&dlg);
    const QRect frame = dlg.frameGeometry();
    const QRect screen = dlg.screen()->availableGeometry();
    EXPECT_NE(frame, dlg.geometry()) << "no window manager frame";
    EXPECT_TRUE(screen.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                        << frame.height();
    // userwindow 1 (the default): (userwidth 1024 - frame width) / 2, top at usertop 5.
    EXPECT_NEAR(frame.left(), (1024 - frame.width()) / 2, 1);
    EXPECT_EQ(frame.top(), 5);
    // The right-hand buttons are on the screen.
    const QList<QWidget*> rechts = {dlg.ChartBtn, dlg.HilfeBtn, dlg.QuitBtn};
    for (QWidget* b : rechts) {
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        EXPECT_TRUE(screen.contains(r)) << b->objectName().toStdString();
    }
    bildSpeichern(&dlg, "hauptfenster");
    dlg.Timer1Timer();
}

TEST_F(WindowManagerTest, DialogsStayOnTheScreenWithoutMinimiseOrMaximise) {
    TestPrompt prompt(true);
    SetMsgDlgLayout(TMsgDlgLayout::Main);
    std::vector<std::pair<std::unique_ptr<QWidget>, QString>> fenster;
    auto* splash = new TSplashForm(nullptr);
    fenster.emplace_back(splash, "splash");
    fenster.emplace_back(new TMeldungsForm, "meldung");
    auto* msg = new TZRMsgDlg;
    msg->SetMsgDlgType(mtInformation);
    msg->SetMsgDlgMsg("Insgesamt ^f6^f Dateien kopiert!");
    msg->SetMsgDlgButtons(mbOK);
    fenster.emplace_back(msg, "nachricht");
    fenster.emplace_back(new TAutorDlg, "autor");
    auto* verwalt = new TVerwaltform;
    fenster.emplace_back(verwalt, "verwaltung");
    TSurveyGenerator gen;
    gen.antworten = 5;
    ASSERT_TRUE(QDir().mkpath(path("daten/umfrage/scan")));
    ASSERT_TRUE(gen.Generate(path("daten/umfrage/umfrage.qdf")));
    writeFile("daten/umfrage/logo.png", "bild");
    auto* kopieren = new TKopierenDlg;
    kopieren->SetQuelle(path("daten/umfrage/umfrage.qdf"));
    fenster.emplace_back(kopieren, "kopieren");
    auto* extras = new TVerwaltform;
    VerwaltSeiteWaehlen(extras, 3);
    fenster.emplace_back(extras, "verwaltung_extras");
    auto* ziel = new TKopierenDlg;
    ziel->SetQuelle(path("daten/umfrage/umfrage.qdf"));
    fenster.emplace_back(ziel, "kopieren_ziel");
    auto* loeschen = new TLoeschDlg;
    loeschen->DelDatenCbx->click();
    fenster.emplace_back(loeschen, "loeschen");

    for (auto& [w, name] : fenster) {
        // Placed partly off the screen on purpose: the keeper brings the frame back.
        w->move(900, 700);
        w->show();
        if (auto* k = qobject_cast<TKopierenDlg*>(w.get()); k && name == "kopieren_ziel") {
            k->AlleBtn->click();
            k->OKBtnClick();
        }
        warteAufRahmen(w.get());
        const std::string was = name.toStdString();
        EXPECT_TRUE(eigenschaft(w.get(), "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_DIALOG")) << was;
        // The window tells every window manager that reads the Motif hints: no minimise, no maximise
        // (function bits 8 and 16, title-bar buttons 32 and 64, and not "all").
        // A window without any decoration (the author window) has no buttons at all.
        const MotifHints h = motifHints(eigenschaft(w.get(), "_MOTIF_WM_HINTS"));
        const bool rahmenlos = (h.flags & 2u) && h.decorations == 0;
        EXPECT_TRUE(rahmenlos || h.flags & 1u) << was << ": functions not stated";
        EXPECT_TRUE(rahmenlos || (h.functions & (1u | 8u | 16u)) == 0) << was;
        EXPECT_TRUE(h.flags & 2u) << was << ": title-bar buttons not stated";
        EXPECT_EQ(h.decorations & (1u | 32u | 64u), 0u) << was;
        // openbox itself allows no maximising (it offers minimising for every framed window).
        const QString aktionen = eigenschaft(w.get(), "_NET_WM_ALLOWED_ACTIONS");
        EXPECT_TRUE(aktionen.contains("_NET_WM_ACTION_MOVE")) << was << ": " << aktionen.toStdString();
        EXPECT_FALSE(aktionen.contains("_NET_WM_ACTION_MAXIMIZE")) << was << ": " << aktionen.toStdString();
        EXPECT_TRUE(w->screen()->availableGeometry().contains(w->frameGeometry()))
            << name.toStdString() << " " << w->frameGeometry().x() << "," << w->frameGeometry().y();
        bildSpeichern(w.get(), name);
        w->hide();
    }
}
