// The documents and lists on the generated university, each in a fresh process, against a
// bare side over the same rows:
//   - the student certificates of the largest department (its equivalence code) written
//     as a PDF, with photos, against a plain QPdfWriter loop over the same students
//     drawing the same texts, emblem and photos;
//   - the course rows documents print (latest attempts, equivalence stars, the failed
//     courses of the temporary graduation certificate) of every student of the largest
//     department, set-wise, against one bare read of the same rows with their offers;
//   - the success list of the largest department for the newest graded term, against bare
//     reads of the same students with their stored averages of the term, the same
//     equivalence, article-44 and result rows, and one read of the course rows with their
//     offers in the order of student, course and term that sums each course's latest
//     attempt in one pass (the list's average takes the latest attempt of a course);
//   - the honours eligibility of the largest department, against a bare aggregate over
//     the same course rows;
//   - the honour list of the largest department's equivalence group, against bare reads of
//     the group's students with their stored averages of the term, the course rows of those
//     without one (each course's latest attempt summed in one ordered pass) and the letters
//     that judge the eligibility;
//   - the class list with GPAs of the department's most populated class, against a bare
//     read of the same students joined with their GPA rows of the term;
//   - the graduates by success of the department and graduation year with the most
//     graduates, against one bare read of the same graduates' course rows with their offers;
//   - the students counted by the statistics form by sex of the largest unit, one path per
//     population of current students in the generated university, against
//     a bare GROUP BY count;
//   - the graduate list of the equivalence department whose graduates come nearest to 300,
//     with their grades through the grade library's set-wise graduate read, against the
//     bare list query plus one bare aggregate over the same graduates' course rows;
//   - the medical honour list of the medical department (every student's phase and
//     general averages), against bare reads of the same students' names and course flags
//     and one aggregate each over the same committee and course rows;
//   - the courses still to take of the student with the most course rows, in a fixed
//     number of queries, against the bare reads of the same name, course rows, offers,
//     equivalences and alternative groups;
//   - the recruitment office's student status forms of every province and every
//     department (a user of unit 0): the one student query against the same query run
//     bare, and the forms built and written as a PDF against a plain QPdfWriter loop over
//     the same students drawing the same pages;
//   - the rows of the student query by first name with an empty value (every student) for
//     the whole university and for a user of the largest unit, against the bare joined query;
//   - the students without a photo over every registered student, against one listing of
//     each entry-year folder plus the bare query, its students without a photo kept;
//   - the identity cards of the largest department as PDF, against a raw QPdfWriter loop
//     drawing the same texts, photos and barcode bars;
//   - the deregistration candidates of the largest department's equivalence group, both
//     lists (course status and missing renewal), against a bare read of the same course
//     and operation rows;
//   - the registration control of the largest department's placed students (placement rows
//     made from its students once, not timed), against the bare read of the same placement
//     rows joined with the web, bank and registered rows, as the list reads them.
// The notes carry what was read and checksums, which no change of speed may move.

#include "benchkit.h"
#include "certificates/askerfrm.h"
#include "certificates/kimdok.h"
#include "certificates/mezbelge.h"
#include "certificates/ogrbelge.h"
#include "demo/photos.h"
#include "grading/history.h"
#include "grading/honours.h"
#include "listings/basari.h"
#include "listings/basarioran.h"
#include "listings/baslst.h"
#include "listings/gsnflst.h"
#include "listings/idlists.h"
#include "listings/sorgu.h"
#include "listings/istatistik.h"
#include "listings/kayitlist.h"
#include "listings/ogrsay.h"
#include "listings/mezders.h"
#include "listings/mezlst.h"
#include "listings/tbaslst.h"
#include "listings/mezbas.h"
#include "report/images.h"
#include "students/kimlik.h"

#include <QCryptographicHash>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>
#include <QTemporaryDir>
#include <array>

using namespace ogris;
using bench::Sample;
using bench::Side;

namespace {

// The department with the most registered students: unit, department, its equivalence
// code and the newest graded term.
QStringList largestDepartment(db::Database &database)
{
    // Counts registered students per department. The order ends with BIRKOD and BOLKOD, so two
    // departments of equal size resolve the same way in each process and the figures of separate
    // runs belong to the same department.
    db::Cursor cur = database.query(
        QStringLiteral("SELECT k.BIRKOD, k.BOLKOD, b.ESDBLKD, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD "
                       "AND b.BOLKOD = k.BOLKOD WHERE k.OGRSTA = 'K' GROUP BY k.BIRKOD, k.BOLKOD, b.ESDBLKD "
                       "ORDER BY COUNT(*) DESC, k.BIRKOD, k.BOLKOD"));
    QStringList out;
    if (cur.next().ok())
        out << cur.value(0).toString() << cur.value(1).toString() << cur.value(2).toString();
    // Year and term travel as one number, AKTYIL * 10 + DONEM, so term 2 of 2023 is 20232 and MAX
    // finds the newest pair in one comparison. The callers take it apart with / 10 and % 10, which
    // holds while DONEM is one digit. NOT4 > 0 passes over a term whose rows have no positive
    // grade yet.
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL * 10 + DONEM) FROM ogr.DERSALMA1 WHERE NOT4 > 0"), {}, &last);
    // The runners read this list by position: 0 unit, 1 department, 2 equivalence code, 3 packed
    // year and term. largestClass appends the class as position 4. A new entry belongs at the end,
    // or the positions already read would shift.
    out << last.toString();
    return out;
}

// ------------------------------------------------------------------ certificates

const char *certificateSql = "SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY, K.TCKIMLIKNO, K.OGRSNF, "
                             "K.YARIYIL, K.DOGYERAD, K.DOGTAR, K.BABAADI, K.KAYTAR FROM ogr.KIMLIK1 K JOIN ogr.BOLUM1 B "
                             "ON B.BIRKOD = K.BIRKOD AND B.BOLKOD = K.BOLKOD WHERE SUBSTR(B.ESDBLKD, 1, 2) = ? "
                             "AND SUBSTR(B.ESDBLKD, 3, 2) = ? AND K.OGRSTA = 'K' "
                             "ORDER BY K.BIRKOD, K.BOLKOD, K.KAYYIL, K.SIRNUM";

// Photos of the department's students in a folder of their own, made once for the runs
// (not timed).
void makePhotos(db::Database &database, const QString &code, const QString &folder)
{
    // The marker is written after the last photo, so its presence means the folder was filled to
    // the end. A run stopped halfway leaves no marker, and the next one goes through the students
    // again and overwrites what is there.
    const QString done = folder + QStringLiteral("/complete");
    if (QFile::exists(done))
        return;
    QSqlQuery q(database.connection());
    q.prepare(QString::fromLatin1(certificateSql));
    // The equivalence code goes in as two halves to fit the two SUBSTR tests of certificateSql:
    // "0302" binds "03" and "02".
    q.addBindValue(code.left(2));
    q.addBindValue(code.mid(2, 2));
    q.exec();
    QImage photo;
    while (q.next()) {
        // StudentNumber is filled by position, so the first four columns of certificateSql must
        // stay KAYYIL, BIRKOD, BOLKOD, SIRNUM in that order. The bare loop of certificatePages
        // relies on the same order.
        const StudentNumber n{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
        // The picture is made once, at the first student, and the same image is saved for the
        // rest. The files differ in name only, which is enough for a test that measures loading
        // and drawing. With no students no picture is made.
        if (photo.isNull())
            photo = demo::demoPhoto(QStringLiteral("AB"), 1);
        // QImage::save does not create folders, so the entry-year folder has to exist first.
        // mkpath succeeds on a folder that is already there, which lets it run for each student
        // without a test.
        QDir(folder).mkpath(QString::number(n.KAYYIL));
        photo.save(QStringLiteral("%1/%2/%3.jpg").arg(folder).arg(n.KAYYIL).arg(n.text()), "JPG");
    }
    // The marker stays empty, as only its existence is tested. The temporary QFile closes the file
    // at the end of the statement.
    QFile(done).open(QIODevice::WriteOnly);
}

// The stand-in photo folder of a department of one database: named by the database (its
// folder, or its server and name) so that the universities of two scales, or two copies
// of one, never share the photos the other made.
QString photoFolder(const db::Database &database, const QString &code)
{
    // PostgreSQL is identified by host, port and database name, the other engine by its folder.
    // Either text may hold slashes or colons, so it is hashed below and not used in a file name
    // directly.
    const db::ConnectionConfig &cfg = database.config();
    const QByteArray where = (database.engine() == db::Engine::PostgreSQL
                                  ? QStringLiteral("%1:%2/%3").arg(cfg.host).arg(cfg.port).arg(cfg.databaseName)
                                  : cfg.sqliteFolder)
                                 .toUtf8();
    // The user id keeps the folders of two users apart in a shared temporary directory. Ten hex
    // digits of the SHA-1 keep the name short, and the code at the end separates the departments
    // of one database.
    return QDir::temp().filePath(QStringLiteral("ogris-bench-photos-%1-%2-%3")
                                     .arg(getuid())
                                     .arg(QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha1).toHex().left(10)))
                                     .arg(code));
}

