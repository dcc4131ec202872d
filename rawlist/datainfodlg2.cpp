// The export options dialog.
#include "rawlist/datainfodlg2.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "rawlist/export/exporteinstellungen.h"
#include "rawlist/urlistdlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Stands in the text separator box for "no separator". SetTextSeparator chooses this entry for an
// empty text, and TextSeparator turns it back into an empty string by its opening brace. Speichern
// writes it to the file as displayed, so it must remain an entry that findText can find again.
const QString KeinTrenner = QStringLiteral("{kein}");
const QString ExpFilter = QStringLiteral("Exporteinstellungen (*.exp)");

// Semicolon is tested first, then tab. The free text counts only when it is exactly one character
// long, otherwise the result falls back to a semicolon. With both flags false, "|" gives '|' and
// an emptied field gives ';', so callers get a usable separator in every case.
QChar trennerVon(bool semikolon, bool tab, const QString& anderes) {
    if (semikolon)
        return QLatin1Char(';');
    if (tab)
        return QLatin1Char('\t');
    return anderes.size() == 1 ? anderes.at(0) : QLatin1Char(';');
}

// An input for a single separator character. The length limit also cuts text set from code, so a
// longer value from a settings file is reduced to its first character. The field starts disabled;
// the page that uses it must connect it to its "anderes" button.
QLineEdit* einZeichen(QWidget* parent) {
    auto* e = new QLineEdit(QStringLiteral("|"), parent);
    e->setMaxLength(1);
    e->setFixedWidth(32);
    e->setAlignment(Qt::AlignCenter);
    e->setEnabled(false);
    return e;
}

} // namespace

// Builds the widgets and their connections but loads nothing: the settings come in with showEvent,
// and done writes them back. The calling window is the parent and is used without a null check by
// the handlers, so it must be given. No preset runs during construction, because the first format
// is ticked before its signal is connected.
TDataInfoDlg2::TDataInfoDlg2(TUrlistDlg* aufrufform)
    : QDialog(aufrufform), Aufrufform(aufrufform) {
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Exporteinstellungen"));
    setWindowIcon(OrvBild(QStringLiteral("export")));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(10, 10, 10, 10);
    haupt->setSpacing(8);
    PageControl1 = new QTabWidget(this);
    PageControl1->addTab(zielformatSeite(), QStringLiteral("Zielformat"));
    PageControl1->addTab(einstellungenSeite(), QStringLiteral("Einstellungen"));
    fragebogenSeite_ = fragebogenSeite();
    // The tab is later shown and hidden by its index SeiteFragebogen, not by the widget, so the
    // order of these addTab calls must agree with that constant.
    PageControl1->addTab(fragebogenSeite_, QStringLiteral("Fragebogen"));
    PageControl1->addTab(merkmaleSeite(), QStringLiteral("Merkmale"));
    haupt->addWidget(PageControl1, 1);

    auto* knoepfe = new QHBoxLayout;
    HelpBtn = new QPushButton(QStringLiteral("&Hilfe"), this);
    HelpBtn->setIcon(OrvBild(QStringLiteral("hilfe")));
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    for (QPushButton* b : {HelpBtn, OKBtn, CancelBtn})
        b->setMinimumWidth(96);
    knoepfe->addWidget(HelpBtn);
    knoepfe->addStretch(1);
    knoepfe->addWidget(OKBtn);
    knoepfe->addWidget(CancelBtn);
    haupt->addLayout(knoepfe);
    // A dialog of fixed size: no maximising.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    connect(OKBtn, &QPushButton::clicked, this, &TDataInfoDlg2::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDataInfoDlg2::CancelBtnClick);
    connect(HelpBtn, &QPushButton::clicked, this, &TDataInfoDlg2::HelpBtnClick);
    HilfeThemaSetzen(this, 20);
    PageControl1->setMinimumWidth(500);
}

// ------------------------------------------------------------------------------------ the pages

