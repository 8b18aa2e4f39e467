// The semester report card on a small database: the three modes of year and term, two
// terms to a page with each term closed before the next begins, the counting rules of a
// course line, exact weighted sums, status 'K' only, a department run, the working values
// emptied, and keys that reach nothing.

#include "../grading/gradefixture.h"
#include "db/values.h"
#include "readall.h"
#include "testkit.h"
#include "transcripts/karne.h"
#include "transcripts/trans.h"

#include <QComboBox>
#include <QTest>

using namespace ogris;
using namespace ogris::transcripts;
using namespace ogris::testkit;

namespace {

// Result words as course() writes them into SONUC. They differ from the one-letter codes used
// nearby: QStringLiteral("K") is a student status in student() and a KAYITDUR value in course(),
// while the constant K is the failing result. Both are QString, so a mix-up compiles and only
// changes what the report counts.
const QString G = QStringLiteral("GEÇTİ"), K = QStringLiteral("KALDI"), M = QStringLiteral("MUAF");
const QString byNo = QString::fromUtf16(transByNumber), byDept = QString::fromUtf16(transByDepartment);
// A number is made of the entry year, the unit, the department and a sequence: 20090501001 is
// 2009, 05, 01 and 001. All three students therefore belong to department 0501, the key of the
// department runs, and differ there by status and class alone.
const QString A = QStringLiteral("20090501001"), B = QStringLiteral("20090501002"), C = QStringLiteral("20090501003");

// Fills the entry fields by their item names, as if typed on the report's window. A year or term
// of 0 means it was left open, and the default class 0 sets no class limit; passing 1 narrows a
// department run to first-class students.
report::Values values(const QString &choice, const QString &key, int year, int term, int sinif = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice},
            {QStringLiteral("SCR:BILGI"), key},
            {QStringLiteral("SCR:AKTYIL"), year},
            {QStringLiteral("SCR:YARIYIL"), term},
            {QStringLiteral("SCR:OGRSNF"), sinif}};
}

} // namespace

