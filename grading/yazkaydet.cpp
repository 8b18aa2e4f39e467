/*
 * Writes a summer evaluation list to the database and to a text file. createCourseRows copies the
 * list into `saved` and fills YIL and DONEM of the + entries it writes rows for; storeSummerRows
 * builds its keys from those two fields, so for such entries it needs that copy. Entries are read
 * back from a spool that can fail while it is read, which is why failed() is asked after at() and
 * not before. The saves put their counts and messages into a SummerSaveReport, and skippedMessage
 * turns its skipped list into one closing text.
 */
#include "grading/yazkaydet.h"

#include "db/rowupdate.h"
#include "db/values.h"
#include "keys/keys.h"
#include "readall.h"
#include "grading/marks.h"
#include "interaction.h"
#include "report/pictures.h"
#include "settings.h"

#include <algorithm>

namespace ogris::grading {

using db::decimalOf;
using db::intOf;
using db::textOf;

using namespace summer;

// ------------------------------------------------------------------ the saves

namespace summer {

db::Record newCourseRow(Context &c, bool minor, const StudentNumber &no, const CourseCode &course, int year, int term, SummerWriter who)
{
    db::Record r = blankRecord(*c.db, courseTable(minor));
    GradeKey{no, year, term, course}.setInto(r);
    const QDateTime now = c.clock.now();
    r.set(QStringLiteral("KAYITTAR"), now.date()).set(QStringLiteral("TNOTTARIH"), now.date());
    // The time is rebuilt from hour, minute and second, which drops the milliseconds: 14:05:09.731
    // is stored as 14:05:09.
    r.set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
    r.set(QStringLiteral("ILKDUR"), QStringLiteral("I"));
    r.set(QStringLiteral("NUMBASNOT"), 1);
    r.set(QStringLiteral("TEKNOT"), QStringLiteral("0"));
    const QString stamp = QStringLiteral("YAZOK-") + login(c);
    r.set(QStringLiteral("USERNAME"), fitColumn(r, QStringLiteral("USERNAME"), who == SummerWriter::Outside ? QStringLiteral("YAZOK") : stamp));
    r.set(QStringLiteral("TUSR"), fitColumn(r, QStringLiteral("TUSR"), stamp));
    r.set(QStringLiteral("ISLEM"), QStringLiteral("E"));
    r.set(QStringLiteral("LOG"), fitColumn(r, QStringLiteral("LOG"),
                                           addLog(c, who == SummerWriter::Outside ? QStringLiteral("YAZOKDIS(derskaydet)")
                                                                                  : QStringLiteral("YAZOKULU(derskaydet)"))));
    return r;
}

// Begin, write and commit form a chain in which each step runs only after the one before
// succeeded, so the returned status is that of the first step that failed. It opens a transaction
// of its own and is therefore not for use inside the callbacks of writeInGroups, which already run
// in one.
db::Status addAlone(Context &c, const db::Record &r, db::RowUpdate *add)
{
    db::Transaction t(*c.db);
    db::Status st = t.begin();
    bool written = false;
    if (st.ok())
        st = add ? add->write(r, &written) : c.db->insert(r);
    if (st.ok())
        st = t.commit();
    if (!st.ok())
        t.rollback();
    return st;
}

QString codeText(const db::Status &st) { return QString::number(st.code); }

} // namespace summer

namespace {

// The result of writing one entry. writeInGroups takes an empty failure text as success and does
// not go by st alone: a list that cannot be read back gives a text with a default status.
struct Outcome {
    QString failure; // the message of a failed write
    db::Status st;
    bool courseRow = false;
};

// Writes entries in groups, each group in one transaction; a group with a failure is written
// again entry by entry, so that only the failing entries are left out, each failure shown.
void writeInGroups(Context &c, int count, const std::function<Outcome(int)> &write, SummerSaveReport &report,
                   const std::function<void(int)> &done)
{
    // With 250 entries the groups hold 100, 100 and 50. A larger group means fewer commits, but
    // more entries to write again when one of them fails.
    constexpr int group = 100;
    for (int from = 0; from < count; from += group) {
        const int to = std::min(count, from + group);
        {
            db::Transaction t(*c.db);
            bool ok = t.begin().ok();
            // Counted apart from the report, because a rollback takes the group's rows back; they
            // are added to it only after the commit.
            int rows = 0, updated = 0;
            for (int i = from; ok && i < to; ++i) {
                const Outcome o = write(i);
                ok = o.failure.isEmpty();
                rows += o.st.ok() && ok ? 1 : 0;
                updated += o.courseRow ? 1 : 0;
            }
            if (ok && t.commit().ok()) {
                report.stored += rows;
                report.updated += updated;
                for (int i = from; i < to; ++i)
                    done(i);
                continue;
            }
            t.rollback();
        }
        // The rollback also undid the good entries of the group, so all of them are written again,
        // now with a transaction each: if one of 100 fails, the other 99 are still stored. `write`
        // can thus run twice for the same entry and must not carry results from one call to the
        // next.
        for (int i = from; i < to; ++i) {
            db::Transaction t(*c.db);
            db::Status st = t.begin();
            Outcome o = st.ok() ? write(i) : Outcome{QStringLiteral("Kayıt yapılamadı."), st};
            if (o.failure.isEmpty() && !(st = t.commit()).ok())
                o = {QStringLiteral("Kayıt yapılamadı."), st};
            if (o.failure.isEmpty()) {
                ++report.stored;
                report.updated += o.courseRow ? 1 : 0;
            } else {
                t.rollback();
                showFailure(o.failure, o.st);
                report.failures << o.failure;
            }
            done(i);
        }
    }
}

} // namespace

namespace {

// Whether the list could not be read back whole: then said, and its rest is not stored.
bool unreadable(const SummerEntries &entries, SummerSaveReport &out)
{
    if (!entries.failed())
        return false;
    const QString m = engine::spoolReadFailure(entries.error());
    ui().message(m);
    out.failures << m;
    return true;
}

} // namespace

// Entries reach `saved` in the order of the list, whichever way the loop goes on: unchanged when
// they have no + or no target, otherwise with the new YIL and DONEM. If the list fails midway,
// `saved` holds just the entries before that point, and the course rows already added stay, since
// each was committed by itself.
SummerSaveReport createCourseRows(Context &c, const SummerEntries &entries, SummerEntries *saved, int year, bool minor, SummerWriter who,
                                  const RunProgress &progress)
{
    SummerSaveReport out;
    int done = 0;
    db::RowUpdate add(*c.db, db::RowUpdate::Insert, courseTable(minor));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SummerEntry e = entries.at(i);
        if (unreadable(entries, out))
            break;
        if (e.ST.trimmed() != QLatin1String("+")) {
            saved->append(std::move(e));
            continue;
        }
        if (!e.hasTarget()) {
            out.skipped << e.OGR_NUM + QStringLiteral(" - ") + e.DERKOD;
            saved->append(std::move(e));
            continue;
        }
        const QString kept = e.OGR_NUM + QStringLiteral(" - ") + e.DERKOD;
        const CourseCode target = CourseCode::fromTextLenient(e.DERKOD);
        // Set before the write and kept whatever its result, because storeSummerRows later looks
        // for the course row under this year and term.
        e.YIL = year;
        e.DONEM = summerCourseTerm(target.DKOD);
        const db::Status st = addAlone(c, newCourseRow(c, minor, StudentNumber::fromTextLenient(e.OGR_NUM), target, e.YIL, e.DONEM, who), &add);
        if (st.ok()) {
            ++out.created;
        } else {
            const QString m = QStringLiteral("1Hata Kodu: ") + codeText(st) + QStringLiteral(" - ") + kept;
            showFailure(m, st);
            out.failures << m;
        }
        saved->append(std::move(e));
        if (progress)
            progress({QString(), ++done, 0});
    }
    return out;
}

