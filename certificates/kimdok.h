#pragma once
// Identity cards KIMDOK: for every selected registered student the card face (photo,
// names, number, unit and department, date of birth, class and the number as a Code 39
// barcode) and the registry band below it, placed for the pre-printed card stock on the
// continuous form. By department (one entry year, or every year for 0) or by number.

#include "report/documents.h"
#include "report/reportwindow.h"

namespace ogris::certificates {

// The class printed on a card: the class number, else by the preparatory code 'H'
// "Hazırlık", 'Y' "Y.Lisans", 'D' "Doktora"; blank for anything else.
QString cardClassText(int ogrsnf, const QString &hazirlik);

QString kimDokCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef kimDokDef();
void KIMDOK(Context &c);

} // namespace ogris::certificates
