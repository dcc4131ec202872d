// The layout window in both programs' forms: opening and closing, style files through the window,
// margins, columns, zoom, paper lists, font sizes, hit test and double click, breaks, rebuilds.
#include "fensterfixture.h"

#include "common/controls/slider.h"
#include "common/layoutview/gestaltungsdialoge.h"
#include "common/settings/settings.h"
#include "platform/print/printervars.h"
#include "platform/ui/modalresponder.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Reads one key of the [Print] section with an outside tool instead of the window's own reader, so
// the tests see what really stands in the file.
QString Crudini(const QString& datei, const QString& key) {
    return QString::fromUtf8(
        runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), datei, QStringLiteral("Print"), key}).out.trimmed());
}

// Releases the mouse over the slider's thumb, where it stands.
void Loslassen(TSlider* s) {
    // Only the release is sent, with no press or move before it. It lands in the middle of the
    // thumb, so the slider keeps the value it has; tests set the value first and then call this to
    // stand for the user letting go.
    const QPointF p = s->ThumbRect().center();
    QMouseEvent e(QEvent::MouseButtonRelease, p, s->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s, &e);
}

// The preview pixel that shows page point (x, y).
QPoint Punkt(TFormularGestaltungsForm& f, int x, int y) {
    // Scales each axis by itself from page units to preview pixels. On an A4 page 2100 units wide,
    // shown 1050 pixels wide, x = 1000 lands on pixel 500.
    return QPoint(qRound(double(x) * f.PaintBox1->width() / f.Ergebnis().breite),
                  qRound(double(y) * f.PaintBox1->height() / f.Ergebnis().hoehe));
}

// The first position record of kind `art` on page 1 (with field 5 `frage` unless it is empty).
QStringList Satz(const TFormularGestaltungsForm& f, const QString& art, const QString& frage = {},
                 const QString& feld11 = {}) {
    // Records are split at semicolons: index 0 is the kind, 1 the page, 4 the question and 10 the
    // detail asked for by `feld11`. Records of fewer than eleven fields are passed over, which
    // keeps index 10 valid. An empty `frage` or `feld11` matches everything.
    for (const QString& z : f.Ergebnis().Positionsliste.Zeilen) {
        const QStringList s = z.split(QLatin1Char(';'));
        if (s.size() >= 11 && s.at(0) == art && s.at(1) == QLatin1String("1") && (frage.isEmpty() || s.at(4) == frage) &&
            (feld11.isEmpty() || s.at(10) == feld11))
            return s;
    }
    // Nothing found gives an empty list, so callers must check for that before they take fields
    // out of it.
    return {};
}

} // namespace

TEST_F(FensterTest, OpensWithTheDefaultStyleAndLeavesACfgForTheOpener) {
    Umfrage(QStringLiteral("awsmf"), 30);
    // The survey has no .cfg of its own yet, so the window takes its style from the file named in
    // the settings.
    writeFile(QStringLiteral("orvanto4.stv"), "[Print]\r\nColumns=2\r\nQuestion=Arial;13;bold/\r\n");
    Settings().printstyle = path(QStringLiteral("orvanto4.stv"));
    auto f = Fenster();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Vorschau und Gestaltung des Formulardrucks"));
    EXPECT_GT(f->SeitenAnzahl(), 1);
    EXPECT_EQ(f->Spalten, 2);
    // 13 points x 2.54 = 33.02, rounded to 33.
    EXPECT_EQ(f->FrageFont.pixelSize(), 33);
    EXPECT_TRUE(f->FrageFont.bold());
    // The .cfg is there while the window is still open and before anything was saved by hand;
    // taking over the default style does not count as a change.
    EXPECT_EQ(Crudini(Datei(QStringLiteral(".cfg")), QStringLiteral("Columns")), QStringLiteral("2"));
    EXPECT_FALSE(f->StilChanged);
    EXPECT_EQ(f->TypPnl->text(), QStringLiteral("kein Drucker"));
}

