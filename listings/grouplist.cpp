/*
 * Holds the checks and the page head that lists of one equivalence group have in common. A list
 * calls checkGroupFields from its own check and startGroupList at the start of its build, before
 * it prints a line. On false the run has already been refused, and the caller should just end its
 * build.
 */
#include "listings/grouplist.h"

#include "report/listcommon.h"
#include "lookups.h"
#include "report/pictures.h"

namespace ogris::listings {

using report::departmentCode, report::departmentCodeMessage, report::isYear, report::pageFoot, report::pageTop, report::setListMargins, report::yearMessage;

QString checkGroupFields(const report::Values &v, QString *focus)
{
    if (departmentCode(v.value(QStringLiteral("SCR:BOLUM")).toString()).isEmpty()) {
        *focus = QStringLiteral("SCR:BOLUM");
        return departmentCodeMessage();
    }
    if (!isYear(v.value(QStringLiteral("SCR:AKTYIL")), false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    const QVariant k = v.value(QStringLiteral("SCR:KAYYIL"));
    // A null entry year passes without being looked at; the flag true, unlike the false for the
    // working year, is what lets 0 through.
    if (!(k.isNull() || isYear(k, true))) {
        *focus = QStringLiteral("SCR:KAYYIL");
        return yearMessage();
    }
    return {};
}

bool startGroupList(report::ReportRun &run, const QString &esd, const QString &title, const QString &yearLabel, int year,
                    int term, const std::function<void(report::Band &)> &columns)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    // The right is tested before the names are looked up and before the output is touched.
    if (!report::mayPrintEquivalence(c, esd)) {
        run.refuse();
        return false;
    }
    setListMargins(out);
    const double width = out.printArea().width();
    const QString unitName = rtrim(biradibul(c, esd.left(2))).left(40);
    const QString deptName = rtrim(boladibul(c, esd.left(2), esd.mid(2, 2))).left(40);
    const QDate today = c.clock.today();
    // The head refers to the context's own settings and copies the rest, so the context must
    // outlive the output's page head.
    const Settings &settings = c.settings;
    out.setPageHeader([&settings, width, unitName, deptName, title, yearLabel, year, term, columns](int) {
        using report::Font;
        constexpr double top = groupHeadTop;
        // The band is 1800 high, which leaves a list 420 below groupColumnsTop (1380) for its own
        // headings.
        report::Band b = pageTop(settings, title, width, top + 1000);
        const Font label = Font::arial(9, true), value = Font::arial(9);
        b.text(0, top, QStringLiteral("Fakülte/Y.Okul")).font(label);
        b.text(2000, top, unitName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BIRADI"));
        b.text(0, top + 180, QStringLiteral("Bölüm/Program")).font(label);
        b.text(2000, top + 180, deptName).font(value).box(5000).chars(40).name(QStringLiteral("RPT:BOLADI"));
        b.text(0, top + 360, yearLabel).font(label);
        b.text(2000, top + 360, report::picture(year, u"n4")).font(value).name(QStringLiteral("RPT:AKTYIL"));
        // Term 1 is the autumn term; other values print as BAHAR.
        b.text(2600, top + 360, term == 1 ? QStringLiteral("GÜZ") : QStringLiteral("BAHAR")).font(value).chars(5).name(QStringLiteral("RPT:DONEM"));
        columns(b);
        return b;
    });
    out.setPageFooter([today, width](int page) { return pageFoot(page, today, width); });
    return true;
}

} // namespace ogris::listings
