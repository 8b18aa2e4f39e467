#pragma once
// Newly placed students of the demo university: the placement rows of the two latest entry
// years in both placement tables, students placed in the working year who have filled in
// the web pre-registration but are not transferred yet (some with their documents
// confirmed, one asking for the preparatory class, two of the extra quota, one
// special-talent entrant of a department that takes its students by its own exam), a
// small placement-centre file and the placement photos named by identity number.

#include "db/database.h"

#include <QString>

namespace ogris::demo {

// The rows (inside the caller's transaction). Both sizes: the placement rows follow the
// identity rows of the two latest entry years.
db::Status writeDemoIntake(db::Database &db);

// The placement file "OSYM2012.TXT" in `placementFileFolder` (fictional students with
// valid identity numbers, scores with and without their decimal point) and, in
// `placementPhotoFolder`, a photo <identity number>.JPG of every placed student who has no
// identity row yet and of every student of the file. Folders are made when missing.
// Answers the number of photos written; false in *ok when a file could not be written.
int writeDemoIntakeFiles(db::Database &db, const QString &placementFileFolder, const QString &placementPhotoFolder, bool *ok = nullptr);

inline constexpr const char *DemoPlacementFile = "OSYM2012.TXT";

} // namespace ogris::demo
