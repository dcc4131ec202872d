// The evaluation window's chart menu (AuswertPopup) and the commands it offers: stepping and
// choosing features, counting options, sorting, the chart's decorations and view switches, the
// background picture, saving, copying and printing; the window's keys; the axis-title dialog.
// The ticks of the menu are set from the window's state each time it opens.
#include "main/eval/window/auswertform.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/chartheaderform.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/zrsizinghandles.h"
#include "main/eval/core/auswertroutinen.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <functional>

namespace {

// Runs an action on a double click on the widgets it watches.
class TDoppelklick : public QObject {
public:
    // The parent owns the filter, so it lives as long as the window whose method the action calls.
    TDoppelklick(QObject* parent, std::function<void(QObject*)> aktion) : QObject(parent), aktion_(std::move(aktion)) {}
    // The action receives the widget that was clicked, which lets one filter serve several
    // widgets. Returning true keeps the double click from the widget itself; other events pass
    // through unchanged.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonDblClick) {
            aktion_(o);
            return true;
        }
        return false;
    }

private:
    std::function<void(QObject*)> aktion_;
};

QString ohneZeilenende(QString t) {
    while (t.endsWith(QLatin1Char('\n')) || t.endsWith(QLatin1Char('\r')))
        t.chop(1);
    return t;
}

} // namespace

// ------------------------------------------------------------------------------------ building

