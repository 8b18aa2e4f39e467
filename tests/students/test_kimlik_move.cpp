// The move of a leaving student to the graduate tables (and back): all rows or none, in
// the right tables, with their audit texts; cuts asked before; a failure injected at any
// step leaves both sides as they were.

#include "students/graduatemove.h"
#include "test_kimlik_fixture.h"

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace kimlikfixture;

namespace {
const QString number = QStringLiteral("20090201001");
// Compared with the shown text as a whole, so a change of wording in the move must be repeated
// here.
const QString question = QStringLiteral("Bu öğrenci Mezunlar/Ayrılanlar Dosyasına Aktarılacaktır. Aktarılsın mı?");
// The key columns of `number`, written out as SQL; both constants must name the same student or
// the counts look at the wrong rows.
const QString ofStudent = QStringLiteral("KAYYIL = 2009 AND BIRKOD = 2 AND BOLKOD = 1 AND SIRNUM = 1");
} // namespace

// Each test gets a new harness holding one student with four course rows, who is the one moved,
// and a second student who must stay behind. Statuses are changed either through the identity
// save, which asks about the move itself, or by plain SQL when the test calls the move directly.
class TestKimlikMove : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    StudentNumber n() const { return *StudentNumber::parse(number); }
    // Reads the row again at each call, so it shows what the database holds now and not an earlier
    // copy.
    db::Record student()
    {
        db::Record r;
        readStudent(h->ctx, n(), &r);
        return r;
    }
    // Saves the student with a new status through the update routine.
    IdentitySaveResult saveWithStatus(const QString &status, engine::Mode mode = engine::Mode::Change)
    {
        db::Record r = student();
        r.set(QStringLiteral("OGRSTA"), status);
        // The edited record goes in together with an empty ENSTITU1 record and a second, unedited
        // read of the student. That read happens before the save, so it still carries the old
        // status.
        IdentitySave s{mode, r, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), student(), {}};
        return saveIdentity(h->ctx, s);
    }
    // Rows of the student in the four tables: current identity, current courses,
    // graduate identity, graduate courses.
    QList<int> where()
    {
        // Tests compare this list as a whole: {1, 4, 0, 0} is the untouched start and {0, 0, 1, 4}
        // a complete move. Any other mix means that rows were left, doubled or already there.
        return {count(*h, QStringLiteral("ogr.KIMLIK1"), ofStudent), count(*h, QStringLiteral("ogr.DERSALMA1"), ofStudent),
                count(*h, QStringLiteral("ogr.MEZUNKIM1"), ofStudent), count(*h, QStringLiteral("ogr.MEZUNNOT1"), ofStudent)};
    }
    // A trigger that makes one write fail, on either engine.
    void inject(const QString &event, const QString &table, const QString &condition)
    {
        db::Status st;
        if (h->db->engine() == db::Engine::PostgreSQL) {
            // PostgreSQL triggers can only call a function, so the function that raises the error
            // has to exist before the trigger is created.
            st = h->db->exec(QStringLiteral("CREATE OR REPLACE FUNCTION ogr.inject() RETURNS trigger LANGUAGE plpgsql AS "
                                            "$$ BEGIN RAISE EXCEPTION 'injected failure'; END $$"));
            QVERIFY2(st.ok(), qPrintable(st.text));
            // The trigger name has no schema here because PostgreSQL puts a trigger in the schema
            // of its table. The WHEN condition limits the failure to one chosen row, so writes
            // before it succeed.
            st = h->db->exec(QStringLiteral("CREATE TRIGGER inject BEFORE %1 ON ogr.%2 FOR EACH ROW WHEN (%3) EXECUTE FUNCTION ogr.inject()")
                                 .arg(event, table, condition));
        } else {
            // In SQLite the schema goes on the trigger name and the table stands bare. ABORT
            // undoes only the failing statement and leaves the transaction open, so earlier writes
            // disappear only if the move itself rolls back.
            st = h->db->exec(QStringLiteral("CREATE TRIGGER ogr.inject BEFORE %1 ON %2 WHEN %3 BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                 .arg(event, table, condition));
        }
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        addStudent(*h, number, QStringLiteral("AHMET"), QStringLiteral("YILMAZ"), QStringLiteral("K"),
                   {{QStringLiteral("MEMADR1"), QStringLiteral("Cumhuriyet Mah.")}, {QStringLiteral("DOGYERAD"), QStringLiteral("ANKARA")}});
        // Course rows written out of order; they move in year, term, course order.
        addCourse(*h, number, 201203, 2010, 2);
        // The summer value 65 fits the graduate column and is looked for again after the trip
        // there and back.
        addCourse(*h, number, 201101, 2009, 1, {{QStringLiteral("YAZ"), 65.0}});
        // The only course row with CC; the others keep the default BB, so this row can be told
        // apart after a move.
        addCourse(*h, number, 201102, 2009, 2, {{QStringLiteral("HARFNOT"), QStringLiteral("CC")}});
        addCourse(*h, number, 201201, 2010, 1);
        // Differs from the moved student only in the sequence number and takes the same course
        // 201101, so a move with too wide a condition would show in the counts.
        addStudent(*h, QStringLiteral("20090201002"), QStringLiteral("BAŞKA"), QStringLiteral("ÖĞRENCİ"));
        addCourse(*h, QStringLiteral("20090201002"), 201101, 2009, 1);
        login(*h, QStringLiteral("ALI"), QStringLiteral("01"), 0);
        // Must follow login(), which writes the same text to both names. With "ali" here and "ALI"
        // in USERNAME, the log texts show which of the two was used.
        h->ctx.kul.GIRISADI = QStringLiteral("ali");
        // No course row lies in 2012/1, so a test can see whether a move changed the working
        // period or left it alone.
        h->ctx.scr.AKTYIL = 2012;
        h->ctx.scr.DONEM = 1;
    }
    void cleanup()
    {
        // The hook of the two-desk test holds references to that test's local variables, so it
        // must be gone before another test runs a move.
        setMoveSeam({});
        h.reset();
    }

    // Another desk acts on the student before the move reads him, or inside the move
    // between its read and its first write: it changes a grade, or moves the same student.
    // Inside the move the other desk waits for the student's rows and is refused, with a
    // message, when its wait ends; the move copies the rows as they are and nothing of the
    // other desk is lost under it.
    void twoDesksOnAMove_data()
    {
        QTest::addColumn<bool>("duringMove");
        QTest::addColumn<bool>("moves"); // the other desk moves the student (else changes a grade)
        QTest::newRow("grade changed before the move") << false << false;
        QTest::newRow("grade changed during the move") << true << false;
        QTest::newRow("moved by another desk first") << false << true;
        QTest::newRow("moved by another desk during the move") << true << true;
    }
    void twoDesksOnAMove()
    {
        QFETCH(bool, duringMove);
        QFETCH(bool, moves);
        // Set by SQL and not through the save, so that the student counts as leaving without the
        // form offering or starting a move.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'M' WHERE ") + ofStudent).ok());
        std::unique_ptr<db::Database> other = reconnect(*h->db);
        QVERIFY(other);
        Context deskB = h->ctx;
        // The copied context keeps the user, clock and period of the first desk, but works on its
        // own connection and therefore in its own transactions. `other` is declared first and so
        // outlives this pointer.
        deskB.db = other.get();
        MoveResult byOther;
        // Returns true only if the other desk's write really went through: the student moved, or
        // the grade update committed.
        auto otherActs = [&] {
            if (moves) {
                byOther = moveStudent(deskB, graduationMove(MoveDirection::ToGraduates), n());
                return byOther.moved();
            }
            db::Transaction tx(*other);
            db::Status st = tx.begin();
            // Each step runs only while the status is good, so a refused update skips the commit
            // and the failed status is what gets returned.
            if (st.ok())
                st = other->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET HARFNOT = 'AA' WHERE ") + ofStudent + QStringLiteral(" AND DKOD = 102"));
            if (st.ok())
                st = tx.commit();
            return st.ok();
        };
        bool acted = false, otherWrote = false;
        if (duringMove)
            setMoveSeam([&](const StudentNumber &) {
                if (!acted) {
                    // Set before otherActs() runs, because the hook is not bound to one desk: the
                    // other desk's own move could enter it again and start a further move inside
                    // itself.
                    acted = true;
                    otherWrote = otherActs();
                }
            });
        else
            otherWrote = otherActs();
        const MoveResult r = moveStudent(h->ctx, graduationMove(MoveDirection::ToGraduates), n());
        QCOMPARE(acted, duringMove);
        // The other desk succeeds exactly when it acts before the move; during the move its write
        // must be refused.
        QCOMPARE(otherWrote, !duringMove);
        if (moves && duringMove) {
            QCOMPARE(byOther.outcome, MoveResult::Failed);
            QVERIFY(!byOther.messages.isEmpty() && !byOther.messages.first().isEmpty());
        }
        // Only when the other desk has already moved the student does this move find nobody. In
        // the other three cases it completes.
        QCOMPARE(r.outcome, moves && !duringMove ? MoveResult::NotFound : MoveResult::Moved);
        QVERIFY(!h->db->inTransaction());
        // The end state is the same in all four cases, whichever desk did the move: one identity
        // row and four course rows, none of them doubled.
        QCOMPARE(where(), (QList<int>{0, 0, 1, 4}));
        QVariant letter;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT HARFNOT FROM ogr.MEZUNNOT1 WHERE ") + ofStudent + QStringLiteral(" AND DKOD = 102"), {}, &letter).ok());
        // Course 102 starts as CC. It arrives as AA only if the grade was changed before the move;
        // a change tried during the move must leave no trace. Trailing blanks are cut first, so
        // padding of the column does not matter.
        QCOMPARE(rtrim(letter.toString()), !moves && !duringMove ? QStringLiteral("AA") : QStringLiteral("CC"));
    }

    void leavingStudentMovesWhole()
    {
        const IdentitySaveResult r = saveWithStatus(QStringLiteral("S"));
        QCOMPARE(r.outcome, IdentitySaveResult::Saved);
        QVERIFY(r.moveOffered);
        QCOMPARE(r.list, IdentitySaveResult::Remove);
        QCOMPARE(h->ui.texts(), QStringList{question});
        QCOMPARE(h->ui.shown[0].caption, QStringLiteral("Dikkat"));
        QCOMPARE(where(), (QList<int>{0, 0, 1, 4}));
        // The other student is untouched.
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 1);
        QCOMPARE(count(*h, QStringLiteral("ogr.DERSALMA1")), 1);

        db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        // The student number has to be in the record before get(), which uses it to find the row.
        n().into(g);
        QVERIFY(h->db->get(g).ok());
        QCOMPARE(g.text(QStringLiteral("OGRSTA")), QStringLiteral("S"));
        QCOMPARE(g.text(QStringLiteral("OGRADI")), QStringLiteral("AHMET"));
        QCOMPARE(g.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        QCOMPARE(g.text(QStringLiteral("USERNAME")), QStringLiteral("ALI"));
        // The identity row is stamped with the sign-in name "ali", while USERNAME above and the
        // course rows below carry "ALI".
        QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("ali&07/03/2011&kimlik(OGRSIL)"));
        QCOMPARE(g.stamp(), QDateTime(QDate(2011, 3, 7), QTime(10, 15, 30)));

        // Sorted so that the list built below has a fixed order, whatever order the engine would
        // return by itself.
        db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.MEZUNNOT1 WHERE ") + ofStudent + QStringLiteral(" ORDER BY AKTYIL,DONEM,DKOD"));
        db::Record m(h->db->table(QStringLiteral("ogr.MEZUNNOT1")));
        QStringList rows;
        while (cur.next(m).ok()) {
            rows << QStringLiteral("%1/%2 %3 %4").arg(m.integer(QStringLiteral("AKTYIL"))).arg(m.integer(QStringLiteral("DONEM")))
                        .arg(m.integer(QStringLiteral("DKOD"))).arg(m.text(QStringLiteral("HARFNOT")));
            QCOMPARE(m.text(QStringLiteral("LOG")), QStringLiteral("ALI&07/03/2011&kimlik(KAYSIL)"));
            QCOMPARE(m.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
            // TUSR is not an audit column of the move: it keeps the value of the course row, while
            // LOG is written anew.
            QCOMPARE(m.text(QStringLiteral("TUSR")), QStringLiteral("HOCA"));
        }
        QCOMPARE(rows, (QStringList{"2009/1 101 BB", "2009/2 102 CC", "2010/1 201 BB", "2010/2 203 BB"}));
        // The working period follows the last course row.
        QCOMPARE(h->ctx.scr.AKTYIL, 2010);
        QCOMPARE(h->ctx.scr.DONEM, 2);
    }

    // When the question is asked, and what "Hayır" leaves.
    void whenTheMoveIsOffered_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("unit");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("asked");
        // Expected counts in the order used by where(): current identity and courses, then
        // graduate identity and courses.
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("graduate, yes") << "M" << 2 << true << true << QList<int>{0, 0, 1, 4};
        QTest::newRow("left, no") << "A" << 2 << false << true << QList<int>{1, 4, 0, 0};
        // The queued yes must not matter in this row and the next, since no question may be asked
        // for status D or for unit 1.
        QTest::newRow("frozen") << "D" << 2 << true << false << QList<int>{1, 4, 0, 0};
        // Status S leads to the question in unit 2, so this row shows that the unit alone holds it
        // back.
        QTest::newRow("medical faculty") << "S" << 1 << true << false << QList<int>{1, 4, 0, 0};
    }
    void whenTheMoveIsOffered()
    {
        QFETCH(QString, status);
        QFETCH(int, unit);
        QFETCH(bool, answer);
        QFETCH(bool, asked);
        QFETCH(QList<int>, rows);
        if (unit == 1) {
            // The same student in the medical faculty.
            QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET BIRKOD = 1 WHERE ") + ofStudent).ok());
            // Both tables must change together, or the course rows would no longer belong to the
            // identity row. After this, `ofStudent` matches nothing, since it names unit 2.
            QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET BIRKOD = 1 WHERE ") + ofStudent).ok());
        }
        h->ui.answers = {answer};
        db::Record r;
        const StudentNumber sn{2009, unit, 1, 1};
        readStudent(h->ctx, sn, &r);
        r.set(QStringLiteral("OGRSTA"), status);
        // The edited record also takes the place where saveWithStatus() passes the old row. The
        // question is still expected, so it follows from the new status and not from a difference
        // between the two.
        IdentitySave s{engine::Mode::Change, r, db::Record(h->db->table(QStringLiteral("ogr.ENSTITU1"))), r, {}};
        const IdentitySaveResult res = saveIdentity(h->ctx, s);
        QCOMPARE(res.outcome, IdentitySaveResult::Saved);
        QCOMPARE(res.moveOffered, asked);
        QCOMPARE(h->ui.texts(), asked ? QStringList{question} : QStringList{});
        QCOMPARE(res.list, asked ? IdentitySaveResult::Remove : IdentitySaveResult::Put);
        // Built from the unit of the data row, because `ofStudent` and where() would miss the
        // student in unit 1.
        const QString of = QStringLiteral("KAYYIL = 2009 AND BIRKOD = %1 AND BOLKOD = 1 AND SIRNUM = 1").arg(unit);
        QCOMPARE((QList<int>{count(*h, QStringLiteral("ogr.KIMLIK1"), of), count(*h, QStringLiteral("ogr.DERSALMA1"), of),
                             count(*h, QStringLiteral("ogr.MEZUNKIM1"), of), count(*h, QStringLiteral("ogr.MEZUNNOT1"), of)}),
                 rows);
        // The status is saved whatever the answer.
        db::Record after;
        // After a completed move the current table has no row to read, so the status is compared
        // only where the student stayed.
        if (readStudent(h->ctx, sn, &after).ok())
            QCOMPARE(after.text(QStringLiteral("OGRSTA")), status);
    }

    void graduateRowAlreadyThereMovesNothing()
    {
        db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        n().into(g);
        // The old graduate row has the same key as the student but another name, so it blocks the
        // insert of his identity row.
        g.set(QStringLiteral("OGRADI"), QStringLiteral("ESKİ"));
        QVERIFY(h->db->insert(g).ok());
        saveWithStatus(QStringLiteral("S"));
        QCOMPARE(h->ui.texts(), (QStringList{question, identityFormMove().identityPresentText}));
        // The single graduate row is the old one. No course row moved either, although nothing
        // stood in the way in the course table.
        QCOMPARE(where(), (QList<int>{1, 4, 1, 0}));
    }

    void courseRowAlreadyThereStays()
    {
        db::Record m(h->db->table(QStringLiteral("ogr.MEZUNNOT1")));
        n().into(m);
        // Same key as the student's own row for course 102 in 2009/2, but with letter AA instead
        // of CC, so an overwrite would be noticed.
        m.set(QStringLiteral("DBIRKOD"), 2).set(QStringLiteral("DBOLKOD"), 1).set(QStringLiteral("DKOD"), 102)
            .set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), 2).set(QStringLiteral("HARFNOT"), QStringLiteral("AA"));
        QVERIFY(h->db->insert(m).ok());
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'S' WHERE ") + ofStudent).ok());
        const MoveResult r = moveToGraduates(h->ctx, n());
        QCOMPARE(r.outcome, MoveResult::Moved);
        QCOMPARE(r.rowsMoved, 3);
        // Of four course rows three move and one stays. Unlike a clash on the identity row, a
        // clash on a course row does not stop the move.
        QCOMPARE(r.rowsLeft, 1);
        QCOMPARE(r.messages, QStringList{QStringLiteral("Bu Ders Daha Önce Aktarılmıştır...")});
        // The graduate side holds three moved rows plus the one that was there before; the
        // student's own row for course 102 remains on the current side.
        QCOMPARE(where(), (QList<int>{0, 1, 1, 4}));
        QCOMPARE(count(*h, QStringLiteral("ogr.DERSALMA1"), ofStudent + QStringLiteral(" AND DKOD = 102")), 1);
        QCOMPARE(count(*h, QStringLiteral("ogr.MEZUNNOT1"), ofStudent + QStringLiteral(" AND HARFNOT = 'AA'")), 1);
    }

    // A value too long for the graduate table is never cut without asking.
    void cutsAreAskedFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void cutsAreAskedFirst()
    {
        QFETCH(bool, answer);
        const QString address = QStringLiteral("Cumhuriyet Mahallesi Atatürk Bulvarı 12"); // 39 characters
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET MEMADR1 = ? WHERE ") + ofStudent, {address}).ok());
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET YAZ = 72.5 WHERE DKOD = 101")).ok());
        // Answers are used in order: the first accepts the move itself, the second decides about
        // the cuts.
        h->ui.answers = {true, answer};
        const IdentitySaveResult r = saveWithStatus(QStringLiteral("S"));
        QCOMPARE(r.outcome, IdentitySaveResult::Saved);
        // All cuts come in one question, so two values that do not fit still make only two
        // messages in total.
        QCOMPARE(h->ui.texts().size(), 2);
        const QString asked = h->ui.texts()[1];
        // The column holds 23 characters, so the 39-character address shrinks to "Cumhuriyet
        // Mahallesi At". The message must show both forms.
        QVERIFY2(asked.contains(QStringLiteral("KIMLIK1 MEMADR1 (23 karakter): \"%1\" → \"%2\"").arg(address, address.left(23))), qPrintable(asked));
        // Course 0201101 reads as unit 02, department 01, course 101. Rounding 72.5 to the whole
        // number 73 counts as a cut and has to be asked too.
        QVERIFY2(asked.contains(QStringLiteral("DERSALMA1 0201101 2009/1 YAZ (3 haneli tam sayı): 72.5 → 73")), qPrintable(asked));
        QVERIFY(asked.endsWith(QStringLiteral("Aktarılsın mı?")));
        if (!answer) {
            // A no here stops the whole move and not just the cut, yet the save still reports
            // Saved, since the status was written before.
            QCOMPARE(where(), (QList<int>{1, 4, 0, 0}));
            return;
        }
        QCOMPARE(where(), (QList<int>{0, 0, 1, 4}));
        QVariant v;
        h->db->scalar(QStringLiteral("SELECT MEMADR1 FROM ogr.MEZUNKIM1 WHERE ") + ofStudent, {}, &v);
        QCOMPARE(v.toString(), address.left(23));
    }

    void numberThatCannotBeHeldStopsTheMove()
    {
        // 1500 needs four digits where the graduate column takes three. Rounding cannot help, so
        // this is an error and not a cut to be asked about.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET YAZ = 1500 WHERE DKOD = 203")).ok());
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'M' WHERE ") + ofStudent).ok());
        // The callback accepts every cut, so the failure cannot come from a refusal.
        const MoveResult r = moveToGraduates(h->ctx, n(), [](const QStringList &) { return true; });
        QCOMPARE(r.outcome, MoveResult::Failed);
        QCOMPARE(r.messages.size(), 1);
        QVERIFY2(r.messages[0].contains(QStringLiteral("YAZ (3 haneli tam sayı): 1500 sığmıyor")), qPrintable(r.messages[0]));
        // The bad value sits in the last row in year and term order, yet the rows before it must
        // not move either.
        QCOMPARE(where(), (QList<int>{1, 4, 0, 0}));
    }

    // A failure at any write of the move: everything rolled back, and said.
    void injectedFailureLeavesBothSides_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("condition");
        // NEW names the row being inserted and OLD the row being deleted, so the condition has to
        // fit the event in the first column.
        QTest::newRow("graduate identity row") << "INSERT" << "MEZUNKIM1" << "NEW.SIRNUM = 1";
        QTest::newRow("delete of the identity row") << "DELETE" << "KIMLIK1" << "OLD.SIRNUM = 1";
        // By year and term the courses run 101, 102, 201, 203, so the failure falls in the middle
        // of the set.
        QTest::newRow("third course row") << "INSERT" << "MEZUNNOT1" << "NEW.DKOD = 201";
        QTest::newRow("delete of the last course row") << "DELETE" << "DERSALMA1" << "OLD.DKOD = 203";
    }
    void injectedFailureLeavesBothSides()
    {
        QFETCH(QString, event);
        QFETCH(QString, table);
        QFETCH(QString, condition);
        // The triggers stop inserts on the graduate side or deletes on the current side. Changing
        // the status is neither, so the save passes and only the move fails.
        inject(event, table, condition);
        const db::Record before = student();
        const IdentitySaveResult r = saveWithStatus(QStringLiteral("S"));
        QCOMPARE(r.outcome, IdentitySaveResult::Saved); // the status itself is saved
        QCOMPARE(h->ui.texts().size(), 2);
        QVERIFY2(h->ui.texts()[1].startsWith(QStringLiteral("Öğrenci Mezunlar/Ayrılanlar Dosyasına aktarılamadı; hiçbir kaydı taşınmadı.")),
                 qPrintable(h->ui.texts()[1]));
        // The engine's own error text must reach the user along with the general sentence.
        QVERIFY2(h->ui.texts()[1].contains(QStringLiteral("injected failure")), qPrintable(h->ui.texts()[1]));
        QCOMPARE(where(), (QList<int>{1, 4, 0, 0}));
        // The status survives the rollback, so the save has to be finished before the move opens
        // its own transaction.
        QCOMPARE(student().text(QStringLiteral("OGRSTA")), QStringLiteral("S"));
        QCOMPARE(student().text(QStringLiteral("OGRADI")), before.text(QStringLiteral("OGRADI")));
        // The working period is left alone by a failed move.
        QCOMPARE(h->ctx.scr.AKTYIL, 2012);
        // A move after the cause is gone completes.
        QVERIFY(h->db->exec(h->db->engine() == db::Engine::PostgreSQL ? QStringLiteral("DROP TRIGGER inject ON ogr.") + table
                                                                       : QStringLiteral("DROP TRIGGER ogr.inject"))
                    .ok());
        QCOMPARE(moveToGraduates(h->ctx, n()).outcome, MoveResult::Moved);
        QCOMPARE(where(), (QList<int>{0, 0, 1, 4}));
    }

    void nothingToMove_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("outcome");
        // The student from init() has status K, which does not count as leaving.
        QTest::newRow("registered") << "20090201001" << int(MoveResult::NotLeaving);
        QTest::newRow("no such student") << "20090201009" << int(MoveResult::NotFound);
    }
    void nothingToMove()
    {
        QFETCH(QString, number);
        QFETCH(int, outcome);
        const MoveResult r = moveToGraduates(h->ctx, *StudentNumber::parse(number));
        QCOMPARE(int(r.outcome), outcome);
        QVERIFY(r.messages.isEmpty());
        // The local `number` hides the constant of the same name, but where() still counts the
        // rows of the student from init(). He must be untouched in both cases.
        QCOMPARE(where(), (QList<int>{1, 4, 0, 0}));
    }

    // The graduation window's directions: forward and back again, with its own texts.
    void backAndForth()
    {
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'M' WHERE ") + ofStudent).ok());
        // No callback for cuts is passed: the 15-character address and the whole number 65 fit the
        // graduate columns, so there is nothing to ask.
        QCOMPARE(moveStudent(h->ctx, graduationMove(MoveDirection::ToGraduates), n()).outcome, MoveResult::Moved);
        QCOMPARE(where(), (QList<int>{0, 0, 1, 4}));
        QVariant log;
        h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.MEZUNKIM1 WHERE ") + ofStudent, {}, &log);
        // This window signs with USERNAME and its own tag. The tag's letter case differs by table
        // and direction, and the comparison is exact, so the odd spellings must be kept.
        QCOMPARE(log.toString(), QStringLiteral("ALI&07/03/2011&MEzisl(OGRSIL)"));
        // The working period stays for the graduation window.
        QCOMPARE(h->ctx.scr.AKTYIL, 2012);

        // A graduate's longer birthplace name is cut on the way back (after asking).
        const QString place = QStringLiteral("KAHRAMANMARAŞ AFŞİN ÇOĞULHAN KÖYÜ MERKEZ");
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.MEZUNKIM1 SET DOGYERAD = ? WHERE ") + ofStudent, {place}).ok());
        QStringList asked;
        // The callback receives one line per value to be cut, and returning true lets the move go
        // on.
        const MoveResult back = moveStudent(h->ctx, graduationMove(MoveDirection::FromGraduates), n(), [&](const QStringList &cuts) {
            asked = cuts;
            return true;
        });
        QCOMPARE(back.outcome, MoveResult::Moved);
        // The first 29 characters of the name end in the blank after "ÇOĞULHAN". That blank is
        // trimmed, so the message shows 28 characters.
        QCOMPARE(asked, QStringList{QStringLiteral("MEZUNKIM1 DOGYERAD (29 karakter): \"%1\" → \"%2\"").arg(place, rtrim(place.left(29)))});
        QCOMPARE(where(), (QList<int>{1, 4, 0, 0}));
        const db::Record r = student();
        // Coming back does not restore an earlier status; the student is still marked M.
        QCOMPARE(r.text(QStringLiteral("OGRSTA")), QStringLiteral("M"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("ALI&07/03/2011&mezisl(OGRSIL1)"));
        h->db->scalar(QStringLiteral("SELECT LOG FROM ogr.DERSALMA1 WHERE ") + ofStudent + QStringLiteral(" AND DKOD = 101"), {}, &log);
        QCOMPARE(log.toString(), QStringLiteral("ALI&07/03/2011&MEZISL(KAYSIL1)"));
        QVariant yaz;
        h->db->scalar(QStringLiteral("SELECT YAZ FROM ogr.DERSALMA1 WHERE ") + ofStudent + QStringLiteral(" AND DKOD = 101"), {}, &yaz);
        QCOMPARE(yaz.toDouble(), 65.0);
    }

    // The rows copied by the database hold every value of the source row (dates, decimals,
    // empty columns), with the audit stamp of the move; back again they are as they were.
    void everyValueMovesForwardAndBack()
    {
        // One value of each kind that a copy could damage: dates, decimals with two places, text
        // containing &, and a null. YAZ is a whole number, so no cut has to be confirmed.
        const QVariantMap values = {{QStringLiteral("KAYITTAR"), QDate(2009, 9, 14)}, {QStringLiteral("TNOTTARIH"), QDate(2010, 1, 30)},
                                    {QStringLiteral("NUMBASNOT"), QVariant(87)}, {QStringLiteral("TNOT"), QVariant::fromValue(Decimal::fromString(QStringLiteral("86.75")))},
                                    {QStringLiteral("NOT4"), QVariant::fromValue(Decimal::fromString(QStringLiteral("3.50")))}, {QStringLiteral("CHAARANOT"), QStringLiteral("K")},
                                    {QStringLiteral("SINIFKOD"), QStringLiteral("A-101")}, {QStringLiteral("YAZ"), 3.0},
                                    {QStringLiteral("TUSR"), QStringLiteral("HOCA&ALI&05/02/2010")}, {QStringLiteral("SUBE"), QVariant()}};
        addCourse(*h, number, 201202, 2010, 1, values);
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'M' WHERE ") + ofStudent).ok());
        auto rowsOf = [&](const QString &table) {
            QList<db::Record> rows;
            db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM %1 WHERE %2 ORDER BY AKTYIL, DONEM, DKOD").arg(table, ofStudent));
            // A new record is made for every row, so no value of the previous row can remain in a
            // column.
            for (db::Record r(h->db->table(table)); cur.next(r).ok(); r = db::Record(h->db->table(table)))
                rows << r;
            return rows;
        };
        // These four columns are written by the move itself, so they are left out of the
        // comparison and checked separately below.
        const QStringList audit = {QStringLiteral("USERNAME"), QStringLiteral("OTARIH"), QStringLiteral("ISLEM"), QStringLiteral("LOG")};
        // A value as text: numbers of either type alike (YAZ is a REAL here, a decimal there).
        auto shown = [](const QVariant &v) {
            if (v.metaType() == QMetaType::fromType<Decimal>())
                return v.value<Decimal>().toString();
            // Binary and whole numbers are brought to Decimal with two places, so the storage type
            // does not decide the result. A null turns into empty text and therefore equals an
            // empty column.
            if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::Int || v.metaType().id() == QMetaType::LongLong)
                return Decimal::fromDouble(v.toDouble(), 2).toString();
            return v.toString();
        };
        auto sameRows = [&](const QList<db::Record> &a, const QList<db::Record> &b) {
            // The sizes must agree first, since the loop uses one index for both lists. A failed
            // check returns from the lambda only.
            QCOMPARE(a.size(), b.size());
            for (int i = 0; i < a.size(); ++i)
                for (const db::Column &col : b[i].table()->columns)
                    if (!audit.contains(col.name))
                        QVERIFY2(shown(a[i].value(col.name)) == shown(b[i].value(col.name)),
                                 qPrintable(QStringLiteral("%1 row %2: %3 / %4").arg(col.name).arg(i).arg(shown(a[i].value(col.name)),
                                                                                                         shown(b[i].value(col.name)))));
        };
        const QList<db::Record> before = rowsOf(QStringLiteral("ogr.DERSALMA1"));
        QCOMPARE(before.size(), 5);
        const MoveResult there = moveStudent(h->ctx, graduationMove(MoveDirection::ToGraduates), n());
        QCOMPARE(there.outcome, MoveResult::Moved);
        QCOMPARE(there.rowsMoved, 5);
        const QList<db::Record> graduate = rowsOf(QStringLiteral("ogr.MEZUNNOT1"));
        sameRows(before, graduate);
        for (const db::Record &g : graduate) {
            QCOMPARE(g.text(QStringLiteral("LOG")), QStringLiteral("ALI&07/03/2011&mezisl(KAYSIL)"));
            QCOMPARE(g.text(QStringLiteral("USERNAME")), QStringLiteral("ALI"));
            QCOMPARE(g.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
            QCOMPARE(g.stamp(), QDateTime(QDate(2011, 3, 7), QTime(10, 15, 30)));
        }
        // Index 3 is the row added above: by year, term and course the order is 101, 102, 201,
        // 202, 203.
        QCOMPARE(graduate[3].value(QStringLiteral("TNOT")).value<Decimal>().toString(), QStringLiteral("86.75"));
        // A column without a value may come back as null or as empty text; both are accepted.
        QVERIFY(graduate[3].value(QStringLiteral("SUBE")).isNull() || graduate[3].text(QStringLiteral("SUBE")).isEmpty());
        QCOMPARE(moveStudent(h->ctx, graduationMove(MoveDirection::FromGraduates), n()).outcome, MoveResult::Moved);
        // Comparing with the rows read at the start, and not with the graduate copy, also finds a
        // loss that happened only on the way back.
        sameRows(before, rowsOf(QStringLiteral("ogr.DERSALMA1")));
        QCOMPARE(where(), (QList<int>{1, 5, 0, 0}));
    }

    // A medical student moves with committee rows, unchanged; the course rows stay.
    void medicalStudentMovesCommitteeRows()
    {
        const QString med = QStringLiteral("20090101001");
        addStudent(*h, med, QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"), QStringLiteral("M"));
        addCourse(*h, med, 101101, 2009, 1);
        db::Record k(h->db->table(QStringLiteral("ogr.KOMNOT1")));
        StudentNumber::parse(med)->into(k);
        k.set(QStringLiteral("AKTYIL"), 2009).set(QStringLiteral("DONEM"), 1).set(QStringLiteral("KOMNO"), 3).set(QStringLiteral("NUMBASNOT"), QStringLiteral("750"))
            .set(QStringLiteral("USERNAME"), QStringLiteral("TIPCI")).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(k).ok());
        // The identity form never moves a medical student.
        QCOMPARE(moveToGraduates(h->ctx, *StudentNumber::parse(med)).outcome, MoveResult::NotLeaving);
        const MoveResult r = moveStudent(h->ctx, graduationMove(MoveDirection::ToGraduates), *StudentNumber::parse(med));
        QCOMPARE(r.outcome, MoveResult::Moved);
        // Only the committee row counts; the student's course row is not part of a medical move.
        QCOMPARE(r.rowsMoved, 1);
        const QString of = QStringLiteral("KAYYIL = 2009 AND BIRKOD = 1 AND BOLKOD = 1 AND SIRNUM = 1");
        QCOMPARE(count(*h, QStringLiteral("ogr.KOMNOT1"), of), 0);
        // USERNAME arrives in a column called USRNAME and still holds TIPCI, not the signed-in
        // ALI, so committee rows get no new stamp of the move.
        QCOMPARE(count(*h, QStringLiteral("ogr.MKOMNOT1"), of + QStringLiteral(" AND USRNAME = 'TIPCI' AND NUMBASNOT = '750'")), 1);
        QCOMPARE(count(*h, QStringLiteral("ogr.DERSALMA1"), of), 1);
        QCOMPARE(count(*h, QStringLiteral("ogr.MEZUNKIM1"), of), 1);
    }
};

// Supplies main() and runs every private slot as a test, with init() and cleanup() around each
// data row. The .moc file is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestKimlikMove)
#include "test_kimlik_move.moc"