// Both sides share the photos, the context and the output path, prepared before the clock starts.
// The timed part is the report built and written on our side, and one query with a drawing loop on
// the bare side. The page count and the file size go into the note.
Sample certificatePages(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(2);
    // The directory and the PDF in it are deleted when this function returns, so the file size for
    // the note has to be read before that.
    QTemporaryDir dir;
    const QString photos = photoFolder(database, code);
    // Runs outside the measured part: the first run for a department encodes one JPEG for each
    // student, later ones stop at the marker.
    makePhotos(database, code, photos);
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    Context c;
    bench::installContext(c, database);
    c.settings.photoFolder = photos;
    c.settings.documents.universityCity = QStringLiteral("BELORAN");
    const bench::ServerCpu server(database);
    long long pages = 0;
    Sample s;
    if (side == Side::Ours) {
        s = bench::measure(server, [&] {
            // The department is chosen by its equivalence code in SCR:BILGI. The text in
            // SCR:VERYER is the one the bare loop prints in its last row, so the two sides write
            // the same reason on the certificate.
            const report::Values v{{QStringLiteral("SEC:SECIM"), QString::fromUtf16(certificates::byDepartment)},
                                   {QStringLiteral("SCR:BILGI"), code},
                                   {QStringLiteral("SCR:SINIF"), 0},
                                   {QStringLiteral("SCR:VERYER"), QStringLiteral("Askerlik şubesine")},
                                   {QStringLiteral("SCR:SEC"), 2},
                                   {QStringLiteral("SCR:DIL"), 1}};
            const report::Document doc = report::buildReport(c, certificates::ogrBelgeDef(), v);
            pages = doc.pageCount();
            doc.writePdf(pdf);
        });
    } else {
        s = bench::measure(server, [&] {
            // The emblem is loaded once, inside the timed part, and then drawn on each page from
            // memory.
            const QImage emblem = report::emblem(c.settings);
            QPdfWriter w(pdf);
            // Resolution and page size are set before the painter begins, as QPdfWriter starts its
            // first page at that moment. Set later, they would not fit the page already begun.
            w.setResolution(1200);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&w);
            // Positions are given in thousandths of an inch and k turns them into device dots. At
            // 1200 dots an inch k is 1.2, so x = 700 lands at dot 840, which is 0.7 inch from the
            // left.
            const double k = w.resolution() / 1000.0;
            QFont label(QStringLiteral("MS Sans Serif"), 10, QFont::Bold), value(QStringLiteral("MS Sans Serif"), 10);
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QString::fromLatin1(certificateSql));
            q.addBindValue(code.left(2));
            q.addBindValue(code.mid(2, 2));
            q.exec();
            bench::GlyphTexts glyphs;
            // Places a text by the top left corner of its box, in thousandths of an inch. Each box
            // is 5 inches wide and a quarter inch high, whatever the text, so only the corner has
            // to be given.
            auto at = [&](double x, double y, const QString &t, const QFont &f) {
                glyphs.draw(painter, f, QRectF(x * k, y * k, 5000 * k, 250 * k), t);
            };
            while (q.next()) {
                // The writer already stands on a page when the loop starts, so a new one is asked
                // for from the second student on: three students need two newPage calls. The test
                // and the count share one expression, which keeps pages equal to the students
                // drawn.
                if (pages++ > 0)
                    w.newPage();
                const StudentNumber n{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()};
                // A file that is missing or cannot be read gives a null image. The certificate is
                // then drawn without a photo and still counts as a page.
                const QImage photo(students::photoFile(photos, n));
                if (!photo.isNull())
                    painter.drawImage(QRectF(6292 * k, 354 * k, 958 * k, 1177 * k), photo);
                painter.drawImage(QRectF(3657 * k, 667 * k, 800 * k, 560 * k), emblem);
                at(3700, 1292, QStringLiteral("T.C."), label);
                at(2800, 1677, QStringLiteral("BELORAN ÜNİVERSİTESİ"), label);
                at(2500, 1990, QStringLiteral("Fakülte SEKRETERLİĞİ"), label);
                at(3500, 2198, QStringLiteral("BELORAN"), label);
                at(700, 2594, QStringLiteral("Sayı :"), label);
                at(5600, 2594, QStringLiteral("Tarih : ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), label);
                at(3000, 3490, QStringLiteral("ÖĞRENİM BELGESİ"), label);
                // labels and values are parallel lists of ten: entry i of one is printed beside
                // entry i of the other. The loop runs over the labels, so a label added without
                // its value would read past the end of values.
                const QStringList labels{QStringLiteral("Adı Soyadı"),      QStringLiteral("T.C. Kimlik Numarası"),
                                         QStringLiteral("Numarası"),        QStringLiteral("Fakülte/Y.Okulu"),
                                         QStringLiteral("Bölümü/Programı"), QStringLiteral("Sınıf/Yarıyıl"),
                                         QStringLiteral("Doğum Yeri/Yılı"), QStringLiteral("Baba Adı"),
                                         QStringLiteral("Kayıt Tarihi"),    QStringLiteral("Veriliş Nedeni")};
                // The column numbers follow the select list of certificateSql: 4 and 5 are the
                // name, 6 the identity number, 7 and 8 class and half-year, 9 and 10 place and
                // date of birth, 11 the father's name, 12 the registration date. A column put in
                // the middle of that list would shift them.
                const QStringList values{q.value(4).toString() + QLatin1Char(' ') + q.value(5).toString(),
                                         q.value(6).toString(),
                                         n.text(),
                                         QStringLiteral("Fakülte"),
                                         QStringLiteral("Bölüm"),
                                         q.value(7).toString() + QLatin1Char('/') + q.value(8).toString(),
                                         q.value(9).toString() + QLatin1Char(' ') + q.value(10).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                         q.value(11).toString(),
                                         q.value(12).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                         QStringLiteral("Askerlik şubesine")};
                for (int i = 0; i < labels.size(); ++i) {
                    // The rows stand 240 apart, starting at 4438. The tenth comes to 4438 + 9 *
                    // 240 = 6598, which leaves room above the closing sentence at 7219.
                    const double y = 4438 + i * 240;
                    at(700, y, labels[i], label);
                    at(2800, y, QStringLiteral(":"), label);
                    at(2950, y, values[i], value);
                }
                at(700, 7219, QStringLiteral("Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir."), value);
                at(4000, 7781, QStringLiteral("Sekreter"), label);
                at(4000, 8031, QStringLiteral("Fakülte Sekreteri"), label);
            }
            // Ending the painter completes the PDF. It is done inside the measured part, so that
            // the cost of finishing the file counts and the size read afterwards is the full one.
            painter.end();
        });
    }
    *note = QStringLiteral("%1 certificates of %2, %3 kB").arg(pages).arg(code).arg(QFileInfo(pdf).size() / 1024);
    // The context is a local of this function, so it is taken out of use before it goes out of
    // scope.
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ document course rows

Sample documentRows(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // The bare side reads all course rows of the department in one joined query. Our side walks
    // the same students as histories and also derives the failed and replaced courses from them,
    // inside the timed part, since those are what the documents print.
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // The offer is matched by course, year and term, because a course is offered anew each
            // term. The LEFT JOIN keeps a course row without an offer, so the row count is not
            // reduced by gaps in the offers.
            rows = bench::bareRead(database, QStringLiteral(
                "SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM, a.NOT4, a.HARFNOT, "
                "a.ILKDUR, a.NUMBASNOT, p.DERSAD, p.INGDERSAD, p.TRANSFLAG, p.HAZIRLIK, p.ECTS, a.SONUC, a.SONDUR, a.KAYITDUR, "
                "a.YHARFNOT, a.CHAARANOT, a.CHAYARIYIL, a.CHAYILSONU, a.TNOT FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 p "
                "ON p.DBIRKOD = a.DBIRKOD AND p.DBOLKOD = a.DBOLKOD AND p.DKOD = a.DKOD AND p.AKTYIL = a.AKTYIL AND p.DONEM = a.DONEM "
                "WHERE a.BIRKOD = ? AND a.BOLKOD = ? ORDER BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM"), {unit, dept});
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    long long students = 0, rows = 0, failed = 0, replaced = 0;
    const Sample s = bench::measure(server, [&] {
        // The histories arrive one student at a time and the callback keeps nothing but four
        // counters, so no list of the whole department is built here. The counters live outside
        // the measured lambda because the note needs them afterwards.
        grading::forEachHistory(c, {-1, unit, dept}, grading::HistoryOptions::forDocuments(grading::CourseRows::Main),
                                [&](const grading::StudentHistory &h) {
                                    ++students;
                                    rows += h.rows.size();
                                    failed += certificates::failedCourses(h);
                                    // latestAttempts works out which attempt of a course stands,
                                    // and adding up the replaced flags puts its result into the
                                    // note. A change in how equivalences replace courses then
                                    // shows as a different number.
                                    for (const grading::LatestAttempt &l : grading::latestAttempts(h))
                                        replaced += l.replaced;
                                });
    });
    *note = QStringLiteral("%1 students, %2 rows, %3 failed, %4 replaced").arg(students).arg(rows).arg(failed).arg(replaced);
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ success list, honours

// A bare aggregate over the department's course rows up to the term.
Sample departmentAggregate(db::Database &database, const QString &select, int unit, int dept, int last, QString *note)
{
    // The select must carry three placeholders in the order unit, department, packed term, as they
    // are bound by position. The number in the note is the number of rows the select returns, one
    // for each group.
    const bench::ServerCpu server(database);
    long long groups = 0;
    const Sample s = bench::measure(server, [&] {
        groups = bench::bareRead(database, select, {unit, dept, last});
    });
    *note = QStringLiteral("%1 groups").arg(groups);
    return s;
}

// The latest attempt of each course summed per student, in one pass over course rows in the
// order of student, course and term (an attempt followed by one of the same course is an
// earlier one): the students with rows, the Σ credit × value and the failed courses. The
// columns: student and course (each as one number), NOT4, HARFNOT, the offer's DERSKRE.
struct LatestSums {
    // Counted at each change of student in the ordered rows, so a student without course rows is
    // not in it.
    long long students = 0;
    // The plain sum of credit times grade over the latest attempts of all students together. It is
    // not divided by the credits, so it is no average.
    double points = 0;
    // Counts courses and not students: one student whose latest attempts failed in three courses
    // adds three.
    long long failed = 0;
};
// Each row's contribution is held back until the next row shows whether the course goes on. Take
// course 7 with 3 credits, first FF at 0, then CB at 2.5, followed by course 8 with 4 credits and
// FF at 0. The second row overwrites the first, the third releases 7.5 points, and the end adds
// one failed course: 7.5 points, one failed, one student.
void latestAttemptSums(QSqlQuery &q, LatestSums *sums)
{
    // The results are added to what *sums already holds and nothing is reset. honourList depends
    // on this, as it calls the function once for each student with the same sums.
    LatestSums &r = *sums;
    // The keys are built from non-negative codes, so -1 matches no row. The first row therefore
    // counts as a new student and a new course, and releases a pending value of zero.
    qint64 student = -1, course = -1;
    double pendingPoints = 0;
    bool pendingFailed = false;
    while (q.next()) {
        const qint64 s = q.value(0).toLongLong();
        const qint64 c = q.value(1).toLongLong();
        // Both keys are compared, because the last course of one student may be the first course
        // of the next. With the course alone those two rows would pass for attempts of one course,
        // and the first student's result would be lost.
        if (s != student || c != course) {
            r.points += pendingPoints;
            r.failed += pendingFailed;
        }
        // The comparison adds 1 at a new student and 0 otherwise. It has to stand before student
        // is overwritten in the next line.
        r.students += s != student;
        student = s;
        course = c;
        // Assigned, not added, so a later attempt of the same course replaces the earlier one. A
        // row without an offer has a null credit, which reads as 0: it brings no points but still
        // displaces the attempt before it.
        pendingPoints = q.value(4).toDouble() * q.value(2).toDouble();
        // A text comparison does the grading: FD and FF sort after DD and count as failed, while
        // DC, CC and an empty letter sort before it and do not. DD itself is not failed.
        pendingFailed = q.value(3).toString() > QLatin1String("DD");
    }
    // No row follows the last one to release it, so the pending course is added here. With an
    // empty result this adds zero.
    r.points += pendingPoints;
    r.failed += pendingFailed;
}

// The bare side reads the same source rows in six queries and sums the latest attempts on the way.
// Our side runs the list itself. Both work up to the packed term in position 3.
Sample successList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt(), last = p.value(3).toInt();
    if (side == Side::Bare) {
        const bench::ServerCpu server(database);
        long long students = 0;
        LatestSums sums;
        const Sample s = bench::measure(server, [&] {
            // The students with their stored average of the term.
            students = bench::bareRead(database,
                                       QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.HAZIRLIK, g.MGANO "
                                                      "FROM ogr.KIMLIK1 k LEFT JOIN ogr.gano g ON g.AKTYIL = ? AND g.DONEM = ? "
                                                      "AND g.KAYYIL = k.KAYYIL AND g.BIRKOD = k.BIRKOD AND g.BOLKOD = k.BOLKOD "
                                                      "AND g.SIRNUM = k.SIRNUM WHERE k.BIRKOD = ? AND k.BOLKOD = ?"),
                                       {last / 10, last % 10, unit, dept});
            // The equivalences, the department's article-44 results and its single-course,
            // summer-school and make-up results up to the term's year.
            bench::bareRead(database, QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1"));
            // OGRNUM is the student number as text: four digits of year, two of unit, two of
            // department, then the serial number. Characters 5 and 6 are therefore compared with
            // the unit and 7 and 8 with the department, both padded with zeros: unit 3 must be
            // bound as "03" to match 20210302015.
            bench::bareRead(database,
                            QStringLiteral("SELECT OGRNUM, DRSKOD, AKTYIL, DONEM, HNOT44, NOT444 FROM ogr.mad44 WHERE SUBSTR(OGRNUM, 5, 2) = ? "
                                           "AND SUBSTR(OGRNUM, 7, 2) = ?"),
                            {QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')), QStringLiteral("%1").arg(dept, 2, 10, QLatin1Char('0'))});
            // The names already carry the alias t that the conditions use. A table name cannot be
            // a bound value, so it is put into the text, while unit, department and year are
            // bound.
            for (const char *r : {"ogr.teknot t", "ogr.YAZ t", "ogr.butnot t"})
                bench::bareRead(database,
                                QStringLiteral("SELECT t.* FROM %1 WHERE t.BIRKOD = ? AND t.BOLKOD = ? AND t.AKTYIL <= ?").arg(QLatin1String(r)),
                                {unit, dept, last / 10});
            // The course rows up to the term with their offers' credits.
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // Student and course are each folded into one number to make the comparison in
            // latestAttemptSums cheap: entry year 2021 with number 15 gives 20210015, and course
            // 3, 2, 101 gives 302101. Unit and department can stay out of the student key because
            // the WHERE fixes them. The ORDER BY ends with year and term, so the last row of a
            // course is its latest attempt; another order would break the sums.
            q.prepare(QStringLiteral("SELECT CAST(a.KAYYIL AS BIGINT) * 10000 + a.SIRNUM, a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, "
                                     "a.NOT4, a.HARFNOT, d.DERSKRE "
                                     "FROM ogr.DERSALMA1 a LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD "
                                     "AND d.DKOD = a.DKOD AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM WHERE a.BIRKOD = ? AND a.BOLKOD = ? "
                                     "AND a.AKTYIL * 10 + a.DONEM <= ? ORDER BY a.KAYYIL, a.SIRNUM, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM"));
            // Bound in the order of the placeholders: unit, department, packed term.
            for (const QVariant &b : QVariantList{unit, dept, last})
                q.addBindValue(b);
            q.exec();
            latestAttemptSums(q, &sums);
        });
        *note = QStringLiteral("%1 students, %2 with course rows, %3 failed").arg(students).arg(sums.students).arg(sums.failed);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    // The context's year and term are set to the same values as the query's below, so both
    // describe the term that was chosen.
    c.scr.AKTYIL = last / 10;
    c.scr.DONEM = last % 10;
    const bench::ServerCpu server(database);
    std::vector<listings::SuccessEntry> list;
    listings::SuccessQuery q;
    // Four digits with leading zeros: unit 3 and department 12 become "0312". Without the padding
    // units 1 and 11 could run into the department digits.
    q.bbkk = QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'));
    q.year = last / 10;
    q.term = last % 10;
    // Only the building of the list is timed. The sums for the note are made from the finished
    // list afterwards and cost nothing in the result.
    const Sample s = bench::measure(server, [&] { listings::successList(c, q, &list); });
    Decimal checksum;
    long long failed = 0;
    // The sum of the averages and the sum of DERSSAY stand for the whole list in the note. A
    // change that alters a single student's average by a hundredth or more would normally show
    // there, even when the number of students stays the same.
    for (const listings::SuccessEntry &e : list) {
        checksum += e.MEZNOTU;
        failed += e.DERSSAY;
    }
    *note = QStringLiteral("%1 students, checksum %2, %3 failed").arg(list.size()).arg(checksum.toString(2)).arg(failed);
    Context::install(nullptr);
    return s;
}

Sample honours(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // Year and term come packed in position 3. The bare select compares them in that form, while
    // our side splits them for the context.
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt(), last = p.value(3).toInt();
    if (side == Side::Bare)
        return departmentAggregate(
            database,
            QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, COUNT(*) FROM ogr.DERSALMA1 a WHERE a.BIRKOD = ? "
                           "AND a.BOLKOD = ? AND a.AKTYIL * 10 + a.DONEM <= ? AND a.HARFNOT > 'CC' "
                           "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM"),
            unit, dept, last, note);
    Context c;
    bench::installContext(c, database);
    c.scr.AKTYIL = last / 10;
    c.scr.DONEM = last % 10;
    const bench::ServerCpu server(database);
    int eligible = 0, students = 0;
    const Sample s = bench::measure(server, [&] {
        // The course rows are read once for the whole department and the answers kept in e. Asking
        // for one student afterwards is a call on that object in the loop below, and both parts
        // are timed together.
        const grading::HonoursEligibility e = grading::honoursEligibility(c, grading::CourseRows::Main, {-1, unit, dept});
        // The answers of every student of the department.
        db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ?"),
                                        {unit, dept});
        // Runs over the department's students whatever their OGRSTA, so the total in the note may
        // be larger than the number of registered students by which the department was chosen. The
        // loop ends when next() no longer reports ok.
        while (cur.next().ok()) {
            ++students;
            // The braces build the student number by position, so the select above must keep the
            // order KAYYIL, BIRKOD, BOLKOD, SIRNUM.
            eligible += e.eligible({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()});
        }
    });
    *note = QStringLiteral("%1 of %2 students eligible").arg(eligible).arg(students);
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ honour list, GPA class list

// The largest department with its most populated class of registered students.
QStringList largestClass(db::Database &database)
{
    // Starts from the list of largestDepartment and adds the class, so the runner finds unit,
    // department, code and term at their usual positions. The class is counted over the
    // equivalence code, not over one department, because gpaClass selects its students by the code
    // as well.
    QStringList p = largestDepartment(database);
    db::Cursor cur = database.query(QStringLiteral("SELECT k.OGRSNF, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD "
                                                   "AND b.BOLKOD = k.BOLKOD WHERE b.ESDBLKD = ? AND k.OGRSTA = 'K' GROUP BY k.OGRSNF "
                                                   "ORDER BY COUNT(*) DESC, k.OGRSNF"),
                                    {p.value(2)});
    // Position 4 is filled even when no class is found, with "1", so that the runner can read it
    // without a test. Classes of equal size go to the lower one through the ORDER BY.
    p << (cur.next().ok() ? cur.value(0).toString() : QStringLiteral("1"));
    return p;
}

// The same as departmentAggregate, but with the binds left to the caller. gpaClass uses it because
// its placeholders stand in another order. The number in the note is the number of rows read.
Sample groupAggregate(db::Database &database, const QString &sql, const QVariantList &binds, QString *note)
{
    const bench::ServerCpu server(database);
    long long rows = 0;
    const Sample s = bench::measure(server, [&] {
        rows = bench::bareRead(database, sql, binds);
    });
    *note = QStringLiteral("%1 groups").arg(rows);
    return s;
}

// The bare side works in three steps that feed each other. The first read finds the students and
// sets aside those without a stored average. A prepared query then sums the course rows of each of
// these. The last read fetches the letters for the years, units and departments met in the first.
Sample honourList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString esd = p.value(2);
    const int last = p.value(3).toInt();
    if (side == Side::Bare) {
        const bench::ServerCpu server(database);
        long long students = 0, ineligible = 0;
        LatestSums sums;
        const Sample s = bench::measure(server, [&] {
            // The closing part of the select with %1 for the alias; arg replaces each occurrence
            // of %1, so one call fits the whole text to the table. Its placeholder comes after
            // those of the text in front, so the code is bound last.
            const QString group = QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = %1.BIRKOD AND b.BOLKOD = %1.BOLKOD WHERE b.ESDBLKD = ?");
            // The group's students with their stored average of the term.
            QSqlQuery k(database.connection());
            bench::bareMode(k, database);
            k.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, g.MGANO FROM ogr.KIMLIK1 k "
                                     "LEFT JOIN ogr.gano g ON g.AKTYIL = ? AND g.DONEM = ? AND g.KAYYIL = k.KAYYIL "
                                     "AND g.BIRKOD = k.BIRKOD AND g.BOLKOD = k.BOLKOD AND g.SIRNUM = k.SIRNUM")
                      + group.arg(QStringLiteral("k")));
            // Year and term belong to the join with ogr.gano and stand before the WHERE, so they
            // are bound ahead of the equivalence code.
            for (const QVariant &v : QVariantList{last / 10, last % 10, esd})
                k.addBindValue(v);
            k.exec();
            // Each entry holds the five values of the course-row query below in the order of its
            // placeholders: the four parts of the student number and the packed term.
            QList<QVariantList> without;
            // The distinct entry years, units and departments of the group. They become the IN
            // lists of the last read.
            QSet<int> years, units, departments;
            while (k.next()) {
                ++students;
                years.insert(k.value(0).toInt());
                units.insert(k.value(1).toInt());
                departments.insert(k.value(2).toInt());
                // The names are fetched and dropped, so the cost of reading them from the result
                // is part of the bare time, as it would be for a list that shows them.
                k.value(4);
                k.value(5);
                // Null covers both cases: no row for the term in ogr.gano, which the LEFT JOIN
                // turns into nulls, and a row whose average is empty.
                if (k.value(6).isNull())
                    without.append({k.value(0), k.value(1), k.value(2), k.value(3), last});
            }
            // The averages of the students without one: each one's course rows up to the
            // term with their offers' credits by the student's key, each course's latest
            // attempt summed.
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The student key puts the four parts side by side: 2021, 3, 2, 15 becomes
            // 20210302015. That is beyond 32 bits, hence the cast before the multiplication. Each
            // execution covers a single student, so the order needs only course, year and term.
            q.prepare(QStringLiteral("SELECT CAST(a.KAYYIL AS BIGINT) * 10000000 + a.BIRKOD * 100000 + a.BOLKOD * 1000 + a.SIRNUM, "
                                     "a.DBIRKOD * 100000 + a.DBOLKOD * 1000 + a.DKOD, a.NOT4, a.HARFNOT, d.DERSKRE FROM ogr.DERSALMA1 a "
                                     "LEFT JOIN ogr.DONDERSLER1 d ON d.DBIRKOD = a.DBIRKOD AND d.DBOLKOD = a.DBOLKOD AND d.DKOD = a.DKOD "
                                     "AND d.AKTYIL = a.AKTYIL AND d.DONEM = a.DONEM WHERE a.KAYYIL = ? AND a.BIRKOD = ? AND a.BOLKOD = ? "
                                     "AND a.SIRNUM = ? AND a.AKTYIL * 10 + a.DONEM <= ? ORDER BY a.DBIRKOD, a.DBOLKOD, a.DKOD, a.AKTYIL, a.DONEM"));
            // The statement is prepared once and executed for each student, with the values
            // replaced by position. The time thus holds one round of binding and reading for each
            // student without a stored average.
            for (const QVariantList &key : std::as_const(without)) {
                for (int i = 0; i < key.size(); ++i)
                    q.bindValue(i, key[i]);
                q.exec();
                // Adds to the same sums in each round. The function starts afresh with no student,
                // so a round with rows counts one student, and a round without rows counts none.
                latestAttemptSums(q, &sums);
            }
            // The letters other than the passing ones up to the term, once per student (the
            // eligibility), by the leading columns of the course rows' key.
            QStringList in;
            // Marks and values are gathered in the same pass, so each question mark has its value
            // at the right place. The order inside a set does not matter, as the marks of one list
            // are interchangeable.
            QVariantList binds;
            const std::pair<const char *, const QSet<int> *> parts[] = {{"KAYYIL", &years}, {"BIRKOD", &units}, {"BOLKOD", &departments}};
            for (const auto &[column, values] : parts) {
                QStringList marks;
                // One mark for each value: entry years 2020 and 2021 give "a.KAYYIL IN (?,?)" and
                // two binds.
                for (int v : *values) {
                    marks << QStringLiteral("?");
                    binds << v;
                }
                in << QStringLiteral("a.%1 IN (%2)").arg(QLatin1String(column), marks.join(QLatin1Char(',')));
            }
            // The lists alone are too wide, as they also match a unit from one department combined
            // with the number of another. The code narrows the rows to the group again, and it is
            // bound after the lists together with the term.
            binds << esd << last;
            // The letter is part of the GROUP BY, so a student with DC and FF gives two rows
            // however many courses carry them. Rows with a null letter drop out, since NOT IN is
            // not true for null.
            ineligible = bench::bareRead(database,
                                         QStringLiteral("SELECT a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.HARFNOT FROM ogr.DERSALMA1 a "
                                                        "JOIN ogr.BOLUM1 b ON b.BIRKOD = a.BIRKOD AND b.BOLKOD = a.BOLKOD WHERE ")
                                             + in.join(QStringLiteral(" AND "))
                                             + QStringLiteral(" AND b.ESDBLKD = ? AND a.AKTYIL * 10 + a.DONEM <= ? "
                                                              "AND a.HARFNOT NOT IN ('', 'AA', 'BA', 'BB', 'CB', 'CC') "
                                                              "GROUP BY a.KAYYIL, a.BIRKOD, a.BOLKOD, a.SIRNUM, a.HARFNOT"),
                                         binds);
        });
        *note = QStringLiteral("%1 students, %2 averages computed, %3 letters against honours").arg(students).arg(sums.students).arg(ineligible);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    // The group is chosen by its equivalence code, and the packed term is split into the year and
    // term of the query.
    listings::HonourQuery q;
    q.esd = esd;
    q.year = last / 10;
    q.term = last % 10;
    std::vector<listings::HonourEntry> honour;
    const Sample s = bench::measure(server, [&] {
        listings::honourList(c, q, &honour);
    });
    Decimal checksum;
    // The averages are added up after the timing. With the length of the list they show whether a
    // change of speed has moved its content.
    for (const listings::HonourEntry &e : honour)
        checksum += e.MEZNOTU;
    *note = QStringLiteral("%1 on the honour list, checksum %2").arg(honour.size()).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

// Both sides list the registered students of one class in the equivalence group. Position 4 holds
// the class, so this runner needs the parameters of largestClass and not those of
// largestDepartment.
Sample gpaClass(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString esd = p.value(2);
    // The term is read in its packed form and split where it is bound or set. sinif is compared
    // with OGRSNF as a number.
    const int last = p.value(3).toInt(), sinif = p.value(4).toInt();
    if (side == Side::Bare)
        return groupAggregate(
            database,
            QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.YABDIL1, g.DGANO, g.AGANO, g.MGANO "
                           "FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD LEFT JOIN ogr.gano g "
                           "ON g.KAYYIL = k.KAYYIL AND g.BIRKOD = k.BIRKOD AND g.BOLKOD = k.BOLKOD AND g.SIRNUM = k.SIRNUM "
                           "AND g.AKTYIL = ? AND g.DONEM = ? WHERE k.OGRSNF = ? AND k.OGRSTA = 'K' AND k.BIRKOD > 1 AND SUBSTR(b.ESDBLKD, 1, 2) = ? "
                           "AND SUBSTR(b.ESDBLKD, 3, 2) = ? ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"),
            {last / 10, last % 10, sinif, esd.left(2), esd.mid(2, 2)}, note);
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    // The four fields describe the same students and the same term that the bare join selects with
    // its binds.
    listings::GpaClassQuery q;
    q.esd = esd;
    q.year = last / 10;
    q.term = last % 10;
    q.sinif = sinif;
    std::vector<listings::GpaClassEntry> list;
    const Sample s = bench::measure(server, [&] { listings::gpaClassList(c, q, &list); });
    Decimal checksum;
    // MGANO alone is added up, so the checksum follows this average and not the DGANO and AGANO
    // that the bare select also reads.
    for (const listings::GpaClassEntry &e : list)
        checksum += e.MGANO;
    *note = QStringLiteral("%1 students of class %2, checksum %3").arg(list.size()).arg(sinif).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ graduates by success

// The department and graduation year with the most graduates.
QStringList largestGraduation(db::Database &database)
{
    // The rows are counted here and not by the database, so the graduation year can be taken from
    // the date by QDate without an SQL function for it. Rows without a date are left out, as they
    // belong to no year.
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, BOLKOD, MEZTAR FROM ogr.MEZUNKIM1 WHERE OGRSTA = 'M' AND MEZTAR IS NOT NULL"));
    QHash<QString, int> counts;
    // The key joins unit, department and year with blanks, such as "3 2 2021", and is taken apart
    // again at the end.
    while (cur.next().ok())
        ++counts[QStringLiteral("%1 %2 %3").arg(cur.value(0).toInt()).arg(cur.value(1).toInt()).arg(cur.value(2).toDate().year())];
    QString best;
    // A QHash has no fixed order and may give another one in each process, so a tie needs a rule
    // of its own: the smaller key wins. The comparison is by text, where "10 1 2021" comes before
    // "3 1 2021"; it only has to be stable, not numeric.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best.isEmpty() || it.value() > counts.value(best) || (it.value() == counts.value(best) && it.key() < best))
            best = it.key();
    // Gives unit, department and year at positions 0, 1 and 2. The layout differs from that of
    // largestDepartment, and graduatesBySuccess is written for it.
    return best.split(QLatin1Char(' '));
}

Sample graduatesBySuccess(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // Position 2 is the graduation year here, not an equivalence code.
    const int unit = p.value(0).toInt(), dept = p.value(1).toInt(), year = p.value(2).toInt();
    if (side == Side::Bare) {
        const bench::ServerCpu server(database);
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // The dates run from 1 January of the year up to, but not including, 1 January of the
            // next. For 2021 this takes in the whole of 31 December, even if the column carries a
            // time of day. The LEFT JOIN keeps course rows that have no offer.
            rows = bench::bareRead(database, QStringLiteral("SELECT n.*, d.DERSKRE, d.DEGSEK, d.TRANSFLAG FROM ogr.MEZUNKIM1 m JOIN ogr.MEZUNNOT1 n ON n.KAYYIL = m.KAYYIL "
                                     "AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD AND n.SIRNUM = m.SIRNUM LEFT JOIN ogr.DONDERSLER1 d "
                                     "ON d.DBIRKOD = n.DBIRKOD AND d.DBOLKOD = n.DBOLKOD AND d.DKOD = n.DKOD AND d.AKTYIL = n.AKTYIL "
                                     "AND d.DONEM = n.DONEM WHERE m.BIRKOD = ? AND m.BOLKOD = ? AND m.OGRSTA = 'M' AND m.MEZTAR >= ? "
                                     "AND m.MEZTAR < ? ORDER BY n.KAYYIL, n.SIRNUM, n.DBIRKOD, n.DBOLKOD, n.DKOD, n.AKTYIL, n.DONEM"), QVariantList{unit, dept, QDate(year, 1, 1), QDate(year + 1, 1, 1)});
        });
        *note = QStringLiteral("%1 course rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    const bench::ServerCpu server(database);
    std::vector<listings::GraduateSuccessEntry> list;
    // The list takes the department as one code of four digits, so both numbers are padded: 3 and
    // 2 give "0302".
    const QString bbkk = QStringLiteral("%1%2").arg(unit, 2, 10, QLatin1Char('0')).arg(dept, 2, 10, QLatin1Char('0'));
    const Sample s = bench::measure(server, [&] { listings::graduatesBySuccess(c, bbkk, year, &list); });
    Decimal checksum;
    // The sum of the averages in the note goes with the number of graduates listed, so either a
    // lost graduate or a changed average is noticed.
    for (const listings::GraduateSuccessEntry &e : list)
        checksum += e.average;
    *note = QStringLiteral("%1 graduates of %2 in %3 listed, checksum %4").arg(list.size()).arg(bbkk).arg(year).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ statistics by sex

QStringList largestUnit(db::Database &database)
{
    // Counts every student row of a unit, whatever its OGRSTA. Equal counts go to the lower unit,
    // so that separate processes choose alike.
    db::Cursor cur = database.query(QStringLiteral("SELECT BIRKOD, COUNT(*) FROM ogr.KIMLIK1 GROUP BY BIRKOD ORDER BY COUNT(*) DESC, BIRKOD"));
    QStringList out;
    if (cur.next().ok())
        out << cur.value(0).toString();
    // The newest year with course rows, graded or not, as a plain year and not packed with a term.
    // The runners find it at position 1.
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DERSALMA1"), {}, &last);
    out << last.toString();
    return out;
}

// Returns a runner for one population. The lambda holds its own copy of pop, because it lives on
// in the table of main after this call has ended.
std::function<Sample(db::Database &, Side, const QStringList &, QString *)> statistics(listings::Population pop)
{
    return [pop](db::Database &database, Side side, const QStringList &p, QString *note) {
        const int unit = p.value(0).toInt(), year = p.value(1).toInt();
        const bench::ServerCpu server(database);
        if (side == Side::Bare) {
            // The same students counted by department, class, nationality and sex.
            const listings::CountingYear y = listings::countingYear(year);
            QString sql;
            // The unit is compared with the first two characters of the equivalence code, so it is
            // bound as text of two digits: 3 becomes "03". It is the first placeholder in each of
            // the three selects; the cases append their further values behind it.
            QVariantList binds{QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'))};
            // One tail serves the three selects, which is why each of them calls the student table
            // k and the department table b.
            const QString groups = QStringLiteral(" GROUP BY b.ESDBLKD, k.OGRSNF, k.OGRUYR, k.OGRCINS");
            switch (pop) {
            case listings::Population::New:
                // New students are those of this entry year in class 0 or 1. COALESCE turns a
                // missing OGRSTA into an empty text, which passes the NOT IN. Without it the
                // comparison with null would not be true and those students would be dropped.
                sql = QStringLiteral("SELECT b.ESDBLKD, k.OGRSNF, k.OGRUYR, k.OGRCINS, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b "
                                     "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND k.KAYYIL = ? "
                                     "AND k.OGRSNF IN (0, 1) AND COALESCE(k.OGRSTA, '') NOT IN ('M', 'A', 'S')") + groups;
                binds << year;
                break;
            case listings::Population::Current:
                // The same test of OGRSTA without the limits on entry year and class.
                sql = QStringLiteral("SELECT b.ESDBLKD, k.OGRSNF, k.OGRUYR, k.OGRCINS, COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b "
                                     "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                     "AND COALESCE(k.OGRSTA, '') NOT IN ('M', 'A', 'S')") + groups;
                break;
            default:
                // The graduates come from a table of their own and are tied to the year by their
                // graduation date. Both ends of the range count, as the comparisons are >= and <=.
                sql = QStringLiteral("SELECT b.ESDBLKD, k.OGRSNF, k.OGRUYR, k.OGRCINS, COUNT(*) FROM ogr.MEZUNKIM1 k JOIN ogr.BOLUM1 b "
                                     "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND k.OGRSTA = 'M' "
                                     "AND k.MEZTAR >= ? AND k.MEZTAR <= ?") + groups;
                binds << y.from << y.to;
                break;
            }
            long long rows = 0;
            const Sample s = bench::measure(server, [&] {
                rows = bench::bareRead(database, sql, binds);
            });
            *note = QStringLiteral("%1 groups").arg(rows);
            return s;
        }
        Context c;
        bench::installContext(c, database);
        std::vector<listings::CountRow> rows;
        long long counted = 0;
        const Sample s = bench::measure(server, [&] { listings::sexCounts(c, pop, unit, year, &rows); });
        // The counts are added up after the timing. The note then gives the students covered
        // beside the number of rows, so rows split differently can be told from students lost.
        for (const listings::CountRow &r : rows)
            counted += r.count;
        *note = QStringLiteral("%1 students in %2 count rows").arg(counted).arg(rows.size());
        Context::install(nullptr);
        return s;
    };
}

// ------------------------------------------------------------------ counts by nationality, age, status; pass rates

std::function<Sample(db::Database &, Side, const QStringList &, QString *)> groupedStatistics(listings::StatForm form)
{
    // The form is copied into the lambda, which main keeps in its table. Position 0 is the unit
    // and position 1 the year, as largestUnit delivers them.
    return [form](db::Database &database, Side side, const QStringList &p, QString *note) {
        const int unit = p.value(0).toInt(), year = p.value(1).toInt();
        const bench::ServerCpu server(database);
        if (side == Side::Bare) {
            // The current students of the unit counted by the same keys.
            const QString keys = form == listings::StatForm::Age
                                     ? QStringLiteral("b.ESDBLKD, %1, k.OGRCINS").arg(database.dialect().yearOf(QStringLiteral("k.DOGTAR")))
                                     : QStringLiteral("b.ESDBLKD, k.OGRUYR, k.UYRADI, k.OGRCINS");
            // The same keys text goes into the select list and the GROUP BY, so the two cannot
            // drift apart. For age the key is the year of birth, written through the dialect
            // because the engines extract a year differently. The nationality form alone adds the
            // filter on OGRUYR.
            const QString sql = QStringLiteral("SELECT ") + keys + QStringLiteral(", COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD "
                                                                   "AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                                                   "AND COALESCE(k.OGRSTA, '') NOT IN ('M', 'A', 'S')")
                                + (form == listings::StatForm::Nationality ? QStringLiteral(" AND k.OGRUYR IN ('2', '3')") : QString())
                                + QStringLiteral(" GROUP BY ") + keys;
            long long rows = 0;
            const Sample s = bench::measure(server, [&] { rows = bench::bareRead(database, sql, {QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'))}); });
            *note = QStringLiteral("%1 groups").arg(rows);
            return s;
        }
        Context c;
        bench::installContext(c, database);
        std::vector<listings::GroupCount> groups;
        // The population is fixed to the current students, the ones the bare select counts.
        const Sample s = bench::measure(server, [&] { listings::groupCounts(c, form, listings::Population::Current, unit, year, &groups); });
        long long counted = 0;
        for (const listings::GroupCount &g : groups)
            counted += g.count;
        *note = QStringLiteral("%1 students in %2 count rows").arg(counted).arg(groups.size());
        Context::install(nullptr);
        return s;
    };
}

// The counts cover the whole university and need no parameter, but a path has to name a function
// that supplies some. The value is not read: studentCountPath leaves that argument unnamed.
QStringList everyYear(db::Database &) { return {QStringLiteral("0")}; }

// Registered students of the whole university per department or per unit, the dBase
// file written.
std::function<Sample(db::Database &, Side, const QStringList &, QString *)> studentCountPath(bool byUnit)
{
    // byUnit changes our side only. The bare side groups by department and sex for both forms, so
    // the two paths are set against the same read.
    return [byUnit](db::Database &database, Side side, const QStringList &, QString *note) {
        const bench::ServerCpu server(database);
        if (side == Side::Bare) {
            long long rows = 0;
            const Sample s = bench::measure(server, [&] {
                rows = bench::bareRead(database, QStringLiteral("SELECT BIRKOD, BOLKOD, OGRCINS, COUNT(*) FROM ogr.KIMLIK1 WHERE OGRSTA = ? "
                                                           "GROUP BY BIRKOD, BOLKOD, OGRCINS"),
                                  {QStringLiteral("K")});
            });
            *note = QStringLiteral("%1 groups").arg(rows);
            return s;
        }
        Context c;
        bench::installContext(c, database);
        // The dBase file is written into a directory that is deleted on return, so repeated runs
        // start without an older file.
        QTemporaryDir dir;
        listings::StudentCountQuery q;
        q.byUnit = byUnit;
        listings::StudentCounts counts;
        // Stays false unless the write reports success, so a failed write appears in the note as
        // FAILED and is not mistaken for a fast run.
        bool written = false;
        // Counting and writing are timed together, as the form delivers the file and not only the
        // numbers.
        const Sample s = bench::measure(server, [&] {
            listings::studentCounts(c, q, &counts);
            written = listings::writeStudentCounts(counts, dir.path(), QDate::currentDate()).ok;
        });
        *note = QStringLiteral("%1 rows, %2 students, file %3").arg(counts.rows.size()).arg(counts.TOPLAM).arg(written ? "written" : "FAILED");
        Context::install(nullptr);
        return s;
    };
}

// The pass rates of the largest unit for the newest year's first term.
Sample passRatePath(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // The year comes from largestUnit. The term is 1 throughout, in the bare binds as well as in
    // the call of the list, and both have to change together.
    const int unit = p.value(0).toInt(), year = p.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        const QString code = QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0'));
        long long rows = 0, offers = 0, operations = 0;
        const Sample s = bench::measure(server, [&] {
            // The term's offers of the unit and the common courses, the unit's course rows of
            // the term counted by course and letter, and its registration operations counted
            // by department: what the list prints.
            offers = bench::bareRead(database,
                                     QStringLiteral("SELECT o.DBIRKOD, o.DBOLKOD, o.DKOD, o.DERSAD, o.DERSTEO, o.DERSUYG, o.DERSKRE, o.SOMESTR "
                                                    "FROM ogr.DONDERSLER1 o WHERE o.AKTYIL = ? AND o.DONEM = ? AND (o.DBIRKOD = 0 OR EXISTS "
                                                    "(SELECT 1 FROM ogr.BOLUM1 b WHERE b.BIRKOD = o.DBIRKOD AND b.BOLKOD = o.DBOLKOD "
                                                    "AND SUBSTR(b.ESDBLKD, 1, 2) = ?))"),
                                     {year, 1, code});
            // The count is grouped by letter, so one course gives a row for each letter that
            // occurs in it. The test for null is needed beside <> 'A': a missing ILKDUR compared
            // with 'A' is not true, and those rows would be dropped.
            rows = bench::bareRead(database,
                              QStringLiteral("SELECT d.BIRKOD, d.BOLKOD, d.DBIRKOD, d.DBOLKOD, d.DKOD, d.YHARFNOT, COUNT(*) FROM ogr.DERSALMA1 d "
                                             "JOIN ogr.BOLUM1 b ON b.BIRKOD = d.BIRKOD AND b.BOLKOD = d.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                             "AND d.AKTYIL = ? AND d.DONEM = ? AND (d.ILKDUR IS NULL OR d.ILKDUR <> 'A') "
                                             "GROUP BY d.BIRKOD, d.BOLKOD, d.DBIRKOD, d.DBOLKOD, d.DKOD, d.YHARFNOT"),
                              {code, year, 1});
            // Of the registration operations those whose ISLTIP begins with K or Y are counted,
            // one row for each department.
            operations = bench::bareRead(database,
                                         QStringLiteral("SELECT k.BIRKOD, k.BOLKOD, COUNT(*) FROM ogr.KAYITISLEM1 k JOIN ogr.BOLUM1 b "
                                                        "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                                        "AND k.AKTYIL = ? AND k.DONEM = ? AND (SUBSTR(k.ISLTIP, 1, 1) = 'K' "
                                                        "OR SUBSTR(k.ISLTIP, 1, 1) = 'Y') GROUP BY k.BIRKOD, k.BOLKOD"),
                                         {code, year, 1});
        });
        *note = QStringLiteral("%1 offers, %2 course and letter groups, %3 departments with operations").arg(offers).arg(rows).arg(operations);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    listings::PassRates r;
    const Sample s = bench::measure(server, [&] { listings::passRates(c, unit, year, 1, &r); });
    long long taken = 0;
    // OS is added over the courses, so the note shows how many course rows stand behind the rates,
    // next to the unit's rate BBO.
    for (const listings::PassCourse &pc : r.courses)
        taken += pc.OS;
    *note = QStringLiteral("%1 courses, %2 course rows, unit rate %3").arg(r.courses.size()).arg(taken).arg(r.BBO.toString(2));
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ graduate list

// The equivalence department whose graduates (status M) come nearest to 300.
QStringList graduateDepartment(db::Database &database)
{
    // The departments come in the order of their code, which decides ties in the loop below.
    db::Cursor cur = database.query(QStringLiteral("SELECT b.ESDBLKD, COUNT(*) FROM ogr.MEZUNKIM1 m JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD "
                                                   "AND b.BOLKOD = m.BOLKOD WHERE m.OGRSTA = 'M' GROUP BY b.ESDBLKD ORDER BY b.ESDBLKD"));
    QString best;
    // A distance is never negative, so -1 means that no department has been taken yet, and the
    // first one is accepted whatever its size.
    long long bestDistance = -1;
    while (cur.next().ok()) {
        const long long distance = qAbs(cur.value(1).toLongLong() - 300);
        // Only a strictly smaller distance replaces the choice. With 290 graduates in one
        // department and 310 in a later one, both 10 away from 300, the first in code order stays.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = cur.value(0).toString().trimmed();
        }
    }
    return {best};
}

// The bare side runs the list query and then one aggregate for the grades. Our side gets the
// grades through the list call. Both select by the first four characters of the equivalence code,
// which is the only parameter.
Sample graduateListPath(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString code = p.value(0);
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0, groups = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The province is joined by the first two characters of KAYYER. It is a LEFT JOIN, so
            // a graduate whose code has no province row is still listed and counted.
            q.prepare(QStringLiteral("SELECT m.*, b.BOLADI, i.ILADI FROM ogr.MEZUNKIM1 m JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD "
                                     "AND b.BOLKOD = m.BOLKOD LEFT JOIN ogr.ILLER1 i ON i.ILKODU = SUBSTR(m.KAYYER, 1, 2) "
                                     "WHERE SUBSTR(b.ESDBLKD, 1, 4) = ? AND m.OGRSTA = 'M' ORDER BY m.BIRKOD, m.BOLKOD, m.KAYYIL, m.SIRNUM"));
            q.addBindValue(code);
            q.exec();
            // The result is read to its end before the same query object is prepared again, since
            // the new statement discards the old result.
            rows = bench::drain(q);
            // MEZUNNOT1 is joined without LEFT, so a graduate without course rows forms no group
            // and the second number of the note can be smaller than the first. SUM skips nulls, so
            // a course row without an offer adds nothing to the three sums.
            q.prepare(QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, SUM(o.DERSKRE * n.NOT4), SUM(o.DERSKRE * n.NUMBASNOT), "
                                     "SUM(o.DERSKRE) FROM ogr.MEZUNKIM1 m JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD AND b.BOLKOD = m.BOLKOD "
                                     "JOIN ogr.MEZUNNOT1 n ON n.KAYYIL = m.KAYYIL AND n.BIRKOD = m.BIRKOD AND n.BOLKOD = m.BOLKOD "
                                     "AND n.SIRNUM = m.SIRNUM LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = n.DBIRKOD AND o.DBOLKOD = n.DBOLKOD "
                                     "AND o.DKOD = n.DKOD AND o.AKTYIL = n.AKTYIL AND o.DONEM = n.DONEM WHERE SUBSTR(b.ESDBLKD, 1, 4) = ? "
                                     "AND m.OGRSTA = 'M' GROUP BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM"));
            q.addBindValue(code);
            q.exec();
            groups = bench::drain(q);
        });
        *note = QStringLiteral("%1 graduates, %2 with course rows").arg(rows).arg(groups);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    listings::GraduateListSelection sel;
    sel.ESDBLKD = code;
    std::vector<listings::GraduateListEntry> entries;
    const Sample s = bench::measure(server, [&] { listings::graduateList(c, sel, &entries); });
    Decimal checksum;
    int graded = 0;
    // MGANO is a text in this list and may be empty. It is turned into a number for the checksum,
    // and the entries that are not empty are counted as graded.
    for (const listings::GraduateListEntry &e : entries) {
        checksum += Decimal::fromString(e.MGANO);
        graded += !e.MGANO.isEmpty();
    }
    *note = QStringLiteral("%1 graduates, %2 graded, checksum %3").arg(entries.size()).arg(graded).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ medical honour list

QStringList medicalYear(db::Database &database)
{
    // The year is taken from the committee results, since the list is judged by them, and not from
    // the course rows as for the other paths.
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.KOMNOT1"), {}, &last);
    return {last.toString()};
}

Sample medicalHonourList(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int year = p.value(0).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long groups = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // The students with their names, and the course flags up to the year (of the
            // departments the course rows name: the department's own and the common courses').
            groups += bench::bareRead(database, QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY "
                                                               "FROM ogr.KIMLIK1 k WHERE k.BIRKOD = 1 AND k.BOLKOD = 1"));
            // Only the time of this read matters: its row count is not added to groups, so the
            // note counts students and phase groups alone.
            bench::bareRead(database,
                            QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DEGSEK, TRANSFLAG FROM ogr.TIPDERS1 WHERE AKTYIL <= ? "
                                           "AND ((DBIRKOD = 1 AND DBOLKOD = 1) OR (DBIRKOD = 0 AND DBOLKOD = 0))"),
                            {year});
            // The two tables have the same columns, so one statement serves both. The name is put
            // into the text because it cannot be bound, and the year is bound.
            for (const char *table : {"ogr.KOMNOT1", "ogr.KOMDNOT1"}) {
                // One row for each student and DONEM in each table. With 200 students and three
                // such groups in both tables, the note would show 200 + 600 + 600 = 1400.
                q.prepare(QStringLiteral("SELECT n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DONEM, COUNT(*), MAX(n.NUMBASNOT), MIN(n.SONUC) "
                                         "FROM %1 n JOIN ogr.KIMLIK1 k ON k.KAYYIL = n.KAYYIL AND k.BIRKOD = n.BIRKOD AND k.BOLKOD = n.BOLKOD "
                                         "AND k.SIRNUM = n.SIRNUM WHERE k.BIRKOD = 1 AND k.BOLKOD = 1 AND n.AKTYIL <= ? "
                                         "GROUP BY n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, n.DONEM")
                              .arg(QString::fromLatin1(table)));
                q.addBindValue(year);
                q.exec();
                groups += bench::drain(q);
            }
        });
        *note = QStringLiteral("%1 students and phase groups").arg(groups);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    // Unit 1 and department 1 are the medical department, written as constants in the bare selects
    // too.
    listings::HonourSelection sel;
    sel.unit = 1;
    sel.dept = 1;
    sel.year = year;
    std::vector<listings::HonourStudent> students;
    const Sample s = bench::measure(server, [&] { listings::honourStudents(c, sel, &students); });
    Decimal checksum;
    int honour = 0, high = 0;
    // onHonourList is asked twice for each student, with 1 for honour and 2 for high honour, and
    // the two are counted apart. Together with the sum of the general averages they show a change
    // in the judging as well as in the averages.
    for (const listings::HonourStudent &h : students) {
        checksum += h.result.generalAverage;
        honour += listings::onHonourList(h.result, 1);
        high += listings::onHonourList(h.result, 2);
    }
    *note = QStringLiteral("%1 students, %2 honour, %3 high honour, checksum %4").arg(students.size()).arg(honour).arg(high).arg(checksum.toString(2));
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ courses still to take

// The registered student of a non-medical unit with the most course rows, and the
// newest year of the offers.
QStringList busiestStudent(db::Database &database)
{
    // Counts course rows, so repeated attempts of a course weigh in. BIRKOD > 1 leaves the medical
    // unit out. Students with equal counts are ordered by their number, so the choice is the same
    // in each process.
    db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, COUNT(*) FROM ogr.DERSALMA1 WHERE BIRKOD > 1 "
                                                   "GROUP BY KAYYIL, BIRKOD, BOLKOD, SIRNUM ORDER BY COUNT(*) DESC, KAYYIL, BIRKOD, BOLKOD, SIRNUM"));
    if (!cur.next().ok())
        return {};
    // The number is handed on as text, because parameters are strings, and coursesStillToTake
    // parses it again.
    const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DONDERSLER1"), {}, &last);
    return {n.text(), last.toString()};
}

Sample coursesStillToTake(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // Both sides read n without asking whether the parse succeeded, so position 0 must hold a
    // valid student number. busiestStudent builds it with text(), the form that parse reads.
    const auto n = StudentNumber::parse(p.value(0));
    const int year = p.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // One query object serves the five reads one after the other. Each result is drained
            // before the next statement replaces it, and the row counts are added into one number.
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, o.DERSAD FROM ogr.DERSALMA1 d LEFT JOIN ogr.DONDERSLER1 o "
                                     "ON o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM AND o.DBIRKOD = d.DBIRKOD AND o.DBOLKOD = d.DBOLKOD "
                                     "AND o.DKOD = d.DKOD WHERE d.KAYYIL = ? AND d.BIRKOD = ? AND d.BOLKOD = ? AND d.SIRNUM = ?"));
            // binds() supplies the four parts of the number in the order of the placeholders
            // KAYYIL, BIRKOD, BOLKOD, SIRNUM. The name is read further down with the same call.
            for (const QVariant &b : n->binds())
                q.addBindValue(b);
            q.exec();
            rows = bench::drain(q);
            // The offers run from the student's entry year up to the chosen year, both included:
            // for 2019 and 2023, five years. They are those of the student's own department and
            // those with DBIRKOD 0 and DBOLKOD from 10 on.
            q.prepare(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, DERSAD FROM ogr.DONDERSLER1 WHERE AKTYIL >= ? AND AKTYIL <= ? AND "
                                     "((DBIRKOD = ? AND DBOLKOD = ?) OR (DBIRKOD = 0 AND DBOLKOD >= 10))"));
            for (const QVariant &b : QVariantList{n->KAYYIL, year, n->BIRKOD, n->BOLKOD})
                q.addBindValue(b);
            q.exec();
            rows += bench::drain(q);
            q.prepare(QStringLiteral("SELECT OGRADI, OGRSOY FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?"));
            for (const QVariant &b : n->binds())
                q.addBindValue(b);
            q.exec();
            rows += bench::drain(q);
            // The same choice of departments as for the offers, without years, since an
            // equivalence row is not tied to one here.
            q.prepare(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, EDBIRKOD, EDBOLKOD, EDKOD FROM ogr.ESDEGER1 WHERE "
                                     "(DBIRKOD = ? AND DBOLKOD = ?) OR (DBIRKOD = 0 AND DBOLKOD >= 10)"));
            q.addBindValue(n->BIRKOD);
            q.addBindValue(n->BOLKOD);
            q.exec();
            rows += bench::drain(q);
            // The alternative groups are read whole. There is nothing to bind, so the statement
            // runs without being prepared first.
            q.exec(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, ALTDBIRKOD, ALTDBOLKOD, ALTDKOD FROM ogr.ALTER1"));
            rows += bench::drain(q);
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    listings::CourseStatus status;
    QString refusal;
    const Sample s = bench::measure(server, [&] { listings::courseStatus(c, n->text(), false, year, &status, &refusal); });
    int taken = 0;
    // A line with DERS2 filled is one that stands beside a course the student has taken. Their
    // number in the note shows whether the matching of courses has changed.
    for (const listings::CourseStatusLine &l : status.lines)
        taken += !l.DERS2.isEmpty();
    *note = QStringLiteral("%1 lines, %2 beside a course taken").arg(status.lines.size()).arg(taken);
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ recruitment office forms

// The working year: the newest year of the course rows.
QStringList militaryYear(db::Database &database)
{
    // The year is passed on as position 0. Both recruitment paths set it in the context before
    // they ask for students.
    QVariant last;
    database.scalar(QStringLiteral("SELECT MAX(AKTYIL) FROM ogr.DERSALMA1"), {}, &last);
    return {last.toString()};
}

// Every province, every department, current students, the unit's office signing.
report::Values everyProvince()
{
    // militaryStudents and militaryForms both use these values, so the forms are built for the
    // same students that the query path counts.
    return {{QStringLiteral("SEC:SECIM"), QString::fromUtf16(certificates::militaryByProvince)},
            {QStringLiteral("SCR:BILGI"), QString()},
            {QStringLiteral("SCR:KAYYIL"), QString()},
            {QStringLiteral("SCR:OGRSNF"), QString()},
            {QStringLiteral("MZAY"), false},
            {QStringLiteral("SCR:SEC"), 2}};
}

// The students of the run as a plain query: male students whose office lies in a province
// row, by province, department, entry year and number.
const char *militarySql = "SELECT K.* FROM ogr.KIMLIK1 K JOIN ogr.BOLUM1 B ON B.BIRKOD = K.BIRKOD AND B.BOLKOD = K.BOLKOD "
                          "JOIN ogr.ILLER1 I ON I.ILKODU = SUBSTR(K.ASKSUB, 1, 2) WHERE K.OGRCINS = ? "
                          "ORDER BY I.ILKODU, K.BIRKOD, K.BOLKOD, K.KAYYIL, K.SIRNUM";

// Both sides end in the same note text, a row count and the sum of the serial numbers, so their
// two notes should agree word for word.
Sample militaryStudents(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const bench::ServerCpu server(database);
    // A sum does not depend on the order of the rows. It shows a wrong or missing student, but not
    // a change in sorting.
    long long rows = 0, checksum = 0;
    Sample s;
    if (side == Side::Bare) {
        s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QString::fromLatin1(militarySql));
            q.addBindValue(QStringLiteral("E"));
            q.exec();
            // The number of columns is the same for all rows, so it is read once before the loop.
            const int cols = q.record().count();
            while (q.next()) {
                // Each column is fetched and dropped, so that the bare time includes reading the
                // whole row and not just stepping over it.
                for (int i = 0; i < cols; ++i)
                    q.value(i);
                // Column 3 of SELECT K.* is taken as SIRNUM, which rests on the order of the
                // columns in ogr.KIMLIK1.
                checksum += q.value(3).toLongLong();
                ++rows;
            }
        });
    } else {
        Context c;
        bench::installContext(c, database);
        c.scr.AKTYIL = p.value(0).toInt();
        s = bench::measure(server, [&] {
            // Making the query from the form's values is part of the timed work. The result is an
            // optional that is used without a test, so the values of everyProvince must be ones
            // that militaryQuery accepts.
            const std::optional<certificates::MilitaryQuery> q = certificates::militaryQuery(c, everyProvince());
            // The rows are handed over one by one and only counted here, so the time does not
            // include building a list of them.
            certificates::readMilitaryStudents(c, *q, [&](const db::Record &row) {
                checksum += row.integer(QStringLiteral("SIRNUM"));
                ++rows;
            });
        });
        Context::install(nullptr);
    }
    *note = QStringLiteral("%1 students, checksum %2").arg(rows).arg(checksum);
    return s;
}

