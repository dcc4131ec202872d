// A team on one computer: two teachers in one group whose program folder's orvanto4.ini names one
// data folder in a folder the group shares (root:<group> with rights 2770, as an administrator
// shares one), each with umask 022. What the first makes there (a new survey, its export and
// reply page, the recent list, temp/) the second writes: the second opens the first one's survey
// in place, without a private copy, enters an answer into it, exports it and saves its reply page;
// each one's per-user settings file is their own alone (0600). A private copy that cannot be made
// says why and opens nothing. Run as root, each teacher is an account of its own (setpriv: nobody
// and an unused id, both in an unused group), running a copy of this program; run as an ordinary
// user the part that needs two accounts is skipped, and what one member makes in a folder of the
// user's own group with rights 2770 is checked for the group's rights.
#include "common/base/pathutils.h"
#include "common/controls/spcledit.h"
#include "common/dsp/dspconnect.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "main/design/builder/ov_form1.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/neudlg2.h"
#include "platform/ui/modalresponder.h"
#include "qstringprint.h"
#include "rawlist/datainfodlg2.h"
#include "rawlist/urlistdlg.h"
#include "tempdir.h"
#include "testprompt.h"
#include "tests/fixtures/dsp/dspdouble.h"
#include "tooltest.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/rueckmeldedlg.h"
#include "webform/designer/webdialoge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Webform;

namespace {

// What the test hands the part it runs as another account: which part, the test's folder, the
// collection point.
constexpr char kTeil[] = "ORV_TEST_TEAM_TEIL";
constexpr char kBasis[] = "ORV_TEST_TEAM_BASIS";
constexpr char kDsp[] = "ORV_TEST_TEAM_DSP";

// The rights as octal digits ("2775"), "fehlt" for no entry.
std::string rechte(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0
               ? QString::number(st.st_mode & 07777, 8).toStdString()
               : "fehlt";
}

unsigned besitzer(const QString& pfad) {
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? st.st_uid : unsigned(-1);
}

class Teamordner : public TempDirTest {
protected:
    void SetUp() override {
        teil_ = qEnvironmentVariable(kTeil);
        basis_ = teil_.isEmpty() ? path() : qEnvironmentVariable(kBasis);
        dspAdresse_ = qEnvironmentVariable(kDsp);
        // The user's home is a folder of its own; the shared folder lies outside it.
        heim_ = qgetenv("HOME");
        QDir().mkpath(path("heim"));
        qputenv("HOME", QFile::encodeName(path("heim")));
        SetSettingsProgram(TSettingsProgram::MainProgram);
    }
    void TearDown() override {
        dlg.reset();
        delete TableForm; // the main window replaces it with a new one when it opens a survey
        TableForm = nullptr;
        DSPConnect = nullptr;
        DesignerAnschluesse() = TDesignerAnschluesse{};
        qputenv("HOME", heim_);
        ::umask(maske_);
    }

    QString programm() const { return basis_ + "/programm"; }
    QString gemeinsam() const { return basis_ + "/gemeinsam"; }
    QString daten() const { return gemeinsam() + "/daten"; }
    QString team() const { return daten() + "/Team/Team.qdf"; }

