// The demo's graduates: moved with the move service, graduates and leavers, dates on
// both sides of the grading cut-offs, stored grades, graduate schools of every level with
// entrants before and from 2014; every graduate gets a grade with its words, or the
// reason why not.

#include "demo/newdatabase.h"
#include "graduation/demo_graduates.h"
#include "graduation/diplomagrade.h"
#include "graduation/medicalgrade.h"
#include "../students/test_kimlik_fixture.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

class TestDemoGraduates : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    long long count(const QString &sql, const QVariantList &binds = {})
    {
        QVariant v;
        const db::Status st = h->db->scalar(sql, binds, &v);
        return st.ok() ? v.toLongLong() : -1;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

    void graduatesAndLeavers()
    {
        for (const char *status : {"M", "S", "A"})
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE OGRSTA = ?"), {QString::fromLatin1(status)}) > 0, status);
        // Moved, not copied: none of them is still a student.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 m, ogr.KIMLIK1 k WHERE k.KAYYIL = m.KAYYIL AND k.BIRKOD = m.BIRKOD "
                                      "AND k.BOLKOD = m.BOLKOD AND k.SIRNUM = m.SIRNUM")),
                 0LL);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNNOT1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE MNOT <> ''")) >= 2);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE DIPNO <> ''")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE OKULNO = 2")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.AYRNOTCIZ")) == 1001);
        // Graduation dates on both sides of both cut-offs.
        for (const auto &[from, to] : {std::pair{QDate(2000, 1, 1), QDate(2005, 9, 12)}, std::pair{QDate(2005, 9, 13), QDate(2005, 12, 25)},
                                       std::pair{QDate(2005, 12, 26), QDate(2030, 1, 1)}})
            QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE MEZTAR >= ? AND MEZTAR <= ?"), {from, to}) > 0);
    }

    void graduateSchools()
    {
        for (const char *level : {"Y", "T", "D"})
            QVERIFY2(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE BIRKOD > 50 AND HAZIRLIK = ?"), {QString::fromLatin1(level)}) > 0, level);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.EMEZUNNOT1 WHERE KAYYIL >= 2014")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.EMEZUNNOT1 WHERE KAYYIL < 2014")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.EDONDERSLER1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.EDERSLER1")) > 0);
    }

    // Medical graduates moved with their committee and course grades, one of the old system
    // and one whose last phases came after 2008/2009; both rules answer for each. The two
    // medical graduates of the diploma front-page demo count here too.
    void medicalGraduates()
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE BIRKOD = 1 AND OGRSTA = 'M'")), 4LL);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KOMNOT1 k JOIN ogr.MEZUNKIM1 m ON m.KAYYIL = k.KAYYIL AND m.BIRKOD = k.BIRKOD "
                                      "AND m.BOLKOD = k.BOLKOD AND m.SIRNUM = k.SIRNUM")),
                 0LL);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MKOMNOT1 WHERE AKTYIL < 2009")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MKOMNOT1 WHERE AKTYIL >= 2008 AND KAYYIL = 2004")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MKOMDNOT1 WHERE DONEM = 6")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE BIRKOD = 1 AND MEZTAR < ?"), {QDate(2009, 9, 1)}) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE BIRKOD = 1 AND MEZTAR > ?"), {QDate(2009, 9, 1)}) > 0);
        db::Cursor cur = h->db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.MEZUNKIM1 WHERE BIRKOD = 1 ORDER BY KAYYIL, SIRNUM"));
        int decided = 0;
        while (cur.next().ok()) {
            StudentNumber no;
            no.KAYYIL = cur.value(0).toInt();
            no.BIRKOD = cur.value(1).toInt();
            no.BOLKOD = cur.value(2).toInt();
            no.SIRNUM = cur.value(3).toInt();
            for (const graduation::MedicalGrade &g : {graduation::TIPESKIHSP(h->ctx, no), graduation::TIPYENIHSP(h->ctx, no)}) {
                QVERIFY2(g.status.ok(), qPrintable(g.status.text));
                QVERIFY2(g.decided ? !g.MGANO.trimmed().isEmpty() : !g.reason.isEmpty(), qPrintable(QString::number(no.KAYYIL)));
                qInfo("%d: %s %s %s", no.KAYYIL, qPrintable(g.MGANO), qPrintable(g.mean.toString()), qPrintable(g.reason));
                decided += g.decided ? 1 : 0;
            }
        }
        QVERIFY(decided >= 2);
    }

    // Every graduate: a grade with its words, blank by the date, or a reason.
    void everyGraduateHasAnAnswer()
    {
        db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M' ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
        db::Record r(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        int decided = 0, blanked = 0, graduateSchools = 0;
        while (cur.next(r).ok()) {
            const graduation::DiplomaGrade g = graduation::DIPNOTHSP(h->ctx, r);
            const QString who = QStringLiteral("%1%2%3%4").arg(r.integer(QStringLiteral("KAYYIL"))).arg(r.integer(QStringLiteral("BIRKOD")), 2, 10, QLatin1Char('0'))
                                    .arg(r.integer(QStringLiteral("BOLKOD")), 2, 10, QLatin1Char('0')).arg(r.integer(QStringLiteral("SIRNUM")), 3, 10, QLatin1Char('0'));
            switch (g.outcome) {
            case graduation::DiplomaGrade::Decided:
                ++decided;
                QVERIFY2(!g.MGANO.isEmpty() && g.YMGANO.startsWith(QStringLiteral(" -")) && g.IYMGANO.startsWith(QStringLiteral(" -")), qPrintable(who));
                if (r.integer(QStringLiteral("BIRKOD")) > 50)
                    ++graduateSchools;
                break;
            case graduation::DiplomaGrade::BlankedByDate:
                ++blanked;
                break;
            case graduation::DiplomaGrade::NotDecidable:
                QVERIFY2(!g.reason.isEmpty(), qPrintable(who));
                qInfo("%s: %s", qPrintable(who), qPrintable(g.reason));
                break;
            }
        }
        qInfo("decided %d, blanked %d, graduate schools %d", decided, blanked, graduateSchools);
        QVERIFY(decided > 10);
        // One graduate of the grade demo and the 22 front-page demo graduates who graduated
        // on or before 13/09/2005.
        QCOMPARE(blanked, 23);
        QVERIFY(graduateSchools > 2);
    }

    // The generated university's graduates: each graduate of a non-medical unit gets a twin
    // with an earlier entry year, moved as the graduation window moves a student; the
    // current tables end as they were.
    void benchGraduatesLeaveTheStudentsAsTheyWere()
    {
        Harness g;
        OGRIS_REQUIRE_DB(g);
        using namespace kimlikfixture;
        university(g);
        addStudent(g, QStringLiteral("20090201001"), QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("M"),
                   {{QStringLiteral("TCKIMLIKNO"), QStringLiteral("12345678901")}, {QStringLiteral("MEZTAR"), QDate(2013, 6, 28)}});
        addCourse(g, QStringLiteral("20090201001"), 201101, 2009, 1);
        addCourse(g, QStringLiteral("20090201001"), 201203, 2010, 2, {{QStringLiteral("TUSR"), QString(40, QLatin1Char('T'))}});
        addStudent(g, QStringLiteral("20110201002"), QStringLiteral("AYŞE"), QStringLiteral("KAYA"));
        addCourse(g, QStringLiteral("20110201002"), 201101, 2011, 1);
        addStudent(g, QStringLiteral("20100101001"), QStringLiteral("ZEYNEP"), QStringLiteral("TIP"), QStringLiteral("M"));
        auto rows = [&](const QString &table) {
            QStringList out;
            db::Cursor cur = g.db->query(QStringLiteral("SELECT * FROM %1 ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM").arg(table));
            db::Record r(g.db->table(table));
            while (cur.next(r).ok()) {
                QStringList values;
                for (int i = 0; i < r.table()->columns.size(); ++i)
                    values << r.value(i).toString();
                out << values.join(QLatin1Char('|'));
            }
            return out;
        };
        const QStringList students = rows(QStringLiteral("ogr.KIMLIK1")), courses = rows(QStringLiteral("ogr.DERSALMA1"));
        const db::Status st = graduation::addBenchGraduates(*g.db);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(rows(QStringLiteral("ogr.KIMLIK1")), students);
        QCOMPARE(rows(QStringLiteral("ogr.DERSALMA1")), courses);
        // The twin of the one non-medical graduate, entry year before 2009 by the span of
        // entry years (2009-2011), without the identity number; its rows stamped by the move (on the day
        // the university is generated).
        auto count = [&](const QString &sql) {
            QVariant v;
            g.db->scalar(sql, {}, &v);
            return v.toInt();
        };
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1")), 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE KAYYIL = 2006 AND BIRKOD = 2 AND SIRNUM = 1 "
                                      "AND OGRADI = 'AHMET' AND TCKIMLIKNO IS NULL AND LOG LIKE 'OPERATOR&%&MEzisl(OGRSIL)'")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNNOT1 WHERE KAYYIL = 2006 AND LOG LIKE 'OPERATOR&%&mezisl(KAYSIL)'")), 2);
        // A value too long for the graduate table is cut as a move cuts it.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNNOT1 WHERE KAYYIL = 2006 AND AKTYIL = 2010 AND TUSR = '%1'")
                           .arg(QString(30, QLatin1Char('T')))),
                 1);
        // Run again: nothing more.
        QVERIFY(graduation::addBenchGraduates(*g.db).ok());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1")), 1);
    }
};

QTEST_MAIN(TestDemoGraduates)
#include "test_demo_graduates.moc"