// Each case opens a window, does something, closes it and looks at the question asked and at the
// Separator key left on disk. A changed style asks in the main program, whether closed by the
// button or by the frame, and a reprint saves at once. Zooming is no style change, so it asks
// nothing.
TEST_F(FensterTest, ClosingAsksOnlyAfterAStyleChangeInTheMainProgramAndSavesUnaskedInReprint) {
    Umfrage(QStringLiteral("awsmf"), 20, 3);
    struct Fall {
        const char* name;
        bool reprint;
        std::function<void(TFormularGestaltungsForm&)> tun;
        bool frage;
        int antwort;
        const char* trennlinie; // Separator in the .cfg afterwards
    };
    // "0" is the value the .cfg already gets on opening, so it also stands for "nothing saved";
    // "1" shows that the clicked separator line reached the file.
    const Fall faelle[] = {
        {"unchanged", false, [](TFormularGestaltungsForm& f) { f.SchliessenWieZurueck(); }, false, mrYes, "0"},
        {"zoom only", false,
         [](TFormularGestaltungsForm& f) {
             f.ZoomSchritt(-1);
             f.SchliessenWieZurueck();
         },
         false, mrYes, "0"},
        {"changed, yes", false,
         [](TFormularGestaltungsForm& f) {
             f.TrennlinieCbx->click();
             f.SchliessenWieZurueck();
         },
         true, mrYes, "1"},
        {"changed, no", false,
         [](TFormularGestaltungsForm& f) {
             f.TrennlinieCbx->click();
             f.SchliessenWieZurueck();
         },
         true, mrNo, "0"},
        {"frame", false,
         [](TFormularGestaltungsForm& f) {
             f.TrennlinieCbx->click();
             f.close();
         },
         true, mrYes, "1"},
        {"reprint", true,
         [](TFormularGestaltungsForm& f) {
             f.TrennlinieCbx->click();
             f.close();
         },
         false, mrYes, "1"},
    };
    for (const Fall& fall : faelle) {
        // All cases share one survey. A Separator=1 saved by one case would otherwise be read by
        // the next, where the click would then switch the line off.
        QFile::remove(Datei(QStringLiteral(".cfg")));
        prompt->asked.clear();
        // Must be set before the window closes, because the question comes up during the closing
        // itself.
        prompt->answer = fall.antwort;
        auto f = Fenster(fall.reprint ? TGestaltungsProgramm::Rohdatenliste : TGestaltungsProgramm::Hauptprogramm,
                         fall.reprint);
        fall.tun(*f);
        EXPECT_FALSE(f->isVisible()) << fall.name;
        // Looks for this one text, so another message shown along the way would not be taken for
        // the question.
        EXPECT_EQ(prompt->asked.contains(
                      QStringLiteral("Die Stilvorgaben wurden geändert.\r\n\r\nSollen sie gesichert werden?")),
                  fall.frage)
            << fall.name;
        EXPECT_EQ(Crudini(Datei(QStringLiteral(".cfg")), QStringLiteral("Separator")), QString::fromLatin1(fall.trennlinie))
            << fall.name;
    }
}

