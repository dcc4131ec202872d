// Two users of one computer whose program folder's orvanto4.ini names one shared data folder (a
// school's network folder, outside every home): the reply page, the text overview, the registration
// and the weighting, each opened as its window opens it, write their files of fixed names into the
// user's own temporary folder, where nobody else may read them, and nothing into the shared folder's
// "temp/". Run as root, the second user is "nobody": a copy of this program run through
// OhneRootRechteAusfuehren after root has used the same folders. Run as an ordinary user, that
// helper would be the same user again, so that part is left out there.
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/dsp/dspconnect.h"
#include "common/layoutdialogs/abs_kommentardlg.h"
#include "common/layoutdialogs/utextuebersicht.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/wicht/wichtwizard.h"
#include "platform/ui/dokumentoeffnen.h"
#include "platform/ui/modalresponder.h"
#include "surveybuilder.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tooltest.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/rueckmeldedlg.h"
#include "webform/designer/webdialoge.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Webform;

namespace {

// What the first user hands the second: the shared data folder, the program folder and the
// collection point.
constexpr char kGemeinsam[] = "ORV_TEST_GEMEINSAMER_ORDNER";
constexpr char kProgramm[] = "ORV_TEST_PROGRAMMORDNER";
constexpr char kDsp[] = "ORV_TEST_DSP";

// True when a user other than the owner may read the file: it is open to its group or to others,
// and every folder above it lets them through.
bool AndereKoennenLesen(const QString& datei) {
    struct stat st {};
    if (::stat(QFile::encodeName(datei).constData(), &st) != 0 || (st.st_mode & 044) == 0)
        return false;
    for (QString ordner = QFileInfo(datei).absolutePath();; ordner = QFileInfo(ordner).absolutePath()) {
        if (::stat(QFile::encodeName(ordner).constData(), &st) != 0 || (st.st_mode & 011) == 0)
            return false;
        if (ordner == QLatin1String("/"))
            return true;
    }
}

// A file one of the windows wrote, looked at while it was there.
struct Geschrieben {
    QString datei;
    bool andereLesen = true;
};

Geschrieben Ansehen(const QString& datei) {
    return {datei, QFileInfo::exists(datei) ? AndereKoennenLesen(datei) : true};
}

class ZweiBenutzer : public TempDirTest {
protected:
    void SetUp() override {
        zweiter_ = qEnvironmentVariableIsSet(kGemeinsam);
        ::chmod(QFile::encodeName(path()).constData(), 0755);
        // This user's home is a folder of its own; the shared data folder lies outside it.
        heim_ = qgetenv("HOME");
        QDir().mkpath(path("heim"));
        qputenv("HOME", QFile::encodeName(path("heim")));
        gemeinsam_ = zweiter_ ? qEnvironmentVariable(kGemeinsam) : path("gemeinsam");
        programm_ = zweiter_ ? qEnvironmentVariable(kProgramm) : path("programm");
        if (!zweiter_) {
            QDir().mkpath(gemeinsam_);
            ::chmod(QFile::encodeName(gemeinsam_).constData(), 0777);
            QDir().mkpath(programm_);
            ASSERT_TRUE(WriteTextLines(programm_ + QStringLiteral("/orvanto4.ini"),
                                       {QStringLiteral("[Data]"), QStringLiteral("Datapath=") + gemeinsam_ + '/'}));
            dspAdresse_ = SharedDspDouble().url("http", "/dsp/");
        } else {
            dspAdresse_ = qEnvironmentVariable(kDsp);
        }
        // As every program starts: the settings of the program folder's ini.
        Settings().IniEinlesen(programm_ + QStringLiteral("/orvanto4.ini"), programm_);
        ASSERT_EQ(Settings().DataFolder, gemeinsam_ + '/');
        Settings().proxy = TProxyInfo{};
        // The user's own survey, with records for the weighting.
        QDir().mkpath(path("umfrage"));
        qdf = path("umfrage/Umfrage.qdf");
        SurveyBuilder sb(tf);
        sb.createTyped(qdf, QStringLiteral("as"), 4);
        tf.AntwortenDB().exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < 200; ++i)
            sb.addRecord({1 << (i % 4), i % 4 + 1});
        tf.AntwortenDB().exec(QStringLiteral("COMMIT"));
        tf.BefragungSchliessen();
        ASSERT_TRUE(tf.BefragungOeffnen(qdf));
        TableForm = &tf;
        DSPConnect = &dsp;
        OptionsDialogeAnschliessen();
        SetDokumentOeffner([this](const QString& datei, QString*) {
            geoeffnet_ = Ansehen(datei);
            return true;
        });
    }
    void TearDown() override {
        SetDokumentOeffner({});
        DesignerAnschluesse() = TDesignerAnschluesse{};
        TableForm = nullptr;
        DSPConnect = nullptr;
        tf.BefragungSchliessen();
        qputenv("HOME", heim_);
    }

    // The reply page dialog as the designer's button opens it, with a text message sent.
    Geschrieben Rueckmeldung() {
        TDspInfo info;
        info.ServerAdresse = dspAdresse_;
        info.DspFbgName = name();
        info.befragungspw = QStringLiteral("befrag1");
        info.serverpw = QStringLiteral("server1");
        ScopedModalResponder antwort([](QDialog* d) {
            if (auto* r = qobject_cast<TURueckmeldeDlg*>(d))
                r->OKBtn->click();
            return kDialogResult;
        });
        if (!DesignerAnschluesse().rueckmeldeseite(nullptr, info) || info.replyfile != QLatin1String("reply.txt"))
            return {};
        return Ansehen(GetTempFolder() + QStringLiteral("reply.txt"));
    }