void TAuswertform::grafikMenueBauen() {
    // Builds the menu once and connects the double clicks and the context menu of the first chart.
    // The texts, ticks and enabled states that change are brought up to date by
    // AuswertPopupPopup().
    AuswertPopup = new QMenu(this);
    QMenu* m = AuswertPopup;
    // Adds an entry that calls a method of the window without arguments. A checkable entry flips
    // its own tick when clicked, but the window's flags decide, and the tick is set from them at
    // the next opening.
    auto eintrag = [this](QMenu* menue, const QString& text, void (TAuswertform::*handler)(), bool haken = false) {
        QAction* a = menue->addAction(text);
        a->setCheckable(haken);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    NaechstesMerkmal1 = eintrag(m, QStringLiteral("Nächstes Merkmal"), &TAuswertform::NaechstesMerkmal1Click);
    VorangehendesMerkmal1 = eintrag(m, QStringLiteral("Vorangehendes Merkmal"), &TAuswertform::VorangehendesMerkmal1Click);
    N1Merkmalwaehlen = eintrag(m, QStringLiteral("&Merkmal wählen"), &TAuswertform::N1MerkmalwaehlenClick);
    N2Merkmalwaehlen = eintrag(m, QStringLiteral("Merkmal &B wählen"), &TAuswertform::N2MerkmalwaehlenClick);
    QAction* tauschen = m->addAction(QStringLiteral("Merkmale &tauschen"));
    connect(tauschen, &QAction::triggered, this, &TAuswertform::Merkmaletauschen1Click);
    // This entry has no member of its own; AuswertPopupPopup() finds it by this object name, so
    // both places must use the same one.
    tauschen->setObjectName(QStringLiteral("GrafikTauschen"));
    nur1Merkmal1 = eintrag(m, QStringLiteral("nur &1 Merkmal"), &TAuswertform::nur1Merkmal1Click);
    m->addSeparator();
    prozentualabsolut1 = eintrag(m, QStringLiteral("&prozentual/absolut"), &TAuswertform::prozentualabsolut1Click);
    ohneAntwort1 = eintrag(m, QStringLiteral("&ohne Antwort"), &TAuswertform::ohneAntwort1Click, true);
    QMenu* sortieren = m->addMenu(QStringLiteral("Werte sortieren"));
    // An action group is exclusive by default, so setting one of the three ticks takes away the
    // others.
    auto* sortGruppe = new QActionGroup(this);
    GrafikNichtSortieren = sortieren->addAction(QStringLiteral("nicht sortieren"));
    GrafikAufsteigend = sortieren->addAction(QStringLiteral("aufsteigend"));
    GrafikAbsteigend = sortieren->addAction(QStringLiteral("absteigend"));
    const std::pair<QAction*, int> sortierungen[] = {{GrafikNichtSortieren, 0}, {GrafikAufsteigend, 1}, {GrafikAbsteigend, -1}};
    for (const auto& [a, z] : sortierungen) {
        a->setCheckable(true);
        sortGruppe->addAction(a);
        // The value is copied into the lambda under its own name, because the loop's variable is
        // gone when the entry is clicked. 0 means unsorted, 1 ascending and -1 descending.
        connect(a, &QAction::triggered, this, [this, z = z] { SortierungWaehlen(z); });
    }
    m->addSeparator();
    Titel1 = eintrag(m, QStringLiteral("Titel"), &TAuswertform::Titel1Click, true);
    Untertitel1 = eintrag(m, QStringLiteral("Untertitel"), &TAuswertform::Untertitel1Click, true);
    QMenu* legende = m->addMenu(QStringLiteral("&Legende"));
    Legendezeigen1 = eintrag(legende, QStringLiteral("&zeigen"), &TAuswertform::Legendezeigen1Click, true);
    LegendeFrei = eintrag(legende, QStringLiteral("&frei beweglich"), &TAuswertform::LegendeFreiClick, true);
    LegendeTransparent1 = eintrag(legende, QStringLiteral("&transparent"), &TAuswertform::LegendeTransparent1Click, true);
    N_einblenden1 = eintrag(m, QStringLiteral("Achsentitel"), &TAuswertform::N_einblenden1Click, true);
    Achsenbeschriftungeinblenden1 =
        eintrag(m, QStringLiteral("Achsenbeschriftung"), &TAuswertform::Achsenbeschriftungeinblenden1Click, true);
    Rahmen1 = eintrag(m, QStringLiteral("Rahmen"), &TAuswertform::Rahmen1Click, true);
    Linienraster1 = eintrag(m, QStringLiteral("Linienraster"), &TAuswertform::Linienraster1Click, true);
    XAchse1 = eintrag(m, QStringLiteral("X-Achse"), &TAuswertform::XAchse1Click, true);
    YAchse1 = eintrag(m, QStringLiteral("Y-Achse"), &TAuswertform::YAchse1Click, true);
    WerteSkala1 = eintrag(m, QStringLiteral("WerteSkala"), &TAuswertform::WerteSkala1Click, true);
    Wertezeigen1 = eintrag(m, QStringLiteral("Grafik mit Werten beschriften"), &TAuswertform::Wertezeigen1Click, true);
    Hintergrundbild1 = eintrag(m, QStringLiteral("&Hintergrundbild"), &TAuswertform::Hintergrundbild1Click, true);
    m->addSeparator();
    QMenu* auswertung = m->addMenu(QStringLiteral("&Auswertung"));
    speichern1 = auswertung->addAction(QStringLiteral("&speichern"));
    connect(speichern1, &QAction::triggered, this, [this] { AuswertungSpeichernDialog(false); });
    ffnen1 = auswertung->addAction(QStringLiteral("&öffnen"));
    connect(ffnen1, &QAction::triggered, this, &TAuswertform::AuswertungenBearbeiten);
    QMenu* stil = m->addMenu(QStringLiteral("Stil"));
    Stilspeichern1 = stil->addAction(QStringLiteral("Stil speichern"));
    connect(Stilspeichern1, &QAction::triggered, this, [this] { Stilspeichern1Click(); });
    Stilvereinheitlichen1 = stil->addAction(QStringLiteral("Stil vereinheitlichen"));
    connect(Stilvereinheitlichen1, &QAction::triggered, this, [this] { StilVereinheitlichen(); });
    NeuesFenster1 = m->addAction(QStringLiteral("Vier Grafiken"));
    connect(NeuesFenster1, &QAction::triggered, this, [this] { NeuesFenster1Click(); });
    m->addSeparator();
    Grafikspeichern1 = eintrag(m, QStringLiteral("&Grafik speichern/kopieren"), &TAuswertform::Grafikspeichern1Click);
    Grafikkopieren1 = eintrag(m, QStringLiteral("Grafik kopieren (direkt)"), &TAuswertform::Grafikkopieren1Click);
    Grafikdrucken1 = eintrag(m, QStringLiteral("Grafik &drucken"), &TAuswertform::Grafikdrucken1Click);
    for (QAction* a : {Titel1, Rahmen1, Linienraster1, XAchse1, YAchse1, WerteSkala1})
        a->setChecked(true);
    // Both stay disabled until the menu opens with the legend switched on.
    LegendeFrei->setEnabled(false);
    LegendeTransparent1->setEnabled(false);

    // A double click on a feature's name panel opens its question list.
    auto* namen = new TDoppelklick(this, [this](QObject* o) {
        // The three panels of feature B open the list for B; the remaining watched panels belong
        // to A.
        Panel100DblClick(o == GruppennamePnlB || o == KlassenNamePnlB || o == mmBTextPnl ? 2 : 1);
    });
    for (QWidget* p : std::initializer_list<QWidget*>{GruppenNamePnlA, GruppennamePnlB, KlassenNamePnlA, KlassenNamePnlB,
                                                      mmATextPnl, mmBTextPnl})
        p->installEventFilter(namen);
    connect(KreuzGrid, &QAbstractItemView::doubleClicked, this, &TAuswertform::KreuzTauschen);
    // Without a layout around the cross table button there is no place for the swap button, and it
    // is not created. The double click on the table swaps all the same.
    if (QLayout* kl = KreuzBtn->parentWidget()->layout()) {
        TauschenBtn = new QPushButton(QStringLiteral("tauschen"), KreuzBtn->parentWidget());
        TauschenBtn->setToolTip(QStringLiteral("Merkmale A und B tauschen"));
        kl->addWidget(TauschenBtn);
        connect(TauschenBtn, &QPushButton::clicked, this, &TAuswertform::KreuzTauschen);
    }
    connect(AustabelleA, &QAbstractItemView::doubleClicked, this, [this] { AusTabelleADblClick(1); });
    connect(AustabelleB, &QAbstractItemView::doubleClicked, this, [this] { AusTabelleADblClick(2); });
    // With this policy Qt sends a signal instead of a context menu event. The menu's state must be
    // refreshed before it is shown, and the position is turned from chart into screen coordinates.
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        AuswertPopupPopup();
        AuswertPopup->popup(Chart1->mapToGlobal(p));
    });
}

