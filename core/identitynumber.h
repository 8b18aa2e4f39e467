#pragma once
// The national identity number: nine digits followed by its two check digits.

#include <QString>

namespace ogris {

// The eleven-digit number whose first nine digits are those of `first9` (100000000-999999999).
inline QString identityNumberOf(long long first9)
{
    int d[11];
    for (int i = 8; i >= 0; --i, first9 /= 10)
        d[i] = int(first9 % 10);
    const int odd = d[0] + d[2] + d[4] + d[6] + d[8];
    const int even = d[1] + d[3] + d[5] + d[7];
    d[9] = ((odd * 7 - even) % 10 + 10) % 10;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        sum += d[i];
    d[10] = sum % 10;
    QString s;
    for (int v : d)
        s += QChar(u'0' + v);
    return s;
}

} // namespace ogris
