// The article-23 tab's routines on a database: the student and course checks, the term's
// courses of both tables, the course selection with its earlier midterm and result-row
// messages, the weights of the working term for a single-course exam (missing ones refused),
// and "Kaydet": the result rows, the course row, the term GPAs and final letters stored
// together, a minor row's final letter, and an injected failure leaving every table as it was.

#include "gradefixture.h"
#include "grading/article23.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;
using gradetest::Marks;

namespace {

const QString A = QStringLiteral("20070502001"); // unit 05, department 02
// K1 and K2 have DKOD 101 and 102, the numbers that the SQL conditions and rowValue() use to find
// their rows.
const QString K1 = QStringLiteral("0502101");
const QString K2 = QStringLiteral("0502102");

// Sets the working term to 2011/2, on purpose not the 2010/1 of the rows under test, so a
// calculation that takes weights from the wrong term can be noticed. With unit 0 the clerk reaches
// the unit 05 student; a clerk of unit 7 is refused.
void login(Harness &h, const QString &name, int unit = 0)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2011;
    h.ctx.scr.DONEM = 2;
}

void weights(Fixture &f, int year, int term, const QString &lock = QStringLiteral("00"))
{
    // The row has to exist before the UPDATE below: an UPDATE that matches nothing succeeds and
    // would leave the weights unset without an error.
    f.parameter(5, year, term, lock);
    f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = 40, FSY = 60, BSY = 60, TSY = 60, HASY = 30, HFSY = 70, HBSY = 70 "
                          "WHERE BIRKODU = 5 AND AKTYIL = ? AND DONEM = ?"),
           {year, term});
}

