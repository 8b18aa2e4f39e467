// The course record form on the three course-row tables it keeps (the main programme's,
// the main major's and the minor programme's), the twins' lists and search checks, and
// deletions that fail part-way.

#include "../grading/gradefixture.h"
#include "enrolment/anadal.h"
#include "enrolment/dersnot.h"
#include "testkit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ogris;
using namespace ogris::enrolment;
using namespace ogris::testkit;
using grading::CourseRows;

// Drives the course record form, the course lists and the twins' search windows over three tables
// chosen by a CourseRows value, which this declaration lets travel in QTest data columns. init()
// builds a fresh Harness and Fixture before each test and each data row. A test stores a lambda
// under a window's name in h->ui.handlers and then calls courseRowForm() or runSearchWindow(),
// during which the lambda gets the dialog, types and clicks. The return value, the messages in
// h->ui.texts() and the row read back through row() tell what happened.
Q_DECLARE_METATYPE(grading::CourseRows)

namespace {
// A number is four digits of year, two of unit, two of department and three of serial: 2009 05 02
// 001. fillNew() cuts it at the same places.
const QString stu = QStringLiteral("20090502001");   // unit 05, department equivalence 0502
const QString moved = QStringLiteral("20091003004"); // unit 10, department counted under unit 11
} // namespace

