// The evaluation window: choosing features, the options, the counting run and the option handlers.
#include "main/eval/window/auswertform.h"

#include "common/base/prompt.h"
#include "common/base/htmlurl.h"
#include "common/base/textutils.h"
#include "common/controls/colorscheme.h"
#include "common/counting/zaehlform.h"
#include "common/surveydb/tableform.h"
#include "common/surveydb/texttags.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/core/tabellen.h"
#include "main/eval/core/zeilenmodell.h"
#include "main/eval/window/auswertform_intern.h"
#include "main/eval/window/statinfo.h"
#include "main/eval/charts/ovtchart.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>

using namespace AuswertIntern;

namespace {

// A null pointer counts as no match, so callers can pass a feature that does not exist or is
// switched off.
bool istTyp(const TMM* m, char typ) { return m && m->ftyp == QLatin1Char(typ); }

} // namespace

// --------------------------------------------------------------------------------- features

void TAuswertform::spinEdChanged(int merkmal) {
    // An empty spin text, as when the user has just cleared the number, changes nothing. Otherwise
    // the question is chosen first, then counted, then drawn, because each step uses the result of
    // the one before. During a koppelLauf_ the count is left out and the caller counts once at the
    // end.
    QSpinBox* spin = merkmalSpin(merkmal);
    if (!mmA_ || spin->text().isEmpty())
        return;
    beschriftungsQuelle_ = true;
    MerkmalWaehlen(spin, true);
    (merkmal == 2 ? MM2NumEd : MM1NumEd)->setText(QString::number(spin->value()));
    // With "sofort" the tables follow the new feature at once.
    if (soCount->isChecked() && !koppelLauf_)
        CountBtnClick();
    grafikNachMerkmal();
}

// Returns true if the chart was redrawn. merkmal2BtnClick relies on this result to refresh the
// chart buttons itself when nothing was drawn.
bool TAuswertform::grafikNachMerkmal() {
    if (koppelLauf_ || beschaeftigt_)
        return false;
    const int seite = aktuelleSeite();
    if (seite != SeiteGrafik && seite != SeiteDruck && seite != SeiteDoku)
        return false;
    GrafikZeichnen();
    return true;
}

