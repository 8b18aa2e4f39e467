// The vertical transcript on a small database: one student's pages, the working-year
// limit, a department run that carries nothing from one student to the next, the unit
// rule, keys that reach nothing, and the selection window.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "report/audit.h"
#include "readall.h"
#include "testkit.h"
#include "textfile.h"
#include "transcripts/trans.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <clocale>

#include <shapefil.h>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

namespace {

// The two results a course row can carry here, passed or failed. Both are five characters, which
// is the width left for the result in the extract's 103-byte record.
const QString G = QStringLiteral("GEÇTİ"), K = QStringLiteral("KALDI");
// The choice texts come from the report's own constants, so a test selects by exactly the wording
// the window offers; window() compares the combo box with byNo.
const QString byNo = QString::fromUtf16(transByNumber), byDept = QString::fromUtf16(transByDepartment);

// Builds the form input for one run, keyed by field name. Left at 0, year, term and class set no
// limit, so a test names only the limits it is about.
report::Values values(const QString &choice, const QString &key, int year = 0, int term = 0, int sinif = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice},
            {QStringLiteral("SCR:BILGI"), key},
            {QStringLiteral("SCR:AKTYIL"), year},
            {QStringLiteral("SCR:DONEM"), term},
            {QStringLiteral("SCR:OGRSNF"), sinif}};
}

// The extract's records as "field=value" lines, read back with shapelib (which opens only
// names ending in ".dbf": a copy is read).
QList<QStringList> readExtract(const QString &path, QByteArray *bytes)
{
    // Returns one list of field texts per record and fills bytes with the raw file, because the
    // header and the exact padding can only be checked there. A failure at any step gives an empty
    // list, which then differs from the expected records or their count.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    *bytes = f.readAll();
    const QString copy = path + QStringLiteral(".kopya.dbf");
    // QFile::copy does not overwrite an existing file, so a copy left by an earlier call has to go
    // first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return {};
    QList<QStringList> out;
    DBFHandle h = DBFOpen(QFile::encodeName(copy).constData(), "rb");
    if (!h)
        return {};
    for (int i = 0; i < DBFGetRecordCount(h); ++i) {
        QStringList rec;
        for (int j = 0; j < DBFGetFieldCount(h); ++j)
            rec << textfile::decodeCp1254(DBFReadStringAttribute(h, i, j));
        out << rec;
    }
    DBFClose(h);
    QFile::remove(copy);
    return out;
}

} // namespace

