// The database layer on the engine of the run: every declared table, typed round trips,
// the driver codes, one SQL text for both engines, and transactions between workstations.

#include "db/batchupdate.h"
#include "db/faults.h"
#include "db/genericplans.h"
#include "db/keylist.h"
#include "db/rowupdate.h"
#include "db/rows.h"
#include "db/sqliterows.h"
#include "db/text.h"
#include "db/values.h"
#include "interaction.h"
#include "testkit.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestDatabase : public QObject {
    Q_OBJECT
    std::unique_ptr<db::Database> m_db;

    db::Record student(int sira, const QString &surname) const
    {
        db::Record r(m_db->table(QStringLiteral("ogr.KIMLIK1")));
        r.set(QStringLiteral("KAYYIL"), 2011).set(QStringLiteral("BIRKOD"), 2).set(QStringLiteral("BOLKOD"), 3)
            .set(QStringLiteral("SIRNUM"), sira).set(QStringLiteral("OGRADI"), QStringLiteral("Ayşe"))
            .set(QStringLiteral("OGRSOY"), surname).set(QStringLiteral("OGRSTA"), QStringLiteral("K"));
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        m_db = newDatabase(true, &error);
        QVERIFY2(m_db, qPrintable(engineName() + QStringLiteral(": ") + error));
    }

    void everyDeclaredTableExists()
    {
        QVERIFY(m_db->schema().tables().size() > 80);
        for (const db::TableDef *t : m_db->schema().tables())
            QVERIFY2(m_db->probe(t->qualifiedName()).ok(), qPrintable(t->qualifiedName()));
        QCOMPARE(m_db->probe(QStringLiteral("ogr.NOSUCHTABLE")).code, int(db::TableNotFound));
        // Same columns as the current tables, wider where the graduate twin says so.
        const db::TableDef *kim = m_db->table(QStringLiteral("ogr.KIMLIK1"));
        const db::TableDef *mez = m_db->table(QStringLiteral("ogr.MEZUNKIM1"));
        QVERIFY(kim && mez);
        QCOMPARE(mez->columns.size(), kim->columns.size());
    }

    void typedRoundTrip()
    {
        db::Record r = student(1, QStringLiteral("Öztürk   "));
        r.set(QStringLiteral("OSSPUAN"), QVariant::fromValue(Decimal::fromString(u"312.125")))
            .set(QStringLiteral("DOGTAR"), QDate(1993, 2, 28))
            .set(QStringLiteral("OTARIH"), QDateTime(QDate(2011, 9, 12), QTime(14, 2, 6)))
            .set(QStringLiteral("USERNAME"), QStringLiteral("OPERATOR"));
        QVERIFY(m_db->insert(r).ok());

        db::Record back(r.table());
        back.set(QStringLiteral("KAYYIL"), 2011).set(QStringLiteral("BIRKOD"), 2).set(QStringLiteral("BOLKOD"), 3).set(QStringLiteral("SIRNUM"), 1);
        QCOMPARE(m_db->get(back).code, int(db::Ok));
        QCOMPARE(back.text(QStringLiteral("OGRSOY")), QStringLiteral("Öztürk")); // stored without trailing blanks
        QCOMPARE(back.decimal(QStringLiteral("OSSPUAN")), Decimal::fromString(u"312.125"));
        QCOMPARE(back.date(QStringLiteral("DOGTAR")), QDate(1993, 2, 28));
        QCOMPARE(back.date(QStringLiteral("TARIH")), QDate(2011, 9, 12)); // the date half of the stamp
        QCOMPARE(back.time(QStringLiteral("SAAT")), QTime(14, 2, 6));
        QCOMPARE(back.text(QStringLiteral("USERNAME")), QStringLiteral("OPERATOR"));
        QCOMPARE(back.integer(QStringLiteral("SIRNUM")), 1LL);

        back.set(QStringLiteral("SIRNUM"), 999);
        QCOMPARE(m_db->get(back).code, int(db::RecordNotFound));
        QCOMPARE(m_db->update(back).code, int(db::RecordNotFound));
        QCOMPARE(m_db->remove(back).code, int(db::RecordNotFound));
    }

    // A row written by its primary key, by another key of its table and by keys the caller
    // makes reaches the rows of that key alone, however the writes alternate: each key
    // keeps a statement of its own.
    void writesByEveryKeyReachTheirOwnRows()
    {
        const db::TableDef *t = m_db->table(QStringLiteral("ogr.KIMLIK1"));
        QVERIFY(m_db->insert(student(11, QStringLiteral("Kara"))).ok());
        QVERIFY(m_db->insert(student(12, QStringLiteral("Ak"))).ok());
        db::Record other = student(13, QStringLiteral("Gök"));
        other.set(QStringLiteral("BOLKOD"), 4);
        QVERIFY(m_db->insert(other).ok());

        QVERIFY(m_db->update(student(11, QStringLiteral("Birinci"))).ok());
        other.set(QStringLiteral("OGRSOY"), QStringLiteral("Bölüm"));
        QVERIFY(m_db->update(other, t->key(QStringLiteral("KIMLKEY1"))).ok()); // every row of 2/4: the one
        QVERIFY(m_db->update(student(12, QStringLiteral("İkinci"))).ok());

        // Two keys made in turn at the same place: the first removes by number, the second
        // by surname.
        const QList<QPair<QString, int>> removals = {{QStringLiteral("SIRNUM"), 12}, {QStringLiteral("OGRSOY"), 11}};
        for (const auto &[column, sira] : removals) {
            db::Key key;
            key.parts = {db::KeyPart{t->columnIndex(column)}};
            db::Record r = student(sira, sira == 11 ? QStringLiteral("Birinci") : QStringLiteral("İkinci"));
            QVERIFY2(m_db->remove(r, &key).ok(), qPrintable(column));
        }
        for (int sira : {11, 12}) {
            db::Record gone = student(sira, QString());
            QCOMPARE(m_db->get(gone).code, int(db::RecordNotFound));
        }
        db::Record kept = other;
        QVERIFY(m_db->get(kept).ok());
        QCOMPARE(kept.text(QStringLiteral("OGRSOY")), QStringLiteral("Bölüm"));
        QVERIFY(m_db->remove(kept).ok());
    }

    // A row read whole and written back: with its key kept the other columns change; written
    // as another record with another key, the row moves to that key.
    void updatesKeepOrMoveTheRow()
    {
        QVERIFY(m_db->insert(student(21, QStringLiteral("Kara"))).ok());
        db::Record was = student(21, QString());
        QVERIFY(m_db->get(was).ok());
        was.set(QStringLiteral("OGRSOY"), QStringLiteral("Ak"));
        QVERIFY(m_db->update(was).ok());
        db::Record now = student(21, QString());
        QVERIFY(m_db->get(now).ok());
        QCOMPARE(now.text(QStringLiteral("OGRSOY")), QStringLiteral("Ak"));

        db::Record moved = now;
        moved.set(QStringLiteral("SIRNUM"), 22).set(QStringLiteral("OGRSOY"), QStringLiteral("Gök"));
        QVERIFY(m_db->update(now, moved, nullptr).ok());
        db::Record gone = student(21, QString());
        QCOMPARE(m_db->get(gone).code, int(db::RecordNotFound));
        db::Record there = student(22, QString());
        QVERIFY(m_db->get(there).ok());
        QCOMPARE(there.text(QStringLiteral("OGRSOY")), QStringLiteral("Gök"));
        QVERIFY(m_db->remove(there).ok());
    }

    // The texts the program sends, run unchanged on both engines.
    void sameSqlOnBothEngines()
    {
        QVERIFY(m_db->insert(student(2, QStringLiteral("Yılmaz"))).ok());
        QVERIFY(m_db->insert(student(3, QStringLiteral("Çelik"))).ok());
        const QStringList texts = {
            QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
            QStringLiteral("SELECT * FROM KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? ORDER BY SIRNUM"),
            QStringLiteral("SELECT k.OGRSOY, COUNT(*) FROM ogr.KIMLIK1 k LEFT JOIN ogr.DERSALMA1 d ON d.KAYYIL = k.KAYYIL AND d.BIRKOD = k.BIRKOD "
                           "AND d.BOLKOD = k.BOLKOD AND d.SIRNUM = k.SIRNUM WHERE k.KAYYIL = ? AND k.BIRKOD = ? GROUP BY k.OGRSOY ORDER BY 1"),
        };
        for (const QString &sql : texts) {
            db::Cursor c = m_db->query(sql, {2011, 2});
            QVERIFY2(c.status().ok(), qPrintable(sql + QStringLiteral(": ") + c.status().text));
            int n = 0;
            while (c.next().ok())
                ++n;
            QCOMPARE(c.status().code, int(db::NoMoreRows));
            QVERIFY2(n >= 3, qPrintable(sql));
        }
        // Prefix search with a bound pattern.
        db::Cursor c = m_db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE OGRSOY LIKE ?"), {QStringLiteral("Yıl%")});
        db::Record row(m_db->table(QStringLiteral("ogr.KIMLIK1")));
        QCOMPARE(c.next(row).code, int(db::Ok));
        QCOMPARE(row.text(QStringLiteral("OGRSOY")), QStringLiteral("Yılmaz"));
        QCOMPARE(c.next(row).code, int(db::NoMoreRows));
        // A typed value that looks like SQL stays a value.
        c = m_db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE OGRSOY = ?"), {QStringLiteral("x' OR '1'='1")});
        QCOMPARE(c.next().code, int(db::NoMoreRows));
    }

    // A fault of the statement itself (a planted wrong column, an unknown table, a syntax
    // error) is marked and told once, whichever way the layer runs the statement; an outcome
    // of the data (no row, a duplicate key) and a probe for a table that is not there are
    // neither.
    void statementFaultsAreToldOutcomesAreNot()
    {
        QVERIFY(m_db->insert(student(90, QStringLiteral("Kaya"))).ok());
        const QString wrongColumn = QStringLiteral("SELECT OGRADI, NOSUCHCOLUMN FROM ogr.KIMLIK1 WHERE SIRNUM = ?");
        const auto readRows = [&](db::Rows::Size size) {
            db::Rows rows(*m_db, wrongColumn, {90}, size);
            return rows.next();
        };
        struct Case {
            const char *name;
            std::function<db::Status()> run;
            bool fault;
            int code = -1; // the code it must answer, when it matters
        };
        const QList<Case> cases{
            {"a wrong column read by a cursor", [&] { return m_db->query(wrongColumn, {90}).status(); }, true},
            {"a wrong column read by the row reader", [&] { return readRows(db::Rows::Size::Short); }, true},
            {"a wrong column in a long read", [&] { return readRows(db::Rows::Size::Long); }, true},
            {"a wrong column in a long read inside a transaction",
             [&] {
                 db::Transaction tx(*m_db);
                 const db::Status begun = tx.begin();
                 return begun.ok() ? readRows(db::Rows::Size::Long) : begun;
             },
             true},
            {"a wrong column written",
             [&] { return m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET NOSUCHCOLUMN = ? WHERE SIRNUM = ?"), {1, 90}); }, true},
            {"a wrong column in a kept statement",
             [&] { return m_db->execRepeated(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = ? WHERE NOSUCHCOLUMN = ?"), {QStringLiteral("x"), 90}); },
             true},
            {"a batch naming an undeclared column",
             [&] {
                 db::BatchUpdate batch(*m_db);
                 batch.add(QStringLiteral("ogr.KIMLIK1"), {QStringLiteral("SIRNUM")}, {90}, {QStringLiteral("NOSUCHCOLUMN")}, {1});
                 return batch.finish();
             },
             true},
            {"an unknown table", [&] { return m_db->query(QStringLiteral("SELECT * FROM ogr.NOSUCH")).status(); }, true, db::TableNotFound},
            {"a syntax error", [&] { return m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET WHERE SIRNUM = 90")); }, true},
            {"no row",
             [&] {
                 QVariant v;
                 return m_db->scalar(QStringLiteral("SELECT OGRADI FROM ogr.KIMLIK1 WHERE SIRNUM = ?"), {999}, &v);
             },
             false, db::NoMoreRows},
            {"a duplicate key", [&] { return m_db->insert(student(90, QStringLiteral("Kaya"))); }, false},
            {"a probe for a missing table", [&] { return m_db->probe(QStringLiteral("ogr.NOSUCHTABLE")); }, false, db::TableNotFound},
        };
        for (const Case &c : cases) {
            ExpectedFaults heard;
            const db::Status st = c.run();
            const QByteArray what = QByteArray(c.name) + ": " + st.text.toUtf8();
            QVERIFY2(!st.ok(), what);
            QVERIFY2(st.statementFault() == c.fault, what);
            QVERIFY2(heard.faults.size() == (c.fault ? 1 : 0), what);
            if (c.code >= 0)
                QVERIFY2(st.code == c.code, what);
            if (c.fault)
                QVERIFY2(heard.statements.first().contains(QLatin1String("KIMLIK1")) || heard.statements.first().contains(QLatin1String("NOSUCH")), what);
        }
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE SIRNUM = ?"), {90}).ok());
    }

    // The program's notice: a fault its caller swallows still reaches the user in Turkish
    // with the driver's text and the statement below, once per statement in a run; a caller
    // that shows the failure itself does not show it a second time.
    void faultNoticeShowsEachStatementOnce()
    {
        Recorder boxes;
        Interaction::install(&boxes);
        const db::FaultListener kit = db::setFaultListener({});
        installStatementFaultNotice();
        const QString sql = QStringLiteral("SELECT NOTICECOLUMN FROM ogr.KIMLIK1");
        const db::Status first = m_db->query(sql).status();
        showFailure(QStringLiteral("KIMLFILE...90"), first);
        const db::Status again = m_db->query(sql).status();
        // A value that is no number: once for each value and row it names.
        const db::Status number = db::notANumber(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("OSSPUAN"), QStringLiteral("yok"),
                                                 QStringLiteral("SIRNUM=1"), sql);
        showFailure(QStringLiteral("KIMLFILE...90"), number);
        const db::Status numberAgain = db::notANumber(QStringLiteral("ogr.KIMLIK1"), QStringLiteral("OSSPUAN"), QStringLiteral("yok"),
                                                      QStringLiteral("SIRNUM=1"), sql);
        db::setFaultListener(kit);
        Interaction::install(nullptr);

        QVERIFY(first.statementFault() && first.shown);
        QVERIFY(again.statementFault() && !again.shown);
        QVERIFY(number.notANumber() && number.shown && !number.statementFault());
        QVERIFY(!numberAgain.shown);
        QCOMPARE(boxes.headlines(), (QStringList{statementFaultText(), notANumberText()}));
        QVERIFY(boxes.texts().first().contains(failureText(QString(), first))); // the driver's text as shown
        QVERIFY(boxes.texts().first().contains(sql));
        QVERIFY(boxes.texts().last().contains(QStringLiteral("ogr.KIMLIK1 tablosu OSSPUAN sütunu (SIRNUM=1): \"yok\" bir sayı değil")));
    }

    // The embedded engine's own row reader: codes answered as the text without its
    // trailing blanks, short or long, met first or again.
    void sqliteRowCodes()
    {
        if (m_db->engine() != db::Engine::SQLite)
            QSKIP("the embedded engine's reader");
        const QString row = QStringLiteral("SELECT 'G', 'G  ', 'Çİ ', 'ABCDEFG', 'ABCDEFGH  ', NULL, 12, '', '   ', ' x'");
        db::SqliteRows rows(*m_db, row + QStringLiteral(" UNION ALL ") + row, {});
        QVERIFY(rows.valid());
        QStringList all;
        db::Status st;
        while ((st = rows.next()).ok()) {
            QStringList codes;
            for (int i = 0; i < 10; ++i) {
                QCOMPARE(rows.code(i), rtrim(rows.text(i)));
                codes << rows.code(i);
            }
            QCOMPARE(codes, (QStringList{QStringLiteral("G"), QStringLiteral("G"), QStringLiteral("Çİ"), QStringLiteral("ABCDEFG"),
                                         QStringLiteral("ABCDEFGH"), QString(), QStringLiteral("12"), QString(), QString(),
                                         QStringLiteral(" x")}));
            all << codes;
        }
        QCOMPARE(all.size(), 20);
        QCOMPARE(st.code, int(db::NoMoreRows));
    }

    // The one row reader answers the same values however the rows come (on PostgreSQL a
    // long read streams on a thread of its own, or inside a transaction through a server-side
    // cursor), one row per batch so that every row crosses a batch; the values stay bound (a
    // quote or a question mark in a text is part of the value); a reader left before its
    // last row stops; a failure is told as such, not as the end.
    void rowsReadAlike_data()
    {
        QTest::addColumn<bool>("longRead");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("short") << false << false;
        QTest::newRow("long") << true << false;
        QTest::newRow("long in a transaction") << true << true;
    }
    void rowsReadAlike()
    {
        QFETCH(bool, longRead);
        QFETCH(bool, inTransaction);
        const db::Rows::Size size = longRead ? db::Rows::Size::Long : db::Rows::Size::Short;
        db::Transaction tx(*m_db);
        if (inTransaction)
            QVERIFY(tx.begin().ok());
        db::Rows::setBatchRows(1);
        const QString sql = QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "SELECT i, i * 2.5, CAST(? AS VARCHAR(20)), 'a?b  ', CASE WHEN i = 2 THEN NULL ELSE i END FROM n ORDER BY 1");
        const QVariantList binds{20, QStringLiteral("O'Neil ?  ")};
        {
            db::Rows rows(*m_db, sql, binds, size);
            QVERIFY2(rows.status().ok(), qPrintable(rows.status().text));
            int n = 0;
            db::Status st;
            while ((st = rows.next()).ok()) {
                ++n;
                QCOMPARE(rows.int64(0), qint64(n));
                QCOMPARE(rows.decimal(1, 2), Decimal::fromString(QString::number(n * 2.5)));
                QCOMPARE(rows.text(2), QStringLiteral("O'Neil ?"));
                QCOMPARE(rows.text(3), QStringLiteral("a?b"));
                QCOMPARE(rows.isNull(4), n == 2);
                QCOMPARE(rows.integer(4), n == 2 ? 0 : n);
                QCOMPARE(rows.text(4), n == 2 ? QString() : QString::number(n));
            }
            QVERIFY2(st.code == db::NoMoreRows, qPrintable(st.text));
            QCOMPARE(n, 20);
        }
        {
            db::Rows early(*m_db, sql, binds, size);
            QVERIFY(early.next().ok());
            QCOMPARE(early.int64(0), qint64(1));
        }
        db::Rows::setBatchRows(20000);
        ExpectedFaults missingTable;
        db::Rows bad(*m_db, QStringLiteral("SELECT X FROM ogr.NOSUCH WHERE X = ?"), {1}, size);
        const db::Status st = bad.next();
        QVERIFY(!st.ok());
        QVERIFY(st.code != db::NoMoreRows);
        QCOMPARE(missingTable.faults.size(), 1);
    }

    // A lookup by key while a list is read must not cut the list short.
    void readByKeyInsideAReadLoop()
    {
        db::Cursor c = m_db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 ORDER BY SIRNUM"));
        db::Record row(m_db->table(QStringLiteral("ogr.KIMLIK1")));
        int n = 0;
        while (c.next(row).ok()) {
            db::Record again(row.table());
            again.assignFrom(row);
            QVERIFY(m_db->get(again).ok());
            ++n;
        }
        QCOMPARE(c.status().code, int(db::NoMoreRows));
        QCOMPARE(n, 3);
    }

    // A streamed read that another statement interrupts on the connection is never taken for
    // a shorter answer: it either goes on to its last row or fails.
    void streamedReadIsNeverCutShort()
    {
        const QString sql = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) SELECT i FROM n ORDER BY 1");
        db::Cursor c = m_db->query(sql, {20}, db::Database::Read::Streamed);
        QVERIFY(c.next().ok());
        QVariant one;
        QVERIFY(m_db->scalar(QStringLiteral("SELECT 1"), {}, &one).ok());
        int n = 1;
        db::Status st;
        while ((st = c.next()).ok())
            ++n;
        // SQLite reads on; PostgreSQL's driver drops the rest of the answer and says so.
        QVERIFY2(st.code == db::NoMoreRows ? n == 20 : !st.ok(), qPrintable(st.text));
    }

    // Generic plans hold only while the guard lives: the other reads of the session keep
    // plans made for their values. Reads under the guard answer as any other read.
    void genericPlansEndWithTheirGuard()
    {
        auto planMode = [&] {
            QVariant v;
            m_db->scalar(QStringLiteral("SELECT current_setting('plan_cache_mode')"), {}, &v);
            return v.toString();
        };
        const QString sql = QStringLiteral("SELECT OGRSOY FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?");
        QVariant before;
        QVERIFY(m_db->scalar(sql, {2011, 2, 3, 1}, &before).ok());
        {
            db::GenericPlans plans(*m_db);
            if (m_db->engine() == db::Engine::PostgreSQL)
                QCOMPARE(planMode(), QStringLiteral("force_generic_plan"));
            for (int i = 0; i < 3; ++i) {
                QVariant v;
                QVERIFY(m_db->scalar(sql, {2011, 2, 3, 1}, &v).ok());
                QCOMPARE(v, before);
            }
        }
        if (m_db->engine() == db::Engine::PostgreSQL)
            QCOMPARE(planMode(), QStringLiteral("auto"));
    }

    // A number column holding a text another system wrote there (SQLite keeps it as given;
    // PostgreSQL refuses to store it) is never read as 0 or as a number it might have meant:
    // every reader of the row (a record, a cursor, the row reader short and long) fails at
    // that row, naming the table, the column, the row's key and the value, and the listener
    // hears it; a caller that checks values itself (ValuesAsStored) reads the text and
    // writes it back unchanged. A well-formed number, "+1" as SQLite stores it, NULL and a
    // blank read as before, on both engines.
    void numberColumnHoldingText_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QString>("read"); // the number it reads as; empty when it is no number
        QTest::newRow("thousands comma in a score") << "OSSPUAN" << QVariant(u"412,500"_qs) << "";
        QTest::newRow("comma in a year") << "MEZYIL" << QVariant(u"2,010"_qs) << "";
        QTest::newRow("letters in a score") << "OSSPUAN" << QVariant(u"yok"_qs) << "";
        QTest::newRow("two points in a year") << "MEZYIL" << QVariant(u"1.2.3"_qs) << "";
        QTest::newRow("a plus sign") << "OSSPUAN" << QVariant(u"+1"_qs) << "1";
        QTest::newRow("a score") << "OSSPUAN" << QVariant(u"412.5"_qs) << "412.5";
        QTest::newRow("a year") << "MEZYIL" << QVariant(2010) << "2010";
        QTest::newRow("NULL") << "OSSPUAN" << QVariant() << "0";
        QTest::newRow("a blank") << "MEZYIL" << QVariant(u" "_qs) << "0";
    }
    void numberColumnHoldingText()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, written);
        QFETCH(QString, read);
        const bool number = !read.isEmpty();
        QVERIFY(m_db->insert(student(70, QStringLiteral("Öz"))).ok());
        const auto gone = qScopeGuard([&] { m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE SIRNUM = 70")); });
        const QString where = QStringLiteral(" WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 3 AND SIRNUM = 70");
        db::Status st;
        {
            ExpectedFaults heard;
            st = m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET %1 = ?").arg(column) + where, {written});
        }
        if (m_db->engine() == db::Engine::PostgreSQL && written.typeId() == QMetaType::QString && written.toString() != u"412.5"
            && written.toString() != u"+1") {
            QVERIFY(!st.ok()); // the server keeps no text in a number column, nor a blank
            return;
        }
        QVERIFY2(st.ok(), qPrintable(st.text));
        const QString select = QStringLiteral("SELECT SIRNUM, %1, KAYYIL, BIRKOD, BOLKOD FROM ogr.KIMLIK1").arg(column) + where;

        if (number) {
            const Decimal want = Decimal::fromString(read);
            db::Record back = student(70, QString());
            QCOMPARE(m_db->get(back).code, int(db::Ok));
            QCOMPARE(back.decimal(column), want);
            QCOMPARE(back.integer(column), want.toLongLong());
            db::Cursor cur = m_db->query(select);
            QVERIFY(cur.next().ok());
            QCOMPARE(db::decimalOf(cur.value(1), 2), want);
            QCOMPARE(db::intOf(cur.value(1)), int(want.rounded(0).toLongLong()));
            for (const db::Rows::Size size : {db::Rows::Size::Short, db::Rows::Size::Long}) {
                db::Rows rows(*m_db, select, {}, size);
                QVERIFY(rows.next().ok());
                QCOMPARE(rows.decimal(1, 3), want);
                QCOMPARE(rows.int64(1), want.rounded(0).toLongLong());
                QCOMPARE(rows.next().code, int(db::NoMoreRows));
            }
            return;
        }

        // Each reader refuses the row, naming what it holds; the listener hears each.
        const QString value = written.toString();
        auto named = [&](const db::Status &st, bool withKey) {
            QVERIFY2(st.notANumber(), qPrintable(st.text));
            QCOMPARE(st.code, int(db::DriverError));
            QVERIFY2(st.text.contains(QStringLiteral("ogr.KIMLIK1")) && st.text.contains(column) && st.text.contains(u'"' + value + u'"'),
                     qPrintable(st.text));
            if (withKey)
                QVERIFY2(st.text.contains(QStringLiteral("KAYYIL=2011, BIRKOD=2, BOLKOD=3, SIRNUM=70")), qPrintable(st.text));
        };
        {
            ExpectedFaults heard;
            db::Record back = student(70, QString());
            st = m_db->get(back);
            named(st, true);
            QVERIFY(!back.hasValuesAsRead());
            db::Cursor cur = m_db->query(select);
            named(cur.next(), true);
            named(cur.next(), true); // the cursor stays at the failure
            for (const db::Rows::Size size : {db::Rows::Size::Short, db::Rows::Size::Long}) {
                db::Rows rows(*m_db, select, {}, size);
                named(rows.next(), true);
                named(rows.status(), true);
            }
            QCOMPARE(heard.faults.size(), 4);
            for (const db::Status &f : heard.faults)
                QVERIFY(f.notANumber() && !f.statementFault());
        }

        // Read as stored by a caller that checks its values: the text, written back as it
        // stands; a conversion asked for it then is told and reads 0.
        db::Record back = student(70, QString());
        {
            db::ValuesAsStored asStored;
            ExpectedFaults heard;
            QCOMPARE(m_db->get(back).code, int(db::Ok));
            QCOMPARE(back.value(column).toString(), value);
            QCOMPARE(back.integer(column), 0LL);
            QVERIFY(heard.faults.isEmpty());
            QVERIFY(m_db->update(back).ok());
        }
        QVariant stored;
        {
            db::ValuesAsStored asStored;
            QVERIFY(m_db->scalar(QStringLiteral("SELECT %1 FROM ogr.KIMLIK1").arg(column) + where, {}, &stored).ok());
        }
        QCOMPARE(stored.toString(), value);
        ExpectedFaults heard;
        QCOMPARE(back.integer(column), 0LL);
        QCOMPARE(back.decimal(column), Decimal());
        named(heard.faults.value(0), true);
        named(heard.faults.value(1), true);
        QCOMPARE(heard.faults.size(), 2);
        // By position nothing tells the column: a text that holds no number at all is told
        // by its value (one with a comma is a text column's decimal there).
        if (!value.contains(u',')) {
            QCOMPARE(db::decimalOf(QVariant(value)), Decimal());
            QCOMPARE(db::intOf(QVariant(value)), 0);
            QCOMPARE(heard.faults.size(), 4);
            QVERIFY(heard.faults.at(2).notANumber() && heard.faults.at(2).text.contains(u'"' + value + u'"'));
        }
    }

    // A value read as a number where no column says it is one (a text column, an
    // expression) holding no number reads as 0, is told, and the row reader fails at the
    // next row on both engines; a number or a blank text reads as before.
    void textReadAsNumber_data()
    {
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("number");
        QTest::addColumn<qint64>("whole");
        QTest::newRow("a name") << "Öz" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("digits") << "42" << true << qint64(42);
        QTest::newRow("a blank") << "" << true << qint64(0);
    }
    void textReadAsNumber()
    {
        QFETCH(QString, surname);
        QFETCH(bool, number);
        QFETCH(qint64, whole);
        QVERIFY(m_db->insert(student(72, surname)).ok());
        QVERIFY(m_db->insert(student(73, QStringLiteral("Kara"))).ok());
        const auto gone = qScopeGuard([&] { m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE SIRNUM IN (72, 73)")); });
        const QString select = QStringLiteral("SELECT COALESCE(OGRSOY, ''), SIRNUM FROM ogr.KIMLIK1 WHERE KAYYIL = 2011 AND SIRNUM IN (72, 73) ORDER BY SIRNUM");
        for (const db::Rows::Size size : {db::Rows::Size::Short, db::Rows::Size::Long}) {
            ExpectedFaults heard;
            db::Rows rows(*m_db, select, {}, size);
            QVERIFY(rows.next().ok());
            QCOMPARE(rows.int64(0), whole);
            const db::Status st = rows.next();
            if (number) {
                QVERIFY2(st.ok(), qPrintable(st.text));
                QVERIFY(heard.faults.isEmpty());
                continue;
            }
            QVERIFY(st.notANumber());
            QVERIFY2(st.text.contains(u'"' + surname + u'"'), qPrintable(st.text));
            QCOMPARE(heard.faults.size(), 1);
            QCOMPARE(rows.next().code, st.code); // the read stays stopped
        }
    }

    // A name sent in decomposed letters ("I" and U+0307 for "İ") is stored composed: the
    // same name typed finds it.
    void namesAreStoredComposed()
    {
        QVERIFY(m_db->insert(student(71, QStringLiteral("O\u0308ZC\u0327I\u0307N"))).ok());
        const auto gone = qScopeGuard([&] { m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE SIRNUM = 71")); });
        db::Record back = student(71, QString());
        QCOMPARE(m_db->get(back).code, int(db::Ok));
        QCOMPARE(back.text(QStringLiteral("OGRSOY")), QStringLiteral("ÖZÇİN"));
        QVariant n;
        QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSOY = ?"), {QStringLiteral("ÖZÇİN")}, &n).ok());
        QCOMPARE(n.toInt(), 1);
    }

    // A read by a list of keys bound as one value: the rows of each key listed, once each
    // (a key listed twice, one not there), none for an empty list, one text for any count.
    void keyListReadsTheRowsOfItsKeys()
    {
        for (int sira : {41, 42, 43})
            QVERIFY(m_db->insert(student(sira, QStringLiteral("Liste%1").arg(sira))).ok());
        const QString sql = QStringLiteral("SELECT t.SIRNUM, t.OGRSOY FROM %1 k CROSS JOIN ogr.KIMLIK1 t WHERE t.KAYYIL = k.A AND t.BIRKOD = k.B "
                                           "AND t.BOLKOD = k.C AND t.SIRNUM = k.D ORDER BY t.SIRNUM")
                                .arg(db::keyRows(m_db->dialect(), {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
        const QList<QPair<QList<int>, QStringList>> cases = {
            {{}, {}},
            {{42}, {QStringLiteral("42 Liste42")}},
            {{43, 41, 43, 999}, {QStringLiteral("41 Liste41"), QStringLiteral("43 Liste43")}},
        };
        for (const auto &[sirnums, expected] : cases) {
            db::KeyList keys;
            for (int n : sirnums)
                keys.add({2011, 2, 3, n});
            db::Cursor c = m_db->query(sql, {keys.value()});
            QVERIFY2(c.status().ok(), qPrintable(c.status().text));
            QStringList got;
            while (c.next().ok())
                got << QStringLiteral("%1 %2").arg(c.value(0).toInt()).arg(c.value(1).toString());
            QCOMPARE(c.status().code, int(db::NoMoreRows));
            QCOMPARE(got, expected);
        }
    }

    void textLongerThanItsColumnIsRefused()
    {
        db::Record r = student(4, QString(36, QLatin1Char('x'))); // OGRSOY holds 34
        QCOMPARE(m_db->insert(r).code, int(db::DriverError));
        QCOMPARE(m_db->get(r).code, int(db::RecordNotFound));
    }

    // Columns a key carries beside it (the course rows' grades) are no part of its
    // uniqueness; on PostgreSQL the index holds them, so a run in student order reads the
    // index alone. A column the schema does not know is reported.
    void includedColumnsStayOutsideTheKey()
    {
        db::Record r(m_db->table(QStringLiteral("ogr.DERSALMA1")));
        r.set(QStringLiteral("KAYYIL"), 2011).set(QStringLiteral("BIRKOD"), 2).set(QStringLiteral("BOLKOD"), 3).set(QStringLiteral("SIRNUM"), 9)
            .set(QStringLiteral("DBIRKOD"), 2).set(QStringLiteral("DBOLKOD"), 3).set(QStringLiteral("DKOD"), 101)
            .set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DONEM"), 1)
            .set(QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(u"3.50"))).set(QStringLiteral("HARFNOT"), QStringLiteral("BA"));
        QVERIFY(m_db->insert(r).ok());
        r.set(QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(u"2.00"))).set(QStringLiteral("HARFNOT"), QStringLiteral("CC"));
        const db::Status twice = m_db->insert(r);
        QCOMPARE(twice.code, int(db::DriverError));
        if (m_db->engine() == db::Engine::PostgreSQL)
            QCOMPARE(twice.nativeCode, QStringLiteral("23505"));
        QVERIFY(m_db->remove(r).ok());

        const QStringList create = m_db->dialect().createTable(*m_db->table(QStringLiteral("ogr.DERSALMA1")));
        const QString key = create.filter(QStringLiteral("DNOTKEY")).value(0);
        QVERIFY2(key.contains(QStringLiteral("UNIQUE")), qPrintable(key));
        QCOMPARE(key.contains(QStringLiteral("INCLUDE (NOT4, HARFNOT, ILKDUR, NUMBASNOT)")), m_db->engine() == db::Engine::PostgreSQL);

        QStringList errors;
        db::Schema::parse({{QStringLiteral("t.tables"), QStringLiteral("table ogr.T prefix=T\n  A SHORT\n  B SHORT\n"
                                                                       "  key K unique A include B,NOSUCH\nend\n")}},
                          &errors);
        QCOMPARE(errors, QStringList{QStringLiteral("t.tables:4: key include: no column NOSUCH")});
    }

    // Rows changed set-wise are stored as a plain UPDATE stores them, in statements of every
    // size a run meets (whole ones and the slices of the rest, rows of different columns
    // apart), and counted as found, a checked change only where the row holds what it was
    // read with; undo takes a batch back, a failed one included, and the
    // transaction goes on. A text too long for its column is refused, never cut.
    void batchUpdateStoresRowsSetWise()
    {
        const int n = 2 * db::BatchUpdate::rowsPerStatement + 117;
        const QStringList key{QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
        const auto keyOf = [](int i) { return QVariantList{2011, 2, 9, i}; };
        const QString table = QStringLiteral("ogr.KIMLIK1");
        const auto row = [&](int i) {
            db::Record r(m_db->table(table));
            r.set(QStringLiteral("KAYYIL"), 2011).set(QStringLiteral("BIRKOD"), 2).set(QStringLiteral("BOLKOD"), 9).set(QStringLiteral("SIRNUM"), i);
            return m_db->get(r).ok() ? r : db::Record();
        };
        db::Transaction tx(*m_db);
        QVERIFY(tx.begin().ok());
        for (int i = 1; i <= n; ++i) {
            db::Record r = student(i, QStringLiteral("Eski"));
            r.set(QStringLiteral("BOLKOD"), 9);
            QVERIFY(m_db->insert(r).ok());
        }
        {
            db::BatchUpdate batch(*m_db);
            for (int i = 1; i <= n; ++i) {
                if (i % 2)
                    batch.add(table, key, keyOf(i), {QStringLiteral("OGRSOY"), QStringLiteral("OSSPUAN")}, {QStringLiteral("Öztürk%1").arg(i), QStringLiteral("312.125")});
                else
                    batch.add(table, key, keyOf(i), {QStringLiteral("OGRSOY"), QStringLiteral("DOGTAR")}, {QStringLiteral("Çelik%1").arg(i), QStringLiteral("1993-02-28")});
            }
            batch.add(table, key, keyOf(n + 1), {QStringLiteral("OGRSOY")}, {QStringLiteral("Yok")}); // no such row
            QVERIFY(batch.finish().ok());
            QCOMPARE(batch.rows(), n + 1LL);
            QCOMPARE(batch.changed(), qint64(n));
        }
        for (int i : {1, 2, db::BatchUpdate::rowsPerStatement + 1, n - 1, n}) {
            const db::Record r = row(i);
            QVERIFY(r.isValid());
            QCOMPARE(r.text(QStringLiteral("OGRSOY")), (i % 2 ? QStringLiteral("Öztürk%1") : QStringLiteral("Çelik%1")).arg(i));
            QCOMPARE(r.decimal(QStringLiteral("OSSPUAN")), i % 2 ? Decimal::fromString(u"312.125") : Decimal());
            QCOMPARE(r.date(QStringLiteral("DOGTAR")), i % 2 ? QDate() : QDate(1993, 2, 28));
            QCOMPARE(r.text(QStringLiteral("OGRADI")), QStringLiteral("Ayşe")); // what it does not set stays
        }
        QVERIFY(!row(n + 1).isValid());

        {
            db::BatchUpdate batch(*m_db);
            for (int i = 1; i <= n; ++i)
                batch.add(table, key, keyOf(i), {QStringLiteral("OGRSOY")}, {QStringLiteral("Geri")});
            QVERIFY(batch.finish().ok());
            batch.undo();
        }
        QCOMPARE(row(n - 1).text(QStringLiteral("OGRSOY")), QStringLiteral("Çelik%1").arg(n - 1));
        {
            // A change checked against the row as read reaches a row only while it holds that.
            db::BatchUpdate batch(*m_db);
            batch.add(table, key, keyOf(5), {QStringLiteral("OGRSOY")}, {QStringLiteral("Kaya")}, {QStringLiteral("Öztürk5")});
            batch.add(table, key, keyOf(7), {QStringLiteral("OGRSOY")}, {QStringLiteral("Kaya")}, {QStringLiteral("Başka")});
            QVERIFY(batch.finish().ok());
            QCOMPARE(batch.changed(), 1LL);
        }
        QCOMPARE(row(5).text(QStringLiteral("OGRSOY")), QStringLiteral("Kaya"));
        QCOMPARE(row(7).text(QStringLiteral("OGRSOY")), QStringLiteral("Öztürk7"));
        {
            db::BatchUpdate batch(*m_db);
            batch.add(table, key, keyOf(1), {QStringLiteral("OGRSOY")}, {QStringLiteral("Kısa")});
            batch.add(table, key, keyOf(2), {QStringLiteral("OGRSOY")}, {QString(36, QLatin1Char('x'))}); // OGRSOY holds 34
            QCOMPARE(batch.finish().code, int(db::DriverError));
            batch.undo();
        }
        QVERIFY(m_db->update(row(3).set(QStringLiteral("OGRADI"), QStringLiteral("Fatma"))).ok()); // the transaction goes on
        QVERIFY(tx.commit().ok());
        QCOMPARE(row(1).text(QStringLiteral("OGRSOY")), QStringLiteral("Öztürk1"));
        QCOMPARE(row(2).text(QStringLiteral("OGRSOY")), QStringLiteral("Çelik2"));
        QCOMPARE(row(3).text(QStringLiteral("OGRADI")), QStringLiteral("Fatma"));
    }

    // A run's write path: each row is written only while the columns its value was decided
    // from hold what the decision read, compared as the program reads them (NULL as blank
    // or 0, NULL matching NULL, trailing blanks and more decimal places than were read are no
    // change); a row changed or gone is passed over and the run's transaction goes on; a
    // failing statement is a failure, never a row passed over.
    void rowUpdateWritesOnlyRowsStillAsRead()
    {
        const QString table = QStringLiteral("ogr.KIMLIK1");
        const QVariant null;
        const auto score = [](const char *text) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(text))); };
        struct Case {
            const char *name;
            QVariant storedName, storedScore; // as another desk left the row
            QVariant readName, readScore;     // as the decision read it
            bool written;
            bool gone = false;
        };
        const QList<Case> cases{
            {"unchanged", QStringLiteral("Ayşe"), QStringLiteral("3.25"), QStringLiteral("Ayşe"), score("3.25"), true},
            {"a text changed since the read", QStringLiteral("Fatma"), QStringLiteral("3.25"), QStringLiteral("Ayşe"), score("3.25"), false},
            {"a number changed since the read", QStringLiteral("Ayşe"), QStringLiteral("3"), QStringLiteral("Ayşe"), score("3.25"), false},
            {"a whole number read, a fraction stored", QStringLiteral("Ayşe"), QStringLiteral("1.5"), QStringLiteral("Ayşe"),
             QVariant::fromValue(Decimal(2)), false},
            {"NULL read, NULL stored", null, null, null, null, true},
            {"NULL read as blank and 0", null, null, QString(), score("0"), true},
            {"NULL read, a value stored", QStringLiteral("Ayşe"), QStringLiteral("1.5"), QStringLiteral("Ayşe"), null, false},
            {"a value read, NULL stored", null, null, QStringLiteral("Ayşe"), score("1.5"), false},
            {"trailing blanks stored", QStringLiteral("Ayşe  "), QStringLiteral("1.5"), QStringLiteral("Ayşe"), score("1.5"), true},
            {"more places stored than the column keeps", QStringLiteral("Ayşe"), QStringLiteral("3.456"), QStringLiteral("Ayşe"),
             QVariant::fromValue(Decimal::fromUnits(346, 2)), true},
            {"the row gone", QStringLiteral("Ayşe"), QStringLiteral("1"), QStringLiteral("Ayşe"), score("1"), false, true},
        };
        // Each case is written row by row (department 8), and again many rows at a time
        // (department 12): what writeMany leaves is written by write() after it.
        int department = 8;
        const auto keyOf = [&](int i) { return QVariantList{2011, 2, department, 200 + i}; };
        const auto surname = [&](int i) {
            QVariant v;
            m_db->scalar(QStringLiteral("SELECT OGRSOY FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"), keyOf(i), &v);
            return db::textOf(v);
        };
        db::RowUpdate put(*m_db, table, {QStringLiteral("OGRSOY"), QStringLiteral("LOG")}, {QStringLiteral("OGRADI"), QStringLiteral("DIPNOTU")});
        QVERIFY2(put.status().ok(), qPrintable(put.status().text));
        for (const bool together : {false, true}) {
            department = together ? 12 : 8;
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            for (int i = 0; i < cases.size(); ++i) {
                db::Record r = student(200 + i, QStringLiteral("Eski"));
                r.set(QStringLiteral("BOLKOD"), department);
                QVERIFY(m_db->insert(r).ok());
                QVERIFY(m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = ?, DIPNOTU = ? WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"),
                                   QVariantList{cases[i].storedName, cases[i].storedScore} + keyOf(i))
                            .ok());
                if (cases[i].gone)
                    QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"), keyOf(i)).ok());
            }
            const auto values = [&](int i) {
                return QVariantList{QStringLiteral("Yeni"), QStringLiteral("RUN")} + keyOf(i) + QVariantList{cases[i].readName, cases[i].readScore};
            };
            std::vector<bool> sentTogether(size_t(cases.size()), false);
            if (together) {
                std::vector<QVariantList> rows;
                for (int i = 0; i < cases.size(); ++i)
                    rows.push_back(values(i));
                const db::Status st = put.writeMany(rows, &sentTogether);
                QVERIFY2(st.ok(), qPrintable(st.text));
                QCOMPARE(sentTogether.size(), size_t(cases.size()));
            }
            for (int i = 0; i < cases.size(); ++i) {
                const Case &c = cases[i];
                bool written = sentTogether[size_t(i)];
                if (!written) {
                    const db::Status st = put.write(values(i), &written);
                    QVERIFY2(st.ok(), qPrintable(QString::fromLatin1(c.name) + QStringLiteral(": ") + st.text));
                }
                QVERIFY2(written == c.written, c.name);
                if (!c.gone)
                    QVERIFY2(surname(i) == (c.written ? QStringLiteral("Yeni") : QStringLiteral("Eski")), c.name);
            }
            QVariant count;
            QVERIFY(m_db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1"), {}, &count).ok()); // the transaction goes on
            QVERIFY(tx.commit().ok());
        }
        department = 8;
        QCOMPARE(surname(0), QStringLiteral("Yeni"));
        QCOMPARE(surname(1), QStringLiteral("Eski"));

        {
            // A value the column refuses fails its write, nothing of it written; the next row
            // (in a transaction of its own) is written.
            const QVariantList read{QStringLiteral("Ayşe"), score("3.25")};
            bool written = true;
            {
                db::Transaction failing(*m_db);
                QVERIFY(failing.begin().ok());
                const db::Status st = put.write(QVariantList{QString(36, QLatin1Char('x')), QStringLiteral("RUN")} + keyOf(0) + read, &written);
                QCOMPARE(st.code, int(db::DriverError));
                QVERIFY(!st.statementFault());
                QVERIFY(!written);
            }
            QCOMPARE(surname(0), QStringLiteral("Yeni"));
            QVERIFY(put.write(QVariantList{QStringLiteral("Sonra"), QStringLiteral("RUN")} + keyOf(0) + read, &written).ok());
            QVERIFY(written);
        }
        QCOMPARE(surname(0), QStringLiteral("Sonra"));
        {
            // A statement naming what the table lacks is a fault, told once, and writes nothing.
            ExpectedFaults heard;
            db::RowUpdate wrong(*m_db, table, {QStringLiteral("OGRSOY")}, {QStringLiteral("NOSUCHCOLUMN")});
            bool written = true;
            const db::Status st = wrong.write(QVariantList{QStringLiteral("Hata")} + keyOf(0) + QVariantList{1}, &written);
            QVERIFY(!st.ok() && st.statementFault() && !written);
            QCOMPARE(heard.faults.size(), qsizetype(1));
        }
        QCOMPARE(surname(0), QStringLiteral("Sonra"));
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD IN (8, 12)")).ok());
    }

    // Many rows at a time, over more than one statement: each row the call says it wrote
    // holds its new value and no other does; a row whose key an earlier row of the call holds
    // is left to write(), after it; a value the column refuses fails the call and the
    // transaction keeps nothing of it.
    void rowUpdateWritesManyRowsAtATime()
    {
        const QString table = QStringLiteral("ogr.KIMLIK1");
        const int n = 2 * db::RowUpdate::manyPerStatement + 3;
        const auto keyOf = [](int i) { return QVariantList{2011, 2, 11, 1 + i}; };
        const auto surnames = [&] {
            QStringList out;
            db::Cursor cur = m_db->query(QStringLiteral("SELECT OGRSOY FROM ogr.KIMLIK1 WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 11 ORDER BY SIRNUM"));
            while (cur.next().ok())
                out << db::textOf(cur.value(0));
            return out;
        };
        {
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            db::RowUpdate add(*m_db, db::RowUpdate::Insert, table, {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"),
                                                                   QStringLiteral("SIRNUM"), QStringLiteral("OGRADI"), QStringLiteral("OGRSOY")});
            for (int i = 0; i < n; ++i) {
                bool written = false;
                QVERIFY(add.write(keyOf(i) + QVariantList{QStringLiteral("Ad%1").arg(i), QStringLiteral("Eski")}, &written).ok() && written);
            }
            QVERIFY(tx.commit().ok());
        }
        // Every seventh row was changed by another desk since it was read; the last row comes
        // twice.
        const auto readName = [](int i) { return i % 7 == 3 ? QStringLiteral("Başka") : QStringLiteral("Ad%1").arg(i); };
        std::vector<QVariantList> rows;
        for (int i = 0; i < n; ++i)
            rows.push_back(QVariantList{QStringLiteral("Yeni%1").arg(i)} + keyOf(i) + QVariantList{readName(i)});
        rows.push_back(QVariantList{QStringLiteral("İkinci")} + keyOf(n - 1) + QVariantList{readName(n - 1)});
        db::RowUpdate put(*m_db, table, {QStringLiteral("OGRSOY")}, {QStringLiteral("OGRADI")});
        {
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            std::vector<bool> written;
            const db::Status st = put.writeMany(rows, &written);
            QVERIFY2(st.ok(), qPrintable(st.text));
            QCOMPARE(written.size(), rows.size());
            bool again = false;
            QVERIFY(!written.back() && put.write(rows.back(), &again).ok() && again);
            QVERIFY(tx.commit().ok());
            const QStringList now = surnames();
            QCOMPARE(now.size(), qsizetype(n));
            const bool manyAtOnce = put.writesMany();
            for (int i = 0; i < n - 1; ++i) {
                QCOMPARE(bool(written[size_t(i)]), manyAtOnce && i % 7 != 3);
                QCOMPARE(now[i], written[size_t(i)] ? QStringLiteral("Yeni%1").arg(i) : QStringLiteral("Eski"));
            }
            QCOMPARE(now.last(), QStringLiteral("İkinci"));
        }
        {
            // One value too long for its column: the call fails, naming no statement fault, and
            // nothing of it stays.
            std::vector<QVariantList> refused{QVariantList{QStringLiteral("Tamam")} + keyOf(0) + QVariantList{readName(0)},
                                              QVariantList{QString(36, QLatin1Char('x'))} + keyOf(1) + QVariantList{readName(1)}};
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            std::vector<bool> written;
            const db::Status st = put.writeMany(refused, &written);
            if (m_db->engine() == db::Engine::PostgreSQL) {
                QCOMPARE(st.code, int(db::DriverError));
                QVERIFY(!st.statementFault());
            } else {
                QVERIFY(st.ok());
            }
            QVERIFY(!written[0] && !written[1]);
            tx.rollback();
            QCOMPARE(surnames().first(), m_db->engine() == db::Engine::PostgreSQL ? QStringLiteral("Yeni0") : QStringLiteral("Eski"));
        }
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 11")).ok());
    }

    // The insert form adds rows as insert() does, every column's value in its stored form
    // (texts composed and without trailing blanks, decimals to their places, dates); a row
    // whose key is held already is a failure named as a duplicate key, never a row passed
    // over, and nothing of it is written. A record of the update form is bound from its
    // columns, its key and its values as read.
    void rowInsertAddsRowsAsInsertDoes()
    {
        const QString table = QStringLiteral("ogr.KIMLIK1");
        const auto key = [](int sira) { return QVariantList{2011, 2, 10, sira}; };
        const QString columns = QStringLiteral("OGRADI, OGRSOY, DIPNOTU, DOGTAR, OGRSTA");
        const auto stored = [&](int sira) {
            QStringList out;
            db::Cursor cur = m_db->query(QStringLiteral("SELECT %1 FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?").arg(columns),
                                         key(sira));
            if (!cur.next().ok())
                return out;
            for (int i = 0; i < 5; ++i)
                out << (cur.value(i).isNull() ? QStringLiteral("NULL") : cur.value(i).toString());
            return out;
        };
        const auto row = [&](int sira) {
            db::Record r = student(sira, QStringLiteral("Yılmaz  "));
            r.set(QStringLiteral("BOLKOD"), 10).set(QStringLiteral("OGRADI"), QStringLiteral("I\u0307pek")) // decomposed İ
                .set(QStringLiteral("DIPNOTU"), QVariant::fromValue(Decimal::fromString(QStringLiteral("3.5"))))
                .set(QStringLiteral("DOGTAR"), QDate(1990, 2, 28));
            return r;
        };
        {
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            const db::Status first = m_db->insert(row(1));
            QVERIFY2(first.ok(), qPrintable(first.text));
            db::RowUpdate add(*m_db, db::RowUpdate::Insert, table);
            QVERIFY2(add.status().ok(), qPrintable(add.status().text));
            QVERIFY(add.text().startsWith(QStringLiteral("INSERT INTO ")));
            for (int sira : {2, 3}) {
                bool written = false;
                const db::Status st = add.write(row(sira), &written);
                QVERIFY2(st.ok() && written, qPrintable(st.text));
            }
            QVERIFY(tx.commit().ok());
        }
        QCOMPARE(stored(2), stored(1));
        QCOMPARE(stored(3), stored(1));
        QCOMPARE(stored(1).value(0), QStringLiteral("İpek"));
        {
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            db::RowUpdate add(*m_db, db::RowUpdate::Insert, table, {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"),
                                                                   QStringLiteral("SIRNUM"), QStringLiteral("OGRSOY")});
            bool written = true;
            const db::Status st = add.write(key(2) + QVariantList{QStringLiteral("İkinci")}, &written);
            QVERIFY(!st.ok() && st.duplicateKey() && !st.statementFault() && !written);
        }
        QCOMPARE(stored(2), stored(1));
        {
            // The update form from a record read whole: checked against what it was read with.
            db::Record r = row(2);
            QVERIFY(m_db->get(r).ok());
            QVERIFY(m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = 'Başka' WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 10 AND SIRNUM = 3")).ok());
            db::Record other = row(3);
            QVERIFY(m_db->get(other).ok());
            QVERIFY(m_db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = 'Yine' WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 10 AND SIRNUM = 3")).ok());
            db::RowUpdate put(*m_db, table, {QStringLiteral("OGRSOY")}, {QStringLiteral("OGRADI")});
            for (db::Record *rec : {&r, &other})
                rec->set(QStringLiteral("OGRSOY"), QStringLiteral("Yeni"));
            bool written = false, gone = true;
            QVERIFY(put.write(r, &written, &gone).ok() && written && !gone);
            QVERIFY(put.write(other, &written, &gone).ok() && !written && !gone);
            QCOMPARE(stored(2).value(1), QStringLiteral("Yeni"));
            QCOMPARE(stored(3).value(1), QStringLiteral("Yılmaz"));
        }
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE KAYYIL = 2011 AND BIRKOD = 2 AND BOLKOD = 10")).ok());
    }

    // Another workstation holds a write: the second writer gives up after about a second
    // and nothing of its work is left behind.
    void secondWriterIsRefusedAfterAboutASecond()
    {
        auto other = reconnect(*m_db);
        QVERIFY(other);
        db::Transaction holder(*m_db);
        QVERIFY(holder.begin().ok());
        db::Record r = student(2, QStringLiteral("Yılmaz"));
        QVERIFY(m_db->get(r).ok());
        r.set(QStringLiteral("OGRADI"), QStringLiteral("Fatma"));
        QVERIFY(m_db->update(r).ok());

        QElapsedTimer timer;
        timer.start();
        db::Status st;
        {
            db::Transaction tx(*other);
            st = tx.begin();
            if (st.ok()) {
                other->insert(student(5, QStringLiteral("Kaya"))); // may already wait here
                db::Record mine = student(2, QStringLiteral("Yılmaz"));
                other->get(mine);
                mine.set(QStringLiteral("OGRADI"), QStringLiteral("Zeynep"));
                st = other->update(mine);
                if (st.ok())
                    st = tx.commit();
            }
        }
        const qint64 waited = timer.elapsed();
        QVERIFY2(!st.ok(), "the second writer must be refused");
        QVERIFY2(waited >= 800 && waited < 5000, qPrintable(QString::number(waited)));
        QVERIFY(holder.commit().ok());

        db::Record check = student(5, QString());
        QCOMPARE(m_db->get(check).code, int(db::RecordNotFound)); // nothing half-written
        db::Record two = student(2, QString());
        QVERIFY(m_db->get(two).ok());
        QCOMPARE(two.text(QStringLiteral("OGRADI")), QStringLiteral("Fatma"));
    }

    void guardsRollBackAndNest()
    {
        {
            db::Transaction tx(*m_db);
            QVERIFY(tx.begin().ok());
            QVERIFY(m_db->insert(student(6, QStringLiteral("Demir"))).ok());
        } // left without commit
        db::Record r = student(6, QString());
        QCOMPARE(m_db->get(r).code, int(db::RecordNotFound));

        db::Transaction outer(*m_db);
        QVERIFY(outer.begin().ok());
        QVERIFY(m_db->insert(student(7, QStringLiteral("Aydın"))).ok());
        {
            db::Transaction inner(*m_db);
            QVERIFY(inner.begin().ok());
            QVERIFY(m_db->insert(student(8, QStringLiteral("Şahin"))).ok());
            inner.rollback(); // an inner failure spoils the whole
        }
        QVERIFY(!outer.commit().ok());
        db::Record seven = student(7, QString());
        QCOMPARE(m_db->get(seven).code, int(db::RecordNotFound));
        QVERIFY(!m_db->inTransaction());
    }

    void serverClockAnswersDateAndTime()
    {
        QString text;
        QVERIFY(m_db->serverClockText(&text).ok());
        QCOMPARE(text.size(), 18);
        QVERIFY(QDate::fromString(text.left(10), QStringLiteral("dd-MM-yyyy")).isValid());
    }

    // A bound value the server refuses: the detail a clerk reads names the value, never the
    // name the driver gave its prepared statement.
    void failureDetailWithoutStatementNames()
    {
        const db::Status st = m_db->exec(QStringLiteral("SELECT CAST(? AS INTEGER) FROM ogr.ILETILER"), {QStringLiteral("x1")});
        if (st.ok())
            QSKIP("SQLite casts any text");
        const QString shown = failureText(QStringLiteral("ILETILER...90"), st);
        QVERIFY2(shown.contains(QStringLiteral("x1")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("qpsqlpstmt")), qPrintable(shown));
    }
};

QTEST_GUILESS_MAIN(TestDatabase)
#include "test_database.moc"
