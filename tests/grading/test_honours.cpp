// Honours eligibility over the course rows of students and graduates (one student and a
// whole selection agreeing), and the course rows that documents print: the latest attempt
// of each course with its equivalence star and printable columns.

#include "grading/gpa.h"
#include "grading/history.h"
#include "grading/honours.h"
#include "gradefixture.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;

namespace {

struct Row {
    int year;
    int term;
    const char *letter; // nullptr: NULL
    const char *code = "0502101";
};

struct Case {
    const char *name;
    QVector<Row> rows;
    bool eligible;
};

// The working term of every case is 2010 autumn (20101).
const QVector<Case> &cases()
{
    static const QVector<Case> all = {
        {"no course rows", {}, true},
        {"CC in the working term", {{2010, 1, "CC"}}, true},
        {"DC in the working term", {{2010, 1, "DC"}}, false},
        {"DD in the spring after the working term", {{2010, 2, "DD"}}, true},
        {"FF in a later year", {{2011, 1, "FF"}}, true},
        {"DC in the spring of the year before", {{2009, 2, "DC"}}, false},
        {"blank letter", {{2010, 1, ""}}, true},
        {"NULL letter", {{2010, 1, nullptr}}, true},
        {"every passing letter", {{2008, 1, "AA", "0502101"}, {2008, 1, "BA", "0502102"}, {2008, 2, "BB", "0502103"}, {2009, 1, "CB", "0502104"}}, true},
        {"retake: FF first, AA later", {{2009, 1, "FF"}, {2009, 2, "AA"}}, false},
        {"FD among passing letters", {{2009, 1, "AA", "0502101"}, {2009, 1, "FD", "0502102"}}, false},
        {"lower-case cc sorts after CC", {{2010, 1, "cc"}}, false},
    };
    return all;
}

QString studentOf(int i) { return QStringLiteral("20080502%1").arg(i + 1, 3, 10, QLatin1Char('0')); }

void fillCases(Fixture &f, CourseRows table)
{
    const QString t = tableName(table);
    for (int i = 0; i < cases().size(); ++i)
        for (const Row &r : cases()[i].rows) {
            f.row(studentOf(i), QString::fromLatin1(r.code), r.year, r.term, "0",
                  r.letter ? QString::fromLatin1(r.letter) : QString(), QStringLiteral("I"), {}, t);
            if (!r.letter)
                f.exec(QStringLiteral("UPDATE %1 SET HARFNOT = NULL WHERE SIRNUM = ?").arg(t), {i + 1});
        }
    // A student of another department with a disqualifying row, outside a selection of 0502.
    f.row(QStringLiteral("20080503001"), QStringLiteral("0502101"), 2009, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), {}, t);
    // Students of 0502 of the first and the last entry year, each with a disqualifying row:
    // outside a selection of 2008, inside one of the department of every year.
    f.row(QStringLiteral("20060502001"), QStringLiteral("0502101"), 2007, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), {}, t);
    f.row(QStringLiteral("20100502001"), QStringLiteral("0502101"), 2010, 1, "0", QStringLiteral("DD"), QStringLiteral("I"), {}, t);
}

QString answer(Context &c, CourseRows table, const QString &ogrno)
{
    return table == CourseRows::Graduate ? MEZONURUYGUN(c, ogrno) : OGRONURUYGUN(c, ogrno);
}

// Sets columns of one course row.
void setColumns(Fixture &f, CourseRows table, const QString &ogrno, const QString &code, int year, int term,
                const QList<QPair<QString, QVariant>> &values)
{
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    const CourseCode k = CourseCode::fromTextLenient(code);
    QStringList sets;
    QVariantList binds;
    for (const auto &[column, value] : values) {
        sets << column + QStringLiteral(" = ?");
        binds << value;
    }
    binds << s.KAYYIL << s.BIRKOD << s.BOLKOD << s.SIRNUM << k.DBIRKOD << k.DBOLKOD << k.DKOD << year << term;
    f.exec(QStringLiteral("UPDATE %1 SET %2 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? "
                          "AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?")
               .arg(tableName(table), sets.join(QStringLiteral(", "))),
           binds);
}

const QString A = QStringLiteral("20080502001");

