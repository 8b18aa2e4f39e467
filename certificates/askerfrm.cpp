/*
 * Selects students and prints for each one a page of the EK-C2 military form or of the cover
 * letter that goes with it. The window's values pass militaryCheck, militaryQuery turns them into
 * one statement with its binds, and readMilitaryStudents streams the rows to a callback. For each
 * row a fill function builds a plain struct of finished texts, and a band function places them on
 * the page. Units, departments and provinces are read once into MilitaryTables before the first
 * student, so filling a page needs no query for them. Both reports share the selection and
 * eachStudent; they differ in their build hook and in the unit they name.
 */
#include "certificates/askerfrm.h"
#include "keys/keys.h"

#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::DepartmentRow, report::Issuer, report::IssuerBlock, report::TitleTable, report::UnitRow, report::allDepartments, report::allProvinces, report::allUnits, report::classDigit, report::classMessage, report::departmentCodeMessage, report::emptyFieldsMessage, report::equivalenceBinds, report::equivalenceCondition, report::issuerBlock, report::mayPrintEquivalence, report::placeLine, report::yearMessage;

namespace {

using report::Band;
using report::Font;

const QString family = QStringLiteral("MS Sans Serif");
// Stands for the name of a unit or department that has no row, so that the gap shows on the
// printed page. An unknown province is left blank instead.
const QString missing = QStringLiteral("????");

// A value that isn't there gives an empty string, so callers treat it just like a field left
// blank.
QString value(const report::Values &v, const char *name) { return v.value(QString::fromLatin1(name)).toString(); }

// Turns the text of the chosen option back into the enum. The options carry the same constants as
// their value, so a changed wording needs no change here.
MilitaryChoice choiceOf(const report::Values &v)
{
    const QString s = v.value(QStringLiteral("SEC:SECIM")).toString();
    if (s == QStringView(militaryByDepartment))
        return MilitaryChoice::Department;
    if (s == QStringView(militaryByBirthYear))
        return MilitaryChoice::BirthYear;
    // The form's window offers one of these texts and the cover letter's window the other, so both
    // must lead to the same choice.
    if (s == QStringView(militaryByProvince) || s == QStringView(militaryByProvinceLetter))
        return MilitaryChoice::Province;
    // An unknown or missing text falls to the single student, which is also the window's initial
    // choice and the narrowest run.
    return MilitaryChoice::Number;
}

using report::dateText;

} // namespace

// ---------------------------------------------------------------- selection

QString militaryCheck(Context &, const report::Values &v, QString *focus)
{
    // An empty result means the selection can be run. The focus pointer may be null: militaryQuery
    // and eachStudent want the message alone and pass none.
    auto fail = [&](const char *field, const QString &msg) {
        if (focus)
            *focus = QString::fromLatin1(field);
        return msg;
    };
    // One input field serves all four choices, so what counts as valid in it depends on the choice
    // made. A blank is refused for three of them.
    const QString typed = value(v, "SCR:BILGI").trimmed();
    const MilitaryChoice choice = choiceOf(v);
    QString msg;
    switch (choice) {
    case MilitaryChoice::Number: msg = typed.isEmpty() ? emptyFieldsMessage() : studentNumberMessage(typed); break;
    case MilitaryChoice::Department: msg = typed.isEmpty() ? emptyFieldsMessage() : departmentCodeMessage(typed); break;
    case MilitaryChoice::BirthYear: msg = typed.isEmpty() ? emptyFieldsMessage() : yearMessage(typed); break;
    case MilitaryChoice::Province: break; // a name, bound as typed; blank for every province
    }
    if (!msg.isEmpty())
        return fail("SCR:BILGI", msg);
    // A single student is read by number alone. Class and entry year don't enter that query, so
    // whatever stands in their fields is not held against the user.
    if (choice == MilitaryChoice::Number)
        return {};
    // Raised to capitals first, so that a small "h" is taken for the preparatory class. A blank
    // means no restriction by class and skips the check.
    const QString cls = value(v, "SCR:OGRSNF").trimmed().toUpper();
    if (!cls.isEmpty() && !(msg = classMessage(cls)).isEmpty())
        return fail("SCR:OGRSNF", msg);
    if (!(msg = yearMessage(value(v, "SCR:KAYYIL"), true)).isEmpty())
        return fail("SCR:KAYYIL", msg);
    return {};
}

