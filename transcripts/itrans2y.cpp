/*
 * Prints one student's four-point sheet, Turkish or English, with two columns of courses side by
 * side. build checks the number and the user's reach, reads the student with unit, department and
 * lock code, loads the history, and has the rows listed and laid out before printSheet turns them
 * into bands. The band functions keep no state between calls: the language is chosen once in build
 * and reaches them as Labels, Identity and finished texts. The order in build matters, since the
 * history options need the student's row and the list needs the lock code.
 */
#include "transcripts/itrans2y.h"

#include "keys/keys.h"
#include "keys/unitwall.h"
#include "report/documents.h"
#include "grading/gradelookups.h"
#include "grading/recompute.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/fourpoint.h"
#include "transcripts/fourpointprint.h"

namespace ogris::transcripts {

namespace fourpointprint {

using report::Band;
using report::Font;

// Layout in thousandths of an inch: two columns of 5200 side by side.
constexpr double width = 10400, half = 5200;
// Offsets from the left edge of a column; the right column adds half, so its credits start at 5200
// + 3550 = 8750. The letter box ends at 4650 + 550 = 5200, exactly where the right column begins.
constexpr double codeX = 0, nameX = 650, creditX = 3550, not4X = 4150, letterX = 4650;

Font plain(double pt = 8, bool bold = false) { return Font::arial(pt, bold); }

// Both branches fill Labels by position, so a string added, dropped or moved in one list needs the
// same change in the other. A label that one language does not use is a single space that holds
// its place.
Labels labels(bool english)
{
    if (english)
        return {QStringLiteral(" "), QStringLiteral("BELORAN UNIVERSITY"), QStringLiteral("Academic Record Sheet"),
                QStringLiteral("Name/Surname"), QStringLiteral("Id Number"), QStringLiteral("Birthplace/Date"),
                QStringLiteral("Name of Father"), QStringLiteral("Faculty/High School"), QStringLiteral("Department/Program"),
                QStringLiteral("Foreign Language"), QStringLiteral("Entry Date"), QStringLiteral("Graduation Date"),
                QStringLiteral("Leaving Date"), QStringLiteral("Course"), QStringLiteral("Course Name"), QStringLiteral("Credit"),
                QStringLiteral("Grade"), QStringLiteral("Result"), QStringLiteral("Page"), QStringLiteral("Prepared by"),
                QStringLiteral("Approved by"), QStringLiteral("Date"),
                QStringLiteral("Students signed in before 2005; For the courses without credits letter grades are shown with 'BB'"),
                QStringLiteral("(satisfactory)  and 'FF' (failure)."), QStringLiteral("*GPA: grade point average")};
    return {QStringLiteral("T.C."), QStringLiteral("BELORAN UNİVERSİTESİ"), QStringLiteral("Öğrenci Not Çizelgesi"),
            QStringLiteral("Adı ve Soyadı"), QStringLiteral("Numarası"), QStringLiteral("Doğ.Yeri/Yılı"), QStringLiteral("Baba Adı"),
            QStringLiteral("Fakülte/Y.Okul"), QStringLiteral("Bölüm/Program"), QStringLiteral("Yab.Dil"), QStringLiteral("Kay.Tarihi"),
            QStringLiteral("Mez.Tarihi"), QStringLiteral("Kay.Sil.Tar."), QStringLiteral("Ders"), QStringLiteral("Adı"),
            QStringLiteral("Kredi"), QStringLiteral("Not4"), QStringLiteral("Harfnot"), QStringLiteral("Sayfa"),
            QStringLiteral("Hazırlayan"), QStringLiteral("Onaylayan"), QStringLiteral("Tarih"),
            // The line's field holds 100 characters: it ends with 'BB', without the comma.
            QStringLiteral("2005 yılından önce kayıt yaptıran öğrencilerin başarılı oldukları kredisiz derslerinin harfnotu 'BB',").left(100),
            QStringLiteral("başarısız olanları ise 'FF' ile gösterilmiştir."), QStringLiteral(" ")};
}

// Codes are compared as text, so \"1\" matches but \"01\" does not; an unknown or empty code
// leaves the language blank.
QString languageWord(const QString &code, bool english)
{
    if (code == u"1")
        return english ? QStringLiteral("German") : QStringLiteral("Almanca");
    if (code == u"2")
        return english ? QStringLiteral("French Language") : QStringLiteral("Fransızca");
    if (code == u"3")
        return english ? QStringLiteral("English") : QStringLiteral("İngilizce");
    return {};
}

// Leaves BIRADI and BOLADI unset, because the unit and department names are not in the student's
// row; build fills them in. The cuts at 14, 16 and 15 characters match the field lengths in
// header.
Identity identityOf(const db::Record &s, bool english)
{
    Identity id;
    id.OGRNO = StudentNumber::fromRecord(s).text();
    id.OGRADI = s.text(QStringLiteral("OGRADI")).left(14);
    id.OGRSOY = s.text(QStringLiteral("OGRSOY")).left(16);
    id.DOGYERAD = s.text(QStringLiteral("DOGYERAD")).left(15);
    const QDate born = s.date(QStringLiteral("DOGTAR"));
    // An invalid QDate has year 0, so a missing birth date is turned into a blank here instead of
    // printing a 0.
    id.DOGYIL = born.isValid() ? QString::number(born.year()) : QString();
    id.BABAADI = s.text(QStringLiteral("BABAADI")).left(14);
    id.YABDIL = languageWord(s.text(QStringLiteral("YABDIL1")), english);
    id.KAYTAR = s.date(QStringLiteral("KAYTAR"));
    id.MEZTAR = s.date(QStringLiteral("MEZTAR"));
    id.KSTAR = s.date(QStringLiteral("KSTAR"));
    return id;
}

QString internshipLine(const db::Record &s, int unit)
{
    // Above unit 29 the column holds the academic division, not the internship.
    const QString abd = s.text(QStringLiteral("ABDADI")).trimmed();
    // Unit 29 still prints its text and unit 30 does not. A column holding just spaces gives an
    // empty line, not the label alone.
    return (unit <= 29 && !abd.isEmpty()) ? QStringLiteral("Staj Durumu: ") + abd : QString();
}

namespace {

// The identity columns a sheet reads, in both identity tables.
const QStringList sheetIdentityColumns = {
    QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"),  QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM"),
    QStringLiteral("OGRADI"), QStringLiteral("OGRSOY"),  QStringLiteral("DOGYERAD"), QStringLiteral("DOGTAR"),
    QStringLiteral("BABAADI"), QStringLiteral("YABDIL1"), QStringLiteral("KAYTAR"), QStringLiteral("MEZTAR"),
    QStringLiteral("KSTAR"),  QStringLiteral("ABDADI"),  QStringLiteral("OGRSTA"), QStringLiteral("KAYSEK")};
// The key column comes first on purpose: takeColumns takes a NULL there as a sign that the joined
// row is missing. The same holds for the department and lock lists.
const QStringList unitColumns = {QStringLiteral("BIRKODU"), QStringLiteral("BIRADI"), QStringLiteral("INGDERSAD")};
const QStringList departmentColumns = {QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("BOLADI"),
                                       QStringLiteral("INGDERSAD"), QStringLiteral("ESDBLKD")};
const QStringList lockColumns = {QStringLiteral("BIRKODU"), QStringLiteral("KILIT")};

// "m.KAYYIL, m.OGRADI, ..." with the columns' database names.
QString columnsOf(const db::TableDef &t, const QString &alias, const QStringList &columns)
{
    // The names must exist in the table's definition, as the column found is used without a test.
    // The order of the list is kept, and takeColumns relies on it to read the values back by
    // position.
    QStringList out;
    for (const QString &name : columns)
        out << alias + QLatin1Char('.') + t.column(name)->dbName;
    return out.join(QStringLiteral(", "));
}

// A record of `t` holding `columns` from the row's values at `from` on, converted as a read
// of the table converts them; the first column tells whether the joined row exists.
bool takeColumns(const db::Database &db, const db::TableDef *t, const QStringList &columns, const db::Cursor &cur, int from,
                 db::Record *into)
{
    *into = db::Record(t);
    // Values are matched by position, so `columns` must be the very list the SELECT was built from
    // and `from` the place of its first name. Columns that are not listed are not set in the
    // record.
    for (int i = 0; i < columns.size(); ++i) {
        const int at = t->columnIndex(columns[i]);
        into->set(at, db.dialect().fromDb(t->columns[at], cur.value(from + i)));
    }
    // A LEFT JOIN without a match gives NULL in all its columns. The answer therefore means
    // something just where the first column cannot be NULL in a real row, such as a join key.
    return !cur.value(from).isNull();
}

// The code comes from the caller and not from the record, so it is set even when no row was found,
// and also when the query did not read the key column, as in readUnitAndDepartment.
report::UnitRow unitFrom(int code, bool found, const db::Record &r)
{
    report::UnitRow u;
    u.code = code;
    u.found = found;
    // A missing row answers as report::readUnit answers it.
    u.name = found ? r.text(QStringLiteral("BIRADI")) : QStringLiteral("????");
    u.english = found ? r.text(QStringLiteral("INGDERSAD")) : QStringLiteral("????");
    return u;
}

// Without a row the names become question marks but the equivalence stays empty.
report::DepartmentRow departmentFrom(int unit, int dept, bool found, const db::Record &r)
{
    report::DepartmentRow d;
    d.unit = unit;
    d.dept = dept;
    d.found = found;
    d.name = found ? r.text(QStringLiteral("BOLADI")) : QStringLiteral("????");
    d.english = found ? r.text(QStringLiteral("INGDERSAD")) : QStringLiteral("????");
    d.equivalence = found ? r.text(QStringLiteral("ESDBLKD")) : QString();
    return d;
}

} // namespace

// Reads the student, department, unit and, when asked, the lock code of one term as a single
// joined row. An unknown student is no error: the status is success and `found` stays false, so
// callers must test both. A missing department or unit does not lose the student, because the
// joins are LEFT JOINs.
db::Status readSheetStudent(Context &c, students::IdentityBook book, const StudentNumber &n, bool withLock, int lockYear,
                            int lockTerm, SheetStudent *out)
{
    *out = SheetStudent();
    // Stays as it is when no lock is asked for or when the unit has no row for that year and term;
    // build reads this value as a missing lock.
    out->lock = QStringLiteral("99");
    const db::Database &db = *c.db;
    const db::TableDef *identity = db.table(students::identityTable(book));
    const db::TableDef *units = db.table(QStringLiteral("ogr.FAKULTE1"));
    const db::TableDef *departments = db.table(QStringLiteral("ogr.BOLUM1"));
    const db::TableDef *locks = db.table(QStringLiteral("ogr.PARAMETRE1"));
    // Every joined table is read by its unique key: one row at most.
    QString sql = QStringLiteral("SELECT ") + columnsOf(*identity, QStringLiteral("m"), sheetIdentityColumns) + QStringLiteral(", ")
                  + columnsOf(*departments, QStringLiteral("b"), departmentColumns) + QStringLiteral(", ")
                  + columnsOf(*units, QStringLiteral("f"), unitColumns);
    // The lock columns go last, so the positions of the other columns are the same with and
    // without them.
    if (withLock)
        sql += QStringLiteral(", ") + columnsOf(*locks, QStringLiteral("l"), lockColumns);
    sql += QStringLiteral(" FROM ") + identity->qualifiedName()
           + QStringLiteral(" m LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = m.BIRKOD AND b.BOLKOD = m.BOLKOD "
                            "LEFT JOIN ogr.FAKULTE1 f ON f.BIRKODU = m.BIRKOD");
    QVariantList binds;
    if (withLock) {
        sql += QStringLiteral(" LEFT JOIN ogr.PARAMETRE1 l ON l.BIRKODU = m.BIRKOD AND l.AKTYIL = ? AND l.DONEM = ?");
        // Placeholders are filled in the order they stand in the SQL: the join's year and term
        // come before the student number of the WHERE clause, which is why they are bound first.
        binds << lockYear << lockTerm;
    }
    sql += QStringLiteral(" WHERE ") + StudentNumber::condition(u"m");
    binds << n.binds();
    db::Cursor cur = db.query(sql, binds);
    db::Status st = cur.next();
    if (st.code == db::NoMoreRows) {
        // The record is still tied to the identity table's definition, though it holds no student.
        out->row = db::Record(identity);
        return db::Status::success();
    }
    if (!st.ok())
        return st;
    out->found = true;
    takeColumns(db, identity, sheetIdentityColumns, cur, 0, &out->row);
    // `at` walks through the row in the order of the SELECT: the 16 identity columns fill 0 to 15,
    // the department's five start at 16, the unit's three at 21 and the lock's two at 24. A name
    // added to one of the lists moves the later ones along by itself.
    int at = int(sheetIdentityColumns.size());
    db::Record r;
    const bool deptFound = takeColumns(db, departments, departmentColumns, cur, at, &r);
    out->dept = departmentFrom(n.BIRKOD, n.BOLKOD, deptFound, r);
    at += int(departmentColumns.size());
    const bool unitFound = takeColumns(db, units, unitColumns, cur, at, &r);
    out->unit = unitFrom(n.BIRKOD, unitFound, r);
    at += int(unitColumns.size());
    // withLock is tested first because the row has no lock columns otherwise.
    if (withLock && takeColumns(db, locks, lockColumns, cur, at, &r))
        out->lock = r.text(QStringLiteral("KILIT"));
    return db::Status::success();
}

// Reads the two names without a student, in one query of up to two rows. The outputs are written
// after the last row has been read, so a failed query leaves them untouched; a missing row counts
// as success with its `found` false.
db::Status readUnitAndDepartment(Context &c, int unit, int dept, report::UnitRow *u, report::DepartmentRow *d)
{
    const db::Database &db = *c.db;
    const db::TableDef *units = db.table(QStringLiteral("ogr.FAKULTE1"));
    const db::TableDef *departments = db.table(QStringLiteral("ogr.BOLUM1"));
    // Both rows by their keys; the first column tells which one a row is.
    const QString sql = QStringLiteral("SELECT 0, ") + columnsOf(*units, QStringLiteral("f"), {QStringLiteral("BIRADI"), QStringLiteral("INGDERSAD")})
                        + QStringLiteral(", NULL FROM ogr.FAKULTE1 f WHERE f.BIRKODU = ? UNION ALL SELECT 1, ")
                        + columnsOf(*departments, QStringLiteral("b"), {QStringLiteral("BOLADI"), QStringLiteral("INGDERSAD"), QStringLiteral("ESDBLKD")})
                        + QStringLiteral(" FROM ogr.BOLUM1 b WHERE b.BIRKOD = ? AND b.BOLKOD = ?");
    // The unit is bound twice, once for each half of the UNION. Both halves must have four
    // columns, which is why the unit's half ends with a NULL where the department has its ESDBLKD.
    db::Cursor cur = db.query(sql, {unit, unit, dept});
    db::Record unitRow, deptRow;
    bool unitFound = false, deptFound = false;
    db::Status st;
    while ((st = cur.next()).ok()) {
        if (cur.value(0).toInt() == 0) {
            // The arrival of the row is the proof that it exists. The result of takeColumns is not
            // used, since the first column read here is a name, which says nothing certain about
            // the row when it is NULL.
            unitFound = true;
            takeColumns(db, units, {QStringLiteral("BIRADI"), QStringLiteral("INGDERSAD")}, cur, 1, &unitRow);
        } else {
            deptFound = true;
            takeColumns(db, departments, {QStringLiteral("BOLADI"), QStringLiteral("INGDERSAD"), QStringLiteral("ESDBLKD")}, cur, 1, &deptRow);
        }
    }
    // NoMoreRows is the normal end of the loop; any other code is a real failure.
    if (st.code != db::NoMoreRows)
        return st;
    *u = unitFrom(unit, unitFound, unitRow);
    *d = departmentFrom(unit, dept, deptFound, deptRow);
    return db::Status::success();
}

// Three centred title lines beside the emblem, then five identity rows in two halves. The rows
// start at 800 and are 190 apart, so the last stands at 800 + 4 * 190 = 1560, above the closing
// line at 1780.
Band header(const QString &emblem, const Labels &l, const Identity &id)
{
    Band b(1800);
    b.text(0, 0, l.WBAS1).font(plain(11, true)).box(width).center().name(QStringLiteral("WBAS1"));
    b.text(0, 200, l.WBAS2).font(plain(11, true)).box(width).center().name(QStringLiteral("WBAS2"));
    b.text(0, 420, l.WBAS3).font(plain(11, true)).box(width).center().name(QStringLiteral("WBAS3"));
    // The emblem ends at 750, just above the first identity row.
    b.imageFile(0, 0, 750, 750, emblem);
    // Puts down a label and its value 1550 further right, and returns the value's spec so that a
    // length or a smallest font size can be chained on in the same statement.
    auto pair = [&](double x, double y, const QString &labelName, const QString &label, const QString &field, const QString &value,
                    double w) -> report::TextSpec & {
        b.text(x, y, label).font(plain(8, true)).box(1500).name(labelName);
        return b.text(x + 1550, y, value).font(plain(8)).box(w).name(field);
    };
    const double l0 = 0, r0 = 5200, y0 = 800, step = 190;
    b.text(l0, y0, l.WADSOY).font(plain(8, true)).box(1500).name(QStringLiteral("WADSOY"));
    // Name and surname are two fields after one label, so `pair` does not fit here: the name ends
    // at 1550 + 1300 = 2850 and the surname starts at 2900. Birthplace and year are set the same
    // way below.
    b.text(l0 + 1550, y0, id.OGRADI).font(plain(8)).box(1300).chars(14).name(QStringLiteral("RPT:OGRADI"));
    b.text(l0 + 2900, y0, id.OGRSOY).font(plain(8)).box(1500).chars(16).name(QStringLiteral("RPT:OGRSOY"));
    pair(r0, y0, QStringLiteral("WOKUL"), l.WOKUL, QStringLiteral("RPT:BIRADI"), id.BIRADI, 3600).chars(40).shrinkTo(7);
    pair(l0, y0 + step, QStringLiteral("WNO"), l.WNO, QStringLiteral("RPT:OGRNO"), id.OGRNO, 1500);
    pair(r0, y0 + step, QStringLiteral("WBOL"), l.WBOL, QStringLiteral("RPT:BOLADI"), id.BOLADI, 3600).chars(40).shrinkTo(7);
    b.text(l0, y0 + 2 * step, l.WDTAR).font(plain(8, true)).box(1500).name(QStringLiteral("WDTAR"));
    b.text(l0 + 1550, y0 + 2 * step, id.DOGYERAD).font(plain(8)).box(1400).chars(15).name(QStringLiteral("RPT:DOGYERAD"));
    b.text(l0 + 3000, y0 + 2 * step, id.DOGYIL).font(plain(8)).box(500).name(QStringLiteral("RPT:DOGYIL"));
    pair(r0, y0 + 2 * step, QStringLiteral("WDIL"), l.WDIL, QStringLiteral("RPT:YABDIL"), id.YABDIL, 1500).chars(10);
    pair(l0, y0 + 3 * step, QStringLiteral("WBABA"), l.WBABA, QStringLiteral("RPT:BABAADI"), id.BABAADI, 1500).chars(14);
    pair(r0, y0 + 3 * step, QStringLiteral("WKAYTAR"), l.WKAYTAR, QStringLiteral("RPT:KAYTAR"), report::dateText(id.KAYTAR), 1000);
    pair(l0, y0 + 4 * step, QStringLiteral("WMZTAR"), l.WMZTAR, QStringLiteral("RPT:MEZTAR"), report::dateText(id.MEZTAR), 1000);
    pair(r0, y0 + 4 * step, QStringLiteral("WKSILTAR"), l.WKSILTAR, QStringLiteral("RPT:KSTAR"), report::dateText(id.KSTAR), 1000);
    b.hline(0, 1780, width);
    return b;
}

Band pairHeading(const Labels &l, const FourPointPair &p)
{
    Band b(420);
    // Keeps the heading from standing alone at the foot of a page, away from its first course row.
    b.keepWithNext();
    // The class text holds 11 characters: the English sheet's "PREPARATION" whole.
    b.text(0, 20, p.DONBUL).font(plain(9, true)).box(1400).chars(11).name(QStringLiteral("RPT:DONBUL"));
    b.text(1500, 20, p.left.YYAZ).font(plain(9, true)).box(2000).chars(20).shrinkTo(8).name(QStringLiteral("RPT:YYAZ1"));
    b.text(half + 1500, 20, p.right.YYAZ).font(plain(9, true)).box(2000).chars(20).shrinkTo(8).name(QStringLiteral("RPT:YYAZ2"));
    // The same five headings are set for both halves; the right one is shifted by half, and its
    // field names end in \"2\" to keep them apart from the left ones.
    for (int side = 0; side < 2; ++side) {
        const double x = side * half;
        const QString suffix = side ? QStringLiteral("2") : QString();
        b.text(x + codeX, 230, l.WDERS).font(plain(8, true)).box(640).name(QStringLiteral("WDERS") + suffix);
        b.text(x + nameX, 230, l.WDRSAD).font(plain(8, true)).box(2850).name(QStringLiteral("WDRSAD") + suffix);
        b.text(x + creditX, 230, l.WKRD).font(plain(8, true)).box(550).right().name(QStringLiteral("WKRD") + suffix);
        b.text(x + not4X, 230, l.WN4).font(plain(8, true)).box(450).right().name(QStringLiteral("WN4") + suffix);
        b.text(x + letterX, 230, l.WHN).font(plain(8, true)).box(550).name(QStringLiteral("WHN") + suffix);
    }
    b.hline(0, 410, width);
    return b;
}

// A null cell stands for a column that has run out of courses: its fields are still made, with
// empty texts, so a row has the same fields and height whatever it holds. printSheet uses this to
// measure a row by passing null twice.
Band courseRow(const FourPointCell *left, const FourPointCell *right)
{
    // The fields' names of the left column and of the right one ("1"), made once.
    static const QString names[2][5] = {
        {QStringLiteral("RPT:DERSKOD"), QStringLiteral("RPT:DERSAD"), QStringLiteral("RPT:DERSKRE"), QStringLiteral("RPT:NOT4"),
         QStringLiteral("RPT:HARFNOT")},
        {QStringLiteral("RPT:DERSKOD1"), QStringLiteral("RPT:DERSAD1"), QStringLiteral("RPT:DERSKRE1"), QStringLiteral("RPT:NOT41"),
         QStringLiteral("RPT:HARFNOT1")}};
    Band b(160);
    const Font font = plain(8);
    auto cells = [&](const FourPointCell *c, double x, const QString (&name)[5]) {
        const FourPointCell none;
        if (!c)
            c = &none;
        b.text(x + codeX, 0, c->DERSKOD).font(font).box(640).name(name[0]);
        b.text(x + nameX, 0, c->DERSAD).font(font).box(2850).chars(40).shrinkTo(6).name(name[1]);
        b.text(x + creditX, 0, c->DERSKRE).font(font).box(550).right().name(name[2]);
        b.text(x + not4X, 0, c->NOT4).font(font).box(450).right().name(name[3]);
        b.text(x + letterX, 0, c->HARFNOT).font(font).box(550).name(name[4]);
    };
    cells(left, 0, names[0]);
    cells(right, half, names[1]);
    return b;
}

Band pairTotals(const FourPointPair &p)
{
    Band b(640);
    b.hline(0, 10, width);
    const bool blank = p.sinif == 0; // the preparatory class has no totals
    // A blank year still gets its three fields, with empty texts, so the band keeps its height of
    // 640 and the page reckoning in printSheet holds for it too.
    auto column = [&](const FourPointColumn &c, double x, const QString &suffix) {
        b.text(x + nameX, 40, blank ? QString() : c.WKTOP).font(plain(8, true)).box(4400).name(QStringLiteral("WKTOP") + suffix);
        b.text(x + nameX, 230, blank ? QString() : c.WAO).font(plain(8, true)).box(4400).name(QStringLiteral("WAO") + suffix);
        b.text(x + nameX, 420, blank ? QString() : c.WORT).font(plain(8, true)).box(4400).name(QStringLiteral("WORT") + suffix);
    };
    column(p.left, 0, QString());
    column(p.right, half, QStringLiteral("2"));
    return b;
}

Band summary(const Labels &l, const FourPointSheet &s, const QString &internship)
{
    Band b(1300);
    b.hline(0, 10, width);
    b.text(0, 60, l.WACIK).font(plain(8)).box(5000).name(QStringLiteral("WACIK"));
    b.text(0, 260, s.WGAO).font(plain(9, true)).box(5000).name(QStringLiteral("WGAO"));
    // A sheet with the 100-point equivalent prints it under the average.
    const double more = s.WGAO2.isEmpty() ? 0 : 220;
    if (more > 0)
        b.text(0, 480, s.WGAO2).font(plain(9, true)).box(5000).name(QStringLiteral("WGAO2"));
    b.setHeight(1300 + more);
    b.text(0, 480 + more, internship).font(plain(8)).box(6000).chars(60).name(QStringLiteral("RPT:ABDADI"));
    b.text(0, 680 + more, s.YAZI).font(plain(9, true)).box(5000).chars(50).shrinkTo(8).name(QStringLiteral("RPT:YAZI"));
    b.text(0, 900 + more, l.WACIK11).font(plain(7)).box(width).name(QStringLiteral("WACIK11"));
    b.text(0, 1080 + more, l.WACIK12).font(plain(7)).box(width).name(QStringLiteral("WACIK12"));
    return b;
}

// Made anew for each page, as the page number differs.
Band footer(const Labels &l, int page, const QDate &today)
{
    Band b(260);
    b.hline(0, 0, width);
    b.text(0, 50, l.WHZR).font(plain(8)).box(1800).name(QStringLiteral("WHZR"));
    b.text(2600, 50, l.WONY).font(plain(8)).box(1800).name(QStringLiteral("WONY"));
    b.text(5200, 50, l.WTRH).font(plain(8)).box(800).name(QStringLiteral("WTRH"));
    b.text(6000, 50, report::dateText(today)).font(plain(8)).box(1000).name(QStringLiteral("RPT:GUNTAR"));
    b.text(9200, 50, l.WSAYFA).font(plain(8)).box(600).name(QStringLiteral("WSAYFA"));
    b.text(9850, 50, QString::number(page)).font(plain(8)).box(500).name(QStringLiteral("RPT:SAYFA"));
    return b;
}

// A pair prints at most this many rows on one page; the rest follow on the next page
// under the pair's heading again.
constexpr int rowsPerPage = 30;

// Sets margins, header and footer before the first band is printed, then prints the years in order
// and the summary last. Years are kept whole where they fit; a longer one is split every
// rowsPerPage rows.
void printSheet(report::ReportRun &run, const Labels &l, const Identity &id, const FourPointSheet &sheet, const QString &internship)
{
    // The emblem is named once for the sheet and decoded only when a page is drawn.
    const QString emblem = report::emblemFile(run.ctx.settings);
    const QDate today = run.ctx.clock.today();
    run.out.setMargins(300, 300, 300, 300);
    // The page header is the same on every page: made and laid out once.
    const auto shared = std::make_shared<const Band>(header(emblem, l, id));
    // The callbacks hold their own copies or a shared pointer, so they do not depend on the locals
    // of this function.
    run.out.setSharedPageHeader([shared](int) { return shared; });
    run.out.setPageFooter([l, today](int page) { return footer(l, page, today); });
    // Made before the loop because its height is needed when the last year is placed.
    const Band closing = summary(l, sheet, internship);
    const double rowHeight = courseRow(nullptr, nullptr).heightThou();
    for (const FourPointPair &p : sheet.pairs) {
        if (p.newPage)
            run.out.endPage();
        // A year's lines stand on one page with its totals (the last year's with the
        // summary too): a year that no longer fits begins the next page.
        const Band totals = pairTotals(p);
        // The room a year needs on its first page. Eight rows take 420 + 8 * 160 + 640 = 2340; 35
        // rows count as 30, giving 5860, since the others go to the next page anyway.
        double block = pairHeading(l, p).heightThou() + std::min(p.rowCount(), rowsPerPage) * rowHeight + totals.heightThou();
        // Compares addresses, so `p` must stay a reference into sheet.pairs; a copy would never
        // match, and the summary could be parted from the last year.
        if (&p == &sheet.pairs.last())
            block += closing.heightThou();
        run.out.keepTogether(block);
        for (int i = 0; i < p.rowCount(); ++i) {
            // With 35 rows, rows 0 to 29 fill the first page; at 30 the page ends, the heading is
            // printed again and rows 30 to 34 follow. Row 0 is left out of the test because
            // keepTogether has already settled where the year starts.
            if (i > 0 && i % rowsPerPage == 0)
                run.out.endPage();
            if (i % rowsPerPage == 0)
                run.out.print(pairHeading(l, p));
            // The longer column sets the number of rows; the shorter one passes null once its
            // cells are used up.
            run.out.print(courseRow(i < p.left.cells.size() ? &p.left.cells[i] : nullptr,
                                    i < p.right.cells.size() ? &p.right.cells[i] : nullptr));
            run.step();
        }
        run.out.print(totals);
    }
    run.out.print(closing);
}

} // namespace fourpointprint

