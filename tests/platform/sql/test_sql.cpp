// The SQLite layer: bound values, transactions that roll back, the table cursor, schema changes,
// column-wise block reads, typed bulk inserts, the change notification and the read snapshot that
// holds a file's bytes still for a copy.
#include "platform/sql/sqlbackup.h"
#include "platform/sql/sqlcolumnreader.h"
#include "platform/sql/sqldatabase.h"
#include "platform/sql/sqlquery.h"
#include "platform/sql/sqltable.h"
#include "platform/sql/sqltransaction.h"
#include "tempdir.h"
#include "tooltest.h"

#include <QFile>

#include <vector>

// Each test opens its own connections, in memory or on a file in the fixture's temporary folder,
// so none relies on rows left by another. What the classes write is mostly read back another way:
// a scalar with group_concat folds a column into one string that also shows missing and extra
// rows, and two tests let the sqlite3 program read the file once the connection's block has ended.
// The tests of change counts, field lists and the snapshot add a second connection to the same
// file, because what one connection learns of another is the point there. ASSERT guards steps that
// later ones need, EXPECT the results themselves.
class SqlTest : public TempDirTest {};

TEST_F(SqlTest, BoundValuesRoundTripAndNeverBecomeSql) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, s TEXT, d REAL, b BLOB)")));
    // Holds both kinds of quote, a statement end, a comment opener and non-ASCII letters. Pasted
    // into the statement it would break it; bound, it is plain text that the WHERE below must find
    // again unchanged.
    const QString hostile = QStringLiteral("O'Brien\"; DROP TABLE t; -- äöü");
    // The blob's length is given explicitly because its first byte is zero: built from the literal
    // alone, the QByteArray would end there and be empty.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t (s, d, b) VALUES (?, ?, ?)"),
                        {hostile, 2.5, QByteArray("\x00\x01\x02", 3)}));
    SqlQuery q(db, QStringLiteral("SELECT s, d, b, id FROM t WHERE s = ?"));
    // Parameters are counted from 1, result columns from 0.
    q.bind(1, hostile);
    ASSERT_TRUE(q.exec());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.stringValue(0), hostile);
    EXPECT_DOUBLE_EQ(q.doubleValue(1), 2.5);
    EXPECT_EQ(q.value(2).toByteArray(), QByteArray("\x00\x01\x02", 3));
    // The column is selected as id and asked for as ID, so lookup by name ignores case. The INSERT
    // left id out, and SQLite gives the first row of an empty table the key 1.
    EXPECT_EQ(q.value(QStringLiteral("ID")).toLongLong(), 1);
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(db.tableExists(QStringLiteral("t")));

    // Every integer type is stored as an integer, also in a column without declared type.
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE u (x)")));
    // A column without a type converts nothing, so typeof reports the very class the binding
    // chose: a number bound as text would come out as text:7.
    const QVariantList ints = {QVariant::fromValue(long(7)), QVariant::fromValue(ulong(8)),
                               QVariant::fromValue(qint8(-9)), QVariant::fromValue(quint16(10)), 11u};
    for (const QVariant& v : ints)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO u (x) VALUES (?)"), {v})) << v.typeName();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(typeof(x) || ':' || x, ' ') FROM u")).toString(),
              QStringLiteral("integer:7 integer:8 integer:-9 integer:10 integer:11"));
}

TEST_F(SqlTest, ErrorsCarryTheSqliteMessage) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    SqlQuery q(db);
    // SQLite resolves table names when it compiles a statement, so the error already shows at
    // prepare and not first at exec.
    EXPECT_FALSE(q.prepare(QStringLiteral("SELECT * FROM missing")));
    EXPECT_TRUE(q.lastError().contains(QStringLiteral("no such table")));
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT * FROM missing"), {}));
    // The message is read from the object that ran the statement: from the query above, from the
    // database here.
    EXPECT_TRUE(db.lastError().contains(QStringLiteral("no such table")));
}

TEST_F(SqlTest, NotADatabaseAndMissingFileFailToOpen) {
    SqlDatabase db;
    const QString junk = writeFile(QStringLiteral("junk.qdf"), QByteArray(4096, 'x'));
    // SQLite itself looks into a file only when it first needs a page, so open() can refuse this
    // one only by reading from it before it returns.
    EXPECT_FALSE(db.open(junk));
    EXPECT_FALSE(db.lastError().isEmpty());
    // ReadWrite demands an existing file, whereas the default mode used by the other tests creates
    // it.
    EXPECT_FALSE(db.open(path(QStringLiteral("none.qdf")), SqlDatabase::OpenMode::ReadWrite));
    EXPECT_FALSE(db.isOpen());
}

