// The server collection wizard.
#include "main/hub/wizservadd.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/textfile.h"
#include "common/controls/bilder.h"
#include "common/controls/pfadlabel.h"
#include "common/controls/colorscheme.h"
#include "common/controls/textfolie.h"
#include "common/fileserver/dateiserverclient.h"
#include "common/merge/befragungsdateien.h"
#include "common/merge/sammlung.h"
#include "common/settings/settings.h"
#include "common/surveydb/tableform.h"
#include "main/hub/ov_client.h"
#include "platform/ui/helptopic.h"
#include "platform/ui/modalresponder.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Sent back in this order by ZurueckSchreiben and deleted by TempLoeschen. The position of "qda"
// matters: as soon as that file is sent, the collection on the server is shortened, before the
// files after it follow. LokalKopieren has a list of its own with the same extensions.
const QStringList kDateien = {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"),
                              QStringLiteral("stw"), QStringLiteral("fre")};

// Paths on the file server are separated by backslashes; this turns them into the form used for
// local paths.
QString mitStrichen(QString pfad) {
    return pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

// ------------------------------------------------------------------------------ preview

void TSammlungsVorschau::Fuellen(const QStringList& zeilen, const TSammlungFragen& fragen) {
    // The model reset encloses the whole refill, because the number of columns can change along
    // with the rows, and an attached view must not read cells in between.
    beginResetModel();
    zellen_.clear();
    // The first line alone sets the width: three parts separated by "|" give three value columns,
    // plus column 0 for the line number. Longer lines further down do not widen the table.
    spalten_ = qMax(1, int(zeilen.value(0).split(QLatin1Char('|')).size()));
    const QList<int> refs = fragen.refsNachNr();
    for (int i = 0; i < zeilen.size(); ++i) {
        QStringList zeile(spalten_ + 1);
        zeile[0] = QString::number(i + 1);
        for (const TSammlungsWert& w : SammlungsZeileLesen(zeilen.at(i), fragen)) {
            // The column is the question's position in refsNachNr plus one. An unknown question
            // gives -1 + 1 = 0 and moves to the last column, as does one beyond the width: with
            // three columns, position 1 goes to column 2 and position 5 to column 3. If several
            // values land in one cell, the last one stays.
            int spalte = int(refs.indexOf(w.ref)) + 1;
            if (spalte < 1 || spalte > spalten_)
                spalte = spalten_;
            // A value with free text appears as 3 "abc". The character U+00B8 inside the text is
            // shown as "~".
            QString text = w.wert;
            if (!w.text.isEmpty())
                text += QStringLiteral(" \"") + QString(w.text).replace(QChar(0xB8), QLatin1Char('~')) +
                        QLatin1Char('"');
            zeile[spalte] = text;
        }
        zellen_.append(zeile);
    }
    endResetModel();
}

// The table is flat, so a valid parent, which means a cell, has no rows; the same holds for
// columnCount.
int TSammlungsVorschau::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(zellen_.size());
}

int TSammlungsVorschau::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : spalten_ + 1;
}

QVariant TSammlungsVorschau::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return zellen_.at(index.row()).value(index.column());
    // Column 0 is coloured like a fixed grid column. In the others the shading alternates,
    // starting with csGridCell for row 0 and csGridOddRow for row 1.
    if (role == Qt::BackgroundRole)
        return index.column() == 0 ? ColorScheme[csGridFixed]
                                   : ColorScheme[index.row() % 2 ? csGridOddRow : csGridCell];
    if (role == Qt::TextAlignmentRole && index.column() == 0)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Value columns are numbered from 1, which matches the position plus one worked out in Fuellen.
// The column of line numbers has no heading.
QVariant TSammlungsVorschau::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return section == 0 ? QString() : QString::number(section);
}

// ------------------------------------------------------------------------------ wizard

