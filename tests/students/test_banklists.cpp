// The bank fee files byte for byte: the header, both kinds of detail line, Turkish letters
// in code page 1254, the count and total of exactly the lines written, the empty
// selection, the students left out, the unit rule and a failed write.

#include "fees_fixture.h"
#include "students/banklists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::testkit;
using ogris::students::bank::Kind;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

QByteArray lines(const QStringList &l)
{
    QByteArray b;
    for (const QString &s : l) {
        b += textfile::encodeCp1254(s.leftJustified(70));
        b += "\r\n";
    }
    return b;
}

QString P(const QString &s, int n) { return s.leftJustified(n, QLatin1Char(' '), true); }

report::Values values(int kind, int year, const QString &date, int unit = 0)
{
    return {{QStringLiteral("SCR:DOK"), kind}, {QStringLiteral("SCR:AKTYIL"), year}, {QStringLiteral("SCR:TAHTAR"), date},
            {QStringLiteral("SCR:BIRKOD"), unit}};
}

bool addPlacement(db::Database &db, const QString &table, const QString &no, const QString &first, const QString &last,
                  const QString &katkredur)
{
    const auto n = StudentNumber::parse(no);
    return feetest::add(db, table,
                        {{QStringLiteral("KAYYIL"), n->KAYYIL}, {QStringLiteral("BIRKOD"), n->BIRKOD}, {QStringLiteral("BOLKOD"), n->BOLKOD},
                         {QStringLiteral("SIRNUM"), n->SIRNUM}, {QStringLiteral("KADI"), first}, {QStringLiteral("KSOY"), last},
                         {QStringLiteral("KATKREDUR"), katkredur}})
        .ok();
}

} // namespace

