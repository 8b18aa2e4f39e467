// The make-up evaluation on a database: which course rows are listed (a make-up of 0 or a
// code, summer-school web students, students not registered, the codes the query leaves out,
// the user's unit, the term), the status stop of one student, the retake's earlier midterm,
// a unit without weights, the checks of the find button, and the store: make-up rows,
// course rows, GPA rows and final letters, with a failing student rolled back alone.

#include "gradefixture.h"
#include "grading/makeupeval.h"
#include "testkit.h"

#include <QTest>

using namespace ogris;
using namespace ogris::grading;
using namespace ogris::testkit;
using gradetest::d;
using gradetest::Fixture;
using gradetest::Marks;

namespace {

const QString A = QStringLiteral("20080502001");
const QString B = QStringLiteral("20080502002"); // frozen
const QString C = QStringLiteral("20080502003"); // followed the course at the summer school on the web
const QString E = QStringLiteral("20080502004");
const QString O = QStringLiteral("20080701001"); // unit 07, which has no weights

void login(Harness &h, const QString &name, int unit = 0)
{
    h.ctx.kul.USERNAME = name;
    h.ctx.kul.GIRISADI = name;
    h.ctx.kul.BIRKODU = unit;
    h.ctx.kul.STATU = QStringLiteral("00");
    h.ctx.scr.AKTYIL = 2010;
    h.ctx.scr.DONEM = 2;
}

void row(Fixture &f, const QString &ogrno, const char *code, int term, const char *vize, const char *but,
         const char *ilkdur = "I", const char *sondur = "")
{
    Marks m;
    m.vize = QString::fromLatin1(vize);
    m.but = QString::fromLatin1(but);
    m.sondur = QString::fromLatin1(sondur);
    f.row(ogrno, QString::fromLatin1(code), 2010, term, "0.00", QStringLiteral("FF"), QString::fromLatin1(ilkdur), m);
}

void university(Fixture &f)
{
    f.department(5, 2, QStringLiteral("0502"));
    f.department(7, 1, QStringLiteral("0701"));
    for (const QString &s : {A, B, C, E, O}) {
        f.student(s, QStringLiteral("1"));
        f.operation(s, 2010, 1, QStringLiteral("Y01"), QDate(2010, 9, 10));
    }
    f.exec(QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRSTA = 'D' WHERE SIRNUM = 2"));
    for (int t : {1, 2}) {
        f.parameter(5, 2010, t, QStringLiteral("00"));
        f.exec(QStringLiteral("UPDATE ogr.PARAMETRE1 SET ASY = 40, BSY = 60 WHERE DONEM = ?"), {t});
    }
    for (const char *code : {"0502101", "0502102", "0502103", "0502105", "0701101"})
        f.offer(QString::fromLatin1(code), 2010, 1, "3");
    f.offer(QStringLiteral("0502104"), 2010, 2, "3");
    row(f, A, "0502101", 1, "40", "70");
    row(f, A, "0502102", 1, "40", "0");
    row(f, A, "0502103", 1, "40", "G");
    row(f, A, "0502104", 2, "", "60", "Y");
    row(f, A, "0502105", 1, "40", "71", "I", "D");
    f.row(A, QStringLiteral("0502104"), 2009, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), Marks{QStringLiteral("50"), QStringLiteral("20"), {}, {}, {}});
    row(f, B, "0502101", 1, "40", "70");
    row(f, C, "0502101", 1, "40", "70");
    f.exec(QStringLiteral("INSERT INTO ogr.yazwebders (OGRNO, DBIRKOD, DBOLKOD, DALTKOD, DKOD, AKTYIL, DONEM, DISUNIVER, SINAVI) "
                          "VALUES (?, 5, 2, 0, 101, 2010, 3, '', 60)"),
           {C});
    row(f, E, "0502101", 1, "40", "71");
    row(f, O, "0701101", 1, "40", "70");
}

#define FIXTURE(h, f)                                                                                                   \
    Harness h;                                                                                                          \
    OGRIS_REQUIRE_DB(h);                                                                                                \
    login(h, QStringLiteral("MEMUR"));                                                                                  \
    Fixture f(*h.db);                                                                                                   \
    university(f);                                                                                                      \
    QVERIFY2(f.ok(), qPrintable(f.errors()))

MakeUpRequest year(int termOption = 3)
{
    MakeUpRequest r;
    r.year = 2010;
    r.termOption = termOption;
    return r;
}

QStringList listed(const MakeUpEntries &entries)
{
    QStringList out;
    for (const MakeUpEntry &e : entries.mid(0, entries.size()))
        out << e.OGRNUM.right(3) + QLatin1Char('/') + e.DERSKOD + QLatin1Char(' ') + e.BSRBUT.toString(0) + QLatin1Char(' ') + e.HARFNOTBUT;
    return out;
}

QString text(Harness &h, const QString &sql)
{
    QVariant v;
    h.db->scalar(sql, {}, &v);
    return v.toString().trimmed();
}

} // namespace

