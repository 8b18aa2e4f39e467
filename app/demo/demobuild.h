#pragma once
// Inside the demo generator: the fixed data of the demo university (units, departments,
// provinces, names), its terms and curricula, the one marking rule both sizes follow, and
// the writers of each part. Nothing here is used outside app/demo.

#include "db/database.h"
#include "db/decimal.h"
#include "newdatabase.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

namespace ogris::demo::detail {

inline constexpr const char *Institution = "BELORAN ÜNİVERSİTESİ";

// ---------------------------------------------------------------- fixed data

// The units of the demo university. A unit's code has a fixed meaning in the documents (the
// diploma's wording, the internship evaluation of the vocational schools, the graduate
// schools above 50), so each demo unit has the code of its kind.
inline constexpr int MedicalUnit = 1;     // medical faculty
inline constexpr int ScienceUnit = 3;     // arts and sciences faculty
inline constexpr int EconomicsUnit = 4;   // economics and administrative sciences faculty
inline constexpr int EngineeringUnit = 8; // engineering faculty
inline constexpr int EducationUnit = 9;   // education faculty
inline constexpr int VocationalUnit = 11; // technical sciences vocational school
inline constexpr int NaturalUnit = 70;    // graduate school of natural and applied sciences
inline constexpr int SocialUnit = 85;     // graduate school of social sciences

struct UnitDef {
    int code;
    const char *name;
    const char *english;
    char type;          // F faculty, Y school, E graduate school
    int years;          // normal length of study
    int maxYears;
    int passing;        // 1 course by course, 2 class by class
    const char *address;
    const char *web;
    int fee;            // contribution fee of a term in 2008, whole liras
};

// Kind of education of a department (the placement-centre code of the department table).
enum class Kind { Day = 1, Evening = 2, Master = 3, Doctorate = 4, MasterNoThesis = 5 };

struct DeptDef {
    int unit;
    int dept;
    const char *name;
    const char *english;
    int head;           // unit*100+dept of the department it counts as; 0: itself
    Kind kind;
    char scoreType;     // '1' SAY, '2' SÖZ, '3' EA, '4' DİL, 0 none
    int years;          // length of the programme; 0: an academic department without students
    int full;           // 1: eight courses a term for eight terms (the large cohort studies here)
    double base, top;   // lowest and highest placement scores
    const char *title;  // graduation title, Turkish and English
    const char *titleEn;
    // Compulsory courses term by term: "Name|English name" separated by ';', terms by '/'.
    const char *curriculum;
    int smallWeight;    // share of the small demo's students
};

struct Province {
    const char *code;
    const char *name;
    const char *districts; // ';'-separated names of a few districts, empty: the centre only
};

const QList<UnitDef> &units();
const QList<DeptDef> &departments();
const DeptDef *department(int unit, int dept);
const UnitDef *unit(int code);
const QList<Province> &provinces();
const QStringList &maleNames();       // mixed case ("Ahmet")
const QStringList &femaleNames();
const QStringList &surnames();
const QStringList &streets();
const QStringList &quarters();
const QStringList &villages();
const QStringList &generalElectives(); // "Name|English"

// Registration-operation codes; the first letter names the operation's type.
struct Operation {
    const char *code;
    const char *name;
};
const QList<Operation> &operations();
QString operationName(const QString &code);
QString operationType(const QString &code); // "KAYIT", "YENİLEME", "DONDURMA", "SİLDİRME", "BELİRSİZ"
// Contribution fee of a term of a unit (evening programmes pay more).
long long termFee(int unit, int year, Kind kind);

// Upper case by the Turkish alphabet (i -> İ, ı -> I).
QString turkishUpper(const QString &s);
// Two digits with a leading zero; n digits likewise.
QString digits(long long v, int width);

// ---------------------------------------------------------------- terms

struct Term {
    int index;          // 0 = 2008 autumn
    int year;           // academic year (its autumn's calendar year)
    int term;           // 1 autumn, 2 spring
    QDate registration; // registration of the term
    QDate courseRegistration;
    QDate midtermDeadline, finalDeadline, makeupDeadline, singleDeadline;
    QDateTime registrationStamp;  // when registrations and course rows were written
    QDateTime gradeStamp;         // when the term's marks were entered
    QString name() const;         // "2011 GÜZ"
};
const QList<Term> &terms();       // 2008 autumn .. 2012 spring
inline constexpr int FirstYear = 2008;
inline constexpr int InternshipCourse = 158; // the number of every department's internship
inline constexpr int CurrentTerm = 8; // 2012 autumn: the working term, courses chosen, no marks yet
const Term &termAt(int index);
int termIndex(int year, int term);

// The moment every reference row is stamped with.
QDateTime referenceStamp();
// LOG text of a row written by the generator.
QString logText(const QDate &day);

// ---------------------------------------------------------------- curricula

struct Course {
    int unit, dept, number;   // course code: see courseNumber()
    QString name, english;
    int theory = 0, practice = 0, lab = 0;
    int credit = 0, ects = 0;
    bool elective = false;
    int semester = 0;
    int courseType = 1;       // code of category 36 of the code lists
    bool preparatory = false; // a course of the preparatory class (its offers' HAZIRLIK)
    // A common course's group of alternatives (ogr.ALTER1), a course of unit 0: the day
    // section's course for itself and its evening sections, the first common elective for
    // both electives of a term. 0: none.
    int groupDept = 0, groupNumber = 0;
};
// The number of the k-th course (from 1) of a semester: its first digit is the year of study,
// odd numbers are taught in the autumn and even ones in the spring (semester 1: 101, 103,
// ...; semester 2: 102, 104, ...; semester 3: 201, ...), as the documents read them.
int courseNumber(int semester, int k);
// Every course of the catalogue, common courses (unit 0) first.
const QVector<Course> &catalogue();
// The department whose own courses a student of (unit, dept) takes: its group head.
QPair<int, int> courseDepartment(int unit, int dept);
// Courses of one course department and semester.
QVector<const Course *> coursesOf(int unit, int dept, int semester);
// The common courses (unit 0) a student of department d takes in a semester, as the
// first-year course transfer offers them by the department's placement code and unit:
// the day sections for a day programme; for an evening one the evening sections (the day
// number plus 50, plus 60 in unit 11 and 70 in unit 12; 131 for 111), and of the two
// common electives of a term the first (choice 0) or the second (choice 1). Graduate
// programmes take none.
QVector<const Course *> commonCourses(const DeptDef &d, int semester, int choice);
// The two departments of unit 0 whose courses every first-year programme may choose from.
inline constexpr int CommonElectives[2] = {15, 18};
// Semesters of study of a department's programme (0 for departments without students).
int programmeTerms(const DeptDef &d);

// Staff registry number of the instructor n (1..3) of a course department.
QString instructorNumber(int unit, int dept, int n);
// The instructor teaching a course.
QString courseInstructor(int unit, int dept, int number);

struct Person {
    QString first, last, title;
};
Person instructor(int unit, int dept, int n);

// ---------------------------------------------------------------- marks

// The letter, 4-point value and result of a success mark on the scale of students who
// entered in 2005 or later, graded in 2005 or later.
struct Grade {
    QString letter;
    Decimal four;
};
Grade letterFor(int success);
inline constexpr int PassMark = 50;   // the units' threshold mark

// ---------------------------------------------------------------- writing

// Adds records of declared tables with the audit columns filled, remembering the first error.
class Rows {
public:
    explicit Rows(db::Database &db) : m_db(db) {}
    // A record of the table with USERNAME, OTARIH, ISLEM and LOG set where declared.
    db::Record make(const char *table, const QDateTime &stamp) const;
    db::Record make(const char *table) const { return make(table, referenceStamp()); }
    bool add(const db::Record &r);
    bool exec(const QString &sql, const QVariantList &binds = {});
    bool ok() const { return m_status.ok(); }
    const db::Status &status() const { return m_status; }
    db::Database &db() { return m_db; }
    void fail(const db::Status &st);

private:
    db::Database &m_db;
    db::Status m_status;
};

// What every new database holds: the version row and the code lists.
void writeStartTables(Rows &rows);
// The operator account alone, its password answered in *accounts.
void writeOperator(Rows &rows, QList<Account> *accounts);

// The parts of the demo database, in the order they are written. The passwords of the
// operator and the reserved account are answered in *accounts.
void writeReference(Rows &rows, QList<Account> *accounts);
// The term credit totals of the departments (credits.cpp).
void writeCreditTotals(Rows &rows);
void writeSmallStudents(Rows &rows);
// `sections`: how many sections each department with a full programme runs (the
// benchmark's scale): the first is the department itself, section k (from 2) a department of
// the same unit numbered 20 * (k - 1) above it, in its equivalence group, taking its courses.
void writeLargeStudents(Rows &rows, int students, int sections);
// Term grade-point rows of every student from the course rows (set-wise).
void writeGpaRows(Rows &rows);

} // namespace ogris::demo::detail
