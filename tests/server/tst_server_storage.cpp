#include "serverfixture.h"

#include "server/engine/apifields.h"
#include "server/storage/databaselocation.h"
#include "server/storage/keptstatements.h"
#include "server/storage/migrations.h"
#include "server/storage/storage.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

// Where the data lives and how it is set up: --db in its forms, a database
// of the last release brought up to date in place, and values that must
// come back as they went in on either back end.
class TstServerStorage final : public QObject
{
    Q_OBJECT

private slots:
    void locations_data();
    void locations();
    void releaseDatabaseUpgradesInPlace();
    void valuesKeepTheirRange_data();
    void valuesKeepTheirRange();
    void retriedFailures_data();
    void retriedFailures();
    void placeholdersNumbered_data();
    void placeholdersNumbered();
    void keptStatementsCarryValues_data();
    void keptStatementsCarryValues();
    void keptQueriesBindAsQtDoes();
    void keptStatementsOutliveReconnectsAndFailures();
};

namespace {

qint64 scalar(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next()) {
        qWarning() << query.lastError().text() << sql;
        return -1;
    }
    return query.value(0).toLongLong();
}

// The statements this connection keeps prepared (0 on SQLite).
qint64 keptCount(QSqlDatabase& db)
{
    if (Storage::backendOf(db) != Storage::Backend::Postgres)
        return 0;
    return scalar(db, QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE name LIKE 'olva_kept_%'"));
}

} // namespace

void TstServerStorage::locations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("postgres");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("shown"); // displayName(), or the error when empty database

    QTest::newRow("sqlite file") << "/var/lib/olva/olva.sqlite" << false << "" << 0 << "" << "" << ""
                                 << "/var/lib/olva/olva.sqlite";
    QTest::newRow("tcp with password") << "postgresql://olva:s%40cret@db.example:5433/olva" << true << "db.example"
                                       << 5433 << "olva" << "s@cret" << "olva" << "postgresql://olva@db.example:5433/olva";
    QTest::newRow("short scheme, default port") << "postgres://olva@10.0.0.5/members" << true << "10.0.0.5" << 0
                                                << "olva" << "" << "members" << "postgresql://olva@10.0.0.5/members";
    QTest::newRow("unix socket") << "postgresql://olva@/olva?host=/run/postgresql&port=5434" << true
                                 << "/run/postgresql" << 5434 << "olva" << "" << "olva"
                                 << "postgresql://olva@/olva?host=/run/postgresql&port=5434";
    QTest::newRow("ipv6") << "postgresql://olva:pw@[::1]:5432/olva" << true << "::1" << 5432 << "olva" << "pw"
                          << "olva" << "postgresql://olva@[::1]:5432/olva";
    QTest::newRow("password in the query") << "postgresql://olva@db/olva?password=hush&sslmode=require" << true
                                           << "db" << 0 << "olva" << "hush" << "olva" << "postgresql://olva@db/olva";
    QTest::newRow("bad port") << "postgresql://olva:pw@db:99999/olva" << true << "" << 0 << "" << "" << ""
                              << "Invalid database URI: bad port 99999";
    QTest::newRow("no database") << "postgresql://olva:pw@db:5432" << true << "" << 0 << "" << "" << ""
                                 << "Invalid database URI: it names no database";
    QTest::newRow("setting that breaks out") << "postgresql://olva@db/olva?options=a;b" << true << "" << 0 << ""
                                             << "" << "" << "Invalid database URI: unusable setting options";
    QTest::newRow("other scheme") << "mysql://olva:pw@db/olva" << true << "" << 0 << "" << "" << ""
                                  << "Unsupported database URI: only postgresql:// is known";
}

void TstServerStorage::locations()
{
    QFETCH(QString, text);
    QFETCH(bool, postgres);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, database);
    QFETCH(QString, shown);

    QString error;
    const auto location = DatabaseLocation::parse(text, &error);
    if (postgres && database.isEmpty()) {
        QVERIFY(!location);
        QCOMPARE(error, shown);
        return;
    }
    QVERIFY2(location, qPrintable(error));
    QCOMPARE(location->isPostgres(), postgres);
    QCOMPARE(location->host, host);
    QCOMPARE(location->port, port);
    QCOMPARE(location->user, user);
    QCOMPARE(location->password, password);
    QCOMPARE(location->database, database);
    QCOMPARE(location->displayName(), shown);
    if (!password.isEmpty())
        QVERIFY(!Storage::displayName(text).contains(password));
}

