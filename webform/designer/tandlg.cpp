// The designer's TAN list dialog: the grids of all, free, used and new TANs, generation, reading a
// file, the refresh from the collection point and the clipboard.
#include "webform/designer/tandlg.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/base/textfile.h"
#include "common/controls/colorscheme.h"
#include "common/controls/formfarben.h"
#include "common/controls/highdpi.h"
#include "common/controls/satellitenplatz.h"
#include "common/dsp/dspconnect.h"
#include "common/dspfenster/pwdlg.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/dspuebertragung.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace Webform {

namespace {

// Shows TAN lists in four grids and lets the user generate, import, download, mark and copy them.
// tanlist holds the full list and freietanlist the unused ones; SetTans has to come before
// SetFreieTans, which derives the used TANs from the difference. NeuGrid is the working result:
// generation, file import and download write to it, NeueListe reads it back with its marks, and
// Tans turns that into text. Column 0 of a grid holds the mark and column 1 the TAN. The dialog
// reports mrOk only from the fourth page.
QTableWidget* tanRaster(QWidget* parent) {
    auto* g = new QTableWidget(0, 2, parent);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setColumnWidth(0, 22);
    g->setColumnWidth(1, 102);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setMinimumWidth(150);
    return g;
}

} // namespace

TTanDlg::TTanDlg(TDSPConnect& dsp, const QString& befragung, QWidget* parent)
    : QDialog(parent), dsp_(dsp), befragung_(befragung) {
    setWindowTitle(QStringLiteral("Liste mit TANs erzeugen"));
    Hintergrund(this, FormFarbe());
    auto* l = new QVBoxLayout(this);
    TabBar = new QTabBar(this);
    for (const char* t : {"Alle", "Frei", "Verbraucht", "Erweitern"})
        TabBar->addTab(QString::fromUtf8(t));
    l->addWidget(TabBar);
    Seiten = new QStackedWidget(this);

    // Pages must be added in the order of the tabs, because TabBarChange uses one index for both.
    // The grid pointer is taken by reference so the member is set; a null button pointer means a
    // page without refresh.
    const auto rasterSeite = [this](const QString& titel, QTableWidget*& grid, QPushButton** aktualisieren) {
        auto* s = new QWidget;
        auto* sl = new QVBoxLayout(s);
        sl->addWidget(new QLabel(titel, s));
        grid = tanRaster(s);
        // Mouse events of a table arrive at its viewport, not at the table, so the filter has to
        // sit there.
        grid->viewport()->installEventFilter(this);
        sl->addWidget(grid, 1);
        if (aktualisieren) {
            *aktualisieren = new QPushButton(QStringLiteral("aktualisieren"), s);
            sl->addWidget(*aktualisieren);
        }
        Seiten->addWidget(s);
    };
    rasterSeite(QStringLiteral("Alle TANs"), AlleGrid, nullptr);
    rasterSeite(QStringLiteral("Noch nicht verwendete TANs"), FreiGrid, &AktualisierenBtn1);
    rasterSeite(QStringLiteral("Bereits verbrauchte TANs"), VerbrauchtGrid, &AktualisierenBtn2);

    auto* erw = new QWidget;
    auto* el = new QHBoxLayout(erw);
    auto* links = new QVBoxLayout;
    auto* hinweis = new QLabel(QStringLiteral("Legen Sie hier fest, wie die TANs gebildet werden sollen."), erw);
    hinweis->setWordWrap(true);
    links->addWidget(hinweis);
    auto* zeichen = new QGroupBox(QStringLiteral("Diese Zeichen verwenden"), erw);
    auto* zl = new QVBoxLayout(zeichen);
    ZiffernChk = new QCheckBox(QStringLiteral("Ziffern"), zeichen);
    ZiffernChk->setChecked(true);
    GrossChk = new QCheckBox(QStringLiteral("Großbuchstaben"), zeichen);
    KleinChk = new QCheckBox(QStringLiteral("Kleinbuchstaben"), zeichen);
    SonderChk = new QCheckBox(QStringLiteral("Sonderzeichen"), zeichen);
    SonderEd = new QLineEdit(zeichen);
    // The hidden box starts unchecked, so special characters stay out of the alphabet unless code
    // checks it.
    SonderChk->hide();
    SonderEd->hide();
    for (QWidget* w : {static_cast<QWidget*>(ZiffernChk), static_cast<QWidget*>(GrossChk),
                       static_cast<QWidget*>(KleinChk), static_cast<QWidget*>(SonderChk), static_cast<QWidget*>(SonderEd)})
        zl->addWidget(w);
    links->addWidget(zeichen);
    auto* liste = new QGroupBox(QStringLiteral("TAN-Liste"), erw);
    auto* ll = new QGridLayout(liste);
    ErzeugenBtn = new QPushButton(QStringLiteral("TANs erzeugen"), liste);
    EinlesenBtn = new QPushButton(QStringLiteral("TANs einlesen"), liste);
    KomplettRbn = new QRadioButton(QStringLiteral("komplett"), liste);
    ErgaenzenRbn = new QRadioButton(QStringLiteral("nur ergänzen"), liste);
    // Adding is the default, so replacing the old list takes a deliberate choice and then a
    // confirmation.
    ErgaenzenRbn->setChecked(true);
    StellenEd = new QSpinBox(liste);
    StellenEd->setRange(4, 20);
    StellenEd->setValue(6);
    AnzahlEd = new QSpinBox(liste);
    AnzahlEd->setRange(1, 19999);
    AnzahlEd->setValue(10);
    ll->addWidget(ErzeugenBtn, 0, 0);
    ll->addWidget(EinlesenBtn, 0, 1);
    ll->addWidget(KomplettRbn, 1, 0);
    ll->addWidget(ErgaenzenRbn, 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("Stellenzahl:"), liste), 2, 0);
    ll->addWidget(StellenEd, 2, 1);
    ll->addWidget(new QLabel(QStringLiteral("Anzahl:"), liste), 3, 0);
    ll->addWidget(AnzahlEd, 3, 1);
    links->addWidget(liste);
    links->addStretch();
    el->addLayout(links, 1);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("TAN-Liste"), erw));
    NeuGrid = tanRaster(erw);
    NeuGrid->viewport()->installEventFilter(this);
    rechts->addWidget(NeuGrid, 1);
    el->addLayout(rechts);
    Seiten->addWidget(erw);
    l->addWidget(Seiten, 1);

    auto* leiste = new QHBoxLayout;
    KopierenBtn = new QPushButton(QStringLiteral("&Kopieren"), this);
    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    // Stays disabled until NeueTansBilden has succeeded once.
    OKBtn->setEnabled(false);
    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    leiste->addWidget(KopierenBtn);
    leiste->addStretch();
    leiste->addWidget(OKBtn);
    leiste->addWidget(AbbrechenBtn);
    l->addLayout(leiste);
    resize(ScaleByDpi(520), ScaleByDpi(460));

    const TSatellitenPlatz p = SatellitenPlatzEinstellung();
    // Zero centres the dialog on the first monitor, 5 pixels below its top edge.
    if (p.userwindow == 0) {
        const QRect m = MonitorRect(0);
        move(m.left() + (m.width() - width()) / 2, m.top() + 5);
    } else if (p.userwindow < 0) {
        // A negative value encodes the monitor as -1 for index 0, -2 for index 1, and the dialog
        // moves left by that monitor's width. With userwidth 1000, userleft 100, a dialog width of
        // 520 and a monitor width of 1920, x is 240 + 100 - 1920 = -1580.
        move((p.userwidth - width()) / 2 + p.userleft - MonitorWidth(-p.userwindow - 1), p.usertop + 40);
    } else {
        // Positive values count from 1, so 1 asks for monitor index 0. With a monitor width of
        // 1920, a dialog width of 520 and userleft 0, x is 700.
        move((MonitorWidth(p.userwindow - 1) - width()) / 2 + p.userleft, 5);
    }
    ScaleButtonGlyphs(this);

    connect(TabBar, &QTabBar::currentChanged, this, &TTanDlg::TabBarChange);
    connect(ErzeugenBtn, &QPushButton::clicked, this, &TTanDlg::ErzeugenBtnClick);
    connect(EinlesenBtn, &QPushButton::clicked, this, &TTanDlg::EinlesenBtnClick);
    connect(KopierenBtn, &QPushButton::clicked, this, &TTanDlg::KopierenBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TTanDlg::OKBtnClick);
    // Uses the same result codes as OKBtnClick, so callers compare with mrOk and mrCancel.
    connect(AbbrechenBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });
    for (QPushButton* b : {AktualisierenBtn1, AktualisierenBtn2})
        connect(b, &QPushButton::clicked, this, &TTanDlg::TansVomDspHolen);
    TabBar->setCurrentIndex(0);
}

