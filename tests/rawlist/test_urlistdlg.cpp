// The raw-data list window offscreen: both modes' layouts, marking and deleting exactly the marked
// records, the filter text panel, the overall filter form (its "Abbrechen" leaves everything as it
// was), the duplicate finder's cases, the free answers view and the stored display choices.
#include "common/controls/headerpanel.h"
#include "common/filterdlg/filterdlg.h"
#include "common/settings/inifile.h"
#include "platform/ui/modalresponder.h"
#include "rawlist/filter/gesamtfilterform.h"
#include "rawlist/urlistdlg.h"
#include "rawlist/urlistgrid.h"
#include "rawlisttest.h"
#include "tooltest.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>

namespace {

QString refs(const QString& qda, const QString& where = QStringLiteral("1")) {
    return sqlite(qda, QStringLiteral("SELECT group_concat(RefNrA) FROM (SELECT RefNrA FROM answers WHERE ") +
                           where + QStringLiteral(" ORDER BY RefNrA)"));
}

} // namespace

class UrlistDlgTest : public RawlistTest {
protected:
    // Questions: 1 a (3 items), 2 w (3 items), 3 f; `n` records cycling through a few answers.
    void umfrage(int n) {
        TestFrage a{QLatin1Char('a'), 3, items(3)};
        a.kurztext = QStringLiteral("Wahl");
        TestFrage w{QLatin1Char('w'), 3, items(3)};
        w.kurztext = QStringLiteral("Mehr");
        TestFrage f{QLatin1Char('f'), 1};
        f.kurztext = QStringLiteral("Text");
        erstellen({a, w, f});
        for (int i = 1; i <= n; ++i)
            sb.addRecord({double(1 << (i % 3)), double(1 + i % 7), QVariant()}, 0, 8,
                         QStringLiteral("2024-05-%1 09:00:00").arg(i % 28 + 1, 2, 10, QLatin1Char('0')));
    }
    void filterDatei(const QString& zeilen) {
        QFile f(tf.GetFilterListName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zeilen.toUtf8());
    }
    std::unique_ptr<TUrlistDlg> fenster(bool zaehlen = false) {
        auto d = std::make_unique<TUrlistDlg>(&tf);
        d->SetRohauswerten(zaehlen);
        d->show();
        return d;
    }
};

TEST_F(UrlistDlgTest, LayoutsOfBothModes) {
    umfrage(5);
    {
        auto d = fenster();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Urliste/Export"));
        EXPECT_EQ(d->GetAntwortzahlInAntGrid(), 5);
        for (QWidget* w : {d->Panel1, d->ExportPnl, d->LoeschPnl, d->DublettenPnl})
            EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(d->AuszaehlPnl->isVisible());
        // "Zurück" at the foot of the right column, above "Fertig"; it closes the window too.
        ASSERT_TRUE(d->zurueckbtn->isVisible());
        const QRect zurueck(d->zurueckbtn->mapTo(d->Panel7, QPoint(0, 0)), d->zurueckbtn->size());
        const QRect fertig(d->FertigBtn->mapTo(d->Panel7, QPoint(0, 0)), d->FertigBtn->size());
        EXPECT_LT(zurueck.bottom(), fertig.top());
        EXPECT_LE(d->Panel7->height() - zurueck.top(), 3 * fertig.height() + 16);
        d->ZahlenBtn->click();
        d->zurueckbtn->click();
        EXPECT_FALSE(d->isVisible());
    }
    // Closing in list mode stores the choices with the survey's settings.
    EXPECT_TRUE(sqlite(path(QStringLiteral("umfrage.qdf")), QStringLiteral("SELECT fm_cfg FROM props"))
                    .contains(QStringLiteral("numbers=1")));

    ASSERT_TRUE(tf.FragenDBOeffnen(qdf));
    tf.OpenAntDatei(qdf, tf.FrageAnzahl());
    tf.SetAllActive(true);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    QFile::remove(tf.GetConfigName());
    ASSERT_TRUE(tf.FragenDB().exec(QStringLiteral("UPDATE props SET fm_cfg = NULL")));
    {
        auto d = fenster(true);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Grundauswertung"));
        for (QWidget* w : {d->Panel1, d->ExportPnl, d->LoeschPnl, d->DublettenPnl})
            EXPECT_FALSE(w->isVisible());
        EXPECT_TRUE(d->AuszaehlPnl->isVisible());
        EXPECT_TRUE(d->FreiCbx->isChecked());
        EXPECT_FALSE(d->AntGrid->isVisible());
        d->FertigBtn->click();
    }
    // Counting mode leaves the stored choices alone.
    EXPECT_FALSE(
        sqlite(path(QStringLiteral("umfrage.qdf")), QStringLiteral("SELECT ifnull(fm_cfg, '') FROM props"))
            .contains(QStringLiteral("urlist")));
}

