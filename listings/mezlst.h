#pragma once
// The graduate and deregistered lists MEZLST ("KAYDI SİLİNENLER VE MEZUNLAR LİSTESİ"): the
// graduates (status M), or every other row of the graduate table (deregistered and left),
// of the departments of one equivalence department, department by department, optionally
// of one year and month, with identity data, diploma number and graduation grade; printed
// as a report with two rows per person and, on "Diske Kaydet", written as a text file for
// other offices.
//
// The grade of an entry: the stored MNOT; else, for a date before 26/12/2005, the
// 100-point mean MEZGANOHSP; else the cumulative GPA of the graduate's last ogr.gano row;
// when that is 0, MEZGANO. The computed grades come from the grade library's set-wise
// graduate read. A list over all units (the reserved logins' check box) carries no grades.

#include "db/decimal.h"
#include "report/reportwindow.h"
#include "textfile.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ogris::listings {

struct GraduateListSelection {
    QString ESDBLKD;           // the equivalence department's four digits
    bool deregistered = false; // "Kaydı Silinenler"
    int month = 0;             // 0 any; without a year, that month of every year
    int year = 0;              // 0 any
    bool allUnits = false;     // "Bütün Öğrencileri Listele"
};

struct GraduateListEntry {
    int I = 0;
    QString BOLADI1;  // the person's own department (40)
    QString OGRNO;
    QString STA;
    QString AD, SOYAD;            // 14, 16
    QDate MEZTAR;                 // graduation date, or deletion date KSTAR in the deregistered list
    QString DIPNO;                // 20
    QString BABAADI, ANAADI, DOGYERAD; // 15 each
    QDate DOGTAR;
    QString IL, KAYYERAD;         // 15 each
    QString TCKIMLIKNO;           // 15
    QString MGANO;                // 5, blank when zero
};

// The list; `queries` (when given) gets the query texts run, as the reserved logins see them.
db::Status graduateList(Context &c, const GraduateListSelection &s, std::vector<GraduateListEntry> *out, QStringList *queries = nullptr);

// The text file's bytes: an empty first line, then one line per entry, every field ended
// by "|", dates as day numbers (0 for none), code page 1254, CR LF.
textfile::FixedWidthWriter graduateListFile(const QString &folder, const QString &name, const std::vector<GraduateListEntry> &entries);
// The file name for a typed name: the name + ".txt"; empty when the typed name holds a
// folder separator (the refusal is fileNameRefusal()).
QString graduateListFileName(const QString &typed);
QString fileNameRefusal();
QString yearRequiredMessage(); // "Lütfen Yılı Girin..."
QString doneMessage();         // "İşlem Tamamlandı"

report::ReportDef mezlstDef();

} // namespace ogris::listings
