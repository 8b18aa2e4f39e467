// Electives offered to departments: the department search over the group of the
// department offered to, the form's checks and unit check, the audit text, and the
// transfer (twice, and refused to a read-only status).

#include "catalogue/catalogue.h"
#include "catalogue/courserel.h"
#include "fixture.h"
#include "keys/keys.h"
#include "procedures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using engine::Mode;

// Drives the transfer routine, the entry form and the department search for electives against a
// database that init() fills anew, because QtTest runs init() and cleanup() around each test and
// each data row. Window code blocks until its dialog closes, so a test first stores a handler
// under the window's name, then starts the form or list, and afterwards checks what the handler
// captured, the messages shown and the rows written. The term courses from init() are the source
// data of the transfers, and electives() turns the stored rows into text that can be compared as a
// whole.
class TestSecders : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    db::Record row() { return db::Record(h->db->table(QStringLiteral("ogr.SECDERS1"))); }
    // "BBKK YYYY T BBKKDDD name" of every elective, in key order.
    QStringList electives()
    {
        // The two-digit padding gives codes their fixed width, so unit 6 and department 1 read as
        // 0601. The code and name go in through one two-argument arg() call, which substitutes in
        // a single pass, so a percent sign in a course name is not taken for a placeholder. The
        // ORDER BY makes the list independent of insertion order.
        QStringList out;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, DERSAD FROM ogr.SECDERS1 "
                                                     "ORDER BY BIRKOD, BOLKOD, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD"));
        while (cur.next().ok())
            out << QStringLiteral("%1%2 %3 %4 %5 %6")
                       .arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                       .arg(cur.value(2).toInt())
                       .arg(cur.value(3).toInt())
                       .arg(CourseCode{cur.value(4).toInt(), cur.value(5).toInt(), cur.value(6).toInt()}.text(),
                            cur.value(7).toString().trimmed());
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        // Courses 101 and 102 are what a transfer from 0503 for 2012 must find. Course 103 differs
        // by year and 201 by unit, so either one turning up in a result means a filter was lost.
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2012, 2, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 103, 2011, 1, QStringLiteral("Eski Ders")).ok());
        QVERIFY(addTermCourse(*h->db, 7, 3, 201, 2012, 1, QStringLiteral("Algoritmalar")).ok());
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    void transferTwiceAndRefused()
    {
        // The department is passed as display text with its code in front; the "x" after 0503
        // shows that the words behind the code do not matter. Two rows are expected, since 103
        // belongs to 2011 and 201 to unit 07. Year 2013 is the target year and replaces 2012 in
        // the new rows, while the term is kept.
        catalogue::ElectiveTransfer t = catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0601 Mimarlık"), 2013);
        QVERIFY(t.status.ok());
        QCOMPARE(t.added, 2);
        QCOMPARE(electives(), (QStringList{QStringLiteral("0601 2013 1 0503101 Programlama"), QStringLiteral("0601 2013 2 0503102 Veri Yapıları")}));
        QVariant log;
        h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.SECDERS1 WHERE DKOD = 101"), {}, &log);
        // The audit text is login name, date and path joined by "&". The date is a constant here,
        // so the expectation holds only while the test session works with a fixed date.
        QCOMPARE(log.toString(), QStringLiteral("OPER1&07/03/2011&SECDERS(SECDERSAKTAR)"));
        // Again: nothing new, both counted as present.
        t = catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0601 Mimarlık"), 2013);
        QVERIFY(t.status.ok());
        QCOMPARE(t.added, 0);
        QCOMPARE(t.skipped, 2);
        QCOMPARE(catalogue::transferSummary(t), QStringLiteral("0 ders aktarıldı, 2 ders hedef bölümde zaten vardı."));
        // A read-only status writes nothing, in the window as in the routine.
        login(h->ctx, QStringLiteral("DAN"), QStringLiteral("45"), 0);
        // The target 0502 has no electives yet, so an accepted transfer would have two rows to
        // add. The count staying at 2, the rows of the first transfer, therefore proves the
        // refusal and not just a duplicate skip.
        t = catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0502 x"), 2013);
        QVERIFY(!t.status.ok());
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.SECDERS1")), 2);
        // Starts as true so that the final check also fails if the transfer window never opens and
        // the inner handler is not run.
        bool enabled = true;
        h->ui.handlers[QStringLiteral("SECDERSIZLE")] = [&](QDialog *list) {
            click(list, QStringLiteral("AKTAR"));
            return 1;
        };
        // This window opens from inside the list's handler when AKTAR is clicked, so both handlers
        // must be in place before runList starts.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            enabled = find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        engine::runList(h->ctx, catalogue::secdersSpec());
        QVERIFY(!enabled);
    }

    // The form: the department and term-offer checks warn, the unit check is by the
    // course's equivalence code, and SECUPD stamps its path.
    void formChecksAndUnit_data()
    {
        QTest::addColumn<QStringList>("course");
        QTest::addColumn<bool>("written");
        // The user logs in for unit 5. Course 0703201 passes although its own unit is 7, because
        // its group code 0502 begins with 05; course 0601101 has no such tie to unit 5.
        QTest::newRow("unit 7's course in group 0502") << QStringList{"07", "03", "201"} << true;
        QTest::newRow("unit 6's course") << QStringList{"06", "01", "101"} << false;
    }
    void formChecksAndUnit()
    {
        QFETCH(QStringList, course);
        QFETCH(bool, written);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), 5);
        QString deptName;
        h->ui.handlers[QStringLiteral("SECDERSEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("06"));
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("01"));
            // Qt emits editingFinished on Return or on loss of focus, so the test raises it
            // itself; the department name has to be filled in before the next line reads it.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:BOLKOD"))->editingFinished();
            deptName = find<QLineEdit>(d, QStringLiteral("SCR:BOLADI"))->text();
            retype(d, QStringLiteral("SCR:DBIRKOD"), course[0]);
            retype(d, QStringLiteral("SCR:DBOLKOD"), course[1]);
            retype(d, QStringLiteral("SCR:DKOD"), course[2]);
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QCOMPARE(engine::runForm(h->ctx, catalogue::secdersSpec(), Mode::Add, row()), written);
        QCOMPARE(deptName, QStringLiteral("Mimarlık"));
        QStringList expected;
        // The order matters: 0601101 has no term offer in 2012, which is reported first, and the
        // unit refusal follows on saving. Course 0703201 was offered in 2012 by init(), so that
        // row expects no message at all.
        if (!written)
            expected << QStringLiteral("Dönemlik Derslerde Bulunamamıştır") << QStringLiteral("Birim Koduna Dikkat Ediniz");
        QCOMPARE(h->ui.texts(), expected);
        if (written) {
            QVariant log;
            h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.SECDERS1"), {}, &log);
            QCOMPARE(log.toString(), QStringLiteral("SEKR&07/03/2011&SECDERS(SECUPD)"));
        }
    }

    // The department search lists the electives offered to every department of the group.
    void departmentSearch()
    {
        // Three targets from the same source: 0703 and 0502 share a group, 0601 is outside it. The
        // years differ on purpose, since the search below sets no year and must return 2012 and
        // 2013 alike.
        QVERIFY(catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0703 x"), 2013).status.ok());
        QVERIFY(catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0502 x"), 2012).status.ok());
        QVERIFY(catalogue::transferElectives(h->ctx, QStringLiteral("0503 x"), 2012, QStringLiteral("0601 x"), 2012).status.ok());
        const auto &decl = catalogue::secdersSpec();
        engine::SearchValues v;
        v.BOLUM = QStringLiteral("0502 x");
        // The search is called directly and its SQL and binds are fed to a queue, so the query is
        // tested without opening the list window.
        const engine::SearchAnswer a = decl.list.searches[0].query(h->ctx, v);
        engine::ListQueue q(h->db->table(decl.table), decl.list.columns);
        QVERIFY(engine::fillQueue(h->ctx, decl, q, engine::ListQuery{a.query->sql, a.query->binds}, {}).ok());
        QStringList got;
        // Glues the columns into unit and department, year and term, then course number: "0502
        // 20121 101" is department 0502, year 2012, term 1, course 101.
        for (int i = 0; i < q.rowCount(); ++i)
            got << q.text(i, 0) + q.text(i, 1) + QLatin1Char(' ') + q.text(i, 5) + q.text(i, 6) + QLatin1Char(' ') + q.text(i, 4);
        QCOMPARE(got, (QStringList{QStringLiteral("0502 20121 101"), QStringLiteral("0502 20122 102"), QStringLiteral("0703 20131 101"),
                                   QStringLiteral("0703 20132 102")}));
    }
};

// The dialogs need a QApplication, which this macro creates before running the slots. The moc
// include has to follow the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestSecders)
#include "test_secders.moc"