Sample militaryForms(db::Database &database, Side side, const QStringList &p, QString *note)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const int year = p.value(0).toInt();
    // The context is installed for both sides, because the bare side also builds a report once to
    // obtain the layout.
    Context c;
    bench::installContext(c, database);
    c.scr.AKTYIL = year;
    const bench::ServerCpu server(database);
    long long pages = 0;
    Sample s;
    if (side == Side::Ours) {
        s = bench::measure(server, [&] {
            const report::Document doc = report::buildReport(c, certificates::askerFrmDef(), everyProvince());
            pages = doc.pageCount();
            doc.writePdf(pdf);
        });
    } else {
        // The page's layout (positions, texts, fonts, frames) taken once from an empty form,
        // not timed; the loop draws it with the student's values in the named places.
        report::ReportDef layout;
        // A report definition with nothing but a build hook that prints one empty form. It gives
        // the items of the page without reading a student.
        layout.hooks.build = [](report::ReportRun &run) {
            run.out.print(certificates::militaryFormBand(certificates::MilitaryForm{}));
            return db::Status::success();
        };
        const report::Document form = report::buildReport(c, layout, {});
        // The items are copied into a vector that stays unchanged from here on. The font table
        // below uses the addresses of its text items as keys, so the vector must neither grow nor
        // be replaced while the loop runs.
        const std::vector<report::Item> items(form.pages.front().items.begin(), form.pages.front().items.end());
        s = bench::measure(server, [&] {
            QPdfWriter w(pdf);
            w.setResolution(1200);
            w.setPageSize(QPageSize(QPageSize::A4));
            QPainter painter(&w);
            // The same scale as for the certificates: thousandths of an inch times 1.2 at 1200
            // dots an inch. The items of the layout carry their positions in that unit.
            const double k = w.resolution() / 1000.0;
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QString::fromLatin1(militarySql));
            q.addBindValue(QStringLiteral("E"));
            q.exec();
            const QSqlRecord rec = q.record();
            // Finds the place of a column by its name, or -1 when the result has none of that
            // name. All lookups happen before the loop, so a row is read by number.
            auto col = [&](const char *name) { return rec.indexOf(QString::fromLatin1(name)); };
            const int kayyil = col("KAYYIL"), birkod = col("BIRKOD"), bolkod = col("BOLKOD"), sirnum = col("SIRNUM");
            // Links the named places of the form to the columns that fill them. Names that are
            // missing here, such as RPT:OGRNO and those of the years, are worked out from several
            // columns or from the entry year in the loop.
            const QHash<QString, int> columns{{QStringLiteral("RPT:SOYAD"), col("OGRSOY")},     {QStringLiteral("RPT:AD"), col("OGRADI")},
                                              {QStringLiteral("RPT:BABA"), col("BABAADI")},     {QStringLiteral("RPT:ASKSUBAD"), col("ASKSUBAD")},
                                              {QStringLiteral("RPT:TCNO"), col("TCKIMLIKNO")},  {QStringLiteral("RPT:KAYYERAD"), col("KAYYERAD")},
                                              {QStringLiteral("RPT:MAHKOY"), col("MAHKOY")},    {QStringLiteral("RPT:ADR1"), col("MEMADR1")},
                                              {QStringLiteral("RPT:ADR2"), col("MEMADR2")},     {QStringLiteral("RPT:SEMTILCE"), col("MEMSEMT")},
                                              {QStringLiteral("RPT:PKOD"), col("MEMPKOD")},     {QStringLiteral("RPT:MEMILAD"), col("MEMADI")},
                                              {QStringLiteral("RPT:DOGTAR"), col("DOGTAR")},    {QStringLiteral("RPT:KAYTAR"), col("KAYTAR")}};
            const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
            bench::GlyphTexts glyphs;
            // Each text's font, made once.
            QHash<const report::TextItem *, QFont> fonts;
            // Only text items need a font, and each gets its own entry even when several look
            // alike. The loop over the students then looks fonts up and makes none.
            for (const report::Item &item : items)
                if (const auto *t = std::get_if<report::TextItem>(&item)) {
                    // The constructor takes a whole point size only, so it gets 1 as a placeholder
                    // and the real size, which may have a fraction, is set in the next line.
                    QFont f(t->font.family, 1);
                    f.setPointSizeF(t->font.points);
                    f.setBold(t->font.bold);
                    fonts.insert(t, f);
                }
            while (q.next()) {
                // As in certificatePages, the first student uses the page the writer begins with,
                // and each later one asks for a new page.
                if (pages++ > 0)
                    w.newPage();
                const int entry = q.value(kayyil).toInt();
                for (const report::Item &item : items) {
                    if (const auto *t = std::get_if<report::TextItem>(&item)) {
                        // Starts from the text of the layout. An item without a name is a fixed
                        // caption and keeps it, and so does a named item that none of the cases
                        // below fits.
                        QString text = t->text();
                        if (!t->name.isEmpty()) {
                            // A column, if there is one, wins over the computed names. Among
                            // those, RPT:YILA must be tested before RPT:YIL, which is a prefix of
                            // it. For entry year 2021 the name RPT:YIL3 gives 2021 + 3 - 1 = 2023,
                            // while RPT:YILA3 gives 2024.
                            const int at = columns.value(t->name, -1);
                            const QVariant v = at >= 0 ? q.value(at) : QVariant();
                            // Dates are recognised by the type of the value and not by the name of
                            // the place, so a date column added to the table above is formatted
                            // without further change. A null date gives an empty text.
                            if (v.metaType().id() == QMetaType::QDate || v.metaType().id() == QMetaType::QDateTime)
                                text = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
                            else if (at >= 0)
                                text = v.toString().trimmed();
                            else if (t->name == u"RPT:OGRNO")
                                text = QStringLiteral("%1%2%3%4").arg(entry).arg(q.value(birkod).toInt(), 2, 10, QLatin1Char('0'))
                                           .arg(q.value(bolkod).toInt(), 2, 10, QLatin1Char('0')).arg(q.value(sirnum).toInt(), 3, 10, QLatin1Char('0'));
                            else if (t->name.startsWith(u"RPT:YILA"))
                                text = QString::number(entry + t->name.mid(8).toInt());
                            else if (t->name.startsWith(u"RPT:YIL"))
                                text = QString::number(entry + t->name.mid(7).toInt() - 1);
                            else if (t->name == u"RPT:TARIH")
                                text = today;
                        }
                        // Each text item was entered before the loop, so this finds an existing
                        // font and adds nothing to the table.
                        const QFont &f = fonts[t];
                        // An item without a width or height of its own gets 5000 by 250, the box
                        // that the certificate loop uses. This keeps the text from being laid out
                        // in an empty rectangle.
                        const QRectF box(t->box.x() * k, t->box.y() * k, (t->box.width() > 0 ? t->box.width() : 5000) * k,
                                         (t->box.height() > 0 ? t->box.height() : 250) * k);
                        glyphs.draw(painter, f, box, text, int(t->align));
                    } else if (const auto *l = std::get_if<report::LineItem>(&item)) {
                        painter.setPen(QPen(Qt::black, l->width * k));
                        painter.drawLine(QPointF(l->from.x() * k, l->from.y() * k), QPointF(l->to.x() * k, l->to.y() * k));
                    } else if (const auto *r = std::get_if<report::RectItem>(&item)) {
                        painter.setPen(QPen(Qt::black, r->lineWidth * k));
                        painter.drawRect(QRectF(r->rect.x() * k, r->rect.y() * k, r->rect.width() * k, r->rect.height() * k));
                    }
                }
            }
            // Finishes the PDF within the timed part, before its size is read for the note.
            painter.end();
        });
    }
    *note = QStringLiteral("%1 forms, %2 kB").arg(pages).arg(QFileInfo(pdf).size() / 1024);
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ student queries, photos, cards

