#pragma once
// Reference code tables (units, provinces, districts, high schools, terms, registration-
// operation codes): the parts of their windows that are plain logic, for the windows and
// for tests.

#include "engine/listform.h"

#include <optional>

namespace ogris::reference {

// The modules' declarations and their entry procedures (birimler; iller, ilceler, LISE;
// DONEMLER, ISLEMLER).
const engine::ListFormSpec &birimlerSpec();
const engine::ListFormSpec &illerSpec();
const engine::ListFormSpec &ilcelerSpec();
const engine::ListFormSpec &liseSpec();
const engine::ListFormSpec &donemSpec();
const engine::ListFormSpec &islemSpec();
void registerBirimler();
void registerIller();
void registerDonemler();

// Units: the program users attached to a unit, except instructors (status "44"), in
// user-name order. Only the columns the users window shows are read.
engine::ListQuery unitUsersQuery(int unit);
// The users list's queue: first name, surname, group, status, duty, active flag,
// sub-unit, e-mail.
QList<engine::ListColumn> unitUsersColumns();
db::Status fillUnitUsers(Context &c, int unit, engine::ListQueue &queue,
                         const std::function<void(int count, int bar)> &progress = {});
// The read-only users window of a unit (SIFREIZLE), opened over the units list.
void runUnitUsers(Context &c, int unit);

// Districts: the tree level of a district code, -1 (a province heading its districts,
// shown collapsed) for a code ending in "00", else 3.
int districtTreeLevel(const QString &code);
// The district list window (a tree of provinces and their districts).
void runDistricts(Context &c);

// High schools: the search by province code. The typed code must be one or two digits
// ("7" means "07"); anything else lists nothing.
std::optional<engine::ListQuery> highSchoolSearch(const QString &typed);

} // namespace ogris::reference
