// What the screen tests of both web form designers share: the dialogs behind a row of buttons, and
// the way of a survey to its registration at the collection point double, each window checked.
#pragma once
#include "designerfixture.h"
#include "fensterpasst.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressdlg.h"
#include "webform/designer/tandlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// Clicks each button (enabled first) while a checker named after its text checks and cancels the
// dialogs it opens; the names of the dialogs seen.
inline QStringList KnopfDialogePruefen(const QList<QAbstractButton*>& knoepfe) {
    QStringList gesehen;
    for (QAbstractButton* b : knoepfe) {
        TModalPruefer pruefer(QStringLiteral("dialog_") +
                              b->text().remove(QLatin1Char('&')).simplified().replace(' ', '_'));
        b->setEnabled(true);
        b->click();
        gesehen << pruefer.Gesehen();
    }
    return gesehen;
}

// Answers the dialogs on the way to a registration at "Testpunkt" (with TANs when `tans`): the answer
// destination dialog, the TAN list and the registration wizard, whose pages are checked one by one.
// Other dialogs: 0 (not answered here).
inline int AnmeldungBeantworten(QDialog* d, bool tans) {
    using namespace Webform;
    if (auto* a = alsDialog<TDatenAdressDlgC>(d)) {
        a->ComboBox1->setCurrentIndex(a->ComboBox1->findText(QStringLiteral("Testpunkt")));
        a->ComboBox1Change();
        if (tans) {
            a->TANchk->setChecked(true);
            a->TANchkMouseUp();
        }
        FensterPruefen(*a, QStringLiteral("dsp_datenadresse_testpunkt"));
        a->AnmeldenBtn->click();
        return kDialogResult;
    }
    if (auto* t = alsDialog<TTanDlg>(d)) {
        t->ErzeugenBtn->click();
        t->OKBtn->click();
        return kDialogResult;
    }
    if (auto* w = alsDialog<TAnmeldWiz>(d)) {
        w->nextBtn->click();
        FensterPruefen(*w, QStringLiteral("anmelden_seite2"));
        w->VornamenEd->setText(QStringLiteral("Jo"));
        w->Namened->setText(QStringLiteral("Meier"));
        w->EmailEd->setText(QStringLiteral("jo.meier@example.org"));
        w->PwEd->setText(QStringLiteral("befrag1"));
        w->PwEd2->setText(QStringLiteral("befrag1"));
        w->ServerPwEd->setText(QStringLiteral("server1"));
        w->nextBtn->click();
        FensterPruefen(*w, QStringLiteral("anmelden_seite3"));
        w->fertigbtn->click();
        return kDialogResult;
    }
    return 0;
}
