// The reference data of the demo university, written row by row: code lists, units and
// departments, provinces, districts and high schools, terms and operation codes, term
// parameters and fees, instructors, the course catalogue with its term offers, and the
// program's users. Both sizes of the demo share it.

#include "demobuild.h"
#include "demodata.h"
#include "keys/keys.h"
#include "passwords.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace ogris::demo::detail {

// ---------------------------------------------------------------- terms

QString Term::name() const
{
    // A term carries the year in which its academic year began, so the spring term of 2010 is
    // named "2010 BAHAR" although its dates fall in 2011.
    return QString::number(year) + (term == 1 ? QStringLiteral(" GÜZ") : QStringLiteral(" BAHAR"));
}

// Built on first use and unchanged afterwards, so references into the list, such as those termAt
// returns, stay valid for the rest of the run.
const QList<Term> &terms()
{
    static const QList<Term> list = [] {
        QList<Term> l;
        // Ten terms make five academic years of two terms. Index 7 gives year FirstYear + 3 and
        // term 2; termIndex turns that pair back into (3 * 2) + 2 - 1 = 7, so this numbering and
        // termIndex must change together.
        for (int i = 0; i < 10; ++i) {
            Term t;
            t.index = i;
            t.year = FirstYear + i / 2;
            t.term = i % 2 + 1;
            const int y = t.year;
            if (t.term == 1) {
                // Within a term the dates must keep their order: registration, course
                // registration, midterm, final, make-up and single-exam deadlines. An autumn term
                // starts in its own year and its final, make-up and single-exam deadlines run into
                // the next one.
                t.registration = QDate(y, 9, 10);
                t.courseRegistration = QDate(y, 9, 17);
                t.midtermDeadline = QDate(y, 11, 30);
                t.finalDeadline = QDate(y + 1, 1, 25);
                t.makeupDeadline = QDate(y + 1, 2, 8);
                t.singleDeadline = QDate(y + 1, 2, 20);
                t.gradeStamp = QDateTime(QDate(y + 1, 1, 28), QTime(14, 30));
            } else {
                // Every date of a spring term lies in the calendar year after t.year, hence the y
                // + 1 throughout this branch.
                t.registration = QDate(y + 1, 2, 6);
                t.courseRegistration = QDate(y + 1, 2, 13);
                t.midtermDeadline = QDate(y + 1, 4, 20);
                t.finalDeadline = QDate(y + 1, 6, 20);
                t.makeupDeadline = QDate(y + 1, 7, 5);
                t.singleDeadline = QDate(y + 1, 7, 20);
                t.gradeStamp = QDateTime(QDate(y + 1, 6, 25), QTime(15, 10));
            }
            t.registrationStamp = QDateTime(t.courseRegistration, QTime(10, 15));
            l << t;
        }
        return l;
    }();
    return list;
}

// The index has to lie between 0 and 9, because at() does no bounds handling beyond an assertion
// in debug builds.
const Term &termAt(int index) { return terms().at(index); }

// The inverse of the numbering in terms(). Nothing is range-checked: a year before FirstYear gives
// a negative index and one past the fifth year gives 10 or more, neither of which termAt can take.
int termIndex(int year, int term) { return (year - FirstYear) * 2 + term - 1; }

// A constant moment instead of the clock, so a stamp taken from here is the same whenever the
// database is built.
QDateTime referenceStamp() { return QDateTime(QDate(2012, 8, 27), QTime(10, 0)); }

QString logText(const QDate &day)
{
    // Three parts joined by ampersands: the operator's login, the day as in 27/08/2012, and the
    // name of the action that wrote the row.
    return QString::fromLatin1(OperatorName) + QLatin1Char('&') + day.toString(QStringLiteral("dd/MM/yyyy"))
        + QStringLiteral("&demo(createDemoDatabase)");
}

// ---------------------------------------------------------------- curricula