// Student A's record for a document: a failed course passed on retake, a passed course
// failed on retake, a failed course replaced by a passed equivalent, an exemption carried
// over from another programme, a course without an offer and an equivalence to a course
// not taken.
void documentStudent(Fixture &f, CourseRows table)
{
    const QString t = tableName(table);
    f.student(A, QStringLiteral("1"), table == CourseRows::Graduate ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1"));
    f.offer(QStringLiteral("0502101"), 2008, 1, "4");
    f.offer(QStringLiteral("0502101"), 2009, 1, "4");
    f.offer(QStringLiteral("0502102"), 2008, 1, "3");
    f.offer(QStringLiteral("0502102"), 2009, 2, "3");
    f.offer(QStringLiteral("0502103"), 2008, 2, "2");
    f.offer(QStringLiteral("0502203"), 2009, 2, "2");
    f.offer(QStringLiteral("0502104"), 2008, 1, "5");
    f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET INGDERSAD = ?, ECTS = ?, TRANSFLAG = 1, HAZIRLIK = 0 "
                          "WHERE DKOD = 104"),
           {QStringLiteral("Course 0502104"), 7.5});
    f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET HAZIRLIK = 1, ECTS = 6 WHERE DKOD = 101 AND AKTYIL = 2009"));

    Fixture::Marks m;
    m.vize = QStringLiteral("45");
    m.final = QStringLiteral("60");
    m.basnot = 55;
    f.row(A, QStringLiteral("0502101"), 2008, 1, "0", QStringLiteral("FF"), QStringLiteral("I"), {}, t);
    f.row(A, QStringLiteral("0502101"), 2009, 1, "3", QStringLiteral("BB"), QStringLiteral("Y"), m, t);
    f.row(A, QStringLiteral("0502102"), 2008, 1, "4", QStringLiteral("AA"), QStringLiteral("I"), {}, t);
    f.row(A, QStringLiteral("0502102"), 2009, 2, "0", QStringLiteral("FF"), QStringLiteral("Y"), {}, t);
    f.row(A, QStringLiteral("0502103"), 2008, 2, "0", QStringLiteral("FF"), QStringLiteral("I"), {}, t);
    f.row(A, QStringLiteral("0502203"), 2009, 2, "2", QStringLiteral("CC"), QStringLiteral("I"), {}, t);
    f.row(A, QStringLiteral("0502104"), 2008, 1, "0", QString(), QStringLiteral("I"), {}, t);
    f.row(A, QStringLiteral("0502105"), 2010, 1, "0", QString(), QStringLiteral("I"), {}, t);
    setColumns(f, table, A, QStringLiteral("0502101"), 2008, 1, {{QStringLiteral("SONUC"), resultFailed}, {QStringLiteral("SONDUR"), QStringLiteral("D")}});
    setColumns(f, table, A, QStringLiteral("0502101"), 2009, 1,
               {{QStringLiteral("SONUC"), resultPassed}, {QStringLiteral("KAYITDUR"), QStringLiteral("N")},
                {QStringLiteral("YHARFNOT"), QStringLiteral("BB")}, {QStringLiteral("TNOT"), 62.25}});
    setColumns(f, table, A, QStringLiteral("0502102"), 2008, 1, {{QStringLiteral("SONUC"), resultPassed}});
    setColumns(f, table, A, QStringLiteral("0502102"), 2009, 2, {{QStringLiteral("SONUC"), resultFailed}});
    setColumns(f, table, A, QStringLiteral("0502103"), 2008, 2, {{QStringLiteral("SONUC"), resultFailed}});
    setColumns(f, table, A, QStringLiteral("0502203"), 2009, 2, {{QStringLiteral("SONUC"), resultPassed}});
    setColumns(f, table, A, QStringLiteral("0502104"), 2008, 1, {{QStringLiteral("SONUC"), resultExempt}});
    f.equivalence(QStringLiteral("0502103"), QStringLiteral("0502203"), 2010, 2);
    f.equivalence(QStringLiteral("0502103"), QStringLiteral("0502203"), 2009, 1);
    f.equivalence(QStringLiteral("0502102"), QStringLiteral("0599101"), 2008, 1);
}

