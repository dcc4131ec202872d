// The file server client window.
#include "main/hub/ov_client.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/controls/bilder.h"
#include "common/controls/colorscheme.h"
#include "common/fileserver/dateiauswahl.h"
#include "common/settings/settings.h"

#include <QApplication>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Lists the files a file server offers and fetches the chosen one into a target folder. ListeHolen
// keeps the raw reply in LetzteListe, ListeAnzeigen turns it into Zeilen and the grid rows, and
// AuswahlHolen uses the current grid row to find its entry in Zeilen, so a list has to be fetched
// before a selection can be. Each request works with a new client made from the host and port
// fields and the stored key, so edits there count from the next request on.
quint16 TOV_TCPClient::VorgabePort = Dateiserver::Port;

TOV_TCPClient::TOV_TCPClient(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Orvanto Dateiliste"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(520, 420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);

    Modell = new QStandardItemModel(0, 3, this);
    Modell->setHorizontalHeaderLabels(
        {QStringLiteral("Nr"), QStringLiteral("Datei"), QStringLiteral("Ordner")});
    Grid = new QTableView(this);
    Grid->setModel(Modell);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setAlternatingRowColors(true);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->setColumnWidth(0, 40);
    Grid->setColumnWidth(1, 150);
    Grid->horizontalHeader()->setStretchLastSection(true);
    QPalette gp = Grid->palette();
    gp.setColor(QPalette::Base, ColorScheme[csGridCell]);
    gp.setColor(QPalette::AlternateBase, ColorScheme[csGridOddRow]);
    Grid->setPalette(gp);
    layout->addWidget(Grid, 1);

    auto* zielZeile = new QHBoxLayout;
    zielZeile->addWidget(new QLabel(QStringLiteral("Ziel:"), this));
    ZielEd = new QLineEdit(this);
    ZielEd->setReadOnly(true);
    SpezialBtn = new QToolButton(this);
    SpezialBtn->setIcon(OrvBild(QStringLiteral("ordner_waehlen")));
    SpezialBtn->setCheckable(true);
    SpezialBtn->setToolTip(QStringLiteral("Speziellen Ordner verwenden"));
    PfeilBtn = new QToolButton(this);
    PfeilBtn->setArrowType(Qt::DownArrow);
    PfeilBtn->setToolTip(QStringLiteral("Server einstellen"));
    zielZeile->addWidget(ZielEd, 1);
    zielZeile->addWidget(SpezialBtn);
    zielZeile->addWidget(PfeilBtn);
    layout->addLayout(zielZeile);

    ServerPnl = new QWidget(this);
    auto* serverLayout = new QHBoxLayout(ServerPnl);
    serverLayout->setContentsMargins(0, 0, 0, 0);
    serverLayout->addWidget(new QLabel(QStringLiteral("Host:"), ServerPnl));
    HostEd = new QLineEdit(QStringLiteral("127.0.0.1"), ServerPnl);
    serverLayout->addWidget(HostEd, 1);
    serverLayout->addWidget(new QLabel(QStringLiteral("Port:"), ServerPnl));
    // VorgabePort is read once, here; a later change to it reaches only windows created
    // afterwards.
    PortEd = new QLineEdit(QString::number(VorgabePort), ServerPnl);
    PortEd->setMaximumWidth(70);
    serverLayout->addWidget(PortEd);
    serverLayout->addWidget(new QLabel(QStringLiteral("Verfügbare Dateien:"), ServerPnl));
    ListeBtn = new QPushButton(QStringLiteral("Liste holen"), ServerPnl);
    serverLayout->addWidget(ListeBtn);
    ServerPnl->setVisible(false);
    layout->addWidget(ServerPnl);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    OeffnenBtn = new QPushButton(OrvBild(QStringLiteral("oeffnen")), QStringLiteral("Öffnen"), this);
    AbbrechenBtn = new QPushButton(QStringLiteral("Abbrechen"), this);
    OeffnenBtn->setDefault(true);
    knoepfe->addWidget(OeffnenBtn);
    knoepfe->addWidget(AbbrechenBtn);
    layout->addLayout(knoepfe);

    // The program folder is the target until the caller or SpezialBtn sets another one.
    SetZielOrdner(ProgramFolder());
    connect(OeffnenBtn, &QPushButton::clicked, this, &TOV_TCPClient::OeffnenBtnClick);
    connect(Grid, &QTableView::doubleClicked, this, &TOV_TCPClient::OeffnenBtnClick);
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(PfeilBtn, &QToolButton::clicked, this, &TOV_TCPClient::PfeilBtnClick);
    connect(SpezialBtn, &QToolButton::clicked, this, &TOV_TCPClient::SpezialBtnClick);
    connect(ListeBtn, &QPushButton::clicked, this, &TOV_TCPClient::ListeBtnClick);
}

