// The questionnaire download service.
#include "main/hub/fraboservice.h"
#include "platform/file/gruppenordner.h"

#include "common/base/prompt.h"
#include "common/base/zipextract.h"
#include "common/dsp/dspconnect.h"
#include "common/dsp/dspsettings.h"
#include "common/settings/settings.h"
#include "main/hub/hubstil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// QTableWidget returns a null item for a cell that was never set. Such a cell reads as empty text
// here, so callers need no check of their own.
QString zelle(const QTableWidget* grid, int row, int col) {
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

// True when a name taken from the list would lead outside the target folder.
bool unsicher(const QString& name, bool isFile) {
    // A leading slash or a drive letter ("C:...") makes the name absolute, so it would not stay
    // below the target folder.
    if (name.startsWith(QLatin1Char('\\')) || name.startsWith(QLatin1Char('/')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':')))
        return true;
    // A file name has to be a single path part, while a subfolder may have several.
    if (isFile && (name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/'))))
        return true;
    // Both separators are unified first and whole parts are compared, so "a\..\b" is refused but
    // "a..b" passes.
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// Moves every file below `from` into `to` (same relative places); false when one cannot be moved.
bool einordnen(const QString& from, const QString& to) {
    // Hidden files are listed too, otherwise they would stay behind in the source folder. Only
    // files are visited, so empty folders are not carried over.
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // `from` has no trailing slash, so the rest keeps its leading one: "/t/x/sub/a.qdf" below
        // "/t/x" becomes `to` + "/sub/a.qdf".
        const QString target = to + source.mid(from.size());
        OrdnerAnlegen(QFileInfo(target).absolutePath());
        // QFile::rename does not overwrite, so an existing target has to go first. Returning false
        // midway leaves the files moved so far in their new place.
        if (QFileInfo::exists(target) && !QFile::remove(target))
            return false;
        if (!QFile::rename(source, target) && !(QFile::copy(source, target) && QFile::remove(source)))
            return false;
        GruppenrechteGeben(target);
    }
    return true;
}

} // namespace

TFraboService::TFraboService(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Fragebogenservice"));
    Hintergrund(this, FormFarbe());
    auto* layout = new QVBoxLayout(this);
    FrabosGrid = new QTableWidget(this);
    FrabosGrid->horizontalHeader()->hide();
    FrabosGrid->verticalHeader()->hide();
    FrabosGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(FrabosGrid, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch();
    DownloadBtn = new QPushButton(QStringLiteral("Fragebögen herunterladen"), this);
    bar->addWidget(DownloadBtn);
    layout->addLayout(bar);
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 800, 600);
    setGeometry(screen.left() + (screen.width() - 800) / 2, 10, 800, 560);
    connect(FrabosGrid, &QTableWidget::cellClicked, this, [this](int row, int) { ZeileMarkieren(row); });
    connect(DownloadBtn, &QPushButton::clicked, this, &TFraboService::DownloadBtnClick);
    // The grid is still empty, so this starts the button disabled.
    ButtonZustand();
}

void TFraboService::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ListeHolen();
}

void TFraboService::ListeHolen() {
    QString id = Kennung;
    // Keeps what follows the last backslash or colon: "C:\x\T1" is sent as "T1". Without either,
    // both searches give -1 and the whole Kennung is used.
    const qsizetype cut = std::max(id.lastIndexOf(QLatin1Char('\\')), id.lastIndexOf(QLatin1Char(':')));
    if (cut >= 0)
        id = id.mid(cut + 1);
    const QString reply =
        DSPConnect->SetDSPValue(DspSettings().ServiceServer + QStringLiteral("/_frabos/getnewfrabosinfo.php"),
                                {{"TId", id}, {"TAktver", "20191128"}, {"TInfo", Info}}, true);
    if (DSPConnect->Failed()) {
        AskUser(DSPConnect->LastError(), mtWarning, mbOK);
        return;
    }
    // An empty or "no_news" reply leaves the grid as it was, with its rows and marks.
    if (reply.isEmpty() || reply.contains(QLatin1String("no_news")))
        return;
    ListeFuellen(reply);
}

