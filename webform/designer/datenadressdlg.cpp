// The answer destination dialog: server lists, provision modes, the coupling of its security and
// extended options, the record it edits, and the registration with its TAN-file check.
#include "webform/designer/datenadressdlg.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/tanliste.h"
#include "common/controls/formfarben.h"
#include "common/controls/highdpi.h"
#include "common/controls/satellitenplatz.h"
#include "common/dsp/dspconnect.h"
#include "common/launch/programtable.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"
#include "platform/ui/windowplacement.h"
#include "webform/core/dspschalter.h"
#include "webform/core/dspuebertragung.h"
#include "webform/designer/anmeldwiz.h"
#include "webform/designer/datenadressaufrufer.h"
#include "webform/designer/tandlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace Webform {

// Keeps one record, fDspInfo2, in step with the widgets: SetDspInfo2 pours a record into them,
// sammeln reads them back, and DspInfo2 collects before it hands out a copy. Choosing a server or
// a mode runs through ServerUebernehmen, ModiSetzen and ModusLayoutSetzen, in that order, because
// each works on what the one before has set. Clicks on the options end in OptionenAbgleichen,
// which settles what excludes what and passes the record to aufrufer, if there is one. A
// registration goes from AnmeldungStarten to BefragungAnmelden, which checks the TAN file, stores
// the record, runs the wizard, and then either closes the dialog or restores the earlier record.
std::function<void(TAnmeldWiz&)> TDatenAdressDlgC::WizardVorbereitet;

namespace {

// The validator matches the whole text, so one foreign character is enough to refuse a keystroke,
// while an empty field passes. It filters typing only: setText from code goes past it.
QRegularExpressionValidator* namensZeichen(QObject* parent) {
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z0-9_-]*")), parent);
}

// First entry of ReplayCbx. Its index 0 is what the coupling code selects to switch the repeat
// protection off.
const char* const kOhne = "- ohne -";

} // namespace

// profil_ has to be set before FormCreate runs, because captions, the visibility of TanWdhChk and
// the help topic depend on it.
TDatenAdressDlgC::TDatenAdressDlgC(TDatenAdressAufrufer* aufrufer, QWidget* parent, TDatenAdressProfil profil)
    : QDialog(parent), aufrufer(aufrufer), profil_(profil) {
    FormCreate();
}

// Only the first letter counts, in lower case, so "V" and "v" are the same mode. With no mode
// chosen the result is a null character, which matches none of the letters the callers compare;
// callers that search a string of letters test isNull as well.
QChar TDatenAdressDlgC::modus() const {
    return selserverclass.isEmpty() ? QChar() : selserverclass.at(0).toLower();
}