void TAuswertform::MerkmalWaehlen(QSpinBox* spinEd, bool erzwingen) {
    Q_UNUSED(erzwingen);
    // The spin's "tag" property tells which feature it serves: 2 means B, and everything else, a
    // missing property included, means A.
    const int merkmal = spinEd->property("tag").toInt() == 2 ? 2 : 1;
    TMM* m = mm(merkmal);
    if (!m)
        return;
    // A number beyond the last question selects the last one. With no questions at all the result
    // is 0, which leads into the branch for "no question" below.
    const int nr = std::clamp(spinEd->value(), 0, frageAnzahl());
    // The sort order belongs to the question shown: it starts unsorted for a new one.
    if (merkmal == 2 || nr != m->fNr)
        SetSortierung(0);
    // Dropped before the edit's handler runs. For feature A, ZaehlungVerwerfen then finds nothing
    // left to discard and starts no count of its own. For feature B the count hangs on A's mark,
    // so the handler still has to discard it.
    m->SetAusgezaehlt(false);
    // The chart's replacement texts belong to the feature shown before.
    if (aktiverChart_) {
        aktiverChart_->LegendenTexte.clear();
        aktiverChart_->AchsenTexte.clear();
    }
    QLineEdit* ed = merkmal == 2 ? mm2Ed : mm1Ed;
    // The edit's handler runs once for every choice below, also for a question whose text reads
    // as the one shown before: the buttons belong to the question, not to its text.
    const QSignalBlocker stumm(ed);
    if (nr < 1) {
        // Number 0 with type '@' stands for no question. For feature B this also ends the work
        // with two features, while feature A stays in place, merely empty.
        m->SetNr(0);
        m->SetTyp(QLatin1Char('@'));
        ed->clear();
        merkmalEdAendern(merkmal);
        if (merkmal == 2)
            SetZweiMerkmale(false);
    } else {
        const TFrage* f = frage(nr);
        if (!f)
            return;
        // The class settings of the question chosen now (not of the one before).
        QSpinBox* klassen = merkmal == 2 ? KlassenSpinEdB : KlassenSpinEdA;
        QCheckBox* manuell = merkmal == 2 ? KlassenChkB : KlassenChkA;
        {
            // The stored settings are put in without signals, so that loading a question does not
            // look like the user changing its classes. A question without a class number gets 2.
            const QSignalBlocker b1(klassen), b2(manuell);
            klassen->setValue(f->KlassenZahl > 0 ? f->KlassenZahl : 2);
            manuell->setChecked(f->userKlassen);
        }
        m->SetUserKlassen(f->userKlassen);
        m->SetKlassenZahl(klassen->value());
        m->SetKlUntergrenze(f->usrKlUntergrenze);
        (merkmal == 2 ? GrenzBPnl : GrenzAPnl)->setVisible(f->userKlassen);
        if (FrageTyp::IstZahl(f->Typ) && f->userKlassen) {
            TGridModel* g = klassenModell(merkmal);
            // Row 0 holds the heading, so n classes need n + 1 rows, and class i takes its text
            // from list entry i - 1. With 4 classes the grid has 5 rows and rows 1 to 4 show
            // entries 0 to 3. A group text goes first; without one, the number at the end of the
            // class text is used, or nothing if there are no class texts. klassenGridSpalte later
            // hands this column to the count.
            g->SetSize(3, klassen->value() + 1);
            g->SetCell(2, 0, QStringLiteral("Nutzerklassen"));
            for (int i = 1; i <= klassen->value(); ++i)
                g->SetCell(2, i, f->GruppenText.value(i - 1).isEmpty()
                                     ? (f->KlassenText.isEmpty() ? QString() : QString::number(ZahlAmEnde(f->KlassenText.value(i - 1))))
                                     : f->GruppenText.value(i - 1));
            (merkmal == 2 ? GrenzBEd : GrenzAEd)->setText(QString::number(f->usrKlUntergrenze));
        }
        // Number, type and text must be in place before the handler is called: it compares fNr
        // with the number remembered in the edit, copies the text and sets the buttons by type.
        m->SetNr(nr);
        m->SetTyp(f->Typ);
        ed->setText(StripTextMarks(f->FrageText));
        merkmalEdAendern(merkmal);
        // The handler switches feature B on when the question number has changed. This call covers
        // the case that the same question is chosen again while B was off.
        if (merkmal == 2)
            SetZweiMerkmale(true);
    }
    // Uses m->fNr and not nr, so the grid follows what the feature really holds, which is 0 after
    // the choice of no question.
    ChangeGruppenGrid(merkmal, m->fNr);
    GrafikButtonsAnpassen();
}

// The edit's "tag" remembers the question last handled here. The count is discarded if the number
// differs from it, while name and buttons are refreshed on each call.
void TAuswertform::merkmalEdAendern(int merkmal) {
    QLineEdit* ed = merkmal == 2 ? mm2Ed : mm1Ed;
    TMM* m = mm(merkmal);
    if (!m)
        return;
    if (ed->property("tag").toInt() != m->fNr) {
        ZaehlungVerwerfen(false);
        if (merkmal == 2 && m->fNr > 0)
            SetZweiMerkmale(true);
    }
    ed->setProperty("tag", m->fNr);
    merkmalName_[merkmal - 1] = ed->text();
    merkmalSchaltflaechen();
    // A question that cannot be evaluated leaves the panel text alone, since freiSeiteZeigen
    // writes its own notice there.
    if (m->fauswertbar)
        (merkmal == 2 ? mmBTextPnl : mmATextPnl)->setText(ed->text());
}

void TAuswertform::merkmalSchaltflaechen() {
    // Feature B has a say in the buttons only while two features are in use; its object may still
    // hold a question after it was switched off.
    const TMM* b = zweiMerkmale_ ? mmB_.get() : nullptr;
    const TMM* a = mmA_.get();
    StatistikBtn->setEnabled(istTyp(a, 's') || istTyp(a, 'm') || istTyp(b, 's') || istTyp(b, 'm'));
    auto sonstiges = [this](const TMM* m) {
        const TFrage* f = m ? frage(m->fNr) : nullptr;
        return f && f->Sonstiges;
    };
    // If the button is disabled it must also lose its check mark, because CountBtnClick looks at
    // isChecked alone and would otherwise go on to show the other answers.
    SonstigeBtn->setEnabled(sonstiges(a) || sonstiges(b));
    if (!SonstigeBtn->isEnabled())
        SonstigeBtn->setChecked(false);
    // Both boxes need a feature of type 'w' and percentages switched on. This is why
    // ProzentChkClick calls this method again after changing prozent_.
    const bool mehrfach = istTyp(a, 'w') || istTyp(b, 'w');
    GWCheck->setEnabled(mehrfach && prozent_);
    istStichprobeCbx->setEnabled(mehrfach && prozent_);
    if (!GWCheck->isEnabled())
        GWCheck->setChecked(false);
    if (!istStichprobeCbx->isEnabled())
        istStichprobeCbx->setChecked(false);
}

