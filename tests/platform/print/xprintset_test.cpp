// The printer settings component on a printer system of the test's own (and on none): paper lists
// and numbers, settings the printer refuses, wanted settings with their replaced values, and the
// PDF printer without an installed printer.
#include "platform/print/druckersystem.h"
#include "platform/print/papiercodes.h"
#include "platform/print/printervars.h"
#include "platform/print/xprintset.h"

#include <QPrinter>
#include <gtest/gtest.h>

namespace {

// Runs TXPrintSet and the shared PrinterVars() both without a printer system of the test's own and
// on EinDrucker, a fake with one printer of known limits. A test that needs the fake hands it to
// SetDruckerSystem first and only then builds the TXPrintSet or calls ChangePrinter, so that
// papers, resolutions and limits come from it. The installed system and PrinterVars() outlive a
// test, so the fixture resets both afterwards.
class EinDrucker : public TDruckerSystem {
public:
    bool duplex = false;
    QStringList Drucker() const override { return {QStringLiteral("Etikettendrucker")}; }
    QString Standarddrucker() const override { return QStringLiteral("Etikettendrucker"); }
    // The order counts: a test fetches the label by its position, 2. The label's name is longer
    // than 32 characters so that the cut in FormName shows.
    QList<QPageSize> Papiere(const QString&) const override {
        return {QPageSize(QPageSize::Letter), QPageSize(QPageSize::A4),
                QPageSize(QSizeF(62, 100), QPageSize::Millimeter,
                          QStringLiteral("Adressetikett sehr lang benannt für die Versandabteilung"),
                          QPageSize::ExactMatch)};
    }
    QPageLayout Seite(const QString&) const override {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(4, 4, 4, 4));
    }
    // Different values across and down expose code that mixes up the axes.
    QPoint Aufloesung(const QString&) const override { return QPoint(300, 600); }
    // With this list empty, the capabilities still hold one resolution, the 300 x 600 from
    // Aufloesung.
    QList<int> Aufloesungen(const QString&) const override { return {}; }
    int MaxKopien(const QString&) const override { return 9; }
    bool Duplex(const QString&) const override { return duplex; }
    bool Farbe(const QString&) const override { return false; }
    std::unique_ptr<QPrinter> NeuerDrucker(const QString&) const override {
        auto p = std::make_unique<QPrinter>();
        p->setOutputFormat(QPrinter::PdfFormat);
        return p;
    }
};

class XPrintSetTest : public ::testing::Test {
protected:
    // The fake is taken away first; ChangePrinter comes after it so that PrinterVars() does not
    // stay on the fake's printer.
    void TearDown() override {
        SetDruckerSystem(nullptr);
        PrinterVars().ChangePrinter();
    }
};

} // namespace

