/*
 * Prints the enrolment certificate, in Turkish or English, for one student number or for all
 * matching students of a department code. The build turns the window's values into one query and
 * one set of shared rows, then makes a page per student by filling the values from the row and
 * drawing them on a band. The shared rows are read before the student query is opened. The helpers
 * at the end give other certificates the same number check, unit rule and selection of students by
 * number or department, without printing anything themselves.
 */
#include "certificates/ogrbelge.h"
#include "keys/keys.h"

#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::Issuer, report::IssuerBlock, report::TitleTable, report::classDigit, report::classWord, report::departmentCodeMessage, report::emptyFieldsMessage, report::equivalenceBinds, report::equivalenceCondition, report::issuerBlock, report::mayPrintEquivalence, report::placeLine, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;

// The list is searched by unit type, and the last text serves for the types not listed. The first
// place is left empty here, because the statement is picked by unit type alone.
const TitleTable statementTr{{},
                             {{u'F', QStringLiteral("Yukarıda açık kimliği yazılı öğrenci Fakültemizde öğrenim görmektedir.")},
                              {u'E', QStringLiteral("Yukarıda açık kimliği yazılı öğrenci Enstitümüzde öğrenim görmektedir.")}},
                             QStringLiteral("Yukarıda açık kimliği yazılı öğrenci Yüksekokulumuzda öğrenim görmektedir.")};
const TitleTable statementEn{{},
                             {{u'F', QStringLiteral("Above mentioned student is registered in our faculty.")},
                              {u'Y', QStringLiteral("Above mentioned student is registered in our school.")}},
                             QStringLiteral("Above mentioned student is registered in our vocational school.")};
// The first text is the title for certificates issued by the office; the others are for the units,
// again by type with a fallback.
const TitleTable signatoryTr{QStringLiteral("Öğrenci İşleri Daire Başkanı V."),
                             {{u'F', QStringLiteral("Fakülte Sekreteri")}, {u'E', QStringLiteral("Enstitü Sekreteri")}},
                             QStringLiteral("Yüksekokul Sekreteri")};
const TitleTable signatoryEn{QStringLiteral("Head of Registrar's Office"),
                             {{u'F', QStringLiteral("Secretary of Faculty")}},
                             QStringLiteral("Secretary of the School")};

// Layout in thousandths of an inch on the band of one page.
constexpr double bandWidth = 8115;
constexpr double labelX = 700, colonX = 2800, valueX = 2950;
// The photo ends at 6292 + 958 = 7250 across and 354 + 1177 = 1531 down, so it stays inside the
// band and above the rows.
constexpr double photoX = 6292, photoY = 354, photoW = 958, photoH = 1177;
// A value's box holds 50 capitals at 10 pt; the letterhead's 80 in bold and the signatory's
// 40 likewise, the letterhead a little past the band, within the sheet.
// The signatory's name and title stand at the right, in a box that holds their 40
// characters in the widest capitals at Times 10.
constexpr double valueWidth = 5150, letterheadWidth = 8200, signX = 2650, signW = 5050;

const QString family = QStringLiteral("MS Sans Serif");

using report::dateText;

// Draws what both languages share. Both pictures have fixed places, so a missing photo leaves its
// space empty and moves nothing.
void commonHead(Band &b, const Settings &s, const CertificateValues &v)
{
    if (!v.photo.isEmpty())
        b.imageFile(photoX, photoY, photoW, photoH, v.photo);
    // Half of the emblem's width of 800 is taken off the middle of the band to centre it. It ends
    // at 667 + 560 = 1227, just above the first heading line at 1292.
    b.image(bandWidth / 2 - 400, 667, 800, 560, report::emblem(s));
}

} // namespace

