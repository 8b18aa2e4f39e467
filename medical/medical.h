#pragma once

#include "engine/listform.h"

namespace ogris::medical {

// Registers the entry procedures of this subsystem (replacing the frame's placeholders).
void registerModules();

// The list/form declarations of the maintenance windows.
const engine::ListFormSpec &chanotSpec();   // CHANOT: letter-grade ranges
const engine::ListFormSpec &komiteSpec();   // KOMITE: committees
const engine::ListFormSpec &komdersSpec();  // KOMDERS: committee courses
const engine::ListFormSpec &tipdersSpec();  // TIPDERS: medical courses
const engine::ListFormSpec &slisteSpec();   // SLISTE: class lists
const engine::ListFormSpec &komnotSpec();   // KOMNOT: committee grades of students
const engine::ListFormSpec &mkomnotSpec();  // MKOMNOT: committee grades of graduates
const engine::ListFormSpec &komdnotSpec();  // KOMDNOT: course grades outside the committees
const engine::ListFormSpec &mkomdnotSpec(); // MKOMDNOT: the same of graduates
const engine::ListFormSpec &stajSpec();     // STAJ: internship groups

// The department lists of the course searches ("BBKK name"): the user's unit's departments
// (every department for a user of unit 0); with `withCommon`, those of unit 00 as well.
QStringList courseDepartments(Context &c, bool withCommon);

// The catalogue's name of a course; no value when the catalogue has no such course.
std::optional<QString> catalogueName(Context &c, int unit, int dept, int number);
inline const QString notInCatalogueText = QStringLiteral("Ders Katalogda Bulunamamıştır");

// First name and surname of a student, cut to 14 and 16 characters; both empty when the
// student has no identity row.
// "First Last" of a student in an identity table (ogr.KIMLIK1, ogr.MEZUNKIM1), cut to 40
// characters; nothing when the table has no such student.
std::optional<QString> identityName(Context &c, const QString &identityTable, int kayyil, int birkod, int bolkod, int sirnum);
// The name of a medical course (ogr.TIPDERS1) of a year and phase; nothing when missing.
std::optional<QString> medicalCourseName(Context &c, int unit, int dept, int number, int year, int phase);

QPair<QString, QString> studentNames(Context &c, int kayyil, int birkod, int bolkod, int sirnum);

// The hub TOISLEM: its buttons in window order (objectName, caption, procedure called).
struct HubButton {
    QString objectName, text, procedure;
};
const QList<HubButton> &hubButtons();
void TOISLEM(Context &c);
void registerHub();

} // namespace ogris::medical
