/*
 * Reads a student's card from the database: the course attempts with the grade that counts, the
 * stored GPA rows and the names, and also the class lists. loadStudent checks number, access and
 * status in that order, then runs DERSYUK and GANOLSTYUK into a local card that replaces the
 * caller's only when both succeed. DERSYUK first reads three result tables into hashes and then
 * looks them up for each course row it keeps, so choosing the grade needs no query per course. In
 * the cursor loops NoMoreRows is the normal end; any other failing status is reported and
 * returned.
 */
#include "transcripts/karne4.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gpa.h"
#include "grading/marks.h"
#include "students/classlist.h"
#include "lookups.h"

#include <QHash>
#include <algorithm>

namespace ogris::transcripts {

using db::decimalOf;
using db::intOf;
using db::textOf;
using Source = grading::EffectiveGrade::Source;

int letterStyle(const QString &letter)
{
    // The grade library's styles; a text that is no style number selects no colour.
    const int n = grading::HNSTIL(letter).toInt();
    // toInt() answers 0 for text that is no number, so this one range test covers that case as
    // well as numbers outside 1 to 4.
    return n >= 1 && n <= 4 ? n : 0;
}

QString karne4TermWord(int donem)
{
    if (donem == 1)
        return QStringLiteral("GÜZ");
    if (donem == 3) // the summer term
        return QStringLiteral("YAZ");
    // Any term other than 1 and 3 ends up here, 0 included, so there is no error value to test
    // for.
    return QStringLiteral("BAHAR");
}

namespace {

// For a query on one table without an alias; the joined queries ask for the condition on alias d
// instead.
const QString studentWhere = StudentNumber::condition();

// An attempt's key within one student: year, term and course.
quint64 attemptKey(int year, int term, int dbirkod, int dbolkod, int dkod)
{
    // Packs the five numbers as decimal digits: 2005, term 1, unit 15, department 3, course 801
    // give 20051 * 10000000 + 1503801 = 200511503801. Keys stay distinct only while term has one
    // digit, unit and department two and course three. The cast to quint64 comes first because the
    // product does not fit 32 bits. The student is not part of the key, so a hash must hold the
    // rows of one student only.
    return (quint64(year) * 10 + quint64(term)) * 10000000ULL + quint64(dbirkod) * 100000 + quint64(dbolkod) * 1000 + quint64(dkod);
}

// Courses numbered 8xx (the number without leading zeros begins with 8: 801, 85) count only
// in unit 15.
bool leftOutEightHundred(int dbirkod, int dkod) { return dbirkod != 15 && QString::number(dkod).startsWith(u'8'); }

// One shape for the three result tables. readResults fills only the fields its table has and the
// others keep their defaults, so a reader must first know which table the row came from.
struct ResultRow {
    grading::ResultGrade grade;
    Decimal mark;             // TEKNOT of a single-course result
    Decimal vize, finall;     // summer midterm and final
    Decimal success;          // NUMBASNOT / BASNOT
};

// `kind` and `columns` belong together: columns 0 to 4 form the key and the table's own values
// follow from 5 in the order the matching case reads them. Reordering the column list at a call
// means changing that case too. After a failure `out` may hold part of the rows, so the caller has
// to give up.
db::Status readResults(Context &c, const QString &table, const QString &columns, const StudentNumber &s, int kind,
                       QHash<quint64, ResultRow> *out)
{
    // The results of the student's own course rows, each found by its key from the course
    // row: the result tables have no key that starts with the student.
    const QString sql = QStringLiteral("SELECT x.AKTYIL, x.DONEM, x.DBIRKOD, x.DBOLKOD, x.DKOD, %1 FROM %2 x JOIN ogr.DERSALMA1 d "
                                       "ON x.AKTYIL = d.AKTYIL AND x.DONEM = d.DONEM AND x.DBIRKOD = d.DBIRKOD AND x.DBOLKOD = d.DBOLKOD "
                                       "AND x.DKOD = d.DKOD AND x.KAYYIL = d.KAYYIL AND x.BIRKOD = d.BIRKOD AND x.BOLKOD = d.BOLKOD "
                                       "AND x.SIRNUM = d.SIRNUM WHERE ")
                            .arg(columns, table)
        + StudentNumber::condition(u"d");
    db::Cursor cur = c.db->query(sql, s.binds());
    db::Status st;
    while ((st = cur.next()).ok()) {
        ResultRow r;
        const quint64 k = attemptKey(intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2)), intOf(cur.value(3)), intOf(cur.value(4)));
        switch (kind) {
        case 1: // ogr.teknot
            r.mark = decimalOf(cur.value(5), 2);
            r.success = decimalOf(cur.value(6), 2);
            r.grade = {true, decimalOf(cur.value(7), 2), textOf(cur.value(8))};
            break;
        case 2: // ogr.YAZ
            r.vize = decimalOf(cur.value(5), 2);
            r.finall = decimalOf(cur.value(6), 2);
            r.success = decimalOf(cur.value(7), 2);
            r.grade = {true, decimalOf(cur.value(8), 2), textOf(cur.value(9))};
            break;
        default: // ogr.butnot
            r.success = decimalOf(cur.value(5), 2);
            r.grade = {true, decimalOf(cur.value(6), 2), textOf(cur.value(7))};
            break;
        }
        // insert() replaces an earlier entry, so of two results with the same year, term and
        // course the one read last stays.
        out->insert(k, r);
    }
    // The loop also stops on a failed read; without this test a broken result table would look
    // like a student without results and another grade would be chosen.
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, table, sql, st);
        return st;
    }
    return db::Status::success();
}

} // namespace

