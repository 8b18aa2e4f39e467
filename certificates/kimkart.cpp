/*
 * Prints a one-page application form for a new identity card for each selected student.
 * kimKartCheck tests what was typed and build runs it again before querying; build then fills one
 * CardForm, first with the values shared by the whole run and then, record by record, with the
 * student's own. cardBand turns that form into a page, while cardAddressee and cardClassSemester
 * work out the addressee and the class texts. kimKartDef supplies the window with the fields and
 * the two hooks.
 */
#include "certificates/kimkart.h"
#include "keys/keys.h"
#include "certificates/ogrbelge.h"

#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow, report::departmentCodeMessage, report::emptyFieldsMessage, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;

const QString family = QStringLiteral("MS Sans Serif");

using report::dateText;

QString petition(bool department)
{
    // The department run's text has two blanks before "nedeniyle", the number run's one.
    return QStringLiteral("     Üniversitemizce verilen ve ..../.... Eğitim Öğretim yılı Güz/Bahar yarıyılına ait bandrollü öğrenci "
                          "kimlik kartımın kayıp/çalıntı/yıpranma") +
           (department ? QStringLiteral("  ") : QStringLiteral(" ")) +
           QStringLiteral("nedeniyle yeniden düzenlenmesi için gereğini izninize arz ederim.");
}

// One object serves the whole run: BASLIK, BILGI, BIRADI and BOLADI are set once, the rest for
// each student. A new per-student field must be assigned on every pass of the loop in build, or it
// would keep the value of the student before.
struct CardForm {
    QString BASLIK, BILGI, AD, SOYAD, OGRNO, BIRADI, BOLADI, OGRSNF, YARIYIL, DOGYERAD, BABAADI;
    QDate DOGTAR, KAYTAR;
};

