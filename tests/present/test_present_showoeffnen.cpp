// A show saved under a name of its own opens without its survey open first: the survey its first
// line names, beside the show, whatever the case of that file's name, before the survey of the show's
// own name; without either the user picks the survey. A running show shows every page as the editor
// draws it, text boxes that still hold the placeholder "- Text einsetzen! -" included.
#include "showfixture.h"

#include "platform/ui/modalresponder.h"
#include "present/orvshow/showform.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>

class ShowOeffnenTest : public ShowFensterTest {
protected:
    void SetUp() override {
        AuswertTest::SetUp();
        auswertungenAnlegen({{"Auswertung 1", 1}, {"Auswertung 2", 2}});
    }
    // The show "eigene.qas" beside the survey with one heading "Mein Titel".
    QString showSpeichern() {
        TShowForm& s = oeffnen(QSize(1100, 720));
        s.TextObjektNeu(1, "Titel", "Mein Titel");
        const QString qas = path("eigene.qas");
        EXPECT_TRUE(s.ShowSpeichern(qas));
        show->Geaendert = false;
        show->close();
        show.reset();
        return qas;
    }
    // OrvShow started without a survey.
    TShowForm& ohneBefragung() {
        show = std::make_unique<TShowForm>(QStringList{"OrvShow"});
        show->ProgrammOrdner = path("bin");
        show->show();
        ereignisse();
        return *show;
    }
    static QString ersterText(const TShowForm& s) {
        return s.Show.seiten.isEmpty() || s.Show.seiten[0].objekte.isEmpty() ? QString()
                                                                             : s.Show.seiten[0].objekte[0].text.join('|');
    }
};

TEST_F(ShowOeffnenTest, AShowOfItsOwnNameFindsItsSurvey) {
    const QString qas = showSpeichern();
    struct Fall {
        const char* name;
        QString befragung; // where the survey lies: renamed from umfrage.* (empty: stays)
    } faelle[] = {{"the survey the show names, beside it", ""}, {"its file name in other letters", "Umfrage"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QString qdfHier = qdf;
        if (!f.befragung.isEmpty()) {
            for (const char* ext : {".qdf", ".qda"})
                ASSERT_TRUE(QFile::rename(path(QStringLiteral("umfrage") + ext), path(f.befragung + ext)));
            qdfHier = path(f.befragung + ".qdf");
        }
        TShowForm& s = ohneBefragung();
        ASSERT_TRUE(s.ShowLaden(qas)) << prompt.asked.join('|').toStdString();
        EXPECT_EQ(QFileInfo(s.Host.Qdf()).absoluteFilePath(), qdfHier);
        EXPECT_EQ(ersterText(s), "Mein Titel");
        EXPECT_EQ(s.ShowPfad, qas);
        EXPECT_EQ(s.AuswertungenLbx->count(), 2);
        show->close();
        show.reset();
    }
}

TEST_F(ShowOeffnenTest, WithoutItsSurveyBesideItTheUserPicksIt) {
    const QString qas = showSpeichern();
    QDir().mkpath(path("woanders"));
    ASSERT_TRUE(QFile::rename(qas, path("woanders/eigene.qas")));
    for (const bool waehlen : {false, true}) {
        SCOPED_TRACE(waehlen);
        TShowForm& s = ohneBefragung();
        int dialoge = 0;
        ScopedModalResponder antwort([&](QDialog* d) {
            auto* dlg = qobject_cast<QFileDialog*>(d);
            if (!dlg)
                return 2;
            ++dialoge;
            EXPECT_TRUE(dlg->windowTitle().contains("umfrage")) << dlg->windowTitle().toStdString();
            if (!waehlen)
                return 2;
            dlg->selectFile(qdf);
            return 1;
        });
        EXPECT_EQ(s.ShowLaden(path("woanders/eigene.qas")), waehlen);
        EXPECT_EQ(dialoge, 1);
        EXPECT_EQ(s.Host.Offen(), waehlen);
        EXPECT_EQ(ersterText(s), waehlen ? QString("Mein Titel") : QString());
        show->close();
        show.reset();
    }
}

TEST_F(ShowOeffnenTest, ARunningShowShowsThePageAsTheEditorDrawsItPlaceholderIncluded) {
    TShowForm& s = oeffnen(QSize(1100, 720));
    s.UeberschriftCbx->setChecked(true);
    s.TextfeldCbx->setChecked(true);
    s.AlleBtnClick();
    ASSERT_EQ(s.Seitennummer, 0);
    ASSERT_EQ(s.Show.seiten[0].objekte.size(), 3u);
    ASSERT_EQ(s.Show.seiten[0].objekte[2].text, QStringList{TShowForm::kNeuerText});
    const QSize g = s.SeitenPnl->size();
    const QImage imEditor = s.SeitenPnl->Bild();
    EXPECT_EQ(s.SeitenBild(0, g), imEditor);
    // The comment box is on the page the show plays.
    s.Show.seiten[0].objekte.removeLast();
    EXPECT_NE(s.SeitenBild(0, g), imEditor);
}
