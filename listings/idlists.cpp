/*
 * Prints the student lists of a department, a unit or the university: identity blocks with photos,
 * addresses, card hand-over, missing photos and the unit lists. The functions at the end return
 * report definitions; a check hook, where there is one, tests the entered values, and the build
 * hook reads them again from run.values, runs its query and prints one band for each student into
 * run.out. A build that takes a department or unit first tests the user's right to it and ends a
 * refusal through run.refuse() with a success status. Page headers and footers are set before the
 * first band is printed. A cursor that ends with NoMoreRows counts as success, and other failures
 * go back to the caller.
 */
#include "listings/idlists.h"

#include "keys/unitwall.h"
#include "report/documents.h"
#include "db/collation.h"
#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QDir>
#include <QFileInfo>

namespace ogris::listings {

using report::DepartmentNames, report::RuledRows, report::classMessage, report::classNumber, report::departmentCode, report::departmentCodeMessage, report::departmentField, report::departmentLines, report::departmentNames, report::emptyFieldsMessage, report::headingLine, report::isYear, report::pageFoot, report::pageTop, report::setListMargins, report::yearField, report::yearMessage;

namespace {

using report::Band;
using report::Font;

// Both the check and the build hooks take the department from here, so they work on the same code.
// An empty result means the entry has no valid form, which departmentCheck turns into a message.
QString bbkkOf(const report::Values &v) { return departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()); }
QString cell(const db::Cursor &cur, int i) { return cur.value(i).toString().trimmed(); }
// Expects four neighbouring columns from `first` on, in the order KAYYIL, BIRKOD, BOLKOD, SIRNUM.
// The queries read through it start with these four, so a new column has to go behind them.
StudentNumber numberAt(const db::Cursor &cur, int first = 0)
{
    return {cur.value(first).toInt(), cur.value(first + 1).toInt(), cur.value(first + 2).toInt(), cur.value(first + 3).toInt()};
}

// A department chosen from the pick list: four digits, and for a unit's user a department
// of his own unit (the list offers no other).
QString departmentCheck(Context &, const report::Values &v, QString *focus, const QString &emptyMessage)
{
    // Tests only that something was entered and that it has the form of a department code; the
    // unit's right to the department is tested by the build hooks through departmentAllowed. The
    // focus is set before the tests, so either message leads the user back to this field.
    const QString raw = v.value(QStringLiteral("SCR:BOLUM")).toString().trimmed();
    *focus = QStringLiteral("SCR:BOLUM");
    if (raw.isEmpty())
        return emptyMessage;
    const QString code = bbkkOf(v);
    if (code.isEmpty())
        return departmentCodeMessage();
    return {};
}

// The running number (RPT:I) and the student number (RPT:OGRNO) that begin a row.
void rowStart(Band &b, double y, const QString &running, const QString &number, const Font &f)
{
    // The number is right-aligned in a box from 40 to 460, and the student number starts at 540.
    // This fits because each column table here puts its second column at 500; a table with another
    // edge there would need other positions.
    b.text(40, y, running).font(f).box(420).right().name(QStringLiteral("RPT:I"));
    b.text(540, y, number).font(f).name(QStringLiteral("RPT:OGRNO"));
}

// The first two digits of the code are the unit: "0312" gives "03", so the right is tested for
// unit 3.
bool departmentAllowed(const Context &c, const QString &bbkk) { return report::mayPrintOwnUnit(c, bbkk.left(2).toInt()); }

// The field itself does not insist on a value, because departmentCheck answers an empty one with
// the message each list passes to it.
report::Field departmentChoice() { return departmentField([](Context &c) { bolsecqByUnit(c); }).require(false); }

// Column rules and heads of a ruled list: x positions and the head of each column.
struct Columns {
    // Each pair is a column's left edge and its head. The pairs must run from left to right, since
    // the page header of the unit lists takes a column's width from the edge of the next pair.
    QList<QPair<double, QString>> cols;
    // The right edge of the last column, where the closing vertical rule stands and the horizontal
    // rules stop.
    double end = 0;
    // Draws one rule at the left edge of each column and a last one at `end`. Rows call it with
    // their full height, so that the rules of neighbouring bands join into unbroken lines.
    void rules(Band &b, double y, double h) const
    {
        for (const auto &col : cols)
            b.vline(col.first, y, h, 5);
        b.vline(end, y, h, 5);
    }
    // The band is 240 high, or 420 when a common heading `over` stands above the column heads. The
    // heads sit 210 above the lower edge in both cases, at 30 or at 210, which leaves the upper
    // part free for `over`, centred between overFrom and `end`.
    Band heads(const QString &over = {}, double overFrom = 0) const
    {
        const Font label = Font::arial(8, true);
        const double h = over.isEmpty() ? 240 : 420;
        Band b(h);
        b.hline(0, 0, end, 10);
        if (!over.isEmpty())
            b.text(overFrom, 20, over).font(label).box(end - overFrom).center();
        for (const auto &col : cols)
            b.text(col.first + 40, h - 210, col.second).font(label);
        rules(b, 0, h);
        b.hline(0, h, end, 10);
        return b;
    }
};

// ---------------------------------------------------------------- KIMLST

QString kimlstCheck(Context &c, const report::Values &v, QString *focus)
{
    if (QString m = departmentCheck(c, v, focus, QStringLiteral("Bölümü boş geçmeyiniz...")); !m.isEmpty())
        return m;
    // The class is optional: left empty, it puts no class condition into the query of kimlstBuild.
    // Only an entry for which classNumber gives a negative number is turned down.
    const QString sinif = v.value(QStringLiteral("SCR:OGRSNF")).toString().trimmed();
    if (!sinif.isEmpty() && classNumber(sinif) < 0) {
        *focus = QStringLiteral("SCR:OGRSNF");
        return classMessage();
    }
    return {};
}

// The printed values of one student. kimlstBuild has already cut the texts to their field lengths
// and put names in place of codes; only the birth date stays a date, which idBlockBand formats
// while drawing. `photo` is the path of the picture file.
struct IdBlock {
    QString OGRNO, AD, SOYAD, OGRSNF, TCKIMLIKNO, UYRADI, BIRADI, BOLADI, DOGYERAD, ANAADI, BABAADI, SERINO, CUZNO, ILADI, KAYYERAD,
        MAHKOY, VERYERAD, VERTAR, KAYNO, CILTNO, SIRANO, AILENO, photo;
    QDate DOGTAR;
};

// Draws one framed block with the photo at the upper right and six lines of captioned values
// beside and below it. Lines are 320 apart from y = 40, so the last starts at 1640 and its values
// at 1770, inside the frame of 2000. The extra 100 of band height separates one block from the
// next.
Band idBlockBand(const IdBlock &k, double width)
{
    const Font cap = Font::arial(7, true), val = Font::arial(8);
    constexpr double h = 2000, photoW = 960, provinceWidth = 2480;
    Band b(h + 100);
    b.frame(0, 0, width, h, 10);
    b.imageFile(width - photoW - 60, 60, photoW, 1000, k.photo);
    // The width left for the fields beside the photo. At a width of 10000 it is 10000 - 960 - 200
    // = 8840, so dx is 2210; the fields then end at 80 + 8840 = 8920, just before the photo, which
    // starts at 8980.
    const double usable = width - photoW - 200;
    // `chars`: the characters the field holds (-1: a value printed whole); a long value
    // shrinks down to `floor` points, where the box holds them.
    auto field = [&](double x, double y, const QString &caption, const QString &value, const QString &name, double w, int chars = -1,
                     double floor = 7) {
        b.text(x, y, caption).font(cap);
        b.text(x, y + 130, value).chars(chars).font(val).box(w).shrinkTo(chars > 0 ? floor : 0).name(name);
    };
    const double dx = usable / 4;
    double y = 40;
    field(80, y, QStringLiteral("Öğrenci No"), k.OGRNO, QStringLiteral("RPT:OGRNO"), dx);
    field(80 + dx, y, QStringLiteral("Adı"), k.AD, QStringLiteral("RPT:AD"), dx, 14);
    field(80 + 2 * dx, y, QStringLiteral("Soyadı"), k.SOYAD, QStringLiteral("RPT:SOYAD"), dx, 16);
    field(80 + 3 * dx, y, QStringLiteral("Sınıfı"), k.OGRSNF, QStringLiteral("RPT:OGRSNF"), dx / 2);
    y += 320;
    field(80, y, QStringLiteral("T.C. Numarası / Pasaport No"), k.TCKIMLIKNO, QStringLiteral("RPT:TCKIMLIKNO"), 2 * dx);
    field(80 + 2 * dx, y, QStringLiteral("Yabancı Uyruk Adı"), k.UYRADI, QStringLiteral("RPT:UYRADI"), 2 * dx, 20);
    y += 320;
    field(80, y, QStringLiteral("Fak./Y.Okulu"), k.BIRADI, QStringLiteral("RPT:BIRADI"), 2 * dx - 80, 40, 6);
    field(80 + 2 * dx, y, QStringLiteral("Bölümü"), k.BOLADI, QStringLiteral("RPT:BOLADI"), 2 * dx, 40, 6);
    y += 320;
    field(80, y, QStringLiteral("Doğ.Yeri"), k.DOGYERAD, QStringLiteral("RPT:DOGYERAD"), dx, 15);
    field(80 + dx, y, QStringLiteral("Doğum Tarihi"), report::dateText(k.DOGTAR), QStringLiteral("RPT:DOGTAR"), dx);
    field(80 + 2 * dx, y, QStringLiteral("Ana Adı"), k.ANAADI, QStringLiteral("RPT:ANAADI"), dx, 14);
    field(80 + 3 * dx, y, QStringLiteral("Baba Adı"), k.BABAADI, QStringLiteral("RPT:BABAADI"), dx, 14);
    y += 320;
    // The province holds 30 characters: the line gives it what the serial number, district
    // and village leave.
    const double serial = qMin(dx, 1000.0), place = (usable - serial - provinceWidth) / 2;
    field(80, y, QStringLiteral("C.Seri No"), k.SERINO + QLatin1Char(' ') + k.CUZNO, QStringLiteral("RPT:SERINO"), serial);
    field(80 + serial, y, QStringLiteral("Nüf.Kay.Old.İl"), k.ILADI, QStringLiteral("RPT:ILADI"), provinceWidth, 30);
    field(80 + serial + provinceWidth, y, QStringLiteral("İlçe"), k.KAYYERAD, QStringLiteral("RPT:KAYYERAD"), place, 15, 7.5);
    field(80 + serial + provinceWidth + place, y, QStringLiteral("Mah./Köy."), k.MAHKOY, QStringLiteral("RPT:MAHKOY"), place, 15, 7.5);
    y += 320;
    field(80, y, QStringLiteral("Ver.Nüf.İd."), k.VERYERAD, QStringLiteral("RPT:VERYERAD"), dx, 15);
    field(80 + dx, y, QStringLiteral("V.Tar. ve No"), k.VERTAR + QLatin1Char(' ') + k.KAYNO, QStringLiteral("RPT:VERTAR"), dx);
    field(80 + 2 * dx, y, QStringLiteral("Cilt No"), k.CILTNO, QStringLiteral("RPT:CILTNO"), dx);
    // This line lies below the photo, which ends at 1060, so its last box may also use the photo's
    // width.
    field(80 + 3 * dx, y, QStringLiteral("Sıra No    Aile No"), k.SIRANO + QStringLiteral("    ") + k.AILENO, QStringLiteral("RPT:SIRANO"), dx + photoW);
    return b;
}

// Prints an identity block for each registered student of the department, or for the foreign
// nationals alone. Units, departments and provinces are loaded into tables first, so that the row
// loop finds the names without further queries.
db::Status kimlstBuild(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const QString bbkk = bbkkOf(v);
    if (!departmentAllowed(c, bbkk)) {
        run.refuse();
        return db::Status::success();
    }
    const bool foreign = v.value(QStringLiteral("SCR:YABANCI")).toBool();
    const QString sinif = v.value(QStringLiteral("SCR:OGRSNF")).toString().trimmed();
    QHash<int, report::UnitRow> units;
    QHash<QPair<int, int>, report::DepartmentRow> departments;
    QHash<QString, QString> provinces;
    db::Status st;
    // The conditions run from left to right and stop at the first failure, so `st` holds the
    // status of the load that failed.
    if (!(st = report::allUnits(c, &units)).ok() || !(st = report::allDepartments(c, &departments)).ok()
        || !(st = report::allProvinces(c, &provinces)).ok())
        return st;

    // The whole KIMLIK1 record is selected because the loop reads it by column name through `row`.
    // BOLESD is added from the department table and is fetched from the cursor itself.
    QString sql = QStringLiteral("SELECT k.*, b.ESDBLKD AS BOLESD FROM ogr.KIMLIK1 k ");
    QVariantList binds;
    if (foreign && c.kul.BIRKODU <= 0) {
        // Every registered foreign national of the university, once, each with his own
        // unit and department.
        sql += QStringLiteral("LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
                              "WHERE k.OGRSTA = ? AND k.OGRUYR = ? ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
        binds << QStringLiteral("K") << QStringLiteral("2");
    } else {
        sql += QStringLiteral("JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE ")
               + report::equivalenceCondition(QStringLiteral("b")) + QStringLiteral(" AND k.OGRSTA = ?");
        // The binds must follow the order of the question marks in the text: first those of the
        // equivalence condition, then the status, then the nationality or the class.
        binds << report::equivalenceBinds(bbkk) << QStringLiteral("K");
        // The nationality takes precedence: with the foreign box ticked, an entered class does not
        // narrow the list.
        if (foreign) {
            sql += QStringLiteral(" AND k.OGRUYR = ?");
            binds << QStringLiteral("2");
        } else if (!sinif.isEmpty()) {
            sql += QStringLiteral(" AND k.OGRSNF = ?");
            binds << classNumber(sinif);
            // The preparatory class is shown as its digit after the run.
            if (sinif == u"H")
                run.setField(QStringLiteral("SCR:OGRSNF"), QStringLiteral("0"));
        }
        sql += QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM");
    }
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    db::Cursor cur = c.db->query(sql, binds);
    db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        const StudentNumber n = StudentNumber::fromRecord(row);
        // The names of the department the student's own department counts as.
        const QString esd = cur.value(QStringLiteral("BOLESD")).toString().trimmed();
        // ESDBLKD holds unit and department as two digits each: "0312" gives unit 3 and department
        // 12, the keys of the two name tables.
        const int eu = esd.left(2).toInt(), ed = esd.mid(2, 2).toInt();
        IdBlock k;
        k.OGRNO = n.text();
        k.AD = row.text(QStringLiteral("OGRADI")).left(14);
        k.SOYAD = row.text(QStringLiteral("OGRSOY")).left(16);
        k.OGRSNF = QString::number(row.integer(QStringLiteral("OGRSNF")));
        k.TCKIMLIKNO = row.text(QStringLiteral("TCKIMLIKNO")).left(11);
        k.UYRADI = row.text(QStringLiteral("UYRADI")).left(20);
        const auto unitRow = units.constFind(eu);
        const auto deptRow = departments.constFind({eu, ed});
        k.BIRADI = esd.isEmpty() || unitRow == units.cend() ? QStringLiteral("????") : unitRow->name.left(40);
        k.BOLADI = esd.isEmpty() || deptRow == departments.cend() ? QStringLiteral("????") : deptRow->name.left(40);
        k.DOGYERAD = row.text(QStringLiteral("DOGYERAD")).left(15);
        k.DOGTAR = row.date(QStringLiteral("DOGTAR"));
        k.ANAADI = row.text(QStringLiteral("ANAADI")).left(14);
        k.BABAADI = row.text(QStringLiteral("BABAADI")).left(14);
        k.SERINO = row.text(QStringLiteral("SERINO")).left(3);
        k.CUZNO = row.text(QStringLiteral("CUZNO")).left(8);
        // Provinces are looked up by the first two characters of KAYYER; an unknown code leaves
        // the field empty.
        k.ILADI = provinces.value(row.text(QStringLiteral("KAYYER")).left(2)).left(30);
        k.KAYYERAD = row.text(QStringLiteral("KAYYERAD")).left(15);
        k.MAHKOY = row.text(QStringLiteral("MAHKOY")).left(15);
        k.VERYERAD = row.text(QStringLiteral("VERYERAD")).left(15);
        k.VERTAR = row.text(QStringLiteral("VERTAR")).left(10);
        k.KAYNO = row.text(QStringLiteral("KAYNO")).left(8);
        k.CILTNO = row.text(QStringLiteral("CILTNO")).left(8);
        k.SIRANO = row.text(QStringLiteral("SIRANO")).left(8);
        k.AILENO = row.text(QStringLiteral("AILENO")).left(8);
        k.photo = students::photoFile(c.settings.photoFolder, n);
        out.print(idBlockBand(k, width));
        // When the output takes no more bands, the run ends here as a success and the remaining
        // rows are not read.
        if (!out.wantsMore())
            return db::Status::success();
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// ---------------------------------------------------------------- ADRDOK

const Columns addressColumns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")},
                              {4240, QStringLiteral("Adresi")}},
                             7220};

// Prints the address list of one class of a department. The students come through the department's
// equivalence condition, so those of departments counting as the chosen one are included, ordered
// by their own unit and department.
db::Status adrdokBuild(report::ReportRun &run)
{
    Context &c = run.ctx;
    const QString bbkk = bbkkOf(run.values);
    if (!departmentAllowed(c, bbkk)) {
        run.refuse();
        return db::Status::success();
    }
    // An empty entry converts to 0, the class that the page header prints as "H". Unlike in
    // KIMLST, the class always narrows the query, and there is no choice of all classes.
    const int sinif = run.values.value(QStringLiteral("SCR:SINIF")).toInt();
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const DepartmentNames names = departmentNames(c, bbkk);
    const QDate today = c.clock.today();
    // The function is stored and called later for the pages, so width, names and class are
    // captured by value and do not depend on the local variables of this build. Only the context
    // is held by reference and has to outlive the output's use of the header.
    out.setPageHeader([&c, width, names, sinif](int) {
        Band b = pageTop(c.settings, QStringLiteral("Adres Listesi"), width, 1400);
        departmentLines(b, 800, 1800, 5000, names);
        headingLine(b, 1160, QStringLiteral("Sınıf"), 1800, sinif == 0 ? QStringLiteral("H") : QString::number(sinif))
            .name(QStringLiteral("RPT:OGRSNF"));
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    // Here the column heads are a band of the body, printed once before the rows. TESLST, RESIMBUL
    // and the unit lists draw theirs in the page header instead.
    out.print(addressColumns.heads(QStringLiteral("ÖĞRENCİNİN"), 0).keepWithNext(false));
    // The loop below reads the columns by position: 4 and 5 are the names, 6 and 7 the address
    // lines, 8 the identity number, 9 the telephone, 10 to 12 the postal code, MEMSEMT and MEMADI.
    // A change in the SELECT order must be carried over to the cell() calls.
    db::Cursor cur = c.db->query(
        QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.MEMADR1, k.MEMADR2, k.TCKIMLIKNO, k.MEMTLF, "
                       "k.MEMPKOD, k.MEMSEMT, k.MEMADI FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD WHERE ")
            + report::equivalenceCondition(QStringLiteral("b"))
            + QStringLiteral(" AND k.OGRSNF = ? AND k.OGRSTA = ? ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM"),
        report::equivalenceBinds(bbkk) + QVariantList{sinif, QStringLiteral("K")});
    db::Status st;
    const Font f = Font::arial(8);
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        // A row holds three lines of text at 10, 190 and 370. The band height of 560 is repeated
        // in the vertical rules and in the closing line, and the three must change together.
        Band b(560);
        rowStart(b, 10, report::picture(run.line(), u"n3"), numberAt(cur).text(), f);
        b.text(1740, 10, cell(cur, 4)).chars(14).font(f).box(1160).shrinkTo(7).name(QStringLiteral("RPT:AD"));
        b.text(2910, 10, cell(cur, 5)).chars(16).font(f).box(1320).shrinkTo(7).name(QStringLiteral("RPT:SOYAD"));
        b.text(4280, 10, cell(cur, 6)).chars(23).font(f).box(2900).name(QStringLiteral("RPT:MEMADR1"));
        b.text(1740, 190, QStringLiteral("TC Kimlik No :")).font(f);
        b.text(2800, 190, cell(cur, 8).left(15)).font(f).box(1440).name(QStringLiteral("RPT:TCKIMLIKNO"));
        b.text(4280, 190, cell(cur, 7)).chars(23).font(f).box(2900).name(QStringLiteral("RPT:MEMADR2"));
        b.text(1740, 370, QStringLiteral("Telefon :")).font(f);
        b.text(2800, 370, cell(cur, 9).left(15)).font(f).box(1440).name(QStringLiteral("RPT:MEMTLF"));
        b.text(4280, 370, cell(cur, 10).left(5)).font(f).box(380).name(QStringLiteral("RPT:MEMPKOD"));
        b.text(4680, 370, cell(cur, 11)).chars(15).font(f).box(1240).shrinkTo(7).name(QStringLiteral("RPT:MEMSEMT"));
        b.text(5940, 370, cell(cur, 12)).chars(15).font(f).box(1240).shrinkTo(7).name(QStringLiteral("RPT:MEMADI"));
        addressColumns.rules(b, 0, 560);
        b.hline(0, 560, addressColumns.end, 5);
        out.print(b);
        if (!out.wantsMore())
            return db::Status::success();
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// ---------------------------------------------------------------- TESLST

const Columns handoverColumns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")},
                               {4700, QStringLiteral("İmza")}, {6000, QStringLiteral("Eski Kimliğini İade Edip Etmediği")}},
                              9800};

QString teslstCheck(Context &c, const report::Values &v, QString *focus)
{
    if (QString m = departmentCheck(c, v, focus, emptyFieldsMessage()); !m.isEmpty())
        return m;
    const QString year = v.value(QStringLiteral("SCR:AKTYIL")).toString().trimmed();
    // toInt gives 0 for "0000" as well as for text that is no number, so such entries get the
    // message for empty fields. Other values go on to isYear, whose message concerns the form of
    // the year.
    if (year.isEmpty() || year.toInt() == 0)
        return emptyFieldsMessage();
    if (!isYear(year, false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    return {};
}

// Prints the sheet on which students sign for their new cards, with empty columns for the
// signature and the return of the old card. The year always stands in the page header, but it
// narrows the query only when the additional quota is chosen.
db::Status teslstBuild(report::ReportRun &run)
{
    Context &c = run.ctx;
    const QString bbkk = bbkkOf(run.values);
    if (!departmentAllowed(c, bbkk)) {
        run.refuse();
        return db::Status::success();
    }
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const bool quota = run.values.value(QStringLiteral("SEC:SECIM")).toString() == extraQuotaChoice;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const DepartmentNames names = departmentNames(c, bbkk);
    const QDate today = c.clock.today();
    out.setPageHeader([&c, width, names, year](int) {
        // The column heads fill the last part of the header: 420 from y = 1400 to 1820, with 50
        // left below them. They are drawn by hand at this offset, since Columns::heads makes a
        // band of its own.
        Band b = pageTop(c.settings, QStringLiteral("Kimlik Teslim Listesi"), width, 1450 + 420);
        const Font label = Font::arial(9, true);
        departmentLines(b, 800, 1800, 5000, names);
        headingLine(b, 1160, QStringLiteral("Aktif Yılı ve Dönem"), 1800, report::picture(year, u"n4"))
            .name(QStringLiteral("RPT:AKTYIL"));
        for (const auto &col : handoverColumns.cols)
            b.vline(col.first, 1400, 420, 5);
        b.vline(handoverColumns.end, 1400, 420, 5);
        b.hline(0, 1400, handoverColumns.end, 10);
        b.hline(0, 1820, handoverColumns.end, 10);
        // The common heading spans 500 to 4700, the number and name columns, and ends where the
        // signature column begins.
        b.text(500, 1420, QStringLiteral("ÖĞRENCİNİN")).font(label).box(4200).center();
        // The last column is recognised by its left edge, 6000, and gets a box of 3750, which ends
        // at 9790, just inside the right edge of 9800. Moving that column in handoverColumns means
        // changing the number here too.
        for (const auto &col : handoverColumns.cols)
            b.text(col.first + 40, 1610, col.second).font(Font::arial(8, true)).box(col.first == 6000 ? 3750 : 1200)
                .name(QStringLiteral("RPT:BASLIK"));
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    out.print(Band(1));
    QString sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY FROM ogr.BOLUM1 b "
                                 "JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD ");
    QVariantList binds;
    if (quota) {
        // Entrants through the additional quota: a "K09" operation of the year's first term.
        sql += QStringLiteral("JOIN ogr.KAYITISLEM1 i ON i.KAYYIL = k.KAYYIL AND i.BIRKOD = k.BIRKOD AND i.BOLKOD = k.BOLKOD "
                              "AND i.SIRNUM = k.SIRNUM AND i.AKTYIL = ? AND i.DONEM = ? AND i.ISLNED = ? ");
        // These three belong to question marks in the JOIN, which precede those of the WHERE
        // clause, so they must be bound before the equivalence values and the status.
        binds << year << 1 << QStringLiteral("K09");
    }
    sql += QStringLiteral("WHERE ") + report::equivalenceCondition(QStringLiteral("b"))
           + QStringLiteral(" AND k.OGRSTA = ? ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM");
    binds << report::equivalenceBinds(bbkk) << QStringLiteral("K");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    const Font f = Font::arial(8);
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        Band b(300);
        rowStart(b, 60, report::picture(run.line(), u"n3"), numberAt(cur).text(), f);
        b.text(1740, 60, cell(cur, 4)).font(f).box(1400).chars(14).name(QStringLiteral("RPT:AD"));
        b.text(3150, 60, cell(cur, 5)).font(f).box(1500).chars(16).name(QStringLiteral("RPT:SOYAD"));
        handoverColumns.rules(b, 0, 300);
        b.hline(0, 300, handoverColumns.end, 5);
        out.print(b);
        if (!out.wantsMore())
            return db::Status::success();
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// ---------------------------------------------------------------- RESIMBUL

const Columns photoColumns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1700, QStringLiteral("Adı ve Soyadı")}}, 5000};

// Lists the registered students without a photo file. The query and the search in the folders are
// done by studentsWithoutPhoto, which calls back for each student it finds; this function supplies
// the page layout and prints the rows.
db::Status resimbulBuild(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const QDate today = c.clock.today();
    out.setPageHeader([&c, width](int) {
        Band b = pageTop(c.settings, QString(), width, 1300);
        const Font label = Font::arial(8, true);
        b.hline(0, 800, photoColumns.end, 10);
        b.text(500, 820, QStringLiteral("ÖĞRENCİNİN")).font(label).box(4500).center();
        for (const auto &col : photoColumns.cols) {
            b.text(col.first + 40, 1020, col.second).font(label);
            b.vline(col.first, 800, 420, 5);
        }
        b.vline(photoColumns.end, 800, 420, 5);
        b.hline(0, 1220, photoColumns.end, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    out.print(Band(1));
    QList<double> rules;
    for (const auto &col : photoColumns.cols)
        rules << col.first;
    // RuledRows receives the left edges of the columns and the right edge of the table, so the
    // rows printed through it do not draw their own rules as the other lists do.
    RuledRows ruled(out, rules << photoColumns.end, photoColumns.end);
    const Font f = Font::arial(8);
    QStringList unreadable;
    if (const db::Status st = studentsWithoutPhoto(
            c,
            [&](const MissingPhoto &r) {
                run.step();
                run.countPerson();
                Band b(190);
                rowStart(b, 10, report::picture(run.line(), u"n4"), r.OGRNO, f);
                b.text(1740, 10, r.AD).font(f).box(1500).chars(14).name(QStringLiteral("RPT:AD"));
                b.text(3300, 10, r.SOYAD).font(f).box(1650).chars(16).name(QStringLiteral("RPT:SOYAD"));
                ruled.print(std::move(b));
            },
            &unreadable);
        !st.ok())
        return st;
    // Reached only when all students were read without an error; it must follow the last ruled
    // row.
    ruled.close();
    // The students of a folder that could not be read are listed; the folder is named once.
    if (!unreadable.isEmpty())
        ui().message(QStringLiteral("Fotoğraf klasörü okunamadı, bu klasördeki öğrenciler listede yer alıyor:\n")
                     + unreadable.join(QLatin1Char('\n')));
    return db::Status::success();
}

// ---------------------------------------------------------------- SOYLST, SOSGUV, MEZLISE

QString socialSecurityLegend()
{
    return QStringLiteral("Sosyal Güvence Durumu: 1: Emekli Sandığı  2:SSK  3:Bağkur  4:Anne Baba Sosyal Güvenceli  5:Yok");
}

// Serves three lists: `kind` decides the query's source and order, the title, the columns, the
// footer and the cells of a row. Neither query has a condition on OGRSTA, so students of any
// status appear; the social security list prints the status in brackets after the surname.
db::Status unitListBuild(report::ReportRun &run, UnitList kind)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const int unit = v.value(QStringLiteral("SCR:BIRKOD")).toInt();
    const int year = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    // Only the social security list has the box for graduates, so the other kinds never read
    // MEZUNKIM1.
    const bool graduates = kind == UnitList::SocialSecurity && v.value(QStringLiteral("SCR:MEZUN")).toBool();
    // The unit list offers a unit's user his own unit only.
    if (c.kul.BIRKODU > 0 && unit != c.kul.BIRKODU) {
        run.refuse();
        return db::Status::success();
    }
    QHash<QString, QString> schools;
    if (kind == UnitList::HighSchool) {
        // The school names are read once for the run.
        db::Cursor l = c.db->query(QStringLiteral("SELECT LISEKODU, LISEADI FROM ogr.LISE1"));
        // Code and name are trimmed here, and the student's school code is trimmed by cell(), so
        // padding in either table does not spoil the match. A code without an entry later prints
        // as an empty name.
        while (l.next().ok())
            schools.insert(l.value(0).toString().trimmed(), l.value(1).toString().trimmed());
    }
    QString sql;
    QVariantList binds;
    // Both queries share these ten columns, so the loop can read them by the same positions. %1 is
    // position 8, the school code; the graduates' query puts an empty text there, which keeps the
    // department name at position 9.
    const QString columns = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA, k.SOSGUV, %1, b.BOLADI ");
    if (graduates) {
        sql = columns.arg(QStringLiteral("''"))
              + QStringLiteral("FROM ogr.MEZUNKIM1 k LEFT JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD WHERE k.BIRKOD = ?");
        binds << unit;
        if (year > 0) {
            sql += QStringLiteral(" AND k.KAYYIL = ?");
            binds << year;
        }
        // A missing code sorts first on both engines.
        sql += year > 0 ? QStringLiteral(" ORDER BY COALESCE(k.SOSGUV, ''), k.BOLKOD, k.SIRNUM")
                        : QStringLiteral(" ORDER BY COALESCE(k.SOSGUV, ''), k.BOLKOD, k.KAYYIL, k.SIRNUM");
    } else {
        // Students belong to the unit by their department's equivalence code, not by their own
        // unit code. The two digits are compared as text, so unit 3 has to be bound as "03". The
        // graduates' query above compares BIRKOD as a number instead.
        sql = columns.arg(QStringLiteral("k.OKULKODU"))
              + QStringLiteral("FROM ogr.BOLUM1 b JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD "
                               "WHERE SUBSTR(b.ESDBLKD, 1, 2) = ?");
        binds << report::zeroPadded(unit, 2);
        if (year > 0) {
            sql += QStringLiteral(" AND k.KAYYIL = ?");
            binds << year;
        }
        // Each department's students in the list's order, the departments one after the other.
        const QString rest = QStringLiteral("k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
        // Department comes first for each kind, so the surname order starts again within every
        // department. Equal surnames or security codes are then ordered by student number through
        // `rest`.
        sql += QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, ")
               + (kind == UnitList::Surname ? db::turkishOrder(QStringLiteral("COALESCE(k.OGRSOY, '')")) + QStringLiteral(", ") + rest
                  : kind == UnitList::SocialSecurity ? QStringLiteral("COALESCE(k.SOSGUV, ''), ") + rest
                                                      : rest);
    }

    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const QString unitName = rtrim(biradibul(c, unit));
    const QString title = kind == UnitList::Surname ? QStringLiteral("Soyad Listesi")
                          : kind == UnitList::SocialSecurity ? QStringLiteral("Sosyal Güvence Listesi")
                                                              : QStringLiteral("Öğrencilerin Mezun Olduğu Liseler");
    const Columns cols = kind == UnitList::Surname
                             ? Columns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1240, QStringLiteral("Soyadı ve Adı")},
                                        {3800, QStringLiteral("Bölüm/Program Adı")}}, 7140}
                         : kind == UnitList::SocialSecurity
                             ? Columns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1240, QStringLiteral("Adı ve Soyadı")},
                                        {4120, QStringLiteral("Bölüm/Program Adı")}, {6610, QStringLiteral("Sosyal Güvence")}}, 7140}
                             : Columns{{{0, QStringLiteral("S.N")}, {500, QStringLiteral("Numarası")}, {1240, QStringLiteral("Adı ve Soyadı")},
                                        {3800, QStringLiteral("Lise Adı")}}, 7140};
    out.setPageHeader([&c, width, unitName, title, cols](int) {
        Band b = pageTop(c.settings, title, width, 1320);
        headingLine(b, 800, QStringLiteral("Fakülte/Y.Okul"), 1800, unitName).chars(40).box(5000).name(QStringLiteral("RPT:BIRADI"));
        const Font label = Font::arial(8, true);
        b.hline(0, 1040, cols.end, 10);
        // A head wider than its column takes a second line.
        for (qsizetype i = 0; i < cols.cols.size(); ++i) {
            // A head's box runs from 40 inside its column to 10 before the next rule: for the
            // column from 500 to 1240 it starts at 540, is 690 wide and ends at 1230. The last
            // column takes `end` as its neighbour.
            const double x = cols.cols[i].first, next = i + 1 < cols.cols.size() ? cols.cols[i + 1].first : cols.end;
            b.text(x + 40, 1050, cols.cols[i].second).font(label).box(next - x - 50, 260).wrap();
            b.vline(x, 1040, 280, 5);
        }
        b.vline(cols.end, 1040, 280, 5);
        b.hline(0, 1320, cols.end, 10);
        return b;
    });
    const QDate today = c.clock.today();
    // The social security list prints the meaning of its codes at the foot of each page in place
    // of the usual foot with date and page number.
    if (kind == UnitList::SocialSecurity)
        out.setPageFooter([width](int) {
            Band f(200);
            f.text(0, 30, socialSecurityLegend()).font(Font::arial(8)).box(width).name(QStringLiteral("RPT:ACIKLAMA"));
            return f;
        });
    else
        out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    out.print(Band(1));
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    const Font f = Font::arial(8);
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        const QString ad = cell(cur, 4), soyad = cell(cur, 5);
        // The name is null when the graduates' LEFT JOIN finds no department row; the student is
        // still listed.
        const QString dept = cur.value(9).isNull() ? QStringLiteral("????") : cell(cur, 9);
        Band b(190);
        rowStart(b, 10, report::picture(run.line(), u"n4"), numberAt(cur).text(), f);
        // The first cell of each column starts 40 to the right of an edge in `cols`, and these
        // positions are written out again here. Moving a column therefore means changing both
        // places for that kind.
        switch (kind) {
        case UnitList::Surname:
            b.text(1280, 10, soyad).chars(16).font(f).box(1320).shrinkTo(7).name(QStringLiteral("RPT:SOYAD"));
            b.text(2620, 10, ad).chars(14).font(f).box(1160).shrinkTo(7).name(QStringLiteral("RPT:AD"));
            b.text(3840, 10, dept).chars(40).font(f).box(3260).shrinkTo(7).name(QStringLiteral("RPT:BOLADI"));
            break;
        case UnitList::SocialSecurity:
            b.text(1280, 10, ad).chars(14).font(f).box(1160).shrinkTo(7).name(QStringLiteral("RPT:AD"));
            // The status shares the field's 20 characters with the surname: 16 characters and a
            // one-letter status in brackets, " (K)", fill it exactly.
            b.text(2450, 10, soyad + QStringLiteral(" (") + cell(cur, 6) + QLatin1Char(')')).chars(20).font(f).box(1640).shrinkTo(7)
                .name(QStringLiteral("RPT:SOYAD"));
            b.text(4160, 10, dept).chars(30).font(f).box(2440).shrinkTo(7).name(QStringLiteral("RPT:BOLADI"));
            b.text(6650, 10, cell(cur, 7).left(1)).font(f).box(450).name(QStringLiteral("RPT:SOSGUV"));
            break;
        case UnitList::HighSchool:
            b.text(1280, 10, ad).chars(14).font(f).box(1160).shrinkTo(7).name(QStringLiteral("RPT:AD"));
            b.text(2450, 10, soyad).chars(16).font(f).box(1320).shrinkTo(7).name(QStringLiteral("RPT:SOYAD"));
            b.text(3840, 10, schools.value(cell(cur, 8))).chars(40).font(f).box(3260).shrinkTo(7).name(QStringLiteral("RPT:LISEADI"));
            break;
        }
        cols.rules(b, 0, 190);
        b.hline(0, 190, cols.end, 5);
        out.print(b);
        if (!out.wantsMore())
            return db::Status::success();
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// Goes through the registered students the user may see, in order of department and number, and
// calls `take` at once for each one without a photo, while the cursor is still open. `unreadable`
// may be null; otherwise it receives the folders that could not be read, even when the reading of
// the students ended in an error.
db::Status studentsWithoutPhoto(Context &c, const std::function<void(const MissingPhoto &)> &take, QStringList *unreadable)
{
    QString sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY FROM ogr.BOLUM1 b "
                                 "JOIN ogr.KIMLIK1 k ON k.BIRKOD = b.BIRKOD AND k.BOLKOD = b.BOLKOD WHERE k.OGRSTA = ?");
    QVariantList binds{QStringLiteral("K")};
    // unitWallCondition adds its own values to `binds`. It is called after the status was bound
    // and its text is appended after the status condition, so values and question marks stay in
    // the same order. An empty condition adds nothing to the query.
    if (const QString wall = unitWallCondition(c, u"b", &binds); !wall.isEmpty())
        sql += QStringLiteral(" AND ") + wall;
    sql += QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM");
    PhotoFolders photos(c.settings.photoFolder);
    // Only the photo folders are looked at while the students come: they stream in.
    db::Cursor cur = c.db->query(sql, binds, db::Database::Read::Streamed);
    db::Status st;
    while ((st = cur.next()).ok()) {
        const StudentNumber n = numberAt(cur);
        const QString number = n.text();
        if (photos.has(n.KAYYIL, number))
            continue;
        take({number, cell(cur, 4).left(14), cell(cur, 5).left(16)});
    }
    if (unreadable)
        *unreadable = photos.unreadable();
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// Answers from memory after the first look: the root is checked once, and each entry year's folder
// is listed once and kept as a set of file names. A photo added during the object's life is
// therefore not seen if its year was already read.
bool PhotoFolders::has(int kayyil, const QString &number)
{
    if (!m_rootChecked) {
        m_rootChecked = true;
        const QFileInfo root(m_root);
        // With an unusable root each call returns false, so every student counts as having no
        // photo. The reason is recorded only here, at the first call, and thus appears once in the
        // list of unreadable folders.
        m_rootOk = !m_root.isEmpty() && root.isDir() && root.isReadable();
        if (!m_rootOk)
            m_unreadable << (m_root.isEmpty() ? QStringLiteral("(fotoğraf klasörü tanımlı değil)") : QDir::toNativeSeparators(m_root));
    }
    if (!m_rootOk)
        return false;
    auto it = m_years.find(kayyil);
    if (it == m_years.end()) {
        QSet<QString> names;
        // The folder's name is the entry year filled up to four digits: 2015 gives "2015", 5 would
        // give "0005".
        const QString path = QDir(m_root).filePath(QStringLiteral("%1").arg(kayyil, 4, 10, QLatin1Char('0')));
        const QFileInfo dir(path);
        // Listing a folder and reaching its files need both the read and the search permission, so
        // the two are tested. A path that exists but is not a folder is reported in the same way.
        if (dir.exists() && !(dir.isDir() && dir.isReadable() && dir.isExecutable()))
            m_unreadable << QDir::toNativeSeparators(path); // a missing year folder only means no photos yet
        else if (dir.exists())
            for (const QString &f : QDir(path).entryList(QDir::Files | QDir::Hidden))
                names.insert(f.toLower());
        // The set is stored even when it is empty, so a missing or unreadable year folder is not
        // looked at again and is reported at most once.
        it = m_years.insert(kayyil, names);
    }
    // Both the stored names and the wanted one are in lower case, so a file ending in ".JPG" is
    // found even where the file system tells the cases apart.
    return it->contains(number.toLower() + QStringLiteral(".jpg"));
}