// Builds the widgets, fills the server list, sets the default period and connects the signals
// last. Values set before the connections therefore run no handler, which is why the matching
// record fields are filled by hand here.
void TDatenAdressDlgC::FormCreate() {
    setWindowTitle(QStringLiteral("Anmeldung auf einem Datensammelpunkt vorbereiten"));
    Hintergrund(this, FormFarbe());
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    setFont(f);
    setFixedWidth(ScaleByDpi(436));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);

    ArtPnl = new QGroupBox(QStringLiteral("Art der Datensammlung"), this);
    auto* al = new QHBoxLayout(ArtPnl);
    al->setContentsMargins(8, 2, 8, 2);
    ServerChk = new QRadioButton(QStringLiteral("Datensammelpunkt"), ArtPnl);
    ServerChk->setChecked(true);
    eMailChk = new QRadioButton(QStringLiteral("eMail"), ArtPnl);
    // Hidden but still in use: sammeln reads perEmail from this button, and SetDspInfo2 checks it
    // and turns to the second page when a record asks for e-mail.
    eMailChk->hide();
    al->addWidget(ServerChk);
    al->addWidget(eMailChk);
    al->addStretch();
    l->addWidget(ArtPnl);

    Seiten = new QStackedWidget(this);
    auto* dsp = new QWidget;
    auto* dl = new QVBoxLayout(dsp);
    dl->setContentsMargins(0, 0, 0, 0);
    dl->setSpacing(4);

    auto* namePnl = new QGroupBox(QStringLiteral("Name auf dem Datensammelpunkt"), dsp);
    auto* nl = new QHBoxLayout(namePnl);
    nl->setContentsMargins(8, 2, 8, 4);
    fbgNameEd = new QLineEdit(QStringLiteral("abil1o0"), namePnl);
    QFont nf(QStringLiteral("Courier New"));
    nf.setPixelSize(20);
    nf.setBold(true);
    fbgNameEd->setFont(nf);
    fbgNameEd->setValidator(namensZeichen(fbgNameEd));
    // Starting limit; ModusLayoutSetzen replaces it with the length the chosen mode allows.
    // setText cuts at the limit too, so the warning label, shown from 33 characters on, can appear
    // only while a mode allows more than 32.
    fbgNameEd->setMaxLength(32);
    LaengeLbl = new QLabel(QStringLiteral("<b>Achtung!</b><br>mehr als 32 Zeichen"), namePnl);
    LaengeLbl->setStyleSheet(QStringLiteral("color: #b71c1c;"));
    LaengeLbl->hide();
    nl->addWidget(fbgNameEd, 1);
    nl->addWidget(LaengeLbl);
    dl->addWidget(namePnl);

    auto* serverPnl = new QGroupBox(QStringLiteral("Datensammelpunkt"), dsp);
    auto* sl = new QGridLayout(serverPnl);
    sl->setContentsMargins(8, 2, 8, 4);
    ComboBox1 = new QComboBox(serverPnl);
    ComboBox1->setToolTip(QStringLiteral("Bezeichnung des Servers"));
    ComboBox2 = new QComboBox(serverPnl);
    ComboBox2->setToolTip(QStringLiteral("Bereitstellung des Fragebogens und Zusatzfunktionen"));
    AdressEd = new QLineEdit(serverPnl);
    AdressEd->setReadOnly(true);
    AdressEd->setToolTip(QStringLiteral("Server-Adresse (CGI-Scripte)"));
    sl->addWidget(ComboBox1, 0, 0, 1, 2);
    sl->addWidget(new QLabel(QStringLiteral("bereitstellen:"), serverPnl), 1, 0);
    sl->addWidget(ComboBox2, 1, 1);
    sl->addWidget(AdressEd, 2, 0, 1, 2);
    sl->setColumnStretch(1, 1);
    dl->addWidget(serverPnl);

    SicherheitPnl = new QGroupBox(QStringLiteral("Sicherheitseinstellungen"), dsp);
    auto* secl = new QVBoxLayout(SicherheitPnl);
    secl->setContentsMargins(8, 2, 8, 4);
    auto* tanZeile = new QHBoxLayout;
    TANchk = new QCheckBox(profil_ == TDatenAdressProfil::Mobil ? QStringLiteral("TANs verwenden")
                                                                 : QStringLiteral("Feld für TAN"),
                           SicherheitPnl);
    TanWdhChk = new QCheckBox(QStringLiteral("TAN Wiederholungsfeld"), SicherheitPnl);
    TanWdhChk->setEnabled(false);
    TanWdhChk->setVisible(profil_ == TDatenAdressProfil::Klassisch);
    tanZeile->addWidget(TANchk);
    tanZeile->addWidget(TanWdhChk);
    tanZeile->addStretch();
    secl->addLayout(tanZeile);
    ZugangPnl = new QFrame(SicherheitPnl);
    auto* zl = new QGridLayout(ZugangPnl);
    zl->setContentsMargins(0, 0, 0, 0);
    PinChk = new QCheckBox(QStringLiteral("Zugang mit Zugangscode"), ZugangPnl);
    PinEd = new QLineEdit(QStringLiteral("-PIN-"), ZugangPnl);
    PinEd->setMaxLength(12);
    PinEd->setValidator(namensZeichen(PinEd));
    PinEd->hide();
    ReplayCbx = new QComboBox(ZugangPnl);
    // The order is part of the data: OptionenAbgleichen stores the index as replayprotect, and
    // other methods use 0 and 1 as literals. 0 means no protection, 1 Formular, 2 Session.
    ReplayCbx->addItems({QString::fromLatin1(kOhne), QStringLiteral("Formular"), QStringLiteral("Session")});
    zl->addWidget(PinChk, 0, 0);
    zl->addWidget(PinEd, 0, 1);
    zl->addWidget(new QLabel(QStringLiteral("Wiederholschutz"), ZugangPnl), 1, 0);
    zl->addWidget(ReplayCbx, 1, 1);
    ZugangPnl->hide();
    secl->addWidget(ZugangPnl);
    dl->addWidget(SicherheitPnl);

    ErweitertPnl = new QGroupBox(QStringLiteral("Erweiterte Einstellungen"), dsp);
    auto* el = new QGridLayout(ErweitertPnl);
    el->setContentsMargins(8, 2, 8, 4);
    EditDataCbx = new QCheckBox(QStringLiteral("Nachbearbeitung zulassen"), ErweitertPnl);
    confirmformCbx = new QCheckBox(QStringLiteral("mit Bestätigungsformular"), ErweitertPnl);
    // Stays hidden here, yet its state still travels from SetDspInfo2 to sammeln and excludes
    // EditDataCbx in OptionenAbgleichen.
    confirmformCbx->hide();
    SegmentCbx = new QCheckBox(QStringLiteral("Fragebogen segmentieren"), ErweitertPnl);
    SegmentCbx->hide();
    SegmentBtn = new QPushButton(QStringLiteral("Abschnitte wählen"), ErweitertPnl);
    SegmentBtn->hide();
    EmailFeldCbx = new QCheckBox(QStringLiteral("E-Mail an Teilnehmer"), ErweitertPnl);
    EmailFeldNameEd = new QLineEdit(QStringLiteral("F1"), ErweitertPnl);
    EmailFeldLbl = new QLabel(QStringLiteral("Fragenummer (z.B. F5)"), ErweitertPnl);
    el->addWidget(EditDataCbx, 0, 0, 1, 3);
    el->addWidget(EmailFeldCbx, 1, 0);
    el->addWidget(EmailFeldNameEd, 1, 1);
    el->addWidget(EmailFeldLbl, 1, 2);
    dl->addWidget(ErweitertPnl);

    BeschraenkungPnl = new QGroupBox(dsp);
    auto* bl = new QGridLayout(BeschraenkungPnl);
    bl->setContentsMargins(8, 4, 8, 4);
    RestrictCbx = new QCheckBox(QStringLiteral("Beschränkungen"), BeschraenkungPnl);
    QuoteCbx = new QCheckBox(QStringLiteral("Teilnehmerzahl "), BeschraenkungPnl);
    QuoteEd = new QLineEdit(BeschraenkungPnl);
    QuoteEd->setMaxLength(4);
    QuoteEd->setValidator(new QIntValidator(0, 9999, QuoteEd));
    StartZeitCbx = new QCheckBox(QStringLiteral("Startzeit"), BeschraenkungPnl);
    DateTimePicker1 = new QDateEdit(BeschraenkungPnl);
    DateTimePicker2 = new QTimeEdit(BeschraenkungPnl);
    EndZeitCbx = new QCheckBox(QStringLiteral("Endzeit"), BeschraenkungPnl);
    DateTimePicker3 = new QDateEdit(BeschraenkungPnl);
    DateTimePicker4 = new QTimeEdit(BeschraenkungPnl);
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker3}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    }
    for (QTimeEdit* t : {DateTimePicker2, DateTimePicker4})
        t->setDisplayFormat(QStringLiteral("HH:mm"));
    bl->addWidget(RestrictCbx, 0, 0, 1, 3);
    bl->addWidget(QuoteCbx, 1, 0);
    bl->addWidget(QuoteEd, 1, 1);
    bl->addWidget(StartZeitCbx, 2, 0);
    bl->addWidget(DateTimePicker1, 2, 1);
    bl->addWidget(DateTimePicker2, 2, 2);
    bl->addWidget(EndZeitCbx, 3, 0);
    bl->addWidget(DateTimePicker3, 3, 1);
    bl->addWidget(DateTimePicker4, 3, 2);
    dl->addWidget(BeschraenkungPnl);
    dl->addStretch();
    AnmeldenBtn = new QPushButton(QStringLiteral("Befragung jetzt anmelden"), dsp);
    AnmeldenBtn->setMinimumHeight(30);
    dl->addWidget(AnmeldenBtn);
    Seiten->addWidget(dsp);

    auto* mail = new QWidget;
    auto* ml = new QVBoxLayout(mail);
    auto* adr = new QGroupBox(QStringLiteral("Email-Adresse"), mail);
    eMailEdit = new QLineEdit(adr);
    (new QVBoxLayout(adr))->addWidget(eMailEdit);
    ml->addWidget(adr);
    auto* achtung = new QGroupBox(QStringLiteral("Achtung"), mail);
    auto* hinweis = new QLabel(QStringLiteral("Eine Datensammlung per Email kann nur erfolgreich durchgeführt werden, wenn "
                                              "Emailprogramm und Browser der Befragten korrekt konfiguriert sind.\n\n"
                                              "Da Sie auf diese Konfigurationen keinen Einfluss haben, ist die "
                                              "Datensammlung mit Rücklauf per Email nicht zu empfehlen!"),
                               achtung);
    hinweis->setWordWrap(true);
    (new QVBoxLayout(achtung))->addWidget(hinweis);
    ml->addWidget(achtung);
    ml->addStretch();
    Seiten->addWidget(mail);
    l->addWidget(Seiten, 1);

    auto* leiste = new QHBoxLayout;
    HelpBtn = new QPushButton(QStringLiteral("Hilfe"), this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    CancelBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    OKBtn->setDefault(true);
    leiste->addWidget(HelpBtn);
    leiste->addStretch();
    leiste->addWidget(OKBtn);
    leiste->addWidget(CancelBtn);
    l->addLayout(leiste);

    // Server lists.
    bool haupt = false;
    Server = ServerListenLaden(ProgramFolder(), Settings().DataFolder, &haupt);
    if (Server.isEmpty()) {
        // The built-in entries supply names and an address for display, while Server itself stays
        // empty. ServerUebernehmen checks its index against Server.size(), so it then finds no
        // entry and leaves the record's server fields as they are, apart from neuDsp.
        for (const TServerEintrag& e : EingebauteServer())
            ComboBox1->addItem(e.Name);
    } else {
        // The entries must stand in the same order as in Server, since ServerUebernehmen uses the
        // index found in the box directly as the index into the list.
        for (const TServerEintrag& e : Server)
            ComboBox1->addItem(e.Name);
        ComboBox1->setCurrentIndex(0);
        AdressEd->setText(Server.first().Adresse);
        fDspInfo2.ServerClass = Server.first().Klasse;
        fDspInfo2.SSLServerAdresse = Server.first().SslAdresse;
        fDspInfo2.DSPFeatures = Server.first().Features;
    }
    if (Server.isEmpty())
        AdressEd->setText(EingebauteServer().first().Adresse);
    const QDate heute = QDate::currentDate();
    DateTimePicker3->setDate(heute.addDays(30));
    DateTimePicker4->setTime(QTime::currentTime());
    DateTimePicker1->setDate(heute);
    DateTimePicker2->setTime(QTime(0, 0));
    // The pickers are not connected yet, so the default period is written to the record here: from
    // today 00:00 to the present time of day 30 days ahead.
    fDspInfo2.StartTime = QDateTime(heute, QTime(0, 0));
    fDspInfo2.EndTime = QDateTime(heute.addDays(30), DateTimePicker4->time());
    ScaleButtonGlyphs(this);

    connect(ServerChk, &QRadioButton::clicked, this, [this] {
        Seiten->setCurrentIndex(0);
        // Must be set before ServerUebernehmen, which reads perEmail to decide whether the name
        // field shows the survey's own name or the one for the collection point.
        fDspInfo2.perEmail = false;
        ServerUebernehmen(ComboBox1->currentText());
    });
    connect(eMailChk, &QRadioButton::clicked, this, [this] {
        Seiten->setCurrentIndex(1);
        fDspInfo2.perEmail = true;
        if (isVisible())
            eMailEdit->setFocus();
    });
    // activated and clicked come from the user's action, not from setCurrentIndex or setChecked.
    // The coupling code can therefore correct boxes without calling these handlers again.
    // textChanged, dateChanged and timeChanged do fire on changes made by code, hence namensWache_
    // and the local copies of the times in SetDspInfo2.
    connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    connect(ComboBox2, &QComboBox::activated, this, [this] { ComboBox2Change(); });
    connect(fbgNameEd, &QLineEdit::textChanged, this, [this] { fbgNameEdChange(); });
    connect(TANchk, &QCheckBox::clicked, this, [this] { TANchkMouseUp(); });
    connect(TanWdhChk, &QCheckBox::clicked, this, [this] { TanWdhChkMouseUp(); });
    connect(PinChk, &QCheckBox::clicked, this, [this] { PinChkMouseUp(); });
    connect(EditDataCbx, &QCheckBox::clicked, this, [this] { EditDataCbxMouseUp(); });
    connect(confirmformCbx, &QCheckBox::clicked, this, [this] { confirmformCbxMouseUp(); });
    connect(RestrictCbx, &QCheckBox::clicked, this, [this] { RestrictCbxMouseUp(); });
    for (QCheckBox* b : {QuoteCbx, StartZeitCbx, EndZeitCbx})
        connect(b, &QCheckBox::clicked, this, [this] { BeschraenkungMouseUp(); });
    connect(QuoteEd, &QLineEdit::textChanged, this, [this] { fDspInfo2.Quote = QuoteEd->text().toInt(); });
    for (QDateEdit* d : {DateTimePicker1, DateTimePicker3})
        connect(d, &QDateEdit::dateChanged, this, [this] { zeitenSetzen(); });
    for (QTimeEdit* t : {DateTimePicker2, DateTimePicker4})
        connect(t, &QTimeEdit::timeChanged, this, [this] { zeitenSetzen(); });
    connect(AnmeldenBtn, &QPushButton::clicked, this, [this] { AnmeldenBtnClick(); });
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(HelpBtn, &QPushButton::clicked, this,
            [this] { ShowHelpTopic(profil_ == TDatenAdressProfil::Mobil ? 51 : 17); });
    HilfeThemaSetzen(this, profil_ == TDatenAdressProfil::Mobil ? 51 : 17);
}

