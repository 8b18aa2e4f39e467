#pragma once
// The high-school diploma inquiry DIPBELGE: for every selected registered student one page
// with the office's letter to the student's high school asking to confirm the diploma and,
// below it, the school's reply ready to be completed, signed and returned.

#include "report/documents.h"
#include "report/reportwindow.h"

#include <QDate>

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::UnitRow;

inline constexpr const char16_t *diplomaByDepartment = u"Bölüm Koduna Göre";
inline constexpr const char16_t *diplomaByNumber = u"Öğrenci Numarasına Göre";

struct DiplomaInquiry {
    QString BASLIK, BASLIK2, BASLIK3, BASLIK4, SEHIR, SAYI, ILADI, TEXT, TEXT1, SEKRETER, YETKILI;
    QString BABAADI, DOGYERAD;
    QDate TARIH, DOGTAR;
};

struct DiplomaInput {
    Issuer issuer = Issuer::Unit;
    QDate date;            // today by number, none by department
    UnitRow unit;          // the equivalence unit
    DepartmentRow department;
    UnitRow office;        // unit 0
};

// One page's values for a student row; `school` is the high school's name (blank when
// the code has no row), `province` its province's name.
DiplomaInquiry fillDiplomaInquiry(const Settings &s, const DiplomaInput &in, const db::Record &student, const QString &school,
                                  const QString &province);

QString dipBelgeCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef dipBelgeDef();
void DIPBELGE(Context &c);

} // namespace ogris::certificates
