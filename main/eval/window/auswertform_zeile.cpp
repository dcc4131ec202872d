// The evaluation window's saved evaluations: the window's state as a line and back, the list of
// the survey's saved evaluations (file beside the survey and memo of the answers database), the
// name box and the number with its spin buttons, and the save and edit dialogs.
#include "main/eval/window/auswertform.h"
#include "platform/file/gruppenordner.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/colorvalue.h"
#include "common/counting/zaehlform.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/eval/charts/auswertliste.h"
#include "main/eval/charts/auswertnamen.h"
#include "main/eval/charts/ovtchart.h"
#include "main/eval/charts/saveauswertdlg.h"
#include "main/eval/charts/zrshape.h"
#include "main/eval/charts/zrsizinghandles.h"
#include "main/eval/charts/zrteeexport.h"
#include "main/eval/core/gridmodell.h"
#include "platform/ui/modalresponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

// Saves the state of the evaluation window as one line of text and restores it, and manages the
// list of such lines. zeileErfassen gathers chart, buttons and questions into a TAuswertZeile; the
// way back runs from AuswertungLaden through AuswertungAusText to zeileAnwenden, which ends by
// drawing. AuswertListe holds the header at index 0 and the evaluations from 1, so evaluation n is
// entry n - 1 of the name box. The header carries the survey's structure and a version, and
// AuswertungLaden checks both before it applies a line. The dialogs hand back changed lines, which
// AuswertListeSpeichern writes under a fresh header to the file and then to the database.
QStringList zeilenVon(const QString& text) {
    // The pair comes first among the alternatives, so that one Windows line break is not taken for
    // two. Breaks spelled out as $0C$0A or #13#10 count as well. Blank lines at the end go, while
    // those in between stay.
    QStringList l = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r|\\$0C\\$0A|#13#10")));
    while (!l.isEmpty() && l.last().trimmed().isEmpty())
        l.removeLast();
    return l;
}

QString text(const QStringList& zeilen) { return zeilen.join(QStringLiteral("\r\n")); }

quint32 tfarbe(const QColor& c) { return QColorToTColor(c); }
// Cuts the value to its 24 colour bits before converting it.
QColor qfarbe(quint32 v) { return TColorToQColor(v & 0xFFFFFF); }

} // namespace

// ------------------------------------------------------------------------------- identifiers

QString TAuswertform::kennung(int nr) const {
    // Questions are named by their reference number, not by their position, so a saved line still
    // finds them after the order has changed. Entry 0 and a missing question give MX.
    const TFrage* f = nr >= 1 ? frage(nr) : nullptr;
    return f ? QStringLiteral("R%1").arg(f->RefNrQ) : QStringLiteral("MX");
}

