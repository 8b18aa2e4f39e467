// The article-44 tab's routines on a database: the latest attempt fills the tab, a stored
// article-44 row takes precedence, the study-duration warning counts the frozen terms, a
// calculation without weights is refused, and "Kaydet" stores the article-44 row with the
// term GPAs of every registered term and the final letters, or nothing when a write fails.

#include "gradefixture.h"
#include "grading/article44.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;
using gradetest::Marks;

namespace {

const QString A = QStringLiteral("20100502001"); // registration type 8
// Seven digits, beginning with the 0502 that university() gives the department. refusals() uses
// two damaged forms of it: one cut to five digits, and one with a lower-case letter l in place of
// the fifth digit.
const QString K = QStringLiteral("0502101");

// Puts the user and the working term 2016/1 into the context. The unit decides access: with the
// default 0 the fetch reaches the student of unit 5, with 7 it is refused.
void login(Harness &h, const QString &name, int unit = 0)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2016;
    h.ctx.scr.DONEM = 1;
}

// Term 1 is dated 10 September and any other term 10 February of the same year number, so 2011
// term 2 gets 10 February 2011.
void operation(Fixture &f, int year, int term, const char *code, const char *type)
{
    f.operation(A, year, term, QString::fromLatin1(code), QDate(year, term == 1 ? 9 : 2, 10));
    // The type is set in a second statement that picks the row by year and term without the
    // student number. That holds while A is the one student in the fixture; a second student with
    // an operation in the same term would be changed too.
    f.exec(QStringLiteral("UPDATE ogr.KAYITISLEM1 SET ISLTIP = ? WHERE AKTYIL = ? AND DONEM = ?"),
           {QString::fromLatin1(type), year, term});
}

