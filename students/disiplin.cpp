// The discipline penalties on the list / form engine. The list shows the penalties of
// the department chosen; a unit user reaches only departments whose equivalence code lies
// in his unit. The form shows the name of the student typed, read again whenever a part
// of the number is accepted; a number that is no current student is said, and the
// penalty is kept all the same (it may concern a student who has left).

#include "students/disiplin.h"

#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"
#include "students/kimlik.h"

namespace ogris::students {

namespace {

using engine::FormField;

const QString notFoundText = QStringLiteral("Öğrenci Bulunamamıştır");
// The order of these columns is relied on below: the form's number field pairs them with the digit
// counts 4, 2, 2 and 3 by position.
const QStringList numberColumns = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};

// The student of the number typed so far; false when there is none (or the number is
// incomplete).
bool typedStudent(Context &c, const engine::FormAccess &form, db::Record *student)
{
    // Parts not typed yet become 0. The year is tested before the read, so that no read is made
    // while it is missing; a failed read counts as no student.
    StudentNumber n;
    n.KAYYIL = form.value(QStringLiteral("KAYYIL")).toInt();
    n.BIRKOD = form.value(QStringLiteral("BIRKOD")).toInt();
    n.BOLKOD = form.value(QStringLiteral("BOLKOD")).toInt();
    n.SIRNUM = form.value(QStringLiteral("SIRNUM")).toInt();
    return n.KAYYIL > 0 && readStudent(c, n, student).ok();
}

// Both names of the student typed, or both cleared.
void showNames(Context &c, engine::FormAccess &form, bool *found)
{
    // Both fields are written on either path, so the name of a student typed before does not stay
    // beside a new number. The cuts at 14 and 16 characters match the widths of the two name
    // fields in disiplinSpec.
    db::Record student;
    *found = typedStudent(c, form, &student);
    form.setValue(QStringLiteral("OGRADI"), *found ? student.text(QStringLiteral("OGRADI")).left(14) : QString());
    form.setValue(QStringLiteral("OGRSOY"), *found ? student.text(QStringLiteral("OGRSOY")).left(16) : QString());
}

// Builds a plain field of one column; callers change kind, columns or required on the copy they
// get back.
FormField entry(const QString &prompt, const QString &column, int width = 0, const QString &help = {})
{
    FormField f;
    f.prompt = prompt;
    f.columns = {column};
    f.width = width;
    f.help = help;
    return f;
}

// The name is not taken from the penalty row: display reads the student by the row's number each
// time it is called, and an unknown student gives an empty text. The lambda holds copies of column
// and width because it is kept after this function has returned.
FormField nameShown(const QString &prompt, const QString &column, int width)
{
    FormField f = entry(prompt, column, width);
    f.readOnly = true;
    f.display = [column, width](Context &c, const db::Record &row) {
        db::Record student;
        if (!readStudent(c, StudentNumber::fromRecord(row), &student).ok())
            return QString();
        return student.text(column).left(width);
    };
    return f;
}

// The unit a penalty belongs to: the first two digits of its department's equivalence code.
long long penaltyUnit(Context &c, const db::Record &row)
{
    // The equivalence code decides, not BIRKOD itself: a penalty with BIRKOD 7 whose department
    // has the code "0412" belongs to unit 4.
    const QString esd = esdblkdbul(c, int(row.integer(QStringLiteral("BIRKOD"))), int(row.integer(QStringLiteral("BOLKOD"))));
    return codeNumber(QStringView(esd).left(2));
}

} // namespace

// Each text is both what the drop list shows and what its choice carries as value, so a changed
// wording no longer matches penalties saved under the old one.
QStringList penaltyTexts()
{
    return {QStringLiteral("UYARMA"),
            QStringLiteral("KINAMA"),
            QStringLiteral("BİR HAFTA UZAKLAŞTIRMA"),
            QStringLiteral("İKİ HAFTA UZAKLAŞTIRMA"),
            QStringLiteral("ÜÇ HAFTA UZAKLAŞTIRMA"),
            QStringLiteral("BİR AY UZAKLAŞTIRMA"),
            QStringLiteral("BİR YARIYIL UZAKLAŞTIRMA"),
            QStringLiteral("İKİ YARIYIL UZAKLAŞTIRMA"),
            QStringLiteral("Y.ÖĞR.KUR. ÇIKARMA")};
}

