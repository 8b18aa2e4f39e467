/*
 * Fills a test database with a small university and five graduates whose numbers, names and dates
 * sit close to the limits a search or filter has to get right. graduates runs university first,
 * then adds the equivalence row and calls addGraduate for each person.
 */
#pragma once
// Graduates for the graduates' windows: the small university of the identity tests, an
// equivalence start date for department 12/03 (equivalent to 05/01 from 01/09/2008) and a
// few graduates of units 2, 5 and 12.

#include "../students/test_kimlik_fixture.h"

namespace mezfixture {

using namespace ogris;
using namespace kimlikfixture;

inline void addGraduate(testkit::Harness &h, const QString &number, const QString &first, const QString &last, const QDate &meztar,
                        const QVariantMap &more = {})
{
    db::Record r = rowOf(h, "ogr.MEZUNKIM1");
    // The number must be well formed, as the parse result is dereferenced directly.
    StudentNumber::parse(number)->into(r);
    r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRSTA"), QStringLiteral("M"))
        .set(QStringLiteral("MEZTAR"), meztar).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    // Applied last, so an entry in more replaces a default set above, such as OGRSTA.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        r.set(it.key(), it.value());
    const db::Status st = h.db->insert(r);
    // A failure marks the test as failed but returns only from this helper; the caller carries on.
    QVERIFY2(st.ok(), qPrintable(st.text));
}

inline void graduates(testkit::Harness &h)
{
    university(h);
    db::Record e = rowOf(h, "ogr.ESDBOL2");
    e.set(QStringLiteral("BIRKOD"), 12).set(QStringLiteral("BOLKOD"), 3).set(QStringLiteral("ESDBLKD"), QStringLiteral("0501"))
        .set(QStringLiteral("UYGTAR"), QDate(2008, 9, 1));
    QVERIFY(h.db->insert(e).ok());
    // The first two graduates of 12/03 lie on either side of 01/09/2008, so only the second falls
    // under the equivalence to 05/01.
    addGraduate(h, QStringLiteral("20041203001"), QStringLiteral("ALİ"), QStringLiteral("KARA"), QDate(2007, 6, 30));
    addGraduate(h, QStringLiteral("20061203002"), QStringLiteral("EMRE"), QStringLiteral("KARACA"), QDate(2010, 6, 30));
    addGraduate(h, QStringLiteral("20050501001"), QStringLiteral("AYŞE"), QStringLiteral("KARTAL"), QDate(2005, 7, 1));
    // These two dates are adjacent days across a year end.
    addGraduate(h, QStringLiteral("20050201001"), QStringLiteral("CAN"), QStringLiteral("YILMAZ"), QDate(2005, 12, 31));
    // The surname holds a percent sign and an apostrophe, which have special meaning in SQL
    // patterns and literals.
    addGraduate(h, QStringLiteral("20050201002"), QStringLiteral("DENİZ"), QStringLiteral("AK%'SU"), QDate(2006, 1, 1));
}

} // namespace mezfixture