namespace {

using namespace fourpointprint;

// A missing choice converts to 0 and so gives the Turkish sheet.
bool isEnglish(const report::Values &v) { return v.value(QStringLiteral("DIL")).toInt() == 2; }

// Refusals return success, because the message already went to the run; a failed status is kept
// for database errors.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    if (const QString msg = itrans2yCheck(c, run.values, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const bool english = isEnglish(run.values);
    const Labels l = labels(english);
    // The parsed number is used without a test, so the check above has to come first.
    const StudentNumber n = *StudentNumber::parse(run.values.value(QStringLiteral("OGRNUM")).toString().trimmed());

    // Asked before the first query, so nothing is read about a student of a unit outside the
    // user's reach.
    if (!reachesUnit(c, n.BIRKOD)) {
        run.refuse(QString::fromUtf16(noAccessMessage));
        return db::Status::success();
    }
    // The student with the names of the unit and department and the lock code of the
    // working term: one query.
    const int workingYear = c.scr.AKTYIL, workingTerm = c.scr.DONEM;
    SheetStudent student;
    db::Status st = readSheetStudent(c, students::IdentityBook::Students, n, true, workingYear, workingTerm, &student);
    if (!st.ok() || !student.found)
        return st;
    const QString lock = student.lock;
    // The preset value of readSheetStudent is still there, so the unit has no lock row for the
    // working term and the sheet is refused.
    if (lock == u"99") {
        run.refuse(QString::fromUtf16(missingLockMessage));
        return db::Status::success();
    }

