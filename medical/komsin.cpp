/*
 * Creates, reads and updates the grade rows of one committee or one course. table, keyCondition
 * and keyBinds turn the selection into SQL, and seed, load and rowOf build on it, so the same code
 * serves both twins. open runs seed and then load, so that fresh blank rows appear in the list.
 * accept takes one listed entry, finds its row again by key, works out letter and result through
 * the grade rules and stores them. The database and the user come from the shared context.
 */
#include "medical/komsin.h"

#include "engine/update.h"
#include "interaction.h"
#include "medical/grades.h"
#include "report/pictures.h"

namespace ogris::medical {

namespace {

// Fills everything but the two names, which are not read from the grade row, so refreshing an
// entry keeps the names it has. The padding gives every part a fixed width: 2005, 1, 2 and 7
// become "2005", "01", "02" and "007", and number() joins them to "20050102007".
void fillEntry(ResultEntry &e, const db::Record &row)
{
    e.KAYYIL = report::zeroPadded(row.integer(QStringLiteral("KAYYIL")), 4);
    e.BIRKOD = report::zeroPadded(row.integer(QStringLiteral("BIRKOD")), 2);
    e.BOLKOD = report::zeroPadded(row.integer(QStringLiteral("BOLKOD")), 2);
    e.SIRNUM = report::zeroPadded(row.integer(QStringLiteral("SIRNUM")), 3);
    e.P1 = row.text(QStringLiteral("NUMBASNOT"));
    e.CHANOT = row.text(QStringLiteral("CHABASNOT"));
    e.SONUC = row.text(QStringLiteral("SONUC"));
}

} // namespace

CourseCheck checkResultCourse(Context &c, int year, int phase, int unit, int dept, int number)
{
    CourseCheck k;
    db::Record r(c.db->table(QStringLiteral("ogr.TIPDERS1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase);
    // The five values set above identify the course row. Any status other than ok ends in this
    // refusal.
    if (!c.db->get(r).ok()) {
        k.refusal = courseNotFoundText;
        return k;
    }
    // The name is set before the committee check, so a refused committee course still has a name
    // to show.
    k.name = r.text(QStringLiteral("DERSAD"));
    if (r.integer(QStringLiteral("KOMFLAG")) == 1)
        k.refusal = committeeCourseText; // committee results belong to the committee entry
    return k;
}

bool ResultEntryList::mayEnter(Twin twin, const QString &statu)
{
    if (statu == u"01" || statu == u"55")
        return true;
    return twin == Twin::Committee && statu == u"00";
}

QString ResultEntryList::table() const
{
    return m_s.twin == Twin::Committee ? QStringLiteral("ogr.KOMNOT1") : QStringLiteral("ogr.KOMDNOT1");
}

// The alias replaces each %1, so the same condition works for the list query, the count and the
// subquery. Its question marks have to stay in the order of keyBinds, and both have to branch on
// the twin in the same way.
QString ResultEntryList::keyCondition(const QString &a) const
{
    if (m_s.twin == Twin::Committee)
        return QStringLiteral("%1.AKTYIL = ? AND %1.DONEM = ? AND %1.KOMNO = ?").arg(a);
    return QStringLiteral("%1.AKTYIL = ? AND %1.DONEM = ? AND %1.DBIRKOD = ? AND %1.DBOLKOD = ? AND %1.DKOD = ?").arg(a);
}

QVariantList ResultEntryList::keyBinds() const
{
    if (m_s.twin == Twin::Committee)
        return {m_s.AKTYIL, m_s.DONEM, m_s.KOMNO};
    return {m_s.AKTYIL, m_s.DONEM, m_s.DBIRKOD, m_s.DBOLKOD, m_s.DKOD};
}

// Builds the insert piece by piece with its binds, then runs it between two counts in one
// transaction. The caller gets the number of new rows, or 0 when nothing was allowed or something
// failed.
db::Status ResultEntryList::seed(int *created)
{
    if (created)
        *created = 0;
    if (!mayEnter())
        return {};
    // One statement: every class-list student of the year and phase (for a course only those
    // whose entry year is the year) who has no grade row of the list gets a blank one.
    const bool committee = m_s.twin == Twin::Committee;
    QString sql = QStringLiteral("INSERT INTO ") + table()
                  + (committee ? QStringLiteral(" (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, KOMNO, ")
                               : QStringLiteral(" (KAYYIL, BIRKOD, BOLKOD, SIRNUM, AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD, "))
                  + QStringLiteral("NUMBASNOT, CHABASNOT, SONUC, USRNAME, OTARIH, ISLEM) "
                                   "SELECT s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, s.AKTYIL, s.DONEM, ")
                  + (committee ? QStringLiteral("?, ") : QStringLiteral("?, ?, ?, "))
                  + QStringLiteral("'', '', '', ?, ?, 'E' FROM ogr.SINIFLST1 s WHERE s.AKTYIL = ? AND s.DONEM = ?");
    // Binds are positional and are added in the order their marks appear in the SQL: the committee
    // or course values, user and time, year and phase, the optional filters, then the key of the
    // subquery. A new condition needs its bind at the matching place.
    QVariantList binds;
    if (committee)
        binds << m_s.KOMNO;
    else
        binds << m_s.DBIRKOD << m_s.DBOLKOD << m_s.DKOD;
    const QDateTime now = m_c.clock.now();
    // The stamp as the database layer writes it.
    binds << rtrim(m_c.kul.USERNAME) << now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << m_s.AKTYIL << m_s.DONEM;
    if (!committee) {
        sql += QStringLiteral(" AND s.KAYYIL = ?");
        binds << m_s.AKTYIL;
    }
    // A user with a unit code above 0 seeds only that unit's students; otherwise there is no unit
    // filter. load applies the same limit.
    if (m_c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND s.BIRKOD = ?");
        binds << m_c.kul.BIRKODU;
    }
    // This condition makes opening a list repeatable: students who already have a row are skipped,
    // so entered grades are neither doubled nor blanked.
    sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + table()
           + QStringLiteral(" g WHERE g.KAYYIL = s.KAYYIL AND g.BIRKOD = s.BIRKOD AND g.BOLKOD = s.BOLKOD AND g.SIRNUM = s.SIRNUM AND ")
           + keyCondition(QStringLiteral("g")) + QLatin1Char(')');
    binds << keyBinds();

    db::Database &db = *m_c.db;
    db::Transaction tx(db);
    db::Status st = tx.begin();
    QVariant before, after;
    const QString countSql = QStringLiteral("SELECT COUNT(*) FROM ") + table() + QStringLiteral(" t WHERE ") + keyCondition(QStringLiteral("t"));
    if (st.ok())
        st = db.scalar(countSql, keyBinds(), &before);
    if (st.ok())
        st = db.exec(sql, binds);
    if (st.ok())
        st = db.scalar(countSql, keyBinds(), &after);
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        tx.rollback();
        return st;
    }
    // The difference of the two counts is the number of rows added: 40 before and 45 after gives
    // 5. The counts cover the whole list, not just the user's unit.
    if (created)
        *created = int(after.toLongLong() - before.toLongLong());
    return {};
}

db::Status ResultEntryList::load(QVector<ResultEntry> *entries)
{
    entries->clear();
    // The names get KIM_ aliases to keep them apart from the columns that g.* brings along.
    QString sql = QStringLiteral("SELECT g.*, k.OGRADI AS KIM_OGRADI, k.OGRSOY AS KIM_OGRSOY FROM ") + table()
                  + QStringLiteral(" g JOIN ogr.KIMLIK1 k ON k.KAYYIL = g.KAYYIL AND k.BIRKOD = g.BIRKOD AND k.BOLKOD = g.BOLKOD "
                                   "AND k.SIRNUM = g.SIRNUM WHERE ")
                  + keyCondition(QStringLiteral("g"));
    QVariantList binds = keyBinds();
    if (m_c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND g.BIRKOD = ?");
        binds << m_c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY g.BIRKOD, g.BOLKOD, g.KAYYIL, g.SIRNUM");
    db::Cursor cur = m_c.db->query(sql, binds);
    db::Record row(m_c.db->table(table()));
    db::Status st;
    // Each step fills the grade record, while the joined names are read from the cursor by alias
    // because they do not belong to the grade table.
    while ((st = cur.next(row)).ok()) {
        ResultEntry e;
        fillEntry(e, row);
        e.OGRADI = cur.value(QStringLiteral("KIM_OGRADI")).toString().trimmed().left(14);
        e.OGRSOY = cur.value(QStringLiteral("KIM_OGRSOY")).toString().trimmed().left(16);
        entries->append(e);
    }
    // Running out of rows is the normal end and counts as success, also for an empty list. On any
    // other status the entries read so far stay in the vector.
    return st.code == db::NoMoreRows ? db::Status() : st;
}

ResultList ResultEntryList::open()
{
    ResultList l;
    const db::Status st = seed(&l.seeded);
    if (!st.ok()) {
        l.status = st;
        l.message = failureText(errorText, st);
    }
    // Loading goes on after a failed seeding, and the message of the first failure is kept when
    // both fail.
    const db::Status read = load(&l.entries);
    if (!read.ok() && l.status.ok()) {
        l.status = read;
        l.message = failureText(errorText, read);
    }
    return l;
}

db::Record ResultEntryList::rowOf(const ResultEntry &entry) const
{
    db::Record row(m_c.db->table(table()));
    // toInt undoes the padding of the entry, "007" becoming 7 again. Year, phase and the committee
    // or course come from the selection, as an entry does not carry them.
    row.set(QStringLiteral("KAYYIL"), entry.KAYYIL.toInt()).set(QStringLiteral("BIRKOD"), entry.BIRKOD.toInt())
        .set(QStringLiteral("BOLKOD"), entry.BOLKOD.toInt()).set(QStringLiteral("SIRNUM"), entry.SIRNUM.toInt())
        .set(QStringLiteral("AKTYIL"), m_s.AKTYIL).set(QStringLiteral("DONEM"), m_s.DONEM);
    if (m_s.twin == Twin::Committee)
        row.set(QStringLiteral("KOMNO"), m_s.KOMNO);
    else
        row.set(QStringLiteral("DBIRKOD"), m_s.DBIRKOD).set(QStringLiteral("DBOLKOD"), m_s.DBOLKOD).set(QStringLiteral("DKOD"), m_s.DKOD);
    return row;
}

bool ResultEntryList::refresh(ResultEntry &entry)
{
    db::Record row = rowOf(entry);
    if (!m_c.db->get(row).ok())
        return false;
    fillEntry(entry, row);
    return true;
}

// Refusals return before any transaction starts. After that st carries the first failure through
// the steps, each of which runs only while it is ok, and decides between commit and rollback.
GradeResult ResultEntryList::accept(ResultEntry &entry, const QString &typed)
{
    GradeResult res;
    // This returns Refused with no message at all, which the window answers with a beep.
    if (!mayEnter())
        return res;
    if (const QString m = checkGrade(typed); !m.isEmpty()) {
        res.messages << m;
        return res;
    }
    const QString grade = typed.trimmed();
    db::Database &db = *m_c.db;
    db::Record row = rowOf(entry);
    // The inner block ends the transaction object before refresh reads the stored row after a
    // failure.
    db::Status st;
    {
        db::Transaction tx(db);
        st = tx.begin();
        if (st.ok())
            st = db.get(row); // read again inside the transaction
        Letter letter;
        if (st.ok()) {
            letter = CHANOTBUL(m_c, grade, m_s.AKTYIL);
            st = letter.status;
        }
        if (st.ok()) {
            // An uncovered number is still saved, with a blank letter; the flag only keeps the
            // message from coming up for every such grade.
            if (!letter.covered && !m_noRangeShown) {
                res.messages << noRangeText;
                m_noRangeShown = true;
            }
            // The status of the result is not copied into st, so an unreadable pass mark does not
            // stop the save: the grade is stored with a blank result and the message is shown.
            const Result result = SONUCBUL(m_c, grade, m_s.AKTYIL);
            if (!result.message.isEmpty())
                res.messages << result.message;
            row.set(QStringLiteral("NUMBASNOT"), grade).set(QStringLiteral("CHABASNOT"), letter.letter)
                .set(QStringLiteral("SONUC"), result.result);
            engine::stamp(row, m_c, QLatin1Char('D'), {});
            st = db.update(row);
        }
        if (st.ok())
            st = tx.commit();
        if (!st.ok())
            tx.rollback();
    }
    if (!st.ok()) {
        res.outcome = GradeResult::Failed;
        res.status = st;
        res.messages << failureText(errorText, st);
        // Puts the stored grade, letter and result back into the entry. If this read fails as
        // well, the entry stays as it was.
        refresh(entry);
        return res;
    }
    res.outcome = GradeResult::Saved;
    // Uses the record just written, so no further read is needed to show the new letter and
    // result.
    fillEntry(entry, row);
    return res;
}

} // namespace ogris::medical
