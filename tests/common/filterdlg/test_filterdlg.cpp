// The filter dialogs of one question: number entries normalised and checked, the value, text, type
// and date dialogs writing the question's filter, and the differences of the two callers' styles.
#include "common/filterdlg/datumsfltdlg.h"
#include "common/filterdlg/filterdlg.h"
#include "common/filterdlg/filtertextdlg.h"
#include "common/filterdlg/filtertypdlg.h"
#include "common/filterdlg/zahlfilter.h"
#include "common/surveydb/frage.h"
#include "platform/ui/modalresponder.h"
#include "testprompt.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Opens the filter dialogs on hand-made questions, lets a scripted responder act as the user and
// compares what ends up in the question. The dialogs hold a pointer to the question, so it has to
// outlive the modal run, and Filter and FilterTyp are read from it afterwards. A responder must be
// in place before RunModal, because it does its clicking while that call is running. The number
// normaliser and the date range function are also checked directly, without a dialog. This helper
// numbers its items from 1, so three items read "Item 1" to "Item 3".
TFrage frage(QChar typ, int items) {
    TFrage f;
    f.Typ = typ;
    f.items = items;
    for (int k = 1; k <= items; ++k)
        f.itemText << QStringLiteral("Item %1").arg(k);
    f.Kurztext = QStringLiteral("Kurz");
    f.FrageText = QStringLiteral("Die ganze Frage");
    return f;
}

} // namespace

TEST(ZahlFilter, EntriesAreNormalisedAndChecked) {
    struct Fall {
        const char* eingabe;
        char dezimal;
        const char* ergebnis;
        bool gueltig;
    };
    // Either decimal sign is accepted and rewritten to the requested one, and text from a
    // semicolon on is dropped. Text without any number becomes an empty, valid entry, while a
    // malformed range such as "7-8" or "5.." comes back unchanged and invalid. The bounds need not
    // ascend: "1,5..3" only gains its blanks.
    for (const Fall& f : {
             Fall{"5", ',', "5", true},
             Fall{"1..5", ',', "1 .. 5", true},
             Fall{"1,5..3", ',', "1,5 .. 3", true},
             Fall{"2.5 .. 7", ',', "2,5 .. 7", true},
             Fall{"2,5", '.', "2.5", true},
             Fall{" 3 .. 4;9", '.', "3 .. 4", true},
             Fall{"abc", ',', "", true},
             Fall{"7-8", ',', "7-8", false},
             Fall{"..5", ',', "..5", false},
             Fall{"5..", ',', "5..", false},
         }) {
        // Starts as the opposite of the expected value, so a call that never sets the flag fails
        // the test.
        bool gueltig = !f.gueltig;
        EXPECT_EQ(ZahlFilterNormalisieren(QString::fromUtf8(f.eingabe), QLatin1Char(f.dezimal), &gueltig),
                  QString::fromUtf8(f.ergebnis))
            << f.eingabe;
        EXPECT_EQ(gueltig, f.gueltig) << f.eingabe;
    }
}