namespace {

QString roman(int n)
{
    // The empty entry at index 0 lets n be used directly as the index. Numbers outside 1 to 25
    // come out as ordinary digits, so a longer series still gets distinct names.
    static const char *r[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X",
                              "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX", "XX",
                              "XXI", "XXII", "XXIII", "XXIV", "XXV"};
    return n > 0 && n <= 25 ? QString::fromLatin1(r[n]) : QString::number(n);
}

// The decision rests on the kind alone, not on the length, so two-year programmes taught by day or
// in the evening count as undergraduate here.
bool isUndergraduate(const DeptDef &d) { return d.kind == Kind::Day || d.kind == Kind::Evening; }

// Own courses of each semester, compulsory and elective (eight a term from the third on in
// a full programme); the common courses of unit 0 come on top in the first four semesters
// (six, four, one and one).
QVector<int> ownSlots(const DeptDef &d)
{
    // An empty list means no slots to fill, so buildCatalogue adds no electives and the curriculum
    // text alone decides the courses.
    if (d.unit == MedicalUnit)
        return {};
    if (d.kind == Kind::Master || d.kind == Kind::Doctorate || d.kind == Kind::MasterNoThesis)
        return {}; // exactly the taught courses and the thesis terms
    // Tested before d.full, so a two-year programme gets these four terms whether or not it is
    // marked full.
    if (d.years == 2)
        return {5, 5, 6, 6};
    if (d.full)
        return {5, 5, 7, 7, 8, 8, 8, 8};
    return {4, 4, 5, 5, 5, 5, 5, 5};
}

int courseTypeOf(const QString &name, int practice)
{
    // The name is tested before the hours: a project course with practice hours is type 3, not 2.
    // The match is case-sensitive and finds the word anywhere in the name. The three results are
    // the KOD2 values 1 to 3 that writeCodeLists stores under KOD1 36.
    for (const char *w : {"Proje", "Tez", "Seminer", "Staj", "Ödevi", "Uygulaması", "Deneyimi"})
        if (name.contains(QString::fromUtf8(w)))
            return 3;
    return practice > 0 ? 2 : 1;
}

// Appends one course and returns a reference to it, so the caller can adjust what the general
// rules set. The reference points into the vector and may dangle after the next append, so it has
// to be used before addCourse is called again. A number of 0 asks for the number to be derived
// from the semester and k.
Course &addCourse(QVector<Course> &out, int unit, int dept, int semester, int k, const QString &pair, bool elective, int number = 0)
{
    Course c;
    c.unit = unit;
    c.dept = dept;
    c.semester = semester;
    c.number = number ? number : courseNumber(semester, k);
    // The pair holds the Turkish name and the English name separated by a bar. Taking section 1 to
    // the end keeps further bars in the English name.
    c.name = pair.section(QLatin1Char('|'), 0, 0);
    c.english = pair.section(QLatin1Char('|'), 1);
    c.elective = elective;
    // The internship is course 158 of its department, done in the spring of the first year.
    if (c.name == u"Staj") {
        // Both values are replaced before the hash below is taken, so the hours follow the final
        // number. The caller has still used up its k, which leaves a gap in the numbering of the
        // semester where the internship was listed.
        c.semester = 2;
        c.number = InternshipCourse;
    }
    // The hours come from this sum instead of a random source, so a course has the same hours in
    // every build. Unit 11, department 1, number 102 gives 341 + 17 + 714 = 1072: remainder 1 by
    // three makes 3 theory hours, remainder 0 by four makes 2 practice hours, and remainder 1 by
    // nine adds no lab.
    const int h = unit * 31 + dept * 17 + c.number * 7;
    // The elective test comes first, so an elective of a department has three theory hours
    // whatever its number; practice and lab are left as a new Course has them.
    if (elective) {
        c.theory = 3;
    } else if (unit == 0) {
        // The foreign languages three hours a week, the introduction to university life one.
        c.theory = dept == 70 ? 3 : dept == 50 ? 1 : 2;
    } else {
        c.theory = 2 + h % 3;
        c.practice = h % 4 == 0 ? 2 : 0;
        c.lab = h % 9 == 4 ? 2 : 0;
    }
    c.courseType = courseTypeOf(c.name, c.practice + c.lab);
    // Two hours of practice or lab count as one credit. With 3 theory and 2 practice hours the
    // credit is 3 + 2 / 2 = 4.
    c.credit = c.theory + (c.practice + c.lab) / 2;
    // Common courses have ECTS equal to their credit; the others get one to three more. The
    // example with sum 1072 and credit 4 gets 4 + 1 + 1 = 6.
    c.ects = unit == 0 ? c.credit : c.credit + 1 + h % 3;
    out << c;
    return out.last();
}

// The number of a common course's section for an evening programme of `unit`, the course
// numbered `number` in the day section: 131 for department 50's 111; for the other
// departments the day number plus 60 in unit 11, plus 70 in unit 12 and plus 50 elsewhere.
int eveningNumber(int dept, int number, int unit)
{
    // Department 50 ignores the unit, so its evening number is the same for all evening
    // programmes. Department 90's 101 becomes 161 in unit 11, 171 in unit 12 and 151 elsewhere.
    if (dept == 50)
        return number + 20;
    return number + (unit == 11 ? 60 : unit == 12 ? 70 : 50);
}

// The university-wide courses of unit 0: the common courses of every undergraduate
// programme, each with an evening section for each unit that has evening programmes; the
// common electives of departments 15 and 18, one of which a student takes in each term of
// the first year; the preparatory class's language courses of department 3.
void addCommonCourses(QVector<Course> &out)
{
    struct Common {
        int dept, semester, number;
        const char *pair;
    };
    // The numbers are given outright, because the derived numbering would not produce them:
    // department 50 uses 111 for its first-term course, where courseNumber(1, 1) is 101.
    static const Common compulsory[] = {
        {10, 1, 101, "Türk Dili I|Turkish Language I"},
        {10, 2, 102, "Türk Dili II|Turkish Language II"},
        {30, 1, 101, "Atatürk İlkeleri ve İnkılap Tarihi I|Atatürk's Principles and History of Revolution I"},
        {30, 2, 102, "Atatürk İlkeleri ve İnkılap Tarihi II|Atatürk's Principles and History of Revolution II"},
        {50, 1, 111, "Üniversite Yaşamına Giriş|Introduction to University Life"},
        {70, 1, 101, "Yabancı Dil I (İngilizce)|Foreign Language I (English)"},
        {70, 2, 102, "Yabancı Dil II (İngilizce)|Foreign Language II (English)"},
        {70, 3, 201, "Yabancı Dil III (İngilizce)|Foreign Language III (English)"},
        {70, 4, 202, "Yabancı Dil IV (İngilizce)|Foreign Language IV (English)"},
        {90, 1, 101, "Temel Bilgi Teknolojileri|Basic Information Technologies"},
    };
    static const Common electives[] = {
        {15, 1, 101, "Beden Eğitimi I|Physical Education I"},
        {15, 2, 102, "Beden Eğitimi II|Physical Education II"},
        {18, 1, 101, "Resim I|Painting I"},
        {18, 2, 102, "Resim II|Painting II"},
    };
    // The evening sections the evening programmes need: their numbers tell unit 11, unit
    // 12 and every other unit apart.
    QList<int> evening;
    // Collects which kinds of evening section are needed. Departments with zero years take no
    // students and are passed over.
    for (const DeptDef &d : departments())
        if (d.kind == Kind::Evening && d.years > 0) {
            // Zero stands for every unit other than 11 and 12, since those share one offset;
            // eveningNumber then adds its general 50.
            const int u = d.unit == 11 || d.unit == 12 ? d.unit : 0;
            if (!evening.contains(u))
                evening << u;
        }
    // Sorting makes the order of the sections in the catalogue independent of the order in which
    // the departments are listed.
    std::sort(evening.begin(), evening.end());
    for (const Common &c : compulsory) {
        const QString pair = QString::fromUtf8(c.pair);
        // The group is set on this reference before the evening sections are appended below; after
        // the first of those appends the reference must not be used.
        Course &day = addCourse(out, 0, c.dept, c.semester, 0, pair, false, c.number);
        day.groupDept = c.dept;
        day.groupNumber = c.number;
        // Different units can lead to the same number: department 50's 111 gives 131 for 0, 11 and
        // 12 alike. Without the check the same course would enter the catalogue up to three times.
        QList<int> sections;
        for (int u : std::as_const(evening))
            if (const int n = eveningNumber(c.dept, c.number, u); !sections.contains(n))
                sections << n;
        for (int n : std::as_const(sections)) {
            Course &e = addCourse(out, 0, c.dept, c.semester, 0, pair, false, n);
            // An evening section points to the number of its day section, while a day section
            // points to itself. commonCourses tells the two apart by that.
            e.groupDept = c.dept;
            e.groupNumber = c.number;
        }
    }
    for (const Common &c : electives) {
        // They are added as non-elective, which gives them the two theory hours of a common course
        // instead of the three of an elective and makes writeCourses store them as TIPI 1.
        Course &e = addCourse(out, 0, c.dept, c.semester, 0, QString::fromUtf8(c.pair), false, c.number);
        // Both departments' courses of a term share the group of the first, so 18/102 belongs to
        // the group 15/102 and taking either one answers for both.
        e.groupDept = CommonElectives[0];
        e.groupNumber = c.number;
    }
    for (int s = 1; s <= 2; ++s) {
        // Numbered 801 and 802. The hours, credit and ECTS set by addCourse are overwritten: 20
        // hours a week that earn neither credit nor ECTS. The preparatory mark keeps them out of
        // commonCourses.
        Course &p = addCourse(out, 0, 3, s, 0, QStringLiteral("İngilizce Hazırlık %1|English Preparatory %1").arg(roman(s)), false, 800 + s);
        p.preparatory = true;
        p.theory = 20;
        p.credit = 0;
        p.ects = 0;
    }
}

QVector<Course> buildCatalogue()
{
    // The vector is filled completely here and then stored as a constant. Pointers to its elements
    // may be taken only from the finished list in catalogue(), because the appends below can move
    // them.
    QVector<Course> out;
    addCommonCourses(out);

    for (const DeptDef &d : departments()) {
        // The curriculum text separates semesters by slashes, courses by semicolons and the two
        // languages by a bar. A department with an empty text gets no courses at all, neither
        // electives nor thesis terms.
        const QString text = QString::fromUtf8(d.curriculum);
        if (text.isEmpty())
            continue;
        // Empty parts are kept here, so a semester without courses still holds its place and the
        // later ones are not shifted. Inside a semester, empty parts are dropped.
        const QStringList semesters = text.split(QLatin1Char('/'));
        const QVector<int> slots = ownSlots(d);
        // The longer of the two plans decides: a text of two semesters with eight slot entries
        // runs through eight terms, the last six filled with electives alone.
        const int terms = qMax<int>(semesters.size(), slots.size());
        // Departments start at different places in the list of general electives, so their choices
        // differ. Unit 11, department 2 starts at 55 + 6 = 61, taken modulo the length of the
        // list.
        int general = (d.unit * 5 + d.dept * 3) % generalElectives().size();
        int field = 0;
        QStringList used;
        for (int s = 1; s <= terms; ++s) {
            int k = 0;
            const QStringList own = s <= semesters.size() ? semesters[s - 1].split(QLatin1Char(';'), Qt::SkipEmptyParts) : QStringList();
            // Listed courses come first and take k from 1 upwards. The electives go on from the
            // same k, so within the semester the derived numbers do not repeat.
            for (const QString &pair : own) {
                addCourse(out, d.unit, d.dept, s, ++k, pair, false);
                used << pair;
            }
            const int want = s <= slots.size() ? slots[s - 1] : 0;
            // Electives only fill what the listed courses leave open. With 5 listed and 8 wanted
            // in semester 5 they take k = 6, 7 and 8, which are the numbers 311, 313 and 315. When
            // the text already lists as many as wanted, none is added.
            while (k < want) {
                QString pair;
                if (s <= 4) {
                    // Looks for a general elective this department does not have yet, moving on
                    // through the list and wrapping round at its end. The number of tries is
                    // bounded by the list length; if everything is already used, the last one
                    // tried is taken again instead of looping forever.
                    for (int tries = 0; tries < generalElectives().size(); ++tries) {
                        pair = generalElectives().at(general++ % generalElectives().size());
                        if (!used.contains(pair))
                            break;
                    }
                } else {
                    ++field;
                    pair = QStringLiteral("Mesleki Seçmeli %1|Departmental Elective %1").arg(roman(field));
                }
                used << pair;
                addCourse(out, d.unit, d.dept, s, ++k, pair, true);
            }
        }
        // Thesis terms of graduate programmes.
        int thesisTerms = 0;
        if (d.kind == Kind::Master)
            thesisTerms = 2;
        else if (d.kind == Kind::Doctorate)
            thesisTerms = 6;
        // Both loops below depend on the kind: for other kinds thesisTerms stays 0 and nothing is
        // added.
        for (int t = 1; t <= thesisTerms; ++t) {
            // Thesis terms follow directly after the taught semesters. With two taught semesters a
            // master's thesis falls in semesters 3 and 4 and a doctoral one in 3 to 8, which
            // agrees with the 4 and 8 terms of programmeTerms.
            const int s = int(semesters.size()) + t;
            addCourse(out, d.unit, d.dept, s, 1, QStringLiteral("Uzmanlık Alan Dersi %1|Special Field Course %1").arg(roman(t)), false);
            addCourse(out, d.unit, d.dept, s, 2, QStringLiteral("Tez Çalışması %1|Thesis Study %1").arg(roman(t)), false);
        }
    }
    return out;
}

} // namespace