// What a document reads of a history, as text in the order of course and term: every row
// with its printable columns, the latest attempts with their star, the equivalence rows.
QStringList documentView(const StudentHistory &h)
{
    QStringList rows;
    for (int i = 0; i < h.rows.size(); ++i) {
        const CourseAttempt &a = h.rows[i];
        const PrintedColumns &p = h.printed.value(i);
        rows << QStringLiteral("%1 %2 %3|%4|%5|%6|%7|%8|%9")
                    .arg(a.ders.text()).arg(a.term()).arg(a.NUMBASNOT.toString(), a.HARFNOT, p.DERSAD, p.INGDERSAD)
                    .arg(p.TRANSFLAG).arg(p.HAZIRLIK).arg(p.ECTS.toString())
                + QStringLiteral("|%1|%2|%3|%4|%5|%6|%7|%8")
                      .arg(p.SONUC, p.SONDUR, p.KAYITDUR, p.YHARFNOT, p.CHAARANOT, p.CHAYARIYIL, p.CHAYILSONU, p.TNOT.toString());
    }
    std::sort(rows.begin(), rows.end());
    for (const LatestAttempt &l : latestAttempts(h))
        rows << QStringLiteral("latest %1 %2%3").arg(h.rows[l.row].ders.text()).arg(h.rows[l.row].term())
                    .arg(l.replaced ? QStringLiteral(" *") : QString());
    for (const EquivalenceRow &e : h.equivalenceRows)
        rows << QStringLiteral("equivalence %1>%2 %3%4").arg(e.course.text(), e.equivalent.text()).arg(e.AKTYIL).arg(e.DONEM);
    return rows;
}

#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    h.ctx.kul.USERNAME = h.ctx.kul.GIRISADI = QStringLiteral("AHMET");                                                  \
    Fixture f(*h.db)

#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

} // namespace