TEST_F(UrlistDlgTest, DeleteRemovesExactlyTheHandMarkedRecords) {
    umfrage(10);
    // Single choice answered "A" only on records 3, 6, 9: the filter hides the others.
    filterDatei(QStringLiteral("Logik=1\r\nR%1;A;w; ;f\r\n").arg(sb.ref(1)));
    auto d = fenster();
    TUrlistModell& m = d->Modell();
    ASSERT_EQ(m.rowCount(), 10);
    EXPECT_TRUE(m.Gefiltert(0));
    EXPECT_FALSE(m.Gefiltert(2));
    EXPECT_TRUE(d->FilterTextPnl->isVisible());

    // Click on row 5, Shift-click on row 9, Shift-click on the marked row 7.
    d->AntGridMausLos(5, false);
    d->AntGridMausLos(9, true);
    EXPECT_EQ(m.HandMarkierteRefs(), (QList<qint64>{5, 6, 7, 8, 9}));
    d->AntGridMausLos(7, true);
    EXPECT_EQ(m.HandMarkierteRefs(), (QList<qint64>{8, 9}));
    // Shift without a start marks only the clicked row.
    d->AntGridMausLos(8, false);
    d->AntGridMausLos(9, false);
    EXPECT_EQ(d->firstmarked, 0);
    d->AntGridMausLos(2, true);
    EXPECT_EQ(m.HandMarkierteRefs(), (QList<qint64>{2}));

    // No: nothing deleted, the Ref column stays until the next fill.
    prompt.answer = mrNo;
    d->LoeschenBtn->click();
    EXPECT_EQ(m.Zelle(1, 0), QStringLiteral("Ref"));
    EXPECT_EQ(refs(qda()), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
    d->ItemsBtn->click();
    EXPECT_NE(m.Zelle(1, 0), QStringLiteral("Ref"));

    // With the filter on, only the marked records go: one filtered out, one kept.
    d->AntGridMausLos(2, false);
    d->AntGridMausLos(6, false);
    prompt.answer = mrYes;
    d->LoeschenBtn->click();
    EXPECT_EQ(refs(qda()), QStringLiteral("1,3,4,5,7,8,9,10"));
    EXPECT_EQ(m.rowCount(), 8);
    EXPECT_EQ(m.HandMarkenAnzahl(), 0);
    d->FertigBtn->click();
}

TEST_F(UrlistDlgTest, FilterTextPanel) {
    umfrage(2);
    auto d = fenster();
    d->FilterTextAnzeigen(QStringLiteral("FilterTyp: UND\r\n   \r\n"));
    EXPECT_FALSE(d->FilterTextPnl->isVisible());
    d->FilterTextAnzeigen(
        QStringLiteral("FilterTyp: UND\r\n   \r\n1 - [a]\r\n2 - [b]\r\n3 - [c]\r\n4 - [d]\r\n5 - [e]\r\n"
                       "6 - [f]\r\n7 - [g]\r\n"));
    EXPECT_TRUE(d->FilterTextPnl->isVisible());
    // Room for five lines of the sheet below the panel's heading.
    EXPECT_EQ(d->FilterTextFolie->height(), 5 * d->FilterTextFolie->LineHeight());
    d->FertigBtn->click();
}

TEST_F(UrlistDlgTest, FilterFormAppliesOnOkAndCancelLeavesEverything) {
    umfrage(12);
    filterDatei(QStringLiteral("Logik=1\r\nR%1;A;w; ;f\r\n").arg(sb.ref(1)));
    auto d = fenster();
    const QString marken = sqlite(qda(), QStringLiteral("SELECT group_concat(MX) FROM answers"));
    const QString liste = QString::fromUtf8(readFile(tf.GetFilterListName()));

    // The form changes the filter of question 1 to "B" through the value dialog, then `schluss`.
    auto filterAufB = [](const std::function<void(TGesamtFilterForm*)>& schluss) {
        return [schluss](QDialog* dlg) {
            if (auto* form = qobject_cast<TGesamtFilterForm*>(dlg)) {
                form->GridMausLos(1, 1, QPoint(10, 10));
                schluss(form);
                return kDialogResult;
            }
            if (auto* f = qobject_cast<TFilterDLG*>(dlg)) {
                f->Boxen.at(0)->setChecked(false);
                f->Boxen.at(1)->setChecked(true);
                f->OKBtn->click();
                return kDialogResult;
            }
            return 2;
        };
    };
    // Abbrechen after changing the filter and the logic.
    {
        ScopedModalResponder r(filterAufB([](TGesamtFilterForm* form) {
            form->OderBtn->click();
            EXPECT_TRUE(form->FilterChanged());
            form->AbbrechenBtn->click();
        }));
        d->FilterBtnClick();
    }
    EXPECT_EQ(sqlite(qda(), QStringLiteral("SELECT group_concat(MX) FROM answers")), marken);
    EXPECT_EQ(QString::fromUtf8(readFile(tf.GetFilterListName())), liste);
    EXPECT_EQ(tf.Fragenliste()[1]->Filter, QStringLiteral("A"));
    EXPECT_EQ(d->Filter().FilterLogik(), 1);

    // OK applies: records answering B pass.
    {
        ScopedModalResponder r(filterAufB([](TGesamtFilterForm* form) { form->OKBtn->click(); }));
        d->FilterBtnClick();
    }
    EXPECT_EQ(refs(qda(), QStringLiteral("MX = 0")),
              refs(qda(), QStringLiteral("CAST(%1 AS INTEGER) & 2 <> 0").arg(sb.feld(1))));
    EXPECT_TRUE(d->Modell().Gefiltert(2));
    EXPECT_TRUE(QString::fromUtf8(readFile(tf.GetFilterListName())).contains(QStringLiteral(";B;w;")));
    d->FertigBtn->click();
}

TEST_F(UrlistDlgTest, OverallFilterFormGridAndDates) {
    umfrage(3);
    auto d = fenster();
    TGesamtFilterForm form(d->Filter(), d.get());
    form.SetDatumsdaten(QStringLiteral("Daten ohne Datum"));
    EXPECT_FALSE(form.DatumBtn->isEnabled());
    form.SetDatumsdaten(QStringLiteral("01.05.2024 - 20.05.2024"));
    EXPECT_TRUE(form.DatumBtn->isEnabled());
    tf.Fragenliste()[2]->Filter = QStringLiteral("B");
    tf.Fragenliste()[2]->FilterAn = true;
    form.FilterGridFuellen(false);
    // A double click on the state switches it; a row without filter keeps "---".
    form.DClick = true;
    form.GridMausLos(2, 3, QPoint());
    EXPECT_EQ(form.FilterGrid->item(1, 3)->text(), QStringLiteral("aus"));
    EXPECT_FALSE(tf.Fragenliste()[2]->FilterAn);
    form.GridMausLos(1, 3, QPoint());
    EXPECT_EQ(form.FilterGrid->item(0, 3)->text(), QStringLiteral("---"));

    // A range of days the user chose before 2020 is kept the next time it is asked for.
    d->Filter().DatumsFilterStart = QDate(2019, 3, 1);
    d->Filter().DatumsFilterEnde = QDate(2019, 4, 1);
    QDate gezeigt;
    {
        ScopedModalResponder r([&](QDialog* dlg) {
            gezeigt = dlg->findChild<QDateEdit*>()->date();
            return 1;
        });
        form.DatumBtn->click();
    }
    EXPECT_EQ(gezeigt, QDate(2019, 3, 1));
    EXPECT_TRUE(d->Filter().DatumsFilterAn);
    EXPECT_EQ(d->Filter().DatumsFilterText, QStringLiteral("01.03.2019 - 01.04.2019"));

    // "Filter löschen": no question keeps a filter.
    form.LoeschenBtn->click();
    EXPECT_TRUE(tf.Fragenliste()[2]->Filter.isEmpty());
    EXPECT_TRUE(form.fltListe.isEmpty());
    d->FertigBtn->click();
}

TEST_F(UrlistDlgTest, DuplicateFinder) {
    TestFrage a{QLatin1Char('a'), 3, items(3)};
    TestFrage f{QLatin1Char('f'), 1};
    erstellen({a, f});
    // Records 2, 5 and 9 agree; records 4 and 7 differ only in letter case; 3 and 8 are empty.
    const QList<QPair<int, QString>> daten{{1, "eins"}, {2, "gleich"}, {0, ""}, {1, "Fall"},   {2, "gleich"},
                                           {4, "x"},    {1, "fall"},   {0, ""}, {2, "gleich"}, {4, "y"}};
    for (const auto& [wert, text] : daten) {
        const qint64 r = sb.addRecord({wert ? QVariant(double(wert)) : QVariant(), QVariant()});
        if (!text.isEmpty())
            sb.addText(r, 2, text);
    }
    // The preselection of columns comes from the survey's own data-collection-point file.
    TIniFile edq(tf.SurveyFile(QStringLiteral("edq")));
    edq.writeString(QStringLiteral("Extra"), QStringLiteral("Dubletten"), QStringLiteral("1;2"));
    ASSERT_TRUE(edq.updateFile());

    auto d = fenster();
    d->FreiCbx->click();
    d->DublettenBtn->click();
    ASSERT_EQ(d->Notebook->currentIndex(), TUrlistDlg::SeiteDubletten);
    ASSERT_EQ(d->DublettenLbx->count(), 2);
    EXPECT_EQ(d->DublettenLbx->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(d->DublettenLbx->item(1)->checkState(), Qt::Checked);
    TDublettenModell& m = d->DublettenModell();
    auto nummern = [&] {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r)
            l << m.Zelle(0, r + 1);
        return l.join(QLatin1Char(' '));
    };
    d->DublettenMarkBtnClick(true);
    EXPECT_EQ(nummern(), QStringLiteral("1 >2 >3 4 x5 6 7 x8 x9 10"));
    d->DublettenMarkBtnClick(false);
    EXPECT_EQ(nummern(), QStringLiteral("1 x2 x3 4 x5 6 7 >8 >9 10"));

    // Only the duplicates, the kept record first; a search there and the deletion reach the
    // records marked, not the rows' first places.
    d->DublettenLbx->item(1)->setCheckState(Qt::Unchecked);
    d->DublettenMarkBtnClick(false);
    m.NurDublettenZeigen();
    EXPECT_EQ(nummern(), QStringLiteral(">10 x6 >9 x5 x2 >8 x3 >7 x4 x1"));
    d->DublettenLbx->item(1)->setCheckState(Qt::Checked);
    d->DublettenMarkBtnClick(true);
    EXPECT_EQ(nummern(), QStringLiteral("10 6 >9 x5 x2 >8 x3 7 4 1"));
    prompt.answer = mrYes;
    d->DublettenLoeschBtn->click();
    EXPECT_EQ(refs(qda()), QStringLiteral("1,4,6,7,8,9,10"));
    EXPECT_EQ(m.rowCount(), 7);
    d->DublettenBtn->click();
    EXPECT_EQ(d->Notebook->currentIndex(), TUrlistDlg::SeiteErste);
    d->FertigBtn->click();
}

TEST_F(UrlistDlgTest, FreeAnswersView) {
    umfrage(3);
    auto d = fenster();
    d->FreieAntBtn->click();
    EXPECT_EQ(d->Notebook->currentIndex(), TUrlistDlg::SeiteFrei);
    EXPECT_EQ(d->FreiZeilen(), QStringList{QStringLiteral("- keine -")});
    EXPECT_FALSE(d->FilterBtn->isEnabled());
    EXPECT_FALSE(d->LoeschenBtn->isEnabled());
    EXPECT_EQ(d->OhneNrCbx2->parentWidget(), d->FreiLeiste);
    d->FreieAntBtn->click();
    EXPECT_TRUE(d->FilterBtn->isEnabled());
    EXPECT_EQ(d->OhneNrCbx2->parentWidget(), d->Panel1);
    d->FertigBtn->click();

    // Texts, one record filtered out.
    ASSERT_TRUE(tf.FragenDBOeffnen(qdf));
    tf.OpenAntDatei(qdf, tf.FrageAnzahl());
    tf.SetAllActive(true);
    ASSERT_TRUE(tf.FragenEinlesen(false));
    sb.addText(1, 3, QStringLiteral("gut; sehr"));
    sb.addText(2, 3, QStringLiteral("versteckt"));
    filterDatei(QStringLiteral("Logik=1\r\nR%1;AB;w; ;f\r\n").arg(sb.ref(1)));
    auto e = fenster();
    ASSERT_TRUE(e->Modell().Gefiltert(1));
    e->FreieAntBtn->click();
    const QString text = e->FreiZeilen().join(QLatin1Char('\n'));
    EXPECT_TRUE(text.contains(QStringLiteral("gut; sehr")));
    EXPECT_FALSE(text.contains(QStringLiteral("versteckt")));
    e->geordnetBtn->click();
    EXPECT_TRUE(e->FreiZeilen().join(QLatin1Char('\n')).contains(QStringLiteral("- (1) gut; sehr")));
    e->OhneNrCbx2->click();
    EXPECT_TRUE(e->FreiZeilen().join(QLatin1Char('\n')).contains(QStringLiteral("\n- gut; sehr")));
    {
        ScopedModalResponder r([&](QDialog* dlg) {
            if (auto* fd = qobject_cast<QFileDialog*>(dlg)) {
                fd->selectFile(path(QStringLiteral("frei.ans")));
                return 1;
            }
            return 2;
        });
        e->SaveFreieBtn->click();
    }
    const QByteArray gespeichert = readFile(path(QStringLiteral("frei.ans")));
    EXPECT_TRUE(gespeichert.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(gespeichert.contains("gut| sehr"));
    e->OhneNrCbx2->click();
    e->FertigBtn->click();
}

TEST_F(UrlistDlgTest, DisplayChoicesSurviveARestart) {
    umfrage(3);
    {
        auto d = fenster();
        EXPECT_TRUE(d->BuchstabenBtn->isChecked());
        EXPECT_EQ(d->Modell().Zelle(1, 1), QStringLiteral("b"));
        d->xItemsBtn->click();
        EXPECT_EQ(d->Modell().Zelle(1, 1), QStringLiteral("B - Antwort 2"));
        d->FreiCbx->click();
        d->DatenSatzCbx->click();
        EXPECT_EQ(d->Modell().Kopf(1), QStringLiteral("Datensatz"));
        d->FertigBtn->click();
    }
    // As the program opens a survey: the stored lists come out of the survey's tables.
    QFile::remove(tf.GetConfigName());
    TTableForm neu;
    ASSERT_TRUE(neu.FragenDBOeffnen(qdf));
    neu.OpenAntDatei(qdf, neu.FrageAnzahl());
    neu.SetAllActive(true);
    ASSERT_TRUE(neu.FragenEinlesen(false));
    TUrlistDlg d(&neu);
    d.SetRohauswerten(false);
    d.show();
    EXPECT_TRUE(d.xItemsBtn->isChecked());
    EXPECT_TRUE(d.SkalentextCbx->isEnabled());
    EXPECT_TRUE(d.FreiCbx->isChecked());
    d.FertigBtn->click();
}