// The hundreds are the year of study, and within them odd numbers belong to autumn and even ones
// to spring. Semester 3 with k = 2 gives 203, semester 4 with k = 2 gives 204. k counts from 1 and
// must stay below 50, since semester 2 with k = 50 would give 200 and leave its year.
int courseNumber(int semester, int k)
{
    const int year = (semester + 1) / 2;
    return year * 100 + (semester % 2 == 1 ? 2 * k - 1 : 2 * k);
}

namespace {

// Packs the three values into decimal fields: two digits for the semester, three for the
// department, the rest for the unit. A semester of 100 or a department of 1000 would run into the
// next field.
quint64 courseKey(int unit, int dept, int semester) { return quint64(unit) * 100000 + quint64(dept) * 100 + quint64(semester); }

} // namespace

// The one shared list, built on first call. It is constant from then on, which is what allows the
// indexes below to keep plain pointers to its elements.
const QVector<Course> &catalogue()
{
    static const QVector<Course> list = buildCatalogue();
    return list;
}

// Gives the courses of one semester in catalogue order through an index built once. An unknown
// combination gives an empty vector. The pointers belong to the catalogue and must not be deleted.
QVector<const Course *> coursesOf(int unit, int dept, int semester)
{
    static const QHash<quint64, QVector<const Course *>> index = [] {
        QHash<quint64, QVector<const Course *>> h;
        // The loop variable has to be a reference: a copy would put the address of a temporary
        // into the index.
        for (const Course &c : catalogue())
            h[courseKey(c.unit, c.dept, c.semester)] << &c;
        return h;
    }();
    return index.value(courseKey(unit, dept, semester));
}

// Leads to the department that the given one counts as. The head is written as unit * 100 +
// department, so 1214 means unit 12, department 14. An unknown department, or one without a head,
// gives itself; only one step is followed, so a head's own head is not looked up.
QPair<int, int> courseDepartment(int unit, int dept)
{
    const DeptDef *d = department(unit, dept);
    if (d && d->head)
        return qMakePair(d->head / 100, d->head % 100);
    return qMakePair(unit, dept);
}

namespace {

// Finds a course by its full code, or gives null when there is none. Should two courses share a
// code, the one later in the catalogue replaces the earlier in this index.
const Course *course(int unit, int dept, int number)
{
    static const QHash<quint32, const Course *> index = [] {
        QHash<quint32, const Course *> h;
        for (const Course &c : catalogue())
            h.insert(CourseCode{c.unit, c.dept, c.number}.packed(), &c);
        return h;
    }();
    return index.value(CourseCode{unit, dept, number}.packed());
}

} // namespace

// Lists the common courses a student of the programme takes in a semester. The parity of choice
// selects between the two elective departments, so it must not be negative: -1 % 2 is -1 in C++
// and would index before the array. Programmes that are not undergraduate get an empty list.
QVector<const Course *> commonCourses(const DeptDef &d, int semester, int choice)
{
    QVector<const Course *> out;
    if (!isUndergraduate(d))
        return out;
    for (const Course &c : catalogue()) {
        if (c.unit != 0 || c.semester != semester || c.preparatory)
            continue;
        // This test has to precede the one on the group number, because the courses of the first
        // elective department carry their own number as group number too, yet have no evening
        // section to switch to.
        if (c.dept == CommonElectives[0] || c.dept == CommonElectives[1]) {
            if (c.dept == CommonElectives[choice % 2])
                out << &c;
        } else if (c.number == c.groupNumber) { // a day section stands for the course
            // The list goes through the day sections and exchanges the number for an evening
            // programme. For one in unit 12, department 70's 201 becomes 271. A section missing
            // from the catalogue is left out without an error.
            const int number = d.kind == Kind::Evening ? eveningNumber(c.dept, c.number, d.unit) : c.number;
            if (const Course *taken = course(0, c.dept, number))
                out << taken;
        }
    }
    return out;
}

int programmeTerms(const DeptDef &d)
{
    // Graduate lengths are fixed by the kind and d.years is not read for them. For the rest it is
    // two terms a year, so a department with zero years has zero terms.
    switch (d.kind) {
    case Kind::Master: return 4;
    case Kind::Doctorate: return 8;
    case Kind::MasterNoThesis: return 3;
    default: return d.years * 2;
    }
}

// The digit 1, the unit, the department and n in a row: unit 12, department 34, n = 2 gives
// 112342. Instructor rows, course assignments and the instructor's user account all take their
// number from here, which keeps them linked.
QString instructorNumber(int unit, int dept, int n)
{
    return QLatin1Char('1') + digits(unit, 2) + digits(dept, 2) + QString::number(n);
}

// The remainder spreads the courses over instructors 1 to 3, the range writeInstructors creates.
// Course 101 leaves remainder 2 and goes to instructor 3.
QString courseInstructor(int unit, int dept, int number) { return instructorNumber(unit, dept, number % 3 + 1); }

// Computes a person from the three numbers alone, with no stored state. Separate callers thus get
// the same name for the same instructor, and tables written by different functions agree. Changing
// a factor renames people in all of those tables at once.
Person instructor(int unit, int dept, int n)
{
    Person p;
    const int h = unit * 13 + dept * 7 + n * 5;
    const bool female = (unit * 7 + dept * 3 + n) % 3 == 0;
    p.first = female ? femaleNames().at(h % femaleNames().size()) : maleNames().at(h % maleNames().size());
    p.last = turkishUpper(surnames().at((unit * 17 + dept * 11 + n * 23) % surnames().size()));
    // In unit 0 the first of a department is a lecturer and the others are language instructors;
    // elsewhere n decides the academic rank. writeInstructors stores the matching title numbers
    // and must follow any change here.
    if (unit == 0)
        p.title = n == 1 ? QStringLiteral("Öğr. Gör.") : QStringLiteral("Okt.");
    else
        p.title = n == 1 ? QStringLiteral("Prof. Dr.") : n == 2 ? QStringLiteral("Doç. Dr.") : QStringLiteral("Yrd. Doç. Dr.");
    return p;
}

// Turns a success mark into its letter and its value on the scale of four.
Grade letterFor(int success)
{
    struct Band { int from; const char *letter; const char *four; };
    // The bands must stay in falling order, since the first one whose lower bound is reached wins.
    // A mark of 84 misses 90 and 85 and becomes BB with 3.00; 29 misses 30 and becomes EE.
    static const Band bands[] = {{90, "AA", "4.00"}, {85, "BA", "3.50"}, {80, "BB", "3.00"}, {75, "CB", "2.50"},
                                 {70, "CC", "2.00"}, {60, "DC", "1.50"}, {50, "DD", "1.00"}, {30, "ED", "0.50"},
                                 {1, "EE", "0.25"}, {0, "FE", "0.00"}};
    for (const Band &b : bands)
        if (success >= b.from)
            return {QString::fromLatin1(b.letter), Decimal::fromString(QString::fromLatin1(b.four))};
    // Reached only by negative marks, because the last band begins at 0.
    return {QStringLiteral("FE"), Decimal()};
}

// ---------------------------------------------------------------- writing

db::Record Rows::make(const char *table, const QDateTime &stamp) const
{
    // An undeclared table leaves the record without a definition. It is returned as it is, and
    // add() later turns it into an error, so callers can fill the record without a check of their
    // own.
    const db::TableDef *t = m_db.table(QString::fromLatin1(table));
    db::Record r(t);
    if (!t)
        return r;
    // The bookkeeping columns are filled only where the table has them, so one function serves
    // tables of different layout. Callers set the columns of their own afterwards.
    if (t->hasColumn(QStringLiteral("USERNAME")))
        r.set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName));
    // The name alone is not enough: the column gets the moment only if it is declared as a stamp,
    // and is otherwise left unset.
    const db::Column *ot = t->column(QStringLiteral("OTARIH"));
    if (ot && ot->type == db::ColumnType::Stamp)
        r.set(QStringLiteral("OTARIH"), stamp);
    if (t->hasColumn(QStringLiteral("ISLEM")))
        r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    if (t->hasColumn(QStringLiteral("LOG")))
        r.set(QStringLiteral("LOG"), logText(stamp.date()));
    return r;
}

