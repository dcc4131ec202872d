// Scaffolding of the designer's window tests.
#include "designerfixture.h"

#include "common/base/pathutils.h"
#include "common/settings/dspinfo.h"
#include "common/settings/internetprocs.h"
#include "common/settings/settings.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/designeranschluesse.h"
#include "webform/designer/webdialoge.h"
#include "common/layoutdialogs/layoutbefehle.h"
#include "common/layoutdialogs/ulinkmemo.h"
#include "platform/ui/windowplacement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

// Gives each test an isolated designer environment: its own program folder, the shared collection
// point double emptied, and process-wide settings and globals pointing at the fixture's members. A
// test usually takes a survey copy from beispiel(), hands its path to fenster() or
// wieProgrammStarten(), which put the window into `form`, and may end it with schliessen().
// TearDown then takes the globals back before the members they point to are destroyed. The free
// functions at the end drive the registration wizard without the window and reduce recorded
// requests to script names.
TDspDouble* DesignerTest::dsp_ = nullptr;

void DesignerTest::SetUpTestSuite() {
    dsp_ = &SharedDspDouble();
    Webform::TOVHtmlForm::OhneBrowser = true;
}

void DesignerTest::SetUp() {
    ASSERT_TRUE(dsp_->started()) << dsp_->error().toStdString();
    // The double outlives the test, so requests recorded earlier would otherwise show up in this
    // test's list.
    dsp_->control({{"cmd", "reset"}});
    QDir().mkpath(bin());
    QDir().mkpath(daten());
    QDir().mkpath(stubs());
    qputenv("ORV_STUB_OUT", stubs().toUtf8());
    // The installation of the build, linked into the test's own program folder.
    const QDir installation(QStringLiteral(ORV_BIN_DIR));
    for (const QString& n : {QStringLiteral("scripte"), QStringLiteral("doc"), QStringLiteral("javastrings.txt"),
                             QStringLiteral("javastrings.eng"), QStringLiteral("javastrings.frz"),
                             QStringLiteral("orvanto4.stw")})
        QFile::link(installation.filePath(n), QDir(bin()).filePath(n));
    // Gives "Testpunkt;<http address>;30;v;<https address>;" as the second entry. Both addresses
    // go in through one arg() call, so a percent sign in the first cannot be taken for a
    // placeholder of the second.
    serverliste({QStringLiteral("- bitte wählen -;--"),
                 QStringLiteral("Testpunkt;%1;30;v;%2;").arg(dsp_->url("http", "/dsp/"), dsp_->url("https", "/dsp/"))});
    SetProgramFolder(bin() + QLatin1Char('/'));
    SetServerListFile(QDir(bin()).filePath(QStringLiteral("ovwinwww2.txt")));
    SetReachabilityAddress(QStringLiteral("127.0.0.1"));
    Settings().proxy = TProxyInfo{};
    // The globals borrow the fixture's members and own nothing, which is why TearDown must set
    // them back to null.
    TableForm = &tf;
    DSPConnect = &dsp;
}

void DesignerTest::TearDown() {
    // The window was built on references to tf and dsp, so it goes while both, and the globals,
    // are still valid; the main window pointer is dropped first so that it doesn't dangle.
    SetMainWindow(nullptr);
    form.reset();
    Webform::DesignerAnschluesse() = Webform::TDesignerAnschluesse{};
    TableForm = nullptr;
    DSPConnect = nullptr;
    SetServerListFile(QString());
}

QString DesignerTest::beispiel(const QString& name) {
    const QString ziel = QDir(daten()).filePath(name + QStringLiteral(".qdf"));
    const QString quelle = QStringLiteral(ORV_EXAMPLE_DIR) + QStringLiteral("/Schuelerbefragung_2026");
    // QFile::copy does not overwrite, so a second call with the same `name` in one test fails
    // here. EXPECT is used because ASSERT cannot return from a function with a result.
    EXPECT_TRUE(QFile::copy(quelle + QStringLiteral(".qdf"), ziel));
    EXPECT_TRUE(QFile::copy(quelle + QStringLiteral(".qda"), ChangeExtension(ziel, QStringLiteral("qda"))));
    // A copy takes over the permissions of its source; a read-only example would otherwise give a
    // survey that can't be saved.
    for (const QString& f : {ziel, ChangeExtension(ziel, QStringLiteral("qda"))})
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner);
    return ziel;
}

