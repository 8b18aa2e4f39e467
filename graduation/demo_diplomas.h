#pragma once
// Diploma records of the demo university: of the demo graduates (status 'M'), in number
// order, one in three has no record yet (ready to be numbered), one in three a numbered
// record not yet printed (ready to be printed) and one in three a record marked printed;
// then the front pages' demo rows.

#include "db/database.h"

namespace ogris::graduation {

// Adds the records once (nothing when ogr.DIPLOMA1 already holds rows). Call it after the
// demo graduates are written.
db::Status addDemoDiplomas(db::Database &db);

// The units, departments and graduates that give every diploma front-page layout a demo
// graduate: small units under the codes whose wording differs and that the demo university
// lacks (agriculture, veterinary medicine, a campus vocational school, fine arts, law,
// fisheries, conservatory, business, the health and fine-arts graduate schools),
// departments with and without a professional title, an equivalent department with its
// start date, graduate-school graduates of every level with their division rows, and a
// numbered, unprinted diploma record for each; graduates of the demo's own engineering and
// education faculties, vocational school and graduate schools, whose units have the codes
// of their kinds. Called by addDemoDiplomas; nothing when unit 19 exists.
db::Status addDemoFrontPages(db::Database &db);

} // namespace ogris::graduation
