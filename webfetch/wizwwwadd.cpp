// The web data wizard's window: pages, page flow, start and end.
#include "webfetch/wizwwwadd.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/surveylock.h"
#include "common/base/timinglog.h"
#include "common/controls/assistentrahmen.h"
#include "common/controls/colorscheme.h"
#include "common/controls/satellitenplatz.h"
#include "common/controls/slider.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/launch/hauptprogrammsperre.h"
#include "common/launch/startargument.h"
#include "common/settings/dspinfo.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "webfetch/webzeilenmodell.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kSeitenZahl = 9;

// What a page shows in the header and which of the buttons back, next and finish it offers by
// itself. The zustand callback can narrow this further.
struct TSeitenArt {
    const char* titel;
    bool zurueck, weiter, fertig;
};
// The index is the page number in Notebook1, so the entries must stay in the order in which the
// constructor creates the pages. Page 7 has no title and no buttons because no step leads to it.
// Pages 5 and 8 are not reached by Weiter either, but from uebernehmen() and from the schliessen
// callback.
const TSeitenArt kSeiten[kSeitenZahl] = {
    {"Aufgabe des Assistenten", false, true, false},
    {"Die Grunddaten der aktuellen Befragung", false, true, false},
    {"Datei und Ordner wählen", true, true, false},
    {"Daten aus der Web-Datei", true, true, true},
    {"Zeitfenster einstellen und schlechte Daten verwerfen", true, true, false},
    {"Die Grunddaten der erweiterten Befragung", false, false, true},
    {"Dubletten aussortieren", true, true, false},
    {"", false, false, false},
    {"Datensammelpunkt - Daten löschen?", false, false, true},
};

// Shown in the server field when no address is known. zugang() turns exactly this text back into
// an empty address, so both places must use the constant.
const QString kKeinServer = QStringLiteral("- kein Server -");

QColor farbeVon(TMeldung::Farbe f) {
    switch (f) {
    case TMeldung::Rot:
        return QColor(0xC0, 0x00, 0x00);
    case TMeldung::Gruen:
        return QColor(0x00, 0x80, 0x00);
    case TMeldung::Navy:
        return QColor(0x00, 0x00, 0x80);
    case TMeldung::Blau:
        return QColor(0x00, 0x00, 0xFF);
    case TMeldung::Schwarz:
        break;
    }
    return QColor(Qt::black);
}

QLabel* wertLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

// True while another program holds the survey's lock.
bool befragungBelegt(const QString& qdf) {
    if (qdf.isEmpty())
        return false;
    TSurveyLock lock(qdf + QStringLiteral(".lock"));
    // Only a lock held by someone else counts as busy. If the lock cannot be taken for another
    // reason, the survey counts as free, and the later opening has to show whether it works.
    return lock.tryLock() == TSurveyLock::Result::HeldByOther;
}

QTableView* raster(QWidget* parent) {
    auto* v = new QTableView(parent);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setWordWrap(false);
    v->verticalHeader()->hide();
    // All rows get the same fixed height, taken from the font, so the view need not measure the
    // contents of a large table.
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setHighlightSections(false);
    v->horizontalHeader()->setStretchLastSection(true);
    v->setStyleSheet(QStringLiteral("QTableView { background: white; gridline-color: #d8d8d8; }"
                                    "QHeaderView::section { background: #f0f0f0; color: #800000; padding: 2px 4px;"
                                    " border: 0px; border-right: 1px solid #d0d0d0; border-bottom: 1px solid #c0c0c0; }"));
    return v;
}

} // namespace

