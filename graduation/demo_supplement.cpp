/*
 * Adds the demo data around a graduate's record: the published copy of the units, English
 * department texts, minor-programme and exchange courses, and a transfer mark. It runs once,
 * guarded by ogr.V_FAKULTE1, and must follow the filling of the graduate tables: without graduates
 * it would write the units and texts alone, and the guard would then stop a later run. The first
 * error ends it and is returned. Up to three graduates are chosen in a fixed order, and their
 * position in that list decides what each receives.
 */
#include "graduation/demo_supplement.h"

#include "grading/gradetypes.h"
#include "keys/keys.h"

#include <QDate>

namespace ogris::graduation {

db::Status addDemoSupplement(db::Database &db)
{
    QVariant held;
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.V_FAKULTE1"), {}, &held);
    if (!st.ok() || held.toInt() > 0)
        return st;
    // Every unit as the other system publishes it.
    st = db.exec(QStringLiteral(
        "INSERT INTO ogr.V_FAKULTE1 (BIRKODU, SURE, ASURE, DEVAM, GECME, OTIP, BIRADI, ADRES, DEKMUD, SEKRETER, SAYI, INGDERSAD, WEBADR)"
        " SELECT f.BIRKODU, f.SURE, f.ASURE, f.DEVAM, f.GECME, f.OTIP, f.BIRADI, f.ADRES, f.DEKMUD, f.SEKRETER, f.SAYI, f.INGDERSAD,"
        " CASE WHEN f.WEBADR IS NULL OR f.WEBADR = '' THEN 'http://www.beloran.edu.tr' ELSE f.WEBADR END FROM ogr.FAKULTE1 f"));
    if (!st.ok())
        return st;
    // English texts of the departments that have none.
    const QString blank = QStringLiteral(" WHERE (INGBOLAMAC IS NULL OR INGBOLAMAC = '') AND BIRKOD < 50");
    // Has to run before the general update below. It fills INGBOLAMAC for the departments of units
    // with OTIP 'M', so they no longer count as blank there; in the other order they would get the
    // four-year text. Only INGBOLAMAC is tested, so a duration or programme type already present
    // is overwritten along with it.
    st = db.exec(QStringLiteral("UPDATE ogr.BOLUM1 SET INGBOLSURE = '2 Years', INGPROGTURU = 'Full-Time',"
                                " INGBOLAMAC = 'The programme trains technicians with the practical skills their field of work asks for.'")
                 + blank + QStringLiteral(" AND BIRKOD IN (SELECT BIRKODU FROM ogr.FAKULTE1 WHERE OTIP = 'M')"));
    if (st.ok())
        st = db.exec(QStringLiteral("UPDATE ogr.BOLUM1 SET INGBOLSURE = '4 Years', INGPROGTURU = 'Full-Time',"
                                    " INGBOLAMAC = 'The programme gives its students the knowledge and skills of their discipline"
                                    " and prepares them for professional life and for graduate study.'")
                     + blank);
    if (st.ok())
        st = db.exec(QStringLiteral("UPDATE ogr.DBOLUM1 SET KBOLADI = BOLADI WHERE KBOLADI IS NULL OR KBOLADI = ''"));
    if (!st.ok())
        return st;

    // Three undergraduate graduates of the letter-grade years: minor programme and
    // exchange, minor programme alone, a vertical transfer.
    struct Graduate {
        int KAYYIL, BIRKOD, BOLKOD, SIRNUM;
        int year, term;
    };
    QList<Graduate> graduates;
    {
        // The join leaves out graduates without course rows, and the date bound excludes the
        // demo's graduates of 2005, the latest dated 26/12/2005. The full ordering makes each run
        // on the same data pick the same three.
        db::Cursor cur = db.query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, MAX(n.AKTYIL), MAX(n.DONEM)"
                                                 " FROM ogr.MEZUNKIM1 m JOIN ogr.MEZUNNOT1 n ON n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD"
                                                 " AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM"
                                                 " WHERE m.OGRSTA = 'M' AND m.BIRKOD >= 2 AND m.BIRKOD < 50 AND m.MEZTAR >= ?"
                                                 " GROUP BY m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM"
                                                 " ORDER BY m.BIRKOD, m.BOLKOD, m.KAYYIL, m.SIRNUM"),
                                  {QDate(2006, 1, 1)});
        while ((st = cur.next()).ok() && graduates.size() < 3)
            graduates.append({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt(), cur.value(4).toInt(),
                              cur.value(5).toInt()});
        // The loop stops with an ok status when three are collected and with NoMoreRows when the
        // rows run out first; both are normal ends.
        if (!st.ok() && st.code != db::NoMoreRows)
            return st;
    }
    for (int i = 0; i < graduates.size(); ++i) {
        const Graduate &g = graduates[i];
        const QVariantList number{g.KAYYIL, g.BIRKOD, g.BOLKOD, g.SIRNUM};
        // The third graduate gets nothing but the KAYSEK mark; the continue keeps the course rows
        // below for the first two.
        if (i == 2) {
            st = db.exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET KAYSEK = '4' WHERE ") + StudentNumber::condition(),
                         number);
            if (!st.ok())
                return st;
            continue;
        }
        // Minor-programme courses: offers of another department in the graduate's last term.
        QList<QVariantList> offers;
        {
            // Only the exact pair of unit and department is excluded, so a graduate of 2/1 can be
            // given courses of 2/2. If the term has no other offers, no minor rows are written and
            // this is not an error.
            db::Cursor cur = db.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD FROM ogr.DONDERSLER1 WHERE AKTYIL = ? AND DONEM = ?"
                                                     " AND NOT (DBIRKOD = ? AND DBOLKOD = ?) ORDER BY DBIRKOD, DBOLKOD, DKOD"),
                                      {g.year, g.term, g.BIRKOD, g.BOLKOD});
            while ((st = cur.next()).ok() && offers.size() < 3)
                offers.append({cur.value(0), cur.value(1), cur.value(2)});
            if (!st.ok() && st.code != db::NoMoreRows)
                return st;
        }
        // One letter for each possible offer: the read above stops at three, which keeps
        // letters[k] in range. The marks fall in step with them: 85 with BA, 80 with BB, 75 with
        // CB.
        const char *letters[] = {"BA", "BB", "CB"};
        for (int k = 0; k < offers.size(); ++k) {
            db::Record r = grading::blankRecord(db, QStringLiteral("ogr.YANDAL1"));
            r.set(QStringLiteral("KAYYIL"), g.KAYYIL).set(QStringLiteral("BIRKOD"), g.BIRKOD).set(QStringLiteral("BOLKOD"), g.BOLKOD)
                .set(QStringLiteral("SIRNUM"), g.SIRNUM).set(QStringLiteral("DBIRKOD"), offers[k][0]).set(QStringLiteral("DBOLKOD"), offers[k][1])
                .set(QStringLiteral("DKOD"), offers[k][2]).set(QStringLiteral("AKTYIL"), g.year).set(QStringLiteral("DONEM"), g.term)
                .set(QStringLiteral("KAYITDUR"), QStringLiteral("I")).set(QStringLiteral("ILKDUR"), QStringLiteral("I"))
                .set(QStringLiteral("NUMBASNOT"), 85 - 5 * k).set(QStringLiteral("YHARFNOT"), QString::fromLatin1(letters[k]))
                .set(QStringLiteral("HARFNOT"), QString::fromLatin1(letters[k])).set(QStringLiteral("SONUC"), QStringLiteral("GEÇTİ"))
                .set(QStringLiteral("LOG"), QStringLiteral("demo&01/03/2011&YANDAL(DNOTUPD)"));
            if (!(st = db.insert(r)).ok())
                return st;
        }
        // Only the first graduate gets the exchange course. Its title and credit are stored in the
        // row itself, as its code is not taken from an offer.
        if (i == 0) {
            db::Record r = grading::blankRecord(db, QStringLiteral("ogr.DIGUNIVDERS1"));
            r.set(QStringLiteral("KAYYIL"), g.KAYYIL).set(QStringLiteral("BIRKOD"), g.BIRKOD).set(QStringLiteral("BOLKOD"), g.BOLKOD)
                .set(QStringLiteral("SIRNUM"), g.SIRNUM).set(QStringLiteral("DERSKOD"), QStringLiteral("ERA1001")).set(QStringLiteral("AKTYIL"), g.year)
                .set(QStringLiteral("DONEM"), g.term).set(QStringLiteral("KAYITDUR"), QStringLiteral("I")).set(QStringLiteral("NUMBASNOT"), 85)
                .set(QStringLiteral("SONUC"), QStringLiteral("GEÇTİ")).set(QStringLiteral("DERSAD"), QStringLiteral("Erasmus Dersi"))
                .set(QStringLiteral("DERSKRE"), 5).set(QStringLiteral("LOG"), QStringLiteral("demo&01/03/2011&DIGUNIV(DNOTUPD)"));
            if (!(st = db.insert(r)).ok())
                return st;
        }
    }
    // st can still hold NoMoreRows from the last cursor, so returning it would report a normal end
    // as a failure.
    return db::Status::success();
}

} // namespace ogris::graduation
