#pragma once
// What the class, success and statistics lists share: the checks of what was typed (each
// refused value gives its message and the cursor goes to its field), the selection
// fields of the working values, the by-department-or-by-number choice of the documents,
// the department drop list, and the page top and foot of the lists. The checks, messages
// and words every document shares are in report/documents.h.

#include "report/documents.h"
#include "report/reportwindow.h"

#include <QString>

namespace ogris::report {

QString departmentCodeMessage(); // the drop list's entry does not start with four digits
QString yearMessage();          // a year that is not four digits (the documents' message)
QString classMessage();         // a class other than one digit or "H" (the documents' message)

// The four digits (unit 2, department 2) an entry of BOLSECQ starts with; empty when it
// starts otherwise.
QString departmentCode(const QString &bolum);
// A year typed: true for four digits, or for 0 when `zeroAllowed` (every year).
bool isYear(const QVariant &value, bool zeroAllowed);
// The department chosen (SCR:BOLUM, four digits first) and, `withYear`, the year typed
// (SCR:AKTYIL, four digits): the message of the first refused, the cursor put on its
// field; empty when both are good. `emptyFirst` refuses an empty department or a year
// 0 or empty first with "Alanları boş geçmeyiniz...", the cursor on the department.
QString departmentYearMessage(const report::Values &v, QString *focus, bool withYear = true, bool emptyFirst = false);
// A class typed: its number (the preparatory class "H" is 0); -1 when it is neither one
// digit nor "H". `hAllowed` false refuses "H".
int classNumber(const QString &text, bool hAllowed = true);


// Selection fields kept in the working values: the department drop list filled by
// `fill` (SCR:BOLUM), the year (SCR:AKTYIL) and the term (SCR:DONEM, "1:Güz"/"2:Bahar").
report::Field departmentField(void (*fill)(Context &));
report::Field yearField(const QString &label);
report::Field termField(bool spaced = false); // "1: Güz"/"2: Bahar" when spaced
// The selection list SEC:SECIM of the documents printed by department or by number, with
// their choices: by number first; a student's own login (status "33") is offered only the
// number.
inline constexpr const char16_t *byDepartment = u"Bölüm Koduna Göre";
inline constexpr const char16_t *byNumber = u"Öğrenci Numarasına Göre";
report::Field selectionField(const QString &byDept = QString::fromUtf16(byDepartment),
                             const QString &byNum = QString::fromUtf16(byNumber));
// True when SEC:SECIM holds the (default) department choice.
bool chosenByDepartment(const report::Values &v);
// The term of the teaching-load lists (SCR:YARIYIL), "1: Güz"/"2: Bahar".
report::Field loadTermField();
// The unit drop list SCR:BIRKOD over BIRIMQUE (the user's unit alone when it has one),
// starting blank; the value is the unit code.
report::Field unitField();

// Page top of a list: "T.C.", the university, the emblem and the title, centred on
// `width`; the band is `height` high so that the list's own heading lines follow in it.
report::Band pageTop(const Settings &s, const QString &title, double width, double height);
// A heading line under a list's page top: `label` in Arial 9 bold at the left edge, `value`
// in Arial 9 at `valueX`; the value's text is answered for its box and name.
report::TextSpec &headingLine(report::Band &b, double y, const QString &label, double valueX, const QString &value);

// The names of a department code ("BBKK") as the lists' headings print them: without
// trailing blanks, 40 characters at most ("????" for a missing row).
struct DepartmentNames {
    QString unit, department;
};
DepartmentNames departmentNames(Context &c, const QString &bbkk);
// The department's heading lines: "Fakülte/Y.Okul" with the unit's name (RPT:BIRADI) at
// `y` and "Bölüm/Program" with the department's name (RPT:BOLADI) 180 below, the names
// at `valueX` in boxes `box` wide.
void departmentLines(report::Band &b, double y, double valueX, double box, const DepartmentNames &names);
// The department's heading lines (names at 1800, boxes 4500 wide) and under them "Aktif
// Yılı ve Dönem" with the year (RPT:AKTYIL) and the term's word (RPT:DONEM: "GÜZ" for 1,
// "BAHAR" for any other).
void yearTermLines(report::Band &b, double y, const DepartmentNames &names, int year, int term);

// Page foot: "Sayfa" with the page number and "Tarih" with `date` (blank when null).
report::Band pageFoot(int page, const QDate &date, double width);

// Margins of the lists on either paper.
void setListMargins(report::Builder &out);

// Rows of a ruled list whose column rules are drawn once over the rows of each page (a
// long list holds a few lines per page, not a few per row). print() closes the rows of a
// page before a row that no longer fits; close() ends the rows printed so far (before
// column heads that begin a page, and after the last row).
class RuledRows {
public:
    RuledRows(report::Builder &out, QList<double> rules, double width) : m_out(out), m_rules(std::move(rules)), m_width(width) {}
    void print(report::Band &&row);
    void close();

private:
    report::Builder &m_out;
    QList<double> m_rules;
    double m_width;
    double m_height = 0;
    int m_page = 0;
};

} // namespace ogris::report
