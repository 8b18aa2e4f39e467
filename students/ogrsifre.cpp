// Student user accounts: the searches, the form and its update routine SIFREUPD, and the
// bulk run kaydet.

#include "students/ogrsifre.h"

#include "db/rowupdate.h"
#include "engine/update.h"
#include "interaction.h"
#include "lookups.h"
#include "passwords.h"
#include "menurights.h"
#include "procedures.h"
#include "report/pictures.h"
#include "students/kayitislem.h"
#include "students/kimlik.h"
#include "reference/users.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace ogris::students {

namespace {

// Searches, edits and mass-creates student accounts, which are joined to the identity table by
// student number and to an advisor by SICILNO. accountSearch() turns the typed entry into the
// list's query, and ogrsifreSpec() gives the list and form engine its fields, checks and save
// steps as callbacks. kaydet() goes past the form and writes the accounts of a whole class. Both
// ways share readAdvisor(), accountColumns() and the limit to the user's unit, c.kul.BIRKODU,
// where 0 means no limit. New passwords leave kaydet() only in its result, and
// issuedPasswordsDef() makes the printed list from them.
const QString accountTable = QStringLiteral("ogr.OGRKULLANICI1");

// Accepts ASCII 0 to 9 only: a sign, an inner blank, a digit of another script and the empty text
// all fail. Callers convert to a number or cut out digits on the strength of this.
bool allDigits(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (const QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// The student of an account row still has an identity row.
const QString hasIdentity = QStringLiteral(
    " EXISTS (SELECT 1 FROM ogr.KIMLIK1 k WHERE k.KAYYIL = CAST(SUBSTR(a.OGRNO, 1, 4) AS INTEGER)"
    " AND k.BIRKOD = CAST(SUBSTR(a.OGRNO, 5, 2) AS INTEGER) AND k.BOLKOD = CAST(SUBSTR(a.OGRNO, 7, 2) AS INTEGER)"
    " AND k.SIRNUM = CAST(SUBSTR(a.OGRNO, 9, 3) AS INTEGER))");
// The department of an account row belongs to the unit bound (by its equivalence code).
const QString inUnit = QStringLiteral(
    " EXISTS (SELECT 1 FROM ogr.BOLUM1 b WHERE b.BIRKOD = CAST(SUBSTR(a.OGRNO, 5, 2) AS INTEGER)"
    " AND b.BOLKOD = CAST(SUBSTR(a.OGRNO, 7, 2) AS INTEGER) AND SUBSTR(b.ESDBLKD, 1, 2) = ?)");

const QString sicilDigitsText = QStringLiteral("Sicil numarası sayısal bir değer olarak girilmelidir...");
const QString deptDigitsText = QStringLiteral("Bölüm Kodunu 4 Haneli Sayısal Bir Değer Olarak Giriniz...");
const QString noStudentText = QStringLiteral("Öğrenci Bulunamamıştır");
const QString noAdvisorText = QStringLiteral("Öğretim Elemanı Bulunamamıştır");

// The unit a student number belongs to, by its department's equivalence code (-1 when the
// department is unknown).
long long unitOfNumber(Context &c, const StudentNumber &n)
{
    // The first two characters of the code are the unit: 0312 gives 3. A code that is too short or
    // has no digits there gives -1, which matches no bound user's unit.
    const QString code = esdblkdbul(c, n.BIRKOD, n.BOLKOD).trimmed();
    return code.size() >= 2 && allDigits(code.left(2)) ? code.left(2).toLongLong() : -1;
}

// Fills the account row's names, date of birth and identity number from the identity row.
void takeIdentity(db::Record &account, const db::Record &student)
{
    // The identity number goes into BABAADI, the column the form labels "TC Kimlik No". kaydet()
    // fills the column the same way and with the same cuts of 14, 16 and 14 characters, so a
    // change here belongs there too.
    account.set(QStringLiteral("ADI"), student.text(QStringLiteral("OGRADI")).left(14))
        .set(QStringLiteral("SOYADI"), student.text(QStringLiteral("OGRSOY")).left(16))
        .set(QStringLiteral("DOGTAR"), student.value(QStringLiteral("DOGTAR")))
        .set(QStringLiteral("BABAADI"), student.text(QStringLiteral("TCKIMLIKNO")).left(14));
}

// The columns every write of an account row sets: the status and the web side's database
// account (the deployment's settings; empty when unset).
void accountColumns(const Context &c, db::Record &row)
{
    row.set(QStringLiteral("STATU"), QStringLiteral("33"));
    // An unset setting is written as NULL, not as empty text. As the form's save also comes
    // through here, clearing a setting clears the column of an existing account at its next save.
    const auto orNull = [](const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    row.set(QStringLiteral("ORCLUSERNAME"), orNull(c.settings.studentDbAccountName));
    row.set(QStringLiteral("ORCLSIFREADI"), orNull(c.settings.studentDbAccountPassword));
}

} // namespace

// Goes through an integer because QString::number() writes a double with six significant digits:
// 1234567 would come out as 1.23457e+06.
QString registryDigits(double sicNum) { return QString::number(qlonglong(std::llround(sicNum))); }

// Answers nothing for text that is not a number, for an unknown number and for a failed read
// alike, so the callers report each of them as an advisor not found.
std::optional<Advisor> readAdvisor(Context &c, const QString &typed)
{
    const QString t = typed.trimmed();
    // The key is looked up as a double, which holds every whole number of 15 digits exactly.
    // Longer ones could round to a neighbouring number and find another person.
    if (!allDigits(t) || t.size() > 15)
        return std::nullopt;
    db::Record r(c.db->table(QStringLiteral("personel.pkimlik")));
    r.set(QStringLiteral("SIC_NUM"), t.toDouble());
    if (!c.db->get(r).ok())
        return std::nullopt;
    // The number is taken from the row found, not from the text typed: 00123 comes back as 123.
    // What is stored in SICILNO should be this form.
    return Advisor{registryDigits(r.value(QStringLiteral("SIC_NUM")).toDouble()), r.text(QStringLiteral("PER_ADI")),
                   r.text(QStringLiteral("SOY_ADI")), r.text(QStringLiteral("UNV_ADI"))};
}

// The answer holds a query, a message, a field to focus, or nothing at all. The SQL and the binds
// grow side by side, so each added question mark needs its value appended at the same moment and
// in the same order.
engine::SearchAnswer accountSearch(const Context &c, int mode, const QString &typed)
{
    engine::SearchAnswer a;
    const QString t = typed.trimmed();
    if (t.isEmpty()) {
        a.focus = QStringLiteral("SCR:BILGI");
        return a;
    }
    const bool unitUser = c.kul.BIRKODU > 0;
    // Two digits, since inUnit compares it with the first two characters of ESDBLKD: unit 3 must
    // be 03.
    const QString unit = report::zeroPadded(c.kul.BIRKODU, 2);
    QString sql = QStringLiteral("SELECT a.* FROM ogr.OGRKULLANICI1 a");
    QVariantList binds;
    switch (mode) {
    case 1: {
        const auto n = StudentNumber::parse(t);
        if (!n) {
            a.message = studentNumberMessage();
            return a;
        }
        // This mode does not ask for an identity row, so an account whose student is gone from the
        // identity table can still be found by its number.
        sql += QStringLiteral(" WHERE a.OGRNO = ?");
        binds << n->text();
        if (unitUser) {
            // inUnit brings the second question mark, so the unit is bound after the number.
            sql += QStringLiteral(" AND") + inUnit;
            binds << unit;
        }
        sql += QStringLiteral(" ORDER BY a.OGRNO");
        break;
    }
    case 2:
        // Ten digits is also the width of the form's advisor field.
        if (!allDigits(t) || t.size() > 10) {
            a.message = sicilDigitsText;
            return a;
        }
        // Leaves out accounts without an identity row. The number is split as 4 digits of year, 2
        // of unit, 2 of department and 3 of sequence: 20210305012 is looked up as 2021, 3, 5 and
        // 12.
        sql += QStringLiteral(" WHERE a.SICILNO = ? AND") + hasIdentity;
        binds << t;
        if (unitUser) {
            sql += QStringLiteral(" AND") + inUnit;
            binds << unit;
        }
        sql += QStringLiteral(" ORDER BY a.OGRNO");
        break;
    case 3:
        // Exactly four digits, the first two being the unit. A user of unit 3 who types 0512 is
        // turned away below without a query or a message, because 05 is not 03.
        if (!allDigits(t) || t.size() != 4) {
            a.message = deptDigitsText;
            return a;
        }
        // A unit user reaches only the equivalence groups of his unit.
        if (unitUser && t.left(2) != unit)
            return a;
        // Several departments may carry one equivalence code. The rows are therefore ordered by
        // the department's own unit and code first and by student number within it.
        sql += QStringLiteral(" JOIN ogr.BOLUM1 b ON b.BIRKOD = CAST(SUBSTR(a.OGRNO, 5, 2) AS INTEGER)"
                              " AND b.BOLKOD = CAST(SUBSTR(a.OGRNO, 7, 2) AS INTEGER)"
                              " WHERE b.ESDBLKD = ? AND")
               + hasIdentity + QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, a.OGRNO");
        binds << t;
        break;
    default:
        return a;
    }
    a.query = engine::SearchQuery{sql, binds};
    return a;
}

const engine::ListFormSpec &ogrsifreSpec()
{
    // Built once, at the first call, and shared by all later ones. The callbacks must therefore
    // keep no Context of their own and work with the one passed to them.
    static const engine::ListFormSpec decl = [] {
        using engine::FormField;
        using engine::Mode;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("OGRSIFRE");
        s.formProcedure = QStringLiteral("ogrsifreislem");
        s.table = accountTable;
        s.list.window = QStringLiteral("SIFREIZLE");
        s.list.caption = QStringLiteral("ÖĞRENCİ KULLANICI TANITMA İŞLEMLERİ");
        s.list.control = QStringLiteral("SIFRELISTE");
        s.list.columns = {{QStringLiteral("OGRNO"), 0, 0, QStringLiteral("Numara")},
                     {QStringLiteral("ADI"), 0, 0, QStringLiteral("Adı")},
                     {QStringLiteral("SOYADI"), 0, 0, QStringLiteral("Soyadı")}};
        s.list.tabs = {{QStringLiteral("Numara"), {QStringLiteral("OGRNO")}},
                  {QStringLiteral("Adı"), {QStringLiteral("ADI")}},
                  {QStringLiteral("Soyadı"), {QStringLiteral("SOYADI")}}};
        s.list.counterText = QStringLiteral("Kişi");
        s.list.offersDeletion = false;
        s.list.search.modePrompt = QStringLiteral("Arama Şekli");
        s.list.search.modeName = QStringLiteral("SCR:ARA");
        s.list.search.modes = {QStringLiteral("1: Öğrenci Numarası"), QStringLiteral("2: Danışmanın Sicil Numarası"),
                          QStringLiteral("3: Bölüm Kodu")};
        s.list.search.prompt = QStringLiteral("Bilgi Giriniz");
        s.list.search.entryName = QStringLiteral("SCR:BILGI");
        s.list.search.width = 11;
        s.list.search.buttonCaption = QStringLiteral(" ARA");
        s.list.search.buttonName = QStringLiteral("SKABUL");
        s.list.search.answer = accountSearch;
        // The last text is the procedure the button starts, so it has to equal the name
        // registerOgrsifre() gives the bulk window.
        s.list.buttons = {{QStringLiteral("Toplu Şifre Verme"), QStringLiteral("SVER"), QStringLiteral("SIFREVER")}};

        s.form.window = QStringLiteral("SIFREEKRAN");
        s.form.caption = QStringLiteral("ÖĞRENCİ KULLANICI KODLARI");
        // The student number identifies the account row, so it can be typed only while a row is
        // being added.
        const auto addOnly = [](const Context &, Mode m, const db::Record &) { return m == Mode::Add; };
        FormField number{QStringLiteral("Öğrencinin Numarası"), {QStringLiteral("OGRNO")}, 11};
        number.enabledIn = addOnly;
        number.required = true;
        number.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
            const auto n = StudentNumber::parse(form.value(QStringLiteral("OGRNO")).toString());
            db::Record student;
            // The order of the two tests matters: n is dereferenced only after it is known to hold
            // a number.
            if (!n || !readStudent(c, *n, &student).ok()) {
                // Wipes what an earlier number filled in, so that one student's name does not stay
                // beside another's number.
                for (const char *col : {"ADI", "SOYADI", "BABAADI"})
                    form.setValue(QLatin1String(col), QString());
                ui().message(noStudentText);
                form.select(QStringLiteral("OGRNO"));
                return;
            }
            form.setValue(QStringLiteral("ADI"), student.text(QStringLiteral("OGRADI")).left(14));
            form.setValue(QStringLiteral("SOYADI"), student.text(QStringLiteral("OGRSOY")).left(16));
            form.setValue(QStringLiteral("BABAADI"), student.text(QStringLiteral("TCKIMLIKNO")).left(14));
        };
        FormField adi{QStringLiteral("Adı"), {QStringLiteral("ADI")}, 14};
        adi.readOnly = true;
        FormField soyadi{QStringLiteral("Soyadı"), {QStringLiteral("SOYADI")}, 16};
        soyadi.readOnly = true;
        FormField tc{QStringLiteral("TC Kimlik No"), {QStringLiteral("BABAADI")}, 15};
        tc.readOnly = true;
        FormField password{QStringLiteral("Şifre"), {QStringLiteral("SIFREADI")}};
        password.kind = FormField::Password;
        password.width = 10;
        password.help = QStringLiteral("Şifreyi Boş Geçmeyiniz...");
        password.passwordRules = reference::passwordRuleMessage;
        FormField sicil{QStringLiteral("Danışmanın Sicil No"), {QStringLiteral("SICILNO")}, 10};
        sicil.help = QStringLiteral("Kullanıcı Adını Boş Geçmeyiniz...");
        sicil.required = true;
        sicil.onAccepted = [](Context &c, engine::FormAccess &form, const QString &) {
            // An advisor who is not found empties all three fields before the message, for the
            // same reason as with the student's names above.
            const auto adv = readAdvisor(c, form.value(QStringLiteral("SICILNO")).toString());
            form.setValue(QStringLiteral("OAD"), adv ? adv->PER_ADI.left(14) : QString());
            form.setValue(QStringLiteral("OSOYAD"), adv ? adv->SOY_ADI.left(16) : QString());
            form.setValue(QStringLiteral("OUNVAN"), adv ? adv->UNV_ADI.left(15) : QString());
            if (!adv) {
                ui().message(noAdvisorText);
                form.select(QStringLiteral("SICILNO"));
            }
        };
        // Works the advisor's fields out from SICILNO when a row is shown, with one read of the
        // advisor for each of the three. The lambda keeps the bare pointer, so what must be a
        // string literal or other text that lives as long as the form's description.
        const auto advisorShown = [](const char *what, int width) {
            return [what, width](Context &c, const db::Record &row) {
                const auto adv = readAdvisor(c, row.text(QStringLiteral("SICILNO")));
                if (!adv)
                    return QString();
                const QString w = QLatin1String(what);
                return (w == u"OAD" ? adv->PER_ADI : w == u"OSOYAD" ? adv->SOY_ADI : adv->UNV_ADI).left(width);
            };
        };
        FormField oad{QStringLiteral("Danışmanın Adı"), {QStringLiteral("OAD")}, 14};
        oad.readOnly = true;
        oad.display = advisorShown("OAD", 14);
        FormField osoyad{QStringLiteral("Danışmanın Soyadı"), {QStringLiteral("OSOYAD")}, 16};
        osoyad.readOnly = true;
        osoyad.display = advisorShown("OSOYAD", 16);
        FormField ounvan{QStringLiteral("Danışmanın Ünvanı"), {QStringLiteral("OUNVAN")}, 15};
        ounvan.readOnly = true;
        ounvan.display = advisorShown("OUNVAN", 15);
        s.form.fields = {number, adi, soyadi, tc, password, sicil, oad, osoyad, ounvan};

        // The names and the identity number come from the identity row at every save.
        s.form.hooks.complete = [](Context &c, db::Record &row) {
            // An unreadable student leaves the row as it was; validate makes its own read and
            // refuses the save with the right message.
            const auto n = StudentNumber::parse(row.text(QStringLiteral("OGRNO")));
            db::Record student;
            if (n && readStudent(c, *n, &student).ok())
                takeIdentity(row, student);
        };
        // A unit user keeps to the students of his unit (by the department's equivalence code).
        s.form.unitCheck.unitOf = [](Context &c, const db::Record &row) -> long long {
            const auto n = StudentNumber::parse(row.text(QStringLiteral("OGRNO")));
            // Giving back the user's own unit lets a malformed number pass here, so that validate
            // can answer with the message about the number and not one about the unit.
            return n ? unitOfNumber(c, *n) : c.kul.BIRKODU; // a malformed number is the check's below
        };
        // The first failing check decides the message, and an empty text means the row may be
        // saved. The digits are tested before readAdvisor(), which would report letters as an
        // unknown advisor.
        s.form.hooks.validate = [](Context &c, const db::Record &row, Mode) -> QString {
            const auto n = StudentNumber::parse(row.text(QStringLiteral("OGRNO")));
            if (!n)
                return studentNumberMessage();
            db::Record student;
            if (!readStudent(c, *n, &student).ok())
                return noStudentText;
            const QString sicil = row.text(QStringLiteral("SICILNO")).trimmed();
            if (!allDigits(sicil))
                return sicilDigitsText;
            if (!readAdvisor(c, sicil))
                return noAdvisorText;
            return {};
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("OGRSIFRE(SIFREUPD)");
        s.update.writerColumn = QStringLiteral("UKOD");
        s.update.complete = [](Context &c, Mode, db::Record &row) {
            accountColumns(c, row);
            // Replaces the typed number by the registry's form, 00123 by 123, so that form and
            // bulk run store the same text for one advisor. If the advisor cannot be read at this
            // point, the typed text stays.
            if (const auto adv = readAdvisor(c, row.text(QStringLiteral("SICILNO"))))
                row.set(QStringLiteral("SICILNO"), adv->SICILNO);
        };
        return s;
    }();
    return decl;
}

// ------------------------------------------------------------------ bulk run

BulkAccountResult kaydet(Context &c, const BulkAccountRun &run,
                         const std::function<void(const db::Record &student, int count)> &shown,
                         const HashingProgress &hashing)
{
    // The run goes through refusals, reads, hashing, making the rows and writing, in that order.
    // Each return before the writing leaves the database as it was, and the result tells why: a
    // refusal with its field, an error status or the cancelled mark.
    BulkAccountResult r;
    db::Database &db = *c.db;
    const QString code = run.esdblkd.trimmed();
    if (!allDigits(code) || code.size() != 4) {
        r.refusal = QStringLiteral("Bölüm Kodunu Seçiniz...");
        r.focus = QStringLiteral("SCR:BOLUM");
        return r;
    }
    // The same limit as in the search by department code, but answered with a message: unit 3 may
    // run 0312 and not 0512.
    if (c.kul.BIRKODU > 0 && code.left(2) != report::zeroPadded(c.kul.BIRKODU, 2)) {
        r.refusal = QStringLiteral("Birim Koduna Dikkat Ediniz");
        r.focus = QStringLiteral("SCR:BOLUM");
        return r;
    }
    if (run.sinif <= 0) {
        r.refusal = QStringLiteral("Sınıfı Boş Geçmeyiniz...");
        r.focus = QStringLiteral("SCR:SINIF");
        return r;
    }
    if (run.sicilno.trimmed().isEmpty()) {
        r.refusal = QStringLiteral("Danışmanın Sicil Numarasını Boş Geçmeyiniz...");
        r.focus = QStringLiteral("SCR:SICILNO");
        return r;
    }
    // Read once for the whole run, since every account written gets the same advisor.
    const auto advisor = readAdvisor(c, run.sicilno);
    if (!advisor) {
        r.refusal = noAdvisorText;
        r.focus = QStringLiteral("SCR:SICILNO");
        return r;
    }

    // The students and their accounts, each read in one query before any write.
    const db::TableDef *ident = db.table(QStringLiteral("ogr.KIMLIK1"));
    const db::TableDef *acc = db.table(accountTable);
    const db::Dialect &d = db.dialect();
    const db::Column dogtarCol = *ident->column(QStringLiteral("DOGTAR"));
    struct Student {
        QString no;
        int KAYYIL, BIRKOD, BOLKOD, SIRNUM;
        QString OGRADI, OGRSOY, TCKIMLIKNO;
        QVariant DOGTAR;
    };
    std::vector<Student> students;
    {
        // The columns an account takes and the window shows.
        db::Cursor cur = db.query(QStringLiteral("SELECT k.KAYYIL, k.BIRKOD, k.BOLKOD, k.SIRNUM, k.OGRADI, k.OGRSOY, k.DOGTAR, k.TCKIMLIKNO"
                                                 " FROM ogr.KIMLIK1 k JOIN ogr.BOLUM1 b ON b.BIRKOD = k.BIRKOD AND b.BOLKOD = k.BOLKOD"
                                                 " WHERE b.ESDBLKD = ? AND k.OGRSNF = ? AND k.OGRSTA = ?"
                                                 " ORDER BY b.BIRKOD, b.BOLKOD, k.KAYYIL, k.SIRNUM"),
                                  {code, run.sinif, QStringLiteral("K")});
        // The loop stops at the first status that is not ok, and that includes the normal end of
        // the rows. The test after it tells the end from a failure, which must not pass for a
        // short class list.
        while ((r.status = cur.next()).ok()) {
            const StudentNumber n{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
            // The birth date comes from a plain query, so it is converted through the dialect
            // before it can be bound again in the insert.
            students.push_back({n.text(), n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, rtrim(cur.value(4).toString()), rtrim(cur.value(5).toString()), rtrim(cur.value(7).toString()),
                                d.fromDb(dogtarCol, cur.value(6))});
        }
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    // Membership in this set decides between insert and update, which saves a query for each
    // student. The numbers are trimmed on the right because a padded one would not equal the text
    // made by StudentNumber, and the student would count as new.
    QSet<QString> accounts;
    {
        db::Cursor cur = db.query(QStringLiteral("SELECT a.OGRNO FROM ogr.OGRKULLANICI1 a JOIN ogr.BOLUM1 b"
                                                 " ON b.BIRKOD = CAST(SUBSTR(a.OGRNO, 5, 2) AS INTEGER)"
                                                 " AND b.BOLKOD = CAST(SUBSTR(a.OGRNO, 7, 2) AS INTEGER) WHERE b.ESDBLKD = ?"),
                                  {code});
        while ((r.status = cur.next()).ok())
            accounts.insert(rtrim(cur.value(0).toString()));
        if (r.status.code != db::NoMoreRows)
            return r;
    }
    // The last read left NoMoreRows in the status. Without this reset a good run would return it
    // as its outcome.
    r.status = db::Status::success();

    // The stamp of the run: the writer, date and time, and the audit text are the same for
    // every row, so they are made once.
    const QString path = QStringLiteral("OGRSIFRE(kaydet)");
    // A scratch record that is not written itself: it is stamped once and only its values are
    // taken.
    db::Record stamped(acc);
    engine::stamp(stamped, c, QLatin1Char('E'), path, QStringLiteral("&"), false, false, QStringLiteral("UKOD"));
    accountColumns(c, stamped);
    const QVariant ukod = stamped.value(QStringLiteral("UKOD"));
    const QVariant otarih = stamped.value(QStringLiteral("OTARIH"));
    const QVariant log = stamped.value(QStringLiteral("LOG"));
    const QVariant statu = stamped.value(QStringLiteral("STATU"));
    const QVariant orclSifre = stamped.value(QStringLiteral("ORCLSIFREADI"));
    const QVariant orclUser = stamped.value(QStringLiteral("ORCLUSERNAME"));
    // The values of ISLEM, for a row added and a row changed.
    const QVariant added = QStringLiteral("E"), changed = QStringLiteral("D");
    const QVariant sicilno = advisor->SICILNO;
    // One statement for each kind of write, prepared once for the run: a new account takes
    // every column the run gives, an existing one (found by its number) its advisor,
    // identity number and stamp.
    db::RowUpdate add(db, db::RowUpdate::Insert, accountTable,
                      {QStringLiteral("OGRNO"), QStringLiteral("SIFREADI"), QStringLiteral("ADI"), QStringLiteral("SOYADI"), QStringLiteral("DOGTAR"),
                       QStringLiteral("BABAADI"), QStringLiteral("STATU"), QStringLiteral("SICILNO"), QStringLiteral("UKOD"), QStringLiteral("OTARIH"),
                       QStringLiteral("ISLEM"), QStringLiteral("ORCLSIFREADI"), QStringLiteral("ORCLUSERNAME"), QStringLiteral("LOG")});
    // SIFREADI is not among the columns, so a student who already has an account keeps his
    // password, and his name stays untouched too. The key column's value comes after the others.
    db::RowUpdate change(db, accountTable,
                         {QStringLiteral("BABAADI"), QStringLiteral("SICILNO"), QStringLiteral("UKOD"), QStringLiteral("OTARIH"), QStringLiteral("ISLEM"),
                          QStringLiteral("LOG")},
                         {}, {QStringLiteral("OGRNO")});

    // Every row is made first (the window shows each student), then written.
    struct Pending {
        // In the column order of the statement it is meant for, add or change. The two differ, so
        // isNew must go with it.
        QVariantList values;
        QString no;
        QString ADI, SOYADI;
        QString password; // a new account's generated password
        bool isNew = false;
    };
    // Counts with the same test that sets isNew further down. The two must agree, or the password
    // lists would run out or keep some over: with 30 students and 12 accounts, 18 passwords are
    // made and 18 are used.
    int newCount = 0;
    for (const Student &st : students)
        newCount += !accounts.contains(st.no);
    // The new passwords are hashed before any row is made: the costly part of the run, on
    // every core, and the only part the user may stop.
    QStringList passwords = generatePasswords(newCount);
    QStringList hashes;
    // Without a callback the answer is true at each step and the hashing runs to its end.
    const HashRun hashed = hashPasswords(passwords, &hashes, [&](int done) { return !hashing || hashing(done, newCount); });
    if (hashed != HashRun::Done) {
        passwords.fill(QString());
        // A cancelled run keeps its success status, so the caller has to look at cancelled and not
        // at the status alone.
        r.cancelled = hashed == HashRun::Cancelled;
        if (hashed == HashRun::Failed)
            r.status = db::Status::error(db::DriverError, QStringLiteral("password hashing failed"));
        return r;
    }
    // One index for both lists: the hash and the password at a position belong together.
    qsizetype nextPassword = 0;
    std::vector<Pending> pending;
    pending.reserve(students.size());
    // Made only when there is a window to show it, and filled anew for each student. The caller
    // must not keep a reference to it between calls.
    std::optional<db::Record> current;
    if (shown)
        current.emplace(ident);
    for (const Student &st : students) {
        const QString &no = st.no;
        // Counts the students gone through, not the rows stored; r.written does that after the
        // commit.
        ++r.processed;
        if (shown) {
            current->set(QStringLiteral("KAYYIL"), st.KAYYIL)
                .set(QStringLiteral("BIRKOD"), st.BIRKOD)
                .set(QStringLiteral("BOLKOD"), st.BOLKOD)
                .set(QStringLiteral("SIRNUM"), st.SIRNUM)
                .set(QStringLiteral("OGRADI"), st.OGRADI)
                .set(QStringLiteral("OGRSOY"), st.OGRSOY)
                .set(QStringLiteral("DOGTAR"), st.DOGTAR)
                .set(QStringLiteral("TCKIMLIKNO"), st.TCKIMLIKNO);
            shown(*current, r.processed);
        }
        const QVariant baba = st.TCKIMLIKNO.left(14);
        Pending p;
        p.no = no;
        p.isNew = !accounts.contains(no);
        if (p.isNew) {
            // The hash is read first because the next line moves the index on. Swapping the two
            // would pair each password with the following student's hash.
            const QString hash = hashes.at(nextPassword);
            p.password = passwords.at(nextPassword++);
            p.ADI = st.OGRADI.left(14);
            p.SOYADI = st.OGRSOY.left(16);
            // Fourteen values in the order of the column list of add. They are bound by position,
            // so a column added there needs its value at the same place here.
            p.values = {no, hash, p.ADI, p.SOYADI, st.DOGTAR, baba, statu, sicilno, ukod, otarih, added, orclSifre, orclUser, log};
        } else {
            // The student number comes last because it is the key of change and not a column to
            // set.
            p.values = {baba, sicilno, ukod, otarih, changed, log, no};
        }
        pending.push_back(std::move(p));
    }
    // The list is no longer needed in plain text; the rows of the new accounts hold their own
    // copies until the result takes them.
    passwords.fill(QString());
    // A new account another desk added since the run read the accounts fails as a duplicate
    // number; an existing one another desk removed meanwhile fails as not found.
    const auto write = [&](const Pending &p) {
        // An update that matches no row still succeeds as a statement, so only this flag shows
        // that the account is gone. It is turned into an error to make the transaction fail
        // instead of counting a row that was not stored.
        bool written = false;
        if (p.isNew)
            return add.write(p.values, &written);
        const db::Status st = change.write(p.values, &written);
        return st.ok() && !written ? db::Status::error(db::RecordNotFound) : st;
    };
    // To be called only after a commit: the list must not name a password whose account was rolled
    // back.
    const auto written = [&r](const Pending &p) {
        ++r.written;
        if (p.isNew)
            r.issued << IssuedPassword{p.no, p.ADI, p.SOYADI, p.password};
    };

    // All rows in one transaction. When one of them fails nothing of it stays, and every row
    // is written again in a transaction of its own: the failing ones are reported, the
    // others kept.
    {
        db::Transaction tx(db);
        db::Status st = tx.begin();
        // A failed begin() is caught by the test at the top, so no row is written outside a
        // transaction.
        for (const Pending &p : pending) {
            if (!st.ok())
                break;
            st = write(p);
        }
        if (st.ok())
            st = tx.commit();
        if (st.ok()) {
            // Counted only now, because a row that was written could still have been lost in a
            // failed commit.
            for (const Pending &p : pending)
                written(p);
            return r;
        }
        // Undoes the rows written before the failing one. It has to come before the second pass,
        // which would otherwise meet its own new numbers as duplicates.
        tx.rollback();
    }
    // Uses the same values and passwords again, so nothing is hashed twice. If row 17 of 40 fails,
    // the first pass stores nothing and this one stores 39 and reports one number.
    for (const Pending &p : pending) {
        db::Transaction tx(db);
        db::Status st = tx.begin();
        if (st.ok())
            st = write(p);
        if (st.ok())
            st = tx.commit();
        if (!st.ok()) {
            tx.rollback();
            // The run's status stays success even when rows fail here, so the caller learns of
            // them only from this list.
            r.failed << p.no;
            continue;
        }
        written(p);
    }
    return r;
}

// The example of 40 students with 18 new accounts and one failed update reads 40, 39, 18 and 1.
// New passwords are part of the written count, not added to it.
QString bulkClosingMessage(const BulkAccountResult &r)
{
    QString text = QStringLiteral("İşlem Bitti. Öğrenci: %1, Yazılan: %2, Yeni Şifre: %3, Hatalı: %4")
                       .arg(r.processed)
                       .arg(r.written)
                       .arg(r.issued.size())
                       .arg(r.failed.size());
    // The numbers are appended after the placeholders have been filled, on a line of their own,
    // and only if there are some.
    if (!r.failed.isEmpty())
        text += QStringLiteral("\nYazılamayan Numaralar: ") + r.failed.join(QStringLiteral(", "));
    return text;
}

report::ReportDef issuedPasswordsDef(const QList<IssuedPassword> &issued)
{
    report::ReportDef def;
    def.name = QStringLiteral("SIFREVER");
    def.title = QStringLiteral("ÖĞRENCİ ŞİFRE LİSTESİ");
    def.window.buildOnOpen = true;
    def.notes = {QStringLiteral("Şifreler yalnız bu listede görünür; saklanmaz. Listeyi yazdırıp öğrencilere elden veriniz.")};
    // The list is captured by value, because the hook runs when the window opens and the caller's
    // own list may be gone by then.
    def.hooks.build = [issued](report::ReportRun &run) -> db::Status {
        report::Builder &out = run.out;
        out.setMargins(500, 400, 500, 400);
        out.setPageHeader([](int page) {
            report::Band h(500);
            h.text(0, 0, QStringLiteral("ÖĞRENCİ ŞİFRE LİSTESİ")).bold().box(5000);
            h.text(6500, 0, QStringLiteral("Sayfa %1").arg(page)).box(900).right();
            // The headings share their left edges and widths with the columns printed below, 0,
            // 500, 1900, 3700 and 5700, so a column has to be moved in both places.
            h.text(0, 250, QStringLiteral("S.N")).bold().box(450);
            h.text(500, 250, QStringLiteral("Numarası")).bold().box(1300);
            h.text(1900, 250, QStringLiteral("Adı")).bold().box(1700);
            h.text(3700, 250, QStringLiteral("Soyadı")).bold().box(1900);
            h.text(5700, 250, QStringLiteral("Şifre")).bold().box(1500);
            return h;
        });
        for (const IssuedPassword &p : issued) {
            run.step();
            run.countPerson();
            report::Band line(200);
            // The line number is filled to four digits, so the seventh student shows 0007.
            line.text(0, 0, QStringLiteral("%1").arg(run.line(), 4, 10, QLatin1Char('0'))).box(450);
            line.text(500, 0, p.OGRNO).box(1300);
            line.text(1900, 0, p.ADI).box(1700).chars(14).name(QStringLiteral("RPT:AD"));
            line.text(3700, 0, p.SOYADI).box(1900).chars(16).name(QStringLiteral("RPT:SOYAD"));
            line.text(5700, 0, p.password).box(1500).name(QStringLiteral("RPT:SIFRE"));
            out.print(line);
        }
        return db::Status::success();
    };
    return def;
}

// Has to run before either procedure is called by name. OGRSIFRE must match the procedure name in
// ogrsifreSpec(), and SIFREVER the target of the list's button.
void registerOgrsifre()
{
    procedures().add(QStringLiteral("OGRSIFRE"), QStringLiteral("Öğrenci Kullanıcı Tanıtma"),
                     [](Context &c, const QVariantList &) { engine::runList(c, ogrsifreSpec()); });
    procedures().add(QStringLiteral("SIFREVER"), QStringLiteral("Öğrencilere Toplu Şifre Verme"),
                     [](Context &c, const QVariantList &) { SIFREVER(c); });
    // The list's "Toplu Şifre Verme" button opens the bulk window.
    MenuRights::addCaller(QStringLiteral("SIFREVER"), QStringLiteral("OGRSIFRE"));
}

} // namespace ogris::students
