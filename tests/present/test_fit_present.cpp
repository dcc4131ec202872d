// The presentation programs' windows fit the screen (orv_add_fit_test: 1024x768 and 1366x738 with
// openbox), each started as its main() starts it, with the default settings and a fresh home folder,
// on a survey with saved evaluations: OrvShow's editor with its dialogs and its player, OrvMat's
// wizard page by page with its folder dialogs and the evaluation window of a run, OrvTeam's window
// with its palette and the dialogs of sending and the team password.
#include "orvteamfixture.h"

#include "common/controls/satellitenstart.h"
#include "fensterpasst.h"
#include "platform/ui/windowplacement.h"
#include "present/orvmat/ovmatwiz.h"
#include "present/orvshow/showform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace {

// The evaluations of the present tests, with the programs' start-up of `name`.
class PraesentFenster : public OrvTeamTest {
protected:
    void starten(const QString& name) {
        SatellitEinrichten(*qApp, name);
        Settings().UserIniPath = path("benutzer.ini");
    }
};

// Every action of the menu bar's menu `titel` whose text starts with one of `texte`.
QList<QAction*> Aktionen(QWidget& w, const QString& titel, const QStringList& texte) {
    QList<QAction*> a;
    for (QAction* m : w.findChild<QMenuBar*>()->actions())
        if (m->text().remove('&') == titel)
            for (QAction* x : m->menu()->actions())
                for (const QString& t : texte)
                    if (x->text().remove('&').startsWith(t))
                        a << x;
    return a;
}

} // namespace

TEST_F(PraesentFenster, OrvShowEditorDialogsAndPlayer) {
    starten(QStringLiteral("OrvShow"));
    TShowForm s(QStringList{"OrvShow", qdf});
    SetMainWindow(&s);
    s.MitBefragung = false;
    s.show();
    FensterPruefen(s, QStringLiteral("orvshow"));
    s.AlleBtnClick();
    s.SeiteZeigen(1);
    FensterPruefen(s, QStringLiteral("orvshow_seiten"));
    {
        TModalPruefer pruefer(QStringLiteral("orvshow"));
        for (QAction* a : Aktionen(s, "Datei", {"Grafiken öffnen", "Show Speichern unter"}) +
                              Aktionen(s, "Anordnen", {"Hintergrundfarbe"}))
            a->trigger();
        EXPECT_EQ(pruefer.Gesehen().size(), 3) << pruefer.Gesehen().join(' ').toStdString();
    }
    // The player of one page, checked while it plays.
    bool gespielt = false;
    QTimer::singleShot(0, &s, [&] {
        ASSERT_TRUE(s.Player);
        FensterPruefen(*s.Player, QStringLiteral("orvshow_abspielen"));
        gespielt = true;
        s.Stop = true;
    });
    s.ShowAbspielen(1);
    EXPECT_TRUE(gespielt);
    s.Geaendert = false;
    SetMainWindow(nullptr);
    s.close();
}

TEST_F(PraesentFenster, OrvMatWizardAndItsRun) {
    starten(QStringLiteral("OrvMat"));
    // Every dialog on the way is checked and cancelled (the wizard offers to save its list).
    TModalPruefer unterwegs(QStringLiteral("orvmat_unterwegs"));
    OrvMat::TForm1 haupt(QStringList{"OrvMat", qdf});
    SetMainWindow(&haupt);
    haupt.ProgrammOrdner = path("bin");
    haupt.Starten();
    OrvMat::TOvmatWizForm& w = *haupt.Wizard();
    // Started with a survey, the wizard stands on its selection.
    FensterPruefen(w, QStringLiteral("orvmat_auswahl"));
    w.AlleUebernehmen();
    QStringList ordner;
    for (int seite = w.Seite(); w.WeiterBtn->isEnabled() && w.WeiterBtn->isVisible() && seite < 8; ++seite) {
        w.WeiterClick();
        FensterPruefen(w, QStringLiteral("orvmat_seite%1").arg(w.Seite() + 1));
        // The target folder's dialog with its dialog for a new folder's name.
        for (QPushButton* b : w.Notebook->currentWidget()->findChildren<QPushButton*>()) {
            if (b->text() != QStringLiteral("..."))
                continue;
            TModalPruefer pruefer(QStringLiteral("orvmat"), [](QDialog* d) {
                if (auto* o = qobject_cast<OrvMat::TOrdnerDlg*>(d))
                    o->NeuBtn->click();
                return 2;
            });
            b->click();
            ordner = pruefer.Gesehen();
        }
    }
    EXPECT_EQ(ordner.join(' '), QStringLiteral("orvmat_OrvMat::TOrdnerDlg orvmat_OrvMat::TZeilenDlg"));
    // A run on the monitor at the default size of the pictures, a run in full screen.
    w.OrdnerEd->setText(path("bilder"));
    QDir().mkpath(path("bilder"));
    w.AnzeigedauerCombo->setCurrentIndex(w.AnzeigedauerCombo->count() - 1);
    for (const int monitor : {1, 2}) {
        w.MonitorGruppe->button(monitor)->setChecked(true);
        w.FertigClick();
        ASSERT_TRUE(haupt.Host.Fenster());
        FensterPruefen(*haupt.Host.Fenster(), QStringLiteral("orvmat_lauf%1").arg(monitor));
        w.Stop = true;
        w.Timer().stop();
    }
    haupt.MitBefragung = false;
    w.SteuerlisteGeaendert = false;
    SetMainWindow(nullptr);
    haupt.close();
}

TEST_F(PraesentFenster, OrvTeamWindowPaletteAndDialogs) {
    starten(QStringLiteral("OrvTeam"));
    TForm1& t = oeffnen();
    FensterPruefen(t, QStringLiteral("orvteam"));
    FensterPruefen(*t.Palette, QStringLiteral("orvteam_steuerung"));
    TModalPruefer pruefer(QStringLiteral("orvteam"));
    t.AuswertungenLbx->item(0)->setCheckState(Qt::Checked);
    t.Palette->SendenBtn->click();
    t.Palette->KennwortBtn->click();
    EXPECT_EQ(pruefer.Gesehen().size(), 2) << pruefer.Gesehen().join(' ').toStdString();
    prompt.answer = mrNo;
}