// Builds all pages in the order of their numbers, then the step rules, then the connections. The
// survey is not open yet, so nothing here may depend on its contents; Starten() fills those in
// later. Most choice buttons are connected through clicked(), which setChecked() does not emit.
// Code that ticks such a button must therefore call the handler or set the value itself.
TWWWaddWizard::TWWWaddWizard(TTableForm& tf, TDSPConnect* dsp, const QStringList& args, QWidget* parent)
    : QDialog(parent), tf_(tf), dsp_(dsp), args_(args), abholung_(tf),
      programmOrdner_(QCoreApplication::applicationDirPath()) {
    setWindowTitle(QStringLiteral("Orvanto Assistent: Daten vom Datensammelpunkt abholen"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    resize(822 + 120, 529 + 120);
    const TAssistentTeile t = AssistentRahmenBauen(this, QStringLiteral("aus_internet"),
                                                   {QStringLiteral("Daten vom DSP"), QStringLiteral("Ver.3.10")}, true);
    Bild = t.Bild;
    DekoText = t.DekoText;
    HeaderPnl = t.HeaderPnl;
    SeitenPnl = t.SeitenPnl;
    Notebook1 = t.Notebook1;
    StatusPnl = t.StatusPnl;
    ProgressBar1 = t.ProgressBar1;
    cancelBtn = t.cancelBtn;
    backBtn = t.backBtn;
    nextBtn = t.nextBtn;
    FertigBtn = t.FertigBtn;
    HelpBtn = t.HelpBtn;

    // 0: the task
    QVBoxLayout* s0 = AssistentSeite(Notebook1, QStringLiteral("Dieser Assistent hilft bei der Übernahme von Daten, "
                                                               "die im Internet erhoben wurden."));
    s0->addWidget(new QLabel(QStringLiteral("Die Daten werden an die Daten der geöffneten Befragung angehängt."),
                             Notebook1->widget(0)));
    s0->addSpacing(16);
    auto* fbgGrp = new QGroupBox(QStringLiteral("Geöffnete Befragung"), Notebook1->widget(0));
    auto* fl = new QVBoxLayout(fbgGrp);
    FbgPfadLbl = wertLabel(fbgGrp);
    FbgPfadLbl->setWordWrap(true);
    fl->addWidget(FbgPfadLbl);
    s0->addWidget(fbgGrp);
    s0->addSpacing(16);
    DspPortableBtn = new QPushButton(QStringLiteral("Daten vom dsp_portable"), Notebook1->widget(0));
    DspPortableBtn->hide();
    s0->addWidget(DspPortableBtn, 0, Qt::AlignLeft);
    s0->addStretch();

    // 1: the survey as it stands
    QVBoxLayout* s1 = AssistentSeite(Notebook1);
    GrunddatenGrp = new QGroupBox(QStringLiteral("Bereits gespeicherte Antworten:"), Notebook1->widget(1));
    auto* g1 = new QFormLayout(GrunddatenGrp);
    BefragungLbl = wertLabel(GrunddatenGrp);
    BefragungLbl->setWordWrap(true);
    AntDateiLbl = wertLabel(GrunddatenGrp);
    AnzahlLbl = wertLabel(GrunddatenGrp);
    LetzterAbrufLbl = wertLabel(GrunddatenGrp);
    g1->addRow(QStringLiteral("Befragung:"), BefragungLbl);
    g1->addRow(QStringLiteral("Antwortdatei:"), AntDateiLbl);
    g1->addRow(QStringLiteral("Gespeicherte Antworten:"), AnzahlLbl);
    g1->addRow(QStringLiteral("Letzte Datenübernahme:"), LetzterAbrufLbl);
    s1->addWidget(GrunddatenGrp);
    s1->addStretch();

    // 2: the source
    QVBoxLayout* s2 = AssistentSeite(Notebook1);
    auto* quelleGrp = new QGroupBox(QStringLiteral("Aus welcher Quelle stammen die Daten?"), Notebook1->widget(2));
    auto* ql = new QVBoxLayout(quelleGrp);
    ServerChk = new QRadioButton(
        QStringLiteral("Datei    (vorher mit einem Browser über das Web-Interface abgeholt und gespeichert)"), quelleGrp);
    direktChk = new QRadioButton(
        QStringLiteral("Daten jetzt vom Datensammelpunkt abholen   (nur bei Internetverbindung)"), quelleGrp);
    AuszugChk = new QRadioButton(QStringLiteral("Datenauszug vom Datensammelpunkt holen"), quelleGrp);
    EMailChk = new QRadioButton(QStringLiteral("Daten aus E-Mails    (in einem Verzeichnis gespeichert)"), quelleGrp);
    direktEmailChk =
        new QRadioButton(QStringLiteral("E-Mail-Daten jetzt direkt abholen   (nur bei Internetverbindung)"), quelleGrp);
    // The five buttons exclude each other because they share one parent. quelle() relies on at
    // most one of them being checked.
    for (QRadioButton* r : {ServerChk, direktChk, AuszugChk, EMailChk, direktEmailChk})
        ql->addWidget(r);
    s2->addWidget(quelleGrp);
    s2->addSpacing(15);
    DateiPnl = new QGroupBox(QStringLiteral("Odner und Name der Web-Datei"), Notebook1->widget(2));
    auto* dl = new QHBoxLayout(DateiPnl);
    WebDateiLbl = wertLabel(DateiPnl);
    WebDateiLbl->setWordWrap(true);
    SpeedButton1 = new QToolButton(DateiPnl);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Web-Datei wählen"));
    dl->addWidget(WebDateiLbl, 1);
    dl->addWidget(SpeedButton1);
    s2->addWidget(DateiPnl);
    ZugangPnl = new QGroupBox(QStringLiteral("Zugangsdaten für den Datensammelpunkt"), Notebook1->widget(2));
    auto* zl = new QGridLayout(ZugangPnl);
    ServerFbgNameEd = new QLineEdit(ZugangPnl);
    ServerEd = new QLineEdit(ZugangPnl);
    ServerEd->setStyleSheet(QStringLiteral("QLineEdit[readOnly=\"true\"] { background: #f2f2f2; color: #404040; }"));
    DatenPwLbl = new QLabel(QStringLiteral("Befragungskennwort"), ZugangPnl);
    DatenPwEd = new QLineEdit(ZugangPnl);
    DatenPwEd->setEchoMode(QLineEdit::Password);
    ServerPwLbl = new QLabel(QStringLiteral("Serverkennwort"), ZugangPnl);
    ServerPWEd = new QLineEdit(ZugangPnl);
    ServerPWEd->setEchoMode(QLineEdit::Password);
    ohneSSLcbx = new QCheckBox(QStringLiteral("ohne SSL"), ZugangPnl);
    AlleDatenBtn = new QPushButton(QStringLiteral("Alle Daten"), ZugangPnl);
    AlleDatenBtn->setToolTip(QStringLiteral("Schaltet den Kursmodus aus"));
    zl->addWidget(new QLabel(QStringLiteral("Befragungsname"), ZugangPnl), 0, 0);
    zl->addWidget(ServerFbgNameEd, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Server"), ZugangPnl), 1, 0);
    zl->addWidget(ServerEd, 1, 1);
    zl->addWidget(ohneSSLcbx, 1, 2);
    zl->addWidget(DatenPwLbl, 2, 0);
    zl->addWidget(DatenPwEd, 2, 1);
    zl->addWidget(ServerPwLbl, 3, 0);
    zl->addWidget(ServerPWEd, 3, 1);
    zl->addWidget(AlleDatenBtn, 3, 2);
    zl->setColumnStretch(1, 1);
    s2->addWidget(ZugangPnl);
    s2->addStretch();

    // 3: the data
    QVBoxLayout* s3 = AssistentSeite(Notebook1);
    auto* kopf3 = new QHBoxLayout;
    auto* text3 = new QLabel(QStringLiteral("Diese Daten wurden in der gewählten Web-Datei gefunden. "
                                            "Die grün dargestellten Daten werden übernommen."),
                             Notebook1->widget(3));
    text3->setWordWrap(true);
    DublettenMarker = new QLabel(QStringLiteral("Dubletten"), Notebook1->widget(3));
    DublettenMarker->setStyleSheet(QStringLiteral("color: #800000; border: 1px solid #800000; padding: 1px 6px;"));
    DublettenMarker->hide();
    kopf3->addWidget(text3, 1);
    kopf3->addWidget(DublettenMarker);
    s3->addLayout(kopf3);
    webGrid = raster(Notebook1->widget(3));
    // One model serves both grids: this one directly, the duplicates grid through
    // dublettenAnsicht_. A reset or a change of marks therefore reaches both pages at once.
    modell_ = new TWebZeilenModell(abholung_, this);
    webGrid->setModel(modell_);
    s3->addWidget(webGrid, 1);
    auto* unten3 = new QHBoxLayout;
    ZeitCbx = new QCheckBox(QStringLiteral("Zeit übernehmen"), Notebook1->widget(3));
    ZeitCbx->setChecked(true);
    // This pair of buttons and the TAN pair below sit in group boxes of their own; with a common
    // parent all four would exclude each other.
    auto* artGrp = new QGroupBox(QStringLiteral("Art der Datenübernahme"), Notebook1->widget(3));
    auto* al = new QHBoxLayout(artGrp);
    DataAddBtn = new QRadioButton(QStringLiteral("nur neue hinzufügen"), artGrp);
    DataReplaceBtn = new QRadioButton(QStringLiteral("alle neu übernehmen"), artGrp);
    DataAddBtn->setChecked(true);
    al->addWidget(DataAddBtn);
    al->addWidget(DataReplaceBtn);
    TanGrp = new QGroupBox(QStringLiteral("Datensatz übernehmen bei mehrfachem TAN-Eintag"), Notebook1->widget(3));
    auto* tl = new QHBoxLayout(TanGrp);
    TANfirstBtn = new QRadioButton(QStringLiteral("ersten"), TanGrp);
    TANlastBtn = new QRadioButton(QStringLiteral("letzten"), TanGrp);
    TANfirstBtn->setChecked(true);
    tl->addWidget(TANfirstBtn);
    tl->addWidget(TANlastBtn);
    unten3->addWidget(ZeitCbx);
    unten3->addWidget(artGrp);
    unten3->addWidget(TanGrp);
    unten3->addStretch();
    s3->addLayout(unten3);

    // 4: time window and least answers
    QVBoxLayout* s4 = AssistentSeite(Notebook1);
    auto* zeitGrp = new QGroupBox(QStringLiteral("Zeitfenster"), Notebook1->widget(4));
    auto* zg = new QGridLayout(zeitGrp);
    StartZeitCbx = new QCheckBox(QStringLiteral("Startzeit für neue Daten:"), zeitGrp);
    EndZeitCbx = new QCheckBox(QStringLiteral("Endzeit für neue Daten:"), zeitGrp);
    DateTimePicker1 = new QDateEdit(zeitGrp);
    DateTimePicker2 = new QTimeEdit(zeitGrp);
    DateTimePicker3 = new QDateEdit(zeitGrp);
    DateTimePicker4 = new QTimeEdit(zeitGrp);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker3}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QTimeEdit* z : {DateTimePicker2, DateTimePicker4})
        z->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    zg->addWidget(StartZeitCbx, 0, 0);
    zg->addWidget(DateTimePicker1, 0, 1);
    zg->addWidget(DateTimePicker2, 0, 2);
    zg->addWidget(EndZeitCbx, 1, 0);
    zg->addWidget(DateTimePicker3, 1, 1);
    zg->addWidget(DateTimePicker4, 1, 2);
    zg->setColumnStretch(3, 1);
    s4->addWidget(zeitGrp);
    s4->addSpacing(10);
    AusschussGrp = new QGroupBox(Notebook1->widget(4));
    auto* ag = new QHBoxLayout(AusschussGrp);
    Slider1 = new TSlider(AusschussGrp);
    // At least one answer is always asked for, so the limit cannot be set to 0. The upper end
    // follows in Starten(), when the number of questions is known.
    Slider1->SetMinimum(1);
    Slider1->setMinimumHeight(36);
    AusschussLbl = wertLabel(AusschussGrp);
    ProzentLbl = wertLabel(AusschussGrp);
    ag->addWidget(Slider1, 1);
    ag->addWidget(AusschussLbl);
    ag->addWidget(ProzentLbl);
    s4->addWidget(AusschussGrp);
    s4->addStretch();

    // 5: the result
    QVBoxLayout* s5 = AssistentSeite(Notebook1, QStringLiteral("Nach dem Zusammenfügen hat die Befragung folgenden Umfang"));
    auto* erg = new QGroupBox(Notebook1->widget(5));
    auto* el = new QFormLayout(erg);
    ErgebnisDateiLbl = wertLabel(erg);
    ErgebnisDateiLbl->setWordWrap(true);
    ErgebnisAnzahlLbl = wertLabel(erg);
    ErgebnisZeitLbl = wertLabel(erg);
    el->addRow(QStringLiteral("Web-Datei:"), ErgebnisDateiLbl);
    el->addRow(QStringLiteral("Anzahl der Antworten:"), ErgebnisAnzahlLbl);
    el->addRow(QStringLiteral("Letzter neuer Datensatz:"), ErgebnisZeitLbl);
    s5->addWidget(erg);
    s5->addStretch();

    // 6: duplicates
    QVBoxLayout* s6 = AssistentSeite(Notebook1, QStringLiteral("Wie sollen Dubletten erkannt werden?"));
    auto* dub = new QHBoxLayout;
    auto* merkGrp = new QGroupBox(QStringLiteral("Auswahlmerkmale"), Notebook1->widget(6));
    auto* ml = new QVBoxLayout(merkGrp);
    DublettenLbx = new QListWidget(merkGrp);
    DublettenLbx->setSpacing(1);
    ml->addWidget(DublettenLbx, 1);
    auto* alleKeine = new QHBoxLayout;
    SelAllBtn = new QPushButton(QStringLiteral("Alle"), merkGrp);
    SelNoneBtn = new QPushButton(QStringLiteral("Keine"), merkGrp);
    alleKeine->addWidget(SelAllBtn);
    alleKeine->addWidget(SelNoneBtn);
    ml->addLayout(alleKeine);
    DublettenErsteBtn = new QPushButton(QStringLiteral("Markieren  (erste nehmen)"), merkGrp);
    DublettenLetzteBtn = new QPushButton(QStringLiteral("Markieren  (letzte nehmen)"), merkGrp);
    DublettenLoeschBtn = new QPushButton(QStringLiteral("Löschen"), merkGrp);
    ml->addWidget(DublettenErsteBtn);
    ml->addWidget(DublettenLetzteBtn);
    ml->addWidget(DublettenLoeschBtn);
    merkGrp->setMaximumWidth(250);
    dub->addWidget(merkGrp);
    Dublettengrid = raster(Notebook1->widget(6));
    dublettenAnsicht_ = new TDublettenAnsicht(this);
    dublettenAnsicht_->setSourceModel(modell_);
    Dublettengrid->setModel(dublettenAnsicht_);
    dub->addWidget(Dublettengrid, 1);
    s6->addLayout(dub, 1);

    // 7: not used
    AssistentSeite(Notebook1);

    // 8: the data on the data collection point
    QVBoxLayout* s8 = AssistentSeite(
        Notebook1, QStringLiteral("Legen Sie hier fest, was mit den Daten auf dem Datensammelpunkt geschehen soll."));
    // The text goes on widget(8), which exists only because the unused page 7 was created before
    // it. Leaving that page out would shift this one to index 7 and break the step rules and
    // kSeiten.
    s8->addWidget(new QLabel(QStringLiteral("Löschen - nur dann wählen, wenn Sie Ihre Befragung beendet haben!"),
                             Notebook1->widget(8)));
    s8->addWidget(new QLabel(QStringLiteral("Leeren - dann wählen, wenn Sie beispielsweise Testdaten löschen wollen."),
                             Notebook1->widget(8)));
    auto* dspGrp =
        new QGroupBox(QStringLiteral("Die Datensammlung auf dem Datensammelpunkt"), Notebook1->widget(8));
    auto* dg = new QVBoxLayout(dspGrp);
    nichtLoeschenBtn = new QRadioButton(QStringLiteral("Nicht  verändern"), dspGrp);
    leerenBtn = new QRadioButton(QStringLiteral("Leeren  (Testdaten löschen)"), dspGrp);
    loeschenBtn = new QRadioButton(QStringLiteral("Löschen"), dspGrp);
    nichtLoeschenBtn->setChecked(true);
    dg->addWidget(nichtLoeschenBtn);
    dg->addWidget(leerenBtn);
    dg->addWidget(loeschenBtn);
    s8->addWidget(dspGrp);
    LogMemo = new QPlainTextEdit(Notebook1->widget(8));
    LogMemo->setReadOnly(true);
    LogMemo->hide();
    s8->addWidget(LogMemo, 1);
    s8->addStretch();

    // the start values of the time window: 60 days back, up to tomorrow
    const QDateTime jetzt = QDateTime::currentDateTime();
    // Only defaults: BefragungAnzeigen() moves the start to the last fetch when one is known. The
    // values are set before the pickers are connected, so they trigger no check.
    DateTimePicker1->setDate(jetzt.date().addDays(-60));
    DateTimePicker2->setTime(QTime(0, 0));
    DateTimePicker3->setDate(jetzt.date().addDays(1));
    DateTimePicker4->setTime(jetzt.time());
    TanGrp->hide();

    // The steps: from the time window to the duplicates and back to the data, whose Fertig takes
    // them over and shows the extended survey; Weiter on the DSP page deletes the data there. Each
    // page does its work whenever it is shown. After the take-over every page but the DSP page
    // offers only Fertig, which leads to the DSP page once after a direct fetch, and then closes.
    schritte_ = std::make_unique<TAssistentSchritte>(
        Notebook1, TKnopfleiste{HelpBtn, backBtn, nextBtn, FertigBtn, cancelBtn});
    schritte_->verlassen = [this](int seite) {
        if (seite == 6)
            dublettenFelderMerken();
        if (seite != 8)
            return true;
        DSPDatenLoeschen(); // the page stays
        return false;
    };
    // Weiter runs 0, 1, 2, 3, 4, 6 and then back to 3, where the user sees the data with the
    // window and the duplicates applied and can take them over. -1 means that there is no next
    // page.
    schritte_->naechste = [](int seite) {
        if (seite <= 3)
            return seite + 1;
        return seite == 4 ? 6 : seite == 6 ? 3 : -1;
    };
    // From the duplicates Zurück goes to the time window and skips the result page 5, which has a
    // meaning only after a take-over.
    schritte_->vorige = [](int seite) { return seite == 6 ? 4 : seite - 1; };
    schritte_->zustand = [this](int seite) {
        const TSeitenArt& art = kSeiten[seite];
        // Once the run has ended, the data pages no longer offer back or next, so the same rows
        // cannot be taken over a second time from here. Page 8 is left out, because there Weiter
        // carries out the deletion.
        if (schritte_->Beendet() && seite != 8)
            return TAssistentSchritte::TZustand{false, false, true};
        // With class 'o' the first page offers no Weiter; the way on is DspPortableBtn, which goes
        // straight to the data page.
        return TAssistentSchritte::TZustand{art.zurueck, art.weiter && !(seite == 0 && aktServerClass_ == u'o'),
                                            art.fertig};
    };
    schritte_->gezeigt = [this](int seite) {
        HeaderPnl->setText(QString::fromUtf8(kSeiten[seite].titel));
        SeitenPnl->setText(QStringLiteral("[%1 von %2]").arg(seite + 1).arg(kSeitenZahl));
        // The constructor shows page 0 before a survey is open. juststarted_ holds back the work
        // of the pages until Starten() has finished its preparations.
        if (!juststarted_)
            Notebook1PageChanged(seite);
    };
    schritte_->fertig = [this](int) { uebernehmen(); };
    schritte_->schliessen = [this] {
        // All three conditions are needed: only a direct fetch leads to the data collection point
        // page, only once, and only when records were stored. On page 8 itself the second
        // condition fails and the wizard closes. After a declined take-over it closes at once.
        if (quelle() == TWebQuelle::Direkt && Seite() != 8 && abholung_.uebernahme.ok) {
            SeiteAnzeigen(8);
            // Must follow the page change, because kSeiten gives page 8 only Fertig. This call
            // sets Fertig and Weiter by the choice that is ticked.
            LoeschArtClick();
            DublettenMarker->hide();
            return;
        }
        Beenden(QDialog::Accepted);
    };
    connect(nextBtn, &QPushButton::clicked, this, &TWWWaddWizard::nextBtnClick);
    connect(backBtn, &QPushButton::clicked, this, &TWWWaddWizard::backBtnClick);
    connect(FertigBtn, &QPushButton::clicked, this, &TWWWaddWizard::FertigBtnClick);
    connect(cancelBtn, &QPushButton::clicked, this, &TWWWaddWizard::cancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TWWWaddWizard::HelpBtnClick);
    HilfeThemaSetzen(this, 27);
    // The file, the e-mail folder and the direct e-mail fetch share one handler, which shows the
    // file panel in place of the access fields.
    connect(ServerChk, &QRadioButton::clicked, this, &TWWWaddWizard::ServerChkClick);
    connect(EMailChk, &QRadioButton::clicked, this, &TWWWaddWizard::ServerChkClick);
    connect(direktChk, &QRadioButton::clicked, this, &TWWWaddWizard::direktChkClick);
    connect(direktEmailChk, &QRadioButton::clicked, this, &TWWWaddWizard::ServerChkClick);
    connect(AuszugChk, &QRadioButton::clicked, this, &TWWWaddWizard::AuszugChkClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TWWWaddWizard::SpeedButton1Click);
    connect(ohneSSLcbx, &QCheckBox::clicked, this, &TWWWaddWizard::ohneSSLcbxClick);
    connect(AlleDatenBtn, &QPushButton::clicked, this, &TWWWaddWizard::AlleDatenBtnClick);
    connect(DspPortableBtn, &QPushButton::clicked, this, &TWWWaddWizard::DspPortableBtnClick);
    // Both buttons lead to the same handler, which reads only whether DataReplaceBtn is ticked.
    // The TAN pair below works in the same way with TANlastBtn.
    connect(DataAddBtn, &QRadioButton::clicked, this, &TWWWaddWizard::DataReplaceBtnClick);
    connect(DataReplaceBtn, &QRadioButton::clicked, this, &TWWWaddWizard::DataReplaceBtnClick);
    connect(TANfirstBtn, &QRadioButton::clicked, this, &TWWWaddWizard::TANfirstBtnClick);
    connect(TANlastBtn, &QRadioButton::clicked, this, &TWWWaddWizard::TANfirstBtnClick);
    connect(ZeitCbx, &QCheckBox::toggled, this, [this](bool an) { abholung_.zeitUebernehmen = an; });
    for (QCheckBox* c : {StartZeitCbx, EndZeitCbx})
        connect(c, &QCheckBox::toggled, this, &TWWWaddWizard::DateTimePicker1Change);
    // a picker counts only while its box is ticked
    const auto pickerSchalten = [this] {
        DateTimePicker1->setEnabled(StartZeitCbx->isChecked());
        DateTimePicker2->setEnabled(StartZeitCbx->isChecked());
        DateTimePicker3->setEnabled(EndZeitCbx->isChecked());
        DateTimePicker4->setEnabled(EndZeitCbx->isChecked());
    };
    connect(StartZeitCbx, &QCheckBox::toggled, this, pickerSchalten);
    connect(EndZeitCbx, &QCheckBox::toggled, this, pickerSchalten);
    // toggled() comes only with a change, so the first state has to be set by hand: both boxes
    // start unticked and all four pickers start disabled.
    pickerSchalten();
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker3})
        connect(d, &QDateEdit::dateChanged, this, &TWWWaddWizard::DateTimePicker1Change);
    for (QTimeEdit* z : {DateTimePicker2, DateTimePicker4})
        connect(z, &QTimeEdit::timeChanged, this, &TWWWaddWizard::DateTimePicker1Change);
    Slider1->OnValueChange = [this](TSlider*) { Slider1ValueChange(); };
    connect(SelAllBtn, &QPushButton::clicked, this, [this] { SelAllBtnClick(true); });
    connect(SelNoneBtn, &QPushButton::clicked, this, [this] { SelAllBtnClick(false); });
    connect(DublettenErsteBtn, &QPushButton::clicked, this, [this] { DublettenMarkBtnClick(1); });
    connect(DublettenLetzteBtn, &QPushButton::clicked, this, [this] { DublettenMarkBtnClick(-1); });
    connect(DublettenLoeschBtn, &QPushButton::clicked, this, &TWWWaddWizard::DublettenLoeschBtnClick);
    for (QRadioButton* r : {nichtLoeschenBtn, leerenBtn, loeschenBtn})
        connect(r, &QRadioButton::clicked, this, &TWWWaddWizard::LoeschArtClick);

    // Shows the first page while the window waits for Starten(). The buttons go off afterwards,
    // because the page change sets them by kSeiten and would turn Weiter on again. Starten() shows
    // the page a second time and thereby enables them.
    SeiteAnzeigen(0);
    for (QPushButton* b : {nextBtn, backBtn, FertigBtn})
        b->setEnabled(false);
}

