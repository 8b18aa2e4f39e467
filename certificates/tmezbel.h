#pragma once
// The medical faculty's certificates of one person by number: TMEZBEL1 for graduates
// (ogr.MEZUNKIM1: 1 temporary graduation certificate, 2 letter to the military-service
// office, 3 certificate in place of a lost diploma, with the photo) and TMEZBEL for students
// still in ogr.KIMLIK1 (types 1 and 2, with the note that the document serves only the
// specialisation examinations and military service). The letter page carries the typed
// date (blank: today); the replacement page always today's.

#include "certificates/mezbelg1.h"

namespace ogris::certificates {

enum class MedicalBook { Graduates, Students };

// "Kızı" for 'K', "Oğlu" for 'E', else four blanks.
QString medicalKinship(const QString &sex);
// The typed document date: today when blank; null when it is no date (dd/MM/yyyy).
QDate typedDocumentDate(const QString &typed, const QDate &today, bool *ok);
// The letter's sentence.
QString medicalLetterSentence(const db::Record &person, const QString &degree);
// The replacement's sentence.
QString medicalReplacementSentence(const db::Record &graduate, const QString &unitName, const QString &degree, const QDate &petition);

QString tmezbelCheck(Context &c, const report::Values &v, QString *focus);
report::ReportDef tmezbelDef(MedicalBook book);
void TMEZBEL1(Context &c);
void TMEZBEL(Context &c);

} // namespace ogris::certificates
