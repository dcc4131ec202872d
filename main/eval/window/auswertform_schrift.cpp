// The evaluation window's font panel above the chart (the selected element's caption, font and
// size), the two comment bubbles (showing, the sizing handles, the bubble menu) and the editors
// of the chart's texts and sizes: legend texts, category labels, all sizes, table fonts and the
// item texts of the count tables.
#include "main/eval/window/auswertform.h"

#include "main/eval/core/auswertroutinen.h"
#include "common/base/prompt.h"
#include "common/controls/slider.h"
#include "common/surveydb/skalentexte.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/kommentarcolorpanel.h"
#include "main/eval/charts/legendendlg.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/tablefontdlg.h"
#include "main/eval/charts/zrshape.h"
#include "main/eval/charts/zrsizinghandles.h"
#include "main/eval/core/gridmodell.h"
#include "main/eval/window/auswertform_intern.h"
#include "platform/ui/modalresponder.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>

#include <functional>

using AuswertIntern::WerteAchseSenkrecht;

// Couples what the font panel displays for one chart element with what its controls may change.
// ElementAnzeigen() reads titel, anzeige and prozent, while Fontbox1Change() and
// Slider2ValueChange() write through schrift and groesse. elementZiel() builds it afresh on each
// call, because schrift points straight into the current chart or bubble and the functions hold
// raw pointers to them; keeping one across a change of chart would leave it aimed at the old one.
struct TAuswertform::TElementZiel {
    QString titel;
    QFont anzeige;                     // the font the panel shows
    int prozent = 100;                 // the size the panel shows
    QFont* schrift = nullptr;          // what the font box sets (nullptr: nothing)
    std::function<void(int)> groesse;  // what the slider sets (empty: nothing)
};

