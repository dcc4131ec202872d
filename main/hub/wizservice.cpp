// The service request wizard.
#include "main/hub/wizservice.h"

#include "common/base/htmlurl.h"
#include "common/base/pathutils.h"
#include "common/base/textfile.h"
#include "common/base/textutils.h"
#include "common/controls/textfolie.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/inifile.h"
#include "common/settings/settings.h"
#include "common/controls/assistentrahmen.h"
#include "common/dspfenster/dsptexte.h"
#include "main/hub/hubstil.h"
#include "main/hub/version.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {
// Leads from a ticket request through the ticket check and the choice of scope to the upload, with
// schritte_ deciding which page follows. Page 1 is reached by ordering a ticket or, for a user who
// has one, by Weiter, and it goes on only when the server accepts ticket and name. Entering page 3
// starts Hochladen, which sends file after file through hochladenEins, those marked for it as
// copies made by ohneGeheimnisse. The requests share DSPConnect, so its Failed and LastError are
// read right after each call, before the next one.
const char* const kHeaders[] = {"Anfrage", "Legitimierung", "Umfang der Datenübermittlung", "Meldungen"};
// Stands on page 0 until TicketPruefen puts the reason for a refused ticket in its place; nothing
// here sets it back.
const QStringList kIntro = {
    QStringLiteral("Dieser Assistent hilft bei der Zusammenstellung einer Service-Anfrage."),
    QStringLiteral("Falls Ihre Anfrage mit einer konkreten Befragung zusammenhängt, so öffnen Sie vor der Anfrage "
                   "die Befragung.")};

// Setting the colour without a colour group changes it for all groups, so the grey also shows
// while the widget is disabled. Switching back sets plain white, not the colour the widget had
// before.
void grau(QWidget* w, bool aus) {
    w->setEnabled(!aus);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, aus ? QColor(0xDB, 0xDB, 0xDB) : QColor(Qt::white));
    w->setPalette(p);
}
} // namespace

