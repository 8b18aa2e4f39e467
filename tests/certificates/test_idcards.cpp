// Identity cards and the practical report card's cover: the barcode read back from its
// bars, the class texts and their clearing from card to card, the year and unit rules,
// the graduate school's division, the typed values refused; the cover's phase filter.

#include "certificates/d3karne.h"
#include "certificates/kimdok.h"
#include "students/kimlik.h"
#include "testkit.h"

#include <QTest>
#include <algorithm>

using namespace ogris;
using namespace ogris::certificates;
using namespace ogris::testkit;

namespace {

// Prints identity cards and practical report card covers for the same seeded students and compares
// numbers, class texts and departments. The barcode is checked by decoding the drawn bars
// independently of the text stored with them. Both reports go through one build helper that takes
// the report definition, and the user's unit is set before building since it limits which students
// appear. The typed values are also given straight to the two check functions, without building a
// document.
const QString byNo = QStringLiteral("Öğrenci Numarasına Göre");
const QString byDept = QStringLiteral("Bölüm Koduna Göre");

// Year 0 means no year filter. The covers use a phase in place of the year and so have their own
// small builder in practicalCardCovers_data.
report::Values values(const QString &choice, const QString &typed, int year = 0)
{
    return {{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), typed}, {QStringLiteral("SCR:AKTYIL"), year}};
}

// Code 39 as narrow (0) and wide (1) elements, bar-space-bar-...-bar.
const QHash<QString, QChar> code39Table = {
    {"000110100", '0'}, {"100100001", '1'}, {"001100001", '2'}, {"101100000", '3'}, {"000110001", '4'},
    {"100110000", '5'}, {"001110000", '6'}, {"000100101", '7'}, {"100100100", '8'}, {"001100100", '9'},
    {"010010100", '*'},
};

// Reads a symbol that runs down its box: the bars are horizontal stripes in the unit square.
QString decodeTurned(QList<QRectF> bars)
{
    // The bars may come in any order, so they are sorted from top to bottom first; the reading
    // below takes neighbours in the list as neighbours on the card. The list is passed by value,
    // which leaves the document's own item as it was.
    std::sort(bars.begin(), bars.end(), [](const QRectF &a, const QRectF &b) { return a.y() < b.y(); });
    if (bars.isEmpty())
        return {};
    // Elements: bar heights and the gaps between them.
    QList<double> elements;
    // Bars lie in the unit square, so 1 is an upper bound for a height and the loop brings it down
    // to the thinnest bar.
    double narrow = 1;
    for (int i = 0; i < bars.size(); ++i) {
        if (i > 0)
            elements << bars[i].y() - (bars[i - 1].y() + bars[i - 1].height());
        // The gap before a bar is added first, then the bar, so elements alternate and begin with
        // a bar: n bars give 2n - 1 elements.
        elements << bars[i].height();
        narrow = std::min(narrow, bars[i].height());
    }
    // The loop steps by ten, nine elements and the gap after them. The 13 characters of
    // "*20100203001*" have 65 bars, hence 129 elements: 13 times 9 plus 12 separating gaps. The
    // last character has no gap after it, which the condition i + 9 allows for.
    QString out;
    // Characters of nine elements, separated by one narrow gap.
    for (int i = 0; i + 9 <= elements.size(); i += 10) {
        QString pattern;
        // An element counts as wide above one and a half times the thinnest bar, which leaves room
        // for rounding. A wide first bar, second gap and last bar give "100100001", the digit 1.
        for (int j = 0; j < 9; ++j)
            pattern += elements[i + j] > 1.5 * narrow ? QLatin1Char('1') : QLatin1Char('0');
        // An unknown pattern becomes "?", so a badly drawn symbol shows up as a wrong text in the
        // comparison and is not skipped.
        out += code39Table.value(pattern, QLatin1Char('?'));
    }
    return out;
}

} // namespace

