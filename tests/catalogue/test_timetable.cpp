// Weekly elective slots, the weekly timetable and its grid: the proposed slot number, the
// typed login name of SECUPD, the hour encoding round trip, the unit check with unit-00
// courses, the deletion log text, the list's catalogue join, and grid cases (consecutive
// hours, two courses in one cell, the semester filter, hour labels, an instructor's grid,
// hours 17-18) read as data and as PDF text.

#include "catalogue/catalogue.h"
#include "catalogue/courserel.h"
#include "catalogue/hdprog.h"
#include "fixture.h"
#include "procedures.h"
#include "../report/pdftools.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
using namespace catalogue_fixture;
using engine::Mode;

namespace {

// A timetable row: `hours` maps an hour to its stored value.
db::Status addHours(db::Database &db, int u, int d, int k, int year, int term, const QString &day, const QString &sicil,
                    const QMap<int, int> &hours)
{
    // These seven fields are the ones timetableRow() later uses to find a row again, so a test
    // must pass the same values to both.
    db::Record r(db.table(QStringLiteral("ogr.HDPROG1")));
    r.set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d).set(QStringLiteral("DKOD"), k)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("GUN"), day)
        .set(QStringLiteral("SICILNO"), sicil);
    // Writes all 18 hour columns, with 0 for an hour the map does not hold. For example {{3, 11},
    // {4, 12}} stores 11 in hour 3, 12 in hour 4 and 0 in the other sixteen.
    for (int h = 1; h <= 18; ++h)
        r.set(catalogue::hourColumn(h), hours.value(h, 0));
    return db.insert(r);
}

// Stores title, first name and surname separately, because the program combines them differently:
// the slot form shows "Doç.Dr. Ayşe Kaya" while the grid prints "A.Kaya".
db::Status addInstructor(db::Database &db, const QString &sicil, const QString &ad, const QString &soyad, const QString &unvan)
{
    db::Record r(db.table(QStringLiteral("ogr.OGRETIM1")));
    r.set(QStringLiteral("SICILNO"), sicil).set(QStringLiteral("AD"), ad).set(QStringLiteral("SOYAD"), soyad).set(QStringLiteral("UNVAN"), unvan);
    return db.insert(r);
}

} // namespace

// Covers elective slots, the timetable form and list, and the grid built from them. Tests that go
// through a window register a handler by window name before running it, and the grid tests call
// timetableGrid() directly. init() adds catalogue courses and instructors but no term offers or
// hour rows; each grid test adds the offers and hours it needs, since a course without an offer
// does not appear in the grid.
class TestTimetable : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    db::Record row(const QString &table) { return db::Record(h->db->table(table)); }
    // Fills in the key fields and lets get() load the remaining columns into the same record. The
    // status of get() is not passed on, so call this for a row known to exist.
    db::Record timetableRow(int u, int d, int k, int year, int term, const QString &day, const QString &sicil)
    {
        db::Record r = row(QStringLiteral("ogr.HDPROG1"));
        r.set(QStringLiteral("DBIRKOD"), u).set(QStringLiteral("DBOLKOD"), d).set(QStringLiteral("DKOD"), k)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("GUN"), day)
            .set(QStringLiteral("SICILNO"), sicil);
        h->db->get(r);
        return r;
    }

