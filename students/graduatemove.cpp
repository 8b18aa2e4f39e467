#include "students/graduatemove.h"

#include "engine/update.h"

#include <optional>

namespace ogris::students {

namespace {

const QString identityTable = QStringLiteral("ogr.KIMLIK1");
const QString graduateIdentityTable = QStringLiteral("ogr.MEZUNKIM1");
const QStringList stampColumns = {QStringLiteral("USERNAME"), QStringLiteral("OTARIH"), QStringLiteral("ISLEM"), QStringLiteral("LOG")};

QString shownValue(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

// The value as a decimal, when it is a number.
std::optional<Decimal> asDecimal(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return Decimal(v.toLongLong());
    case QMetaType::Double:
        return Decimal::fromDouble(v.toDouble(), 9);
    default: {
        bool ok = false;
        const Decimal d = Decimal::fromString(v.toString(), &ok);
        if (!ok)
            return std::nullopt;
        return d;
    }
    }
}

// The shape of a number column for a message: "3 haneli tam sayı", "7 hane, 3 ondalık".
QString numberShape(const db::Column &col)
{
    if (col.isInteger())
        return QStringLiteral("tam sayı");
    if (col.scale == 0)
        return QStringLiteral("%1 haneli tam sayı").arg(col.precision);
    return QStringLiteral("%1 hane, %2 ondalık").arg(col.precision).arg(col.scale);
}

// Digits before the point of a decimal.
int wholeDigits(const Decimal &d)
{
    long long w = d.toLongLong();
    if (w < 0)
        w = -w;
    int n = 0;
    while (w > 0) {
        ++n;
        w /= 10;
    }
    return n;
}

// Whether two rows of one table hold the same values.
bool sameValues(const db::Database &db, const db::Record &a, const db::Record &b)
{
    const db::TableDef *t = a.table();
    if (!t || t != b.table())
        return false;
    for (int i = 0; i < t->columns.size(); ++i)
        if (db.dialect().toDb(t->columns[i], a.value(i)) != db.dialect().toDb(t->columns[i], b.value(i)))
            return false;
    return true;
}

QString bare(const QString &qualified) { return qualified.section(QLatin1Char('.'), -1); }

// How the rows of one table pair are copied by the database itself: one INSERT ... SELECT
// and one DELETE per table. A column whose value may not fit the destination (a narrower
// text, a number with fewer digits, a value of another kind) gets a condition that finds
// the rows where it might not; those rows alone are read and copied one by one, so that
// every cut is listed (and asked about) exactly as a single row's copy lists it.
struct PairSql {
    QStringList keyFrom;         // the destination's key columns, as the source names them
    QString exists;              // the source row s has its twin at the destination
    QString flag;                // the source row s may not fit (empty: every row fits)
    QStringList intoColumns;     // destination columns written
    QStringList selectExprs;     // their values: a source column, or a bound stamp value
    QStringList stampedColumns;  // destination columns whose values are bound (the audit stamp)
};

bool sameKind(const db::Column &a, const db::Column &b)
{
    auto kind = [](const db::Column &c) {
        if (c.isText())
            return 0;
        if (c.isInteger() || c.type == db::ColumnType::Decimal || c.type == db::ColumnType::Real)
            return 1;
        return 2 + int(c.type);
    };
    return kind(a) == kind(b);
}

// Digits before and after the point a number column holds (0 whole digits: no limit).
void digitsOf(const db::Column &c, int *whole, int *scale)
{
    switch (c.type) {
    case db::ColumnType::Short:
    case db::ColumnType::Byte: *whole = 5; *scale = 0; return;
    case db::ColumnType::Long: *whole = 10; *scale = 0; return;
    case db::ColumnType::Decimal: *whole = c.precision - c.scale; *scale = c.scale; return;
    default: *whole = 0; *scale = 0; return; // REAL
    }
}

// The condition on source column `s.<src>` under which its value may not fit `dst` the way
// copyFitted fits it; empty when every value fits as it is.
QString mayNotFit(const db::Column &src, const db::Column &dst)
{
    const QString v = QStringLiteral("s.") + src.dbName;
    if (!sameKind(src, dst))
        return QStringLiteral("1 = 1");
    if (dst.isText()) {
        if (src.textWidth() <= dst.textWidth())
            return {};
        return QStringLiteral("(%1 IS NOT NULL AND LENGTH(RTRIM(%1)) > %2)").arg(v).arg(dst.textWidth());
    }
    if (!(dst.isInteger() || dst.type == db::ColumnType::Decimal))
        return {}; // a date, time, stamp or blob of the same kind, or a REAL destination
    int dw = 0, ds = 0, sw = 0, ss = 0;
    digitsOf(dst, &dw, &ds);
    digitsOf(src, &sw, &ss);
    const bool srcReal = src.type == db::ColumnType::Real;
    const bool dstShort = dst.type == db::ColumnType::Short || dst.type == db::ColumnType::Byte;
    const bool srcShort = src.type == db::ColumnType::Short || src.type == db::ColumnType::Byte;
    if (!srcReal && ss <= ds && sw <= dw && (!dstShort || srcShort))
        return {};
    const QString rounded = ds == 0 ? QStringLiteral("ROUND(%1)").arg(v) : QStringLiteral("ROUND(CAST(%1 AS NUMERIC), %2)").arg(v).arg(ds);
    QString over = QStringLiteral("ABS(%1) >= 1%2").arg(v, QString(dw, QLatin1Char('0')));
    if (dstShort)
        over += QStringLiteral(" OR ABS(%1) > 32767").arg(v);
    return QStringLiteral("(%1 IS NOT NULL AND (%2 OR %1 <> %3))").arg(v, over, rounded);
}

PairSql pairSql(const db::TableDef &from, const db::TableDef &to, bool stamped)
{
    PairSql p;
    QStringList match;
    if (const db::Key *k = to.primaryKey())
        for (const db::KeyPart &kp : k->parts) {
            const db::Column &tc = to.columns[kp.column];
            const int fi = from.columnIndex(tc.name);
            if (fi < 0)
                continue;
            p.keyFrom << from.columns[fi].dbName;
            match << QStringLiteral("t.%1 = s.%2").arg(tc.dbName, from.columns[fi].dbName);
        }
    p.exists = match.isEmpty() ? QStringLiteral("1 = 0")
                               : QStringLiteral("EXISTS (SELECT 1 FROM %1 t WHERE %2)").arg(to.qualifiedName(), match.join(QStringLiteral(" AND ")));
    QStringList flags;
    for (const db::Column &col : to.columns) {
        if (stamped && stampColumns.contains(col.name, Qt::CaseInsensitive)) {
            p.intoColumns << col.dbName;
            p.selectExprs << QStringLiteral("?");
            p.stampedColumns << col.name;
            continue;
        }
        const int fi = from.columnIndex(col.name);
        if (fi < 0)
            continue; // left empty, as a copy leaves it
        const db::Column &src = from.columns[fi];
        const QString cond = mayNotFit(src, col);
        if (!cond.isEmpty())
            flags << cond;
        p.intoColumns << col.dbName;
        // A text that may be cut is written without its trailing blanks, as a copy writes it.
        p.selectExprs << (col.isText() && src.isText() && !cond.isEmpty() ? QStringLiteral("RTRIM(s.%1)").arg(src.dbName)
                                                                            : QStringLiteral("s.") + src.dbName);
    }
    if (!flags.isEmpty())
        p.flag = QLatin1Char('(') + flags.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    return p;
}

QString ofNumber(const QString &alias)
{
    return QLatin1Char(' ') + StudentNumber::condition(alias);
}

// "2010/2 0101103" for a course row, the key values otherwise.
QString rowLabel(const db::Record &row)
{
    const db::TableDef *t = row.table();
    QString label = bare(t->qualifiedName());
    if (t->hasColumn(QStringLiteral("DKOD")))
        label += QLatin1Char(' ') + CourseCode::fromRecord(row).text();
    if (t->hasColumn(QStringLiteral("KOMNO")))
        label += QStringLiteral(" K%1").arg(row.integer(QStringLiteral("KOMNO")));
    if (t->hasColumn(QStringLiteral("AKTYIL")))
        label += QStringLiteral(" %1/%2").arg(row.integer(QStringLiteral("AKTYIL"))).arg(row.integer(QStringLiteral("DONEM")));
    return label;
}

// What one move would write, read from the source as it stands: the identity row and, per
// table pair, how many rows move, which stay (already at the destination) and the rows
// that are copied one by one because a value of theirs may not fit.
struct Plan {
    MoveResult::Outcome stop = MoveResult::Moved; // Moved: go on
    QString stopMessage;
    db::Status status;
    db::Record identitySource;
    db::Record identityCopy;
    struct Set {
        const db::TableDef *from = nullptr;
        const db::TableDef *to = nullptr;
        PairSql sql;
        QVariantList stampValues;
        int rows = 0;                   // the student's rows at the source
        QList<QVariantList> leftKeys;   // keys of the rows already at the destination
        QList<db::Record> fitted;       // copies written one by one
    };
    QList<Set> sets;
    QStringList present;     // messages of the rows left
    QStringList cuts;
    QStringList unfit;
    bool sawCourse = false;
    int lastYear = 0;
    int lastTerm = 0;
    int rowsMoved() const
    {
        int n = 0;
        for (const Set &s : sets)
            n += s.rows - int(s.leftKeys.size());
        return n;
    }
    int rowsLeft() const
    {
        int n = 0;
        for (const Set &s : sets)
            n += int(s.leftKeys.size());
        return n;
    }
};

Plan makePlan(Context &c, const MoveSpec &decl, const StudentNumber &number)
{
    Plan p;
    db::Database &db = *c.db;
    const bool forward = decl.direction == MoveDirection::ToGraduates;
    const db::TableDef *from = db.table(forward ? identityTable : graduateIdentityTable);
    const db::TableDef *to = db.table(forward ? graduateIdentityTable : identityTable);
    auto fail = [&](const db::Status &st, const QString &what) {
        p.stop = MoveResult::Failed;
        p.status = st;
        p.stopMessage = what + QStringLiteral(": ") + (st.text.isEmpty() ? QString::number(st.code) : st.text);
        return p;
    };

    p.identitySource = db::Record(from);
    number.into(p.identitySource);
    db::Status st = db.get(p.identitySource);
    if (st.code == db::RecordNotFound) {
        p.stop = MoveResult::NotFound;
        return p;
    }
    if (!st.ok())
        return fail(st, bare(from->qualifiedName()));
    if (!isLeavingStatus(p.identitySource.text(QStringLiteral("OGRSTA")))
        || (decl.medicalExcluded && number.BIRKOD == 1)) {
        p.stop = MoveResult::NotLeaving;
        return p;
    }
    db::Record there(to);
    number.into(there);
    st = db.get(there);
    if (st.ok()) {
        p.stop = MoveResult::AlreadyThere;
        p.stopMessage = decl.identityPresentText;
        return p;
    }
    if (st.code != db::RecordNotFound)
        return fail(st, bare(to->qualifiedName()));

    p.identityCopy = db::Record(to);
    QStringList cuts, unfit;
    copyFitted(p.identitySource, p.identityCopy, stampColumns, &cuts, &unfit);
    for (const QString &s : std::as_const(cuts))
        p.cuts << bare(from->qualifiedName()) + QLatin1Char(' ') + s;
    for (const QString &s : std::as_const(unfit))
        p.unfit << bare(from->qualifiedName()) + QLatin1Char(' ') + s;
    engine::stamp(p.identityCopy, c, QLatin1Char('E'), decl.identityPath, QStringLiteral("&"), false, decl.identityTypedName);

    const QList<MovedRows> &sets = number.BIRKOD == 1 ? decl.medicalRows : decl.courseRows;
    const QVariantList binds = number.binds();
    for (const MovedRows &set : sets) {
        Plan::Set ps;
        ps.from = db.table(forward ? set.source : set.graduate);
        ps.to = db.table(forward ? set.graduate : set.source);
        if (!ps.from || !ps.to)
            return fail(db::Status::error(db::TableNotFound), forward ? set.source : set.graduate);
        const bool stamped = !set.stampPath.isEmpty();
        ps.sql = pairSql(*ps.from, *ps.to, stamped);
        if (stamped) {
            db::Record stampRow(ps.to);
            engine::stamp(stampRow, c, QLatin1Char('E'), set.stampPath);
            for (const QString &col : std::as_const(ps.sql.stampedColumns)) {
                const int i = ps.to->columnIndex(col);
                ps.stampValues << db.dialect().toDb(ps.to->columns[i], stampRow.value(i));
            }
        }
        const bool course = ps.from->hasColumn(QStringLiteral("DKOD")) && ps.from->hasColumn(QStringLiteral("AKTYIL"));

        // How many rows, how many already there, how many may not fit; the last term.
        {
            QString sql = QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN %1 THEN 1 ELSE 0 END), %2%3 FROM %4 s WHERE%5")
                              .arg(ps.sql.exists,
                                   ps.sql.flag.isEmpty() ? QStringLiteral("0")
                                                         : QStringLiteral("SUM(CASE WHEN %1 AND NOT %2 THEN 1 ELSE 0 END)").arg(ps.sql.flag, ps.sql.exists),
                                   course ? QStringLiteral(", MAX(s.AKTYIL * 10 + s.DONEM)") : QString(), ps.from->qualifiedName(), ofNumber(QStringLiteral("s")));
            db::Cursor cur = db.query(sql, binds);
            if (!(st = cur.next()).ok())
                return fail(st, bare(ps.from->qualifiedName()));
            ps.rows = cur.value(0).toInt();
            const int left = cur.value(1).toInt();
            const int flagged = cur.value(2).toInt();
            if (course && ps.rows > 0) {
                const long long last = Decimal::fromString(cur.value(3).toString()).toLongLong();
                p.sawCourse = true;
                p.lastYear = int(last / 10);
                p.lastTerm = int(last % 10);
            }
            cur = db::Cursor();
            if (left > 0) {
                db::Cursor kc = db.query(QStringLiteral("SELECT s.%1 FROM %2 s WHERE%3 AND %4")
                                             .arg(ps.sql.keyFrom.join(QStringLiteral(", s.")), ps.from->qualifiedName(), ofNumber(QStringLiteral("s")), ps.sql.exists),
                                         binds);
                while ((st = kc.next()).ok()) {
                    QVariantList key;
                    for (int i = 0; i < ps.sql.keyFrom.size(); ++i)
                        key << kc.value(i);
                    ps.leftKeys << key;
                    if (!set.presentText.isEmpty())
                        p.present << set.presentText;
                }
                if (st.code != db::NoMoreRows)
                    return fail(st, bare(ps.from->qualifiedName()));
            }
            if (flagged > 0) {
                QString fsql = QStringLiteral("SELECT * FROM %1 s WHERE%2 AND %3 AND NOT %4")
                                   .arg(ps.from->qualifiedName(), ofNumber(QStringLiteral("s")), ps.sql.flag, ps.sql.exists);
                if (!set.orderBy.isEmpty())
                    fsql += QStringLiteral(" ORDER BY ") + set.orderBy;
                db::Cursor fc = db.query(fsql, binds);
                for (;;) {
                    db::Record src(ps.from);
                    st = fc.next(src);
                    if (st.code == db::NoMoreRows)
                        break;
                    if (!st.ok())
                        return fail(st, bare(ps.from->qualifiedName()));
                    db::Record copy(ps.to);
                    QStringList rowCuts, rowUnfit;
                    copyFitted(src, copy, stamped ? stampColumns : QStringList{}, &rowCuts, &rowUnfit);
                    if (stamped)
                        engine::stamp(copy, c, QLatin1Char('E'), set.stampPath);
                    const QString label = rowLabel(src) + QLatin1Char(' ');
                    for (const QString &s : std::as_const(rowCuts))
                        p.cuts << label + s;
                    for (const QString &s : std::as_const(rowUnfit))
                        p.unfit << label + s;
                    ps.fitted << copy;
                }
            }
        }
        p.sets << ps;
    }
    return p;
}

// Locks the student's rows at the source (the identity row, then each table whose rows move
// with it) until the transaction ends: the plan read next is what the copy and the deletion
// find, and another desk's change of those rows, or a second move of the same student,
// waits for the move (and fails when its wait ends) instead of being lost under it.
db::Status lockStudentRows(Context &c, const MoveSpec &decl, const StudentNumber &number)
{
    const bool forward = decl.direction == MoveDirection::ToGraduates;
    QStringList tables{forward ? identityTable : graduateIdentityTable};
    for (const MovedRows &set : number.BIRKOD == 1 ? decl.medicalRows : decl.courseRows)
        tables << (forward ? set.source : set.graduate);
    for (const QString &t : std::as_const(tables))
        if (const db::Status st = c.db->lockRows(t, StudentNumber::condition(), number.binds()); !st.ok())
            return st;
    return {};
}

std::function<void(const StudentNumber &)> &moveSeam()
{
    static std::function<void(const StudentNumber &)> seam;
    return seam;
}

// Whether two plans would write the same: the same identity row, the same numbers of rows
// moved and left, the same cuts.
bool samePlan(const db::Database &db, const Plan &a, const Plan &b)
{
    if (a.stop != b.stop || !sameValues(db, a.identitySource, b.identitySource) || a.sets.size() != b.sets.size() || a.cuts != b.cuts
        || a.unfit != b.unfit)
        return false;
    for (int i = 0; i < a.sets.size(); ++i)
        if (a.sets[i].rows != b.sets[i].rows || a.sets[i].leftKeys != b.sets[i].leftKeys || a.sets[i].fitted.size() != b.sets[i].fitted.size())
            return false;
    return true;
}

QString failureText(MoveDirection d)
{
    return d == MoveDirection::ToGraduates
        ? QStringLiteral("Öğrenci Mezunlar/Ayrılanlar Dosyasına aktarılamadı; hiçbir kaydı taşınmadı.")
        : QStringLiteral("Öğrenci Öğrenciler Dosyasına geri alınamadı; hiçbir kaydı taşınmadı.");
}

} // namespace