void DesignerTest::stub(const QString& programm) {
    const QString ziel = QDir(bin()).filePath(programm);
    // Clears the way for the copy, which fails on an existing file. If a link stands there, the
    // link goes and its target stays.
    QFile::remove(ziel);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ORV_ARGV_STUB), ziel));
    QFile::setPermissions(ziel, QFile::permissions(QStringLiteral(ORV_ARGV_STUB)));
}

void DesignerTest::serverliste(const QStringList& zeilen) {
    writeFile(QStringLiteral("bin/ovwinwww2.txt"), (zeilen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

Webform::TOVHtmlForm& DesignerTest::fenster(const QString& argument) {
    form = std::make_unique<Webform::TOVHtmlForm>(tf, dsp, bin());
    form->Argumente = {QStringLiteral("webform_legacy")};
    // A null string means no argument, while an empty but non-null one is still passed on.
    if (!argument.isNull())
        form->Argumente << argument;
    form->show();
    // Calling the handler directly runs the start step before the reference is returned, without
    // waiting for the event loop.
    form->Timer1Timer();
    return *form;
}

Webform::TOVHtmlForm& DesignerTest::wieProgrammStarten(const QString& befragung) {
    Webform::OptionsDialogeAnschliessen();
    form = std::make_unique<Webform::TOVHtmlForm>(tf, dsp, bin());
    SetMainWindow(form.get());
    LayoutFormenAnlegen(form.get());
    LayoutFormenWebProfil();
    form->Argumente = {QStringLiteral("webform_legacy"), befragung};
    form->show();
    form->Timer1Timer();
    return *form;
}

void DesignerTest::schliessen() {
    form->close();
    // The first close request only hides the window; it closes once the preview is gone.
    EXPECT_FALSE(form->isVisible());
    QElapsedTimer uhr;
    uhr.start();
    // FCanClose can change while events are handled, so the loop keeps processing them, for at
    // most 30 seconds.
    while (!form->FCanClose && uhr.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(form->FCanClose);
    QCoreApplication::processEvents();
    // References returned earlier by fenster() or wieProgrammStarten() are invalid from here on.
    form.reset();
}

void AnmeldWizEinrichten(Webform::TAnmeldWiz& w, const QString& adresse) {
    TDspInfo info;
    info.ServerAdresse = adresse;
    // Type 30 and the mode "v" below match the "Testpunkt" entry that SetUp writes to the server
    // list.
    info.neuDsp = 30;
    info.DspFbgName = "Umfrage_DSP";
    w.ServerClass = "v";
    w.selServerClass = "v";
    w.SetDspInfo3(info);
    w.PauseNachAnmeldung = 0;
}

void AnmeldungDurchlaufen(Webform::TAnmeldWiz& w) {
    w.nextBtn->click();
    EXPECT_EQ(w.Notebook1->currentIndex(), 2);
    w.VornamenEd->setText("Jo");
    w.Namened->setText("Meier");
    w.EmailEd->setText("jo.meier@example.org");
    w.PwEd->setText("befrag1");
    w.PwEd2->setText("befrag1");
    w.ServerPwEd->setText("server1");
    w.nextBtn->click();
    // The result is read straight after the click, so the registration must be complete when
    // click() returns. The log is printed on failure because it holds the reason.
    EXPECT_EQ(w.fertigbtn->text(), QString("Beenden")) << w.LogEd->toPlainText().toStdString();
    EXPECT_FALSE(w.LogEd->toPlainText().contains("fehlgeschlagen")) << w.LogEd->toPlainText().toStdString();
    w.fertigbtn->click();
}

QStringList Skripte(const QJsonArray& requests) {
    QStringList s;
    for (const QJsonValue& r : requests)
        s << r.toObject()["script"].toString();
    return s;
}
