/*
 * Turns the print range chosen in a report window into page decisions: isPages tells the two modes
 * apart, and the check, the page filter and the print span each branch on it.
 */
#include "pagerange.h"

namespace ogris::report {

const QString &textAll()
{
    static const QString s = QStringLiteral("Tümü");
    return s;
}

const QString &textPages()
{
    static const QString s = QStringLiteral("Sayfalar");
    return s;
}

bool isPages(const PrintRange &r) { return r.YAZ == textPages() || r.YAZ == u"2"; }

int SAYFASEC(const PrintRange &r, int page)
{
    if (!isPages(r))
        return page + 1;
    int p = page;
    // With the range 3..5 and page 0 the loop tries 1, 2 and 3 and returns 3; after page 5 it
    // starts at 6 and the answer is 0.
    for (int i = 1; i <= r.SAYFAYA; ++i) {
        ++p;
        if (r.SAYFADAN <= p && p <= r.SAYFAYA)
            return p;
    }
    return 0;
}

RangeCheck checkRange(PrintRange &r)
{
    if (!isPages(r)) {
        r.SAYFADAN = 1;
        r.SAYFAYA = 99;
        return RangeCheck::Ok;
    }
    if (r.SAYFADAN <= 0 && r.SAYFAYA <= 0)
        return RangeCheck::NotPositive;
    // A single bound of 0 gets this far: 0..5 passes, 5..0 is refused here.
    if (r.SAYFADAN > r.SAYFAYA)
        return RangeCheck::FirstAfterLast;
    return RangeCheck::Ok;
}

QString rangeMessage(RangeCheck c)
{
    switch (c) {
    case RangeCheck::Ok: return QString();
    case RangeCheck::NotPositive: return QStringLiteral("Sıfırdan büyük değer giriniz...");
    case RangeCheck::FirstAfterLast: return QStringLiteral("İlk sayfa son sayfadan büyük olamaz...");
    }
    return QString();
}

PrintSpan SAYFAVER(const PrintRange &r)
{
    if (!isPages(r))
        return {1, 0};
    // checkRange lets 0..5 through, so the first page is raised to 1 and the span becomes 1..5.
    return {qMax(1, r.SAYFADAN), r.SAYFAYA};
}

} // namespace ogris::report
