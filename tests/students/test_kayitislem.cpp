// Registration operations: the status a saved operation gives (type × current status), the
// graduate, the code that does not belong to the type, the blacklist questions, the unit
// check, deletions of the latest and of an older operation, one transaction for the
// operation and the status, and the browse and form driven through their windows.

#include "db/faults.h"
#include "procedures.h"
#include "students/kislem.h"
#include "test_kayit_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace kayittest;

namespace {
// The messages are compared as whole texts, so a change of wording in the application has to be
// repeated here.
const QString textMismatch = QStringLiteral("Açıklama ile işlem tipi uyumlu değil");
const QString textGraduate = QStringLiteral("Öğrenci Mezun Durumunda...");
const QString textBlacklist = QStringLiteral("Öğrencinin Adı ve Soyadı Kara Listede Bulundu Kayıt İşlemine Devam mı?...");
const QString textFailed = QStringLiteral("Hatalı İşlem Yaptınız !!!");
} // namespace

class TestKayitIslem : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Sets the user fields of the context directly, without a login window. Unit 0 is not tied to
    // a unit and reaches students of any of them, while unit 5 is held to its own. The user name
    // is the one expected later in USERNAME and LOG.
    void login(int unit, const QString &statu = QStringLiteral("01"))
    {
        h->ctx.kul.USERNAME = QStringLiteral("SEKR5");
        h->ctx.kul.GIRISADI = QStringLiteral("SEKR5");
        h->ctx.kul.STATU = statu;
        h->ctx.kul.BIRKODU = unit;
    }
    // Without an original, the row itself serves as the original, which fits adding and deleting.
    // A change must pass the record as it was read, since its key may differ from the new one. The
    // row is taken by value, so the caller's record stays as it was.
    KayitSonuc save(engine::Mode mode, db::Record row, const db::Record &original = {})
    {
        return kislemKaydet(h->ctx, mode, row, original.isValid() ? original : row);
    }
    // A failed QVERIFY returns from this helper only; the test is marked as failed but goes on
    // with its next line.
    void blacklist(const QString &last, const QString &first, const QDate &born)
    {
        QVERIFY(add(*h->db, QStringLiteral("ogr.KARALISTE1"),
                    {{QStringLiteral("OGRSOY"), last}, {QStringLiteral("OGRADI"), first}, {QStringLiteral("DOGTAR"), born}})
                    .ok());
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again for each data row, so no row sees what
    // another one stored.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(build(*h->db));
        login(0);
        // The expected LOG texts contain 17/09/2012, so the clock has to be set before anything is
        // saved.
        h->ctx.clock.setNow(QDateTime(QDate(2012, 9, 17), QTime(10, 15, 30)));
    }
    void cleanup()
    {
        // The seam is set outside the harness and its callback refers to local variables of a
        // test. A failed comparison leaves the test early, so the callback has to be removed here,
        // before the next test can save.
        setStatusSeam({});
        h.reset();
    }

    // Desk B saves an operation of the same student before desk A's save, or inside it
    // between A's read of the operations and its write of the status. Inside it B waits for
    // A's transaction and is refused when the wait ends, nothing of it written; saved again,
    // it is decided with A's operation in sight. The status always follows the latest of
    // the operations stored.
    void twoDesksOnOneStudent_data()
    {
        QTest::addColumn<bool>("duringSave");
        QTest::addColumn<QStringList>("opA"); // term, type, code
        QTest::addColumn<QStringList>("opB");
        QTest::addColumn<QString>("afterA");
        QTest::addColumn<QString>("last");
        const QStringList renewal{QStringLiteral("1"), QStringLiteral("YENİLEME"), QStringLiteral("Y01")};
        const QStringList leaving{QStringLiteral("2"), QStringLiteral("SİLDİRME"), QStringLiteral("S01")};
        const QStringList freezing{QStringLiteral("1"), QStringLiteral("DONDURMA"), QStringLiteral("D01")};
        // Desk A's renewal is for term 1 and desk B's deregistration for term 2. Saved before, it
        // already decides the status when A saves, hence S at once; saved during, it is refused,
        // so A leaves K and only B's second attempt gives S. The term outweighs the date:
        // newOperation() dates term 2 to February and term 1 to September of the same year, and S
        // still wins.
        QTest::newRow("later deregistration saved before") << false << renewal << leaving << "S" << "S";
        QTest::newRow("later deregistration saved during") << true << renewal << leaving << "K" << "S";
        // The roles are turned round: A deregisters in term 2 and B freezes in term 1. Whenever
        // B's row arrives it is the older one, so the status is S at both checks and must never
        // end as D.
        QTest::newRow("earlier freezing saved before") << false << leaving << freezing << "S" << "S";
        QTest::newRow("earlier freezing saved during") << true << leaving << freezing << "S" << "S";
    }
    void twoDesksOnOneStudent()
    {
        QFETCH(bool, duringSave);
        QFETCH(QStringList, opA);
        QFETCH(QStringList, opB);
        QFETCH(QString, afterA);
        QFETCH(QString, last);
        // Desk B needs a connection of its own, because two saves on one connection would not wait
        // for each other's transaction.
        std::unique_ptr<db::Database> other = reconnect(*h->db);
        QVERIFY(other);
        // The copy keeps the user, the clock setting and the user interface, so a message meant
        // for desk B also appears in h->ui. Only the connection is exchanged.
        Context deskB = h->ctx;
        deskB.db = other.get();
        auto op = [&](db::Database &db, const QStringList &o) {
            return newOperation(db, ali, 2012, o[0].toInt(), o[1], o[2], QStringLiteral("0"));
        };
        // Builds a new record for each attempt, so the second save after a refusal starts from the
        // same input as the first.
        auto bSaves = [&] {
            db::Record row = op(*other, opB);
            return kislemKaydet(deskB, engine::Mode::Add, row, row).outcome;
        };
        // Makes desk B act once, however often the seam is called. It also proves afterwards that
        // the seam was reached at all; without that check the test could pass with no overlap.
        bool acted = false;
        KayitSonuc::Outcome during = KayitSonuc::Saved;
        if (duringSave)
            setStatusSeam([&](const StudentNumber &) {
                if (acted)
                    return;
                acted = true;
                during = bSaves();
            });
        else
            QCOMPARE(bSaves(), KayitSonuc::Saved);
        QCOMPARE(save(engine::Mode::Add, op(*h->db, opA)).outcome, KayitSonuc::Saved);
        QCOMPARE(acted, duringSave);
        // Right after A's save, a refused B must have left no row behind: 1 operation when B came
        // during the save, 2 when it came before.
        QCOMPARE(operationCount(*h->db, ali), duringSave ? 1 : 2);
        QCOMPARE(status(*h->db, ali), afterA);
        if (duringSave) {
            QCOMPARE(during, KayitSonuc::StayOpen);
            // The other desk's wait for the student's lock ran out: it is told so.
            QCOMPARE(h->ui.texts(), QStringList{db::lockWaitText()});
            // The seam goes before B saves again, so that this save runs undisturbed like any
            // other.
            setStatusSeam({});
            QCOMPARE(bSaves(), KayitSonuc::Saved);
        }
        QCOMPARE(operationCount(*h->db, ali), 2);
        QCOMPARE(status(*h->db, ali), last);
    }

    // ---------------------------------------------------------------- adding

    void statusOfANewOperation_data()
    {
        // Each row gives the status before, the operation and the status expected after it. The
        // amount handed over is 100 every time; registration and renewal keep it as 100.00, while
        // the other types must store 0.00. An undetermined operation leaves the status as it was,
        // shown once with K and once with E.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("amount");
        QTest::newRow("registered renews") << "K" << "YENİLEME" << "Y01" << "K" << "100.00";
        QTest::newRow("frozen registers") << "D" << "KAYIT" << "K03" << "K" << "100.00";
        QTest::newRow("deregistered renews") << "S" << "YENİLEME" << "Y02" << "K" << "100.00";
        QTest::newRow("on hold registers") << "E" << "KAYIT" << "K01" << "K" << "100.00";
        QTest::newRow("registered freezes") << "K" << "DONDURMA" << "D01" << "D" << "0.00";
        QTest::newRow("registered is deregistered") << "K" << "SİLDİRME" << "S01" << "S" << "0.00";
        QTest::newRow("frozen is deregistered") << "D" << "SİLDİRME" << "S01" << "S" << "0.00";
        QTest::newRow("undetermined keeps K") << "K" << "BELİRSİZ" << "B01" << "K" << "0.00";
        QTest::newRow("undetermined keeps E") << "E" << "BELİRSİZ" << "B01" << "E" << "0.00";
    }
    void statusOfANewOperation()
    {
        QFETCH(QString, before);
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(QString, after);
        QFETCH(QString, amount);
        // All three number columns are needed to hit Ali alone: Mert also has SIRNUM 1 in unit 5,
        // and Zeynep has SIRNUM 1 and BOLKOD 1 in unit 6.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = ? WHERE SIRNUM = 1 AND BOLKOD = 1 AND BIRKOD = 5"), {before}).ok());
        // An earlier term's operation: the new one is the latest.
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 10)).ok());

        const KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, ali, 2012, 1, type, code));
        QCOMPARE(r.outcome, KayitSonuc::Saved);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(status(*h->db, ali), after);

        db::Status st;
        // Read back by key from the table, so the checks below see what was stored and not what
        // the save left in its own record.
        const db::Record op = operation(*h->db, ali, 2012, 1, code, &st);
        QVERIFY(st.ok());
        QCOMPARE(op.decimal(QStringLiteral("MIKTAR")).toString(2), amount);
        // newOperation() sets no names, so these can only come from the identity row during the
        // save.
        QCOMPARE(op.text(QStringLiteral("OGRADI")), QStringLiteral("Ali"));
        QCOMPARE(op.text(QStringLiteral("OGRSOY")), QStringLiteral("Yılmaz"));
        // A newly added row carries E here; rows that were updated carry D, as the identity row
        // below does.
        QCOMPARE(op.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(op.text(QStringLiteral("LOG")), QStringLiteral("SEKR5&17/09/2012&*kislem(kiislem(kislupd))"));

        // Registration and renewal write the identity row's LOG; freezing and
        // deregistration stamp the row but keep its LOG.
        const db::Record id = student(h->ctx, ali);
        // Holds for every type but BELİRSİZ, also when the status does not change: a registered
        // student who renews goes from K to K and is stamped all the same.
        if (after != before || type != u"BELİRSİZ") {
            QCOMPARE(id.text(QStringLiteral("USERNAME")), QStringLiteral("SEKR5"));
            QCOMPARE(id.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
            // The application clock runs on from the time it was set to.
            QVERIFY(qAbs(id.stamp().secsTo(QDateTime(QDate(2012, 9, 17), QTime(10, 15, 30)))) <= 5);
        }
        // The two types that keep their amount are also the two that replace the identity row's
        // LOG. For the rest the text written by addStudent() has to survive.
        const bool paid = type == u"KAYIT" || type == u"YENİLEME";
        QCOMPARE(id.text(QStringLiteral("LOG")),
                 paid ? QStringLiteral("SEKR5&17/09/2012&kislem(KONTROLYAP)") : QStringLiteral("ONCEKI&01/01/2010&kimlik"));
        if (type == u"BELİRSİZ")
            QCOMPARE(id.text(QStringLiteral("USERNAME")), QStringLiteral("ESKI")); // no status, no stamp
    }

    void graduate_data()
    {
        // The four types that would set a status are refused for a graduate. The undetermined one
        // sets none, so it may be stored and M stays.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("saved");
        QTest::newRow("registration refused") << "KAYIT" << "K01" << false;
        QTest::newRow("renewal refused") << "YENİLEME" << "Y01" << false;
        QTest::newRow("freezing refused") << "DONDURMA" << "D01" << false;
        QTest::newRow("deregistration refused") << "SİLDİRME" << "S01" << false;
        QTest::newRow("undetermined saved") << "BELİRSİZ" << "B01" << true;
    }
    void graduate()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        QFETCH(bool, saved);
        const KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, mezun, 2012, 1, type, code));
        QCOMPARE(r.outcome, saved ? KayitSonuc::Saved : KayitSonuc::StayOpen);
        QCOMPARE(h->ui.texts(), saved ? QStringList{} : QStringList{textGraduate});
        // Only a refusal names a field to return to, so the focus is compared for the refused rows
        // alone.
        if (!saved)
            QCOMPARE(r.focus, QStringLiteral("KAYYIL"));
        QCOMPARE(operationCount(*h->db, mezun), saved ? 1 : 0);
        QCOMPARE(status(*h->db, mezun), QStringLiteral("M"));
    }

    void codeOfAnotherTypeIsRefused_data()
    {
        // Two rows pair a type with an existing code of another type, the third leaves the code
        // empty. All three must be refused in the same way, with the focus on the description.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::newRow("registration with a renewal code") << "KAYIT" << "Y01";
        QTest::newRow("freezing with a deregistration code") << "DONDURMA" << "S01";
        QTest::newRow("no code at all") << "YENİLEME" << "";
    }
    void codeOfAnotherTypeIsRefused()
    {
        QFETCH(QString, type);
        QFETCH(QString, code);
        const KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, ayse, 2012, 1, type, code));
        QCOMPARE(r.outcome, KayitSonuc::StayOpen);
        QCOMPARE(r.focus, QStringLiteral("ACIKLAMA"));
        QCOMPARE(h->ui.texts(), QStringList{textMismatch});
        // The refusal comes before anything is written. Ayşe starts at D, so a registration that
        // slipped through would show as K in the next check.
        QCOMPARE(operationCount(*h->db, ayse), 0);
        QCOMPARE(status(*h->db, ayse), QStringLiteral("D"));
    }

    void blacklistAsksForEveryListedRow_data()
    {
        // The answers are used in order, one for each question. One refusal ends the save: with
        // two listed persons, a first no means that the second question is never asked, so asked
        // is 1.
        QTest::addColumn<QList<bool>>("answers");
        QTest::addColumn<int>("asked");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes twice") << QList<bool>{true, true} << 2 << true;
        QTest::newRow("no the second time") << QList<bool>{true, false} << 2 << false;
        QTest::newRow("no at once") << QList<bool>{false} << 1 << false;
    }
    void blacklistAsksForEveryListedRow()
    {
        QFETCH(QList<bool>, answers);
        QFETCH(int, asked);
        QFETCH(bool, saved);
        // The name carries an apostrophe; two persons of that name are listed.
        blacklist(QStringLiteral("D'Arcan"), QStringLiteral("Ayşe"), QDate(1990, 1, 2));
        blacklist(QStringLiteral("D'Arcan"), QStringLiteral("Ayşe"), QDate(1991, 5, 6));
        // Same family name and birth date but another first name. She must not add a question, so
        // at most two are expected with three rows in the list.
        blacklist(QStringLiteral("D'Arcan"), QStringLiteral("Ayla"), QDate(1991, 5, 6));
        h->ui.answers = answers;
        const KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, ayse, 2012, 1, QStringLiteral("YENİLEME"), QStringLiteral("Y01")));
        // A no to the question closes the form unsaved, unlike the refusals above, which keep it
        // open for correction.
        QCOMPARE(r.outcome, saved ? KayitSonuc::Saved : KayitSonuc::Closed);
        QCOMPARE(h->ui.shown.size(), asked);
        for (const auto &s : h->ui.shown) {
            QCOMPARE(s.text, textBlacklist);
            QCOMPARE(s.caption, QStringLiteral("Dikkat"));
        }
        QCOMPARE(operationCount(*h->db, ayse), saved ? 1 : 0);
        // The renewal would take Ayşe from D to K, so D after a refusal shows that the status was
        // not written ahead of the question.
        QCOMPARE(status(*h->db, ayse), saved ? QStringLiteral("K") : QStringLiteral("D"));
    }

    void freezingDoesNotAskTheBlacklist()
    {
        blacklist(QStringLiteral("Yılmaz"), QStringLiteral("Ali"), QDate(1990, 1, 2));
        // Were the question asked, this no would stop the save; the outcome Saved therefore proves
        // that it was not.
        h->ui.answers = {false};
        QCOMPARE(save(engine::Mode::Add, newOperation(*h->db, ali, 2012, 1, QStringLiteral("DONDURMA"), QStringLiteral("D01"))).outcome,
                 KayitSonuc::Saved);
        QVERIFY(h->ui.texts().isEmpty());
    }

    // Three saves in one test, so the recorded messages are cleared in between; otherwise the
    // exact comparison of the list would also see the earlier ones.
    void studentMustExistAndBelongToTheUnit()
    {
        // No identity row: the form stays open.
        KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, QStringLiteral("20100501077"), 2012, 1, QStringLiteral("KAYIT"), QStringLiteral("K01")));
        // An unknown number can be corrected in the form, so it stays open; a student of a foreign
        // unit closes it. The two outcomes must not be mixed up.
        QCOMPARE(r.outcome, KayitSonuc::StayOpen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenci Bulunamamıştır")});
        // A user of unit 5 and a student of unit 6: the form closes unsaved.
        h->ui.clear();
        login(5);
        r = save(engine::Mode::Add, newOperation(*h->db, zeynep, 2012, 1, QStringLiteral("KAYIT"), QStringLiteral("K01")));
        QCOMPARE(r.outcome, KayitSonuc::Closed);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Birim Koduna Dikkat Ediniz")});
        QCOMPARE(operationCount(*h->db, zeynep), 0);
        // The same user may register the unit's own students.
        h->ui.clear();
        // Mert is in department 3 of unit 5, so the check goes by unit and not by department.
        QCOMPARE(save(engine::Mode::Add, newOperation(*h->db, mert, 2012, 1, QStringLiteral("KAYIT"), QStringLiteral("K01"))).outcome,
                 KayitSonuc::Saved);
    }

    // A failure of the save takes the status back too: both are one transaction.
    void failedSaveLeavesTheStatus()
    {
        QVERIFY(addOperation(*h->db, ayse, 2012, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2012, 9, 3)).ok());
        // Only Ayşe has SIRNUM 2. D differs from the K that a registration gives, so a status left
        // behind by the failed save would be visible.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 2")).ok());
        // The same operation again: its key is taken.
        const KayitSonuc r = save(engine::Mode::Add, newOperation(*h->db, ayse, 2012, 1, QStringLiteral("KAYIT"), QStringLiteral("K01")));
        QCOMPARE(r.outcome, KayitSonuc::StayOpen);
        QCOMPARE(h->ui.texts(), QStringList{textFailed});
        QCOMPARE(operationCount(*h->db, ayse), 1);
        QCOMPARE(status(*h->db, ayse), QStringLiteral("D"));
        // The stamp belongs to the same transaction as the status, so the old user name has to be
        // back as well.
        QCOMPARE(student(h->ctx, ayse).text(QStringLiteral("USERNAME")), QStringLiteral("ESKI"));
    }

    // ---------------------------------------------------------------- changing and deleting

    void deletingFollowsTheLatestRemainingOperation_data()
    {
        // Without the freezing, the renewal of 2011-1 is the latest and gives K. Without one of
        // the older rows, the freezing of 2011-2 is still the latest and D stays.
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("term");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("after");
        // History: KAYIT 2010-1, YENİLEME 2010-2, YENİLEME 2011-1, DONDURMA 2011-2 (status D).
        QTest::newRow("the latest (freezing)") << 2011 << 2 << "D01" << "K";
        QTest::newRow("an older one (registration)") << 2010 << 1 << "K01" << "D";
        QTest::newRow("an older one (renewal)") << 2011 << 1 << "Y01" << "D";
    }
    void deletingFollowsTheLatestRemainingOperation()
    {
        QFETCH(int, year);
        QFETCH(int, term);
        QFETCH(QString, code);
        QFETCH(QString, after);
        QVERIFY(addOperation(*h->db, ali, 2010, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2010, 9, 6)).ok());
        QVERIFY(addOperation(*h->db, ali, 2010, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 2, 7)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 5)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2012, 2, 6)).ok());
        // addOperation() does not touch the identity table, so the status that fits the latest row
        // is set by hand.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 1 AND BOLKOD = 1")).ok());

        const db::Record row = operation(*h->db, ali, year, term, code);
        QCOMPARE(save(engine::Mode::Delete, row).outcome, KayitSonuc::Saved);
        QVERIFY(h->ui.texts().isEmpty());
        db::Status st;
        // Called for its status only: the deleted key must no longer be found, while the count
        // below shows that the other three rows of the history are still there.
        operation(*h->db, ali, year, term, code, &st);
        QCOMPARE(st.code, int(db::RecordNotFound));
        QCOMPARE(operationCount(*h->db, ali), 3);
        QCOMPARE(status(*h->db, ali), after);
        // Deletions write no deletion-log row.
        QVariant n;
        h->db->scalar(QStringLiteral("SELECT COUNT(*) FROM ogr.SILFILE1"), {}, &n);
        QCOMPARE(n.toInt(), 0);
    }

    // Both operations lie in the same term, 2012-1. The renewal is dated 3 September and
    // newOperation() dates the deregistration 15 September, so the deregistration is the later one
    // until it is deleted and the renewal decides again.
    void deletingAMistakenDeregistration()
    {
        QVERIFY(addOperation(*h->db, ali, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 9, 3)).ok());
        QCOMPARE(save(engine::Mode::Add, newOperation(*h->db, ali, 2012, 1, QStringLiteral("SİLDİRME"), QStringLiteral("S01"))).outcome,
                 KayitSonuc::Saved);
        QCOMPARE(status(*h->db, ali), QStringLiteral("S"));
        QCOMPARE(save(engine::Mode::Delete, operation(*h->db, ali, 2012, 1, QStringLiteral("S01"))).outcome, KayitSonuc::Saved);
        QCOMPARE(status(*h->db, ali), QStringLiteral("K"));
        // The last operation goes: nothing is left to follow, the status stays.
        QCOMPARE(save(engine::Mode::Delete, operation(*h->db, ali, 2012, 1, QStringLiteral("Y01"))).outcome, KayitSonuc::Saved);
        QCOMPARE(status(*h->db, ali), QStringLiteral("K"));
    }

    // The renewal that remains would give K to any other student. M has to stand, and unlike
    // adding, deleting shows the user no graduate message.
    void deletingKeepsAGraduate()
    {
        QVERIFY(addOperation(*h->db, mezun, 2009, 2, QStringLiteral("S01"), QStringLiteral("SİLDİRME"), QDate(2010, 3, 1)).ok());
        QVERIFY(addOperation(*h->db, mezun, 2009, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2009, 9, 1)).ok());
        QCOMPARE(save(engine::Mode::Delete, operation(*h->db, mezun, 2009, 2, QStringLiteral("S01"))).outcome, KayitSonuc::Saved);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(status(*h->db, mezun), QStringLiteral("M"));
        // A student who left the identity table: the operation still goes.
        const QString left = QStringLiteral("20050501004");
        // build() adds no identity row for this number, so the delete has no status to set and
        // must neither fail nor show a message.
        QVERIFY(addOperation(*h->db, left, 2005, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2005, 9, 5)).ok());
        QCOMPARE(save(engine::Mode::Delete, operation(*h->db, left, 2005, 1, QStringLiteral("K01"))).outcome, KayitSonuc::Saved);
        QCOMPARE(operationCount(*h->db, left), 0);
        QVERIFY(h->ui.texts().isEmpty());
    }

    void changingAnOlderOperationKeepsTheStatus()
    {
        QVERIFY(addOperation(*h->db, ayse, 2011, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2011, 9, 5)).ok());
        QVERIFY(addOperation(*h->db, ayse, 2012, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2012, 9, 3)).ok());
        // The amount of the older registration is corrected: the student stays frozen.
        db::Record original = operation(*h->db, ayse, 2011, 1, QStringLiteral("K01"));
        // Kept apart from the original, because the save needs the old record to find the stored
        // row and the new one for what to write.
        db::Record changed = original;
        changed.set(QStringLiteral("MIKTAR"), dec(QStringLiteral("250")));
        QCOMPARE(save(engine::Mode::Change, changed, original).outcome, KayitSonuc::Saved);
        QCOMPARE(status(*h->db, ayse), QStringLiteral("D"));
        QCOMPARE(operation(*h->db, ayse, 2011, 1, QStringLiteral("K01")).text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        // The latest operation turns into a renewal: the status follows it.
        original = operation(*h->db, ayse, 2012, 1, QStringLiteral("D01"));
        changed = original;
        // The code is part of the key, so this change moves the row from D01 to Y01. Only the
        // original still carries the key under which it is stored.
        changed.set(QStringLiteral("ISLTIP"), QStringLiteral("YENİLEME")).set(QStringLiteral("ISLNED"), QStringLiteral("Y01"));
        QCOMPARE(save(engine::Mode::Change, changed, original).outcome, KayitSonuc::Saved);
        QCOMPARE(status(*h->db, ayse), QStringLiteral("K"));
        // Still two: the changed row replaced the old one and was not stored beside it.
        QCOMPARE(operationCount(*h->db, ayse), 2);
    }

    void movingAnOperationToAnotherStudent()
    {
        // A freezing typed under the wrong number is moved to the right student.
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 6)).ok());
        QVERIFY(addOperation(*h->db, ali, 2012, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2012, 9, 3)).ok());
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 1 AND BOLKOD = 1")).ok());
        const db::Record original = operation(*h->db, ali, 2012, 1, QStringLiteral("D01"));
        db::Record moved = original;
        // Overwrites only the four number fields; the names in the record are still Ali's, and the
        // save has to replace them with Mert's.
        StudentNumber::parse(mert)->into(moved);
        QCOMPARE(save(engine::Mode::Change, moved, original).outcome, KayitSonuc::Saved);
        // Both students have to be decided anew. Ali's latest row is now the renewal of 2011-2,
        // which gives K, while Mert receives the freezing and with it D.
        QCOMPARE(status(*h->db, ali), QStringLiteral("K"));
        QCOMPARE(status(*h->db, mert), QStringLiteral("D"));
        QCOMPARE(operationCount(*h->db, ali), 1);
        QCOMPARE(operation(*h->db, mert, 2012, 1, QStringLiteral("D01")).text(QStringLiteral("OGRADI")), QStringLiteral("Mert"));
    }

    // ---------------------------------------------------------------- look-ups of the form

    void descriptionsAndFees()
    {
        // The outer parentheses keep the comma between the list's elements from being read as a
        // separator of macro arguments.
        QCOMPARE(aciklamalar(h->ctx, QStringLiteral("YENİLEME")), (QStringList{QStringLiteral("KAYIT YENİLEME"), QStringLiteral("GEÇ KAYIT YENİLEME")}));
        QCOMPARE(aciklamalar(h->ctx, QStringLiteral("SİLDİRME")), QStringList{QStringLiteral("KENDİ İSTEĞİYLE AYRILMA")});
        QCOMPARE(islnedBul(h->ctx, QStringLiteral("GEÇ KAYIT YENİLEME")), QStringLiteral("Y02"));
        // An unknown description gives an empty code and no error.
        QCOMPARE(islnedBul(h->ctx, QStringLiteral("YOK BÖYLE")), QString());
        // The look-up may come back empty. With -1 in its place a missing fee fails the comparison
        // with a readable value instead of reading an empty optional.
        QCOMPARE(katkiMiktari(h->ctx, 2012, 1, 5).value_or(Decimal(-1)).toString(2), QStringLiteral("345.50"));
        QVERIFY(!katkiMiktari(h->ctx, 2012, 2, 5));
    }

    // ---------------------------------------------------------------- the browse's searches

    void searchByNumber_data()
    {
        // A student of another unit yields an empty list without a word, whereas a malformed
        // number yields a message. The last row has the letter O in fifth place: it is 11
        // characters long, so checking the length alone would let it through.
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("unit 0") << 0 << ali << 3 << "";
        QTest::newRow("own unit") << 5 << ali << 3 << "";
        QTest::newRow("another unit, silently") << 6 << ali << 0 << "";
        QTest::newRow("ten digits") << 0 << "2010050100" << 0 << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        QTest::newRow("not digits") << 0 << "2010O501001" << 0 << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
    }
    void searchByNumber()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(int, rows);
        QFETCH(QString, message);
        login(unit);
        // Added out of order, one without a date.
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 6)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate()).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("K03"), QStringLiteral("KAYIT"), QDate(2011, 9, 1)).ok());
        QVERIFY(addOperation(*h->db, ayse, 2011, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2011, 9, 1)).ok());
        // The cells are addressed by position from here on: columns 0 to 3 hold the parts of the
        // student number, 4 the year, 5 the term, 6 the code and 7 the date.
        engine::ListQueue q(h->db->table(QStringLiteral("ogr.KAYITISLEM1")), kislemColumns());
        QString shown;
        // The status is ok even when the number is rejected; the rejection is reported through the
        // text alone.
        QVERIFY(kislemAraNumara(h->ctx, number, q, {}, &shown).ok());
        QCOMPARE(shown, message);
        QCOMPARE(q.rowCount(), rows);
        if (rows == 3) {
            // Year, term, then date; an operation without a date comes first in its term.
            QCOMPARE(q.text(0, 6), QStringLiteral("Y01"));
            QCOMPARE(q.text(0, 7), QString());
            QCOMPARE(q.text(1, 6), QStringLiteral("K03"));
            QCOMPARE(q.text(1, 7), QStringLiteral("01/09/2011"));
            QCOMPARE(q.text(2, 4), QStringLiteral("2011"));
            QCOMPARE(q.text(2, 5), QStringLiteral("2"));
            // The stored numbers 5, 1 and 1 are shown padded as 05, 01 and 001.
            QCOMPARE((QStringList{q.text(0, 0), q.text(0, 1), q.text(0, 2), q.text(0, 3)}),
                     (QStringList{QStringLiteral("2010"), QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("001")}));
        }
    }

    // An amount another system stored as "1.250,00" (SQLite keeps it; PostgreSQL refuses
    // it): the student's operations are not listed with a 0 in its place, the read fails
    // naming the table, the column, the operation and the value.
    void searchByNumberStopsAtAValueThatIsNoNumber()
    {
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("K03"), QStringLiteral("KAYIT"), QDate(2011, 9, 1)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 6)).ok());
        // Must exist before the search runs, because it collects the faults that are reported
        // while it is alive.
        ExpectedFaults heard;
        const db::Status put = h->db->exec(QStringLiteral("UPDATE ogr.KAYITISLEM1 SET MIKTAR = ? WHERE ISLNED = 'K03'"), {QStringLiteral("1.250,00")});
        // The test branches on the engine, since the bad value can be stored on one of them only.
        // On PostgreSQL the refused update is itself the expected result and the test ends there.
        if (h->db->engine() == db::Engine::PostgreSQL) {
            QVERIFY(!put.ok()); // the server keeps no text in a number column
            return;
        }
        QVERIFY2(put.ok(), qPrintable(put.text));
        engine::ListQueue q(h->db->table(QStringLiteral("ogr.KAYITISLEM1")), kislemColumns());
        const db::Status st = kislemAraNumara(h->ctx, ali, q, {});
        QVERIFY(st.notANumber());
        // The operation is identified by all seven key columns, enough to find the one row that
        // has to be corrected.
        QCOMPARE(st.text, QStringLiteral("ogr.KAYITISLEM1 tablosu MIKTAR sütunu (KAYYIL=2010, BIRKOD=5, BOLKOD=1, SIRNUM=1, AKTYIL=2011, "
                                         "DONEM=1, ISLNED=K03): \"1.250,00\" bir sayı değil"));
        // Reported once and with the same text the caller receives, so neither a second report nor
        // a differing one passes.
        QCOMPARE(heard.faults.size(), 1);
        QCOMPARE(heard.faults.first().text, st.text);
    }

    // Of the six rows three must be found. The others each miss by one condition: Ali's freezing
    // by its type, his renewal of 2012-2 by its term and Zeynep's by her department group. Mert is
    // added first but expected last, so the order cannot come from insertion.
    void searchByType()
    {
        QVERIFY(addOperation(*h->db, mert, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 9, 3)).ok());
        QVERIFY(addOperation(*h->db, ayse, 2012, 1, QStringLiteral("Y02"), QStringLiteral("YENİLEME"), QDate(2012, 9, 4)).ok());
        QVERIFY(addOperation(*h->db, ali, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 9, 5)).ok());
        QVERIFY(addOperation(*h->db, ali, 2012, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2012, 9, 6)).ok());
        QVERIFY(addOperation(*h->db, ali, 2012, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2013, 2, 6)).ok());
        QVERIFY(addOperation(*h->db, zeynep, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 9, 5)).ok());
        engine::ListQueue q(h->db->table(QStringLiteral("ogr.KAYITISLEM1")), kislemColumns());
        // Group 0501 holds departments 05-01 and 05-03: by department, then by number.
        QVERIFY(kislemAraTip(h->ctx, QStringLiteral("0501 Bilgisayar Mühendisliği"), 2012, 1, QStringLiteral("YENİLEME"), q).ok());
        // The four padded columns joined give the 11-digit number again, which compares directly
        // with the fixture's constants.
        QStringList numbers;
        for (int i = 0; i < q.rowCount(); ++i)
            numbers << q.text(i, 0) + q.text(i, 1) + q.text(i, 2) + q.text(i, 3);
        QCOMPARE(numbers, (QStringList{ali, ayse, mert}));
        // A term without operations of the type: an empty list, not an error.
        QVERIFY(kislemAraTip(h->ctx, QStringLiteral("0501 Bilgisayar Mühendisliği"), 2010, 2, QStringLiteral("SİLDİRME"), q).ok());
        // The queue still held three rows from the first search, so this also shows that a new
        // search replaces the old result.
        QCOMPARE(q.rowCount(), 0);
    }

    // ---------------------------------------------------------------- through the windows

    void formLooksUpTheStudentAndFollowsTheType()
    {
        // The handler runs while kiislem() has the form open and stores what it sees in these
        // variables. They are compared afterwards, because the test macros leave with a plain
        // return, which does not fit a handler that returns an int.
        QString presetAmount, namesAfterMiss, codeShown;
        QStringList renewalDescriptions;
        // Starts with the value that fails the test, so a handler that never ran cannot pass for a
        // disabled field.
        bool paymentOpenForFreezing = true;
        h->ui.handlers[QStringLiteral("KISLEMEKRAN")] = [&](QDialog *d) {
            auto *type = find<QComboBox>(d, QStringLiteral("SCR:ISLTIP"));
            // Freezing comes first and renewal second, so the amount field has to open again, and
            // the description list has to be that of the type chosen last.
            type->setCurrentText(QStringLiteral("DONDURMA"));
            paymentOpenForFreezing = find(d, QStringLiteral("SCR:MIKTAR"))->isEnabled();
            type->setCurrentText(QStringLiteral("YENİLEME"));
            auto *desc = find<QComboBox>(d, QStringLiteral("SCR:ACIKLAMA"));
            for (int i = 0; i < desc->count(); ++i)
                renewalDescriptions << desc->itemText(i);
            desc->setCurrentIndex(1);
            // Qt emits activated only when a user picks an entry, not on setCurrentIndex(), so the
            // signal is sent by hand to make the form look up the code.
            Q_EMIT desc->activated(1);
            codeShown = find<QLineEdit>(d, QStringLiteral("SCR:ISLNED"))->text();
            retype(d, QStringLiteral("SCR:ISLTAR"), QStringLiteral("17/09/2012"));
            retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
            // First a number without a student: the names are cleared, not kept.
            retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2010"));
            retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("05"));
            retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("01"));
            retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("001"));
            QTest::keyClick(find(d, QStringLiteral("SCR:SIRNUM")), Qt::Key_Return);
            // Read right after the first look-up: unit 5 in 2012, term 1, has the fee 345.50,
            // which nobody typed.
            presetAmount = find<QLineEdit>(d, QStringLiteral("SCR:MIKTAR"))->text();
            retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("099"));
            QTest::keyClick(find(d, QStringLiteral("SCR:SIRNUM")), Qt::Key_Return);
            // The two names are joined, so the result is empty only if both fields were cleared.
            namesAfterMiss = find<QLineEdit>(d, QStringLiteral("SCR:OGRADI"))->text() + find<QLineEdit>(d, QStringLiteral("SCR:OGRSOY"))->text();
            // The existing student is entered again before the form is accepted; with 099 the save
            // would be refused.
            retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("001"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.KAYITISLEM1")));
        db::Record written;
        QVERIFY(kiislem(h->ctx, engine::Mode::Add, empty, &written));
        QVERIFY(!paymentOpenForFreezing);
        QCOMPARE(renewalDescriptions, (QStringList{QStringLiteral("KAYIT YENİLEME"), QStringLiteral("GEÇ KAYIT YENİLEME")}));
        QCOMPARE(codeShown, QStringLiteral("Y02"));
        QCOMPARE(presetAmount, QStringLiteral("345.50"));
        QCOMPARE(namesAfterMiss, QString());
        // Exactly one message: the miss on 099. The look-ups of 001 and the save itself have to
        // stay silent.
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenci Bulunamamıştır")});
        db::Status st;
        const db::Record op = operation(*h->db, ali, 2012, 1, QStringLiteral("Y02"), &st);
        QVERIFY(st.ok());
        QCOMPARE(op.text(QStringLiteral("ACIKLAMA")), QStringLiteral("GEÇ KAYIT YENİLEME"));
        QCOMPARE(op.text(QStringLiteral("DEKNO")), QStringLiteral("2")); // the add mode's start value
        QCOMPARE(op.date(QStringLiteral("ISLTAR")), QDate(2012, 9, 17));
        QCOMPARE(op.decimal(QStringLiteral("MIKTAR")).toString(2), QStringLiteral("345.50"));
        QCOMPARE(op.text(QStringLiteral("OGRADI")), QStringLiteral("Ali"));
        QCOMPARE(written.text(QStringLiteral("ISLNED")), QStringLiteral("Y02"));
    }

    void readOnlyStatusCannotSave()
    {
        // Status 88 in place of the usual 01 is the only difference from the other tests; the unit
        // puts no limit on this user.
        login(0, QStringLiteral("88"));
        bool enabled = true;
        h->ui.handlers[QStringLiteral("KISLEMEKRAN")] = [&](QDialog *d) {
            enabled = find(d, QStringLiteral("BKABUL"))->isEnabled();
            return 0;
        };
        db::Record empty(h->db->table(QStringLiteral("ogr.KAYITISLEM1")));
        // The handler closes the form with 0, so nothing is saved and the call has to report
        // false.
        QVERIFY(!kiislem(h->ctx, engine::Mode::Add, empty));
        QVERIFY(!enabled);
    }

    void browseAddsSearchesAndDeletes()
    {
        // Set to 2 on purpose: the browse is expected to switch the term to 1 when it opens, which
        // would go unnoticed if it were 1 already.
        h->ctx.scr.DONEM = 2;
        h->ctx.scr.AKTYIL = 2012;
        // Tells the one handler of the form which visit it is in: 0 for adding, 1 for changing, 2
        // for deleting. The browse handler must raise it before clicking the button that opens the
        // form again.
        int step = 0;
        QStringList shownOnChange;
        bool termOneChecked = false, amountOpen = true;
        QString historyNumber, dateAfterChange;
        h->ui.handlers[QStringLiteral("KISLEMEKRAN")] = [&](QDialog *d) {
            if (step == 0) {
                find<QComboBox>(d, QStringLiteral("SCR:ISLTIP"))->setCurrentText(QStringLiteral("DONDURMA"));
                // Types the description instead of picking it from the list. No code is entered,
                // so the D01 shown at the second visit must have been found from this text.
                find<QComboBox>(d, QStringLiteral("SCR:ACIKLAMA"))->setEditText(QStringLiteral("SAĞLIK NEDENİYLE DONDURMA"));
                retype(d, QStringLiteral("SCR:AKTYIL"), QStringLiteral("2012"));
                retype(d, QStringLiteral("SCR:KAYYIL"), QStringLiteral("2010"));
                // Typed without leading zeros. The second visit has to show the same values as 05
                // and 001.
                retype(d, QStringLiteral("SCR:BIRKOD"), QStringLiteral("5"));
                retype(d, QStringLiteral("SCR:BOLKOD"), QStringLiteral("1"));
                retype(d, QStringLiteral("SCR:SIRNUM"), QStringLiteral("1"));
            } else if (step == 1) {
                // The row as read: every field shows it.
                shownOnChange = QStringList{find<QComboBox>(d, QStringLiteral("SCR:ISLTIP"))->currentText(),
                                            find<QComboBox>(d, QStringLiteral("SCR:ACIKLAMA"))->currentText(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:ISLNED"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:KAYYIL"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:BIRKOD"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:SIRNUM"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:OGRADI"))->text(),
                                            find<QLineEdit>(d, QStringLiteral("SCR:MIKTAR"))->text()};
                termOneChecked = find<QRadioButton>(d, QStringLiteral("SCR:DONEM:1"))->isChecked();
                amountOpen = find(d, QStringLiteral("SCR:MIKTAR"))->isEnabled();
                retype(d, QStringLiteral("SCR:ISLTAR"), QStringLiteral("20/09/2012"));
            }
            // Reached in each step. In the last one nothing is filled in first, as the accept
            // button alone confirms the deletion.
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        // The history window opened by YAZDIR1; the handler notes which student it was given and
        // closes it.
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            historyNumber = find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->text();
            return 0;
        };
        // The counts start at -1, a value no list can have, so a step that was skipped cannot look
        // like an empty list.
        int termOnOpening = 0, listedAfterAdd = -1, listedAfterSearch = -1, listedAfterDelete = -1;
        QString counter;
        // Each click below that opens another window runs that window's handler to its end before
        // the next line, so the order of the lines is the order a user would see.
        h->ui.handlers[QStringLiteral("KISLEMIZLE")] = [&](QDialog *w) {
            termOnOpening = h->ctx.scr.DONEM;
            auto *view = find<QTableView>(w, QStringLiteral("KISLEMLISTE"));
            click(w, QStringLiteral("EKLE"));
            listedAfterAdd = view->model()->rowCount();
            retype(w, QStringLiteral("SCR:OGRNO"), ali);
            click(w, QStringLiteral("ARA"));
            listedAfterSearch = view->model()->rowCount();
            counter = find<QLabel>(w, QStringLiteral("KISI"))->text();
            step = 1;
            // The change, the history and the deletion all work on the selected row, so it is
            // selected once before them.
            view->selectRow(0);
            click(w, QStringLiteral("DUZELT"));
            // Read from the browse's model after the form has closed, which shows that the list
            // took over the new date without a new search.
            dateAfterChange = view->model()->index(0, 7).data().toString();
            click(w, QStringLiteral("YAZDIR1"));
            step = 2;
            click(w, QStringLiteral("SIL"));
            listedAfterDelete = view->model()->rowCount();
            click(w, QStringLiteral("CIKIS"));
            return 1;
        };
        // The procedure is called by its name in the next line, so it has to be registered first.
        registerKayitIslemleri();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("kislem")));
        QCOMPARE(termOnOpening, 1);
        QCOMPARE(h->ctx.scr.DONEM, 1); // the change stays for the windows opened later
        QCOMPARE(listedAfterAdd, 1);
        QCOMPARE(listedAfterSearch, 1);
        QCOMPARE(counter.trimmed(), QStringLiteral("1"));
        QCOMPARE(shownOnChange, (QStringList{QStringLiteral("DONDURMA"), QStringLiteral("SAĞLIK NEDENİYLE DONDURMA"), QStringLiteral("D01"),
                                             QStringLiteral("2012"), QStringLiteral("2010"), QStringLiteral("05"), QStringLiteral("001"),
                                             QStringLiteral("Ali"), QStringLiteral("0.00")}));
        QVERIFY(termOneChecked);
        // The first visit saved a freezing, and its amount must be closed to input when the row is
        // opened again as well.
        QVERIFY(!amountOpen);
        QCOMPARE(dateAfterChange, QStringLiteral("20/09/2012"));
        QCOMPARE(historyNumber, ali);
        QCOMPARE(h->ctx.scr.OGRNO, ali); // the number typed is the next window's number
        QCOMPARE(listedAfterDelete, 0);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(operationCount(*h->db, ali), 0);
        QCOMPARE(status(*h->db, ali), QStringLiteral("D")); // nothing left to follow after the delete
    }
};

// The tests open real widgets, so the main function has to create a widget application. The moc
// include that follows is needed because a class with Q_OBJECT is defined in a source file and not
// in a header.
QTEST_MAIN(TestKayitIslem)
#include "test_kayitislem.moc"