class TestIdCards : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

    void unit(int code, const char *name, const char *type)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.FAKULTE1")));
        r.set(QStringLiteral("BIRKODU"), code).set(QStringLiteral("BIRADI"), QString::fromUtf8(name)).set(QStringLiteral("OTIP"), QString::fromLatin1(type));
        QVERIFY(h->db->insert(r).ok());
    }
    // Unit and department are each padded to two digits, so 2 and 3 give "0203" and 30 and 1 give
    // "3001", the codes typed in the tests.
    void department(int u, int d, const char *name)
    {
        db::Record r(h->db->table(QStringLiteral("ogr.BOLUM1")));
        r.set(QStringLiteral("BIRKOD"), u).set(QStringLiteral("BOLKOD"), d).set(QStringLiteral("BOLADI"), QString::fromUtf8(name))
            .set(QStringLiteral("ESDBLKD"), QStringLiteral("%1%2").arg(u, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0')));
        QVERIFY(h->db->insert(r).ok());
    }
    // The first name is stored with two trailing blanks: "ŞULE" and "ŞULE IŞIK" are expected, so
    // it must be trimmed before printing or joining. The preparatory code matters only when the
    // class is 0.
    void student(const QString &number, int sinif, const QString &hazirlik = {}, const QString &status = QStringLiteral("K"))
    {
        db::Record r(h->db->table(QStringLiteral("ogr.KIMLIK1")));
        StudentNumber::parse(number)->into(r);
        r.set(QStringLiteral("OGRADI"), QStringLiteral("ŞULE  ")).set(QStringLiteral("OGRSOY"), QStringLiteral("IŞIK")).set(QStringLiteral("OGRSTA"), status)
            .set(QStringLiteral("OGRSNF"), sinif).set(QStringLiteral("HAZIRLIK"), hazirlik).set(QStringLiteral("KAYYER"), QStringLiteral("0601"))
            .set(QStringLiteral("ABDADI"), QStringLiteral("Fizik Anabilim Dalı")).set(QStringLiteral("SERINO"), QStringLiteral("A12"))
            .set(QStringLiteral("DOGTAR"), QDate(1992, 3, 4)).set(QStringLiteral("ISLEM"), QStringLiteral("E"));
        QVERIFY(h->db->insert(r).ok());
    }
    report::Document build(const report::ReportDef &def, const report::Values &v, report::Outcome *outcome = nullptr)
    {
        db::Status st;
        report::Document doc = report::buildReport(h->ctx, def, v, &st, {}, outcome);
        if (!st.ok())
            qWarning("%s", qPrintable(st.text));
        return doc;
    }

private Q_SLOTS:
    void init()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        h->ctx.kul.BIRKODU = 0;
        unit(2, "Fen-Edebiyat Fakültesi", "F");
        unit(30, "Fen Bilimleri Enstitüsü", "E");
        department(2, 3, "Fizik");
        // "Fizik (YL)" must not appear on a card: for unit 30 the division stored with the
        // student, "Fizik Anabilim Dalı", takes the department's place.
        department(30, 1, "Fizik (YL)");
        db::Record il(h->db->table(QStringLiteral("ogr.ILLER1")));
        il.set(QStringLiteral("ILKODU"), QStringLiteral("06")).set(QStringLiteral("ILADI"), QStringLiteral("ANKARA"));
        QVERIFY(h->db->insert(il).ok());
        student(QStringLiteral("20100203001"), 3);
        student(QStringLiteral("20100203002"), 0);                    // no preparatory code: blank
        // The only student of 0203 who entered in 2009, which the one-year case uses. Class 0 with
        // code "H" prints "Hazırlık".
        student(QStringLiteral("20090203001"), 0, QStringLiteral("H"));
        student(QStringLiteral("20100203003"), 2, QStringLiteral("Y")); // a class wins over the code
        student(QStringLiteral("20100203004"), 2, {}, QStringLiteral("D")); // frozen: no card
        // In the graduate school the code names the degree: "Y" prints "Y.Lisans" and "D", on the
        // next line, "Doktora". This "D" is the preparatory code and not the status "D" of the
        // frozen student.
        student(QStringLiteral("20113001001"), 0, QStringLiteral("Y"));
        student(QStringLiteral("20113001002"), 0, QStringLiteral("D"));
    }
    void cleanup() { h.reset(); }

    void barcodeReadsBack()
    {
        const report::Document doc = build(kimDokDef(), values(byNo, QStringLiteral("20100203001")));
        QCOMPARE(doc.pageCount(), 1);
        QCOMPARE(doc.paper, report::Paper::continuousForm());
        // Points into the document's own items, so doc has to outlive it. If a page held several
        // barcodes, the last would be taken.
        const report::BarcodeItem *code = nullptr;
        for (const report::Item &item : doc.pages[0].items)
            if (const auto *b = std::get_if<report::BarcodeItem>(&item))
                code = b;
        // Must come before the next lines, which dereference the pointer.
        QVERIFY(code);
        QCOMPARE(code->data, QStringLiteral("*20100203001*"));
        // The line above compares the stored text, this one what the bars really say. The
        // asterisks are Code 39's start and stop characters and are part of the symbol.
        QCOMPARE(decodeTurned(code->bars), QStringLiteral("*20100203001*"));
        // The field of the stock, right of the photo; the symbol runs along its long side.
        QCOMPARE(code->rect.size(), QSizeF(990, 1438));
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), QStringList{"20100203001"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:ILADI")), QStringList{"ANKARA"});
        QCOMPARE(doc.texts(QStringLiteral("RPT:DOGTAR")), QStringList{"04/03/1992"});
    }

    void cardsOfADepartment_data()
    {
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("departments");
        // Sorted by number, so the 2009 student comes first. The empty third class follows a card
        // with "3" and one with "Hazırlık", so a text carried over from an earlier card would be
        // seen. 20100203004 is missing because of its status.
        QTest::newRow("every year") << values(byDept, "0203", 0) << 0
                                    << QStringList{"20090203001", "20100203001", "20100203002", "20100203003"}
                                    << QStringList{"Hazırlık", "3", "", "2"} << QStringList(4, "Fizik");
        QTest::newRow("one year") << values(byDept, "0203", 2009) << 0 << QStringList{"20090203001"} << QStringList{"Hazırlık"}
                                  << QStringList{"Fizik"};
        QTest::newRow("graduate school") << values(byDept, "3001", 0) << 0 << QStringList{"20113001001", "20113001002"}
                                         << QStringList{"Y.Lisans", "Doktora"} << QStringList(2, "Fizik Anabilim Dalı");
        // The user's unit matches the department's, so the cards appear; year 2010 removes just
        // the 2009 student.
        QTest::newRow("own unit") << values(byDept, "0203", 2010) << 2 << QStringList{"20100203001", "20100203002", "20100203003"}
                                  << QStringList{"3", "", "2"} << QStringList(3, "Fizik");
        // A foreign unit gives an empty list, both by department and by number, and not an error.
        QTest::newRow("another unit's user") << values(byDept, "0203", 0) << 30 << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("another unit's number") << values(byNo, "20100203001") << 30 << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("frozen") << values(byNo, "20100203004") << 0 << QStringList{} << QStringList{} << QStringList{};
    }
    void cardsOfADepartment()
    {
        QFETCH(report::Values, v);
        QFETCH(int, userUnit);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, departments);
        h->ctx.kul.BIRKODU = userUnit;
        const report::Document doc = build(kimDokDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRSNF")), classes);
        QCOMPARE(doc.texts(QStringLiteral("RPT:BOLADI")), departments);
        // Without cards there is no name to compare, so the check is left out for the empty rows.
        if (!numbers.isEmpty())
            QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(0), QStringLiteral("ŞULE"));
    }

    void typedValuesRefused_data()
    {
        QTest::addColumn<report::Values>("v");
        // The field that the check names as the one to correct, compared after the call.
        QTest::addColumn<QString>("focus");
        QTest::newRow("short number") << values(byNo, "2010020300") << "SCR:BILGI";
        QTest::newRow("quote in number") << values(byNo, "2010020300'") << "SCR:BILGI";
        QTest::newRow("department letters") << values(byDept, "02A3") << "SCR:BILGI";
        QTest::newRow("department injection") << values(byDept, "0 OR 1=1") << "SCR:BILGI";
        // The department code is valid here, so the refusal must come from the year, and the focus
        // moves to the year field.
        QTest::newRow("year of two digits") << values(byDept, "0203", 10) << "SCR:AKTYIL";
        QTest::newRow("empty") << values(byDept, "") << "SCR:BILGI";
    }
    void typedValuesRefused()
    {
        QFETCH(report::Values, v);
        QFETCH(QString, focus);
        QString f;
        QVERIFY(!kimDokCheck(h->ctx, v, &f).isEmpty());
        QCOMPARE(f, focus);
        // The cover's check has to refuse the same input except for the row with the bad year,
        // since the covers are filtered by phase and not by year. The focus it returns is not
        // compared.
        QVERIFY(!d3KarneCheck(h->ctx, v, &f).isEmpty() || focus == u"SCR:AKTYIL");
    }

    void practicalCardCovers_data()
    {
        QTest::addColumn<report::Values>("v");
        QTest::addColumn<int>("userUnit");
        QTest::addColumn<QStringList>("numbers");
        // The third value goes to SCR:SINIF, where 0 stands for every phase and another number
        // must equal the student's class: phase 3 leaves only 20100203001 of the four.
        auto cover = [](const QString &choice, const QString &typed, int phase) {
            return report::Values{{QStringLiteral("SEC:SECIM"), choice}, {QStringLiteral("SCR:BILGI"), typed}, {QStringLiteral("SCR:SINIF"), phase}};
        };
        QTest::newRow("every phase") << cover(byDept, "0203", 0) << 0 << QStringList{"20090203001", "20100203001", "20100203002", "20100203003"};
        QTest::newRow("phase 3") << cover(byDept, "0203", 3) << 0 << QStringList{"20100203001"};
        QTest::newRow("another unit's user") << cover(byDept, "0203", 0) << 30 << QStringList{};
        // Class 2 is no obstacle with phase 0, and the user's unit 2 is the student's own.
        QTest::newRow("by number") << cover(byNo, "20100203003", 0) << 2 << QStringList{"20100203003"};
    }
    void practicalCardCovers()
    {
        QFETCH(report::Values, v);
        QFETCH(int, userUnit);
        QFETCH(QStringList, numbers);
        h->ctx.kul.BIRKODU = userUnit;
        const report::Document doc = build(d3KarneDef(), v);
        QCOMPARE(doc.texts(QStringLiteral("RPT:OGRNO")), numbers);
        // One cover per student; an empty list must give no page at all.
        QCOMPARE(doc.pageCount(), int(numbers.size()));
        if (!numbers.isEmpty()) {
            QCOMPARE(doc.texts(QStringLiteral("RPT:AD")).value(0), QStringLiteral("ŞULE IŞIK"));
            // The title is the same in each row with covers, also for phase 0 and for the student
            // of class 2, so it does not follow the chosen phase.
            QVERIFY(doc.texts().contains(QStringLiteral("Dönem 3 Öğrenci Pratik Karnesi")));
        }
    }
};

QTEST_MAIN(TestIdCards)
#include "test_idcards.moc"