// Returning true swallows the event, and returning false or going on to the base class lets the
// widget have it. The blocks are tested in order, so an earlier one that returns hides the event
// from those below.
bool TAuswertform::eventFilter(QObject* watched, QEvent* e) {
    // Events that come while the window is still being built (a resize of a panel made early) find
    // parts of it not yet made: they are left to the parts themselves.
    if (!aufgebaut_)
        return QDialog::eventFilter(watched, e);
    if (watched == chartFlaeche_ && chartFlaeche_) {
        // Setting the panel's geometry gives it a resize of its own, which the next block uses to
        // lay out the chart and its tiles.
        if (e->type() == QEvent::Resize)
            chartPnl->setGeometry(ChartPanelRechteck(chartFlaeche_->size()));
        return false;
    }
    // The chart fills its panel (unless the four tiles share it) and scales with its width.
    if (watched == chartPnl) {
        if (e->type() == QEvent::Resize) {
            if (!VierGrafiken)
                Chart1->setGeometry(chartPnl->rect());
            KachelnAnordnen();
            DiagrammSkalieren();
        }
        return false;
    }
    // Colours dragged from the strip onto the chart.
    if (farbEreignis(watched, e))
        return true;
    // The chart's mouse.
    if (watched == Chart1 && Chart1 && e->type() >= QEvent::MouseButtonPress && e->type() <= QEvent::MouseMove)
        return chartMaus(Chart1, e);
    // A click on the number of the saved evaluation opens the list of saved evaluations.
    if (watched == AuswertNrLbl && e->type() == QEvent::MouseButtonRelease) {
        AuswertungenBearbeiten();
        return true;
    }
    // The feature edits take no typing: Enter or a double-click opens the question list.
    if (watched == mm1Ed || watched == mm2Ed) {
        const int merkmal = watched == mm2Ed ? 2 : 1;
        switch (e->type()) {
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter)
                fragenListeOeffnen(merkmal);
            // Tab and Backtab pass so that the keyboard can still leave the edit; all other keys
            // are swallowed, Enter after opening the list.
            return !(k == Qt::Key_Tab || k == Qt::Key_Backtab);
        }
        case QEvent::MouseButtonDblClick: fragenListeOeffnen(merkmal); return true;
        case QEvent::MouseButtonPress:
            // The timer learns which feature was pressed before it starts. Releasing the button
            // stops it, so it runs out only if the button is held down.
            Timer1->setProperty("tag", merkmal);
            Timer1->start();
            return false;
        case QEvent::MouseButtonRelease: Timer1->stop(); return false;
        case QEvent::InputMethod:
        case QEvent::Drop: return true;
        default: return false;
        }
    }
    // Enter in a spin edit counts.
    if ((watched == MM1SpinEd || watched == MM2SpinEd) && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            // Swallowing Enter also keeps it from reaching the dialog, where Qt would press the
            // default button.
            CountBtnClick();
            grafikNachMerkmal();
            return true;
        }
    }
    // These mouse calls do not consume the event: it runs on to the end, and the spin box still
    // handles the click. A double-click on either spin box swaps the two features.
    if (watched == MM1SpinEd && e->type() == QEvent::MouseButtonPress)
        MM1SpinEdClick();
    if (watched == MM1SpinEd && e->type() == QEvent::MouseButtonDblClick)
        MM1SpinEdDblClick();
    if (watched == MM2SpinEd && e->type() == QEvent::MouseButtonDblClick)
        MM1SpinEdDblClick();
    // The question list: Enter, leaving it or a mouse-up choose.
    if (watched == FragenLbx || watched == FragenLbx->viewport()) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                fragenListeGewaehlt();
                return true;
            }
            if (k == Qt::Key_Escape) {
                // Escape closes the list without a choice. A choice still queued by the loss of
                // focus finds the list hidden and does nothing.
                fragenListeParken();
                return true;
            }
        }
        if (e->type() == QEvent::MouseButtonRelease && watched == FragenLbx->viewport()) {
            // Deferred until the list has handled the release itself, so that its current row is
            // settled when it is read.
            QTimer::singleShot(0, this, [this] { fragenListeGewaehlt(); });
            return false;
        }
        if (e->type() == QEvent::FocusOut && FragenLbx->isVisible())
            QTimer::singleShot(0, this, [this] { fragenListeGewaehlt(); });
    }
    return QDialog::eventFilter(watched, e);
}

