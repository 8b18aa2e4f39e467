/*
 * Prints student identity cards for one department or for a single number. kimDokCheck judges the
 * typed values and names the field to go back to; build turns the same values into a query, reads
 * the unit, department and provinces once, then walks the students. Each record becomes a Card
 * whose texts are already cut to their printed lengths, and faceBand and registryBand lay it out
 * as two bands kept together. kimDokDef ties the fields and both hooks to the window, and the
 * field names used there are the keys by which the hooks find what was typed.
 */
#include "certificates/kimdok.h"
#include "keys/keys.h"
#include "certificates/ogrbelge.h"

#include "report/pictures.h"
#include "students/kimlik.h"
#include "report/listcommon.h"

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow, report::allProvinces, report::departmentCodeMessage, report::emptyFieldsMessage, report::mayPrintOwnUnit, report::readDepartment, report::readUnit, report::yearMessage;

namespace {

using report::Band;
using report::Font;

// These two texts are both the labels and the stored values of the choice field, and
// departmentChoice compares with numberText, so the field and the test have to go on using the
// same constants.
const QString departmentText = QString::fromUtf16(byDepartment);
const QString numberText = QString::fromUtf16(byNumber);

// Any choice but the number prints a department.
bool departmentChoice(const report::Values &v) { return v.value(QStringLiteral("SEC:SECIM")).toString() != numberText; }

// Heights of the two bands of one card on the stock.
constexpr double faceHeight = 2100, registryHeight = 1000;

// The values of one card in printable form; build cuts the texts, so the bands place them without
// looking at the record again.
struct Card {
    QString OGRNO, SOYAD, AD, BOLADI, BIRADI, OGRSNF, photo;
    QDate DOGTAR;
    QString SERINO, ILADI, BABAADI, KAYYERAD, ANAADI, MAHKOY, DOGYERAD, CILTNO, VERYERAD, SIRANO, VERTAR, AILENO;
};

Band faceBand(const Card &k)
{
    // Times 7 bold; a name a box does not hold prints smaller, down to the size at which the
    // box holds its characters in the widest capitals.
    const Font f = Font::times(7, true);
    Band b(faceHeight);
    b.imageFile(1896, 198, 906, 1063, k.photo);
    b.text(760, 1375, k.OGRNO).font(f).name(QStringLiteral("RPT:OGRNO"));
    // The character counts repeat the cuts made in build, here 16 for OGRSOY, so a change to one
    // needs the same change to the other.
    b.text(760, 1552, k.SOYAD).font(f).box(1120).chars(16).shrinkTo(5).name(QStringLiteral("RPT:SOYAD"));
    b.text(760, 1719, k.AD).font(f).box(1120).chars(14).shrinkTo(6).name(QStringLiteral("RPT:AD"));
    b.text(2385, 1375, report::dateText(k.DOGTAR)).font(f).name(QStringLiteral("RPT:DOGTAR"));
    b.text(2385, 1552, k.BOLADI).font(f).box(2100).chars(30).shrinkTo(5).name(QStringLiteral("RPT:BOLADI"));
    b.text(2385, 1719, k.OGRSNF).font(f).box(2100).chars(10).name(QStringLiteral("RPT:OGRSNF"));
    b.text(1125, 1885, k.BIRADI).font(f).box(3052).chars(40).shrinkTo(5.5).name(QStringLiteral("RPT:BIRADI"));
    // The field is taller than wide: the symbol runs down its long side.
    b.code39(3052, 115, 990, 1438, QLatin1Char('*') + k.OGRNO + QLatin1Char('*'), 90);
    return b;
}

// Lays out six rows of two fields from a table, because the rows are unevenly spaced: the step is
// 135 from the first to the second (198 to 333) but 114 from the fifth to the sixth (719 to 833),
// so a fixed increment would miss the places.
Band registryBand(const Card &k)
{
    const Font f = Font::times(7, true);
    Band b(registryHeight);
    // Each row: its height, the left value with its field and characters, the right one likewise.
    struct Row {
        double y;
        QString left, leftName;
        int leftChars;
        QString right, rightName;
        int rightChars;
    };
    const QList<Row> rows = {
        {198, k.SERINO, QStringLiteral("RPT:SERINO"), 3, k.ILADI, QStringLiteral("RPT:ILADI"), 30},
        {333, k.BABAADI, QStringLiteral("RPT:BABAADI"), 14, k.KAYYERAD, QStringLiteral("RPT:KAYYERAD"), 15},
        {465, k.ANAADI, QStringLiteral("RPT:ANAADI"), 14, k.MAHKOY, QStringLiteral("RPT:MAHKOY"), 15},
        {594, k.DOGYERAD, QStringLiteral("RPT:DOGYERAD"), 15, k.CILTNO, QStringLiteral("RPT:CILTNO"), 8},
        {719, k.VERYERAD, QStringLiteral("RPT:VERYERAD"), 15, k.SIRANO, QStringLiteral("RPT:SIRANO"), 8},
        {833, k.VERTAR, QStringLiteral("RPT:VERTAR"), 18, k.AILENO, QStringLiteral("RPT:AILENO"), 8},
    };
    for (const Row &r : rows) {
        b.text(640, r.y, r.left).font(f).box(1800).chars(r.leftChars).name(r.leftName);
        // Only the right-hand value may shrink, down to size 5; the left one keeps size 7.
        b.text(2515, r.y, r.right).font(f).box(2100).chars(r.rightChars).shrinkTo(5).name(r.rightName);
    }
    return b;
}

// A refused run also returns success, because the refusal is recorded on the run itself; another
// status means that a read or the query failed.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // Trimmed just as in kimDokCheck, so the check and the query work on the same text.
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    // The working year narrows a department's run; 0 prints every entry year.
    const RegisteredSelection sel = registeredStudents(typed, departmentChoice(v), QStringLiteral("KAYYIL"),
                                                    v.value(QStringLiteral("SCR:AKTYIL")).toInt());
    const int unitCode = sel.unit, deptCode = sel.department;
    // A unit's user gets cards of his own unit only (the student's own unit code).
    if (!mayPrintOwnUnit(c, unitCode)) {
        run.refuse();
        return db::Status::success();
    }

