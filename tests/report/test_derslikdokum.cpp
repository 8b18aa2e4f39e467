// The classroom printout: campus headings, the report for a user of unit 0 (every unit,
// one heading per unit) and of unit 12 (only its rows) read back as data and as PDF text,
// pages that break under long runs, and the window opened through the registry.

#include "pdftools.h"
#include "procedures.h"
#include "reference/derslikdokum.h"
#include "report/pagerange.h"
#include "reference/reference.h"
#include "testkit.h"

#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::reference;
using namespace ogris::report;
using namespace ogris::testkit;

namespace {

// Expected page title for unit 12: the name configured under key "12" followed by a fixed suffix.
// It matches only while init() and the settings tests configure ÇAYIROVA for that key.
const QString campus12 = QStringLiteral("ÇAYIROVA YERLEŞKESİ DERSLİK ÖZELLİKLERİ");
// Title expected for units 0, 1 and 40, none of which needs an entry in campusNames.
const QString mainCampus = QStringLiteral("ANA YERLEŞKE DERSLİK ÖZELLİKLERİ");
// 59 characters long, so that the 40-character cut on the card shows: the printed part ends inside
// "çarşamba", after "çar".
const QString longHours = QStringLiteral("Öğleden sonra 13:00-17:00 arası boş; çarşamba hariç her gün");

struct Room {
    int unit;
    QString dno;
    // Matched to the columns by position, so a value can be left out only at the end of the list.
    QStringList values; // KBIRIM KBOLUM KAPASITE DTIP DUZEN TAHTA KLIMA DOKUMAN DSAAT1..7
};

db::Status addRoom(db::Database &db, const Room &room)
{
    // The order must stay that of Room::values, and cardTexts() relies on the same positions: 0 to
    // 7 describe the room, 8 to 14 are the free hours of the seven days.
    static const QStringList columns = {"KBIRIM", "KBOLUM", "KAPASITE", "DTIP", "DUZEN", "TAHTA", "KLIMA", "DOKUMAN",
                                        "DSAAT1", "DSAAT2", "DSAAT3", "DSAAT4", "DSAAT5", "DSAAT6", "DSAAT7"};
    db::Record r(db.table(QStringLiteral("ogr.DERSLIK")));
    r.set(QStringLiteral("BIRKOD"), room.unit).set(QStringLiteral("DNO"), room.dno);
    // value(i) gives an empty string past the end of the list, so a room made with one value still
    // sets all 15 columns, the other 14 to empty.
    for (int i = 0; i < columns.size(); ++i)
        r.set(columns[i], room.values.value(i));
    r.set(QStringLiteral("USERNAME"), QStringLiteral("OPERATOR")).set(QStringLiteral("TARIH"), QDate(2012, 9, 3));
    return db.insert(r);
}

// The unit's name reaches the printout through this row, as the unit line of a heading. The key
// column here is BIRKODU, while the rooms refer to it as BIRKOD.
db::Status addUnit(db::Database &db, int unit, const QString &name)
{
    db::Record r(db.table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), unit).set(QStringLiteral("BIRADI"), name);
    return db.insert(r);
}

// The only room with its columns filled in. Index 8, Monday, holds the overlong hours and index
// 14, Sunday, is empty, so a card covers both a cut and a blank day.
const QStringList room12 = {QStringLiteral("Çayırova Meslek Yüksekokulu"), QStringLiteral("Bilgisayar Programcılığı"),
                            QStringLiteral("120"), QStringLiteral("Amfi"), QStringLiteral("Kolçaklı Sandalye"),
                            QStringLiteral("Tebeşir Kullanılan"), QStringLiteral("Var"),
                            QStringLiteral("Bilgisayar, yansı makinesi, tepegöz"), longHours, QStringLiteral("09:00-12:00"),
                            QStringLiteral("Boş değil"), QStringLiteral("14:00-16:00"), QStringLiteral("Tüm gün"),
                            QStringLiteral("Tüm gün"), QString()};

