// The follow-up of a summer save: each student once, the GPA terms limited by the window's
// year and the letter terms by the working year, the lock code of each entry, registration
// type 8 treated as any other, and the stamps of the two writers.

#include "summerfixture.h"
#include "grading/yazkaydet_followup.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using namespace summertest;
using gradetest::d;

namespace {

// A registered in every term from 2006 to 2012, one course row per term.
void history(Fixture &f, const QString &ogrno, const QString &kaysek)
{
    f.student(ogrno, kaysek);
    int n = 0;
    for (int y = 2006; y <= 2012; ++y)
        for (int t = 1; t <= 2; ++t) {
            f.operation(ogrno, y, t, y == 2006 && t == 1 ? QStringLiteral("K01") : QStringLiteral("Y01"), QDate(y, t == 1 ? 9 : 2, 10));
            // The counter gives each term its own course, from 0502101 for 2006 term 1 to 0502114
            // for 2012 term 2. A term's number is 100 + 2 * (year - 2006) + term, so 2011 term 1
            // has 0502111.
            const QString course = QStringLiteral("0502%1").arg(100 + ++n);
            f.offer(course, y, t, "3");
            gradetest::Marks m;
            m.basnot = 70;
            f.row(ogrno, course, y, t, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m);
        }
}

// Sets just the student number and the lock code; the other fields keep their defaults.
SummerEntry entry(const QString &ogrno, const QString &lock)
{
    SummerEntry e;
    e.OGR_NUM = ogrno;
    e.KILIT = lock;
    return e;
}

// The year and term of each entry of a follow-up's list, in order.
template <typename T>
QStringList terms(const engine::SpooledList<T> &l)
{
    QStringList out;
    for (const T &e : l.mid(0, l.size()))
        out << QStringLiteral("%1-%2").arg(e.AKTYIL).arg(e.DONEM);
    return out;
}

// A query that leaves the value unset also counts as 0.
int count(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toInt();
}

} // namespace

class TestYazFollowUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowYearLimitsGpaOnly()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        // The working year is one later than the window year 2011 passed below, so the two limits
        // can be told apart.
        h.ctx.scr.AKTYIL = 2012;
        h.ctx.scr.DONEM = 1;
        Fixture f(*h.db);
        f.department(5, 2, QStringLiteral("0502"));
        history(f, A, QStringLiteral("1"));
        f.student(S, QStringLiteral("1"));
        // Makes the second student one who is not registered, to be left out of the follow-up.
        f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'S' WHERE SIRNUM = 9"));
        f.parameter(5, 2012, 1, QStringLiteral("00"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        // One student three times, one who is not registered and one number that was never
        // created: a single student must remain.
        const QList<SummerEntry> list{entry(A, QStringLiteral("00")), entry(A, QStringLiteral("00")), entry(A, QStringLiteral("00")),
                                      entry(S, QStringLiteral("00")), entry(QStringLiteral("900000001"), QString())};
        const FollowUp fu = summerFollowUp(h.ctx, *spooled(list), 2011, SummerWriter::Calculation);
        QCOMPARE(fu.students.size(), 1);
        QCOMPARE(fu.students.at(0).OGR_NUM(), A);
        QCOMPARE(fu.students.at(0).AD_SOY, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(terms(*fu.gpaEntries).last(), QStringLiteral("2011-2"));
        // Six years, 2006 to 2011, with two terms each.
        QCOMPARE(terms(*fu.gpaEntries).size(), 12);
        QVERIFY(terms(*fu.letterEntries).contains(QStringLiteral("2012-2")));
        // The letters run one year further than the GPA: seven years with two terms each.
        QCOMPARE(fu.letterEntries->size(), 14);
        QVERIFY(fu.gpaStore.failures.isEmpty() && fu.letterStore.failures.isEmpty());
        QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE AKTYIL = 2012")), 0);
        // The stored rows must agree with the list: both terms of 2011 and none of 2012.
        QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE AKTYIL = 2011")), 2);
        db::Cursor cur = h.db->query(QStringLiteral("SELECT USR FROM ogr.gano WHERE AKTYIL = 2011 AND DONEM = 2"));
        QVERIFY(cur.next().ok());
        QVERIFY2(cur.value(0).toString().trimmed().endsWith(QStringLiteral("&yazokulu-ganokaydet")), qPrintable(cur.value(0).toString()));
        cur = h.db->query(QStringLiteral("SELECT TUSR, YHARFNOT FROM ogr.DERSALMA1 WHERE AKTYIL = 2012 AND DONEM = 2"));
        QVERIFY(cur.next().ok());
        // The letter writer has a stamp of its own, different from that of the GPA rows, and it
        // reaches the 2012 row that the GPA left out.
        QCOMPARE(cur.value(0).toString().trimmed(), QStringLiteral("&Q&07/03/2011&*yazokulu"));
        QVERIFY(!cur.value(1).toString().trimmed().isEmpty());
    }

    // Under "12" no GPA and no letter of the working year; type 8 gets no exception.
    void lockOfTheEntry()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        h.ctx.scr.AKTYIL = 2012;
        h.ctx.scr.DONEM = 1;
        Fixture f(*h.db);
        f.department(5, 2, QStringLiteral("0502"));
        // Type 8 with the same history as before, so a difference in the result could come only
        // from the lock or the type.
        history(f, A, QStringLiteral("8"));
        f.parameter(5, 2012, 1, QStringLiteral("12"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        // The year argument is 0 here, not 2011, so the end at 2011-2 is owed to the lock code of
        // the entry.
        const FollowUp fu = summerFollowUp(h.ctx, *spooled({entry(A, QStringLiteral("12"))}), 0, SummerWriter::Outside);
        QCOMPARE(terms(*fu.gpaEntries).last(), QStringLiteral("2011-2"));
        QVERIFY(!terms(*fu.letterEntries).contains(QStringLiteral("2012-1")));
        // Neither term of 2012 gets a letter, although the working term is only the first.
        QCOMPARE(terms(*fu.letterEntries).last(), QStringLiteral("2011-2"));
        db::Cursor cur = h.db->query(QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE AKTYIL = 2011 AND DONEM = 1"));
        QVERIFY(cur.next().ok());
        QVERIFY(cur.value(0).toString().trimmed().endsWith(QStringLiteral("&*yazokdis")));
        // 0502111 is the course of 2011 term 1 and 0502113 that of 2012 term 1, by the numbering
        // in history().
        QVERIFY(!decidedLetter(fu, QStringLiteral("0502111"), 2011, 1).isEmpty());
        QCOMPARE(decidedLetter(fu, QStringLiteral("0502113"), 2012, 1), QString()); // a term the lock leaves out
    }
};

QTEST_GUILESS_MAIN(TestYazFollowUp)
#include "test_yazkaydet_followup.moc"
