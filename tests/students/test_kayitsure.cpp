// Study durations (counting, the choice of students, the save) and the registration
// history printout KISLDOK.

#include "../report/pdftools.h"
#include "students/kisldok.h"
#include "students/ogrsure.h"
#include "test_kayit_fixture.h"

#include <QTemporaryDir>

using namespace ogris;
using namespace ogris::students;
using namespace ogris::testkit;
using namespace kayittest;

namespace {

// One registration operation as a row of the counting table states it. The counting test turns the
// same list into unsaved records and into saved rows, so both ways of counting start from
// identical input.
struct Op {
    int year;
    int term;
    QString type;
};

// The record takes its columns from the table but is not written to it. Year, term and type are
// the values filled in, so the count made from these records has nothing else to go by.
db::Record opRow(db::Database &db, const Op &o)
{
    db::Record r(db.table(QStringLiteral("ogr.KAYITISLEM1")));
    r.set(QStringLiteral("AKTYIL"), dec(QString::number(o.year))).set(QStringLiteral("DONEM"), dec(QString::number(o.term))).set(QStringLiteral("ISLTIP"), o.type);
    return r;
}

// Keeps the order of the list, so a comparison with the result checks the sort order as well as
// which students were chosen.
QStringList numbers(const QList<SureSatiri> &list)
{
    QStringList out;
    for (const SureSatiri &s : list)
        out << s.ogrno;
    return out;
}

// Takes the durations as text, in list order. A duration not yet computed is an empty text, which
// differs from a computed "0".
QStringList durations(const QList<SureSatiri> &list)
{
    QStringList out;
    for (const SureSatiri &s : list)
        out << s.suresi;
    return out;
}

} // namespace

// Test data columns go through Qt's meta-type system, which has to know the list type before
// addColumn and QFETCH use it. The macro must stand at global scope, hence its place after the
// unnamed namespace.
Q_DECLARE_METATYPE(QList<Op>)

class TestKayitSure : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Fills in the user directly, without a real login. The two names differ in case so that the
    // LOG checks can tell which one the save used. Unit 0 sees the students of unit 5 in these
    // tests; unit 6 does not.
    void login(int unit)
    {
        h->ctx.kul.USERNAME = QStringLiteral("SEKR5");
        h->ctx.kul.GIRISADI = QStringLiteral("sekr5");
        h->ctx.kul.STATU = QStringLiteral("01");
        h->ctx.kul.BIRKODU = unit;
    }
    // Takes the duration from the student's row and not from a list in memory, so the save tests
    // see what was really written.
    QString stored(const QString &no) { return student(h->ctx, no).decimal(QStringLiteral("OSURE")).toString(); }

