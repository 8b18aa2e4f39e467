// The web pre-registration transfer: the copy into the identity row (birth date from its
// text, preparatory class, siblings and income), special-talent entrants never
// transferred, the documents question and its "Hayır", an existing identity row kept
// unless the user confirms and then changed only in the copied columns, the unit rule
// and the number rule, both placements, the list of students not transferred, generated
// hostile rows, and the window's number entry.

#include "intake_fixture.h"
#include "mutations.h"

#include "engine/update.h"
#include "students/kayit1.h"
#include "students/kayitislem.h"

#include <QLineEdit>
#include <QSet>
#include <QRadioButton>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace intakefixture;

// Checks the transfer of web registrations into ogr.KIMLIK1 together with its document check in
// ogr.KAYITKONTROL. A test seeds a web table, usually through addWeb, queues replies in
// h->ui.answers and runs transferWebRows, mostly through byNumber. It then compares the returned
// outcome, the messages recorded in h->ui and the rows in both tables. Replies are used up in the
// order the questions come, so they must be queued before the run, and h->ui.clear() separates the
// messages of two runs in one test. The last test takes the same path through the window.
class TestKayit1 : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Builds a web row that would transfer without complaint, then lets the caller change it. The
    // number must be one that StudentNumber::parse accepts, because the result is dereferenced
    // unchecked; the key parts are filled from it.
    void addWeb(const char *table, const QString &number, const QString &first, const QString &last, const QVariantMap &more = {})
    {
        db::Record r = rowOf(*h, table);
        StudentNumber::parse(number)->into(r);
        // The identity number is made from the last nine digits, so 20110201001 gives
        // identityNumberOf(110201001), the value the copy test expects.
        r.set(QStringLiteral("OGRNUM"), number).set(QStringLiteral("TCKIMLIKNO"), identityNumberOf(number.right(9).toLongLong()))
            .set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), last).set(QStringLiteral("OGRSTA"), QStringLiteral("K"))
            .set(QStringLiteral("OGRCINS"), QStringLiteral("K")).set(QStringLiteral("OGRSNF"), 1).set(QStringLiteral("YARIYIL"), 1)
            .set(QStringLiteral("DOGTAR"), QStringLiteral("17.05.1992")).set(QStringLiteral("KARDES"), QStringLiteral("31"))
            .set(QStringLiteral("GELIR"), QStringLiteral("4")).set(QStringLiteral("YABDIL2"), QStringLiteral("F"))
            .set(QStringLiteral("BABAADI"), QStringLiteral("ALİ")).set(QStringLiteral("OSSSAY"), QVariant::fromValue(Decimal::fromString(u"301.25")));
        // Applied last so that a test can override any default, even OGRNUM or a single key part,
        // and so make a row that contradicts itself.
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        // A failed check returns from this helper alone; the calling test function goes on to its
        // next statement.
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    db::Record identity(const QString &number, db::Status *st = nullptr)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        const db::Status s = readStudent(h->ctx, *StudentNumber::parse(number), &r);
        if (st)
            *st = s;
        return r;
    }
    // The second member of WebTransfer chooses the way of selecting: 1 here takes one student by
    // number, while the unit tests pass 2 with an empty number. Placement 1 reads ogr.WEBKIM and
    // placement 2 reads ogr.WEBKIM1.
    WebTransferOutcome byNumber(const QString &number, int placement = 1)
    {
        return transferWebRows(h->ctx, WebTransfer{placement, 1, number});
    }
    // The full text of the question, kept in one place because several tests check that it was
    // asked, or that it was not.
    const QString documents = QStringLiteral("ÖĞRENCİNİN EVRAKLARI TAMAMMI? TAMAM İSE EVET'E BASINIZ.");

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        login(*h);
    }
    void cleanup() { h.reset(); }

    void copy_intoNewIdentityRow()
    {
        // Letters stand where the separators usually are, and the text must still be read as day
        // 05, month 09, year 1988.
        addWeb("ogr.WEBKIM", QStringLiteral("20110201001"), QStringLiteral("AYŞE"), QStringLiteral("KAYA"),
               {{QStringLiteral("DOGTAR"), QStringLiteral("05x09y1988")}});
        const WebTransferOutcome o = byNumber(QStringLiteral("20110201001"));
        QCOMPARE(o.transferred, 1);
        // No reply was queued, yet the row is transferred, so the harness answers an unprepared
        // question with yes. The two messages are the question and the closing note.
        QCOMPARE(h->ui.shown.size(), 2);
        QCOMPARE(h->ui.shown[0].text, documents);
        QCOMPARE(h->ui.shown[0].caption, QStringLiteral("Dikkat"));
        QCOMPARE(h->ui.shown[1].text, QStringLiteral("AKTARMA BİTTİ"));
        const db::Record r = identity(QStringLiteral("20110201001"));
        QCOMPARE(r.text(QStringLiteral("OGRADI")), QStringLiteral("AYŞE"));
        QCOMPARE(r.text(QStringLiteral("TCKIMLIKNO")), identityNumberOf(110201001));
        QCOMPARE(r.date(QStringLiteral("DOGTAR")), QDate(1988, 9, 5));
        // KARDES was "31" and only its first digit arrives as the sibling count. The income code
        // on the next line changes column, from GELIR to EKODUR, but not its value.
        QCOMPARE(r.text(QStringLiteral("KARSAY")), QStringLiteral("3"));
        QCOMPARE(r.text(QStringLiteral("EKODUR")), QStringLiteral("4"));
        QCOMPARE(r.text(QStringLiteral("BABAADI")), QStringLiteral("ALİ"));
        QCOMPARE(r.decimal(QStringLiteral("OSSSAY")), Decimal::fromString(u"301.25"));
        QCOMPARE(r.text(QStringLiteral("YABDIL2")), QString()); // not carried over
        QCOMPARE(r.text(QStringLiteral("HAZIRLIK")), QString());
        QCOMPARE(r.decimal(QStringLiteral("OGRSNF")), Decimal(1));
        QCOMPARE(r.text(QStringLiteral("USERNAME")), QStringLiteral("KAYITCI"));
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("E"));
        // The audit text joins the user in lower case, the fixed date and the program with its
        // branch; the second placement writes AKTAR1 in place of AKTAR.
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("kayitci&07/03/2011&KAYIT1(AKTAR)"));
        QVERIFY(r.stamp().isValid());
        // The document check is stored in the same run and carries the number, the user and the
        // first name.
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL"), QStringLiteral("OGRNO = ? AND USRNAME = ? AND OGRADI = ?"),
                       {QStringLiteral("20110201001"), QStringLiteral("KAYITCI"), QStringLiteral("AYŞE")}), 1);
        QCOMPARE(h->ctx.scr.OGRNO, QStringLiteral("20110201001"));

        // Confirmed now: a second transfer asks only about the existing identity row.
        h->ui.clear();
        // One "no" is enough: had the documents been asked about again, that question would be
        // shown[0] and the comparison below would fail.
        h->ui.answers = {false};
        QCOMPARE(byNumber(QStringLiteral("20110201001")).transferred, 0);
        QVERIFY(h->ui.shown[0].text.startsWith(QStringLiteral("20110201001 numaralı öğrencinin kimlik kaydı var.")));
    }

    // HAZIRLIK "E" on the web side becomes "H" in the identity row, and class and half-year become
    // Decimal() although the web row says 1 for both.
    void preparatoryClass()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110201002"), QStringLiteral("BURAK"), QStringLiteral("ÇELİK"),
               {{QStringLiteral("HAZIRLIK"), QStringLiteral("E")}, {QStringLiteral("OGRSNF"), 1}, {QStringLiteral("YARIYIL"), 1}});
        QCOMPARE(byNumber(QStringLiteral("20110201002")).transferred, 1);
        const db::Record r = identity(QStringLiteral("20110201002"));
        QCOMPARE(r.text(QStringLiteral("HAZIRLIK")), QStringLiteral("H"));
        QCOMPARE(r.decimal(QStringLiteral("OGRSNF")), Decimal());
        QCOMPARE(r.decimal(QStringLiteral("YARIYIL")), Decimal());
    }

    // Two ways a birth date can fail: a well-formed date that the calendar lacks, as 2011 is no
    // leap year, and a text in another layout. They get different notes, and the second quotes the
    // text.
    void unreadableBirthDate_transfersWithoutIt_data()
    {
        QTest::addColumn<QString>("dogtar");
        QTest::addColumn<QString>("note");
        QTest::newRow("no such day") << "29/02/2011"
                                     << "20110201003 CEM DEMİR: Doğum Tarihi Alanına Girilen 29/02/2011 Diye Bir Gün Yok... Tarihsiz aktarıldı.";
        QTest::newRow("no date") << "1990-02-03" << "20110201003 CEM DEMİR: doğum tarihi okunamadı (\"1990-02-03\"), tarihsiz aktarıldı";
    }
    void unreadableBirthDate_transfersWithoutIt()
    {
        QFETCH(QString, dogtar);
        QFETCH(QString, note);
        addWeb("ogr.WEBKIM", QStringLiteral("20110201003"), QStringLiteral("CEM"), QStringLiteral("DEMİR"), {{QStringLiteral("DOGTAR"), dogtar}});
        const WebTransferOutcome o = byNumber(QStringLiteral("20110201003"));
        QCOMPARE(o.transferred, 1);
        // A transferred student can appear in notTransferred too: the list also names those who
        // arrived incomplete.
        QCOMPARE(o.notTransferred, QStringList{note});
        // The closing message is built from a heading, the notes and the tally. The missing date
        // does not count as a refusal, so the tally is 1 written and 0 refused.
        QCOMPARE(h->ui.texts().last(), QStringLiteral("Aktarılmayan ya da eksik aktarılan öğrenciler:\n\n") + o.notTransferred.first()
                                           + QStringLiteral("\n\n1 kayıt okundu: 1 yazıldı, 0 atlandı, 0 reddedildi."));
        // The column has to be null, not a substitute date.
        QVERIFY(identity(QStringLiteral("20110201003")).value(QStringLiteral("DOGTAR")).isNull());
    }

    // Both students are turned away by their department, taken from the number: 05/03 is a
    // special-talent one and 05/09 does not exist in the fixture.
    void specialTalent_neverTransferred()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110503001"), QStringLiteral("DENİZ"), QStringLiteral("ER"));
        addWeb("ogr.WEBKIM", QStringLiteral("20110509001"), QStringLiteral("EDA"), QStringLiteral("AK")); // no such department
        const WebTransferOutcome o = byNumber(QStringLiteral("20110503001"));
        QCOMPARE(o.transferred, 0);
        QCOMPARE(o.notTransferred, QStringList{QStringLiteral("20110503001 DENİZ ER: özel yetenek öğrencisi, aktarılmaz")});
        QCOMPARE(byNumber(QStringLiteral("20110509001")).notTransferred, QStringList{QStringLiteral("20110509001 EDA AK: bölümü yok")});
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 0);
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL")), 0);
        // The department is judged before the documents question, so the user is not asked about a
        // student who cannot be transferred.
        QVERIFY(!h->ui.texts().contains(documents));
    }

    // A "no" must leave no trace, or the next run would take the documents as confirmed and skip
    // the question.
    void documentsNotComplete_leavesBothTables()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110201004"), QStringLiteral("FUAT"), QStringLiteral("BAL"));
        h->ui.answers = {false};
        const WebTransferOutcome o = byNumber(QStringLiteral("20110201004"));
        QCOMPARE(o.notTransferred, QStringList{QStringLiteral("20110201004 FUAT BAL: evrakları tamamlanmadı")});
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 0);
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL")), 0);
        // Drops the messages of the first run so that shown[0] is the first one of the second run.
        // With no reply queued the answer is now yes.
        h->ui.clear();
        QCOMPARE(byNumber(QStringLiteral("20110201004")).transferred, 1); // asked again
        QCOMPARE(h->ui.shown[0].text, documents);
    }

    // Runs the same student twice against an identity row entered beforehand, first declining and
    // then accepting the change.
    void existingIdentity_keptUnlessConfirmed()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110201005"), QStringLiteral("GÜL"), QStringLiteral("SU"));
        db::Record old(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(QStringLiteral("20110201005"))->into(old);
        // The first name differs from the web row to show whether it is overwritten. EPOSTA and
        // OSURE are not among the copied columns and must survive.
        old.set(QStringLiteral("OGRADI"), QStringLiteral("GÜLSÜM")).set(QStringLiteral("EPOSTA"), QStringLiteral("gul@ornek.edu"))
            .set(QStringLiteral("OSURE"), QVariant::fromValue(Decimal(2))).set(QStringLiteral("LOG"), QStringLiteral("eski"));
        QVERIFY(h->db->insert(old).ok());

        h->ui.answers = {true, false}; // documents complete, but keep the identity row
        WebTransferOutcome o = byNumber(QStringLiteral("20110201005"));
        QCOMPARE(o.notTransferred, QStringList{QStringLiteral("20110201005 GÜL SU: kimlik kaydı var, değiştirilmedi")});
        // Compares the whole record, so a change in any column, the audit ones included, would
        // show.
        QCOMPARE(identity(QStringLiteral("20110201005")), old);
        // The documents were confirmed in this run, but the refusal to change the identity row
        // leaves that confirmation unsaved as well.
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL")), 0);

        // Two replies are needed again, because the declined run stored no document check.
        h->ui.answers = {true, true};
        o = byNumber(QStringLiteral("20110201005"));
        QCOMPARE(o.transferred, 1);
        const db::Record r = identity(QStringLiteral("20110201005"));
        QCOMPARE(r.text(QStringLiteral("OGRADI")), QStringLiteral("GÜL"));
        QCOMPARE(r.text(QStringLiteral("EPOSTA")), QStringLiteral("gul@ornek.edu"));
        QCOMPARE(r.decimal(QStringLiteral("OSURE")), Decimal(2));
        // An existing row is stamped "D", where the newly added one in the copy test has "E".
        QCOMPARE(r.text(QStringLiteral("ISLEM")), QStringLiteral("D"));
        QCOMPARE(r.text(QStringLiteral("LOG")), QStringLiteral("kayitci&07/03/2011&KAYIT1(AKTAR)"));
    }

    // The quote case has eleven characters like a proper number, 20110201'01, so length alone
    // would let it pass. The ten-digit case has proper characters but is one short.
    void numberRule_data()
    {
        QTest::addColumn<QString>("number");
        QTest::newRow("empty") << QString();
        QTest::newRow("ten digits") << QStringLiteral("2011020100");
        QTest::newRow("hostile") << QStringLiteral("1 OR 1=1");
        QTest::newRow("quote") << QStringLiteral("20110201'01");
    }
    void numberRule()
    {
        QFETCH(QString, number);
        // A transferable row is present, so an empty identity table afterwards is due to the
        // refusal and not to a lack of data.
        addWeb("ogr.WEBKIM", QStringLiteral("20110201006"), QStringLiteral("HAKAN"), QStringLiteral("UZ"));
        const WebTransferOutcome o = byNumber(number);
        // refused tells a request turned down as a whole from a run that merely transferred
        // nobody. The single message shows that neither the documents question nor the closing
        // note appeared.
        QVERIFY(o.refused);
        QCOMPARE(h->ui.texts(), QStringList{studentNumberMessage()});
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 0);
    }

    void unitRule_byNumber()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110201007"), QStringLiteral("IŞIL"), QStringLiteral("TAN"));
        // The digits after the year are the unit: 2011 02 01 007 belongs to unit 2, and the user
        // is logged in to unit 5.
        login(*h, 5);
        const WebTransferOutcome o = byNumber(QStringLiteral("20110201007"));
        QVERIFY(o.refused);
        // The expected text is built from the same context after the login, so it follows the user
        // in force during the transfer.
        QCOMPARE(h->ui.texts(), QStringList{studentRefusal(h->ctx)});
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 0);
    }

    // Units are read from the numbers: two of the students are in 02 and one in 05, and a user of
    // unit 2 must get just the first two.
    void byUnit_transfersTheUsersUnit()
    {
        addWeb("ogr.WEBKIM", QStringLiteral("20110201010"), QStringLiteral("JALE"), QStringLiteral("AY"));
        addWeb("ogr.WEBKIM", QStringLiteral("20110202011"), QStringLiteral("KAAN"), QStringLiteral("ÖZ"));
        addWeb("ogr.WEBKIM", QStringLiteral("20110501012"), QStringLiteral("LALE"), QStringLiteral("İNCE"));
        // A confirmed student is not asked about his documents again.
        db::Record k(h->db->table(QStringLiteral("ogr.KAYITKONTROL")));
        k.set(QStringLiteral("OGRNO"), QStringLiteral("20110202011")).set(QStringLiteral("USRNAME"), QStringLiteral("ESKI"));
        QVERIFY(h->db->insert(k).ok());
        login(*h, 2);
        const WebTransferOutcome o = transferWebRows(h->ctx, WebTransfer{1, 2, QString()});
        QCOMPARE(o.transferred, 2);
        // One documents question for two students: it is for the first, since the second already
        // has a row in KAYITKONTROL.
        QCOMPARE(h->ui.texts(), (QStringList{documents, QStringLiteral("AKTARMA BİTTİ")}));
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("BIRKOD = 2")), 2);
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1"), QStringLiteral("BIRKOD = 5")), 0);
        // Two rows under KAYITCI means that the student confirmed earlier by ESKI is recorded
        // under the present user too, although no question was asked.
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL"), QStringLiteral("USRNAME = 'KAYITCI'")), 2);
        // A user of every unit selects nothing by unit.
        login(*h, 0);
        h->ui.clear();
        // The run is not refused; it finds no rows and ends with the closing note alone.
        QCOMPARE(transferWebRows(h->ctx, WebTransfer{1, 2, QString()}).transferred, 0);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("AKTARMA BİTTİ")});
    }

    // A web row holding a value the identity row cannot take as it stands is refused, named
    // by its number, column and value; nothing of it is written and the other rows go on.
    // The answer counts every row read.
    void hostileWebRow_refusedAndNamed_data()
    {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("refusal");
        const QString where = QStringLiteral("20110201041 numaralı web kaydı, ");
        QTest::newRow("line feed in the first name") << QVariantMap{{QStringLiteral("OGRADI"), QStringLiteral("AY\nŞE")}}
                                                     << where + QStringLiteral("OGRADI: \"AY<0A>ŞE\" 3. karakteri bir kontrol karakteri (0A)");
        QTest::newRow("tab in the address") << QVariantMap{{QStringLiteral("MEMADR1"), QStringLiteral("ATA\tCAD")}}
                                            << where + QStringLiteral("MEMADR1: \"ATA<09>CAD\" 4. karakteri bir kontrol karakteri (09)");
        // Only the first digit of KARDES is carried over, yet the text is checked in full, so a
        // bad second character refuses the row.
        QTest::newRow("DEL in the siblings") << QVariantMap{{QStringLiteral("KARDES"), QStringLiteral("3\x7f")}}
                                             << where + QStringLiteral("KARDES: \"3<7F>\" 2. karakteri bir kontrol karakteri (7F)");
        // The refusal opens with the altered OGRNUM instead of the shared prefix, because a row is
        // named by the number it claims.
        QTest::newRow("letter in the number") << QVariantMap{{QStringLiteral("OGRNUM"), QStringLiteral("2011020104A")}}
                                              << QStringLiteral("2011020104A numaralı web kaydı, OGRNUM: \"2011020104A\" 11 rakam olmalı");
        // OGRNUM stays correct and only the sequence changes. The parts 2011, 02, 01 and 1000 join
        // to the twelve digits 201102011000, which no longer agree with the eleven-digit number.
        QTest::newRow("sequence of four digits") << QVariantMap{{QStringLiteral("SIRNUM"), 1000}}
                                                 << where + QStringLiteral("KAYYIL, BIRKOD, BOLKOD, SIRNUM: \"201102011000\" numaranın parçaları değil");
        // The override character has no visible shape of its own, so the refusal has to print its
        // code for the user to find it.
        QTest::newRow("right-to-left override in the first name") << QVariantMap{{QStringLiteral("OGRADI"), QStringLiteral("AY\u202EŞE")}}
                                                                  << where + QStringLiteral("OGRADI: \"AY<202E>ŞE\" 3. karakteri görünmeyen bir biçim ya da yön karakteri (202E)");
        QTest::newRow("line separator in the father's name") << QVariantMap{{QStringLiteral("BABAADI"), QStringLiteral("ALİ\u2028")}}
                                                             << where + QStringLiteral("BABAADI: \"ALİ<2028>\" 4. karakteri bir satır ya da paragraf ayırıcı (2028)");
        // SQLite keeps a text in a number column as the web side wrote it; PostgreSQL refuses
        // to store it at all.
        QTest::newRow("a score written with a comma") << QVariantMap{{QStringLiteral("OSSSAY"), QStringLiteral("412,500")}}
                                                      << where + QStringLiteral("OSSSAY: \"412,500\" bir sayı değil");
        QTest::newRow("a year written with a comma") << QVariantMap{{QStringLiteral("MEZYIL"), QStringLiteral("2,010")}}
                                                     << where + QStringLiteral("MEZYIL: \"2,010\" bir sayı değil");
    }
    void hostileWebRow_refusedAndNamed()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QString, refusal);
        // The number cases are recognised by the wording of their refusal. On PostgreSQL the test
        // stops at the insert, which must fail with DriverError, as there is then no row to
        // transfer.
        if (h->db->engine() == db::Engine::PostgreSQL && refusal.contains(u"bir sayı değil")) {
            db::Record r = rowOf(*h, "ogr.WEBKIM");
            StudentNumber::parse(QStringLiteral("20110201041"))->into(r);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                r.set(it.key(), it.value());
            testkit::ExpectedFaults heard;
            QCOMPARE(h->db->insert(r).code, int(db::DriverError));
            return;
        }
        addWeb("ogr.WEBKIM", QStringLiteral("20110201041"), QStringLiteral("AYŞE"), QStringLiteral("KAR"), values);
        // A good neighbour in the same unit, to show that the refusal of the first row does not
        // end the run.
        addWeb("ogr.WEBKIM", QStringLiteral("20110201042"), QStringLiteral("BORA"), QStringLiteral("KAR"));
        login(*h, 2);
        const WebTransferOutcome o = transferWebRows(h->ctx, WebTransfer{1, 2, QString()});
        QCOMPARE(o.transferred, 1);
        QCOMPARE(o.account.refused(), QStringList{refusal});
        // The refusal reaches the user's list word for word, the same text the account keeps.
        QCOMPARE(o.notTransferred, QStringList{refusal});
        // Two rows read, one written and one refused: the account balances when every row read has
        // ended in one of its groups.
        QCOMPARE(o.account.readCount(), 2);
        QVERIFY(o.account.balanced());
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 1);
        // The one row left is the good neighbour's, so a refused student gets no document check
        // either.
        QCOMPARE(count(*h, QStringLiteral("ogr.KAYITKONTROL")), 1);
        QCOMPARE(identity(QStringLiteral("20110201042")).text(QStringLiteral("OGRADI")), QStringLiteral("BORA"));
        QCOMPARE(h->ui.texts().last(), QStringLiteral("Aktarılmayan ya da eksik aktarılan öğrenciler:\n\n") + refusal
                                           + QStringLiteral("\n\n2 kayıt okundu: 1 yazıldı, 0 atlandı, 1 reddedildi."));
    }

    // A few hundred generated rows, each a good row with one value changed (seeded: a
    // failing case names its seed and case), transferred by one run: a row that must be
    // refused is named by its number and the changed column and leaves nothing behind; one
    // that must pass is stored exactly as the web gave it; the answer counts every row.
    void generatedWebRows()
    {
        const db::TableDef *web = h->db->table(QStringLiteral("ogr.WEBKIM"));
        const db::TableDef *identityTable = h->db->table(QStringLiteral("ogr.KIMLIK1"));
        const db::TableDef *control = h->db->table(QStringLiteral("ogr.KAYITKONTROL"));
        using testkit::Field;
        // Describes a column that is copied under its own name. The limits come from the identity
        // column and the web column together, and the smaller width counts where KAYITKONTROL has
        // the column too, because a value must fit both targets.
        const auto copied = [&](const char *name) {
            const QString col = QString::fromLatin1(name);
            Field f = Field::of(*identityTable->column(col), web->column(col));
            if (control->hasColumn(col)) // the names go into the document check's row too
                f.width = std::min(f.width, control->column(col)->textWidth());
            return f;
        };
        // OGRNUM is described apart from the copied columns since it follows the number rule and
        // must agree with the key parts.
        QList<Field> fields = {Field::number(QStringLiteral("OGRNUM"), web->column(QStringLiteral("OGRNUM")))};
        for (const char *name : {"OGRADI", "OGRSOY", "BABAADI", "ANAADI", "MEZOKUL", "MEMADR1", "MEMADR2", "MEMTLF", "SERINO", "CUZNO",
                                 "DOGYER", "OGRCINS", "KANGRB", "OKULKODU", "GIRBOLKOD", "KONTTUR", "YTURU", "OSSSAY", "YPUANI",
                                 "MEZYIL", "BOLTER", "OGRSNF"})
            fields << copied(name);
        fields << copied("TCKIMLIKNO").onlyControls();
        // GELIR is not built with copied() because it lands in a column of another name, EKODUR;
        // the stored lambda below makes the same turn.
        fields << Field::text(QStringLiteral("GELIR"), 1, web->column(QStringLiteral("GELIR")));
        // These three are marked notKept() because the identity row holds something derived from
        // them, as "31" turns into "3", so comparing the text would report false faults.
        for (const char *name : {"KARDES", "DOGTAR", "HAZIRLIK"}) // read for what they say, not copied
            fields << Field::text(QString::fromLatin1(name), 10, web->column(QString::fromLatin1(name))).onlyControls().notKept();

        // A constant seed makes the same rows come up in each run, so a reported case can be
        // repeated. The last argument is true for SQLite, the engine that can hold text in a
        // number column.
        testkit::Mutations gen(72011, fields, h->db->engine() == db::Engine::SQLite);
        QList<testkit::Mutant> rows;
        QStringList numbers; // each row's own number, whatever its OGRNUM says
        {
            // The block closes the seeding transaction before the transfer begins, so the run
            // under test reads committed rows.
            db::Transaction tx(*h->db);
            QVERIFY(tx.begin().ok());
            for (int i = 0; i < 300; ++i) {
                // Pads the sequence to three digits: i = 0 gives 20110201001 and i = 299 gives
                // 20110201300, all in unit 2 and all different.
                const QString number = QStringLiteral("20110201%1").arg(i + 1, 3, 10, QLatin1Char('0'));
                // Values are given as text even for number columns, so that the generator can
                // alter any of them in the same way.
                const QVariantMap good = {
                    {QStringLiteral("OGRNUM"), number}, {QStringLiteral("TCKIMLIKNO"), identityNumberOf(110201000 + i)},
                    {QStringLiteral("OGRADI"), QStringLiteral("AYŞE")}, {QStringLiteral("OGRSOY"), QStringLiteral("ÇELİK")},
                    {QStringLiteral("BABAADI"), QStringLiteral("İSMAİL")}, {QStringLiteral("ANAADI"), QStringLiteral("GÜLÜMSER")},
                    {QStringLiteral("MEZOKUL"), QStringLiteral("ANKARA FEN LİSESİ")}, {QStringLiteral("MEMADR1"), QStringLiteral("ATATÜRK BLV. 12/4")},
                    {QStringLiteral("MEMADR2"), QStringLiteral("ÇANKAYA")}, {QStringLiteral("MEMTLF"), QStringLiteral("03124445566")},
                    {QStringLiteral("SERINO"), QStringLiteral("A12")}, {QStringLiteral("CUZNO"), QStringLiteral("123456")},
                    {QStringLiteral("DOGYER"), QStringLiteral("0601")}, {QStringLiteral("OGRCINS"), QStringLiteral("K")},
                    {QStringLiteral("KANGRB"), QStringLiteral("A")}, {QStringLiteral("OKULKODU"), QStringLiteral("123456")},
                    {QStringLiteral("GIRBOLKOD"), QStringLiteral("1020110")}, {QStringLiteral("KONTTUR"), QStringLiteral("GENEL")},
                    {QStringLiteral("YTURU"), QStringLiteral("S")}, {QStringLiteral("OSSSAY"), QStringLiteral("301.25")},
                    {QStringLiteral("YPUANI"), QStringLiteral("412.345")}, {QStringLiteral("MEZYIL"), QStringLiteral("2010")},
                    {QStringLiteral("BOLTER"), QStringLiteral("1")}, {QStringLiteral("OGRSNF"), QStringLiteral("1")},
                    {QStringLiteral("GELIR"), QStringLiteral("4")}, {QStringLiteral("KARDES"), QStringLiteral("31")},
                    {QStringLiteral("DOGTAR"), QStringLiteral("17.05.1992")}, {QStringLiteral("HAZIRLIK"), QString()}};
                const testkit::Mutant m = gen.next(good);
                db::Record r(web);
                // The key parts come from the row's own number and not from the altered OGRNUM.
                // Rows stay distinct that way, and a changed OGRNUM contradicts its parts, which
                // the transfer has to notice.
                StudentNumber::parse(number)->into(r);
                r.set(QStringLiteral("OGRSTA"), QStringLiteral("K")).set(QStringLiteral("YARIYIL"), 1);
                for (auto it = m.values.cbegin(); it != m.values.cend(); ++it)
                    r.set(it.key(), it.value());
                const db::Status st = h->db->insert(r);
                // The label goes into the message because a failed insert here means an unusable
                // case, which has to be traced to its generator step.
                QVERIFY2(st.ok(), qPrintable(m.label() + QStringLiteral(": ") + st.text));
                rows << m;
                numbers << number;
            }
            QVERIFY(tx.commit().ok());
        }
        login(*h, 2);
        const WebTransferOutcome o = transferWebRows(h->ctx, WebTransfer{1, 2, QString()});

        // Read once and keyed by the number rebuilt from the stored key parts, so each case can be
        // looked up without a query of its own.
        QHash<QString, db::Record> identities;
        {
            db::Record r(identityTable);
            db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.KIMLIK1"));
            while (cur.next(r).ok())
                identities.insert(StudentNumber::fromRecord(r).text(), r);
        }
        QSet<QString> confirmed;
        {
            db::Cursor cur = h->db->query(QStringLiteral("SELECT OGRNO FROM ogr.KAYITKONTROL"));
            // Trimmed so that a blank-padded column still matches the plain number.
            while (cur.next().ok())
                confirmed << cur.value(0).toString().trimmed();
        }
        const auto numberOf = [&](const testkit::Mutant &m) { return numbers.at(m.index); };
        // Gives the opening a refusal must have. It uses the OGRNUM as altered, without trailing
        // blanks and with unseen characters made visible, since that is how the transfer names the
        // row.
        const auto named = [&](const testkit::Mutant &m) {
            const QString shownNumber = intake::shown(rtrim(m.values.value(QStringLiteral("OGRNUM")).toString()));
            return QStringLiteral("%1 numaralı web kaydı, %2:").arg(shownNumber, m.field);
        };
        // Tells what a row left behind: nothing at all, the stored value, or a marker when only
        // the document check exists. The marker keeps a half-written row from passing as an
        // untouched one.
        const auto stored = [&](const testkit::Mutant &m) -> std::optional<QString> {
            const QString number = numberOf(m);
            if (!identities.contains(number))
                return confirmed.contains(number) ? std::optional<QString>(QStringLiteral("<only the document check>")) : std::nullopt;
            const db::Record &r = identities[number];
            // An empty text says that the row is there but its value is not to be compared.
            if (!m.kept)
                return QString();
            // The number is rebuilt from the key parts of the identity row, which is where the
            // transfer puts it.
            if (m.field == u"OGRNUM")
                return StudentNumber::fromRecord(r).text();
            return r.text(m.field == u"GELIR" ? QStringLiteral("EKODUR") : m.field);
        };
        const QStringList faults = testkit::judge(rows, o.account.refused(), named, stored);
        // Prints the number of faults but lists at most 20, so that one broken rule does not flood
        // the output.
        QVERIFY2(faults.isEmpty(), qPrintable(QString::number(faults.size()) + QStringLiteral(" faults:\n") + faults.mid(0, 20).join(QLatin1Char('\n'))));
        QCOMPARE(o.account.readCount(), int(rows.size()));
        QVERIFY2(o.account.balanced(), qPrintable(o.account.counts()));
        // No student here has an identity row and the questions are answered with yes, so nothing
        // may be skipped: a row is either written or refused.
        QCOMPARE(o.account.passedOverCount(), 0);
        QCOMPARE(o.transferred, o.account.writtenCount());
        // The identity table was empty before the run, so its size must equal the number of rows
        // reported as written.
        QCOMPARE(int(identities.size()), o.account.writtenCount());
    }

    // The row exists in ogr.WEBKIM1 alone. Placement 1 must not find it, and placement 2 transfers
    // it and notes AKTAR1 in the audit text.
    void secondPlacement()
    {
        addWeb("ogr.WEBKIM1", QStringLiteral("20110201020"), QStringLiteral("MERT"), QStringLiteral("EK"));
        QCOMPARE(byNumber(QStringLiteral("20110201020"), 1).transferred, 0);
        QCOMPARE(byNumber(QStringLiteral("20110201020"), 2).transferred, 1);
        QCOMPARE(identity(QStringLiteral("20110201020")).text(QStringLiteral("LOG")), QStringLiteral("kayitci&07/03/2011&KAYIT1(AKTAR1)"));
        QVERIFY(!webStudent(h->ctx, 1, QStringLiteral("20110201020")));
        // The web row can still be read after its transfer, so the transfer copies it and does not
        // remove it.
        QCOMPARE(webStudent(h->ctx, 2, QStringLiteral("20110201020"))->OGRADI, QStringLiteral("MERT"));
    }

    void window_showsAndTransfers()
    {
        // A first name of fourteen letters, to see that the window shows it uncut.
        addWeb("ogr.WEBKIM1", QStringLiteral("20110201030"), QStringLiteral("NURCANNURCANNU"), QStringLiteral("YILDIZ"));
        h->ui.handlers[QStringLiteral("AKTAREKRAN")] = [&](QDialog *d) {
            // The check macros leave with a plain return, which does not compile in a lambda that
            // returns int. The inner lambda returns void, and after a failed check the outer one
            // still gives the dialog its result.
            [&] {
                QVERIFY(find<QRadioButton>(d, QStringLiteral("SCR:TIP:1"))->isChecked());
                QVERIFY(find<QRadioButton>(d, QStringLiteral("SCR:AKTAR:1"))->isChecked());
                // The placement has to be chosen before the number is entered, because the number
                // is looked up in the table of the chosen placement.
                find<QRadioButton>(d, QStringLiteral("SCR:TIP:2"))->click();
                retype(d, QStringLiteral("SCR:OGRNO"), QStringLiteral("20110201030"));
                // Emitted by hand to start the lookup that fills the identity number and name, as
                // leaving the field would do.
                Q_EMIT find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->editingFinished();
                QCOMPARE(find<QLineEdit>(d, QStringLiteral("SCR:TCKIMLIKNO"))->text(), identityNumberOf(110201030));
                QCOMPARE(find<QLineEdit>(d, QStringLiteral("SCR:OGRADI"))->text(), QStringLiteral("NURCANNURCANNU"));
                QVERIFY(click(d, QStringLiteral("KABUL")));
            }();
            // The dialog ends as rejected and the student is transferred all the same: the work is
            // done by the KABUL button while the window is open, not by the dialog's result.
            return int(QDialog::Rejected);
        };
        KAYIT1(h->ctx);
        QCOMPARE(h->ui.texts(), (QStringList{documents, QStringLiteral("AKTARMA BİTTİ")}));
        // The chosen placement remains in the shared screen fields after the window has closed.
        QCOMPARE(h->ctx.scr.TIP, QStringLiteral("2"));
        QCOMPARE(count(*h, QStringLiteral("ogr.KIMLIK1")), 1);
    }
};

QTEST_MAIN(TestKayit1)
#include "test_kayit1.moc"