// The pages are added in the order 0 to 3, and kHeaders, the callbacks of schritte_ and
// TicketGeaendert all rely on these indices. A page inserted in between means changing every one
// of them.
TWizService::TWizService(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Assistent für Service-Anfrage"));
    QVBoxLayout* layout = AssistentRahmen(this, Bild, HeaderLbl, PageLbl);
    Notebook = new QStackedWidget(this);

    auto* p0 = new QWidget;
    auto* l0 = new QVBoxLayout(p0);
    IntroFolie = new TTextFolie(p0);
    IntroFolie->SetLines(kIntro);
    IntroFolie->setMinimumHeight(60);
    l0->addWidget(IntroFolie);
    auto* ticketBox = new QGroupBox(QStringLiteral("Service-Ticket bestellen"), p0);
    auto* f0 = new QFormLayout(ticketBox);
    AnredeCmb = new QComboBox(ticketBox);
    AnredeCmb->addItems({QStringLiteral("Herr"), QStringLiteral("Frau")});
    f0->addRow(QStringLiteral("Anrede:"), AnredeCmb);
    VornameEd = new QLineEdit(ticketBox);
    f0->addRow(QStringLiteral("Vorname:"), VornameEd);
    NameEd = new QLineEdit(ticketBox);
    f0->addRow(QStringLiteral("Name:"), NameEd);
    EmailEd = new QLineEdit(ticketBox);
    f0->addRow(QStringLiteral("E-Mail:"), EmailEd);
    MitteilungMemo = new QPlainTextEdit(ticketBox);
    f0->addRow(QStringLiteral("Mitteilung:"), MitteilungMemo);
    TicketBtn = new QPushButton(QStringLiteral("Ticket bestellen"), ticketBox);
    // EingabeGeaendert enables the button once names and e-mail are long enough.
    TicketBtn->setEnabled(false);
    HabeTicketChk = new QCheckBox(QStringLiteral("Habe bereits ein Ticket"), ticketBox);
    f0->addRow(TicketBtn, HabeTicketChk);
    l0->addWidget(ticketBox);
    Notebook->addWidget(p0);

    auto* p1 = new QWidget;
    auto* l1 = new QFormLayout(p1);
    // The placeholder has three characters, so Weiter stays off on this page until a code of 11
    // characters is entered.
    TicketEd = new QLineEdit(QStringLiteral("---"), p1);
    l1->addRow(QStringLiteral("Ticket Code:"), TicketEd);
    AntwortMemo = new QPlainTextEdit(p1);
    AntwortMemo->setReadOnly(true);
    l1->addRow(new QLabel(QStringLiteral("Rückmeldung Orvanto Service:"), p1));
    l1->addRow(AntwortMemo);
    Notebook->addWidget(p1);

    auto* p2 = new QWidget;
    auto* l2 = new QVBoxLayout(p2);
    l2->addWidget(new QLabel(QStringLiteral("Diese Daten werden zum Service-Server übertragen:"), p2));
    auto* sysBox = new QGroupBox(QStringLiteral("Orvanto Systemdateien"), p2);
    KonfigChk = new QCheckBox(QStringLiteral("Konfigurationsdaten"), sysBox);
    KonfigChk->setChecked(true);
    (new QVBoxLayout(sysBox))->addWidget(KonfigChk);
    l2->addWidget(sysBox);
    // The title is a default only; showEvent replaces it with the survey's file name or a note
    // that none is open.
    BefragungBox = new QGroupBox(QStringLiteral("geöffnete Befragung"), p2);
    auto* bl = new QVBoxLayout(BefragungBox);
    AlleRbn = new QRadioButton(QStringLiteral("alle Dateien"), BefragungBox);
    InternetRbn = new QRadioButton(QStringLiteral("Internet Dateien"), BefragungBox);
    ScannerRbn = new QRadioButton(QStringLiteral("Scanner Dateien"), BefragungBox);
    for (QRadioButton* r : {AlleRbn, InternetRbn, ScannerRbn})
        bl->addWidget(r);
    l2->addWidget(BefragungBox);
    // The text describes what ohneGeheimnisse removes and how Hochladen picks the files for "alle
    // Dateien"; a change to either has to be carried over to this wording.
    auto* hinweis = new QLabel(QStringLiteral("Kennwörter und Proxy-Zugangsdaten werden aus den Einstellungsdateien "
                                              "entfernt. \"alle Dateien\" sendet nur die Dateien der geöffneten "
                                              "Befragung, nicht die anderer Befragungen im selben Ordner."),
                               p2);
    hinweis->setWordWrap(true);
    l2->addWidget(hinweis);
    Notebook->addWidget(p2);

    auto* p3 = new QWidget;
    auto* box3 = new QGroupBox(QStringLiteral("Meldungen"), p3);
    MeldungenMemo = new QPlainTextEdit(box3);
    MeldungenMemo->setReadOnly(true);
    (new QVBoxLayout(box3))->addWidget(MeldungenMemo);
    (new QVBoxLayout(p3))->addWidget(box3);
    Notebook->addWidget(p3);
    layout->addWidget(Notebook, 1);

    auto* bar = new QHBoxLayout;
    TKnopfTexte texte;
    texte.hilfe.clear();
    texte.fertig = QStringLiteral("Fertig");
    texte.autoDefault = true;
    const TKnopfleiste k = AssistentKnopfleiste(this, bar, texte);
    ZurueckBtn = k.zurueck;
    WeiterBtn = k.weiter;
    FertigBtn = k.fertig;
    AbbrechenBtn = k.abbrechen;
    layout->addLayout(bar);
    resize(680, 520);

    // Weiter from the request to the ticket, whose check with the server leads on to the scope of
    // the transfer or back to the request; Weiter there uploads. The fields of the request and the
    // ticket enable Weiter as they are filled in.
    schritte_ = std::make_unique<TAssistentSchritte>(Notebook, k);
    // The ticket check runs while the next page is being chosen. A refusal leads to page 0, since
    // TicketPruefen writes the reason into the intro text there.
    schritte_->naechste = [this](int page) { return page == 1 ? (TicketPruefen() ? 2 : 0) : page + 1; };
    schritte_->zustand = [this](int page) {
        return TAssistentSchritte::TZustand{page == 1 || page == 2,
                                            page == 2 || (page == 1 && TicketEd->text().size() == 11), page == 3};
    };
    schritte_->gezeigt = [this](int page) {
        HeaderLbl->setText(QString::fromUtf8(kHeaders[page]));
        PageLbl->setText(QStringLiteral("[%1 von %2]").arg(page + 1).arg(8));
    };
    // The upload hangs on entering the page, not on the button, so any step that leads to page 3
    // starts it.
    schritte_->betreten = [this](int page) {
        if (page == 3)
            Hochladen();
    };
    schritte_->fertig = [this](int) { accept(); };

    // textEdited reports only what the user types; a field filled by setText would not update the
    // buttons.
    for (QLineEdit* e : {VornameEd, NameEd, EmailEd})
        connect(e, &QLineEdit::textEdited, this, &TWizService::EingabeGeaendert);
    connect(HabeTicketChk, &QCheckBox::clicked, this, &TWizService::HabeTicketChkClick);
    connect(TicketBtn, &QPushButton::clicked, this, &TWizService::TicketBtnClick);
    connect(TicketEd, &QLineEdit::textChanged, this, &TWizService::TicketGeaendert);
    connect(WeiterBtn, &QPushButton::clicked, this, &TWizService::WeiterBtnClick);
    connect(ZurueckBtn, &QPushButton::clicked, this, &TWizService::ZurueckBtnClick);
    // The box is ticked again after every click: the settings files are part of every upload, and
    // Hochladen does not ask for its state.
    connect(KonfigChk, &QCheckBox::clicked, this, [this] { KonfigChk->setChecked(true); });
    connect(FertigBtn, &QPushButton::clicked, this, [this] { schritte_->Fertig(); });
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    // The first page is shown last, when the callbacks are set and the buttons connected.
    schritte_->Zeigen(0);
}

