/*
 * Saves registration operations in ogr.KAYITISLEM1 and keeps the student's status, OGRSTA in
 * ogr.KIMLIK1, in line with the latest of them. kislemKaydet takes a form's row, checks it, asks
 * the user where needed and hands it to kislupd. That routine gives engine::write a follow-up step
 * in which followLatest settles the status of each student concerned and keyIsUnique then refuses
 * a doubled key. The order of operations used for this is defined by Order and orderOf. The
 * remaining functions turn operation types into letters and statuses, and look up codes,
 * descriptions, fees and histories.
 */
#include "students/kayitislem.h"

#include "interaction.h"
#include "lookups.h"
#include "students/karaliste.h"

#include <limits>

namespace ogris::students {

namespace {

const QString operationTable = QStringLiteral("ogr.KAYITISLEM1");
const QString identityTable = QStringLiteral("ogr.KIMLIK1");
const QString codeTable = QStringLiteral("ogr.ISLEM1");

const QString textNotFound = QStringLiteral("Öğrenci Bulunamamıştır");
const QString textMismatch = QStringLiteral("Açıklama ile işlem tipi uyumlu değil");
const QString textGraduate = QStringLiteral("Öğrenci Mezun Durumunda...");
const QString textBlacklist = QStringLiteral("Öğrencinin Adı ve Soyadı Kara Listede Bulundu Kayıt İşlemine Devam mı?...");
const QString textUnit = QStringLiteral("Birim Koduna Dikkat Ediniz");
const QString textFailed = QStringLiteral("Hatalı İşlem Yaptınız !!!");

// The place of an operation in a student's history (see kayitislem.h).
struct Order {
    long long term = 0;
    qint64 day = 0;
    int rank = 0;
    QString code;