    // The program folder whose orvanto4.ini names the data folder below `gemeinsam` for everyone,
    // and `gemeinsam` as the administrator shares it with the group `gruppe`: 2770.
    void einrichten(unsigned gruppe) {
        ASSERT_TRUE(QDir().mkpath(programm()) && QDir().mkpath(gemeinsam()));
        for (const QString& o : {path(), basis_, programm()})
            ASSERT_EQ(::chmod(QFile::encodeName(o).constData(), 0755), 0);
        QFile ini(programm() + "/orvanto4.ini");
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly) &&
                    ini.write("[Data]\r\nDatapath=" + QFile::encodeName(daten()) + "/\r\n") > 0);
        ini.close();
        ASSERT_EQ(::chown(QFile::encodeName(gemeinsam()).constData(), uid_t(-1), gruppe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(gemeinsam()).constData(), 02770), 0);
    }

    // The main window as the program starts it, over the program folder's settings.
    void hauptfenster() {
        SetProgramFolder(programm());
        SetInstallFolder(programm());
        dlg.reset();
        delete TableForm;
        TableForm = new TTableForm;
        dlg = std::make_unique<THauptDlg>();
        dlg->show();
        ASSERT_EQ(Settings().DataFolder, daten() + "/");
    }

    // A new survey "Team" through the main window's wizard, its first question saved in the builder.
    void neueBefragung() {
        ScopedModalResponder r([](QDialog* d) {
            if (auto* w = qobject_cast<TNeuDlgB*>(d)) {
                w->NameEd->setText("Team");
                for (int i = 0; i < 3; ++i)
                    w->nextBtnClick();
                w->fertigbtnClick();
                w->fertigbtnClick();
            } else if (auto* b = qobject_cast<TAufbauformneu*>(d)) {
                b->Frage->setPlainText("Wie alt bist du?");
                b->close(); // asks to save the question: yes
            }
            return kDialogResult;
        });
        dlg->NeueBefragung();
    }

    // "Öffnen" with the survey chosen in the file dialog.
    void oeffnen(const QString& qdf) {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* f = qobject_cast<QFileDialog*>(d))
                f->selectFile(qdf);
            return 1;
        });
        dlg->OpenBtnClick();
    }

    // An answer to the first question (a free text) entered and saved in the list data entry.
    void antwortEingeben(const QString& antwort) {
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* f = qobject_cast<TAntwortFormNeu*>(d)) {
                f->FrageWaehlen(1);
                QTest::keyClicks(f->FreiAntmemo, antwort);
                f->SaveBtn->click();
            }
            return kDialogResult;
        });
        dlg->AendernBtnClick();
    }

    // The survey opened as the other programs open it, for the export and the reply page.
    void alsSatellit() {
        dlg.reset();
        delete TableForm;
        TableForm = new TTableForm;
        Settings().IniEinlesen(programm() + "/orvanto4.ini", programm());
        ASSERT_TRUE(TableForm->BefragungZurArbeitOeffnen(team())) << TableForm->LastError().toStdString();
    }

    // The raw-data list's export as CSV under the name it proposes, in export/ beside the survey.
    void exportieren() {
        TUrlistDlg liste(TableForm);
        liste.show();
        const QString datei = daten() + "/Team/export/Team.csv";
        ScopedModalResponder r([&datei](QDialog* d) {
            if (auto* x = qobject_cast<TDataInfoDlg2*>(d)) {
                x->SetZielformat(TDataInfoDlg2::fmtCSV);
                return int(mrOk);
            }
            if (auto* f = qobject_cast<QFileDialog*>(d)) {
                f->selectFile(datei);
                return int(mrOk);
            }
            return int(mrCancel);
        });
        liste.ExportBtn->click();
        liste.FertigBtn->click();
    }

    // The reply page dialog as the designer opens it, a text saved (reply/reply.txt) and sent.
    void rueckmeldung(const QString& text) {
        TDSPConnect dsp{TSettingsProgram::Satellite};
        DSPConnect = &dsp;
        OptionsDialogeAnschliessen();
        TDspInfo info;
        info.ServerAdresse = dspAdresse_;
        info.DspFbgName = QStringLiteral("Team");
        info.befragungspw = QStringLiteral("befrag1");
        info.serverpw = QStringLiteral("server1");
        ScopedModalResponder r([&](QDialog* d) {
            if (auto* dlg = qobject_cast<TURueckmeldeDlg*>(d)) {
                dlg->TextRb->setChecked(true);
                dlg->Memo1->setPlainText(text);
                dlg->OKBtn->click();
            }
            return kDialogResult;
        });
        DesignerAnschluesse().rueckmeldeseite(nullptr, info);
        DSPConnect = nullptr;
    }

    // No message of an error was shown.
    void keinFehler() {
        for (const TestPrompt::Shown& s : prompt.shown)
            EXPECT_NE(s.type, mtError) << s.text.toStdString();
    }

    QString benutzerIni() const { return daten() + "/orvanto4-my-" + GetWindowsUserName() + ".ini"; }

    mode_t maske_ = ::umask(022);
    QString teil_;
    QByteArray heim_;
    QString basis_;
    QString dspAdresse_;
    TestPrompt prompt{true};
    std::unique_ptr<THauptDlg> dlg;
};

} // namespace