TEST_F(SqlTest, TransactionRollsBackUnlessCommittedAndNests) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(path(QStringLiteral("t.db"))));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    {
        SqlTransaction outer(db);
        ASSERT_TRUE(outer.isActive());
        db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {1});
        {
            // Ends without a commit, which must undo the 2 alone: the 1 stays pending in the outer
            // transaction and is kept by its commit.
            SqlTransaction inner(db);
            db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {2});
        }  // inner rolled back
        EXPECT_TRUE(outer.commit());
    }
    {
        SqlTransaction t(db);
        db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {3});
    }  // rolled back
    // 1 was committed, 2 went with the inner transaction and 3 with the last one, so the list is
    // "1". A rollback reaching too far would give an empty result, one that did nothing "1,2,3".
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(v) FROM t")).toString(), QStringLiteral("1"));
    EXPECT_FALSE(db.inTransaction());
}

TEST_F(SqlTest, TableCursorWalksEditsAppendsLocatesDeletes) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    // The fourth value of a column is its default: MX gets 0.0, R1 has none.
    ASSERT_TRUE(db.createTable(QStringLiteral("answers"),
                               {{QStringLiteral("RefNrA"), QStringLiteral("INTEGER"), false, {}, true},
                                {QStringLiteral("MX"), QStringLiteral("REAL"), false, 0.0, false},
                                {QStringLiteral("R1"), QStringLiteral("REAL")}}));
    SqlTable t(db, QStringLiteral("answers"));
    ASSERT_TRUE(t.open());
    EXPECT_TRUE(t.eof());
    EXPECT_TRUE(t.isEmpty());
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(t.append());
        // The field is declared as R1 and set as r1: field names are matched without regard to
        // case.
        t.setValue(QStringLiteral("r1"), i * 10.0);
        ASSERT_TRUE(t.post()) << qPrintable(t.lastError());
        EXPECT_EQ(t.value(QStringLiteral("MX")).toDouble(), 0.0);  // default applied
    }
    EXPECT_EQ(t.recordCount(), 3);
    ASSERT_TRUE(t.first());
    QList<double> seen;
    // first() already stands on a record, so the value is read before next() moves on; a plain
    // while loop would miss the 10.
    do
        seen << t.value(QStringLiteral("R1")).toDouble();
    while (t.next());
    EXPECT_EQ(seen, (QList<double>{10, 20, 30}));
    ASSERT_TRUE(t.locate(QStringLiteral("R1"), 20.0));
    ASSERT_TRUE(t.edit());
    t.setValue(QStringLiteral("MX"), 1.0);
    ASSERT_TRUE(t.post());
    // Read through the database and not through the cursor, to prove that post() reached the
    // table.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT MX FROM answers WHERE R1 = 20")).toDouble(), 1.0);
    ASSERT_TRUE(t.deleteRecord());
    EXPECT_EQ(t.value(QStringLiteral("R1")).toDouble(), 30.0);  // moved to the next
    t.setFilter(QStringLiteral("R1 > ?"), {15.0});
    // After the deletion 10 and 30 are left, and only 30 is above 15; the count follows the
    // filter.
    EXPECT_EQ(t.recordCount(), 1);
    // An unknown field makes locate() return false, the same answer as a value that is not found.
    EXPECT_FALSE(t.locate(QStringLiteral("nosuch"), 1));
}

