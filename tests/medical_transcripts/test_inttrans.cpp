// The English medical transcripts: the committee and course lines of an English document
// as tables of cases, a committee phase closing with its average before its uncounted
// courses, English names and result cells, a student without committees dealt to no
// column, the graduate's identity band with the English unit, department and language
// names, the standing at the band edges and after the block that holds phase 6, each
// number found in its own tables only, and the windows from the frame.

#include "medtransfixture.h"
#include "../report/pdftools.h"
#include "medical/gradescale.h"
#include "medical_transcripts/inttrans.h"
#include "medical_transcripts/medical_transcripts.h"
#include "procedures.h"
#include "report/reportwindow.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

namespace {

const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString MKNOT = QStringLiteral("ogr.MKOMNOT1"), MKDNOT = QStringLiteral("ogr.MKOMDNOT1");
const QString student = QStringLiteral("20030101060");
const QString graduate = QStringLiteral("20000101070");

// A year of 0 sets no limit on the history; a real one leaves out what came later, as 2003 does in
// studentTranscript. The four number keys are the fields that windowsFromTheFrame types into.
report::Values values(const QString &no, int year = 0)
{
    const StudentNumber n = *StudentNumber::parse(no);
    return {{QStringLiteral("SCR:KAYYIL"), n.KAYYIL}, {QStringLiteral("SCR:BIRKOD"), n.BIRKOD}, {QStringLiteral("SCR:BOLKOD"), n.BOLKOD},
            {QStringLiteral("SCR:SIRNUM"), n.SIRNUM}, {QStringLiteral("SCR:AKTYIL"), year}};
}

// The lines of one column of a page as "text|grade|words|result", blank rows left out.
QStringList column(const report::Page &p, int side)
{
    const QString s = QString::number(side);
    // The four lists are read in parallel by row index. The graduate's document has no YAZI
    // fields, so its words list is empty and value() puts "-" there; the other three must be
    // equally long.
    const QStringList text = p.texts(QStringLiteral("RPT:BILGI") + s), grade = p.texts(QStringLiteral("RPT:NOTU") + s),
                      words = p.texts(QStringLiteral("RPT:YAZI") + s), result = p.texts(QStringLiteral("RPT:SONUC") + s);
    QStringList out;
    for (int i = 0; i < text.size(); ++i)
        if (!text[i].isEmpty())
            out << QStringLiteral("%1|%2|%3|%4").arg(text[i], grade[i], words.value(i, QStringLiteral("-")), result[i]);
    return out;
}

} // namespace

