// The graduates' identity list MEZKIM: three search windows and the surname above the list,
// sort tabs, and the identity form of students/ on the graduates' book.

#include "graduation/mezkim.h"

#include "engine/listwidgets.h"
#include "graduation/diploma.h"
#include "keys/keys.h"
#include "picklists.h"
#include "students/kimlikwindows.h"

namespace ogris::graduation {

namespace {

using engine::SearchAnswer;
using engine::SearchField;
using engine::SearchQuery;
using engine::SearchValues;
using engine::SearchWindow;

// The listed columns of a graduate, with the department (b) and its equivalence start
// date (e) joined for the unit rule. `allDepartments`: graduates of a department missing
// from ogr.BOLUM1 are listed too (the number search).
SearchQuery graduates(const Context &c, bool allDepartments, const QString &condition, QVariantList binds)
{
    // The placeholders are positional, so the binds must follow the text: those of the condition
    // come first, those of the unit rule are appended after them. A condition with an OR at its
    // top level would need its own brackets, because the unit rule is added with a plain AND.
    SearchQuery q;
    q.sql = QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.OGRSTA FROM ogr.MEZUNKIM1 k")
          + (allDepartments ? QStringLiteral(" LEFT JOIN") : QStringLiteral(" JOIN"))
          + QStringLiteral(" ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD"
                           " LEFT JOIN ogr.ESDBOL2 e ON e.BIRKOD = k.BIRKOD AND e.BOLKOD = k.BOLKOD WHERE ")
          + condition;
    // A user with BIRKODU 0 belongs to no single unit and gets the rows unfiltered. For others the
    // rule is part of the SQL, so each search built through this function carries it.
    if (c.kul.BIRKODU != 0) {
        q.sql += QStringLiteral(" AND ") + students::graduateUnitCondition();
        binds << students::graduateUnitBinds(c.kul.BIRKODU);
    }
    q.sql += QStringLiteral(" ORDER BY k.BIRKOD, k.BOLKOD, k.KAYYIL, k.SIRNUM");
    q.binds = binds;
    return q;
}

// An empty optional passes through as an answer without a query, which the search windows below
// use for input they cannot search with.
SearchAnswer answer(std::optional<SearchQuery> q)
{
    SearchAnswer a;
    a.query = std::move(q);
    return a;
}

} // namespace

SearchQuery graduatesByNumber(const Context &c, const QString &ogrno)
{
    const std::optional<StudentNumber> n = StudentNumber::parse(ogrno);
    // A number that is not eleven digits finds nobody.
    const StudentNumber key = n ? *n : StudentNumber{-1, -1, -1, -1};
    // The key of -1 values keeps the query valid for a malformed number, so callers need no
    // separate case: it runs and matches no real number. The condition is written for the alias k
    // that graduates() gives the table.
    return graduates(c, true, StudentNumber::condition(u"k"), key.binds());
}

std::optional<QString> graduateNameByNumber(const Context &c, const QString &ogrno)
{
    // The name comes from the very query that fills the list, unit rule included. If the two were
    // built separately, the window could name a graduate whom the search then fails to list.
    const SearchQuery q = graduatesByNumber(c, ogrno);
    db::Cursor cur = c.db->query(q.sql, q.binds);
    db::Record r(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
    // No row and a failed read both end here, so the caller cannot tell an unknown number from a
    // database error.
    if (!cur.next(r).ok())
        return std::nullopt;
    // The first name, a blank and the surname, cut to 40 characters. The column names must be
    // among those selected in graduates().
    return (r.text(QStringLiteral("OGRADI")) + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY"))).left(40);
}

SearchQuery graduatesBySurname(const Context &c, const QString &surname)
{
    // A prefix compared exactly: a typed '%' or quote is just a character.
    if (surname.isEmpty())
        return graduates(c, false, QStringLiteral("1 = 1"), {});
    // An empty surname was answered above with "1 = 1", a condition that keeps the WHERE clause
    // complete for the AND that may follow. From here on the helper returns the condition text and
    // fills binds with the values belonging to it.
    QVariantList binds;
    const QString condition = students::surnamePrefixCondition(QStringLiteral("k.OGRSOY"), surname, &binds);
    return graduates(c, false, condition, binds);
}

SearchQuery graduatesByDepartment(const Context &c, int birkod, int bolkod)
{
    // The inner SELECT turns the chosen department into its equivalence code, and the outer test
    // takes the graduates of each department with that code. If the chosen department does not
    // exist or has no code, the comparison is with NULL and no row matches. The two binds are the
    // unit, then the department.
    return graduates(c, false, QStringLiteral("b.ESDBLKD = (SELECT x.ESDBLKD FROM ogr.BOLUM1 x WHERE x.BIRKOD = ? AND x.BOLKOD = ?)"),
                     {birkod, bolkod});
}

SearchQuery graduatesByYear(const Context &c, int year)
{
    // The lower bound is included and the upper one excluded, so the bounds must be given in this
    // order. A graduate without a MEZTAR appears under no year, because a comparison with NULL is
    // not true.
    return graduates(c, false, QStringLiteral("k.MEZTAR >= ? AND k.MEZTAR < ?"), {yearStart(year), yearAfter(year)});
}

const engine::ListFormSpec &mezkimSpec()
{
    // Built on the first call and shared by all later ones. The lambdas inside capture nothing and
    // get the Context as an argument each time, so no user's rights or unit may be stored in the
    // specification itself.
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("MEZKIM");
        s.formProcedure = QStringLiteral("MEZKIMISLEM");
        s.table = QStringLiteral("ogr.MEZUNKIM1");
        s.list.window = QStringLiteral("MEZKIMIZLE");
        s.list.caption = QStringLiteral("MEZUN/AYRILAN ÖĞRENCİ KİMLİK İŞLEMLERİ");
        s.list.control = QStringLiteral("MEZKIMLISTE");
        s.list.columns = {{QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Giriş Yılı")},
                     {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")},
                     {QStringLiteral("OGRADI"), 15, 0, QStringLiteral("Adı")},
                     {QStringLiteral("OGRSOY"), 16, 0, QStringLiteral("Soyadı")},
                     {QStringLiteral("OGRSTA"), 1, 0, QStringLiteral("Statü")}};
        // The number tab sorts by entry year first, then unit, department and sequence. That
        // differs from the ORDER BY of graduates(), which begins with unit and department.
        s.list.tabs = {{QStringLiteral("Öğrenci No"), {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")}},
                  {QStringLiteral("Adı"), {QStringLiteral("OGRADI")}},
                  {QStringLiteral("Soyadı"), {QStringLiteral("OGRSOY")}},
                  {QStringLiteral("Statü"), {QStringLiteral("OGRSTA")}}};
        s.list.counterText = engine::countPeople();
        // Deleting is reserved for users whose STATU is exactly "00"; the other statuses are
        // refused.
        s.list.mayDelete = [](const Context &c) { return c.kul.STATU == u"00"; };

        SearchWindow number;
        number.buttonCaption = QStringLiteral("Numaraya Göre Arama");
        number.buttonName = QStringLiteral("NUMARA");
        number.window = QStringLiteral("NUMARAEKRAN");
        number.caption = QStringLiteral("Numaraya Göre Arama");
        // Leaving the number shows the graduate's name; a number the search would not list
        // keeps the window open on the entry.
        number.fields = {{SearchField::StudentNumber, QStringLiteral("Öğrenci No"), QStringLiteral("SCR:OGRNO"), 0, 0, {},
                          QStringLiteral("SCR:BILGI"),
                          [](Context &c, const QString &typed) { return graduateNameByNumber(c, typed); }}};
        // Uses the same function as the name lookup of the field above, so a number that shows a
        // name is also one that the search lists.
        number.query = [](const Context &c, const SearchValues &v) { return answer(graduatesByNumber(c, v.OGRNO)); };

        // The surname is typed above the list: a prefix in capitals, compared exactly.
        s.list.search.prompt = QStringLiteral("Soyadı");
        s.list.search.entryName = QStringLiteral("SCR:SOYAD");
        s.list.search.width = 16;
        // The limit of 16 equals the entry width above and the width of the OGRSOY column in the
        // list; change them together.
        s.list.search.rule = engine::textRule(16, true);
        s.list.search.buttonCaption = QStringLiteral("Soyada Göre Arama");
        s.list.search.buttonName = QStringLiteral("SOYAD");
        s.list.search.query = [](const Context &c, const QString &typed) -> std::optional<engine::ListQuery> {
            // Trailing blanks are removed because they would count as part of the prefix. An entry
            // of blanks only thus becomes an empty surname, which lists all graduates the unit
            // rule allows.
            const SearchQuery q = graduatesBySurname(c, rtrim(typed));
            return engine::ListQuery{q.sql, q.binds};
        };

        SearchWindow department;
        department.buttonCaption = QStringLiteral("Bölüme Göre Arama");
        department.buttonName = QStringLiteral("BOLUM");
        department.window = QStringLiteral("BOLUMEKRAN");
        department.caption = QStringLiteral("Bölüme Göre Arama");
        department.fields = {{SearchField::Department, QStringLiteral("Bölüm Kodu"), QStringLiteral("SCR:BOLUM"), 0, 0, [](Context &c) {
                                  // The two calls have only the Context in common, so the
                                  // department data must be filled for the user's unit before the
                                  // texts are taken from it.
                                  bolumqdoldur(c, c.kul.BIRKODU);
                                  return bolsecqTexts(c);
                              }}};
        department.query = [](const Context &c, const SearchValues &v) {
            // A negative unit or department means that no usable choice was made, and no query is
            // given. Zero passes as a code.
            if (v.bolumUnit() < 0 || v.bolumDept() < 0)
                return answer(std::nullopt);
            return answer(graduatesByDepartment(c, v.bolumUnit(), v.bolumDept()));
        };

        SearchWindow year;
        year.buttonCaption = QStringLiteral("Yıla Göre Arama");
        year.buttonName = QStringLiteral("YIL");
        year.window = QStringLiteral("YILEKRAN");
        year.caption = QStringLiteral("Mezuniyet Yılına Göre Arama");
        year.fields = {{SearchField::Number, QStringLiteral("Mezuniyet Yılı"), QStringLiteral("SCR:MEZYIL"), 4, 0, {}}};
        year.query = [](const Context &c, const SearchValues &v) {
            const int y = v.number(QStringLiteral("SCR:MEZYIL"));
            // A year of zero or below yields no query rather than a search over a meaningless
            // range.
            if (y <= 0)
                return answer(std::nullopt);
            return answer(graduatesByYear(c, y));
        };
        // The surname search is not in this row of windows: it was set up in s.list.search, as it
        // is typed directly above the list.
        s.list.searches = {number, department, year};

        s.form.window = QStringLiteral("MEZKIMEKRAN");
        s.form.caption = QStringLiteral("MEZUN/AYRILAN ÖĞRENCİ KİMLİK BİLGİLERİ");
        // The update routine and the form opened below must name the same identity book; with
        // different ones the form would edit one book and the update would write another.
        s.update = students::kimupdSpec(students::IdentityBook::Graduates);
        // The identity form on the graduates' book, with the graduate-school row.
        s.form.hooks.openForm = [](Context &c, engine::Mode mode, const db::Record &row, engine::ListQueue *queue, int position) {
            db::Record school(c.db->table(QStringLiteral("ogr.ENSTITU1")));
            // The listed row is the starting point for changing and deleting. For Add it is
            // replaced by an empty record, so nothing of the row under the cursor leaks into a new
            // graduate, and the school record stays empty too.
            db::Record graduate = row;
            if (mode == engine::Mode::Add)
                graduate = db::Record(c.db->table(QStringLiteral("ogr.MEZUNKIM1")));
            else
                students::readGraduateSchool(c, StudentNumber::fromRecord(row), &school);
            const students::IdentitySaveResult r = students::identityForm(c, students::IdentityBook::Graduates, mode, graduate, school);
            // Any outcome but Saved leaves before the queue is touched, so the list keeps showing
            // what it showed before.
            if (r.outcome != students::IdentitySaveResult::Saved)
                return false;
            // The form may be opened without a list, hence the null test. What happens to the list
            // follows r.list, the form's own report, and not the mode it was opened in; a value
            // other than these three leaves the list alone.
            if (queue) {
                if (r.list == students::IdentitySaveResult::Add)
                    queue->append(r.row);
                else if (r.list == students::IdentitySaveResult::Put)
                    queue->put(position, r.row);
                else if (r.list == students::IdentitySaveResult::Remove)
                    queue->removeAt(position);
            }
            return true;
        };
        return s;
    }();
    return decl;
}

} // namespace ogris::graduation