// SurveyPath is read at each showing rather than in the constructor, so the caller can set it
// after creating the dialog. Without a survey the three scope buttons are disabled, and Hochladen
// leaves out the survey part.
void TWizService::showEvent(QShowEvent* event) {
    const bool offen = !SurveyPath.isEmpty();
    BefragungBox->setTitle(offen ? QStringLiteral("Befragung: ") + QFileInfo(SurveyPath).fileName()
                                 : QStringLiteral("- keine Befragung geöffnet -"));
    for (QRadioButton* r : {AlleRbn, InternetRbn, ScannerRbn})
        r->setEnabled(offen);
    QDialog::showEvent(event);
}

void TWizService::EingabeGeaendert() {
    const qsizetype at = EmailEd->text().indexOf(QLatin1Char('@')) + 1;
    TicketBtn->setEnabled(VornameEd->text().size() > 1 && NameEd->text().size() > 2 && EmailEd->text().size() > 5 &&
                          at > 2);
    // With a ticket in hand only the name counts for Weiter, because the ticket check sends just
    // the code and the name.
    if (HabeTicketChk->isChecked())
        WeiterBtn->setEnabled(NameEd->text().size() >= 3);
}

// The name field stays active in both states, as the server checks the ticket together with the
// name. Without a ticket Weiter is off, and the way to page 1 is the order button.
void TWizService::HabeTicketChkClick() {
    const bool aus = HabeTicketChk->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{AnredeCmb, VornameEd, EmailEd, MitteilungMemo})
        grau(w, aus);
    if (aus) {
        WeiterBtn->setEnabled(NameEd->text().size() >= 3);
        if (!WeiterBtn->isEnabled())
            NameEd->setFocus();
    } else {
        WeiterBtn->setEnabled(false);
    }
}

// The ticket check, each upload and the final report send the name in this one form, so that they
// agree with each other; "Anna Berg" becomes "Anna_Berg". The ticket order sends it URL-encoded
// instead.
QString TWizService::nameFuerServer() const {
    return ReplaceUmlauts(NameEd->text()).replace(QLatin1Char(' '), QLatin1Char('_'));
}

