#pragma once
// The recruitment office's papers of male students: the student status form "EK-C2"
// (ASKERFRM, one page per student with the year table) and its cover letter to the
// recruitment office (USTYAZI). Both select the students in the same way: one student
// by number, the departments of an equivalence code, everybody born in one year, or the
// students registered with the recruitment offices of one province or of every province;
// the current students or, on request, the graduates and leavers.

#include "report/documents.h"
#include "report/reportwindow.h"

#include <QDate>
#include <functional>
#include <optional>

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::UnitRow;

// The choices of the selection list SEC:SECIM.
inline constexpr const char16_t *militaryByDepartment = u"Bölüm Kodu";
inline constexpr const char16_t *militaryByProvince = u"Askerlik Şubesi(İl Adı)";
inline constexpr const char16_t *militaryByProvinceLetter = u"Askerlik Şubesi Adı";
inline constexpr const char16_t *militaryByBirthYear = u"Doğum Tarihi";
inline constexpr const char16_t *militaryByNumber = u"Öğrenci Numarası";

enum class MilitaryChoice { Number, Department, BirthYear, Province };

// The selection check: the number, department code or year as the choice needs it, the
// class (a digit or "H") and the entry year (4 digits, blank or 0 for every year); the
// message and the field to select, empty when good. A province name needs no check.
QString militaryCheck(Context &c, const report::Values &v, QString *focus);

// The one student query of a selection, with its bound values; the unit rule is part of
// it. Nothing when the selection is refused by the check or, by number, by the unit rule.
struct MilitaryQuery {
    QString sql;
    QVariantList binds;
    QString table; // ogr.KIMLIK1 or ogr.MEZUNKIM1
    MilitaryChoice choice = MilitaryChoice::Number;
};
std::optional<MilitaryQuery> militaryQuery(Context &c, const report::Values &v);
// Hands every student of the query to `take`, in the query's order. The rows stream in, so
// `take` sends nothing on the connection.
db::Status readMilitaryStudents(Context &c, const MilitaryQuery &q, const std::function<void(const db::Record &)> &take);

// One row of the year table: start and end year and the class of that year.
struct YearRow {
    int start = 0, end = 0;
    QString cls;
};
// From the entry year up to the row that starts in the working year, at most 11 rows;
// classes by the unit's study length and the preparatory year.
QList<YearRow> yearTable(int entryYear, int workingYear, int studyLength, bool preparatory);

// What one form prints, named as the report fields.
struct MilitaryForm {
    QString SOYAD, AD, BABA, ASKSUBAD, TCNO, ILAD, KAYYERAD, MAHKOY;
    QDate DOGTAR, KAYTAR, MEZTAR, KSTAR, TARIH;
    QString BIRADI, BOLADI, ADRES, NORMALSURE, AZAMISURE;
    QString VAR, YOK, DERS, SINIF;
    QString OGRNO, MEZUN, DONDUR, SIL, SIL1;
    QList<YearRow> years;
    QString ADR1, ADR2, SEMTILCE, PKOD, MEMILAD;
    QString SEKRETER, YETKILI;
};

// The rows a form or a letter reads besides the student's, read once per run.
struct MilitaryTables {
    QHash<int, UnitRow> units;
    QHash<QPair<int, int>, DepartmentRow> departments;
    QHash<QString, QString> provinces;
    UnitRow unit(int code) const;               // "????" names when missing
    DepartmentRow department(int unit, int dept) const;
    QString province(const QString &code) const; // blank when missing
    // The equivalence code of a student's department (blank without its row).
    QString equivalence(int unit, int dept) const;
};
db::Status readMilitaryTables(Context &c, MilitaryTables *out);

MilitaryForm fillMilitaryForm(const MilitaryTables &t, Issuer issuer, int workingYear, const QDate &today, const db::Record &student);
report::Band militaryFormBand(const MilitaryForm &f);

report::ReportDef askerFrmDef();
void ASKERFRM(Context &c);

// The cover letter.
struct CoverLetter {
    QString BIRADI, BASLIK, SEHIR, SAYI, ASKSUBAD, ILAD, TEXT, BILGI, SEKRETER, YETKILI;
    QDate TARIH;
};
CoverLetter fillCoverLetter(const Settings &s, const MilitaryTables &t, Issuer issuer, int letterUnit, const QDate &today,
                            const db::Record &student);
report::Band coverLetterBand(const Settings &s, const CoverLetter &l);
// The continuous paper of the letter: 11 × 8.5 inches.
report::Paper coverLetterPaper();

report::ReportDef ustYaziDef();
void USTYAZI(Context &c);

} // namespace ogris::certificates