void TstServerStorage::releaseDatabaseUpgradesInPlace()
{
    if (TestDatabase::onPostgres())
        QSKIP("the last release ran on SQLite only");
    QTemporaryDir dir;
    TestDatabase database(dir.path(), QStringLiteral(OLVA_RELEASE_DB));
    QVERIFY(database.isValid());
    QFile::setPermissions(database.location(), QFile::ReadOwner | QFile::WriteOwner);

    // The release stored a day twice when two uploads met; the later one wins.
    const QString tables[] = {QStringLiteral("users"), QStringLiteral("foods"), QStringLiteral("payments"),
                              QStringLiteral("purchases"), QStringLiteral("weights"), QStringLiteral("friends")};
    QHash<QString, qint64> before;
    qint64 newerDay = 0;
    QString day;
    {
        QString error;
        QSqlDatabase db = Storage::open(database.location(), QStringLiteral("release"), &error);
        QVERIFY2(db.isOpen(), qPrintable(error));
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 'schema_version'")), 0);
        for (const QString& table : tables)
            before.insert(table, scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT day FROM history_days WHERE user_id = 1 ORDER BY day LIMIT 1")));
        QVERIFY(query.next());
        day = query.value(0).toString();
        query.finish();
        QVERIFY(query.exec(QStringLiteral("INSERT INTO history_days (user_id, day, total, remain, score, grade, breakfast,"
                                          " firstsnack, lunch, secondsnack, dinner, thirdsnack) VALUES"
                                          " (1, '%1', 999, 801, 55.5, 'B', 999, 0, 0, 0, 0, 0)").arg(day)));
        newerDay = query.lastInsertId().toLongLong();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("release"));

    for (int start = 0; start < 2; ++start) { // the second start finds nothing to do
        ServerOptions options;
        options.dbPath = database.location();
        options.filesDir = dir.filePath(QStringLiteral("files"));
        options.demo = true; // not empty: never filled
        ApiServer server;
        QVERIFY2(server.start(options, QHostAddress::LocalHost, 0), qPrintable(server.errorString()));
        QSqlDatabase& db = server.context().db;
        QCOMPARE(scalar(db, QStringLiteral("SELECT MAX(version) FROM schema_version")),
                 qint64(Migrations::sqlite().back().version));
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM schema_version")),
                 qint64(Migrations::sqlite().size()));
        for (const QString& table : tables)
            QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table), before.value(table));
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM history_days WHERE user_id = 1 AND day = '%1'").arg(day)), 1);
        QCOMPARE(scalar(db, QStringLiteral("SELECT id FROM history_days WHERE user_id = 1 AND day = '%1'").arg(day)), newerDay);
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM history_foods WHERE history_id NOT IN"
                                           " (SELECT id FROM history_days)")),
                 0);
        QSqlQuery twin(db);
        QVERIFY(!twin.exec(QStringLiteral("INSERT INTO history_days (user_id, day, total, remain, score, grade,"
                                          " breakfast, firstsnack, lunch, secondsnack, dinner, thirdsnack) VALUES"
                                          " (1, '%1', 1, 1, 1, 'A', 1, 0, 0, 0, 0, 0)").arg(day)));
    }
}

void TstServerStorage::valuesKeepTheirRange_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("select");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("payment time in ms") << "INSERT INTO payments (user_id, pay_type, item_kind, amount_cents,"
                                           " card_last_four, created_ms) VALUES (7, 'manual', 'product', 100, '1111', ?)"
                                        << "SELECT created_ms FROM payments WHERE user_id = 7"
                                        << QVariant(qint64(4102444800123));
    QTest::newRow("id past 32 bits") << "INSERT INTO users (id, email, username, password_hash, salt, check_day)"
                                        " VALUES (?, 'big@olva.local', 'Big', 'x', 'x', '2026-01-01')"
                                     << "SELECT id FROM users WHERE email = 'big@olva.local'"
                                     << QVariant(qint64(5000000000));
    QTest::newRow("calories to the last digit") << "INSERT INTO food_categories (id, title) VALUES (1, 'c');"
                                                   "INSERT INTO foods (category_id, user_id, title, cal, carbs, fat,"
                                                   " protein, fiber) VALUES (1, 0, 'f', ?, 0, 0, 0, 0)"
                                                << "SELECT cal FROM foods WHERE title = 'f'"
                                                << QVariant(123.456789012345);
}