    run.out.setMargins(0, 0, 0, 0);
    UnitRow unit;
    DepartmentRow dept;
    QHash<QString, QString> provinces;
    db::Status st;
    // The reads are chained, so the first failure skips the rest and leaves its own status in st.
    if (!(st = readUnit(c, unitCode, &unit)).ok() || !(st = readDepartment(c, unitCode, deptCode, &dept)).ok()
        || !(st = allProvinces(c, &provinces)).ok())
        return st;
    // For a unit of type E the department line is taken from each student's own ABDADI; for other
    // types it is the one department name read above.
    const bool graduateSchool = unit.type == u"E";

    db::Cursor cur = c.db->query(sel.query(), sel.binds);
    db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        const StudentNumber n = StudentNumber::fromRecord(row);
        // Every card starts from nothing: no value is carried over from the card before.
        Card k;
        k.OGRNO = n.text();
        k.photo = students::photoFile(c.settings.photoFolder, n);
        k.SOYAD = row.text(QStringLiteral("OGRSOY")).left(16);
        k.AD = row.text(QStringLiteral("OGRADI")).left(14);
        k.BOLADI = (graduateSchool ? row.text(QStringLiteral("ABDADI")) : dept.name).left(30);
        k.BIRADI = unit.name.left(40);
        k.DOGTAR = row.date(QStringLiteral("DOGTAR"));
        k.OGRSNF = cardClassText(int(row.integer(QStringLiteral("OGRSNF"))), row.text(QStringLiteral("HAZIRLIK")));
        k.SERINO = row.text(QStringLiteral("SERINO")).left(3);
        // The first two characters of KAYYER are the key. A code that is not in the hash gives an
        // empty string, so the field prints blank and the run goes on.
        k.ILADI = provinces.value(row.text(QStringLiteral("KAYYER")).left(2)).left(30);
        k.BABAADI = row.text(QStringLiteral("BABAADI")).left(14);
        k.KAYYERAD = row.text(QStringLiteral("KAYYERAD")).left(15);
        k.ANAADI = row.text(QStringLiteral("ANAADI")).left(14);
        k.MAHKOY = row.text(QStringLiteral("MAHKOY")).left(15);
        k.DOGYERAD = row.text(QStringLiteral("DOGYERAD")).left(15);
        k.CILTNO = row.text(QStringLiteral("CILTNO")).left(8);
        k.VERYERAD = row.text(QStringLiteral("VERYERAD")).left(15);
        k.SIRANO = row.text(QStringLiteral("SIRANO")).left(8);
        k.VERTAR = row.text(QStringLiteral("VERTAR")).left(18);
        k.AILENO = row.text(QStringLiteral("AILENO")).left(8);
        run.out.setSubject(k.OGRNO);
        // Both bands of a card stay on one sheet.
        run.out.ensureSpace(faceHeight + registryHeight);
        run.out.print(faceBand(k));
        run.out.print(registryBand(k));
        // Asked only after both bands are out, so a run that ends early ends between two cards and
        // not in the middle of one.
        if (!run.out.wantsMore())
            return db::Status::success();
    }
    // Running out of rows is the normal end of the loop. Any other status goes to the caller,
    // though the cards before it have already been sent to the output.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The number wins over the letter: class 3 with 'H' gives "3", while class 0 with " H " gives
// "Hazırlık", since the code is trimmed before it is compared. Zero and negative classes both fall
// through to the letter.
QString cardClassText(int ogrsnf, const QString &hazirlik)
{
    if (ogrsnf > 0)
        return QString::number(ogrsnf);
    const QString h = hazirlik.trimmed();
    if (h == u"H")
        return QStringLiteral("Hazırlık");
    if (h == u"Y")
        return QStringLiteral("Y.Lisans");
    if (h == u"D")
        return QStringLiteral("Doktora");
    return {};
}

QString kimDokCheck(Context &, const report::Values &v, QString *focus)
{
    // The focus is set before anything is tested, so the early returns below need not set it; only
    // the year test moves it. The caller may pass null when it wants just the message.
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    if (typed.isEmpty())
        return emptyFieldsMessage();
    // A number run ends here, so the working year is judged for a department run only.
    if (!departmentChoice(v))
        return studentNumberMessage(typed);
    if (QString msg = departmentCodeMessage(typed); !msg.isEmpty())
        return msg;
    if (QString msg = yearMessage(v.value(QStringLiteral("SCR:AKTYIL")).toString(), true); !msg.isEmpty()) {
        if (focus)
            *focus = QStringLiteral("SCR:AKTYIL");
        return msg;
    }
    return {};
}

report::ReportDef kimDokDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KIMDOK");
    def.title = QStringLiteral("KİMLİK DÖKÜMLERİ");
    def.paper.main = report::Paper::continuousForm();
    def.window.counter = false;
    // The number is the initial choice, so a department run has to be picked deliberately.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"),
                      {{departmentText, departmentText}, {numberText, numberText}})
            .initially([](Context &) { return QVariant(numberText); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz "), 11),
        // The shared working year, edited in place: what is typed here stays for the next window.
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
    };
    def.hooks.check = kimDokCheck;
    def.hooks.build = build;
    return def;
}

void KIMDOK(Context &c) { report::runReportWindow(c, kimDokDef()); }

} // namespace ogris::certificates