TWWWaddWizard::~TWWWaddWizard() {
    // Covers a window destroyed without Beenden(), which otherwise closes the survey itself.
    if (!beendet_)
        abholung_.BefragungSchliessen();
    // The row model reads abholung_, which goes before QDialog's destructor deletes the grids; the
    // model goes first, while abholung_ still lives (the grids and the duplicates' view over it then
    // show nothing).
    delete modell_;
}

int TWWWaddWizard::Seite() const {
    return Notebook1->currentIndex();
}

// All messages of the wizard go through here, so the colours of TMeldung are turned into screen
// colours in one place.
void TWWWaddWizard::status(const TMeldung& m) {
    StatusZeigen(StatusPnl, m.text, farbeVon(m.farbe));
}

void TWWWaddWizard::status(const QString& text, TMeldung::Farbe farbe) {
    status(TMeldung{text, farbe});
}

// ---------------------------------------------------------------------------------- start and end

void TWWWaddWizard::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A window can be shown more than once, but the start must run only once. The delay lets the
    // window appear first, since Starten() may open dialogs or wait for the main program. If the
    // start fails, the wizard closes by the usual way through Beenden().
    if (!gestartet_) {
        SatellitenFensterPlatzieren(this, false);
        gestartet_ = true;
        QTimer::singleShot(100, this, [this] {
            if (!Starten())
                Beenden(QDialog::Rejected);
        });
    }
}

