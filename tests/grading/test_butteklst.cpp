// The comparison of make-up, single-course and summer marks: the flags of each combination
// of course row and result rows, the rows left out, the checks, and the deletion of one kind
// and of all three, refused, answered "Hayır" or failing half-way.

#include "gradefixture.h"
#include "grading/butteklst.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::Fixture;

namespace {

const QString S = QStringLiteral("20090502001");

void login(Harness &h, const QString &name, int unit = 0, const QString &statu = QStringLiteral("00"))
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = statu;
    h.ctx.scr.AKTYIL = 2011;
    h.ctx.scr.DONEM = 2;
}

// Gives one course its three marks on the course row: make-up, single-course and summer, in that
// order. A null QString stands for no make-up mark, "0" and 0 for no mark in the other two. The
// WHERE names the course alone, which is enough as rows() has one student.
void marks(Fixture &f, int dkod, const QString &but, const QString &tek, int yaz)
{
    f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = ?, TEKNOT = ?, YAZ = ? WHERE DKOD = ?"), {but, tek, yaz, dkod});
}

// One course row per combination (2006 term 1 unless said) with its result rows.
void rows(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.student(S, QStringLiteral("1"));
    // Course rows for 101 to 106 only, so 0502107 later has a result row with nothing beside it.
    // 105 is put in 2004, one year before the bound AKTYIL >= 2005 of the query: it gets a make-up
    // mark like 101 and still must not be listed.
    for (int k = 101; k <= 106; ++k)
        f.row(S, QStringLiteral("0502%1").arg(k), k == 105 ? 2004 : 2006, 1, "2.00", QStringLiteral("CC"));
    marks(f, 101, QStringLiteral("60"), QStringLiteral("0"), 0); // make-up with its result row
    f.result("butnot", S, QStringLiteral("0502101"), 2006, 1, "2.50", QStringLiteral("CB"));
    marks(f, 102, QString(), QStringLiteral("70"), 0); // single course without a result row
    marks(f, 103, QString(), QStringLiteral("0"), 55); // summer with its result row
    f.result("YAZ", S, QStringLiteral("0502103"), 2006, 1, "2.00", QStringLiteral("CC"));
    marks(f, 104, QStringLiteral("50"), QStringLiteral("65"), 70); // all three, each with its row
    f.result("butnot", S, QStringLiteral("0502104"), 2006, 1, "2.00", QStringLiteral("CC"));
    f.result("teknot", S, QStringLiteral("0502104"), 2006, 1, "2.50", QStringLiteral("CB"));
    f.result("YAZ", S, QStringLiteral("0502104"), 2006, 1, "3.00", QStringLiteral("BB"));
    // There is no WHERE, so this has to run while 0502104 holds the only row of the table: the row
    // of 0502107 is added further down and keeps its own values. 65 equals the TEKNOT mark given
    // to 104 above.
    f.exec(QStringLiteral("UPDATE ogr.teknot SET TEKNOT = 65, NUMBASNOT = 65"));
    marks(f, 105, QStringLiteral("60"), QStringLiteral("0"), 0); // a row of 2004
    // A make-up result whose course row carries no mark, and one without a course row.
    f.result("butnot", S, QStringLiteral("0502106"), 2006, 1, "1.00", QStringLiteral("DD"));
    f.result("teknot", S, QStringLiteral("0502107"), 2006, 1, "1.00", QStringLiteral("DD"));
}

// Reduces the lines to course code and flags, for example "d-b-" and 0 to "d-b-0". Comparing the
// whole map shows missing and unexpected courses as well as wrong flags. The code is the key, so
// this suits lists where a course occurs once.
QMap<QString, QString> flags(const QVector<ComparisonLine> &lines)
{
    QMap<QString, QString> m;
    for (const ComparisonLine &l : lines)
        m.insert(l.DERSKOD, l.ST + QString::number(l.FLG));
    return m;
}

ComparisonLine lineOf(const QVector<ComparisonLine> &lines, const QString &code)
{
    for (const ComparisonLine &l : lines)
        if (l.DERSKOD == code)
            return l;
    return {};
}

ComparisonList listOf(Harness &h)
{
    ComparisonRequest r;
    r.mode = 2;
    r.ogrno = S;
    return comparisonList(h.ctx, r);
}

int count(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toInt();
}

QString courseValue(Harness &h, const QString &column, int dkod)
{
    QVariant v;
    h.db->scalar(QStringLiteral("SELECT %1 FROM ogr.DERSALMA1 WHERE DKOD = ?").arg(column), {dkod}, &v);
    return v.toString().trimmed();
}

} // namespace