bool copyFitted(const db::Record &from, db::Record &to, const QStringList &skip, QStringList *cuts, QStringList *unfit)
{
    const db::TableDef *ft = from.table();
    const db::TableDef *tt = to.table();
    if (!ft || !tt)
        return false;
    bool ok = true;
    for (int i = 0; i < tt->columns.size(); ++i) {
        const db::Column &col = tt->columns[i];
        if (skip.contains(col.name, Qt::CaseInsensitive))
            continue;
        const int j = ft->columnIndex(col.name);
        if (j < 0)
            continue;
        const QVariant v = from.value(j);
        if (!v.isValid() || v.isNull()) {
            to.set(i, QVariant());
            continue;
        }
        if (col.isText()) {
            const QString s = rtrim(shownValue(v));
            const int width = col.textWidth();
            if (s.size() > width) {
                const QString kept = rtrim(s.left(width));
                to.set(i, kept);
                if (cuts)
                    *cuts << QStringLiteral("%1 (%2 karakter): \"%3\" → \"%4\"").arg(col.name).arg(width).arg(s, kept);
            } else {
                to.set(i, s);
            }
            continue;
        }
        if (col.isInteger() || col.type == db::ColumnType::Decimal) {
            const std::optional<Decimal> d = asDecimal(v);
            if (!d) {
                ok = false;
                if (unfit)
                    *unfit << QStringLiteral("%1: \"%2\" sayı değil").arg(col.name, shownValue(v));
                continue;
            }
            const int scale = col.isInteger() ? 0 : col.scale;
            const int whole = col.isInteger() ? (col.type == db::ColumnType::Long ? 10 : 5) : col.precision - col.scale;
            const Decimal r = d->rounded(scale);
            if (wholeDigits(r) > whole || (col.type == db::ColumnType::Short && (r.toLongLong() > 32767 || r.toLongLong() < -32768))) {
                ok = false;
                if (unfit)
                    *unfit << QStringLiteral("%1 (%2): %3 sığmıyor").arg(col.name, numberShape(col), d->toString());
                continue;
            }
            if (!(r == *d) && cuts)
                *cuts << QStringLiteral("%1 (%2): %3 → %4").arg(col.name, numberShape(col), d->toString(), r.toString());
            to.set(i, col.isInteger() ? QVariant(r.toLongLong()) : QVariant::fromValue(r));
            continue;
        }
        if (col.type == db::ColumnType::Real) {
            const std::optional<Decimal> d = asDecimal(v);
            to.set(i, d ? QVariant(d->toDouble()) : QVariant());
            continue;
        }
        to.set(i, v);
    }
    return ok;
}