// Puts one student's row and the shared input into the texts of the page, cut to their fields.
// Nothing is read from the database here, so it can run while the student query is still open.
CertificateValues fillCertificate(const Settings &s, const CertificateInput &in, const db::Record &student)
{
    CertificateValues v;
    const StudentNumber n = StudentNumber::fromRecord(student);
    const bool tr = !in.english;
    // The place line and the photo follow the student's own number, while the unit and department
    // names come from the shared input and so from the equivalence code.
    v.SEHIR = placeLine(s, n.BIRKOD);
    v.photo = students::photoFile(s.photoFolder, n);
    v.TARIH = in.today;
    v.OGRNO = n.text();
    v.AD = student.text(QStringLiteral("OGRADI")).left(20);
    v.SOYAD = student.text(QStringLiteral("OGRSOY")).left(20);
    v.BABAADI = student.text(QStringLiteral("BABAADI")).left(20);
    v.TCKIMLIKNO = student.text(QStringLiteral("TCKIMLIKNO")).left(11);
    v.BIRADI = (tr ? in.unit.name : in.unit.english).left(50);
    v.BILGI = (tr ? statementTr : statementEn).pick(in.unit.type);
    // Who issues the certificate decides the letterhead, number and signatory together, so all
    // four values are taken from this one block.
    const IssuerBlock block = issuerBlock(in.issuer, in.unit, in.office, tr ? signatoryTr : signatoryEn);
    v.BASLIK = block.letterhead.left(80);
    v.SAYI = block.number.left(40);
    v.SEKRETER = block.signatory.left(40);
    v.YETKILI = block.title;
    v.BOLADI = (tr ? in.department.name : in.department.english).left(50);

    const int sinif = int(student.integer(QStringLiteral("OGRSNF")));
    const int yariyil = int(student.integer(QStringLiteral("YARIYIL")));
    // The unit type is tested before the class: a graduate school prints the level whatever class
    // the row holds. HAZIRLIK equal to "D" gives the doctorate, and any other value the master's
    // level.
    if (in.unit.type == u"E") {
        // The graduate schools print the level; their English class and semester stay blank.
        v.OGRSNF1 = student.text(QStringLiteral("HAZIRLIK")) == u"D" ? QStringLiteral("Doktora") : QStringLiteral("Yüksek Lisans");
    } else if (sinif != 0) {
        // Class 3 in semester 5 gives "3/5" for the one field of the Turkish page, and "3" and "5"
        // for the two separate fields of the English page.
        v.OGRSNF1 = QStringLiteral("%1/%2").arg(sinif).arg(yariyil);
        v.OGRSNF = QString::number(sinif);
        v.YARIYIL = QString::number(yariyil); // the whole number: a tenth semester prints 10
    } else {
        // Class 0 has no number to print, so the word and the digit come from the shared helpers,
        // and the semester is set to 0 whatever the row holds.
        v.OGRSNF1 = classWord(0);
        v.OGRSNF = classDigit(0);
        v.YARIYIL = QStringLiteral("0");
    }
    v.DOGYERAD = student.text(QStringLiteral("DOGYERAD")).left(15);
    v.DOGTAR = student.date(QStringLiteral("DOGTAR"));
    v.KAYTAR = student.date(QStringLiteral("KAYTAR"));
    v.VERYER = in.reason.left(40);
    return v;
}