void Rows::fail(const db::Status &st)
{
    // Keeps the first error. Later ones are dropped, so the status names the original cause and
    // not what followed from it.
    if (m_status.ok())
        m_status = st;
}

bool Rows::add(const db::Record &r)
{
    // After a first failure further inserts do nothing and give false. This is why the writers
    // below can ignore the result of add(): the status in Rows tells the caller at the end.
    if (!m_status.ok())
        return false;
    // Has to come before the insert and the error text, which reads the table through r.table().
    if (!r.isValid()) {
        fail(db::Status::error(db::DriverError, QStringLiteral("demo: record of an undeclared table")));
        return false;
    }
    const db::Status st = m_db.insert(r);
    if (!st.ok()) {
        // The table's name is put in front of the driver's message, while the code and native code
        // pass through unchanged.
        fail(db::Status::error(st.code, r.table()->qualifiedName() + QStringLiteral(": ") + st.text, st.nativeCode));
        return false;
    }
    return true;
}

bool Rows::exec(const QString &sql, const QVariantList &binds)
{
    // Statements follow the same rule as inserts: nothing runs once an error is recorded.
    if (!m_status.ok())
        return false;
    const db::Status st = m_db.exec(sql, binds);
    if (!st.ok()) {
        // The message carries at most the first 120 characters of the statement, enough to
        // recognise it without flooding the text.
        fail(db::Status::error(st.code, st.text + QStringLiteral(" [") + sql.left(120) + QStringLiteral("...]"), st.nativeCode));
        return false;
    }
    return true;
}

const QList<Operation> &operations()
{
    // The first letter of a code is its group, which operationType reads. A new code needs one of
    // the letters handled there, or it is reported as undetermined.
    static const QList<Operation> list = {
        {"K01", "ÖSYM"}, {"K02", "ÖZEL YETENEK SINAVI"}, {"K03", "YATAY GEÇİŞ"}, {"K04", "DİKEY GEÇİŞ"},
        {"K05", "AF KANUNU"}, {"K06", "YABANCI UYRUKLU ÖĞRENCİ"}, {"K07", "LİSANSÜSTÜ KAYIT"},
        {"K08", "DEĞİŞİM PROGRAMI"}, {"K09", "EK YERLEŞTİRME"},
        {"Y01", "KAYIT YENİLEME"}, {"Y02", "GEÇ KAYIT YENİLEME"}, {"Y03", "MAZERETLİ KAYIT YENİLEME"},
        {"D01", "SAĞLIK NEDENİYLE DONDURMA"}, {"D02", "ASKERLİK NEDENİYLE DONDURMA"}, {"D03", "AİLEVİ NEDENLE DONDURMA"},
        {"D04", "MADDİ NEDENLE DONDURMA"}, {"D05", "YURT DIŞI EĞİTİM"}, {"D06", "YÖNETİM KURULU KARARIYLA"},
        {"S01", "KENDİ İSTEĞİYLE AYRILMA"}, {"S02", "AZAMİ SÜRE DOLDU"}, {"S03", "DİSİPLİN CEZASI"},
        {"S04", "KAYIT YENİLEMEDİ"}, {"S05", "BAŞKA ÜNİVERSİTEYE GEÇİŞ"},
        {"B01", "DURUMU BELİRSİZ"},
    };
    return list;
}

QString operationName(const QString &code)
{
    // Compares the codes one after another, exactly and with case. An unknown code gives a null
    // string.
    for (const Operation &o : operations())
        if (code == QLatin1String(o.code))
            return QString::fromUtf8(o.name);
    return QString();
}

QString operationType(const QString &code)
{
    // An empty code is replaced by a null character, so at(0) is not called on it and it falls to
    // the default, as the B codes do.
    switch ((code.isEmpty() ? QChar() : code.at(0)).unicode()) {
    case 'K': return QStringLiteral("KAYIT");
    case 'Y': return QStringLiteral("YENİLEME");
    case 'D': return QStringLiteral("DONDURMA");
    case 'S': return QStringLiteral("SİLDİRME");
    default: return QStringLiteral("BELİRSİZ");
    }
}

// The rise is 8 percent of the base fee a year, not compounded: a base of 100 is 124 after three
// years. Evening programmes pay two and a half times the rounded day fee, in whole numbers, so 124
// becomes 310 and 125 becomes 312. An unknown unit costs 0.
long long termFee(int unitCode, int year, Kind kind)
{
    const UnitDef *u = unit(unitCode);
    const long long day = u ? qRound64(u->fee * (1.0 + 0.08 * (year - FirstYear))) : 0;
    return kind == Kind::Evening ? day * 5 / 2 : day;
}

