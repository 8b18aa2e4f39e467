/*
 * Lists the students of one class with three stored averages, on paper or as a text file. Both
 * ways start from queryOf, which turns the window's values into a GpaClassQuery, and go through
 * gpaClassList, so the file holds the same selection in the same order as the print. The print
 * takes its page head from startGroupList and adds its own column headings through a callback; the
 * file path tests the user's right itself, as it does not pass there.
 */
#include "listings/gsnflst.h"

#include "grading/gradetypes.h"
#include "interaction.h"
#include "listings/grouplist.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <algorithm>

namespace ogris::listings {

using report::classMessage, report::classNumber, report::departmentCode, report::departmentField, report::termField, report::yearField;

// Reads the whole list into memory, because the sorting by average is done here and not in SQL.
// After a failure *out may hold the rows read so far, so the caller must look at the status first.
db::Status gpaClassList(Context &c, const GpaClassQuery &q, std::vector<GpaClassEntry> *out)
{
    out->clear();
    // The year and term of the GPA row stand in the join's ON part. In the WHERE part they would
    // drop the students who have no row for that term, whose g columns are null.
    QString sql = QStringLiteral(
        "SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.YABDIL1, g.DGANO, g.AGANO, g.MGANO "
        "FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD "
        "LEFT JOIN ogr.gano g ON g.KAYYIL = k.KAYYIL AND g.BIRKOD = k.BIRKOD AND g.BOLKOD = k.BOLKOD AND g.SIRNUM = k.SIRNUM "
        "AND g.AKTYIL = ? AND g.DONEM = ? "
        "WHERE k.OGRSNF = ? AND k.OGRSTA = 'K' AND k.BIRKOD > 1 AND ") + report::equivalenceCondition(QStringLiteral("b"));
    // The binds follow the order of the question marks: year and term in the join, the class, then
    // those of the equivalence condition and last the entry year. A placeholder added to the text
    // needs its value at the same place here.
    QVariantList binds{q.year, q.term, q.sinif};
    binds << report::equivalenceBinds(q.esd);
    if (q.kayyil > 0) {
        sql += QStringLiteral(" AND k.KAYYIL = ?");
        binds << q.kayyil;
    }
    sql += QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        GpaClassEntry e;
        const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        e.student = {no.text(), rtrim(cur.value(4).toString()), rtrim(cur.value(5).toString()), cur.value(6).toString().trimmed()};
        // A null average becomes the default Decimal, which equals 0, so it sorts after the
        // positive ones and gpaText prints it blank.
        auto dec = [&cur](int i) { return cur.value(i).isNull() ? Decimal() : Decimal::fromString(cur.value(i).toString()); };
        e.DGANO = dec(7);
        e.AGANO = dec(8);
        e.MGANO = dec(9);
        out->push_back(e);
    }
    // The loop also stops on a read error; only NoMoreRows means that the list is complete.
    if (st.code != db::NoMoreRows)
        return st;
    // Picks the average to sort by. The declared return type keeps it a reference into the entry,
    // so that comparing copies no Decimal.
    const auto key = [&q](const GpaClassEntry &e) -> const Decimal & {
        return q.order == 2 ? e.AGANO : q.order == 3 ? e.MGANO : e.DGANO;
    };
    // The arguments are swapped in the comparison to put the highest first. Being stable, the sort
    // turns A 3.10, B 2.50, C 3.10 into A, C, B, with A and C still in the query's order.
    if (q.order >= 1 && q.order <= 3)
        std::stable_sort(out->begin(), out->end(), [&key](const GpaClassEntry &a, const GpaClassEntry &b) { return key(b) < key(a); });
    return db::Status::success();
}

namespace {

// Left edges of the columns, with xEnd as the right end of the rules. A name's box is the distance
// to the next column, 1350 for xAd and 1500 for xSoyad, so moving an edge resizes the box as well.
constexpr double xSn = 0, xNo = 450, xAd = 1450, xSoyad = 2800, xD = 4300, xA = 5200, xM = 6100, xEnd = 7100;

// The one place where field names meet query members; build and disket both rely on it.
GpaClassQuery queryOf(const report::Values &v)
{
    GpaClassQuery q;
    q.esd = departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString());
    q.year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    q.term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    // classNumber returns a negative number for a class it does not accept, which check() refuses;
    // qMax keeps such a value out of the query.
    q.sinif = qMax(0, classNumber(v.value(QStringLiteral("SCR:SINIF")).toString(), false));
    // A null entry year converts to 0, which adds no condition to the query.
    q.kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    q.order = v.value(QStringLiteral("SC")).toInt();
    return q;
}

QString check(Context &, const report::Values &v, QString *focus)
{
    // The group's fields come first, so with several wrong fields the cursor goes to the first in
    // that order.
    if (QString m = checkGroupFields(v, focus); !m.isEmpty())
        return m;
    if (classNumber(v.value(QStringLiteral("SCR:SINIF")).toString(), false) < 0) {
        *focus = QStringLiteral("SCR:SINIF");
        return classMessage();
    }
    return {};
}