void TstServerStorage::valuesKeepTheirRange()
{
    QFETCH(QString, insert);
    QFETCH(QString, select);
    QFETCH(QVariant, value);

    ServerFixture fixture;
    QVERIFY(fixture.start());
    QSqlDatabase& db = fixture.context().db;
    const QStringList statements = insert.split(QLatin1Char(';'));
    for (const QString& statement : statements) {
        QSqlQuery query(db);
        query.prepare(statement);
        if (statement.contains(QLatin1Char('?')))
            query.addBindValue(value);
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
    QSqlQuery query(db);
    QVERIFY(query.exec(select) && query.next());
    if (value.typeId() == QMetaType::Double)
        QCOMPARE(query.value(0).toDouble(), value.toDouble());
    else
        QCOMPARE(query.value(0).toLongLong(), value.toLongLong());
}

void TstServerStorage::retriedFailures_data()
{
    QTest::addColumn<QString>("code"); // the driver's native error code
    QTest::addColumn<bool>("retried");
    QTest::newRow("sqlite busy") << "5" << true;
    QTest::newRow("sqlite busy snapshot") << "517" << true;
    QTest::newRow("sqlite locked") << "6" << true;
    QTest::newRow("sqlite constraint") << "19" << false;
    QTest::newRow("sqlite unique constraint") << "2067" << false;
    QTest::newRow("postgres serialization failure") << "40001" << true;
    QTest::newRow("postgres deadlock") << "40P01" << true;
    QTest::newRow("postgres unique violation") << "23505" << false;
    QTest::newRow("postgres undefined column") << "42703" << false;
}

void TstServerStorage::retriedFailures()
{
    QFETCH(QString, code);
    QFETCH(bool, retried);
    const QSqlError error(QStringLiteral("driver"), QStringLiteral("database"), QSqlError::StatementError, code);
    QCOMPARE(Storage::isRetryable(error), retried);
    Storage::takeRetryableFailure();
    Storage::noteFailure(error);
    QCOMPARE(Storage::takeRetryableFailure(), retried);
    QVERIFY(!Storage::takeRetryableFailure());
}

void TstServerStorage::placeholdersNumbered_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("numbered");
    QTest::addColumn<int>("count");
    QTest::newRow("none") << "SELECT 1" << "SELECT 1" << 0;
    QTest::newRow("in order") << "UPDATE t SET a = ? WHERE b = ? AND c = ?" << "UPDATE t SET a = $1 WHERE b = $2 AND c = $3"
                              << 3;
    QTest::newRow("quoted text kept") << "SELECT '?', ? FROM t WHERE a = 'x?y'" << "SELECT '?', $1 FROM t WHERE a = 'x?y'"
                                      << 1;
    QTest::newRow("doubled quote inside text") << "SELECT 'it''s ?', ?" << "SELECT 'it''s ?', $1" << 1;
    QTest::newRow("quoted name kept") << "SELECT \"a?\" FROM t WHERE b = ?" << "SELECT \"a?\" FROM t WHERE b = $1" << 1;
}

void TstServerStorage::placeholdersNumbered()
{
    QFETCH(QString, sql);
    QFETCH(QString, numbered);
    QFETCH(int, count);
    int found = -1;
    QCOMPARE(KeptStatements::numberedPlaceholders(sql, &found), numbered);
    QCOMPARE(found, count);
}

void TstServerStorage::keptStatementsCarryValues_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("quotes in text") << "SELECT CAST(? AS TEXT)" << QVariant(QStringLiteral("it's a 'test'; DROP"))
                                    << QVariant(QStringLiteral("it's a 'test'; DROP"));
    QTest::newRow("backslash in text") << "SELECT CAST(? AS TEXT)" << QVariant(QStringLiteral("C:\\dir\\n"))
                                       << QVariant(QStringLiteral("C:\\dir\\n"));
    QTest::newRow("question mark in the statement") << "SELECT CAST(? AS TEXT) || '?'" << QVariant(QStringLiteral("a"))
                                                    << QVariant(QStringLiteral("a?"));
    QTest::newRow("null") << "SELECT COALESCE(CAST(? AS BIGINT), 5)" << QVariant() << QVariant(qint64(5));
    QTest::newRow("past 32 bits") << "SELECT CAST(? AS BIGINT) + 1" << QVariant(qint64(5000000000))
                                  << QVariant(qint64(5000000001));
    QTest::newRow("fraction") << "SELECT CAST(? AS DOUBLE PRECISION) * 2" << QVariant(0.1) << QVariant(0.2);
}