namespace {

// Works on its own copy, so the question's list stays as it is. Only empties at the end go: "a",
// "", "b", "", "" becomes "a", "", "b". The inner gap must stay, since a text's position tells
// which item it belongs to.
QStringList zeilenOhneLeereAmEnde(QStringList l) {
    while (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Judges the list as one joined text, not row by row, so a single filled row is enough to make the
// whole list count as given.
bool hatZeilen(const QStringList& l) { return HatInhalt(l.join(QLatin1Char('\n'))); }

} // namespace

// ------------------------------------------------------------------------------------ building

void TAuswertform::fontPanelBauen() {
    // The panel is built once with its controls still unconnected, so filling the font list and
    // setting the slider's limits below cannot reach the chart. The connections follow at the end.
    auto* l = new QHBoxLayout(FontPnl);
    l->setContentsMargins(4, 1, 4, 1);
    fontlabel = new QLabel(FontPnl);
    fontlabel->setMinimumWidth(90);
    Fontbox1 = new QComboBox(FontPnl);
    Fontbox1->setToolTip(QStringLiteral("Schriftart "));
    Fontbox1->addItems(QFontDatabase::families());
    Fontbox1->setCurrentIndex(-1);
    Slider2 = new TSlider(FontPnl);
    Slider2->setToolTip(QStringLiteral("Schriftgröße einstellen"));
    Slider2->SetOrientation(slHoriz);
    // The slider runs from 0 to 350 but stands for 50 to 400 percent: ElementAnzeigen() subtracts
    // 50 when setting it and Slider2ValueChange() adds 50 when reading it. Position 50 is
    // therefore 100 percent. Limits and offset have to be changed together.
    Slider2->SetMinimum(0);
    Slider2->SetMaximum(350);
    Slider2->setFixedSize(160, 22);
    ProzentPnl = new QLabel(QStringLiteral("100%"), FontPnl);
    ProzentPnl->setToolTip(QStringLiteral("Schriftgröße in Prozent"));
    ProzentPnl->setMinimumWidth(40);
    Kommentarbtn = new QToolButton(FontPnl);
    KommentarABtn = new QToolButton(FontPnl);
    Kommentarbtn->setText(QStringLiteral("K1"));
    KommentarABtn->setText(QStringLiteral("K2"));
    for (QToolButton* b : {Kommentarbtn, KommentarABtn}) {
        b->setCheckable(true);
        b->setToolTip(QStringLiteral("Kommentar einsetzen"));
    }
    l->addWidget(fontlabel);
    l->addWidget(Fontbox1);
    l->addWidget(Slider2);
    l->addWidget(ProzentPnl);
    l->addStretch(1);
    l->addWidget(Kommentarbtn);
    l->addWidget(KommentarABtn);
    // activated comes only from a choice by the user, not from setCurrentIndex(), so showing
    // another element's font does not write it back.
    connect(Fontbox1, &QComboBox::activated, this, [this] { Fontbox1Change(); });
    connect(Slider2, &TSlider::valueChanged, this, &TAuswertform::Slider2ValueChange);
    connect(Kommentarbtn, &QToolButton::clicked, this, [this] { KommentarbtnClick(1); });
    connect(KommentarABtn, &QToolButton::clicked, this, [this] { KommentarbtnClick(2); });
    FontPnl->show();
    bubbleMenueBauen();
}


// Every shape entry carries a number from 1 to 26 that BubblePopupClick() turns into a style: 1 to
// 20 are speech bubbles, 21 to 24 arrows, 25 the rectangle and 26 the oval. Order and numbers
// belong together, so a name inserted into a group shifts all the styles after it.
void TAuswertform::bubbleMenueBauen() {
    BubblePopup = new QMenu(this);
    QMenu* form = BubblePopup->addMenu(QStringLiteral("Form"));
    QMenu* blase = form->addMenu(QStringLiteral("Sprechblase"));
    struct Gruppe {
        const char* seite;
        QStringList namen;
        // Number of the group's first entry; the others count on from it. The six names of the
        // first group take 1 to 6, so the second starts at 7, and its third name gets 7 + 2 = 9.
        int erster;
    };
    const Gruppe gruppen[] = {
        {"unten", {"rechts", "rechts 1", "Mitte rechts", "Mitte links", "links 1", "links"}, 1},
        {"links", {"unten", "Mitte unten", "Mitte oben", "oben"}, 7},
        {"oben", {"links", "links 1", "Mitte_links", "Mitte_rechts", "rechts 1", "rechts"}, 11},
        {"rechts", {"oben", "Mitte oben", "Mitte unten", "unten"}, 17},
    };
    // Files the action under tag - 1, so Formen has to hold 26 places, and hands the tag by value
    // to the click handler, which outlives this helper.
    auto form_ = [this](QMenu* m, const QString& text, int tag) {
        QAction* a = m->addAction(text);
        a->setCheckable(true);
        Formen[size_t(tag - 1)] = a;
        connect(a, &QAction::triggered, this, [this, tag] { BubblePopupClick(tag); });
    };
    for (const Gruppe& g : gruppen) {
        QMenu* s = blase->addMenu(QString::fromLatin1(g.seite));
        for (int i = 0; i < g.namen.size(); ++i)
            form_(s, g.namen.at(i), g.erster + i);
    }
    QMenu* pfeil = form->addMenu(QStringLiteral("Pfeil"));
    const QStringList pfeile{QStringLiteral("unten"), QStringLiteral("links"), QStringLiteral("oben"), QStringLiteral("rechts")};
    for (int i = 0; i < 4; ++i)
        form_(pfeil, pfeile.at(i), 21 + i);
    form_(form, QStringLiteral("Rechteck"), 25);
    form_(form, QStringLiteral("Oval"), 26);
    Text1 = BubblePopup->addAction(QStringLiteral("Text"));
    Text1->setCheckable(true);
    connect(Text1, &QAction::triggered, this, &TAuswertform::TextClick);
    Schatten1 = BubblePopup->addAction(QStringLiteral("Schatten"));
    Schatten1->setCheckable(true);
    connect(Schatten1, &QAction::triggered, this, &TAuswertform::SchattenClick);
    QMenu* ausrichtung = BubblePopup->addMenu(QStringLiteral("Textausrichtung"));
    const QStringList namen{QStringLiteral("linksbündig"), QStringLiteral("zentriert"), QStringLiteral("rechtsbündig")};
    for (int i = 0; i < 3; ++i) {
        QAction* a = ausrichtung->addAction(namen.at(i));
        a->setCheckable(true);
        Ausrichtungen[size_t(i)] = a;
        // Passes 1 to 3 in menu order. These are not the values a bubble stores;
        // ausrichtung_linksClick() translates them.
        connect(a, &QAction::triggered, this, [this, i] { ausrichtung_linksClick(i + 1); });
    }
    // The check marks are set just before the menu opens, because the bubble can change between
    // two openings.
    connect(BubblePopup, &QMenu::aboutToShow, this, &TAuswertform::BubblePopupPopup);
}

// ---------------------------------------------------------------------------- element choice

TAuswertform::TElementZiel TAuswertform::elementZiel() const {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    TElementZiel z;
    // When the value axis stands upright, the left axis carries the values and the bottom one the
    // categories; otherwise they swap. The size setters go by role, the fonts by position, hence
    // the separate branches for each axis.
    const bool senkrecht = WerteAchseSenkrecht(c->Art);
    auto kategorien = [c](int p) { c->SetXBeschriftungProzent(p); };
    auto werte = [c](int p) { c->SetYBeschriftungProzent(p); };
    switch (element_) {
    case 1:
        z = {QStringLiteral("Legende"), ch.legend.font, c->GroessenProzent[3], &ch.legend.font,
             [c](int p) { c->SetLegendeProzent(p); }};
        break;
    case 2:
        if (achseLinks_) {
            if (achsenTeil_ != 2)
                z = {QStringLiteral("Y-Titel"), ch.leftAxis.titleFont, c->YTitelProzent, &ch.leftAxis.titleFont,
                     [c](int p) { c->SetYTitelProzent(p); }};
            else if (senkrecht)
                z = {QStringLiteral("Y-Achse"), ch.leftAxis.labelFont, c->GroessenProzent[5], &ch.leftAxis.labelFont, werte};
            else
                z = {QStringLiteral("Y-Achse"), ch.leftAxis.labelFont, c->GroessenProzent[4], &ch.leftAxis.labelFont,
                     kategorien};
        } else {
            if (achsenTeil_ != 2)
                z = {QStringLiteral("X-Achse"), ch.bottomAxis.labelFont, c->GroessenProzent[5], &ch.bottomAxis.labelFont,
                     kategorien};
            else if (senkrecht)
                z = {QStringLiteral("X-Achse"), ch.bottomAxis.labelFont, c->GroessenProzent[4], &ch.bottomAxis.labelFont,
                     kategorien};
            else
                z = {QStringLiteral("X-Achse"), ch.bottomAxis.labelFont, c->GroessenProzent[5], &ch.bottomAxis.labelFont,
                     werte};
        }
        break;
    case 3:
    case 7:
        // The font is shown for information only: schrift stays nullptr, so Fontbox1Change()
        // returns early, while the slider still sets the size of the values.
        z = {QStringLiteral("Beschriftung"), ch.leftAxis.labelFont, c->GroessenProzent[6], nullptr,
             [c](int p) { c->SetWerteProzent(p); }};
        break;
    case 4:
        z = {QStringLiteral("Überschrift"), ch.title.font, c->GroessenProzent[0], &ch.title.font,
             [c](int p) { c->SetTitelProzent(p); }};
        break;
    case 5:
        z = {QStringLiteral("Fussnote"), ch.foot.font, c->GroessenProzent[2], &ch.foot.font,
             [c](int p) { c->SetFussProzent(p); }};
        break;
    case 6: z = {QStringLiteral("alles"), ch.title.font, c->GroessenProzent[0], nullptr, {}}; break;
    case 8:
        z = {QStringLiteral("Untertitel"), ch.subTitle.font, c->GroessenProzent[1], &ch.subTitle.font,
             [c](int p) { c->SetUntertitelProzent(p); }};
        break;
    case 9:
    case 10: {
        // The setter captures the bubble itself rather than the chart, so it keeps addressing the
        // bubble chosen here.
        TZrShape* k = element_ == 9 ? c->GetKommentar1() : c->GetKommentar2();
        z = {element_ == 9 ? QStringLiteral("Kommentar") : QStringLiteral("2. Kommentar"), k->Font, k->TextProzent,
             &k->Font, [k](int p) { k->SetTextProzent(p); }};
        break;
    }
    default: break;
    }
    return z;
}

// Central switch for the selected element. element_ has to be set first, since ElementAnzeigen()
// derives everything from it. Codes 9 and 10 are the two bubbles and get the sizing handles; every
// other code takes the handles away. kommentar_ is not cleared then, so it still names the bubble
// last chosen.
void TAuswertform::ElementWaehlen(int code) {
    element_ = code;
    if (code != 9 && code != 10 && griffe_)
        griffe_->Attach(nullptr);
    ElementAnzeigen();
    if (code == 9 || code == 10)
        KommentarWaehlen(code == 9 ? aktiverChart_->GetKommentar1() : aktiverChart_->GetKommentar2());
    // A bubble being edited in place leaves that state.
    for (TZrShape* k : {aktiverChart_->GetKommentar1(), aktiverChart_->GetKommentar2()})
        if (k->Bearbeitung && !((code == 9 && k == aktiverChart_->GetKommentar1()) ||
                                (code == 10 && k == aktiverChart_->GetKommentar2())))
            k->SetBearbeiten(false);
}

// Brings the panel in line with the selected element without changing the chart. Does nothing as
// long as the panel has not been built, which the missing label shows.
void TAuswertform::ElementAnzeigen() {
    if (!fontlabel)
        return;
    const TElementZiel z = elementZiel();
    fontlabel->setText(z.titel);
    {
        const QSignalBlocker b1(Fontbox1);
        // A family that is not in the list gives -1 from findText() and leaves the box empty, just
        // as for an element without a caption.
        Fontbox1->setCurrentIndex(z.titel.isEmpty() ? -1 : Fontbox1->findText(z.anzeige.family()));
        // Without the blocker, SetValue() would run Slider2ValueChange() and write the size back
        // to the element that is merely being shown. As that slot is skipped, the percent label is
        // set by hand below.
        const QSignalBlocker b2(Slider2);
        Slider2->SetValue(z.prozent - 50);
    }
    ProzentPnl->setText(QStringLiteral("%1%").arg(z.prozent));
    // The colour strip belongs to the bubbles alone. In a window narrower than 980 the control
    // area gives way to it: at 900 it keeps 225, and below 675 it is held at 0 instead of turning
    // negative. For other elements steuerungsBreiten() sets the widths again.
    const bool streifen = element_ == 9 || element_ == 10;
    aktiverChart_->Farbleiste()->setVisible(streifen);
    if (!streifen) {
        steuerungsBreiten();
    } else if (width() < 980) {
        AuswertSteuerung->setFixedWidth(std::max(0, width() - 675));
    }
    update();
}

// Writes the family directly into the chart's font and then redraws the whole chart. Elements with
// schrift == nullptr, or a box without a choice, are left alone.
void TAuswertform::Fontbox1Change() {
    const TElementZiel z = elementZiel();
    if (!z.schrift || Fontbox1->currentIndex() < 0)
        return;
    z.schrift->setFamily(Fontbox1->currentText());
    GrafikZeichnen();
}

// The label follows the slider even where the element has no setter. Position 70, for example,
// shows 120% and passes 120 to groesse.
void TAuswertform::Slider2ValueChange(int wert) {
    ProzentPnl->setText(QStringLiteral("%1%").arg(wert + 50));
    const TElementZiel z = elementZiel();
    if (z.groesse)
        z.groesse(wert + 50);
    aktiverChart_->update();
}

// ------------------------------------------------------------------------------------ bubbles

void TAuswertform::KommentarWaehlen(TZrShape* kommentar) {
    kommentar_ = kommentar;
    if (!kommentar)
        return;
    // The handles are a child widget of one chart and cannot serve a bubble on another. When the
    // chart changes, the old ones are deleted and new ones created, with the menu connected again.
    if (!griffe_ || griffe_->parentWidget() != kommentar->Chart) {
        delete griffe_;
        griffe_ = new TZrSizingHandles(kommentar->Chart);
        griffe_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(griffe_, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { BubblePopup->popup(griffe_->mapToGlobal(p)); });
    }
    griffe_->Attach(nullptr);
    griffe_->Attach(kommentar);
}

// Shows or hides bubble 1 or 2 after its button, which has already switched when clicked arrives,
// so isChecked() is the wanted state. A shown bubble becomes the selected element; after hiding,
// the selection goes to the title (4), so that the panel does not stay on an invisible bubble.
void TAuswertform::KommentarbtnClick(int tag) {
    if (griffe_)
        griffe_->Attach(nullptr);
    TOvTChart* c = aktiverChart_;
    const bool a = tag == 1;
    TZrShape* k = a ? c->GetKommentar1() : c->GetKommentar2();
    const bool zeigen = (a ? Kommentarbtn : KommentarABtn)->isChecked();
    // Gives a bubble its first place, size and font. Neu makes this happen once, so showing it
    // again later keeps what the user has moved or resized. The offsets 50 and 90 keep the two
    // bubbles from starting exactly on top of each other.
    auto platzieren = [k, a, c] {
        if (!k->Neu)
            return;
        k->Anordnen(c->chart().layout().plot); // the place is kept relative to the plot area
        const int ecke = a ? 50 : 90;
        k->SetBounds(ecke, ecke, 280, 140);
        k->Font.setPointSize(8);
        k->Neu = false;
    };
    if (!a && zeigen)
        platzieren(); // bubble B takes its first place before it shows
    k->Visible = zeigen;
    if (zeigen) {
        // For bubble 2 this second call returns at once, because Neu was cleared above.
        platzieren();
        ElementWaehlen(a ? 9 : 10);
    } else {
        ElementWaehlen(4);
    }
    c->update();
}

void TAuswertform::BubblePopupPopup() {
    TZrShape* k = kommentar_;
    if (!k)
        return;
    Schatten1->setChecked(k->Shadow);
    Text1->setChecked(k->Bearbeitung);
    // Stored values and menu order differ: 0 is left, 2 centred and 1 right, while the menu lists
    // left, centred, right. A stored 2 thus checks entry 1. This is the reverse of
    // ausrichtung_linksClick().
    const int index = k->Ausrichtung == 0 ? 0 : k->Ausrichtung == 2 ? 1 : 2;
    for (int i = 0; i < 3; ++i)
        Ausrichtungen[size_t(i)]->setChecked(i == index);
}

void TAuswertform::BubblePopupClick(int tag) {
    ziehModus_ = 0;
    TZrShape* k = kommentar_;
    if (!k || tag < 1 || tag > 26)
        return;
    // Relies on the bubble styles, and likewise the arrow styles, being numbered without gaps in
    // menu order. Tag 7 gives chsxBubble1 + 6 and tag 23 gives chsxArrowDown + 2.
    const int stil = tag <= 20 ? chsxBubble1 + tag - 1 : tag <= 24 ? chsxArrowDown + tag - 21
                                                      : tag == 25 ? int(chsxRectangle)
                                                                  : int(chsxEllipse);
    if (k->GetStyle() != stil)
        k->SetStyle(stil);
    k->Chart->update();
}

void TAuswertform::SchattenClick() {
    if (!kommentar_)
        return;
    ziehModus_ = 0;
    kommentar_->Shadow = !kommentar_->Shadow;
    kommentar_->Chart->update();
}

void TAuswertform::TextClick() {
    if (!kommentar_)
        return;
    ziehModus_ = 0;
    // Toggles by the bubble's own state, not by the menu's check mark, so an edit ended elsewhere,
    // as in ElementWaehlen(), cannot put the two out of step.
    kommentar_->SetBearbeiten(!kommentar_->Bearbeitung);
    kommentar_->Chart->update();
}

void TAuswertform::ausrichtung_linksClick(int tag) {
    if (!kommentar_)
        return;
    // Menu tags 1, 2, 3 become the stored values 0, 2, 1; BubblePopupPopup() maps them back.
    kommentar_->SetAusrichtung(tag == 1 ? 0 : tag == 2 ? 2 : 1);
    kommentar_->Chart->update();
}

// ------------------------------------------------------------------------------------ editors

void TAuswertform::LegendentexteBearbeiten(int art) {
    if (legendeBewegt_ || !mmA_)
        return;
    TFrage* f = frage(mmA_->fNr);
    if (!f)
        return;
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    if (!f->gruppiert) {
        // In a coupled chart the legend names the coupled questions rather than the items of one
        // question, so the texts come from KoppelDaten and go back there.
        const bool koppel = koppelGrafik_ && art == 1;
        QStringList alt = f->itemText;
        QStringList zurueck = hatZeilen(f->itemKurzText) ? f->itemKurzText : f->itemlangtexte;
        if (FrageTyp::IstZahl(f->Typ)) {
            alt = f->KlassenText;
            zurueck = klassenGridSpalte(1);
        }
        if (koppel) {
            alt.clear();
            // Row 0 is left out here and when writing back, so row r belongs to line r - 1 of the
            // dialog's text.
            for (int r = 1; r < KoppelDaten->RowCount(); ++r)
                alt << KoppelDaten->Cell(1, r);
        }
        // Appended last so that the item texts keep their positions. In a coupled legend this
        // extra line lies beyond the last row of KoppelDaten, and the loop that writes back
        // ignores it.
        if (ohneAntwort_) {
            alt << QStringLiteral("Ohne Antwort");
            zurueck << QStringLiteral("Ohne Antwort");
        }
        TLegendenDlg dlg(this);
        dlg.setWindowTitle(art == 1 ? QStringLiteral("Legendentexte bearbeiten") : QStringLiteral("Achsenbeschriftung bearbeiten"));
        // The dialog exchanges each column as one string with \r\n between the lines. The split()
        // after the dialog has to use the same separator, or lines and items no longer match.
        dlg.SetAlt(zeilenOhneLeereAmEnde(alt).join(QStringLiteral("\r\n")));
        if (hatZeilen(f->userText))
            dlg.SetNeu(f->userText.join(QStringLiteral("\r\n")));
        dlg.SetVorlage(zurueck.join(QStringLiteral("\r\n")));
        dlg.LegendenProzent = art == 1 ? c->GroessenProzent[3] : c->GroessenProzent[4];
        dlg.SetSchrift(art == 1 ? ch.legend.font.family() : ch.bottomAxis.titleFont.family());
        if (RunModal(&dlg) == 1) {
            const QString schrift = dlg.GetSchrift();
            if (art == 1) {
                c->SetLegendeProzent(dlg.LegendenProzent);
                // An empty font name means no choice was made, and the family stays as it was.
                if (!schrift.isEmpty())
                    ch.legend.font.setFamily(schrift);
            } else {
                c->SetXBeschriftungProzent(dlg.LegendenProzent);
                if (!schrift.isEmpty()) {
                    ch.bottomAxis.titleFont.setFamily(schrift);
                    ch.bottomAxis.labelFont.setFamily(schrift);
                }
            }
            const QStringList neu = dlg.GetNeu().split(QStringLiteral("\r\n"));
            if (koppel) {
                // The coupled questions take the names line by line.
                for (int r = 1; r < KoppelDaten->RowCount() && r - 1 < neu.size(); ++r) {
                    KoppelDaten->SetCell(1, r, neu.at(r - 1));
                    // Column 0 holds the question number. The name goes to the question as well as
                    // to the grid, and a number without a question is passed over.
                    if (TFrage* q = frage(KoppelDaten->Cell(0, r).toInt()))
                        q->KoppelText = neu.at(r - 1);
                }
            } else {
                f->userText = neu;
            }
        }
    }
    GrafikZeichnen();
}

// Counterpart of LegendentexteBearbeiten() for the second question: achse 1 is the bottom axis,
// anything else the left one. The size is read from and written to the same axis, and the font
// goes to both its title and its labels.
void TAuswertform::AchsentexteBearbeiten(int achse) {
    if (legendeBewegt_ || !mmB_)
        return;
    TFrage* f = frage(mmB_->fNr);
    if (!f)
        return;
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    if (!f->gruppiert) {
        TLegendenDlg dlg(this);
        dlg.setWindowTitle(QStringLiteral("Achsenbeschriftung bearbeiten"));
        dlg.SetAlt((FrageTyp::IstZahl(f->Typ) ? f->KlassenText : f->itemText).join(QStringLiteral("\r\n")));
        if (hatZeilen(f->userText))
            dlg.SetNeu(f->userText.join(QStringLiteral("\r\n")));
        TChartAxis& ax = achse == 1 ? ch.bottomAxis : ch.leftAxis;
        dlg.LegendenProzent = achse == 1 ? c->GroessenProzent[4] : c->GroessenProzent[5];
        dlg.SetSchrift(ax.titleFont.family());
        if (RunModal(&dlg) == 1) {
            if (achse == 1)
                c->SetXBeschriftungProzent(dlg.LegendenProzent);
            else
                c->SetYBeschriftungProzent(dlg.LegendenProzent);
            if (!dlg.GetSchrift().isEmpty()) {
                ax.titleFont.setFamily(dlg.GetSchrift());
                ax.labelFont.setFamily(dlg.GetSchrift());
            }
            const QStringList neu = dlg.GetNeu().split(QStringLiteral("\r\n"));
            // Has to come before the test of TableForm, which may still be null afterwards;
            // userText takes the new texts in either case.
            ensureTabellen();
            if (TableForm)
                TableForm->updateShortItems(mmB_->fNr, neu);
            f->userText = neu;
        }
    }
    GrafikZeichnen();
}

// Uses the legend dialog with its text grid hidden and the box for changing all fonts shown. The
// dialog starts from the title's size, and on acceptance that one percentage replaces the
// individual sizes, so earlier differences between the elements are lost.
void TAuswertform::SchriftgroessenAnpassen() {
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    TLegendenDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Alle Schriftgrößen anpassen"));
    dlg.TexteGrid->hide();
    dlg.AlleCbx->show();
    dlg.LegendenProzent = c->GroessenProzent[0];
    dlg.SetSchrift(ch.title.font.family());
    if (RunModal(&dlg) == 1) {
        const int p = dlg.LegendenProzent;
        c->SetYBeschriftungProzent(p);
        c->SetLegendeProzent(p);
        c->SetXBeschriftungProzent(p);
        c->SetTitelProzent(p);
        c->SetUntertitelProzent(p);
        c->SetFussProzent(p);
        c->SetXTitelProzent(p);
        c->SetYTitelProzent(p);
        c->SetWerteProzent(p);
        const QString schrift = dlg.GetSchrift();
        // Sizes are set on every acceptance, the family only if the box is checked and a font was
        // chosen.
        if (dlg.GetAlleAendern() && !schrift.isEmpty())
            for (QFont* f : {&ch.legend.font, &ch.title.font, &ch.subTitle.font, &ch.bottomAxis.labelFont,
                             &ch.leftAxis.titleFont, &ch.bottomAxis.titleFont})
                f->setFamily(schrift);
    }
    GrafikZeichnen();
}

// The dialog works on copies of the sizes and fonts; the chart takes them over only on acceptance.
void TAuswertform::TabellenSchriftenBearbeiten() {
    TOvTChart* c = aktiverChart_;
    TTableFontDlg dlg(this);
    dlg.SetObenProzent(c->TabObenProzent);
    dlg.SetLinksProzent(c->TabLinksProzent);
    dlg.SetInnenProzent(c->TabInnenProzent);
    dlg.SetObenSchrift(c->GetObenSchrift());
    dlg.SetLinksSchrift(c->GetLinksSchrift());
    dlg.SetInnenSchrift(c->GetZellSchrift());
    if (RunModal(&dlg) == 1) {
        c->SetTabObenProzent(dlg.GetObenProzent());
        c->SetTabLinksProzent(dlg.GetLinksProzent());
        c->SetTabInnenProzent(dlg.GetInnenProzent());
        c->SetObenSchrift(dlg.GetObenSchrift());
        c->SetLinksSchrift(dlg.GetLinksSchrift());
        c->SetZellSchrift(dlg.GetInnenSchrift());
        // This font is not among the values the dialog was given, so it is fixed here.
        c->SetUntenSchrift(QStringLiteral("Arial"));
    }
    GrafikZeichnen();
}

// Edits the item texts of the count table for question 1 or 2. The order matters: the texts are
// stored first, and only after success do the question record and the visible table follow, so a
// failed save leaves both unchanged.
void TAuswertform::AusTabelleADblClick(int merkmal) {
    TMM* m = mm(merkmal);
    TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f || !TableForm)
        return;
    const bool kurz = hatZeilen(f->itemKurzText);
    TLegendenDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Texte bearbeiten"));
    // Cut to the number of items, so that surplus entries in the lists do not appear as extra
    // rows.
    dlg.SetAlt((kurz ? f->itemKurzText : f->itemText).mid(0, f->items).join(QStringLiteral("\r\n")));
    dlg.SetNeu(f->itemText.mid(0, f->items).join(QStringLiteral("\r\n")));
    dlg.SetVorlage((kurz ? f->itemKurzText : f->itemlangtexte).join(QStringLiteral("\r\n")));
    if (RunModal(&dlg) != 1)
        return;
    QString neu = dlg.GetNeu();
    // Emptying all lines does not erase the texts but falls back to the present short texts.
    if (!HatInhalt(neu))
        neu = f->itemKurzText.join(QStringLiteral("\r\n"));
    ensureTabellen();
    // The table lists a scale by value; a descending scale stores its texts highest value first.
    const bool umgekehrt = f->Typ == QLatin1Char('s') && f->absteigend;
    // Only the string for storage is turned round. neu keeps the dialog's order, which the record
    // and the grid below use.
    const QString speichern =
        umgekehrt ? SkalenTexteZumSpeichern(neu.split(QStringLiteral("\r\n")), f->items, true)
                        .join(QStringLiteral("\r\n"))
                  : neu;
    if (!TableForm->updateShortItemsAsstring(m->fNr, speichern)) {
        AskUser(QStringLiteral("Die Texte konnten nicht gespeichert werden."), mtWarning, mbOK);
        return;
    }
    TableForm->TFrageUpdate(m->fNr);
    // The record takes the texts as stored (a reread through an open cursor may still hold the old row).
    QStringList gespeichert = neu.split(QStringLiteral("\r\n"));
    // Pads with empty texts so that every item has an entry: three lines for five items give two
    // empty ones at the end.
    while (gespeichert.size() < f->items)
        gespeichert << QString();
    f->itemKurzText = gespeichert;
    f->itemText = gespeichert;
    // The table's text column: its heading, the new texts, its last cell.
    TGridModel* t = merkmal == 2 ? TabelleB : TabelleA;
    const QStringList texte = neu.split(QStringLiteral("\r\n"));
    // The bound r + 1 spares the last row and the start at 1 the heading. With 7 rows, rows 1 to 5
    // take texts 0 to 4.
    for (int r = 1; r + 1 < t->RowCount() && r - 1 < texte.size(); ++r)
        t->SetCell(1, r, texte.at(r - 1));
}
