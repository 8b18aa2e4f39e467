/*
 * Prints the medical attendance sheets, with one code path serving both the class list and the
 * internship group. The form values are checked, turned into a SheetSelection, read into SheetLine
 * records by a single query and then laid out as ruled bands under a header repeated on the pages.
 * The Sheet value travels from the definition through the build hook to the query, where it
 * decides the table, the source of the names and whether a group is required. Reading is finished
 * before the first line is printed, so a failed read leaves no half-filled sheet.
 */
#include "listings/medsheets.h"

#include "db/text.h"
#include "report/listcommon.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::departmentCode, report::departmentField, report::emptyFieldsMessage, report::pageFoot, report::pageTop, report::setListMargins, report::yearField;

namespace {

// Columns of the sheet, in thousandths of an inch from the print area's left edge.
constexpr double xSn = 0, xNo = 450, xAd = 1350, xSoyad = 2700, xDurum = 4200, xDers = 4650, xEnd = 7200;
// Top of the sheet's own heading, below what pageTop draws. The heading's vertical positions are
// offsets from it, so changing it moves the whole block.
constexpr double headTop = 750;

// Turns the raw form values into typed query arguments.
SheetSelection selectionOf(const report::Values &v, Sheet sheet)
{
    SheetSelection s;
    const QString bbkk = departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString());
    // The code is two digits of unit followed by two of department: "0512" gives unit 5 and
    // department 12. An empty code becomes -1 rather than 0, though check refuses it before a
    // normal run gets here.
    s.unit = bbkk.isEmpty() ? -1 : bbkk.left(2).toInt();
    s.dept = bbkk.isEmpty() ? -1 : bbkk.mid(2, 2).toInt();
    s.year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    s.phase = v.value(QStringLiteral("SCR:DONEM")).toInt();
    // The class-list form has no group field, so the group stays empty there and readSheet does
    // not look at it.
    if (sheet == Sheet::Internship)
        s.group = v.value(QStringLiteral("SCR:GRUP")).toString();
    return s;
}

// Returns an empty text when the form may run, otherwise the message, with focus set to the first
// field at fault.
QString check(Context &, const report::Values &v, QString *focus)
{
    if (departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return emptyFieldsMessage();
    }
    // A blank or non-numeric value converts to 0, so one comparison catches it together with zero
    // and negatives. The group is not tested: left blank, it gives a sheet with a heading and no
    // lines.
    for (const char *name : {"SCR:AKTYIL", "SCR:DONEM"})
        if (v.value(QString::fromLatin1(name)).toInt() <= 0) {
            *focus = QString::fromLatin1(name);
            return emptyFieldsMessage();
        }
    return {};
}

