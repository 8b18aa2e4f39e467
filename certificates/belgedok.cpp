/*
 * Prints the award certificate of one student number. The window definition collects the number,
 * year, term, kind and the rector tick, and the same check serves both as the window's hook and as
 * the first step of the build. The build turns the number into an equivalence code, tests the
 * print right on that code, reads the unit's names once, then looks the number up among the
 * graduates and after that among the students. Each hit becomes eleven lines of text, which are
 * paired by position with a fixed layout and printed on a page of their own.
 */
#include "certificates/belgedok.h"
#include "keys/keys.h"

#include "lookups.h"
#include "students/kimlik.h"
#include "report/listcommon.h"

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow, report::emptyFieldsMessage, report::mayPrintEquivalence, report::readDepartment, report::readUnit, report::yearMessage;

// Honour has no case of its own and takes the default, so a value outside the enum would also
// print "ONUR BELGESİ".
QString awardTitle(AwardKind kind)
{
    switch (kind) {
    case AwardKind::HighHonour: return QStringLiteral("YÜKSEK ONUR BELGESİ");
    case AwardKind::Success: return QStringLiteral("BAŞARI BELGESİ");
    default: return QStringLiteral("ONUR BELGESİ");
    }
}

// The year is the one in which the teaching year starts: 2011 gives "2011 / 2012". A graduate's
// text names no term, so the term is ignored there.
QString awardYearText(int year, int term, bool graduate)
{
    const QString years = QStringLiteral("%1 / %2 Eğitim - Öğretim ").arg(year).arg(year + 1);
    if (graduate)
        return years + QStringLiteral("Yılında");
    // Term 1 is autumn and any other value reads as spring, including the 0 that a missing value
    // converts to.
    return years + QStringLiteral("Yılı ") + (term == 1 ? QStringLiteral("Güz") : QStringLiteral("Bahar")) + QStringLiteral(" Yarıyılında");
}

// The two codes may come from different units: ownUnit is the one inside the student number, while
// the type belongs to the unit of the equivalence code. The own unit is tested first, so a number
// of unit 5 leaves the line blank whatever the type is.
QString awardDepartmentLine(int ownUnit, const QString &unitType, const QString &name)
{
    if (ownUnit == 1 || ownUnit == 5 || ownUnit == 19)
        return {};
    if (unitType == u"F" || unitType == u"Y")
        return name + QStringLiteral(" BÖLÜMÜ");
    if (unitType == u"M")
        return name + QStringLiteral(" PROGRAMI");
    return name;
}

namespace {

// Returns the message to show, empty when the input is good. The focus starts on the number, so
// both refusals of the number point there, and it moves to the year only when the year is refused.
QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:OGRNO");
    const QString typed = v.value(QStringLiteral("SCR:OGRNO")).toString();
    if (typed.trimmed().isEmpty())
        return emptyFieldsMessage();
    if (const QString msg = studentNumberMessage(typed); !msg.isEmpty())
        return msg;
    // The year is optional: a null value passes untested, while anything else has to satisfy the
    // year rule.
    if (!v.value(QStringLiteral("SCR:AKTYIL")).isNull() && !yearMessage(v.value(QStringLiteral("SCR:AKTYIL")).toString()).isEmpty()) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage(v.value(QStringLiteral("SCR:AKTYIL")).toString());
    }
    return {};
}