int TAuswertform::FragenListeFuer() const {
    // fragenListeFuer_ keeps its value after Escape, so visibility decides whether there is a
    // feature to report.
    return FragenLbx->isVisible() ? fragenListeFuer_ : 0;
}

void TAuswertform::fragenListeOeffnen(int merkmal) {
    // Feature B's panel may just have been shown: the list opens where its edit now stands.
    if (QLayout* l = layout())
        l->activate();
    QLineEdit* ed = merkmal == 2 ? mm2Ed : mm1Ed;
    fragenListeFuer_ = merkmal;
    const QPoint unten = ed->mapTo(this, QPoint(0, ed->height()));
    // The list gets the room below the edit, but at least 120 pixels, and is no taller than its
    // rows need. With rows of 20 pixels, 5 questions give 110; 100 questions with 300 free give
    // 300. The minimum of 16 covers an empty list, whose row hint is -1.
    const int frei = height() - unten.y() - 10;
    const int zeile = std::max(16, FragenLbx->sizeHintForRow(0));
    const int h = std::min(zeile * FragenLbx->count() + 10, std::max(120, frei));
    FragenLbx->setGeometry(std::max(0, unten.x() - 58), unten.y(), ed->width() + 59, h);
    grundFarbe(FragenLbx, ed->palette().color(QPalette::Base));
    // Rows count from 0 and questions from 1; with no question chosen, the first row is marked.
    FragenLbx->setCurrentRow(std::max(0, merkmalSpin(merkmal)->value() - 1));
    FragenLbx->show();
    FragenLbx->raise();
    FragenLbx->setFocus();
}

void TAuswertform::fragenListeParken() {
    FragenLbx->hide();
}

void TAuswertform::fragenListeGewaehlt() {
    // Enter, a mouse release and the loss of focus can all report the same choice. The first call
    // clears the target and hides the list, so later ones end here.
    if (!FragenLbx->isVisible() || fragenListeFuer_ == 0)
        return;
    const int merkmal = fragenListeFuer_;
    fragenListeFuer_ = 0;
    fragenListeParken();
    MerkmalAusListe(merkmal);
}

void TAuswertform::MerkmalAusListe(int merkmal) {
    beschriftungsQuelle_ = true;
    // Without a current row this gives 0, which means no question.
    const int nr = FragenLbx->currentRow() + 1;
    {
        // One count at the end, not one per step.
        const bool vorher = koppelLauf_;
        // The old value is restored instead of a plain false, so that a coupling run already under
        // way is not ended here. If the spin box already shows this number it sends no signal, but
        // the count below still takes place.
        koppelLauf_ = true;
        merkmalSpin(merkmal)->setValue(nr);
        koppelLauf_ = vorher;
    }
    // Tested after the new number is set, so the type is that of the question just chosen.
    if (TMM* m = mm(merkmal); m && m->ftyp == QLatin1Char('m')) {
        QCheckBox* manuell = merkmal == 2 ? KlassenChkB : KlassenChkA;
        manuell->setChecked(false);
        m->SetUserKlassen(false);
        KlassenAendern(merkmal);
    }
    SonstigeBtn->setChecked(false);
    koppelGrafik_ = false;
    CountBtnClick();
    grafikNachMerkmal();
}

