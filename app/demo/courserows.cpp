// Demo rows of the course rows kept outside the main course-row table: a student's
// main-major and minor-programme rows, courses taken at other universities, course-form
// handovers, the preparatory-class parameters of the common courses' unit and a teaching
// assignment of a foreign-language course for the operator.

#include "demobuild.h"
#include "demodata.h"
#include "keys/keys.h"

#include <QDateTime>

namespace ogris::demo {

namespace {

const QDateTime stamp(QDate(2012, 9, 20), QTime(10, 30));

void stampRow(db::Record &r)
{
    if (r.table()->hasColumn(QStringLiteral("USERNAME")))
        r.set(QStringLiteral("USERNAME"), QString::fromLatin1(OperatorName));
    if (r.table()->hasColumn(QStringLiteral("OTARIH")))
        r.set(QStringLiteral("OTARIH"), stamp);
    if (r.table()->hasColumn(QStringLiteral("ISLEM")))
        r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    if (r.table()->hasColumn(QStringLiteral("LOG")))
        r.set(QStringLiteral("LOG"), QString::fromLatin1(OperatorName) + QStringLiteral("&20/09/2012&demo"));
}

// The first student of a unit with course rows in a year, by number.
bool studentWithRows(db::Database &db, int unit, int year, QVariantList *key)
{
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.DERSALMA1 WHERE BIRKOD = ? AND AKTYIL = ? "
                                             "ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM LIMIT 1"),
                              {unit, year});
    if (!cur.next().ok())
        return false;
    *key = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
    return true;
}

// The last registered student of the arts and sciences faculty with spring course rows: the first of his courses
// of his latest spring term becomes an absence in that term and the spring before, the
// second a course not taken in both.
db::Status writeRepeatedAbsence(db::Database &db)
{
    db::Cursor cur = db.query(QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, MAX(a.AKTYIL) FROM ogr.DERSALMA1 a "
                                             "JOIN ogr.KIMLIK1 k ON k.KAYYIL = a.KAYYIL AND k.BIRKOD = a.BIRKOD AND k.BOLKOD = a.BOLKOD "
                                             "AND k.SIRNUM = a.SIRNUM WHERE a.BIRKOD = ? AND a.DONEM = 2 AND k.OGRSTA = 'K' "
                                             "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM "
                                             "ORDER BY a.KAYYIL DESC, a.BOLKOD DESC, a.SIRNUM DESC LIMIT 1"),
                              {detail::ScienceUnit});
    if (!cur.next().ok())
        return {};
    const QVariantList key{cur.value(0), cur.value(1), cur.value(2), cur.value(3)};
    const int year = cur.value(4).toInt();
    db::Cursor rows = db.query(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition()
                                   + QStringLiteral(" AND AKTYIL = ? AND DONEM = 2 ORDER BY DBIRKOD, DBOLKOD, DKOD LIMIT 2"),
                               key + QVariantList{year});
    QList<db::Record> latest;
    db::Record r(db.table(QStringLiteral("ogr.DERSALMA1")));
    while (rows.next(r).ok())
        latest << r;
    db::Status st;
    for (int i = 0; i < latest.size(); ++i) {
        const bool absent = i == 0;
        db::Record now = latest[i];
        db::Record before = now;
        before.set(QStringLiteral("AKTYIL"), year - 1);
        if (db.get(before).ok())
            continue; // the course already has a row in the spring before
        before = now;
        before.set(QStringLiteral("AKTYIL"), year - 1).set(QStringLiteral("ILKDUR"), absent ? QStringLiteral("I") : QStringLiteral("A"))
            .set(QStringLiteral("SONDUR"), absent ? QStringLiteral("D") : QString());
        stampRow(before);
        if (!(st = db.insert(before)).ok())
            return st;
        now.set(QStringLiteral("ILKDUR"), absent ? QStringLiteral("D") : QStringLiteral("A")).set(QStringLiteral("SONDUR"), absent ? QStringLiteral("D") : QString());
        if (!(st = db.update(now)).ok())
            return st;
    }
    return {};
}

} // namespace

