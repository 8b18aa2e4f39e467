/*
 * Fills the database with made-up grade data on top of students and courses that are already
 * there. addDemoGradeData runs the steps in one transaction: two scale tables, a few long-time
 * students with failed and repeated courses, overriding results for failed rows, term GPA rows,
 * and exam marks still waiting for evaluation. The writes made through the shared Writer stop at
 * its first failure, which is checked between steps. Course rows must exist before the GPA step,
 * because that step reads its terms from them. Marks come from fixed arithmetic on student and
 * course codes, so equal input gives equal data.
 */
#include "grading/demo_grades.h"

#include "grading/average.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "grading/scales.h"
#include "grading/termgpa.h"
#include "identitynumber.h"

#include <QMap>
#include <QSet>
#include <cmath>

namespace ogris::grading {

using db::intOf;
using db::textOf;

namespace {

const QString demoUser = QStringLiteral("OPERATOR");

// Remembers the first failure of a sequence of writes.
struct Writer {
    db::Database &db;
    // Holds the first error. Once it is set, add and update do nothing, so a caller can issue a
    // run of writes and test the status once at the end.
    db::Status status;

    void add(const db::Record &r)
    {
        if (status.ok())
            status = db.insert(r);
    }
    void update(const db::Record &r)
    {
        if (status.ok())
            status = db.update(r);
    }
    // A failed count also answers false, so the caller leaves the table alone instead of filling
    // it blindly; the error is kept in status unless an earlier one is already there.
    bool empty(const QString &table)
    {
        QVariant n;
        const db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table), {}, &n);
        if (!st.ok() && status.ok())
            status = st;
        return st.ok() && n.toLongLong() == 0;
    }
};

// The relative-grading letter table: eight bands of the class average, each with the lowest
// T-score of every letter; a weaker class needs a higher T-score for the same letter.
void letterTable(Writer &w)
{
    // One existing row is enough to skip the whole table, so a table that is already in use is
    // neither mixed with these values nor filled twice.
    if (!w.empty(QStringLiteral("ogr.bdhn")))
        return;
    struct Band {
        int alt, ust;
        const char *name;
    };
    // Ordered from the strongest class to the weakest, because the loop below derives the T-score
    // limits from the position in this array. Together the bands cover the whole class averages
    // from 0 to 100 without overlap.
    const Band bands[] = {{81, 100, "MÜKEMMEL"}, {71, 80, "ÇOK İYİ"}, {63, 70, "İYİ"},   {58, 62, "ORTANIN ÜSTÜ"},
                          {53, 57, "ORTA"},      {48, 52, "ZAYIF"},   {43, 47, "KÖTÜ"}, {0, 42, "ÇOK KÖTÜ"}};
    struct Letter {
        const char *letter;
        const char *four;
    };
    const Letter letters[] = {{"AA", "4"}, {"BA", "3.5"}, {"BB", "3"}, {"CB", "2.5"}, {"CC", "2"},
                              {"DC", "1.5"}, {"DD", "1"}, {"ED", "0.5"}, {"FF", "0"}};
    const db::TableDef *t = w.db.table(QStringLiteral("ogr.bdhn"));
    for (int b = 0; b < 8; ++b) {
        // Rises by 2 for each weaker band: 59 for averages of 81 to 100, 73 for averages of 0 to
        // 42.
        const int top = 59 + 2 * b; // lowest T-score of AA in this band
        for (int i = 0; i < 9; ++i) {
            // Each letter starts 5 points below the one before, and its upper limit ends 0.01
            // under that letter's lower limit, so two-decimal scores leave no gap. In the first
            // band AA is 59 to 200, BA 54 to 58.99, ED 24 to 28.99 and FF -100 to 23.99. The outer
            // limits of -100 and 200 catch extreme scores.
            const Decimal low = i == 8 ? Decimal(-100) : Decimal(top - 5 * i);
            const Decimal high = i == 0 ? Decimal(200) : Decimal(top - 5 * (i - 1)) - Decimal::fromString(u"0.01");
            db::Record r = blankRecord(w.db, t->qualifiedName());
            r.set(QStringLiteral("ALT"), bands[b].alt).set(QStringLiteral("UST"), bands[b].ust)
                .set(QStringLiteral("NOT1"), low.toDouble()).set(QStringLiteral("NOT2"), high.toDouble())
                .set(QStringLiteral("HNOT"), QString::fromLatin1(letters[i].letter))
                .set(QStringLiteral("NNOT"), Decimal::fromString(QString::fromLatin1(letters[i].four)).toDouble())
                .set(QStringLiteral("TARIH"), QDate(2008, 9, 1))
                .set(QStringLiteral("SNF_DUZ"), QString::fromUtf8(bands[b].name));
            w.add(r);
        }
    }
}

