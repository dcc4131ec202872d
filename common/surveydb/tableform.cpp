// The frame of the survey database module: connections with the survey lock, file names, opening
// and closing a survey, table groups with their side files, temporary copies and the field test.
#include "common/surveydb/tableform.h"

#include "common/base/pathutils.h"
#include "common/base/prompt.h"
#include "common/surveydb/surveyschema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace SurveySchema;

TTableForm* TableForm = nullptr;

namespace {

const QString MsgBereitsGeoeffnet = QStringLiteral("Diese Befragung ist bereits geöffnet!");

QString changeExtension(const QString& path, const QString& ext) {
    if (path.isEmpty())
        return {};
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot > slash + 1 ? path.left(dot) : path;
    return stem + QLatin1Char('.') + ext;
}

bool isAnswersTable(const QString& table) {
    static const QStringList answersTables = {TblAnswers,  TblOpenAnswers, TblEvalists, TblSkalenstarts,
                                              TblSignatur, TblVariables,   TblItems};
    return answersTables.contains(table, Qt::CaseInsensitive);
}

} // namespace

TTableForm::TTableForm()
    : TableF(fFragenDB, TblQuestions), tblInfo(fFragenDB, TblInfo), tblProps(fFragenDB, TblProps),
      TableA(fAntwortenDB, TblAnswers), TableOA(fAntwortenDB, TblOpenAnswers), tblEva(fAntwortenDB, TblEvalists),
      TableSks(fAntwortenDB, TblSkalenstarts), tblSig(fAntwortenDB, TblSignatur) {}

TTableForm::~TTableForm() {
    AntwortenDBDisconnect();
    FragenDBDisconnect();
}

bool TTableForm::fail(const QString& text) {
    fLastError = text;
    return false;
}

// ------------------------------------------------------------------------------------------ names

void TTableForm::SetFragebogenDateiName(const QString& qdfPath) {
    AntwortenDBDisconnect();
    FragenDBDisconnect();
    fFragebogenDateiName = qdfPath;
    fAntDateiName = changeExtension(qdfPath, ExtAntworten);
}

QString TTableForm::SurveyFile(const QString& ext) const { return changeExtension(fFragebogenDateiName, ext); }
QString TTableForm::GetAntDateiName() const { return SurveyFile(ExtAntworten); }
QString TTableForm::GetConfigName() const { return SurveyFile(ExtConfig); }
QString TTableForm::GetFilterListName() const { return SurveyFile(ExtFilter); }
QString TTableForm::TanDateiName() const { return SurveyFile(ExtTan); }

QString TTableForm::FreieName() const {
    if (fFragebogenDateiName.isEmpty())
        return {};
    return QFileInfo(SurveyFile(ExtFrei)).fileName();
}

QString TTableForm::GetFragebogenOrdner() const {
    if (fFragebogenDateiName.isEmpty())
        return {};
    QString dir = QFileInfo(fFragebogenDateiName).path();
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

QString TTableForm::GetFragebogenName() const { return QFileInfo(fFragebogenDateiName).fileName(); }

QString TTableForm::GetfbgName() const {
    QString name = GetFragebogenName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name = name.left(dot);
    return name.toLower();
}

void TTableForm::SetPfad(const QString& folder) {
    QString dir = folder;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    SetFragebogenDateiName(dir + GetFragebogenName());
}

void TTableForm::SetTabelle(const QString& fileName) { SetFragebogenDateiName(GetFragebogenOrdner() + fileName); }

// ------------------------------------------------------------------------------------ connections

bool TTableForm::FragenDBConnect(bool quiet) {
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
        return refuse(QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(path)));

    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return refuse(QStringLiteral("Die Befragung %1 kann nicht gelesen werden!").arg(QDir::toNativeSeparators(path)));
        const QByteArray head = f.read(16);
        if (!head.isEmpty() && head != QByteArray("SQLite format 3\0", 16))
            return refuse(QStringLiteral("Die Datei %1 ist keine Befragung!").arg(QDir::toNativeSeparators(path)));
    }

    // One program at a time writes a survey: the lock lives as long as the connection.
    auto lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    lock->setStaleLockTime(0);
    bool locked = lock->tryLock(0);
    if (!locked) {
        if (lock->error() == QLockFile::LockFailedError)
            return refuse(MsgBereitsGeoeffnet);
        lock.reset(); // a folder without write access: no lock, the survey is read only anyway
    }

    if (!fFragenDB.open(path, SqlDatabase::OpenMode::ReadWrite))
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
        return refuse(QStringLiteral("Die Datei %1 ist keine Befragung!").arg(QDir::toNativeSeparators(path)));
    }
    fLock = std::move(lock);
    return true;
}

void TTableForm::FragenDBDisconnect() {
    TableF.close();
    tblInfo.close();
    tblProps.close();
    fFragenDB.close();
    if (fLock) {
        fLock->unlock();
        fLock.reset();
    }
}