void TAuswertform::MerkmalNachNummer(int merkmal, int nummer) {
    const int n = FragenLbx->count();
    if (n == 0)
        return;
    // Out-of-range numbers are moved to the nearest question: with 40 questions, 0 selects
    // question 1 and 99 selects question 40. The list need not be visible, as MerkmalAusListe
    // reads just its current row.
    FragenLbx->setCurrentRow(std::clamp(nummer - 1, 0, n - 1));
    MerkmalAusListe(merkmal);
}

void TAuswertform::SetZweiMerkmale(bool an) {
    if (an == zweiMerkmale_)
        return;
    zweiMerkmale_ = an;
    KreuzBtn->setEnabled(an);
    mm2TablePnl->setVisible(an);
    if (QWidget* b = GruppenBPnl->parentWidget())
        b->setVisible(an);
    {
        // The button only follows the state here; with its signal blocked, its click handler is
        // not started again from within.
        const QSignalBlocker block(merkmal2Btn);
        merkmal2Btn->setChecked(an);
    }
    Merkmaletauschen1->setEnabled(an);
    // Feature B's edit in its colour only while it is in use.
    AuswertIntern::grundFarbe(mm2Ed, an ? ColorScheme[csAccentB] : GetFormColor());
    merkmalSchaltflaechen();
}

void TAuswertform::freiSeiteZeigen(int merkmal, bool auswertbar) {
    QTableView* tab = merkmal == 2 ? AustabelleB : AustabelleA;
    QFrame* frei = merkmal == 2 ? FreiAntPnlB : FreiAntPnlA;
    tab->setVisible(auswertbar);
    if (merkmal == 1)
        SonstigeLbl->setText(QStringLiteral("freie Antworten"));
    frei->setVisible(!auswertbar);
    // The table panel names its question, or says that a free question is not counted.
    (merkmal == 2 ? mmBTextPnl : mmATextPnl)
        ->setText(auswertbar ? (merkmal == 2 ? mm2Ed : mm1Ed)->text() : QStringLiteral("freie Frage ist nicht auswertbar"));
    if (!auswertbar) {
        (merkmal == 2 ? StatistikPnlB : StatistikPnlA)->hide();
        (merkmal == 2 ? mm2TablePnl : mm1TablePnl)->setMaximumWidth(QWIDGETSIZE_MAX);
    }
}

// ---------------------------------------------------------------------------- options

void TAuswertform::SetProzentual(bool an) {
    if (an == prozent_)
        return;
    // Set before the check boxes, so that a call coming back from them with the same value ends at
    // the test above.
    prozent_ = an;
    for (TMM* m : {mmA_.get(), mmB_.get()})
        if (m)
            m->fProzentual = an;
    ProzentChk->setChecked(an);
    KreuzProzentChk->setChecked(an);
    ZaehlungVerwerfen(false);
}

void TAuswertform::SetBeschriften(bool an) {
    if (an == beschriften_)
        return;
    // Labels do not alter any numbers, so the count stays valid here, unlike with percentages or
    // empty answers.
    beschriften_ = an;
    for (TMM* m : {mmA_.get(), mmB_.get()})
        if (m)
            m->fBeschriftung = an;
}

void TAuswertform::SetOhneAntwort(bool an) {
    ohneAntwort_ = an;
    // The box must be set before the count is discarded: that may count again at once, and
    // zaehlOptionenSetzen reads the box.
    mitLeerChk->setChecked(an);
    for (TMM* m : {mmA_.get(), mmB_.get()})
        if (m)
            m->SetInclNos(an);
    ZaehlungVerwerfen(false);
}

void TAuswertform::SetSortierung(int zustand) {
    // Reduced to 1, -1 or 0 by sign, so 5 becomes 1 and -3 becomes -1. The menu entry is set even
    // if the order stays the same.
    const int z = zustand > 0 ? 1 : zustand < 0 ? -1 : 0;
    (z == 0 ? nichtsortieren1 : z > 0 ? aufsteigend1 : absteigend1)->setChecked(true);
    if (z == sortierung_)
        return;
    sortierung_ = z;
    // Only the order changes: the tables are filled again from the last count.
    if (mmA_ && mmA_->fausgezaehlt) {
        TabelleFuellen(mmA_.get(), TabelleA);
        if (zweiMerkmale_ && mmB_ && mmB_->fausgezaehlt)
            TabelleFuellen(mmB_.get(), TabelleB);
    }
}