// The largest unit by its registered students' departments (equivalence code).
QStringList queryUnit(db::Database &database)
{
    // Groups by the first two characters of the equivalence code, which is how a user's unit is
    // matched in the bare select below. A student's own BIRKOD may differ from them.
    db::Cursor cur = database.query(QStringLiteral("SELECT SUBSTR(b.ESDBLKD, 1, 2), COUNT(*) FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b "
                                                   "ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD GROUP BY SUBSTR(b.ESDBLKD, 1, 2) "
                                                   "ORDER BY COUNT(*) DESC, SUBSTR(b.ESDBLKD, 1, 2)"));
    // Sent through a number, so "03" is handed on as "3" and padded again where it is compared.
    // Without any student the answer is "0", which studentQueryPath takes as the whole university.
    return {cur.next().ok() ? QString::number(cur.value(0).toInt()) : QStringLiteral("0")};
}

// The flag is copied into the lambda, and main stores one runner for each value. With true the
// chosen unit is ignored and 0 is used.
std::function<Sample(db::Database &, Side, const QStringList &, QString *)> studentQueryPath(bool wholeUniversity)
{
    return [wholeUniversity](db::Database &database, Side side, const QStringList &p, QString *note) {
        const int unit = wholeUniversity ? 0 : p.value(0).toInt();
        const bench::ServerCpu server(database);
        if (side == Side::Bare) {
            long long rows = 0;
            const Sample s = bench::measure(server, [&] {
                QSqlQuery q(database.connection());
                bench::bareMode(q, database);
                if (unit == 0) {
                    // The LEFT JOIN keeps students whose department has no row in ogr.BOLUM1. For
                    // a single unit this cannot apply, as the unit is read from that very row, so
                    // the other select uses a plain join.
                    q.exec(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, b.BOLADI FROM ogr.KIMLIK1 k "
                                          "LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                                          "ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"));
                } else {
                    q.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, b.BOLADI FROM ogr.KIMLIK1 k "
                                             "JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? "
                                             "ORDER BY b.BIRKOD, b.BOLKOD, k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM"));
                    // Two digits as text, to match the SUBSTR: unit 3 is bound as "03".
                    q.addBindValue(QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')));
                    q.exec();
                }
                rows = bench::drain(q);
            });
            *note = QStringLiteral("%1 students").arg(rows);
            return s;
        }
        Context c;
        bench::installContext(c, database);
        // The extent of the query is set through the user's unit in the context, where 0 covers
        // the whole university. It must be set before studentQuery is built from the context.
        c.kul.BIRKODU = unit;
        // The rows as the report takes them, one by one while they are read.
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // Building the query from the form's values is timed along with the reading. The
            // values are those of a search by first name with nothing entered.
            const listings::StudentQuery q = listings::studentQuery(c, QStringLiteral("ADI"), QString(), 0, QString(), QString());
            listings::readQueryRows(c, q, listings::QueryLayout::General, [&rows](listings::QueryRow &&) {
                ++rows;
                return true;
            });
        });
        *note = QStringLiteral("%1 students").arg(rows);
        Context::install(nullptr);
        return s;
    };
}

