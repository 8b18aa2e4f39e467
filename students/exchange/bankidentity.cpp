/*
 * Turns student rows into fixed-width bank records and writes them, with photo copies, into the
 * bank folder. The query functions gather rows for a caller, who passes them to send; sendUnit
 * reads its own rows slice by slice. Both end in writeList, which pulls students through a
 * callback, so one body serves a list in memory and a running query. A line joins the file only
 * once that student's photo copy is in place. SendResult gathers the counts and the left-out
 * numbers on the way, and sendMessage turns those numbers into text.
 */
#include "students/exchange/bankidentity.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>

namespace ogris::students::bankid {

namespace {

const QString identityTable = QStringLiteral("ogr.KIMLIK1");

// The identity columns a record and the picked list use; the rest of the row stays empty.
const QString identityColumns = QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, BABAADI, DOGTAR, DOGYERAD, ABDADI, "
                                               "LISECIKBEL, YABDIL3, OGRSNF, TCKIMLIKNO");

// Running out of rows is the normal end and becomes success; rows read before a failure stay in
// *out.
db::Status readAll(Context &c, const QString &sql, const QVariantList &binds, QList<db::Record> *out)
{
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(c.db->table(identityTable));
    db::Status st;
    while ((st = cur.next(row)).ok())
        out->append(row);
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The units and the department names the records need, each read in one query.
struct Lookups {
    QHash<int, UnitRow> units;
    QHash<QPair<int, int>, QString> departments;
};

db::Status readLookups(Context &c, Lookups *l)
{
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKODU, OTIP, SURE FROM ogr.FAKULTE1"));
        db::Status st;
        // OTIP is trimmed because record compares it with exactly "E": a padded value would put
        // the department's name where ABDADI belongs.
        while ((st = cur.next()).ok())
            l->units.insert(cur.value(0).toInt(), {cur.value(1).toString().trimmed(), cur.value(2).toInt()});
        if (st.code != db::NoMoreRows)
            return st;
    }
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1"));
    db::Status st;
    while ((st = cur.next()).ok())
        l->departments.insert({cur.value(0).toInt(), cur.value(1).toInt()}, rtrim(cur.value(2).toString()));
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// A copy of the list's own: "<11 digits>.JPG", in any case.
bool isPhotoCopy(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[0-9]{11}\\.jpg$"), QRegularExpression::CaseInsensitiveOption);
    return re.match(name).hasMatch();
}

// Copies the photo to <folder>/<number>.JPG through a temporary name, replacing an older copy.
bool copyPhoto(const QString &from, const QString &folder, const QString &number)
{
    const QDir dir(folder);
    const QString target = dir.filePath(number + QStringLiteral(".JPG"));
    const QString temp = dir.filePath(QStringLiteral(".") + number + QStringLiteral(".JPG.part"));
    // QFile::copy does not overwrite, so a partial file left by an interrupted run has to go
    // first, or copying this photo would keep failing.
    QFile::remove(temp);
    if (!QFile::copy(from, temp))
        return false;
    // QFile::rename does not overwrite either. The old copy goes only now, when the new one lies
    // complete beside it.
    if (QFileInfo::exists(target) && !QFile::remove(target)) {
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

} // namespace

QString record(const db::Record &k, const UnitRow &unit, const QString &departmentName, const BankIdentitySettings &table,
               Writer writer, bool *known)
{
    const StudentNumber n = StudentNumber::fromRecord(k);
    const auto entry = table.units.constFind(n.BIRKOD);
    if (known)
        *known = entry != table.units.cend();
    if (entry == table.units.cend())
        return {};
    QString branch = entry->branch.trimmed();
    // The unit's own branch wins; otherwise KAYYIL decides, so 2000 takes branchBefore2001 and
    // 2001 takes branchFrom2001.
    if (branch.isEmpty())
        branch = n.KAYYIL < 2001 ? table.branchBefore2001 : table.branchFrom2001;
    QString state;
    // The picked list takes LISECIKBEL as stored; the whole-unit list derives the state from
    // YABDIL3, where X becomes Y and other values a blank.
    if (writer == Writer::Picked)
        state = k.text(QStringLiteral("LISECIKBEL"));
    else
        state = k.text(QStringLiteral("YABDIL3")) == u"X" ? QStringLiteral("Y") : QString();
    const QDate born = k.value(QStringLiteral("DOGTAR")).toDate();
    using textfile::fitted;
    // Order and widths are the format: 11+14+16+15+10+15+20+20+11+1+4+1+1+11 = 150. The first nine
    // fill positions 1 to 132, which puts the state on 133, the branch on 134-137 and TCKIMLIKNO
    // on 140-150. Changing one width shifts what follows, and so would leaving out an invalid
    // birth date, hence its ten blanks.
    return fitted(n.text(), 11) + fitted(k.text(QStringLiteral("OGRADI")), 14) + fitted(k.text(QStringLiteral("OGRSOY")), 16)
           + fitted(k.text(QStringLiteral("BABAADI")), 15) + fitted(born.isValid() ? born.toString(QStringLiteral("dd/MM/yyyy")) : QString(), 10)
           + fitted(k.text(QStringLiteral("DOGYERAD")), 15) + fitted(entry->shortName, 20)
           + fitted(unit.OTIP == u"E" ? k.text(QStringLiteral("ABDADI")) : departmentName, 20) + fitted(QString(), 11)
           + fitted(state, 1) + fitted(branch, 4) + fitted(QString::number(k.integer(QStringLiteral("OGRSNF"))), 1)
           + fitted(QString::number(unit.SURE), 1) + fitted(k.text(QStringLiteral("TCKIMLIKNO")), 11);
}

db::Status departmentStudents(Context &c, int birkod, int bolkod, QList<db::Record> *out)
{
    out->clear();
    // A BIRKODU above 0 ties the user to that unit: with 5, asking for unit 7 succeeds with an
    // empty list and runs no query.
    if (c.kul.BIRKODU > 0 && birkod != c.kul.BIRKODU)
        return db::Status::success();
    return readAll(c, QStringLiteral("SELECT ") + identityColumns + QStringLiteral(" FROM ogr.KIMLIK1 WHERE BIRKOD = ? AND BOLKOD = ? AND OGRSTA = ? ORDER BY KAYYIL, SIRNUM"),
                   {birkod, bolkod, QStringLiteral("K")}, out);
}

// Reads each department concerned once and picks from those rows in memory: 40 numbers from 3
// departments cost 3 queries. Numbers that do not parse or are not found drop out without an
// error, and a number given twice comes back twice.
db::Status pickedStudents(Context &c, const QStringList &numbers, QList<db::Record> *out)
{
    out->clear();
    QMap<QPair<int, int>, bool> departments;
    for (const QString &no : numbers)
        if (const auto n = StudentNumber::parse(no))
            departments.insert({n->BIRKOD, n->BOLKOD}, true);
    QHash<QString, db::Record> found;
    for (auto it = departments.cbegin(); it != departments.cend(); ++it) {
        QList<db::Record> rows;
        // Going through departmentStudents applies the user's unit limit here too. A failed read
        // returns before the first append, so *out stays empty.
        const db::Status st = departmentStudents(c, it.key().first, it.key().second, &rows);
        if (!st.ok())
            return st;
        for (const db::Record &r : std::as_const(rows))
            found.insert(StudentNumber::fromRecord(r).text(), r);
    }
    for (const QString &no : numbers)
        if (found.contains(no.trimmed()))
            out->append(found.value(no.trimmed()));
    return db::Status::success();
}

db::Status unitStudents(Context &c, int unit, QList<db::Record> *out)
{
    out->clear();
    if (c.kul.BIRKODU > 0 && unit != c.kul.BIRKODU)
        return db::Status::success();
    return readAll(c, QStringLiteral("SELECT ") + identityColumns + QStringLiteral(" FROM ogr.KIMLIK1 WHERE OGRSTA = ? AND BIRKOD = ? ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM"),
                   {QStringLiteral("K"), unit}, out);
}

namespace {

// The students of a list one at a time, in order, to `each`, which answers false to stop;
// the read's failure, if any.
using StudentVisit = std::function<bool(const db::Record &)>;
using StudentSource = std::function<db::Status(const StudentVisit &each)>;

// Writes the list of the students `source` gives: each student's record is made, his photo
// copied and the record written into the file as they come, a slice of lines at a time,
// so nothing of the list is held. The file is a save file put in place at the end: a
// failure or a stop leaves the old file as it was.
SendResult writeList(Context &c, Writer writer, bool append, const StudentSource &source, const StudentSeen &seen)
{
    SendResult r;
    const QString folder = c.settings.bankFolder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        r.refusal = textfile::missingFolderMessage(folder);
        return r;
    }
    Lookups l;
    if (!(r.status = readLookups(c, &l)).ok())
        return r;

    QFile old(QDir(folder).filePath(fileName));
    // Opened before the new file is begun, so an unreadable old list ends the run early. Without
    // append, or with no old file, it stays closed and the copying below is skipped.
    if (append && old.exists() && !old.open(QIODevice::ReadOnly)) {
        r.file.path = old.fileName();
        r.file.error = textfile::fileErrorText(old.fileName(), textfile::FileAccess::Read, old.errorString());
        return r;
    }
    // Eleven digits overflow a 32-bit int but fit qint64. Leading zeros are lost here and in the
    // clean-up's comparison alike, so the two still match.
    QList<qint64> kept; // the numbers written, as whole numbers (sorted before they are looked up)
    QString readError; // the old file could not be read
    r.file = textfile::writeWhole(folder, fileName, [&](QIODevice &file, QString *error) {
        QByteArray lines;
        const auto flush = [&] {
            if (file.write(lines) != lines.size()) {
                *error = file.errorString();
                return false;
            }
            lines.clear();
            return true;
        };
        if (old.isOpen()) {
            // The records of the existing file first, ended by a line end.
            char last = '\n';
            while (!old.atEnd()) {
                lines = old.read(1 << 16);
                if (lines.isEmpty())
                    break;
                last = lines.isEmpty() ? last : lines.back();
                if (!flush())
                    return false;
            }
            if (old.error() != QFileDevice::NoError) {
                readError = textfile::fileErrorText(old.fileName(), textfile::FileAccess::Read, old.errorString());
                *error = old.errorString();
                return false;
            }
            // An old file whose last line has no line end gets one, or the first new record would
            // run on from it. An empty old file leaves `last` at its starting value and adds
            // nothing.
            if (last != '\n')
                lines = "\r\n";
        }
        bool writing = true;
        // A source that is told to stop still reports success, so the reason is kept elsewhere:
        // `writing` for a failed write, r.stopped for a stop asked by `seen`.
        r.status = source([&](const db::Record &k) {
            const StudentNumber n = StudentNumber::fromRecord(k);
            const QString no = n.text();
            bool known = false;
            // Codes absent from the lookups give a default UnitRow or an empty name. Only the
            // settings' table decides `known`, so such a student can still get a record, with 0 as
            // SURE.
            const QString line = record(k, l.units.value(n.BIRKOD), l.departments.value({n.BIRKOD, n.BOLKOD}), c.settings.bankIdentity,
                                        writer, &known);
            // The tests below form one chain that ends at the first failure, so a student left out
            // is named in one list only.
            Fate fate = Fate::Written;
            if (!known) {
                r.unknownUnits << no;
                fate = Fate::UnknownUnit;
            } else if (const QString photo = photoFile(c.settings.photoFolder, n); photo.isEmpty()) {
                r.missingPhotos << no;
                fate = Fate::MissingPhoto;
            } else if (!copyPhoto(photo, folder, no)) {
                r.failedCopies << no;
                fate = Fate::FailedCopy;
            } else {
                lines += textfile::encodeCp1254(textfile::fitted(line, 150));
                lines += "\r\n";
                kept << no.toLongLong();
                ++r.written;
                // 152 is a record of 150 plus CR LF, so the buffer goes out at 60,800 bytes, about
                // every 400 students.
                if (lines.size() >= 400 * 152 && !(writing = flush()))
                    return false;
            }
            if (seen && !seen(k, fate)) {
                r.stopped = true;
                return false;
            }
            return true;
        });
        if (!writing)
            return false;
        if (!r.status.ok()) {
            *error = r.status.text;
            return false;
        }
        if (r.stopped) {
            *error = QStringLiteral("stopped");
            return false;
        }
        return flush();
    });
    // The fault lies in the old file, so its path and reason replace what was reported for the new
    // one.
    if (!readError.isEmpty()) {
        r.file.path = old.fileName();
        r.file.error = readError;
    }
    // The status or the stop tells the story alone; the error set inside the callback served only
    // to abandon the write.
    if (!r.status.ok() || r.stopped)
        r.file = {};
    r.file.records = r.written;
    if (r.file.ok && !append) {
        // The list starts afresh: the photo copies of an earlier list go (the folder is
        // walked, not listed whole: it holds a copy per student of the list).
        std::sort(kept.begin(), kept.end());
        // Names are gathered first and removed after the walk, so the folder does not change under
        // the iterator.
        QStringList gone;
        for (QDirIterator it(folder, QDir::Files); it.hasNext();) {
            const QString f = QFileInfo(it.next()).fileName();
            if (isPhotoCopy(f) && !std::binary_search(kept.cbegin(), kept.cend(), f.left(11).toLongLong()))
                gone << f;
        }
        for (const QString &f : std::as_const(gone))
            QFile::remove(QDir(folder).filePath(f));
    }
    return r;
}

} // namespace

SendResult send(Context &c, const QList<db::Record> &students, Writer writer, bool append)
{
    return writeList(c, writer, append, [&students](const StudentVisit &each) {
        for (const db::Record &k : students)
            if (!each(k))
                break;
        return db::Status::success();
    }, {});
}

SendResult sendUnit(Context &c, int unit, const StudentSeen &seen, int slice)
{
    // The list is still written, with no records; as no number is kept, the photo copies of an
    // earlier list go too.
    if (c.kul.BIRKODU > 0 && unit != c.kul.BIRKODU)
        return writeList(c, Writer::WholeUnit, false, [](const StudentVisit &) { return db::Status::success(); }, seen);
    return writeList(c, Writer::WholeUnit, false, [&](const StudentVisit &each) {
        // Slice after slice by the list's order, each starting after the last student of
        // the slice before.
        const QString sql = QStringLiteral("SELECT ") + identityColumns
                            + QStringLiteral(" FROM ogr.KIMLIK1 WHERE OGRSTA = ? AND BIRKOD = ? AND (BOLKOD, KAYYIL, SIRNUM) > (?, ?, ?)"
                                             " ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM LIMIT ?");
        db::Record row(c.db->table(identityTable));
        int bolkod = -1, kayyil = -1, sirnum = -1;
        for (;;) {
            // Continuing after the last key, not at a row offset, means students added or removed
            // between two slices cannot shift others into being skipped or read twice. The first
            // round starts from -1, below codes of 0 and up.
            db::Cursor cur = c.db->query(sql, {QStringLiteral("K"), unit, bolkod, kayyil, sirnum, slice});
            int rows = 0;
            db::Status st;
            while ((st = cur.next(row)).ok()) {
                ++rows;
                const StudentNumber n = StudentNumber::fromRecord(row);
                bolkod = n.BOLKOD;
                kayyil = n.KAYYIL;
                sirnum = n.SIRNUM;
                if (!each(row))
                    return db::Status::success();
            }
            if (st.code != db::NoMoreRows)
                return st;
            // A short slice is the last: 850 students come as 400, 400 and 50, while 800 need a
            // third query that finds none. slice must be above 0, or this test could not end the
            // loop.
            if (rows < slice)
                return db::Status::success();
        }
    }, seen);
}

// Covers the left-out students only, not a failed read, a refusal or a file error; the text is
// empty when nobody was left out.
QString sendMessage(const SendResult &r)
{
    QStringList lines;
    for (const QString &no : r.missingPhotos)
        lines << QStringLiteral("RESIM YOK") + no;
    if (!r.unknownUnits.isEmpty())
        lines << QStringLiteral("Birimi banka tablosunda olmayan öğrenciler: ") + r.unknownUnits.join(QStringLiteral(", "));
    if (!r.failedCopies.isEmpty())
        lines << QStringLiteral("Resmi kopyalanamayan öğrenciler: ") + r.failedCopies.join(QStringLiteral(", "));
    return lines.join(QLatin1Char('\n'));
}

} // namespace ogris::students::bankid
