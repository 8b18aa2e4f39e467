// A summer grade taken at another university: the weighted mark at halves, the scale of the
// summer year and the entry year, the mark checks, the access rules of the student and the
// course, the course row created in the entered year and term, and the save with its stamps.

#include "summerfixture.h"
#include "grading/yazokdis.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using namespace summertest;
using gradetest::d;

namespace {

// Sets the midterm and final percentages on the rows unit 5 already has. It is an UPDATE, so it
// must follow university(), which supplies them. With 40 and 60, the marks 55 and 62 give 22 +
// 37.2 = 59.2.
void weights(Fixture &f, int asy, int fsy)
{
    f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = ?, FSY = ? WHERE BIRKODU = 5"), {asy, fsy});
}

// Also used for ogr.YAZ, which has the same key. A row that cannot be read comes back as an
// invalid record.
db::Record courseRow(Harness &h, const QString &table, const QString &ogrno, const QString &course, int year, int term)
{
    db::Record r(h.db->table(table));
    GradeKey{StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(course)}.setInto(r);
    return h.db->get(r).ok() ? r : db::Record();
}

} // namespace

class TestYazokdis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grade_data()
    {
        QTest::addColumn<int>("asy");
        QTest::addColumn<int>("fsy");
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("vize");
        QTest::addColumn<QString>("final");
        // An empty text here marks a refused input; `answer` then holds the expected message
        // instead of the grade.
        QTest::addColumn<QString>("weighted");
        QTest::addColumn<QString>("answer"); // mark, letter, four or the message
        // The exact mark keeps its decimal, while the stored one is rounded to 59 and decides the
        // letter.
        QTest::newRow("59.2 stored 59") << 40 << 60 << A << 2011 << "55" << "62" << "59.2" << "59 DD 1.00";
        // 30 + 32.5 = 62.5, a half, which goes up to 63.
        QTest::newRow("62.5 rounds up") << 50 << 50 << A << 2011 << "60" << "65" << "62.5" << "63 DC 1.50";
        QTest::newRow("entered 2004") << 50 << 50 << B << 2011 << "65" << "65" << "65" << "65 CC 2.00";
        // 65 and 66 lie on either side of a letter limit: CC with 2.00 below it, CB with 2.50
        // above.
        QTest::newRow("summer before 2005") << 50 << 50 << B << 2004 << "65" << "65" << "65" << "65 CC 2.00";
        QTest::newRow("66 before 2005") << 50 << 50 << B << 2004 << "66" << "66" << "66" << "66 CB 2.50";
        QTest::newRow("a code as midterm") << 50 << 50 << A << 2011 << "D" << "60" << ""
                                           << "Lütfen Vize Notunu Girin...(Sadece Rakam Olarak 1-100 Arasında)";
        // The lowest accepted mark is 1, so 0 is refused like a code; the next row tries 101, one
        // above the highest.
        QTest::newRow("midterm 0") << 50 << 50 << A << 2011 << "0" << "60" << ""
                                   << "Lütfen Vize Notunu Girin...(Sadece Rakam Olarak 1-100 Arasında)";
        QTest::newRow("final 101") << 50 << 50 << A << 2011 << "60" << "101" << ""
                                   << "Lütfen Final Notunu Girin...(Sadece Rakam Olarak 1-100 Arasında)";
        // This student's unit is the one whose parameter rows grade() deletes, so there are no
        // weights to calculate with.
        QTest::newRow("no parameters") << 50 << 50 << O << 2011 << "60" << "60" << "" << "prm:kilit eksik";
    }
    void grade()
    {
        QFETCH(int, asy);
        QFETCH(int, fsy);
        QFETCH(QString, ogrno);
        QFETCH(int, year);
        QFETCH(QString, vize);
        // `final` is special only in certain places of a C++ declaration, so it can name a
        // variable, and QFETCH needs it to match the column's name.
        QFETCH(QString, final);
        QFETCH(QString, weighted);
        QFETCH(QString, answer);
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        // Done before the grade is computed, for the "no parameters" row; the other students do
        // not depend on unit 7.
        f.exec(QStringLiteral("DELETE FROM ogr.PARAMETRE1 WHERE BIRKODU = 7"));
        weights(f, asy, fsy);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const OutsideGrade g = computeOutsideGrade(h.ctx, ogrno, year, vize, final);
        if (weighted.isEmpty()) {
            QCOMPARE(g.message, answer);
            return;
        }
        QVERIFY2(g.message.isEmpty(), qPrintable(g.message));
        QCOMPARE(g.weighted, d(weighted.toLatin1().constData()));
        // The mark, the letter and the value with two decimals are joined into one text, so a
        // single comparison covers all three.
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(g.BASNOT.toString(), g.HARFNOT, g.NOT4.toString(2)), answer);
    }

    void studentAndCourseChecks()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("MEMUR"), 0); // unit 0, not privileged: no student at all
        Fixture f(*h.db);
        university(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        QCOMPARE(checkOutsideStudent(h.ctx, A).message, QStringLiteral("Bu Öğrenciye Erişemezsiniz."));
        // The number has 10 digits instead of 11. The user still has access to no student, yet the
        // answer is about the number, so its form is checked before the access.
        QCOMPARE(checkOutsideStudent(h.ctx, QStringLiteral("2006050200")).message, QStringLiteral("Lütfen Öğrenci Numarasını Doğru Girin..."));
        // The same user now belongs to unit 5, so student A becomes reachable while student O
        // stays refused.
        login(h, QStringLiteral("MEMUR"), 5);
        OutsideStudent s = checkOutsideStudent(h.ctx, A);
        QVERIFY(!s.refused && s.registered);
        QCOMPARE(s.AD_SOY, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(s.BOL_ADI, QStringLiteral("Bölüm 52"));
        s = checkOutsideStudent(h.ctx, S);
        // Not being registered is no refusal: the student is still shown, with a message, and the
        // `registered` flag is what stops the next step.
        QVERIFY(!s.refused && !s.registered);
        QCOMPARE(s.message, QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil..."));
        QCOMPARE(checkOutsideStudent(h.ctx, O).message, QStringLiteral("Bu Öğrenciye Erişemezsiniz."));

        // The flag comes from the student check and is passed in as false here. It is answered
        // before the course is looked at, as the course itself is valid.
        QCOMPARE(checkOutsideCourse(h.ctx, S, false, QStringLiteral("0502101"), 2011, 1).message, QStringLiteral("Bu Öğrenci Kayıtlı Durumda Değil..."));
        QCOMPARE(checkOutsideCourse(h.ctx, A, true, QStringLiteral("05021"), 2011, 1).message, QStringLiteral("Lütfen Ders Kodunu Doğru Girin..."));
        // Seven characters pass the length check, so the letter among them is what gets reported.
        QCOMPARE(checkOutsideCourse(h.ctx, A, true, QStringLiteral("05021x1"), 2011, 1).message,
                 QStringLiteral("Ders kodu sayısal bir değer olmalıdır..."));
        QCOMPARE(checkOutsideCourse(h.ctx, A, true, QStringLiteral("0701101"), 2011, 1).message, QStringLiteral("Bu Derse Erişim Hakkınız Yok"));
        OutsideCourse r = checkOutsideCourse(h.ctx, A, true, QStringLiteral("0502101"), 2011, 2);
        // Accepted means that the course may be used, not that a row exists. Without one the
        // message asks for the course to be saved first.
        QVERIFY(r.accepted && !r.courseRow && !r.summerRow);
        QCOMPARE(r.message, QStringLiteral("Ders Kaydı Bulunamadı.!!! Lütfen Dersi Kaydetmek için \n\"Dersi Kaydet\" tuşuna basın.."));

        // The course row is created in the entered year and term, whatever the working
        // year and the course number's parity.
        h.ctx.scr.AKTYIL = 2012;
        // An empty text means success; on failure the error text is returned.
        QCOMPARE(createOutsideCourseRow(h.ctx, A, QStringLiteral("0502101"), 2011, 2), QString());
        const db::Record row = courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502101"), 2011, 2);
        QVERIFY(row.isValid());
        // USERNAME holds the bare program mark, and the user appears in TUSR and LOG.
        QCOMPARE(row.text(QStringLiteral("USERNAME")), QStringLiteral("YAZOK"));
        QCOMPARE(row.text(QStringLiteral("TUSR")), QStringLiteral("YAZOK-MEMUR"));
        QCOMPARE(row.text(QStringLiteral("LOG")), QStringLiteral("MEMUR&07/03/2011&YAZOKDIS(derskaydet)"));
        // The check that found no course row before now finds the new one.
        QVERIFY(checkOutsideCourse(h.ctx, A, true, QStringLiteral("0502101"), 2011, 2).courseRow);
        h.ui.clear();
        // A second creation is turned down with code 90, and the text names the student and the
        // course.
        QCOMPARE(createOutsideCourseRow(h.ctx, A, QStringLiteral("0502101"), 2011, 2),
                 QStringLiteral("1Hata Kodu: 90 - ") + A + QStringLiteral(" - 0502101"));
    }

    void saveWithFollowUp()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("Q"), 0);
        Fixture f(*h.db);
        university(f);
        // With 40 and 60, the marks 55 and 62 give 59.2, which is stored as 59.
        weights(f, 40, 60);
        f.offer(QStringLiteral("0502102"), 2011, 1, "3");
        gradetest::Marks m;
        // A code that the save must leave alone; it is compared again at the end.
        m.sondur = QStringLiteral("D");
        f.row(A, QStringLiteral("0502102"), 2011, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
        f.operation(A, 2011, 1, QStringLiteral("Y01"), QDate(2011, 2, 10));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const OutsideGrade g = computeOutsideGrade(h.ctx, A, 2011, QStringLiteral("55"), QStringLiteral("62"));
        // Builds by hand the kind of entry that a summer search would deliver, so the common save
        // can be used.
        const SummerEntry e = outsideEntry(h.ctx, A, QStringLiteral("Ayşe Yılmaz"), QStringLiteral("0502102"), 2011, 1, QStringLiteral("55"),
                                           QStringLiteral("62"), g);
        QCOMPARE(e.HARF_NOT, QStringLiteral("1.00 (DD)"));
        // The course name was not passed in; it is looked up from the course code.
        QCOMPARE(e.DERSAD, QStringLiteral("Ders 0502102"));
        QCOMPARE(e.KILIT, QStringLiteral("99")); // no parameters of 2011 term 1
        const OutsideSave r = saveOutsideGrade(h.ctx, e);
        QCOMPARE(r.saved.stored, 1);
        QCOMPARE(r.saved.updated, 1);
        const db::Record y = courseRow(h, QStringLiteral("ogr.YAZ"), A, QStringLiteral("0502102"), 2011, 1);
        QCOMPARE(y.decimal(QStringLiteral("BASNOT")), Decimal(59));
        QCOMPARE(y.text(QStringLiteral("HARFNOT")), QStringLiteral("DD"));
        QCOMPARE(y.text(QStringLiteral("USRNAME")), QStringLiteral("YAZOK"));
        QCOMPARE(y.text(QStringLiteral("LOG")), QStringLiteral("Q&07/03/2011&YAZOKDIS(YZKAYDET)"));
        const db::Record row = courseRow(h, QStringLiteral("ogr.DERSALMA1"), A, QStringLiteral("0502102"), 2011, 1);
        QCOMPARE(row.decimal(QStringLiteral("YAZ")), Decimal(59));
        QCOMPARE(row.text(QStringLiteral("SONDUR")), QStringLiteral("D")); // left as it was
        // This stamp comes from the follow-up, so the letter was written to the row after the mark
        // had been saved.
        QVERIFY(row.text(QStringLiteral("TUSR")).endsWith(QStringLiteral("&*yazokdis")));
        // The letter handed back for display must be the one in the row, and not empty.
        QCOMPARE(r.YHARFNOT, row.text(QStringLiteral("YHARFNOT")));
        QVERIFY(!r.YHARFNOT.isEmpty());

        // A 4-point value of 0 shows blank and keeps the letter in place.
        OutsideGrade zero;
        zero.BASNOT = Decimal(0);
        zero.HARFNOT = QStringLiteral("FE");
        const SummerEntry z = outsideEntry(h.ctx, A, QString(), QStringLiteral("0502102"), 2011, 1, QStringLiteral("0"), QStringLiteral("0"), zero);
        QCOMPARE(z.letter(), QStringLiteral("FE"));
        // Five blanks stand for the four characters of a value such as "1.00" and the space behind
        // it, so the bracket starts at the same place as in "1.00 (DD)".
        QCOMPARE(z.HARF_NOT, QStringLiteral("     (FE)"));
    }
};

QTEST_GUILESS_MAIN(TestYazokdis)
#include "test_yazokdis.moc"