TServerAddWizard::TServerAddWizard(QWidget* parent)
    : TNetzAssistent(QStringLiteral("Assistent für Datensammlungen"),
                     QStringLiteral("Daten abholen\nDateiserver"), QStringLiteral("aus_internet"),
                     HilfeThema(22), parent) {
    // 0 (Deliberate: "Assistent" spelt as in the caption.)
    QVBoxLayout* l =
        neueSeite(QStringLiteral("Dieser Assistent hilft bei der Übernahme von zentral erfassten Daten."));
    frageLbl_ = new QLabel(QStringLiteral("Wo sollen die Daten hinzugefügt werden?"), Notebook1->widget(0));
    NurServerRb = new QRadioButton(QStringLiteral("nur auf dem Server"), Notebook1->widget(0));
    OeffnenRb =
        new QRadioButton(QStringLiteral("auf dem Server und anschließend öffnen"), Notebook1->widget(0));
    OeffnenRb->setChecked(true);
    l->addSpacing(12);
    // Hidden at first; SetRolle shows the question and both buttons for a master. The preset
    // button agrees with the start value of modus_, so other roles work with the same choice.
    for (QWidget* w : {static_cast<QWidget*>(frageLbl_), static_cast<QWidget*>(NurServerRb),
                       static_cast<QWidget*>(OeffnenRb)}) {
        l->addWidget(w);
        w->setVisible(false);
    }
    l->addStretch();
    // 1
    l = neueSeite(QString());
    auto* zeile = new QHBoxLayout;
    SammlungLbl = new QLabel(Notebook1->widget(1));
    SammlungLbl->setFrameShape(QFrame::StyledPanel);
    PfadBtn = new QPushButton(QStringLiteral("..."), Notebook1->widget(1));
    PfadBtn->setMaximumWidth(40);
    zeile->addWidget(new QLabel(QStringLiteral("Sammlungsdatei:"), Notebook1->widget(1)));
    zeile->addWidget(SammlungLbl, 1);
    zeile->addWidget(PfadBtn);
    l->addLayout(zeile);
    l->addStretch();
    // 2
    l = neueSeite(QStringLiteral("Diese Daten wurden in der Datensammlung vorgefunden:"));
    Vorschau = new TSammlungsVorschau(this);
    VorschauGrid = new QTableView(Notebook1->widget(2));
    VorschauGrid->setModel(Vorschau);
    VorschauGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VorschauGrid->verticalHeader()->hide();
    VorschauGrid->verticalHeader()->setDefaultSectionSize(20);
    l->addWidget(VorschauGrid, 1);
    // 3
    l = neueSeite(QString());
    MeldungTitelLbl = new QLabel(Notebook1->widget(3));
    QFont tf = MeldungTitelLbl->font();
    tf.setBold(true);
    MeldungTitelLbl->setFont(tf);
    MeldungText = new TTextFolie(Notebook1->widget(3));
    MeldungText->SetLeftDist(4);
    l->addWidget(MeldungTitelLbl);
    l->addWidget(MeldungText, 1);
    // 4 (not used)
    neueSeite(QString());
    // 5
    l = neueSeite(
        QStringLiteral("Dateiliste der gespeicherten Befragungen holen\nund eine Befragung auswählen."));
    WaehlenBtn = new QPushButton(OrvBild(QStringLiteral("oeffnen")), QStringLiteral("Befragung wählen"),
                                 Notebook1->widget(5));
    WartenLbl = new QLabel(Notebook1->widget(5));
    WartenBar = new QProgressBar(Notebook1->widget(5));
    // An empty range makes the bar a busy indicator, since the length of the wait is not known.
    WartenBar->setRange(0, 0);
    WartenBar->setTextVisible(false);
    WartenLbl->hide();
    WartenBar->hide();
    l->addSpacing(8);
    l->addWidget(WaehlenBtn, 0, Qt::AlignLeft);
    l->addSpacing(8);
    l->addWidget(WartenLbl);
    l->addWidget(WartenBar);
    l->addStretch();

    // From the start to the choice of the survey on the server (a master names where the data go
    // first), whose collection the preview shows; Fertig there takes it over, and the messages end
    // the wizard.
    TAssistentSchritte& s = Schritte();
    // Only leaving page 0 is checked, by zielGewaehlt; if it returns false the page stays.
    s.verlassen = [this](int seite) { return seite != 0 || zielGewaehlt(); };
    // Page 0 leads to page 5 and 1 and 2 to the page after them; the rest have no successor. Page
    // 5 is left by WaehlenBtnClick, which goes to the preview or to the messages itself.
    s.naechste = [](int seite) { return seite == 0 ? 5 : seite < 3 ? seite + 1 : -1; };
    s.vorige = [](int seite) { return seite == 5 ? 0 : seite - 1; };
    // The table covers the pages 0 to 3. Pages 4 and 5 take the value after it, so the index never
    // runs past its four entries.
    s.zustand = [](int seite) {
        static const TAssistentSchritte::TZustand zustaende[] = {
            {false, true, false}, {true, true, false}, {true, false, true}, {false, false, true}};
        return seite < 4 ? zustaende[seite] : TAssistentSchritte::TZustand{true, false, false};
    };
    s.gezeigt = [this](int seite) { seiteGezeigt(seite); };
    s.fertig = [this](int seite) {
        if (seite == 2)
            sammlungAbschliessen();
    };
    // schliessenAlsAbbruch_ is read at the moment of closing, so the latest message decides
    // whether the wizard ends as accepted or rejected.
    s.schliessen = [this] { schliessenAlsAbbruch_ ? reject() : accept(); };
    connect(PfadBtn, &QPushButton::clicked, this, &TServerAddWizard::PfadBtnClick);
    connect(WaehlenBtn, &QPushButton::clicked, this, &TServerAddWizard::WaehlenBtnClick);

    // 1 means write to the server and then copy the survey to lokalesZiel_, 2 means the server
    // only. BefragungVomServer sets 0 when no survey was chosen, and both it and zielGewaehlt
    // refuse to go on with that value.
    modus_ = 1;
    host_ = Settings().serverip;
    befragungTrennen();
    SeiteZeigen(0);
}

