// Demo rows of the identity lists and the high-school letters: high schools with the
// full eight-character codes (province, district, school) and those codes on a few
// registered students; a few registered foreign nationals and preparatory-class students
// when the generated cohorts happen to hold none.

#include "demo/demodata.h"
#include "demo/photos.h"
#include "keys/keys.h"

#include <QDateTime>

namespace ogris::demo {

db::Status writeIdentityListDemo(db::Database &db)
{
    const QDateTime stamp(QDate(2012, 9, 3), QTime(9, 0));
    const QList<QPair<QString, QString>> schools = {
        {QStringLiteral("06010001"), QStringLiteral("Çankaya Atatürk Lisesi")},
        {QStringLiteral("06020002"), QStringLiteral("Keçiören Anadolu Lisesi")},
        {QStringLiteral("34010001"), QStringLiteral("Kadıköy Anadolu Lisesi")},
        {QStringLiteral("35030003"), QStringLiteral("Bornova Fen Lisesi")},
    };
    for (const auto &[code, name] : schools) {
        db::Record r(db.table(QStringLiteral("ogr.LISE1")));
        r.set(QStringLiteral("LISEKODU"), code).set(QStringLiteral("LISEADI"), name).set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName))
            .set(QStringLiteral("OTARIH"), stamp).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        if (const db::Status st = db.insert(r); !st.ok())
            return st;
    }
    // The first registered students outside the medical faculty (whose students other demo
    // rows copy) get these schools.
    QList<QVariantList> numbers;
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE OGRSTA = ? AND BIRKOD > 1 AND BIRKOD < ? "
                                             "ORDER BY BIRKOD, BOLKOD, KAYYIL DESC, SIRNUM"),
                              {QStringLiteral("K"), 50});
    while (numbers.size() < 12 && cur.next().ok())
        numbers.append({cur.value(0), cur.value(1), cur.value(2), cur.value(3)});
    const QString key = QStringLiteral(" WHERE ") + StudentNumber::condition();
    for (int i = 0; i < numbers.size() && i < 8; ++i)
        if (const db::Status st = db.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OKULKODU = ?") + key,
                                          QVariantList{schools[i % schools.size()].first} + numbers[i]);
            !st.ok())
            return st;
    auto count = [&db](const QString &where) {
        db::Cursor c = db.query(QStringLiteral("SELECT COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = 'K' AND ") + where);
        return c.next().ok() ? c.value(0).toInt() : 0;
    };
    if (numbers.size() >= 12 && count(QStringLiteral("OGRUYR = '2'")) < 2)
        for (int i = 8; i < 10; ++i)
            if (const db::Status st = db.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRUYR = '2', UYRADI = ?") + key,
                                              QVariantList{i == 8 ? QStringLiteral("AZERBAYCAN") : QStringLiteral("TÜRKMENİSTAN")} + numbers[i]);
                !st.ok())
                return st;
    if (numbers.size() >= 12 && count(QStringLiteral("OGRSNF = 0 AND HAZIRLIK = 'H'")) < 2)
        for (int i = 10; i < 12; ++i)
            if (const db::Status st = db.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSNF = 0, HAZIRLIK = 'H'") + key, numbers[i]); !st.ok())
                return st;
    return {};
}

} // namespace ogris::demo
