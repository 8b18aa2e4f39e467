// The courses still to take: the judgement of one offered course as a table (taken,
// equivalent taken, alternative group), then whole runs on the database (the department's
// and the common courses of the years from entry to the working year, names of the first
// and latest offers, the graduate rows, a working year before the entry year), the refused
// numbers and the name of a number in neither identity table.

#include "gradfixture.h"
#include "listings/mezders.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::listings;

// Checks the list that sets a student's offered courses against the ones taken, first by calling
// judgeCourse on relations built in memory, then by running courseStatus on a database. init()
// builds the data anew before each test function and each data row, so a changed offer or taken
// course there changes the expected lines of runs() and the count in unknownNumber(). The refusal
// tests hold courseStatus and the check hook of mezdersDef to the same texts.
class TestMezders : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the database that h owns, so it has to go first: cleanup() resets f before h, and
    // the declaration order gives the same sequence on destruction.
    std::unique_ptr<gradtest::GradFixture> f;

    // Adds one offer with DONEM 1. The code splits into unit, department and course: 0305101 is
    // unit 3, department 5, course 101.
    void offer(const QString &code, int year, const QString &name)
    {
        const auto cc = CourseCode::fromTextLenient(code);
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        r.set(QStringLiteral("DBIRKOD"), cc.DBIRKOD).set(QStringLiteral("DBOLKOD"), cc.DBOLKOD).set(QStringLiteral("DKOD"), cc.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DERSAD"), name);
        f->add(r);
    }
    // Writes a failing row for student 20080305001, whichever table is named. The table chooses
    // the run that sees it: DERSALMA1 for the active one, MEZUNNOT1 for the graduate one.
    void taken(const QString &table, const QString &code, int year)
    {
        const auto cc = CourseCode::fromTextLenient(code);
        db::Record r = grading::blankRecord(*h->db, table);
        gradtest::GradFixture::number(r, QStringLiteral("20080305001"));
        r.set(QStringLiteral("DBIRKOD"), cc.DBIRKOD).set(QStringLiteral("DBOLKOD"), cc.DBOLKOD).set(QStringLiteral("DKOD"), cc.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("NOT4"), QVariant::fromValue(gradetest::d("0")))
            .set(QStringLiteral("HARFNOT"), QStringLiteral("FF"));
        f->add(r);
    }
    // Field order in a line: the course, its equivalent, its alternative group and its name, then
    // the taken course and that course's name. Empty fields keep their bars.
    static QStringList linesOf(const CourseStatus &s)
    {
        QStringList out;
        for (const CourseStatusLine &l : s.lines)
            out << QStringList{l.DERSKOD, l.ESDKOD, l.ALTKOD, l.DERSAD, l.DERS2, l.DERSAD2}.join(QLatin1Char('|'));
        return out;
    }

private Q_SLOTS:
    void cleanup()
    {
        f.reset();
        h.reset();
    }
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        f = std::make_unique<gradtest::GradFixture>(*h->db);
        f->department(3, 5, QStringLiteral("0305"));
        f->student(QStringLiteral("20080305001"), QStringLiteral("1"));
        offer(QStringLiteral("0305101"), 2008, QStringLiteral("FİZİK"));
        offer(QStringLiteral("0305101"), 2009, QStringLiteral("FİZİK I"));
        offer(QStringLiteral("0305102"), 2008, QStringLiteral("KİMYA"));
        offer(QStringLiteral("0305201"), 2010, QStringLiteral("MATEMATİK"));
        offer(QStringLiteral("0305202"), 2010, QStringLiteral("İSTATİSTİK"));
        // From here on the offers test the limits of the list: 2011 is after the working year
        // 2010, and 2007 is before the entry year 2008. Of the three codes outside department
        // 03/05, only 0010101 is listed.
        offer(QStringLiteral("0305301"), 2011, QStringLiteral("SONRAKİ YIL"));
        offer(QStringLiteral("0305401"), 2007, QStringLiteral("ÖNCEKİ YIL"));
        offer(QStringLiteral("0010101"), 2008, QStringLiteral("TÜRK DİLİ"));
        offer(QStringLiteral("0005101"), 2008, QStringLiteral("ORTAK DEĞİL"));
        offer(QStringLiteral("0307101"), 2008, QStringLiteral("BAŞKA BÖLÜM"));
        taken(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("0305101"), 2008); // failed, still taken
        taken(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("0305101"), 2009);
        taken(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("0010101"), 2008);
        taken(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("0309999"), 2008);
        taken(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("0305201"), 2009); // no offer that year: blank name
        taken(QStringLiteral("ogr.MEZUNNOT1"), QStringLiteral("0305102"), 2008);
        // Course 0305102 has two equivalents. The expected lines show 0309999 of 2008, which the
        // student has taken, and not 0309998 of 2007.
        f->exec(QStringLiteral("INSERT INTO ogr.ESDEGER1 (DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, AKTYIL, DONEM) "
                               "VALUES (3, 5, 102, 3, 9, 999, 2008, 1), (3, 5, 102, 3, 9, 998, 2007, 2)"));
        // Courses 201 and 202 share group 0305900. The student has taken 201, so the active run
        // lists 201 and drops 202, while the graduate run, with neither taken, lists both.
        f->exec(QStringLiteral("INSERT INTO ogr.ALTER1 (DBIRKOD, DBOLKOD, DKOD, ALTDBIRKOD, ALTDBOLKOD, ALTDKOD) VALUES "
                               "('03', '05', '201', '03', '05', '900'), ('03', '05', '202', '03', '05', '900')"));
        QVERIFY2(f->ok(), qPrintable(f->errors()));
        h->ctx.scr.AKTYIL = 2010;
    }

    // The rows fix which relation wins when several apply: the group over the equivalent, and the
    // equivalent over the course itself. With itself and 0000009 taken, course 0000004 has no
    // group, so it ends at the equivalent and is not listed; course 0000003 has one, finds itself
    // there and is listed.
    void judgement_data()
    {
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("right");
        // 0000001's equivalent is 0000009; 0000001, 0000002 and 0000003 form group 0000900.
        QTest::newRow("not taken") << "0000005" << QStringList{} << true << "";
        QTest::newRow("taken") << "0000005" << QStringList{"0000005"} << true << "0000005";
        QTest::newRow("equivalent taken") << "0000001" << QStringList{"0000009"} << false << "0000009";
        QTest::newRow("equivalent and itself taken") << "0000004" << QStringList{"0000004", "0000009"} << false << "0000009";
        QTest::newRow("another of the group taken") << "0000001" << QStringList{"0000002"} << false << "0000002";
        // Within a group the last taken member decides. With 0000002 and 0000003 taken, 0000003
        // finds itself and is listed, while 0000002 in the next row finds 0000003 and is not. The
        // order in rel.members therefore matters.
        QTest::newRow("itself the last of the group") << "0000003" << QStringList{"0000002", "0000003"} << true << "0000003";
        QTest::newRow("itself not the last of the group") << "0000002" << QStringList{"0000002", "0000003"} << false << "0000003";
        QTest::newRow("group after the equivalent") << "0000003" << QStringList{"0000003", "0000009"} << true << "0000003";
    }
    void judgement()
    {
        QFETCH(QString, course);
        QFETCH(QStringList, taken);
        QFETCH(bool, listed);
        QFETCH(QString, right);
        // The relations and the taken courses are keyed by the packed code, so the text codes have
        // to go through this before any lookup.
        const auto code = [](QStringView text) { return CourseCode::fromTextLenient(text).packed(); };
        CourseRelations rel;
        for (const char16_t *c : {u"0000001", u"0000004", u"0000003"})
            rel.equivalent.insert(code(c), code(u"0000009"));
        for (const char16_t *c : {u"0000001", u"0000002", u"0000003"})
            rel.group.insert(code(c), code(u"0000900"));
        rel.members.insert(code(u"0000900"), {code(u"0000001"), code(u"0000002"), code(u"0000003")});
        TakenCourses t;
        for (const QString &c : taken)
            t.insert(code(c), QStringLiteral("AD ") + c);
        CourseStatusLine line;
        QCOMPARE(judgeCourse(code(course), QStringLiteral("X"), t, rel, &line), listed);
        // The line is filled even when the course is not listed, so these checks hold for both
        // results.
        QCOMPARE(line.DERSKOD, course);
        QCOMPARE(line.DERS2, right);
        // The prefix AD marks a name from the taken courses; the offer's name passed above is X,
        // so a mix-up of the two would show.
        QCOMPARE(line.DERSAD2, right.isEmpty() ? QString() : QStringLiteral("AD ") + right);
    }

    void runs_data()
    {
        QTest::addColumn<bool>("passive");
        QTest::addColumn<int>("workingYear");
        QTest::addColumn<QStringList>("lines");
        // 0305101 prints the name of its latest offer, FİZİK I, on the left and the name of 2008,
        // when it was first taken, on the right. 0305201 was taken in 2009 but offered only in
        // 2010, so its right name is empty. 0305102 is absent because its equivalent 0309999 is
        // taken; its row in MEZUNNOT1 plays no part in this run.
        QTest::newRow("active") << false << 2010
                                << QStringList{"0305101|||FİZİK I|0305101|FİZİK", "0305201||0305900|MATEMATİK|0305201|",
                                               "0010101|||TÜRK DİLİ|0010101|TÜRK DİLİ"};
        QTest::newRow("graduate rows") << true << 2010
                                       << QStringList{"0305101|||FİZİK I||", "0305102|0309999||KİMYA|0305102|KİMYA",
                                                      "0305201||0305900|MATEMATİK||", "0305202||0305900|İSTATİSTİK||", "0010101|||TÜRK DİLİ||"};
        // No lines are expected, not even for 0305401, which was offered in 2007. The run still
        // succeeds without a refusal and reads the name.
        QTest::newRow("working year before the entry year") << false << 2007 << QStringList{};
    }
    void runs()
    {
        QFETCH(bool, passive);
        QFETCH(int, workingYear);
        QFETCH(QStringList, lines);
        CourseStatus s;
        QString refusal;
        const db::Status st = courseStatus(h->ctx, QStringLiteral("20080305001"), passive, workingYear, &s, &refusal);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QVERIFY(refusal.isEmpty());
        QCOMPARE(s.ADSOYAD, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(linesOf(s), lines);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("refusedByNumber");
        QTest::addColumn<bool>("refusedByUnit");
        QTest::newRow("short number") << "2008030500" << 0 << true << false;
        QTest::newRow("letters") << "2008030500A" << 0 << true << false;
        QTest::newRow("another unit") << "20080305001" << 5 << false << true;
        QTest::newRow("own unit") << "20080305001" << 3 << false << false;
    }
    void refusals()
    {
        QFETCH(QString, typed);
        QFETCH(int, unit);
        QFETCH(bool, refusedByNumber);
        QFETCH(bool, refusedByUnit);
        h->ctx.kul.BIRKODU = unit;
        h->ctx.kul.GIRISADI = QStringLiteral("MEMUR");
        CourseStatus s;
        QString refusal;
        // A refusal is not a database error: the status stays ok and the text comes back in
        // refusal.
        QVERIFY(courseStatus(h->ctx, typed, false, 2010, &s, &refusal).ok());
        const QString expected = refusedByNumber ? studentNumberMessage() : refusedByUnit ? QStringLiteral("MEMUR Bu öğrenciye erişemezsiniz.") : QString();
        QCOMPARE(refusal, expected);
        QCOMPARE(s.lines.empty(), !expected.isEmpty());
        QString focus;
        // The check hook has to give the same text for the typed number as the run itself.
        QCOMPARE(mezdersDef().hooks.check(h->ctx, {{QStringLiteral("SCR:OGRNO"), typed}}, &focus), expected);
    }

    // A number in neither identity table prints a blank name, also after a named run.
    void unknownNumber()
    {
        // One CourseStatus serves both runs: the second has to replace the name and the three
        // lines of the first, so that five lines remain and not eight.
        CourseStatus s;
        QString refusal;
        QVERIFY(courseStatus(h->ctx, QStringLiteral("20080305001"), false, 2010, &s, &refusal).ok());
        QVERIFY(!s.ADSOYAD.isEmpty());
        QVERIFY(courseStatus(h->ctx, QStringLiteral("20080305099"), false, 2010, &s, &refusal).ok());
        QVERIFY(s.ADSOYAD.isEmpty());
        QCOMPARE(s.lines.size(), size_t(5)); // nothing taken: every offered course
    }
};

QTEST_MAIN(TestMezders)
#include "test_mezders.moc"
