#pragma once
// Follow-up lists of the registration office: the registration control of the placed
// students (KAYKONT), the web pre-registrations of a unit (KAYYAP), the address and name
// labels of the placed students (ETIKET1, ETIKET), the deregistration candidates by
// course status and by missing renewal (KAYSILDOK, KAYSIL1DOK), the registration
// operations of a type (KISLLST) and the course-form handovers (DAFLST). Each reads
// set-wise: one query per department or department group.

#include "report/reportwindow.h"

#include <QDate>
#include <vector>

namespace ogris::listings {

// ---------------------------------------------------------------- registration control

// One placed student with the four boxes, each decided on its own.
struct ControlRow {
    QString OGRNO; // from the four number parts of the placement row
    QString KADI, KSOY;
    bool KAYIT = false;  // a web pre-registration row with the same four number parts
    bool BANKA = false;  // a bank payment under the number text the placement import stored
    bool KREDI = false;  // the loan wish is '1' (any other code: empty box)
    bool KESKAY = false; // an identity row with the same four number parts
};
// The placed students of a department by sequence, first placement (ogr.ORCLOSYM with
// ogr.WEBKIM) or second (ogr.ORCLOSYM1 with ogr.WEBKIM1), in one joined query; a user
// whose unit is not 0 reads only his unit's rows.
db::Status readRegistrationControl(Context &c, bool firstPlacement, int birkod, int bolkod, std::vector<ControlRow> *out);

report::ReportDef kaykontDef();
void KAYKONT(Context &c);

// ---------------------------------------------------------------- web pre-registrations

// "**** LÜTFEN BİRİM KODUNA DİKKAT EDİNİZ...": a unit or department outside the user's list.
QString unitWarning();
report::ReportDef kayyapDef();
void KAYYAP(Context &c);

// ---------------------------------------------------------------- labels

// The district line of an address label: the district followed by "/", blank when the
// district is blank.
QString districtLine(const QString &kadr3);
// The labels print on the label stock of the settings.
report::ReportDef etiket1Def(const Settings &s);
report::ReportDef etiketDef(const Settings &s);
void ETIKET1(Context &c);
void ETIKET(Context &c);

// ---------------------------------------------------------------- deregistration candidates

struct CandidateLine {
    QString OGRNO, OGRADI, OGRSOY;
    QString DERSKOD; // course-status list: the course recorded again
    QString DURUM;   // and the state of the later row
};
// The course-status list of an equivalence group ("BBKK"): the course rows of term `term`
// in `year` and `year` − 1 with the chosen state (absent, failed coursework or not taken;
// not taken only with `notTakenOnly`), by student and course, earlier year first; a line
// for every row whose course is the previous row's (one per repeated pair), with the
// later row's state. Students of every status, in one query.
db::Status readCourseStatusCandidates(Context &c, const QString &esd, int year, int term, bool notTakenOnly,
                                      std::vector<CandidateLine> *out);
// The missing-renewal list: students of every status without a registration (K) or
// renewal (Y) operation in the term nor in the term before it, in one query.
db::Status readRenewalCandidates(Context &c, const QString &esd, int year, int term, std::vector<CandidateLine> *out);
// The term before (year, term): term 2 of the year before for term 1, else term 1.
QPair<int, int> termBefore(int year, int term);

report::ReportDef kaysildokDef();
report::ReportDef kaysil1dokDef();
void KAYSILDOK(Context &c);
void KAYSIL1DOK(Context &c);

// ---------------------------------------------------------------- registration operations

struct OperationLine {
    QString OGRNO, OGRADI, OGRSOY;
    QDate ISLTAR;
    QString ACIKLAMA;
};
// The operations of one type in a term over the departments of an equivalence group, by
// department, entry year and sequence; operations whose student has left ogr.KIMLIK1 are
// left out.
db::Status readOperations(Context &c, const QString &esd, int year, int term, const QString &type, std::vector<OperationLine> *out);

report::ReportDef kisllstDef();
void KISLLST(Context &c);

// ---------------------------------------------------------------- course-form handovers

report::ReportDef daflstDef();
void DAFLST(Context &c);

} // namespace ogris::listings
