// The frame every unit of the survey database module stands on: the connections to the questions
// database (<name>.qdf) and the answers database (<name>.qda) with the survey's lock, the survey's
// file names, the cursor tables, the temporary copies for undo, and the state the units share (question
// counts, answer field list, question list, the text of the last failure).
//
// A survey that one module has connected is locked for the others (a lock file beside the questions
// database), so a second program gets "Diese Befragung ist bereits geöffnet!" instead of writing into
// the same files.
#include "common/surveydb/surveyfiles.h"
#include "common/base/fileutils.h"
#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/base/surveylock.h"
#include "common/base/progress.h"
#include "common/base/timinglog.h"
#include "common/surveydb/pruefstand.h"
#include "common/surveydb/surveyschema.h"
#include "platform/sql/sqlquery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace SurveySchema;

namespace {

bool isAnswersTable(const QString& table) {
    static const QStringList answersTables = {TblAnswers,  TblOpenAnswers, TblEvalists, TblSkalenstarts,
                                              TblSignatur, TblVariables,   TblItems};
    return answersTables.contains(table, Qt::CaseInsensitive);
}

} // namespace

TSurveyFiles::TSurveyFiles()
    : TableF(fFragenDB, TblQuestions), tblInfo(fFragenDB, TblInfo), tblProps(fFragenDB, TblProps),
      TableA(fAntwortenDB, TblAnswers), TableOA(fAntwortenDB, TblOpenAnswers),
      tblEva(fAntwortenDB, TblEvalists), TableSks(fAntwortenDB, TblSkalenstarts),
      tblSig(fAntwortenDB, TblSignatur) {}

TSurveyFiles::~TSurveyFiles() {
    AntwortenDBDisconnect();
    FragenDBDisconnect();
}

bool TSurveyFiles::fail(const QString& text) {
    fLastError = text;
    return false;
}

// ------------------------------------------------------------------------------------------ names

void TSurveyFiles::SetFragebogenDateiName(const QString& qdfPath) {
    AntwortenDBDisconnect();
    FragenDBDisconnect();
    fFragebogenDateiName = qdfPath;
    fAntDateiName = ChangeExtension(qdfPath, ExtAntworten);
}

QString TSurveyFiles::SurveyFile(const QString& ext) const {
    return ChangeExtension(fFragebogenDateiName, ext);
}
QString TSurveyFiles::GetAntDateiName() const {
    return SurveyFile(ExtAntworten);
}
QString TSurveyFiles::GetConfigName() const {
    return SurveyFile(ExtConfig);
}
QString TSurveyFiles::GetFilterListName() const {
    return SurveyFile(ExtFilter);
}
QString TSurveyFiles::TanDateiName() const {
    return SurveyFile(ExtTan);
}

QString TSurveyFiles::FreieName() const {
    if (fFragebogenDateiName.isEmpty())
        return {};
    return QFileInfo(SurveyFile(ExtFrei)).fileName();
}