// Prepares the run in a fixed order: find the survey's path, name it, wait until the main program
// has released it, open it, and only then fill the pages from its contents. A false result makes
// the caller close the wizard.
bool TWWWaddWizard::Starten() {
    // Set here as well, so that a start called directly is not repeated by a later showEvent().
    gestartet_ = true;
    TimingLog(QStringLiteral("OVwwwAdd Ver.3.10"));
    TimingLog(QStringLiteral("Zeile 2295 - Start der Vorbereitungen"));
    const QString mainIni = ProgramFolder() + QStringLiteral("orvanto4.ini");
    const TStartArgument arg = StartArgumentLesen(args_, mainIni);
    QString pfad = arg.path;
    // Decides whether Beenden() starts the main program again. It stays set when the survey cannot
    // be opened, so the user gets back to the main program in that case too.
    orvantoStarten_ = arg.vonAufrufer;
    if (!arg.existiert) {
        if (AskUser(QStringLiteral("Kein Fragebogen geöffnet!\r\nJetzt eine Befragung wählen?\r\n"), mtConfirmation,
                    mbYesNo) != mrYes)
            return false;
        pfad = PromptOpenFileName(this, QStringLiteral("Fragebogen wählen"), Settings().DataFolder,
                                  QStringLiteral("Orvanto Fragebogen (*.qdf)"));
        if (pfad.isEmpty())
            return false; // closed without a choice: as "Nein"
    }
    // The path has to be known before the wait, because the wait also looks at the lock of this
    // survey and the page shows its name meanwhile. Opening follows only after the release.
    abholung_.BefragungBenennen(pfad);
    BefragungAnzeigen();
    if (!AufHauptprogrammWarten()) {
        orvantoStarten_ = false; // the main program still runs
        return false;
    }
    QString fehler;
    if (!abholung_.BefragungOeffnen(&fehler)) {
        status(fehler, TMeldung::Rot);
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    abholung_.zeilenLimit = Settings().linelenlimit;
    // Needs the open survey, as the number of questions is not known before. qMax keeps the range
    // valid for a survey without questions, since the slider's minimum is 1.
    Slider1->SetMaximum(qMax(1, abholung_.frageAnzahl()));
    Slider1->SetValue(abholung_.ausschussGrenze);
    ausschussBeschriften();
    AnzahlLbl->setText(QString::number(abholung_.GespeicherteAntworten()));
    // In these cases the stored web records can only be replaced, so adding is switched off and
    // not just unticked. alleNeu is set directly, because setChecked() does not call the handler.
    if (abholung_.status.editierbar || abholung_.alleNeuErzwungen()) {
        DataReplaceBtn->setChecked(true);
        DataAddBtn->setEnabled(false);
        abholung_.alleNeu = true;
    }
    TanGrp->setVisible(abholung_.mitTan());

    // the access values
    const TWebDspStatus& st = abholung_.status;
    // Kept apart from status.klasse, because AlleDatenBtn changes the class for this run only. It
    // has to be set before ServerklasseAnzeigen(), the password fields and the page change, which
    // all read it.
    aktServerClass_ = st.klasse;
    ServerFbgNameEd->setText(st.dspName);
    // The survey's own address goes first, and the standard server steps in when it is missing or
    // unknown. If neither gives an address, the field shows the placeholder and stays open for
    // typing; a known address is read-only.
    serverUrl_ = st.adresseBekannt && !st.serverAdresse.isEmpty() ? st.serverAdresse : StandardServerLesen(ServerListFile());
    ServerEd->setText(serverUrl_.isEmpty() ? kKeinServer : serverUrl_);
    ServerEd->setReadOnly(!serverUrl_.isEmpty());
    if (QStringLiteral("zveko").contains(aktServerClass_))
        ServerPWEd->setText(st.serverKennwort);
    if (aktServerClass_ == u'o')
        DatenPwEd->setText(st.befragungsKennwort);
    ohneSSLcbx->setChecked(st.ohneSsl);
    ServerklasseAnzeigen();
    EMailChk->setVisible(Settings().email);
    direktEmailChk->setVisible(Settings().email);

    // From here on page changes do their work and changed options lead to new checks. Clearing the
    // flag earlier would let the handlers run while the fields above are still being filled.
    juststarted_ = false;
    SeiteAnzeigen(0);
    texteGrau(false);
    if (aktServerClass_ == u'o') {
        DspPortableBtn->show();
        nextBtn->setEnabled(false);
    }
    TimingLog(QStringLiteral("-- Ende der Vorbereitungen --"));
    return true;
}

// Fills in what is known from the path and the stored status alone. It runs before the survey is
// opened and must not ask for its contents.
void TWWWaddWizard::BefragungAnzeigen() {
    const QString pfad = abholung_.qdfPath();
    const QString nativ = QDir::toNativeSeparators(pfad);
    FbgPfadLbl->setText(nativ);
    BefragungLbl->setText(nativ);
    WebDateiLbl->setText(QDir::toNativeSeparators(abholung_.fWebDateiName));
    AntDateiLbl->setText(QFileInfo(ChangeExtension(pfad, QStringLiteral("qda"))).fileName());
    LetzterAbrufLbl->setText(letzterAbrufText());
    if (QFileInfo(pfad).isFile())
        status(QStringLiteral("Befragung: %1 ist geöffnet.").arg(nativ), TMeldung::Gruen);
    else
        status(QStringLiteral("Befragung %1 nicht gefunden!").arg(nativ), TMeldung::Rot);
    // the time window starts at the last fetch
    const qint64 letzter = abholung_.status.letzterAbruf();
    // Without an earlier fetch the start stays at the default of 60 days back. The pickers only
    // offer this time; it limits the rows once StartZeitCbx is ticked.
    if (letzter > 0) {
        const QDateTime t = QDateTime::fromSecsSinceEpoch(letzter);
        DateTimePicker1->setDate(t.date());
        DateTimePicker2->setTime(t.time());
    }
}

QString TWWWaddWizard::letzterAbrufText() const {
    const qint64 letzter = abholung_.status.letzterAbruf();
    // A value of 0 or less means that no fetch is recorded; the question mark is shown in place of
    // a date from 1970.
    return letzter > 0 ? QDateTime::fromSecsSinceEpoch(letzter).toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"))
                       : QStringLiteral("-- ? --");
}

// Greys the header and the first page while the wizard waits. Only these two matter, because the
// wait runs while page 0 is shown.
void TWWWaddWizard::texteGrau(bool grau) {
    for (QWidget* w : {static_cast<QWidget*>(HeaderPnl), static_cast<QWidget*>(Notebook1->widget(0))}) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, grau ? QColor(Qt::gray) : QColor(Qt::black));
        w->setPalette(p);
    }
}