QWidget* TDataInfoDlg2::zielformatSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    auto* gruppe = new QGroupBox(QStringLiteral("Exporteinstellungen für"), seite);
    auto* gl = new QVBoxLayout(gruppe);
    gl->setSpacing(10);
    CSVRbn = new QRadioButton(QStringLiteral("CSV-Datei (allgemein)"), gruppe);
    SPSSRbn = new QRadioButton(QStringLiteral("SPSS"), gruppe);
    ExcelRbn = new QRadioButton(QStringLiteral("Excel (CSV)"), gruppe);
    AccessRbn = new QRadioButton(QStringLiteral("Access (CSV)"), gruppe);
    CSV2rbn = new QRadioButton(QStringLiteral("CSV-Datei (für Import)"), gruppe);
    ExceldirektRbn = new QRadioButton(QStringLiteral("Excel (direkt)"), gruppe);
    formatGruppe_ = new QButtonGroup(this);
    const QList<QRadioButton*> formate{CSVRbn, SPSSRbn, ExcelRbn, AccessRbn, CSV2rbn, ExceldirektRbn};
    for (int i = 0; i < formate.size(); ++i) {
        // The ids run from 1 to 6 in list order, so SPSSRbn gets 2 and ExceldirektRbn 6.
        // Zielformat, SetZielformat and FormatVorgabe use these ids as the fmt constants;
        // reordering the list changes which format a button stands for.
        formatGruppe_->addButton(formate.at(i), i + 1);
        gl->addWidget(formate.at(i));
    }
    // Must stay ahead of the connect below. FormatVorgabe touches check boxes of the settings
    // page, and that page is built only after this one.
    CSV2rbn->setChecked(true);
    l->addWidget(gruppe);
    l->addStretch(1);
    // Choosing a format (by a click or by loading settings) runs its preset.
    connect(formatGruppe_, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        // Changing the format makes idToggled fire for the button going off as well as for the one
        // going on. Only the latter may run a preset, or the old format's values would be applied
        // too.
        if (an)
            FormatVorgabe(id);
    });
    return seite;
}

