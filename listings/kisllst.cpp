/*
 * Lists the registration operations of one type, year and term for a department's equivalence
 * group, one line per operation. The window's values go through check, then build validates the
 * department and type again, has readOperations collect the rows, and prints them. The window is
 * constructed by hand in KISLLST, because its term buttons must be cleared before it is shown. The
 * accepted department and term are written back to c.scr, where they become the working values.
 */
#include "listings/kayitlist.h"

#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"
#include "students/kimlik.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace ogris::listings {

using report::DepartmentNames, report::departmentCode, report::departmentNames, report::departmentYearMessage, report::headingLine, report::pageFoot, report::pageTop, report::setListMargins, report::yearTermLines;

namespace {

const QString kSecim = QStringLiteral("SEC:SECIM");
const QString kBolum = QStringLiteral("SCR:BOLUM");
const QString kYil = QStringLiteral("SCR:AKTYIL");
const QString kDonem = QStringLiteral("SCR:DONEM");

// Left edges of the columns. Box widths are computed from neighbouring edges, so the shrink sizes
// used for long texts depend on these distances.
constexpr double xSn = 0, xNo = 400, xAd = 1250, xSoyad = 2600, xTar = 4150, xAcik = 4850, xEnd = 7620;
constexpr double headTop = 800;

// Feeds both the choice field and the test in build. The texts are compared with ISLTIP for
// equality, so the Turkish letters must stay exactly as stored. The static list is built once, on
// first use.
const QStringList &operationTypes()
{
    static const QStringList types{QStringLiteral("KAYIT"), QStringLiteral("DONDURMA"), QStringLiteral("YENİLEME"), QStringLiteral("SİLDİRME"),
                                   QStringLiteral("BELİRSİZ")};
    return types;
}

QString check(Context &, const report::Values &v, QString *focus) { return departmentYearMessage(v, focus, true, true); }

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const QString code = departmentCode(run.values.value(kBolum).toString());
    const int birkod = code.left(2).toInt();
    const QString type = run.values.value(kSecim).toString().trimmed();
    // The type is tested here as well because it goes on to the query as it is; an unknown one is
    // refused instead of giving an empty list. Success is returned since nothing failed in the
    // database.
    if (code.isEmpty() || !report::mayPrintOwnUnit(c, birkod) || !operationTypes().contains(type)) {
        run.refuse();
        return db::Status::success();
    }
    const int year = run.values.value(kYil).toInt();
    const int term = run.values.value(kDonem).toInt();
    const DepartmentNames names = departmentNames(c, code);
    const double width = out.printArea().width();
    // Read once, so that pages share one date even if the run passes midnight.
    const QDate today = c.clock.today();