// One member alone, in a folder of the user's own group with rights 2770: what the windows make
// there is the group's to use, the per-user settings file the user's alone, also after it stood
// open with 0644.
TEST_F(Teamordner, WhatAMemberMakesInTheSharedFolderIsTheGroupsThePerUserFileTheirsAlone) {
    TDspDouble double_;
    ASSERT_TRUE(double_.started()) << double_.error().toStdString();
    dspAdresse_ = double_.url("http", "/dsp/");
    einrichten(::getegid());
    hauptfenster();
    neueBefragung();
    ASSERT_TRUE(QFileInfo::exists(team())) << prompt.asked.join(" | ").toStdString();
    alsSatellit();
    exportieren();
    rueckmeldung("Danke!");
    keinFehler();
    const QString ordner = daten() + "/Team";
    for (const QString& o : {daten(), daten() + "/temp", ordner, ordner + "/export", ordner + "/reply"})
        EXPECT_EQ(rechte(o), "2775") << o.toStdString();
    for (const QString& d : {team(), ordner + "/Team.qda", daten() + "/orvanto4.lru",
                             ordner + "/export/Team.csv", ordner + "/reply/reply.txt"})
        EXPECT_EQ(rechte(d), "664") << d.toStdString();
    EXPECT_EQ(rechte(benutzerIni()), "600");

    // A per-user file that others could read before is the user's alone once it is written.
    ASSERT_EQ(::chmod(QFile::encodeName(benutzerIni()).constData(), 0644), 0);
    Settings().zoom = 0.75;
    Settings().SavePreviewZoom();
    EXPECT_EQ(rechte(benutzerIni()), "600");
}

// Two members: the second writes into what the first made, and the first one's settings stay
// closed to the second.
TEST_F(Teamordner, TheSecondMemberWritesIntoTheSurveyTheFirstMade) {
    if (teil_ == QLatin1String("erster")) {
        hauptfenster();
        neueBefragung();
        ASSERT_TRUE(QFileInfo::exists(team())) << prompt.asked.join(" | ").toStdString();
        alsSatellit();
        exportieren();
        rueckmeldung("vom ersten");
        keinFehler();
        return;
    }
    if (teil_ == QLatin1String("zweiter")) {
        ASSERT_NE(besitzer(team()), ::geteuid()) << "the second member is the first one again";
        hauptfenster();
        oeffnen(team());
        for (const QString& gefragt : prompt.asked)
            EXPECT_FALSE(gefragt.startsWith("Die Befragung wurde kopiert nach")) << gefragt.toStdString();
        ASSERT_EQ(TableForm->GetFragebogenDateiName(), team());
        antwortEingeben("zwoelf");
        EXPECT_EQ(sqlite(daten() + "/Team/Team.qda", "SELECT count(*) FROM answers"), "1");
        alsSatellit();
        exportieren();
        rueckmeldung("vom zweiten");
        keinFehler();
        EXPECT_EQ(besitzer(daten() + "/Team/export/Team.csv"), ::geteuid());
        EXPECT_TRUE(readFile(daten() + "/Team/reply/reply.txt").contains("vom zweiten"));
        return;
    }
    if (::geteuid() != 0)
        GTEST_SKIP() << "two accounts in one group need root (setpriv)";
    const unsigned gruppe = FreieGruppenKennung();
    const unsigned zweiterUid = FreieBenutzerKennung(64000);
    const TTestKonto erster{65534, 65534, {gruppe}, QStringLiteral("lehrer1")};
    const TTestKonto zweiter{
        zweiterUid, FreieGruppenKennung(gruppe - 1), {gruppe}, QStringLiteral("lehrer2")};
    einrichten(gruppe);
    TDspDouble double_;
    ASSERT_TRUE(double_.started()) << double_.error().toStdString();
    qputenv(kBasis, QFile::encodeName(path()));
    qputenv(kDsp, double_.url("http", "/dsp/").toUtf8());
    for (const auto& [name, konto] : {std::pair{"erster", erster}, {"zweiter", zweiter}}) {
        SCOPED_TRACE(name);
        qputenv(kTeil, name);
        const ToolResult r = AlsKontoAusfuehren(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--gtest_filter=Teamordner.TheSecondMemberWritesIntoTheSurveyTheFirstMade")},
            path(QStringLiteral("bin-") + name), konto);
        EXPECT_TRUE(r.ok() && r.out.contains("[  PASSED  ] 1 test."))
            << r.out.toStdString() << r.err.toStdString();
    }
    qunsetenv(kTeil);
    qunsetenv(kBasis);
    qunsetenv(kDsp);
    EXPECT_EQ(besitzer(team()), erster.uid);
    for (const char* name : {"lehrer1", "lehrer2"})
        EXPECT_EQ(rechte(daten() + "/orvanto4-my-" + name + ".ini"), "600") << name;
}

