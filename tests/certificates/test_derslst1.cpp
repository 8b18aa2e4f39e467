// A graduate's course contents: the general run (each course once with the names of its
// earliest term offer, the catalogue's without one, a replaced course and a course without
// a catalogue row left out) and the medical run (committee-course codes, catalogue names).

#include "certificates/derslst1.h"
#include "grading/gradetypes.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

// Seeds a test database with catalogue rows, term offers and a student's grade rows, then runs
// graduateContents on the student number and compares codes, names and order of the courses
// returned. A fresh Harness is made before each test function and dropped after it, so the two
// runs share no rows. The helpers build on one another: a course text is split into its key
// columns, the other columns are merged in, and the finished map is inserted. The general run also
// prints the report and repeats the query under another unit's user.
class TestDerslst1 : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Starts from grading's blank record for the table, so callers name just the columns that
    // matter to them. A failed QVERIFY2 returns from this helper alone; the failure is recorded
    // but the calling test goes on.
    void add(const QString &table, const QVariantMap &values)
    {
        db::Record r = grading::blankRecord(*h->db, table);
        for (auto it = values.begin(); it != values.end(); ++it)
            r.set(it.key(), it.value());
        const db::Status st = h->db->insert(r);
        QVERIFY2(st.ok(), qPrintable(table + QStringLiteral(": ") + st.text));
    }
    // Gives the three key columns as a map that the other helpers extend. "0502103" becomes 5, 2
    // and 103, the same values that generalRun writes by hand into ogr.ESDEGER1.
    static QVariantMap code(const QString &derskod)
    {
        const CourseCode c = CourseCode::fromTextLenient(derskod);
        return {{QStringLiteral("DBIRKOD"), c.DBIRKOD}, {QStringLiteral("DBOLKOD"), c.DBOLKOD}, {QStringLiteral("DKOD"), c.DKOD}};
    }
    // Each text carries its own prefix before the code, so an expected "Katalog 0502102" or
    // "Catalogue 0502102" tells which column the name was read from.
    void catalogue(const QString &derskod)
    {
        QVariantMap v = code(derskod);
        v.insert({{QStringLiteral("DERSAD"), QStringLiteral("Katalog ") + derskod}, {QStringLiteral("INGDERSAD"), QStringLiteral("Catalogue ") + derskod},
                  {QStringLiteral("ICERIK"), QStringLiteral("İçerik ") + derskod}, {QStringLiteral("INGICERIK"), QStringLiteral("Contents ") + derskod}});
        add(QStringLiteral("ogr.DERSLER1"), v);
    }
    // An offer carries names but no contents text, which is why the contents expected in
    // generalRun are the catalogue's even where the names come from the offer.
    void offer(const QString &derskod, int year, int term, const QString &name)
    {
        QVariantMap v = code(derskod);
        v.insert({{QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term}, {QStringLiteral("DERSAD"), name},
                  {QStringLiteral("INGDERSAD"), name + QStringLiteral(" (EN)")}});
        add(QStringLiteral("ogr.DONDERSLER1"), v);
    }
    // The table is a parameter because general and medical grades lie in different tables with the
    // same key columns: student, course, year and term.
    void row(const QString &table, const QString &ogrno, const QString &derskod, int year, int term)
    {
        QVariantMap v = code(derskod);
        const StudentNumber s = StudentNumber::fromTextLenient(ogrno);
        v.insert({{QStringLiteral("KAYYIL"), s.KAYYIL}, {QStringLiteral("BIRKOD"), s.BIRKOD}, {QStringLiteral("BOLKOD"), s.BOLKOD},
                  {QStringLiteral("SIRNUM"), s.SIRNUM}, {QStringLiteral("AKTYIL"), year}, {QStringLiteral("DONEM"), term}});
        add(table, v);
    }
    // Picks one column of the entries by number: 0 code, 1 name, 2 English name, anything else the
    // contents. The order of g.courses is kept, so each comparison checks the sorting too.
    QStringList texts(const GraduateContents &g, int what)
    {
        QStringList out;
        for (const ContentsEntry &e : g.courses)
            out << (what == 0 ? e.DERSKOD : what == 1 ? e.DERSAD : what == 2 ? e.INGDERSAD : e.ICERIK);
        return out;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // With unit 0 the user sees the courses of a student of unit 5; generalRun later sets 4
        // and gets none.
        h->ctx.kul.BIRKODU = 0;
        add(QStringLiteral("ogr.FAKULTE1"), {{QStringLiteral("BIRKODU"), 5}, {QStringLiteral("BIRADI"), QStringLiteral("Fen Fakültesi")}});
        add(QStringLiteral("ogr.BOLUM1"), {{QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 2}, {QStringLiteral("ESDBLKD"), QStringLiteral("0502")},
                                           {QStringLiteral("BOLADI"), QStringLiteral("Matematik")}});
        add(QStringLiteral("ogr.BOLUM1"), {{QStringLiteral("BIRKOD"), 1}, {QStringLiteral("BOLKOD"), 1}, {QStringLiteral("ESDBLKD"), QStringLiteral("0101")},
                                           {QStringLiteral("BOLADI"), QStringLiteral("Tıp")}});
    }
    void cleanup() { h.reset(); }

    void generalRun()
    {
        const QString ogrno = QStringLiteral("20050502001");
        const QString rows = QStringLiteral("ogr.MEZUNNOT1");
        for (const char *c : {"0502101", "0502102", "0502103", "0502104"})
            catalogue(QString::fromLatin1(c));
        // Two offers with different names for one course: 2005 is the earlier, so "Analiz Eski" is
        // expected although the student also has a 2006 row.
        offer(QStringLiteral("0502101"), 2005, 1, QStringLiteral("Analiz Eski"));
        offer(QStringLiteral("0502101"), 2006, 1, QStringLiteral("Analiz Yeni"));
        offer(QStringLiteral("0502103"), 2005, 2, QStringLiteral("Cebir"));
        offer(QStringLiteral("0502104"), 2006, 2, QStringLiteral("Yeni Cebir"));
        offer(QStringLiteral("0502105"), 2006, 2, QStringLiteral("Katalogsuz"));
        row(rows, ogrno, QStringLiteral("0502101"), 2006, 1); // retaken: listed once, first term's names
        row(rows, ogrno, QStringLiteral("0502101"), 2005, 1);
        row(rows, ogrno, QStringLiteral("0502102"), 2005, 1); // no term offer: the catalogue's names
        row(rows, ogrno, QStringLiteral("0502103"), 2005, 2); // replaced by 0502104, also taken
        row(rows, ogrno, QStringLiteral("0502104"), 2006, 2);
        row(rows, ogrno, QStringLiteral("0502105"), 2006, 2); // no catalogue row
        // Course 5/2/103 is replaced by 5/2/104 from 2004 term 1, before the student took either.
        // Since 0502104 was taken too, 0502103 drops out of the list.
        add(QStringLiteral("ogr.ESDEGER1"), {{QStringLiteral("DBIRKOD"), 5}, {QStringLiteral("DBOLKOD"), 2}, {QStringLiteral("DKOD"), 103},
                                             {QStringLiteral("EDBIRKOD"), 5}, {QStringLiteral("EDBOLKOD"), 2}, {QStringLiteral("EDKOD"), 104},
                                             {QStringLiteral("AKTYIL"), 2004}, {QStringLiteral("DONEM"), 1}});
        GraduateContents g;
        QString refusal;
        // Two separate results: the status tells whether the run worked, the refusal text whether
        // the number was accepted. The ten-digit number below gives an ok status together with a
        // refusal.
        QVERIFY(graduateContents(h->ctx, ogrno, &g, &refusal).ok());
        QVERIFY(refusal.isEmpty());
        QVERIFY(!g.medical);
        // Six grade rows for five courses come down to three: the two rows of 0502101 merge,
        // 0502103 is replaced and 0502105 has no catalogue row.
        QCOMPARE(texts(g, 0), (QStringList{"0502101", "0502102", "0502104"}));
        QCOMPARE(texts(g, 1), (QStringList{"Analiz Eski", "Katalog 0502102", "Yeni Cebir"}));
        QCOMPARE(texts(g, 2), (QStringList{"Analiz Eski (EN)", "Catalogue 0502102", "Yeni Cebir (EN)"}));
        QCOMPARE(texts(g, 3).value(0), QStringLiteral("İçerik 0502101"));
        QCOMPARE(g.BOLADI, QStringLiteral("Matematik"));

        // The printout counts the printed courses.
        db::Status st;
        const report::Document doc = report::buildReport(h->ctx, derslst1Def(), {{QStringLiteral("SCR:BILGI"), ogrno}}, &st);
        QVERIFY(st.ok());
        QCOMPARE(doc.texts(QStringLiteral("RPT:DERSKOD")), texts(g, 0));
        QCOMPARE(h->ctx.printRange.I, 3);

        // Another unit's user: the heading only; a number of other than 11 digits: refused.
        h->ctx.kul.BIRKODU = 4;
        // g still holds the three courses of the first call, so the empty list below also shows
        // that old entries do not survive a new call. The department name is still filled in.
        QVERIFY(graduateContents(h->ctx, ogrno, &g, &refusal).ok());
        QVERIFY(g.courses.empty());
        QCOMPARE(g.BOLADI, QStringLiteral("Matematik"));
        QVERIFY(graduateContents(h->ctx, QStringLiteral("2005050200"), &g, &refusal).ok());
        QVERIFY(!refusal.isEmpty());
    }

    void medicalRun()
    {
        const QString ogrno = QStringLiteral("20050101001");
        const QString rows = QStringLiteral("ogr.MKOMDNOT1");
        catalogue(QStringLiteral("0101201"));
        catalogue(QStringLiteral("0101101"));
        // This offer must not show in the result: the medical run expects "Katalog 0101101", where
        // the general run would take the offer's name.
        offer(QStringLiteral("0101101"), 2005, 1, QStringLiteral("Dönem Adı"));
        // The higher code goes in first and 0101101 twice, so the expected list shows both the
        // ordering by code and the merging of a repeated course.
        row(rows, ogrno, QStringLiteral("0101201"), 2006, 1);
        row(rows, ogrno, QStringLiteral("0101101"), 2005, 1);
        row(rows, ogrno, QStringLiteral("0101101"), 2006, 1);
        row(rows, ogrno, QStringLiteral("0101301"), 2007, 1); // no catalogue row
        // Rows of the general table are not read for a medical graduate.
        catalogue(QStringLiteral("0101401"));
        // The course has a catalogue row, so a missing catalogue entry cannot be the reason for
        // its absence; only the choice of grade table can.
        row(QStringLiteral("ogr.MEZUNNOT1"), ogrno, QStringLiteral("0101401"), 2007, 1);
        GraduateContents g;
        QString refusal;
        QVERIFY(graduateContents(h->ctx, ogrno, &g, &refusal).ok());
        QVERIFY(g.medical);
        QCOMPARE(texts(g, 0), (QStringList{"0101101", "0101201"}));
        QCOMPARE(texts(g, 1), (QStringList{"Katalog 0101101", "Katalog 0101201"}));
    }
};

QTEST_MAIN(TestDerslst1)
#include "test_derslst1.moc"