private Q_SLOTS:
    // Qt Test runs this before each test function and before each data row, so every row starts
    // with its own harness and freshly built data. The harness must exist first, because the
    // database, the user and the clock are all reached through it.
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        QVERIFY(build(*h->db));
        login(0);
        // The clock is fixed because the date ends up in expected texts: 14/01/2013 stands in LOG
        // after a save and on the history printout.
        h->ctx.clock.setNow(QDateTime(QDate(2013, 1, 14), QTime(11, 0)));
    }
    // Also runs after a failed check, so the harness of one data row is gone before init makes the
    // next.
    void cleanup() { h.reset(); }

    // The expected durations follow one rule: each KAYIT or YENİLEME operation adds half a year,
    // and the other types used here add nothing.
    void counting_data()
    {
        QTest::addColumn<QList<Op>>("ops");
        QTest::addColumn<QString>("years");
        QTest::newRow("none") << QList<Op>{} << "0";
        // Three of the four operations count, 3 x 0.5 = 1.5; the frozen term 2011-1 adds nothing.
        QTest::newRow("registration, renewal, freezing, renewal")
            << QList<Op>{{2010, 1, "KAYIT"}, {2010, 2, "YENİLEME"}, {2011, 1, "DONDURMA"}, {2011, 2, "YENİLEME"}} << "1.5";
        // Operations are counted, not distinct terms: four operations in two terms give 4 x 0.5 =
        // 2, where counting terms would give 1.
        QTest::newRow("two counted operations in one term")
            << QList<Op>{{2010, 1, "KAYIT"}, {2010, 1, "YENİLEME"}, {2010, 2, "YENİLEME"}, {2010, 2, "YENİLEME"}} << "2";
        QTest::newRow("only freezing, deregistration, undetermined")
            << QList<Op>{{2010, 1, "DONDURMA"}, {2010, 2, "SİLDİRME"}, {2011, 1, "BELİRSİZ"}} << "0";
        QTest::newRow("eight terms") << QList<Op>{{2008, 1, "KAYIT"}, {2008, 2, "YENİLEME"}, {2009, 1, "YENİLEME"}, {2009, 2, "YENİLEME"},
                                                   {2010, 1, "YENİLEME"}, {2010, 2, "YENİLEME"}, {2011, 1, "YENİLEME"}, {2011, 2, "YENİLEME"}}
                                     << "4";
        // Equal term numbers in different years are separate operations, so 2 x 0.5 = 1.
        QTest::newRow("the same term of two years") << QList<Op>{{2010, 1, "KAYIT"}, {2011, 1, "YENİLEME"}} << "1";
    }
    // Checks one expected value along three paths: the count over records in memory, the lookup
    // for a single student, and the list that is made first and computed afterwards. A change to
    // the counting rule has to keep all three in step.
    void counting()
    {
        QFETCH(QList<Op>, ops);
        QFETCH(QString, years);
        QList<db::Record> rows;
        for (const Op &o : ops)
            rows << opRow(*h->db, o);
        QCOMPARE(sureText(ogrenimSuresi(rows)), years);
        // The same operations in the table give the same duration, read one by one or per department.
        int i = 0;
        // The counter gives each operation its own code, X01, X02 and so on. Without it, the
        // operations that share a term in one data row would also share their code.
        for (const Op &o : ops)
            QVERIFY(addOperation(*h->db, ali, o.year, o.term, QStringLiteral("X%1").arg(++i, 2, 10, QLatin1Char('0')), o.type, QDate(o.year, 10, 1)).ok());
        // A missing result becomes -1, which matches no expected duration. Falling back to 0 would
        // let a failed read pass in the rows that expect "0".
        QCOMPARE(sureText(ogrsurbul(h->ctx, ali).value_or(Decimal(-1))), years);
        QList<SureSatiri> list;
        // The first value chooses the way of selecting, here 1 for a single number. The returned
        // text is the message for the user, and an empty one means the choice was accepted. With
        // false the durations stay blank until sureHesapla fills them in place.
        QCOMPARE(sureListesi(h->ctx, {1, ali, {}}, false, &list), QString());
        sureHesapla(h->ctx, list);
        QCOMPARE(durations(list), QStringList{years});
    }

    // In the hsp column 1 selects by student number, 2 by unit and 3 by department. An empty list
    // with an empty message is a valid outcome, not an error.
    void choiceOfStudents_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("hsp");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("bolum");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("message");
        // A department is chosen by its code and name in one text, and the selection by unit is
        // given the same text.
        const QString bilgisayar = QStringLiteral("0501 Bilgisayar Mühendisliği");
        QTest::newRow("one student") << 0 << 1 << ayse << "" << QStringList{ayse} << "";
        // A student outside the user's unit is left out silently; the user gets no message that
        // the number exists elsewhere.
        QTest::newRow("one student of another unit") << 6 << 1 << ayse << "" << QStringList{} << "";
        QTest::newRow("a number of ten digits") << 0 << 1 << "2010050100" << "" << QStringList{}
                                                << "Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin...";
        // By unit: every department whose equivalence code starts with 05, by department and number.
        QTest::newRow("by unit") << 0 << 2 << "" << bilgisayar << QStringList{mezun, ali, ayse, mert} << "";
        // By department: the equivalence group 0501 (departments 05-01 and 05-03).
        QTest::newRow("by department") << 0 << 3 << "" << bilgisayar << QStringList{mezun, ali, ayse, mert} << "";
        QTest::newRow("by another department") << 0 << 3 << "" << "0502 Elektrik Mühendisliği" << QStringList{} << "";
        QTest::newRow("no department chosen") << 0 << 3 << "" << "" << QStringList{} << "";
    }
    void choiceOfStudents()
    {
        QFETCH(int, unit);
        QFETCH(int, hsp);
        QFETCH(QString, number);
        QFETCH(QString, bolum);
        QFETCH(QStringList, listed);
        QFETCH(QString, message);
        login(unit);
        QList<SureSatiri> list;
        // Starts at 0 so that the rows with an empty list hold whether or not the callback is
        // called. For the other rows the last reported count must equal the length of the list.
        int lastCount = 0;
        QCOMPARE(sureListesi(h->ctx, {hsp, number, bolum}, true, &list, [&](int count, int) { lastCount = count; }), message);
        QCOMPARE(numbers(list), listed);
        QCOMPARE(lastCount, int(listed.size()));
        // Line numbers start at 1 and run without gaps in list order, while the index starts at 0.
        // The 9.5 is the duration the test data gives these students.
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list[i].sira, i + 1);
            QCOMPARE(list[i].suresi, QStringLiteral("9.5")); // "Listele": the stored value
        }
    }

    // Runs the normal sequence of list, compute and save. Ali has a registration, two renewals and
    // a freezing, so 3 x 0.5 = 1.5; Mert has one registration, so 0.5; the other two have no
    // operations.
    void computeAndSave()
    {
        QVERIFY(addOperation(*h->db, ali, 2010, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2010, 9, 6)).ok());
        QVERIFY(addOperation(*h->db, ali, 2010, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 2, 7)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2011, 9, 5)).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 2, 6)).ok());
        QVERIFY(addOperation(*h->db, mert, 2011, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2011, 9, 5)).ok());
        QList<SureSatiri> list;
        QCOMPARE(sureListesi(h->ctx, {3, {}, QStringLiteral("0501 Bilgisayar Mühendisliği")}, false, &list), QString());
        // The list was asked for without stored values, so the durations are blank although the
        // rows hold 9.5.
        QCOMPARE(durations(list), (QStringList{QString(), QString(), QString(), QString()}));
        QList<int> done;
        // The callback receives the index in the list, from 0, once per student and in list order.
        sureHesapla(h->ctx, list, [&](int i) { done << i; });
        QCOMPARE(done, (QList<int>{0, 1, 2, 3}));
        QCOMPARE(numbers(list), (QStringList{mezun, ali, ayse, mert}));
        // A student without operations gets "0" and not a blank. The difference matters to the
        // save, which refuses a blank duration but writes a zero.
        QCOMPARE(durations(list), (QStringList{QStringLiteral("0"), QStringLiteral("1.5"), QStringLiteral("0"), QStringLiteral("0.5")}));

        const db::Record before = student(h->ctx, ali);
        // The result is the number of students who could not be written, so 0 means that all of
        // them were saved.
        QCOMPARE(surqkaydet(h->ctx, list), 0);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenim Süreleri Kaydedildi...")});
        QCOMPARE(stored(ali), QStringLiteral("1.5"));
        QCOMPARE(stored(mert), QStringLiteral("0.5"));
        // The computed zero replaces the 9.5 stored before; the save does not keep an older,
        // larger value.
        QCOMPARE(stored(ayse), QStringLiteral("0"));
        const db::Record after = student(h->ctx, ali);
        // Only OSURE and LOG are written; LOG names the user as typed at login.
        QCOMPARE(after.text(QStringLiteral("LOG")), QStringLiteral("sekr5&14/01/2013&kislem(surqkaydet)"));
        QCOMPARE(after.text(QStringLiteral("USERNAME")), before.text(QStringLiteral("USERNAME")));
        QCOMPARE(after.text(QStringLiteral("OGRSTA")), before.text(QStringLiteral("OGRSTA")));
    }

    // Saves without computing in between. Ayşe has no operations, so a computation would give 0;
    // the 9.5 that remains shows that the save writes what the list holds. LOG is renewed even
    // though the duration is the same.
    void listThenSaveWritesTheStoredValuesBack()
    {
        QList<SureSatiri> list;
        QCOMPARE(sureListesi(h->ctx, {1, ayse, {}}, true, &list), QString());
        QCOMPARE(surqkaydet(h->ctx, list), 0);
        QCOMPARE(stored(ayse), QStringLiteral("9.5"));
        QCOMPARE(student(h->ctx, ayse).text(QStringLiteral("LOG")), QStringLiteral("sekr5&14/01/2013&kislem(surqkaydet)"));
    }

    void saveReportsWhatFailed()
    {
        // An empty list: only the closing message.
        QList<SureSatiri> none;
        QCOMPARE(surqkaydet(h->ctx, none), 0);
        QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenim Süreleri Kaydedildi...")});
        // Drops the message of the first save, so that the checks below see just what the next one
        // reports.
        h->ui.clear();
        // A student who left the table, and a duration that could not be computed.
        QList<SureSatiri> list = {{1, QStringLiteral("20100501077"), QStringLiteral("2"), false, {}, {}},
                                  {2, ali, QString(), true, {}, {}},
                                  {3, ayse, QStringLiteral("3.5"), false, {}, {}}};
        // Two students not written: one summary that carries the closing text, no box each.
        QCOMPARE(surqkaydet(h->ctx, list), 2);
        QVERIFY(h->ui.texts().isEmpty());
        QCOMPARE(h->ui.summaries.size(), 1);
        const Recorder::Summary &sum = h->ui.summaries.first();
        QCOMPARE(sum.title, QStringLiteral("Öğrenim Süreleri Kaydedilemedi... Kaydedilemeyen öğrenci sayısı: 2"));
        QCOMPARE(sum.lines, (QStringList{QStringLiteral("20100501077 nolu öğrencinin kaydına ulaşılamadı...(surqkaydet)"),
                                         ali + QStringLiteral(" nolu öğrencinin öğrenim süresi kaydedilemedi...(surqkaydet)")}));
        // The summary counts each kind of failure separately; one of each makes up the two
        // students of the title.
        QCOMPARE(sum.count(QStringLiteral("Kaydına ulaşılamayan")), 1);
        QCOMPARE(sum.count(QStringLiteral("Öğrenim süresi kaydedilemeyen")), 1);
        // A blank duration leaves the stored value as it was; it is not written as zero.
        QCOMPARE(stored(ali), QStringLiteral("9.5"));
        QCOMPARE(stored(ayse), QStringLiteral("3.5"));
        // One student not written: his box, then the closing text, as always.
        h->ui.clear();
        // Keeps just the entry without a student row, to bring the number of failures down from
        // two to one, where single boxes replace the summary.
        QList<SureSatiri> first = list.mid(0, 1);
        QCOMPARE(surqkaydet(h->ctx, first), 1);
        QVERIFY(h->ui.summaries.isEmpty());
        QCOMPARE(h->ui.texts(), (QStringList{QStringLiteral("20100501077 nolu öğrencinin kaydına ulaşılamadı...(surqkaydet)"),
                                             QStringLiteral("Öğrenim Süreleri Kaydedilemedi... Kaydedilemeyen öğrenci sayısı: 1")}));
    }

    // Another desk acts on Ali's identity row after the list was made, or between the
    // save's read of the row and its write: a duration typed there, another column changed,
    // the row deleted, a renewal saved (the operations his duration was computed from). What
    // the other desk wrote stays, Ali is named in the summary to be computed and saved
    // again, and the others' durations are written.
    void saveOverAnotherDesk_data()
    {
        QTest::addColumn<bool>("duringSave");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("stays");  // Ali's stored duration afterwards; empty: no row
        QTest::addColumn<QString>("kind");   // the summary's kind that names Ali; empty: written
        // These statements end at WHERE on purpose: the test adds the condition and the bound
        // values that pick out Ali's row.
        const QString duration = QStringLiteral("UPDATE ogr.KIMLIK1 SET OSURE = 7 WHERE ");
        const QString name = QStringLiteral("UPDATE ogr.KIMLIK1 SET OGRADI = 'Veli' WHERE ");
        const QString gone = QStringLiteral("DELETE FROM ogr.KIMLIK1 WHERE ");
        const QString changed = QStringLiteral("Bu arada değiştirilen (yeniden kaydediniz)");
        QTest::newRow("duration typed after the list") << false << duration << "7" << changed;
        // The save compares the duration with the list, not the whole row. A new name from before
        // the save's own read is no conflict, so the computed 0 is written.
        QTest::newRow("name changed after the list") << false << name << "0" << QString();
        QTest::newRow("row deleted after the list") << false << gone << QString() << QStringLiteral("Kaydına ulaşılamayan");
        QTest::newRow("duration typed during the save") << true << duration << "7" << changed;
        // Here the row changes after the save has read it, so even a column the save does not
        // touch stops the write, and the stored 9.5 stays.
        QTest::newRow("name changed during the save") << true << name << "9.5" << changed;
        // The read still found the row, so its disappearance is reported as a change and not as a
        // missing student.
        QTest::newRow("row deleted during the save") << true << gone << QString() << changed;
        // The word is not SQL but a mark on which the test adds an operation instead. Ali's
        // identity row stays untouched, so the save has to notice the new operation itself.
        QTest::newRow("renewal saved after the list") << false << QStringLiteral("renewal") << "9.5" << changed;
        QTest::newRow("renewal saved during the save") << true << QStringLiteral("renewal") << "9.5" << changed;
    }
    void saveOverAnotherDesk()
    {
        QFETCH(bool, duringSave);
        QFETCH(QString, change);
        QFETCH(QString, stays);
        QFETCH(QString, kind);
        // The other desk needs its own connection, so that its changes come from outside the
        // connection on which the save works.
        std::unique_ptr<db::Database> other = reconnect(*h->db);
        QVERIFY(other);
        // A failed check in here leaves the lambda and not the test function; Qt Test still
        // records the failure.
        auto otherDeskActs = [&] {
            if (change == u"renewal")
                QCOMPARE(addOperation(*other, ali, 2012, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2012, 9, 10)).code, int(db::Ok));
            else
                QCOMPARE(other->exec(change + StudentNumber::condition(), StudentNumber::parse(ali)->binds()).code, int(db::Ok));
        };
        QList<SureSatiri> list;
        QCOMPARE(sureListesi(h->ctx, {3, {}, QStringLiteral("0501 Bilgisayar Mühendisliği")}, false, &list), QString());
        // Nobody has operations at this point, so every computed duration is 0. That differs from
        // the stored 9.5 and so shows which rows the save has written.
        sureHesapla(h->ctx, list);
        QCOMPARE(numbers(list), (QStringList{mezun, ali, ayse, mert}));
        if (!duringSave)
            otherDeskActs();
        // The last argument is called for each student between the read of the row and its write,
        // which is the moment the cases during the save need. The index belongs to the list passed
        // in.
        const int notSaved = surqkaydet(h->ctx, list, {}, [&](int i) {
            if (duringSave && list.at(i).ogrno == ali)
                otherDeskActs();
        });
        QCOMPARE(notSaved, kind.isEmpty() ? 0 : 1);
        // The save must not leave a transaction open, also when it has passed over a student.
        QVERIFY(!h->db->inTransaction());
        db::Record row;
        // The row may be gone, so the result code of the read is checked before a value is taken
        // from it.
        QCOMPARE(readStudent(h->ctx, *StudentNumber::parse(ali), &row).code, stays.isEmpty() ? int(db::RecordNotFound) : int(db::Ok));
        if (!stays.isEmpty())
            QCOMPARE(row.decimal(QStringLiteral("OSURE")).toString(), stays);
        // Ayşe and Mert come after Ali in the list; their zeros show that his conflict did not end
        // the save or undo the others.
        QCOMPARE(stored(ayse), QStringLiteral("0"));
        QCOMPARE(stored(mert), QStringLiteral("0"));
        if (kind.isEmpty()) {
            QCOMPARE(h->ui.texts(), QStringList{QStringLiteral("Öğrenim Süreleri Kaydedildi...")});
            return;
        }
        // One student not written: his box naming him, then the closing text.
        const QStringList texts = h->ui.texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.first().startsWith(ali + QStringLiteral(" nolu öğrencinin")), qPrintable(texts.first()));
        // The box asks for computing and saving again when something changed in the meantime. It
        // does not when the row was already gone at the save's read, as there is nothing left to
        // save.
        QCOMPARE(texts.first().contains(QStringLiteral("yeniden hesaplayıp kaydediniz")), kind != u"Kaydına ulaşılamayan");
        QCOMPARE(texts.last(), QStringLiteral("Öğrenim Süreleri Kaydedilemedi... Kaydedilemeyen öğrenci sayısı: 1"));
    }

    // ---------------------------------------------------------------- history printout

    void historyOfAStudent()
    {
        // The later year is saved first, and the lines must still come out by year and term, with
        // 2010-1 at the top. The last two arguments are the amount and the loan state, where "1"
        // is printed as Alıyor and "2" as Almıyor.
        QVERIFY(addOperation(*h->db, ali, 2011, 1, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(2011, 9, 5), QStringLiteral("300.25"), QStringLiteral("1")).ok());
        QVERIFY(addOperation(*h->db, ali, 2010, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2010, 9, 6), QStringLiteral("250"), QStringLiteral("2")).ok());
        QVERIFY(addOperation(*h->db, ali, 2011, 2, QStringLiteral("D01"), QStringLiteral("DONDURMA"), QDate(2012, 2, 6), QStringLiteral("0"), QString()).ok());
        KisldokVerisi v;
        QVERIFY(kisldokVerisi(h->ctx, ali, &v).ok());
        QCOMPARE(v.ogrno, ali);
        QCOMPARE(v.ad, QStringLiteral("Ali"));
        QCOMPARE(v.soyad, QStringLiteral("Yılmaz"));
        QCOMPARE(v.biradi, QStringLiteral("Mühendislik Fakültesi"));
        QCOMPARE(v.boladi, QStringLiteral("Bilgisayar Mühendisliği"));
        QCOMPARE(v.satirlar.size(), 3);
        QCOMPARE(v.satirlar[0].aktyil, QStringLiteral("2010-1"));
        QCOMPARE(v.satirlar[0].dekno, QStringLiteral("Almıyor"));
        QCOMPARE(v.satirlar[1].dekno, QStringLiteral("Alıyor"));
        QCOMPARE(v.satirlar[2].dekno, QString()); // blank loan state: a blank cell
        QCOMPARE(v.satirlar[2].sira, 3);
        // The sum runs over all three lines, 250 + 300.25 + 0 = 550.25; the freezing is listed
        // too, with its zero amount.
        QCOMPARE(v.toplam.toString(2), QStringLiteral("550.25"));

        // The printout itself, as text of the PDF.
        const report::Document doc = report::buildReport(h->ctx, kisldokDef(), {{QStringLiteral("SCR:OGRNO"), ali}});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kisldok.pdf"));
        QVERIFY(doc.writePdf(pdf));
        // The expected texts below go through the same squeezed call, so both sides are compared
        // in the same form.
        const QString text = squeezed(pdfText(pdf));
        for (const QString &s : {QStringLiteral("KAYIT İŞLEMLERİ LİSTESİ"), QStringLiteral("ÖĞRENCİNİN YILLARA GÖRE KAYIT DURUMU"),
                                 QStringLiteral("Fakülte/Y.Okul"), QStringLiteral("Mühendislik Fakültesi"), ali, QStringLiteral("Ali Yılmaz"),
                                 QStringLiteral("2011-1"), QStringLiteral("05/09/2011"), QStringLiteral("YENİLEME"), QStringLiteral("Alıyor"),
                                 QStringLiteral("300.25"), QStringLiteral("Toplam"), QStringLiteral("550.25"), QStringLiteral("14/01/2013")})
            QVERIFY2(text.contains(squeezed(s)), qPrintable(s));
    }

    void historyHeaders_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::newRow("graduate: the header from the graduate table") << 0 << "20050501004" << "Deniz Acar" << 1;
        QTest::newRow("neither table: no earlier student's name") << 0 << "20050501005" << "????" << 1;
        // The user's unit limits the operations but not the header: Ali's name is still shown,
        // with no lines below it.
        QTest::newRow("another unit: header and a zero total") << 6 << ali << "Ali Yılmaz" << 0;
    }
    void historyHeaders()
    {
        QFETCH(int, unit);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(int, lines);
        // The four key columns form the student number: 2005, 05, 01 and 004 give 20050501004. The
        // number ending in 005 gets an operation but no row here, which makes it the case found in
        // neither table.
        QVERIFY(add(*h->db, QStringLiteral("ogr.MEZUNKIM1"),
                    {{QStringLiteral("KAYYIL"), 2005}, {QStringLiteral("BIRKOD"), 5}, {QStringLiteral("BOLKOD"), 1}, {QStringLiteral("SIRNUM"), 4},
                     {QStringLiteral("OGRADI"), QStringLiteral("Deniz")}, {QStringLiteral("OGRSOY"), QStringLiteral("Acar")}})
                    .ok());
        QVERIFY(addOperation(*h->db, QStringLiteral("20050501004"), 2005, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2005, 9, 5), QStringLiteral("80")).ok());
        QVERIFY(addOperation(*h->db, QStringLiteral("20050501005"), 2005, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2005, 9, 5), QStringLiteral("80")).ok());
        QVERIFY(addOperation(*h->db, ali, 2010, 1, QStringLiteral("K01"), QStringLiteral("KAYIT"), QDate(2010, 9, 6), QStringLiteral("250")).ok());
        login(unit);
        KisldokVerisi v;
        // A student read first must not leave its name behind.
        QVERIFY(kisldokVerisi(h->ctx, ayse, &v).ok());
        QVERIFY(kisldokVerisi(h->ctx, number, &v).ok());
        QCOMPARE(v.ogrno, number);
        // With a placeholder in one name field and nothing in the other, the joining blank would
        // remain at one end; trimming removes it.
        QCOMPARE((v.ad + QLatin1Char(' ') + v.soyad).trimmed(), name);
        QCOMPARE(int(v.satirlar.size()), lines);
        // Without lines the total is still a number and prints as 0.00, not as a blank.
        if (lines == 0)
            QCOMPARE(v.toplam.toString(2), QStringLiteral("0.00"));
    }

    void previewHoldsEveryPageOfTheRange()
    {
        // Fifty years with two terms each give 100 operations of 10, enough lines for several
        // pages and a total of 1000.00.
        for (int y = 1980; y < 2030; ++y)
            for (int t = 1; t <= 2; ++t)
                QVERIFY(addOperation(*h->db, ali, y, t, QStringLiteral("Y01"), QStringLiteral("YENİLEME"), QDate(y, t == 1 ? 9 : 2, 1), QStringLiteral("10")).ok());
        // The range asks for page 2 alone, counted from 1 as the user sees it. printedPages
        // answers with positions counted from 0, hence the 1 expected below.
        h->ctx.printRange.YAZ = QStringLiteral("Sayfalar");
        h->ctx.printRange.SAYFADAN = 2;
        h->ctx.printRange.SAYFAYA = 2;
        const report::Document doc = report::buildReport(h->ctx, kisldokDef(), {{QStringLiteral("SCR:OGRNO"), ali}});
        // At least three pages are needed so that the chosen page has a neighbour on each side
        // that the preview must keep.
        QVERIFY(doc.pageCount() >= 3);
        QCOMPARE(doc.pages.front().number, 1);
        QCOMPARE(doc.printedPages(), QList<int>{1}); // the print takes the second page only
        // Every page repeats the header.
        for (const report::Page &p : doc.pages)
            QVERIFY(p.texts().contains(QStringLiteral("ÖĞRENCİNİN YILLARA GÖRE KAYIT DURUMU")));
        // The total covers all 100 operations, although just one page would be printed.
        QVERIFY(doc.texts().contains(QStringLiteral("1000.00")));
    }
};

// Supplies the main function that runs the slots. The class with Q_OBJECT is defined in a source
// file, so the generated moc code has to be included after it, or its meta-object would be missing
// at link time.
QTEST_MAIN(TestKayitSure)
#include "test_kayitsure.moc"
