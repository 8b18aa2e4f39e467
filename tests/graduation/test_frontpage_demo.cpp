// The demo's diplomas: every department of the diploma-department table printed with
// " Ön Sayfa", with and without the two check boxes; every front-page layout is reached by
// a demo graduate, each front page reads back as its layout's lines in order, in its
// layout's structure, and is followed by its back page unless it is a special medical one.

#include "demo/newdatabase.h"
#include "graduation/backpage.h"
#include "graduation/dipdok.h"
#include "graduation/frontpage.h"
#include "students/kimlik.h"
#include "testkit.h"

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
                    students::StudentNumber::parse(p.subject)->into(g);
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
};

QTEST_MAIN(TestFrontPageDemo)
#include "test_frontpage_demo.moc"