TEST_F(SqlTest, AddDropColumnAndVacuumKeepAValidFile) {
    const QString file = path(QStringLiteral("s.qda"));
    {
        // The connection lives in its own block so that the file is closed before sqlite3 reads
        // it.
        SqlDatabase db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE a (id INTEGER PRIMARY KEY, x REAL)")));
        ASSERT_TRUE(db.addColumn(QStringLiteral("a"), {QStringLiteral("R7"), QStringLiteral("REAL"), false, 0.0}));
        EXPECT_TRUE(db.hasField(QStringLiteral("a"), QStringLiteral("r7")));
        EXPECT_EQ(db.recordCount(QStringLiteral("a")), 0);  // adding a column adds no record
        ASSERT_TRUE(db.dropColumn(QStringLiteral("a"), QStringLiteral("x")));
        EXPECT_FALSE(db.hasField(QStringLiteral("a"), QStringLiteral("x")));
        ASSERT_TRUE(db.vacuum());
        EXPECT_TRUE(db.integrityOk());
    }
    // Skipping comes only here, so the checks above count even where the tool is missing.
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 not installed";
    const ToolResult r = runTool(QStringLiteral("sqlite3"), {file, QStringLiteral(".schema a")});
    ASSERT_TRUE(r.ok());
    // The tool prints the declaration stored in the file, in which the default 0.0 reads as 0.
    EXPECT_TRUE(r.out.contains("\"R7\" REAL DEFAULT 0")) << r.out.constData();
    EXPECT_FALSE(r.out.contains(" x "));
}

TEST_F(SqlTest, RebindingAfterARunNeedsNoExplicitReset) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (v INTEGER)")));
    SqlQuery ins(db, QStringLiteral("INSERT INTO t VALUES (?)"));
    for (int i = 1; i <= 3; ++i) {
        // SQLite refuses to bind to a statement that has run and was not reset, so from the second
        // round on bind() works only if the query resets itself.
        ASSERT_TRUE(ins.bind(1, i));
        ASSERT_TRUE(ins.exec());
    }
    SqlQuery sel(db, QStringLiteral("SELECT count(*) FROM t WHERE v >= ?"));
    ASSERT_TRUE(sel.bind(1, 2));
    ASSERT_TRUE(sel.exec());
    ASSERT_TRUE(sel.next());  // statement stands on a row
    EXPECT_EQ(sel.intValue(0), 2);
    // The harder case: the SELECT still stands on its row and was never read to the end. With the
    // old value 2 left in place the count would again be 2 (the rows 2 and 3) instead of 1.
    ASSERT_TRUE(sel.bind(1, 3));
    ASSERT_TRUE(sel.exec() && sel.next());
    EXPECT_EQ(sel.intValue(0), 1);
}

TEST_F(SqlTest, CurrentRecordFollowsAddedAndDroppedFields) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (a REAL, b REAL, c REAL)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (1, 2, 3)")));
    SqlTable t(db, QStringLiteral("t"));
    ASSERT_TRUE(t.open());
    // The cursor is open on a, b, c while the table becomes a, c, d. c moves from the third place
    // to the second and d takes the third, so a field list kept from before would read 7 for c.
    ASSERT_TRUE(db.dropColumn(QStringLiteral("t"), QStringLiteral("b")));
    ASSERT_TRUE(db.addColumn(QStringLiteral("t"), {QStringLiteral("d"), QStringLiteral("REAL"), false, 7.0}));
    // Needed after a schema change made behind the cursor's back; the current record must survive
    // it with its values under the right names.
    ASSERT_TRUE(t.refreshFields());
    EXPECT_EQ(t.value(QStringLiteral("c")).toDouble(), 3.0);
    // The row is older than the column, and SQLite gives such rows the column's default.
    EXPECT_EQ(t.value(QStringLiteral("d")).toDouble(), 7.0);
    ASSERT_TRUE(t.edit());
    ASSERT_TRUE(t.setValue(QStringLiteral("d"), 8.0));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT d FROM t")).toDouble(), 8.0);
}

