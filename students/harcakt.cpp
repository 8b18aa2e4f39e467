#include "harcakt.h"

#include "db/database.h"
#include "db/record.h"
#include "db/rowupdate.h"
#include "engine/update.h"
#include "interaction.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace ogris::students::harcakt {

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

// A slice of the file holds at most this many payments (and at most `slice` students).
constexpr int slicePayments = 4096;

qint64 numberKey(const StudentNumber &n)
{
    return qint64(n.KAYYIL) * 10000000 + qint64(n.BIRKOD) * 100000 + qint64(n.BOLKOD) * 1000 + n.SIRNUM;
}

QString clip(const QVariant &v) { return v.toString().trimmed(); }

// The audit columns of the rows an import writes, stamped once for the whole file: one
// reading of the clock for the one transaction, not two local-time conversions per row.
class RunStamp {
public:
    RunStamp(const db::TableDef *t, const Context &c, QChar islem, const QString &path, const QString &separator)
    {
        db::Record r(t);
        engine::stamp(r, c, islem, path, separator);
        for (int i = 0; i < t->columns.size(); ++i)
            if (r.value(i).isValid())
                m_values.append({i, r.value(i)});
    }
    void onto(db::Record &row) const
    {
        for (const auto &[column, value] : m_values)
            row.set(column, value);
    }

private:
    QList<QPair<int, QVariant>> m_values;
};

} // namespace

bool parse(const textfile::Line &l, Payment *out, QStringList *faults)
{
    if (l.text.trimmed().isEmpty())
        return false;
    const QString no = l.field(8, 11), amount = l.field(23, 15), date = l.field(38, 6);
    const qsizetype before = faults->size();
    if (!allDigits(no))
        *faults << l.fault(QStringLiteral("Öğrenci numarası"), QStringLiteral("11 rakam olmalı"));
    if (!allDigits(amount))
        *faults << l.fault(QStringLiteral("Tahsilat tutarı"), QStringLiteral("15 rakam olmalı"));
    const QDate d = allDigits(date) ? QDate(2000 + date.left(2).toInt(), date.mid(2, 2).toInt(), date.mid(4, 2).toInt()) : QDate();
    if (!d.isValid())
        *faults << l.fault(QStringLiteral("Tahsilat tarihi"), QStringLiteral("geçerli bir YYAAGG tarihi değil"));
    if (faults->size() != before)
        return false;
    *out = Payment{l.number, *StudentNumber::parse(no), Decimal::fromUnits(amount.toLongLong(), 2), d};
    return true;
}

Parsed parse(const QList<textfile::Line> &lines)
{
    Parsed p;
    for (const textfile::Line &l : lines) {
        Payment pay;
        if (parse(l, &pay, &p.faults))
            p.payments << pay;
    }
    return p;
}

