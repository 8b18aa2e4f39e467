/*
 * Prints the course transcript of current students, chosen by student number or by department, and
 * writes the same course lists to a DBF extract. The window runs transCheck on the typed key, then
 * build; buildPages checks again, selects the students and has walkStudents hand over each one
 * with history and elective names. Each student's entries go to the extract first, then are
 * marked, laid out and printed by printTerms under a header made for that student. The extract
 * file is written after the pages have succeeded. The band builders are also reached through thin
 * public functions, which the graduates' vertical transcript uses.
 */
#include "transcripts/trans.h"
#include "report/listcommon.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/studentwalk.h"
#include "transcripts/transbands.h"

#include <memory>

namespace ogris::transcripts {

namespace {

using report::Band;
using report::Font;

const QString emptyKey = QStringLiteral("Bilgi alanını boş geçmeyiniz...");

// Layout in thousandths of an inch; the print area is 7500 wide.
constexpr double width = 7500;
// The left edges of the five course columns, shared by heading, rows, totals and closing lines so
// that they align. With the box widths used below, credits end at 4500 + 600 = 5100, marks at 5250
// + 950 = 6200, and results at 6400 + 1100 = 7500, exactly the print width.
constexpr double codeX = 0, nameX = 800, creditX = 4500, markX = 5250, resultX = 6400;

Font plain(double pt = 9, bool bold = false) { return Font::arial(pt, bold); }

using Identity = TranscriptIdentity;

// Codes other than 1, 2 and 3 give a blank, so the language label then stands without a value.
QString languageWord(const QString &code)
{
    if (code == u"1")
        return QStringLiteral("Almanca");
    if (code == u"2")
        return QStringLiteral("Fransızca");
    if (code == u"3")
        return QStringLiteral("İngilizce");
    return {};
}

// Lays out the page head: emblem and three centred titles, then four lines of identity in two
// halves. The titles are centred over the full width, not over the space beside the emblem.
Band header(const QImage &emblem, const Identity &id)
{
    Band b(2350);
    b.text(0, 0, QStringLiteral("T.C.")).font(plain(12, true)).box(width).center();
    b.text(0, 220, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(plain(12, true)).box(width).center();
    b.image(0, 0, 800, 800, emblem);
    b.text(0, 500, QStringLiteral("Öğrenci Not Çizelgesi")).font(plain(12, true)).box(width).center();
    // Labels in a column of 1000, values 50 beyond it. A value prints at Arial 9 when its
    // box holds it; each box holds the characters of its field in the widest capitals at
    // Arial 8 (14: 1320, 15: 1400, 16: 1500), where a longer value stops shrinking.
    auto label = [&](double x, double y, const QString &text, double w = 1000) { b.text(x, y, text).font(plain(9, true)).box(w); };
    // Hands back the text's own spec, so a caller can go on chaining limits such as chars or wrap
    // onto it.
    auto value = [&](double x, double y, const QString &text, const QString &field, double w) -> report::TextSpec & {
        return b.text(x, y, text).font(plain(9)).box(w).shrinkTo(8).name(field);
    };
    // Left and right label columns with their value columns, and the line step. The left half must
    // end before 3970: the surname starts at 1050 + 1370 = 2420 and its 1500 box ends at 3920. The
    // fourth line starts at 1000 + 3 * 230 = 1690, clear of the rule at 2300.
    const double l = 0, lv = 1050, r = 3970, rv = r + 1050, y0 = 1000, step = 230;
    label(l, y0, QStringLiteral("Adı ve Soyadı"));
    value(lv, y0, id.OGRADI, QStringLiteral("RPT:OGRADI"), 1320).chars(14);
    value(lv + 1370, y0, id.OGRSOY, QStringLiteral("RPT:OGRSOY"), 1500).chars(16);
    // The unit and the department (40 characters each) print at Arial 9 on their line when
    // they fit it, else smaller on two lines of it, between words.
    auto heading = [&](double y, const QString &text, const QString &field) {
        value(rv, y, text, field, width - rv).box(width - rv, step).wrap().shrinkTo(7).chars(40);
    };
    label(r, y0, QStringLiteral("Fakülte/Y.Okul"));
    heading(y0, id.BIRADI, QStringLiteral("RPT:BIRADI"));
    label(l, y0 + step, QStringLiteral("Numarası"));
    value(lv, y0 + step, id.OGRNO, QStringLiteral("RPT:OGRNO"), 1000);
    label(r, y0 + step, QStringLiteral("Bölüm/Program"));
    heading(y0 + step, id.BOLADI, QStringLiteral("RPT:BOLADI"));
    label(l, y0 + 2 * step, QStringLiteral("Doğ.Yeri/Yılı"));
    value(lv, y0 + 2 * step, id.DOGYERAD, QStringLiteral("RPT:DOGYERAD"), 1400).chars(15);
    value(lv + 1450, y0 + 2 * step, id.DOGYIL, QStringLiteral("RPT:DOGYIL"), 400);
    // Two label and value pairs share the right half here, so they use their own offsets instead
    // of rv: the language box runs from 4450 to 5380, the next label starts at 5430, and the date
    // box runs from 6130 to 6830.
    label(r, y0 + 2 * step, QStringLiteral("Yab.Dil"), 450);
    value(r + 480, y0 + 2 * step, id.YABDIL, QStringLiteral("RPT:YABDIL"), 930).chars(10);
    label(r + 1460, y0 + 2 * step, QStringLiteral("Mez.Tarihi"), 650);
    value(r + 2160, y0 + 2 * step, report::dateText(id.MEZTAR), QStringLiteral("RPT:MEZTAR"), 700);
    label(l, y0 + 3 * step, QStringLiteral("Baba Adı"));
    value(lv, y0 + 3 * step, id.BABAADI, QStringLiteral("RPT:BABAADI"), 1320).chars(14);
    label(r, y0 + 3 * step, QStringLiteral("Kay.Tarihi"), 650);
    value(r + 700, y0 + 3 * step, report::dateText(id.KAYTAR), QStringLiteral("RPT:KAYTAR"), 700);
    label(r + 1460, y0 + 3 * step, QStringLiteral("Kay.Sil.Tar."), 700);
    value(r + 2160, y0 + 3 * step, report::dateText(id.KSTAR), QStringLiteral("RPT:KSTAR"), 700);
    b.hline(0, 2300, width);
    return b;
}

// The term's two titles above the column captions. printTerms prints it again when a term runs on
// to another page.
Band termHeading(const PrintedTerm &t)
{
    Band b(500);
    b.keepWithNext();
    b.text(0, 30, t.heading).font(plain(10, true)).box(1050).chars(10).shrinkTo(9).name(QStringLiteral("RPT:DONBUL"));
    b.text(1100, 30, t.termHeading).font(plain(10, true)).box(1050).chars(10).shrinkTo(9).name(QStringLiteral("RPT:YYAZ"));
    const double y = 280;
    b.text(codeX, y, QStringLiteral("Ders")).font(plain(9, true));
    b.text(nameX, y, QStringLiteral("Adı")).font(plain(9, true));
    b.text(creditX, y, QStringLiteral("Kredi")).font(plain(9, true)).box(600).right();
    b.text(markX, y, QStringLiteral("Notu")).font(plain(9, true)).box(950).right();
    b.text(resultX, y, QStringLiteral("Sonuç")).font(plain(9, true)).box(1100);
    b.hline(0, 480, width);
    return b;
}

// Serves as a template: printTerms builds it once from a blank course and fills it for each row by
// position. The order of the text calls here must therefore match the value list given to
// printRow.
Band courseRow(const PrintedCourse &r)
{
    Band b(190);
    b.text(codeX, 0, r.DERSKOD).font(plain(9)).box(780).name(QStringLiteral("RPT:DERSKOD"));
    b.text(nameX, 0, r.DERSAD).font(plain(9)).box(3650).chars(40).shrinkTo(7.5).name(QStringLiteral("RPT:DERSAD"));
    b.text(creditX, 0, r.DERSKRE).font(plain(9)).box(600).right().name(QStringLiteral("RPT:DERSKRE"));
    b.text(markX, 0, r.NUMBASNOT).font(plain(9)).box(950).right().chars(10).shrinkTo(8).name(QStringLiteral("RPT:NUMBASNOT"));
    b.text(resultX, 0, r.SONUC).font(plain(9)).box(1100).chars(7).name(QStringLiteral("RPT:SONUC"));
    return b;
}

const QString termTotalsLabel = QStringLiteral("Yarıyıl Toplamları ve Ortalaması :");

// Also a template filled by position. The label is its first text, so printRow must be given the
// label too, before credits and average.
Band termTotals(const Decimal &credits, const Decimal &average)
{
    Band b(300);
    b.hline(0, 20, width);
    b.text(nameX, 60, termTotalsLabel).font(plain(9, true)).box(3650);
    b.text(creditX, 60, report::picture(credits, u"n6.2")).font(plain(9, true)).box(600).right().name(QStringLiteral("KRETOP"));
    b.text(resultX, 60, report::picture(average, u"n10.2")).font(plain(9, true)).box(1000).name(QStringLiteral("YYORT"));
    return b;
}

// The overall average, internship line and honours line. A blank internship or YAZI leaves its
// line empty without moving the others, since the positions and the height of 900 are fixed.
Band closing(const Transcript100 &t, const QString &internship)
{
    Band b(900);
    b.hline(0, 20, width);
    b.text(nameX, 80, QStringLiteral("Genel Ağırlıklı Not Ortalaması :")).font(plain(9, true)).box(3650);
    b.text(creditX, 80, report::picture(t.GENKRETOP, u"n6.2")).font(plain(9, true)).box(600).right().name(QStringLiteral("GENKRETOP"));
    b.text(resultX, 80, report::picture(t.GENYYORT, u"n10.2")).font(plain(9, true)).box(1000).name(QStringLiteral("GENYYORT"));
    b.text(0, 400, internship).font(plain(9)).box(6000).chars(60).shrinkTo(8.5).name(QStringLiteral("RPT:ABDADI"));
    b.text(0, 620, t.YAZI).font(plain(9, true)).box(5000).chars(50).shrinkTo(8.5).name(QStringLiteral("RPT:YAZI"));
    return b;
}

// `today` as printed: made once for a run's pages.
Band footer(int page, const QString &today, bool signatures = true)
{
    Band b(300);
    b.hline(0, 0, width);
    b.text(0, 60, QStringLiteral("Sayfa")).font(plain(8));
    b.text(450, 60, QString::number(page)).font(plain(8)).name(QStringLiteral("RPT:SAYFA"));
    if (signatures) {
        b.text(1200, 60, QStringLiteral("Hazırlayan :")).font(plain(8));
        b.text(3300, 60, QStringLiteral("Onaylayan : ")).font(plain(8));
    }
    b.text(5600, 60, QStringLiteral("Tarih")).font(plain(8));
    b.text(6100, 60, today).font(plain(8)).name(QStringLiteral("RPT:TARIH"));
    return b;
}

// Prints one student's terms and closes the student's last page. The page breaks are worked out
// from band heights, so a changed height in a band builder moves them without any change here.
void printTerms(report::ReportRun &run, const Transcript100 &t, const QString &internship)
{
    const auto row = std::make_shared<const Band>(courseRow(PrintedCourse()));
    const auto totals = std::make_shared<const Band>(termTotals(Decimal(), Decimal()));
    const Band closingBand = closing(t, internship);
    auto printTotals = [&](const Decimal &credits, const Decimal &average) {
        run.out.printRow(totals, {termTotalsLabel, report::picture(credits, u"n6.2"), report::picture(average, u"n10.2")});
    };
    // The first and last terms are recognised by address, so pt has to stay a reference into
    // t.terms; a copy would match neither.
    for (const PrintedTerm &pt : t.terms) {
        // The first term is exempt, since ending the page there would come before the student has
        // printed anything.
        if (pt.newPage && &pt != &t.terms.first())
            run.out.endPage();
        // A term's heading, its courses and its totals (the last term's with the closing
        // lines too) stand on one page when a page holds them: a term that no longer fits
        // begins the next page. A longer term goes on under its heading on the next page,
        // and its last course stands with its totals and the closing lines.
        const Band heading = termHeading(pt);
        // What must stand below a term's last course: 300 for the totals, or 300 + 900 = 1200 in
        // the last term.
        const double tail = totals->heightThou() + (&pt == &t.terms.last() ? closingBand.heightThou() : 0.0);
        // A term of 8 courses takes 500 + 8 * 190 + 300 = 2320; as the last term it asks for 3220
        // with the closing lines.
        const double block = heading.heightThou() + double(pt.rows.size()) * row->heightThou() + totals->heightThou();
        // Asked first with the closing lines. The request below still covers the term alone when
        // the larger block is too tall for a page.
        if (&pt == &t.terms.last())
            run.out.keepTogether(block + closingBand.heightThou());
        run.out.keepTogether(block);
        const qsizetype rows = pt.rows.size();
        for (qsizetype i = 0; i < rows; ++i) {
            // The last course also reserves the tail, so totals do not start a page without a
            // course above them: 190 + 300 = 490, or 1390 in the last term.
            const double need = row->heightThou() + (i + 1 == rows ? tail : 0.0);
            if (i == 0) {
                // Heading and first course are reserved together, so a heading is not left alone
                // at the foot of a page.
                run.out.ensureSpace(heading.heightThou() + need);
                run.out.print(heading);
            } else if (run.out.remaining() < need - 0.01) {
                // The margin of 0.01 keeps floating-point rounding from breaking a page when the
                // row fits exactly.
                run.out.endPage();
                run.out.print(heading);
            }
            const PrintedCourse &r = pt.rows[i];
            run.out.printRow(row, {r.DERSKOD, r.DERSAD, r.DERSKRE, r.NUMBASNOT, r.SONUC});
            run.step();
        }
        // The loop prints the heading along with the first row, so a term without rows needs it
        // printed here.
        if (rows == 0)
            run.out.print(heading);
        // The last term's totals wait until after the loop, where a transcript without terms gets
        // a totals line as well.
        if (&pt != &t.terms.last())
            printTotals(pt.KRETOP, pt.YYORT);
    }
    if (t.terms.isEmpty())
        printTotals(Decimal(), Decimal());
    else
        printTotals(t.terms.last().KRETOP, t.terms.last().YYORT);
    run.out.print(closingBand);
    // Ends the page here so that the next student starts on a new one, under the next header.
    run.out.endPage();
}

// Has to agree with the test in selectStudents: it decides which rule checks the key, and the
// other decides how the key is read.
bool byDepartment(const report::Values &v)
{
    return v.value(QStringLiteral("SEC:SECIM")).toString() == QStringView(transByDepartment);
}

// One extract record per course-list entry: the offer's name, never the elective name.
void addToExtract(dbf::Writer *onot, const QString &ogrno, const QString &adi, const QString &soy, const QVector<CourseEntry> &list)
{
    // The value order and the cuts to 40 and 5 characters follow onotFields; change them together.
    // A student without entries adds no record.
    for (const CourseEntry &e : list)
        onot->add({ogrno, adi, soy, e.DERSKOD(), e.DERSAD.left(40), QVariant::fromValue(e.DERSKRE), QVariant::fromValue(e.NUMBASNOT),
                   e.SONUC.left(5)});
}

// Prints all selected students and collects their extract records in onot. A refusal returns
// success, so the caller must also ask run.refused().
db::Status buildPages(report::ReportRun &run, dbf::Writer *onot)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // A key the query cannot take never reaches it, also without the window's check.
    if (const QString msg = transCheck(c, v, nullptr); !msg.isEmpty()) {
        // Stopping here matters for a student number: selectStudents uses the parsed number
        // without testing that parsing worked.
        run.refuse(msg);
        return db::Status::success();
    }
    // A blank year becomes 0, which leaves the history range unlimited below; the term then has no
    // effect.
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:DONEM")).toInt();

    StudentWalk walk;
    db::Status st;
    // The empty status sets no limit on OGRSTA, and false selects current students. Only
    // transcriptColumns and the student number are read, so any further identity column printed
    // here must be added to that list or it stays blank.
    if (!(st = selectStudents(c, v, QString(), false, transcriptColumns(), &walk)).ok())
        return st;
    const QString &unitName = walk.unitName;
    const QString &deptName = walk.deptName;

    // The header of a student's pages is made once for the student and laid out once.
    const QImage emblem = report::emblem(c.settings);
    // The outer pointer is shared with the page header callback, which returns whatever band it
    // holds at the time of the call. Replacing the inner pointer changes the header of later pages
    // without registering a new callback.
    auto current = std::make_shared<std::shared_ptr<const Band>>(std::make_shared<const Band>(header(emblem, Identity())));
    const QDate today = c.clock.today();
    run.out.setMargins(400, 400, 400, 400);
    run.out.setSharedPageHeader([current](int) { return *current; });
    run.out.setPageFooter([today = report::dateText(today)](int page) { return footer(page, today); });

    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(grading::CourseRows::Main);
    if (year != 0)
        opt.range = grading::HistoryRange::upToTerm(year, term);
    // Runs once per student. The header must be replaced before printTerms starts the student's
    // pages; the previous student's last page has been ended by then.
    auto printStudent = [&](const db::Record &s, const grading::StudentHistory &h, const QHash<quint32, QString> &electives) {
        // Every value of the page comes from this student's row: nothing stays from the last.
        const Identity id = transcriptIdentity(s, unitName, deptName);
        *current = std::make_shared<const Band>(header(emblem, id));
        const QString internship = internshipLine(s);

        QVector<CourseEntry> list = courseList(h);
        // Taken before markEquivalents changes the list, so the extract holds the entries as
        // courseList gave them.
        addToExtract(onot, id.OGRNO, id.OGRADI, id.OGRSOY, list);
        markEquivalents(&list, h.equivalenceRows, EquivalenceRule::LastRowAfterFirstYear);
        const Transcript100 t = layOut(list, electives);

        run.countPerson();
        printTerms(run, t, internship);
    };

    // A selected student without course rows in the range gets a page without courses.
    return walkStudents(c, walk, opt, true, printStudent);
}

// Makes the pages first and the extract second. A failed write is reported but does not change the
// returned status.
db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    dbf::Writer onot(onotFields());
    const db::Status st = buildPages(run, &onot);
    if (!st.ok() || run.refused())
        return st; // the previous extract stays as it was
    // The file is replaced whole or not at all; a failure names the file and its reason,
    // and the report is shown all the same.
    c.scr.DISKETADI = QString::fromUtf16(onotFileName);
    const QString name = c.scr.DISKETADI + QStringLiteral(".DBF");
    dbf::WriteResult r = onot.write(c.settings.exportFolder, name, c.clock.today());
    // Puts the file name into the message when the error text does not already contain it.
    if (!r.ok && !r.error.contains(name))
        r.error = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(name, r.error);
    dbf::report(r);
    return st;
}

} // namespace