class TestBankLists : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    std::unique_ptr<QTemporaryDir> bankDir, exportDir;

    QString bankFile(const QString &name) { return bankDir->filePath(name); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(feetest::build(*h->db));
        bankDir = std::make_unique<QTemporaryDir>();
        exportDir = std::make_unique<QTemporaryDir>();
        h->ctx.settings.bankFolder = bankDir->path();
        h->ctx.settings.exportFolder = exportDir->path();
        h->ctx.kul.USERNAME = QStringLiteral("MALI");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.kul.BIRKODU = 0;
        h->ctx.scr.AKTYIL = 2011;
        using feetest::StudentSpec;
        QVERIFY(feetest::addStudent(*h->db, StudentSpec{QStringLiteral("20070401001"), QStringLiteral("ŞÜKRÜ İLKNUR ÇAĞ"),
                                                        QStringLiteral("ÖZGÜLĞIŞIKÇIOĞLU"), QStringLiteral("D")}));
        QVERIFY(feetest::addStudent(*h->db, StudentSpec{QStringLiteral("20100402001"), QStringLiteral("ECE"), QStringLiteral("GÜL")}));
        QVERIFY(feetest::addStudent(*h->db, StudentSpec{QStringLiteral("20100409001"), QStringLiteral("NUR"), QStringLiteral("AY")}));
        QVERIFY(feetest::addStudent(*h->db, StudentSpec{QStringLiteral("20100101001"), QStringLiteral("TIP"), QStringLiteral("ÖĞR")}));
        QVERIFY(feetest::addStudent(*h->db, StudentSpec{QStringLiteral("20090401005"), QStringLiteral("MEZ"), QStringLiteral("UN"), QStringLiteral("M")}));
    }
    void cleanup() { h.reset(); }

    // Current students of unit 4: the lines of the students with a fee, the header from
    // exactly those lines, where the file went, the student without a department row named
    // in one message; the printed rows numbered one by one and counted once.
    void contributionCurrentStudents()
    {
        report::Outcome outcome;
        const report::Document doc =
            report::buildReport(h->ctx, students::katkilstDef(), values(2, 2011, QStringLiteral("999999")), nullptr, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2"}));
        QCOMPARE(h->ctx.printRange.I, 2);
        // 20070401001: limit year, not first term, never frozen: 100 + 1.5 x 1000 + 110 + 1.5 x 1200.50.
        // 20100402001: evening: 2000.25 with the evening code.
        QCOMPARE(readAll(bankFile(QStringLiteral("blrkatki.txt"))),
                 lines({QStringLiteral("040999999") + QStringLiteral("00000002") + QStringLiteral("00000000000551100"),
                        QStringLiteral("000020070401001") + QStringLiteral("ŞÜKRÜ İLKNUR Ç") + QStringLiteral("ÖZGÜLĞIŞIKÇIOĞLU")
                            + QStringLiteral("0004014102") + QStringLiteral("000000000351075"),
                        QStringLiteral("000020100402001") + P(QStringLiteral("ECE"), 14) + P(QStringLiteral("GÜL"), 16)
                            + QStringLiteral("0004024202") + QStringLiteral("000000000200025")}));
        QCOMPARE(h->ui.texts(), (QStringList{bankFile(QStringLiteral("blrkatki.txt")) + QStringLiteral(" dosyasına 2 kayıt yazıldı."),
                                             QStringLiteral("Listeye alınmayan öğrenciler:\n20100409001 NUR AY: Bölüm kaydı bulunamadı")}));
    }

    // Nothing to list: the header alone with a zero count and total.
    void emptySelection()
    {
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1")).ok());
        report::buildReport(h->ctx, students::katkilstDef(), values(2, 2011, QStringLiteral("110915")));
        QCOMPARE(readAll(bankFile(QStringLiteral("blrkatki.txt"))), lines({QStringLiteral("040110915") + QString(25, QLatin1Char('0'))}));
        QCOMPARE(h->ui.texts(), QStringList{bankFile(QStringLiteral("blrkatki.txt")) + QStringLiteral(" dosyasına 0 kayıt yazıldı.")});
    }

    // The collection date as typed: six digits stand as they are, a full date is the same
    // date in six digits (never its first six characters), a text that is no date is
    // refused naming the field and writes no file.
    void collectionDateAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("header"); // empty: refused
        QTest::newRow("six digits") << QStringLiteral("120905") << QStringLiteral("040120905");
        QTest::newRow("eight digits") << QStringLiteral("20120905") << QStringLiteral("040120905");
        QTest::newRow("dotted") << QStringLiteral("05.09.2012") << QStringLiteral("040120905");
        QTest::newRow("slashed") << QStringLiteral("5/9/2012") << QStringLiteral("040120905");
        QTest::newRow("no such day") << QStringLiteral("20120231") << QString();
        QTest::newRow("last century") << QStringLiteral("19991231") << QString();
        QTest::newRow("seven digits") << QStringLiteral("2012095") << QString();
        QTest::newRow("words") << QStringLiteral("EYLÜL") << QString();
    }
    void collectionDateAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(QString, header);
        QVERIFY(h->db->exec(QStringLiteral("DELETE FROM ogr.KIMLIK1")).ok());
        const report::ReportDef def = students::katkilstDef();
        const report::Values v = values(2, 2011, typed);
        QString focus;
        const QString refusal = def.hooks.check(h->ctx, v, &focus);
        if (header.isEmpty()) {
            QVERIFY(refusal.startsWith(QStringLiteral("Tahsilat Tarihi ")));
            QCOMPARE(focus, QStringLiteral("SCR:TAHTAR"));
            return;
        }
        QCOMPARE(refusal, QString());
        report::buildReport(h->ctx, def, v);
        QCOMPARE(readAll(bankFile(QStringLiteral("blrkatki.txt"))), lines({header + QString(25, QLatin1Char('0'))}));
    }

    // A user of another unit than 0 or 4 gets the unit message and no file; a unit-4 user
    // gets the file.
    void unitRule()
    {
        h->ctx.kul.BIRKODU = 10;
        report::Outcome outcome;
        QString refusal;
        report::buildReport(h->ctx, students::katkilstDef(), values(2, 2011, QStringLiteral("999999")), nullptr, {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QCOMPARE(refusal, QStringLiteral("Birim Koduna Dikkat Ediniz"));
        QVERIFY(!QFile::exists(bankFile(QStringLiteral("blrkatki.txt"))));
        h->ctx.kul.BIRKODU = 4;
        report::buildReport(h->ctx, students::katkilstDef(), values(2, 2011, QStringLiteral("999999")), nullptr, {}, &outcome);
        QCOMPARE(outcome, report::Outcome::Built);
        QVERIFY(QFile::exists(bankFile(QStringLiteral("blrkatki.txt"))));
    }

    // Newly placed students of the working year: day "7000", evening by unit, the loan
    // wish; an evening student of a unit without a code and rows of other years left out.
    void contributionNewStudents()
    {
        const QString t = QStringLiteral("ogr.ORCLOSYM1");
        QVERIFY(addPlacement(*h->db, t, QStringLiteral("20110401001"), QStringLiteral("ALİ"), QStringLiteral("ÖZ"), QStringLiteral("2")));
        QVERIFY(addPlacement(*h->db, t, QStringLiteral("20110401002"), QStringLiteral("VELİ"), QStringLiteral("UÇ"), QStringLiteral("1")));
        QVERIFY(addPlacement(*h->db, t, QStringLiteral("20110402001"), QStringLiteral("İÖ"), QStringLiteral("DÖRT"), QStringLiteral("2")));
        QVERIFY(addPlacement(*h->db, t, QStringLiteral("20111201001"), QStringLiteral("MYO"), QStringLiteral("AKŞAM"), QStringLiteral("2")));
        QVERIFY(addPlacement(*h->db, t, QStringLiteral("20100401001"), QStringLiteral("ESKİ"), QStringLiteral("YIL"), QStringLiteral("2")));
        report::buildReport(h->ctx, students::katkilstDef(), values(1, 2011, QStringLiteral("110901")));
        QCOMPARE(readAll(bankFile(QStringLiteral("yenikatki.txt"))),
                 lines({QStringLiteral("040110901") + QStringLiteral("00000003") + QStringLiteral("00000000000200000"),
                        QStringLiteral("000020110401001") + P(QStringLiteral("ALİ"), 14) + P(QStringLiteral("ÖZ"), 16)
                            + QStringLiteral("0004017000") + QStringLiteral("000000000110000"),
                        QStringLiteral("000020110401002") + P(QStringLiteral("VELİ"), 14) + P(QStringLiteral("UÇ"), 16)
                            + QStringLiteral("0004017000") + QStringLiteral("000000000010000"),
                        QStringLiteral("000020111201001") + P(QStringLiteral("MYO"), 14) + P(QStringLiteral("AKŞAM"), 16)
                            + QStringLiteral("0012017801") + QStringLiteral("000000000080000")}));
        QCOMPARE(h->ui.texts(), (QStringList{bankFile(QStringLiteral("yenikatki.txt")) + QStringLiteral(" dosyasına 3 kayıt yazıldı."),
                                             QStringLiteral("Listeye alınmayan öğrenciler:\n20110402001 İÖ DÖRT: II. öğretim işlem kodu yok")}));
    }

    // Registration money: current students of status K who entered before the year, of
    // the unit entered, whole units; for a unit user of another unit only the header.
    void registrationMoney()
    {
        const report::Document doc = report::buildReport(h->ctx, students::kayplstDef(), values(2, 2011, QStringLiteral("110901"), 4));
        QCOMPARE(doc.texts(QStringLiteral("RPT:I")), (QStringList{"1", "2"}));
        QCOMPARE(h->ui.texts(), QStringList{exportDir->filePath(QStringLiteral("BLRKAYIT.txt")) + QStringLiteral(" dosyasına 2 kayıt yazıldı.")});
        QCOMPARE(readAll(exportDir->filePath(QStringLiteral("BLRKAYIT.txt"))),
                 lines({QStringLiteral("040110901") + QStringLiteral("00000002") + QStringLiteral("00000002000000000"),
                        QStringLiteral("0100402001") + P(QStringLiteral("ECE"), 14) + P(QStringLiteral("GÜL"), 16)
                            + QStringLiteral("0004020409") + QStringLiteral("0000010000000") + QStringLiteral("00     "),
                        QStringLiteral("0100409001") + P(QStringLiteral("NUR"), 14) + P(QStringLiteral("AY"), 16)
                            + QStringLiteral("0004090409") + QStringLiteral("0000010000000") + QStringLiteral("00     ")}));
        h->ctx.kul.BIRKODU = 10;
        report::buildReport(h->ctx, students::kayplstDef(), values(2, 2011, QStringLiteral("110901"), 4));
        QCOMPARE(readAll(exportDir->filePath(QStringLiteral("BLRKAYIT.txt"))),
                 lines({QStringLiteral("040110901") + QString(25, QLatin1Char('0'))}));
    }

    // A file that cannot be written keeps the old one and says why; a missing export
    // folder stops the run with its message.
    void failedWrite()
    {
        QVERIFY(QDir(bankDir->path()).mkdir(QStringLiteral("blrkatki.txt")));
        report::buildReport(h->ctx, students::katkilstDef(), values(2, 2011, QStringLiteral("999999")));
        QVERIFY(QFileInfo(bankFile(QStringLiteral("blrkatki.txt"))).isDir());
        QVERIFY(!h->ui.texts().isEmpty());
        QVERIFY(h->ui.texts().first().contains(bankFile(QStringLiteral("blrkatki.txt"))));

        h->ctx.settings.exportFolder = exportDir->filePath(QStringLiteral("yok"));
        report::Outcome outcome;
        QString refusal;
        report::buildReport(h->ctx, students::kayplstDef(), values(2, 2011, QStringLiteral("110901")), nullptr, {}, &outcome, &refusal);
        QCOMPARE(outcome, report::Outcome::Refused);
        QVERIFY(refusal.startsWith(QStringLiteral("LÜTFEN DİSKETİ TAKINIZ...")));
        QVERIFY(refusal.contains(exportDir->filePath(QStringLiteral("yok"))));
    }
};

QTEST_MAIN(TestBankLists)
#include "test_banklists.moc"
