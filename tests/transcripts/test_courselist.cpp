// The 100-point course list and its printed walk, from histories built in memory: first
// and latest attempts, rows without an offer, term labels, both equivalence rules, the
// counting rules, the failed-course counter, the averages and the honours edges.

#include "transcripts/courselist.h"

#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;



namespace {

// Marks and credits are given as text, so a value such as "0.30" arrives as an exact decimal and
// never passes through a binary double.
Decimal d(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// The defaults describe an offered three-credit course that counts. Tests fill the members by
// position, so their order matters: a row that sets offered must also spell out credit, degsek,
// transflag, hazirlik and kayitdur before it, as retakeAndMissingOffer() does.
struct Row {
    QString code;
    int year, term;
    int mark;
    QString sonuc;
    const char *credit = "3";
    int degsek = 1;
    int transflag = 0;
    int hazirlik = 0;
    QString kayitdur = {};
    bool offered = true;
};

// Fills rows and printed in step, one entry in each per Row, so the same index means the same
// attempt in both lists.
grading::StudentHistory history(const QList<Row> &rows, const QVector<grading::EquivalenceRow> &eq = {})
{
    grading::StudentHistory h;
    for (const Row &r : rows) {
        grading::CourseAttempt a;
        a.ders = CourseCode::fromTextLenient(r.code);
        a.AKTYIL = r.year;
        a.DONEM = r.term;
        a.NUMBASNOT = Decimal(r.mark);
        a.offered = r.offered;
        // An attempt without an offer gets zero credit and a DEGSEK of 0 whatever the Row holds.
        a.DERSKRE = r.offered ? d(r.credit) : Decimal();
        a.DEGSEK = r.offered ? r.degsek : 0;
        grading::PrintedColumns p;
        // The year in the name shows which attempt a printed name was taken from.
        p.DERSAD = QStringLiteral("Ders %1 %2").arg(r.code).arg(r.year);
        p.TRANSFLAG = r.transflag;
        p.HAZIRLIK = r.hazirlik;
        p.SONUC = r.sonuc;
        p.KAYITDUR = r.kayitdur;
        h.rows.append(a);
        h.printed.append(p);
    }
    h.equivalenceRows = eq;
    return h;
}

const QString G = QStringLiteral("GEÇTİ"), K = QStringLiteral("KALDI"), M = QStringLiteral("MUAF"), A = QStringLiteral("ALMDI");

// The first code is the course that can be marked as replaced, the second the one taken in its
// place.
grading::EquivalenceRow eqRow(const char *course, const char *equivalent, int year, int term = 1)
{
    return {CourseCode::fromTextLenient(QString::fromLatin1(course)), CourseCode::fromTextLenient(QString::fromLatin1(equivalent)), year, term};
}

} // namespace

// The tests share no state. Each builds a history in memory and passes it through courseList(),
// then markEquivalents() where a rule is tested, then layOut().
class TestCourseList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void termLabels_data()
    {
        QTest::addColumn<int>("dkod");
        QTest::addColumn<bool>("prep");
        QTest::addColumn<QString>("label");
        // The expected label is the first character of the number as text, then 1 for an odd
        // number and 2 for an even one: 231 gives "2" and "1".
        QTest::newRow("101") << 101 << false << "11";
        QTest::newRow("102") << 102 << false << "12";
        QTest::newRow("231") << 231 << false << "21";
        QTest::newRow("232") << 232 << false << "22";
        QTest::newRow("short 7") << 7 << false << "71";
        QTest::newRow("short 12") << 12 << false << "12";
        // A preparatory course has 0 in place of the first character; the second still follows odd
        // and even, so 402 gives "02".
        QTest::newRow("prep odd") << 101 << true << "01";
        QTest::newRow("prep even") << 402 << true << "02";
        QTest::newRow("zero") << 0 << false << "02";
        QTest::newRow("four digits") << 9001 << false << "91";
        // The minus sign is the first character here. In C++ -3 % 2 is -1, so a test for a
        // remainder of exactly 1 would take the number for even and give "-2".
        QTest::newRow("negative") << -3 << false << "-1";
    }
    void termLabels()
    {
        QFETCH(int, dkod);
        QFETCH(bool, prep);
        QFETCH(QString, label);
        QCOMPARE(termLabel(dkod, prep), label);
    }