// Both steps come before the base call, so the dialog has its options, size and place settled when
// it appears. ModusLayoutSetzen runs second because its name length and panel visibility are to
// outlast the coarser settings of AnzeigeVorbereiten.
void TDatenAdressDlgC::showEvent(QShowEvent* event) {
    AnzeigeVorbereiten();
    ModusLayoutSetzen();
    QDialog::showEvent(event);
}

// Takes both times from the pickers whether or not a limit is ticked; defStart and defEnd say
// whether they count. A change to one picker thus rewrites both ends of the period.
void TDatenAdressDlgC::zeitenSetzen() {
    fDspInfo2.StartTime = QDateTime(DateTimePicker1->date(), DateTimePicker2->time());
    fDspInfo2.EndTime = QDateTime(DateTimePicker3->date(), DateTimePicker4->time());
}

// ------------------------------------------------------------------------------ record in / out

void TDatenAdressDlgC::sammeln() {
    // The controls win over the record, so whoever reads fDspInfo2 after a change has to collect
    // first. replayprotect is not collected here: OptionenAbgleichen and BefragungAnmelden set it
    // by their own rules. anonymus is kept as the exact opposite of useTan.
    TDspInfo& d = fDspInfo2;
    d.EmailEmail = eMailEdit->text();
    d.perEmail = eMailChk->isChecked();
    d.useTan = TANchk->isChecked();
    d.anonymus = !TANchk->isChecked();
    d.repTan = TanWdhChk->isChecked();
    // Below neuDsp 8, or with e-mail, the field shows the survey's own name, put there by
    // ServerUebernehmen. Storing that would overwrite DspFbgName. With neuDsp 16 the field is
    // stored, with 7 the old value stays.
    if (d.neuDsp > 7 && !d.perEmail)
        d.DspFbgName = fbgNameEd->text();
    d.usePIN = PinChk->isChecked();
    d.PINtext = PinEd->text();
    d.ServerName = ComboBox1->currentText();
    d.ServerClass = serverClass;
    d.segmentation = false;
    // This dialog has no control for the pages, so the current value is fetched from aufrufer;
    // otherwise handing the record back would undo changes made there.
    if (aufrufer)
        d.pages = aufrufer->AufruferDspInfo().pages;
    d.editable = EditDataCbx->isChecked();
    d.restricted = RestrictCbx->isChecked();
    d.quoted = QuoteCbx->isChecked();
    d.Quote = QuoteEd->text().isEmpty() ? 0 : qRound(QuoteEd->text().toDouble());
    d.defStart = StartZeitCbx->isChecked();
    d.defEnd = EndZeitCbx->isChecked();
    zeitenSetzen();
    d.confirmform = confirmformCbx->isChecked();
    d.emailsend = EmailFeldCbx->isChecked();
    d.emailfeldname = EmailFeldNameEd->text();
}