report::ReportDef kimlstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KIMLST");
    def.title = QStringLiteral("FOTOĞRAFLI KİMLİK LİSTESİ");
    def.paper.choice = true;
    // The class is a text field of one character, not a number, because the preparatory class is
    // entered as "H".
    def.fields = {departmentChoice(), Field::text(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1),
                  Field::check(QStringLiteral("SCR:YABANCI"), QStringLiteral(" Yabancı Uyruklu"))};
    def.hooks.check = kimlstCheck;
    def.hooks.build = kimlstBuild;
    return def;
}

report::ReportDef adrdokDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ADRDOK");
    def.title = QStringLiteral("ADRES LİSTESİ");
    def.paper.choice = true;
    // The class is a number here and starts at 0, which adrdokBuild heads as "H".
    def.fields = {departmentChoice(), Field::number(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1).initially([](Context &) {
                      return QVariant(0);
                  })};
    def.hooks.check = [](Context &c, const report::Values &v, QString *focus) { return departmentCheck(c, v, focus, emptyFieldsMessage()); };
    def.hooks.build = adrdokBuild;
    return def;
}

report::ReportDef teslstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("TESLST");
    def.title = QStringLiteral("KİMLİK TESLİM LİSTESİ");
    def.paper.main = report::Paper::continuousForm();
    // The choice uses the same constant as value and label, and teslstBuild compares the value
    // with extraQuotaChoice. The year and department fields do not insist on an entry, since
    // teslstCheck has its own messages for them.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"),
                      {{allStudentsChoice, allStudentsChoice}, {extraQuotaChoice, extraQuotaChoice}})
            .initially([](Context &) { return QVariant(allStudentsChoice); }),
        yearField(QStringLiteral("Aktif Yıl")).require(false),
        departmentChoice(),
    };
    def.hooks.check = teslstCheck;
    def.hooks.build = teslstBuild;
    return def;
}

