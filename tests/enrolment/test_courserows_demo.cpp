// The course rows outside the main window on the demo database: the office lists a
// student's main-major, minor and other-university rows and the handovers, and the
// operator, who teaches a foreign-language course of the working term, enters a result.

#include "demo/newdatabase.h"
#include "enrolment/dersnot.h"
#include "grading/ydsinav.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Checks generated demo rows by listing them and by entering one exam result. initTestCase()
// builds the demo database once and sets the user, staff number, working term and clock, and both
// tests share them through h. The first test takes a student out of each twin table and lists that
// student's rows; the second passes a selection through the check, the listing and the entry, in
// that order.
class TestCourseRowsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Gives -1 for a failed query, so that it cannot pass for a count.
    long long count(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        const db::Status st = h->db->scalar(sql, binds, &v);
        return st.ok() ? v.toLongLong() : -1;
    }
    // Builds a student number from the first row. The query must select KAYYIL, BIRKOD, BOLKOD and
    // SIRNUM in this order; no row gives an empty text, which the caller checks.
    QString first(const QString &sql)
    {
        db::Cursor cur = h->db->query(sql);
        if (!cur.next().ok())
            return {};
        return StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        h->ctx.kul.USERNAME = h->ctx.kul.GIRISADI = QStringLiteral("OPERATOR");
        h->ctx.kul.STATU = QStringLiteral("00");
        // The same staff number stands in the DERSOGRETIM1 query below; the two must stay equal.
        h->ctx.kul.SICILNO = QStringLiteral("10001");
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.scr.DONEM = 1;
        // The exam deadlines are judged by this clock: on this day the midterm can still be
        // entered and the final cannot.
        h->ctx.clock.setNow(QDateTime(QDate(2013, 2, 1), QTime(10, 0)));
    }

    void twinsAndOtherRows()
    {
        for (const auto rows : {grading::CourseRows::MainMajor, grading::CourseRows::Minor}) {
            // Without ORDER BY any student of the table may come first, which is enough, since
            // each has at least one row there.
            const QString no = first(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM %1").arg(grading::tableName(rows)));
            QVERIFY(!no.isEmpty());
            QVector<enrolment::CourseLine> lines;
            QVERIFY(enrolment::loadCourseLines(h->ctx, {no, QString(), 1, 0, 0, rows}, &lines).ok());
            QVERIFY(!lines.isEmpty());
        }
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DIGUNIVDERS1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DAFFORM1 WHERE AKTYIL = 2012 AND DONEM = 1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DAFFORM1 WHERE AKTYIL = 2011 AND DONEM = 2")) > 0);
    }

    // A status "00" user whose staff number holds the teaching assignment enters a result.
    void operatorEntersAForeignLanguageResult()
    {
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.DERSOGRETIM1 WHERE SICILNO = '10001'"));
        QVERIFY(cur.next().ok());
        grading::LanguageSelection s;
        s.AKTYIL = 2012;
        s.DONEM = 1;
        // The selection holds codes as text with leading zeros, while the table gives numbers: 5
        // becomes "05", and a DKOD of 7 becomes "007".
        s.DBIRKOD = QStringLiteral("%1").arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0'));
        s.DBOLKOD = QStringLiteral("%1").arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'));
        s.DKOD = QStringLiteral("%1").arg(cur.value(2).toInt(), 3, 10, QLatin1Char('0'));
        s.exam = grading::LanguageExam::Midterm;
        const grading::LanguageCheck chk = grading::checkLanguageSelection(h->ctx, s);
        QVERIFY2(chk.outcome == grading::LanguageCheck::Ok, qPrintable(chk.message));
        // Not const, because enterLanguageResult() changes the line it is given.
        grading::LanguageList l = grading::listLanguageExam(h->ctx, s);
        QVERIFY(l.status.ok());
        QVERIFY(!l.lines.isEmpty());
        const grading::LanguageWrite w = grading::enterLanguageResult(h->ctx, s, l.lines[0], QStringLiteral("72"));
        QVERIFY2(w.saved, qPrintable(w.message));
        // Read from the same line without listing again: the entry has updated it in memory.
        QCOMPARE(l.lines[0].P1, QStringLiteral("72"));
        // The first exam's deadline of the demo has passed.
        s.exam = grading::LanguageExam::Final;
        // Only the exam differs from the selection accepted above, so the outcome comes from the
        // exam and not from the course or the user.
        QCOMPARE(int(grading::checkLanguageSelection(h->ctx, s).outcome), int(grading::LanguageCheck::Closes));
    }
};

QTEST_MAIN(TestCourseRowsDemo)
#include "test_courserows_demo.moc"
