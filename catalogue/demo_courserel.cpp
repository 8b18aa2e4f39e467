#include "catalogue/demo_courserel.h"

#include "catalogue/hdprog.h"

#include <QDateTime>

namespace ogris::catalogue {

namespace {

const QString demoUser = QStringLiteral("Q");
const QDateTime demoStamp(QDate(2012, 9, 3), QTime(9, 30));

void stampDemo(db::Record &r, const QString &path)
{
    if (r.table()->hasColumn(QStringLiteral("USERNAME")))
        r.set(QStringLiteral("USERNAME"), demoUser).set(QStringLiteral("OTARIH"), demoStamp).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    r.set(QStringLiteral("LOG"), demoUser + QStringLiteral("&03/09/2012&") + path);
}

struct Offer {
    int unit, dept, number, year, term;
    QString name, sicil;
};

} // namespace

db::Status writeCourseRelationsDemo(db::Database &db)
{
    // The working term's courses with their instructors, read once.
    QList<Offer> offers;
    {
        db::Cursor cur = db.query(QStringLiteral(
            "SELECT A.DBIRKOD, A.DBOLKOD, A.DKOD, A.AKTYIL, A.DONEM, A.DERSADI, MIN(A.SICILNO) FROM ogr.DERSOGRETIM1 A "
            "GROUP BY A.DBIRKOD, A.DBOLKOD, A.DKOD, A.AKTYIL, A.DONEM, A.DERSADI ORDER BY A.DBIRKOD, A.DBOLKOD, A.DKOD"));
        while (cur.next().ok())
            offers << Offer{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt(),
                            cur.value(4).toInt(), cur.value(5).toString().trimmed(), cur.value(6).toString().trimmed()};
    }
    db::Status st;
    int n = 0;
    // Timetables: each course on one or two days, two to three consecutive hours.
    for (const Offer &o : offers) {
        const int first = 1 + (o.number * 7 + n) % 7;
        for (int k = 0; k < (o.number % 2 == 0 ? 2 : 1); ++k) {
            db::Record r(db.table(QStringLiteral("ogr.HDPROG1")));
            r.set(QStringLiteral("DBIRKOD"), o.unit).set(QStringLiteral("DBOLKOD"), o.dept).set(QStringLiteral("DKOD"), o.number)
                .set(QStringLiteral("AKTYIL"), o.year).set(QStringLiteral("DONEM"), o.term)
                .set(QStringLiteral("GUN"), QString::number(1 + (o.number + n + k * 2) % 5)).set(QStringLiteral("SICILNO"), o.sicil)
                .set(QStringLiteral("BIRKOD"), 0).set(QStringLiteral("DN04"), QString()).set(QStringLiteral("GUN1"), QString());
            for (int h = 1; h <= 18; ++h)
                r.set(hourColumn(h), 0);
            for (int h = first; h < first + 2 + (n % 2); ++h) {
                r.set(hourColumn(h), hourValue(true, h == first + 2 ? QStringLiteral("2") : QStringLiteral("1")));
                r.set(sectionColumn(h), QStringLiteral("A"));
            }
            if (!(st = db.insert(r)).ok())
                return st;
        }
        ++n;
    }
    // Pairs of the catalogue within each department: 102 needs 101, 104 stands in for 103;
    // the autumn course of a department counts as equivalent to its spring follower from
    // the working year on.
    if (!(st = db.exec(QStringLiteral(
              "INSERT INTO ogr.ONSART1 (DBIRKOD, DBOLKOD, DKOD, ONSARTDBIRKOD, ONSARTDBOLKOD, ONSARTDKOD, USRNAME, OTARIH, ISLEM, DERSAD, ONSARTDERSAD, LOG) "
              "SELECT B.DBIRKOD, B.DBOLKOD, B.DKOD, A.DBIRKOD, A.DBOLKOD, A.DKOD, 'Q', ?, 'E', B.DERSAD, A.DERSAD, 'Q&03/09/2012&ONSARTDERS(ONSARTupd)' "
              "FROM ogr.DERSLER1 B JOIN ogr.DERSLER1 A ON A.DBIRKOD = B.DBIRKOD AND A.DBOLKOD = B.DBOLKOD AND A.DKOD = B.DKOD - 1 "
              "WHERE B.DKOD IN (102, 202) AND B.DBIRKOD > 0"),
              {demoStamp})).ok())
        return st;
    QList<db::Record> pairs;
    {
        db::Cursor cur = db.query(QStringLiteral(
            "SELECT B.DBIRKOD, B.DBOLKOD, B.DKOD, B.DERSAD, A.DKOD, A.DERSAD FROM ogr.DERSLER1 B JOIN ogr.DERSLER1 A "
            "ON A.DBIRKOD = B.DBIRKOD AND A.DBOLKOD = B.DBOLKOD AND A.DKOD = B.DKOD + 1 WHERE B.DKOD IN (103, 203) AND B.DBIRKOD > 0"));
        while (cur.next().ok()) {
            db::Record alt(db.table(QStringLiteral("ogr.ALTER1")));
            auto two = [](const QVariant &v) { return QStringLiteral("%1").arg(v.toInt(), 2, 10, QLatin1Char('0')); };
            alt.set(QStringLiteral("DBIRKOD"), two(cur.value(0))).set(QStringLiteral("DBOLKOD"), two(cur.value(1)))
                .set(QStringLiteral("DKOD"), QString::number(cur.value(2).toInt()))
                .set(QStringLiteral("ALTDBIRKOD"), two(cur.value(0))).set(QStringLiteral("ALTDBOLKOD"), two(cur.value(1)))
                .set(QStringLiteral("ALTDKOD"), QString::number(cur.value(4).toInt()))
                .set(QStringLiteral("DERSAD"), cur.value(3).toString().trimmed().left(40))
                .set(QStringLiteral("ALTDERSAD"), cur.value(5).toString().trimmed().left(40));
            stampDemo(alt, QStringLiteral("*alterders(alterupd((alterislem)))"));
            pairs << alt;
        }
    }
    for (db::Record &r : pairs)
        if (!(st = db.insert(r)).ok())
            return st;
    // Equivalences: an elective a department shares by name with another department of its
    // unit stands for that department's course from the last year of the offers — the
    // documents print them.
    if (!(st = db.exec(QStringLiteral(
              "INSERT INTO ogr.ESDEGER1 (DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD, AKTYIL, DONEM, USRNAME, OTARIH, ISLEM, DERSAD, EDERSAD, LOG) "
              "SELECT K.DBIRKOD, K.DBOLKOD, K.DKOD, O.DBIRKOD, O.DBOLKOD, O.DKOD, O.AKTYIL, O.DONEM, 'Q', ?, 'E', K.DERSAD, O.DERSAD, "
              "'Q&03/09/2012&esdders(esdupd)' FROM ogr.DONDERSLER1 O JOIN ogr.DERSLER1 K ON K.DBIRKOD = O.DBIRKOD AND K.DBOLKOD < O.DBOLKOD "
              "AND K.DERSAD = O.DERSAD JOIN ogr.DERSLER1 N ON N.DBIRKOD = O.DBIRKOD AND N.DBOLKOD = O.DBOLKOD AND N.DKOD = O.DKOD "
              "WHERE O.DBIRKOD > 1 AND K.TIPI = 2 AND N.TIPI = 2 AND K.DERSAD NOT LIKE 'Mesleki%' "
              "AND O.AKTYIL = (SELECT MAX(L.AKTYIL) FROM ogr.DONDERSLER1 L) "
              "AND NOT EXISTS (SELECT 1 FROM ogr.ESDEGER1 X WHERE X.DBIRKOD = K.DBIRKOD AND X.DBOLKOD = K.DBOLKOD AND X.DKOD = K.DKOD "
              "AND X.AKTYIL = O.AKTYIL AND X.DONEM = O.DONEM AND X.EDBIRKOD = O.DBIRKOD AND X.EDBOLKOD = O.DBOLKOD AND X.EDKOD = O.DKOD)"),
              {demoStamp})).ok())
        return st;
    // Electives offered to every department of a course's unit, and weekly elective slots.
    if (!(st = db.exec(QStringLiteral(
              "INSERT INTO ogr.SECDERS1 (BIRKOD, BOLKOD, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, USRNAME, OTARIH, ISLEM, DERSAD, LOG) "
              "SELECT B.BIRKOD, B.BOLKOD, O.AKTYIL, O.DONEM, O.DBIRKOD, O.DBOLKOD, O.DKOD, 'Q', ?, 'E', O.DERSAD, 'Q&03/09/2012&SECDERS(SECUPD)' "
              "FROM ogr.DONDERSLER1 O JOIN ogr.BOLUM1 B ON B.BIRKOD = O.DBIRKOD WHERE O.DKOD % 100 = 4 AND O.DBIRKOD > 0"),
              {demoStamp})).ok())
        return st;
    int slot = 0;
    for (const Offer &o : offers) {
        if (o.number % 100 != 4 || slot >= 12)
            continue;
        ++slot;
        db::Record r(db.table(QStringLiteral("ogr.SECMELIDERSLER")));
        r.set(QStringLiteral("DNO"), slot).set(QStringLiteral("DBIRKOD"), o.unit).set(QStringLiteral("DBOLKOD"), o.dept)
            .set(QStringLiteral("DKOD"), o.number).set(QStringLiteral("GUN"), 1 + slot % 5).set(QStringLiteral("SAAT"), 1 + slot % 9)
            .set(QStringLiteral("MEVCUT"), 20 + slot).set(QStringLiteral("SICILNO"), o.sicil);
        stampDemo(r, QStringLiteral("SECD(SECUPD)"));
        if (!(st = db.insert(r)).ok())
            return st;
    }
    return st;
}

} // namespace ogris::catalogue