TEST_F(SqlTest, ColumnReaderFillsArraysInBlocksWithNullsAsTheCallerSays) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (a REAL, b)")));
    // 0.0 and NULL must stay apart; integers, texts of numbers and plain texts read as doubles.
    const QList<QVariantList> rows = {{0.0, QVariant()}, {QVariant(), 7},         {2.5, QStringLiteral("3.25")},
                                      {-1.0, 0},          {1e300, QStringLiteral("x")}, {QVariant(), QVariant()},
                                      {4.0, -0.0}};
    for (const QVariantList& r : rows)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?)"), r));
    ASSERT_TRUE(db.exec(QStringLiteral("DELETE FROM t WHERE rowid = 4"))); // keys keep their gaps

    SqlColumnReader reader(db);
    // The final true sets the first column apart as the row key: of the three selected columns
    // only a and b count as values, and the keys go to an array of their own.
    ASSERT_TRUE(reader.start(QStringLiteral("SELECT rowid, a, b FROM t WHERE rowid >= ? ORDER BY rowid"), {1}, true));
    EXPECT_EQ(reader.valueColumns(), 2);
    // Stands for NULL in the filled arrays. The caller chooses it and must take a number that does
    // not occur in the data.
    constexpr double kNull = -1.7e308;
    // Eight places for six rows, filled with 99 beforehand, so that a write past the last row
    // would show.
    std::vector<double> a(8, 99), b(8, 99);
    std::vector<qint64> keys(8, 0);
    double* cols[] = {a.data(), b.data()};
    // Rows 1, 2, 3 and 5 fill the block, and two are left, so the end is not reached yet.
    EXPECT_EQ(reader.read(cols, 4, kNull, keys.data()), 4);
    EXPECT_FALSE(reader.atEnd());
    // The reader writes from the start of the pointers it is given, so the caller moves them on by
    // the four rows already read.
    double* rest[] = {a.data() + 4, b.data() + 4};
    EXPECT_EQ(reader.read(rest, 4, kNull, keys.data() + 4), 2);
    EXPECT_TRUE(reader.atEnd());
    // Reading on at the end is allowed and gives 0; the key array may be left out.
    EXPECT_EQ(reader.read(rest, 4, kNull), 0);
    EXPECT_EQ(keys, (std::vector<qint64>{1, 2, 3, 5, 6, 7, 0, 0}));
    EXPECT_EQ(a, (std::vector<double>{0.0, kNull, 2.5, 1e300, kNull, 4.0, 99, 99}));
    // Row by row: NULL, 7, the text 3.25 as a number, the text x as 0, NULL, and -0.0, which
    // compares equal to 0.
    EXPECT_EQ(b, (std::vector<double>{kNull, 7, 3.25, 0, kNull, 0, 99, 99}));

    EXPECT_FALSE(reader.start(QStringLiteral("SELECT a FROM missing")));
    EXPECT_TRUE(reader.lastError().contains(QStringLiteral("no such table")));
    // A failed start leaves nothing to read, not even from the query that ran before it.
    EXPECT_EQ(reader.read(cols, 4, kNull), 0);
}

TEST_F(SqlTest, TypedBindingReusesOneStatementForABulkInsert) {
    const QString file = path(QStringLiteral("bulk.db"));
    {
        SqlDatabase db;
        ASSERT_TRUE(db.open(file));
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (i INTEGER, d REAL, s TEXT)")));
        // One transaction around all inserts, since otherwise SQLite would commit each of the 1000
        // rows by itself.
        SqlTransaction tr(db);
        SqlQuery ins(db, QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"));
        for (int k = 1; k <= 1000; ++k) {
            // Shifted by 33 bits even k = 1 gives 8589934592, beyond 32 bits, so a value cut to an
            // int on its way would spoil the sum below.
            ASSERT_TRUE(ins.bindInt64(1, qint64(k) << 33));
            // Each tenth row binds NULL over the number of the row before it, so a value left over
            // from the last run would show in count(d).
            ASSERT_TRUE(k % 10 == 0 ? ins.bindNull(2) : ins.bindDouble(2, k / 4.0));
            // The UTF-8 bytes are a temporary that is gone before exec() runs, so the query must
            // not depend on the caller's buffer.
            ASSERT_TRUE(ins.bindText(3, QStringLiteral("Zeile %1 ä").arg(k).toUtf8()));
            ASSERT_TRUE(ins.exec());
        }
        EXPECT_FALSE(ins.bindDouble(4, 1.0)); // no such parameter
        ASSERT_TRUE(tr.commit());
    }
    if (!toolAvailable(QStringLiteral("sqlite3")))
        GTEST_SKIP() << "sqlite3 not installed";
    // Shifting back gives k again, and 1 to 1000 add up to 500500. max(s) compares as text, where
    // "Zeile 999" comes after "Zeile 1000" because 9 sorts after 1.
    const ToolResult r = runTool(QStringLiteral("sqlite3"),
                                 {file, QStringLiteral("SELECT count(*), sum(i >> 33), count(d), sum(d), "
                                                       "max(s) FROM t WHERE typeof(i) = 'integer'")});
    ASSERT_TRUE(r.ok()) << r.err.constData();
    // 100 NULLs; sum of k/4 over the rest = (500500 - 50500) / 4.
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), QStringLiteral("1000|500500|900|112500.0|Zeile 999 ä"));
}