void TFraboService::ListeFuellen(const QString& reply) {
    const QStringList lines = reply.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    // The first line sets the number of columns. Shorter lines are padded with empty cells, since
    // value() returns an empty string past the end, and surplus fields are dropped.
    const int columns = int(lines.first().split(QLatin1Char('|')).size());
    FrabosGrid->clear();
    FrabosGrid->setColumnCount(columns);
    FrabosGrid->setRowCount(int(lines.size()));
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(QLatin1Char('|'));
        for (int c = 0; c < columns; ++c) {
            QString f = fields.value(c);
            // A degree sign stands for a bar inside a field. It is replaced only after the split,
            // otherwise it would open a new column.
            f.replace(QChar(0xB0), QLatin1Char('|'));
            if (f.startsWith(QLatin1Char('"')))
                f.remove(0, 1);
            if (f.endsWith(QLatin1Char('"')))
                f.chop(1);
            FrabosGrid->setItem(r, c, new QTableWidgetItem(f));
        }
    }
    // The second line of the reply is not shown. It goes before the key filter, so from here on
    // the rows below the header are entries.
    if (FrabosGrid->rowCount() > 1)
        FrabosGrid->removeRow(1);
    // rows whose access key does not fit go, the last one too
    const QString access = Settings().fbgaccess;
    // Runs from the bottom up, so that removing a row does not shift the ones still to be checked.
    // The header row 0 is not touched.
    for (int r = FrabosGrid->rowCount() - 1; r >= 1; --r) {
        const QString key = zelle(FrabosGrid, r, 5);
        // With no access key in the settings only rows marked "alle" stay. A row without a sixth
        // field has an empty key and is removed.
        if (key != QLatin1String("alle") && (access.isEmpty() || key != access))
            FrabosGrid->removeRow(r);
    }
    FrabosGrid->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c)
        FrabosGrid->setColumnWidth(c, std::max(30, FrabosGrid->columnWidth(c)));
    if (columns > 2)
        FrabosGrid->setColumnWidth(2, 550);
    // These columns are hidden, not removed: the download reads the address from column 3 and the
    // subfolder from column 4.
    for (int c = 3; c <= 5 && c < columns; ++c)
        FrabosGrid->setColumnHidden(c, true);
    ButtonZustand();
}

void TFraboService::ZeileMarkieren(int row) {
    if (row < 1 || row >= FrabosGrid->rowCount())
        return;
    QTableWidgetItem* item = FrabosGrid->item(row, 0);
    if (!item) {
        item = new QTableWidgetItem;
        FrabosGrid->setItem(row, 0, item);
    }
    const QString text = item->text();
    // The mark is a leading "+" in the cell text itself. ButtonZustand and DownloadBtnClick look
    // for that character, so there is no separate list of marked rows.
    item->setText(text.startsWith(QLatin1Char('+')) ? text.mid(1, 5) : QStringLiteral("+") + text);
    ButtonZustand();
}

void TFraboService::ButtonZustand() {
    bool marked = false;
    for (int r = 1; r < FrabosGrid->rowCount(); ++r)
        marked = marked || zelle(FrabosGrid, r, 0).contains(QLatin1Char('+'));
    DownloadBtn->setEnabled(marked);
}