QString TSurveyFiles::GetFragebogenOrdner() const {
    if (fFragebogenDateiName.isEmpty())
        return {};
    QString dir = QFileInfo(fFragebogenDateiName).path();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString TSurveyFiles::GetFragebogenName() const {
    return QFileInfo(fFragebogenDateiName).fileName();
}

QString TSurveyFiles::GetfbgName() const {
    QString name = GetFragebogenName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name = name.left(dot);
    return name.toLower();
}

void TSurveyFiles::SetPfad(const QString& folder) {
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    SetFragebogenDateiName(dir + GetFragebogenName());
}

void TSurveyFiles::SetTabelle(const QString& fileName) {
    SetFragebogenDateiName(GetFragebogenOrdner() + fileName);
}

// ------------------------------------------------------------------------------------ connections

bool TSurveyFiles::FragenDBConnect(bool quiet) {
    if (fFragenDB.isOpen())
        return true;
    const QString path = fFragebogenDateiName;
    auto refuse = [&](const QString& text) {
        fLastError = text;
        if (!quiet)
            AskUser(text, mtError, mbOK);
        return false;
    };
    if (path.isEmpty())
        return refuse(QStringLiteral("Keine Befragung gewählt!"));
    if (!QFileInfo(path).isFile())
        return refuse(
            QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(path)));

    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("Die Befragung %1 kann nicht gelesen werden!")
                              .arg(QDir::toNativeSeparators(path)));
        const QByteArray head = f.read(16);
        if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
            return refuse(
                QStringLiteral("Die Datei %1 ist keine Befragung!").arg(QDir::toNativeSeparators(path)));
    }

    // One program at a time writes a survey: the lock lives as long as the connection. Where no
    // lock can be made, no journal can be made either: the survey is then only read, never
    // written as if the lock were held.
    auto lock = std::make_unique<TSurveyLock>(path + QStringLiteral(".lock"));
    switch (lock->tryLock()) {
    case TSurveyLock::Result::Locked:
        break;
    case TSurveyLock::Result::HeldByOther:
        return refuse(SurveyHeldMessage(lock->Holder()));
    case TSurveyLock::Result::NotPossible:
        lock.reset();
        break;
    }

    if (!fFragenDB.open(path, lock ? SqlDatabase::OpenMode::ReadWrite : SqlDatabase::OpenMode::ReadOnly))
        return refuse(QStringLiteral("Die Befragung %1 ist beschädigt und kann nicht geöffnet werden!\r\n%2")
                          .arg(QDir::toNativeSeparators(path), fFragenDB.lastError()));
    bool ok = false;
    const QVariant check = fFragenDB.scalar(QStringLiteral("PRAGMA quick_check"), {}, &ok);
    if (!ok || check.toString() != QLatin1String("ok")) {
        const QString err = ok ? check.toString() : fFragenDB.lastError();
        fFragenDB.close();
        return refuse(QStringLiteral("Die Befragung %1 ist beschädigt und kann nicht geöffnet werden!\r\n%2")
                          .arg(QDir::toNativeSeparators(path), err));
    }
    if (!fFragenDB.tableExists(TblQuestions) || !fFragenDB.tableExists(TblInfo)) {
        fFragenDB.close();
        return refuse(
            QStringLiteral("Die Datei %1 ist keine Befragung!").arg(QDir::toNativeSeparators(path)));
    }
    fLock = std::move(lock);
    return true;
}

void TSurveyFiles::FragenDBDisconnect() {
    TableF.close();
    tblInfo.close();
    tblProps.close();
    fFragenDB.close();
    if (fLock) {
        fLock->unlock();
        fLock.reset();
    }
}

bool TSurveyFiles::AntwortenDBConnect() {
    if (fAntwortenDB.isOpen())
        return true;
    if (fAntDateiName.isEmpty() || !QFileInfo(fAntDateiName).isFile())
        return fail(QStringLiteral("Die Antwortdatei %1 wurde nicht gefunden!")
                        .arg(QDir::toNativeSeparators(fAntDateiName)));
    // A damaged file is never used as if it were whole (opening a survey offers its repair).
    const QString schaden = AntwortenSchaden(fAntDateiName);
    if (!schaden.isEmpty())
        return fail(QStringLiteral("Die Antwortdatei %1 ist beschädigt!\r\n%2")
                        .arg(QDir::toNativeSeparators(fAntDateiName), schaden));
    // Without the survey's lock (a folder where none can be made) the answers are only read.
    const bool gesperrt = fLock != nullptr || !fFragenDB.isOpen();
    if (!fAntwortenDB.open(fAntDateiName,
                           gesperrt ? SqlDatabase::OpenMode::ReadWrite : SqlDatabase::OpenMode::ReadOnly))
        return fail(fAntwortenDB.lastError());
    fAntwortenHeil = true;
    return true;
}

void TSurveyFiles::AntwortenDBDisconnect() {
    TableA.close();
    TableOA.close();
    tblEva.close();
    TableSks.close();
    tblSig.close();
    if (!fAntwortenDB.isOpen())
        return;
    // A file that was whole when connected and that this connection never found damaged was
    // changed since only through SQLite: its state at a clean close is remembered as whole.
    const QString path = fAntwortenDB.path();
    const bool heil = fAntwortenHeil && !fAntwortenDB.damageSeen();
    const bool ohneSync = heil && fAntwortenDB.scalar(QStringLiteral("PRAGMA synchronous")).toInt() == 0;
    fAntwortenDB.close();
    fAntwortenHeil = false;
    if (heil) {
        TPruefstand::Festhalten(path, ohneSync);
        fGeprueft = TPruefstand::Stand(path);
    } else {
        TPruefstand::Vergessen(path);
        fGeprueft.clear();
    }
}