// Page 1 is shown whether or not the request succeeded: its memo holds either the server's reply
// or the connection error, and the user can go back from there.
void TWizService::TicketBtnClick() {
    const QString reply = DSPConnect->SetDSPValue(DspSettings().ServiceServer + QStringLiteral("/anfragen/anmelden.php"),
                                                  {{"TSpw", DspSettings().ServicePassword},
                                                   {"TVer", Versionstext},
                                                   {"TAnrede", AnredeCmb->currentText()},
                                                   {"TVorname", UrlEncode(VornameEd->text()), true},
                                                   {"TName", UrlEncode(NameEd->text()), true},
                                                   {"TEmail", EmailEd->text()},
                                                   {"TMsg", UrlEncode(MitteilungMemo->toPlainText()), true},
                                                   {"fertig", "OK"}});
    AntwortMemo->setPlainText(DSPConnect->Failed() ? DSPConnect->LastError() : BrToCrLf(reply));
    schritte_->Zeigen(1);
}

// The page check keeps a change of the code from enabling Weiter while another page is shown.
void TWizService::TicketGeaendert() {
    if (Notebook->currentIndex() == 1 && TicketEd->text().size() > 10)
        WeiterBtn->setEnabled(true);
}

void TWizService::ZurueckBtnClick() {
    schritte_->Zurueck();
}

void TWizService::WeiterBtnClick() {
    schritte_->Weiter();
}

// Only a reply of exactly "OK" counts as accepted. Any other text is taken as the reason for the
// refusal and shown on page 0, as is a connection error.
bool TWizService::TicketPruefen() {
    const QString reply = DSPConnect->SetDSPValue(
        DspSettings().ServiceServer + QStringLiteral("/anfragen/checkticket.php"),
        {{"TTicket", TicketEd->text()}, {"TName", nameFuerServer()}, {"TMakedir", "0"}}, true);
    if (!DSPConnect->Failed() && reply == QLatin1String("OK"))
        return true;
    const QString text = DSPConnect->Failed() ? DSPConnect->LastError() : reply;
    IntroFolie->SetLines({QStringLiteral("^f^c") + text + QStringLiteral("^c^f")});
    return false;
}

bool TWizService::InfosSchreiben(const QString& file, QString* error) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the default QSize is used, whose sides are -1, and the line then reads
    // "Auflösung: -1x-1".
    const QSize size = screen ? screen->size() : QSize();
    const QString printer = QPrinterInfo::defaultPrinterName();
    const TSettings& s = Settings();
    const QStringList lines = {
        QStringLiteral("-- Computer --"),
        QStringLiteral("Auflösung: %1x%2").arg(size.width()).arg(size.height()),
        QStringLiteral("Drucker: ") + (printer.isEmpty() ? QStringLiteral("kein Drucker") : printer),
        QStringLiteral("-- Orvanto --"),
        QStringLiteral("Version: ") + Versionstext,
        QStringLiteral("Ausgabe: ") + ProgrammAusgabe,
        QStringLiteral("Ausgabezeit: ") + ProgrammDatum,
        QStringLiteral("-- Pfade --"),
        QStringLiteral("Programm: ") + ProgramFolder(),
        QStringLiteral("datapath: ") + s.DataFolder,
        QStringLiteral("Temppfad: ") + s.temppath,
        QStringLiteral("-- Proxy --"),
        QStringLiteral("http-Port: ") + QString::number(s.httpport),
        QStringLiteral("useproxy: ") + (s.proxy.useproxy ? QStringLiteral("ja") : QStringLiteral("nein")),
        QStringLiteral("proxyname: ") + s.proxy.proxyname,
        QStringLiteral("Proxyport: ") + s.proxy.proxyPort,
    };
    return WriteTextLines(file, lines, {}, error);
}

