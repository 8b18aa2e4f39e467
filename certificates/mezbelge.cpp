/*
 * Decides whether a student may have the temporary graduation certificate and draws its single
 * page. The build checks the typed number, applies the unit rule, reads the student with the rows
 * printed beside them, and prints only if the course history leaves no failed course. Filling and
 * drawing are separate steps: one cuts the values to the widths of their fields, the other places
 * the finished values. The code under which the unit and department are looked up depends on the
 * mapping date and on the student's graduation date, so both must be read before those rows.
 */
#include "certificates/mezbelge.h"
#include "keys/keys.h"

#include "certificates/graduatelayout.h"
#include "lookups.h"
#include "report/images.h"
#include "students/kimlik.h"

namespace ogris::certificates {

using report::DepartmentRow, report::UnitRow, report::emptyFieldsMessage, report::kinshipWord, report::mayPrintEquivalence, report::placeLine, report::readDepartment, report::readUnit;

namespace {

using report::Band;
using report::Font;
using namespace graduatelayout;

// A reference, not a second text: the page prints the same note that the graduate layout holds.
const QString &note = temporaryNote;

} // namespace

// Goes through the latest attempts, not through all course rows, so a course failed once and
// passed later is not counted. Zero means the certificate may be printed; the build refuses on
// anything above it.
int failedCourses(const grading::StudentHistory &h)
{
    int failed = 0;
    for (const grading::LatestAttempt &l : grading::latestAttempts(h)) {
        if (l.replaced)
            continue;
        // An attempt points to its printed result by row index. An index past the end gives a
        // blank result, which the test below counts as failed, so a missing result blocks the
        // certificate instead of letting it through.
        const QString sonuc = l.row < h.printed.size() ? h.printed[l.row].SONUC : QString();
        if (!sonuc.startsWith(u'G') && !sonuc.startsWith(u'M'))
            ++failed;
    }
    return failed;
}

QString failedCoursesMessage(const QString &ogradi, const QString &ogrsoy, int count)
{
    return ogradi + QLatin1Char(' ') + ogrsoy + QStringLiteral("'e Geçici Mezuniyet Belgesi veremezsiniz.Başarısız Ders Sayısı :")
           + QString::number(count);
}

// The typed title is tested first, so it wins over the secretary's box when both are given. The
// empty line between the parts leaves room for the signature.
QString signatureBlock(const UnitRow &unit, const TemporaryWording &w)
{
    const QString gap = QStringLiteral("\n\n");
    // Trimming is for the test only: spaces alone count as no title, but a real title prints as
    // typed, cut to its field's 20 characters.
    if (!w.yetkili.trimmed().isEmpty())
        return unit.head + gap + w.yetkili.left(20);
    // Only type F gets the faculty's titles; every other unit type gets those of a school.
    const bool faculty = unit.type == u"F";
    if (w.sekreter)
        return unit.secretary + gap + (faculty ? QStringLiteral("Dekan a.") : QStringLiteral("Müdür a.")) + gap
               + (faculty ? QStringLiteral("Fakülte Sekreteri") : QStringLiteral("Yüksekokul Sekreteri"));
    return unit.head + gap + (faculty ? QStringLiteral("Dekan") : QStringLiteral("Yüksekokul Müdürü"));
}

// The order of the cases matters: a programme comes first, then unit type M, and the window's
// associate-degree box is looked at only when neither applies. For a unit of type M the sentence
// therefore reads "önlisans" and "programından" whether the box is ticked or not.
QString certificateSentence(const db::Record &student, const TemporaryInput &in, const TemporaryWording &w)
{
    const QString name = in.department.name;
    QString middle;
    if (in.hasProgramme)
        middle = QStringLiteral(" lisans eğitimini tamamlayarak ") + in.programme.name + QStringLiteral(" programı  ") + name
                 + QStringLiteral(" bölümünden");
    else if (in.unit.type == u"M")
        middle = QStringLiteral(" önlisans eğitimini tamamlayarak ") + name + QStringLiteral(" programından");
    else if (w.onlisans)
        middle = QStringLiteral(" önlisans eğitimini tamamlayarak ") + name + QStringLiteral(" bölümünden");
    else
        middle = QStringLiteral(" lisans eğitimini tamamlayarak ") + name + QStringLiteral(" bölümünden");
    return sentenceStart + student.text(QStringLiteral("BABAADI")) + QLatin1Char(' ')
           + kinshipWord(student.text(QStringLiteral("OGRCINS"))) + QLatin1Char(' ') + student.text(QStringLiteral("OGRADI"))
           + QLatin1Char(' ') + student.text(QStringLiteral("OGRSOY")) + middle + QStringLiteral(" mezun olmuş ve ") + in.degree
           + QStringLiteral(" ünvanını almaya hak kazanmıştır.");
}

// The cuts here match the character counts that the band gives the same fields, so change both
// together.
TemporaryCertificate fillTemporary(const Settings &s, const TemporaryInput &in, const TemporaryWording &w,
                                   const db::Record &student)
{
    TemporaryCertificate v;
    const StudentNumber n = StudentNumber::fromRecord(student);
    v.SEHIR = placeLine(s, n.BIRKOD).left(20);
    v.TARIH = in.today;
    v.SAYI = in.unit.number.left(40);
    // The cut falls on the joined name, the space included: a first name of 15 characters leaves
    // 24 for the surname.
    v.OGRADI = (student.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + student.text(QStringLiteral("OGRSOY"))).left(40);
    v.TCKIMLIKNO = student.text(QStringLiteral("TCKIMLIKNO")).left(40);
    v.BABAADI = student.text(QStringLiteral("BABAADI")).left(30);
    v.ANAADI = student.text(QStringLiteral("ANAADI")).left(30);
    v.DOGYERAD = student.text(QStringLiteral("DOGYERAD")).left(15);
    v.DOGTAR = student.date(QStringLiteral("DOGTAR"));
    v.OGRNO = n.text();
    v.BIRADI = in.unit.name.left(40);
    v.BOLADI = in.department.name.left(50);
    // Left blank without a programme; the band looks at this text, not at hasProgramme, to choose
    // its rows.
    v.PROGADI = in.hasProgramme ? in.programme.name.left(40) : QString();
    v.MEZTAR = student.date(QStringLiteral("MEZTAR"));
    // The sentence is built from the student's row, not from the fields cut above, so a name
    // shortened in its row still stands in full here, within the 600 characters.
    v.TEXT = certificateSentence(student, in, w).left(600);
    v.TEXT1 = signatureBlock(in.unit, w).left(600);
    return v;
}

// The heading stands at fixed heights, while everything below the identity rows is placed from
// where those rows end. The field names given with name() are the RPT names of the values.
Band temporaryBand(const Settings &s, const TemporaryCertificate &v)
{
    const Font label(family, 11, true);
    const Font value(family, 11);
    Band b(10500);
    b.newPageBefore();
    b.image(300, 300, 800, 800, report::emblem(s));
    b.text(0, 500, QStringLiteral("T.C.")).font(Font(family, 14, true)).box(bandWidth).center();
    b.text(0, 800, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font(family, 14, true)).box(bandWidth).center();
    b.text(0, 1120, v.SEHIR).font(label).box(bandWidth).center().chars(10).name(QStringLiteral("RPT:SEHIR"));
    numberAndDate(b, 1600, QStringLiteral("Sayı     :"), labelX + 800, numberWidth, v.SAYI, v.TARIH);
    b.text(0, 2300, QStringLiteral("GEÇİCİ MEZUNİYET BELGESİ")).font(Font(family, 13, true)).box(bandWidth).center();

    IdentityRows rows(b, 3000, bandWidth - valueX - 200);
    rows.row(QStringLiteral("T.C. Kimlik Numarası"), QStringLiteral("RPT:TCKIMLIKNO"), v.TCKIMLIKNO, v.idChars);
    rows.names(v.OGRADI, v.BABAADI, v.ANAADI, v.nameChars);
    rows.birth(v.DOGYERAD, v.DOGTAR, v.placeChars);
    rows.row(QStringLiteral("Öğrenci Numarası"), QStringLiteral("RPT:OGRNO"), v.OGRNO);
    rows.row(QStringLiteral("Fakülte/Y.Okul"), QStringLiteral("RPT:BIRADI"), v.BIRADI, 40);
    // With a programme the department needs a row of its own, so the page gets two rows; otherwise
    // one row with a joint label serves for both.
    if (!v.PROGADI.trimmed().isEmpty()) {
        rows.row(QStringLiteral("Program"), QStringLiteral("RPT:PROGADI"), v.PROGADI, 40);
        rows.row(QStringLiteral("Bölüm"), QStringLiteral("RPT:BOLADI"), v.BOLADI, 50);
    } else {
        rows.row(QStringLiteral("Bölüm/Program"), QStringLiteral("RPT:BOLADI"), v.BOLADI, 50);
    }
    rows.row(QStringLiteral("Mezuniyet Tarihi"), QStringLiteral("RPT:MEZTAR"), dateText(v.MEZTAR));

    // Taken after the last row, so the extra programme row moves the sentence, the note and the
    // signature down together.
    double y = rows.y() + 300;
    // The sentence and the signature block hold 600 characters each: a long one prints
    // smaller in its box.
    b.text(labelX, y, v.TEXT).font(value).box(bandWidth - 2 * labelX, 1100).wrap().chars(600).shrinkTo(5).name(QStringLiteral("RPT:TEXT"));
    // The sentence's box is 1100 high, which leaves 100 before the note; the note's 600 and the
    // step of 900 below leave 300 before the signature.
    y += 1200;
    b.text(labelX, y, note).font(value).box(bandWidth - 2 * labelX, 600).wrap();
    y += 900;
    // The block fills the right half of the page and ends labelX before the band's edge, the same
    // margin as on the left.
    b.text(bandWidth / 2, y, v.TEXT1).font(label).box(bandWidth / 2 - labelX, 1500).wrap().chars(600).shrinkTo(5).center().name(QStringLiteral("RPT:TEXT1"));
    return b;
}

// For a mapping date of 1 September 2010, a student of unit 3 and department 7 who graduated on 30
// June 2010 gets "0307". One who graduated on 1 September or later gets the equivalence code,
// since the comparison is strict.
QString documentCode(const QString &equivalence, const QDate &mapped, const db::Record &student)
{
    const QDate meztar = student.date(QStringLiteral("MEZTAR"));
    // Both dates must be valid, because a null QDate sorts before every real one and a student
    // without a graduation date would otherwise count as an early graduate. The zero padding below
    // is needed because readDocumentRows takes the code apart by position, two characters each.
    if (mapped.isValid() && meztar.isValid() && meztar < mapped)
        return QStringLiteral("%1%2")
            .arg(student.integer(QStringLiteral("BIRKOD")), 2, 10, QLatin1Char('0'))
            .arg(student.integer(QStringLiteral("BOLKOD")), 2, 10, QLatin1Char('0'));
    return equivalence;
}

// A department without a mapping row is a normal case: it returns success with a null date, which
// documentCode takes as "not mapped". Other database errors go back to the caller.
db::Status mappingDate(Context &c, int birkod, int bolkod, QDate *out)
{
    *out = QDate();
    db::Record e(c.db->table(QStringLiteral("ogr.ESDBOL2")));
    e.set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod);
    const db::Status st = c.db->get(e);
    if (st.ok())
        *out = e.date(QStringLiteral("UYGTAR"));
    return st.code == db::RecordNotFound ? db::Status::success() : st;
}