TDspInfo TDatenAdressDlgC::DspInfo2() {
    sammeln();
    return fDspInfo2;
}

// Replaces the record and then refills the controls from it. d refers to the live record, not to
// the parameter, so whatever ServerUebernehmen changes on the way is already in the fields read
// after it.
void TDatenAdressDlgC::SetDspInfo2(const TDspInfo& info) {
    fDspInfo2 = info;
    TDspInfo& d = fDspInfo2;
    // Held until the end, because setting the name of a registered survey would otherwise make
    // fbgNameEdChange ask the user about a change nobody typed.
    namensWache_ = true;
    eMailEdit->setText(d.EmailEmail);
    eMailChk->setChecked(d.perEmail);
    ServerChk->setChecked(!d.perEmail);
    Seiten->setCurrentIndex(d.perEmail ? 1 : 0);
    d.anonymus = !d.useTan;
    TANchk->setChecked(d.useTan);
    TanWdhChk->setChecked(d.repTan);
    ServerUebernehmen(d.ServerName);
    if (d.neuDsp > 7 && !d.perEmail)
        fbgNameEd->setText(FileNameOnly(d.DspFbgName));
    serverClass = d.ServerClass;
    PinChk->setChecked(d.usePIN);
    PinEd->setText(d.PINtext.isEmpty() ? QStringLiteral("-PIN-") : d.PINtext);
    EmailFeldCbx->setChecked(d.emailsend);
    EmailFeldNameEd->setText(d.emailfeldname.isEmpty() ? QStringLiteral("F1") : d.emailfeldname);
    EditDataCbx->setChecked(d.editable);
    RestrictCbx->setChecked(d.restricted);
    confirmformCbx->setChecked(d.confirmform);
    QuoteCbx->setChecked(d.quoted);
    StartZeitCbx->setChecked(d.defStart);
    EndZeitCbx->setChecked(d.defEnd);
    QuoteEd->setText(QString::number(d.Quote));
    // The copies are needed. Setting the first picker fires zeitenSetzen, which writes both times
    // back from the pickers. With a record from 1 to 31 May, setting the start date would already
    // replace d.EndTime with the old content of the end pickers before it is read. An invalid time
    // leaves its pickers unchanged.
    const QDateTime start = d.StartTime, ende = d.EndTime;
    if (start.isValid()) {
        DateTimePicker1->setDate(start.date());
        DateTimePicker2->setTime(start.time());
    }
    if (ende.isValid()) {
        DateTimePicker3->setDate(ende.date());
        DateTimePicker4->setTime(ende.time());
    }
    namensWache_ = false;
}

QString TDatenAdressDlgC::SammelpunktAdresse() const {
    return AdressEd->text();
}

void TDatenAdressDlgC::SetSammelpunktAdresse(const QString& adresse) {
    AdressEd->setText(adresse);
}

QString TDatenAdressDlgC::NutzerName() {
    sammeln();
    return fVorname + QLatin1Char(' ') + fNachName;
}

void TDatenAdressDlgC::SetNutzerName(const QString& name) {
    // Splits at the last blank: "A B C" gives the surname "C" and the first names "A B". Without a
    // blank the whole text becomes the surname. The loop below removes further blanks at the cut,
    // so "A  C" gives "A" and not "A ".
    const qsizetype blank = name.lastIndexOf(u' ');
    fNachName = blank < 0 ? name : name.mid(blank + 1);
    QString vor = blank < 0 ? QString() : name.left(blank);
    while (vor.endsWith(u' '))
        vor.chop(1);
    fVorname = vor;
}

QString TDatenAdressDlgC::NutzerEmail() const {
    return eMailEdit->text();
}

void TDatenAdressDlgC::SetNutzerEmail(const QString& email) {
    eMailEdit->setText(email);
}

// ----------------------------------------------------------------------------- preparing, modes

void TDatenAdressDlgC::AnzeigeVorbereiten() {
    eMailChk->setEnabled(false);
    if (!fDspInfo2.registered)
        fDspInfo2.DSPEditUrl.clear();
    // The state that Abbrechen gives back to aufrufer. It has to be taken before
    // OptionenAbgleichen below, which may correct the record and passes it on at once. Showing the
    // dialog and changing the mode both take it anew.
    fOldDSPInfo = fDspInfo2;
    if (Seiten->currentIndex() == 1 && eMailEdit->isEnabled())
        eMailEdit->setFocus();
    AnmeldenBtn->setEnabled(!ComboBox1->currentText().startsWith(u'-'));
    // Reads the letter from the record and not through modus(), because in showEvent the member
    // selserverclass is refreshed only afterwards, by ModusLayoutSetzen.
    const QChar m = fDspInfo2.selserverclass.isEmpty() ? QChar() : fDspInfo2.selserverclass.at(0).toLower();
    if (m == u'v' || m == u'z' || m == u'e') {
        fbgNameEd->setMaxLength(32);
        ZugangPnl->show();
        TanWdhChk->setEnabled(false);
    } else if (QStringLiteral("puvks").contains(m) && !m.isNull()) {
        fbgNameEd->setMaxLength(32);
    }
    OptionenAbgleichen();
    sammeln();
    // A registered survey is tied to its server, so the choice is locked until FbgRegistered is
    // cleared and this method runs again.
    ComboBox1->setEnabled(!fDspInfo2.FbgRegistered);
}

