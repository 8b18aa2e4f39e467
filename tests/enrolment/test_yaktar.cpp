// The course transfer to newly registered students: the semester by month, the department
// list, the course list with the common courses by placement-centre code and unit, the
// checks, new rows and changed rows with their stamps, the extra quota's "K09" students,
// a refused student reported, and the window.

#include "coursefixture.h"
#include "enrolment/enrolment.h"
#include "grading/newcourses.h"
#include "procedures.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
namespace cf = coursefixture;

namespace {
// All three are entrants of 2010 in unit 5, department 2. The last digits matter too: sequence 2
// is given an existing course row in init(), and sequence 3 is the one the trigger refuses later.
const QString s1 = QStringLiteral("20100502001");
const QString s2 = QStringLiteral("20100502002");
const QString s3 = QStringLiteral("20100502003");
} // namespace

// The tests go from the helper functions, by way of the transfer itself, to the window that calls
// it. They share the students and the request built by transfer(), so the counts in them follow
// from who in init() qualifies: three students, one of whom already has the course.
class TestYaktar : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A failed query is returned as a list holding its error text, so the compare shows the reason
    // instead of an empty list that could pass for a correct result.
    QStringList courses(int unit, int dept, int semester)
    {
        QList<TermCourse> list;
        const db::Status st = newStudentCourses(h->ctx, unit, dept, 2010, semester, &list);
        if (!st.ok())
            return {st.text};
        QStringList out;
        for (const TermCourse &t : list)
            out << t.code.text();
        return out;
    }
    // Reads one course row by its full key, fixed to year 2010, term 1. A missing row gives an
    // invalid record, which callers test with isValid().
    db::Record row(const QString &no, const QString &course)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSALMA1")));
        GradeKey{StudentNumber::fromTextLenient(no), 2010, 1, CourseCode::fromTextLenient(course)}.setInto(r);
        if (!h->db->get(r).ok())
            return {};
        return r;
    }
    // A complete request that passes the checks, with a course, department and staff number that
    // init() creates. Tests spoil one part of it at a time, so a refusal can be traced to that
    // part.
    NewCourseTransfer transfer(NewPlacement p)
    {
        NewCourseTransfer t;
        t.unit = 5;
        t.dept = 2;
        t.course = CourseCode::fromTextLenient(u"0502101");
        t.year = 2010;
        t.section = 7;
        t.sicilno = QStringLiteral("4711");
        t.placement = p;
        return t;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.GIRISADI = QStringLiteral("ogrisl");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.scr.AKTYIL = 2010;
        // The working term is 2, yet the transfer is expected to write into term 1: row() finds
        // the new rows there. Login name and user name differ in case for a similar reason, to
        // show which of them is written.
        h->ctx.scr.DONEM = 2;
        db::Database &db = *h->db;
        // Seven departments, of which the two without a placement code, 0101 and 5001, must be
        // missing from the list offered. The codes starting with 1, 2 and 3 lead to different
        // common courses.
        cf::department(db, 1, 1, QStringLiteral("REKTÖRLÜK"));
        cf::department(db, 5, 2, QStringLiteral("MATEMATİK"), {}, QStringLiteral("1A"));
        cf::department(db, 11, 1, QStringLiteral("İKTİSAT"), {}, QStringLiteral("2B"));
        cf::department(db, 12, 1, QStringLiteral("HUKUK"), {}, QStringLiteral("2C"));
        cf::department(db, 10, 1, QStringLiteral("EĞİTİM"), {}, QStringLiteral("2D"));
        cf::department(db, 49, 1, QStringLiteral("MYO"), {}, QStringLiteral("3"));
        cf::department(db, 50, 1, QStringLiteral("ENSTİTÜ"));
        cf::offer(db, QStringLiteral("0502101"), 2010, 1, QStringLiteral("ANALİZ I"));
        cf::offer(db, QStringLiteral("0502201"), 2010, 1, QStringLiteral("ANALİZ III"));
        // Belongs to the department but was offered in 2009, so it must not appear in a list for
        // 2010.
        cf::offer(db, QStringLiteral("0502102"), 2009, 2, QStringLiteral("ESKİ YIL"));
        cf::offer(db, QStringLiteral("4901101"), 2010, 1, QStringLiteral("MESLEK"));
        // The common courses, offered under unit 00. 0020101 and 0050211 are there to be left out:
        // no expected list holds them.
        for (const char *code : {"0050111", "0050131", "0070101", "0010161", "0030171", "0090151", "0015101", "0018102", "0020101", "0050211"})
            cf::offer(db, QString::fromLatin1(code), 2010, 1, QStringLiteral("ORTAK ") + QString::fromLatin1(code));
        cf::staff(db, 4711, QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("Prof"), 100);
        cf::student(db, s1, QStringLiteral("ALİ"), QStringLiteral("ŞEN"));
        cf::student(db, s2, QStringLiteral("AYŞE"), QStringLiteral("ÖZ"));
        cf::student(db, s3, QStringLiteral("CAN"), QStringLiteral("EK"));
        // This student and the next two must be passed over, each for one difference: class 2
        // instead of 1, state D instead of K, and entry year 2009 instead of 2010.
        cf::student(db, QStringLiteral("20100502004"), QStringLiteral("İKİNCİ"), QStringLiteral("SINIF"), QStringLiteral("K"), 2);
        cf::student(db, QStringLiteral("20100502005"), QStringLiteral("DONUK"), QStringLiteral("KAYIT"), QStringLiteral("D"), 1);
        cf::student(db, QStringLiteral("20090502001"), QStringLiteral("ESKİ"), QStringLiteral("GİRİŞ"), QStringLiteral("K"), 1);
        // Ayşe already has the row, with marks and an earlier writer.
        cf::add(db, QStringLiteral("ogr.DERSALMA1"),
                {{"KAYYIL", 2010}, {"BIRKOD", 5}, {"BOLKOD", 2}, {"SIRNUM", 2}, {"DBIRKOD", 5}, {"DBOLKOD", 2}, {"DKOD", 101},
                 {"AKTYIL", 2010}, {"DONEM", 1}, {"ILKDUR", QStringLiteral("Y")}, {"CHAARANOT", QStringLiteral("55")},
                 {"SUBE", QStringLiteral("001")}, {"USERNAME", QStringLiteral("ESKI")}, {"LOG", QStringLiteral("ESKI&01/10/2010&X")}});
    }
    void cleanup() { h.reset(); }

    void semesterByMonth_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("semester");
        // The last day of August and the first of September pin the change of semester to the day.
        QTest::newRow("August") << QDate(2010, 8, 31) << 2;
        QTest::newRow("September") << QDate(2010, 9, 1) << 1;
        QTest::newRow("December") << QDate(2010, 12, 31) << 1;
        QTest::newRow("February") << QDate(2011, 2, 1) << 2;
    }
    void semesterByMonth()
    {
        QFETCH(QDate, today);
        QTEST(semesterOfMonth(today), "semester");
    }

    void departments()
    {
        h->ctx.kul.BIRKODU = 0;
        QStringList all = newCourseDepartments(h->ctx);
        // Five of the seven departments, sorted by code from 0502 to 4901. Unit 0 gets the list of
        // all units, while unit 11 below gets its own department alone.
        QCOMPARE(all.size(), 5);
        QCOMPARE(all.first(), QStringLiteral("0502 MATEMATİK"));
        QCOMPARE(all.last(), QStringLiteral("4901 MYO"));
        h->ctx.kul.BIRKODU = 11;
        QCOMPARE(newCourseDepartments(h->ctx), QStringList{QStringLiteral("1101 İKTİSAT")});
    }

    void courseLists_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("dept");
        QTest::addColumn<QStringList>("codes");
        // The department's own course comes first and the common ones follow in code order, so
        // 0502101 stands before 0015101. 0502201 is missing because it belongs to semester 2.
        QTest::newRow("code 1") << 5 << 2 << QStringList{"0502101", "0015101", "0018102", "0050111", "0070101"};
        // The units with a code starting with 2 share 0015101, 0018102 and 0050131 and get one
        // more each: 0010161 for unit 11, 0030171 for unit 12 and 0090151 for unit 10. None of the
        // three has an offer of its own here.
        QTest::newRow("code 2, unit 11") << 11 << 1 << QStringList{"0010161", "0015101", "0018102", "0050131"};
        QTest::newRow("code 2, unit 12") << 12 << 1 << QStringList{"0015101", "0018102", "0030171", "0050131"};
        QTest::newRow("code 2, unit 10") << 10 << 1 << QStringList{"0015101", "0018102", "0050131", "0090151"};
        QTest::newRow("other code: own courses only") << 49 << 1 << QStringList{"4901101"};
    }
    void courseLists()
    {
        QFETCH(int, unit);
        QFETCH(int, dept);
        QTEST(courses(unit, dept, 1), "codes");
        // Semester 2 of the year: the common courses are filtered too.
        QCOMPARE(courses(unit, dept, 2), unit == 5 ? QStringList{QStringLiteral("0502201")} : QStringList{});
    }

    void checks_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<bool>("department");
        QTest::addColumn<bool>("course");
        QTest::addColumn<QString>("message");
        // The staff number is empty too, so this row also fixes the order of the checks: the
        // placement type is reported first.
        QTest::newRow("no placement type") << 0 << "" << true << true << "Yerleştirme Tipi boş olamaz...";
        // A single blank counts as no number, so the text has to be trimmed before it is tested.
        QTest::newRow("no staff number") << 1 << " " << true << true << "SICILNO BOŞ OLAMAZ";
        QTest::newRow("unknown staff") << 2 << "4712" << true << true << "Öğretim Elemanı Bulunamamıştır";
        // A text that is no number gets the same answer as an unknown number, not a database
        // error.
        QTest::newRow("not digits") << 2 << "47 OR 1" << true << true << "Öğretim Elemanı Bulunamamıştır";
        QTest::newRow("no department") << 1 << "4711" << false << true << "Lütfen Bölüm Kodunu Seçiniz...";
        QTest::newRow("no course") << 1 << "4711" << true << false << "Lütfen Aktarılacak Dersi Seçiniz...";
        QTest::newRow("good") << 1 << "4711" << true << true << "";
    }
    void checks()
    {
        QFETCH(int, placement);
        QFETCH(QString, sicil);
        QFETCH(bool, department);
        QFETCH(bool, course);
        NewCourseTransfer t = transfer(NewPlacement(placement));
        t.sicilno = sicil;
        // -1 marks an unselected department. 0 would not do as well, since unit 00 is where the
        // common courses are.
        if (!department)
            t.unit = t.dept = -1;
        if (!course)
            t.course.reset();
        QString focus;
        QTEST(newCourseCheck(h->ctx, t, &focus), "message");
        // The refused requests are also passed to the transfer itself, which has to repeat the
        // checks and leave the table with its one row from init(). The good request is left out
        // because it would write.
        if (QTest::currentDataTag() != QByteArray("good")) {
            const NewCourseResult r = YENIDERSAKTAR(h->ctx, t);
            QCOMPARE(cf::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")), 1);
            Q_UNUSED(r);
        }
    }

    void newStudents()
    {
        QStringList shown;
        // The callback is told of each student as the transfer goes on. It collects the numbers,
        // so both the selection and the ascending order can be compared.
        const NewCourseResult r = YENIDERSAKTAR(h->ctx, transfer(NewPlacement::New),
                                                [&](const QString &no, const QString &, const QString &) { shown << no; });
        QVERIFY(r.status.ok());
        QCOMPARE(shown, (QStringList{s1, s2, s3}));
        // The counter covers new and changed rows together: s1 and s3 are added, s2 already had
        // the course and is changed.
        QCOMPARE(r.sayac, 3);
        QCOMPARE(r.added, 2);
        QCOMPARE(r.changed, 1);
        const db::Record added = row(s1, QStringLiteral("0502101"));
        QVERIFY(added.isValid());
        QCOMPARE(added.text(QStringLiteral("ILKDUR")), QStringLiteral("I"));
        // The section is a number in the request and a three-digit text in the table, so 7 is
        // stored as 007. The staff number goes into SINIFKOD.
        QCOMPARE(added.text(QStringLiteral("SUBE")), QStringLiteral("007"));
        QCOMPARE(added.text(QStringLiteral("SINIFKOD")), QStringLiteral("4711"));
        // A new row of this placement type carries the login name in lower case. The changed row
        // below, and the new row of the extra quota, carry the user name in capitals, so the two
        // must not be merged into one value.
        QCOMPARE(added.text(QStringLiteral("USERNAME")), QStringLiteral("ogrisl"));
        QCOMPARE(added.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // init() sets no clock here, so the time is the one the harness starts with.
        QCOMPARE(added.stamp(), QDateTime(QDate(2011, 3, 7), QTime(10, 0)));
        QCOMPARE(added.text(QStringLiteral("LOG")), QStringLiteral("ogrisl&07/03/2011&yaktar(YENIDERSAKTAR)"));
        QVERIFY(added.value(QStringLiteral("KAYITTAR")).isNull());
        // The existing row: only section, staff number, writer and the write's stamp.
        const db::Record changed = row(s2, QStringLiteral("0502101"));
        QCOMPARE(changed.text(QStringLiteral("ILKDUR")), QStringLiteral("Y"));
        QCOMPARE(changed.text(QStringLiteral("CHAARANOT")), QStringLiteral("55"));
        QCOMPARE(changed.text(QStringLiteral("SUBE")), QStringLiteral("007"));
        QCOMPARE(changed.text(QStringLiteral("SINIFKOD")), QStringLiteral("4711"));
        QCOMPARE(changed.text(QStringLiteral("USERNAME")), QStringLiteral("OGRISL"));
        // ISLEM tells the two kinds of write apart: E on the added row, D on the changed one.
        QCOMPARE(changed.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(changed.text(QStringLiteral("LOG")), QStringLiteral("ogrisl&07/03/2011&yaktar(YENIDERSAKTAR)"));
        QCOMPARE(cf::count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1")), 3);
        QCOMPARE(newCourseDoneText(r), QStringLiteral("Aktarma tamamlandı: 3 öğrenciye ders yazıldı."));
    }

    void extraQuotaOnlyK09()
    {
        // One student meets both conditions, code K09 and term 1. The other two each miss one of
        // them, so dropping either condition would raise the count above 1.
        cf::operation(*h->db, s1, 2010, 1, QStringLiteral("K09"));
        cf::operation(*h->db, s2, 2010, 2, QStringLiteral("K09")); // term 2: not counted
        cf::operation(*h->db, s3, 2010, 1, QStringLiteral("K01"));
        const NewCourseResult r = YENIDERSAKTAR(h->ctx, transfer(NewPlacement::ExtraQuota));
        QCOMPARE(r.sayac, 1);
        QCOMPARE(r.added, 1);
        QCOMPARE(row(s1, QStringLiteral("0502101")).text(QStringLiteral("USERNAME")), QStringLiteral("OGRISL"));
        QVERIFY(!row(s3, QStringLiteral("0502101")).isValid());
    }

    void refusedStudentReported()
    {
        db::Database &db = *h->db;
        // The failure is injected by a trigger that rejects inserts for sequence 3, which is s3.
        // PostgreSQL needs a function for it; the other branch uses SQLite's form, where the
        // schema stands before the trigger name and the table name stays bare.
        if (db.engine() == db::Engine::PostgreSQL) {
            QVERIFY(db.exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject_sirnum() RETURNS trigger LANGUAGE plpgsql AS "
                                           "$$ BEGIN IF NEW.SIRNUM = 3 THEN RAISE EXCEPTION 'injected failure'; END IF; RETURN NEW; END $$")).ok());
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER inject_sirnum BEFORE INSERT ON ogr.DERSALMA1 FOR EACH ROW EXECUTE FUNCTION ogr.inject_sirnum()")).ok());
        } else {
            QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER ogr.inject_sirnum BEFORE INSERT ON DERSALMA1 WHEN NEW.SIRNUM = 3 "
                                           "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")).ok());
        }
        const NewCourseResult r = YENIDERSAKTAR(h->ctx, transfer(NewPlacement::New));
        // The counter includes the refused student, so it stays at 3 while added and changed
        // together make 2: the new row of s1 and the changed row of s2.
        QCOMPARE(r.sayac, 3);
        QCOMPARE(r.failed, QStringList{s3});
        QCOMPARE(r.added + r.changed, 2);
        // On PostgreSQL an error aborts the whole transaction around it, so the surviving row
        // shows that one student's failure does not take the others' rows with it.
        QVERIFY(row(s1, QStringLiteral("0502101")).isValid());
        // The number in the text is the students written, 3 less the one refused, and not the
        // counter. A bar separates the lines of the message.
        QCOMPARE(newCourseDoneText(r), QStringLiteral("Aktarma tamamlandı: 2 öğrenciye ders yazıldı.|Dersi yazılamayan öğrenciler:|20100502003"));
    }

    void window()
    {
        enrolment::registerModules();
        QStringList seen;
        h->ui.handlers[QStringLiteral("BILGIAKTARSCR")] = [&](QDialog *d) {
            // Read before anything is typed: the harness date is in March, so semesterOfMonth()
            // proposes 2.
            seen << find<QLineEdit>(d, QStringLiteral("SCR:SOMESTR"))->text();
            auto *dept = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            dept->setCurrentIndex(dept->findText(QStringLiteral("0502 MATEMATİK")));
            // The semester has to be typed before the department is activated, because the course
            // list is filled at that moment. With the proposed 2 it would hold 0502201 alone.
            retype(d, QStringLiteral("SCR:SOMESTR"), QStringLiteral("1"));
            // Setting the index from code does not emit activated(), which Qt keeps for a choice
            // made by the user, so the signal is raised here by hand.
            dept->activated(dept->currentIndex());
            auto *list = find<QListWidget>(d, QStringLiteral("QUE1:DERSLER"));
            seen << QString::number(list->count()) << list->currentItem()->text();
            // Refused with a message while the window stays open, so the same dialog can be
            // completed and sent again.
            click(d, QStringLiteral("AKTAR")); // no placement type
            find<QRadioButton>(d, QStringLiteral("SCR:OGR:1"))->setChecked(true);
            retype(d, QStringLiteral("SCR:SICILNO"), QStringLiteral("4711"));
            // Raised by hand to make the window look up the staff member, whose first name then
            // shows in SCR:OAD.
            find<QLineEdit>(d, QStringLiteral("SCR:SICILNO"))->editingFinished();
            seen << find<QLineEdit>(d, QStringLiteral("SCR:OAD"))->text();
            find<QSpinBox>(d, QStringLiteral("SCR:SUBE"))->setValue(12);
            seen << find<QSpinBox>(d, QStringLiteral("SCR:SUBE"))->text();
            click(d, QStringLiteral("AKTAR"));
            // After a finished transfer the counter shows 3 and the staff number is cleared, which
            // is the empty text at the end of the expected list.
            seen << find<QLineEdit>(d, QStringLiteral("SAYAC"))->text() << find<QLineEdit>(d, QStringLiteral("SCR:SICILNO"))->text();
            click(d, QStringLiteral("IPTAL"));
            return d->result();
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("yaktar")));
        QCOMPARE(seen, (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("0502101 ANALİZ I"), QStringLiteral("AHMET"),
                                    QStringLiteral("012"), QStringLiteral("3"), QString()}));
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("Yerleştirme Tipi boş olamaz..."), QStringLiteral("Aktarma tamamlandı: 3 öğrenciye ders yazıldı.")}));
        // The section chosen in the window reaches the table, padded like the box shows it: 12
        // becomes 012.
        QCOMPARE(row(s1, QStringLiteral("0502101")).text(QStringLiteral("SUBE")), QStringLiteral("012"));
    }
};

QTEST_MAIN(TestYaktar)
#include "test_yaktar.moc"
