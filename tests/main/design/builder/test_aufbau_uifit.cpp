// The builder's text area as a user sees it: whether the previews or the text editor are shown,
// each heading stands once and no shown control lies over another.
#include "designfixture.h"
#include "common/controls/textfolie.h"
#include "main/design/builder/ov_form1.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <memory>

namespace {

// The shown labels below `wurzel` whose text, without markup and colon, is `text`.
int SichtbareUeberschriften(QWidget* wurzel, const QString& text) {
    int n = 0;
    for (QLabel* l : wurzel->findChildren<QLabel*>()) {
        QTextDocument d;
        d.setHtml(l->text());
        QString t = d.toPlainText().trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        if (l->isVisibleTo(wurzel->window()) && t == text)
            ++n;
    }
    return n;
}

// Pairs of shown children of `flaeche` that overlap, by object name or class and text.
QStringList Ueberdeckungen(QWidget* flaeche) {
    auto name = [](QWidget* w) {
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    };
    QList<QWidget*> kinder;
    for (QWidget* w : flaeche->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(flaeche->window()) && !w->geometry().isEmpty())
            kinder << w;
    QStringList paare;
    for (int i = 0; i < kinder.size(); ++i)
        for (int j = i + 1; j < kinder.size(); ++j)
            if (kinder.at(i)->geometry().intersects(kinder.at(j)->geometry()))
                paare << name(kinder.at(i)) + QStringLiteral(" / ") + name(kinder.at(j));
    return paare;
}

} // namespace

class AufbauUiFit : public DesignTest {};

TEST_F(AufbauUiFit, TextAreaShowsEachHeadingOnceWhetherPreviewOrEditor) {
    makeSurvey("aw");
    auto form = std::make_unique<TAufbauformneu>();
    form->SetRestrictions(0);
    form->show();
    QWidget* flaeche = form->KurzFolie->parentWidget();
    struct Fall {
        const char* wie;
        QWidget* klick; // clicked before the check; null: the previews as the window opens
    };
    for (const Fall& fall : {Fall{"previews", nullptr}, Fall{"short-text editor", form->KurzFolie},
                             Fall{"question-text editor", form->TextFolie1}}) {
        SCOPED_TRACE(fall.wie);
        if (fall.klick)
            QTest::mouseClick(fall.klick, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(SichtbareUeberschriften(flaeche, QStringLiteral("Kurzform")), 1);
        EXPECT_EQ(SichtbareUeberschriften(flaeche, QStringLiteral("Fragetext")), 1);
        EXPECT_EQ(Ueberdeckungen(flaeche), QStringList());
        if (fall.klick)
            form->CancelBtn->click();
    }
}
