// The presentation programs have help pages of their own: each window of OrvShow, OrvMat and OrvTeam
// gives F1 the topic whose keyword names its program's page, and the pages are in the contents and
// the files of the help project.
#include "platform/ui/helptopic.h"
#include "present/orvmat/ovmatwiz.h"
#include "present/orvshow/showform.h"
#include "present/orvteam/teamform.h"
#include "tempdir.h"
#include "testprompt.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>
#include <memory>

namespace {

// Reads the project file from the source tree afresh on each call. An unreadable file gives an
// empty string, so the lookups and `contains` checks built on it then fail.
QString Projekt() {
    QFile f(QStringLiteral(ORV_SOURCE_DIR "/help/orvanto.qhp"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The page the help project names for a topic; empty when none.
QString SeiteZumThema(int thema) {
    // The closing quote after the number keeps topic 3 from matching "thema.38". The capture ends
    // at a quote or a "#", so ref="seiten/orvmat.html#x" yields "seiten/orvmat.html". `id` and
    // `ref` must stand in this order, one blank apart.
    const QRegularExpression re(QStringLiteral("id=\"thema\\.%1\" ref=\"([^\"#]+)").arg(thema));
    return re.match(Projekt()).captured(1);
}

} // namespace

class HilfePraesentation : public TempDirTest {
protected:
    TestPrompt prompt{true};
};

TEST_F(HilfePraesentation, EachWindowOpensItsProgramsPage) {
    // `machen` is a factory rather than a finished widget, so each window is built in its own turn
    // of the loop and destroyed before the next.
    struct Fall {
        const char* name;
        QString seite;
        std::function<std::unique_ptr<QWidget>()> machen;
    };
    // The wizard and the control dialog are handed pointers to these two forms, so both must
    // outlive the windows the loop makes.
    OrvMat::TForm1 automat(QStringList{"OrvMat"});
    OrvTeam::TForm1 team;
    const QList<Fall> faelle = {
        {"OrvShow", "seiten/orvshow.html", [] { return std::make_unique<TShowForm>(QStringList{"OrvShow"}); }},
        {"Show Speichern unter...", "seiten/orvshow.html",
         [this] { return std::make_unique<TShowSichernDlg>(path("umfrage.qdf")); }},
        {"OrvMat", "seiten/orvmat.html", [] { return std::make_unique<OrvMat::TForm1>(QStringList{"OrvMat"}); }},
        {"OrvMat wizard", "seiten/orvmat.html", [&] { return std::make_unique<OrvMat::TOvmatWizForm>(&automat); }},
        {"Ordner auswählen / anlegen", "seiten/orvmat.html",
         [this] { return std::make_unique<OrvMat::TOrdnerDlg>(path()); }},
        {"Namen festlegen", "seiten/orvmat.html", [] { return std::make_unique<OrvMat::TZeilenDlg>(); }},
        {"OrvTeam", "seiten/orvteam.html", [] { return std::make_unique<OrvTeam::TForm1>(); }},
        {"Steuerung", "seiten/orvteam.html", [&] { return std::make_unique<OrvTeam::TBedienDlg>(&team); }},
        {"Auswertungen senden", "seiten/orvteam.html",
         [] { return std::make_unique<OrvTeam::TSendeDatenDlg>("10.0.0.1", "pc01"); }},
    };
    const QString projekt = Projekt();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::unique_ptr<QWidget> fenster = f.machen();
        // A topic of 0 means the window has none, hence the check for a positive number before the
        // page is compared.
        const int thema = HilfeThemaVon(fenster.get());
        EXPECT_GT(thema, 0);
        EXPECT_EQ(SeiteZumThema(thema).toStdString(), f.seite.toStdString());
        // The "/>" directly after the page asks for an element that names the whole page, without
        // an anchor, and closes at once.
        EXPECT_TRUE(projekt.contains("<section title=\"") && projekt.contains("ref=\"" + f.seite + "\"/>"));
        EXPECT_TRUE(projekt.contains("<file>" + f.seite + "</file>"));
        EXPECT_TRUE(QFile::exists(QStringLiteral(ORV_SOURCE_DIR "/help/") + f.seite));
    }
}