TEST_F(SqlTest, ChangeNotificationCountsOwnChangesAndSeesOtherWriters) {
    const QString file = path(QStringLiteral("watch.db"));
    SqlDatabase db, other;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE answers (v REAL); CREATE TABLE evalists (v REAL)")));
    const qint64 serial = db.serial();
    EXPECT_GT(serial, 0);
    // -1 means that the table is not watched, as distinct from 0 for watched and unchanged.
    EXPECT_EQ(db.changesTo(QStringLiteral("answers")), -1);
    // A statement prepared before watching begins is counted too.
    SqlQuery early(db, QStringLiteral("DELETE FROM answers"));
    db.watchTable(QStringLiteral("Answers"));
    EXPECT_EQ(db.changesTo(QStringLiteral("answers")), 0);

    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO answers VALUES (1), (2), (3)")));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE answers SET v = v + 1 WHERE v > 1")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO evalists VALUES (1)"))); // another table: not counted
    // Three rows inserted and two updated (the values 2 and 3) make 5; the names given to
    // watchTable and changesTo may differ in case.
    EXPECT_EQ(db.changesTo(QStringLiteral("ANSWERS")), 5);
    // SQLite normally empties a table in one go for such a DELETE and reports no single rows; here
    // the three must be counted, 5 + 3 = 8.
    ASSERT_TRUE(early.exec()); // a DELETE without WHERE counts each record
    EXPECT_EQ(db.changesTo(QStringLiteral("answers")), 8);
    EXPECT_EQ(db.recordCount(QStringLiteral("answers")), 0);

    // Own commits leave the data version alone; another connection's commit changes it.
    const qint64 v0 = db.dataVersion();
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO answers VALUES (9)")));
    EXPECT_EQ(db.dataVersion(), v0);
    ASSERT_TRUE(other.open(file));
    ASSERT_TRUE(other.exec(QStringLiteral("UPDATE answers SET v = 10")));
    const qint64 v1 = db.dataVersion();
    EXPECT_NE(v1, v0);
    // Asking does not change the number: it stays the same until another connection commits again.
    EXPECT_EQ(db.dataVersion(), v1);
    EXPECT_EQ(db.changesTo(QStringLiteral("answers")), 9); // the other writer is not an own change

    // A connection opened again is another connection, watching nothing yet.
    db.close();
    // A closed connection has the serial 0, which no open one has here.
    EXPECT_EQ(db.serial(), 0);
    ASSERT_TRUE(db.open(file));
    EXPECT_NE(db.serial(), serial);
    EXPECT_NE(db.serial(), other.serial());
    EXPECT_EQ(db.changesTo(QStringLiteral("answers")), -1);
}

TEST_F(SqlTest, FieldListIsKeptUntilTheSchemaChangesAnywhere) {
    const QString file = path(QStringLiteral("fields.db"));
    SqlDatabase db, other;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE answers (RefNrA INTEGER PRIMARY KEY, R1 REAL)")));
    EXPECT_TRUE(db.hasField(QStringLiteral("ANSWERS"), QStringLiteral("r1")));
    // The set holds the names in lower case, however the table declares them.
    EXPECT_EQ(db.fieldNames(QStringLiteral("answers")), (QSet<QString>{QStringLiteral("refnra"), QStringLiteral("r1")}));
    // Asked before the column exists, so that an answer without R2 is already known and has to be
    // given up after addColumn.
    EXPECT_FALSE(db.hasField(QStringLiteral("answers"), QStringLiteral("R2")));
    // Own changes and those of another connection are seen at the next look.
    ASSERT_TRUE(db.addColumn(QStringLiteral("answers"), {QStringLiteral("R2"), QStringLiteral("REAL")}));
    EXPECT_TRUE(db.hasField(QStringLiteral("answers"), QStringLiteral("R2")));
    ASSERT_TRUE(other.open(file));
    ASSERT_TRUE(other.exec(QStringLiteral("ALTER TABLE answers DROP COLUMN R1")));
    EXPECT_FALSE(db.hasField(QStringLiteral("answers"), QStringLiteral("R1")));
    // RefNrA and R2 are left.
    EXPECT_EQ(db.fields(QStringLiteral("answers")).size(), 2);
    // A rolled-back change is gone again, also when the next change gives the schema the version
    // number the rolled-back one had.
    {
        SqlTransaction tr(db);
        ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE answers ADD COLUMN R3 REAL")));
        // This look inside the transaction matters: it fetches a field list with R3 in it. Without
        // it the checks after the rollback could not catch a list kept too long.
        EXPECT_TRUE(db.hasField(QStringLiteral("answers"), QStringLiteral("R3")));
    }
    ASSERT_TRUE(db.exec(QStringLiteral("ALTER TABLE answers ADD COLUMN R4 REAL")));
    EXPECT_TRUE(db.hasField(QStringLiteral("answers"), QStringLiteral("R4")));
    EXPECT_FALSE(db.hasField(QStringLiteral("answers"), QStringLiteral("R3")));
    EXPECT_TRUE(db.fields(QStringLiteral("missing")).isEmpty());
}