// Both languages use the two row helpers and the same label, colon and value columns. The Turkish
// page returns from inside its own block; what follows that block is the English page.
Band certificateBand(const Settings &s, const CertificateValues &v, bool english)
{
    const Font label(family, 10, true);
    const Font value(family, 10);
    Band b(english ? 10490 : 10500);
    b.newPageBefore();
    commonHead(b, s, v);
    // A row of one value; `chars` the characters its field holds (0: a number or a date).
    auto rowAt = [&](double y, const QString &l, const QString &field, const QString &text, int chars = 0) {
        b.text(labelX, y, l).font(label);
        b.text(colonX, y, QStringLiteral(":")).font(label);
        // The reference is kept so that the character limit can be added afterwards, only for rows
        // that have one.
        report::TextSpec &t = b.text(valueX, y, text).font(value).box(valueWidth).shrinkTo(8.5).name(field);
        if (chars > 0)
            t.chars(chars);
    };
    // Two values on one row: the first name (20 characters) and the surname (20), the place
    // (15) and the date of birth. The second value starts where the first one's box ends.
    auto pairAt = [&](double y, const QString &l, const QString &f1, const QString &t1, const QString &f2, const QString &t2) {
        // The name pair is recognised by its first field's name; any other pair gets the widths of
        // place and date of birth. A new pair needs its own case if these widths do not suit it.
        const bool name = f1 == u"RPT:AD";
        // The surname starts at 2950 + 2150 = 5100 and has 8115 - 2950 - 2150 - 300 = 2715 left.
        // For the place of birth the second value starts at 4600 and has 3215. The first box ends
        // 50 before the second value.
        const double second = name ? 2150 : 1650;
        b.text(labelX, y, l).font(label);
        b.text(colonX, y, QStringLiteral(":")).font(label);
        b.text(valueX, y, t1).font(value).box(second - 50).chars(name ? 20 : 15).shrinkTo(8.5).name(f1);
        report::TextSpec &t = b.text(valueX + second, y, t2).font(value).box(bandWidth - valueX - second - 300).shrinkTo(8.5).name(f2);
        if (name)
            t.chars(20);
    };
    if (!english) {
        b.text(0, 1292, QStringLiteral("T.C.")).font(Font(family, 14, true)).box(bandWidth).center();
        b.text(0, 1677, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font(family, 14, true)).box(bandWidth).center();
        b.text(0, 1990, v.BASLIK).font(label).box(letterheadWidth).center().chars(80).shrinkTo(8.5).name(QStringLiteral("RPT:BASLIK"));
        b.text(0, 2198, v.SEHIR).font(label).box(bandWidth).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
        b.text(labelX, 2594, QStringLiteral("Sayı :")).font(label);
        // The number's box runs from 1300 to 5450 and so ends before the date's label at 5600.
        // Widening it would print over the date.
        b.text(labelX + 600, 2594, v.SAYI).font(value).box(4150).chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SAYI"));
        b.text(5600, 2594, QStringLiteral("Tarih : ")).font(label);
        b.text(6300, 2594, dateText(v.TARIH)).font(value).name(QStringLiteral("RPT:TARIH"));
        b.text(0, 3490, QStringLiteral("ÖĞRENİM BELGESİ")).font(Font(family, 12, true)).box(bandWidth).center();
        b.text(labelX, 4198, QStringLiteral("Öğrencinin  :")).font(label);
        // The heights of these rows are fixed one by one and are not evenly spaced, so a row put
        // in between means moving the ones below by hand.
        pairAt(4438, QStringLiteral("Adı Soyadı"), QStringLiteral("RPT:AD"), v.AD, QStringLiteral("RPT:SOYAD"), v.SOYAD);
        rowAt(4646, QStringLiteral("T.C. Kimlik Numarası"), QStringLiteral("RPT:TCKIMLIKNO"), v.TCKIMLIKNO, 11);
        rowAt(4875, QStringLiteral("Numarası"), QStringLiteral("RPT:OGRNO"), v.OGRNO);
        rowAt(5115, QStringLiteral("Fakülte/Y.Okulu"), QStringLiteral("RPT:BIRADI"), v.BIRADI, 50);
        rowAt(5375, QStringLiteral("Bölümü/Programı"), QStringLiteral("RPT:BOLADI"), v.BOLADI, 50);
        // One field takes either the class with the semester or the level of a graduate school,
        // hence 15 characters.
        rowAt(5604, QStringLiteral("Sınıf/Yarıyıl"), QStringLiteral("RPT:OGRSNF1"), v.OGRSNF1, 15);
        pairAt(5865, QStringLiteral("Doğum Yeri/Yılı"), QStringLiteral("RPT:DOGYERAD"), v.DOGYERAD, QStringLiteral("RPT:DOGTAR"),
               dateText(v.DOGTAR));
        rowAt(6104, QStringLiteral("Baba Adı"), QStringLiteral("RPT:BABAADI"), v.BABAADI, 20);
        rowAt(6354, QStringLiteral("Kayıt Tarihi"), QStringLiteral("RPT:KAYTAR"), dateText(v.KAYTAR));
        rowAt(6625, QStringLiteral("Veriliş Nedeni"), QStringLiteral("RPT:VERYER"), v.VERYER, 40);
        // The statement holds 80 characters: a long one takes the line below as well.
        b.text(labelX, 7219, v.BILGI).font(value).box(bandWidth - 2 * labelX, 480).wrap().chars(80).name(QStringLiteral("RPT:BILGI"));
        // Right-aligned in a box ending at 2650 + 5050 = 7700, so the name and the title below it
        // share the same right edge.
        b.text(signX, 7781, v.SEKRETER).font(value).box(signW).right().chars(40).name(QStringLiteral("RPT:SEKRETER"));
        b.text(signX, 8031, v.YETKILI).font(value).box(signW).right().chars(40).name(QStringLiteral("RPT:YETKILI"));
        return b;
    }
    // The English page has no letterhead, place line or TCKIMLIKNO row; those values are filled
    // but not printed here.
    b.text(0, 1625, QStringLiteral("BELORAN UNIVERSITY")).font(Font(family, 14, true)).box(bandWidth).center();
    b.text(labelX, 2594, QStringLiteral("Number :")).font(label);
    // The English label is longer, so the number starts 200 further right than on the Turkish
    // page; its box ends at 5650, before the date's label at 5700.
    b.text(labelX + 800, 2594, v.SAYI).font(value).box(4150).chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SAYI"));
    b.text(5700, 2594, QStringLiteral("Date :")).font(label);
    b.text(6300, 2594, dateText(v.TARIH)).font(value).name(QStringLiteral("RPT:TARIH"));
    b.text(0, 3490, QStringLiteral("CERTIFICATE OF EDUCATION")).font(Font(family, 12, true)).box(bandWidth).center();
    b.text(labelX, 4188, QStringLiteral("Student:     ")).font(label);
    // Nine rows are spread evenly from 4438 to 6396: the step is 1958 / 8 = 244.75, so row 4
    // stands at 5417 and row 8 at 6396.
    const double step = (6396 - 4438) / 8.0;
    auto y = [&](int i) { return 4438 + i * step; };
    pairAt(y(0), QStringLiteral("Name Surname"), QStringLiteral("RPT:AD"), v.AD, QStringLiteral("RPT:SOYAD"), v.SOYAD);
    rowAt(y(1), QStringLiteral("Identification Number"), QStringLiteral("RPT:OGRNO"), v.OGRNO);
    rowAt(y(2), QStringLiteral("School"), QStringLiteral("RPT:BIRADI"), v.BIRADI, 40);
    rowAt(y(3), QStringLiteral("Department"), QStringLiteral("RPT:BOLADI"), v.BOLADI, 40);
    // Built by hand because the class, the slash and the semester are three texts, at 2950, 3200
    // and 3350, the two values being fields of their own.
    b.text(labelX, y(4), QStringLiteral("Academic Year/Semester")).font(label);
    b.text(colonX, y(4), QStringLiteral(":")).font(label);
    b.text(valueX, y(4), v.OGRSNF).font(value).name(QStringLiteral("RPT:OGRSNF"));
    b.text(valueX + 250, y(4), QStringLiteral("/")).font(value);
    b.text(valueX + 400, y(4), v.YARIYIL).font(value).name(QStringLiteral("RPT:YARIYIL"));
    pairAt(y(5), QStringLiteral("Date of Birth"), QStringLiteral("RPT:DOGYERAD"), v.DOGYERAD, QStringLiteral("RPT:DOGTAR"),
           dateText(v.DOGTAR));
    rowAt(y(6), QStringLiteral("Father's Name"), QStringLiteral("RPT:BABAADI"), v.BABAADI, 20);
    rowAt(y(7), QStringLiteral("Registration Date"), QStringLiteral("RPT:KAYTAR"), dateText(v.KAYTAR));
    rowAt(y(8), QStringLiteral("Reason of issuing"), QStringLiteral("RPT:VERYER"), v.VERYER, 40);
    b.text(labelX, 6990, v.BILGI).font(value).box(bandWidth - 2 * labelX, 480).wrap().chars(80).name(QStringLiteral("RPT:BILGI"));
    b.text(signX, 7552, v.SEKRETER).font(value).box(signW).right().chars(40).name(QStringLiteral("RPT:SEKRETER"));
    b.text(signX, 7802, v.YETKILI).font(value).box(signW).right().chars(40).name(QStringLiteral("RPT:YETKILI"));
    return b;
}