    using report::Font;
    // The type line sits at headTop + 540, that is 1340, and the table starts 200 units below it
    // at 1540.
    const double top = headTop + 740;
    out.setPageHeader([&c, width, names, year, term, type, top](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("KAYIT İŞLEMLERİ LİSTESİ"), width, top + 420);
        const Font label = Font::arial(9, true);
        yearTermLines(b, headTop, names, year, term);
        headingLine(b, headTop + 540, QStringLiteral("İşlem Tipi"), 1800, type).chars(23).box(4500).name(QStringLiteral("RPT:SECIM"));
        b.hline(0, top, xEnd, 10);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xTar - xNo).center();
        b.text(xSn, top + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.text(xTar, top + 200, QStringLiteral("İşl.Tar.")).font(label);
        b.text(xAcik, top + 200, QStringLiteral("Açıklama")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    // The rows are read completely before printing begins, so a failing query leaves no partial
    // list.
    std::vector<OperationLine> lines;
    const db::Status st = readOperations(c, code, year, term, type, &lines);
    if (!st.ok())
        return st;
    // Comes before the loop so that an empty result still prints a band.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const OperationLine &l : lines) {
        run.step();
        // Called for each operation, so a student with two operations of the chosen type is
        // counted twice.
        run.countPerson();
        report::Band line(190);
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(330).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, l.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        // A long name, surname or explanation prints smaller, so that its box holds it whole:
        // 14, 16 and 30 of the widest capitals fit at 8, 8 and 7.5 points.
        line.text(xAd, 10, l.OGRADI).chars(14).font(value).box(xSoyad - xAd).shrinkTo(8).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, l.OGRSOY).chars(16).font(value).box(xTar - xSoyad - 50).shrinkTo(8).name(QStringLiteral("RPT:SOYAD"));
        line.text(xTar, 10, report::dateText(l.ISLTAR)).font(value).name(QStringLiteral("RPT:ISLTAR"));
        line.text(xAcik, 10, l.ACIKLAMA).chars(30).font(value).box(xEnd - xAcik).shrinkTo(7.5).name(QStringLiteral("RPT:ACIKLAMA"));
        // Rules stand 50 units left of the column texts; name and surname have none between them
        // because they share one heading.
        for (double x : {xSn, xNo - 50, xAd - 50, xTar - 50, xAcik - 50, xEnd})
            line.vline(x, 0, 190, 5);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// Joins the group's departments to their operations and then to the identity rows, which supply
// the names. Rows are ordered by department and student, and by ISLNED within a student. On
// failure, out keeps what was read up to that point.
db::Status readOperations(Context &c, const QString &esd, int year, int term, const QString &type, std::vector<OperationLine> *out)
{
    out->clear();
    // An operation whose student has no identity row (moved to the graduates) is left out
    // by the join.
    const QString sql =
        QStringLiteral("SELECT i.KAYYIL, i.BIRKOD, i.BOLKOD, i.SIRNUM, k.OGRADI, k.OGRSOY, i.ISLTAR, i.ACIKLAMA "
                       "FROM ogr.BOLUM1 b JOIN ogr.KAYITISLEM1 i ON i.BIRKOD = b.BIRKOD AND i.BOLKOD = b.BOLKOD "
                       "JOIN ogr.KIMLIK1 k ON k.KAYYIL = i.KAYYIL AND k.BIRKOD = i.BIRKOD AND k.BOLKOD = i.BOLKOD AND k.SIRNUM = i.SIRNUM "
                       "WHERE ")
        + report::equivalenceCondition(QStringLiteral("b"))
        + QStringLiteral(" AND i.AKTYIL = ? AND i.DONEM = ? AND i.ISLTIP = ? ORDER BY b.BIRKOD, b.BOLKOD, i.KAYYIL, i.SIRNUM, i.ISLNED");
    // The equivalence condition comes first in WHERE, so its binds precede year, term and type.
    QVariantList binds = report::equivalenceBinds(esd);
    binds << year << term << type;
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        OperationLine l;
        l.OGRNO = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        l.OGRADI = rtrim(cur.value(4).toString());
        l.OGRSOY = rtrim(cur.value(5).toString());
        // A NULL date turns into an invalid QDate rather than an error, and the line is still
        // listed.
        l.ISLTAR = cur.value(6).toDate();
        l.ACIKLAMA = rtrim(cur.value(7).toString());
        out->push_back(l);
    }
    // The loop ends on every status that is not ok, so the normal end of rows has to be told apart
    // from a failure here.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

report::ReportDef kisllstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KISLLST");
    def.title = QStringLiteral("KAYIT İŞLEMLERİ LİSTESİ");
    def.paper.choice = true;
    report::Choices types;
    // Text and value are the same string, so build receives exactly what the query compares.
    for (const QString &t : operationTypes())
        types.append({t, t});
    def.fields = {
        Field::choice(kSecim, QStringLiteral("İşlem Tipi"), types).initially([](Context &) { return QVariant(QStringLiteral("YENİLEME")); }),
        // Departments that head their equivalence group; the year and the department are
        // those the last window (the registration browse) left.
        report::Field::choice(kBolum, QStringLiteral("Bölüm Kodu"))
            .initially([](Context &c) {
                // Must precede bolsecqInitial, and the filling step below merely copies BOLSECQ
                // without loading it, so the list has to be ready by then.
                bolsecqByUnit(c, true);
                return QVariant(bolsecqInitial(c));
            })
            .filling([](Context &c) {
                report::Choices items;
                for (const BolsecqEntry &e : c.picklists.BOLSECQ)
                    items.append({e.BOLUM, e.BOLUM});
                return items;
            })
            .storing([](Context &c, const QVariant &v) { c.scr.BOLUM = v.toString(); }),
        report::yearField(QStringLiteral("Aktif Yılı")).require(false),
        // No term is chosen when the window opens; the working term changes only when a
        // term is chosen and accepted.
        Field::option(kDonem, QStringLiteral("Yarıyıl"), {{QStringLiteral("1:GÜZ"), 1}, {QStringLiteral("2:BAHAR"), 2}})
            .storing([](Context &c, const QVariant &v) {
                // With no button chosen the value converts to 0, which must not overwrite the
                // working term.
                if (v.toInt() == 1 || v.toInt() == 2)
                    c.scr.DONEM = v.toInt();
            }),
    };
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

// Creates the window itself instead of calling runReportWindow, to get at the radio buttons
// between construction and display.
void KISLLST(Context &c)
{
    report::ReportWindow w(c, kisllstDef());
    // The buttons are found by object name, field key plus value. A button that is missing or has
    // no group is skipped, and the window then opens with whatever state it has.
    for (const char *name : {"SCR:DONEM:1", "SCR:DONEM:2"})
        if (auto *rb = w.findChild<QRadioButton *>(QString::fromLatin1(name)); rb && rb->group()) {
            // An exclusive QButtonGroup refuses to uncheck its checked button, so exclusivity is
            // lifted for the change and restored at once; otherwise both terms could be chosen
            // together.
            rb->group()->setExclusive(false);
            rb->setChecked(false);
            rb->group()->setExclusive(true);
        }
    // w is a local object, so nothing may keep using the window after this call returns.
    ui().runModal(&w);
}

} // namespace ogris::listings