void TOV_TCPClient::SetHost(const QString& host) {
    HostEd->setText(host);
}

// The read-only field is the only place the target folder is kept. It shows native separators,
// which GetZielOrdner turns back into "/" on reading.
void TOV_TCPClient::SetZielOrdner(const QString& ordner) {
    ZielEd->setText(QDir::toNativeSeparators(AddBackslash(ordner)));
}

QString TOV_TCPClient::GetZielOrdner() const {
    return AddBackslash(QDir::fromNativeSeparators(ZielEd->text()));
}

TDateiserverClient TOV_TCPClient::client() const {
    TDateiserverClient c;
    c.Host = HostEd->text().trimmed();
    bool ok = false;
    const uint port = PortEd->text().trimmed().toUInt(&ok);
    // Port 0 marks unusable input: "abc" fails the conversion and "70000" fails the range test.
    // Without that test the cast to 16 bits would turn 70000 into 4464 and address a wrong port.
    c.Port = ok && port > 0 && port < 65536 ? quint16(port) : 0;
    c.Schluessel = Settings().serverkey;
    return c;
}

bool TOV_TCPClient::ListeHolen(const QString& maske) {
    TDateiserverClient c = client();
    QString antwort;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // An invalid port ends the test before the server is contacted. The wait cursor is taken back
    // before the failure branch, so the message box appears with the normal one.
    const bool ok = c.Port != 0 && c.ListeHolen(maske, antwort);
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // Collection files are looked for quietly.
        if (!maske.contains(QStringLiteral(".dti")))
            AskUser(c.Port == 0 ? QStringLiteral("Die Portnummer \"%1\" ist ungültig!").arg(PortEd->text())
                                : c.Fehler(),
                    mtError, mbOK);
        // A failed request leaves LetzteListe, Zeilen and the grid as they were; the caller learns
        // of it from the return value even when no message was shown.
        return false;
    }
    LetzteListe = antwort;
    ListeAnzeigen();
    return true;
}

// Zeilen and the model are emptied and filled together, one entry for each row. AuswahlHolen
// relies on grid row n being Zeilen[n], so sorting or filtering only one of them would fetch the
// wrong file.
void TOV_TCPClient::ListeAnzeigen() {
    Zeilen.clear();
    Modell->removeRows(0, Modell->rowCount());
    const QList<QStringList> zeilen = Dateiserver::ListeZerlegen(LetzteListe);
    for (const QStringList& zellen : zeilen) {
        // A listing without files is one row of empty cells.
        if (zellen.join(QString()).isEmpty())
            continue;
        // Joined with ";" because AuswahlHolen splits the line at ";" again. The entry is added
        // before the number cell is made, so the visible numbers start at 1.
        Zeilen << zellen.join(QLatin1Char(';'));
        QString ordner = zellen.value(1);
        ordner.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // Cuts the file name off the second cell: "Studie\2024\Test.qdf" shows as "Studie/2024". A
        // path without a separator gives an empty folder cell.
        ordner =
            ordner.contains(QLatin1Char('/')) ? ordner.left(ordner.lastIndexOf(QLatin1Char('/'))) : QString();
        auto* nr = new QStandardItem(QString::number(Zeilen.size()));
        nr->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Modell->appendRow({nr, new QStandardItem(OrvBild(QStringLiteral("frage")), zellen.value(0)),
                           new QStandardItem(ordner)});
    }
    if (!Zeilen.isEmpty())
        Grid->selectRow(0);
}