QString cutsQuestion(MoveDirection direction, const QStringList &cuts)
{
    const QString where = direction == MoveDirection::ToGraduates ? QStringLiteral("mezun dosyalarındaki")
                                                                  : QStringLiteral("öğrenci dosyalarındaki");
    return QStringLiteral("Aşağıdaki bilgiler %1 alanlara sığmadığı için kısaltılacaktır:\n").arg(where)
         + cuts.join(QLatin1Char('\n')) + QStringLiteral("\nAktarılsın mı?");
}

const MoveSpec &identityFormMove()
{
    static const MoveSpec decl = [] {
        MoveSpec s;
        s.direction = MoveDirection::ToGraduates;
        s.identityPath = QStringLiteral("kimlik(OGRSIL)");
        s.identityTypedName = true;
        s.identityPresentText = QStringLiteral("Bu Öğrenci Mezunlar Dosyasında Bulunmuştur. Lütfen Öğrencinin Kimlik Bilgilerini "
                                               "(Öğrenciler Menüsünden) ve Ders Bilgilerini (Ders İşlemlerinden) siliniz");
        s.courseRows = {{QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.MEZUNNOT1"), QStringLiteral("AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD"),
                         QStringLiteral("kimlik(KAYSIL)"), QStringLiteral("Bu Ders Daha Önce Aktarılmıştır...")}};
        s.medicalExcluded = true;
        s.followWorkingPeriod = true;
        return s;
    }();
    return decl;
}

