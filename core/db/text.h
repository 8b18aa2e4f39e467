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

} // namespace ogris
