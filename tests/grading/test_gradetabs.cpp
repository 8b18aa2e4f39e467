// The routines of the grade tabs: the counted terms under each lock code and registration
// type, the cumulative GPAs of the letter decisions, the search checks and modes, the GPA
// list with its stores and stamps, the bulk tab's counters, marks and trail, the typed
// SELECT texts on their read-only connection, a failing student in the stores, and rows
// deleted by another desk while the stores run.

#include "gradefixture.h"
#include "db/freequery.h"
#include "grading/gradelookups.h"
#include "grading/gradetabs.h"
#include "grading/groupstore.h"
#include "grading/scales.h"
#include "readonlylogin.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;

namespace {

const QString A = QStringLiteral("20090502001");  // unit 05, department 02
const QString B = QStringLiteral("20100503001");  // department 05/03 (same equivalence code), type 4
const QString C = QStringLiteral("20100503002");  // department 05/03
const QString G = QStringLiteral("20105101001");  // a graduate school mapped to 0502
const QString O = QStringLiteral("20090701005");  // unit 07

void login(Harness &h, const QString &name, int unit)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2011;
    h.ctx.scr.DONEM = 2;
}

// Departments, students, registrations (2010 term 2 frozen for A), one course row per term
// of A, the lock code of unit 5.
void university(Fixture &f, const QString &lock = QStringLiteral("00"))
{
    f.department(5, 2, QStringLiteral("0502"));
    f.department(5, 3, QStringLiteral("0502"));
    f.department(51, 1, QStringLiteral("0502"));
    f.department(7, 1, QStringLiteral("0701"));
    f.student(A, QStringLiteral("1"));
    f.student(B, QStringLiteral("4"));
    f.student(C, QStringLiteral("1"));
    f.student(G, QStringLiteral("1"));
    f.student(O, QStringLiteral("1"));
    f.parameter(5, 2011, 2, lock);
    const QList<std::tuple<int, int, const char *>> ops{{2009, 1, "K01"}, {2009, 2, "Y01"}, {2010, 1, "Y01"},
                                                         {2010, 2, "D01"}, {2011, 1, "Y01"}, {2011, 2, "Y01"}};
    int n = 0;
    for (const auto &[y, t, code] : ops) {
        f.operation(A, y, t, QString::fromLatin1(code), QDate(y, t == 1 ? 9 : 2, 10));
        const QString course = QStringLiteral("0502%1").arg(100 + ++n);
        f.offer(course, y, t, "3");
        f.row(A, course, y, t, "3.00", QStringLiteral("BB"));
    }
}

QStringList termsOf(const QList<GpaListEntry> &l)
{
    QStringList out;
    for (const GpaListEntry &e : l)
        out << QStringLiteral("%1-%2").arg(e.AKTYIL).arg(e.DONEM);
    return out;
}
QStringList termsOf(const QList<LetterEntry> &l)
{
    QStringList out;
    for (const LetterEntry &e : l)
        out << QStringLiteral("%1-%2").arg(e.AKTYIL).arg(e.DONEM);
    return out;
}
QStringList numbersOf(const QList<TabStudent> &l)
{
    QStringList out;
    for (const TabStudent &s : l)
        out << s.OGR_NUM();
    return out;
}

TabStudent entry(const QString &ogrno, const QString &lock, const QString &kaysek = QStringLiteral("1"))
{
    TabStudent s;
    s.ogr = StudentNumber::fromTextLenient(ogrno);
    s.KILIT = lock;
    s.KAYSEK = kaysek;
    s.AD_SOY = QStringLiteral("Ayşe Yılmaz");
    return s;
}

void gano(Fixture &f, const QString &ogrno, int y, int t, const char *ag, const char *mg, const QString &usr = {})
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    f.exec(QStringLiteral("INSERT INTO ogr.gano (AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM, KRETOP, AOTOP, DGANO, AGANO, MGANO, USR) "
                          "VALUES (?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)"),
           {y, t, s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, ag, mg, usr});
}

db::Record ganoRow(Harness &h, const QString &ogrno, int y, int t)
{
    db::Record r(h.db->table(QStringLiteral("ogr.gano")));
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    r.set(QStringLiteral("AKTYIL"), y).set(QStringLiteral("DONEM"), t).set(QStringLiteral("KAYYIL"), s.KAYYIL)
        .set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD).set(QStringLiteral("SIRNUM"), s.SIRNUM);
    h.db->get(r);
    return r;
}

int count(Harness &h, const QString &table)
{
    QVariant v;
    h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table, {}, &v);
    return v.toInt();
}

// The university with C registered in 2010 and taking two courses that term.
void twoCoursesOfC(Fixture &f)
{
    university(f);
    f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
    f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
    f.row(C, QStringLiteral("0502102"), 2010, 1, "2.00", QStringLiteral("CC"));
}

// The letters of A and C decided again, ready to store.
LetterRunResult lettersOfAAndC(Harness &h)
{
    int counter = 0;
    return reevaluateLetters(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, {}, &counter);
}

// A list longer than the runs' slices: two students of department 05/03, more than a slice
// of 05/02, two more of 05/03; each registered in 2011-2
// with one course row, BB and CC in turn. A classmate between the first two, with his row,
// is not on the list (the first slice reads 05/03 from its first student to its third).
QList<TabStudent> manyStudents(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.department(5, 3, QStringLiteral("0502"));
    f.parameter(5, 2011, 2, QStringLiteral("00"));
    f.offer(QStringLiteral("0502101"), 2011, 2, "3");
    const int many = 5 * studentKeyBatch + 3;
    QList<TabStudent> students;
    auto add = [&](int department, int sequence, bool listed = true) {
        const QString no = QStringLiteral("201005%1%2").arg(department, 2, 10, QLatin1Char('0')).arg(sequence, 3, 10, QLatin1Char('0'));
        const bool odd = students.size() % 2;
        f.student(no, QStringLiteral("1"));
        f.operation(no, 2011, 2, QStringLiteral("K01"), QDate(2011, 2, 10));
        f.row(no, QStringLiteral("0502101"), 2011, 2, odd ? "2.00" : "3.00", odd ? QStringLiteral("CC") : QStringLiteral("BB"));
        if (listed)
            students << entry(no, QStringLiteral("00"));
    };
    add(3, 1);
    add(3, 2, false);
    add(3, 3);
    for (int i = 1; i <= many; ++i)
        add(2, i);
    add(3, 4);
    add(3, 5);
    return students;
}

// An entry as a list kept in a file writes it: every field.
template <typename T>
QByteArray bytesOf(const T &e)
{
    QByteArray b;
    QDataStream out(&b, QIODevice::WriteOnly);
    out << e;
    return b;
}

} // namespace

#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("Q"), 0);                                                                                   \
    Fixture f(*h.db)
#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