// Run twice, the second time from the statement kept on PostgreSQL: the
// value arrives as it was sent, and the statement is prepared once.
void TstServerStorage::keptStatementsCarryValues()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    QFETCH(QVariant, expected);
    ServerFixture fixture;
    QVERIFY(fixture.start());
    QSqlDatabase& db = fixture.context().db;
    const qint64 keptBefore = keptCount(db);
    for (int run = 0; run < 2; ++run) {
        QSqlQuery query(db);
        QVERIFY(ApiFields::exec(query, sql, {value}));
        QVERIFY(query.next());
        if (expected.typeId() == QMetaType::Double)
            QCOMPARE(query.value(0).toDouble(), expected.toDouble());
        else if (expected.typeId() == QMetaType::LongLong)
            QCOMPARE(query.value(0).toLongLong(), expected.toLongLong());
        else
            QCOMPARE(query.value(0).toString(), expected.toString());
    }
    if (TestDatabase::onPostgres())
        QCOMPARE(keptCount(db), keptBefore + 1);
}

void TstServerStorage::keptQueriesBindAsQtDoes()
{
    ServerFixture fixture;
    QVERIFY(fixture.start());
    KeptQuery query(fixture.context().db);
    const auto result = [&query] { return query.exec() && query.next() ? query.value(0).toLongLong() : -1; };
    QVERIFY(query.prepare(QStringLiteral("SELECT CAST(? AS BIGINT) * 10 + CAST(? AS BIGINT)")));
    query.bindValue(0, 1);
    query.bindValue(1, 2);
    QCOMPARE(result(), 12);
    // A value bound before stays bound.
    query.bindValue(1, 3);
    QCOMPARE(result(), 13);
    // After exec() added values start again at the first placeholder.
    query.addBindValue(4);
    query.addBindValue(5);
    QCOMPARE(result(), 45);
    query.addBindValue(6);
    query.addBindValue(7);
    QCOMPARE(result(), 67);
    // A new statement starts with no values.
    QVERIFY(query.prepare(QStringLiteral("SELECT COALESCE(CAST(? AS BIGINT), 9)")));
    query.addBindValue(QVariant());
    QCOMPARE(result(), 9);
}

void TstServerStorage::keptStatementsOutliveReconnectsAndFailures()
{
    if (!TestDatabase::onPostgres())
        QSKIP("SQLite prepares in-process");
    ServerFixture fixture;
    QVERIFY(fixture.start());
    QSqlDatabase& db = fixture.context().db;
    const QString sql = QStringLiteral("SELECT CAST(? AS BIGINT) + 1");
    const auto plusOne = [&](qint64 value) {
        QSqlQuery query(db);
        return ApiFields::exec(query, sql, {value}) && query.next() ? query.value(0).toLongLong() : -1;
    };
    QCOMPARE(plusOne(1), 2);
    // A new connection has none of the old one's statements; whoever opens
    // it again says so, as the workers do.
    db.close();
    KeptStatements::forget(db);
    QVERIFY(db.open());
    QCOMPARE(plusOne(2), 3);
    // In a failed transaction a statement fails without being kept half; it
    // works again after the rollback.
    QVERIFY(db.transaction());
    QVERIFY(!QSqlQuery(db).exec(QStringLiteral("SELECT 1 / 0")));
    QSqlQuery failing(db);
    QVERIFY(!ApiFields::exec(failing, QStringLiteral("SELECT CAST(? AS BIGINT) + 2"), {1}));
    QVERIFY(db.rollback());
    QSqlQuery again(db);
    QVERIFY(ApiFields::exec(again, QStringLiteral("SELECT CAST(? AS BIGINT) + 2"), {1}) && again.next());
    QCOMPARE(again.value(0).toLongLong(), 3);
    // Deallocated behind its back (a pooler, say): the call fails once, the
    // next one prepares it again.
    QVERIFY(QSqlQuery(db).exec(QStringLiteral("DEALLOCATE ALL")));
    QCOMPARE(plusOne(3), -1);
    QCOMPARE(plusOne(4), 5);
}

QTEST_MAIN(TstServerStorage)
#include "tst_server_storage.moc"
