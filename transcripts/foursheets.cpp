/*
 * Builds three printed four-point grade sheets, one for students and two for graduates. Three
 * entry functions at the end open a report window on a definition whose check hook tests the typed
 * number and whose build hook does the work. A build reads the person, picks the department that
 * heads the page, loads the course history, turns it into a list of entries, overlays the
 * article-44 results, then lays out and prints. Two sheets leave the pages to printSheet; the
 * third sorts, groups and totals the entries here. The builders repeat the check first, because
 * later code dereferences the parsed number untested.
 */
#include "transcripts/foursheets.h"

#include "report/documents.h"
#include "grading/average.h"
#include "grading/gpa.h"
#include "grading/gradelookups.h"
#include "grading/honours.h"
#include "grading/recompute.h"
#include "grading/scales.h"
#include "interaction.h"
#include "lookups.h"
#include "report/pictures.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/fourpointprint.h"
#include "transcripts/itrans2y.h"

#include <algorithm>

namespace ogris::transcripts {

using namespace fourpointprint;

// ---------------------------------------------------------------- plain parts

QString fourSheetCheck(Context &c, const report::Values &v, QString *focus)
{
    // The focus is set before any test, so it names the number field on success too. Callers must
    // go by the returned text: blank means admitted, anything else is the message to show.
    if (focus)
        *focus = QStringLiteral("OGRNUM");
    const auto n = StudentNumber::parse(v.value(QStringLiteral("OGRNUM")).toString());
    if (!n)
        return QString::fromUtf16(sheetNumberMessage);
    // Users of unit 0 reach every student; the others those whose equivalence department
    // lies in their unit.
    if (!grading::canReachStudent(c, n->text()))
        return c.kul.GIRISADI.trimmed() + QString::fromUtf16(unreachableStudent);
    return {};
}

// Replaces the grade of the entries that have an article-44 result. They are matched by course and
// term, not by position, since fourPointList can leave history rows out. Both the four-point value
// and the letter change, so this must run before the list tab is filled and before the totals are
// computed.
void applyArticle44(QVector<FourPointEntry> *list, const grading::StudentHistory &h)
{
    // The key pairs the packed course code with the term number, so a course repeated in another
    // term keeps its own grade. A second article-44 row for the same course and term replaces the
    // first, as QHash::insert overwrites an existing key.
    QHash<QPair<quint32, int>, grading::ResultGrade> results;
    for (const grading::CourseAttempt &a : h.rows)
        if (a.article44.present)
            results.insert({a.ders.packed(), a.term()}, a.article44);
    if (results.isEmpty())
        return;
    for (FourPointEntry &e : *list) {
        // The entry's term is rebuilt from EAYIL and EDONEM. termNumber must number terms the same
        // way as CourseAttempt::term(), or these lookups would miss.
        auto it = results.constFind({e.ders.packed(), termNumber(e.EAYIL, e.EDONEM)});
        if (it != results.cend()) {
            e.NOT4 = it->four;
            e.HARFNOT = it->letter.trimmed();
        }
    }
}

// Changes only the printed letter: NOT4 stays, so the credit-weighted totals do not move. The
// graduate path calls it before applyArticle44, so a DD or DC that comes from an article-44 result
// prints as it is.
void printConditionalPassesAsCC(QVector<FourPointEntry> *list)
{
    for (FourPointEntry &e : *list)
        if (e.HARFNOT == u"DD" || e.HARFNOT == u"DC")
            e.HARFNOT = QStringLiteral("CC");
}

QString horizontalGraduateDepartment(const QString &own, const QString &equivalence, const QDate &start, const QDate &graduation)
{
    // The equivalence department needs both dates set and a graduation not before the start;
    // graduating on the start day itself counts. An unset date gives the own department, unlike
    // the vertical rule: with no start date and a graduation in 2005 this answers own, the
    // vertical one equivalence.
    return start.isValid() && graduation.isValid() && graduation >= start ? equivalence : own;
}

QString verticalGraduateDepartment(const QString &own, const QString &equivalence, const QDate &start, const QDate &graduation)
{
    if (equivalence == own)
        return own;
    // A date that is not set counts as the earliest of all.
    const qint64 graduated = graduation.isValid() ? graduation.toJulianDay() : 0;
    const qint64 from = start.isValid() ? start.toJulianDay() : 0;
    // With unset dates as day 0, a missing start and a set graduation give the equivalence
    // department, a set start and a missing graduation give the own one, and two missing dates
    // compare 0 < 0, which is false, and give the equivalence department.
    return graduated < from ? own : equivalence;
}

// Keeps the entries that fourPointPrints accepts, sorts them by semester and course, and numbers
// the semesters. semesterCounts, pageGroups and the print loop of buildIbnc3 all rely on this
// order and numbering.
QVector<VerticalEntry> verticalEntries(const QVector<FourPointEntry> &list, const QHash<quint32, QString> &electiveNames)
{
    QVector<VerticalEntry> out;
    for (const FourPointEntry &e : list)
        if (fourPointPrints(e))
            out.append({e, fourPointCell(e, electiveNames), 0});
    // The sort is stable, so rows of the same course in the same semester stay in the order of the
    // list.
    std::stable_sort(out.begin(), out.end(), [](const VerticalEntry &a, const VerticalEntry &b) {
        if (a.entry.DONBUL != b.entry.DONBUL)
            return a.entry.DONBUL < b.entry.DONBUL;
        return a.entry.ders < b.entry.ders;
    });
    int ordinal = -1;
    QString key;
    // Numbering starts at 0 when the first key begins with '0' and at 1 otherwise, then rises by
    // one at each change of DONBUL. Keys 01, 11, 12 get 0, 1, 2. A semester without courses leaves
    // no gap: keys 11, 21 get 1, 2.
    for (int i = 0; i < out.size(); ++i) {
        if (i == 0)
            ordinal = out[i].entry.DONBUL.startsWith(u'0') ? 0 : 1;
        else if (out[i].entry.DONBUL != key)
            ++ordinal;
        key = out[i].entry.DONBUL;
        out[i].SOMESTR = ordinal;
    }
    return out;
}

// Compares each entry with the last record only, so the entries must already be sorted by DONBUL;
// otherwise one semester would get several records. SAYFA is left blank.
QVector<SemesterCount> semesterCounts(const QVector<VerticalEntry> &entries)
{
    QVector<SemesterCount> out;
    for (const VerticalEntry &v : entries) {
        if (out.isEmpty() || out.last().YY != v.entry.DONBUL)
            out.append({v.entry.DONBUL, 0, v.SOMESTR, QString()});
        ++out.last().DRSADT;
    }
    return out;
}

// Splits the semesters into page groups, each a first and a last number, both included. A group
// closes when the semester count reaches 5, or when a semester begins after the line count has
// passed 40.
QVector<PageGroup> pageGroups(const QVector<SemesterCount> &counts)
{
    QVector<PageGroup> groups;
    // The last step reads counts.last(), which needs at least one row. Without courses there are
    // no groups, and buildIbnc3 then prints the identity band by itself.
    if (counts.isEmpty())
        return groups;
    // With semesters 1 to 8 of 6 courses each, the fifth raises the count to 5 and closes {1, 4}.
    // Nothing closes after that, and the step behind the loop adds {5, 8}.
    int first = 0, semesters = 0, lines = 0;
    QString key;
    for (int i = 0; i < counts.size(); ++i) {
        const SemesterCount &row = counts[i];
        if (i == 0) {
            first = row.SOME;
            key = row.YY;
            // A preparatory class, number 0, is not counted as a semester, so it can share a group
            // with the four semesters after it as long as the lines allow.
            semesters = row.SOME > 0 ? 1 : 0;
        }
        if (row.YY != key && row.SOME > 0) {
            key = row.YY;
            ++semesters;
        }
        if (semesters == 5) {
            semesters = 0;
            groups.append({first, row.SOME - 1});
            lines = 0;
            first = row.SOME;
            key.clear();
        } else if (lines <= 40) {
            // The limit is tested before this semester's lines are added, so a group can run past
            // 40. Semesters of 20, 15 and 10 lines reach 45, and it is the one after them that
            // closes the group.
            lines += row.DRSADT;
        } else {
            // The semester that crossed 40 lines ends the group; this one begins the next.
            semesters = 0;
            // A group that opened with the preparatory class gives up the semester that crossed
            // the limit. With 20, 15 and 10 lines at numbers 0, 1 and 2, number 3 closes {0, 1}
            // and the next group starts at 2. The same lines at numbers 1, 2 and 3 close {1, 3},
            // and the next group starts at 4.
            if (first != 0) {
                groups.append({first, row.SOME - 1});
                first = row.SOME;
            } else {
                groups.append({0, row.SOME - 2});
                first = row.SOME - 1;
            }
            lines = 0;
        }
    }
    // Closes the group still open after the loop, so the last semester is inside the last group.
    // buildIbnc3 depends on this when it reserves room for the summary.
    groups.append({first, counts.last().SOME});
    return groups;
}

// ---------------------------------------------------------------- shared build steps

namespace {

using report::Band;
using report::Font;

// A missing or unreadable DIL converts to 0, so anything but 2 gives the Turkish sheet.
bool isEnglish(const report::Values &v) { return v.value(QStringLiteral("DIL")).toInt() == 2; }

// Unit and department names of a four-digit department code in the sheet's language; a
// missing row gives a blank name. `departmentFound` tells whether the department row exists.
// The unit and department rows the caller has already read (`knownUnit`, `known`, found or
// not) are not read again; the others are read in one query.
db::Status headerNames(Context &c, const QString &code, bool english, Identity *id, bool *departmentFound = nullptr,
                       const report::DepartmentRow *known = nullptr, const report::UnitRow *knownUnit = nullptr)
{
    if (code.trimmed().isEmpty()) { // no department: no names
        id->BIRADI.clear();
        id->BOLADI.clear();
        if (departmentFound)
            *departmentFound = false;
        return db::Status::success();
    }
    // The first two digits are the unit and the next two the department: "0512" is unit 05,
    // department 12.
    const int unit = int(codeNumber(code.left(2))), dept = int(codeNumber(code.mid(2, 2)));
    report::UnitRow u;
    report::DepartmentRow d;
    db::Status st;
    // The caller's rows are reused only if they are this very unit and department. When the
    // equivalence department is another one, the test fails and that one is queried; otherwise the
    // header would name the own department.
    if (known && knownUnit && known->unit == unit && known->dept == dept && knownUnit->code == unit) {
        u = *knownUnit;
        d = *known;
    } else if (!(st = readUnitAndDepartment(c, unit, dept, &u, &d)).ok()) {
        return st;
    }
    // The cut to 40 characters matches the field length identityBand gives both names.
    id->BIRADI = u.found ? (english ? u.english : u.name).left(40) : QString();
    id->BOLADI = d.found ? (english ? d.english : d.name).left(40) : QString();
    if (departmentFound)
        *departmentFound = d.found;
    return st;
}

// The average lines under the sheet: the 4-point average with its 100-point equivalent,
// and the honours line only for a student the eligibility service does not exclude.
void summaryLines(Context &c, FourPointSheet *s, bool english, const std::function<QString()> &eligibility)
{
    // Without an average both numbers stay blank while their labels still print, and DORTYUZ is
    // not called.
    const QString g = s->hasAverage ? report::picture(s->GANO, u"n6.2") : QString();
    const QString hundred = s->hasAverage ? grading::DORTYUZ(c, s->GANO).trimmed() : QString();
    if (english) {
        s->WGAO = QStringLiteral("Cumulative GPA : ") + g + QStringLiteral(" out of 4.00");
        s->WGAO2 = QStringLiteral("Cumulative GPA : ") + hundred + QStringLiteral(" out of 100");
    } else {
        s->WGAO = QStringLiteral("Genel Ağırlıklı Not Ortalaması (4 lük): ") + g;
        s->WGAO2 = QStringLiteral("Genel Ağırlıklı Not Ortalaması (100 lük): ") + hundred;
    }
    // The text is tested first, so the eligibility question is asked only when there is an honours
    // line to withdraw. For a student that question is a separate call to OGRONURUYGUN. Only the
    // answer "0" removes the line.
    if (!s->YAZI.trimmed().isEmpty() && eligibility() == u"0")
        s->YAZI = QStringLiteral(" ");
}

report::Field numberField() { return report::Field::text(QStringLiteral("OGRNUM"), QStringLiteral("Öğrenci No ...."), 11); }

report::Field languageField(const QString &english)
{
    return report::Field::option(QStringLiteral("DIL"), QStringLiteral("Dil Seçimi"), {{QStringLiteral("1:Türkçe"), 1}, {english, 2}})
        .initially([](Context &) { return QVariant(1); });
}

// Refuses the run when the number or the access fails; false then.
bool admitted(report::ReportRun &run)
{
    // The reason is handed over through refuse, so the builders return a success status when this
    // gives false: a refusal is an answer to the user, not a failed read.
    if (const QString msg = fourSheetCheck(run.ctx, run.values, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- ITRANS2YDIKEY

grading::CourseRows sheetRows(const report::Values &v)
{
    // An unset or unknown type converts to a number without a case of its own and takes the
    // default, the Main rows.
    switch (v.value(QStringLiteral("SCR:TIP")).toInt()) {
    case 2: return grading::CourseRows::MainMajor;
    case 3: return grading::CourseRows::Minor;
    default: return grading::CourseRows::Main;
    }
}

// The history without the rows that have no final letter.
grading::StudentHistory withFinalLetters(const grading::StudentHistory &h)
{
    // The copy keeps the other parts of the history, such as the elective names. rows and printed
    // run in parallel by index, so both are emptied and refilled in step. Past the end of printed,
    // value(i) gives a default entry with a blank letter, which drops the row.
    grading::StudentHistory out = h;
    out.rows.clear();
    out.printed.clear();
    for (int i = 0; i < h.rows.size(); ++i)
        if (!h.printed.value(i).YHARFNOT.trimmed().isEmpty()) {
            out.rows << h.rows[i];
            out.printed << h.printed.value(i);
        }
    return out;
}

// Goes from the student to the header department, the lock code, the history, the list and the
// pages. A refusal or a missing student ends the run with a success status and no page; a failed
// read returns its own status.
db::Status buildDikey(report::ReportRun &run)
{
    if (!admitted(run))
        return db::Status::success();
    Context &c = run.ctx;
    const bool english = isEnglish(run.values);
    const Labels l = labels(english);
    // The dereference relies on admitted, which has just parsed the same OGRNUM.
    const StudentNumber n = *StudentNumber::parse(run.values.value(QStringLiteral("OGRNUM")).toString());

    // The student with the own department (its equivalence code) and unit: one query. The
    // header and the lock code come from the student's equivalence department; a number
    // without a student still reads the department, for its message.
    SheetStudent student;
    db::Status st = readSheetStudent(c, students::IdentityBook::Students, n, false, 0, 0, &student);
    if (!st.ok())
        return st;
    report::DepartmentRow own = student.dept;
    if (!student.found && !(st = report::readDepartment(c, n.BIRKOD, n.BOLKOD, &own)).ok())
        return st;
    const QString code = own.found ? own.equivalence.trimmed() : QString();
    Identity names;
    bool departmentFound = false;
    st = student.found ? headerNames(c, code, english, &names, &departmentFound, &own, &student.unit)
                       : headerNames(c, code, english, &names, &departmentFound);
    if (!st.ok())
        return st;
    // The message does not stop the run. With a student, the sheet goes on with a blank department
    // name; without one, the run ends just below.
    if (!departmentFound)
        ui().message(QString::fromUtf16(missingDepartmentMessage));
    if (!student.found)
        return db::Status::success();
    const db::Record &s = student.row;
    // Registration type 8 changes two things further down: rows without a final letter are dropped
    // before the list is made, and the lock code handed to the list is replaced by "00".
    const bool article44Student = codeNumber(s.text(QStringLiteral("KAYSEK")).trimmed()) == 8;

    const int workingYear = c.scr.AKTYIL, workingTerm = c.scr.DONEM;
    // The lock belongs to the unit in the equivalence code, not to the unit in the student number,
    // so a student whose equivalence department lies in another unit follows that unit's lock.
    const QString lock = grading::PRMKILIT(c, workingYear, workingTerm, int(codeNumber(code.left(2))));
    if (lock == u"99") {
        run.refuse(QString::fromUtf16(missingLockMessage));
        return db::Status::success();
    }
    Identity id = identityOf(s, english);
    // identityOf leaves the unit and department names out, so the ones found by headerNames are
    // copied in.
    id.BIRADI = names.BIRADI;
    id.BOLADI = names.BOLADI;

    const StudentNumber &no = n;
    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(sheetRows(run.values));
    opt.printedMarks = false; // the sheets print no marks of a row and no ECTS
    // Stops the history at the working year. The graduate sheets set no range.
    opt.range = grading::HistoryRange::upToYear(workingYear);
    opt.article44 = true; // every student's sheet takes the article-44 results
    opt.electives = true;
    opt.registrationType = s.text(QStringLiteral("KAYSEK"));
    grading::StudentHistory h;
    grading::RegistrationLetters letters;
    if (!(st = grading::loadHistory(c, no, opt, &h)).ok() || !(st = grading::RegistrationLetters::loadStudent(c, no, &letters)).ok())
        return st;
    if (article44Student)
        h = withFinalLetters(h);
    const QHash<quint32, QString> &electives = h.electiveNames;

    FourPointTerms terms;
    terms.entryYear = n.KAYYIL;
    terms.workingYear = workingYear;
    // Registration type 8 takes every registered term whatever the lock code.
    terms.lock = article44Student ? QStringLiteral("00") : lock;
    // The lambda holds letters and no by reference, so terms must not be used after this function
    // returns.
    terms.letter = [&](int year, int term) { return letters.letter(no, year, term); };
    QVector<FourPointEntry> list = fourPointList(h, terms, english);
    // An empty list alone is no reason to refuse: a student without courses still gets a sheet.
    // The run is refused only when the lock is what left the rows out, and the notice names the
    // lock code that was read.
    if (list.isEmpty() && lockLeavesEveryRowOut(h, terms)) {
        run.refuse(grading::termLockNotice(lock, workingYear));
        return db::Status::success();
    }
    applyArticle44(&list, h);
    run.setList(QStringLiteral("NOTCIZQ"), fourPointHeaders(), fourPointRows(list));

    FourPointWording wording = FourPointWording::standard(english);
    if (!english) {
        wording.credit = QStringLiteral("Kre. Top.: ");
        wording.leftPoints = wording.rightPoints = QStringLiteral("Ağr. Not Top.: ");
        wording.average = QStringLiteral("DGANO: ");
    }
    FourPointSheet sheet = layOutFourPoint(list, electives, english, wording);
    summaryLines(c, &sheet, english, [&] { return grading::OGRONURUYGUN(c, n.text()); });

    run.countPerson();
    printSheet(run, l, id, sheet, internshipLine(s, n.BIRKOD));
    return db::Status::success();
}

// ---------------------------------------------------------------- graduates

// What both graduate sheets read of one graduate.
struct GraduateSheet {
    // While this is false the other members are not filled, so both builders stop on it before
    // using them.
    bool found = false;
    Identity id;
    QString internship;
    QString OGRSTA;
    StudentNumber n;
    QVector<FourPointEntry> list;
    QHash<quint32, QString> electives;
    QString honours; // the honours answer ("1" or "0") from the course rows just read
};

// Reads what both graduate sheets share; vertical decides only which rule picks the header
// department. A number without a graduate gives a success status with found still false. The
// caller must have passed admitted, since the typed number is dereferenced untested.
db::Status readGraduateSheet(Context &c, const report::Values &v, bool vertical, GraduateSheet *out)
{
    const bool english = isEnglish(v);
    const StudentNumber typed = *StudentNumber::parse(v.value(QStringLiteral("OGRNUM")).toString());
    // The graduate with the names of the own unit and department and the department's
    // equivalence code: one query.
    SheetStudent graduate;
    db::Status st = readSheetStudent(c, students::IdentityBook::Graduates, typed, false, 0, 0, &graduate);
    if (!st.ok() || !graduate.found)
        return st;
    const db::Record &g = graduate.row;
    out->found = true;
    // From here on the number comes from the stored row instead of the typed text, and the
    // department and history reads follow it.
    out->n = StudentNumber::fromRecord(g);
    out->id = identityOf(g, english);
    out->internship = internshipLine(g, out->n.BIRKOD);
    out->OGRSTA = g.text(QStringLiteral("OGRSTA")).trimmed();

    // The header department: the equivalence department from its start date on. A
    // department that is its own equivalence department heads the sheet whatever the date:
    // the start date is looked up only for another one.
    const QString own = report::zeroPadded(out->n.BIRKOD, 2) + report::zeroPadded(out->n.BOLKOD, 2);
    const report::DepartmentRow &dept = graduate.dept;
    // Without a department row this is blank, and if the rule below picks it, headerNames leaves
    // both header names blank.
    const QString equivalence = dept.found ? dept.equivalence.trimmed() : QString();
    // When the two codes are equal the unset date changes nothing: the horizontal rule answers own
    // for an unset start, and the vertical one returns own before it looks at the dates.
    const QDate start = equivalence == own ? QDate() : esduygtarbul(c, equivalence, own);
    const QString code = vertical ? verticalGraduateDepartment(own, equivalence, start, out->id.MEZTAR)
                                  : horizontalGraduateDepartment(own, equivalence, start, out->id.MEZTAR);
    if (!(st = headerNames(c, code, english, &out->id, nullptr, &dept, &graduate.unit)).ok())
        return st;

    // Every course row of the graduate tables, whatever its term or registration.
    const StudentNumber &no = out->n;
    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(grading::CourseRows::Graduate);
    opt.printedMarks = false; // the sheets print no marks of a row and no ECTS
    opt.article44 = true;
    opt.electives = true;
    opt.registrationType = g.text(QStringLiteral("KAYSEK"));
    grading::StudentHistory h;
    if (!(st = grading::loadHistory(c, no, opt, &h)).ok())
        return st;
    out->electives = h.electiveNames;
    // Every row of the graduate tables is in the history: the honours gate asks no second time.
    out->honours = grading::honoursAnswer(c, h);
    FourPointTerms terms;
    terms.everyTerm = true;
    out->list = fourPointList(h, terms, english);
    printConditionalPassesAsCC(&out->list);
    applyArticle44(&out->list, h);
    return st;
}

// Starts from the shared labels and replaces four of them on the English sheet; the Turkish sheet
// keeps the common wording.
Labels graduateLabels(bool english)
{
    Labels l = labels(english);
    if (english) {
        l.WMZTAR = QStringLiteral("Graduate Date");
        l.WHZR = QStringLiteral("Preparatory");
        l.WONY = QStringLiteral("Approval");
        l.WACIK11 = QStringLiteral("Students signed in before 2005; For the courses without credit's letter grades are shown with 'BB'");
    }
    return l;
}

db::Status buildIbnc2(report::ReportRun &run)
{
    // The preview shows every page; a print covers the range.
    run.out.setPageFilter({});
    if (!admitted(run))
        return db::Status::success();
    Context &c = run.ctx;
    const bool english = isEnglish(run.values);
    GraduateSheet g;
    db::Status st = readGraduateSheet(c, run.values, false, &g);
    // A missing graduate ends the run here with a success status and no page.
    if (!st.ok() || !g.found)
        return st;
    run.setList(QStringLiteral("NOTCIZQ"), fourPointHeaders(), fourPointRows(g.list));

    FourPointWording wording = FourPointWording::standard(english);
    wording.leftSemester = english ? QStringLiteral("1.SEMESTER") : QStringLiteral("1.YARIYIL");
    wording.rightSemester = english ? QStringLiteral("2.SEMESTER") : QStringLiteral("2.YARIYIL");
    if (!english) {
        wording.credit = QStringLiteral("Kre Top.: ");
        wording.leftPoints = QStringLiteral("Ağr. Not Top.: ");
        wording.rightPoints = QStringLiteral("AğR. Not Top.: ");
        wording.average = QStringLiteral("DGANO: ");
    }
    wording.bareLabels = false; // a column's totals show only when it holds courses
    FourPointSheet sheet = layOutFourPoint(g.list, g.electives, english, wording);
    summaryLines(c, &sheet, english, [&] { return g.honours; });

    run.countPerson();
    printSheet(run, graduateLabels(english), g.id, sheet, g.internship);
    return db::Status::success();
}

// ---------------------------------------------------------------- IBNC3

// Portrait layout in thousandths of an inch.
constexpr double vWidth = 7600;
// Left edges of the columns. Each box has to end before the next edge: the name takes 750 + 3500 =
// 4250, short of 4300, and the credit 4300 + 600 = 4900, short of 5000. semesterHeading and
// verticalRow repeat the same box widths, so a column that moves must be changed in both.
constexpr double vCodeX = 0, vNameX = 750, vCreditX = 4300, vNot4X = 5000, vLetterX = 5700;

Font plain(double pt = 8, bool bold = false) { return Font::arial(pt, bold); }

Band identityBand(const Labels &l, const Identity &id)
{
    // Five rows 250 apart start at 0 and end with one at 1000; the rule at 1200 closes them inside
    // the 1250 of the band.
    Band b(1250);
    // The left labels need 1000 at most, so that the names beside them hold their 14 and 16
    // characters in the widest capitals at Arial 8 (1300, 1490) before the right column. A
    // row is 250 high: the unit and the department (40 characters each) print on two lines
    // of it, between words, when one line does not hold them.
    const double step = 250, leftValueX = 1050, rightX = 3900, rightValueX = rightX + 1550;
    // Prints a label with its value and returns the value's text, so that the caller can go on to
    // cut, wrap or shrink it. The side follows from x alone. Values on the right start at 3900 +
    // 1550 = 5450, so a box of 2150 ends exactly at vWidth, 7600.
    auto pair = [&](double x, double y, const QString &labelName, const QString &label, const QString &field, const QString &value,
                    double w) -> report::TextSpec & {
        const bool left = x < rightX;
        b.text(x, y, label).font(plain(8, true)).box(left ? leftValueX - 50 : 1500).name(labelName);
        return b.text(left ? leftValueX : rightValueX, y, value).font(plain(8)).box(w).name(field);
    };
    b.text(0, 0, l.WADSOY).font(plain(8, true)).box(leftValueX - 50).name(QStringLiteral("WADSOY"));
    // The two names are separate fields on one row. The first ends at 1050 + 1300 = 2350, the
    // second runs from 2390 to 3880, just short of the right column at 3900.
    b.text(leftValueX, 0, id.OGRADI).font(plain(8)).box(1300).chars(14).name(QStringLiteral("RPT:OGRADI"));
    b.text(leftValueX + 1340, 0, id.OGRSOY).font(plain(8)).box(1490).chars(16).name(QStringLiteral("RPT:OGRSOY"));
    pair(0, step, QStringLiteral("WNO"), l.WNO, QStringLiteral("RPT:OGRNO"), id.OGRNO, 1500);
    b.text(0, 2 * step, l.WDTAR).font(plain(8, true)).box(leftValueX - 50).name(QStringLiteral("WDTAR"));
    b.text(leftValueX, 2 * step, id.DOGYERAD).font(plain(8)).box(1240).chars(15).shrinkTo(7).name(QStringLiteral("RPT:DOGYERAD"));
    b.text(leftValueX + 1290, 2 * step, id.DOGYIL).font(plain(8)).box(450).name(QStringLiteral("RPT:DOGYIL"));
    pair(0, 3 * step, QStringLiteral("WBABA"), l.WBABA, QStringLiteral("RPT:BABAADI"), id.BABAADI, 1500).chars(14);
    pair(0, 4 * step, QStringLiteral("WDIL"), l.WDIL, QStringLiteral("RPT:YABDIL"), id.YABDIL, 1500).chars(10);
    // The second box call adds a height of one row, so that a wrapped name stays clear of the row
    // below.
    pair(rightX, 0, QStringLiteral("WOKUL"), l.WOKUL, QStringLiteral("RPT:BIRADI"), id.BIRADI, 2150).box(2150, step).wrap().shrinkTo(7.5).chars(40);
    pair(rightX, step, QStringLiteral("WBOL"), l.WBOL, QStringLiteral("RPT:BOLADI"), id.BOLADI, 2150).box(2150, step).wrap().shrinkTo(7.5).chars(40);
    pair(rightX, 2 * step, QStringLiteral("WKAYTAR"), l.WKAYTAR, QStringLiteral("RPT:KAYTAR"), report::dateText(id.KAYTAR), 1000);
    pair(rightX, 3 * step, QStringLiteral("WMZTAR"), l.WMZTAR, QStringLiteral("RPT:MEZTAR"), report::dateText(id.MEZTAR), 1000);
    pair(rightX, 4 * step, QStringLiteral("WKSILTAR"), l.WKSILTAR, QStringLiteral("RPT:KSTAR"), report::dateText(id.KSTAR), 1000);
    b.hline(0, 1200, vWidth);
    return b;
}

Band semesterHeading(const Labels &l, const QString &classText, const QString &semesterText)
{
    Band b(420);
    // Keeps the heading from standing alone at the foot of a page, apart from its first course.
    b.keepWithNext();
    // The class text holds 11 characters: the English sheet's "PREPARATION" whole.
    b.text(0, 20, classText).font(plain(9, true)).box(1400).chars(11).name(QStringLiteral("RPT:DONBUL"));
    b.text(1500, 20, semesterText).font(plain(9, true)).box(2000).chars(10).name(QStringLiteral("RPT:YYAZ1"));
    b.text(vCodeX, 230, l.WDERS).font(plain(8, true)).box(700).name(QStringLiteral("WDERS"));
    b.text(vNameX, 230, l.WDRSAD).font(plain(8, true)).box(3500).name(QStringLiteral("WDRSAD"));
    b.text(vCreditX, 230, l.WKRD).font(plain(8, true)).box(600).right().name(QStringLiteral("WKRD"));
    b.text(vNot4X, 230, l.WN4).font(plain(8, true)).box(600).right().name(QStringLiteral("WN4"));
    b.text(vLetterX, 230, l.WHN).font(plain(8, true)).box(900).name(QStringLiteral("WHN"));
    b.hline(0, 410, vWidth);
    return b;
}

Band verticalRow(const FourPointCell &c)
{
    // Each course takes this one height, because a long name is cut at 40 characters and shrunk to
    // 7 points at the least instead of wrapping. buildIbnc3 relies on it when it multiplies the
    // height by the number of courses.
    Band b(160);
    b.text(vCodeX, 0, c.DERSKOD).font(plain(8)).box(700).name(QStringLiteral("RPT:DERSKOD"));
    b.text(vNameX, 0, c.DERSAD).font(plain(8)).box(3500).chars(40).shrinkTo(7).name(QStringLiteral("RPT:DERSAD"));
    b.text(vCreditX, 0, c.DERSKRE).font(plain(8)).box(600).right().name(QStringLiteral("RPT:DERSKRE"));
    b.text(vNot4X, 0, c.NOT4).font(plain(8)).box(600).right().name(QStringLiteral("RPT:NOT4"));
    b.text(vLetterX, 0, c.HARFNOT).font(plain(8)).box(900).name(QStringLiteral("RPT:HARFNOT"));
    return b;
}

Band semesterTotals(const QString &credit, const QString &points, const QString &average)
{
    Band b(620);
    b.hline(0, 10, vWidth);
    b.text(vNameX, 40, credit).font(plain(8, true)).box(5000).name(QStringLiteral("WKTOP"));
    b.text(vNameX, 230, points).font(plain(8, true)).box(5000).name(QStringLiteral("WAO"));
    b.text(vNameX, 420, average).font(plain(8, true)).box(5000).name(QStringLiteral("WORT"));
    return b;
}

Band verticalSummary(const Labels &l, const FourPointSheet &s, const QString &internship)
{
    // The lines have fixed positions, so a blank internship or honours text leaves a gap and the
    // lines below do not move up.
    Band b(1500);
    b.hline(0, 10, vWidth);
    b.text(0, 60, l.WACIK).font(plain(8)).box(5000).name(QStringLiteral("WACIK"));
    b.text(0, 260, s.WGAO).font(plain(9, true)).box(vWidth).name(QStringLiteral("WGAO"));
    b.text(0, 480, s.WGAO2).font(plain(9, true)).box(vWidth).name(QStringLiteral("WGAO2"));
    b.text(0, 700, internship).font(plain(8)).box(vWidth).chars(60).name(QStringLiteral("RPT:ABDADI"));
    b.text(0, 900, s.YAZI).font(plain(9, true)).box(5000).chars(50).shrinkTo(8).name(QStringLiteral("RPT:YAZI"));
    b.text(0, 1120, l.WACIK11).font(plain(7)).box(vWidth).wrap().name(QStringLiteral("WACIK11"));
    b.text(0, 1300, l.WACIK12).font(plain(7)).box(vWidth).name(QStringLiteral("WACIK12"));
    return b;
}

Band verticalFooter(const Labels &l, int page, const QDate &today)
{
    Band b(260);
    b.hline(0, 0, vWidth);
    b.text(0, 50, l.WONY).font(plain(8)).box(1600).name(QStringLiteral("WONY"));
    b.text(1900, 50, l.WHZR).font(plain(8)).box(1600).name(QStringLiteral("WHZR"));
    b.text(3800, 50, l.WTRH).font(plain(8)).box(700).name(QStringLiteral("WTRH"));
    b.text(4500, 50, report::dateText(today)).font(plain(8)).box(1000).name(QStringLiteral("RPT:GUNTAR"));
    b.text(6500, 50, l.WSAYFA).font(plain(8)).box(600).name(QStringLiteral("WSAYFA"));
    b.text(7150, 50, QString::number(page)).font(plain(8)).box(450).name(QStringLiteral("RPT:SAYFA"));
    return b;
}

QString plainNumber(const Decimal &v) { return v.toString(2); }

// Lays out its own pages: the entries are sorted and numbered, counted by semester, split into
// page groups and printed group by group. The totals are summed on the way, which is why the
// summary comes last.
db::Status buildIbnc3(report::ReportRun &run)
{
    run.out.setPageFilter({});
    if (!admitted(run))
        return db::Status::success();
    Context &c = run.ctx;
    const bool english = isEnglish(run.values);
    GraduateSheet g;
    db::Status st = readGraduateSheet(c, run.values, true, &g);
    if (!st.ok() || !g.found)
        return st;
    Labels l = graduateLabels(english);
    // A graduate shows the graduation date's label, anyone else the leaving date's.
    if (g.OGRSTA == u"M")
        l.WKSILTAR.clear();
    else
        l.WMZTAR.clear();
    run.setList(QStringLiteral("NOTCIZQ"), fourPointHeaders(), fourPointRows(g.list));

    const QVector<VerticalEntry> printed = verticalEntries(g.list, g.electives);
    const QVector<SemesterCount> counts = semesterCounts(printed);
    {
        NumberTexts number;
        QList<QStringList> rows;
        rows.reserve(printed.size());
        for (const VerticalEntry &v : printed) {
            const FourPointEntry &e = v.entry;
            // These fifteen cells must keep the order of the fifteen headings below. The course
            // code and name come from the formatted cell, which was made with the elective names;
            // the credit and grade come from the entry.
            rows << QStringList{number(e.AKTYIL), number(e.DONEM), e.DONBUL, v.cell.DERSKOD, v.cell.DERSAD,
                                plainNumber(e.DERSKRE), number(e.DEGSEK), number(e.TRANSFLAG), e.KAYITDUR,
                                plainNumber(e.NOT4), e.HARFNOT, e.SONDUR, e.SONUC, e.NUMBASNOT.toString(0), number(v.SOMESTR)};
        }
        // TUMQ, like DERSSAYQ below, must match the name of a list tab declared in ibnc3Def.
        run.setList(QStringLiteral("TUMQ"),
                    {QStringLiteral("Yıl"), QStringLiteral("Dönem"), QStringLiteral("Yarıyıl"), QStringLiteral("Ders Kodu"),
                     QStringLiteral("Ders Adı"), QStringLiteral("Kredi"), QStringLiteral("Değerlendirme"), QStringLiteral("Ortalamaya Etkisi"),
                     QStringLiteral("Kayıt Durumu"), QStringLiteral("Dörtlük Not"), QStringLiteral("Harf Notu"), QStringLiteral("Son Durum"),
                     QStringLiteral("Sonuç"), QStringLiteral("Başarı Notu"), QStringLiteral("somestr")},
                    rows);
        QList<QStringList> countRows;
        for (const SemesterCount &s : counts)
            countRows << QStringList{s.YY, QString::number(s.DRSADT), QString::number(s.SOME), s.SAYFA};
        run.setList(QStringLiteral("DERSSAYQ"), {QStringLiteral("YARIYIL"), QStringLiteral("DERSSAY"), QStringLiteral("SOMESTR"), QStringLiteral("SAYFA")},
                    countRows);
    }

    const QDate today = c.clock.today();
    // A4 is about 8268 thousandths of an inch wide, so 300 on either side leaves about 7668 for
    // the 7600 of vWidth.
    run.out.setMargins(300, 300, 300, 300);
    // The continuous form is turned to portrait: the A4 layout drawn smaller where needed.
    run.out.fitLayout(report::Paper::a4().sizeThou());
    // The labels and the date are captured by copy, so the footer does not depend on this
    // function's locals when a page is drawn.
    run.out.setPageFooter([l, today](int page) { return verticalFooter(l, page, today); });
    run.countPerson();

    const QString credit = english ? QStringLiteral("Total Credit: ") : QStringLiteral("Kre Top.: ");
    const QString points = english ? QStringLiteral("Cumulative GPA: ") : QStringLiteral("Ağr. Not Top.: ");
    const QString average = english ? QStringLiteral("Semester GPA: ") : QStringLiteral("DGANO: ");
    // Only holds the totals, the average and the summary texts here; layOutFourPoint, which fills
    // such a sheet for the other two builders, is not called.
    FourPointSheet sheet;
    const QVector<PageGroup> groups = pageGroups(counts);
    // A semester's lines stand on one page with its totals (the last semester's with the
    // summary too): a semester that no longer fits begins the next page.
    const double headingHeight = semesterHeading(l, QString(), QString()).heightThou();
    // These bands are built only to be measured. Their heights are given as plain numbers, 420 for
    // the heading, 160 for a row, 620 for the totals and 1500 for the summary, so blank texts
    // serve as well as real ones.
    const double rowHeight = verticalRow(FourPointCell()).heightThou();
    const double totalsHeight = semesterTotals(QString(), QString(), QString()).heightThou();
    const double summaryHeight = verticalSummary(l, sheet, g.internship).heightThou();
    for (int gi = 0; gi < groups.size(); ++gi) {
        if (gi > 0)
            run.out.endPage();
        run.out.print(identityBand(l, g.id));
        for (int s = groups[gi].first; s <= groups[gi].last; ++s) {
            int lines = 0;
            bool preparatoryClass = false; // the preparatory class has no totals
            // This first pass only counts, since the height must be known before the heading is
            // printed. lines++ == 0 holds for the first match alone, and its key speaks for the
            // whole semester because one SOMESTR covers one DONBUL.
            for (const VerticalEntry &v : printed)
                if (v.SOMESTR == s && lines++ == 0)
                    preparatoryClass = v.entry.DONBUL.startsWith(u'0');
            if (lines > 0) {
                // Six courses need 420 + 6 × 160 + 620 = 2000. For the last semester of the last
                // group the summary adds 1500, which makes 3500 and keeps the summary from
                // standing on a page without courses.
                double block = headingHeight + lines * rowHeight + (preparatoryClass ? 0.0 : totalsHeight);
                if (gi == groups.size() - 1 && s == groups[gi].last)
                    block += summaryHeight;
                run.out.keepTogether(block);
            }
            Decimal kretop, aotop;
            bool any = false, preparatory = false;
            for (const VerticalEntry &v : printed) {
                if (v.SOMESTR != s)
                    continue;
                const QString &key = v.entry.DONBUL;
                preparatory = key.startsWith(u'0');
                if (!any) {
                    // The key's first character is the class and its second the semester: "21"
                    // prints "2.YIL" and "1.YARIYIL". A key that begins with '0' prints the
                    // preparatory heading and no semester.
                    const QString classText = preparatory ? (english ? QStringLiteral("PREPARATION") : QStringLiteral("HAZIRLIK"))
                                                          : key.left(1) + (english ? QStringLiteral(".YEAR") : QStringLiteral(".YIL"));
                    const QString semesterText =
                        preparatory ? QString() : key.mid(1, 1) + (english ? QStringLiteral(".SEMESTER") : QStringLiteral(".YARIYIL"));
                    run.out.print(semesterHeading(l, classText, semesterText));
                    any = true;
                }
                // A course of 3 credits at 4.00 and one of 2 credits at 2.50 give kretop 5 and
                // aotop 12 + 5 = 17, so the semester's average is 17 / 5 = 3.40.
                if (!preparatory) {
                    kretop = kretop + v.entry.DERSKRE;
                    aotop = aotop + v.entry.DERSKRE * v.entry.NOT4;
                }
                run.out.print(verticalRow(v.cell));
                run.step();
            }
            // Preparatory courses are listed, but they get no totals band and stay out of the
            // cumulative sums below.
            if (!any || preparatory)
                continue;
            // Credits and points are summed, not the semester averages, so each semester weighs by
            // its credits. 17 points on 5 credits and 20 on 10 give 37 / 15, about 2.47, and not
            // 2.70, the mean of 3.40 and 2.00.
            sheet.KRETOP = sheet.KRETOP + kretop;
            sheet.AOTOP = sheet.AOTOP + aotop;
            // No average without a counted credit.
            run.out.print(semesterTotals(credit + report::picture(kretop, u"n6.2"), points + report::picture(aotop, u"n10.2"),
                                         average + (kretop.isZero() ? QString() : report::picture(grading::average(aotop, kretop), u"n4.2"))));
        }
    }
    // These three must be set before summaryLines, which reads hasAverage and GANO and may blank
    // YAZI. Without a counted credit there is no average, and so no honours line.
    sheet.hasAverage = !sheet.KRETOP.isZero();
    sheet.GANO = grading::average(sheet.AOTOP, sheet.KRETOP);
    sheet.YAZI = sheet.hasAverage ? fourPointHonours(sheet.GANO, english) : QStringLiteral(" ");
    summaryLines(c, &sheet, english, [&] { return g.honours; });
    if (groups.isEmpty())
        run.out.print(identityBand(l, g.id));
    run.out.print(verticalSummary(l, sheet, g.internship));
    return db::Status::success();
}

// Sets what the two graduate sheets have in common. The main paper and the build hook are left to
// ibnc2Def and ibnc3Def.
report::ReportDef graduateDef(const QString &name, const QString &caption)
{
    report::ReportDef def;
    def.name = name;
    def.caption = caption;
    def.title = QStringLiteral("BİTİRME NOT ÇİZELGESİ");
    def.paper.choice = true;
    def.fields = {numberField(), languageField(QStringLiteral("2: İngilizce"))};
    def.tabs.preview = QStringLiteral("Döküm Ekran");
    def.tabs.lists = {{QStringLiteral("NOTCIZQ"), QStringLiteral("Öğrencinin Dersleri")}};
    def.hooks.check = fourSheetCheck;
    return def;
}

} // namespace

// ---------------------------------------------------------------- declarations

report::ReportDef itrans2ydikeyDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ITRANS2YDIKEY");
    def.caption = QStringLiteral("DOKUM EKRANI-itrans2ydikey (061220101414)");
    def.title = QStringLiteral("YATAY NOT ÇİZELGESİ");
    def.paper.choice = true;
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    // The sheet type starts at "1:Normal" every time the window opens.
    def.hooks.onOpen = [](Context &c) { c.scr.TIP = QStringLiteral("1"); };
    // The chosen sheet type is stored in c.scr.TIP and offered from there as the initial value,
    // while the build takes it from the run's values in sheetRows.
    def.fields = {
        numberField(),
        languageField(QStringLiteral("2:İngilizce")),
        Field::option(QStringLiteral("SCR:TIP"), QStringLiteral("Not Çizelgesi Tipi"),
                      {{QStringLiteral("1:Normal"), 1}, {QStringLiteral("2: Anadal"), 2}, {QStringLiteral("2: Yandal"), 3}})
            .initially([](Context &c) { return QVariant(c.scr.TIP.toInt()); })
            .storing([](Context &c, const QVariant &v) { c.scr.TIP = QString::number(v.toInt()); }),
    };
    def.tabs.preview = QStringLiteral("Döküm Ekran");
    def.tabs.lists = {{QStringLiteral("NOTCIZQ"), QStringLiteral("Öğrencinin Dersleri")}};
    def.hooks.check = fourSheetCheck;
    def.hooks.build = buildDikey;
    return def;
}

report::ReportDef ibnc2Def()
{
    report::ReportDef def = graduateDef(QStringLiteral("IBNC2"), QStringLiteral("DOKUM EKRANI-ibnc2 (061220101414)"));
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.hooks.build = buildIbnc2;
    return def;
}

report::ReportDef ibnc3Def()
{
    report::ReportDef def = graduateDef(QStringLiteral("IBNC3"), QStringLiteral("DOKUM EKRANI-ibnc3 (061220101414)"));
    def.paper.main = report::Paper::a4();
    def.paper.continuous = report::Paper::custom(2032, 2794, QStringLiteral("Sürekli Form"));
    // The two lists are appended to the NOTCIZQ tab that graduateDef has already set; an
    // assignment would drop that tab.
    def.tabs.lists << qMakePair(QStringLiteral("DERSSAYQ"), QStringLiteral("Ders Sayıları"))
                 << qMakePair(QStringLiteral("TUMQ"), QStringLiteral("TransList"));
    def.hooks.build = buildIbnc3;
    return def;
}

void ITRANS2YDIKEY(Context &c) { report::runReportWindow(c, itrans2ydikeyDef()); }
void IBNC2(Context &c) { report::runReportWindow(c, ibnc2Def()); }
void IBNC3(Context &c) { report::runReportWindow(c, ibnc3Def()); }

} // namespace ogris::transcripts
