// Every window a user reaches in normal work with orvanto4 fits the screen: the program started as
// its main() starts it, with the default settings (the test sets no window sizes) and a fresh home
// folder, on a virtual screen with a window manager (orv_add_fit_test: 1024x768 and 1366x738). Each
// window and wizard is opened through the command a user gives, checked by FensterPruefen (frame
// inside the free area, minimum size fitting, no button cut off) and closed again; the pictures of
// the screen are saved for a look.
#include "common/base/pathutils.h"
#include "common/settings/settings.h"
#include "common/surveydb/surveygenerator.h"
#include "common/surveydb/tableform.h"
#include "common/layoutview/formulargestaltung.h"
#include "fensterpasst.h"
#include "main/design/builder/ov_form1.h"
#include "main/design/variablen/variablenform.h"
#include "main/eval/dialogs/koppldlg.h"
#include "main/eval/window/auswertform.h"
#include "main/eval/wicht/wichtwizard.h"
#include "main/hub/antwortformneu.h"
#include "main/hub/hauptdlg.h"
#include "main/hub/neudlg2.h"
#include "main/hub/splashform.h"
#include "main/start/hauptstart.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Answers a checked dialog: opens what a user opens from it (each nested dialog is checked in
// turn), then closes it.
using Aktion = std::function<int(QDialog*)>;

// Goes through a wizard's pages with "Weiter" as far as it lets a user without further input,
// checking each page.
int seitenDurchgehen(QDialog* wizard, const QString& name) {
    int seiten = 0;
    for (int schritt = 2; schritt <= 8; ++schritt) {
        QPushButton* weiter = nullptr;
        for (QPushButton* b : wizard->findChildren<QPushButton*>())
            if (b->isVisible() && b->isEnabled() && b->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Weiter")))
                weiter = b;
        if (!weiter)
            break;
        weiter->click();
        if (!wizard->isVisible())
            break;
        FensterPruefen(*wizard, QStringLiteral("%1_seite%2").arg(name).arg(schritt));
        ++seiten;
    }
    return seiten;
}

// One run of the program for all cases, as a user works through it.
class Orvanto4Fenster : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner = new QTemporaryDir;
        ASSERT_TRUE(ordner->isValid());
        const QDir d(ordner->path());
        ASSERT_TRUE(d.mkpath(QStringLiteral("bin")) && d.mkpath(QStringLiteral("daten/umfrage")));
        // The files the build puts beside the program.
        for (const char* datei : {"copyinfos.txt", "impressum_k.rtf", "statistik.rtf"})
            QFile::copy(QStringLiteral(ORV_BIN_DIR "/") + QLatin1String(datei), pfad("bin/") + QLatin1String(datei));
        // The default settings: only the data folder is named.
        QFile ini(pfad("bin/orvanto4.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[data]\r\ndatapath=" + QFile::encodeName(pfad("daten")) + "\r\n");
        ini.close();
        SetProgramFolder(pfad("bin"));
        SetInstallFolder(pfad("bin"));
        TSurveyGenerator gen;
        gen.fragen = 12;
        gen.antworten = 120; // weighting asks for at least 100
        ASSERT_TRUE(gen.Generate(pfad("daten/umfrage/umfrage.qdf")));
        haupt = Orvanto4Starten(*qApp);
        ASSERT_NE(haupt, nullptr);
        // The splash, until the main window's timer ends it.
        if (SplashForm)
            FensterPruefen(*SplashForm, QStringLiteral("splash"));
        haupt->Timer1Timer();
    }
    static void TearDownTestSuite() {
        if (haupt) {
            haupt->Timer1Timer();
            Orvanto4Beenden(haupt);
            haupt = nullptr;
        }
        delete ordner;
        ordner = nullptr;
    }
    void SetUp() override { ASSERT_NE(haupt, nullptr); }

    static QString pfad(const char* name) { return ordner->filePath(QString::fromUtf8(name)); }
    static QString pfad(const QString& name) { return ordner->filePath(name); }

    // Every dialog shown while `fn` runs is checked and answered: by its class's action when there is
    // one, else closed with cancel.
    QStringList mitPruefer(const QString& vorsilbe, const std::function<void()>& fn) {
        TModalPruefer pruefer(vorsilbe, [this](QDialog* dlg) {
            const auto it = aktionen.find(QString::fromLatin1(dlg->metaObject()->className()));
            return it != aktionen.end() ? it->second(dlg) : 2;
        });
        fn();
        return pruefer.Gesehen();
    }

    // The survey, opened as the main window opens it (once).
    static bool oeffnen() {
        const QString qdf = pfad("daten/umfrage/umfrage.qdf");
        if (TableForm && QFileInfo(TableForm->GetFragebogenDateiName()) == QFileInfo(qdf))
            return true;
        return haupt->BefragungOeffnen(qdf, false);
    }

    // The wizards the management and the menu open are walked page by page, then cancelled; the
    // weighting with one target moved, so that it runs and shows its result and its save page.
    void wizardsDurchgehen() {
        aktionen["TWichtWizard"] = [](QDialog* dlg) {
            auto* w = static_cast<TWichtWizard*>(dlg);
            for (int seite = 1; seite <= 4; ++seite) {
                if (seite == 3) {
                    const QModelIndex a = w->Modell->index(1, 1), b = w->Modell->index(2, 1);
                    const double eins = TWichtModell::Lesen(a.data(TWichtModell::SollRolle).toString());
                    const double zwei = TWichtModell::Lesen(b.data(TWichtModell::SollRolle).toString());
                    w->Modell->setData(a, QLocale(QLocale::German).toString(eins - 1.0, 'f', 2));
                    w->Modell->setData(b, QLocale(QLocale::German).toString(zwei + 1.0, 'f', 2));
                }
                w->nextBtn->click();
                EXPECT_EQ(w->Seite(), seite) << "Gewichtung, Seite " << seite;
                FensterPruefen(*w, QStringLiteral("TWichtWizard_seite%1").arg(seite + 1));
            }
            return 2;
        };
        for (const char* wizard : {"TOvRtfWizForm", "TUWizDSPdelDLG", "TDiskAddWizard", "TNetDupWizard",
                                   "TNetAddWizard", "TServerAddWizard", "TServerCopyWizard", "TWizService"})
            aktionen[wizard] = [](QDialog* dlg) {
                seitenDurchgehen(dlg, QString::fromLatin1(dlg->metaObject()->className()));
                return 2;
            };
    }

    static inline QTemporaryDir* ordner = nullptr;
    static inline THauptDlg* haupt = nullptr;
    std::map<QString, Aktion> aktionen;
};

