#pragma once
// The cumulative GPAs of every graduate of a selection, read set-wise: MEZGANO (the 4-point
// GPA) and MEZGANOHSP (the 100-point mean) of each graduate from one pass over the
// graduate course rows, handed out in the order of the student number and equal to the
// one-graduate calls. Diploma runs, the diploma supplement and the graduate lists read
// graduates' grades through it.

#include "context.h"
#include "grading/gpa.h"

#include <QDate>
#include <QList>
#include <functional>

namespace ogris::grading {

// Which graduates (rows of ogr.MEZUNKIM1): the numbers listed, or else a unit, a department
// and a graduation year (-1 / 0: any).
struct GraduateSelection {
    QList<StudentNumber> numbers;
    int BIRKOD = -1;
    int BOLKOD = -1;
    int graduationYear = 0; // the year of MEZTAR

    static GraduateSelection of(const QList<StudentNumber> &numbers)
    {
        GraduateSelection s;
        s.numbers = numbers;
        return s;
    }
    static GraduateSelection department(int birkod, int bolkod, int year = 0) { return {{}, birkod, bolkod, year}; }
    static GraduateSelection unit(int birkod) { return {{}, birkod, -1, 0}; }
};

struct GraduateGpa {
    StudentNumber ogr;
    QDate MEZTAR;
    GpaResult MEZGANO;    // 4-point GPA
    GpaResult MEZGANOHSP; // 100-point mean
    // The one the graduation date chooses: the 100-point mean before 26/12/2005.
    const GpaResult &byDate() const { return MEZTAR.isValid() && MEZTAR < QDate(2005, 12, 26) ? MEZGANOHSP : MEZGANO; }
};

// Every graduate of the selection (with or without course rows) in number order: the
// graduates a page at a time beside their course rows, so that a run holds one page and one
// graduate's history whatever the number of graduates.
db::Status graduateGpas(Context &c, const GraduateSelection &sel, const std::function<void(const GraduateGpa &)> &each);
// The same in the same one pass, also handing over each graduate's history read with
// HistoryOptions::forDocuments (nullptr for a graduate without course rows): lists that
// print the graduation GPA beside what they compute from the course rows.
db::Status graduateGpas(Context &c, const GraduateSelection &sel,
                        const std::function<void(const GraduateGpa &, const StudentHistory *)> &each);

// The graduates a run reads and holds at a time, in the order of the number (1,000). Tests
// lower it.
void setGraduatePage(int rows = 1000);

} // namespace ogris::grading
