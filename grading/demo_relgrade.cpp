/*
 * Prepares one term for relative grading, with the run password table as guard. Unit codes are
 * read first, then one password per unit and one more for the unit user are generated, hashed and
 * stored. After that a parameter row is added where none exists, and offers, marks and lock codes
 * are rewritten by updates. A failing statement ends the work and its status is returned. Marks
 * are computed from stored columns, so equal rows get equal marks.
 */
#include "grading/demo_relgrade.h"

#include "db/values.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "passwords.h"


namespace ogris::grading {

db::Status addDemoRelativeGrading(db::Database &db, const std::function<void(const QString &, const QString &)> &handOut)
{
    QVariant any;
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.TSIFRE"), {}, &any);
    if (!st.ok())
        return st;
    // A single stored run password skips everything below, marks and lock codes included, so later
    // edits to them survive another call.
    if (db::intOf(any) > 0)
        return {};

    // The units that run relative grading.
    QList<int> units;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT BIRKODU FROM ogr.FAKULTE1 WHERE BIRKODU > 1 AND BIRKODU <= 49 AND BIRKODU <> 5 "
                                                 "ORDER BY BIRKODU"));
        while ((st = cur.next()).ok())
            units << db::intOf(cur.value(0));
        // NoMoreRows is the normal end of the loop; another code means the unit list may be
        // incomplete.
        if (st.code != db::NoMoreRows)
            return st;
    }
    // Passwords (and the unit user's) hashed on every core.
    const QStringList passwords = generatePasswords(int(units.size()) + 1);
    // Hashes are used by the same index as the passwords: with 10 units, entries 0 to 9 go to the
    // units and entry 10, the last, to the unit user.
    QStringList hashes;
    if (hashPasswords(passwords, &hashes) != HashRun::Done)
        return db::Status::error(db::DriverError, QStringLiteral("demo: password hashing failed"));

    for (qsizetype i = 0; i < units.size(); ++i) {
        db::Record r = blankRecord(db, QStringLiteral("ogr.TSIFRE"));
        r.set(QStringLiteral("BK"), units[i]).set(QStringLiteral("AY"), DemoRunYear).set(QStringLiteral("DN"), DemoRunTerm)
            .set(QStringLiteral("SIFRE"), hashes[i]);
        if (!(st = db.insert(r)).ok())
            return st;
        // Only the hash is stored, so the clear password leaves the function here or not at all.
        // Unit 8 gets the label TSIFRE-08.
        if (handOut)
            handOut(QStringLiteral("TSIFRE-%1").arg(units[i], 2, 10, QLatin1Char('0')), passwords[i]);
    }
    if (units.contains(DemoRunUnit)) {
        db::Record u = blankRecord(db, QStringLiteral("ogr.KULLANICI12"));
        u.set(QStringLiteral("USERNAME"), QString::fromLatin1(DemoRunUser))
            .set(QStringLiteral("SIFREADI"), hashes.last())
            .set(QStringLiteral("ADI"), QStringLiteral("Birim"))
            .set(QStringLiteral("SOYADI"), QStringLiteral("SORUMLUSU"))
            .set(QStringLiteral("STATU"), QStringLiteral("03"))
            .set(QStringLiteral("BIRKODU"), DemoRunUnit)
            .set(QStringLiteral("GRUBU"), QStringLiteral("Sekreter"))
            .set(QStringLiteral("GOREVI"), QStringLiteral("Fakülte Öğrenci İşleri"))
            .set(QStringLiteral("FLAG"), QStringLiteral("1"));
        if (!(st = db.insert(u)).ok())
            return st;
        if (handOut)
            handOut(QString::fromLatin1(DemoRunUser), passwords.last());
    }

    const QVariantList term{DemoRunYear, DemoRunTerm};
    // The common courses (unit 00) take the weights of their own parameter row.
    QVariant common;
    if (!(st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.PARAMETRE1 WHERE BIRKODU = 0 AND AKTYIL = ? AND DONEM = ?"), term, &common)).ok())
        return st;
    // Must come before the last update, which also covers unit 0 and, 0 being even, turns the 12
    // set here into 02.
    if (db::intOf(common) == 0) {
        db::Record p = blankRecord(db, QStringLiteral("ogr.PARAMETRE1"));
        p.set(QStringLiteral("BIRKODU"), 0).set(QStringLiteral("AKTYIL"), DemoRunYear).set(QStringLiteral("DONEM"), DemoRunTerm)
            .set(QStringLiteral("OMINNOT"), 60).set(QStringLiteral("VFLG"), 1).set(QStringLiteral("KILIT"), QStringLiteral("12"));
        for (const char *w : {"ASY", "HASY"})
            p.set(QString::fromLatin1(w), 40);
        for (const char *w : {"FSY", "BSY", "HFSY", "HBSY"})
            p.set(QString::fromLatin1(w), 60);
        p.set(QStringLiteral("TSY"), 100);
        if (!(st = db.insert(p)).ok())
            return st;
    }
    // Most offers of the term are graded relatively, every fifth course by article 23.
    if (!(st = db.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET ST = CASE WHEN DKOD % 5 = 0 THEN 2 ELSE 1 END "
                                      "WHERE AKTYIL = ? AND DONEM = ?"),
                       term))
             .ok())
        return st;
    // Marks of the term: every course but every seventh, whose marks are not in yet; in
    // courses numbered 7n + 1 a few students still miss theirs.
    const QString vize = QStringLiteral("(35 + (KAYYIL + SIRNUM * 7 + DKOD * 3) % 61)");
    const QString final = QStringLiteral("(30 + (SIRNUM * 11 + DKOD + KAYYIL) % 66)");
    // In whole numbers, KAYYIL 2010, SIRNUM 3 and DKOD 101 give 35 + 2334 % 61 = 51 and 30 + 2144
    // % 66 = 62, then (204 + 372 + 5) / 10 = 58; the 5 rounds to the nearest mark. Skipped rows,
    // such as course 14, or course 15 with SIRNUM 18, keep what they held.
    if (!(st = db.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = CAST(%1 AS VARCHAR(3)), CHAYARIYIL = CAST(%2 AS VARCHAR(3)), "
                                      "NUMBASNOT = (%1 * 4 + %2 * 6 + 5) / 10 "
                                      "WHERE AKTYIL = ? AND DONEM = ? AND DKOD % 7 <> 0 AND NOT (DKOD % 7 = 1 AND SIRNUM % 9 = 0)")
                           .arg(vize, final),
                       term))
             .ok())
        return st;
    // The lock codes of the term: "12", and "02" in the units of even codes.
    return db.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET KILIT = CASE WHEN BIRKODU % 2 = 0 THEN '02' ELSE '12' END "
                                  "WHERE AKTYIL = ? AND DONEM = ?"),
                   term);
}

} // namespace ogris::grading
