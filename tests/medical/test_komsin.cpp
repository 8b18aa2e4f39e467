// Committee and course result entry: seeding from the class list (once, by unit, only for
// users who may enter results, the entry-year rule of courses), the one joined read, a
// saved grade with its letter, result and stamp, a failed save that leaves the row as
// stored, the course check of the course twin, and the in-place entry of the window.

#include "medical/grades.h"
#include "medical/komsin.h"
#include "medfixture.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::medical;
using medfixture::count;

// Checks grade entry on two levels: ResultEntryList called directly, and the window that
// runResultList opens over it. init stores students, class-list rows, letter ranges and a pass
// mark; open() turns class-list rows into grade rows and returns the entries with names; accept()
// takes one of those entries with the typed text, saves it and updates the entry. So open() has to
// come before accept(), and the ResultList must live as long as references to its entries.
// Committee grades are in KOMNOT1, course grades in KOMDNOT1, chosen by the selection's twin.
class TestKomsin : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Takes five plain ints in the order AKTYIL, DONEM, KAYYIL, BIRKOD, SIRNUM, so swapped
    // arguments still compile. BOLKOD is fixed at 1, matching the students of init.
    void listed(int year, int phase, int kayyil, int birkod, int sirnum)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.SINIFLST1")));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KAYYIL"), kayyil)
            .set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum);
        QVERIFY(h->db->insert(r).ok());
    }
    // Leaves twin at its default, which the tests rely on to mean the committee table KOMNOT1.
    static ResultSelection committee(int komno = 2)
    {
        ResultSelection s;
        s.AKTYIL = 2011;
        s.DONEM = 2;
        s.KOMNO = komno;
        return s;
    }
    // KOMNO stays unset here; the course is named by its unit, department and number instead.
    static ResultSelection course()
    {
        ResultSelection s;
        s.twin = Twin::Course;
        s.AKTYIL = 2011;
        s.DONEM = 2;
        s.DBIRKOD = 1;
        s.DBOLKOD = 1;
        s.DKOD = 202;
        return s;
    }
    // Reduces entries to their student numbers, in list order. The number joins four digits of
    // entry year, two of unit, two of department and three of SIRNUM: 2010, 1, 1, 4 gives
    // 20100101004.
    QStringList numbers(const ResultList &l)
    {
        QStringList out;
        for (const ResultEntry &e : l.entries)
            out << e.number();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The clock is fixed so that the OTARIH stamps can be compared to the second.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 6, 20), QTime(11, 15, 30)));
        using medfixture::student;
        QVERIFY(student(*h->db, 2010, 1, 1, 4, QStringLiteral("AHMET"), QStringLiteral("YILMAZ")).ok());
        QVERIFY(student(*h->db, 2011, 1, 1, 2, QStringLiteral("ELİF"), QStringLiteral("ŞAHİN")).ok());
        QVERIFY(student(*h->db, 2011, 5, 1, 1, QStringLiteral("CAN"), QStringLiteral("KAYA")).ok());
        // Four rows belong to 2011, phase 2, and three of those have a student behind them. The
        // counts 4, 3, 2 and 1 in the seeding tests all come from these lines, so a row added here
        // changes them.
        listed(2011, 2, 2010, 1, 4);
        listed(2011, 2, 2011, 1, 2);
        listed(2011, 2, 2011, 5, 1);
        listed(2011, 2, 2011, 1, 9); // no identity row: seeded, not listed
        listed(2011, 1, 2011, 1, 3); // another phase
        // The two ranges overlap from 85 to 100, where a grade such as 90 must get BA. Below 50
        // there is no range at all.
        QVERIFY(medfixture::range(*h->db, 2011, 50, 100, QStringLiteral("CC")).ok());
        QVERIFY(medfixture::range(*h->db, 2011, 85, 100, QStringLiteral("BA")).ok());
        QVERIFY(medfixture::passMark(*h->db, 2011, 60).ok());
    }
    void cleanup() { h.reset(); }

    void seedsOnceAndListsWithNames()
    {
        ResultEntryList list(h->ctx, committee());
        ResultList l = list.open();
        QVERIFY(l.status.ok());
        // Four rows are written but three are listed: SIRNUM 9 has no student row to join to.
        QCOMPARE(l.seeded, 4);
        QCOMPARE(numbers(l), (QStringList{"20100101004", "20110101002", "20110501001"}));
        QCOMPARE(l.entries[1].OGRADI, QStringLiteral("ELİF"));
        QCOMPARE(l.entries[1].P1, QString());
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE KOMNO = 2 AND ISLEM = 'E' AND USRNAME = 'TIPSEKR'")), 4LL);
        db::Record r(h->db->table(QStringLiteral("ogr.KOMNOT1")));
        // Reads the seeded row of the unlisted student by its full key, to show that it was
        // written with the clock's time.
        r.set(QStringLiteral("KAYYIL"), 2011).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 9)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 2).set(QStringLiteral("AKTYIL"), 2011);
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.stamp(QStringLiteral("OTARIH")), QDateTime(QDate(2011, 6, 20), QTime(11, 15, 30)));
        // A second open() finds the rows in place and adds none, so the total below stays at 4.
        QCOMPARE(list.open().seeded, 0);
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1")), 4LL);
    }

    void seedingRules_data()
    {
        QTest::addColumn<bool>("courseTwin");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("seeded");
        // Unit 0 sets no limit, so all four class-list rows of the phase are seeded.
        QTest::newRow("committee, 00") << false << "00" << 0 << 4;
        // Unit 5 has one student in the class list, 20110501001.
        QTest::newRow("committee, 55, unit 5") << false << "55" << 5 << 1;
        QTest::newRow("committee, read-only 99") << false << "99" << 0 << 0;
        // Status 00 seeds four rows for a committee but none for a course, so the right to enter
        // differs between the twins.
        QTest::newRow("course, 00 may not enter") << true << "00" << 0 << 0;
        // The entry-year rule drops the 2010 student, leaving three of the four.
        QTest::newRow("course: entry year 2011 only") << true << "01" << 0 << 3;
        // Of those three, SIRNUM 2 and 9 are in unit 1.
        QTest::newRow("course, unit 1") << true << "01" << 1 << 2;
    }
    void seedingRules()
    {
        QFETCH(bool, courseTwin);
        QFETCH(QString, statu);
        QFETCH(int, unit);
        QFETCH(int, seeded);
        // User values are replaced before the list is built, so it cannot have picked up those of
        // init.
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
        ResultEntryList list(h->ctx, courseTwin ? course() : committee());
        const ResultList l = list.open();
        // Seeding nothing for lack of rights is no error: the status must be ok in the rows that
        // expect 0 too.
        QVERIFY(l.status.ok());
        QCOMPARE(l.seeded, seeded);
    }

    // A row of another entry year that exists already is still listed by the course twin.
    void courseListsExistingRows()
    {
        // A 2010 student, whom seeding would pass over. The entry-year rule limits what open()
        // adds, not what it lists, so this row must appear with its grade 70 beside the seeded
        // ones.
        db::Record r(h->db->table(QStringLiteral("ogr.KOMDNOT1")));
        r.set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 4)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("AKTYIL"), 2011).set(QStringLiteral("DBIRKOD"), 1)
            .set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 202).set(QStringLiteral("NUMBASNOT"), QStringLiteral("70"));
        QVERIFY(h->db->insert(r).ok());
        ResultEntryList list(h->ctx, course());
        const ResultList l = list.open();
        QCOMPARE(numbers(l), (QStringList{"20100101004", "20110101002", "20110501001"}));
        QCOMPARE(l.entries[0].P1, QStringLiteral("70"));
    }

    void savedGrades_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("overlap") << "90" << "BA" << "GEÇTİ" << QStringList{};
        // 60 equals the pass mark and passes, so the comparison includes the mark itself.
        QTest::newRow("pass mark") << "60" << "CC" << "GEÇTİ" << QStringList{};
        // 49 is one below the lowest range. It is still saved, without a letter and with a
        // message, and fails against the mark of 60.
        QTest::newRow("one below is no range") << "49" << "" << "KALDI" << QStringList{noRangeText};
        QTest::newRow("M") << "M" << "" << "MUAF" << QStringList{};
        QTest::newRow("U") << "U" << "" << "KALDI" << QStringList{};
        // For the two refused values the letter and result columns stay blank, as the test returns
        // before it reads them.
        QTest::newRow("out of range") << "1001" << "" << "" << QStringList{gradeRangeText};
        QTest::newRow("lower case") << "d" << "" << "" << QStringList{gradeLetterText};
    }
    void savedGrades()
    {
        QFETCH(QString, typed);
        QFETCH(QString, letter);
        QFETCH(QString, result);
        QFETCH(QStringList, messages);
        ResultEntryList list(h->ctx, committee());
        ResultList l = list.open();
        // A reference into the list, not a copy, so the checks at the end see what accept() did to
        // the entry.
        ResultEntry &e = l.entries[0];
        // A letter from an earlier grade never stays beside a grade without one.
        QCOMPARE(list.accept(e, QStringLiteral("95")).outcome, GradeResult::Saved);
        // The clock moves on a day between the two saves, so the later stamp can come from the
        // second one alone.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 6, 21), QTime(8, 0, 0)));
        const GradeResult r = list.accept(e, typed);
        QCOMPARE(r.messages, messages);
        // A missing range is a warning and the grade is saved; the range and letter messages mean
        // that nothing was written.
        const bool refused = messages.contains(gradeRangeText) || messages.contains(gradeLetterText);
        QCOMPARE(r.saved(), !refused);
        db::Record row(h->db->table(QStringLiteral("ogr.KOMNOT1")));
        row.set(QStringLiteral("KAYYIL"), 2010).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), 4)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMNO"), 2).set(QStringLiteral("AKTYIL"), 2011);
        QVERIFY(h->db->get(row).ok());
        // After a refusal the row must still hold the 95 saved first.
        if (refused) {
            QCOMPARE(row.text(QStringLiteral("NUMBASNOT")), QStringLiteral("95"));
            return;
        }
        QCOMPARE(row.text(QStringLiteral("NUMBASNOT")), typed);
        QCOMPARE(row.text(QStringLiteral("CHABASNOT")), letter);
        QCOMPARE(row.text(QStringLiteral("SONUC")), result);
        // Seeding stored the row with E; saving a grade over it turns that into D.
        QCOMPARE(row.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(row.stamp(QStringLiteral("OTARIH")), QDateTime(QDate(2011, 6, 21), QTime(8, 0, 0)));
        QCOMPARE(e.P1, typed);
        QCOMPARE(e.CHANOT, letter);
        QCOMPARE(e.SONUC, result);
    }

    void missingRangeSaidOncePerList()
    {
        ResultEntryList list(h->ctx, committee());
        ResultList l = list.open();
        // 10 and 20 both lie below the lowest range of 50, yet the message comes with the first
        // alone: the list remembers that it was shown.
        QCOMPARE(list.accept(l.entries[0], QStringLiteral("10")).messages, QStringList{noRangeText});
        QCOMPARE(list.accept(l.entries[1], QStringLiteral("20")).messages, QStringList{});
    }

    void unreadableParameterRowLeavesTheResultBlank()
    {
        // Takes away the parameter row before the list is opened. The letter depends on the ranges
        // and not on this row, so 75 still gets CC while SONUC stays blank.
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1")).ok());
        ResultEntryList list(h->ctx, committee());
        ResultList l = list.open();
        const GradeResult r = list.accept(l.entries[0], QStringLiteral("75"));
        QVERIFY(r.saved());
        QCOMPARE(r.messages.size(), 1);
        // Compares the beginning only, which leaves room for error detail after the fixed text.
        QVERIFY(r.messages[0].startsWith(parameterErrorText));
        QCOMPARE(l.entries[0].SONUC, QString());
        QCOMPARE(l.entries[0].CHANOT, QStringLiteral("CC"));
    }

    // The row deleted behind the list: the save fails, is rolled back and reported, and the
    // entry does not show the new grade.
    void failedSaveRestoresTheRow()
    {
        ResultEntryList list(h->ctx, committee());
        ResultList l = list.open();
        // A first successful save gives the entry the value 70, which it has to show again after
        // the failure.
        QVERIFY(list.accept(l.entries[1], QStringLiteral("70")).saved());
        // The row is deleted through a second connection, so the list gets no sign of it before
        // its next save.
        auto other = reconnect(*h->db);
        QVERIFY(other);
        QVERIFY(other->exec(QStringLiteral("DELETE FROM ogr.KOMNOT1 WHERE SIRNUM = 2")).ok());
        const GradeResult r = list.accept(l.entries[1], QStringLiteral("90"));
        QCOMPARE(r.outcome, GradeResult::Failed);
        QCOMPARE(r.messages.size(), 1);
        QVERIFY(r.messages[0].startsWith(errorText));
        QCOMPARE(l.entries[1].P1, QStringLiteral("70"));
        // The failed save must not bring the deleted row back by inserting it again.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 WHERE SIRNUM = 2")), 0LL);
    }

    void courseChecks()
    {
        db::Record r(h->db->table(QStringLiteral("ogr.TIPDERS1")));
        r.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 202).set(QStringLiteral("AKTYIL"), 2011)
            .set(QStringLiteral("DONEM"), 2).set(QStringLiteral("KOMFLAG"), 0).set(QStringLiteral("DERSAD"), QStringLiteral("DAVRANIŞ BİLİMLERİ"));
        QVERIFY(h->db->insert(r).ok());
        // The record is reused: unit, department, year and phase carry over from the first insert,
        // and the two courses differ in number, name and KOMFLAG.
        r.set(QStringLiteral("DKOD"), 103).set(QStringLiteral("KOMFLAG"), 1).set(QStringLiteral("DERSAD"), QStringLiteral("ANATOMİ"));
        QVERIFY(h->db->insert(r).ok());
        CourseCheck k = checkResultCourse(h->ctx, 2011, 2, 1, 1, 202);
        QCOMPARE(k.name, QStringLiteral("DAVRANIŞ BİLİMLERİ"));
        QVERIFY(k.refusal.isEmpty());
        // A course with KOMFLAG 1 is refused, yet its name is still returned with the refusal.
        k = checkResultCourse(h->ctx, 2011, 2, 1, 1, 103);
        QCOMPARE(k.name, QStringLiteral("ANATOMİ"));
        QCOMPARE(k.refusal, committeeCourseText);
        // Course 202 is stored for phase 2, so asking for phase 3 must not find it.
        k = checkResultCourse(h->ctx, 2011, 3, 1, 1, 202);
        QCOMPARE(k.refusal, courseNotFoundText);
    }

    // The window: Enter saves and moves down, after the last row to the first; a refused
    // value keeps the entry on its row; the tab "Notu" sorts as text.
    void entryMovesOnAfterASave()
    {
        QStringList seen;
        h->ui.handlers[QStringLiteral("LISTEIZLE")] = [&](QDialog *d) {
            auto *grid = find<QTableView>(d, QStringLiteral("OGRLISTE"));
            // Looks the editor up afresh on each call, because it moves to another row after a
            // save. The result is null when the current cell holds no such editor.
            const auto entry = [grid]() -> QLineEdit * {
                auto *e = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
                return e && e->objectName() == u"PNQUE:P1" ? e : nullptr;
            };
            const auto enter = [&](const QString &text) {
                QLineEdit *e = entry();
                // Records the missing editor as text, so the final comparison fails readably
                // instead of a null pointer being used.
                if (!e) {
                    seen << QStringLiteral("no entry");
                    return;
                }
                // With the old content selected, typing replaces it; the refused 1001 would
                // otherwise run into the 55 typed next.
                e->selectAll();
                QTest::keyClicks(e, text);
                QTest::keyClick(e, Qt::Key_Return);
                seen << QString::number(grid->currentIndex().row());
            };
            // Starting on row 0, 100 saves and moves to 1, 1001 is refused and stays on 1, 55
            // moves to 2, and M on the last row wraps to 0.
            enter(QStringLiteral("100"));
            enter(QStringLiteral("1001"));
            enter(QStringLiteral("55"));
            enter(QStringLiteral("M"));
            // Sorted as text the grades read 100, 55, M; by number 55 would come first.
            find<QTabBar>(d, QStringLiteral("SHEET"))->setCurrentIndex(3);
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                seen << grid->model()->index(r, 3).data().toString();
            return 0;
        };
        runResultList(h->ctx, committee());
        QCOMPARE(seen, (QStringList{"1", "1", "2", "0", "100", "55", "M"}));
        QCOMPARE(h->ui.texts(), QStringList{gradeRangeText});
    }

    void readOnlyStatusOpensNoEntry()
    {
        h->ctx.kul.STATU = QStringLiteral("99");
        // Starts as true, so a window that never opens fails the test.
        bool entryOpen = true;
        h->ui.handlers[QStringLiteral("LISTEIZLE")] = [&](QDialog *d) {
            auto *grid = find<QTableView>(d, QStringLiteral("OGRLISTE"));
            entryOpen = grid->indexWidget(grid->currentIndex()) != nullptr;
            return 0;
        };
        runResultList(h->ctx, committee());
        QVERIFY(!entryOpen);
    }
};

QTEST_MAIN(TestKomsin)
#include "test_komsin.moc"
