#include "demo/transcriptdemo.h"

#include "demo/demobuild.h"
#include "keys/keys.h"

#include <QDateTime>

namespace ogris::demo {

namespace {

struct StudentKey {
    int KAYYIL = 0, BIRKOD = 0, BOLKOD = 0, SIRNUM = 0;
};

struct Offer {
    int DKOD;
    int DONEM;
    const char *name;
    const char *english;
    int credit;
    int degsek;
    int transflag;
    int hazirlik;
};

// Course numbers the demo's curricula leave free: 1 and 2 for the preparatory year, 199 in
// the first autumn, and 89x, numbers of the preparatory class (8xx), which stay outside
// the 4-point averages.
const Offer offers[] = {
    {1, 1, "İngilizce Hazırlık I", "English Preparatory I", 0, 1, 0, 1},
    {2, 2, "İngilizce Hazırlık II", "English Preparatory II", 0, 1, 0, 1},
    {199, 1, "Kariyer Planlama", "Career Planning", 0, 2, 0, 0},
    {891, 1, "İngilizce Konuşma (Hazırlık)", "English Speaking (Preparatory)", 2, 1, 1, 1},
    {893, 1, "İngilizce Okuma (Hazırlık)", "English Reading (Preparatory)", 3, 1, 0, 1},
    {895, 1, "İngilizce Yazma (Hazırlık)", "English Writing (Preparatory)", 3, 1, 0, 1},
};

} // namespace

db::Status writeTranscriptDemo(db::Database &db)
{
    detail::Rows rows(db);
    // The first three registered students of the mathematics department who entered in the
    // second year of the demo; their first year gets the added rows.
    const int year = detail::FirstYear + 1;
    QList<StudentKey> students;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND OGRSTA = 'K' "
                                                 "AND BIRKOD = ? AND BOLKOD = 1 ORDER BY SIRNUM"),
                                  {year, detail::ScienceUnit});
        while (students.size() < 3 && cur.next().ok())
            students.append({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()});
    }
    if (students.size() < 3)
        return {};
    const QDateTime stamp(QDate(year, 9, 1), QTime(14, 0));
    for (const Offer &o : offers) {
        db::Record r = rows.make("ogr.DONDERSLER1", stamp);
        r.set(QStringLiteral("DBIRKOD"), detail::ScienceUnit).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), o.DKOD)
            .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), o.DONEM).set(QStringLiteral("DERSKRE"), o.credit)
            .set(QStringLiteral("DERSTEO"), o.credit).set(QStringLiteral("DEGSEK"), o.degsek).set(QStringLiteral("TRANSFLAG"), o.transflag)
            .set(QStringLiteral("HAZIRLIK"), o.hazirlik).set(QStringLiteral("DERSAD"), QString::fromUtf8(o.name))
            .set(QStringLiteral("INGDERSAD"), QString::fromUtf8(o.english)).set(QStringLiteral("SOMESTR"), QString::number(o.DONEM));
        rows.add(r);
    }
    // One row of a student: course, term, mark, result, letter, 4-point value, registration status.
    auto row = [&](const StudentKey &s, int dkod, int term, int mark, const char *sonuc, const char *letter, const char *four,
                   const char *kayitdur) {
        db::Record r = rows.make("ogr.DERSALMA1", QDateTime(QDate(year, term == 1 ? 12 : 5, 20), QTime(10, 0)));
        r.set(QStringLiteral("DBIRKOD"), detail::ScienceUnit).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), dkod)
            .set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("KAYITDUR"), QString::fromLatin1(kayitdur)).set(QStringLiteral("ILKDUR"), QStringLiteral("I"))
            .set(QStringLiteral("SONDUR"), QString()).set(QStringLiteral("CHAARANOT"), mark ? QString::number(mark) : QString())
            .set(QStringLiteral("CHAYARIYIL"), mark ? QString::number(mark) : QString()).set(QStringLiteral("CHAYILSONU"), QString())
            .set(QStringLiteral("CHABASNOT"), QString()).set(QStringLiteral("NUMBASNOT"), mark)
            .set(QStringLiteral("SONUC"), QString::fromUtf8(sonuc)).set(QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(four))))
            .set(QStringLiteral("HARFNOT"), QString::fromLatin1(letter)).set(QStringLiteral("YHARFNOT"), QString::fromLatin1(letter))
            .set(QStringLiteral("TNOT"), 0).set(QStringLiteral("TUSR"), QString()).set(QStringLiteral("TEKNOT"), QStringLiteral("0"))
            .set(QStringLiteral("YAZ"), 0.0).set(QStringLiteral("SUBE"), QStringLiteral("1"));
        rows.add(r);
    };
    // Preparatory year: passed by two, failed by one (not printed, not counted).
    row(students[0], 1, 1, 78, "GEÇTİ", "CB", "2.5", "A");
    row(students[0], 2, 2, 82, "GEÇTİ", "BB", "3", "A");
    row(students[1], 1, 1, 65, "GEÇTİ", "CC", "2", "A");
    row(students[2], 1, 1, 40, "KALDI", "FF", "0", "A");
    // Pass/fail, passed and failed.
    row(students[0], 199, 1, 0, "GEÇTİ", "", "0", "A");
    row(students[1], 199, 1, 0, "KALDI", "", "0", "A");
    // A course without effect on the 100-point average.
    row(students[0], 891, 1, 90, "GEÇTİ", "AA", "4", "A");
    // Exempt with the registration status that counts the mark, and without it.
    row(students[0], 893, 1, 85, "MUAF", "BA", "3.5", "M");
    row(students[1], 895, 1, 70, "MUAF", "CB", "2.5", "A");
    // Elective names of two students: the departmental elective they took first is named
    // by the course they chose for it.
    const char *const chosen[] = {"Grup Teorisi", "Kombinatorik"};
    for (int i = 0; i < 2; ++i)
        rows.exec(QStringLiteral("INSERT INTO ogr.SECADI1 (DBIRKOD, DBOLKOD, DKOD, KAYYIL, BIRKOD, BOLKOD, SIRNUM, DERSADI, LOG) "
                                 "SELECT a.DBIRKOD, a.DBOLKOD, MIN(a.DKOD), a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, ?, '' FROM ogr.DERSALMA1 a "
                                 "JOIN ogr.DERSLER1 c ON c.DBIRKOD = a.DBIRKOD AND c.DBOLKOD = a.DBOLKOD AND c.DKOD = a.DKOD "
                                 "WHERE ") + StudentNumber::condition(u"a")
                      + QStringLiteral(" AND c.TIPI = 2 AND c.DERSAD LIKE 'Mesleki Se%' "
                                       "GROUP BY a.DBIRKOD, a.DBOLKOD, a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM"),
                  {QString::fromUtf8(chosen[i]), students[i].KAYYIL, students[i].BIRKOD, students[i].BOLKOD, students[i].SIRNUM});
    // The main-major rows of a registered student for the grade sheet of that sheet type:
    // the rows of the second student's first year, copied with every mark.
    rows.exec(QStringLiteral("INSERT INTO ogr.ANADAL1 SELECT * FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition()
                  + QStringLiteral(" AND AKTYIL = ?"),
              {students[1].KAYYIL, students[1].BIRKOD, students[1].BOLKOD, students[1].SIRNUM, year});
    return rows.status();
}

} // namespace ogris::demo