// Builds the list in three passes: the result tables into hashes, the course rows with their
// grade, then the article-44 changes on the finished rows. `out` is emptied at the start and again
// when a later read fails, so a caller never gets a partial list.
db::Status DERSYUK(Context &c, const QString &ogrno, const Karne4Exclusion &ex, bool article44, QVector<Karne4Course> *out)
{
    out->clear();
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);

    // The three result tables of the student, each in one query.
    QHash<quint64, ResultRow> single, summer, makeUp;
    db::Status st;
    if (!(st = readResults(c, QStringLiteral("ogr.teknot"), QStringLiteral("x.TEKNOT, x.NUMBASNOT, x.ENOT4, x.EHARFNOT"), s, 1, &single)).ok())
        return st;
    if (!(st = readResults(c, QStringLiteral("ogr.YAZ"), QStringLiteral("x.VIZE, x.FINALL, x.BASNOT, x.NOT4, x.HARFNOT"), s, 2, &summer)).ok())
        return st;
    if (!(st = readResults(c, QStringLiteral("ogr.butnot"), QStringLiteral("x.NUMBASNOT, x.ENOT4, x.EHARFNOT"), s, 3, &makeUp)).ok())
        return st;

    // The course rows with their term offers.
    const QString sql = QStringLiteral(
        "SELECT d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD, d.ILKDUR, d.KAYITDUR, d.SONDUR, d.CHAARANOT, d.CHAYARIYIL, "
        "d.CHAYILSONU, d.TNOT, d.NUMBASNOT, d.NOT4, d.HARFNOT, d.YHARFNOT, o.DERSAD, o.DERSKRE, o.DKOD "
        "FROM ogr.DERSALMA1 d LEFT JOIN ogr.DONDERSLER1 o ON o.DBIRKOD = d.DBIRKOD AND o.DBOLKOD = d.DBOLKOD "
        "AND o.DKOD = d.DKOD AND o.AKTYIL = d.AKTYIL AND o.DONEM = d.DONEM "
        "WHERE ")
        + StudentNumber::condition(u"d") + QStringLiteral(" ORDER BY d.AKTYIL, d.DONEM, d.DBIRKOD, d.DBOLKOD, d.DKOD");
    db::Cursor cur = c.db->query(sql, s.binds());
    while ((st = cur.next()).ok()) {
        const int year = intOf(cur.value(0)), term = intOf(cur.value(1));
        const int dbirkod = intOf(cur.value(2)), dbolkod = intOf(cur.value(3)), dkod = intOf(cur.value(4));
        const QString ilkdur = textOf(cur.value(5));
        if (ilkdur == u"A")
            continue;
        // The year and term of `ex` count only while `on` is set; its default term of 1 excludes
        // nothing by itself.
        if (ex.on && year == ex.year && term == ex.term)
            continue;
        if (leftOutEightHundred(dbirkod, dkod))
            continue;
        Karne4Course e;
        e.YIL = year;
        e.DONEM = term;
        e.DER_KOD = CourseCode{dbirkod, dbolkod, dkod}.text();
        // o.DKOD is a join column, so it is null only when the LEFT JOIN found no offer. That
        // tells a missing offer from an offer whose name is empty.
        const bool offered = !cur.value(18).isNull();
        e.DER_ADI = offered ? textOf(cur.value(16)).left(30) : QStringLiteral("?");
        e.KREDI = offered ? decimalOf(cur.value(17), 2) : Decimal();
        e.ARA_SNV = grading::SNVKODGOS(textOf(cur.value(8)));
        e.SNV1 = grading::SNVKODGOS(textOf(cur.value(9)));
        e.SNV2 = grading::SNVKODGOS(textOf(cur.value(10))); // the row's own make-up mark, whatever the source
        e.TNOT = decimalOf(cur.value(11), 2);
        e.KAYITDUR = textOf(cur.value(6));
        e.ILK_DUR = ilkdur;
        e.SONDUR = textOf(cur.value(7));
        e.YHARFNOT = textOf(cur.value(15));

        // The grade that counts, in the one order of the grade library.
        const quint64 k = attemptKey(year, term, dbirkod, dbolkod, dkod);
        // The iterators stay in use in the switch below, which dereferences t, y or b by source.
        // This relies on effectiveGrade naming one of these sources only when its result was
        // found.
        const auto t = single.constFind(k), y = summer.constFind(k), b = makeUp.constFind(k);
        const grading::ResultGrade own{true, decimalOf(cur.value(13), 2), textOf(cur.value(14))};
        const grading::EffectiveGrade g = grading::effectiveGrade(t != single.cend() ? t->grade : grading::ResultGrade(),
                                                                  y != summer.cend() ? y->grade : grading::ResultGrade(),
                                                                  b != makeUp.cend() ? b->grade : grading::ResultGrade(), own);
        e.source = g.source;
        e.NOT4 = g.GECNOT4;
        e.HARFNOT = g.GECHARF;
        // The success mark must come from the same place as the letter and the 4-point grade. A
        // make-up result, for instance, brings its own NUMBASNOT, while the default case keeps the
        // mark of the course row.
        switch (g.source) {
        case Source::SingleCourse:
            e.TD = t->mark;
            e.BAS_NOT = t->success;
            break;
        case Source::Summer:
            e.YAZ1 = y->vize;
            e.YAZ2 = y->finall;
            e.YAZ = y->success;
            e.BAS_NOT = y->success;
            break;
        case Source::MakeUp:
            e.BAS_NOT = b->success;
            break;
        default:
            e.BAS_NOT = decimalOf(cur.value(12), 2);
            break;
        }
        // Computed before the article-44 pass, which may replace NOT4 but leaves this product
        // alone: credit 3.00 with grade 2.50 gives 7.50, and stays 7.50 if article 44 later sets
        // the grade to 3.00.
        e.AO_NOT = e.KREDI * e.NOT4;
        e.STIL = letterStyle(e.HARFNOT);
        e.STYLE = letterStyle(e.YHARFNOT);
        out->append(e);
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.DERSALMA1"), sql, st);
        out->clear();
        return st;
    }

    // Article-44 results of a student of registration type 8 replace the success mark and
    // the 4-point grade of their course row and add their two marks; the letter, the
    // weighted points and the styles stay those of the source.
    if (article44 && !out->isEmpty()) {
        const QString q = QStringLiteral("SELECT DRSKOD, AKTYIL, DONEM, S1, BUT, BORT, NOT444 FROM ogr.mad44 WHERE OGRNUM = ?");
        db::Cursor m = c.db->query(q, {s.text()});
        while ((st = m.next()).ok()) {
            const QString code = textOf(m.value(0));
            const int year = intOf(m.value(1)), term = intOf(m.value(2));
            // The code is compared as text, so DRSKOD must have the form CourseCode::text() gives.
            // A row whose course was skipped above finds no match and has no effect; a second row
            // for the same course and term overwrites the first.
            for (Karne4Course &e : *out)
                if (e.DER_KOD == code && e.YIL == year && e.DONEM == term) {
                    e.NOT4 = decimalOf(m.value(6), 2);
                    e.S144 = textOf(m.value(3));
                    e.BUT44 = textOf(m.value(4));
                    e.BAS_NOT = decimalOf(m.value(5), 2);
                    break;
                }
        }
        if (st.code != db::NoMoreRows) {
            reportReadFailure(c, QStringLiteral("ogr.mad44"), q, st);
            out->clear();
            return st;
        }
    }
    // The sort is stable so that the courses of one term keep the unit, department and course
    // order of the query.
    std::stable_sort(out->begin(), out->end(), [](const Karne4Course &a, const Karne4Course &b) {
        return a.YIL != b.YIL ? a.YIL < b.YIL : a.DONEM < b.DONEM;
    });
    return db::Status::success();
}

