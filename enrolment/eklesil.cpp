/*
 * Prints one add/drop sheet per student: the chosen courses, an empty table for additions, and
 * room for signatures. The run covers either one student number or the departments that share an
 * equivalence code. build() turns the request into groups of SQL conditions, then for each group
 * reads the advisers, a slice of students and their choices. Students and choices come from
 * separate queries in the same order and are merged, so their sort orders and the comparison
 * between them must change together. The page top is drawn from a shared Header, which has to be
 * filled before a student's page starts. Staff names are first asked for by number, then read once
 * per slice, and only then printed.
 */
#include "enrolment/eklesil.h"

#include "db/rows.h"
#include "db/text.h"
#include "enrolment/courseforms.h"
#include "grading/gradetypes.h"
#include "keys/keys.h"
#include "lookups.h"
#include "report/pictures.h"
#include "report/listcommon.h"

#include <QHash>

#include <memory>
#include <optional>

namespace ogris::enrolment {

namespace {

using report::Band;
using report::Font;
namespace cf = courseforms;

// One course choice, with its texts already padded or cut for printing. hoca stays empty until the
// slice's staff names have been read; sicil is the number it is found by.
struct Choice {
    QString derskod, dersad, durum, sube, hoca;
    Decimal kredi;
    qint64 sicil = 0;
};

// One student of the slice in hand. adviser is a staff number, 0 when no web user row was found
// for the student.
struct Student {
    StudentNumber no;
    QString ad, soyad;
    qint64 adviser = 0;
    QList<Choice> choices;
};

// What the page top of the student in hand shows.
struct Header {
    // City, name, surname and number change with each student; the other values are set once and
    // hold for the whole run.
    QString sehir, yil, donem, tarih, ad, soyad, ogrno, biradi, boladi;
};

// Builds a new band on each call, so it shows what the header holds at that moment. Positions on
// the right are taken from the width: the date sits 1300 before the edge, and the school and
// department names get what remains after 4800.
Band pageTop(const Settings &s, const Header &h, double width)
{
    Band b(2380);
    cf::universityTop(b, s, width);
    const Font label = Font::arial(9, true), value = Font::arial(9);
    b.text(0, 440, h.sehir).font(Font::times(11, true)).box(width).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    b.text(0, 680, QStringLiteral("Ekle - Sil Listesi")).font(Font::times(12, true)).box(width).center();
    b.text(width - 1900, 680, QStringLiteral("Tarih:")).font(label);
    b.text(width - 1300, 680, h.tarih).font(value).name(QStringLiteral("RPT:TARIH"));
    b.text(0, 1000, QStringLiteral("ÖĞRENCİNİN")).font(label);
    b.text(1500, 1000, h.yil).font(label).name(QStringLiteral("RPT:YIL"));
    b.text(2100, 1000, h.donem).font(label).name(QStringLiteral("RPT:DONEM"));
    b.text(0, 1220, QStringLiteral("ADI")).font(label);
    b.text(1000, 1220, h.ad).font(value).box(1500).chars(14).name(QStringLiteral("RPT:OGRADI"));
    b.text(2450, 1220, h.soyad).font(value).box(1500).chars(16).shrinkTo(8).name(QStringLiteral("RPT:OGRSOY"));
    b.text(4000, 1220, QStringLiteral("OKULU")).font(label);
    b.text(4800, 1220, h.biradi).font(value).box(width - 4800).chars(40).shrinkTo(7).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, 1440, QStringLiteral("NUMARASI")).font(label);
    b.text(1000, 1440, h.ogrno).font(value).name(QStringLiteral("RPT:OGRNO"));
    b.text(4000, 1440, QStringLiteral("BÖLÜMÜ")).font(label);
    b.text(4800, 1440, h.boladi).font(value).box(width - 4800).chars(40).shrinkTo(7).name(QStringLiteral("RPT:BOLADI"));
    b.text(0, 1780, QStringLiteral("TABLO 1")).font(label);
    // The column heads stand between rules at 2000 and 2280. Their horizontal positions belong
    // with those in choiceLine(): a column moved here must be moved there too.
    const double y = 2030;
    b.hline(0, y - 30, width);
    b.text(0, y, QStringLiteral("DERSİN KODU")).font(label);
    b.text(1050, y, QStringLiteral("Şube")).font(label);
    b.text(1650, y, QStringLiteral("DERSİN ADI")).font(label);
    b.text(4750, y, QStringLiteral("Kredi")).font(label);
    b.text(5400, y, QStringLiteral("SİL ALANI")).font(label);
    b.text(6150, y, QStringLiteral("Derse Kayıt Durumu")).font(label).box(width - 6150);
    b.hline(0, y + 250, width);
    return b;
}

// Used both in the empty layout and in the values of each printed row, so the box shows the same
// word in both.
const QString sil = QStringLiteral("SİL");

// A choice line without its texts; printRow() gives each line its own, in this order:
// code, section, name, teacher, credit, the "SİL" box's word, status.
Band choiceLine(double width)
{
    // The empty texts only reserve places. Frame and rule take no value, so seven texts meet seven
    // values in build(); adding or moving a text here means changing that list as well. The
    // teacher's name goes below the course name, at 210.
    Band b(430);
    const Font value = Font::arial(9);
    b.text(0, 20, QString()).font(value).name(QStringLiteral("RPT:DERSKOD"));
    b.text(1050, 20, QString()).font(value).name(QStringLiteral("RPT:SUBE"));
    b.text(1650, 20, QString()).font(value).box(3050).chars(40).shrinkTo(6.5).name(QStringLiteral("RPT:DERSAD"));
    b.text(1650, 210, QString()).font(Font::arial(8)).box(3050).chars(40).shrinkTo(6.5).name(QStringLiteral("RPT:HOCA"));
    // Right-aligned in a box from 4550 to 5150, so the credits line up below their heading, which
    // starts at 4750.
    b.text(4550, 20, QString()).font(value).box(600).right().name(QStringLiteral("RPT:KREDI"));
    b.frame(5450, 30, 600, 300);
    b.text(5450, 60, sil).font(Font::arial(8)).box(600).center();
    b.text(6150, 20, QString()).font(value).box(width - 6150).center().name(QStringLiteral("RPT:DURUM"));
    b.hline(0, 420, width, 4);
    return b;
}

// Has a fixed height of 4150, the same figure that build() reserves before printing it. The
// positions below build on each other, so a taller table pushes the signatures and notes down and
// may need a greater height in both places.
Band pageFoot(const QString &adviser, double width)
{
    Band b(4150);
    const Font label = Font::arial(9, true), value = Font::arial(9), note = Font::arial(8);
    b.text(0, 100, QStringLiteral("TABLO 2")).font(label);
    const double top = 350, row = 260;
    b.text(0, top + 20, QStringLiteral("DERSİN KODU")).font(label);
    b.text(1650, top + 20, QStringLiteral("DERSİN ADI")).font(label);
    b.text(4750, top + 20, QStringLiteral("Kredi")).font(label);
    b.text(6150, top + 20, QStringLiteral("Derse Kayıt Durumu")).font(label).box(width - 6150);
    // Seven rules make six rows of 260: one for the headings and five empty ones to write in. They
    // run from 350 to 1910.
    for (int i = 0; i <= 6; ++i)
        b.hline(0, top + i * row, width, 6);
    // The first and last lines close the table at the sides; each is as long as the six rows
    // together, 1560.
    for (const double x : {0.0, 1600.0, 4700.0, 6100.0, width})
        b.vline(x, top, 6 * row, 6);
    // With these figures the signatures start at 2160 and the notes at 3060; the last note stands
    // at 3840, which leaves 310 below it.
    const double sign = top + 6 * row + 250;
    b.text(0, sign, QStringLiteral("Tarih :")).font(label);
    b.text(0, sign + 300, QStringLiteral("Öğrencinin İmzası")).font(label);
    b.text(4000, sign, QStringLiteral("Danışmanın ")).font(label);
    b.text(4000, sign + 220, QStringLiteral("Ünvanı,Adı Soyadı,İmzası")).font(label);
    b.text(4000, sign + 440, adviser).font(value).chars(45).box(width - 4000).shrinkTo(8).name(QStringLiteral("RPT:DANISMAN"));
    const double notes = sign + 900;
    b.text(0, notes,
           QStringLiteral("Açıklama : 1. Alınan dersler Tablo 1'de listelenmiştir. Almak istemediğiniz dersler için SİL alanına çarpı işareti koyunuz."))
        .font(note).box(width, 400).wrap();
    b.text(0, notes + 380, QStringLiteral("2. Her iki tablodaki Derse Kayıt Durumunu kontrol ederek varsa yanlışlıkları düzeltiniz.")).font(note).box(width);
    b.text(0, notes + 580, QStringLiteral("Derse Kayıt Durumu : [I]:İlk Defa, [D]:Devamsız,[U]:Uyg.Başarısız,[Y]:Yükseltme")).font(note).box(width);
    b.text(0, notes + 780, QStringLiteral("Eklemek istediğiniz dersleri Tablo 2'ye dikkatlice yazınız.")).font(note).box(width);
    return b;
}

// Returns a failed status only for database errors. Input that is turned down goes through
// run.refuse() and still returns an ordinary status.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // The same test as the window's check hook in eklesilDef(), here with the message handed to
    // the run.
    if (const QString msg = cf::codeMessage(c, v, true); !msg.isEmpty()) {
        run.refuse(msg);
        return {};
    }
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString().trimmed();
    const bool departmentRun = cf::isDepartmentRun(v);
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:YARIYIL")).toInt();
    // A department run takes the first four characters typed. For a student number they are
    // characters five to eight: 20010503017 gives 0503. Either way the result is an equivalence
    // code, whose first two digits are compared with the user's unit.
    const QString code = departmentRun ? esdblkdbul(c, typed.left(4)) : esdblkdbul(c, typed.mid(4, 4));
    // The unit rule: users of unit 0 print every unit, others the codes of their unit.
    if (c.kul.BIRKODU > 0 && codeNumber(code.left(2)) != c.kul.BIRKODU) {
        run.refuse();
        return {};
    }