QString TTanDlg::ordner() const {
    return AddBackslash(QFileInfo(befragung_).absolutePath());
}

// The order of the tests decides the colour: a "-" mark wins even in row 0, then row 0 gets the
// bar colour, then odd rows are white and even rows tinted. Cells without an item are skipped.
void TTanDlg::faerben(QTableWidget* grid) {
    const QColor kopf = ColorScheme[csControlBar], gerade = QColor(0xF4, 0xF7, 0xFB), ungerade = Qt::white,
                 markiert = QColor(0xFF, 0xD5, 0x80);
    for (int r = 0; r < grid->rowCount(); ++r) {
        const bool gestrichen = grid->item(r, 0) && grid->item(r, 0)->text().trimmed() == QLatin1String("-");
        const QColor farbe = gestrichen ? markiert : r == 0 ? kopf : r % 2 ? ungerade : gerade;
        for (int c = 0; c < 2; ++c)
            if (QTableWidgetItem* it = grid->item(r, c))
                it->setBackground(farbe);
    }
}

// Replaces the whole grid content and empties the mark column; use neueListeSetzen where marks
// must survive. The table owns the items and deletes those it replaces.
void TTanDlg::zeilenSetzen(QTableWidget* grid, const QStringList& tans) {
    grid->setRowCount(int(tans.size()));
    for (int r = 0; r < tans.size(); ++r) {
        grid->setItem(r, 0, new QTableWidgetItem(QString()));
        grid->setItem(r, 1, new QTableWidgetItem(tans.at(r)));
    }
    faerben(grid);
}