class TestInttrans : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    report::Document build(const report::Values &v, bool graduates = false)
    {
        // A build that fails or gives no document is only logged; the document is returned either
        // way and the comparisons of the caller decide. ownTablesOnly relies on this, since it
        // examines builds of numbers that have no rows in the tables read.
        db::Status st;
        report::Outcome outcome;
        report::Document doc = report::buildReport(h->ctx, inttransDef(graduates), v, &st, {}, &outcome);
        if (!st.ok() || outcome != report::Outcome::Built)
            qWarning() << st.text << int(outcome);
        return doc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        // Unit 1 and department 1 answer to the 01 and 01 after the year in both student numbers.
        // The graduate's band prints the English names given here, the student's document the
        // dean.
        f.unit(1, QStringLiteral("B.30.2.BEL.0.10/123"), QStringLiteral("Prof. Dr. Ayşe Yılmaz"), QStringLiteral("Mehmet Öztürk"),
               QStringLiteral("Faculty of Medicine"))
            .department(1, 1, QStringLiteral("Tıp"), QStringLiteral("Medicine"));
        f.identity(QStringLiteral("ogr.KIMLIK1"), student, QStringLiteral("Çağrı"), QStringLiteral("Işık"), QDate(2012, 6, 15),
                   QStringLiteral("123"));
        // Phase 1: a grade, an exemption, an absence, a zero; a course after the average.
        f.catalogue(QStringLiteral("0101101"), 2003, 1, QStringLiteral("Anatomi"), 1, 0, 1, QStringLiteral("Anatomy"))
            .catalogue(QStringLiteral("0101150"), 2003, 1, QStringLiteral("Davranış Bilimleri"), 1, 0, 0, QStringLiteral("Behavioural Sciences"))
            .committee(KNOT, student, 2003, 1, 1, QStringLiteral("800"))
            .committee(KNOT, student, 2003, 1, 2, QStringLiteral("M"), QStringLiteral("MUAF"))
            .committee(KNOT, student, 2003, 1, 3, QStringLiteral("G"), QStringLiteral("KALDI"))
            .committee(KNOT, student, 2003, 1, 4, QStringLiteral("0"))
            .course(KDNOT, student, 2003, 1, QStringLiteral("0101150"), QStringLiteral("900"));
        // Phase 2 of 2009 in whole points; a sixth phase of a pass/fail internship.
        f.committee(KNOT, student, 2009, 2, 1, QStringLiteral("85"))
            .catalogue(QStringLiteral("0101601"), 2011, 6, QStringLiteral("Dahiliye Stajı"), 2, 0, 0, QStringLiteral("Internal Medicine"))
            .course(KDNOT, student, 2011, 6, QStringLiteral("0101601"), QStringLiteral("85"));

        // A graduate: phases 1-5 averaging 70, 80, 75, 85, 90, a pass/fail phase 6.
        f.identity(QStringLiteral("ogr.MEZUNKIM1"), graduate, QStringLiteral("Ali Osman Kemal"), QStringLiteral("Demirbilekoğulları"),
                   QDate(2006, 6, 30), QStringLiteral("45"),
                   {{QStringLiteral("KAYTAR"), QDate(2000, 9, 1)}, {QStringLiteral("DOGTAR"), QDate(1982, 5, 4)},
                    {QStringLiteral("DOGYERAD"), QStringLiteral("Afyonkarahisar Merkez")}, {QStringLiteral("BABAADI"), QStringLiteral("Mehmet")},
                    {QStringLiteral("YABDIL1"), QStringLiteral("2")}});
        // Years up to 2007 hold tenths, so "700" is 70. Phase p falls in year 1999 + p: phase 1 in
        // 2000, phase 5 in 2004, which leaves 2005 for phase 6 and lets a working year of 2004 cut
        // it off.
        const char *grades[] = {"700", "800", "750", "850", "900"};
        for (int p = 1; p <= 5; ++p)
            f.committee(MKNOT, graduate, 1999 + p, p, 1, QString::fromLatin1(grades[p - 1]));
        // The elective has a real grade of 900 and the result MUAF, so a blank grade on its line
        // can come from the result alone.
        f.catalogue(QStringLiteral("0101190"), 2000, 1, QStringLiteral("Seçmeli"), 1, 0, 0, QStringLiteral("Elective"))
            .course(MKDNOT, graduate, 2000, 1, QStringLiteral("0101190"), QStringLiteral("900"), QStringLiteral("MUAF"))
            .catalogue(QStringLiteral("0101601"), 2005, 6, QStringLiteral("Dahiliye Stajı"), 2, 0, 0, QStringLiteral("Internal Medicine"))
            .course(MKDNOT, graduate, 2005, 6, QStringLiteral("0101601"), QStringLiteral("85"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    void committeeLines_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("added");
        // 2005 reads 855 as tenths, 85.5 on the page; the next row reads 85 in 2009 as points,
        // which makes 850 tenths. Sums are kept in tenths, so grades of both scales can be added.
        QTest::newRow("tenths") << "855" << 2005 << "85.5" << "SEKSENBEŞ.BEŞ" << "855";
        QTest::newRow("points after 2007") << "85" << 2009 << "85" << "SEKSENBEŞ" << "850";
        // This row and the next three show no grade and differ in their word. Of the four words
        // just the exemption is in English; GİRMEDİ, SIFIR and DEVAMSIZ stay Turkish.
        QTest::newRow("exempt") << "M" << 2005 << "" << "EXEMPT" << "0";
        QTest::newRow("absent from the exam") << "G" << 2005 << "" << "GİRMEDİ" << "0";
        QTest::newRow("zero") << "0" << 2005 << "" << "SIFIR" << "0";
        QTest::newRow("absent") << "D" << 2005 << "" << "DEVAMSIZ" << "0";
        // 1001 is one above the top of 1000 tenths, so it yields neither figure nor word, yet the
        // committee still counts in the divisor.
        QTest::newRow("out of range") << "1001" << 2005 << "" << "" << "0";
    }
    // Every committee counts in the divisor; only 0 < tenths <= 1000 adds to the sum.
    void committeeLines()
    {
        QFETCH(QString, grade);
        QFETCH(int, year);
        QFETCH(QString, shown);
        QFETCH(QString, words);
        QFETCH(QString, added);
        CommitteeEntry e{year, 1, 3, grade, {}, QStringLiteral("GEÇTİ"), medical::gradeInTenths(grade, year)};
        const CountedLine l = englishCommitteeLine(e);
        QCOMPARE(l.line.BILGI, QStringLiteral("3.DERS KURULU NOTU :"));
        QCOMPARE(l.line.NOTU, shown);
        QCOMPARE(l.line.YAZI, words);
        QVERIFY(l.counts);
        QCOMPARE(l.tenths.toString(), added);
    }

    void courseLines_data()
    {
        QTest::addColumn<int>("degsek");
        QTest::addColumn<int>("transflag");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("added"); // "-" when not counted
        // With DEGSEK 2 the words follow SONUC: the same "85" gives SUCCESSFUL, UNSUCCESSFUL or
        // nothing as the result changes. No figure is shown and nothing is counted, with TRANSFLAG
        // 0 or 1.
        QTest::newRow("pass/fail passed") << 2 << 0 << "85" << "GEÇTİ" << "" << "SUCCESSFUL" << "-";
        QTest::newRow("pass/fail failed") << 2 << 1 << "85" << "KALDI" << "" << "UNSUCCESSFUL" << "-";
        QTest::newRow("pass/fail exempt") << 2 << 0 << "M" << "MUAF" << "" << "EXEMPT" << "-";
        QTest::newRow("pass/fail no result") << 2 << 0 << "85" << "" << "" << "" << "-";
        // An exempt graded course stays out of the divisor, unlike an exempt committee, which
        // counts with 0.
        QTest::newRow("graded exempt") << 1 << 0 << "M" << "MUAF" << "" << "EXEMPT" << "-";
        QTest::newRow("graded") << 1 << 0 << "855" << "GEÇTİ" << "85.5" << "SEKSENBEŞ.BEŞ" << "855";
        // The letter G reads as 0 in a graded course and is counted, so it pulls the average down;
        // a blank grade does the same.
        QTest::newRow("graded letter reads 0") << 1 << 0 << "G" << "KALDI" << "0" << "" << "0";
        QTest::newRow("graded blank reads 0") << 1 << 0 << "" << "" << "0" << "" << "0";
        // TRANSFLAG 1 keeps the grade on the page but out of the average. It also changes the
        // exempt letter M, which then shows "0" with no word instead of EXEMPT.
        QTest::newRow("no effect on the average") << 1 << 1 << "855" << "GEÇTİ" << "85.5" << "SEKSENBEŞ.BEŞ" << "-";
        QTest::newRow("no effect, exempt letter") << 1 << 1 << "M" << "MUAF" << "0" << "" << "-";
    }
    void courseLines()
    {
        QFETCH(int, degsek);
        QFETCH(int, transflag);
        QFETCH(QString, grade);
        QFETCH(QString, sonuc);
        QFETCH(QString, shown);
        QFETCH(QString, words);
        QFETCH(QString, added);
        CatalogueCourse row;
        row.ders = CourseCode::fromTextLenient(QStringLiteral("0101150"));
        row.INGDERSAD = QStringLiteral("Behavioural Sciences");
        row.DERSAD = QStringLiteral("Davranış Bilimleri");
        row.DEGSEK = degsek;
        row.TRANSFLAG = transflag;
        CourseEntry e{2005, 1, row.ders, grade, {}, sonuc, medical::gradeInTenths(grade, 2005)};
        const CountedLine l = englishCourseLine(e, &row);
        QCOMPARE(l.line.BILGI, QStringLiteral("0101150 Behavioural Sciences"));
        QCOMPARE(l.line.NOTU, shown);
        QCOMPARE(l.line.YAZI, words);
        QCOMPARE(l.counts ? l.tenths.toString() : QStringLiteral("-"), added);
        // Without a catalogue row: the code, graded and counted.
        if (degsek == 1 && transflag == 0)
            QCOMPARE(englishCourseLine(e, nullptr).line.BILGI, QStringLiteral("0101150 "));
    }

    // The phase's average comes before its courses, which do not count in it; the result
    // cells in English; the general average over phases 1-5.
    void studentTranscript()
    {
        // Three phases take two pages: 1 and 2 fill the left and right column of the first, 6 the
        // left column of the second.
        const report::Document doc = build(values(student));
        QCOMPARE(squeezed(doc.texts(QStringLiteral("RPT:TEXT")).value(0)),
                 squeezed(certifyingSentence(QDate(2012, 6, 15), QStringLiteral("123"), QStringLiteral("Çağrı"), QStringLiteral("Işık"))));
        QCOMPARE(doc.texts(QStringLiteral("RPT:UNVAN")), QStringList{"DEKAN"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DEKMUD")), QStringList{"Prof. Dr. Ayşe Yılmaz"});
        QCOMPARE(doc.pageCount(), 2);
        // 0101101 is a committee course of the catalogue without a grade row, so it appears as a
        // bare title. The fourth committee kept the default result, so PASS stands beside SIFIR:
        // words and result come from different columns of the row.
        QCOMPARE(column(doc.pages[0], 1), (QStringList{
            "0101101 Anatomy|||",
            "1.DERS KURULU NOTU :|80|SEKSEN|PASS",
            "2.DERS KURULU NOTU :||EXEMPT|EXEMPT",
            "3.DERS KURULU NOTU :||GİRMEDİ|FAIL",
            "4.DERS KURULU NOTU :||SIFIR|PASS",
            "DÖNEM BAŞARI NOTU : |20|YİRMİ.|",          // 800 / 4 / 10: the course is not counted
            "0101150 Behavioural Sciences|90|DOKSAN|PASS",
        }));
        QCOMPARE(column(doc.pages[0], 2), (QStringList{"1.DERS KURULU NOTU :|85|SEKSENBEŞ|PASS", "DÖNEM BAŞARI NOTU : |85|SEKSENBEŞ.|"}));
        // The divisor stays 5 although the student has grades in just two of those phases. The
        // internship's phase closes with a word and no figure, and stays out of the sum.
        QCOMPARE(column(doc.pages[1], 1), (QStringList{
            "0101601 Internal Medicine||SUCCESSFUL|PASS",
            "DÖNEM BAŞARI NOTU : ||SUCCESSFUL|",
            "GENEL BAŞARI NOTU :| 21.00|YİRMİBİR.|", // (20 + 85) / 5
        }));
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ1")), (QStringList{"2003 YILI DÖNEM 1", "2011 YILI DÖNEM 6"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DYAZ1")), (QStringList{"COURSE NAME", "COURSE NAME"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DYAZ11")), (QStringList{"ALDIĞI NOT", "ALDIĞI NOT"}));
        QVERIFY(doc.texts(QStringLiteral("RPT:TEXT4")).isEmpty());
        // The working year leaves out the later phases.
        const report::Document upTo2003 = build(values(student, 2003));
        // Phase 1 alone leaves the right column empty: its heading is still on the page, as an
        // empty string, so the next list has one entry, not none.
        QCOMPARE(upTo2003.texts(QStringLiteral("RPT:YILYAZ1")), QStringList{"2003 YILI DÖNEM 1"});
        QCOMPARE(upTo2003.texts(QStringLiteral("RPT:YILYAZ2")), QStringList{QString()});
    }

    // A number of the other tables: no letter or identity, and the zero average of phase 0
    // goes to no column.
    void ownTablesOnly()
    {
        const report::Document asStudent = build(values(graduate));
        QVERIFY(asStudent.texts(QStringLiteral("RPT:TEXT")).isEmpty());
        QCOMPARE(asStudent.pageCount(), 0);
        const report::Document asGraduate = build(values(student), true);
        QVERIFY(asGraduate.texts(QStringLiteral("RPT:OGRNO")).isEmpty());
        QCOMPARE(asGraduate.pageCount(), 0);
    }

    void graduateTranscript()
    {
        const report::Document doc = build(values(graduate), true);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{graduate});
        // The band cuts to fixed lengths: 14 characters for the first name, so "Ali Osman Kemal"
        // loses its last letter, 16 for the surname and 15 for the birthplace, which ends in the
        // blank after Afyonkarahisar.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")), QStringList{"Ali Osman Kema"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SOYAD")), QStringList{"Demirbilekoğulla"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")), QStringList{"Faculty of Medicine"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), QStringList{"Medicine"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGYERAD")), QStringList{"Afyonkarahisar "});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGYIL")), QStringList{"1982"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:YABDILADI")), QStringList{"French Language"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYTAR")), QStringList{"01/09/2000"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:MEZTAR")), QStringList{"30/06/2006"});
        QVERIFY(doc.texts(QStringLiteral("RPT:TEXT")).isEmpty());

        // Three blocks: two end their pages, the third with the standing.
        QCOMPARE(doc.pageCount(), 3);
        // The phases are dealt in pairs, so the left headings are the odd phases 1, 3 and 5, and
        // the right column holds 2, 4 and 6.
        QCOMPARE(doc.texts(QStringLiteral("RPT:YILYAZ1")), (QStringList{"2000 YEAR TERM 1", "2002 YEAR TERM 3", "2004 YEAR TERM 5"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:DYAZ11")), QStringList(3, QStringLiteral("GRADE")));
        QVERIFY(doc.texts(QStringLiteral("RPT:YAZI1")).isEmpty());
        QCOMPARE(column(doc.pages[0], 1), (QStringList{
            "1.LECTURE COMMITTEE GRADE :|70|-|PASS",
            "ANNUAL ACADEMIC STANDING : |70|-|",
            "0101190 Elective||-|EXEMPT", // the result "MUAF" blanks the grade
        }));
        // (70 + 80 + 75 + 85 + 90) / 5 = 80.00. Phase 6 is pass/fail, so its standing line has no
        // figure and does not move the CGPA.
        QCOMPARE(column(doc.pages[2], 2), (QStringList{
            "0101601 Internal Medicine||-|PASS",
            "ANNUAL ACADEMIC STANDING : ||-|",
            "CGPA :| 80.00|-|",
        }));
        // 80.00 lies between 75.00 and 84.99, hence plain honors. The line is printed on the page
        // that holds phase 6 and not on the first.
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:BASARI")), QStringList{"(*) Standing : Honors Degree"});
        QVERIFY(doc.pages[0].texts(QStringLiteral("RPT:BASARI")).isEmpty());
        QCOMPARE(doc.texts(QStringLiteral("RPT:GUNTAR")), QStringList(3, QStringLiteral("07/03/2011")));
        // The graduate's bold rows: the standing and CGPA lines.
        QStringList boldTexts;
        // Items are of several kinds, and get_if gives null for one that is not text, so t has to
        // be tested before its name and font are read.
        for (const report::Item &i : doc.pages[2].items)
            if (const auto *t = std::get_if<report::TextItem>(&i); t && t->name == u"RPT:BILGI2" && t->font.bold)
                boldTexts << t->text();
        QCOMPARE(boldTexts, (QStringList{"ANNUAL ACADEMIC STANDING : ", "CGPA :"}));
        // Without phase 6: no standing.
        QVERIFY(build(values(graduate, 2004), true).texts(QStringLiteral("RPT:BASARI")).isEmpty());
    }

    // The lower edge of a band belongs to it: 75.00 and 85.00 already earn the better text, a
    // hundredth less does not. 100.00 still has a standing; a hundredth above it the text is
    // empty.
    void standingBands_data()
    {
        QTest::addColumn<QString>("cgpa");
        QTest::addColumn<QString>("text");
        QTest::newRow("74.99") << "74.99" << "";
        QTest::newRow("75.00") << "75.00" << "(*) Standing : Honors Degree";
        QTest::newRow("84.99") << "84.99" << "(*) Standing : Honors Degree";
        QTest::newRow("85.00") << "85.00" << "(*) Standing : High Honors Degree";
        QTest::newRow("100.00") << "100.00" << "(*) Standing : High Honors Degree";
        QTest::newRow("100.01") << "100.01" << "";
    }
    void standingBands()
    {
        QFETCH(QString, cgpa);
        QFETCH(QString, text);
        QCOMPARE(standing(Decimal::fromString(cgpa)), text);
    }

    // From the frame: the four number fields start at 0 and the typed parts are read.
    void windowsFromTheFrame()
    {
        registerModules();
        QMap<QString, int> pages;
        QString current;
        // The handler runs when a window named EKRAN opens and does the user's part. It holds
        // current and pages by reference, so it must not be called once this function has
        // returned.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<report::ReportWindow *>(d);
            const StudentNumber n = *StudentNumber::parse(current == u"INTTRANS" ? student : graduate);
            // A year that is not 0 at the start means something was carried into the window.
            // Leaving here records no page count, and the final comparison then sees 0 and fails.
            if (w->values().value(QStringLiteral("SCR:KAYYIL")).toInt() != 0)
                return 0;
            retype(d, QStringLiteral("SCR:KAYYIL"), QString::number(n.KAYYIL));
            retype(d, QStringLiteral("SCR:BIRKOD"), QString::number(n.BIRKOD));
            retype(d, QStringLiteral("SCR:BOLKOD"), QString::number(n.BOLKOD));
            retype(d, QStringLiteral("SCR:SIRNUM"), QString::number(n.SIRNUM));
            click(d, QStringLiteral("BKABUL"));
            if (w->outcome() == report::Outcome::Built)
                pages[current] = w->document()->pageCount();
            return 0;
        };
        // current is set before the call, because the handler picks the number by it while the
        // window is open.
        for (const char *name : {"INTTRANS", "MINTTRA"}) {
            current = QString::fromLatin1(name);
            QVERIFY(procedures().call(h->ctx, current));
        }
        // The counts match those of studentTranscript and graduateTranscript, reached here by
        // typed input. value() gives 0 for a window that recorded nothing.
        QCOMPARE(pages.value(QStringLiteral("INTTRANS")), 2);
        QCOMPARE(pages.value(QStringLiteral("MINTTRA")), 3);
    }
};

// The windows of the last test need a full application object, which QTEST_MAIN provides.
QTEST_MAIN(TestInttrans)
#include "test_inttrans.moc"