// Refills the mode list for a server class and selects that class's default, so an earlier choice
// of mode is lost. Class "0", which ServerUebernehmen sets for an unsuitable server, also turns
// registration off; nothing in here turns it on again.
void TDatenAdressDlgC::ModiSetzen(const QString& klasse) {
    const TModi m = ModiFuerServerKlasse(klasse.isEmpty() ? QChar() : klasse.at(0));
    const QSignalBlocker sperre(ComboBox2);
    ComboBox2->clear();
    ComboBox2->addItems(m.Eintraege);
    ComboBox2->setCurrentIndex(m.Auswahl);
    if (klasse == QLatin1String("0"))
        AnmeldenBtn->setEnabled(false);
}

// Derives the mode letter from the list position together with the server class, stores it in the
// member and in the record, and shapes the dialog accordingly. ComboBox2 must already hold the
// modes of this class, and the member must be set before modus() is asked.
void TDatenAdressDlgC::ModusLayoutSetzen() {
    selserverclass = ModusBuchstabeLesen(ComboBox2->currentIndex(), fDspInfo2.ServerClass);
    fDspInfo2.selserverclass = selserverclass;
    const QChar m = modus();
    const TModusLayout lay = ModusLayout(m, RestrictCbx->isChecked());
    fDspInfo2.DSPFeatures = lay.Features;
    fDspInfo2.classicDSP = lay.ClassicDsp;
    // A layout height has two meanings: 0 hides the panel, and more than 100 also shows its inner
    // controls. The restriction panel at 32 shows just RestrictCbx, at 136 the limits as well.
    // qMax keeps the fixed height at 1 or more for a hidden panel.
    ErweitertPnl->setVisible(lay.Erweitert > 0);
    ErweitertPnl->setFixedHeight(ScaleByDpi(qMax(lay.Erweitert, 1)));
    for (QWidget* w : {static_cast<QWidget*>(EmailFeldCbx), static_cast<QWidget*>(EmailFeldNameEd),
                       static_cast<QWidget*>(EmailFeldLbl)})
        w->setVisible(lay.Erweitert > 100);
    BeschraenkungPnl->setVisible(lay.Beschraenkung > 0);
    BeschraenkungPnl->setFixedHeight(ScaleByDpi(qMax(lay.Beschraenkung, 1)));
    for (QWidget* w : BeschraenkungPnl->findChildren<QWidget*>())
        if (w != RestrictCbx)
            w->setVisible(lay.Beschraenkung > 100);
    ZugangPnl->setVisible(lay.ZugangscodePanel);
    // Without the panel the user could not see or clear the box, and sammeln would go on storing
    // usePIN as true.
    if (!lay.ZugangscodePanel)
        PinChk->setChecked(false);
    fbgNameEd->setMaxLength(lay.NamenLaenge);
    setFixedHeight(ScaleByDpi(lay.Hoehe));
    platzieren();
}

void TDatenAdressDlgC::platzieren() {
    const TSatellitenPlatz p = SatellitenPlatzEinstellung();
    // Setting 0 centres the dialog on the first monitor, 5 pixels below its top edge. The other
    // values are one-based monitor numbers, and a negative sign places the dialog to the left of
    // the origin.
    if (p.userwindow == 0) {
        const QRect m = MonitorRect(0);
        move(m.left() + (m.width() - width()) / 2, m.top() + 5);
        return;
    }
    setWindowState(Qt::WindowNoState);
    if (p.userwindow < 0) {
        // Worked example: with userwindow -1 the index is 0. For a userwidth of 1920, a dialog
        // width of 436, userleft 0 and a monitor width of 1920, the result is 742 - 1920 = -1178.
        move((p.userwidth - width()) / 2 + p.userleft - MonitorWidth(-p.userwindow - 1), p.usertop);
    } else {
        const int breite = profil_ == TDatenAdressProfil::Mobil ? MonitorWidth(p.userwindow - 1) : p.userwidth;
        move((breite - width()) / 2 + p.userleft, 5);
    }
}

// Makes the named server the current one and returns true only if it is in the list and its class
// suits the profile. An empty name means the first entry. Modes and layout are rebuilt in the
// other cases too, from whatever ServerClass the record then holds.
bool TDatenAdressDlgC::ServerUebernehmen(const QString& name) {
    const int i = name.isEmpty() ? 0 : ComboBox1->findText(name);
    bool genommen = false;
    if (i < 0 || i >= Server.size()) {
        fDspInfo2.neuDsp = 16;
    } else {
        const TServerEintrag& e = Server.at(i);
        const QString erlaubt = profil_ == TDatenAdressProfil::Mobil ? QStringLiteral("vze") : QStringLiteral("puvze");
        // The length check is needed because contains searches for a substring: an empty class or
        // one like "vz" would otherwise pass. For Mobil, "p" is refused although Klassisch accepts
        // it.
        if (e.Klasse.size() != 1 || !erlaubt.contains(e.Klasse)) {
            AdressEd->setText(profil_ == TDatenAdressProfil::Mobil
                                  ? QStringLiteral("- DSP nicht für mobile Formulare vorbereitet -")
                                  : QStringLiteral("- DSP nicht geeignet -"));
            fDspInfo2.ServerClass = QStringLiteral("0");
        } else {
            // The stored collection point name is the first choice, but a name in the field that
            // differs from the survey's own wins. With FbgName "umfrage", a field holding
            // "umfrage_b" is kept, while "Umfrage" counts as unchanged and gives way to
            // DspFbgName.
            QString kandidat = FileNameOnly(fDspInfo2.DspFbgName);
            if (fbgNameEd->text().compare(fDspInfo2.FbgName, Qt::CaseInsensitive) != 0)
                kandidat = fbgNameEd->text();
            {
                const QSignalBlocker sperre(ComboBox1);
                ComboBox1->setCurrentIndex(i);
            }
            AdressEd->setText(e.Adresse);
            fDspInfo2.ServerAdresse = e.Adresse;
            fDspInfo2.neuDsp = e.Typ.toInt();
            {
                // The former state is put back rather than false, because SetDspInfo2 calls this
                // with the guard already on and sets the name once more afterwards.
                const bool wache = namensWache_;
                namensWache_ = true;
                fbgNameEd->setText(fDspInfo2.neuDsp < 8 || fDspInfo2.perEmail ? FileNameOnly(fDspInfo2.FbgName) : kandidat);
                namensWache_ = wache;
            }
            fDspInfo2.ServerClass = e.Klasse;
            serverClass = e.Klasse;
            fDspInfo2.SSLServerAdresse = e.SslAdresse;
            fDspInfo2.DSPFeatures = e.Features;
            fPHPUrl = e.Klasse == QLatin1String("s") ? e.SslAdresse : e.Adresse;
            genommen = true;
        }
    }
    if (!fDspInfo2.ServerClass.isEmpty())
        ModiSetzen(fDspInfo2.ServerClass);
    ModusLayoutSetzen();
    // Repeat protection needs neuDsp 30 or higher. For a lower one, such as 16, the choice returns
    // to index 0 and is locked.
    if (fDspInfo2.neuDsp < 30) {
        ReplayCbx->setCurrentIndex(0);
        ReplayCbx->setEnabled(false);
    } else {
        ReplayCbx->setEnabled(true);
    }
    return genommen;
}