db::Status writeCourseRowExtras(db::Database &db)
{
    db::Status st;
    QVariantList major, minor;
    // The main-major rows of a student of the engineering faculty, the minor rows of one of
    // the arts and sciences faculty: their courses of 2011, copied with every mark (the
    // minor rows' make-up, summer and single-course results are those of the main rows,
    // same key).
    const QString copy = QStringLiteral("INSERT INTO %1 SELECT * FROM ogr.DERSALMA1 WHERE ") + StudentNumber::condition()
                         + QStringLiteral(" AND AKTYIL = 2011");
    if (studentWithRows(db, detail::EngineeringUnit, 2011, &major) && !(st = db.exec(copy.arg(QStringLiteral("ogr.ANADAL1")), major)).ok())
        return st;
    if (studentWithRows(db, detail::ScienceUnit, 2011, &minor) && !(st = db.exec(copy.arg(QStringLiteral("ogr.YANDAL1")), minor)).ok())
        return st;

    // Courses the main-major student took at other universities.
    if (!major.isEmpty()) {
        struct Other { const char *code, *name; int year, term; const char *mid, *fin, *mk; int success; const char *letter, *result; double credit; };
        const Other others[] = {
            {"MAT101", "Genel Matematik", 2010, 1, "65", "70", "", 68, "CB", "GEÇTİ", 4.0},
            {"FIZ-102", "Genel Fizik II", 2010, 2, "40", "BC", "55", 52, "DC", "GEÇTİ", 3.0},
            {"ENG 201", "Academic English", 2011, 1, "80", "85", "", 83, "BA", "GEÇTİ", 2.0},
        };
        for (const Other &o : others) {
            db::Record r(db.table(QStringLiteral("ogr.DIGUNIVDERS1")));
            r.set(QStringLiteral("DERSKOD"), QString::fromUtf8(o.code))
                .set(QStringLiteral("KAYYIL"), major[0]).set(QStringLiteral("BIRKOD"), major[1]).set(QStringLiteral("BOLKOD"), major[2])
                .set(QStringLiteral("SIRNUM"), major[3]).set(QStringLiteral("AKTYIL"), o.year).set(QStringLiteral("DONEM"), o.term)
                .set(QStringLiteral("KAYITDUR"), QString()).set(QStringLiteral("ILKDUR"), QString()).set(QStringLiteral("SONDUR"), QString())
                .set(QStringLiteral("CHAARANOT"), QString::fromUtf8(o.mid)).set(QStringLiteral("CHAYARIYIL"), QString::fromUtf8(o.fin))
                .set(QStringLiteral("CHAYILSONU"), QString::fromUtf8(o.mk)).set(QStringLiteral("NUMBASNOT"), o.success)
                .set(QStringLiteral("CHABASNOT"), QString::fromUtf8(o.letter)).set(QStringLiteral("SONUC"), QString::fromUtf8(o.result))
                .set(QStringLiteral("SINIFKOD"), QString()).set(QStringLiteral("DERSAD"), QString::fromUtf8(o.name))
                .set(QStringLiteral("DERSKRE"), o.credit);
            stampRow(r);
            if (!(st = db.insert(r)).ok())
                return st;
        }
    }

    // Handovers of the course forms of the first students of the main-major student's
    // department, in the working term and the one before.
    if (!major.isEmpty()) {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? "
                                                 "AND OGRSTA = 'K' ORDER BY KAYYIL, SIRNUM LIMIT 6"),
                                  {major[1], major[2]});
        QList<QVariantList> students;
        while (cur.next().ok())
            students << QVariantList{cur.value(0), cur.value(1), cur.value(2), cur.value(3)};
        int n = 0;
        for (const QVariantList &s : students) {
            for (const auto &[year, term] : {std::pair{2011, 2}, std::pair{2012, 1}}) {
                if (year == 2011 && n++ % 2)
                    continue; // not every student handed in last term's form
                db::Record r(db.table(QStringLiteral("ogr.DAFFORM1")));
                r.set(QStringLiteral("KAYYIL"), s[0]).set(QStringLiteral("BIRKOD"), s[1]).set(QStringLiteral("BOLKOD"), s[2])
                    .set(QStringLiteral("SIRNUM"), s[3]).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term);
                stampRow(r);
                if (!(st = db.insert(r)).ok())
                    return st;
            }
        }
    }

    // A student of the arts and sciences faculty absent from a spring course in two years running and not taking
    // another in either: the deregistration candidates by course status list him.
    if (!(st = writeRepeatedAbsence(db)).ok())
        return st;

    // The preparatory-class parameters of the common courses' unit in the working term:
    // threshold 60, weights 40/60/60; no midterm deadline, the first and second exams'
    // deadlines as the units have them.
    db::Record p(db.table(QStringLiteral("ogr.PARAMETRE1")));
    p.set(QStringLiteral("BIRKODU"), detail::ScienceUnit).set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1);
    if (db.get(p).ok()) {
        p.set(QStringLiteral("BIRKODU"), 0).set(QStringLiteral("ATARIH"), QVariant(QMetaType::fromType<QDate>()));
        if (!(st = db.insert(p)).ok())
            return st;
    }

    // The operator also teaches the first foreign-language course of the working term (the
    // common courses' foreign-language department).
    db::Cursor course = db.query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSADI FROM ogr.DERSOGRETIM1 WHERE DBIRKOD = 0 AND DBOLKOD = 70 "
                                                "AND AKTYIL = 2012 AND DONEM = 1 ORDER BY DKOD LIMIT 1"));
    if (course.next().ok()) {
        db::Record a(db.table(QStringLiteral("ogr.DERSOGRETIM1")));
        a.set(QStringLiteral("SICILNO"), QStringLiteral("10001")).set(QStringLiteral("DBIRKOD"), course.value(0))
            .set(QStringLiteral("DBOLKOD"), course.value(1)).set(QStringLiteral("DKOD"), course.value(2))
            .set(QStringLiteral("AKTYIL"), 2012).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("AD"), QStringLiteral("Sistem"))
            .set(QStringLiteral("SOYAD"), QStringLiteral("Operatörü")).set(QStringLiteral("UNVAN"), QStringLiteral("Okutman"))
            .set(QStringLiteral("STATU"), QStringLiteral("Kadrolu")).set(QStringLiteral("DERSADI"), course.value(3))
            .set(QStringLiteral("SUBE"), QStringLiteral("2"));
        stampRow(a);
        if (!(st = db.insert(a)).ok())
            return st;
    }
    return {};
}

} // namespace ogris::demo
