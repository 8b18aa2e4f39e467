#pragma once
// The medical faculty's attendance sheets ("DERSLERE DEVAM ÇİZELGESİ"): one line per
// student with four empty lesson columns, of a class list (TSNFLST) or of an internship
// group (STAJLST) of one department, year and phase. Graduates, deregistered students and
// leavers (status M, S, A) are left out; a frozen student (D) is marked "K.D." on the
// class-list sheet. Rows are read in one joined query with their identity rows.

#include "report/reportwindow.h"

#include <vector>

namespace ogris::listings {

enum class Sheet { ClassList, Internship };

struct SheetSelection {
    int unit = 0, dept = 0;
    int year = 0, phase = 0;
    QString group; // internship sheet only; a blank group selects nobody
};

struct SheetLine {
    QString OGRNO; // 11 digits
    QString AD;    // 14 characters
    QString SOYAD; // 16 characters
    QString DURUM; // "K.D." for a frozen student on the class-list sheet
};

// The lines of a sheet in print order (entry year, sequence number).
db::Status readSheet(Context &c, Sheet sheet, const SheetSelection &s, std::vector<SheetLine> *out);

report::ReportDef tsnflstDef();
report::ReportDef stajlstDef();

} // namespace ogris::listings
