#pragma once
// Day numbers and clock values as the program's stamps and exchange files write them: days
// counted from 28 December 1800 (day 0; 1 January 1801 is day 4), and the time of day in
// hundredths of a second since midnight plus one.

#include <QDate>
#include <QTime>

namespace ogris {

inline qint64 dayNumber(const QDate &date)
{
    static const QDate origin(1800, 12, 28);
    return date.isValid() ? origin.daysTo(date) : 0;
}

inline QDate dateOfDayNumber(qint64 day)
{
    return QDate(1800, 12, 28).addDays(day);
}

inline qint64 clockValue(const QTime &time)
{
    return time.isValid() ? time.msecsSinceStartOfDay() / 10 + 1 : 0;
}

} // namespace ogris
