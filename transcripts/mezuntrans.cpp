#include "transcripts/mezuntrans.h"

#include "keys/keys.h"
#include "keys/unitwall.h"
#include "report/documents.h"
#include "grading/history.h"
#include "interaction.h"
#include "procedures.h"
#include "report/images.h"
#include "students/kimlik.h"
#include "transcripts/courselist.h"
#include "transcripts/horizontal.h"
#include "transcripts/transbands.h"

#include <memory>

namespace ogris::transcripts {

namespace {

const QString numberField = QStringLiteral("SCR:OGRNO");

// One graduate with the course list of the transcripts: every year, the graduates'
// equivalence rule.
struct Graduate {
    bool found = false;
    db::Record row;
    QString unitName, deptName;
    QString level; // HAZIRLIK: 'Y' master's, 'D' doctorate
    QVector<CourseEntry> list;
    QHash<quint32, QString> electives;
};

db::Status readGraduate(report::ReportRun &run, Graduate *g)
{
    Context &c = run.ctx;
    if (const QString msg = graduateNumberCheck(c, run.values, nullptr); !msg.isEmpty()) {
        run.refuse(msg);
        return db::Status::success();
    }
    const StudentNumber n = *StudentNumber::parse(run.values.value(numberField).toString().trimmed());
    // A user of a unit reaches only that unit's graduates: neither identity nor courses.
    if (!reachesUnit(c, n.BIRKOD)) {
        run.refuse(students::studentRefusal(c));
        return db::Status::success();
    }
    db::Status st = students::readIdentity(c, students::IdentityBook::Graduates, n, &g->row);
    if (st.code == db::RecordNotFound)
        return db::Status::success();
    if (!st.ok())
        return st;
    g->found = true;
    report::UnitRow unit;
    report::DepartmentRow dept;
    if (!(st = report::readUnit(c, n.BIRKOD, &unit)).ok() || !(st = report::readDepartment(c, n.BIRKOD, n.BOLKOD, &dept)).ok())
        return st;
    g->unitName = unit.found ? unit.name.left(40) : QString();
    g->deptName = dept.found ? dept.name.left(40) : QString();
    g->level = g->row.text(QStringLiteral("HAZIRLIK")).trimmed();

    const StudentNumber &no = n;
    grading::StudentHistory h;
    if (!(st = grading::loadHistory(c, no, grading::HistoryOptions::forDocuments(grading::CourseRows::Graduate), &h)).ok()
        || !(st = electiveNames(c, no, &g->electives)).ok())
        return st;
    g->list = courseList(h);
    markEquivalents(&g->list, h.equivalenceRows, EquivalenceRule::AnyRow);
    return db::Status::success();
}

bool graduateLevel(const QString &level) { return level == u"Y" || level == u"D"; }

// Master's and doctoral graduates print neither an internship nor an honours line.
QString internshipOf(const Graduate &g) { return graduateLevel(g.level) ? QString() : internshipLine(g.row); }

db::Status buildVertical(report::ReportRun &run)
{
    Graduate g;
    db::Status st = readGraduate(run, &g);
    if (!st.ok() || !g.found)
        return st;
    Transcript100 t = layOut(g.list, g.electives);
    // No failed-course condition for graduates.
    t.YAZI = graduateHonoursLine(t.GENYYORT, g.level);

    const TranscriptIdentity id = transcriptIdentity(g.row, g.unitName, g.deptName);
    const QImage emblem = report::emblem(run.ctx.settings);
    const QDate today = run.ctx.clock.today();
    run.out.setMargins(400, 400, 400, 400);
    run.out.setPageHeader([id, emblem](int) { return transcriptHeader(emblem, id); });
    run.out.setPageFooter([today](int page) { return transcriptFooter(page, today, false); });
    printTranscript(run, t, internshipOf(g));
    return db::Status::success();
}

db::Status buildHorizontal(report::ReportRun &run)
{
    Graduate g;
    db::Status st = readGraduate(run, &g);
    if (!st.ok() || !g.found)
        return st;
    const PairedTranscript t = layOutPairs(g.list, HorizontalSheet::GraduateTurkish, g.electives);
    auto id = std::make_shared<HorizontalIdentity>(horizontalIdentity(g.row, g.unitName, g.deptName, false));
    setUpHorizontal(run, HorizontalSheet::GraduateTurkish, id);
    printPairs(run, HorizontalSheet::GraduateTurkish, t, internshipOf(g), graduateHonoursLine(t.GENYYORT, g.level));
    return db::Status::success();
}

report::Field numberEntry()
{
    return report::Field::text(numberField, QStringLiteral("Öğrenci Numarası"), 11)
        .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
        .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); });
}

// The graduates' transcript windows: a number and the paper, no print range, status texts
// or progress bar.
report::ReportDef graduateWindow()
{
    report::ReportDef def;
    def.paper.choice = true;
    def.window.rangeFields = false;
    def.window.statusTexts = false;
    def.window.progressBar = false;
    def.window.counter = false;
    def.window.countsPersons = false;
    def.fields = {numberEntry()};
    def.hooks.check = graduateNumberCheck;
    return def;
}