class TestMakeUpEval : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listing()
    {
        FIXTURE(h, f);
        MakeUpEntries entries;
        MakeUpLoad l = loadMakeUps(h.ctx, year(), entries);
        QVERIFY(l.status.ok());
        // A make-up of 0 or a code, a frozen student, a summer-school web student, an
        // absent row are left out; the retake takes its earlier midterm (50 × 40% + 60 × 60%).
        QCOMPARE(listed(entries), (QStringList{"001/0502101 58 DD", "001/0502104 56 DD", "004/0502101 59 DD", "001/0701101 0 "}));
        QCOMPARE(l.entries, qsizetype(4));
        QCOMPARE(entries.at(1).VIZE, d("50"));
        QVERIFY(entries.at(3).noWeights);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("Parametre Tablosunda Biriminiz Kaydı Bulunumadı")});
        QCOMPARE(l.message, QStringLiteral("Öğrencilere ait dersler yüklendi..."));
        QVERIFY(l.query.startsWith(QStringLiteral("SELECT * FROM ogr.DERSALMA1 WHERE AKTYIL  = 2010 AND   ILKDUR <> 'A'")));

        // A unit's user sees his unit's students; one term; one course.
        login(h, QStringLiteral("MEMUR5"), 5);
        MakeUpRequest r = year(1);
        r.oneCourse = true;
        r.derskod = QStringLiteral("0502101");
        loadMakeUps(h.ctx, r, entries);
        QCOMPARE(listed(entries), (QStringList{"001/0502101 58 DD", "004/0502101 59 DD"}));
        loadMakeUps(h.ctx, year(2), entries);
        QCOMPARE(listed(entries), QStringList{"001/0502104 56 DD"});

        // One student: a frozen one stops the load.
        r = year();
        r.oneStudent = true;
        r.ogrno = B;
        l = loadMakeUps(h.ctx, r, entries);
        QVERIFY(l.stopped);
        QCOMPARE(l.message, QStringLiteral("D Öğrenci Kayıtlı Durumda değil"));
        QVERIFY(entries.isEmpty());
        r.ogrno = E;
        loadMakeUps(h.ctx, r, entries);
        QCOMPARE(listed(entries), QStringList{"004/0502101 59 DD"});

        // Rows without a make-up mark, blank or missing, are none to evaluate.
        for (const char *none : {"''", "NULL"}) {
            f.exec(QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAYILSONU = ") + QLatin1String(none));
            QCOMPARE(loadMakeUps(h.ctx, year(), entries).message, QStringLiteral("Değerlendirme Yapılacak Öğrenci Bulunamadı..."));
            QVERIFY(entries.isEmpty());
        }
    }

    void checks_data()
    {
        QTest::addColumn<QString>("ogrno");
        QTest::addColumn<QString>("derskod");
        QTest::addColumn<QString>("message");
        QTest::newRow("short number") << "2008050200" << "" << "Lütfen öğrenci numarası girin...";
        QTest::newRow("number with a letter") << "2008050200x" << "" << "Öğrenci No Sadece Sayısal Bir Değer Olmalıdır...";
        QTest::newRow("another unit's student") << O << "" << "Bu Öğrenciye Erişemezsiniz.";
        QTest::newRow("short course") << "" << "050210" << "Lütfen Ders Kodunu Doğru Girin...";
        QTest::newRow("course with a letter") << "" << "05021x1" << "Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...";
        QTest::newRow("another unit's course") << "" << "0701101" << "Bu Derse Erişemezsiniz.";
        QTest::newRow("accepted") << A << "0502101" << "";
    }
    void checks()
    {
        QFETCH(QString, ogrno);
        QFETCH(QString, derskod);
        QFETCH(QString, message);
        FIXTURE(h, f);
        login(h, QStringLiteral("MEMUR5"), 5);
        MakeUpRequest r = year();
        r.oneStudent = !ogrno.isEmpty();
        r.ogrno = ogrno;
        r.oneCourse = !derskod.isEmpty();
        r.derskod = derskod;
        QCOMPARE(checkMakeUpRequest(h.ctx, r), message);
        login(h, QStringLiteral("Q"), 5);
        QCOMPARE(checkMakeUpRequest(h.ctx, r), QString());
    }

    // The store writes each student's rows; the entries without weights are not stored. A
    // make-up row stored before is written over, not added again.
    void store()
    {
        FIXTURE(h, f);
        MakeUpEntries entries;
        loadMakeUps(h.ctx, year(), entries);
        h.ui.clear();
        MakeUpStore s = storeMakeUps(h.ctx, entries);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("işlem tamamlandı.")});
        QCOMPARE(s.students.size(), 2); // the student of the unit without weights is left out
        QCOMPARE(s.storedStudents, 2);
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot")), QStringLiteral("3"));
        QCOMPARE(text(h, QStringLiteral("SELECT NUMBASNOT FROM ogr.butnot WHERE SIRNUM = 1 AND DKOD = 104")), QStringLiteral("56"));
        QCOMPARE(text(h, QStringLiteral("SELECT EHARFNOT FROM ogr.butnot WHERE SIRNUM = 4")), QStringLiteral("DD"));
        QCOMPARE(text(h, QStringLiteral("SELECT ENOT4 FROM ogr.butnot WHERE SIRNUM = 4")).toDouble(), 1.0);
        QCOMPARE(text(h, QStringLiteral("SELECT LOG FROM ogr.butnot WHERE SIRNUM = 4")), QStringLiteral("MEMUR&07/03/2011&dersnot(butnotkaydet)"));
        QVERIFY(text(h, QStringLiteral("SELECT USR FROM ogr.gano WHERE SIRNUM = 4")).endsWith(QStringLiteral("dersnot-ganokaydetbut")));
        QVERIFY(text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE SIRNUM = 4")).endsWith(QStringLiteral("YHNKAYDETBUT")));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE BIRKOD = 7")), QStringLiteral("0"));
        QCOMPARE(s.letters, qsizetype(5)); // every row of the registered term 2010-1 of A and E

        f.exec(QStringLiteral("UPDATE ogr.butnot SET EHARFNOT = 'FF', NUMBASNOT = 20 WHERE SIRNUM = 4"));
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        loadMakeUps(h.ctx, year(), entries);
        h.ui.clear();
        s = storeMakeUps(h.ctx, entries);
        QCOMPARE(h.ui.texts(), QStringList{QStringLiteral("işlem tamamlandı.")});
        QCOMPARE(s.storedStudents, 2);
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot")), QStringLiteral("3"));
        QCOMPARE(text(h, QStringLiteral("SELECT EHARFNOT FROM ogr.butnot WHERE SIRNUM = 4")), QStringLiteral("DD"));
        QCOMPARE(text(h, QStringLiteral("SELECT NUMBASNOT FROM ogr.butnot WHERE SIRNUM = 4")), QStringLiteral("59"));
    }

    // A make-up or midterm outside 0-100, on the row or on the earlier attempt a retake takes
    // its midterm from, is not evaluated: the row is named among the load's refusals, left out
    // of the list, and the store writes nothing for it (its make-up mark as it was, no
    // make-up row); the other rows are evaluated and stored. 0 and 100 are evaluated.
    void markOutsideItsRange_data()
    {
        QTest::addColumn<QString>("change"); // an UPDATE of the fixture's rows
        QTest::addColumn<QString>("ogrno");  // the row changed: E's 0502101 of 2010/1, or A's retake 0502104 of 2010/2
        QTest::addColumn<QString>("named");  // the refusal after the row's name; empty: evaluated
        const QString e = QStringLiteral("UPDATE ogr.DERSALMA1 SET %1 WHERE SIRNUM = 4 AND DKOD = 101");
        const QString earlier = QStringLiteral("UPDATE ogr.DERSALMA1 SET CHAARANOT = '%1' WHERE SIRNUM = 1 AND DKOD = 104 AND AKTYIL = 2009");
        QTest::newRow("make-up 150") << e.arg("CHAYILSONU = '150'") << E << "CHAYILSONU: \"150\" 0 ile 100 arasında olmalı";
        QTest::newRow("make-up -5") << e.arg("CHAYILSONU = '-5'") << E << "CHAYILSONU: \"-5\" 0 ile 100 arasında olmalı";
        QTest::newRow("midterm 101") << e.arg("CHAARANOT = '101'") << E << "CHAARANOT: \"101\" 0 ile 100 arasında olmalı";
        QTest::newRow("earlier midterm 150") << earlier.arg("150") << A << "CHAARANOT (önceki ara sınav): \"150\" 0 ile 100 arasında olmalı";
        QTest::newRow("make-up 100") << e.arg("CHAYILSONU = '100'") << E << "";
        QTest::newRow("midterm 0") << e.arg("CHAARANOT = '0'") << E << "";
        QTest::newRow("earlier midterm 100") << earlier.arg("100") << A << "";
    }
    void markOutsideItsRange()
    {
        QFETCH(QString, change);
        QFETCH(QString, ogrno);
        QFETCH(QString, named);
        FIXTURE(h, f);
        f.exec(change);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        const bool retake = ogrno == A;
        const QString code = retake ? QStringLiteral("0502104") : QStringLiteral("0502101");
        const QString where = retake ? QStringLiteral("SIRNUM = 1 AND DKOD = 104 AND AKTYIL = 2010") : QStringLiteral("SIRNUM = 4 AND DKOD = 101");
        const QString before = text(h, QStringLiteral("SELECT CHAYILSONU FROM ogr.DERSALMA1 WHERE ") + where);
        MakeUpEntries entries;
        const MakeUpLoad l = loadMakeUps(h.ctx, year(), entries);
        QVERIFY(l.status.ok());
        const QList<MakeUpEntry> all = entries.mid(0, entries.size());
        const bool listedRow = std::any_of(all.cbegin(), all.cend(), [&](const MakeUpEntry &x) { return x.OGRNUM == ogrno && x.DERSKOD == code; });
        if (named.isEmpty()) {
            QVERIFY(l.refused.isEmpty());
            QVERIFY(listedRow);
            return;
        }
        QCOMPARE(l.refused, QStringList{ogrno + QStringLiteral(" numaralı öğrencinin %1 dersi (2010/%2), ").arg(code).arg(retake ? 2 : 1) + named});
        QVERIFY(!listedRow);
        QCOMPARE(entries.size(), 3); // the other rows of the listing
        storeMakeUps(h.ctx, entries);
        QCOMPARE(text(h, QStringLiteral("SELECT CHAYILSONU FROM ogr.DERSALMA1 WHERE ") + where), before);
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE ") + where), QStringLiteral("0"));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot")), QStringLiteral("2"));
    }

    // The store decides the final letters of the students' terms: another row of theirs
    // with a mark outside 0-100 gets no letter and is named once when the store ends; the
    // student's other rows are stored.
    void storeNamesARowOutsideTheRange()
    {
        FIXTURE(h, f);
        Marks m;
        m.final = QStringLiteral("150");
        f.row(E, QStringLiteral("0502102"), 2010, 1, "0.00", QStringLiteral("FF"), QStringLiteral("I"), m);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        MakeUpEntries entries;
        const MakeUpLoad l = loadMakeUps(h.ctx, year(), entries);
        QVERIFY(l.refused.isEmpty()); // no make-up of its own: not listed
        h.ui.clear();
        const MakeUpStore s = storeMakeUps(h.ctx, entries);
        const QString named = E + QStringLiteral(" numaralı öğrencinin 0502102 dersi (2010/1), CHAYARIYIL: \"150\" 0 ile 100 arasında olmalı");
        QCOMPARE(s.refused, QStringList{named});
        QCOMPARE(h.ui.texts(), (QStringList{named, QStringLiteral("işlem tamamlandı.")}));
        QCOMPARE(s.storedStudents, 2);
        QCOMPARE(text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE SIRNUM = 4 AND DKOD = 102")), QString());
        QVERIFY(text(h, QStringLiteral("SELECT TUSR FROM ogr.DERSALMA1 WHERE SIRNUM = 4 AND DKOD = 101")).endsWith(QStringLiteral("YHNKAYDETBUT")));
    }

    // A student whose writes fail keeps his rows; the others are stored, the run goes on and
    // ends saying how many students it could not store.
    void failingStudent()
    {
        FIXTURE(h, f);
        MakeUpEntries entries;
        loadMakeUps(h.ctx, year(), entries);
        f.failWrites(QStringLiteral("ogr.gano"), QStringLiteral("SIRNUM"), 4);
        QVERIFY2(f.ok(), qPrintable(f.errors()));
        h.ui.clear();
        const MakeUpStore s = storeMakeUps(h.ctx, entries);
        QCOMPARE(s.storedStudents, 1);
        QCOMPARE(s.failures, QStringList{E});
        QCOMPARE(h.ui.texts().size(), 2); // the failure once, then the end, which is no "done"
        QCOMPARE(h.ui.texts().last(), QStringLiteral("İşlem tamamlanamadı: 1 öğrencinin notları kaydedilemedi."));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE SIRNUM = 4")), QStringLiteral("0"));
        QCOMPARE(text(h, QStringLiteral("SELECT CHAYILSONU FROM ogr.DERSALMA1 WHERE SIRNUM = 4")), QStringLiteral("71"));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.butnot WHERE BIRKOD = 5 AND SIRNUM = 1")), QStringLiteral("2"));
        QCOMPARE(text(h, QStringLiteral("SELECT COUNT(*) FROM ogr.gano WHERE BIRKOD = 5 AND SIRNUM = 1")), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestMakeUpEval)
#include "test_makeupeval.moc"
