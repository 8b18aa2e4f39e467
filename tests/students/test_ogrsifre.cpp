// Student accounts: the three searches with the unit rule and hostile input, the form
// (status, writer, the stored hash, the web side's account settings, the unit check) and
// the bulk run (registered students of the equivalence group, existing accounts keep
// their hash, generated passwords shown once, refusals, a failed write reported).

#include "students/ogrsifre.h"

#include "passwords.h"
#include "students/kayitislem.h"
#include "testkit.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace ogris;
using namespace ogris::testkit;
using namespace ogris::students;

namespace {

// Builds the record from the table's own definition and inserts it. The status is handed back
// rather than asserted, so seed can stop on it and the bulk run's callbacks can test it.
db::Status put(db::Database &db, const QString &table, const QVariantMap &values)
{
    db::Record r(db.table(table));
    for (auto it = values.begin(); it != values.end(); ++it)
        r.set(it.key(), it.value());
    return db.insert(r);
}

// The number goes through its decimal text into a Decimal, the type addStudent gives to OGRSNF.
QVariant dec(int n) { return QVariant::fromValue(Decimal::fromString(QString::number(n))); }

// The identity row is keyed by the four parts of the number, not by its text: 20100305001 splits
// into 2010, 3, 5 and 1. The parse result is dereferenced at once, so the caller must pass a
// well-formed number.
bool addStudent(db::Database &db, const QString &no, const QString &first, const QString &last, const QString &sta, int snf,
                const QString &tc)
{
    const auto n = StudentNumber::parse(no);
    return put(db, QStringLiteral("ogr.KIMLIK1"),
               {{"KAYYIL", n->KAYYIL}, {"BIRKOD", n->BIRKOD}, {"BOLKOD", n->BOLKOD}, {"SIRNUM", n->SIRNUM}, {"OGRADI", first},
                {"OGRSOY", last}, {"OGRSTA", sta}, {"OGRSNF", dec(snf)}, {"TCKIMLIKNO", tc}, {"DOGTAR", QDate(1991, 5, 4)}})
        .ok();
}

// Units 3 and 5; departments 0305 and 0306 in the equivalence group 0305, 0307 on its own,
// 0501; two advisors; students of both units; three accounts, one of a student gone from
// the identity table.
bool seed(db::Database &db)
{
    // The expected values further down depend on these rows. All three accounts carry advisor
    // 1234, so an advisor search has to drop the one without an identity row. BABAADI starts as
    // "OLD" so that a later run can be seen to replace it.
    const QList<QPair<QString, QVariantMap>> rows = {
        {"ogr.FAKULTE1", {{"BIRKODU", 3}, {"BIRADI", "Fen Fakültesi"}, {"OTIP", "F"}}},
        {"ogr.FAKULTE1", {{"BIRKODU", 5}, {"BIRADI", "Mühendislik Fakültesi"}, {"OTIP", "F"}}},
        {"ogr.BOLUM1", {{"BIRKOD", 3}, {"BOLKOD", 5}, {"BOLADI", "Fizik"}, {"ESDBLKD", "0305"}}},
        {"ogr.BOLUM1", {{"BIRKOD", 3}, {"BOLKOD", 6}, {"BOLADI", "Fizik (İÖ)"}, {"ESDBLKD", "0305"}}},
        {"ogr.BOLUM1", {{"BIRKOD", 3}, {"BOLKOD", 7}, {"BOLADI", "Kimya"}, {"ESDBLKD", "0307"}}},
        {"ogr.BOLUM1", {{"BIRKOD", 5}, {"BOLKOD", 1}, {"BOLADI", "Makine"}, {"ESDBLKD", "0501"}}},
        {"personel.pkimlik", {{"SIC_NUM", 1234.0}, {"PER_ADI", "SELİM"}, {"SOY_ADI", "ÖZER"}, {"UNV_ADI", "Doç. Dr."}}},
        {"personel.pkimlik", {{"SIC_NUM", 98765432.0}, {"PER_ADI", "GÜL"}, {"SOY_ADI", "ŞAHİN"}, {"UNV_ADI", "Prof. Dr."}}},
        {"ogr.OGRKULLANICI1", {{"OGRNO", "20100305002"}, {"SIFREADI", hashPassword("ESKI1234A")}, {"SICILNO", "1234"},
                               {"ADI", "MEHMET"}, {"STATU", "33"}, {"BABAADI", "OLD"}}},
        {"ogr.OGRKULLANICI1", {{"OGRNO", "20100501001"}, {"SIFREADI", hashPassword("ESKI1234B")}, {"SICILNO", "1234"}, {"ADI", "CAN"}}},
        {"ogr.OGRKULLANICI1", {{"OGRNO", "20090305009"}, {"SIFREADI", hashPassword("ESKI1234C")}, {"SICILNO", "1234"}, {"ADI", "GİDEN"}}},
    };
    for (const auto &[table, values] : rows)
        if (!put(db, table, values).ok())
            return false;
    // For group 0305 and class 2 exactly three students qualify: 20100305001, 20100305002 and
    // 20100306001. The others each miss one condition: status S, class 1, group 0307, or unit 5.
    // The chain stops at the first insert that fails.
    return addStudent(db, "20100305001", "AYŞE", "KARA", "K", 2, "11111111110")
           && addStudent(db, "20100305002", "MEHMET", "AK", "K", 2, "22222222220")
           && addStudent(db, "20100306001", "ŞULE", "ÇİFTÇİOĞLUGİLLER", "K", 2, "33333333330")
           && addStudent(db, "20100305003", "ALİ", "TERK", "S", 2, "44444444440")
           && addStudent(db, "20110305001", "İLK", "SINIF", "K", 1, "55555555550")
           && addStudent(db, "20100307001", "KİM", "YA", "K", 2, "66666666660")
           && addStudent(db, "20100501001", "CAN", "DEMİR", "K", 2, "77777777770");
}

// Sets the user directly in the context, with no sign-in step. Unit 0 is used in these tests for a
// user who reaches students of every unit; 3 or 5 limits the user to that unit. MEMUR is the name
// later expected in UKOD.
void login(Context &c, const QString &statu, int unit)
{
    c.kul.USERNAME = QStringLiteral("MEMUR");
    c.kul.GIRISADI = QStringLiteral("MEMUR");
    c.kul.STATU = statu;
    c.kul.BIRKODU = unit;
}

// The status of the read is not looked at. For a student without an account the record comes back
// with only the number set, so an empty SIFREADI is how the tests recognise that no account
// exists.
db::Record account(db::Database &db, const QString &no)
{
    db::Record r(db.table(QStringLiteral("ogr.OGRKULLANICI1")));
    r.set(QStringLiteral("OGRNO"), no);
    db.get(r);
    return r;
}

// Runs a search's query with its binds and collects the account numbers in the order the rows
// arrive. The callers compare whole lists, so the order of the rows is part of what is tested.
QStringList numbers(db::Database &db, const engine::SearchQuery &q)
{
    QStringList out;
    db::Cursor cur = db.query(q.sql, q.binds);
    db::Record r(db.table(QStringLiteral("ogr.OGRKULLANICI1")));
    while (cur.next(r).ok())
        out << r.text(QStringLiteral("OGRNO"));
    return out;
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each data row, so
// every case starts from a new harness and seeded rows. The harness holds the context, the
// database and the dialog handlers that stand in for the user.
class TestOgrsifre : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Fills the add form and presses "Kayıt".
    bool addAccount(const QString &no, const QString &password, const QString &sicil)
    {
        // The handler must be in place before runForm, which opens the dialog and so triggers it.
        // It copies the three strings, because it stays in the handler map after this method has
        // returned and references to the parameters would then dangle.
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [=](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRNO"), no);
            retype(d, QStringLiteral("SCR:SIFREADI"), password);
            retype(d, QStringLiteral("SCR:SICILNO"), sicil);
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The form starts from an empty account record; the student, password and advisor come
        // only from what the handler types. The result is true when the account was saved, and
        // formRefusals relies on false for a refusal.
        return engine::runForm(h->ctx, ogrsifreSpec(), engine::Mode::Add, db::Record(h->db->table(QStringLiteral("ogr.OGRKULLANICI1"))));
    }

private Q_SLOTS:
    // Runs once, before the first init. The cost has to be set by then, because seed hashes three
    // passwords for every test and data row, and the bulk runs hash more; the minimal cost keeps
    // that quick.
    void initTestCase() { setHashCost(HashCost::Minimal); }
    void init()
    {
        h = std::make_unique<Harness>();
        // Has to stand before seed, which dereferences the database pointer.
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(seed(*h->db));
        // The default user has no unit limit. Tests about the unit rule log in again with their
        // own unit.
        login(h->ctx, QStringLiteral("01"), 0);
    }
    // Destroys the harness, so handlers, collected message texts and changed settings do not carry
    // over into the next case.
    void cleanup() { h.reset(); }

    // Modes 1, 2 and 3 search by student number, advisor number and department code. An empty
    // message means the input was accepted, even when nothing is listed; badly formed input
    // expects its message and no rows.
    void searches_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("message");
        const QString numberMessage = studentNumberMessage();
        QTest::newRow("number") << 0 << 1 << "20100501001" << QStringList{"20100501001"} << "";
        // The student and the account exist, but in unit 5. The unit rule shows up as an empty
        // list without a message, not as a refusal.
        QTest::newRow("number, another unit's student") << 3 << 1 << "20100501001" << QStringList{} << "";
        QTest::newRow("number, own unit") << 5 << 1 << "20100501001" << QStringList{"20100501001"} << "";
        QTest::newRow("number, quote") << 0 << 1 << "2010' OR '1'='1" << QStringList{} << numberMessage;
        QTest::newRow("number, ten digits") << 0 << 1 << "2010050100" << QStringList{} << numberMessage;
        // Three accounts have advisor 1234, but 20090305009 has no identity row, which leaves two,
        // in ascending order.
        QTest::newRow("advisor: identity rows only, by number") << 0 << 2 << "1234" << QStringList{"20100305002", "20100501001"} << "";
        QTest::newRow("advisor, unit user") << 3 << 2 << "1234" << QStringList{"20100305002"} << "";
        QTest::newRow("advisor, injection") << 0 << 2 << "1 OR 1=1" << QStringList{}
                                            << QString::fromUtf8("Sicil numarası sayısal bir değer olarak girilmelidir...");
        // The group also covers department 0306, but its only student has no account in the seed.
        // 20090305009 drops out again for want of an identity row, so one number remains.
        QTest::newRow("department group") << 0 << 3 << "0305" << QStringList{"20100305002"} << "";
        QTest::newRow("department of another unit") << 3 << 3 << "0501" << QStringList{} << "";
        QTest::newRow("department, own unit") << 5 << 3 << "0501" << QStringList{"20100501001"} << "";
        QTest::newRow("department, quote") << 0 << 3 << "03'--" << QStringList{}
                                           << QString::fromUtf8("Bölüm Kodunu 4 Haneli Sayısal Bir Değer Olarak Giriniz...");
    }
    void searches()
    {
        QFETCH(int, unit);
        QFETCH(int, mode);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        QFETCH(QString, message);
        // Unit 0 is paired with status 00 here and a real unit with 01, so the unlimited rows run
        // under a different status than the default login.
        login(h->ctx, unit == 0 ? QStringLiteral("00") : QStringLiteral("01"), unit);
        const engine::SearchAnswer a = accountSearch(h->ctx, mode, typed);
        QCOMPARE(a.message, message);
        // A refused search has no query and counts as an empty list, so refusals and searches that
        // find nothing share one comparison. The message compared just before tells the two apart.
        QCOMPARE(a.query ? numbers(*h->db, *a.query) : QStringList{}, listed);
    }

    void blankSearchOnlyMovesTheCursor()
    {
        // Three spaces count as blank input: there is neither a query nor a message, only the
        // field to return to.
        const engine::SearchAnswer a = accountSearch(h->ctx, 2, QStringLiteral("   "));
        QVERIFY(!a.query);
        QVERIFY(a.message.isEmpty());
        QCOMPARE(a.focus, QStringLiteral("SCR:BILGI"));
    }

    // The list window: the chosen search fills the list.
    void listWindowSearchesByTheChosenMode()
    {
        // Starts at -1, a value no row count can have, so a handler that never ran cannot be
        // mistaken for an empty list.
        int listed = -1;
        h->ui.handlers[QStringLiteral("SIFREIZLE")] = [&](QDialog *d) {
            // The mode has to be chosen and the number typed before SKABUL starts the search. The
            // rows are counted inside the handler, while the window is still open.
            find<QRadioButton>(d, QStringLiteral("SCR:ARA:2"))->setChecked(true);
            retype(d, QStringLiteral("SCR:BILGI"), QStringLiteral("1234"));
            click(d, QStringLiteral("SKABUL"));
            listed = find<QTableView>(d, QStringLiteral("SIFRELISTE"))->model()->rowCount();
            return 0;
        };
        engine::runList(h->ctx, ogrsifreSpec());
        // Same result as the advisor row in searches_data: three accounts with 1234, less the one
        // without an identity row.
        QCOMPARE(listed, 2);
    }

    void formStoresAHashAndTheStudentsIdentity()
    {
        // Only the account name is set and its password is left alone, so ORCLUSERNAME must be
        // filled while ORCLSIFREADI stays empty.
        h->ctx.settings.studentDbAccountName = QStringLiteral("WEBOGR");
        // The advisor is typed with a leading zero; the account must hold 1234, the form in which
        // the bulk run and the searches use it too.
        QVERIFY(addAccount(QStringLiteral("20100305001"), QStringLiteral("ABC12345"), QStringLiteral("01234")));
        const db::Record r = account(*h->db, QStringLiteral("20100305001"));
        QCOMPARE(r.text(QStringLiteral("STATU")), QStringLiteral("33"));
        QCOMPARE(r.text(QStringLiteral("UKOD")), QStringLiteral("MEMUR"));
        // An added account is marked E; changeWithoutPasswordKeepsTheHash expects D after a
        // change.
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(r.text(QStringLiteral("ADI")), QStringLiteral("AYŞE"));
        // Despite its name, BABAADI receives the student's identity number, the TCKIMLIKNO of the
        // seeded row.
        QCOMPARE(r.text(QStringLiteral("BABAADI")), QStringLiteral("11111111110"));
        QCOMPARE(r.text(QStringLiteral("SICILNO")), QStringLiteral("1234")); // the staff table's number
        // Only the end of the log text is compared; what stands before it is left open.
        QVERIFY(r.text(QStringLiteral("LOG")).endsWith(QStringLiteral("OGRSIFRE(SIFREUPD)")));
        QCOMPARE(r.text(QStringLiteral("ORCLUSERNAME")), QStringLiteral("WEBOGR"));
        QVERIFY(r.value(QStringLiteral("ORCLSIFREADI")).toString().isEmpty()); // unset: empty
        // Both checks are needed: this one rules out the password stored as typed, the next proves
        // that the stored value belongs to it.
        QVERIFY(r.text(QStringLiteral("SIFREADI")) != QStringLiteral("ABC12345"));
        QVERIFY(verifyPassword(r.text(QStringLiteral("SIFREADI")), QStringLiteral("ABC12345")));
    }

    // Each row breaks one rule and keeps the other fields valid, so the expected message can come
    // only from that rule. For example, "abc" has 3 characters where 8 to 10 are required, and
    // 4321 is not in the staff table.
    void formRefusals_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("message");
        QTest::newRow("password rule") << 0 << "20100305001" << "abc" << "1234"
                                       << QString::fromUtf8("Yeni Şifreniz en az 8 an fazla 10 karakter olmakıdır...");
        QTest::newRow("no password") << 0 << "20100305001" << "" << "1234" << QString::fromUtf8("Şifreyi Boş Geçmeyiniz...");
        QTest::newRow("unknown student") << 0 << "20100305099" << "ABC12345" << "1234" << QString::fromUtf8("Öğrenci Bulunamamıştır");
        QTest::newRow("unknown advisor") << 0 << "20100305001" << "ABC12345" << "4321" << QString::fromUtf8("Öğretim Elemanı Bulunamamıştır");
        QTest::newRow("another unit's student") << 3 << "20100501001" << "ABC12345" << "1234" << QString::fromUtf8("Birim Koduna Dikkat Ediniz");
    }
    void formRefusals()
    {
        QFETCH(int, unit);
        QFETCH(QString, no);
        QFETCH(QString, password);
        QFETCH(QString, sicil);
        QFETCH(QString, message);
        login(h->ctx, QStringLiteral("01"), unit);
        // Empty for a student without an account, a real hash for 20100501001. The comparison at
        // the end therefore covers both cases: no account was created, and an existing one was not
        // altered.
        const QString before = account(*h->db, no).text(QStringLiteral("SIFREADI"));
        QVERIFY(!addAccount(no, password, sicil));
        // The message must be among the shown texts as a whole; on failure all the texts are
        // printed, joined by a bar.
        QVERIFY2(h->ui.texts().contains(message), qPrintable(h->ui.texts().join(QLatin1Char('|'))));
        QCOMPARE(account(*h->db, no).text(QStringLiteral("SIFREADI")), before);
    }