QWidget* TDataInfoDlg2::einstellungenSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    l->setSpacing(8);
    auto* oben = new QHBoxLayout;

    auto* trenner = new QGroupBox(QStringLiteral("Trennzeichen"), seite);
    auto* tl = new QVBoxLayout(trenner);
    SemikolonBtn = new QRadioButton(QStringLiteral("Semikolon"), trenner);
    TabBtn = new QRadioButton(QStringLiteral("Tabulator"), trenner);
    OtherChk = new QRadioButton(QStringLiteral("anderes"), trenner);
    otherEd = einZeichen(trenner);
    SemikolonBtn->setChecked(true);
    trennerGruppe_ = new QButtonGroup(this);
    // No ids are given here because the separator is read from the buttons' checked states, unlike
    // the format and coding groups.
    for (QRadioButton* b : {SemikolonBtn, TabBtn, OtherChk})
        trennerGruppe_->addButton(b);
    tl->addWidget(SemikolonBtn);
    tl->addWidget(TabBtn);
    auto* anders = new QHBoxLayout;
    anders->addWidget(OtherChk);
    anders->addWidget(otherEd);
    anders->addStretch(1);
    tl->addLayout(anders);
    TextTrennPnl = new QWidget(trenner);
    auto* ttl = new QHBoxLayout(TextTrennPnl);
    ttl->setContentsMargins(0, 4, 0, 0);
    ttl->addWidget(new QLabel(QStringLiteral("Texttrenner"), TextTrennPnl));
    TextTrennCmb = new QComboBox(TextTrennPnl);
    TextTrennCmb->addItems({QStringLiteral("\""), QStringLiteral("'"), KeinTrenner});
    ttl->addWidget(TextTrennCmb, 1);
    // Hidden to match FreieCbx, which starts unticked. From then on the toggled connection below
    // keeps the two in step.
    TextTrennPnl->hide();
    tl->addWidget(TextTrennPnl);
    tl->addStretch(1);
    oben->addWidget(trenner, 1);

    auto* kodierung = new QGroupBox(QStringLiteral("Kodierung der Antworten"), seite);
    auto* kl = new QVBoxLayout(kodierung);
    ZahlenBtn = new QRadioButton(QStringLiteral("alle als Zahlen"), kodierung);
    BuchstabenBtn = new QRadioButton(QStringLiteral("Auswahlen als Buchstaben"), kodierung);
    TextBtn = new QRadioButton(QStringLiteral("in Textform (Items)"), kodierung);
    ZahlenBtn->setChecked(true);
    kodierGruppe_ = new QButtonGroup(this);
    // The ids are the coding numbers themselves: 1 numbers, 2 letters, 3 item texts. They go
    // unchanged to KodierungAnwenden on a click and are looked up again in SetAntwortcodierung.
    kodierGruppe_->addButton(ZahlenBtn, 1);
    kodierGruppe_->addButton(BuchstabenBtn, 2);
    kodierGruppe_->addButton(TextBtn, 3);
    for (QRadioButton* b : {ZahlenBtn, BuchstabenBtn, TextBtn})
        kl->addWidget(b);
    kl->addStretch(1);
    oben->addWidget(kodierung, 1);
    l->addLayout(oben);

    auto* weitere = new QGroupBox(QStringLiteral("Datenexport - weitere Optionen"), seite);
    auto* wl = new QVBoxLayout(weitere);
    FreieCbx = new QCheckBox(QStringLiteral("freie Antworten integrieren"), weitere);
    // This box and ohneUeberschriftCbx have no handler on this page. Their state is read when the
    // settings are saved or when mitFilter and ohneUeberschrift are called.
    FilterCbx = new QCheckBox(QStringLiteral("Filter anwenden"), weitere);
    VereinzelnCbx = new QCheckBox(QStringLiteral("Mehrfachwahlen als Einzelfragen"), weitere);
    ohneUeberschriftCbx = new QCheckBox(QStringLiteral("nur Daten (keine Spaltenüberschrift)"), weitere);
    for (QCheckBox* b : {FreieCbx, FilterCbx, VereinzelnCbx, ohneUeberschriftCbx})
        wl->addWidget(b);
    l->addWidget(weitere);

    auto* verwalten = new QGroupBox(QStringLiteral("Einstellungen verwalten"), seite);
    auto* vl = new QHBoxLayout(verwalten);
    ConfigEd = new QLineEdit(verwalten);
    ConfigEd->setReadOnly(true);
    OpenConfigBtn = new QPushButton(verwalten);
    OpenConfigBtn->setIcon(OrvBild(QStringLiteral("oeffnen")));
    OpenConfigBtn->setToolTip(QStringLiteral("Exporteinstellungen laden"));
    SaveConfigBtn = new QPushButton(verwalten);
    SaveConfigBtn->setIcon(OrvBild(QStringLiteral("speichern")));
    SaveConfigBtn->setToolTip(QStringLiteral("Exporteinstellungen speichern"));
    vl->addWidget(ConfigEd, 1);
    vl->addWidget(OpenConfigBtn);
    vl->addWidget(SaveConfigBtn);
    l->addWidget(verwalten);
    l->addStretch(1);

    // The user's changes reach the window at once; values set from code do not.
    connect(kodierGruppe_, &QButtonGroup::idClicked, this, [this](int id) { KodierungAnwenden(id); });
    // Uses toggled, not clicked, so the separator panel also follows a tick set by a preset or by
    // loading a file.
    connect(FreieCbx, &QCheckBox::toggled, TextTrennPnl, &QWidget::setVisible);
    // The tick is first handed to the window's own box. The grid is refilled here only while the
    // window's updates are on, and the question list is rebuilt last because it is taken from the
    // window.
    connect(FreieCbx, &QCheckBox::clicked, this, [this](bool an) {
        Aufrufform->FreiCbx->setChecked(an);
        if (Aufrufform->UpdateNow())
            Aufrufform->TabelleFuellen();
        FragenNeuAufbauen();
    });
    // Splitting is changed while the window's updates are off and takes effect when they are
    // turned on again. The list must be fetched after that, since splitting can change its
    // entries.
    connect(VereinzelnCbx, &QCheckBox::clicked, this, [this](bool an) {
        Aufrufform->SetUpdateNow(false);
        Aufrufform->Setseparate(an);
        Aufrufform->SetUpdateNow(true);
        FragenNeuAufbauen();
    });
    connect(OtherChk, &QRadioButton::toggled, otherEd, &QWidget::setEnabled);
    connect(OpenConfigBtn, &QPushButton::clicked, this, &TDataInfoDlg2::OpenConfigBtnClick);
    connect(SaveConfigBtn, &QPushButton::clicked, this, &TDataInfoDlg2::SaveConfigBtnClick);
    return seite;
}

