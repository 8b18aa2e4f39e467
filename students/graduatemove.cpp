#include "students/graduatemove.h"

#include "engine/update.h"

#include <QSet>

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

// A key of the destination's primary key as one text (values as the database holds them).
QString keyText(const db::Database &db, const db::TableDef &t, const db::Record &row)
{
    const db::Key *k = t.primaryKey();
    QStringList parts;
    if (k)
        for (const db::KeyPart &p : k->parts)
            parts << db.dialect().toDb(t.columns[p.column], row.value(t.columns[p.column].name)).toString();
    return parts.join(QLatin1Char('|'));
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

// What one move would write, read from the source as it stands.
struct Plan {
    MoveResult::Outcome stop = MoveResult::Moved; // Moved: go on
    QString stopMessage;
    db::Status status;
    db::Record identitySource;
    db::Record identityCopy;
    struct Row {
        db::Record source;
        db::Record copy;
    };
    QList<Row> rows;
    QList<db::Record> left;  // rows already at the destination
    QStringList present;     // their messages
    QStringList cuts;
    QStringList unfit;
    bool sawCourse = false;
    int lastYear = 0;
    int lastTerm = 0;
};

// "2010/2 0101103" for a course row, the key values otherwise.
QString rowLabel(const db::Record &row)
{
    const db::TableDef *t = row.table();
    QString label = bare(t->qualifiedName());
    if (t->hasColumn(QStringLiteral("DKOD")))
        label += QStringLiteral(" %1%2%3").arg(row.integer(QStringLiteral("DBIRKOD")), 2, 10, QLatin1Char('0'))
                     .arg(row.integer(QStringLiteral("DBOLKOD")), 2, 10, QLatin1Char('0'))
                     .arg(row.integer(QStringLiteral("DKOD")), 3, 10, QLatin1Char('0'));
    if (t->hasColumn(QStringLiteral("KOMNO")))
        label += QStringLiteral(" K%1").arg(row.integer(QStringLiteral("KOMNO")));
    if (t->hasColumn(QStringLiteral("AKTYIL")))
        label += QStringLiteral(" %1/%2").arg(row.integer(QStringLiteral("AKTYIL"))).arg(row.integer(QStringLiteral("DONEM")));
    return label;
}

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
    for (const MovedRows &set : sets) {
        const db::TableDef *rf = db.table(forward ? set.source : set.graduate);
        const db::TableDef *rt = db.table(forward ? set.graduate : set.source);
        if (!rf || !rt)
            return fail(db::Status::error(db::TableNotFound), forward ? set.source : set.graduate);
        // The keys of the student's rows already at the destination, read at once.
        QStringList keyCols;
        if (const db::Key *k = rt->primaryKey())
            for (const db::KeyPart &kp : k->parts)
                keyCols << rt->columns[kp.column].dbName;
        QSet<QString> existing;
        {
            db::Cursor cur = db.query(QStringLiteral("SELECT %1 FROM %2 WHERE%3").arg(keyCols.join(QLatin1Char(',')), rt->qualifiedName(), numberCondition()),
                                      number.binds());
            db::Record k(rt);
            for (;;) {
                st = cur.next(k);
                if (st.code == db::NoMoreRows)
                    break;
                if (!st.ok())
                    return fail(st, bare(rt->qualifiedName()));
                existing.insert(keyText(db, *rt, k));
            }
        }
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE%2").arg(rf->qualifiedName(), numberCondition());
        if (!set.orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + set.orderBy;
        db::Cursor cur = db.query(sql, number.binds());
        for (;;) {
            db::Record src(rf);
            st = cur.next(src);
            if (st.code == db::NoMoreRows)
                break;
            if (!st.ok())
                return fail(st, bare(rf->qualifiedName()));
            if (rf->hasColumn(QStringLiteral("DKOD")) && rf->hasColumn(QStringLiteral("AKTYIL"))) {
                p.sawCourse = true;
                p.lastYear = int(src.integer(QStringLiteral("AKTYIL")));
                p.lastTerm = int(src.integer(QStringLiteral("DONEM")));
            }
            db::Record copy(rt);
            const bool stamped = !set.stampPath.isEmpty();
            QStringList rowCuts, rowUnfit;
            copyFitted(src, copy, stamped ? stampColumns : QStringList{}, &rowCuts, &rowUnfit);
            if (stamped)
                engine::stamp(copy, c, QLatin1Char('E'), set.stampPath);
            if (existing.contains(keyText(db, *rt, copy))) {
                p.left << src;
                if (!set.presentText.isEmpty())
                    p.present << set.presentText;
                continue;
            }
            const QString label = rowLabel(src) + QLatin1Char(' ');
            for (const QString &s : std::as_const(rowCuts))
                p.cuts << label + s;
            for (const QString &s : std::as_const(rowUnfit))
                p.unfit << label + s;
            p.rows << Plan::Row{src, copy};
        }
    }
    return p;
}

// Whether two plans read the same rows with the same values.
bool samePlan(const db::Database &db, const Plan &a, const Plan &b)
{
    if (a.stop != b.stop || !sameValues(db, a.identitySource, b.identitySource) || a.rows.size() != b.rows.size()
        || a.left.size() != b.left.size() || a.cuts != b.cuts)
        return false;
    for (int i = 0; i < a.rows.size(); ++i)
        if (!sameValues(db, a.rows[i].source, b.rows[i].source))
            return false;
    for (int i = 0; i < a.left.size(); ++i)
        if (!sameValues(db, a.left[i], b.left[i]))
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
    const Plan first = makePlan(c, decl, number);
    auto stopped = [&](const Plan &p) {
        r.outcome = p.stop;
        r.status = p.status;
        if (p.stop == MoveResult::Failed)
            r.messages << failureText(decl.direction) + QLatin1Char('\n') + p.stopMessage;
        else if (!p.stopMessage.isEmpty())
            r.messages << p.stopMessage;
        return r;
    };
    if (first.stop != MoveResult::Moved)
        return stopped(first);
    if (!first.unfit.isEmpty()) {
        r.outcome = MoveResult::Failed;
        r.messages << failureText(decl.direction) + QLatin1Char('\n') + first.unfit.join(QLatin1Char('\n'));
        return r;
    }
    if (!first.cuts.isEmpty() && acceptCuts && !acceptCuts(first.cuts)) {
        r.outcome = MoveResult::Declined;
        r.cuts = first.cuts;
        return r;
    }

    db::Transaction tx(db);
    db::Status st = tx.begin();
    auto fail = [&](const db::Status &s, const QString &table) {
        tx.rollback();
        r = MoveResult{};
        r.outcome = MoveResult::Failed;
        r.status = s;
        r.messages << failureText(decl.direction) + QLatin1Char('\n') + bare(table) + QStringLiteral(": ")
                          + (s.text.isEmpty() ? QString::number(s.code) : s.text);
        return r;
    };
    if (!st.ok())
        return fail(st, graduateIdentityTable);
    // Read again under the transaction: what is written is what was shown.
    const Plan p = makePlan(c, decl, number);
    if (p.stop != MoveResult::Moved) {
        tx.rollback();
        return stopped(p);
    }
    if (!samePlan(db, first, p)) {
        tx.rollback();
        r.outcome = MoveResult::Failed;
        r.messages << failureText(decl.direction)
                          + QStringLiteral("\nÖğrencinin kayıtları bu arada değiştirildi. Lütfen yeniden deneyiniz.");
        return r;
    }
    if (!(st = db.insert(p.identityCopy)).ok())
        return fail(st, p.identityCopy.table()->qualifiedName());
    if (!(st = db.remove(p.identitySource)).ok())
        return fail(st, p.identitySource.table()->qualifiedName());
    for (const Plan::Row &row : p.rows) {
        if (!(st = db.insert(row.copy)).ok())
            return fail(st, row.copy.table()->qualifiedName());
        if (!(st = db.remove(row.source)).ok())
            return fail(st, row.source.table()->qualifiedName());
    }
    if (!(st = tx.commit()).ok())
        return fail(st, p.identityCopy.table()->qualifiedName());

    r.outcome = MoveResult::Moved;
    r.rowsMoved = int(p.rows.size());
    r.rowsLeft = int(p.left.size());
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

} // namespace ogris::students