// The collection has the survey's name with the extension "dti". The label is put together from
// ordner_ and sammlung_ here and in SetOrdner, so the two setters may be called in either order.
void TServerAddWizard::SetBefragung(const QString& name) {
    befragung_ = name;
    sammlung_ = ChangeExtension(name, QStringLiteral("dti"));
    PfadLabel(SammlungLbl, QDir::toNativeSeparators(AddBackslash(ordner_) + FileNameOnly(sammlung_)));
}

void TServerAddWizard::SetOrdner(const QString& ordner) {
    ordner_ = AddBackslash(ordner);
    PfadLabel(SammlungLbl, QDir::toNativeSeparators(ordner_ + FileNameOnly(sammlung_)));
}

void TServerAddWizard::SetRolle(int rolle) {
    rolle_ = rolle;
    // Only the master chooses where the data go.
    for (QWidget* w : {static_cast<QWidget*>(frageLbl_), static_cast<QWidget*>(NurServerRb),
                       static_cast<QWidget*>(OeffnenRb)})
        w->setVisible(rolle == nmMaster);
}

void TServerAddWizard::SetServer(const QString& host, quint16 port) {
    host_ = host;
    port_ = port;
}

// Notes which survey and answer file were set before the wizard points TableForm at the fetched
// ones; done() puts them back. The property limits this to the first showing, as a later one could
// note the fetched files instead.
void TServerAddWizard::showEvent(QShowEvent* e) {
    static const char* kNotiert = "orvNotiert";
    if (!property(kNotiert).toBool() && TableForm) {
        alteFragen_ = TableForm->GetFragebogenDateiName();
        alteAntworten_ = TableForm->GetAntDateiName();
        setProperty(kNotiert, true);
    }
    TNetzAssistent::showEvent(e);
}

void TServerAddWizard::seiteGezeigt(int seite) {
    // Both tables are indexed by page. Page 5 counts as step 2, because it follows directly on
    // page 0.
    static const int nummer[] = {1, 2, 4, 5, 0, 2};
    static const char* const kopf[] = {"Start", "Ordner wählen",   "Vorschau der Daten", "Meldungen",
                                       "",      "Befragung wählen"};
    kopfZeigen(QString::fromUtf8(kopf[seite]), nummer[seite], 5);
    // The messages are the last page: there is nothing left to cancel, only to close.
    if (seite == 3) {
        cancelbtn->setEnabled(false);
        Schritte().LaufBeendet(QStringLiteral("Beenden"));
    }
    // Has to stay the last step. Without usable data SammlungAnzeigen switches to page 3 itself,
    // which runs this method again from within, and code after it would then act on a page no
    // longer shown.
    if (seite == 2)
        SammlungAnzeigen();
}

