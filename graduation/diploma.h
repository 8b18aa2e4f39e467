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

} // namespace ogris::graduation