// Copies a student row into printable values. The cuts to 14, 16 and 15 characters match the
// limits in header, and those of the names also match the extract's field widths. The unit and
// department names are taken as passed in; the callers have already cut them to 40.
TranscriptIdentity transcriptIdentity(const db::Record &s, const QString &unitName, const QString &deptName)
{
    Identity id;
    id.OGRNO = StudentNumber::fromRecord(s).text();
    id.OGRADI = s.text(QStringLiteral("OGRADI")).left(14);
    id.OGRSOY = s.text(QStringLiteral("OGRSOY")).left(16);
    id.BIRADI = unitName;
    id.BOLADI = deptName;
    id.DOGYERAD = s.text(QStringLiteral("DOGYERAD")).left(15);
    // Only the year is printed: 14.05.1998 gives "1998", and a missing or invalid date gives a
    // blank.
    const QDate born = s.date(QStringLiteral("DOGTAR"));
    id.DOGYIL = born.isValid() ? QString::number(born.year()) : QString();
    id.YABDIL = languageWord(s.text(QStringLiteral("YABDIL1")));
    id.BABAADI = s.text(QStringLiteral("BABAADI")).left(14);
    id.MEZTAR = s.date(QStringLiteral("MEZTAR"));
    id.KAYTAR = s.date(QStringLiteral("KAYTAR"));
    id.KSTAR = s.date(QStringLiteral("KSTAR"));
    return id;
}

