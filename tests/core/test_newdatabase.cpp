// A new database from nothing: on an empty database the program's tables, code lists and
// operator account are created and the operator logs in; a database that already holds
// tables is refused untouched; on PostgreSQL a role without the rights is told what to grant.

#include "db/collation.h"
#include "db/freequerylogin.h"
#include "demo/newdatabase.h"
#include "fileizle.h"
#include "kulgiris.h"
#include "passwords.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestNewDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // The harness's database made truly empty: no tables and, on PostgreSQL, no schemas.
    void makeEmpty()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        if (h->db->engine() == db::Engine::PostgreSQL) {
            QVERIFY(h->db->exec(QStringLiteral("DROP SCHEMA ogr CASCADE")).ok());
            QVERIFY(h->db->exec(QStringLiteral("DROP SCHEMA personel CASCADE")).ok());
        }
    }
    int presentTables()
    {
        int n = 0;
        for (const db::TableDef *t : h->db->schema().tables())
            n += h->db->probe(t->qualifiedName()).ok();
        return n;
    }
    long long count(const QString &sql)
    {
        QVariant v;
        return h->db->scalar(sql, {}, &v).ok() ? v.toLongLong() : -1;
    }

private Q_SLOTS:
    void cleanup() { h.reset(); }

    void emptyDatabaseToOperatorLogin()
    {
        makeEmpty();
        QVERIFY(demo::lacksTables(*h->db));
        db::Status st = demo::checkNewDatabase(*h->db);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QList<demo::Account> accounts;
        st = demo::createDatabase(*h->db, demo::Contents::Empty, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));

        QCOMPARE(presentTables(), int(h->db->schema().tables().size()));
        QVERIFY(!demo::lacksTables(*h->db));
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.VER")), 1LL);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.kodlar WHERE KOD1 = 15")) > 0); // letter codes of grade entry
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KULLANICI12")), 1LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KULLANICI12 WHERE SIFREADI NOT LIKE '$argon2id$%'")), 0LL);

        const bool pg = h->db->engine() == db::Engine::PostgreSQL;
        QCOMPARE(accounts.size(), pg ? 2 : 1);
        QCOMPARE(accounts[0].login, QStringLiteral("OPERATOR"));
        if (pg) {
            // The read-only login of the typed queries: reads the schemas, writes nothing.
            const demo::Account reader = accounts[1];
            QCOMPARE(reader.login, db::readOnlyLoginName(h->db->config().databaseName));
            QVERIFY(reader.readOnlyLogin && !reader.password.isEmpty());
            QVERIFY(demo::accountLine(reader).startsWith(QStringLiteral("Read-only login of the typed queries ([freeQuery] user and password): ")));
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = '%1' AND rolcanlogin AND NOT rolsuper "
                                          "AND NOT rolcreaterole AND NOT rolcreatedb").arg(reader.login)), 1LL);
            for (const char *right : {"SELECT", "INSERT", "UPDATE", "DELETE"})
                QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname IN ('ogr', 'personel') "
                                              "AND NOT has_table_privilege('%1', schemaname || '.' || tablename, '%2')")
                                   .arg(reader.login, QLatin1String(right))),
                         qstrcmp(right, "SELECT") == 0 ? 0LL : count(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname IN ('ogr', 'personel')")));
            QVERIFY(h->db->exec(QStringLiteral("DROP OWNED BY %1").arg(reader.login)).ok());
            QVERIFY(h->db->exec(QStringLiteral("DROP ROLE %1").arg(reader.login)).ok());
            accounts.removeLast();
        }
        const QString pw = accounts[0].password;
        QVERIFY(sifreuzunluk(pw) && sifrekarakter(pw) && sifreharfrakam(pw));
        QCOMPARE(demo::accountLine(accounts[0]), QStringLiteral("Operator login: OPERATOR  password: ") + pw);

        // The login opens every table of the catalogue and fills the pick lists without a word.
        LoginCheck check(h->ctx);
        check.openTables = [&] { return dosyaac(h->ctx); };
        QCOMPARE(check.accept(QStringLiteral("OPERATOR"), pw), LoginCheck::Outcome::Close);
        QVERIFY(check.result());
        QCOMPARE(h->ctx.kul.STATU, QStringLiteral("00"));
        QCOMPARE(h->ui.texts(), QStringList());

        // Names sort in Turkish order on the new database.
        QVERIFY(h->db->exec(QStringLiteral("INSERT INTO ogr.ILETILER (ILETI) VALUES ('ŞEN'), ('SEZER'), ('ÇAKIR'), ('CAN'), ('İLHAN'), ('IŞIK')")).ok());
        QStringList order;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT ILETI FROM ILETILER ORDER BY ") + db::turkishOrder(QStringLiteral("ILETI")));
        while (cur.next().ok())
            order << cur.value(0).toString().trimmed();
        QCOMPARE(order, (QStringList{QStringLiteral("CAN"), QStringLiteral("ÇAKIR"), QStringLiteral("IŞIK"), QStringLiteral("İLHAN"),
                                     QStringLiteral("SEZER"), QStringLiteral("ŞEN")}));
    }

    // The build tells each step before it begins, so that a start can show how far it is;
    // a stop at any step keeps nothing, and the next start begins anew.
    void buildToldStepByStep_data()
    {
        QTest::addColumn<int>("stopAt"); // -1: runs to its end
        QTest::newRow("to its end") << -1;
        QTest::newRow("stopped at the tables") << 0;
        QTest::newRow("stopped before the commit") << 2;
    }
    void buildToldStepByStep()
    {
        QFETCH(int, stopAt);
        makeEmpty();
        QList<int> told;
        QStringList steps;
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Empty, nullptr, [&](int done, int total, const QString &next) {
            told << done << total;
            steps << next;
            return done != stopAt;
        });
        if (stopAt < 0) {
            QVERIFY2(st.ok(), qPrintable(st.text));
            QCOMPARE(told, (QList<int>{0, 3, 1, 3, 2, 3}));
            QCOMPARE(steps.size(), 3);
            QVERIFY(!demo::lacksTables(*h->db));
            return;
        }
        QCOMPARE(st.text, demo::stoppedText());
        QCOMPARE(int(steps.size()), stopAt + 1);
        QCOMPARE(presentTables(), 0);
        QVERIFY(demo::lacksTables(*h->db));
        QVERIFY2(demo::checkNewDatabase(*h->db).ok(), "a stopped build is not a database in the way");
    }

    // A cluster whose ICU collations were not imported: the Turkish one is made in ogr.
    void collationMadeWhereTheServerLacksIt()
    {
        if (testEngine() != db::Engine::PostgreSQL)
            QSKIP("SQLite's collation is the program's own");
        makeEmpty();
        QVERIFY(h->db->exec(QStringLiteral("DROP COLLATION pg_catalog.\"tr-x-icu\"")).ok());
        QVERIFY2(demo::checkNewDatabase(*h->db).ok(), qPrintable(demo::checkNewDatabase(*h->db).text));
        QVERIFY(demo::createDatabase(*h->db, demo::Contents::Empty, nullptr).ok());
        QVariant schema;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT n.nspname FROM pg_collation c JOIN pg_namespace n ON n.oid = c.collnamespace "
                                             "WHERE c.collname = 'tr-x-icu'"), {}, &schema).ok());
        QCOMPARE(schema.toString(), QStringLiteral("ogr"));
        QVERIFY(h->db->exec(QStringLiteral("INSERT INTO ogr.ILETILER (ILETI) VALUES ('ÜNAL'), ('UZUN'), ('ZEKİ')")).ok());
        QStringList order;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT ILETI FROM ILETILER ORDER BY ") + db::turkishOrder(QStringLiteral("ILETI")));
        while (cur.next().ok())
            order << cur.value(0).toString().trimmed();
        QCOMPARE(order, (QStringList{QStringLiteral("UZUN"), QStringLiteral("ÜNAL"), QStringLiteral("ZEKİ")}));
    }

    void refusesADatabaseThatHoldsTables_data()
    {
        QTest::addColumn<bool>("everyTable");
        QTest::newRow("a created database") << true;
        QTest::newRow("one table made by hand") << false;
    }
    void refusesADatabaseThatHoldsTables()
    {
        QFETCH(bool, everyTable);
        makeEmpty();
        if (everyTable) {
            QVERIFY(h->db->createSchema().ok());
            QVERIFY(addUser(*h->db, QStringLiteral("KAYIT1"), QStringLiteral("ABCD1234"), QStringLiteral("01")).ok());
        } else {
            if (h->db->engine() == db::Engine::PostgreSQL)
                QVERIFY(h->db->exec(QStringLiteral("CREATE SCHEMA ogr")).ok());
            QVERIFY(h->db->exec(QStringLiteral("CREATE TABLE ogr.ILETILER (ILETI VARCHAR(4000))")).ok());
            QVERIFY(h->db->exec(QStringLiteral("INSERT INTO ogr.ILETILER (ILETI) VALUES ('kalsın')")).ok());
        }
        const int before = presentTables();

        const db::Status st = demo::checkNewDatabase(*h->db);
        QVERIFY(!st.ok());
        QVERIFY2(st.text.contains(QStringLiteral("already holds %1 of the program's tables").arg(before)), qPrintable(st.text));
        QVERIFY(st.text.contains(QStringLiteral("Nothing was changed")));
        // Nothing was created, dropped or overwritten.
        QCOMPARE(presentTables(), before);
        if (everyTable)
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KULLANICI12")), 1LL);
        else
            QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.ILETILER")), 1LL);
    }

    // A role that may not create schemas is told what to grant; once granted, it creates
    // the database and owns it.
    // A database made before a key was declared gets its index, once, and keeps its rows;
    // one that lacks a table is not taken for a made one.
    void databaseMadeBeforeGetsTheNewIndexes()
    {
        makeEmpty();
        QVERIFY(h->db->createSchema().ok());
        QVERIFY(demo::holdsEveryTable(*h->db));
        QVERIFY(h->db->exec(QStringLiteral("INSERT INTO ogr.gano (AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM) VALUES (2011, 1, 2010, 8, 1, 7)")).ok());
        QVERIFY(h->db->exec(QStringLiteral("DROP INDEX ogr.GANO_GANO_OGR")).ok());

        QStringList added;
        QVERIFY(h->db->addMissingIndexes(&added).ok());
        QCOMPARE(added, QStringList{QStringLiteral("ogr.gano GANO_OGR")});
        added.clear();
        QVERIFY(h->db->addMissingIndexes(&added).ok());
        QCOMPARE(added, QStringList());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE KAYYIL = 2010 AND SIRNUM = 7")), 1LL);

        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.gano")).ok());
        QVERIFY(!demo::holdsEveryTable(*h->db));
    }

    void roleWithoutRightsIsToldWhatToGrant()
    {
        if (testEngine() != db::Engine::PostgreSQL)
            QSKIP("schemas and roles are PostgreSQL's");
        makeEmpty();
        const QString role = QStringLiteral("ogr_t%1").arg(QCoreApplication::applicationPid());
        h->db->exec(QStringLiteral("DROP ROLE IF EXISTS ") + role);
        QVERIFY(h->db->exec(QStringLiteral("CREATE ROLE %1 LOGIN").arg(role)).ok());
        db::ConnectionConfig cfg = h->db->config();
        cfg.user = role;
        db::Status st;
        {
            auto as = db::Database::open(cfg, &st);
            QVERIFY2(as, qPrintable(st.text));
            st = demo::checkNewDatabase(*as);
            QVERIFY(!st.ok());
            QVERIFY2(st.text.contains(QStringLiteral("The role %1 may not create schemas in the database %2").arg(role, cfg.databaseName)),
                     qPrintable(st.text));
            QVERIFY(st.text.contains(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2;").arg(cfg.databaseName, role)));
            QVERIFY(st.text.contains(QStringLiteral("CREATE SCHEMA personel AUTHORIZATION %1;").arg(role)));
        }
        // A schema made for the role by someone else without CREATE on it: the text names it.
        QVERIFY(h->db->exec(QStringLiteral("CREATE SCHEMA personel")).ok());
        QVERIFY(h->db->exec(QStringLiteral("GRANT CREATE ON DATABASE %1 TO %2").arg(cfg.databaseName, role)).ok());
        {
            auto as = db::Database::open(cfg, &st);
            QVERIFY(as);
            st = demo::checkNewDatabase(*as);
            QVERIFY(!st.ok());
            QVERIFY2(st.text.contains(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA personel TO %1;").arg(role)), qPrintable(st.text));
            QVERIFY(!st.text.contains(QStringLiteral("may not create schemas")));
        }
        QVERIFY(h->db->exec(QStringLiteral("GRANT USAGE, CREATE ON SCHEMA personel TO ") + role).ok());
        // A role that may not create roles is told the one statement that makes the read-only
        // login; the superuser runs it, and the role gives the login its rights.
        const QString reader = db::readOnlyLoginName(cfg.databaseName);
        const QString makeReader = QStringLiteral("CREATE ROLE \"%1\" LOGIN PASSWORD 'choose-one';").arg(reader);
        {
            auto as = db::Database::open(cfg, &st);
            QVERIFY(as);
            st = demo::checkNewDatabase(*as);
            QVERIFY(!st.ok());
            QVERIFY2(st.text.contains(QStringLiteral("The role %1 may not create roles").arg(role)) && st.text.contains(makeReader),
                     qPrintable(st.text));
        }
        QVERIFY(h->db->exec(makeReader.chopped(1)).ok());
        {
            auto as = db::Database::open(cfg, &st);
            QVERIFY(as);
            st = demo::checkNewDatabase(*as);
            QVERIFY2(st.ok(), qPrintable(st.text));
            QList<demo::Account> accounts;
            st = demo::createDatabase(*as, demo::Contents::Empty, &accounts);
            QVERIFY2(st.ok(), qPrintable(st.text));
            QVariant owner;
            QVERIFY(as->scalar(QStringLiteral("SELECT tableowner FROM pg_tables WHERE schemaname = 'ogr' AND tablename = 'kimlik1'"), {}, &owner).ok());
            QCOMPARE(owner.toString(), role);
            QCOMPARE(accounts.size(), 1); // the read-only login was not made here
            QVariant reads;
            QVERIFY(as->scalar(QStringLiteral("SELECT has_table_privilege(?, 'ogr.kimlik1', 'SELECT') AND NOT has_table_privilege(?, 'ogr.kimlik1', 'UPDATE')"),
                               {reader, reader}, &reads).ok());
            QVERIFY(reads.toBool());
        }
        QCOMPARE(presentTables(), int(h->db->schema().tables().size()));
    }
};

QTEST_MAIN(TestNewDatabase)
#include "test_newdatabase.moc"
