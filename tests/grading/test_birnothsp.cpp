// The relative grading run of a unit on the database of the run: the run password and its
// office procedure, the course list, the completeness check, single-course refusals, the
// stores of graded courses, the lock release, the GPA stage and the whole run with a course
// and a student whose writes fail.

#include "demo/newdatabase.h"
#include "grading/birnothsp.h"
#include "grading/demo_relgrade.h"
#include "grading/scales.h"
#include "gradefixture.h"
#include "passwords.h"
#include "procedures.h"
#include "testkit.h"

#include <QSet>
#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;

namespace {

// The helpers below write this year into rows, session and run requests alike, so data and run
// meet on it. The tests mostly follow one path: log in, add rows through the Fixture, check its
// collected errors, load the course list, let the check fill in the statuses, grade or run, then
// read the stored rows back by key and compare them.
constexpr int Y = 2011;

// Fills the session in the context and touches no table, so it can be called again within a test
// to change the user. It also resets the working year and term to Y and 1; a test that needs
// another term must set them after this call.
void login(Harness &h, const QString &name, int unit, const QString &statu = QStringLiteral("03"))
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = statu;
    h.ctx.scr.AKTYIL = Y;
    h.ctx.scr.DONEM = 1;
}

// The generated name "Birim 3" for unit 3 is what the office's password list is compared with
// later.
void unitRow(Fixture &f, db::Database &db, int unit)
{
    db::Record r = blankRecord(db, QStringLiteral("ogr.FAKULTE1"));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("BIRADI"), QStringLiteral("Birim %1").arg(unit));
    f.add(r);
}

// One parameter row for a unit and term. KILIT holds one character per term, so the default "11"
// has both terms locked and releasing term 1 gives "01".
void parameters(Fixture &f, db::Database &db, int unit, int term, const QString &kilit = QStringLiteral("11"))
{
    db::Record r = blankRecord(db, QStringLiteral("ogr.PARAMETRE1"));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("AKTYIL"), Y).set(QStringLiteral("DONEM"), term).set(QStringLiteral("KILIT"), kilit);
    // The H columns carry the weights expected for courses numbered 8xx (30/70/70), the others the
    // general ones (40/60/60). The values differ on purpose, so a test can tell from VPAR alone
    // which set was read. Spelling out std::pair on the first element gives the list its type; the
    // others convert to it.
    for (auto [col, v] : {std::pair{"ASY", 40}, {"FSY", 60}, {"BSY", 60}, {"HASY", 30}, {"HFSY", 70}, {"HBSY", 70}})
        r.set(QString::fromLatin1(col), v);
    f.add(r);
}

// A course offer with its evaluation method.
void offer(Fixture &f, const QString &code, int st, int term = 1, const char *credit = "3")
{
    // The offer is inserted first and its method set by an update bound to the whole key, so the
    // same course offered in another year or term keeps its own ST. In these tests 1 is relative
    // grading, 2 is article 23 and 0 means that no method is stated.
    f.offer(code, Y, term, credit);
    const CourseCode k = CourseCode::fromTextLenient(code);
    f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET ST = ? WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"),
           {st, k.DBIRKOD, k.DBOLKOD, k.DKOD, Y, term});
}

// Stores the password exactly as given, so the caller decides whether the row holds a hash or a
// value in clear. With the defaults USR and SAAT are empty, which makes the run open; a filled
// SAAT is enough to make it count as closed.
void runPassword(Fixture &f, db::Database &db, int unit, const QString &stored, const QString &usr = {}, const QString &saat = {})
{
    db::Record r = blankRecord(db, QStringLiteral("ogr.TSIFRE"));
    r.set(QStringLiteral("BK"), unit).set(QStringLiteral("AY"), Y).set(QStringLiteral("DN"), 1).set(QStringLiteral("SIFRE"), stored)
        .set(QStringLiteral("USR"), usr).set(QStringLiteral("SAAT"), saat);
    f.add(r);
}

// Reads the password row of Y/1 afresh from the database, so that a test sees what was stored and
// not what a call returned. An unsuccessful read gives a default record.
db::Record tsifre(Harness &h, int unit)
{
    db::Record r(h.db->table(QStringLiteral("ogr.TSIFRE")));
    r.set(QStringLiteral("BK"), unit).set(QStringLiteral("AY"), Y).set(QStringLiteral("DN"), 1);
    return h.db->get(r).ok() ? r : db::Record();
}

// Reads one student's row of one course by its full key. The main and the minor programme use the
// same key in two tables, so the table name decides which of a student's two rows comes back.
db::Record courseRow(Harness &h, const QString &ogrno, const QString &code, const QString &table = QStringLiteral("ogr.DERSALMA1"), int year = Y,
                     int term = 1)
{
    db::Record r(h.db->table(table));
    GradeKey{StudentNumber::fromTextLenient(ogrno), year, term, CourseCode::fromTextLenient(code)}.setInto(r);
    return h.db->get(r).ok() ? r : db::Record();
}

// The arguments are unit, department and sequence, with the entry year last because it defaults to
// 2008; StudentNumber takes the entry year first. Tests that update by SIRNUM alone rely on the
// sequence numbers given here being distinct.
QString ogr(int unit, int bol, int seq, int entry = 2008)
{
    return StudentNumber{entry, unit, bol, seq}.text();
}

// Midterm and final are text because they may be empty or hold a letter such as "G", while the
// success mark is a number. A success mark of 0 stands for a row without a mark in the
// completeness tests.
gradetest::Marks marks(const char *vize, const char *final, int basnot, const char *sondur = "")
{
    gradetest::Marks m;
    m.vize = QString::fromLatin1(vize);
    m.final = QString::fromLatin1(final);
    m.basnot = basnot;
    m.sondur = QString::fromLatin1(sondur);
    return m;
}

// `n` registered students of department 03/01 with a row of `code` each, marks from 40 on.
void classOf(Fixture &f, const QString &code, int n, int firstSeq, int step = 3, int tnot = 0)
{
    // Student i gets the success mark 40 + i * step: with 20 students and step 3 the marks run
    // from 40 to 97. Each pass registers a new student, so callers keep the sequence ranges of
    // their classes apart.
    for (int i = 0; i < n; ++i) {
        const QString s = ogr(3, 1, firstSeq + i);
        f.student(s, QStringLiteral("1"));
        f.row(s, code, Y, 1, "0", QString(), QStringLiteral("I"), marks("50", "50", 40 + i * step));
        if (tnot)
            f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = ? WHERE SIRNUM = ? AND DKOD = ?"), {tnot, firstSeq + i, CourseCode::fromTextLenient(code).DKOD});
    }
}

// The letter table: one band of T-scores per letter for every class average.
void letterTable(Fixture &f)
{
    // The first pair is the range of the class average, the second the range of the T-score. The
    // bands adjoin at two decimals, the precision of the stored TNOT: 39.53 is still FF and 41.10
    // is DD. The last band reaches 200 so that a T-score above 100 would still find a letter.
    f.letterRow("0", "100", "0", "39.99", QStringLiteral("FF"), "0");
    f.letterRow("0", "100", "40", "49.99", QStringLiteral("DD"), "1");
    f.letterRow("0", "100", "50", "59.99", QStringLiteral("CC"), "2");
    f.letterRow("0", "100", "60", "69.99", QStringLiteral("BB"), "3");
    f.letterRow("0", "100", "70", "200", QStringLiteral("AA"), "4");
}


// Returns a pointer into the caller's list, so it is valid until that list is changed or assigned
// anew. Some callers use the result without a null test, which holds as long as their fixture
// offers the course.
const CourseEntry *findCourse(const QVector<CourseEntry> &list, const QString &code)
{
    for (const CourseEntry &e : list)
        if (e.ders.text() == code)
            return &e;
    return nullptr;
}


// The unit of the whole-run tests: department 03/01, its parameters with the lock "11", the
// letter table, an open run password and a relatively graded course 0301201 of 2011/1
// with 20 students. Student A (entered 2009) is registered in 2009/1, 2009/2, 2011/1 and
// 2011/2 and not in 2010; student F is frozen.
const QString A = StudentNumber{2009, 3, 1, 1}.text();
// The update in runFixture that freezes this student repeats the entry year 2009 and sequence 2 as
// literals, so the two places must change together.
const QString F = StudentNumber{2009, 3, 1, 2}.text();

// Builds the data for the whole-run tests in dependency order: department and parameters, letter
// table, open password, offers, then students with their rows and registrations. Callers add their
// own rows afterwards and check the fixture once at the end.
void runFixture(Harness &h, Fixture &f)
{
    f.department(3, 1, QStringLiteral("0301"));
    unitRow(f, *h.db, 3);
    parameters(f, *h.db, 3, 1);
    letterTable(f);
    runPassword(f, *h.db, 3, hashPassword(QStringLiteral("Gizli123")));
    offer(f, QStringLiteral("0301201"), 1, 1, "3");
    classOf(f, QStringLiteral("0301201"), 20, 101);
    // The credits decide the expected averages of student A: 4 credits at 3.00 give 12 points in
    // 2009/1, 2 credits at 2.00 give 4 points in 2009/2, so the cumulative average is 16 / 6 =
    // 2.67.
    f.offer(QStringLiteral("0301101"), 2009, 1, "4");
    f.offer(QStringLiteral("0301102"), 2009, 2, "2");
    // A course of 0 credits: it gets a letter in the run but adds nothing to the credit or point
    // totals.
    f.offer(QStringLiteral("0301104"), 2009, 2, "0");
    f.offer(QStringLiteral("0301202"), Y, 2, "3");
    f.offer(QStringLiteral("0301101"), 2010, 1, "4");
    f.student(A, QStringLiteral("1"));
    f.row(A, QStringLiteral("0301101"), 2009, 1, "3", QStringLiteral("BB"), QStringLiteral("I"), marks("70", "80", 80));
    f.row(A, QStringLiteral("0301102"), 2009, 2, "2", QStringLiteral("CC"), QStringLiteral("I"), marks("70", "70", 72));
    // Enrolment status M with a mark of 80 and no letter yet. The run has to fill in both BB and
    // 3.00 here, whereas the neighbouring rows already hold their letters.
    f.row(A, QStringLiteral("0301104"), 2009, 2, "0", QString(), QStringLiteral("M"), marks("", "", 80));
    f.row(A, QStringLiteral("0301201"), Y, 1, "0", QString(), QStringLiteral("I"), marks("90", "95", 93));
    // A row of the term after the run term. It must stay untouched, which shows that the
    // recomputation stops at the run term although the student is registered in 2011/2.
    f.row(A, QStringLiteral("0301202"), Y, 2, "4", QStringLiteral("AA"), QStringLiteral("I"), marks("90", "95", 93));
    // The registrations decide which terms get a GPA row. There is none for 2010, and the tests
    // expect no row for that year.
    for (auto [y, t, c] : {std::tuple{2009, 1, "K01"}, {2009, 2, "Y01"}, {2011, 1, "Y01"}, {2011, 2, "Y01"}})
        f.operation(A, y, t, QString::fromLatin1(c), QDate(y, t == 1 ? 9 : 2, 10));
    // A stored GPA row of an earlier term keeps its MGANO.
    db::Record g = blankRecord(*h.db, QStringLiteral("ogr.gano"));
    const StudentNumber a = StudentNumber::fromTextLenient(A);
    g.set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("KAYYIL"), a.KAYYIL).set(QStringLiteral("BIRKOD"), 3)
        .set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("SIRNUM"), a.SIRNUM).set(QStringLiteral("MGANO"), QVariant::fromValue(d("1.23")));
    // This row has only its key and MGANO filled. The run must fill in the computed figures and
    // leave 1.23 standing, while terms without a stored row get MGANO computed.
    f.add(g);
    f.student(F, QStringLiteral("1"));
    // The status is changed after the student was added, because the update needs the row to
    // exist. The key literals are those of F.
    f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE KAYYIL = 2009 AND SIRNUM = 2"));
    f.row(F, QStringLiteral("0301101"), 2010, 1, "2", QStringLiteral("CC"), QStringLiteral("I"), marks("60", "70", 66));
    f.operation(F, 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
}

