#pragma once
// Graduates' identity records: the list MEZKIM (empty until one of its four searches: three search windows and the surname typed above the list) over
// ogr.MEZUNKIM1, whose form is the identity form on the graduates' book (MEZKIMEKRAN,
// students/kimlikwindows.h) with its update routine KIMUPD.

#include "context.h"
#include "engine/listform.h"

namespace ogris::graduation {

const engine::ListFormSpec &mezkimSpec();

// The query of a search of the list for the logged-in user: every search lists only the
// graduates that the unit rule of the graduates' book gives the user (mayReachGraduate).
engine::SearchQuery graduatesByNumber(const Context &c, const QString &ogrno);
engine::SearchQuery graduatesBySurname(const Context &c, const QString &surname);
// The departments sharing the equivalence code of the chosen one ("BBKK ...").
engine::SearchQuery graduatesByDepartment(const Context &c, int birkod, int bolkod);
engine::SearchQuery graduatesByYear(const Context &c, int year);

// The name the number search window shows for a typed number ("ADI SOYADI"): nothing when
// the number search would not list that graduate for the user.
std::optional<QString> graduateNameByNumber(const Context &c, const QString &ogrno);

} // namespace ogris::graduation