// 100-point / 4-point pairs for every mark with one decimal: 4-point = (3 x mark - 20) / 70
// (100 -> 4.00, 53.3 -> 2.00, 30 -> 1.00), never below 0.
void conversionTable(Writer &w)
{
    if (!w.empty(QStringLiteral("ogr.AYRNOTCIZ")))
        return;
    const db::TableDef *t = w.db.table(QStringLiteral("ogr.AYRNOTCIZ"));
    // Counts in tenths so that the marks stay exact: 533 stands for 53.3, giving (159.9 - 20) / 70
    // = 1.9986, rounded to 2.00. The loop writes 1001 rows, from 0.0 to 100.0.
    for (int tenth = 0; tenth <= 1000; ++tenth) {
        const Decimal mark = Decimal::fromUnits(tenth, 1);
        Decimal four = (Decimal(3) * mark - Decimal(20)).divided(Decimal(70)).rounded(2);
        // Low marks make the formula negative: 5.0 gives -5 / 70, or -0.07 after rounding, and is
        // stored as 0.
        if (four.isNegative())
            four = Decimal();
        db::Record r(t);
        r.set(QStringLiteral("YUZLUK"), QVariant::fromValue(mark)).set(QStringLiteral("DORTLUK"), QVariant::fromValue(four));
        w.add(r);
    }
}

// ------------------------------------------------------------------ long-time students

struct Attempt {
    CourseCode ders;
    int index; // term of study, 0 = the first autumn
};

// The year is the one in which the academic year begins, so the second term falls in the next
// calendar year: term 2 of 2008 starts on 14 February 2009.
QDate termStart(int year, int term) { return term == 1 ? QDate(year, 9, 20) : QDate(year + 1, 2, 14); }

// A success mark from a student's ability and the course, 0..100.
int markOf(int ability, const CourseCode &c, int year, int salt)
{
    // The remainder is 0 to 40, so the mark lies between ability - 10 and ability + 30 before it
    // is limited to 0..100. For ability 42, DKOD 101, DBOLKOD 1, year 2003 and salt 1 the sum is
    // 7762, the remainder 13 and the mark 45. A different salt gives the same course another mark
    // in the same year.
    return qBound(0, ability + (c.DKOD * 17 + c.DBOLKOD * 7 + year * 3 + salt * 29) % 41 - 10, 100);
}

// A national identity number with valid check digits, made from the student number.
QString identityNumber(const StudentNumber &s)
{
    // The remainder plus the offset keeps the base at nine digits with a first digit that is not
    // zero.
    return identityNumberOf(100000000 + s.packed() % 900000000);
}

// Any other text counts as failed, including ED, FF and an empty letter.
bool passed(const QString &letter)
{
    return letter == u"AA" || letter == u"BA" || letter == u"BB" || letter == u"CB" || letter == u"CC" || letter == u"DC" || letter == u"DD";
}

// Builds students who entered years ago by replaying the courses of an existing student.
// pickDepartment must succeed first, since it sets the unit, template, curriculum and offers that
// the other methods read. An object is meant for one call of add, as the curriculum is appended to
// and not cleared.
class OldStudents {
public:
    explicit OldStudents(Writer &w) : m_w(w) {}