namespace {

QString unitName(int code)
{
    const UnitDef *u = unit(code);
    return u ? QString::fromUtf8(u->name) : QString();
}

QString headName(const DeptDef &d)
{
    // A department that counts as another is headed by the first instructor of that other one,
    // because writeInstructors creates no instructors for it.
    const int u = d.head ? d.head / 100 : d.unit;
    const int k = d.head ? d.head % 100 : d.dept;
    const Person p = instructor(u, k, 1);
    return p.title + QLatin1Char(' ') + p.first + QLatin1Char(' ') + p.last;
}

// Login names made of the first letter of the first name and the surname, in plain letters.
QString loginOf(const QString &first, const QString &last)
{
    // Upper case comes first, since the replacement table holds capitals only; the surname Şahin
    // turns into ŞAHİN and then SAHIN. The two strings must match position by position. The result
    // is cut to ten characters, and nothing here checks that it is unique.
    QString s = turkishUpper(first.left(1) + last);
    static const QString from = QStringLiteral("ÇĞİÖŞÜ"), to = QStringLiteral("CGIOSU");
    for (int i = 0; i < from.size(); ++i)
        s.replace(from[i], to[i]);
    return s.left(10);
}

// The accounts below are initialised by position, so the order of these fields must not change
// without them. A unit of 0 means the account is not tied to one unit.
struct UserDef {
    QString login, first, last, registry, group, status;
    int unit;
    QString duty;
    bool active;
    QString subUnit;
};

// The operator account every new database gets.
UserDef operatorUser()
{
    return UserDef{QString::fromLatin1(OperatorName), QStringLiteral("Sistem"), QStringLiteral("Operatörü"), QStringLiteral("10001"),
                   QStringLiteral("Operatör"), QStringLiteral("00"), 0, QStringLiteral("Sistem Sorumlusu"), true,
                   QStringLiteral("Bilgi İşlem Daire Başkanlığı")};
}

// The accounts whose passwords are handed out: the operator and the reserved account.
constexpr int HandedOutAccounts = 2;

// One user of every kind the office has: the operator, the reserved account, super,
// management and support users of all units, an instructor, an adviser, secretaries and an
// observer of one unit, an extra-pay clerk (who may not log in) and a secretary whose
// account is closed.
const QList<UserDef> &demoUsers()
{
    static const QList<UserDef> list = [] {
        // A compact form of UserDef without login and registry number, which are derived when the
        // table is converted below.
        struct Plain { const char *first, *last, *group, *status; int unit; const char *duty; bool active; const char *subUnit; };
        static const Plain plain[] = {
            {"Ali", "Yılmaz", "Süper", "01", 0, "Öğrenci İşleri Daire Bşk.", true, "Öğrenci İşleri Daire Başkanlığı"},
            {"Mehmet", "Kaya", "Yönetim", "88", 0, "Genel Sekreter Yardımcısı", true, "Genel Sekreterlik"},
            {"Derya", "Şahin", "Danışman", "45", EconomicsUnit, "Öğrenci Danışmanı", true, "İşletme Bölümü"},
            {"Hasan", "Çelik", "Sekreter", "77", ScienceUnit, "Fakülte Sekreteri", true, "Fakülte Öğrenci İşleri"},
            {"Gamze", "Aydın", "Sekreter1", "78", VocationalUnit, "Yüksekokul Sekreteri", true, "Yüksekokul Öğrenci İşleri"},
            {"Kemal", "Öztürk", "Destek", "55", 0, "Bilgisayar İşletmeni", true, "Öğrenci İşleri Daire Başkanlığı"},
            {"Elif", "Arslan", "İzleyici", "99", EconomicsUnit, "Memur", true, "Fakülte Öğrenci İşleri"},
            {"Osman", "Koç", "Ekders", "98", EngineeringUnit, "Tahakkuk Memuru", true, "Fakülte Tahakkuk Birimi"},
            {"Seda", "Yıldız", "Sekreter", "77", EducationUnit, "Fakülte Sekreteri", false, "Fakülte Öğrenci İşleri"},
        };
        QList<UserDef> l;
        // The operator and the reserved account have to stay the first two entries, since
        // writeUsers hands out passwords by position, for as many leading users as
        // HandedOutAccounts says.
        l << operatorUser();
        // The reserved one-letter account: an operator that also reaches what the frame
        // keeps for the reserved login names.
        l << UserDef{QString::fromLatin1(ReservedName), QStringLiteral("Sistem"), QStringLiteral("Yöneticisi"), QStringLiteral("10002"),
                     QStringLiteral("Operatör"), QStringLiteral("00"), 0, QStringLiteral("Sistem Yöneticisi"), true,
                     QStringLiteral("Bilgi İşlem Daire Başkanlığı")};
        // The account takes name and number from the same functions that writeInstructors uses for
        // instructor 2 of this department, so the user and the instructor row describe one person.
        const Person teacher = instructor(EngineeringUnit, 1, 2);
        l << UserDef{loginOf(teacher.first, teacher.last), teacher.first, teacher.last, instructorNumber(EngineeringUnit, 1, 2), QStringLiteral("Öğretim"),
                     QStringLiteral("44"), EngineeringUnit, QStringLiteral("Öğretim Üyesi"), true, QStringLiteral("Bilgisayar Mühendisliği Bölümü")};
        int n = 0;
        // Registry numbers go up in steps of 37 from 20011 and n is raised before use, so the
        // first of these users gets 20048 and the second 20085.
        for (const Plain &p : plain) {
            const QString first = QString::fromUtf8(p.first), last = QString::fromUtf8(p.last);
            l << UserDef{loginOf(first, last), first, turkishUpper(last), QString::number(20011 + 37 * ++n), QString::fromUtf8(p.group),
                         QString::fromLatin1(p.status), p.unit, QString::fromUtf8(p.duty), p.active, QString::fromUtf8(p.subUnit)};
        }
        return l;
    }();
    return list;
}

// The unit's secretary: the secretary user of the unit when there is one.
QString secretaryOf(int unitCode)
{
    // Only status 77 counts, so the secretary with status 78 is not found here. Whether the
    // account is active is not asked: a closed secretary account still supplies the name.
    for (const UserDef &u : demoUsers())
        if (u.unit == unitCode && u.status == u"77")
            return u.first + QLatin1Char(' ') + u.last;
    // Units without such a user get a name computed from the unit code, the same at each call.
    return femaleNames().at(unitCode % femaleNames().size()) + QLatin1Char(' ') + turkishUpper(surnames().at((unitCode * 7 + 3) % surnames().size()));
}

void writeCodeLists(Rows &rows)
{
    // Letter codes that may be entered as marks, as they are shown and typed, with their
    // numbers of the 900 series. "SD" (907) is listed but never offered for entry.
    struct Code { int number; const char *shown; const char *meaning; };
    static const Code marks[] = {
        {901, "B", "Başarısız"}, {902, "BC", "Başarısız Çalışma"}, {903, "D", "Devamsız"},
        {907, "SD", "Sorumlu Değil"}, {908, "SG", "Sınava Girmedi"}, {912, "A", "Alamadı"},
    };
    // KOD1 names the list and KOD2 the entry within it; the letter marks are list 15.
    for (const Code &c : marks) {
        db::Record r = rows.make("ogr.kodlar");
        r.set(QStringLiteral("KOD1"), 15).set(QStringLiteral("KOD2"), c.number)
            .set(QStringLiteral("DEGER"), QString::fromUtf8(c.shown)).set(QStringLiteral("MANA"), QString::fromUtf8(c.meaning));
        rows.add(r);
    }
    // Course types of the catalogue.
    static const char *types[] = {"Teorik", "Teorik ve Uygulamalı", "Proje / Uygulama"};
    // List 36 is numbered from 1 and in the order of the results of courseTypeOf, so the texts
    // must not be rearranged.
    for (int i = 0; i < 3; ++i) {
        db::Record r = rows.make("ogr.kodlar");
        r.set(QStringLiteral("KOD1"), 36).set(QStringLiteral("KOD2"), i + 1)
            .set(QStringLiteral("DEGER"), QString::fromUtf8(types[i])).set(QStringLiteral("MANA"), QString::fromUtf8(types[i]));
        rows.add(r);
    }
}

void writeUnits(Rows &rows)
{
    for (const UnitDef &u : units()) {
        // The dean is the first instructor of the unit's first department that does not count as
        // another. A department with a head has no instructors, so taking it would name somebody
        // without a row. When the unit has no suitable department, number 1 is assumed.
        const DeptDef *first = nullptr;
        for (const DeptDef &d : departments())
            if (d.unit == u.code && !d.head) {
                first = &d;
                break;
            }
        const Person dean = instructor(u.code, first ? first->dept : 1, 1);
        db::Record r = rows.make("ogr.FAKULTE1");
        r.set(QStringLiteral("BIRKODU"), u.code)
            .set(QStringLiteral("SURE"), u.years)
            .set(QStringLiteral("ASURE"), u.maxYears)
            .set(QStringLiteral("DEVAM"), 1)
            .set(QStringLiteral("GECME"), u.passing)
            .set(QStringLiteral("OTIP"), QString(QLatin1Char(u.type)))
            .set(QStringLiteral("BIRADI"), QString::fromUtf8(u.name))
            .set(QStringLiteral("ADRES"), QString::fromUtf8(u.address))
            .set(QStringLiteral("DEKMUD"), dean.title + QLatin1Char(' ') + dean.first + QLatin1Char(' ') + dean.last)
            .set(QStringLiteral("SEKRETER"), secretaryOf(u.code))
            .set(QStringLiteral("SAYI"), QStringLiteral("B.30.2.BLR.0.%1.00.00/302").arg(digits(u.code, 2)))
            .set(QStringLiteral("INGDERSAD"), QString::fromUtf8(u.english))
            .set(QStringLiteral("WEBADR"), QString::fromUtf8(u.web));
        rows.add(r);
    }
}

// Pointers to string literals, so the structure can be returned by value without owning anything.
// It is filled by position, Turkish and English in turn.
struct DegreeTexts {
    const char *degree, *degreeEn, *length, *lengthEn, *admission, *admissionEn;
};

DegreeTexts degreeTexts(const DeptDef &d)
{
    // The graduate kinds are settled first, since their texts do not depend on the years. The
    // remaining ones are told apart by length.
    switch (d.kind) {
    case Kind::Master:
        return {"Yüksek Lisans", "Master's Degree", "İki Yıl", "Two Years", "ALES ve Yabancı Dil Sınavı ile", "ALES and foreign language exam"};
    case Kind::MasterNoThesis:
        return {"Tezsiz Yüksek Lisans", "Master's Degree (Non-Thesis)", "Bir Buçuk Yıl", "One and a Half Years", "ALES ve mülakat ile", "ALES and interview"};
    case Kind::Doctorate:
        return {"Doktora", "Doctoral Degree", "Dört Yıl", "Four Years", "ALES, Yabancı Dil Sınavı ve mülakat ile", "ALES, foreign language exam and interview"};
    default:
        break;
    }
    if (d.years == 2)
        return {"Önlisans", "Associate Degree", "İki Yıl", "Two Years", "ÖSYM sınavı ile (YGS)", "Central placement exam (YGS)"};
    if (d.years == 6)
        return {"Lisans", "Bachelor's Degree", "Altı Yıl", "Six Years", "ÖSYM sınavı ile (LYS)", "Central placement exam (LYS)"};
    // Everything not caught above ends here, including a department with zero years.
    return {"Lisans", "Bachelor's Degree", "Dört Yıl", "Four Years", "ÖSYM sınavı ile (LYS)", "Central placement exam (LYS)"};
}

QString ownCode(const DeptDef &d) { return digits(d.unit, 2) + digits(d.dept, 2); }
// The head is already unit and department in one number, so written with four digits it has the
// same form as ownCode. Without a head a department is equivalent to itself.
QString equivalenceCode(const DeptDef &d) { return d.head ? digits(d.head, 4) : ownCode(d); }

void writeDepartments(Rows &rows)
{
    for (const DeptDef &d : departments()) {
        const DegreeTexts t = degreeTexts(d);
        // Departments with zero years teach but take no students; they get rows with empty aims
        // and no placement data.
        const bool students = d.years > 0;
        const bool evening = d.kind == Kind::Evening;
        // The part of the name from the first " (" on is cut off, so an addition in brackets does
        // not appear in the middle of the sentence.
        const QString aim = students
            ? QStringLiteral("%1 alanında kuramsal bilgi ve uygulama becerisi kazanmış, meslek etiğine bağlı, "
                             "araştıran ve kendini sürekli geliştiren mezunlar yetiştirmek.").arg(QString::fromUtf8(d.name).section(QLatin1String(" ("), 0, 0))
            : QString();
        const QString aimEn = students
            ? QStringLiteral("To educate graduates in %1 with sound theoretical knowledge and practical skills, "
                             "committed to professional ethics and lifelong learning.").arg(QString::fromUtf8(d.english).section(QLatin1String(" ("), 0, 0))
            : QString();
        // Both tables receive the same row, so the shared columns cannot drift apart. They differ
        // in the tail: DBOLUM1 gets the name again in KBOLADI, BOLUM1 gets the placement data.
        for (const char *table : {"ogr.BOLUM1", "ogr.DBOLUM1"}) {
            const bool copy = qstrcmp(table, "ogr.DBOLUM1") == 0;
            db::Record r = rows.make(table);
            r.set(QStringLiteral("BIRKOD"), d.unit)
                .set(QStringLiteral("BOLKOD"), d.dept)
                .set(QStringLiteral("OSYMKODU"), QString::number(int(d.kind)))
                .set(QStringLiteral("BOLADI"), QString::fromUtf8(d.name))
                .set(QStringLiteral("INGDERSAD"), QString::fromUtf8(d.english))
                .set(QStringLiteral("OGRDER"), QString::fromUtf8(t.degree))
                .set(QStringLiteral("INGOGRDER"), QString::fromUtf8(t.degreeEn))
                .set(QStringLiteral("BOLSURE"), QString::fromUtf8(t.length))
                .set(QStringLiteral("INGBOLSURE"), QString::fromUtf8(t.lengthEn))
                .set(QStringLiteral("KAYSEK"), QString::fromUtf8(t.admission))
                .set(QStringLiteral("INGKAYSEK"), QString::fromUtf8(t.admissionEn))
                .set(QStringLiteral("PROGTURU"), evening ? QStringLiteral("İkinci Öğretim") : QStringLiteral("Tam Zamanlı"))
                .set(QStringLiteral("INGPROGTURU"), evening ? QStringLiteral("Evening Education") : QStringLiteral("Full-Time"))
                .set(QStringLiteral("BOLAMAC"), aim)
                .set(QStringLiteral("INGBOLAMAC"), aimEn)
                .set(QStringLiteral("BOLBSK"), headName(d))
                .set(QStringLiteral("ESDBLKD"), equivalenceCode(d));
            if (copy) {
                r.set(QStringLiteral("KBOLADI"), QString::fromUtf8(d.name));
            } else if (students && d.unit < 50) {
                // Unit 12, department 95 gives 95 * 11 + 10 = 1055 and so 1121055; the shorter
                // code is 112105. The factor 11 keeps the codes of neighbouring departments
                // distinct even after the last digit is dropped. Units from 50 upwards and
                // departments without students have no placement codes or scores.
                const QString placement = QStringLiteral("1%1%2").arg(digits(d.unit, 2), digits(d.dept * 11 + 10, 4));
                r.set(QStringLiteral("OSKODU"), placement.left(7))
                    .set(QStringLiteral("YOSKODU"), placement.left(6))
                    .set(QStringLiteral("TABANP"), QString::number(d.base, 'f', 3))
                    .set(QStringLiteral("TAVANP"), QString::number(d.top, 'f', 3))
                    .set(QStringLiteral("PUANTUR"), d.scoreType ? QString(QLatin1Char(d.scoreType)) : QString());
            }
            rows.add(r);
        }
        // A department that counts as another one: since when, and the other's name.
        if (d.head) {
            // The head may be missing from the department list; the row is then still written,
            // with an empty name.
            const DeptDef *h = department(d.head / 100, d.head % 100);
            db::Record e = rows.make("ogr.ESDBOL2");
            e.set(QStringLiteral("BIRKOD"), d.unit)
                .set(QStringLiteral("BOLKOD"), d.dept)
                .set(QStringLiteral("ESDBLKD"), equivalenceCode(d))
                .set(QStringLiteral("EBOLAD"), h ? QString::fromUtf8(h->name) : QString())
                .set(QStringLiteral("BOLADI"), QString::fromUtf8(d.name))
                .set(QStringLiteral("UYGTAR"), QDate(2007, 9, 1));
            rows.add(e);
        }
        // The degree title is optional, and a department without one gets no row in UNVAN1.
        if (d.title) {
            db::Record u = rows.make("ogr.UNVAN1");
            u.set(QStringLiteral("BIRKOD"), d.unit)
                .set(QStringLiteral("BOLKOD"), d.dept)
                .set(QStringLiteral("BOLADI"), QString::fromUtf8(d.name))
                .set(QStringLiteral("UNVAN"), QString::fromUtf8(d.title))
                .set(QStringLiteral("INGUNVAN"), QString::fromUtf8(d.titleEn));
            rows.add(u);
        }
        if (d.unit > 50) {
            // Departments of units above 50 get one further row with the fixed code 1, named after
            // the department without its bracketed addition.
            const QString field = QString::fromUtf8(d.name).section(QLatin1String(" ("), 0, 0);
            const QString fieldEn = QString::fromUtf8(d.english).section(QLatin1String(" ("), 0, 0);
            db::Record a = rows.make("ogr.ABD1");
            a.set(QStringLiteral("BIRKOD"), d.unit)
                .set(QStringLiteral("BOLKOD"), d.dept)
                .set(QStringLiteral("ABDKOD"), 1)
                .set(QStringLiteral("ABDADI"), field + QStringLiteral(" Anabilim Dalı"))
                .set(QStringLiteral("INGABDADI"), QStringLiteral("Department of ") + fieldEn)
                .set(QStringLiteral("ABDBSK"), headName(d));
            rows.add(a);
        }
    }
}

void writePlaces(Rows &rows)
{
    for (const Province &p : provinces()) {
        const QString code = QString::fromLatin1(p.code);
        const QString name = QString::fromUtf8(p.name);
        db::Record il = rows.make("ogr.ILLER1");
        il.set(QStringLiteral("ILKODU"), code).set(QStringLiteral("ILADI"), turkishUpper(name));
        rows.add(il);

        // A province without a district list gets one district called Merkez, so the list is not
        // empty when its first entry is read further down.
        QStringList districts = QString::fromUtf8(p.districts).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        if (districts.isEmpty())
            districts << QStringLiteral("Merkez");
        // District codes are the province code followed by two digits, so a province has room for
        // the numbers 0 to 99. The old code is set to the same value.
        auto district = [&](int n, const QString &dname) {
            db::Record r = rows.make("ogr.ILCELER1");
            r.set(QStringLiteral("ILCKODU"), code + digits(n, 2))
                .set(QStringLiteral("KODOLD"), code + digits(n, 2))
                .set(QStringLiteral("ILCADI"), turkishUpper(dname));
            rows.add(r);
        };
        // Number 0 is taken by the province, which is why the listed districts start at 1.
        district(0, name); // the province itself
        for (int i = 0; i < districts.size(); ++i)
            district(i + 1, districts[i]);

        QStringList schools = {name + QStringLiteral(" Anadolu Lisesi"), name + QStringLiteral(" Lisesi")};
        // Tests the original text, not the list, since the list already contains the default
        // Merkez. Provinces without districts of their own thus have two schools and the others
        // four.
        if (QString::fromUtf8(p.districts).size()) {
            schools << name + QStringLiteral(" Fen Lisesi");
            const QString first = districts.first();
            // If the first district is Merkez, the fourth school is named after the province
            // instead, so that it does not read as a school of "Merkez".
            schools << (first == u"Merkez" ? name + QStringLiteral(" Anadolu Öğretmen Lisesi") : first + QStringLiteral(" Anadolu Lisesi"));
        }
        for (int i = 0; i < schools.size(); ++i) {
            db::Record r = rows.make("ogr.LISE1");
            // School numbers start at 101 in each province and follow the order of the list,
            // behind the province code.
            r.set(QStringLiteral("LISEKODU"), code + digits(101 + i, 4)).set(QStringLiteral("LISEADI"), schools[i]);
            rows.add(r);
        }
    }
}

void writeTermsAndCodes(Rows &rows)
{
    for (const Term &t : terms()) {
        // The stamp lies 20 days before registration, so a term looks as if entered in advance: an
        // autumn registration on 10 September gives 21 August at 11:00.
        db::Record r = rows.make("ogr.DONEM1", QDateTime(t.registration.addDays(-20), QTime(11, 0)));
        r.set(QStringLiteral("AKTYIL"), t.year).set(QStringLiteral("DONEM"), t.term).set(QStringLiteral("DONEMADI"), t.name());
        rows.add(r);
    }
    for (const Operation &o : operations()) {
        db::Record r = rows.make("ogr.ISLEM1");
        r.set(QStringLiteral("ISLNED"), QString::fromLatin1(o.code)).set(QStringLiteral("ACIKLAMA"), QString::fromUtf8(o.name));
        rows.add(r);
    }
}

void writeParameters(Rows &rows)
{
    for (const UnitDef &u : units()) {
        for (const Term &t : terms()) {
            // Shared by the parameter and the fee row of a unit's term, 15 days before
            // registration; for 10 September that is 26 August.
            const QDateTime stamp(t.registration.addDays(-15), QTime(9, 30));
            db::Record p = rows.make("ogr.PARAMETRE1", stamp);
            const bool medical = u.code == MedicalUnit;
            // Medicine has its own percentages of 0 in ASY, FSY and BSY, where the other units
            // have 40, 60 and 60. The columns beginning with H get 40 and 60 in every unit,
            // medicine included.
            p.set(QStringLiteral("AKTYIL"), t.year)
                .set(QStringLiteral("DONEM"), t.term)
                .set(QStringLiteral("BIRKODU"), u.code)
                .set(QStringLiteral("KAYTAR"), t.registration)
                .set(QStringLiteral("DERSTAR"), t.courseRegistration)
                .set(QStringLiteral("OMINNOT"), PassMark)
                .set(QStringLiteral("ASY"), medical ? 0 : 40)
                .set(QStringLiteral("FSY"), medical ? 0 : 60)
                .set(QStringLiteral("BSY"), medical ? 0 : 60)
                .set(QStringLiteral("VFLG"), 1)
                .set(QStringLiteral("KURUM"), QString::fromUtf8(Institution))
                .set(QStringLiteral("BIRADI"), QString::fromUtf8(u.name))
                .set(QStringLiteral("TESTARIH"), t.finalDeadline)
                .set(QStringLiteral("HOMINNOT"), 60)
                .set(QStringLiteral("HASY"), 40)
                .set(QStringLiteral("HFSY"), 60)
                .set(QStringLiteral("HBSY"), 60)
                .set(QStringLiteral("HVFLG"), 1)
                .set(QStringLiteral("ATARIH"), t.midtermDeadline)
                .set(QStringLiteral("FTARIH"), t.finalDeadline)
                .set(QStringLiteral("BTARIH"), t.makeupDeadline)
                .set(QStringLiteral("KREFLAG"), 0)
                .set(QStringLiteral("TTARIH"), t.singleDeadline)
                .set(QStringLiteral("TSY"), 100)
                // The terms of the working year have no grade-point averages yet.
                .set(QStringLiteral("KILIT"), t.year >= 2012 ? QStringLiteral("12") : QStringLiteral("00"));
            rows.add(p);

            db::Record f = rows.make("ogr.KATKI1", stamp);
            // One row a unit and term, with department 0 for the unit as a whole. MIKTAR holds the
            // day fee, MIKTAR1 three times that and MIKTAR2 the evening fee from termFee, so a fee
            // computed elsewhere with termFee matches this table. For unit 12 the two codes are
            // 1121 and 1122.
            const long long fee = termFee(u.code, t.year, Kind::Day);
            f.set(QStringLiteral("AKTYIL"), t.year)
                .set(QStringLiteral("BIRKOD"), u.code)
                .set(QStringLiteral("BOLKOD"), 0)
                .set(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal(fee)))
                .set(QStringLiteral("ISLKOD"), QLatin1Char('1') + digits(u.code, 2) + QLatin1Char('1'))
                .set(QStringLiteral("MIKTAR1"), QVariant::fromValue(Decimal(fee * 3)))
                .set(QStringLiteral("KPARA"), QVariant::fromValue(Decimal(20 + 2 * (t.year - FirstYear))))
                .set(QStringLiteral("ISLKOD2"), QLatin1Char('1') + digits(u.code, 2) + QLatin1Char('2'))
                .set(QStringLiteral("MIKTAR2"), QVariant::fromValue(Decimal(termFee(u.code, t.year, Kind::Evening))))
                .set(QStringLiteral("DONEM"), t.term);
            rows.add(f);
        }
    }
}

