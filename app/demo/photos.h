#pragma once
// Generated stand-in photos of the demo university: a student's initials on a plain
// ground of a colour chosen from the number, never a face. One generator for every demo
// and test that needs photos.

#include "db/database.h"

#include <QImage>
#include <QString>

namespace ogris::demo {

// A passport-sized picture (300 x 370 pixels) showing `initials` on a plain ground whose
// colour follows `seed`. Needs a running QGuiApplication (fonts).
QImage demoPhoto(const QString &initials, unsigned seed);

// Writes <photoFolder>/<entry year>/<11-digit number>.JPG for most students of the demo's
// two latest entry years (every seventh is left without one) and none for the others.
// Answers the number of photos written; false in *ok when a file could not be written.
int writeDemoPhotos(db::Database &db, const QString &photoFolder, bool *ok = nullptr);

// The rows the certificates print besides the units' own: the student-affairs office as
// unit 0, whose secretary signs for the office.
db::Status writeDocumentDemo(db::Database &db);
// High schools with full codes on a few students, and foreign nationals and preparatory
// students when the cohorts hold none (identitydemo.cpp).
db::Status writeIdentityListDemo(db::Database &db);

} // namespace ogris::demo