// Builds the internship line, or a blank when there is nothing to print. With a filled ABDADI,
// unit 29 gets the line and unit 30 does not.
QString internshipLine(const db::Record &s)
{
    // Above unit 29 the column holds the academic division, not the internship.
    const QString abd = s.text(QStringLiteral("ABDADI")).trimmed();
    const int unit = s.value(QStringLiteral("BIRKOD")).toInt();
    return (unit <= 29 && !abd.isEmpty()) ? QStringLiteral("Staj Durumu: ") + abd : QString();
}

report::Band transcriptHeader(const QImage &emblem, const TranscriptIdentity &id) { return header(emblem, id); }
report::Band transcriptFooter(int page, const QDate &today, bool signatures)
{
    return footer(page, report::dateText(today), signatures);
}
void printTranscript(report::ReportRun &run, const Transcript100 &t, const QString &internship) { printTerms(run, t, internship); }

QList<dbf::Field> onotFields()
{
    return {dbf::text(QStringLiteral("OGRNO"), 11),   dbf::text(QStringLiteral("OGRADI"), 14), dbf::text(QStringLiteral("OGRSOY"), 16),
            dbf::text(QStringLiteral("DERSKOD"), 7),  dbf::text(QStringLiteral("DERSAD"), 40), dbf::number(QStringLiteral("DERSKRE"), 6, 2),
            dbf::number(QStringLiteral("NUMBASNOT"), 3), dbf::text(QStringLiteral("SONUC"), 5)};
}