// Returns true when the start may go on and false when the user gives up. The survey counts as in
// use while the main program runs or while another program holds the lock, so both must end before
// the loop does.
bool TWWWaddWizard::AufHauptprogrammWarten() {
    const QString qdf = abholung_.qdfPath();
    const auto laeuft = [&] { return HauptprogrammLaeuft() || befragungBelegt(qdf); };
    if (!laeuft())
        return true;
    // Abbruch looks disabled during the wait, but cancelBtnClick() still accepts a cancel as long
    // as juststarted_ is set.
    cancelBtn->setEnabled(false);
    nextBtn->setEnabled(false);
    texteGrau(true);
    status(QStringLiteral("Das Hauptprogramm gibt die Befragung noch nicht frei - bitte warten ..."), TMeldung::Navy);
    int blicke = 0;
    while (laeuft()) {
        QEventLoop schleife;
        QTimer::singleShot(warteMs_, &schleife, &QEventLoop::quit);
        // A local event loop keeps the window painted between two looks. User input is held back,
        // so no click can start anything while the survey is not open.
        schleife.exec(QEventLoop::ExcludeUserInputEvents);
        // Ten looks pass in silence and the eleventh brings the question, so the user is asked
        // after about 11 times warteMs_. "Ja" sets the counter back and gives another eleven
        // looks.
        if (++blicke <= 10)
            continue;
        const int antwort =
            AskUser(QStringLiteral("Orvanto ist noch nicht beendet!\r\nWeiter warten [Ja] / [Nein]?\r\noder\r\nbeenden "
                                   "[Abbruch]?"),
                    mtConfirmation, mbYesNoCancel);
        if (antwort == mrYes) {
            blicke = 0;
            continue;
        }
        // "Nein" stops waiting and goes on, although the survey may still be in use;
        // BefragungOeffnen() then decides, and its error is shown. Every other answer, such as
        // "Abbruch", ends the start.
        if (antwort == mrNo)
            break;
        return false;
    }
    cancelBtn->setEnabled(true);
    nextBtn->setEnabled(true);
    texteGrau(false);
    return true;
}

