// Single grade rows of the medical faculty, one design over five books: committee grades
// of students (KOMNOT) and graduates (MKOMNOT), course grades outside the committees of
// students (KOMDNOT) and graduates (MKOMDNOT), and internship groups (STAJ). Each list
// opens empty and is filled by a search whose typed values are checked and bound; the form
// shows the student's name from the book's identity table, refuses a student it cannot
// find, looks the letter up when the grade is left and lets the user choose the result.

#include "keys/keys.h"
#include "medical/formparts.h"
#include "medical/grades.h"
#include "medical/medical.h"

#include "interaction.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"

namespace ogris::medical {

using namespace parts;

namespace {

// Builds one screen declaration per book, a plain value made of a list, its searches, a form and
// the update settings, which the list engine then runs. The lambdas stored in it capture only the
// book or copied strings, so they stay valid after the building functions return. Searches do not
// run SQL themselves: they return text with placeholders and a bind list, and the two must keep
// the same order. Student and course names are not kept in the grade rows; they are read by key
// through identityName and medicalCourseName, both for showing a row and while the user types. The
// letter follows one rule in two places, when the grade is left and again when the row is
// completed for saving.
const QString studentMissingText = QStringLiteral("Öğrenci Bulunamamıştır");

// Internship belongs to neither group below: it takes its students from the table of current
// students and is laid out by course, not by committee. A further book needs a branch in the
// switch of bookSpec, which sets the table that the searches and the update use.
enum class Book { Committee, GraduateCommittee, Course, GraduateCourse, Internship };

bool isCommittee(Book b) { return b == Book::Committee || b == Book::GraduateCommittee; }
bool ofGraduates(Book b) { return b == Book::GraduateCommittee || b == Book::GraduateCourse; }

QString identityTableOf(Book b) { return ofGraduates(b) ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1"); }

// A value of the form as a whole number (decimal columns come as Decimal, codes as text).
int intOf(const QVariant &v)
{
    // The exact Decimal type is tested first; everything else goes through its text. Text that is
    // empty or not a number becomes 0, and leading zeros do no harm: " 07 " gives 7.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return int(v.value<Decimal>().toLongLong());
    return v.toString().trimmed().toInt();
}

// The name of the number in the form's four entries.
std::optional<QString> formStudent(Context &c, Book b, const engine::FormAccess &form)
{
    // Reads what is typed at this moment, not the stored row. Parts not yet filled in count as 0,
    // so a half-typed number normally finds nobody.
    return identityName(c, identityTableOf(b), intOf(form.value(QStringLiteral("KAYYIL"))), intOf(form.value(QStringLiteral("BIRKOD"))),
                        intOf(form.value(QStringLiteral("BOLKOD"))), intOf(form.value(QStringLiteral("SIRNUM"))));
}

std::optional<QString> rowStudent(Context &c, Book b, const db::Record &row)
{
    // The same lookup for a row already read or about to be saved, used by the name display and by
    // the check before saving.
    return identityName(c, identityTableOf(b), int(row.integer(QStringLiteral("KAYYIL"))), int(row.integer(QStringLiteral("BIRKOD"))),
                        int(row.integer(QStringLiteral("BOLKOD"))), int(row.integer(QStringLiteral("SIRNUM"))));
}

QString courseNameOf(Context &c, const QVariant &unit, const QVariant &dept, const QVariant &number, const QVariant &year,
                     const QVariant &phase)
{
    // A course that is not found becomes an empty name, so callers can put the result straight
    // into a display field and thereby clear an older name.
    return medicalCourseName(c, intOf(unit), intOf(dept), intOf(number), intOf(year), intOf(phase)).value_or(QString());
}

// The student's name follows the number; leaving the sequence number with a number nobody
// has gives the message and puts the cursor on the entry year.
F numberField(Book b)
{
    F f = entry("Öğrenci Numarası", {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")},
                0, 0, "Yılı Boş Geçmeyiniz...");
    // One width for each of the four columns, in the order of the column list: 4 + 2 + 2 + 3 makes
    // the eleven digits of a full student number.
    f.columnDigits = {4, 2, 2, 3};
    f.onAccepted = [b](Context &c, engine::FormAccess &form, const QString &column) {
        // The name is refreshed, or blanked, whichever of the four parts was accepted. The message
        // waits for SIRNUM, the last part, because before that a missing student only means that
        // the number is incomplete.
        const std::optional<QString> name = formStudent(c, b, form);
        form.setValue(QStringLiteral("OGRAD"), name.value_or(QString()));
        if (column == u"SIRNUM" && !name) {
            ui().message(studentMissingText);
            form.select(QStringLiteral("KAYYIL"));
        }
    };
    return f;
}

F display(const char *column, int width, std::function<QString(Context &, const db::Record &)> shown)
{
    // The value is computed from the row by the given function. The column name still matters: it
    // is the key under which the entry handlers replace the text through setValue while the user
    // types.
    F f = entry("", {QString::fromLatin1(column)}, width, 0);
    f.readOnly = true;
    f.display = std::move(shown);
    return f;
}

// The course name follows the course code, the year and the phase of the form.
void showCourseName(Context &c, engine::FormAccess &form, const QString &)
{
    // The lookup needs all five parts, so this handler hangs on the year, the phase and the code
    // alike, and the order of typing does not matter. Until the parts fit a course, the name stays
    // blank.
    form.setValue(QStringLiteral("DERSAD"),
                  courseNameOf(c, form.value(QStringLiteral("DBIRKOD")), form.value(QStringLiteral("DBOLKOD")), form.value(QStringLiteral("DKOD")),
                               form.value(QStringLiteral("AKTYIL")), form.value(QStringLiteral("DONEM"))));
}

// The grade and its letter: leaving the grade looks the letter up in the year's ranges; a
// grade that is not a number has no letter, a number no range covers keeps the letter.
QList<F> gradeFields()
{
    F grade = entry("Başari Notu", {QStringLiteral("NUMBASNOT")}, 4, 0);
    grade.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
        // The year comes from the form because the ranges belong to a year. Changing the year
        // afterwards does not run this handler; the complete hook in bookSpec looks the letter up
        // again for that case.
        const Letter l = CHANOTBUL(c, form.value(QStringLiteral("NUMBASNOT")).toString(), intOf(form.value(QStringLiteral("AKTYIL"))));
        if (!gradeNumber(form.value(QStringLiteral("NUMBASNOT")).toString()) || l.covered)
            form.setValue(QStringLiteral("CHABASNOT"), l.letter);
    };
    F letter = entry("Başari Kodu", {QStringLiteral("CHABASNOT")}, 4, 0);
    // The letter cannot be typed; it changes only through the lookup.
    letter.readOnly = true;
    F result = entry("Sonuç", {QStringLiteral("SONUC")}, 0, 0);
    // Nothing ties the result to the grade: after a grade is changed, the result chosen earlier
    // stays until the user picks another.
    result.kind = F::Options;
    result.options = {QStringLiteral("GEÇTİ"), QStringLiteral("KALDI"), QStringLiteral("MUAF")};
    return {grade, letter, result};
}

// The number search of every book: eleven digits, the name of the student shown, the
// number's rows of the user's unit.
SearchWindow numberSearch(Book b, const QString &table, const QString &info, const QString &order)
{
    SearchWindow w;
    w.buttonCaption = QStringLiteral("Numaraya Göre Arama");
    w.buttonName = QStringLiteral("BUTTON6");
    w.window = QStringLiteral("NUMARAEKRAN");
    w.caption = QStringLiteral("Numaraya Göre Arama");
    w.fields = {{SearchField::StudentNumber, QStringLiteral("Öğrenci Numarası"), QStringLiteral("SCR:OGRNO")}};
    w.info = info;
    // An unreadable number and a number nobody has both show an empty name. Only the first is
    // refused by the check below; a well-formed number without a student may still be searched.
    w.describe = [b](Context &c, const SearchValues &v) {
        const auto n = StudentNumber::parse(v.OGRNO);
        return n ? identityName(c, identityTableOf(b), n->KAYYIL, n->BIRKOD, n->BOLKOD, n->SIRNUM).value_or(QString()) : QString();
    };
    // An empty answer lets the search go on. Otherwise the returned text is the message and focus
    // names the entry to go back to.
    w.check = [](const SearchValues &v, QString *focus) {
        if (StudentNumber::parse(v.OGRNO))
            return QString();
        *focus = QStringLiteral("SCR:OGRNO");
        return studentNumberMessage();
    };
    w.query = [table, order](const Context &c, const SearchValues &v) {
        SearchAnswer a;
        // The number is parsed again because the query is built from the raw search values;
        // without a parsed number the answer goes back with no query set.
        const auto n = StudentNumber::parse(v.OGRNO);
        if (!n)
            return a;
        // Table and sort columns are joined into the text because SQL cannot bind identifiers;
        // both come from the constants in bookSpec. What the user typed goes through the binds
        // only.
        SearchQuery q{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ") + StudentNumber::condition(),
                      n->binds()};
        // A unit code above 0 restricts the rows to that unit; with 0 the rows of all units are
        // found. The bind is appended last because its placeholder is the last one in the text.
        if (c.kul.BIRKODU > 0) {
            q.sql += QStringLiteral(" AND BIRKOD = ?");
            q.binds << c.kul.BIRKODU;
        }
        q.sql += QStringLiteral(" ORDER BY ") + order;
        a.query = q;
        return a;
    };
    return w;
}

SearchWindow committeeSearch(const QString &table)
{
    // Unlike the other two searches, this one has no describe function and no check of its own:
    // the three values go directly into the query.
    SearchWindow w;
    w.buttonCaption = QStringLiteral("Komite Numarasına Göre Arama");
    w.buttonName = QStringLiteral("BUTTON5");
    w.window = QStringLiteral("KOMITEEKRAN");
    w.caption = QStringLiteral("Komite Numarasına Göre Arama");
    // The committee number starts at 0 each time the list opens.
    w.fields = {{SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                {SearchField::Term, QStringLiteral("Dönem"), QStringLiteral("SCR:DONEM")},
                {SearchField::Number, QStringLiteral("Komite Numarası"), QStringLiteral("SCR:KOMNO"), 2, 0}};
    w.query = [table](const Context &c, const SearchValues &v) {
        SearchAnswer a;
        // The binds follow the placeholders, not the order of the entries on the window: year
        // 2005, phase 2 and committee 3 are bound as 2005, 3, 2. Swapping two of them would still
        // run, but find the wrong rows.
        SearchQuery q{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE AKTYIL = ? AND KOMNO = ? AND DONEM = ?"),
                      {v.AKTYIL, v.number(QStringLiteral("SCR:KOMNO")), v.DONEM}};
        if (c.kul.BIRKODU > 0) {
            q.sql += QStringLiteral(" AND BIRKOD = ?");
            q.binds << c.kul.BIRKODU;
        }
        q.sql += QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM");
        a.query = q;
        return a;
    };
    return w;
}

// The course search: the code's seven digits are checked by the search field; the
// internship groups filter the course's unit, the grade books the student's.
SearchWindow courseSearch(Book b, const QString &table)
{
    SearchWindow w;
    w.buttonCaption = QStringLiteral("Ders Koduna Göre Arama");
    w.buttonName = QStringLiteral("BUTTON5");
    w.window = QStringLiteral("DERSEKRAN");
    w.caption = QStringLiteral("Ders Koduna Göre Arama");
    w.fields = {{SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                {SearchField::Term, QStringLiteral("Dönem"), QStringLiteral("SCR:DONEM")},
                {SearchField::CourseCode, QStringLiteral("Ders Kodu"), QStringLiteral("SCR:DERSKOD")}};
    w.info = QStringLiteral("SCR:BILGI");
    w.describe = [](Context &c, const SearchValues &v) {
        // A code still being typed has no name yet. A full one is cut by position: 0102305 is unit
        // 01, department 02, course 305. The pieces go on as text and intOf turns them into
        // numbers.
        if (v.DERSKOD.size() != 7)
            return QString();
        return courseNameOf(c, v.DERSKOD.left(2), v.DERSKOD.mid(2, 2), v.DERSKOD.mid(4, 3), v.AKTYIL, v.DONEM);
    };
    // Chosen once here and captured by value, so the query function no longer needs to know the
    // book.
    const QString unitColumn = b == Book::Internship ? QStringLiteral("DBIRKOD") : QStringLiteral("BIRKOD");
    w.query = [table, unitColumn](const Context &c, const SearchValues &v) {
        SearchAnswer a;
        SearchQuery q{QStringLiteral("SELECT * FROM ") + table
                          + QStringLiteral(" WHERE AKTYIL = ? AND DONEM = ? AND DBIRKOD = ? AND DBOLKOD = ? AND DKOD = ?"),
                      {v.AKTYIL, v.DONEM, v.DERSKOD.left(2).toInt(), v.DERSKOD.mid(2, 2).toInt(), v.DERSKOD.mid(4, 3).toInt()}};
        if (c.kul.BIRKODU > 0) {
            q.sql += QStringLiteral(" AND ") + unitColumn + QStringLiteral(" = ?");
            q.binds << c.kul.BIRKODU;
        }
        q.sql += QStringLiteral(" ORDER BY KAYYIL, BIRKOD, BOLKOD, SIRNUM");
        a.query = q;
        return a;
    };
    return w;
}

engine::ListFormSpec bookSpec(Book b)
{
    engine::ListFormSpec s;
    const bool committee = isCommittee(b);
    // Must come first: the form procedure, the searches, the update table and the audit path below
    // are all derived from the two names set here.
    switch (b) {
    case Book::Committee:
        s.procedure = QStringLiteral("KOMNOT");
        s.table = QStringLiteral("ogr.KOMNOT1");
        break;
    case Book::GraduateCommittee:
        s.procedure = QStringLiteral("MKOMNOT");
        s.table = QStringLiteral("ogr.MKOMNOT1");
        break;
    case Book::Course:
        s.procedure = QStringLiteral("KOMDNOT");
        s.table = QStringLiteral("ogr.KOMDNOT1");
        break;
    case Book::GraduateCourse:
        s.procedure = QStringLiteral("MKOMDNOT");
        s.table = QStringLiteral("ogr.MKOMDNOT1");
        break;
    case Book::Internship:
        s.procedure = QStringLiteral("STAJ");
        s.table = QStringLiteral("ogr.STAJFILE1");
        break;
    }
    s.formProcedure = s.procedure + QStringLiteral("ISLEM");
    // Only the graduate committee book gets its own window names, such as MKNOTIZLE. The graduate
    // course book shares KNOTIZLE, KNOTLISTE and KNOTEKRAN with the two student grade books, so a
    // window name alone does not identify a book; the procedure name does.
    const QString prefix = ofGraduates(b) && committee ? QStringLiteral("M") : QString();
    if (b == Book::Internship) {
        s.list.window = QStringLiteral("STAJIZLE");
        s.list.caption = QStringLiteral("STAJ GRUPLARI GİRİŞ iŞLEMLERİ ");
        s.list.control = QStringLiteral("STAJLISTE");
        s.form.window = QStringLiteral("STAJDERSEKRAN");
    } else {
        s.list.window = prefix + QStringLiteral("KNOTIZLE");
        s.list.caption = committee ? QStringLiteral("KOMİTE DERS İŞLEMLERİ ") : QStringLiteral("KOMİTE DIŞI DERS İŞLEMLERİ ");
        s.list.control = prefix + QStringLiteral("KNOTLISTE");
        s.form.window = prefix + QStringLiteral("KNOTEKRAN");
    }
    s.form.caption = QStringLiteral("DERS ve NOT İŞLEMLERİ");

    engine::ListColumn grade = col("NUMBASNOT", 4, 0, "Baş.Notu");
    grade.shownBlank = QStringLiteral("0"); // a stored "0" is listed blank
    s.list.columns = {col("KAYYIL", 0, 4, "Kay.Yılı"), col("BIRKOD", 0, 2, "Birim"), col("BOLKOD", 0, 2, "Bölüm"), col("SIRNUM", 0, 3, "Sıra"),
                 col("AKTYIL", 0, 4, "Aktif Yıl"), col("DONEM", 0, 1, "Dönem")};
    if (b == Book::Internship)
        s.list.columns << col("GRUP", 2, 0, "Grup");
    if (committee)
        s.list.columns << col("KOMNO", 0, 2, "Komite No");
    else
        s.list.columns << col("DBIRKOD", 0, 2, "D.Birim") << col("DBOLKOD", 0, 2, "D.Bölüm") << col("DKOD", 0, 3, "Ders");
    s.list.columns << grade << col("SONUC", 5, 0, "Sonuç");

    // The four columns together make one sort key, so the first tab orders by entry year, then
    // unit, department and sequence number.
    const QStringList number = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};
    s.list.tabs = {{QStringLiteral("Öğr.No"), number}, {QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL")}}, {QStringLiteral("Dönem"), {QStringLiteral("DONEM")}}};
    if (b == Book::Internship)
        s.list.tabs << engine::SortTab{QStringLiteral("Grup"), {QStringLiteral("GRUP")}};
    if (committee)
        s.list.tabs << engine::SortTab{QStringLiteral("Komite No"), {QStringLiteral("KOMNO")}};
    else
        s.list.tabs << engine::SortTab{QStringLiteral("Ders Kodu"), {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}};
    s.list.tabs << engine::SortTab{QStringLiteral("Baş.Notu"), {QStringLiteral("NUMBASNOT")}} << engine::SortTab{QStringLiteral("Sonuç"), {QStringLiteral("SONUC")}};

    // A number search returns rows of a single student, so sorting by the number would order
    // nothing; each layout sorts by what differs within that student instead. The committee and
    // course searches return many students and sort by number.
    if (committee)
        s.list.searches = {committeeSearch(s.table),
                      numberSearch(b, s.table, QStringLiteral("SCR:BILGI"), QStringLiteral("DONEM, KOMNO, AKTYIL"))};
    else
        s.list.searches = {courseSearch(b, s.table),
                      numberSearch(b, s.table, QStringLiteral("SCR:BILGI1"), QStringLiteral("AKTYIL, DONEM, DBIRKOD, DBOLKOD, DKOD"))};
    if (b == Book::Internship)
        s.list.buttons = {{QStringLiteral("STAJ LİSTESİ"), QStringLiteral("STAJLST"), QStringLiteral("STAJLST")}};

    // The year has to remain the third field, because the course branch below attaches its handler
    // through fields[2]. The name shown here comes from the stored row; while the number is being
    // typed, the handler of numberField overwrites it.
    s.form.fields = {numberField(b), display("OGRAD", 40, [b](Context &c, const db::Record &row) { return rowStudent(c, b, row).value_or(QString()); }),
                entry("Aktif Yıl", {QStringLiteral("AKTYIL")}, 0, 4)};
    if (committee) {
        s.form.fields << entry("Komite Numarası", {QStringLiteral("KOMNO")}, 0, 2) << entry("Donem", {QStringLiteral("DONEM")}, 0, 1);
    } else {
        // This is the year entry, which was added above without a handler; only the course layouts
        // have a course name that depends on it.
        s.form.fields[2].onAccepted = showCourseName;
        F phase = entry("Donem", {QStringLiteral("DONEM")}, 0, 1);
        phase.onAccepted = showCourseName;
        s.form.fields << phase;
        if (b == Book::Internship)
            s.form.fields << entry("Grup", {QStringLiteral("GRUP")}, 2, 0);
        F code = entry("Ders Kodu", {QStringLiteral("DBIRKOD"), QStringLiteral("DBOLKOD"), QStringLiteral("DKOD")}, 0, 0);
        code.columnDigits = {2, 2, 3};
        code.onAccepted = showCourseName;
        // Gives the name when a row is opened; after that, showCourseName keeps it in step with
        // the entries.
        s.form.fields << code << display("DERSAD", 40, [](Context &c, const db::Record &row) {
            return courseNameOf(c, row.value(QStringLiteral("DBIRKOD")), row.value(QStringLiteral("DBOLKOD")), row.value(QStringLiteral("DKOD")),
                                row.value(QStringLiteral("AKTYIL")), row.value(QStringLiteral("DONEM")));
        });
    }
    // The internship groups keep the grade, letter and result the row started with.
    if (b != Book::Internship) {
        s.form.fields << gradeFields();
        // The letter as the grade gives it when the row is saved.
        s.form.hooks.complete = [](Context &c, db::Record &row) {
            // Works on the row, not on the form, and uses the row's final year. If a grade was
            // entered under one year and the year was then corrected, the letter saved is that of
            // the corrected year. A number outside the ranges leaves the row's letter untouched,
            // as in the form.
            const QString typed = row.text(QStringLiteral("NUMBASNOT"));
            const Letter l = CHANOTBUL(c, typed, int(row.integer(QStringLiteral("AKTYIL"))));
            if (!gradeNumber(typed) || l.covered)
                row.set(QStringLiteral("CHABASNOT"), l.letter);
        };
    }
    // New rows of the two course books start in phase 1; the user can overwrite it. Committee rows
    // get no such start value.
    if (b == Book::Course || b == Book::GraduateCourse)
        s.form.prepareNew = [](const Context &, db::Record &row) { row.set(QStringLiteral("DONEM"), 1); };
    if (b == Book::Internship) {
        s.form.addStartsFromLastRow = true;
        // A user bound to a unit saves only students and courses of that unit.
        s.form.unitCheck.unitOf = [](Context &, const db::Record &row) {
            // The row counts as belonging to a unit only if student and course agree: units 1 and
            // 1 give 1, units 1 and 2 give -1, which matches no unit a user is bound to.
            const long long student = row.integer(QStringLiteral("BIRKOD"));
            return student == row.integer(QStringLiteral("DBIRKOD")) ? student : -1LL;
        };
    } else {
        // In the grade books the student's unit alone decides, whatever unit the course belongs
        // to.
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
    }
    // A number nobody has is saved by no mode.
    s.form.hooks.validate = [b](Context &c, const db::Record &row, engine::Mode) {
        // An empty text accepts the row. The student is sought in the book's own identity table,
        // so a graduate book accepts only numbers found among the graduates. The mode is ignored,
        // so adding and changing follow the same rule.
        return rowStudent(c, b, row) ? QString() : studentMissingText;
    };
    s.update.table = s.table;
    // For the committee book this gives KOMNOT(KOMNOTUPD).
    s.update.auditPath = s.procedure + QStringLiteral("(") + s.procedure + QStringLiteral("UPD)");
    return s;
}

} // namespace

std::optional<QString> identityName(Context &c, const QString &identityTable, int kayyil, int birkod, int bolkod, int sirnum)
{
    // The four numbers are the key of a single-row read. Any status other than ok gives no value,
    // which callers treat as a student who does not exist.
    db::Record r(c.db->table(identityTable));
    r.set(QStringLiteral("KAYYIL"), kayyil).set(QStringLiteral("BIRKOD"), birkod).set(QStringLiteral("BOLKOD"), bolkod)
        .set(QStringLiteral("SIRNUM"), sirnum);
    if (!c.db->get(r).ok())
        return std::nullopt;
    // Both parts are trimmed before joining, so padded columns leave no gaps. The cut at 40
    // characters fits the 40 wide name field. A student whose names are blank still yields a
    // value, a single space, and therefore counts as found.
    return (r.text(QStringLiteral("OGRADI")).trimmed() + QLatin1Char(' ') + r.text(QStringLiteral("OGRSOY")).trimmed()).left(40);
}

std::optional<QString> medicalCourseName(Context &c, int unit, int dept, int number, int year, int phase)
{
    // Year and phase are part of the key, so the same course code can carry another name, or none,
    // in another year.
    db::Record r(c.db->table(QStringLiteral("ogr.TIPDERS1")));
    r.set(QStringLiteral("DBIRKOD"), unit).set(QStringLiteral("DBOLKOD"), dept).set(QStringLiteral("DKOD"), number)
        .set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), phase);
    if (!c.db->get(r).ok())
        return std::nullopt;
    return r.text(QStringLiteral("DERSAD")).left(40);
}

const engine::ListFormSpec &komnotSpec()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid and later calls cost nothing. The other four functions work the same way, each with
    // its own object.
    static const engine::ListFormSpec decl = bookSpec(Book::Committee);
    return decl;
}
const engine::ListFormSpec &mkomnotSpec()
{
    static const engine::ListFormSpec decl = bookSpec(Book::GraduateCommittee);
    return decl;
}
const engine::ListFormSpec &komdnotSpec()
{
    static const engine::ListFormSpec decl = bookSpec(Book::Course);
    return decl;
}
const engine::ListFormSpec &mkomdnotSpec()
{
    static const engine::ListFormSpec decl = bookSpec(Book::GraduateCourse);
    return decl;
}
const engine::ListFormSpec &stajSpec()
{
    static const engine::ListFormSpec decl = bookSpec(Book::Internship);
    return decl;
}

} // namespace ogris::medical
