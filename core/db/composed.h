#pragma once
// Texts are stored in composed form (NFC).

#include <QString>

namespace ogris {

// A text in composed form (NFC), as every text is stored: a letter sent as a base and a
// combining mark ("I" and U+0307) becomes the one letter ("İ") the same name holds when it
// is typed, so the two are one name. A text without any combining character (every
// Turkish letter has its own) is handed back as it is.
inline QString composed(const QString &s)
{
    for (QChar c : s)
        if (c.unicode() >= 0x300)
            return s.normalized(QString::NormalizationForm_C);
    return s;
}

} // namespace ogris
