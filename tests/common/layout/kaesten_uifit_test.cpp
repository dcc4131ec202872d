// Tick boxes of the paper form keep clear of each other and of the other questions: checked on the
// position records the page building writes (every box drawn as KastenUmriss says), for a table of
// question kinds and fonts, and on the printed PDF through pdftotext's word boxes.
#include "layoutfixture.h"

#include "tooltest.h"

#include <QRegularExpression>

namespace {

// Lays one questionnaire out in nine styles and checks the geometry of its tick boxes for each.
// Fragebogen prepares the survey once. Every style is then built from it, Saetze turns the
// position lines into records, and the test sorts these into boxes and question frames. The same
// build is also written as PDF, and Woerter reads the printed words back, so the boxes are held
// against an outside reading of the page as well as against the records. All rectangles share the
// page unit of 254 to the inch.
struct Satz {
    QChar art;
    int seite, spalte, frage, item;
    QRect r;
};

QList<Satz> Saetze(const TLayoutErgebnis& e) {
    QList<Satz> l;
    for (const QString& z : e.Positionsliste.Zeilen) {
        // Field 10 is the highest one read below, and ten fields need nine separators. Shorter
        // lines and those starting with "p;" are passed over.
        if (z.count(QLatin1Char(';')) < 9 || z.startsWith(QLatin1String("p;")))
            continue;
        // Fields 7 to 10 are left, top, right and bottom. QRect built from two points includes
        // both corners, so right() and bottom() give back exactly the numbers in the record: 100
        // and 140 stay 100 and 140, with a width of 41.
        Satz s{z.at(0), Feld(z, 2), Feld(z, 3), Feld(z, 5), Feld(z, 6),
               QRect(QPoint(Feld(z, 7), Feld(z, 8)), QPoint(Feld(z, 9), Feld(z, 10)))};
        l << s;
    }
    return l;
}

// The words of a PDF page with their boxes in page units, as pdftotext finds them.
QList<QPair<QString, QRect>> Woerter(const QString& pdf, int seite) {
    // The first and last page are the same number, which limits the output to one page; the final
    // "-" sends it to standard output.
    const ToolResult r = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
                                                             QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    // A function that returns a value can't use ASSERT, so a failed run goes on with whatever was
    // printed; the caller stops on an empty list.
    EXPECT_TRUE(r.ok()) << r.err.toStdString();
    QList<QPair<QString, QRect>> l;
    static const QRegularExpression wort(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // pdftotext gives points, 72 to the inch, and the records use 254 units to the inch: 36 points
    // become 127 units.
    auto e = [](const QString& pt) { return qRound(pt.toDouble() * 254.0 / 72.0); };
    for (auto it = wort.globalMatch(QString::fromUtf8(r.out)); it.hasNext();) {
        const auto m = it.next();
        l.append({m.captured(5), QRect(QPoint(e(m.captured(1)), e(m.captured(2))), QPoint(e(m.captured(3)), e(m.captured(4))))});
    }
    return l;
}

QString Text(const QRect& r) {
    return QStringLiteral("(%1,%2)-(%3,%4)").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom());
}

} // namespace