// Works in two passes: the first reads the whole list and keeps the indexes of the entries with a
// target, the second writes those through writeInGroups. A list that breaks off is therefore
// noticed before anything is written, and only indexes are held between the passes.
SummerSaveReport storeSummerRows(Context &c, const SummerEntries &entries, bool minor, SummerWriter who, const RunProgress &progress)
{
    SummerSaveReport out;
    QList<int> todo;
    for (int i = 0; i < entries.size(); ++i) {
        const SummerEntry &e = entries.at(i);
        if (e.hasTarget())
            todo << i;
        else
            out.skipped << e.OGR_NUM + QStringLiteral(" - ") + e.DERKOD;
    }
    if (unreadable(entries, out))
        return out;
    const db::TableDef *yaz = c.db->table(QStringLiteral("ogr.YAZ"));
    const db::Record yazShape(yaz);
    const bool outside = who == SummerWriter::Outside;
    const QString user = fitColumn(yazShape, QStringLiteral("USRNAME"), outside ? QStringLiteral("YAZOK") : QStringLiteral("YAZOK-") + login(c));
    const QString path = outside ? QStringLiteral("YAZOKDIS(YZKAYDET)") : QStringLiteral("YAZOKULU(YZKAYDET)");
    const QVariant today = c.db->dialect().toDb(*yaz->column(QStringLiteral("TARIH")), c.clock.today());
    const QString table = courseTable(minor);
    const db::Record rowShape(c.db->table(table));
    const QString rowLog = fitColumn(rowShape, QStringLiteral("LOG"), logText(c, path));
    const QString yazLog = fitColumn(yazShape, QStringLiteral("LOG"), addLog(c, path));
    // The run's statements, prepared once: the summer row changed by its key or added, and
    // the summer mark in the course row of the attempt.
    const QStringList keyColumns{QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"),
                                 QStringLiteral("DKOD"),   QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"),  QStringLiteral("BOLKOD"),
                                 QStringLiteral("SIRNUM")};
    // These columns followed by keyColumns fix the order of the values bound in `write`; a column
    // added here needs its value at the same place there.
    db::RowUpdate changeSummer(*c.db, QStringLiteral("ogr.YAZ"),
                               {QStringLiteral("VIZE"), QStringLiteral("FINALL"), QStringLiteral("BASNOT"), QStringLiteral("NOT4"),
                                QStringLiteral("HARFNOT"), QStringLiteral("YNOT4"), QStringLiteral("YHARFNOT"), QStringLiteral("SONUC"),
                                QStringLiteral("USRNAME"), QStringLiteral("TARIH")},
                               {}, keyColumns);
    db::RowUpdate addSummer(*c.db, db::RowUpdate::Insert, QStringLiteral("ogr.YAZ"));
    // The columns depend on the writer and the table, and `write` builds its binds with the same
    // two tests in the same order. A minor run of the calculation gives YAZ, LOG, SONDUR, NOT4,
    // HARFNOT, YHARFNOT.
    QStringList rowColumns{QStringLiteral("YAZ"), QStringLiteral("LOG")};
    if (!outside)
        rowColumns << QStringLiteral("SONDUR");
    if (minor)
        rowColumns << QStringLiteral("NOT4") << QStringLiteral("HARFNOT") << QStringLiteral("YHARFNOT");
    db::RowUpdate markCourseRow(*c.db, table, rowColumns, {}, keyColumns);

    // Runs inside the transaction of writeInGroups, so it neither commits nor rolls back. It
    // returns at the first error, and the number after yzkaydet in the message tells which
    // statement failed: 2 the change, 1 the insert, 4 the course row.
    const auto write = [&](int k) -> Outcome {
        const SummerEntry e = entries.at(todo.at(k));
        if (entries.failed())
            return {engine::spoolReadFailure(entries.error()), {}};
        const StudentNumber no = StudentNumber::fromTextLenient(e.OGR_NUM);
        const CourseCode ders = CourseCode::fromTextLenient(e.DERKOD);
        const QVariantList key{e.YIL, e.DONEM, ders.DBIRKOD, ders.DBOLKOD, ders.DKOD, no.KAYYIL, no.BIRKOD, no.BOLKOD, no.SIRNUM};
        const Decimal vize = numericValue(e.VIZE), final = numericValue(e.FINAL);
        const QString letter = fitColumn(yazShape, QStringLiteral("HARFNOT"), e.letter());
        const Decimal four = numericValue(e.NOT4);
        // The summer row: changed when it is there (its LOG kept), else added.
        bool written = false;
        // YNOT4, YHARFNOT and SONUC are reset to 0 and blank, so that no result of an earlier save
        // stays beside the new marks.
        db::Status st = changeSummer.write(QVariantList{vize.toDouble(), final.toDouble(), e.BAS_NOT.toDouble(), four.toString(2), letter,
                                                        QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), user, today}
                                               + key,
                                           &written);
        if (!st.ok())
            return {e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN") + e.DERKOD + QStringLiteral("nolu ders KAYDI.DÜZELTİLEMEDİ.(yzkaydet2)")
                        + codeText(st),
                    st};
        // No row had this key, so one is added. The GradeKey has to name the same row as `key`, or
        // a later save would not find it to change.
        if (!written) {
            db::Record r = blankRecord(*c.db, QStringLiteral("ogr.YAZ"));
            GradeKey{no, e.YIL, e.DONEM, ders}.setInto(r);
            r.set(QStringLiteral("VIZE"), vize.toDouble()).set(QStringLiteral("FINALL"), final.toDouble())
                .set(QStringLiteral("BASNOT"), e.BAS_NOT.toDouble()).set(QStringLiteral("NOT4"), QVariant::fromValue(four))
                .set(QStringLiteral("HARFNOT"), letter).set(QStringLiteral("USRNAME"), user).set(QStringLiteral("TARIH"), c.clock.today())
                .set(QStringLiteral("LOG"), yazLog);
            if (!(st = addSummer.write(r, &written)).ok())
                return {e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN ") + e.DERKOD + QStringLiteral("nolu ders KAYDI YAPILAMADI..(yzkaydet1)")
                            + codeText(st),
                        st};
        }
        // The summer mark in the course row of the attempt, when there is one.
        QVariantList binds{e.BAS_NOT.toDouble(), rowLog};
        if (!outside)
            binds << QStringLiteral("");
        if (minor)
            binds << four.toString(2) << letter << letter;
        // A missing course row is no error: the outcome is a success with courseRow false, and the
        // entry counts in stored but not in updated.
        st = markCourseRow.write(binds + key, &written);
        if (!st.ok())
            return {e.OGR_NUM + QStringLiteral(" NOLU ÖĞRENCİNİN KAYDI YAPILAMADI..(yzkaydet4)") + codeText(st), st};
        return {QString(), {}, written};
    };
    const QString saving = QStringLiteral("Öğrencilerin yaz okulu notları kaydediliyor...");
    int done = 0;
    writeInGroups(c, int(todo.size()), write, out, [&](int) {
        if (progress)
            progress({saving, ++done, int(todo.size())});
    });
    return out;
}