// Decides whether page 0 may be left. Only a master's choice is read from the buttons; a client
// keeps the current modus_.
bool TServerAddWizard::zielGewaehlt() {
    if (rolle_ == nmMaster)
        modus_ = OeffnenRb->isChecked() ? 1 : 2;
    if (rolle_ != nmClient && rolle_ != nmMaster) {
        // The first page stays; the user learns why instead of a Weiter that does nothing.
        AskUser(QStringLiteral("Daten aus der Serversammlung können nur an einem Arbeitsplatz übernommen "
                               "werden, der im Netzwerk als Client oder Master eingerichtet ist.\r\n"
                               "Dieser Arbeitsplatz ist es nicht (Einstellung netmode)."),
                mtInformation, mbOK);
        return false;
    }
    if (modus_ != 1 && modus_ != 2)
        return false;
    // A first value only; BefragungVomServer replaces it with the path of the survey chosen there.
    if (modus_ == 1)
        lokalesZiel_ = befragung_;
    return true;
}

void TServerAddWizard::PfadBtnClick() {
    const QString datei = PromptOpenFileName(this, QStringLiteral("Pfad wählen"), ordner_,
                                             QStringLiteral("Datensammlung (*.dti)"));
    if (!datei.isEmpty())
        PfadLabel(SammlungLbl, QDir::toNativeSeparators(AddBackslash(QFileInfo(datei).absolutePath()) +
                                                        FileNameOnly(sammlung_)));
}

// Fetches the survey, then its collection, and ends on the preview or on a message. The collection
// is not asked for if no survey came back.
void TServerAddWizard::WaehlenBtnClick() {
    WartenLbl->setText(QStringLiteral("Verbindungsversuch zu ") + host_);
    WartenLbl->show();
    WartenBar->show();
    // The calls below block, so the label and the bar have to be painted now. User input is held
    // back, which keeps a second click from starting another fetch inside this one.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool befragung = BefragungVomServer();
    const bool sammlung = befragung && SammlungVomServer();
    WartenLbl->hide();
    WartenBar->hide();
    if (!befragung)
        meldung(QStringLiteral("Hinweis:"), QStringLiteral("Es wurde keine Befragung geöffnet!"), true,
                false);
    else if (!sammlung)
        meldung(QStringLiteral("Hinweis:"), QStringLiteral("Auf dem Server liegen keine neuen Daten bereit!"),
                true, true);
    else
        SeiteZeigen(2);
}

bool TServerAddWizard::BefragungVomServer() {
    if (modus_ != 1 && modus_ != 2)
        return false;
    TOV_TCPClient c(this);
    c.SetHost(host_);
    c.PortEd->setText(QString::number(port_));
    c.SetZielOrdner(ordner_);
    c.Basisordner = ordner_;
    c.TempModus = true;
    // Without a list there is nothing to choose from. The cleared lokalesZiel_ makes sure that
    // nothing is copied locally later on.
    if (!c.ListeHolen(QStringLiteral("*.qdf"))) {
        lokalesZiel_.clear();
        return false;
    }
    c.SetTitel(QStringLiteral("Befragung vom Server %1 auswählen").arg(host_));
    RunModal(&c);
    // Nothing was fetched, whether the dialog was closed or the transfer failed to yield a file.
    if (c.GetErsteDatei().isEmpty()) {
        modus_ = 0;
        return false;
    }
    // The folder structure of the server is kept: with the folder "D:/S/" and the server path
    // "kurs\a.qdf" the target is "D:/S/kurs/a.qdf". The parts are joined without a separator, so
    // GetZielOrdner has to end in one.
    if (modus_ == 1)
        lokalesZiel_ = c.GetZielOrdner() + ChangeExtension(mitStrichen(c.LetzterPfad), QStringLiteral("qdf"));
    // From here on befragung_ is the fetched working copy, while lokalesZiel_ names the place for
    // the finished survey.
    befragung_ = ChangeExtension(c.GetErsteDatei(), QStringLiteral("qdf"));
    if (TableForm)
        TableForm->SetFragebogenDateiName(befragung_);
    return true;
}