// The same input field holds a department code or a student number, depending on the selection. A
// blank is caught first, so it gets the same message in both cases; an empty return accepts the
// value.
QString ogrBelgeCheck(Context &, const report::Values &v, QString *focus)
{
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString();
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    if (typed.trimmed().isEmpty())
        return emptyFieldsMessage();
    if (chosenByDepartment(v))
        return departmentCodeMessage(typed);
    return studentNumberMessage(typed);
}

namespace {

// Chooses the query by the kind of selection, applies the unit rule, reads the shared rows and
// then prints a page for each student row. A selection without students ends normally with no
// page.
db::Status build(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    Context &c = run.ctx;
    db::Database &db = *c.db;
    const report::Values &v = run.values;
    // A value the query cannot take never reaches it, also without the window's check.
    if (const QString msg = ogrBelgeCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const bool departmentRun = chosenByDepartment(v);

    CertificateInput in;
    // Only the value 1 means the office and only 2 below means English; any other value falls back
    // to the issuing unit and to Turkish.
    in.issuer = v.value(QStringLiteral("SCR:SEC")).toInt() == 1 ? Issuer::Office : Issuer::Unit;
    in.english = v.value(QStringLiteral("SCR:DIL")).toInt() == 2;
    in.reason = v.value(QStringLiteral("SCR:VERYER")).toString();
    in.today = c.clock.today();

    QString sql;
    // The values must be added in the order in which their question marks appear in the query
    // text, so each condition and its value are appended together.
    QVariantList binds;
    QString code; // the equivalence code whose unit and department are printed
    if (departmentRun) {
        code = typed;
        // The typed code is an equivalence code, so the join finds the students of every
        // department that matches it, not just those whose own department has that number.
        sql = QStringLiteral("SELECT K.* FROM ogr.KIMLIK1 K JOIN ogr.BOLUM1 B ON B.BIRKOD = K.BIRKOD AND B.BOLKOD = K.BOLKOD"
                             " WHERE ") + equivalenceCondition(QStringLiteral("B")) + QStringLiteral(" AND K.OGRSTA = ?");
        binds = equivalenceBinds(code);
        binds << QStringLiteral("K");
        const int sinif = v.value(QStringLiteral("SCR:SINIF")).toInt();
        // Class 0 adds no condition and so selects all classes, as the window's note says.
        if (sinif != 0) {
            sql += QStringLiteral(" AND K.OGRSNF = ?");
            binds << sinif;
        }
        // Added last, since the class condition has to stand before the sorting. The pages come
        // out by unit, department, entry year and serial number.
        sql += QStringLiteral(" ORDER BY K.BIRKOD, K.BOLKOD, K.KAYYIL, K.SIRNUM");
    } else {
        // The check above has accepted the number, so the parsed value is used without a test.
        const auto n = StudentNumber::parse(typed);
        code = esdblkdbul(c, n->BIRKOD, n->BOLKOD);
        sql = QStringLiteral("SELECT * FROM ogr.KIMLIK1 WHERE ") + StudentNumber::condition() + QStringLiteral(" AND OGRSTA = ?");
        binds = n->binds();
        binds << QStringLiteral("K");
    }
    // The unit rule: a refused selection builds an empty report without a message.
    if (!mayPrintEquivalence(c, code)) {
        run.refuse();
        return db::Status::success();
    }
    // The rows printed besides the students are read before them: the student query is
    // then the only one running while it is read.
    db::Status st;
    // Only a single number can come here with a blank code, because the check refuses a blank
    // department code.
    if (code.trimmed().isEmpty()) {
        // A student whose department has no row: the placeholders.
        in.unit.name = in.unit.english = in.department.name = in.department.english = QStringLiteral("????");
    } else {
        // The first two characters are the unit and the next two the department: "0312" gives 3
        // and 12.
        const int unit = int(codeNumber(code.left(2)));
        const int dept = int(codeNumber(code.mid(2, 2)));
        if (!(st = readUnit(c, unit, &in.unit)).ok() || !(st = readDepartment(c, unit, dept, &in.department)).ok())
            return st;
    }
    // The office is read as unit 0, and only when it issues the certificate; otherwise its row
    // stays empty.
    if (in.issuer == Issuer::Office && !(st = readUnit(c, 0, &in.office)).ok())
        return st;

    db::Cursor cur = db.query(sql, binds);
    db::Record row(db.table(QStringLiteral("ogr.KIMLIK1")));
    // The loop stops at the first status that is not ok, whether that is the end of the rows or an
    // error; the test after it tells the two apart.
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        // The same input serves every student, so only the values taken from the row change from
        // page to page.
        run.out.print(certificateBand(c.settings, fillCertificate(c.settings, in, row), in.english));
    }
    // Running out of rows is the normal end. On any other status the error is returned, although
    // pages may already have been printed.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The window opens with class 0, the issuing unit and Turkish chosen, the same choices the build
// falls back to.
report::ReportDef ogrBelgeDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("OGRBELGE");
    def.title = QStringLiteral("ÖĞRENİM BELGESİ");
    def.paper.choice = true;
    def.window.counter = false;
    def.fields = {
        selectionField(),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        Field::number(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1).initially([](Context &) { return QVariant(0); }),
        Field::text(QStringLiteral("SCR:VERYER"), QStringLiteral("Veriliş Nedeni"), 40),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(2); }),
        Field::option(QStringLiteral("SCR:DIL"), QStringLiteral("Dil Seçimi"),
                      {{QStringLiteral("1:Türkçe"), 1}, {QStringLiteral("2:İngilizce"), 2}})
            .initially([](Context &) { return QVariant(1); }),
    };
    def.notes = {QStringLiteral("Not: Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz")};
    // The build repeats this check itself, so it also holds when the report is started without the
    // window.
    def.hooks.check = ogrBelgeCheck;
    def.hooks.build = build;
    return def;
}

