// Equivalent courses: the list esdders (ESDDERSIZLE) filled by a department-group or a
// course search, the form ESDDERSISLEM (ESDDERSEKRAN) with its two lookups, the update
// routine esdupd, and the printout of a department's pairs.

#include "catalogue/courserel.h"
#include "catalogue/dersler.h"
#include "catalogue/groupheads.h"

#include "interaction.h"
#include "keys/keys.h"
#include "keys/unitwall.h"
#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"

namespace ogris::catalogue {

namespace {

// The course's own code parts in the order unit, department, course. The first list tab, the
// form's code field and catalogueLookup share this list, so a change here reaches all three.
const QStringList courseColumns = {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")};
// The same three parts for the equivalent course, in the same order. Only the tab and the form
// field use this list; equivalentLookup and the printout name the columns themselves.
const QStringList equivalentColumns = {QStringLiteral("EDBIRKOD"), QStringLiteral("EDBOLKOD"), QStringLiteral("EDKOD")};

// The equivalent must be offered in the year and term from which the equivalence holds.
void equivalentLookup(Context &c, engine::FormAccess &form, const QString &accepted)
{
    // The lookup needs the whole code, so it waits for the last part, EDKOD. Run on the unit or
    // the department alone, it would search with a half-typed code and report it as not found.
    if (accepted != u"EDKOD")
        return;
    auto n = [&](const char *col) { return wholeNumber(form.value(QString::fromLatin1(col))); };
    const auto name = termCourseName(c, n("EDBIRKOD"), n("EDBOLKOD"), n("EDKOD"), n("AKTYIL"), n("DONEM"));
    if (!name) {
        ui().message(QStringLiteral("Dönemlik Derslerde Bulunamamıştır"));
        // The user goes back to the first of the three parts, since any of them may be the wrong
        // one.
        form.select(QStringLiteral("EDBIRKOD"));
        return;
    }
    // Cut to 40, the length that both the list column and the form field give EDERSAD.
    form.setValue(QStringLiteral("EDERSAD"), name->left(40));
}

// ------------------------------------------------------------------ printout

// Layout in thousandths of an inch on A4 portrait. The two names print 30 characters each:
// their columns hold them at 8 pt, the codes, the year and the number at 9 pt what is left.
constexpr double marginLeft = 300, marginTop = 500, marginRight = 300, marginBottom = 500;
// A4 is 210 mm wide, which is 8268 thousandths of an inch; less 300 on each side, 7668 remain for
// the text.
constexpr double bodyWidth = 8268 - marginLeft - marginRight;
// Left edges counted from the left margin. A boxed column ends 20 before the next one starts: the
// first name gets 3680 - 850 - 20 = 2810, and the last one, which runs to the right margin, 7668 -
// 4860 = 2808, so both names have nearly the same room.
constexpr double colNo = 0, colCode = 320, colName = 850, colYear = 3680, colECode = 4350, colEName = 4860;
constexpr int nameChars = 30;

// Builds the header from names the caller has already read, so it runs no query of its own. The
// column heads use the same col constants as the lines in esdDokum, which keeps heads and values
// aligned when a column is moved.
report::Band pageHeader(const Settings &s, const QString &unitName, const QString &deptName)
{
    using report::Font;
    report::Band b(2000);
    b.image(0, 0, 850, 850, report::emblem(s));
    b.text(0, 40, QStringLiteral("T.C.")).font(Font::times(12, true)).box(bodyWidth).center();
    b.text(0, 260, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(14, true)).box(bodyWidth).center();
    b.text(0, 560, QStringLiteral("Eşdeğer Dersler")).font(Font::times(12, true)).box(bodyWidth).center();
    b.text(0, 1000, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(10, true));
    // The values start at 1600, right of the bold labels, so their box is narrowed by the same
    // 1600 to end at the right margin: 7668 - 1600 = 6068.
    b.text(1600, 1000, unitName).font(Font::arial(10)).box(bodyWidth - 1600).chars(40).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, 1200, QStringLiteral("Bölüm/Program")).font(Font::arial(10, true));
    b.text(1600, 1200, deptName).font(Font::arial(10)).box(bodyWidth - 1600).chars(40).name(QStringLiteral("RPT:BOLADI"));
    const Font head = Font::arial(9, true);
    // The heads take two rows: this one says whose code and name follow, the one at 1680 names the
    // single columns. The rule at 1900 must stay below both and inside the 2000 of the band.
    b.text(colCode, 1480, QStringLiteral("Dersin")).font(head);
    b.text(colYear, 1480, QStringLiteral("Dersin Eşdeğer")).font(head);
    b.text(colNo, 1680, QStringLiteral("S.N.")).font(head);
    b.text(colCode, 1680, QStringLiteral("Kodu")).font(head);
    b.text(colName, 1680, QStringLiteral("Adı")).font(head);
    b.text(colYear, 1680, QStringLiteral("Yıl/Dönem")).font(head);
    b.text(colECode, 1680, QStringLiteral("Kodu")).font(head);
    b.text(colEName, 1680, QStringLiteral("Adı")).font(head);
    b.hline(0, 1900, bodyWidth, 10);
    return b;
}

// Prints the pairs of the department chosen in the drop list, one line for each row of a single
// query. Margins and page header are set first, so they are in place even when the access check
// ends the run without lines.
db::Status esdDokum(report::ReportRun &run)
{
    Context &c = run.ctx;
    run.out.setMargins(marginLeft, marginTop, marginRight, marginBottom);
    // The choice begins with the four-digit code: a text starting "0512" gives unit 5 and
    // department 12.
    const int unit = unitOf(c.scr.BOLUM), dept = departmentOf(c.scr.BOLUM);
    // The equivalence code serves the two header names and the access check, while the query below
    // goes by unit and department.
    const QString esd = esdblkdbul(c, unit, dept);
    const QString unitName = unitNameOrMarks(c, esd);
    const QString deptName = departmentNameOrMarks(c, esd);
    const Settings &settings = c.settings;
    // The names are captured by value because the locals end with this function, whereas the
    // header may be asked for later. The settings are captured by reference and belong to the
    // context. The int argument is ignored, so the header does not vary with it.
    run.out.setPageHeader([&settings, unitName, deptName](int) { return pageHeader(settings, unitName, deptName); });
    // Another unit's department prints without lines.
    if (!reachesEquivalence(c, esd))
        return db::Status::success();
    // The course's name as last offered before the equivalence year and the equivalent's
    // name in its year and term, joined into the one read of the pairs.
    const QString sql = QStringLiteral(
        "SELECT E.DKOD, E.EDBIRKOD, E.EDBOLKOD, E.EDKOD, E.AKTYIL, E.DONEM, "
        "(SELECT P.DERSAD FROM ogr.DONDERSLER1 P WHERE P.DBIRKOD = E.DBIRKOD AND P.DBOLKOD = E.DBOLKOD AND P.DKOD = E.DKOD "
        "AND P.AKTYIL < E.AKTYIL ORDER BY P.AKTYIL DESC, P.DONEM DESC LIMIT 1) AS ONCEKIAD, Q.DERSAD AS ESDAD "
        "FROM ogr.ESDEGER1 E LEFT JOIN ogr.DONDERSLER1 Q ON Q.DBIRKOD = E.EDBIRKOD AND Q.DBOLKOD = E.EDBOLKOD "
        "AND Q.DKOD = E.EDKOD AND Q.AKTYIL = E.AKTYIL AND Q.DONEM = E.DONEM "
        "WHERE E.DBIRKOD = ? AND E.DBOLKOD = ? ORDER BY E.DKOD, E.AKTYIL, E.DONEM, E.EDBIRKOD, E.EDBOLKOD, E.EDKOD");
    // The name subquery takes the newest offering strictly before the equivalence year: with
    // offerings in 2007, 2009 term 1 and 2009 term 2 and an equivalence from 2010, it gives the
    // name of 2009 term 2. The LEFT JOIN keeps a pair whose equivalent has no row in that year and
    // term; it prints with a blank name instead of vanishing. The values bind in the order unit,
    // department.
    db::Cursor cur = c.db->query(sql, {unit, dept});
    // Declared outside the loop because the return value depends on the status that ended it.
    db::Status st;
    const report::Font font = report::Font::arial(9);
    const report::Font names = report::Font::arial(8);
    while ((st = cur.next()).ok()) {
        run.step();
        run.countPerson();
        const int n = run.line();
        report::Band line(220);
        auto num = [&](const char *col) { return cur.value(QString::fromLatin1(col)).toLongLong(); };
        line.text(colNo, 10, QString::number(n)).font(font).box(colCode - colNo - 20).name(QStringLiteral("RPT:I"));
        // Unit and department come from the choice, not from the row: the WHERE clause fixes both,
        // so the query reads only DKOD.
        line.text(colCode, 10, CourseCode{unit, dept, int(num("DKOD"))}.text()).font(font).name(QStringLiteral("RPT:DERSKOD"));
        line.text(colName, 10, rtrim(cur.value(QStringLiteral("ONCEKIAD")).toString())).font(names).chars(nameChars).box(colYear - colName - 20)
            .name(QStringLiteral("RPT:DERSAD"));
        // The year is padded to four digits and the term follows a hyphen: 2010 and 1 print as
        // "2010-1".
        line.text(colYear, 10, QStringLiteral("%1-%2").arg(num("AKTYIL"), 4, 10, QLatin1Char('0')).arg(num("DONEM")))
            .font(font).name(QStringLiteral("RPT:AKTYIL"));
        line.text(colECode, 10, CourseCode{int(num("EDBIRKOD")), int(num("EDBOLKOD")), int(num("EDKOD"))}.text()).font(font).name(QStringLiteral("RPT:EDERSKOD"));
        line.text(colEName, 10, rtrim(cur.value(QStringLiteral("ESDAD")).toString())).font(names).chars(nameChars).box(bodyWidth - colEName)
            .name(QStringLiteral("RPT:EDERSAD"));
        run.out.print(line);
    }
    // Running out of rows is the normal end and counts as success. Any other status goes back to
    // the caller, so a read that broke off is not taken for a complete list.
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

} // namespace

report::ReportDef esdDokumDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("ESDDOKUM");
    def.title = QStringLiteral("Eşdeğer Dersler Listesi");
    def.window.counterText = QStringLiteral("Sayı:");
    // The paper and the 8268 in bodyWidth belong together; change both or the columns no longer
    // fit the page.
    def.paper.main = report::Paper::a4();
    def.hooks.build = esdDokum;
    return def;
}

// The static is built on the first call and shared by later ones. Nothing that depends on the user
// may therefore be fixed in it; the lambdas take the context as an argument instead.
const engine::ListFormSpec &esdDersSpec()
{
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("esdders");
        s.formProcedure = QStringLiteral("ESDDERSISLEM");
        s.table = QStringLiteral("ogr.ESDEGER1");
        s.list.window = QStringLiteral("ESDDERSIZLE");
        s.list.caption = QStringLiteral("EŞDEĞER DERS İŞLEMLERİ ");
        s.list.control = QStringLiteral("ESDDERSLISTE");
        s.list.columns = {{QStringLiteral("DBIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("DBOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("DKOD"), 0, 3, QStringLiteral("Ders")},
                     {QStringLiteral("EDBIRKOD"), 0, 2, QStringLiteral("Eşd.Birim")},
                     {QStringLiteral("EDBOLKOD"), 0, 2, QStringLiteral("Eşd.Bölüm")},
                     {QStringLiteral("EDKOD"), 0, 3, QStringLiteral("Eşd.Ders")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Akt.Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")},
                     {QStringLiteral("EDERSAD"), 40, 0, QStringLiteral("Eşd.Adı")}};
        s.list.tabs = {{QStringLiteral("Ders Kodu"), courseColumns},
                  {QStringLiteral("Eşd.Ders"), equivalentColumns},
                  {QStringLiteral("Akt.Yıl"), {QStringLiteral("AKTYIL")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}},
                  {QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}},
                  {QStringLiteral("Eşd.Adı"), {QStringLiteral("EDERSAD")}}};
        CourseColumns t;
        t.table = s.table;
        // The group search spans many courses, so its order starts with DKOD. In the course search
        // the code is fixed and the order starts with the year.
        s.list.searches = {groupSearch(t, QStringLiteral("DKOD,AKTYIL,DONEM,EDBIRKOD,EDBOLKOD,EDKOD")),
                      courseSearch(t, QStringLiteral("AKTYIL,DONEM,EDBIRKOD,EDBOLKOD,EDKOD"))};
        engine::ListButton print;
        print.caption = QStringLiteral("Yazdır");
        print.objectName = QStringLiteral("YAZ");
        // The queue and the row position are ignored: the printout follows the department in
        // c.scr.BOLUM, not the rows on screen.
        print.action = [](Context &c, const engine::ListQueue &, int) { report::runReportWindow(c, esdDokumDef()); };
        s.list.buttons = {print};

        s.form.window = QStringLiteral("ESDDERSEKRAN");
        s.form.caption = QStringLiteral("EŞDEĞER DERSLER");
        engine::FormField code = codeField(QStringLiteral("Ders Kodu"), courseColumns, QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
        // The course's own code is looked up without a year or term, unlike the equivalent, which
        // must match both.
        code.onAccepted = [](Context &c, engine::FormAccess &f, const QString &col) {
            catalogueLookup(c, f, col, courseColumns, QStringLiteral("DERSAD"), QStringLiteral("Dersler Kataloğunda Bulunamamıştır"));
        };
        engine::FormField equivalent = codeField(QStringLiteral("Eşdeğer Ders Kodu"), equivalentColumns,
                                                 QStringLiteral("Eşdeğer Ders Kodunu Boş Geçmeyiniz..."));
        equivalent.onAccepted = equivalentLookup;
        // The order of the fields matters: year and term stand before the equivalent code because
        // equivalentLookup reads AKTYIL and DONEM as soon as EDKOD is accepted.
        s.form.fields = {code,
                    entryField(QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40),
                    entryField(QStringLiteral("Eşdeğer Ders Aktif Yılı"), {QStringLiteral("AKTYIL")}, 0, 4, QStringLiteral("Aktif Yılı Boş Geçmeyiniz...")),
                    optionField(QStringLiteral("Yarıyıl"), QStringLiteral("DONEM"), {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")}),
                    equivalent,
                    entryField(QStringLiteral("Eşdeğer Ders Adı"), {QStringLiteral("EDERSAD")}, 40, 0, QStringLiteral("Eşdeğer Ders Adını Boş Geçmeyiniz..."))};
        // A new row starts in term 1, GÜZ, so the option field opens with a choice made.
        s.form.prepareNew = [](const Context &, db::Record &row) { row.set(QStringLiteral("DONEM"), 1); };
        // The unit check is made on the replaced course's department.
        s.form.unitCheck.unitOf = courseUnit;
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("esdders(esdupd)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

} // namespace ogris::catalogue