// --------------------------------------------------------------------------- counting

bool TAuswertform::IstAusgezaehlt() const {
    if (!mmA_)
        return false;
    return zweiMerkmale_ && mmB_ ? mmA_->fausgezaehlt && mmB_->fausgezaehlt : mmA_->fausgezaehlt;
}

// Feature A's mark stands for the whole count. If it already has the wanted state nothing happens,
// so several changes in a row cause no needless counts. Discarding a valid count starts a new one
// if "sofort" is on and no coupling is running.
void TAuswertform::ZaehlungVerwerfen(bool ausgezaehlt) {
    if (!mmA_ || mmA_->fausgezaehlt == ausgezaehlt)
        return;
    mmA_->SetAusgezaehlt(ausgezaehlt);
    if (!ausgezaehlt && soCount->isChecked() && !koppelLauf_)
        CountBtnClick();
}

void TAuswertform::neuZaehlen() {
    if (!mmA_)
        return;
    // Marked as counted first, so that ZaehlungVerwerfen sees a change and does not return early.
    // Thus "sofort" counts again even if the last count was already discarded.
    mmA_->SetAusgezaehlt(true);
    ZaehlungVerwerfen(false);
}

void TAuswertform::CountBtnClick() {
    if (!mmA_ || koppelLauf_)
        return;
    DiagrammSeitenErgaenzen();
    if (zweiMerkmale_) {
        for (int m : {1, 2})
            if (TMM* x = mm(m); x && !x->fauswertbar && x->fNr > 0 && m == freiSeite_)
                FreieAntwortenZeigen(m == 2 ? FreiTexteB : FreiTexteA, x->fNr);
        KreuzAuszaehlen();
    } else if (!mmA_->fauswertbar) {
        FreieAntwortenZeigen(FreiTexteA, mmA_->fNr);
        // A free question has nothing to count, but it is marked as done so that a later change
        // can discard it like any other.
        mmA_->SetAusgezaehlt(true);
    } else {
        Auszaehlen(true, mmA_.get());
    }
    if (SonstigeBtn->isChecked() && aktuelleSeite() == SeiteMerkmal)
        SonstigeZeigen(true);
}

QStringList TAuswertform::klassenGridSpalte(int merkmal) const { return klassenModell(merkmal)->Column(2); }

void TAuswertform::zaehlOptionenSetzen() {
    TZaehlForm& z = *zaehl_;
    // The options are copied from the controls just before counting; a change in the controls has
    // no effect on the numbers until the next count.
    z.MitStatistik = StatistikBtn->isChecked() || WerteCbx->isChecked();
    z.KlGridA = klassenGridSpalte(1);
    z.KlGridB = klassenGridSpalte(2);
    z.KlassenZahlA = KlassenSpinEdA->value();
    z.KlassenZahlB = KlassenSpinEdB->value();
    z.MitLeer = mitLeerChk->isChecked();
}

