// The fee rule: every special code, evening and remote programmes, every entry-year row
// with the first-term, loan and frozen flags, the preparatory year, the sixth medical
// class, the 2006 row with the student's own loan status and missing fee rows; then the
// run over a unit on the database, with each student's own operations.

#include "fees_fixture.h"
#include "students/fees.h"

using namespace ogris;
using namespace ogris::students;
using namespace ogris::students::fees;

namespace {

FeeRow row(const char *k, const char *m, const char *m2, const char *code, const char *code2)
{
    return {Decimal::fromString(QString::fromLatin1(k)), Decimal::fromString(QString::fromLatin1(m)),
            Decimal::fromString(QString::fromLatin1(m2)), QString::fromLatin1(code), QString::fromLatin1(code2)};
}

} // namespace

class TestFees : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Y0 = 2011; unit 4 of four years (L = 2007), unit 1 of six (L = 2005). Term 1:
    // K1 100, M1 1000; term 2: K2 110, M2 1200.50, E2 2000.25; codes 4102 / 4202.
    void rule_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("kayyil");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("osym");
        QTest::addColumn<QString>("hazirlik");
        QTest::addColumn<bool>("t");
        QTest::addColumn<bool>("h");
        QTest::addColumn<bool>("d");
        QTest::addColumn<QString>("dekno");
        QTest::addColumn<int>("ogrsnf");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("code");
        const QString day = QStringLiteral("140101");
        auto r = [&](const char *name, int unit, int kayyil, const char *special, const QString &osym, const char *haz, bool t, bool h,
                     bool d, const char *dekno, int snf, const char *amount, const char *code = "4102") {
            QTest::newRow(name) << unit << kayyil << QString::fromLatin1(special) << osym << QString::fromLatin1(haz) << t << h << d
                                << QString::fromLatin1(dekno) << snf << QString::fromLatin1(amount) << QString::fromLatin1(code);
        };
        // Special codes come first, whatever the year or programme.
        r("special 1", 4, 2010, "1", day, "", true, false, false, "", 1, "1200.50");
        r("special 2", 4, 2010, "2", day, "", true, false, false, "", 1, "2511.00");
        r("special 3", 4, 2010, "3", day, "", true, false, false, "", 1, "1310.50");
        r("special 6", 4, 2010, "6", day, "", true, false, false, "", 1, "710.25");
        r("special 7", 4, 2010, "7", day, "", true, false, false, "", 1, "1910.75");
        r("special 4 far beyond", 4, 1995, "4", day, "", false, false, false, "", 1, "0.00");
        r("special before evening", 4, 2010, "3", QStringLiteral("240102"), "", true, false, false, "", 1, "1310.50");
        // Evening and remote programmes.
        r("evening", 4, 2000, "", QStringLiteral("240102"), "", false, false, false, "", 1, "2000.25", "4202");
        r("remote 3", 4, 2000, "", QStringLiteral("340103"), "", false, false, false, "", 1, "1310.50");
        r("remote 4", 4, 2000, "", QStringLiteral("440103"), "", true, true, true, "", 1, "1310.50");
        // Within the normal length.
        r("within T H", 4, 2010, "", day, "", true, true, false, "", 1, "110.00");
        r("within T", 4, 2010, "", day, "", true, false, false, "", 1, "1310.50");
        r("within H", 4, 2010, "", day, "", false, true, false, "", 1, "210.00");
        r("within", 4, 2010, "", day, "", false, false, false, "", 1, "2410.50");
        // The limit year.
        r("limit T D H", 4, 2007, "", day, "", true, true, true, "", 1, "110.00");
        r("limit T D", 4, 2007, "", day, "", true, false, true, "", 1, "1310.50");
        r("limit T H not D", 4, 2007, "", day, "", true, true, false, "", 1, "1910.75");
        r("limit D H", 4, 2007, "", day, "", false, true, true, "", 1, "210.00");
        r("limit D", 4, 2007, "", day, "", false, false, true, "", 1, "2410.50");
        r("limit", 4, 2007, "", day, "", false, true, false, "", 1, "3510.75");
        // One year beyond (2006 here is not the 2006 row: it is beyond the limit).
        r("beyond T D", 4, 2006, "", day, "", true, false, true, "1", 1, "1910.75");
        r("beyond T", 4, 2006, "", day, "", true, true, false, "1", 1, "2511.00");
        r("beyond D", 4, 2006, "", day, "", false, false, true, "", 1, "3510.75");
        r("beyond", 4, 2006, "", day, "", false, false, false, "", 1, "4611.00");
        // Further beyond.
        r("far T", 4, 2004, "", day, "", true, true, true, "", 1, "2511.00");
        r("far", 4, 2004, "", day, "", false, true, true, "", 1, "4611.00");
        // A preparatory year moves the limit one year back.
        r("preparatory limit+0", 4, 2007, "", day, "H", true, false, false, "", 1, "1310.50");
        r("preparatory limit", 4, 2006, "", day, "H", true, false, false, "", 1, "1910.75");
        // Unit 1 (six years, L = 2005): the 2006 row by the student's own loan status.
        r("2006 loan", 1, 2006, "", QStringLiteral("110101"), "", true, false, false, "1", 1, "2511.00", "1102");
        r("2006 no loan", 1, 2006, "", QStringLiteral("110101"), "", false, true, false, "2", 1, "1310.50", "1102");
        r("2006 no operation", 1, 2006, "", QStringLiteral("110101"), "", false, false, false, "", 1, "1310.50", "1102");
        // The sixth medical class pays no registration money.
        r("medical 6 T", 1, 2008, "", QStringLiteral("110101"), "", true, false, false, "", 6, "1200.50", "1102");
        r("medical 6", 1, 2008, "", QStringLiteral("110101"), "", false, false, false, "", 6, "2200.50", "1102");
        r("medical 5", 1, 2008, "", QStringLiteral("110101"), "", false, false, false, "", 5, "2410.50", "1102");
    }
    void rule()
    {
        QFETCH(int, unit);
        QFETCH(int, kayyil);
        QFETCH(QString, special);
        QFETCH(QString, osym);
        QFETCH(QString, hazirlik);
        QFETCH(bool, t);
        QFETCH(bool, h);
        QFETCH(bool, d);
        QFETCH(QString, dekno);
        QFETCH(int, ogrsnf);
        QFETCH(QString, amount);
        QFETCH(QString, code);
        CurrentInput in;
        in.year = 2011;
        in.kayyil = kayyil;
        in.birkod = unit;
        in.ogrsnf = ogrsnf;
        in.hazirlik = hazirlik;
        in.harckre = h ? 1 : 2;
        in.ozelDurum = special;
        in.sure = unit == 1 ? 6 : 4;
        in.osymkodu = osym;
        in.term1 = row("100", "1000", "2000", unit == 1 ? "1101" : "4101", "4201");
        in.term2 = row("110", "1200.50", "2000.25", unit == 1 ? "1102" : "4102", "4202");
        in.firstTerm = t;
        in.frozen = d;
        in.dekno = dekno;
        const std::optional<Fee> f = currentFee(in);
        QVERIFY(f);
        QCOMPARE(f->amount.toString(2), amount);
        QCOMPARE(f->amount.scale(), 2);
        QCOMPARE(f->code, code);
    }

    void missingRows()
    {
        CurrentInput in;
        in.year = 2011;
        in.kayyil = 2010;
        in.sure = 4;
        in.term1 = row("1", "1", "1", "1", "1");
        QVERIFY(!currentFee(in));
        in.term2 = in.term1;
        in.term1.reset();
        QVERIFY(!currentFee(in));
    }

    void newStudents()
    {
        const FeeRow r = row("100", "1000.55", "2000.25", "x", "y");
        QCOMPARE(newStudentFee(r, QStringLiteral("110001"), QString()).toString(2), QStringLiteral("1100.55"));
        QCOMPARE(newStudentFee(r, QStringLiteral("110001"), QStringLiteral("1")).toString(2), QStringLiteral("100.00"));
        QCOMPARE(newStudentFee(r, QStringLiteral("210001"), QStringLiteral("1")).toString(2), QStringLiteral("2000.25"));
        QCOMPARE(newStudentCode(4, QStringLiteral("110001")), QStringLiteral("7000"));
        QCOMPARE(newStudentCode(10, QStringLiteral("210001")), QStringLiteral("7601"));
        QCOMPARE(newStudentCode(11, QStringLiteral("210001")), QStringLiteral("7701"));
        QCOMPARE(newStudentCode(12, QStringLiteral("210001")), QStringLiteral("7801"));
        QCOMPARE(newStudentCode(4, QStringLiteral("210001")), QString());
    }

    // A run over the database: each student's flags come from his own operations (the
    // latest of term 1 by date, then code, gives the loan status), students without a
    // department row or a term-2 fee row are left out with the reason, the order is
    // unit, department, year, sequence.
    void runOverUnits()
    {
        testkit::Harness h;
        QVERIFY2(h.ok(), qPrintable(h.error));
        db::Database &db = *h.db;
        QVERIFY(feetest::build(db));
        using feetest::StudentSpec;
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20060101001"), QStringLiteral("AYŞE"), QStringLiteral("KARA")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20060101002"), QStringLiteral("ALİ"), QStringLiteral("AK")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20070401001"), QStringLiteral("CAN"), QStringLiteral("ER"), QStringLiteral("D")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20070401002"), QStringLiteral("EDA"), QStringLiteral("SU")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20100402001"), QStringLiteral("ECE"), QStringLiteral("GÜL")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20100409001"), QStringLiteral("NUR"), QStringLiteral("AY")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20101201001"), QStringLiteral("SEL"), QStringLiteral("UZ")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20101002001"), QStringLiteral("TAN"), QStringLiteral("OK")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20100401003"), QStringLiteral("MEZ"), QStringLiteral("UN"), QStringLiteral("M")}));
        QVERIFY(feetest::addStudent(db, StudentSpec{QStringLiteral("20100401004"), QStringLiteral("ARDA"), QStringLiteral("SU")}));
        // Ayşe: two term-1 operations; the later one (by date) says loan '1'. Ali: the
        // later one says '2'; an operation of another student must not leak into his.
        QVERIFY(feetest::addOperation(db, QStringLiteral("20060101001"), 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 1), QStringLiteral("2")));
        QVERIFY(feetest::addOperation(db, QStringLiteral("20060101001"), 2011, 1, QStringLiteral("Y02"), QStringLiteral("YENİLEME"), QDate(2011, 9, 20), QStringLiteral("1")));
        QVERIFY(feetest::addOperation(db, QStringLiteral("20060101002"), 2011, 1, QStringLiteral("Y02"), QStringLiteral("YENİLEME"), QDate(2011, 9, 1), QStringLiteral("1")));
        QVERIFY(feetest::addOperation(db, QStringLiteral("20060101002"), 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 2), QStringLiteral("2")));
        // Can froze once (years ago): D; Eda did not.
        QVERIFY(feetest::addOperation(db, QStringLiteral("20070401001"), 2008, 2, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2009, 2, 1), QStringLiteral("2")));
        // The graduate's operations of term 1 and his freezing are no one else's: Arda, the
        // next student, has neither.
        QVERIFY(feetest::addOperation(db, QStringLiteral("20100401003"), 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 1), QStringLiteral("1")));
        QVERIFY(feetest::addOperation(db, QStringLiteral("20100401003"), 2007, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2007, 10, 1), QStringLiteral("2")));
        // Eda renewed in term 2 only: T is false.
        QVERIFY(feetest::addOperation(db, QStringLiteral("20070401002"), 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 1), QStringLiteral("1")));

        Tables t;
        QVERIFY(loadTables(h.ctx, 2011, &t).ok());
        QList<StudentFee> all;
        QVERIFY(currentFees(h.ctx, t, -1, &all).ok());
        QStringList got;
        for (const StudentFee &s : all)
            got << s.no.text() + QLatin1Char(' ') + (s.fee ? s.fee->amount.toString(2) + QLatin1Char(' ') + s.fee->code : s.leftOut);
        const QStringList expected{
            QStringLiteral("20060101001 2511.00 1102"),  // 2006 row, own latest DEKNO 1
            QStringLiteral("20060101002 1310.50 1102"),  // 2006 row, own latest DEKNO 2
            QStringLiteral("20070401001 2410.50 4102"),  // limit, not T, D
            QStringLiteral("20070401002 3510.75 4102"),  // limit, not T, not D
            QStringLiteral("20100401004 2410.50 4102"),  // before the limit, not T: both terms whole
            QStringLiteral("20100402001 2000.25 4202"),  // evening
            QStringLiteral("20100409001 Bölüm kaydı bulunamadı"),
            QStringLiteral("20101002001 II. öğretim işlem kodu yok"),
            QStringLiteral("20101201001 2011 yılı katkı payı kaydı bulunamadı"),
        };
        QCOMPARE(got, expected);

        QList<StudentFee> unit4;
        QVERIFY(currentFees(h.ctx, t, 4, &unit4).ok());
        QCOMPARE(unit4.size(), 5);
        QCOMPARE(unit4.first().no.text(), QStringLiteral("20070401001"));
    }
};

QTEST_MAIN(TestFees)
#include "test_fees.moc"
