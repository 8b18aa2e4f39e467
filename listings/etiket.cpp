/*
 * Prints sheets of labels for the newly registered students of one department, either with a
 * postal address or with name, unit and department. The two public definitions differ in name,
 * title and Kind; labelDef gives them the same fields, check and build. The build then lets the
 * Kind choose the table, the names it looks up beforehand and the function that draws a label.
 * Labels are placed by a running counter that yields the row and column on the sheet, so the
 * drawing functions know nothing of their position.
 */
#include "listings/kayitlist.h"

#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "students/kimlik.h"

namespace ogris::listings {

using report::departmentCode, report::departmentCodeMessage, report::departmentField, report::emptyFieldsMessage;

namespace {

const QString kBolum = QStringLiteral("SCR:BOLUM");
const QString kYil = QStringLiteral("SCR:AKTYIL");

// The label stock: a body of 9000 × 12000 thousandths of an inch, 200 from the left and 150
// from the top edge, two labels across and eight down.
constexpr double bodyLeft = 200, bodyTop = 150, bodyWidth = 9000, bodyHeight = 12000;
// Two labels take 2 × 4198 = 8396 of the body's 9000. The height of a row is not fixed here but
// comes from the band of the label: eight of 1427 make 11416 and eight of 1396 make 11168, both
// within 12000.
constexpr double labelWidth = 4198;
constexpr int across = 2, down = 8;

// Chosen once by the definition and carried through the build; Address reads ogr.ORCLOSYM1 and
// Name reads ogr.ORCLOSYM.
enum class Kind { Address, Name };

QString check(Context &, const report::Values &v, QString *focus)
{
    // toInt gives 0 for text that is no number, so a year of "", "0" or "abc" counts as an empty
    // field.
    if (v.value(kBolum).toString().trimmed().isEmpty() || v.value(kYil).toString().trimmed().toInt() == 0) {
        *focus = kBolum;
        return emptyFieldsMessage();
    }
    // Reached with a text that is not blank but yields no department code, hence the different
    // message.
    if (departmentCode(v.value(kBolum).toString()).isEmpty()) {
        *focus = kBolum;
        return departmentCodeMessage();
    }
    return {};
}

report::Band addressLabel(const QString &name, const QString &kadr1, const QString &kadr2, const QString &kadr3, const QString &kposta,
                          const QString &province, const QString &ogrno)
{
    using report::Font;
    const Font f = Font::arial(9);
    // The band's height is also the distance between rows on the sheet, so changing it moves the
    // labels of the lower rows.
    report::Band b(1427);
    const double o = 10; // offset of the label from its cell's corner
    b.text(o + 125, o + 219, QStringLiteral("Sayın ")).font(f.withBold());
    b.text(o + 594, o + 208, name).chars(31).font(f).box(3500).name(QStringLiteral("RPT:AD"));
    b.text(o + 594, o + 365, kadr1).chars(50).font(f).box(3550).shrinkTo(6).name(QStringLiteral("RPT:KADR1"));
    b.text(o + 594, o + 542, kadr2).chars(50).font(f).box(3550).shrinkTo(6).name(QStringLiteral("RPT:KADR2"));
    b.text(o + 594, o + 708, districtLine(kadr3)).chars(30).font(f).box(3550).name(QStringLiteral("RPT:KADR3"));
    // Five characters of the postal code in a box of 520 end at 1124, just before the province at
    // 1145 on the same line.
    b.text(o + 594, o + 875, kposta.left(5)).font(f).box(520).name(QStringLiteral("RPT:KPOSTA"));
    b.text(o + 1135, o + 875, province).chars(30).font(f).box(3000).shrinkTo(8.5).name(QStringLiteral("RPT:KOIL"));
    b.text(o + 594, o + 1052, QStringLiteral("Blr.Üniv.Öğr.Numaranız ")).font(f);
    b.text(o + 2563, o + 1052, ogrno).font(f).box(1500).name(QStringLiteral("RPT:OGRNO"));
    return b;
}

report::Band nameLabel(const QString &kadi, const QString &ksoy, const QString &unit, const QString &dept, const QString &ogrno)
{
    using report::Font;
    const Font f = Font::arial(9);
    report::Band b(1396);
    // The box ends at 198 + 1310 = 1508, short of the surname at 1530; a longer name is shrunk,
    // down to size 8.
    b.text(198, 250, kadi).chars(14).font(f).box(1310).shrinkTo(8).name(QStringLiteral("RPT:AD"));
    b.text(1530, 250, ksoy).chars(16).font(f).box(2580).name(QStringLiteral("RPT:SOYAD"));
    b.text(198, 458, unit).chars(40).font(f).box(3950).shrinkTo(8.5).name(QStringLiteral("RPT:BIRADI"));
    b.text(198, 677, dept).chars(40).font(f).box(3950).shrinkTo(8.5).name(QStringLiteral("RPT:BOLADI"));
    b.text(198, 885, ogrno).font(f).box(1500).name(QStringLiteral("RPT:OGRNO"));
    return b;
}

db::Status build(report::ReportRun &run, Kind kind)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    const QString code = departmentCode(run.values.value(kBolum).toString());
    const int birkod = code.left(2).toInt(), bolkod = code.mid(2, 2).toInt();
    // Tested again here although check() looks at the code too: an empty code would otherwise
    // query unit 0 and department 0. A refusal is told through run.refuse(), so the status stays
    // success.
    if (code.isEmpty() || !report::mayPrintOwnUnit(c, birkod)) {
        run.refuse();
        return db::Status::success();
    }
    out.setPrintArea(bodyLeft, bodyTop, bodyWidth, bodyHeight);
    // A label stock smaller than the body gets the labels drawn to its size.
    out.fitLayout(QSizeF(bodyLeft * 2 + bodyWidth, bodyTop * 2 + bodyHeight));

