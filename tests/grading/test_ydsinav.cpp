// Foreign-language exam results: the right, the deadlines and the completeness of the
// selection, the four lists and their filters, the results each entry gives, every write
// with its stamp, a failed write, and the entry grid moving on row after row.

#include "gradefixture.h"
#include "grading/ydsinav_window.h"
#include "grading/ydsinav.h"
#include "testkit.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;

// Lets QtTest carry the enum through addColumn<LanguageExam>() and QFETCH, which pass values as
// QVariant; without it the data-driven tests on the exam kind would not compile.
Q_DECLARE_METATYPE(ogris::grading::LanguageExam)

namespace {
// The same course as in selection() and assignment(): 00, 03 and 101 joined. All three must change
// together, or the lists and the right no longer match the seeded rows.
const QString course = QStringLiteral("0003101");
// The three numbers differ in their last digits, which matters because courseRow() finds its row
// by SIRNUM alone.
const QString a = QStringLiteral("20110201001");
const QString b = QStringLiteral("20110201002");
const QString c = QStringLiteral("20110201003");
// A fixed day, given to the clock in init(). The expected texts depend on it: 19/11/2012 for the
// missed deadline and 20/11/2012 in the LOG stamp.
const QDate today(2012, 11, 20);
} // namespace

// QtTest calls init() and cleanup() around each test function and each of its data rows, so no row
// sees what another wrote. A test seeds through the helpers, checks fx->ok(), calls the grading
// functions with h->ctx, then compares the returned value and often the stored row as well.
class TestYdsinav : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the harness's database, so it must go first; being declared after h, it is also
    // destroyed before it.
    std::unique_ptr<gradetest::Fixture> fx;

    // Seeds the term's parameter row with pass mark 50 and weights 40/60/60, the numbers behind
    // the success marks expected in writes_data(). An empty QVariant leaves a deadline NULL, which
    // means no deadline.
    void parameters(const QVariant &atarih, const QVariant &ftarih)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.PARAMETRE1"));
        r.set(QStringLiteral("BIRKODU"), 0).set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1)
            .set(QStringLiteral("HOMINNOT"), 50).set(QStringLiteral("HASY"), 40).set(QStringLiteral("HFSY"), 60).set(QStringLiteral("HBSY"), 60)
            .set(QStringLiteral("ATARIH"), atarih).set(QStringLiteral("FTARIH"), ftarih).set(QStringLiteral("BTARIH"), QVariant());
        fx->add(r);
    }
    // Gives the staff number the right to course 00-03-101 in 2012/1. The logged-in user is 30401
    // in every test, so another number here leaves that user without the right.
    void assignment(const QString &sicil)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSOGRETIM1"));
        r.set(QStringLiteral("SICILNO"), sicil).set(QStringLiteral("DBIRKOD"), 0).set(QStringLiteral("DBOLKOD"), 3).set(QStringLiteral("DKOD"), 101)
            .set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("SUBE"), QStringLiteral("2"));
        fx->add(r);
    }
    // Seeds one course row of 2012/1. The marks go in as text, so a test can store letters or
    // numbers that the entry check would refuse.
    void courseRow(const QString &ogrno, const QString &vize, const QString &final, const QString &but, const QString &sonuc,
                   const QString &ilk = QStringLiteral("I"))
    {
        gradetest::Marks m;
        m.vize = vize;
        m.final = final;
        m.but = but;
        fx->row(ogrno, course, 2012, 1, "0.00", QString(), ilk, m);
        // The result is set by a second statement after the insert. It matches on SIRNUM only, so
        // two students sharing a serial number would both be changed.
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SONUC = ? WHERE SIRNUM = ?"), {sonuc, StudentNumber::fromTextLenient(ogrno).SIRNUM});
    }
    // The course parts are text with their leading zeros, as typed in the window. A practical
    // value of 1 keeps students with a midterm U in the final and make-up lists; the default 2
    // leaves them out.
    static LanguageSelection selection(LanguageExam e, int practical = 2)
    {
        LanguageSelection s;
        s.AKTYIL = 2012;
        s.DONEM = 1;
        s.DBIRKOD = QStringLiteral("00");
        s.DBOLKOD = QStringLiteral("03");
        s.DKOD = QStringLiteral("101");
        s.exam = e;
        s.practical = practical;
        return s;
    }
    // Reduces a list to its student numbers in the order returned, so comparing it with a
    // QStringList checks the order as well as the members.
    QStringList listed(const LanguageSelection &s)
    {
        QStringList out;
        for (const LanguageLine &l : listLanguageExam(h->ctx, s).lines)
            out << l.ogr.text();
        return out;
    }
    // Reads the row from the database anew, so a check on it proves what was stored and not what
    // the list line holds in memory.
    db::Record storedRow(const QString &ogrno)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSALMA1")));
        // The key columns have to be filled before get(), which looks the row up by them.
        GradeKey{StudentNumber::fromTextLenient(ogrno), 2012, 1, CourseCode::fromTextLenient(course)}.setInto(r);
        h->db->get(r);
        return r;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        // Stands before the first use of *h->db, which the fixture on the next line needs.
        OGRIS_REQUIRE_DB(*h);
        fx = std::make_unique<gradetest::Fixture>(*h->db);
        // This name is expected at the start of the LOG text in writes().
        h->ctx.kul.GIRISADI = h->ctx.kul.USERNAME = QStringLiteral("HOCA");
        h->ctx.kul.STATU = QStringLiteral("00");
        h->ctx.kul.BIRKODU = 0;
        // Must equal the number that tests pass to assignment() when the user is meant to have the
        // right.
        h->ctx.kul.SICILNO = QStringLiteral("30401");
        // Ten in the morning, not midnight: the row "assigned, deadline today" thereby shows that
        // a deadline holds through its day and is not compared as a moment at 00:00.
        h->ctx.clock.setNow(QDateTime(today, QTime(10, 0)));
        // Unit 2, department 1 is the one inside the student numbers (2011-02-01-...).
        fx->department(2, 1, QStringLiteral("0201"));
        fx->student(a, QStringLiteral("1"));
        fx->student(b, QStringLiteral("1"));
        fx->student(c, QStringLiteral("1"));
        fx->offer(course, 2012, 1, "2");
        // The fixture gathers its errors instead of stopping, so one check after the seeding
        // covers the calls above. A failure here keeps the test function from running on
        // half-seeded tables.
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
    }
    void cleanup()
    {
        // The fixture goes before the harness because it works on the harness's database.
        fx.reset();
        h.reset();
    }

    // The right, the deadline (today allowed, yesterday refused), a common course taken,
    // empty fields and a missing parameter row refused with the window left open.
    void selectionChecks_data()
    {
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QDate>("deadline");
        QTest::addColumn<bool>("withParameters");
        QTest::addColumn<QString>("dkod");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("message");
        // The deadline equals the clock's day, the last day still accepted; an accepted selection
        // carries no message.
        QTest::newRow("assigned, deadline today") << "30401" << today << true << "101" << int(LanguageCheck::Ok) << "";
        QTest::newRow("no assignment") << "99999" << today << true << "101" << int(LanguageCheck::Closes)
                                       << "BU DERSE SİZİN BİLGİ GİRME HAKKINIZ YOK....";
        // One day late: 20/11/2012 less one day is 19/11/2012, and the message names the deadline,
        // not today. The outcome is Closes, unlike the missing parameter row below, which is
        // Stays.
        QTest::newRow("deadline yesterday") << "30401" << today.addDays(-1) << true << "101" << int(LanguageCheck::Closes)
                                            << "Arasınav Sonuçlarının Son Giriş Tarihi:19/11/2012";
        // An invalid date stands for a NULL deadline in a parameter row that does exist, which is
        // accepted.
        QTest::newRow("no deadline") << "30401" << QDate() << true << "101" << int(LanguageCheck::Ok) << "";
        QTest::newRow("no parameter row") << "30401" << QDate() << false << "101" << int(LanguageCheck::Stays)
                                          << "Parametre Tablosunda Biriminiz Kaydı Bulunumadı";
    }
    void selectionChecks()
    {
        QFETCH(QString, sicil);
        QFETCH(QDate, deadline);
        QFETCH(bool, withParameters);
        QFETCH(QString, dkod);
        QFETCH(int, outcome);
        QFETCH(QString, message);
        // The assignment is seeded for the row's staff number while the user stays 30401, so with
        // 99999 an assignment exists but belongs to somebody else.
        assignment(sicil);
        // An invalid QDate is turned into an empty QVariant so that the column becomes NULL and
        // does not receive an invalid date value.
        if (withParameters)
            parameters(deadline.isValid() ? QVariant(deadline) : QVariant(), QVariant());
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        LanguageSelection s = selection(LanguageExam::Midterm);
        s.DKOD = dkod;
        const LanguageCheck chk = checkLanguageSelection(h->ctx, s);
        QCOMPARE(int(chk.outcome), outcome);
        QCOMPARE(chk.message, message);
    }
    void emptyCourseFieldStaysOpen()
    {
        assignment(QStringLiteral("30401"));
        parameters(QVariant(), QVariant());
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        // The teaching assignment of course 00-03-000 does not exist: the right comes first.
        LanguageSelection s = selection(LanguageExam::Final);
        // The same selection is checked twice, and only the assignments change in between. The
        // first answer is the missing right, although the field is empty too, which fixes the
        // order of the two checks.
        s.DKOD.clear();
        QCOMPARE(checkLanguageSelection(h->ctx, s).message, noRightText);
        // With an assignment of it, the empty number is refused and the window stays.
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSOGRETIM1"));
        // Course number 0 is what the empty field is looked up as: once this assignment exists,
        // the right is found and the check gets as far as the empty field.
        r.set(QStringLiteral("SICILNO"), QStringLiteral("30401")).set(QStringLiteral("DBIRKOD"), 0).set(QStringLiteral("DBOLKOD"), 3)
            .set(QStringLiteral("DKOD"), 0).set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1);
        fx->add(r);
        const LanguageCheck chk = checkLanguageSelection(h->ctx, s);
        QCOMPARE(int(chk.outcome), int(LanguageCheck::Stays));
        QCOMPARE(chk.message, incompleteText);
    }

    // ------------------------------------------------------------ lists

    void listsAndFilters()
    {
        // The three rows split the filters: a failed with a midterm U, b passed without a make-up
        // mark, c passed and holds a make-up mark of 55.
        courseRow(a, QStringLiteral("U"), QStringLiteral("40"), QString(), QStringLiteral("KALDI"));
        courseRow(b, QStringLiteral("70"), QStringLiteral("80"), QString(), QStringLiteral("GEÇTİ"));
        courseRow(c, QStringLiteral("60"), QStringLiteral("30"), QStringLiteral("55"), QStringLiteral("GEÇTİ"));
        fx->row(QStringLiteral("20110201009"), course, 2012, 1, "0.00", QString()); // no identity row
        fx->row(QStringLiteral("20110201008"), course, 2012, 1, "0.00", QString(), QStringLiteral("A")); // exempt by status
        // This student does get an identity row, so the status A is the one reason left for being
        // missing from the lists.
        fx->student(QStringLiteral("20110201008"), QStringLiteral("1"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        // Midterm and success lists: the same whatever the practical-failure choice.
        QCOMPARE(listed(selection(LanguageExam::Midterm, 1)), (QStringList{a, b, c}));
        QCOMPARE(listed(selection(LanguageExam::Midterm, 2)), (QStringList{a, b, c}));
        QCOMPARE(listed(selection(LanguageExam::Success, 2)), (QStringList{a, b, c}));
        // The final: a midterm U is listed only with "1:Evet".
        QCOMPARE(listed(selection(LanguageExam::Final, 1)), (QStringList{a, b, c}));
        // Student a drops out through the midterm U; b and c have numeric midterms and stay.
        QCOMPARE(listed(selection(LanguageExam::Final, 2)), (QStringList{b, c}));
        // The make-up: failed or already holding a make-up mark.
        QCOMPARE(listed(selection(LanguageExam::MakeUp, 1)), (QStringList{a, c}));
        // b is out for having passed with no make-up mark, a for the midterm U. c stays although
        // passed, because a make-up mark is already there and may need correcting.
        QCOMPARE(listed(selection(LanguageExam::MakeUp, 2)), QStringList{c});
        const LanguageList l = listLanguageExam(h->ctx, selection(LanguageExam::MakeUp, 2));
        // In the make-up list P1 is the midterm and P2 the make-up mark; c's final of 30 appears
        // in neither.
        QCOMPARE(l.lines.first().P1, QStringLiteral("60"));
        QCOMPARE(l.lines.first().P2, QStringLiteral("55"));
        QCOMPARE(l.lines.first().OGRADI, QStringLiteral("Ayşe"));
    }

    // ------------------------------------------------------------ results

    void outcomes_data()
    {
        QTest::addColumn<LanguageExam>("exam");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("midterm");
        QTest::addColumn<bool>("passFail");
        QTest::addColumn<QString>("sondur");
        QTest::addColumn<int>("basnot");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<int>("hasy");
        // A weighted midterm settles nothing yet: success mark 0 and an empty result, whatever was
        // typed.
        QTest::newRow("midterm weighted") << LanguageExam::Midterm << "75" << "" << false << "" << 0 << "" << 40;
        QTest::newRow("midterm pass/fail") << LanguageExam::Midterm << "75" << "" << true << "" << 75 << "GEÇTİ" << 40;
        // Below the threshold of 50 a pass/fail midterm gives success mark 0, not the 45 typed.
        QTest::newRow("midterm pass/fail below") << LanguageExam::Midterm << "45" << "" << true << "" << 0 << "KALDI" << 40;
        QTest::newRow("midterm G weighted") << LanguageExam::Midterm << "G" << "" << false << "G" << 0 << "" << 40;
        QTest::newRow("midterm G pass/fail") << LanguageExam::Midterm << "G" << "" << true << "G" << 0 << "KALDI" << 40;
        // The letter is typed in lower case and comes back in upper case; M gives its own result
        // even where the course is weighted.
        QTest::newRow("midterm M") << LanguageExam::Midterm << "m" << "" << false << "M" << 0 << "MUAF" << 40;
        // 0.40 x 80 + 0.60 x 45 = 59, which is above 50, yet the result is a fail because the
        // final itself is below the threshold.
        QTest::newRow("final below the threshold") << LanguageExam::Final << "45" << "80" << false << "" << 59 << "KALDI" << 40;
        QTest::newRow("final passes") << LanguageExam::Final << "60" << "80" << false << "" << 68 << "GEÇTİ" << 40;
        // A letter midterm weighs as 0: 0.60 x 70 = 42.
        QTest::newRow("final letter midterm") << LanguageExam::Final << "70" << "D" << false << "" << 42 << "KALDI" << 40;
        // A letter entry weighs as 0 while the midterm still counts: 0.40 x 70 = 28.
        QTest::newRow("make-up G") << LanguageExam::MakeUp << "G" << "70" << false << "G" << 28 << "KALDI" << 40;
        // With pass/fail the midterm is ignored: the mark is the 55 typed, where weighting would
        // give 0.40 x 70 + 0.60 x 55 = 61.
        QTest::newRow("make-up pass/fail") << LanguageExam::MakeUp << "55" << "70" << true << "" << 55 << "GEÇTİ" << 40;
        // 0.45 x 51 + 0.55 x 50 = 50.45: 50.5 to one decimal, 51 as a whole number.
        QTest::newRow("half away from zero") << LanguageExam::Final << "50" << "51" << false << "" << 51 << "GEÇTİ" << 45;
        QTest::newRow("success number") << LanguageExam::Success << "49" << "" << false << "" << 49 << "KALDI" << 40;
        QTest::newRow("success letter") << LanguageExam::Success << "d" << "" << false << "D" << 0 << "KALDI" << 40;
    }
    void outcomes()
    {
        QFETCH(LanguageExam, exam);
        QFETCH(QString, entry);
        QFETCH(QString, midterm);
        QFETCH(bool, passFail);
        QFETCH(QString, sondur);
        QFETCH(int, basnot);
        QFETCH(QString, sonuc);
        QFETCH(int, hasy);
        // The parameters are filled by hand, so the arithmetic is tested without a parameter row.
        // The weights add up to 100: hasy 45 gives 45 and 55.
        LanguageParameters p;
        p.found = true;
        p.threshold = Decimal(50);
        p.midtermWeight = Decimal(hasy);
        p.finalWeight = Decimal(100 - hasy);
        p.makeUpWeight = Decimal(100 - hasy);
        const LanguageOutcome o = languageOutcome(exam, entry, midterm, passFail, p);
        QCOMPARE(o.SONDUR, sondur);
        QCOMPARE(o.NUMBASNOT, Decimal(basnot));
        QCOMPARE(o.SONUC, sonuc);
    }

    // An empty return means the entry is accepted, otherwise it is the message to show. A number
    // out of range and a text that is neither number nor known letter get different messages; an
    // empty entry counts as the latter.
    void entryChecks()
    {
        QCOMPARE(checkLanguageEntry(QStringLiteral("101")), markRangeText0);
        QCOMPARE(checkLanguageEntry(QStringLiteral("x")), dmugText);
        QCOMPARE(checkLanguageEntry(QString()), dmugText);
        QVERIFY(checkLanguageEntry(QStringLiteral("0")).isEmpty());
        QVERIFY(checkLanguageEntry(QStringLiteral("u")).isEmpty());
    }

    // Each exam writes its own column (a typed 0 as "0"), the end status, success mark and
    // result, stamped 'D' with the audit path.
    void writes_data()
    {
        QTest::addColumn<LanguageExam>("exam");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("basnot");
        QTest::addColumn<QString>("sonuc");
        // The seeded row starts as KALDI, so the empty result expected here shows that a weighted
        // midterm clears an earlier result.
        QTest::newRow("midterm 0") << LanguageExam::Midterm << "0" << "CHAARANOT" << "0" << 0 << "";
        // The midterm seeded in writes() is 70: 0.40 x 70 + 0.60 x 60 = 64.
        QTest::newRow("final") << LanguageExam::Final << "60" << "CHAYARIYIL" << "60" << 64 << "GEÇTİ";
        QTest::newRow("make-up") << LanguageExam::MakeUp << "u" << "CHAYILSONU" << "U" << 28 << "KALDI";
        // The success mark has no text column of its own, so the column name is empty and writes()
        // checks NUMBASNOT instead.
        QTest::newRow("success") << LanguageExam::Success << "85" << "" << "" << 85 << "GEÇTİ";
    }
    void writes()
    {
        QFETCH(LanguageExam, exam);
        QFETCH(QString, entry);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(int, basnot);
        QFETCH(QString, sonuc);
        parameters(QVariant(), QVariant());
        courseRow(a, QStringLiteral("70"), QString(), QString(), QStringLiteral("KALDI"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        LanguageList l = listLanguageExam(h->ctx, selection(exam, 1));
        QCOMPARE(l.lines.size(), 1);
        // The line is passed along with the selection because the write also brings it up to date;
        // the last check of this test reads the new result from it.
        const LanguageWrite w = enterLanguageResult(h->ctx, selection(exam, 1), l.lines[0], entry);
        QVERIFY2(w.saved, qPrintable(w.message));
        const db::Record r = storedRow(a);
        if (!column.isEmpty())
            QCOMPARE(r.text(column), stored);
        QCOMPARE(r.decimal(QStringLiteral("NUMBASNOT")), Decimal(basnot));
        QCOMPARE(r.text(QStringLiteral("SONUC")), sonuc);
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("HOCA&20/11/2012&YDSINAV(PUTUPD)"));
        QCOMPARE(l.lines[0].SONUC, sonuc);
    }

    // The first and second exam weigh in the row's midterm: a midterm outside 0-100 is named
    // and nothing is worked out of it or written; 0 and 100 are taken.
    void midtermOutsideItsRange_data()
    {
        QTest::addColumn<LanguageExam>("exam");
        QTest::addColumn<QString>("midterm");
        QTest::addColumn<bool>("refused");
        QTest::newRow("final, midterm 150") << LanguageExam::Final << "150" << true;
        QTest::newRow("final, midterm -5") << LanguageExam::Final << "-5" << true;
        QTest::newRow("make-up, midterm 101") << LanguageExam::MakeUp << "101" << true;
        // 100 and 0 are the ends of the accepted range; these rows guard against a check that
        // shuts out the limits.
        QTest::newRow("final, midterm 100") << LanguageExam::Final << "100" << false;
        QTest::newRow("final, midterm 0") << LanguageExam::Final << "0" << false;
    }
    void midtermOutsideItsRange()
    {
        QFETCH(LanguageExam, exam);
        QFETCH(QString, midterm);
        QFETCH(bool, refused);
        parameters(QVariant(), QVariant());
        courseRow(a, midterm, QString(), QString(), QStringLiteral("KALDI"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        LanguageList l = listLanguageExam(h->ctx, selection(exam, 1));
        QCOMPARE(l.lines.size(), 1);
        // 60 is a valid entry, so a refusal can come only from the stored midterm.
        const LanguageWrite w = enterLanguageResult(h->ctx, selection(exam, 1), l.lines[0], QStringLiteral("60"));
        const db::Record r = storedRow(a);
        if (!refused) {
            QVERIFY2(w.saved, qPrintable(w.message));
            return;
        }
        QVERIFY(!w.saved);
        QCOMPARE(w.message, a + QStringLiteral(" numaralı öğrencinin 0003101 dersi (2012/1), CHAARANOT: \"%1\" 0 ile 100 arasında olmalı").arg(midterm));
        // The exam's own column, the success mark, the result and the stamp must still be as
        // seeded: a refusal may not leave a half-written row.
        QCOMPARE(r.text(exam == LanguageExam::Final ? QStringLiteral("CHAYARIYIL") : QStringLiteral("CHAYILSONU")), QString());
        QCOMPARE(r.decimal(QStringLiteral("NUMBASNOT")), Decimal());
        QCOMPARE(r.text(QStringLiteral("SONUC")), QStringLiteral("KALDI"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QString());
    }

    // A failed write shows the driver's code and the line shows the row as stored.
    void failedWriteRefillsTheLine()
    {
        parameters(QVariant(), QVariant());
        courseRow(a, QStringLiteral("70"), QString(), QString(), QStringLiteral("KALDI"));
        // The 77 given here is also the mark typed below, so the write of the success mark runs
        // into the failure.
        fx->failWrites(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("NUMBASNOT"), 77);
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        LanguageList l = listLanguageExam(h->ctx, selection(LanguageExam::Success));
        const LanguageWrite w = enterLanguageResult(h->ctx, selection(LanguageExam::Success), l.lines[0], QStringLiteral("77"));
        QVERIFY(!w.saved);
        QCOMPARE(w.message, QString::number(w.status.code));
        // The stored success mark, not the 77 typed: after a failure the line must not show a mark
        // the database never took.
        QCOMPARE(l.lines[0].P1, QStringLiteral("0"));
        QCOMPARE(l.lines[0].SONUC, QStringLiteral("KALDI"));
        QCOMPARE(storedRow(a).decimal(QStringLiteral("NUMBASNOT")), Decimal());
    }

    // The grid: Enter writes the row and moves on; after the last row the first again.
    void enterMovesOnAndWraps()
    {
        parameters(QVariant(), QVariant());
        courseRow(a, QString(), QString(), QString(), QString());
        courseRow(b, QString(), QString(), QString(), QString());
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        QList<int> rows;
        // Registered before languageList() is called, under the name of the dialog it drives. It
        // collects rows by reference for the checks after the dialog has ended.
        h->ui.handlers[QStringLiteral("LISTEIZLE")] = [&](QDialog *w) {
            auto *grid = find<QTableView>(w, QStringLiteral("LISTE"));
            for (const char *mark : {"55", "65", "75"}) {
                // Fetched anew for each mark, since the editor belongs to the current cell and
                // Enter moves that cell.
                auto *e = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
                // Leaving early keeps rows short, so the comparison after the dialog fails instead
                // of the test crashing on a null editor.
                if (!e || e->objectName() != u"NOTGIR")
                    return 0;
                // On the third pass the grid is back at a row already holding 55; selecting the
                // text makes the typed 75 replace it.
                e->selectAll();
                QTest::keyClicks(e, QString::fromLatin1(mark));
                QTest::keyClick(e, Qt::Key_Return);
                rows << grid->currentIndex().row();
            }
            return 1;
        };
        grading::languageList(h->ctx, selection(LanguageExam::Midterm));
        // The rows reached after each Enter: 55 goes into row 0 and moves to 1, 65 into row 1 and
        // wraps to 0, 75 into row 0 again. Hence a ends with 75, not 55, and b with 65.
        QCOMPARE(rows, (QList<int>{1, 0, 1}));
        QCOMPARE(storedRow(a).text(QStringLiteral("CHAARANOT")), QStringLiteral("75"));
        QCOMPARE(storedRow(b).text(QStringLiteral("CHAARANOT")), QStringLiteral("65"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after the
// class for the slots to be found and linked.
QTEST_MAIN(TestYdsinav)
#include "test_ydsinav.moc"
