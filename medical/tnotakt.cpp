#include "medical/tnotakt.h"

#include "db/database.h"
#include "db/record.h"
#include "db/rowupdate.h"
#include "engine/update.h"
#include "lookups.h"
#include "medical/grades.h"

#include <QFileInfo>
#include <algorithm>
#include <QHash>
#include <QMap>
#include <QSet>

namespace ogris::medical::tnotakt {

const QList<RecordField> recordFields = {
    {"SINKOD", 1, 7},  {"OGRNO", 8, 11}, {"NOT1", 19, 4}, {"NOT2", 23, 4}, {"NOT3", 27, 4},
    {"NOT4", 31, 4},   {"NOT5", 35, 4},  {"NOT6", 39, 4}, {"NOT7", 43, 4}, {"NOT8", 47, 4},
    {"NOT9", 51, 4},   {"NOTT", 55, 4},  {"NOTU", 59, 4}, {"NOTC", 63, 4},
};

namespace {

bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

qint64 numberKey(int kayyil, int birkod, int bolkod, int sirnum)
{
    return qint64(kayyil) * 10000000 + qint64(birkod) * 100000 + qint64(bolkod) * 1000 + sirnum;
}

int digitAt(const QString &name, int position)
{
    const QChar ch = position <= name.size() ? name.at(position - 1) : QChar();
    return ch.isDigit() && ch.unicode() < 128 ? ch.digitValue() : -1;
}

} // namespace

bool parse(const textfile::Line &l, Record *out, QString *fault)
{
    const QString no = l.field(8, 11);
    if (!allDigits(no)) {
        *fault = l.fault(QStringLiteral("Öğrenci numarası"), QStringLiteral("11 rakam olmalı"));
        return false;
    }
    Record &r = *out;
    r.line = l.number;
    r.OGRNO = no;
    r.KAYYIL = no.left(4).toInt();
    r.BIRKOD = no.mid(4, 2).toInt();
    r.BOLKOD = no.mid(6, 2).toInt();
    r.SIRNUM = no.mid(8, 3).toInt();
    r.NOTU = l.field(59, 4).trimmed();
    r.NOTC = l.field(63, 4).trimmed();
    return true;
}

NamePreset presetOf(const QString &fileName)
{
    NamePreset p;
    p.phase = std::max(0, digitAt(fileName, 6));
    const int tens = digitAt(fileName, 8), ones = digitAt(fileName, 9);
    p.committee = tens < 0 ? 0 : ones < 0 ? tens : tens * 10 + ones;
    return p;
}

namespace {

// The records written together: the file's students and the committee's rows of them are
// read once per batch, so that what is kept follows what is written, not the file's size.
constexpr qsizetype batchSize = 1000;

} // namespace

Result import(Context &c, const QString &path, int year, int phase, int committee, const std::function<void(const Progress &)> &progress)
{
    Result r;
    if (year <= 0 || phase <= 0 || committee <= 0) {
        r.refusal = selectionText;
        return r;
    }
    // The whole file is checked first, keeping nothing of it: a faulty line refuses it.
    const QString nothingWritten = QStringLiteral("hiçbir kayıt yazılmadı");
    {
        textfile::LineAccount check(path);
        const textfile::ReadResult read = textfile::readLines(path, layout, check, [&](const textfile::Line &l) {
            Record rec;
            QString fault;
            if (!parse(l, &rec, &fault))
                check.refuse(fault);
        });
        r.lines = check.read();
        if (!(r.refusal = textfile::refusalOf(read, check, nothingWritten)).isEmpty())
            return r;
    }
    db::Database &db = *c.db;
    const db::TableDef *t = db.table(QStringLiteral("ogr.KOMNOT1"));

    // The audit columns, stamped once for the whole file.
    const auto stampOf = [&](QChar islem) {
        db::Record s(t);
        engine::stamp(s, c, islem, QStringLiteral("TNOTAKT"));
        return s;
    };
    const db::Record changeStamp = stampOf(QLatin1Char('D'));
    // A new row starts from the committee's values and the stamp, set and converted once.
    db::Record fresh = stampOf(QLatin1Char('E'));
    fresh.set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase).set(QStringLiteral("KOMNO"), committee);
    const auto at = [t](const char *column) { return t->columnIndex(QLatin1String(column)); };
    const int iKayyil = at("KAYYIL"), iBirkod = at("BIRKOD"), iBolkod = at("BOLKOD"), iSirnum = at("SIRNUM"), iGrade = at("NUMBASNOT"),
              iLetter = at("CHABASNOT"), iResult = at("SONUC");
    const QList<int> stampColumns = {at("USERNAME"), at("OTARIH"), at("ISLEM")};
    ResultRule rule(c, year);
    // The run's statements, prepared once for the file: a new row with every column (the
    // committee's and the stamp's values set once, the student's and the grade's per
    // record), a stored row written again while every column outside its key holds what was
    // read (as update() checks a row read whole), and a row this file added written again by
    // its key.
    const QString table = t->qualifiedName();
    const QStringList others = db::RowUpdate::columnsOutsideKey(db, table);
    db::RowUpdate add(db, db::RowUpdate::Insert, table);
    db::RowUpdate change(db, table, others, others);
    db::RowUpdate replace(db, table, others, {});
    QVariantList values;
    for (int i = 0; i < t->columns.size(); ++i)
        values << fresh.value(i);