TEST_F(Orvanto4Fenster, MainWindowAndNewSurveyWizard) {
    FensterPruefen(*haupt, QStringLiteral("hauptfenster"));
    // The new survey wizard, page by page.
    aktionen["TNeuDlgB"] = [](QDialog* dlg) {
        auto* wiz = static_cast<TNeuDlgB*>(dlg);
        for (int seite = 2; seite <= 6 && wiz->nextBtn->isVisible() && wiz->nextBtn->isEnabled(); ++seite) {
            wiz->nextBtn->click();
            FensterPruefen(*wiz, QStringLiteral("neu_seite%1").arg(seite));
        }
        return 2;
    };
    const QStringList gesehen = mitPruefer(QStringLiteral("neu"), [this] { haupt->NeuBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("neu_TNeuDlgB"))) << gesehen.join(' ').toStdString();
    ASSERT_TRUE(oeffnen());
    FensterPruefen(*haupt, QStringLiteral("hauptfenster_offen"));
}

TEST_F(Orvanto4Fenster, BuilderTextsAndComputedVariables) {
    ASSERT_TRUE(oeffnen());
    // Only the texts are changed: the answers stay.
    aktionen["TDelAntDlg"] = [](QDialog*) { return 6; };
    aktionen["TAufbauformneu"] = [](QDialog* dlg) {
        static_cast<TAufbauformneu*>(dlg)->TexteZeigenBtnClick();
        return 2;
    };
    const QStringList gesehen = mitPruefer(QStringLiteral("bauen"), [this] { haupt->FormularAendernBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("bauen_TAufbauformneu"))) << gesehen.join(' ').toStdString();
    EXPECT_TRUE(gesehen.contains(QStringLiteral("bauen_TTexterForm"))) << gesehen.join(' ').toStdString();
    // A new variable: its questions, then its rule.
    aktionen["TVariablenForm"] = [](QDialog* dlg) {
        static_cast<TVariablenForm*>(dlg)->NeuBtnClick();
        return 2;
    };
    aktionen["TKoppelDlg"] = [](QDialog* dlg) {
        static_cast<TKoppelDlg*>(dlg)->SetAuswahl(QStringLiteral("3"));
        return 1;
    };
    const QStringList variablen = mitPruefer(QStringLiteral("variablen"), [this] { haupt->VerwaltungAusfuehren(6); });
    for (const char* klasse : {"variablen_TVariablenForm", "variablen_TKoppelDlg", "variablen_TFormelDlg"})
        EXPECT_TRUE(variablen.contains(QLatin1String(klasse))) << klasse << ": " << variablen.join(' ').toStdString();
}