QWidget* TDataInfoDlg2::fragebogenSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    auto* gruppe = new QGroupBox(QStringLiteral("Export des Fragebogens"), seite);
    auto* gl = new QVBoxLayout(gruppe);
    FragebogenCbx = new QCheckBox(QStringLiteral("zusätzlich den Fragebogen als Text speichern"), gruppe);
    TypInfoCbx = new QCheckBox(QStringLiteral("mit Typ-Info"), gruppe);
    gl->addWidget(FragebogenCbx);
    gl->addWidget(TypInfoCbx);
    l->addWidget(gruppe);
    auto* trenner = new QGroupBox(QStringLiteral("Trennzeichen"), seite);
    auto* tl = new QVBoxLayout(trenner);
    FrageSemiRbn = new QRadioButton(QStringLiteral("Semikolon"), trenner);
    FrageTabRbn = new QRadioButton(QStringLiteral("Tabulator"), trenner);
    FrageAnderesRbn = new QRadioButton(QStringLiteral("anderes"), trenner);
    FrageAnderesEd = einZeichen(trenner);
    FrageSemiRbn->setChecked(true);
    frageTrennerGruppe_ = new QButtonGroup(this);
    for (QRadioButton* b : {FrageSemiRbn, FrageTabRbn, FrageAnderesRbn})
        frageTrennerGruppe_->addButton(b);
    tl->addWidget(FrageSemiRbn);
    tl->addWidget(FrageTabRbn);
    auto* anders = new QHBoxLayout;
    anders->addWidget(FrageAnderesRbn);
    anders->addWidget(FrageAnderesEd);
    anders->addStretch(1);
    tl->addLayout(anders);
    l->addWidget(trenner);
    l->addStretch(1);
    connect(FrageAnderesRbn, &QRadioButton::toggled, FrageAnderesEd, &QWidget::setEnabled);
    return seite;
}

QWidget* TDataInfoDlg2::merkmaleSeite() {
    auto* seite = new QWidget;
    auto* l = new QVBoxLayout(seite);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new QLabel(QStringLiteral("markieren:"), seite));
    SpeedButton1 = new QPushButton(QStringLiteral("Alle"), seite);
    SpeedButton2 = new QPushButton(QStringLiteral("Keine"), seite);
    SpeedButton3 = new QPushButton(QStringLiteral("Umgekehrt"), seite);
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3})
        zeile->addWidget(b);
    zeile->addStretch(1);
    l->addLayout(zeile);
    FragenChkLbx = new QListWidget(seite);
    FillBackground(FragenChkLbx, ColorScheme[csGrid]);
    l->addWidget(FragenChkLbx, 1);
    // Gives each entry the state that the passed function returns for its present one, so ticking
    // all, clearing all and inverting share one loop. The click handlers below capture this lambda
    // by value, because it is a local that is gone by the time a button is pressed.
    auto alle = [this](const std::function<Qt::CheckState(Qt::CheckState)>& neu) {
        for (int i = 0; i < FragenChkLbx->count(); ++i)
            FragenChkLbx->item(i)->setCheckState(neu(FragenChkLbx->item(i)->checkState()));
    };
    connect(SpeedButton1, &QPushButton::clicked, this, [alle] { alle([](Qt::CheckState) { return Qt::Checked; }); });
    connect(SpeedButton2, &QPushButton::clicked, this, [alle] { alle([](Qt::CheckState) { return Qt::Unchecked; }); });
    connect(SpeedButton3, &QPushButton::clicked, this, [alle] {
        alle([](Qt::CheckState s) { return s == Qt::Checked ? Qt::Unchecked : Qt::Checked; });
    });
    return seite;
}

// ------------------------------------------------------------------------------------ properties

int TDataInfoDlg2::Zielformat() const {
    // CSV is the answer when none of the other formats is checked. That includes a group with no
    // button chosen at all, which setzen can leave behind.
    for (int f : {fmtExceldirekt, fmtCSV2, fmtAccess, fmtExcel, fmtSPSS})
        if (formatGruppe_->button(f)->isChecked())
            return f;
    return fmtCSV;
}

