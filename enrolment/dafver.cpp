/*
 * Describes the course-form handover list and its entry form as data, which DAFVER passes to the
 * list engine. The department picked in the search travels as text: the choices callback offers it
 * and the query callback reads unit and department back from its first four characters. In the
 * form, the name is looked up from the four parts of the student number, once for a displayed row
 * and again when a number is accepted.
 */
#include "enrolment/dafver.h"

#include "grading/gradetypes.h"
#include "engine/listwidgets.h"
#include "lookups.h"
#include "picklists.h"

namespace ogris::enrolment {

namespace {

// The student's name (14 characters) and surname (16) side by side; blank for a number
// without an identity row (a handover can still be saved for it).
QString handoverName(Context &c, const QString &ogrno)
{
    // The first name is padded to 14, so the surname starts in the same place for every student.
    // "ALI" gets 11 blanks and then the separating one.
    const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
    db::Record k(c.db->table(QStringLiteral("ogr.KIMLIK1")));
    k.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
        .set(QStringLiteral("SIRNUM"), s.SIRNUM);
    if (!c.db->get(k).ok())
        return {};
    return k.text(QStringLiteral("OGRADI")).left(14).leftJustified(14) + QLatin1Char(' ') + k.text(QStringLiteral("OGRSOY")).left(16);
}

} // namespace

const engine::ListFormSpec &dafverSpec()
{
    // Built on the first call and shared by every later one, so nothing that depends on the user
    // may be fixed here. The callbacks receive the Context for that reason.
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("DAFVER");
        s.formProcedure = QStringLiteral("dafverislem");
        s.table = QStringLiteral("ogr.DAFFORM1");
        s.list.window = QStringLiteral("DAFVERIZLE");
        s.list.caption = QStringLiteral("DERSALMA FORMU VERENLER");
        s.list.control = QStringLiteral("DAFVERLISTE");
        s.list.columns = {{QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Aktif Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Giriş Yılı")},
                     {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")}};
        s.list.tabs = {{QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Öğr.No"), {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}}};
        s.list.counterText = engine::countPeople();

        // The department drop list of the window, made when it opens: every department for a
        // user of unit 0, else his unit's. The list holds every year and term of the one
        // chosen; a user with a unit finds nothing for another unit's department.
        s.list.search.prompt = QStringLiteral("Bölüm Kodu");
        s.list.search.entryName = QStringLiteral("SCR:BOLUM");
        s.list.search.buttonCaption = QStringLiteral("ARA");
        s.list.search.buttonName = QStringLiteral("ARA");
        s.list.search.choices = [](Context &c, QString *start) {
            // The fill for the user's unit has to come before the texts are read. The first text
            // becomes the starting choice, or an empty one when there are no departments; start
            // may be null.
            bolumqdoldur(c, c.kul.BIRKODU);
            const QStringList texts = bolsecqTexts(c);
            if (start)
                *start = texts.isEmpty() ? QString() : texts.first();
            return texts;
        };
        // A choice beginning "0512" gives unit 5 and department 12. When either pair of characters
        // is not a number, as with an empty choice, no query is made.
        s.list.search.query = [](const Context &c, const QString &chosen) -> std::optional<engine::ListQuery> {
            bool okUnit = false, okDept = false;
            const int unit = chosen.left(2).toInt(&okUnit);
            const int dept = chosen.mid(2, 2).toInt(&okDept);
            if (!okUnit || !okDept)
                return std::nullopt;
            engine::ListQuery q;
            q.sql = QStringLiteral("SELECT * FROM ogr.DAFFORM1 WHERE BIRKOD = ? AND BOLKOD = ?");
            q.binds = {unit, dept};
            // The user's own unit is added as a second condition and does not replace the chosen
            // one. A user of unit 5 who chooses "0712" asks for BIRKOD 7 and 5 at once, which no
            // row can meet. The value is bound last because its question mark comes last.
            if (c.kul.BIRKODU > 0) {
                q.sql += QStringLiteral(" AND BIRKOD = ?");
                q.binds << c.kul.BIRKODU;
            }
            q.sql += QStringLiteral(" ORDER BY AKTYIL, DONEM, KAYYIL, BIRKOD, BOLKOD, SIRNUM");
            return q;
        };

        s.form.window = QStringLiteral("dafverislem");
        s.form.caption = QStringLiteral("DERSALMA FORMU VERENLER");
        FormField number{QStringLiteral("Öğrenci No"), {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}};
        // The widths follow the order of the columns above and add up to the 11 digits of a
        // student number.
        number.columnDigits = {4, 2, 2, 3};
        number.help = QStringLiteral("Öğrenci Numarasını Boş Geçmeyiniz...");
        number.required = true;
        number.onAccepted = [](Context &c, engine::FormAccess &f, const QString &) {
            // The parts are held as numbers, so their leading zeros must be put back: 2015, 5, 12
            // and 7 become "20150512007". Without the padding they would run together as
            // "20155127".
            const QString no = QStringLiteral("%1%2%3%4")
                                   .arg(f.value(QStringLiteral("KAYYIL")).toInt(), 4, 10, QLatin1Char('0'))
                                   .arg(f.value(QStringLiteral("BIRKOD")).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(f.value(QStringLiteral("BOLKOD")).toInt(), 2, 10, QLatin1Char('0'))
                                   .arg(f.value(QStringLiteral("SIRNUM")).toInt(), 3, 10, QLatin1Char('0'));
            // Replaces the name as soon as a number is accepted, so it matches the number now in
            // the form.
            f.setValue(QStringLiteral("ADSOYAD"), handoverName(c, no));
        };
        FormField year{QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4};
        year.help = QStringLiteral("Aktif Yılı Boş Geçmeyiniz...");
        year.required = true;
        FormField term{QStringLiteral("Yarıyıl"), {QStringLiteral("DONEM")}};
        term.kind = FormField::Options;
        term.options = {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")};
        // Pairs with the captions by position, so both lists must keep the same order.
        term.optionValues = {1, 2};
        term.help = QStringLiteral("Yarıyılı Boş Geçmeyiniz...");
        // The width of 31 is what handoverName can return at most: 14, one blank and 16.
        FormField name{QStringLiteral("Adı ve Soyadı"), {QStringLiteral("ADSOYAD")}, 31};
        name.readOnly = true;
        // Takes the number from the row in hand, with the same padding as the accepted entry; the
        // two must stay alike to find the same student.
        name.display = [](Context &c, const db::Record &row) {
            return handoverName(c, QStringLiteral("%1%2%3%4")
                                       .arg(row.integer(QStringLiteral("KAYYIL")), 4, 10, QLatin1Char('0'))
                                       .arg(row.integer(QStringLiteral("BIRKOD")), 2, 10, QLatin1Char('0'))
                                       .arg(row.integer(QStringLiteral("BOLKOD")), 2, 10, QLatin1Char('0'))
                                       .arg(row.integer(QStringLiteral("SIRNUM")), 3, 10, QLatin1Char('0')));
        };
        s.form.fields = {number, year, term, name};
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // A new row starts in term 1, the value of the first option.
        s.form.prepareNew = [](const Context &, db::Record &row) { row.set(QStringLiteral("DONEM"), 1); };
        // Copies the name set above, so s.table must be assigned before this line.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("DAFVER(dafverislem(DAFUPD)))");
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void DAFVER(Context &c) { engine::runList(c, dafverSpec()); }

} // namespace ogris::enrolment