// Counterpart of NeueListe: what that method reads, marks included, can be changed and written
// back here.
void TTanDlg::neueListeSetzen(const QVector<TTanZeile>& zeilen) {
    NeuGrid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < zeilen.size(); ++r) {
        NeuGrid->setItem(r, 0, new QTableWidgetItem(zeilen.at(r).Marke));
        NeuGrid->setItem(r, 1, new QTableWidgetItem(zeilen.at(r).Tan));
    }
    faerben(NeuGrid);
}

// The grid itself is the store for marks, so they are read from its cells. A missing cell yields
// an empty string, which keeps the row count unchanged.
QVector<TTanZeile> TTanDlg::NeueListe() const {
    QVector<TTanZeile> z;
    for (int r = 0; r < NeuGrid->rowCount(); ++r)
        z << TTanZeile{NeuGrid->item(r, 0) ? NeuGrid->item(r, 0)->text() : QString(),
                       NeuGrid->item(r, 1) ? NeuGrid->item(r, 1)->text() : QString()};
    return z;
}

QString TTanDlg::Tans() const {
    return TansAusZeilen(NeueListe());
}

// Fills the full and the new list alike, so Tans returns the existing list even if nothing is
// generated.
void TTanDlg::SetTans(const QString& text) {
    tanlist = TanListeAusText(text);
    zeilenSetzen(AlleGrid, tanlist);
    zeilenSetzen(NeuGrid, tanlist);
}

void TTanDlg::SetFreieTans(const QString& text) {
    freietanlist = TanListeAusText(text);
    zeilenSetzen(FreiGrid, freietanlist);
    QStringList verbraucht;
    // Used means known but no longer free: with A, B, C in tanlist and A, C free, only B is
    // listed. The comparison is exact, and an empty tanlist gives an empty used list.
    for (const QString& t : tanlist)
        if (!freietanlist.contains(t))
            verbraucht << t;
    zeilenSetzen(VerbrauchtGrid, verbraucht);
}

int TTanDlg::TanAnzahl() const {
    return fTanAnzahl;
}

// The spin box limits what it shows to 1 to 19999, while fTanAnzahl keeps the number as given: 0
// is stored as 0 but shown as 1.
void TTanDlg::SetTanAnzahl(int anzahl) {
    fTanAnzahl = anzahl;
    AnzahlEd->setValue(anzahl);
}

