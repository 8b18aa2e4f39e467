/*
 * Prints a cover page for each student that one query selects, each page a single band. The window
 * definition ties the check hook to the typed text and the build hook to the printing, and both
 * read the same SCR: values and make the same department-or-number choice. The build tests the
 * right to the unit before it opens the cursor, so a refused request reads no student rows. A
 * refusal ends as a success status; only a database error is returned as a failure.
 */
#include "certificates/d3karne.h"
#include "keys/keys.h"
#include "certificates/ogrbelge.h"

#include "report/images.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::departmentCodeMessage, report::emptyFieldsMessage, report::mayPrintOwnUnit;

namespace {

using report::Band;
using report::Font;


// The layout is fixed and the band ends its page, so one call makes one whole sheet. The logo is
// centred from its own width: (8100 - 960) / 2 puts it at 3570.
Band coverBand(const QImage &logo, const QString &photo, const QString &number, const QString &name)
{
    constexpr double width = 8100;
    const Font title = Font::times(16, true), label = Font::times(12, true), value = Font::times(12);
    Band b(10500);
    b.newPageAfter();
    b.image((width - 960) / 2, 0, 960, 990, logo);
    b.imageFile(width - 960, 0, 960, 1180, photo);
    b.text(0, 1500, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(title).box(width).center();
    b.text(0, 1850, QStringLiteral("TIP FAKÜLTESİ")).font(title).box(width).center();
    b.text(0, 2200, QStringLiteral("Dönem 3 Öğrenci Pratik Karnesi")).font(title).box(width).center();
    // The name and surname print 50 characters: the value column starts where they fit at 12 pt.
    constexpr double labelX = 500, colonX = 1900, valueX = 2050;
    b.text(labelX, 3200, QStringLiteral("Öğrencinin  ")).font(label);
    b.text(labelX, 3550, QStringLiteral("Numarası")).font(label);
    b.text(colonX, 3550, QStringLiteral(":")).font(label);
    b.text(valueX, 3550, number).font(value).name(QStringLiteral("RPT:OGRNO"));
    b.text(labelX, 3850, QStringLiteral("Adı Soyadı")).font(label);
    b.text(colonX, 3850, QStringLiteral(":")).font(label);
    // The box takes what is left of the line less a margin: 8100 - 2050 - 300 = 5750.
    b.text(valueX, 3850, name).font(value).box(width - valueX - 300).chars(50).name(QStringLiteral("RPT:AD"));
    return b;
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    // The selection carries the unit, the query text and its binds together, so the rights test
    // below and the query speak of the same students.
    const RegisteredSelection sel =
        registeredStudents(typed, chosenByDepartment(v), QStringLiteral("OGRSNF"), v.value(QStringLiteral("SCR:SINIF")).toInt());
    if (!mayPrintOwnUnit(c, sel.unit)) {
        run.refuse();
        return db::Status::success();
    }
    run.out.setMargins(200, 300, 200, 300);
    const QImage logo = report::medicalLogo(c.settings);
    // The loop reads the columns by position, so their order here must match the indexes 0 to 5
    // below.
    db::Cursor cur = c.db->query(sel.query(QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY")), sel.binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        // Both parts are trimmed before they are joined by one blank, and the cut at 50 equals the
        // length of the RPT:AD field.
        const QString name = (cur.value(4).toString().trimmed() + QLatin1Char(' ') + cur.value(5).toString().trimmed()).left(50);
        run.out.setSubject(n.text());
        run.out.print(coverBand(logo, students::photoFile(c.settings.photoFolder, n), n.text(), name));
        if (!run.out.wantsMore())
            return db::Status::success();
    }
    // The loop ends on any status that is not ok; running out of rows is the normal end and
    // becomes success.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The focus is set before the tests and stays on the text field even when the input is accepted.
QString d3KarneCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    if (typed.isEmpty())
        return emptyFieldsMessage();
    return chosenByDepartment(v) ? departmentCodeMessage(typed) : studentNumberMessage(typed);
}

report::ReportDef d3KarneDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("D3KARNE");
    def.title = QStringLiteral("ÖĞRENCİ PRATİK KARNESİ");
    def.paper.choice = true;
    def.fields = {
        selectionField(),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        Field::number(QStringLiteral("SCR:SINIF"), QStringLiteral("Dönem"), 1).initially([](Context &) { return QVariant(0); }),
    };
    def.notes = {QStringLiteral("Not: Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz")};
    def.hooks.check = d3KarneCheck;
    def.hooks.build = build;
    return def;
}

void D3KARNE(Context &c) { report::runReportWindow(c, d3KarneDef()); }

} // namespace ogris::certificates