// Reads the GPA row of a student for one term; callers use isValid() on the result to tell whether
// the run wrote such a row at all.
db::Record gano(Harness &h, const QString &ogrno, int year, int term)
{
    db::Record r(h.db->table(QStringLiteral("ogr.gano")));
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term).set(QStringLiteral("KAYYIL"), s.KAYYIL)
        .set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD).set(QStringLiteral("SIRNUM"), s.SIRNUM);
    return h.db->get(r).ok() ? r : db::Record();
}

RunReport unitRun(Harness &h, QList<LetterEntry> *letters = nullptr)
{
    // Load, check and run are bound to this order: the load finds the courses, the check writes
    // the status ST into the same entries, and the run takes its courses from that list.
    CourseList list = loadUnitCourses(h.ctx, Y, 1);
    checkCourses(h.ctx, list.courses, nullptr);
    RunRequest req;
    req.year = Y;
    req.term = 1;
    req.windowYear = Y;
    // The letters are appended and not assigned, because the GPA stage can work through its
    // students in parts; the collected total is later compared with the report's letterRows.
    return runRelativeGrading(h.ctx, list.courses, req, {}, [letters](const QList<GpaListEntry> &, const QList<LetterEntry> &l) {
        if (letters)
            *letters += l;
    });
}


// Every row of the tables a run writes, by key, each column as text (the run password's
// hash left out: it is salted anew by every fixture).
using Snapshot = QMap<QString, QStringList>;
// Reads six tables into one map. The table name leads each key, so rows of different tables cannot
// collide, and the map's sorting gives a fixed order: capital names first, gano last because lower
// case sorts after upper case.
Snapshot snapshot(Harness &h)
{
    Snapshot out;
    for (const char *name : {"ogr.DERSALMA1", "ogr.YANDAL1", "ogr.gano", "ogr.DONDERSLER1", "ogr.PARAMETRE1", "ogr.TSIFRE"}) {
        const db::TableDef *t = h.db->table(QString::fromLatin1(name));
        db::Cursor cur = h.db->query(QStringLiteral("SELECT * FROM ") + t->qualifiedName());
        db::Record r(t);
        while (cur.next(r).ok()) {
            QStringList key, values;
            // The key parts come from the table definition, in primary key order, so a DERSALMA1
            // key reads as entry year, unit, department, sequence, course and then year and term.
            for (const db::KeyPart &k : t->primaryKey()->parts)
                key << r.text(t->columns.at(k.column).name);
            for (const db::Column &col : t->columns) {
                QString v;
                // The column is skipped in both snapshots alike, so the positions of the remaining
                // values still match when two lists are compared index by index.
                if (col.name == QLatin1String("SIFRE"))
                    continue;
                // Each type gets a fixed text form, so that equal values always compare equal as
                // text. Decimals are written to the column's scale, giving 3.00 and not 3, and
                // reals to 12 significant digits, as in STDX=19.0438091428.
                switch (col.type) {
                case db::ColumnType::Decimal: v = r.decimal(col.name).toString(col.scale); break;
                case db::ColumnType::Real: v = QString::number(r.value(col.name).toDouble(), 'g', 12); break;
                case db::ColumnType::Date: v = r.date(col.name).toString(Qt::ISODate); break;
                case db::ColumnType::Stamp: v = r.stamp(col.name).toString(Qt::ISODate); break;
                default: v = r.text(col.name);
                }
                // The column name travels with the value, which lets a changed entry explain
                // itself without the table definition.
                values << col.name + QLatin1Char('=') + v;
            }
            out.insert(t->name + QLatin1Char(' ') + key.join(QLatin1Char(' ')), values);
        }
    }
    return out;
}

// What changed from one snapshot to the next: each changed row by its key with its changed
// columns' new values; a new row in full.
QStringList changes(const Snapshot &before, const Snapshot &after)
{
    // Compares two snapshots by key. The result follows the map order, so it can be compared with
    // a fixed list of lines without sorting.
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // For a key that did not exist before, this is an empty list, and value(i) then yields an
        // empty string. No entry equals that, since each begins with its column name, so a new row
        // is listed with all its columns.
        const QStringList old = before.value(it.key());
        QStringList changed;
        for (qsizetype i = 0; i < it->size(); ++i)
            if (old.value(i) != it->at(i))
                changed << it->at(i);
        if (!changed.isEmpty())
            out << it.key() + QStringLiteral(": ") + changed.join(QLatin1Char(' '));
    }
    // The first loop walks the later snapshot and cannot see rows that have vanished; this one
    // reports them, after all the changed and new rows.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            out << it.key() + QStringLiteral(": removed");
    return out;
}

