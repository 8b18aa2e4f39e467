// The students of the small demo, written row by row: identity records, the registration
// operations of every term they were registered in, their course rows with marks, and the
// graduate-school data of graduate students. Random choices come from a fixed seed, so
// every first start builds the same university.

#include "demobuild.h"
#include "identitynumber.h"
#include "keys/keys.h"

#include <QHash>
#include <random>

namespace ogris::demo::detail {

namespace {

// Wraps one generator whose state moves on with each draw, so adding, removing or reordering a
// draw changes everything drawn after it from the same object. The C++ standard fixes the number
// sequence of std::mt19937 for a seed but not the algorithms of its distribution classes; the
// plain modulo in below() does without those.
class Dice {
public:
    // Explicit, so that a bare number is never turned into a generator by accident.
    explicit Dice(unsigned seed) : m_gen(seed) {}
    // Gives 0 to n - 1. For n of 1 or less the answer is 0 and no number is taken from the
    // generator, so such a call does not shift the later draws.
    int below(int n) { return n <= 1 ? 0 : int(m_gen() % unsigned(n)); }
    // Both ends are included: between(1, 9) is 1 + below(9), so 1 to 9. With hi below lo the
    // result is lo.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // below(100) gives 0 to 99, so chance(3) is true for 0, 1 and 2; chance(0) is never true and
    // chance(100) always is.
    bool chance(int percent) { return below(100) < percent; }
    // The list must not be empty: below(0) yields 0 and at(0) would then be out of range. The
    // result is a reference into the list, so it is valid only as long as the list lives
    // unchanged.
    template <typename T> const T &pick(const QList<T> &l) { return l.at(below(int(l.size()))); }

private:
    std::mt19937 m_gen;
};

// A valid national identity number: nine digits, then the two check digits.
QString identityNumber(Dice &dice)
{
    // The first digit is drawn apart from the others because it must not be 0; otherwise the value
    // would have fewer than nine digits. The loop then appends eight digits, for instance 4, then
    // 40, then 407.
    long long first9 = dice.between(1, 9);
    for (int i = 1; i < 9; ++i)
        first9 = first9 * 10 + dice.below(10);
    return identityNumberOf(first9);
}

// One district together with its province. The district code is the province code followed by the
// district's position in the province's list, so it begins with the province code.
struct Place {
    QString provinceCode, provinceName, districtCode, districtName;
};

// Flattens the province table into one entry per district. Every province yields at least one
// entry, so a draw from the result can land in any of them, and provinces with many districts come
// up more often.
QList<Place> places()
{
    QList<Place> out;
    for (const Province &p : provinces()) {
        // Empty parts are dropped, so a trailing semicolon creates no nameless district and an
        // empty string gives an empty list, which the next check handles.
        QStringList ds = QString::fromUtf8(p.districts).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (ds.isEmpty())
            ds << QStringLiteral("Merkez");
        // Codes count from 1 in list order: the first district of province 26 gets number 1, the
        // second number 2. Reordering a province's districts therefore changes their codes.
        for (int i = 0; i < ds.size(); ++i)
            out << Place{QString::fromLatin1(p.code), QString::fromUtf8(p.name), QString::fromLatin1(p.code) + digits(i + 1, 2), ds[i]};
    }
    return out;
}

// The place's own name: the district, or the province for a centre.
QString placeName(const Place &p) { return turkishUpper(p.districtName == u"Merkez" ? p.provinceName : p.districtName); }

// The status decides how many terms a student has behind him (student()), which closing operation
// is written (operations()) and which end date the identity record carries (identity()).
enum class Status { Registered, Graduated, Frozen, Deregistered, Left, Undetermined };

QString statusLetter(Status s)
{
    // All enumerators are handled in the switch; the return after it only serves a value outside
    // the enumeration and treats it as registered.
    switch (s) {
    case Status::Registered: return QStringLiteral("K");
    case Status::Graduated: return QStringLiteral("M");
    case Status::Frozen: return QStringLiteral("D");
    case Status::Deregistered: return QStringLiteral("S");
    case Status::Left: return QStringLiteral("A");
    case Status::Undetermined: return QStringLiteral("B");
    }
    return QStringLiteral("K");
}

// The facts drawn once in student() and then read by all the row writers, so that the tables agree
// on name, status, loan and number of terms. The writers take it as const.
struct Student {
    // Borrowed from the department loop in run(); a Student lives only during one call of
    // student(), so the pointer does not outlast the department.
    const DeptDef *dept = nullptr;
    int year = 0, seq = 0;
    int terms = 0;           // terms registered (and studied)
    int programme = 0;       // terms of the programme
    Status status = Status::Registered;
    int ability = 0;
    bool female = false;
    QString first, last;
    QString firstOp;         // code of the first registration
    bool loan = false;
    // Index of the first term of the entry year. Terms are counted in consecutive indexes, so
    // adding 1 means the following term.
    int entry() const { return termIndex(year, 1); }
    // The entry term counts as the first: with entry index 10 and 3 terms, the last one is 12.
    // lastTerm() + 1 is therefore the first term without a registration, which the closing
    // operations use.
    int lastTerm() const { return entry() + terms - 1; }
};

// Builds the students one after another: run() settles department, entry year and sequence number,
// student() draws the person, and the remaining methods turn that person into rows. Apart from the
// course marks, everything is drawn from the shared m_dice, so the order of students and of calls
// is part of the result. The Rows object is only referenced and must outlive the cohort.
class Cohort {
public:
    explicit Cohort(Rows &rows) : m_rows(rows), m_dice(20120901), m_places(places())
    {
        // identity() picks the local address from m_campus without checking for an empty list, so
        // the province table must contain code 26. Neither list changes after construction, which
        // keeps references into them valid.
        for (const Place &p : m_places)
            if (p.provinceCode == u"26")
                m_campus << p;
    }
    void run();

private:
    QList<int> entryYears(const DeptDef &d) const;
    void student(const DeptDef &d, int year, int seq, bool extraQuota = false);
    void identity(const Student &s);
    void operations(const Student &s);
    void courseRows(const Student &s);
    void graduateData(const Student &s);
    // The out parameter success receives -1 when the term has no marks yet, 0 for absence, and the
    // mark otherwise; courseRows() decides on a retake from it.
    void addCourseRow(const Student &s, const Course &c, int term, const QString &first, int midterm, int final, bool absent, int *success);

