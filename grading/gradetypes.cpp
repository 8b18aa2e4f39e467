/*
 * Builds the shared key, name and audit texts of course rows and prepares records for writing. A
 * GradeKey supplies the row's identity to the key columns, the refusal texts and the deletion key,
 * while a CourseRows value picks the table and its wording. The functions hold no state of their
 * own; the date in the audit texts comes from the context's clock.
 */
#include "grading/gradetypes.h"

#include "interaction.h"
#include "lookups.h"

namespace ogris::grading {

// The student's unit and department go into BIRKOD and BOLKOD, the course's own into DBIRKOD and
// DBOLKOD; mixing them up would address another row. Other columns of the record stay as they are.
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

QString courseRowName(const GradeKey &k, CourseRows table)
{
    QString term = QStringLiteral("%1/%2").arg(k.AKTYIL).arg(k.DONEM);
    switch (table) {
    case CourseRows::Main: break;
    case CourseRows::MainMajor: term += QStringLiteral(", anadal"); break;
    case CourseRows::Minor: term += QStringLiteral(", yandal"); break;
    case CourseRows::Graduate: term += QStringLiteral(", mezun"); break;
    }
    return QStringLiteral("%1 numaralı öğrencinin %2 dersi (%3)").arg(k.ogr.text(), k.ders.text(), term);
}

QString markRefusal(const GradeKey &k, std::initializer_list<MarkValue> marks, CourseRows table)
{
    // The row's name is built only once a faulty mark turns up, so rows with good marks cost no
    // text. The inner call passes a QString first and so picks the overload for a ready name, not
    // this function again.
    for (const MarkValue &m : marks)
        if (!markFault(m.value).isEmpty())
            return markRefusal(courseRowName(k, table), marks);
    return {};
}

void showMarkRefusals(const QStringList &refused, const QString &title)
{
    RunWarnings w;
    for (const QString &line : refused)
        w.add(markRefusedKind, line);
    w.show(title);
}

QString tableName(CourseRows t)
{
    switch (t) {
    case CourseRows::Main: return QStringLiteral("ogr.DERSALMA1");
    case CourseRows::MainMajor: return QStringLiteral("ogr.ANADAL1");
    case CourseRows::Minor: return QStringLiteral("ogr.YANDAL1");
    case CourseRows::Graduate: return QStringLiteral("ogr.MEZUNNOT1");
    }
    // Reached only with a value outside the four enumerators; without a default label the compiler
    // can warn when a new table has no case.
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
    return termText(k.AKTYIL, k.DONEM) + QLatin1Char('-') + k.ogr.text() + QLatin1Char('-') + k.ders.text();
}

QString todayText(Context &c) { return c.clock.today().toString(QStringLiteral("dd/MM/yyyy")); }

QString logText(Context &c, const QString &path)
{
    // Trailing blanks of the login are cut so that the first "&" follows the name directly.
    return rtrim(c.kul.USERNAME) + QLatin1Char('&') + todayText(c) + QLatin1Char('&') + path;
}

QString fitColumn(const db::Record &r, const QString &column, const QString &text)
{
    const db::Column *col = r.table() ? r.table()->column(column) : nullptr;
    // Without a table definition, or for an unknown or non-text column, the text passes uncut.
    const QString fitted = col && col->isText() ? text.left(col->textWidth()) : text;
    return fitted.isNull() ? QStringLiteral("") : fitted; // a null text would be written as NULL
}

db::Record blankRecord(const db::Database &db, const QString &table)
{
    const db::TableDef *t = db.table(table);
    db::Record r(t);
    // An unknown table gives a record without a definition, and there are no columns to fill.
    if (!t)
        return r;
    // Columns of other types, such as dates, match no branch and stay unset.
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