// The common way out for Fertig, Abbruch, the window's close button and a failed start. beendet_
// makes a second call do nothing, so the main program is started at most once and the destructor
// does not close the survey again.
void TWWWaddWizard::Beenden(int ergebnis) {
    if (beendet_)
        return;
    beendet_ = true;
    // The survey is closed before the main program starts, which is to open the same file. Turning
    // the two steps round would let it meet a survey that is still in use.
    abholung_.BefragungSchliessen();
    if (orvantoStarten_ && !HauptprogrammStarten(programmOrdner_, abholung_.qdfPath()))
        AskUser(QStringLiteral("Das Hauptprogramm orvanto4 konnte nicht gestartet werden."), mtWarning, mbOK);
    done(ergebnis);
}

// Does not ask whether cancelBtn is enabled, so the window can be closed even after the take-over,
// when Abbruch is off. The result is then Rejected, but records already stored stay stored.
void TWWWaddWizard::closeEvent(QCloseEvent* event) {
    Beenden(QDialog::Rejected);
    event->accept();
}

// QDialog calls this for the Esc key. Sent through the cancel handler, Esc obeys the same rule as
// the button. Beenden() closes with done() and not with reject(), so there is no recursion.
void TWWWaddWizard::reject() {
    cancelBtnClick();
}

void TWWWaddWizard::cancelBtnClick() {
    if (cancelBtn->isEnabled() || juststarted_)
        Beenden(QDialog::Rejected);
}

void TWWWaddWizard::HelpBtnClick() {
    ShowHelpTopic(27);
}

// ---------------------------------------------------------------------------------- page flow

void TWWWaddWizard::SeiteAnzeigen(int seite) {
    // Every change of page has to go through schritte_, which sets the buttons by zustand and
    // calls gezeigt. Setting the index of Notebook1 directly would skip the work of the page.
    schritte_->Zeigen(seite);
}

void TWWWaddWizard::nextBtnClick() {
    schritte_->Weiter();
}

// Keeps the ticked questions as numbers joined by semicolons, for example "2;5" for questions 2
// and 5. They are written for the survey and also put into the status, from which
// DublettenSeiteVorbereiten() ticks them again on the next visit.
void TWWWaddWizard::dublettenFelderMerken() {
    QStringList felder;
    for (int i = 0; i < DublettenLbx->count(); ++i)
        if (DublettenLbx->item(i)->checkState() == Qt::Checked)
            felder << DublettenLbx->item(i)->data(Qt::UserRole).toString();
    DublettenFelderSchreiben(abholung_.qdfPath(), felder.join(u';'));
    abholung_.status.dubletten = felder.join(u';');
}

void TWWWaddWizard::backBtnClick() {
    schritte_->Zurueck();
}

// The work a page does each time it is shown, also when the user comes back to it. It can change
// the page itself, so such a call runs inside the outer one.
void TWWWaddWizard::Notebook1PageChanged(int seite) {
    switch (seite) {
    case 2:
        // Ticks the source that suits the class. The handler is called by hand, because
        // setChecked() does not emit clicked(). It also clears abgeholt, so going on from here
        // fetches the data anew.
        if (!ServerChk->isChecked() && !EMailChk->isChecked()) {
            if (aktServerClass_ == u'k') {
                AuszugChk->setChecked(true);
                AuszugChkClick();
            } else {
                direktChk->setChecked(true);
                direktChkClick();
            }
        }
        break;
    case 3: {
        StatusPnl->clear();
        // The data page has three cases. Nothing fetched yet: fetch. Fetched: read the rows again
        // with the present options. Fetched and geloescht set: only check the rows as they stand,
        // because reading them again could bring back rows taken out of the table.
        if (!abholung_.abgeholt) {
            TMeldung m;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            if (quelle() == TWebQuelle::Direkt || quelle() == TWebQuelle::Auszug)
                status(QStringLiteral("Verbindungsversuch - Bitte warten ..."), TMeldung::Navy);
            const bool ok = abholung_.DatenAbholen(quelle(), dsp_, zugang(), m);
            // Restored before the result is looked at, so that no way out of this case leaves the
            // wait cursor on.
            QApplication::restoreOverrideCursor();
            if (!ok) {
                // A failed fetch need not bring its own text. A file is then reported as not
                // found, every other source as a lost connection.
                if (m.text.isEmpty())
                    m = {quelle() == TWebQuelle::Datei
                             ? QStringLiteral("Fehler: Datei  %1 nicht gefunden!")
                                   .arg(QFileInfo(abholung_.fWebDateiName).fileName())
                             : QStringLiteral("Fehler: Keine Verbindung zum Server"),
                         TMeldung::Rot};
                // Goes back to the source page from within the work of page 3. The return below is
                // needed: by then page 2 is shown, and the rest would treat the failed fetch as
                // data.
                SeiteAnzeigen(2);
                status(m);
                return;
            }
            WebDateiLbl->setText(QDir::toNativeSeparators(abholung_.fWebDateiName));
            // The reset goes before the adjustment of the widths, which asks the model for its new
            // columns and texts.
            modell_->neuAufbauen();
            rasterAnpassen(webGrid);
            status(m);
        } else if (!abholung_.geloescht) {
            DatenNeuLesen();
        } else {
            abholung_.DatenPruefen();
            modell_->neuAufbauen();
            rasterAnpassen(webGrid);
        }
        DublettenMarker->setVisible(abholung_.abgeholt);
        break;
    }
    case 6:
        DublettenSeiteVorbereiten();
        DublettenMarker->hide();
        break;
    case 8:
        // For class 'k' emptying and deleting are hidden, so there is nothing to choose and the
        // wizard closes. The timer puts this off until the page change and the caller's remaining
        // steps are done.
        if (aktServerClass_ == u'k')
            QTimer::singleShot(0, this, [this] { Beenden(QDialog::Accepted); });
        break;
    default:
        break;
    }
}

void TWWWaddWizard::FertigBtnClick() {
    schritte_->Fertig();
}

// Called by Fertig on the data page. Stores the rows and, unless there was an error, switches the
// wizard to its end state, in which only the result and the way out are left.
void TWWWaddWizard::uebernehmen() {
    TimingLog(QStringLiteral("Zeile 2165 - ") + QFileInfo(abholung_.qdfPath()).fileName() + QStringLiteral(" öffnen"));
    TimingLog(QStringLiteral("vollständiger Pfad: ") + abholung_.qdfPath());
    // Reads all options once more, so that the take-over uses exactly what the controls show now.
    fensterOptionenLesen();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TMeldung m;
    const TUebernahmeErgebnis e = abholung_.DatenUebernehmen(m);
    QApplication::restoreOverrideCursor();
    status(m);
    // Three outcomes stay on the page: an error is shown in a dialog, a refusal that carries a
    // text only in the status line, and both can be tried again. A refusal without a text goes on
    // to the result page like a success, with nothing stored.
    if (!e.ok && !(e.abgelehnt && e.fehler.isEmpty())) {
        if (!e.abgelehnt)
            AskUser(e.fehler, mtError, mbOK);
        return; // nothing was stored: the user may try again or cancel
    }
    modell_->markenGeaendert();
    // Must come before the page change: zustand asks Beendet() and only then reduces the result
    // page to Fertig. In the other order the page would get its buttons by the rules of the
    // running wizard.
    schritte_->LaufBeendet(QStringLiteral("Beenden"));
    // Abbruch goes off, as the records are stored and cannot be cancelled any more. This also
    // stops Esc, which goes through the same handler.
    cancelBtn->setEnabled(false);
    SeiteAnzeigen(5);
    ergebnisseZeigen();
}

// The numbers are read after the take-over, so they show the survey as it is now. The labels of
// page 1 are copied from them, so both pages agree.
void TWWWaddWizard::ergebnisseZeigen() {
    ErgebnisDateiLbl->setText(QDir::toNativeSeparators(abholung_.fWebDateiName));
    ErgebnisAnzahlLbl->setText(QString::number(abholung_.GespeicherteAntworten()));
    ErgebnisZeitLbl->setText(letzterAbrufText());
    AnzahlLbl->setText(ErgebnisAnzahlLbl->text());
    LetzterAbrufLbl->setText(ErgebnisZeitLbl->text());
}