TEST_F(Orvanto4Fenster, BuilderOfANewSurvey) {
    // A survey without answers opens the builder with every panel, as after the new survey wizard.
    TSurveyGenerator gen;
    gen.fragen = 3;
    ASSERT_TRUE(gen.Generate(pfad("daten/leer/leer.qdf")));
    ASSERT_TRUE(haupt->BefragungOeffnen(pfad("daten/leer/leer.qdf"), false));
    aktionen["TAufbauformneu"] = [](QDialog* dlg) {
        auto* b = static_cast<TAufbauformneu*>(dlg);
        // Each question type shows its own panels (the question whether to change the type: yes).
        for (int typ = 0; typ < b->TypButtons.size(); ++typ) {
            b->TypButtons.at(typ)->click();
            FensterPruefen(*b, QStringLiteral("bauen_neu_typ%1").arg(typ));
        }
        return 2;
    };
    aktionen["TZRMsgDlg"] = [](QDialog*) { return 6; };
    const QStringList gesehen = mitPruefer(QStringLiteral("bauen_neu"), [this] { haupt->FormularAendernBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("bauen_neu_TAufbauformneu"))) << gesehen.join(' ').toStdString();
    haupt->BefragungSchliessen();
}

TEST_F(Orvanto4Fenster, PaperLayoutAndItsDialogs) {
    ASSERT_TRUE(oeffnen());
    aktionen["TFormularGestaltungsForm"] = [](QDialog* dlg) {
        auto* form = static_cast<TFormularGestaltungsForm*>(dlg);
        for (QPushButton* b : {form->HeaderBtn, form->AnredeBtn, form->ZwischenBtn, form->AbschlussBtn,
                               form->BlockenBtn, form->ReihenfolgeBtn, form->KopfFussBtn})
            b->click();
        // The side panel's pages.
        for (int seite = 0; seite < form->TabSet1->count(); ++seite) {
            form->TabSet1->setCurrentIndex(seite);
            FensterPruefen(*form, QStringLiteral("layout_seite%1").arg(seite));
        }
        // The tick boxes' colour and the printer choice.
        QTest::mouseClick(form->CrossBoxColorPnl, Qt::LeftButton);
        QTest::mouseDClick(form->TypPnl, Qt::LeftButton);
        return 2;
    };
    const QStringList gesehen = mitPruefer(QStringLiteral("layout"), [this] { haupt->GestaltBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("layout_TFormularGestaltungsForm"))) << gesehen.join(' ').toStdString();
    EXPECT_GE(gesehen.size(), 6) << gesehen.join(' ').toStdString();
}

TEST_F(Orvanto4Fenster, ListEntryAndImportWizard) {
    ASSERT_TRUE(oeffnen());
    // The main window waits above the screen while list entry is open.
    aktionen["TAntwortFormNeu"] = [](QDialog* dlg) {
        auto* form = static_cast<TAntwortFormNeu*>(dlg);
        form->Suchen1Click();
        EXPECT_EQ(SichtbareFensterPruefen(QStringLiteral("eingabe_suchen"), {form, haupt}), 1);
        return 2;
    };
    const QStringList gesehen = mitPruefer(QStringLiteral("eingabe"), [this] { haupt->AendernBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("eingabe_TAntwortFormNeu"))) << gesehen.join(' ').toStdString();
    aktionen["TWizImportData"] = [](QDialog* dlg) {
        seitenDurchgehen(dlg, QStringLiteral("import"));
        return 2;
    };
    const QStringList import = mitPruefer(QStringLiteral("import"), [this] { haupt->CsvImportStarten(); });
    EXPECT_FALSE(import.isEmpty());
}

TEST_F(Orvanto4Fenster, EvaluationWindowAndItsDialogs) {
    ASSERT_TRUE(oeffnen());
    aktionen["TAuswertform"] = [](QDialog* dlg) {
        auto* w = static_cast<TAuswertform*>(dlg);
        w->StatistikBtnClick();
        w->AuswertungSpeichernDialog(false);
        w->AuswertungenBearbeiten();
        w->TabellenSchriftenBearbeiten();
        w->SchriftgroessenAnpassen();
        w->SkalaBearbeiten();
        w->StilVereinheitlichen();
        w->FarbOptionenZeigen();
        SichtbareFensterPruefen(QStringLiteral("auswertung_farben"), {w, haupt});
        w->TitelBearbeiten();
        w->AchsenTitelBearbeiten(true);
        w->LegendentexteBearbeiten(0);
        w->BitBtn1Click();
        w->TypPnlDblClick();
        w->PrintBtnClick();
        w->FilterDialogZeigen(1, QPoint(40, 40));
        w->NeuGruppenGridMouseUp(1, 1);
        // The statistics of a scale (question 3).
        w->MM1SpinEd->setValue(3);
        EXPECT_TRUE(w->StatistikBtn->isEnabled());
        w->StatistikBtn->click();
        // Every page of the window.
        for (int seite = 0; seite < w->Notebook1->count(); ++seite) {
            w->Notebook1->setCurrentIndex(seite);
            FensterPruefen(*w, QStringLiteral("auswertung_seite%1").arg(seite));
        }
        w->SetSteuermodus(true);
        return 2;
    };
    // The legend's font choice.
    aktionen["TLegendenDlg"] = [](QDialog* dlg) {
        for (QPushButton* b : dlg->findChildren<QPushButton*>())
            if (b->isVisible() && b->text().startsWith(QLatin1String("Schrift")))
                b->click();
        return 2;
    };
    const QStringList gesehen = mitPruefer(QStringLiteral("auswertung"), [this] { haupt->AuswertBtnClick(); });
    EXPECT_TRUE(gesehen.contains(QStringLiteral("auswertung_TAuswertform"))) << gesehen.join(' ').toStdString();
    for (const char* klasse : {"auswertung_TStatInfo", "auswertung_TFontsDlg", "auswertung_TFilterDLG"})
        EXPECT_TRUE(gesehen.contains(QLatin1String(klasse))) << klasse << ": " << gesehen.join(' ').toStdString();
}

