#pragma once
// Photos of newly placed students arrive named by national identity number; CFOTKAY
// (window ALBIZLE) renames them to the student number ("<11 digits>.JPG"), the name under
// which the identity form and the documents look photos up. "DEĞİŞTİR" works on the
// placement-photo folder against ogr.ORCLOSYM, "DEĞİŞTİR1" on the extra-quota folder
// against ogr.KIMLIK1.

#include "context.h"
#include "students/kimlik.h"

#include <functional>

namespace ogris::students {

struct PhotoRenaming {
    bool folderFound = true;
    int renamed = 0;
    int unmatched = 0; // no identity number in the name, or no row of it
    int refused = 0;   // the new name is taken, or the rename failed
    QString lastPath;  // the last photo renamed, under its new name
    StudentNumber lastNumber;
    db::Status status; // a failed read stops the run
};

// Renames the files of `folder` whose first 11 characters are digits to the student number
// of the row of `table` (ogr.ORCLOSYM or ogr.KIMLIK1) carrying that identity number; of
// several rows, the latest entry year. A taken name (compared without regard to case) is
// never overwritten. Identity numbers are read in batches of bound values. The current
// folder is never changed.
PhotoRenaming renamePhotos(Context &c, const QString &folder, const QString &table);

// The closing message of a run.
QString renamingMessage(const PhotoRenaming &r);

void CFOTKAY(Context &c);
void registerCfotkay();

} // namespace ogris::students
