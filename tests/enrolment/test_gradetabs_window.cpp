// The grade tabs in the course-and-grade window, driven by their controls: an office user
// recomputes and stores a student's GPA rows and final letters, "Q" lists course rows of a
// typed SELECT in the bulk tab and the make-up comparison of a student.

#include "../grading/gradefixture.h"
#include "enrolment/dersnot.h"
#include "enrolment/enrolment.h"
#include "grading/gradelookups.h"
#include "readonlylogin.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;

namespace {

const QString S = QStringLiteral("20090502001");

// The working term is 2011/1, while data() enters grades for 2010 only, so those rows lie before
// the working year. Both tested users get the same unit and status; they differ by name alone.
void login(Harness &h, const QString &name)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = 0;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2011;
    h.ctx.scr.DONEM = 1;
}

// One student with one course in each of two terms. The counts expected in the tests come from
// this: one student, two terms, two course rows. The fixture collects its errors, so callers check
// f.ok() afterwards.
void data(gradetest::Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.student(S, QStringLiteral("1"));
    // The last argument is the lock code of the term: "00" here, "12" in the test of the locked
    // term.
    f.parameter(5, 2011, 1, QStringLiteral("00"));
    f.operation(S, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
    f.operation(S, 2010, 2, QStringLiteral("Y01"), QDate(2011, 2, 10));
    f.offer(QStringLiteral("0502101"), 2010, 1, "3");
    f.offer(QStringLiteral("0502102"), 2010, 2, "2");
    f.row(S, QStringLiteral("0502101"), 2010, 1, "3.00", QStringLiteral("BB"));
    f.row(S, QStringLiteral("0502102"), 2010, 2, "4.00", QStringLiteral("AA"));
    f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = '60' WHERE DKOD = 101"));
}

// Gives -1 if the list or its model is missing, so that a renamed control is not taken for an
// empty list.
int rows(QWidget *root, const QString &list)
{
    auto *v = find<QTableView>(root, list);
    return v && v->model() ? v->model()->rowCount() : -1;
}

// The status of the query is not looked at, and a value left unset reads as 0. Use it where a
// count above zero is expected.
int scalar(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toInt();
}

} // namespace