void TDataInfoDlg2::SetZielformat(int format) {
    // Numbers outside 2 to 6 end up as CSV, for example 0 or 9. Switching to another format goes
    // through the toggled signal and so runs its preset; asking for the format already chosen
    // changes nothing and runs none.
    setzen(static_cast<QRadioButton*>(formatGruppe_->button(format >= 2 && format <= 6 ? format : fmtCSV)), true);
}

QChar TDataInfoDlg2::Zieltrenner() const {
    return trennerVon(SemikolonBtn->isChecked(), TabBtn->isChecked(), otherEd->text());
}

QChar TDataInfoDlg2::FrageTrenner() const {
    return trennerVon(FrageSemiRbn->isChecked(), FrageTabRbn->isChecked(), FrageAnderesEd->text());
}

QString TDataInfoDlg2::TextSeparator() const {
    const QString t = TextTrennCmb->currentText();
    // Any entry with an opening brace means no separator, so a brace cannot itself serve as the
    // text separator.
    return t.contains(QLatin1Char('{')) ? QString() : t;
}

void TDataInfoDlg2::SetTextSeparator(const QString& text) {
    const QString t = text.isEmpty() ? KeinTrenner : text;
    // A separator missing from the box is added rather than refused: "#" becomes a further entry
    // and is chosen. The search below therefore always finds an index.
    if (TextTrennCmb->findText(t) < 0)
        TextTrennCmb->addItem(t);
    TextTrennCmb->setCurrentIndex(TextTrennCmb->findText(t));
}

// Returns 1 both for numbers and when no coding button is checked.
int TDataInfoDlg2::Antwortcodierung() const {
    if (TextBtn->isChecked())
        return 3;
    return BuchstabenBtn->isChecked() ? 2 : 1;
}

void TDataInfoDlg2::SetAntwortcodierung(int codierung) {
    // Other values leave the present choice alone. The window is not told, because its handler
    // listens to clicks only; a caller that wants the grid to follow must also call
    // KodierungSetzen.
    if (codierung >= 1 && codierung <= 3)
        setzen(static_cast<QRadioButton*>(kodierGruppe_->button(codierung)), true);
}

bool TDataInfoDlg2::mitFreiantworten() const { return FreieCbx->isChecked(); }
bool TDataInfoDlg2::mitFilter() const { return FilterCbx->isChecked(); }
bool TDataInfoDlg2::Vereinzeln() const { return VereinzelnCbx->isChecked(); }
bool TDataInfoDlg2::ohneUeberschrift() const { return ohneUeberschriftCbx->isChecked(); }
bool TDataInfoDlg2::mitFragebogen() const { return FragebogenCbx->isChecked(); }
bool TDataInfoDlg2::mitTypInfo() const { return TypInfoCbx->isChecked(); }