MoveSpec graduationMove(MoveDirection direction)
{
    MoveSpec s;
    s.direction = direction;
    const bool forward = direction == MoveDirection::ToGraduates;
    s.identityPath = forward ? QStringLiteral("MEzisl(OGRSIL)") : QStringLiteral("mezisl(OGRSIL1)");
    s.identityPresentText = forward ? QStringLiteral("Bu Öğrenci Mezunlar Dosyasında Bulunmuştur...")
                                    : QStringLiteral("Bu Öğrenci Öğrenciler Dosyasında Bulunmuştur...");
    s.courseRows = {{QStringLiteral("ogr.DERSALMA1"), QStringLiteral("ogr.MEZUNNOT1"),
                     forward ? QStringLiteral("AKTYIL,DONEM,DBIRKOD,DBOLKOD,DKOD") : QString(),
                     forward ? QStringLiteral("mezisl(KAYSIL)") : QStringLiteral("MEZISL(KAYSIL1)"),
                     QStringLiteral("Bu Ders Daha Önce Aktarılmıştır...")}};
    // Committee rows go unchanged, audit columns included, in committee order.
    s.medicalRows = {{QStringLiteral("ogr.KOMNOT1"), QStringLiteral("ogr.MKOMNOT1"), QStringLiteral("DONEM,KOMNO,AKTYIL"), QString(), QString()},
                     {QStringLiteral("ogr.KOMDNOT1"), QStringLiteral("ogr.MKOMDNOT1"), QString(), QString(), QString()}};
    return s;
}