std::optional<MilitaryQuery> militaryQuery(Context &c, const report::Values &v)
{
    // The code below parses the typed text without testing it again, the student number above all,
    // so it depends on this check having passed.
    if (!militaryCheck(c, v, nullptr).isEmpty())
        return std::nullopt;
    MilitaryQuery q;
    q.choice = choiceOf(v);
    // The province run reads the current students whatever the check box says.
    const bool graduates = v.value(QStringLiteral("MZAY")).toBool() && q.choice != MilitaryChoice::Province;
    // Only the table changes with the check box; the conditions, joins and order built below apply
    // to both tables, which must therefore share the columns named in them.
    q.table = graduates ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1");
    const QString typed = value(v, "SCR:BILGI").trimmed();

    if (q.choice == MilitaryChoice::Number) {
        const auto n = StudentNumber::parse(typed);
        // The unit rule by the department's equivalence code: another unit's student reads nothing.
        if (!mayPrintEquivalence(c, esdblkdbul(c, n->BIRKOD, n->BOLKOD)))
            return std::nullopt;
        // The conditions of the number come first and OGRCINS last. The binds are put together in
        // the same order just below.
        q.sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(q.table) + StudentNumber::condition() +
                QStringLiteral(" AND OGRCINS = ?");
        q.binds = n->binds();
        q.binds << QStringLiteral("E");
        return q;
    }

    // An inner join: a student whose department has no row in BOLUM1 drops out of the run. The
    // join is needed in each of the three group runs, as the unit rule further down tests
    // B.ESDBLKD.
    QString from = QStringLiteral(" FROM %1 K JOIN ogr.BOLUM1 B ON B.BIRKOD = K.BIRKOD AND B.BOLKOD = K.BOLKOD").arg(q.table);
    // From here on conditions and binds grow side by side. Each part with a question mark must
    // append its value at the same point, or the later values slide onto the wrong conditions.
    QStringList where{QStringLiteral("K.OGRCINS = ?")};
    q.binds << QStringLiteral("E");
    QString order = QStringLiteral(" ORDER BY K.BIRKOD, K.BOLKOD, K.KAYYIL, K.SIRNUM");
    switch (q.choice) {
    case MilitaryChoice::Department:
        where << equivalenceCondition(QStringLiteral("B"));
        q.binds << equivalenceBinds(typed);
        break;
    case MilitaryChoice::BirthYear: {
        // Born in the year: a range of bound dates, never a date text built from what was typed.
        const int year = typed.toInt();
        where << QStringLiteral("K.DOGTAR >= ? AND K.DOGTAR < ?");
        // The upper end is left out of the range: for 1985 the dates run from 1 January 1985 up
        // to, but not including, 1 January 1986, which takes in the whole of 31 December even if a
        // time is stored.
        q.binds << QDate(year, 1, 1) << QDate(year + 1, 1, 1);
        break;
    }
    case MilitaryChoice::Province:
        // The province is given by the first two characters of ASKSUB. Being an inner join, it
        // leaves out students whose characters match no province, even when no name was typed.
        from += QStringLiteral(" JOIN ogr.ILLER1 I ON I.ILKODU = SUBSTR(K.ASKSUB, 1, 2)");
        if (!typed.isEmpty()) {
            where << QStringLiteral("I.ILADI = ?");
            q.binds << typed;
        }
        // The province leads the order, so that the pages for one province come out together;
        // within it the order is that of the other runs.
        order = QStringLiteral(" ORDER BY I.ILKODU, K.BIRKOD, K.BOLKOD, K.KAYYIL, K.SIRNUM");
        break;
    // Left the function further up; the case stands here to complete the switch.
    case MilitaryChoice::Number: break;
    }
    // The unit rule: a unit's user reads the departments whose equivalence code begins
    // with his unit.
    if (c.kul.BIRKODU > 0) {
        where << QStringLiteral("SUBSTR(B.ESDBLKD, 1, 2) = ?");
        // The code is compared as text, so the unit number is padded to two places: a user of unit
        // 3 needs "03", as "3" would match no two-character prefix.
        q.binds << report::zeroPadded(c.kul.BIRKODU, 2);
    }
    const QString cls = value(v, "SCR:OGRSNF").trimmed().toUpper();
    if (!cls.isEmpty()) {
        where << QStringLiteral("K.OGRSNF = ?");
        q.binds << (cls == u"H" ? 0 : cls.toInt());
    }
    // A blank field converts to 0, which is no entry year, so 0 serves as the sign that the year
    // is not restricted.
    const int entry = value(v, "SCR:KAYYIL").trimmed().toInt();
    if (entry != 0) {
        where << QStringLiteral("K.KAYYIL = ?");
        q.binds << entry;
    }
    // The list of conditions starts with the one on OGRCINS, so WHERE has at least one behind it.
    // K.* keeps the joined tables' columns out, since the rows are read into a record of the
    // student table.
    q.sql = QStringLiteral("SELECT K.*") + from + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + order;
    return q;
}

