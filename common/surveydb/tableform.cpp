// The frame of the survey database module: connections with the survey lock, file names, opening
// and closing a survey, table groups with their side files, temporary copies and the field test.
#include "common/surveydb/tableform.h"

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