// Reports a failure to the user itself, as DateiHolenNach, DateiSenden and DateiLoeschen do too,
// so a caller gets false after the message and need not show its own.
bool TOV_TCPClient::DateiHolen(const QString& entfernt, const QString& lokal) {
    TDateiserverClient c = client();
    if (!c.DateiHolen(entfernt, lokal)) {
        AskUser(c.Fehler(), mtError, mbOK);
        return false;
    }
    return true;
}

bool TOV_TCPClient::DateiHolenNach(const QString& entfernt, const QString& lokal) {
    TDateiserverClient c = client();
    if (!c.DateiHolenNach(entfernt, lokal)) {
        AskUser(c.Fehler(), mtError, mbOK);
        return false;
    }
    return true;
}

bool TOV_TCPClient::DateiSenden(const QString& lokal, const QString& entfernt) {
    TDateiserverClient c = client();
    if (!c.DateiSenden(lokal, entfernt)) {
        AskUser(c.Fehler(), mtError, mbOK);
        return false;
    }
    return true;
}

bool TOV_TCPClient::DateiLoeschen(const QString& entfernt) {
    TDateiserverClient c = client();
    if (!c.DateiLoeschen(entfernt)) {
        AskUser(QStringLiteral("Daten konnten nicht zum Server gesendet werden!\r\n\r\n") + c.Fehler(),
                mtError, mbOK);
        return false;
    }
    return true;
}

bool TOV_TCPClient::AuswahlHolen() {
    // Emptied first, so that a failed or abandoned attempt does not leave the file of an earlier
    // one behind.
    ersteDatei_.clear();
    const int zeile = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : -1;
    if (zeile < 0 || zeile >= Zeilen.size())
        return false;
    // In TempModus the file goes to "temp/" below Basisordner and the target field is ignored; the
    // last argument of the call below is then false.
    const QString ziel = TempModus ? AddBackslash(Basisordner) + QStringLiteral("temp/") : GetZielOrdner();
    TDateiserverClient c = client();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The leading "::" picks the free function; without it the member of the same name would hide
    // it.
    const TAuswahlErgebnis r = ::AuswahlHolen(c, Zeilen.at(zeile).split(QLatin1Char(';')), ziel, !TempModus);
    QApplication::restoreOverrideCursor();
    if (!r.ok) {
        // r.verzichtet separates a fetch that was given up from a real error: both return false,
        // but only the error brings up a message.
        if (!r.verzichtet)
            AskUser(r.fehler, mtError, mbOK);
        return false;
    }
    ersteDatei_ = r.ersteDatei;
    LetzterPfad = r.letzterPfad;
    // A fetch that reports ok but names no first file still counts as nothing chosen. LetzterPfad
    // has been updated by then.
    return !ersteDatei_.isEmpty();
}

void TOV_TCPClient::OeffnenBtnClick() {
    AuswahlHolen();
    accept();
}

void TOV_TCPClient::PfeilBtnClick() {
    ServerPnl->setVisible(!ServerPnl->isVisible());
    PfeilBtn->setArrowType(ServerPnl->isVisible() ? Qt::UpArrow : Qt::DownArrow);
}

void TOV_TCPClient::SpezialBtnClick() {
    // The button is checkable and has already switched when clicked arrives: pressed in gives
    // Datenordner, released gives Basisordner. Either way the previous target is replaced.
    SetZielOrdner(SpezialBtn->isChecked() ? Datenordner : Basisordner);
}

void TOV_TCPClient::ListeBtnClick() {
    // This mask does not contain ".dti", so a failure started from the button is reported to the
    // user.
    ListeHolen(QStringLiteral("*.qdf"));
}