bool TSurveyFiles::ensureAntwortenDB() {
    return fAntwortenDB.isOpen() || AntwortenDBConnect();
}

SqlDatabase* TSurveyFiles::dbFor(const QString& table) {
    if (isAnswersTable(table))
        return ensureAntwortenDB() ? &fAntwortenDB : nullptr;
    return fFragenDB.isOpen() ? &fFragenDB : nullptr;
}

void TSurveyFiles::refreshOpenTables() {
    for (SqlTable* t : {&TableF, &tblInfo, &tblProps, &TableA, &TableOA, &tblEva, &TableSks, &tblSig})
        if (t->isOpen())
            t->refreshFields();
}

bool TSurveyFiles::AntwortenGeprueft(const QString& path) const {
    const QString stand = TPruefstand::Stand(path);
    return !stand.isEmpty() && (stand == fGeprueft || TPruefstand::Bekannt(path));
}

void TSurveyFiles::AntwortenAlsGeprueftMerken(const QString& path) { fGeprueft = TPruefstand::Stand(path); }

QString TSurveyFiles::AntwortenSchaden(const QString& path) {
    const bool bekannt = AntwortenGeprueft(path);
    const QString schaden = DatenbankSchaden(path, bekannt ? 0 : GanzPruefen);
    if (!schaden.isEmpty()) {
        TPruefstand::Vergessen(path);
        fGeprueft.clear();
    } else if (!bekannt) {
        AntwortenAlsGeprueftMerken(path);
    }
    return schaden;
}

QString TSurveyFiles::DatenbankSchaden(const QString& path, qint64 pageCheckBytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return f.errorString();
    const qint64 groesse = f.size();
    if (groesse == 0)
        return QStringLiteral("Die Datei ist leer.");
    const QByteArray kopf = f.read(100);
    f.close();
    if (kopf.size() < 100 || !kopf.startsWith(QByteArray("SQLite format 3\0", 16)))
        return QStringLiteral("Die Datei ist keine Datenbank.");
    auto zahl = [&](int at, int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(kopf.at(at + i));
        return v;
    };
    const qint64 seite = zahl(16, 2) == 1 ? 65536 : zahl(16, 2);
    if (seite < 512 || (seite & (seite - 1)) != 0)
        return QStringLiteral("Der Kopf der Datei ist beschädigt.");
    // The page count in the header holds while its "valid for" number equals the change counter.
    const qint64 seiten = zahl(28, 4);
    if (groesse % seite != 0 || (zahl(92, 4) == zahl(24, 4) && seiten > 0 && groesse < seiten * seite))
        return QStringLiteral("Die Datei ist unvollständig.");
    // Opened for writing where it can be, so that a journal left by a crash is played back (a
    // read-only connection would see such a file as unreadable).
    SqlDatabase db;
    const bool schreibbar = QFileInfo(path).isWritable() && QFileInfo(QFileInfo(path).absolutePath()).isWritable();
    if (!db.open(path, schreibbar ? SqlDatabase::OpenMode::ReadWrite : SqlDatabase::OpenMode::ReadOnly))
        return db.lastError();
    bool ok = false;
    db.scalar(QStringLiteral("SELECT count(*) FROM sqlite_schema"), {}, &ok);
    if (!ok)
        return db.lastError();
    if (groesse <= pageCheckBytes) {
        // Some seconds for a survey of a million records: the progress window stays alive meanwhile.
        TProgressScope fortschritt(QStringLiteral("%1 wird geprüft ...").arg(QFileInfo(path).fileName()), 0);
        qint64 schritte = 0;
        db.setProgressHandler(1000000, [&] {
            fortschritt.step(++schritte);
            return true;
        });
        const QVariant pruefung = db.scalar(QStringLiteral("PRAGMA quick_check"), {}, &ok);
        db.setProgressHandler(0, {});
        if (!ok)
            return db.lastError();
        if (pruefung.toString() != QLatin1String("ok"))
            return pruefung.toString();
    }
    return {};
}

bool TSurveyFiles::isField(const QString& table, const QString& field) {
    SqlDatabase* db = dbFor(table);
    return db && db->hasField(table, field);
}