// Rebuilds the question list with every entry ticked, so a selection made before is lost and has
// to be set again afterwards.
void TDataInfoDlg2::SetFragenStr(const QString& text) {
    fFragenStr = text;
    FragenChkLbx->clear();
    // Splitting an empty text would still yield one empty entry, so the list is left empty here.
    if (text.isEmpty())
        return;
    for (QString eintrag : text.split(QLatin1Char(';'))) {
        // Inside an entry ",." stands for a semicolon, which is why this comes after the split.
        // "Alter;Ort,.Land" gives the two entries "Alter" and "Ort;Land".
        eintrag.replace(QStringLiteral(",."), QStringLiteral(";"));
        auto* item = new QListWidgetItem(eintrag, FragenChkLbx);
        // Entries can be ticked but not selected, since the selectable flag is left out.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

// One sign per entry in list order: three questions with the middle one unticked give "+-+". The
// settings file uses '1' and '0' instead, so the two strings cannot be exchanged.
QString TDataInfoDlg2::FragenAuswahl() const {
    QString s;
    for (int i = 0; i < FragenChkLbx->count(); ++i)
        s += FragenChkLbx->item(i)->checkState() == Qt::Checked ? QLatin1Char('+') : QLatin1Char('-');
    return s;
}

void TDataInfoDlg2::SetFragenAuswahl(const QString& auswahl) {
    // Works on the shorter of the two lengths. For three entries "+-" ticks the first, clears the
    // second and leaves the third as it was; surplus signs are ignored.
    for (int i = 0; i < std::min<int>(int(auswahl.size()), FragenChkLbx->count()); ++i)
        FragenChkLbx->item(i)->setCheckState(auswahl.at(i) == QLatin1Char('+') ? Qt::Checked : Qt::Unchecked);
}

// ------------------------------------------------------------------------------------ behaviour

void TDataInfoDlg2::setzen(QRadioButton* knopf, bool an) {
    // A null button is accepted, as a lookup by id may find none. Leaving early when the state
    // already fits also means no toggled signal, and so no preset for a format that is already
    // chosen.
    if (!knopf || knopf->isChecked() == an)
        return;
    if (an) {
        knopf->setChecked(true);
        return;
    }
    // A group may end with no button chosen.
    QButtonGroup* g = knopf->group();
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted for
    // the one call and restored at once.
    if (g)
        g->setExclusive(false);
    knopf->setChecked(false);
    if (g)
        g->setExclusive(true);
}

void TDataInfoDlg2::KodierungAnwenden(int codierung) {
    Aufrufform->KodierungSetzen(codierung);
}

void TDataInfoDlg2::fragebogenSeiteZeigen(bool an) {
    fragebogenSichtbar_ = an;
    // The tab is hidden, not removed, so the indexes of the other pages and the state of its boxes
    // are kept.
    PageControl1->setTabVisible(SeiteFragebogen, an);
}

void TDataInfoDlg2::FragenNeuAufbauen() {
    // The entries come from the window as it stands now, so changes to splitting or coding must
    // have reached it first. All ticks are set again by this.
    SetFragenStr(Aufrufform->GetFragenStr());
}

void TDataInfoDlg2::FormatVorgabe(int format) {
    // Holds back the window's updates while several of its settings change. Outside a load they
    // are turned on again at the end; during a load Laden does that.
    Aufrufform->SetUpdateNow(false);
    // These defaults are the complete preset for Excel (CSV), and the cases below change only what
    // differs. SPSS, for instance, keeps coding 1 and splitting but drops the column headings, the
    // text separator and the questionnaire page.
    int codierung = 1;
    bool vereinzeln = true;
    bool ohneKopf = false;
    bool kopfWaehlbar = false;
    QString textTrenner = QStringLiteral("\"");
    bool fragebogen = true;
    switch (format) {
    case fmtCSV:
        codierung = 2;
        vereinzeln = false;
        kopfWaehlbar = true;
        break;
    case fmtCSV2:
        vereinzeln = false;
        kopfWaehlbar = true;
        textTrenner.clear();
        FreieCbx->setChecked(true);
        // Only this format and the direct Excel export force the semicolon; the others leave the
        // user's separator as it is.
        SemikolonBtn->setChecked(true);
        FilterCbx->setChecked(false);
        break;
    case fmtSPSS:
        ohneKopf = true;
        kopfWaehlbar = true;
        textTrenner.clear();
        fragebogen = false;
        break;
    case fmtExceldirekt:
        // The workbook holds item texts, as the dialog shows.
        codierung = 3;
        SemikolonBtn->setChecked(true);
        break;
    case fmtAccess:
        codierung = 3;
        break;
    case fmtExcel:
    default:
        break;
    }
    ohneUeberschriftCbx->setChecked(ohneKopf);
    // Where the format fixes the heading row, the box is locked for the user. Loading a file can
    // still set it, because setChecked works on a disabled box.
    ohneUeberschriftCbx->setEnabled(kopfWaehlbar);
    SetAntwortcodierung(codierung);
    // The window has to be told directly: setting the button from code raises no idClicked, so
    // KodierungAnwenden is not called. The same holds for Setseparate and the splitting box below.
    Aufrufform->KodierungSetzen(codierung);
    VereinzelnCbx->setChecked(vereinzeln);
    Aufrufform->Setseparate(vereinzeln);
    fragebogenSeiteZeigen(fragebogen);
    SetTextSeparator(textTrenner);
    // A load finishes the refill itself.
    if (laedt_)
        return;
    Aufrufform->SetUpdateNow(true);
    // The list follows the refilled grid.
    FragenNeuAufbauen();
}

void TDataInfoDlg2::Laden(const QString& datei) {
    const TExportEinstellungen e = ExportEinstellungenLesen(datei);
    // Checking a format button in the loop below runs FormatVorgabe. This flag makes it stop
    // before the refill, so the grid is not filled with half-loaded settings.
    laedt_ = true;
    Aufrufform->SetUpdateNow(false);
    const QMap<QString, QRadioButton*> knoepfe{
        {QStringLiteral("colonbtn"), SemikolonBtn}, {QStringLiteral("tabbtn"), TabBtn},
        {QStringLiteral("other"), OtherChk},        {QStringLiteral("numbers"), ZahlenBtn},
        {QStringLiteral("chars"), BuchstabenBtn},   {QStringLiteral("items"), TextBtn},
        {QStringLiteral("csv"), CSVRbn},            {QStringLiteral("spss"), SPSSRbn},
        {QStringLiteral("excel"), ExcelRbn},        {QStringLiteral("exceldirekt"), ExceldirektRbn},
        {QStringLiteral("access"), AccessRbn},      {QStringLiteral("csv2"), CSV2rbn}};
    const QMap<QString, QCheckBox*> boxen{{QStringLiteral("freecbx"), FreieCbx},
                                          {QStringLiteral("filtercbx"), FilterCbx},
                                          {QStringLiteral("singlecbx"), VereinzelnCbx},
                                          {QStringLiteral("noheader"), ohneUeberschriftCbx}};
    // The order of the keys matters: a format key may run its preset in the middle of the loop and
    // overwrite values set before it, while keys read after it prevail. Keys that match no branch
    // are passed over.
    for (const QString& k : TExportEinstellungen::LeseReihenfolge) {
        if (knoepfe.contains(k))
            setzen(knoepfe.value(k), e.an(k));
        else if (boxen.contains(k))
            boxen.value(k)->setChecked(e.an(k));
        else if (k == QLatin1String("otherchar"))
            otherEd->setText(e.wert(k));
        else if (k == QLatin1String("textseparator"))
            SetTextSeparator(e.wert(k));
    }
    laedt_ = false;
    // The grid follows what the dialog now shows: splitting and coding, then one refill.
    Aufrufform->Setseparate(VereinzelnCbx->isChecked());
    Aufrufform->KodierungSetzen(Antwortcodierung());
    // Updates must be on again before the question list is rebuilt, because the list is taken from
    // the window's grid.
    Aufrufform->SetUpdateNow(true);
    FragenNeuAufbauen();
    // Comes after the rebuild, which ticks everything. The stored ticks are applied only if their
    // number equals the number of entries: five digits for a list of four are ignored, and all
    // four stay ticked.
    const QString auswahl = e.wert(QStringLiteral("selection"));
    if (auswahl.size() == FragenChkLbx->count())
        for (int i = 0; i < FragenChkLbx->count(); ++i)
            FragenChkLbx->item(i)->setCheckState(auswahl.at(i) == QLatin1Char('1') ? Qt::Checked : Qt::Unchecked);
    ConfigEd->setText(QFileInfo(datei).fileName());
}

// Writes every option under the key by which Laden looks it up, so a key renamed here must be
// renamed there too. Each radio button gets its own yes or no value. On failure the user sees a
// message, the displayed file name stays as it was and false is returned.
bool TDataInfoDlg2::Speichern(const QString& datei) {
    TExportEinstellungen e;
    auto an = [&](const char* k, bool v) { e.setzen(QString::fromLatin1(k), v); };
    an("colonbtn", SemikolonBtn->isChecked());
    an("tabbtn", TabBtn->isChecked());
    an("other", OtherChk->isChecked());
    e.setzen(QStringLiteral("otherchar"), otherEd->text());
    an("freecbx", FreieCbx->isChecked());
    an("filtercbx", FilterCbx->isChecked());
    an("singlecbx", VereinzelnCbx->isChecked());
    an("noheader", ohneUeberschriftCbx->isChecked());
    an("numbers", ZahlenBtn->isChecked());
    an("chars", BuchstabenBtn->isChecked());
    an("items", TextBtn->isChecked());
    an("csv", CSVRbn->isChecked());
    an("csv2", CSV2rbn->isChecked());
    an("spss", SPSSRbn->isChecked());
    an("excel", ExcelRbn->isChecked());
    an("exceldirekt", ExceldirektRbn->isChecked());
    an("access", AccessRbn->isChecked());
    // Stores the displayed text, so "no separator" is written as the brace entry and not as an
    // empty value.
    e.setzen(QStringLiteral("textseparator"), TextTrennCmb->currentText());
    QString auswahl;
    for (int i = 0; i < FragenChkLbx->count(); ++i)
        auswahl += FragenChkLbx->item(i)->checkState() == Qt::Checked ? QLatin1Char('1') : QLatin1Char('0');
    e.setzen(QStringLiteral("selection"), auswahl);
    QString fehler;
    if (!ExportEinstellungenSchreiben(datei, e, &fehler)) {
        AskUser(QStringLiteral("Die Exporteinstellungen konnten nicht gespeichert werden:\r\n") + fehler, mtError, mbOK);
        return false;
    }
    ConfigEd->setText(QFileInfo(datei).fileName());
    return true;
}

void TDataInfoDlg2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The settings are read again at each show, so the dialog starts from the file and not from
    // what it last displayed. Without a table form there is no file name, and the widgets keep
    // their state.
    PlaceOverOwner(this, Aufrufform);
    TTableForm* tf = Aufrufform->TableForm();
    if (!tf)
        return;
    // Repainting of the window is suspended while the load changes its coding, splitting and grid.
    // It must be turned on again afterwards, or the window would stay frozen on screen.
    Aufrufform->setUpdatesEnabled(false);
    Laden(tf->GetConfigName());
    Aufrufform->setUpdatesEnabled(true);
    // Replaces the name that Laden has just shown by the same name with the extension exp.
    ConfigEd->setText(QFileInfo(ChangeExtension(tf->GetConfigName(), QStringLiteral("exp"))).fileName());
}

// Both accept and reject end here, so the settings are written after Abbrechen as well as after
// OK. The result of saving is not used: the dialog closes even if writing fails. Nothing is
// written without a table form or with an empty file name.
void TDataInfoDlg2::done(int result) {
    if (TTableForm* tf = Aufrufform->TableForm(); tf && !tf->GetConfigName().isEmpty())
        Speichern(tf->GetConfigName());
    QDialog::done(result);
}

void TDataInfoDlg2::OKBtnClick() {
    accept();
}

void TDataInfoDlg2::CancelBtnClick() {
    reject();
}

void TDataInfoDlg2::HelpBtnClick() {
    ShowHelpTopic(20);
}

void TDataInfoDlg2::OpenConfigBtnClick() {
    TTableForm* tf = Aufrufform->TableForm();
    const QString datei = PromptOpenFileName(this, QStringLiteral("Exporteinstellungen laden"),
                                             tf ? tf->GetFragebogenOrdner() : QString(), ExpFilter);
    if (datei.isEmpty())
        return;
    // Whatever extension was picked, the file with exp is the one read.
    const QString exp = ChangeExtension(datei, QStringLiteral("exp"));
    // This pass leaves the file's format button checked. In the second pass setzen finds it
    // already on, so no preset runs and nothing overwrites the values set by the loop.
    Laden(exp);
    // Loaded twice: a preset the first load ran gives way to the file's own values.
    Laden(exp);
}

// Saves a copy under a name of the user's choice, suggesting the displayed name in the
// questionnaire's folder. The file that done writes on closing remains the table form's own; a
// cancelled prompt returns an empty name and saves nothing.
void TDataInfoDlg2::SaveConfigBtnClick() {
    TTableForm* tf = Aufrufform->TableForm();
    const QString ordner = tf ? tf->GetFragebogenOrdner() : QString();
    const QString datei = PromptSaveFileName(this, QStringLiteral("Exporteinstellungen speichern"),
                                             QDir(ordner).filePath(ConfigEd->text()), ExpFilter);
    if (!datei.isEmpty())
        Speichern(ChangeExtension(datei, QStringLiteral("exp")));
}
