// Two workstations on one row: a change or deletion writes only while the row is as it
// was read. Desk B, still holding an older reading, is refused with its message, nothing
// of it is written and desk A's values stay; read again, the row takes desk B's write.
// Both through the database layer and through the update routine of the maintenance
// windows, on a table with an audit stamp and on one without.

#include "db/batchupdate.h"
#include "engine/update.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {
const QString stamped = QStringLiteral("ogr.ABD1");     // has OTARIH
const QString unstamped = QStringLiteral("ogr.DIPLOMA1"); // no audit stamp
} // namespace

class TestTwoDesks : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;      // desk B: the harness's connection and context
    std::unique_ptr<db::Database> a; // desk A: a second connection to the same database
    Context deskA;

    // The row both desks open; some columns left empty (NULL), a stamp from long ago.
    db::Record sample(db::Database &db, const QString &table) const
    {
        db::Record r(db.table(table));
        if (table == stamped)
            r.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 2).set(QStringLiteral("ABDKOD"), 1)
                .set(QStringLiteral("ABDADI"), QStringLiteral("Analiz")).set(QStringLiteral("USERNAME"), QStringLiteral("ILK"))
                .set(QStringLiteral("OTARIH"), QDateTime(QDate(2010, 9, 1), QTime(8, 0, 0)));
        else
            r.set(QStringLiteral("OGRNO"), QStringLiteral("20090502001")).set(QStringLiteral("SERINO"), QStringLiteral("A-100"))
                .set(QStringLiteral("DFLAG"), QVariant::fromValue(Decimal(0)));
        return r;
    }
    // A column each desk changes: desk A the first, desk B the second.
    static QString firstColumn(const QString &table) { return table == stamped ? QStringLiteral("ABDADI") : QStringLiteral("SERINO"); }
    static QString secondColumn(const QString &table) { return table == stamped ? QStringLiteral("ABDBSK") : QStringLiteral("LOG"); }

    db::Record read(db::Database &db, const QString &table)
    {
        db::Record r = sample(db, table);
        const db::Status st = db.get(r);
        return st.ok() ? r : db::Record();
    }
    static engine::UpdateSpec routineFor(const QString &table)
    {
        engine::UpdateSpec s;
        s.table = table;
        s.auditPath = QStringLiteral("TEST(UPD)");
        s.noStamp = table == unstamped; // its LOG is left to the test's own text
        return s;
    }

    // Desk A changes its column, or deletes the row.
    void deskAWrites(const QString &table, bool deletes)
    {
        db::Record r = read(*a, table);
        QVERIFY(r.isValid());
        if (deletes) {
            QCOMPARE(a->remove(r).code, int(db::Ok));
        } else {
            // The stamp is left as it was: the check does not rest on the stamp alone.
            r.set(firstColumn(table), QStringLiteral("DESK-A"));
            QCOMPARE(a->update(r).code, int(db::Ok));
        }
    }
    // Desk B writes through the path of the row: the database layer or the update routine.
    db::Status deskBWrites(const QString &path, const db::Record &asRead, bool deletes, QString *message = nullptr)
    {
        db::Record row = asRead;
        if (!deletes)
            row.set(secondColumn(asRead.table()->qualifiedName()), QStringLiteral("DESK-B"));
        if (path == u"db")
            return deletes ? h->db->remove(asRead) : h->db->update(row);
        const engine::WriteResult w = engine::write(h->ctx, routineFor(asRead.table()->qualifiedName()),
                                                    deletes ? engine::Mode::Delete : engine::Mode::Change, row, asRead);
        if (message)
            *message = w.message;
        return w.status;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("B");
        a = reconnect(*h->db);
        QVERIFY(a);
        deskA = h->ctx;
        deskA.db = a.get();
        deskA.kul.USERNAME = QStringLiteral("A");
    }
    void cleanup()
    {
        a.reset();
        h.reset();
    }

    void secondDeskIsRefused_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("firstDeletes");
        QTest::addColumn<bool>("secondDeletes");
        for (const QString &path : {QStringLiteral("db"), QStringLiteral("engine")})
            for (const QString &table : {stamped, unstamped}) {
                const QString at = path + QStringLiteral(" ") + table + QStringLiteral(": ");
                QTest::newRow(qPrintable(at + QStringLiteral("change after change"))) << table << path << false << false;
                QTest::newRow(qPrintable(at + QStringLiteral("delete after change"))) << table << path << false << true;
                QTest::newRow(qPrintable(at + QStringLiteral("change after delete"))) << table << path << true << false;
                QTest::newRow(qPrintable(at + QStringLiteral("delete after delete"))) << table << path << true << true;
            }
    }
    void secondDeskIsRefused()
    {
        QFETCH(QString, table);
        QFETCH(QString, path);
        QFETCH(bool, firstDeletes);
        QFETCH(bool, secondDeletes);
        QCOMPARE(h->db->insert(sample(*h->db, table)).code, int(db::Ok));
        const db::Record deskB = read(*h->db, table); // desk B opens the row
        QVERIFY(deskB.isValid());
        deskAWrites(table, firstDeletes);

        QString message;
        const db::Status st = deskBWrites(path, deskB, secondDeletes, &message);
        QCOMPARE(st.code, int(db::RowChanged));
        QCOMPARE(st.text, QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor."));
        if (path == u"engine")
            QCOMPARE(message, st.text);
        QVERIFY(!h->db->inTransaction());

        // Nothing of desk B was written; desk A's value (or deletion) stays.
        const db::Record now = read(*h->db, table);
        QCOMPARE(now.isValid(), !firstDeletes);
        if (firstDeletes)
            return;
        QCOMPARE(now.text(firstColumn(table)), QStringLiteral("DESK-A"));
        QVERIFY(now.text(secondColumn(table)).isEmpty());

        // Read again, desk B's write goes through and keeps desk A's value.
        QCOMPARE(deskBWrites(path, now, secondDeletes).code, int(db::Ok));
        const db::Record last = read(*h->db, table);
        QCOMPARE(last.isValid(), !secondDeletes);
        if (!secondDeletes) {
            QCOMPARE(last.text(firstColumn(table)), QStringLiteral("DESK-A"));
            QCOMPARE(last.text(secondColumn(table)), QStringLiteral("DESK-B"));
        }
    }

    // A record keeps what it wrote as its reading: the same desk writes it again, or puts
    // the stamped row and then deletes it, without being refused; a record made by hand
    // (never read) is written by its key alone.
    void ownWritesAreNoChange()
    {
        QCOMPARE(h->db->insert(sample(*h->db, stamped)).code, int(db::Ok));
        db::Record r = read(*h->db, stamped);
        for (const char *name : {"Bir", "İki", "Üç"}) {
            r.set(QStringLiteral("ABDADI"), QString::fromUtf8(name));
            QCOMPARE(h->db->update(r).code, int(db::Ok));
        }
        db::Record byHand = sample(*h->db, stamped);
        byHand.set(QStringLiteral("ABDBSK"), QStringLiteral("ELLE"));
        QCOMPARE(h->db->update(byHand).code, int(db::Ok));
        QCOMPARE(read(*h->db, stamped).text(QStringLiteral("ABDBSK")), QStringLiteral("ELLE"));

        // The update routine's deletion: the stamped put, then the delete of the same row.
        const db::Record asRead = read(*h->db, stamped);
        db::Record row = asRead;
        QVERIFY(engine::write(h->ctx, routineFor(stamped), engine::Mode::Delete, row, asRead).saved());
        QVERIFY(!read(*h->db, stamped).isValid());
    }

    // What another writer stored in a form the program reads the same way is no change:
    // trailing blanks, a decimal with more places than its column keeps (SQLite stores
    // it), empty columns and a stamp with fractions of a second.
    void storedFormsReadAlikeAreNoChange()
    {
        QCOMPARE(h->db->insert(sample(*h->db, stamped)).code, int(db::Ok));
        QCOMPARE(h->db->insert(sample(*h->db, unstamped)).code, int(db::Ok));
        QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.ABD1 SET ABDADI = 'Analiz   ', INGABDADI = NULL")).code, int(db::Ok));
        QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.DIPLOMA1 SET DFLAG = 0.4, MEZTAR = NULL, LOG = ''")).code, int(db::Ok));
        if (testEngine() == db::Engine::SQLite)
            QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.ABD1 SET OTARIH = '2010-09-01 08:00:00.250'")).code, int(db::Ok));
        for (const QString &table : {stamped, unstamped}) {
            const db::Record asRead = read(*h->db, table);
            QVERIFY(asRead.isValid());
            QCOMPARE(deskBWrites(QStringLiteral("db"), asRead, false).code, int(db::Ok));
            QCOMPARE(read(*h->db, table).text(secondColumn(table)), QStringLiteral("DESK-B"));
        }
        // A column emptied since the read is a change.
        const db::Record asRead = read(*h->db, unstamped);
        QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.DIPLOMA1 SET SERINO = NULL")).code, int(db::Ok));
        QCOMPARE(h->db->remove(asRead).code, int(db::RowChanged));
        QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.DIPLOMA1 SET SERINO = 'A-100', MEZTAR = '2011-06-30'")).code, int(db::Ok));
        QCOMPARE(h->db->remove(asRead).code, int(db::RowChanged));
    }

    // A run writes many rows in one transaction: a row another desk changed since the run
    // read it is passed over (nothing of it written, the changed-row answer or no row
    // counted) and the run's other writes in the same transaction commit, on both engines.
    void changedRowInsideATransactionIsPassedOver_data()
    {
        QTest::addColumn<QString>("write");
        QTest::newRow("update") << QStringLiteral("update");
        QTest::newRow("remove") << QStringLiteral("remove");
        QTest::newRow("checked batch") << QStringLiteral("batch");
    }
    void changedRowInsideATransactionIsPassedOver()
    {
        QFETCH(QString, write);
        QCOMPARE(h->db->insert(sample(*h->db, stamped)).code, int(db::Ok));
        QCOMPARE(h->db->insert(sample(*h->db, unstamped)).code, int(db::Ok));
        const db::Record abd = read(*h->db, stamped);
        db::Record dip = read(*h->db, unstamped);
        deskAWrites(unstamped, false);
        {
            db::Transaction tx(*h->db);
            QCOMPARE(tx.begin().code, int(db::Ok));
            QCOMPARE(h->db->remove(abd).code, int(db::Ok));
            if (write == u"batch") {
                db::BatchUpdate batch(*h->db);
                batch.add(unstamped, {QStringLiteral("OGRNO")}, {dip.text(QStringLiteral("OGRNO"))}, {QStringLiteral("SERINO")},
                          {QStringLiteral("DESK-B")}, {dip.text(QStringLiteral("SERINO"))});
                QCOMPARE(batch.finish().code, int(db::Ok));
                QCOMPARE(batch.changed(), 0LL);
            } else if (write == u"remove") {
                QCOMPARE(h->db->remove(dip).code, int(db::RowChanged));
            } else {
                dip.set(QStringLiteral("LOG"), QStringLiteral("DESK-B"));
                QCOMPARE(h->db->update(dip).code, int(db::RowChanged));
            }
            QCOMPARE(tx.commit().code, int(db::Ok));
        }
        QVERIFY(!read(*h->db, stamped).isValid());
        const db::Record now = read(*h->db, unstamped);
        QCOMPARE(now.text(QStringLiteral("SERINO")), QStringLiteral("DESK-A"));
        QVERIFY(now.text(QStringLiteral("LOG")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTwoDesks)
#include "test_twodesks.moc"
