// Committee courses (KOMDERS) and medical courses (TIPDERS): two searches each (by department
// and by course code), the catalogue check of the course code that warns and keeps the name
// typed, and the unit checks.

#include "medical/formparts.h"
#include "medical/medical.h"

#include "interaction.h"

namespace ogris::medical {

using namespace parts;

namespace {

// The course check of a form: a course missing from the catalogue is only warned about and
// keeps the name typed; a course found gives its catalogue name.
void courseCheck(Context &c, engine::FormAccess &form, const QString &column)
{
    // One entry holds unit, department and number, and the lookup needs all three. Only DKOD, the
    // last of them, starts it; for the other two columns the callback does nothing.
    if (column != u"DKOD")
        return;
    const auto name = catalogueName(c, form.value(QStringLiteral("DBIRKOD")).toInt(), form.value(QStringLiteral("DBOLKOD")).toInt(),
                                    form.value(QStringLiteral("DKOD")).toInt());
    if (!name) {
        ui().message(notInCatalogueText);
        form.select(QStringLiteral("DBIRKOD"));
        return;
    }
    form.setValue(QStringLiteral("DERSAD"), *name);
}

F courseCodeField()
{
    F f = entry("Ders Kodu", {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}, 0, 0,
                "Ders Kodunu Boş Geçmeyiniz...");
    // Unit, department and number take 2, 2 and 3 digits: unit 1, department 1, number 101 is
    // 0101101. byCourseCode cuts its search text at the same places, so the two must change
    // together.
    f.columnDigits = {2, 2, 3};
    f.onAccepted = courseCheck;
    return f;
}

// The course-code search of the course lists: every year and phase of the course, only
// courses of the user's unit for a user with a unit.
SearchWindow courseCodeSearch()
{
    // Sets what the two lists share and leaves query unset, because the table and the sort order
    // differ. Each spec has to assign query itself.
    SearchWindow w;
    w.buttonCaption = QStringLiteral("Ders Koduna Göre Arama");
    w.buttonName = QStringLiteral("BUTTON6");
    w.window = QStringLiteral("DERSEKRAN");
    w.caption = QStringLiteral("Ders Koduna Göre Arama");
    w.fields = {{SearchField::CourseCode, QStringLiteral("Ders Kodu"), QStringLiteral("SCR:DERSKOD")}};
    return w;
}

// The columns the lists show and find their rows again by: the searches read no more.
QString listed(const QString &table)
{
    return table == u"ogr.KOMDERS1" ? QStringLiteral("DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, KOMNO, DERSAD")
                                    : QStringLiteral("DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM, DERSAD");
}

// The binds must follow the order of the question marks: the code first, then the optional unit.
// The table and the order become part of the SQL text, so they have to be fixed names from the
// program, as both callers pass; what the user types goes through the binds.
SearchQuery byCourseCode(const Context &c, const QString &table, const SearchValues &v, const QString &order)
{
    SearchQuery q;
    q.sql = QStringLiteral("SELECT ") + listed(table) + QStringLiteral(" FROM ") + table
            + QStringLiteral(" WHERE DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ?");
    // "0101101" gives 1, 1 and 101. A short code does not stop the search: toInt() makes 0 of an
    // empty part, so "0101" asks for course number 0.
    q.binds << v.DERSKOD.left(2).toInt() << v.DERSKOD.mid(2, 2).toInt() << v.DERSKOD.mid(4, 3).toInt();
    // The user's unit is added to the typed one and does not replace it. A user of unit 3 who
    // types a code of unit 1 asks for DBIRKOD = 1 AND DBIRKOD = 3 and gets no rows.
    if (c.kul.BIRKODU > 0) {
        q.sql += QStringLiteral(" AND DBIRKOD = ?");
        q.binds << c.kul.BIRKODU;
    }
    q.sql += QStringLiteral(" ORDER BY ") + order;
    return q;
}

} // namespace

// A user with unit 0 gets the departments of all units; any other user gets those of his own unit
// and, with withCommon, those of unit 0 too.
QStringList courseDepartments(Context &c, bool withCommon)
{
    QStringList out;
    const int unit = c.kul.BIRKODU;
    QString sql = QStringLiteral("SELECT BIRKOD, BOLKOD, BOLADI FROM ogr.BOLUM1");
    QVariantList binds;
    if (unit > 0) {
        sql += withCommon ? QStringLiteral(" WHERE BIRKOD = ? OR BIRKOD = 0") : QStringLiteral(" WHERE BIRKOD = ?");
        binds << unit;
    }
    sql += QStringLiteral(" ORDER BY BIRKOD, BOLKOD");
    db::Cursor cur = c.db->query(sql, binds);
    // Codes are padded to two digits: unit 1, department 1 and the name TIP become "0101 TIP". The
    // name goes in with the last arg(), so a percent sign in it cannot be taken for a place
    // marker. A read error ends the loop just as the last row does.
    while (cur.next().ok())
        out << QStringLiteral("%1%2 %3")
                   .arg(cur.value(0).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(1).toInt(), 2, 10, QLatin1Char('0'))
                   .arg(cur.value(2).toString().trimmed().left(40));
    return out;
}

// Reads the course by unit, department and number. The empty result stands for any read that does
// not succeed, so callers cannot tell a missing course from a failed read.
std::optional<QString> catalogueName(Context &c, int unit, int dept, int number)
{
    db::Record r(c.db->table(QStringLiteral("ogr.DERSLER1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number);
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD")).left(40);
}

// The description is built on the first call and kept for the life of the program, so nothing
// about the current user may be stored in it. The lambdas capture nothing and take the Context of
// each call instead.
const engine::ListFormSpec &komdersSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("KOMDERS");
        s.formProcedure = QStringLiteral("KOMDERSISLEM");
        s.table = QStringLiteral("ogr.KOMDERS1");
        s.list.window = QStringLiteral("KOMDERSIZLE");
        s.list.caption = QStringLiteral("TIP FAKÜLTESİ KOMİTE DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("KOMDERSLISTE");
        s.list.columns = {col("DBIRKOD", 0, 2, "Birim"), col("DBOLKOD", 0, 2, "Bölüm"), col("DKOD", 0, 3, "Ders"),
                     col("AKTYIL", 0, 4, "Yıl"), col("DONEM", 0, 1, "Dönem"), col("KOMNO", 0, 2, "Komite No"),
                     col("DERSAD", 40, 0, "Ders Adı")};
        s.list.tabs = {{QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}},
                  {QStringLiteral("Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Komite No"), {QStringLiteral("KOMNO")}},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}}};
        SearchWindow byDept;
        byDept.buttonCaption = QStringLiteral("Bölüme Göre Arama");
        byDept.buttonName = QStringLiteral("BUTTON5");
        byDept.window = QStringLiteral("BOLUMEKRAN");
        byDept.caption = QStringLiteral("Bölüme Göre Arama");
        byDept.fields = {{SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                          [](Context &c) { return courseDepartments(c, false); }},
                         {SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                         {SearchField::Term, QStringLiteral("Dönem"), QStringLiteral("SCR:DONEM")},
                         // The committee number starts at 0 each time the list opens.
                         {SearchField::Number, QStringLiteral("Komite No"), QStringLiteral("SCR:KOMNO"), 2, 0}};
        // A negative bolumUnit() ends the search with an answer that holds no query. Otherwise
        // every condition is an equality, so the committee number 0 that the window opens with is
        // searched for as 0 and does not mean all committees.
        byDept.query = [](const Context &c, const SearchValues &v) {
            SearchAnswer a;
            if (v.bolumUnit() < 0)
                return a;
            SearchQuery q;
            q.sql = QStringLiteral("SELECT ") + listed(QStringLiteral("ogr.KOMDERS1")) + QStringLiteral(" FROM ogr.KOMDERS1 WHERE AKTYIL = ? AND DONEM = ? AND KOMNO = ? AND DBIRKOD = ? AND DBOLKOD = ?");
            q.binds << v.AKTYIL << v.DONEM << v.number(QStringLiteral("SCR:KOMNO")) << v.bolumUnit() << v.bolumDept();
            // Holds the unit limit even when the chosen department belongs to another unit: the
            // two conditions on DBIRKOD then contradict each other and no row comes back.
            if (c.kul.BIRKODU > 0) {
                q.sql += QStringLiteral(" AND DBIRKOD = ?");
                q.binds << c.kul.BIRKODU;
            }
            q.sql += QStringLiteral(" ORDER BY DBIRKOD, DBOLKOD, DKOD");
            a.query = q;
            return a;
        };
        SearchWindow byCode = courseCodeSearch();
        byCode.query = [](const Context &c, const SearchValues &v) {
            SearchAnswer a;
            a.query = byCourseCode(c, QStringLiteral("ogr.KOMDERS1"), v, QStringLiteral("AKTYIL, DONEM, KOMNO"));
            return a;
        };
        // The windows are copied into the list here, so their query lambdas must be set before
        // this line.
        s.list.searches = {byDept, byCode};
        s.form.window = QStringLiteral("KOMDERSEKRAN");
        s.form.caption = QStringLiteral("KOMİTE DERSLERİ");
        s.form.fields = {entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4),
                    entry("Donem", {QStringLiteral("DONEM")}, 0, 1),
                    entry("Komite No", {QStringLiteral("KOMNO")}, 0, 2),
                    courseCodeField(),
                    entry("Ders Adı", {QStringLiteral("DERSAD")}, 40, 0),
                    entry("İngilizce Ders Adı", {QStringLiteral("INGDERSAD")}, 40, 0),
                    entry("Dersin Kredisi", {QStringLiteral("DERSKRE")}, 0, 0)};
        // The check works on the DBIRKOD column itself, so unit 0 gets no special treatment here,
        // unlike in tipdersSpec().
        s.form.unitCheck.column = QStringLiteral("DBIRKOD");
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("KOMDERS(KOMDERSUPD)");
        return s;
    }();
    return decl;
}

