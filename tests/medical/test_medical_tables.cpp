// The medical faculty's tables: the engine's writes stamp them without a LOG column and
// delete without a stamping write or a deletion-log row; the demo holds the rows every
// medical window and the transcripts read.

#include "demo/newdatabase.h"
#include "engine/update.h"
#include "medical/demo_medical.h"
#include "medical/grades.h"
#include "medical/komsin.h"
#include "medfixture.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using medfixture::count;

// These tests write through the engine or the generators and then check the stored rows, mostly
// with plain SQL counts. Each test, and each data row of the first one, builds its own Harness, so
// counts over a whole table see just what that run wrote. The first two tests cover stamping and
// keys on single rows, the last two the generated bench and demo contents, which are also read
// back through the result entry list and the grade rules.
class TestMedicalTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesStampWithoutLog_data()
    {
        QTest::addColumn<QString>("table");
        for (const char *t : {"ogr.CHANOT1", "ogr.KOMITE1", "ogr.KOMDERS1", "ogr.TIPDERS1", "ogr.KOMNOT1", "ogr.KOMDNOT1",
                              "ogr.MKOMNOT1", "ogr.MKOMDNOT1", "ogr.STAJFILE1", "ogr.SINIFLST1"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    // Takes one row through Add, Change and Delete and reads it back after each step. ISLEM must
    // be E after the add and D after the change, and the row must be gone after the delete.
    void writesStampWithoutLog()
    {
        QFETCH(QString, table);
        Harness h;
        OGRIS_REQUIRE_DB(h);
        h.ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        // A fixed clock lets TARIH and SAAT be compared exactly, down to the second.
        h.ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30, 12)));
        const db::TableDef *t = h.db->table(table);
        QVERIFY(t);
        QVERIFY(!t->hasColumn(QStringLiteral("LOG")));
        db::Record row(t);
        // Only the primary key is filled, with 1 as text or number by column type, so the same
        // code fits every table in the list without knowing its columns.
        for (const db::KeyPart &p : t->primaryKey()->parts) {
            const db::Column &col = t->columns[p.column];
            row.set(col.name, col.isText() ? QVariant(QStringLiteral("1")) : QVariant(1));
        }
        engine::UpdateSpec decl;
        decl.table = table;
        db::Record original = row;
        QVERIFY(engine::write(h.ctx, decl, engine::Mode::Add, row, original).saved());
        // The copy carries the key that get() searches by; the stamps compared below come from the
        // database, not from the record passed to write().
        db::Record read = row;
        QVERIFY(h.db->get(read).ok());
        QCOMPARE(read.text(QStringLiteral("USERNAME")), QStringLiteral("TIPSEKR"));
        QCOMPARE(read.date(QStringLiteral("TARIH")), QDate(2011, 3, 7));
        QCOMPARE(read.value(QStringLiteral("SAAT")).toTime(), QTime(9, 30, 12));
        QCOMPARE(read.text(QStringLiteral("ISLEM")), QStringLiteral("E"));

        // Moving the clock to the next day tells the two stamps apart: a change that kept the old
        // stamp would still show 7 March.
        h.ctx.clock.setNow(QDateTime(QDate(2011, 3, 8), QTime(14, 5, 0)));
        // The original must be the row as stored, stamps included, not the bare key row used for
        // the add. No field is edited, yet the change must still be saved and stamped.
        original = read;
        QVERIFY(engine::write(h.ctx, decl, engine::Mode::Change, read, original).saved());
        db::Record changed = read;
        QVERIFY(h.db->get(changed).ok());
        QCOMPARE(changed.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(changed.date(QStringLiteral("TARIH")), QDate(2011, 3, 8));

        QVERIFY(engine::write(h.ctx, decl, engine::Mode::Delete, changed, changed).saved());
        db::Record gone = changed;
        QCOMPARE(h.db->get(gone).code, int(db::RecordNotFound));
        // The count covers the whole table, so a single deletion-log row from any of the three
        // writes would fail it.
        QCOMPARE(count(*h.db, QStringLiteral("SELECT COUNT(*) FROM ogr.SILFILE1")), 0LL);
    }

    // A committee grade of 1000 fits, and the year is the last part of the key.
    void gradeRowsKeyedByYear()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        // The two rows differ in AKTYIL alone, so the second insert would hit a duplicate key if
        // the year were not part of it.
        for (int year : {2010, 2011}) {
            db::Record r(h.db->table(QStringLiteral("ogr.KOMNOT1")));
            r.set(QStringLiteral("KAYYIL"), 2009).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1)
                .set(QStringLiteral("SIRNUM"), 5).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 3)
                .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("NUMBASNOT"), QStringLiteral("1000"));
            QVERIFY(h.db->insert(r).ok());
        }
        // The grade is stored as text, so finding '1000' in both rows shows that its fourth digit
        // was not cut off.
        QCOMPARE(count(*h.db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE NUMBASNOT = '1000'")), 2LL);
    }

    // The generator: a class of the asked size in every phase, each student with an
    // identity row, so that the result entry seeds and lists the whole class.
    void generatorMakesMedicalClasses()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        h.ctx.kul.USERNAME = QStringLiteral("Q");
        h.ctx.kul.STATU = QStringLiteral("00");
        // The remainders spread the students over a few number combinations: i = 70 gives 2011 and
        // 2. These pairs repeat, but i itself is different for each student.
        for (int i = 1; i <= 70; ++i)
            QVERIFY(medfixture::student(*h.db, 2010 + i % 3, 2 + i % 2, 1, i, QStringLiteral("AD%1").arg(i), QStringLiteral("SOYAD%1").arg(i)).ok());
        // The 10 is the class size asked for, and the counts below expect it in each of the six
        // phases.
        const db::Status st = medical::writeMedicalBench(*h.db, 10);
        QVERIFY2(st.ok(), qPrintable(st.text));
        for (int phase = 1; phase <= 6; ++phase)
            QCOMPARE(count(*h.db, QStringLiteral("SELECT COUNT(*) FROM ogr.SINIFLST1 s JOIN ogr.KIMLIK1 k ON k.KAYYIL = s.KAYYIL AND k.BIRKOD = s.BIRKOD "
                                                 "AND k.BOLKOD = s.BOLKOD AND k.SIRNUM = s.SIRNUM WHERE s.AKTYIL = 2012 AND s.DONEM = ? AND s.BIRKOD = 1"),
                           {phase}),
                     10LL);
        // Opens the entry list for one committee of phase 3. Ten seeded entries out of ten listed
        // mean that the whole class got its entry from this open() call.
        medical::ResultSelection sel;
        sel.AKTYIL = 2012;
        sel.DONEM = 3;
        sel.KOMNO = 2;
        medical::ResultEntryList list(h.ctx, sel);
        const medical::ResultList l = list.open();
        QCOMPARE(l.seeded, 10);
        QCOMPARE(l.entries.size(), 10);
        QVERIFY(count(*h.db, QStringLiteral("SELECT COUNT(*) FROM ogr.TIPDERS1 WHERE AKTYIL = 2012")) > 0);
    }

    // Checks the demo contents by counts and by the grade rules. For each demo student the rows in
    // KIMLIK1 and MEZUNKIM1 are added and must give 1, so a student missing from both tables, or
    // present in both, fails.
    void demoHoldsTheMedicalRows()
    {
        Harness h(false);
        OGRIS_REQUIRE_DB(h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h.db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        db::Database &db = *h.db;
        // Letter ranges of several years, one overlap (2011) and one gap (2010).
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(DISTINCT AKTYIL) FROM ogr.CHANOT1")) >= 5);
        QCOMPARE(medical::CHANOTBUL(h.ctx, QStringLiteral("95"), 2011).letter, QStringLiteral("AA"));
        QCOMPARE(medical::CHANOTBUL(h.ctx, QStringLiteral("87"), 2011).letter, QStringLiteral("BA"));
        // The rule reports a grade outside the year's ranges through the covered flag: 65 has no
        // range in 2010.
        QVERIFY(!medical::CHANOTBUL(h.ctx, QStringLiteral("65"), 2010).covered);
        // Committees of phases 1-3, exam committees 8/9 before 2009 and 18-21 after.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT DONEM) FROM ogr.KOMITE1 WHERE AKTYIL = 2012")), 3LL);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMITE1 WHERE KOMNO = 8 AND AKTYIL < 2009")) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMITE1 WHERE KOMNO BETWEEN 18 AND 21 AND AKTYIL >= 2009")) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMDERS1")) > 0);
        // Medical courses: graded and pass/fail, committee and no-effect flags, phases 1-6.
        for (const char *cond : {"DEGSEK = 2", "DEGSEK = 1", "KOMFLAG = 1", "TRANSFLAG = 1", "DONEM = 6"})
            QVERIFY2(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.TIPDERS1 WHERE AKTYIL = 2012 AND ") + QLatin1String(cond)) > 0, cond);
        // Exactly one parameter row may match this unit, phase and year; a duplicate fails as well
        // as a missing row.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.PARAMETRE1 WHERE BIRKODU = 1 AND DONEM = 1 AND AKTYIL = 2012")), 1LL);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.SINIFLST1 WHERE AKTYIL = 2012")) > 0);
        // Graduates' grades lie in the M tables, so each history is read from both. SELECT * under
        // UNION ALL pairs columns by position, so the two tables must keep the same column order.
        // Duplicates are kept, so a row copied instead of moved would raise the exact counts
        // below.
        const QString KOMNOT = QStringLiteral("(SELECT * FROM ogr.KOMNOT1 UNION ALL SELECT * FROM ogr.MKOMNOT1) n");
        const QString KOMDNOT = QStringLiteral("(SELECT * FROM ogr.KOMDNOT1 UNION ALL SELECT * FROM ogr.MKOMDNOT1) n");
        // Every demo student has an identity row (a student's, or a graduate's for those the
        // demo graduates) and a history on both sides of 2009, the graduates' rows moved with them.
        for (const medical::DemoMedicalStudent &s : medical::demoMedicalStudents())
            QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = 1 AND BOLKOD = 1 AND SIRNUM = ?"), {s.KAYYIL, s.SIRNUM})
                         + count(db, QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE KAYYIL = ? AND BIRKOD = 1 AND BOLKOD = 1 AND SIRNUM = ?"), {s.KAYYIL, s.SIRNUM}),
                     1LL);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AKTYIL < 2009").arg(KOMNOT)) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE AKTYIL >= 2009").arg(KOMNOT)) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KOMNO BETWEEN 18 AND 21").arg(KOMNOT)) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KOMNO = 8 AND AKTYIL < 2009").arg(KOMNOT)) > 0);
        // The committee retaken across 2007/2008, a repeated phase, internships of phase 6.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KAYYIL = 2004 AND SIRNUM = 902 AND DONEM = 3 AND KOMNO = 2").arg(KOMNOT)), 3LL);
        // Counts years, not rows: the same committee of phase 3 in two different years is what
        // shows the repeated phase.
        QCOMPARE(count(db, QStringLiteral("SELECT COUNT(DISTINCT AKTYIL) FROM %1 WHERE KAYYIL = 2004 AND SIRNUM = 902 AND DONEM = 3 AND KOMNO = 1").arg(KOMNOT)), 2LL);
        // NUMBASNOT also holds letters, so phase 6 must have both rows with G and rows with some
        // other value.
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DONEM = 6 AND NUMBASNOT = 'G'").arg(KOMDNOT)) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE DONEM = 6 AND NUMBASNOT <> 'G'").arg(KOMDNOT)) > 0);
        QVERIFY(count(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMBASNOT = 'M' AND SONUC = 'MUAF'").arg(KOMNOT)) > 0);
        // Stored letters and results are those of the rules.
        db::Cursor cur = db.query(QStringLiteral("SELECT NUMBASNOT, CHABASNOT, SONUC, AKTYIL FROM %1").arg(KOMNOT));
        // Counted so that a query that fails or returns nothing cannot pass: the loop would then
        // compare nothing, and the check after it needs more than 50 rows.
        int rows = 0;
        while (cur.next().ok()) {
            // Trimmed because a fixed-width column can come back padded with blanks.
            const QString grade = cur.value(0).toString().trimmed();
            const int year = cur.value(3).toInt();
            // The letter is worked out again with the row's own AKTYIL, since the ranges differ
            // from year to year; a letter taken from another year's ranges can fail here.
            QCOMPARE(cur.value(1).toString().trimmed(), medical::CHANOTBUL(h.ctx, grade, year).letter);
            QCOMPARE(cur.value(2).toString().trimmed(), medical::SONUCBUL(h.ctx, grade, year).result);
            ++rows;
        }
        QVERIFY(rows > 50);
    }
};

QTEST_MAIN(TestMedicalTables)
#include "test_medical_tables.moc"
