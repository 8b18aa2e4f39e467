// The honour list: the band edges of both lists, the equivalence group, the entry year,
// eligibility (two ineligible students in a row, a bad letter after the working term), the
// check box's term average, the averages against the per-student OGRGANOBUL, the order and
// the title of a run without students.

#include "numbering.h"
#include "grading/termgpa.h"
#include "listfixture.h"
#include "listings/baslst.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;
using gradetest::d;

class TestBaslst : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void gano(listtest::ListFixture &f, const QString &ogrno, const char *mgano, const char *dgano, int year = 2009, int term = 2)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.gano"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("AKTYIL"), year).set(QStringLiteral("DONEM"), term)
            .set(QStringLiteral("MGANO"), QVariant::fromValue(d(mgano))).set(QStringLiteral("DGANO"), QVariant::fromValue(d(dgano)));
        f.add(r);
    }
    QStringList run(HonourBand band, bool termOnly = false, int kayyil = 0, std::vector<HonourEntry> *out = nullptr)
    {
        HonourQuery q;
        q.esd = QStringLiteral("0502");
        q.year = 2009;
        q.term = 2;
        q.kayyil = kayyil;
        q.band = band;
        q.termOnly = termOnly;
        std::vector<HonourEntry> list;
        const db::Status st = honourList(h->ctx, q, &list);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        QStringList got;
        for (const HonourEntry &e : list) {
            got << e.OGRNO + QLatin1Char(' ') + e.MEZNOTU.toString(2);
            // Set-wise and per student alike.
            if (e.MEZNOTU != grading::OGRGANOBUL(h->ctx, 2009, 2, StudentNumber::fromTextLenient(e.OGRNO), termOnly ? 1 : 0))
                got << QStringLiteral("differs");
        }
        if (out)
            *out = list;
        return got;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
    }
    void cleanup() { h.reset(); }

    void bandsAndEligibility()
    {
        listtest::ListFixture f(*h->db);
        f.unit(5, QStringLiteral("Fen Fakültesi"));
        f.dept(5, 2, QStringLiteral("0502"), QStringLiteral("Matematik"));
        f.dept(4, 7, QStringLiteral("0502"), QStringLiteral("Eski Matematik"));
        f.dept(5, 3, QStringLiteral("0503"), QStringLiteral("Fizik"));
        using P = listtest::ListFixture::Person;
        const struct { const char *no, *mgano, *dgano; } rows[] = {
            {"20070502001", "2.99", "3.60"}, {"20070502002", "3.00", "2.00"}, {"20070502003", "3.49", "3.10"},
            {"20070502004", "3.50", "3.00"}, {"20070502005", "4.00", "3.00"}, {"20080502001", "3.20", "3.20"},
            {"20080502002", "3.30", "3.30"}, {"20080502003", "3.30", "3.30"}, {"20080407001", "3.40", "3.40"},
            {"20080503001", "3.40", "3.40"}, {"20080502004", "3.20", "3.20"},
        };
        for (const auto &r : rows) {
            f.person(P{QString::fromLatin1(r.no)});
            gano(f, QString::fromLatin1(r.no), r.mgano, r.dgano);
        }
        // Two ineligible students in a row; a bad letter after the working term does not count.
        f.row(QStringLiteral("20080502002"), QStringLiteral("0502101"), 2008, 1, "1", QStringLiteral("DD"));
        f.row(QStringLiteral("20080502003"), QStringLiteral("0502101"), 2009, 2, "1.5", QStringLiteral("DC"));
        f.row(QStringLiteral("20080502004"), QStringLiteral("0502101"), 2010, 1, "1", QStringLiteral("DD"));
        // No stored row of the term: the value computed up to the term (the later row is left out).
        f.person(P{QStringLiteral("20080502009")});
        f.offer(QStringLiteral("0502102"), 2008, 2, "4");
        f.row(QStringLiteral("20080502009"), QStringLiteral("0502102"), 2008, 2, "3", QStringLiteral("BB"));
        gano(f, QStringLiteral("20080502009"), "3.90", "3.90", 2010, 1);
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        // 3.00 and 3.49 on the honour list, 2.99 on neither; equal averages keep the order of
        // department, entry year and sequence; the old department of the group is listed.
        QCOMPARE(run(HonourBand::Honour), (QStringList{"20070502003 3.49", "20080407001 3.40", "20080502001 3.20",
                                                       "20080502004 3.20", "20070502002 3.00", "20080502009 3.00"}));
        QCOMPARE(run(HonourBand::HighHonour), (QStringList{"20070502005 4.00", "20070502004 3.50"}));
        // The check box: the term average decides.
        QCOMPARE(run(HonourBand::HighHonour, true), (QStringList{"20070502001 3.60"}));
        // One entry year.
        QCOMPARE(run(HonourBand::Honour, false, 2007), (QStringList{"20070502003 3.49", "20070502002 3.00"}));

        // The printed list: each student numbered once and counted once.
        const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2009},
                               {QStringLiteral("SCR:DONEM"), 2}, {QStringLiteral("SCR:KAYYIL"), 0},
                               {QStringLiteral("SCR:BASSEC"), int(HonourBand::Honour)}, {QStringLiteral("SCR:YILSEC"), false}};
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, baslstDef(), v, &st);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")).size(), 6);
        QCOMPARE(printedNumbers(doc), oneTo(6));
        QCOMPARE(h->ctx.printRange.I, 6);
    }

    // The title follows the choice of the run, also when nobody is listed.
    void titleOfAnEmptyRun()
    {
        listtest::ListFixture f(*h->db);
        f.dept(5, 2, QStringLiteral("0502"), QStringLiteral("Matematik"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        QCOMPARE(honourTitle(HonourBand::Honour), QStringLiteral("ONUR LİSTESİ"));
        for (int band : {2, 1}) {
            const report::Values v{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0502 Matematik")}, {QStringLiteral("SCR:AKTYIL"), 2009},
                                   {QStringLiteral("SCR:DONEM"), 2}, {QStringLiteral("SCR:KAYYIL"), 0},
                                   {QStringLiteral("SCR:BASSEC"), band}, {QStringLiteral("SCR:YILSEC"), false}};
            db::Status st;
            const report::Document doc = report::buildReport(h->ctx, baslstDef(), v, &st);
            QVERIFY2(st.ok(), qPrintable(st.text));
            QCOMPARE(doc.texts(QStringLiteral("RPT:BASLIK")).value(0), honourTitle(HonourBand(band)));
            QVERIFY(doc.texts(QStringLiteral("RPT:OGRNO")).isEmpty());
        }
    }
};

QTEST_MAIN(TestBaslst)
#include "test_baslst.moc"
