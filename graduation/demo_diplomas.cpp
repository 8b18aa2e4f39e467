#include "graduation/demo_diplomas.h"

#include <QDate>

namespace ogris::graduation {

db::Status addDemoDiplomas(db::Database &db)
{
    QVariant held;
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.DIPLOMA1"), {}, &held);
    if (!st.ok() || held.toInt() > 0)
        return st;
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, MEZTAR FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M'"
                                             " ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    struct Graduate {
        QString ogrno;
        QDate meztar;
    };
    QList<Graduate> graduates;
    while ((st = cur.next()).ok())
        graduates.append(Graduate{QStringLiteral("%1%2%3%4")
                              .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                              .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                              .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                              .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0')),
                          cur.value(4).toDate()});
    if (st.code != db::NoMoreRows)
        return st;
    int serial = 100001;
    for (qsizetype i = 0; i < graduates.size(); ++i) {
        if (i % 3 == 0)
            continue; // not numbered yet
        db::Record r(db.table(QStringLiteral("ogr.DIPLOMA1")));
        r.set(QStringLiteral("OGRNO"), graduates[i].ogrno).set(QStringLiteral("SERINO"), QString::number(serial++))
            .set(QStringLiteral("DFLAG"), i % 3 == 2 ? 1 : 0).set(QStringLiteral("MEZTAR"), graduates[i].meztar)
            .set(QStringLiteral("LOG"), QStringLiteral("demo&01/03/2011&DIPDOK(SIRANOVER)"));
        if (!(st = db.insert(r)).ok())
            return st;
    }
    return db::Status::success();
}

} // namespace ogris::graduation