// A registration belongs to the server it was made on, so accepting another one clears the edit
// address and both registration flags. If the server is refused they stay, but aufrufer is asked
// for a new form in either case.
void TDatenAdressDlgC::ComboBox1Change() {
    if (ServerUebernehmen(ComboBox1->currentText())) {
        AnmeldenBtn->setEnabled(!AdressEd->text().startsWith(u'-'));
        fDspInfo2.DSPEditUrl.clear();
        fDspInfo2.registered = false;
        fDspInfo2.FbgRegistered = false;
        ModiSetzen(fDspInfo2.ServerClass);
        ModusLayoutSetzen();
    }
    if (aufrufer)
        aufrufer->AufruferNeuerBogen();
}

// The new letter has to be in the record before AnzeigeVorbereiten, which reads it from there.
// ModusLayoutSetzen comes last, so its name length and panel visibility are the ones that stand.
void TDatenAdressDlgC::ComboBox2Change() {
    selserverclass = ModusBuchstabeLesen(ComboBox2->currentIndex(), fDspInfo2.ServerClass);
    fDspInfo2.selserverclass = selserverclass;
    AnzeigeVorbereiten();
    ModusLayoutSetzen();
}

// ---------------------------------------------------------------------------- option coupling

void TDatenAdressDlgC::replaySetzen(int index, bool aktiv) {
    ReplayCbx->setCurrentIndex(index);
    ReplayCbx->setEnabled(aktiv);
}

// Collects first so that IsServerFormNeeded judges the present state of the boxes, corrects the
// boxes that exclude one another, then collects again to store the corrected state. TANs win over
// the access code, and later editing wins over the confirmation form. It ends by passing the
// record to aufrufer, so changes reach the window before OK is pressed.
void TDatenAdressDlgC::OptionenAbgleichen() {
    SegmentBtn->setEnabled(false);
    sammeln();
    TDspInfo& d = fDspInfo2;
    PinEd->hide();
    d.usePIN = PinChk->isChecked();
    const bool serverForm = IsServerFormNeeded(d);
    if (serverForm)
        TANchk->setText(QStringLiteral("TAN-Verfahren"));
    else
        TanWdhChk->setEnabled(TANchk->isChecked());
    const bool neu30 = d.neuDsp >= 30;
    if (TANchk->isChecked()) {
        // With TANs, neither the access code nor repeat protection is used; the protection is
        // reset and locked as well, so no old choice remains.
        replaySetzen(0, false);
        PinChk->setChecked(false);
    } else {
        if (!serverForm)
            TanWdhChk->setChecked(false);
        if (PinChk->isChecked()) {
            PinEd->show();
            PinChk->setText(QStringLiteral("Zugangscode:"));
            // An access code goes with form protection, index 1, from neuDsp 30 on and with index
            // 0 below it. The user cannot change it in either case.
            replaySetzen(neu30 ? 1 : 0, false);
        } else {
            PinChk->setText(QStringLiteral("Zugang mit Zugangscode"));
            ReplayCbx->setEnabled(neu30);
        }
    }
    // If both boxes arrive ticked, this block clears confirmformCbx. The next one then finds it
    // clear and leaves EditDataCbx ticked and enabled, so the order of the two blocks decides
    // which wins.
    if (EditDataCbx->isChecked()) {
        confirmformCbx->setChecked(false);
        confirmformCbx->setEnabled(false);
    } else {
        confirmformCbx->setEnabled(true);
    }
    if (confirmformCbx->isChecked()) {
        EditDataCbx->setChecked(false);
        EditDataCbx->setEnabled(false);
    } else {
        EditDataCbx->setEnabled(true);
    }
    QuoteEd->setEnabled(QuoteCbx->isChecked());
    DateTimePicker1->setEnabled(StartZeitCbx->isChecked());
    DateTimePicker2->setEnabled(StartZeitCbx->isChecked());
    DateTimePicker3->setEnabled(EndZeitCbx->isChecked());
    DateTimePicker4->setEnabled(EndZeitCbx->isChecked());
    // Needed a second time: the corrections above changed boxes after the first collection.
    sammeln();
    d.usePIN = PinChk->isChecked();
    d.useTan = TANchk->isChecked();
    d.replayprotect = ReplayCbx->currentIndex();
    // The type is forced to "htm" only when no server form is needed; otherwise the value already
    // in the record stays.
    if (!IsServerFormNeeded(d))
        d.httyp = QStringLiteral("htm");
    if (aufrufer)
        aufrufer->SetAufruferDspInfo(d);
}

// Ticking the TAN box clears the access code and the repeat protection if their panel is showing.
// Without a server form, unticking it also clears the repeat field, which makes no sense without a
// TAN field. OptionenAbgleichen then settles the rest, and aufrufer builds the form anew.
void TDatenAdressDlgC::TANchkMouseUp() {
    const bool neu30 = fDspInfo2.neuDsp >= 30;
    sammeln();
    if (IsServerFormNeeded(fDspInfo2)) {
        if (ZugangPnl->isVisible() && TANchk->isChecked()) {
            PinChk->setChecked(false);
            PinEd->hide();
            ReplayCbx->setCurrentIndex(0);
        }
    } else {
        if (!TANchk->isChecked())
            TanWdhChk->setChecked(false);
        else if (ZugangPnl->isVisible()) {
            PinChk->setChecked(false);
            PinEd->hide();
            ReplayCbx->setCurrentIndex(0);
        }
        TanWdhChk->setEnabled(TANchk->isChecked());
    }
    if (ZugangPnl->isVisible() && neu30)
        ReplayCbx->setEnabled(!TANchk->isChecked());
    fDspInfo2.anonymus = !TANchk->isChecked();
    fDspInfo2.useTan = TANchk->isChecked();
    OptionenAbgleichen();
    if (aufrufer)
        aufrufer->AufruferNeuerBogen();
}