// Lays the lines on one band that starts a new page; each text box is as wide as the print area,
// which is what centres the line on the sheet.
report::Band awardBand(double width, const QStringList &lines)
{
    using report::Font;
    const QString family = QStringLiteral("Bookman Old Style");
    report::Band b(7000);
    b.newPageBefore();
    // Each line: its field, place, font and the characters its field prints (0: a fixed text
    // or the joined line 8).
    const struct { const char *name; double y, pt; bool bold; int chars; } layout[] = {
        {"RPT:BASLIK", 900, 26, true, 30}, {"RPT:AD", 2000, 18, true, 50}, {"RPT:BASLIK1", 2700, 14, false, 55}, {"", 3100, 14, false, 0},
        {"RPT:BIRADI", 3500, 14, false, 60}, {"RPT:BOLADI", 3900, 14, false, 50}, {"", 4300, 14, false, 0}, {"LINE8", 4700, 14, false, 0},
        {"", 5100, 14, false, 0}, {"RPT:DEKMUD", 5900, 13, true, 40}, {"RPT:YETKILI", 6250, 13, true, 40},
    };
    // Line i takes layout row i, so the two lists must keep the same order and a line inserted in
    // one needs its row in the other. The loop ends with the shorter list.
    for (int i = 0; i < lines.size() && i < int(std::size(layout)); ++i) {
        auto &t = b.text(0, layout[i].y, lines[i]).font(Font(family, layout[i].pt, layout[i].bold)).box(width).center();
        if (*layout[i].name)
            t.name(QString::fromLatin1(layout[i].name));
        if (layout[i].chars > 0)
            t.chars(layout[i].chars);
    }
    return b;
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    QString focus;
    // The checks are repeated here because the steps below rely on them: the parsed number is
    // dereferenced without a test. A refusal is reported through the run and still returns
    // success, as no database error occurred.
    if (const QString msg = check(c, v, &focus); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const StudentNumber n = *StudentNumber::parse(v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    // The first two characters of the code are the unit and the next two the department: "0215"
    // means unit 2, department 15. The print right is tested on this code before any names or
    // identity records are read.
    const QString equivalence = esdblkdbul(c, n.BIRKOD, n.BOLKOD);
    if (!mayPrintEquivalence(c, equivalence)) {
        run.refuse();
        return db::Status::success();
    }
    // A missing choice converts to 0 and is raised to 1, the honour certificate; a value above 3
    // becomes 3.
    const AwardKind kind = AwardKind(qBound(1, v.value(QStringLiteral("SCR:FORM")).toInt(), 3));
    const QString title = awardTitle(kind);
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    const bool rector = v.value(QStringLiteral("RPT:REKTOR")).toBool();
    run.out.setMargins(300, 300, 300, 300);
    const double width = run.out.printArea().width();

    // The unit and department named by the equivalence code; placeholders without them,
    // never another student's names.
    UnitRow unit;
    db::Status st;
    if (equivalence.trimmed().isEmpty())
        unit.name = QStringLiteral("????");
    else if (!(st = readUnit(c, int(codeNumber(equivalence.left(2))), &unit)).ok())
        return st;

    // The loop does not stop at the first hit, so a number found in both books prints two pages,
    // the graduate's first. A number found in neither prints nothing and the build still succeeds.
    for (const bool graduate : {true, false}) {
        db::Record p;
        st = students::readIdentity(c, graduate ? students::IdentityBook::Graduates : students::IdentityBook::Students, n, &p);
        if (st.code == db::RecordNotFound)
            continue;
        if (!st.ok())
            return st;
        // A graduate record with another status is passed over, and the turn of the student book
        // still follows.
        if (graduate && p.text(QStringLiteral("OGRSTA")) != u"M")
            continue;
        run.step();
        DepartmentRow dept;
        if (!equivalence.trimmed().isEmpty()) {
            int code = int(codeNumber(equivalence.mid(2, 2)));
            // With "0215" a student reads department 15, but a graduate whose OKULNO is 7 reads
            // department 7 of unit 2.
            if (graduate && equivalence.left(2) == u"02")
                code = int(p.integer(QStringLiteral("OKULNO"))); // programmes of unit 02 by their sub-programme code
            if (!(st = readDepartment(c, int(codeNumber(equivalence.left(2))), code, &dept)).ok())
                return st;
        } else {
            dept.name = QStringLiteral("????");
        }
        // The configured name goes by the unit in the student number, not by the unit of the
        // equivalence code.
        const QString unitName = n.BIRKOD == 10 ? c.settings.documents.unit10Name : unit.name;
        // The order is that of the layout rows in awardBand. An entry that comes out blank, such
        // as the department line of unit 1, still holds its place so that the later lines keep
        // their positions.
        const QStringList lines{
            title,
            (QStringLiteral("Sayın ") + p.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + p.text(QStringLiteral("OGRSOY"))).left(60),
            awardYearText(year, term, graduate).left(55),
            QStringLiteral("BELORAN Üniversitesi"),
            unitName.left(60),
            awardDepartmentLine(n.BIRKOD, unit.type, dept.name).left(60),
            QStringLiteral("başarılı öğrencileri arasında yer almanız nedeniyle"),
            QStringLiteral("Üniversite ") + title + QStringLiteral(" ile ödüllendirildiniz."),
            QStringLiteral("Kutlar, başarılarınızın devamını dilerim."),
            (rector ? c.settings.documents.rectorName : unit.head).left(40),
            rector ? QStringLiteral("Rektör") : unit.type == u"F" ? QStringLiteral("Dekan") : QStringLiteral("Yüksekokul Müdürü"),
        };
        run.out.print(awardBand(width, lines));
    }
    return db::Status::success();
}

} // namespace

// Fields with a storing step write the user's entry back to the shared screen values, so the
// number and term carry over to other windows. The build reads the run's values under the same
// field names, so a renamed field must be renamed there and in the check as well.
report::ReportDef belgedokDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("BELGEDOK");
    def.title = QStringLiteral("Onur/Yüksek Onur/Başarı Belgesi");
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.window.countsPersons = false;
    // The window starts on the autumn term, as the working term of the next windows too.
    def.hooks.onOpen = [](Context &c) { c.scr.DONEM = 1; };
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
        Field::option(QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"), {{QStringLiteral("Güz"), 1}, {QStringLiteral("Bahar"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.DONEM); })
            .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); }),
        // The kind stays in this window: the shared paper choice is another window's.
        Field::option(QStringLiteral("SCR:FORM"), QStringLiteral("Döküm Türü"),
                      {{QStringLiteral("1:Onur Belgesi"), 1}, {QStringLiteral("2: Yüksek Onur Belgesi"), 2}, {QStringLiteral("3: Başarı Belgesi"), 3}}),
        Field::check(QStringLiteral("RPT:REKTOR"), QStringLiteral("Belgeyi veren Rektör ise işaretle")),
    };
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void BELGEDOK(Context &c) { report::runReportWindow(c, belgedokDef()); }

} // namespace ogris::certificates