// The course taken in 2012 and again in 2014; two frozen terms; the unit's limit 7 years.
void university(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.student(A, QStringLiteral("8"));
    // ASURE is the limit the duration check reads. At 7 the student falls short and the warning
    // appears; tests that want no warning lower it to 4.
    f.exec(QStringLiteral("INSERT INTO ogr.FAKULTE1 (BIRKODU, ASURE, BIRADI) VALUES (5, 7, 'Fakülte')"));
    // 2014 is the year of the latest attempt and 2016 the working year. refusals() removes the
    // 2016 row first and then the rest, to tell the two refusals apart.
    for (int year : {2014, 2016}) {
        f.parameter(5, year, 1, QStringLiteral("00"));
        f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = 40, FSY = 60 WHERE AKTYIL = ?"), {year});
    }
    // Entry in 2010, a frozen 2011 and renewals in 2012 and 2014. This gives the three registered
    // terms and the two frozen ones that the tests count, so a further operation here changes both
    // the GPA row count and the duration sum.
    operation(f, 2010, 1, "K01", "KAYIT");
    operation(f, 2011, 1, "D01", "DONDURMA");
    operation(f, 2011, 2, "D01", "DONDURMA");
    operation(f, 2012, 1, "Y01", "YENİLEME");
    operation(f, 2014, 1, "Y01", "YENİLEME");
    f.offer(K, 2012, 1, "4");
    f.offer(K, 2014, 1, "4");
    // One Marks object serves both rows. The midterm and the final are set again before the second
    // row; a field set for 2012 alone would carry over into 2014.
    Marks m;
    m.vize = QStringLiteral("30");
    m.final = QStringLiteral("20");
    f.row(A, K, 2012, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
    m.vize = QStringLiteral("50");
    m.final = QStringLiteral("K");
    f.row(A, K, 2014, 1, "0.00", QStringLiteral("FF"), QStringLiteral("Y"), m);
}

// A macro, so that h and f become locals of the test and live until it ends. The order matters:
// Fixture dereferences h.db, so the OGRIS_REQUIRE_DB line has to come before it. The last
// statement has no semicolon because the caller writes it.
#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("MEMUR"));                                                                                  \
    Fixture f(*h.db);                                                                                                   \
    university(f)

// QVERIFY2 returns from the function it stands in, so this has to expand inside the test itself.
// Tests repeat it after further f.exec calls, whose failures would otherwise show up later as
// puzzling mismatches.
#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

// The tab as the user opens it, on the working term 2016/1. The student has no attempt there, so a
// successful fetch has to move the year.
Article44 tab()
{
    Article44 a;
    a.year = 2016;
    a.term = 1;
    a.ogrno = A;
    a.derskod = K;
    return a;
}

// Reads one value as text, so counts are compared as "0" or "3". The result of scalar is not
// looked at: a NULL or a variant left unset reads as an empty string, which a test has to rule out
// where empty would also match.
QString text(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toString().trimmed();
}

// Compared character by character, including the space at the end. The student number is written
// out, so it has to change together with A.
const QString durationWarning =
    QStringLiteral("20100502001 NOLU ÖĞRENCİ 44 NCÜ MADDE KRİTERİNE ÖĞRETİM SÜRESİ NEDENİYLE UYMUYOR KONTROL EDİN LÜTFEN... ");

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. The class has no members: each test builds its own harness and fixture,
// so the tests do not depend on their order.
class TestArticle44 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The latest attempt fills the tab, the warning counts the frozen terms, a stored
    // article-44 row gives the entries and its mark.
    void fetchLatestAttempt()
    {
        FIXTURE(h, f);
        REQUIRE_FIXTURE(f);
        Article44 a = tab();
        QVERIFY(article44Fetch(h.ctx, a));
        // The fetch replaces the 2016 of the tab with the year of the attempt it found. Had it
        // taken the 2012 row, the marks below would be 30 and 20.
        QCOMPARE(a.year, 2014);
        QCOMPARE(a.AYDN44, QStringLiteral("2014/1"));
        QCOMPARE(a.vize, QStringLiteral("50"));
        QCOMPARE(a.final, QStringLiteral("K"));
        QCOMPARE(a.P44, d("50"));
        QCOMPARE(a.frozenTerms, 2);
        QCOMPARE(h.ui.texts(), QStringList{durationWarning}); // 7 > 2016 - (2010 + 2)
        // The duration warning informs but does not block: calculation stays enabled.
        QVERIFY(a.calcEnabled);

        f.exec(QStringLiteral("INSERT INTO ogr.mad44 (OGRNUM, DRSKOD, AKTYIL, DONEM, S1, BORT, BUT, HNOT44, NOT444) "
                              "VALUES (?, ?, 2014, 1, '70', 62, 'G', 'DC', 1.5)"),
               {A, K});
        // 2016 - (2010 + 2) = 4 years are counted, and 4 is not less than 4, so the second fetch
        // must be silent.
        f.exec(QStringLiteral("UPDATE ogr.FAKULTE1 SET ASURE = 4"));
        REQUIRE_FIXTURE(f);
        // Messages pile up in the harness; without clearing, the warning of the first fetch would
        // still be in the list.
        h.ui.clear();
        QVERIFY(article44Fetch(h.ctx, a));
        QVERIFY(h.ui.texts().isEmpty());
        QCOMPARE(a.s1, QStringLiteral("70"));
        QCOMPARE(a.but44, QStringLiteral("G"));
        QCOMPARE(a.SBASNOT, d("62")); // BORT, the make-up being a code
        QCOMPARE(a.HARFNOT44, QStringLiteral("DC"));
    }

    void refusals()
    {
        FIXTURE(h, f);
        REQUIRE_FIXTURE(f);
        Article44 a = tab();
        // Three fetches fail one after the other, and their messages are compared as one list at
        // the end. This also proves that each refusal gives exactly one message and stops at the
        // first fault.
        a.derskod = QStringLiteral("05021");
        QVERIFY(!article44Fetch(h.ctx, a));
        a.derskod = QStringLiteral("0502l01");
        QVERIFY(!article44Fetch(h.ctx, a));
        // The course code is valid again here, so the unit is the one thing left to refuse: the
        // user has 7, the student 5.
        login(h, QStringLiteral("MEMUR7"), 7);
        a.derskod = K;
        QVERIFY(!article44Fetch(h.ctx, a));
        QCOMPARE(h.ui.texts(), (QStringList{QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."),
                                            QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır..."),
                                            QStringLiteral("Bu Öğrenciye Erişemezsiniz.")}));
        login(h, QStringLiteral("MEMUR"));
        QVERIFY(article44Fetch(h.ctx, a));
        // The 2014 row stays, and the calculation is still refused although the fetched attempt is
        // from 2014: the weights are looked up for the working year.
        f.exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1 WHERE AKTYIL = 2016"));
        REQUIRE_FIXTURE(f);
        a.s1 = QStringLiteral("70");
        h.ui.clear();
        QVERIFY(!article44Calculate(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı")});
        QVERIFY(!a.calculated);
        // With no parameter row left at all, the refusal carries a different text from the one for
        // a missing working year.
        f.exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1"));
        REQUIRE_FIXTURE(f);
        h.ui.clear();
        QVERIFY(!article44Calculate(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("prm:kilit eksik")});
    }

    // A mark "Hesapla" works from outside 0-100 (the latest row's midterm or make-up, the
    // stored article-44 row's exam or make-up) is not evaluated: the fetch names it, and
    // "Hesapla" refuses it, so nothing is worked out or stored. 0 and 100 are evaluated.
    void markOutsideItsRange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named"); // after the row's name; empty: evaluated
        const QString row = QStringLiteral("UPDATE ogr.DERSALMA1 SET %1 WHERE AKTYIL = 2014");
        // %1 is the exam and %2 the make-up. The two-argument arg fills both in one pass. BORT is
        // 0 and the letter empty, so the row brings no finished result with it.
        const QString mad44 = QStringLiteral("INSERT INTO ogr.mad44 (OGRNUM, DRSKOD, AKTYIL, DONEM, S1, BORT, BUT, HNOT44, NOT444) "
                                             "VALUES ('20100502001', '0502101', 2014, 1, '%1', 0, '%2', '', 0)");
        QTest::newRow("midterm 150") << row.arg("CHAARANOT = '150'") << "CHAARANOT: \"150\" 0 ile 100 arasında olmalı";
        QTest::newRow("make-up -5") << row.arg("CHAYILSONU = '-5'") << "CHAYILSONU: \"-5\" 0 ile 100 arasında olmalı";
        QTest::newRow("article-44 exam 101") << mad44.arg("101", "") << "S1: \"101\" 0 ile 100 arasında olmalı";
        QTest::newRow("article-44 make-up 150") << mad44.arg("70", "150") << "BUT: \"150\" 0 ile 100 arasında olmalı";
        // 100 is the highest mark still accepted, so these rows catch a bound that was made
        // exclusive by mistake.
        QTest::newRow("midterm 100") << row.arg("CHAARANOT = '100'") << "";
        QTest::newRow("article-44 make-up 100") << mad44.arg("70", "100") << "";
    }
    void markOutsideItsRange()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        FIXTURE(h, f);
        f.exec(change);
        f.exec(QStringLiteral("UPDATE ogr.FAKULTE1 SET ASURE = 4")); // no duration warning
        REQUIRE_FIXTURE(f);
        Article44 a = tab();
        // The fetch succeeds even with a mark out of range; it reports the mark and leaves the
        // refusal to the calculation.
        QVERIFY(article44Fetch(h.ctx, a));
        // Rows that change DERSALMA1 have no article-44 exam yet, so 70 is entered to keep a
        // missing exam from deciding the outcome. A stored exam, such as 101, must stay as it is.
        a.s1 = a.s1.isEmpty() || a.s1 == u"?" ? QStringLiteral("70") : a.s1;
        if (named.isEmpty()) {
            QVERIFY(h.ui.texts().isEmpty());
            QVERIFY(article44Calculate(h.ctx, a));
            return;
        }
        const QString line = A + QStringLiteral(" numaralı öğrencinin 0502101 dersi (2014/1), ") + named;
        QCOMPARE(h.ui.texts(), QStringList{line});
        h.ui.clear();
        QVERIFY(!article44Calculate(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{line});
        QVERIFY(!a.calculated);
        // Saving without a finished calculation has to fail. ogr.gano is counted because some rows
        // put an entry in ogr.mad44 themselves, so that table could not show whether the save
        // wrote anything.
        QVERIFY(!article44Save(h.ctx, a));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano")), QStringLiteral("0"));
    }

    // "Kaydet": the article-44 row, GPA rows of every registered term, the final letters.
    void saveStoresEverything()
    {
        FIXTURE(h, f);
        REQUIRE_FIXTURE(f);
        Article44 a = tab();
        QVERIFY(article44Fetch(h.ctx, a));
        // With the stored midterm 50 and the weights 40 and 60 this gives 50 * 0.40 + 70 * 0.60 =
        // 20 + 42 = 62, a DC.
        a.s1 = QStringLiteral("70");
        a.but44 = QString();
        QVERIFY(article44Calculate(h.ctx, a));
        QCOMPARE(a.SBASNOT, d("62"));
        QCOMPARE(a.HARFNOT44, QStringLiteral("DC"));
        h.ui.clear();
        QVERIFY(article44Save(h.ctx, a));
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("işlem tamamlandı.")});
        QCOMPARE(text(h, QStringLiteral("SELECT S1 FROM ogr.mad44")), QStringLiteral("70"));
        QCOMPARE(text(h, QStringLiteral("SELECT BORT FROM ogr.mad44")), QStringLiteral("62"));
        QCOMPARE(text(h, QStringLiteral("SELECT HNOT44 FROM ogr.mad44")), QStringLiteral("DC"));
        QVERIFY(text(h, QStringLiteral("SELECT LOG FROM ogr.mad44")).endsWith(QStringLiteral("&DERSNOT(hnkaydet44)")));
        // The registered terms 2010-1, 2012-1 and 2014-1; the frozen ones do not count.
        QCOMPARE(a.gpa.size(), 3);
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano")), QStringLiteral("3"));
        QVERIFY(text(h, QStringLiteral("SELECT USR FROM ogr.gano WHERE AKTYIL = 2014")).endsWith(QStringLiteral("dersnot-?Bkabul44(grgq44)")));
        // Checked first because text() turns NULL into an empty string: two empty letters would
        // pass the next comparison.
        QVERIFY(!a.YHARFNOT.isEmpty());
        QCOMPARE(text(h, QStringLiteral("SELECT YHARFNOT FROM ogr.DERSALMA1 WHERE AKTYIL = 2014")), a.YHARFNOT);
        QVERIFY(text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE AKTYIL = 2014")).endsWith(QStringLiteral("YHNKAYDET44")));
        // The user stamps of the successful save, kept to prove below that the failing save
        // changed neither row.
        const QString usr = text(h, QStringLiteral("SELECT USR FROM ogr.gano WHERE AKTYIL = 2014"));
        const QString tusr = text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE AKTYIL = 2014"));
        // A successful save uses up the calculation, so the next save needs a new one.
        QVERIFY(!a.calculated);

        // A failing letter store leaves the article-44 row and the GPA rows as they were.
        a.s1 = QStringLiteral("90");
        QVERIFY(article44Calculate(h.ctx, a));
        // The write fails on the 2012 row, while the checks below read 2014. They pass only if the
        // save is undone as a whole, not just for the row that failed.
        f.failWrites(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("AKTYIL"), 2012);
        REQUIRE_FIXTURE(f);
        h.ui.clear();
        QVERIFY(!article44Save(h.ctx, a));
        QVERIFY(!h.ui.texts().contains(QStringLiteral("işlem tamamlandı.")));
        QCOMPARE(text(h, QStringLiteral("SELECT S1 FROM ogr.mad44")), QStringLiteral("70"));
        QCOMPARE(text(h, QStringLiteral("SELECT USR FROM ogr.gano WHERE AKTYIL = 2014")), usr);
        QCOMPARE(text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE AKTYIL = 2014")), tusr);
        // After a failed save the calculation still stands, unlike after a successful one.
        QVERIFY(a.calculated);
    }
};

QTEST_MAIN(TestArticle44)
#include "test_article44.moc"
