// Arrivals of the demo's counting year 2012 (1 November 2011 - 31 October 2012): a few
// registered students of the earlier entry years came by transfer (K03 in the autumn of
// 2012, K04 in the spring of 2012), so that the statistics form lists arrivals.

#include "demodata.h"

#include <QDateTime>

namespace ogris::demo {

// The students are collected first and inserted only after the cursor's block has closed, so no
// row is written while the query is still being read. A failed read or insert is returned at once,
// and undoing the rows already inserted is left to the caller's transaction.
db::Status writeDemoMovements(db::Database &db)
{
    struct Arrival {
        qint64 ogr[4];
        // The academic year and its term, not the calendar year: 17 September 2012 is 2012 term 1,
        // while 13 February 2012 is 2011 term 2.
        int aktyil, donem;
        const char *code;
        QDate day;
    };
    QList<Arrival> arrivals;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 "
                                                 "WHERE OGRSTA = 'K' AND KAYYIL BETWEEN ? AND ? AND (SIRNUM = ? OR SIRNUM = ?) "
                                                 "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                                  {2010, 2011, 2, 3});
        db::Status st;
        while ((st = cur.next()).ok()) {
            // SIRNUM 2 becomes the autumn arrival and 3 the spring one, the only two numbers the
            // query lets through.
            const bool autumn = cur.value(3).toInt() == 2;
            arrivals.append({{cur.value(0).toLongLong(), cur.value(1).toLongLong(), cur.value(2).toLongLong(), cur.value(3).toLongLong()},
                             autumn ? 2012 : 2011, autumn ? 1 : 2, autumn ? "K03" : "K04",
                             autumn ? QDate(2012, 9, 17) : QDate(2012, 2, 13)});
        }
        // Running out of rows is the normal end of the loop, also when no student matched; any
        // other code is a failure.
        if (st.code != db::NoMoreRows)
            return st;
    }
    for (const Arrival &a : arrivals) {
        db::Record r(db.table(QStringLiteral("ogr.KAYITISLEM1")));
        // ACIKLAMA is chosen by the term alone, so it must be changed together with the K03/K04
        // choice above.
        r.set(QStringLiteral("KAYYIL"), a.ogr[0]).set(QStringLiteral("BIRKOD"), a.ogr[1]).set(QStringLiteral("BOLKOD"), a.ogr[2])
            .set(QStringLiteral("SIRNUM"), a.ogr[3]).set(QStringLiteral("AKTYIL"), a.aktyil).set(QStringLiteral("DONEM"), a.donem)
            .set(QStringLiteral("ISLNED"), QString::fromLatin1(a.code)).set(QStringLiteral("ISLTAR"), a.day)
            .set(QStringLiteral("ISLTIP"), QStringLiteral("KAYIT")).set(QStringLiteral("DEKTAR"), a.day)
            .set(QStringLiteral("ACIKLAMA"), a.donem == 1 ? QStringLiteral("YATAY GEÇİŞ") : QStringLiteral("DİKEY GEÇİŞ"))
            .set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName))
            .set(QStringLiteral("OTARIH"), QDateTime(a.day, QTime(10, 0))).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        const db::Status st = db.insert(r);
        if (!st.ok())
            return st;
    }
    return {};
}

} // namespace ogris::demo