    // Adds the students to the department of the demo with the most students; answers their
    // numbers (empty when they exist already or the demo has no students).
    QList<StudentNumber> add()
    {
        if (!pickDepartment())
            return {};
        struct Plan {
            int entry, seq;
            const char *kaysek;
            int ability;
            const char *first, *last;
            bool female;
            int retakeYear;
        };
        // The ability sets the spread of marks: 42 gives first attempts of 32 to 72, and retakes,
        // which get 12 more, 44 to 84. The sequence numbers from 901 up also keep these students
        // out of overridingResults, which takes SIRNUM below 12.
        const Plan plans[] = {
            {2003, 901, "8", 42, "Hüseyin", "KARAKAYA", false, 2010}, // article 44, retakes graded in 2010 and 2011
            {2003, 902, "1", 60, "Gülten", "AYDOĞDU", true, 2008},
            {2004, 903, "1", 48, "Erdal", "ÖZKÖK", false, 2008},
            {2004, 904, "1", 72, "Sevim", "ÇINAR", true, 2009},
        };
        QList<StudentNumber> added;
        for (const Plan &p : plans) {
            const StudentNumber s{p.entry, m_unit, m_dept, p.seq};
            db::Record probe(m_w.db.table(QStringLiteral("ogr.KIMLIK1")));
            probe.assignFrom(m_template);
            setStudent(probe, s);
            // A student who is found is skipped completely, so a repeated run adds no second set
            // of courses, and the student is left out of the answer.
            if (m_w.db.get(probe).ok())
                continue; // added before
            // The identity row has to be written before the courses, because courses reads the
            // student's name back from ogr.KIMLIK1.
            identity(s, p.kaysek, p.first, p.last, p.female);
            courses(s, p.ability, p.retakeYear, QString::fromLatin1(p.kaysek) == u"8");
            added << s;
        }
        return added;
    }

private:
    static void setStudent(db::Record &r, const StudentNumber &s)
    {
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    }

    // Fills the audit columns that the record's table has, so one method serves tables with
    // different columns. LOG joins user, day and path with "&", for example
    // OPERATOR&10/09/2003&KIMLIK(KIMUPD).
    void stamp(db::Record &r, const QDate &day, const QString &path)
    {
        if (r.table()->hasColumn(QStringLiteral("USERNAME")))
            r.set(QStringLiteral("USERNAME"), demoUser);
        if (r.table()->hasColumn(QStringLiteral("OTARIH")))
            r.set(QStringLiteral("OTARIH"), QDateTime(day, QTime(10, 30)));
        if (r.table()->hasColumn(QStringLiteral("ISLEM")))
            r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        if (r.table()->hasColumn(QStringLiteral("LOG")))
            r.set(QStringLiteral("LOG"), demoUser + QLatin1Char('&') + day.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('&') + path);
    }

