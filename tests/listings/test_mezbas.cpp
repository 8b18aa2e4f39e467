// Graduates by success: who is listed (a replaced failure, a latest "KALDI", an exemption
// with and without KAYITDUR "M", no course rows, the sub-programme code, another year),
// the weights (evaluation type, TRANSFLAG, a missing term offer), the numeric order, the
// printed GPA on both sides of 26/12/2005 and the year check.

#include "numbering.h"
#include "grading/gpa.h"
#include "listfixture.h"
#include "listings/mezbas.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::listings;
using namespace ogris::testkit;
using gradetest::d;

class TestMezbas : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    struct Course {
        const char *code;
        int year, term, mark;
        const char *sonuc;
        const char *kayitdur = "";
    };
    void graduate(listtest::ListFixture &f, const QString &ogrno, const QDate &meztar, const QList<Course> &courses, int okulno = 0)
    {
        db::Record r = grading::blankRecord(*h->db, QStringLiteral("ogr.MEZUNKIM1"));
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        r.set(QStringLiteral("KAYYIL"), s.KAYYIL).set(QStringLiteral("BIRKOD"), s.BIRKOD).set(QStringLiteral("BOLKOD"), s.BOLKOD)
            .set(QStringLiteral("SIRNUM"), s.SIRNUM).set(QStringLiteral("OGRADI"), QStringLiteral("Ad")).set(QStringLiteral("OGRSOY"), ogrno)
            .set(QStringLiteral("OGRSTA"), QStringLiteral("M")).set(QStringLiteral("MEZTAR"), meztar).set(QStringLiteral("OKULNO"), okulno)
            .set(QStringLiteral("DIPNO"), QStringLiteral("D-") + ogrno);
        f.add(r);
        for (const Course &c : courses) {
            gradetest::Marks m;
            m.basnot = c.mark;
            const QString letter = QString::fromUtf8(c.sonuc).startsWith(u'K') ? QStringLiteral("FF") : QStringLiteral("BB");
            f.row(ogrno, QString::fromLatin1(c.code), c.year, c.term, letter == u"FF" ? "0" : "3", letter, QStringLiteral("I"), m,
                  QStringLiteral("ogr.MEZUNNOT1"));
            f.exec(QStringLiteral("UPDATE ogr.MEZUNNOT1 SET SONUC = ?, KAYITDUR = ? WHERE KAYYIL = ? AND BIRKOD = ? AND BOLKOD = ? "
                                  "AND SIRNUM = ? AND DKOD = ? AND AKTYIL = ? AND DONEM = ?"),
                   {QString::fromUtf8(c.sonuc), QString::fromLatin1(c.kayitdur), s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM,
                    QString::fromLatin1(c.code).mid(4).toInt(), c.year, c.term});
        }
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
    }
    void cleanup() { h.reset(); }

    void listedAndOrdered()
    {
        listtest::ListFixture f(*h->db);
        f.unit(3, QStringLiteral("Mühendislik Fakültesi"));
        f.dept(3, 21, QStringLiteral("0321"), QStringLiteral("Makine"));
        for (int term : {1, 2}) {
            f.offer(QStringLiteral("0321101"), 2004, term, "3");
            f.offer(QStringLiteral("0321102"), 2004, term, "2");
            f.offer(QStringLiteral("0321103"), 2004, term, "4", 2); // pass/fail: weighs nothing
            f.offer(QStringLiteral("0321105"), 2004, term, "2");
            f.offer(QStringLiteral("0321205"), 2004, term, "2");
        }
        f.offer(QStringLiteral("0321104"), 2004, 1, "5");
        f.exec(QStringLiteral("UPDATE ogr.DONDERSLER1 SET TRANSFLAG = 1 WHERE DKOD = 104"));
        f.equivalence(QStringLiteral("0321105"), QStringLiteral("0321205"));
        const QDate before(2005, 6, 30), after(2005, 12, 26);
        const QString A = QStringLiteral("20010321001"), B = QStringLiteral("20010321002"), C = QStringLiteral("20010321003"),
                      D = QStringLiteral("20010321004"), E = QStringLiteral("20010321005"), F = QStringLiteral("20010321006"),
                      G = QStringLiteral("20010321007"), H = QStringLiteral("20010321008"), P = QStringLiteral("20010322001"),
                      Q = QStringLiteral("20010321009"), O = QStringLiteral("20010323001");
        // (3×80 + 2×90) / 5; the pass/fail course, the flagged course and one without an offer weigh nothing.
        graduate(f, A, before, {{"0321101", 2004, 1, 80, "GEÇTİ"}, {"0321102", 2004, 1, 90, "GEÇTİ"}, {"0321103", 2004, 1, 10, "GEÇTİ"},
                                {"0321104", 2004, 1, 10, "GEÇTİ"}, {"0321106", 2004, 1, 10, "GEÇTİ"}});
        // Failed, then passed: the latest attempt counts once.
        graduate(f, B, after, {{"0321101", 2004, 1, 30, "KALDI"}, {"0321101", 2004, 2, 100, "GEÇTİ"}});
        // Passed, then a latest "KALDI": not listed.
        graduate(f, C, before, {{"0321101", 2004, 1, 70, "GEÇTİ"}, {"0321101", 2004, 2, 20, "KALDI"}});
        // An exemption counts with KAYITDUR "M" only.
        graduate(f, D, after, {{"0321101", 2004, 1, 60, "GEÇTİ"}, {"0321102", 2004, 1, 90, "MUAF", "M"}});
        graduate(f, E, before, {{"0321101", 2004, 1, 60, "GEÇTİ"}, {"0321102", 2004, 1, 90, "MUAF"}});
        // Below 10.
        graduate(f, F, after, {{"0321101", 2004, 1, 9, "GEÇTİ"}, {"0321105", 2004, 1, 10, "GEÇTİ"}, {"0321102", 2004, 1, 10, "GEÇTİ"}});
        // A failure replaced by an equivalent course also taken.
        graduate(f, G, before, {{"0321105", 2004, 1, 10, "KALDI"}, {"0321205", 2004, 2, 70, "GEÇTİ"}});
        // No course rows; another graduation year.
        graduate(f, H, before, {});
        graduate(f, Q, QDate(2004, 6, 30), {{"0321101", 2004, 1, 99, "GEÇTİ"}});
        // A programme of the department through its sub-programme code (215 begins with 21); 5 does not.
        graduate(f, P, after, {{"0321101", 2004, 1, 50, "GEÇTİ"}}, 215);
        graduate(f, O, after, {{"0321101", 2004, 1, 50, "GEÇTİ"}}, 5);
        QVERIFY2(f.ok(), qPrintable(f.errors()));

        std::vector<GraduateSuccessEntry> list;
        const db::Status st = graduatesBySuccess(h->ctx, QStringLiteral("0321"), 2005, &list);
        QVERIFY2(st.ok(), qPrintable(st.text));
        QStringList got;
        for (const GraduateSuccessEntry &e : list) {
            got << e.OGRNO + QLatin1Char(' ') + e.average.toString(2);
            // The printed GPA of the graduate's own date, as the one-graduate calls give it.
            const bool early = e.MEZTAR < QDate(2005, 12, 26);
            const QString expected = early ? grading::MEZGANOHSP(h->ctx, e.OGRNO).GANOSONUC : grading::MEZGANO(h->ctx, e.OGRNO).GANOSONUC;
            if (e.MEZNOTU != expected)
                got << QStringLiteral("printed %1, expected %2").arg(e.MEZNOTU, expected);
        }
        QCOMPARE(got, (QStringList{B + " 100.00", A + " 84.00", D + " 72.00", G + " 70.00", E + " 60.00", P + " 50.00", F + " 9.57"}));
        QCOMPARE(list[1].DIPNO, QStringLiteral("D-20010321"));

        // The printed list: each graduate numbered once and counted once.
        db::Status built;
        const report::Document doc = report::buildReport(
            h->ctx, mezbasDef(), {{QStringLiteral("SCR:BOLUM"), QStringLiteral("0321 Makine")}, {QStringLiteral("SCR:MEZYIL"), 2005}}, &built);
        QVERIFY2(built.ok(), qPrintable(built.text));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), (QStringList{B, A, D, G, E, P, F}));
        QCOMPARE(printedNumbers(doc), oneTo(7));
        QCOMPARE(h->ctx.printRange.I, 7);
    }

    void yearCheck()
    {
        const report::ReportDef def = mezbasDef();
        QString focus;
        const report::Values zero{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0321 Makine")}, {QStringLiteral("SCR:MEZYIL"), 0}};
        QCOMPARE(def.hooks.check(h->ctx, zero, &focus), QStringLiteral("Mezuniyet Yılını Boş Geçmeyiniz..."));
        QCOMPARE(focus, QStringLiteral("SCR:MEZYIL"));
        const report::Values odd{{QStringLiteral("SCR:BOLUM"), QStringLiteral("0321 Makine")}, {QStringLiteral("SCR:MEZYIL"), 205}};
        QVERIFY(!def.hooks.check(h->ctx, odd, &focus).isEmpty());
    }
};

QTEST_MAIN(TestMezbas)
#include "test_mezbas.moc"
