// The placement file's layout and the import that numbers newly placed students: every
// field at its position, Turkish letters, both line ends, short lines and bad scores
// named by line and field, scores with and without their point; numbering in each score
// type after numbers already given in any of the four tables, equal scores, programmes
// matching nothing or two departments, a second import, a failure in the middle, the
// unit rule, hostile typed text; the window's fields and "KABUL".

#include "intake_fixture.h"

#include "hostilefiles.h"

#include "procedures.h"
#include "students/ogrkay.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace intakefixture;

class TestOgrkay : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;
    QTemporaryDir folder;

    PlacementImport yer(int year = 2011)
    {
        PlacementImport in;
        in.fileName = QStringLiteral("OSYM.TXT");
        in.scoreType = QStringLiteral("YER");
        in.year = QString::number(year);
        return in;
    }
    void addRow(const char *table, const QString &number, const QString &tc = {})
    {
        db::Record r = rowOf(*h, table);
        StudentNumber::parse(number)->into(r);
        if (r.table()->hasColumn(QStringLiteral("OGRNUM")))
            r.set(QStringLiteral("OGRNUM"), number);
        if (!tc.isEmpty())
            r.set(QStringLiteral("TCKIMLIKNO"), tc);
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        university(*h);
        login(*h);
        h->ctx.settings.placementFileFolder = folder.path();
    }
    void cleanup() { h.reset(); }

    // ------------------------------------------------------------ layout

    void layout_everyFieldAtItsPosition()
    {
        // Each field gets a value of its own width made of its own letter, so a field read
        // one position off takes a neighbour's character.
        QHash<QString, QString> values;
        const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
        int k = 0;
        for (const osym06::Field &f : osym06::fields()) {
            if (f.kind == osym06::Kind::Text)
                values.insert(QLatin1String(f.name), QString(f.width, letters[k++ % letters.size()]));
        }
        values.insert(QStringLiteral("MSGBP"), QStringLiteral("0123456"));
        values.insert(QStringLiteral("KSOZ"), QStringLiteral("1234567"));
        values.insert(QStringLiteral("KSAY"), QStringLiteral("234.567"));
        values.insert(QStringLiteral("KEA"), QStringLiteral("3456789"));
        values.insert(QStringLiteral("KDIL"), QStringLiteral("   45.6"));
        values.insert(QStringLiteral("KYPUANI"), QStringLiteral("5678901"));
        values.insert(QStringLiteral("BKYPUANI"), QStringLiteral("0001234"));
        values.insert(QStringLiteral("PKYPUANI"), QStringLiteral("000099"));
        const QString rec = osym06::record(values);
        QCOMPARE(rec.size(), osym06::RecordLength);
        const QList<osym06::Entry> e = entriesOf({rec});
        QCOMPARE(e.size(), 1);
        for (const osym06::Field &f : osym06::fields())
            if (f.kind == osym06::Kind::Text)
                QCOMPARE(e[0].text(QLatin1String(f.name)), values.value(QLatin1String(f.name)));
        QCOMPARE(osym06::fields().size(), 45);
        QCOMPARE(e[0].number(QStringLiteral("MSGBP")), Decimal::fromString(u"123.456"));
        QCOMPARE(e[0].number(QStringLiteral("KSOZ")), Decimal::fromString(u"1234.567"));
        QCOMPARE(e[0].number(QStringLiteral("KSAY")), Decimal::fromString(u"234.567"));
        QCOMPARE(e[0].number(QStringLiteral("KEA")), Decimal::fromString(u"3456.789"));
        QCOMPARE(e[0].number(QStringLiteral("KDIL")), Decimal::fromString(u"45.6"));
        QCOMPARE(e[0].number(QStringLiteral("KYPUANI")), Decimal::fromString(u"5678.901"));
        QCOMPARE(e[0].number(QStringLiteral("BKYPUANI")), Decimal(1234));
        QCOMPARE(e[0].number(QStringLiteral("PKYPUANI")), Decimal(99));
        // The fields tile the record without gaps or overlaps.
        int next = 1;
        for (const osym06::Field &f : osym06::fields()) {
            QCOMPARE(f.position, next);
            next += f.width;
        }
        QCOMPARE(next, osym06::RecordLength + 1);
    }

    void layout_lines_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("fault");   // empty: read
        QTest::addColumn<int>("entries");
        const QString whole = placement(100000001, QStringLiteral("ŞÜKRÜ"), QStringLiteral("ĞÜLÇİÖ"), QStringLiteral("1020110"), QStringLiteral("345.678"));
        const QByteArray line = textfile::encodeCp1254(whole);
        QTest::newRow("CR LF") << line + "\r\n" + line + "\r\n" << QString() << 2;
        QTest::newRow("LF") << line + "\n" + line + "\n" << QString() << 2;
        QTest::newRow("last line without its end") << line + "\r\n" + line << QString() << 2;
        QTest::newRow("869 characters") << line.left(869) + "\r\n" << QString() << 1;
        QTest::newRow("empty file") << QByteArray() << QString() << 0;
        QTest::newRow("short line") << line + "\r\n" + line.left(868) + "\r\n"
                                    << QStringLiteral("2. satır, Satır uzunluğu: 868 karakter; bir kayıt 869 ile 871 arası karakterdir") << 0;
        QTest::newRow("long line") << line + "X\r\n" << QStringLiteral("1. satır, Satır uzunluğu: 872 karakter; bir kayıt 869 ile 871 arası karakterdir") << 0;
        QByteArray bad = line;
        bad.replace(362, 7, "12,4567");
        QTest::newRow("score with a comma") << line + "\r\n" + bad << QStringLiteral("2. satır, KSAY (363-369): \"12,4567\" bir sayı değil") << 0;
        bad = line;
        bad.replace(824, 7, "12345.6");
        QTest::newRow("score too large") << bad << QStringLiteral("1. satır, KYPUANI (825-831): \"12345.6\" sütuna sığmıyor (en çok 4 tam hane)") << 0;
        bad = line;
        bad.replace(824, 7, "1.23456");
        QTest::newRow("four decimals") << bad << QStringLiteral("1. satır, KYPUANI (825-831): \"1.23456\" en çok 3 ondalık hane alır") << 0;
        bad = line;
        bad.replace(838, 6, "12.5  ");
        QTest::newRow("whole number with decimals") << bad << QStringLiteral("1. satır, PKYPUANI (839-844): \"12.5\" en çok 0 ondalık hane alır") << 0;
    }
    void layout_lines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, fault);
        QFETCH(int, entries);
        const osym06::Parsed p = osym06::parse(bytes);
        if (fault.isEmpty())
            QCOMPARE(p.error, fault);
        else
            QVERIFY2(p.error.contains(QStringLiteral("1 satır hatalı.\n\nHatalı satırlar (1 satır):\n") + fault), qPrintable(p.error));
        QCOMPARE(p.ok, fault.isEmpty());
        QCOMPARE(int(p.entries.size()), entries);
        if (entries > 0) {
            QCOMPARE(p.entries[0].text(QStringLiteral("KADI")), QStringLiteral("ŞÜKRÜ"));
            QCOMPARE(p.entries[0].text(QStringLiteral("KSOY")), QStringLiteral("ĞÜLÇİÖ"));
            QCOMPARE(p.entries.last().line, entries);
        }
    }

    void layout_scores_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("implied decimals") << QStringLiteral("0456789") << QStringLiteral("456.789");
        QTest::newRow("point") << QStringLiteral("456.789") << QStringLiteral("456.789");
        QTest::newRow("point, fewer decimals") << QStringLiteral("  456.7") << QStringLiteral("456.7");
        QTest::newRow("blank") << QStringLiteral("       ") << QStringLiteral("0");
        QTest::newRow("highest") << QStringLiteral("9999999") << QStringLiteral("9999.999");
        QTest::newRow("minus") << QStringLiteral("-45.000") << QString();
        QTest::newRow("letters") << QStringLiteral("45A.000") << QString();
        QTest::newRow("two points") << QStringLiteral("4.5.000") << QString();
        QTest::newRow("point alone") << QStringLiteral("      .") << QString();
    }
    void layout_scores()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        Decimal d;
        QString problem;
        const bool ok = osym06::readScore(field, &d, &problem);
        QCOMPARE(ok, !value.isEmpty());
        if (ok)
            QCOMPARE(d, Decimal::fromString(value));
        else
            QVERIFY(!problem.isEmpty());
    }

    // ------------------------------------------------------------ numbering

    void yer_continuesAfterEveryTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("identity") << QStringLiteral("ogr.KIMLIK1");
        QTest::newRow("first placement") << QStringLiteral("ogr.ORCLOSYM");
        QTest::newRow("second placement") << QStringLiteral("ogr.ORCLOSYM1");
        QTest::newRow("graduates") << QStringLiteral("ogr.MEZUNKIM1");
    }
    void yer_continuesAfterEveryTable()
    {
        QFETCH(QString, table);
        addRow(table.toLatin1().constData(), QStringLiteral("20110201045"));
        addRow("ogr.KIMLIK1", QStringLiteral("20100201090")); // another year counts not
        addRow("ogr.KIMLIK1", QStringLiteral("20110202007")); // another department neither
        const QList<osym06::Entry> e = entriesOf({
            placement(100000001, QStringLiteral("AYŞE"), QStringLiteral("KAYA"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000002, QStringLiteral("BURAK"), QStringLiteral("ÇELİK"), QStringLiteral("1020110"), QStringLiteral("410.500")),
            placement(100000003, QStringLiteral("CEM"), QStringLiteral("DEMİR"), QStringLiteral("1050110"), QStringLiteral("0250000")),
            placement(100000004, QStringLiteral("DENİZ"), QStringLiteral("ER"), QStringLiteral("9999999"), QStringLiteral("500.000")),
        });
        const PlacementOutcome o = numberPlacements(h->ctx, yer(), e);
        QCOMPARE(o.result, PlacementOutcome::Done);
        // Every line accounted for: the one of no department's programme counted.
        QCOMPARE(o.message, QStringLiteral("tamam\n\n4 satır okundu: 3 öğrenci numaralandı, 1 öğrencinin program kodu seçilen programlarda değil."));
        QCOMPARE(o.otherProgrammes, 1);
        QCOMPARE(o.read, 4);
        QCOMPARE(o.numbered, 3); // the programme that matches no department adds nothing
        QStringList expected = {QStringLiteral("20110201046 BURAK"), QStringLiteral("20110201047 AYŞE")};
        if (table == u"ogr.ORCLOSYM")
            expected.prepend(QStringLiteral("20110201045 "));
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 2, 1), expected);
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 5, 1), QStringList{QStringLiteral("20110501001 CEM")});
        // The copy: the fields as they stand, KKAYYER into KILILCE, unfilled scores 0.
        db::Record r = rowOf(*h, "ogr.ORCLOSYM");
        StudentNumber::parse(QStringLiteral("20110501001"))->into(r);
        QVERIFY(h->db->get(r).ok());
        QCOMPARE(r.text(QStringLiteral("TCKIMLIKNO")), identityNumberOf(100000003));
        QCOMPARE(r.decimal(QStringLiteral("KYPUANI")), Decimal(250));
        QCOMPARE(r.decimal(QStringLiteral("KSOZ65")), Decimal());
        QVERIFY(!r.value(QStringLiteral("PKDIL65")).isNull());
    }

    void yer_keepsFileOrderOnEqualScores()
    {
        const QList<osym06::Entry> e = entriesOf({
            placement(100000011, QStringLiteral("ECE"), QStringLiteral("A"), QStringLiteral("1020220"), QStringLiteral("0400000")),
            placement(100000012, QStringLiteral("FUAT"), QStringLiteral("B"), QStringLiteral("1020220"), QStringLiteral("450.000")),
            placement(100000013, QStringLiteral("GÜL"), QStringLiteral("C"), QStringLiteral("1020220"), QStringLiteral("400.000")),
            placement(100000014, QStringLiteral("HAKAN"), QStringLiteral("D"), QStringLiteral("1020220"), QStringLiteral("  400.0")),
            // Scores as texts would put "99.000" above "450.000".
            placement(100000015, QStringLiteral("IŞIL"), QStringLiteral("E"), QStringLiteral("1020220"), QStringLiteral("99.000")),
        });
        QCOMPARE(numberPlacements(h->ctx, yer(), e).result, PlacementOutcome::Done);
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 2, 2),
                 (QStringList{QStringLiteral("20110202001 FUAT"), QStringLiteral("20110202002 ECE"), QStringLiteral("20110202003 GÜL"),
                              QStringLiteral("20110202004 HAKAN"), QStringLiteral("20110202005 IŞIL")}));
    }

    // Only the students to be numbered are kept while the file is read: of the lines of one
    // identity number the first in numbering order is numbered (departments by code, then
    // the higher score, then the file's order), the others count as numbered before, and
    // every line read is numbered, numbered before or of another programme.
    void yer_oneIdentityNumberOnSeveralLines_data()
    {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("expected"); // numbered in department 02/01, then 05/01
        QTest::addColumn<int>("before");
        const auto line = [](long long id, const char *name, const char *programme, const char *score) {
            return placement(id, QLatin1String(name), QStringLiteral("X"), QLatin1String(programme), QLatin1String(score));
        };
        QTest::newRow("the higher score, later in the file")
            << QStringList{line(100000041, "ALP", "1020110", "300.000"), line(100000042, "BORA", "1020110", "350.000"),
                           line(100000041, "ALP2", "1020110", "400.000")}
            << QStringList{QStringLiteral("20110201001 ALP2"), QStringLiteral("20110201002 BORA")} << 1;
        QTest::newRow("equal scores: the first in the file")
            << QStringList{line(100000041, "ALP", "1020110", "300.000"), line(100000041, "ALP2", "1020110", "300.000")}
            << QStringList{QStringLiteral("20110201001 ALP")} << 1;
        QTest::newRow("the lower department first, whatever the score")
            << QStringList{line(100000041, "ALP5", "1050110", "499.000"), line(100000041, "ALP", "1020110", "100.000"),
                           line(100000043, "CAN", "9999999", "450.000"), line(100000041, "ALP3", "1050110", "200.000")}
            << QStringList{QStringLiteral("20110201001 ALP")} << 2;
    }
    void yer_oneIdentityNumberOnSeveralLines()
    {
        QFETCH(QStringList, file);
        QFETCH(QStringList, expected);
        QFETCH(int, before);
        const PlacementOutcome o = numberPlacements(h->ctx, yer(), entriesOf(file));
        QCOMPARE(o.result, PlacementOutcome::Done);
        QCOMPARE(o.read, file.size());
        QCOMPARE(o.alreadyNumbered, before);
        QCOMPARE(o.numbered + o.alreadyNumbered + o.otherProgrammes, o.read);
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 2, 1) + numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 5, 1), expected);
    }

    void scoreType_numbersTypedDepartment()
    {
        addRow("ogr.KIMLIK1", QStringLiteral("20110202012"));
        const QHash<QString, QString> say1 = {{QStringLiteral("KSAY"), QStringLiteral("310.000")}};
        const QList<osym06::Entry> e = entriesOf({
            placement(100000021, QStringLiteral("JALE"), QStringLiteral("A"), QStringLiteral("1020220"), QStringLiteral("500.000"), say1),
            placement(100000022, QStringLiteral("KAAN"), QStringLiteral("B"), QStringLiteral("1020220"), QStringLiteral("100.000"),
                      {{QStringLiteral("KSAY"), QStringLiteral("0420000")}}),
            placement(100000023, QStringLiteral("LALE"), QStringLiteral("C"), QStringLiteral("1020110"), QStringLiteral("100.000"),
                      {{QStringLiteral("KSAY"), QStringLiteral("999.000")}}),
        });
        PlacementImport in = yer();
        in.scoreType = QStringLiteral("SAY");
        in.programme = QStringLiteral("1020220");
        in.unit = QStringLiteral("02");
        in.department = QStringLiteral("2");
        const PlacementOutcome o = numberPlacements(h->ctx, in, e);
        QCOMPARE(o.result, PlacementOutcome::Done);
        // By SAY, after the number the identity table already has.
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 2, 2),
                 (QStringList{QStringLiteral("20110202013 KAAN"), QStringLiteral("20110202014 JALE")}));
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 2);
    }

    void secondImport_addsNothing()
    {
        const QStringList file = {
            placement(100000031, QStringLiteral("MERT"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000032, QStringLiteral("NUR"), QStringLiteral("B"), QStringLiteral("1020110"), QStringLiteral("200.000")),
        };
        QCOMPARE(numberPlacements(h->ctx, yer(), entriesOf(file)).numbered, 2);
        const PlacementOutcome again = numberPlacements(h->ctx, yer(), entriesOf(file));
        QCOMPARE(again.result, PlacementOutcome::Done);
        QCOMPARE(again.numbered, 0);
        QCOMPARE(again.alreadyNumbered, 2);
        QCOMPARE(again.message, QStringLiteral("tamam\n\nBu kayıt yılında daha önce numara verilmiş 2 öğrenci yeniden numaralandırılmadı."));
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 2);
        // Another entry year is another placement.
        QCOMPARE(numberPlacements(h->ctx, yer(2012), entriesOf(file)).numbered, 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("department");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("year of two digits") << "YER" << "11" << "" << "" << "" << 0 << "Kayıt Yılını 4 Hane Olacak Şekilde Giriniz..." << "SCR:KAYYIL";
        QTest::newRow("year 0") << "YER" << "0000" << "" << "" << "" << 0 << "Kayıt Yılını 4 Hane Olacak Şekilde Giriniz..." << "SCR:KAYYIL";
        QTest::newRow("hostile year") << "YER" << "2011' OR 1=1" << "" << "" << "" << 0 << "Kayıt Yılını 4 Hane Olacak Şekilde Giriniz..." << "SCR:KAYYIL";
        QTest::newRow("no score type") << "PUAN" << "2011" << "" << "" << "" << 0 << "Puan Türünü Seçiniz..." << "SEC:SECIM";
        QTest::newRow("empty programme") << "SAY" << "2011" << "" << "02" << "01" << 0 << "Program Kodunu 7 Karakter Olacak Şekilde Giriniz..." << "SCR:GBKD";
        QTest::newRow("short programme") << "SOZ" << "2011" << "10201" << "02" << "01" << 0 << "Program Kodunu 7 Karakter Olacak Şekilde Giriniz..." << "SCR:GBKD";
        QTest::newRow("no department") << "EA" << "2011" << "1020110" << "02" << "" << 0 << "Bölüm Kodunu Boş Geçmeyiniz..." << "SCR:BOLKOD";
        QTest::newRow("missing department") << "DIL" << "2011" << "1020110" << "02" << "09" << 0 << "02/09 kodlu bölüm yok..." << "SCR:BOLKOD";
        QTest::newRow("another unit") << "SAY" << "2011" << "1020110" << "02" << "01" << 5 << "Birim Koduna Dikkat Ediniz" << "SCR:BIRKOD";
    }
    void refusals()
    {
        QFETCH(QString, type);
        QFETCH(QString, year);
        QFETCH(QString, programme);
        QFETCH(QString, unit);
        QFETCH(QString, department);
        QFETCH(int, userUnit);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        login(*h, userUnit);
        PlacementImport in{QStringLiteral("OSYM.TXT"), programme, type, year, unit, department};
        const QList<osym06::Entry> e = entriesOf({placement(100000041, QStringLiteral("OYA"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000"))});
        const PlacementOutcome o = numberPlacements(h->ctx, in, e);
        QCOMPARE(o.result, PlacementOutcome::Refused);
        QCOMPARE(o.message, message);
        QCOMPARE(o.focus, focus);
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 0);
    }

    void unitUser_numbersOnlyHisUnit()
    {
        login(*h, 5);
        const QList<osym06::Entry> e = entriesOf({
            placement(100000051, QStringLiteral("PELİN"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000052, QStringLiteral("RIZA"), QStringLiteral("B"), QStringLiteral("1050110"), QStringLiteral("300.000")),
        });
        QCOMPARE(numberPlacements(h->ctx, yer(), e).numbered, 1);
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 5, 1), QStringList{QStringLiteral("20110501001 RIZA")});
    }

    void programmeOfTwoDepartments_refused()
    {
        addDepartment(*h, 5, 2, QStringLiteral("FİZİK"), QStringLiteral("1050110"));
        const QList<osym06::Entry> e = entriesOf({
            placement(100000061, QStringLiteral("SEDA"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000062, QStringLiteral("TUNA"), QStringLiteral("B"), QStringLiteral("1050110"), QStringLiteral("300.000")),
        });
        const PlacementOutcome o = numberPlacements(h->ctx, yer(), e);
        QCOMPARE(o.result, PlacementOutcome::Refused);
        QCOMPARE(o.message, QStringLiteral("1050110 program kodu iki bölümde kayıtlı: 05/01 MATEMATİK ve 05/02 FİZİK. Numara verilmedi."));
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 0);
    }

    void failureInTheMiddle_leavesNothing()
    {
        // A second workstation's rule the program does not know: one identity number once.
        const QString index = h->db->engine() == db::Engine::PostgreSQL
                                  ? QStringLiteral("CREATE UNIQUE INDEX OSTEKTC ON ogr.ORCLOSYM (TCKIMLIKNO)")
                                  : QStringLiteral("CREATE UNIQUE INDEX ogr.OSTEKTC ON ORCLOSYM (TCKIMLIKNO)");
        QVERIFY(h->db->exec(index).ok());
        addRow("ogr.ORCLOSYM", QStringLiteral("20100201001"), identityNumberOf(100000072));
        const QList<osym06::Entry> e = entriesOf({
            placement(100000071, QStringLiteral("UFUK"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000072, QStringLiteral("VEDAT"), QStringLiteral("B"), QStringLiteral("1020110"), QStringLiteral("200.000")),
            placement(100000073, QStringLiteral("YAVUZ"), QStringLiteral("C"), QStringLiteral("1020110"), QStringLiteral("100.000")),
        });
        const PlacementOutcome o = numberPlacements(h->ctx, yer(), e);
        QCOMPARE(o.result, PlacementOutcome::Failed);
        QVERIFY(o.message.startsWith(QStringLiteral("Yerleştirme kayıtları eklenemedi; hiçbir kayıt saklanmadı.\n")));
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 1);
    }

    // A second workstation numbering the same department at the same time: its rows are not
    // yet committed when this run reads the highest sequence. The run must wait for it (and
    // give up, writing nothing) rather than give the same numbers again.
    void secondWorkstation_neverTheSameNumberTwice()
    {
        auto other = reconnect(*h->db);
        QVERIFY(other);
        {
            db::Transaction tx(*other);
            QVERIFY(tx.begin().ok());
            db::Record r(other->table(QStringLiteral("ogr.ORCLOSYM")));
            StudentNumber::parse(QStringLiteral("20110201001"))->into(r);
            r.set(QStringLiteral("OGRNUM"), QStringLiteral("20110201001")).set(QStringLiteral("KADI"), QStringLiteral("ZEKİ"));
            QVERIFY(other->insert(r).ok());
            const QList<osym06::Entry> e = entriesOf({
                placement(100000081, QStringLiteral("ALİ"), QStringLiteral("A"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            });
            const PlacementOutcome o = numberPlacements(h->ctx, yer(), e);
            QCOMPARE(o.result, PlacementOutcome::Failed);
            QVERIFY(tx.commit().ok());
        }
        QCOMPARE(numbered(*h, QStringLiteral("ogr.ORCLOSYM"), 2, 1), QStringList{QStringLiteral("20110201001 ZEKİ")});
    }

    void file_readFromTheFolder()
    {
        const QByteArray bytes = fileOf({
            placement(100000081, QStringLiteral("ZEKİ"), QStringLiteral("ŞAHİN"), QStringLiteral("1020110"), QStringLiteral("300.000")),
            placement(100000082, QStringLiteral("ÜMİT"), QStringLiteral("ÖZ"), QStringLiteral("1020110"), QStringLiteral("200.000")),
        }, "\n");
        QFile f(QDir(folder.path()).filePath(QStringLiteral("OSYM.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const QString before = QDir::currentPath();
        int readShown = -1;
        QStringList names;
        PlacementProgress progress;
        progress.reading = [&](int n) { readShown = n; };
        progress.numbering = [&](const QString &a, const QString &s) { names << a + QLatin1Char(' ') + s; };
        const PlacementOutcome o = importPlacementFile(h->ctx, yer(), progress);
        QCOMPARE(o.message, QStringLiteral("tamam"));
        QCOMPARE(readShown, 2);
        QCOMPARE(names, (QStringList{QStringLiteral("ZEKİ ŞAHİN"), QStringLiteral("ÜMİT ÖZ")}));
        QCOMPARE(QDir::currentPath(), before);

        PlacementImport in = yer();
        in.fileName = QStringLiteral("../OSYM.TXT");
        QCOMPARE(importPlacementFile(h->ctx, in).message, QStringLiteral("\"../OSYM.TXT\" bir dosya adı değil: dosya adı klasör içeremez."));
        in.fileName = QString();
        QCOMPARE(importPlacementFile(h->ctx, in).message, QStringLiteral("Dosya Adını Boş Geçmeyiniz..."));
        in.fileName = QStringLiteral("YOK.TXT");
        QCOMPARE(importPlacementFile(h->ctx, in).result, PlacementOutcome::Refused);
        h->ctx.settings.placementFileFolder = QDir(folder.path()).filePath(QStringLiteral("yok"));
        QCOMPARE(importPlacementFile(h->ctx, yer()).message, textfile::missingFolderMessage(h->ctx.settings.placementFileFolder));
    }

    // Broken and hostile placement files (a NUL or another control character in a name,
    // UTF-8 or UTF-16 text, a byte-order mark, lines too long or short, a folder or nothing
    // in the file's place) are refused naming the file and the line; nobody is numbered.
    // CR-only line ends are line ends.
    void file_hostile_data()
    {
        const QString whole = placement(100000081, QStringLiteral("ZEKI"), QStringLiteral("SAHIN"), QStringLiteral("1020110"), QStringLiteral("300.000"));
        testkit::hostileRows(textfile::encodeCp1254(whole), 11, osym06::ReadLength);
    }
    void file_hostile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, place);
        QFETCH(QString, expected);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("OSYM.TXT"));
        const auto clear = [&path] {
            QFile::remove(path);
            QDir(path).removeRecursively();
            QFile::remove(path + QStringLiteral(".satirlar.txt"));
        };
        clear();
        const auto cleared = qScopeGuard(clear); // the folder serves the other tests
        QVERIFY(testkit::placeHostile(path, bytes, place));
        const PlacementOutcome o = importPlacementFile(h->ctx, yer());
        if (expected.isEmpty()) {
            QCOMPARE(o.result, PlacementOutcome::Done);
            QCOMPARE(o.read, 3);
            return;
        }
        QCOMPARE(o.result, PlacementOutcome::Refused);
        QVERIFY2(o.message.contains(expected.replace(QStringLiteral("{file}"), path)), qPrintable(o.message));
        QVERIFY2(o.message.contains(path), qPrintable(o.message));
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 0);
    }

    void emptyFile_saysTamam()
    {
        QFile f(QDir(folder.path()).filePath(QStringLiteral("BOS.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        PlacementImport in = yer();
        in.fileName = QStringLiteral("BOS.TXT");
        const PlacementOutcome o = importPlacementFile(h->ctx, in);
        QCOMPARE(o.result, PlacementOutcome::Done);
        QCOMPARE(o.read, 0);
        QCOMPARE(o.message, QStringLiteral("tamam"));
    }

    // ------------------------------------------------------------ window

    void window_importsAndShows()
    {
        QFile f(QDir(folder.path()).filePath(QStringLiteral("OSYM.TXT")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(fileOf({placement(100000091, QStringLiteral("ASLI"), QStringLiteral("TAN"), QStringLiteral("1020110"), QStringLiteral("300.000"))}));
        f.close();
        bool seen = false;
        h->ui.handlers[QStringLiteral("KAYITAKTARSCR")] = [&](QDialog *d) {
            seen = true;
            auto *year = find<QLineEdit>(d, QStringLiteral("SCR:KAYYIL"));
            auto *type = find<QComboBox>(d, QStringLiteral("SEC:SECIM"));
            [&] {
                QVERIFY(year && type);
                QCOMPARE(year->text(), QStringLiteral("2011"));
                QCOMPARE(type->currentText(), QStringLiteral("YER"));
                QCOMPARE(find<QLineEdit>(d, QStringLiteral("DOSYA00"))->maxLength(), 13);
                QVERIFY(!find<QLineEdit>(d, QStringLiteral("SCR:GBKD"))->isEnabled());
                type->setCurrentText(QStringLiteral("SAY"));
                QVERIFY(find<QLineEdit>(d, QStringLiteral("SCR:GBKD"))->isEnabled());
                type->setCurrentText(QStringLiteral("YER"));
                retype(d, QStringLiteral("DOSYA00"), QStringLiteral("OSYM.TXT"));
                QVERIFY(click(d, QStringLiteral("BKABUL")));
                QCOMPARE(find<QLabel>(d, QStringLiteral("X#"))->text(), QStringLiteral("1"));
                QCOMPARE(find<QLineEdit>(d, QStringLiteral("SCR:AD"))->text(), QStringLiteral("ASLI"));
            }();
            return int(QDialog::Rejected);
        };
        OGRKAY(h->ctx);
        QVERIFY(seen);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("tamam")});
        QCOMPARE(count(*h, QStringLiteral("ogr.ORCLOSYM")), 1);
    }

    void window_readOnlyStatusCannotImport()
    {
        login(*h, 0, QStringLiteral("99"));
        h->ui.handlers[QStringLiteral("KAYITAKTARSCR")] = [&](QDialog *d) {
            [&] { QVERIFY(!find<QPushButton>(d, QStringLiteral("BKABUL"))->isEnabled()); }();
            return int(QDialog::Rejected);
        };
        OGRKAY(h->ctx);
        QVERIFY(h->ui.unhandled.isEmpty());
    }
};

QTEST_MAIN(TestOgrkay)
#include "test_ogrkay.moc"