// A stored average of 0 and a term without a GPA row therefore look alike on paper.
QString gpaText(const Decimal &d) { return d == Decimal() ? QString() : report::picture(d, u"n4.2"); }

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    const GpaClassQuery q = queryOf(run.values);
    // The callback captures the class by value because it is kept inside the page head and called
    // again for later pages. When the user may not print the group the refusal is already
    // recorded, so the build ends with success.
    if (!startGroupList(run, q.esd, QStringLiteral("Sınıf Listesi"), QStringLiteral("Aktif Yılı ve Dönem"), q.year, q.term,
                        [sinif = q.sinif](report::Band &b) {
                            const report::Font label = report::Font::arial(9, true), value = report::Font::arial(9);
                            // Same height as the year and term that startGroupList writes at 2000
                            // and 2600, so the class continues that line.
                            b.text(3800, groupHeadTop + 360, QStringLiteral("Sınıf")).font(label);
                            b.text(4400, groupHeadTop + 360, report::classDigit(sinif)).font(value).name(QStringLiteral("RPT:OGRSNF"));
                            const double top = groupColumnsTop;
                            b.hline(0, top, xEnd, 10);
                            b.text(xSn, top + 110, QStringLiteral("S.N")).font(label);
                            b.text(xNo, top + 110, QStringLiteral("Numarası")).font(label);
                            b.text(xAd, top + 110, QStringLiteral("Adı ve Soyadı")).font(label);
                            b.text(xD, top + 110, QStringLiteral("Dönem Gn.")).font(label);
                            b.text(xA, top + 110, QStringLiteral("Ardışık Gn.")).font(label);
                            b.text(xM, top + 110, QStringLiteral("Mezuniyet Gn.")).font(label);
                            b.hline(0, top + 380, xEnd, 10);
                        }))
        return db::Status::success();

    using report::Font;
    std::vector<GpaClassEntry> list;
    if (const db::Status st = gpaClassList(c, q, &list); !st.ok())
        return st;
    // Printed before the loop, so an empty list sends a band to the output too.
    out.print(report::Band(1));
    const Font value(QStringLiteral("Tahoma"), 9);
    for (const GpaClassEntry &e : list) {
        run.step();
        run.countPerson();
        report::Band line(190);
        // run.line() is read after countPerson(), as in the other lists.
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(380).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, e.student.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, e.student.OGRADI).font(value).box(xSoyad - xAd).chars(14).shrinkTo(7.5).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, e.student.OGRSOY).font(value).box(xD - xSoyad).chars(16).shrinkTo(7).name(QStringLiteral("RPT:SOYAD"));
        line.text(xD, 10, gpaText(e.DGANO)).font(value).box(600).right().name(QStringLiteral("RPT:DGANO"));
        line.text(xA, 10, gpaText(e.AGANO)).font(value).box(600).right().name(QStringLiteral("RPT:AGANO"));
        line.text(xM, 10, gpaText(e.MGANO)).font(value).box(600).right().name(QStringLiteral("RPT:MGANO"));
        out.print(line);
    }
    return db::Status::success();
}

// "Disket": the listed students in the class list's lines, named by the department.
void disket(Context &c, const report::Values &v)
{
    const GpaClassQuery q = queryOf(v);
    // The file is written without a build, so the right that startGroupList tests for the print
    // has to be tested here.
    if (!report::mayPrintEquivalence(c, q.esd))
        return;
    std::vector<GpaClassEntry> list;
    if (const db::Status st = gpaClassList(c, q, &list); !st.ok()) {
        showFailure({}, st);
        return;
    }
    // The averages are left behind: the file's lines are made from the student part alone, in the
    // sorted order.
    std::vector<ClassListStudent> students;
    for (const GpaClassEntry &e : list)
        students.push_back(e.student);
    textfile::report(writeClassListFile(c.settings.exportFolder, q.esd, students));
}

} // namespace

report::ReportDef gsnflstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("GSNFLST");
    def.caption = QStringLiteral("DOKUM EKRANI");
    def.title = QStringLiteral("SINIF LİSTESİ");
    def.paper.choice = true;
    // The window starts on the autumn term.
    def.hooks.onOpen = [](Context &c) { c.scr.DONEM = 1; };
    // The sort choices are shown in the order 1, 3, 2; the number paired with a text is what
    // reaches GpaClassQuery::order, so their order on screen is free to change.
    def.fields << departmentField([](Context &c) { bolsecqByUnit(c); }) << yearField(QStringLiteral("Aktif Yıl")) << termField()
               << Field::option(QStringLiteral("SC"), QStringLiteral("Sıralama Şekli"),
                                {{QStringLiteral("1:Dönem Ganosuna Göre"), 1},
                                 {QStringLiteral("3:Mezuniyet Ganosuna Göre"), 3},
                                 {QStringLiteral("2:Ardışık Ganoya Göre"), 2}})
               << Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) {
                      return QVariant(0);
                  })
               << Field::text(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1).initially([](Context &) {
                      return QVariant(QStringLiteral("0"));
                  });
    def.buttons = {{QStringLiteral("DISKET"), QStringLiteral("Disket"), true, disket}};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void GSNFLST(Context &c) { report::runReportWindow(c, gsnflstDef()); }

} // namespace ogris::listings