// Brings the menu into line with the window and the active chart. It reads title and subtitle from
// the chart itself and the other switches from the window's flags, so aktiverChart_ has to be set.
void TAuswertform::AuswertPopupPopup() {
    const TChart& ch = aktiverChart_->chart();
    for (QAction* a : AuswertPopup->actions())
        if (a->objectName() == QLatin1String("GrafikTauschen"))
            a->setEnabled(zweiMerkmale_);
    nur1Merkmal1->setEnabled(zweiMerkmale_);
    // The entry names what a click would lead to, not the present state: with percentages on it
    // reads "absolut".
    prozentualabsolut1->setText(ProzentChk->isChecked() ? QStringLiteral("absolut") : QStringLiteral("prozentual"));
    ohneAntwort1->setChecked(mitLeerChk->isChecked());
    (sortierung_ < 0 ? GrafikAbsteigend : sortierung_ > 0 ? GrafikAufsteigend : GrafikNichtSortieren)->setChecked(true);
    Titel1->setChecked(ch.title.visible);
    Untertitel1->setChecked(ch.subTitle.visible);
    Legendezeigen1->setChecked(LegendeAn);
    // Free movement and transparency can be chosen just while the legend is shown; their ticks are
    // kept even when they are disabled.
    LegendeFrei->setEnabled(LegendeAn);
    LegendeTransparent1->setEnabled(LegendeAn);
    LegendeFrei->setChecked(LegendeFreiAn);
    LegendeTransparent1->setChecked(LegendeTransparentAn);
    N_einblenden1->setChecked(AchsentitelAn);
    Achsenbeschriftungeinblenden1->setChecked(AchsenbeschriftungAn);
    // The flags ending in Aus mean switched off, so their ticks are the reverse of the flag.
    Rahmen1->setChecked(!RahmenAus);
    Linienraster1->setChecked(!RasterAus);
    XAchse1->setChecked(!XAchseAus);
    YAchse1->setChecked(!YAchseAus);
    WerteSkala1->setChecked(!WerteSkalaAus);
    Wertezeigen1->setChecked(WerteAn);
    Hintergrundbild1->setChecked(HintergrundBildAn);
    NeuesFenster1->setText(VierGrafiken ? QStringLiteral("Eine Grafik") : QStringLiteral("Vier Grafiken"));
}