// Copies the rows without computing anything, so a term whose GPA was not stored has no entry
// here, and the walk over the card then prints no totals for it.
db::Status GANOLSTYUK(Context &c, const QString &ogrno, QVector<Karne4Gpa> *out)
{
    out->clear();
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    const QString sql = QStringLiteral("SELECT AKTYIL, DONEM, KRETOP, AOTOP, DGANO, AGANO, MGANO FROM ogr.gano WHERE %1 ORDER BY AKTYIL, DONEM")
                            .arg(studentWhere);
    db::Cursor cur = c.db->query(sql, s.binds());
    db::Status st;
    while ((st = cur.next()).ok()) {
        Karne4Gpa g;
        g.AKTYIL = intOf(cur.value(0));
        g.DONEM = intOf(cur.value(1));
        g.KRETOP = decimalOf(cur.value(2), 2);
        g.AOTOP = decimalOf(cur.value(3), 2);
        g.DGANO = decimalOf(cur.value(4), 2);
        g.AGANO = decimalOf(cur.value(5), 2);
        g.MGANO = decimalOf(cur.value(6), 2);
        out->append(g);
    }
    if (st.code != db::NoMoreRows) {
        reportReadFailure(c, QStringLiteral("ogr.gano"), sql, st);
        out->clear();
        return st;
    }
    return db::Status::success();
}