// The photo folder of the largest department (made once), standing for the photo share.
QString benchPhotos(db::Database &database, const QString &code)
{
    // The folder's name is worked out first and then filled if its marker is missing. Callers run
    // this before their measurement, as filling takes far longer than what they time.
    const QString photos = photoFolder(database, code);
    makePhotos(database, code, photos);
    return photos;
}

// Only the registered students of the largest department's group have photos in this folder, so
// those of the other departments come out as missing. This makes the list long and gives both
// sides many rows to keep.
Sample missingPhotos(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString photos = benchPhotos(database, p.value(2));
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        // Each entry-year folder listed once, then the students whose number has no photo
        // there kept with their names, as the list keeps them.
        long long rows = 0, listed = 0;
        // Number, first name and surname of each student found missing. The names are trimmed and
        // cut to 14 and 16 characters, so the bare side does this work too.
        std::vector<std::array<QString, 3>> missing;
        const Sample s = bench::measure(server, [&] {
            // Entry year to the set of file names in its folder. A student is then tested by a
            // lookup in memory, not by a question to the file system.
            QHash<int, QSet<QString>> years;
            // Only folders are listed, so the marker file beside them is not taken for a year.
            for (const QString &year : QDir(photos).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QSet<QString> &names = years[year.toInt()];
                // The names are stored in lower case because the name built below ends in ".jpg".
                // A file ending in ".JPG" is thus found as well.
                for (const QString &f : QDir(QDir(photos).filePath(year)).entryList(QDir::Files))
                    names.insert(f.toLower());
                listed += names.size();
            }
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.exec(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k "
                                  "ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD WHERE k.OGRSTA = 'K' ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM"));
            while (q.next()) {
                ++rows;
                const int year = q.value(0).toInt();
                char name[32];
                // The file name is the student number with ".jpg": 2021, 3, 2, 15 gives
                // 20210302015.jpg. These are 15 characters and the closing zero, well within the
                // 32 of the buffer. The first 11 are the number that is kept for a missing
                // student.
                std::snprintf(name, sizeof name, "%04d%02d%02d%03d.jpg", year, q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt());
                const QString file = QString::fromLatin1(name);
                // constFind leaves the table as it is, where the index operator would add an empty
                // entry for a year without a folder. Such a year means that all its students are
                // missing a photo.
                const auto folder = years.constFind(year);
                if (folder == years.cend() || !folder->contains(file))
                    missing.push_back({file.left(11), q.value(4).toString().trimmed().left(14), q.value(5).toString().trimmed().left(16)});
            }
        });
        *note = QStringLiteral("%1 students without a photo of %2, %3 photos listed").arg(missing.size()).arg(rows).arg(listed);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    // Points the list at the same folder that the bare side goes through.
    c.settings.photoFolder = photos;
    qsizetype rows = 0;
    const Sample s = bench::measure(server, [&] { listings::studentsWithoutPhoto(c, [&](const listings::MissingPhoto &) { ++rows; }); });
    *note = QStringLiteral("%1 students without a photo").arg(rows);
    Context::install(nullptr);
    return s;
}