    void changeWithoutPasswordKeepsTheHash()
    {
        const QString before = account(*h->db, QStringLiteral("20100305002")).text(QStringLiteral("SIFREADI"));
        QString shown, advisor;
        h->ui.handlers[QStringLiteral("SIFREEKRAN")] = [&](QDialog *d) {
            // Both fields are read before anything is typed, so they show what the form itself
            // loaded: an empty password field although a hash is stored, and the name of advisor
            // 1234.
            shown = find<QLineEdit>(d, QStringLiteral("SCR:SIFREADI"))->text();
            advisor = find<QLineEdit>(d, QStringLiteral("SCR:OAD"))->text();
            retype(d, QStringLiteral("SCR:SICILNO"), QStringLiteral("98765432"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QVERIFY(engine::runForm(h->ctx, ogrsifreSpec(), engine::Mode::Change, account(*h->db, QStringLiteral("20100305002"))));
        QVERIFY(shown.isEmpty());
        QCOMPARE(advisor, QStringLiteral("SELİM"));
        const db::Record r = account(*h->db, QStringLiteral("20100305002"));
        QCOMPARE(r.text(QStringLiteral("SIFREADI")), before);
        QCOMPARE(r.text(QStringLiteral("SICILNO")), QStringLiteral("98765432"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
    }

    // The run takes a department code, a class and an advisor number. Students without an account
    // get a generated password; the one with an account is only updated.
    void bulkRunOpensTheGroupsRegisteredStudents()
    {
        const QString oldHash = account(*h->db, QStringLiteral("20100305002")).text(QStringLiteral("SIFREADI"));
        const BulkAccountResult r = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("98765432")});
        QVERIFY(r.refusal.isEmpty());
        QVERIFY(r.status.ok());
        QCOMPARE(r.processed, 3); // 0305's two registered second-years and 0306's
        // Updates count as written too: two new accounts and one changed.
        QCOMPARE(r.written, 3);
        QVERIFY(r.failed.isEmpty());
        QStringList issued;
        for (const IssuedPassword &p : r.issued) {
            issued << p.OGRNO;
            const db::Record a = account(*h->db, p.OGRNO);
            QVERIFY(verifyPassword(a.text(QStringLiteral("SIFREADI")), p.password));
            QVERIFY(a.text(QStringLiteral("SIFREADI")) != p.password);
            QCOMPARE(a.text(QStringLiteral("STATU")), QStringLiteral("33"));
            QCOMPARE(a.text(QStringLiteral("SICILNO")), QStringLiteral("98765432"));
            QVERIFY(a.text(QStringLiteral("LOG")).endsWith(QStringLiteral("OGRSIFRE(kaydet)")));
            // No studentDbAccountName is set in this test, unlike in the form test, so the column
            // stays empty.
            QVERIFY(a.value(QStringLiteral("ORCLUSERNAME")).toString().isEmpty());
        }
        // 20100305002 was processed but is missing here, because its password was kept and there
        // is nothing to hand out.
        QCOMPARE(issued, (QStringList{"20100305001", "20100306001"}));
        // A surname of 16 characters with several Turkish letters must arrive uncut and unchanged.
        QCOMPARE(account(*h->db, QStringLiteral("20100306001")).text(QStringLiteral("SOYADI")), QStringLiteral("ÇİFTÇİOĞLUGİLLER"));
        // The existing account keeps its password and takes the advisor and identity number.
        const db::Record kept = account(*h->db, QStringLiteral("20100305002"));
        QCOMPARE(kept.text(QStringLiteral("SIFREADI")), oldHash);
        QCOMPARE(kept.text(QStringLiteral("SICILNO")), QStringLiteral("98765432"));
        QCOMPARE(kept.text(QStringLiteral("BABAADI")), QStringLiteral("22222222220"));
        // Not registered, another class, a department of its own group: no account.
        for (const char *no : {"20100305003", "20110305001", "20100307001"})
            QVERIFY2(!account(*h->db, QLatin1String(no)).value(QStringLiteral("SIFREADI")).isValid()
                         || account(*h->db, QLatin1String(no)).text(QStringLiteral("SIFREADI")).isEmpty(),
                     no);

        // A second run gives no new password.
        const BulkAccountResult again = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("1234")});
        // All three accounts exist by now, so all three writes are updates. The advisor goes back
        // to 1234, which shows that the second run did write.
        QCOMPARE(again.written, 3);
        QVERIFY(again.issued.isEmpty());
        QCOMPARE(account(*h->db, QStringLiteral("20100306001")).text(QStringLiteral("SICILNO")), QStringLiteral("1234"));
    }

    // The run is stopped while the new passwords are hashed (after some of them): nothing is
    // written, neither the new accounts nor the changes of the existing one; run to its end
    // it is told every hash and stores hashes that verify.
    void bulkRunStoppedWhileHashingWritesNothing()
    {
        const db::Record before = account(*h->db, QStringLiteral("20100305002"));
        QList<int> told;
        int shown = 0;
        // The third argument is called with each student's record and the fourth with the hashing
        // progress; returning false from the fourth stops the run.
        const BulkAccountResult r = kaydet(
            h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("98765432")}, [&](const db::Record &, int) { ++shown; },
            [&](int hashed, int total) {
                told << hashed;
                // The total is 2, not 3, because the existing account needs no new hash. A call
                // with 0 hashed lets the run continue; the first one reporting a finished hash
                // stops it.
                return !(total == 2 && hashed >= 1);
            });
        QVERIFY(r.cancelled);
        // A stop by the user is reported through cancelled alone; the status stays ok because
        // nothing failed.
        QVERIFY(r.status.ok());
        QCOMPARE(r.written, 0);
        QVERIFY(r.issued.isEmpty());
        // The per-student callback belongs to the writing stage, which a run stopped during
        // hashing does not reach.
        QCOMPARE(shown, 0);
        QVERIFY(!told.isEmpty());
        for (const char *no : {"20100305001", "20100306001"})
            QVERIFY2(account(*h->db, QLatin1String(no)).text(QStringLiteral("SIFREADI")).isEmpty(), no);
        const db::Record after = account(*h->db, QStringLiteral("20100305002"));
        // A written change would show here: SICILNO would be 98765432 and BABAADI the identity
        // number instead of "OLD".
        for (const char *col : {"SIFREADI", "SICILNO", "BABAADI", "LOG"})
            QCOMPARE(after.text(QLatin1String(col)), before.text(QLatin1String(col)));

        told.clear();
        const BulkAccountResult done = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("98765432")}, {},
                                              [&](int hashed, int total) {
                                                  // Packs both values into one number: 2 hashed of 2
                                                  // gives 2 * 10 + 2 = 22, so the last entry shows
                                                  // that the final call reported completion.
                                                  told << hashed * 10 + total;
                                                  return true;
                                              });
        QVERIFY(!done.cancelled);
        QCOMPARE(done.written, 3);
        QCOMPARE(told.last(), 22); // both hashes of the two new accounts
        QCOMPARE(done.issued.size(), 2);
        for (const IssuedPassword &p : done.issued)
            QVERIFY(verifyPassword(account(*h->db, p.OGRNO).text(QStringLiteral("SIFREADI")), p.password));
    }

    // The focus column names the field the user is sent back to, which tells which check refused
    // the run.
    void bulkRunRefusals_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("sinif");
        QTest::addColumn<QString>("sicil");
        QTest::addColumn<QString>("focus");
        QTest::newRow("class 0") << 0 << "0305" << 0 << "1234" << "SCR:SINIF";
        QTest::newRow("no advisor") << 0 << "0305" << 2 << "" << "SCR:SICILNO";
        QTest::newRow("unknown advisor") << 0 << "0305" << 2 << "555" << "SCR:SICILNO";
        QTest::newRow("another unit") << 3 << "0501" << 2 << "1234" << "SCR:BOLUM";
    }
    void bulkRunRefusals()
    {
        QFETCH(int, unit);
        QFETCH(QString, code);
        QFETCH(int, sinif);
        QFETCH(QString, sicil);
        QFETCH(QString, focus);
        login(h->ctx, QStringLiteral("01"), unit);
        const BulkAccountResult r = kaydet(h->ctx, {code, sinif, sicil});
        QVERIFY(!r.refusal.isEmpty());
        QCOMPARE(r.focus, focus);
        QCOMPARE(r.processed, 0);
        // With nothing processed, this student, who would qualify for group 0305 in class 2, must
        // still have no account.
        QVERIFY(account(*h->db, QStringLiteral("20100305001")).text(QStringLiteral("SIFREADI")).isEmpty());
    }

    // Another workstation adds one student's account while the run goes on: that write
    // fails, is reported, and the students after it are still written.
    void bulkRunReportsAFailureAndGoesOn()
    {
        // The callback runs before the student's own row is written, when the run has already
        // taken the student for a new account. The row put in here occupies the number, so the
        // run's insert fails.
        const BulkAccountResult r = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("1234")},
                                           [&](const db::Record &s, int) {
                                               if (StudentNumber::fromRecord(s).text() == u"20100305001")
                                                   QVERIFY(put(*h->db, QStringLiteral("ogr.OGRKULLANICI1"),
                                                               {{"OGRNO", "20100305001"}, {"SIFREADI", hashPassword("BASKA1234")}})
                                                               .ok());
                                           });
        QCOMPARE(r.processed, 3);
        QCOMPARE(r.failed, QStringList{"20100305001"});
        // Three processed less one failed. The password generated for the failed student was never
        // stored, so issued holds only the other new account.
        QCOMPARE(r.written, 2);
        QCOMPARE(r.issued.size(), 1);
        QCOMPARE(r.issued.first().OGRNO, QStringLiteral("20100306001"));
        // The account made by the other workstation keeps its own password.
        QVERIFY(verifyPassword(account(*h->db, QStringLiteral("20100305001")).text(QStringLiteral("SIFREADI")), QStringLiteral("BASKA1234")));
        QVERIFY(bulkClosingMessage(r).contains(QStringLiteral("20100305001")));
    }

    // Another workstation removes an existing account while the run goes on: its change
    // finds no row and is reported, never counted as written nor made again as a new
    // account; the new accounts are still written.
    void bulkRunReportsAnAccountRemovedMeanwhile()
    {
        // Here the callback deletes the account that the run is about to update, the opposite case
        // to the insert in the test above.
        const BulkAccountResult r = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("1234")},
                                           [&](const db::Record &s, int) {
                                               if (StudentNumber::fromRecord(s).text() == u"20100305002")
                                                   QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.OGRKULLANICI1 WHERE OGRNO = ?"),
                                                                       {QStringLiteral("20100305002")})
                                                               .ok());
                                           });
        QCOMPARE(r.processed, 3);
        QCOMPARE(r.failed, QStringList{"20100305002"});
        QCOMPARE(r.written, 2);
        // Both new accounts are issued; the lost update never had a password to hand out.
        QCOMPARE(r.issued.size(), 2);
        QVERIFY(account(*h->db, QStringLiteral("20100305002")).text(QStringLiteral("SIFREADI")).isEmpty());
        for (const IssuedPassword &p : r.issued)
            QVERIFY(verifyPassword(account(*h->db, p.OGRNO).text(QStringLiteral("SIFREADI")), p.password));
        QVERIFY(bulkClosingMessage(r).contains(QStringLiteral("20100305002")));
    }

    void printedListHoldsTheGivenPasswords()
    {
        const BulkAccountResult r = kaydet(h->ctx, {QStringLiteral("0305"), 2, QStringLiteral("1234")});
        db::Status st;
        // Starts as None, so Built can only have been set by buildReport.
        report::Outcome outcome = report::Outcome::None;
        const report::Document doc = report::buildReport(h->ctx, issuedPasswordsDef(r.issued), {}, &st, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QStringList printed;
        // Collects the password cells page by page, so the comparison also checks that they are
        // printed in the order they were issued.
        for (const report::Page &p : doc.pages)
            printed << p.texts(QStringLiteral("RPT:SIFRE"));
        QCOMPARE(printed, (QStringList{r.issued[0].password, r.issued[1].password}));
    }
};

// Supplies main with the application object that the dialogs need. The moc output is included
// after it because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN(TestOgrsifre)
#include "test_ogrsifre.moc"