// A registered student with two courses in 2010 term 1 (K1 of the main rows with marks 40
// and 70, K2 a minor row) and an earlier course in 2009.
void university(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.department(7, 1, QStringLiteral("0701"));
    f.student(A, QStringLiteral("1"));
    // Both the term of the rows and the working term get weights, so a test can delete one and
    // leave the other.
    weights(f, 2010, 1);
    weights(f, 2011, 2);
    // These two operations register the student in two terms, which is where the two GPA rows
    // expected after a save come from.
    f.operation(A, 2009, 1, QStringLiteral("K01"), QDate(2009, 9, 10));
    f.operation(A, 2010, 1, QStringLiteral("Y01"), QDate(2010, 9, 10));
    f.offer(K1, 2010, 1, "4");
    f.offer(K2, 2010, 1, "3");
    f.offer(QStringLiteral("0502103"), 2009, 1, "2");
    Marks m;
    // With the weights 40 and 60, these marks give 0.4 * 40 + 0.6 * 70 = 58. The rows below are
    // stored with FF and no base mark, so a value written by a save stands out.
    m.vize = QStringLiteral("40");
    m.final = QStringLiteral("70");
    f.row(A, K1, 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
    f.row(A, K2, 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m, QStringLiteral("ogr.YANDAL1"));
    // The third course has DKOD 103 and lies in another term: it is absent from the tab's course
    // list but gets a final letter when a main row is saved.
    f.row(A, QStringLiteral("0502103"), 2009, 1, "3.00", QStringLiteral("BB"));
}

// A macro, so that h and f are declared in the test function itself and live until it ends. h
// comes first because f refers to its database, and locals are destroyed in reverse order. The
// last line has no semicolon; the caller writes it.
#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("MEMUR"));                                                                                  \
    Fixture f(*h.db);                                                                                                   \
    university(f)

// QVERIFY2 returns from the function it is expanded in, so a helper function would not stop the
// test. Use it again after further seeding.
#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

// The year and term are those of the course row, not the working term set by login().
Article23 tab(int year = 2010, int term = 1)
{
    Article23 a;
    a.year = year;
    a.term = term;
    a.ogrno = A;
    return a;
}

// A NULL comes back as an empty text, and trimming removes the padding a fixed-width column may
// add, so the results can be compared with plain literals.
QString text(Harness &h, const QString &sql, const QVariantList &binds = {})
{
    QVariant v;
    h.db->scalar(sql, binds, &v);
    return v.toString().trimmed();
}

// Column and table are put into the text because SQL cannot bind identifiers. DKOD alone is enough
// as a key, since the fixture keeps one row per course in each table.
QString rowValue(Harness &h, const char *column, const QString &table = QStringLiteral("ogr.DERSALMA1"), int dkod = 101)
{
    return text(h, QStringLiteral("SELECT %1 FROM %2 WHERE DKOD = ?").arg(QString::fromLatin1(column), table), {dkod});
}

int count(Harness &h, const QString &table)
{
    return text(h, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

// Student, courses, selection and calculation of K1 with the given marks.
bool calculated(Harness &h, Article23 &a, const QString &code, bool minor, const QString &but = {}, const QString &tek = {})
{
    if (!article23Student(h.ctx, a))
        return false;
    article23Courses(h.ctx, a);
    if (!article23Select(h.ctx, a, code, minor))
        return false;
    // The marks have to be set after the selection, which fills but and tek from the stored row
    // and would overwrite them. Left at their defaults, they blank the stored make-up and
    // single-course marks for this calculation.
    a.but = but;
    a.tek = tek;
    return article23Calculate(h.ctx, a);
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. Every test builds its own Harness and Fixture, so none relies on what another left
// behind.
class TestArticle23 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The student's checks and the course list of both tables, with its query shown.
    void studentAndCourses()
    {
        FIXTURE(h, f);
        f.student(QStringLiteral("20070502002"), QStringLiteral("1"));
        // SIRNUM = 2 matches only the student just added; A has sequence 1 and stays registered.
        f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 2"));
        REQUIRE_FIXTURE(f);

        Article23 a = tab();
        // One digit short, then the full eleven characters with a letter at the end: both must be
        // refused with the same message, hence the list of two equal texts.
        a.ogrno = QStringLiteral("2007050200");
        QVERIFY(!article23Student(h.ctx, a));
        a.ogrno = QStringLiteral("2007050200x");
        QVERIFY(!article23Student(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList(2, QStringLiteral("Lütfen Öğrenci Numarasını Doğru Girin...")));

        h.ui.clear();
        a.ogrno = QStringLiteral("20070502002");
        QVERIFY(!article23Student(h.ctx, a));
        QVERIFY(!a.calcEnabled);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil...")});

        // The student belongs to unit 5, so a clerk of unit 7 is turned away, and the clerk of
        // unit 5 further down gets through with the same number.
        login(h, QStringLiteral("MEMUR7"), 7);
        h.ui.clear();
        a.ogrno = A;
        QVERIFY(!article23Student(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Bu Öğrenciye Erişemezsiniz.")});

        login(h, QStringLiteral("MEMUR5"), 5);
        h.ui.clear();
        QVERIFY(article23Student(h.ctx, a));
        QCOMPARE(a.ADSOY, QStringLiteral("Ayşe Yılmaz"));
        article23Courses(h.ctx, a);
        // Two of the student's three course rows: the 2009 one is outside the tab's term. The
        // minor row comes second, with a star before its name.
        QCOMPARE(a.courses.size(), 2);
        QCOMPARE(a.courses.at(0).code, K1);
        QCOMPARE(a.courses.at(0).name, QStringLiteral("Ders 0502101"));
        QVERIFY(!a.courses.at(0).minor);
        QCOMPARE(a.courses.at(1).name, QStringLiteral("*Ders 0502102"));
        QVERIFY(a.courses.at(1).minor);
        QVERIFY(a.lastQuery.contains(QStringLiteral("ogr.YANDAL1 WHERE KAYYIL= 2007 AND BIRKOD= 05")));
        QVERIFY(h.ui.texts().isEmpty());
    }

    // The selection: checks, a missing row, the result rows' messages, P from the history.
    void courseSelection()
    {
        FIXTURE(h, f);
        // Both marks are in the course row, but only the single-course exam gets a result row
        // below. So the selection must report the missing make-up row and say nothing about the
        // other.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = '55', TEKNOT = '65' WHERE DKOD = 101"));
        f.result("teknot", A, K1, 2010, 1, "2.50", QStringLiteral("CB"));
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        QVERIFY(article23Student(h.ctx, a));
        // Three refusals with three messages: a code of six digits, one of seven characters with a
        // letter, and a well-formed code for which the student has no row.
        QVERIFY(!article23Select(h.ctx, a, QStringLiteral("050210"), false));
        QVERIFY(!article23Select(h.ctx, a, QStringLiteral("05021x1"), false));
        QVERIFY(!article23Select(h.ctx, a, QStringLiteral("0502109"), false));
        QVERIFY(!a.calcEnabled);
        QCOMPARE(h.ui.texts(), (QStringList{QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."),
                                            QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır..."),
                                            QStringLiteral("Ders Kaydı Bulunamadı.!!! DERSAL")}));
        h.ui.clear();
        QVERIFY(article23Select(h.ctx, a, K1, false));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("YY. II. NOTU DERSALMADA KAYITLI FAKAT BUTNOT TABLOSUNDA KAYITLI DEĞİL !!!")});
        // All four marks come from the course row, 65 included, although a result row for the
        // single-course exam exists.
        QCOMPARE((QStringList{a.vize, a.final, a.but, a.tek}), (QStringList{"40", "70", "55", "65"}));
        QCOMPARE(a.SHARFNOT, QStringLiteral("CB")); // the single-course row's values are shown
        QCOMPARE(a.P, d("40"));                    // the row's own midterm comes from the history
        QVERIFY(!a.history.isEmpty());
    }

    // A row whose stored mark (or the earlier midterm the calculation takes) is outside 0-100
    // is not evaluated: the selection names it, "Hesapla" stays off and refuses it, and
    // nothing is stored over it. 0 and 100 are evaluated and stored as before.
    void markOutsideItsRange_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("named"); // the refusal; empty: evaluated
        const QString main = QStringLiteral("ogr.DERSALMA1"), minor = QStringLiteral("ogr.YANDAL1");
        // The refusal names student, course and term first, then the column and the stored text in
        // quotes. The minor case below spells out its own prefix because it also carries "yandal".
        const QString k1 = A + QStringLiteral(" numaralı öğrencinin 0502101 dersi (2010/1), ");
        QTest::newRow("final 150") << main << "CHAYARIYIL" << "150" << k1 + "CHAYARIYIL: \"150\" 0 ile 100 arasında olmalı";
        QTest::newRow("midterm -5") << main << "CHAARANOT" << "-5" << k1 + "CHAARANOT: \"-5\" 0 ile 100 arasında olmalı";
        QTest::newRow("make-up 101") << main << "CHAYILSONU" << "101" << k1 + "CHAYILSONU: \"101\" 0 ile 100 arasında olmalı";
        QTest::newRow("single course 150") << main << "TEKNOT" << "150" << k1 + "TEKNOT: \"150\" 0 ile 100 arasında olmalı";
        QTest::newRow("minor final 150") << minor << "CHAYARIYIL" << "150"
                                         << A + QStringLiteral(" numaralı öğrencinin 0502102 dersi (2010/1, yandal), CHAYARIYIL: \"150\" 0 ile 100 arasında olmalı");
        // The limits themselves are valid marks; the empty last column sends these two cases down
        // the evaluated path.
        QTest::newRow("final 100") << main << "CHAYARIYIL" << "100" << "";
        QTest::newRow("midterm 0") << main << "CHAARANOT" << "0" << "";
    }
    void markOutsideItsRange()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, named);
        FIXTURE(h, f);
        // There is no WHERE, so the 2009 row in ogr.DERSALMA1 takes the value as well. The
        // expected refusal still names only the selected course.
        f.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {value});
        REQUIRE_FIXTURE(f);
        const bool minor = table == QLatin1String("ogr.YANDAL1");
        const QString code = minor ? K2 : K1;
        // Must match the course chosen above, since rowValue() looks the row up by this number.
        const int dkod = minor ? 102 : 101;
        Article23 a = tab();
        QVERIFY(article23Student(h.ctx, a));
        article23Courses(h.ctx, a);
        h.ui.clear();
        // Kept in a variable because both outcomes are expected, depending on the data row.
        const bool selected = article23Select(h.ctx, a, code, minor);
        if (named.isEmpty()) {
            QVERIFY(selected);
            QVERIFY(article23Calculate(h.ctx, a));
            QVERIFY(article23Save(h.ctx, a));
            // Compared with the calculated letter rather than a fixed one because the cases
            // differ: a final of 100 gives 16 + 60 = 76, a midterm of 0 gives 0 + 42 = 42.
            QCOMPARE(rowValue(h, "HARFNOT", table, dkod), a.L0);
            return;
        }
        QVERIFY(!selected);
        QVERIFY(!a.calcEnabled);
        QCOMPARE(h.ui.texts(), QStringList{named});
        h.ui.clear();
        // Called although calcEnabled is false: the routine has to refuse by itself and not rely
        // on a disabled button. The messages were cleared first, so exactly one new refusal is
        // counted.
        QVERIFY(!article23Calculate(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{named});
        QVERIFY(!article23Save(h.ctx, a));
        // The out-of-range text must still be there as it was, neither corrected nor blanked.
        QCOMPARE(rowValue(h, qPrintable(column), table, dkod), value);
        QCOMPARE(rowValue(h, "HARFNOT", table, dkod), QStringLiteral("FF"));
        QCOMPARE(count(h, QStringLiteral("ogr.gano")), 0);
    }

    // "Kaydet" of a main row: the course row, the make-up row, the term GPAs and final letters.
    void saveStoresEverything()
    {
        FIXTURE(h, f);
        // A failing final followed by a make-up, so the result before the make-up and the one
        // after it differ and can be told apart below.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '30', CHAYILSONU = '70' WHERE DKOD = 101"));
        f.result("butnot", A, K1, 2010, 1, "0.00", QString());
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        // The make-up mark is passed again because calculated() replaces the one the selection
        // read.
        QVERIFY(calculated(h, a, K1, false, QStringLiteral("70")));
        // V uses the final: 0.4 * 40 + 0.6 * 30 = 34. U puts the make-up in its place: 0.4 * 40 +
        // 0.6 * 70 = 58, and DD is the letter for that.
        QCOMPARE(a.result.V, 34);
        QCOMPARE(a.result.U, 58);
        QCOMPARE(a.SHARFNOT, QStringLiteral("DD"));
        QVERIFY(a.calculated);
        h.ui.clear();
        QVERIFY(article23Save(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("işlem tamamlandı.")});
        // A save uses up the calculation, so another one needs a new "Hesapla".
        QVERIFY(!a.calculated);
        // The course row keeps the 34 from before the make-up but takes the letter after it; the
        // 58 goes to the make-up row.
        QCOMPARE(rowValue(h, "NUMBASNOT"), QStringLiteral("34"));
        QCOMPARE(rowValue(h, "HARFNOT"), QStringLiteral("DD"));
        QCOMPARE(rowValue(h, "CHAYILSONU"), QStringLiteral("70"));
        QCOMPARE(rowValue(h, "NUMBASNOT", QStringLiteral("ogr.butnot")), QStringLiteral("58"));
        QCOMPARE(rowValue(h, "EHARFNOT", QStringLiteral("ogr.butnot")), QStringLiteral("DD"));
        QCOMPARE(rowValue(h, "BUTNOT", QStringLiteral("ogr.butnot")), QStringLiteral("70"));
        QCOMPARE(rowValue(h, "USRNAME", QStringLiteral("ogr.butnot")), QStringLiteral("MEMUR"));
        // The GPA rows of both registered terms and the final letters of every row.
        QCOMPARE(a.gpa.size(), 2);
        QCOMPARE(count(h, QStringLiteral("ogr.gano")), 2);
        QVERIFY(!a.letters.isEmpty());
        QCOMPARE(a.YHARFNOT, rowValue(h, "YHARFNOT"));
        QVERIFY(rowValue(h, "TUSR").contains(QStringLiteral("YHNKAYDET23")));
        QVERIFY(text(h, QStringLiteral("SELECT USR FROM ogr.gano WHERE AKTYIL = 2010")).contains(QStringLiteral("ganokaydet23")));
    }

    // A refused calculation stores nothing: missing weights of the working term for a
    // single-course exam, a missing lock code.
    void missingWeightsAndLock()
    {
        FIXTURE(h, f);
        // Only the working term loses its weights. Those of 2010/1 remain, so the refusal can come
        // only from the single-course mark of 80.
        f.exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1 WHERE AKTYIL = 2011"));
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        QVERIFY(!calculated(h, a, K1, false, QString(), QStringLiteral("80")));
        // Only the last message is checked, since the selection before it may have shown some of
        // its own.
        QCOMPARE(h.ui.texts().last(), QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı"));
        QVERIFY(!a.calculated);
        QVERIFY(!article23Save(h.ctx, a));

        // Now the course's own term has no parameter row either, so the lock code cannot be read.
        // The tab still holds the student and course, so "Hesapla" is called directly, and the
        // message names 2010/1.
        f.exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1"));
        REQUIRE_FIXTURE(f);
        h.ui.clear();
        QVERIFY(!article23Calculate(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("prm:kilit eksik ?Bhsp23 _aktyil:2010 _donem:1")});
    }

    // A relative-graded row asks first; "Hayır" leaves it.
    void relativeGradingQuestion()
    {
        FIXTURE(h, f);
        // A value in TNOT is what makes the row count as relative-graded.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = 55.5 WHERE DKOD = 101"));
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        QVERIFY(article23Student(h.ctx, a));
        QVERIFY(article23Select(h.ctx, a, K1, false));
        // The answer has to be queued before the calculation asks its question; false stands for
        // "Hayır".
        h.ui.answers = {false};
        QVERIFY(!article23Calculate(h.ctx, a));
        QCOMPARE(h.ui.shown.last().caption, QStringLiteral("23. madde ile değerlendirme"));
        QVERIFY(!a.calculated);
    }

    // A minor row gets its final letter in the row itself: the summer-school letter when
    // there is one, else the row's letter; no GPA rows.
    void minorRowFinalLetter()
    {
        FIXTURE(h, f);
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        QVERIFY(calculated(h, a, K2, true));
        h.ui.clear();
        QVERIFY(article23Save(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Değerlendirme sona ermiştir...")});
        QCOMPARE(rowValue(h, "YHARFNOT", QStringLiteral("ogr.YANDAL1"), 102), QStringLiteral("DD"));
        // From the unchanged marks 40 and 70: 16 + 42 = 58.
        QCOMPARE(rowValue(h, "NUMBASNOT", QStringLiteral("ogr.YANDAL1"), 102), QStringLiteral("58"));
        QCOMPARE(rowValue(h, "LOG", QStringLiteral("ogr.YANDAL1"), 102), QStringLiteral("MEMUR&07/03/2011&DERSNOT(hnkaydet23)"));
        QCOMPARE(count(h, QStringLiteral("ogr.gano")), 0);

        // The row's own result is still DD, so the BB expected below can only come from this
        // summer row.
        f.result("YAZ", A, K2, 2010, 1, "3.00", QStringLiteral("BB"));
        REQUIRE_FIXTURE(f);
        QVERIFY(calculated(h, a, K2, true));
        QVERIFY(article23Save(h.ctx, a));
        QCOMPARE(rowValue(h, "YHARFNOT", QStringLiteral("ogr.YANDAL1"), 102), QStringLiteral("BB"));
    }

    // A failure anywhere in "Kaydet" leaves every table as it was.
    void failureLeavesEverything_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("value");
        // The three cases break the save at different writes: the student's GPA rows, the final
        // letter of a course that was not selected (103), and the selected course row (101).
        QTest::newRow("GPA rows") << "ogr.gano" << "SIRNUM" << 1;
        QTest::newRow("final letters") << "ogr.DERSALMA1" << "DKOD" << 103;
        QTest::newRow("course row") << "ogr.DERSALMA1" << "DKOD" << 101;
    }
    void failureLeavesEverything()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(int, value);
        FIXTURE(h, f);
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYARIYIL = '30', CHAYILSONU = '70' WHERE DKOD = 101"));
        REQUIRE_FIXTURE(f);
        Article23 a = tab();
        QVERIFY(calculated(h, a, K1, false, QStringLiteral("70")));
        // The triggers are created after the seeding and the calculation, since they refuse any
        // matching insert or update. The check that follows matters: if the triggers had not been
        // created, the save would simply succeed.
        f.failWrites(table, column, value);
        REQUIRE_FIXTURE(f);
        h.ui.clear();
        QVERIFY(!article23Save(h.ctx, a));
        // The wording depends on the database, so it is enough that something was shown and that
        // it was not the success message.
        QVERIFY(!h.ui.texts().isEmpty());
        QVERIFY(!h.ui.texts().contains(QStringLiteral("işlem tamamlandı.")));
        QCOMPARE(rowValue(h, "HARFNOT"), QStringLiteral("FF"));
        QCOMPARE(rowValue(h, "NUMBASNOT"), QStringLiteral("0"));
        // No make-up row was seeded in this test, so one found here would have been left behind by
        // the failed save.
        QCOMPARE(count(h, QStringLiteral("ogr.butnot")), 0);
        QCOMPARE(count(h, QStringLiteral("ogr.gano")), 0);
        // A comparison with NULL is not true in SQL, so this counts only rows where a final letter
        // was actually written.
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE YHARFNOT <> ''")), QStringLiteral("0"));
        QVERIFY(a.calculated); // "Kaydet" stays available
    }
};

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in a
// source file, not in a header.
QTEST_MAIN(TestArticle23)
#include "test_article23.moc"