// ---------------------------------------------------------------------------------- source page

TWebQuelle TWWWaddWizard::quelle() const {
    if (ServerChk->isChecked())
        return TWebQuelle::Datei;
    if (AuszugChk->isChecked())
        return TWebQuelle::Auszug;
    if (EMailChk->isChecked())
        return TWebQuelle::Email;
    if (direktEmailChk->isChecked())
        return TWebQuelle::DirektEmail;
    // Also the answer when no button is ticked.
    return TWebQuelle::Direkt;
}

// Collects the fields as they stand at the moment of the call, so changes by the user count
// without being stored first. The class comes from aktServerClass_, so a switch to all data takes
// effect here too.
TDspZugang TWWWaddWizard::zugang() const {
    TDspZugang z;
    z.befragung = ServerFbgNameEd->text();
    z.server = ServerEd->text() == kKeinServer ? QString() : ServerEd->text().trimmed();
    z.befragungsKennwort = DatenPwEd->text();
    z.serverKennwort = ServerPWEd->text();
    z.ohneSsl = ohneSSLcbx->isChecked();
    z.klasse = aktServerClass_;
    return z;
}

// Fetch and extract share the same two fields under different labels. For the extract the first
// one holds an identifier and is shown in plain text; for the fetch it holds a password and is
// hidden.
void TWWWaddWizard::zugangZeigen(bool auszug) {
    DatenPwLbl->setText(auszug ? QStringLiteral("Kennung") : QStringLiteral("Befragungskennwort"));
    ServerPwLbl->setText(auszug ? QStringLiteral("Passwort") : QStringLiteral("Serverkennwort"));
    DatenPwEd->setEchoMode(auszug ? QLineEdit::Normal : QLineEdit::Password);
    DateiPnl->hide();
    ZugangPnl->show();
    if (serverUrl_.isEmpty()) {
        ServerEd->setReadOnly(false);
    }
    // The box can be offered only for an address with https:, since without it there is no SSL to
    // switch off.
    ohneSSLcbx->setVisible(ServerEd->text().contains(QStringLiteral("https:")));
    // Another source makes the fetched rows out of date. With the flag cleared, the data page
    // fetches again in place of showing the old rows.
    abholung_.abgeholt = false;
}

void TWWWaddWizard::direktChkClick() {
    zugangZeigen(false);
}

void TWWWaddWizard::AuszugChkClick() {
    zugangZeigen(true);
}

void TWWWaddWizard::ServerChkClick() {
    ZugangPnl->hide();
    DateiPnl->show();
    abholung_.abgeholt = false;
}

void TWWWaddWizard::SpeedButton1Click() {
    const QString gewaehlt =
        PromptOpenFileName(this, QStringLiteral("Web-Datei wählen"), QFileInfo(abholung_.qdfPath()).absolutePath(),
                           QStringLiteral("Online-Dateien (*.dta);;alle Dateien (*)"));
    // A cancelled dialog keeps the file chosen before and the rows already fetched.
    if (gewaehlt.isEmpty())
        return;
    abholung_.fWebDateiName = gewaehlt;
    WebDateiLbl->setText(QDir::toNativeSeparators(gewaehlt));
    abholung_.abgeholt = false;
}

void TWWWaddWizard::ohneSSLcbxClick() {
    // The wizard may run without a connection object; the choice is still stored for the survey.
    if (dsp_)
        dsp_->setSSLconnect(ohneSSLcbx->isChecked());
    DspOhneSslSchreiben(abholung_.qdfPath(), ohneSSLcbx->isChecked());
}

// Changes the class for this run only; the stored status keeps its own. AuszugChk is hidden by the
// new class, so the choice has to move to the direct fetch as well.
void TWWWaddWizard::AlleDatenBtnClick() {
    aktServerClass_ = QLatin1Char('u');
    ServerklasseAnzeigen();
    direktChk->setChecked(true);
    direktChkClick();
}

// The short way for class 'o': it jumps from the first page to the data page. direktChkClick()
// clears abgeholt, so showing page 3 starts the fetch at once. The password must therefore be in
// its field before the page change, as zugang() reads it from there.
void TWWWaddWizard::DspPortableBtnClick() {
    abholung_.status = DspStatusLesen(abholung_.qdfPath());
    direktChk->setChecked(true);
    direktChkClick();
    DatenPwEd->setText(DspSettings().LocalSurveyPassword);
    SeiteAnzeigen(3);
}

// Adapts the source page and the deletion page to the class. It must be called again after each
// change of aktServerClass_, otherwise the buttons belong to the class before.
void TWWWaddWizard::ServerklasseAnzeigen() {
    const QChar k = aktServerClass_;
    const bool kurs = k == u'k';
    AuszugChk->setVisible(kurs);
    AlleDatenBtn->setVisible(kurs);
    leerenBtn->setVisible(!kurs);
    loeschenBtn->setVisible(!kurs);
    // Classes not listed here keep the text and state the two buttons had before. For class 'u'
    // emptying is enabled; for 'x', 'i', 'w' and 'l' it is not.
    if (QStringLiteral("xiwlpuvsze").contains(k)) {
        // The survey is asked for its status only while it is open. Bit 16 marks its data as
        // protected, and then deleting is shown but cannot be chosen.
        const bool geschuetzt = abholung_.offen() && (tf_.GetFormularStatus() & 16);
        loeschenBtn->setText(geschuetzt ? QStringLiteral("löschen (nicht erlaubt - geschützte Daten)")
                                        : QStringLiteral("Löschen"));
        loeschenBtn->setEnabled(!geschuetzt);
        leerenBtn->setEnabled(!QStringLiteral("xiwl").contains(k));
    }
}

// ---------------------------------------------------------------------------------- data pages

void TWWWaddWizard::DatenNeuLesen() {
    // Options can be changed before anything has been fetched. There is nothing to read again
    // then, and the fetch will use the new values.
    if (juststarted_ || !abholung_.abgeholt)
        return;
    fensterOptionenLesen();
    TMeldung m;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = abholung_.DatenNeuLesen(m);
    QApplication::restoreOverrideCursor();
    // The reset comes before the test of ok, because a failed read may also have changed the rows
    // and the grids must not go on showing the old ones.
    modell_->neuAufbauen();
    if (!ok) {
        // Cleared before going back, so that the next visit to the data page fetches from the
        // start and does not try to read the same data again.
        abholung_.abgeholt = false;
        SeiteAnzeigen(2);
        status(m);
        return;
    }
    rasterAnpassen(webGrid);
    status(m);
}

void TWWWaddWizard::DataReplaceBtnClick() {
    // Set here because DatenNeuLesen() returns early while nothing is fetched and then does not
    // read the controls.
    abholung_.alleNeu = DataReplaceBtn->isChecked();
    DatenNeuLesen();
}

void TWWWaddWizard::TANfirstBtnClick() {
    abholung_.tanLetzten = TANlastBtn->isChecked();
    DatenNeuLesen();
}

// The one place where the controls become options of the fetch. The pickers are read even when
// their box is not ticked; startZeitAn and endZeitAn say whether their times count.
void TWWWaddWizard::fensterOptionenLesen() {
    abholung_.startZeitAn = StartZeitCbx->isChecked();
    abholung_.startZeit = QDateTime(DateTimePicker1->date(), DateTimePicker2->time());
    abholung_.endZeitAn = EndZeitCbx->isChecked();
    abholung_.endZeit = QDateTime(DateTimePicker3->date(), DateTimePicker4->time());
    abholung_.zeitUebernehmen = ZeitCbx->isChecked();
    abholung_.alleNeu = DataReplaceBtn->isChecked();
    abholung_.tanLetzten = TANlastBtn->isChecked();
}

