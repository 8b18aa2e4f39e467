/*
 * Works out how long students have studied from their registration operations and stores the
 * result in OSURE of ogr.KIMLIK1. The work goes in three steps over one list of rows: sureListesi
 * fills it, sureHesapla computes the durations, surqkaydet writes them. Each row carries the
 * evidence for the last step: okunan, the stored duration as it was read, and islemler, a trace of
 * the operations used. surqkaydet compares both with the database and passes over a student whose
 * data has changed since. ogrsurbul computes the duration of a single student without a list.
 */
#include "students/ogrsure.h"

#include "engine/update.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "students/kayitislem.h"

#include <QHash>
#include <QSet>

namespace ogris::students {

namespace {

// Decides which operations add to the duration: only these two types, compared exactly once
// trailing blanks are cut. "KAYIT   " counts; any other type adds nothing.
bool counts(const QString &isltip)
{
    const QString t = rtrim(isltip);
    return t == u"YENİLEME" || t == u"KAYIT";
}

// Shared by ogrsurbul and sureHesapla, so both report a failed read of the operations in the same
// words.
QString readFailure(const db::Status &st)
{
    return QStringLiteral("Bir hata oluştu hata kodu :%1 (ogrsurbul)").arg(st.code);
}

struct Department {
    int birkod = 0;
    int bolkod = 0;
};

// The departments of choice 2 (same unit in the equivalence code) or 3 (same equivalence code).
db::Status departments(Context &c, int hsp, const QString &bolum, QList<Department> *out)
{
    // For "0305" the unit is "03" and the department "05"; choice 2 filters by the unit alone,
    // choice 3 by both.
    const QString unit = bolum.left(2);
    const QString dept = bolum.mid(2, 2);
    if (unit.size() < 2 || (hsp == 3 && dept.size() < 2))
        return {}; // no department chosen: nobody is listed
    QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD,1,2) = ?");
    QVariantList binds = {unit};
    if (hsp == 3) {
        sql += QStringLiteral(" AND SUBSTR(ESDBLKD,3,2) = ?");
        binds << dept;
    }
    sql += QStringLiteral(" ORDER BY BIRKOD,BOLKOD");
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(c.db->table(QStringLiteral("ogr.BOLUM1")));
    db::Status st;
    while ((st = cur.next(r)).ok())
        out->append({int(r.integer(QStringLiteral("BIRKOD"))), int(r.integer(QStringLiteral("BOLKOD")))});
    // The loop ends on any status that is not ok, and running out of rows is the normal end. Only
    // another code is a failure, and out may then already hold some departments.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Builds a comparable trace of the operations, one text each such as "2020-1-KAYIT". It includes
// types that do not count towards the duration, and duplicates are kept, so adding, removing or
// altering an operation changes the trace.
QStringList islemIzi(const QList<db::Record> &operations)
{
    QStringList out;
    out.reserve(operations.size());
    for (const db::Record &op : operations)
        out << QStringLiteral("%1-%2-%3").arg(op.integer(QStringLiteral("AKTYIL"))).arg(op.integer(QStringLiteral("DONEM"))).arg(rtrim(op.text(QStringLiteral("ISLTIP"))));
    // Sorted because the queries that supply the operations set no order; without it the same
    // operations could compare as different.
    out.sort();
    return out;
}

// Each counted operation is worth half a year, kept as 5 units with one decimal to avoid floating
// point: three counted operations give 15 units, that is 1.5. No operations give 0.
Decimal ogrenimSuresi(const QList<db::Record> &operations)
{
    long long counted = 0;
    for (const db::Record &op : operations)
        if (counts(op.text(QStringLiteral("ISLTIP"))))
            ++counted;
    return Decimal::fromUnits(5 * counted, 1);
}

// A number that cannot be parsed gives a zero duration, while nullopt means the read failed. In
// that case the message has already been shown, so a caller need not report it again.
std::optional<Decimal> ogrsurbul(Context &c, const QString &ogrno)
{
    const std::optional<StudentNumber> no = StudentNumber::parse(ogrno);
    if (!no)
        return Decimal();
    QList<db::Record> ops;
    const db::Status st = islemler(c, *no, &ops);
    if (!st.ok()) {
        ui().message(readFailure(st));
        return std::nullopt;
    }
    return ogrenimSuresi(ops);
}

// surqkaydet parses this text back with Decimal::fromString, so a change of format here must
// remain readable there.
QString sureText(const Decimal &d) { return d.toString(); }

// Returns an empty text on success and otherwise the message to show. The list is emptied first,
// and a read that fails part way leaves the rows taken so far in it.
QString sureListesi(Context &c, const SureSecimi &secim, bool stored, QList<SureSatiri> *list, const Progress &progress)
{
    list->clear();
    int bar = 0;
    auto take = [&](const db::Record &r) {
        SureSatiri s;
        s.sira = int(list->size()) + 1;
        s.ogrno = StudentNumber::fromRecord(r).text();
        // Kept even when the stored duration is not to be shown, because surqkaydet needs it to
        // notice a change made by someone else.
        s.okunan = r.decimal(QStringLiteral("OSURE"));
        if (stored)
            s.suresi = sureText(r.decimal(QStringLiteral("OSURE")));
        list->append(s);
        // The bar position runs from 1 to 59 and then returns to 0: row 60 reports 0 and row 61
        // reports 1.
        if (++bar == 60)
            bar = 0;
        if (progress)
            progress(int(list->size()), bar);
    };
    const QString columns = QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, OSURE");
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KIMLIK1"));
    // The condition is pasted into the SQL, so pass only fixed text; values belong in binds.
    auto readStudents = [&](const QString &where, const QVariantList &binds) -> db::Status {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ogr.KIMLIK1 WHERE ") + where, binds);
        db::Record r(t);
        db::Status st;
        while ((st = cur.next(r)).ok())
            take(r);
        return st.code == db::NoMoreRows ? db::Status::success() : st;
    };

    db::Status st;
    if (secim.hsp == 1) {
        const std::optional<StudentNumber> no = StudentNumber::parse(secim.ogrno);
        if (!no)
            return studentNumberMessage();
        // A BIRKODU of 0 means the user is not tied to a unit. Otherwise the first two digits of
        // the equivalence code must equal it as a number.
        if (c.kul.BIRKODU != 0 && codeNumber(esdblkdbul(c, bbkkOf(*no)).left(2)) != c.kul.BIRKODU)
            return {}; // another unit's student: nothing is listed, silently
        st = readStudents(StudentNumber::condition(),
                          {no->KAYYIL, no->BIRKOD, no->BOLKOD, no->SIRNUM});
    } else {
        QList<Department> depts;
        st = departments(c, secim.hsp, secim.bolum, &depts);
        // Stops at the first department that fails. The departments come ordered by BIRKOD and
        // BOLKOD, so sira follows department, then KAYYIL, then SIRNUM.
        for (int i = 0; st.ok() && i < depts.size(); ++i)
            st = readStudents(QStringLiteral("BIRKOD = ? AND BOLKOD = ? ORDER BY KAYYIL,SIRNUM"), {depts[i].birkod, depts[i].bolkod});
    }
    if (!st.ok())
        return st.text.isEmpty() ? QStringLiteral("Hatalı İşlem Yaptınız !!!") : st.text;
    return {};
}

// Fills suresi and islemler of each row in place and calls done for every row, including those
// that could not be computed. It writes nothing to the database.
void sureHesapla(Context &c, QList<SureSatiri> &list, const std::function<void(int)> &done)
{
    // The operations of each department are read once: (KAYYIL, SIRNUM) -> operations.
    using Key = QPair<int, int>;
    // The outer key is (BIRKOD, BOLKOD) and the inner one (KAYYIL, SIRNUM); together they make up
    // the full student number.
    QHash<Key, QHash<Key, QList<db::Record>>> byDepartment;
    // Remembers departments whose read failed, so the user sees one message for each and not one
    // for every student in it.
    QSet<Key> failed;
    const db::TableDef *t = c.db->table(QStringLiteral("ogr.KAYITISLEM1"));
    for (int i = 0; i < list.size(); ++i) {
        SureSatiri &s = list[i];
        const std::optional<StudentNumber> no = StudentNumber::parse(s.ogrno);
        // Clears the mark of an earlier computation, since the same list can be computed again.
        s.hesaplanamadi = false;
        if (!no) {
            s.suresi = sureText(Decimal());
            s.islemler.reset();
            if (done)
                done(i);
            continue;
        }
        const Key dept(no->BIRKOD, no->BOLKOD);
        if (!byDepartment.contains(dept) && !failed.contains(dept)) {
            // The entry is created even if the query finds no rows, so a department without
            // operations is not queried again. The reference ends with the remove below.
            QHash<Key, QList<db::Record>> &ops = byDepartment[dept];
            db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, SIRNUM, AKTYIL, DONEM, ISLTIP FROM ogr.KAYITISLEM1 "
                                                        "WHERE BIRKOD = ? AND BOLKOD = ?"),
                                         {no->BIRKOD, no->BOLKOD});
            db::Record r(t);
            db::Status st;
            while ((st = cur.next(r)).ok())
                ops[Key(int(r.integer(QStringLiteral("KAYYIL"))), int(r.integer(QStringLiteral("SIRNUM"))))].append(r);
            if (st.code != db::NoMoreRows) {
                ui().message(readFailure(st));
                // Drops the rows read before the failure; durations computed from them could come
                // out too short.
                byDepartment.remove(dept);
                failed.insert(dept);
            }
        }
        if (failed.contains(dept)) {
            s.suresi.clear();
            // surqkaydet refuses a row with this mark, so the stored duration survives a failed
            // read.
            s.hesaplanamadi = true;
            s.islemler.reset();
        } else {
            // A student without operations gets an empty list, hence duration 0 and an empty but
            // present trace. That differs from a reset trace: on saving, it is still checked that
            // no operation has been added.
            const QList<db::Record> ops = byDepartment[dept].value(Key(no->KAYYIL, no->SIRNUM));
            s.suresi = sureText(ogrenimSuresi(ops));
            s.islemler = islemIzi(ops);
        }
        if (done)
            done(i);
    }
}

