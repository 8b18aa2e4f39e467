// The demo's diplomas: every department of the diploma-department table printed with
// " Ön Sayfa", with and without the two check boxes; every front-page layout is reached by
// a demo graduate, each front page reads back as its layout's lines in order, in its
// layout's structure, and is followed by its back page unless it is a special medical one;
// a graduate of each demo unit gets the wording its unit's code stands for, and that wording
// names the unit the graduate studied in; the names made of a place and a fixed ending
// print with the demo's place.

#include "demo/newdatabase.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/frontpage.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QLocale>
#include <QSet>
#include <QTest>

using namespace ogris;
using namespace ogris::graduation;
using namespace ogris::testkit;

class TestFrontPageDemo : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void initTestCase()
    {
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QList<demo::Account> accounts;
        const db::Status st = demo::createDatabase(*h->db, demo::Contents::Demo, &accounts);
        QVERIFY2(st.ok(), qPrintable(st.text));
        h->ctx.kul.BIRKODU = 0;
    }
    void cleanupTestCase() { h.reset(); }

    void everyLayout()
    {
        const report::Choices departments = diplomaDepartments(h->ctx);
        QVERIFY(!departments.isEmpty());
        FrontPageSources sources;
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
        QSet<FrontLayout> seen;
        int pages = 0;
        for (int box : {0, 1, 2}) {
            FrontOptions o;
            o.associate = box == 1;
            o.medicalBachelor = box == 2;
            o.rector = QStringLiteral("Prof. Dr. Rektör");
            for (const auto &d : departments) {
                DiplomaSelection s;
                s.DT = QStringLiteral("2");
                s.BOLUM = d.second.toString();
                report::Builder out(diplomaPaper());
                int counted = 0;
                const db::Status st = DOKUMYAP(h->ctx, s, graduation::frontPage, o, out, [&counted] { ++counted; });
                QVERIFY2(st.ok(), qPrintable(st.text));
                const report::Document doc = out.finish();
                int fronts = 0;
                for (std::size_t i = 0; i < doc.pages.size(); ++i) {
                    const report::Page &p = doc.pages[i];
                    if (i > 0 && doc.pages[i - 1].subject == p.subject)
                        continue; // the back page of the front page before
                    ++fronts;
                    db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
                    StudentNumber::parse(p.subject)->into(g);
                    QVERIFY(h->db->get(g).ok());
                    const FrontPage front = ONSAYFA(h->ctx, g, sources, o);
                    QVERIFY2(front.refusal.isEmpty(), qPrintable(front.refusal));
                    QCOMPARE(p.structure, structureOf(front.layout));
                    QStringList expected;
                    for (const FrontLine &l : frontLines(front))
                        expected << l.text;
                    QStringList printed = p.texts();
                    for (QString &t : printed)
                        t.replace(QLatin1Char('\n'), QLatin1Char(' '));
                    QCOMPARE(printed, expected);
                    // The whole diploma: the back page follows unless the layout is a special medical one.
                    const bool back = i + 1 < doc.pages.size() && doc.pages[i + 1].subject == p.subject;
                    QCOMPARE(back, front.gradeAndBack);
                    if (back)
                        QCOMPARE(doc.pages[i + 1].structure, QStringLiteral("DOKUM5"));
                    seen.insert(front.layout);
                }
                QCOMPARE(counted, fronts);
                pages += fronts;
            }
        }
        QStringList missing;
        for (FrontLayout l : frontLayouts())
            if (!seen.contains(l))
                missing << layoutName(l);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
        QVERIFY(pages > 0);
    }

    // A run without a settings file prints the demo's places in the unit names that begin
    // with the name of a city or town: no name is left with its fixed ending alone.
    void placeNames_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("veterinary faculty") << "20010501001" << "ALAN1" << "KARADERE VETERİNER FAKÜLTESİ";
        QTest::newRow("campus vocational school") << "20031601001" << "BIRADI" << "ILICA MESLEK YÜKSEKOKULU";
        QTest::newRow("business faculty") << "20012901001" << "BIRADI" << "KÖPRÜBAŞI İŞLETME FAKÜLTESİ";
        QTest::newRow("conservatory") << "20012401001" << "BIRADI" << "BELORAN DEVLET KONSERVATUVARI";
    }
    void placeNames()
    {
        QFETCH(QString, ogrno);
        QFETCH(QString, field);
        QFETCH(QString, name);
        Settings s = h->ctx.settings;
        s.documents = DocumentSettings{};
        demo::fillDemoDocuments(&s.documents);
        FrontOptions o;
        o.names = FrontNames::from(s);
        db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        StudentNumber::parse(ogrno)->into(g);
        QVERIFY(h->db->get(g).ok());
        FrontPageSources sources;
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
        const FrontPage front = ONSAYFA(h->ctx, g, sources, o);
        QVERIFY2(front.refusal.isEmpty(), qPrintable(front.refusal));
        QCOMPARE(front.field(field), name);
    }

    // The wording a diploma prints for the unit of a demo graduate (the unit's line, and the
    // layout its code chooses) is the demo unit's own name.
    void unitWording_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("wording");
        QTest::addColumn<FrontLayout>("layout");
        QTest::newRow("medicine") << 1 << "ALAN1" << "TIP FAKÜLTESİ" << FrontLayout::MedicalDoctorate;
        QTest::newRow("arts and sciences") << 3 << "BIRADI" << "FEN EDEBİYAT FAKÜLTESİ" << FrontLayout::Science;
        QTest::newRow("economics") << 4 << "BIRADI" << "İKTİSADİ VE İDARİ BİLİMLER FAKÜLTESİ" << FrontLayout::ProgrammeTitle;
        QTest::newRow("engineering") << 8 << "BIRADI" << "MÜHENDİSLİK FAKÜLTESİ" << FrontLayout::Department;
        QTest::newRow("education") << 9 << "BIRADI" << "EĞİTİM FAKÜLTESİ" << FrontLayout::Education;
        QTest::newRow("vocational school") << 11 << "BIRADI" << "TEKNİK BİLİMLER MESLEK YÜKSEKOKULU" << FrontLayout::School;
        QTest::newRow("natural sciences") << 70 << "BIRADI" << "FEN BİLİMLERİ ENSTİTÜSÜ" << FrontLayout::NaturalInstitute;
        QTest::newRow("social sciences") << 85 << "BIRADI" << "SOSYAL BİLİMLER ENSTİTÜSÜ" << FrontLayout::SocialInstitute;
    }
    void unitWording()
    {
        QFETCH(int, unit);
        QFETCH(QString, field);
        QFETCH(QString, wording);
        QFETCH(FrontLayout, layout);
        // The unit's own name, in capitals as the diploma writes it.
        const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        db::Record u(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        u.set(QStringLiteral("BIRKODU"), unit);
        QVERIFY(h->db->get(u).ok());
        QCOMPARE(turkish.toUpper(u.text(QStringLiteral("BIRADI"))).replace(QLatin1Char('-'), QLatin1Char(' ')), wording);
        // A graduate of the unit who entered in the demo's years (a master's or doctoral one
        // in a graduate school).
        db::Record g(h->db->table(QStringLiteral("ogr.MEZUNKIM1")));
        db::Cursor cur = h->db->query(QStringLiteral("SELECT * FROM ogr.MEZUNKIM1 WHERE BIRKOD = ? AND OGRSTA = 'M' AND KAYYIL >= 2004 "
                                                     "AND (BIRKOD < 50 OR HAZIRLIK IN ('Y', 'D')) ORDER BY KAYYIL DESC, BOLKOD, SIRNUM"),
                                      {unit});
        QVERIFY(cur.next(g).ok());
        FrontPageSources sources;
        QVERIFY(sources.load(h->ctx, QStringLiteral("1 = 1"), {}).ok());
        FrontOptions o;
        o.rector = QStringLiteral("Prof. Dr. Rektör");
        const FrontPage front = ONSAYFA(h->ctx, g, sources, o);
        QVERIFY2(front.refusal.isEmpty(), qPrintable(front.refusal));
        QCOMPARE(turkish.toUpper(front.field(field)), wording);
        QCOMPARE(front.layout, layout);
    }
};

QTEST_MAIN(TestFrontPageDemo)
#include "test_frontpage_demo.moc"