// Returns the message to show, or an empty string when the key passes. The focus field is set even
// on success, so it means something only together with a message.
QString transCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = QStringLiteral("SCR:BILGI");
    const QString typed = v.value(QStringLiteral("SCR:BILGI")).toString();
    if (typed.trimmed().isEmpty())
        return emptyKey;
    // Both checks get the text as typed, untrimmed; trimming serves only the test for an empty
    // key.
    if (byDepartment(v))
        return report::departmentCodeMessage(typed);
    return ogris::studentNumberMessage(typed);
}

// Describes the window. The field names are the keys under which transCheck, buildPages and
// selectStudents look the values up, so a renamed field must change there too. The class narrows a
// department only; for a single student number it is ignored.
report::ReportDef transDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("TRANS");
    def.title = QStringLiteral("Öğrenci Not Çizelgesi");
    def.paper.choice = true;
    def.fields = {
        report::selectionField(QString::fromUtf16(transByDepartment), QString::fromUtf16(transByNumber)),
        Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Bilgi Giriniz"), 11),
        report::yearField(QStringLiteral("Aktif Yıl")).require(false),
        Field::choice(QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"),
                      {{QStringLiteral("1: Güz"), 1}, {QStringLiteral("2: Bahar"), 2}})
            .initially([](Context &c) { return QVariant(c.scr.DONEM); })
            .storing([](Context &c, const QVariant &x) { c.scr.DONEM = x.toInt(); }),
        Field::number(QStringLiteral("SCR:OGRSNF"), QStringLiteral("Sınıf"), 1),
    };
    def.notes = {QStringLiteral("Not: Aktif Yıl ve Sınıf alanlarından"), QStringLiteral("herhangi  birini  boş geçerek döküm"),
                 QStringLiteral("yapabileceğiniz  gibi,  dolu geçerek"), QStringLiteral("döküm yapabilirsiniz")};
    // The window's check and build's own check are the same function, so both apply the same
    // rules.
    def.hooks.check = transCheck;
    def.hooks.build = build;
    return def;
}

void TRANS(Context &c) { report::runReportWindow(c, transDef()); }

} // namespace ogris::transcripts