    // The text overview as the in-between texts dialog opens it, exported to a workbook.
    Geschrieben Textuebersicht() {
        TAbsKommentarDlg texte(nullptr, &tf);
        texte.SetWebProfil(true);
        texte.SetGrafiken(true);
        geoeffnet_ = {};
        ScopedModalResponder antwort([](QDialog* d) {
            if (auto* t = qobject_cast<TTexteForm*>(d))
                t->ExcelBtn->click();
            return 1;
        });
        texte.UebersichtBtns.at(3)->click();
        return geoeffnet_;
    }

    // The registration wizard with the error log ticked, taken through its pages.
    Geschrieben Anmeldung() {
        TAnmeldWiz w(dsp, qdf, &tf, nullptr);
        TDspInfo info;
        info.ServerAdresse = dspAdresse_;
        info.neuDsp = 30;
        info.DspFbgName = name();
        w.ServerClass = QStringLiteral("v");
        w.selServerClass = QStringLiteral("v");
        w.SetDspInfo3(info);
        w.PauseNachAnmeldung = 0;
        w.show();
        w.nextBtn->click();
        w.ErrorLogCbx->setChecked(true);
        for (auto [e, t] : {std::pair{w.VornamenEd, "Joe"}, {w.Namened, "Meier"}, {w.EmailEd, "jo@example.de"},
                            {w.PwEd, "befrag1"}, {w.PwEd2, "befrag1"}, {w.ServerPwEd, "server1"}}) {
            e->setText(QString::fromLatin1(t));
            emit e->textEdited(e->text());
        }
        w.nextBtn->click();
        const QString log = w.LogEd->toPlainText();
        if (!w.fertig || log.contains(QLatin1String("konnte nicht geschrieben werden"))) {
            ADD_FAILURE() << log.toStdString();
            return {};
        }
        return Ansehen(GetTempFolder() + QStringLiteral("error.log"));
    }

    // The weighting as the management starts it; its working copy looked at while the wizard is open.
    Geschrieben Gewichtung() {
        Geschrieben g;
        ScopedModalResponder antwort([&g](QDialog* d) {
            if (auto* w = qobject_cast<TWichtWizard*>(d))
                g = Ansehen(w->Arbeitskopie());
            return 2;
        });
        GewichtungStarten(nullptr);
        return g;
    }

    // The survey's name on the collection point: one of each user's.
    QString name() const { return zweiter_ ? QStringLiteral("Umfrage_zwei") : QStringLiteral("Umfrage_eins"); }

    bool zweiter_ = false;
    QByteArray heim_;
    QString gemeinsam_;
    QString programm_;
    QString dspAdresse_;
    QString qdf;
    Geschrieben geoeffnet_;
    TestPrompt prompt{true};
    TTableForm tf;
    TDSPConnect dsp{TSettingsProgram::Satellite};
};

} // namespace

TEST_F(ZweiBenutzer, FilesOfFixedNamesStayInEachUsersOwnFolder) {
    const struct Fall {
        const char* name;
        std::function<Geschrieben()> ausfuehren;
    } faelle[] = {
        {"reply page", [this] { return Rueckmeldung(); }},
        {"text overview", [this] { return Textuebersicht(); }},
        {"registration", [this] { return Anmeldung(); }},
        {"weighting", [this] { return Gewichtung(); }},
    };
    if (zweiter_) {
        ASSERT_NE(QFileInfo(gemeinsam_ + QStringLiteral("/temp")).ownerId(), ::geteuid())
            << "the second user is the first one again";
    }
    const QString eigenerOrdner = GetTempFolder();
    ASSERT_FALSE(eigenerOrdner.startsWith(gemeinsam_ + '/')) << eigenerOrdner.toStdString();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        prompt.shown.clear();
        const Geschrieben g = f.ausfuehren();
        for (const TestPrompt::Shown& s : prompt.shown)
            EXPECT_NE(s.type, mtError) << s.text.toStdString();
        ASSERT_FALSE(g.datei.isEmpty()) << prompt.asked.join(" | ").toStdString();
        EXPECT_TRUE(g.datei.startsWith(eigenerOrdner)) << g.datei.toStdString();
        EXPECT_FALSE(g.andereLesen) << g.datei.toStdString();
        EXPECT_EQ(OrdnerInhalt(gemeinsam_ + QStringLiteral("/temp")), QStringList());
    }
    if (zweiter_ || ::geteuid() != 0)
        return;
    // The second user, after the first, with the same program folder and shared data folder.
    qputenv(kGemeinsam, QFile::encodeName(gemeinsam_));
    qputenv(kProgramm, QFile::encodeName(programm_));
    qputenv(kDsp, dspAdresse_.toUtf8());
    const ToolResult r =
        OhneRootRechteAusfuehren(QCoreApplication::applicationFilePath(),
                                 {QStringLiteral("--gtest_filter=ZweiBenutzer.FilesOfFixedNamesStayInEachUsersOwnFolder")},
                                 path(QStringLiteral("bin")));
    qunsetenv(kGemeinsam);
    qunsetenv(kProgramm);
    qunsetenv(kDsp);
    EXPECT_TRUE(r.ok()) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("[  PASSED  ] 1 test.")) << "the second user's run: " << r.out.toStdString();
}