bool TSurveyFiles::TestwriteTableF() {
    if (!fFragenDB.isOpen() || fFragenDB.isReadOnly() || !fFragenDB.tableExists(TblInfo))
        return false;
    if (fFragenDB.inTransaction())
        return true;
    // Taking the write lock needs write access to the file; nothing is changed.
    if (!fFragenDB.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    fFragenDB.exec(QStringLiteral("ROLLBACK"));
    return true;
}

// --------------------------------------------------------------------------- opening and closing

void TSurveyFiles::BefragungSchliessen() {
    AntwortenDBDisconnect();
    fAntDateiName.clear();
    FragenDBDisconnect();
    fFragebogenDateiName.clear();
    fFreiAntDateiName.clear();
}

// ------------------------------------------------------------------------------- temporary copies

bool TSurveyFiles::TemporaerKopie(const QString& fileName, QString* error) {
    if (!QFileInfo::exists(fileName))
        return true;
    return CopyFileBlockwise(fileName, fileName + QStringLiteral(".tmp"), error);
}

bool TSurveyFiles::RueckgaengigVonKopie(const QString& fileName, QString* error) {
    const QString tmp = fileName + QStringLiteral(".tmp");
    if (!QFileInfo::exists(tmp))
        return true;
    // The copy is written beside the file and takes its name only when whole; the backup goes
    // only after that. On a failure both stay as they are.
    QString grund;
    if (!CopyFileBlockwise(tmp, fileName, &grund) || QFileInfo(fileName).size() != QFileInfo(tmp).size()) {
        if (error)
            *error = QStringLiteral("Die Datei %1 konnte nicht aus ihrer Sicherung %2 wiederhergestellt werden!\r\n%3\r\n"
                                    "Die Datei und ihre Sicherung bleiben erhalten.")
                         .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(tmp), grund);
        return false;
    }
    // A journal left by the changed file would be played into the restored one.
    QFile::remove(fileName + QStringLiteral("-journal"));
    QFile::remove(tmp);
    return true;
}

void TSurveyFiles::LoescheTempDateien() {
    if (fFragebogenDateiName.isEmpty())
        return;
    QFile::remove(SurveyFile(ExtFragen) + QStringLiteral(".tmp"));
    QFile::remove(SurveyFile(ExtAntworten) + QStringLiteral(".tmp"));
}

int TSurveyFiles::HoleVariablenAnzahl() {
    if (!fFragenDB.isOpen())
        return 0;
    return fFragenDB.scalar(QStringLiteral("SELECT variablescount FROM info LIMIT 1")).toInt();
}
bool TSurveyFiles::UpdateFrageanzahl(bool neuIndex) {
    if (!fFragenDB.isOpen())
        return false;
    TimingLog(QStringLiteral("ABS_.._X10 Zeile 839 - TableF active=false"));
    if (neuIndex)
        SetFragenIndex(true);
    fMerkmalAnzahl = static_cast<int>(qMax<qint64>(0, fFragenDB.recordCount(TblQuestions)));
    const int vars = qBound(0, HoleVariablenAnzahl(), fMerkmalAnzahl);
    fFrageAnzahl = fMerkmalAnzahl - vars;
    TimingLog(TableF.isOpen() ? QStringLiteral("ABS_.._X10 Zeile 849 - TableF active")
                              : QStringLiteral("ABS_.._X10 Zeile 850 - TableF active=false"));
    return true;
}
void TSurveyFiles::SetFragenIndex(bool setzen) {
    if (!fFragenDB.isOpen() || fFragenDB.isReadOnly())
        return;
    // SQLite keeps an index current by itself: it is made once and never rebuilt.
    if (setzen)
        fFragenDB.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS nridx ON questions (Nr)"));
    else
        fFragenDB.exec(QStringLiteral("DROP INDEX IF EXISTS nridx"));
}
void TSurveyFiles::MakeAntFeldListe() {
    fAntFelder.clear();
    fAntFelder << fmarkFeld;
    if (!fFragenDB.isOpen())
        return;
    UpdateFrageanzahl(false);
    QHash<int, int> refByNr;
    SqlQuery qr(fFragenDB, QStringLiteral("SELECT Nr, RefNrQ FROM questions"));
    if (qr.exec())
        while (qr.next())
            if (!refByNr.contains(static_cast<int>(qr.intValue(0))))
                refByNr.insert(static_cast<int>(qr.intValue(0)), static_cast<int>(qr.intValue(1)));
    for (int i = 1; i <= fMerkmalAnzahl; ++i)
        fAntFelder << AntFeldName(refByNr.value(i, 0));
}
