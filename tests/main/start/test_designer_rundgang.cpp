// The classic web form designer's round trip as a user goes it, on a virtual screen with a window
// manager: the main program, started as its main() starts it with the example survey open,
// "Internet-Formular", "klassisch"; the designer shows the survey in its preview and is closed by its
// window's close request (what the window manager sends for the close button), which starts the
// main program again. The designer's browser engine ends with the designer: none of its processes
// outlives it, while the main program it started runs on.
#include "browserumgebung.h"
#include "common/base/pathutils.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/htmlwahlform.h"
#include "main/start/hauptstart.h"
#include "platform/ui/modalresponder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tooltest.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QToolButton>
#include <QUrl>

#include <xcb/xcb.h>

#include <functional>
#include <memory>

namespace {

struct TProzess {
    qint64 pid = 0;
    qint64 eltern = 0;
    QString programm; // the name of its executable
};

// The running processes (zombies left out) whose environment holds `eintrag`.
QList<TProzess> MarkierteProzesse(const QByteArray& eintrag) {
    QList<TProzess> liste;
    QDirIterator it(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        bool zahl = false;
        const qint64 pid = it.next().section(QLatin1Char('/'), -1).toLongLong(&zahl);
        QFile umgebung(it.filePath() + QStringLiteral("/environ"));
        QFile stat(it.filePath() + QStringLiteral("/stat"));
        if (!zahl || !umgebung.open(QIODevice::ReadOnly) || !umgebung.readAll().split('\0').contains(eintrag) ||
            !stat.open(QIODevice::ReadOnly))
            continue;
        // "<pid> (<name>) <state> <parent> ...": the name may hold blanks and brackets.
        const QByteArray zeile = stat.readAll();
        const QList<QByteArray> rest = zeile.mid(zeile.lastIndexOf(')') + 2).split(' ');
        if (rest.size() < 2 || rest.at(0) == "Z")
            continue;
        liste.push_back({pid, rest.at(1).toLongLong(),
                         QFileInfo(QFile::symLinkTarget(it.filePath() + QStringLiteral("/exe"))).fileName()});
    }
    return liste;
}

// The first of `liste` named `programm`; 0 when none is.
qint64 ProzessVon(const QList<TProzess>& liste, const QString& programm) {
    for (const TProzess& p : liste)
        if (p.programm == programm)
            return p.pid;
    return 0;
}

// The engine processes of `liste` below the process `ahn`.
QList<qint64> EngineUnter(const QList<TProzess>& liste, qint64 ahn) {
    QList<qint64> unter;
    for (const TProzess& p : liste) {
        if (p.programm != QLatin1String("QtWebEngineProcess"))
            continue;
        qint64 eltern = p.eltern;
        for (int stufe = 0; stufe < 20 && eltern > 1 && eltern != ahn; ++stufe) {
            qint64 weiter = 0;
            for (const TProzess& q : liste)
                if (q.pid == eltern)
                    weiter = q.eltern;
            eltern = weiter;
        }
        if (eltern == ahn)
            unter << p.pid;
    }
    return unter;
}

// True while `pid` runs (a zombie has ended).
bool laeuft(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray zeile = stat.readAll();
    return !zeile.mid(zeile.lastIndexOf(')') + 2).startsWith('Z');
}

// Waits (handling the events of this program) until `bedingung` holds, at most `ms`.
bool warten(const std::function<bool()>& bedingung, int ms) {
    QElapsedTimer uhr;
    uhr.start();
    while (!bedingung()) {
        if (uhr.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

QList<quint32> fensterEigenschaft(xcb_connection_t* c, xcb_window_t fenster, xcb_atom_t eigenschaft, xcb_atom_t art) {
    QList<quint32> werte;
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, fenster, eigenschaft, art, 0, 4096), nullptr);
    if (r && r->format == 32) {
        const auto* d = static_cast<const quint32*>(xcb_get_property_value(r));
        for (int i = 0; i < xcb_get_property_value_length(r) / 4; ++i)
            werte << d[i];
    }
    free(r);
    return werte;
}

// Sends every window of the process `pid` in the window manager's list the request to close, as
// the window manager does when the user clicks a window's close button. False when it has none.
bool FensterSchliessenLassen(qint64 pid) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return false;
    }
    const xcb_window_t wurzel = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t protokolle = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t schliessen = atom(c, "WM_DELETE_WINDOW");
    const xcb_atom_t prozess = atom(c, "_NET_WM_PID");
    bool gesendet = false;
    for (const quint32 fenster : fensterEigenschaft(c, wurzel, atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        if (fensterEigenschaft(c, fenster, prozess, XCB_ATOM_CARDINAL) != QList<quint32>{quint32(pid)})
            continue;
        xcb_client_message_event_t e{};
        e.response_type = XCB_CLIENT_MESSAGE;
        e.format = 32;
        e.window = fenster;
        e.type = protokolle;
        e.data.data32[0] = schliessen;
        e.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, fenster, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
        gesendet = true;
    }
    xcb_flush(c);
    xcb_disconnect(c);
    return gesendet;
}

class DesignerRundgang : public TempDirTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display";
        ASSERT_TRUE(QDir().mkpath(path("bin")) && QDir().mkpath(path("daten/Beispiel")));
        // The default settings: only the data folder is named.
        writeFile("bin/orvanto4.ini", "[data]\r\ndatapath=" + QFile::encodeName(path("daten")) + "\r\n");
        for (const char* endung : {".qdf", ".qda", ".edq"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_EXAMPLES_DIR "/Schuelerbefragung_2026") + QLatin1String(endung),
                                    path("daten/Beispiel/Schuelerbefragung_2026") + QLatin1String(endung)));
        // Every program started from here on carries the mark, and its views report their pages.
        bericht_ = path("browser.txt");
        marke_ = "ORV_BROWSERBERICHT=" + QFile::encodeName(bericht_);
        qputenv("ORV_BROWSERBERICHT", QFile::encodeName(bericht_));
        SetProgramFolder(path("bin"));
        SetInstallFolder(QStringLiteral(ORV_BIN_DIR)); // where the designer and the main program lie
        haupt_ = Orvanto4Starten(*qApp);
        ASSERT_NE(haupt_, nullptr);
        haupt_->Timer1Timer(); // the splash ends
        meldungen_ = std::make_unique<TestPrompt>(true);
        ASSERT_TRUE(haupt_->BefragungOeffnen(path("daten/Beispiel/Schuelerbefragung_2026.qdf"), false));
    }
    void TearDown() override {
        QProcess keiner;
        ProgrammBeenden(keiner, QString::fromUtf8(marke_));
        qunsetenv("ORV_BROWSERBERICHT");
        meldungen_.reset();
        if (haupt_)
            Orvanto4Beenden(haupt_);
    }

    QList<TProzess> markierte() const { return MarkierteProzesse(marke_); }

    QString bericht_;
    QByteArray marke_;
    THauptDlg* haupt_ = nullptr;
    std::unique_ptr<TestPrompt> meldungen_;
};

