// The web choices, their transfer and the two course-form printouts on the demo database:
// the demo's choices of the working term, a unit's transfer (and a second one adding
// nothing), and the printouts of a department with instructors and advisers.

#include "demo/newdatabase.h"
#include "enrolment/dersaldk.h"
#include "enrolment/eklesil.h"
#include "enrolment/webders.h"
#include "grading/webtransfer.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

// Runs the web-choice transfer and both course-form reports against one generated demo database.
// initTestCase() builds it once and sets the user and the working term 2012/1, and the later slots
// share this state through h. QTest runs the slots in the order they are declared, so
// demoChoices() looks at the generated rows before transferOfAUnit() adds course rows, and the
// printouts are built after that transfer.
class TestCourseFormsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Gives -1 where the query fails, a value COUNT(*) cannot return. A broken statement therefore
    // fails the `> 0` checks and also the check for exactly 0, instead of passing for an empty
    // table.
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
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.GIRISADI = QStringLiteral("OGRISL");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The literal 2012 and 1 in demoChoices() and in the report values below repeat this
        // working term; change them together.
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.scr.DONEM = 1;
    }

    void demoChoices()
    {
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBDERS WHERE AKTYIL = 2012 AND DONEM = 1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBDERS WHERE OGRONAY = '1'")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBDERS WHERE DNO > 1")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM personel.pkimlik WHERE GOR_UNV >= 104")) >= 2);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM personel.pkimlik WHERE GOR_UNV < 104")) > 0);
        // Both halves are needed: in SQL `SICILNO = ''` is not true for a NULL, so an account with
        // no value at all would slip past the second half alone.
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.OGRKULLANICI1 WHERE SICILNO IS NULL OR SICILNO = ''")), 0LL);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.BOLUM1 WHERE SUBSTR(OSYMKODU, 1, 1) = '1'")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.BOLUM1 WHERE SUBSTR(OSYMKODU, 1, 1) = '2'")) > 0);
        QVERIFY(count(QStringLiteral("SELECT COUNT(*) FROM ogr.KAYITISLEM1 WHERE ISLNED = 'K09' AND AKTYIL = 2012 AND DONEM = 1")) > 0);
    }

    void transferOfAUnit()
    {
        // Receives the unit as text: a code such as "0503" gives "05", and toInt() below makes 5
        // of it.
        QVariant unit;
        // A unit (by the departments' equivalence codes) with choices that have no course row yet.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(SUBSTR(B.ESDBLKD, 1, 2)) FROM ogr.WEBDERS W"
                                             " JOIN ogr.BOLUM1 B ON B.BIRKOD = W.BIRKOD AND B.BOLKOD = W.BOLKOD WHERE W.DURUM = 'Y'"),
                              {}, &unit).ok());
        // Taken before the first run, so that the growth of the table can be held against
        // first.added.
        const long long rows = count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"));
        const grading::WebTransferResult first = grading::transferWebChoices(h->ctx, unit.toInt(), grading::Placement::First);
        QVERIFY(first.status.ok());
        QVERIFY(first.counter > 0);
        QVERIFY(first.added > 0);
        QVERIFY(first.failed.isEmpty());
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")), rows + first.added);
        const grading::WebTransferResult second = grading::transferWebChoices(h->ctx, unit.toInt(), grading::Placement::First);
        // The counter counts the choices read, also those whose course row exists by now, so it
        // repeats while `added` drops to 0.
        QCOMPARE(second.counter, first.counter);
        QCOMPARE(second.added, 0);
    }

    void printoutsOfADepartment()
    {
        // A department of a student with a web account and choices.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT U.OGRNO FROM ogr.OGRKULLANICI1 U ORDER BY U.OGRNO DESC"));
        QVERIFY(cur.next().ok());
        // Characters 5 to 8 of the number are the unit and department: "20100502001" gives "0502"
        // as SCR:BILGI below.
        const QString ogrno = cur.value(0).toString().trimmed();
        report::Values v{{QStringLiteral("SEC:SECIM"), QStringLiteral("Bölüm Kodu")}, {QStringLiteral("SCR:BILGI"), ogrno.mid(4, 4)},
                         {QStringLiteral("SCR:AKTYIL"), 2012}, {QStringLiteral("SCR:YARIYIL"), 1}, {QStringLiteral("SCR:DONEM"), 1},
                         {QStringLiteral("SCR:OGRSNF"), 0}, {QStringLiteral("SCR:KAYYIL"), 0}};
        // Both builds write into this one status, so it is checked after each of them.
        db::Status st;
        const report::Document addDrop = report::buildReport(h->ctx, enrolment::eklesilDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QVERIFY(addDrop.pageCount() > 0);
        QVERIFY(addDrop.texts(QStringLiteral("RPT:OGRNO")).contains(ogrno));
        QVERIFY(!addDrop.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
        // The texts are joined first because a list of blank adviser names is not empty as a list;
        // at least one name must have characters.
        QVERIFY(addDrop.texts(QStringLiteral("RPT:DANISMAN")).join(QString()).size() > 0);
        const report::Document form = report::buildReport(h->ctx, enrolment::dersaldkDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QVERIFY(form.pageCount() > 0);
        QVERIFY(!form.texts(QStringLiteral("RPT:DERSKOD")).isEmpty());
    }
};

QTEST_MAIN(TestCourseFormsDemo)
#include "test_courseforms_demo.moc"