    // Term decides first, then day, type rank and code. With equal term and day, KAYIT (rank 0)
    // stands before DONDURMA (rank 3), so the freezing counts as the later operation and gives the
    // status.
    bool operator<(const Order &o) const
    {
        if (term != o.term)
            return term < o.term;
        if (day != o.day)
            return day < o.day;
        if (rank != o.rank)
            return rank < o.rank;
        return code < o.code;
    }
};

int typeRank(const QString &isltip)
{
    // An empty type and every letter not listed, such as the B of BELİRSİZ, get rank 2, between
    // renewal and freezing.
    switch (tipHarfi(isltip).unicode()) {
    case u'K': return 0;
    case u'Y': return 1;
    case u'D': return 3;
    case u'S': return 4;
    default: return 2;
    }
}

Order orderOf(const db::Record &r)
{
    const QDate d = r.date(QStringLiteral("ISLTAR"));
    // Year 2023 and term 2 give 20232, after 20231 and before 20241; this holds while DONEM is a
    // single digit. An operation without a valid date gets the smallest day, so it precedes the
    // dated ones of its term, as in the ORDER BY of islemler.
    return {r.integer(QStringLiteral("AKTYIL")) * 10 + r.integer(QStringLiteral("DONEM")),
            d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min(), typeRank(r.text(QStringLiteral("ISLTIP"))),
            r.text(QStringLiteral("ISLNED"))};
}

// The columns of the operation's key KISLKEY.
bool sameKey(const db::Record &a, const db::Record &b)
{
    // Date and type are not compared, so a row whose date alone was changed still counts as the
    // same operation.
    return StudentNumber::fromRecord(a) == StudentNumber::fromRecord(b) && a.integer(QStringLiteral("AKTYIL")) == b.integer(QStringLiteral("AKTYIL"))
           && a.integer(QStringLiteral("DONEM")) == b.integer(QStringLiteral("DONEM"))
           && a.text(QStringLiteral("ISLNED")) == b.text(QStringLiteral("ISLNED"));
}

// More than one row under the key of `row`: a second row would be changed and deleted
// together with the first, so the key is kept unique.
db::Status keyIsUnique(Context &c, const db::Record &row)
{
    // The count is taken after the write, so the row itself is included: 1 is the normal result
    // and 2 or more means a collision.
    QVariant n;
    QVariantList binds = StudentNumber::fromRecord(row).binds();
    binds << row.integer(QStringLiteral("AKTYIL")) << row.integer(QStringLiteral("DONEM")) << row.text(QStringLiteral("ISLNED"));
    db::Status st = c.db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition()
                                     + QStringLiteral(" AND AKTYIL = ? AND DONEM = ? AND ISLNED = ?"),
                                 binds, &n);
    if (st.ok() && n.toLongLong() > 1)
        st = db::Status::error(db::DriverError, QStringLiteral("KISLKEY: the operation is recorded already"));
    return st;
}

// Writes a new status into the identity row, stamped. Registration and renewal also set
// the row's LOG; freezing and deregistration leave it as it was.
db::Status writeStatus(Context &c, const StudentNumber &no, QChar status)
{
    db::Database &db = *c.db;
    const db::TableDef *t = db.table(identityTable);
    const QDateTime now = c.clock.now();
    // Rebuilt from hour, minute and second to drop the milliseconds, so the stamp holds whole
    // seconds.
    const QDateTime stampTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    QString sql = QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = ?, USRNAME = ?, OTARIH = ?, ISLEM = ?");
    QVariantList binds = {QString(status), rtrim(c.kul.USERNAME).left(10),
                          db.dialect().toDb(*t->column(QStringLiteral("OTARIH")), stampTime), QStringLiteral("D")};
    // The placeholders are positional, so the LOG text has to be appended here, before the binds
    // of the student number that close the statement.
    if (status == u'K') {
        sql += QStringLiteral(", LOG = ?");
        binds << engine::auditText(c, QStringLiteral("kislem(KONTROLYAP)"));
    }
    sql += QStringLiteral(" WHERE ") + StudentNumber::condition();
    binds << no.binds();
    return db.exec(sql, binds);
}

std::function<void(const StudentNumber &)> &statusSeam()
{
    static std::function<void(const StudentNumber &)> seam;
    return seam;
}

// After a write: the status of student `no` follows the latest operation when the write
// touched it (see kayitislem.h). The operations are read under the lock of the student's
// identity row: another desk saving an operation of the same student waits until this
// transaction ends, so its status is decided with this operation in sight and never
// written over a status decided without its own.
db::Status followLatest(Context &c, const StudentNumber &no, engine::Mode mode, const db::Record &row, const db::Record &original)
{
    db::Status st = c.db->lockRows(identityTable, StudentNumber::condition(), no.binds());
    if (!st.ok())
        return st;
    QList<db::Record> ops;
    st = islemler(c, no, &ops);
    if (!st.ok())
        return st;
    if (statusSeam())
        statusSeam()(no);
    // When a change moves an operation to another student, this routine runs once for each of
    // them: for the new student only writtenHere is true, for the former one only originalHere.
    const bool writtenHere = mode != engine::Mode::Delete && StudentNumber::fromRecord(row) == no;
    const bool originalHere = mode != engine::Mode::Add && StudentNumber::fromRecord(original) == no;

    const db::Record *latest = nullptr;
    // The comparison is strict, so among operations of equal order the first one read stays.
    // `latest` points into `ops`, which must not be altered from here on.
    for (const db::Record &op : ops)
        if (!latest || orderOf(*latest) < orderOf(op))
            latest = &op;

    bool touched = writtenHere && latest && sameKey(*latest, row);
    if (!touched && originalHere) {
        // Was the changed or deleted row the latest before the write?
        const Order was = orderOf(original);
        // The old position is compared with the student's other operations, leaving out the
        // rewritten row itself. Example: an operation moved from 20232 to 20221 beside one at
        // 20231 was the latest, so the status is decided again, now from the one at 20231.
        bool wasLatest = true;
        for (const db::Record &op : ops) {
            if (writtenHere && sameKey(op, row))
                continue;
            if (was < orderOf(op))
                wasLatest = false;
        }
        touched = wasLatest;
    }
    // After a student's only operation is deleted there is no latest one, and the status stays as
    // it was.
    if (!touched || !latest)
        return {};
    const QChar status = tipDurumu(latest->text(QStringLiteral("ISLTIP")));
    if (status.isNull())
        return {}; // an undetermined operation changes no status
    db::Record identity;
    st = readStudent(c, no, &identity);
    if (st.code == db::RecordNotFound)
        return {}; // the student has left the identity table (a graduate's history)
    if (!st.ok())
        return st;
    if (identity.text(QStringLiteral("OGRSTA")) == u"M")
        return {}; // a graduate stays a graduate
    return writeStatus(c, no, status);
}

} // namespace

// The function given is called for each student after his operations are read and before his
// status is written, with the identity row locked. An empty function switches the call off.
void setStatusSeam(std::function<void(const StudentNumber &)> seam) { statusSeam() = std::move(seam); }