bool TTableForm::AntwortenDBConnect() {
    if (fAntwortenDB.isOpen())
        return true;
    if (fAntDateiName.isEmpty() || !QFileInfo(fAntDateiName).isFile())
        return fail(QStringLiteral("Die Antwortdatei %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(fAntDateiName)));
    if (!fAntwortenDB.open(fAntDateiName, SqlDatabase::OpenMode::ReadWrite))
        return fail(fAntwortenDB.lastError());
    return true;
}

void TTableForm::AntwortenDBDisconnect() {
    TableA.close();
    TableOA.close();
    tblEva.close();
    TableSks.close();
    tblSig.close();
    fAntwortenDB.close();
}

bool TTableForm::ensureAntwortenDB() { return fAntwortenDB.isOpen() || AntwortenDBConnect(); }

SqlDatabase* TTableForm::dbFor(const QString& table) {
    if (isAnswersTable(table))
        return ensureAntwortenDB() ? &fAntwortenDB : nullptr;
    return fFragenDB.isOpen() ? &fFragenDB : nullptr;
}

void TTableForm::refreshOpenTables() {
    for (SqlTable* t : {&TableF, &tblInfo, &tblProps, &TableA, &TableOA, &tblEva, &TableSks, &tblSig})
        if (t->isOpen())
            t->refreshFields();
}

bool TTableForm::isField(const QString& table, const QString& field) {
    SqlDatabase* db = dbFor(table);
    return db && db->hasField(table, field);
}

bool TTableForm::TestwriteTableF() {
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

bool TTableForm::BefragungOeffnen(const QString& path) {
    BefragungSchliessen();
    SetFragebogenDateiName(changeExtension(QDir::cleanPath(path), ExtFragen));
    SetDataFolder(QFileInfo(fFragebogenDateiName).absolutePath());
    if (!FragenDBConnect()) {
        const QString err = fLastError;
        fFragebogenDateiName.clear();
        fAntDateiName.clear();
        fLastError = err;
        return false;
    }
    UpdateFrageanzahl(false);
    if (TestwriteTableF())
        CheckNeueFelder();
    if (!FragenEinlesen(false))
        return false;

    const QString qda = GetAntDateiName();
    if (!QFileInfo::exists(qda))
        MakeAntDatei(qda, fFrageAnzahl);
    fAntDateiName = qda;
    ExtractList(TblProps, ExtConfig);
    OpenAntDatei(fFragebogenDateiName, fFrageAnzahl);
    TableF.close();
    QCoreApplication::processEvents();
    if (!QFileInfo::exists(qda) || !ensureAntwortenDB() || !fAntwortenDB.tableExists(TblAnswers))
        return false;
    return fAntwortenDB.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM answers)")).toBool();
}

void TTableForm::BefragungSchliessen() {
    AntwortenDBDisconnect();
    fAntDateiName.clear();
    FragenDBDisconnect();
    fFragebogenDateiName.clear();
    fFreiAntDateiName.clear();
}

bool TTableForm::FragenDBOeffnen(const QString& qdfPath) {
    if (!QFileInfo::exists(qdfPath))
        return fail(QStringLiteral("Die Befragung %1 wurde nicht gefunden!").arg(QDir::toNativeSeparators(qdfPath)));
    SetFragebogenDateiName(QDir::cleanPath(qdfPath));
    if (!FragenDBConnect())
        return false;
    UpdateFrageanzahl(false);
    TableF.open();
    tblInfo.open();
    return true;
}

bool TTableForm::AntwortenDBOeffnen() {
    const QString qda = GetAntDateiName();
    if (qda.isEmpty() || !QFileInfo::exists(qda))
        return false;
    AntwortenDBDisconnect();
    fAntDateiName = qda;
    if (!AntwortenDBConnect() || !fAntwortenDB.tableExists(TblAnswers))
        return false;
    // At least two records: the first two rows are enough to tell.
    if (fAntwortenDB.scalar(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM answers LIMIT 2)")).toInt() < 2)
        return false;
    TableA.open();
    if (fAntwortenDB.tableExists(TblOpenAnswers))
        TableOA.open();
    return true;
}

void TTableForm::SetFragenActive(bool open) {
    if (!open) {
        ImportList(TblProps, ExtConfig, true);
        TableF.close();
        tblInfo.close();
        tblProps.close();
        return;
    }
    if (!fFragenDB.isOpen() && !FragenDBConnect())
        return;
    ExtractList(TblProps, ExtConfig);
    TableF.open();
    tblInfo.open();
    tblProps.open();
}

void TTableForm::SetAllActive(bool open) {
    if (!open) {
        ImportList(TblProps, ExtConfig, true);
        ImportList(TblEvalists, ExtFilter, true);
        TableF.close();
        TableA.close();
        TableOA.close();
        tblInfo.close();
        tblProps.close();
        return;
    }
    if (!fFragenDB.isOpen() && !FragenDBConnect())
        return;
    ExtractList(TblProps, ExtConfig);
    ExtractList(TblEvalists, ExtFilter);
    TableF.open();
    tblInfo.open();
    tblProps.open();
    if (ensureAntwortenDB()) {
        TableA.open();
        TableOA.open();
    }
}

void TTableForm::BefragungBenennen(const QString& qdfPath) {
    SetAllActive(false);
    SetFragebogenDateiName(qdfPath);
    QCoreApplication::processEvents();
}

// ------------------------------------------------------------------------------- temporary copies

void TTableForm::TemporaerKopie(const QString& fileName) {
    if (!QFileInfo::exists(fileName))
        return;
    const QString tmp = fileName + QStringLiteral(".tmp");
    QFile::remove(tmp);
    QFile::copy(fileName, tmp);
    QCoreApplication::processEvents();
}

void TTableForm::RueckgaengigVonKopie(const QString& fileName) {
    const QString tmp = fileName + QStringLiteral(".tmp");
    if (!QFileInfo::exists(tmp))
        return;
    QFile::remove(fileName);
    QFile::remove(fileName + QStringLiteral("-journal"));
    QFile::copy(tmp, fileName);
    QCoreApplication::processEvents();
    QFile::remove(tmp);
}

void TTableForm::LoescheTempDateien() {
    if (fFragebogenDateiName.isEmpty())
        return;
    QFile::remove(SurveyFile(ExtFragen) + QStringLiteral(".tmp"));
    QFile::remove(SurveyFile(ExtAntworten) + QStringLiteral(".tmp"));
}