TEST_F(FensterTest, AReprintStyleKeepsEveryKeyThroughTheMainProgram) {
    Umfrage(QStringLiteral("awsmf"), 10);
    // Values are chosen to differ from what the window holds for the keys it does not show, such
    // as ScanPrep=1 and innertop=4. A save that wrote the window's own state would overwrite them
    // and be noticed.
    writeFile(QStringLiteral("umfrage.cfg"),
              "[Print]\r\nScanPrep=1\r\nQuestCoding=0\r\nSequencenumbers=0\r\nNumCodePosRight=1\r\neditioncount=7\r\n"
              "Tabledesign=1\r\ninnertop=4\r\ninnerbottom=5\r\ninnerleft=6\r\ninnerright=8\r\nheften=1\r\n"
              "singleline=1\r\nueberschriftenbg=1\r\nkoppelbg=1\r\nlastPrintdate=01.05.24 12:00\r\n");
    prompt->answer = mrYes;
    auto f = Fenster();
    // What the main program shows it reads back ...
    EXPECT_TRUE(f->EinzeiligCbx->isChecked());
    EXPECT_TRUE(f->UeberBGbtn->isChecked());
    EXPECT_TRUE(f->ItemBgBtn->isChecked());
    // ... and what it does not show stays out of its layout.
    EXPECT_FALSE(f->ScanPrep);
    // The file says innertop=4, but the main program lays out without it.
    EXPECT_EQ(f->innenoben, 0);
    // One change is needed, or closing would have nothing to save and the check of the other keys
    // would prove nothing.
    f->EinzeiligCbx->click();
    f->SchliessenWieZurueck();
    const QString cfg = Datei(QStringLiteral(".cfg"));
    EXPECT_EQ(Crudini(cfg, QStringLiteral("singleline")), QStringLiteral("0"));
    EXPECT_EQ(Crudini(cfg, QStringLiteral("koppelbg")), QStringLiteral("1"));
    // The keys and values of the file as it was at the start, except those the main program shows:
    // these have to pass through the save untouched.
    const char* keys[][2] = {{"ScanPrep", "1"},    {"QuestCoding", "0"},  {"Sequencenumbers", "0"}, {"NumCodePosRight", "1"},
                             {"editioncount", "7"}, {"Tabledesign", "1"}, {"innertop", "4"},        {"innerbottom", "5"},
                             {"innerleft", "6"},    {"innerright", "8"},  {"heften", "1"},
                             {"lastPrintdate", "01.05.24 12:00"}};
    for (const auto& k : keys)
        EXPECT_EQ(Crudini(cfg, QString::fromLatin1(k[0])), QString::fromLatin1(k[1])) << k[0];
}

TEST_F(FensterTest, AMalformedStyleGivesItsMessageAndStillPages) {
    Umfrage(QStringLiteral("awsmf"), 10);
    writeFile(QStringLiteral("umfrage.cfg"), "[Print]\r\nColumns=drei\r\nItems=Arial;x;bold/\r\nSeparator=1\r\n");
    auto f = Fenster();
    // Both bad values are named in a single message, not one message each.
    ASSERT_EQ(prompt->asked.size(), 1);
    EXPECT_TRUE(prompt->asked.first().contains(QStringLiteral("„Columns“")));
    EXPECT_TRUE(prompt->asked.first().contains(QStringLiteral("„Items“")));
    EXPECT_GT(f->SeitenAnzahl(), 0);
    // Separator stands after the bad lines in the file and is still taken over.
    EXPECT_TRUE(f->TrennlinieCbx->isChecked());
    EXPECT_EQ(f->Spalten, 1);
}

TEST_F(FensterTest, MarginsFromTheSettingsTurnWithTheSheetAndGiveWayToTheScannerMargins) {
    Umfrage(QStringLiteral("awsmf"), 10);
    Settings().borders = QStringLiteral("15,20,15,25");
    auto f = Fenster();
    // The setting is in millimetres and the margins in tenths: 15,20,15,25 becomes 150, 200, 150,
    // 250 for left, top, right and bottom.
    EXPECT_EQ(f->vRand, (TRect{150, 200, 150, 250}));
    EXPECT_EQ(f->Rand, (TRect{150, 200, 150, 250}));
    f->querBtn->click();
    // The margins turn with the sheet: the upright page's top margin of 200 is now on the left and
    // its bottom margin of 250 on the right.
    EXPECT_EQ(f->Rand, (TRect{200, 150, 250, 150}));
    f->SchliessenWieZurueck();

    // One entry that is no number drops the whole setting: the margins become 100, 100, 100, 150,
    // and not even the valid 15 is kept.
    Settings().borders = QStringLiteral("15,zwanzig,15,25");
    auto g = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
    EXPECT_EQ(g->vRand, (TRect{100, 100, 100, 150}));
    g->ScannerCbx->click();
    g->HeftenCbx->setChecked(true);
    // Scanner preparation brings margins of its own in place of those from the settings, and holds
    // the sheet upright by locking the landscape button.
    EXPECT_EQ(g->Rand, (TRect{110, 210, 110, 140}));
    EXPECT_TRUE(g->hochBtn->isChecked());
    EXPECT_FALSE(g->querBtn->isEnabled());
    // Switching the preparation on has also created the folder "scan" beside the survey.
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("scan"))).isDir());
    g->SchliessenWieZurueck();
}

