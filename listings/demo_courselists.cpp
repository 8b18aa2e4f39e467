/*
 * Prepares demo data for the course lists and writes a sample file of registration errors.
 * addDemoCourseLists first edits existing catalogue and salary rows, then adds users for one
 * unit's instructors, and last a graduate course taught by the first of them; a failed statement
 * ends it with that status. writeDemoCourseErrors turns some registration rows into error records.
 * Both look only at the year and term fixed below, so rows of that term must be there first.
 */
#include "listings/demo_courselists.h"

#include "db/privatefiles.h"
#include "listings/hatalst.h"
#include "textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace ogris::listings {

namespace {

constexpr int WorkingYear = 2012, WorkingTerm = 1, InstructorUnit = 8; // the engineering faculty
// A fixed time instead of the clock keeps the demo rows the same from one run to the next.
const QDateTime demoStamp(QDate(2012, 9, 3), QTime(10, 15));

// Changes the record in memory only, so it has to be called before the insert. The user rows don't
// use it: their USERNAME is the login itself, and the "Q" goes into UKOD.
void stamp(db::Record &r)
{
    r.set(QStringLiteral("USERNAME"), QStringLiteral("Q")).set(QStringLiteral("OTARIH"), demoStamp).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
}

} // namespace

db::Status addDemoCourseLists(db::Database &db)
{
    // The statements run in order. Course 107 loses its ICERIK and 204 its INGICERIK, and no
    // number matches both conditions. The first OGRETIM1 update sets MKGDS on every row and the
    // second then blanks it for registry numbers ending in 3; the other way round the blanks would
    // be overwritten.
    db::Status st;
    // Some courses without contents in one language or the other.
    for (const char *sql : {"UPDATE ogr.DERSLER1 SET ICERIK = '' WHERE DKOD % 10 = 7",
                            "UPDATE ogr.DERSLER1 SET INGICERIK = '' WHERE DKOD % 10 = 4",
                            "UPDATE ogr.OGRETIM1 SET MKGDS = '10', MKGGDS = '12', ZUGDS = '8', IBHEO = '2'",
                            "UPDATE ogr.OGRETIM1 SET MKGDS = '' WHERE SICILNO LIKE '%3'"})
        if (!(st = db.exec(QString::fromLatin1(sql))).ok())
            return st;

    // The working term's instructors of one unit as users of status "44", without a
    // password and inactive: they appear in the teaching load, they cannot log in.
    struct Instructor {
        QString sicil, ad, soyad, unvan;
    };
    // The instructors are collected first and the cursor goes out of scope with the block, before
    // the loop inserts into KULLANICI12, a table this query reads too.
    QList<Instructor> instructors;
    {
        // MAX with GROUP BY gives one row per registry number even if its assignments spell the
        // name differently. NOT EXISTS skips instructors who already have a user, so a second run
        // finds none and ends before the graduate course.
        db::Cursor cur = db.query(QStringLiteral("SELECT a.SICILNO, MAX(a.AD), MAX(a.SOYAD), MAX(a.UNVAN) FROM ogr.DERSOGRETIM1 a "
                                                 "WHERE a.DBIRKOD = ? AND a.AKTYIL = ? AND a.DONEM = ? AND NOT EXISTS "
                                                 "(SELECT 1 FROM ogr.KULLANICI12 u WHERE u.SICILNO = a.SICILNO) "
                                                 "GROUP BY a.SICILNO ORDER BY a.SICILNO"),
                                  {InstructorUnit, WorkingYear, WorkingTerm});
        while ((st = cur.next()).ok())
            instructors.append({cur.value(0).toString().trimmed(), cur.value(1).toString().trimmed(), cur.value(2).toString().trimmed(),
                                cur.value(3).toString().trimmed()});
        // Only the end of the rows is a normal way out of the loop.
        if (st.code != db::NoMoreRows)
            return st;
    }
    for (const Instructor &i : instructors) {
        db::Record u(db.table(QStringLiteral("ogr.KULLANICI12")));
        // The cut to 10 characters leaves 8 for the registry number after "OE", so two numbers
        // must differ within their first 8 characters to give different user names.
        u.set(QStringLiteral("USERNAME"), (QStringLiteral("OE") + i.sicil).left(10))
            .set(QStringLiteral("SIFREADI"), QString())
            .set(QStringLiteral("ADI"), i.ad)
            .set(QStringLiteral("SOYADI"), i.soyad)
            .set(QStringLiteral("SICILNO"), i.sicil)
            .set(QStringLiteral("GRUBU"), QStringLiteral("Öğretim"))
            .set(QStringLiteral("STATU"), QStringLiteral("44"))
            .set(QStringLiteral("BIRKODU"), InstructorUnit)
            .set(QStringLiteral("UKOD"), QStringLiteral("Q"))
            .set(QStringLiteral("OTARIH"), demoStamp)
            .set(QStringLiteral("ISLEM"), QStringLiteral("E"))
            .set(QStringLiteral("GOREVI"), QStringLiteral("Öğretim Elemanı"))
            .set(QStringLiteral("FLAG"), QStringLiteral("0"));
        if (!(st = db.insert(u)).ok())
            return st;
    }

    // A graduate-school course of the working term taught by the unit's first instructor.
    if (instructors.isEmpty())
        return {};
    // -1 marks that no department was found; the test on bir below then ends the function without
    // an error.
    int bir = -1, bol = -1;
    {
        // Only the first row is read, so the ORDER BY decides which matching department gets the
        // course.
        db::Cursor cur = db.query(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(OSYMKODU, 1, 1) IN ('3', '4') "
                                                 "ORDER BY BIRKOD, BOLKOD"));
        if ((st = cur.next()).ok()) {
            bir = cur.value(0).toInt();
            bol = cur.value(1).toInt();
        } else if (st.code != db::NoMoreRows) {
            return st;
        }
    }
    if (bir < 0)
        return {};
    db::Record o(db.table(QStringLiteral("ogr.EDONDERSLER1")));
    // Unit, department, sub-code 1, number 501, year and term identify the course and are repeated
    // in the assignment below. Change them in both places, or the assignment no longer points to
    // this course.
    o.set(QStringLiteral("DBIRKOD"), bir).set(QStringLiteral("DBOLKOD"), bol).set(QStringLiteral("DALTKOD"), 1).set(QStringLiteral("DKOD"), 501)
        .set(QStringLiteral("AKTYIL"), WorkingYear).set(QStringLiteral("DONEM"), WorkingTerm)
        .set(QStringLiteral("DERSTEO"), QVariant::fromValue(Decimal(3))).set(QStringLiteral("DERSUYG"), QVariant::fromValue(Decimal(0)))
        .set(QStringLiteral("DERSLAB"), QVariant::fromValue(Decimal(2))).set(QStringLiteral("DERSKRE"), QVariant::fromValue(Decimal(3)))
        .set(QStringLiteral("DERSAD"), QStringLiteral("Araştırma Yöntemleri"));
    stamp(o);
    if (!(st = db.insert(o)).ok())
        return st;
    const Instructor &first = instructors.first();
    db::Record a(db.table(QStringLiteral("ogr.EDERSOGRETIM1")));
    a.set(QStringLiteral("SICILNO"), first.sicil).set(QStringLiteral("DBIRKOD"), bir).set(QStringLiteral("DBOLKOD"), bol)
        .set(QStringLiteral("DALTKOD"), 1).set(QStringLiteral("DKOD"), 501).set(QStringLiteral("AKTYIL"), WorkingYear)
        .set(QStringLiteral("DONEM"), WorkingTerm).set(QStringLiteral("AD"), first.ad).set(QStringLiteral("SOYAD"), first.soyad)
        .set(QStringLiteral("UNVAN"), first.unvan).set(QStringLiteral("DERSADI"), QStringLiteral("Araştırma Yöntemleri"))
        .set(QStringLiteral("SUBE"), QStringLiteral("1"));
    stamp(a);
    return db.insert(a);
}

