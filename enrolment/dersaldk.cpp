/*
 * Prints a course registration form for one student, or for each student of a department, for a
 * given year and term. The window's values pass through check, and build calls it again before
 * reading. build then runs two queries with the same student condition, one for the students and
 * one for their courses, and joins them in memory by packed student number. While printing, one
 * Header is refilled for each student and read by the page header callback, so it must be filled
 * before that student's page begins.
 */
#include "enrolment/dersaldk.h"

#include "db/text.h"
#include "enrolment/courseforms.h"
#include "grading/gradetypes.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"
#include "report/listcommon.h"

#include <QHash>

namespace ogris::enrolment {

namespace {

using report::Band;
using report::Font;
namespace cf = courseforms;

// One course row with its texts already trimmed and cut. The letter in ilkdur also decides whether
// the credit counts in the total.
struct Line {
    QString derskod, dersad, ilkdur, statu;
    Decimal kredi;
};

// The list of lines may stay empty; the form is then printed without course rows and with a total
// of zero.
struct Student {
    StudentNumber no;
    QString ad, soyad;
    QList<Line> lines;
};

// The first five values are set once for the run; ad and ogrno change with each student.
struct Header {
    QString tarih, yil, donem, biradi, boladi, ad, ogrno;
};

// Column positions of the course lines: the name's column holds its 40 characters, the
// status columns their whole headings.
constexpr double xName = 1150, xStatus = 4900, xKind = 5750, xCredit = 6650;
// The name and surname the form prints: 14 and 16 characters with a blank between.
constexpr int nameChars = 31;

// Reads the Header at the moment a page begins, so a form that runs over to a second page repeats
// the same student's details. The boxes on the right are sized from width and so follow the paper
// chosen.
Band pageTop(const Settings &s, const Header &h, double width)
{
    Band b(2250);
    cf::universityTop(b, s, width);
    const Font label = Font::arial(9, true), value = Font::arial(9);
    b.text(width - 1900, 230, QStringLiteral("Tarih:")).font(label);
    b.text(width - 1300, 230, h.tarih).font(value).name(QStringLiteral("RPT:TARIH"));
    b.text(0, 520, QStringLiteral("Ders Alma Formu")).font(Font::times(12, true)).box(width).center();
    b.text(0, 760, h.yil + QLatin1Char(' ') + h.donem).font(label).box(width).center().name(QStringLiteral("RPT:DONEM"));
    b.text(0, 1050, QStringLiteral("ÖĞRENCİNİN")).font(label);
    b.text(0, 1270, QStringLiteral("ADI")).font(label);
    b.text(1100, 1270, h.ad).font(value).box(2880).chars(nameChars).shrinkTo(8).name(QStringLiteral("RPT:ADI"));
    b.text(4000, 1270, QStringLiteral("OKULU")).font(label);
    b.text(4800, 1270, h.biradi).font(value).box(width - 4800).chars(40).shrinkTo(7).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, 1490, QStringLiteral("NUMARASI")).font(label);
    b.text(1100, 1490, h.ogrno).font(value).name(QStringLiteral("RPT:OGRNO"));
    b.text(4000, 1490, QStringLiteral("BÖLÜMÜ")).font(label);
    b.text(4800, 1490, h.boladi).font(value).box(width - 4800).chars(40).shrinkTo(7).name(QStringLiteral("RPT:BOLADI"));
    // Base of the heading row, with a rule 30 above it and another 250 below. The lower rule at
    // 2100 leaves 150 before the band ends at 2250.
    const double y = 1850;
    b.hline(0, y - 30, width);
    b.text(0, y, QStringLiteral("DERSİN KODU")).font(label);
    b.text(xName, y, QStringLiteral("DERSİN ADI")).font(label);
    // The box stops 50 short of the next column, which leaves 800 for this heading: 5750 - 4900 -
    // 50.
    b.text(xStatus, y, QStringLiteral("Kayıt Durumu")).font(Font::arial(8, true)).box(xKind - xStatus - 50);
    b.text(xKind, y, QStringLiteral("Dersin Statüsü")).font(Font::arial(8, true)).box(xCredit - xKind - 50);
    b.text(xCredit, y, QStringLiteral("Kredisi")).font(label).box(width - xCredit);
    b.hline(0, y + 250, width);
    return b;
}

Band courseLine(const Line &l, double width)
{
    // The vertical rules are as tall as the band, so the lines of successive courses join into one
    // unbroken grid. A change of the height must be made in both places.
    Band b(250);
    const Font value = Font::arial(9);
    b.text(0, 20, l.derskod).font(value).name(QStringLiteral("RPT:DERSKOD"));
    // The name has 3690 to fit in (4900 - 1150 - 60) and may shrink to 7.5 points before it would
    // need more.
    b.text(xName, 20, l.dersad).font(value).box(xStatus - xName - 60).chars(40).shrinkTo(7.5).name(QStringLiteral("RPT:DERSAD"));
    b.text(xStatus, 20, l.ilkdur).font(value).box(xKind - xStatus).center().name(QStringLiteral("RPT:ILKDUR"));
    b.text(xKind, 20, l.statu).font(value).box(xCredit - xKind).center().name(QStringLiteral("RPT:STATU"));
    b.text(xCredit, 20, report::picture(l.kredi, u"n5.2")).font(value).box(width - xCredit - 60).right().name(QStringLiteral("RPT:KREDI"));
    // The inner rules stand 50 left of their column's text, at 1100, 4850, 5700 and 6600.
    for (const double x : {0.0, xName - 50, xStatus - 50, xKind - 50, xCredit - 50, width})
        b.vline(x, 0, 250, 4);
    b.hline(0, 248, width, 4);
    return b;
}

// The height of 2300 is also the space build asks for before printing this band; the two must
// change together.
Band closing(const Header &h, const Decimal &total, double width)
{
    Band b(2300);
    const Font label = Font::arial(9, true), value = Font::arial(9), note = Font::arial(8);
    b.text(xKind - 400, 60, QStringLiteral("Toplam Kredi")).font(label);
    b.text(xCredit, 60, report::picture(total, u"n5.2")).font(label).box(width - xCredit - 60).right().name(QStringLiteral("RPT:TOPLAM"));
    b.text(0, 380, QStringLiteral("Kayıt Durumu : [I]:İlk Defa, [D]:Devamsız,[U]:Uyg.Başarısız,[Y]:Yükseltme,[M]:Muaf")).font(note).box(width);
    b.text(0, 750, QStringLiteral("Öğrencinin Adı, Soyadı ve İmzası")).font(label);
    b.text(0, 970, h.ad).font(value).box(3500).chars(nameChars).name(QStringLiteral("RPT:OGRADSOYAD"));
    b.text(4000, 750, QStringLiteral("DANIŞMANIN:")).font(label);
    const QStringList captions{QStringLiteral("Sicilno"), QStringLiteral("Ünvanı"), QStringLiteral("Adı ve Soyadı"), QStringLiteral("İmzası")};
    const QStringList names{QStringLiteral("RPT:DSICILNO"), QStringLiteral("RPT:DUNVAN"), QStringLiteral("RPT:DADSOYAD"), QString()};
    // Captions and names are paired by index, so both lists need the same length. The rows fall at
    // 970, 1190, 1410 and 1630. The values are empty texts: the form leaves the adviser's details
    // blank.
    for (int i = 0; i < captions.size(); ++i) {
        b.text(4000, 970 + i * 220, captions[i]).font(value);
        b.text(5300, 970 + i * 220, QString()).font(value).box(width - 5300).name(names[i]);
    }
    return b;
}

// An unknown term gives an empty text, and the heading then shows the year alone.
QString termName(int term)
{
    switch (term) {
    case 1: return QStringLiteral("GÜZ");
    case 2: return QStringLiteral("BAHAR");
    case 3: return QStringLiteral("YAZ");
    default: return {};
    }
}

// Both the window's hook and build use this, so a rule added here holds for both. The focus
// pointer is written first and must not be null. An empty or non-numeric year or term reads as 0
// and is refused.
QString check(Context &c, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:BILGI");
    if (v.value(QStringLiteral("SCR:AKTYIL")).toInt() == 0 || v.value(QStringLiteral("SCR:DONEM")).toInt() == 0)
        return cf::emptyFieldsText();
    // The false means that a four-digit code is not looked up; a code without a department row
    // passes here.
    return cf::codeMessage(c, v, false);
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    QString focus;
    // A refusal is no database error: the message goes to the run and the default status is
    // returned.
    if (const QString msg = check(c, v, &focus); !msg.isEmpty()) {
        run.refuse(msg);
        return {};
    }
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const bool departmentRun = cf::isDepartmentRun(v);
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    // Unit and department as four digits: "0512" is taken as typed, while "20150512007" gives its
    // characters 5 to 8, again "0512".
    const QString bbkk = departmentRun ? typed.left(4) : typed.mid(4, 4);

    // Both queries below use this condition and these binds, so it may name only columns of K, and
    // each added question mark needs its value appended in the same order.
    QString where;
    QVariantList binds;
    // A department run takes only students whose OGRSTA is "K", and one class if a class was
    // typed. A run by number prints the student whatever those columns hold.
    if (departmentRun) {
        where = QStringLiteral(" WHERE K.BIRKOD = ? AND K.BOLKOD = ?");
        binds << bbkk.left(2).toInt() << bbkk.mid(2, 2).toInt();
        if (const int snf = v.value(QStringLiteral("SCR:OGRSNF")).toInt(); snf != 0) {
            where += QStringLiteral(" AND K.OGRSNF = ?");
            binds << snf;
        }
        where += QStringLiteral(" AND K.OGRSTA = ?");
        binds << QStringLiteral("K");
    } else {
        const StudentNumber n = StudentNumber::fromTextLenient(typed);
        where = QStringLiteral(" WHERE ") + StudentNumber::condition(u"K");
        binds << n.KAYYIL << n.BIRKOD << n.BOLKOD << n.SIRNUM;
    }
    // For a user with a unit, a student or department of another unit matches no row, so no form
    // is printed.
    if (c.kul.BIRKODU > 0) {
        where += QStringLiteral(" AND K.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }

    QList<Student> list;
    // Maps a packed number to a position in the list. Positions stay valid while the list grows,
    // which pointers to its elements would not.
    QHash<qint64, int> at;
    db::Status st;
    {
        // The order here is the order of the printed forms. The block closes this cursor before
        // the second query is opened.
        db::Cursor cur = c.db->query(QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY FROM ogr.KIMLIK1 K") + where
                                         + QStringLiteral(" ORDER BY K.KAYYIL, K.SIRNUM"),
                                     binds);
        while ((st = cur.next()).ok()) {
            Student s;
            s.no = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            s.ad = rtrim(cur.value(4).toString()).left(14);
            s.soyad = rtrim(cur.value(5).toString()).left(16);
            // Must come before the append, because the size at this moment is the index the
            // student is about to get.
            at.insert(s.no.packed(), int(list.size()));
            list << s;
        }
        if (st.code != db::NoMoreRows)
            return st;
    }
    // The course rows of the term with their offers and catalogue types, for every student at once.
    {
        QVariantList b = binds;
        // Year and term are added to a copy, last, because their conditions follow the shared one
        // in the query text.
        b << year << term;
        // The left joins keep a course that has no offer or catalogue row. Sorting by course code
        // alone is enough: rows are handed out to their students in that order, so each form lists
        // its courses by code.
        db::Cursor cur = c.db->query(
            QStringLiteral("SELECT D.KAYYIL, D.BIRKOD, D.BOLKOD, D.SIRNUM, D.DBIRKOD, D.DBOLKOD, D.DKOD, D.ILKDUR, O.DERSAD, O.DERSKRE, C.TIPI"
                           " FROM ogr.KIMLIK1 K"
                           " JOIN ogr.DERSALMA1 D ON D.KAYYIL = K.KAYYIL AND D.BIRKOD = K.BIRKOD AND D.BOLKOD = K.BOLKOD AND D.SIRNUM = K.SIRNUM"
                           " LEFT JOIN ogr.DONDERSLER1 O ON O.DBIRKOD = D.DBIRKOD AND O.DBOLKOD = D.DBOLKOD AND O.DKOD = D.DKOD"
                           " AND O.AKTYIL = D.AKTYIL AND O.DONEM = D.DONEM"
                           " LEFT JOIN ogr.DERSLER1 C ON C.DBIRKOD = D.DBIRKOD AND C.DBOLKOD = D.DBOLKOD AND C.DKOD = D.DKOD")
                + where + QStringLiteral(" AND D.AKTYIL = ? AND D.DONEM = ? ORDER BY D.DBIRKOD, D.DBOLKOD, D.DKOD"),
            b);
        while ((st = cur.next()).ok()) {
            const StudentNumber no{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            const auto it = at.constFind(no.packed());
            // The students were read by an earlier query, so a course row may belong to someone
            // who was not in that result; it is skipped.
            if (it == at.constEnd())
                continue;
            Line l;
            // Parts 5, 12 and 101 give "0512101".
            l.derskod = report::zeroPadded(cur.value(4).toInt(), 2) + report::zeroPadded(cur.value(5).toInt(), 2) + report::zeroPadded(cur.value(6).toInt(), 3);
            l.ilkdur = rtrim(cur.value(7).toString()).left(1);
            // A course missing from the term's offer prints a blank name and no credit.
            l.dersad = rtrim(cur.value(8).toString()).left(40);
            // Rounded before it is added up, so the total equals the sum of the printed credits.
            l.kredi = cur.value(9).isNull() ? Decimal() : Decimal::fromString(cur.value(9).toString()).rounded(2);
            // Only type 1 prints Z; another type, a null or a missing catalogue row prints S.
            l.statu = !cur.value(10).isNull() && cur.value(10).toInt() == 1 ? QStringLiteral("Z") : QStringLiteral("S");
            list[*it].lines << l;
        }
        if (st.code != db::NoMoreRows)
            return st;
    }

    Header h;
    h.tarih = c.clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    h.yil = QString::number(year);
    h.donem = termName(term);
    // Looked up once, since the students of a run share one unit and department.
    h.biradi = biradibul(c, bbkk.left(2)).trimmed();
    h.boladi = boladibul(c, bbkk.left(2), bbkk.mid(2, 2)).trimmed();
    const double width = run.out.printArea().width();
    // The callback holds h by reference to see each student's values. As h is local, the callback
    // has to be removed before build returns; a new return placed below this line must do the
    // same.
    run.out.setPageHeader([&c, &h, width](int) { return pageTop(c.settings, h, width); });
    for (const Student &s : list) {
        // Asked between students, so a form that has been started is printed to its end.
        if (!run.out.wantsMore())
            break;
        h.ogrno = s.no.text();
        h.ad = s.ad + QLatin1Char(' ') + s.soyad;
        run.countPerson();
        // A band of height 1 that forces a new page. It gives a student without courses a page
        // too, and must follow the filling of h, which the page header reads.
        Band start(1);
        start.newPageBefore();
        run.out.print(start);
        Decimal total;
        for (const Line &l : s.lines) {
            // A course marked Y is printed but not counted: credits of 3, 4 with Y, and 2 give a
            // total of 5.
            if (l.ilkdur != u"Y")
                total += l.kredi;
            run.out.print(courseLine(l, width));
            run.step();
        }
        // Keeps the total and the signature part together on one page instead of splitting them at
        // its end.
        run.out.ensureSpace(2300);
        run.out.print(closing(h, total, width));
        run.out.endPage();
    }
    run.out.setPageHeader({}); // the header's values end with the run
    return {};
}

} // namespace

report::ReportDef dersaldkDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("DERSALDK");
    def.title = QStringLiteral("DERSALMA FORMU DÖKÜMÜ");
    def.paper.choice = true;
    // The names given here are the keys that check and build read. The choice uses the constants
    // isDepartmentRun compares with, so caption and test cannot drift apart. The year is not
    // required by the field itself, which leaves an empty one to check. The class starts at 0,
    // which build takes as every class.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"),
                      {{cf::byDepartment, cf::byDepartment}, {cf::byNumber, cf::byNumber}})
            .initially([](Context &) { return QVariant(cf::byNumber); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
        report::termField(),
        Field::number(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1).initially([](Context &) { return QVariant(0); }),
    };
    def.notes = {QStringLiteral("Not:Sınıfı boş geçerseniz tüm kayıtları görebilirsiniz.")};
    def.hooks.check = check;
    def.hooks.build = build;
    return def;
}

void DERSALDK(Context &c) { report::runReportWindow(c, dersaldkDef()); }

} // namespace ogris::enrolment
