#include "harcakt.h"

#include "db/database.h"
#include "db/record.h"
#include "engine/update.h"
#include "interaction.h"

#include <QHash>
#include <QSet>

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

Result import(Context &c, const QString &path, int year, int term)
{
    Result r;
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

    // What the import needs, each read once: the placement rows of the year, the identity
    // rows, the payments and this term's registration and renewal operations.
    struct Person {
        QString tc, first, last, loan;
    };
    QHash<qint64, Person> placed, current;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, TCKIMLIKNO, KADI, KSOY, KATKREDUR "
                                                 "FROM ogr.ORCLOSYM WHERE KAYYIL = ?"),
                                  {year});
        while ((r.status = cur.next()).ok())
            placed.insert(numberKey({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}),
                          {clip(cur.value(4)), clip(cur.value(5)).left(14), clip(cur.value(6)).left(16),
                           clip(cur.value(7)) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2")});
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY, HARCKRE FROM ogr.KIMLIK1 "
                                                 "WHERE KAYYIL <> ?"),
                                  {year});
        while ((r.status = cur.next()).ok())
            current.insert(numberKey({cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}),
                           {QString(), clip(cur.value(4)).left(14), clip(cur.value(5)).left(16),
                            cur.value(6).toInt() == 1 ? QStringLiteral("1") : QStringLiteral("2")});
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    QSet<QString> paid;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT OGRNO FROM ogr.WEBBANK"));
        while ((r.status = cur.next()).ok())
            paid.insert(clip(cur.value(0)));
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    const db::TableDef *ops = db.table(QStringLiteral("ogr.KAYITISLEM1"));
    QHash<QString, db::Record> operations; // number + code -> the stored row
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE AKTYIL = ? AND DONEM = ? AND (ISLNED = ? OR ISLNED = ?)"),
                                  {year, term, QStringLiteral("K01"), QStringLiteral("Y01")});
        db::Record row(ops);
        while ((r.status = cur.next(row)).ok())
            operations.insert(StudentNumber::fromRecord(row).text() + row.text(QStringLiteral("ISLNED")), row);
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    r.status = {};

    db::Transaction tx(db);
    if (!(r.status = tx.begin()).ok())
        return r;
    const db::TableDef *bank = db.table(QStringLiteral("ogr.WEBBANK"));
    const QString path_ = QStringLiteral("harcakt(kislupd)");
    const RunStamp added(ops, c, QLatin1Char('E'), path_, QStringLiteral("&*")), changed(ops, c, QLatin1Char('D'), path_, QStringLiteral("&*"));
    // The columns an operation row is written with, found once.
    const auto col = [ops](const char *name) { return ops->columnIndex(QLatin1String(name)); };
    const int aktyil = col("AKTYIL"), donem = col("DONEM"), islned = col("ISLNED"), isltip = col("ISLTIP"), aciklama = col("ACIKLAMA"),
              ogradi = col("OGRADI"), ogrsoy = col("OGRSOY"), isltar = col("ISLTAR"), dektar = col("DEKTAR"), miktar = col("MIKTAR"),
              dekno = col("DEKNO");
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
            r.status = paid.contains(number) ? db.update(pay) : db.insert(pay);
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
            if (!(r.status = db.insert(op)).ok())
                return false;
            operations.insert(number + code, op);
            ++r.added;
        } else {
            // The payment's values; the stored type, description and names stay.
            db::Record &op = *stored;
            op.set(isltar, p.date).set(dektar, p.date).set(miktar, QVariant::fromValue(p.amount)).set(dekno, person->loan);
            changed.onto(op);
            if (!(r.status = db.update(op)).ok())
                return false;
            ++r.updated;
        }
        return true;
    };
    bool failed = false;
    const textfile::ReadResult read = textfile::readLines(path, layout, account, [&](const textfile::Line &l) {
        Payment pay;
        if (failed || account.refusedCount() > 0)
            return;
        if (parseInto(account, l, &pay))
            failed = !write(pay);
    });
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
