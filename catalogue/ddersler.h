#pragma once
// The term course offer ogr.DONDERSLER1: the list ddersler (window DONDERSIZLE), filled
// by a search by department group or by course code, the form DONDERSISLEM
// (DONDERSEKRAN) with hours, credit and grading settings, and its update routine
// DONDUPD. The list window's "Aktarma Yap" opens the term copy (aktarma.h).

#include "engine/listform.h"

#include <optional>

namespace ogris::catalogue {

const engine::ListFormSpec &dderslerSpec();

// What the list window's search holds.
struct TermOfferSearch {
    int SC = 1;          // 1 by department group, 2 by course code
    QString BOLUM;       // drop-list text: characters 1-4 the group's code
    int AKTYIL = 0;      // year and term of a search by department
    int DONEM = 0;
    QString DERSKOD;     // a search by course code: seven digits
};

// The query of a search, or no value after the message that refuses it: a course code
// that is not seven digits ("DERS KODU YANLIŞ GİRİLDİ..."), another unit's course for a
// user with a unit ("bu derse erişim hakkınız yok ").
std::optional<engine::ListQuery> termOfferQuery(Context &c, const TermOfferSearch &s);

// Whether a typed course code is a valid code: exactly seven digits once trailing blanks
// are removed.
bool isCourseCode(const QString &typed);

// The privileged login names ("Q" and the two of the deployment) may set the exam
// evaluation kind ST.
bool maySetEvaluation(const Context &c);

// The deletion-log text of a term course: "YYYYT-BBKKDDD-name".
QString termCourseDeletionText(const db::Record &row);

// The list window.
void ddersler(Context &c);
void registerDdersler();

} // namespace ogris::catalogue
