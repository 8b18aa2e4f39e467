#pragma once
// The course catalogue ogr.DERSLER1: the list dersler (window DERSLERIZLE), filled by a
// search over a department's equivalence group, the form dersislem (DERSLEREKRAN) with
// the contents texts and the course type, and its update routine dersupd.

#include "engine/listform.h"

#include <optional>

namespace ogris::catalogue {

const engine::ListFormSpec &derslerSpec();

// "ARA": the courses of every department of the group whose code begins the drop-list
// text, department after department, each by course number. A blank text answers no
// query and shows "Bölüm kodunu Boş Geçmeyiniz...".
std::optional<engine::ListQuery> catalogueSearch(const QString &bolum);

// The course types: the rows of category 36 of ogr.kodlar whose KOD2 is not 0, by KOD2.
QList<engine::Choice> courseTypes(Context &c);

// The unit of a course for the unit check: the first two digits of its department's
// equivalence code (0 when the department is unknown, so a unit user is refused).
long long courseUnit(Context &c, const db::Record &course);

// The deletion-log text of a course: "BBKKDDD-name".
QString courseDeletionText(const db::Record &course);

void registerDersler();

} // namespace ogris::catalogue