// Finds the collection that belongs to the fetched survey, downloads it, notes its size and
// checksum and opens the survey beside it. Each failure returns false, which WaehlenBtnClick
// reports as no new data.
bool TServerAddWizard::SammlungVomServer() {
    const QString temp = ordner_ + QStringLiteral("temp/");
    const QString name = FileNameWithoutExt(befragung_) + QStringLiteral(".dti");
    TDateiserverClient c;
    c.Host = host_;
    c.Port = port_;
    c.Schluessel = Settings().serverkey;
    QString antwort;
    if (!c.ListeHolen(name, antwort) || antwort.size() <= 10)
        return false;
    // Collections in different server folders can share a name, so the folder is compared too. It
    // is taken from where the survey lies below temp: "temp/kurs/a.qdf" gives "kurs", and the
    // entry looked for is "kurs\a.dti". Both sides are canonical, so a link in one path does not
    // spoil the comparison.
    QString ordner =
        QDir(QFileInfo(temp).canonicalFilePath()).relativeFilePath(QFileInfo(befragung_).canonicalPath());
    ordner.replace(QLatin1Char('/'), QLatin1Char('\\'));
    // Entries are separated by commas and their fields by semicolons. Field 0 is used for the
    // comparison, field 1 is the path under which the server is asked for the file.
    const QStringList zeilen = antwort.split(QLatin1Char(','));
    const QString erwartet = ordner + QLatin1Char('\\') + zeilen.first().section(QLatin1Char(';'), 0, 0);
    const int i = SammlungsZeileFinden(zeilen, erwartet);
    if (i < 0)
        return false;
    sammlungServer_ = zeilen.at(i).section(QLatin1Char(';'), 1, 1);
    // An empty result means there is no local path below temp for this entry, and nothing is
    // fetched.
    const QString lokal = Dateiserver::PfadUnterWurzel(temp, sammlungServer_);
    if (lokal.isEmpty() || !c.DateiHolenNach(sammlungServer_, lokal))
        return false;
    // What was fetched is what leaves the collection on the server once it is taken over.
    QFile geholt(lokal);
    QCryptographicHash pruefsumme(QCryptographicHash::Sha256);
    // Must happen now, as SammlungUebernehmen deletes the local file after a successful takeover.
    // Size and checksum are all that SammlungLoeschen has later to name the fetched part.
    if (!geholt.open(QIODevice::ReadOnly) || !pruefsumme.addData(&geholt))
        return false;
    sammlungBytes_ = geholt.size();
    sammlungPruefsumme_ = pruefsumme.result().toHex();
    if (!TableForm)
        return false;
    TableForm->SetFragebogenDateiName(ChangeExtension(lokal, QStringLiteral("qdf")));
    if (!TableForm->FragenDBConnect(true) || !TableForm->AntwortenDBConnect())
        return false;
    SetBefragung(TableForm->GetFragebogenDateiName());
    // Comes after SetBefragung, which derives a collection name of its own; the file really
    // downloaded has to win.
    sammlung_ = lokal;
    TableForm->UpdateFrageanzahl(false);
    return true;
}

// Runs whenever page 2 is shown. A missing or empty collection leads to the messages page and
// makes the wizard close as rejected, as long as Fertig has not been pressed.
void TServerAddWizard::SammlungAnzeigen() {
    if (!QFileInfo(sammlung_).isFile()) {
        meldung(QStringLiteral("Fehler:"),
                QStringLiteral("Zur aktuellen Befragung ||^f%1^f||liegt keine Datensammlung vor!")
                    .arg(FileNameOnly(befragung_).toUpper()),
                true, true);
        return;
    }
    QStringList zeilen;
    ReadTextLines(sammlung_, zeilen);
    if (zeilen.isEmpty()) {
        meldung(QStringLiteral("Hinweis:"),
                QStringLiteral("Die vorgefundene Datensammlung enthält keine Daten!"), true, true);
        return;
    }
    TSammlungFragen fragen;
    if (TableForm && (TableForm->FragenDBConnected() || TableForm->FragenDBConnect(true)))
        fragen.lesen(TableForm->FragenDB());
    Vorschau->Fuellen(zeilen, fragen);
    VorschauGrid->resizeColumnsToContents();
}

