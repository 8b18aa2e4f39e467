/*
 * Turns the fields of a print window into pages of graduates' diplomas. The window's values become
 * a DiplomaSelection, which checkSelection accepts or refuses; graduateQuery then turns it into an
 * SQL condition, and the build hook hands it to DOKUMYAP. The inner printLoop works in stages: it
 * reads the graduates and their diploma records, filters them, loads grades and page data for the
 * whole set, and only then places pages graduate by graduate. The condition and its binds are
 * shared by the main read and the page sources, so they must keep covering the same rows under the
 * alias m. Problems of single graduates are gathered as warnings, while a read error ends the run.
 */
#include "graduation/dipdok.h"

#include "grading/gpa.h"
#include "grading/gradetypes.h"
#include "grading/graduategpa.h"
#include "graduation/backpage.h"
#include "graduation/diploma.h"
#include "graduation/diplomanumbering.h"
#include "graduation/frontpage.h"
#include "graduation/mezisl.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"
#include "procedures.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"

namespace ogris::graduation {

namespace {

// Joins the four key parts into the 11-digit number: year in 4 digits, unit and department in 2
// each, sequence in 3. Year 2015, unit 3, department 12, sequence 7 gives 20150312007. The padding
// matters because printLoop looks the diploma record up by this exact text.
QString ogrnoOf(const db::Record &r)
{
    return QStringLiteral("%1%2%3%4")
        .arg(r.integer(QStringLiteral("KAYYIL")), 4, 10, QLatin1Char('0'))
        .arg(report::zeroPadded(int(r.integer(QStringLiteral("BIRKOD"))), 2), report::zeroPadded(int(r.integer(QStringLiteral("BOLKOD"))), 2))
        .arg(r.integer(QStringLiteral("SIRNUM")), 3, 10, QLatin1Char('0'));
}

// Whether the user may reach a department (its equivalence code begins with the user's
// unit), by the same rule as a student's number.
bool mayReach(Context &c, int unit, int department)
{
    // Builds a number with zeros for year and sequence, so unit 3 and department 12 are tested as
    // 00000312000 and only the department digits carry meaning.
    return grading::canReachStudent(c, QStringLiteral("0000") + report::zeroPadded(unit, 2) + report::zeroPadded(department, 2) + QStringLiteral("000"));
}

} // namespace

// A missing DT falls back to the choice by number, and a missing or unreadable month or year
// becomes 0, which means no filter. BOLUM is kept untrimmed, since unit() and department() read
// its digits by fixed position.
DiplomaSelection DiplomaSelection::from(const report::Values &v)
{
    DiplomaSelection s;
    s.DT = v.value(QStringLiteral("SCR:DT"), QStringLiteral("1")).toString();
    s.OGRNO = v.value(QStringLiteral("SCR:OGRNO")).toString().trimmed();
    s.BOLUM = v.value(QStringLiteral("SCR:BOLUM")).toString();
    s.MEZAY = v.value(QStringLiteral("SCR:MEZAY")).toInt();
    s.MEZYIL = v.value(QStringLiteral("SCR:MEZYIL")).toInt();
    return s;
}

// Returns at the first rule that fails. On success the text is empty and the caller's focus is
// left as it was. With departmentOnly the number field is ignored even when DT chooses a student.
QString checkSelection(Context &c, const DiplomaSelection &s, bool departmentOnly, QString *focus)
{
    // The caller may pass no focus pointer, so it is tested before the field name is written.
    auto refuse = [focus](const QString &text, const char *field) {
        if (focus)
            *focus = QString::fromLatin1(field);
        return text;
    };
    if (!departmentOnly && s.byNumber()) {
        const auto n = StudentNumber::parse(s.OGRNO);
        if (!n)
            return refuse(studentNumberMessage(), "SCR:OGRNO");
        if (!grading::canReachStudent(c, n->text()))
            return refuse(noAccessText, "SCR:OGRNO");
        return {};
    }
    // The digits are checked before unit() and department() are used, because toInt gives 0 for
    // text that is no number and would silently name another department. "0312 Name" passes as
    // unit 3, department 12; an empty or shorter text fails on its length.
    const QString code = s.BOLUM.left(4);
    bool digits = code.size() == 4;
    for (QChar ch : code)
        digits = digits && ch.isDigit();
    if (!digits)
        return refuse(departmentEmptyText, "SCR:BOLUM");
    if (!mayReach(c, s.unit(), s.department()))
        return refuse(students::departmentRefusal(c), "SCR:BOLUM");
    return {};
}

// The order of the binds must follow the order of the question marks in the text, so each added
// condition appends its own values at once. The month is not part of the query; printLoop filters
// it row by row.
GraduateQuery graduateQuery(const DiplomaSelection &s, bool departmentOnly, bool onlyGraduated)
{
    GraduateQuery q;
    if (!departmentOnly && s.byNumber()) {
        const auto n = StudentNumber::parse(s.OGRNO);
        q.where = StudentNumber::condition(u"m");
        // A number that does not parse still supplies four binds, with -1 in place of real key
        // parts.
        q.binds = n ? n->binds() : QVariantList{-1, -1, -1, -1};
    } else {
        // The department's rows, and the unit's rows whose sub-programme code, as written,
        // begins with the department's two digits (a code of 2 or 3 digits; a department
        // below 10 is written with a leading zero no code has).
        const int dept = s.department();
        // The bracket opened here is closed after the optional OR part. Without it the status and
        // year conditions added later would bind only to the last alternative, since AND is
        // stronger than OR in SQL.
        q.where = QStringLiteral("m.BIRKOD = ? AND (m.BOLKOD = ?");
        q.binds << s.unit() << dept;
        // Department 12 also takes rows with OKULNO 12 or 120 to 129. Such rows may carry a
        // different BOLKOD, which is why printLoop checks access again for each row.
        if (dept >= 10) {
            q.where += QStringLiteral(" OR m.OKULNO = ? OR (m.OKULNO >= ? AND m.OKULNO <= ?)");
            q.binds << dept << dept * 10 << dept * 10 + 9;
        }
        q.where += QLatin1Char(')');
    }
    if (onlyGraduated)
        q.where += QStringLiteral(" AND m.OGRSTA = 'M'");
    // The year is a half-open range, so the upper bound itself is excluded and rows without a
    // graduation date drop out. COALESCE sorts graduates with no diploma number together with
    // those whose number is empty.
    if (s.MEZYIL > 0) {
        q.where += QStringLiteral(" AND m.MEZTAR >= ? AND m.MEZTAR < ?");
        q.binds << yearStart(s.MEZYIL) << yearAfter(s.MEZYIL);
        q.order = QStringLiteral("COALESCE(m.DIPNO, ''), m.KAYYIL, m.SIRNUM, m.BIRKOD, m.BOLKOD");
    } else {
        q.order = QStringLiteral("m.KAYYIL, m.SIRNUM, m.BIRKOD, m.BOLKOD");
    }
    return q;
}

QStringList diplomaStructures(bool secondIssue)
{
    if (secondIssue)
        return {QStringLiteral("DOKUM"), QStringLiteral("DOKUM4"), QStringLiteral("DOKUM2")};
    return {QStringLiteral("DOKUM"), QStringLiteral("DOKUM4"), QStringLiteral("DOKUM2"), QStringLiteral("DOKUM5")};
}

QString undecidedGradeText(const QString &ogrno, const QString &reason)
{
    return ogrno + QStringLiteral(" NUMARALI ÖĞRENCİNİN BİTİRME NOTU BELİRLENEMEDİ, DİPLOMASI DÖKÜLMEDİ: ") + reason;
}

db::Status DOKUMYAP(Context &c, const DiplomaSelection &s, const QString &pageChoice, report::Builder &out)
{
    return DOKUMYAP(c, s, pageChoice, FrontOptions{}, out);
}

namespace {

// Nothing is placed in the output until the reads and checks of the whole selection are done. An
// error while grading can still come after the pages of earlier graduates, so on a failed status
// the output may hold part of the run.
db::Status printLoop(Context &c, const DiplomaSelection &s, const QString &pageChoice, const FrontOptions &front,
                     report::Builder &out, const std::function<void()> &perGraduate, RunWarnings &warnings)
{
    const bool second = front.family == FrontFamily::SecondIssue;
    out.setStructureOrder(diplomaStructures(second));
    // Anything other than the back-page value counts as the front-page choice, an empty text
    // included.
    const bool fronts = pageChoice != backPage;
    const BackPageForm form = second ? BackPageForm::SecondIssue : BackPageForm::General;

    // The graduates of the selection, whatever their status (a warning names the others).
    const GraduateQuery q = graduateQuery(s, false, false);
    QList<db::Record> rows;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT m.* FROM ogr.MEZUNKIM1 m WHERE ") + q.where + QStringLiteral(" ORDER BY ") + q.order,
                                     q.binds);
        db::Record r(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            rows << r;
        // The loop stops on whatever status is not ok; only NoMoreRows is its normal end, and the
        // others are passed to the caller.
        if (st.code != db::NoMoreRows)
            return st;
    }
    // Their diploma records in one read: the student's own, or every record of the unit.
    QHash<QString, db::Record> diplomas;
    {
        // A department run reads the whole unit, because rows chosen through OKULNO can have other
        // department digits in their student number. The unit is compared as padded text, since
        // SUBSTR of 20150312007 yields "03" and not 3. If a number occurred twice, the record read
        // last would stay in the hash.
        QString sql = QStringLiteral("SELECT * FROM ogr.DIPLOMA1 WHERE ");
        QVariantList binds;
        if (s.byNumber()) {
            sql += QStringLiteral("OGRNO = ?");
            binds << s.OGRNO;
        } else {
            sql += QStringLiteral("SUBSTR(OGRNO, 5, 2) = ?");
            binds << report::zeroPadded(s.unit(), 2);
        }
        db::Cursor cur = c.db->query(sql, binds);
        db::Record r(c.db->table(QStringLiteral("ogr.DIPLOMA1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            diplomas.insert(r.text(QStringLiteral("OGRNO")), r);
        if (st.code != db::NoMoreRows)
            return st;
    }

    // The checks of every row, in the order read.
    struct Accepted {
        db::Record graduate;
        db::Record diploma;
        QString ogrno;
    };
    QList<Accepted> accepted;
    QList<StudentNumber> graded;
    for (const db::Record &r : rows) {
        const QString ogrno = ogrnoOf(r);
        // A run by number relies on checkSelection for access, while department rows are tested
        // one by one and refused rows are skipped with a warning.
        if (!s.byNumber() && !mayReach(c, int(r.integer(QStringLiteral("BIRKOD"))), int(r.integer(QStringLiteral("BOLKOD"))))) {
            warnings.add(noAccessKind, ogrno + QStringLiteral(": ") + noAccessText);
            continue;
        }
        // This only warns: a graduate with another status goes on through the remaining checks and
        // can still be printed.
        if (r.text(QStringLiteral("OGRSTA")) != u"M")
            warnings.add(statusKind, second ? statusWarningText + QLatin1Char(' ') : statusWarningText,
                         ogrno + QStringLiteral(": ") + statusWarningText);
        const QDate meztar = r.date(QStringLiteral("MEZTAR"));
        // With a month chosen, rows of other months or without a valid date are left out without a
        // warning. Month 6 with year 0 takes the June graduates of every year.
        if (s.MEZAY != 0 && (!meztar.isValid() || meztar.month() != s.MEZAY))
            continue;
        const auto d = diplomas.constFind(ogrno);
        if (d == diplomas.constEnd()) {
            warnings.add(noSerialKind, ogrno + noSerialText);
            continue;
        }
        // A record marked 1 is not printed again. Setting DFLAG back to 0 lets the graduate
        // through on the next run.
        if (d->integer(QStringLiteral("DFLAG")) == 1) {
            warnings.add(alreadyPrintedKind, ogrno + alreadyPrintedText);
            continue;
        }
        accepted.append(Accepted{r, *d, ogrno});
        // Grades are read only for graduation dates after the cut-off; the cut-off day itself is
        // excluded. The same test decides in the print loop whether a grade is worked out, so the
        // two conditions must change together.
        if (meztar.isValid() && meztar > gradeCutOff())
            graded << StudentNumber::fromTextLenient(ogrno);
    }
    // A selection that leaves nobody is not an error; the caller still shows the warnings
    // collected so far.
    if (accepted.isEmpty())
        return db::Status::success();

    // The grades through the set-wise graduate read, the back pages' other reads set-wise.
    QHash<qint64, grading::GraduateGpa> gpas;
    // The results are keyed by the packed student number, and the print loop must build its lookup
    // key in the same way.
    if (!graded.isEmpty()) {
        const db::Status st = grading::graduateGpas(c, grading::GraduateSelection::of(graded),
                                                    [&](const grading::GraduateGpa &g) { gpas.insert(g.ogr.packed(), g); });
        if (!st.ok() && st.code != db::NoMoreRows)
            return st;
    }
    BackPageSources sources;
    // The page sources take the query's condition, not the accepted list, so they may also load
    // rows that were filtered out above.
    if (const db::Status st = sources.load(c, q.where, q.binds, form); !st.ok())
        return st;
    FrontPageSources frontSources;
    if (fronts)
        if (const db::Status st = frontSources.load(c, q.where, q.binds); !st.ok())
            return st;

    // The second issue's back page carries the rectorate's seal in its note band.
    const QImage seal = report::deploymentImage(c.settings, second ? rectorateImageFile : sealImageFile);
    const QImage stamp = fronts ? report::deploymentImage(c.settings, stampImageFile) : QImage();
    const QDate today = c.clock.today();
    for (const Accepted &a : accepted) {
        // The front page and the grade are decided before any page of the graduate is placed.
        FrontPage page;
        // A refused front page drops the graduate altogether, before grade and back page, so no
        // back page is printed without its front.
        if (fronts) {
            page = ONSAYFA(c, a.graduate, frontSources, front);
            if (!page.refusal.isEmpty()) {
                warnings.add(frontRefusedKind, page.refusal);
                continue;
            }
        }
        // For a graduate at or before the cut-off, or without a date, this stays
        // default-constructed and is passed to the back page like that.
        DiplomaGrade grade;
        const QDate meztar = a.graduate.date(QStringLiteral("MEZTAR"));
        if ((!fronts || page.gradeAndBack) && meztar.isValid() && meztar > gradeCutOff()) {
            // The grade is decided before any band of the page is placed.
            const auto g = gpas.constFind(StudentNumber::fromTextLenient(a.ogrno).packed());
            KnownGrades known;
            // The pointer refers to data held by the hash entry, so gpas must not be changed while
            // the loop runs.
            if (g != gpas.constEnd())
                known.gpa = &g->byDate();
            grade = DIPNOTHSP(c, a.graduate, second ? DiplomaVariant::SecondIssue : DiplomaVariant::General, known);
            // A real driver error ends the run. Absent rows (NoMoreRows, RecordNotFound) or a
            // grade undecided for another reason cost only this graduate, who gets a warning with
            // the reason, and the loop continues.
            if (!grade.decided()) {
                if (!grade.status.ok() && grade.status.code != db::NoMoreRows && grade.status.code != db::RecordNotFound)
                    return grade.status;
                warnings.add(undecidedKind, undecidedGradeText(a.ogrno, grade.reason));
                continue;
            }
        }
        if (fronts) {
            printFrontPage(out, page, stamp);
            if (perGraduate)
                perGraduate();
            // The callback has already counted this graduate, whose diploma consists of the front
            // page alone.
            if (!page.gradeAndBack)
                continue;
        }
        // The note's date is the day the page is built, by the application clock.
        out.setStructure(second ? QStringLiteral("DOKUM2") : QStringLiteral("DOKUM5"));
        // The general issue uses the date read once before the loop, so its pages agree even if
        // the run passes midnight. The second issue asks the clock again for each page.
        printBackPage(out, backPageOf(a.graduate, a.diploma, grade, sources, second ? c.clock.today() : today, form), form, seal);
    }
    return db::Status::success();
}

} // namespace

db::Status DOKUMYAP(Context &c, const DiplomaSelection &s, const QString &pageChoice, const FrontOptions &front,
                    report::Builder &out, const std::function<void()> &perGraduate)
{
    // The warnings of a department's graduates come in one summary at the end, not a box each.
    RunWarnings warnings;
    // The status is held back so that the warnings are shown even when the run ended with an
    // error.
    const db::Status st = printLoop(c, s, pageChoice, front, out, perGraduate, warnings);
    warnings.show(diplomaWarningsTitle);
    return st;
}

// The same text serves as label and value, for example "0312 Name" with the name cut to 40
// characters. Its first four digits are what checkSelection and DiplomaSelection read back, so
// their position must not change.
report::Choices diplomaDepartments(Context &c)
{
    report::Choices out;
    db::Cursor cur = c.db->query(QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.DBOLUM1 ORDER BY BIRKOD, BOLKOD"));
    while (cur.next().ok()) {
        const int unit = cur.value(0).toInt(), dept = cur.value(1).toInt();
        if (!mayReach(c, unit, dept))
            continue;
        const QString text = report::zeroPadded(unit, 2) + report::zeroPadded(dept, 2) + QLatin1Char(' ') + cur.value(2).toString().trimmed().left(40);
        out.append({text, text});
    }
    return out;
}

// Both issues share one set of fields and buttons; the flag changes the report's name and the page
// family used by the build hook.
report::ReportDef dipdokDef(bool secondIssue)
{
    using report::Field;
    report::ReportDef def;
    def.name = secondIssue ? QStringLiteral("IDIPDOK") : QStringLiteral("DIPDOK");
    def.caption = QStringLiteral("DİPLOMA DÖKÜMÜ");
    def.title = QStringLiteral("DİPLOMA DÖKÜMÜ");
    def.paper.main = diplomaPaper();
    def.window.countsPersons = false; // the counter follows the front pages only
    // The field names are the keys that DiplomaSelection::from and the hooks look up, so a renamed
    // field must be changed there too, or its value silently becomes the default.
    def.fields = {
        Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
            .filling(diplomaDepartments)
            .initially([](Context &c) { return QVariant(c.scr.BOLUM); })
            .storing([](Context &c, const QVariant &v) {
                // An empty choice does not erase the department remembered in the context.
                if (!v.toString().isEmpty())
                    c.scr.BOLUM = v.toString();
            }),
        Field::number(QStringLiteral("SCR:MEZAY"), QStringLiteral("Ay / Yıl ..."), 2).initially([](Context &) { return QVariant(0); }),
        Field::number(QStringLiteral("SCR:MEZYIL"), QStringLiteral("Mezuniyet Yılı"), 4).initially([](Context &) { return QVariant(0); }),
        Field::text(QStringLiteral("SCR:SERINO"), QStringLiteral("Sıra No ...."), 10),
        Field::option(QStringLiteral("SCR:DT"), QStringLiteral(" Döküm Tipi"),
                      {{QStringLiteral("1: Öğrenci No"), QStringLiteral("1")}, {QStringLiteral("2: Bölüm Kodu"), QStringLiteral("2")}}),
        Field::check(QStringLiteral("SCR:FLAG"), QStringLiteral("Ön Lisans Diploması İçin")),
        Field::check(QStringLiteral("SCR:FLAG1"), QStringLiteral("Tıp Lisans Diploması İçin")),
        // The page choice is the window's own: it never becomes the paper of another window.
        Field::option(QStringLiteral("SCR:FORM"), QStringLiteral("Döküm Türü"),
                      {{QStringLiteral(" Ön Sayfa"), frontPage}, {QStringLiteral(" Arka Sayfa"), backPage}}),
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::text(QStringLiteral("RPT:REKTOR"), QStringLiteral("Rektör"), 50)
            .initially([](Context &c) { return QVariant(c.settings.documents.rectorName); }),
    };
    def.notes = {QStringLiteral("Not: Ay ve Yılı boş geçebilirsiniz.")};
    // Passing false for departmentOnly lets the DT option decide whether the number or the
    // department is checked.
    def.hooks.check = [](Context &c, const report::Values &v, QString *focus) {
        return checkSelection(c, DiplomaSelection::from(v), false, focus);
    };
    // The flag is captured by value because the hook outlives this function. The inner callback
    // may hold run by reference, since DOKUMYAP calls it only before returning.
    def.hooks.build = [secondIssue](report::ReportRun &run) {
        const DiplomaSelection s = DiplomaSelection::from(run.values);
        FrontOptions front;
        front.associate = run.values.value(QStringLiteral("SCR:FLAG")).toBool();
        front.medicalBachelor = run.values.value(QStringLiteral("SCR:FLAG1")).toBool();
        front.rector = run.values.value(QStringLiteral("RPT:REKTOR")).toString().trimmed();
        front.names = FrontNames::from(run.ctx.settings);
        front.family = secondIssue ? FrontFamily::SecondIssue : FrontFamily::General;
        return DOKUMYAP(run.ctx, s, run.values.value(QStringLiteral("SCR:FORM")).toString(), front, run.out, [&run] {
            run.countPerson();
            run.step();
        });
    };
    report::Button sira;
    sira.name = QStringLiteral("SIRA");
    sira.text = QStringLiteral("SIRA NO VERME");
    sira.checksFields = false;
    sira.act = [](report::ButtonRun &b) {
        // An empty serial stops here with a message, before any numbering starts.
        const QString serial = b.values.value(QStringLiteral("SCR:SERINO")).toString().trimmed();
        if (serial.isEmpty()) {
            ui().message(emptySerialText);
            return;
        }
        const NumberingResult r = SIRANOVER(b.ctx, DiplomaSelection::from(b.values), serial);
        // After a completed numbering the field moves on to the next serial, ready for another
        // selection; otherwise the typed value stays.
        if (r.ran)
            b.setField(QStringLiteral("SCR:SERINO"), r.nextSerial);
    };
    report::Button isaret;
    isaret.name = QStringLiteral("ISARET");
    isaret.text = QStringLiteral("DÖKÜLENLERİ İŞARETLE");
    isaret.checksFields = false;
    isaret.act = [](report::ButtonRun &b) {
        ISARETKOY(b.ctx, DiplomaSelection::from(b.values), b.preview);
    };
    report::Button liste;
    liste.name = QStringLiteral("LISTE");
    liste.text = QStringLiteral("LİSTE DÖK");
    liste.checksFields = false;
    // The list is called by procedure name and receives only the context, not the values of this
    // window's fields.
    liste.act = [](report::ButtonRun &b) { procedures().call(b.ctx, QStringLiteral("DIPLISTE")); };
    def.buttons = {sira, isaret, liste};
    return def;
}

void DIPDOK(Context &c) { report::runReportWindow(c, dipdokDef()); }
void IDIPDOK(Context &c) { report::runReportWindow(c, dipdokDef(true)); }

} // namespace ogris::graduation