TEST_F(XPrintSetTest, WithoutPrintersThePdfPrinterOffersTheSystemPapers) {
    TXPrintSet x;
    EXPECT_FALSE(x.PrintersAvailable());
    EXPECT_EQ(x.CurrentPrinter(), -1);
    EXPECT_EQ(x.DefaultPrinter(), -1);
    EXPECT_EQ(x.CurrentSettings().Paper(), 9);
    EXPECT_EQ(x.CurrentSettings().Orientation(), 0);
    EXPECT_EQ(x.CurrentSettings().Duplex(), TDuplexMode::DuplexOff);
    const TPrinterPaper& p = x.Capabilities().PrinterPaper;
    ASSERT_EQ(p.Count(), 41);
    struct Zeile {
        int nr;
        const char* name;
        // Tenths of a millimetre: 2100 x 2970 is A4's 210 x 297 mm.
        int w, l;
    };
    for (const Zeile z : {Zeile{1, "Letter", 2159, 2794}, Zeile{9, "A4", 2100, 2970}, Zeile{27, "Umschlag DL", 1100, 2200}}) {
        const int i = p.GetIndex(z.nr);
        EXPECT_EQ(p.GetName(i), QString::fromUtf8(z.name));
        EXPECT_EQ(p.GetWidth(i), z.w);
        EXPECT_EQ(p.GetLength(i), z.l);
    }
    EXPECT_EQ(SystemPapier(9)->Size, QStringLiteral("210x297mm²"));
    // Valid positions run from 0 to 40; outside them the list answers with an empty name or the
    // number 0.
    EXPECT_EQ(p.GetName(41), QString());
    EXPECT_EQ(p.GetNumber(-1), 0);
    // Paper, orientation and copies reach the PDF printer.
    x.CurrentSettings().SetPaper(8);
    x.CurrentSettings().SetOrientation(1);
    x.CurrentSettings().SetCopies(3);
    EXPECT_EQ(x.Drucker().pageLayout().pageSize().id(), QPageSize::A3);
    EXPECT_EQ(x.Drucker().pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(x.Drucker().copyCount(), 3);
    EXPECT_EQ(PrinterVars().DruckerName(), QStringLiteral("kein Drucker"));
}

TEST_F(XPrintSetTest, PaperNumbersAreTheStyleFilesNumbersWithStableOnesBeyond) {
    EXPECT_EQ(PapierNummer(QPageSize(QPageSize::A4)), 9);
    EXPECT_EQ(PapierNummer(QPageSize(QPageSize::Letter)), 1);
    EXPECT_EQ(PapierGroesse(9).id(), QPageSize::A4);
    EXPECT_EQ(PapierGroesse(27).size(QPageSize::Millimeter), QSizeF(110, 220));
    for (QPageSize::PageSizeId id : {QPageSize::A6, QPageSize::B0, QPageSize::Envelope10}) {
        const int n = PapierNummer(QPageSize(id));
        EXPECT_EQ(PapierGroesse(n).id(), id) << n;
    }
    // A size known only by its measurements gets a number from 256 up, and that number must lead
    // back to 62 x 100 mm.
    const int eigen = PapierNummer(QPageSize(QSizeF(62, 100), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    EXPECT_GE(eigen, 256);
    EXPECT_EQ(PapierGroesse(eigen).size(QPageSize::Millimeter), QSizeF(62, 100));
    // 0 is no paper, so callers have to expect an invalid page size.
    EXPECT_FALSE(PapierGroesse(0).isValid());
}

// Covers two ways to change settings: a setter of TCurrentSettings keeps the old value when the
// printer refuses the new one, while TNewSettings takes several wishes at once, overwrites refused
// ones with usable values and names them in LastSetFailures.
TEST_F(XPrintSetTest, SettingsThePrinterCannotTakeAreRefusedOrReplacedAndNamed) {
    SetDruckerSystem(std::make_unique<EinDrucker>());
    TXPrintSet x;
    ASSERT_TRUE(x.PrintersAvailable());
    EXPECT_EQ(x.CurrentPrinter(), 0);
    TCurrentSettings& c = x.CurrentSettings();
    c.SetPaper(9);
    EXPECT_EQ(c.Paper(), 9);
    EXPECT_EQ(c.Record().DevMode.FormName, QStringLiteral("A4"));
    c.SetPaper(5); // Legal is not offered
    EXPECT_EQ(c.Paper(), 9);
    const int etikett = x.Capabilities().PrinterPaper.GetNumber(2);
    c.SetPaper(etikett);
    // FormName is cut to 32 characters: "Adressetikett sehr lang benannt" has 31, so the blank
    // after it is the last one kept.
    EXPECT_EQ(c.Record().DevMode.FormName, QStringLiteral("Adressetikett sehr lang benannt "));
    EXPECT_EQ(c.Record().DevMode.FormName.size(), 32);
    c.SetCopies(0);
    EXPECT_EQ(c.Copies(), 1);
    c.SetCopies(9);
    EXPECT_EQ(c.Copies(), 9);
    c.SetCopies(10);
    // 9 is the fake's MaxKopien, so 10 is refused and the earlier 9 stays.
    EXPECT_EQ(c.Copies(), 9);
    c.SetDuplex(TDuplexMode::DuplexVertical);
    EXPECT_EQ(c.Duplex(), TDuplexMode::DuplexOff) << "a printer without duplex";
    c.SetColor(true);
    EXPECT_FALSE(c.Color());
    ASSERT_EQ(x.Capabilities().PrinterResolution.Count(), 1);
    EXPECT_EQ(x.Capabilities().PrinterResolution.GetHRes(0), 300);
    EXPECT_EQ(x.Capabilities().PrinterResolution.GetVRes(0), 600);

    TNewSettings& n = x.NewSettings();
    n.WantCopies = 0;
    n.WantPaper = 5;
    n.WantDuplex = TDuplexMode::DuplexHorizontal;
    n.WantColor = true;
    n.WantTray = 3;
    n.WantResolutionIndex = 4;
    // The result is true although each wish is refused, so failures have to be read from
    // LastSetFailures.
    EXPECT_TRUE(n.SetNewPrinterSettings());
    EXPECT_EQ(n.LastSetFailures, unsigned(sfCopies | sfPaper | sfDuplex | sfColor | sfTray | sfResolution));
    EXPECT_EQ(n.WantCopies, 1);
    EXPECT_EQ(n.WantPaper, 9);
    EXPECT_EQ(n.PaperName(), QStringLiteral("A4"));
    EXPECT_EQ(n.PaperWidth(), 2100);
    EXPECT_EQ(c.Paper(), 9) << "the current settings read back from the printer";
}

TEST_F(XPrintSetTest, PageValuesTakeEachAxisFromThePageSizeInMillimetres) {
    SetDruckerSystem(std::make_unique<EinDrucker>());
    PrinterVars().ChangePrinter();
    PrinterVars().SetPapier(QPageSize(QPageSize::Letter));
    PrinterVars().SetOrientation(QPageLayout::Portrait);
    // Letter is 215.9 x 279.4 mm, hence 2159 x 2794 tenths; in landscape the longer side becomes
    // the width.
    EXPECT_EQ(PrinterVars().PaperWidth(), 2159);
    EXPECT_EQ(PrinterVars().PaperHeight(), 2794) << "not from the 300 dpi across";
    PrinterVars().SetOrientation(QPageLayout::Landscape);
    EXPECT_EQ(PrinterVars().PaperWidth(), 2794);
    EXPECT_EQ(PrinterVars().DruckerName(), QStringLiteral("Etikettendrucker"));
}
