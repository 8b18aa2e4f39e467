#pragma once
// The graduate's certificates MEZBELG1 for one number of ogr.MEZUNKIM1: the temporary
// graduation certificate ("GEÇİCİ MEZUNİYET BELGESİ", with and without a programme) and
// the certificate issued in place of a lost diploma ("MEZUNİYET BELGESİ"), each with the
// photo. No course check: a graduate always gets the document. The unit and department
// printed follow the department's mapping date, as on the enrolled student's certificate.

#include "certificates/mezbelge.h"

namespace ogris::certificates {

enum class GraduateDocument { Temporary = 1, Replacement = 2 };

// What the replacement certificate prints besides the temporary certificate's rows.
struct ReplacementCertificate {
    QString BASLIK, KAYYER, DIPNO, DEKMUD, DEKMUD1, BOLBSK, BOLBSK1, TEXT2;
    QDate KAYTAR;
};

// The rows a graduate's certificate prints besides the graduate's own.
struct GraduateInput {
    TemporaryInput base;     // today, unit, department, programme, degree title
    DepartmentRow own;       // the document's department (its head signs the faculty's replacement)
    QString province;        // ILL:ILADI of the registry place's province, blank without one
    QDate petition;          // RPT:DTAR
};

// The temporary certificate's sentence of a graduate.
QString graduateTemporarySentence(const db::Record &graduate, const GraduateInput &in, const TemporaryWording &w);
// The degree level word of the replacement: "lisans" for faculties and schools, else "önlisans".
QString degreeLevel(const QString &unitType);
// The replacement certificate's sentence.
QString replacementSentence(const db::Record &graduate, const GraduateInput &in);
ReplacementCertificate fillReplacement(const db::Record &graduate, const GraduateInput &in, const QString &signature);

// The default of the replacement's signature text: the rector's deputy's line of the
// settings, "Rektör a." and "Rektör Yardımcısı", with empty lines between.
QString rectorDeputyBlock(const Settings &s);

// The replacement page: heading, identity rows beside the photo, the sentence and three
// signature places (left BOLBSK over BOLBSK1, middle DEKMUD over DEKMUD1, right TEXT2).
// `idLabel` names the identity-number row.
report::Band replacementBand(const Settings &s, const TemporaryCertificate &v, const ReplacementCertificate &r,
                             const QString &photo, const QString &idLabel = QStringLiteral("T.C. Kimlik Numarası"));

QString mezBelg1Check(Context &c, const report::Values &v, QString *focus);
report::ReportDef mezBelg1Def();
void MEZBELG1(Context &c);

} // namespace ogris::certificates