void writeInstructors(Rows &rows)
{
    for (const DeptDef &d : departments()) {
        // A department that counts as another has no staff of its own; headName takes its head
        // from the other one for the same reason.
        if (d.head)
            continue;
        const QString faculty = d.unit == 0 ? QStringLiteral("Rektörlük") : unitName(d.unit);
        // Three instructors a department, the exact range courseInstructor can produce. With
        // fewer, some courses would name a number that has no row.
        for (int n = 1; n <= 3; ++n) {
            const Person p = instructor(d.unit, d.dept, n);
            const QString number = instructorNumber(d.unit, d.dept, n);
            db::Record r = rows.make("ogr.OGRETIM1");
            r.set(QStringLiteral("SICILNO"), number)
                .set(QStringLiteral("AD"), p.first)
                .set(QStringLiteral("SOYAD"), p.last)
                .set(QStringLiteral("UNVAN"), p.title)
                .set(QStringLiteral("GOREV"), n == 1 && d.unit != 0 ? QStringLiteral("Bölüm Başkanı") : QStringLiteral("Öğretim Elemanı"))
                .set(QStringLiteral("GELFAK"), faculty);
            rows.add(r);
            db::Record k = rows.make("personel.pkimlik");
            // The personnel table repeats the person with the number stored as a numeric value.
            // GOR_UNV follows the titles of instructor(): 1 to 3 for the three ranks, and in unit
            // 0 the value 4 for the first and 5 for the other two.
            k.set(QStringLiteral("SIC_NUM"), number.toDouble())
                .set(QStringLiteral("PER_ADI"), p.first)
                .set(QStringLiteral("SOY_ADI"), p.last)
                .set(QStringLiteral("UNV_ADI"), p.title)
                .set(QStringLiteral("GOR_UNV"), d.unit == 0 ? 4 + (n > 1) : n);
            rows.add(k);
        }
    }
}