int TAuswertform::frageVonKennung(const QString& id, bool referenz) const {
    if (!referenz || !id.startsWith(QLatin1Char('R'))) {
        // The index layout names questions by their number.
        bool ok = false;
        const int nr = id.toInt(&ok);
        // In the reference layout a name without R, such as MX, ends here with -1. In the index
        // layout the number itself is the answer, provided it lies between 0 and the number of
        // questions.
        return !referenz && ok && nr >= 0 && nr <= frageAnzahl() ? nr : -1;
    }
    bool ok = false;
    const int ref = id.mid(1).toInt(&ok);
    if (!ok)
        return -1;
    // Looks for the question that carries the reference number: R17 gives the position of the
    // question whose RefNrQ is 17, or -1 if the survey has none.
    for (int i = 1; i <= frageAnzahl(); ++i)
        if (const TFrage* f = frage(i); f && f->RefNrQ == ref)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------- writing a line

TAuswertZeile TAuswertform::zeileErfassen(const QString& name) {
    // Reads the state from widgets, chart and questions alike, so these have to agree when this is
    // called. zeileAnwenden is the counterpart, and a field added here needs its step there.
    TAuswertZeile z;
    TOvTChart* c = aktiverChart_;
    const TChart& ch = c->chart();
    const TFrage* fa = frage(MM1SpinEd->value());
    const TFrage* fb = frage(MM2SpinEd->value());
    z.name = CleanEvaluationName(name);
    z.merkmalA = kennung(MM1SpinEd->value());
    z.merkmalB = kennung(MM2SpinEd->value());
    z.zweiMerkmale = zweiMerkmale_;
    // The coupling profile is tracked by a flag of its own, which goes before the kind that
    // AktuelleArt reports.
    z.art = koppelProfil_ ? int(ArtKoppelProfil) : AktuelleArt();
    z.prozent = ProzentChk->isChecked();
    z.grundwertN = GWCheck->isChecked();
    z.ohneAntwort = mitLeerChk->isChecked();
    z.statistik = StatistikBtn->isChecked();
    // Groups and classes per feature.
    for (int m : {1, 2}) {
        const TFrage* f = m == 1 ? fa : fb;
        const bool metrisch = f && FrageTyp::IstZahl(f->Typ);
        bool& gruppen = m == 1 ? z.gruppenA : z.gruppenB;
        auto& texte = m == 1 ? z.gruppenTexteA : z.gruppenTexteB;
        // Numeric questions work with classes, so for them the group flag is saved as off even if
        // the box is checked.
        gruppen = !metrisch && gruppenCbx(m)->isChecked();
        const TGridModel* g = neuGruppenModell(m);
        // Row 0 is the heading. Grid row r becomes text r - 1, and zeileAnwenden adds the 1 again.
        for (int r = 1; r < g->RowCount(); ++r)
            texte.append({g->Cell(1, r), g->Cell(2, r)});
        QSpinBox* klassen = m == 1 ? KlassenSpinEdA : KlassenSpinEdB;
        const bool manuell = (m == 1 ? KlassenChkA : KlassenChkB)->isChecked();
        (m == 1 ? z.klassenA : z.klassenB) = klassen->value();
        (m == 1 ? z.manuellA : z.manuellB) = manuell && klassen->value() >= 1;
        (m == 1 ? z.grenzeA : z.grenzeB) = (m == 1 ? GrenzAEd : GrenzBEd)->text();
        // The bounds are taken only with manual classes, one from column 2 for each class.
        if (manuell) {
            const TGridModel* k = klassenModell(m);
            for (int r = 1; r <= klassen->value(); ++r)
                (m == 1 ? z.grenzenA : z.grenzenB) << k->Cell(2, r);
        }
    }
    z.dreiD = dreiDBtn->isChecked();
    z.hintereinander = tiefBtn->isChecked();
    z.gestapelt = Stackedbtn->isChecked();
    z.flaechentreu = HistoBtn->isChecked();
    z.grau = GrauBtn->isChecked();
    z.leer = LeerBtn->isChecked();
    z.schraffiert = schraffiertBtn->isChecked();
    z.titel = text(ch.title.lines);
    if (fa) {
        z.skalenMaxA = fa->SkalenMax;
        z.skalenMinA = fa->SkalenMin;
        z.skalenAbstandA = fa->SkalenAbstand;
    }
    if (fb)
        z.ueberschriftB = fb->Ueberschrift;
    z.titelSchrift = ch.title.font.family();
    z.titelProzent = c->GroessenProzent[ceTitel];
    z.linksTitelSchrift = ch.leftAxis.titleFont.family();
    z.werteProzent = c->GroessenProzent[ceWerte];
    z.untenTitelSchrift = ch.bottomAxis.titleFont.family();
    z.kategorienProzent = c->GroessenProzent[ceKategorien];
    z.legendeSchrift = ch.legend.font.family();
    z.legendeProzent = c->GroessenProzent[ceLegende];
    z.linksTitel = LinksTitel;
    z.untenTitelProzent = c->XTitelProzent;
    z.untenTitel = UntenTitel;
    z.linksTitelProzent = c->YTitelProzent;
    z.hintergrund = tfarbe(ch.backColor);
    z.rueckwand = tfarbe(ch.walls.backColor);
    // A legend switched off is written as position -1 with alignment 4. zeileAnwenden takes either
    // of the two as off.
    if (LegendeAn && ch.legend.visible) {
        z.legendeOben = ch.legend.topPercent;
        z.legendeAusrichtung = int(ch.legend.alignment);
    } else {
        z.legendeOben = -1;
        z.legendeAusrichtung = 4;
    }
    z.legendeFarbe = tfarbe(ch.legend.color);
    const TZrShape* ka = c->GetKommentar1();
    const TZrShape* kb = c->GetKommentar2();
    z.blaseA = ka->Visible;
    z.blaseB = kb->Visible;
    TOvTChart::GetFarben(z.palette);
    // One entry more than there are questions, because entry 0 has a filter record of its own.
    z.eintraege = frageAnzahl() + 1;
    // Filters of every entry of the question list.
    for (int i = 0; i < z.eintraege; ++i) {
        TAuswertFilter fi;
        fi.id = kennung(i);
        // A filter marked as persisting is left out, and the entry then stands in the line with
        // its name alone. The entry itself has to be there, since the reader expects a fixed
        // number of them.
        if (const TFrage* f = frage(i); f && !f->FilterPersists) {
            fi.filter = f->Filter;
            fi.an = f->FilterAn;
            fi.typ = f->FilterTyp;
        }
        z.filter << fi;
    }
    // Couplings: rows up to the last with a name.
    const TGridModel* kg = KoppelListeModell;
    // Keeps the number of the last named row. With names in rows 1 and 3 this is 3, and the empty
    // row 2 is saved too, so the couplings keep their rows.
    for (int r = 1; r < kg->RowCount(); ++r)
        if (!kg->Cell(1, r).trimmed().isEmpty())
            z.koppelZeilen = r;
    z.koppelModus = koppelGrafik_ || koppelProfil_;
    // The grid and koppelListe_ hold question numbers; they are turned into reference numbers for
    // the line and back again on loading.
    z.koppelFragen = TableForm ? TableForm->FrageNrList2RefNrList(koppelListe_) : QString();
    z.koppelAuswahl = koppelZeile_;
    for (int r = 1; r <= z.koppelZeilen; ++r) {
        TAuswertKopplung k;
        k.name = kg->Cell(1, r);
        const QString nummern = kg->Cell(2, r).trimmed();
        k.fragen = TableForm && !nummern.isEmpty() ? TableForm->FrageNrList2RefNrList(nummern) : QString();
        k.marke = kg->Cell(3, r) == QLatin1String("X") ? QStringLiteral("X") : QString();
        // Each coupled question also brings its KoppelText, paired with its name. A number without
        // a question is passed over.
        for (const QString& t : nummern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const int nr = t.trimmed().toInt();
            if (const TFrage* f = frage(nr))
                k.paare.append({kennung(nr), f->KoppelText});
        }
        z.kopplungen << k;
    }
    // One loop serves both bubbles, pairing the record in the line with the shape on the chart.
    // Hidden bubbles are captured too. The four geometry values are in ten-thousandths, so 2500 is
    // a quarter of the drawing area.
    for (auto [blase, k] : {std::pair{&z.a, ka}, std::pair{&z.b, kb}}) {
        const auto p = k->GetPositionProzent();
        blase->stil = k->Stil;
        blase->links = p[0];
        blase->oben = p[1];
        blase->breite = p[2];
        blase->hoehe = p[3];
        blase->farbe = tfarbe(k->Farbe);
        blase->text = text(k->Lines);
        blase->schrift = k->Font.family();
        blase->prozent = k->TextProzent;
        blase->schatten = k->Shadow;
        blase->ausrichtung = k->Ausrichtung;
    }
    // Tail.
    z.werteZeigen = WerteAn;
    z.markenProzent = c->GroessenProzent[6];
    z.achsentitel = AchsentitelAn;
    z.achsenbeschriftung = AchsenbeschriftungAn;
    z.untenSchrift = ch.bottomAxis.labelFont.family();
    z.linksSchrift = ch.leftAxis.labelFont.family();
    z.sortierung = sortierung_;
    z.zeilenProzent = ZeilenProzentBtn->isChecked();
    z.spaltenProzent = SpaltenProzentBtn->isChecked();
    z.stichprobe = istStichprobeCbx->isChecked();
    z.alleWerte = WerteCbx->isChecked();
    z.sonstige = SonstigeBtn->isChecked();
    if (fb) {
        z.skalenMaxB = fb->SkalenMax;
        z.skalenMinB = fb->SkalenMin;
        z.skalenAbstandB = fb->SkalenAbstand;
    }
    if (fa)
        z.userTextA = fa->userText;
    if (fb)
        z.userTextB = fb->userText;
    z.filterLogik = GetFilterLogik();
    z.hintergrundBild = HintergrundBildAn;
    z.bildName = HintergrundBildName;
    z.fussSchrift = ch.foot.font.family();
    z.fussProzent = c->GroessenProzent[ceFuss];
    z.untertitelSchrift = ch.subTitle.font.family();
    z.untertitelProzent = c->GroessenProzent[ceUntertitel];
    z.untertitel = text(ch.subTitle.lines);
    z.linkeWand = tfarbe(ch.walls.sideColor);
    z.untereWand = tfarbe(ch.walls.floorColor);
    z.untertitelAn = ch.subTitle.visible;
    z.titelAn = ch.title.visible;
    z.fuss = text(ch.foot.lines);
    // The window keeps these as switched-off flags and the line as switched-on ones, hence the
    // negation here and again on loading.
    z.rahmen = !RahmenAus;
    z.raster = !RasterAus;
    z.xAchse = !XAchseAus;
    z.yAchse = !YAchseAus;
    z.werteSkala = !WerteSkalaAus;
    z.tabLinks = c->TabLinksProzent;
    z.tabOben = c->TabObenProzent;
    z.tabInnen = c->TabInnenProzent;
    z.zellSchrift = c->ZellSchrift;
    z.linksTabSchrift = c->LinksSchrift;
    z.obenSchrift = c->ObenSchrift;
    z.untenTabSchrift = c->UntenSchrift;
    return z;
}

QString TAuswertform::AuswertungZuText(const QString& name) { return AuswertZeileSchreiben(zeileErfassen(name)); }

// ---------------------------------------------------------------------------- reading a line

bool TAuswertform::AuswertungLesen(const QString& zeile, TAuswertZeile& z, QString* fehler) const {
    TAuswertZeileKontext k;
    // The reader needs the number of filter entries to know where the parts behind them begin. A
    // survey with 20 questions has 21.
    k.fragenEintraege = frageAnzahl() + 1;
    return AuswertZeileLesen(zeile, k, z, fehler);
}

bool TAuswertform::AuswertungAusText(const QString& zeile) {
    // An empty line counts as success and changes nothing.
    if (zeile.trimmed().isEmpty())
        return true;
    TAuswertZeile z;
    QString fehler;
    // The line is read completely into z before the window is touched, so a line that cannot be
    // read leaves the present evaluation intact.
    if (!AuswertungLesen(zeile, z, &fehler)) {
        AskUser(fehler + QStringLiteral("\r\nDie Auswertung bleibt, wie sie war."), mtWarning, mbOK);
        return false;
    }
    zeileAnwenden(z, zeile);
    return true;
}

// Brings a line into the window in a fixed order: features first, since the later steps write into
// their questions, then options, chart, filters and couplings, and the drawing last. Without a
// first feature nothing happens.
void TAuswertform::zeileAnwenden(const TAuswertZeile& z, const QString& zeile) {
    if (!mmA_)
        return;
    TOvTChart* c = aktiverChart_;
    TChart& ch = c->chart();
    // 1.
    AktuelleZeile = zeile;
    laden_ = true;
    // The old value is kept and put back near the end, so a caller that was already busy stays so.
    const bool warBeschaeftigt = beschaeftigt_;
    beschaeftigt_ = true;
    UserTitelBearbeitet = false;
    LegendeFreiAn = false;
    // 2. the features
    {
        const int a = frageVonKennung(z.merkmalA, z.referenz);
        const int b = frageVonKennung(z.merkmalB, z.referenz);
        // The blockers keep setValue from announcing the change, as MerkmalWaehlen is called here
        // directly. A feature the survey no longer has comes as -1 and is raised to the box's
        // minimum.
        const QSignalBlocker b1(MM1SpinEd), b2(MM2SpinEd);
        MM1SpinEd->setValue(std::max(a, MM1SpinEd->minimum()));
        MerkmalWaehlen(MM1SpinEd, true);
        MM2SpinEd->setValue(std::max(b, MM2SpinEd->minimum()));
        // The second feature needs both the flag in the line and a number of at least 1; otherwise
        // the window goes back to one feature.
        if (z.zweiMerkmale && MM2SpinEd->value() >= 1) {
            MerkmalWaehlen(MM2SpinEd, true);
        } else {
            SetZweiMerkmale(false);
        }
        MM1NumEd->setText(QString::number(MM1SpinEd->value()));
        MM2NumEd->setText(QString::number(MM2SpinEd->value()));
    }
    // 3. the kind button
    QAbstractButton* knopf = HorBarBtn;
    // The button whose tag equals the saved kind is found here but pressed only at the end, when
    // the data are in place. Without a match the horizontal bars stay chosen.
    for (QAbstractButton* b : std::as_const(GrafikKnoepfe))
        if (b && b->property("tag").toInt() == z.art)
            knopf = b;
    koppelProfil_ = z.art == ArtKoppelProfil;
    // 4., 5. counting options, groups and classes
    SetProzentual(z.prozent);
    GWCheck->setChecked(z.grundwertN);
    SetOhneAntwort(z.ohneAntwort);
    StatistikBtn->setChecked(z.statistik);
    TFrage* fa = frage(mmA_->fNr);
    // Stays null with a single feature, so the steps below leave the questions of a second one
    // alone.
    TFrage* fb = zweiMerkmale_ && mmB_ ? frage(mmB_->fNr) : nullptr;
    for (int m : {1, 2}) {
        TFrage* f = m == 1 ? fa : fb;
        const bool metrisch = f && FrageTyp::IstZahl(f->Typ);
        const bool gruppen = (m == 1 ? z.gruppenA : z.gruppenB) && !metrisch;
        QCheckBox* box = gruppenCbx(m);
        {
            // The box is set silently; the feature and the question get the same flag directly
            // below, and all three have to agree.
            const QSignalBlocker b(box);
            box->setChecked(gruppen);
        }
        if (TMM* mmx = mm(m))
            mmx->fGruppieren = gruppen;
        if (f)
            f->gruppiert = gruppen;
        const auto& texte = m == 1 ? z.gruppenTexteA : z.gruppenTexteB;
        TGridModel* g = neuGruppenModell(m);
        g->SetRowCount(int(texte.size()) + 1);
        for (int r = 0; r < texte.size(); ++r) {
            // Without grouping the rows are blanked, so that no texts of the evaluation before
            // remain in the grid.
            g->SetCell(1, r + 1, gruppen ? texte.at(r).first : QString());
            g->SetCell(2, r + 1, gruppen ? texte.at(r).second : QString());
        }
        box->setEnabled(gruppen || !g->Cell(1, 1).isEmpty());
        QSpinBox* klassen = m == 1 ? KlassenSpinEdA : KlassenSpinEdB;
        {
            const QSignalBlocker b(klassen);
            klassen->setValue(m == 1 ? z.klassenA : z.klassenB);
        }
        (m == 1 ? GrenzAEd : GrenzBEd)->setText(m == 1 ? z.grenzeA : z.grenzeB);
        const bool manuell = m == 1 ? z.manuellA : z.manuellB;
        if (manuell) {
            const QStringList& grenzen = m == 1 ? z.grenzenA : z.grenzenB;
            TGridModel* k = klassenModell(m);
            // At least three columns, because the bounds go into column 2. The number of classes
            // is read back from the box, since a QSpinBox limits the value to its range.
            k->SetSize(std::max(3, k->ColCount()), klassen->value() + 1);
            for (int r = 0; r < grenzen.size(); ++r)
                k->SetCell(2, r + 1, grenzen.at(r));
        }
        QCheckBox* chk = m == 1 ? KlassenChkA : KlassenChkB;
        {
            const QSignalBlocker b(chk);
            chk->setChecked(manuell);
        }
        (m == 1 ? GrenzAPnl : GrenzBPnl)->setVisible(manuell);
        if (TMM* mmx = mm(m)) {
            mmx->SetUserKlassen(manuell);
            mmx->SetKlassenZahl(klassen->value());
        }
    }
    // 6. options
    dreiDBtn->setChecked(z.dreiD);
    c->SetDreiD(z.dreiD);
    tiefBtn->setChecked(z.hintereinander);
    Stackedbtn->setChecked(z.gestapelt);
    HistoBtn->setChecked(z.flaechentreu);
    c->Flaechentreu = z.flaechentreu;
    GrauBtn->setChecked(z.grau);
    LeerBtn->setChecked(z.leer);
    schraffiertBtn->setChecked(z.schraffiert);
    c->Schraffiert = z.schraffiert;
    // The modes are mutually exclusive on the chart: 2 for grey, 3 for empty, 4 for neither. With
    // both flags set the second call wins and the mode is 3.
    if (z.grau)
        c->SetFarbModus(2);
    if (z.leer)
        c->SetFarbModus(3);
    if (!z.grau && !z.leer)
        c->SetFarbModus(4);
    // 7. title and scales
    ch.title.lines = zeilenVon(z.titel);
    if (fa) {
        // The question keeps the title too, besides the chart's own lines.
        fa->Ueberschrift = z.titel;
        fa->SkalenMax = z.skalenMaxA;
        fa->SkalenMin = z.skalenMinA;
        fa->SkalenAbstand = z.skalenAbstandA;
    }
    if (fb)
        fb->Ueberschrift = z.ueberschriftB;
    // 8. fonts, sizes, captions, colours, legend, bubbles, palette
    ch.title.font.setFamily(z.titelSchrift);
    c->SetTitelProzent(z.titelProzent);
    ch.leftAxis.titleFont.setFamily(z.linksTitelSchrift);
    c->SetYBeschriftungProzent(z.werteProzent);
    ch.bottomAxis.titleFont.setFamily(z.untenTitelSchrift);
    c->SetXBeschriftungProzent(z.kategorienProzent);
    ch.legend.font.setFamily(z.legendeSchrift);
    c->SetLegendeProzent(z.legendeProzent);
    // Each axis title is set twice, on the chart for drawing and in the window's member, from
    // which zeileErfassen saves it.
    ch.leftAxis.title = z.linksTitel;
    LinksTitel = z.linksTitel;
    c->SetXTitelProzent(z.untenTitelProzent);
    ch.bottomAxis.title = z.untenTitel;
    UntenTitel = z.untenTitel;
    c->SetYTitelProzent(z.linksTitelProzent);
    ch.backColor = qfarbe(z.hintergrund);
    ch.walls.backColor = qfarbe(z.rueckwand);
    ch.walls.backSolid = true;
    // Only 0 to 3 are turned into an alignment; 4 is the mark for a legend switched off and leaves
    // the chart's alignment alone.
    if (z.legendeAusrichtung >= 0 && z.legendeAusrichtung <= 3)
        ch.legend.alignment = TLegendAlignment(z.legendeAusrichtung);
    ch.legend.color = qfarbe(z.legendeFarbe);
    // Switched off, the legend gets 30 as its position, so that the mark -1 never reaches the
    // chart.
    if (z.legendeOben < 0 || z.legendeAusrichtung == 4) {
        LegendeAn = false;
        ch.legend.visible = false;
        ch.legend.topPercent = 30;
    } else {
        LegendeAn = true;
        ch.legend.visible = true;
        ch.legend.topPercent = z.legendeOben;
    }
    c->GetKommentar1()->Visible = z.blaseA;
    c->GetKommentar2()->Visible = z.blaseB;
    // Goes through a static call into the chart class's palette, so the colours outlive this
    // chart's evaluation.
    for (int i = 0; i < 16; ++i)
        TOvTChart::SetFarbe(i, z.palette[size_t(i)] & 0xFFFFFF);
    // 9. filters: only a changed filter runs a filter pass
    bool filterGeaendert = false;
    for (int i = 0; i < z.filter.size(); ++i) {
        const TAuswertFilter& fi = z.filter.at(i);
        int ziel = i == 0 ? 0 : frageVonKennung(fi.id, z.referenz);
        // The index layout ignores the name: the place in the list is the question's number.
        if (!z.referenz)
            ziel = i;
        if (ziel < 0 || ziel > frageAnzahl())
            ziel = 0;
        TFrage* f = frage(ziel);
        if (!f)
            continue;
        // The comparison has to come before the assignments below. A persisting filter counts as a
        // change even with the same content, because the mark is taken from it.
        if (f->Filter != fi.filter || f->FilterAn != fi.an || f->FilterTyp != fi.typ || f->FilterPersists)
            filterGeaendert = true;
        f->Filter = fi.filter;
        f->FilterAn = fi.an;
        f->FilterTyp = fi.typ;
        f->FilterPersists = false;
    }
    // Lines without the part for the filter logic get 1. A changed logic alone is enough for a new
    // pass.
    if (z.hat[8] && z.filterLogik != GetFilterLogik()) {
        SetFilterLogik(z.filterLogik);
        filterGeaendert = true;
    } else if (!z.hat[8] && GetFilterLogik() != 1) {
        SetFilterLogik(1);
        filterGeaendert = true;
    }
    if (filterGeaendert) {
        // The filter list file follows the records (the filter pass reads it back).
        MarkenWarten();
        QString beschreibung;
        // The order matters: the text and the grid are built from the new records first, then the
        // flag and the logic are set, and filterAnwenden comes last and finds them all.
        FilterTextErzeugen(filterState_, true, beschreibung);
        FilterGridInit(filterGridDaten_, false);
        filterGridFuellen();
        filterState_.FilterNeuAnwenden = true;
        filterState_.FilterLogik = GetFilterLogik();
        filterAnwenden();
    }
    // 10. couplings
    KoppelGridInit();
    // The line carries no filters of the couplings: none stays from the couplings before.
    for (int r = 1; r < KoppelListeModell->RowCount(); ++r)
        for (int col = 1; col <= 4; ++col)
            KoppelListeModell->SetCell(col, r, QString());
    // The grid takes at most ten couplings from a line; saved coupling r goes into row r + 1.
    for (int r = 0; r < z.kopplungen.size() && r < 10; ++r) {
        const TAuswertKopplung& k = z.kopplungen.at(r);
        QStringList nummern;
        // Reference numbers become question numbers again, and those the survey no longer has drop
        // out: of R5;R9 only the first remains if there is no R9.
        for (const QString& id : k.fragen.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const int nr = frageVonKennung(id.trimmed(), true); nr >= 1)
                nummern << QString::number(nr);
        KopplungSetzen(r + 1, k.name, nummern.join(QLatin1Char(';')));
        KoppelListeModell->SetCell(3, r + 1, k.marke == QLatin1String("X") ? QStringLiteral("X") : QString());
        for (const auto& p : k.paare) {
            // A pair may name its question by R and reference number or by plain number. Text that
            // is neither gives 0 or -1 and is skipped.
            const int nr = p.first.startsWith(QLatin1Char('R')) ? frageVonKennung(p.first, true) : p.first.toInt();
            if (TFrage* f = nr >= 1 ? frage(nr) : nullptr)
                f->KoppelText = p.second;
        }
    }
    {
        QStringList nummern;
        for (const QString& id : z.koppelFragen.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (const int nr = frageVonKennung(id.trimmed(), true); nr >= 1)
                nummern << QString::number(nr);
        koppelListe_ = nummern.join(QLatin1Char(';'));
    }
    // The coupling chart needs named rows, the saved mode and at least one question found again;
    // otherwise the evaluation opens as an ordinary chart.
    koppelGrafik_ = z.koppelZeilen > 0 && z.koppelModus && !koppelListe_.isEmpty();
    // A selection outside the saved rows is ignored, and koppelZeile_ keeps its value.
    if (koppelGrafik_ && z.koppelAuswahl >= 1 && z.koppelAuswahl <= z.koppelZeilen)
        koppelZeile_ = z.koppelAuswahl;
    // 11. bubbles: geometry outside the ranges takes the default
    const bool pixel = AuswertVersion == QLatin1String("v2001.52");
    // Before the first layout there is no valid plot area, and the whole widget serves for the
    // conversion.
    const QRect flaeche = ch.layout().plot.isValid() ? ch.layout().plot : c->rect();
    for (int i = 0; i < 2; ++i) {
        const bool an = i == 0 ? z.blaseA : z.blaseB;
        // A bubble switched off keeps its present text and geometry.
        if (!an)
            continue;
        const TAuswertBlase& b = i == 0 ? z.a : z.b;
        TZrShape* k = i == 0 ? c->GetKommentar1() : c->GetKommentar2();
        k->SetStyle(b.stil);
        if (pixel) {
            const int w = flaeche.width(), h = flaeche.height();
            const bool passt = b.links >= 0 && b.links <= w - 30 && b.breite >= 30 && b.breite <= w - 30 && b.oben >= 0 &&
                               b.oben <= h - 30 && b.hoehe >= 40 && b.hoehe <= h - 30;
            const int d = i == 0 ? 50 : 100;
            // Geometry that does not fit gives a bubble of 200 by 160 pixels, the second one set
            // off from the first by 50. Converted, a left edge of 200 in a width of 800 becomes
            // 200 * 10000 / 800 = 2500.
            const QRect r = passt ? QRect(b.links, b.oben, b.breite, b.hoehe) : QRect(d, d, 200, 160);
            // Pixels of the chart's drawing area as its percentages.
            k->SetPositionProzent(w > 0 ? r.left() * 10000 / w : 1000, h > 0 ? r.top() * 10000 / h : 1000,
                                  w > 0 ? r.width() * 10000 / w : 2000, h > 0 ? r.height() * 10000 / h : 1600);
        } else {
            // Checked as a whole: a left edge of 9800 alone makes all four values fall back to the
            // default place and size.
            const bool passt = b.links >= 0 && b.links <= 9500 && b.breite >= 500 && b.breite <= 9000 && b.oben >= 0 &&
                               b.oben <= 9500 && b.hoehe >= 500 && b.hoehe <= 9000;
            const int d = i == 0 ? 1000 : 1500;
            if (passt)
                k->SetPositionProzent(b.links, b.oben, b.breite, b.hoehe);
            else
                k->SetPositionProzent(d, d, 2000, 1600);
        }
        k->SetFarbe(qfarbe(b.farbe));
        k->SetLines(zeilenVon(b.text));
        if (!b.schrift.isEmpty())
            k->Font.setFamily(b.schrift);
        k->SetTextProzent(b.prozent);
        k->Shadow = b.schatten;
        k->SetAusrichtung(b.ausrichtung);
    }
    // 12. the tail; absent groups take their defaults or stay
    WerteAn = z.hat[1] ? z.werteZeigen : false;
    // z.hat tells which optional groups the line contains. Without group 1 the values are hidden
    // at 100 percent, while axis titles and labels are shown.
    c->SetWerteZeigen(WerteAn);
    c->SetWerteProzent(z.hat[1] ? z.markenProzent : 100);
    AchsentitelAn = z.hat[1] ? z.achsentitel : true;
    AchsenbeschriftungAn = z.hat[1] ? z.achsenbeschriftung : true;
    if (z.hat[2]) {
        ch.bottomAxis.labelFont.setFamily(z.untenSchrift);
        ch.leftAxis.labelFont.setFamily(z.linksSchrift);
    }
    SetSortierung(z.hat[3] ? z.sortierung : 0);
    // One of the three buttons is checked: row percentages go before column percentages, and with
    // neither the total percentages are chosen.
    if (z.hat[4]) {
        (z.zeilenProzent ? ZeilenProzentBtn : z.spaltenProzent ? SpaltenProzentBtn : GesamtprozentBtn)->setChecked(true);
        istStichprobeCbx->setChecked(z.stichprobe);
    }
    if (z.hat[5]) {
        WerteCbx->setChecked(z.alleWerte);
        SonstigeBtn->setChecked(z.sonstige);
    }
    if (fb) {
        if (z.hat[6]) {
            fb->SkalenMax = z.skalenMaxB;
            fb->SkalenMin = z.skalenMinB;
            fb->SkalenAbstand = z.skalenAbstandB;
        } else {
            fb->SkalenMax = z.skalenMaxA;
            fb->SkalenMin = z.skalenMinA;
            fb->SkalenAbstand = z.skalenAbstandA;
        }
    }
    if (z.hat[7]) {
        if (fa)
            fa->userText = z.userTextA;
        if (fb)
            fb->userText = z.userTextB;
    }
    // A line with the picture switched off passes an empty name, which makes HintergrundSetzen
    // remove the present picture. Without the group the picture stays.
    if (z.hat[9])
        HintergrundSetzen(z.hintergrundBild ? z.bildName : QString());
    if (z.hat[10]) {
        ch.foot.font.setFamily(z.fussSchrift);
        c->SetFussProzent(z.fussProzent);
        ch.subTitle.font.setFamily(z.untertitelSchrift);
        c->SetUntertitelProzent(z.untertitelProzent);
        ch.subTitle.lines = zeilenVon(z.untertitel);
        ch.walls.sideColor = qfarbe(z.linkeWand);
        ch.walls.floorColor = qfarbe(z.untereWand);
    }
    // Lines without this group show the title and no subtitle, whatever the evaluation before had.
    ch.subTitle.visible = z.hat[11] ? z.untertitelAn : false;
    ch.title.visible = z.hat[11] ? z.titelAn : true;
    if (z.hat[12])
        ch.foot.lines = zeilenVon(z.fuss);
    if (z.hat[13]) {
        RahmenAus = !z.rahmen;
        RasterAus = !z.raster;
        XAchseAus = !z.xAchse;
        YAchseAus = !z.yAchse;
        WerteSkalaAus = !z.werteSkala;
    }
    // Without this group the chart's table settings stay as they are.
    if (z.hat[14]) {
        c->Art = z.art;
        c->SetTabLinksProzent(z.tabLinks);
        c->SetTabObenProzent(z.tabOben);
        c->SetTabInnenProzent(z.tabInnen);
        c->SetZellSchrift(z.zellSchrift);
        c->SetLinksSchrift(z.linksTabSchrift);
        c->SetObenSchrift(z.obenSchrift);
        c->SetUntenSchrift(z.untenTabSchrift);
    }
    // 13. count afresh and draw; the chart texts come from the line until a feature is chosen
    mmA_->SetAusgezaehlt(false);
    // The second feature's old counts are marked as out of date as well, since its classes, groups
    // and filters may have changed.
    if (mmB_)
        mmB_->SetAusgezaehlt(false);
    // Stacked goes before one behind the other; both together are never passed on.
    c->SetHintereinander(z.hintereinander && !z.gestapelt);
    c->SetGestapelt(z.gestapelt ? 1 : 0);
    // The flags are released before the button's click handler is called, so that it runs as it
    // would for the user.
    beschaeftigt_ = warBeschaeftigt;
    beschriftungsQuelle_ = false;
    laden_ = false;
    // The coupling profile has its own handler, but only if the couplings could be restored;
    // otherwise the button found in step 3 is used.
    if (z.art == ArtKoppelProfil && koppelGrafik_) {
        aktuellerKnopf_ = PolProfBtn;
        PolProfBtnClick();
    } else {
        GrafikBtnClick(knopf);
    }
    // Set again after the click, so that the texts from the line stay in force whatever the
    // handler did with the flag.
    beschriftungsQuelle_ = false;
}

// ------------------------------------------------------------------------------------ the list

QString TAuswertform::GetAuswertListeName() const {
    const QString fragen = TableForm ? TableForm->GetFrageDateiName() : QString();
    return fragen.isEmpty() ? QString() : ChangeExtension(fragen, QStringLiteral("qal"));
}

bool TAuswertform::listeLaden(const QString& datei) {
    // Read into a list of its own, so a failed read leaves AuswertListe as it was. Empty lines at
    // the end would otherwise count as evaluations.
    QStringList zeilen;
    if (!ReadTextLines(datei, zeilen))
        return false;
    while (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    AuswertListe = zeilen;
    return true;
}

void TAuswertform::namenFuellen() {
    // Refilling the box changes its current entry. Blocked, this does not reach the window as a
    // choice by the user.
    const QSignalBlocker b(AuswertungenCombo);
    AuswertungenCombo->clear();
    for (int i = 1; i < AuswertListe.size(); ++i)
        AuswertungenCombo->addItem(AuswertListe.at(i).section(QLatin1Char(';'), 0, 0));
    AuswertungenCombo->setCurrentIndex(-1);
}

void TAuswertform::AuswertNamenLaden() {
    const QString datei = GetAuswertListeName();
    // Cleared first, so that a survey without a file also ends up with an empty name box.
    AuswertListe.clear();
    if (!datei.isEmpty() && QFileInfo::exists(datei))
        listeLaden(datei);
    namenFuellen();
}

bool TAuswertform::AuswertListeSpeichern(const QString& datei) {
    if (datei.isEmpty() || !TableForm)
        return false;
    // The lines only; the header of the survey as it is now goes in front.
    if (!AuswertListe.isEmpty() && AuswertListe.first().contains(QLatin1Char('~')) &&
        !AuswertListe.first().contains(QLatin1Char(';')))
        AuswertListe.removeFirst();
    // The list may come with or without its header. A first line with a tilde and no semicolon has
    // just been removed as the old one, so there is never a second.
    AuswertListe.prepend(TableForm->GetStrukturString() + QLatin1Char('~') + QString::fromLatin1(kAuswertVersion));
    AuswertVersion = QString::fromLatin1(kAuswertVersion);
    QString fehler;
    if (!WriteFileAtomically(datei, (AuswertListe.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &fehler)) {
        AskUser(QStringLiteral("Die gespeicherten Auswertungen können nicht geschrieben werden:\r\n") + fehler, mtWarning,
                mbOK);
        return false;
    }
    // Runs after the file is on disk and is skipped if writing failed. In that case the list in
    // memory already has its new header.
    TableForm->ImportList(QStringLiteral("evalists"), QStringLiteral("qal"), false);
    namenFuellen();
    return true;
}

void TAuswertform::AuswertListeLeeren(const QString& datei) {
    if (TableForm)
        TableForm->DeleteAuswertlist();
    AuswertListe.clear();
    namenFuellen();
    // With the list emptied, this writes a file that consists of the header alone.
    AuswertListeSpeichern(datei);
}

int TAuswertform::AuswertungLaden(const QString& datei, const QString& name) {
    // Cleared on each load, so that it names a copy only if this call has made one.
    AufbewahrteListe.clear();
    // The results: 1001 for no file, 1002 for an unreadable or empty list or a header that is not
    // accepted, 1003 for a list of another survey structure, and 0 for a list that fits.
    if (datei.isEmpty() || !QFileInfo::exists(datei))
        return 1001;
    if (!listeLaden(datei) || AuswertListe.isEmpty())
        return 1002;
    const QString kopf = AuswertListe.first();
    if (!kopf.contains(QLatin1Char('~')))
        return 1002;
    // Set before a line is applied, because zeileAnwenden decides by it whether the bubbles are
    // measured in pixels.
    AuswertVersion = AuswertKopfVersion(kopf);
    if (!AuswertVersionAkzeptiert(AuswertVersion))
        return 1002;
    if (!TableForm || !AuswertSignaturPasst(AuswertKopfSignatur(kopf), TableForm->GetStrukturString())) {
        // The list is kept as a dated copy beside the survey; an empty one is begun.
        const QFileInfo fi(datei);
        const QString kopie = fi.absolutePath() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral("_") +
                              QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HHmmss")) +
                              QStringLiteral(".qal");
        // The copy has to succeed before AuswertListeLeeren overwrites the file. If it fails, only
        // the list in memory is emptied and the file stays. QFile::copy does not replace an
        // existing file.
        if (!QFile::copy(datei, kopie)) {
            AskUser(QStringLiteral("Die gespeicherten Auswertungen passen nicht zur Befragung und können nicht "
                                   "aufbewahrt werden:\r\n") +
                        kopie,
                    mtWarning, mbOK);
            AuswertListe.clear();
            namenFuellen();
            return 1003;
        }
        GruppenrechteGeben(kopie);
        AufbewahrteListe = kopie;
        AuswertListeLeeren(datei);
        return 1003;
    }
    // The first line with the name is taken. 0 is returned even if none matches, which
    // AuswertungenBearbeiten uses to check the list with an empty name.
    for (int i = 1; i < AuswertListe.size(); ++i) {
        if (AuswertListe.at(i).section(QLatin1Char(';'), 0, 0) == name) {
            AuswertungAusText(AuswertListe.at(i));
            break;
        }
    }
    return 0;
}

void TAuswertform::AuswertungNrLaden(int nummer) {
    // Numbers count from 1, the entries of the box from 0.
    if (nummer < 1 || nummer > AuswertungenCombo->count())
        return;
    const int r = AuswertungLaden(GetAuswertListeName(), AuswertungenCombo->itemText(nummer - 1));
    if (r != 0)
        AuswertFehler(r);
}

void TAuswertform::SetAuswertNr(int nummer) {
    auswertNr_ = nummer;
    // Padded to three digits: 7 is shown as 007.
    AuswertNrLbl->setText(QStringLiteral("%1").arg(nummer, 3, 10, QLatin1Char('0')));
    if (!AuswertListe.isEmpty() && nummer >= 0 && nummer < AuswertListe.size()) {
        const QSignalBlocker b(AuswertungenCombo);
        // Number 0 gives index -1, which leaves the box without a chosen name. The blocker keeps
        // this from loading an evaluation.
        AuswertungenCombo->setCurrentIndex(nummer - 1);
    }
}

void TAuswertform::AuswertungenComboChange() {
    const int i = AuswertungenCombo->currentIndex();
    if (i < 0)
        return;
    const int r = AuswertungLaden(GetAuswertListeName(), AuswertungenCombo->itemText(i));
    // The number is shown only after a successful load, since the box may have been emptied by a
    // failed one.
    if (r != 0)
        AuswertFehler(r);
    else
        SetAuswertNr(i + 1);
}

void TAuswertform::SpinButton1UpClick() {
    if (AuswertListe.size() < 2)
        return;
    // Disabled during the load, so that a further click cannot start a second one in between.
    SpinButtonAuf->setEnabled(false);
    int k = auswertNr_ + 1;
    // Wraps to the first. With three evaluations the list has four lines, so 3 + 1 = 4 becomes 1.
    if (k >= AuswertListe.size())
        k = 1;
    SetAuswertNr(k);
    AuswertungNrLaden(k);
    SpinButtonAuf->setEnabled(true);
}

void TAuswertform::SpinButton1DownClick() {
    if (AuswertListe.size() < 2)
        return;
    SpinButtonAb->setEnabled(false);
    // From 1, or from 0 with nothing chosen, it goes to the last: four lines give 3.
    const int k = auswertNr_ >= 2 ? auswertNr_ - 1 : int(AuswertListe.size()) - 1;
    SetAuswertNr(k);
    AuswertungNrLaden(k);
    SpinButtonAb->setEnabled(true);
}

// --------------------------------------------------------------------------------- the dialogs

void TAuswertform::GrafikSichern(bool direkt, int art) {
    // Editing of the bubbles ends and the handles are detached before saving starts.
    for (TZrShape* k : {aktiverChart_->GetKommentar1(), aktiverChart_->GetKommentar2()})
        k->SetBearbeiten(false);
    if (griffe_)
        griffe_->Attach(nullptr);
    // A free-text feature has no chart: its answers are saved as a text instead.
    if (FreiesMerkmal())
        SpeedButton2Click(1);
    else if (art == 2)
        GrafikBildSichern();
    else
        AuswertungSpeichernDialog(direkt);
}

void TAuswertform::exportGrafikEinrichten(TzrTeeExportForm& dlg) {
    dlg.Chart = aktiverChart_;
    dlg.BaseWidth = 800;
    dlg.CurrentLine = AuswertungZuText(QStringLiteral("Auswertung"));
}

void TAuswertform::exportWahlMerken(const TzrTeeExportForm& dlg) {
    ExportGroesse = dlg.SizeItem();
    ExportBildFormat = dlg.PictureFormat();
    ExportTextFormat = dlg.TextFormat();
}

QString TAuswertform::NamensVorschlag() const {
    // With two features the name comes from the second one's question. The short text is
    // preferred, then the question's text, and without a question the text in mm1Ed.
    const TMM* m = zweiMerkmale_ && mmB_ && mmB_->fNr > 0 ? mmB_.get() : mmA_.get();
    const TFrage* f = m ? frage(m->fNr) : nullptr;
    if (!f)
        return StripTextMarks(mm1Ed->text());
    const QString kurz = StripTextMarks(f->Kurztext).simplified();
    return kurz.isEmpty() ? StripTextMarks(f->FrageText) : kurz;
}

void TAuswertform::AuswertungSpeichernDialog(bool direkt) {
    const QString datei = GetAuswertListeName();
    if (datei.isEmpty())
        return;
    // Reads the list again, so that the dialog starts from what the file holds now.
    if (QFileInfo::exists(datei))
        listeLaden(datei);
    TzrTeeExportForm dlg(this);
    exportGrafikEinrichten(dlg);
    dlg.SetListFileName(datei);
    QStringList namen, zeilen;
    for (int i = 1; i < AuswertListe.size(); ++i) {
        namen << AuswertListe.at(i).section(QLatin1Char(';'), 0, 0);
        zeilen << AuswertListe.at(i);
    }
    dlg.SetNames(namen, zeilen);
    dlg.SetCurrentName(auswertNr_ >= 1 ? AuswertungenCombo->itemText(auswertNr_ - 1) : QString());
    dlg.ProposeName(NamensVorschlag());
    dlg.SetSizeItem(ExportGroesse);
    dlg.SetPictureFormat(ExportBildFormat);
    dlg.SetTextFormat(ExportTextFormat);
    dlg.SetInitialDir(QFileInfo(datei).absolutePath());
    // Direct: the chart goes onto the clipboard as the dialog's choices last were, nothing shown.
    if (direkt)
        dlg.CopyChartToClipboard();
    else
        RunModal(&dlg);
    // Stands before the returns, so size and formats are remembered even if the dialog is
    // cancelled.
    exportWahlMerken(dlg);
    // A request to unify the style goes first; the lines held by the dialog are not saved then.
    if (dlg.StyleRequested) {
        StilVereinheitlichen();
        return;
    }
    if (!dlg.Accepted)
        return;
    AuswertListe = dlg.Lines();
    // The number is set after saving, because saving refills the name box and leaves it without a
    // choice.
    if (AuswertListeSpeichern(datei))
        SetAuswertNr(dlg.SelectedNumber());
}

bool TAuswertform::GrafikBildSichern() {
    QString ordner = Settings().DataFolder;
    if (ordner.isEmpty() && TableForm)
        ordner = QFileInfo(TableForm->GetFrageDateiName()).absolutePath();
    // With neither a data folder nor a survey there is no place for the picture, and it ends
    // without a message.
    if (ordner.isEmpty())
        return false;
    OrdnerAnlegen(ordner);
    // The dialog writes the picture without being shown: JPEG, 1024 x 768.
    TzrTeeExportForm dlg(this);
    exportGrafikEinrichten(dlg);
    dlg.SetSizeItem(5);
    dlg.SetTextFormat(0);
    dlg.SetPictureFormat(-4);
    QString fehler;
    const QString datei = QDir(ordner).filePath(QStringLiteral("temp.jpg"));
    const bool ok = dlg.ExportChartToFile(datei, &fehler);
    exportWahlMerken(dlg);
    if (!ok)
        AskUser(QStringLiteral("Die Grafik konnte nicht gespeichert werden.\r\n") + fehler, mtWarning, mbOK);
    else
        AskUser(QStringLiteral("Die Grafik wurde gespeichert:\r\n") + QDir::toNativeSeparators(datei), mtInformation,
                mbOK);
    return ok;
}

void TAuswertform::AuswertungenBearbeiten() {
    const QString datei = GetAuswertListeName();
    if (datei.isEmpty())
        return;
    if (!QFileInfo::exists(datei)) {
        AskUser(QStringLiteral("Es wurden bisher keine Auswertungen gespeichert!"), mtInformation, mbOK);
        return;
    }
    // Checks file, version and structure before the dialog opens; the empty name is there so that
    // no named evaluation is applied.
    const int r = AuswertungLaden(datei, QString());
    if (r != 0) {
        AuswertFehler(r);
        return;
    }
    TSaveAuswertDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("Auswertungen bearbeiten"));
    dlg.SetListFileName(datei);
    QStringList namen, zeilen;
    for (int i = 1; i < AuswertListe.size(); ++i) {
        namen << AuswertListe.at(i).section(QLatin1Char(';'), 0, 0);
        zeilen << AuswertListe.at(i);
    }
    dlg.SetNames(namen, zeilen);
    dlg.SetProposedName(namen.isEmpty() ? QStringLiteral("neu01") : namen.first());
    dlg.SetMode(2);
    RunModal(&dlg);
    if (dlg.StyleRequested) {
        StilVereinheitlichen();
        return;
    }
    if (!dlg.Accepted)
        return;
    AuswertListe = dlg.Lines();
    if (!AuswertListeSpeichern(datei))
        return;
    // The last one deleted: no evaluation is on show any more.
    if (AuswertListe.size() < 2) {
        // Sets the display to 000 and leaves the name box without a choice.
        SetAuswertNr(0);
        return;
    }
    // The chosen entry, or the first of the chosen name.
    int nr = dlg.Liste->Selected() + 1;
    // Without a selected entry the chosen name is looked up. If that is missing too, indexOf gives
    // -1, nr becomes 0 and nothing is loaded.
    if (nr < 1)
        nr = int(dlg.Names().indexOf(dlg.ChosenName())) + 1;
    if (nr >= 1 && nr < AuswertListe.size()) {
        SetAuswertNr(nr);
        AuswertungNrLaden(nr);
    }
}

// ------------------------------------------------------------------------ background picture

void TAuswertform::HintergrundSetzen(const QString& name) {
    TChart& ch = aktiverChart_->chart();
    // Only a file of the survey's folder, whatever folder the name carries.
    const QString datei = QFileInfo(name).fileName();
    // Empty without a survey, which leads to the same result as a missing picture.
    const QString ordner = TableForm ? QFileInfo(TableForm->GetFrageDateiName()).absolutePath() : QString();
    QImage bild;
    if (!datei.isEmpty() && !ordner.isEmpty()) {
        QImageReader leser(QDir(ordner).filePath(datei));
        bild = leser.read();
    }
    // An empty name, a missing file and an unreadable picture end alike: the walls come back and
    // the name is cleared, so the next saved line no longer mentions a picture.
    if (bild.isNull()) {
        ch.backImage = QImage();
        ch.walls.visible = true;
        HintergrundBildAn = false;
        HintergrundBildName.clear();
        return;
    }
    ch.backImage = bild;
    HintergrundBildAn = true;
    // Keeps the bare file name, so a saved line still finds its picture after the survey's folder
    // has been moved.
    HintergrundBildName = datei;
}
