#pragma once
// Display pictures of numbers, dates and texts, shared by reports, lists and files.
//
// Numbers: [@]n[0]W[.D][b]  (n or N; case does not matter)
//   W  the width in characters, sign and point included ("n6.2": up to 6 characters,
//      two decimals: 1234.5 -> "1234.50"); a value that does not fit gives W '#'.
//   0  before the width: leading zeros up to the width ("n02": 7 -> "07", "n011").
//   D  digits after the point, rounded half away from zero.
//   b  a zero prints as blank ("n6.2b").
// Dates: d6 (or D6) dd/mm/yyyy; a null date is blank. Times: t1 hh:mm, t4 hh:mm:ss.
// Texts: sN cuts to N characters.
// Answers are not padded to the width: a report aligns them in their box.

#include "db/decimal.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QTime>

namespace ogris::report {

QString picture(const Decimal &value, QStringView pic);
QString picture(long long value, QStringView pic);
inline QString picture(int value, QStringView pic) { return picture(static_cast<long long>(value), pic); }
QString picture(const QDate &date, QStringView pic = u"d6");
QString picture(const QTime &time, QStringView pic = u"t1");
QString picture(const QString &text, QStringView pic);

// dd/mm/yyyy; blank for a null date.
QString dateText(const QDate &d);
// hh:mm (hh:mm:ss with seconds).
QString timeText(const QTime &t, bool seconds = false);
// A whole number with leading zeros to `width` digits ("N04": 7 -> "0007").
QString zeroPadded(long long value, int width);

} // namespace ogris::report