    // A retake prints once under its first term with the latest result, credit and mark;
    // a row without offer is left out, also as a first attempt.
    void retakeAndMissingOffer()
    {
        const auto h = history({{QStringLiteral("0101101"), 2005, 1, 30, K, "3"},
                                {QStringLiteral("0101101"), 2007, 1, 70, G, "4"},
                                {QStringLiteral("0101102"), 2005, 2, 50, G, "3", 1, 0, 0, {}, false},
                                {QStringLiteral("0101102"), 2006, 2, 60, G, "2"}});
        const QVector<CourseEntry> list = courseList(h);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].DONBUL, QStringLiteral("11"));
        QCOMPARE(list[0].AKTYIL, 2005);
        // The name stays with the first attempt, like the year, while the checks below take mark,
        // credit and result from 2007.
        QCOMPARE(list[0].DERSAD, QStringLiteral("Ders 0101101 2005"));
        QCOMPARE(list[0].NUMBASNOT, Decimal(70));
        QCOMPARE(list[0].DERSKRE, Decimal(4));
        QCOMPARE(list[0].SONUC, G);
        QCOMPARE(list[1].AKTYIL, 2006); // the offered row is the first attempt
        QCOMPARE(list[1].DERSAD, QStringLiteral("Ders 0101102 2006"));
    }

    void printOrderAndHeadings()
    {
        // The rows are given out of print order, so the expected labels hold only if the terms are
        // sorted.
        const auto h = history({{QStringLiteral("0101232"), 2008, 2, 80, G},
                                {QStringLiteral("0101101"), 2006, 1, 80, G},
                                {QStringLiteral("0101231"), 2007, 1, 80, G},
                                {QStringLiteral("0101001"), 2005, 1, 80, G, "2", 1, 0, 1},
                                {QStringLiteral("0101002"), 2005, 2, 20, K, "2", 1, 0, 1}});
        const Transcript100 t = layOut(courseList(h));
        QStringList labels, headings;
        QList<bool> breaks;
        for (const PrintedTerm &p : t.terms) {
            labels << p.DONBUL;
            headings << p.heading + u'/' + p.termHeading;
            breaks << p.newPage;
        }
        // The failed preparatory course is neither printed nor counted.
        QCOMPARE(labels, (QStringList{"01", "11", "21", "22"}));
        QCOMPARE(headings, (QStringList{"HAZIRLIK/", "1.YIL/1.YARIYIL", "2.YIL/1.YARIYIL", "2.YIL/2.YARIYIL"}));
        // Only the first semester of class 2 opens a page. Class 1 does not, although the
        // preparatory term stands before it, and "22" stays on the page of "21".
        QCOMPARE(breaks, (QList<bool>{false, false, true, false}));
        QCOMPARE(t.failed, 0);
        // 2 credits from the passed preparatory course and 3 from each of the other three make 11;
        // the failed one would have made it 13.
        QCOMPARE(t.GENKRETOP, Decimal(11));
    }

    void springOnlyClassHasNoBreak()
    {
        // Class 2 is present with label "22" only. The page break hangs on its first semester
        // being there, not on the change of class.
        const Transcript100 t = layOut(courseList(history({{QStringLiteral("0101101"), 2006, 1, 80, G},
                                                           {QStringLiteral("0101232"), 2007, 2, 80, G}})));
        QCOMPARE(t.terms.size(), 2);
        QVERIFY(!t.terms[1].newPage);
    }

    void equivalences_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("oldResult");
        QTest::addColumn<int>("eqYear");
        QTest::addColumn<bool>("lastNamesOther");
        QTest::addColumn<bool>("marked");
        // The rule travels through the data table as an int and is cast back in equivalences().
        const int last = int(EquivalenceRule::LastRowAfterFirstYear), any = int(EquivalenceRule::AnyRow);
        QTest::newRow("later year marks") << last << K << 2007 << false << true;
        QTest::newRow("same year stays") << last << K << 2005 << false << false;
        QTest::newRow("passed stays") << last << G << 2007 << false << false;
        // The second row, of 2008, is the last one for the course and names 0101199, which is not
        // in the history. Under this rule it hides the first row, which would have matched.
        QTest::newRow("last row names a course not taken") << last << K << 2007 << true << false;
        // The same pair of rows marks the course here: one match in any place is enough, and its
        // year may equal the year of the first attempt.
        QTest::newRow("any row, no year") << any << K << 2005 << true << true;
        QTest::newRow("any row, exempt stays") << any << M << 2005 << false << false;
    }
    void equivalences()
    {
        QFETCH(int, rule);
        QFETCH(QString, oldResult);
        QFETCH(int, eqYear);
        QFETCH(bool, lastNamesOther);
        QFETCH(bool, marked);
        QVector<grading::EquivalenceRow> eq{eqRow("0101101", "0101111", eqYear)};
        if (lastNamesOther)
            eq << eqRow("0101101", "0101199", eqYear + 1);
        auto h = history({{QStringLiteral("0101101"), 2005, 1, 30, oldResult}, {QStringLiteral("0101111"), 2008, 1, 90, G}}, eq);
        QVector<CourseEntry> list = courseList(h);
        // Marking changes the list in place and must come before layOut(), which leaves marked
        // courses out of the print and out of the failed count.
        markEquivalents(&list, h.equivalenceRows, EquivalenceRule(rule));
        QCOMPARE(list[0].YILDIZ, marked);
        const Transcript100 t = layOut(list);
        int printed = 0;
        for (const PrintedTerm &p : t.terms)
            printed += p.rows.size();
        QCOMPARE(printed, marked ? 1 : 2);
        // An unmarked course counts as failed unless its result begins with G or M. "same year
        // stays" therefore expects 1, "passed stays" and "any row, exempt stays" expect 0.
        QCOMPARE(t.failed, !marked && !oldResult.startsWith(u'G') && !oldResult.startsWith(u'M') ? 1 : 0);
    }

    // Each counting rule: what one course adds, and what its two columns show.
    void counting_data()
    {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<int>("degsek");
        QTest::addColumn<int>("transflag");
        QTest::addColumn<QString>("kayitdur");
        QTest::addColumn<Decimal>("credits");
        QTest::addColumn<QString>("creditText");
        QTest::addColumn<QString>("markText");
        QTest::addColumn<QString>("resultText");
        QTest::addColumn<int>("failed");
        QTest::newRow("graded passed") << G << 1 << 0 << "" << Decimal(3) << "3.00" << "80" << G << 0;
        QTest::newRow("graded failed") << K << 1 << 0 << "" << Decimal(3) << "3.00" << "80" << K << 1;
        // The credit column still shows 3.00 although nothing is added to the totals: what is
        // shown and what is counted are decided separately.
        QTest::newRow("failed, not counted") << K << 1 << 1 << "" << Decimal() << "3.00" << "80" << K << 0;
        // This result is the one that prints as a different word than it is stored; it counts its
        // credits and counts as failed.
        QTest::newRow("did not take") << A << 1 << 0 << "" << Decimal(3) << "3.00" << "80" << "ALAMADI" << 1;
        QTest::newRow("exempt counted") << M << 1 << 0 << "M" << Decimal(3) << "3.00" << "80" << M << 0;
        // For an exempt course KAYITDUR decides: "M" counts it with credit and mark, "K" leaves it
        // out and puts a dash in both columns.
        QTest::newRow("exempt not counted") << M << 1 << 0 << "K" << Decimal() << " - " << " - " << M << 0;
        // With DEGSEK 2 the mark column holds a word chosen by the result, not the mark of 80. No
        // credits are added, yet a failure still raises the failed count.
        QTest::newRow("pass/fail passed") << G << 2 << 0 << "" << Decimal() << " - " << "BAŞARILI" << G << 0;
        QTest::newRow("pass/fail failed") << K << 2 << 0 << "" << Decimal() << " - " << "BAŞARISIZ" << K << 1;
        QTest::newRow("other kind") << G << 3 << 0 << "" << Decimal() << "3.00" << "" << G << 0;
    }
    void counting()
    {
        QFETCH(QString, sonuc);
        QFETCH(int, degsek);
        QFETCH(int, transflag);
        QFETCH(QString, kayitdur);
        QFETCH(Decimal, credits);
        QFETCH(QString, creditText);
        QFETCH(QString, markText);
        QFETCH(QString, resultText);
        QFETCH(int, failed);
        const Transcript100 t = layOut(courseList(history({{QStringLiteral("0101101"), 2006, 1, 80, sonuc, "3", degsek, transflag, 0, kayitdur}})));
        QCOMPARE(t.terms.size(), 1);
        const PrintedCourse &r = t.terms[0].rows.at(0);
        QCOMPARE(r.DERSKRE, creditText);
        QCOMPARE(r.NUMBASNOT, markText);
        QCOMPARE(r.SONUC, resultText);
        QCOMPARE(t.GENKRETOP, credits);
        QCOMPARE(t.terms[0].KRETOP, credits);
        // With one course the average is its mark of 80. When no credits count it has to be zero,
        // not the outcome of a division by zero.
        QCOMPARE(t.GENYYORT, credits.isZero() ? Decimal() : Decimal(80));
        QCOMPARE(t.failed, failed);
    }

    // Averages in exact decimals: 3 × 85 + 3 × 84 + 2.5 × 67 = 674.5 over 8.5 credits is
    // 79.3529…; the term averages and the general one round half up.
    void averages()
    {
        const Transcript100 t = layOut(courseList(history({{QStringLiteral("0101101"), 2006, 1, 85, G, "3"},
                                                           {QStringLiteral("0101103"), 2006, 1, 84, G, "3"},
                                                           {QStringLiteral("0101102"), 2006, 2, 67, G, "2.5"}})));
        // (3 × 85 + 3 × 84) / 6 = 507 / 6 = 84.5. The second term has one course, so its average
        // is that mark.
        QCOMPARE(t.terms[0].YYORT, d("84.50"));
        QCOMPARE(t.terms[1].YYORT, d("67.00"));
        QCOMPARE(t.GENYYORT, d("79.35"));
        // 0.30 × 50 + 3.70 × 67 = 262.9 over 4 credits is 65.725: 65.73 here, where binary
        // floating point rounding half up gives 65.72.
        const Transcript100 u = layOut(courseList(history({{QStringLiteral("0101101"), 2006, 1, 50, G, "0.30"},
                                                           {QStringLiteral("0101103"), 2006, 1, 67, G, "3.70"}})));
        QCOMPARE(u.GENYYORT, d("65.73"));
        // An empty list is valid input: no terms, a zero average and the single space that stands
        // for no honours line.
        const Transcript100 e = layOut({});
        QVERIFY(e.terms.isEmpty());
        QCOMPARE(e.GENYYORT, Decimal());
        QCOMPARE(e.YAZI, QStringLiteral(" "));
    }

    void honours_data()
    {
        QTest::addColumn<Decimal>("average");
        QTest::addColumn<int>("failed");
        QTest::addColumn<QString>("line");
        const QString onur = QStringLiteral("(*) Onur öğrencisidir."), yuksek = QStringLiteral("(*) Yüksek Onur öğrencisidir.");
        // Both bands include their lower edge: 75.00 to 84.99 and 85.00 to 100.00. Outside them
        // the line is one space, not an empty string.
        QTest::newRow("74.99") << d("74.99") << 0 << " ";
        QTest::newRow("75.00") << d("75.00") << 0 << onur;
        QTest::newRow("84.99") << d("84.99") << 0 << onur;
        QTest::newRow("85.00") << d("85.00") << 0 << yuksek;
        QTest::newRow("100.00") << d("100.00") << 0 << yuksek;
        QTest::newRow("100.01") << d("100.01") << 0 << " ";
        // An average of 90 alone would earn the higher line; one failed course is enough to take
        // it away.
        QTest::newRow("90 with a failed course") << d("90.00") << 1 << " ";
    }
    void honours()
    {
        QFETCH(Decimal, average);
        QFETCH(int, failed);
        QFETCH(QString, line);
        QCOMPARE(honoursLine(average, failed), line);
    }

    // A failed course flagged as not counting leaves the honours line alone.
    void failedCourseAndHonours()
    {
        for (int flag : {0, 1}) {
            const Transcript100 t = layOut(courseList(history({{QStringLiteral("0101101"), 2006, 1, 90, G, "3"},
                                                               {QStringLiteral("0101103"), 2006, 1, 40, K, "3", 1, flag}})));
            // With flag 0 the failed course also pulls the average down to (3 × 90 + 3 × 40) / 6 =
            // 65. With flag 1 neither its credits nor its failure count, and 90 remains.
            QCOMPARE(t.YAZI, flag ? QStringLiteral("(*) Yüksek Onur öğrencisidir.") : QStringLiteral(" "));
        }
    }

    void electiveName()
    {
        const auto h = history({{QStringLiteral("0101101"), 2006, 1, 90, G}});
        // The second argument maps a packed course code to a name, which replaces the one from the
        // history, "Ders 0101101 2006".
        const Transcript100 t = layOut(courseList(h), {{CourseCode::fromTextLenient(u"0101101").packed(), QStringLiteral("Seçmeli Resim")}});
        QCOMPARE(t.terms[0].rows[0].DERSAD, QStringLiteral("Seçmeli Resim"));
    }
};

// The tests need no application object, hence the variant without one. The .moc include below has
// to stay because a class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestCourseList)
#include "test_courselist.moc"