void writeCourses(Rows &rows)
{
    for (const Course &c : catalogue()) {
        db::Record r = rows.make("ogr.DERSLER1");
        // The catalogue row holds what does not change from year to year. UYGULAMA is 1 with
        // practice or lab hours and 2 without, and TIPI is 2 for an elective.
        r.set(QStringLiteral("DBIRKOD"), c.unit)
            .set(QStringLiteral("DBOLKOD"), c.dept)
            .set(QStringLiteral("DKOD"), c.number)
            .set(QStringLiteral("STATU"), 1)
            .set(QStringLiteral("TIPI"), c.elective ? 2 : 1)
            .set(QStringLiteral("UYGULAMA"), c.practice + c.lab > 0 ? 1 : 2)
            .set(QStringLiteral("DERSAD"), c.name)
            .set(QStringLiteral("ICERIK"), c.name + QStringLiteral(" dersinin temel kavramları, yöntemleri ve uygulamaları."))
            .set(QStringLiteral("INGICERIK"), QStringLiteral("Basic concepts, methods and applications of ") + c.english + QLatin1Char('.'))
            .set(QStringLiteral("INGDERSAD"), c.english)
            .set(QStringLiteral("SINAV"), QStringLiteral("Ara sınav (%40) ve yarıyıl sonu sınavı (%60)."))
            .set(QStringLiteral("SINAV1"), QStringLiteral("Midterm exam (40%) and final exam (60%)."))
            .set(QStringLiteral("DTIP"), c.courseType);
        rows.add(r);
        // Offered in the term of its semester every year; the spring of the working year is
        // already planned.
        const int termOfYear = c.semester % 2 == 1 ? 1 : 2;
        // Writes one offer a year. The last year must be among those terms() covers, because
        // termAt takes the resulting index unchecked.
        for (int year = FirstYear; year <= 2012; ++year) {
            const Term &t = termAt(termIndex(year, termOfYear));
            // The offer is stamped ten days before course registration; for 17 September that is 7
            // September at 14:00.
            db::Record o = rows.make("ogr.DONDERSLER1", QDateTime(t.courseRegistration.addDays(-10), QTime(14, 0)));
            o.set(QStringLiteral("DBIRKOD"), c.unit)
                .set(QStringLiteral("DBOLKOD"), c.dept)
                .set(QStringLiteral("DKOD"), c.number)
                .set(QStringLiteral("AKTYIL"), year)
                .set(QStringLiteral("DONEM"), termOfYear)
                .set(QStringLiteral("DERSTEO"), c.theory)
                .set(QStringLiteral("DERSUYG"), c.practice)
                .set(QStringLiteral("DERSLAB"), c.lab)
                .set(QStringLiteral("DERSKRE"), c.credit)
                .set(QStringLiteral("DEGSEK"), 1)
                .set(QStringLiteral("TRANSFLAG"), 0)
                .set(QStringLiteral("DERSAD"), c.name)
                .set(QStringLiteral("HAZIRLIK"), c.preparatory ? 1 : 0)
                .set(QStringLiteral("SOMESTR"), QString::number(c.semester))
                .set(QStringLiteral("INGDERSAD"), c.english)
                .set(QStringLiteral("ECTS"), c.ects)
                .set(QStringLiteral("SEMINER"), 0)
                .set(QStringLiteral("DERSSAAT"), c.theory + c.practice + c.lab)
                .set(QStringLiteral("ST"), 2)
                .set(QStringLiteral("SNFORT"), 0.0)
                .set(QStringLiteral("DOGRSAY"), 0.0)
                .set(QStringLiteral("STDX"), 0.0);
            rows.add(o);
            // Teaching assignments exist for the current term alone, so courses of the other half
            // of the year get offers but no assigned instructor.
            if (termIndex(year, termOfYear) != CurrentTerm)
                continue;
            // Who teaches it in the working term.
            const Person p = instructor(c.unit, c.dept, c.number % 3 + 1);
            db::Record a = rows.make("ogr.DERSOGRETIM1", QDateTime(t.courseRegistration.addDays(-5), QTime(11, 20)));
            // The number comes from courseInstructor and the name from p, which uses the same
            // number % 3 + 1. Both have to change together, or the row would pair one person's
            // number with another's name.
            a.set(QStringLiteral("SICILNO"), courseInstructor(c.unit, c.dept, c.number))
                .set(QStringLiteral("DBIRKOD"), c.unit)
                .set(QStringLiteral("DBOLKOD"), c.dept)
                .set(QStringLiteral("DKOD"), c.number)
                .set(QStringLiteral("AKTYIL"), year)
                .set(QStringLiteral("DONEM"), termOfYear)
                .set(QStringLiteral("AD"), p.first)
                .set(QStringLiteral("SOYAD"), p.last)
                .set(QStringLiteral("UNVAN"), p.title)
                .set(QStringLiteral("STATU"), QStringLiteral("Kadrolu"))
                .set(QStringLiteral("DERSADI"), c.name.left(40))
                .set(QStringLiteral("SUBE"), QStringLiteral("1"));
            rows.add(a);
        }
        // A common course stands in the group of its day section (the common electives of
        // a term in the group of the first): a graduating student who took one of them is
        // not told to take the others.
        if (c.groupNumber) {
            // A day section finds itself here, and an evening section its day section. 18/101
            // finds 15/101. If the group's course were missing, the row would carry an empty name
            // for it.
            const Course *g = course(c.unit, c.groupDept, c.groupNumber);
            db::Record alt = rows.make("ogr.ALTER1");
            // The codes are stored as text of fixed width in this table, unlike the numbers in
            // DERSLER1 and DONDERSLER1. Names are cut to 40 characters.
            alt.set(QStringLiteral("DBIRKOD"), digits(c.unit, 2))
                .set(QStringLiteral("DBOLKOD"), digits(c.dept, 2))
                .set(QStringLiteral("DKOD"), digits(c.number, 3))
                .set(QStringLiteral("ALTDBIRKOD"), digits(c.unit, 2))
                .set(QStringLiteral("ALTDBOLKOD"), digits(c.groupDept, 2))
                .set(QStringLiteral("ALTDKOD"), digits(c.groupNumber, 3))
                .set(QStringLiteral("DERSAD"), c.name.left(40))
                .set(QStringLiteral("ALTDERSAD"), g ? g->name.left(40) : QString());
            rows.add(alt);
        }
    }
}

