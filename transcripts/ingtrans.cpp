#include "transcripts/ingtrans.h"

#include "report/documents.h"
#include "transcripts/courselist.h"
#include "transcripts/horizontal.h"
#include "transcripts/studentwalk.h"
#include "transcripts/trans.h"

#include <memory>

namespace ogris::transcripts {

namespace {

// The catalogue's kind of every course, for the graduates' sheet: "Elective" for a type
// whose first digit is 2, "Required" for any other; a course without a catalogue row has
// none. One query for the run.
db::Status readCategories(Context &c, QHash<quint32, QString> *out)
{
    db::Cursor cur = c.db->query(QStringLiteral("SELECT DBIRKOD, DBOLKOD, DKOD, TIPI FROM ogr.DERSLER1"));
    db::Status st;
    while ((st = cur.next()).ok()) {
        const CourseCode code{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt()};
        const QString type = QString::number(cur.value(3).toLongLong());
        out->insert(code.packed(), type.startsWith(u'2') ? QStringLiteral("Elective") : QStringLiteral("Required"));
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

db::Status build(report::ReportRun &run, bool graduates)
{
    Context &c = run.ctx;
    const report::Values &v = run.values;
    // A key the query cannot take never reaches it.
    if (const QString msg = transCheck(c, v, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const int year = v.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const int term = v.value(QStringLiteral("SCR:DONEM")).toInt();
    const HorizontalSheet sheet = graduates ? HorizontalSheet::GraduateEnglish : HorizontalSheet::StudentEnglish;

    StudentWalk walk;
    db::Status st;
    if (!(st = selectStudents(c, v, QString(), graduates, transcriptColumns(), &walk)).ok())
        return st;
    // The English names of the key's unit and department print for every student.
    const QString unitName = walk.unitEnglish.left(40);
    const QString deptName = walk.deptEnglish.left(40);
    QHash<quint32, QString> categories;
    if (graduates && !walk.students.empty() && !(st = readCategories(c, &categories)).ok())
        return st;

    HorizontalRun pages(run, sheet);
    grading::HistoryOptions opt = grading::HistoryOptions::forDocuments(graduates ? grading::CourseRows::Graduate : grading::CourseRows::Main);
    if (year != 0)
        opt.range = grading::HistoryRange::upToTerm(year, term);
    return walkStudents(c, walk, opt, false, [&](const db::Record &s, const grading::StudentHistory &h, const QHash<quint32, QString> &) {
        // Every value of the pages comes from this student's row.
        pages.setIdentity(horizontalIdentity(s, unitName, deptName, true));
        QVector<CourseEntry> list = courseList(h);
        markEquivalents(&list, h.equivalenceRows, EquivalenceRule::AnyRow);
        PairedTranscript t = pages.layOut(list);
        if (graduates)
            for (CoursePair &p : t.pairs)
                for (PairColumn *col : {&p.left, &p.right})
                    for (PairCell &cell : col->cells)
                        cell.DERSTIPI = categories.value(cell.course);
        run.countPerson();
        const QString level = s.text(QStringLiteral("HAZIRLIK")).trimmed();
        pages.print(t, QString(), standingLine(t.GENYYORT, t.failed, level, graduates));
    });
}

report::ReportDef englishDef(bool graduates)
{
    // The window of the vertical transcript, without its extract.
    report::ReportDef def = transDef();
    def.name = graduates ? QStringLiteral("MINGTRAN") : QStringLiteral("INGTRANS");
    def.title = QStringLiteral("İNGİLİZCE YATAY TRANSKRİPT");
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    if (graduates)
        def.hooks.build = [](report::ReportRun &run) { return build(run, true); };
    else
        def.hooks.build = [](report::ReportRun &run) { return build(run, false); };
    return def;
}

} // namespace

report::ReportDef ingtransDef() { return englishDef(false); }
report::ReportDef mingtranDef() { return englishDef(true); }
void INGTRANS(Context &c) { report::runReportWindow(c, ingtransDef()); }
void MINGTRAN(Context &c) { report::runReportWindow(c, mingtranDef()); }

} // namespace ogris::transcripts