    bool pickDepartment()
    {
        // Departments of equal size are ordered by their codes, so the choice does not depend on
        // the order in which the database returns them.
        db::Cursor cur = m_w.db.query(QStringLiteral("SELECT BIRKOD, BOLKOD, COUNT(*) FROM ogr.KIMLIK1 WHERE BIRKOD > 1 AND BIRKOD < 50 "
                                                     "GROUP BY BIRKOD, BOLKOD ORDER BY COUNT(*) DESC, BIRKOD, BOLKOD"));
        if (!cur.next().ok())
            return false;
        m_unit = intOf(cur.value(0));
        m_dept = intOf(cur.value(1));
        // The earliest student of the department lends the identity columns and the curriculum.
        db::Cursor t = m_w.db.query(QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? ORDER BY KAYYIL, SIRNUM"),
                                    {m_unit, m_dept});
        m_template = db::Record(m_w.db.table(QStringLiteral("ogr.KIMLIK1")));
        if (!t.next(m_template).ok())
            return false;
        const StudentNumber ts = StudentNumber::fromRecord(m_template);
        db::Cursor rows = m_w.db.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM FROM ogr.DERSALMA1 "
                                                      "WHERE ")
                                           + StudentNumber::condition() + QStringLiteral(" ORDER BY AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD"),
                                       {ts.KAYYIL, ts.BIRKOD, ts.BOLKOD, ts.SIRNUM});
        QSet<quint32> seen;
        while (rows.next().ok()) {
            const CourseCode c{intOf(rows.value(0)), intOf(rows.value(1)), intOf(rows.value(2))};
            // Turns year and term into a position counted from the template student's entry: entry
            // 2008 and term 2 of 2009 give 1 * 2 + 2 - 1 = 3.
            const int index = (intOf(rows.value(3)) - ts.KAYYIL) * 2 + intOf(rows.value(4)) - 1;
            // Keeps four years of study, positions 0 to 7. As the rows come in order of year and
            // term, a course taken more than once stays at its first attempt.
            if (index < 0 || index > 7 || seen.contains(c.packed()))
                continue;
            seen.insert(c.packed());
            m_curriculum.append({c, index});
            // Remembers when the template student took the course; offer copies the term offer of
            // that year and term.
            m_offerOf.insert(c.packed(), {intOf(rows.value(3)), intOf(rows.value(4))});
        }
        return !m_curriculum.isEmpty();
    }

    void identity(const StudentNumber &s, const char *kaysek, const char *first, const char *last, bool female)
    {
        // Starts from a full copy of the template, so columns that are not set below keep the
        // template student's values. The key must be replaced before the insert, or the row would
        // collide with its source.
        db::Record r = m_template;
        setStudent(r, s);
        const QDate registered = termStart(s.KAYYIL, 1).addDays(-10);
        stamp(r, registered, QStringLiteral("KIMLIK(KIMUPD)"));
        r.set(QStringLiteral("KAYSEK"), QString::fromLatin1(kaysek))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("OGRCINS"), female ? QStringLiteral("K") : QStringLiteral("E"))
            .set(QStringLiteral("OGRADI"), QString::fromUtf8(first))
            .set(QStringLiteral("OGRSOY"), QString::fromUtf8(last))
            .set(QStringLiteral("OGRSNF"), 4)
            .set(QStringLiteral("KAYTAR"), registered)
            .set(QStringLiteral("MEZYIL"), s.KAYYIL - 1)
            .set(QStringLiteral("EPOSTA"), s.text() + QStringLiteral("@ogr.beloran.edu.tr"))
            .set(QStringLiteral("TCKIMLIKNO"), identityNumber(s));
        m_w.add(r);
    }

    // The term offer of a course in a year and term, copied from the demo's when missing.
    void offer(const CourseCode &c, int year, int term)
    {
        const QPair<int, int> src = m_offerOf.value(c.packed());
        db::Record o(m_w.db.table(QStringLiteral("ogr.DONDERSLER1")));
        o.set(QStringLiteral("DBIRKOD"), c.DBIRKOD).set(QStringLiteral("DBOLKOD"), c.DBOLKOD).set(QStringLiteral("DKOD"), c.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        if (m_w.db.get(o).ok())
            return;
        // The same record is pointed at the source term and read again, which loads the source
        // row's other columns. Without a source row there is nothing to copy and the offer is left
        // out.
        o.set(QStringLiteral("AKTYIL"), src.first).set(QStringLiteral("DONEM"), src.second);
        if (!m_w.db.get(o).ok())
            return;
        // Moves the loaded row to the wanted term; without this the insert would repeat the key of
        // the source row.
        o.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        stamp(o, termStart(year, term).addDays(-30), QStringLiteral("DDERSLER(DDERSUPD)"));
        m_w.add(o);
    }

    // Makes sure the unit has a parameter row for the term, using the 2008 row of the same term as
    // the pattern. An existing row is kept as it is, and without a 2008 row nothing is written.
    void parameters(int year, int term)
    {
        db::Record p(m_w.db.table(QStringLiteral("ogr.PARAMETRE1")));
        p.set(QStringLiteral("BIRKODU"), m_unit).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
        if (m_w.db.get(p).ok())
            return;
        p.set(QStringLiteral("AKTYIL"), 2008);
        if (!m_w.db.get(p).ok())
            return;
        // Can be negative: for 2003 it is -5, which moves a date of 6 October 2008 to 6 October
        // 2003. Empty dates stay empty.
        const int shift = year - 2008;
        p.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("KILIT"), QStringLiteral("00"));
        for (const char *col : {"KAYTAR", "DERSTAR", "TESTARIH", "ATARIH", "FTARIH", "BTARIH", "TTARIH"}) {
            const QDate d = p.date(QString::fromLatin1(col));
            if (d.isValid())
                p.set(QString::fromLatin1(col), d.addYears(shift));
        }
        stamp(p, termStart(year, term).addDays(-20), QStringLiteral("PARAMETRE(PRMUPD)"));
        m_w.add(p);
    }

    // Writes the registration of one term, dated five days before the term starts: K01 for the
    // first registration, Y01 for a renewal. The names come from m_lastName, so courses must have
    // loaded them, and they are cut to 14 and 16 characters.
    void operation(const StudentNumber &s, int year, int term, bool first)
    {
        db::Record r = blankRecord(m_w.db, QStringLiteral("ogr.KAYITISLEM1"));
        setStudent(r, s);
        const QDate day = termStart(year, term).addDays(-5);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("ISLNED"), first ? QStringLiteral("K01") : QStringLiteral("Y01"))
            .set(QStringLiteral("ISLTAR"), day)
            .set(QStringLiteral("ISLTIP"), first ? QStringLiteral("KAYIT") : QStringLiteral("YENİLEME"))
            .set(QStringLiteral("DEKTAR"), day)
            .set(QStringLiteral("OGRADI"), m_lastName.first.left(14))
            .set(QStringLiteral("OGRSOY"), m_lastName.second.left(16));
        stamp(r, day, QStringLiteral("KAYITISLEM(KISLUPD)"));
        m_w.add(r);
    }

    void courses(const StudentNumber &s, int ability, int retakeYear, bool article44)
    {
        db::Record who(m_w.db.table(QStringLiteral("ogr.KIMLIK1")));
        setStudent(who, s);
        if (m_w.db.get(who).ok())
            m_lastName = {who.text(QStringLiteral("OGRADI")), who.text(QStringLiteral("OGRSOY"))};
        // Collects each term once, however many courses fall in it, and yields them in time order.
        // The key is year * 10 + term, so 20031 is term 1 of 2003 and is split again with / 10 and
        // % 10 below.
        QMap<int, bool> terms; // term number -> first registration
        QList<Attempt> failed;
        for (const Attempt &a : m_curriculum) {
            // Reverses the position worked out in pickDepartment for this student's own entry
            // year: position 3 with entry 2003 becomes term 2 of 2004.
            const int year = s.KAYYIL + a.index / 2;
            const int term = a.index % 2 + 1;
            const QString letter = courseRow(s, a.ders, year, term, ability, 0, QStringLiteral("I"), nullptr);
            terms.insert(termNumber(year, term), a.index == 0);
            if (!passed(letter))
                failed << a;
        }
        // Failed courses taken again in the retake years, in the term they are offered.
        int salt = 1;
        for (const Attempt &a : failed) {
            // A failed course gets at most two retakes, one in each year, and the second is
            // dropped when the first is passed. For the article 44 student the letter tested is
            // that of the single exam, not of the course row.
            for (int year = retakeYear; year < retakeYear + 2; ++year) {
                const int term = a.index % 2 + 1;
                const QString letter = courseRow(s, a.ders, year, term, ability + 12, salt++, QStringLiteral("Y"),
                                                 article44 ? &m_article44 : nullptr);
                terms.insert(termNumber(year, term), false);
                if (passed(letter))
                    break;
            }
        }
        for (auto it = terms.cbegin(); it != terms.cend(); ++it) {
            parameters(it.key() / 10, it.key() % 10);
            operation(s, it.key() / 10, it.key() % 10, it.value());
        }
        // The student of article 44 froze the two terms of the year before the retakes, which
        // the study duration leaves out.
        if (article44)
            for (int term = 1; term <= 2; ++term)
                frozen(s, retakeYear - 1, term);
    }

    void frozen(const StudentNumber &s, int year, int term)
    {
        db::Record r = blankRecord(m_w.db, QStringLiteral("ogr.KAYITISLEM1"));
        setStudent(r, s);
        const QDate day = termStart(year, term).addDays(-5);
        r.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("ISLNED"), QStringLiteral("D01"))
            .set(QStringLiteral("ISLTAR"), day)
            .set(QStringLiteral("ISLTIP"), QStringLiteral("DONDURMA"))
            .set(QStringLiteral("DEKTAR"), day)
            .set(QStringLiteral("OGRADI"), m_lastName.first.left(14))
            .set(QStringLiteral("OGRSOY"), m_lastName.second.left(16));
        stamp(r, day, QStringLiteral("KAYITISLEM(KISLUPD)"));
        m_w.add(r);
    }

    // Writes one attempt graded on the scale of its term and the student's entry year;
    // answers its letter. An article-44 attempt gets its result row as well, whose letter counts.
    QString courseRow(const StudentNumber &s, const CourseCode &c, int year, int term, int ability, int salt, const QString &ilkdur,
                      QList<GradeKey> *article44)
    {
        // The offer is ensured first, so that the course row refers to a course offered in that
        // term whenever a source offer could be copied.
        offer(c, year, term);
        const int vize = markOf(ability, c, year, salt + 1);
        const int final = markOf(ability, c, year, salt + 2);
        // Midterm counts 40 percent and final 60 percent; adding 5 before the integer division
        // rounds to the nearest whole mark. 45 and 52 give (180 + 312 + 5) / 10 = 49.
        const int success = (4 * vize + 6 * final + 5) / 10;
        const Grade g = absoluteGrade(year, s.KAYYIL, Decimal(success));
        db::Record r = blankRecord(m_w.db, QStringLiteral("ogr.DERSALMA1"));
        GradeKey{s, year, term, c}.setInto(r);
        const QDate graded = termStart(year, term).addDays(120);
        stamp(r, graded, QStringLiteral("DERSNOT(DNOTUPD)"));
        r.set(QStringLiteral("KAYITTAR"), termStart(year, term))
            .set(QStringLiteral("KAYITDUR"), QStringLiteral("A"))
            .set(QStringLiteral("ILKDUR"), ilkdur)
            .set(QStringLiteral("CHAARANOT"), QString::number(vize))
            .set(QStringLiteral("CHAYARIYIL"), QString::number(final))
            .set(QStringLiteral("NUMBASNOT"), success)
            .set(QStringLiteral("SONUC"), passed(g.letter) ? resultPassed : resultFailed)
            .set(QStringLiteral("NOT4"), QVariant::fromValue(g.four))
            .set(QStringLiteral("HARFNOT"), g.letter)
            .set(QStringLiteral("YHARFNOT"), g.letter)
            .set(QStringLiteral("TEKNOT"), QStringLiteral("0"))
            .set(QStringLiteral("SUBE"), QStringLiteral("1"));
        m_w.add(r);
        if (article44) {
            // Evaluated under article 44: one exam mark that decides alone.
            const int exam = qMin(100, success + 25);
            const Grade a = absoluteGrade(year, s.KAYYIL, Decimal(exam));
            db::Record m = blankRecord(m_w.db, QStringLiteral("ogr.mad44"));
            m.set(QStringLiteral("OGRNUM"), s.text()).set(QStringLiteral("DRSKOD"), c.text()).set(QStringLiteral("AKTYIL"), year)
                .set(QStringLiteral("DONEM"), term).set(QStringLiteral("S1"), QString::number(exam)).set(QStringLiteral("BORT"), exam)
                .set(QStringLiteral("HNOT44"), a.letter).set(QStringLiteral("NOT444"), QVariant::fromValue(a.four))
                .set(QStringLiteral("LOG"), demoUser + QLatin1Char('&') + graded.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("&DERSNOT(MAD44)"));
            m_w.add(m);
            article44->append({s, year, term, c});
            // Answering the exam's letter is what lets courses stop the retakes once the article
            // 44 exam is passed.
            return a.letter;
        }
        return g.letter;
    }

    Writer &m_w;
    int m_unit = 0;
    int m_dept = 0;
    db::Record m_template;
    // Filled by pickDepartment from the template student and replayed by courses for each added
    // student.
    QList<Attempt> m_curriculum;
    QHash<quint32, QPair<int, int>> m_offerOf; // course -> the demo's term of it
    // First name and surname of the student being written, set at the start of courses and read by
    // operation and frozen.
    QPair<QString, QString> m_lastName;
    QList<GradeKey> m_article44;
};