// ------------------------------------------------------------------ types and codes

const QStringList &islemTipleri()
{
    static const QStringList types = {QStringLiteral("KAYIT"), QStringLiteral("YENİLEME"), QStringLiteral("DONDURMA"),
                                      QStringLiteral("SİLDİRME"), QStringLiteral("BELİRSİZ")};
    return types;
}

QChar tipHarfi(const QString &isltip)
{
    // Blanks on both sides are dropped. This letter ties a type to its codes: aciklamalar and
    // kislemKaydet accept only an ISLNED that begins with it. A blank type gives a null character,
    // which callers have to test.
    const QString t = isltip.trimmed();
    return t.isEmpty() ? QChar() : t.at(0);
}

QChar tipDurumu(const QString &isltip)
{
    // The whole name must match, not just the letter. A null result, as for BELİRSİZ, means the
    // operation sets no status: followLatest then writes nothing and kislemKaydet lets it through
    // for a graduate.
    const QString t = rtrim(isltip);
    if (t == u"KAYIT" || t == u"YENİLEME")
        return QLatin1Char('K');
    if (t == u"DONDURMA")
        return QLatin1Char('D');
    if (t == u"SİLDİRME")
        return QLatin1Char('S');
    return {};
}

bool ucretliTip(const QString &isltip)
{
    // These two types decide two things in kislemKaydet: the name is looked up in the black list,
    // and the row may keep its MIKTAR.
    const QString t = rtrim(isltip);
    return t == u"KAYIT" || t == u"YENİLEME";
}

QStringList aciklamalar(Context &c, const QString &isltip)
{
    QStringList out;
    const QChar letter = tipHarfi(isltip);
    if (letter.isNull())
        return out;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT ISLNED, ACIKLAMA FROM ogr.ISLEM1 ORDER BY ISLNED"));
    db::Record r(c.db->table(codeTable));
    while (cur.next(r).ok())
        if (r.text(QStringLiteral("ISLNED")).startsWith(letter))
            out << r.text(QStringLiteral("ACIKLAMA"));
    return out;
}

QString islnedBul(Context &c, const QString &aciklama)
{
    const QString wanted = rtrim(aciklama);
    if (wanted.isEmpty())
        return {};
    QVariant code;
    // The first code in code order carrying the description.
    if (!c.db->scalar(QStringLiteral("SELECT ISLNED FROM ogr.ISLEM1 WHERE ACIKLAMA = ? ORDER BY ISLNED"), {wanted}, &code).ok())
        return {};
    return rtrim(code.toString());
}

std::optional<Decimal> katkiMiktari(Context &c, int aktyil, int donem, int birkod)
{
    db::Record fee(c.db->table(QStringLiteral("ogr.KATKI1")));
    fee.set(QStringLiteral("AKTYIL"), QVariant::fromValue(Decimal(aktyil)))
        .set(QStringLiteral("DONEM"), QVariant::fromValue(Decimal(donem)))
        .set(QStringLiteral("BIRKOD"), birkod);
    // An empty result means that no fee row could be read, which differs from a row whose amount
    // is zero.
    if (!c.db->get(fee).ok())
        return std::nullopt;
    return fee.decimal(QStringLiteral("MIKTAR"));
}

