#pragma once
// The fee demo: students who meet every case of the fee rule in the working year, the
// payments of newly registered students.

#include "db/database.h"

namespace ogris::demo {

db::Status writeFeeDemo(db::Database &db);

// Payments of newly registered students reported by the bank (ogr.WEBBANK) on the
// university-scale database: the latest entry year's students, each with a fee.
db::Status writeBenchPayments(db::Database &db);

// A collection file as the bank sends it ("tahsilat.txt" in `bankFolder`, 45 characters a
// line, CR LF): the demo's payments of new students and renewal fees of a few current
// students in the working autumn. Answers the lines written; false in *ok on a failure.
int writeDemoCollectionFile(db::Database &db, const QString &bankFolder, bool *ok = nullptr);

} // namespace ogris::demo