    Header h;
    h.yil = QString::number(year);
    // A term other than 1 or 2 leaves the heading blank.
    h.donem = term == 1 ? QStringLiteral("GÜZ") : term == 2 ? QStringLiteral("BAHAR") : QString();
    h.tarih = c.clock.today().toString(QStringLiteral("dd/MM/yyyy"));
    // Both names come from the equivalence code, not from the student's own number, so all
    // students of a run share them.
    h.biradi = biradibul(c, code.left(2)).trimmed();
    h.boladi = boladibul(c, code.left(2), code.mid(2, 2)).trimmed();
    const double width = run.out.printArea().width();
    // The header is held by reference: each page top is drawn from its values at that time, which
    // is how one callback serves all students.
    run.out.setPageHeader([&c, &h, width](int) { return pageTop(c.settings, h, width); });
    // A choice line is laid out once; each prints its own texts.
    const auto line = std::make_shared<const Band>(choiceLine(width));

    // The students: of every department of the equivalence code in turn, or the one number.
    struct Group {
        // Starts with WHERE and names the student table K. Both the student query and the choice
        // query append it and then add conditions with AND, so each must use that alias and put
        // the group's binds before its own.
        QString where;
        QVariantList binds;
        QString advisers;         // the query of its students' web user rows
        QVariantList adviserBinds;
    };
    QList<Group> groups;
    db::Status st;
    if (departmentRun) {
        QString filters;
        QVariantList filterBinds;
        // 0 means no filter, which is also what the field starts with. Text and bind are added
        // together here and below, so that marks and values stay in step.
        if (const int snf = v.value(QStringLiteral("SCR:OGRSNF")).toInt(); snf != 0) {
            filters += QStringLiteral(" AND K.OGRSNF = ?");
            filterBinds << snf;
        }
        if (const int kayyil = v.value(QStringLiteral("SCR:KAYYIL")).toInt(); kayyil != 0) {
            filters += QStringLiteral(" AND K.KAYYIL = ?");
            filterBinds << kayyil;
        }
        db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD FROM ogr.BOLUM1 WHERE SUBSTR(ESDBLKD, 1, 2) = ? AND SUBSTR(ESDBLKD, 3, 2) = ?"
                                                    " ORDER BY BIRKOD, BOLKOD"),
                                     {code.left(2), code.mid(2, 2)});
        while ((st = cur.next()).ok()) {
            const int birkod = cur.value(0).toInt(), bolkod = cur.value(1).toInt();
            // Only a department run filters by status, class and entry year; a single number is
            // printed whatever these are. Unit 5 and department 3 give the adviser query "0503",
            // digits five to eight of the student number.
            groups.append({QStringLiteral(" WHERE K.BIRKOD = ? AND K.BOLKOD = ? AND K.OGRSTA = ?") + filters,
                           QVariantList{birkod, bolkod, QStringLiteral("K")} + filterBinds,
                           QStringLiteral("SELECT OGRNO, SICILNO FROM ogr.OGRKULLANICI1 WHERE SUBSTR(OGRNO, 5, 4) = ?"),
                           {report::zeroPadded(birkod, 2) + report::zeroPadded(bolkod, 2)}});
        }
        // Reaching the end of the rows is the normal way out of the loop; another code is a real
        // failure and goes to the caller. This pattern returns in the reads below.
        if (st.code != db::NoMoreRows)
            return st;
    } else {
        // The student is found by the four numeric parts, but the adviser row by the text as
        // typed.
        const StudentNumber n = StudentNumber::fromTextLenient(typed);
        groups.append({QStringLiteral(" WHERE ") + StudentNumber::condition(u"K"), n.binds(),
                       QStringLiteral("SELECT OGRNO, SICILNO FROM ogr.OGRKULLANICI1 WHERE OGRNO = ?"), {typed}});
    }

    // A department's students are read a slice at a time (each slice after the last student
    // of the one before, by entry year and sequence); its choices come in one read in the
    // same order, taken as far as the slice goes, so the run holds one slice whatever the
    // number of students.
    constexpr int sliceSize = 400;
    // The columns are read by position below, so their order is part of the contract. The left
    // join keeps a choice whose course is not among that term's offers; it then has no name and no
    // credit.
    const QString choices =
        QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD, W.DURUM, W.DNO, W.SICILNO, D.DERSAD, D.DERSKRE"
                       " FROM ogr.KIMLIK1 K"
                       " JOIN ogr.WEBDERS W ON W.KAYYIL = K.KAYYIL AND W.BIRKOD = K.BIRKOD AND W.BOLKOD = K.BOLKOD AND W.SIRNUM = K.SIRNUM"
                       " LEFT JOIN ogr.DONDERSLER1 D ON D.DBIRKOD = W.DBIRKOD AND D.DBOLKOD = W.DBOLKOD AND D.DKOD = W.DKOD"
                       " AND D.AKTYIL = W.AKTYIL AND D.DONEM = W.DONEM");
    cf::StaffTexts staff;
    for (const Group &g : std::as_const(groups)) {
        if (!run.out.wantsMore())
            break;
        // The advisers of the group's students, by number.
        QHash<qint64, qint64> advisers;
        {
            // Keyed by the packed number, the same key used for the students. If a number had two
            // rows, the one read last would stand.
            db::Cursor cur = c.db->query(g.advisers, g.adviserBinds);
            while ((st = cur.next()).ok())
                advisers.insert(StudentNumber::fromTextLenient(cur.value(0).toString().trimmed()).packed(),
                                cf::StaffTexts::number(cur.value(1).toString()));
            if (st.code != db::NoMoreRows)
                return st;
        }
        // The choices of the term with their offers, by student and course code; `next` is
        // the row read and not yet taken (a student of a later slice).
        QVariantList choiceBinds = g.binds;
        // Year and term come after the group's binds because their marks are appended after the
        // group's condition.
        choiceBinds << year << term;
        db::Rows choiceRows(*c.db, choices + g.where + QStringLiteral(" AND W.AKTYIL = ? AND W.DONEM = ? ORDER BY K.KAYYIL, K.SIRNUM, W.DBIRKOD, W.DBOLKOD, W.DKOD"),
                            choiceBinds, db::Rows::Size::Long);
        std::optional<std::pair<StudentNumber, Choice>> next;
        bool choicesEnded = false;
        // Sorts before any student with non-negative numbers, so the first slice starts at the
        // beginning.
        std::pair<int, int> last{-1, -1}; // entry year and sequence of the slice's last student
        for (bool more = true; more && run.out.wantsMore();) {
            QList<Student> list;
            QHash<qint64, int> at; // student (packed) -> position in list
            {
                QVariantList b = g.binds;
                if (departmentRun)
                    b << last.first << last.second << sliceSize;
                // The pair is compared as a whole: after (2003, 120) come (2003, 121) and later
                // (2004, 1). Unit and department are fixed by the group, so entry year and
                // sequence are enough to place a student.
                db::Cursor cur = c.db->query(QStringLiteral("SELECT K.KAYYIL, K.BIRKOD, K.BOLKOD, K.SIRNUM, K.OGRADI, K.OGRSOY FROM ogr.KIMLIK1 K")
                                                 + g.where
                                                 + (departmentRun ? QStringLiteral(" AND (K.KAYYIL, K.SIRNUM) > (?, ?) ORDER BY K.KAYYIL, K.SIRNUM LIMIT ?")
                                                                  : QString()),
                                             b);
                while ((st = cur.next()).ok()) {
                    Student s;
                    s.no = {cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
                    // The cuts at 14 and 16 characters match the limits of the name boxes in
                    // pageTop().
                    s.ad = rtrim(cur.value(4).toString()).left(14);
                    s.soyad = rtrim(cur.value(5).toString()).left(16);
                    s.adviser = advisers.value(s.no.packed());
                    staff.want(s.adviser);
                    // The size before appending is the index the student is about to get, so this
                    // must stay ahead of the append.
                    at.insert(s.no.packed(), int(list.size()));
                    list << s;
                }
                if (st.code != db::NoMoreRows)
                    return st;
            }
            // A full slice may have a successor, a shorter one is the last. With exactly 400
            // students one more read follows, finds nothing, and the empty list ends the loop. A
            // single number is read once.
            more = departmentRun && list.size() == sliceSize;
            if (list.isEmpty())
                break;
            const std::pair<int, int> end{list.constLast().no.KAYYIL, list.constLast().no.SIRNUM};
            while (!choicesEnded) {
                if (!next) {
                    if ((st = choiceRows.next()).code == db::NoMoreRows) {
                        choicesEnded = true;
                        break;
                    }
                    if (!st.ok())
                        return st;
                    Choice ch;
                    // Unit, department and course are padded to 2, 2 and 3 digits: 5, 3 and 101
                    // give 0503101.
                    ch.derskod = report::zeroPadded(choiceRows.integer(4), 2) + report::zeroPadded(choiceRows.integer(5), 2)
                                 + report::zeroPadded(choiceRows.integer(6), 3);
                    ch.durum = choiceRows.text(7).left(1);
                    const int dno = choiceRows.integer(8);
                    // Section 0 prints as a blank, section 7 as 007.
                    ch.sube = dno != 0 ? report::zeroPadded(dno, 3) : QString();
                    ch.sicil = cf::StaffTexts::number(choiceRows.text(9));
                    ch.dersad = choiceRows.text(10).left(40);
                    ch.kredi = choiceRows.isNull(11) ? Decimal() : choiceRows.decimal(11, 2);
                    next.emplace(StudentNumber{choiceRows.integer(0), choiceRows.integer(1), choiceRows.integer(2), choiceRows.integer(3)}, ch);
                }
                // Both queries sort by entry year and sequence, so the first choice past the
                // slice's last student ends the merge. If the slice ends at (2003, 120), a choice
                // of (2003, 121) stays in next and is taken up by the following slice.
                if (std::pair(next->first.KAYYIL, next->first.SIRNUM) > end)
                    break; // a student of a later slice
                // A choice whose student is not in the slice is passed over, since there is no
                // list entry to hold it.
                if (const auto it = at.constFind(next->first.packed()); it != at.constEnd()) {
                    staff.want(next->second.sicil);
                    list[*it].choices << next->second;
                }
                // Marks the row as used so that the next turn reads a new one; without it the same
                // row would be taken again and again.
                next.reset();
            }
            last = {list.constLast().no.KAYYIL, list.constLast().no.SIRNUM};
            // Comes after the advisers and teachers of the slice have been asked for and before
            // staff.text() is used, so one read serves the whole slice.
            if (!(st = staff.read(c)).ok())
                return st;

            for (Student &s : list) {
                if (!run.out.wantsMore())
                    break;
                // The city follows the student's own unit, so it is chosen anew for each student.
                h.sehir = s.no.BIRKOD == 5 ? c.settings.documents.campusCityUnit5 : c.settings.documents.universityCity;
                // These values must be in place before the band that starts the new page, or its
                // top would show the student before.
                h.ogrno = s.no.text();
                h.ad = s.ad;
                h.soyad = s.soyad;
                run.countPerson();
                // The page of the student starts here, so that its top shows the student.
                Band start(1);
                start.newPageBefore();
                run.out.print(start);
                // A student without choices skips this loop but still gets a sheet, with the empty
                // table for additions.
                for (Choice &ch : s.choices) {
                    ch.hoca = staff.text(ch.sicil).left(40);
                    run.out.printRow(line, {ch.derskod, ch.sube, ch.dersad, ch.hoca, report::picture(ch.kredi, u"n5.2"), sil, ch.durum});
                    run.step();
                }
                // Keeps the foot in one piece; the figure has to equal the height of the band in
                // pageFoot().
                run.out.ensureSpace(4150);
                run.out.print(pageFoot(staff.text(s.adviser), width));
                run.out.endPage();
            }
        }
    }
    run.out.setPageHeader({}); // the header's values end with the run
    return {};
}

} // namespace