// ------------------------------------------------------------------------------------ features

void TAuswertform::NaechstesMerkmal1Click() {
    UserTitelBearbeitet = true;
    // With two features on display A stays fixed and B is stepped.
    QSpinBox* spin = zweiMerkmale_ ? MM2SpinEd : MM1SpinEd;
    const int vorher = spin->value();
    if (vorher < frageAnzahl() + 1)
        spin->setValue(vorher + 1); // the spin edit keeps it within its range
    // At the end of the range the spin box refuses the step; then nothing has changed and no
    // redraw is needed.
    if (spin->value() != vorher)
        GrafikZeichnen();
}

void TAuswertform::VorangehendesMerkmal1Click() {
    UserTitelBearbeitet = true;
    QSpinBox* spin = zweiMerkmale_ ? MM2SpinEd : MM1SpinEd;
    // Question numbers begin at 1, so there is nothing before 1 to go to.
    if (spin->value() < 2)
        return;
    spin->setValue(spin->value() - 1);
    GrafikZeichnen();
}

void TAuswertform::N1MerkmalwaehlenClick() {
    // The flag is set just while the list is being opened, and must be taken back on the way out.
    laden_ = true;
    fragenListeOeffnen(1);
    laden_ = false;
}

void TAuswertform::N2MerkmalwaehlenClick() {
    laden_ = true;
    // The second feature has to be switched on before its number is chosen and its list opened.
    // Setting the button from code does not emit clicked, so its handler is called directly.
    if (!merkmal2Btn->isChecked()) {
        merkmal2Btn->setChecked(true);
        merkmal2BtnClick();
    }
    MerkmalWaehlen(MM2SpinEd, true);
    fragenListeOeffnen(2);
    laden_ = false;
}

void TAuswertform::Merkmaletauschen1Click() {
    // The swap itself is done by the double click handler of the number field, so menu, button and
    // table share one way of swapping.
    MM1SpinEdDblClick();
    GrafikZeichnen();
}

// Swaps the features of the cross table and counts anew where the swap has not done so. With a
// single feature there is nothing to swap.
void TAuswertform::KreuzTauschen() {
    if (!zweiMerkmale_)
        return;
    MM1SpinEdDblClick();
    // With "sofort" the swap has counted already.
    if (!soCount->isChecked())
        KreuzAuszaehlen();
}

// Reads a class limit from a text that may begin with dots: "..25" and ".. 25" are both passed on
// as "25". Leading dots are dropped whatever follows, so ".5" is read as "5". A text with nothing
// left gives 0.
double TAuswertform::KlassenGrenzeLesen(const QString& text) {
    QString t = text.trimmed();
    while (t.startsWith(QLatin1Char('.')))
        t.remove(0, 1);
    t = t.trimmed();
    return t.isEmpty() ? 0 : ZahlAmEnde(t);
}

void TAuswertform::nur1Merkmal1Click() {
    // The button is released first because the handler called next works from its state.
    merkmal2Btn->setChecked(false);
    merkmal2BtnClick();
    GrafikZeichnen();
}

// ------------------------------------------------------------------------------------- options

void TAuswertform::prozentualabsolut1Click() {
    // Setting a box from code does not emit clicked, so the handler is called directly with the
    // new state.
    ProzentChk->setChecked(!ProzentChk->isChecked());
    ProzentChkClick(ProzentChk->isChecked());
    // For couplings and for two features the count is marked as out of date, so the redraw does
    // not build on the earlier one. A single feature keeps its mark here.
    if (mmA_ && (koppelGrafik_ || zweiMerkmale_))
        mmA_->SetAusgezaehlt(false);
    GrafikZeichnen();
}