db::Status SINIFYUK(Context &c, const QString &department, int sinif, int entryYear, QVector<Karne4ClassEntry> *out)
{
    out->clear();
    std::vector<students::ClassListStudent> rows;
    const db::Status st = students::readClassList(c, {department.left(4), sinif, entryYear}, &rows);
    if (!st.ok())
        return st;
    // By entry year and sequence across the departments of the equivalence group.
    std::stable_sort(rows.begin(), rows.end(), [](const students::ClassListStudent &a, const students::ClassListStudent &b) {
        // The number holds the entry year in characters 1 to 4 and the sequence in 9 to 11, with
        // unit and department between. 20050304007 therefore comes before 20050301012, since 007
        // precedes 012. Text comparison is enough because both parts have a fixed width.
        const QStringView x(a.OGRNO), y(b.OGRNO);
        const int byYear = x.left(4).compare(y.left(4));
        return byYear != 0 ? byYear < 0 : x.mid(8, 3) < y.mid(8, 3);
    });
    // Counted after the sort, so the numbers run from 1 in the order shown.
    int num = 0;
    for (const students::ClassListStudent &r : rows)
        out->append({++num, r.OGRNO, (r.OGRADI + u' ' + r.OGRSOY).left(30)});
    return db::Status::success();
}

Karne4Names namesFor(Context &c, const QString &typed)
{
    const QString no = typed.trimmed();
    // The access check is reached only with a valid number, and the fixed positions used below
    // depend on that too: characters 5 and 6 are the unit, 7 and 8 the department.
    if (!ogris::studentNumberMessage(no).isEmpty() || !grading::canReachStudent(c, no))
        return {};
    return {rtrim(ogradsoyadbul(c, no)), rtrim(biradibul(c, no.mid(4, 2))), rtrim(boladibul(c, no.mid(4, 2), no.mid(6, 2)))};
}

// An empty answer alone does not prove a load: a failed read answers no message either. The caller
// has to look at *st or at card->loaded() to tell the two apart.
QString loadStudent(Context &c, const QString &typed, const Karne4Exclusion &ex, Karne4Card *card, db::Status *st)
{
    *card = Karne4Card();
    if (st)
        *st = db::Status::success();
    const QString no = typed.trimmed();
    if (const QString msg = ogris::studentNumberMessage(no); !msg.isEmpty())
        return msg;
    if (!grading::canReachStudent(c, no))
        return rtrim(c.kul.GIRISADI) + QStringLiteral("Bu öğrenciye erişemezsiniz.");
    const QString sta = ogrstabul(c, no);
    if (sta == u"D" || sta == u"S" || sta == u"A")
        return sta + QStringLiteral(" Öğrenci Kayıtlı Durumda değil");

    // Filled aside and moved at the end, so a read that fails halfway leaves the caller's card in
    // the empty state set above.
    Karne4Card loaded;
    loaded.OGR_NUM = no;
    const Karne4Names names = namesFor(c, no);
    loaded.AD_SOY = names.AD_SOY;
    loaded.FAK_ADI = names.FAK_ADI;
    loaded.BOL_ADI = names.BOL_ADI;
    // This flag decides both whether DERSYUK reads the article-44 results and which column layout
    // the printout and the workbook use.
    loaded.article44 = codeNumber(rtrim(kaysekbul(c, no))) == 8;
    db::Status s = DERSYUK(c, no, ex, loaded.article44, &loaded.courses);
    if (s.ok())
        s = GANOLSTYUK(c, no, &loaded.gpas);
    if (!s.ok()) {
        if (st)
            *st = s;
        return {};
    }
    *card = std::move(loaded);
    return {};
}

} // namespace ogris::transcripts