// Tables are filled only if gegeben is feature A's object; any other value counts without touching
// them. False means the filter or a count failed, and if feature B fails, A's results are already
// shown.
bool TAuswertform::Auszaehlen(bool mitFilter, TMM* gegeben) {
    if (!mmA_ || !zaehl_)
        return false;
    Sanduhr sanduhr;
    // Clears neuZaehlen_ on each way out, the early returns after a failure included.
    struct Ende {
        bool& flag;
        ~Ende() { flag = false; }
    } ende{neuZaehlen_};
    ensureTabellen();
    // 1. a number feature with a filter of its own counts in one class
    for (int m : {1, 2}) {
        // This has to come before zaehlOptionenSetzen, which takes the class numbers from these
        // spin boxes.
        TMM* x = mm(m);
        if (m == 2 && !zweiMerkmale_)
            break;
        if (const TFrage* f = x ? frage(x->fNr) : nullptr; f && FrageTyp::IstZahl(f->Typ) && f->FilterAn)
            (m == 2 ? KlassenSpinEdB : KlassenSpinEdA)->setValue(1);
    }
    // 2.
    if (mitFilter && !filterAnwenden())
        return false;
    // 3. grouping and order of the questions
    for (TMM* x : {mmA_.get(), mmB_.get()}) {
        const TFrage* f = frage(x->fNr);
        if (!f)
            continue;
        x->fGruppieren = f->gruppiert;
        x->SetAbsteigend(f->absteigend);
        // Without a group selection the list is cleared, so that the one from an earlier question
        // does not carry over.
        if (HatInhalt(f->GruppenWahl.join(QLatin1Char('\n'))))
            x->fZweiteListe = f->GruppenWahl;
        else
            x->fZweiteListe.clear();
    }
    // 5.
    zaehlOptionenSetzen();
    TZaehlForm& z = *zaehl_;
    if (!z.Auszaehlen(*mmA_)) {
        AskUser(QStringLiteral("Die Auszählung ist nicht möglich:\r\n") + z.LastError(), mtWarning, mbOK);
        return false;
    }
    // 6.
    if (fussListe_.isEmpty())
        fussListe_ << QString();
    fussListe_[0] = QStringLiteral("N [%1] ").arg(z.Anzahl);
    // 7.
    const bool statistik = StatistikBtn->isChecked();
    // Both features share one counting form, and statistikZeigen reads its current results. A's
    // values must therefore be shown before B's count replaces them.
    if (gegeben == mmA_.get()) {
        TabelleFuellen(mmA_.get(), TabelleA);
        statistikZeigen(1);
    }
    StatistikPnlA->setVisible(statistik && (istTyp(mmA_.get(), 's') || istTyp(mmA_.get(), 'm')) && mmA_->fauswertbar);
    tabellenPanelBreite(1);
    // 8. (a coupling counts its questions as feature A alone)
    if (zweiMerkmale_ && mmB_->fNr > 0 && mmB_->fauswertbar && !koppelLauf_) {
        if (!z.Auszaehlen(*mmB_)) {
            AskUser(QStringLiteral("Die Auszählung ist nicht möglich:\r\n") + z.LastError(), mtWarning, mbOK);
            return false;
        }
        if (gegeben == mmA_.get())
            TabelleFuellen(mmB_.get(), TabelleB);
        if (statistik)
            statistikZeigen(2);
        StatistikPnlB->setVisible(statistik && (istTyp(mmB_.get(), 's') || istTyp(mmB_.get(), 'm')));
        tabellenPanelBreite(2);
    }
    return true;
}

void TAuswertform::statistikZeigen(int merkmal) {
    const TZaehlForm& z = *zaehl_;
    const bool a = merkmal == 1;
    // Labels and values are paired by position, so both arrays must keep the same order. The
    // counting form must still hold the count of the feature asked for.
    QLabel* labels[8] = {a ? MittelWertLblA : MittelWertLblB, a ? AbweichungsLblA : AbweichungsLblB,
                         a ? StandardabwLblA : StandardabwLblB, a ? MedianLblA : MedianLblB,
                         a ? Q1LblA : Q1LblB, a ? Q3LblA : Q3LblB, a ? q10lblA : q10lblB, a ? q90lblA : q90lblB};
    const double werte[8] = {z.Mittelwert, z.Abweichung, z.Standardabw, z.Median, z.Q1, z.Q3, z.QUnten, z.QOben};
    for (int i = 0; i < 8; ++i)
        labels[i]->setText(StatistikText(werte[i]));
}

// ------------------------------------------------------------------------- option handlers

void TAuswertform::ProzentChkClick(bool an) {
    // Must come first, because merkmalSchaltflaechen reads the new prozent_ when it decides on the
    // boxes.
    SetProzentual(an);
    for (QWidget* w : {static_cast<QWidget*>(ZeilenProzentBtn), static_cast<QWidget*>(SpaltenProzentBtn),
                       static_cast<QWidget*>(GesamtprozentBtn)})
        w->setEnabled(an);
    merkmalSchaltflaechen();
    PolProfBtn->setEnabled(!an);
}