TEST_F(FensterTest, ColumnButtonsFollowFormatBookletAndScaleBlocks) {
    Umfrage(QStringLiteral("awsmf"), 12);
    auto f = Fenster();
    f->querBtn->click();
    // The buttons count from 0, so spBtn[3] means four columns, which only landscape allows. Going
    // back to portrait has to bring the number down to 2, as the chosen button is no longer
    // available there.
    f->spBtn[3]->click();
    EXPECT_EQ(f->Spalten, 4);
    f->hochBtn->click();
    EXPECT_EQ(f->Spalten, 2);
    EXPECT_FALSE(f->spBtn[3]->isEnabled());
    // Three columns are valid in portrait but not in a booklet, so the next click has to reduce
    // them to 2.
    f->spBtn[2]->click();
    f->HeftBtn->click();
    EXPECT_EQ(f->Spalten, 2);
    EXPECT_FALSE(f->spBtn[2]->isEnabled());
    EXPECT_FALSE(f->HeftrandCbx->isEnabled());
    f->SchliessenWieZurueck();

    // A block of scale questions: one column in portrait, one or two in landscape.
    Setze(3, QStringLiteral("Gruppe"), 3);
    // The block is set before this second window is built, which then opens with the tighter
    // limits.
    auto g = Fenster();
    EXPECT_TRUE(g->spBtn[0]->isChecked());
    EXPECT_FALSE(g->spBtn[1]->isEnabled());
    g->querBtn->click();
    EXPECT_TRUE(g->spBtn[1]->isEnabled());
    EXPECT_FALSE(g->spBtn[2]->isEnabled());
    g->SchliessenWieZurueck();
}

TEST_F(FensterTest, ZoomStopsAtItsEndsAndStoresTheStepAgain) {
    Umfrage(QStringLiteral("awsmf"), 5);
    auto f = Fenster();
    f->SetZoomStufe(1);
    const QSize gross = f->PaintBox1->size();
    // Step 1 is the largest view and step 8 the smallest, so +1 enlarges and stops at 1, while -1
    // shrinks and stops at 8. Even a step that changes nothing leaves the current one in the
    // settings.
    f->ZoomSchritt(1);
    EXPECT_EQ(f->fZoomPos, 1);
    EXPECT_EQ(f->ZoomPnl->text(), QStringLiteral("100%"));
    EXPECT_EQ(Settings().zoompos, 1);
    // At 100% a pixel stands for two page units: 2100 x 2970 gives 1050 x 1485.
    EXPECT_EQ(gross, QSize(1050, 1485));
    f->SetZoomStufe(8);
    f->ZoomSchritt(-1);
    EXPECT_EQ(f->ZoomPnl->text(), QStringLiteral("25%"));
    EXPECT_EQ(Settings().zoompos, 8);
    // A step outside the range is not cut to the nearest end; it falls back to 75%.
    f->SetZoomStufe(42);
    EXPECT_EQ(f->ZoomPnl->text(), QStringLiteral("75%"));
}