report::ReportDef eklesilDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("EKLESIL");
    def.title = QStringLiteral("Ekle Sil Listesi");
    def.paper.choice = true;
    // Copies the current term into YARIYIL, which the term field takes as its starting value. A
    // different term chosen in the window is stored back in YARIYIL and leaves DONEM as it was.
    def.hooks.onOpen = [](Context &c) { c.scr.YARIYIL = c.scr.DONEM; };
    // The names given here are the keys build() reads its values by. The text field is eleven wide
    // to hold a whole student number; a department run uses only its first four characters.
    def.fields = {
        Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"),
                      {{cf::byDepartment, cf::byDepartment}, {cf::byNumber, cf::byNumber}})
            .initially([](Context &) { return QVariant(cf::byDepartment); }),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz :"), 11),
        report::yearField(QStringLiteral("Aktif Yıl")),
        Field::option(QStringLiteral("SCR:YARIYIL"), QStringLiteral("Yarıyıl"), {{QStringLiteral("1:Güz"), 1}, {QStringLiteral("2:Bahar"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.YARIYIL); })
            .storing([](Context &c, const QVariant &v) { c.scr.YARIYIL = v.toInt(); }),
        Field::number(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1).initially([](Context &) { return QVariant(0); }),
        Field::number(QStringLiteral("SCR:KAYYIL"), QStringLiteral("Kayıt Yılı"), 4).initially([](Context &) { return QVariant(0); }),
    };
    def.notes = {QStringLiteral("Not:Sınıfı ve Kayıt Yılını  boş geçerseniz"), QStringLiteral("tüm kayıtları görebilirsiniz.")};
    def.hooks.check = [](Context &c, const report::Values &v, QString *focus) {
        *focus = QStringLiteral("SCR:BILGI");
        // The focus is set beforehand, so a refused code sends the user back to the text field.
        return cf::codeMessage(c, v, true);
    };
    def.hooks.build = build;
    return def;
}

void EKLESIL(Context &c) { report::runReportWindow(c, eklesilDef()); }

} // namespace ogris::enrolment