// Saves the rows one by one, each in a transaction of its own, so one student's failure does not
// undo the others. Returns how many were not saved; done is called for every row, saved or not.
int surqkaydet(Context &c, QList<SureSatiri> &list, const std::function<void(int)> &done,
               const std::function<void(int)> &beforeWrite)
{
    db::Database &db = *c.db;
    const QString osure = QStringLiteral("OSURE");
    const db::TableDef *opTable = db.table(QStringLiteral("ogr.KAYITISLEM1"));
    int notSaved = 0;
    // The students that could not be written come in one summary at the end, not a box each.
    RunWarnings warnings;
    const QString notReachedKind = QStringLiteral("Kaydına ulaşılamayan");
    const QString notWrittenKind = QStringLiteral("Öğrenim süresi kaydedilemeyen");
    const QString changedKind = QStringLiteral("Bu arada değiştirilen (yeniden kaydediniz)");
    for (int i = 0; i < list.size(); ++i) {
        SureSatiri &s = list[i];
        const QString notReached = s.ogrno + QStringLiteral(" nolu öğrencinin kaydına ulaşılamadı...(surqkaydet)");
        const QString notWritten = s.ogrno + QStringLiteral(" nolu öğrencinin öğrenim süresi kaydedilemedi...(surqkaydet)");
        const QString changed = s.ogrno
                                + QStringLiteral(" nolu öğrencinin kaydı liste alındıktan sonra başka bir kullanıcı tarafından "
                                                 "değiştirildi; öğrenim süresi yazılmadı, yeniden hesaplayıp kaydediniz...(surqkaydet)");
        const QString operationsChanged = s.ogrno
                                          + QStringLiteral(" nolu öğrencinin kayıt işlemleri öğrenim süresi hesaplandıktan sonra başka bir "
                                                           "kullanıcı tarafından değiştirildi; öğrenim süresi yazılmadı, yeniden hesaplayıp "
                                                           "kaydediniz...(surqkaydet)");
        // Records the warning, counts the row and reports it as done, but does not leave the loop:
        // each use must be followed by continue.
        auto passOver = [&](const QString &kind, const QString &text) {
            warnings.add(kind, text);
            ++notSaved;
            if (done)
                done(i);
        };
        const std::optional<StudentNumber> no = StudentNumber::parse(s.ogrno);
        db::Record identity;
        // An unreadable number is handled as a missing record, so both end in the same warning.
        db::Status st = no ? readStudent(c, *no, &identity) : db::Status::error(db::RecordNotFound);
        if (!st.ok()) {
            passOver(st.code == db::RecordNotFound ? notReachedKind : notWrittenKind, st.code == db::RecordNotFound ? notReached : notWritten);
            continue;
        }
        bool numberOk = false;
        const Decimal value = Decimal::fromString(s.suresi, &numberOk);
        if (s.hesaplanamadi || !numberOk) {
            // A duration that could not be computed is not written over the stored one.
            passOver(notWrittenKind, notWritten);
            continue;
        }
        // Another desk's duration written after the list was made (or after this list's own
        // last write) stays.
        if (s.okunan && !(identity.decimal(osure) == *s.okunan)) {
            passOver(changedKind, changed);
            continue;
        }
        // Called only for rows that passed the checks above, before the transaction opens.
        if (beforeWrite)
            beforeWrite(i);
        // The row is written as it was read here with the duration and LOG (the other audit
        // columns untouched), only while it still holds what was read and, for a computed
        // duration, while the student's operations are still those it was computed from.
        identity.set(osure, QVariant::fromValue(value))
            .set(QStringLiteral("LOG"), engine::auditText(c, QStringLiteral("kislem(surqkaydet)"), QStringLiteral("&"), true));
        db::Transaction tx(db);
        st = tx.begin();
        bool operationsHeld = true;
        // A row without a trace, such as a stored duration that was listed but not computed, skips
        // this check. The read sits inside the transaction, next to the update it guards.
        if (st.ok() && s.islemler) {
            QList<db::Record> ops;
            db::Cursor cur = db.query(QStringLiteral("SELECT AKTYIL, DONEM, ISLTIP FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition(),
                                      no->binds());
            db::Record r(opTable);
            while ((st = cur.next(r)).ok())
                ops.append(r);
            if (st.code == db::NoMoreRows)
                st = db::Status::success();
            operationsHeld = islemIzi(ops) == *s.islemler;
        }
        // After a failed read ops may be incomplete and the comparison means nothing, so
        // operationsHeld is trusted only while st is ok. The failure itself is handled after the
        // commit step.
        if (st.ok() && !operationsHeld) {
            tx.rollback();
            passOver(changedKind, operationsChanged);
            continue;
        }
        if (st.ok())
            st = db.update(identity);
        if (st.ok())
            st = tx.commit();
        // Collects failures of begin, the operations read, update and commit. RowChanged means the
        // identity row no longer held what was read, so it is reported as a change by someone else
        // and not as a write error.
        if (!st.ok()) {
            tx.rollback();
            passOver(st.code == db::RowChanged ? changedKind : notWrittenKind, st.code == db::RowChanged ? changed : notWritten);
            continue;
        }
        // What this press wrote is the list's own: the next press writes over it.
        s.okunan = value;
        if (done)
            done(i);
    }
    const QString closing = notSaved == 0
                                ? QStringLiteral("Öğrenim Süreleri Kaydedildi...")
                                : QStringLiteral("Öğrenim Süreleri Kaydedilemedi... Kaydedilemeyen öğrenci sayısı: %1").arg(notSaved);
    // A summary carries the closing text as its title; a single warning keeps its own box.
    const bool summary = warnings.size() > 1;
    warnings.show(closing);
    if (!summary)
        ui().message(closing);
    return notSaved;
}

} // namespace ogris::students