// ------------------------------------------------------------------ results of failed rows

// Make-up, single-course and summer-school results for some failed course rows of the
// last graded year; answers the students touched.
QList<StudentNumber> overridingResults(Writer &w)
{
    QVariant lastYear;
    // MAX over no rows is null, so a database without failed course rows ends the step here with
    // no students touched.
    if (!w.db.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DERSALMA1 WHERE SONUC = ?"), {resultFailed}, &lastYear).ok()
        || lastYear.isNull())
        return {};
    QVariant done;
    w.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.butnot"), {}, &done);
    // Any make-up result already stored means the step has been done or real results exist, so
    // nothing is added.
    if (done.toLongLong() > 0)
        return {};
    const int year = intOf(lastYear);
    db::Cursor cur = w.db.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE AKTYIL = ? AND SONUC = ? AND SIRNUM < 12 AND KAYYIL >= 2005 "
                                               "ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM, DONEM, DBIRKOD, DBOLKOD, DKOD"),
                                {year, resultFailed});
    QList<db::Record> rows;
    db::Record r(w.db.table(QStringLiteral("ogr.DERSALMA1")));
    // The rows are gathered before the first update, so the changes made to ogr.DERSALMA1 below
    // cannot affect what the cursor still returns. At most 60 are taken; rows whose midterm is "D"
    // are passed over and do not count.
    while (cur.next(r).ok() && rows.size() < 60)
        if (r.text(QStringLiteral("CHAARANOT")) != u"D")
            rows << r;
    QList<StudentNumber> touched;
    for (int i = 0; i < rows.size(); ++i) {
        db::Record row = rows[i];
        const StudentNumber s = StudentNumber::fromRecord(row);
        const GradeKey k{s, int(row.integer(QStringLiteral("AKTYIL"))), int(row.integer(QStringLiteral("DONEM"))),
                         CourseCode::fromRecord(row)};
        // Text that is not a number becomes 0, so an empty midterm counts as zero in the success
        // mark.
        const int vize = int(row.text(QStringLiteral("CHAARANOT")).toInt());
        // Gives an exam mark of 45 to 94: SIRNUM 3 and DKOD 101 make 746, remainder 46, mark 91.
        const int exam = 45 + (s.SIRNUM * 13 + k.ders.DKOD * 7) % 50;
        const int success = (4 * vize + 6 * exam + 5) / 10;
        const Grade g = absoluteGrade(k.AKTYIL, s.KAYYIL, Decimal(success));
        const QDate day = termStart(k.AKTYIL, k.DONEM).addDays(k.DONEM == 1 ? 135 : 150);
        const QString log = demoUser + QLatin1Char('&') + day.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char('&');
        QString table;
        // Of every six rows, the first four become make-up exams, the fifth a single-course exam
        // and the sixth summer school. The course row gets the exam mark in the first two kinds,
        // but the success mark for summer school. A result row with the same key follows in the
        // chosen table.
        if (i % 6 == 4) { // single-course exam
            table = QStringLiteral("ogr.teknot");
            row.set(QStringLiteral("TEKNOT"), QString::number(exam));
        } else if (i % 6 == 5) { // summer school
            table = QStringLiteral("ogr.YAZ");
            row.set(QStringLiteral("YAZ"), double(success));
        } else { // make-up exam
            table = QStringLiteral("ogr.butnot");
            row.set(QStringLiteral("CHAYILSONU"), QString::number(exam));
        }
        db::Record res = blankRecord(w.db, table);
        k.setInto(res);
        if (table == u"ogr.YAZ") {
            res.set(QStringLiteral("VIZE"), vize).set(QStringLiteral("FINALL"), exam).set(QStringLiteral("BASNOT"), success)
                .set(QStringLiteral("NOT4"), QVariant::fromValue(g.four)).set(QStringLiteral("HARFNOT"), g.letter)
                .set(QStringLiteral("LOG"), log + QStringLiteral("YAZOKULU(YAZKAYDET)"));
        } else {
            const bool single = table == u"ogr.teknot";
            res.set(single ? QStringLiteral("TEKNOT") : QStringLiteral("BUTNOT"), exam).set(QStringLiteral("NUMBASNOT"), success)
                .set(QStringLiteral("ENOT4"), QVariant::fromValue(g.four)).set(QStringLiteral("EHARFNOT"), g.letter)
                .set(QStringLiteral("LOG"), log + (single ? QStringLiteral("DERSNOT(TEKKAYDET)") : QStringLiteral("DERSNOT(BUTKAYDET)")));
        }
        res.set(QStringLiteral("USRNAME"), demoUser).set(QStringLiteral("TARIH"), day);
        w.add(res);
        // The overriding letter becomes the effective one on the course row, while the original
        // mark, HARFNOT and SONUC stay, so both outcomes can be compared.
        row.set(QStringLiteral("YHARFNOT"), g.letter);
        w.update(row);
        if (!touched.contains(s))
            touched << s;
    }
    return touched;
}