// Changes existing web rows and inserts none. Each entry has its own transaction, so one guest's
// failure leaves the grades of the others in place, also those written before a list fails midway.
SummerSaveReport storeGuestGrades(Context &c, const SummerEntries &entries, int year, const RunProgress &progress)
{
    SummerSaveReport out;
    const db::Record shape(c.db->table(QStringLiteral("ogr.yazwebders")));
    int done = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SummerEntry e = entries.at(i);
        if (unreadable(entries, out))
            break;
        db::Transaction t(*c.db);
        int affected = 0;
        db::Status st = t.begin();
        if (st.ok())
            st = c.db->execRepeated(QStringLiteral("UPDATE ogr.yazwebders SET NOT4 = ?, HARFNOT = ?, NUMBASNOT = ? WHERE RTRIM(OGRNO) = ? "
                                                   "AND AKTYIL = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DALTKOD = 0 AND DKOD = ? AND DISUNIVER = ?"),
                                    {numericValue(e.NOT4).toString(2), fitColumn(shape, QStringLiteral("HARFNOT"), e.letter()),
                                     e.BAS_NOT.toDouble(), rtrim(e.OGR_NUM), year, e.DBIRKOD, e.DBOLKOD, e.DKOD, QStringLiteral("E")},
                                    &affected);
        // An UPDATE that matches no row still succeeds, so only the row count tells a missing
        // guest row from a stored grade.
        if (st.ok() && affected == 0) {
            t.rollback();
            const QString m = rtrim(e.OGR_NUM) + QStringLiteral(" nolu öğrenci kaydına yazwebders tablosunda ulaşılamadı...(derskaydetdis)");
            ui().message(m);
            out.failures << m;
        } else if (st.ok() && (st = t.commit()).ok()) {
            ++out.stored;
        } else {
            // Reached when begin, the update or the commit failed; the condition above assigns the
            // commit's result to st, so the message carries the right code.
            t.rollback();
            const QString m = QStringLiteral("1Hata Kodu: ") + codeText(st) + QStringLiteral(" - ") + e.OGR_NUM + QStringLiteral(" - ") + e.DERKOD;
            showFailure(m, st);
            out.failures << m;
        }
        if (progress)
            progress({QString(), ++done, int(entries.size())});
    }
    return out;
}

