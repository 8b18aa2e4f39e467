// The medical honour lists: the general average as a table of histories (the sixth
// phase, exempt and failed committees, a course with no effect, a course without its
// medical course row, the scale of each row's year, a phase whose committee was first
// taken after the next phase began), the band edges, the year check box, and the printed
// list.

#include "listings/tbaslst.h"
#include "medfixture.h"

#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::listings;

// Checks how grade histories become a general average, how the average and the disqualifying count
// decide the band, and what the report prints. Histories are written as short text lines that row
// turns into committee grades, course grades or course definitions. resultOf then runs the listing
// and picks out one student. The band test needs no rows, as it fills an HonourResult by hand,
// while the last test goes through buildReport with the values of the selection window.
class TestTbaslst : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // "K phase committee year grade result" / "D phase course year grade result" /
    // "T course year phase DEGSEK TRANSFLAG"; a grade or result "-" is blank.
    void row(const QString &line, int sirnum = 1)
    {
        // Each of the three kinds has six fields, read by place without a length check and parted
        // by a single space. No field may hold a space, and a blank must be written as "-", or the
        // later fields shift.
        const QStringList p = line.split(QLatin1Char(' '));
        const auto blankable = [](const QString &s) { return s == u"-" ? QString() : s; };
        if (p[0] == u"T") {
            const auto code = CourseCode::fromTextLenient(p[1]);
            db::Record r(h->db->table(QStringLiteral("ogr.TIPDERS1")));
            r.set(QStringLiteral("DBIRKOD"), code.DBIRKOD).set(QStringLiteral("DBOLKOD"), code.DBOLKOD).set(QStringLiteral("DKOD"), code.DKOD)
                .set(QStringLiteral("AKTYIL"), p[2].toInt()).set(QStringLiteral("DONEM"), p[3].toInt()).set(QStringLiteral("DEGSEK"), p[4].toInt())
                .set(QStringLiteral("TRANSFLAG"), p[5].toInt());
            QVERIFY(h->db->insert(r).ok());
            return;
        }
        const bool committee = p[0] == u"K";
        db::Record r(h->db->table(committee ? QStringLiteral("ogr.KOMNOT1") : QStringLiteral("ogr.KOMDNOT1")));
        // The key matches the student of init: entry year 2001, unit 1, department 1. The grade
        // stays text because it can be M as well as a number.
        r.set(QStringLiteral("KAYYIL"), 2001).set(QStringLiteral("BIRKOD"), 1).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), sirnum)
            .set(QStringLiteral("DONEM"), p[1].toInt()).set(QStringLiteral("AKTYIL"), p[3].toInt())
            .set(QStringLiteral("NUMBASNOT"), blankable(p[4])).set(QStringLiteral("SONUC"), blankable(p[5]));
        if (committee) {
            r.set(QStringLiteral("KOMNO"), p[2].toInt());
        } else {
            const auto code = CourseCode::fromTextLenient(p[2]);
            r.set(QStringLiteral("DBIRKOD"), code.DBIRKOD).set(QStringLiteral("DBOLKOD"), code.DBOLKOD).set(QStringLiteral("DKOD"), code.DKOD);
        }
        QVERIFY2(h->db->insert(r).ok(), qPrintable(line));
    }
    static HonourSelection selection(int year = 2012, bool onlyYear = false)
    {
        HonourSelection s;
        s.unit = 1;
        s.dept = 1;
        s.year = year;
        s.onlyYear = onlyYear;
        return s;
    }
    // Runs the whole listing and picks one student by number; sirnum 2 makes 20010101002. An error
    // is just warned about, and a student not in the list gives a default HonourResult, which is
    // what the caller then compares.
    HonourResult resultOf(const HonourSelection &s, int sirnum = 1)
    {
        std::vector<HonourStudent> all;
        const db::Status st = honourStudents(h->ctx, s, &all);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        for (const HonourStudent &e : all)
            if (e.OGRNO == QStringLiteral("200101010%1").arg(sirnum, 2, 10, QLatin1Char('0')))
                return e.result;
        return {};
    }

