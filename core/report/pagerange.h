#pragma once
// The print range of the report windows: the checks of "KABUL", the page filter SAYFASEC
// that decides which built pages go into the preview, and SAYFAVER, the pages a print covers.

#include "context.h"

#include <QString>

namespace ogris::report {

const QString &textAll();    // "Tümü"
const QString &textPages();  // "Sayfalar"

// True when the range choice is "Sayfalar" (windows whose option stores 1 and 2 store "2").
bool isPages(const PrintRange &r);

// The page filter: given the page just finished (0 before the first), the next page to put
// into the preview, 0 for none. With "Tümü" every page; with "Sayfalar" the first page after
// `page` within SAYFADAN..SAYFAYA, looking at most SAYFAYA pages ahead.
int SAYFASEC(const PrintRange &r, int page);

enum class RangeCheck { Ok, NotPositive, FirstAfterLast };

// The range checks of "KABUL". "Tümü" sets the page fields to 1 and 99 (the preview and the
// print still take every page); "Sayfalar" with both bounds 0 or less answers NotPositive,
// with the first after the last FirstAfterLast; otherwise Ok.
RangeCheck checkRange(PrintRange &r);
// The message of a failed check ("Sıfırdan büyük değer giriniz...", "İlk sayfa son sayfadan büyük olamaz...").
QString rangeMessage(RangeCheck c);

// The pages a print covers, by page number: with "Sayfalar" SAYFADAN..SAYFAYA, with "Tümü"
// from 1 to the end (last = 0).
struct PrintSpan {
    int first = 1;
    int last = 0;
};
PrintSpan SAYFAVER(const PrintRange &r);

} // namespace ogris::report