TEST_F(SqlTest, KeySetFunctionFindsItsKeysInAnyOrder) {
    SqlDatabase db;
    ASSERT_TRUE(db.open(QStringLiteral(":memory:")));
    const std::vector<qint64> keys{2, 3, 7, 1000};
    ASSERT_TRUE(db.defineKeySet(QStringLiteral("im_satz"), keys));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t (x)")));
    // Ascending as a table scan gives them, then backwards, a repeat, and what is never a key.
    for (const QVariant& x : QVariantList{1, 2, 3, 4, 7, 1000, 1001, 3, 2, 2, 7.0, 7.5, QVariant(), QStringLiteral("x"), -2})
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO t VALUES (?)"), {x}));
    // One digit per row in the order of insertion. 7.0 counts as the key 7, 7.5 does not, and NULL
    // must give 0: group_concat leaves NULL out, so a NULL answer would shorten the string from 15
    // digits to 14.
    const QString erwartet = QStringLiteral("011011011110000");
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(im_satz(x), '') FROM t")).toString(), erwartet);
    // Asked again from the start, the answers are the same.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(im_satz(x), '') FROM t")).toString(), erwartet);
    EXPECT_TRUE(db.removeKeySet(QStringLiteral("im_satz")));
    // With the set removed, its function is unknown to SQL again.
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT im_satz(1)")));
}

TEST_F(SqlTest, AReadSnapshotHoldsTheBytesStillWhereItCan) {
    struct Fall {
        const char* name;
        const char* schema; // empty: a file that is no database
        bool haelt;
    };
    const Fall faelle[] = {
        {"journal", "CREATE TABLE t (x); INSERT INTO t VALUES (1);", true},
        // A checkpoint may change the file of a database in WAL mode whatever a reader holds.
        {"wal", "PRAGMA journal_mode=WAL; CREATE TABLE t (x); INSERT INTO t VALUES (1);", false},
        {"keine", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = path(QString::fromLatin1(f.name) + QStringLiteral(".db"));
        if (*f.schema)
            sqlite(datei, QString::fromLatin1(f.schema));
        else
            writeFile(QString::fromLatin1(f.name) + QStringLiteral(".db"), "keine Datenbank");
        // Taken before the snapshot, as the state that the file must still have while it stands.
        const QByteArray vorher = readFile(datei);
        ASSERT_FALSE(vorher.isEmpty());
        {
            const SqlReadSnapshot stand(datei);
            EXPECT_EQ(stand.holds(), f.haelt);
            if (f.haelt) {
                // Another connection cannot write while the snapshot stands.
                SqlDatabase schreiber;
                // The snapshot keeps others from writing, not from opening the file.
                ASSERT_TRUE(schreiber.open(datei, SqlDatabase::OpenMode::ReadWrite));
                // Without a waiting time the blocked write fails at once instead of waiting for a
                // lock that this same thread holds.
                ASSERT_TRUE(schreiber.exec(QStringLiteral("PRAGMA busy_timeout=0")));
                EXPECT_FALSE(schreiber.exec(QStringLiteral("INSERT INTO t VALUES (2)")));
                EXPECT_EQ(readFile(datei), vorher);
            }
        }
        // The block above has ended the snapshot, so the same kind of write must now go through; a
        // lock left behind would show here.
        if (f.haelt) {
            SqlDatabase schreiber;
            ASSERT_TRUE(schreiber.open(datei, SqlDatabase::OpenMode::ReadWrite));
            EXPECT_TRUE(schreiber.exec(QStringLiteral("INSERT INTO t VALUES (3)"))) << schreiber.lastError().toStdString();
        }
    }
}