TEST_F(FensterTest, PapersComeFromThePrinterAndAPrinterWithoutA4SelectsNone) {
    Umfrage(QStringLiteral("awsmf"), 5);
    {
        // This window is gone before the printer system is exchanged, so it never sees the change.
        auto f = Fenster();
        EXPECT_EQ(f->PapierFormateLbx->count(), 41) << "the system papers without a printer";
        EXPECT_EQ(f->PapierFormateLbx->currentText(), QStringLiteral("A4"));
        // Entries hold paper number, name and size. In the system list number 9 stands at index 8.
        EXPECT_EQ(f->FormatSpeicherLbx->itemText(8), QStringLiteral("0009-A4  210x297"));
    }
    SetDruckerSystem(std::make_unique<TTestDruckerSystem>());
    // Follows the exchange so that the next window opens with the new system's printer and its
    // papers.
    PrinterVars().ChangePrinter();
    auto g = Fenster();
    EXPECT_EQ(g->A4index, -1);
    EXPECT_EQ(g->PapierFormateLbx->count(), 3);
    EXPECT_EQ(g->TypPnl->text(), QStringLiteral("Testdrucker"));
    // Each axis from the page size in millimetres (the printer resolves 600 x 1200 dpi).
    g->PapierFormateLbx->setCurrentIndex(1);
    // Changing the index in code does not emit activated, so the test sends it as a user's choice
    // would.
    emit g->PapierFormateLbx->activated(1);
    // Tenths of a millimetre: 2159 x 3556 is 8.5 x 14 inches. The unequal resolutions of the two
    // axes must not stretch the page.
    EXPECT_EQ(g->Ergebnis().breite, 2159);
    EXPECT_EQ(g->Ergebnis().hoehe, 3556);
    EXPECT_TRUE(g->StilChanged);
}

TEST_F(FensterTest, FontSizesArePointsTimesTwoPointFiveFourTimesTheGlobalFactor) {
    Umfrage(QStringLiteral("awsmf"), 5);
    auto f = Fenster();
    f->Gruppen[4].spin->setValue(12);
    // 12 x 2.54 = 30.48, rounded to 30 at the global size of 100%.
    EXPECT_EQ(f->ItemsFont.pixelSize(), 30);
    f->Slider2->SetValue(45);
    Loslassen(f->Slider2);
    // The slider's 45 comes out as 125%, the upper limit for Size in the style file. The same 12
    // points now give 12 x 2.54 x 1.25 = 38.1, so 38 pixels.
    EXPECT_EQ(f->glbGroesse, 125);
    EXPECT_EQ(f->ItemsFont.pixelSize(), 38);
    EXPECT_EQ(f->GroesseLbl->text(), QStringLiteral("125%"));
    // Releasing where it stands changes nothing.
    const int baue = f->Baulaeufe;
    Loslassen(f->Slider2);
    EXPECT_EQ(f->Baulaeufe, baue);
    f->Gruppen[4].fettBtn->click();
    EXPECT_TRUE(f->ItemsFont.bold());
}