// Pages count from 1 here, so 4 means tab index 3; other values are ignored. Call it after
// SetTans, because opening that tab reads AlleGrid.
void TTanDlg::SetSeite(int seite) {
    if (seite != 4)
        return;
    TabBar->setCurrentIndex(3);
    KomplettRbn->setChecked(true);
    // The tab bar sends no signal if the tab is already current, so the call is made directly.
    // After a real change it runs twice, which just repeats the same refill.
    TabBarChange(3);
}

void TTanDlg::SetDspInfoP(const TDspInfo& info) {
    fDSPinfoP = info;
    const QChar m = info.selserverclass.isEmpty() ? QChar() : info.selserverclass.at(0).toLower();
    // Only the first letter counts, in either case; an empty class gives a null character that
    // matches none. If the condition fails, the refresh buttons keep their present visibility.
    if ((m == u'v' || m == u'z' || m == u'e') && info.FbgRegistered) {
        AktualisierenBtn1->setVisible(info.useTan);
        AktualisierenBtn2->setVisible(info.useTan);
    }
}

void TTanDlg::TabBarChange(int index) {
    // Opening the fourth tab rebuilds the new list from the TAN column of the full list, with
    // empty marks.
    if (index == 3) {
        QStringList alle;
        for (int r = 0; r < AlleGrid->rowCount(); ++r)
            alle << (AlleGrid->item(r, 1) ? AlleGrid->item(r, 1)->text() : QString());
        zeilenSetzen(NeuGrid, alle);
    }
    Seiten->setCurrentIndex(index);
}

// Returns true without asking when TANs are only added or when the new list has fewer than two
// rows. A No leaves everything as it was.
bool TTanDlg::ErsetzenBestaetigen() {
    if (NeuGrid->rowCount() < 2 || !KomplettRbn->isChecked())
        return true;
    if (AskUser(QStringLiteral("Achtung, alte TANs werden gelöscht!\r\nNeue TANs sollten nur erzeugt werden,\r\nwenn noch keine "
                               "TANs verschickt wurden!\r\n\r\nTANs jetzt neu erzeugen?"),
                mtWarning, mbYesNo) != mrYes)
        return false;
    // Makes the next generation start from nothing. The grids keep their rows until they are
    // filled again.
    tanlist.clear();
    return true;
}

void TTanDlg::NeueTansBilden() {
    TTanZeichen z;
    z.Ziffern = ZiffernChk->isChecked();
    z.Gross = GrossChk->isChecked();
    z.Klein = KleinChk->isChecked();
    z.Sonder = SonderChk->isChecked();
    z.SonderText = SonderEd->text();
    QString fehler;
    // The qualifier is needed because this method hides the free function of the same name.
    // tanlist goes in as the existing list and comes back as the one shown below. Length and count
    // can conflict: ten characters in 4 places allow 10,000 different codes, fewer than the 19,999
    // the count box accepts.
    if (!Webform::NeueTansBilden(TanAlphabet(z), StellenEd->value(), AnzahlEd->value(), tanlist, &fehler)) {
        // On failure the grid and the state of the OK button stay as they were.
        AskUser(fehler, mtWarning, mbOK);
        return;
    }
    zeilenSetzen(NeuGrid, tanlist);
    OKBtn->setEnabled(true);
}

void TTanDlg::ErzeugenBtnClick() {
    if (KomplettRbn->isChecked() && !ErsetzenBestaetigen())
        return;
    NeueTansBilden();
}

void TTanDlg::EinlesenBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Tans aus einer Liste einlesen"), ordner(),
                                             QStringLiteral("TAN-Liste (*.tan);;TA0-Liste (*.ta0);;Textdatei (*.csv);;"
                                                            "Liste (*.lst);;Alle Dateien (*)"));
    // The file is checked first, so cancelling the prompt neither asks about replacing nor clears
    // tanlist.
    if (datei.isEmpty() || !ErsetzenBestaetigen())
        return;
    TanDateiEinlesen(datei);
}

