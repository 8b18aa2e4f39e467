// The lines of a medical transcript from small histories: grades on both sides of the
// change of scale and a retake across it, committee letters counted in the divisor and
// course letters not, pass/fail words, courses without effect on the average, course-only
// phases, a sixth phase of pass/fail courses or graded rows, the preparatory year, an
// empty history, the working-year limit, a unit-bound user, a committee first taken after
// the next phase began, and the graduates' tables.

#include "medtransfixture.h"
#include "medical_transcripts/lines.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString MKNOT = QStringLiteral("ogr.MKOMNOT1"), MKDNOT = QStringLiteral("ogr.MKOMDNOT1");

// A line as "phase|text|grade|words|result".
QStringList shown(const Transcript &t)
{
    QStringList out;
    // The fields go in as they are, so the blank that leads the general average, as in " 60.73",
    // is compared too; averageLines trims it.
    for (const TranscriptLine &l : t.lines)
        out << QStringLiteral("%1|%2|%3|%4|%5").arg(l.DONEM).arg(l.BILGI, l.NOTU, l.YAZI, l.SONUC);
    return out;
}

// Keeps the phase averages and the general one, known by the first word of their text. Committee
// lines start with a number and course lines with a code, so neither slips in.
QStringList averageLines(const Transcript &t)
{
    QStringList out;
    for (const TranscriptLine &l : t.lines)
        if (l.BILGI.startsWith(QStringLiteral("DÖNEM")) || l.BILGI.startsWith(QLatin1String("GENEL")))
            out << QStringLiteral("%1|%2|%3").arg(l.DONEM).arg(l.NOTU.trimmed(), l.YAZI);
    return out;
}

} // namespace