// The declaration is built at the first call and kept for the life of the program, so the
// reference handed out stays valid. The lambda fills the list, search, form and update parts in
// turn; a step that copies an earlier value, such as the update table from s.table, must stay
// behind the step that sets it.
const engine::ListFormSpec &disiplinSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("DISIPLIN");
        s.formProcedure = QStringLiteral("disiplin");
        s.table = QStringLiteral("ogr.DISIPLIN1");
        s.list.window = QStringLiteral("DISIPIZLE");
        s.list.caption = QStringLiteral("DİSİPLİN CEZASI İŞLEMLERİ");
        s.list.control = QStringLiteral("DISIPLISTE");
        s.list.columns = {{QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Kayıt Yılı")},
                     {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")},
                     {QStringLiteral("BASTAR"), 0, 0, QStringLiteral("Başlama Tarihi")},
                     {QStringLiteral("BITTAR"), 0, 0, QStringLiteral("Bitiş Tarihi")}};
        s.list.tabs = {{QStringLiteral("Öğr.No"), numberColumns},
                  {QStringLiteral("Baş.Tar."), {QStringLiteral("BASTAR")}},
                  {QStringLiteral("Bit.Tar."), {QStringLiteral("BITTAR")}}};
        s.list.counterText = engine::countPeople();

        engine::SearchWindow ara;
        ara.buttonCaption = QStringLiteral("ARA");
        ara.buttonName = QStringLiteral("KABUL");
        ara.fields = {{engine::SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                       [](Context &c) {
                           bolsecqByEquivalenceUnit(c);
                           return bolsecqTexts(c);
                       }}};
        // There are three answers: a message with the field to return to when no department is
        // chosen, an answer without message or query for a department out of the user's reach, and
        // the query itself.
        ara.query = [](const Context &c, const engine::SearchValues &v) {
            engine::SearchAnswer a;
            // A negative number marks a part that was not filled in; 0 passes as a code.
            if (v.bolumUnit() < 0 || v.bolumDept() < 0) {
                a.message = QStringLiteral("Bölüm kodunu Boş Geçmeyiniz...");
                a.focus = QStringLiteral("SCR:BOLUM");
                return a;
            }
            // Another unit's department leaves the list empty, without a message.
            const QString esd = esdblkdbul(v.bolumUnit(), v.bolumDept());
            if (!reachesEquivalence(c, esd))
                return a;
            // Unit and department are fixed by the condition, so the rows in fact run by entry
            // year, sequence and start date, and several penalties of one student stand together.
            a.query = engine::SearchQuery{QStringLiteral("SELECT * FROM ogr.DISIPLIN1 WHERE BIRKOD = ? AND BOLKOD = ?"
                                                         " ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM, BASTAR"),
                                          {v.bolumUnit(), v.bolumDept()}};
            return a;
        };
        s.list.searches = {ara};
        s.list.buttons = {{QStringLiteral("BELGE DÖK"), QStringLiteral("BELGE"), QStringLiteral("DISBELGE")}};

        s.form.window = QStringLiteral("DISIPEKRAN");
        s.form.caption = QStringLiteral("DİSİPLİN CEZALARI");
        FormField number = entry(QStringLiteral("Öğrenci No"), {}, 0, QStringLiteral("Yılı Boş Geçmeyiniz..."));
        // entry() has put in a single empty column; the four parts of the number replace it.
        number.columns = numberColumns;
        number.columnDigits = {4, 2, 2, 3};
        number.required = true;
        // The names follow the number as it is typed; the last part, once accepted, says
        // when there is no such student and takes the cursor back to the year.
        number.onAccepted = [](Context &c, engine::FormAccess &form, const QString &column) {
            // This runs for each accepted part. After year 2023 and unit 4 the number is still
            // incomplete and finding nobody is normal, so the names are just cleared; the message
            // waits for SIRNUM, the last part.
            bool found = false;
            showNames(c, form, &found);
            if (!found && column == u"SIRNUM") {
                ui().message(notFoundText);
                form.select(QStringLiteral("KAYYIL"));
            }
        };
        FormField crime = entry(QStringLiteral("İşlenen Suç"), QStringLiteral("ISLSUC"));
        crime.kind = FormField::MultiLine;
        FormField penalty = entry(QStringLiteral("Verilen Ceza"), QStringLiteral("CEZA"));
        penalty.kind = FormField::DropList;
        penalty.choices = [](Context &) {
            QList<engine::Choice> out;
            for (const QString &t : penaltyTexts())
                out.append({t, {t}});
            return out;
        };
        FormField start = entry(QStringLiteral("Başlama Tarihi"), QStringLiteral("BASTAR"), 0, QStringLiteral("Başlama Tarihini Boş Geçmeyiniz..."));
        start.required = true;
        FormField end = entry(QStringLiteral("Bitiş Tarihi"), QStringLiteral("BITTAR"), 0, QStringLiteral("Bitiş Tarihini Boş Geçmeyiniz..."));
        end.required = true;
        // showNames writes to OGRADI and OGRSOY by column name, so the two name fields must keep
        // these columns.
        s.form.fields = {number,
                    nameShown(QStringLiteral("Adı"), QStringLiteral("OGRADI"), 14),
                    nameShown(QStringLiteral("Soyadı"), QStringLiteral("OGRSOY"), 16),
                    entry(QStringLiteral("Mezun Olduğu Okul"), QStringLiteral("MEZOKUL"), 50),
                    crime,
                    penalty,
                    start,
                    end,
                    entry(QStringLiteral("YÖK Madde"), QStringLiteral("YOKMAD"), 10),
                    entry(QStringLiteral("YÖK Fıkra"), QStringLiteral("YOKFIK"), 10),
                    entry(QStringLiteral("YKK Tarih"), QStringLiteral("YKKTAR")),
                    entry(QStringLiteral("YKK Sayı"), QStringLiteral("YKKSAY"), 10),
                    entry(QStringLiteral("Yazı Tarihi"), QStringLiteral("YAZTAR")),
                    entry(QStringLiteral("Yazı Sayısı"), QStringLiteral("YAZSAY"), 10)};
        // A unit user saving another unit's penalty is told so and keeps what he typed.
        s.form.unitCheck.unitOf = penaltyUnit;
        s.form.unitCheck.keepsFormOpen = true;
        s.form.hooks.validateInForm = [](Context &c, const db::Record &row, engine::Mode mode, engine::FormAccess &form) -> QString {
            // An empty text lets the action go on. A deletion is not checked here, so a penalty of
            // an unknown student or with an empty CEZA does not stop at this hook.
            if (mode == engine::Mode::Delete)
                return {};
            db::Record student;
            if (!readStudent(c, StudentNumber::fromRecord(row), &student).ok())
                ui().message(notFoundText);
            // A text of blanks counts as empty, and the cursor goes to the field before the
            // refusal is returned.
            if (rtrim(row.text(QStringLiteral("CEZA"))).isEmpty()) {
                form.select(QStringLiteral("CEZA"));
                return QStringLiteral("CEZA ALANI BOŞ OLAMAZ");
            }
            return {};
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("disiplin(DISPUPD)");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerDisiplin()
{
    // The declaration is fetched when the procedure runs, not at registration.
    procedures().add(QStringLiteral("DISIPLIN"), QStringLiteral("Disiplin Cezaları"),
                     [](Context &c, const QVariantList &) { engine::runList(c, disiplinSpec()); });
}

} // namespace ogris::students
