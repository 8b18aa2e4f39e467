#pragma once
// Pass-rate tables BASARI of one unit for the working year and term: per course offer and
// department the students who took it (ÖS) and passed it (BÖS), rolled up credit-weighted
// into the class pass rate of each year of study and term of the year (SBO, with the mean
// class size OSM), the programme pass rate of each department (PBO) and the pass rate of
// the unit, weighted by the registration and renewal operations of the term (GPM:
// operations are counted, not students).
//
// A course row passes by its result word "GEÇTİ" before 2005 and, from 2005 on, by its
// settled letter compared byte by byte: up to "DD", a blank letter too. Rows of status
// "A" (not taken) are not counted. A common course (unit 00) counts for every department
// of the unit, over that department's students. The year of study comes from the offer's
// semester (1-2 the first year ... 11-12 the sixth; any other keeps the previous offer's
// year), the term of the year from the course number (odd 1, even 2).
//
// Every quotient is kept with two decimals rounded half away from zero, and is 0 when its
// divisor is 0. Read by grouped queries, a fixed number per run.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct PassCourse {
    QString DERSKOD; // course unit 2, department 2, number 3
    QString DERSAD;
    Decimal DERSTEO, DERSUYG, DERSKRE;
    QString KOD;     // the department's unit 2 and department 2, year of study, term of the year
    int OS = 0, BOS = 0;
    Decimal BO, KREXOS;
};

struct PassGroup {
    QString KOD;
    Decimal OSM, SBO, OSMXSBO;
    // Sums of the group's courses, for the course table's total band.
    Decimal TOPDERSKRE, TOPKREXOS;
    int TOPOS = 0, TOPBOS = 0;
};

struct PassDepartment {
    QString KOD;     // unit 2 and department 2
    int GPM = 0;
    Decimal PBO, GPMXPBO;
    Decimal TOPOSM, TOPOSMXSBO;
};

struct PassRates {
    std::vector<PassCourse> courses;        // by KOD, each department's offers in order
    std::vector<PassGroup> groups;          // by KOD
    std::vector<PassDepartment> departments; // by KOD
    int GBM = 0;                             // operations of every department of the unit
    int TOPGPM = 0;
    Decimal TOPGPMXPBO, BBO;
};

db::Status passRates(Context &c, int unit, int year, int term, PassRates *out);

// a ÷ b kept with two decimals, half away from zero; 0 when b is 0.
Decimal passRatio(const Decimal &a, const Decimal &b);
// The semester of a year of study and term of the year ("11" I ... "62" XII); empty for
// any other key.
QString semesterName(const QString &key);

report::ReportDef basariDef();
void BASARI(Context &c);

} // namespace ogris::listings