class TestHonours : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ------------------------------------------------------------ honours eligibility

    void letterOrder()
    {
        for (const char *pass : {"AA", "BA", "BB", "CB", "CC", "", "C", "CC "})
            QVERIFY2(letterKeepsHonours(QString::fromLatin1(pass)), pass);
        for (const char *fail : {"DC", "DD", "ED", "EE", "FD", "FE", "FF", "cc", "CD", "Ç"})
            QVERIFY2(!letterKeepsHonours(QString::fromUtf8(fail)), fail);
    }

    void eligibility_data()
    {
        QTest::addColumn<int>("table");
        QTest::newRow("students") << int(CourseRows::Main);
        QTest::newRow("graduates") << int(CourseRows::Graduate);
    }

    // Every case as one student of one fixture: the one-student answer is the case's, and
    // the set-wise answers equal the one-student answers.
    void eligibility()
    {
        QFETCH(int, table);
        const CourseRows t = CourseRows(table);
        FIXTURE(h, f);
        fillCases(f, t);
        REQUIRE_FIXTURE(f);
        h.ctx.scr.AKTYIL = 2010;
        h.ctx.scr.DONEM = 1;

        const HonoursEligibility all = honoursEligibility(h.ctx, t, {});
        const HonoursEligibility department = honoursEligibility(h.ctx, t, {2008, 5, 2});
        const HonoursEligibility everyYear = honoursEligibility(h.ctx, t, {-1, 5, 2});
        // The list form, asked about every other case: a student not listed is none of its
        // business, however his rows read.
        QList<StudentNumber> listed;
        for (int i = 0; i < cases().size(); i += 2)
            listed << StudentNumber::fromTextLenient(studentOf(i));
        const HonoursEligibility list = honoursEligibilityOf(h.ctx, t, listed);
        QVERIFY(all.status().ok());
        QVERIFY(department.status().ok());
        QVERIFY(everyYear.status().ok());
        QVERIFY(list.status().ok());
        for (int i = 0; i < cases().size(); ++i) {
            const Case &k = cases()[i];
            const QString expected = k.eligible ? QStringLiteral("1") : QStringLiteral("0");
            const StudentNumber s = StudentNumber::fromTextLenient(studentOf(i));
            QVERIFY2(answer(h.ctx, t, studentOf(i)) == expected, k.name);
            QVERIFY2(all.answer(s) == expected, k.name);
            QVERIFY2(department.answer(s) == expected, k.name);
            QVERIFY2(everyYear.answer(s) == expected, k.name);
            // The answer from the student's whole history, as a sheet that has read it asks.
            StudentHistory history;
            QVERIFY(loadHistory(h.ctx, s, HistoryOptions::forDocuments(t), &history).ok());
            QVERIFY2(honoursAnswer(h.ctx, history) == expected, k.name);
            QVERIFY2(list.answer(s) == (i % 2 == 0 ? expected : QStringLiteral("1")), k.name);
        }
        QCOMPARE(answer(h.ctx, t, QStringLiteral("20080503001")), QStringLiteral("0"));
        QCOMPARE(all.answer(StudentNumber::fromTextLenient(QStringLiteral("20080503001"))), QStringLiteral("0"));
        for (const char *other : {"20060502001", "20100502001"}) {
            const StudentNumber s = StudentNumber::fromTextLenient(QString::fromLatin1(other));
            QCOMPARE(everyYear.answer(s), QStringLiteral("0"));
        }
        // The other table's rows never count.
        const CourseRows other = t == CourseRows::Main ? CourseRows::Graduate : CourseRows::Main;
        QCOMPARE(answer(h.ctx, other, QStringLiteral("20080503001")), QStringLiteral("1"));

        // Another working term moves the bound: in 2011 autumn the later FF counts too.
        h.ctx.scr.AKTYIL = 2011;
        h.ctx.scr.DONEM = 1;
        QCOMPARE(answer(h.ctx, t, studentOf(4)), QStringLiteral("0"));
        QCOMPARE(honoursEligibility(h.ctx, t, {}).answer(StudentNumber::fromTextLenient(studentOf(4))), QStringLiteral("0"));
        StudentHistory later;
        QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(studentOf(4)), HistoryOptions::forDocuments(t), &later).ok());
        QCOMPARE(honoursAnswer(h.ctx, later), QStringLiteral("0"));
        QVERIFY(h.ui.shown.isEmpty());
    }

    // A read that fails answers "0" for everyone and is reported once.
    void failedReadAnswersNo()
    {
        FIXTURE(h, f);
        fillCases(f, CourseRows::Main);
        REQUIRE_FIXTURE(f);
        h.ctx.scr.AKTYIL = 2010;
        h.ctx.scr.DONEM = 1;
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h.db->exec(QStringLiteral("ALTER TABLE ogr.DERSALMA1 RENAME COLUMN HARFNOT TO HARFNOX")).ok());
        QCOMPARE(OGRONURUYGUN(h.ctx, studentOf(0)), QStringLiteral("0"));
        QCOMPARE(OGRONURUYGUN(h.ctx, studentOf(1)), QStringLiteral("0"));
        const HonoursEligibility all = honoursEligibility(h.ctx, CourseRows::Main, {});
        QVERIFY(!all.status().ok());
        QCOMPARE(all.answer(StudentNumber::fromTextLenient(studentOf(0))), QStringLiteral("0"));
        QCOMPARE(h.ui.shown.size(), 1);
        // The graduates' table still answers.
        QCOMPARE(MEZONURUYGUN(h.ctx, studentOf(0)), QStringLiteral("1"));
    }

    // ------------------------------------------------------------ course rows for documents

    void documentRows_data() { eligibility_data(); }

    void documentRows()
    {
        QFETCH(int, table);
        const CourseRows t = CourseRows(table);
        FIXTURE(h, f);
        documentStudent(f, t);
        REQUIRE_FIXTURE(f);

        StudentHistory hist;
        QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(A), HistoryOptions::forDocuments(t), &hist).ok());
        QCOMPARE(hist.rows.size(), 8);
        QCOMPARE(hist.printed.size(), hist.rows.size());

        const QVector<LatestAttempt> latest = latestAttempts(hist);
        QStringList seen;
        for (const LatestAttempt &l : latest) {
            const CourseAttempt &a = hist.rows[l.row];
            seen << QStringLiteral("%1 %2%3 %4%5").arg(a.ders.text()).arg(a.AKTYIL).arg(a.DONEM)
                        .arg(hist.printed[l.row].SONUC, l.replaced ? QStringLiteral(" *") : QString());
        }
        QCOMPARE(seen, (QStringList{QStringLiteral("0502101 20091 GEÇTİ"), QStringLiteral("0502102 20092 KALDI"),
                                    QStringLiteral("0502103 20082 KALDI *"), QStringLiteral("0502104 20081 MUAF"),
                                    QStringLiteral("0502105 20101 "), QStringLiteral("0502203 20092 GEÇTİ")}));

        // The printable columns of the retake that passed and of the exemption.
        const PrintedColumns &retake = hist.printed[latest[0].row];
        QCOMPARE(retake.DERSAD, QStringLiteral("Ders 0502101"));
        QCOMPARE(retake.HAZIRLIK, 1);
        QCOMPARE(retake.ECTS, d("6"));
        QCOMPARE(retake.KAYITDUR, QStringLiteral("N"));
        QCOMPARE(retake.YHARFNOT, QStringLiteral("BB"));
        QCOMPARE(retake.CHAARANOT, QStringLiteral("45"));
        QCOMPARE(retake.CHAYARIYIL, QStringLiteral("60"));
        QCOMPARE(retake.CHAYILSONU, QString());
        QCOMPARE(retake.TNOT, d("62.25"));
        QCOMPARE(retake.SONDUR, QString());
        QCOMPARE(hist.rows[latest[0].row].NUMBASNOT, d("55"));
        const PrintedColumns &exempt = hist.printed[latest[3].row];
        QCOMPARE(exempt.INGDERSAD, QStringLiteral("Course 0502104"));
        QCOMPARE(exempt.TRANSFLAG, 1);
        QCOMPARE(exempt.ECTS, d("7.5"));
        const PrintedColumns &noOffer = hist.printed[latest[4].row];
        QCOMPARE(noOffer.DERSAD, QString());
        QCOMPARE(noOffer.ECTS, Decimal());
        // The first attempt keeps its own columns.
        for (int i = 0; i < hist.rows.size(); ++i)
            if (hist.rows[i].ders.DKOD == 101 && hist.rows[i].AKTYIL == 2008)
                QCOMPARE(hist.printed[i].SONDUR, QStringLiteral("D"));

        // Every equivalence row of the courses taken, with its term.
        QStringList eq;
        for (const EquivalenceRow &e : hist.equivalenceRows)
            eq << QStringLiteral("%1>%2 %3%4").arg(e.course.text(), e.equivalent.text()).arg(e.AKTYIL).arg(e.DONEM);
        QCOMPARE(eq, (QStringList{QStringLiteral("0502102>0599101 20081"), QStringLiteral("0502103>0502203 20091"),
                                  QStringLiteral("0502103>0502203 20102")}));

        // The same reader without the option: no printable columns, the same average.
        StudentHistory plain;
        QVERIFY(loadHistory(h.ctx, StudentNumber::fromTextLenient(A), {t, HistoryRange::all(), false}, &plain).ok());
        QVERIFY(plain.printed.isEmpty());
        QVERIFY(plain.equivalenceRows.isEmpty());
        const GpaRule rule = t == CourseRows::Graduate ? GpaRule::Graduate : GpaRule::Enrolled;
        QCOMPARE(computeGpa(hist, rule).average, computeGpa(plain, rule).average);
        QVERIFY(h.ui.shown.isEmpty());
    }

    // A run over a department reads the document rows set-wise and hands over, student by
    // student, what one student's history holds.
    void documentRowsSetWise_data() { eligibility_data(); }

    void documentRowsSetWise()
    {
        QFETCH(int, table);
        const CourseRows t = CourseRows(table);
        FIXTURE(h, f);
        documentStudent(f, t);
        fillCases(f, t);
        REQUIRE_FIXTURE(f);

        QStringList seen;
        const db::Status st = forEachHistory(h.ctx, {2008, 5, 2}, HistoryOptions::forDocuments(t), [&](const StudentHistory &set) {
            seen << set.ogr.text();
            QCOMPARE(set.printed.size(), set.rows.size());
            StudentHistory one;
            QVERIFY(loadHistory(h.ctx, set.ogr, HistoryOptions::forDocuments(t), &one).ok());
            QCOMPARE(documentView(set), documentView(one));
        });
        QVERIFY(st.ok());
        QVERIFY(seen.contains(A));
        QVERIFY(!seen.contains(QStringLiteral("20080503001")));
        // Without the option the run carries no printable columns.
        QVERIFY(forEachHistory(h.ctx, {2008, 5, 2}, {t, HistoryRange::all(), false}, [&](const StudentHistory &set) {
                    QVERIFY(set.printed.isEmpty());
                    QVERIFY(set.equivalenceRows.isEmpty());
                }).ok());
        QVERIFY(h.ui.shown.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHonours)
#include "test_honours.moc"