void TAuswertform::ohneAntwort1Click() {
    SetOhneAntwort(!mitLeerChk->isChecked());
    GrafikZeichnen();
}

// Takes 0, 1 or -1 as in the sort menu. The counted mark of A is taken back before the redraw,
// because the order of the categories changes with the sorting.
void TAuswertform::SortierungWaehlen(int zustand) {
    SetSortierung(zustand);
    if (mmA_)
        mmA_->SetAusgezaehlt(false);
    GrafikZeichnen();
}

void TAuswertform::Legendezeigen1Click() { LegendeZeigen(!LegendeAn); }

void TAuswertform::N_einblenden1Click() {
    // When the titles are about to appear, the text for the bottom axis is asked first. The switch
    // is flipped afterwards whether or not the dialog was confirmed.
    if (!AchsentitelAn)
        AchsenTitelBearbeiten(false);
    AchsentitelZeigen(!AchsentitelAn);
}

void TAuswertform::Achsenbeschriftungeinblenden1Click() { AchsenbeschriftungZeigen(!AchsenbeschriftungAn); }

// The new state has to reach the window's flag, both features and the active chart before the
// redraw, so that they do not disagree about showing values.
void TAuswertform::Wertezeigen1Click() {
    SetBeschriften(!WerteAn);
    WerteAn = !WerteAn;
    if (mmA_)
        mmA_->fBeschriftung = WerteAn;
    if (mmB_)
        mmB_->fBeschriftung = WerteAn;
    aktiverChart_->SetWerteZeigen(WerteAn);
    GrafikZeichnen();
}

// Removes the background picture if there is one, otherwise lets the user choose a file, copies it
// into the survey's folder and sets it. Until the copy has succeeded the chart is not changed, so
// each early return leaves it as it was.
void TAuswertform::Hintergrundbild1Click() {
    TChart& ch = aktiverChart_->chart();
    if (HintergrundBildAn) {
        ch.backImage = QImage();
        // The walls are made visible again together with the removal of the picture.
        ch.walls.visible = true;
        HintergrundBildAn = false;
        HintergrundBildName.clear();
        GrafikZeichnen();
        return;
    }
    if (!TableForm)
        return;
    // The folder of the questions file is both the starting point of the dialog and the target of
    // the copy.
    const QString ordner = QFileInfo(TableForm->GetFrageDateiName()).absolutePath();
    const QString quelle = PromptOpenFileName(this, QStringLiteral("Hintergrundbild wählen"), ordner,
                                              QStringLiteral("Bilder (*.bmp *.jpg *.jpeg *.png *.gif)"));
    if (quelle.isEmpty())
        return;
    // Only a file that reads as a picture is taken.
    if (QImageReader(quelle).read().isNull()) {
        AskUser(QStringLiteral("Die Datei %1 ist kein Bild!").arg(QFileInfo(quelle).fileName()), mtWarning, mbOK);
        return;
    }
    const QString name = QFileInfo(quelle).fileName();
    const QString ziel = QDir(ordner).filePath(name);
    // A picture that already lies in the survey's folder is used in place; copying it onto itself
    // would first delete it.
    if (QFileInfo(quelle).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath()) {
        // The survey's own files (its questions file and every file of the survey's name) are never
        // replaced; another file of that name only when the user agrees.
        const QString basis = QFileInfo(TableForm->GetFrageDateiName()).completeBaseName();
        const QString paperLogo = QStringLiteral("logo.bmp");
        if (QFileInfo::exists(ziel)) {
            // Names are compared without regard to case and without the last extension: for a
            // survey "Studie" an existing "studie.png" is refused as a target.
            if (QFileInfo(ziel).completeBaseName().compare(basis, Qt::CaseInsensitive) == 0 ||
                name.compare(paperLogo, Qt::CaseInsensitive) == 0) {
                AskUser(QStringLiteral("Die Datei %1 gehört zur Befragung und wird nicht ersetzt.\r\n"
                                       "Bitte geben Sie dem Bild einen anderen Namen.")
                            .arg(name),
                        mtWarning, mbOK);
                return;
            }
            if (AskUser(QStringLiteral("Im Ordner der Befragung gibt es schon eine Datei %1.\r\n\r\nErsetzen?").arg(name),
                        mtConfirmation, mbYesNo) != mrYes)
                return;
            // QFile::copy() does not overwrite, so the old file has to go first.
            QFile::remove(ziel);
        }
        if (!QFile::copy(quelle, ziel)) {
            AskUser(QStringLiteral("Das Bild konnte nicht in den Ordner der Befragung kopiert werden:\r\n%1").arg(ziel),
                    mtWarning, mbOK);
            return;
        }
        GruppenrechteGeben(ziel);
    }
    // The bare file name is enough, as the picture now lies beside the questions file.
    HintergrundSetzen(name);
    GrafikZeichnen();
}