QString skippedMessage(const SummerSaveReport &r)
{
    if (r.skipped.isEmpty())
        return {};
    // A student and course skipped twice are named once, at the place of their first appearance.
    QStringList unique;
    for (const QString &s : r.skipped)
        if (!unique.contains(s))
            unique << s;
    return QStringLiteral("Hedef dersi bulunamayan (y) şu kayıtlar kaydedilmedi:\n") + unique.join(QLatin1Char('\n'));
}

// ------------------------------------------------------------------ the course-list file

QByteArray courseListBytes(const SummerEntries &entries)
{
    textfile::FixedWidthWriter out{QString(), QString()};
    using textfile::fitted;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const SummerEntry &e = entries.at(i);
        if (e.ST.trimmed() != QLatin1String("+"))
            continue;
        // The course code goes out twice: in parts, as in "05 12  101", and whole as the last
        // item. mid(6, 2) picks the letter from a text such as "3.50 (BA)", where six characters
        // stand before BA; the value part must therefore stay four characters wide.
        const QStringList items{
            QStringLiteral("+"),
            fitted(e.OGR_NUM, 15),
            rtrim(e.AD_SOY).left(30),
            report::zeroPadded(e.DBIRKOD, 2) + QLatin1Char(' ') + report::zeroPadded(e.DBOLKOD, 2) + QStringLiteral("  ") + report::zeroPadded(e.DKOD, 3),
            fitted(e.DERSAD, 100),
            fitted(e.VIZE, 3),
            fitted(e.FINAL, 3),
            QString::number(e.BAS_NOT.rounded(0).toLongLong()),
            fitted(e.NOT4, 4),
            fitted(e.HARF_NOT.mid(6, 2), 2),
            fitted(e.DERKOD, 7),
        };
        out.field(items.join(QLatin1Char(',')), 250).endLine();
    }
    return out.bytes();
}

textfile::WriteResult writeCourseList(Context &c, const SummerEntries &entries)
{
    const QByteArray bytes = courseListBytes(entries);
    // A read failure shows only once the bytes are built, so it is checked here, before the file
    // is touched.
    if (entries.failed()) {
        textfile::WriteResult r;
        r.error = engine::spoolReadFailure(entries.error());
        return r;
    }
    textfile::WriteResult r = textfile::writeWhole(c.settings.exportFolder, QStringLiteral("derslist"), bytes);
    r.records = int(bytes.count('\n'));
    return r;
}

} // namespace ogris::grading