    const db::Record &s = student.row;
    const report::UnitRow &unit = student.unit;
    const report::DepartmentRow &dept = student.dept;
    Identity id = identityOf(s, english);
    // A missing unit row has question marks as its name; testing `found` prints a blank instead.
    // The cut at 40 matches the header's field, and the same goes for the department.
    id.BIRADI = unit.found ? (english ? unit.english : unit.name).left(40) : QString();
    id.BOLADI = dept.found ? (english ? dept.english : dept.name).left(40) : QString();
    const QString internship = internshipLine(s, n.BIRKOD);

    // The student's rows with the elective names, and the registration letters: two queries.
    const StudentNumber &no = n;
    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(grading::CourseRows::Main);
    opt.printedMarks = false; // the sheets print no marks of a row and no ECTS
    // Leaves out the years after the working year.
    opt.range = grading::HistoryRange::upToYear(workingYear);
    opt.electives = true;
    opt.registrationType = s.text(QStringLiteral("KAYSEK"));
    grading::StudentHistory h;
    grading::RegistrationLetters letters;
    // The letters are loaded just when the history succeeded, and `st` holds the status of
    // whichever load failed.
    if (!(st = grading::loadHistory(c, no, opt, &h)).ok() || !(st = grading::RegistrationLetters::loadStudent(c, no, &letters)).ok())
        return st;
    const QHash<quint32, QString> &electives = h.electiveNames;

