// The graduate's certificates: both document types, with and without a programme, unit
// types F and others, the department by the mapping date, the signature places and the
// replacement's signature text from the settings.

#include "certificates/mezbelg1.h"
#include "grading/gradetypes.h"
#include "report/audit.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// Type "1" asks for the temporary certificate and "2" for the replacement. The fixed date comes
// back in the replacement's sentence as 05/03/2012, so the two must be changed together.
report::Values values(const QString &ogrno, const QString &type, const QString &text2 = {})
{
    return {{QStringLiteral("SCR:OGRNO"), ogrno},
            {QStringLiteral("SCR:BTUR"), type},
            {QStringLiteral("RPT:DTAR"), QDate(2012, 3, 5)},
            {QStringLiteral("RPT:TEXT2"), text2},
            {QStringLiteral("SCR:YETKILI"), QString()},
            {QStringLiteral("SCR:SEKRETER"), false},
            {QStringLiteral("SCR:ONLISANS"), false}};
}

// Both certificates begin with this text. The leading blanks are the paragraph's indent and take
// part in the comparison, as does the blank at the end.
const QString start = QStringLiteral("          Yukarıda açık kimliği yazılı ve onaylı fotoğrafı bulunan ");

} // namespace

// The two certificates share one report definition and one set of records, built anew by init()
// for each data row. The graduates differ in unit type, programme and graduation date, so a number
// picks the wording to be tested. widestIdentity() then overwrites one graduate with the longest
// values its columns take and audits the layout.
class TestMezBelg1 : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // A failed insert ends this helper and not its caller; the recorded failure in init() makes
    // QTest skip the test itself.
    void add(const db::Record &r)
    {
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(st.text));
    }
    // DEKMUD carries the unit code, as in "Başkan 3", so the expected signature shows which unit's
    // row was read.
    void unit(int code, const QString &name, const QString &type)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.FAKULTE1"));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), name).set(QStringLiteral("OTIP"), type)
            .set(QStringLiteral("DEKMUD"), QStringLiteral("Başkan %1").arg(code)).set(QStringLiteral("SAYI"), QStringLiteral("S-%1").arg(code));
        add(r);
    }
    // BOLBSK is numbered by unit and department, so "Bölümcü 31" and "Bölümcü 32" tell two
    // departments of unit 3 apart. A degree is optional; without one no UNVAN1 row is written.
    void department(int u, int d, const QString &name, const QString &esd, const QString &degree = {})
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.BOLUM1"));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), name)
            .set(QStringLiteral("ESDBLKD"), esd).set(QStringLiteral("BOLBSK"), QStringLiteral("Bölümcü %1%2").arg(u).arg(d));
        add(r);
        if (!degree.isEmpty()) {
            db::Record t = grading::blankRecord(*h->db, QStringLiteral("ogr.UNVAN1"));
            t.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("UNVAN"), degree);
            add(t);
        }
    }
    // okulno 0 means a graduate without a programme. With 1, the department in the number is
    // printed as the programme, and department 1 of the same unit as the department. OGRCINS K
    // gives "kızı" after the father's name.
    void graduate(const QString &number, const QString &first, const QDate &meztar, int okulno = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNKIM1"));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), first).set(QStringLiteral("OGRSOY"), QStringLiteral("ARSLAN"))
            .set(QStringLiteral("OGRSTA"), QStringLiteral("M")).set(QStringLiteral("OGRCINS"), QStringLiteral("K"))
            .set(QStringLiteral("BABAADI"), QStringLiteral("Kemal")).set(QStringLiteral("ANAADI"), QStringLiteral("Leyla"))
            .set(QStringLiteral("DOGYERAD"), QStringLiteral("Merkez")).set(QStringLiteral("DOGTAR"), QDate(1985, 1, 2))
            .set(QStringLiteral("KAYTAR"), QDate(2003, 9, 15)).set(QStringLiteral("MEZTAR"), meztar)
            .set(QStringLiteral("KAYYER"), QStringLiteral("0301")).set(QStringLiteral("KAYYERAD"), QStringLiteral("Sandıklı"))
            .set(QStringLiteral("DIPNO"), QStringLiteral("0301-2007-123456789")).set(QStringLiteral("OKULNO"), okulno);
        add(r);
    }
    // A build error is logged and the document still returned, so the caller has to check its
    // pages or texts.
    report::Document build(const report::Values &v)
    {
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, mezBelg1Def(), v, &st);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }
    // Works on a copy, because replace() changes the string it is called on. It undoes line
    // wrapping so that whole sentences can be compared; text whose own line breaks matter must not
    // go through it.
    static QString flat(const QString &s) { return QString(s).replace(QLatin1Char('\n'), QLatin1Char(' ')); }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
        // A recognisable text in the settings, which defaults() expects as the first line of the
        // signature block.
        h->ctx.settings.documents.rectorDeputyLine = QStringLiteral("Prof. Dr. Yardımcı Rektör");
        unit(3, QStringLiteral("Mühendislik Fakültesi"), QStringLiteral("F"));
        unit(4, QStringLiteral("Teknik Eğitim Fakültesi"), QStringLiteral("F"));
        unit(10, QStringLiteral("Meslek Yüksekokulu"), QStringLiteral("M"));
        department(3, 1, QStringLiteral("Bilgisayar Mühendisliği"), QStringLiteral("0301"), QStringLiteral("Mühendis"));
        department(3, 2, QStringLiteral("Yazılım"), QStringLiteral("0302"), QStringLiteral("Yazılımcı"));
        // Carries the same code 0301 as department 1 of unit 3. The two names differ, so the
        // printed one shows whether the mapping was applied.
        department(4, 1, QStringLiteral("Bilgisayar Öğretmenliği"), QStringLiteral("0301"));
        department(10, 1, QStringLiteral("Elektronik"), QStringLiteral("1001"));
        department(10, 2, QStringLiteral("Teknoloji"), QStringLiteral("1002"));
        // The mapping of department 4/1 to 0301 takes effect on 1 September 2010. A graduation
        // before that day keeps unit 4 and its department; a later one is printed under unit 3.
        db::Record e = grading::blankRecord(*h->db, QStringLiteral("ogr.ESDBOL2"));
        e.set(QStringLiteral("BIRKOD"), 4).set(QStringLiteral("BOLKOD"), 1).set(QStringLiteral("ESDBLKD"), QStringLiteral("0301"))
            .set(QStringLiteral("UYGTAR"), QDate(2010, 9, 1));
        add(e);
        // Province 03 matches the first two digits of KAYYER 0301, the registry place in
        // graduate().
        db::Record il = grading::blankRecord(*h->db, QStringLiteral("ogr.ILLER1"));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("03")).set(QStringLiteral("ILADI"), QStringLiteral("AFYON"));
        add(il);
        graduate(QStringLiteral("20030301001"), QStringLiteral("Ayla"), QDate(2007, 6, 30));
        // The number points to department 3/2, "Yazılım", which becomes the programme, and okulno
        // 1 leads to 3/1, "Bilgisayar Mühendisliği", as the department.
        graduate(QStringLiteral("20030302001"), QStringLiteral("Pelin"), QDate(2007, 6, 30), 1);
        graduate(QStringLiteral("20061001001"), QStringLiteral("Meral"), QDate(2008, 6, 30));
        graduate(QStringLiteral("20061002001"), QStringLiteral("Nur"), QDate(2008, 6, 30), 1);
        // This graduate and the next both have numbers of department 4/1. Their dates, 30 June
        // 2009 and 30 June 2011, lie on either side of the mapping date.
        graduate(QStringLiteral("20050401001"), QStringLiteral("Önce"), QDate(2009, 6, 30));
        graduate(QStringLiteral("20070401001"), QStringLiteral("Sonra"), QDate(2011, 6, 30));
    }
    void cleanup() { h.reset(); }

    // The temporary certificate: the band by the programme, the sentence by unit type, the
    // unit and department by the mapping date.
    void temporary_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QString>("sentence");
        const QString end = QStringLiteral(" mezun olmuş ve diploma almaya hak kazanmıştır.");
        QTest::newRow("faculty") << "20030301001" << "Mühendislik Fakültesi" << ""
            << start + "Kemal kızı Ayla ARSLAN lisans eğitimini tamamlayarak Bilgisayar Mühendisliği bölümünden" + end;
        // The two blanks after "programı" belong to the expected text, as flat() does not merge
        // blanks.
        QTest::newRow("faculty, programme") << "20030302001" << "Mühendislik Fakültesi" << "Yazılım"
            << start + "Kemal kızı Pelin ARSLAN lisans eğitimini tamamlayarak Yazılım programı  Bilgisayar Mühendisliği bölümünden" + end;
        // Type M changes two words against the faculty: "önlisans" for "lisans", and
        // "programından" for "bölümünden".
        QTest::newRow("vocational") << "20061001001" << "Meslek Yüksekokulu" << ""
            << start + "Kemal kızı Meral ARSLAN önlisans eğitimini tamamlayarak Elektronik programından" + end;
        // With a programme the vocational sentence ends in "bölümünden" after all, because the
        // department is now named separately from the programme.
        QTest::newRow("vocational, programme") << "20061002001" << "Meslek Yüksekokulu" << "Teknoloji"
            << start + "Kemal kızı Nur ARSLAN önlisans eğitimini tamamlayarak Teknoloji programı  Elektronik bölümünden" + end;
        QTest::newRow("graduated before the mapping") << "20050401001" << "Teknik Eğitim Fakültesi" << ""
            << start + "Kemal kızı Önce ARSLAN lisans eğitimini tamamlayarak Bilgisayar Öğretmenliği bölümünden" + end;
        // The number still says unit 4, but the unit name and the department both come from unit
        // 3, since 2011 is after the mapping date.
        QTest::newRow("graduated after the mapping") << "20070401001" << "Mühendislik Fakültesi" << ""
            << start + "Kemal kızı Sonra ARSLAN lisans eğitimini tamamlayarak Bilgisayar Mühendisliği bölümünden" + end;
    }
    void temporary()
    {
        QFETCH(QString, number);
        QFETCH(QString, unitName);
        QFETCH(QString, programme);
        QFETCH(QString, sentence);
        const report::Document doc = build(values(number, QStringLiteral("1")));
        QCOMPARE(doc.pageCount(), 1);
        // This title belongs to the temporary certificate, so finding it confirms that type "1"
        // chose the right form.
        QVERIFY(doc.texts().contains(QStringLiteral("GEÇİCİ MEZUNİYET BELGESİ")));
        QCOMPARE(doc.texts(QStringLiteral("RPT:BIRADI")).value(0), unitName);
        QCOMPARE(doc.texts(QStringLiteral("RPT:PROGADI")).value(0), programme);
        // The combined label is printed just when there is no programme, so its presence must
        // equal programme.isEmpty().
        QCOMPARE(doc.texts().contains(QStringLiteral("Bölüm/Program")), programme.isEmpty());
        QCOMPARE(flat(doc.texts(QStringLiteral("RPT:TEXT")).value(0)), sentence);
    }

    // The replacement certificate: heading, signature places by unit type, registry place
    // with its province, the two sentences, the typed signature text.
    void replacement_data()
    {
        QTest::addColumn<QString>("number");
        // The order in this list must match the field names looped over in replacement(), as they
        // are compared by position.
        QTest::addColumn<QStringList>("fields"); // BASLIK BOLBSK BOLBSK1 DEKMUD DEKMUD1
        QTest::addColumn<QString>("sentence");
        // Shared by the two rows without a programme. The row with a programme has its own wording
        // and ends differently.
        const QString tail1 = QStringLiteral("          Ancak, adı geçen kişi diplomasını yitirdiğinden, bu belge diploma yerine geçmek üzere "
                                             "Üniversitemiz Ön Lisans ve Lisans Eğitim-Öğretim ve Sınav Yönetmeliğinin 38. maddesi gereğince, "
                                             "05/03/2012 tarihli dilekçesi üzerine ilk ve son kez olmak üzere düzenlenerek kendisine verilmiştir.");
        QTest::newRow("faculty") << "20030301001"
            << QStringList{"Mühendislik Fakültesi DEKANLIĞI", "Bölümcü 31", "BÖLÜM BAŞKANI", "Başkan 3", "DEKAN"}
            << start + "Ayla ARSLAN, Üniversitemiz Mühendislik Fakültesi Bilgisayar Mühendisliği bölümünden/programından lisans "
                       "eğitimini tamamlayarak 30/06/2007 tarihinde mezun olmuştur.  " + tail1;
        // The head of department is "Bölümcü 32", from the programme's own department 3/2,
        // although the sentence names 3/1 as the department. The title "Yazılımcı" also comes from
        // 3/2. This wording gives no graduation date.
        QTest::newRow("faculty, programme") << "20030302001"
            << QStringList{"Mühendislik Fakültesi DEKANLIĞI", "Bölümcü 32", "BÖLÜM BAŞKANI", "Başkan 3", "DEKAN"}
            << start + "Pelin ARSLAN, Üniversitemiz Mühendislik Fakültesi, Yazılım programı, Bilgisayar Mühendisliği bölümünden lisans "
                       "eğitimini tamamlayarak  mezun olmuş ve Yazılımcı ünvanını almaya hak kazanmıştır.            Ancak, adı geçen "
                       "kişi mezuniyete ilişkin diplomayı kaybettiğinden, bu belge diploma yerine geçmek üzere Üniversitemiz "
                       "Eğitim-Öğretim ve Sınav Yönetmeliğinin 38. maddesi gereğince 05/03/2012 tarihli dilekçesi üzerine bir "
                       "defaya mahsus olmak üzere düzenlenerek kendisine verilmiştir.";
        // Outside type F the director takes the place of the head of department, and the second
        // signature place stays empty. The heading ends in "MÜDÜRLÜĞÜ" instead of "DEKANLIĞI".
        QTest::newRow("vocational") << "20061001001"
            << QStringList{"Meslek Yüksekokulu MÜDÜRLÜĞÜ", "Başkan 10", "YÜKSEKOKUL MÜDÜRÜ", "", ""}
            << start + "Meral ARSLAN, Üniversitemiz Meslek Yüksekokulu Elektronik bölümünden/programından önlisans "
                       "eğitimini tamamlayarak 30/06/2008 tarihinde mezun olmuştur.  " + tail1;
    }
    void replacement()
    {
        QFETCH(QString, number);
        QFETCH(QStringList, fields);
        QFETCH(QString, sentence);
        const report::Document doc = build(values(number, QStringLiteral("2"), QStringLiteral("İmza\nsatırı")));
        QCOMPARE(doc.pageCount(), 1);
        QStringList got;
        // Collecting the values first lets one comparison cover the five fields; a field that is
        // missing enters as an empty string.
        for (const char *f : {"RPT:BASLIK", "RPT:BOLBSK", "RPT:BOLBSK1", "RPT:DEKMUD", "RPT:DEKMUD1"})
            got << doc.texts(QString::fromLatin1(f)).value(0);
        QCOMPARE(got, fields);
        // The province name is put before the stored place name, with a slash between them.
        QCOMPARE(doc.texts(QStringLiteral("RPT:KAYYER")).value(0), QStringLiteral("AFYON/Sandıklı"));
        // The first 10 characters of the stored "0301-2007-123456789" are printed, which ends the
        // field at the second dash.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DIPNO")).value(0), QStringLiteral("0301-2007-"));
        QCOMPARE(flat(doc.texts(QStringLiteral("RPT:TEXT")).value(0)), sentence);
        // Compared without flat(): the line break typed into the signature text must come out
        // unchanged.
        QCOMPARE(doc.texts(QStringLiteral("RPT:TEXT2")).value(0), QStringLiteral("İmza\nsatırı"));
    }

    // Names and places as wide as their columns, in the widest capitals: both documents
    // print every identity value whole within its characters, nothing overlaps.
    void widestIdentity_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("temporary") << "1";
        QTest::newRow("replacement") << "2";
    }
    void widestIdentity()
    {
        QFETCH(QString, type);
        const db::TableDef &t = *h->db->table(QStringLiteral("ogr.MEZUNKIM1"));
        db::Record r(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        StudentNumber::parse(QStringLiteral("20030301001"))->into(r);
        // The number set just before is the key for this read. It has to be loaded first, so that
        // the later update writes back the graduate's other columns unchanged.
        QVERIFY(h->db->get(r).ok());
        for (const char *column : {"OGRADI", "OGRSOY", "BABAADI", "ANAADI", "DOGYERAD", "KAYYERAD"}) {
            const QString name = QString::fromLatin1(column);
            // The length is taken from the table definition, so the test follows when a column is
            // made wider or narrower.
            r.set(name, report::auditCapitals(t.columns.at(t.columnIndex(name)).textWidth()));
        }
        QVERIFY(h->db->update(r).ok());
        // The replacement's signatories as long as their columns hold, in real words.
        const QString signatory = QStringLiteral("DOÇ. DR. AYŞEGÜL ÇAKIROĞLU MÜHÜRDAROĞLU");
        // With no WHERE clause, this and the next update reach all rows, so it does not matter
        // which unit or department the certificate reads. The name has 39 characters, more than
        // the 35 compared at the end.
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.FAKULTE1 SET DEKMUD = ?"), {signatory}).ok());
        QVERIFY(h->db->exec(QStringLiteral("UPDATE ogr.BOLUM1 SET BOLBSK = ?"), {signatory}).ok());

        report::PageAudit audit;
        // The audit collects findings while pages are being built, so it must be installed before
        // build(). It is a local object and has to be removed again before the function can
        // return, which is why the removal comes ahead of the first check.
        report::installPageAudit(&audit);
        const report::Document doc = build(values(QStringLiteral("20030301001"), type));
        report::installPageAudit(nullptr);
        QCOMPARE(doc.pageCount(), 1);
        // Joins what was noticed during the build with what the finished document shows. Both
        // lists must be empty, and if they are not, the failure message prints them one per line.
        const QStringList found = audit.findings + report::auditDocument(doc);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // r still holds the widened value, so equality proves that the birthplace was printed
        // whole, without a cut or a line break.
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGYERAD")).value(0), r.text(QStringLiteral("DOGYERAD")));
        // left(35) drops the last four letters, so the expected name ends in "MÜHÜRDAR". A break
        // between words replaces one blank, and turning it back restores the single line. The
        // temporary certificate is not checked for these fields.
        if (type == u"2") // the signatories' 35 characters, on two lines between words when need be
            for (const char *f : {"RPT:DEKMUD", "RPT:BOLBSK"})
                QCOMPARE(doc.texts(QString::fromLatin1(f)).value(0).replace(u'\n', u' '), signatory.left(35));
    }

    void defaults()
    {
        // The line from the settings comes first, followed by two fixed lines, with an empty line
        // between each pair.
        QCOMPARE(rectorDeputyBlock(h->ctx.settings),
                 QStringLiteral("Prof. Dr. Yardımcı Rektör\n\nRektör a.\n\nRektör Yardımcısı"));
        const report::ReportDef def = mezBelg1Def();
        QVERIFY(def.window.numericRange);
        // No graduate of that number, or a current student's number: nothing printed.
        QCOMPARE(build(values(QStringLiteral("20030301999"), QStringLiteral("1"))).pageCount(), 0);
    }
};

// Provides main() for this test program; the class is declared in this source file, so its moc
// output is included here.
QTEST_MAIN(TestMezBelg1)
#include "test_mezbelg1.moc"
