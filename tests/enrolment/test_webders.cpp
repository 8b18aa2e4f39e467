// The web course choices viewer: listings by number (every term) and by course (the
// working term, students' names), the unit check by equivalence code, the checks of the
// two searches, their information fields, the transfer button by status.

#include "coursefixture.h"
#include "enrolment/enrolment.h"
#include "enrolment/webders.h"
#include "procedures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace ogris;
using namespace ogris::enrolment;
using namespace ogris::testkit;
namespace cf = coursefixture;

namespace {
// The two digit pairs after the year are unit and department: 05 and 02 for the first two numbers,
// 07 and 01 for the third, which the unit check depends on.
const QString ali = QStringLiteral("20100502001");
const QString veli = QStringLiteral("20100502002");
const QString other = QStringLiteral("20100701001");
} // namespace

// The listing and check functions are called directly first, and the last test drives the same
// searches through the windows. All of them rely on the choices written by init(), so a row added
// there changes the expected lists and counts throughout.
class TestWebders : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Flattens each line to five fields joined by a bar, so a failed compare shows the whole line.
    // The third field is the course name when listing by number and the student's name when
    // listing by course.
    static QStringList texts(const WebChoiceListing &l)
    {
        QStringList out;
        for (const WebChoiceLine &x : l.lines)
            out << QStringList{x.ogrno, x.derskod, x.ad, x.durum, x.ogronay}.join(QLatin1Char('|'));
        return out;
    }