    // Writes a batch of records inside the file's transaction; false when a read or a write
    // failed (r.status).
    Progress shown;
    textfile::LineAccount account(path);
    const auto write = [&](const QList<Record> &records) {
        // The batch's students and the committee's rows of them, read by the leading part of
        // their keys: one range of sequence numbers per entry year, unit and department. A
        // student's identity row is looked up by its key columns alone (the key's index
        // answers it); the name the window shows is read for the record it shows. The rows
        // read see those the earlier batches wrote.
        struct Range {
            int low = 0, high = 0;
        };
        QMap<qint64, Range> ranges; // entry year, unit and department -> sequence numbers
        for (const Record &rec : records) {
            const qint64 group = numberKey(rec.KAYYIL, rec.BIRKOD, rec.BOLKOD, 0);
            auto it = ranges.find(group);
            if (it == ranges.end())
                ranges.insert(group, {rec.SIRNUM, rec.SIRNUM});
            else
                *it = {std::min(it->low, rec.SIRNUM), std::max(it->high, rec.SIRNUM)};
        }
        // Students with an identity row, each with the record that added its row in this
        // batch (-1 until one does).
        QHash<qint64, qsizetype> known;
        QHash<qint64, db::Record> stored;
        for (auto g = ranges.cbegin(); g != ranges.cend(); ++g) {
            const int kayyil = int(g.key() / 10000000), birkod = int(g.key() / 100000 % 100), bolkod = int(g.key() / 1000 % 100);
            const QVariantList binds{kayyil, birkod, bolkod, g->low, g->high};
            {
                db::Cursor cur = db.query(QStringLiteral("SELECT SIRNUM FROM ogr.KIMLIK1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? "
                                                         "AND SIRNUM BETWEEN ? AND ?"),
                                          binds);
                while ((r.status = cur.next()).ok())
                    known.insert(numberKey(kayyil, birkod, bolkod, cur.value(0).toInt()), -1);
                if (r.status.code != db::NoMoreRows)
                    return false;
            }
            {
                db::Cursor cur = db.query(QStringLiteral("SELECT * FROM ogr.KOMNOT1 WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM BETWEEN ? AND ? "
                                                         "AND DONEM = ? AND KOMNO = ? AND AKTYIL = ?"),
                                          binds + QVariantList{phase, committee, year});
                db::Record row(t);
                while ((r.status = cur.next(row)).ok())
                    stored.insert(numberKey(kayyil, birkod, bolkod, int(row.integer(QStringLiteral("SIRNUM")))), row);
                if (r.status.code != db::NoMoreRows)
                    return false;
            }
        }
        r.status = {};
        for (qsizetype at = 0; at < records.size(); ++at) {
            const Record &rec = records[at];
            ++r.records;
            shown.counter = r.records;
            if (c.kul.BIRKODU != 0 && rec.BIRKOD != c.kul.BIRKODU) {
                ++r.otherUnit;
                account.unmatched(QStringLiteral("%1. satır, %2: başka birimin öğrencisi").arg(rec.line).arg(rec.OGRNO));
                continue;
            }
            const qint64 key = numberKey(rec.KAYYIL, rec.BIRKOD, rec.BOLKOD, rec.SIRNUM);
            const auto student = known.find(key);
            if (student == known.end()) {
                ++r.unknown;
                account.unmatched(QStringLiteral("%1. satır, %2: kimlik kaydı yok").arg(rec.line).arg(rec.OGRNO));
                continue;
            }
            if (progress) {
                shown.record = &rec;
                progress(shown);
            }
            const medical::Result decided = rule.decide(rec.NOTU);
            if (!decided.message.isEmpty() && !r.messages.contains(decided.message))
                r.messages << decided.message;
            auto existing = stored.find(key);
            if (existing == stored.end()) {
                // A number met before in this batch replaces the row it added (rebuilt from
                // that record: the result rule gives the same result again).
                if (*student >= 0) {
                    const Record &before = records[*student];
                    db::Record row = fresh;
                    row.set(iKayyil, rec.KAYYIL).set(iBirkod, rec.BIRKOD).set(iBolkod, rec.BOLKOD).set(iSirnum, rec.SIRNUM);
                    row.set(iGrade, before.NOTU).set(iLetter, before.NOTC).set(iResult, rule.decide(before.NOTU).result);
                    existing = stored.insert(key, row);
                    *student = -1;
                }
            }
            const bool isNew = existing == stored.end();
            bool written = false;
            if (isNew) {
                values[iKayyil] = qlonglong(rec.KAYYIL);
                values[iBirkod] = qlonglong(rec.BIRKOD);
                values[iBolkod] = qlonglong(rec.BOLKOD);
                values[iSirnum] = qlonglong(rec.SIRNUM);
                values[iGrade] = rec.NOTU;
                values[iLetter] = rec.NOTC;
                values[iResult] = decided.result;
                r.status = add.write(values, &written);
            } else {
                db::Record &row = *existing;
                for (const int col : stampColumns)
                    row.set(col, changeStamp.value(col));
                row.set(iGrade, rec.NOTU).set(iLetter, rec.NOTC).set(iResult, decided.result);
                // A row read whole is checked against what was read (then what this file
                // wrote over it); a row this file added goes by its key.
                const bool read = row.hasValuesAsRead();
                r.status = (read ? change : replace).write(row, &written);
                if (r.status.ok() && !written)
                    r.status = read ? db::Status::error(db::RowChanged, db::rowChangedText()) : db::Status::error(db::RecordNotFound);
                if (r.status.ok() && read)
                    row.markAsRead();
            }
            if (!r.status.ok()) {
                r.failedRecord = QStringLiteral("%1. satır, %2").arg(rec.line).arg(rec.OGRNO);
                return false;
            }
            if (isNew) {
                ++r.added;
                *student = at;
            } else {
                ++r.replaced;
            }
        }
        return true;
    };

