// The coupling choice: which rows can join a choice, the width limit of combined variables, and
// taking a row out of the choice.
#include "main/eval/dialogs/koppldlg.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

QString marken(const TKoppelDlg& d) {
    QString s;
    for (int r = 1; r <= d.Zeilen(); ++r)
        s += d.Marke(r);
    return s;
}

} // namespace

TEST(KoppelDlg, MarksFollowTheChoice) {
    struct Fall {
        const char* name;
        bool kombination;
        QStringList typen;
        QString auswahl;
        QString marken;
    };
    const QStringList typen = {"a5", "a5", "a7", "w5", "s5", "f1", "m1"};
    const Fall faelle[] = {
        // Nothing chosen: every row of an allowed letter can be chosen; free text never.
        {"leer", false, typen, "", "     - "},
        // A single choice of 5 items couples only with single choices of 5 items.
        {"a5", false, typen, "1", "X -----"},
        {"a5 zwei", false, typen, "2;1", "XX-----"},
        // In combination mode any single choice joins while the total width stays within 32.
        {"kombiniert", true, typen, "1", "X  ----"},
        {"Breitengrenze", true, {"a20", "a10", "a5", "a2", "w2"}, "1;2", "XX- -"},
        {"Skala", false, typen, "5", "----X--"},
    };
    for (const Fall& f : faelle) {
        TKoppelDlg d;
        d.SetErlaubteTypen("sawm");
        d.Kombination = f.kombination;
        d.SetTypen(f.typen);
        d.SetAuswahl(f.auswahl);
        EXPECT_EQ(marken(d), f.marken) << f.name;
        EXPECT_EQ(d.KGrid->rowCount(), f.typen.size());
    }
}

TEST(KoppelDlg, ClicksJoinAndLeaveTheChoice) {
    TKoppelDlg d;
    d.SetErlaubteTypen("sawm");
    QStringList typen;
    for (int i = 0; i < 12; ++i)
        typen << "a4";
    d.SetTypen(typen);
    d.SetMerkmale(QStringList(12, "Frage"));
    d.SetAuswahl("12;3;2");
    d.ZeileKlicken(2);
    EXPECT_EQ(d.GetAuswahl(), "12;3");
    d.ZeileKlicken(5);
    EXPECT_EQ(d.GetAuswahl(), "12;3;5");
    EXPECT_EQ(d.Marke(5), "X");

    // A blocked row does not join.
    d.SetTypen(QStringList(12, "a4") << "f1");
    d.SetAuswahl("1");
    d.ZeileKlicken(13);
    EXPECT_EQ(d.GetAuswahl(), "1");
    // Clicks on the grid go to the same place.
    d.KGrid->cellClicked(3, 1);
    EXPECT_EQ(d.GetAuswahl(), "1;4");
}