private Q_SLOTS:
    // The data holds rows that must be left out as well as rows that must be listed: another term,
    // a student without identity row and a unit reached only through its code.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.USERNAME = QStringLiteral("OGRISL");
        h->ctx.kul.STATU = QStringLiteral("01");
        // The working term is 2010/2. The course search in the window has no term of its own to
        // type, so it lists by these two values.
        h->ctx.scr.AKTYIL = 2010;
        h->ctx.scr.DONEM = 2;
        db::Database &db = *h->db;
        cf::department(db, 5, 2, QStringLiteral("MATEMATİK"));
        // Unit 7's department 1 belongs to unit 5 by its equivalence code.
        cf::department(db, 7, 1, QStringLiteral("FİZİK"), QStringLiteral("0503"));
        // The trailing blanks are deliberate: the listings must show "ALİ ŞEN" with a single
        // space.
        cf::student(db, ali, QStringLiteral("ALİ   "), QStringLiteral("ŞEN"));
        cf::student(db, other, QStringLiteral("AYŞE"), QStringLiteral("ÖZ"));
        // The offer is named "ANALİZ I" while the choice below carries "ANALİZ", so a test can
        // tell which of the two tables a shown name came from.
        cf::offer(db, QStringLiteral("0502101"), 2010, 2, QStringLiteral("ANALİZ I"));
        // Ali's choices go in against the expected order, with 102 before 101 and the 2009 one
        // last, so a listing in insertion order would fail.
        cf::choice(db, ali, QStringLiteral("0502102"), 2010, 2, QStringLiteral("Y"), 1, {}, QStringLiteral("1"), QStringLiteral("CEBİR"));
        cf::choice(db, ali, QStringLiteral("0502101"), 2010, 2, QStringLiteral("I"), 1, {}, QStringLiteral("0"), QStringLiteral("ANALİZ"));
        cf::choice(db, ali, QStringLiteral("0502201"), 2009, 1, QStringLiteral("I"), 0, {}, {}, QStringLiteral("ESKİ"));
        // The same course in two terms: listing by number must give both rows, listing by course
        // for 2010/2 only the one with status D.
        cf::choice(db, other, QStringLiteral("0502101"), 2010, 2, QStringLiteral("D"));
        cf::choice(db, other, QStringLiteral("0502101"), 2010, 1, QStringLiteral("I"));
        // A choice of a student without identity row.
        cf::choice(db, veli, QStringLiteral("0502101"), 2010, 2);
    }
    void cleanup() { h.reset(); }

    void byNumberEveryTermOldestFirst()
    {
        // Sorted by year and term first, so 0502201 of 2009 precedes the lower code 0502101 of
        // 2010, and then by course code. The names are those stored with the choices, not the
        // offer's "ANALİZ I".
        QCOMPARE(texts(webChoicesOfStudent(h->ctx, ali)),
                 (QStringList{QStringLiteral("20100502001|0502201|ESKİ|I|EVET"), QStringLiteral("20100502001|0502101|ANALİZ|I|EVET"),
                              QStringLiteral("20100502001|0502102|CEBİR|Y|HAYIR")}));
    }

    void byCourseWorkingTermWithStudentsNames()
    {
        // Three students chose this course in 2010/2, but two lines are expected: the choice of
        // `veli` drops out because no name can be found for it.
        QCOMPARE(texts(webChoicesOfCourse(h->ctx, QStringLiteral("0502101"), 2010, 2)),
                 (QStringList{QStringLiteral("20100502001|0502101|ALİ ŞEN|I|EVET"), QStringLiteral("20100701001|0502101|AYŞE ÖZ|D|EVET")}));
    }

    // The web side writes the table: a course part that is no number shows as it is stored,
    // never as zeros. PostgreSQL's typed columns refuse such a text in the first place.
    void courseCodeThatIsNoNumberShowsAsStored()
    {
        // The year in the condition, together with 201, hits just Ali's oldest choice, which is
        // why the first line is checked below.
        const db::Status st = h->db->exec(QStringLiteral("UPDATE ogr.WEBDERS SET DKOD = 'X1' WHERE DKOD = ? AND AKTYIL = ?"), {201, 2009});
        if (h->db->engine() == db::Engine::PostgreSQL) {
            QVERIFY(!st.ok());
            return;
        }
        QVERIFY2(st.ok(), qPrintable(st.text));
        // Unit and department keep their zero padding as 0502, and the stored X1 follows unpadded,
        // giving six characters instead of seven. value(0) yields an empty text if nothing was
        // listed, so that case fails as a compare and not as a crash.
        QCOMPARE(texts(webChoicesOfStudent(h->ctx, ali)).value(0), QStringLiteral("20100502001|0502X1|ESKİ|I|EVET"));
    }

    void unitCheck_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("rows");
        QTest::newRow("unit 0 sees everyone") << 0 << other << 2;
        // The number says unit 07, but that department's equivalence code 0503 starts with 05, so
        // users of unit 5 see both choices and users of unit 7 none.
        QTest::newRow("unit 5 sees unit 7's department by its code") << 5 << other << 2;
        QTest::newRow("unit 7 does not") << 7 << other << 0;
        QTest::newRow("unit 7 and a unit-5 student") << 7 << ali << 0;
        QTest::newRow("number of an unknown department") << 5 << QStringLiteral("20109901001") << 0;
    }
    void unitCheck()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(int, rows);
        h->ctx.kul.BIRKODU = unit;
        QCOMPARE(webChoicesOfStudent(h->ctx, number).lines.size(), rows);
        // By course the unit is the course's: unit 7's users never see course 0502101.
        QCOMPARE(webChoicesOfCourse(h->ctx, QStringLiteral("0502101"), 2010, 2).lines.isEmpty(), unit == 7);
    }

    void searchChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("numberMessage");
        QTest::addColumn<QString>("courseMessage");
        const QString n11 = QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...");
        QTest::newRow("empty: nothing to check") << "" << "" << "" << "";
        QTest::newRow("good") << ali << "0502101" << "" << "";
        // Ten digits and six digits, each one short, so it is the length that is refused.
        QTest::newRow("short") << "2010050200" << "050210" << n11 << "Lütfen Ders Kodunu Doğru Girin...";
        QTest::newRow("letters") << "2010050200A" << "05021A1" << n11 << "Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...";
        // Both texts have exactly the required length, 11 and 7 characters, so they can be refused
        // only for holding something other than digits. For the course that gives the second
        // message, not the one about length.
        QTest::newRow("injection") << "1 OR 1=1--x" << "1 OR 1=" << n11 << "Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...";
    }
    void searchChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, course);
        QTEST(webNumberMessage(number), "numberMessage");
        QTEST(webCourseMessage(course), "courseMessage");
        // The listing must refuse a bad number by itself, without relying on the window having
        // asked first. An empty number is named separately because it gives no message and still
        // must list nothing.
        if (!webNumberMessage(number).isEmpty() || number.isEmpty())
            QVERIFY(webChoicesOfStudent(h->ctx, number).lines.isEmpty());
        if (!webCourseMessage(course).isEmpty() || course.isEmpty())
            QVERIFY(webChoicesOfCourse(h->ctx, course, 2010, 2).lines.isEmpty());
    }

    // The window: the searches' information fields, a refused value keeps the search open,
    // "Kabul" lists, the counter, the transfer button by status.
    void window_data()
    {
        QTest::addColumn<QString>("statu");
        QTest::newRow("01") << "01";
        QTest::newRow("00") << "00";
    }
    void window()
    {
        QFETCH(QString, statu);
        h->ctx.kul.STATU = statu;
        // Must come before the procedure call below, which finds WEBDERS by its name.
        enrolment::registerModules();
        QStringList infos;
        // Plays the course search opened by BUTTON5. 0502109 is well formed but not offered, so
        // the information field stays blank without a message.
        h->ui.handlers[QStringLiteral("DERSEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("0502109"));
            find<QLineEdit>(d, QStringLiteral("SCR:DERSKOD"))->editingFinished();
            infos << find<QLineEdit>(d, QStringLiteral("SCR:BILGI"))->text();
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("050210"));
            click(d, QStringLiteral("BKABUL"));
            // A dialog still open reports Rejected, so a "1" here shows that BKABUL did not accept
            // the six-digit code. The steps that follow go on in the same window.
            infos << QString::number(d->result() == QDialog::Rejected);
            retype(d, QStringLiteral("SCR:DERSKOD"), QStringLiteral("0502101"));
            find<QLineEdit>(d, QStringLiteral("SCR:DERSKOD"))->editingFinished();
            infos << find<QLineEdit>(d, QStringLiteral("SCR:BILGI"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("NUMARAEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRNO"), ali);
            find<QLineEdit>(d, QStringLiteral("SCR:OGRNO"))->editingFinished();
            infos << find<QLineEdit>(d, QStringLiteral("SCR:BILGI1"))->text();
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        QStringList seen;
        // Plays the main window: BUTTON5 leads to the course search and BUTTON6 to the number
        // search. Each click returns only after that search has closed, so the list can be read on
        // the next line.
        h->ui.handlers[QStringLiteral("WEBDERSIZLE")] = [&](QDialog *d) {
            seen << QString::number(find<QPushButton>(d, QStringLiteral("AKTAR"))->isEnabled());
            click(d, QStringLiteral("BUTTON5"));
            auto *list = find<QTableView>(d, QStringLiteral("WEBDERSLISTE"));
            // By course: two rows, the counter KISI at 2, and the second row's name column.
            seen << QString::number(list->model()->rowCount()) << find<QLabel>(d, QStringLiteral("KISI"))->text().trimmed()
                 << list->model()->index(1, 2).data().toString();
            click(d, QStringLiteral("BUTTON6"));
            // By number: Ali's three choices, the last being CEBİR, the one expected as HAYIR in
            // the direct listing test.
            seen << QString::number(list->model()->rowCount()) << list->model()->index(2, 4).data().toString();
            click(d, QStringLiteral("CIKIS"));
            return d->result();
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("WEBDERS")));
        QVERIFY(h->ui.unhandled.isEmpty());
        QCOMPARE(infos, (QStringList{QString(), QStringLiteral("1"), QStringLiteral("ANALİZ I"), QStringLiteral("ALİ ŞEN")}));
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Lütfen Ders Kodunu Doğru Girin...")});
        QCOMPARE(seen, (QStringList{statu == u"01" ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("2"),
                                    QStringLiteral("AYŞE ÖZ"), QStringLiteral("3"), QStringLiteral("HAYIR")}));
        // The accepted search values stay in the shared screen fields after the windows have
        // closed.
        QCOMPARE(h->ctx.scr.DERSKOD, QStringLiteral("0502101"));
        QCOMPARE(h->ctx.scr.OGRNO, ali);
    }
};

QTEST_MAIN(TestWebders)
#include "test_webders.moc"