bool mayExport(const Context &c) { return c.kul.STATU == u"00"; }

} // namespace

QString graduateNumberCheck(Context &, const report::Values &v, QString *focus)
{
    if (focus)
        *focus = numberField;
    const QString typed = v.value(numberField).toString();
    if (typed.trimmed().isEmpty())
        return report::emptyFieldsMessage();
    return ogris::studentNumberMessage(typed);
}

report::ReportDef meztransDef()
{
    report::ReportDef def = graduateWindow();
    def.name = QStringLiteral("MEZTRANS");
    def.title = QStringLiteral("MEZUNİYET TRANSKRİPTİ");
    def.hooks.build = buildVertical;
    return def;
}

report::ReportDef meztran1Def()
{
    report::ReportDef def = graduateWindow();
    def.name = QStringLiteral("MEZTRAN1");
    def.caption = QStringLiteral("DOKUM EKRANI  ( MEZTRAN1 )");
    def.title = QStringLiteral("MEZUNİYET NOT ÇİZELGESİ");
    def.paper.main = report::Paper::a4(QPageLayout::Landscape);
    def.hooks.build = buildHorizontal;
    report::Button yoksis;
    yoksis.name = QStringLiteral("YOKSIS");
    yoksis.text = QStringLiteral("YOKSİS");
    yoksis.checksFields = false;
    yoksis.emptiesPreview = true;
    yoksis.enabled = [](Context &c) { return mayExport(c); };
    yoksis.act = [](report::ButtonRun &b) {
        const RegisterExport r = YOKSISAKTAR(b.ctx);
        if (!r.last.isEmpty())
            b.setField(numberField, r.last);
    };
    def.buttons = {yoksis};
    return def;
}

void MEZTRANS(Context &c) { report::runReportWindow(c, meztransDef()); }
void MEZTRAN1(Context &c) { report::runReportWindow(c, meztran1Def()); }

RegisterExport YOKSISAKTAR(Context &c)
{
    RegisterExport r;
    // The button is enabled for status "00" only; the routine asks again.
    if (!mayExport(c)) {
        ui().message(notAllowedNotice());
        return r;
    }
    ui().message(QStringLiteral("YOKSIS"));
    db::Database &db = *c.db;
    db::Status st = db.probe(QStringLiteral("ogr.YOKSIS"));
    if (!st.ok()) {
        ui().message(QStringLiteral("YOKSIS....") + QString::number(st.code));
        return r;
    }

    // Every graduate missing from the table in one statement; a row already there keeps
    // its values (left to the table's unique key on the student number, named in the ON
    // CONFLICT so that any other conflict still fails the statement: a NOT EXISTS beside
    // the insert may be planned on PostgreSQL as a scan of the table for every graduate, and
    // the rows the statement adds make that scan ever longer; "WHERE 1 = 1" keeps SQLite from
    // reading the ON as a join's). All or nothing.
    db::Transaction tx(db);
    QVariant total;
    int added = 0;
    if ((st = tx.begin()).ok() && (st = db.scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.MEZUNKIM1"), {}, &total)).ok())
        st = db.execRepeated(
            QStringLiteral("INSERT INTO ogr.YOKSIS (KAYYIL, BIRKOD, BOLKOD, SIRNUM, DIPNOT, TCKIMLIKNO, BILGI) "
                           "SELECT m.KAYYIL, m.BIRKOD, m.BOLKOD, m.SIRNUM, m.MNOT, SUBSTR(m.TCKIMLIKNO, 1, 11), ? FROM ogr.MEZUNKIM1 m "
                           "WHERE 1 = 1 ON CONFLICT (KAYYIL, BIRKOD, BOLKOD, SIRNUM) DO NOTHING"),
            {c.settings.documents.registerMarker.left(10)}, &added);
    db::Cursor cur;
    if (st.ok()) {
        cur = db.query(QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM FROM ogr.MEZUNKIM1 "
                                      "ORDER BY BIRKOD DESC, BOLKOD DESC, KAYYIL DESC, SIRNUM DESC LIMIT 1"));
        st = cur.next();
        if (st.ok())
            r.last = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        else if (st.code == db::NoMoreRows)
            st = db::Status::success();
        cur = db::Cursor();
    }
    if (st.ok())
        st = tx.commit();
    if (!st.ok()) {
        tx.rollback();
        r.last.clear();
        showFailure(QStringLiteral("YOKSIS aktarımı yapılamadı, hiçbir kayıt eklenmedi."), st);
        return r;
    }
    r.done = true;
    r.added = added;
    r.present = total.toInt() - added;
    if (!r.last.isEmpty())
        c.scr.OGRNO = r.last;
    ui().message(QStringLiteral("YOKSIS aktarımı tamamlandı.\n%1 mezun eklendi, %2 mezun zaten aktarılmıştı.").arg(r.added).arg(r.present));
    return r;
}

} // namespace ogris::transcripts