// Both sides draw the registered students of one department, two cards to a page. The count of
// cards in both notes should agree. Our side takes its count from the finished document, the bare
// side from its loop.
Sample identityCards(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const QString photos = benchPhotos(database, p.value(2));
    // Built from the unit and department at positions 0 and 1, not from the equivalence code at
    // position 2, which is used for the photo folder only.
    const QString unitDept = QStringLiteral("%1%2").arg(p.value(0).toInt(), 2, 10, QLatin1Char('0')).arg(p.value(1).toInt(), 2, 10, QLatin1Char('0'));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
    const bench::ServerCpu server(database);
    long long cards = 0;
    if (side == Side::Bare) {
        const Sample s = bench::measure(server, [&] {
            QPdfWriter w(pdf);
            w.setResolution(1200);
            // The page is 11 by 8 inches, given in millimetres. ExactMatch keeps QPageSize from
            // replacing it with a standard size that is nearly the same.
            w.setPageSize(QPageSize(QSizeF(279.4, 203.2), QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
            QPainter painter(&w);
            const double k = w.resolution() / 1000.0;
            const QFont f(QStringLiteral("Times New Roman"), 7, QFont::Bold);
            bench::GlyphTexts glyphs;
            // Measured against the writer, so the ascent is in its dots and fits the scaled
            // coordinates. Subtracting it from the baseline gives the top edge that draw expects.
            // The resolution has to be set before this, or the value would belong to another
            // scale.
            const double ascent = QFontMetricsF(f, &w).ascent();
            // A text drawn at its baseline, as the cards place them.
            auto atBaseline = [&](double x, double y, const QString &t) { glyphs.draw(painter, f, QPointF(x, y - ascent), t); };
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            q.prepare(QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? AND OGRSTA = 'K' ORDER BY KAYYIL, SIRNUM"));
            q.addBindValue(p.value(0).toInt());
            q.addBindValue(p.value(1).toInt());
            q.exec();
            // The order of the names decides their places on the card. Those with an even index
            // stand in the left column at 640, the odd ones at 2515, and each is 120 below the one
            // before: SERINO, index 2, comes to the left at 1552 + 240 = 1792.
            const QStringList columns{"OGRSOY", "OGRADI", "SERINO", "BABAADI", "KAYYERAD", "ANAADI", "MAHKOY", "DOGYERAD", "CILTNO", "VERYERAD", "SIRANO", "VERTAR", "AILENO"};
            // The columns' places found once (a value by name looks the name up in the
            // result's whole record each time).
            const QSqlRecord record = q.record();
            const int kayyil = record.indexOf(QStringLiteral("KAYYIL")), birkod = record.indexOf(QStringLiteral("BIRKOD")),
                      bolkod = record.indexOf(QStringLiteral("BOLKOD")), sirnum = record.indexOf(QStringLiteral("SIRNUM")),
                      dogtar = record.indexOf(QStringLiteral("DOGTAR"));
            QList<int> at;
            for (const QString &column : columns)
                at << record.indexOf(column);
            while (q.next()) {
                // Cards 0 and 1 share the first page, and a new page begins before cards 2, 4 and
                // so on. The test for more than zero prevents an empty first page.
                if (cards > 0 && cards % 2 == 0)
                    w.newPage();
                // The second card of a page lies 3100 thousandths of an inch below the first. The
                // position uses the count before it is raised in the next line.
                const double top = (cards % 2) * 3100;
                ++cards;
                const StudentNumber n{q.value(kayyil).toInt(), q.value(birkod).toInt(), q.value(bolkod).toInt(), q.value(sirnum).toInt()};
                // Without a file the image is null and the card is drawn with its place for the
                // photo left empty.
                const QImage photo(students::photoFile(photos, n));
                if (!photo.isNull())
                    painter.drawImage(QRectF(1896 * k, (top + 198) * k, 906 * k, 1063 * k), photo);
                atBaseline(760 * k, (top + 1375) * k, n.text());
                atBaseline(2385 * k, (top + 1375) * k, q.value(dogtar).toDate().toString(QStringLiteral("dd/MM/yyyy")));
                for (int i = 0; i < columns.size(); ++i)
                    atBaseline((i % 2 ? 2515 : 640) * k, (top + 1552 + i * 120) * k, q.value(at[i]).toString());
                // Code 39 needs an asterisk at both ends as start and stop sign. The bars come as
                // fractions of a unit square and are turned by a quarter: the run along x goes
                // down the page over 1438, and the height goes across over 990. A bar at x = 0.5
                // with y = 0 and height 1 starts at 3052 from the left and 115 + 719 = 834 below
                // the top of the card.
                for (const QRectF &bar : report::code39Bars(QLatin1Char('*') + n.text() + QLatin1Char('*')))
                    painter.fillRect(QRectF((3052 + (1 - bar.y() - bar.height()) * 990) * k, (top + 115 + bar.x() * 1438) * k,
                                            bar.height() * 990 * k, bar.width() * 1438 * k), Qt::black);
            }
            painter.end();
        });
        *note = QStringLiteral("%1 cards").arg(cards);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    c.settings.photoFolder = photos;
    int pages = 0;
    const Sample s = bench::measure(server, [&] {
        const report::Values v{{QStringLiteral("SEC:SECIM"), QStringLiteral("Bölüm Koduna Göre")}, {QStringLiteral("SCR:BILGI"), unitDept},
                               {QStringLiteral("SCR:AKTYIL"), 0}};
        const report::Document doc = report::buildReport(c, certificates::kimDokDef(), v);
        pages = doc.pageCount();
        // The cards are counted by the number texts that the report printed, so the note reflects
        // what is on the pages and not how many students were read.
        cards = doc.texts(QStringLiteral("RPT:OGRNO")).size();
        doc.writePdf(pdf);
    });
    *note = QStringLiteral("%1 cards on %2 pages").arg(cards).arg(pages);
    Context::install(nullptr);
    return s;
}

// ------------------------------------------------------------------ registration follow-up

// The deregistration candidates of the largest department's group in the newest graded
// term: both lists, against one bare read each of the course rows and operation rows they
// test.
Sample candidates(db::Database &database, Side side, const QStringList &p, QString *note)
{
    // Both lists concern the equivalence group, so the unit and department at positions 0 and 1
    // are not used here.
    const QString esd = p.value(2);
    const int last = p.value(3).toInt(), year = last / 10, term = last % 10;
    // The term before the chosen one as a pair of year and term. The renewal read accepts an
    // operation in either of the two.
    const QPair<int, int> before = listings::termBefore(year, term);
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            QSqlQuery q(database.connection());
            bench::bareMode(q, database);
            // Takes the same term in two years: for 20232 these are term 2 of 2022 and term 2 of
            // 2023. Of their course rows only those with SONDUR D or U, or ILKDUR A, are read.
            q.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, a.DBIRKOD, a.DBOLKOD, a.DKOD, a.ILKDUR, "
                                     "a.SONDUR FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD "
                                     "JOIN ogr.DERSALMA1 a ON a.KAYYIL = k.KAYYIL AND a.BIRKOD = k.BIRKOD AND a.BOLKOD = k.BOLKOD "
                                     "AND a.SIRNUM = k.SIRNUM WHERE b.ESDBLKD = ? AND a.AKTYIL <= ? AND a.AKTYIL >= ? AND a.DONEM = ? "
                                     "AND (a.SONDUR = 'D' OR a.SONDUR = 'U' OR a.ILKDUR = 'A')"));
            // The upper year is bound before the lower one, as the statement tests <= first and >=
            // second.
            for (const QVariant &b : QVariantList{esd, year, year - 1, term})
                q.addBindValue(b);
            q.exec();
            rows = bench::drain(q);
            // The conditions on the terms stand in the ON part of the LEFT JOIN. A student without
            // an operation in either term therefore still gives a row, with a null ISLTIP, and it
            // is these students that the renewal list looks for. In the WHERE they would vanish.
            q.prepare(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, i.ISLTIP FROM ogr.BOLUM1 b "
                                     "JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD LEFT JOIN ogr.KAYITISLEM1 i "
                                     "ON i.KAYYIL = k.KAYYIL AND i.BIRKOD = k.BIRKOD AND i.BOLKOD = k.BOLKOD AND i.SIRNUM = k.SIRNUM "
                                     "AND ((i.AKTYIL = ? AND i.DONEM = ?) OR (i.AKTYIL = ? AND i.DONEM = ?)) WHERE b.ESDBLKD = ?"));
            // The equivalence code comes last, because its placeholder stands in the WHERE behind
            // the four of the join.
            for (const QVariant &b : QVariantList{year, term, before.first, before.second, esd})
                q.addBindValue(b);
            q.exec();
            rows += bench::drain(q);
        });
        *note = QStringLiteral("%1 rows").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    std::vector<listings::CandidateLine> courses, renewals;
    // The two lists are timed as one, matching the two reads of the bare side.
    const Sample s = bench::measure(server, [&] {
        listings::readCourseStatusCandidates(c, esd, year, term, false, &courses);
        listings::readRenewalCandidates(c, esd, year, term, &renewals);
    });
    *note = QStringLiteral("%1 course lines, %2 without renewal, term %3").arg(courses.size()).arg(renewals.size()).arg(last);
    Context::install(nullptr);
    return s;
}