private Q_SLOTS:
    // Course number 101 exists both in 0503 and in 0000, so a lookup by number alone would be
    // ambiguous. Nothing is offered or scheduled yet, which lets tests start from an empty slot
    // table and an empty timetable.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        departments(*h->db);
        QVERIFY(addCourse(*h->db, 5, 3, 101, QStringLiteral("Programlama")).ok());
        QVERIFY(addCourse(*h->db, 5, 3, 102, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addCourse(*h->db, 0, 0, 101, QStringLiteral("Türk Dili")).ok());
        QVERIFY(addCourse(*h->db, 7, 3, 201, QStringLiteral("Algoritmalar")).ok());
        QVERIFY(addInstructor(*h->db, QStringLiteral("1001"), QStringLiteral("Ayşe"), QStringLiteral("Kaya"), QStringLiteral("Doç.Dr.")).ok());
        QVERIFY(addInstructor(*h->db, QStringLiteral("1002"), QStringLiteral("Mehmet"), QStringLiteral("Öz"), QStringLiteral("Dr.")).ok());
        login(h->ctx, QStringLiteral("OPER1"), QStringLiteral("00"), 0);
    }
    void cleanup() { h.reset(); }

    // ------------------------------------------------------------ elective slots

    void slotNumberAndTypedLoginName()
    {
        // With no slots stored, numbering starts at 1.
        QCOMPARE(catalogue::proposedSlotNumber(h->ctx), 1);
        // Set after login() so that the name as typed differs in case from the account name OPER1;
        // the audit text checked below must carry the lower-case form.
        h->ctx.kul.GIRISADI = QStringLiteral("oper1"); // as typed at login
        QString proposed, instructor, name;
        h->ui.handlers[QStringLiteral("SECDEKRAN")] = [&](QDialog *d) {
            // Read before anything is typed, so this is the number the form itself proposes,
            // padded to five digits as 00001.
            proposed = find<QLineEdit>(d, QStringLiteral("SCR:DNO"))->text();
            retype(d, QStringLiteral("SCR:DBIRKOD"), QStringLiteral("05"));
            retype(d, QStringLiteral("SCR:DBOLKOD"), QStringLiteral("03"));
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("101"));
            // Raised by hand after the last part of the course code, when all three parts are
            // present, so that the course name can be looked up; the same is done for the
            // instructor number below.
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:DKOD"))->editingFinished();
            retype(d, QStringLiteral("SCR:SICILNO"), QStringLiteral("1001"));
            Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:SICILNO"))->editingFinished();
            name = find<QLineEdit>(d, QStringLiteral("SCR:DERSAD"))->text();
            instructor = find<QLineEdit>(d, QStringLiteral("SCR:ADSOY"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, catalogue::secdSpec(), Mode::Add, row(QStringLiteral("ogr.SECMELIDERSLER"))));
        QCOMPARE(proposed, QStringLiteral("00001"));
        QCOMPARE(name, QStringLiteral("Programlama"));
        QCOMPARE(instructor, QStringLiteral("Doç.Dr. Ayşe Kaya"));
        QVariant log;
        h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.SECMELIDERSLER"), {}, &log);
        QCOMPARE(log.toString(), QStringLiteral("oper1&07/03/2011&SECD(SECUPD)"));
        // Slot 17 bypasses the form and refers to course 0703999, which is not in the catalogue.
        // It serves both the numbering check and the list check that follow.
        db::Record r = row(QStringLiteral("ogr.SECMELIDERSLER"));
        r.set(QStringLiteral("DNO"), 17).set(QStringLiteral("DBIRKOD"), 7).set(QStringLiteral("DBOLKOD"), 3).set(QStringLiteral("DKOD"), 999)
            .set(QStringLiteral("GUN"), 2).set(QStringLiteral("SAAT"), 3);
        QVERIFY(h->db->insert(r).ok());
        // Slots 1 and 17 exist, so 18 shows that the proposal is the highest number plus one.
        // Counting rows would give 3, and filling the first gap would give 2.
        QCOMPARE(catalogue::proposedSlotNumber(h->ctx), 18);

        // The list: every row with its catalogue name, blank for a course that left it.
        QStringList listed;
        h->ui.handlers[QStringLiteral("SECDIZLE")] = [&](QDialog *list) {
            auto *m = find<QAbstractItemView>(list, QStringLiteral("SECDLISTE"))->model();
            // Column 0 is the slot number and column 7 the course name joined from the catalogue.
            for (int i = 0; i < m->rowCount(); ++i)
                listed << m->index(i, 0).data().toString() + QLatin1Char(' ') + m->index(i, 7).data().toString();
            return 1;
        };
        engine::runList(h->ctx, catalogue::secdSpec());
        // The trailing space in "00017 " is the separator followed by an empty name: the slot
        // stays listed although its course has no catalogue row.
        QCOMPARE(listed, (QStringList{QStringLiteral("00001 Programlama"), QStringLiteral("00017 ")}));
    }

    // ------------------------------------------------------------ timetable

    void hourEncoding_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("stored");
        // The rows spell out the stored form: a tick with kind 1 gives 11, with kind 2 gives 12,
        // and a tick alone gives 1. Without a tick the value is 0 whatever kind was chosen.
        QTest::newRow("theory") << true << "1" << 11;
        QTest::newRow("practice") << true << "2" << 12;
        QTest::newRow("ticked without a kind") << true << "" << 1;
        QTest::newRow("not ticked, kind chosen") << false << "2" << 0;
        QTest::newRow("nothing") << false << "" << 0;
    }
    void hourEncoding()
    {
        QFETCH(bool, ticked);
        QFETCH(QString, kind);
        QFETCH(int, stored);
        QCOMPARE(catalogue::hourValue(ticked, kind), stored);
        // Set to the opposite of the expected result, so the comparison fails if splitHour()
        // leaves the flag untouched.
        bool t = !ticked;
        QString k;
        catalogue::splitHour(stored, &t, &k);
        QCOMPARE(t, ticked);
        // The round trip drops the kind of an unticked hour: false with "2" is stored as 0, and 0
        // splits into false with an empty kind.
        QCOMPARE(k, ticked ? kind : QString());
        QCOMPARE(catalogue::isLessonHour(stored), ticked);
    }

    // The form writes every hour line (hour 4's classroom in DNO4), the untouched columns
    // as 0 and blank, and reads them back; the deletion log names the row.
    void formRoundTripAndDeletion()
    {
        // The classroom is stored as unit 5 and number A-101, and the form refers to it as
        // "05A-101", the padded unit followed by the number. Its KBIRIM text is what the form
        // shows beside the hour when the row is read back.
        db::Record room = row(QStringLiteral("ogr.DERSLIK"));
        room.set(QStringLiteral("BIRKOD"), 5).set(QStringLiteral("DNO"), QStringLiteral("A-101")).set(QStringLiteral("KBIRIM"), QStringLiteral("Mühendislik"));
        QVERIFY(h->db->insert(room).ok());
        h->ui.handlers[QStringLiteral("HDPROGEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:DBIRKOD"), QStringLiteral("05"));
            retype(d, QStringLiteral("SCR:DBOLKOD"), QStringLiteral("03"));
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("101"));
            retype(d, QStringLiteral("SCR:SICILNO"), QStringLiteral("1001"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            // The radio buttons are found by their label, whose leading digit is the stored value:
            // "1:GÜZ" is term 1 and "2:Salı" is day 2. If a label changes, nothing is clicked here
            // and the row is not found under the key used below.
            for (QRadioButton *r : find(d, QStringLiteral("SCR:DONEM"))->findChildren<QRadioButton *>())
                if (r->text() == u"1:GÜZ")
                    r->click();
            for (QRadioButton *r : find(d, QStringLiteral("SCR:GUN"))->findChildren<QRadioButton *>())
                if (r->text() == u"2:Salı")
                    r->click();
            // The ticks cover the combinations of the encoding: hour 3 with practice gives 12,
            // hour 4 without a kind gives 1, hour 5 with a kind but no tick gives 0, and hour 18,
            // the last one, with theory gives 11.
            find<QCheckBox>(d, QStringLiteral("SCR:SAAT3"))->setChecked(true);
            find<QRadioButton>(d, QStringLiteral("SCR:TUR3:2"))->click();
            find<QCheckBox>(d, QStringLiteral("SCR:SAAT4"))->setChecked(true);
            find<QComboBox>(d, QStringLiteral("SCR:DNO4"))->setCurrentText(QStringLiteral("05A-101"));
            retype(d, QStringLiteral("SCR:SUBE4"), QStringLiteral("B"));
            find<QRadioButton>(d, QStringLiteral("SCR:TUR5:1"))->click(); // a kind without the tick
            find<QCheckBox>(d, QStringLiteral("SCR:SAAT18"))->setChecked(true);
            find<QRadioButton>(d, QStringLiteral("SCR:TUR18:1"))->click();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(catalogue::runTimetableForm(h->ctx, Mode::Add, row(QStringLiteral("ogr.HDPROG1"))));
        QVERIFY(h->ui.texts().isEmpty());
        // Reads the row by term 1 and day 2, so the checks that follow also depend on both radio
        // groups having been saved.
        const db::Record r = timetableRow(5, 3, 101, 2012, 1, QStringLiteral("2"), QStringLiteral("1001"));
        QCOMPARE(catalogue::wholeNumber(r.value(QStringLiteral("SAAT3"))), 12LL);
        QCOMPARE(catalogue::wholeNumber(r.value(QStringLiteral("SAAT4"))), 1LL);
        QCOMPARE(catalogue::wholeNumber(r.value(QStringLiteral("SAAT5"))), 0LL);
        QCOMPARE(catalogue::wholeNumber(r.value(QStringLiteral("SAAT18"))), 11LL);
        QCOMPARE(r.text(QStringLiteral("DNO4")), QStringLiteral("05A-101"));
        // DN04 with the digit zero is a different name from DNO4 with the letter O. The classroom
        // belongs in the latter, and this line catches it landing in the former.
        QCOMPARE(r.text(QStringLiteral("DN04")), QString());
        QCOMPARE(r.text(QStringLiteral("SUBE4")), QStringLiteral("B"));
        QCOMPARE(catalogue::wholeNumber(r.value(QStringLiteral("BIRKOD"))), 0LL);

        // Read back: hour 3 ticked as practice, hour 4's classroom and its unit name.
        QString unitName;
        // Each flag starts at the opposite of what is expected, so a handler that never runs
        // cannot let the test pass.
        bool third = false, practice = false, fifth = true;
        // Replaces the handler of the same window name, so it must be set after the Add run and
        // before the Delete run.
        h->ui.handlers[QStringLiteral("HDPROGEKRAN")] = [&](QDialog *d) {
            third = find<QCheckBox>(d, QStringLiteral("SCR:SAAT3"))->isChecked();
            practice = find<QRadioButton>(d, QStringLiteral("SCR:TUR3:2"))->isChecked();
            fifth = find<QCheckBox>(d, QStringLiteral("SCR:SAAT5"))->isChecked();
            unitName = find<QLineEdit>(d, QStringLiteral("SCR:KBIRIM4"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The form is opened on the stored record in delete mode, which shows the loaded values
        // first; BKABUL then confirms the deletion.
        QVERIFY(catalogue::runTimetableForm(h->ctx, Mode::Delete, r));
        QVERIFY(third && practice && !fifth);
        QCOMPARE(unitName, QStringLiteral("Mühendislik"));
        // The middle part is year and term, a hyphen, and the seven-digit course code: 2012 and 1
        // give 20121, and 5, 3, 101 give 0503101.
        QCOMPARE(deletionLog(*h->db), QStringList{QStringLiteral("HDPROGFILE|20121-0503101|OPER1")});
    }

    // A unit user saves his unit's courses and the unit-00 ones, nothing of another unit.
    void unitCheck_data()
    {
        QTest::addColumn<int>("courseUnit");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own unit") << 5 << true;
        QTest::newRow("unit 00") << 0 << true;
        QTest::newRow("unit 07") << 7 << false;
    }
    void unitCheck()
    {
        QFETCH(int, courseUnit);
        QFETCH(bool, allowed);
        login(h->ctx, QStringLiteral("SEKR"), QStringLiteral("01"), 5);
        // The rule is checked twice, once as a plain function and once through the form below, so
        // that the two cannot drift apart.
        QCOMPARE(catalogue::mayWriteTimetable(h->ctx, courseUnit), allowed);
        h->ui.handlers[QStringLiteral("HDPROGEKRAN")] = [&](QDialog *d) {
            // The unit is the one value that varies between the data rows. Unit 0 gives course
            // 0003101, which init() did not put in the catalogue, and the save still goes through,
            // so the outcome here rests on the unit and not on a catalogue match.
            retype(d, QStringLiteral("SCR:DBIRKOD"), QString::number(courseUnit));
            retype(d, QStringLiteral("SCR:DBOLKOD"), QStringLiteral("3"));
            retype(d, QStringLiteral("SCR:DKOD"), QStringLiteral("101"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QCOMPARE(catalogue::runTimetableForm(h->ctx, Mode::Add, row(QStringLiteral("ogr.HDPROG1"))), allowed);
        QCOMPARE(h->ui.texts(), allowed ? QStringList{} : QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
    }

    // A second row with the same key: the program's text with the driver's words, form open.
    void duplicateAdd()
    {
        QVERIFY(addHours(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("1"), QStringLiteral("1001"), {{1, 11}}).ok());
        bool open = false;
        h->ui.handlers[QStringLiteral("HDPROGEKRAN")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            // A dialog's result is 0 until it is accepted, so 0 right after BKABUL means the save
            // failed and the form stayed open. BIPTAL is then needed to close it, otherwise the
            // run would not end.
            open = d->result() == 0;
            click(d, QStringLiteral("BIPTAL"));
            return d->result();
        };
        // The Add form starts from the stored row itself, so accepting it unchanged tries to
        // insert the same key again.
        QVERIFY(!catalogue::runTimetableForm(h->ctx, Mode::Add, timetableRow(5, 3, 101, 2012, 1, QStringLiteral("1"), QStringLiteral("1001"))));
        QVERIFY(open);
        // Just the headline is compared, because the rest of the message carries the driver's
        // wording.
        QCOMPARE(h->ui.headlines(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
    }

    // The list's department search joins the catalogue names and leaves out rows whose
    // course is not in the catalogue.
    void departmentSearch()
    {
        // Course 102 is inserted first and lies on day 1, course 101 on day 2, yet 101 must come
        // first in the result. That pins the order to the course code and not to insertion or day.
        // Course 555 has no catalogue row and the last row is in term 2, so both must drop out.
        QVERIFY(addHours(*h->db, 5, 3, 102, 2012, 1, QStringLiteral("1"), QStringLiteral("1001"), {{1, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("2"), QStringLiteral("1002"), {{1, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 555, 2012, 1, QStringLiteral("2"), QStringLiteral("1002"), {{1, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 101, 2012, 2, QStringLiteral("2"), QStringLiteral("1002"), {{1, 11}}).ok());
        const auto &decl = catalogue::hdprogSpec();
        engine::SearchValues v;
        v.BOLUM = QStringLiteral("0503 x");
        v.AKTYIL = 2012;
        v.DONEM = 1;
        const engine::SearchAnswer a = decl.list.searches[0].query(h->ctx, v);
        // Checked before the query is dereferenced, since a search may answer without one.
        QVERIFY(a.query);
        // The binds come as year, term, unit and department; the text "0503 x" is split into the
        // numbers 5 and 3.
        QCOMPARE(a.query->binds, (QVariantList{2012, 1, 5, 3}));
        engine::ListQueue q(h->db->table(decl.table), decl.list.columns);
        QVERIFY(engine::fillQueue(h->ctx, decl, q, engine::ListQuery{a.query->sql, a.query->binds}, {}).ok());
        QStringList got;
        for (int i = 0; i < q.rowCount(); ++i)
            got << q.text(i, 3) + QLatin1Char(' ') + q.text(i, 7);
        QCOMPARE(got, (QStringList{QStringLiteral("101 Programlama"), QStringLiteral("102 Veri Yapıları")}));
    }

    // ------------------------------------------------------------ grid

    void grid()
    {
        // Term offers: semester 1 for 101 and 102, semester 3 for 201 of unit 07 (another department).
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("Programlama")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 102, 2012, 1, QStringLiteral("Veri Yapıları")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 103, 2012, 1, QStringLiteral("Üçüncü Yarıyıl")).ok());
        // Moves the offer of course 103 to semester 3, so the same data can show it hidden under
        // one semester and visible under the other.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET SOMESTR = '03' WHERE DKOD = 103")).ok());
        // Course 101 takes hours 3, 4 and 17 on day 2, and course 102 shares hour 4 with it, which
        // gives both a cell with two entries and an entry near the end of the day.
        QVERIFY(addHours(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("2"), QStringLiteral("1001"), {{3, 11}, {4, 12}, {17, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 102, 2012, 1, QStringLiteral("2"), QStringLiteral("1002"), {{4, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 103, 2012, 1, QStringLiteral("3"), QStringLiteral("1002"), {{1, 11}}).ok());
        QVERIFY(addHours(*h->db, 5, 3, 104, 2012, 1, QStringLiteral("3"), QStringLiteral("1002"), {{2, 11}}).ok()); // no offer

        catalogue::TimetableSelection s;
        s.BOLUM = QStringLiteral("0503 Bilgisayar Mühendisliği (İÖ)");
        s.AKTYIL = 2012;
        s.DONEM = 1;
        db::Status st;
        catalogue::TimetableGrid g = catalogue::timetableGrid(h->ctx, s, &st);
        QVERIFY(st.ok());
        const QString crlf = QStringLiteral("\r\n");
        // Cells are indexed by hour minus one, then day minus one, so hour 3 on day 2 is
        // cells[2][1]. Each entry ends in a line break, which keeps the two entries of cells[3][1]
        // on separate lines.
        QCOMPARE(g.cells[2][1], QStringLiteral("Programlama(A.Kaya)") + crlf);
        QCOMPARE(g.cells[3][1], QStringLiteral("Programlama(A.Kaya)") + crlf + QStringLiteral("Veri Yapıları(M.Öz)") + crlf);
        QCOMPARE(g.cells[16][1], QStringLiteral("Programlama(A.Kaya)") + crlf); // hour 17 is printed
        QCOMPARE(g.cells[0][2], QString());  // semester 3 left out
        QCOMPARE(g.cells[1][2], QString());  // no term offer
        QCOMPARE(g.unitName, QStringLiteral("????")); // no unit row: marked
        // The selection text carries a trailing "(İÖ)", but the header shows the name without it.
        QCOMPARE(g.deptName, QStringLiteral("Bilgisayar Mühendisliği"));
        QCOMPARE(g.labels.value(0), QString());       // unit 05 is not a daytime main-campus unit

        // With semester 3 chosen, course 103 now fills hour 1 of day 3, the cell that was empty
        // above.
        s.SOMESTR = 3;
        QCOMPARE(catalogue::timetableGrid(h->ctx, s).cells[0][2], QStringLiteral("Üçüncü Yarıyıl(M.Öz)") + crlf);

        // An instructor's grid: no header names, the department's name under each entry.
        s.SOMESTR = 1;
        s.SICILNO = QStringLiteral("1002");
        g = catalogue::timetableGrid(h->ctx, s);
        // Hour 4 of day 2 now holds course 102 alone, since 101 is taught by 1001. The department
        // name follows the line break and has no break of its own.
        QCOMPARE(g.cells[3][1], QStringLiteral("Veri Yapıları(M.Öz)") + crlf + QStringLiteral("Bilgisayar Mühendisl")); // the name cut to 20
        QCOMPARE(g.unitName, QString());

        // The printout of the department's grid as PDF text.
        s.SICILNO.clear();
        report::Values values{{QStringLiteral("SCR:BOLUM"), s.BOLUM}, {QStringLiteral("SCR:SOMESTR"), 1},
                              {QStringLiteral("SCR:AKTYIL"), 2012}, {QStringLiteral("SCR:DONEM"), 1}, {QStringLiteral("SCR:SICILNO"), QString()}};
        const report::Document doc = report::buildReport(h->ctx, catalogue::hdprogDokumDef(), values, &st);
        QVERIFY(st.ok());
        // Day 2 yields 18 texts, one for each hour, although lessons fall in just three of them;
        // empty hours are still part of the printed layout.
        QCOMPARE(doc.texts(QStringLiteral("RPT:GUN2")).size(), 18);
        QTemporaryDir dir;
        QVERIFY(doc.writePdf(dir.filePath(QStringLiteral("g.pdf"))));
        const QString text = pdfText(dir.filePath(QStringLiteral("g.pdf")));
        QVERIFY(text.contains(QStringLiteral("PAZARTESİ")));
        QVERIFY(text.contains(QStringLiteral("Programlama(A.Kaya)")));
        // The year is printed as an academic year: 2012 with term 1 becomes "2012 - 2013 GUZ".
        QVERIFY(text.contains(QStringLiteral("2012 - 2013 GUZ")));
    }

    // A course of unit 01 is named from the medical courses, any other from the term offer:
    // a department's grid of unit 01 and an instructor's grid holding both kinds.
    void gridMedicalNames()
    {
        // Unit 01's course 11 gets a medical name here and a different term-offer name below, so
        // the text in the cell shows which table was read.
        db::Record med = row(QStringLiteral("ogr.TIPDERS1"));
        med.set(QStringLiteral("DBIRKOD"), 1).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 11)
            .set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("DERSAD"), QStringLiteral("Anatomi"));
        QVERIFY(h->db->insert(med).ok());
        QVERIFY(addDepartment(*h->db, 1, 1, QStringLiteral("0101"), QStringLiteral("Tıp")).ok());
        // A term offer of the same code: never the name of a unit-01 course.
        QVERIFY(addTermCourse(*h->db, 1, 1, 11, 2012, 1, QStringLiteral("Dönem Adı")).ok());
        QVERIFY(addTermCourse(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("Programlama")).ok());
        // Courses 11 and 101 deliberately share hour 1 of day 1 under one instructor, so that both
        // naming rules meet in a single cell. Course 12 has neither a medical row nor an offer and
        // must leave its cell empty.
        QVERIFY(addHours(*h->db, 1, 1, 11, 2012, 1, QStringLiteral("1"), QStringLiteral("1002"), {{1, 11}}).ok());
        QVERIFY(addHours(*h->db, 1, 1, 12, 2012, 1, QStringLiteral("1"), QStringLiteral("1002"), {{2, 11}}).ok()); // no medical row
        QVERIFY(addHours(*h->db, 5, 3, 101, 2012, 1, QStringLiteral("1"), QStringLiteral("1002"), {{1, 11}}).ok());

        const QString crlf = QStringLiteral("\r\n");
        catalogue::TimetableSelection s;
        s.BOLUM = QStringLiteral("0101 Tıp");
        s.AKTYIL = 2012;
        s.DONEM = 1;
        db::Status st;
        catalogue::TimetableGrid g = catalogue::timetableGrid(h->ctx, s, &st);
        QVERIFY(st.ok());
        QCOMPARE(g.cells[0][0], QStringLiteral("Anatomi(M.Öz)") + crlf);
        QCOMPARE(g.cells[1][0], QString());

        s.SICILNO = QStringLiteral("1002");
        g = catalogue::timetableGrid(h->ctx, s, &st);
        QVERIFY(st.ok());
        // The selection still names 0101, but an instructor's grid also takes in his course from
        // 0503. The unit-01 entry comes first, and as the department name ends without a line
        // break, "Programlama" follows directly after "Tıp".
        QCOMPARE(g.cells[0][0], QStringLiteral("Anatomi(M.Öz)") + crlf + QStringLiteral("Tıp") + QStringLiteral("Programlama(M.Öz)") + crlf
                                    + QStringLiteral("Bilgisayar Mühendisl"));
        QCOMPARE(g.cells[1][0], QString());
    }

    // A grid's hour labels follow the chosen department's unit and placement code, for a
    // department's grid and an instructor's alike.
    void gridLabels_data()
    {
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("osym");
        QTest::addColumn<QString>("first");
        QTest::newRow("department, daytime code") << "" << "1123" << "08:30";
        QTest::newRow("department, evening code") << "" << "2123" << "";
        // The instructor has no hours stored in this test, so the labels can come from the chosen
        // department alone. The placement code's change from 1123 to 2123 is what blanks them.
        QTest::newRow("instructor, daytime code") << "1002" << "1123" << "08:30";
        QTest::newRow("instructor, evening code") << "1002" << "2123" << "";
    }
    void gridLabels()
    {
        QFETCH(QString, sicil);
        QFETCH(QString, osym);
        // Changes the code of department 0301 before the grid is built, because the grid reads it
        // from the table.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET OSYMKODU = ? WHERE BIRKOD = 3 AND BOLKOD = 1"), {osym}).ok());
        catalogue::TimetableSelection s;
        s.BOLUM = QStringLiteral("0301 Fizik");
        s.AKTYIL = 2012;
        s.DONEM = 1;
        s.SICILNO = sicil;
        db::Status st;
        const catalogue::TimetableGrid g = catalogue::timetableGrid(h->ctx, s, &st);
        QVERIFY(st.ok());
        // QTEST compares with the data column "first" directly, which is why that column has no
        // QFETCH.
        QTEST(g.labels.value(0), "first");
    }

    void hourLabels_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("osym");
        QTest::addColumn<QString>("first");
        // Unit 05 gets no labels, while for unit 02 the placement code decides, so the unit and
        // the code are tested separately.
        QTest::newRow("unit 05") << 5 << "1" << "";
        QTest::newRow("unit 02, evening code") << 2 << "2123" << "";
        QTest::newRow("unit 02, daytime code") << 2 << "1123" << "08:30";
    }
    void hourLabels()
    {
        QFETCH(int, unit);
        QFETCH(QString, osym);
        QFETCH(QString, first);
        const QStringList l = catalogue::hourLabels(unit, osym);
        // The list has 18 entries even when no hour is labelled, so it can be indexed by hour
        // minus one without a size check.
        QCOMPARE(l.size(), 18);
        QCOMPARE(l[0], first);
        // Where labels exist, hour 1 reads 08:30 and hour 10 reads 17:30, nine hours later; hour
        // 11 is blank in both cases.
        QCOMPARE(l[9], first.isEmpty() ? QString() : QStringLiteral("17:30"));
        QCOMPARE(l[10], QString());
    }
};

// Creates the QApplication that the forms and lists need and runs the private slots as tests. The
// moc include stays below the class, since Q_OBJECT is used in a .cpp file.
QTEST_MAIN(TestTimetable)
#include "test_timetable.moc"
