// Committee courses and medical courses: their two searches with and without a unit, the
// department lists, the catalogue check that warns and keeps the name typed, the unit
// checks and the presets of a new medical course.

#include "engine/listform.h"
#include "medical/medical.h"
#include "medfixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using medfixture::count;

// Exercises the two course windows, komdersSpec for committee courses and tipdersSpec for medical
// courses, which share the engine but differ in their unit rules. The search tests call a spec's
// query directly through found(), without a window; the others run runList or runForm with
// handlers that type and click as a user would. Expected rows and counts come from the small set
// init stores, in which rows differ by one or two keys so that each search condition shows. The
// unit in kul.BIRKODU is set before the call under test, 0 meaning no limit.
class TestMedCourses : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void dept(int unit, int dept, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.BOLUM1")));
        r.set(QStringLiteral("BIRKOD"), unit).set(QStringLiteral("BOLKOD"), dept).set(QStringLiteral("BOLADI"), name);
        QVERIFY(h->db->insert(r).ok());
    }
    // Fills DERSLER1, the catalogue in which the form looks up a typed course code and finds its
    // name.
    void catalogue(int unit, int dept, int no, const QString &name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSLER1")));
        r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), no).set(QStringLiteral("DERSAD"), name);
        QVERIFY(h->db->insert(r).ok());
    }
    // The name is made from the number, D103 for course 103, so it differs from the catalogue's
    // ANATOMİ.
    void komders(int year, int phase, int komno, int unit, int dept, int no)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KOMDERS1")));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), komno)
            .set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), no)
            .set(QStringLiteral("DERSAD"), QStringLiteral("D%1").arg(no));
        QVERIFY(h->db->insert(r).ok());
    }
    // Unlike komders there is no committee number: a medical course is stored by year, phase and
    // course code.
    void tipders(int year, int phase, int unit, int dept, int no)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.TIPDERS1")));
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("DBIRKOD"), unit)
            .set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), no).set(QStringLiteral("DERSAD"), QStringLiteral("T%1").arg(no));
        QVERIFY(h->db->insert(r).ok());
    }
    // Rows a search of a decl finds, as "unit-dept-no/year/phase".
    QStringList found(const engine::ListFormSpec &decl, int search, const engine::SearchValues &v)
    {
        // Runs the query the window would run, but with values supplied by the test.
        const engine::SearchAnswer a = decl.list.searches[search].query(h->ctx, v);
        // A search may decline to give a query at all. That becomes the single entry "none", to
        // keep it apart from an empty list, which means that the query ran and found nothing.
        if (!a.query)
            return {QStringLiteral("none")};
        QStringList out;
        db::Record r(h->db->table(decl.table));
        // Rows are kept in the order the query returns them, so the expected lists check sorting
        // as well.
        db::Cursor cur = h->db->query(a.query->sql, a.query->binds);
        while (cur.next(r).ok())
            out << QStringLiteral("%1-%2-%3/%4/%5")
                       .arg(r.integer(QStringLiteral("DBIRKOD")))
                       .arg(r.integer(QStringLiteral("DBOLKOD")))
                       .arg(r.integer(QStringLiteral("DKOD")))
                       .arg(r.integer(QStringLiteral("AKTYIL")))
                       .arg(r.integer(QStringLiteral("DONEM")));
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("TIPSEKR");
        h->ctx.kul.STATU = QStringLiteral("01");
        // Unit 0 holds the common courses. Of the four departments, two belong to unit 1, which is
        // the unit most tests work with.
        dept(0, 0, QStringLiteral("ORTAK DERSLER"));
        dept(1, 1, QStringLiteral("TIP"));
        dept(1, 2, QStringLiteral("TEMEL TIP"));
        dept(2, 1, QStringLiteral("MATEMATİK"));
        // The sole catalogue entry, so code 0101103 is known and any other code typed in a form is
        // missing.
        catalogue(1, 1, 103, QStringLiteral("ANATOMİ"));
        // The base row; the four after it change the year and committee, the phase and committee,
        // the course number, and the unit in turn.
        komders(2011, 2, 1, 1, 1, 103);
        komders(2010, 2, 3, 1, 1, 103);
        komders(2011, 1, 2, 1, 1, 103);
        komders(2011, 2, 1, 1, 1, 104);
        komders(2011, 2, 1, 2, 1, 103);
        tipders(2011, 2, 1, 1, 103);
        tipders(2010, 2, 1, 1, 103);
        // The one course of unit 00 is in phase 1, so a phase 2 search of the common department
        // runs and finds nothing.
        tipders(2011, 1, 0, 0, 901);
        tipders(2011, 2, 2, 1, 103);
    }
    void cleanup() { h.reset(); }

    void departmentLists()
    {
        h->ctx.kul.BIRKODU = 0;
        // Unit 0 sees every department, the common one included, even with the flag false.
        QCOMPARE(medical::courseDepartments(h->ctx, false).size(), 4);
        h->ctx.kul.BIRKODU = 1;
        // An entry starts with two digits of unit and two of department, then the name. For unit 1
        // the flag decides whether 0000 is offered as well.
        QCOMPARE(medical::courseDepartments(h->ctx, false), (QStringList{QStringLiteral("0101 TIP"), QStringLiteral("0102 TEMEL TIP")}));
        QCOMPARE(medical::courseDepartments(h->ctx, true),
                 (QStringList{QStringLiteral("0000 ORTAK DERSLER"), QStringLiteral("0101 TIP"), QStringLiteral("0102 TEMEL TIP")}));
    }

    void committeeCourseSearches_data()
    {
        QTest::addColumn<int>("unit");
        // The index into the spec's searches: 0 is by department, 1 is by course code.
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rows");
        // The code is two digits of unit, two of department and three of course number: 0101103 is
        // unit 1, department 1, course 103.
        QTest::newRow("code, all units: every year, phase and committee")
            << 0 << 1 << "" << "0101103" << QStringList{"1-1-103/2010/2", "1-1-103/2011/1", "1-1-103/2011/2"};
        QTest::newRow("code of another unit, unit 1") << 1 << 1 << "" << "0201103" << QStringList{};
        QTest::newRow("code of another unit, all units") << 0 << 1 << "" << "0201103" << QStringList{"2-1-103/2011/2"};
        // Year 2011, phase 2 and committee 1 all apply here, which leaves courses 103 and 104 of
        // department 0101.
        QTest::newRow("department, committee 1") << 0 << 0 << "0101 TIP" << "" << QStringList{"1-1-103/2011/2", "1-1-104/2011/2"};
        // The query runs and finds nothing, while the medical course search below gives no query
        // for the same department.
        QTest::newRow("another unit's department, unit 1") << 1 << 0 << "0201 MATEMATİK" << "" << QStringList{};
        QTest::newRow("no department") << 0 << 0 << "" << "" << QStringList{"none"};
    }
    void committeeCourseSearches()
    {
        QFETCH(int, unit);
        QFETCH(int, search);
        QFETCH(QString, bolum);
        QFETCH(QString, code);
        QFETCH(QStringList, rows);
        // The unit comes from the user, not from the search values, so it limits what a typed code
        // or department can reach.
        h->ctx.kul.BIRKODU = unit;
        engine::SearchValues v;
        // Year, phase and committee are filled in for both searches; the code search must ignore
        // them, which its rows from 2010 and from phase 1 show.
        v.AKTYIL = 2011;
        v.DONEM = 2;
        v.BOLUM = bolum;
        v.DERSKOD = code;
        // The committee number has no member of its own here and travels in the map, under the
        // name of its window field.
        v.numbers.insert(QStringLiteral("SCR:KOMNO"), 1);
        QCOMPARE(found(medical::komdersSpec(), search, v), rows);
    }

    void medicalCourseSearches_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("search");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("code: every year and phase") << 0 << 1 << "" << "0101103" << QStringList{"1-1-103/2010/2", "1-1-103/2011/2"};
        QTest::newRow("code of another unit, unit 1") << 1 << 1 << "" << "0201103" << QStringList{};
        QTest::newRow("department") << 1 << 0 << "0101 TIP" << "" << QStringList{"1-1-103/2011/2"};
        // The common department is open to unit 1, so the query runs; it is empty because course
        // 901 is in phase 1.
        QTest::newRow("common department, phase 2") << 1 << 0 << "0000 ORTAK DERSLER" << "" << QStringList{};
        // Declined before any query is made, as unit 2 is neither the user's unit nor the common
        // one.
        QTest::newRow("another unit's department") << 1 << 0 << "0201 MATEMATİK" << "" << QStringList{"none"};
    }
    void medicalCourseSearches()
    {
        QFETCH(int, unit);
        QFETCH(int, search);
        QFETCH(QString, bolum);
        QFETCH(QString, code);
        QFETCH(QStringList, rows);
        h->ctx.kul.BIRKODU = unit;
        // No committee number is supplied, as medical courses have none.
        engine::SearchValues v;
        v.AKTYIL = 2011;
        v.DONEM = 2;
        v.BOLUM = bolum;
        v.DERSKOD = code;
        QCOMPARE(found(medical::tipdersSpec(), search, v), rows);
    }

    // The windows: the department search writes the working year and phase back, the
    // committee number starts at 0 when the list opens and keeps its value while it is
    // open, a course code must be seven digits.
    void searchWindowsFillTheList()
    {
        h->ctx.kul.BIRKODU = 1;
        // Starts from 2010, phase 1, so that the 2011 and 2 read at the end must have come from
        // the department window.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 1;
        QStringList seen;
        h->ui.handlers[QStringLiteral("BOLUMEKRAN")] = [&](QDialog *d) {
            auto *dept = find<QComboBox>(d, QStringLiteral("SCR:BOLUM"));
            // Read before anything is changed: the first opening must show committee 0, the second
            // the 1 chosen earlier. The two departments are those of unit 1, without the common
            // one.
            seen << QString::number(dept->count()) << QString::number(find<QSpinBox>(d, QStringLiteral("SCR:KOMNO"))->value());
            dept->setCurrentIndex(dept->findText(QStringLiteral("0101 TIP")));
            find<QSpinBox>(d, QStringLiteral("SCR:AKTYIL"))->setValue(2011);
            find<QSpinBox>(d, QStringLiteral("SCR:DONEM"))->setValue(2);
            find<QSpinBox>(d, QStringLiteral("SCR:KOMNO"))->setValue(1);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("DERSEKRAN")] = [&](QDialog *d) {
            // Five digits are too few: the message appears, the result stays 0 and the window
            // stays open, so the same handler can go on to type a valid code.
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("01011"));
            click(d, QStringLiteral("BKABUL"));
            seen << QString::number(d->result());
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("0101103"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("KOMDERSIZLE")] = [&](QDialog *d) {
            auto *list = find<QTableView>(d, QStringLiteral("KOMDERSLISTE"));
            // The list is empty on opening; nothing is searched until a button is pressed.
            seen << QString::number(list->model()->rowCount());
            // BUTTON5 opens the department window and returns after its handler has run, so that
            // handler's two values land in seen before the row count.
            click(d, QStringLiteral("BUTTON5"));
            seen << QString::number(list->model()->rowCount());
            click(d, QStringLiteral("BUTTON6"));
            // Three rows: the code search covers every year, phase and committee in which 0101103
            // occurs.
            seen << QString::number(list->model()->rowCount());
            // The committee number chosen stays while the list is open.
            click(d, QStringLiteral("BUTTON5"));
            seen << QString::number(list->model()->rowCount());
            return 0;
        };
        engine::runList(h->ctx, medical::komdersSpec());
        // In order: 0 rows on opening; 2 departments, committee 0, 2 rows; the refused code's
        // result 0, 3 rows; then 2 departments, committee 1 and 2 rows again.
        QCOMPARE(seen, (QStringList{"0", "2", "0", "2", "0", "3", "2", "1", "2"}));
        QCOMPARE(h->ctx.scr.AKTYIL, 2011);
        QCOMPARE(h->ctx.scr.DONEM, 2);
        QCOMPARE(h->ctx.scr.BOLUM, QStringLiteral("0101 TIP"));
        QCOMPARE(h->ctx.scr.DERSKOD, QStringLiteral("0101103"));
        QCOMPARE(h->ui.texts(), QStringList{engine::courseCodeDigitsText});
    }

    // The course check warns, keeps what was typed and does not block the save.
    void courseCheckWarnsOnly()
    {
        const auto &decl = medical::komdersSpec();
        QString nameAfterMissing, nameAfterFound;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:DONEM"), QStringLiteral("1"));
            retype(d, QStringLiteral("SCR:KOMNO"), QStringLiteral("2"));
            // The name is typed before the code, so a check that cleared or replaced it on a
            // missing course would show.
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("YENİ DERS"));
            retype(d, QStringLiteral("SCR:DBIRKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:DBOLKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("999"));
            // Emitted by hand because Qt sends editingFinished only on Return or loss of focus,
            // and the course check answers to it.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished();
            // Read while the form is open, as the dialog is not available to the test after
            // runForm returns.
            nameAfterMissing = find<QLineEdit>(d, QStringLiteral("SCR:DERSAD"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record empty(h->db->table(decl.table));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QCOMPARE(nameAfterMissing, QStringLiteral("YENİ DERS"));
        QCOMPARE(h->ui.texts(), QStringList{medical::notInCatalogueText});
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMDERS1 WHERE DKOD = 999 AND DERSAD = 'YENİ DERS' AND ISLEM = 'E'")), 1LL);

        // Drops the warning of the first run, so the empty list expected below speaks for the
        // second run alone.
        h->ui.clear();
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            // 103 is in the catalogue, so this time the check replaces the stored name YENİ DERS
            // with ANATOMİ.
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("103"));
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished();
            nameAfterFound = find<QLineEdit>(d, QStringLiteral("SCR:DERSAD"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record row(h->db->table(decl.table));
        // The key of the row just added, still with number 999; the form then changes that number,
        // which is part of the key.
        row.set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("KOMNO"), 2)
            .set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 999);
        QVERIFY(h->db->get(row).ok());
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Change, row));
        QCOMPARE(nameAfterFound, QStringLiteral("ANATOMİ"));
        QVERIFY(h->ui.texts().isEmpty());
        // The year tells this row from the ones init stores for course 103, and D shows that it
        // was changed, not added.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.KOMDERS1 WHERE DKOD = 103 AND AKTYIL = 2012 AND ISLEM = 'D'")), 1LL);
    }

    // Unit checks: committee courses of the user's unit only; medical courses of the unit or
    // of unit 00.
    void unitChecks_data()
    {
        QTest::addColumn<bool>("medicalCourses");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("saved");
        QTest::newRow("committee course of the unit") << false << "01" << true;
        QTest::newRow("committee course of another unit") << false << "02" << false;
        // Unit 00 is where the two forms part: refused for a committee course, accepted for a
        // medical course below.
        QTest::newRow("committee course of unit 00") << false << "00" << false;
        QTest::newRow("medical course of the unit") << true << "01" << true;
        QTest::newRow("medical course of unit 00") << true << "00" << true;
        QTest::newRow("medical course of another unit") << true << "02" << false;
    }
    void unitChecks()
    {
        QFETCH(bool, medicalCourses);
        QFETCH(QString, unit);
        QFETCH(bool, saved);
        // With unit 0 the user would have no unit to be held to, so the check needs a real one.
        h->ctx.kul.BIRKODU = 1;
        const auto &decl = medicalCourses ? medical::tipdersSpec() : medical::komdersSpec();
        QList<QPair<QString, QString>> typed = {{QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012")},
                                                {QStringLiteral("SCR:DONEM"), QStringLiteral("1")},
                                                {QStringLiteral("SCR:DERSAD"), QStringLiteral("DERS")},
                                                {QStringLiteral("SCR:DBIRKOD"), unit},
                                                {QStringLiteral("SCR:DBOLKOD"), QStringLiteral("05")},
                                                {QStringLiteral("SCR:DKOD"), QStringLiteral("501")}};
        // The committee number is typed for the committee course form alone; the other form has no
        // such field.
        if (!medicalCourses)
            typed.append({QStringLiteral("SCR:KOMNO"), QStringLiteral("1")});
        h->ui.handlers[decl.form.window] = medfixture::typeAndSave(typed);
        db::Record empty(h->db->table(decl.table));
        QCOMPARE(engine::runForm(h->ctx, decl, engine::Mode::Add, empty), saved);
        // Looks for the one text instead of comparing the whole list, since course 501 is not in
        // the catalogue and other messages may appear beside it.
        QCOMPARE(h->ui.texts().contains(QStringLiteral("Birim Koduna Dikkat Ediniz")), !saved);
    }

    void newMedicalCourseIsGraded()
    {
        const auto &decl = medical::tipdersSpec();
        bool gradedChecked = false;
        h->ui.handlers[decl.form.window] = [&](QDialog *d) {
            // The choice is read before anything is typed, so a checked "1:Not" can only be the
            // form's preset for a new course.
            for (QRadioButton *r : find(d, QStringLiteral("SCR:DEGSEK"))->findChildren<QRadioButton *>())
                if (r->text() == u"1:Not")
                    gradedChecked = r->isChecked();
            retype(d, QStringLiteral("SCR:DBIRKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:DBOLKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("601"));
            retype(d, QStringLiteral("SCR:DERSAD"), QStringLiteral("STAJ"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            retype(d, QStringLiteral("SCR:DONEM"), QStringLiteral("6"));
            // One click on an unticked box, which must be stored as 1.
            click(d, QStringLiteral("SCR:TRANSFLAG"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record empty(h->db->table(decl.table));
        QVERIFY(engine::runForm(h->ctx, decl, engine::Mode::Add, empty));
        QVERIFY(gradedChecked);
        // DEGSEK is stored as 1 although the handler leaves it alone, so the preset reaches the
        // database and is not just shown. KOMFLAG, also untouched, must be 0.
        QCOMPARE(count(*h->db, QStringLiteral("SELECT COUNT(*) FROM ogr.TIPDERS1 WHERE DKOD = 601 AND DEGSEK = 1 AND TRANSFLAG = 1 AND KOMFLAG = 0")), 1LL);
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMedCourses)
#include "test_medcourses.moc"