// Returns the path of the reduced copy, or an empty string if it could not be written. It needs
// tempFolder_, which is set only while Hochladen runs. For an .edq file just the section "kws" is
// dropped; other files also lose the keys matched below.
QString TWizService::ohneGeheimnisse(const QString& file, bool edq) {
    // a copy beside the run's other temporary files, with every secret taken out
    TIniFile ini(file);
    if (edq) {
        ini.eraseSection(QStringLiteral("kws"));
    } else {
        // The list is extended by the unnamed section, so that keys standing before the first
        // section header are checked as well.
        for (const QString& section : ini.sections() + QStringList{QString()})
            for (const QString& key : ini.keys(section)) {
                // The comparison is made in lower case: "ProxyPassword" matches by containing
                // "password", "ServerPW" by ending in "pw". A new setting that holds a secret has
                // to fit one of these patterns or be added here.
                const QString k = key.toLower();
                if (k.contains(QLatin1String("password")) || k.contains(QLatin1String("passwort")) ||
                    k == QLatin1String("authname") || k == QLatin1String("crypt") || k == QLatin1String("localaccess") || k.endsWith(QLatin1String("pw")) ||
                    k == QLatin1String("authorization"))
                    ini.deleteKey(section, key);
            }
        ini.eraseSection(QStringLiteral("kws"));
    }
    // The copy keeps the file's name, so a second file of the same name would overwrite it; this
    // works because schritt uploads each copy before the next one is made.
    const QString copy = tempFolder_ + QFileInfo(file).fileName();
    if (!WriteTextFile(copy, ini.text(), {false, LineEnding::Keep}))
        return QString();
    return copy;
}

// The result follows DSPConnect->Failed(), not the return value of the upload. On false the error
// is already in the memo, and the caller stops the remaining steps.
bool TWizService::hochladenEins(const QString& file, const QString& zielname) {
    const bool ok = DSPConnect->uploadOneFile(file, DspSettings().ServiceServer + QStringLiteral("/anfragen/upload.php"),
                                              {{"TTicket", TicketEd->text()},
                                               {"TName", nameFuerServer()},
                                               {"TPassworts", DspSettings().ServicePassword},
                                               {"TZiel", zielname},
                                               {"TSource", "u"}},
                                              QStringLiteral("Datei hochladen"));
    Q_UNUSED(ok);
    if (DSPConnect->Failed()) {
        MeldungenMemo->appendPlainText(DSPConnect->LastError());
        return false;
    }
    return true;
}