    QString unitName, deptName;
    QHash<QString, QString> provinces;
    if (kind == Kind::Name) {
        // Read once before the loop, because the query below is limited to this one unit and
        // department.
        unitName = rtrim(biradibul(c, birkod));
        deptName = rtrim(boladibul(c, birkod, bolkod));
    } else {
        // A province read that fails leaves the names blank, reported once.
        const db::Status st = report::allProvinces(c, &provinces);
        if (!st.ok()) {
            // A read that broke off may have filled part of the table; emptying it leaves the
            // province blank on all labels rather than on some.
            provinces.clear();
            reportReadFailure(c, QStringLiteral("ogr.ILLER1"), QStringLiteral("SELECT * FROM ogr.ILLER1"), st);
        }
    }

    // A table name cannot be a bind value, so it is put into the text; it comes from these two
    // literals and not from input.
    const QString table = kind == Kind::Address ? QStringLiteral("ogr.ORCLOSYM1") : QStringLiteral("ogr.ORCLOSYM");
    db::Cursor cur = c.db->query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KADI, KSOY, KADR1, KADR2, KADR3, KPOSTA, KOIL "
                                                "FROM %1 WHERE BIRKOD = ? AND BOLKOD = ? ORDER BY KAYYIL, SIRNUM")
                                     .arg(table),
                                 {birkod, bolkod});
    db::Status st;
    // Labels printed so far. A new sheet starts before label 17 and not after label 16, so exactly
    // 16 students leave no blank sheet behind, and the test for n > 0 does the same for the front.
    int n = 0;
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        const QString ogrno =
            StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        const QString kadi = rtrim(cur.value(4).toString()), ksoy = rtrim(cur.value(5).toString());
        // A province code without an entry gives an empty string from the hash. KADR3 is passed as
        // read because districtLine trims it.
        const report::Band label =
            kind == Kind::Address
                ? addressLabel(kadi + QLatin1Char(' ') + ksoy, rtrim(cur.value(6).toString()), rtrim(cur.value(7).toString()),
                               cur.value(8).toString(), rtrim(cur.value(9).toString()),
                               rtrim(provinces.value(cur.value(10).toString().trimmed())), ogrno)
                : nameLabel(kadi, ksoy, unitName, deptName, ogrno);
        // Left to right, top to bottom; a full sheet ends the page.
        if (n > 0 && n % (across * down) == 0)
            out.endPage();
        // For n = 21 the cell is 5, that is column 1 and row 2: x is 4198 and y is 2 × 1427 = 2854
        // for an address label.
        const int cell = n % (across * down);
        out.printAt(label, (cell % across) * labelWidth, (cell / across) * label.heightThou());
        ++n;
        if (!out.wantsMore())
            break;
    }
    return st.ok() || st.code == db::NoMoreRows ? db::Status::success() : st;
}

report::ReportDef labelDef(const Settings &s, const QString &name, const QString &title, Kind kind)
{
    report::ReportDef def;
    def.name = name;
    def.title = title;
    def.paper.main = report::Paper::named(s.documents.labelStock);
    // The year field does not demand a value itself; a blank year is refused by check() with the
    // same message as a blank department.
    def.fields = {report::yearField(QStringLiteral("Aktif Yıl")).require(false),
                  departmentField([](Context &c) { bolsecqByUnit(c); })};
    def.hooks.check = check;
    // The kind is captured by value, since labelDef has returned by the time the build runs.
    def.hooks.build = [kind](report::ReportRun &run) { return build(run, kind); };
    return def;
}

} // namespace

// Gives the district with a slash after it: "Merkez  " becomes "Merkez/". A blank district gives
// an empty string, so that no lone slash is printed.
QString districtLine(const QString &kadr3)
{
    const QString d = rtrim(kadr3);
    return d.trimmed().isEmpty() ? QString() : d + QLatin1Char('/');
}

report::ReportDef etiket1Def(const Settings &s)
{
    return labelDef(s, QStringLiteral("ETIKET1"), QStringLiteral("YENİ KAYITLI ÖGRENCİ\nADRES LİSTESİ"), Kind::Address);
}

report::ReportDef etiketDef(const Settings &s)
{
    return labelDef(s, QStringLiteral("ETIKET"), QStringLiteral("YENİ KAYITLI ÖGRENCİLER LİSTESİ"), Kind::Name);
}

void ETIKET1(Context &c) { report::runReportWindow(c, etiket1Def(c.settings)); }
void ETIKET(Context &c) { report::runReportWindow(c, etiketDef(c.settings)); }

} // namespace ogris::listings