// The texts of one classroom card.
QStringList cardTexts(int number, const QString &dno, const QStringList &v)
{
    // The list follows the order in which the document returns its texts and is compared exactly,
    // down to the trailing space of "Diğer Dökümanlar ". Empty values stay in as empty strings, so
    // a card has 36 texts: 22 here and 14 for the days.
    QStringList t = {QStringLiteral("Sıra No"), QString::number(number), QStringLiteral("Derslik No"), dno,
                     QStringLiteral("Kullanan Birim"), v.value(0), QStringLiteral("Kullanan Bölüm/Program"), v.value(1),
                     QStringLiteral("Öğrenci Kapasitesi"), v.value(2), QStringLiteral("Derslik Tipi"), v.value(3),
                     QStringLiteral("Oturma Düzeni"), v.value(4), QStringLiteral("Yazı Tahtası Tipi"), v.value(5),
                     QStringLiteral("Klima"), v.value(6), QStringLiteral("Diğer Dökümanlar "),
                     QStringLiteral("(Bilgisayar,Yansı,Tepegöz,Diğer)"), v.value(7), QStringLiteral("Boş Kaldığı Gün ve Saatler")};
    const QStringList days = {QStringLiteral("Pazartesi"), QStringLiteral("Salı"), QStringLiteral("Çarşamba"), QStringLiteral("Perşembe"),
                              QStringLiteral("Cuma"), QStringLiteral("Cumartesi"), QStringLiteral("Pazar")};
    // Day d reads value 8 + d, from 8 for Pazartesi to 14 for Pazar. The cut to 40 characters
    // mirrors what the card prints.
    for (int d = 0; d < 7; ++d)
        t << days[d] << v.value(8 + d).left(40);
    return t;
}

// The five texts that open the rows of one unit. unitName is that unit's own name, or the name of
// the user's unit when that has a row.
QStringList headingTexts(const QString &campus, const QString &unitName)
{
    return {QStringLiteral("T.C."), QStringLiteral("BELORAN ÜNİVERSİTESİ"), campus, QStringLiteral("Fakülte/Y.Okul"), unitName};
}

} // namespace