int TFraboService::zeileHerunterladen(int row) {
    const QString address = zelle(FrabosGrid, row, 3);
    // The address is taken apart from its end: "x/y/demo/a.zip" gives the name "a.zip", the folder
    // "demo" and the base "x/y", which the request to getfile.php is built from.
    const qsizetype last = address.lastIndexOf(QLatin1Char('/'));
    const QString name = address.mid(last + 1);
    if (name.isEmpty())
        return 1;
    // Searching on needs last > 0, because a negative start position makes lastIndexOf count from
    // the end of the text.
    const qsizetype prev = last > 0 ? address.lastIndexOf(QLatin1Char('/'), last - 1) : -1;
    const QString folder = address.mid(prev + 1, last - prev - 1);
    const QString base = prev >= 0 ? address.left(prev) : QString();
    const QString sub = zelle(FrabosGrid, row, 4);
    // Name and subfolder come from the server's list and become local paths below. A refused row
    // counts as failed but adds no message to gruende_.
    if (unsicher(name, true) || unsicher(sub, false))
        return 0;
    QString target = Zielordner;
    if (!target.endsWith(QLatin1Char('/')))
        target += QLatin1Char('/');
    // The archive is stored in Zielordner itself, only its contents go to the subfolder.
    const QString archive = target + name;
    const QString url = TDSPConnect::MakeUrlStr2(base + QStringLiteral("/getfile.php"),
                                                 {{"TFname", name}, {"TFolder", folder}});
    if (!DSPConnect->DownLoadHTTPsilent(url, archive)) {
        gruende_ << DSPConnect->LastError();
        return 0;
    }
    QString into = target + QString(sub).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!into.endsWith(QLatin1Char('/')))
        into += QLatin1Char('/');
    const QString existing = zelle(FrabosGrid, row, 1);
    // The user is asked only when the file named in column 1 is already in the subfolder.
    // Declining returns 2, which DownloadBtnClick does not count as a failure; the archive has
    // been fetched by then.
    if (QFileInfo(into).isDir()) {
        if (!existing.isEmpty() && !unsicher(existing, true) && QFileInfo::exists(into + existing) &&
            AskUser(QStringLiteral("\"%1\" ist bereits vorhanden!\r\nÜberschreiben?").arg(existing), mtConfirmation,
                    mbYesNo) != mrYes)
            return 2;
    } else if (!OrdnerAnlegen(into)) {
        return 0;
    }
    // unpacked beside, moved into place when every entry came out
    QTemporaryDir temp(target + QStringLiteral(".frabo-XXXXXX"));
    // The temporary folder lies inside the target folder, so the files normally move by a plain
    // rename. QTemporaryDir deletes it on every return, so a failed unpacking leaves no partial
    // set in `into`.
    if (!temp.isValid())
        return 0;
    TMiniZip zip;
    zip.SetZipFileName(archive);
    if (!zip.UnzipAll(temp.path() + QLatin1Char('/'))) {
        gruende_ << (zip.ErrorText().isEmpty()
                         ? QStringLiteral("Das Archiv %1 kann nicht entpackt werden.").arg(name)
                         : zip.ErrorText());
        return 0;
    }
    return einordnen(temp.path(), QDir(into).absolutePath()) ? 1 : 0;
}

void TFraboService::DownloadBtnClick() {
    fehlgeschlagen_.clear();
    // Both lists describe one run only, so they are emptied before the first row.
    gruende_.clear();
    for (int r = 1; r < FrabosGrid->rowCount(); ++r) {
        if (!zelle(FrabosGrid, r, 0).contains(QLatin1Char('+')))
            continue;
        // Only 0 is a failure. The key is stored without its "+", and the loop goes on, so one bad
        // row does not stop the others.
        if (zeileHerunterladen(r) == 0)
            fehlgeschlagen_ << zelle(FrabosGrid, r, 0).mid(1);
    }
    QString text = QStringLiteral("Fragebögen abgelegt in:\r\n") + Zielordner + QStringLiteral("\r\n\r\n");
    if (!fehlgeschlagen_.isEmpty())
        text += QStringLiteral("Nicht heruntergeladen: ") + fehlgeschlagen_.join(QStringLiteral(", ")) +
                QStringLiteral("\r\n");
    for (const QString& grund : gruende_)
        text += grund + QStringLiteral("\r\n");
    if (!fehlgeschlagen_.isEmpty())
        text += QStringLiteral("\r\n");
    text += QStringLiteral("Download-Assistent wird beendet!");
    AskUser(text, mtInformation, mbOK);
    // The dialog closes whatever the outcome. The caller can still read Fehlgeschlagen() and
    // Gruende() afterwards.
    accept();
}
