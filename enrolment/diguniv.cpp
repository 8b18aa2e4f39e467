/*
 * Declares to the list engine a searchable list and an entry form over ogr.DIGUNIVDERS1, then runs
 * it. One static specification holds the list layout, the search, the form fields and the update
 * settings; the engine calls back into its lambdas with the current context. A typed student
 * number becomes either a message or a bound query, and the rows found feed both list and form.
 * Column names tie the parts together, so a renamed column has to change in the list, the tabs,
 * the form, prepareNew and the deletion text alike. The student's name is looked up by one shared
 * helper, both for a row being shown and for a number being typed.
 */
#include "enrolment/diguniv.h"

#include "grading/gradetypes.h"
#include "engine/listwidgets.h"
#include "interaction.h"
#include "keys/keys.h"
#include "lookups.h"

namespace ogris::enrolment {

namespace {

// Name and surname of the student of the number in the form; blank when there is none.
QString studentName(Context &c, const QVariant &kayyil, const QVariant &birkod, const QVariant &bolkod, const QVariant &sirnum)
{
    // toInt() gives 0 for an empty value, so a half-typed number is looked up with zeros in its
    // missing parts instead of being refused here.
    const StudentNumber s{kayyil.toInt(), birkod.toInt(), bolkod.toInt(), sirnum.toInt()};
    const QString n = rtrim(ogradsoyadbul(c, s.text()));
    // Four question marks count as "no student"; they become a blank so that callers need only
    // test isEmpty().
    return n == u"????" ? QString() : n;
}

// The order matters: the number field below pairs these columns by position with its digit widths
// 4, 2, 2 and 3.
const QStringList numberColumns = {QStringLiteral("KAYYIL"), QStringLiteral("BIRKOD"), QStringLiteral("BOLKOD"), QStringLiteral("SIRNUM")};

} // namespace

// Builds a text of fixed layout from the row's own values. Year 2005, term 1 and code MAT101 give
// "20051-", the number's text, "-" and "MAT101" followed by four blanks. The code is padded to ten
// characters and, because of the last argument of leftJustified, cut there when longer.
QString digunivDeletionText(const db::Record &r)
{
    const StudentNumber s = StudentNumber::fromRecord(r);
    return QStringLiteral("%1%2-%3-%4")
        .arg(r.integer(QStringLiteral("AKTYIL")), 4, 10, QLatin1Char('0'))
        .arg(r.integer(QStringLiteral("DONEM")), 1, 10, QLatin1Char('0'))
        .arg(s.text(), r.text(QStringLiteral("DERSKOD")).leftJustified(10, QLatin1Char(' '), true));
}

// The specification is built on the first call and the same object is returned afterwards, so the
// reference stays valid while the program runs. The lambdas capture nothing and get the context as
// an argument, which lets one object serve any caller.
const engine::ListFormSpec &digunivSpec()
{
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("diguniv");
        s.formProcedure = QStringLiteral("DIGUNIVISLEM");
        s.table = QStringLiteral("ogr.DIGUNIVDERS1");
        s.list.window = QStringLiteral("DERSALMAIZLE");
        s.list.caption = QStringLiteral("DİĞER ÜNİVERSİTELERDEN DERS ALMA İŞLEMLERİ");
        s.list.control = QStringLiteral("DERSLISTE");
        // Of the two numbers after a column name, the first is filled for text columns and the
        // second for whole numbers: DERSKOD has 10, 0 and AKTYIL has 0, 4. The form fields below
        // follow the same pattern.
        s.list.columns = {{QStringLiteral("KAYYIL"), 0, 4, QStringLiteral("Giriş Yılı")},
                     {QStringLiteral("BIRKOD"), 0, 2, QStringLiteral("Birim")},
                     {QStringLiteral("BOLKOD"), 0, 2, QStringLiteral("Bölüm")},
                     {QStringLiteral("SIRNUM"), 0, 3, QStringLiteral("Sıra")},
                     {QStringLiteral("DERSKOD"), 10, 0, QStringLiteral("Ders Kodu")},
                     {QStringLiteral("AKTYIL"), 0, 4, QStringLiteral("Aktif Yıl")},
                     {QStringLiteral("DONEM"), 0, 1, QStringLiteral("Dönem")},
                     {QStringLiteral("CHAARANOT"), 3, 0, QStringLiteral("Vize")},
                     {QStringLiteral("CHAYARIYIL"), 3, 0, QStringLiteral("Final")},
                     {QStringLiteral("CHAYILSONU"), 3, 0, QStringLiteral("Bütünleme")},
                     {QStringLiteral("NUMBASNOT"), 0, 0, QStringLiteral("Başarı Notu"), true},
                     {QStringLiteral("SONUC"), 5, 0, QStringLiteral("Sonuç")},
                     {QStringLiteral("DERSAD"), 40, 0, QStringLiteral("Ders Adı")}};
        s.list.tabs = {{QStringLiteral("Öğr.No"), numberColumns},
                  {QStringLiteral("Ders Kodu"), {QStringLiteral("DERSKOD"), QStringLiteral("AKTYIL"), QStringLiteral("DONEM")}},
                  {QStringLiteral("Aktyıl"), {QStringLiteral("AKTYIL"), QStringLiteral("DONEM"), QStringLiteral("DERSKOD")}},
                  {QStringLiteral("Dönem"), {QStringLiteral("DONEM"), QStringLiteral("AKTYIL"), QStringLiteral("DERSKOD")}},
                  {QStringLiteral("Vize"), {}},
                  {QStringLiteral("Final"), {}},
                  {QStringLiteral("Bütünleme"), {}},
                  {QStringLiteral("Baş.Notu"), {QStringLiteral("NUMBASNOT")}},
                  {QStringLiteral("Sonuç"), {QStringLiteral("SONUC")}},
                  {QStringLiteral("Ad"), {QStringLiteral("DERSAD")}}};
        s.list.counterText = engine::countRows();

        // One student's rows, by the number typed (eleven digits); a user with a unit sees
        // only his unit's students.
        s.list.search.prompt = QStringLiteral("Öğrenci Numarası");
        s.list.search.entryName = QStringLiteral("SCR:OGRNO");
        s.list.search.width = 11;
        // Eleven is the sum of the number's parts, 4 + 2 + 2 + 3; the width above and this rule
        // must stay equal.
        s.list.search.rule = engine::digitsRule(11);
        s.list.search.buttonCaption = QStringLiteral("ARA");
        s.list.search.buttonName = QStringLiteral("ARA");
        // Gives the engine a pointer into the context, so the typed number lives in c.scr.OGRNO
        // and the pointer is good only as long as that context.
        s.list.search.shared = [](Context &c) { return &c.scr.OGRNO; };
        // Returns an answer with either a message or a query, not both: a number that fails the
        // check leaves before a query is built.
        s.list.search.answer = [](const Context &c, int, const QString &typed) {
            engine::SearchAnswer a;
            const QString no = rtrim(typed);
            a.message = studentNumberDigitsMessage(no);
            if (!a.message.isEmpty())
                return a;
            // The result is dereferenced untested, which relies on the digits check above having
            // returned no message. Keep that check first.
            const StudentNumber st = *StudentNumber::parse(no);
            engine::SearchQuery q;
            q.sql = QStringLiteral("SELECT * FROM ogr.DIGUNIVDERS1 WHERE ") + StudentNumber::condition();
            // The binds follow the order of the question marks: the four parts of the number
            // first, then the unit if it is added below.
            q.binds = {st.KAYYIL, st.BIRKOD, st.BOLKOD, st.SIRNUM};
            // Unit 0 means no restriction. The unit is an extra condition beside the number's own,
            // so a user of unit 3 who types a number of unit 5 gets an empty list, not a message.
            if (c.kul.BIRKODU > 0) {
                q.sql += QStringLiteral(" AND BIRKOD = ?");
                q.binds << c.kul.BIRKODU;
            }
            q.sql += QStringLiteral(" ORDER BY AKTYIL, DONEM, DERSKOD");
            a.query = q;
            return a;
        };

        s.form.window = QStringLiteral("DIGUNIVISLEM");
        s.form.caption = QStringLiteral("DERS ve NOT İŞLEMLERİ");
        FormField year{QStringLiteral("Aktif Yıl"), {QStringLiteral("AKTYIL")}, 0, 4};
        year.help = QStringLiteral("Aktif Yılı Boş Geçmeyiniz...");
        year.required = true;
        FormField term{QStringLiteral("Yarıyıl"), {QStringLiteral("DONEM")}};
        term.kind = FormField::Options;
        term.options = {QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")};
        // Paired by position with the captions above, so GÜZ stands for 1 and BAHAR for 2; DONEM
        // is a number, as the deletion text also expects.
        term.optionValues = {1, 2};
        term.help = QStringLiteral("Yarıyılı Boş Geçmeyiniz...");
        FormField number{QStringLiteral("Öğrenci No"), numberColumns};
        // The number 20010503017 is split as 2001, 05, 03 and 017.
        number.columnDigits = {4, 2, 2, 3};
        number.help = QStringLiteral("Yılı Boş Geçmeyiniz...");
        number.required = true;
        // The student's name follows the number; a sequence number without a student
        // says so and sends the cursor to the entry year (the row can still be saved).
        number.onAccepted = [](Context &c, engine::FormAccess &f, const QString &column) {
            // Looked up again after each accepted part, so a name left from an earlier number does
            // not stay beside a changed one.
            const QString name = studentName(c, f.value(QStringLiteral("KAYYIL")), f.value(QStringLiteral("BIRKOD")),
                                             f.value(QStringLiteral("BOLKOD")), f.value(QStringLiteral("SIRNUM")));
            f.setValue(QStringLiteral("ADSOYAD"), name);
            // The message waits for the sequence number, the last part; before that the number is
            // still incomplete and a blank name is normal.
            if (column == u"SIRNUM" && name.isEmpty()) {
                ui().message(QStringLiteral("Öğrenci Bulunamamıştır"));
                f.select(QStringLiteral("KAYYIL"));
            }
        };
        FormField code{QStringLiteral("Ders Kodu"), {QStringLiteral("DERSKOD")}, 10};
        code.help = QStringLiteral("Ders Kodunu Boş Geçmeyiniz...");
        code.required = true;
        FormField name{QStringLiteral("Adı Soyadı"), {QStringLiteral("ADSOYAD")}, 40};
        name.readOnly = true;
        // Works the name out from the number in the row at hand; onAccepted above covers a number
        // changed in the open form.
        name.display = [](Context &c, const db::Record &row) {
            return studentName(c, row.value(QStringLiteral("KAYYIL")), row.value(QStringLiteral("BIRKOD")), row.value(QStringLiteral("BOLKOD")),
                               row.value(QStringLiteral("SIRNUM")));
        };
        FormField result{QStringLiteral("Sonuç"), {QStringLiteral("SONUC")}};
        result.kind = FormField::Options;
        result.options = {QStringLiteral("GEÇTİ"), QStringLiteral("KALDI"), QStringLiteral("MUAF")};
        // The fields are copied into the list here, so a later change to year, number or another
        // local would not reach the form.
        s.form.fields = {year,
                    term,
                    number,
                    code,
                    FormField{QStringLiteral("Ders Adı"), {QStringLiteral("DERSAD")}, 40},
                    FormField{QStringLiteral("Dersin Kredisi"), {QStringLiteral("DERSKRE")}},
                    name,
                    FormField{QStringLiteral("Vize Notu"), {QStringLiteral("CHAARANOT")}, 3},
                    FormField{QStringLiteral("Final Notu"), {QStringLiteral("CHAYARIYIL")}, 3},
                    FormField{QStringLiteral("Bütünleme Notu"), {QStringLiteral("CHAYILSONU")}, 3},
                    FormField{QStringLiteral("Başarı Notu"), {QStringLiteral("NUMBASNOT")}},
                    FormField{QStringLiteral("Harf Notu"), {QStringLiteral("CHABASNOT")}, 3},
                    result};
        FormField stamp{QStringLiteral("Son İşlem"), {QStringLiteral("USERNAME"), QStringLiteral("TARIH"), QStringLiteral("SAAT")}};
        stamp.readOnly = true;
        s.form.fields << stamp;
        // STATU is compared as text, so the leading zero of "02" counts.
        s.form.hooks.maySave = [](const Context &c) { return c.kul.STATU != u"56" && c.kul.STATU != u"02"; };
        s.form.unitCheck.column = QStringLiteral("BIRKOD");
        // "Ekle" starts from the row last read or written, less its statuses, marks,
        // success mark, letter, result and staff number; a form closed unsaved leaves none.
        s.form.addStartsFromLastRow = true;
        s.form.unsavedFormClearsLastRow = true;
        // What is not cleared here carries over, such as student number, year, term and course
        // code, so the next course of the same student needs little typing.
        s.form.prepareNew = [](const Context &, db::Record &row) {
            for (const char *col : {"KAYITDUR", "ILKDUR", "SONDUR", "CHAARANOT", "CHAYARIYIL", "CHAYILSONU", "CHABASNOT", "SONUC", "SINIFKOD"})
                row.set(QString::fromLatin1(col), QString());
            // The success mark is a number and is reset to 0, while the text columns above get an
            // empty text.
            row.set(QStringLiteral("NUMBASNOT"), 0);
        };
        // Copied from s.table, so it has to come after that has been set.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("diguniv(YANUPD)");
        s.update.deletionLabel = QStringLiteral("DIGUNIVFILE");
        s.update.deletionText = digunivDeletionText;
        s.update.closeOnFailedStampPut = true;
        return s;
    }();
    return decl;
}

void diguniv(Context &c) { engine::runList(c, digunivSpec()); }

} // namespace ogris::enrolment
