#pragma once
// The student certificate OGRBELGE ("ÖĞRENİM BELGESİ" / "CERTIFICATE OF EDUCATION"): one
// page per registered student, in Turkish or in English, for one student by number or
// for every registered student of a department's equivalence code (optionally of one
// class), with the photo, the study data, the reason of issue and the issuing office's
// signature block.

#include "report/documents.h"
#include "report/listcommon.h"
#include "report/reportwindow.h"

#include "students/kimlik.h"

#include <QDate>

#include <optional>

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::UnitRow;

using report::byDepartment, report::byNumber, report::chosenByDepartment, report::selectionField;

// The registered students (OGRSTA "K") a document printed by department or by number
// selects from ogr.KIMLIK1: those of the department code typed ("BBKK"), only those whose
// `narrowColumn` is `narrowValue` when that is above 0, or the one student of the number
// typed. `where` follows "WHERE" with its binds; `unit` and `department` are the codes
// typed or those of the number. The typed value has passed its check.
struct RegisteredSelection {
    QString where;
    QVariantList binds;
    int unit = 0, department = 0;
    // The query of `columns` in entry-year and sequence order.
    QString query(const QString &columns = QStringLiteral("*")) const
    {
        return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ogr.KIMLIK1 WHERE") + where
               + QStringLiteral(" ORDER BY KAYYIL, SIRNUM");
    }
};
RegisteredSelection registeredStudents(const QString &typed, bool department, const QString &narrowColumn = {}, int narrowValue = 0);

// A document printed for one student by number, the number typed in `field`: its check
// (the message and the field to select, empty when good), and the start of its run: the
// number and the equivalence code of the student's department (esdblkdbul), with
// `allowed` false when the unit rule refuses the code. A number that fails the check
// refuses the run with its message and answers nothing.
QString numberFieldCheck(const report::Values &v, const QString &field, QString *focus);
struct NumberedStudent {
    StudentNumber number;
    QString code;
    bool allowed = false;
};
std::optional<NumberedStudent> numberedStudent(report::ReportRun &run, const QString &field);

// What one certificate prints, named as the report fields.
struct CertificateValues {
    QString photo;               // image file, empty when the student has none
    QString BASLIK, SEHIR, SAYI; // letterhead, place line, document number
    QDate TARIH;
    QString AD, SOYAD, OGRNO, TCKIMLIKNO, BIRADI, BOLADI;
    QString OGRSNF1;             // Turkish class text
    QString OGRSNF, YARIYIL;     // English class and semester
    QString DOGYERAD;
    QDate DOGTAR;
    QString BABAADI;
    QDate KAYTAR;
    QString VERYER, BILGI, SEKRETER, YETKILI;
};

struct CertificateInput {
    Issuer issuer = Issuer::Unit;
    bool english = false;
    QString reason;              // SCR:VERYER
    QDate today;
    UnitRow unit;                // the unit printed (of the equivalence code)
    DepartmentRow department;    // the department printed
    UnitRow office;              // unit 0, the student-affairs office
};

// Fills one certificate for a student row of ogr.KIMLIK1.
CertificateValues fillCertificate(const Settings &s, const CertificateInput &in, const db::Record &student);
// The page of one certificate.
report::Band certificateBand(const Settings &s, const CertificateValues &v, bool english);

// The selection check: the student number or the department code as the choice needs it;
// the message and the field to select, empty when good.
QString ogrBelgeCheck(Context &c, const report::Values &v, QString *focus);

report::ReportDef ogrBelgeDef();
void OGRBELGE(Context &c);

} // namespace ogris::certificates
