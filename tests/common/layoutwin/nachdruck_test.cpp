// The reprint mode of the layout window: a scale answer crosses the one box it names, also on a
// descending scale, and the heading and the closing text of every page open their own dialogs and
// menus, not the question builder.
#include "fensterfixture.h"
#include "qstringprint.h"

#include "common/layoutview/gestaltungsdialoge.h"
#include "common/surveydb/surveyschema.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class NachdruckTest : public FensterTest {
protected:
    // The boxes of question `frage` on the shown record's pages that carry a cross (field 12 "1").
    static QStringList angekreuzt(const TFormularGestaltungsForm& f, int frage) {
        QStringList kaesten;
        for (const QString& z : f.Ergebnis().Positionsliste.Zeilen) {
            const QStringList s = z.split(QLatin1Char(';'));
            if (s.size() >= 12 && s.at(0) == QLatin1String("k") && s.at(4) == QString::number(frage) &&
                s.at(11) == QLatin1String("1"))
                kaesten << s.at(5);
        }
        return kaesten;
    }
    // The first record of kind `art` on page `seite` whose field 11 is `feld11` (any when empty).
    static QStringList satz(const TFormularGestaltungsForm& f, const QString& art, int seite,
                            const QString& feld11 = {}) {
        for (const QString& z : f.Ergebnis().Positionsliste.Zeilen) {
            const QStringList s = z.split(QLatin1Char(';'));
            if (s.size() >= 11 && s.at(0) == art && s.at(1) == QString::number(seite) &&
                (feld11.isEmpty() || s.at(10) == feld11))
                return s;
        }
        return {};
    }
    // A mouse release (and with `doppel` a double click) at the middle of the record's rectangle.
    static void klick(TFormularGestaltungsForm& f, const QStringList& satz, Qt::MouseButton knopf, bool doppel) {
        const int x = (satz.at(6).toInt() + satz.at(8).toInt()) / 2, y = (satz.at(7).toInt() + satz.at(9).toInt()) / 2;
        const QPoint p(qRound(double(x) * f.PaintBox1->width() / f.Ergebnis().breite),
                       qRound(double(y) * f.PaintBox1->height() / f.Ergebnis().hoehe));
        QList<QEvent::Type> typen{QEvent::MouseButtonRelease};
        if (doppel)
            typen << QEvent::MouseButtonDblClick;
        for (auto typ : typen) {
            QMouseEvent e(typ, QPointF(p), f.PaintBox1->mapToGlobal(QPointF(p)), knopf,
                          typ == QEvent::MouseButtonRelease ? Qt::NoButton : knopf, Qt::NoModifier);
            QCoreApplication::sendEvent(f.PaintBox1, &e);
        }
    }
};

} // namespace

// Scale answers of value 2: the ascending scale crosses box 2, the descending scale of 7 steps its
// box 6 (the step that shows value 2), and each only that one.
TEST_F(NachdruckTest, AScaleAnswerCrossesTheOneBoxItNames) {
    Umfrage(QStringLiteral("ss"), 2, 2);
    Setze(1, QStringLiteral("descending"), true);
    ASSERT_EQ(tf->FragenDB().scalar(QStringLiteral("SELECT Itemcount FROM questions WHERE Nr = 1")).toInt(), 7);
    ASSERT_TRUE(tf->AntwortenDBOeffnen()) << tf->LastError().toStdString();
    auto feld = [this](int nr) {
        return SurveySchema::AntFeldName(
            tf->FragenDB().scalar(QStringLiteral("SELECT RefNrQ FROM questions WHERE Nr = ?"), {nr}).toInt());
    };
    ASSERT_TRUE(
        tf->AntwortenDB().exec(QStringLiteral("UPDATE answers SET \"%1\" = 2, \"%2\" = 2").arg(feld(1), feld(2))));
    auto f = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
    EXPECT_EQ(angekreuzt(*f, 1), QStringList{QStringLiteral("6")});
    EXPECT_EQ(angekreuzt(*f, 2), QStringList{QStringLiteral("2")});
}

// From the second page on, too, a double click on the heading or the closing text opens its own
// dialog and a right click there the text menu; a question still opens the builder.
TEST_F(NachdruckTest, HeadingAndClosingTextOpenTheirOwnDialogsOnEveryPage) {
    const TGestaltungsDialoge vorher = GestaltungsDialoge();
    QStringList geoeffnet;
    GestaltungsDialoge().FrageBearbeiten = [&](QWidget*, TTableForm&, int nr) {
        geoeffnet << QStringLiteral("Frage %1").arg(nr);
        return true;
    };
    GestaltungsDialoge().Hauptueberschrift = [&](QWidget*, TTableForm&, QString*) {
        geoeffnet << QStringLiteral("Überschrift");
        return false;
    };
    GestaltungsDialoge().Abschlusstext = [&](QWidget*, TTableForm&) {
        geoeffnet << QStringLiteral("Abschlusstext");
        return false;
    };
    Umfrage(QStringLiteral("awsmf"), 2, 3);
    ASSERT_TRUE(tf->AntwortenDBOeffnen()) << tf->LastError().toStdString();
    tf->SetInfo(QStringLiteral("appendix"), QStringLiteral("Vielen Dank für Ihre Teilnahme!"));
    writeFile(QStringLiteral("umfrage.pfm"), "[Page]\r\nColstarts=2\r\n");
    auto f = Fenster(TGestaltungsProgramm::Rohdatenliste, true);
    ASSERT_EQ(f->SeitenAnzahl(), 2);
    f->SeiteZeigen(2);
    const QStringList titel = satz(*f, QStringLiteral("h"), 2, QStringLiteral("t"));
    const QStringList schluss = satz(*f, QStringLiteral("h"), 2, QStringLiteral("z"));
    const QStringList frage = satz(*f, QStringLiteral("f"), 2);
    ASSERT_FALSE(titel.isEmpty());
    ASSERT_FALSE(schluss.isEmpty());
    ASSERT_FALSE(frage.isEmpty());

    klick(*f, titel, Qt::LeftButton, true);
    EXPECT_EQ(f->PageNrPnl->text(), QStringLiteral("t"));
    klick(*f, schluss, Qt::LeftButton, true);
    EXPECT_EQ(f->PageNrPnl->text(), QStringLiteral("z"));
    klick(*f, frage, Qt::LeftButton, true);
    EXPECT_EQ(geoeffnet, QStringList({QStringLiteral("Überschrift"), QStringLiteral("Abschlusstext"),
                                      QStringLiteral("Frage ") + frage.at(4)}));

    for (const QStringList& satz : {titel, schluss}) {
        klick(*f, satz, Qt::RightButton, false);
        EXPECT_TRUE(f->TextMenu->isVisible());
        EXPECT_FALSE(f->FragenMenu->isVisible());
        f->TextMenu->hide();
    }
    GestaltungsDialoge() = vorher;
}