void TAuswertform::Grafikspeichern1Click() { GrafikSichern(false, 1); }

void TAuswertform::Grafikkopieren1Click() { GrafikSichern(true, 1); }

void TAuswertform::Grafikdrucken1Click() { PrintBtnClick(); }

// ------------------------------------------------------------------------------ other controls

void TAuswertform::SonstigeSetzen(bool gedrueckt) {
    if (gedrueckt)
        CountBtnClick();
    else
        SonstigeZeigen(false);
    // While the second feature is shown its other answers follow as well.
    if (zweiMerkmale_ && mmB_)
        if (const TFrage* f = frage(mmB_->fNr); f && f->Sonstiges) {
            if (gedrueckt) {
                FreieAntwortenZeigen(FreiTexteB, mmB_->fNr);
                FreiAntPnlB->show();
            } else if (mmB_->fauswertbar) {
                FreiAntPnlB->hide();
            }
        }
    // The chart is redrawn only while its page is in front.
    if (aktuelleSeite() == SeiteGrafik)
        GrafikZeichnen();
}

void TAuswertform::WerteCbxClick() {
    // Without "alle Werte" the statistics leave the legend.
    if (!WerteCbx->isChecked() && aktiverChart_) {
        // The legend texts are emptied and the legend returns to the window's own switch, which
        // may mean that it disappears.
        aktiverChart_->LegendenTexte.clear();
        aktiverChart_->chart().legend.visible = LegendeAn;
    }
    ZaehlungVerwerfen(false);
    if (aktuelleSeite() == SeiteGrafik)
        GrafikZeichnen();
}

// Choosing a feature by its number leaves the coupling chart, so a title edited afterwards belongs
// to the question and no longer to the coupling.
void TAuswertform::MM1SpinEdClick() {
    koppelGrafik_ = false;
    UserTitelBearbeitet = true;
}

// Values other than 1 are taken as the second feature.
void TAuswertform::Panel100DblClick(int merkmal) { fragenListeOeffnen(merkmal == 1 ? 1 : 2); }

// --------------------------------------------------------------------------- view switches

void TAuswertform::Titel1Click() {
    // Title and subtitle are switched in the chart itself; the frame, grid and axis switches below
    // flip a flag of the window instead and leave the rest to the redraw.
    TChartText& t = aktiverChart_->chart().title;
    t.visible = !t.visible;
    GrafikZeichnen();
}

void TAuswertform::Untertitel1Click() {
    TChartText& t = aktiverChart_->chart().subTitle;
    if (t.visible) {
        t.visible = false;
    } else {
        // The dashes stand for a subtitle that has not been set yet. In that case the dialog comes
        // first, and its result is read back from the chart, where UntertitelBearbeiten() has put
        // it. Later switching on uses the remembered text without asking.
        if (Untertiteltext == QLatin1String("------")) {
            UntertitelBearbeiten();
            Untertiteltext = ohneZeilenende(t.lines.join(QStringLiteral("\r\n")));
        }
        t.lines = Untertiteltext.split(QStringLiteral("\r\n"));
        t.visible = true;
    }
    // The choice is also kept in the window, apart from the visibility in the chart.
    untertitelGewaehlt_ = t.visible;
    GrafikZeichnen();
}

void TAuswertform::LegendeFreiClick() {
    LegendeFreiAn = !LegendeFreiAn;
    GrafikZeichnen();
}