// Runs in a fixed order: settings files, infos.txt, survey files, report to the server. ok carries
// the result from step to step, and once it is false nothing more is sent.
void TWizService::Hochladen() {
    AbbrechenBtn->setEnabled(false);
    // The directory is deleted with this object at the end of the method, so the reduced copies
    // last exactly as long as the run.
    QTemporaryDir temp;
    tempFolder_ = temp.path() + QLatin1Char('/');
    // appendPlainText would start a new line, so the whole text is set again to lengthen the last
    // one. After two files the "." has grown to ".....".
    const auto punkte = [this] {
        QString text = MeldungenMemo->toPlainText();
        MeldungenMemo->setPlainText(text + QStringLiteral(".."));
    };
    // each step: the file if it exists, as is or without its secrets
    const auto schritt = [&](const QString& file, int art) -> bool { // art 0 as is, 1 settings, 2 .edq
        // A missing file counts as done, because many of the files are optional and must not stop
        // the run.
        if (!QFileInfo::exists(file))
            return true;
        const QString send = art == 0 ? file : ohneGeheimnisse(file, art == 2);
        // The reduced copy could not be written: the file is left out rather than sent with its
        // secrets, and the run goes on.
        if (send.isEmpty())
            return true;
        return hochladenEins(send, QFileInfo(file).fileName());
    };
    const QString userFolder = QFileInfo(UserIniPfad).absolutePath() + QLatin1Char('/');
    bool ok = true;
    MeldungenMemo->appendPlainText(QStringLiteral("Orvanto Einstellungen hochladen"));
    MeldungenMemo->appendPlainText(QStringLiteral("."));
    const std::pair<QString, int> einstellungen[] = {
        {ProgramFolder() + QStringLiteral("orvanto4.ini"), 1},
        {ProgramFolder() + QStringLiteral("ovwinwww2.txt"), 0},
        {UserIniPfad, 1},
        {userFolder + QStringLiteral("orvanto4.lru"), 0},
        {userFolder + QStringLiteral("scanlist.txt"), 0},
    };
    for (const auto& [file, art] : einstellungen) {
        if (!ok)
            break;
        if (file.isEmpty() || file == userFolder)
            continue;
        ok = schritt(file, art);
        // schritt also returns true for a missing file, so its existence is asked again and the
        // dots stand for files that were there.
        if (ok && QFileInfo::exists(file))
            punkte();
    }
    if (ok) {
        QString folder = Settings().DataFolder.isEmpty() ? DataFolder() : Settings().DataFolder;
        if (!folder.endsWith(QLatin1Char('/')))
            folder += QLatin1Char('/');
        // The report is written to the data folder, not the temporary one, and is not removed
        // after the upload.
        const QString infos = folder + QStringLiteral("infos.txt");
        QString error;
        // If the report cannot be written, its error goes to the memo but ok stays true, and the
        // survey files are still sent.
        if (InfosSchreiben(infos, &error))
            ok = schritt(infos, 0);
        else
            MeldungenMemo->appendPlainText(error);
    }
    if (ok && !SurveyPath.isEmpty()) {
        const QFileInfo survey(SurveyPath);
        const QDir dir = survey.absoluteDir();
        const QString base = survey.completeBaseName();
        if (AlleRbn->isChecked()) {
            // the whole folder only when it holds no other survey
            const bool andere = dir.entryList({QStringLiteral("*.qdf")}, QDir::Files).size() > 1;
            for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                if (!ok)
                    break;
                // With a.qdf and b.qdf in the folder and "a" open, a.qda is sent while b.qda and
                // notes.txt are skipped. If a.qdf is the only survey, notes.txt goes along too.
                if (andere && QFileInfo(name).completeBaseName() != base)
                    continue;
                MeldungenMemo->appendPlainText(name + QStringLiteral(" hochladen"));
                ok = schritt(dir.filePath(name), name.endsWith(QLatin1String(".edq"), Qt::CaseInsensitive) ? 2 : 0);
            }
        } else {
            // These three are sent for both narrower scopes, and also when none of the buttons is
            // set; the Internet and scanner choices add to them.
            QStringList endungen = {"qdf", "qda", "edq"};
            if (InternetRbn->isChecked())
                endungen << "htm" << "htf" << "htp";
            for (const QString& e : endungen) {
                if (!ok)
                    break;
                const QString file = dir.filePath(base + QLatin1Char('.') + e);
                ok = schritt(file, e == QLatin1String("edq") ? 2 : 0);
                if (ok && QFileInfo::exists(file))
                    punkte();
            }
            // The scanner files are found by their own name pattern, not by the survey's name, so
            // every match in the folder is sent.
            if (ScannerRbn->isChecked())
                for (const QString& name : dir.entryList({QStringLiteral("positions*.*")}, QDir::Files, QDir::Name)) {
                    if (!ok)
                        break;
                    MeldungenMemo->appendPlainText(name + QStringLiteral(" hochladen"));
                    ok = schritt(dir.filePath(name), 0);
                }
        }
    }
    // The server is told of the end only if no upload failed. Otherwise the last entry in the memo
    // is the error of the file that stopped the run.
    if (ok) {
        DSPConnect->SetDSPValue(DspSettings().ServiceServer + QStringLiteral("/anfragen/uploadmelden.php"),
                                {{"TTicket", TicketEd->text()}, {"TName", nameFuerServer()}});
        if (DSPConnect->Failed())
            MeldungenMemo->appendPlainText(DSPConnect->LastError());
        MeldungenMemo->appendPlainText(QStringLiteral("--- fertig ---"));
    }
    // Reached after success and failure alike, which matters because Abbrechen was switched off at
    // the start.
    schritte_->LaufBeendet(QStringLiteral("Beenden"));
    tempFolder_.clear();
}