void TDatenAdressDlgC::TanWdhChkMouseUp() {
    OptionenAbgleichen();
    if (aufrufer)
        aufrufer->AufruferNeuerBogen();
}

void TDatenAdressDlgC::PinChkMouseUp() {
    const bool neu30 = fDspInfo2.neuDsp >= 30;
    if (PinChk->isChecked()) {
        // Has to happen before OptionenAbgleichen, where TANs take precedence: with both boxes
        // ticked it would clear the access code the user has just chosen.
        TANchk->setChecked(false);
        ReplayCbx->setCurrentIndex(neu30 ? 1 : 0);
    }
    if (ZugangPnl->isVisible() && neu30) {
        // From neuDsp 30 on, ticking the code gives index 1 and locks the list; unticking gives
        // index 0 and frees it.
        ReplayCbx->setCurrentIndex(PinChk->isChecked() ? 1 : 0);
        ReplayCbx->setEnabled(!PinChk->isChecked());
    }
    OptionenAbgleichen();
    if (aufrufer)
        aufrufer->AufruferNeuerBogen();
}

void TDatenAdressDlgC::EditDataCbxMouseUp() {
    fDspInfo2.editable = EditDataCbx->isChecked();
    OptionenAbgleichen();
}

void TDatenAdressDlgC::confirmformCbxMouseUp() {
    const bool fremd = profil_ == TDatenAdressProfil::Klassisch;
    // The flag has to span every update of aufrufer below, including the one inside
    // OptionenAbgleichen. It is taken back under the same conditions at the end, so the two calls
    // stay paired.
    if (fremd && aufrufer)
        aufrufer->SetAufruferFremdsteuerung(true);
    fDspInfo2.confirmform = confirmformCbx->isChecked();
    OptionenAbgleichen();
    if (aufrufer) {
        aufrufer->SetAufruferDspInfo(DspInfo2());
        aufrufer->AufruferNeuerBogen();
        if (fremd)
            aufrufer->SetAufruferFremdsteuerung(false);
    }
}

void TDatenAdressDlgC::RestrictCbxMouseUp() {
    ModusLayoutSetzen();
    if (RestrictCbx->isChecked()) {
        BeschraenkungPnl->setFixedHeight(ScaleByDpi(136));
    } else {
        BeschraenkungPnl->setFixedHeight(ScaleByDpi(32));
        // The limits are about to be hidden. Clearing them keeps a limit the user no longer sees
        // from being stored at the next collection.
        QuoteCbx->setChecked(false);
        StartZeitCbx->setChecked(false);
        EndZeitCbx->setChecked(false);
    }
    for (QWidget* w : BeschraenkungPnl->findChildren<QWidget*>())
        if (w != RestrictCbx)
            w->setVisible(RestrictCbx->isChecked());
    fDspInfo2.restricted = RestrictCbx->isChecked();
}

void TDatenAdressDlgC::BeschraenkungMouseUp() {
    fDspInfo2.quoted = QuoteCbx->isChecked();
    fDspInfo2.defStart = StartZeitCbx->isChecked();
    fDspInfo2.defEnd = EndZeitCbx->isChecked();
    fDspInfo2.Quote = QuoteEd->text().toInt();
    OptionenAbgleichen();
}

void TDatenAdressDlgC::fbgNameEdChange() {
    LaengeLbl->setVisible(fbgNameEd->text().size() >= 33);
    // Asks only about a real change to a registered survey's name. Once the user agrees,
    // FbgRegistered is false and further typing raises no question.
    if (namensWache_ || !fDspInfo2.FbgRegistered || fbgNameEd->text() == fDspInfo2.DspFbgName)
        return;
    // Putting the old name back fires textChanged again; the guard stops that inner call from
    // repeating the question.
    namensWache_ = true;
    if (AskUser(QStringLiteral("Die Befragung ist auf einem Datensammelpunkt angemeldet!\r\n\r\nNamen trotzdem ändern?"),
                mtWarning, mbYesNo) == mrYes)
        fDspInfo2.FbgRegistered = false;
    else
        fbgNameEd->setText(fDspInfo2.DspFbgName);
    namensWache_ = false;
}

// ---------------------------------------------------------------------------- closing, registration

void TDatenAdressDlgC::OKBtnClick() {
    OptionenAbgleichen();
    if (aufrufer)
        aufrufer->SetAufruferDspInfo(fDspInfo2);
    // The question is left out while the wizard runs and once the survey is registered. The second
    // case matters because BefragungAnmelden calls this method itself after a success.
    if (!anmeldungLaeuft_ && !fDspInfo2.FbgRegistered &&
        AskUser(QStringLiteral("Die Befragung ist noch nicht auf dem Datensammelpunkt angemeldet!\r\n\r\nJetzt anmelden? (J/N)"),
                mtConfirmation, mbYesNo) == mrYes)
        AnmeldungStarten();
    // Reached whether the user declines or the registration fails: OK keeps the settings even
    // without a registration.
    accept();
}

void TDatenAdressDlgC::CancelBtnClick() {
    // Needed because OptionenAbgleichen has been passing intermediate states to aufrufer while the
    // dialog was open.
    if (aufrufer)
        aufrufer->SetAufruferDspInfo(fOldDSPInfo);
    reject();
}

bool TDatenAdressDlgC::BeschraenkungPruefen() {
    // Restrictions need a TAN, an access code or index 1, Formular. The Session entry, index 2, is
    // not enough: RestrictCbx with Session alone brings up the message and returns false.
    if (RestrictCbx->isChecked() && !TANchk->isChecked() && !PinChk->isChecked() && ReplayCbx->currentIndex() != 1) {
        AskUser(QStringLiteral("Beschränkungen sind nur möglich in Kombination mit\r\n^f^cTAN^f^c\r\noder\r\n^c^fZugangscode^f^c"
                               "\r\noder\r\nWiederholschutz: ^c^fFormularschutz^f^c.\r\n\r\nBitte entsprechend ändern!"),
                mtWarning, mbOK);
        return false;
    }
    return true;
}

void TDatenAdressDlgC::AnmeldenBtnClick() {
    if (profil_ == TDatenAdressProfil::Klassisch && !BeschraenkungPruefen())
        return;
    AnmeldungStarten();
    // Follows whatever the outcome was, so Abbrechen can no longer put fOldDSPInfo over the record
    // that the attempt has already passed on.
    CancelBtn->setEnabled(false);
}

