#pragma once
// The running numbers a list prints on its lines (RPT:I), as read, and the numbers 1..n
// they must be: each printed person numbered once and counted once.

#include "report/document.h"

#include <QStringList>

namespace ogris::testkit {

inline QStringList printedNumbers(const report::Document &doc)
{
    QStringList numbers;
    for (const QString &t : doc.texts(QStringLiteral("RPT:I")))
        numbers << t.trimmed();
    return numbers;
}

inline QStringList oneTo(int n)
{
    QStringList numbers;
    for (int i = 1; i <= n; ++i)
        numbers << QString::number(i);
    return numbers;
}

} // namespace ogris::testkit
