// The article-23, article-44 and make-up evaluation tabs in the course-and-grade window,
// driven by their controls: an office user evaluates a course row under article 23, records
// an article-44 result and evaluates the year's make-up marks, each ending with stored GPA
// rows and final letters; the make-up tab's query box shows the last query.

#include "../grading/gradefixture.h"
#include "enrolment/dersnot.h"
#include "enrolment/enrolment.h"
#include "testkit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {

// Digits 5 to 8, "0502", are the unit 5 and department 2 that data() creates, so the number and
// the department must change together.
const QString S = QStringLiteral("20090502001");

// One student with two courses in the same term: 0502101 failed but has a make-up mark still to be
// counted, 0502102 is passed and has no separate marks. The row counts and grades expected below
// rest on this difference.
void data(gradetest::Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.student(S, QStringLiteral("1"));
    for (int y : {2010, 2011}) {
        f.parameter(5, y, 1, QStringLiteral("00"));
        // The midterm weighs 40 and the exam or make-up 60. For the marks below, the final gives
        // 40 × 40% + 30 × 60% = 34, and the make-up 40 × 40% + 70 × 60% = 58.
        f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = 40, FSY = 60, BSY = 60, TSY = 60 WHERE AKTYIL = ?"), {y});
    }
    f.operation(S, 2010, 1, QStringLiteral("Y01"), QDate(2010, 9, 10));
    f.offer(QStringLiteral("0502101"), 2010, 1, "3");
    f.offer(QStringLiteral("0502102"), 2010, 1, "2");
    gradetest::Marks m;
    m.vize = QStringLiteral("40");
    m.final = QStringLiteral("30");
    m.but = QStringLiteral("70");
    // Stored as 0.00 and FF although the make-up is 70, so a DD seen later can only come from the
    // evaluation.
    f.row(S, QStringLiteral("0502101"), 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
    f.row(S, QStringLiteral("0502102"), 2010, 1, "3.00", QStringLiteral("BB"));
}

// The call's result is not looked at: if v stays unset it reads as 0, which none of the counts
// expected below accepts.
int scalar(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toInt();
}

} // namespace

class TestArticleTabsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { enrolment::registerModules(); }

    void officeUserEvaluates()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        h.ctx.kul.USERNAME = h.ctx.kul.GIRISADI = QStringLiteral("OFIS");
        h.ctx.kul.BIRKODU = 0;
        h.ctx.kul.STATU = QStringLiteral("00");
        // One year after the rows of data(), so tabs 4 and 6 have to be set to 2010 by hand.
        h.ctx.scr.AKTYIL = 2011;
        h.ctx.scr.DONEM = 1;
        gradetest::Fixture f(*h.db);
        data(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        QStringList shown;
        QString query;
        // Runs while DERSNOT has its window open. Values are gathered here and compared
        // afterwards, because QCOMPARE leaves with a plain return, which a lambda returning int
        // does not allow.
        h.ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) -> int {
            // Article 23: the student's courses of 2010 autumn, the first one evaluated and stored.
            QWidget *t4 = find(d, QStringLiteral("TAB4"));
            find<QSpinBox>(t4, QStringLiteral("_AKTYIL"))->setValue(2010);
            find<QComboBox>(t4, QStringLiteral("_DONEM"))->setCurrentIndex(0);
            retype(t4, QStringLiteral("_OGRNO"), S);
            click(t4, QStringLiteral("BDRSBUL"));
            auto *courses = find<QTableView>(t4, QStringLiteral("DRSLST"));
            shown << QString::number(courses->model()->rowCount());
            // Selecting the row fills the mark boxes, so it must come before _BUTX is read; the 70
            // found there shows that row 0 is 0502101.
            courses->setCurrentIndex(courses->model()->index(0, 0));
            shown << find<QComboBox>(t4, QStringLiteral("_BUTX"))->currentText();
            click(t4, QStringLiteral("BHSP23"));
            shown << find<QLineEdit>(t4, QStringLiteral("_SHARFNOT"))->text();
            click(t4, QStringLiteral("BKABUL23"));
            shown << QString::number(find<QTableView>(t4, QStringLiteral("GRGLST23"))->model()->rowCount());

            // Article 44 on the same course.
            QWidget *t8 = find(d, QStringLiteral("TAB8"));
            retype(t8, QStringLiteral("OGRNO44"), S);
            retype(t8, QStringLiteral("DRKD44"), QStringLiteral("0502101"));
            click(t8, QStringLiteral("BDRSBUL44"));
            auto *s1 = find<QComboBox>(t8, QStringLiteral("S144"));
            // findText gives -1 when "80" is not offered; the box would then be left without a
            // choice and the 64 expected below would not come out.
            s1->setCurrentIndex(s1->findText(QStringLiteral("80")));
            // The row's make-up comes in as the article-44 make-up, which would replace the exam.
            shown << find<QComboBox>(t8, QStringLiteral("BUT444"))->currentText();
            // Left at 70, the make-up would count in place of the 80 and give 58 instead of 64.
            find<QComboBox>(t8, QStringLiteral("BUT444"))->setCurrentIndex(0);
            click(t8, QStringLiteral("BHSP44"));
            shown << find<QLineEdit>(t8, QStringLiteral("SBASNOT44"))->text();
            click(t8, QStringLiteral("BKABUL44"));

            // The make-up evaluation of 2010.
            QWidget *t6 = find(d, QStringLiteral("TAB6"));
            find<QSpinBox>(t6, QStringLiteral("AKTYILB"))->setValue(2010);
            click(t6, QStringLiteral("BYDRSBUL"));
            // One row is expected, as only 0502101 has a make-up mark.
            shown << QString::number(find<QTableView>(t6, QStringLiteral("BTLST"))->model()->rowCount());
            click(t6, QStringLiteral("BBUT"));
            // Read inside the handler, while the tab's controls still exist.
            query = find<QPlainTextEdit>(t6, QStringLiteral("SQLPARAM"))->toPlainText();
            return 1;
        };
        enrolment::DERSNOT(h.ctx);
        // Two courses; make-up 70 over midterm 40 gives 58 (DD); article 44: 40 × 40% + 80 × 60% = 64.
        QCOMPARE(shown, (QStringList{"2", "70", "DD", "1", "70", "64", "1"}));
        // Messages in the order they appeared. The first says that the make-up mark is in DERSALMA
        // but not in BUTNOT, which is how data() leaves it.
        QCOMPARE(h.ui.texts(), (QStringList{QStringLiteral("YY. II. NOTU DERSALMADA KAYITLI FAKAT BUTNOT TABLOSUNDA KAYITLI DEĞİL !!!"),
                                            QStringLiteral("işlem tamamlandı."), QStringLiteral("işlem tamamlandı."),
                                            QStringLiteral("Öğrencilere ait dersler yüklendi..."), QStringLiteral("işlem tamamlandı.")}));
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.mad44 WHERE BORT = 64")), 1);
        // The make-up evaluation works from the 70 and stores 58; the 64 of article 44 stays in
        // mad44.
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE NUMBASNOT = 58")), 1);
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE USR LIKE '%dersnot-ganokaydetbut'")), 1);
        // Two rows, though the tab listed one course: the final letters are written beyond the
        // course that had the make-up.
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%YHNKAYDETBUT'")), 2);
        QVERIFY(query.contains(QStringLiteral("ogr.DERSALMA1")));
    }
};

QTEST_MAIN(TestArticleTabsWindow)
#include "test_articletabs_window.moc"