// Built and kept like komdersSpec(), but without a committee number and with the courses of unit 0
// open to users who have a unit. That rule stands in three places that must agree: the drop list,
// the test in the department search, and unitOf.
const engine::ListFormSpec &tipdersSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("TIPDERS");
        s.formProcedure = QStringLiteral("TIPDERSISLEM");
        s.table = QStringLiteral("ogr.TIPDERS1");
        s.list.window = QStringLiteral("TIPDERSIZLE");
        s.list.caption = QStringLiteral("TIP FAKÜLTESİ DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("TIPDERSLISTE");
        s.list.columns = {col("DBIRKOD", 0, 2, "Birim"), col("DBOLKOD", 0, 2, "Bölüm"), col("DKOD", 0, 3, "Ders"),
                     col("AKTYIL", 0, 4, "Yıl"), col("DONEM", 0, 1, "Dönem"), col("DERSAD", 40, 0, "Ders Adı")};
        s.list.tabs = {{QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}},
                  {QStringLiteral("Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Adı"), {QStringLiteral("DERSAD")}}};
        SearchWindow byDept;
        byDept.buttonCaption = QStringLiteral("Bölüme Göre Arama");
        byDept.buttonName = QStringLiteral("BUTTON5");
        byDept.window = QStringLiteral("BOLUMEKRAN");
        byDept.caption = QStringLiteral("Bölüme Göre Arama");
        byDept.fields = {{SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0,
                          [](Context &c) { return courseDepartments(c, true); }},
                         {SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                         {SearchField::Term, QStringLiteral("Dönem"), QStringLiteral("SCR:DONEM")}};
        byDept.query = [](const Context &c, const SearchValues &v) {
            SearchAnswer a;
            const int unit = v.bolumUnit();
            // The drop list offers only the user's unit and unit 00; a department of any
            // other unit finds nothing for a user with a unit.
            if (unit < 0 || (c.kul.BIRKODU > 0 && unit != 0 && unit != c.kul.BIRKODU))
                return a;
            // The SQL needs no condition on the user's unit, because the test above has settled
            // it: a user of unit 1 gets here with unit 1 or 0. Adding the condition komdersSpec()
            // uses would lose the courses of unit 0.
            a.query = SearchQuery{QStringLiteral("SELECT ") + listed(QStringLiteral("ogr.TIPDERS1")) + QStringLiteral(" FROM ogr.TIPDERS1 WHERE AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? "
                                                 "ORDER BY DBIRKOD, DBOLKOD, DKOD, AKTYIL, DONEM"),
                                  {v.AKTYIL, v.DONEM, unit, v.bolumDept()}};
            return a;
        };
        SearchWindow byCode = courseCodeSearch();
        byCode.query = [](const Context &c, const SearchValues &v) {
            SearchAnswer a;
            a.query = byCourseCode(c, QStringLiteral("ogr.TIPDERS1"), v, QStringLiteral("AKTYIL, DONEM"));
            return a;
        };
        s.list.searches = {byDept, byCode};
        s.form.window = QStringLiteral("TIPDERSEKRAN");
        s.form.caption = QStringLiteral("TIP DERSLERİ");
        F degsek = entry("Değerlendirme", {QStringLiteral("DEGSEK")}, 0, 0);
        degsek.kind = F::Options;
        degsek.options = {QStringLiteral("1:Not"), QStringLiteral("2:Başarı")};
        degsek.optionValues = {1, 2};
        F komflag = entry("Komite Dersi: Evet", {QStringLiteral("KOMFLAG")}, 0, 0);
        komflag.kind = F::Check;
        komflag.options = {QStringLiteral("1"), QStringLiteral("0")};
        // The flag is worded in the negative: 1 means the course has no effect on the average, 0
        // that it counts.
        F transflag = entry("Başarı Notuna Etkisi: Yok", {QStringLiteral("TRANSFLAG")}, 0, 0);
        transflag.kind = F::Check;
        transflag.options = {QStringLiteral("1"), QStringLiteral("0")};
        s.form.fields = {courseCodeField(),
                    entry("Ders Adı", {QStringLiteral("DERSAD")}, 40, 0, "Ders Adını Boş Geçmeyiniz..."),
                    entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4, "Aktif Yılı Boş Geçmeyiniz..."),
                    entry("Donem", {QStringLiteral("DONEM")}, 0, 1, "Aktif Yılı Boş Geçmeyiniz..."),
                    entry("Teo.Saati", {QStringLiteral("DERSTEO")}, 0, 0),
                    entry("Uyg.Saati", {QStringLiteral("DERSUYG")}, 0, 0),
                    entry("Lab.Saati", {QStringLiteral("DERSLAB")}, 0, 0),
                    entry("Kredisi", {QStringLiteral("DERSKRE")}, 0, 0),
                    degsek,
                    komflag,
                    transflag,
                    entry("İngilizce Ders Adı", {QStringLiteral("INGDERSAD")}, 40, 0)};
        // A new course is graded unless "2:Başarı" is chosen.
        s.form.prepareNew = [](const Context &, db::Record &row) {
            row.set(QStringLiteral("DEGSEK"), 1).set(QStringLiteral("KOMFLAG"), 0).set(QStringLiteral("TRANSFLAG"), 0);
        };
        // A user with a unit keeps the courses of the unit and the university-wide ones of
        // unit 00: the departments the list offers.
        s.form.unitCheck.unitOf = [](Context &c, const db::Record &row) {
            // For a user of unit 1, a row of unit 0 reports 1 and so counts as his own, while a
            // row of unit 3 reports 3.
            const long long unit = row.integer(QStringLiteral("DBIRKOD"));
            return unit == 0 ? (long long)c.kul.BIRKODU : unit;
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("TIPDERS(TIPDERSUPD)");
        return s;
    }();
    return decl;
}

} // namespace ogris::medical