bool writeDemoCourseErrors(db::Database &db, const QString &path)
{
    // An empty path or an existing file counts as success, and an existing file is left as it is.
    if (path.isEmpty() || QFileInfo::exists(path))
        return true;
    static const QStringList reasons = {QStringLiteral("Önkoşul dersi başarılmamış"), QStringLiteral("Ders saatleri çakışıyor"),
                                        QStringLiteral("Dönem kredi sınırı aşıldı"), QStringLiteral("Şube kontenjanı dolu")};
    QByteArray bytes;
    // SIRNUM % 37 = 1 thins the rows to the sequence numbers 1, 38, 75 and so on; the descending
    // course number puts the highest ones first.
    db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, DBIRKOD, DBOLKOD, DKOD FROM ogr.DERSALMA1 "
                                             "WHERE AKTYIL = ? AND DONEM = ? AND SIRNUM % 37 = 1 ORDER BY DKOD DESC, KAYYIL, BIRKOD, BOLKOD, SIRNUM"),
                              {WorkingYear, WorkingTerm});
    int n = 0;
    // The limit is tested before the cursor moves, so no thirteenth row is fetched. The reasons
    // repeat in turn: the fifth row has n = 4, and 4 % 4 gives the first reason again.
    while (n < 12 && cur.next().ok()) {
        CourseError e{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt(),
                      cur.value(4).toInt(), cur.value(5).toInt(), cur.value(6).toInt(), reasons.at(n % reasons.size())};
        bytes += courseErrorRecord(e);
        ++n;
    }
    const QFileInfo info(path);
    // The folder is made before the write, since the target's parent may not exist yet.
    if (!db::makePrivateFolder(info.absolutePath()))
        return false;
    return textfile::writeWhole(info.absolutePath(), info.fileName(), bytes).ok;
}

} // namespace ogris::listings
