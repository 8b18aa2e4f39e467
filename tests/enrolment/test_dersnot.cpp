// The course-and-grade window: the course list (result precedence, colours, unit
// visibility, article-44 values), the search checks, the access rules, and the course
// record form with its checks, stamps, deletion log and failed writes.

#include "../grading/gradefixture.h"
#include "enrolment/dersnot.h"
#include "enrolment/enrolment.h"
#include "engine/entrychecks.h"
#include "grading/markcodes.h"
#include "serverclock.h"
#include "procedures.h"
#include "testkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QSignalSpy>
#include <QTest>

using namespace ogris;
using namespace ogris::enrolment;
using namespace ogris::testkit;
using gradetest::d;

namespace {
// The eleven digits read as entry year 2009, unit 05, department 02 and number 001. fillNew types
// the same parts into the form one by one, so a change here must be made there as well.
const QString stu = QStringLiteral("20090502001");   // unit 05
// Entry year 2009, unit 07, department 01, number 005: the student whom a user of unit 7 may see
// while stu stays hidden from that user.
const QString other = QStringLiteral("20090701005"); // unit 07
} // namespace

// Each test, and each data row of a test, gets a new harness, seeds its rows through the fixture
// and then either calls the loading and checking functions directly or opens a real window. A
// window is driven by the handler stored under its name in the harness before the call: the
// handler types, clicks and returns the dialog result. Checks then look at the messages shown, the
// rows in the database and the returned line.
class TestDersnot : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    // Built on the harness's database, so it must go before the harness does. Declaring it after
    // the harness keeps that order even when cleanup does not run.
    std::unique_ptr<gradetest::Fixture> fx;

    // Writes one term registration for a student; the record form refuses a save for a term
    // without one. ISLNED is made from the first letter of the type, so "KAYIT" gives "K01", and
    // the date is 20 September of the given year whichever term is asked for.
    void registration(const QString &ogrno, int year, int term, const QString &isltip)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.KAYITISLEM1"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("ISLNED"), isltip.left(1) + QStringLiteral("01")).set(QStringLiteral("ISLTIP"), isltip)
            .set(QStringLiteral("ISLTAR"), QDate(year, 9, 20));
        fx->add(r);
    }
    // Adds a row to one of the three result tables, then fills its marks with a second statement,
    // because the fixture call takes only the points and the letter. For YAZ the one mark serves
    // twice: 75 is stored as VIZE 75 and FINALL 85. A table name other than YAZ or teknot is
    // handled as butnot.
    void result(const char *table, const QString &ogrno, const QString &code, int year, int term, const char *four,
                const QString &letter, double success, double mark = 0)
    {
        fx->result(table, ogrno, code, year, term, four, letter);
        const QString t = QStringLiteral("ogr.") + QString::fromLatin1(table);
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        const CourseCode c = CourseCode::fromTextLenient(code);
        // Nine placeholders, bound by position. The values of the SET part come first in the list
        // and the key is appended to them, so the order of the conditions and of the key below
        // must stay the same.
        const QString where = QStringLiteral(" WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?");
        const QVariantList key{s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, c.DBIRKOD, c.DBOLKOD, c.DKOD, year, term};
        if (t == u"ogr.YAZ")
            fx->exec(QStringLiteral("UPDATE ogr.YAZ SET BASNOT = ?, VIZE = ?, FINALL = ?") + where, QVariantList{success, mark, mark + 10} + key);
        else if (t == u"ogr.teknot")
            fx->exec(QStringLiteral("UPDATE ogr.teknot SET NUMBASNOT = ?, TEKNOT = ?") + where, QVariantList{success, mark} + key);
        else
            fx->exec(QStringLiteral("UPDATE ogr.butnot SET NUMBASNOT = ?, BUTNOT = ?") + where, QVariantList{success, mark} + key);
    }
    // Stores the three averages of one student for one term. The list takes them by year and term,
    // so a line of another term shows none of them.
    void gano(const QString &ogrno, int year, int term, const char *dg, const char *ag, const char *mg)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("KAYYIL"), s.KAYYIL)
            .set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD).set(QStringLiteral("SIRNUM"), s.SIRNUM)
            .set(QStringLiteral("DGANO"), QVariant::fromValue(d(dg))).set(QStringLiteral("AGANO"), QVariant::fromValue(d(ag)))
            .set(QStringLiteral("MGANO"), QVariant::fromValue(d(mg)));
        fx->add(r);
    }
    // Adds an article-44 row and then sets the columns the fixture call does not take. The update
    // goes by student and course alone, so two terms of the same course would both receive the
    // values of the last call.
    void mad44(const QString &ogrno, const QString &code, int year, int term, const QString &s1, const char *four)
    {
        fx->article44(ogrno, code, year, term, four, QStringLiteral("CC"));
        fx->exec(QStringLiteral("UPDATE ogr.mad44 SET S1 = ?, BUT = ?, BORT = ? WHERE OGRNUM = ? AND DRSKOD = ?"),
                 {s1, QStringLiteral("0"), 64.0, ogrno, code});
    }
    // Reads a course row by student, year, term and course. The record comes back even when the
    // read fails, so a test that expects the row to be gone must pass st and check its code
    // instead of the fields.
    db::Record courseRow(const QString &ogrno, const QString &code, int year, int term, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.DERSALMA1")));
        grading::GradeKey k{StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(code)};
        // The key fields have to be in the record before get(), which finds the row by them.
        k.setInto(r);
        const db::Status s = h->db->get(r);
        if (st)
            *st = s;
        return r;
    }
    // Loads the list as the window would for the given request. A failed load is printed as a
    // warning and whatever was collected is returned, so callers check the size before they index
    // into it.
    QVector<CourseLine> list(const ListRequest &req)
    {
        QVector<CourseLine> out;
        const db::Status st = loadCourseLines(h->ctx, req, &out);
        if (!st.ok())
            qWarning() << st.text;
        return out;
    }
    // Selection 1 searches by student. Year and term 0 do not narrow the search: the list test
    // gets rows of 2004 and 2010 from one such request.
    static ListRequest byStudent(const QString &ogrno) { return {ogrno, QString(), 1, 0, 0}; }
    // Selection 2 searches by course within one year and term; the student field is left empty.
    static ListRequest byCourse(const QString &code, int y, int t) { return {QString(), code, 2, y, t}; }
    // Changes the user in the shared context, so it holds for whatever the test calls afterwards.
    // Unit 0 means no restriction to a unit. Both name fields get the same text: the access rules
    // depend on the login, and the saved rows carry the name as their user.
    void login(const QString &name, const QString &statu, int unit)
    {
        h->ctx.kul.GIRISADI = name;
        h->ctx.kul.USERNAME = name;
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Fills the record form for a row of `stu` in 0502101 2010/1.
    static void fillNew(QDialog *dlg, const QString &year = QStringLiteral("2010"), int term = 1)
    {
        retype(dlg, QStringLiteral("DNOT:AKTYIL"), year);
        // The terms are numbered from 1 and the entries of the box from 0, so term 1 selects index
        // 0.
        find<QComboBox>(dlg, QStringLiteral("DNOT:DONEM"))->setCurrentIndex(term - 1);
        retype(dlg, QStringLiteral("DNOT:DBIRKOD"), QStringLiteral("05"));
        retype(dlg, QStringLiteral("DNOT:DBOLKOD"), QStringLiteral("02"));
        retype(dlg, QStringLiteral("DNOT:DKOD"), QStringLiteral("101"));
        retype(dlg, QStringLiteral("DNOT:KAYYIL"), QStringLiteral("2009"));
        retype(dlg, QStringLiteral("DNOT:BIRKOD"), QStringLiteral("05"));
        retype(dlg, QStringLiteral("DNOT:BOLKOD"), QStringLiteral("02"));
        retype(dlg, QStringLiteral("DNOT:SIRNUM"), QStringLiteral("001"));
        // A numeric value is required here for terms from 2008/2 on; left empty, the save is
        // refused with the message about the staff number.
        retype(dlg, QStringLiteral("DNOT:SINIFKOD"), QStringLiteral("1234"));
        // Typed short on purpose: the row is expected to hold "001".
        retype(dlg, QStringLiteral("DNOT:SUBE"), QStringLiteral("1"));
        // One of the enrolment codes the save accepts (I, Y, D, BC); another letter is refused.
        retype(dlg, QStringLiteral("SCR:ILKDUR"), QStringLiteral("I"));
    }
    // Gives each deletion-log row as "file|description|user", trimmed so that padding in the
    // columns does not matter. The query sets no order, so a test that expects several rows would
    // have to sort them.
    QStringList logRows()
    {
        QStringList out;
        db::Cursor cur = h->db->query(QStringLiteral("SELECT DOSYAADI, ACIKLAMA, USRNAME FROM ogr.SILFILE1"));
        while (cur.next().ok())
            out << cur.value(0).toString().trimmed() + QLatin1Char('|') + cur.value(1).toString().trimmed() + QLatin1Char('|')
                    + cur.value(2).toString().trimmed();
        return out;
    }

private Q_SLOTS:
    // Runs before each test and each data row. The database must be there before the fixture is
    // built on it, and the login set here is the widest one used: privileged name, status 01, no
    // unit. Tests that need a narrower user change it afterwards.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        fx = std::make_unique<gradetest::Fixture>(*h->db);
        login(QStringLiteral("Q"), QStringLiteral("01"), 0);
        // The active term is 2010/2. The form refuses a later year, and in 2010 a later term, so
        // years such as 2007 pass and 2011 does not.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        // A fixed time makes the stamps predictable: a save is expected to carry exactly 09:30:15
        // on 7 March 2011, and its LOG text the date 07/03/2011.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 7), QTime(9, 30, 15)));
        // Only these four departments exist. A student number with another unit, such as 99,
        // therefore belongs to no unit when the list is filtered.
        fx->department(5, 2, QStringLiteral("0502"));
        fx->department(7, 1, QStringLiteral("0701"));
        fx->department(18, 3, QStringLiteral("1803"));
        fx->department(15, 1, QStringLiteral("1501"));
        // The "8" given here is what the list test expects back as KAYSEK on this student's lines.
        fx->student(stu, QStringLiteral("8"));
        fx->student(other, QStringLiteral("1"));
        // The only course offering. A row of another course or term has no course name to show,
        // which is why the list test expects "?" for 0502102.
        fx->offer(QStringLiteral("0502101"), 2010, 1, "4");
        // The terms registered here decide what the form accepts. There is none in 2009, so a save
        // for 2009/1 meets the missing-registration message, while 2011/1 is present so that the
        // later-year case cannot be refused for lack of a registration.
        registration(stu, 2010, 1, QStringLiteral("KAYIT"));
        registration(stu, 2010, 2, QStringLiteral("YENİLEME"));
        registration(stu, 2007, 1, QStringLiteral("KAYIT"));
        registration(stu, 2011, 1, QStringLiteral("KAYIT"));
        // The fixture gathers its errors instead of stopping at the first, so one check after the
        // last write covers all of the setup.
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
    }
    // The fixture works on the harness's database and is released first.
    void cleanup()
    {
        fx.reset();
        h.reset();
    }

    // ------------------------------------------------------------ the list

    void listTakesResultsInOrderAndColoursLetters()
    {
        // The five courses form a ladder of cases: a 2004 row with a make-up result, then 2010
        // rows with make-up only, with make-up and summer, and with all three tables, and last a
        // row whose own success mark is 0. The marks are chosen to differ between tables, so a
        // value taken from the wrong one shows at once.
        gradetest::Marks m;
        m.basnot = 40;
        m.vize = QStringLiteral("U");
        m.final = QStringLiteral("45");
        fx->row(stu, QStringLiteral("0502101"), 2004, 1, "4.00", QStringLiteral("AA"), QStringLiteral("I"), m);
        fx->row(stu, QStringLiteral("0502102"), 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
        fx->row(stu, QStringLiteral("0502103"), 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
        fx->row(stu, QStringLiteral("0502104"), 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
        // Same marks except for the success mark. With 0 there, the list must leave the mark blank
        // even though the teknot row brings 85.
        gradetest::Marks zero = m;
        zero.basnot = 0;
        fx->row(stu, QStringLiteral("0502105"), 2010, 2, "0.00", QStringLiteral("FF"), QStringLiteral("I"), zero);
        // Gives all rows the same YHARFNOT while HARFNOT is AA on the first and FF on the others.
        // SONUC is then expected to be FF on every line, which shows that it does not come from
        // HARFNOT.
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET YHARFNOT = 'FF'"));
        result("butnot", stu, QStringLiteral("0502101"), 2004, 1, "2.00", QStringLiteral("CC"), 70); // before 2005: ignored
        result("butnot", stu, QStringLiteral("0502102"), 2010, 1, "2.00", QStringLiteral("CC"), 70);
        result("butnot", stu, QStringLiteral("0502103"), 2010, 1, "2.00", QStringLiteral("CC"), 70);
        result("YAZ", stu, QStringLiteral("0502103"), 2010, 1, "3.00", QStringLiteral("BB"), 80, 75);
        result("butnot", stu, QStringLiteral("0502104"), 2010, 1, "2.00", QStringLiteral("CC"), 70);
        result("YAZ", stu, QStringLiteral("0502104"), 2010, 1, "3.00", QStringLiteral("BB"), 80, 75);
        result("teknot", stu, QStringLiteral("0502104"), 2010, 1, "1.00", QStringLiteral("DD"), 55, 60);
        result("teknot", stu, QStringLiteral("0502105"), 2010, 2, "3.50", QStringLiteral("BA"), 85, 85);
        // Only 2010/1 has averages and only 0502102 has an article-44 row, so the other lines also
        // show what the list does when there is nothing to join.
        gano(stu, 2010, 1, "2.25", "2.40", "2.35");
        mad44(stu, QStringLiteral("0502102"), 2010, 1, QStringLiteral("65"), "2.50");
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));

        const QVector<CourseLine> l = list(byStudent(stu));
        // A failed QCOMPARE leaves the test function, so the indexes below are reached only when
        // all five lines are there. They come in the order the rows were added: 2004 first, 2010/2
        // last.
        QCOMPARE(l.size(), 5);
        // 2004: the make-up table is not looked at.
        QCOMPARE(l[0].HARFNOT, QStringLiteral("AA"));
        // The mark of the row itself. Had the make-up table been used for this year, 70 would
        // stand here.
        QCOMPARE(l[0].NUMBASNOT, Decimal(40));
        // The style goes with the letter shown: 1 for AA here, 2 for CC, 3 for DD, and 4 for FF in
        // the add test. The model turns it into a colour further down.
        QCOMPARE(l[0].STIL1, 1);
        QCOMPARE(l[0].CHAARANOT, QStringLiteral("BC")); // screen code
        // make-up only
        QCOMPARE(l[1].HARFNOT, QStringLiteral("CC"));
        QCOMPARE(l[1].NUMBASNOT, Decimal(70));
        QCOMPARE(l[1].STIL1, 2);
        QCOMPARE(l[1].S144, QStringLiteral("65"));
        QCOMPARE(l[1].NOT444, d("2.50"));
        QCOMPARE(l[1].DG, d("2.25"));
        QCOMPARE(l[1].AG, d("2.40"));
        QCOMPARE(l[1].MG, d("2.35"));
        QCOMPARE(l[1].BILGI, QStringLiteral("?")); // not offered in that term
        // make-up and summer: summer letter, make-up success mark
        QCOMPARE(l[2].HARFNOT, QStringLiteral("BB"));
        // The make-up's 70 stays although the letter is now the summer one; the summer success
        // mark of 80 is shown separately in YZBSNOT.
        QCOMPARE(l[2].NUMBASNOT, Decimal(70));
        // 75 was passed as the mark of the YAZ row; the second value is the same mark plus 10, as
        // result() stores it.
        QCOMPARE(l[2].YAZ1, QStringLiteral("75"));
        QCOMPARE(l[2].YAZ2, QStringLiteral("85"));
        QCOMPARE(l[2].YZBSNOT, QStringLiteral("80"));
        // Without an article-44 row the line holds the text "0", not an empty one. The display
        // check at the end of this test depends on that.
        QCOMPARE(l[2].S144, QStringLiteral("0"));
        // all three: single course wins
        QCOMPARE(l[3].HARFNOT, QStringLiteral("DD"));
        QCOMPARE(l[3].NOT4, d("1.00"));
        // The single-course row also supplies the success mark here: 55, not the 70 of the make-up
        // or the 80 of the summer row.
        QCOMPARE(l[3].NUMBASNOT, Decimal(55));
        QCOMPARE(l[3].TD, Decimal(60));
        QCOMPARE(l[3].STIL1, 3);
        // own success mark 0: blank whatever the single-course row says
        QCOMPARE(l[4].HARFNOT, QStringLiteral("BA"));
        QCOMPARE(l[4].NUMBASNOT, Decimal());
        // This line is of 2010/2 and the averages were stored for 2010/1, so nothing may be
        // carried over from the neighbouring term.
        QCOMPARE(l[4].DG, Decimal());
        for (const CourseLine &x : l) {
            QCOMPARE(x.SONUC, QStringLiteral("FF"));
            QCOMPARE(x.STIL2, 4);
            QCOMPARE(x.KAYSEK, 8);
        }
        // What the list shows: colours by style, blanks for zeros.
        CourseListModel model;
        model.setLines(l);
        // Columns are looked up by heading, so a new or moved column does not break these checks.
        const int hn = CourseListModel::headings().indexOf(QStringLiteral("HN"));
        const int yh = CourseListModel::headings().indexOf(QStringLiteral("YHNOT"));
        const int bn = CourseListModel::headings().indexOf(QStringLiteral("BN"));
        QCOMPARE(model.data(model.index(0, hn), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
        QCOMPARE(model.data(model.index(3, hn), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));
        QCOMPARE(model.data(model.index(0, yh), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(model.data(model.index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QCOMPARE(model.data(model.index(4, bn), Qt::DisplayRole).toString(), QString());
        // The line itself holds "0", as checked above, so the blank is made by the model when it
        // shows the value. Code that reads the line still gets the zero.
        QCOMPARE(model.data(model.index(2, CourseListModel::headings().indexOf(QStringLiteral("S144"))), Qt::DisplayRole).toString(), QString());
    }

    // A search repeated over the same course rows keeps the list: no refill, only the lines
    // whose values changed are announced, each run of them once; other rows refill it.
    void repeatedSearchKeepsTheListAndAnnouncesChangedLines()
    {
        // Five lines of one student in one term, told apart only by the course numbers 100 to 104.
        // The key fields are the same in both searches, so the model can recognise the rows.
        QVector<CourseLine> lines;
        for (int i = 0; i < 5; ++i) {
            CourseLine l;
            l.KAYYIL = 2008, l.BIRKOD = 3, l.BOLKOD = 3, l.SIRNUM = 19;
            l.AKTYIL = 2009, l.DONEM = 1, l.DBIRKOD = 3, l.DBOLKOD = 3, l.DKOD = 100 + i;
            l.HARFNOT = QStringLiteral("BB");
            lines << l;
        }
        CourseListModel model;
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // setLines returns true when the model was filled anew and false when the present lines
        // were kept. A view can keep its selection only in the second case, since a model reset
        // drops it.
        QVERIFY(model.setLines(lines));
        QCOMPARE(resets.size(), 1);

        QVERIFY(!model.setLines(lines));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(changes.size(), 0);

        QVector<CourseLine> changed = lines;
        changed[0].HARFNOT = changed[1].HARFNOT = QStringLiteral("AA");
        changed[3].DG = Decimal(3);
        QVERIFY(!model.setLines(changed));
        QCOMPARE(resets.size(), 1);
        QCOMPARE(changes.size(), 2);
        QCOMPARE(changes[0][0].value<QModelIndex>().row(), 0);
        QCOMPARE(changes[0][1].value<QModelIndex>().row(), 1);
        QCOMPARE(changes[1][0].value<QModelIndex>().row(), 3);
        QCOMPARE(changes[1][1].value<QModelIndex>().row(), 3);
        const int hn = CourseListModel::headings().indexOf(QStringLiteral("HN"));
        QCOMPARE(model.data(model.index(1, hn), Qt::DisplayRole).toString(), QStringLiteral("AA"));
        QCOMPARE(model.lines(), changed);

        // Another course in the same place, or a line fewer: filled anew.
        QVector<CourseLine> other = changed;
        // Course number 102 becomes 200. As part of the row's key it makes this another row, so
        // the model must reset instead of announcing a changed value.
        other[2].DKOD = 200;
        QVERIFY(model.setLines(other));
        QVERIFY(model.setLines(other.mid(0, 4)));
        // One reset from the first filling, one for the other course and one for the shorter list.
        QCOMPARE(resets.size(), 3);
        QCOMPARE(model.rowCount(), 4);
    }

    // A list kept in a file shows, sorts, changes, removes and adds lines as one held in
    // memory: over more than one page of the file, with lines changed before a sort.
    void listKeptInAFileBehavesAsOneInMemory()
    {
        QVector<CourseLine> lines;
        const QStringList names{QStringLiteral("Çağla Şen"), QStringLiteral("Cem Ünal"), QStringLiteral("İlker Işık"),
                                QStringLiteral("Ilgaz Öz"), QStringLiteral("Gül Ok")};
        const QStringList results{QStringLiteral("AA"), QStringLiteral("FF"), QStringLiteral("CB"), QString()};
        // The remainders repeat with different periods (4, 3, 2, 7, 13), so lines share many sort
        // values in changing combinations, and the student's number runs down from 700 to 1, so
        // the starting order is not already a sorted one. The empty result is included among the
        // four letters.
        for (int i = 0; i < 700; ++i) {
            CourseLine l;
            l.KAYYIL = 2005 + i % 4, l.BIRKOD = 3, l.BOLKOD = 1 + i % 3, l.SIRNUM = 700 - i;
            l.AKTYIL = 2009 + i % 2, l.DONEM = 1 + i % 2, l.DBIRKOD = 3, l.DBOLKOD = 3, l.DKOD = 100 + i % 7;
            l.NUMBASNOT = Decimal(i % 13 * 7);
            l.NOT4 = Decimal::fromUnits(i % 400, 2);
            l.SONUC = results[i % results.size()];
            l.BILGI = names[i % names.size()];
            lines << l;
        }
        CourseListModel memory, file;
        memory.setLines(lines);
        // The file-backed lines are appended in the same order as the in-memory ones. The model
        // then takes ownership, and the local pointer is empty after the move.
        auto spooled = std::make_unique<SpooledLines>();
        for (const CourseLine &l : lines)
            spooled->append(l);
        file.setSpooledLines(std::move(spooled));
        // Compares the two models line by line, and also the text shown in the info column. A
        // failed check inside the lambda leaves only the lambda: the test is still marked as
        // failed, but the steps after it go on, which is why the step name goes into the message.
        const auto same = [&](const char *step) {
            QCOMPARE(file.rowCount(), memory.rowCount());
            for (int i = 0; i < memory.rowCount(); ++i) {
                const CourseLine expected = memory.line(i);
                QVERIFY2(file.line(i) == expected, qPrintable(QStringLiteral("%1, line %2").arg(QLatin1String(step)).arg(i)));
                QCOMPARE(file.data(file.index(i, CourseListModel::infoColumn()), Qt::DisplayRole),
                         memory.data(memory.index(i, CourseListModel::infoColumn()), Qt::DisplayRole));
            }
        };
        same("filled");
        CourseLine changed = lines[300];
        changed.BILGI = QStringLiteral("Aras Bal");
        changed.NUMBASNOT = Decimal(99);
        for (CourseListModel *m : {&memory, &file}) {
            m->put(300, changed);
            m->removeAt(5);
            m->removeAt(600);
        }
        same("changed");
        // The sorts run on top of one another without a refill, so each starts from the order the
        // previous one left. Lines that tie must therefore be placed alike in both models. Order 6
        // comes first and last, so it is tried from two starting orders.
        for (int sort : {6, 4, 1, 5, 2, 3, 6}) {
            memory.sortBy(sort);
            file.sortBy(sort);
            same(qPrintable(QStringLiteral("sort %1").arg(sort)));
        }
        CourseLine added = lines[0];
        added.SIRNUM = 999;
        added.BILGI = QStringLiteral("Zeki Ak");
        for (CourseListModel *m : {&memory, &file}) {
            m->append(added);
            m->put(10, added);
            m->sortBy(6);
        }
        same("added and sorted");
    }

    void listByCourseGivesEachLineItsOwnArticle44Row()
    {
        // A second student on the same course; only this one gets an article-44 row. If the list
        // looked that row up once per search instead of once per line, both lines would show 77.
        const QString third = QStringLiteral("20090502007");
        fx->student(third, QStringLiteral("8"));
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        fx->row(third, QStringLiteral("0502101"), 2010, 1, "3.00", QStringLiteral("BB"));
        mad44(third, QStringLiteral("0502101"), 2010, 1, QStringLiteral("77"), "3.00");
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        // The request searches by course, and its student field is then filled with the very
        // student who has the article-44 row, so using that field by mistake would show on the
        // first line.
        ListRequest req = byCourse(QStringLiteral("0502101"), 2010, 1);
        req.ogrno = third; // whatever the student field holds
        const QVector<CourseLine> l = list(req);
        QCOMPARE(l.size(), 2);
        QCOMPARE(l[0].student().text(), stu);
        QCOMPARE(l[0].S144, QStringLiteral("0"));
        // In a search by course this column names the student; in a search by student it names the
        // course.
        QCOMPARE(l[0].BILGI, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(l[1].student().text(), third);
        QCOMPARE(l[1].S144, QStringLiteral("77"));
        QCOMPARE(l[1].NOT444, d("3.00"));
    }

    void listKeepsRowsOfTheUsersUnit_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QStringList>("seen");
        // The first two have a department row from init() but no student record of their own; the
        // third has neither, so its unit cannot be found.
        const QString s15 = QStringLiteral("20091501002"), s18 = QStringLiteral("20091803001"), s99 = QStringLiteral("20099901001");
        QTest::newRow("unit 0 sees all") << 0 << QStringLiteral("0018101") << QStringList{stu, other, s15, s18, s99};
        // A student whose department has no row belongs to no unit, not even to his number's.
        QTest::newRow("unit 99, no department row") << 99 << QStringLiteral("0018101") << QStringList{};
        // For users of units 15 and 18 the unit digits of the course decide which students are
        // seen. On 0018101 a user of unit 15 gets the student of unit 18 and not the one of unit
        // 15, while on 0015101 the users of both units get the student of unit 15.
        QTest::newRow("unit 15 on 00-18") << 15 << QStringLiteral("0018101") << QStringList{s18};
        QTest::newRow("unit 18 on 00-15") << 18 << QStringLiteral("0015101") << QStringList{s15};
        QTest::newRow("unit 15 on 00-15") << 15 << QStringLiteral("0015101") << QStringList{s15};
        QTest::newRow("unit 7 own students") << 7 << QStringLiteral("0018101") << QStringList{other};
    }
    void listKeepsRowsOfTheUsersUnit()
    {
        QFETCH(int, unit);
        QFETCH(QString, course);
        QFETCH(QStringList, seen);
        // All five students take the same course in every case, so the visible set depends only on
        // the user's unit and the course code.
        for (const QString &s : {stu, other, QStringLiteral("20091501002"), QStringLiteral("20091803001"), QStringLiteral("20099901001")})
            fx->row(s, course, 2010, 1, "2.00", QStringLiteral("CC"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        h->ctx.kul.BIRKODU = unit;
        QStringList got;
        for (const CourseLine &l : list(byCourse(course, 2010, 1)))
            got << l.student().text();
        // Both sides are sorted because only the set of visible students matters here, not the
        // order of the lines.
        got.sort();
        seen.sort();
        QCOMPARE(got, seen);
        // By number: a student of another unit gives an empty list.
        if (unit == 7) {
            // The student is of unit 05 and the user of unit 7. The row exists, so the empty
            // result comes from the unit rule and not from missing data.
            fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
            QVERIFY(list(byStudent(stu)).isEmpty());
        }
    }

    void searchChecks_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("selection");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // An empty message in the last column means that the search is allowed. The plain literals
        // become QString when they are added to a row, which matches the column types.
        QTest::newRow("short course") << "AHMET" << 0 << 2 << "050210" << "Lütfen Ders Kodunu Doğru Girin...";
        QTest::newRow("letters in course") << "AHMET" << 0 << 2 << "05021A1" << "Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...";
        QTest::newRow("short number") << "AHMET" << 0 << 1 << "2009050200" << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("letters in number") << "AHMET" << 0 << 1 << "2009050200X" << "Öğrenci Numarası Sadece Sayısal Bir Değer Olmalıdır...";
        // The user's name stands directly before the sentence, with no space between them.
        QTest::newRow("other unit") << "AHMET" << 7 << 1 << stu << "AHMETBu öğrenciye erişemezsiniz.";
        QTest::newRow("own unit") << "AHMET" << 5 << 1 << stu << "";
        // The same unit 7 that stops the plain user does not stop the privileged login.
        QTest::newRow("privileged") << "Q" << 7 << 1 << stu << "";
        QTest::newRow("unit 0") << "AHMET" << 0 << 1 << stu << "";
    }
    void searchChecks()
    {
        QFETCH(QString, login);
        QFETCH(int, unit);
        QFETCH(int, selection);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // The fetched variable hides the member function of the same name, so the call needs
        // this->.
        this->login(login, QStringLiteral("01"), unit);
        // The text goes into the field that the selection points to and the other field stays
        // empty, so a message can only come from the field being searched.
        ListRequest req{selection == 1 ? text : QString(), selection == 2 ? text : QString(), selection, 2010, 1};
        QCOMPARE(checkSearch(h->ctx, req), message);
    }

    void accessRules_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<QString>("visible");  // tabs 1..8
        QTest::addColumn<QString>("enabled"); // tabs 1..8
        // Read from the left, the digits are tabs 1 to 8. A plain user lacks tabs 5 and 7; status
        // 00 also takes away the row buttons, which status 01 gives back.
        QTest::newRow("plain 00") << "AHMET" << "00" << false << "11110101" << "11111111";
        QTest::newRow("plain 01") << "AHMET" << "01" << true << "11110101" << "11111111";
        QTest::newRow("Q 00") << "Q" << "00" << true << "11111111" << "11111111";
        // This login is made the special N1 login in the test body. It has the row buttons even
        // with status 00 and sees tab 5, but not tab 7.
        QTest::newRow("N1 00") << "AYSE" << "00" << true << "11111101" << "11111111";
        // Status 99 leaves only tabs 1 and 7 enabled, even for the privileged login, while what is
        // visible does not change.
        QTest::newRow("Q 99") << "Q" << "99" << true << "11111111" << "10000010";
        // Visible and enabled are separate answers: for this user tab 7 is enabled but still
        // hidden.
        QTest::newRow("plain 55") << "AHMET" << "55" << false << "11110101" << "10000010";
        QTest::newRow("plain 44") << "AHMET" << "44" << false << "11110101" << "00000010";
    }
    void accessRules()
    {
        QFETCH(QString, login);
        QFETCH(QString, statu);
        QFETCH(bool, buttons);
        QFETCH(QString, visible);
        QFETCH(QString, enabled);
        // The special login is a setting, so it has to be in place before the rules are worked
        // out.
        h->ctx.settings.specialLoginN1 = QStringLiteral("AYSE");
        this->login(login, statu, 0);
        const DersnotAccess a = dersnotAccess(h->ctx);
        QCOMPARE(a.rowButtons, buttons);
        QString v, e;
        // The arrays are indexed by tab number from 1; the tab widget itself counts from 0.
        for (int t = 1; t <= 8; ++t) {
            v += a.tabVisible[t] ? u'1' : u'0';
            e += a.tabEnabled[t] ? u'1' : u'0';
        }
        QCOMPARE(v, visible);
        QCOMPARE(e, enabled);
    }

    // ------------------------------------------------------------ the record form

    void formChecks_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("ilkdur");
        QTest::addColumn<QString>("message");
        // A term is written as the year followed by the term digit: 2010/1 is 20101, which is
        // later than 20082, so the number is required.
        QTest::newRow("no staff number from 20082") << 0 << "2010" << 1 << "" << "I" << "Sicil No alanına sayısal olarak bir değer girin lütfen";
        QTest::newRow("other unit") << 7 << "2010" << 1 << "1" << "I" << "Birim Koduna Dikkat Ediniz";
        QTest::newRow("not registered") << 0 << "2009" << 1 << "1" << "I" << "Öğrenci bu dönem kayıt yenilememiş.";
        // 2011/1 has a registration from init(), so what is refused here is the year above the
        // active 2010.
        QTest::newRow("later year") << 0 << "2011" << 1 << "1" << "I" << "aktif yıl 2010 yılından büyük olamaz.";
        QTest::newRow("bad enrolment status") << 0 << "2010" << 1 << "1" << "X" << "Derse Kayıt Durumu İçin (I:Ilk, Y:Yükseltme, D:Devamsiz, BC:Başarısız Çalışma) harflerinden birini giriniz";
    }
    void formChecks()
    {
        QFETCH(int, unit);
        QFETCH(QString, year);
        QFETCH(int, term);
        QFETCH(QString, sicil);
        QFETCH(QString, ilkdur);
        QFETCH(QString, message);
        h->ctx.kul.BIRKODU = unit;
        // Registers the other term of 2011 as well, so that neither term of that year can fail for
        // a missing registration.
        registration(stu, 2011, 2, QStringLiteral("KAYIT"));
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg, year, term);
            // Comes after fillNew, which has already typed valid values into both fields; the case
            // replaces them so that just the tested condition is wrong.
            retype(dlg, QStringLiteral("DNOT:SINIFKOD"), sicil);
            retype(dlg, QStringLiteral("SCR:ILKDUR"), ilkdur);
            click(dlg, QStringLiteral("KAYIT"));
            // Has to be read before the cancel click, which closes the form. The returned -1 marks
            // a form that had already closed on the save click.
            const bool stillOpen = dlg->isVisible();
            click(dlg, QStringLiteral("IPTAL"));
            return stillOpen ? dlg->result() : -1;
        };
        QVERIFY(!DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2}));
        // The whole list is compared, so a second message after the first refusal would fail the
        // test too.
        QCOMPARE(h->ui.texts(), QStringList{message});
        QVariant n;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1"), {}, &n).ok());
        QCOMPARE(n.toInt(), 0);
    }

    // A mark typed into the form is stored as typed or refused with a note or a message
    // naming the field; none is dropped on the way to the row.
    void typedMarksAreKeptOrRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // the final in the row; empty with a message
        QTest::addColumn<QString>("note");    // the note of a refused key
        QTest::addColumn<QString>("message"); // the refusal of the save
        // The list of codes is taken from the program, so the expected text follows when a code is
        // added.
        const QString codes = grading::typedMarkCodes().join(QStringLiteral(", "));
        const QString refusal = QStringLiteral("Final Notu Alanına 0-100 Arası Bir Not ya da Not Kodu (%1) Giriniz...").arg(codes);
        QTest::newRow("a mark") << "72" << "72" << "" << "";
        // The refused key brings a note at once and leaves the rest alone: 7 and 2 stay, and 72 is
        // saved without a message.
        QTest::newRow("a letter inside a mark") << "7a2" << "72" << refusal << "";
        // Typed codes are not case-sensitive, and the row holds another code than the screen: "sg"
        // is stored as "G".
        QTest::newRow("a code in small letters") << "sg" << "G" << "" << "";
        QTest::newRow("half a code") << "S" << "" << "" << refusal;
        QTest::newRow("above a hundred") << "105" << "" << "" << refusal;
        // The entry must not be cut to the digits that still make a valid mark; storing 15 for a
        // typed 150 would be a silent change.
        QTest::newRow("150 is not 15") << "150" << "" << "" << refusal;
        QTest::newRow("1000 is not 100") << "1000" << "" << "" << refusal;
        QTest::newRow("the highest mark") << "100" << "100" << "" << "";
    }
    void typedMarksAreKeptOrRefused()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, note);
        QFETCH(QString, message);
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg);
            retype(dlg, QStringLiteral("DNOT:CHAYARIYIL"), typed);
            click(dlg, QStringLiteral("KAYIT"));
            // Taken before the form is cancelled, so the caller gets the outcome of the save and
            // not of the cancel. After a refusal the form is still open and has to be closed here.
            const int result = dlg->result();
            if (dlg->isVisible())
                click(dlg, QStringLiteral("IPTAL"));
            return result;
        };
        QStringList notes;
        // The sink holds a reference to the local list, so it is taken off again right after the
        // form returns. Left in place, a later notice would write to a list that no longer exists.
        engine::setNoticeSink([&](QWidget *, const QString &t) { notes << t; });
        const bool saved = DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2});
        engine::setNoticeSink({});
        QCOMPARE(notes, note.isEmpty() ? QStringList{} : QStringList{note});
        QCOMPARE(h->ui.texts(), message.isEmpty() ? QStringList{} : QStringList{message});
        QCOMPARE(saved, message.isEmpty());
        db::Status st;
        const db::Record r = courseRow(stu, QStringLiteral("0502101"), 2010, 1, &st);
        if (message.isEmpty())
            QCOMPARE(r.text(QStringLiteral("CHAYARIYIL")), stored);
        else
            QCOMPARE(st.code, int(db::RecordNotFound));
    }

    void termLaterThanActiveInTheActiveYearIsRefused()
    {
        // Puts the active term back to 1, both here and in the argument of the calls below, so
        // that term 2 of the same year lies ahead of it.
        h->ctx.scr.DONEM = 1;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg, QStringLiteral("2010"), 2);
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(!DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 1}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("seçilen donem aktif dönem ile aynı olmalıdır.")});
        // An earlier year passes with any term.
        h->ui.clear();
        // 2007/1 is registered in init(), so the form has no other ground to refuse it.
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg, QStringLiteral("2007"), 1);
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 1}));
    }

    void addChangeDeleteWithStampsAndLog()
    {
        // Receives the saved row as a list line, in the form the window would show it.
        CourseLine line;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg);
            retype(dlg, QStringLiteral("DNOT:CHAARANOT"), QStringLiteral("45"));
            retype(dlg, QStringLiteral("DNOT:CHAYARIYIL"), QStringLiteral("D"));
            retype(dlg, QStringLiteral("DNOT:CHAYILSONU"), QStringLiteral("BC"));
            retype(dlg, QStringLiteral("DNOT:HARFNOT"), QStringLiteral("FF"));
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2}, &line));
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        db::Record r = courseRow(stu, QStringLiteral("0502101"), 2010, 1, &st);
        QVERIFY(st.ok());
        QCOMPARE(r.text(QStringLiteral("CHAARANOT")), QStringLiteral("45"));
        QCOMPARE(r.text(QStringLiteral("CHAYARIYIL")), QStringLiteral("D"));
        // BC was typed; the row holds the stored code U, while the returned line further down
        // shows BC again.
        QCOMPARE(r.text(QStringLiteral("CHAYILSONU")), QStringLiteral("U"));
        QCOMPARE(r.text(QStringLiteral("SONDUR")), QStringLiteral("U")); // make-up first
        QCOMPARE(r.text(QStringLiteral("ILKDUR")), QStringLiteral("I"));
        QCOMPARE(r.text(QStringLiteral("TEKNOT")), QStringLiteral("0"));
        QCOMPARE(r.value(QStringLiteral("YAZ")).toDouble(), 0.0);
        // Typed as 1 and padded with zeros to three digits.
        QCOMPARE(r.text(QStringLiteral("SUBE")), QStringLiteral("001"));
        // ISLEM tells how the row was last written: E after an add, D after a change.
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("Q"));
        QCOMPARE(r.stamp(), QDateTime(QDate(2011, 3, 7), QTime(9, 30, 15)));
        // User, date and the place of the save, joined with "&". The date comes from the clock set
        // in init().
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("Q&07/03/2011&DERSNOT(DNOTUPD)"));
        QCOMPARE(line.BILGI, QStringLiteral("Ders 0502101"));
        QCOMPARE(line.CHAYILSONU, QStringLiteral("BC"));
        QCOMPARE(line.HARFNOT, QStringLiteral("FF"));
        QCOMPARE(line.STIL1, 4);

        // Change: the registration status P and the letter history stay; ISLEM D.
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET KAYITDUR = 'P', TUSR = 'T-HOCA&X'"));
        // Read again after the direct update, so that the form opens on a record that already has
        // the P and the letter history it must keep.
        r = courseRow(stu, QStringLiteral("0502101"), 2010, 1);
        // A day later, so that the LOG text can tell a new stamp from the one left by the add.
        h->ctx.clock.setNow(QDateTime(QDate(2011, 3, 8), QTime(10, 0)));
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            // Without a make-up mark the result can no longer come from there: with the final at
            // 60 and SORUMLU ticked, SONDUR changes from U to M.
            retype(dlg, QStringLiteral("DNOT:CHAYILSONU"), QStringLiteral(""));
            retype(dlg, QStringLiteral("DNOT:CHAYARIYIL"), QStringLiteral("60"));
            find<QCheckBox>(dlg, QStringLiteral("SORUMLU"))->setChecked(true);
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Change, r, {2010, 2}, &line));
        // The delete below must open on the row as it was just saved; a form opened on older
        // values would be told that the row has changed.
        r = courseRow(stu, QStringLiteral("0502101"), 2010, 1);
        QCOMPARE(r.text(QStringLiteral("KAYITDUR")), QStringLiteral("P"));
        QCOMPARE(r.text(QStringLiteral("TUSR")), QStringLiteral("T-HOCA&X"));
        QCOMPARE(r.text(QStringLiteral("SONDUR")), QStringLiteral("M"));
        QCOMPARE(r.text(QStringLiteral("CHAYARIYIL")), QStringLiteral("60"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("Q&08/03/2011&DERSNOT(DNOTUPD)"));

        // Delete: gone, with the deletion-log row.
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Delete, r, {2010, 2}));
        // Called only for its status; the record it returns is of no use once the row is gone.
        courseRow(stu, QStringLiteral("0502101"), 2010, 1, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        // The description joins year and term (2010 and 1 give 20101), the student number and the
        // course code with hyphens.
        QCOMPARE(logRows(), QStringList{QStringLiteral("DnotFILE|20101-20090502001-0502101|Q")});
    }

    // Two workstations open the same course row with the midterm 50. Desk A saves the
    // midterm 70; desk B, still showing 50, saves the final (or deletes the row): it is told
    // that the row changed, nothing of it is written, its form shows the row read again
    // with desk A's 70, and its next save starts from that.
    void secondDeskIsToldAndReadsTheRowAgain_data()
    {
        QTest::addColumn<bool>("deletes");
        QTest::newRow("change") << false;
        QTest::newRow("delete") << true;
    }
    void secondDeskIsToldAndReadsTheRowAgain()
    {
        QFETCH(bool, deletes);
        gradetest::Marks m;
        m.vize = QStringLiteral("50");
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "0", QString(), QStringLiteral("I"), m);
        // Fills the staff number and section with values the form accepts, so that the only thing
        // in the way of desk B's save is desk A's change.
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SINIFKOD = '1234', SUBE = '001'"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        const db::Record opened = courseRow(stu, QStringLiteral("0502101"), 2010, 1);
        // A connection of its own, so that desk A's save reaches the row without passing through
        // the form's connection.
        std::unique_ptr<db::Database> deskA = reconnect(*h->db);
        QVERIFY(deskA);
        const QString changed = QStringLiteral("Bu kayıt siz açtıktan sonra başka bir kullanıcı tarafından değiştirildi; kayıt yeniden okunuyor.");
        QStringList shownMidterms;
        int clicks = 0;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            // Desk A saves while desk B's form is open.
            db::Record a(deskA->table(QStringLiteral("ogr.DERSALMA1")));
            grading::GradeKey{StudentNumber::fromTextLenient(stu), 2010, 1, CourseCode::fromTextLenient(QStringLiteral("0502101"))}.setInto(a);
            if (deskA->get(a).ok()) {
                a.set(QStringLiteral("CHAARANOT"), QStringLiteral("70"));
                deskA->update(a);
            }
            // Desk A has already saved 70, but the open form still shows the 50 it was opened
            // with.
            shownMidterms << find<QLineEdit>(dlg, QStringLiteral("DNOT:CHAARANOT"))->text();
            // At most two tries: the first is refused and makes the form read the row again, the
            // second should be accepted. The limit keeps the test from looping if the form never
            // accepts.
            for (int i = 0; i < 2 && dlg->result() != QDialog::Accepted; ++i) {
                if (!deletes)
                    retype(dlg, QStringLiteral("DNOT:CHAYARIYIL"), QStringLiteral("60"));
                click(dlg, QStringLiteral("KAYIT"));
                ++clicks;
                shownMidterms << find<QLineEdit>(dlg, QStringLiteral("DNOT:CHAARANOT"))->text();
            }
            return dlg->result();
        };
        const bool saved = DNOTISLEM(h->ctx, deletes ? engine::Mode::Delete : engine::Mode::Change, opened, {2010, 2});
        QVERIFY2(saved, qPrintable(h->ui.texts().join(u'|') + QStringLiteral(" / ") + shownMidterms.join(u'|')));
        QCOMPARE(clicks, 2);
        QCOMPARE(h->ui.texts(), QStringList{changed});
        // Only the first two entries count, before and after the refused try. The extra
        // parentheses keep the comma of the list from being read as a macro argument.
        QCOMPARE(shownMidterms.mid(0, 2), (QStringList{QStringLiteral("50"), QStringLiteral("70")}));
        db::Status st;
        const db::Record r = courseRow(stu, QStringLiteral("0502101"), 2010, 1, &st);
        if (deletes) {
            QCOMPARE(st.code, int(db::RecordNotFound));
            return;
        }
        // Both changes are in the row: desk A's midterm of 70 and desk B's final of 60. Had B
        // written back its old copy, the midterm would be 50 again.
        QCOMPARE(r.text(QStringLiteral("CHAARANOT")), QStringLiteral("70"));
        QCOMPARE(r.text(QStringLiteral("CHAYARIYIL")), QStringLiteral("60"));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("Q"));
    }

    void failedDeletionChangesNothing()
    {
        fx->row(stu, QStringLiteral("0502101"), 2010, 1, "2.00", QStringLiteral("CC"));
        // The OLD values are markers: a delete first writes its stamp over them, so finding them
        // afterwards shows that this write was undone too. The column is USRNAME in the table and
        // USERNAME in the record.
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SINIFKOD = '9', LOG = 'OLD', USRNAME = 'OLD'"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        // The deletion log cannot be written: the stamped put and the delete go back too.
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.SILFILE1")).ok());
        const db::Record r = courseRow(stu, QStringLiteral("0502101"), 2010, 1);
        bool stayedOpen = false;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            click(dlg, QStringLiteral("KAYIT"));
            // The form must neither accept nor close, so the user still has the record on screen
            // after the failure.
            stayedOpen = dlg->isVisible() && dlg->result() != QDialog::Accepted;
            return dlg->result();
        };
        QVERIFY(!DNOTISLEM(h->ctx, engine::Mode::Delete, r, {2010, 2}));
        QVERIFY(stayedOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Hatalı İşlem Yaptınız !!!")});
        db::Status st;
        const db::Record after = courseRow(stu, QStringLiteral("0502101"), 2010, 1, &st);
        QVERIFY(st.ok());
        QCOMPARE(after.text(QStringLiteral("LOG")), QStringLiteral("OLD"));
        QCOMPARE(after.text(QStringLiteral("USERNAME")), QStringLiteral("OLD"));
    }

    // Desk B works in the window on the student's list (one line, 0502101 in 2010/2) while
    // desk A, on a connection of its own, adds the row B is adding (after B's list was read,
    // or before it), deletes the row B opens (before "Düzelt"/"Sil" or while the form is
    // open), or holds its own save of the same row or key open. B is told what happened, its
    // line follows the row, and the row stays as desk A left it.
    void deskIsToldWhatAnotherDeskDid_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("deskA"); // "adds", "before", "deletes", "deletesWhileOpen", "holds"
        QTest::addColumn<QString>("told");
        QTest::addColumn<int>("lines");
        const QString changed = db::rowChangedText();
        QTest::newRow("add of a row A added") << "EKLE" << "adds" << courseAddedElsewhereText() << 1;
        // A second row of a key that was there before the list was read, or before the form
        // opened on its own, is the user's own duplicate.
        QTest::newRow("add of a row there before the list") << "EKLE" << "before" << QStringLiteral("Hatalı İşlem Yaptınız !!!") << 2;
        // The form is opened without the window, so there is no list to count and the -1 set at
        // the start remains.
        QTest::newRow("add of a row there before the form") << "FORM" << "before" << QStringLiteral("Hatalı İşlem Yaptınız !!!") << -1;
        QTest::newRow("change of a row A deleted") << "DUZELT" << "deletes" << changed << 0;
        QTest::newRow("delete of a row A deleted") << "SIL" << "deletes" << changed << 0;
        QTest::newRow("change of a row A deleted while the form is open") << "DUZELT" << "deletesWhileOpen" << changed << 0;
        QTest::newRow("delete of a row A deleted while the form is open") << "SIL" << "deletesWhileOpen" << changed << 0;
        QTest::newRow("add while A saves the key") << "EKLE" << "holds" << db::lockWaitText() << 1;
        QTest::newRow("change while A saves the row") << "DUZELT" << "holds" << db::lockWaitText() << 1;
    }
    void deskIsToldWhatAnotherDeskDid()
    {
        QFETCH(QString, button);
        QFETCH(QString, deskA);
        QFETCH(QString, told);
        QFETCH(int, lines);
        // Registers the window under its name; procedures().call below finds it that way.
        enrolment::registerModules();
        fx->row(stu, QStringLiteral("0502101"), 2010, 2, "2.00", QStringLiteral("CC"));
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SINIFKOD = '9'"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        std::unique_ptr<db::Database> a = reconnect(*h->db);
        QVERIFY(a);
        db::Transaction aTx(*a);
        const bool adding = button == u"EKLE" || button == u"FORM";
        // 2010/2 is taken by the row seeded above, so adding works on 2010/1, and changing and
        // deleting on the seeded row.
        const int term = adding ? 1 : 2; // the add is of 2010/1, fillNew's term
        db::Record aRow = grading::blankRecord(*a, QStringLiteral("ogr.DERSALMA1"));
        grading::GradeKey{StudentNumber::fromTextLenient(stu), 2010, term, CourseCode::fromTextLenient(QStringLiteral("0502101"))}.setInto(aRow);
        db::Status aSt; // what desk A's own writes answered
        // Desk A's part, run at a different moment in each case. Adding inserts a row with the key
        // that B is about to use; otherwise A reads the seeded row and updates it when it holds a
        // save open, or removes it. The marker DESKA shows later whose row survived.
        const auto aWrites = [&] {
            // The transaction begun here stays open past B's save click, so B runs into the lock.
            // It is committed only after that click.
            if (deskA == u"holds" && !(aSt = aTx.begin()).ok())
                return;
            if (adding) {
                aRow.set(QStringLiteral("SINIFKOD"), QStringLiteral("DESKA"));
                aSt = a->insert(aRow);
            } else if ((aSt = a->get(aRow)).ok()) {
                aRow.set(QStringLiteral("SINIFKOD"), QStringLiteral("DESKA"));
                aSt = deskA == u"holds" ? a->update(aRow) : a->remove(aRow);
            }
        };
        // The row is there before the list is read or the form opens, so B meets an ordinary
        // duplicate key and not another desk's news.
        if (deskA == u"before")
            aWrites();
        int linesAfter = -1;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            if (adding)
                fillNew(dlg);
            // For the other cases desk A acts while B's form is open and filled in, just before
            // the save.
            if (deskA != u"deletes" && deskA != u"before")
                aWrites();
            click(dlg, QStringLiteral("KAYIT"));
            // Active only in the "holds" cases. The commit makes A's row permanent, and its status
            // takes the place of the earlier one in the check at the end.
            if (aTx.active())
                aSt = aTx.commit();
            return dlg->result();
        };
        h->ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *w) {
            retype(w, QStringLiteral("SCR:OGRNO"), stu);
            click(w, QStringLiteral("BUL"));
            auto *view = find<QTableView>(w, QStringLiteral("DERSLISTE"));
            // Changing and deleting work on the selected line, and the list holds just the one.
            view->selectRow(0);
            // After the list was read and before the button is pressed, so B's line stands for a
            // row that is already gone.
            if (deskA == u"deletes")
                aWrites();
            click(w, button);
            linesAfter = view->model()->rowCount();
            return int(QDialog::Rejected);
        };
        if (button == u"FORM")
            QVERIFY(!DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2}));
        else
            QVERIFY(procedures().call(h->ctx, QStringLiteral("DERSNOT")));
        // Checked first: if desk A's own write or commit had failed, B's message would prove
        // nothing.
        QCOMPARE(aSt.code, int(db::Ok));
        QCOMPARE(h->ui.texts(), QStringList{told});
        QCOMPARE(linesAfter, lines);
        db::Status st;
        const db::Record now = courseRow(stu, QStringLiteral("0502101"), 2010, term, &st);
        // Covers both delete cases, before the button and while the form is open.
        if (deskA.startsWith(u"deletes")) {
            QCOMPARE(st.code, int(db::RecordNotFound));
            QVERIFY(logRows().isEmpty()); // desk A deleted through the layer, B wrote nothing
        } else {
            QCOMPARE(now.text(QStringLiteral("SINIFKOD")), QStringLiteral("DESKA"));
        }
    }

    void midtermListOf2007Rows()
    {
        // Add: the drop list stays hidden and the typed midterm is kept.
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            // 2007/1 is an earlier term than 2008/2, and it is registered in init(), so the add
            // can succeed.
            fillNew(dlg, QStringLiteral("2007"), 1);
            retype(dlg, QStringLiteral("DNOT:CHAARANOT"), QStringLiteral("55"));
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2}));
        db::Record r = courseRow(stu, QStringLiteral("0502101"), 2007, 1);
        QCOMPARE(r.text(QStringLiteral("CHAARANOT")), QStringLiteral("55"));
        // Change: the drop list stands in for the midterm, preset to the stored one.
        QString preset;
        bool entryHidden = false;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            auto *list = find<QComboBox>(dlg, QStringLiteral("VIZELIST"));
            // The list text is read before the new choice is made, so it shows what the form had
            // preset from the row.
            preset = list->currentText();
            entryHidden = !find<QLineEdit>(dlg, QStringLiteral("DNOT:CHAARANOT"))->isVisible() && list->isVisible();
            list->setCurrentText(QStringLiteral("72"));
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        QVERIFY(DNOTISLEM(h->ctx, engine::Mode::Change, r, {2010, 2}));
        QCOMPARE(preset, QStringLiteral("55"));
        QVERIFY(entryHidden);
        r = courseRow(stu, QStringLiteral("0502101"), 2007, 1);
        QCOMPARE(r.text(QStringLiteral("CHAARANOT")), QStringLiteral("72"));
    }

    void whoMayTypeMarksAndSave_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("statu");
        QTest::addColumn<bool>("marks");
        QTest::addColumn<bool>("save");
        QTest::newRow("Q 01") << "Q" << "01" << true << true;
        QTest::newRow("N1 00") << "AYSE" << "00" << true << true;
        // The N2 login gets no more here than a plain user: it may save but not type marks.
        QTest::newRow("N2 01") << "MEHMET" << "01" << false << true;
        QTest::newRow("plain 01") << "AHMET" << "01" << false << true;
        // The two rights are independent: this login may type marks, but status 99 disables the
        // save button.
        QTest::newRow("Q 99") << "Q" << "99" << true << false;
    }
    void whoMayTypeMarksAndSave()
    {
        QFETCH(QString, login);
        QFETCH(QString, statu);
        QFETCH(bool, marks);
        QFETCH(bool, save);
        h->ctx.settings.specialLoginN1 = QStringLiteral("AYSE");
        h->ctx.settings.specialLoginN2 = QStringLiteral("MEHMET");
        this->login(login, statu, 0);
        // 0 means that the handler never ran and 5 that all checks held. 7 points to a mark field,
        // 8 to CHABASNOT and 9 to the save button; a later finding replaces an earlier one.
        int verdict = 0;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            verdict = 5;
            for (const char *n : {"DNOT:CHAARANOT", "DNOT:CHAYARIYIL", "DNOT:CHAYILSONU", "DNOT:NUMBASNOT", "DNOT:NOT4",
                                  "DNOT:HARFNOT", "DNOT:YHARFNOT", "DNOT:TNOT"})
                if (find(dlg, QString::fromLatin1(n))->isEnabled() != marks)
                    verdict = 7;
            // CHABASNOT must be disabled for all the logins in the table, including those that may
            // type the other marks.
            if (find(dlg, QStringLiteral("DNOT:CHABASNOT"))->isEnabled())
                verdict = 8;
            if (find(dlg, QStringLiteral("KAYIT"))->isEnabled() != save)
                verdict = 9;
            return int(QDialog::Rejected);
        };
        DNOTISLEM(h->ctx, engine::Mode::Add, db::Record(), {2010, 2});
        QCOMPARE(verdict, 5);
    }

    // ------------------------------------------------------------ the window

    void windowSearchesAddsAndDeletes()
    {
        enrolment::registerModules();
        // The seeded row is of 2010/2 and fillNew enters 2010/1, so the add gives the same student
        // and course a second line instead of a duplicate key.
        fx->row(stu, QStringLiteral("0502101"), 2010, 2, "2.00", QStringLiteral("CC"));
        fx->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET SINIFKOD = '9'"));
        QVERIFY2(fx->ok(), qPrintable(fx->errors()));
        int before = -1, afterAdd = -1, afterDelete = -1;
        QString name, courseName;
        h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
            fillNew(dlg);
            click(dlg, QStringLiteral("KAYIT"));
            return dlg->result();
        };
        h->ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *w) {
            retype(w, QStringLiteral("SCR:OGRNO"), stu);
            click(w, QStringLiteral("BUL"));
            auto *view = find<QTableView>(w, QStringLiteral("DERSLISTE"));
            before = view->model()->rowCount();
            name = find<QLabel>(w, QStringLiteral("SCR:ADSOYAD"))->text();
            click(w, QStringLiteral("EKLE"));
            afterAdd = view->model()->rowCount();
            // The added line is expected last. Its course name comes from the offering of 0502101
            // in 2010/1.
            courseName = view->model()->index(afterAdd - 1, 26).data().toString();
            // Delete the selected (last) line.
            h->ui.handlers[QStringLiteral("DNOTISLEM")] = [&](QDialog *dlg) {
                click(dlg, QStringLiteral("KAYIT"));
                return dlg->result();
            };
            click(w, QStringLiteral("SIL"));
            afterDelete = view->model()->rowCount();
            return int(QDialog::Rejected);
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DERSNOT")));
        QCOMPARE(before, 1);
        QCOMPARE(name, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(afterAdd, 2);
        QCOMPARE(courseName, QStringLiteral("Ders 0502101"));
        QCOMPARE(afterDelete, 1);
        // One log row, from the delete; the add leaves none.
        QCOMPARE(logRows().size(), 1);
    }

    void windowOfAPlainOperatorOnlySearches()
    {
        login(QStringLiteral("AHMET"), QStringLiteral("00"), 0);
        bool addEnabled = true, tab5Visible = true;
        QString name;
        h->ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *w) {
            addEnabled = find(w, QStringLiteral("EKLE"))->isEnabled();
            // Tabs are counted from 0 here, so index 4 is tab 5, which a plain user does not see.
            tab5Visible = find<QTabWidget>(w, QStringLiteral("SHEET"))->isTabVisible(4);
            find<QRadioButton>(w, QStringLiteral("SECIM2"))->setChecked(true);
            retype(w, QStringLiteral("SCR:DERSKOD"), QStringLiteral("0502101"));
            click(w, QStringLiteral("BUL"));
            name = find<QLabel>(w, QStringLiteral("SCR:ADSOYAD"))->text();
            return int(QDialog::Rejected);
        };
        // The window sets the program's clock from the server's when it opens: the clock
        // then shows a time the server showed between before and after.
        const auto serverNow = [&] {
            QString text;
            QDateTime t;
            return h->db->serverClockText(&text).ok() && parseServerClock(text, &t) ? t : QDateTime();
        };
        const QDateTime before = serverNow();
        DERSNOT(h->ctx);
        const QDateTime after = serverNow();
        QVERIFY(before.isValid() && after.isValid());
        // The window's clock is bounded by two server readings instead of compared with one,
        // because time passes while the window is open. The fixed 2011 time from init() would fall
        // outside the bounds.
        QVERIFY2(before <= h->ctx.clock.now() && h->ctx.clock.now() <= after, qPrintable(h->ctx.clock.now().toString()));
        QVERIFY(!addEnabled);
        QVERIFY(!tab5Visible);
        QCOMPARE(name, QStringLiteral("????"));
    }
};

// Builds the main function with a widget application, which the dialogs need. The moc file has to
// be included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestDersnot)
#include "test_dersnot.moc"
