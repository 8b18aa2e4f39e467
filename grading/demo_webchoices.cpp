/*
 * Seeds the demo's web course choices with a few SQL statements against the working term. Two
 * lecturers go in first, then choices copied from existing course rows, then at most one extra
 * choice per student with no course row behind it, and last the adviser numbers in the web
 * accounts. The steps share the staff numbers 990001 and 990002, and the first one to fail ends
 * the run with its status.
 */
#include "grading/demo_webchoices.h"

#include "grading/gradetypes.h"

namespace ogris::grading {

namespace {
// The working term of the demo university.
constexpr int Year = 2012, Term = 1;
} // namespace

// The second INSERT takes the lowest DKOD among the department's third-semester offers. A student
// who already has a row in that course gets no extra choice, not the next course up. Its NOT
// EXISTS also keeps it from repeating a choice that the first INSERT copied.
db::Status addDemoWebChoices(db::Database &db)
{
    QVariant any;
    // Rows already in ogr.WEBDERS end the call with the count's own ok status, so nothing is
    // inserted or updated a second time.
    db::Status st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.WEBDERS"), {}, &any);
    if (!st.ok() || any.toInt() > 0)
        return st;

    // Lecturers whose titles print without ".Dr.".
    const struct {
        int number;
        const char *first, *last, *title;
        int position;
    } staff[] = {{990001, "SEVGİ", "ARSLAN", "Öğr.Gör.", 104}, {990002, "MURAT", "KOÇ", "Okt.", 110}};
    for (const auto &s : staff) {
        db::Record r = blankRecord(db, QStringLiteral("personel.pkimlik"));
        r.set(QStringLiteral("SIC_NUM"), double(s.number))
            .set(QStringLiteral("PER_ADI"), QString::fromUtf8(s.first))
            .set(QStringLiteral("SOY_ADI"), QString::fromUtf8(s.last))
            .set(QStringLiteral("UNV_ADI"), QString::fromUtf8(s.title))
            .set(QStringLiteral("GOR_UNV"), double(s.position));
        if (!(st = db.insert(r)).ok())
            return st;
    }

    // The choices behind the course rows of the working term of the year's entrants.
    const QString columns = QStringLiteral("DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DURUM, ONAY, OGRONAY, DERSAD,"
                                           " DERSKRE, TRANSFLAG, YUKSELTME, ALTDERSKOD, DNO, USRNAME, SICILNO");
    // Both INSERTs use `columns`, so each SELECT must yield its 20 values in that order, and the
    // binds follow the question marks from left to right. Remainders spread the cases: SIRNUM 8
    // with DKOD 102 gives 110 % 5 = 0, so OGRONAY is "1"; DNO is 8 % 3 + 1 = 3; 8 % 4 = 0 picks
    // 990001. The inner join drops a course row that has no offer in its term.
    st = db.exec(QStringLiteral("INSERT INTO ogr.WEBDERS (") + columns
                     + QStringLiteral(") SELECT D.DBIRKOD, D.DBOLKOD, D.DKOD, D.KAYYIL, D.BIRKOD, D.BOLKOD, D.SIRNUM, D.AKTYIL, D.DONEM,"
                                      " D.ILKDUR, ?, CASE WHEN (D.SIRNUM + D.DKOD) % 5 = 0 THEN ? ELSE ? END, SUBSTR(O.DERSAD, 1, 39), O.DERSKRE, 0, ?, ?,"
                                      " D.SIRNUM % 3 + 1, ?, CASE WHEN D.SIRNUM % 4 = 0 THEN ? WHEN D.SIRNUM % 4 = 1 THEN ? ELSE D.SINIFKOD END"
                                      " FROM ogr.DERSALMA1 D"
                                      " JOIN ogr.DONDERSLER1 O ON O.DBIRKOD = D.DBIRKOD AND O.DBOLKOD = D.DBOLKOD AND O.DKOD = D.DKOD"
                                      " AND O.AKTYIL = D.AKTYIL AND O.DONEM = D.DONEM"
                                      " WHERE D.AKTYIL = ? AND D.DONEM = ? AND D.KAYYIL = ?"),
                 {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("WEB"),
                  QStringLiteral("990001"), QStringLiteral("990002"), Year, Term, Year});
    if (!st.ok())
        return st;
    // One further choice each: a third-semester course of the student's department offered
    // in the term that the student has no row of.
    st = db.exec(QStringLiteral("INSERT INTO ogr.WEBDERS (") + columns
                     + QStringLiteral(") SELECT O.DBIRKOD, O.DBOLKOD, O.DKOD, K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, O.AKTYIL, O.DONEM,"
                                      " ?, ?, ?, SUBSTR(O.DERSAD, 1, 39), O.DERSKRE, 0, ?, ?, 1, ?, ?"
                                      " FROM ogr.KIMLIK1 K"
                                      " JOIN ogr.DONDERSLER1 O ON O.DBIRKOD = K.BIRKOD AND O.DBOLKOD = K.BOLKOD AND O.AKTYIL = ? AND O.DONEM = ?"
                                      " AND O.DKOD = (SELECT MIN(P.DKOD) FROM ogr.DONDERSLER1 P WHERE P.DBIRKOD = K.BIRKOD AND P.DBOLKOD = K.BOLKOD"
                                      " AND P.AKTYIL = ? AND P.DONEM = ? AND SUBSTR(P.SOMESTR, 1, 1) = ?)"
                                      " WHERE K.KAYYIL = ? AND K.OGRSTA = ?"
                                      " AND NOT EXISTS (SELECT 1 FROM ogr.DERSALMA1 D WHERE D.KAYYIL = K.KAYYIL AND D.BIRKOD = K.BIRKOD"
                                      " AND D.BOLKOD = K.BOLKOD AND D.SIRNUM = K.SIRNUM AND D.DBIRKOD = O.DBIRKOD AND D.DBOLKOD = O.DBOLKOD"
                                      " AND D.DKOD = O.DKOD AND D.AKTYIL = O.AKTYIL AND D.DONEM = O.DONEM)"),
                 {QStringLiteral("Y"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("WEB"),
                  QStringLiteral("990002"), Year, Term, Year, Term, QStringLiteral("3"), Year, QStringLiteral("K")});
    if (!st.ok())
        return st;

    // Advisers of the students with a web account: lecturers on both sides of code 104.
    QVariant lecturer;
    // The strict comparison keeps out the two lecturers added above, who hold codes 104 and 110.
    if (!(st = db.scalar(QStringLiteral("SELECT MIN(SIC_NUM) FROM personel.pkimlik WHERE GOR_UNV < ?"), {104}, &lecturer)).ok())
        return st;
    // The eleventh character is the last digit of the student number: an odd digit gets the
    // lecturer found below code 104, anything else gets 990001. The number goes through qint64
    // because QString::number on a double keeps six significant digits and would turn a longer one
    // into exponent form.
    st = db.exec(QStringLiteral("UPDATE ogr.OGRKULLANICI1 SET SICILNO = CASE WHEN SUBSTR(OGRNO, 11, 1) IN (?, ?, ?, ?, ?) THEN ? ELSE ? END"),
                 {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("7"), QStringLiteral("9"),
                  QString::number(qint64(lecturer.toDouble())), QStringLiteral("990001")});
    return st;
}

} // namespace ogris::grading
