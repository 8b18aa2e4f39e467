/*
 * Lists the students of one department and class, either as a printed report or as a fixed-width
 * text file. Both outputs turn the window's values into a query with `classListQuery` and fetch
 * the students with `readClassList`, so they select alike. Printing goes through the `check` and
 * `build` hooks, the file through the button's `classListDisket`. The students are read completely
 * before the first list line or file line is made, so a failed read leaves no partial list.
 */
#include "listings/snflst.h"

#include "interaction.h"
#include "report/listcommon.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

namespace ogris::listings {

using report::classMessage, report::classNumber, report::departmentCode, report::departmentCodeMessage, report::departmentField, report::isYear, report::pageFoot, report::pageTop, report::setListMargins, report::termField, report::termWord, report::yearField, report::yearMessage;

namespace {

// Columns of the list, in thousandths of an inch from the print area's left edge.
constexpr double xSn = 0, xNo = 600, xAd = 2100, xSoyad = 4100, xEnd = 6300;
// Top of the first heading row. The header band is headTop + 1150 = 1950 high and its last rule
// lies at headTop + 760 + 380 = 1940, so another heading row means moving both figures.
constexpr double headTop = 800;

QString bbkkOf(const report::Values &v) { return departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()); }

// Stops at the first refused value, naming its field in `focus` and returning the message. An
// empty result means that nothing was refused, and `focus` is then left untouched.
QString check(Context &, const report::Values &v, QString *focus)
{
    if (bbkkOf(v).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return departmentCodeMessage();
    }
    if (!isYear(v.value(QStringLiteral("SCR:AKTYIL")), false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    // A null entry year passes here; `classListQuery` reads it as 0, which is also the field's
    // starting value.
    const QVariant kayyil = v.value(QStringLiteral("SCR:KAYYIL"));
    if (!(kayyil.isNull() || isYear(kayyil, true))) {
        *focus = QStringLiteral("SCR:KAYYIL");
        return yearMessage();
    }
    // Only negative results of `classNumber` are refused. Class 0 is valid and is printed as H in
    // the heading.
    if (classNumber(v.value(QStringLiteral("SCR:SINIF")).toString()) < 0) {
        *focus = QStringLiteral("SCR:SINIF");
        return classMessage();
    }
    return {};
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The margins come before `printArea()` is measured, because the width taken here places the
    // page header and footer.
    setListMargins(out);
    const double width = out.printArea().width();
    const ClassListQuery q = classListQuery(run.values);
    // The department code holds the unit in its first two digits and the department within it in
    // the next two: 0512 looks up unit 05, then department 12 of that unit.
    const QString unitName = rtrim(biradibul(c, q.bbkk.left(2)));
    const QString deptName = rtrim(boladibul(c, q.bbkk.left(2), q.bbkk.mid(2, 2)));
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = run.values.value(QStringLiteral("SCR:DONEM")).toInt();
    const QDate today = c.clock.today();

    using report::Font;
    // The texts and the query are captured by value, so the stored header does not depend on
    // locals of `build`; only the context is held by reference.
    out.setPageHeader([&c, width, unitName, deptName, year, term, q](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("Sınıf Listesi"), width, headTop + 1150);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        // Puts the label at 0 and the value at 2000 on one line, and returns the value's text so
        // that a call can still limit it, as `chars(40)` does for the names.
        auto row = [&](double y, const QString &l, const QString &v, const QString &name) -> report::TextSpec & {
            b.text(0, y, l).font(label);
            return b.text(2000, y, v).font(value).box(4500).name(name);
        };
        row(headTop, QStringLiteral("Fakülte/Y.Okul"), unitName, QStringLiteral("RPT:BIRADI")).chars(40);
        row(headTop + 180, QStringLiteral("Bölüm/Program"), deptName, QStringLiteral("RPT:BOLADI")).chars(40);
        row(headTop + 360, QStringLiteral("Aktif Yılı ve Dönem"), report::picture(year, u"n4"), QStringLiteral("RPT:AKTYIL"));
        b.text(2600, headTop + 360, termWord(term)).font(value).chars(5).name(QStringLiteral("RPT:DONEM"));
        row(headTop + 540, QStringLiteral("Sınıf"), q.sinif == 0 ? QStringLiteral("H") : QString::number(q.sinif),
            QStringLiteral("RPT:OGRSNF"));
        const double top = headTop + 760;
        b.hline(0, top, xEnd, 10);
        b.text(xNo, top + 20, QStringLiteral("ÖĞRENCİNİN")).font(label).box(xEnd - xNo).center();
        b.text(xSn, top + 200, QStringLiteral("S.N")).font(label);
        b.text(xNo, top + 200, QStringLiteral("Numarası")).font(label);
        b.text(xAd, top + 200, QStringLiteral("Adı ve Soyadı")).font(label);
        b.hline(0, top + 380, xEnd, 10);
        return b;
    });
    // The date was taken once, before printing, so every page carries the same day even if the run
    // passes midnight.
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });

    std::vector<ClassListStudent> students;
    const db::Status st = readClassList(c, q, &students);
    if (!st.ok())
        return st;
    // The heading stands on the first page even when no line follows.
    out.print(report::Band(1));
    const Font value = Font::arial(9);
    for (const ClassListStudent &s : students) {
        // The step comes before `run.line()` is read for the running number below.
        run.step();
        run.countPerson();
        report::Band line(190);
        line.text(xSn, 10, report::picture(run.line(), u"n3")).font(value).box(450).right().name(QStringLiteral("RPT:I"));
        line.text(xNo, 10, s.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
        line.text(xAd, 10, s.OGRADI).font(value).box(xSoyad - xAd).chars(14).name(QStringLiteral("RPT:AD"));
        line.text(xSoyad, 10, s.OGRSOY).font(value).box(xEnd - xSoyad).chars(16).name(QStringLiteral("RPT:SOYAD"));
        // The rules fill the whole 190 of the band, so those of successive lines join. None stands
        // between name and surname, which share one heading.
        for (double x : {xSn, xNo - 50, xAd - 50, xEnd})
            line.vline(x, 0, 190, 5);
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

// The comparison is exact, so a code with a blank around it gives the empty word; `classListLine`
// still keeps that column's width.
QString languageWord(const QString &yabdil1)
{
    if (yabdil1 == QLatin1String("1"))
        return QStringLiteral("Almanca");
    if (yabdil1 == QLatin1String("2"))
        return QStringLiteral("Fransızca");
    if (yabdil1 == QLatin1String("3"))
        return QStringLiteral("İngilizce");
    return {};
}

// The widths must add up to the 65 that `writeClassListFile` passes on: 11 + 1 + 15 + 16 + 1 + 10
// + 11. The language word therefore begins at the 45th character.
QString classListLine(const ClassListStudent &s)
{
    using textfile::fitted;
    return fitted(s.OGRNO, 11) + QLatin1Char(' ') + fitted(s.OGRADI, 15) + fitted(s.OGRSOY, 16) + QLatin1Char(' ')
           + fitted(languageWord(s.YABDIL1), 10) + QString(11, QLatin1Char(' '));
}

textfile::WriteResult writeClassListFile(const QString &folder, const QString &bbkk, const std::vector<ClassListStudent> &students)
{
    textfile::FixedWidthWriter w(folder, bbkk);
    for (const ClassListStudent &s : students)
        w.field(classListLine(s), 65).endLine();
    return w.write();
}

// Refuses nothing itself: a class that `check` would reject becomes 0 here, and an entry year that
// is no number becomes 0 too.
ClassListQuery classListQuery(const report::Values &v)
{
    ClassListQuery q;
    q.bbkk = bbkkOf(v);
    q.sinif = qMax(0, classNumber(v.value(QStringLiteral("SCR:SINIF")).toString()));
    q.kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
    return q;
}

textfile::WriteResult classListDisket(Context &c, const report::Values &v)
{
    std::vector<ClassListStudent> students;
    const db::Status st = readClassList(c, classListQuery(v), &students);
    // A failed read is shown and returned as an unsuccessful result before the writer is reached.
    if (!st.ok()) {
        showFailure({}, st);
        return {false, {}, st.text, {}};
    }
    const textfile::WriteResult r = writeClassListFile(c.settings.exportFolder, classListQuery(v).bbkk, students);
    textfile::report(r);
    return r;
}

report::ReportDef snflstDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("SNFLST");
    def.title = QStringLiteral("SINIF LİSTESİ");
    def.paper.choice = true;
    // The window starts on the autumn term, which becomes the working term.
    def.hooks.onOpen = [](Context &c) { c.scr.DONEM = 1; };
    def.fields = {departmentField([](Context &c) { bolsecqByUnit(c); }), yearField(QStringLiteral("Aktif Yılı")), termField(),
                  Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) {
                      return QVariant(0);
                  }),
                  Field::text(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1).initially([](Context &) {
                      return QVariant(QStringLiteral("0"));
                  })};
    def.hooks.check = check;
    def.hooks.build = build;
    // The button drops the result because `classListDisket` has already reported it to the user.
    def.buttons = {{QStringLiteral("DISKET"), QStringLiteral("Disket"), true,
                    [](Context &c, const report::Values &v) { classListDisket(c, v); }}};
    return def;
}

void SNFLST(Context &c) { report::runReportWindow(c, snflstDef()); }

} // namespace ogris::listings