class TestMedLines : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Loads the history and turns it into lines, without any page layout. A workingYear or unit of
    // 0 sets no limit. A load error is just logged, so it shows up as a wrong list in the caller.
    Transcript build(const QString &no, int workingYear = 0, int unit = 0, const TableSet &tables = TableSet::students(),
                     int *steps = nullptr)
    {
        MedicalHistory hist;
        const db::Status st = KURULYUKLE(h->ctx, tables, *StudentNumber::parse(no), workingYear, unit, &hist);
        if (!st.ok())
            qWarning() << st.text;
        int n = 0;
        Transcript t = TRANSHAZIRLA(hist, {}, [&n] { ++n; });
        if (steps)
            *steps = n;
        return t;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        // 001: preparatory year, a committee phase with every kind of line, a retake
        // across the change of scale.
        const QString a = QStringLiteral("20040101001");
        // The catalogue rows are not tied to a student: those of 2005, phase 1 also give the
        // graduate 006 its titles. 0101101 and 0101102 have KOMFLAG 1 and appear as bare titles.
        // 0101199 has no row here, so its line carries the code without a name.
        f.catalogue(QStringLiteral("0101001"), 2004, 0, QStringLiteral("İngilizce"))
            .catalogue(QStringLiteral("0101101"), 2005, 1, QStringLiteral("Anatomi"), 1, 0, 1)
            .catalogue(QStringLiteral("0101102"), 2005, 1, QStringLiteral("Fizyoloji"), 1, 0, 1)
            .catalogue(QStringLiteral("0101150"), 2005, 1, QStringLiteral("Davranış Bilimleri"))
            .catalogue(QStringLiteral("0101151"), 2005, 1, QStringLiteral("Seçmeli Ders"), 1, 1)
            .catalogue(QStringLiteral("0101152"), 2005, 1, QStringLiteral("Beceri Uygulaması"), 2)
            .catalogue(QStringLiteral("0101153"), 2005, 1, QStringLiteral("Tıp Tarihi"))
            .catalogue(QStringLiteral("0101154"), 2005, 1, QStringLiteral("Biyoistatistik"));
        // In phase 1 three committees and the courses 0101150 and 0101199 make the divisor of 5.
        // 0101151 has no effect through TRANSFLAG, 0101152 is pass/fail, 0101153 is exempt, and
        // 0101154 with "05" reads as SIFIR and stays out as well. Committee 1 of phase 2 has 400
        // tenths in 2007 and 75 points in 2008.
        f.course(KDNOT, a, 2004, 0, QStringLiteral("0101001"), QStringLiteral("700"))
            .committee(KNOT, a, 2005, 1, 1, QStringLiteral("785"))
            .committee(KNOT, a, 2005, 1, 2, QStringLiteral("G"), QStringLiteral("KALDI"))
            .committee(KNOT, a, 2005, 1, 3, QStringLiteral("0"), QStringLiteral("KALDI"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101150"), QStringLiteral("800"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101151"), QStringLiteral("900"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101152"), QStringLiteral("B"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101153"), QStringLiteral("M"), QStringLiteral("MUAF"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101154"), QStringLiteral("05"), QStringLiteral("KALDI"))
            .course(KDNOT, a, 2005, 1, QStringLiteral("0101199"), QStringLiteral("600"))
            .committee(KNOT, a, 2007, 2, 1, QStringLiteral("400"), QStringLiteral("KALDI"))
            .committee(KNOT, a, 2008, 2, 1, QStringLiteral("75"))
            .committee(KNOT, a, 2007, 2, 2, QStringLiteral("805"));
        // 002: phases 1-5 by committees, phase 6 by courses only (pass/fail and graded).
        const QString b = QStringLiteral("20040101002");
        // "85" in 2008 is points and "750" in 2007 tenths, so the phases average 70, 80, 75, 85
        // and 90. The graded 50 of 0101602 enters no average.
        f.committee(KNOT, b, 2005, 1, 1, QStringLiteral("700")).committee(KNOT, b, 2006, 2, 1, QStringLiteral("800"))
            .committee(KNOT, b, 2007, 3, 1, QStringLiteral("750")).committee(KNOT, b, 2008, 4, 1, QStringLiteral("85"))
            .committee(KNOT, b, 2009, 5, 1, QStringLiteral("90"))
            .catalogue(QStringLiteral("0101601"), 2010, 6, QStringLiteral("İç Hastalıkları Stajı"), 2)
            .catalogue(QStringLiteral("0101602"), 2010, 6, QStringLiteral("Seçmeli Staj"))
            .course(KDNOT, b, 2010, 6, QStringLiteral("0101601"), QStringLiteral("B"))
            .course(KDNOT, b, 2010, 6, QStringLiteral("0101602"), QStringLiteral("50"));
        // 003: the same phases 1-5 and a graded committee in phase 6.
        const QString c = QStringLiteral("20040101003");
        f.committee(KNOT, c, 2005, 1, 1, QStringLiteral("700")).committee(KNOT, c, 2006, 2, 1, QStringLiteral("800"))
            .committee(KNOT, c, 2007, 3, 1, QStringLiteral("750")).committee(KNOT, c, 2008, 4, 1, QStringLiteral("85"))
            .committee(KNOT, c, 2009, 5, 1, QStringLiteral("90")).committee(KNOT, c, 2010, 6, 1, QStringLiteral("95"));
        // 004: a committee of phase 1 first taken after phase 2 began.
        const QString d = QStringLiteral("20040101004");
        // Phase 1 gets its second committee in 2007, after the phase 2 row of 2006. If phases were
        // cut wherever the phase changes in year order, phase 1 would close twice.
        f.committee(KNOT, d, 2005, 1, 1, QStringLiteral("700")).committee(KNOT, d, 2006, 2, 1, QStringLiteral("800"))
            .committee(KNOT, d, 2007, 1, 2, QStringLiteral("900"));
        // 006: a graduate's rows only.
        const QString g = QStringLiteral("20040101006");
        // Tenths again: (655 + 705) / 2 = 680, so 68. The course counts beside the committee,
        // unlike in the English documents.
        f.committee(MKNOT, g, 2005, 1, 1, QStringLiteral("655")).course(MKDNOT, g, 2005, 1, QStringLiteral("0101150"), QStringLiteral("705"));
        // 007: phases 2 and 3 only.
        const QString p = QStringLiteral("20040101007");
        // The divisor is the number of the last phase, not how many phases have grades: (0 + 60 +
        // 90) / 3 = 50.
        f.committee(KNOT, p, 2006, 2, 1, QStringLiteral("600")).committee(KNOT, p, 2007, 3, 1, QStringLiteral("900"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    // Every kind of line of a committee phase, the preparatory year first.
    void lines()
    {
        int steps = 0;
        const Transcript t = build(QStringLiteral("20040101001"), 0, 0, TableSet::students(), &steps);
        // A grade's words name the fraction as written, 78.5 with BEŞ, while an average reads
        // hundredths, 43.7 with YETMİŞ. Phase 2 averages (750 + 805) / 2 = 777.5 tenths, 77.75,
        // and the general line is (43.7 + 77.75) / 2 = 60.725, rounded up to 60.73.
        QCOMPARE(shown(t), (QStringList{
                               "0|0101001 İngilizce|70|YETMİŞ|GEÇTİ",
                               "1|0101101 Anatomi|||",
                               "1|0101102 Fizyoloji|||",
                               "1|1.DERS KURULU NOTU :|78.5|YETMİŞSEKİZ.BEŞ|GEÇTİ",
                               "1|2.DERS KURULU NOTU :||GİRMEDİ|KALDI",
                               "1|3.DERS KURULU NOTU :|0||KALDI",
                               "1|0101150 Davranış Bilimleri|80|SEKSEN|GEÇTİ",
                               "1|0101151 Seçmeli Ders|90|DOKSAN|GEÇTİ",
                               "1|0101152 Beceri Uygulaması||BAŞARILI|GEÇTİ",
                               "1|0101153 Tıp Tarihi||MUAF|MUAF",
                               "1|0101154 Biyoistatistik||SIFIR|KALDI",
                               "1|0101199 |60|ALTMIŞ|GEÇTİ",
                               // (785 + 0 + 0 + 800 + 600) / 5 committees and counted courses
                               "1|DÖNEM BAŞARI NOTU : |43.7|KIRKÜÇ.YETMİŞ|",
                               // the 2007 entry carries the 2008 retake, read in points
                               "2|1.DERS KURULU NOTU :|75|YETMİŞBEŞ|GEÇTİ",
                               "2|2.DERS KURULU NOTU :|80.5|SEKSEN.BEŞ|GEÇTİ",
                               "2|DÖNEM BAŞARI NOTU : |77.75|YETMİŞYEDİ.YETMİŞBEŞ|",
                               "2|GENEL BAŞARI NOTU :| 60.73|ALTMIŞ.YETMİŞÜÇ|",
                           }));
        // Index 13 is the first committee line of phase 2. It keeps the year of the first attempt
        // while its grade and result come from 2008.
        QCOMPARE(t.lines[13].AKTYIL, 2007);
        // The seven are 0101001 and the six courses of phase 1 that have a grade row; committees
        // and the two bare titles take no step.
        QCOMPARE(steps, 7); // one step per course line
        // The order of creation: the preparatory line was made last.
        QCOMPARE(t.lines.first().SAY, t.lines.size());
    }

    // The averages of whole histories: phase lines and the general line.
    void averages_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<int>("workingYear");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QStringList>("expected");
        // (70 + 80 + 75 + 85 + 90) / 5 = 80.00. The 6 in front of the general line is the last
        // phase of the history.
        QTest::newRow("phase 6 pass/fail and graded courses: phases 1-5 over 5")
            << "20040101002" << 0 << 0
            << QStringList{"1|70|YETMİŞ.", "2|80|SEKSEN.", "3|75|YETMİŞBEŞ.", "4|85|SEKSENBEŞ.", "5|90|DOKSAN.", "6||BAŞARILI",
                           "6|80.00|SEKSEN."};
        // Had the 95 of phase 6 entered the general average, it would be 495 / 6 = 82.50 instead
        // of 80.00.
        QTest::newRow("phase 6 graded committee: its line, phases 1-5 over 5")
            << "20040101003" << 0 << 0
            << QStringList{"1|70|YETMİŞ.", "2|80|SEKSEN.", "3|75|YETMİŞBEŞ.", "4|85|SEKSENBEŞ.", "5|90|DOKSAN.", "6|95|DOKSANBEŞ.",
                           "6|80.00|SEKSEN."};
        // Both committees of phase 1 meet in one average, (700 + 900) / 2 = 800 tenths, although
        // phase 2 lies between them.
        QTest::newRow("committee first taken after the next phase began: each phase once")
            << "20040101004" << 0 << 0 << QStringList{"1|80|SEKSEN.", "2|80|SEKSEN.", "2|80.00|SEKSEN."};
        QTest::newRow("last phase 3 without phase 1: over 3")
            << "20040101007" << 0 << 0 << QStringList{"2|60|ALTMIŞ.", "3|90|DOKSAN.", "3|50.00|ELLİ."};
        // With phase 2 gone, the last phase is 1 and the general average is 43.7 over 1.
        QTest::newRow("working year 2006 leaves out phase 2")
            << "20040101001" << 2006 << 0 << QStringList{"1|43.7|KIRKÜÇ.YETMİŞ", "1|43.70|KIRKÜÇ.YETMİŞ"};
        // The 2008 retake is past the limit, so the 400 of 2007 stands: (400 + 805) / 2 = 602.5
        // tenths, 60.25, then (43.7 + 60.25) / 2 = 51.975, shown as 51.98.
        QTest::newRow("working year 2007 takes the 2007 grade of the retaken committee")
            << "20040101001" << 2007 << 0 << QStringList{"1|43.7|KIRKÜÇ.YETMİŞ", "2|60.25|ALTMIŞ.YİRMİBEŞ", "2|51.98|ELLİBİR.DOKSANSEKİZ"};
        QTest::newRow("working year 2005 of a course-only phase 6 student")
            << "20040101002" << 2005 << 0 << QStringList{"1|70|YETMİŞ.", "1|70.00|YETMİŞ."};
        // With no rows there are still two lines, both of phase 0 with a zero average, and the
        // words shrink to the dot.
        QTest::newRow("empty history") << "20040101099" << 0 << 0 << QStringList{"0|0|.", "0|0.00|."};
        // Unit 42 is not the 01 in the student's number, so the outcome is that of an empty
        // history.
        QTest::newRow("user of another unit sees no rows") << "20040101001" << 0 << 42 << QStringList{"0|0|.", "0|0.00|."};
        QTest::newRow("user of the unit") << "20040101004" << 0 << 1 << QStringList{"1|80|SEKSEN.", "2|80|SEKSEN.", "2|80.00|SEKSEN."};
    }
    void averages()
    {
        QFETCH(QString, no);
        QFETCH(int, workingYear);
        QFETCH(int, unit);
        QFETCH(QStringList, expected);
        QCOMPARE(averageLines(build(no, workingYear, unit)), expected);
    }

    // The same steps over the graduates' tables: each number is found in its own set only.
    void graduateTables()
    {
        const QString g = QStringLiteral("20040101006");
        QCOMPARE(averageLines(build(g)), (QStringList{"0|0|.", "0|0.00|."}));
        const Transcript t = build(g, 0, 0, TableSet::graduates());
        QCOMPARE(shown(t), (QStringList{"1|0101101 Anatomi|||", "1|0101102 Fizyoloji|||", "1|1.DERS KURULU NOTU :|65.5|ALTMIŞBEŞ.BEŞ|GEÇTİ",
                                        "1|0101150 Davranış Bilimleri|70.5|YETMİŞ.BEŞ|GEÇTİ",
                                        "1|DÖNEM BAŞARI NOTU : |68|ALTMIŞSEKİZ.|", "1|GENEL BAŞARI NOTU :| 68.00|ALTMIŞSEKİZ.|"}));
        // The other direction: 004 has rows in the students' tables alone.
        QCOMPARE(averageLines(build(QStringLiteral("20040101004"), 0, 0, TableSet::graduates())), (QStringList{"0|0|.", "0|0.00|."}));
    }
};

// No window is opened here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestMedLines)
#include "test_medlines.moc"