// Writes the user rows, each with a generated password stored only as its hash; the
// passwords of the first `handedOut` users go into *accounts.
void writeUsers(Rows &rows, const QList<UserDef> &users, int handedOut, QList<Account> *accounts)
{
    const int count = int(users.size());
    // Every account gets a generated password, stored only as its hash; the hashes are
    // costly by design, so they are made on every core.
    const QStringList passwords = generatePasswords(count);
    QStringList hashes;
    // Nothing is inserted unless the whole run succeeded, so there are no user rows without a
    // hash. The failure goes into the shared status like a database error.
    if (hashPasswords(passwords, &hashes) != HashRun::Done) {
        rows.fail(db::Status::error(db::DriverError, QStringLiteral("demo: password hashing failed")));
        return;
    }
    // The three lists belong together by position: user i has password i and hash i.
    for (int i = 0; i < count; ++i) {
        const UserDef &u = users.at(i);
        db::Record r = rows.make("ogr.KULLANICI12");
        r.set(QStringLiteral("SIFREADI"), hashes[i])
            .set(QStringLiteral("USERNAME"), u.login)
            .set(QStringLiteral("ADI"), u.first)
            .set(QStringLiteral("SOYADI"), u.last)
            .set(QStringLiteral("SICILNO"), u.registry)
            .set(QStringLiteral("GRUBU"), u.group)
            .set(QStringLiteral("STATU"), u.status)
            .set(QStringLiteral("BIRKODU"), u.unit)
            .set(QStringLiteral("UKOD"), QString::fromLatin1(OperatorName))
            .set(QStringLiteral("GOREVI"), u.duty)
            .set(QStringLiteral("BIRADI"), u.unit ? digits(u.unit, 2) + QLatin1Char('-') + unitName(u.unit) : QString())
            .set(QStringLiteral("FLAG"), u.active ? QStringLiteral("1") : QStringLiteral("0"))
            .set(QStringLiteral("EPOSTA"), u.login.toLower() + QStringLiteral("@beloran.edu.tr"))
            .set(QStringLiteral("ALTBIRIM"), u.subUnit);
        rows.add(r);
    }
    // The plain passwords are passed on only if nothing has failed up to this point, including the
    // writes of earlier functions that share this Rows. A null accounts is allowed, and existing
    // entries in the list are kept.
    if (accounts && rows.ok())
        for (int i = 0; i < qMin(handedOut, count); ++i)
            accounts->append({users.at(i).login, passwords.at(i)});
}

} // namespace

void writeStartTables(Rows &rows)
{
    // This record is built directly and not through make(), so the bookkeeping columns are not
    // filled.
    db::Record ver(rows.db().table(QStringLiteral("ogr.VER")));
    ver.set(QStringLiteral("TARIH"), QDate(2012, 9, 1)).set(QStringLiteral("SAAT"), QStringLiteral("09:00")).set(QStringLiteral("TS"), QStringLiteral("770435052657"));
    rows.add(ver);
    writeCodeLists(rows);
}

// With a single user and a count of one, the operator's password is handed to the caller.
void writeOperator(Rows &rows, QList<Account> *accounts) { writeUsers(rows, {operatorUser()}, 1, accounts); }

// Writes the whole reference data in sequence. After a first failure the remaining inserts have no
// effect, so the caller has to look at the status of rows once this returns.
void writeReference(Rows &rows, QList<Account> *accounts)
{
    writeStartTables(rows);
    writeUnits(rows);
    writeDepartments(rows);
    writePlaces(rows);
    writeTermsAndCodes(rows);
    writeParameters(rows);
    writeInstructors(rows);
    writeCourses(rows);
    writeCreditTotals(rows);
    // The users come last, so accounts receives the passwords only when all the reference rows
    // before them went in without an error.
    writeUsers(rows, demoUsers(), HandedOutAccounts, accounts);
}

} // namespace ogris::demo::detail
