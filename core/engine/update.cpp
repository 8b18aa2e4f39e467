/*
 * Writes one row to the database as a single transaction and records who changed it and when.
 * write() completes and stamps the row, inserts, updates or removes it, lets the declaration add
 * further writes, and commits. A failure on the way rolls all of it back and is turned into an
 * outcome and message for the caller. Cache clearing and the after-commit hook come last, so they
 * run only for data that was really saved.
 */
#include "update.h"

#include "lookups.h"

namespace ogris::engine {

// Joins user, date, separator and path, as in "USER1&05/03/2024" followed by the separator and the
// path. The cut to 2000 characters takes from the end, so a very long path loses its tail and the
// user and date remain.
QString auditText(const Context &c, const QString &path, const QString &separator, bool typedName)
{
    const QString user = rtrim(typedName ? c.kul.GIRISADI : c.kul.USERNAME);
    const QString text = user + QLatin1Char('&') + c.clock.today().toString(QStringLiteral("dd/MM/yyyy")) + separator + path;
    return text.left(2000);
}

// Sets only what the row's table has columns for, so one call serves tables of different shapes; a
// row without a table is left untouched. The time is cut to whole seconds.
void stamp(db::Record &row, const Context &c, QChar islem, const QString &path, const QString &separator,
           bool userAndDateOnly, bool typedName, const QString &writerColumn)
{
    const db::TableDef *t = row.table();
    if (!t)
        return;
    const QDateTime now = c.clock.now();
    const QString writer = writerColumn.isEmpty() ? QStringLiteral("USERNAME") : writerColumn;
    if (t->hasColumn(writer))
        row.set(writer, rtrim(c.kul.USERNAME));
    if (t->hasColumn(QStringLiteral("OTARIH")) || t->hasColumn(QStringLiteral("TARIH"))) {
        row.set(QStringLiteral("TARIH"), now.date());
        if (!userAndDateOnly)
            row.set(QStringLiteral("SAAT"), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    // The short stamp ends here, leaving the operation letter and the log text as they were.
    if (userAndDateOnly)
        return;
    if (!islem.isNull() && t->hasColumn(QStringLiteral("ISLEM")))
        row.set(QStringLiteral("ISLEM"), QString(islem));
    if (t->hasColumn(QStringLiteral("LOG")))
        row.set(QStringLiteral("LOG"), auditText(c, path, separator, typedName));
}

// Called from write() inside its open transaction, so the record of a deletion stays or disappears
// together with the deletion itself. Label and text are cut to 20 and 100 characters.
db::Status logDeletion(Context &c, const QString &label, const QString &aciklama)
{
    db::Record log(c.db->table(QStringLiteral("ogr.SILFILE1")));
    if (!log.isValid())
        return db::Status::error(db::TableNotFound);
    const QDateTime now = c.clock.now();
    log.set(QStringLiteral("USERNAME"), rtrim(c.kul.USERNAME))
        .set(QStringLiteral("OTARIH"), QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())))
        .set(QStringLiteral("DOSYAADI"), label.left(20))
        .set(QStringLiteral("ACIKLAMA"), aciklama.left(100));
    return c.db->insert(log);
}

WriteResult write(Context &c, const UpdateSpec &decl, Mode mode, db::Record &row, const db::Record &original)
{
    WriteResult r;
    db::Database &db = *c.db;
    db::Transaction tx(db);
    db::Status st = tx.begin();
    // Rolls back before the message is chosen and fills the shared result, so a caller may return
    // its answer or go on adjusting r.
    auto fail = [&](const db::Status &s) {
        tx.rollback();
        r.outcome = WriteResult::Failed;
        r.status = s;
        // A row another workstation changed or deleted since it was read, and a write that
        // gave up waiting for another workstation's, are named as such, whatever the
        // routine's own error text.
        r.message = s.code == db::RowChanged ? db::rowChangedText()
                    : s.lockWait()           ? db::lockWaitText()
                    : decl.errorIsDriverCode ? QString::number(s.code)
                                             : decl.errorText;
        return r;
    };
    if (!st.ok())
        return fail(st);

    const bool logColumn = row.table()->hasColumn(QStringLiteral("LOG"));
    const bool hasLog = logColumn && !decl.noStamp && !decl.leavesLog;
    // A routine that leaves the log as it was puts back what the row held before the stamp.
    const bool keepsLog = logColumn && decl.leavesLog;
    // Taken before complete() and stamp() can change the row, then put back just before the write.
    const QVariant keptLog = keepsLog ? row.value(QStringLiteral("LOG")) : QVariant();
    // Runs before the stamp, so a stamped column that complete() also sets ends up with the
    // stamp's value.
    if (decl.complete && mode != Mode::Delete)
        decl.complete(c, mode, row);
    switch (mode) {
    case Mode::Add:
        if (!decl.noStamp)
            stamp(row, c, QLatin1Char('E'), decl.auditPath, decl.separator, decl.stampUserAndDateOnly, decl.logUserIsTypedName,
                  decl.writerColumn);
        if (keepsLog)
            row.set(QStringLiteral("LOG"), keptLog);
        st = db.insert(row);
        break;
    case Mode::Change:
        if (!decl.noStamp)
            stamp(row, c, QLatin1Char('D'), decl.auditPath, decl.separator, decl.stampUserAndDateOnly, decl.logUserIsTypedName,
                  decl.writerColumn);
        if (keepsLog)
            row.set(QStringLiteral("LOG"), keptLog);
        st = db.update(original, row, nullptr);
        break;
    case Mode::Delete:
        if (hasLog) {
            // The deleting user is recorded on the row before it goes; ISLEM keeps its letter.
            stamp(row, c, QChar(), decl.auditPath, decl.separator, decl.stampUserAndDateOnly, decl.logUserIsTypedName,
                  decl.writerColumn);
            st = db.update(original, row, nullptr);
            // A row changed elsewhere is reported as such even when the declaration asks to close
            // or stay silent on a failed stamp.
            if (st.code == db::RowChanged)
                return fail(st);
            if (!st.ok()) {
                if (decl.closeOnFailedStampPut) {
                    tx.rollback();
                    r.outcome = WriteResult::Abandoned;
                    r.status = st;
                    return r;
                }
                fail(st);
                // Only the text is dropped; outcome and status still tell the caller that the
                // write failed.
                if (decl.silentFailedStampPut)
                    r.message.clear();
                return r;
            }
        }
        st = db.remove(original);
        if (st.ok() && !decl.deletionLabel.isEmpty())
            st = logDeletion(c, decl.deletionLabel, decl.deletionText ? decl.deletionText(original) : QString());
        break;
    }
    // Runs before the commit, so a failure in these extra writes undoes the main row too.
    if (st.ok() && decl.alsoWrite)
        st = decl.alsoWrite(c, mode, row, original);
    if (st.ok())
        st = tx.commit();
    if (!st.ok())
        return fail(st);
    r.outcome = WriteResult::Saved;
    // Lookups keep small code tables for the run; a write to one of them drops its copy.
    invalidateLookupCaches(c, decl.table);
    if (decl.afterCommit)
        decl.afterCommit();
    return r;
}

} // namespace ogris::engine
