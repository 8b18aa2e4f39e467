// Two workstations on one row: a change or deletion writes only while the row is as it
// was read. Desk B, still holding an older reading, is refused with its message, nothing
// of it is written and desk A's values stay; read again, the row takes desk B's write.
// Both through the database layer and through the update routine of the maintenance
// windows, on a table with an audit stamp and on one without. A write that meets another
// desk's open write or its new key is named for what it met. A desk's own earlier write is
// no other desk's change, a row there before a desk read is no other desk's addition, and a
// run that stops says so.

#include "../students/test_kayit_fixture.h"
#include "db/batchupdate.h"
#include "engine/update.h"
#include "enrolment/dersnot.h"
#include "grading/gradetabs.h"
#include "grading/gradetypes.h"
#include "interaction.h"
#include "students/ogrsure.h"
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

    // Desk B writes while desk A's own write is still open (A's transaction holds the
    // write lock, or the row or key B writes), or adds a key A has just added: B's write
    // gives up after its wait and is told another desk is saving, or is named a duplicate
    // key; either way nothing of B is written and A's row stays as A left it.
    void writeMeetingAnotherDesksWriteIsNamed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("aHoldsItsWrite");
        QTest::newRow("add while A adds the key") << int(engine::Mode::Add) << true;
        QTest::newRow("change while A changes the row") << int(engine::Mode::Change) << true;
        QTest::newRow("delete while A changes the row") << int(engine::Mode::Delete) << true;
        QTest::newRow("add of a key A added") << int(engine::Mode::Add) << false;
    }
    void writeMeetingAnotherDesksWriteIsNamed()
    {
        QFETCH(int, mode);
        QFETCH(bool, aHoldsItsWrite);
        const auto m = engine::Mode(mode);
        db::Record asRead;
        if (m != engine::Mode::Add) {
            QCOMPARE(h->db->insert(sample(*h->db, stamped)).code, int(db::Ok));
            asRead = read(*h->db, stamped);
        }
        db::Transaction aTx(*a);
        QCOMPARE(aTx.begin().code, int(db::Ok));
        if (m == engine::Mode::Add) {
            db::Record r = sample(*a, stamped);
            r.set(firstColumn(stamped), QStringLiteral("DESK-A"));
            QCOMPARE(a->insert(r).code, int(db::Ok));
        } else {
            db::Record r = read(*a, stamped);
            r.set(firstColumn(stamped), QStringLiteral("DESK-A"));
            QCOMPARE(a->update(r).code, int(db::Ok));
        }
        if (!aHoldsItsWrite)
            QCOMPARE(aTx.commit().code, int(db::Ok));

        db::Record row = m == engine::Mode::Add ? sample(*h->db, stamped) : asRead;
        row.set(secondColumn(stamped), QStringLiteral("DESK-B"));
        const engine::WriteResult w = engine::write(h->ctx, routineFor(stamped), m, row, asRead);
        QVERIFY(!w.saved());
        QVERIFY(!h->db->inTransaction());
        QVERIFY2(!w.status.statementFault(), qPrintable(w.status.text));
        if (aHoldsItsWrite) {
            QVERIFY2(w.lockWait(), qPrintable(w.status.nativeCode + QLatin1Char(' ') + w.status.text));
            QCOMPARE(w.message, db::lockWaitText());
            QVERIFY(failureText(QStringLiteral("Hatalı İşlem Yaptınız !!!"), w.status).startsWith(db::lockWaitText() + QLatin1Char('\n')));
            QCOMPARE(aTx.commit().code, int(db::Ok));
        } else {
            QVERIFY2(w.status.duplicateKey(), qPrintable(w.status.nativeCode + QLatin1Char(' ') + w.status.text));
            QVERIFY(!w.lockWait());
            QCOMPARE(w.message, QStringLiteral("Hatalı İşlem Yaptınız !!!"));
        }
        const db::Record now = read(*h->db, stamped);
        QCOMPARE(now.text(firstColumn(stamped)), QStringLiteral("DESK-A"));
        QVERIFY(now.text(secondColumn(stamped)).isEmpty());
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

    // "Öğrenim Süresi Kaydet" on a list of four students computed when Ali has one
    // registration (0.5), the others none: pressed again after its own first press, again
    // after a first press that met desk A's open save of Ali's row (the entries before and
    // after Ali written), or after desk A saved a renewal of Ali since the list was
    // computed. What the list's own press wrote is no change of another desk; a duration
    // computed from operations that have changed since is not written, and is named.
    void durationSavedAgain_data()
    {
        QTest::addColumn<QString>("before");  // what happens before the press that counts
        QTest::addColumn<int>("notSaved");    // of that press
        QTest::addColumn<QString>("stored");  // Ali's duration afterwards
        QTest::newRow("second press") << "own press" << 0 << "0.5";
        QTest::newRow("press after a lock wait") << "lock wait" << 0 << "0.5";
        QTest::newRow("operations changed since the list") << "renewal" << 1 << "9.5";
    }
    void durationSavedAgain()
    {
        QFETCH(QString, before);
        QFETCH(int, notSaved);
        QFETCH(QString, stored);
        using namespace kayittest;
        QVERIFY(build(*h->db));
        h->ctx.kul.GIRISADI = QStringLiteral("b");
        QVERIFY(addOperation(*h->db, ali, 2010, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2010, 9, 6)).ok());
        QList<students::SureSatiri> list;
        QCOMPARE(students::sureListesi(h->ctx, {3, {}, QStringLiteral("0501 Bilgisayar Mühendisliği")}, false, &list), QString());
        students::sureHesapla(h->ctx, list);
        QStringList listed;
        for (const students::SureSatiri &e : std::as_const(list))
            listed << e.ogrno + QLatin1Char('=') + e.suresi;
        QCOMPARE(listed, (QStringList{mezun + QStringLiteral("=0"), ali + QStringLiteral("=0.5"), ayse + QStringLiteral("=0"),
                                      mert + QStringLiteral("=0")}));
        if (before == u"own press") {
            QCOMPARE(students::surqkaydet(h->ctx, list), 0);
        } else if (before == u"lock wait") {
            // Desk A opens its save of Ali's row after the first entry and ends it after Ali's.
            db::Transaction aTx(*a);
            QCOMPARE(students::surqkaydet(h->ctx, list, [&](int i) {
                         if (i == 0) {
                             QCOMPARE(aTx.begin().code, int(db::Ok));
                             QCOMPARE(a->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = 'DESK-A' WHERE ") + StudentNumber::condition(),
                                              StudentNumber::parse(ali)->binds()).code, int(db::Ok));
                         } else if (i == 1) {
                             QCOMPARE(aTx.commit().code, int(db::Ok));
                         }
                     }),
                     1);
            QCOMPARE(student(h->ctx, mert).decimal(QStringLiteral("OSURE")).toString(), QStringLiteral("0"));
        } else {
            QVERIFY(addOperation(*a, ali, 2010, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 2, 7)).ok());
        }
        h->ui.clear();
        QCOMPARE(students::surqkaydet(h->ctx, list), notSaved);
        QVERIFY(!h->db->inTransaction());
        const db::Record row = student(h->ctx, ali);
        QCOMPARE(row.decimal(QStringLiteral("OSURE")).toString(), stored);
        for (const QString &no : {mezun, ayse, mert})
            QCOMPARE(student(h->ctx, no).decimal(QStringLiteral("OSURE")).toString(), QStringLiteral("0"));
        if (notSaved == 0) {
            QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenim Süreleri Kaydedildi...")});
            QCOMPARE(row.text(QStringLiteral("OGRADI")), before == u"lock wait" ? QStringLiteral("DESK-A") : QStringLiteral("Ali"));
            return;
        }
        // Named to be computed again; computed again, the renewal counts.
        const QStringList texts = h->ui.texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.first().startsWith(ali + QStringLiteral(" nolu öğrencinin kayıt işlemleri")), qPrintable(texts.first()));
        students::sureHesapla(h->ctx, list);
        QCOMPARE(students::surqkaydet(h->ctx, list), 0);
        QCOMPARE(student(h->ctx, ali).decimal(QStringLiteral("OSURE")).toString(), QStringLiteral("1"));
    }

    // Desk B adds a course row whose key another row holds: one desk A added before B read
    // the key is B's own second row ("Hatalı İşlem Yaptınız !!!"); one desk A added after
    // B read the key without it is named as another desk's addition. Desk A's row stays.
    void courseRowAddedTwice_data()
    {
        QTest::addColumn<bool>("aAddsFirst");
        QTest::addColumn<QString>("told");
        QTest::newRow("a row there before the read") << true << QStringLiteral("Hatalı İşlem Yaptınız !!!");
        QTest::newRow("a row added after the read") << false << enrolment::courseAddedElsewhereText();
    }
    void courseRowAddedTwice()
    {
        QFETCH(bool, aAddsFirst);
        QFETCH(QString, told);
        const grading::GradeKey key{StudentNumber::fromTextLenient(QStringLiteral("20090502001")), 2010, 1,
                                    CourseCode::fromTextLenient(QStringLiteral("0502101"))};
        const auto aAdds = [&] {
            db::Record r = grading::blankRecord(*a, QStringLiteral("ogr.DERSALMA1"));
            key.setInto(r);
            r.set(QStringLiteral("SINIFKOD"), QStringLiteral("DESKA"));
            QCOMPARE(a->insert(r).code, int(db::Ok));
        };
        if (aAddsFirst)
            aAdds();
        // Desk B reads the key (its list), then fills the form and saves.
        db::Record probe = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSALMA1"));
        key.setInto(probe);
        const bool readWithout = h->db->get(probe).code == db::RecordNotFound;
        enrolment::DnotForm form = enrolment::openDnotForm(h->ctx, engine::Mode::Add, grading::blankRecord(*h->db, QStringLiteral("ogr.DERSALMA1")));
        form.readWithout = [&](const grading::GradeKey &k) { return readWithout && k == key; };
        key.setInto(form.row);
        form.ILKDUR = QStringLiteral("I");
        form.row.set(QStringLiteral("SINIFKOD"), QStringLiteral("DESKB"));
        if (!aAddsFirst)
            aAdds();
        const engine::WriteResult w = enrolment::DNOTUPD(h->ctx, engine::Mode::Add, form, db::Record());
        QVERIFY(!w.saved());
        QVERIFY(w.status.duplicateKey());
        QCOMPARE(w.message, told);
        QVERIFY(!h->db->inTransaction());
        QCOMPARE(h->db->get(probe).code, int(db::Ok));
        QCOMPARE(probe.text(QStringLiteral("SINIFKOD")), QStringLiteral("DESKA"));
    }

    // The GPA and letter run over two students a slice each, the registration operations
    // becoming unreadable while the first is computed: the run stops in its second slice
    // and its one message says where, what is stored and what not, with the failure; no
    // box comes before it.
    void runStopsInItsSecondSlice()
    {
        using namespace kayittest;
        QVERIFY(build(*h->db));
        QList<grading::TabStudent> students;
        for (const QString &no : {ali, ayse}) {
            grading::TabStudent t;
            t.NUM = int(students.size()) + 1;
            t.ogr = *StudentNumber::parse(no);
            t.KILIT = QStringLiteral("00");
            t.KAYSEK = QStringLiteral("1");
            students << t;
        }
        grading::GpaAndLetterOptions opt;
        opt.gpaLabel = QStringLiteral("GL");
        opt.letterLabel = QStringLiteral("HL");
        opt.slice = 1;
        int say = 0, counter = 0;
        ExpectedFaults columnGone; // the failure this test provokes
        bool broken = false;
        const grading::GpaAndLetters r = grading::storeGpaAndLetters(h->ctx, students, opt, &say, &counter, [&](const grading::RunStep &) {
            if (broken)
                return;
            broken = true;
            QVERIFY(h->db->exec(QStringLiteral("ALTER TABLE ogr.KAYITISLEM1 RENAME COLUMN ISLNED TO ISLNEX")).ok());
        });
        QVERIFY(broken);
        QCOMPARE(r.stoppedAt, qsizetype(1));
        QVERIFY(!r.gpa.status.ok());
        QVERIFY(h->ui.summaries.isEmpty());
        const QStringList texts = h->ui.texts();
        QCOMPARE(texts.size(), 1);
        const QString stop = grading::gpaAndLettersStopText(1, ayse, 1, 2, false);
        QVERIFY2(texts.first().startsWith(stop + QLatin1Char('\n')), qPrintable(texts.first()));
        QVERIFY(texts.first().size() > stop.size() + 1);
    }
};

QTEST_GUILESS_MAIN(TestTwoDesks)
#include "test_twodesks.moc"
