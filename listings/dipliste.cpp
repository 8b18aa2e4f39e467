/*
 * Prints the graduates of one department as a ruled list under a page head that names the
 * department. diplisteDef assembles the window's fields and two hooks, and both the check and the
 * build turn the field values into a graduation::DiplomaSelection with the same from(), so they
 * work on the same reading of the input. The build looks up the heading names first, then sets the
 * page head and foot, and then sends the query's rows to the output one by one. Head and lines
 * take their column positions from one table, which makes their rules meet.
 */
#include "listings/dipliste.h"

#include "graduation/dipdok.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"

namespace ogris::listings {

using report::pageFoot, report::pageTop;

namespace {

using report::Band;
using report::Font;

// A heading's name of an equivalence code: blank when the row is missing; any other
// failure is the build's.
db::Status nameOf(Context &c, const QString &sql, const QVariantList &binds, QString *name)
{
    QVariant v;
    const db::Status st = c.db->scalar(sql, binds, &v);
    if (st.ok())
        *name = v.toString().trimmed();
    // With no row found the name is left untouched, so it stays the empty string the caller
    // started with, and the status turns into success so that the build goes on.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// The x positions of the five vertical rules, left to right. They bound four columns: line number,
// student number, name and, from 4830 to 7198, the one that gets no text.
constexpr double columns[] = {583, 1073, 1969, 4830, 7198};

// Draws the vertical rules and the bottom rule but no top one: a line's upper edge is the bottom
// rule of the line above, and for the first line under the head it is the rule the head draws at
// 2700.
void columnRules(Band &b, double top, double bottom)
{
    for (double x : columns)
        b.vline(x, top, bottom - top);
    b.hline(columns[0], bottom, columns[4] - columns[0]);
}

} // namespace

report::ReportDef diplisteDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DIPLISTE");
    def.title = QStringLiteral("MEZUNLAR LİSTESİ");
    def.paper.choice = true;
    def.fields = {Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
                      .filling([](Context &c) {
                          bolsecqByEquivalenceUnit(c);
                          report::Choices out;
                          for (const QString &t : bolsecqTexts(c))
                              out.append({t, t});
                          return out;
                      })
                      .initially([](Context &c) { return QVariant(c.scr.BOLUM); })
                      .storing([](Context &c, const QVariant &v) {
                          // An empty choice is not stored, so c.scr.BOLUM keeps the department it
                          // had, which is also the field's initial value.
                          if (!v.toString().isEmpty())
                              c.scr.BOLUM = v.toString();
                      }),
                  Field::number(QStringLiteral("SCR:MEZAY"), QStringLiteral("Ay"), 2).initially([](Context &) { return QVariant(0); }),
                  Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Yıl"), 4).initially([](Context &) { return QVariant(0); })};
    def.notes = {QStringLiteral("Not: Ay ve Yılı boş geçebilirsiniz.")};
    def.hooks.check = [](Context &c, const report::Values &v, QString *focus) {
        return graduation::checkSelection(c, graduation::DiplomaSelection::from(v), true, focus);
    };
    def.hooks.build = [](report::ReportRun &run) -> db::Status {
        Context &c = run.ctx;
        const graduation::DiplomaSelection s = graduation::DiplomaSelection::from(run.values);
        // The headings name the department's equivalence department.
        const QString eq = esdblkdbul(c, s.BOLUM.left(4));
        QString unitName, deptName;
        // The code is split by position: "0305" gives unit 3 and department 5, as toInt drops the
        // leading zeros.
        db::Status named = nameOf(c, QStringLiteral("SELECT BIRADI FROM ogr.FAKULTE1 WHERE BIRKODU = ?"), {eq.left(2).toInt()}, &unitName);
        if (named.ok())
            named = nameOf(c, QStringLiteral("SELECT BOLADI FROM ogr.BOLUM1 WHERE BIRKOD = ? AND BOLKOD = ?"),
                           {eq.left(2).toInt(), eq.mid(2, 2).toInt()}, &deptName);
        if (!named.ok())
            return named;
        const QDate today = c.clock.today();
        const double width = run.out.paper().sizeThou().width();
        run.out.setMargins(0, 300, 0, 300);
        const Settings settings = c.settings;
        // The head is a stored function called for the pages later on, so it captures copies of
        // the names, the selection, the settings and the width instead of references to this
        // build's locals.
        run.out.setPageHeader([=](int) {
            Band h = pageTop(settings, QStringLiteral("Diploma Listesi"), width, 750);
            h.setHeight(2700);
            const Font f = Font::arial(9);
            h.text(583, 1000, QStringLiteral("Fakülte/Y.Okul")).font(f);
            h.text(2083, 1000, unitName).chars(40).font(f).box(5000).name(QStringLiteral("RPT:BIRADI"));
            h.text(583, 1250, QStringLiteral("Bölüm/Program")).font(f);
            h.text(2083, 1250, deptName).chars(40).font(f).box(5000).name(QStringLiteral("RPT:BOLADI"));
            h.text(583, 1500, QStringLiteral("Diploma Tarihi")).font(f);
            // Month 6 of 2004 prints as "06/2004"; with both fields left at their initial 0 the
            // text is "00/0000".
            h.text(2083, 1500, QStringLiteral("%1/%2").arg(s.MEZAY, 2, 10, QLatin1Char('0')).arg(s.MEZYIL, 4, 10, QLatin1Char('0')))
                .font(f).name(QStringLiteral("RPT:DIPTARIH"));
            h.hline(columns[0], 2156, columns[4] - columns[0]);
            h.text(columns[0], 2180, QStringLiteral("ÖĞRENCİNİN")).font(Font::arial(9, true)).box(columns[3] - columns[0]).center();
            h.hline(columns[0], 2380, columns[3] - columns[0]);
            h.text(650, 2420, QStringLiteral("S.N")).font(Font::arial(9, true));
            h.text(1104, 2420, QStringLiteral("Numarası")).font(Font::arial(9, true));
            h.text(2000, 2420, QStringLiteral("Adı ve Soyadı")).font(Font::arial(9, true));
            // The outer rules start at 2156, the top of the heading. The inner two start at 2380,
            // below the ÖĞRENCİNİN cell, which spans the first three columns from 583 to 4830.
            for (double x : {columns[0], columns[3], columns[4]})
                h.vline(x, 2156, 2700 - 2156);
            for (double x : {columns[1], columns[2]})
                h.vline(x, 2380, 2700 - 2380);
            h.hline(columns[0], 2700, columns[4] - columns[0]);
            return h;
        });
        run.out.setPageFooter([width, today](int page) { return pageFoot(page, today, width); });

        // graduateQuery supplies the condition, the order and the binds together, so the binds
        // must go with its own placeholders. The loop reads the selected columns by position, 0 to
        // 6; a new column belongs at the end of the list.
        const graduation::GraduateQuery q = graduation::graduateQuery(s, true, true);
        db::Cursor cur = c.db->query(QStringLiteral("SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MEZTAR, m.OGRADI, m.OGRSOY"
                                                    " FROM ogr.MEZUNKIM1 m WHERE ")
                                         + q.where + QStringLiteral(" ORDER BY ") + q.order,
                                     q.binds);
        db::Status st;
        while ((st = cur.next()).ok() && run.out.wantsMore()) {
            run.step();
            // A null MEZTAR becomes an invalid date. Such a graduate is dropped when a month is
            // filtered on and kept otherwise.
            const QDate meztar = cur.value(4).toDate();
            // With a year, a month narrows the list; without one the month is not looked at.
            if (s.MEZYIL > 0 && s.MEZAY != 0 && (!meztar.isValid() || meztar.month() != s.MEZAY))
                continue;
            // Counted after the month test, so that graduates who were skipped do not enter the
            // count.
            run.countPerson();
            const QString ogrno = QStringLiteral("%1%2%3%4")
                                      .arg(cur.value(0).toInt(), 4, 10, QLatin1Char('0'))
                                      .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                                      .arg(cur.value(2).toInt(), 2, 10, QLatin1Char('0'))
                                      .arg(cur.value(3).toInt(), 3, 10, QLatin1Char('0'));
            Band line(220);
            const Font f = Font::arial(9);
            // The remainder keeps the number within three digits: 1234 prints as 234.
            line.text(750, 30, QString::number(run.line() % 1000)).font(f).name(QStringLiteral("RPT:I"));
            line.text(1104, 30, ogrno).font(f).name(QStringLiteral("RPT:OGRNO"));
            line.text(2000, 30, cur.value(5).toString().trimmed()).chars(14).font(f).box(1310).shrinkTo(8).name(QStringLiteral("RPT:AD"));
            line.text(3320, 30, cur.value(6).toString().trimmed()).chars(16).font(f).box(1480).shrinkTo(7.5).name(QStringLiteral("RPT:SOYAD"));
            columnRules(line, 0, 220);
            run.out.print(line);
        }
        // The loop ends in two good ways: the rows run out (NoMoreRows), or the output wants no
        // more while the last read was still ok. Other statuses are read failures and go to the
        // caller.
        return st.code == db::NoMoreRows || st.ok() ? db::Status::success() : st;
    };
    return def;
}

void DIPLISTE(Context &c) { report::runReportWindow(c, diplisteDef()); }

} // namespace ogris::listings