// The order protects the data: take the answers into the fetched survey, send it back, copy it
// locally if wanted, and only then delete the working copy. A failed takeover or write-back stops
// the chain, so the working files remain. Roles other than master end after the takeover.
void TServerAddWizard::sammlungAbschliessen() {
    // Set before the first message: from now on meldung no longer marks the wizard as aborted, and
    // done() keeps lokalesZiel_ on a plain close.
    fertig_ = true;
    if (!SammlungUebernehmen())
        return;
    if (rolle_ != nmMaster)
        return;
    if (!ZurueckSchreiben())
        return;
    if (modus_ == 1)
        LokalKopieren();
    TempLoeschen();
}

bool TServerAddWizard::SammlungUebernehmen() {
    QStringList zeilen;
    ReadTextLines(sammlung_, zeilen);
    if (!TableForm || (!TableForm->FragenDBConnected() && !TableForm->FragenDBConnect(true)) ||
        !TableForm->AntwortenDBConnect()) {
        meldung(QStringLiteral("Fehler:"), TableForm ? TableForm->LastError() : QString(), false, false);
        return false;
    }
    TSammlungFragen fragen;
    fragen.lesen(TableForm->FragenDB());
    // The leading :: is needed. Without it the name would find this method instead of the merge
    // function.
    const TSammlungErgebnis r = ::SammlungUebernehmen(TableForm->AntwortenDB(), fragen, zeilen);
    // Disconnected before the result is looked at, so the answer database is closed on success and
    // on failure alike.
    TableForm->AntwortenDBDisconnect();
    if (!r.ok) {
        // Nothing was added; the collection file stays for another try.
        meldung(QStringLiteral("Fehler:"), r.fehler, false, false);
        return false;
    }
    // Only after r.ok, since until then this file holds the only local copy of the new lines.
    QFile::remove(sammlung_);
    meldung(QStringLiteral("Erfolg:"),
            QStringLiteral(
                "Es wurden ^c%1^c neue Datensätze übernommen. ||Die Sammeldatei ^f%2^f wurde gelöscht.")
                .arg(r.saetze)
                .arg(FileNameOnly(sammlung_)),
            false, false);
    return true;
}

// Sends the changed survey back to the folder its collection came from. The survey is closed
// first, so that its databases are not open while their files are read.
bool TServerAddWizard::ZurueckSchreiben() {
    befragungTrennen();
    // Keeps the closing backslash: "kurs\a.dti" gives "kurs\", to which the file name is added. A
    // collection without a folder gives an empty prefix.
    const QString serverOrdner =
        sammlungServer_.contains(QLatin1Char('\\'))
            ? sammlungServer_.left(sammlungServer_.lastIndexOf(QLatin1Char('\\')) + 1)
            : QString();
    TDateiserverClient c;
    c.Host = host_;
    c.Port = port_;
    c.Schluessel = Settings().serverkey;
    bool uebernommen = false;
    for (const QString& e : kDateien) {
        const QString lokal = ChangeExtension(befragung_, e);
        // Not every survey has all five files; those that are missing are skipped without a
        // message.
        if (!QFileInfo(lokal).isFile())
            continue;
        // Files sent earlier in the loop stay on the server. If the failure comes before "qda" is
        // through, the collection there is still untouched.
        if (!c.DateiSenden(lokal, serverOrdner + FileNameOnly(lokal))) {
            meldung(QStringLiteral("Fehler:"),
                    QStringLiteral("Server nicht bereit zum Zurückschreiben!||") + c.Fehler(), true, false);
            return false;
        }
        // Once the answers are on the server, the lines taken over leave the collection there, so
        // that a later failure cannot bring them in a second time.
        if (e == QLatin1String("qda")) {
            if (!SammlungLoeschen())
                return false;
            uebernommen = true;
        }
    }
    // If there was no "qda" file to send, the collection is shortened here instead; otherwise that
    // is already done and must not happen twice.
    return uebernommen || SammlungLoeschen();
}