db::Status islemler(Context &c, const StudentNumber &no, QList<db::Record> *rows)
{
    rows->clear();
    db::Cursor cur = c.db->query(QStringLiteral("SELECT * FROM ogr.KAYITISLEM1 WHERE ") + StudentNumber::condition()
                                     + QStringLiteral(" ORDER BY AKTYIL, DONEM, CASE WHEN ISLTAR IS NULL THEN 0 ELSE 1 END, ISLTAR"),
                                 no.binds());
    db::Record r(c.db->table(operationTable));
    db::Status st;
    while ((st = cur.next(r)).ok())
        rows->append(r);
    // On a read error `rows` may already hold part of the history, so the status has to be tested
    // before the list is used. followLatest does so before it picks the latest operation.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

QString miktarText(const Decimal &d) { return d.toString(2); }

// ------------------------------------------------------------------ save

engine::WriteResult kislupd(Context &c, engine::Mode mode, db::Record &row, const db::Record &original)
{
    engine::UpdateSpec decl;
    decl.table = operationTable;
    decl.auditPath = QStringLiteral("kislem(kiislem(kislupd))");
    decl.separator = QStringLiteral("&*");
    decl.errorText = textFailed;
    // A failed stamping put before a deletion keeps the form open without a message.
    decl.silentFailedStampPut = true;
    decl.alsoWrite = [](Context &cc, engine::Mode m, const db::Record &written, const db::Record &orig) -> db::Status {
        QList<StudentNumber> students;
        // An added row concerns its own student, a deleted one the student it had, and a changed
        // one both; the contains() test keeps a student who did not change from being handled
        // twice.
        if (m != engine::Mode::Delete)
            students << StudentNumber::fromRecord(written);
        if (m != engine::Mode::Add && !students.contains(StudentNumber::fromRecord(orig)))
            students << StudentNumber::fromRecord(orig);
        for (const StudentNumber &no : students) {
            const db::Status st = followLatest(cc, no, m, written, orig);
            if (!st.ok())
                return st;
        }
        // Checked last: a refused row also takes back the status written above.
        return m == engine::Mode::Delete ? db::Status::success() : keyIsUnique(cc, written);
    };
    return engine::write(c, decl, mode, row, original);
}

KayitSonuc kislemKaydet(Context &c, engine::Mode mode, db::Record &row, const db::Record &original)
{
    KayitSonuc out;
    const StudentNumber no = StudentNumber::fromRecord(row);
    // Applies to deletions as well. A user with BIRKODU 0 is bound to no unit and skips the test;
    // for others a mismatch closes the form.
    if (c.kul.BIRKODU != 0 && codeNumber(esdblkdbul(c, bbkkOf(no)).left(2)) != c.kul.BIRKODU) {
        ui().message(textUnit);
        out.outcome = KayitSonuc::Closed;
        return out;
    }
    if (mode != engine::Mode::Delete) {
        db::Record identity;
        const db::Status st = readStudent(c, no, &identity);
        if (!st.ok()) {
            ui().message(st.code == db::RecordNotFound ? textNotFound : textFailed);
            out.focus = QStringLiteral("KAYYIL");
            return out;
        }
        // The names always come from the student the operation is saved for.
        row.set(QStringLiteral("OGRADI"), identity.text(QStringLiteral("OGRADI")).left(14));
        row.set(QStringLiteral("OGRSOY"), identity.text(QStringLiteral("OGRSOY")).left(16));

        const QString type = row.text(QStringLiteral("ISLTIP"));
        const QChar letter = tipHarfi(type);
        // A DONDURMA operation, for example, needs a code that starts with D. A blank type is
        // refused in the same way.
        if (letter.isNull() || !row.text(QStringLiteral("ISLNED")).startsWith(letter)) {
            ui().message(textMismatch);
            out.focus = QStringLiteral("ACIKLAMA");
            return out;
        }
        if (ucretliTip(type)) {
            db::Status bst;
            const int listed = karaListeSayisi(c, row.text(QStringLiteral("OGRSOY")), row.text(QStringLiteral("OGRADI")), &bst);
            if (!bst.ok()) {
                // The check could not be made: nothing is registered unchecked.
                ui().message(textFailed);
                return out;
            }
            // The question comes once for every match, so three matches need three confirmations;
            // the first no closes the form with nothing saved.
            for (int i = 0; i < listed; ++i) {
                if (!ui().question(textBlacklist, QStringLiteral("Dikkat"))) {
                    out.outcome = KayitSonuc::Closed;
                    return out;
                }
            }
        }
        // Only types that would set a status are refused for a graduate, so a BELİRSİZ operation
        // can still be recorded.
        if (!tipDurumu(type).isNull() && identity.text(QStringLiteral("OGRSTA")) == u"M") {
            ui().message(textGraduate);
            out.focus = QStringLiteral("KAYYIL");
            return out;
        }
        // Clears an amount that was filled in before the type was changed to one that carries no
        // fee.
        if (!ucretliTip(type))
            row.set(QStringLiteral("MIKTAR"), QVariant::fromValue(Decimal()));
    }
    const engine::WriteResult r = kislupd(c, mode, row, original);
    switch (r.outcome) {
    case engine::WriteResult::Saved:
        out.outcome = KayitSonuc::Saved;
        break;
    case engine::WriteResult::Abandoned:
        out.outcome = KayitSonuc::Closed;
        break;
    case engine::WriteResult::Failed:
        // An empty message marks a failure that is meant to stay silent; the outcome is left at
        // its initial value in either case.
        if (!r.message.isEmpty())
            ui().message(r.message);
        break;
    }
    return out;
}

} // namespace ogris::students
