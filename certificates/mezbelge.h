#pragma once
// The temporary graduation certificate MEZBELGE ("GEÇİCİ MEZUNİYET BELGESİ") of a student
// who has finished the programme but is still in ogr.KIMLIK1: one page for one student
// number, printed only when no failed course is left in the student's course rows (the
// latest attempt of each course, a course replaced by an equivalent the student also took
// left out); otherwise the build is refused with the number of failed courses.

#include "report/documents.h"
#include "grading/history.h"
#include "report/reportwindow.h"

#include <QDate>

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow;

// The courses that keep a student from the certificate: the latest attempt of every
// course not replaced by an equivalent, whose result is neither passed ("G...") nor
// exempt ("M..."); a blank result (not graded yet) counts. The history must be read
// with HistoryOptions::forDocuments.
int failedCourses(const grading::StudentHistory &h);
// "<name> <surname>'e Geçici Mezuniyet Belgesi veremezsiniz.Başarısız Ders Sayısı :<n>"
QString failedCoursesMessage(const QString &ogradi, const QString &ogrsoy, int count);

// What the certificate prints, named as the report fields.
struct TemporaryCertificate {
    QString SEHIR, SAYI, OGRADI, TCKIMLIKNO, BABAADI, ANAADI, DOGYERAD, OGRNO, BIRADI, BOLADI, PROGADI;
    QDate TARIH, DOGTAR, MEZTAR;
    QString TEXT;  // the certificate sentence
    QString TEXT1; // the signature block, lines separated by "\n"
    // The characters the document gives the joined name, the place of birth and the
    // identity number (the graduates' certificates hold longer ones).
    int nameChars = 40, placeChars = 15, idChars = 40;
};

// The window's choices that change the wording.
struct TemporaryWording {
    QString yetkili;        // SCR:YETKILI: a title typed for the signatory
    bool sekreter = false;  // SCR:SEKRETER: the unit's secretary signs for the head
    bool onlisans = false;  // SCR:ONLISANS: associate-degree wording
};

// The rows a certificate prints besides the student's own.
struct TemporaryInput {
    QDate today;
    UnitRow unit;              // the document's unit
    DepartmentRow department;  // the department printed as "Bölüm"
    DepartmentRow programme;   // the student's own department when a programme is run under another (OKULNO)
    bool hasProgramme = false;
    QString degree;            // UNV:UNVAN of the student's own department, blank without a row
};

// The signature block: the typed title under the head's name, or by the unit type and
// the secretary's box.
QString signatureBlock(const UnitRow &unit, const TemporaryWording &w);
// The certificate sentence.
QString certificateSentence(const db::Record &student, const TemporaryInput &in, const TemporaryWording &w);
TemporaryCertificate fillTemporary(const Settings &s, const TemporaryInput &in, const TemporaryWording &w,
                                   const db::Record &student);
report::Band temporaryBand(const Settings &s, const TemporaryCertificate &v);

// The department code whose unit, department and number the certificate prints: the
// equivalence code of the student's department, or the student's own unit and
// department when the student graduated before the department was mapped (`mapped`,
// the application date of the department's ogr.ESDBOL2 row, null without one).
QString documentCode(const QString &equivalence, const QDate &mapped, const db::Record &student);

// The application date of the department's mapping row (ogr.ESDBOL2), null without one.
db::Status mappingDate(Context &c, int birkod, int bolkod, QDate *out);
// The unit, department, programme and degree title a certificate of `student` (a row of
// ogr.KIMLIK1 or ogr.MEZUNKIM1) prints under the document's code: the unit of the code,
// the department of OKULNO with the student's own as programme when a programme is run
// under another department, else the code's department; placeholders when the code is
// blank, never another student's names. `in->today` is left as it is.
db::Status readDocumentRows(Context &c, const QString &code, const db::Record &student, TemporaryInput *in);

QString mezBelgeCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef mezBelgeDef();
void MEZBELGE(Context &c);

} // namespace ogris::certificates