// A member opens another member's survey that is read-only for them: the private copy that cannot
// be made says so and why, opens nothing, and leaves an earlier copy as it was. As root the member
// is an account of its own and the other member root; as an ordinary user the folders and the file
// are closed to the user.
TEST_F(Teamordner, AFailedPrivateCopySaysWhyAndOpensNothing) {
    struct Fall {
        const char* name;
        bool cdFremd;      // cd/ belongs to the other member (else cd/UmfrageB holds an earlier copy)
        const char* grund; // why, after the survey's name: %1 the copy's folder, %2 the survey's .edq
    };
    const Fall faelle[] = {
        {"cd of the other member", true, "Der Ordner %1 kann nicht angelegt werden: Zugriff verweigert"},
        {"a file not readable", false, "Die Datei %2 kann nicht gelesen werden: Zugriff verweigert"},
    };
    const QString fremd = QStringLiteral("/UmfrageB/UmfrageB.qdf");
    const QString kopie = QStringLiteral("/cd/UmfrageB");
    // The member's part: the survey chosen in "Öffnen".
    auto oeffnenVersuchen = [&](const Fall& f) {
        hauptfenster();
        oeffnen(daten() + fremd);
        const QString grund =
            QString::fromLatin1(f.grund)
                .replace("%1", QDir::toNativeSeparators(daten() + kopie))
                .replace("%2", QDir::toNativeSeparators(daten() + "/UmfrageB/UmfrageB.edq"));
        ASSERT_FALSE(prompt.shown.empty());
        EXPECT_EQ(prompt.shown.back().text, "Die Befragung konnte nicht kopiert werden:\r\n\r\n" + grund);
        EXPECT_EQ(prompt.shown.back().type, mtError);
        for (const QString& gefragt : prompt.asked)
            EXPECT_FALSE(gefragt.startsWith("Die Befragung wurde kopiert nach") ||
                         gefragt.contains("nicht gefunden"))
                << gefragt.toStdString();
        EXPECT_TRUE(TableForm->GetFragebogenDateiName().isEmpty())
            << TableForm->GetFragebogenDateiName().toStdString();
        if (!f.cdFremd) {
            // The earlier copy as it was, and nothing of the failed one beside it.
            EXPECT_EQ(OrdnerInhalt(daten() + kopie), (QStringList{"UmfrageB.qda", "UmfrageB.qdf"}));
            EXPECT_EQ(readFile(daten() + kopie + "/UmfrageB.qdf"), QByteArray("frühere Kopie"));
        }
    };
    if (!teil_.isEmpty()) {
        oeffnenVersuchen(faelle[teil_.toInt()]);
        return;
    }
    const bool root = ::geteuid() == 0;
    const unsigned gruppe = root ? FreieGruppenKennung() : ::getegid();
    const TTestKonto mitglied{65534, 65534, {gruppe}, QStringLiteral("lehrer1")};
    // Closed to the member: the other member's (root's) where root runs the test, else the user's
    // own without the rights.
    auto schliessen = [root](const QString& p, int rechteRoot, int rechteSonst) {
        EXPECT_EQ(::chmod(QFile::encodeName(p).constData(), root ? rechteRoot : rechteSonst), 0)
            << p.toStdString();
    };
    for (int n = 0; n < 2; ++n) {
        const Fall& f = faelle[n];
        SCOPED_TRACE(f.name);
        basis_ = path(QString::number(n));
        einrichten(gruppe);
        // The data folder as the administrator made it, the other member's survey and cd/.
        ASSERT_TRUE(QDir().mkpath(daten() + "/UmfrageB") && QDir().mkpath(daten() + "/cd"));
        ASSERT_EQ(::chown(QFile::encodeName(daten()).constData(), uid_t(-1), gruppe), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(daten()).constData(), 02770), 0);
        TSurveyGenerator g;
        g.fragen = 2;
        g.antworten = 1;
        ASSERT_TRUE(g.Generate(daten() + fremd));
        QFile edq(daten() + "/UmfrageB/UmfrageB.edq");
        ASSERT_TRUE(edq.open(QIODevice::WriteOnly) && edq.write("[kws]\r\n") > 0);
        edq.close();
        for (const char* e : {".qdf", ".qda"})
            schliessen(daten() + "/UmfrageB/UmfrageB" + e, 0644, 0444);
        schliessen(edq.fileName(), f.cdFremd ? 0644 : 0600, f.cdFremd ? 0444 : 0);
        schliessen(daten() + "/UmfrageB", 02755, 0555);
        if (f.cdFremd) {
            schliessen(daten() + "/cd", 02755, 0555);
        } else {
            ASSERT_TRUE(QDir().mkpath(daten() + kopie));
            for (const auto& [name, inhalt] :
                 {std::pair{"UmfrageB.qdf", "frühere Kopie"}, {"UmfrageB.qda", "frühere Antworten"}}) {
                QFile d(daten() + kopie + "/" + name);
                ASSERT_TRUE(d.open(QIODevice::WriteOnly) && d.write(inhalt) > 0);
            }
            if (root) {
                for (const QString& p : {daten() + "/cd", daten() + kopie, daten() + kopie + "/UmfrageB.qdf",
                                         daten() + kopie + "/UmfrageB.qda"})
                    ASSERT_EQ(::chown(QFile::encodeName(p).constData(), mitglied.uid, mitglied.gid), 0);
            }
        }
        if (root) {
            qputenv(kTeil, QByteArray::number(n));
            qputenv(kBasis, QFile::encodeName(basis_));
            const ToolResult r = AlsKontoAusfuehren(
                QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Teamordner.AFailedPrivateCopySaysWhyAndOpensNothing")},
                path(QStringLiteral("bin")), mitglied);
            qunsetenv(kTeil);
            qunsetenv(kBasis);
            EXPECT_TRUE(r.ok() && r.out.contains("[  PASSED  ] 1 test."))
                << r.out.toStdString() << r.err.toStdString();
        } else {
            oeffnenVersuchen(f);
            // Open again, so that the test's folder can go.
            for (const QString& p : {daten() + "/UmfrageB", daten() + "/cd"})
                ::chmod(QFile::encodeName(p).constData(), 0755);
        }
        dlg.reset();
        prompt.asked.clear();
        prompt.shown.clear();
    }
}