class TestGradeTabs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Which registered terms count, for the GPA list and for the letters, and which stored
    // GPA row the letters are decided with.
    void countedTermsAndDecisionGpas_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<QString>("kaysek");
        QTest::addColumn<bool>("exceptions");
        QTest::addColumn<QStringList>("gpaTerms");
        QTest::addColumn<QStringList>("letterTerms");
        QTest::addColumn<QString>("gt"); // AGANO used
        const QStringList all{QStringLiteral("2009-1"), QStringLiteral("2009-2"), QStringLiteral("2010-1"), QStringLiteral("2011-1"),
                              QStringLiteral("2011-2")};
        const QStringList before{QStringLiteral("2009-1"), QStringLiteral("2009-2"), QStringLiteral("2010-1")};
        const QStringList but2{QStringLiteral("2009-1"), QStringLiteral("2009-2"), QStringLiteral("2010-1"), QStringLiteral("2011-1")};
        QStringList renewedBefore = before;
        renewedBefore << QStringLiteral("2010-2");
        QTest::newRow("00: every term, the working term's row") << "00" << "1" << true << all << all << "2.70";
        QTest::newRow("12: years before, the last row before") << "12" << "1" << true << before << before << "2.10";
        QTest::newRow("02: all but term 2 of the year") << "02" << "1" << true << but2 << but2 << "2.50";
        QTest::newRow("other: every term, the last row") << "11" << "1" << true << all << all << "2.70";
        QTest::newRow("type 8 ignores the lock") << "12" << "8" << true << before << all << "2.70";
        QTest::newRow("type 8 without the exceptions") << "12" << "8" << false << before << before << "2.10";
        QTest::newRow("type 5 renews the years before") << "12" << "5" << true << before << renewedBefore << "2.10";
        QTest::newRow("type 5 without the exceptions") << "00" << "5" << false << all << all << "2.70";
    }
    void countedTermsAndDecisionGpas()
    {
        QFETCH(QString, lock);
        QFETCH(QString, kaysek);
        QFETCH(bool, exceptions);
        QFETCH(QStringList, gpaTerms);
        QFETCH(QStringList, letterTerms);
        QFETCH(QString, gt);
        FIXTURE(h, f);
        university(f);
        // The frozen term 2010-2 has a course row too: it counts only when renewed by type 5.
        gano(f, A, 2010, 1, "2.10", "2.20");
        gano(f, A, 2011, 1, "2.50", "2.60");
        gano(f, A, 2011, 2, "2.70", "2.80");
        REQUIRE_FIXTURE(f);
        int say = 0;
        const GpaListResult g = gpaList(h.ctx, {entry(A, lock, kaysek)}, {false, false}, &say);
        QVERIFY(g.status.ok());
        QCOMPARE(termsOf(g.entries), gpaTerms);
        QCOMPARE(say, int(gpaTerms.size()));
        int counter = 0;
        LetterRunOptions opt;
        opt.typeExceptions = exceptions;
        const LetterRunResult l = reevaluateLetters(h.ctx, {entry(A, lock, kaysek)}, opt, &counter);
        QVERIFY(l.status.ok());
        QCOMPARE(termsOf(l.entries), letterTerms);
        QCOMPARE(counter, 1);
        QCOMPARE(l.entries.first().AGANO, d(gt.toLatin1().constData()));
    }

    // Every course row in the locked working year: no letter is re-decided, and the run
    // knows it was the lock (the tab says so instead of showing an empty list).
    void lockLeavesEveryRowOut_data()
    {
        QTest::addColumn<QString>("lock");
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("locked");
        QTest::newRow("12: the working year locked") << "12" << 0 << 2;
        QTest::newRow("02: term 2 locked, term 1 decided") << "02" << 1 << 1;
        QTest::newRow("00: nothing locked") << "00" << 2 << 0;
    }
    void lockLeavesEveryRowOut()
    {
        QFETCH(QString, lock);
        QFETCH(int, entries);
        QFETCH(int, locked);
        FIXTURE(h, f);
        university(f);
        f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE AKTYIL < 2011"));
        REQUIRE_FIXTURE(f);
        int counter = 0;
        const LetterRunResult l = reevaluateLetters(h.ctx, {entry(A, lock)}, {}, &counter);
        QVERIFY(l.status.ok());
        QCOMPARE(int(l.entries.size()), entries);
        QCOMPARE(l.lockedRows, locked);
        QCOMPARE(l.lockedBy, locked > 0 ? lock : QString());
        if (locked > 0)
            QVERIFY(termLockNotice(l.lockedBy, 2011).contains(QStringLiteral("(kilit \"%1\")").arg(lock)));
    }

    void studentWithoutGpaRowsIsDecidedWithZero()
    {
        FIXTURE(h, f);
        university(f);
        REQUIRE_FIXTURE(f);
        int counter = 5;
        const LetterRunResult l = reevaluateLetters(h.ctx, {entry(A, QStringLiteral("00"))}, {}, &counter);
        QCOMPARE(l.entries.size(), 5);
        QCOMPARE(counter, 6);
        const LetterEntry &e = l.entries.first();
        QCOMPARE(e.AGANO, Decimal());
        QCOMPARE(e.MGANO, Decimal());
        QCOMPARE(e.NUM, Decimal(6));
        QCOMPARE(e.S, 1LL);
        QCOMPARE(e.HARFNOT, QStringLiteral("BB"));
        QCOMPARE(e.VHARFNOT, QString());
        QVERIFY(!e.YHARFNOT.isEmpty());
        QCOMPARE(e.DER_KOD, QStringLiteral("0502101"));
        QVERIFY(l.lastQuery.contains(QStringLiteral("AKTYIL  = 2011 AND DONEM= 2")));
    }

    // A course row whose mark is no mark (below 0 or above 100, in any mark column the
    // decision reads) is not decided: it is named once in the run's refusals, no letter is
    // listed or stored for it, and the student's other rows are decided and stored. 0, 100
    // and a result code are decided as before.
    void markOutsideItsRange_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown"); // the value as the refusal names it; empty: decided
        QTest::newRow("final 150") << "CHAYARIYIL" << QVariant(QStringLiteral("150")) << "150";
        QTest::newRow("midterm -5") << "CHAARANOT" << QVariant(QStringLiteral("-5")) << "-5";
        QTest::newRow("make-up 101") << "CHAYILSONU" << QVariant(QStringLiteral("101")) << "101";
        QTest::newRow("single course 150") << "TEKNOT" << QVariant(QStringLiteral("150")) << "150";
        QTest::newRow("success mark 150") << "NUMBASNOT" << QVariant(150) << "150";
        QTest::newRow("success mark -5") << "NUMBASNOT" << QVariant(-5) << "-5";
        QTest::newRow("summer mark 100.5") << "YAZ" << QVariant(100.5) << "100.5";
        QTest::newRow("summer mark -5") << "YAZ" << QVariant(-5.0) << "-5";
        QTest::newRow("final 100") << "CHAYARIYIL" << QVariant(QStringLiteral("100")) << "";
        QTest::newRow("midterm 0") << "CHAARANOT" << QVariant(QStringLiteral("0")) << "";
        QTest::newRow("success mark 100") << "NUMBASNOT" << QVariant(100) << "";
        QTest::newRow("summer mark 100") << "YAZ" << QVariant(100.0) << "";
        QTest::newRow("final a code") << "CHAYARIYIL" << QVariant(QStringLiteral("U")) << "";
    }
    void markOutsideItsRange()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        FIXTURE(h, f);
        university(f);
        REQUIRE_FIXTURE(f);
        int counter = 0;
        const int every = int(reevaluateLetters(h.ctx, {entry(A, QStringLiteral("00"))}, {}, &counter).entries.size());
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET %1 = ? WHERE DKOD = 105").arg(column), {value});
        REQUIRE_FIXTURE(f);

        const LetterRunResult l = reevaluateLetters(h.ctx, {entry(A, QStringLiteral("00"))}, {}, &counter);
        QVERIFY(l.status.ok());
        const bool refused = !shown.isEmpty();
        QCOMPARE(l.refused, refused ? QStringList{A + QStringLiteral(" numaralı öğrencinin 0502105 dersi (2011/1), %1: \"%2\" 0 ile 100 arasında olmalı")
                                                          .arg(column, shown)}
                                    : QStringList());
        QCOMPARE(int(l.entries.size()), every - (refused ? 1 : 0));
        QCOMPARE(std::count_if(l.entries.cbegin(), l.entries.cend(), [](const LetterEntry &e) { return e.DKOD == 105; }), refused ? 0 : 1);

        // The store writes the letters listed; the refused row keeps what it held.
        QVERIFY(storeLetters(h.ctx, l.entries, QStringLiteral("yhnkaydet")).failures.isEmpty());
        QVariant stored;
        QVERIFY(h.db->scalar(QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE DKOD = 105"), {}, &stored).ok());
        QCOMPARE(stored.toString().contains(QStringLiteral("yhnkaydet")), !refused);
        QVERIFY(h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%yhnkaydet'"), {}, &stored).ok());
        QCOMPARE(stored.toInt(), int(l.entries.size()));
    }

    void searchChecks_data()
    {
        QTest::addColumn<int>("tab"); // 0 GPA, 1 letters
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("ogrno"); // one student when not empty
        QTest::addColumn<QString>("year");  // year filter when not empty
        QTest::addColumn<int>("bir");       // department or unit when > -1
        QTest::addColumn<int>("bol");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("lock");
        const QString refused = QStringLiteral(" Bu Öğrenciye Erişim Hakkınız Yok...");
        QTest::newRow("short number") << 0 << "U5" << 5 << "2009050200" << "" << -1 << 0 << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..." << "";
        QTest::newRow("number with a letter") << 1 << "U5" << 5 << "2009050200X" << "" << -1 << 0 << "Öğrenci Numarası Sayısal Bir Değer Olmalıdır..." << "";
        QTest::newRow("student of another unit") << 0 << "U7" << 7 << A << "" << -1 << 0 << QString(QStringLiteral("U7") + refused) << "";
        QTest::newRow("own student") << 0 << "U5" << 5 << A << "" << -1 << 0 << "" << "11";
        QTest::newRow("unit 0 reaches a student") << 1 << "U0" << 0 << A << "" << -1 << 0 << "" << "11";
        QTest::newRow("Q reaches any student") << 0 << "Q" << 7 << A << "" << -1 << 0 << "" << "11";
        QTest::newRow("no lock row") << 0 << "Q" << 0 << O << "" << -1 << 0 << "prm:kilit eksik" << "99";
        QTest::newRow("year without a department") << 0 << "U5" << 5 << "" << "2009" << -1 << 0 << "LÜTFEN BÖLÜM SEÇİNİZ.." << "";
        QTest::newRow("short year") << 1 << "U5" << 5 << "" << "209" << 5 << 2 << "LÜTFEN KAYIT YILI GİRİNİZ.." << "";
        QTest::newRow("no unit chosen") << 0 << "U5" << 5 << "" << "" << 0 << 0 << "LÜTFEN BÖLÜM SEÇİNİZ.." << "";
        QTest::newRow("department of another unit") << 0 << "U7" << 7 << "" << "" << 5 << 2 << "Sadece Kendi Biriminize Ait Bölümleri Seçebilirsiniz..." << "";
        QTest::newRow("another unit, GPA tab") << 0 << "U7" << 7 << "" << "" << 5 << 0 << "Sadece Kendi Biriminizi Seçebilirsiniz..." << "";
        QTest::newRow("another unit, letter tab") << 1 << "U7" << 7 << "" << "" << 5 << 0 << "Sadece Kendi Biriminize Ait Bölümleri Seçebilirsiniz..." << "";
        QTest::newRow("unit 0 runs a department") << 0 << "U0" << 0 << "" << "2009" << 5 << 3 << "" << "11";
        QTest::newRow("own whole unit") << 1 << "U5" << 5 << "" << "" << 5 << 0 << "" << "11";
        QTest::newRow("nothing chosen at start") << 0 << "Q" << 0 << "" << "" << -1 << 0 << "prm:kilit eksik" << "99";
    }
    void searchChecks()
    {
        QFETCH(int, tab);
        QFETCH(QString, user);
        QFETCH(int, unit);
        QFETCH(QString, ogrno);
        QFETCH(QString, year);
        QFETCH(int, bir);
        QFETCH(int, bol);
        QFETCH(QString, message);
        QFETCH(QString, lock);
        FIXTURE(h, f);
        university(f, QStringLiteral("11"));
        REQUIRE_FIXTURE(f);
        login(h, user, unit);
        StudentSearch s;
        s.oneStudent = !ogrno.isEmpty();
        s.ogrno = ogrno;
        s.yearFilter = !year.isEmpty();
        s.yearText = year;
        s.byUnit = bir > -1;
        s.BIRKOD = std::max(bir, 0);
        s.BOLKOD = bol;
        QString unitCode, gotLock;
        QCOMPARE(checkStudentSearch(h.ctx, tab ? GradeTab::Letters : GradeTab::Gpa, s, &unitCode, &gotLock), message);
        if (!lock.isEmpty())
            QCOMPARE(gotLock, lock);
        if (tab == 0 && message.isEmpty())
            QCOMPARE(unitCode, QStringLiteral("05"));
    }

    void studentSearches_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("below");
        QTest::addColumn<int>("bir"); // -1: no department or unit
        QTest::addColumn<int>("bol");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QString>("message");
        const QString closing = QStringLiteral("Ganosu hesaplanacak öğrenciler tespit edildi...");
        QTest::newRow("by number") << "Q" << 0 << A << "" << false << -1 << 0 << QStringList{A} << "";
        QTest::newRow("type 4 by number") << "Q" << 0 << B << "" << false << -1 << 0 << QStringList{B} << "";
        QTest::newRow("missing number") << "Q" << 0 << "20090502999" << "" << false << -1 << 0 << QStringList{}
                                        << "20090502999 nolu öğrencinin kimlik bilgisi bulunamadı...(dersnot_ogrbul)";
        QTest::newRow("every department of the code") << "Q" << 0 << "" << "" << false << 5 << 2 << QStringList{A, C} << "";
        QTest::newRow("code with entry year") << "Q" << 0 << "" << "2010" << false << 5 << 2 << QStringList{C} << "";
        QTest::newRow("a unit") << "U0" << 0 << "" << "" << false << 5 << 0 << QStringList{A, C} << closing;
        QTest::newRow("a unit before 2010") << "U0" << 0 << "" << "2010" << true << 5 << 0 << QStringList{A} << closing;
        QTest::newRow("everyone, unit 99 reached without a graduate school") << "U0" << 0 << "" << "" << false << -1 << 0 << QStringList{A, C, O, QStringLiteral("20109901001")}
                                                          << closing;
        QTest::newRow("own unit of a user") << "U7" << 7 << "" << "" << false << -1 << 0 << QStringList{O} << closing;
    }
    void studentSearches()
    {
        QFETCH(QString, user);
        QFETCH(int, unit);
        QFETCH(QString, ogrno);
        QFETCH(QString, year);
        QFETCH(bool, below);
        QFETCH(int, bir);
        QFETCH(int, bol);
        QFETCH(QStringList, found);
        QFETCH(QString, message);
        FIXTURE(h, f);
        university(f);
        // A unit numbered above the graduate schools is reached only while none is met.
        f.department(99, 1, QStringLiteral("9901"));
        f.student(QStringLiteral("20109901001"), QStringLiteral("1"));
        REQUIRE_FIXTURE(f);
        login(h, user, unit);
        StudentSearch s;
        s.oneStudent = !ogrno.isEmpty();
        s.ogrno = ogrno;
        s.yearFilter = !year.isEmpty();
        s.yearText = year;
        s.yearBelow = below;
        s.byUnit = bir > -1;
        s.BIRKOD = std::max(bir, 0);
        s.BOLKOD = bol;
        // Without a graduate-school student the scan reaches unit 99.
        if (QByteArray(QTest::currentDataTag()) != "everyone, unit 99 reached without a graduate school")
            f.exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE BIRKOD = 99"));
        else
            f.exec(QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE BIRKOD = 51"));
        const StudentList l = findStudents(h.ctx, GradeTab::Gpa, s, QStringLiteral("00"));
        QVERIFY(l.status.ok());
        QCOMPARE(numbersOf(l.students), found);
        QCOMPARE(l.message, message);
        for (int i = 0; i < l.students.size(); ++i) {
            QCOMPARE(l.students[i].NUM, i + 1);
            QCOMPARE(l.students[i].KILIT, QStringLiteral("00"));
        }
        if (!l.students.isEmpty())
            QCOMPARE(l.students.first().AD_SOY, QStringLiteral("Ayşe Yılmaz"));
    }

    void graduateSchoolEndsTheUnitScan()
    {
        FIXTURE(h, f);
        university(f);
        f.department(99, 1, QStringLiteral("9901"));
        f.student(QStringLiteral("20109901001"), QStringLiteral("1"));
        REQUIRE_FIXTURE(f);
        login(h, QStringLiteral("U0"), 0);
        const StudentList l = findStudents(h.ctx, GradeTab::Letters, {}, QStringLiteral("00"));
        QCOMPARE(numbersOf(l.students), (QStringList{A, C, O}));
        QCOMPARE(l.message, QStringLiteral("Harfnotu değerlendirilecek öğrenciler tespit edildi..."));
    }

    // "GANO HESAPLA" writes the term values (keeping the stored cumulative values), "GANO
    // KAYDET" all five with its stamps; SAY counts on across runs.
    void gpaListAndItsStores()
    {
        FIXTURE(h, f);
        university(f);
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET NOT4 = 2.00, HARFNOT = 'CC' WHERE DKOD = 102"));
        f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET DERSKRE = 4 WHERE DKOD = 102"));
        gano(f, A, 2009, 1, "1.11", "1.22", QStringLiteral("T-AHMET&X&01/01/2010&old"));
        REQUIRE_FIXTURE(f);
        login(h, QStringLiteral("OFIS"), 0);
        int say = 0;
        const GpaListResult g = gpaList(h.ctx, {entry(A, QStringLiteral("00"))}, {}, &say);
        QVERIFY(g.failures.isEmpty());
        QCOMPARE(termsOf(g.entries).size(), 5);
        const GpaListEntry &e2 = g.entries.at(1); // 2009-2: 4 credits of CC after 3 of BB
        QCOMPARE(e2.KRETOP, d("4"));
        QCOMPARE(e2.AOTOP, d("8"));
        QCOMPARE(e2.DGANO, d("2"));
        QCOMPARE(e2.AGANO, d("2.43"));
        QCOMPARE(e2.MGANO, d("2.43"));
        QCOMPARE(e2.SAY, Decimal(2));

        db::Record r = ganoRow(h, A, 2009, 1);
        QCOMPARE(r.decimal(QStringLiteral("KRETOP")), d("3"));
        QCOMPARE(r.decimal(QStringLiteral("DGANO")), d("3"));
        QCOMPARE(r.decimal(QStringLiteral("AGANO")), d("1.11")); // not yet stored
        QVERIFY(r.text(QStringLiteral("LOG")).endsWith(QStringLiteral("GANO(GANODNM)")));
        QCOMPARE(ganoRow(h, A, 2010, 1).decimal(QStringLiteral("DGANO")), d("3"));

        const GpaStoreReport s = storeGpaList(h.ctx, g.entries, QStringLiteral("ganokaydet - dersnot"), false);
        QCOMPARE(s.stored, 5);
        r = ganoRow(h, A, 2009, 1);
        QCOMPARE(r.decimal(QStringLiteral("AGANO")), d("3"));
        QCOMPARE(r.text(QStringLiteral("USR")), QStringLiteral("T-AHMET&OFIS&07/03/2011&ganokaydet - dersnot"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("OFIS&07/03/2011&dersnot(GANOKYDT)"));
        r = ganoRow(h, A, 2009, 2);
        QCOMPARE(r.decimal(QStringLiteral("AGANO")), d("2.43"));

        const GpaListResult again = gpaList(h.ctx, {entry(A, QStringLiteral("00"))}, {false, false}, &say);
        QCOMPARE(again.entries.first().SAY, Decimal(6));
    }

    // The bulk tab: VAGANO, the 2007 marks and counters at the 1.80 edge.
    void bulkCounters()
    {
        GpaListResult r;
        auto add = [&r](const char *no, int y, int t, const char *vagano, const char *agano) {
            GpaListEntry e;
            e.OGR_NUM = QString::fromLatin1(no);
            e.AKTYIL = y;
            e.DONEM = t;
            e.VAGANO = d(vagano);
            e.AGANO = d(agano);
            r.entries << e;
        };
        add("20050502001", 2007, 1, "2.10", "1.75"); // changed, below 1.80
        add("20050502001", 2007, 2, "1.75", "1.70"); // the same student again
        add("20050502002", 2007, 1, "2.00", "1.80"); // changed, 1.80 itself
        add("20050502003", 2007, 1, "2.00", "2.00"); // unchanged
        add("20050502004", 2008, 1, "2.00", "1.00"); // not 2007
        markChanged2007(&r);
        QCOMPARE(r.GDEG, 2);
        QCOMPARE(r.GKS, 1);
        QStringList marks;
        for (const GpaListEntry &e : r.entries)
            marks << e.ISRT;
        QCOMPARE(marks, (QStringList{QStringLiteral("X"), QStringLiteral("X"), QStringLiteral("X"), QString(), QString()}));
    }

    void bulkRowsMarksAndTrail()
    {
        FIXTURE(h, f);
        f.student(QStringLiteral("20040502001"), QStringLiteral("1"));
        f.student(QStringLiteral("20060502001"), QStringLiteral("1"));
        f.row(QStringLiteral("20040502001"), QStringLiteral("0502101"), 2003, 1, "3.00", QStringLiteral("BB"), QStringLiteral("I"),
              {{}, {}, {}, {}, QStringLiteral("BB&X&01/01/2009&*old")});
        f.row(QStringLiteral("20040502001"), QStringLiteral("0502102"), 2008, 1, "3.00", QStringLiteral("BB"), QStringLiteral("I"),
              {{}, {}, {}, {}, QStringLiteral("T-AHMET")});
        f.row(QStringLiteral("20060502001"), QStringLiteral("0502103"), 2008, 1, "3.00", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);
        const ReadOnlyLogin reader(h);
        QVERIFY2(reader.status.ok(), qPrintable(reader.status.text));
        db::Status st;
        QList<BulkRow> rows = bulkRows(h.ctx, QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY KAYYIL, DKOD;"), &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(2).NUM, 3);
        QCOMPARE(rows.at(0).OGR_NUM, QStringLiteral("20040502001"));
        fillZeroMarks(rows);
        QCOMPARE(rows.at(0).YHN, QStringLiteral("EE")); // a term before 2005
        QCOMPARE(rows.at(1).YHN, QStringLiteral("FE")); // entered before 2005
        QCOMPARE(rows.at(2).YHN, QStringLiteral("FE"));
        QCOMPARE(rows.at(0).YN4, Grade::fromAnswer(HARFESKI(Decimal())).four);
        // A row deleted meanwhile is skipped.
        f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE DKOD = 103"));
        const GpaStoreReport s = storeBulkRows(h.ctx, rows);
        QVERIFY(s.failures.isEmpty());
        QCOMPARE(count(h, QStringLiteral("ogr.DERSALMA1")), 2);
        QStringList trails, letters;
        db::Cursor cur = h.db->query(QStringLiteral("SELECT TUSR, HARFNOT, LOG, NUMBASNOT FROM ogr.DERSALMA1 ORDER BY DKOD"));
        while (cur.next().ok()) {
            trails << cur.value(0).toString().trimmed();
            letters << cur.value(1).toString().trimmed();
            QCOMPARE(cur.value(2).toString().trimmed(), QStringLiteral("Q&07/03/2011&DERSNOT(?B4kydsql)"));
        }
        QCOMPARE(trails, (QStringList{QStringLiteral("BB&Q&07/03/2011&*?B4kydsql$D"), QStringLiteral("T-AHMET&Q&07/03/2011&*?B4kydsql$D")}));
        QCOMPARE(letters, (QStringList{QStringLiteral("EE"), QStringLiteral("FE")}));
    }

    void singleStatement_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("single");
        QTest::newRow("plain") << "SELECT * FROM ogr.KIMLIK1" << true;
        QTest::newRow("trailing end") << "SELECT * FROM ogr.KIMLIK1 ;  " << true;
        QTest::newRow("end inside quotes") << "SELECT * FROM ogr.KIMLIK1 WHERE OGRADI = ';x'" << true;
        QTest::newRow("comment") << "SELECT * FROM ogr.KIMLIK1 -- ; DELETE\n" << true;
        QTest::newRow("two statements") << "SELECT * FROM ogr.KIMLIK1; DELETE FROM ogr.KIMLIK1" << false;
        QTest::newRow("after a comment") << "SELECT 1 /* x */; DELETE FROM ogr.KIMLIK1" << false;
        QTest::newRow("open quote") << "SELECT ';" << false;
        QTest::newRow("empty") << " ; " << false;
    }
    void singleStatement()
    {
        QFETCH(QString, text);
        QFETCH(bool, single);
        QCOMPARE(db::isSingleStatement(text), single);
    }

    // Typed SELECT texts: what they list, and texts that would write or carry a second
    // statement are refused with nothing changed; only "Q" may send one.
    void typedQueries()
    {
        FIXTURE(h, f);
        university(f, QStringLiteral("12"));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.row(B, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = '50' WHERE DKOD = 102"));
        REQUIRE_FIXTURE(f);
        const ReadOnlyLogin reader(h);
        QVERIFY2(reader.status.ok(), qPrintable(reader.status.text));
        const int rowsBefore = count(h, QStringLiteral("ogr.DERSALMA1"));

        StudentList l = findStudentsByQuery(h.ctx, FreeSearch::Students,
                                            QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE BIRKOD = 5 ORDER BY SIRNUM DESC, KAYYIL"));
        QVERIFY(l.status.ok());
        QCOMPARE(numbersOf(l.students), (QStringList{C, A, B}));
        QCOMPARE(l.students.first().KILIT, QStringLiteral("12"));
        QCOMPARE(l.message, QStringLiteral("döngü bitmiştir...."));

        // Course rows: a row with a numeric midterm is passed over, a type-4 student left out,
        // a student met again after another is listed again.
        l = findStudentsByQuery(h.ctx, FreeSearch::CourseRowsGpa,
                                QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY AKTYIL, DONEM, KAYYIL, SIRNUM"));
        QVERIFY(l.status.ok());
        QCOMPARE(numbersOf(l.students), (QStringList{A, C, A}));
        l = findStudentsByQuery(h.ctx, FreeSearch::CourseRowsBulk,
                                QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
        QCOMPARE(numbersOf(l.students), (QStringList{A, B, C}));
        QVERIFY(l.message.isEmpty());

        for (const QString &text : {QStringLiteral("DELETE FROM ogr.DERSALMA1"),
                                    QStringLiteral("SELECT * FROM ogr.KIMLIK1; DELETE FROM ogr.DERSALMA1"),
                                    QStringLiteral("UPDATE ogr.DERSALMA1 SET HARFNOT = 'AA'"),
                                    QStringLiteral("SELECT * FROM ogr.NOSUCHTABLE")}) {
            h.ui.clear();
            l = findStudentsByQuery(h.ctx, FreeSearch::CourseRowsBulk, text);
            QVERIFY2(!l.status.ok(), qPrintable(text));
            QVERIFY(l.students.isEmpty());
            QCOMPARE(h.ui.shown.size(), 1);
            db::Status st;
            QVERIFY(bulkRows(h.ctx, text, &st).isEmpty());
            QVERIFY(!st.ok());
        }
        QCOMPARE(count(h, QStringLiteral("ogr.DERSALMA1")), rowsBefore);
        QVariant v;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE HARFNOT = 'AA'"), {}, &v);
        QCOMPARE(v.toInt(), 0);

        // The routines check the login themselves.
        login(h, QStringLiteral("OFIS"), 0);
        h.ui.clear();
        l = findStudentsByQuery(h.ctx, FreeSearch::Students, QStringLiteral("SELECT * FROM ogr.KIMLIK1"));
        QVERIFY(l.students.isEmpty());
        QCOMPARE(h.ui.shown.size(), 1);
        db::Status st;
        QVERIFY(bulkRows(h.ctx, QStringLiteral("SELECT * FROM ogr.DERSALMA1"), &st).isEmpty());
    }

    // A list longer than the slices the letter run reads and stores by: a few students of
    // one department, more than a slice of another, a few of the first again. Every student is decided from his own rows in list order, the counter and
    // the progress run on over the slices, and a student whose write fails in a later slice
    // of the store is the only one left. The list kept in a file (as the tab keeps it) holds
    // the same entries, and its store reads it back a slice at a time to the same end.
    void letterRunOverSlices_data()
    {
        QTest::addColumn<bool>("inFile");
        QTest::newRow("in memory") << false;
        QTest::newRow("in a file") << true;
    }
    void letterRunOverSlices()
    {
        QFETCH(bool, inFile);
        FIXTURE(h, f);
        const QList<TabStudent> students = manyStudents(f);
        const int n = int(students.size());
        const int failing = studentSlice + 50; // a student of the store's second slice
        f.failWrites(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("SIRNUM"), failing - 2);
        REQUIRE_FIXTURE(f);

        int counter = 0;
        QList<RunStep> steps;
        const LetterRunResult l = reevaluateLetters(h.ctx, students, {}, &counter, [&](const RunStep &s) { steps << s; });
        QVERIFY(l.status.ok());
        QCOMPARE(l.entries.size(), n);
        QCOMPARE(counter, n);
        for (int i = 0; i < n; ++i) {
            const LetterEntry &e = l.entries.at(i);
            QCOMPARE(e.OGR_NUM, students.at(i).OGR_NUM());
            QCOMPARE(e.NUM, Decimal(i + 1));
            QCOMPARE(e.HARFNOT, i % 2 ? QStringLiteral("CC") : QStringLiteral("BB"));
        }
        QCOMPARE(steps.size(), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(steps.at(i).done, i + 1);
        QCOMPARE(steps.last().total, n);
        QVERIFY(l.lastQuery.contains(QStringLiteral("BOLKOD= 3 AND SIRNUM= 5 ")));

        StoreReport s;
        if (inFile) {
            LetterEntries file;
            int again = 0;
            const LetterRunResult r = reevaluateLetters(h.ctx, students, {}, &again, file);
            QVERIFY(r.status.ok() && r.entries.isEmpty());
            QCOMPARE(r.lastQuery, l.lastQuery);
            QCOMPARE(file.size(), l.entries.size());
            for (int i = 0; i < n; ++i)
                QCOMPARE(bytesOf(file.at(i)), bytesOf(l.entries.at(i)));
            s = storeLetters(h.ctx, file, QStringLiteral("yhnkaydet"));
        } else {
            s = storeLetters(h.ctx, l.entries, QStringLiteral("yhnkaydet"));
        }
        QCOMPARE(s.stored, n - 1);
        QCOMPARE(s.failures.size(), 1);
        QVERIFY(s.failures.first().contains(students.at(failing - 1).OGR_NUM()));
        QVariant stored;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%yhnkaydet'"), {}, &stored);
        QCOMPARE(stored.toInt(), n - 1);
    }

    // The GPA list over the same slices: in a file it holds the entries of the list in
    // memory (their counter running on over the slices), and its store, read back a slice
    // at a time, stores every student but the one whose write fails in a later slice.
    void gpaRunOverSlices()
    {
        FIXTURE(h, f);
        const QList<TabStudent> students = manyStudents(f);
        const int n = int(students.size());
        const int failing = studentSlice + 50;
        f.failWrites(QStringLiteral("ogr.gano"), QStringLiteral("SIRNUM"), failing - 2);
        REQUIRE_FIXTURE(f);

        GpaListOptions opt;
        opt.storeTermValues = false;
        int say = 0;
        const GpaListResult g = gpaList(h.ctx, students, opt, &say);
        QVERIFY(g.status.ok());
        QCOMPARE(g.entries.size(), n);
        GpaEntries file;
        int again = 0;
        const GpaListResult r = gpaList(h.ctx, students, opt, &again, file);
        QVERIFY(r.status.ok() && r.entries.isEmpty());
        QCOMPARE(again, n);
        QCOMPARE(file.size(), g.entries.size());
        for (int i = 0; i < n; ++i)
            QCOMPARE(bytesOf(file.at(i)), bytesOf(g.entries.at(i)));
        QCOMPARE(file.at(n - 1).SAY, Decimal(n));

        const GpaStoreReport s = storeGpaList(h.ctx, file, QStringLiteral("ganokaydet - dersnot"), false);
        QCOMPARE(s.stored, n - 1);
        QCOMPARE(s.failures.size(), 1);
        QVERIFY(s.failures.first().startsWith(students.at(failing - 1).OGR_NUM()));
        QCOMPARE(count(h, QStringLiteral("ogr.gano")), n - 1);
    }

    // A student whose writes fail keeps his rows; the others are stored and the run goes on.
    void failingStudentInTheStores()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        gano(f, C, 2010, 1, "1.00", "1.00");
        f.failWrites(QStringLiteral("ogr.gano"), QStringLiteral("SIRNUM"), 2);
        REQUIRE_FIXTURE(f);
        int say = 0;
        const GpaListResult g = gpaList(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, {}, &say);
        QCOMPARE(g.failures.size(), 1);
        QVERIFY(g.failures.first().startsWith(C));
        QCOMPARE(h.ui.shown.size(), 1);
        QCOMPARE(ganoRow(h, A, 2011, 2).decimal(QStringLiteral("DGANO")), d("3"));
        h.ui.clear();
        const GpaStoreReport s = storeGpaList(h.ctx, g.entries, QStringLiteral("ganokaydet - dersnot"), false);
        QCOMPARE(s.stored, 5);
        QCOMPARE(s.failures.size(), 1);
        QCOMPARE(h.ui.shown.size(), 1);
        QCOMPARE(ganoRow(h, C, 2010, 1).decimal(QStringLiteral("AGANO")), d("1.00"));
        QCOMPARE(ganoRow(h, A, 2011, 2).decimal(QStringLiteral("AGANO")), d("3"));
    }

    // Rows another desk deletes between the run's read and its store: each such entry is
    // passed over, every other letter (of the same students too) is stored, and the entries
    // passed over come in one summary, no box per student.
    void rowsGoneBeforeTheLetterStore()
    {
        FIXTURE(h, f);
        twoCoursesOfC(f);
        REQUIRE_FIXTURE(f);
        const LetterRunResult l = lettersOfAAndC(h);
        QVERIFY(l.status.ok());
        const int rows = count(h, QStringLiteral("ogr.DERSALMA1"));
        QCOMPARE(l.entries.size(), rows - 1); // A's frozen term is not listed
        f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE KAYYIL = 2009 AND DKOD = 102"));
        f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND DKOD = 101"));

        const StoreReport s = storeLetters(h.ctx, l.entries, QStringLiteral("yhnkaydet"));
        QVERIFY(s.failures.isEmpty());
        QCOMPARE(s.stored, int(l.entries.size()) - 2);
        const QStringList missing{QStringLiteral("err:35 20090502001nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:0502102"),
                                  QStringLiteral("err:35 20100503002nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:0502101")};
        QCOMPARE(s.skipped, missing);
        QVERIFY(h.ui.shown.isEmpty());
        QCOMPARE(h.ui.summaries.size(), 1);
        QCOMPARE(h.ui.summaries.first().title, letterStoreTitle);
        QCOMPARE(h.ui.summaries.first().count(storeMissingKind), 2);
        QCOMPARE(h.ui.summaries.first().lines, missing);
        QVariant stored;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%yhnkaydet'"), {}, &stored);
        QCOMPARE(stored.toInt(), s.stored);
        QCOMPARE(count(h, QStringLiteral("ogr.DERSALMA1")), rows - 2); // nothing added back
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND TUSR LIKE '%yhnkaydet'"), {}, &stored);
        QCOMPARE(stored.toInt(), 1); // C's other letter
    }

    // Another desk changes or deletes a course row after its letter was decided: before the
    // store (a mark, the success mark, the letter: what the letter was decided from), or
    // between the store's read of the rows and its write (the row's history TUSR alone,
    // another column, or the whole row). That entry is passed over and named to be stored
    // again, the other desk's row stays as it left it, and every other letter (C's other
    // course, whose marks did not change, too) is stored in the same transaction.
    void rowChangedDuringTheLetterStore_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("beforeTheStore");
        QTest::addColumn<QString>("line");
        const QString changed = QStringLiteral("err:89 20100503002nolu öğrencinin kaydı bu arada başka bir kullanıcı tarafından "
                                               "değiştirildi; yeniden çalıştırınız...(YHNKYDT) derkod:0502101");
        QTest::newRow("history") << QStringLiteral("UPDATE ogr.DERSALMA1 SET TUSR = 'BASKA MASA' WHERE ") << false << changed;
        QTest::newRow("letter") << QStringLiteral("UPDATE ogr.DERSALMA1 SET HARFNOT = 'DD' WHERE ") << false << changed;
        QTest::newRow("mark") << QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '40' WHERE ") << false << changed;
        QTest::newRow("deleted") << QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE ") << false << changed;
        QTest::newRow("mark before the store") << QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '40' WHERE ") << true << changed;
        QTest::newRow("success mark before the store") << QStringLiteral("UPDATE ogr.DERSALMA1 SET NUMBASNOT = 55 WHERE ") << true << changed;
        QTest::newRow("4-point value before the store") << QStringLiteral("UPDATE ogr.DERSALMA1 SET NOT4 = 1.5 WHERE ") << true << changed;
        QTest::newRow("absence before the store") << QStringLiteral("UPDATE ogr.DERSALMA1 SET SONDUR = 'D' WHERE ") << true << changed;
    }
    void rowChangedDuringTheLetterStore()
    {
        QFETCH(QString, change);
        QFETCH(bool, beforeTheStore);
        QFETCH(QString, line);
        FIXTURE(h, f);
        twoCoursesOfC(f);
        REQUIRE_FIXTURE(f);
        const LetterRunResult l = lettersOfAAndC(h);
        QVERIFY(l.status.ok());
        std::unique_ptr<db::Database> other = reconnect(*h.db);
        QVERIFY(other);
        const QString row = QStringLiteral("KAYYIL = 2010 AND DKOD = 101");
        bool acted = beforeTheStore && other->exec(change + row).ok();
        QCOMPARE(acted, beforeTheStore);
        setLetterStoreSeam([&] {
            if (!acted)
                acted = other->exec(change + row).ok();
        });
        const StoreReport s = storeLetters(h.ctx, l.entries, QStringLiteral("yhnkaydet"));
        setLetterStoreSeam({});
        QVERIFY(acted);
        QVERIFY(s.failures.isEmpty());
        QCOMPARE(s.stored, int(l.entries.size()) - 1);
        QCOMPARE(s.skipped, QStringList{line});
        QCOMPARE(h.ui.texts(), QStringList{line});
        QVariant n;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%yhnkaydet'"), {}, &n);
        QCOMPARE(n.toInt(), s.stored);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE ") + row + QStringLiteral(" AND TUSR LIKE '%yhnkaydet'"), {}, &n);
        QCOMPARE(n.toInt(), 0);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND DKOD = 102 AND TUSR LIKE '%yhnkaydet'"), {}, &n);
        QCOMPARE(n.toInt(), 1);
    }

    // The same list stored a second time (the button pressed again) writes every letter
    // again: what the first store wrote is this desk's own, no other desk's change.
    void secondStoreOfTheSameListWritesAgain()
    {
        FIXTURE(h, f);
        twoCoursesOfC(f);
        REQUIRE_FIXTURE(f);
        const LetterRunResult l = lettersOfAAndC(h);
        QVERIFY(l.status.ok());
        for (const char *label : {"yhnkaydet", "yhnkaydet2"}) {
            const StoreReport s = storeLetters(h.ctx, l.entries, QString::fromLatin1(label));
            QVERIFY(s.failures.isEmpty());
            QVERIFY2(s.skipped.isEmpty(), qPrintable(s.skipped.join(QLatin1Char('\n'))));
            QCOMPARE(s.stored, int(l.entries.size()));
        }
        QVariant n;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%yhnkaydet2'"), {}, &n);
        QCOMPARE(n.toInt(), int(l.entries.size()));
        QVERIFY(h.ui.shown.isEmpty() && h.ui.summaries.isEmpty());
    }

    // Another desk changes a mark of C after the GPA list was made and before it is stored:
    // C's entries from that term on are passed over and named to be stored again (his
    // earlier terms, decided from rows that did not change, are stored), and A, whose rows
    // did not change, is stored whole.
    void markChangedBeforeTheGpaStore()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.operation(C, 2010, 2, QStringLiteral("Y01"), QDate(2011, 2, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.row(C, QStringLiteral("0502104"), 2010, 2, "3.00", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);
        int say = 0;
        const GpaListResult g = gpaList(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, {}, &say);
        QVERIFY(g.status.ok() && g.failures.isEmpty());
        const auto ofC = std::count_if(g.entries.cbegin(), g.entries.cend(), [](const GpaListEntry &e) { return e.OGR_NUM == C; });
        QCOMPARE(ofC, 2);
        std::unique_ptr<db::Database> other = reconnect(*h.db);
        QVERIFY(other);
        QVERIFY(other->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET NOT4 = 1.00, HARFNOT = 'DD' WHERE KAYYIL = 2010 AND DKOD = 104")).ok());

        const GpaStoreReport s = storeGpaList(h.ctx, g.entries, QStringLiteral("ganokaydet - dersnot"), false);
        QVERIFY(s.failures.isEmpty());
        const QString line = QStringLiteral("err:89 ") + C
                             + QStringLiteral(" NOLU ÖĞRENCİNİN DERS KAYITLARI BU ARADA BAŞKA BİR KULLANICI TARAFINDAN DEĞİŞTİRİLDİ; "
                                              "YENİDEN ÇALIŞTIRINIZ..(GANOKYDT) 2010-2");
        QCOMPARE(s.skipped, QStringList{line});
        QCOMPARE(s.stored, int(g.entries.size()) - 1);
        QCOMPARE(h.ui.texts(), QStringList{line});
        QVERIFY(ganoRow(h, C, 2010, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&ganokaydet - dersnot")));
        QVERIFY(!ganoRow(h, C, 2010, 2).text(QStringLiteral("USR")).endsWith(QStringLiteral("&ganokaydet - dersnot")));
        QVERIFY(ganoRow(h, A, 2011, 2).text(QStringLiteral("USR")).endsWith(QStringLiteral("&ganokaydet - dersnot")));

        // Made again, the list stores C's term from his current rows.
        h.ui.clear();
        const GpaListResult again = gpaList(h.ctx, {entry(C, QStringLiteral("00"))}, {}, &say);
        const GpaStoreReport t = storeGpaList(h.ctx, again.entries, QStringLiteral("ganokaydet - dersnot"), false);
        QVERIFY(t.skipped.isEmpty() && t.failures.isEmpty());
        QCOMPARE(ganoRow(h, C, 2010, 2).decimal(QStringLiteral("DGANO")), d("1"));
    }

    // The run that stores GPA rows and then letters, a slice of students at a time, writes
    // and lists the same as in one slice: the same rows, counters, lists and summary.
    void gpaAndLettersAcrossSlices()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.row(C, QStringLiteral("0502102"), 2010, 1, "3.00", QStringLiteral("BB"));
        gano(f, A, 2009, 1, "1.00", "1.00");
        gano(f, C, 2010, 1, "1.00", "1.00");
        // A refused row of each student, so that the summary has a line from each slice.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '150' WHERE DKOD IN (102, 105)"));
        REQUIRE_FIXTURE(f);

        struct Run {
            QStringList written, gpa, letters, summary;
            int say = 0, counter = 0, gpaStored = 0, lettersStored = 0;
        };
        const auto run = [&](int slice) {
            Run out;
            h.ui.summaries.clear();
            db::Transaction tx(*h.db);
            if (!tx.begin().ok())
                return out;
            GpaAndLetterOptions opt;
            opt.gpaLabel = QStringLiteral("GL");
            opt.letterLabel = QStringLiteral("HL");
            opt.slice = slice;
            GpaEntries gpa;
            LetterEntries letters;
            const GpaAndLetters r = storeGpaAndLetters(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, opt,
                                                       &out.say, &out.counter, {}, &gpa, &letters);
            out.gpaStored = r.gpaStore.stored;
            out.lettersStored = r.letterStore.stored;
            for (const GpaListEntry &e : gpa.mid(0, gpa.size()))
                out.gpa << QStringLiteral("%1 %2 %3-%4 %5 %6").arg(e.SAY.toString(), e.OGR_NUM).arg(e.AKTYIL).arg(e.DONEM).arg(e.AGANO.toString(), e.MGANO.toString());
            for (const LetterEntry &e : letters.mid(0, letters.size()))
                out.letters << QStringLiteral("%1/%2 %3 %4 %5-%6 %7 %8")
                                   .arg(e.NUM.toString())
                                   .arg(e.S)
                                   .arg(e.OGR_NUM, e.DER_KOD)
                                   .arg(e.AKTYIL)
                                   .arg(e.DONEM)
                                   .arg(e.YHARFNOT, e.AGANO.toString());
            for (const char *sql : {"SELECT KAYYIL, SIRNUM, AKTYIL, DONEM, KRETOP, AOTOP, DGANO, AGANO, MGANO, USR, LOG FROM ogr.gano "
                                    "ORDER BY KAYYIL, SIRNUM, AKTYIL, DONEM",
                                    "SELECT KAYYIL, SIRNUM, DKOD, AKTYIL, DONEM, YHARFNOT, TUSR, LOG FROM ogr.DERSALMA1 "
                                    "ORDER BY KAYYIL, SIRNUM, DKOD, AKTYIL, DONEM"}) {
                db::Cursor cur = h.db->query(QString::fromLatin1(sql));
                const int columns = QString::fromLatin1(sql).section(QStringLiteral(" FROM "), 0, 0).count(QLatin1Char(',')) + 1;
                while (cur.next().ok()) {
                    QStringList line;
                    for (int i = 0; i < columns; ++i)
                        line << cur.value(i).toString().trimmed();
                    out.written << line.join(QLatin1Char('|'));
                }
            }
            for (const auto &s : std::as_const(h.ui.summaries))
                out.summary << s.title << s.lines;
            tx.rollback();
            return out;
        };
        const Run whole = run(studentSlice);
        const Run sliced = run(1);
        QVERIFY(whole.gpaStored > 0 && whole.lettersStored > 0);
        QCOMPARE(whole.summary.size(), 4); // the title, two refused rows of A and one of C
        QCOMPARE(int(whole.written.filter(QStringLiteral("&GL|")).size()), whole.gpaStored);
        QCOMPARE(sliced.written, whole.written);
        QCOMPARE(sliced.gpa, whole.gpa);
        QCOMPARE(sliced.letters, whole.letters);
        QCOMPARE(sliced.summary, whole.summary);
        QCOMPARE(sliced.say, whole.say);
        QCOMPARE(sliced.counter, whole.counter);
        QCOMPARE(sliced.gpaStored, whole.gpaStored);
        QCOMPARE(sliced.lettersStored, whole.lettersStored);
    }

    // The same in the run that stores GPA rows and then letters: a GPA row and a course row
    // deleted while the run computes are passed over, and so is C's GPA entry, decided from
    // the course row deleted; the rest is stored, and both stores' entries passed over come
    // in the run's one summary.
    void rowsGoneDuringGpaAndLetters()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        f.row(C, QStringLiteral("0502102"), 2010, 1, "2.00", QStringLiteral("CC"));
        gano(f, A, 2009, 1, "1.00", "1.00");
        gano(f, A, 2009, 2, "1.00", "1.00");
        gano(f, C, 2010, 1, "1.00", "1.00");
        REQUIRE_FIXTURE(f);
        GpaAndLetterOptions opt;
        opt.gpa.storeTermValues = false;
        opt.gpaLabel = QStringLiteral("GL");
        opt.letterLabel = QStringLiteral("HL");
        int say = 0, counter = 0;
        bool deleted = false;
        const GpaAndLetters r = storeGpaAndLetters(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, opt, &say,
                                                   &counter, [&](const RunStep &) {
                                                       if (deleted)
                                                           return;
                                                       deleted = true;
                                                       f.exec(QStringLiteral("DELETE FROM ogr.gano WHERE KAYYIL = 2009 AND AKTYIL = 2009 AND DONEM = 2"));
                                                       f.exec(QStringLiteral("DELETE FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND DKOD = 101"));
                                                   });
        QVERIFY(deleted);
        QVERIFY(r.gpa.status.ok() && r.letters.status.ok());
        QVERIFY(r.gpaStore.failures.isEmpty() && r.letterStore.failures.isEmpty());
        const QString gpaMissing = A + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI DÜZELTİLEMEDİ..(GANOKYDT)");
        const QString gpaChanged = QStringLiteral("err:89 ") + C
                                   + QStringLiteral(" NOLU ÖĞRENCİNİN DERS KAYITLARI BU ARADA BAŞKA BİR KULLANICI TARAFINDAN DEĞİŞTİRİLDİ; "
                                                    "YENİDEN ÇALIŞTIRINIZ..(GANOKYDT) 2010-1");
        const QString letterMissing = QStringLiteral("err:35 20100503002nolu öğrencinin kaydına ulaşılamadı...(YHNKYDT) derkod:0502101");
        QCOMPARE(r.gpaStore.skipped, (QStringList{gpaMissing, gpaChanged}));
        QCOMPARE(r.gpaStore.stored, int(r.gpaEntries) - 2);
        QCOMPARE(r.letterStore.skipped, QStringList{letterMissing});
        QCOMPARE(r.letterStore.stored, int(r.letterEntries) - 1);
        QVERIFY(h.ui.shown.isEmpty());
        QCOMPARE(h.ui.summaries.size(), 1);
        QCOMPARE(h.ui.summaries.first().title, gpaAndLettersTitle);
        QCOMPARE(h.ui.summaries.first().count(storeMissingKind), 3);
        QCOMPARE(h.ui.summaries.first().lines, (QStringList{gpaMissing, gpaChanged, letterMissing}));
        // The deleted GPA row stays deleted; A's other terms are stored, C's term is not.
        QVariant gone;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE KAYYIL = 2009 AND AKTYIL = 2009 AND DONEM = 2"), {}, &gone);
        QCOMPARE(gone.toInt(), 0);
        QVERIFY(ganoRow(h, A, 2009, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&GL")));
        QVERIFY(!ganoRow(h, C, 2010, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&GL")));
        QVariant stored;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%HL'"), {}, &stored);
        QCOMPARE(stored.toInt(), r.letterStore.stored);
    }

    // A read that fails in the run's second slice stops it: no box of its own, and the run's
    // one summary says first where it stopped, what it stored (the first slice, but for the
    // rows the summary names) and what not, with the failure below; the first slice's GPA
    // rows and letters stay stored, nothing of the second is written.
    void gpaAndLettersStoppedInTheSecondSlice()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        gano(f, A, 2009, 1, "1.00", "1.00");
        gano(f, C, 2010, 1, "1.00", "1.00");
        // A refused row of the first student: the summary has a line besides the stop.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '150' WHERE KAYYIL = 2009 AND DKOD = 102"));
        REQUIRE_FIXTURE(f);
        GpaAndLetterOptions opt;
        opt.gpaLabel = QStringLiteral("GL");
        opt.letterLabel = QStringLiteral("HL");
        opt.slice = 1;
        int say = 0, counter = 0;
        ExpectedFaults columnGone; // the failure this test provokes
        bool broken = false;
        // While the first slice is computed, the registration operations become unreadable.
        const GpaAndLetters r = storeGpaAndLetters(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, opt, &say,
                                                   &counter, [&](const RunStep &) {
                                                       if (broken)
                                                           return;
                                                       broken = true;
                                                       QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.KAYITISLEM1 RENAME COLUMN ISLNED TO ISLNEX")).ok());
                                                   });
        QVERIFY(broken);
        QVERIFY(!r.gpa.status.ok());
        QCOMPARE(r.stoppedAt, qsizetype(1));
        QVERIFY(!columnGone.faults.isEmpty());
        QVERIFY2(h.ui.shown.isEmpty(), qPrintable(h.ui.texts().join(u'\n')));
        QCOMPARE(h.ui.summaries.size(), 1);
        const Recorder::Summary &sum = h.ui.summaries.first();
        QCOMPARE(sum.title, gpaAndLettersTitle);
        QCOMPARE(sum.count(gpaAndLettersStoppedKind), 1);
        QVERIFY(sum.lines.size() >= 2);
        const QString stop = gpaAndLettersStopText(1, C, 1, 2, true);
        QCOMPARE(stop, QStringLiteral("İşlem 2. öğrencide (%1) okunamayan kayıtlar yüzünden durdu. İlk 1 öğrencinin ganoları ve harf notları, "
                                      "aşağıda adı geçenler dışında, kaydedildi. 2.-2. öğrencilerin (1 öğrenci) ganoları ve harf notları "
                                      "kaydedilmedi.").arg(C));
        QVERIFY2(sum.lines.first().startsWith(stop + QLatin1Char(' ')), qPrintable(sum.lines.first()));
        QVERIFY(sum.lines.first().size() > stop.size() + 1); // the failure's own words follow
        for (const QString &line : sum.lines.mid(1)) // the first slice's refused rows
            QVERIFY2(line.startsWith(A), qPrintable(line));
        // The first slice is stored, the second is not.
        QVERIFY(ganoRow(h, A, 2009, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&GL")));
        QVERIFY(!ganoRow(h, C, 2010, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&GL")));
        QVariant a, c;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE KAYYIL = 2009 AND TUSR LIKE '%HL'"), {}, &a);
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND TUSR LIKE '%HL'"), {}, &c);
        QVERIFY(a.toInt() > 0);
        QCOMPARE(c.toInt(), 0);
        QCOMPARE(r.letterStore.stored, a.toInt());
        // Where nothing was stored, the text says so.
        QCOMPARE(gpaAndLettersStopText(0, A, 0, 2, false),
                 QStringLiteral("İşlem 1. öğrencide (%1) okunamayan kayıtlar yüzünden durdu. 1.-2. öğrencilerin (2 öğrenci) ganoları ve "
                                "harf notları kaydedilmedi.").arg(A));
    }

    // A course row of the second slice holding a text that is no number in a number column
    // (SQLite keeps what another system stored; PostgreSQL refuses it): the run stops at
    // that student and says so with the table, column and value, the first slice is stored
    // and nothing is stored from the row, never a GPA or letter read from a 0.
    void gpaAndLettersStopAtAValueThatIsNoNumber()
    {
        FIXTURE(h, f);
        university(f);
        f.operation(C, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        f.row(C, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        gano(f, A, 2009, 1, "1.00", "1.00");
        gano(f, C, 2010, 1, "1.00", "1.00");
        REQUIRE_FIXTURE(f);
        {
            ExpectedFaults refused;
            const db::Status st = h.db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET NOT4 = ? WHERE KAYYIL = 2010"), {QStringLiteral("2,00")});
            if (h.db->engine() == db::Engine::PostgreSQL) {
                QVERIFY(!st.ok()); // the server keeps no text in a number column
                return;
            }
            QVERIFY2(st.ok(), qPrintable(st.text));
        }
        GpaAndLetterOptions opt;
        opt.gpaLabel = QStringLiteral("GL");
        opt.letterLabel = QStringLiteral("HL");
        opt.slice = 1;
        int say = 0, counter = 0;
        ExpectedFaults heard;
        const GpaAndLetters r = storeGpaAndLetters(h.ctx, {entry(A, QStringLiteral("00")), entry(C, QStringLiteral("00"))}, opt, &say, &counter);
        QVERIFY(!r.gpa.status.ok());
        QVERIFY(r.gpa.status.notANumber());
        QCOMPARE(r.stoppedAt, qsizetype(1));
        QVERIFY(!heard.faults.isEmpty());
        QVERIFY(heard.faults.first().notANumber());
        // The stop is the run's one message (a box: nothing else was refused).
        QVERIFY(h.ui.summaries.isEmpty());
        QCOMPARE(h.ui.shown.size(), 1);
        const QString stop = h.ui.shown.first().text;
        QVERIFY2(stop.startsWith(gpaAndLettersStopText(1, C, 1, 2, false)), qPrintable(stop));
        QVERIFY2(stop.contains(QStringLiteral("ogr.DERSALMA1")) && stop.contains(QStringLiteral("NOT4")) && stop.contains(QStringLiteral("\"2,00\"")),
                 qPrintable(stop));
        QVERIFY(ganoRow(h, A, 2009, 1).text(QStringLiteral("USR")).endsWith(QStringLiteral("&GL")));
        QCOMPARE(ganoRow(h, C, 2010, 1).text(QStringLiteral("USR")), QString());
        QCOMPARE(ganoRow(h, C, 2010, 1).decimal(QStringLiteral("AGANO")), d("1.00"));
        QVariant c;
        h.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE KAYYIL = 2010 AND TUSR LIKE '%HL'"), {}, &c);
        QCOMPARE(c.toInt(), 0);
    }
};

QTEST_MAIN(TestGradeTabs)
#include "test_gradetabs.moc"