// The largest department's students as placed students of the first placement, once.
QStringList placedDepartment(db::Database &database)
{
    // Unlike the other functions that choose parameters, this one may write to the database. The
    // list it returns is that of largestDepartment, unchanged.
    QStringList p = largestDepartment(database);
    QVariant placed;
    database.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.ORCLOSYM WHERE BIRKOD = ? AND BOLKOD = ?"), {p.value(0), p.value(1)}, &placed);
    // Rows are made only when the department has none, so later processes find the ones of the
    // first and leave the table alone.
    if (placed.toInt() == 0) {
        // One transaction holds all the inserts. A run cut off before the commit leaves the count
        // at zero, and the next run makes the rows again from the start. It also spares the cost
        // of a commit for each row.
        db::Transaction t(database);
        t.begin();
        db::Cursor cur = database.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY FROM ogr.KIMLIK1 "
                                                       "WHERE BIRKOD = ? AND BOLKOD = ?"),
                                        {p.value(0), p.value(1)});
        // One record is used for all students. Each round sets the same columns again, so no value
        // of the student before remains in it.
        db::Record o(database.table(QStringLiteral("ogr.ORCLOSYM")));
        while (cur.next().ok()) {
            const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            n.into(o);
            // OGRNUM holds the whole number as text, which the bare select needs to join the bank
            // rows. KATKREDUR follows the parity of the serial number, 15 gives "1" and 16 gives
            // "0", so both values occur and are the same whenever the rows are made.
            o.set(QStringLiteral("OGRNUM"), n.text()).set(QStringLiteral("KADI"), cur.value(4)).set(QStringLiteral("KSOY"), cur.value(5))
                .set(QStringLiteral("KATKREDUR"), QString::number(n.SIRNUM % 2));
            database.insert(o);
        }
        t.commit();
    }
    return p;
}