class KaestenUiFit : public LayoutTest {
protected:
    // One questionnaire with every kind of question that draws boxes, and texts between them.
    void Fragebogen() {
        // Sixteen letters for sixteen questions: question n has the n-th letter, and the numbers
        // passed to Setze below rely on that.
        Umfrage(QStringLiteral("aawsssssaamfAssa"), 16);
        // Five lines of which the middle three are empty, to match the Itemcount of 5 set wherever
        // this text is used.
        const QString ende = QStringLiteral("gar nicht\r\n\r\n\r\n\r\nsehr\r\n");
        Setze(1, QStringLiteral("Items"), QStringLiteral("ja\r\nnein\r\nweiß nicht\r\n"));
        Setze(1, QStringLiteral("Itemcount"), 3);
        QStringList zwoelf;
        for (int i = 1; i <= 12; ++i)
            zwoelf << QStringLiteral("Marke %1").arg(i);
        Setze(2, QStringLiteral("Items"), zwoelf.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        Setze(2, QStringLiteral("Itemcount"), 12);
        Setze(3, QStringLiteral("Sonstiges"), 1);
        Setze(4, QStringLiteral("Items"), ende);
        Setze(4, QStringLiteral("Itemcount"), 5);
        // Question 4 has the same labels without a Gruppe, so this scale is laid out both on its
        // own and inside a block.
        for (int nr : {6, 7, 8}) { // a block of end-labelled scales
            Setze(nr, QStringLiteral("Items"), ende);
            Setze(nr, QStringLiteral("Itemcount"), 5);
            Setze(nr, QStringLiteral("Gruppe"), 1);
        }
        for (int nr : {9, 10}) { // a block of single choices
            Setze(nr, QStringLiteral("Items"), QStringLiteral("oft\r\nselten\r\nnie\r\n"));
            Setze(nr, QStringLiteral("Itemcount"), 3);
            Setze(nr, QStringLiteral("Gruppe"), 2);
        }
        Setze(14, QStringLiteral("Items"), ende);
        Setze(14, QStringLiteral("Itemcount"), 5);
        Setze(14, QStringLiteral("Minskala"), -2);
        // Eleven empty strings with only the first and last filled. Joining gives ten line ends
        // and the added one makes eleven, the same as Itemcount.
        QStringList elf(11);
        elf[0] = QStringLiteral("schlecht");
        elf[10] = QStringLiteral("gut");
        Setze(15, QStringLiteral("Items"), elf.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        Setze(15, QStringLiteral("Itemcount"), 11);
        Setze(15, QStringLiteral("Minskala"), 0);
    }
};

TEST_F(KaestenUiFit, BoxesKeepClearOfEachOtherAndOfOtherQuestions) {
    Fragebogen();
    // A case changes a fresh standard style in place; the name is used only to label failures.
    struct Fall {
        const char* name;
        std::function<void(TLayoutStil&)> stil;
    };
    auto items = [](const char* name, int punkte, bool fett) {
        // Captured by value because the returned function runs after items() has returned and its
        // parameters are gone.
        return [=](TLayoutStil& s) {
            s.ItemsFont.Name = QString::fromLatin1(name);
            // Size 7 enters RundeGerade as 17.78 and size 14 as 35.56.
            s.ItemsFont.SetSize(RundeGerade(punkte * 2.54));
            s.ItemsFont.Bold = fett;
        };
    };
    const QList<Fall> faelle = {
        {"standard", [](TLayoutStil&) {}},
        {"scanner", [](TLayoutStil& s) { s.ScanPrep = true; }},
        {"design 1", [](TLayoutStil& s) { s.design = 1; }},
        {"raw list", [](TLayoutStil& s) { s = Stil(true); }},
        {"Arial 7", items("Arial", 7, false)},
        {"Arial 14 bold", items("Arial", 14, true)},
        {"Times 12, items 80 %", [&](TLayoutStil& s) { items("Times New Roman", 12, false)(s); s.ItemAbstand = 80; }},
        {"two columns, lines 80 %", [](TLayoutStil& s) { s.Spalten = 2; s.ZeilenAbstand = 80; s.ItemAbstand = 80; }},
        {"blank lines, separators", [](TLayoutStil& s) { s.Leerzeile = true; s.LeerSize = 50; s.Trennlinie = true; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Starting again from Stil() keeps the changes of one case out of the next. The survey
        // itself is shared by all cases.
        TLayoutStil s = Stil();
        fall.stil(s);
        const TLayoutErgebnis e = Bauen(s);
        const QList<Satz> saetze = Saetze(e);
        QList<Satz> kaesten, rahmen;
        // The record of a box is not the outline that gets drawn, and the outline depends on
        // ScanPrep, hence the conversion with the flag of this style. Frames are kept as recorded
        // and other kinds of record are dropped.
        for (const Satz& z : saetze) {
            if (z.art == QLatin1Char('k'))
                kaesten << Satz{z.art, z.seite, z.spalte, z.frage, z.item,
                                TPositionsliste::KastenUmriss(z.r.left(), z.r.top(), z.r.right(), z.r.bottom(), s.ScanPrep)};
            else if (z.art == QLatin1Char('f'))
                rahmen << z;
        }
        // Without boxes the loops below would pass with nothing checked.
        ASSERT_GT(kaesten.size(), 60);
        // On the printed page no word (a label, an item, a question) lies under a box.
        const QString pdf = Pdf(e);
        for (int seite = 1; seite <= int(e.seiten.size()); ++seite) {
            const auto woerter = Woerter(pdf, seite);
            ASSERT_FALSE(woerter.isEmpty());
            // The word's box is shrunk by one unit on each side, so rounding from points does not
            // count as covering: a word from 100 to 140 is tested as 101 to 139, and a box ending
            // at 100 passes.
            for (const Satz& k : kaesten)
                for (const auto& [wort, r] : woerter)
                    if (k.seite == seite && k.r.intersects(r.adjusted(1, 1, -1, -1))) {
                        ADD_FAILURE() << "box " << k.item << " of question " << k.frage << " " << Text(k.r).toStdString()
                                      << " covers \"" << wort.toStdString() << "\" " << Text(r).toStdString();
                    }
        }
        // Counts the failures of the geometry checks for this style. The limit is tested only
        // between boxes, so the box that reaches ten is still checked to its end.
        int fehler = 0;
        for (int i = 0; i < kaesten.size() && fehler < 10; ++i) {
            const Satz& k = kaesten.at(i);
            const QString wer = QStringLiteral("box %1 of question %2 on page %3 %4").arg(k.item).arg(k.frage).arg(k.seite).arg(Text(k.r));
            // Starting at i + 1 reports each pair once. The box is grown by one unit, which
            // demands a free unit between neighbours: with a right edge at 140, a box starting at
            // 141 fails and one starting at 142 passes.
            for (int j = i + 1; j < kaesten.size(); ++j) {
                const Satz& o = kaesten.at(j);
                // Boxes neither overlap nor share an edge.
                if (o.seite == k.seite && k.r.adjusted(-1, -1, 1, 1).intersects(o.r)) {
                    ADD_FAILURE() << wer.toStdString() << " meets box " << o.item << " of question " << o.frage << " "
                                  << Text(o.r).toStdString();
                    ++fehler;
                }
            }
            for (const Satz& f : rahmen) {
                if (f.seite != k.seite || f.spalte != k.spalte)
                    continue;
                // A question's own area begins 7 below its frame's top (the frame reaches up to it).
                const QRect inhalt(QPoint(f.r.left(), f.r.top() + 7), f.r.bottomRight());
                // For its own question a box is held to the top and bottom only, not to the sides.
                // With a frame top of 500 the area starts at 507: a box of this question may not
                // start at 506, while a box of the question above may still end there.
                if (f.frage == k.frage) {
                    if (k.r.top() < inhalt.top() || k.r.bottom() > inhalt.bottom()) {
                        ADD_FAILURE() << wer.toStdString() << " outside its question's area " << Text(inhalt).toStdString();
                        ++fehler;
                    }
                } else if (k.r.intersects(inhalt)) {
                    ADD_FAILURE() << wer.toStdString() << " reaches into question " << f.frage << " "
                                  << Text(inhalt).toStdString();
                    ++fehler;
                }
            }
        }
    }
}
