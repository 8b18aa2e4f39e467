#pragma once
// The registered students of one class of a department's equivalence group, as the class
// lists and the class report cards read them from ogr.KIMLIK1.

#include "context.h"

#include <QString>

#include <vector>

namespace ogris::students {

struct ClassListStudent {
    QString OGRNO;   // 11 digits
    QString OGRADI;
    QString OGRSOY;
    QString YABDIL1;
};

struct ClassListQuery {
    QString bbkk;    // unit 2 + department 2
    int sinif = 0;   // 0: the preparatory class
    int kayyil = 0;  // 0: every entry year
};

// The students of the query, department row by department row (BIRKOD, BOLKOD), each by
// entry year and sequence; a user of a unit gets only departments whose equivalence code
// lies in that unit. The group's departments in one query, then one query per department.
db::Status readClassList(Context &c, const ClassListQuery &q, std::vector<ClassListStudent> *out);

} // namespace ogris::students