// The code "0312" is split into unit 3 and department 12. The first read that fails ends the work
// with its status, so the input may then be only partly filled.
db::Status readDocumentRows(Context &c, const QString &code, const db::Record &student, TemporaryInput *in)
{
    const StudentNumber n = StudentNumber::fromRecord(student);
    // Everything except today is cleared first, so an input used for an earlier student keeps none
    // of that student's names.
    in->unit = UnitRow{};
    in->department = in->programme = DepartmentRow{};
    in->hasProgramme = false;
    in->degree.clear();
    db::Status st;
    if (code.trimmed().isEmpty()) {
        // The department has no row: the placeholders, never another unit's names.
        in->unit.name = in->department.name = QStringLiteral("????");
    } else if (!(st = readUnit(c, int(codeNumber(code.left(2))), &in->unit)).ok()) {
        return st;
    }
    const int okulno = int(student.integer(QStringLiteral("OKULNO")));
    // A nonzero OKULNO names the department that runs the programme. Both lookups use the
    // student's own unit, and the student's own department becomes the programme.
    if (okulno != 0) {
        in->hasProgramme = true;
        if (!(st = readDepartment(c, n.BIRKOD, okulno, &in->department)).ok()
            || !(st = readDepartment(c, n.BIRKOD, n.BOLKOD, &in->programme)).ok())
            return st;
    } else if (!code.trimmed().isEmpty()
               && !(st = readDepartment(c, int(codeNumber(code.left(2))), int(codeNumber(code.mid(2, 2))), &in->department)).ok()) {
        return st;
    }
    // The degree title is looked up under the student's own unit and department, even when the
    // certificate prints the names of another code.
    db::Record u(c.db->table(QStringLiteral("ogr.UNVAN1")));
    u.set(QStringLiteral("BIRKOD"), n.BIRKOD).set(QStringLiteral("BOLKOD"), n.BOLKOD);
    st = c.db->get(u);
    if (st.ok())
        in->degree = u.text(QStringLiteral("UNVAN"));
    // No title row is not an error: the degree then stays blank, as cleared above.
    return st.code == db::RecordNotFound ? db::Status::success() : st;
}

