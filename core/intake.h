#pragma once
// The one check of every value that comes from another system (a file, a workbook cell, a
// web table's row, the settings) before the program stores or prints it: the column's type,
// length and range as its table declares them, no control character in a text, no number
// bent to fit. A value that does not fit is refused with a Turkish reason, never cut,
// rounded or wrapped. An `Account` keeps what became of every row of a run, so that the
// run's answer counts exactly what it read.
//
//     intake::Account account;
//     for (each row read) {
//         account.read();
//         const QString why = intake::columnFault(*table, QStringLiteral("OGRADI"), name);
//         if (!why.isEmpty()) {
//             account.refuse(intake::refusal(where, QStringLiteral("OGRADI"), name, why));
//             continue;
//         }
//         ... write it, account.written()
//     }
//     account.show(QStringLiteral("Web Aktarımı"));   // one summary of what was refused

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ogris::db {
struct Column;
struct TableDef;
} // namespace ogris::db

namespace ogris::intake {

// The first character of `text` that no stored text takes: a control character (C0, DEL,
// C1; NUL, CR, LF and TAB included), a format or direction mark (Unicode Cf: U+202E, U+200B,
// U+FEFF ...) or a line or paragraph separator (U+2028, U+2029). Its 0-based position, -1
// when there is none.
qsizetype controlAt(QStringView text);

// Why `text` cannot be a text of `width` characters: a character controlAt() finds, or more
// than `width` characters in composed form, as the database layer stores it (trailing blanks, which the database does not
// keep, not counted); empty when it can. `width` 0 checks the characters alone.
QString textFault(QStringView text, int width = 0);

// Why `value` is no whole number from `lowest` to `highest` (a number or a text of digits,
// with no fraction; a value with a fraction is never rounded to one); empty when it is.
// An empty or NULL value is refused as "boş olamaz".
QString wholeFault(const QVariant &value, long long lowest, long long highest);

// Why `value` is no value of `column` as its table declares it; empty when it is one (an
// empty or NULL value is one). Texts as textFault(); whole numbers (SHORT −32768…32767,
// BYTE 0…255, LONG 32 bits) given as numbers or texts of digits, with no fraction;
// decimals with no more places than the column's scale and no more whole digits than it
// holds; dates valid. Nothing is rounded to make it fit.
QString columnFault(const db::Column &column, const QVariant &value);
// The same for the column `name` of `table` (a column the table does not declare is the
// program's own fault and is answered as such).
QString columnFault(const db::TableDef &table, const QString &name, const QVariant &value);

// A value as a refusal shows it: the characters controlAt() finds as <0A>, <202E>, at
// most 60 characters.
QString shown(const QVariant &value);
// How a refused value is named: "<where>, <field>: \"<value>\" <reason>", the form the
// fixed-width reader names a line's fault in ("12. satır", "20101001001 numaralı web kaydı").
QString refusal(const QString &where, const QString &field, const QVariant &value, const QString &reason);

// What became of the rows of one run: every row read is written, passed over (nothing to
// do, or not this run's: a student already held) or refused with its reason.
class Account {
public:
    void read(int rows = 1) { m_read += rows; }
    void written(int rows = 1) { m_written += rows; }
    // `line` names the row and why it was passed over; empty counts it only.
    void passOver(const QString &line = {});
    void refuse(const QString &line);
    // A written row taken back (its transaction failed): it is refused with `line`.
    void unwrite(const QString &line);

    int readCount() const { return m_read; }
    int writtenCount() const { return m_written; }
    int passedOverCount() const { return m_passedOver; }
    int refusedCount() const { return int(m_refused.size()); }
    const QStringList &refused() const { return m_refused; }
    const QStringList &passedOver() const { return m_passedLines; }
    // Every row read is accounted for.
    bool balanced() const { return m_read == m_written + m_passedOver + refusedCount(); }

    // "N kayıt okundu: N yazıldı, N atlandı, N reddedildi."
    QString counts() const;
    // The refused and named passed-over rows with the counts: one of them as a box, more
    // as one summary under `title` (Interaction::showSummary); nothing when none was listed.
    void show(const QString &title) const;

private:
    int m_read = 0, m_written = 0, m_passedOver = 0;
    QStringList m_refused, m_passedLines;
};

} // namespace ogris::intake