// Places everything from a running height y, so a line inserted in the middle pushes down all that
// follows. The attachments start at 3600, five lines of 200 and a gap of 300 put the student
// heading at 4900, the first row comes at 5160 and the last dotted line at 7760, inside the band's
// 10000.
Band cardBand(const CardForm &f)
{
    constexpr double width = 8115, left = 500, colon = 2600, value = 2750;
    const Font bold(family, 10, true);
    const Font normal(family, 10);
    Band b(10000);
    // This is what gives each student a separate page; the loop in build does no page handling of
    // its own.
    b.newPageAfter();
    b.text(0, 500, QStringLiteral("BELORAN ÜNİVERSİTESİ ÖĞRENCİLERİNİN YENİDEN KİMLİK")).font(bold).box(width).center();
    b.text(0, 720, QStringLiteral("DÜZENLENMESİ İSTEMİNE İLİŞKİN BAŞVURU FORMU")).font(bold).box(width).center();
    b.text(0, 1300, f.BASLIK).font(bold).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK"));
    // The petition may fill 1300 from 1700, so it ends at 3000 at the latest, just above the
    // signature line at 3100. Longer text shrinks, down to size 5.
    b.text(left, 1700, f.BILGI).font(normal).box(7200, 1300).wrap().chars(1000).shrinkTo(5).name(QStringLiteral("RPT:BILGI"));
    b.text(5800, 3100, QStringLiteral("Tarih / İmza")).font(bold);
    double y = 3600;
    for (const QString &t : {QStringLiteral("Ek:"), QStringLiteral("1- Çalıntı ve kayıp ise;"), QStringLiteral("a) Karakol Tutanağı"),
                             QStringLiteral("b) Gazete İlanı"), QStringLiteral("2- Yıpranma ise eski kimliğin dilekçeye eklenmesi")}) {
        b.text(left, y, t).font(normal);
        y += 200;
    }
    y += 300;
    b.text(left, y, QStringLiteral("Öğrencinin  :")).font(bold);
    y += 260;
    // Takes y by reference and prints at its current value without moving it, so the caller adds
    // the row's values first and only then advances y.
    auto row = [&](const QString &label) {
        b.text(left, y, label).font(bold);
        b.text(colon, y, QStringLiteral(":")).font(bold);
    };
    row(QStringLiteral("Adı Soyadı"));
    b.text(value, y, f.AD).font(normal).box(1600).chars(14).shrinkTo(9).name(QStringLiteral("RPT:AD"));
    b.text(value + 1700, y, f.SOYAD).font(normal).box(2000).chars(16).name(QStringLiteral("RPT:SOYAD"));
    y += 240;
    row(QStringLiteral("Numarası"));
    b.text(value, y, f.OGRNO).font(normal).box(1600).name(QStringLiteral("RPT:OGRNO"));
    y += 240;
    row(QStringLiteral("Okulu"));
    b.text(value, y, f.BIRADI).font(normal).box(4500).chars(40).shrinkTo(9).name(QStringLiteral("RPT:BIRADI"));
    y += 240;
    row(QStringLiteral("Bölümü"));
    b.text(value, y, f.BOLADI).font(normal).box(4500).chars(40).shrinkTo(9).name(QStringLiteral("RPT:BOLADI"));
    y += 240;
    row(QStringLiteral("Sınıf/Yarıyıl"));
    // Class, slash and semester are three separate texts side by side: the class has 200 of width,
    // the slash stands at 220 and the semester begins at 350.
    b.text(value, y, f.OGRSNF).font(normal).box(200).name(QStringLiteral("RPT:OGRSNF"));
    b.text(value + 220, y, QStringLiteral("/")).font(normal);
    b.text(value + 350, y, f.YARIYIL).font(normal).box(400).name(QStringLiteral("RPT:YARIYIL"));
    y += 240;
    row(QStringLiteral("Doğum Yeri/Yılı"));
    b.text(value, y, f.DOGYERAD).font(normal).box(1800).chars(15).name(QStringLiteral("RPT:DOGYERAD"));
    b.text(value + 1900, y, dateText(f.DOGTAR)).font(normal).box(1300).name(QStringLiteral("RPT:DOGTAR"));
    y += 240;
    row(QStringLiteral("Kayıt Tarihi"));
    b.text(value, y, dateText(f.KAYTAR)).font(normal).box(1300).name(QStringLiteral("RPT:KAYTAR"));
    y += 240;
    row(QStringLiteral("Baba Adı"));
    b.text(value, y, f.BABAADI).font(normal).box(1600).chars(14).shrinkTo(9).name(QStringLiteral("RPT:BABAADI"));
    y += 400;
    b.text(left, y, QStringLiteral("ADRES")).font(bold);
    b.text(left, y + 260, QString(109, QLatin1Char('.'))).font(normal).box(width - left);
    b.text(left, y + 520, QString(109, QLatin1Char('.'))).font(normal).box(width - left);
    return b;
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // The check is repeated here without a focus, so the query below is not built from values that
    // the check turns down.
    if (const QString msg = kimKartCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const bool department = chosenByDepartment(v);
    // A class left blank reads as 0, the same value the field starts with.
    RegisteredSelection sel = registeredStudents(typed, department, QStringLiteral("OGRSNF"), v.value(QStringLiteral("SCR:SINIF")).toInt());
    const int unitCode = sel.unit, deptCode = sel.department;
    // A unit's user gets only the students of his own unit.
    if (c.kul.BIRKODU > 0) {
        // The condition begins with AND, so it relies on sel.where already holding one. Its
        // placeholder comes last, which is why the unit code is appended to the end of the binds;
        // the two lines belong together.
        sel.where += QStringLiteral(" AND BIRKOD = ?");
        sel.binds << c.kul.BIRKODU;
    }

    UnitRow unit;
    DepartmentRow dept;
    db::Status st;
    if (!(st = readUnit(c, unitCode, &unit)).ok() || !(st = readDepartment(c, unitCode, deptCode, &dept)).ok())
        return st;
    // The heading, petition, unit and department are the same on every page, because a run covers
    // one unit and one department.
    CardForm f;
    f.BASLIK = cardAddressee(unit).left(60);
    f.BILGI = petition(department);
    f.BIRADI = unit.name.left(40);
    f.BOLADI = dept.name.left(40);

    db::Cursor cur = c.db->query(sel.query(), sel.binds);
    db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        f.OGRNO = StudentNumber::fromRecord(row).text();
        f.AD = row.text(QStringLiteral("OGRADI")).left(14);
        f.SOYAD = row.text(QStringLiteral("OGRSOY")).left(16);
        f.BABAADI = row.text(QStringLiteral("BABAADI")).left(14);
        // Class and semester are assigned as a pair, because class 0 changes what both of them
        // show.
        std::tie(f.OGRSNF, f.YARIYIL) = cardClassSemester(row);
        f.DOGYERAD = row.text(QStringLiteral("DOGYERAD")).left(15);
        f.DOGTAR = row.date(QStringLiteral("DOGTAR"));
        f.KAYTAR = row.date(QStringLiteral("KAYTAR"));
        run.out.print(cardBand(f));
    }
    // The end of the rows counts as success, so a selection without students gives an empty report
    // and no error.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The name is trimmed so that just one blank stands before the ending. Both endings are 12
// characters long and build cuts the line at 60, so a name of up to 48 characters keeps its ending
// whole.
QString cardAddressee(const UnitRow &unit)
{
    return unit.name.trimmed() + (unit.type == u"F" ? QStringLiteral(" DEKANLIĞINA") : QStringLiteral(" MÜDÜRLÜĞÜNE"));
}

// Class 5 in semester 10 gives "5" and "10"; class 0 with the code H gives "H" and "-". The code
// is passed on as stored, not spelled out as a word.
QPair<QString, QString> cardClassSemester(const db::Record &s)
{
    const int sinif = int(s.integer(QStringLiteral("OGRSNF")));
    if (sinif == 0)
        return {s.text(QStringLiteral("HAZIRLIK")), QStringLiteral("-")};
    // The whole semester: a tenth semester prints 10, not its first digit.
    return {QString::number(sinif), QString::number(s.integer(QStringLiteral("YARIYIL")))};
}

// Only the typed code or number is judged; the class is not tested here. The focus is SCR:BILGI
// for every message, and a null focus is accepted.
QString kimKartCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    if (typed.isEmpty())
        return emptyFieldsMessage();
    return chosenByDepartment(v) ? departmentCodeMessage(typed) : studentNumberMessage(typed);
}

report::ReportDef kimKartDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("KIMKART");
    def.title = QStringLiteral("Kimlik Kartı Başvuru Formu");
    def.paper.choice = true;
    // The names given here are the keys that kimKartCheck and build read, so a rename has to be
    // made in all three places.
    def.fields = {
        selectionField(),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        Field::number(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1).initially([](Context &) { return QVariant(0); }),
    };
    def.notes = {QStringLiteral("Not: Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz")};
    def.hooks.check = kimKartCheck;
    def.hooks.build = build;
    return def;
}

void KIMKART(Context &c) { report::runReportWindow(c, kimKartDef()); }

} // namespace ogris::certificates
