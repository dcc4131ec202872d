// Creating a survey's databases and bringing older ones up to date: the new survey, the table
// creators of both databases, the signature, the scale-offset table, the field adders and the check
// that adds every newer field an older survey lacks.
#include "common/surveydb/surveytables.h"
#include "common/base/prompt.h"
#include "common/base/trash.h"
#include "common/settings/inifile.h"
#include "common/surveydb/sidelists.h"
#include "common/surveydb/surveyfiles.h"
#include "common/surveydb/surveyschema.h"
#include "platform/file/atomicfile.h"
#include "platform/file/gruppenordner.h"

#include "common/base/pathutils.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltransaction.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cstring>
#include <cerrno>
#include <QRandomGenerator>

#include <functional>

using namespace SurveySchema;

namespace {

// Table and column names cannot be bound as ? parameters, so the statements here that build names
// into their text quote them first.
QString q(const QString& name) {
    return SqlDatabase::quoteIdentifier(name);
}

SqlField makeField(const QString& name, const QString& kind) {
    SqlField f;
    f.name = name;
    f.type = kind;
    return f;
}

// The side files must go together with the database. SQLite looks for them by name, and a -journal
// or -wal left beside a new database of the same name could be applied to it. A file that is not
// there is passed over, as the results of remove() are not used.
void removeDatabaseFile(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
}

} // namespace

// Both objects are held by reference and have to outlive this one. The open databases, the lock
// and the field list live in files, so the methods here work on shared state.
TSurveyTables::TSurveyTables(TSurveyFiles& files, TSideLists& lists) : files(files), lists(lists) {}

// ------------------------------------------------------------------------------------- new survey