// Takes the path as an argument and shows no file prompt. A read error leaves the new list
// untouched.
void TTanDlg::TanDateiEinlesen(const QString& datei) {
    QStringList zeilen;
    QString fehler;
    if (!ReadTextLines(datei, zeilen, &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return;
    }
    // Drops lines that are completely empty, such as one left by a trailing line break; a line of
    // blanks is not removed here.
    zeilen.removeAll(QString());
    neueListeSetzen(TanDateiZeilen(NeueListe(), zeilen, KomplettRbn->isChecked()));
}

// Works on a copy of the new list and writes it back only if the free function reports a change,
// so an unknown TAN costs no refill.
void TTanDlg::TanUmschalten(const QString& tan) {
    QVector<TTanZeile> z = NeueListe();
    if (Webform::TanUmschalten(z, tan))
        neueListeSetzen(z);
}

bool TTanDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        // A click in the full or free list marks the matching TAN in the new list. The used list
        // has the filter too but is left out here, so clicks there change no marks.
        for (QTableWidget* g : {AlleGrid, FreiGrid, NeuGrid}) {
            if (watched != g->viewport())
                continue;
            // The TAN under the mouse, found by its value in the new list.
            const QTableWidgetItem* it = g->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            // A click below the last row hits no item. Otherwise the TAN comes from column 1,
            // whichever column was clicked.
            if (it) {
                const QTableWidgetItem* tan = g->item(it->row(), 1);
                if (tan)
                    TanUmschalten(tan->text());
            }
            break;
        }
    }
    // The event is passed on, so the table still handles its own selection.
    return QDialog::eventFilter(watched, event);
}

void TTanDlg::TansVomDspHolen() {
    QString pw, spw;
    TPwDlg dlg(this);
    dlg.setWindowTitle(QStringLiteral("TANs vom DSP holen"));
    dlg.SetFbgName(fDSPinfoP.DspFbgName);
    dlg.SetHinweis(QStringLiteral("Für diese Online-Befragung werden die TANs auf dem Datensammelpunkt geführt.\r\n"
                                  "Die lokale TAN-Liste wird nun per Download aktualsiert."));
    // A stored survey password skips the prompt. Otherwise the dialog starts with the stored
    // server password, and cancelling it returns before any list has changed.
    if (!fDSPinfoP.befragungspw.isEmpty()) {
        pw = fDSPinfoP.befragungspw;
        spw = fDSPinfoP.serverpw;
    } else {
        dlg.SetServerkennwort(fDSPinfoP.serverpw);
        if (RunModal(&dlg) != mrOk)
            return;
        pw = dlg.Befragungskennwort();
        spw = dlg.Serverkennwort();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TTanErgebnis e = Webform::TansVomDspHolen(dsp_, fDSPinfoP, befragung_, pw, spw);
    QApplication::restoreOverrideCursor();
    // TANs that arrived are used even when the call reports a failure; with no TANs and no
    // success, the lists stay as they are.
    if (e.ok || !e.Tans.isEmpty()) {
        neueListeSetzen(TanDateiZeilen(NeueListe(), TanListeAusText(e.Tans), KomplettRbn->isChecked()));
        // The downloaded TANs count as the free ones, so this also recalculates the used list
        // against tanlist.
        SetFreieTans(e.Tans);
    }
    AskUser(e.Meldung, e.ok ? mtInformation : mtWarning, mbOK);
}

void TTanDlg::KopierenBtnClick() {
    // Same order as the pages, so the page index picks the grid. The limit keeps the index valid
    // even if the stack reports -1 for no page.
    QTableWidget* grids[] = {AlleGrid, FreiGrid, VerbrauchtGrid, NeuGrid};
    QTableWidget* g = grids[qBound(0, Seiten->currentIndex(), 3)];
    QStringList tans;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 1))
            tans << g->item(r, 1)->text();
    // Only the TAN column is copied, one TAN per line with Windows line ends; marks are left out.
    QGuiApplication::clipboard()->setText(tans.join(QStringLiteral("\r\n")));
    AskUser(QStringLiteral("Die Liste wurde ins Clipboard übertragen!"), mtInformation, mbOK);
}

void TTanDlg::OKBtnClick() {
    // OK on one of the first three tabs closes with mrCancel, and so does a new list of fewer than
    // two rows, so callers take over a list only from the fourth page.
    done(NeuGrid->rowCount() >= 2 && Seiten->currentIndex() == 3 ? mrOk : mrCancel);
}

} // namespace Webform