// The list asks for nothing, so it has neither fields nor a check hook; the user's unit alone
// limits it, through the condition in studentsWithoutPhoto.
report::ReportDef resimbulDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("RESIMBUL");
    def.title = QStringLiteral("RESMİ OLMAYAN ÖĞRENCİLER");
    def.paper.choice = true;
    def.hooks.build = resimbulBuild;
    return def;
}

// Makes the definition of one of the three unit lists; the names, the extra box and the note
// depend on `kind`, while the check is the same for all.
report::ReportDef unitListDef(UnitList kind)
{
    using report::Field;
    report::ReportDef def;
    def.name = kind == UnitList::Surname ? QStringLiteral("SOYLST") : kind == UnitList::SocialSecurity ? QStringLiteral("SOSGUV") : QStringLiteral("MEZLISE");
    def.title = kind == UnitList::Surname ? QStringLiteral("SOYAD LİSTESİ")
                : kind == UnitList::SocialSecurity ? QStringLiteral("SOSYAL GÜVENCE LİSTESİ")
                                                    : QStringLiteral("LİSE LİSTESİ");
    def.paper.choice = true;
    // birimquedoldur has to run first, as the items are made from the BIRIMQUE entries it leaves
    // in the context. The label shows the unit with two digits and its name, such as "03 ...", but
    // the value is the plain number that unitListBuild reads.
    def.fields << Field::choice(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu")).filling([](Context &c) {
        birimquedoldur(c);
        report::Choices items;
        for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
            items.append({report::zeroPadded(e.BIRKODU, 2) + QLatin1Char(' ') + e.BIRADI, e.BIRKODU});
        return items;
    });
    if (kind == UnitList::SocialSecurity)
        def.fields << Field::check(QStringLiteral("SCR:MEZUN"), QStringLiteral("Mezunlar/Kaydı Silinenler"));
    // The field starts at 0, and unitListBuild adds a condition on the entry year only for values
    // above 0, so an untouched field lists all years.
    def.fields << Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) { return QVariant(0); });
    if (kind != UnitList::SocialSecurity)
        def.notes = {QStringLiteral("Not: Kayıt yılını boş geçerseniz tüm kayıtları görebilirsiniz")};
    def.hooks.check = [](Context &, const report::Values &v, QString *focus) -> QString {
        const QVariant y = v.value(QStringLiteral("SCR:KAYYIL"));
        // An empty year is accepted and lists all years; only a value that isYear turns down stops
        // the run.
        if (!(y.isNull() || y.toString().trimmed().isEmpty() || isYear(y, true))) {
            *focus = QStringLiteral("SCR:KAYYIL");
            return yearMessage();
        }
        return {};
    };
    // `kind` is captured by value because the hook runs after this function has returned.
    def.hooks.build = [kind](report::ReportRun &run) { return unitListBuild(run, kind); };
    return def;
}

} // namespace ogris::listings