    Rows &m_rows;
    Dice m_dice;
    QList<Place> m_places;
    QList<Place> m_campus; // the university's city
};

QList<int> Cohort::entryYears(const DeptDef &d) const
{
    // Entry years whose students may still be here: at most a year past the programme's length.
    const int span = (programmeTerms(d) + 1) / 2;
    // The span is the programme's length in years, rounded up: 8 terms give 4 and the years 2008
    // to 2012, 3 terms give 2 and 2010 to 2012, unless FirstYear cuts the start. The list ends
    // with 2012 and must not be empty, since run() divides by its size.
    QList<int> years;
    for (int y = qMax(FirstYear, 2012 - span); y <= 2012; ++y)
        years << y;
    return years;
}

void Cohort::run()
{
    // The key packs the three numbers into decimal places: year 2012, unit 3, department 5 becomes
    // 20120305. Keys stay distinct only while unit and department are below 100.
    QHash<int, int> sequence; // (year, unit, dept) -> last sequence number
    for (const DeptDef &d : departments()) {
        // Departments without a length or without a weight get no students at all, not even the
        // extra-quota one further down.
        if (d.years == 0 || d.smallWeight == 0)
            continue;
        const QList<int> years = entryYears(d);
        // The weight times 1.1, rounded to the nearest whole number: weight 4 gives 49 / 10 = 4,
        // weight 5 gives 60 / 10 = 6.
        const int count = (d.smallWeight * 11 + 5) / 10;
        // ok() is asked before each student, so after a failure no further student is begun.
        for (int i = 0; i < count && m_rows.ok(); ++i) {
            // Entry years are dealt out in turn, oldest first. With the five years 2008 to 2012,
            // students 0 and 5 both enter in 2008; a department with only two students has them in
            // 2008 and 2009 and none in the later years.
            const int year = years.at(i % years.size());
            // A missing key starts at 0, so the first student of a group gets number 1. The
            // extra-quota placement below draws on the same counter, which keeps its number clear
            // of the regular students of 2012.
            const int seq = ++sequence[year * 10000 + d.unit * 100 + d.dept];
            student(d, year, seq);
        }
        // The engineering faculty's day programmes took one extra-quota placement each in
        // the working year: their first-year common courses are the demo's classes of the
        // size relative grading needs (sixteen students of the unit).
        if (d.unit == EngineeringUnit && d.kind == Kind::Day && m_rows.ok())
            student(d, 2012, ++sequence[2012 * 10000 + d.unit * 100 + d.dept], true);
    }
}

// Draws one person, then writes the rows. How far the student has got follows from the entry year
// and one status roll; the invariant is that terms counts only terms really studied, with any
// closing operation coming in a later term.
void Cohort::student(const DeptDef &d, int year, int seq, bool extraQuota)
{
    Student s;
    s.dept = &d;
    s.year = year;
    s.seq = seq;
    s.programme = programmeTerms(d);
    // Counts from 1: a student whose entry term is the current term is in semester 1, one who
    // entered two terms earlier is in semester 3.
    const int current = CurrentTerm - s.entry() + 1; // semester the student would be in now
    s.female = m_dice.chance(48);
    s.first = turkishUpper(m_dice.pick(s.female ? femaleNames() : maleNames()));
    s.last = turkishUpper(m_dice.pick(surnames()));
    s.loan = m_dice.chance(25);
    // A single roll decides the status, and the branches below cut it into bands, so their order
    // matters: each band begins where the one before it ends.
    const int roll = m_dice.below(100);
    if (current > s.programme) {
        // Past the programme's length: most have graduated, the others still study.
        if (roll < 65) {
            // This branch needs current above the programme's length, so a graduate's last term
            // always lies before the current one and all his courses can carry marks.
            s.status = Status::Graduated;
            s.terms = s.programme;
        } else {
            // Here terms exceeds the programme's length; courseRows() then gives the surplus terms
            // nothing but retakes.
            s.terms = current;
        }
    } else if (roll < 4 && current > 1) {
        // The current term is the frozen one and is not counted as studied. Requiring current
        // above 1 leaves at least one studied term.
        s.status = Status::Frozen;
        s.terms = current - 1;
    } else if (roll < 7 && current > 2) {
        // Rolls 4 to 6. At most current - 2 terms were studied, so the closing operation in
        // lastTerm() + 1 falls before the current term. With current at 5, terms is 1 to 3. The
        // guard also keeps the upper bound from dropping below 1.
        s.status = Status::Deregistered;
        s.terms = m_dice.between(1, current - 2);
    } else if (roll < 9 && current > 2) {
        // Rolls 7 and 8, with the same bounds as for deregistered students.
        s.status = Status::Left;
        s.terms = m_dice.between(1, current - 2);
    } else if (roll < 10 && current > 1) {
        // Roll 9 in general. In the second semester the two branches above are closed by their
        // guards, so rolls 4 to 8 arrive here as well. In the first semester every guard fails and
        // the student stays registered.
        s.status = Status::Undetermined;
        s.terms = current - 1;
    } else {
        s.terms = current;
    }
    // Graduates passed everything; everybody else is anywhere from weak to strong.
    s.ability = s.status == Status::Graduated ? 30 + m_dice.below(11) : m_dice.below(41);
    // Units above 50 are the graduate ones; identity() and the end of this method use the same
    // test. The code chosen here is more than a label: K06 makes identity() treat the student as
    // foreign. Graduate students always get K07 and so are never foreign. The chance() calls run
    // only if the earlier conditions fail, so the number of draws depends on the branch.
    if (d.unit > 50)
        s.firstOp = QStringLiteral("K07");
    else if (extraQuota)
        s.firstOp = QStringLiteral("K09");
    else if (m_dice.chance(3))
        s.firstOp = QStringLiteral("K06");
    else if (year == 2012 && m_dice.chance(12))
        s.firstOp = QStringLiteral("K09");
    else
        s.firstOp = QStringLiteral("K01");

    // identity() and operations() both draw from m_dice, so swapping them would change the data of
    // this student and of those after him.
    identity(s);
    operations(s);
    courseRows(s);
    if (d.unit > 50)
        graduateData(s);
}

// Writes the one personal record of a student. Values that must agree with each other, such as
// places, school and birth date, are drawn first and reused; independent ones are drawn right in
// the chain of set() calls.
void Cohort::identity(const Student &s)
{
    const DeptDef &d = *s.dept;
    const Term &first = termAt(s.entry());
    const QDate registered = first.registration.addDays(m_dice.below(4));
    db::Record r = m_rows.make("ogr.KIMLIK1", QDateTime(registered, QTime(9 + m_dice.below(7), m_dice.below(60))));
    const Place &birth = m_dice.pick(m_places);
    // The birthplace is reused in 70 % of cases for the registry and in 60 % for the family home,
    // on separate draws. The other draws take any place, which may again be the birthplace.
    const Place &registry = m_dice.chance(70) ? birth : m_dice.pick(m_places);
    const Place &home = m_dice.chance(60) ? birth : m_dice.pick(m_places);
    const Place &local = m_dice.pick(m_campus);
    const bool graduate = d.unit > 50;
    const bool foreign = s.firstOp == u"K06";
    // Undergraduates are born 18 to 20 calendar years before entry, graduate students 18 to 25.
    // Days stop at 28 so that the date is valid in every month, February included.
    const QDate born(s.year - 18 - m_dice.below(graduate ? 8 : 3), 1 + m_dice.below(12), 1 + m_dice.below(28));
    // Either 101 or 102. The number also selects the school's name and the type written to
    // OKULTURU, so the three have to be changed together.
    const int schoolNo = 101 + m_dice.below(2);
    const QString schoolCode = home.provinceCode + digits(schoolNo, 4);
    const QString school = home.provinceName + (schoolNo == 101 ? QStringLiteral(" Anadolu Lisesi") : QStringLiteral(" Lisesi"));
    // Departments without score limits fall back to 250 and 320, so the score below always has a
    // range to work with.
    const double base = d.base > 0 ? d.base : 250.0, top = d.top > 0 ? d.top : 320.0;
    // Picks a point between the limits in steps of a thousandth: with 250 and 320, a draw of 500
    // gives 285. The draw ends at 999, so the upper limit itself is not reached.
    const double score = base + (top - base) * m_dice.below(1000) / 1000.0;
    auto scoreText = [](double v) { return QString::number(v, 'f', 3); };
    const QString number = digits(s.year, 4) + digits(d.unit, 2) + digits(d.dept, 2) + digits(s.seq, 3);

    // In a chain of calls, C++17 evaluates each set() and its arguments before the arguments of
    // the next, so moving, adding or removing a link that draws shifts all later values. Draws
    // inside a conditional happen only on the chosen side: a foreign student, for example, uses up
    // none for an identity number. The year of study is the terms halved and rounded up, at most
    // 9: 3 terms give 2, while the duration in OSURE gives 1.50.
    r.set(QStringLiteral("KAYYIL"), s.year)
        .set(QStringLiteral("BIRKOD"), d.unit)
        .set(QStringLiteral("BOLKOD"), d.dept)
        .set(QStringLiteral("SIRNUM"), s.seq)
        .set(QStringLiteral("OSYMNO"), graduate ? QString() : digits(s.year % 100, 2) + digits(m_dice.below(100000000), 8))
        .set(QStringLiteral("OGRSTA"), statusLetter(s.status))
        .set(QStringLiteral("OGRCINS"), s.female ? QStringLiteral("K") : QStringLiteral("E"))
        .set(QStringLiteral("OGRUYR"), foreign ? QStringLiteral("2") : QStringLiteral("1"))
        .set(QStringLiteral("OGRSNF"), qMin(9, (s.terms + 1) / 2))
        .set(QStringLiteral("YARIYIL"), s.terms)
        .set(QStringLiteral("YABDIL1"), m_dice.chance(85) ? QStringLiteral("3") : QStringLiteral("1"))
        .set(QStringLiteral("KAYSEK"), graduate || foreign ? QStringLiteral("7") : QStringLiteral("1"))
        .set(QStringLiteral("KAYTAR"), registered)
        .set(QStringLiteral("SERINO"), QChar(u'A' + m_dice.below(26)) + digits(m_dice.below(100), 2))
        .set(QStringLiteral("CUZNO"), digits(m_dice.below(1000000), 6))
        .set(QStringLiteral("DOGYER"), birth.districtCode)
        .set(QStringLiteral("DOGTAR"), born)
        .set(QStringLiteral("MEDHALI"), graduate && m_dice.chance(30) ? QStringLiteral("2") : QStringLiteral("1"))
        .set(QStringLiteral("KAYYER"), registry.districtCode)
        .set(QStringLiteral("KANGRB"), QString::number(1 + m_dice.below(8)))
        .set(QStringLiteral("VERYER"), registry.districtCode)
        .set(QStringLiteral("VERTAR"), born.addYears(15 + m_dice.below(3)).toString(QStringLiteral("dd.MM.yyyy")))
        .set(QStringLiteral("SOSGUV"), QString::number(1 + m_dice.below(5)))
        .set(QStringLiteral("KARSAY"), QString(QChar(u'A' + m_dice.below(5))))
        .set(QStringLiteral("EKODUR"), QString::number(1 + m_dice.below(5)))
        .set(QStringLiteral("MEMPKOD"), home.provinceCode + digits(100 + m_dice.below(900), 3))
        .set(QStringLiteral("MEMKODU"), home.provinceCode)
        .set(QStringLiteral("MEMTLF"), QStringLiteral("0%1 %2 %3 %4").arg(200 + m_dice.below(300)).arg(digits(m_dice.below(1000), 3), digits(m_dice.below(100), 2), digits(m_dice.below(100), 2)))
        .set(QStringLiteral("KNTPKOD"), local.provinceCode + digits(100 + m_dice.below(900), 3))
        .set(QStringLiteral("KNTKODU"), local.provinceCode)
        .set(QStringLiteral("KNTTLF"), QStringLiteral("05%1 %2 %3 %4").arg(digits(30 + m_dice.below(26), 2), digits(m_dice.below(1000), 3), digits(m_dice.below(100), 2), digits(m_dice.below(100), 2)))
        .set(QStringLiteral("HARCKRE"), s.loan ? 1 : 2)
        .set(QStringLiteral("HARCKRENO"), s.loan ? digits(m_dice.below(1000000000), 10) : QString())
        .set(QStringLiteral("OGRKRE"), m_dice.chance(30) ? 1 : 2)
        .set(QStringLiteral("BURSDUR"), m_dice.chance(10) ? 1 : 2)
        .set(QStringLiteral("MEZYIL"), graduate ? s.year - 1 - m_dice.below(4) : s.year - m_dice.below(2))
        .set(QStringLiteral("DIPNOTU"), QString::number(2 + m_dice.below(300) / 100.0, 'f', 2))
        .set(QStringLiteral("NOTSIST"), QStringLiteral("5"))
        .set(QStringLiteral("OGRADI"), s.first)
        .set(QStringLiteral("OGRSOY"), s.last)
        .set(QStringLiteral("BABAADI"), turkishUpper(m_dice.pick(maleNames())))
        .set(QStringLiteral("ANAADI"), turkishUpper(m_dice.pick(femaleNames())))
        .set(QStringLiteral("DOGYERAD"), placeName(birth))
        .set(QStringLiteral("KAYYERAD"), placeName(registry))
        .set(QStringLiteral("MAHKOY"), turkishUpper(m_dice.pick(villages())))
        .set(QStringLiteral("CILTNO"), digits(1 + m_dice.below(300), 3))
        .set(QStringLiteral("AILENO"), digits(1 + m_dice.below(2000), 5))
        .set(QStringLiteral("SIRANO"), digits(1 + m_dice.below(200), 5))
        .set(QStringLiteral("VERYERAD"), placeName(registry).left(15))
        .set(QStringLiteral("VERNED"), m_dice.chance(70) ? QStringLiteral("DEĞİŞTİRME") : QStringLiteral("KAYIP"))
        .set(QStringLiteral("KAYNO"), digits(1 + m_dice.below(99999), 5))
        .set(QStringLiteral("MEMADR1"), m_dice.pick(quarters()) + QStringLiteral(" Mah. ") + m_dice.pick(streets()) + QStringLiteral(" No ") + QString::number(1 + m_dice.below(120)))
        .set(QStringLiteral("MEMADR2"), QStringLiteral("Daire %1").arg(1 + m_dice.below(20)))
        .set(QStringLiteral("MEMSEMT"), placeName(home).left(15))
        .set(QStringLiteral("MEMADI"), turkishUpper(home.provinceName).left(15))
        .set(QStringLiteral("KNTADR1"), m_dice.pick(quarters()) + QStringLiteral(" Mah. ") + m_dice.pick(streets()) + QStringLiteral(" No ") + QString::number(1 + m_dice.below(120)))
        .set(QStringLiteral("KNTADR2"), m_dice.chance(40) ? QStringLiteral("Öğrenci Yurdu") : QStringLiteral("Daire %1").arg(1 + m_dice.below(20)))
        .set(QStringLiteral("KNTSEMT"), placeName(local).left(15))
        .set(QStringLiteral("KNTADI"), turkishUpper(local.provinceName).left(15))
        .set(QStringLiteral("TCKIMLIKNO"), foreign ? QString() : identityNumber(m_dice))
        .set(QStringLiteral("EPOSTA"), number + QStringLiteral("@ogr.beloran.edu.tr"))
        .set(QStringLiteral("OSURE"), QString::number(s.terms * 0.5, 'f', 2));
    // Set for male students only, and the place is drawn only for them, so the number of draws
    // differs between the sexes.
    if (!s.female) {
        const Place &branch = m_dice.pick(m_places);
        r.set(QStringLiteral("ASKSUB"), branch.districtCode).set(QStringLiteral("ASKSUBAD"), placeName(branch).left(15))
            .set(QStringLiteral("ASKDUR"), QStringLiteral("4"));
    }
    // Takes the place of the national identity number, which was left empty above for the same
    // students.
    if (foreign)
        r.set(QStringLiteral("UYRADI"), m_dice.chance(50) ? QStringLiteral("AZERBAYCAN") : QStringLiteral("TÜRKMENİSTAN"))
            .set(QStringLiteral("PASNO"), QStringLiteral("P") + digits(m_dice.below(10000000), 8));
    if (graduate) {
        // The letter follows the kind of programme: D for a doctorate, T for a master's without
        // thesis, Y for the rest. The name is cut at the first opening bracket preceded by a
        // space, so a variant given in brackets does not get into the department's name.
        r.set(QStringLiteral("HAZIRLIK"), d.kind == Kind::Doctorate ? QStringLiteral("D") : d.kind == Kind::MasterNoThesis ? QStringLiteral("T") : QStringLiteral("Y"))
            .set(QStringLiteral("ABDADI"), QString::fromUtf8(d.name).section(QLatin1String(" ("), 0, 0) + QStringLiteral(" Anabilim Dalı"))
            .set(QStringLiteral("MEZOKUL"), QString::fromUtf8(Institution));
    } else {
        // The school branch and the score type in the next line test the same character and must
        // stay in step; anything other than 2, 3 or 4 counts as SAY with MF.
        const QString branch = d.scoreType == '2' ? QStringLiteral("SÖZ") : d.scoreType == '3' ? QStringLiteral("EA") : d.scoreType == '4' ? QStringLiteral("DİL") : QStringLiteral("SAY");
        const QString type = d.scoreType == '2' ? QStringLiteral("TS") : d.scoreType == '3' ? QStringLiteral("TM") : d.scoreType == '4' ? QStringLiteral("DL") : QStringLiteral("MF");
        // The placement score is the reference for the others: OSSPUAN lies 5 to 14 points below
        // it, the three subject scores 0 to 39 below, so none exceeds it. The code in GIRBOLKOD is
        // built from the unit and the department number times 11 plus 10, so department 5
        // contributes 65.
        r.set(QStringLiteral("OKULKODU"), schoolCode)
            .set(QStringLiteral("OKULTURU"), schoolNo == 101 ? QStringLiteral("ANL") : QStringLiteral("GNL"))
            .set(QStringLiteral("OKULKOLU"), branch)
            .set(QStringLiteral("OKULNO"), 10)
            .set(QStringLiteral("OKULDUR"), QStringLiteral("1"))
            .set(QStringLiteral("LISEYDIL"), QStringLiteral("3"))
            .set(QStringLiteral("MEZOKUL"), school)
            .set(QStringLiteral("OSSPUAN"), scoreText(score - 5 - m_dice.below(10)))
            .set(QStringLiteral("OSSSAY"), scoreText(score - m_dice.below(40)))
            .set(QStringLiteral("OSSSOZ"), scoreText(score - m_dice.below(40)))
            .set(QStringLiteral("OSSEA"), scoreText(score - m_dice.below(40)))
            .set(QStringLiteral("YPUANI"), scoreText(score))
            .set(QStringLiteral("YTURU"), type)
            .set(QStringLiteral("BOLTER"), 1 + m_dice.below(24))
            .set(QStringLiteral("KONSIRA"), 1)
            .set(QStringLiteral("GIRBOLKOD"), QStringLiteral("1%1%2").arg(digits(d.unit, 2), digits(d.dept * 11 + 10, 3)))
            .set(QStringLiteral("KONTTUR"), QStringLiteral("GENEL"));
    }
    if (s.status == Status::Graduated) {
        // For a graduate, lastTerm() is the last term of the programme. Counting from its makeup
        // deadline puts graduation after the last date on which a mark could still come in.
        const Term &last = termAt(s.lastTerm());
        r.set(QStringLiteral("MEZTAR"), last.makeupDeadline.addDays(5));
    }
    // Uses the term after the last studied one, the same in which operations() writes the S code,
    // so that record and operation agree on when the student went.
    if (s.status == Status::Deregistered || s.status == Status::Left)
        r.set(QStringLiteral("KSTAR"), termAt(s.lastTerm() + 1).registration.addDays(12));
    m_rows.add(r);
}

// Writes the registration history: one paid operation per studied term, then at most one closing
// operation without a fee, depending on the status.
void Cohort::operations(const Student &s)
{
    const DeptDef &d = *s.dept;
    // Shared by both kinds of operation. It takes a term index, from which the year, the term
    // number and the registration date are looked up. The loan flag reappears here in DEKNO,
    // matching the value in the identity record.
    auto add = [&](int term, const QString &code, long long amount) {
        const Term &t = termAt(term);
        // Zero to four days after registration opens. The day is drawn once, so the record's
        // stamp, the operation date and the receipt date are the same.
        const QDate day = t.registration.addDays(m_dice.below(5));
        db::Record r = m_rows.make("ogr.KAYITISLEM1", QDateTime(day, QTime(9 + m_dice.below(8), m_dice.below(60))));
        r.set(QStringLiteral("KAYYIL"), s.year)
            .set(QStringLiteral("BIRKOD"), d.unit)
            .set(QStringLiteral("BOLKOD"), d.dept)
            .set(QStringLiteral("SIRNUM"), s.seq)
            .set(QStringLiteral("AKTYIL"), t.year)
            .set(QStringLiteral("DONEM"), t.term)
            .set(QStringLiteral("ISLNED"), code)
            .set(QStringLiteral("ISLTAR"), day)
            .set(QStringLiteral("ISLTIP"), operationType(code))
            .set(QStringLiteral("DEKTAR"), day)
            .set(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(amount)))
            .set(QStringLiteral("OGRADI"), s.first.left(14))
            .set(QStringLiteral("OGRSOY"), s.last.left(16))
            .set(QStringLiteral("ACIKLAMA"), operationName(code))
            .set(QStringLiteral("DEKNO"), s.loan ? QStringLiteral("1") : QStringLiteral("2"));
        m_rows.add(r);
    };
    // The first term carries the code chosen in student(); each later one is a renewal, Y02 in 5 %
    // of cases and Y01 otherwise. The 5 % draw is not made for the first term.
    for (int i = 0; i < s.terms; ++i) {
        const int term = s.entry() + i;
        const QString code = i == 0 ? s.firstOp : m_dice.chance(5) ? QStringLiteral("Y02") : QStringLiteral("Y01");
        // The fee is that of the term's own year, not of the entry year, so a student's payments
        // can differ over time.
        add(term, code, termFee(d.unit, termAt(term).year, d.kind));
    }
    switch (s.status) {
    case Status::Frozen:
        // For frozen and undetermined students terms is one less than the current semester, so
        // CurrentTerm is the same as lastTerm() + 1 and no term gets two operations. The code runs
        // from D01 to D06.
        add(CurrentTerm, QStringLiteral("D0%1").arg(1 + m_dice.below(6)), 0);
        break;
    case Status::Deregistered:
        // Draws S02 to S05; S01 is kept for students who left, so the code alone tells the two
        // groups apart.
        add(s.lastTerm() + 1, QStringLiteral("S0%1").arg(2 + m_dice.below(4)), 0);
        break;
    case Status::Left:
        add(s.lastTerm() + 1, QStringLiteral("S01"), 0);
        break;
    case Status::Undetermined:
        add(CurrentTerm, QStringLiteral("B01"), 0);
        break;
    // Registered students and graduates have no closing operation.
    default:
        break;
    }
}

// Writes one course row for one term, in one of three forms: without marks, failed for absence, or
// graded. The fields common to all are set first. Only the graded form uses the midterm and final
// passed in.
void Cohort::addCourseRow(const Student &s, const Course &c, int term, const QString &first, int midterm, int final, bool absent, int *success)
{
    const Term &t = termAt(term);
    // Terms before the current one are finished and have marks; the current one has only the
    // registration. This also decides which of the term's stamps the record gets.
    const bool graded = term < CurrentTerm;
    db::Record r = m_rows.make("ogr.DERSALMA1", graded ? t.gradeStamp : t.registrationStamp);
    // The three D fields name the department that owns the course, the following ones the
    // student's own. They can differ, so one must not be filled from the other.
    r.set(QStringLiteral("DBIRKOD"), c.unit)
        .set(QStringLiteral("DBOLKOD"), c.dept)
        .set(QStringLiteral("DKOD"), c.number)
        .set(QStringLiteral("KAYYIL"), s.year)
        .set(QStringLiteral("BIRKOD"), s.dept->unit)
        .set(QStringLiteral("BOLKOD"), s.dept->dept)
        .set(QStringLiteral("SIRNUM"), s.seq)
        .set(QStringLiteral("AKTYIL"), t.year)
        .set(QStringLiteral("DONEM"), t.term)
        .set(QStringLiteral("KAYITTAR"), t.courseRegistration)
        .set(QStringLiteral("KAYITDUR"), QStringLiteral("A"))
        .set(QStringLiteral("ILKDUR"), first)
        .set(QStringLiteral("CHAYILSONU"), QString())
        .set(QStringLiteral("CHABASNOT"), QString())
        .set(QStringLiteral("SINIFKOD"), courseInstructor(c.unit, c.dept, c.number))
        .set(QStringLiteral("TNOT"), 0)
        .set(QStringLiteral("TUSR"), QString())
        .set(QStringLiteral("TEKNOT"), QStringLiteral("0"))
        .set(QStringLiteral("YAZ"), 0.0)
        .set(QStringLiteral("SUBE"), QStringLiteral("1"));
    *success = -1;
    // The marks handed in are ignored here and success stays at -1, so a course of the running
    // term is never queued as failed.
    if (!graded) {
        r.set(QStringLiteral("SONDUR"), QString())
            .set(QStringLiteral("CHAARANOT"), QString())
            .set(QStringLiteral("CHAYARIYIL"), QString())
            .set(QStringLiteral("NUMBASNOT"), 0)
            .set(QStringLiteral("SONUC"), QString())
            .set(QStringLiteral("NOT4"), 0)
            .set(QStringLiteral("HARFNOT"), QString())
            .set(QStringLiteral("YHARFNOT"), QString());
    } else if (absent) {
        // Absent from the course: no exam marks, failed for absence.
        r.set(QStringLiteral("SONDUR"), QStringLiteral("D"))
            .set(QStringLiteral("CHAARANOT"), QStringLiteral("D"))
            .set(QStringLiteral("CHAYARIYIL"), QString())
            .set(QStringLiteral("NUMBASNOT"), 0)
            .set(QStringLiteral("SONUC"), QStringLiteral("KALDI"))
            .set(QStringLiteral("NOT4"), 0)
            .set(QStringLiteral("HARFNOT"), QStringLiteral("FE"))
            .set(QStringLiteral("YHARFNOT"), QStringLiteral("FE"));
        *success = 0;
    } else {
        // Midterm 40 %, final 60 %, halves rounded up.
        const int mark = (4 * midterm + 6 * final + 5) / 10;
        // With midterm 55 and final 61 the mark is (220 + 366 + 5) / 10 = 59, which is 58.6
        // rounded.
        const Grade g = letterFor(mark);
        // Passing depends on the mark alone. HARFNOT keeps the letter of the mark, whereas
        // YHARFNOT is replaced by FF when the mark is below PassMark.
        const bool passed = mark >= PassMark;
        r.set(QStringLiteral("SONDUR"), QString())
            .set(QStringLiteral("CHAARANOT"), QString::number(midterm))
            .set(QStringLiteral("CHAYARIYIL"), QString::number(final))
            .set(QStringLiteral("NUMBASNOT"), mark)
            .set(QStringLiteral("SONUC"), passed ? QStringLiteral("GEÇTİ") : QStringLiteral("KALDI"))
            .set(QStringLiteral("NOT4"), QVariant::fromValue(g.four))
            .set(QStringLiteral("HARFNOT"), g.letter)
            .set(QStringLiteral("YHARFNOT"), passed ? g.letter : QStringLiteral("FF"));
        *success = mark;
    }
    m_rows.add(r);
}

// Goes through the studied terms in order and carries failed courses along in a queue. In each
// term the due retakes come first, then the regular courses of the semester, whose failures join
// the queue. What is still queued at the end stays failed.
void Cohort::courseRows(const Student &s)
{
    const DeptDef &d = *s.dept;
    // A student's marks come from his own seed: the courses of one student do not change
    // who the students after him are.
    Dice dice(20120901u ^ unsigned(StudentNumber{s.year, d.unit, d.dept, s.seq}.packed()));
    // A failed attempt waiting to be repeated. The term is that of the latest failure, and the
    // midterm is kept because a later attempt can reuse it. The course pointer is held over
    // several terms, so the courses themselves must outlive the lists they were taken from.
    struct Retake {
        const Course *course;
        int term;
        int midterm;
        bool absent;
    };
    QList<Retake> pending;
    for (int i = 0; i < s.terms && m_rows.ok(); ++i) {
        const int term = s.entry() + i;
        // Counts from 1, as the course plan does, while i counts from 0.
        const int semester = i + 1;
        // Courses failed a year ago come round again in this term.
        QList<Retake> later;
        // The queue is read while a second list is built, so entries can be kept, dropped or
        // renewed without changing the list being looped over.
        for (const Retake &r : pending) {
            if (r.term + 2 != term) {
                // Two terms make a year: a course failed in term 10 is skipped in term 11 and
                // repeated in term 12. It must be put back here, or it would be lost after the
                // first term.
                later << r;
                continue;
            }
            const bool absentBefore = r.absent;
            // After absence there is no earlier midterm to count, so a new one is drawn, at most
            // 30 + 40 + 30 = 100. Otherwise the old midterm stands and only the final is taken
            // again.
            const int midterm = absentBefore ? 30 + s.ability + dice.below(31) : r.midterm;
            // The cap is needed for a repeat after a failed exam: 40 + 40 + 35 could reach 115.
            // After absence the sum can still reach 110.
            const int final = qMin(100, (absentBefore ? 35 : 40) + s.ability + dice.below(36));
            int mark = -1;
            addCourseRow(s, *r.course, term, absentBefore ? QStringLiteral("D") : QStringLiteral("B"), midterm, final, false, &mark);
            // A second failure is queued again under the present term, so it returns two terms
            // later. It is stored as not absent, so the midterm used now is carried over even if
            // the first attempt was an absence. A mark of -1 means not graded yet and is no
            // failure.
            if (mark >= 0 && mark < PassMark)
                later << Retake{r.course, term, midterm, false};
        }
        // Must happen before the continue below and before new failures are added: otherwise
        // finished retakes would stay queued, or this term's failures would be overwritten.
        pending = later;
        if (semester > s.programme)
            continue; // a student past the programme's length only retakes
        // The department's own courses of the semester, then the common ones of its kind
        // (of the two common electives the one the sequence number picks).
        const auto [cu, cd] = courseDepartment(d.unit, d.dept);
        // Even and odd sequence numbers take different electives, so neighbours in a department do
        // not share that course.
        for (const Course *c : coursesOf(cu, cd, semester) + commonCourses(d, semester, s.seq % 2)) {
            // Graduates are never absent, and for them the draw is not made at all.
            const bool absent = s.status != Status::Graduated && dice.chance(3);
            const int midterm = 40 + s.ability + dice.below(21);
            // No cap is needed here: the highest values are 40 + 40 + 20 = 100 for the midterm and
            // 35 + 40 + 25 = 100 for the final. A graduate has an ability of at least 30, so at
            // least 70 and 65, which gives a mark of 67 or more.
            const int final = 35 + s.ability + dice.below(26);
            int mark = -1;
            addCourseRow(s, *c, term, QStringLiteral("I"), midterm, final, absent, &mark);
            // Absence returns 0 and is queued like a low mark; the absent flag makes the repeat
            // draw a new midterm.
            if (mark >= 0 && mark < PassMark)
                pending << Retake{c, term, midterm, absent};
        }
    }
}

// Writes the additional record of a graduate student; student() calls it only for units above 50.
// It draws from m_dice, so it has to stay after the other writers to keep their values.
void Cohort::graduateData(const Student &s)
{
    const DeptDef &d = *s.dept;
    const QString field = QString::fromUtf8(d.name).section(QLatin1String(" ("), 0, 0);
    const QString fieldEn = QString::fromUtf8(d.english).section(QLatin1String(" ("), 0, 0);
    // One of the department's instructors 1 to 3. The adviser is drawn once and reused in the jury
    // text, so both fields name the same person.
    const Person adviser = instructor(d.unit, d.dept, 1 + m_dice.below(3));
    const bool done = s.status == Status::Graduated;
    // The kind of programme is tested before the unit, so the split between M.S. and M.A. applies
    // only to master's programmes with a thesis.
    const QString title = d.kind == Kind::Doctorate ? QStringLiteral("(PhD)")
        : d.kind == Kind::MasterNoThesis ? QStringLiteral("(M.B.A.)")
        : d.unit == NaturalUnit ? QStringLiteral("(M.S.)") : QStringLiteral("(M.A.)");
    const QString level = d.kind == Kind::Doctorate ? QStringLiteral("Doktora") : d.kind == Kind::MasterNoThesis ? QStringLiteral("Tezsiz Yüksek Lisans") : QStringLiteral("Yüksek Lisans");
    // Unlike the Turkish level, the English one makes no difference between master's programmes
    // with and without a thesis.
    const QString levelEn = d.kind == Kind::Doctorate ? QStringLiteral("Doctoral") : QStringLiteral("Master's");
    db::Record r = m_rows.make("ogr.ENSTITU1", QDateTime(termAt(s.entry()).registration, QTime(13, 40)));
    // The two programme names are cut to 50 characters after being put together, so with a long
    // field name the end of the text is what gets lost. The drawn scores stay in fixed ranges,
    // such as 60.00 to 94.99 for LESS and 2.50 to 3.99 for LAO.
    r.set(QStringLiteral("KAYYIL"), s.year)
        .set(QStringLiteral("BIRKOD"), d.unit)
        .set(QStringLiteral("BOLKOD"), d.dept)
        .set(QStringLiteral("SIRNUM"), s.seq)
        .set(QStringLiteral("BASDUR"), done ? QStringLiteral("Başarılı") : QStringLiteral("Devam Ediyor"))
        .set(QStringLiteral("DANISMAN"), adviser.title + QLatin1Char(' ') + adviser.first + QLatin1Char(' ') + adviser.last)
        .set(QStringLiteral("ABD"), digits(d.unit, 2) + digits(d.dept, 2) + QStringLiteral("01/") + field + QStringLiteral(" Anabilim Dalı"))
        .set(QStringLiteral("INGABD"), QStringLiteral("Department of ") + fieldEn)
        .set(QStringLiteral("PROG"), (field + QLatin1Char(' ') + level + QStringLiteral(" Programı")).left(50))
        .set(QStringLiteral("INGPROG"), (fieldEn + QLatin1Char(' ') + levelEn + QStringLiteral(" Programme")).left(50))
        .set(QStringLiteral("UNV"), title)
        .set(QStringLiteral("LESS"), QString::number(60 + m_dice.below(3500) / 100.0, 'f', 2))
        .set(QStringLiteral("LAO"), QString::number(2.5 + m_dice.below(150) / 100.0, 'f', 2))
        .set(QStringLiteral("YD"), m_dice.chance(60) ? QStringLiteral("ÜDS") : QStringLiteral("KPDS"))
        .set(QStringLiteral("GNOT"), QString::number(65 + m_dice.below(3000) / 100.0, 'f', 2));
    // A topic and a seminar appear from the third term on; earlier, and in programmes without a
    // thesis, both fields stay unset.
    if (d.kind != Kind::MasterNoThesis && s.terms > 2)
        r.set(QStringLiteral("TEZKONU"), field + QStringLiteral(" alanında güncel bir problem üzerine uygulamalı bir çalışma"))
            .set(QStringLiteral("SEMINER"), field + QStringLiteral(" alanında literatür taraması"));
    if (done) {
        const Person j1 = instructor(d.unit, d.dept, 2), j2 = instructor(d.unit, d.dept, 3);
        // The thesis date counts from the final deadline of the last studied term, the graduation
        // date in identity() from that term's makeup deadline.
        r.set(QStringLiteral("TEZTAR"), termAt(s.lastTerm()).finalDeadline.addDays(3))
            .set(QStringLiteral("JURI"), adviser.title + QLatin1Char(' ') + adviser.first + QLatin1Char(' ') + adviser.last + QStringLiteral(", ")
                                         + j1.title + QLatin1Char(' ') + j1.first + QLatin1Char(' ') + j1.last + QStringLiteral(", ")
                                         + j2.title + QLatin1Char(' ') + j2.first + QLatin1Char(' ') + j2.last);
    }
    m_rows.add(r);
}

} // namespace

// Each call starts a new cohort with the same seed, so the draws begin from the same point
// whatever was written before. Nothing is returned: after a failure run() simply stops early, and
// the caller has to look at the state of rows.
void writeSmallStudents(Rows &rows)
{
    Cohort cohort(rows);
    cohort.run();
}

} // namespace ogris::demo::detail
