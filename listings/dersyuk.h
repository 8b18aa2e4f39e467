#pragma once
// The weekly teaching load DERSYUK1 ("Öğretim Elemanlarının Haftalık Ders Yükü Çizelgesi"):
// every instructor (user of status "44") of a unit with the hours taught as part of the
// salary (ogr.OGRETIM1) and the paid hours of the term's course assignments, by the kind of
// education of the offering department (OSYMKODU "1" normal, "2" second, "3"/"4" graduate),
// from both assignment tables; theory and practice count, laboratory hours never. Sums are
// kept exact and printed as whole numbers rounded half away from zero.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

struct TeachingLoad {
    QString SICILNO, AD, SOYAD, UNVAN;
    Decimal MKGDS;         // salary hours as stored (0 when blank)
    Decimal OEO, IEO, YEO; // paid hours: normal, second and graduate education
    Decimal total() const { return OEO + IEO + YEO; }
};

// The lines of a unit's instructors by registry number: only those with at least one
// assignment whose term course and department exist, and with a row of ogr.OGRETIM1.
// A fixed number of queries whatever the number of instructors.
db::Status teachingLoads(Context &c, int unit, int year, int term, std::vector<TeachingLoad> *out);

// The category of an offering department's OSYMKODU: 1 normal, 2 second, 3 graduate, 0 none.
int loadCategory(const QString &osymkodu);

report::ReportDef dersyuk1Def();
void DERSYUK1(Context &c);

} // namespace ogris::listings