db::Status build(report::ReportRun &run, Sheet sheet)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The margins come first because the print area's width, read next, is what the heading is
    // centred on.
    setListMargins(out);
    const double width = out.printArea().width();
    const SheetSelection s = selectionOf(run.values, sheet);
    const QDate today = c.clock.today();

    using report::Font;
    // The header is a callback run per page, so it takes width and selection by value and stays
    // valid apart from this function's locals. With headTop 750 the column rule lies at 2150 and
    // the five captions start at 1370, 1520, 1670, 1820 and 1970. A sixth would start at 2120 and
    // run into the rule.
    out.setPageHeader([&c, width, s](int) {
        constexpr double heads = headTop + 1400;
        report::Band b = pageTop(c.settings, QStringLiteral("Tıp Fakültesi"), width, heads + 400);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, headTop, report::picture(s.year, u"n4")).font(label).box(width / 2 - 500).right().name(QStringLiteral("RPT:AKTYIL"));
        b.text(width / 2 - 480, headTop, QStringLiteral("-")).font(label);
        b.text(width / 2 - 400, headTop, report::picture(s.year + 1, u"n4")).font(label).name(QStringLiteral("RPT:AKTYIL1"));
        b.text(width / 2 + 50, headTop, QStringLiteral("EĞİTİM ÖĞRETİM YILI")).font(label);
        b.text(0, headTop + 200, QStringLiteral("DERSLERE DEVAM ÇİZELGESİ")).font(Font::times(12, true)).box(width).center();
        b.text(0, headTop + 420, QString::number(s.phase)).font(label).box(width / 2 - 50).right().name(QStringLiteral("RPT:DONEM"));
        b.text(width / 2, headTop + 420, QStringLiteral(". DÖNEM")).font(label);
        double y = headTop + 620;
        for (const char *caption : {"Yapılan Ders :", "Öğretim Üyesi :", "Sınıf Mevcudu :", "Yoklama Tarihi :", "İmza :"}) {
            b.text(0, y, QString::fromUtf8(caption)).font(value);
            y += 150;
        }
        // The column heads close the header on every page.
        b.hline(0, heads, xEnd, 10);
        b.text(xNo, heads + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xDers - xNo).center();
        b.text(xSn, heads + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, heads + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, heads + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        // Four equal columns between 4650 and 7200 are 637.5 wide each. The body computes the same
        // width again for its vertical lines, and the two must agree or the rules drift away from
        // the heads.
        const double lesson = (xEnd - xDers) / 4;
        for (int i = 0; i < 4; ++i)
            b.text(xDers + i * lesson, heads + 200, QStringLiteral("%1.DERS").arg(i + 1)).font(label).box(lesson).center();
        b.hline(0, heads + 380, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<SheetLine> lines;
    const db::Status st = readSheet(c, sheet, s, &lines);
    if (!st.ok())
        return st;
    // The heading stands on the first page even when no line follows.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    const double lesson = (xEnd - xDers) / 4;
    for (const SheetLine &l : lines) {
        run.step();
        run.countPerson();
        report::Band line(220);
        line.text(xSn, 20, report::picture(run.line(), u"n03")).font(value).box(400).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 20, l.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 20, l.AD).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 20, l.SOYAD).chars(16).font(value).box(xDurum - xSoyad).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        if (sheet == Sheet::ClassList)
            line.text(xDurum, 20, l.DURUM).chars(4).font(value).box(xDers - xDurum).name(QStringLiteral("RPT:DURUM"));
        line.vline(0, 0, 220, 5);
        // Four columns need five rules, at 4650 through 7200, hence the inclusive bound.
        for (int i = 0; i <= 4; ++i)
            line.vline(xDers + i * lesson, 0, 220, 5);
        line.hline(0, 220, xEnd, 5);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// Empties the output first, so no earlier lines survive. After a failure it may still hold the
// rows read up to that point, so the status has to be tested before the lines are used.
db::Status readSheet(Context &c, Sheet sheet, const SheetSelection &s, std::vector<SheetLine> *out)
{
    out->clear();
    const bool classList = sheet == Sheet::ClassList;
    // A blank group selects nobody.
    if (!classList && s.group.trimmed().isEmpty())
        return db::Status::success();
    // The loop below reads by position: 0 to 3 the student number, 4 and 5 the names, 6 the
    // status, 7 the join probe. Keep that order when adding columns. The class list carries its
    // own names, while the internship table takes them from the identity row.
    QString sql = QStringLiteral("SELECT s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, %1, k.OGRSTA, k.KAYYIL FROM %2 s "
                                 "LEFT JOIN ogr.KIMLIK1 k ON k.KAYYIL = s.KAYYIL AND k.BIRKOD = s.BIRKOD AND k.BOLKOD = s.BOLKOD AND k.SIRNUM = s.SIRNUM "
                                 "WHERE s.BIRKOD = ? AND s.BOLKOD = ? AND s.AKTYIL = ? AND s.DONEM = ?")
                      .arg(classList ? QStringLiteral("s.OGRADI, s.OGRSOY") : QStringLiteral("k.OGRADI, k.OGRSOY"),
                           classList ? QStringLiteral("ogr.SINIFLST1") : QStringLiteral("ogr.STAJFILE1"));
    QVariantList binds{s.unit, s.dept, s.year, s.phase};
    // Each condition is appended together with its bind, because the question marks are matched by
    // position.
    if (!classList) {
        sql += QStringLiteral(" AND s.GRUP = ?");
        binds << s.group.trimmed();
    }
    // A user tied to a unit gets a second condition on the same column: unit 5 asking for unit 3
    // yields BIRKOD = 3 AND BIRKOD = 5, which matches nothing.
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND s.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY s.KAYYIL, s.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        // KAYYIL is part of the join condition, so it can be null here only when no identity row
        // matched. Such a student has an empty status too, and so passes the filter below and is
        // still listed.
        const bool identified = !cur.value(7).isNull();
        const QString status = cur.value(6).toString().trimmed();
        if (status == u"M" || status == u"S" || status == u"A")
            continue;
        SheetLine l;
        l.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        if (classList || identified) {
            l.AD = rtrim(cur.value(4).toString()).trimmed().left(14);
            l.SOYAD = rtrim(cur.value(5).toString()).trimmed().left(16);
        } else {
            l.AD = QStringLiteral("????"); // the group's number has no identity row
        }
        if (classList && status == u"D")
            l.DURUM = QStringLiteral("K.D.");
        out->push_back(l);
    }
    // Running out of rows is the normal way for the loop to end and counts as success. Other codes
    // are passed up.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

namespace {

// Builds the definition for either sheet: the differences are the name, the title, the group field
// and the sheet value handed to build.
report::ReportDef sheetDef(Sheet sheet)
{
    using report::Field;
    report::ReportDef def;
    const bool classList = sheet == Sheet::ClassList;
    def.name = classList ? QStringLiteral("TSNFLST") : QStringLiteral("STAJLST");
    def.title = classList ? QStringLiteral("TIP SINIF LİSTESİ") : QStringLiteral("TIP STAJ LİSTESİ");
    def.paper.choice = true;
    // The phase starts from the context's screen value and is written back to it, so the entry
    // outlasts this window.
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), yearField(QStringLiteral("Aktif Yılı")),
                  Field::number(QStringLiteral("SCR:DONEM"), QStringLiteral("Dönem"), 1)
                      .initially([](Context &c) { return QVariant(c.scr.DONEM); })
                      .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); })
                      .require()};
    if (!classList)
        def.fields << Field::text(QStringLiteral("SCR:GRUP"), QStringLiteral("Grup"), 2).initially([](Context &) { return QVariant(QString()); });
    def.hooks.check = check;
    // The hook takes only the run, so the sheet kind is captured by value and outlives this
    // function.
    def.hooks.build = [sheet](report::ReportRun &run) { return build(run, sheet); };
    return def;
}

} // namespace

report::ReportDef tsnflstDef() { return sheetDef(Sheet::ClassList); }
report::ReportDef stajlstDef() { return sheetDef(Sheet::Internship); }

} // namespace ogris::listings
