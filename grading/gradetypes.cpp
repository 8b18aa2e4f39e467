#include "grading/gradetypes.h"

#include "lookups.h"

#include <algorithm>

namespace ogris::grading {

namespace {
// The numbers in decimal, each padded with leading zeros to its width, as one text written
// digit by digit into one string: every course line of a long run prints a course code and
// a student number. A negative part is printed as QString::arg pads it.
struct Padded {
    long long v;
    int width;
};
QString zeros(std::initializer_list<Padded> parts)
{
    int size = 0;
    for (const Padded &p : parts) {
        if (p.v < 0) {
            QString out;
            for (const Padded &q : parts)
                out += QStringLiteral("%1").arg(q.v, q.width, 10, QLatin1Char('0'));
            return out;
        }
        int n = 1;
        for (long long v = p.v; v >= 10; v /= 10)
            ++n;
        size += std::max(n, p.width);
    }
    QString out(size, Qt::Uninitialized);
    QChar *end = out.data() + size;
    for (auto p = std::rbegin(parts); p != std::rend(parts); ++p) {
        QChar *const start = end;
        long long v = p->v;
        do {
            *--end = QChar(char16_t(u'0' + v % 10));
            v /= 10;
        } while (v != 0);
        while (start - end < p->width)
            *--end = QLatin1Char('0');
    }
    return out;
}
int part(QStringView text, int from, int n) { return int(codeNumber(text.mid(from - 1, n))); }
} // namespace

StudentNo StudentNo::fromText(QStringView ogrno)
{
    return {part(ogrno, 1, 4), part(ogrno, 5, 2), part(ogrno, 7, 2), part(ogrno, 9, 3)};
}

StudentNo StudentNo::fromRecord(const db::Record &r)
{
    return {int(r.integer(QStringLiteral("KAYYIL"))), int(r.integer(QStringLiteral("BIRKOD"))),
            int(r.integer(QStringLiteral("BOLKOD"))), int(r.integer(QStringLiteral("SIRNUM")))};
}

QString StudentNo::text() const { return zeros({{KAYYIL, 4}, {BIRKOD, 2}, {BOLKOD, 2}, {SIRNUM, 3}}); }

CourseCode CourseCode::fromText(QStringView derskod) { return {part(derskod, 1, 2), part(derskod, 3, 2), part(derskod, 5, 3)}; }

QString CourseCode::text() const { return zeros({{DBIRKOD, 2}, {DBOLKOD, 2}, {DKOD, 3}}); }

void GradeKey::setInto(db::Record &r) const
{
    r.set(QStringLiteral("KAYYIL"), ogr.KAYYIL)
        .set(QStringLiteral("BIRKOD"), ogr.BIRKOD)
        .set(QStringLiteral("BOLKOD"), ogr.BOLKOD)
        .set(QStringLiteral("SIRNUM"), ogr.SIRNUM)
        .set(QStringLiteral("AKTYIL"), AKTYIL)
        .set(QStringLiteral("DONEM"), DONEM)
        .set(QStringLiteral("DBIRKOD"), ders.DBIRKOD)
        .set(QStringLiteral("DBOLKOD"), ders.DBOLKOD)
        .set(QStringLiteral("DKOD"), ders.DKOD);
}

QString tableName(CourseRows t)
{
    switch (t) {
    case CourseRows::Main: return QStringLiteral("ogr.DERSALMA1");
    case CourseRows::MainMajor: return QStringLiteral("ogr.ANADAL1");
    case CourseRows::Minor: return QStringLiteral("ogr.YANDAL1");
    case CourseRows::Graduate: return QStringLiteral("ogr.MEZUNNOT1");
    }
    return {};
}

QString tableLabel(CourseRows t)
{
    switch (t) {
    case CourseRows::Main: return QStringLiteral("DnotFILE");
    case CourseRows::MainMajor: return QStringLiteral("ANADALFILE");
    case CourseRows::Minor: return QStringLiteral("YANDALFILE");
    case CourseRows::Graduate: return QStringLiteral("MNOTFILE");
    }
    return {};
}

QString deletionKeyText(const GradeKey &k)
{
    return zeros({{k.AKTYIL, 4}, {k.DONEM, 1}}) + QLatin1Char('-') + k.ogr.text() + QLatin1Char('-') + k.ders.text();
}

QString todayText(Context &c) { return c.clock.today().toString(QStringLiteral("dd/MM/yyyy")); }

QString logText(Context &c, const QString &path)
{
    return rtrim(c.kul.USERNAME) + QLatin1Char('&') + todayText(c) + QLatin1Char('&') + path;
}

QString fitColumn(const db::Record &r, const QString &column, const QString &text)
{
    const db::Column *col = r.table() ? r.table()->column(column) : nullptr;
    const QString fitted = col && col->isText() ? text.left(col->textWidth()) : text;
    return fitted.isNull() ? QStringLiteral("") : fitted; // a null text would be written as NULL
}

db::Record blankRecord(const db::Database &db, const QString &table)
{
    const db::TableDef *t = db.table(table);
    db::Record r(t);
    if (!t)
        return r;
    for (int i = 0; i < t->columns.size(); ++i) {
        const db::Column &col = t->columns[i];
        if (col.isText())
            r.set(i, QStringLiteral("")); // empty, not null: a null text would be written as NULL
        else if (col.isInteger())
            r.set(i, 0);
        else if (col.type == db::ColumnType::Real)
            r.set(i, 0.0);
        else if (col.type == db::ColumnType::Decimal)
            r.set(i, QVariant::fromValue(Decimal()));
    }
    return r;
}

} // namespace ogris::grading