TEST_F(FensterTest, HitTestAndDoubleClickFindQuestionsTextsAndEmptyPaper) {
    Umfrage(QStringLiteral("awsmf"), 6);
    Setze(3, QStringLiteral("Kommentar"), QStringLiteral("Bitte lesen Sie diesen Hinweis vor der Frage."));
    // The dialog hooks are shared by the whole program, so the old ones are kept here and put back
    // at the end; otherwise later tests would call lambdas whose lists no longer exist.
    const TGestaltungsDialoge vorher = GestaltungsDialoge();
    QList<int> bearbeitet, zwischen;
    QStringList texte;
    GestaltungsDialoge().FrageBearbeiten = [&](QWidget*, TTableForm&, int nr) {
        bearbeitet << nr;
        return true;
    };
    GestaltungsDialoge().Zwischentexte = [&](QWidget*, TTableForm&, int nr) {
        zwischen << nr;
        return false;
    };
    GestaltungsDialoge().Hauptueberschrift = [&](QWidget*, TTableForm&, QString*) {
        texte << QStringLiteral("t");
        return false;
    };
    auto f = Fenster();
    f->HeaderEd = QStringLiteral("Umfrage zur Zufriedenheit");
    // The heading was set directly in the field after the window had been built, so the layout has
    // to be made again before a heading record can be found.
    f->SetRendered(false);
    auto doppelklick = [&](const QStringList& satz) {
        // Fields 6 to 9 are left, top, right and bottom of the record's box. The click goes to its
        // middle: a box from 200 to 600 is hit at 400, then turned into preview pixels.
        const int x = (satz.at(6).toInt() + satz.at(8).toInt()) / 2, y = (satz.at(7).toInt() + satz.at(9).toInt()) / 2;
        const QPoint p = Punkt(*f, x, y);
        // A double click always follows a first release, so both are sent in that order. The panel
        // text returned afterwards tells what the window found under the mouse.
        for (auto typ : {QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(typ, QPointF(p), f->PaintBox1->mapToGlobal(QPointF(p)), Qt::LeftButton,
                          typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f->PaintBox1, &e);
        }
        return f->PageNrPnl->text();
    };
    const QStringList frage2 = Satz(*f, QStringLiteral("f"), QStringLiteral("2"));
    ASSERT_FALSE(frage2.isEmpty());
    EXPECT_EQ(doppelklick(frage2), QStringLiteral("2"));
    EXPECT_EQ(bearbeitet, QList<int>{2});
    const QStringList titel = Satz(*f, QStringLiteral("h"), QString(), QStringLiteral("t"));
    ASSERT_FALSE(titel.isEmpty());
    EXPECT_EQ(doppelklick(titel), QStringLiteral("t"));
    EXPECT_EQ(texte, QStringList{QStringLiteral("t")});
    // The text set before question 3 is a record of its own: kind "t" with "z" in the eleventh
    // field. It opens the dialog for texts between questions and not the one for the question.
    const QStringList hinweis = Satz(*f, QStringLiteral("t"), QStringLiteral("3"), QStringLiteral("z"));
    ASSERT_FALSE(hinweis.isEmpty());
    EXPECT_EQ(doppelklick(hinweis), QStringLiteral("3"));
    EXPECT_EQ(zwischen, QList<int>{3});
    // On empty paper the position itself is returned in page units. Two pixels from the left edge
    // of a 1050 pixel preview, x is 2 x 2100 / 1050 = 4.
    EXPECT_EQ(f->PositionSuchen(1, 2, f->PaintBox1->height() - 2),
              QStringLiteral("%1  %2").arg(qRound(2.0 * 2100 / f->PaintBox1->width()))
                  .arg(qRound(double(f->PaintBox1->height() - 2) * 2970 / f->PaintBox1->height())));
    GestaltungsDialoge() = vorher;
}

TEST_F(FensterTest, BreaksAreSetOnceDeletedAndStoredWithTheStyle) {
    Umfrage(QStringLiteral("awsmf"), 12);
    prompt->answer = mrYes;
    auto f = Fenster();
    // The first call sets the break and counts as a style change; the count of runs is taken after
    // it, so the repeat has to leave it alone.
    f->UmbruchEinfuegen(5);
    const int baue = f->Baulaeufe;
    f->UmbruchEinfuegen(5);
    EXPECT_EQ(f->Baulaeufe, baue) << "a break set twice changes nothing";
    EXPECT_EQ(f->spaltenstarts, QStringLiteral("5"));
    f->SchliessenWieZurueck();
    EXPECT_EQ(runTool(QStringLiteral("crudini"), {QStringLiteral("--get"), Datei(QStringLiteral(".pfm")),
                                                   QStringLiteral("Page"), QStringLiteral("Colstarts")})
                  .out.trimmed(),
              "5");
    auto g = Fenster();
    EXPECT_EQ(g->fUmbrueche, QList<int>{5});
    // Taking out the last break leaves an empty list, and saving that removes the .pfm file
    // instead of storing an empty key.
    g->UmbruchLoeschen({5});
    g->SchliessenWieZurueck();
    EXPECT_FALSE(QFileInfo::exists(Datei(QStringLiteral(".pfm"))));
}

TEST_F(FensterTest, ARebuildKeepsThePageShownAtMostTheLast) {
    Umfrage(QStringLiteral("awsmf"), 40);
    auto f = Fenster();
    const int n = f->SeitenAnzahl();
    // More than two pages are needed so that page 2, shown further down, is not simply the last
    // one.
    ASSERT_GT(n, 2);
    f->SeiteZeigen(n);
    f->TrennlinieCbx->click();
    // The rebuild may end with fewer pages than before: if page n no longer exists, the last page
    // is shown instead.
    EXPECT_EQ(f->aktPage, qMin(n, f->SeitenAnzahl()));
    f->SeiteZeigen(2);
    f->querBtn->click();
    EXPECT_EQ(f->aktPage, qMin(2, f->SeitenAnzahl()));
}

TEST_F(FensterTest, ActivationBuildsAgainOnlyWhenQuestionsTextsOrStyleChanged) {
    Umfrage(QStringLiteral("awsmf"), 8);
    auto f = Fenster();
    // Lets the activation from opening the window run first, so that it is not counted with the
    // events sent below.
    f->activateWindow();
    QCoreApplication::processEvents();
    const int baue = f->Baulaeufe;
    // One event object can be sent three times, because sendEvent delivers at once and does not
    // take ownership, unlike postEvent.
    QEvent aktiv(QEvent::ActivationChange);
    QCoreApplication::sendEvent(f.get(), &aktiv);
    EXPECT_EQ(f->Baulaeufe, baue);
    // The survey changes behind the window's back; the new run comes only with the next
    // activation, and one change brings exactly one run.
    Setze(2, QStringLiteral("Frage"), QStringLiteral("Eine neue Frage"));
    QCoreApplication::sendEvent(f.get(), &aktiv);
    EXPECT_EQ(f->Baulaeufe, baue + 1);
    tf->SetInfo(QStringLiteral("response"), QStringLiteral("Guten Tag"));
    QCoreApplication::sendEvent(f.get(), &aktiv);
    EXPECT_EQ(f->Baulaeufe, baue + 2);
}

TEST_F(FensterTest, TheTextAndBlockButtonsOpenTheSuitesLayoutDialogsAndCancelChangesNothing) {
    Umfrage(QStringLiteral("awsmf"), 8);
    auto f = Fenster();
    const struct {
        QPushButton* knopf;
        const char* titel;
    } faelle[] = {
        {f->HeaderBtn, "Überschrift für den Fragebogen"},
        {f->AnredeBtn, "Anredetext"},
        {f->AbschlussBtn, "Abschlusstext"},
        {f->KopfFussBtn, "Kopf/Fusszeile"},
        {f->BlockenBtn, "Fragen zu Blöcken zusammenfassen (blocken)"},
        {f->ReihenfolgeBtn, "Darstellung von Skalen festlegen"},
    };
    for (const auto& fall : faelle) {
        QString gesehen;
        // Only the title of the first dialog is kept, so a further one opened after it cannot
        // replace the title under test.
        ScopedModalResponder antwort([&](QDialog* d) {
            if (gesehen.isEmpty())
                gesehen = d->windowTitle().trimmed();
            return 2; // cancel
        });
        const int baue = f->Baulaeufe;
        // A click on a disabled button does nothing in Qt, and some of these may be locked for
        // this survey, so each is enabled first.
        fall.knopf->setEnabled(true);
        fall.knopf->click();
        EXPECT_EQ(gesehen, QString::fromUtf8(fall.titel));
        EXPECT_EQ(f->Baulaeufe, baue) << fall.titel;
    }
}