void OGRBELGE(Context &c) { report::runReportWindow(c, ogrBelgeDef()); }

// Works for whichever field the caller names. The focus is set even when the number is accepted,
// so only the returned message tells whether there is an error.
QString numberFieldCheck(const report::Values &v, const QString &field, QString *focus)
{
    if (focus)
        *focus = field;
    return studentNumberMessage(v.value(field).toString());
}

// Returns nothing when the number is malformed, after refusing the run with the message. A number
// barred by the unit rule is still returned, with allowed set to false and without a refusal, so
// the caller has to test it.
std::optional<NumberedStudent> numberedStudent(report::ReportRun &run, const QString &field)
{
    if (const QString msg = numberFieldCheck(run.values, field, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return std::nullopt;
    }
    NumberedStudent s;
    s.number = *StudentNumber::parse(run.values.value(field).toString().trimmed());
    // The code comes from the number alone; whether such a student exists is not looked up here.
    s.code = esdblkdbul(run.ctx, s.number.BIRKOD, s.number.BOLKOD);
    s.allowed = mayPrintEquivalence(run.ctx, s.code);
    return s;
}

// Returns the condition and its values for the caller's own query. The text starts with a space so
// that it can follow WHERE directly, and the values stand in the order of the question marks. The
// typed value must already be checked and trimmed, since it is taken apart here without a test.
RegisteredSelection registeredStudents(const QString &typed, bool department, const QString &narrowColumn, int narrowValue)
{
    RegisteredSelection s;
    if (department) {
        s.unit = typed.left(2).toInt();
        s.department = typed.mid(2, 2).toInt();
        // Compares the students' own unit and department with the typed code, unlike the build
        // above, which goes through the equivalence code.
        s.where = QStringLiteral(" BIRKOD = ? AND BOLKOD = ?");
        s.binds << s.unit << s.department;
        // The narrowing applies to departments only; zero or a negative value means no narrowing.
        // The column name goes into the query text, as a name cannot be bound, so it must be a
        // fixed name given by the code; the value is bound.
        if (!narrowColumn.isEmpty() && narrowValue > 0) {
            s.where += QStringLiteral(" AND %1 = ?").arg(narrowColumn);
            s.binds << narrowValue;
        }
    } else {
        const auto n = StudentNumber::parse(typed);
        s.unit = n->BIRKOD;
        s.department = n->BOLKOD;
        s.where = QLatin1Char(' ') + StudentNumber::condition();
        s.binds = n->binds();
    }
    // Added after both branches, so its value is the last in the list whichever way the students
    // were chosen.
    s.where += QStringLiteral(" AND OGRSTA = ?");
    s.binds << QStringLiteral("K");
    return s;
}

} // namespace ogris::certificates