private Q_SLOTS:
    void cleanup()
    {
        h.reset();
    }
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(medfixture::student(*h->db, 2001, 1, 1, 1, QStringLiteral("AYŞE"), QStringLiteral("ÇELİK")).ok());
    }

    void averages_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("average");
        QTest::addColumn<int>("disqualifying");
        const QStringList fivePhases{"K 1 1 2003 800 GEÇTİ", "K 2 1 2004 820 GEÇTİ", "K 3 1 2005 840 GEÇTİ", "K 4 1 2006 860 GEÇTİ",
                                     "K 5 1 2007 880 GEÇTİ"};
        // 800 of 2003 counts as 80.00, so the phases give 80 + 82 + 84 + 86 + 88 = 420, and 420 /
        // 5 is 84.00.
        QTest::newRow("five phases") << fivePhases << "84.00" << 0;
        // The 75 must not pull the average down: with it the result would be 495 / 6 = 82.50. With
        // 84, the average of phases 1-5, in its place, 504 / 6 stays 84.00.
        QTest::newRow("sixth phase graded by phases 1-5") << (fivePhases + QStringList{"K 6 1 2008 75 GEÇTİ"}) << "84.00" << 0;
        QTest::newRow("75 in every phase") << QStringList{"K 1 1 2002 750 GEÇTİ", "K 2 1 2003 750 GEÇTİ", "K 3 1 2004 750 GEÇTİ",
                                                          "K 4 1 2005 750 GEÇTİ", "K 5 1 2006 750 GEÇTİ", "K 6 1 2007 750 GEÇTİ"}
                                           << "75.00" << 0;
        QTest::newRow("sixth phase of pass/fail courses")
            << (fivePhases + QStringList{"D 6 0101601 2008 - GEÇTİ", "T 0101601 2008 6 2 0"}) << "84.00" << 0;
        // M adds nothing to the sum but raises the count: 90 / 2 = 45.00. An exemption does not
        // disqualify.
        QTest::newRow("exempt committee counts with nothing added") << QStringList{"K 1 1 2003 900 GEÇTİ", "K 1 2 2003 M MUAF"} << "45.00" << 0;
        // A failed committee keeps its 90 in the average; it is the separate count that bars the
        // student.
        QTest::newRow("failed committee") << QStringList{"K 1 1 2003 900 KALDI"} << "90.00" << 1;
        QTest::newRow("result not entered") << QStringList{"K 1 1 2003 900 -"} << "90.00" << 1;
        // If the course counted, its 10 would give (80 + 10) / 2 = 45.00 and its KALDI would
        // disqualify. TRANSFLAG 1 keeps both out here, DEGSEK 2 does so in the next row.
        QTest::newRow("course with no effect") << QStringList{"K 1 1 2003 800 GEÇTİ", "D 1 0101101 2003 100 KALDI", "T 0101101 2003 1 1 1"}
                                               << "80.00" << 0;
        QTest::newRow("pass/fail course") << QStringList{"K 1 1 2003 800 GEÇTİ", "D 1 0101101 2003 100 KALDI", "T 0101101 2003 1 2 0"}
                                          << "80.00" << 0;
        // The T line is for 0101101, the grade for 0101102. Without a row of its own the course is
        // left out; otherwise (80 + 30) / 2 would give 55.00.
        QTest::newRow("course without its medical course row")
            << QStringList{"K 1 1 2003 800 GEÇTİ", "D 1 0101102 2003 300 KALDI", "T 0101101 2003 1 1 0"} << "80.00" << 0;
        QTest::newRow("graded course counts") << QStringList{"K 1 1 2003 800 GEÇTİ", "D 1 0101101 2003 600 GEÇTİ", "T 0101101 2003 1 1 0"}
                                              << "70.00" << 0;
        // Both lines are of committee 1, so the later one takes the place of the earlier: the 90
        // of 2008 is already in points, and the KALDI of 2007 no longer disqualifies.
        QTest::newRow("retake read by its own year") << QStringList{"K 1 1 2007 500 KALDI", "K 1 1 2008 90 GEÇTİ"} << "90.00" << 0;
        QTest::newRow("above 100 read as tenths") << QStringList{"K 1 1 2009 905 GEÇTİ"} << "90.50" << 0;
        // Phase 1 averages (80 + 60) / 2 = 70 and phase 2 has 90, so 160 / 2 gives 80.00. Leaving
        // out the late committee would give 85.00.
        QTest::newRow("phase taken up after the next began")
            << QStringList{"K 1 1 2003 800 GEÇTİ", "K 2 1 2004 900 GEÇTİ", "K 1 2 2005 600 GEÇTİ"} << "80.00" << 0;
        QTest::newRow("phase of courses only")
            << QStringList{"K 1 1 2003 800 GEÇTİ", "K 2 1 2004 800 GEÇTİ", "K 3 1 2005 800 GEÇTİ", "K 4 1 2006 800 GEÇTİ",
                           "D 5 0101501 2007 900 GEÇTİ", "T 0101501 2007 5 1 0"}
            << "82.00" << 0;
        // 80 + 80.1 + 80.1 = 240.2, and a third of it is 80.066..., rounded to 80.07. Rounding the
        // phase averages to whole points first would give 80.00.
        QTest::newRow("general average rounded once") << QStringList{"K 1 1 2003 800 GEÇTİ", "K 2 1 2004 801 GEÇTİ", "K 3 1 2005 801 GEÇTİ"}
                                                       << "80.07" << 0;
    }
    void averages()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, average);
        QFETCH(int, disqualifying);
        for (const QString &r : rows)
            row(r);
        const HonourResult r = resultOf(selection());
        QCOMPARE(r.generalAverage.toString(2), average);
        QCOMPARE(r.disqualifying, disqualifying);
    }

    void bands_data()
    {
        QTest::addColumn<QString>("average");
        QTest::addColumn<bool>("honour");
        QTest::addColumn<bool>("high");
        // Band 1 runs from 75.00 to 84.99 and band 2 from 85.00 to 100.00, both ends included; the
        // rows stand on the two sides of each edge.
        QTest::newRow("74.99") << "74.99" << false << false;
        QTest::newRow("75.00") << "75.00" << true << false;
        QTest::newRow("84.99") << "84.99" << true << false;
        QTest::newRow("85.00") << "85.00" << false << true;
        QTest::newRow("100.00") << "100.00" << false << true;
        QTest::newRow("100.01") << "100.01" << false << false;
    }
    void bands()
    {
        QFETCH(QString, average);
        QFETCH(bool, honour);
        QFETCH(bool, high);
        HonourResult r;
        r.generalAverage = Decimal::fromString(average);
        QCOMPARE(onHonourList(r, 1), honour);
        QCOMPARE(onHonourList(r, 2), high);
        r.disqualifying = 1;
        QVERIFY(!onHonourList(r, 1) && !onHonourList(r, 2));
    }

    // The check box takes the rows of the working year only; the sum of the phase
    // averages is still divided by the number of the last phase.
    void yearCheckBox_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("onlyYear");
        QTest::addColumn<QString>("average");
        // Phase 1 has 70 and phase 2 has 90. Together they give 160 / 2 = 80.00; up to 2011 there
        // is just phase 1, 70 / 1 = 70.00; 2012 alone gives 90 / 2 = 45.00.
        QTest::newRow("up to 2012") << 2012 << false << "80.00";
        QTest::newRow("up to 2011") << 2011 << false << "70.00";
        QTest::newRow("2012 only") << 2012 << true << "45.00";
    }
    void yearCheckBox()
    {
        QFETCH(int, year);
        QFETCH(bool, onlyYear);
        QFETCH(QString, average);
        row(QStringLiteral("K 1 1 2011 70 GEÇTİ"));
        row(QStringLiteral("K 2 1 2012 90 GEÇTİ"));
        QCOMPARE(resultOf(selection(year, onlyYear)).generalAverage.toString(2), average);
    }

    // The printed list: only the band's students, numbered; the phase and entry-year
    // choices; a user of another unit gets nobody.
    void printedList_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("honour") << 1 << 0 << 0 << QStringList{"20010101001"};
        QTest::newRow("high honour") << 2 << 0 << 0 << QStringList{"20010101002"};
        // The students have grades in phase 1 only, so a choice of phase 3 leaves out even the one
        // with 90.
        QTest::newRow("phase 3 only") << 2 << 3 << 0 << QStringList{};
        QTest::newRow("another unit") << 1 << 0 << 5 << QStringList{};
    }
    void printedList()
    {
        QFETCH(int, band);
        QFETCH(int, phase);
        QFETCH(int, unit);
        QFETCH(QStringList, numbers);
        QVERIFY(medfixture::student(*h->db, 2001, 1, 1, 2, QStringLiteral("MEHMET"), QStringLiteral("ŞAHİN")).ok());
        QVERIFY(medfixture::student(*h->db, 2001, 1, 1, 3, QStringLiteral("CAN"), QStringLiteral("ÖZ")).ok());
        row(QStringLiteral("K 1 1 2011 80 GEÇTİ"), 1);
        row(QStringLiteral("K 1 1 2011 90 GEÇTİ"), 2);
        // The 95 would put student 3 on the high honour list, but KALDI bars it, so this number is
        // expected in no row.
        row(QStringLiteral("K 1 1 2011 95 KALDI"), 3);
        h->ctx.kul.BIRKODU = unit;
        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0101 TIP")}, {QStringLiteral("SCR:KAYYIL"), 0},
                               {QStringLiteral("SCR:DONEM"), phase},  {QStringLiteral("SCR:AKTYIL"), 2012},
                               {QStringLiteral("SCR:BASSEC"), band},  {QStringLiteral("SCR:YILSEC"), false}};
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, tbaslstDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QCOMPARE(doc.texts(QStringLiteral("RPT:GENORT")).size(), numbers.size());
        // The title is expected even when no student is printed; value(0) of an empty list gives
        // an empty text, so a missing title shows up as a mismatch.
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), honourTitle(band));
    }
};

QTEST_MAIN(TestTbaslst)
#include "test_tbaslst.moc"
