#pragma once
// The statistics forms "BİLGİ DERLEME FORMU" of a unit for one counting year, department
// by department: the five populations, the counting year, the department loop by
// equivalence code, the count report and the list of arrivals and leavers. The form by sex
// (ISTCINS) is built here; the forms by nationality and by age reuse the frame with their
// own grouping.
//
// Populations: new registrations (entry year = the year, class 0 or 1, status other than
// M, A, S), current students (status other than M, A, S), graduates (graduated within the
// counting year, from the graduates' table), arrivals (registration operations of the
// counting year whose code begins with "K", other than K01 and K02, of students in the
// student table) and leavers (operations beginning with "S" of students in the graduates'
// table). Every student is filed under the equivalence code of its department row, read
// in one query per population.

#include "report/listcommon.h"
#include "report/reportwindow.h"

#include <QDate>
#include <vector>

namespace ogris::listings {

enum class Population { New, Current, Graduates, Arrivals, Leavers };
// "Yeni Kayıt", "Okumakta Olan", "Mezun Olan", "Gelenler", "Gidenler".
QString populationName(Population p);

// 1 November of the year before to 31 October of the year, both days included.
struct CountingYear {
    QDate from, to;
};
CountingYear countingYear(int year);

struct CountedStudent {
    QString OGRNO;
    QString BOLKOD;   // the equivalence code of the department row
    QString SINIF;    // the class digit, "H" for class 0; graduates: the whole duration in years
    QString UYRUK;    // nationality code as stored
    QString CINSIYET; // sex code as stored
    QString UYRADI;
    QDate DOGTAR;
};

struct Movement {
    QString OGRNO;
    QString BOLKOD;
    QString OGRADI;   // first 14 characters
    QString OGRSOY;   // first 16 characters
    QString OGRUYR;   // nationality code as stored
    QString OGRCINS;
    QString ISLNED;
    QDate ISLTAR;
    QString ACIKLAMA;
};

// The students of a counted population (New, Current, Graduates) of `unit`.
db::Status countedStudents(Context &c, Population p, int unit, int year, std::vector<CountedStudent> *out);
// The operations of arrivals or leavers of `unit`, by department key and student number.
db::Status movements(Context &c, Population p, int unit, int year, std::vector<Movement> *out);


// One count row: a group of students of one department and its count.
struct CountRow {
    QString BOLKOD, SINIF, UYRUK, CINSIYET;
    int count = 0;
};
// Groups by department key, class (digits by value, "H" after them), nationality and sex.
std::vector<CountRow> countBySex(std::vector<CountedStudent> students);
// The count rows of a counted population (New, Current, Graduates) of `unit` as countBySex
// gives them for countedStudents, counted in the database in one grouped query.
db::Status sexCounts(Context &c, Population p, int unit, int year, std::vector<CountRow> *out);

// The forms by nationality and by age count in the database, one grouped query per run.
enum class StatForm { Sex, Nationality, Age };
struct GroupCount {
    QString BOLKOD;
    QString UYRUK;   // nationality code ("2" or "3"; the form by nationality)
    QString UYRADI;  // nationality name, cut to 20 characters
    int DOGYIL = 0;  // birth year (the form by age; 0 without a birth date)
    int YAS = 0;     // the counting year minus the birth year
    QString CINSIYET;
    int count = 0;
};
// The groups of one form in printing order: by nationality the foreign nationals (codes
// "2" and "3") of every population by department key, code, name and sex, arrivals and
// leavers counted per operation; by age new, current and graduated students by
// department key, birth year and sex.
db::Status groupCounts(Context &c, StatForm form, Population p, int unit, int year, std::vector<GroupCount> *out);

report::ReportDef istcinsDef();
report::ReportDef istyabDef();
report::ReportDef istyasDef();
void ISTCINS(Context &c);
void ISTYAB(Context &c);
void ISTYAS(Context &c);

} // namespace ogris::listings