void TWWWaddWizard::DateTimePicker1Change() {
    // Read before the early return, so that a window set before the fetch is not lost.
    fensterOptionenLesen();
    if (juststarted_ || !abholung_.abgeholt)
        return;
    // A changed window needs only a new check, not a new read. The rows stay the same, so new
    // marks are enough and the grid keeps its position.
    status(abholung_.DatenPruefen());
    modell_->markenGeaendert();
}

// The percentage relates the limit to all questions: 3 of 8 gives 37.5 and shows as 38%. qMax
// avoids a division by zero in a survey without questions.
void TWWWaddWizard::ausschussBeschriften() {
    const int n = qMax(1, abholung_.frageAnzahl());
    const int wert = Slider1->Value();
    AusschussGrp->setTitle(
        QStringLiteral("Es müssen mindestens %1 Fragen beantwortet sein (sonst Daten verwerfen)").arg(wert));
    AusschussLbl->setText(QString::number(wert));
    ProzentLbl->setText(QStringLiteral("%1%").arg(qRound(100.0 * wert / n)));
}

// Runs while the slider is being moved. The rows are checked again at each new value, so their
// colours follow the limit at once, but only after a fetch.
void TWWWaddWizard::Slider1ValueChange() {
    abholung_.ausschussGrenze = Slider1->Value();
    ausschussBeschriften();
    if (juststarted_ || !abholung_.abgeholt)
        return;
    status(abholung_.DatenPruefen());
    modell_->markenGeaendert();
}

// Used for both grids, so it asks the view for its own model. Column 3 holds the TANs or, without
// them, the first question; its visibility is therefore set each time, since a column hidden for
// earlier data would stay hidden.
void TWWWaddWizard::rasterAnpassen(QTableView* r) {
    // column widths from the headings and the first rows (a large table is not measured whole)
    const QFontMetrics fm(r->font());
    QAbstractItemModel* m = r->model();
    const int zeilen = qMin(m->rowCount(), 200);
    for (int c = 0; c < m->columnCount(); ++c) {
        int breite = fm.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString()) + 16;
        for (int z = 0; z < zeilen; ++z)
            breite = qMax(breite, fm.horizontalAdvance(m->index(z, c).data().toString()) + 12);
        // No column is narrower than 36 or wider than 320 pixels, so a long free text cannot push
        // the others out of view.
        r->setColumnWidth(c, qBound(36, breite, 320));
    }
    // the TANs stay out of sight; their marks colour the rows
    if (m->columnCount() > 3)
        r->setColumnHidden(3, modell_->tanSpalte() == 3);
}

// Builds the list anew at each visit. The number of the question is kept as data of the entry,
// because the visible text also holds its wording. With "2;5" in the status, questions 2 and 5 are
// ticked.
void TWWWaddWizard::DublettenSeiteVorbereiten() {
    DublettenLbx->clear();
    const QStringList gewaehlt = abholung_.status.dubletten.split(u';', Qt::SkipEmptyParts);
    for (int f = 1; f <= abholung_.tabelle.frageAnzahl(); ++f) {
        auto* item = new QListWidgetItem(QStringLiteral("%1) %2").arg(f).arg(abholung_.FrageText(f)), DublettenLbx);
        item->setData(Qt::UserRole, QString::number(f));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(gewaehlt.contains(QString::number(f)) ? Qt::Checked : Qt::Unchecked);
    }
    // Marks from an earlier visit may no longer fit the rows, so they are dropped and column 0
    // shows plain row numbers until the next search.
    abholung_.dubletten = {};
    modell_->markenGeaendert();
    rasterAnpassen(Dublettengrid);
}

void TWWWaddWizard::SelAllBtnClick(bool alle) {
    for (int i = 0; i < DublettenLbx->count(); ++i)
        DublettenLbx->item(i)->setCheckState(alle ? Qt::Checked : Qt::Unchecked);
}

// modus 1 keeps the first row of a group and -1 the last. The search only marks rows; they are
// removed by DublettenLoeschBtnClick().
void TWWWaddWizard::DublettenMarkBtnClick(int modus) {
    QList<int> fragen;
    QStringList felder;
    for (int i = 0; i < DublettenLbx->count(); ++i)
        if (DublettenLbx->item(i)->checkState() == Qt::Checked) {
            fragen << DublettenLbx->item(i)->data(Qt::UserRole).toInt();
            felder << DublettenLbx->item(i)->data(Qt::UserRole).toString();
        }
    // Kept only in the status here. dublettenFelderMerken() writes the choice for the survey when
    // the page is left.
    abholung_.status.dubletten = felder.join(u';');
    QApplication::setOverrideCursor(Qt::WaitCursor);
    abholung_.DublettenSuchen(fragen, modus);
    QApplication::restoreOverrideCursor();
    modell_->markenGeaendert();
    status(QStringLiteral("%1 Dubletten gefunden!").arg(abholung_.dubletten.anzahl), TMeldung::Gruen);
}

void TWWWaddWizard::DublettenLoeschBtnClick() {
    if (AskUser(QStringLiteral("Sollen die markierten Datensätze wirklich gelöscht werden?"), mtConfirmation,
                mbYesNo) != mrYes)
        return;
    QString fehler;
    const int weg = abholung_.DublettenLoeschen(&fehler);
    // A negative count reports an error, while 0 means that no row had to go. After an error the
    // grids stay as they are.
    if (weg < 0) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    // The number of rows has changed, so the model has to be reset; new marks alone would leave
    // the views with rows that are gone.
    modell_->neuAufbauen();
    rasterAnpassen(Dublettengrid);
    status(QStringLiteral("%1 Datensätze entfernt (nur aus diesen Webdaten; die Markierungen der Befragung sind "
                          "zurückgesetzt).")
               .arg(weg),
           TMeldung::Gruen);
}

// ---------------------------------------------------------------------------------- page 8

void TWWWaddWizard::LoeschArtClick() {
    // Exactly one of the two buttons is on: leaving the data alone ends with Fertig, emptying or
    // deleting needs Weiter, which leads to DSPDatenLoeschen().
    const bool nicht = nichtLoeschenBtn->isChecked();
    FertigBtn->setEnabled(nicht);
    nextBtn->setEnabled(!nicht);
}

// Does the work of Weiter on page 8. The page stays afterwards, so the user can read the answer
// and then close the wizard with Fertig.
void TWWWaddWizard::DSPDatenLoeschen() {
    if (nichtLoeschenBtn->isChecked()) {
        Beenden(QDialog::Accepted);
        return;
    }
    const bool leeren = leerenBtn->isChecked();
    const QString frage = leeren ? QStringLiteral("Die Daten vom DSP löschen?\r\n\r\nDie Befragung bleibt angemeldet!")
                                 : QStringLiteral("Die Befragung wirklich vom Datensammelpunkt entfernen?");
    // Without a connection object nothing is sent, even after "Ja". "Nein" also leads to the end
    // of the method, where Fertig is enabled.
    if (AskUser(frage, mtConfirmation, mbYesNo) == mrYes && dsp_) {
        LogMemo->show();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The leading :: calls the free function of the same name; without it the name would mean
        // this method.
        const TDspAntwort a = ::DSPDatenLoeschen(*dsp_, zugang(), leeren, abholung_.qdfPath());
        QApplication::restoreOverrideCursor();
        if (!a.text.isEmpty())
            LogMemo->appendPlainText(a.text);
        // A lost connection gets a fixed text in the log, any other failure the message of the
        // answer. The status line shows the message in both cases.
        if (!a.ok)
            LogMemo->appendPlainText(a.keineVerbindung ? QStringLiteral("Fehler beim Verbindungsversuch.") : a.meldung);
        status(a.meldung, a.ok ? TMeldung::Gruen : TMeldung::Rot);
        if (a.ok && leeren)
            LogMemo->hide();
    }
    // Whatever the outcome, Fertig now ends the wizard and Weiter is off, so a second click does
    // not repeat the deletion. Choosing one of the options again enables Weiter for another try.
    FertigBtn->setEnabled(true);
    nextBtn->setEnabled(false);
}