MoveResult moveStudent(Context &c, const MoveSpec &decl, const StudentNumber &number, const AcceptCuts &acceptCuts)
{
    MoveResult r;
    db::Database &db = *c.db;
    auto stopped = [&](const Plan &p) {
        r.outcome = p.stop;
        r.status = p.status;
        if (p.stop == MoveResult::Failed)
            r.messages << failureText(decl.direction) + QLatin1Char('\n') + p.stopMessage;
        else if (!p.stopMessage.isEmpty())
            r.messages << p.stopMessage;
        return r;
    };
    auto failed = [&](db::Transaction &tx, const db::Status &s, const QString &table) {
        tx.rollback();
        r = MoveResult{};
        r.outcome = MoveResult::Failed;
        r.status = s;
        r.messages << failureText(decl.direction) + QLatin1Char('\n') + bare(table) + QStringLiteral(": ")
                          + (s.text.isEmpty() ? QString::number(s.code) : s.text);
        return r;
    };
    auto changedMeanwhile = [&](db::Transaction &tx) {
        tx.rollback();
        r = MoveResult{};
        r.outcome = MoveResult::Failed;
        r.messages << failureText(decl.direction)
                          + QStringLiteral("\nÖğrencinin kayıtları bu arada değiştirildi. Lütfen yeniden deneyiniz.");
        return r;
    };

    // The plan is read inside the transaction that writes it. Only when values would be
    // cut is the transaction left (nothing written) while the caller is asked, and the plan
    // read again under a new one: what is written is what was shown.
    db::Transaction tx(db);
    db::Status st = tx.begin();
    if (st.ok())
        st = lockStudentRows(c, decl, number);
    if (!st.ok())
        return failed(tx, st, graduateIdentityTable);
    Plan p = makePlan(c, decl, number);
    if (p.stop == MoveResult::Failed) {
        tx.rollback();
        return stopped(p);
    }
    if (p.stop != MoveResult::Moved) {
        tx.commit(); // nothing written
        return stopped(p);
    }
    if (!p.unfit.isEmpty()) {
        tx.commit();
        r.outcome = MoveResult::Failed;
        r.messages << failureText(decl.direction) + QLatin1Char('\n') + p.unfit.join(QLatin1Char('\n'));
        return r;
    }
    std::optional<db::Transaction> again;
    db::Transaction *writing = &tx;
    if (!p.cuts.isEmpty() && acceptCuts) {
        tx.commit();
        if (!acceptCuts(p.cuts)) {
            r.outcome = MoveResult::Declined;
            r.cuts = p.cuts;
            return r;
        }
        again.emplace(db);
        writing = &*again;
        if (!(st = writing->begin()).ok() || !(st = lockStudentRows(c, decl, number)).ok())
            return failed(*writing, st, graduateIdentityTable);
        const Plan shown = std::move(p);
        p = makePlan(c, decl, number);
        if (p.stop != MoveResult::Moved) {
            if (p.stop == MoveResult::Failed)
                writing->rollback();
            else
                writing->commit(); // nothing written
            return stopped(p);
        }
        if (!samePlan(db, shown, p))
            return changedMeanwhile(*writing);
    }

    if (moveSeam())
        moveSeam()(number);
    if (!(st = db.insert(p.identityCopy)).ok())
        return failed(*writing, st, p.identityCopy.table()->qualifiedName());
    if (!(st = db.remove(p.identitySource)).ok())
        return failed(*writing, st, p.identitySource.table()->qualifiedName());
    const QVariantList binds = number.binds();
    for (const Plan::Set &set : std::as_const(p.sets)) {
        if (set.rows == 0)
            continue;
        const int expected = set.rows - int(set.leftKeys.size());
        // The rows that fit, copied by the database; the others one by one.
        QString insert = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 s WHERE%5 AND NOT %6")
                             .arg(set.to->qualifiedName(), set.sql.intoColumns.join(QStringLiteral(", ")), set.sql.selectExprs.join(QStringLiteral(", ")),
                                  set.from->qualifiedName(), ofNumber(QStringLiteral("s")), set.sql.exists);
        if (!set.sql.flag.isEmpty())
            insert += QStringLiteral(" AND NOT ") + set.sql.flag;
        int inserted = 0;
        if (expected > set.fitted.size()) {
            if (!(st = db.execRepeated(insert, set.stampValues + binds, &inserted)).ok())
                return failed(*writing, st, set.to->qualifiedName());
        }
        if (inserted != expected - set.fitted.size())
            return changedMeanwhile(*writing);
        for (const db::Record &copy : set.fitted)
            if (!(st = db.insert(copy)).ok())
                return failed(*writing, st, copy.table()->qualifiedName());
        // Every row of the student goes from the source but those already at the destination.
        QString remove = QStringLiteral("DELETE FROM %1 WHERE %2").arg(set.from->qualifiedName(), StudentNumber::condition());
        QVariantList removeBinds = binds;
        int removed = 0;
        if (set.leftKeys.isEmpty()) {
            st = db.execRepeated(remove, removeBinds, &removed);
        } else {
            QStringList one, each;
            for (const QString &k : set.sql.keyFrom)
                one << k + QStringLiteral(" = ?");
            for (const QVariantList &key : set.leftKeys) {
                each << QLatin1Char('(') + one.join(QStringLiteral(" AND ")) + QLatin1Char(')');
                removeBinds += key;
            }
            // A text that differs with the rows left: not kept among the prepared statements.
            remove += QStringLiteral(" AND NOT (") + each.join(QStringLiteral(" OR ")) + QLatin1Char(')');
            st = db.exec(remove, removeBinds);
            removed = expected;
        }
        if (!st.ok())
            return failed(*writing, st, set.from->qualifiedName());
        if (removed != expected)
            return changedMeanwhile(*writing);
    }
    if (!(st = writing->commit()).ok())
        return failed(*writing, st, p.identityCopy.table()->qualifiedName());

    r.outcome = MoveResult::Moved;
    r.rowsMoved = p.rowsMoved();
    r.rowsLeft = p.rowsLeft();
    r.cuts = p.cuts;
    r.messages = p.present;
    if (!acceptCuts && !p.cuts.isEmpty())
        r.messages << QStringLiteral("Kısaltılan bilgiler:\n") + p.cuts.join(QLatin1Char('\n'));
    if (decl.followWorkingPeriod && p.sawCourse) {
        c.scr.AKTYIL = p.lastYear;
        c.scr.DONEM = p.lastTerm;
    }
    return r;
}

void setMoveSeam(std::function<void(const StudentNumber &)> seam) { moveSeam() = std::move(seam); }

} // namespace ogris::students