// Hands over the rows one at a time as they arrive instead of gathering them, so a run over a
// whole university doesn't hold its students in memory.
db::Status readMilitaryStudents(Context &c, const MilitaryQuery &q, const std::function<void(const db::Record &)> &take)
{
    db::Cursor cur = c.db->query(q.sql, q.binds, db::Database::Read::Streamed);
    // One record is filled again for each row. A callback that wants to keep something beyond its
    // call has to copy it.
    db::Record row(c.db->table(q.table));
    db::Status st;
    while ((st = cur.next(row)).ok())
        take(row);
    // Running out of rows is the normal end, also when there was none at all; any other code is a
    // read that broke off and goes to the caller.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

// ---------------------------------------------------------------- rows besides the student's

UnitRow MilitaryTables::unit(int code) const
{
    auto it = units.constFind(code);
    if (it != units.cend())
        return *it;
    UnitRow u;
    u.code = code;
    u.name = u.english = missing;
    return u;
}

// Same fallback as for units, with unit and department together as the key. fillMilitaryForm uses
// it on purpose, asking for -1, -1 when a student's department has no equivalence code.
DepartmentRow MilitaryTables::department(int u, int d) const
{
    auto it = departments.constFind({u, d});
    if (it != departments.cend())
        return *it;
    DepartmentRow r;
    r.unit = u;
    r.dept = d;
    r.name = r.english = missing;
    return r;
}

// An unknown code gives an empty text, which leaves the place on the form blank. The code is
// trimmed because callers cut it out of a longer column.
QString MilitaryTables::province(const QString &code) const { return provinces.value(code.trimmed()); }

// The result holds the unit in its first two characters and the department in the next two. It is
// empty when the department is unknown, and callers treat that like a blank code.
QString MilitaryTables::equivalence(int u, int d) const
{
    auto it = departments.constFind({u, d});
    return it != departments.cend() ? it->equivalence : QString();
}

// Stops at the first read that fails and returns its status, with the tables possibly filled in
// part. Both build functions give up then, before a page is printed.
db::Status readMilitaryTables(Context &c, MilitaryTables *out)
{
    db::Status st = allUnits(c, &out->units);
    if (st.ok())
        st = allDepartments(c, &out->departments);
    if (st.ok())
        st = allProvinces(c, &out->provinces);
    return st;
}

// ---------------------------------------------------------------- the form

QList<YearRow> yearTable(int entryYear, int workingYear, int studyLength, bool preparatory)
{
    // Gives the class printed in a row, counted from 1. A two-year study reads 1, 2, 2, 2; a
    // four-year study 1, 2, 3, 4, 4; with a preparatory year the four-year one becomes H, 1, 2, 3,
    // 4.
    auto classOf = [&](int row) -> QString {
        switch (row) {
        case 1: return preparatory ? QStringLiteral("H") : QStringLiteral("1");
        case 2: return preparatory ? QStringLiteral("1") : QStringLiteral("2");
        case 3: return studyLength == 2 || preparatory ? QStringLiteral("2") : QStringLiteral("3");
        case 4:
            if (studyLength == 2)
                return QStringLiteral("2");
            return preparatory ? QStringLiteral("3") : QStringLiteral("4");
        // From the fifth row on, the class is held at 2 or 4 for studies of those lengths, so a
        // student who stays longer repeats the last class. Other lengths go on to 5 and then stay
        // at 6.
        default:
            if (studyLength == 2)
                return QStringLiteral("2");
            if (studyLength == 4)
                return QStringLiteral("4");
            return row == 5 ? QStringLiteral("5") : QStringLiteral("6");
        }
    };
    QList<YearRow> rows;
    int start = entryYear;
    // Eleven is the number of lines in the printed table of militaryFormBand; the two limits
    // belong together.
    for (int row = 1; row <= 11; ++row) {
        rows.append({start, start + 1, classOf(row)});
        // Tested after the row is added, so the working year gets its own row. Entry 2005 and
        // working year 2008 give four rows, 2005-2006 to 2008-2009. An entry year at or past the
        // working year gives one row, and an entry in 1990 stops at the eleventh, 2000-2001.
        if (start >= workingYear)
            break;
        ++start;
    }
    return rows;
}

namespace {

// Used by the form alone. The cover letter picks its titles inside fillCoverLetter, so a title
// changed here has to be changed there too.
const TitleTable formSignatory{QStringLiteral("Öğrenci İşleri Daire Başkanı V."),
                               {{u'F', QStringLiteral("Fakülte Sekreteri")}, {u'E', QStringLiteral("Enstitü Sekreteri")}},
                               QStringLiteral("Yüksekokul Sekreteri")};

QString mark(bool on) { return on ? QStringLiteral("X") : QString(); }

} // namespace

// Works from the row and the tables in memory, without a query. The student number keeps the
// student's own codes, while the unit and department named on the form come from the equivalence
// code. Most texts are cut here to the length their field prints.
MilitaryForm fillMilitaryForm(const MilitaryTables &t, Issuer issuer, int workingYear, const QDate &today, const db::Record &s)
{
    MilitaryForm f;
    const StudentNumber n = StudentNumber::fromRecord(s);
    f.TARIH = today;
    f.OGRNO = n.text();
    const QString code = t.equivalence(n.BIRKOD, n.BOLKOD);
    // From a code "0312" the unit is read out of "03" and the department out of "12".
    const int unitCode = int(codeNumber(code.left(2)));
    const int deptCode = int(codeNumber(code.mid(2, 2)));
    const UnitRow unit = code.trimmed().isEmpty() ? t.unit(-1) : t.unit(unitCode);
    const UnitRow office = t.unit(0);
    const IssuerBlock block = issuerBlock(issuer, unit, office, formSignatory);
    f.SEKRETER = block.signatory.left(40);
    f.YETKILI = block.title;
    f.BIRADI = unit.name.left(30);
    f.BOLADI = (code.trimmed().isEmpty() ? t.department(-1, -1) : t.department(unitCode, deptCode)).name.left(30);

    f.SOYAD = s.text(QStringLiteral("OGRSOY")).left(25);
    f.AD = s.text(QStringLiteral("OGRADI")).left(25);
    f.DOGTAR = s.date(QStringLiteral("DOGTAR"));
    f.BABA = s.text(QStringLiteral("BABAADI")).left(30);
    f.ASKSUBAD = s.text(QStringLiteral("ASKSUBAD")).left(15);
    f.TCNO = s.text(QStringLiteral("TCKIMLIKNO")).left(11);
    // The first two characters of KAYYER are the province code; the district and the quarter come
    // as names from columns of their own.
    f.ILAD = t.province(s.text(QStringLiteral("KAYYER")).left(2)).left(15);
    f.KAYYERAD = s.text(QStringLiteral("KAYYERAD")).left(15);
    f.MAHKOY = s.text(QStringLiteral("MAHKOY")).left(15);
    f.KAYTAR = s.date(QStringLiteral("KAYTAR"));
    f.ADR1 = s.text(QStringLiteral("MEMADR1")).left(22);
    f.ADR2 = s.text(QStringLiteral("MEMADR2")).left(22);
    f.SEMTILCE = s.text(QStringLiteral("MEMSEMT")).left(15);
    f.PKOD = s.text(QStringLiteral("MEMPKOD")).left(5);
    f.MEMILAD = s.text(QStringLiteral("MEMADI")).left(15);

    const bool preparatory = s.text(QStringLiteral("HAZIRLIK")) == u"H";
    if (unit.found) {
        // The preparatory year is written in front and not added in: lengths of 4 and 7 print as
        // "1+4" and "1+7".
        const QString pre = preparatory ? QStringLiteral("1+") : QString();
        f.NORMALSURE = pre + QString::number(unit.length);
        f.AZAMISURE = pre + QString::number(unit.maxLength);
        // Two pairs of boxes, each decided by one test and its opposite, so a known unit gets
        // exactly one cross in each pair.
        f.VAR = mark(unit.attendance == 1);
        f.YOK = mark(unit.attendance != 1);
        f.DERS = mark(unit.passing == 1);
        f.SINIF = mark(unit.passing != 1);
        f.ADRES = unit.address.left(40);
    } else {
        // Without a unit row both lengths print as 0, while the four boxes and the address stay
        // empty rather than state something unknown.
        f.NORMALSURE = f.AZAMISURE = QStringLiteral("0");
    }
    // One letter decides all four boxes, so at most one is crossed; a status other than these
    // leaves them all empty.
    const QString status = s.text(QStringLiteral("OGRSTA"));
    f.MEZUN = mark(status == u"M");
    f.DONDUR = mark(status == u"D");
    f.SIL = mark(status == u"S");
    f.SIL1 = mark(status == u"A");
    f.MEZTAR = s.date(QStringLiteral("MEZTAR"));
    f.KSTAR = s.date(QStringLiteral("KSTAR"));
    // An unknown unit passes length 0, which is neither 2 nor 4, so the table goes on counting up
    // to class 6.
    f.years = yearTable(int(s.integer(QStringLiteral("KAYYIL"))), workingYear, unit.found ? unit.length : 0, preparatory);
    return f;
}

// Places the finished texts at fixed positions and decides nothing about their content. The RPT
// names identify the printed values, and each student's band ends its page.
Band militaryFormBand(const MilitaryForm &f)
{
    constexpr double width = 7708;
    const Font normal(family, 8);
    const Font bold(family, 8, true);
    const Font sign(family, 10);
    Band b(10385);
    b.newPageAfter();
    // A value of the form; `chars` the characters its field holds (0: a number or a date).
    auto named = [&](double x, double y, const QString &text, const char *field, double w, int chars = 0) -> report::TextSpec & {
        // Returns the text by reference so that a caller can go on with shrinkTo. With chars left
        // at 0, no limit on the number of characters is set.
        report::TextSpec &t = b.text(x, y, text).font(normal).box(w).name(QString::fromLatin1(field));
        return chars > 0 ? t.chars(chars) : t;
    };
    auto label = [&](double x, double y, const QString &text) -> report::TextSpec & { return b.text(x, y, text).font(normal); };
    // The frame is drawn even when the mark is empty, since an uncrossed box belongs to the form.
    // The mark starts 30 inside and is 120 wide, which keeps it within the 160 of the frame.
    auto box = [&](double x, double y, const QString &m, const char *field) {
        b.frame(x, y, 160, 160);
        b.text(x + 30, y, m).font(bold).box(120).center().name(QString::fromLatin1(field));
    };
    // The lines are 160 apart. Starting at 60 with a width of 900 they end at 960, just before the
    // labels at 1000.
    auto sectionTitle = [&](double x, double y, const QStringList &lines) {
        for (int i = 0; i < lines.size(); ++i)
            b.text(x, y + i * 160, lines.at(i)).font(bold).box(900);
    };

    b.text(0, 0, QStringLiteral("HİZMETE ÖZEL")).font(bold).box(width).center();
    b.text(width - 700, 0, QStringLiteral("EK-C2")).font(bold).box(700).right();
    b.text(0, 220, QStringLiteral("MSB.lığının 14 Haziran 2001 tarih ve  ASAL:4400-233-01/Er İşl.Ş.Öğc.İşi.Ks. sayılı emrinin EK-C2'sidir."))
        .font(bold).box(width).center();

    // Identity.
    double y = 520;
    // Every section sets y to its own top and counts from there, so it can be moved by one number.
    // The frames must stay clear of each other: this one ends at 1520, the next runs from 1560 to
    // 3460, then 3500 to 6800 and 6860 to 7960.
    b.frame(0, y, width, 1000);
    sectionTitle(60, y + 100, {QStringLiteral("NÜFUS"), QStringLiteral("KAYDINA"), QStringLiteral("GÖRE"), QStringLiteral("KİMLİĞİ")});
    // Label and value columns of the left and right half. Values are 2100 wide: the left ones end
    // at 4200, short of the labels at 4250, and the right ones at 7650, inside the width of 7708.
    const double lx = 1000, vx = 2100, rx = 4250, rvx = 5550;
    label(lx, y + 60, QStringLiteral("Soyadı"));
    named(vx, y + 60, f.SOYAD, "RPT:SOYAD", 2100, 25).shrinkTo(7);
    label(lx, y + 280, QStringLiteral("Adı"));
    named(vx, y + 280, f.AD, "RPT:AD", 2100, 25).shrinkTo(7);
    label(lx, y + 500, QStringLiteral("Doğum Tarihi"));
    named(vx, y + 500, dateText(f.DOGTAR), "RPT:DOGTAR", 2100);
    label(lx, y + 720, QStringLiteral("Baba Adı"));
    named(vx, y + 720, f.BABA, "RPT:BABA", 2100, 25).shrinkTo(7);
    label(rx, y + 40, QStringLiteral("Askerlik Şubesi"));
    named(rvx, y + 40, f.ASKSUBAD, "RPT:ASKSUBAD", 2100, 15);
    label(rx, y + 230, QStringLiteral("T.C. Kimlik No:"));
    named(rvx, y + 230, f.TCNO, "RPT:TCNO", 2100, 11);
    label(rx, y + 420, QStringLiteral("İli"));
    named(rvx, y + 420, f.ILAD, "RPT:ILAD", 2100, 15);
    label(rx, y + 610, QStringLiteral("İlçesi"));
    named(rvx, y + 610, f.KAYYERAD, "RPT:KAYYERAD", 2100, 15);
    label(rx, y + 800, QStringLiteral("Mah. / Köyü"));
    named(rvx, y + 800, f.MAHKOY, "RPT:MAHKOY", 2100, 15);

    // The institution.
    y = 1560;
    b.frame(0, y, width, 1900);
    sectionTitle(60, y + 100, {QStringLiteral("OKUDUĞU"), QStringLiteral("EĞİTİM"), QStringLiteral("ÖĞRETİM"), QStringLiteral("KURUMUNUN")});
    label(lx, y + 60, QStringLiteral("Adı ve Adresi :"));
    b.text(vx, y + 60, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(bold);
    named(vx, y + 240, f.BIRADI, "RPT:BIRADI", 4000, 30);
    named(vx, y + 420, f.BOLADI, "RPT:BOLADI", 4000, 30);
    named(vx, y + 600, f.ADRES, "RPT:ADRES", 5000, 40);
    label(lx, y + 820, QStringLiteral("Normal Eğitim Öğretim Süresi"));
    named(3500, y + 820, f.NORMALSURE, "RPT:NORMALSURE", 500);
    label(4300, y + 820, QStringLiteral("Azami Öğrencilik Süresi"));
    named(6300, y + 820, f.AZAMISURE, "RPT:AZAMISURE", 500);
    label(lx, y + 1040, QStringLiteral("Derslere Devam Mecburiyeti"));
    label(3500, y + 1040, QStringLiteral("VARDIR"));
    box(4200, y + 1040, f.VAR, "RPT:VAR");
    label(4600, y + 1040, QStringLiteral("YOKTUR"));
    box(5300, y + 1040, f.YOK, "RPT:YOK");
    label(lx, y + 1260, QStringLiteral("Hangi Esasa Göre"));
    label(lx, y + 1420, QStringLiteral("Eğitim - Öğretim Yapıldığı"));
    // Set at 1340, midway between the two lines of the label on the left at 1260 and 1420.
    label(3500, y + 1340, QStringLiteral("DERS GEÇME"));
    box(4600, y + 1340, f.DERS, "RPT:DERS");
    label(5000, y + 1340, QStringLiteral("SINIF GEÇME"));
    box(6100, y + 1340, f.SINIF, "RPT:SINIF");
    label(lx, y + 1660, QStringLiteral("Okula Kayıt Tarihi"));
    named(2700, y + 1660, dateText(f.KAYTAR), "RPT:KAYTAR", 1200);
    label(4300, y + 1660, QStringLiteral("NUMARASI"));
    named(5200, y + 1660, f.OGRNO, "RPT:OGRNO", 1500);

    // The year table and the leaving.
    y = 3500;
    b.frame(0, y, width, 3300);
    sectionTitle(60, y + 100, {QStringLiteral("YÜKÜMLÜNÜN"), QStringLiteral("OKUL"), QStringLiteral("KAYDI VE"), QStringLiteral("ÖĞRENİM"),
                               QStringLiteral("DURUMU İLE"), QStringLiteral("İLGİLİ BİLGİLER")});
    const double tx = 1000;
    // The frame reaches down to y + 2760. The eleven rows start at y + 500 and are 200 apart, so
    // the last stands at y + 2500; more rows would need a taller frame.
    b.frame(tx, y + 60, 2900, 2700);
    b.text(tx + 40, y + 80, QStringLiteral("ÖĞRETİM")).font(bold).box(900).center();
    b.text(tx + 40, y + 220, QStringLiteral("YILI")).font(bold).box(900).center();
    b.text(tx + 1000, y + 80, QStringLiteral("SINIF /")).font(bold).box(800).center();
    b.text(tx + 1000, y + 200, QStringLiteral("SÖMESTR")).font(bold).box(800).center();
    b.text(tx + 1000, y + 320, QStringLiteral("(DÖNEM)")).font(bold).box(800).center();
    // This column has a heading but no values: the loop below fills the years and the class and
    // leaves the result empty.
    b.text(tx + 1900, y + 80, QStringLiteral("BAŞARI")).font(bold).box(950).center();
    b.text(tx + 1900, y + 200, QStringLiteral("DURUMU")).font(bold).box(950).center();
    b.text(tx + 1900, y + 320, QStringLiteral("(GEÇTİ/KALDI)")).font(bold).box(950).center();
    for (int i = 0; i < 11; ++i) {
        const double ry = y + 500 + i * 200;
        b.hline(tx, ry - 20, 2900);
        // Past the end of the list value() gives a default row instead of failing. Its years are
        // suppressed by the flag below, so unused lines show the rule and the dash alone.
        const YearRow r = f.years.value(i);
        const bool shown = i < f.years.size();
        b.text(tx + 60, ry, shown ? QString::number(r.start) : QString()).font(normal).box(380).name(QStringLiteral("RPT:YIL%1").arg(i + 1));
        b.text(tx + 450, ry, QStringLiteral("-")).font(normal);
        b.text(tx + 540, ry, shown ? QString::number(r.end) : QString()).font(normal).box(380).name(QStringLiteral("RPT:YILA%1").arg(i + 1));
        b.text(tx + 1000, ry, r.cls).font(normal).box(800).center().name(QStringLiteral("RPT:SINIF%1").arg(i + 1));
    }
    const double sx = 4050;
    b.text(sx, y + 80, QStringLiteral("OKULDAN AYRILDI İSE")).font(bold).box(3600).center();
    b.text(sx + 2000, y + 260, QStringLiteral("SEBEBİ")).font(bold);
    b.text(sx + 2700, y + 260, QStringLiteral("TARİHİ")).font(bold);
    // One entry per reason for leaving: label, mark with its field name, date with its field name.
    // A null name for the date means that this reason has none on the form, and the loop then
    // skips it.
    const QList<std::tuple<QString, QString, const char *, QDate, const char *>> leaving{
        {QStringLiteral("MEZUN OLDU"), f.MEZUN, "RPT:MEZUN", f.MEZTAR, "RPT:MEZTAR"},
        {QStringLiteral("KAYDINI DONDURDU"), f.DONDUR, "RPT:DONDUR", {}, nullptr},
        {QStringLiteral("İLİŞİĞİ KESİLDİ"), f.SIL, "RPT:SIL", f.KSTAR, "RPT:KSTAR"},
        {QStringLiteral("KENDİ İSTEĞİ İLE KAYIT ALDI"), f.SIL1, "RPT:SIL1", {}, nullptr}};
    for (int i = 0; i < leaving.size(); ++i) {
        const auto &[text, m, field, date, dateField] = leaving.at(i);
        const double ry = y + 460 + i * 220;
        label(sx, ry, text);
        box(sx + 2100, ry, m, field);
        if (dateField)
            named(sx + 2600, ry, dateText(date), dateField, 1000);
    }
    label(sx, y + 1400, QStringLiteral("AZAMİ ÖĞRENİM SÜRESİNİ TAMAMLADI"));
    label(sx, y + 1580, QStringLiteral("BİR YIL DAHA"));
    label(sx, y + 1760, QStringLiteral("ÖĞRENCİLİK HAKKI VARDIR"));
    // This box and the one below are drawn empty, as MilitaryForm carries no mark for them.
    b.frame(sx + 2100, y + 1760, 160, 160);
    label(sx, y + 1940, QStringLiteral("ÖĞRENCİLİK HAKKI YOKTUR"));
    b.frame(sx + 2100, y + 1940, 160, 160);
    label(sx, y + 2160, QStringLiteral("(Öğrencilik hakkı vardır seçeneği işaretlendiği "));
    label(sx, y + 2300, QStringLiteral("takdirde yeni azami öğrencilik süresi sonu notlar"));
    label(sx, y + 2440, QStringLiteral("hanesinde açıklanacaktır)"));
    label(tx, y + 2860, QStringLiteral("NOTLAR:")).bold();

    // Addresses.
    y = 6860;
    b.frame(0, y, width, 1100);
    label(60, y + 60, QStringLiteral("YÜKÜMLÜNÜN ADRESİ:")).bold();
    named(2000, y + 60, f.ADR1, "RPT:ADR1", 2600, 22);
    named(2000, y + 240, f.ADR2, "RPT:ADR2", 2600, 22);
    named(2000, y + 420, f.SEMTILCE, "RPT:SEMTILCE", 1600, 15);
    named(3700, y + 420, f.PKOD, "RPT:PKOD", 700, 5);
    named(4500, y + 420, f.MEMILAD, "RPT:MEMILAD", 1600, 15);
    label(60, y + 700, QStringLiteral("SABİT (AİLE) ADRESİ:")).bold();

    y = 8020;
    label(60, y, QStringLiteral("(*) ÖĞRENCİLİĞİNİN TANINDIĞINA DAİR MEB. YAZISININ"));
    label(4300, y, QStringLiteral("TARİHİ:"));
    label(5900, y, QStringLiteral("SAYISI:"));
    label(60, y + 200, QStringLiteral("(*) Yalnız Yurtdışı Öğrenci Durum Belgeleri için doldurulacaktır."));
    label(60, y + 500, QStringLiteral("BELGENİN TANZİM TARİHİ :"));
    named(2100, y + 500, dateText(f.TARIH), "RPT:TARIH", 1200);
    label(60, y + 700, QStringLiteral("BELGENİN SAYISI :"));
    // The signature block runs from 3550 to 7700, the right edge of the form, in a larger type
    // that may shrink from 10 to 8.5 to fit a long name.
    b.text(3550, y + 1000, f.SEKRETER).font(sign).box(4150).center().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SEKRETER"));
    b.text(3550, y + 1230, f.YETKILI).font(sign).box(4150).center().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:YETKILI"));
    label(60, y + 1800, QStringLiteral("4-23"));
    // Stands at 10070, the lowest text of the page, within the band's height of 10385. Anything
    // added below has to fit in what is left.
    b.text(0, y + 2050, QStringLiteral("HİZMETE ÖZEL")).font(bold).box(width).center();
    return b;
}

// ---------------------------------------------------------------- the window and the run

namespace {

// Shared by both windows; the flag changes nothing but the wording of the province option. Each
// option has the same text as value and caption, and choiceOf compares that text.
QList<report::Field> selectionFields(bool letter)
{
    using report::Field;
    const QString province = QString::fromUtf16(letter ? militaryByProvinceLetter : militaryByProvince);
    return {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"),
                      {{QString::fromUtf16(militaryByDepartment), QString::fromUtf16(militaryByDepartment)},
                       {province, province},
                       {QString::fromUtf16(militaryByBirthYear), QString::fromUtf16(militaryByBirthYear)},
                       {QString::fromUtf16(militaryByNumber), QString::fromUtf16(militaryByNumber)}})
            .initially([](Context &) { return QVariant(QString::fromUtf16(militaryByNumber)); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz"), 11),
        Field::text(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4),
        Field::check(QStringLiteral("MZAY"), QStringLiteral("Mezun/Ayrılanlar'da Ara")),
        Field::text(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1),
        Field::option(QStringLiteral("SCR:SEC"), QStringLiteral("Belge Veren Birim"),
                      {{QStringLiteral("1:Öğr.İşl."), 1}, {QStringLiteral("2:Birimler"), 2}})
            .initially([](Context &) { return QVariant(2); }),
    };
}

const QStringList selectionNotes{QStringLiteral("Not:Sınıf ve Askerlik Şubesini boş geçerseniz"),
                                 QStringLiteral("tüm kayıtları, dolu ise istenen kayıtları görebilirsiniz.")};

// Runs the selection's one query and hands every row to `print`.
db::Status eachStudent(report::ReportRun &run, const std::function<void(const db::Record &)> &print)
{
    Context &c = run.ctx;
    // A refused selection is reported through the run and ends with success, because the status
    // speaks of the database and nothing failed there. The same test stands in militaryQuery,
    // whose empty result below can therefore mean just the unit rule.
    if (const QString msg = militaryCheck(c, run.values, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const std::optional<MilitaryQuery> q = militaryQuery(c, run.values);
    if (!q)
        return db::Status::success(); // another unit's student: nothing is read
    // The preparatory class "H" is selected as class 0, and the field shows the 0 it used.
    if (q->choice != MilitaryChoice::Number && value(run.values, "SCR:OGRSNF").trimmed().toUpper() == u"H")
        run.setField(QStringLiteral("SCR:OGRSNF"), QStringLiteral("0"));
    // Each row is counted and printed as it is read, so pages finished before a read error have
    // already gone to the output.
    return readMilitaryStudents(c, *q, [&](const db::Record &row) {
        run.step();
        run.countPerson();
        print(row);
    });
}

// Value 1 is the office. Anything else, a missing value included, which converts to 0, counts as
// the unit.
Issuer issuerOf(const report::Values &v)
{
    return v.value(QStringLiteral("SCR:SEC")).toInt() == 1 ? Issuer::Office : Issuer::Unit;
}

// Everything that is the same for all pages is fetched before the first student. Taking the date
// once gives a run that passes midnight the same date on all its forms.
db::Status buildForms(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    MilitaryTables t;
    if (const db::Status st = readMilitaryTables(run.ctx, &t); !st.ok())
        return st;
    const Issuer issuer = issuerOf(run.values);
    const int workingYear = run.ctx.scr.AKTYIL;
    const QDate today = run.ctx.clock.today();
    return eachStudent(run, [&](const db::Record &s) { run.out.print(militaryFormBand(fillMilitaryForm(t, issuer, workingYear, today, s))); });
}

} // namespace

// The check is set as a hook so that the window can use it, and eachStudent applies it again
// before reading.
report::ReportDef askerFrmDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("ASKERFRM");
    def.caption = QStringLiteral("DÖKÜM EKRANI");
    def.title = QStringLiteral("Askerlik Belgesi");
    def.paper.choice = true;
    def.fields = selectionFields(false);
    def.notes = selectionNotes;
    def.hooks.check = militaryCheck;
    def.hooks.build = buildForms;
    return def;
}

void ASKERFRM(Context &c) { report::runReportWindow(c, askerFrmDef()); }

// ---------------------------------------------------------------- the cover letter

CoverLetter fillCoverLetter(const Settings &s, const MilitaryTables &t, Issuer issuer, int letterUnit, const QDate &today,
                            const db::Record &student)
{
    // The unit of the letterhead is chosen by the caller, buildLetters; the student's own unit
    // code serves just for the place line. Like the form, the letter is filled without a query for
    // the tables.
    CoverLetter l;
    const StudentNumber n = StudentNumber::fromRecord(student);
    const UnitRow unit = t.unit(letterUnit);
    // The office's letter has a fixed heading and leaves the second heading line and the number
    // blank. Its signatory comes from unit 0, or stays empty when that row is missing.
    if (issuer == Issuer::Office) {
        l.BIRADI = QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI");
        const UnitRow office = t.unit(0);
        l.SEKRETER = office.found ? office.secretary : QString();
        l.YETKILI = QStringLiteral("Öğrenci İşleri Daire Başkanı V.");
    } else {
        l.BIRADI = unit.name;
        // Type F is the one told apart; every other type, and an unknown unit too, gets the
        // wording for a Yüksekokul. The title and the sentence below follow the same split.
        l.BASLIK = unit.type == u"F" ? QStringLiteral("FAKÜLTE SEKRETERLİĞİ") : QStringLiteral("YÜKSEKOKUL SEKRETERLİĞİ");
        l.SAYI = unit.number;
        l.SEKRETER = unit.secretary;
        l.YETKILI = unit.type == u"F" ? QStringLiteral("Fakülte Sekreteri") : QStringLiteral("Yüksekokul Sekreteri");
    }
    // The cuts here match the character limits set in coverLetterBand: 60, 40 and 40. Widening a
    // field means changing both places.
    l.BIRADI = l.BIRADI.left(60);
    l.SAYI = l.SAYI.left(40);
    l.SEKRETER = l.SEKRETER.left(40);
    l.TARIH = today;
    l.SEHIR = placeLine(s, n.BIRKOD);
    // The fixed ending takes 29 of the 60 characters, so a branch name of up to 31 leaves it
    // whole; a longer one cuts off its last letters.
    l.ASKSUBAD = (student.text(QStringLiteral("ASKSUBAD")) + QStringLiteral(" ASKERLİK ŞUBESİ BAŞKANLIĞINA")).left(60);
    // The same two characters by which the province run joins ILLER1, so a letter of that run
    // names the province it was selected by.
    l.ILAD = t.province(student.text(QStringLiteral("ASKSUB")).left(2)).left(30);
    const QString name = (student.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + student.text(QStringLiteral("OGRSOY"))).left(33);
    // The sentence speaks for the student's unit even when the office signs, which is why the unit
    // is looked up before the two cases part.
    const QString word = unit.type == u"F" ? QStringLiteral("Fakültemiz") : QStringLiteral("Yüksekokulumuz");
    // Ten blanks indent the first line of the paragraph. The class goes through classDigit because
    // it is stored as a number, with 0 for the preparatory class.
    l.TEXT = QString(10, QLatin1Char(' ')) + word + QStringLiteral("  ") + classDigit(int(student.integer(QStringLiteral("OGRSNF")))) +
             QStringLiteral(".sınıf öğrencilerinden ") + n.text() + QStringLiteral(" numaralı ") + name +
             QStringLiteral(" 'a ait EK-C2 Öğrenci Durum Belgesi düzenlenerek ilişikte gönderilmiştir.");
    l.BILGI = QStringLiteral("           Bilgilerinizi rica ederim.");
    return l;
}

// Same division as for the form: the texts come finished and are just placed. The settings are
// needed for the emblem alone.
Band coverLetterBand(const Settings &s, const CoverLetter &l)
{
    constexpr double colX = 1100, colW = 5000;
    const Font big(family, 14, true);
    const Font bold(family, 10, true);
    const Font normal(family, 10);
    Band b(9700);
    b.newPageAfter();
    // The column runs from 1100 to 6100 with its middle at 3600; an emblem 700 wide starts at 3250
    // to stand centred on it.
    b.image(colX + colW / 2 - 350, 333, 700, 560, report::emblem(s));
    b.text(colX, 990, QStringLiteral("T.C.")).font(big).box(colW).center();
    b.text(colX, 1292, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(big).box(colW).center();
    // The lines of 60 characters are centred on the column over the width they need.
    constexpr double wideX = colX + colW / 2 - 3125, wideW = 6250;
    // Runs from 475 to 6725 and so keeps the middle at 3600, in line with the narrower headings
    // above and below.
    b.text(wideX, 1625, l.BIRADI).font(bold).box(wideW).center().chars(60).shrinkTo(9).name(QStringLiteral("RPT:BIRADI"));
    b.text(colX, 1865, l.BASLIK).font(bold).box(colW).center().chars(25).name(QStringLiteral("RPT:BASLIK"));
    b.text(colX, 2115, l.SEHIR).font(bold).box(colW).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    b.text(500, 2604, QStringLiteral("Sayı : ")).font(normal);
    b.text(1000, 2604, l.SAYI).font(normal).box(4150).chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SAYI"));
    b.text(5300, 2604, QStringLiteral("Tarih : ")).font(normal);
    b.text(6000, 2604, dateText(l.TARIH)).font(normal).box(1200).name(QStringLiteral("RPT:TARIH"));
    b.text(500, 2792, QStringLiteral("Konu : EK-C2 Öğrenci Durum Belgesi")).font(normal);
    b.text(wideX, 3479, l.ASKSUBAD).font(bold).box(wideW).center().chars(60).shrinkTo(9).name(QStringLiteral("RPT:ASKSUBAD"));
    // Starts at the middle of the column and is not centred, which sets the province to the right
    // beneath the addressee.
    b.text(colX + colW / 2, 3729, l.ILAD).font(bold).box(3150).chars(30).shrinkTo(9).name(QStringLiteral("RPT:ILAD"));
    // The one text that wraps. The closing line stands at a fixed 4802, so the paragraph has 427
    // of height before it would run into it.
    b.text(700, 4375, l.TEXT).font(normal).box(6146).wrap().chars(500).name(QStringLiteral("RPT:TEXT"));
    b.text(700, 4802, l.BILGI).font(normal).box(5200).chars(50).shrinkTo(8.5).name(QStringLiteral("RPT:BILGI"));
    // Name and title are set to the right in boxes of the same place and width, so that both end
    // at 7100.
    b.text(2950, 5542, l.SEKRETER).font(bold).box(4150).right().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:SEKRETER"));
    b.text(2950, 5802, l.YETKILI).font(bold).box(4150).right().chars(40).shrinkTo(8.5).name(QStringLiteral("RPT:YETKILI"));
    b.text(500, 9490, QStringLiteral("EKİ:1")).font(normal);
    return b;
}

// 2794 is 11 times 254, so the two sides are 11 and 8.5 inches, in a unit that counts 254 to the
// inch.
report::Paper coverLetterPaper() { return report::Paper::custom(2794, 8.5 * 254); }

namespace {

db::Status buildLetters(report::ReportRun &run)
{
    // An A4 layout, as the forms: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    MilitaryTables t;
    if (const db::Status st = readMilitaryTables(run.ctx, &t); !st.ok())
        return st;
    const Issuer issuer = issuerOf(run.values);
    const QDate today = run.ctx.clock.today();
    // Settled once for the run, since the choice can't change from one student to the next.
    const bool province = choiceOf(run.values) == MilitaryChoice::Province;
    return eachStudent(run, [&](const db::Record &s) {
        // The letterhead: the student's own unit in the province run, else the unit of
        // the department's equivalence code.
        const StudentNumber n = StudentNumber::fromRecord(s);
        const QString code = t.equivalence(n.BIRKOD, n.BOLKOD);
        const int unit = province ? n.BIRKOD : (code.trimmed().isEmpty() ? -1 : int(codeNumber(code.left(2))));
        run.out.print(coverLetterBand(run.ctx.settings, fillCoverLetter(run.ctx.settings, t, issuer, unit, today, s)));
    });
}

} // namespace

// Built like the form's definition, with the letter's province option, its own continuous paper
// and buildLetters as the differences that matter; notes and check are the same.
report::ReportDef ustYaziDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("USTYAZI");
    def.caption = QStringLiteral("DÖKÜM EKRANI");
    def.title = QStringLiteral("ASKERLİK ÜST YAZI DÖKÜMÜ");
    def.paper.choice = true;
    def.paper.continuous = coverLetterPaper();
    def.fields = selectionFields(true);
    def.notes = selectionNotes;
    def.hooks.check = militaryCheck;
    def.hooks.build = buildLetters;
    return def;
}

void USTYAZI(Context &c) { report::runReportWindow(c, ustYaziDef()); }

} // namespace ogris::certificates