TEST_F(DesignerRundgang, NoEngineProcessOutlivesTheClosedDesigner) {
    {
        ScopedModalResponder antwort([](QDialog* d) {
            if (auto* wahl = qobject_cast<THtmlWahlForm*>(d)) {
                wahl->SpeedButton1->click(); // "klassisch"
                return kDialogResult;
            }
            return int(mrCancel);
        });
        haupt_->WebBtnClick();
    }
    qint64 designer = 0;
    ASSERT_TRUE(warten([&] { return (designer = ProzessVon(markierte(), QStringLiteral("webform_legacy"))) > 0; }, 30000))
        << "the designer did not start";
    // The designer has the survey open once its preview shows the survey's form.
    const QString vorschau = QStringLiteral("geladen|1|") + QUrl::fromLocalFile(path("daten/Beispiel/")).toString();
    ASSERT_TRUE(warten([&] { return QString::fromUtf8(readFile(bericht_)).startsWith(vorschau) && laeuft(designer); },
                       120000))
        << "no preview: " << readFile(bericht_).toStdString();
    const QList<qint64> engine = EngineUnter(markierte(), designer);
    ASSERT_FALSE(engine.isEmpty()) << "the designer runs no engine process";

    // A close request that comes while a modal window of the designer (its progress window) blocks
    // it goes unanswered, so it is repeated while the designer runs, as a user clicks again.
    ASSERT_TRUE(FensterSchliessenLassen(designer)) << "the designer shows no window";
    QElapsedTimer seitBitte;
    seitBitte.start();
    ASSERT_TRUE(warten(
        [&] {
            if (!laeuft(designer))
                return true;
            if (seitBitte.hasExpired(3000)) {
                FensterSchliessenLassen(designer);
                seitBitte.restart();
            }
            return false;
        },
        60000))
        << "the designer did not close; its windows: "
        << SichtbareFensterTitel(designer).join(QStringLiteral(" | ")).toStdString();
    qint64 hauptprogramm = 0;
    ASSERT_TRUE(warten([&] { return (hauptprogramm = ProzessVon(markierte(), QStringLiteral("orvanto4"))) > 0; }, 30000))
        << "the closed designer did not start the main program again";

    // Every engine process of the test's programs that still runs belongs to the main program.
    QList<qint64> uebrig;
    warten(
        [&] {
            const QList<TProzess> alle = markierte();
            const QList<qint64> desHauptprogramms = EngineUnter(alle, hauptprogramm);
            uebrig.clear();
            for (const TProzess& p : alle)
                if (p.programm == QLatin1String("QtWebEngineProcess") && !desHauptprogramms.contains(p.pid))
                    uebrig << p.pid;
            return uebrig.isEmpty();
        },
        30000);
    EXPECT_TRUE(uebrig.isEmpty()) << uebrig.size() << " engine processes outlive the designer, which ran "
                                  << engine.size();
    EXPECT_TRUE(laeuft(hauptprogramm)) << "the main program started again ended";
}

} // namespace