// The three LEFT JOINs of the bare side keep a placed student who has none of the marks: the key
// of the missing row is then null. The list has to show these students too, so the number placed
// should be the same in both notes.
Sample registrationControl(db::Database &database, Side side, const QStringList &p, QString *note)
{
    const int birkod = p.value(0).toInt(), bolkod = p.value(1).toInt();
    const bench::ServerCpu server(database);
    if (side == Side::Bare) {
        long long rows = 0;
        const Sample s = bench::measure(server, [&] {
            // The placement rows with the three marks the list shows: web registration, bank
            // payment, registered student.
            rows = bench::bareRead(database, QStringLiteral(
                "SELECT o.KAYYIL, o.BIRKOD, o.BOLKOD, o.SIRNUM, o.KADI, o.KSOY, o.KATKREDUR, w.KAYYIL, b.OGRNO, k.KAYYIL FROM ogr.ORCLOSYM o "
                "LEFT JOIN ogr.WEBKIM w ON w.KAYYIL = o.KAYYIL AND w.BIRKOD = o.BIRKOD AND w.BOLKOD = o.BOLKOD AND w.SIRNUM = o.SIRNUM "
                "LEFT JOIN ogr.WEBBANK b ON b.OGRNO = o.OGRNUM LEFT JOIN ogr.KIMLIK1 k ON k.KAYYIL = o.KAYYIL AND k.BIRKOD = o.BIRKOD "
                "AND k.BOLKOD = o.BOLKOD AND k.SIRNUM = o.SIRNUM WHERE o.BIRKOD = ? AND o.BOLKOD = ? ORDER BY o.SIRNUM, o.KAYYIL"),
                {birkod, bolkod});
        });
        *note = QStringLiteral("%1 placed").arg(rows);
        return s;
    }
    Context c;
    bench::installContext(c, database);
    std::vector<listings::ControlRow> rows;
    const Sample s = bench::measure(server, [&] { listings::readRegistrationControl(c, true, birkod, bolkod, &rows); });
    int registered = 0;
    for (const listings::ControlRow &r : rows)
        registered += r.KESKAY;
    *note = QStringLiteral("%1 placed, %2 registered").arg(rows.size()).arg(registered);
    Context::install(nullptr);
    return s;
}


} // namespace

int main(int argc, char **argv)
{
    // Each entry joins a short name and a description with the function that chooses the
    // parameters and the runner that uses them, and ends with what the bare side does. The two
    // functions must fit: a runner reads the list by position, so gpaclass needs largestClass for
    // its position 4, and the paths on largestUnit expect a plain year at position 1.
    const QList<bench::Path> paths = {
        {QStringLiteral("certificates"), QStringLiteral("certificates of a department as PDF"), 2, largestDepartment, certificatePages,
         QStringLiteral("one joined read; QPdfWriter loop of glyph runs, emblem and photos")},
        {QStringLiteral("rows"), QStringLiteral("document course rows of a department"), 2, largestDepartment, documentRows,
         QStringLiteral("one read of the same course rows with their offers")},
        {QStringLiteral("success"), QStringLiteral("success list of a department"), 2, largestDepartment, successList,
         QStringLiteral("students with stored averages, the same result rows, latest attempts summed in one ordered read")},
        {QStringLiteral("honours"), QStringLiteral("honours eligibility of a department"), 2, largestDepartment, honours,
         QStringLiteral("aggregate over the same course rows")},
        {QStringLiteral("honourlist"), QStringLiteral("honour list of an equivalence group"), 2, largestDepartment, honourList,
         QStringLiteral("students with stored averages, latest attempts of the others summed, the same letter rows")},
        {QStringLiteral("gpaclass"), QStringLiteral("class list with GPAs"), 2, largestClass, gpaClass,
         QStringLiteral("the same students joined with their GPA rows")},
        {QStringLiteral("graduates"), QStringLiteral("graduates of a department and year by success"), 3, largestGraduation,
         graduatesBySuccess,
         QStringLiteral("one read of the same graduates' course rows with their offers")},
        {QStringLiteral("new"), QStringLiteral("statistics by sex, new registrations"), 2, largestUnit,
         statistics(listings::Population::New),
         QStringLiteral("GROUP BY count")},
        {QStringLiteral("current"), QStringLiteral("statistics by sex, current students"), 2, largestUnit,
         statistics(listings::Population::Current),
         QStringLiteral("GROUP BY count")},
        {QStringLiteral("nationality"), QStringLiteral("statistics by nationality, current students"), 2, largestUnit,
         groupedStatistics(listings::StatForm::Nationality),
         QStringLiteral("GROUP BY count")},
        {QStringLiteral("age"), QStringLiteral("statistics by age, current students"), 2, largestUnit, groupedStatistics(listings::StatForm::Age),
         QStringLiteral("GROUP BY count")},
        {QStringLiteral("countsdept"), QStringLiteral("student counts by department, dBase file"), 2, everyYear, studentCountPath(false),
         QStringLiteral("GROUP BY count and a raw dBase write")},
        {QStringLiteral("countsunit"), QStringLiteral("student counts by unit, dBase file"), 2, everyYear, studentCountPath(true),
         QStringLiteral("GROUP BY count and a raw dBase write")},
        {QStringLiteral("passrates"), QStringLiteral("pass rates of the largest unit"), 2, largestUnit, passRatePath,
         QStringLiteral("the same offers; aggregates over the same course rows and registration operations")},
        {QStringLiteral("mezlst"), QStringLiteral("graduate list of an equivalence department"), 2, graduateDepartment, graduateListPath,
         QStringLiteral("the list query and one aggregate over the same course rows")},
        {QStringLiteral("tbaslst"), QStringLiteral("medical honour list"), 2, medicalYear, medicalHonourList,
         QStringLiteral("the same students' names and course flags, one aggregate each over the same committee and course rows")},
        {QStringLiteral("mezders"), QStringLiteral("courses still to take of one student"), 2, busiestStudent, coursesStillToTake,
         QStringLiteral("reads of the same name, course rows, offers, equivalences and groups")},
        {QStringLiteral("askerquery"), QStringLiteral("recruitment forms, the student query"), 2, militaryYear, militaryStudents,
         QStringLiteral("the same query")},
        {QStringLiteral("askerfrm"), QStringLiteral("recruitment forms of every province as PDF"), 2, militaryYear, militaryForms,
         QStringLiteral("the same query; QPdfWriter loop of glyph runs, same form")},
        {QStringLiteral("sorgu"), QStringLiteral("student query, whole university"), 2, queryUnit, studentQueryPath(true),
         QStringLiteral("the joined query")},
        {QStringLiteral("sorguunit"), QStringLiteral("student query, largest unit"), 2, queryUnit, studentQueryPath(false),
         QStringLiteral("the joined query")},
        {QStringLiteral("resimbul"), QStringLiteral("students without a photo"), 2, largestDepartment, missingPhotos,
         QStringLiteral("a listing of each entry-year folder; the query, students without a photo kept")},
        {QStringLiteral("kimdok"), QStringLiteral("identity cards of a department as PDF"), 2, largestDepartment, identityCards,
         QStringLiteral("one read; QPdfWriter loop of glyph runs, photos and barcode bars")},
        {QStringLiteral("kaysil"), QStringLiteral("deregistration candidates of an equivalence group"), 2, largestDepartment, candidates,
         QStringLiteral("reads of the same course and operation rows")},
        {QStringLiteral("kaykont"), QStringLiteral("registration control of a department"), 2, placedDepartment, registrationControl,
         QStringLiteral("the placement rows joined with web, bank and registered rows")},
    };
    // The table is complete before this call and outlives it, so the runners that hold a
    // population, a form or a flag of their own stay valid for the whole run. The result is the
    // exit code of the program.
    return bench::runPaths(argc, argv, paths, true);
}