TEST_F(Orvanto4Fenster, ManagementCopyDeleteAndWeighting) {
    ASSERT_TRUE(oeffnen());
    wizardsDurchgehen();
    QStringList gesehen;
    for (int seite = 0; seite <= 3; ++seite)
        gesehen << mitPruefer(QStringLiteral("verwaltung%1").arg(seite), [this, seite] { haupt->ZusatzBtnClick(seite); });
    for (int nummer : {1, 2, 3, 7})
        gesehen << mitPruefer(QStringLiteral("verwalten%1").arg(nummer), [this, nummer] { haupt->VerwaltungAusfuehren(nummer); });
    for (const char* klasse : {"TVerwaltform", "TKopierenDlg", "TDiskAddWizard", "TWichtWizard", "TLoeschDlg"})
        EXPECT_TRUE(gesehen.join(' ').contains(QLatin1String(klasse))) << klasse << ": " << gesehen.join(' ').toStdString();
}

TEST_F(Orvanto4Fenster, NetworkAndServerWizards) {
    ASSERT_TRUE(oeffnen());
    wizardsDurchgehen();
    QStringList gesehen;
    for (int nummer : {8, 9, 10, 11})
        gesehen << mitPruefer(QStringLiteral("verwalten%1").arg(nummer), [this, nummer] { haupt->VerwaltungAusfuehren(nummer); });
    for (const char* klasse : {"TNetDupWizard", "TNetAddWizard", "TServerAddWizard", "TServerCopyWizard"})
        EXPECT_TRUE(gesehen.join(' ').contains(QLatin1String(klasse))) << klasse << ": " << gesehen.join(' ').toStdString();
}

TEST_F(Orvanto4Fenster, MenuCommandsAndCollectionPoint) {
    ASSERT_TRUE(oeffnen());
    wizardsDurchgehen();
    QStringList gesehen;
    // The menu's commands, the data collection point's among them.
    const std::pair<const char*, void (THauptDlg::*)()> befehle[] = {
        {"rtf", &THauptDlg::RtfExportStarten},
        {"oeffnen", &THauptDlg::OpenBtnClick},
        {"speichernunter", &THauptDlg::Speichernunter1Click},
        {"dsp_pruefen", &THauptDlg::DspVerbindungPruefen},
        {"dsp_loeschen", &THauptDlg::VomDatensammelpunktloeschen1Click},
        {"dsp_kennwort", &THauptDlg::KennwortAendern},
        {"dsp_admin", &THauptDlg::MeldungAnAdmin},
        {"dsp_service", &THauptDlg::FragebogenServiceZeigen},
        {"dsp_wartung", &THauptDlg::ServiceBtnClick},
        {"dsp_zusatz", &THauptDlg::ZusatzDSPClick},
        {"web", &THauptDlg::WebBtnClick},
        {"autor", &THauptDlg::AutorZeigen},
        {"info", &THauptDlg::ProgrammInfo},
    };
    for (const auto& [name, befehl] : befehle)
        gesehen << mitPruefer(QString::fromLatin1(name), [befehl] { (haupt->*befehl)(); });
    gesehen << mitPruefer(QStringLiteral("impressum"), [this] {
        haupt->ImpressumZeigen();
        EXPECT_EQ(SichtbareFensterPruefen(QStringLiteral("impressum"), {haupt}), 1);
    });
    for (const char* klasse : {"TOvRtfWiz", "TPwDlg", "TUWizDSPdelDLG", "Tchangepw", "TMailanadminform", "TFraboService",
                               "TWizService"})
        EXPECT_TRUE(gesehen.join(' ').contains(QLatin1String(klasse))) << klasse << ": " << gesehen.join(' ').toStdString();
}

} // namespace