void TAuswertform::SpaltenProzentBtnClick() {
    TZaehlForm& z = *zaehl_;
    z.KreuzGrundwertN = istStichprobeCbx->isChecked();
    z.KreuzProzentModus = ZeilenProzentBtn->isChecked() ? 1 : SpaltenProzentBtn->isChecked() ? 2 : 0;
    // The two boxes mirror each other, and the one clicked leads. If GWCheck sent the signal, its
    // state goes to the other box, whose signal is blocked to avoid a second run; in all other
    // cases GWCheck follows.
    if (sender() == GWCheck) {
        const QSignalBlocker block(istStichprobeCbx);
        istStichprobeCbx->setChecked(GWCheck->isChecked());
        z.KreuzGrundwertN = GWCheck->isChecked();
    } else {
        GWCheck->setChecked(istStichprobeCbx->isChecked());
    }
    z.SetGrundwertN(GWCheck->isChecked() && KreuzProzentChk->isChecked() && GWCheck->isEnabled());
    // The new base and mode lie in the counting form, where no mark shows the change, so the count
    // is forced to be stale.
    neuZaehlen();
}

void TAuswertform::soCountClick(bool an) {
    soCount->setChecked(an);
    soKreuzCount->setChecked(an);
    if (an)
        CountBtnClick();
}

void TAuswertform::merkmal2BtnClick() {
    struct Ende {
        TAuswertform* w;
        // Runs at the very end, after the count was discarded and possibly repeated, so chart and
        // buttons reflect the final state.
        ~Ende() {
            if (!w->grafikNachMerkmal())
                w->GrafikButtonsAnpassen();
        }
    } ende{this};
    const bool an = merkmal2Btn->isChecked();
    SetZweiMerkmale(an);
    Merkmaletauschen1->setEnabled(zweiMerkmale_);
    koppelGrafik_ = false;
    if (an) {
        // Feature B starts with the question after A, limited to the last: A at 3 gives 4, and A
        // at 40 of 40 gives 40 again. A number already there causes no change signal, so the
        // question has to be chosen directly.
        if (MM2SpinEd->value() < 1)
            MM2SpinEd->setValue(std::min(frageAnzahl(), MM1SpinEd->value() + 1));
        else
            MerkmalWaehlen(MM2SpinEd, true);
    }
    ZaehlungVerwerfen(false);
}

void TAuswertform::MM1SpinEdDblClick() {
    if (!zweiMerkmale_ || !mmA_ || !mmB_)
        return;
    beschriftungsQuelle_ = true;
    const bool sofort = soCount->isChecked();
    // Switched off so that no step of the swap counts a half-exchanged pair.
    soCount->setChecked(false);
    // The groups and classes go with their features.
    GruppenAnwenden(1, mmA_->fNr);
    GruppenAnwenden(2, mmB_->fNr);
    if (TFrage* fa = frage(mmA_->fNr); fa && FrageTyp::IstZahl(fa->Typ))
        KlassenSpeichern(1);
    if (TFrage* fb = frage(mmB_->fNr); fb && FrageTyp::IstZahl(fb->Typ))
        KlassenSpeichern(2);
    const bool aFrei = GruppenCbxA->isEnabled(), bFrei = GruppenCbxB->isEnabled();
    // Both numbers are read before either spin box changes. With A at 3 and B at 7, A gets 7 and B
    // gets the remembered 3.
    const int a = MM1SpinEd->value(), b = MM2SpinEd->value();
    {
        const bool vorher = koppelLauf_;
        koppelLauf_ = true;
        MM1SpinEd->setValue(b);
        MM2SpinEd->setValue(a);
        koppelLauf_ = vorher;
    }
    // The enabled states were read before the swap and are set crosswise, so each goes along with
    // its question.
    GruppenCbxB->setEnabled(aFrei);
    GruppenCbxA->setEnabled(bFrei);
    // Restored before neuZaehlen, which counts at once only if the box is checked; otherwise it
    // just marks the old count as stale.
    soCount->setChecked(sofort);
    soKreuzCount->setChecked(sofort);
    neuZaehlen();
    grafikNachMerkmal();
}

void TAuswertform::StatistikBtnClick() {
    GrafikButtonsAnpassen();
    if (StatistikBtn->isChecked()) {
        TStatInfo info(this);
        info.ErsteAnzeige = true;
        const QRect g = frameGeometry();
        // Centred on the window's width and 100 pixels below its top: a window at 200 with width
        // 1000 puts a dialog 400 wide at 500.
        info.move(g.left() + (g.width() - info.width()) / 2, g.top() + 100);
        RunModal(&info);
        ensureTabellen();
    }
    // Needed for switching on and off alike, because the button's state reaches the counting form
    // only when a count starts.
    neuZaehlen();
}