void TDatenAdressDlgC::AnmeldungStarten() {
    // Brings record and form up to date before the wizard starts, so aufrufer already works with
    // the settings being registered.
    OptionenAbgleichen();
    if (aufrufer) {
        aufrufer->SetAufruferDspInfo(DspInfo2());
        aufrufer->AufruferNeuerBogen();
    }
    BefragungAnmelden();
}

void TDatenAdressDlgC::BefragungAnmelden() {
    if (!TanDateiPruefen())
        return;
    fDspInfo2.usePIN = PinChk->isChecked();
    // A locked list counts as no protection, but an access code then forces 1. With neuDsp 16 and
    // a code the list is locked at 0, and the registration still goes out with replayprotect 1.
    fDspInfo2.replayprotect = ReplayCbx->isEnabled() ? ReplayCbx->currentIndex() : 0;
    if (fDspInfo2.usePIN)
        fDspInfo2.replayprotect = 1;
    fDspInfo2.confirmform = confirmformCbx->isChecked();
    // Serves two purposes: it is the state written to the file before the wizard, and the one
    // SetDspInfo2 restores if the wizard ends without success.
    const TDspInfo kopie = DspInfo2();
    const QString befragung = aufrufer ? aufrufer->AufruferBefragung() : QString();
    if (aufrufer)
        aufrufer->SetAufruferDspInfo(fDspInfo2);
    // Written before aufrufer renders again, so that settings read from the file from here on are
    // those being registered. Without a survey path there is no file to write.
    if (!befragung.isEmpty())
        WriteDspInfo(EdqDateiName(befragung), kopie);
    if (aufrufer)
        aufrufer->AufruferRerender();

    // RunModal keeps handling events while the wizard is open; this flag stops OKBtnClick from
    // offering a second registration in the meantime.
    anmeldungLaeuft_ = true;
    TAnmeldWiz wiz(*DSPConnect, befragung, TableForm, this);
    // Deliberate: the classic dialog stays where it is while the wizard runs (the wizard stands over
    // it), where it was once moved below the screen: a window manager keeps a strip of it in sight.
    if (profil_ == TDatenAdressProfil::Mobil) {
        // The mobile dialog steps behind and gives the wizard its position through ParentRect; it
        // is raised again as soon as the wizard closes.
        lower();
        wiz.ParentRect = geometry();
    }
    wiz.ServerClass = serverClass;
    wiz.selServerClass = selserverclass;
    wiz.PHPUrl = fPHPUrl;
    wiz.SetDspInfo3(DspInfo2());
    wiz.mitTans = TANchk->isChecked();
    wiz.TanWdhFeldNr = aufrufer ? aufrufer->AufruferFrageAnzahl() : 0;
    // Called after the wizard's properties are filled and before it runs, so a callback sees the
    // final values and can still change them.
    if (WizardVorbereitet)
        WizardVorbereitet(wiz);
    const int r = RunModal(&wiz);
    if (profil_ == TDatenAdressProfil::Mobil)
        raise();
    if (r == mrOk) {
        fDspInfo2 = wiz.DspInfo3();
        fDspInfo2.FbgRegistered = true;
        const QChar m = modus();
        // The server password is kept for the mode letters v, z, o, e and k, the survey password
        // below for server class "o". modus() still reads the member set before the wizard, not
        // the record just taken over.
        if (QStringLiteral("vzoek").contains(m) && !m.isNull())
            fDspInfo2.serverpw = wiz.ServerPwEd->text();
        if (serverClass == QLatin1String("o"))
            fDspInfo2.befragungspw = wiz.PwEd->text();
        if (!befragung.isEmpty())
            WriteDspInfo(EdqDateiName(befragung), fDspInfo2);
        if (profil_ == TDatenAdressProfil::Klassisch && aufrufer)
            aufrufer->SetAufruferDspInfo(fDspInfo2);
        ComboBox1->setEnabled(false);
        AnmeldenBtn->setEnabled(false);
        anmeldungLaeuft_ = false;
        // Closes the dialog the normal way. FbgRegistered is already true, so no question about
        // registering follows.
        OKBtnClick();
    } else {
        // Restores the controls along with the record, so the dialog shows again what was set
        // before the wizard and can start another attempt.
        SetDspInfo2(kopie);
    }
    anmeldungLaeuft_ = false;
}

bool TDatenAdressDlgC::TanDateiPruefen() {
    const QChar m = modus();
    // A TAN file is required only when TANs are on and either a server form is needed or the mode
    // is z, v or e. In the other cases the registration may go ahead.
    if (!(TANchk->isChecked() && (IsServerFormNeeded(fDspInfo2) || m == u'z' || m == u'v' || m == u'e')))
        return true;
    const QString befragung = aufrufer ? aufrufer->AufruferBefragung() : QString();
    // The existence of the file is enough; its content is not looked at here.
    if (QFileInfo::exists(TanDateiName(befragung)))
        return true;
    if (AskUser(QStringLiteral("Anmeldung ohne TAN-Datei nicht möglich!\r\n\r\nTANs jetzt erzeugen?"), mtConfirmation,
                mbYesNo) != mrYes)
        return false;
    // If the TAN assistant can be started, a second question explains that at least 2 TANs are
    // needed now in any case. Declining it cancels the registration, just like declining the
    // first.
    if (IstStartbar(ProgrammDatei(ProgramFolder(), QStringLiteral("orvtan"))) &&
        AskUser(QStringLiteral("Der TAN-Assistent ist installiert!\r\nSie können ihn später für die Befragungsaktion nutzen."
                               "\r\n\r\nUm die Anmeldung durchzuführen müssen jetzt mindestens 2 TANs mit dem "
                               "TAN-Generator erzeugt werden."),
                mtConfirmation, mbYesNo) != mrYes)
        return false;
    return TansErzeugen(2);
}

// Lets the user create TANs in the TAN dialog and writes them to the survey's list. False means
// the dialog was not confirmed or writing failed; a write error is shown here, so the caller just
// stops.
bool TDatenAdressDlgC::TansErzeugen(int anzahl) {
    const QString befragung = aufrufer ? aufrufer->AufruferBefragung() : QString();
    TTanDlg dlg(*DSPConnect, befragung, this);
    dlg.SetDspInfoP(fDspInfo2);
    dlg.SetTanAnzahl(anzahl);
    dlg.SetSeite(4);
    if (RunModal(&dlg) != mrOk)
        return false;
    QString fehler;
    const QString tans = dlg.Tans();
    if (!TanListenSchreiben(befragung, TanListeAusText(tans), &fehler)) {
        AskUser(fehler, mtError, mbOK);
        return false;
    }
    return true;
}

} // namespace Webform