// Logs in before the rows are made and checks the fixture's errors after them, so a test starts
// only on complete data. It has to be a macro: a failing QVERIFY2 returns from the function it
// stands in, which must be the test.
#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("Q"));                                                                                      \
    Fixture f(*h.db);                                                                                                   \
    rows(f);                                                                                                            \
    QVERIFY2(f.ok(), qPrintable(f.errors()))

class TestButteklst : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void flagsOfEachCombination()
    {
        FIXTURE(h, f);
        const ComparisonList l = listOf(h);
        QVERIFY(l.status.ok());
        // Read each value as four places and a number: course row d, summer y, make-up b, single
        // course t. A dash means nothing there, "+" a mark without its result row (102), "x" a
        // result row without its mark on the course row (106) or without a course row (107). The
        // number is 1 on the lines with an x.
        const QMap<QString, QString> expected{
            {QStringLiteral("0502101"), QStringLiteral("d-b-0")}, {QStringLiteral("0502102"), QStringLiteral("d--+0")},
            {QStringLiteral("0502103"), QStringLiteral("dy--0")}, {QStringLiteral("0502104"), QStringLiteral("dybt0")},
            {QStringLiteral("0502106"), QStringLiteral("d-x-1")}, {QStringLiteral("0502107"), QStringLiteral("---x1")},
        };
        QCOMPARE(flags(l.lines), expected); // 0502105 (2004) is never listed
        const ComparisonLine all = lineOf(l.lines, QStringLiteral("0502104"));
        QCOMPARE(all.CHAYILSONU, QStringLiteral("50"));
        QCOMPARE(all.TD, Decimal(65));
        QCOMPARE(all.BHARF, QStringLiteral("CC"));
        QCOMPARE(all.THARF, QStringLiteral("CB"));
        QCOMPARE(all.YHARF, QStringLiteral("BB"));
        QCOMPARE(all.BILGI, QStringLiteral("Ayşe Yılmaz"));
        QVERIFY(l.queryText.contains(QStringLiteral("AKTYIL >= 2005")));
        // Only the chosen term.
        ComparisonRequest r;
        r.ogrno = S;
        r.onlyTerm = true;
        r.year = 2007;
        r.term = 1;
        QVERIFY(comparisonList(h.ctx, r).lines.isEmpty());
    }

    // Every value a line shows comes from its own column: distinct values in each column of a
    // course row, its three result rows and its GPA row, of a make-up result beside a course
    // row without the mark and of a summer result alone. The line read again by key after a
    // deletion is the line the list then gives.
    void valuesInTheirPlaces()
    {
        FIXTURE(h, f);
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = '41', CHAYARIYIL = '42', NUMBASNOT = 77, TNOT = 66.25, NOT4 = 2.75, "
                              "HARFNOT = 'DC', YHARFNOT = 'BA' WHERE DKOD = 104"));
        // The 'AA' here and the YHARFNOT 'CC' of the next update must not appear: the expected
        // line of 0502104 shows BB, the letter given when the summer row was made, and DD from the
        // make-up row's EHARFNOT.
        f.exec(QStringLiteral("UPDATE ogr.YAZ SET VIZE = 31, FINALL = 32, BASNOT = 33, NOT4 = 3.25, YHARFNOT = 'AA' WHERE DKOD = 104"));
        f.exec(QStringLiteral("UPDATE ogr.butnot SET NUMBASNOT = 44, ENOT4 = 1.75, EHARFNOT = 'DD', YHARFNOT = 'CC' WHERE DKOD = 104"));
        f.exec(QStringLiteral("UPDATE ogr.teknot SET NUMBASNOT = 68, ENOT4 = 2.25 WHERE DKOD = 104"));
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = '43', CHAYARIYIL = '45' WHERE DKOD = 106"));
        f.exec(QStringLiteral("UPDATE ogr.butnot SET NUMBASNOT = 35, YHARFNOT = 'FF' WHERE DKOD = 106"));
        f.result("YAZ", S, QStringLiteral("0502108"), 2006, 1, "1.50", QStringLiteral("DD"));
        f.exec(QStringLiteral("UPDATE ogr.YAZ SET YHARFNOT = 'FD' WHERE DKOD = 108"));
        // The GPA row has the student and term of all three lines checked below, yet only 0502104
        // is expected to show 1.11, 2.22 and 3.33. The two lines with an x expect 0 in the last
        // three places.
        db::Record gpa = blankRecord(*h.db, QStringLiteral("ogr.gano"));
        StudentNumber::fromTextLenient(S).into(gpa);
        gpa.set(QStringLiteral("AKTYIL"), 2006).set(QStringLiteral("DONEM"), 1);
        gpa.set(QStringLiteral("DGANO"), QVariant::fromValue(Decimal::fromString(u"1.11")))
            .set(QStringLiteral("AGANO"), QVariant::fromValue(Decimal::fromString(u"2.22")))
            .set(QStringLiteral("MGANO"), QVariant::fromValue(Decimal::fromString(u"3.33")));
        f.add(gpa);
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        // Flattens a line to 27 texts, 15 plain ones and 12 decimals. The order is the order of
        // the values in cases below, so a column added here needs its place in every case.
        // Decimals print without trailing zeros: 1.50 is "1.5".
        const auto shown = [](const ComparisonLine &l) {
            QStringList out{l.ST, QString::number(l.FLG), l.DERSKOD, QStringLiteral("%1 %2").arg(l.AKTYIL).arg(l.DONEM),
                            l.CHAARANOT, l.CHAYARIYIL, l.CHAYILSONU, l.HARFNOT, l.SONUC, l.YAZ1, l.YAZ2, l.YZBSNOT, l.YHARF, l.BHARF, l.THARF};
            for (const Decimal &d : {l.NUMBASNOT, l.TNOT, l.NOT4, l.YNOT4, l.BNOT4, l.BBASNOT, l.TD, l.TKNOT4, l.TBASNOT, l.DG, l.AG, l.MG})
                out << d.toString();
            return out;
        };
        const ComparisonList l = listOf(h);
        QVERIFY(l.status.ok());
        // Where a value comes from depends on the line. In 0502104 the course row gives 77, DC and
        // BA, and each result row fills its own columns. In 0502106 the 43 and 45 are the course
        // row's, but 35 and FF are the make-up result's, in the places where 0502104 has 77 and
        // BA. In 0502108 the summer result gives DD, FD and 1.5 in the places of DC, BA and 2.75.
        const struct {
            const char *code;
            QStringList values;
        } cases[] = {
            {"0502104", {"dybt", "0", "0502104", "2006 1", "41", "42", "50", "DC", "BA", "31", "32", "33", "BB", "DD", "CB",
                         "77", "66.25", "2.75", "3.25", "1.75", "44", "65", "2.25", "68", "1.11", "2.22", "3.33"}},
            {"0502106", {"d-x-", "1", "0502106", "2006 1", "43", "45", "", "", "FF", "", "", "", "", "", "",
                         "35", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
            {"0502108", {"-x--", "1", "0502108", "2006 1", "", "", "", "DD", "FD", "", "", "", "", "", "",
                         "0", "0", "1.5", "0", "0", "0", "0", "0", "0", "0", "0", "0"}},
        };
        for (const auto &c : cases)
            QCOMPARE(shown(lineOf(l.lines, QString::fromLatin1(c.code))), c.values);

        // The three flags stand for make-up, single course and summer. With only the first set,
        // the b place alone turns into a dash, and the line stays because the other two kinds are
        // left.
        const DeletionResult r = deleteMarks(h.ctx, lineOf(l.lines, QStringLiteral("0502104")), {true, false, false});
        QVERIFY(r.changed && !r.removed);
        QCOMPARE(r.line.ST, QStringLiteral("dy-t"));
        QCOMPARE(shown(r.line), shown(lineOf(listOf(h).lines, QStringLiteral("0502104"))));
        QVERIFY(r.line == lineOf(listOf(h).lines, QStringLiteral("0502104")));
    }

    void checks_data()
    {
        // The values of each row follow the order of these columns. An empty message means the
        // request is allowed. Mode 2 rows are judged by the student number, mode 3 rows by unit
        // and department.
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<int>("bir");
        QTest::addColumn<int>("bol");
        QTest::addColumn<QString>("message");
        QTest::newRow("short number") << "U5" << 5 << 2 << "2009" << 0 << 0 << "Lütfen Öğrenci Nurmarasını Doğru Girin...";
        QTest::newRow("not a number") << "U5" << 5 << 2 << "2009050200A" << 0 << 0 << "Öğrenci No Sadece Sayısal Bir Değer Olmalıdır...";
        QTest::newRow("another unit's student") << "U7" << 7 << 2 << S << 0 << 0 << "Bu Öğrenciye Erişim Hakkınız Yok";
        QTest::newRow("a privileged login") << "Q" << 7 << 2 << S << 0 << 0 << "";
        QTest::newRow("no department") << "U5" << 5 << 3 << "" << 0 << 0 << "Lütfen Birim ve Bölüm Kodunu Girin...";
        QTest::newRow("another unit's department") << "U7" << 7 << 3 << "" << 5 << 2 << "Bu Bölüme Erişim Hakkınız Yok";
        QTest::newRow("own department") << "U5" << 5 << 3 << "" << 5 << 2 << "";
    }
    void checks()
    {
        QFETCH(QString, user);
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(QString, ogrno);
        QFETCH(int, bir);
        QFETCH(int, bol);
        QFETCH(QString, message);
        FIXTURE(h, f);
        login(h, user, unit);
        ComparisonRequest r;
        r.mode = mode;
        r.ogrno = ogrno;
        r.BIRKOD = bir;
        r.BOLKOD = bol;
        QString bilgi;
        QCOMPARE(checkComparison(h.ctx, r, &bilgi), message);
        if (message.isEmpty() && mode == 3) {
            QCOMPARE(bilgi, QStringLiteral("Bölüm 52"));
            // Six lines: 101 to 104, 106 and 107. Course 105 is left out for its year.
            QCOMPARE(comparisonList(h.ctx, r).lines.size(), 6);
        }
    }

    // A department's lines come by term, then student, then course, whatever order the
    // course rows' key gives them.
    void departmentLinesByTerm()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"));
        Fixture f(*h.db);
        const QString T = QStringLiteral("20080502003");
        f.department(5, 2, QStringLiteral("0502"));
        f.student(S, QStringLiteral("1"));
        f.student(T, QStringLiteral("1"));
        Fixture::Marks makeUp;
        makeUp.but = QStringLiteral("60");
        // The rows go in out of order. In the result 2006/1 comes first; in 2006/2 the courses of
        // S decide, 102 before 103; in 2007/1 the student of 2008 comes before the one of 2009,
        // although that student's course 103 is the higher code.
        const struct {
            QString ogrno;
            const char *code;
            int year, term;
        } made[] = {{S, "0502101", 2007, 1}, {S, "0502102", 2006, 2}, {T, "0502101", 2006, 1}, {T, "0502103", 2007, 1}, {S, "0502103", 2006, 2}};
        for (const auto &m : made)
            f.row(m.ogrno, QString::fromLatin1(m.code), m.year, m.term, "2.00", QStringLiteral("CC"), QStringLiteral("I"), makeUp);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        ComparisonRequest r;
        r.mode = 3;
        r.BIRKOD = 5;
        r.BOLKOD = 2;
        QStringList order;
        for (const ComparisonLine &l : comparisonList(h.ctx, r).lines)
            order << QStringLiteral("%1/%2 %3 %4").arg(l.AKTYIL).arg(l.DONEM).arg(l.KAYYIL).arg(l.DERSKOD);
        QCOMPARE(order, QStringList({"2006/1 2008 0502101", "2006/2 2009 0502102", "2006/2 2009 0502103", "2007/1 2008 0502103",
                                     "2007/1 2009 0502101"}));
    }

    // One kind deleted: the course row's mark and the result row go, the line is read again.
    void deleteOneKind()
    {
        FIXTURE(h, f);
        const ComparisonLine line = lineOf(listOf(h).lines, QStringLiteral("0502104"));
        MarkDeletion what;
        what.single = true;
        // No answer is queued, and the deletion goes ahead after its one question, so a question
        // without a queued answer counts as yes. refusedDeletions() has to queue false for its
        // "Hayır".
        const DeletionResult r = deleteMarks(h.ctx, line, what);
        QVERIFY(r.changed);
        QVERIFY(!r.removed);
        QCOMPARE(r.line.ST, QStringLiteral("dyb-"));
        QCOMPARE(r.line.TD, Decimal());
        QCOMPARE(courseValue(h, QStringLiteral("TEKNOT"), 104), QStringLiteral("0"));
        QCOMPARE(courseValue(h, QStringLiteral("CHAYILSONU"), 104), QStringLiteral("50"));
        QCOMPARE(courseValue(h, QStringLiteral("LOG"), 104), QStringLiteral("Q&07/03/2011&DERSNOT(buteksil)"));
        QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.teknot WHERE DKOD = 104")), 0);
        QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE DKOD = 104")), 1);
        QCOMPARE(h.ui.shown.size(), 1);
        QCOMPARE(h.ui.shown.first().text, QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz?"));
        QCOMPARE(h.ui.shown.first().caption, QStringLiteral("Bağıl Değerlendirme"));
    }

    void deleteAllThree()
    {
        FIXTURE(h, f);
        const ComparisonLine line = lineOf(listOf(h).lines, QStringLiteral("0502104"));
        const DeletionResult r = deleteMarks(h.ctx, line, {true, true, true});
        QVERIFY(r.changed);
        // removed is set because no kind is left to keep the line in the list, unlike in
        // deleteOneKind(), where two kinds remain and the line is read again.
        QVERIFY(r.removed);
        for (const char *t : {"butnot", "teknot", "YAZ"})
            QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.%1 WHERE DKOD = 104").arg(QLatin1String(t))), 0);
        QCOMPARE(courseValue(h, QStringLiteral("CHAYILSONU"), 104), QString());
        QCOMPARE(courseValue(h, QStringLiteral("YAZ"), 104).toDouble(), 0.0);
        // A result row met only in the result table is deleted through its "x".
        const ComparisonLine onlyResult = lineOf(listOf(h).lines, QStringLiteral("0502106"));
        QVERIFY(deleteMarks(h.ctx, onlyResult, {true, false, false}).changed);
        QCOMPARE(count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE DKOD = 106")), 0);
    }

    // Nothing changes: "Hayır", no kind chosen, a moved student, a login without the right,
    // and a failing delete that takes the course row's change back with it.
    void refusedDeletions()
    {
        FIXTURE(h, f);
        const ComparisonLine line = lineOf(listOf(h).lines, QStringLiteral("0502104"));
        // Reads the database anew at each call. It covers the make-up and single-course sides, the
        // mark and the result row of each, which are the two kinds the last case asks for; the
        // summer mark is not looked at.
        auto unchanged = [&h] {
            return courseValue(h, QStringLiteral("CHAYILSONU"), 104) == QLatin1String("50")
                   && courseValue(h, QStringLiteral("TEKNOT"), 104) == QLatin1String("65")
                   && count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE DKOD = 104")) == 1
                   && count(h, QStringLiteral("SELECT COUNT(*) FROM ogr.teknot WHERE DKOD = 104")) == 1;
        };
        h.ui.answers = {false};
        QVERIFY(!deleteMarks(h.ctx, line, {true, true, true}).changed);
        QVERIFY(unchanged());

        h.ui.clear();
        QVERIFY(!deleteMarks(h.ctx, line, {}).changed);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Bütünleme-Tekders-Yazokulu notlarından hangisi yada hangileri silinecekse işaretleyin...")});

        // U5 belongs to the student's own unit and is still refused: deleting needs more than the
        // access a unit has to its own students.
        login(h, QStringLiteral("U5"), 5);
        h.ui.clear();
        QVERIFY(!deleteMarks(h.ctx, line, {true, false, false}).changed);
        QVERIFY(unchanged());
        login(h, QStringLiteral("Q"));

        f.student(S, QStringLiteral("1"), QStringLiteral("ogr.MEZUNKIM1"));
        // Empties the table of current students after the student went into ogr.MEZUNKIM1, so the
        // number is found only there. The row is put back further down, otherwise the last case
        // would be stopped by this same check and never reach its failing delete.
        f.exec(QStringLiteral("DELETE FROM ogr.KIMLIK1"));
        h.ui.clear();
        QVERIFY(!deleteMarks(h.ctx, line, {true, true, true}).changed);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("0502104 kodlu dersi alan öğrenci mezun/ayrılan tablosuna aktarılmış...")});
        QVERIFY(unchanged());
        f.student(S, QStringLiteral("1"));

        f.failWrites(QStringLiteral("ogr.teknot"), QStringLiteral("DKOD"), 104);
        QVERIFY(f.ok());
        h.ui.clear();
        // Two kinds are asked for and only the write to ogr.teknot fails. unchanged() wants the
        // make-up mark and its butnot row as well, so the deletion is all or nothing: whatever was
        // done before the failure is taken back.
        QVERIFY(!deleteMarks(h.ctx, line, {true, true, false}).changed);
        QVERIFY(unchanged());
        QCOMPARE(h.ui.headlines().last(), QStringLiteral("Tekders notu silinirken hata oluştu(buteksil)..."));
    }
};

QTEST_MAIN(TestButteklst)
#include "test_butteklst.moc"
