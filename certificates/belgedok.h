#pragma once
// The award certificates BELGEDOK ("ONUR BELGESİ", "YÜKSEK ONUR BELGESİ", "BAŞARI BELGESİ")
// of one number, landscape A4: the graduate's certificate (status M) first, then the
// current student's (any status); the kind is the user's choice, no average is tested.
// The kind is the window's own value: the paper choice of the other windows is untouched.

#include "report/documents.h"
#include "report/reportwindow.h"

namespace ogris::certificates {

enum class AwardKind { Honour = 1, HighHonour = 2, Success = 3 };
QString awardTitle(AwardKind kind);

// "2011 / 2012 Eğitim - Öğretim Yılında" for a graduate, with "Yılı Güz Yarıyılında" (or
// "Bahar") for a current student.
QString awardYearText(int year, int term, bool graduate);
// The department line: blank for units 1, 5 and 19; by the unit type " BÖLÜMÜ" ('F', 'Y'),
// " PROGRAMI" ('M') or the bare name.
QString awardDepartmentLine(int ownUnit, const QString &unitType, const QString &departmentName);

report::ReportDef belgedokDef();
void BELGEDOK(Context &c);

} // namespace ogris::certificates