// QTest runs init() and cleanup() around each test function and each data row, so every case gets
// a newly seeded harness and may add rows or change the context freely.
class TestDerslikDokum : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    // Builds the report as a user of the given unit would get it, with whatever print range the
    // context holds at that moment. A failed status is only logged, so the caller notices it
    // through the document's contents.
    Document build(int userUnit)
    {
        h->ctx.kul.BIRKODU = userUnit;
        db::Status st;
        Document doc = buildReport(h->ctx, derslikDokumDef(), {}, &st);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        // Only campus 12 gets a name; the other seeded units, 3 and 40, belong to the main campus,
        // so a run over every unit has to change its title twice.
        h->ctx.settings.campusNames.insert(QStringLiteral("12"), QStringLiteral("ÇAYIROVA"));
        db::Database &db = *h->db;
        QVERIFY(addUnit(db, 3, QStringLiteral("Fen-Edebiyat Fakültesi")).ok());
        QVERIFY(addUnit(db, 12, QStringLiteral("Çayırova Meslek Yüksekokulu")).ok());
        QVERIFY(addUnit(db, 40, QStringLiteral("Sağlık Yüksekokulu")).ok());
        // Added out of order: the printout orders them.
        QVERIFY(addRoom(db, {40, QStringLiteral("Z-1"), {QStringLiteral("Sağlık Yüksekokulu")}}).ok());
        QVERIFY(addRoom(db, {12, QStringLiteral("A-101"), room12}).ok());
        QVERIFY(addRoom(db, {3, QStringLiteral("B-201"), {QStringLiteral("Fen-Edebiyat Fakültesi"), QStringLiteral("Kimya")}}).ok());
        // Entered after B-201 of the same unit, so the order within a unit is tested too. Unit 12
        // also has an A-101: room numbers repeat between units.
        QVERIFY(addRoom(db, {3, QStringLiteral("A-101"), {QStringLiteral("Fen-Edebiyat Fakültesi"), QStringLiteral("Fizik")}}).ok());
    }
    // Destroys the old harness before init() builds the next one; the assignment there alone would
    // construct the new one while the old was still alive.
    void cleanup() { h.reset(); }

    void campusHeadings_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("heading");
        QTest::newRow("12 named") << 12 << campus12;
        QTest::newRow("8 shares with 18") << 8 << "ŞEKERPINAR YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("18 shares with 8") << 18 << "ŞEKERPINAR YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("27 shares with 29") << 27 << "DARICA YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("29 shares with 27") << 29 << "DARICA YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        // Units 7 and 26 share a campus that the test leaves unnamed, so the heading falls back to
        // the key itself, "BİRİM 7-26". Unit 5 does the same with a key of one unit.
        QTest::newRow("7 without a name") << 7 << "BİRİM 7-26 YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("26 without a name") << 26 << "BİRİM 7-26 YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("5") << 5 << "BİRİM 5 YERLEŞKESİ DERSLİK ÖZELLİKLERİ";
        QTest::newRow("40 main campus") << 40 << mainCampus;
        QTest::newRow("1 main campus") << 1 << mainCampus;
        QTest::newRow("0 main campus") << 0 << mainCampus;
    }
    void campusHeadings()
    {
        QFETCH(int, unit);
        QFETCH(QString, heading);
        Settings s;
        // A campus shared by two units has one entry, keyed by both numbers with a hyphen: units 8
        // and 18 both find "8-18". The keys 7-26 and 5 are left out to reach the fallback.
        s.campusNames = {{QStringLiteral("12"), QStringLiteral("ÇAYIROVA")},
                         {QStringLiteral("8-18"), QStringLiteral("ŞEKERPINAR")},
                         {QStringLiteral("27-29"), QStringLiteral("DARICA")}};
        QCOMPARE(derslikBaslik(s, unit), heading);
    }

    void campusNamesComeFromTheSettingsFile()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("ogris.ini"));
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[folders]\nimages=/srv/ogris/resimler\n[campuses]\n12=ÇAYIROVA\n8-18=ŞEKERPINAR\n");
        // Closing writes out the buffered bytes; Settings::load() opens the file by its path and
        // could otherwise find it incomplete.
        f.close();
        const QByteArray before = qgetenv("OGRIS_SETTINGS");
        // The environment belongs to the whole process, so the variable points at this file only
        // during load(). The comparisons come afterwards because a failing QCOMPARE leaves the
        // function at once.
        qputenv("OGRIS_SETTINGS", ini.toLocal8Bit());
        const Settings s = Settings::load();
        qputenv("OGRIS_SETTINGS", before);
        QCOMPARE(s.imageFolder, QStringLiteral("/srv/ogris/resimler"));
        QCOMPARE(derslikBaslik(s, 18), QStringLiteral("ŞEKERPINAR YERLEŞKESİ DERSLİK ÖZELLİKLERİ"));
        QCOMPARE(derslikBaslik(s, 12), campus12);
        // The number of campus keys the program knows; adding or removing a campus changes it.
        QCOMPARE(derslikKampusKeys().size(), 10);
        // checkCampusKeys() adds its messages to the settings it is given, so it works on a copy
        // of the const s.
        Settings checked = s;
        checkCampusKeys(checked);
        QVERIFY2(checked.faults.isEmpty(), qPrintable(checked.faults.join(QLatin1Char('\n'))));
    }

    // A campus name under a key of no campus heads no page: it is refused by its key.
    void unknownCampusKeyIsRefused()
    {
        Settings s;
        s.campusNames = {{QStringLiteral("12"), QStringLiteral("ÇAYIROVA")}, {QStringLiteral("8_18"), QStringLiteral("ŞEKERPINAR")},
                         {QStringLiteral("18-8"), QStringLiteral("ŞEKERPINAR")}};
        checkCampusKeys(s);
        // "12" is a known key. "8_18" has the wrong separator and "18-8" the wrong order, and
        // neither is taken as a spelling of "8-18".
        QCOMPARE(s.faults.size(), 2);
        // The faults come in the order of the sorted keys, "18-8" before "8_18", not in the order
        // written above.
        QVERIFY2(s.faults[0].contains(QStringLiteral(" ayar dosyasında campuses/18-8 değeri \"ŞEKERPINAR\" alınamadı: bilinen bir yerleşke anahtarı değil")),
                 qPrintable(s.faults[0]));
        QVERIFY2(s.faults[1].contains(QStringLiteral("campuses/8_18 değeri \"ŞEKERPINAR\"")), qPrintable(s.faults[1]));
    }

    // A user of unit 12 gets only unit 12, under its campus heading, with its unit line.
    void unit12()
    {
        const Document doc = build(12);
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.paper, Paper::a4());
        QCOMPARE(doc.texts(), headingTexts(campus12, QStringLiteral("Çayırova Meslek Yüksekokulu")) +
                                  cardTexts(1, QStringLiteral("A-101"), room12));
        QCOMPARE(doc.texts().filter(longHours.left(40)).size(), 1); // 40 characters of the free hours are shown
    }

    // A user of unit 0 gets every unit in unit order, one heading per unit. Unit 0 has no
    // row of its own here, so each heading names its unit.
    void unit0()
    {
        const Document doc = build(0);
        const QStringList fizik = {QStringLiteral("Fen-Edebiyat Fakültesi"), QStringLiteral("Fizik")};
        const QStringList kimya = {QStringLiteral("Fen-Edebiyat Fakültesi"), QStringLiteral("Kimya")};
        // Units come in numeric order, 3, 12, 40, and rooms by number within each. The card number
        // runs on across the headings from 1 to 4 instead of starting again for each unit.
        QStringList expected = headingTexts(mainCampus, QStringLiteral("Fen-Edebiyat Fakültesi"));
        expected << cardTexts(1, QStringLiteral("A-101"), fizik) << cardTexts(2, QStringLiteral("B-201"), kimya);
        expected << headingTexts(campus12, QStringLiteral("Çayırova Meslek Yüksekokulu")) << cardTexts(3, QStringLiteral("A-101"), room12);
        expected << headingTexts(mainCampus, QStringLiteral("Sağlık Yüksekokulu"))
                 << cardTexts(4, QStringLiteral("Z-1"), {QStringLiteral("Sağlık Yüksekokulu")});
        QCOMPARE(doc.texts(), expected);

        // When the user's unit has a row, its name is the unit line of the whole report.
        QVERIFY(addUnit(*h->db, 0, QStringLiteral("Rektörlük")).ok());
        const QStringList texts = build(0).texts();
        // Once for each of the three unit headings, in place of the units' own names.
        QCOMPARE(texts.count(QStringLiteral("Rektörlük")), 3);
        QCOMPARE(texts.count(QStringLiteral("Sağlık Yüksekokulu")), 1); // only as the card's using unit
    }

    void readsBackAsPdfText()
    {
        const Document doc = build(0);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("derslik.pdf"));
        QString error;
        QVERIFY2(doc.writePdf(path, &error), qPrintable(error));
        const QString text = pdfText(path);
        QVERIFY2(!text.isNull(), "pdftotext failed");
        // Text extracted from a PDF has its own spaces and line breaks, so both sides are squeezed
        // before comparing. This checks the characters and their order, not the spacing.
        QCOMPARE(squeezed(text), squeezed(doc.texts().join(QString())));
        // Searched in the unsqueezed text, so these phrases must also come out with their spaces
        // in place.
        for (const QString &s : {campus12, QStringLiteral("Kolçaklı Sandalye"), QStringLiteral("Tebeşir Kullanılan"),
                                 QStringLiteral("Çarşamba"), QStringLiteral("Boş Kaldığı Gün ve Saatler")})
            QVERIFY2(text.contains(s), qPrintable(s));
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), doc.pageCount());
    }

    // A long run breaks into pages: the heading stays once, every card lies inside the page.
    void longRunBreaksIntoPages()
    {
        // Eight more rooms beside A-101 from init() make the nine cards counted below.
        for (int i = 2; i <= 9; ++i)
            QVERIFY(addRoom(*h->db, {12, QStringLiteral("C-%1").arg(i), room12}).ok());
        const Document doc = build(12);
        QVERIFY(doc.pageCount() >= 3);
        const QStringList texts = doc.texts();
        QCOMPARE(texts.count(QStringLiteral("T.C.")), 1);
        QCOMPARE(texts.count(QStringLiteral("Sıra No")), 9);
        // In thousandths of an inch: A4 is about 11693 high, so no frame may end below about
        // 11293.
        const double bottom = Paper::a4().sizeThou().height();
        for (const Page &p : doc.pages) {
            for (const Item &item : p.items) {
                if (const auto *r = std::get_if<RectItem>(&item))
                    QVERIFY(r->rect.bottom() <= bottom - 400);
            }
        }
        // "Sayfalar" 2-2 keeps the second page only.
        h->ctx.printRange.YAZ = textPages();
        h->ctx.printRange.SAYFADAN = 2;
        h->ctx.printRange.SAYFAYA = 2;
        const Document second = build(12);
        QCOMPARE(second.pageCount(), 1);
        // The filter drops page 1 but does not renumber: the only page left, at index 0, is still
        // number 2, and its texts equal those of page 2 in the full run.
        QCOMPARE(second.pages[0].number, 2);
        QCOMPARE(second.texts(), doc.pages[1].texts());
    }

    // Opened through the registry: the preview is there at once; "KABUL" rebuilds it with
    // the chosen range; "Kişi :" stays blank and the shared count as it was.
    void windowThroughTheRegistry()
    {
        for (int i = 2; i <= 9; ++i)
            QVERIFY(addRoom(*h->db, {12, QStringLiteral("C-%1").arg(i), room12}).ok());
        h->ctx.kul.BIRKODU = 12;
        // A recognisable value for the shared count; the end of the test checks that opening and
        // rebuilding the report left it at 5.
        h->ctx.printRange.I = 5;
        reference::registerModules();
        QVERIFY(procedures().isAvailable(QStringLiteral("DERSLIKDOKUM")));
        // The handler only collects values, and the checks follow the call: the QTest macros leave
        // with a bare return, which a lambda returning the dialog's result cannot contain.
        int pagesOnOpen = 0, pagesAfter = 0, firstAfter = 0;
        QString status, counter, caption;
        bool titled = false;
        h->ui.handlers[QStringLiteral("EKRAN")] = [&](QDialog *d) {
            auto *w = static_cast<ReportWindow *>(d);
            (void)QTest::qWaitFor([&] { return w->document() != nullptr; }, 5000); // checked below
            caption = w->windowTitle();
            for (QLabel *l : w->findChildren<QLabel *>())
                titled |= l->text() == QStringLiteral("DERSLİK ÖZELLİKLERİ");
            // -1 stands for no document, so a preview that never appeared fails the check below
            // instead of dereferencing null.
            pagesOnOpen = w->document() ? w->document()->pageCount() : -1;
            status = w->statusText();
            // The page option and both bounds are set before BKABUL, since the rebuild takes the
            // range from these fields.
            find<QRadioButton>(w, QStringLiteral("SCR:YAZ:2"))->click();
            retype(w, QStringLiteral("SAYFADAN"), QStringLiteral("2"));
            retype(w, QStringLiteral("SAYFAYA"), QStringLiteral("3"));
            click(w, QStringLiteral("BKABUL"));
            pagesAfter = w->document() ? w->document()->pageCount() : -1;
            firstAfter = w->document() && !w->document()->isEmpty() ? w->document()->pages[0].number : -1;
            counter = find<QLabel>(w, QStringLiteral("SCR:I"))->text();
            click(w, QStringLiteral("EXITREPORT"));
            return w->result();
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DERSLIKDOKUM")));
        QCOMPARE(h->ui.unhandled, QStringList{});
        QCOMPARE(caption, QStringLiteral("DOKUM EKRANI"));
        QVERIFY(titled);
        QVERIFY(pagesOnOpen >= 3);
        QCOMPARE(status, QStringLiteral("Bilgiler Hazırlanmıştır..."));
        // The range 2 to 3 keeps two pages, and the first of them still carries number 2.
        QCOMPARE(pagesAfter, 2);
        QCOMPARE(firstAfter, 2);
        QCOMPARE(counter, QString());
        QCOMPARE(h->ctx.printRange.I, 5);
        QCOMPARE(h->ui.texts(), QStringList{});
    }
};

// Supplies main() with the application object that the fonts and the report window need. The moc
// file is included below because the Q_OBJECT class is defined in this source file, not in a
// header.
QTEST_MAIN(TestDerslikDokum)
#include "test_derslikdokum.moc"