// The run fixture with more of what a unit holds: a second department whose students take
// the relatively graded course (one also in the minor programme) and an article-23 course,
// history rows with a conditional letter, a make-up result and a 100-point mark, a common
// course of unit 00 taken by students of the unit and of another unit, and students of
// several entry years.
void richFixture(Harness &h, Fixture &f)
{
    // The base fixture must come first: the rows below refer to course 0301201 and reuse students
    // 101 to 116 of its class.
    runFixture(h, f);
    f.department(3, 2, QStringLiteral("0302"));
    f.department(4, 1, QStringLiteral("0401"));
    f.department(0, 1, QStringLiteral("0001"));
    // The common course belongs to unit 00 and takes its weights from that unit's parameter row,
    // not from the row of unit 3.
    parameters(f, *h.db, 0, 1);
    offer(f, QStringLiteral("0302105"), 2, 1, "4");
    offer(f, QStringLiteral("0001101"), 1, 1, "2");
    f.offer(QStringLiteral("0302101"), 2010, 1, "3");
    f.offer(QStringLiteral("0302102"), 2010, 2, "5");
    // Six students of department 03/02, each differing in one detail. The index is both the
    // sequence number and the selector of the special case, so changing the loop bounds or the
    // order moves the cases to other students.
    for (int i = 1; i <= 6; ++i) {
        // Odd sequence numbers entered in 2010, even ones in 2009. The two statements after the
        // loop write the resulting years out, so they must agree with this rule: students 1 and 3
        // are of 2010.
        const QString s = ogr(3, 2, i, 2009 + i % 2);
        // Student 6 is registered with "8" instead of "1". The expected rows show GPA figures for
        // this student but no new YHARFNOT, only a new LOG on the course rows.
        f.student(s, i == 6 ? QStringLiteral("8") : QStringLiteral("1"));
        // Student 2 has no final mark. The run recomputes the success mark from the midterm alone,
        // 40 % of 55 = 22, and replaces the 64 entered here; the letter becomes EE with 0.25.
        f.row(s, QStringLiteral("0301201"), Y, 1, "0", QString(), QStringLiteral("I"), marks("55", i == 2 ? "" : "65", 50 + 7 * i));
        // Marks 50 to 75 in an article-23 course of 4 credits, lettered by the mark itself.
        // Student 2 gets DD here and 0.25 in the 3-credit course, so the term average is (4 * 1.00
        // + 3 * 0.25) / 7 = 0.68.
        f.row(s, QStringLiteral("0302105"), Y, 1, "0", QString(), QStringLiteral("I"), marks("40", "70", 45 + 5 * i));
        // Student 3 starts with 1.5 and DC in this course so that the make-up result added after
        // the loop makes a visible difference. Student 4 has the mark 100, the upper end of the
        // permitted range.
        f.row(s, QStringLiteral("0302101"), 2010, 1, i == 3 ? "1.5" : "3", i == 3 ? QStringLiteral("DC") : QStringLiteral("BB"), QStringLiteral("I"),
              marks("60", "70", i == 4 ? 100 : 68));
        // Student 5 has enrolment status M, so the run decides the letter from the mark 60 and
        // changes CC to DC. Student 1 carries the "D" entry and ends with the final letter FE
        // although the row's own letter is CC.
        f.row(s, QStringLiteral("0302102"), 2010, 2, "2", QStringLiteral("CC"), i == 5 ? QStringLiteral("M") : QStringLiteral("I"),
              marks("50", "60", 60, i == 1 ? "D" : ""));
        for (auto [y, t] : {std::pair{2010, 1}, {2010, 2}, {2011, 1}})
            f.operation(s, y, t, QStringLiteral("K01"), QDate(y, t == 1 ? 9 : 2, 10));
    }
    // The make-up result replaces the 1.50 of the course row in the average: 3 credits at 2.00
    // give 6 points and a term average of 2.00, and the final letter becomes CC.
    f.result("butnot", ogr(3, 2, 3, 2010), QStringLiteral("0302101"), 2010, 1, "2", QStringLiteral("CC"));
    // The same student already has a main-programme row of this course and term with 57. The two
    // rows are scored separately within one class: 57 gives a T-score of 43.72 and this 77 gives
    // 54.19.
    f.row(ogr(3, 2, 1, 2010), QStringLiteral("0301201"), Y, 1, "0", QString(), QStringLiteral("I"), marks("70", "80", 77), QStringLiteral("ogr.YANDAL1"));
    // The first 16 students belong to unit 3 and were registered by the base fixture; the last two
    // are of unit 4 and are registered here.
    for (int i = 1; i <= 18; ++i) {
        const QString s = i <= 16 ? ogr(3, 1, 100 + i) : ogr(4, 1, i);
        if (i > 16)
            f.student(s, QStringLiteral("1"));
        // The run of unit 3 takes the 16 rows of its own students, with marks 39 to 99 and the
        // average 69. That is why the expected offer row shows DOGRSAY=16 and SNFORT=69, and why
        // no row of unit 4 appears among the changes.
        f.row(s, QStringLiteral("0001101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("45", "55", 35 + 4 * i));
    }
}

// The changes of the rich fixture's run.
const char *const expectedRunRows = R"(
DERSALMA1 2008 3 1 101 0 1 101 2011 1: HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 101 3 1 201 2011 1: TNOT=34.82 HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 102 0 1 101 2011 1: HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 102 3 1 201 2011 1: TNOT=36.39 HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 103 0 1 101 2011 1: HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 103 3 1 201 2011 1: TNOT=37.96 HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 104 0 1 101 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 104 3 1 201 2011 1: TNOT=39.53 HARFNOT=FF TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 105 0 1 101 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 105 3 1 201 2011 1: TNOT=41.10 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 106 0 1 101 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 106 3 1 201 2011 1: TNOT=42.67 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 107 0 1 101 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 107 3 1 201 2011 1: TNOT=44.24 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 108 0 1 101 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 108 3 1 201 2011 1: TNOT=45.81 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 109 0 1 101 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 109 3 1 201 2011 1: TNOT=47.38 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 110 0 1 101 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 110 3 1 201 2011 1: TNOT=48.95 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 111 0 1 101 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 111 3 1 201 2011 1: TNOT=50.52 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 112 0 1 101 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 112 3 1 201 2011 1: TNOT=52.09 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 113 0 1 101 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 113 3 1 201 2011 1: TNOT=53.66 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 114 0 1 101 2011 1: NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 114 3 1 201 2011 1: TNOT=55.23 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 115 0 1 101 2011 1: NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 115 3 1 201 2011 1: TNOT=56.81 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 116 0 1 101 2011 1: NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=Y3-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 116 3 1 201 2011 1: TNOT=58.38 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 117 3 1 201 2011 1: TNOT=59.95 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 118 3 1 201 2011 1: TNOT=61.52 NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 119 3 1 201 2011 1: TNOT=63.09 NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2008 3 1 120 3 1 201 2011 1: TNOT=64.66 NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
DERSALMA1 2009 3 1 1 3 1 101 2009 1: YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 1 1 3 1 102 2009 2: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 1 1 3 1 104 2009 2: NOT4=3.00 HARFNOT=BB YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 1 1 3 1 201 2011 1: TNOT=62.56 NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 1 2 3 1 101 2010 1: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 2 3 1 201 2011 1: NUMBASNOT=22 NOT4=0.25 HARFNOT=EE TNOTTARIH=2011-03-07 TUSR=T<29-AHMET YHARFNOT=FF LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 2 3 2 101 2010 1: YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 2 3 2 102 2010 2: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 2 3 2 105 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=23-AHMET YHARFNOT=FF LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 4 3 1 201 2011 1: TNOT=54.71 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 4 3 2 101 2010 1: YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 4 3 2 102 2010 2: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 4 3 2 105 2011 1: NOT4=1.50 HARFNOT=DC TNOTTARIH=2011-03-07 TUSR=23-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 6 3 1 201 2011 1: TNOT=62.04 NOT4=3.00 HARFNOT=BB TNOTTARIH=2011-03-07 TUSR=T-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 6 3 2 101 2010 1: LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 6 3 2 102 2010 2: LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2009 3 2 6 3 2 105 2011 1: NOT4=2.50 HARFNOT=CB TNOTTARIH=2011-03-07 TUSR=23-AHMET LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 1 3 1 201 2011 1: TNOT=43.72 NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=FF LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 1 3 2 101 2010 1: YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 1 3 2 102 2010 2: YHARFNOT=FE LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 1 3 2 105 2011 1: NOT4=1.00 HARFNOT=DD TNOTTARIH=2011-03-07 TUSR=23-AHMET YHARFNOT=FF LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 3 3 1 201 2011 1: TNOT=51.05 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 3 3 2 101 2010 1: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 3 3 2 102 2010 2: YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 3 3 2 105 2011 1: NOT4=1.50 HARFNOT=DC TNOTTARIH=2011-03-07 TUSR=23-AHMET YHARFNOT=FF LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 5 3 1 201 2011 1: TNOT=58.38 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 5 3 2 101 2010 1: YHARFNOT=BB LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 5 3 2 102 2010 2: NOT4=1.50 HARFNOT=DC YHARFNOT=DC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DERSALMA1 2010 3 2 5 3 2 105 2011 1: NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=23-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)
DONDERSLER1 0 1 101 2011 1: SNFORT=69 DOGRSAY=16 STDX=19.0438091428 LOG=AHMET&07/03/2011&birnothsp(ortkaydet)
DONDERSLER1 3 1 201 2011 1: SNFORT=69 DOGRSAY=28 STDX=19.1030344691 LOG=AHMET&07/03/2011&birnothsp(ortkaydet)
PARAMETRE1 3 2011 1: KILIT=01 LOG=AHMET&07/03/2011&birnothsp(kilitac)
TSIFRE 3 2011 1: USR=AHMET TARIH=2011-03-07 SAAT=10:00
YANDAL1 2010 3 2 1 3 1 201 2011 1: TNOT=54.19 NOT4=2.00 HARFNOT=CC TNOTTARIH=2011-03-07 TUSR=T-AHMET YHARFNOT=CC LOG=AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)
gano 2009 1 2009 3 1 1: KRETOP=4.00 AOTOP=12.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2009 2 2009 3 1 1: AKTYIL=2009 DONEM=2 KAYYIL=2009 BIRKOD=3 BOLKOD=1 SIRNUM=1 KRETOP=2.00 AOTOP=4.00 DGANO=2.00 AGANO=2.67 USR=AHMET TARIH=2011-03-07 MGANO=2.67 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2009 3 2 2: AKTYIL=2010 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=2 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 MGANO=3.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2009 3 2 4: AKTYIL=2010 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=4 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 MGANO=3.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2009 3 2 6: AKTYIL=2010 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=6 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 MGANO=3.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2010 3 2 1: AKTYIL=2010 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=1 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 MGANO=3.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2010 3 2 3: AKTYIL=2010 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=3 KRETOP=3.00 AOTOP=6.00 DGANO=2.00 AGANO=2.00 USR=AHMET TARIH=2011-03-07 MGANO=2.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 1 2010 3 2 5: AKTYIL=2010 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=5 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=3.00 USR=AHMET TARIH=2011-03-07 MGANO=3.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2009 3 2 2: AKTYIL=2010 DONEM=2 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=2 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.38 USR=AHMET TARIH=2011-03-07 MGANO=2.38 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2009 3 2 4: AKTYIL=2010 DONEM=2 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=4 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.38 USR=AHMET TARIH=2011-03-07 MGANO=2.38 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2009 3 2 6: AKTYIL=2010 DONEM=2 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=6 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.38 USR=AHMET TARIH=2011-03-07 MGANO=2.38 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2010 3 2 1: AKTYIL=2010 DONEM=2 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=1 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.38 USR=AHMET TARIH=2011-03-07 MGANO=2.38 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2010 3 2 3: AKTYIL=2010 DONEM=2 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=3 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.00 USR=AHMET TARIH=2011-03-07 MGANO=2.00 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2010 2 2010 3 2 5: AKTYIL=2010 DONEM=2 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=5 KRETOP=5.00 AOTOP=10.00 DGANO=2.00 AGANO=2.38 USR=AHMET TARIH=2011-03-07 MGANO=2.38 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2009 3 1 1: AKTYIL=2011 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=1 SIRNUM=1 KRETOP=3.00 AOTOP=9.00 DGANO=3.00 AGANO=2.78 USR=AHMET TARIH=2011-03-07 MGANO=2.78 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2009 3 2 2: AKTYIL=2011 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=2 KRETOP=7.00 AOTOP=4.75 DGANO=0.68 AGANO=1.58 USR=AHMET TARIH=2011-03-07 MGANO=1.58 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2009 3 2 4: AKTYIL=2011 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=4 KRETOP=7.00 AOTOP=12.00 DGANO=1.71 AGANO=2.07 USR=AHMET TARIH=2011-03-07 MGANO=2.07 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2009 3 2 6: AKTYIL=2011 DONEM=1 KAYYIL=2009 BIRKOD=3 BOLKOD=2 SIRNUM=6 KRETOP=7.00 AOTOP=19.00 DGANO=2.71 AGANO=2.53 USR=AHMET TARIH=2011-03-07 MGANO=2.53 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2010 3 2 1: AKTYIL=2011 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=1 KRETOP=7.00 AOTOP=7.00 DGANO=1.00 AGANO=1.73 USR=AHMET TARIH=2011-03-07 MGANO=1.73 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2010 3 2 3: AKTYIL=2011 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=3 KRETOP=7.00 AOTOP=12.00 DGANO=1.71 AGANO=1.87 USR=AHMET TARIH=2011-03-07 MGANO=1.87 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
gano 2011 1 2010 3 2 5: AKTYIL=2011 DONEM=1 KAYYIL=2010 BIRKOD=3 BOLKOD=2 SIRNUM=5 KRETOP=7.00 AOTOP=14.00 DGANO=2.00 AGANO=2.20 USR=AHMET TARIH=2011-03-07 MGANO=2.20 LOG=AHMET&07/03/2011&birnothsp(GANOKAYDET)
)";

// A macro and not a function because it declares h and f in the test's own scope. The Harness
// comes first since the Fixture works on its database, and the two are destroyed in reverse order.
// The last line has no semicolon; the call supplies it.
#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("AHMET"), 3);                                                                               \
    Fixture f(*h.db)