// An empty return means the number is accepted. The build calls this again without a focus, hence
// the null test.
QString mezBelgeCheck(Context &, const report::Values &v, QString *focus)
{
    const QString typed = v.value(QStringLiteral("SCR:OGRNO")).toString();
    if (focus)
        *focus = QStringLiteral("SCR:OGRNO");
    if (typed.trimmed().isEmpty())
        return emptyFieldsMessage();
    return studentNumberMessage(typed);
}

namespace {

db::Status build(report::ReportRun &run)
{
    // An A4 layout: on the continuous form it prints scaled down to the sheet.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    Context &c = run.ctx;
    db::Database &db = *c.db;
    const report::Values &v = run.values;
    // A number the reads cannot take never reaches them, also without the window's check.
    if (const QString msg = mezBelgeCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    // Taking the value without a test relies on the check above having accepted the number.
    const StudentNumber n = *StudentNumber::parse(v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    TemporaryWording wording;
    wording.yetkili = v.value(QStringLiteral("SCR:YETKILI")).toString();
    wording.sekreter = v.value(QStringLiteral("SCR:SEKRETER")).toBool();
    wording.onlisans = v.value(QStringLiteral("SCR:ONLISANS")).toBool();

    // The unit rule through the equivalence code of the typed department: a refused
    // number builds an empty report without a message.
    const QString equivalence = esdblkdbul(c, n.BIRKOD, n.BOLKOD);
    if (!mayPrintEquivalence(c, equivalence)) {
        run.refuse();
        return db::Status::success();
    }
    // The date from which the department is printed under its equivalence code.
    QDate mapped;
    // Read under the typed number's own department, not under its equivalence code.
    if (const db::Status st = mappingDate(c, n.BIRKOD, n.BOLKOD, &mapped); !st.ok())
        return st;

    db::Record student(db.table(QStringLiteral("ogr.KIMLIK1")));
    db::Status st = students::readStudent(c, n, &student);
    if (st.code == db::RecordNotFound)
        return db::Status::success(); // no such student: an empty report
    if (!st.ok())
        return st;
    run.step();

    TemporaryInput in;
    in.today = c.clock.today();
    // This fills everything but today, which is set just before and left alone by the call.
    if (!(st = readDocumentRows(c, documentCode(equivalence, mapped, student), student, &in)).ok())
        return st;

    // Every course row of the student, the latest attempt of each course with its result.
    grading::StudentHistory history;
    st = grading::loadHistory(c, n,
                              grading::HistoryOptions::forDocuments(grading::CourseRows::Main), &history);
    if (!st.ok())
        return st;
    // Counted before anything is printed, so a refused student leaves no page. The refusal returns
    // success because the status reports database errors only.
    const int failed = failedCourses(history);
    if (failed > 0) {
        run.refuse(failedCoursesMessage(student.text(QStringLiteral("OGRADI")), student.text(QStringLiteral("OGRSOY")), failed));
        return db::Status::success();
    }
    run.out.print(temporaryBand(c.settings, fillTemporary(c.settings, in, wording, student)));
    return db::Status::success();
}

} // namespace

report::ReportDef mezBelgeDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("MEZBELGE");
    def.caption = QStringLiteral("DOKUM EKRANI (mezbelge)");
    def.title = QStringLiteral("MEZUNİYET BELGESİ");
    def.paper.choice = true;
    def.window.counter = false;
    // The number starts from the one kept in the context and is stored back trimmed, so it carries
    // over to the next window that reads it. The title's 20 characters are the length
    // signatureBlock cuts to.
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci No ..."), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::text(QStringLiteral("SCR:YETKILI"), QStringLiteral("Yetkili .............."), 20),
        Field::check(QStringLiteral("SCR:SEKRETER"), QStringLiteral("Sekreter ...........")),
        Field::check(QStringLiteral("SCR:ONLISANS"), QStringLiteral("Önlisans ...........")),
    };
    // The same check serves the window and the build, so both accept the same numbers.
    def.hooks.check = mezBelgeCheck;
    def.hooks.build = build;
    return def;
}

void MEZBELGE(Context &c) { report::runReportWindow(c, mezBelgeDef()); }

} // namespace ogris::certificates
