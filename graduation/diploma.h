#pragma once
// Diploma records (ogr.DIPLOMA1): one row per graduate with the diploma's serial number,
// its printed flag and the graduation date. The maintenance window DIPLOMA lists the rows
// of one department and graduation year; its form DIPLOMAISLEM adds, changes or deletes a
// row through the update routine DIPUPD. The print runs read the rows (dipdok.h), the
// numbering and marking write them (diplomanumbering.h).

#include "context.h"
#include "engine/listform.h"

#include <QDate>
#include <QString>

namespace ogris::graduation {

const engine::ListFormSpec &diplomaSpec();

// The range [first, after) of the days of a graduation year, for "MEZTAR >= ? AND MEZTAR < ?".
inline QDate yearStart(int year) { return QDate(year, 1, 1); }
inline QDate yearAfter(int year) { return QDate(year + 1, 1, 1); }

inline const QString departmentEmptyText = QStringLiteral("Bölüm kodunu Boş Geçmeyiniz...");
inline const QString graduateNotFoundText = QStringLiteral("Öğrenci Bulunamamıştır");

// The graduate's identity row of an 11-digit number (an empty row when there is none).
db::Record graduateOf(Context &c, const QString &ogrno, bool *found);
// A form's student-number entry on a table of graduates' rows: the graduate's names follow
// the number (and with `withDate` the graduation date, into `MEZTAR`); a number without a
// graduate is said and may be saved.
engine::FormField graduateNumberField(bool withDate);
// A read-only field showing a column of the identity row of the graduate the row names.
engine::FormField graduateNameField(const char *prompt, const char *column, int width);

} // namespace ogris::graduation
