// The demo's graduates: moved with the move service, graduates and leavers, dates on
// both sides of the grading cut-offs, stored grades, graduate schools of every level with
// entrants before and from 2014; every graduate gets a grade with its words, or the
// reason why not.

#include "demo/newdatabase.h"
#include "graduation/diplomagrade.h"
#include "graduation/medicalgrade.h"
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
    // and one whose last phases came after 2008/2009; both rules answer for each.
    void medicalGraduates()
    {
        QCOMPARE(count(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1 WHERE BIRKOD = 1 AND OGRSTA = 'M'")), 2LL);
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
            grading::StudentNo no;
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
        QCOMPARE(blanked, 1);
        QVERIFY(graduateSchools > 2);
    }
};

QTEST_MAIN(TestDemoGraduates)
#include "test_demo_graduates.moc"
