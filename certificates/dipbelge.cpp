/*
 * Prints a letter to the high school of each selected student, with the school's reply form on the
 * lower half of the same page. The build turns the typed choice into one condition with its binds,
 * and uses it twice: once to collect the school names and once to walk the students. What is the
 * same for the whole run, such as issuer, date, unit and department, is read once into a
 * DiplomaInput. For each student fillDiplomaInquiry turns that input and the row into texts, and
 * inquiryBand only places them. The input check serves both as the window's hook and as the first
 * step of the build.
 */
#include "certificates/dipbelge.h"
#include "keys/keys.h"
#include "certificates/ogrbelge.h"

#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::Issuer, report::allProvinces, report::classMessage, report::departmentCodeMessage, report::emptyFieldsMessage, report::mayPrintEquivalence, report::placeLine, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;

const QString family = QStringLiteral("MS Sans Serif");

using report::dateText;

// The choice is stored as the label text itself, so it is compared with the same constant that the
// selection field is built from. Any other text, an empty one included, counts as a choice by
// number.
bool byDepartmentChoice(const report::Values &v)
{
    return v.value(QStringLiteral("SEC:SECIM")).toString() == QStringView(diplomaByDepartment);
}

// The upper part down to the dotted rule is the letter, the rest is the reply, and the band ends
// its page. The character limits given here match the cuts made in fillDiplomaInquiry; change them
// together.
Band inquiryBand(const Settings &s, const DiplomaInquiry &d)
{
    constexpr double width = 8115, left = 500;
    const Font big(family, 12, true);
    const Font bold(family, 9, true);
    const Font normal(family, 9);
    const QString dots70(70, QLatin1Char('.'));
    Band b(10600);
    b.newPageAfter();
    b.image(left, 150, 700, 500, report::emblem(s));
    b.text(0, 200, QStringLiteral("T.C.")).font(big).box(width).center();
    b.text(0, 420, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(big).box(width).center();
    b.text(0, 650, d.BASLIK).font(bold).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK"));
    b.text(0, 830, d.SEHIR).font(bold).box(width).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    b.text(left, 1100, QStringLiteral("Sayı :")).font(bold);
    b.text(left + 500, 1100, d.SAYI).font(normal).box(3800).chars(40).shrinkTo(8).name(QStringLiteral("RPT:SAYI"));
    b.text(5600, 1100, QStringLiteral("Tarih : ")).font(bold);
    b.text(6300, 1100, dateText(d.TARIH)).font(normal).box(1200).name(QStringLiteral("RPT:TARIH"));
    b.text(left, 1290, QStringLiteral("Konu : Diploma Bilgileri")).font(bold);
    b.text(0, 1550, d.BASLIK3).font(bold).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK3"));
    // The province stands twice on the page; this upper field carries the suffixed name and the
    // one in the reply the plain name.
    b.text(0, 1730, d.ILADI).font(bold).box(width).center().chars(15).name(QStringLiteral("RPT:ILADI:2"));
    b.text(left, 2000, d.TEXT).font(normal).box(width - 2 * left, 900).wrap().chars(600).shrinkTo(5).name(QStringLiteral("RPT:TEXT"));
    b.text(3950, 2950, d.SEKRETER).font(bold).box(4000).center().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SEKRETER"));
    b.text(3950, 3130, d.YETKILI).font(bold).box(4000).center().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:YETKILI"));
    b.text(left, 3400, QStringLiteral("Diploması Kontrol Edilecek Öğrencinin  :")).font(bold);
    // The running height of the identity lines below. Six lines at a step of 190 stand from 3600
    // to 4550, which leaves room before the dotted rule at 4900; a new line has to fit in that
    // gap.
    double y = 3600;
    // `chars`: the characters the field holds.
    auto line = [&](const QString &label, const char *field, const QString &text, int chars = 0, const QString &field2 = {},
                    const QString &text2 = {}) {
        b.text(left, y, label).font(bold);
        b.text(2300, y, QStringLiteral(":")).font(bold);
        // A null field name means the value is not known here: 70 dots are printed for the school
        // to write on.
        if (field) {
            report::TextSpec &t = b.text(2450, y, text).font(normal).box(2000).name(QString::fromLatin1(field));
            if (chars > 0)
                t.chars(chars);
        } else {
            b.text(2450, y, dots70).font(normal);
        }
        // A second value shares the line, as the birth date does beside the birth place, so the
        // height advances only once.
        if (!field2.isEmpty())
            b.text(4500, y, text2).font(normal).box(1500).name(field2);
        y += 190;
    };
    line(QStringLiteral("Baba Adı"), "RPT:BABAADI", d.BABAADI, 14);
    line(QStringLiteral("Doğum Yeri/Yılı"), "RPT:DOGYERAD", d.DOGYERAD, 15, QStringLiteral("RPT:DOGTAR"), dateText(d.DOGTAR));
    line(QStringLiteral("Okul Numarası"), nullptr, {});
    line(QStringLiteral("Diploma Numarası"), nullptr, {});
    line(QStringLiteral("Diploma Tarihi"), nullptr, {});
    line(QStringLiteral("Bölümü"), nullptr, {});
    // The rule that parts the letter from the reply.
    b.text(0, 4900, QString(128, QLatin1Char('.'))).font(normal).box(width).center();

    // The reply.
    b.text(0, 5200, QStringLiteral("T.C.")).font(big).box(width).center();
    b.text(0, 5420, d.BASLIK2).font(bold).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK2"));
    b.text(0, 5600, d.ILADI).font(bold).box(width).center().chars(15).name(QStringLiteral("RPT:ILADI"));
    b.text(left, 5900, QStringLiteral("Sayı : ") + QString(71, QLatin1Char('.'))).font(normal);
    b.text(5600, 5900, QStringLiteral("Tarih:..../..../........")).font(normal);
    b.text(left, 6090, QStringLiteral("Konu : ") + QString(71, QLatin1Char('.'))).font(normal);
    b.text(0, 6400, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(bold).box(width).center();
    b.text(0, 6580, d.BASLIK4).font(bold).box(width).center().chars(60).name(QStringLiteral("RPT:BASLIK4"));
    b.text(0, 6760, d.SEHIR).font(bold).box(width).center().chars(10).name(QStringLiteral("RPT:SEHIR:2"));
    b.text(left, 7050, QStringLiteral("İLGİ:")).font(bold);
    b.text(left, 7250, d.TEXT1).font(normal).box(width - 2 * left, 900).wrap().chars(600).shrinkTo(5).name(QStringLiteral("RPT:TEXT1"));
    b.text(left, 8250, QStringLiteral("          Bilgilerinize arz ederim.")).font(normal);
    b.text(5000, 8650, QStringLiteral("Okul Müdürü")).font(bold).box(2500).center();
    return b;
}

} // namespace

// Works only from its arguments and does no queries, so everything that needs the database must be
// read by the caller beforehand. Texts that go into limited fields are cut here to the length of
// the field.
DiplomaInquiry fillDiplomaInquiry(const Settings &s, const DiplomaInput &in, const db::Record &st, const QString &school,
                                  const QString &province)
{
    DiplomaInquiry d;
    const StudentNumber n = StudentNumber::fromRecord(st);
    const QString N = n.text();
    const QString A = st.text(QStringLiteral("OGRADI")), S = st.text(QStringLiteral("OGRSOY"));
    const bool office = in.issuer == Issuer::Office;
    // Type F selects the faculty wording; every other type is worded as a Yüksekokul.
    const bool faculty = in.unit.type == u"F";
    d.TARIH = in.date;
    d.SEHIR = placeLine(s, n.BIRKOD);
    const QString unitName = in.unit.name.trimmed(), deptName = in.department.name.trimmed();
    // The issuer decides letterhead, addressee, signatory and letter number. The office's letter
    // has no number, so SAYI stays empty, and its secretary is blank when the row of unit 0 was
    // not found.
    if (office) {
        d.BASLIK = QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI");
        d.BASLIK4 = QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞINA");
        d.YETKILI = QStringLiteral("Öğrenci İşleri Daire Başkanı V.");
        d.SEKRETER = in.office.found ? in.office.secretary : QString();
    } else {
        d.BASLIK = unitName + QStringLiteral(" SEKRETERLİĞİ");
        d.BASLIK4 = unitName + QStringLiteral(" SEKRETERLİĞİNE");
        d.SAYI = in.unit.number;
        d.YETKILI = faculty ? QStringLiteral("Fakülte Sekreteri") : QStringLiteral("Yüksekokul Sekreteri");
        d.SEKRETER = in.unit.secretary;
    }
    // The cut comes after the suffix is added, so a very long unit name loses the end of the
    // suffix and the heading still fits its 60 characters.
    d.BASLIK = d.BASLIK.left(60);
    d.BASLIK4 = d.BASLIK4.left(60);
    d.SAYI = d.SAYI.left(40);
    d.SEKRETER = d.SEKRETER.left(40);
    // Ten blanks indent the first line of both paragraphs.
    const QString pad(10, QLatin1Char(' '));
    // The tail shared by both forms of the letter. It starts with a blank because it follows
    // directly after the student number, and only the place the reply goes to depends on the
    // issuer.
    const QString request = QStringLiteral(" öğrenci numarası ile kayıt yaptıran aşağıda açık kimliği ve diploma bilgileri belirtilen ") + A +
                            QLatin1Char(' ') + S +
                            QStringLiteral("'ın Okulunuz mezunlarından olup olmadığı ile diploma bilgilerinin kayıtlarınızdan kontrol "
                                           "edilip, aşağıdaki belgenin onaylanarak ") +
                            (office ? QStringLiteral("Başkanlığımıza") : QStringLiteral("Sekreterliğimize")) +
                            QStringLiteral(" gönderilmesini rica ederim.");
    // The office writes for the whole university, so its sentence names the unit and the
    // department; a unit's own letter speaks of itself and needs neither.
    if (office)
        d.TEXT = pad + QStringLiteral("Üniversitemiz ") + unitName + QLatin1Char(' ') + deptName + QStringLiteral(" bölümüne ") + N + request;
    else
        d.TEXT = pad + (faculty ? QStringLiteral("Fakültemize ") : QStringLiteral("Yüksekokulumuza ")) + N + request;
    // The diploma number and the graduation date are dots because the school fills them in.
    const QString ending = QStringLiteral(" Okulumuzdan ............... numaralı diploma ile ..../..../........ tarihinde mezun olmuştur.");
    const QString opening = pad + QStringLiteral("İlgi yazınızla açık kimliği ve diploma bilgileri bildirilen, ");
    if (office)
        d.TEXT1 = opening + QStringLiteral("Üniversiteniz ") + unitName + QLatin1Char(' ') + deptName + QStringLiteral(" bölümü ") + N +
                  QStringLiteral(" numaralı öğrencisi ") + A + QLatin1Char(' ') + S + ending;
    else
        d.TEXT1 = opening + (faculty ? QStringLiteral("Fakülteniz ") : QStringLiteral("Yüsekokulunuz ")) + N +
                  QStringLiteral(" numaralı öğrencisi ") + A + QLatin1Char(' ') + S + ending;
    // Without a school name both headings stay empty; otherwise the suffix would be printed alone.
    // The two differ only in the ending: BASLIK3 addresses the letter to the school, BASLIK2 heads
    // the school's reply.
    if (!school.trimmed().isEmpty()) {
        d.BASLIK2 = (school.trimmed() + QStringLiteral(" MÜDÜRLÜĞÜ")).left(60);
        d.BASLIK3 = (school.trimmed() + QStringLiteral(" MÜDÜRLÜĞÜNE")).left(60);
    }
    d.ILADI = province.left(15);
    d.BABAADI = st.text(QStringLiteral("BABAADI")).left(14);
    d.DOGYERAD = st.text(QStringLiteral("DOGYERAD")).left(15);
    d.DOGTAR = st.date(QStringLiteral("DOGTAR"));
    return d;
}

// Returns the message of the first test that fails, or an empty text when the input is accepted.
// The focus may be null, which is how the build calls it.
QString dipBelgeCheck(Context &, const report::Values &v, QString *focus)
{
    // Pairs each message with the field it belongs to, so the focus moves only when there is
    // something to correct.
    auto fail = [&](const char *field, const QString &msg) {
        if (focus)
            *focus = QString::fromLatin1(field);
        return msg;
    };
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    if (typed.isEmpty())
        return fail("SCR:BILGI", emptyFieldsMessage());
    // A choice by number ends here; the class is not looked at, since the build uses it only for a
    // department.
    if (!byDepartmentChoice(v)) {
        const QString msg = studentNumberMessage(typed);
        return msg.isEmpty() ? msg : fail("SCR:BILGI", msg);
    }
    if (const QString msg = departmentCodeMessage(typed); !msg.isEmpty())
        return fail("SCR:BILGI", msg);
    // Upper case here and in the build, so that a typed h is accepted and then also read as H.
    const QString cls = v.value(QStringLiteral("SCR:SINIF")).toString().trimmed().toUpper();
    if (!cls.isEmpty())
        if (const QString msg = classMessage(cls); !msg.isEmpty())
            return fail("SCR:SINIF", msg);
    return {};
}

namespace {

db::Status build(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    // The check is repeated because the code below takes digits out of the typed text and uses the
    // parsed number without testing it.
    Context &c = run.ctx;
    const report::Values &v = run.values;
    if (const QString msg = dipBelgeCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const bool department = byDepartmentChoice(v);
    // The condition and its binds grow side by side: every question mark added needs its value
    // appended in the same order. The columns carry the prefix K, so each query that takes the
    // condition must name ogr.KIMLIK1 that way.
    QString where;
    QVariantList binds;
    QString code;
    if (department) {
        code = esdblkdbul(c, typed);
        where = QStringLiteral(" K.BIRKOD = ? AND K.BOLKOD = ? AND K.OGRSTA = ?");
        // A typed 0203 binds unit 2 and department 3; the third value keeps the rows whose OGRSTA
        // is K.
        binds << typed.left(2).toInt() << typed.mid(2, 2).toInt() << QStringLiteral("K");
        const QString cls = v.value(QStringLiteral("SCR:SINIF")).toString().trimmed().toUpper();
        if (!cls.isEmpty()) {
            where += QStringLiteral(" AND K.OGRSNF = ?");
            // Class H is held as 0 in the column, the digits as their own number. An empty class
            // adds no condition at all, so it is not the same as H.
            binds << (cls == u"H" ? 0 : cls.toInt());
        }
        // Zero, the field's initial value, means every registration year.
        const int year = v.value(QStringLiteral("SCR:KAYYIL")).toInt();
        if (year > 0) {
            where += QStringLiteral(" AND K.KAYYIL = ?");
            binds << year;
        }
    } else {
        const auto n = StudentNumber::parse(typed);
        code = esdblkdbul(c, n->BIRKOD, n->BOLKOD);
        where = QStringLiteral(" ") + StudentNumber::condition(u"K") + QStringLiteral(" AND K.OGRSTA = ?");
        binds = n->binds();
        binds << QStringLiteral("K");
    }
    // Another unit's students: an empty report without a message.
    if (!mayPrintEquivalence(c, code))
        return db::Status::success();

    DiplomaInput in;
    // Only the value 1 selects the office; anything else, a missing value included, is the unit.
    in.issuer = v.value(QStringLiteral("SCR:SEC")).toInt() == 1 ? Issuer::Office : Issuer::Unit;
    // By department the date is left invalid, so the letters carry no current date; by number
    // today's is used.
    in.date = department ? QDate() : c.clock.today();
    db::Status st;
    // A blank equivalence becomes -1, which keeps it apart from unit 0, the office's own row.
    const int unit = code.trimmed().isEmpty() ? -1 : int(codeNumber(code.left(2)));
    if (!(st = readUnit(c, unit, &in.unit)).ok() ||
        !(st = readDepartment(c, unit, int(codeNumber(code.mid(2, 2))), &in.department)).ok())
        return st;
    // The office row is read only when the office issues the letter; the order of the two
    // conditions saves the query otherwise.
    if (in.issuer == Issuer::Office && !(st = readUnit(c, 0, &in.office)).ok())
        return st;
    // Read once for the run, so a page costs no query for its province.
    QHash<QString, QString> provinces;
    if (!(st = allProvinces(c, &provinces)).ok())
        return st;
    // The high schools of the selected students, in one query.
    QHash<QString, QString> schools;
    {
        // The same condition and binds pick the students inside the subquery. Both sides are
        // stripped of trailing blanks, because the code may be padded differently in the two
        // tables.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT L.LISEKODU, L.LISEADI FROM ogr.LISE1 L WHERE RTRIM(L.LISEKODU) IN "
                                                    "(SELECT RTRIM(K.OKULKODU) FROM ogr.KIMLIK1 K WHERE") + where + QLatin1Char(')'),
                                     binds);
        // The keys are stored trimmed, and the lookup in the loop below trims its code in the same
        // way; the two must agree or the names are not found.
        while ((st = cur.next()).ok())
            schools.insert(cur.value(0).toString().trimmed(), cur.value(1).toString().trimmed());
        if (st.code != db::NoMoreRows)
            return st;
    }
    // Ordered by registration year and then by sequence number, so the pages of a department come
    // out in a fixed order.
    db::Cursor cur = c.db->query(QStringLiteral("SELECT K.* FROM ogr.KIMLIK1 K WHERE") + where +
                                     QStringLiteral(" ORDER BY K.KAYYIL, K.SIRNUM"),
                                 binds);
    db::Record row(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    while ((st = cur.next(row)).ok()) {
        run.step();
        run.countPerson();
        // One code serves two lookups: the whole of it finds the school, its first two characters
        // the province. A code without an entry gives an empty name, which leaves the school's
        // headings or the province line blank.
        const QString school = row.text(QStringLiteral("OKULKODU")).trimmed();
        run.out.print(inquiryBand(c.settings, fillDiplomaInquiry(c.settings, in, row, schools.value(school),
                                                                 provinces.value(school.left(2)))));
    }
    // Any end other than running out of rows is an error and is passed on, even if pages have
    // already been printed.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

// The selection labels are the constants that byDepartmentChoice compares with, so a label is
// changed there and not here. The issuer starts on 2, the unit.
report::ReportDef dipBelgeDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DIPBELGE");
    def.title = QStringLiteral("LİSE DİPLOMA BİLGİLERİ BELGESİ");
    def.paper.choice = true;
    def.fields = {
        selectionField(QString::fromUtf16(diplomaByDepartment), QString::fromUtf16(diplomaByNumber)),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) { return QVariant(0); }),
        Field::text(QStringLiteral("SCR:SINIF"), QStringLiteral("Sınıf"), 1),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(2); }),
    };
    def.notes = {QStringLiteral("Not: Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz")};
    def.hooks.check = dipBelgeCheck;
    def.hooks.build = build;
    return def;
}

void DIPBELGE(Context &c) { report::runReportWindow(c, dipBelgeDef()); }

} // namespace ogris::certificates