// Exams entered on course rows and not evaluated yet, for the evaluation tabs: make-up and
// single-course marks of a few failed rows of the last graded year that have no result row.
void pendingExams(Writer &w)
{
    // Shared tail of the NOT EXISTS subqueries: it matches the full student, course and term key
    // against the outer alias d and closes the bracket that the caller opens.
    const QString sameRow = QStringLiteral(" x WHERE x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD AND x.SIRNUM = d.SIRNUM "
                                           "AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD AND x.DKOD = d.DKOD AND x.AKTYIL = d.AKTYIL "
                                           "AND x.DONEM = d.DONEM)");
    QVariant done;
    w.db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DERSALMA1 d WHERE d.CHAYILSONU NOT IN ('', '0') AND NOT EXISTS (SELECT 1 FROM ogr.butnot")
                    + sameRow,
                {}, &done);
    // One make-up mark without its result row shows that there is already something to evaluate,
    // so no further marks are added.
    if (done.toLongLong() > 0)
        return;
    QVariant lastYear;
    if (!w.db.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DERSALMA1 WHERE SONUC = ?"), {resultFailed}, &lastYear).ok() || lastYear.isNull())
        return;
    // A candidate must have a usable midterm and no row in any of the three result tables, so rows
    // settled by overridingResults are not chosen again.
    QString sql = QStringLiteral("SELECT * FROM ogr.DERSALMA1 d WHERE d.AKTYIL = ? AND d.SONUC = ? AND d.KAYYIL >= 2005 AND d.CHAARANOT NOT IN ('', 'D')");
    for (const char *t : {"ogr.butnot", "ogr.teknot", "ogr.YAZ"})
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1").arg(QLatin1String(t)) + sameRow;
    sql += QStringLiteral(" ORDER BY d.BIRKOD, d.BOLKOD, d.KAYYIL, d.SIRNUM, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD");
    db::Cursor cur = w.db.query(sql, {intOf(lastYear), resultFailed});
    QList<db::Record> pending;
    db::Record r(w.db.table(QStringLiteral("ogr.DERSALMA1")));
    // The size is tested before the cursor moves, so reading stops once six rows are held.
    while (pending.size() < 6 && cur.next(r).ok())
        pending << r;
    for (int i = 0; i < pending.size(); ++i) {
        db::Record row = pending[i];
        const int exam = 45 + (int(row.integer(QStringLiteral("SIRNUM"))) * 13 + int(row.integer(QStringLiteral("DKOD"))) * 7) % 50;
        // Even positions get a make-up mark and odd ones a single-course mark, three of each when
        // six rows are found. No result row or letter is written, which is what leaves the exam
        // pending.
        row.set(i % 2 == 0 ? QStringLiteral("CHAYILSONU") : QStringLiteral("TEKNOT"), QString::number(exam));
        w.update(row);
    }
}

// The term GPA rows of the students touched, by the grade engine.
void gpaRows(Writer &w, Context &c, const QList<StudentNumber> &students)
{
    // Recomputes the terms of one student after another, and starts no further student once a
    // write has failed.
    for (const StudentNumber &s : students) {
        if (!w.status.ok())
            return;
        QList<int> terms;
        db::Cursor cur = w.db.query(QStringLiteral("SELECT DISTINCT AKTYIL, DONEM FROM ogr.DERSALMA1 WHERE ")
                                        + StudentNumber::condition() + QStringLiteral(" AND NOT4 IS NOT NULL"),
                                    {s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM});
        while (cur.next().ok())
            terms << termNumber(intOf(cur.value(0)), intOf(cur.value(1)));
        // Term numbers sort by time, so the builder receives the terms from the earliest on,
        // numbered from 1 by say.
        std::sort(terms.begin(), terms.end());
        // A new builder for each student keeps anything it gathers over the terms from reaching
        // the next one. previous is empty for the first term and holds the student's number
        // afterwards.
        GpaListBuilder list;
        QString previous;
        int say = 0;
        for (int t : terms) {
            const GpaListEntry e = list.GANOHSP(c, Decimal(++say), s.text(), previous, t / 10, t % 10);
            previous = s.text();
            // GANOKYDT reports failure as a plain false, so it is turned into a status naming the
            // student and term, unless an earlier error is already kept.
            if (!GANOKYDT(c, e, QStringLiteral("DEMO")) && w.status.ok())
                w.status = db::Status::error(db::DriverError, QStringLiteral("gano %1 %2").arg(s.text()).arg(t));
        }
    }
}

} // namespace

db::Status addDemoGradeData(db::Database &db)
{
    // The grade engine works through a Context, so a minimal one is built with the same database
    // and the demo user; its GPA writes thus belong to the transaction opened below.
    Context c;
    c.db = &db;
    c.kul.USERNAME = c.kul.GIRISADI = demoUser;
    db::Transaction tx(db); // joins the generator's transaction when there is one
    db::Status begun = tx.begin();
    if (!begun.ok())
        return begun;
    Writer w{db, {}};
    letterTable(w);
    conversionTable(w);
    if (!w.status.ok())
        return w.status;
    OldStudents old(w);
    QList<StudentNumber> touched = old.add();
    if (!w.status.ok())
        return w.status;
    // Students from both steps are merged without repeats, so that each one's GPA rows are
    // calculated once.
    for (const StudentNumber &s : overridingResults(w))
        if (!touched.contains(s))
            touched << s;
    if (!w.status.ok())
        return w.status;
    // Runs after the long-time students and the overriding results are in place, because the terms
    // and grades are read back from the database.
    gpaRows(w, c, touched);
    pendingExams(w);
    if (!w.status.ok())
        return w.status; // rolled back when the guard goes
    return tx.commit();
}

} // namespace ogris::grading