    // Then the file is read again and written batch by batch in one transaction: any failed
    // write, or a line that no longer passes (the file changed since it was checked), rolls
    // the whole file back.
    db::Transaction tx(db);
    if (!(r.status = tx.begin()).ok())
        return r;
    QList<Record> batch;
    bool failed = false;
    const textfile::ReadResult read = textfile::readLines(path, layout, account, [&](const textfile::Line &l) {
        Record rec;
        QString fault;
        if (failed || account.refusedCount() > 0)
            return;
        if (!parse(l, &rec, &fault)) {
            account.refuse(fault);
            return;
        }
        batch << rec;
        if (batch.size() == batchSize) {
            failed = !write(batch);
            batch.clear();
        }
    });
    if (!failed && read.ok && account.refusedCount() == 0)
        failed = !write(batch);
    r.lines = account.read();
    if (failed) {
        r.added = r.replaced = 0;
        return r; // the guard rolls the whole file back
    }
    if (!(r.refusal = textfile::refusalOf(read, account, nothingWritten)).isEmpty()) {
        r.records = r.added = r.replaced = r.otherUnit = r.unknown = 0;
        r.messages.clear();
        return r;
    }
    r.status = tx.commit();
    if (!r.status.ok()) {
        r.added = r.replaced = 0;
        return r;
    }
    r.skippedText = account.unmatchedText(QStringLiteral("Atlanan kayıtlar"));
    r.listNote = account.finish();
    return r;
}

QString studentName(Context &c, const Record &r) { return rtrim(ogradsoyadbul(c, r.OGRNO)).left(30); }

QString summary(const Result &r)
{
    return QStringLiteral("Aktarma Bitti\n%1 kayıt okundu: %2 yeni, %3 değişen; başka birimden %4, kimlik kaydı bulunamayan %5 kayıt atlandı.")
        .arg(r.records)
        .arg(r.added)
        .arg(r.replaced)
        .arg(r.otherUnit)
        .arg(r.unknown);
}

QString skippedLines(const Result &r)
{
    QString s = r.skippedText;
    if (!r.listNote.isEmpty())
        s += (s.isEmpty() ? QString() : QStringLiteral("\n\n")) + r.listNote;
    return s;
}

} // namespace ogris::medical::tnotakt