class TestKarne : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Writes one identity row. The text number is split into its four key columns, the same split
    // course() makes, so the student and his course rows meet on equal keys. Columns not set here
    // keep what blankRecord() gave them.
    void student(gradetest::Fixture &f, const QString &no, const QString &name, const QString &sta, int sinif)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KIMLIK1"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), name).set(QStringLiteral("OGRSOY"), QStringLiteral("Öztürk"))
            .set(QStringLiteral("OGRSTA"), sta).set(QStringLiteral("OGRSNF"), sinif);
        f.add(r);
    }
    // Writes the offer of a course for one year and term, which is where a report line gets its
    // credit. degsek 2 makes the course pass/fail and transflag 1 keeps it out of the totals. The
    // credit is passed as text through d(), so that 2.5 does not start out as a double.
    void offer(gradetest::Fixture &f, const QString &code, int year, int term, const char *credit, int degsek = 1, int transflag = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DONDERSLER1"));
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("DEGSEK"), degsek)
            .set(QStringLiteral("TRANSFLAG"), transflag).set(QStringLiteral("DERSKRE"), QVariant::fromValue(gradetest::d(credit)))
            .set(QStringLiteral("DERSAD"), QStringLiteral("Ders ") + code);
        f.add(r);
    }
    // Writes one course result of a student. The marks are the midterm, the term mark and the
    // year-end mark in that order; value() yields an empty string for a position the list does not
    // have, so a shorter list leaves the later marks blank.
    void course(gradetest::Fixture &f, const QString &no, const QString &code, int year, int term, int mark, const QString &sonuc,
                const QString &kayitdur = QString(), const QStringList &marks = {"60", "80", ""})
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.DERSALMA1"));
        const StudentNumber s = StudentNumber::fromTextLenient(no);
        const CourseCode c = CourseCode::fromTextLenient(code);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD)
            .set(QStringLiteral("DKOD"), c.DKOD).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("NUMBASNOT"), mark).set(QStringLiteral("SONUC"), sonuc).set(QStringLiteral("KAYITDUR"), kayitdur)
            .set(QStringLiteral("CHAARANOT"), marks.value(0)).set(QStringLiteral("CHAYARIYIL"), marks.value(1))
            .set(QStringLiteral("CHAYILSONU"), marks.value(2));
        f.add(r);
    }

    // Runs the real report definition against the test database. A database error is only logged
    // and the document is returned all the same, so the caller's comparisons are what fails the
    // test. The outcome and refusal pointers may stay null when a test does not look at them.
    report::Document build(const report::Values &v, report::Outcome *outcome = nullptr, QString *refusal = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, karneDef(), v, &st, {}, outcome, refusal);
        if (!st.ok())
            qWarning() << st.text;
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        // The reset must come before the assignment below. Assigning alone would construct the new
        // harness first and destroy the old one afterwards, so the old destructor would undo what
        // the new constructor had just installed.
        h.reset(); // the old harness uninstalls its recorder when it goes
        h = std::make_unique<Harness>();
        // A failed check in init() makes Qt Test skip the test function, so no test runs on a
        // harness without its database.
        QVERIFY2(h->ok(), qPrintable(h->error));
        gradetest::Fixture f(*h->db);
        db::Record u = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        u.set(QStringLiteral("BIRKODU"), 5).set(QStringLiteral("BIRADI"), QStringLiteral("Mühendislik Fakültesi"));
        f.add(u);
        f.department(5, 1, QStringLiteral("0501"));
        student(f, A, QStringLiteral("Gülşen"), QStringLiteral("K"), 2);
        // Same department and class as the first student, but with status 'M'. He also gets a
        // passed course below, so nothing but the status can keep him off the report.
        student(f, B, QStringLiteral("Mezun"), QStringLiteral("M"), 2);
        student(f, C, QStringLiteral("Işıl"), QStringLiteral("K"), 1);
        // 2011 autumn: every counting rule.
        offer(f, QStringLiteral("0501101"), 2011, 1, "3");
        // DEGSEK 2: the line is starred, shows a word in place of the mark and adds nothing to the
        // totals.
        offer(f, QStringLiteral("0501103"), 2011, 1, "2", 2);
        offer(f, QStringLiteral("0501105"), 2011, 1, "3");
        offer(f, QStringLiteral("0501107"), 2011, 1, "3");
        // TRANSFLAG 1: the line still shows its credit 2.00 and mark 50, but its weighted points
        // are 0 and the totals pass over it.
        offer(f, QStringLiteral("0501109"), 2011, 1, "2", 1, 1);
        offer(f, QStringLiteral("0501111"), 2011, 1, "2.5");
        // Entered ahead of 0501101 on purpose: the expected lines run by course code, so a report
        // that kept the order of entry would fail.
        course(f, A, QStringLiteral("0501111"), 2011, 1, 45, QStringLiteral("ALMAD"));
        course(f, A, QStringLiteral("0501101"), 2011, 1, 77, G);
        course(f, A, QStringLiteral("0501103"), 2011, 1, 50, G, QString(), {"50", "55", ""});
        // Two exempted courses with equal credit and mark that differ in KAYITDUR alone. With "M"
        // the line counts, 3 x 80 = 240; with "K" on the next one credit and mark print as " - "
        // and the weighted points as 0.
        course(f, A, QStringLiteral("0501105"), 2011, 1, 80, M, QStringLiteral("M"));
        course(f, A, QStringLiteral("0501107"), 2011, 1, 80, M, QStringLiteral("K"));
        course(f, A, QStringLiteral("0501109"), 2011, 1, 50, G);
        // Four earlier terms, one course each; the 2010 spring term has a pass/fail course only.
        offer(f, QStringLiteral("0501201"), 2009, 1, "4");
        offer(f, QStringLiteral("0501202"), 2009, 2, "4");
        offer(f, QStringLiteral("0501203"), 2010, 1, "4");
        offer(f, QStringLiteral("0501204"), 2010, 2, "2", 2);
        course(f, A, QStringLiteral("0501201"), 2009, 1, 90, G);
        course(f, A, QStringLiteral("0501202"), 2009, 2, 30, K);
        course(f, A, QStringLiteral("0501203"), 2010, 1, 70, G);
        course(f, A, QStringLiteral("0501204"), 2010, 2, 0, K);
        course(f, B, QStringLiteral("0501101"), 2011, 1, 99, G);
        course(f, C, QStringLiteral("0501101"), 2011, 1, 60, G);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }

    // One term: the lines by course code and the term's totals, summed exactly (112.5 is
    // shown as 113 and summed as 112.5).
    void oneTerm()
    {
        // Set to non-zero values first, so that the zeros checked after the build come from the
        // run and not from a fresh harness.
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.YARIYIL = 1;
        const report::Document doc = build(values(byNo, A, 2011, 1));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.texts(QStringLiteral("RPT:AKTYIL")), QStringList{"2011"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DONEM")), QStringList{"GÜZ"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), (QStringList{"0501101", "0501103", "0501105", "0501107", "0501109", "0501111"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:FLG")), (QStringList{"", "*", "", "", "", ""}));
        // The pass/fail course was stored with a midterm of 50, yet its line prints that mark
        // blank.
        QCOMPARE(doc.texts(QStringLiteral("RPT:CHAARANOT")), (QStringList{"60", "", "60", "60", "60", "60"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:KREDI")), (QStringList{"3.00", " - ", "3.00", " - ", "2.00", "2.50"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASNOT")), (QStringList{"77", "BAŞARILI", "80", " - ", "50", "45"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:AGRNOT")), (QStringList{"231", "-", "240", "0", "0", "113"}));
        QCOMPARE(doc.texts(QStringLiteral("RPT:SONUC")), (QStringList{"GEÇTİ", "GEÇTİ", "MUAF", "MUAF", "GEÇTİ", "ALAMADI"}));
        // Three of the six lines count: 0501101, 0501105 and 0501111, with 3 + 3 + 2.5 = 8.5
        // credits. The marks below add up over the same three, 77 + 80 + 45 = 202.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KREDITOP")), QStringList{"8.50"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:BASTOP")), QStringList{"202"});
        // 231 + 240 + 112.5 = 583.5, rounded to 584 for print. Summing the printed lines would
        // give 231 + 240 + 113 = 584 as well, so it is the average that tells the two apart: 584 /
        // 8.5 would print as 68.71.
        QCOMPARE(doc.texts(QStringLiteral("RPT:AGRTOP")), QStringList{"584"});
        // 583.5 / 8.5 = 68.647...
        QCOMPARE(doc.texts(QStringLiteral("RPT:ORT")), QStringList{"68.65"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:AD")), QStringList{"Gülşen"});
        // The run empties the working year and term.
        QCOMPARE(h->ctx.scr.AKTYIL, 0);
        QCOMPARE(h->ctx.scr.YARIYIL, 0);
    }

    // Every term: two to a page, each closed with its own totals before the next begins.
    void everyTerm()
    {
        const report::Document doc = build(values(byNo, A, 0, 0));
        // Five terms at two to a page: 2009 and 2010 fill a page each and autumn 2011 stands alone
        // on the third.
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:AKTYIL")), (QStringList{"2009", "2009"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:DONEM")), (QStringList{"GÜZ", "BAHAR"}));
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:ORT")), (QStringList{"90.00", "30.00"}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:AKTYIL")), (QStringList{"2010", "2010"}));
        // A term of pass/fail courses only: zeros.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:KREDITOP")), (QStringList{"4.00", "0.00"}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:BASTOP")), (QStringList{"70", "0"}));
        // The second term has no counted credit, so its average must come out as 0.00 without a
        // division by zero.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:ORT")), (QStringList{"70.00", "0.00"}));
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:BASNOT")), (QStringList{"70", "BAŞARISIZ"}));
        // The spaces are part of the expected text: a failed pass/fail course prints " -", while
        // the passed one in oneTerm() prints "-".
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:AGRNOT")), (QStringList{"280", " -"}));
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:AKTYIL")), QStringList{"2011"});
        QCOMPARE(doc.pages[2].texts(QStringLiteral("RPT:ORT")), QStringList{"68.65"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:SAYFA")), (QStringList{"1", "2", "3"}));
    }

    void modes_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QStringList>("terms");
        QTest::newRow("year only") << 2010 << 0 << QStringList{"2010 GÜZ", "2010 BAHAR"};
        QTest::newRow("one term") << 2009 << 2 << QStringList{"2009 BAHAR"};
        // A term needs a year: 0 with term 2 prints nothing, although spring rows exist in both
        // 2009 and 2010.
        QTest::newRow("term without year") << 0 << 2 << QStringList{};
        QTest::newRow("term without rows") << 2012 << 1 << QStringList{};
    }
    void modes()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(QStringList, terms);
        const report::Document doc = build(values(byNo, A, year, term));
        QStringList got;
        const QStringList years = doc.texts(QStringLiteral("RPT:AKTYIL")), words = doc.texts(QStringLiteral("RPT:DONEM"));
        // Joins year and term word by position. value() gives an empty word when there are fewer
        // words than years, so a mismatch shows up in the comparison and does not index past the
        // end.
        for (int i = 0; i < years.size(); ++i)
            got << years[i] + u' ' + words.value(i);
        QCOMPARE(got, terms);
        QCOMPARE(doc.pageCount(), terms.isEmpty() ? 0 : 1);
    }

    // The summer term is named as such.
    void summerTerm()
    {
        gradetest::Fixture f(*h->db);
        offer(f, QStringLiteral("0501201"), 2011, 3, "4");
        course(f, C, QStringLiteral("0501201"), 2011, 3, 65, G);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // Year 2011 with the term left open: the autumn row comes from init() and the summer row
        // was added here, so both must appear, autumn first.
        QCOMPARE(build(values(byNo, C, 2011, 0)).texts(QStringLiteral("RPT:DONEM")), (QStringList{"GÜZ", "YAZ"}));
    }

    // Registered students only, each on pages of their own; one class; the unit rule.
    void department()
    {
        const report::Document doc = build(values(byDept, QStringLiteral("0501"), 2011, 1));
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[0].texts(QStringLiteral("RPT:OGRNO")), QStringList{A});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:OGRNO")), QStringList{C});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:AD")), QStringList{"Işıl"});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:ORT")), QStringList{"60.00"});
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:BOLADI")), QStringList{"Bölüm 51"});
        // Page numbers run on across the students of a department run: the second student starts
        // at 2, not at 1 again.
        QCOMPARE(doc.pages[1].texts(QStringLiteral("RPT:SAYFA")), QStringList{"2"});
        QCOMPARE(build(values(byDept, QStringLiteral("0501"), 2011, 1, 1)).texts(QStringLiteral("RPT:OGRNO")), QStringList{C});
        // The department run matches the one-student runs.
        const report::Document all = build(values(byDept, QStringLiteral("0501"), 0, 0));
        QCOMPARE(all.texts(QStringLiteral("RPT:ORT")),
                 build(values(byNo, A, 0, 0)).texts(QStringLiteral("RPT:ORT")) + build(values(byNo, C, 0, 0)).texts(QStringLiteral("RPT:ORT")));
        // A graduate typed by number prints nothing.
        QVERIFY(build(values(byNo, B, 2011, 1)).isEmpty());
        // A user of unit 6 reaches nothing of unit 5, by number or by department. This stays last
        // because the unit holds for each later build in the function; init() brings a new harness
        // for the next test.
        h->ctx.kul.BIRKODU = 6;
        QVERIFY(build(values(byNo, A, 2011, 1)).isEmpty());
        QVERIFY(build(values(byDept, QStringLiteral("0501"), 2011, 1)).isEmpty());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("refused");
        QTest::newRow("blank") << byNo << "  " << true;
        // Eleven characters long like a real number, so a check of the length alone would let it
        // through.
        QTest::newRow("injected number") << byNo << "2009050 1--" << true;
        QTest::newRow("injected department") << byDept << "05 1;" << true;
        QTest::newRow("good") << byNo << A << false;
    }
    void keys()
    {
        QFETCH(QString, choice);
        QFETCH(QString, key);
        QFETCH(bool, refused);
        // Starts as None, which neither branch expects, so a build that never sets the outcome
        // fails too.
        report::Outcome outcome = report::Outcome::None;
        QString refusal;
        const report::Document doc = build(values(choice, key, 2011, 1), &outcome, &refusal);
        QCOMPARE(outcome, refused ? report::Outcome::Refused : report::Outcome::Built);
        QCOMPARE(doc.isEmpty(), refused);
        // A refusal must come with a text and a built report must leave that text empty. An empty
        // document alone does not tell a refusal from a key without rows.
        QCOMPARE(refusal.isEmpty(), !refused);
    }

    // The window empties the working year and term when it opens.
    void window()
    {
        h->ctx.scr.AKTYIL = 2011;
        h->ctx.scr.YARIYIL = 2;
        // Constructing the window is enough to empty the two fields; it is never shown or run.
        report::ReportWindow w(h->ctx, karneDef());
        QCOMPARE(h->ctx.scr.AKTYIL, 0);
        QCOMPARE(h->ctx.scr.YARIYIL, 0);
        auto *term = find<QComboBox>(&w, QStringLiteral("SCR:YARIYIL"));
        QVERIFY(term);
        QCOMPARE(term->currentIndex(), 0);
        QCOMPARE(w.values().value(QStringLiteral("SCR:YARIYIL")).toInt(), 0);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its generated moc code has to be included at
// the end of this same file, after the class is complete.
QTEST_MAIN(TestKarne)
#include "test_karne.moc"