Result import(Context &c, const QString &path, int year, int term, int slice)
{
    Result r;
    slice = std::max(1, slice);
    const QString nothingWritten = QStringLiteral("hiçbir satırı yazılmadı");
    // Every line of the file is checked first, keeping nothing of it: a faulty line refuses
    // the file.
    const auto parseInto = [](textfile::LineAccount &account, const textfile::Line &l, Payment *pay) {
        QStringList faults;
        if (parse(l, pay, &faults))
            return true;
        if (faults.isEmpty())
            account.passOver();
        else
            account.refuse(faults.join(QStringLiteral("; ")));
        return false;
    };
    {
        textfile::LineAccount check(path);
        int payments = 0;
        const textfile::ReadResult read = textfile::readLines(path, layout, check, [&](const textfile::Line &l) {
            Payment pay;
            if (parseInto(check, l, &pay))
                ++payments;
        });
        r.lines = check.read();
        r.empty = check.empty();
        if (!(r.refusal = textfile::refusalOf(read, check, nothingWritten)).isEmpty())
            return r;
        if (payments == 0) {
            r.refusal = QStringLiteral("Dosyada aktarılacak satır yok: %1").arg(path);
            return r;
        }
    }
    db::Database &db = *c.db;
    db::Transaction tx(db);
    if (!(r.status = tx.begin()).ok())
        return r;

    // What the payments of a slice of the file need, read for the slice's students only
    // (inside the transaction, so a student met again in a later slice is read as the
    // import left him): the placement rows of the year, the identity rows, the payments and
    // this term's registration and renewal operations.
    struct Person {
        QString tc, first, last, loan;
    };
    QHash<qint64, Person> placed, current;
    QSet<QString> paid;
    const db::TableDef *ops = db.table(QStringLiteral("ogr.KAYITISLEM1"));
    QHash<QString, db::Record> operations; // number + code -> the stored row
    QList<Payment> pending;                // the slice, in the file's order
    QList<StudentNumber> students;         // its students, each once
    QSet<qint64> inSlice;
    // Every slice's reads name the same number of students (the last one repeated), so each
    // read is one statement however many students a slice has.
    QString among, amongNumbers;
    {
        QStringList keys, numbers;
        for (int i = 0; i < slice; ++i) {
            keys << QStringLiteral("(KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? AND SIRNUM = ?)");
            numbers << QStringLiteral("?");
        }
        among = QLatin1Char('(') + keys.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        amongNumbers = QLatin1Char('(') + numbers.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const auto readSlice = [&]() -> db::Status {
        placed.clear();
        current.clear();
        paid.clear();
        operations.clear();
        QVariantList keys, numbers;
        for (int i = 0; i < slice; ++i) {
            const StudentNumber &n = students[std::min<qsizetype>(i, students.size() - 1)];
            keys << n.KAYYIL << n.BIRKOD << n.BOLKOD << n.SIRNUM;
            numbers << n.text();
        }
        db::Status st;
        {
            db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, TCKIMLIKNO, KADI, KSOY, KATKREDUR "
                                                     "FROM ogr.ORCLOSYM WHERE KAYYIL = ? AND ")
                                          + among,
                                      QVariantList{year} + keys);
            while ((st = cur.next()).ok())
                placed.insert(numberKey({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}),
                              {clip(cur.value(4)), clip(cur.value(5)).left(14), clip(cur.value(6)).left(16),
                               clip(cur.value(7)) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2")});
            if (st.code != db::NoMoreRows)
                return st;
        }
        {
            db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, HARCKRE FROM ogr.KIMLIK1 "
                                                     "WHERE KAYYIL <> ? AND ")
                                          + among,
                                      QVariantList{year} + keys);
            while ((st = cur.next()).ok())
                current.insert(numberKey({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}),
                               {QString(), clip(cur.value(4)).left(14), clip(cur.value(5)).left(16),
                                cur.value(6).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("2")});
            if (st.code != db::NoMoreRows)
                return st;
        }
        {
            db::Cursor cur = db.query(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK WHERE OGRNO IN ") + amongNumbers, numbers);
            while ((st = cur.next()).ok())
                paid.insert(clip(cur.value(0)));
            if (st.code != db::NoMoreRows)
                return st;
        }
        db::Cursor cur = db.query(QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE AKTYIL = ? AND DONEM = ? AND (ISLNED = ? OR ISLNED = ?) AND ")
                                      + among,
                                  QVariantList{year, term, QStringLiteral("K01"), QStringLiteral("Y01")} + keys);
        db::Record row(ops);
        while ((st = cur.next(row)).ok())
            operations.insert(StudentNumber::fromRecord(row).text() + row.text(QStringLiteral("ISLNED")), row);
        return st.code == db::NoMoreRows ? db::Status() : st;
    };

    const db::TableDef *bank = db.table(QStringLiteral("ogr.WEBBANK"));
    const QString path_ = QStringLiteral("harcakt(kislupd)");
    const RunStamp added(ops, c, QLatin1Char('E'), path_, QStringLiteral("&*")), changed(ops, c, QLatin1Char('D'), path_, QStringLiteral("&*"));
    // The columns an operation row is written with, found once.
    const auto col = [ops](const char *name) { return ops->columnIndex(QLatin1String(name)); };
    const int aktyil = col("AKTYIL"), donem = col("DONEM"), islned = col("ISLNED"), isltip = col("ISLTIP"), aciklama = col("ACIKLAMA"),
              ogradi = col("OGRADI"), ogrsoy = col("OGRSOY"), isltar = col("ISLTAR"), dektar = col("DEKTAR"), miktar = col("MIKTAR"),
              dekno = col("DEKNO");
    // The run's statements, prepared once for the file: a payment or an operation added; a
    // payment written again by its key; an operation read whole written again while every
    // column outside its key holds what was read (as update() checks a row read whole), one
    // this file added by its key. A change not written is the failure update() names.
    const QStringList bankColumns = db::RowUpdate::columnsOutsideKey(db, bank->qualifiedName());
    const QStringList opColumns = db::RowUpdate::columnsOutsideKey(db, ops->qualifiedName());
    db::RowUpdate addPayment(db, db::RowUpdate::Insert, bank->qualifiedName());
    db::RowUpdate changePayment(db, bank->qualifiedName(), bankColumns, {});
    db::RowUpdate addOperation(db, db::RowUpdate::Insert, ops->qualifiedName());
    db::RowUpdate changeOperation(db, ops->qualifiedName(), opColumns, opColumns);
    db::RowUpdate replaceOperation(db, ops->qualifiedName(), opColumns, {});
    enum class Check { None, ByKey, AsRead };
    const auto store = [](db::RowUpdate &put, const db::Record &row, Check check) {
        bool written = false;
        db::Status st = put.write(row, &written);
        if (st.ok() && !written && check != Check::None)
            st = check == Check::AsRead ? db::Status::error(db::RowChanged, db::rowChangedText()) : db::Status::error(db::RecordNotFound);
        if (st.ok() && check == Check::AsRead)
            row.markAsRead(); // what a later payment of the student finds
        return st;
    };
    // Then the file is read again and each payment written as it comes, in the one
    // transaction: a failed write, or a line that no longer passes (the file changed since it
    // was checked), rolls the whole file back.
    textfile::LineAccount account(path);
    const auto write = [&](const Payment &p) {
        const QString number = p.no.text();
        const bool isNew = p.no.KAYYIL == year;
        const auto person = isNew ? placed.constFind(numberKey(p.no)) : current.constFind(numberKey(p.no));
        if (person == (isNew ? placed.cend() : current.cend())) {
            if (r.unmatched.size() < textfile::LineAccount::shown)
                r.unmatched << number;
            account.unmatched(QStringLiteral("%1. satır, %2: %3").arg(p.line).arg(number, isNew ? QStringLiteral("yerleştirme kaydı yok") : QStringLiteral("kimlik kaydı yok")));
            return true;
        }
        ++r.written;
        if (isNew) {
            db::Record pay(bank);
            pay.set(QStringLiteral("OGRNO"), number)
                .set(QStringLiteral("TCKIMLIKNO"), person->tc)
                .set(QStringLiteral("OGRADI"), person->first)
                .set(QStringLiteral("OGRSOY"), person->last)
                .set(QStringLiteral("MIKTAR"), QVariant::fromValue(p.amount));
            r.status = paid.contains(number) ? store(changePayment, pay, Check::ByKey) : store(addPayment, pay, Check::None);
            if (!r.status.ok())
                return false;
            paid.insert(number);
            ++r.payments;
        }
        const QString code = isNew ? QStringLiteral("K01") : QStringLiteral("Y01");
        auto stored = operations.find(number + code);
        if (stored == operations.end()) {
            db::Record op(ops);
            p.no.into(op);
            op.set(aktyil, year)
                .set(donem, term)
                .set(islned, code)
                .set(isltip, isNew ? QStringLiteral("KAYIT") : QStringLiteral("YENİLEME"))
                .set(aciklama, isNew ? QStringLiteral("ÖSYM") : QStringLiteral("KAYIT YENİLEME"))
                .set(ogradi, person->first)
                .set(ogrsoy, person->last)
                .set(isltar, p.date)
                .set(dektar, p.date)
                .set(miktar, QVariant::fromValue(p.amount))
                .set(dekno, person->loan);
            added.onto(op);
            if (!(r.status = store(addOperation, op, Check::None)).ok())
                return false;
            operations.insert(number + code, op);
            ++r.added;
        } else {
            // The payment's values; the stored type, description and names stay.
            db::Record &op = *stored;
            op.set(isltar, p.date).set(dektar, p.date).set(miktar, QVariant::fromValue(p.amount)).set(dekno, person->loan);
            changed.onto(op);
            if (!(r.status = op.hasValuesAsRead() ? store(changeOperation, op, Check::AsRead) : store(replaceOperation, op, Check::ByKey)).ok())
                return false;
            ++r.updated;
        }
        return true;
    };
    // The slice's rows are read, then its payments written in the file's order.
    const auto writeSlice = [&] {
        if (pending.isEmpty())
            return true;
        if (!(r.status = readSlice()).ok())
            return false;
        for (const Payment &p : std::as_const(pending))
            if (!write(p))
                return false;
        pending.clear();
        students.clear();
        inSlice.clear();
        return true;
    };
    bool failed = false;
    const textfile::ReadResult read = textfile::readLines(path, layout, account, [&](const textfile::Line &l) {
        Payment pay;
        if (failed || account.refusedCount() > 0)
            return;
        if (!parseInto(account, l, &pay))
            return;
        const qint64 key = numberKey(pay.no);
        if (!inSlice.contains(key) && students.size() == slice)
            failed = !writeSlice();
        if (failed)
            return;
        if (!inSlice.contains(key)) {
            inSlice.insert(key);
            students << pay.no;
        }
        pending << pay;
        if (pending.size() >= slicePayments)
            failed = !writeSlice();
    });
    if (!failed && read.ok && account.refusedCount() == 0)
        failed = !writeSlice();
    r.lines = account.read();
    r.empty = account.empty();
    if (failed)
        return r; // the guard rolls the whole file back
    if (!(r.refusal = textfile::refusalOf(read, account, nothingWritten)).isEmpty()) {
        r.payments = r.added = r.updated = r.written = 0;
        r.unmatched.clear();
        return r;
    }
    r.status = tx.commit();
    if (!r.status.ok()) {
        r.payments = r.added = r.updated = r.written = 0;
        return r;
    }
    r.unmatchedLines = account.unmatchedCount();
    r.unmatchedText = account.unmatchedText(QStringLiteral("Kaydı bulunamayan öğrenciler"));
    r.listNote = account.finish();
    return r;
}

QString summary(const Result &r)
{
    QString s = QStringLiteral("Aktarma Bitti\n%1 satır okundu; %2 ödeme kaydı, %3 yeni ve %4 güncellenen kayıt işlemi.")
                    .arg(r.lines)
                    .arg(r.payments)
                    .arg(r.added)
                    .arg(r.updated);
    s += QStringLiteral("\n%1 satır yazıldı, %2 satırın öğrencisi bulunamadı").arg(r.written).arg(r.unmatchedLines);
    s += r.empty > 0 ? QStringLiteral(", %1 boş satır atlandı.").arg(r.empty) : QStringLiteral(".");
    if (!r.unmatchedText.isEmpty())
        s += QStringLiteral("\n\n") + r.unmatchedText;
    if (!r.listNote.isEmpty())
        s += QStringLiteral("\n\n") + r.listNote;
    return s;
}

} // namespace ogris::students::harcakt
