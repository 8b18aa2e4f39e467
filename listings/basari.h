#pragma once
// The success lists BOLBAS (one department, optionally one entry year) and SNFBAS (one
// department and one class): the students in descending order of their graduation
// average for the working term (OGRGANOBUL with selector 0: the stored MGANO of the term,
// else the average computed up to the term), with the number of failed courses up to the
// term (letters after "DD" among the counted courses). Both lists print only students
// whose count lies within "En az".."En çok", and "S.N" is the place in the whole sorted
// list. Students of equal averages keep the order of entry year and sequence.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct SuccessEntry {
    QString OGRNO;
    QString AD;      // first 14 characters
    QString SOYAD;   // first 16 characters
    Decimal MEZNOTU;
    int DERSSAY = 0;
    int SN = 0;      // place in the sorted list
};

struct SuccessQuery {
    bool byClass = false; // SNFBAS
    QString bbkk;
    int year = 0;         // the working year and term
    int term = 0;
    int kayyil = 0;       // BOLBAS: 0 every entry year
    int sinif = 0;        // SNFBAS: 0 the preparatory class ("H")
    int enAz = 0;
    int enCok = 99;
};

// The sorted list, every student with its place; set-wise: the students, the term's GPA
// rows and the course rows of the department, a fixed number of queries.
db::Status successList(Context &c, const SuccessQuery &q, std::vector<SuccessEntry> *out);
// Whether an entry is printed under the query's bounds.
inline bool printed(const SuccessEntry &e, const SuccessQuery &q) { return e.DERSSAY >= q.enAz && e.DERSSAY <= q.enCok; }

report::ReportDef bolbasDef();
report::ReportDef snfbasDef();
void BOLBAS(Context &c);
void SNFBAS(Context &c);

} // namespace ogris::listings
