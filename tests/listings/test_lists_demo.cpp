// The medical honour lists, the graduate and deregistered lists and the courses still to
// take on the demo database, the high-school names and the foreign nationals of the
// identity lists: each prints lines for the office to try.

#include "demo/newdatabase.h"
#include "certificates/derslst1.h"
#include "listings/demo_courselists.h"
#include "listings/derslst.h"
#include "listings/dersver.h"
#include "listings/dersyuk.h"
#include "listings/hatalst.h"
#include "listings/idlists.h"
#include "listings/kayitlist.h"
#include "listings/mezders.h"
#include "listings/mezlst.h"
#include "listings/tbaslst.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::listings;

// Builds one demo database and checks that the list readers, the certificate reader and the report
// definitions find enough in it to show. initTestCase fills the database once; the test slots
// share it through h and insert no rows of their own. Several slots first look up a key with SQL,
// such as a department code or a student number, and then hand it to the code under test. The
// checks mainly ask for non-empty results and small minimums, so they do not fix the exact demo
// rows.
class TestListsDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QList<demo::Account> accounts;
        // Qt Test skips the test slots when initTestCase fails, so a database that could not be
        // filled ends the run here with its status text.
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

    // Both bands hold a student of the medical department, and a disqualified student
    // stands on neither.
    void honourLists()
    {
        HonourSelection s;
        s.unit = 1;
        s.dept = 1;
        s.year = 2012;
        std::vector<HonourStudent> all;
        const db::Status st = honourStudents(h->ctx, s, &all);
        QVERIFY2(st.ok(), qPrintable(st.text));
        int honour = 0, high = 0, off = 0;
        for (const HonourStudent &e : all) {
            honour += onHonourList(e.result, 1);
            high += onHonourList(e.result, 2);
            off += e.result.disqualifying > 0;
        }
        QVERIFY(honour > 0);
        QVERIFY(high > 0);
        QVERIFY(off > 0);
    }

    // Graduates of every equivalence department with a grade each; the deregistered too.
    // (The diploma demo's graduates of units the demo lacks have no course rows.)
    void graduateLists()
    {
        QVariant code;
        // Picks the lowest department code that has a graduate of a unit above 1 with at least one
        // MEZUNNOT1 row under the same four-part number. Without the EXISTS the code could belong
        // to a department whose graduates have no course rows. MIN returns a row even when nothing
        // matches, so a missing match gives a null code and not a failed query.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(b.ESDBLKD) FROM ogr.MEZUNKIM1 m JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD "
                                             "AND b.BOLKOD = m.BOLKOD WHERE m.OGRSTA = 'M' AND m.BIRKOD > 1 AND EXISTS (SELECT 1 "
                                             "FROM ogr.MEZUNNOT1 n WHERE n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM)"),
                              {}, &code)
                    .ok());
        GraduateListSelection s;
        s.ESDBLKD = code.toString();
        std::vector<GraduateListEntry> entries;
        QVERIFY(graduateList(h->ctx, s, &entries).ok());
        QVERIFY(!entries.empty());
        for (const GraduateListEntry &e : entries)
            QVERIFY2(!e.MGANO.isEmpty(), qPrintable(e.OGRNO));
        // The same selection object is reused, so the department code has to be cleared or the
        // second call would still carry it.
        s.deregistered = true;
        s.ESDBLKD.clear();
        QVERIFY(graduateList(h->ctx, s, &entries).ok());
    }

    // A student of the demo has courses still to take.
    void coursesStillToTake()
    {
        db::Cursor cur = h->db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD > 1 AND OGRSTA = 'K' "
                                                     "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
        QVERIFY(cur.next().ok());
        // The columns are read by position, so the SELECT must keep the order KAYYIL, BIRKOD,
        // BOLKOD, SIRNUM used here.
        const QString ogrno = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        CourseStatus status;
        QString refusal;
        // A good status alone does not prove an answer: refusal is a separate output and is
        // checked before the contents.
        QVERIFY(courseStatus(h->ctx, ogrno, false, 2012, &status, &refusal).ok());
        QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
        QVERIFY(!status.ADSOYAD.isEmpty());
        QVERIFY2(!status.lines.empty(), qPrintable(ogrno));
    }

    // The course lists have something to show: courses without contents, a unit's
    // teaching load (a graduate-school course among it), term courses with instructors and
    // students, a sample error file, a graduate's course contents.
    void courseLists()
    {
        std::vector<MissingContents> missing;
        QVERIFY(missingContents(h->ctx, &missing).ok());
        int tr = 0, en = 0;
        for (const MissingContents &m : missing) {
            tr += m.TOPLAM1;
            en += m.TOPLAM2;
        }
        QVERIFY(tr > 0 && en > 0);

        std::vector<TeachingLoad> loads;
        QVERIFY(teachingLoads(h->ctx, 8, 2012, 1, &loads).ok());
        QVERIFY(loads.size() >= 2);
        // A sum other than zero proves that at least one load has a YEO, without fixing which
        // course carries it.
        Decimal graduate;
        for (const TeachingLoad &l : loads)
            graduate = graduate + l.YEO;
        QVERIFY(!graduate.isZero());

        QVariant code;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(b.ESDBLKD) FROM ogr.DERSOGRETIM1 a JOIN ogr.BOLUM1 b ON b.BIRKOD = a.DBIRKOD "
                                             "AND b.BOLKOD = a.DBOLKOD WHERE a.DBIRKOD = 8 AND a.AKTYIL = 2012 AND a.DONEM = 1"),
                              {}, &code)
                    .ok());
        std::vector<TermCourse> courses;
        QVERIFY(termCourses(h->ctx, code.toString().trimmed(), 2012, 1, true, &courses).ok());
        QVERIFY(!courses.empty());
        int students = 0;
        for (const TermCourse &t : courses) {
            QVERIFY2(!t.OGRAD.isEmpty(), qPrintable(t.DERSKOD));
            for (const auto &s : t.sections)
                students += s.second;
        }
        QVERIFY(students > 0);

        // The directory is new and has no yerel folder, so writeDemoCourseErrors has to create it
        // before the file can be read back. QTemporaryDir removes everything when dir goes out of
        // scope.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("yerel/DERSERRFILE.tps"));
        QVERIFY(writeDemoCourseErrors(*h->db, path));
        std::vector<CourseError> errors;
        QString message;
        QVERIFY2(readCourseErrors(path, &errors, &message), qPrintable(message));
        QVERIFY(errors.size() >= 4);

        // Packs the four key parts into one number so that MIN can pick one student: 2012, 3, 21
        // and 5 give 20120000000 + 300000 + 21000 + 5 = 20120321005. The cast to BIGINT is needed
        // because the product exceeds 32 bits. The parts stay apart only while unit and department
        // are below 100 and the sequence is below 1000.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(CAST(KAYYIL AS BIGINT) * 10000000 + BIRKOD * 100000 + BOLKOD * 1000 + SIRNUM) FROM ogr.MEZUNNOT1 "
                                             "WHERE BIRKOD > 1"),
                              {}, &code)
                    .ok());
        certificates::GraduateContents g;
        QString refusal;
        // A four-digit year already gives eleven digits; a smaller one loses its leading zeros in
        // the number and the padding restores them, so 120321005 becomes 00120321005.
        QVERIFY(certificates::graduateContents(h->ctx, code.toString().rightJustified(11, QLatin1Char('0')), &g, &refusal).ok());
        QVERIFY2(!g.courses.empty(), qPrintable(code.toString()));
    }

    // The high schools of the demo's students are named, and foreign nationals and
    // preparatory students are registered.
    void identityLists()
    {
        QVariant unit;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(BIRKOD) FROM ogr.KIMLIK1 WHERE OKULKODU = '06010001'"), {}, &unit).ok());
        const report::Document lise = report::buildReport(h->ctx, unitListDef(UnitList::HighSchool),
                                                          {{QStringLiteral("SCR:BIRKOD"), unit}, {QStringLiteral("SCR:KAYYIL"), 0}});
        QVERIFY(lise.texts(QStringLiteral("RPT:LISEADI")).contains(QStringLiteral("Çankaya Atatürk Lisesi")));
        QVariant foreign, preparatory;
        // These two groups are counted directly in KIMLIK1 without building a report; COUNT always
        // returns a row, so a missing group gives 0 and fails the minimum.
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND OGRUYR = '2'"), {}, &foreign).ok());
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND OGRSNF = 0 AND HAZIRLIK = 'H'"), {}, &preparatory).ok());
        QVERIFY(foreign.toInt() >= 2);
        QVERIFY(preparatory.toInt() >= 2);
    }

    // The registration follow-up lists each print lines on the demo: the placed students of
    // a department, a unit's web pre-registrations and labels, the absence recorded in two
    // springs, the operations of a term and the course-form handovers.
    void registrationFollowUp()
    {
        // Returns the first row as text, or an empty list when the query has no row. It reads four
        // columns whatever the SELECT names, so callers take by index only the ones they asked
        // for.
        auto first = [&](const char *sql) {
            db::Cursor cur = h->db->query(QString::fromLatin1(sql));
            QStringList row;
            if (cur.next().ok())
                for (int i = 0; i < 4; ++i)
                    row << cur.value(i).toString();
            return row;
        };
        // Joins unit and department as two digits each, so 3 and 21 give 0321. value() yields an
        // empty string for a missing column, which turns into 00.
        auto bbkk = [](const QStringList &r) {
            return QStringLiteral("%1%2").arg(r.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(r.value(1).toInt(), 2, 10, QLatin1Char('0'));
        };
        // Returns the printed student numbers of a built report, and a one-entry list holding
        // "failed" for any other outcome. This keeps an empty report apart from one that was not
        // built, which the kaysil1dok check relies on.
        auto lines = [&](const report::ReportDef &def, report::Values v) {
            db::Status st;
            report::Outcome outcome;
            const report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, &outcome);
            return outcome == report::Outcome::Built ? doc.texts(QStringLiteral("RPT:OGRNO")) : QStringList{QStringLiteral("failed")};
        };
        const QStringList placed = first("SELECT BIRKOD, BOLKOD FROM ogr.ORCLOSYM ORDER BY BIRKOD, BOLKOD");
        QVERIFY(!lines(kaykontDef(), {{QStringLiteral("SCR:BOLUM"), bbkk(placed)}, {QStringLiteral("SCR:TIP"), 1}}).isEmpty());
        QVERIFY(!lines(etiketDef(h->ctx.settings), {{QStringLiteral("SCR:BOLUM"), bbkk(placed)}, {QStringLiteral("SCR:AKTYIL"), 2012}}).isEmpty());
        const QStringList extra = first("SELECT BIRKOD, BOLKOD FROM ogr.ORCLOSYM1 ORDER BY BIRKOD, BOLKOD");
        QVERIFY(!lines(etiket1Def(h->ctx.settings), {{QStringLiteral("SCR:BOLUM"), bbkk(extra)}, {QStringLiteral("SCR:AKTYIL"), 2012}}).isEmpty());
        const QStringList web = first("SELECT BIRKOD FROM ogr.WEBKIM ORDER BY BIRKOD");
        QVERIFY(!lines(kayyapDef(), {{QStringLiteral("SCR:BIRKOD"), web.value(0)}, {QStringLiteral("SCR:TIP"), 1}}).isEmpty());

        // Any row of unit 3 and term 2 with D in both ILKDUR and SONDUR will do, so no order is
        // given. Its department and year drive both checks that follow.
        const QStringList absent = first("SELECT b.ESDBLKD, a.AKTYIL FROM ogr.DERSALMA1 a JOIN ogr.BOLUM1 b ON b.BIRKOD = a.BIRKOD "
                                         "AND b.BOLKOD = a.BOLKOD WHERE a.ILKDUR = 'D' AND a.SONDUR = 'D' AND a.DONEM = 2 AND a.BIRKOD = 3");
        QVERIFY(!absent.isEmpty());
        std::vector<CandidateLine> candidates;
        QVERIFY(readCourseStatusCandidates(h->ctx, absent.value(0).trimmed(), absent.value(1).toInt(), 2, false, &candidates).ok());
        QVERIFY(!candidates.empty());
        QVERIFY(!lines(kaysildokDef(), {{QStringLiteral("SCR:BOLUM"), absent.value(0).trimmed()}, {QStringLiteral("SCR:AKTYIL"), absent.value(1)},
                                        {QStringLiteral("SCR:DONEM"), 2}, {QStringLiteral("SCR:DURUM"), 1}})
                     .isEmpty());

        // The join to KIMLIK1 drops operations whose student has no record there, and the
        // descending order takes the latest year and term. ISLTIP comes from the same row, so the
        // report is asked for a type that exists.
        const QStringList ops = first("SELECT b.ESDBLKD, i.AKTYIL, i.DONEM, i.ISLTIP FROM ogr.KAYITISLEM1 i JOIN ogr.BOLUM1 b ON b.BIRKOD = i.BIRKOD "
                                      "AND b.BOLKOD = i.BOLKOD JOIN ogr.KIMLIK1 k ON k.KAYYIL = i.KAYYIL AND k.BIRKOD = i.BIRKOD "
                                      "AND k.BOLKOD = i.BOLKOD AND k.SIRNUM = i.SIRNUM ORDER BY i.AKTYIL DESC, i.DONEM DESC, b.ESDBLKD");
        QVERIFY(!lines(kisllstDef(), {{QStringLiteral("SCR:BOLUM"), ops.value(0).trimmed()}, {QStringLiteral("SCR:AKTYIL"), ops.value(1)},
                                      {QStringLiteral("SCR:DONEM"), ops.value(2)}, {QStringLiteral("SEC:SECIM"), ops.value(3).trimmed()}})
                     .isEmpty());
        // This check accepts a report without lines and fails only when the outcome is not Built.
        QVERIFY(lines(kaysil1dokDef(), {{QStringLiteral("SCR:BOLUM"), ops.value(0).trimmed()}, {QStringLiteral("SCR:AKTYIL"), 2012},
                                        {QStringLiteral("SCR:DONEM"), 1}})
                    != QStringList{QStringLiteral("failed")});

        const QStringList forms = first("SELECT BIRKOD, BOLKOD, AKTYIL, DONEM FROM ogr.DAFFORM1 ORDER BY AKTYIL DESC, DONEM DESC");
        QVERIFY(!lines(daflstDef(), {{QStringLiteral("SCR:BOLUM"), bbkk(forms)}, {QStringLiteral("SCR:AKTYIL"), forms.value(2)},
                                     {QStringLiteral("SCR:DONEM"), forms.value(3)}})
                     .isEmpty());
    }
};

// The Q_OBJECT class stands in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestListsDemo)
#include "test_lists_demo.moc"
