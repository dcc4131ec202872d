// Paper numbers and page sizes.
#include "platform/print/papiercodes.h"

#include <QSizeF>

namespace {

// Numbers from this one up are made from a custom size: width and length in 0.1 mm.
constexpr int kEigeneGroesse = 1000000;
// Qt's ids are added to this base, so id 3 is stored as 259. The range lies above the system
// numbers 1 to 41 and far below the custom sizes.
constexpr int kQtId = 256;

TSystemPaper P(int nr, const char* name, const char* size, int w, int l) {
    return TSystemPaper{nr, QString::fromUtf8(name), QString::fromUtf8(size), w, l};
}

} // namespace

const QList<TSystemPaper>& SystemPapiere() {
    // Entries must stay in number order without gaps, because SystemPapier finds them by position.
    // Width may exceed length, as for Ledger (4318 x 2794), so the sides must not be sorted.
    static const QList<TSystemPaper> papiere{
        P(1, "Letter", "8½x11\"", 2159, 2794),
        P(2, "Letter Small", "8½x11\"", 2159, 2794),
        P(3, "Tabloid", "11x17\"", 2794, 4318),
        P(4, "Ledger", "17x11\"", 4318, 2794),
        P(5, "Legal", "8½x14\"", 2159, 3556),
        P(6, "Statement", "5½x8½\"", 1397, 2159),
        P(7, "Executive", "7¼x10½\"", 1842, 2667),
        P(8, "A3", "297x420mm²", 2970, 4200),
        P(9, "A4", "210x297mm²", 2100, 2970),
        P(10, "A4 (small)", "210x297mm²", 2100, 2970),
        P(11, "A5", "148x210mm²", 1480, 2100),
        P(12, "B4", "257x364mm²", 2570, 3640),
        P(13, "B5", "182x257mm²", 1820, 2570),
        P(14, "Folie", "8½x13\"", 2159, 3302),
        P(15, "Quarto", "215x275mm²", 2150, 2750),
        P(16, "10x14\"", "10x14\"", 2540, 3556),
        P(17, "11x17\"", "11x17\"", 2794, 4318),
        P(18, "Note", "8½x11\"", 2159, 2794),
        P(19, "Umschlag #9", "3⅞x8⅞\"", 984, 2254),
        P(20, "Umschlag #10", "4⅛x9½\"", 1048, 2413),
        P(21, "Umschlag #11", "4½x10⅜\"", 1143, 2635),
        P(22, "Umschlag #12", "4¾x11\"", 1207, 2794),
        P(23, "Umschlag #14", "5x11½\"", 1270, 2921),
        P(24, "C Sheet", "17x22\"", 4318, 5588),
        P(25, "D Sheet", "22x34\"", 5588, 8636),
        P(26, "E Sheet", "34x44\"", 8636, 11176),
        P(27, "Umschlag DL", "110x220mm²", 1100, 2200),
        P(28, "Umschlag C5", "162x229mm²", 1620, 2290),
        P(29, "Umschlag C3", "324x458mm²", 3240, 4580),
        P(30, "Umschlag C4", "229x324mm²", 2290, 3240),
        P(31, "Umschlag C6", "114x162mm²", 1140, 1620),
        P(32, "Umschlag C65", "114x229mm²", 1140, 2290),
        P(33, "Umschlag B4", "250x353mm²", 2500, 3530),
        P(34, "Umschlag B5", "176x250mm²", 1760, 2500),
        P(35, "Umschlag B6", "176x125mm²", 1760, 1250),
        P(36, "Italienischer Umschlag", "110x230mm²", 1100, 2300),
        P(37, "Umschlag Monarch", "3⅞x7½\"", 984, 1905),
        P(38, "Umschlag 6¾", "3⅝x6½\"", 921, 1651),
        P(39, "US Std. Fanfold", "14⅞x11\"", 3778, 2794),
        P(40, "German Std. Fanfold", "8½x12\"", 2159, 3048),
        P(41, "German Legal Fanfold", "8½x13\"", 2159, 3302),
    };
    return papiere;
}

const TSystemPaper* SystemPapier(int number) {
    const auto& l = SystemPapiere();
    // Number 9 reads index 8, A4. The pointer refers into the static table and stays valid while
    // the program runs.
    return number >= 1 && number <= l.size() ? &l.at(number - 1) : nullptr;
}

QPageSize PapierGroesse(int number) {
    if (const TSystemPaper* p = SystemPapier(number)) {
        const QPageSize::PageSizeId id = QPageSize::id(number);
        const QPageSize qt(id);
        // Qt's size of that number where it agrees with the table (within 1 mm), else the table's.
        if (id != QPageSize::Custom) {
            const QSizeF mm = qt.size(QPageSize::Millimeter);
            // Millimetres times ten give the table's 0.1 mm units. The sides are compared in
            // order, so a sheet of 2794 x 4318 does not pass for Ledger.
            if (qAbs(mm.width() * 10 - p->Width) <= 10 && qAbs(mm.height() * 10 - p->Length) <= 10)
                return qt;
        }
        // ExactMatch keeps Qt from taking a merely similar standard size. The name goes along
        // because PapierNummer needs it to find the entry again.
        return QPageSize(QSizeF(p->Width / 10.0, p->Length / 10.0), QPageSize::Millimeter, p->Name,
                         QPageSize::ExactMatch);
    }
    if (number >= kEigeneGroesse) {
        // Undoes the packing at the end of PapierNummer: 11002000 less the base is 10002000, which
        // splits into width 1000 and length 2000, that is 100 x 200 mm.
        const int w = (number - kEigeneGroesse) / 10000, l = (number - kEigeneGroesse) % 10000;
        if (w > 0 && l > 0)
            return QPageSize(QSizeF(w / 10.0, l / 10.0), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
        // A side of zero is no paper, so the base number itself gives an invalid size.
        return {};
    }
    if (number >= kQtId && number < kQtId + QPageSize::LastPageSize + 1) {
        const auto id = static_cast<QPageSize::PageSizeId>(number - kQtId);
        // Custom is an id without a size of its own, so its number ends as invalid below.
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    return {};
}

int PapierNummer(const QPageSize& size) {
    // PapierGroesse turns 0 back into an invalid size.
    if (!size.isValid())
        return 0;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const int w = qRound(mm.width() * 10), l = qRound(mm.height() * 10);
    // A size one of the system numbers names, with that number's Qt name where Qt has one.
    const int windows = size.windowsId();
    // Qt also knows Windows numbers above 41; those have no table entry and go on to the Qt id.
    if (windows >= 1 && windows <= 41)
        return windows;
    if (size.id() != QPageSize::Custom)
        return kQtId + static_cast<int>(size.id());
    // Size alone is not enough, since 1, 2 and 18 are all 2159 x 2794; the name tells them apart.
    for (const TSystemPaper& p : SystemPapiere())
        if (p.Width == w && p.Length == l && p.Name == size.name())
            return p.Number;
    // Each side gets four decimal digits, so the clamp keeps a long length from spilling into the
    // width, and at least 1 keeps the number readable for PapierGroesse. Sides over 999.9 mm are
    // stored as 999.9 mm. The largest result, 100999999, fits an int.
    return kEigeneGroesse + qBound(1, w, 9999) * 10000 + qBound(1, l, 9999);
}
