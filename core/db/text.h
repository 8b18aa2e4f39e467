#pragma once
// Texts of the database are stored and compared without trailing blanks.

#include <QString>

namespace ogris {

inline QString rtrim(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Without blanks at either end, as SQL's TRIM() leaves a text: the blank alone is taken
// away, never another space or a control character (QString::trimmed() would drop a tab,
// a line feed or a no-break space unseen).
inline QString trimBlanks(const QString &s)
{
    qsizetype from = 0;
    while (from < s.size() && s.at(from) == QLatin1Char(' '))
        ++from;
    return rtrim(s.mid(from));
}

} // namespace ogris