bool TServerAddWizard::SammlungLoeschen() {
    TDateiserverClient c;
    c.Host = host_;
    c.Port = port_;
    c.Schluessel = Settings().serverkey;
    // Only the bytes that were fetched and taken over; lines that arrived since stay for next time.
    if (!c.AnfangEntfernen(sammlungServer_, sammlungBytes_, sammlungPruefsumme_)) {
        meldung(
            QStringLiteral("Fehler:"),
            QStringLiteral(
                "Die Sammeldatei ^f%1^f konnte auf dem Server nicht gelöscht werden!||Ihre Daten würden beim "
                "nächsten Abholen noch einmal übernommen.||")
                    .arg(sammlungServer_) +
                c.Fehler(),
            true, false);
        // Ends the chain in sammlungAbschliessen as well, so there is no local copy and the
        // working files are kept.
        return false;
    }
    return true;
}

void TServerAddWizard::LokalKopieren() {
    if (lokalesZiel_.isEmpty())
        return;
    // Asked only if the file exists. Any answer but Yes leaves the local survey unchanged; the
    // merged one is already on the server at this point.
    if (QFileInfo::exists(lokalesZiel_) &&
        AskUser(QStringLiteral("Die Befragung %1 ist bereits vorhanden.\r\n\r\nÜberschreiben?")
                    .arg(QStringLiteral("\r\n") + FileNameOnly(lokalesZiel_) + QStringLiteral("\r\n")),
                mtConfirmation, mbYesNo) != mrYes)
        return;
    // Overwrites without asking, because the question above has settled it for all files of the
    // survey.
    const TDateienKopieErgebnis r = BefragungsdateienKopieren(
        ChangeExtension(befragung_, QString()), ChangeExtension(lokalesZiel_, QString()),
        {QStringLiteral("qdf"), QStringLiteral("qda"), QStringLiteral("stv"), QStringLiteral("fre"),
         QStringLiteral("stw")},
        TUeberschreiben::Immer);
    // meldung splits its text at "||", so the line breaks of the error text are converted to that.
    if (!r.ok)
        meldung(QStringLiteral("Fehler:"), QString(r.fehler).replace(QStringLiteral("\r\n"), QStringLiteral("||")), true,
                false);
}

// Both databases are closed first, since Windows does not delete files that are open. rmdir
// removes only an empty folder, so one that still holds other files stays.
void TServerAddWizard::TempLoeschen() {
    if (TableForm) {
        TableForm->FragenDBDisconnect();
        TableForm->AntwortenDBDisconnect();
    }
    for (const QString& e : kDateien)
        QFile::remove(ChangeExtension(befragung_, e));
    QDir().rmdir(QFileInfo(befragung_).absolutePath());
}

// Shows a message on page 3. The caller's wish to append counts only if that page is already
// showing; otherwise the text starts afresh. An appended "Fehler:" adds an empty line, then
// "^fFehler:^f", then the text, while a first message puts its title into the label above.
void TServerAddWizard::meldung(const QString& titel, const QString& text, bool anhaengen, bool abbruch) {
    QStringList zeilen = anhaengen && Seite() == 3 ? MeldungText->Lines()->List() : QStringList();
    if (!zeilen.isEmpty())
        zeilen << QString() << QStringLiteral("^f") + titel + QStringLiteral("^f");
    else
        MeldungTitelLbl->setText(titel);
    zeilen << text.split(QStringLiteral("||"));
    MeldungText->SetLines(zeilen);
    // Each message sets this anew, so the last one counts. After Fertig it is always false.
    schliessenAlsAbbruch_ = abbruch && !fertig_;
    if (Seite() != 3)
        SeiteZeigen(3);
}

// Every way of closing ends here. Closing without Fertig, or after a message marked as an abort,
// clears lokalesZiel_; in the second case the result becomes Rejected even if the dialog was
// accepted.
void TServerAddWizard::done(int r) {
    if (!fertig_ && r != QDialog::Accepted)
        lokalesZiel_.clear();
    if (schliessenAlsAbbruch_) {
        r = QDialog::Rejected;
        lokalesZiel_.clear();
    }
    // The fetched survey is closed before the names noted in showEvent are put back, so that
    // TableForm does not keep a connection to files of the other survey. The answer file is set
    // only if one had been noted.
    if (TableForm) {
        TableForm->FragenDBDisconnect();
        TableForm->AntwortenDBDisconnect();
        TableForm->SetFragebogenDateiName(alteFragen_);
        if (!alteAntworten_.isEmpty())
            TableForm->SetAntDateiName(alteAntworten_);
    }
    TNetzAssistent::done(r);
}
