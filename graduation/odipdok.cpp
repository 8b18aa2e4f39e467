/*
 * Prints the front or back page of one graduate's diploma through the report window. odipdokDef
 * declares the fields and hooks: its check hook calls checkSingleStudent, and its build hook turns
 * the field values into FrontOptions and calls singleStudentRun. The run selects the graduate,
 * loads the sources of the chosen side only, and then tests the diploma record, its printed mark
 * and the grade before it prints anything. Problems with the graduate become messages and the run
 * still succeeds; failed reads are returned as a status.
 */
#include "graduation/odipdok.h"

#include "grading/gpa.h"
#include "graduation/backpage.h"
#include "graduation/diplomagrade.h"
#include "graduation/dipdok.h"
#include "graduation/mezisl.h"
#include "interaction.h"
#include "keys/keys.h"
#include "report/images.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"

namespace ogris::graduation {

namespace {

// The key ties the field declaration to the check and build hooks. Each hook looks its value up by
// this text, so all of them must use the same constant.
const QString numberField = QStringLiteral("SCR:OGRNO");
const QString cutOffField = QStringLiteral("MEZTAR");

} // namespace

QStringList singleStudentStructures() { return {QStringLiteral("DOKUM"), QStringLiteral("DOKUM1")}; }

report::Paper singleStudentPaper() { return report::Paper::named(QStringLiteral("A3"), QPageLayout::Landscape); }

// The number is parsed first because the access test needs its normalised text. An empty result
// means accepted.
QString checkSingleStudent(Context &c, const QString &ogrno)
{
    const auto n = StudentNumber::parse(ogrno.trimmed());
    if (!n)
        return studentNumberMessage();
    if (!grading::canReachStudent(c, n->text()))
        return noAccessText;
    return {};
}

// The WHERE text and its bound values are built once and passed on to the page sources, so those
// cover the same graduate as the rows read here. The conditions rely on the alias m for
// ogr.MEZUNKIM1.
db::Status singleStudentRun(Context &c, const QString &ogrno, const QString &pageChoice, const FrontOptions &front,
                            report::Builder &out, const std::function<void()> &perGraduate)
{
    out.setStructureOrder(singleStudentStructures());
    const auto n = StudentNumber::parse(ogrno.trimmed());
    // A number that does not parse ends the run quietly, without message or page; in the window
    // the check hook has already refused it.
    if (!n)
        return db::Status::success();
    const bool fronts = pageChoice == frontPage;

    // The graduate (status 'M' only; a user with a unit only that unit's).
    QString where = StudentNumber::condition(u"m") + QStringLiteral(" AND m.OGRSTA = 'M'");
    QVariantList binds = n->binds();
    // The condition and its value are appended together, which keeps the bound values in the order
    // of the question marks.
    if (c.kul.BIRKODU > 0) {
        where += QStringLiteral(" AND m.BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    // The rows are collected first and the cursor closes with the block, before the further
    // queries of the run start.
    QList<db::Record> rows;
    {
        db::Cursor cur = c.db->query(QStringLiteral("SELECT m.* FROM ogr.MEZUNKIM1 m WHERE ") + where
                                         + QStringLiteral(" ORDER BY m.KAYYIL, m.SIRNUM"),
                                     binds);
        db::Record r(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
        db::Status st;
        while ((st = cur.next(r)).ok())
            rows << r;
        // NoMoreRows is the normal end of the loop; any other code is a failed read and ends the
        // run.
        if (st.code != db::NoMoreRows)
            return st;
    }
    if (rows.isEmpty())
        return db::Status::success();

    FrontPageSources frontSources;
    BackPageSources backSources;
    if (fronts) {
        if (const db::Status st = frontSources.load(c, where, binds); !st.ok())
            return st;
    } else if (const db::Status st = backSources.load(c, where, binds, BackPageForm::SingleStudent); !st.ok()) {
        return st;
    }
    // Stamp images by file name, so that each file is loaded once in a run. A page without a stamp
    // file looks up an empty name, which is never inserted, and gets a null image.
    QHash<QString, QImage> stamps;
    for (const db::Record &g : rows) {
        const QString number = n->text();
        db::Record diploma(c.db->table(QStringLiteral("ogr.DIPLOMA1")));
        diploma.set(QStringLiteral("OGRNO"), number);
        const db::Status got = c.db->get(diploma);
        if (got.code == db::RecordNotFound) {
            ui().message(number + noSerialText);
            continue;
        }
        if (!got.ok())
            return got;
        if (diploma.integer(QStringLiteral("DFLAG")) == 1) {
            ui().message(number + alreadyPrintedText);
            continue;
        }
        // The grade is decided before any page: a graduate whose grade cannot be decided
        // gets no page.
        const DiplomaGrade grade = DIPNOTHSP(c, g, DiplomaVariant::SingleStudent);
        if (grade.outcome == DiplomaGrade::NotDecidable) {
            // Missing rows only leave the grade undecided and lead to the message below. Any other
            // failed status is a real read error and ends the run.
            if (!grade.status.ok() && grade.status.code != db::NoMoreRows && grade.status.code != db::RecordNotFound)
                return grade.status;
            ui().message(undecidedGradeText(number, grade.reason));
            continue;
        }
        if (fronts) {
            const FrontPage page = ONSAYFA(c, g, frontSources, front);
            if (!page.refusal.isEmpty()) {
                ui().message(page.refusal);
                continue;
            }
            const QString file = stampFileOf(page);
            if (!file.isEmpty() && !stamps.contains(file))
                stamps.insert(file, report::deploymentImage(c.settings, file));
            printFrontPage(out, page, stamps.value(file));
        } else {
            out.setStructure(QStringLiteral("DOKUM"));
            printBackPage(out, backPageOf(g, diploma, grade, backSources, c.clock.today(), BackPageForm::SingleStudent),
                          BackPageForm::SingleStudent, QImage(), c.settings.documents.headOfStudentAffairs);
        }
        // Reached only after a page was printed, since each refusal above continues with the next
        // row. The window's person count therefore matches the pages.
        if (perGraduate)
            perGraduate();
    }
    return db::Status::success();
}

report::ReportDef odipdokDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ODIPDOK");
    def.caption = QStringLiteral("DOKUM EKRANI (ODİPDOK)");
    def.title = QStringLiteral("DİPLOMA DÖKÜMÜ");
    def.paper.main = singleStudentPaper();
    def.window.previewScale = singleStudentPreviewScale;
    def.fields = {
        Field::text(numberField, QStringLiteral("Öğrenci Numarası ..."), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        // The page choice is the window's own, never the paper of another window.
        Field::option(QStringLiteral("SCR:FORM"), QStringLiteral("Döküm Türü"),
                      {{QStringLiteral("1:Ön Sayfa"), frontPage}, {QStringLiteral("2: Arka Sayfa"), backPage}}),
        Field::check(QStringLiteral("SCR:FLAG"), QStringLiteral("Ön Lisans Diploması İçin")),
        Field::date(cutOffField, QStringLiteral("Unvansız Mez.Tar.")).initially([](Context &) {
            return QVariant(singleStudentCutOff());
        }),
    };
    // The focus pointer may be null, so it is written only after a test.
    def.hooks.check = [](Context &c, const report::Values &v, QString *focus) {
        const QString refusal = checkSingleStudent(c, v.value(numberField).toString());
        if (!refusal.isEmpty() && focus)
            *focus = numberField;
        return refusal;
    };
    def.hooks.build = [](report::ReportRun &run) {
        FrontOptions front;
        front.family = FrontFamily::SingleStudent;
        front.associate = run.values.value(QStringLiteral("SCR:FLAG")).toBool();
        const QDate cut = run.values.value(cutOffField).toDate();
        // A cleared or invalid date falls back to 13 September 2005, the same date the field
        // starts with.
        front.cutOff = cut.isValid() ? cut : singleStudentCutOff();
        front.names = FrontNames::from(run.ctx.settings);
        return singleStudentRun(run.ctx, run.values.value(numberField).toString(),
                                run.values.value(QStringLiteral("SCR:FORM")).toString(), front, run.out, [&run] {
                                    run.countPerson();
                                    run.step();
                                });
    };
    return def;
}

void ODIPDOK(Context &c) { report::runReportWindow(c, odipdokDef()); }

} // namespace ogris::graduation