    FourPointTerms terms;
    terms.entryYear = n.KAYYIL;
    terms.workingYear = workingYear;
    terms.lock = lock;
    // Holds `letters` and `no` by reference, so `terms` must not outlive this function. The
    // letters have to be loaded before the list asks for them.
    terms.letter = [&](int year, int term) { return letters.letter(no, year, term); };
    const QVector<FourPointEntry> list = fourPointList(h, terms, english);
    // An empty list alone is no reason to refuse. The notice appears when the lock is what left
    // the rows out; otherwise the run goes on and prints the sheet without courses.
    if (list.isEmpty() && lockLeavesEveryRowOut(h, terms)) {
        run.refuse(grading::termLockNotice(lock, workingYear));
        return db::Status::success();
    }
    // The name must be the same as the one in def.tabs.lists of itrans2yDef, which is where these
    // rows are shown.
    run.setList(QStringLiteral("NOTCIZQ"), fourPointHeaders(), fourPointRows(list));
    const FourPointSheet sheet = layOutFourPoint(list, electives, english);

    run.countPerson();
    printSheet(run, l, id, sheet, internship);
    return db::Status::success();
}

} // namespace

// An empty answer means the number is accepted. `focus` may be null; otherwise it names the number
// field before anything is tested, so it is set on success too.
QString itrans2yCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = QStringLiteral("OGRNUM");
    const QString typed = v.value(QStringLiteral("OGRNUM")).toString();
    if (typed.trimmed().isEmpty())
        return QStringLiteral("Bilgi alanını boş geçmeyiniz...");
    return ogris::studentNumberMessage(typed);
}

// The field names OGRNUM and DIL are the keys under which the check, isEnglish and build read the
// values, so a rename must be made in all of them.
report::ReportDef itrans2yDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ITRANS2Y");
    def.caption = QStringLiteral("DOKUM EKRANI-itrans2y");
    def.title = QStringLiteral("YATAY NOT ÇİZELGESİ");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.fields = {
        Field::text(QStringLiteral("OGRNUM"), QStringLiteral("Öğrenci No ...."), 11),
        Field::option(QStringLiteral("DIL"), QStringLiteral("Dil Seçimi"),
                      {{QStringLiteral("1:Türkçe"), 1}, {QStringLiteral("2:İngilizce"), 2}})
            .initially([](Context &) { return QVariant(1); }),
    };
    def.tabs.preview = QStringLiteral("Döküm Ekran");
    def.tabs.lists = {{QStringLiteral("NOTCIZQ"), QStringLiteral("Tab 2")}};
    // The same function runs again at the start of build, so a run that did not pass through this
    // hook is still checked.
    def.hooks.check = itrans2yCheck;
    def.hooks.build = build;
    return def;
}

void ITRANS2Y(Context &c) { report::runReportWindow(c, itrans2yDef()); }

} // namespace ogris::transcripts