void TAuswertform::LegendeTransparent1Click() {
    LegendeTransparentAn = !LegendeTransparentAn;
    TChartLegend& lg = aktiverChart_->chart().legend;
    lg.transparent = LegendeTransparentAn;
    // A transparent legend loses its frame, and an opaque one gets it back.
    lg.frameVisible = !LegendeTransparentAn;
    GrafikZeichnen();
}

void TAuswertform::Rahmen1Click() {
    // The flag means switched off, so flipping it to true hides the frame. Grid, axes and value
    // scale below follow the same pattern.
    RahmenAus = !RahmenAus;
    GrafikZeichnen();
}

void TAuswertform::Linienraster1Click() {
    RasterAus = !RasterAus;
    GrafikZeichnen();
}

void TAuswertform::XAchse1Click() {
    XAchseAus = !XAchseAus;
    GrafikZeichnen();
}

void TAuswertform::YAchse1Click() {
    YAchseAus = !YAchseAus;
    GrafikZeichnen();
}

void TAuswertform::WerteSkala1Click() {
    WerteSkalaAus = !WerteSkalaAus;
    GrafikZeichnen();
}

// -------------------------------------------------------------------------------------- keys

bool TAuswertform::FormKeyDown(int taste, Qt::KeyboardModifiers modifikatoren) {
    if (!(modifikatoren & Qt::AltModifier))
        return false;
    switch (taste) {
    case Qt::Key_Cancel:
        // The button is flipped from code and its handler is then called directly, as a click
        // would do both.
        dreiDBtn->setChecked(!dreiDBtn->isChecked());
        dreiDbtnClick();
        return true;
    case Qt::Key_K: GrafikZeichnen(ArtFlaeche); return true;
    case Qt::Key_T:
        // Kind 11 has no series: drawing it would leave an empty chart, so the chart stays.
        return true;
    default: return false;
    }
}

// --------------------------------------------------------------------------- axis-title dialog

void TAuswertform::AchsenTitelBearbeiten(bool links) {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    TChartAxis& achse = links ? ch.leftAxis : ch.bottomAxis;
    TChartHeaderForm dlg(this);
    dlg.setWindowTitle(links ? QStringLiteral("Beschriftung der Y-Achse") : QStringLiteral("Beschriftung der X-Achse"));
    dlg.resize(dlg.width(), 347);
    QStringList zeilen = achse.title.split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    dlg.edit1->setPlainText(zeilen.join(QLatin1Char('\n')));
    dlg.SetProzent(links ? c->YTitelProzent : c->XTitelProzent);
    dlg.SetSchrift(achse.titleFont.family());
    dlg.SetFarbe(achse.titleColor);
    // On cancel neither the chart, the stored texts nor the label file is touched.
    if (RunModal(&dlg) != 1)
        return;
    const QString text = ohneZeilenende(dlg.edit1->toPlainText());
    const bool werteSenkrecht = AuswertIntern::WerteAchseSenkrecht(c->Art);
    // The stored texts follow the role of the axis and not its side: LinksTitel and label 3 belong
    // to the value axis, UntenTitel and label 2 to the category axis. For a chart with horizontal
    // values, the title edited on the left is therefore stored in UntenTitel. This way a text
    // stays with its axis when the chart kind turns the axes.
    if (links) {
        if (werteSenkrecht) {
            LinksTitel = text;
            UeberschriftMerken(3, text);
        } else {
            UntenTitel = text;
            UeberschriftMerken(2, text);
            AchsentitelAn = !text.isEmpty();
        }
        // The size, in contrast, belongs to the side: the left axis uses the Y percentage
        // whichever role it has.
        c->SetYTitelProzent(dlg.Prozent);
    } else {
        if (werteSenkrecht) {
            UntenTitel = text;
            UeberschriftMerken(2, text);
        } else {
            LinksTitel = text;
            UeberschriftMerken(3, text);
        }
        c->SetXTitelProzent(dlg.Prozent);
    }
    achse.title = text;
    // An empty font name leaves the title's present font.
    if (!dlg.GetSchrift().isEmpty())
        achse.titleFont.setFamily(dlg.GetSchrift());
}