// Set-up steps do not stop a test on their own; their errors collect in the Fixture and are
// checked here, after the last step. It has to be a macro because QVERIFY2 returns from the
// function it stands in, which must be the test itself.
#define REQUIRE_FIXTURE(f) QVERIFY2(f.ok(), qPrintable(f.errors()))

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name. Each test builds its own Harness, so no test relies on rows or logins
// left by another.
class TestBirnothsp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test. Several fixtures and checks hash passwords,
    // and the minimal cost keeps that from dominating the running time; the hashes are checked the
    // same way.
    void initTestCase() { setHashCost(HashCost::Minimal); }

    // Walks the password check through its states: no row (unit 9), an open row with a hash (3), a
    // closed row (4) and an open row with a value in clear (6).
    void runPasswordPaths()
    {
        FIXTURE(h, f);
        runPassword(f, *h.db, 3, hashPassword(QStringLiteral("Gizli123")));
        runPassword(f, *h.db, 4, hashPassword(QStringLiteral("Gizli123")), {}, QStringLiteral("10:00")); // closed by SAAT alone
        runPassword(f, *h.db, 6, QStringLiteral("acik45"));                                              // written in clear elsewhere
        REQUIRE_FIXTURE(f);

        QCOMPARE(checkRunPassword(h.ctx, 9, Y, 1, QStringLiteral("x")).message, QStringLiteral("Şifre Kaydınız Yapılmamıştır..."));
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Gizli124")).answer, PasswordAnswer::Wrong);
        // Upper and lower case count, and the user sees the text for a wrong password.
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("gizli123")).message, QStringLiteral("Şifreniz Yanlış Lütfen Kontrol edin..."));
        // Trailing spaces in the typed value are ignored, while any other difference, such as the
        // last digit two lines above, is refused.
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Gizli123   ")).answer, PasswordAnswer::Accepted);
        // The password is compared before the closed state is reported. Only the right one learns
        // that the run was already made; the wrong one for the same closed unit gets Wrong below.
        QCOMPARE(checkRunPassword(h.ctx, 4, Y, 1, QStringLiteral("Gizli123")).message,
                 QStringLiteral("Biriminiz İçin Bağıl Değerlendirme Daha Önce Yapılmıştır."));
        QCOMPARE(checkRunPassword(h.ctx, 4, Y, 1, QStringLiteral("yanlis")).answer, PasswordAnswer::Wrong);

        // A value in clear: a wrong guess leaves it, a match replaces it by its hash.
        QCOMPARE(checkRunPassword(h.ctx, 6, Y, 1, QStringLiteral("ACIK45")).answer, PasswordAnswer::Wrong);
        // The row is read again to show that a wrong guess did not trigger the conversion to a
        // hash.
        QCOMPARE(tsifre(h, 6).text(QStringLiteral("SIFRE")), QStringLiteral("acik45"));
        QCOMPARE(checkRunPassword(h.ctx, 6, Y, 1, QStringLiteral("acik45 ")).answer, PasswordAnswer::Accepted);
        QVERIFY(isPasswordHash(tsifre(h, 6).text(QStringLiteral("SIFRE"))));
        // After the conversion the check goes through the hash. The value had been typed with a
        // trailing space, so this also shows that the space did not become part of the hash.
        QCOMPARE(checkRunPassword(h.ctx, 6, Y, 1, QStringLiteral("acik45")).answer, PasswordAnswer::Accepted);
        QCOMPARE(checkRunPassword(h.ctx, 6, Y, 1, QStringLiteral("acik4")).answer, PasswordAnswer::Wrong);
    }

    // Closing stamps the user, date and time into the password row, and that stamp is what later
    // makes the check answer AlreadyRun.
    void closingTheRun()
    {
        FIXTURE(h, f);
        runPassword(f, *h.db, 3, hashPassword(QStringLiteral("Gizli123")));
        REQUIRE_FIXTURE(f);
        bool closed = false;
        QCOMPARE(closeRun(h.ctx, 3, Y, 1, &closed), QStringList{QStringLiteral("Bağıl Değerlendirme Sona Ermiştir.")});
        QVERIFY(closed);
        const db::Record r = tsifre(h, 3);
        QCOMPARE(r.text(QStringLiteral("USR")), QStringLiteral("AHMET"));
        QCOMPARE(r.date(QStringLiteral("TARIH")), h.ctx.clock.today());
        QCOMPARE(r.text(QStringLiteral("SAAT")), h.ctx.clock.time().toString(QStringLiteral("HH:mm")));
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Gizli123")).answer, PasswordAnswer::AlreadyRun);
        // Unit 5 has no password row. The flag still holds true from the first call, so the next
        // line proves that closeRun sets it to false itself and does not just leave it alone.
        QCOMPARE(closeRun(h.ctx, 5, Y, 1, &closed).first(), QStringLiteral("Bu Döneme Ait Bağıl Değerlendirme Yapılamaz"));
        QVERIFY(!closed);
    }

    // Setting the password is tried first by a unit user, then by the office, with each refusal
    // before the accepted call. Unit 4 is closed from the start and serves as the row that must
    // not change.
    void officeSetsRunPasswords()
    {
        FIXTURE(h, f);
        unitRow(f, *h.db, 3);
        unitRow(f, *h.db, 4);
        runPassword(f, *h.db, 4, hashPassword(QStringLiteral("Eski")), QStringLiteral("VELI"), QStringLiteral("09:30"));
        REQUIRE_FIXTURE(f);
        // The session is still the one of unit 3 from the fixture macro. A unit may not set a run
        // password, not even its own.
        QCOMPARE(setRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Yeni9"), QStringLiteral("Yeni9")), notAllowedNotice());
        login(h, QStringLiteral("OFIS"), 0, QStringLiteral("00"));
        QVERIFY(!setRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Yeni9"), QStringLiteral("Yeni8")).isEmpty());
        QVERIFY(!setRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Uzunsifre12"), QStringLiteral("Uzunsifre12")).isEmpty()); // longer than typed
        // Units 3 and 4 have a unit row and unit 8 has none, so the password pair itself is valid
        // and the refusal comes from the unit.
        QVERIFY(!setRunPassword(h.ctx, 8, Y, 1, QStringLiteral("Yeni9"), QStringLiteral("Yeni9")).isEmpty()); // no such unit
        // An empty text means success. Unit 3 had no password row until now, so this call also
        // covers creating one.
        QCOMPARE(setRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Yeni9"), QStringLiteral("Yeni9")), QString());
        QVERIFY(isPasswordHash(tsifre(h, 3).text(QStringLiteral("SIFRE"))));
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Yeni9")).answer, PasswordAnswer::Accepted);
        // Set again while open; a closed run is never reopened nor given a new password.
        QCOMPARE(setRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Baska7"), QStringLiteral("Baska7")), QString());
        QCOMPARE(checkRunPassword(h.ctx, 3, Y, 1, QStringLiteral("Baska7")).answer, PasswordAnswer::Accepted);
        // The refusal alone would not show that the row was left alone, so the next two lines
        // check that the earlier user and the earlier password are still in place.
        QVERIFY(!setRunPassword(h.ctx, 4, Y, 1, QStringLiteral("Yeni9"), QStringLiteral("Yeni9")).isEmpty());
        QCOMPARE(tsifre(h, 4).text(QStringLiteral("USR")), QStringLiteral("VELI"));
        QVERIFY(verifyPassword(tsifre(h, 4).text(QStringLiteral("SIFRE")), QStringLiteral("Eski")));

        const QList<RunPasswordRow> rows = runPasswordRows(h.ctx);
        // The rows come in unit order: unit 3, created by this test and still open, then unit 4,
        // closed by its stamped user.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0].unit, 3);
        QCOMPARE(rows[0].unitName, QStringLiteral("Birim 3"));
        QVERIFY(!rows[0].closed);
        QVERIFY(rows[1].closed);
        QCOMPARE(rows[1].by, QStringLiteral("VELI"));
    }

    // Only the session matters here, so the test uses a bare Harness without fixture rows. It
    // covers three questions: which mode a login gets, whether the single-course controls are
    // shown, and who is refused altogether.
    void whoRunsAndHow()
    {
        Harness h;
        OGRIS_REQUIRE_DB(h);
        login(h, QStringLiteral("AHMET"), 11, QStringLiteral("00"));
        // The special login is a setting, not a fixed name. It must be set before the login with
        // that name is tested below.
        h.ctx.settings.specialLoginN2 = QStringLiteral("IKINCI");
        QCOMPARE(runMode(h.ctx, RunMode::Unit), RunMode::Unit);
        QVERIFY(!singleCourseControls(h.ctx, RunMode::Unit));
        QVERIFY(singleCourseControls(h.ctx, RunMode::SingleCourse));
        login(h, QStringLiteral("Q"), 0, QStringLiteral("01"));
        // The caller asks for the unit mode and gets the single-course mode: the login overrides
        // the wish.
        QCOMPARE(runMode(h.ctx, RunMode::Unit), RunMode::SingleCourse);
        QVERIFY(singleCourseControls(h.ctx, RunMode::SingleCourse));
        login(h, QStringLiteral("IKINCI"), 5, QStringLiteral("00"));
        QCOMPARE(runMode(h.ctx, RunMode::Unit), RunMode::SingleCourse);
        // Being forced into the single-course mode does not bring its controls along: this login
        // of unit 5 has the mode but not the controls.
        QVERIFY(!singleCourseControls(h.ctx, RunMode::SingleCourse));
        login(h, QStringLiteral("AHMET"), 12, QStringLiteral("02"));
        QVERIFY(!singleCourseControls(h.ctx, RunMode::SingleCourse));
        // An empty text means that the user may run. Status "02" passes, and the loop below then
        // changes nothing but the status, so the refusal can come from no other field.
        QCOMPARE(runRefusal(h.ctx), QString());
        for (const char *ro : {"99", "44", "45", "88", "77", "78"}) {
            h.ctx.kul.STATU = QString::fromLatin1(ro);
            QCOMPARE(runRefusal(h.ctx), notAllowedNotice());
        }
    }

    // Shows which offers of a term reach a unit's list, in what order, with which weights, and
    // which ones turn into messages instead.
    void courseListOfAUnit()
    {
        FIXTURE(h, f);
        f.department(0, 1, QStringLiteral("0001"));
        f.department(1, 1, QStringLiteral("0101"));
        f.department(3, 1, QStringLiteral("0301"));
        f.department(3, 2, QStringLiteral("0302"));
        f.department(4, 1, QStringLiteral("0401"));
        f.department(5, 1, QStringLiteral("0501"));
        f.department(15, 1, QStringLiteral("1501"));
        // Department 40/01 is assigned to "0301", the code of a department of unit 3. Its course
        // 4001101 is therefore expected in the list of unit 3, while 5001101, whose department has
        // its own code, is not.
        f.department(40, 1, QStringLiteral("0301"));
        f.department(50, 1, QStringLiteral("5001"));
        parameters(f, *h.db, 3, 1);
        parameters(f, *h.db, 15, 1);
        // Unit 3 should see the common course of unit 00, its own courses and 4001101; the courses
        // of units 1, 4, 5, 15 and 50 are there to be left out. The numbers 801 and 901 test the
        // choice of weights.
        for (const char *code : {"0001101", "0101101", "0301101", "0301801", "0301901", "0401101", "0501101", "4001101", "5001101", "1501801"})
            offer(f, QString::fromLatin1(code), 1);
        offer(f, QStringLiteral("0302101"), 2);
        // No method is stated for this course, so it must appear as a message and not in the list.
        offer(f, QStringLiteral("0301103"), 0);
        offer(f, QStringLiteral("0301105"), 1, 2); // another term
        REQUIRE_FIXTURE(f);

        CourseList list = loadUnitCourses(h.ctx, Y, 1);
        QStringList codes;
        for (const CourseEntry &e : list.courses)
            codes << e.ders.text();
        // Relatively graded courses come first in code order, then those of article 23: 0302101
        // stands after 4001101 although its code is lower.
        QCOMPARE(codes, (QStringList{"0001101", "0301101", "0301801", "0301901", "4001101", "0302101"}));
        QCOMPARE(list.messages.size(), 2);
        QCOMPARE(list.messages[0], QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı")); // unit 00 has no row
        QVERIFY(list.messages[1].startsWith(QStringLiteral("0301103 kodlu dersin sınav değerlendirme şekli belirtilmemiş")));
        const CourseEntry *common = findCourse(list.courses, QStringLiteral("0001101"));
        // The common course stays in the list without weights when its unit has no parameter row.
        // The flag is what tells this apart from weights that were read.
        QVERIFY(!common->weightsRead);
        const CourseEntry *plain = findCourse(list.courses, QStringLiteral("0301101"));
        QVERIFY(plain->weightsRead);
        QCOMPARE(plain->DRST, QStringLiteral("BG"));
        QCOMPARE(plain->BOLUM, QStringLiteral("0301  Bölüm 31"));
        QCOMPARE(plain->weights.VPAR, QStringLiteral("40"));
        QCOMPARE(plain->weights.FPAR, QStringLiteral("60"));
        // Courses numbered 8xx take the H weights 30/70/70 of the same parameter row; 0301901
        // below shows that 9xx goes back to the general ones.
        const CourseEntry *prep = findCourse(list.courses, QStringLiteral("0301801"));
        QCOMPARE(prep->weights.VPAR, QStringLiteral("30"));
        QCOMPARE(prep->weights.FPAR, QStringLiteral("70"));
        QCOMPARE(prep->weights.BPAR, QStringLiteral("70"));
        QCOMPARE(findCourse(list.courses, QStringLiteral("0301901"))->weights.VPAR, QStringLiteral("40"));
        QCOMPARE(findCourse(list.courses, QStringLiteral("0302101"))->DRST, QStringLiteral("23"));

        // Unit 15 keeps the general weights for its 8xx courses.
        login(h, QStringLiteral("AHMET"), 15);
        // Assigning the list anew invalidates the pointers found in the old one, so nothing above
        // may be used from here on and the course is looked up again.
        list = loadUnitCourses(h.ctx, Y, 1);
        const CourseEntry *own = findCourse(list.courses, QStringLiteral("1501801"));
        QVERIFY(own);
        // With the same rule as for unit 3 this would be 30, the H weight, since the parameter row
        // is built alike for both units.
        QCOMPARE(own->weights.VPAR, QStringLiteral("40"));
    }

    // Builds one course per status and compares the status and figures of the check with a table,
    // then the totals over the whole list.
    void completenessCheck()
    {
        FIXTURE(h, f);
        f.department(3, 1, QStringLiteral("0301"));
        f.department(4, 1, QStringLiteral("0401"));
        f.department(0, 1, QStringLiteral("0001"));
        // The first five fields describe the rows to create and the rest what the check must
        // report: the status, the number of rows (OS), N50, which is 20 for a class of 60s and 0
        // for a class of 3s, and YZD, the percentage of rows with a mark.
        struct Case {
            const char *code;
            int method;
            int rows;
            int basnot;
            int tnot;
            const char *status;
            int os, n50, yzd;
        };
        // The same class of 60s gives X without T-scores and + with them. Ten students or method 2
        // give "23" whatever the T-scores are, and a mark as low as 3 still counts as entered.
        const Case cases[] = {
            {"0301101", 1, 0, 0, 0, "O", 0, 0, 0},      {"0301102", 1, 20, 0, 0, "-", 20, 0, 0},
            {"0301103", 1, 20, 60, 0, "X", 20, 20, 100}, {"0301104", 1, 20, 60, 55, "+", 20, 20, 100},
            {"0301105", 1, 10, 60, 55, "23", 10, 10, 100}, {"0301106", 2, 20, 60, 0, "23", 20, 20, 100},
            {"0301107", 1, 20, 3, 0, "X", 20, 0, 100},
        };
        // The sequence runs on across the courses, so each student number occurs once. That lets
        // the T-score update below select its row by SIRNUM alone; restarting at 1 for each course
        // would change rows of the others.
        int seq = 1;
        for (const Case &k : cases) {
            offer(f, QString::fromLatin1(k.code), k.method);
            for (int i = 0; i < k.rows; ++i, ++seq) {
                f.row(ogr(3, 1, seq), QString::fromLatin1(k.code), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", k.basnot));
                if (k.tnot)
                    f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = ? WHERE SIRNUM = ?"), {k.tnot, seq});
            }
        }
        // "?": marks entered, one row with a T-score and no mark.
        offer(f, QStringLiteral("0301108"), 1);
        for (int i = 0; i < 20; ++i)
            f.row(ogr(3, 1, 300 + i), QStringLiteral("0301108"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", 60));
        // Sequence 330 lies outside the ranges used elsewhere in this test, so the update after it
        // reaches exactly this row.
        f.row(ogr(3, 1, 330), QStringLiteral("0301108"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", 0));
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = 50 WHERE SIRNUM = 330"));
        // A common course counts the rows of the unit's students only; rows of status A never.
        offer(f, QStringLiteral("0001101"), 1);
        for (int i = 0; i < 20; ++i)
            f.row(ogr(3, 1, 400 + i), QStringLiteral("0001101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", 70));
        // Five rows of unit 4 and one of status A are added to the 20 that count. The expected OS
        // of 20 fails if either kind slips in.
        for (int i = 0; i < 5; ++i)
            f.row(ogr(4, 1, 400 + i), QStringLiteral("0001101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", 70));
        f.row(ogr(3, 1, 450), QStringLiteral("0001101"), Y, 1, "0", QString(), QStringLiteral("A"), marks("", "", 70));
        parameters(f, *h.db, 3, 1);
        REQUIRE_FIXTURE(f);

        CourseList list = loadUnitCourses(h.ctx, Y, 1);
        CheckCounters n;
        // The check writes its results into the entries of the list, so the lookups below must
        // come after it.
        QVERIFY(checkCourses(h.ctx, list.courses, &n).ok());
        for (const Case &k : cases) {
            const CourseEntry *e = findCourse(list.courses, QString::fromLatin1(k.code));
            QVERIFY2(e, k.code);
            QCOMPARE(e->ST, QString::fromLatin1(k.status));
            QCOMPARE(e->OS, k.os);
            QCOMPARE(e->N50, k.n50);
            QCOMPARE(e->YZD, k.yzd);
        }
        QCOMPARE(findCourse(list.courses, QStringLiteral("0301108"))->ST, QStringLiteral("?"));
        const CourseEntry *common = findCourse(list.courses, QStringLiteral("0001101"));
        QCOMPARE(common->OS, 20);
        QCOMPARE(common->ST, QStringLiteral("X"));
        // Seven courses from the table plus 0301108 and 0001101. The counters below add up to 10
        // and not 9 because they overlap: a course shown as "23" is also counted by its marks and
        // T-scores, 0301105 under plus and 0301106 under X.
        QCOMPARE(n.listed, 9);
        QCOMPARE(n.O, 1);
        QCOMPARE(n.minus, 1);
        QCOMPARE(n.X, 4);    // 0301103, 0301106, 0301107, the common course
        QCOMPARE(n.plus, 3); // 0301104, 0301105, 0301108
        QCOMPARE(n.art23, 1);
    }

    void singleCourseRefusals_data()
    {
        // The code column packs the three typed fields, separated by bars, and the test splits
        // them again. Messages are compared by their beginning, an empty one meaning that the
        // course is accepted, and listed is the size of the resulting list.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("listed");
        QTest::newRow("empty code") << "AHMET" << true << "  |  |" << "Lütfen ders kodunu girin..." << 0;
        QTest::newRow("letters in the code") << "AHMET" << true << "11|0a|158" << "Lütfen ders kodunu girin..." << 0;
        QTest::newRow("not ticked") << "AHMET" << false << "11|01|158" << "Dersi Değerlendiri işaretleyin lütfen..." << 0;
        QTest::newRow("other unit") << "AHMET" << true << "12|01|158" << "Bu derse erişim hakkınız yok..." << 0;
        // The fixture offers no 1101157, so this refusal has to come from the typed number before
        // any offer is looked up.
        QTest::newRow("not an internship") << "AHMET" << true << "11|01|157" << "Burada sadece staj dersleri değerlendirilir..." << 0;
        // The department is typed as "1" without its leading zero and still finds course 1101158.
        QTest::newRow("internship") << "AHMET" << true << "11|1|158" << "" << 1;
        // The login Q passes both limits that stop the unit user above: the foreign unit and the
        // number that is not an internship.
        QTest::newRow("Q: any course") << "Q" << true << "12|01|157" << "" << 1;
        QTest::newRow("Q: no method") << "Q" << true << "12|01|159" << "1201159 kodlu dersin sınav değerlendirme şekli belirtilmemiş" << 0;
        QTest::newRow("Q: unit without parameters") << "Q" << true << "13|01|101" << "Parametre Tablosunda Biriminiz Kaydı Bulunumadı" << 0;
    }
    // Each data row gets a fresh database with the same offers; only the user, the tick and the
    // typed code differ.
    void singleCourseRefusals()
    {
        QFETCH(QString, name);
        QFETCH(bool, ticked);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(int, listed);
        FIXTURE(h, f);
        // Replaces the session of unit 3 set by the fixture macro; the refusals for a foreign unit
        // are measured against unit 11.
        login(h, name, 11, QStringLiteral("00"));
        f.department(11, 1, QStringLiteral("1101"));
        f.department(12, 1, QStringLiteral("1201"));
        f.department(13, 1, QStringLiteral("1301"));
        parameters(f, *h.db, 11, 1);
        // Unit 13 has a department and an offer but no parameter row, which is the one thing its
        // data row tests.
        parameters(f, *h.db, 12, 1);
        offer(f, QStringLiteral("1101158"), 1);
        offer(f, QStringLiteral("1201157"), 2);
        offer(f, QStringLiteral("1201159"), 0);
        offer(f, QStringLiteral("1301101"), 1);
        REQUIRE_FIXTURE(f);
        const QStringList parts = code.split(QLatin1Char('|'));
        const CourseList list = loadSingleCourse(h.ctx, {ticked, parts[0], parts[1], parts[2], Y, 1});
        QCOMPARE(list.courses.size(), listed);
        if (message.isEmpty()) {
            QVERIFY(list.messages.isEmpty());
            // Here BOLUM is the department name alone, without the code in front that the unit's
            // list shows. The added "1" is the department number, so unit 11 gives "Bölüm 111".
            QCOMPARE(list.courses[0].BOLUM, QStringLiteral("Bölüm %1").arg(list.courses[0].ders.DBIRKOD) + QStringLiteral("1"));
            QVERIFY(list.courses[0].weightsRead);
        } else {
            // value(0) gives an empty text when there is no message, so a missing refusal fails
            // the comparison instead of reading past the end of the list.
            QVERIFY2(list.messages.value(0).startsWith(message), qPrintable(list.messages.value(0)));
        }
        // Checked for each data row: a course without a stated method sets stop, the other
        // refusals and the accepted courses do not.
        QCOMPARE(list.stop, message.contains(QStringLiteral("belirtilmemiş")));
    }

    // The stores of a relatively graded course: markers, T-scores, the offer's figures and
    // the minor-programme rows.
    void storesOfARelativeCourse()
    {
        // A class of 20 plus four special students: a very low mark, a minor-programme row, a
        // minor-programme row with "G", and a frozen student. The course is graded directly,
        // without the rest of the run, so the stores can be looked at on their own.
        FIXTURE(h, f);
        f.department(3, 1, QStringLiteral("0301"));
        parameters(f, *h.db, 3, 1);
        letterTable(f);
        offer(f, QStringLiteral("0301101"), 1);
        classOf(f, QStringLiteral("0301101"), 20, 1);
        const QString low = ogr(3, 1, 50), minor = ogr(3, 1, 51), minorSG = ogr(3, 1, 52), frozen = ogr(3, 1, 53);
        f.student(low, QStringLiteral("1"));
        f.row(low, QStringLiteral("0301101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("40", "30", 3));
        f.student(minor, QStringLiteral("1"));
        f.row(minor, QStringLiteral("0301101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("50", "50", 80), QStringLiteral("ogr.YANDAL1"));
        f.student(minorSG, QStringLiteral("1"));
        f.row(minorSG, QStringLiteral("0301101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "G", 0), QStringLiteral("ogr.YANDAL1"));
        f.student(frozen, QStringLiteral("1"));
        f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 53"));
        // The frozen student has a mark of 90 and the letter AA beforehand. If the row took part,
        // it would raise both the row count and N, and its TUSR would be filled.
        f.row(frozen, QStringLiteral("0301101"), Y, 1, "0", QStringLiteral("AA"), QStringLiteral("I"), marks("50", "50", 90));
        REQUIRE_FIXTURE(f);

        CourseList list = loadUnitCourses(h.ctx, Y, 1);
        QVERIFY(checkCourses(h.ctx, list.courses, nullptr).ok());
        // X, marks without T-scores, is the status under which grading computes and stores new
        // T-scores, which the checks below depend on.
        QCOMPARE(list.courses[0].ST, QStringLiteral("X"));
        const CourseOutcome out = gradeCourse(h.ctx, list.courses[0], LetterTable::load(*h.db));
        QVERIFY2(out.graded, qPrintable(out.failure));
        // 20 of the class, the low mark and the two minor-programme rows make 23. Only 21 of them
        // enter the figures: the rows with the marks 3 and 0 are lettered but do not influence
        // average and deviation.
        QCOMPARE(out.rows.size(), 23); // the frozen student takes no part
        QCOMPARE(out.figures.N, 21);

        const QString log = QStringLiteral("AHMET&07/03/2011&BIRNOTHSP(TNKAYDET)");
        // Student 20 has the highest mark of the class, 40 + 19 * 3 = 97, so the T-score must lie
        // above 50, the value of an average student.
        const db::Record top = courseRow(h, ogr(3, 1, 20), QStringLiteral("0301101"));
        QCOMPARE(top.text(QStringLiteral("TUSR")), QStringLiteral("T-AHMET"));
        QVERIFY(top.decimal(QStringLiteral("TNOT")) > Decimal(50));
        QCOMPARE(top.text(QStringLiteral("LOG")), log);
        QCOMPARE(top.date(QStringLiteral("TNOTTARIH")), h.ctx.clock.today());
        // Looks the letter up again from the stored T-score and the class average. The lookup
        // returns a longer text with the letter at positions 6 and 7, hence the mid(6, 2).
        QCOMPARE(LetterTable::load(*h.db).letter(out.figures.average, top.decimal(QStringLiteral("TNOT"))).mid(6, 2),
                 top.text(QStringLiteral("HARFNOT")));
        const db::Record three = courseRow(h, low, QStringLiteral("0301101"));
        // A row below the limit gets its own marker, an empty T-score and a letter taken from the
        // mark, not from the letter table of the class.
        QCOMPARE(three.text(QStringLiteral("TUSR")), QStringLiteral("T<29-AHMET"));
        QCOMPARE(three.decimal(QStringLiteral("TNOT")), Decimal());
        QCOMPARE(three.text(QStringLiteral("HARFNOT")), QStringLiteral("EE"));
        const db::Record m = courseRow(h, minor, QStringLiteral("0301101"), QStringLiteral("ogr.YANDAL1"));
        QVERIFY(!m.text(QStringLiteral("HARFNOT")).isEmpty());
        // In the minor programme the final letter is written together with the letter during
        // grading. Main-programme rows get theirs later, in the GPA stage.
        QCOMPARE(m.text(QStringLiteral("YHARFNOT")), m.text(QStringLiteral("HARFNOT")));
        QCOMPARE(m.text(QStringLiteral("TUSR")), QStringLiteral("T-AHMET"));
        const db::Record sg = courseRow(h, minorSG, QStringLiteral("0301101"), QStringLiteral("ogr.YANDAL1"));
        QCOMPARE(sg.text(QStringLiteral("HARFNOT")), QStringLiteral("FF"));
        QCOMPARE(sg.text(QStringLiteral("YHARFNOT")), QStringLiteral("FF"));
        QCOMPARE(sg.decimal(QStringLiteral("TNOT")), Decimal());
        QCOMPARE(courseRow(h, frozen, QStringLiteral("0301101")).text(QStringLiteral("TUSR")), QString());

        // The class figures are kept on the offer, so the row is read by the offer's key: course
        // code, year and term.
        db::Record o(h.db->table(QStringLiteral("ogr.DONDERSLER1")));
        o.set(QStringLiteral("DBIRKOD"), 3).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 101).set(QStringLiteral("AKTYIL"), Y)
            .set(QStringLiteral("DONEM"), 1);
        QVERIFY(h.db->get(o).ok());
        QCOMPARE(o.value(QStringLiteral("DOGRSAY")).toInt(), 21);
        // Stored and computed figures are compared as doubles, because the columns hold reals
        // while the outcome holds decimals.
        QCOMPARE(o.value(QStringLiteral("SNFORT")).toDouble(), out.figures.average.toDouble());
        QCOMPARE(o.value(QStringLiteral("STDX")).toDouble(), out.figures.deviation.toDouble());
        QCOMPARE(o.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&birnothsp(ortkaydet)"));
    }

    // Grades four courses of different status one after the other and checks what each kind of
    // store writes and what it leaves as it was.
    void storesByCourseStatus()
    {
        FIXTURE(h, f);
        f.department(3, 1, QStringLiteral("0301"));
        f.department(0, 1, QStringLiteral("0001"));
        parameters(f, *h.db, 3, 1);
        parameters(f, *h.db, 0, 1);
        letterTable(f);
        offer(f, QStringLiteral("0301101"), 1); // "?": one T-score without a mark
        classOf(f, QStringLiteral("0301101"), 20, 1);
        f.student(ogr(3, 1, 99), QStringLiteral("1"));
        f.row(ogr(3, 1, 99), QStringLiteral("0301101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("", "", 0));
        // The condition is the course number alone, and the common course 0001101 added below has
        // number 101 too. The update must therefore run before those rows exist, or they would get
        // a T-score and the check for an empty TNOT would fail.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = 45, TUSR = 'ESKI' WHERE DKOD = 101"));
        offer(f, QStringLiteral("0301102"), 1); // a small class: "23"
        classOf(f, QStringLiteral("0301102"), 10, 101);
        // Recognisable values that no class here would produce; if they are still there after
        // grading, the offer was not rewritten.
        f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET SNFORT = 1, DOGRSAY = 1 WHERE DKOD = 102"));
        offer(f, QStringLiteral("0001101"), 1); // a common course
        // Students 1 to 20 were registered with the class of 0301101 above, so this adds only
        // their course rows.
        for (int i = 0; i < 20; ++i)
            f.row(ogr(3, 1, 1 + i), QStringLiteral("0001101"), Y, 1, "0", QString(), QStringLiteral("I"), marks("50", "50", 40 + 3 * i));
        offer(f, QStringLiteral("0301103"), 2); // article 23
        classOf(f, QStringLiteral("0301103"), 3, 201);
        // Student 202 has a main-programme row from classOf as well; this second row of the same
        // course lies in the minor-programme table.
        f.row(ogr(3, 1, 202), QStringLiteral("0301103"), Y, 1, "0", QString(), QStringLiteral("I"), marks("80", "G", 0), QStringLiteral("ogr.YANDAL1"));
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET TNOT = 33 WHERE DKOD = 103"));
        REQUIRE_FIXTURE(f);

        CourseList list = loadUnitCourses(h.ctx, Y, 1);
        QVERIFY(checkCourses(h.ctx, list.courses, nullptr).ok());
        const LetterTable table = LetterTable::load(*h.db);
        QCOMPARE(findCourse(list.courses, QStringLiteral("0301101"))->ST, QStringLiteral("?"));
        QVERIFY(gradeCourse(h.ctx, *findCourse(list.courses, QStringLiteral("0301101")), table).graded);
        const db::Record q = courseRow(h, ogr(3, 1, 5), QStringLiteral("0301101"));
        // With status "?" the existing T-scores stand: neither TNOT nor the user who stored it is
        // replaced, and grading adds only the letter.
        QCOMPARE(q.decimal(QStringLiteral("TNOT")), Decimal(45));
        QCOMPARE(q.text(QStringLiteral("TUSR")), QStringLiteral("ESKI"));
        QVERIFY(!q.text(QStringLiteral("HARFNOT")).isEmpty());

        QCOMPARE(findCourse(list.courses, QStringLiteral("0301102"))->ST, QStringLiteral("23"));
        QVERIFY(gradeCourse(h.ctx, *findCourse(list.courses, QStringLiteral("0301102")), table).graded);
        const db::Record small = courseRow(h, ogr(3, 1, 105), QStringLiteral("0301102"));
        QCOMPARE(small.text(QStringLiteral("TUSR")), QStringLiteral("23-AHMET"));
        // Student 105 is the fifth of the class, with 40 + 4 * 3 = 52.
        QCOMPARE(small.text(QStringLiteral("HARFNOT")), QStringLiteral("DD")); // the absolute letter of 52
        db::Record o(h.db->table(QStringLiteral("ogr.DONDERSLER1")));
        o.set(QStringLiteral("DBIRKOD"), 3).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 102).set(QStringLiteral("AKTYIL"), Y)
            .set(QStringLiteral("DONEM"), 1);
        QVERIFY(h.db->get(o).ok());
        QCOMPARE(o.value(QStringLiteral("DOGRSAY")).toInt(), 1); // figures of 15 students or fewer are not kept

        QVERIFY(gradeCourse(h.ctx, *findCourse(list.courses, QStringLiteral("0001101")), table).graded);
        const db::Record common = courseRow(h, ogr(3, 1, 20), QStringLiteral("0001101"));
        // Rows of a common course get a marker of their own, with the number of the unit that ran
        // it. Their letter comes from the T-score, but the T-score is not stored.
        QCOMPARE(common.text(QStringLiteral("TUSR")), QStringLiteral("Y3-AHMET"));
        QCOMPARE(common.decimal(QStringLiteral("TNOT")), Decimal());

        QVERIFY(gradeCourse(h.ctx, *findCourse(list.courses, QStringLiteral("0301103")), table).graded);
        const db::Record a23 = courseRow(h, ogr(3, 1, 201), QStringLiteral("0301103"));
        QCOMPARE(a23.text(QStringLiteral("TUSR")), QStringLiteral("23-AHMET"));
        // The T-score set by the fixture is still there: the article-23 store writes letter and
        // marker and leaves TNOT alone.
        QCOMPARE(a23.decimal(QStringLiteral("TNOT")), Decimal(33));
        QCOMPARE(a23.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&BIRNOTHSP(basnotla)"));
        const db::Record a23minor = courseRow(h, ogr(3, 1, 202), QStringLiteral("0301103"), QStringLiteral("ogr.YANDAL1"));
        // The entered success mark was 0. The "G" in the final contributes nothing, so the mark is
        // recomputed from the midterm alone: 40 % of 80 = 32, which is ED.
        QCOMPARE(a23minor.decimal(QStringLiteral("NUMBASNOT")), Decimal(32));
        QCOMPARE(a23minor.text(QStringLiteral("HARFNOT")), QStringLiteral("ED"));
        QCOMPARE(a23minor.text(QStringLiteral("YHARFNOT")), QStringLiteral("ED"));
    }

    void lockRelease_data()
    {
        // The lock code has one position per term, and releasing a term sets its position to 0. In
        // the last row the code is one character short for term 2, so the release must also extend
        // it, from "1" to "10".
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("term 1") << 1 << "11" << "01";
        QTest::newRow("term 2") << 2 << "11" << "10";
        QTest::newRow("short code") << 2 << "1" << "10";
    }
    // Releases the lock of the user's own unit, reads the row back, then tries a year without a
    // parameter row.
    void lockRelease()
    {
        QFETCH(int, term);
        QFETCH(QString, before);
        QFETCH(QString, after);
        FIXTURE(h, f);
        parameters(f, *h.db, 3, term, before);
        REQUIRE_FIXTURE(f);
        QCOMPARE(releaseLock(h.ctx, Y, term), QString());
        db::Record r(h.db->table(QStringLiteral("ogr.PARAMETRE1")));
        r.set(QStringLiteral("BIRKODU"), 3).set(QStringLiteral("AKTYIL"), Y).set(QStringLiteral("DONEM"), term);
        QVERIFY(h.db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("KILIT")), after);
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&birnothsp(kilitac)"));
        // The missing row is reported as a text and nothing is created; success, by contrast, is
        // the empty text above.
        QCOMPARE(releaseLock(h.ctx, Y + 1, term), QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı"));
    }
    void wholeUnitRun()
    {
        // Runs grading, lock release, GPA stage and closing together, then checks each stage by
        // reading its table.
        FIXTURE(h, f);
        runFixture(h, f);
        REQUIRE_FIXTURE(f);
        QList<LetterEntry> letters;
        const RunReport r = unitRun(h, &letters);
        QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join(QLatin1Char('\n'))));
        QVERIFY(r.lockReleased);
        QVERIFY(r.gpaStage);
        QVERIFY(r.closed);
        QCOMPARE(tsifre(h, 3).text(QStringLiteral("USR")), QStringLiteral("AHMET"));
        QCOMPARE(r.messages.last(), QStringLiteral("Bağıl Değerlendirme Sona Ermiştir."));

        // GPA rows of the registered terms up to the run term; 2010 and the later spring none.
        const db::Record g1 = gano(h, A, 2009, 1), g2 = gano(h, A, 2009, 2), g3 = gano(h, A, Y, 1);
        QVERIFY(g1.isValid() && g2.isValid() && g3.isValid());
        // The fixture has no registration of A in 2010, so that year gets no row; 2011/2 has a
        // registration but lies after the run term.
        QVERIFY(!gano(h, A, 2010, 1).isValid());
        QVERIFY(!gano(h, A, Y, 2).isValid());
        // One course of 4 credits at 3.00: KRETOP is 4 and the term average is the grade itself.
        QCOMPARE(g1.decimal(QStringLiteral("KRETOP")), Decimal(4));
        QCOMPARE(g1.decimal(QStringLiteral("DGANO")), Decimal(3));
        QCOMPARE(g1.decimal(QStringLiteral("MGANO")), d("1.23")); // an earlier term keeps its stored value
        QCOMPARE(g2.decimal(QStringLiteral("DGANO")), Decimal(2));
        QCOMPARE(g2.decimal(QStringLiteral("AGANO")), d("2.67"));  // (12 + 4) / 6
        QCOMPARE(g2.decimal(QStringLiteral("MGANO")), d("2.67"));  // no stored row: computed up to the term
        QCOMPARE(g2.text(QStringLiteral("USR")), QStringLiteral("AHMET"));
        QCOMPARE(g2.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&birnothsp(GANOKAYDET)"));
        const db::Record graded = courseRow(h, A, QStringLiteral("0301201"));
        // The grade from relative grading is read from the row and not written as a number,
        // because it depends on the figures of the whole class.
        const Decimal four = graded.decimal(QStringLiteral("NOT4"));
        QCOMPARE(g3.decimal(QStringLiteral("DGANO")), four);
        // 16 points from the two terms of 2009 plus 3 credits at the new grade, over 4 + 2 + 3 = 9
        // credits. A grade of 3.00 would give 25 / 9 = 2.78.
        QCOMPARE(g3.decimal(QStringLiteral("AGANO")), ((Decimal(16) + Decimal(3) * four) / Decimal(9)).rounded(2));
        QCOMPARE(g3.decimal(QStringLiteral("MGANO")), g3.decimal(QStringLiteral("AGANO")));
        // The frozen student: letters, no GPA rows.
        QVERIFY(!gano(h, F, 2010, 1).isValid());
        QCOMPARE(courseRow(h, F, QStringLiteral("0301101"), QStringLiteral("ogr.DERSALMA1"), 2010).text(QStringLiteral("YHARFNOT")), QStringLiteral("CC"));

        // Final letters of the registered terms; enrolment status M takes the decided letter.
        const db::Record r1 = courseRow(h, A, QStringLiteral("0301101"), QStringLiteral("ogr.DERSALMA1"), 2009, 1);
        QCOMPARE(r1.text(QStringLiteral("YHARFNOT")), QStringLiteral("BB"));
        QCOMPARE(r1.text(QStringLiteral("LOG")), QStringLiteral("AHMET&07/03/2011&BIRNOTHSP(HNKAYDET)"));
        // This row had a mark of 80 and no letter. The decided letter goes into HARFNOT and NOT4
        // as well, not just into the final letter.
        const db::Record m = courseRow(h, A, QStringLiteral("0301104"), QStringLiteral("ogr.DERSALMA1"), 2009, 2);
        QCOMPARE(m.text(QStringLiteral("HARFNOT")), QStringLiteral("BB"));
        QCOMPARE(m.decimal(QStringLiteral("NOT4")), Decimal(3));
        QCOMPARE(graded.text(QStringLiteral("YHARFNOT")), graded.text(QStringLiteral("HARFNOT")));
        QCOMPARE(courseRow(h, A, QStringLiteral("0301202"), QStringLiteral("ogr.DERSALMA1"), Y, 2).text(QStringLiteral("YHARFNOT")), QString());
        // The letters handed to the callback must match both the count in the report and, in the
        // loop below, the stored rows. The list entries may carry trailing blanks, so they are
        // trimmed before the comparison.
        QCOMPARE(letters.size(), r.gpa.letterRows);
        QVERIFY(!letters.isEmpty());
        for (const LetterEntry &e : letters)
            QCOMPARE(courseRow(h, e.OGR_NUM, e.DER_KOD, QStringLiteral("ogr.DERSALMA1"), e.AKTYIL, e.DONEM).text(QStringLiteral("YHARFNOT")),
                     rtrim(e.YHARFNOT));

        // The lock of the run term is released.
        db::Record p(h.db->table(QStringLiteral("ogr.PARAMETRE1")));
        p.set(QStringLiteral("BIRKODU"), 3).set(QStringLiteral("AKTYIL"), Y).set(QStringLiteral("DONEM"), 1);
        QVERIFY(h.db->get(p).ok());
        QCOMPARE(p.text(QStringLiteral("KILIT")), QStringLiteral("01"));

        // A second run skips the graded course.
        CourseList again = loadUnitCourses(h.ctx, Y, 1);
        QVERIFY(checkCourses(h.ctx, again.courses, nullptr).ok());
        // The status turns from X to + because the rows now hold T-scores; it is computed from the
        // stored rows, so a freshly loaded list is needed to see it.
        QCOMPARE(findCourse(again.courses, QStringLiteral("0301201"))->ST, QStringLiteral("+"));
    }

    // The run of unit 0 grades and releases its lock but must neither recompute GPAs nor close a
    // run.
    void unitZeroRunsWithoutGpaStage()
    {
        FIXTURE(h, f);
        runFixture(h, f);
        // The lock released below is the one of unit 0, so that unit needs a parameter row of its
        // own; the base fixture adds one for unit 3 only.
        parameters(f, *h.db, 0, 1);
        f.exec(QStringLiteral("UPDATE ogr.BOLUM1 SET ESDBLKD = '0001'"));
        REQUIRE_FIXTURE(f);
        // The login must change before unitRun, because the course list, the lock and the stages
        // of the run all follow the unit in the session.
        login(h, QStringLiteral("AHMET"), 0);
        const RunReport r = unitRun(h);
        QVERIFY(!r.gpaStage);
        QVERIFY(!r.closed);
        QVERIFY(r.lockReleased);
        QVERIFY(!gano(h, A, Y, 1).isValid());
    }

    // A course that cannot be stored is rolled back and named; a unit run stays open, and a
    // single-course run is not called done.
    void failingCourseIsRolledBackAndLeavesTheRunOpen_data()
    {
        // Both modes meet the same failing course; the unit run has a second, sound course beside
        // it.
        QTest::addColumn<bool>("singleCourse");
        QTest::newRow("unit run") << false;
        QTest::newRow("single-course run") << true;
    }
    // The failure is built into the database, so the run meets it while writing and has to undo
    // what it had already stored for that course.
    void failingCourseIsRolledBackAndLeavesTheRunOpen()
    {
        QFETCH(bool, singleCourse);
        FIXTURE(h, f);
        runFixture(h, f);
        offer(f, QStringLiteral("0301301"), 1, 1, "3");
        classOf(f, QStringLiteral("0301301"), 20, 301);
        // A letter that no grading produces, so that a row left as it was can be told from one
        // written again.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET HARFNOT = 'ZZ' WHERE DKOD = 301"));
        // From here on, writes to rows of course 301 fail. It has to follow the fixture's own
        // inserts and updates of those rows, which would fail as well.
        f.failWrites(QStringLiteral("ogr.DERSALMA1"), QStringLiteral("DKOD"), 301);
        REQUIRE_FIXTURE(f);
        RunReport r;
        if (singleCourse) {
            CourseList list = loadUnitCourses(h.ctx, Y, 1);
            checkCourses(h.ctx, list.courses, nullptr);
            const CourseEntry *course = findCourse(list.courses, QStringLiteral("0301301"));
            QVERIFY(course);
            // The list is cut down to the one failing course by copying its entry, with the status
            // the check has just filled in.
            const QVector<CourseEntry> one{*course};
            RunRequest req;
            req.mode = RunMode::SingleCourse;
            req.year = Y;
            req.term = 1;
            req.windowYear = Y;
            r = runRelativeGrading(h.ctx, one, req);
        } else {
            r = unitRun(h);
        }
        QVERIFY(!r.closed);
        // The failure begins with the course code, so the user can see which course has to be
        // graded again.
        QVERIFY(r.failures.first().startsWith(QStringLiteral("0301301 : ")));
        QVERIFY(r.messages.last().startsWith(QStringLiteral("Bağıl değerlendirme tamamlanamadı")));
        QVERIFY(!r.messages.contains(QStringLiteral("işlem tamamlandı.")));
        // The checks below concern the password row and the second course, which only the unit run
        // has to do with.
        if (singleCourse)
            return;
        QCOMPARE(tsifre(h, 3).text(QStringLiteral("USR")), QString());
        // The old letter and the empty TUSR together show that nothing of the failed course was
        // kept.
        QCOMPARE(courseRow(h, ogr(3, 1, 305), QStringLiteral("0301301")).text(QStringLiteral("HARFNOT")), QStringLiteral("ZZ"));
        QCOMPARE(courseRow(h, ogr(3, 1, 305), QStringLiteral("0301301")).text(QStringLiteral("TUSR")), QString());
        // The other course was stored all the same: the rollback covers one course and not the
        // run.
        QCOMPARE(courseRow(h, ogr(3, 1, 105), QStringLiteral("0301201")).text(QStringLiteral("TUSR")).left(2), QStringLiteral("T-"));
    }

    // The counterpart for the GPA stage: one student's writes fail, and that student alone keeps
    // the old values.
    void failingStudentKeepsOldValuesAndLeavesTheRunOpen()
    {
        FIXTURE(h, f);
        runFixture(h, f);
        // A student with a registration but no courses, to show that the stage goes on to others
        // after a failure.
        f.student(StudentNumber{2010, 3, 1, 7}.text(), QStringLiteral("1"));
        f.operation(StudentNumber{2010, 3, 1, 7}.text(), 2010, 1, QStringLiteral("K01"), QDate(2010, 9, 10));
        // The rule matches sequence number 1 in the GPA table, which is student A; the student
        // added above has 7. It is set last because the fixture itself stores a GPA row for A.
        f.failWrites(QStringLiteral("ogr.gano"), QStringLiteral("SIRNUM"), 1);
        REQUIRE_FIXTURE(f);
        const RunReport r = unitRun(h);
        QVERIFY(!r.closed);
        QCOMPARE(r.failures.size(), 1);
        QVERIFY(r.failures.first().startsWith(A));
        QCOMPARE(gano(h, A, 2009, 1).decimal(QStringLiteral("KRETOP")), Decimal()); // as before
        // No new GPA row exists either, and the final letter checked next is still empty although
        // it lies in another table: letters and GPA rows of a student are kept or dropped
        // together.
        QVERIFY(!gano(h, A, 2009, 2).isValid());
        QCOMPARE(courseRow(h, A, QStringLiteral("0301101"), QStringLiteral("ogr.DERSALMA1"), 2009, 1).text(QStringLiteral("YHARFNOT")), QString());
        QVERIFY(gano(h, StudentNumber{2010, 3, 1, 7}.text(), 2010, 1).isValid()); // the others are stored
        QCOMPARE(tsifre(h, 3).text(QStringLiteral("USR")), QString());
    }

    // A course row whose midterm, final or success mark is outside 0-100 is not graded: it is
    // named once among the run's refusals, left out of the class and of the store (its
    // letter, T-score and history as they were), the course's other rows are graded, and the
    // run stays open until it is corrected. 0 and 100 are graded as before.
    void markOutsideItsRange_data()
    {
        QTest::addColumn<QString>("column");
        // A variant, because the midterm and final columns hold text and the success mark a
        // number.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown"); // the value as the refusal names it; empty: graded
        QTest::newRow("final 150") << "CHAYARIYIL" << QVariant(QStringLiteral("150")) << "150";
        QTest::newRow("midterm -5") << "CHAARANOT" << QVariant(QStringLiteral("-5")) << "-5";
        QTest::newRow("success mark 150") << "NUMBASNOT" << QVariant(150) << "150";
        // The three rows after this one lie inside the range, two of them at 0 and 100, and must
        // be graded, which fixes both ends as permitted.
        QTest::newRow("success mark -5") << "NUMBASNOT" << QVariant(-5) << "-5";
        QTest::newRow("final 100") << "CHAYARIYIL" << QVariant(QStringLiteral("100")) << "";
        QTest::newRow("midterm 0") << "CHAARANOT" << QVariant(QStringLiteral("0")) << "";
        QTest::newRow("success mark 100") << "NUMBASNOT" << QVariant(100) << "";
    }
    // Changes one value of one student in the class of 0301201 and compares the whole run for a
    // refused and for an accepted value.
    void markOutsideItsRange()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        FIXTURE(h, f);
        runFixture(h, f);
        const QString s = ogr(3, 1, 105);
        // A column name cannot be bound as a parameter, so it is put into the text, while the
        // value is bound. Student 105 belongs to the class of 20 and had the mark 52.
        f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET %1 = ? WHERE KAYYIL = 2008 AND SIRNUM = 105 AND DKOD = 201").arg(column), {value});
        REQUIRE_FIXTURE(f);
        const RunReport r = unitRun(h);
        // A refused row is not a failure: the failures stay empty in both cases, and the refusal
        // is reported in a list of its own.
        QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join(QLatin1Char('\n'))));
        const db::Record row = courseRow(h, s, QStringLiteral("0301201"));
        const int graded = std::count_if(r.courses.cbegin(), r.courses.cend(), [](const CourseOutcome &o) { return o.graded; });
        // The course counts as graded even when one of its rows was refused. This check also
        // guarantees that the find_if further down finds an entry.
        QCOMPARE(graded, 1);
        if (shown.isEmpty()) {
            QVERIFY(r.refused.isEmpty());
            QVERIFY(r.closed);
            QCOMPARE(row.text(QStringLiteral("TUSR")).left(2), QStringLiteral("T-"));
            return;
        }
        // The expected text names student, course, term, column and value. The column is the
        // database name, so the message points to the very field to correct.
        const QString named = s + QStringLiteral(" numaralı öğrencinin 0301201 dersi (2011/1), %1: \"%2\" 0 ile 100 arasında olmalı").arg(column, shown);
        QCOMPARE(r.refused, QStringList{named});
        QVERIFY(!r.closed);
        QVERIFY(r.messages.last().startsWith(QStringLiteral("Bağıl değerlendirme tamamlanamadı")));
        QVERIFY(r.messages.last().contains(named));
        // An empty USR in the password row means that the run can be made again once the mark is
        // corrected.
        QCOMPARE(tsifre(h, 3).text(QStringLiteral("USR")), QString());
        // Nothing stored for it; the class's other rows graded without it.
        QCOMPARE(row.text(QStringLiteral("TUSR")), QString());
        QCOMPARE(row.text(QStringLiteral("HARFNOT")), QString());
        QCOMPARE(row.text(QStringLiteral("YHARFNOT")), QString());
        QCOMPARE(courseRow(h, ogr(3, 1, 106), QStringLiteral("0301201")).text(QStringLiteral("TUSR")).left(2), QStringLiteral("T-"));
        const CourseOutcome &course = *std::find_if(r.courses.cbegin(), r.courses.cend(), [](const CourseOutcome &o) { return o.graded; });
        // The class has 21 rows with student A, and the refused one is not counted.
        QCOMPARE(course.rowCount, 20); // A and 19 of the class
        QCOMPARE(course.refused, QStringList{named});
    }

    // A whole run writes exactly these changes, whichever number of students the GPA stage
    // takes at a time (the rows as the run wrote them before it took the students a part
    // at a time).
    void wholeRunWritesTheseRows_data()
    {
        // The size of a part in students, with 0 for no division. All three sizes are compared
        // with the same expected rows, so a result that depended on the division would show.
        QTest::addColumn<int>("part");
        QTest::newRow("one part") << 0;
        QTest::newRow("one student a part") << 1;
        QTest::newRow("three students a part") << 3;
    }
    void wholeRunWritesTheseRows()
    {
        QFETCH(int, part);
        FIXTURE(h, f);
        richFixture(h, f);
        REQUIRE_FIXTURE(f);
        // Taken after the fixture is complete, so that the differences contain the run's writes
        // and none of the set-up.
        const Snapshot before = snapshot(h);
        setRecomputeChunk(part);
        const RunReport r = unitRun(h);
        // The size of a part is a setting outside the Harness and would carry over into later
        // tests. It is reset before the first check, since a failing check leaves the function at
        // once.
        setRecomputeChunk(0);
        QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join(QLatin1Char('\n'))));
        QVERIFY(r.closed);
        // The expected T-scores can be followed by hand: with the average 69 and the deviation
        // 19.103, the mark 70 of student 111 gives 50 + 10 * (70 - 69) / 19.103 = 50.52, which is
        // CC with 2.00.
        const QStringList got = changes(before, snapshot(h));
        // The literal begins and ends with a line break; skipping empty parts removes the blank
        // entries these would leave.
        const QStringList expected = QString::fromUtf8(expectedRunRows).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A list comparison names just the first difference. Printing all the changes shows the
        // full result, in the form in which the expected rows are written.
        if (got != expected)
            qWarning().noquote() << got.join(QLatin1Char('\n'));
        QCOMPARE(got, expected);
    }

    // The demo university: its unit user types the handed-out run password and the run
    // grades, stores, recomputes and closes.
    void demoUnitRun()
    {
        // This database is filled by createDatabase and not by a Fixture, so the test runs on the
        // same content that the demo hands out.
        Harness h(false);
        OGRIS_REQUIRE_DB(h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h.db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QString password;
        bool user = false;
        for (const demo::Account &a : accounts) {
            // The handed-out run password is listed among the accounts under a login made of
            // TSIFRE- and the unit number in two digits; unit 3 would be TSIFRE-03.
            if (a.login == QStringLiteral("TSIFRE-%1").arg(DemoRunUnit, 2, 10, QLatin1Char('0')))
                password = a.password;
            user = user || a.login == QLatin1String(DemoRunUser);
        }
        // Checks both finds before they are used; an empty password would otherwise show up later
        // as a refused login and hide the cause.
        QVERIFY(!password.isEmpty() && user);
        login(h, QString::fromLatin1(DemoRunUser), DemoRunUnit);
        // These follow the login because that sets the year and term of the other tests.
        h.ctx.scr.AKTYIL = DemoRunYear;
        h.ctx.scr.DONEM = DemoRunTerm;
        QCOMPARE(checkRunPassword(h.ctx, DemoRunUnit, DemoRunYear, DemoRunTerm, password).answer, PasswordAnswer::Accepted);
        CourseList list = loadUnitCourses(h.ctx, DemoRunYear, DemoRunTerm);
        CheckCounters n;
        QVERIFY(checkCourses(h.ctx, list.courses, &n).ok());
        QVERIFY(n.listed > 0);
        QSet<QString> statuses;
        for (const CourseEntry &e : list.courses)
            statuses.insert(e.ST);
        // The demo data must offer a relative and an article-23 course, otherwise the run below
        // would pass without having exercised both ways of grading.
        QVERIFY2(statuses.contains(QStringLiteral("X")) && statuses.contains(QStringLiteral("23")),
                 qPrintable(QStringList(statuses.cbegin(), statuses.cend()).join(QLatin1Char(' '))));
        RunRequest req;
        req.year = DemoRunYear;
        req.term = DemoRunTerm;
        req.windowYear = DemoRunYear;
        const RunReport r = runRelativeGrading(h.ctx, list.courses, req);
        QVERIFY2(r.failures.isEmpty(), qPrintable(r.failures.join(QLatin1Char('\n'))));
        QVERIFY(r.closed);
        QVERIFY(r.gpa.gpaRows > 0);
        QVERIFY(r.gpa.letterRows > 0);
        int graded = 0;
        // Adds up the flags, true counting as 1, so at least one course must really have been
        // graded.
        for (const CourseOutcome &o : r.courses)
            graded += o.graded;
        QVERIFY(graded > 0);
        // The same password as before the run: it is still the right one, but the run is now
        // closed, so the answer changes from Accepted to AlreadyRun.
        QCOMPARE(checkRunPassword(h.ctx, DemoRunUnit, DemoRunYear, DemoRunTerm, password).answer, PasswordAnswer::AlreadyRun);
    }
};

// Supplies the main function that runs the slots. The moc file included after it is needed because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestBirnothsp)
#include "test_birnothsp.moc"