// Runs the report through the same entry, build(), in nearly every test and checks the text items
// of the returned document by name. Qt Test calls init() before each test function and again
// before each data row, so a test may add rows, delete rows or change the user and settings
// without affecting the next one. New tests can rely on exactly two students, 20050501001 and
// 20050501002, with the marks entered in init().
class TestTrans : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Outlives the single tests, unlike the harness. A successful run also writes an extract, and
    // this gives it a place in every test that does not choose its own folder.
    QTemporaryDir m_export;

    // Adds one identity row. The surname, status and dates are the same for every student, so
    // tests tell students apart by number and first name. Errors collect in the fixture, and the
    // caller has to check f.ok() afterwards.
    void student(gradetest::Fixture &f, const QString &no, const QString &name, int sinif, const QString &yabdil, const QString &abd)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KIMLIK1"));
        // The number is split into the four key columns: 20050501001 gives year 2005, unit 5,
        // department 1 and serial number 1.
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), name).set(QStringLiteral("OGRSOY"), QStringLiteral("Şahinoğlu"))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("YABDIL1"), yabdil)
            .set(QStringLiteral("ABDADI"), abd).set(QStringLiteral("DOGTAR"), QDate(1990, 5, 6))
            .set(QStringLiteral("KAYTAR"), QDate(2005, 9, 1));
        f.add(r);
    }
    // Adds one attempt at a course. A second call with the same code and a later year is a retake,
    // since year and term are columns of the row.
    void course(gradetest::Fixture &f, const QString &no, const QString &code, int year, int term, int mark, const QString &sonuc)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSALMA1"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        // The code is split like the student number: 0501231 gives unit 5, department 1 and course
        // 231.
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD)
            .set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("NUMBASNOT"), mark).set(QStringLiteral("SONUC"), sonuc);
        f.add(r);
    }

    // Builds the document without showing a window. A status that is not ok is only logged and
    // does not fail the test, because several tests expect a refusal; they read it through outcome
    // and refusal or find the document empty. A run that succeeds also writes the extract into the
    // current export folder.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, transDef(), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        // Assigning the new harness directly would construct it while the old one still lived, and
        // the old one's destructor would then uninstall the recorder after the new one had been
        // set up.
        h.reset(); // the old harness uninstalls its recorder when it goes
        h = std::make_unique<Harness>();
        QVERIFY2(h->ok(), qPrintable(h->error));
        h->ctx.settings.exportFolder = m_export.path();
        gradetest::Fixture f(*h->db);
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"));
        f.add(u);
        f.department(5, 1, QStringLiteral("0501"));
        // Offers the four courses with 3 credits in both terms of every year in which the students
        // below have marks. A course outside this list needs its own offer rows, as the
        // preparatory course in extract() does.
        for (const char *c : {"0501101", "0501102", "0501231", "0501232"}) {
            for (int year : {2005, 2006, 2007, 2008, 2012})
                for (int term : {1, 2})
                    f.offer(QString::fromLatin1(c), year, term, "3");
        }
        const QString a = QStringLiteral("20050501001"), b = QStringLiteral("20050501002");
        student(f, a, QStringLiteral("Çağrı"), 2, QStringLiteral("3"), QStringLiteral("Tamamlandı"));
        // Failed with 30 in 2005 and passed with 90 in 2007. Which of the two a page shows tells
        // whether the working-year limit was applied before the latest attempt was picked.
        course(f, a, QStringLiteral("0501101"), 2005, 1, 30, K);  // retaken
        course(f, a, QStringLiteral("0501101"), 2007, 1, 90, G);
        course(f, a, QStringLiteral("0501102"), 2005, 2, 80, G);
        course(f, a, QStringLiteral("0501231"), 2006, 1, 86, G);
        // The only row after 2008. The working-year cases move their limit around it.
        course(f, a, QStringLiteral("0501232"), 2012, 2, 95, G);
        // The second student has no language code and no internship entry, so anything printed
        // there in a department run would come from the first student.
        student(f, b, QStringLiteral("Ümit"), 1, QString(), QString());
        course(f, b, QStringLiteral("0501101"), 2008, 1, 90, G);
        course(f, b, QStringLiteral("0501102"), 2008, 2, 20, K);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    void oneStudent()
    {
        const report::Document doc = build(values(byNo, QStringLiteral("20050501001")));
        // Class 2 begins on a new page; the retake prints once with its latest result.
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0501101", "0501102"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:NUMBASNOT")), (QStringList{"90", "80"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DONBUL")), (QStringList{"1.YIL", "1.YIL"}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:YYAZ")), (QStringList{"1.YARIYIL", "2.YARIYIL"}));
        // One average per term. With one course in each term, the average equals that course's
        // mark.
        QCOMPARE(doc.texts(QStringLiteral("YYORT")), (QStringList{"90.00", "80.00", "86.00", "95.00"}));
        // All four courses carry 3 credits, so the overall average is (90 + 80 + 86 + 95) / 4 =
        // 87.75 and the credit total is 4 x 3 = 12. The failed 30 counts in neither.
        QCOMPARE(doc.texts(QStringLiteral("GENYYORT")), QStringList{"87.75"});
        QCOMPARE(doc.texts(QStringLiteral("GENKRETOP")), QStringList{"12.00"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{"(*) Yüksek Onur öğrencisidir."});
        QCOMPARE(doc.texts(QStringLiteral("RPT:ABDADI")), QStringList{"Staj Durumu: Tamamlandı"});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:OGRADI")), QStringList{"Çağrı"});
        // The identity row holds the language code "3"; the page prints the language's name. The
        // check is on the second page, so the identity block must be repeated there.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:YABDIL")), QStringList{"İngilizce"});
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:BIRADI")), QStringList{"Mühendislik Fakültesi"});
        // A literal date, so this holds only as long as the report's day is fixed by the test
        // setup and not taken from today.
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:TARIH")), QStringList{"07/03/2011"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYFA")), (QStringList{"1", "2"}));
    }

    // The identity block holds each name and place to the characters its field takes, in
    // the widest capitals too: 14 of the first name, 16 of the surname, 15 of the birthplace
    // and 14 of the father's name; what lies beyond is cut.
    void widestIdentityPrintsWhole()
    {
        gradetest::Fixture f(*h->db);
        const QString no = QStringLiteral("20050501003");
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KIMLIK1"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("OGRSNF"), 1)
            .set(QStringLiteral("OGRADI"), QStringLiteral("MUSTAFA MEHMETALİ")).set(QStringLiteral("OGRSOY"), QStringLiteral("KARAMUSTAFAOĞULLARI"))
            .set(QStringLiteral("DOGYERAD"), report::auditCapitals(20)).set(QStringLiteral("BABAADI"), report::auditCapitals(20))
            .set(QStringLiteral("DOGTAR"), QDate(1990, 5, 6));
        f.add(r);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const report::Document doc = build(values(byNo, no));
        // The student has no course rows and still gets a page. Checked first because the lines
        // below index page 0.
        QVERIFY(doc.pageCount() > 0);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:OGRADI")), QStringList{"MUSTAFA MEHMET"});
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:OGRSOY")), QStringList{"KARAMUSTAFAOĞULL"});
        // Expects the 15-character text to be the beginning of the 20-character one, so
        // auditCapitals() has to give a longer text the same start as a shorter one.
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DOGYERAD")), QStringList{report::auditCapitals(15)});
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:BABAADI")), QStringList{report::auditCapitals(14)});
    }

    // Working year 2012 with term 1 leaves 2012 term 2 out; with term 0 the whole of 2012;
    // year 0 takes every row.
    void workingYear_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QStringList>("codes");
        const QStringList three{"0501101", "0501102", "0501231"};
        QTest::newRow("2012/1") << 2012 << 1 << three;
        QTest::newRow("2012/0") << 2012 << 0 << three;
        QTest::newRow("2012/2") << 2012 << 2 << (three + QStringList{"0501232"});
        QTest::newRow("every year") << 0 << 0 << (three + QStringList{"0501232"});
        // The limit drops the 2007 retake and the 2012 course. The codes are the same three as for
        // 2012/1, since 0501101 still has its 2005 attempt, so the codes alone cannot tell the two
        // cases apart.
        QTest::newRow("2006/2: first attempts only") << 2006 << 2 << three;
    }
    void workingYear()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(QStringList, codes);
        const report::Document doc = build(values(byNo, QStringLiteral("20050501001"), year, term));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), codes);
        // With the 2007 attempt beyond the limit, the first mark printed must be the 30 of 2005
        // and not the 90.
        if (year == 2006)
            QCOMPARE(doc.texts(QStringLiteral("RPT:NUMBASNOT")).first(), QStringLiteral("30"));
    }

    // The second student shows none of the first student's lines.
    void departmentRun()
    {
        const report::Document doc = build(values(byDept, QStringLiteral("0501")));
        // Two pages for the first student and one for the second, so page index 2 below belongs to
        // 20050501002.
        QCOMPARE(doc.pageCount(), 3);
        const report::Page &last = doc.pages[2];
        QCOMPARE(last.texts(QStringLiteral("RPT:OGRNO")), QStringList{"20050501002"});
        QCOMPARE(last.texts(QStringLiteral("RPT:YABDIL")), QStringList{""});
        QCOMPARE(last.texts(QStringLiteral("RPT:ABDADI")), QStringList{""});
        // The honours line is a single blank for a student without honours, not an empty text.
        QCOMPARE(last.texts(QStringLiteral("RPT:YAZI")), QStringList{" "});
        QCOMPARE(last.texts(QStringLiteral("RPT:SAYFA")), QStringList{"3"});
        QCOMPARE(last.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Bölüm 51"});
        // One class only.
        QCOMPARE(build(values(byDept, QStringLiteral("0501"), 0, 0, 1)).texts(QStringLiteral("RPT:OGRNO")), QStringList{"20050501002"});
    }

    // A department run reads set-wise; its pages hold what the one-student path prints for
    // each student in turn (page numbers aside): a student without course rows first, an
    // elective name reaching only its own student, a class filter skipping a history.
    void departmentMatchesOneStudent_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("sinif");
        QTest::newRow("every year") << 0 << 0 << 0;
        QTest::newRow("up to 2006/2") << 2006 << 2 << 0;
        QTest::newRow("class 2") << 0 << 0 << 2;
    }
    void departmentMatchesOneStudent()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(int, sinif);
        {
            gradetest::Fixture f(*h->db);
            // The lowest number in the department, so this student without course rows comes first
            // in the run and the set-wise reading starts with an empty history.
            student(f, QStringLiteral("20040501007"), QStringLiteral("İpek"), 2, QStringLiteral("1"), QString());
            student(f, QStringLiteral("20050501003"), QStringLiteral("Şule"), 1, QString(), QString());
            course(f, QStringLiteral("20050501003"), QStringLiteral("0501231"), 2006, 1, 70, G);
            // An elective name is stored per student and course. This row belongs to 20050501003
            // and course 231, which 20050501001 has taken too and must still show under its
            // ordinary name.
            db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.SECADI1"));
            e.set(QStringLiteral("KAYYIL"), 2005).set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("BOLKOD"), 1)
                .set(QStringLiteral("SIRNUM"), 3).set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1)
                .set(QStringLiteral("DKOD"), 231).set(QStringLiteral("DERSADI"), QStringLiteral("Seçmeli Ölçme"));
            f.add(e);
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        // Turns a page into "name=text" lines in item order, so order and content are compared
        // together. The page number is left out because it differs by design: the pages of
        // 20050501001 are 1 and 2 alone, but follow those of 20040501007 in the run.
        auto lines = [](const report::Page &p) {
            QStringList out;
            for (const report::Item &i : p.items)
                if (const auto *t = std::get_if<report::TextItem>(&i); t && t->name != u"RPT:SAYFA")
                    out << t->name + QLatin1Char('=') + t->text();
            return out;
        };
        const report::Document dept = build(values(byDept, QStringLiteral("0501"), year, term, sinif));
        QList<QStringList> expected;
        // Ascending student number, the order in which the department run must print. The list has
        // to hold every student in the database, those from init() included.
        for (const char *no : {"20040501007", "20050501001", "20050501002", "20050501003"}) {
            // Only these two students are in class 2. The one-student run is given no class, so
            // the filter is repeated here by hand.
            if (sinif == 2 && QLatin1String(no) != QLatin1String("20040501007") && QLatin1String(no) != QLatin1String("20050501001"))
                continue;
            const report::Document one = build(values(byNo, QString::fromLatin1(no), year, term));
            QVERIFY(!one.isEmpty());
            for (const report::Page &p : one.pages)
                expected << lines(p);
        }
        // Compared before the loop, which would otherwise index past the end of a shorter
        // department run.
        QCOMPARE(dept.pageCount(), int(expected.size()));
        for (int i = 0; i < expected.size(); ++i)
            QCOMPARE(lines(dept.pages[i]), expected[i]);
        // Page numbers run on through the run.
        QCOMPARE(dept.pages.back().texts(QStringLiteral("RPT:SAYFA")), QStringList{QString::number(dept.pageCount())});
        const QStringList names = dept.texts(QStringLiteral("RPT:DERSAD"));
        // The elective was taken in 2006/1, inside the 2006/2 limit, so it prints once in both
        // unfiltered cases. Its student is in class 1 and drops out of the class 2 run.
        QCOMPARE(names.count(QStringLiteral("Seçmeli Ölçme")), sinif == 2 ? 0 : 1);
    }

    // The extract of a run: every entry of every selected student in the order of term label
    // and course code (the retake once with its latest values; an entry hidden by an
    // equivalent course and a failed preparatory course, neither printed, are there too), the
    // eight fields in 103 bytes, Turkish text in code page 1254, numbers with a point under a
    // comma locale, and no page range limiting it.
    void extract()
    {
        {
            gradetest::Fixture f(*h->db);
            // The preparatory course, 0501001, is offered in both terms of 2008 with 2.5 credits,
            // which the extract must write as "2.50".
            for (int term : {1, 2}) {
                db::Record o = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
                o.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 1)
                    .set(QStringLiteral("AKTYIL"), 2008).set(QStringLiteral("DONEM"), term).set(QStringLiteral("HAZIRLIK"), 1)
                    .set(QStringLiteral("DERSKRE"), QVariant::fromValue(gradetest::d("2.5"))).set(QStringLiteral("DEGSEK"), 1)
                    .set(QStringLiteral("DERSAD"), QStringLiteral("İngilizce Hazırlık"));
                f.add(o);
            }
            course(f, QStringLiteral("20050501002"), QStringLiteral("0501001"), 2008, 1, 40, K);
            // 102, failed in 2008, is superseded from 2009 by 101, which the student passed.
            db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDEGER1"));
            e.set(QStringLiteral("DBIRKOD"), 5).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 102)
                .set(QStringLiteral("EDBIRKOD"), 5).set(QStringLiteral("EDBOLKOD"), 1).set(QStringLiteral("EDKOD"), 101)
                .set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), 1);
            f.add(e);
            QVERIFY2(f.ok(), qPrintable(f.errors()));
        }
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        const char *comma = nullptr;
        // Takes the first comma locale the machine has. setlocale returns null for a locale that
        // is not installed, so with none of them comma stays null and the raw byte check further
        // down is left out.
        for (const char *name : {"tr_TR.UTF-8", "tr_TR.utf8", "de_DE.UTF-8", "de_DE.utf8"})
            if ((comma = std::setlocale(LC_NUMERIC, name)))
                break;
        // Prints only page 3 of the three. The document then holds just the second student's page,
        // while the extract must still carry all seven records.
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        h->ctx.printRange.SAYFADAN = 3;
        h->ctx.printRange.SAYFAYA = 3;
        const report::Document doc = build(values(byDept, QStringLiteral("0501")));
        // Set back before the first check, because a failing QCOMPARE returns at once and would
        // leave the comma locale in force for the tests that follow.
        std::setlocale(LC_NUMERIC, "C");
        QCOMPARE(doc.pageCount(), 1);
        QVERIFY(!doc.texts(QStringLiteral("RPT:DERSKOD")).contains(QStringLiteral("0501102")));
        QVERIFY(!doc.texts(QStringLiteral("RPT:DERSKOD")).contains(QStringLiteral("0501001")));
        QCOMPARE(h->ctx.scr.DISKETADI, QStringLiteral("ONOTFILE"));
        // The whole folder is listed, so a working file left beside the extract would fail here.
        // readExtract() makes its copy only afterwards.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ONOTFILE.DBF")});

        QByteArray bytes;
        const QList<QStringList> recs = readExtract(dir.filePath(QStringLiteral("ONOTFILE.DBF")), &bytes);
        // Byte 29 of a dBASE header names the code page; 0xCA stands for Turkish Windows, 1254.
        QCOMPARE(int(quint8(bytes[29])), 0xCA);
        // The header keeps lengths as two bytes, low byte first. The record length is 103, the
        // header length 32 + 8 x 32 + 1 = 289: a fixed part, 32 bytes for each of the eight fields
        // and an end mark. 289 is stored as 0x21, 0x01.
        QCOMPARE(int(quint8(bytes[10])) | int(quint8(bytes[11])) << 8, 103);
        QCOMPARE(int(quint8(bytes[8])) | int(quint8(bytes[9])) << 8, 32 + 8 * 32 + 1);
        const QList<QStringList> expected = {
            {"20050501001", "Çağrı", "Şahinoğlu", "0501101", "Ders 0501101", "3.00", "90", "GEÇTİ"},
            {"20050501001", "Çağrı", "Şahinoğlu", "0501102", "Ders 0501102", "3.00", "80", "GEÇTİ"},
            {"20050501001", "Çağrı", "Şahinoğlu", "0501231", "Ders 0501231", "3.00", "86", "GEÇTİ"},
            {"20050501001", "Çağrı", "Şahinoğlu", "0501232", "Ders 0501232", "3.00", "95", "GEÇTİ"},
            {"20050501002", "Ümit", "Şahinoğlu", "0501001", "İngilizce Hazırlık", "2.50", "40", "KALDI"},
            {"20050501002", "Ümit", "Şahinoğlu", "0501101", "Ders 0501101", "3.00", "90", "GEÇTİ"},
            {"20050501002", "Ümit", "Şahinoğlu", "0501102", "Ders 0501102", "3.00", "20", "KALDI"},
        };
        QCOMPARE(recs, expected);
        if (comma) {
            // The raw bytes of the first record: the credit written with a point.
            const int at = 32 + 8 * 32 + 1;
            // Skips the deletion flag and the five fields before the credit: 1 + 11 + 14 + 16 + 7
            // + 40 = 89 bytes. The nine bytes read hold credit and mark, right-aligned; five more
            // for the result make 103.
            QCOMPARE(bytes.mid(at + 1 + 11 + 14 + 16 + 7 + 40, 9), QByteArray("  3.00 90"));
        }
        // The run says where the extract went and how many records it holds.
        QCOMPARE(h->ui.texts(), QStringList{dir.filePath(QStringLiteral("ONOTFILE.DBF")) + QStringLiteral(" dosyasına 7 kayıt yazıldı.")});

        // The working year limits the extract as it limits the pages.
        build(values(byNo, QStringLiteral("20050501001"), 2006, 2));
        // Up to 2006/2 the first student has 0501101, 0501102 and 0501231. The print range still
        // asks for page 3 and again has no effect on the records.
        QCOMPARE(readExtract(dir.filePath(QStringLiteral("ONOTFILE.DBF")), &bytes).size(), 3);
    }

    // A refused run leaves the old extract; a write that fails names the file and its reason,
    // keeps the old file and the report is shown all the same.
    void extractFailures()
    {
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        const QString path = dir.filePath(QStringLiteral("ONOTFILE.DBF"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("old");
        }
        // Reads the file afresh on each call. A missing file gives an empty array, so a deleted
        // extract fails the comparison with "old" just as an overwritten one does.
        auto content = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        // A blank inside the number makes the key unusable, so the run ends before the extract is
        // written.
        build(values(byNo, QStringLiteral("2005050 1--")));
        QCOMPARE(content(), QByteArray("old"));

        // A folder that was never created, so the write must fail while the report itself can be
        // built.
        h->ctx.settings.exportFolder = dir.filePath(QStringLiteral("yok"));
        report::Outcome outcome = report::Outcome::None;
        const report::Document doc = build(values(byNo, QStringLiteral("20050501001")), &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QCOMPARE(doc.pageCount(), 2);
        // Counts everything shown since init(), so it also proves that the refused run above put
        // up no message of its own.
        QCOMPARE(h->ui.shown.size(), 1);
        QVERIFY2(h->ui.shown[0].text.contains(QStringLiteral("ONOTFILE.DBF")), qPrintable(h->ui.shown[0].text));
        QVERIFY(h->ui.shown[0].text.contains(QStringLiteral("KLASÖRÜ BULUNAMADI")));
        QCOMPARE(content(), QByteArray("old"));
    }

    void withoutCourses()
    {
        // Removes every student's courses; init() puts them back for the next test. Without
        // credits to divide by, the averages must print as 0.00, and the student still gets one
        // page.
        h->db->exec(QStringLiteral("DELETE FROM ogr.DERSALMA1"));
        const report::Document doc = build(values(byNo, QStringLiteral("20050501002")));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("YYORT")), QStringList{"0.00"});
        QCOMPARE(doc.texts(QStringLiteral("GENYYORT")), QStringList{"0.00"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YAZI")), QStringList{" "});
    }

    void unitRule()
    {
        // Both students belong to unit 5. A user of unit 6 gets an empty document for a number
        // that exists, and the same number gives its two pages once the user's unit matches.
        h->ctx.kul.BIRKODU = 6;
        QVERIFY(build(values(byNo, QStringLiteral("20050501001"))).isEmpty());
        h->ctx.kul.BIRKODU = 5;
        QCOMPARE(build(values(byNo, QStringLiteral("20050501001"))).pageCount(), 2);
    }

    // A key the query cannot take is refused with its message and reaches nothing.
    void keys_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("message");
        const QString no = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
        QTest::newRow("blank") << byNo << "   " << "Bilgi alanını boş geçmeyiniz...";
        // Exactly 11 characters long, so a check of the length alone would let it through; the
        // blank and the dashes have to be noticed.
        QTest::newRow("injected number") << byNo << "2005050 1--" << no;
        QTest::newRow("short number") << byNo << "200505010" << no;
        QTest::newRow("injected department") << byDept << "05 1;" << certificates_message();
    }
    void keys()
    {
        QFETCH(QString, choice);
        QFETCH(QString, key);
        QFETCH(QString, message);
        report::Outcome outcome = report::Outcome::None;
        QString refusal;
        const report::Document doc = build(values(choice, key), &outcome, &refusal);
        QVERIFY(doc.isEmpty());
        QCOMPARE(outcome, report::Outcome::Refused);
        QCOMPARE(refusal, message);
        QString focus;
        // The check is also called directly with the same input. It must give the same message as
        // the full run and name the key field as the one to receive the focus.
        QCOMPARE(transCheck(h->ctx, values(choice, key), &focus), message);
        QCOMPARE(focus, QStringLiteral("SCR:BILGI"));
    }

    void window()
    {
        for (const QString &statu : {QStringLiteral("00"), QStringLiteral("33")}) {
            // Set before the window is made, with a new window for each status. Status 33 is
            // offered one choice, by number, and status 00 both; selection by number is
            // preselected either way.
            h->ctx.kul.STATU = statu;
            report::ReportWindow w(h->ctx, transDef());
            auto *choice = qobject_cast<QComboBox *>(find(&w, QStringLiteral("SEC:SECIM")));
            QVERIFY(choice);
            QCOMPARE(choice->count(), statu == u"33" ? 1 : 2);
            QCOMPARE(choice->currentText(), byNo);
            auto *note = qobject_cast<QLabel *>(find(&w, QStringLiteral("NOTE")));
            QVERIFY(note);
            QVERIFY(note->text().startsWith(QStringLiteral("Not: Aktif Yıl ve Sınıf alanlarından\n")));
        }
    }

private:
    static QString certificates_message();
};

#include "report/documents.h"
// Asks the report code for the wording. The key must stay the same as in the "injected department"
// row of keys_data(), as the message is made from it.
QString TestTrans::certificates_message() { return report::departmentCodeMessage(QStringLiteral("05 1;")); }

// Supplies main() with the application object that window() needs for its widgets.
QTEST_MAIN(TestTrans)
#include "test_trans.moc"