bool TSurveyTables::FragebogenNeu(const QString& qdfPath, bool plusErsteFrage) {
    // The steps run in a fixed order: the user's consent, closing the open survey, the lock,
    // clearing old files, the tables, the settings files, and last the optional first question.
    // The old survey's files stay untouched until the user has agreed and the lock is held.
    const QString path = QDir::cleanPath(qdfPath);
    if (QFileInfo::exists(path)) {
        const QString text = QStringLiteral("Die Befragung %1 ist bereits vorhanden\r\n\r\nLöschen?")
                                 .arg(QDir::toNativeSeparators(path));
        // Any reply but Yes ends the method before the open survey is closed, so nothing has
        // changed by then.
        if (AskUser(text, mtWarning, mbYesNo) != mrYes)
            return files.fail(QStringLiteral("abgebrochen"));
    }
    files.BefragungSchliessen();

    // A survey that another program holds is not replaced under it.
    OrdnerAnlegen(QFileInfo(path).absolutePath());
    // The lock stays in this local pointer until the new database is open. An earlier return
    // destroys the lock object with it, so a failed attempt leaves no lock in files.
    auto lock = std::make_unique<TSurveyLock>(path + QStringLiteral(".lock"));
    switch (lock->tryLock()) {
    case TSurveyLock::Result::Locked:
        break;
    case TSurveyLock::Result::HeldByOther: {
        const QString text = SurveyHeldMessage(lock->Holder());
        AskUser(text, mtError, mbOK);
        return files.fail(text);
    }
    case TSurveyLock::Result::NotPossible:
        return files.fail(lock->errorString());
    }

    OrdnerAnlegen(QFileInfo(path).absolutePath());
    // An answers database left at the new survey's place belongs to no question of it: it goes to
    // the desktop trash (deleted with the old survey when the user agreed to that and there is no
    // trash), so the new survey never finds answers of others under its reference numbers.
    const QString altQda = QFileInfo(path).dir().filePath(QFileInfo(path).completeBaseName() + QStringLiteral(".qda"));
    // completeBaseName() strips just the last extension, so a survey a.b.qdf is matched with
    // a.b.qda and not with a.qda.
    if (QFileInfo::exists(altQda)) {
        QString fehler;
        // The trash is tried first. Deleting for good is the second choice and needs the old
        // survey file to be still there, because its presence means the user answered Yes above.
        // That is why this block has to come before removeDatabaseFile(path). With no old survey
        // nobody was asked, so a failed move to the trash ends the creation.
        if (!MoveFileToTrash(altQda, nullptr, &fehler) && !(QFileInfo::exists(path) && QFile::remove(altQda))) {
            AskUser(fehler, mtError, mbOK);
            return files.fail(fehler);
        }
    }
    removeDatabaseFile(path);
    // For the answers database just the name is set here. The file itself is built by
    // AntwortenNeu.
    files.fFragebogenDateiName = path;
    files.fAntDateiName = files.SurveyFile(ExtAntworten);
    if (!files.fFragenDB.open(path, SqlDatabase::OpenMode::ReadWriteCreate))
        return files.fail(files.fFragenDB.lastError());
    // From here on files owns the lock, and the survey stays locked after this method returns.
    files.fLock = std::move(lock);

    {
        // The four tables come into being together or not at all. The creators have already passed
        // their error to files.fail(), so a plain false is enough here, while a failed commit
        // still has to be reported.
        SqlTransaction tr(files.fFragenDB);
        if (!CreateTableF() || !CreateTableProps() || !CreateTableInfo(QFileInfo(path).fileName()) ||
            !CreateTablePictures())
            return false;
        if (!tr.commit())
            return files.fail(files.fFragenDB.lastError());
    }

    // Default form options of the installation.
    const QString defaultCfg = InstallFolder() + QStringLiteral("orvanto4-default.cfg");
    // The default options are optional: without the file, or when the copy fails, the survey is
    // still created. The old options file is removed first because QFile::copy() does not
    // overwrite an existing target.
    if (QFileInfo::exists(defaultCfg)) {
        QFile::remove(files.GetConfigName());
        if (QFile::copy(defaultCfg, files.GetConfigName())) {
            GruppenrechteGeben(files.GetConfigName());
            lists.ImportPropsLists(true);
        }
    }

    // Data-collection-point settings of the new survey: TAN use off.
    const QString edq = files.SurveyFile(ExtEdq);
    // Settings left from an earlier survey of the same name must not carry over, so the file is
    // started afresh. A failed write is noted in fLastError but does not stop the creation.
    QFile::remove(edq);
    TIniFile ini(edq);
    ini.writeString(QStringLiteral("security"), QStringLiteral("Tan"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("security"), QStringLiteral("Tanrep"), QStringLiteral("0"));
    QString err;
    if (!ini.updateFile(&err))
        files.fLastError = err;

    if (plusErsteFrage) {
        // The question and the count in info change in one transaction. CreateTableInfo wrote
        // questionscount = 0, and a question without the matching count would leave the two tables
        // in disagreement.
        SqlTransaction tr(files.fFragenDB);
        // The question text is the one bound value; the rest are fixed. With Typ 'f' and Itemcount
        // 1, CreateTableOA later gives this question a text field of 255 characters. RefNrQ is not
        // in the list, so its value is left to the table definition.
        const bool ok = files.fFragenDB.exec(
            QStringLiteral(
                "INSERT INTO questions (Nr, Frage, Kurztext, Typ, Itemcount, Items, Shortitems, "
                "Ueberschrift, Kommentar, Minskala, Maxskala, MinWert, MaxWert, Stellen, Status, Gruppe, "
                "noSkala, noCenter, descending, Anleitung, Sonstiges, Variable, Varinfo, Spaltenmass, "
                "columns, picturelistRef, LinkListRef, different, Dropdown, Mandatory, Dropdowntext, "
                "bsiUeberschriftSize, bsiHinweisSize, bsiKommentarSize, bsiAnredeSize, bsiFrageSize, "
                "bsiItemSize, bsiHeadSize, bsiItemHeadSize, Datumsfeld, Datumsformat, Slider, "
                "SliderWertanzeige, SliderLabelanzeige, nurlesen, mitSprunginfo, hidden) VALUES "
                "(1, ?, '', 'f', 1, '', '', '', '', 1, 4, 0, 0, '0', 0, 0, '', 0, 0, '', 0, 0, '', 300, "
                "0, 0, 0, 1, 0, 0, '', 1, 1, 1, 1, 1, 1, 1, 1, 0, 'TT.MM.JJJJ', 0, 0, 0, 0, 0, 0)"),
            {DefaultFragetext});
        if (!ok || !files.fFragenDB.exec(QStringLiteral("UPDATE info SET questionscount = 1")) ||
            !tr.commit())
            return files.fail(files.fFragenDB.lastError());
    }
    files.UpdateFrageanzahl(false);
    return true;
}

// Existing questions are lost, as the table is dropped first. There is no transaction in here:
// FragebogenNeu puts one around all its creators, and another caller who needs all or nothing has
// to do the same.
bool TSurveyTables::CreateTableF() {
    files.fFragenDB.exec(QStringLiteral("DROP TABLE IF EXISTS questions"));
    if (!files.fFragenDB.createTable(TblQuestions, QuestionsFields()) ||
        !files.fFragenDB.exec(QStringLiteral("CREATE INDEX %1 ON questions (RefNrQ)").arg(q(IdxIdNr))))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

bool TSurveyTables::CreateTableInfo(const QString& fileName) {
    // The title is the file name without its extension (its last four characters).
    const QString name = QFileInfo(fileName).fileName();
    // For "Umfrage.qdf" the length is 11, so the first 7 characters give "Umfrage". qMax matters
    // for names shorter than four characters: left() with a negative count would return the whole
    // name instead of an empty title.
    const QString title = name.left(qMax(0, name.size() - 4));
    // The table is made anew and gets exactly one record. AddIntField and AddFloatField fit this
    // shape, as they write their value to the first record of a table.
    if (!files.fFragenDB.exec(QStringLiteral("DROP TABLE IF EXISTS info")) ||
        !files.fFragenDB.exec(CreateInfoSql()) ||
        !files.fFragenDB.exec(
            QStringLiteral("INSERT INTO info (version, questname, header, questionscount, "
                           "variablescount, status, colwidth, tanrepref) VALUES (?, ?, ?, 0, 0, 0, 300, 0)"),
            {AktuelleVersion, title, QStringLiteral("Fragebogen: ") + title}))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

bool TSurveyTables::CreateTableProps() {
    files.fFragenDB.exec(QStringLiteral("DROP TABLE IF EXISTS props"));
    if (!files.fFragenDB.createTable(TblProps, PropsFields()))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

bool TSurveyTables::CreateTablePictures() {
    if (!files.fFragenDB.exec(QStringLiteral("DROP TABLE IF EXISTS pictures")) ||
        !files.fFragenDB.exec(CreatePicturesSql()))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

// FragebogenNeu does not create this table, so the call can come at another time and checks for
// itself that a survey is open. An existing picture list is dropped with its contents.
bool TSurveyTables::CreateTablePictureList() {
    if (!files.fFragenDB.isOpen())
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (!files.fFragenDB.exec(QStringLiteral("DROP TABLE IF EXISTS picturelist")) ||
        !files.fFragenDB.exec(CreatePictureListSql()))
        return files.fail(files.fFragenDB.lastError());
    return true;
}

// ---------------------------------------------------------------------------------- answers database

bool TSurveyTables::AntwortenNeu(const QString& qdaPath, int felder) {
    // The database is built under a temporary name, closed, renamed to its final name and opened
    // again. The field list is refreshed at the start, since CreateTableA takes its columns from
    // it.
    files.AntwortenDBDisconnect();
    files.MakeAntFeldListe();
    const QString path = QDir::cleanPath(qdaPath);
    const QString ordner = QFileInfo(path).absolutePath();
    OrdnerAnlegen(ordner);
    files.fAntDateiName = path;
    // The new database is built under a name of its own and takes the answers file's name only
    // when complete: a full disk leaves no half-made file and the old file (if any) whole.
    QString neu;
    // The temporary file lies in the target folder because rename() cannot move a file to another
    // file system. exists() follows links and is false for a link whose target is gone, so links
    // are tested separately.
    do
        neu = ordner + QStringLiteral("/.") + QFileInfo(path).fileName() + QLatin1Char('.') +
              QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".neu");
    while (QFileInfo::exists(neu) || QFileInfo(neu).isSymLink());
    SqlDatabase& db = files.fAntwortenDB;
    // This is the common way out while the file is still under its temporary name. The error is
    // read before the database is closed, and only neu is removed, so an older answers file at
    // path stays as it was. The result is false, ready to be returned.
    auto abbrechen = [&] {
        const QString grund = db.lastError();
        const bool voll = db.lastErrorDiskFull();
        files.AntwortenDBDisconnect();
        removeDatabaseFile(neu);
        // The two-argument arg() fills %1 and %2 in one pass, so a path that itself contains "%2"
        // is not filled in a second time.
        return files.fail(voll ? QStringLiteral("Die Antwortdatei %1 kann nicht angelegt werden: Der Datenträger ist voll!")
                                     .arg(QDir::toNativeSeparators(path))
                               : QStringLiteral("Die Antwortdatei %1 kann nicht angelegt werden!\r\n%2")
                                     .arg(QDir::toNativeSeparators(path), grund));
    };
    if (!db.open(neu, SqlDatabase::OpenMode::ReadWriteCreate))
        return abbrechen();
    // The nearest valid page size to the 10000 bytes the answers database was designed for.
    db.exec(QStringLiteral("PRAGMA page_size = 8192"));
    // The flag is declared outside the block so that the transaction object is gone before
    // abbrechen() closes the database.
    bool angelegt = false;
    {
        SqlTransaction tr(db);
        // The chain stops at the first failure and the commit is its last link, so angelegt is
        // true only when everything was written. Datasetidx allows a DatasetNr to repeat, while
        // Antrefidx refuses a second openanswers record with the same AntRef.
        angelegt = CreateTableA(felder) && CreateTableOA() && CreateTableEva() && CreateTableSignatur(QString()) &&
                   db.exec(QStringLiteral("CREATE INDEX Datasetidx ON answers (DatasetNr)")) &&
                   db.exec(QStringLiteral("CREATE UNIQUE INDEX Antrefidx ON openanswers (AntRef)")) && tr.commit();
    }
    if (!angelegt)
        return abbrechen();
    // The database must be closed before the rename. SQLite names its journal after the path it
    // opened, so a connection kept open would go on writing one under the temporary name.
    files.AntwortenDBDisconnect();
    // rename() replaces an existing file in one step, so path holds either the old database or the
    // complete new one. errno is saved at once because the clean-up calls that follow can
    // overwrite it.
    if (::rename(QFile::encodeName(neu).constData(), QFile::encodeName(path).constData()) != 0) {
        const int err = errno;
        removeDatabaseFile(neu);
        return files.fail(QStringLiteral("Die Antwortdatei %1 kann nicht angelegt werden!\r\n%2")
                              .arg(QDir::toNativeSeparators(path), SystemFehlerText(err)));
    }
    // A journal of the file that was replaced belongs to it, not to the new one.
    QFile::remove(path + QStringLiteral("-journal"));
    // Opened without the create mode, so a file that has gone missing is an error and does not
    // turn into an empty database.
    if (!db.open(path, SqlDatabase::OpenMode::ReadWrite))
        return files.fail(db.lastError());
    files.fAntwortenHeil = true; // made whole right here
    files.refreshOpenTables();
    return true;
}

bool TSurveyTables::CreateTableA(int felder) {
    if (!files.ensureAntwortenDB())
        return false;
    if (files.fFragenDB.isOpen() || files.fAntFelder.isEmpty())
        files.MakeAntFeldListe();
    QList<SqlField> fields = AnswersLeadingFields();
    // Every question and computed variable of the field list gets its field, also when the caller
    // counted the questions only: opening the survey checks for each of them and would otherwise
    // set the new answers database aside as not fitting.
    const int n = qMax(felder, static_cast<int>(files.fAntFelder.size()) - 1);
    for (int i = 1; i <= n && i < files.fAntFelder.size(); ++i)
        fields << makeField(files.fAntFelder.at(i), KindFloat);
    fields << AnswersTrailingFields();
    // An open reader on the table would make SQLite refuse the DROP, so the table object is closed
    // first. The other creators of this database do the same with theirs.
    files.TableA.close();
    files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS answers"));
    if (!files.fAntwortenDB.createTable(TblAnswers, fields))
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

bool TSurveyTables::CreateTableOA() {
    if (!files.ensureAntwortenDB())
        return false;
    // One free-text field per question that takes text: kind;R<ref>;length.
    QStringList entries;
    int textFields = 0;
    if (files.fFragenDB.isOpen()) {
        SqlQuery qr(files.fFragenDB,
                    QStringLiteral("SELECT Typ, Itemcount, Sonstiges, RefNrQ FROM questions ORDER BY Nr"));
        if (qr.exec()) {
            while (qr.next()) {
                const QString typ = qr.stringValue(0);
                // An empty type becomes a blank, which matches no case below, so such a question
                // gets no free-text field.
                const QChar t = typ.isEmpty() ? QLatin1Char(' ') : typ.at(0);
                QChar art;
                // The letters are case-sensitive: 'F' and 'f' are different types. F and M take
                // one text, a and w take one only if Sonstiges is set, and f takes a text for
                // exactly one item and a memo for any other count. For the remaining types art
                // stays null and the question is skipped.
                if (t == QLatin1Char('F') || t == QLatin1Char('M'))
                    art = QLatin1Char('z');
                else if ((t == QLatin1Char('a') || t == QLatin1Char('w')) && qr.intValue(2) != 0)
                    art = QLatin1Char('s');
                else if (t == QLatin1Char('f'))
                    art = qr.intValue(1) == 1 ? QLatin1Char('z') : QLatin1Char('m');
                if (art.isNull())
                    continue;
                if (art != QLatin1Char('m'))
                    ++textFields;
                // A question of type f with RefNrQ 12 gives "z;R12;255" for one item and "m;R12;0"
                // for three. A memo has no length limit, hence the 0.
                entries << QStringLiteral("%1;R%2;%3")
                               .arg(art)
                               .arg(qr.intValue(3))
                               .arg(art == QLatin1Char('m') ? 0 : 255);
            }
        }
    }
    // Record length estimate: 8 bytes per field plus 250 per text field; long records get
    // shorter text fields.
    const int estimate = 8 * static_cast<int>(entries.size()) + 250 * textFields;
    // With 50 entries, 40 of them text, the estimate is 400 + 10000 = 10400, so each text field
    // gets (10000 - 400) / 40 = 240 characters. With 40 entries, 38 of them text, it is 320 + 9500
    // = 9820 and the 255 stays. The test for textFields guards the division when there are only
    // memos.
    if (estimate >= 10000 && textFields > 0) {
        const int len = (10000 - 8 * static_cast<int>(entries.size())) / textFields;
        // Only the third part is replaced: "z;R12;255" becomes "z;R12;240". Memo entries keep
        // their 0.
        for (QString& e : entries)
            if (!e.startsWith(QLatin1Char('m')))
                e = e.section(QLatin1Char(';'), 0, 1) + QLatin1Char(';') + QString::number(len);
    }
    files.TableOA.close();
    files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS openanswers"));
    // The table starts with its key alone. The text columns are added afterwards by the same
    // method that adds a single field to an existing database, so both ways give the same column
    // types.
    if (!files.fAntwortenDB.createTable(TblOpenAnswers, {makeField(A::AntRef, KindInt)}))
        return files.fail(files.fAntwortenDB.lastError());
    FreiAntwortFelderAnlegen(entries);
    return true;
}

// Takes entries of the form kind;name;length. An unknown kind, an empty name or a column that
// already exists is skipped and does not count as a failure, so repeating a call adds nothing.
bool TSurveyTables::FreiAntwortFelderAnlegen(const QStringList& entries) {
    if (!files.ensureAntwortenDB())
        return false;
    bool ok = true;
    for (const QString& e : entries) {
        const QString kind = e.section(QLatin1Char(';'), 0, 0);
        const QString name = e.section(QLatin1Char(';'), 1, 1);
        const int len = e.section(QLatin1Char(';'), 2, 2).toInt();
        QString type;
        if (kind == QLatin1String("m"))
            type = KindMemo;
        else if (kind == QLatin1String("s") || kind == QLatin1String("t") || kind == QLatin1String("z"))
            type = KindText(len);
        if (type.isEmpty() || name.isEmpty() || files.fAntwortenDB.hasField(TblOpenAnswers, name))
            continue;
        // addColumn() stands before ok in the condition so that it still runs after an earlier
        // failure. The remaining fields are added, and the result is false if one of them failed.
        ok = files.fAntwortenDB.addColumn(TblOpenAnswers, makeField(name, type)) && ok;
    }
    // Tables that are already open were set up with the old columns, so they are refreshed after a
    // change of the schema. The field adders below do this too.
    files.refreshOpenTables();
    return ok;
}

// A call with 12, 80 and 's' becomes the entry "s;R12;80". For art 'm' the length has no effect.
bool TSurveyTables::FreiAntwortFeldAnlegen(int refNrQ, int laenge, QChar art) {
    return FreiAntwortFelderAnlegen({QStringLiteral("%1;R%2;%3").arg(art).arg(refNrQ).arg(laenge)});
}

// The table holds one record from the start, so later code can update it without first having to
// insert one.
bool TSurveyTables::CreateTableEva() {
    if (!files.ensureAntwortenDB())
        return false;
    files.tblEva.close();
    files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS evalists"));
    if (!files.fAntwortenDB.createTable(TblEvalists, EvalistsFields()) ||
        !files.fAntwortenDB.exec(
            QStringLiteral("INSERT INTO evalists (lastdataset, OAcleared) VALUES (0, 1)")))
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// Replaces an existing signature, so the table holds one record and the date is that of this call.
// AntwortenNeu passes no suite version.
bool TSurveyTables::CreateTableSignatur(const QString& suiteVersion) {
    if (!files.ensureAntwortenDB())
        return false;
    files.tblSig.close();
    if (!files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS signatur")) ||
        !files.fAntwortenDB.exec(CreateSignaturSql()) ||
        !files.fAntwortenDB.exec(
            QStringLiteral("INSERT INTO signatur (version, orvantover, neudatum) VALUES (?, ?, ?)"),
            {SignaturVersion, suiteVersion, QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}))
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// Returns version;orvantover;neudatum. The result is an empty string when there is no answers
// database, no signature table or no record. An empty suite version leaves two semicolons in a
// row, so the parts keep their positions.
QString TSurveyTables::CheckSignatur() {
    if (!files.ensureAntwortenDB() || !files.fAntwortenDB.tableExists(TblSignatur))
        return {};
    SqlQuery qr(files.fAntwortenDB,
                QStringLiteral("SELECT version, orvantover, neudatum FROM signatur LIMIT 1"));
    if (!qr.exec() || !qr.next())
        return {};
    return qr.stringValue(0) + QLatin1Char(';') + qr.stringValue(1) + QLatin1Char(';') + qr.stringValue(2);
}

bool TSurveyTables::CreateSkalenStartTable() {
    if (!files.ensureAntwortenDB())
        return false;
    files.MakeAntFeldListe();
    QList<SqlField> fields;
    for (int i = 1; i < files.fAntFelder.size(); ++i)
        fields << makeField(files.fAntFelder.at(i), KindFloat);
    files.TableSks.close();
    // Dropping, creating and filling belong together: after a failure the former table is still
    // there. FillSkalenStartTable and its own transaction run inside this one, so SqlTransaction
    // has to allow nesting.
    SqlTransaction tr(files.fAntwortenDB);
    files.fAntwortenDB.exec(QStringLiteral("DROP TABLE IF EXISTS skalenstarts"));
    // SQL has no table without columns, so a survey without answer fields gets the single
    // placeholder R0, which FillSkalenStartTable sets to 0.
    if (fields.isEmpty())
        fields << makeField(QStringLiteral("R0"), KindFloat);
    if (!files.fAntwortenDB.createTable(TblSkalenstarts, fields) || !FillSkalenStartTable() || !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

bool TSurveyTables::FillSkalenStartTable() {
    if (!files.ensureAntwortenDB() || !files.fFragenDB.isOpen())
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    // Scale offset per answer field: Minskala - 1 for a scale question, else 0.
    QHash<QString, double> offset;
    // A scale starting at 1 has the offset 0, one starting at 0 has -1 and one starting at 3 has
    // 2. The key is the name from AntFeldName(), which has to equal the column name in
    // skalenstarts for the value to be found.
    SqlQuery qr(files.fFragenDB, QStringLiteral("SELECT RefNrQ, Typ, Minskala FROM questions"));
    if (!qr.exec())
        return files.fail(qr.lastError());
    while (qr.next())
        offset.insert(AntFeldName(static_cast<int>(qr.intValue(0))),
                      qr.stringValue(1).startsWith(QLatin1Char('s')) ? qr.doubleValue(2) - 1 : 0.0);
    // The columns are read from the table itself and none are added here. After a new question
    // CreateSkalenStartTable has to run, or the question has no column to fill.
    const QList<SqlField> fields = files.fAntwortenDB.fields(TblSkalenstarts);
    if (fields.isEmpty())
        return files.fail(QStringLiteral("skalenstarts fehlt"));
    QStringList names, marks;
    QVariantList values;
    // Names, marks and values grow in the same loop, so the n-th value belongs to the n-th column.
    // A column without a question, such as a computed variable, gets 0.
    for (const SqlField& f : fields) {
        names << q(f.name);
        marks << QStringLiteral("?");
        values << offset.value(f.name, 0.0);
    }
    SqlTransaction tr(files.fAntwortenDB);
    // Deleting before inserting keeps the table at one record, and the transaction keeps the old
    // record if the insert fails.
    if (!files.fAntwortenDB.exec(QStringLiteral("DELETE FROM skalenstarts")) ||
        !files.fAntwortenDB.exec(QStringLiteral("INSERT INTO skalenstarts (%1) VALUES (%2)")
                                     .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                 values) ||
        !tr.commit())
        return files.fail(files.fAntwortenDB.lastError());
    return true;
}

// Removes the record but keeps the table and its columns, so FillSkalenStartTable can fill it
// again.
bool TSurveyTables::DeleteSkalenStartTable() {
    if (!files.ensureAntwortenDB())
        return false;
    files.TableSks.close();
    return files.fAntwortenDB.exec(QStringLiteral("DELETE FROM skalenstarts")) ||
           files.fail(files.fAntwortenDB.lastError());
}

// ------------------------------------------------------------------------------------ field adders

bool TSurveyTables::AddStringField(const QString& table, const QString& name, int size) {
    SqlDatabase* db = files.dbFor(table);
    if (!db)
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    // The size selects the type: 0 is a memo, 1 stands for the longest text of 254 characters, and
    // 2 to 254 are taken as given. Any other size, such as 255 or -1, adds nothing and still
    // returns true.
    QString kind;
    if (size == 0)
        kind = KindMemo;
    else if (size == 1)
        kind = KindText(254);
    else if (size >= 2 && size <= 254)
        kind = KindText(size);
    else
        return true; // no field of that size exists
    if (!db->addColumn(table, makeField(name, kind)))
        return files.fail(db->lastError());
    files.refreshOpenTables();
    return true;
}

// Adds the column without writing a value to the existing records. A caller that needs a definite
// value has to set it, as the settings conversion in CheckNeueFelder does.
bool TSurveyTables::AddBoolField(const QString& table, const QString& name) {
    SqlDatabase* db = files.dbFor(table);
    if (!db)
        return files.fail(QStringLiteral("Keine Befragung geöffnet!"));
    if (!db->addColumn(table, makeField(name, KindBool)))
        return files.fail(db->lastError());
    files.refreshOpenTables();
    return true;
}

static bool addValueField(SqlDatabase* db, const QString& table, const QString& name, const QString& kind,
                          const QVariant& value, QString& error) {
    if (!db) {
        error = QStringLiteral("Keine Befragung geöffnet!");
        return false;
    }
    // Column and value are committed together, so a failed update does not leave a column without
    // its value. The transaction can lie inside that of a caller, as in the date step of
    // CheckNeueFelder.
    SqlTransaction tr(*db);
    SqlField f;
    f.name = name;
    f.type = kind;
    // The value goes into the first record only; an empty table stays empty.
    if (!db->addColumn(table, f) ||
        !db->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT min(rowid) FROM %1)")
                      .arg(SqlDatabase::quoteIdentifier(table), SqlDatabase::quoteIdentifier(name)),
                  {value}) ||
        !tr.commit()) {
        error = db->lastError();
        return false;
    }
    return true;
}

// addValueField has no access to files, so its error comes back through err and is passed on here.
// The open tables are refreshed only after the commit.
bool TSurveyTables::AddIntField(const QString& table, const QString& name, int value) {
    QString err;
    if (!addValueField(files.dbFor(table), table, name, KindInt, value, err))
        return files.fail(err);
    files.refreshOpenTables();
    return true;
}

bool TSurveyTables::AddFloatField(const QString& table, const QString& name, double value) {
    QString err;
    if (!addValueField(files.dbFor(table), table, name, KindFloat, value, err))
        return files.fail(err);
    files.refreshOpenTables();
    return true;
}

// ---------------------------------------------------------------------------------- new-field check

void TSurveyTables::CheckNeueFelder(const QString& settingsFile) {
    // Each step first asks whether its fields are missing, so a survey that has them all keeps its
    // tables unchanged and the check can run at every opening. A step that fails does not keep the
    // later ones from running.
    if (!files.fFragenDB.isOpen())
        return;
    const QString Tq = TblQuestions;
    // Evaluated anew at each use, so a later step sees the columns that an earlier one has added.
    auto has = [&](const QString& field) { return files.fFragenDB.hasField(Tq, field); };
    auto warn = [&](const QString& table) {
        AskUser(QStringLiteral("Datenbankerweiterung fehlgeschlagen!\r\nKeine Schreibrechte auf: ") + table,
                mtWarning, mbOK);
    };
    // Runs one step in its own transaction; a failure is reported and the check goes on.
    auto step = [&](const QString& table, const std::function<bool()>& body) {
        SqlTransaction tr(files.fFragenDB);
        if (!body() || !tr.commit()) {
            tr.rollback();
            files.refreshOpenTables();
            warn(table);
        }
    };

    // 1. Conversion of the settings of an old survey.
    if (!has(Q::Mandatory) && !settingsFile.isEmpty() && QFileInfo::exists(settingsFile)) {
        TIniFile ini(settingsFile);
        // The list holds one mark per question, by position: "x;;x" marks questions 1 and 3.
        const QStringList mand =
            ini.readString(QStringLiteral("checks"), QStringLiteral("mandatory")).split(QLatin1Char(';'));
        const QStringList drop = ini.readString(QStringLiteral("formoptions"), QStringLiteral("dropdowns"))
                                     .split(QLatin1Char(';'));
        {
            SqlTransaction tr(files.fFragenDB);
            // Mandatory is known to be missing here, but Dropdown may already exist and is then
            // left as it is.
            bool ok = AddBoolField(Tq, Q::Mandatory) && (has(Q::Dropdown) || AddBoolField(Tq, Q::Dropdown));
            // The loop below runs up to fFrageAnzahl, so the count is brought up to date first.
            files.UpdateFrageanzahl(true);
            // Question numbers start at 1 and list positions at 0. A list shorter than the survey,
            // or an empty one, leaves the remaining questions unmarked.
            auto marked = [](const QStringList& l, int i) {
                return i - 1 < l.size() && l.at(i - 1).trimmed() == QLatin1String("x");
            };
            SqlQuery upd(files.fFragenDB);
            ok = ok &&
                 upd.prepare(QStringLiteral("UPDATE questions SET Mandatory = ?, Dropdown = ? WHERE Nr = ?"));
            for (int i = 1; ok && i <= files.fFrageAnzahl; ++i)
                ok = upd.exec({marked(mand, i) ? 1 : 0, marked(drop, i) ? 1 : 0, i});
            // Value bounds by type (compared as whole numbers).
            ok = ok && files.fFragenDB.exec(
                           QStringLiteral("UPDATE questions SET MaxWert = 1 WHERE substr(Typ,1,1) IN "
                                          "('a','s') AND CAST(MaxWert AS INTEGER) > 1;"
                                          "UPDATE questions SET MaxWert = 0 WHERE substr(Typ,1,1) IN "
                                          "('a','s') AND NOT COALESCE(Mandatory,0);"
                                          "UPDATE questions SET MaxWert = 0 WHERE substr(Typ,1,1) = 'w' AND "
                                          "CAST(MaxWert AS INTEGER) > COALESCE(Itemcount,0);"
                                          "UPDATE questions SET MaxWert = MinWert WHERE substr(Typ,1,1) = "
                                          "'w' AND CAST(MaxWert AS INTEGER) > CAST(MinWert AS INTEGER);"
                                          "UPDATE questions SET MinWert = 0 WHERE CAST(MinWert AS INTEGER) > "
                                          "CAST(MaxWert AS INTEGER);"));
            if (ok)
                tr.commit();
            else
                files.refreshOpenTables();
        }
        ini.deleteKey(QStringLiteral("checks"), QStringLiteral("mandatory"));
        ini.deleteKey(QStringLiteral("checks"), QStringLiteral("min"));
        ini.deleteKey(QStringLiteral("checks"), QStringLiteral("max"));
        ini.deleteKey(QStringLiteral("formoptions"), QStringLiteral("dropdowns"));
        if (ini.isModified())
            ini.updateFile();
        // Absolute paths are compared, so a relative and a full path to the same file match. The
        // lists are read in again only if the converted file is the survey's own options file.
        if (QFileInfo(settingsFile).absoluteFilePath() == QFileInfo(files.GetConfigName()).absoluteFilePath())
            lists.ImportPropsLists(false);
    }

    // 2. Fields of the drop-down lists, headings and neighbour marks.
    {
        // The four fields are added together or not at all. Unlike step(), a failure here shows no
        // message; the open tables are just brought back to the real columns.
        SqlTransaction tr(files.fFragenDB);
        bool ok = (has(Q::Dropdowntext) || AddStringField(Tq, Q::Dropdowntext, 0)) &&
                  (has(Q::Dropdown) || AddBoolField(Tq, Q::Dropdown)) &&
                  (has(Q::Ueberschrift) || AddStringField(Tq, Q::Ueberschrift, 0)) &&
                  (has(Q::different) || AddBoolField(Tq, Q::different));
        if (ok)
            tr.commit();
        else
            files.refreshOpenTables();
    }

    // 3. The eight text size factors of the screen interview, 1.0 in every record.
    if (!has(Q::bsiUeberschriftSize)) {
        // Uses addColumn() and one UPDATE for all records, because AddFloatField would set the
        // value in the first record only. Fields that already exist are not added again but are
        // set to 1.0 along with the others.
        step(Tq, [&] {
            const QStringList sizes = {Q::bsiUeberschriftSize, Q::bsiHinweisSize, Q::bsiKommentarSize,
                                       Q::bsiAnredeSize,       Q::bsiFrageSize,   Q::bsiItemSize,
                                       Q::bsiItemHeadSize,     Q::bsiHeadSize};
            QStringList sets;
            for (const QString& s : sizes) {
                if (!has(s) && !files.fFragenDB.addColumn(Tq, makeField(s, KindFloat)))
                    return false;
                sets << q(s) + QStringLiteral(" = 1.0");
            }
            files.refreshOpenTables();
            return files.fFragenDB.exec(QStringLiteral("UPDATE questions SET ") +
                                        sets.join(QStringLiteral(", ")));
        });
    }
    // 4.
    if (!has(Q::bsiItemHeadSize)) {
        // Meant for a survey that has the first size field but lacks this one. After a successful
        // step 3 the field exists and this block is skipped.
        SqlTransaction tr(files.fFragenDB);
        if (files.fFragenDB.addColumn(Tq, makeField(Q::bsiItemHeadSize, KindFloat)) &&
            files.fFragenDB.exec(QStringLiteral("UPDATE questions SET bsiItemHeadSize = 1.0")))
            tr.commit();
        files.refreshOpenTables();
    }
    // 5. Date fields.
    if (!has(Q::Datumsfeld) || !has(Q::Datumsformat))
        step(Tq, [&] {
            // The ten characters are exactly the length of "TT.MM.JJJJ", the format FragebogenNeu
            // enters for the first question. The 0 of Datumsfeld goes into the first record only.
            return (has(Q::Datumsfeld) || AddIntField(Tq, Q::Datumsfeld, 0)) &&
                   (has(Q::Datumsformat) || AddStringField(Tq, Q::Datumsformat, 10));
        });
    // 6.
    if (!has(Q::nurlesen))
        step(Tq, [&] { return AddBoolField(Tq, Q::nurlesen); });
    // 7. and 8. Slider flags.
    if (!has(Q::Slider))
        step(Tq, [&] {
            return AddBoolField(Tq, Q::Slider) &&
                   (has(Q::SliderWertanzeige) || AddBoolField(Tq, Q::SliderWertanzeige)) &&
                   (has(Q::SliderLabelanzeige) || AddBoolField(Tq, Q::SliderLabelanzeige));
        });
    // Covers a survey that already has Slider but not the label flag, which the step before does
    // not touch.
    if (!has(Q::SliderLabelanzeige))
        step(Tq, [&] { return AddBoolField(Tq, Q::SliderLabelanzeige); });
    // 9. Slider texts.
    if (!has(Q::SliderLeftText))
        step(Tq, [&] {
            return AddStringField(Tq, Q::SliderLeftText, 64) &&
                   (has(Q::SliderRightText) || AddStringField(Tq, Q::SliderRightText, 64));
        });
    // 10. Jump information.
    if (!has(Q::Sprunginfos) || !has(Q::mitSprunginfo))
        step(Tq, [&] {
            return (has(Q::mitSprunginfo) || AddBoolField(Tq, Q::mitSprunginfo)) &&
                   (has(Q::Sprunginfos) || AddStringField(Tq, Q::Sprunginfos, 0));
        });
    // 11. Hidden questions.
    if (!has(Q::hidden))
        step(Tq, [&] { return AddBoolField(Tq, Q::hidden); });
    // 12. Imprint of the info record, script error text of the questions.
    if (!files.fFragenDB.hasField(TblInfo, Info::impressum))
        step(TblInfo, [&] { return AddStringField(TblInfo, Info::impressum, 250); });
    if (!has(Q::JavaError))
        step(Tq, [&] { return AddStringField(Tq, Q::JavaError, 250); });
}