// Each test puts a handler under the window's name and then opens the window; the handler works
// the controls in the user's place. QCOMPARE and QVERIFY leave by a plain return, which does not
// fit a handler that returns int, so results are collected in locals and checked after the window
// has closed.
class TestGradeTabsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { enrolment::registerModules(); }

    void officeUserStoresGpaRowsAndLetters()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("OFIS"));
        gradetest::Fixture f(*h.db);
        data(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        QList<int> got;
        // Starts as true so that the check below fails if the handler never ran.
        bool bulkVisible = true;
        h.ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) -> int {
            QWidget *gpa = find(d, QStringLiteral("TAB2"));
            find<QCheckBox>(gpa, QStringLiteral("ONO"))->setChecked(true);
            retype(gpa, QStringLiteral("OGR_NUM"), S);
            click(gpa, QStringLiteral("BOB"));
            got << rows(gpa, QStringLiteral("OGRLST"));
            click(gpa, QStringLiteral("BGRG"));
            got << rows(gpa, QStringLiteral("GRGLST"));
            // Stores the two GPA rows just listed; the count in ogr.gano below depends on this
            // click.
            click(gpa, QStringLiteral("BGK"));

            QWidget *letters = find(d, QStringLiteral("TAB3"));
            find<QCheckBox>(letters, QStringLiteral("ON"))->setChecked(true);
            retype(letters, QStringLiteral("OGR_NUMH"), S);
            click(letters, QStringLiteral("BHARF"));
            got << rows(letters, QStringLiteral("HRFLST"));
            click(letters, QStringLiteral("BHNK"));
            // The bulk tab is "Q"'s alone.
            auto *tabs = d->findChild<QTabWidget *>();
            // The tab is looked up by its page, not by its title or position, since the page
            // exists for this user too and is only hidden.
            const int sql = tabs->indexOf(find(d, QStringLiteral("TAB7")));
            bulkVisible = tabs->isTabVisible(sql);
            return 1;
        };
        enrolment::DERSNOT(h.ctx);
        // One student found, two GPA rows and two course rows for the letters.
        QCOMPARE(got, (QList<int>{1, 2, 2}));
        QVERIFY(!bulkVisible);
        // Exactly one message is expected for the whole session, although two tabs were saved.
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("işlem tamamlandı.")});
        // The stamps in USR and TUSR name the routine that wrote the row, so only rows stored
        // through the window are counted, not those the fixture entered.
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE USR LIKE '&OFIS&%ganokaydet - dersnot'")), 2);
        QCOMPARE(scalar(h, QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 WHERE TUSR LIKE '%&*yhnkaydet'")), 2);
    }

    // "Harfnota Dönüştürme" for a student whose every row is in the locked working year:
    // no empty list without a word, the tab says the term is locked.
    void letterTabSaysTheTermIsLocked()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("OFIS"));
        gradetest::Fixture f(*h.db);
        f.department(5, 2, QStringLiteral("0502"));
        f.student(S, QStringLiteral("1"));
        // The student's only course row is in 2011, the working year set by login(), and this code
        // locks it, so no row is left to convert.
        f.parameter(5, 2011, 1, QStringLiteral("12"));
        f.operation(S, 2011, 1, QStringLiteral("K01"), QDate(2011, 9, 10));
        f.offer(QStringLiteral("0502101"), 2011, 1, "3");
        f.row(S, QStringLiteral("0502101"), 2011, 1, "3.00", QStringLiteral("BB"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        int listed = -1;
        h.ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) -> int {
            QWidget *letters = find(d, QStringLiteral("TAB3"));
            find<QCheckBox>(letters, QStringLiteral("ON"))->setChecked(true);
            retype(letters, QStringLiteral("OGR_NUMH"), S);
            click(letters, QStringLiteral("BHARF"));
            listed = rows(letters, QStringLiteral("HRFLST"));
            return 1;
        };
        enrolment::DERSNOT(h.ctx);
        // 0 and not -1: the list is there and empty.
        QCOMPARE(listed, 0);
        // The expected text comes from the same function as the lock notice itself, so a change of
        // wording needs no change here.
        QCOMPARE(h.ui.texts(), QStringList{grading::termLockNotice(QStringLiteral("12"), 2011)});
    }

    void qUsesTheBulkAndComparisonTabs()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        // The name "Q" is what opens the bulk tab; unit and status are the same as for the office
        // user.
        login(h, QStringLiteral("Q"));
        gradetest::Fixture f(*h.db);
        data(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        // On PostgreSQL a typed SELECT is run only with the read-only login, as the last test
        // shows. The object stays in scope until the window has closed.
        const ReadOnlyLogin reader(h);
        QVERIFY2(reader.status.ok(), qPrintable(reader.status.text));
        QList<int> got;
        bool queryShown = false;
        h.ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) -> int {
            QWidget *bulk = find(d, QStringLiteral("TAB7"));
            // The query returns two course rows of the same student, yet the student list must
            // show him once.
            find<QPlainTextEdit>(bulk, QStringLiteral("SQPS"))->setPlainText(QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY DKOD"));
            click(bulk, QStringLiteral("BOGRBULSQL"));
            got << rows(bulk, QStringLiteral("OGRLSTS"));
            click(bulk, QStringLiteral("BGHSPSQL"));
            got << rows(bulk, QStringLiteral("GRGLSTS"));
            click(bulk, QStringLiteral("BOGRDRSSQL"));
            got << rows(bulk, QStringLiteral("LIST3S"));
            // Its result is not counted; the click only has to pass without a message, which the
            // last check of this test covers.
            click(bulk, QStringLiteral("B4BULSQL"));

            QWidget *cmp = find(d, QStringLiteral("TAB5"));
            retype(cmp, QStringLiteral("OGRNOX"), S);
            click(cmp, QStringLiteral("BLISTX"));
            got << rows(cmp, QStringLiteral("BUTEKLST"));
            // The comparison tab must show the text of a query once its list is filled.
            queryShown = !find<QPlainTextEdit>(cmp, QStringLiteral("SQPP"))->toPlainText().isEmpty();
            return 1;
        };
        enrolment::DERSNOT(h.ctx);
        QCOMPARE(got, (QList<int>{1, 2, 2, 1}));
        QVERIFY(queryShown);
        // Any notice at all, from any of the clicks above, fails here.
        QVERIFY(h.ui.texts().isEmpty());
    }

    // On PostgreSQL without the read-only login in the settings the tab says so and lists
    // nothing.
    void withoutReadOnlyLoginNothingRuns()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        // The read-only login matters only on PostgreSQL, so on SQLite there is nothing to refuse.
        if (h.db->engine() != db::Engine::PostgreSQL)
            QSKIP("SQLite needs no login");
        login(h, QStringLiteral("Q"));
        gradetest::Fixture f(*h.db);
        data(f);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        int listed = -1;
        h.ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) -> int {
            QWidget *bulk = find(d, QStringLiteral("TAB7"));
            // The same query as in the test before, so the missing login is the only thing that
            // can stop it.
            find<QPlainTextEdit>(bulk, QStringLiteral("SQPS"))->setPlainText(QStringLiteral("SELECT * FROM ogr.DERSALMA1 ORDER BY DKOD"));
            click(bulk, QStringLiteral("BOGRBULSQL"));
            listed = rows(bulk, QStringLiteral("OGRLSTS"));
            return 1;
        };
        enrolment::DERSNOT(h.ctx);
        QCOMPARE(listed, 0);
        // Compared before the text is read: it makes sure that there was a message at all, since
        // constFirst() below needs a list that is not empty.
        QCOMPARE(h.ui.headlines(), QStringList{QStringLiteral("SQL komutu çalıştırılamadı...")});
        QVERIFY2(h.ui.texts().constFirst().contains(QStringLiteral("[freeQuery] kullanıcısı yok. Komut çalıştırılmadı.")),
                 qPrintable(h.ui.texts().constFirst()));
    }
};

QTEST_MAIN(TestGradeTabsWindow)
#include "test_gradetabs_window.moc"