class TestCourseRows : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Works on the database of h, so it has to go first: cleanup() resets it before h, and the
    // reverse order of member destruction does the same.
    std::unique_ptr<gradetest::Fixture> fx;

    // Changes the user in the shared context at once, so a test can switch users half-way and ask
    // the same question again. Unit 0 reaches students of units 5 and 10 alike in these tests;
    // another number narrows the reach to that unit.
    void login(const QString &name, const QString &statu, int unit)
    {
        h->ctx.kul.GIRISADI = name;
        h->ctx.kul.USERNAME = name;
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Adds a "K01" operation for the term, the row that DONEMKAYITVAR finds in
    // minorRegistrationInTheUsersUnit(). The date is 20 September of `year` whatever the term is.
    void registration(const QString &ogrno, int year, int term)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KAYITISLEM1"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("ISLNED"), QStringLiteral("K01")).set(QStringLiteral("ISLTIP"), QStringLiteral("KAYIT"))
            .set(QStringLiteral("ISLTAR"), QDate(year, 9, 20));
        fx->add(r);
    }
    // Reads one row by its full key of student, year, term and course. Without `st` a failed read
    // goes unnoticed, so a test that asks whether the row exists must pass it.
    db::Record row(CourseRows rows, const QString &ogrno, const QString &code, int year, int term, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(grading::tableName(rows)));
        // The key goes in before get(), which looks the row up by these fields and fills in the
        // others.
        grading::GradeKey{StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(code)}.setInto(r);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // The lines of `req` as the twins' window keeps them in a file: the same lines as read
    // into memory, each value as it was.
    void sameWhenKeptInAFile(const ListRequest &req, const QVector<CourseLine> &inMemory)
    {
        // A failed check in this helper returns from the helper only: the test is marked as failed
        // but goes on after the call. failed() is asked last, so that it also covers the reading
        // done by mid().
        SpooledLines spooled;
        QVERIFY(loadCourseLines(h->ctx, req, &spooled).ok());
        QCOMPARE(spooled.mid(0, spooled.size()), inMemory);
        QCOMPARE(spooled.failed(), false);
    }
    // Types a new row of `no` in 0502101 2010/1 (no staff number).
    static void fillNew(QDialog *dlg, const QString &no = stu)
    {
        // Each key part is typed as text into its own field, as a user would do it. SINIFKOD stays
        // untouched, which the main form refuses and the twins accept.
        retype(dlg, QStringLiteral("DNOT:AKTYIL"), QStringLiteral("2010"));
        // Index 0 is term 1: the saved row is read back as 2010/1.
        find<QComboBox>(dlg, QStringLiteral("DNOT:DONEM"))->setCurrentIndex(0);
        retype(dlg, QStringLiteral("DNOT:DBIRKOD"), QStringLiteral("05"));
        retype(dlg, QStringLiteral("DNOT:DBOLKOD"), QStringLiteral("02"));
        retype(dlg, QStringLiteral("DNOT:DKOD"), QStringLiteral("101"));
        retype(dlg, QStringLiteral("DNOT:KAYYIL"), no.left(4));
        retype(dlg, QStringLiteral("DNOT:BIRKOD"), no.mid(4, 2));
        retype(dlg, QStringLiteral("DNOT:BOLKOD"), no.mid(6, 2));
        retype(dlg, QStringLiteral("DNOT:SIRNUM"), no.mid(8, 3));
        retype(dlg, QStringLiteral("SCR:ILKDUR"), QStringLiteral("I"));
    }
    QStringList logRows()
    {
        // Gives each deletion-log row as "label|text". The query has no ORDER BY, so comparing the
        // list is sound only while at most one row is expected.
        QStringList out;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DOSYAADI, ACIKLAMA FROM ogr.SILFILE1"));
        while (cur.next().ok())
            out << cur.value(0).toString().trimmed() + QLatin1Char('|') + cur.value(1).toString().trimmed();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        fx = std::make_unique<gradetest::Fixture>(*h->db);
        // Unit 0, so that a test meets a unit limit only where it logs in again.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 0);
        // The working term is 2010/2 while the rows typed and stored below are mostly of 2010/1,
        // an earlier term.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        // The date comes back as "07/03/2011" in the LOG texts that formVariants() expects; moving
        // the clock means changing them.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30, 15)));
        fx->department(5, 2, QStringLiteral("0502"));
        // The department of `moved`: unit 10 by its number, unit 11 by its code "1103". The unit
        // checks depend on this difference.
        fx->department(10, 3, QStringLiteral("1103"));
        fx->student(stu, QStringLiteral("1"));
        fx->student(moved, QStringLiteral("1"));
        fx->offer(QStringLiteral("0502101"), 2010, 1, "4");
        registration(stu, 2010, 1);
        registration(moved, 2010, 1);
        // The fixture collects its errors, so one check at the end covers all the calls above.
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
    }
    void cleanup()
    {
        fx.reset();
        h.reset();
    }

    // ------------------------------------------------------------ the form on three tables

    void formVariants_data()
    {
        QTest::addColumn<CourseRows>("rows");
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("gradeFields");
        // An empty text means that the form must save the row; formVariants() chooses its path by
        // this column.
        QTest::addColumn<QString>("refusal"); // of a 2010/1 row without a staff number
        // An empty text stands for a table whose LOG the form does not write, so that a change
        // must leave the old value there.
        QTest::addColumn<QString>("log");
        QTest::addColumn<QString>("label");
        QTest::newRow("main") << CourseRows::Main << "DNOTISLEM" << true << "Sicil No alanına sayısal olarak bir değer girin lütfen"
                              << "OFIS&07/03/2011&DERSNOT(DNOTUPD)" << "DnotFILE";
        QTest::newRow("main major") << CourseRows::MainMajor << "ANADALISLEM" << false << "" << "OFIS&07/03/2011&*anadal(ANADALISLEM(DNOTUPD))"
                                    << "ANADALFILE";
        QTest::newRow("minor") << CourseRows::Minor << "YANDALISLEM" << false << "" << "" << "YANDALFILE";
    }
    void formVariants()
    {
        QFETCH(CourseRows, rows);
        QFETCH(QString, form);
        QFETCH(bool, gradeFields);
        QFETCH(QString, refusal);
        QFETCH(QString, log);
        QFETCH(QString, label);
        // marksTypable starts with the value the test rejects, so a handler that is never called
        // fails the check instead of passing unseen.
        bool hasGrades = true, marksTypable = true;
        h->ui.handlers[form] = [&](QDialog *dlg) {
            // find() gives null for a field the window lacks, which makes hasGrades false for the
            // two twins.
            hasGrades = find<QLineEdit>(dlg, QStringLiteral("DNOT:HARFNOT")) && find<QLineEdit>(dlg, QStringLiteral("DNOT:YHARFNOT"));
            marksTypable = find<QLineEdit>(dlg, QStringLiteral("DNOT:CHAYARIYIL"))->isEnabled();
            fillNew(dlg);
            click(dlg, QStringLiteral("KAYIT"));
            // The handler's return value stands for the dialog's outcome, so it has to be read
            // after the click.
            return dlg->result();
        };
        const bool saved = courseRowForm(h->ctx, rows, engine::Mode::Add, db::Record(), {2010, 2});
        QCOMPARE(hasGrades, gradeFields);
        QVERIFY(!marksTypable); // "OFIS" may type no marks on any of them
        // The data row of the main form ends here, as fillNew() types no staff number. The steps
        // below run for the main major and the minor programme.
        if (!refusal.isEmpty()) {
            QVERIFY(!saved);
            QCOMPARE(h->ui.texts(), QStringList{refusal});
            return;
        }
        QVERIFY(saved);
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        db::Record r = row(rows, stu, QStringLiteral("0502101"), 2010, 1, &st);
        QVERIFY(st.ok());
        QCOMPARE(r.text(QStringLiteral("LOG")), log);
        // "E" marks an added row; the change further down turns it into "D".
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("OFIS"));
        // Nobody typed this value: the form itself fills in "0".
        QCOMPARE(r.text(QStringLiteral("TEKNOT")), QStringLiteral("0"));

        // A change keeps the minor row's own LOG.
        fx->exec(QStringLiteral("UPDATE %1 SET LOG = 'OLD'").arg(grading::tableName(rows)));
        // Read again because r still holds the LOG from before the UPDATE, and the form is handed
        // this record to work on.
        r = row(rows, stu, QStringLiteral("0502101"), 2010, 1);
        h->ui.handlers[form] = [&](QDialog *dlg) {
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(courseRowForm(h->ctx, rows, engine::Mode::Change, r, {2010, 2}));
        r = row(rows, stu, QStringLiteral("0502101"), 2010, 1);
        // The main major's row gets its log text again in place of "OLD"; the minor programme's
        // expected text is empty, so "OLD" has to survive.
        QCOMPARE(r.text(QStringLiteral("LOG")), log.isEmpty() ? QStringLiteral("OLD") : log);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));

        // Deletion: the row goes with its deletion-log row of the table's label.
        QVERIFY(courseRowForm(h->ctx, rows, engine::Mode::Delete, r, {2010, 2}));
        row(rows, stu, QStringLiteral("0502101"), 2010, 1, &st);
        // The read has to fail with exactly this code, since another error would not prove that
        // the row is gone.
        QCOMPARE(st.code, int(db::RecordNotFound));
        // Year and term stand together without a separator: "20101" is 2010, term 1, followed by
        // the student number and the course code.
        QCOMPARE(logRows(), QStringList{label + QStringLiteral("|20101-20090502001-0502101")});
    }

    // A refused unit keeps the main form open and closes the twins' forms; the twins
    // check the department's equivalence code, as their searches do.
    void unitCheckByEquivalenceCode_data()
    {
        QTest::addColumn<CourseRows>("rows");
        QTest::addColumn<QString>("form");
        // True where the refusal also shuts the window; in each case the message is the same and
        // nothing is saved.
        QTest::addColumn<bool>("closes");
        QTest::newRow("main") << CourseRows::Main << "DNOTISLEM" << false;
        QTest::newRow("main major") << CourseRows::MainMajor << "ANADALISLEM" << true;
        QTest::newRow("minor") << CourseRows::Minor << "YANDALISLEM" << true;
    }
    void unitCheckByEquivalenceCode()
    {
        QFETCH(CourseRows, rows);
        QFETCH(QString, form);
        QFETCH(bool, closes);
        // The number 2009 10 03 004 names unit 10 just like this user, but its department has the
        // code "1103". The twins go by the code, see unit 11 and refuse.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 10);
        bool open = false;
        h->ui.handlers[form] = [&](QDialog *dlg) {
            fillNew(dlg, moved);
            // Without a staff number the main form would stop at its own message first, as in
            // formVariants(), and the unit check would not be reached.
            retype(dlg, QStringLiteral("DNOT:SINIFKOD"), QStringLiteral("1234"));
            click(dlg, QStringLiteral("KAYIT"));
            // Has to be worked out while the dialog is alive. A closed refusal is both Rejected
            // and hidden; a window still showing, or one that was accepted, counts as open.
            open = dlg->result() != QDialog::Rejected || dlg->isVisible();
            return dlg->result();
        };
        QVERIFY(!courseRowForm(h->ctx, rows, engine::Mode::Add, db::Record(), {2010, 2}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        QCOMPARE(open, !closes);
        QCOMPARE(checkTwinNumber(h->ctx, CourseRows::Minor, moved), QStringLiteral("Bu öğrenciye erişemezsiniz..."));
        // A user of unit 11 reaches the student through the equivalence code.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 11);
        QVERIFY(checkTwinNumber(h->ctx, CourseRows::Minor, moved).isEmpty());
    }

    // The registration of the minor form is looked for in the user's unit only.
    void minorRegistrationInTheUsersUnit()
    {
        // Without a unit the registration is found wherever it is. With one it must match the
        // student's unit: 5 finds it, 7 does not.
        QVERIFY(DONEMKAYITVAR(h->ctx, StudentNumber::fromTextLenient(stu), 2010, 1));
        QVERIFY(DONEMKAYITVAR(h->ctx, StudentNumber::fromTextLenient(stu), 2010, 1, 5));
        QVERIFY(!DONEMKAYITVAR(h->ctx, StudentNumber::fromTextLenient(stu), 2010, 1, 7));
    }

    // A deletion whose deletion-log row cannot be written leaves the table as it was; a
    // failed stamped put closes the main-major form without a message.
    void failedDeletionLeavesTheRow_data()
    {
        QTest::addColumn<CourseRows>("rows");
        QTest::addColumn<QString>("form");
        QTest::newRow("main major") << CourseRows::MainMajor << "ANADALISLEM";
        QTest::newRow("minor") << CourseRows::Minor << "YANDALISLEM";
    }
    void failedDeletionLeavesTheRow()
    {
        QFETCH(CourseRows, rows);
        QFETCH(QString, form);
        // The last argument sends the row to the table under test, so one body serves both twins.
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), {}, grading::tableName(rows));
        // "OLD" marks the state before the deletion. The SQL column USRNAME is what the record
        // gives as USERNAME at the end of this test.
        fx->exec(QStringLiteral("UPDATE %1 SET LOG = 'OLD', USRNAME = 'OLD'").arg(grading::tableName(rows)));
        ExpectedFaults tableGone; // the failure this test provokes
        // With its table gone the deletion-log row cannot be written, so the form's deletion fails
        // after it has begun.
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.SILFILE1")).ok());
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        h->ui.handlers[form] = [&](QDialog *dlg) {
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(!courseRowForm(h->ctx, rows, engine::Mode::Delete, row(rows, stu, QStringLiteral("0502101"), 2010, 1), {2010, 2}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        db::Status st;
        const db::Record after = row(rows, stu, QStringLiteral("0502101"), 2010, 1, &st);
        QVERIFY(st.ok());
        // The row's existence alone would not show a half-done deletion: had the user's stamp
        // stayed behind, "OFIS" would stand here instead of "OLD".
        QCOMPARE(after.text(QStringLiteral("USERNAME")), QStringLiteral("OLD"));
    }
    void failedStampedPutClosesTheMainMajorForm()
    {
        gradetest::Marks m;
        // 77 only serves to mark this row: failWrites() below makes writes to ANADAL1 fail where
        // NUMBASNOT is 77.
        m.basnot = 77;
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m, QStringLiteral("ogr.ANADAL1"));
        // Comes after the row has been added, because the failure would otherwise hit the
        // fixture's own insert.
        fx->failWrites(QStringLiteral("ogr.ANADAL1"), QStringLiteral("NUMBASNOT"), 77);
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        h->ui.handlers[QStringLiteral("ANADALISLEM")] = [&](QDialog *dlg) {
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(!courseRowForm(h->ctx, CourseRows::MainMajor, engine::Mode::Delete,
                               row(CourseRows::MainMajor, stu, QStringLiteral("0502101"), 2010, 1), {2010, 2}));
        // Unlike a deletion-log row that cannot be written, which shows a message, this failure is
        // told by the return value alone.
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        row(CourseRows::MainMajor, stu, QStringLiteral("0502101"), 2010, 1, &st);
        QVERIFY(st.ok());
        // The stamped put comes before the deletion-log row, so a failure there leaves the log
        // empty.
        QVERIFY(logRows().isEmpty());
    }

    // ------------------------------------------------------------ the twins' lists

    // The main major's lines: marks as stored, the result word, no other table, no colours.
    void mainMajorLinesAsStored()
    {
        gradetest::Marks m;
        m.vize = QStringLiteral("U");
        m.basnot = 40;
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m, QStringLiteral("ogr.ANADAL1"));
        fx->row(moved, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m, QStringLiteral("ogr.ANADAL1"));
        fx->row(QStringLiteral("20090502009"), QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"), QStringLiteral("I"), m,
                QStringLiteral("ogr.ANADAL1")); // no identity row
        // Gives the stored rows a second letter that differs from the first, so that the check for
        // "CC" below shows which one is listed.
        fx->exec(QStringLiteral("UPDATE ogr.ANADAL1 SET SONUC = 'KALDI', YHARFNOT = 'FF'"));
        // A make-up result for the same student, course and term. The main major's list must
        // ignore it, so "BB" may not appear.
        fx->result("butnot", stu, QStringLiteral("0502101"), 2010, 1, "3.00", QStringLiteral("BB"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        // The third value picks the search: 1 by student number, 2 by course. By number, year and
        // term are 0 and set no limit, as the row of 2010/1 is found.
        ListRequest byNumber{stu, QString(), 1, 0, 0, CourseRows::MainMajor};
        QVector<CourseLine> l;
        QVERIFY(loadCourseLines(h->ctx, byNumber, &l).ok());
        QCOMPARE(l.size(), 1);
        QCOMPARE(l[0].CHAARANOT, QStringLiteral("U"));
        QCOMPARE(l[0].SONUC, QStringLiteral("KALDI"));
        QCOMPARE(l[0].HARFNOT, QStringLiteral("CC"));
        QCOMPARE(l[0].STIL1, 0);
        // BILGI names the other side of the search: the course when listing a student, the student
        // when listing a course.
        QCOMPARE(l[0].BILGI, QStringLiteral("Ders 0502101"));
        ListRequest byCourse{QString(), QStringLiteral("0502101"), 2, 2010, 1, CourseRows::MainMajor};
        QVERIFY(loadCourseLines(h->ctx, byCourse, &l).ok());
        QCOMPARE(l.size(), 2); // the row without its student is left out
        QCOMPARE(l[0].BILGI, QStringLiteral("Ayşe Yılmaz"));
        sameWhenKeptInAFile(byCourse, l);
        // Access by the course's department: a user of unit 10 sees none of it.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 10);
        // `moved` has unit 10 in its number, yet its row is hidden too, because the course 0502101
        // belongs to unit 5.
        QVERIFY(loadCourseLines(h->ctx, byCourse, &l).ok());
        QVERIFY(l.isEmpty());
    }

    // The minor programme's overlay: single course over summer over make-up over the row;
    // "BUT" only from a make-up row, the summer columns "0" without a summer row.
    void minorOverlayPrecedence()
    {
        gradetest::Marks m;
        // 40 and the "30" below are the row's own marks, chosen to differ from those of the
        // overlay tables so that each expected value has one source.
        m.basnot = 40;
        m.but = QStringLiteral("30");
        // Three courses for three cases: 101 gets a make-up and a single-course result, 102 a
        // summer result, 103 nothing.
        for (const char *code : {"0502101", "0502102", "0502103"})
            fx->row(stu, QString::fromLatin1(code), 2004, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m, QStringLiteral("ogr.YANDAL1"));
        // This letter comes out as the line's SONUC below, not as its HARFNOT.
        fx->exec(QStringLiteral("UPDATE ogr.YANDAL1 SET YHARFNOT = 'DD'"));
        fx->result("butnot", stu, QStringLiteral("0502101"), 2004, 1, "2.00", QStringLiteral("CC"));
        // No WHERE is needed here or in the two updates below, as each of these tables holds one
        // row at that point.
        fx->exec(QStringLiteral("UPDATE ogr.butnot SET NUMBASNOT = 70, BUTNOT = 65"));
        fx->result("teknot", stu, QStringLiteral("0502101"), 2004, 1, "3.50", QStringLiteral("BA"));
        fx->exec(QStringLiteral("UPDATE ogr.teknot SET NUMBASNOT = 85, TEKNOT = 88"));
        fx->result("YAZ", stu, QStringLiteral("0502102"), 2004, 1, "3.00", QStringLiteral("BB"));
        fx->exec(QStringLiteral("UPDATE ogr.YAZ SET BASNOT = 80, VIZE = 75, FINALL = 82"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        QVector<CourseLine> l;
        QVERIFY(loadCourseLines(h->ctx, {stu, QString(), 1, 0, 0, CourseRows::Minor}, &l).ok());
        // The checks by index rely on the lines coming in course order: l[0] is 101, l[1] is 102
        // and l[2] is 103.
        QCOMPARE(l.size(), 3);
        // Make-up and single course: the single course's values, the make-up's mark.
        QCOMPARE(l[0].CHAYILSONU, QStringLiteral("65"));
        // Three values compete: 40 from the row, 70 from the make-up and 85 from the single
        // course, which wins.
        QCOMPARE(l[0].NUMBASNOT, Decimal(85));
        QCOMPARE(l[0].HARFNOT, QStringLiteral("BA"));
        // TD carries the single course's own mark, from the TEKNOT column; the line without such a
        // result has a zero Decimal.
        QCOMPARE(l[0].TD, Decimal(88));
        QCOMPARE(l[0].YZBSNOT, QStringLiteral("0"));
        QCOMPARE(l[0].STIL1, 1);
        QCOMPARE(l[0].SONUC, QStringLiteral("DD"));
        QCOMPARE(l[0].STIL2, 3);
        // Summer only (no 2005 limit): its letter; no make-up row: a blank "BUT".
        QCOMPARE(l[1].HARFNOT, QStringLiteral("BB"));
        QCOMPARE(l[1].YZBSNOT, QStringLiteral("80"));
        QCOMPARE(l[1].CHAYILSONU, QString());
        // A summer result replaces the letter but not this mark: its 80 stands in YZBSNOT, and the
        // row's 40 stays.
        QCOMPARE(l[1].NUMBASNOT, Decimal(40));
        // Nothing else: the row's own grade.
        QCOMPARE(l[2].HARFNOT, QStringLiteral("FF"));
        QCOMPARE(l[2].TD, Decimal());
        sameWhenKeptInAFile({stu, QString(), 1, 0, 0, CourseRows::Minor}, l);
        // A user of unit 7 lists none of a unit-5 student's rows by number.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 7);
        QVERIFY(loadCourseLines(h->ctx, {stu, QString(), 1, 0, 0, CourseRows::Minor}, &l).ok());
        QVERIFY(l.isEmpty());
    }

    // The search windows' checks: the main major's keep the window open, the minor
    // programme's close it without a search; both refuse another unit's student.
    void searchChecks_data()
    {
        QTest::addColumn<CourseRows>("rows");
        QTest::addColumn<bool>("byCourse");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // One step short of a full entry: a course code has seven digits and a student number
        // eleven, so five and ten are refused.
        QTest::newRow("minor short code") << CourseRows::Minor << true << "05021" << "Ders kodunu girin lütfen...";
        QTest::newRow("minor number 10") << CourseRows::Minor << false << "2009050200" << "Öğrenci numarasını girin lütfen...";
        QTest::newRow("minor other unit") << CourseRows::Minor << false << moved << "Bu öğrenciye erişemezsiniz...";
        QTest::newRow("major short code") << CourseRows::MainMajor << true << "05021" << "Lütfen Ders Kodunu Doğru Girin...";
        QTest::newRow("major number 10") << CourseRows::MainMajor << false << "2009050200"
                                         << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("major other unit") << CourseRows::MainMajor << false << moved << "Bu öğrenciye erişemezsiniz...";
        // The empty message marks the one entry that has to be accepted.
        QTest::newRow("major own unit") << CourseRows::MainMajor << false << stu << "";
    }
    void searchChecks()
    {
        QFETCH(CourseRows, rows);
        QFETCH(bool, byCourse);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Unit 5 owns `stu`, while `moved` falls to unit 11 by its department's code and is
        // refused.
        login(QStringLiteral("OFIS"), QStringLiteral("01"), 5);
        // Built before the handler is set, because the handler is registered under this window's
        // own name.
        const engine::SearchWindow sw = byCourse ? twinCourseSearch(rows) : twinNumberSearch(rows);
        bool closed = false;
        h->ui.handlers[sw.window] = [&](QDialog *dlg) {
            retype(dlg, byCourse ? QStringLiteral("SCR:DERSKOD") : QStringLiteral("SCR:OGRNO"), typed);
            click(dlg, QStringLiteral("BKABUL"));
            // Read inside the handler, straight after BKABUL, while the dialog still exists.
            closed = !dlg->isVisible() || dlg->result() != 0;
            return dlg->result();
        };
        engine::SearchValues v;
        const bool accepted = engine::runSearchWindow(h->ctx, sw, &v);
        if (message.isEmpty()) {
            QVERIFY(accepted);
            QVERIFY(h->ui.texts().isEmpty());
            return;
        }
        // In both programmes a refused entry counts as not accepted; they differ only in whether
        // the window was closed by the button.
        QVERIFY(!accepted);
        QCOMPARE(h->ui.texts(), QStringList{message});
        QCOMPARE(closed, rows == CourseRows::Minor);
    }
};

QTEST_MAIN(TestCourseRows)
#include "test_courserows.moc"