TEST(FilterDlg, ChoiceAndScaleBoxesWriteTheLetters) {
    TFrage w = frage(QLatin1Char('w'), 4);
    // Letters stand for box positions: B and D are the second and fourth box, at index 1 and 3.
    w.Filter = QStringLiteral("BD");
    TFilterDLG dlg(TFilterDlgStil::Urliste);
    dlg.Frage = &w;
    ScopedModalResponder r([](QDialog* d) {
        auto* dlg = static_cast<TFilterDLG*>(d);
        EXPECT_EQ(dlg->Boxen.size(), 4);
        EXPECT_TRUE(dlg->Boxen.at(1)->isChecked());
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Kurz"));
        EXPECT_EQ(dlg->height(), 4 * 19 + 140);
        // Clearing B and setting A while D stays untouched turns "BD" into "AD", which shows that
        // the filter is rebuilt in box order from the current ticks.
        dlg->Boxen.at(1)->setChecked(false);
        dlg->Boxen.at(0)->setChecked(true);
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    EXPECT_EQ(w.Filter, QStringLiteral("AD"));
    // The dialog keeps its own copy of the new filter besides writing it into the question.
    EXPECT_EQ(dlg.neufilter, QStringLiteral("AD"));

    // The evaluation's style: its own size, no caption, a help button; scale digits.
    TFrage s = frage(QLatin1Char('s'), 5);
    TFilterDLG eval(TFilterDlgStil::Auswertung);
    eval.Frage = &s;
    ScopedModalResponder r2([](QDialog* d) {
        auto* dlg = static_cast<TFilterDLG*>(d);
        // Each of the five scale items adds 18 to a base of 105, giving 195; the raw list's style
        // above adds 19 per item to 140.
        EXPECT_EQ(dlg->height(), 5 * 18 + 105);
        EXPECT_TRUE(dlg->HilfeBtn->isVisible());
        EXPECT_TRUE(dlg->windowTitle().isEmpty());
        // Scale boxes write their position counted from 1, so index 2 and 4 become "35".
        dlg->Boxen.at(2)->setChecked(true);
        dlg->Boxen.at(4)->setChecked(true);
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&eval), 1);
    EXPECT_EQ(s.Filter, QStringLiteral("35"));
}

TEST(FilterDlg, InvalidNumberStaysOpenWithAWarning) {
    TestPrompt prompt(true);
    TFrage m = frage(QLatin1Char('m'), 1);
    m.Filter = QStringLiteral("1 .. 2");
    TFilterDLG dlg(TFilterDlgStil::Urliste);
    dlg.Frage = &m;
    // Captures by reference, since the question is inspected while the dialog is still open.
    ScopedModalResponder r([&](QDialog* d) {
        auto* dlg = static_cast<TFilterDLG*>(d);
        EXPECT_EQ(dlg->MEd->text(), QStringLiteral("1 .. 2"));
        dlg->MEd->setText(QStringLiteral("7-8"));
        dlg->OKBtn->click();
        // A rejected entry must not end the modal run, otherwise the second attempt below would
        // have no dialog to work on.
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(m.Filter, QStringLiteral("1 .. 2")); // the record changes only on a valid OK
        dlg->MEd->setText(QStringLiteral("3..4"));
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    // Exactly one warning is expected: the first OK raises it, the second passes without asking.
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("Ungültiger Filter")});
    // The normalised form is stored, not the typed "3..4".
    EXPECT_EQ(m.Filter, QStringLiteral("3 .. 4"));
}

TEST(FilterDlg, CancelAfterAnInvalidNumberKeepsTheFilter) {
    TestPrompt prompt(true);
    TFrage m = frage(QLatin1Char('m'), 1);
    m.Filter = QStringLiteral("1 .. 2");
    TFilterDLG dlg(TFilterDlgStil::Auswertung);
    dlg.Frage = &m;
    ScopedModalResponder r([&](QDialog* d) {
        auto* dlg = static_cast<TFilterDLG*>(d);
        // Has the range dots but no number on either side, so it is rejected, whereas plain "abc"
        // would count as an empty filter.
        dlg->MEd->setText(QStringLiteral("abc..x"));
        dlg->OKBtn->click();
        dlg->AbbrechenBtn->click();
        return kDialogResult;
    });
    // Cancelling ends the run with 2, a confirmed dialog with 1.
    EXPECT_EQ(RunModal(&dlg), 2);
    EXPECT_EQ(prompt.asked, QStringList{QStringLiteral("Ungültiger Filter")});
    EXPECT_EQ(m.Filter, QStringLiteral("1 .. 2"));
}

TEST(FilterTextDlg, EntriesFromTheAnswersAndTheList) {
    TFrage f = frage(QLatin1Char('f'), 1);
    // Chosen entries are joined by a bar; the capitals are there to test the matching against
    // "Berlin" in the answers.
    f.Filter = QStringLiteral("BERLIN|Köln");
    TFilterTextDLG dlg(TFilterDlgStil::Urliste);
    dlg.Frage = &f;
    // One answer per line. "Hamburg;Nord" is offered only up to its semicolon, and the closing
    // line break adds no empty entry, which leaves three.
    dlg.alleantworten = QStringLiteral("Berlin\r\nHamburg;Nord\r\nKöln\r\n");
    ScopedModalResponder r([](QDialog* d) {
        auto* dlg = static_cast<TFilterTextDLG*>(d);
        EXPECT_EQ(dlg->ItemsListbox->count(), 3);
        EXPECT_EQ(dlg->ItemsListbox->item(1)->text(), QStringLiteral("Hamburg"));
        // Entries match without regard to case in the raw list's style.
        EXPECT_EQ(dlg->ItemsListbox->item(0)->checkState(), Qt::Checked);
        dlg->ItemsListbox->item(2)->setCheckState(Qt::Unchecked);
        dlg->ItemsListbox->item(1)->setCheckState(Qt::Checked);
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    // The entry is written as the list spells it, so the old "BERLIN" becomes "Berlin".
    EXPECT_EQ(f.Filter, QStringLiteral("Berlin|Hamburg"));
    EXPECT_EQ(f.FilterTyp, QLatin1Char('3'));

    // A list question offers its drop-down entries; the evaluation's style matches exactly.
    TFrage l = frage(QLatin1Char('F'), 1);
    // The first drop-down entry is a prompt and not an answer, so only two of the three are
    // offered.
    l.DropDownText = {QStringLiteral("bitte wählen"), QStringLiteral("Rot;1"), QStringLiteral("Grün;2")};
    l.Filter = QStringLiteral("rot");
    TFilterTextDLG eval(TFilterDlgStil::Auswertung);
    eval.Frage = &l;
    ScopedModalResponder r2([](QDialog* d) {
        auto* dlg = static_cast<TFilterTextDLG*>(d);
        EXPECT_EQ(dlg->ItemsListbox->count(), 2);
        // The stored "rot" differs from "Rot" only in case, which is enough to leave the entry
        // unticked here.
        EXPECT_EQ(dlg->ItemsListbox->item(0)->checkState(), Qt::Unchecked);
        // Clearing needs the OK click after it to reach the question; an empty choice also resets
        // the type to a blank.
        dlg->LoeschenBtn->click();
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&eval), 1);
    EXPECT_EQ(l.Filter, QString());
    EXPECT_EQ(l.FilterTyp, QLatin1Char(' '));
}

TEST(FilterTypDlg, ChoosesTheTypeOrKeepsIt) {
    TFrage w = frage(QLatin1Char('w'), 3);
    // Type 'u' belongs to the button at index 1, which must be preselected when the dialog opens.
    w.FilterTyp = QLatin1Char('u');
    TFilterTypDlg dlg(TFilterDlgStil::Urliste);
    dlg.Frage = &w;
    ScopedModalResponder r([](QDialog* d) {
        auto* dlg = static_cast<TFilterTypDlg*>(d);
        EXPECT_TRUE(dlg->Knoepfe.at(1)->isChecked());
        // Clearing the choice and confirming does not erase the type: with no button chosen the
        // question keeps its 'u'.
        dlg->LoeschenBtn->click();
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    EXPECT_EQ(w.FilterTyp, QLatin1Char('u'));
    // The same dialog object runs a second time, now with this responder; index 4 stands for 'i'.
    ScopedModalResponder r2([](QDialog* d) {
        auto* dlg = static_cast<TFilterTypDlg*>(d);
        dlg->Knoepfe.at(4)->setChecked(true);
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    EXPECT_EQ(w.FilterTyp, QLatin1Char('i'));
}

TEST(DatumsFltDlg, RangeOfTheAnswersAndTheFilter) {
    // Answers carry ISO dates in no particular order, and lines that are no date are skipped. The
    // earliest and latest form the range, here taken from the second and first of the three dates.
    EXPECT_EQ(AntwortDatumsspanne(QStringLiteral("2024-05-09\r\nkein Datum\r\n2023-12-31\r\n2024-01-02\r\n")),
              QStringLiteral("31.12.2023 - 09.05.2024"));
    EXPECT_EQ(AntwortDatumsspanne(QStringLiteral("nichts\r\n")), QString());

    TFrage f = frage(QLatin1Char('f'), 1);
    f.Datumsfeld = 1;
    TDatumsFltDlg dlg;
    dlg.Frage = &f;
    // The end is set to today first and then replaced by the range of the answers, so the order of
    // these two calls matters to the checks below.
    dlg.SetEndeDatum(QDate::currentDate());
    dlg.Setdatumsdaten(QStringLiteral("31.12.2023 - 09.05.2024"));
    EXPECT_EQ(dlg.DatenDatumsLbl->text(), QStringLiteral("Antworten: 31.12.2023 - 09.05.2024"));
    EXPECT_EQ(dlg.Start(), QDate(2023, 12, 31));
    EXPECT_EQ(dlg.Ende(), QDate(2024, 5, 9));
    ScopedModalResponder r([](QDialog* d) {
        auto* dlg = static_cast<TDatumsFltDlg*>(d);
        // Only the start is moved; the end still comes from the answers. The stored filter has no
        // blanks around its hyphen, unlike the range text.
        dlg->StartPicker->setDate(QDate(2024, 1, 1));
        dlg->OKBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&dlg), 1);
    EXPECT_EQ(f.Filter, QStringLiteral("01.01.2024-09.05.2024"));
    EXPECT_EQ(f.FilterTyp, QLatin1Char('1'));

    // Without date answers, and with a damaged filter, the dialog opens on today.
    TFrage g = frage(QLatin1Char('f'), 1);
    g.Filter = QStringLiteral("Unsinn");
    TDatumsFltDlg leer;
    leer.Frage = &g;
    leer.SetEndeDatum(QDate::currentDate());
    // None of these answers is a date, so the dialog receives an empty range and has nothing to
    // replace today with.
    leer.Setdatumsdaten(AntwortDatumsspanne(QStringLiteral("ja\r\nnein\r\n")));
    ScopedModalResponder r2([](QDialog* d) {
        auto* dlg = static_cast<TDatumsFltDlg*>(d);
        EXPECT_EQ(dlg->Start(), QDate::currentDate());
        // Here the clear button ends the dialog by itself with result 1, with no OK click, and
        // leaves an empty filter of type '0'.
        dlg->LoeschenBtn->click();
        return kDialogResult;
    });
    EXPECT_EQ(RunModal(&leer), 1);
    EXPECT_EQ(g.Filter, QString());
    EXPECT_EQ(g.FilterTyp, QLatin1Char('0'));
}
