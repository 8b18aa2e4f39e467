// The report engine without windows or database: display pictures, the page filter and
// the range checks, page building (breaks, header and footer, kept groups, cut-offs,
// units), the page filter applied while building, PDF output read back, barcodes, images.

#include "pdftools.h"
#include "report/audit.h"
#include "report/builder.h"
#include "report/images.h"
#include "report/pagerange.h"
#include "report/pictures.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <optional>

using namespace ogris;
using namespace ogris::report;
using namespace ogris::testkit;

namespace {

// A report of `pages` pages: each detail band fills a page and ends it; the footer names the
// page. With a sink, the pages go to it as they are finished.
Document pagesReport(int pages, const PageFilter &filter = {}, const PageSink &sink = {})
{
    Builder b(Paper::a4());
    if (sink)
        b.setPageSink(sink);
    b.setMargins(500, 500, 500, 500);
    b.setPageFooter([](int page) {
        Band f(250);
        f.text(0, 0, QStringLiteral("Sayfa ") + picture(page, u"n3"));
        return f;
    });
    if (filter)
        b.setPageFilter(filter);
    for (int i = 1; i <= pages; ++i) {
        Band d(1000);
        d.text(0, 0, QStringLiteral("detay %1").arg(i));
        d.newPageAfter();
        b.print(d);
    }
    return b.finish();
}

QList<int> pageNumbers(const Document &d)
{
    QList<int> out;
    for (const Page &p : d.pages)
        out << p.number;
    return out;
}

const TextItem *firstText(const Page &p)
{
    for (const Item &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i))
            return t;
    return nullptr;
}

// Every text of a small report in several fonts (cut, wrapped, kept whole, a Turkish text
// outside the characters measured one by one) as "x y w h line-height font | lines".
QStringList measuredTexts()
{
    const QString longText = QStringLiteral("Bilgisayar, yansı makinesi, tepegöz, ses sistemi ve diğer öğretim araçları");
    const QList<Font> fonts = {Font::arial(8), Font::arial(9, true), Font::times(12, true), Font(QStringLiteral("Tahoma"), 7.5),
                               Font(QStringLiteral("Courier New"), 10).withItalic()};
    Builder b(Paper::a4());
    for (const Font &f : fonts) {
        Band band(1200);
        band.setFont(f);
        band.text(0, 0, longText).box(1500);
        band.text(0, 200, longText).box(1500, 600).wrap();
        band.text(0, 800, QStringLiteral("AVATAR WAY -J ĞÜŞİ")).box(Builder::textWidth(f, QStringLiteral("AVATAR WAY -J ĞÜŞİ")));
        band.text(0, 1000, QStringLiteral("Ἀθῆναι ve İstanbul")).box(900);
        b.print(band);
    }
    QStringList out;
    for (const Page &p : b.finish().pages)
        for (const Item &i : p.items)
            if (const auto *t = std::get_if<TextItem>(&i))
                out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 | %8")
                           .arg(t->box.x()).arg(t->box.y()).arg(t->box.width()).arg(t->box.height())
                           .arg(t->lineHeight, 0, 'g', 17).arg(t->font.family).arg(t->font.points).arg(t->lines.join(u'/'));
    return out;
}

} // namespace

class TestReportEngine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void numberPictures_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pic");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two places") << "123.4" << "n6.2" << "123.40";
        QTest::newRow("point counts in the width") << "1234.5" << "n6.2" << "######";
        QTest::newRow("wider") << "1234.5" << "n10.2" << "1234.50";
        QTest::newRow("zero") << "0" << "n6.2" << "0.00";
        QTest::newRow("blank when zero") << "0" << "n6.2b" << "";
        QTest::newRow("rounds to zero, blank") << "0.004" << "N6.2B" << "";
        QTest::newRow("not zero, not blank") << "85" << "N5.2B" << "85.00";
        QTest::newRow("half away from zero") << "2.345" << "n4.2" << "2.35";
        QTest::newRow("negative half away from zero") << "-3.455" << "n6.2" << "-3.46";
        QTest::newRow("whole, rounded") << "3.5" << "n4b" << "4";
        QTest::newRow("leading zeros") << "7" << "n02" << "07";
        QTest::newRow("leading zeros, runtime prefix") << "7" << "@N04" << "0007";
        QTest::newRow("eleven digits") << "123" << "n011" << "00000000123";
        QTest::newRow("negative with zeros") << "-5" << "n04" << "-005";
        QTest::newRow("does not fit two") << "100" << "n2" << "##";
        QTest::newRow("fits exactly") << "-9.99" << "n5.2" << "-9.99";
    }
    void numberPictures()
    {
        QFETCH(QString, value);
        QFETCH(QString, pic);
        QFETCH(QString, expected);
        QCOMPARE(picture(Decimal::fromString(value), pic), expected);
        // A number held as text takes the same picture.
        QCOMPARE(picture(value, pic), expected);
    }

    void dateTimeAndTextPictures()
    {
        QCOMPARE(picture(QDate(2011, 3, 7), u"d6"), QStringLiteral("07/03/2011"));
        QCOMPARE(picture(QDate(), u"d6"), QString());
        QCOMPARE(picture(QTime(9, 5, 7), u"t1"), QStringLiteral("09:05"));
        QCOMPARE(picture(QTime(9, 5, 7), u"t4"), QStringLiteral("09:05:07"));
        QCOMPARE(picture(QStringLiteral("Kolçaklı Sandalye"), u"s8"), QStringLiteral("Kolçaklı"));
        QCOMPARE(picture(42, u"n3"), QStringLiteral("42"));
        QCOMPARE(zeroPadded(3, 3), QStringLiteral("003"));
    }

    // The page filter exactly as the range rules say; with "Tümü" it never stops.
    void pageFilter_data()
    {
        QTest::addColumn<QString>("yaz");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("next");
        QTest::newRow("Tümü from the start") << "Tümü" << 0 << 0 << 0 << 1;
        QTest::newRow("Tümü ignores the bounds") << "Tümü" << 2 << 3 << 3 << 4;
        QTest::newRow("Tümü past 99") << "Tümü" << 1 << 99 << 99 << 100;
        QTest::newRow("2-3: before the first") << "Sayfalar" << 2 << 3 << 0 << 2;
        QTest::newRow("2-3: after page 1") << "Sayfalar" << 2 << 3 << 1 << 2;
        QTest::newRow("2-3: after page 2") << "Sayfalar" << 2 << 3 << 2 << 3;
        QTest::newRow("2-3: after the last") << "Sayfalar" << 2 << 3 << 3 << 0;
        QTest::newRow("2-3: beyond") << "Sayfalar" << 2 << 3 << 7 << 0;
        QTest::newRow("0-4 starts at 1") << "Sayfalar" << 0 << 4 << 0 << 1;
        QTest::newRow("0-4 ends after 4") << "Sayfalar" << 0 << 4 << 4 << 0;
        QTest::newRow("-1-2 starts at 1") << "Sayfalar" << -1 << 2 << 0 << 1;
        QTest::newRow("0-0 nothing") << "Sayfalar" << 0 << 0 << 0 << 0;
        QTest::newRow("50-60 looks far enough ahead") << "Sayfalar" << 50 << 60 << 0 << 50;
        QTest::newRow("range stored as 2") << "2" << 2 << 3 << 0 << 2;
    }
    void pageFilter()
    {
        QFETCH(QString, yaz);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, page);
        QFETCH(int, next);
        PrintRange r;
        r.YAZ = yaz;
        r.SAYFADAN = from;
        r.SAYFAYA = to;
        QCOMPARE(SAYFASEC(r, page), next);
    }

    void rangeChecks_data()
    {
        QTest::addColumn<QString>("yaz");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("fromAfter");
        QTest::addColumn<int>("toAfter");
        const QString notPositive = QStringLiteral("Sıfırdan büyük değer giriniz...");
        const QString firstAfterLast = QStringLiteral("İlk sayfa son sayfadan büyük olamaz...");
        QTest::newRow("Tümü sets 1-99") << "Tümü" << 0 << 0 << "" << 1 << 99;
        QTest::newRow("Tümü ignores a bad range") << "Tümü" << 7 << 3 << "" << 1 << 99;
        QTest::newRow("0-0") << "Sayfalar" << 0 << 0 << notPositive << 0 << 0;
        QTest::newRow("both negative") << "Sayfalar" << -2 << -1 << notPositive << -2 << -1;
        QTest::newRow("0-4 passes") << "Sayfalar" << 0 << 4 << "" << 0 << 4;
        QTest::newRow("-1-2 passes") << "Sayfalar" << -1 << 2 << "" << -1 << 2;
        QTest::newRow("5-3") << "Sayfalar" << 5 << 3 << firstAfterLast << 5 << 3;
        QTest::newRow("3 and -1") << "Sayfalar" << 3 << -1 << firstAfterLast << 3 << -1;
        QTest::newRow("2-2") << "Sayfalar" << 2 << 2 << "" << 2 << 2;
    }
    void rangeChecks()
    {
        QFETCH(QString, yaz);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, message);
        QFETCH(int, fromAfter);
        QFETCH(int, toAfter);
        PrintRange r;
        r.YAZ = yaz;
        r.SAYFADAN = from;
        r.SAYFAYA = to;
        QCOMPARE(rangeMessage(checkRange(r)), message);
        QCOMPARE(r.SAYFADAN, fromAfter);
        QCOMPARE(r.SAYFAYA, toAfter);
    }

    void printSpan()
    {
        PrintRange r;
        r.YAZ = textAll();
        checkRange(r);
        QCOMPARE(SAYFAVER(r).first, 1);
        QCOMPARE(SAYFAVER(r).last, 0); // "Tümü": through the end, not to page 99
        r.YAZ = textPages();
        r.SAYFADAN = 0;
        r.SAYFAYA = 4;
        QCOMPARE(SAYFAVER(r).first, 1);
        QCOMPARE(SAYFAVER(r).last, 4);
    }

    // Bands flow down the page between header and footer and break when the next one does not fit.
    void bandsFlowAndBreak()
    {
        Builder b(Paper::a4());
        b.setMargins(500, 500, 500, 500);
        b.setPageHeader([](int page) {
            Band h(500);
            h.text(0, 0, QStringLiteral("BAŞLIK %1").arg(page));
            return h;
        });
        b.setPageFooter([](int page) {
            Band f(300);
            f.text(0, 0, QStringLiteral("Sayfa %1").arg(page));
            return f;
        });
        // Body: 11693 - 1000 margins - 500 header - 300 footer = 9893: nine bands of 1000.
        for (int i = 1; i <= 40; ++i) {
            Band d(1000);
            d.text(100, 10, QStringLiteral("satır %1").arg(i));
            b.print(d);
        }
        const Document doc = b.finish();
        QCOMPARE(doc.pageCount(), 5);
        QCOMPARE(pageNumbers(doc), (QList<int>{1, 2, 3, 4, 5}));
        QStringList first{QStringLiteral("BAŞLIK 1")};
        for (int i = 1; i <= 9; ++i)
            first << QStringLiteral("satır %1").arg(i);
        first << QStringLiteral("Sayfa 1");
        QCOMPARE(doc.pages[0].texts(), first);
        QCOMPARE(doc.pages[4].texts(), (QStringList{QStringLiteral("BAŞLIK 5"), QStringLiteral("satır 37"), QStringLiteral("satır 38"),
                                                  QStringLiteral("satır 39"), QStringLiteral("satır 40"), QStringLiteral("Sayfa 5")}));
        // Positions: the first detail right under the header, the footer at the bottom of the print area.
        const auto &items = doc.pages[0].items;
        QCOMPARE(std::get<TextItem>(items[1]).box.topLeft(), QPointF(600, 1010));
        QCOMPARE(std::get<TextItem>(items.back()).box.top(), Paper::a4().sizeThou().height() - 500 - 300);
    }

    // A row band made once and printed with each row's texts gives the pages that bands
    // made for every row give: the same items at the same places, the same breaks, a text
    // without a replacement kept, a heading kept with its row, frames moved along; a rule
    // from the band's top to its bottom runs on as one rule while rows follow each other.
    void rowsPrintedFromOneBand()
    {
        auto row = [](const QString &code, const QString &name, const QString &mark) {
            Band d(190);
            d.text(0, 0, code).box(780).name(QStringLiteral("RPT:DERSKOD"));
            d.vline(790, 0, 190);
            d.text(800, 0, name).font(Font::arial(9, true)).box(1200).name(QStringLiteral("RPT:DERSAD"));
            d.frame(2100, 0, 500, 180, 5);
            d.text(2100, 0, mark).box(500).right();
            d.text(2700, 0, QStringLiteral("sabit"));
            return d;
        };
        auto build = [&](bool once) {
            Builder b(Paper::a4());
            b.setMargins(500, 500, 500, 500);
            b.setPageFooter([](int page) {
                Band f(300);
                f.text(0, 0, QStringLiteral("Sayfa %1").arg(page));
                return f;
            });
            const auto shared = std::make_shared<const Band>(row(QString(), QString(), QString()));
            Band kept = row(QString(), QString(), QString());
            kept.keepWithNext();
            const auto heading = std::make_shared<const Band>(kept);
            for (int i = 1; i <= 130; ++i) {
                const QString code = QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0'));
                const QString name = i % 3 ? QStringLiteral("DERS %1").arg(i) : QStringLiteral("ÇOK UZUN BİR DERS ADI KESİLİR %1").arg(i);
                const QString mark = QString::number(i % 101);
                if (i % 49 == 0) {
                    if (once) {
                        b.printRow(heading, {QStringLiteral("BAŞ"), name});
                    } else {
                        Band h = row(QStringLiteral("BAŞ"), name, QString());
                        b.print(h.keepWithNext());
                    }
                }
                if (once)
                    b.printRow(shared, {code, name, mark});
                else
                    b.print(row(code, name, mark));
            }
            return b.finish();
        };
        auto describe = [](const Document &doc) {
            QStringList out;
            for (const Page &page : doc.pages) {
                out << QStringLiteral("page %1").arg(page.number);
                for (const Item &item : page.items) {
                    if (const auto *t = std::get_if<TextItem>(&item))
                        out << QStringLiteral("text %1,%2 %3x%4 %5 %6 %7 %8")
                                   .arg(t->box.x()).arg(t->box.y()).arg(t->box.width()).arg(t->box.height())
                                   .arg(t->text(), t->font.family).arg(t->font.bold).arg(t->name);
                    else if (const auto *r = std::get_if<RectItem>(&item))
                        out << QStringLiteral("frame %1,%2 %3x%4 %5").arg(r->rect.x()).arg(r->rect.y()).arg(r->rect.width())
                                   .arg(r->rect.height()).arg(r->lineWidth);
                }
            }
            return out;
        };
        // The rules of a page as one list of runs down the page: segments that meet are one.
        auto rules = [](const Page &page) {
            QList<QPair<double, double>> runs;
            for (const Item &item : page.items) {
                const auto *l = std::get_if<LineItem>(&item);
                if (!l)
                    continue;
                if (!runs.isEmpty() && runs.last().second == l->from.y())
                    runs.last().second = l->to.y();
                else
                    runs.append({l->from.y(), l->to.y()});
            }
            return runs;
        };
        const Document each = build(false), once = build(true);
        QVERIFY(each.pageCount() >= 3);
        QCOMPARE(describe(once), describe(each));
        size_t eachLines = 0, onceLines = 0;
        for (int p = 0; p < each.pageCount(); ++p) {
            QCOMPARE(rules(once.pages[p]), rules(each.pages[p]));
            for (const Item &item : each.pages[p].items)
                eachLines += std::holds_alternative<LineItem>(item);
            for (const Item &item : once.pages[p].items)
                onceLines += std::holds_alternative<LineItem>(item);
        }
        QVERIFY(onceLines < eachLines / 10);
        // The long names were cut to their box, the heading stayed with its row.
        QVERIFY(!once.texts(QStringLiteral("RPT:DERSAD")).contains(QStringLiteral("ÇOK UZUN BİR DERS ADI KESİLİR 3")));
        QCOMPARE(once.texts(QStringLiteral("RPT:DERSKOD")).count(QStringLiteral("BAŞ")), 2);
    }

    void groupHeadingStaysWithItsFirstLine()
    {
        Builder b(Paper::a4());
        b.setMargins(0, 0, 0, 0); // body 11693
        for (int i = 0; i < 10; ++i) {
            Band d(1100);
            d.text(0, 0, QStringLiteral("d%1").arg(i));
            b.print(d); // 11000 used
        }
        Band h(400);
        h.text(0, 0, QStringLiteral("grup"));
        b.print(h.keepWithNext()); // would fit (11400) but its line would not
        Band d(400);
        d.text(0, 0, QStringLiteral("ilk"));
        b.print(d);
        const Document doc = b.finish();
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.pages[1].texts(), (QStringList{QStringLiteral("grup"), QStringLiteral("ilk")}));
        QCOMPARE(std::get<TextItem>(doc.pages[1].items[0]).box.top(), 0.0);
    }

    // A block kept together (a term's courses and totals) moves to the next page whole when
    // it no longer fits on this one, with a heading kept for it; one taller than a page
    // flows on where it is.
    void blockKeptTogether_data()
    {
        QTest::addColumn<int>("filled");   // bands of 1000 before the block (body: 9893)
        QTest::addColumn<bool>("heading"); // a heading of 500 kept with the block
        QTest::addColumn<int>("block");    // the block's height
        QTest::addColumn<int>("page");     // the page the block's first band lands on
        QTest::newRow("fits") << 8 << false << 1800 << 1;
        QTest::newRow("moves whole") << 8 << false << 1900 << 2;
        QTest::newRow("heading counted") << 8 << true << 1500 << 2;
        QTest::newRow("taller than a page") << 8 << false << 9900 << 1;
        QTest::newRow("page of its own") << 0 << false << 9893 << 1;
    }
    void blockKeptTogether()
    {
        QFETCH(int, filled);
        QFETCH(bool, heading);
        QFETCH(int, block);
        QFETCH(int, page);
        Builder b(Paper::a4());
        b.setMargins(500, 500, 500, 500);
        b.setPageHeader([](int) { return Band(500); });
        b.setPageFooter([](int) { return Band(300); });
        for (int i = 0; i < filled; ++i) {
            Band d(1000);
            d.text(0, 0, QStringLiteral("önce %1").arg(i));
            b.print(d);
        }
        if (heading) {
            Band h(500);
            h.text(0, 0, QStringLiteral("başlık"));
            b.print(h.keepWithNext());
        }
        b.keepTogether(block);
        for (int left = block; left > 0; left -= 100) {
            Band d(std::min(100, left));
            d.text(0, 0, QStringLiteral("blok"));
            b.print(d);
        }
        const Document doc = b.finish();
        int first = 0;
        for (const Page &p : doc.pages)
            if (!first && p.texts().contains(QStringLiteral("blok")))
                first = p.number;
        QCOMPARE(first, page);
        if (heading)
            QVERIFY(doc.pages[page - 1].texts().contains(QStringLiteral("başlık")));
    }

    void explicitBreaksAndPlacement()
    {
        Builder b(Paper::a4());
        b.setMargins(1000, 1000, 1000, 1000);
        Band a(100);
        a.text(0, 0, QStringLiteral("a"));
        b.print(a);
        Band c(100);
        c.text(0, 0, QStringLiteral("c")).font(Font::times(10));
        b.print(c.newPageBefore());
        Band d(100);
        d.text(0, 0, QStringLiteral("d"));
        b.print(d.newPageAfter());
        Band card(0, Unit::TenthMm);
        card.text(0, 0, QStringLiteral("kart"));
        b.printAt(card, 254, 508); // 1 in, 2 in from the print area's corner
        const Document doc = b.finish();
        QCOMPARE(doc.pageCount(), 3);
        QCOMPARE(doc.texts(), (QStringList{"a", "c", "d", "kart"}));
        QCOMPARE(firstText(doc.pages[2])->box.topLeft(), QPointF(2000, 3000));
        // A band printed after newPageBefore on an empty page does not leave a blank page.
        Builder e(Paper::a4());
        Band f(100);
        f.text(0, 0, QStringLiteral("f"));
        e.print(f.newPageBefore());
        QCOMPARE(e.finish().pageCount(), 1);
    }

    void unitsOfLayouts()
    {
        Band t(100, Unit::TenthMm);
        t.line(254, 0, 508, 0).frame(0, 0, 2540, 254);
        Builder b(Paper::a4());
        b.print(t);
        const Document doc = b.finish();
        const auto &line = std::get<LineItem>(doc.pages[0].items[0]);
        QCOMPARE(line.from.x(), 1000.0);
        QCOMPARE(line.to.x(), 2000.0);
        const auto &frame = std::get<RectItem>(doc.pages[0].items[1]);
        QCOMPARE(frame.rect, QRectF(0, 0, 10000, 1000));
        QCOMPARE(toThou(72, Unit::Point), 1000.0);
        // Paper sizes in thou.
        QCOMPARE(Paper::continuousForm().sizeThou().toSize(), QSize(11000, 8000));
        QCOMPARE(Paper::a4(QPageLayout::Landscape).sizeThou().toSize(), QSize(11693, 8268));
        QCOMPARE(Paper::named(QStringLiteral("letter")).sizeThou().toSize(), QSize(8500, 11000));
    }

    // Texts are cut to their box or to a number of characters; wrapped texts lose the lines
    // below their box. What a report reads back is what was printed.
    void cutOffAndWrap()
    {
        const QString longText = QStringLiteral("Bilgisayar, yansı makinesi, tepegöz, ses sistemi ve diğer bütün öğretim araçları derslikte bulunur");
        Band b(2000);
        b.setFont(Font::arial(10));
        b.text(0, 0, longText).box(1500);
        b.text(0, 200, longText).chars(40);
        b.text(0, 400, longText).box(2000, 400).wrap();
        b.text(0, 1000, QStringLiteral("kısa")).box(3000);
        // The same text again in a wider box and in another font: each cut to its own.
        b.text(0, 1200, longText).box(3000);
        b.text(0, 1400, longText).box(1500).font(Font::arial(10, true));
        Builder builder(Paper::a4());
        builder.print(b);
        const QStringList t = builder.finish().texts();
        QVERIFY(longText.startsWith(t[0]));
        QVERIFY(t[0].size() < 30 && t[0].size() > 10);
        QVERIFY(Builder::textWidth(Font::arial(10), t[0]) <= 1500.5);
        QVERIFY(Builder::textWidth(Font::arial(10), longText.left(t[0].size() + 1)) > 1500);
        QCOMPARE(t[1], longText.left(40));
        const QStringList lines = t[2].split(u'\n');
        QCOMPARE(lines.size(), 2); // two lines of 10 pt fit in 400 thou
        QVERIFY(longText.startsWith(lines.join(u' ')));
        QCOMPARE(t[3], QStringLiteral("kısa"));
        const auto cutTo = [&](const QString &text, const Font &f, double width) {
            return longText.startsWith(text) && Builder::textWidth(f, text) <= width + 0.5
                   && Builder::textWidth(f, longText.left(text.size() + 1)) > width;
        };
        QVERIFY(t[4].size() > t[0].size());
        QVERIFY(cutTo(t[4], Font::arial(10), 3000));
        QVERIFY(cutTo(t[5], Font::arial(10, true), 1500));
    }

    // The audit measures a box with the widest Turkish capital of the box's own font: no
    // capital of the alphabet is wider in that font, and a surname such as
    // "MÜHÜRDAROĞULLARI" is never wider than as many of it.
    void widestCapitals_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Arial 9") << QStringLiteral("Arial") << 9.0 << false;
        QTest::newRow("Arial 8 bold") << QStringLiteral("Arial") << 8.0 << true;
        QTest::newRow("Times 7 bold") << QStringLiteral("Times New Roman") << 7.0 << true;
        QTest::newRow("Times 11") << QStringLiteral("Times New Roman") << 11.0 << false;
    }
    void widestCapitals()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        const Font font(family, points, bold);
        const QChar widest = widestCapital(font);
        QVERIFY(turkishCapitals.contains(widest));
        const double w = Builder::textWidth(font, QString(widest));
        for (const QChar c : turkishCapitals)
            QVERIFY2(Builder::textWidth(font, QString(c)) <= w, qPrintable(QStringLiteral("%1 wider than %2").arg(c).arg(widest)));
        const QString surname = QStringLiteral("MÜHÜRDAROĞULLARI");
        QVERIFY(Builder::textWidth(font, surname) <= Builder::textWidth(font, auditCapitals(font, surname.size())) + 0.5);
        QCOMPARE(auditCapitals(font, 3), QString(3, widest));
    }

    // A shrinking text prints at its font when its box holds it, else at the largest smaller
    // size (by half points) that holds it whole, never below its floor; wrapped, it takes a
    // second line between words before a word would break. The audit measures the declared
    // characters at the floor and notes a box that cannot hold them there, and a word broken.
    void shrinkingTexts()
    {
        const Font f = Font::arial(9);
        const double sixteen = Builder::textWidth(f.withSize(8), auditCapitals(f.withSize(8), 16)) + 5;
        const double line7 = Builder::textHeight(f.withSize(7), QStringLiteral("X"), 0);
        Band b(3000);
        b.setFont(f);
        b.text(0, 0, QStringLiteral("YILMAZ")).box(sixteen).chars(16).shrinkTo(8).name(QStringLiteral("short"));
        b.text(0, 300, auditCapitals(f, 15) + QStringLiteral("Ş")).box(sixteen).chars(16).shrinkTo(8).name(QStringLiteral("long"));
        b.text(0, 600, QStringLiteral("MÜHÜRDAROĞULLARI")).box(sixteen - 150).chars(16).shrinkTo(8).name(QStringLiteral("narrow"));
        b.text(0, 900, QStringLiteral("MAKİNA VE İMALAT MÜHENDİSLİĞİ")).box(1300, 2 * line7 + 5).wrap().chars(30).shrinkTo(7)
            .name(QStringLiteral("two lines"));
        b.text(0, 1500, QStringLiteral("MAKİNAVEİMALATMÜHENDİSLİĞİ")).box(1000, 2 * line7 + 5).wrap().shrinkTo(7).name(QStringLiteral("one word"));
        Builder builder(Paper::a4());
        PageAudit audit;
        installPageAudit(&audit);
        builder.print(b);
        installPageAudit(nullptr);
        const Document doc = builder.finish();
        const auto item = [&](const QString &name) {
            for (const Item &i : doc.pages.front().items)
                if (const auto *t = std::get_if<TextItem>(&i); t && t->name == name)
                    return *t;
            return TextItem{};
        };
        QCOMPARE(item(QStringLiteral("short")).font.points, 9.0);
        QCOMPARE(item(QStringLiteral("short")).text(), QStringLiteral("YILMAZ"));
        const TextItem longer = item(QStringLiteral("long"));
        QVERIFY(longer.font.points < 9 && longer.font.points >= 8);
        QCOMPARE(longer.text(), auditCapitals(f, 15) + QStringLiteral("Ş"));
        QVERIFY(Builder::textWidth(longer.font.withSize(longer.font.points + 0.5), longer.text()) > sixteen);
        QCOMPARE(item(QStringLiteral("narrow")).text(), QStringLiteral("MÜHÜRDAROĞULLARI")); // whole, though the box is narrow
        const TextItem two = item(QStringLiteral("two lines"));
        QCOMPARE(two.lines.size(), 2);
        QCOMPARE(two.lines.join(u' '), QStringLiteral("MAKİNA VE İMALAT MÜHENDİSLİĞİ"));
        const auto has = [&](const QString &what) {
            return std::any_of(audit.findings.cbegin(), audit.findings.cend(), [&](const QString &l) { return l.contains(what); });
        };
        QVERIFY2(has(QStringLiteral("(narrow) holds")), qPrintable(audit.findings.join(u'\n')));
        QVERIFY(has(QStringLiteral("(down to 8)")));
        QVERIFY(has(QStringLiteral("(one word) breaks a word")));
        QVERIFY(!has(QStringLiteral("(short)")) && !has(QStringLiteral("(long)")) && !has(QStringLiteral("(two lines)")));
        QCOMPARE(audit.findings.size(), 2);
    }

    // The page audit: a box too narrow for the characters its field declares, a text its
    // box cuts within them, a fixed heading cut, lines a wrapped box drops, a text printed
    // into another and one off the sheet are each one finding; a field cut to its declared
    // characters in a box that holds them, and texts side by side, are none.
    void pageAudit()
    {
        const Font f = Font::arial(9);
        const double fourteen = Builder::textWidth(f, auditCapitals(f, 14));
        Band b(3000);
        b.setFont(f);
        b.text(0, 0, QStringLiteral("MUSTAFA MEHMET ALİ")).box(fourteen + 5).chars(14);      // fine
        b.text(2000, 0, QStringLiteral("KARAKOÇOĞLU")).box(fourteen - 100).chars(14);        // narrow for 14
        b.text(0, 300, QStringLiteral("KARAKOÇOĞLU YILDIRIM")).box(1000);                   // cut, nothing declared
        b.text(0, 600, QStringLiteral("Dersin Statüsü")).box(750).font(Font::arial(8, true)); // a heading cut
        b.text(0, 900, QStringLiteral("Normal Öğretimde Ücretli Girdiği Ders Saati")).box(650, 250).wrap();
        b.text(0, 1500, QStringLiteral("ADI")).box(600);
        b.text(700, 1500, QStringLiteral("SOYADI")).box(600);                                  // side by side: fine
        b.text(0, 1800, QStringLiteral("ABDURRAHMAN"));                                        // no box, runs on
        b.text(500, 1800, QStringLiteral("YILMAZ"));                                           // into this one
        b.text(7600, 2100, QStringLiteral("Sosyal Güvence"));                                  // off the sheet
        Builder builder(Paper::a4());
        builder.setMargins(300, 300, 300, 300);
        PageAudit audit;
        installPageAudit(&audit);
        builder.print(b);
        installPageAudit(nullptr);
        const Document doc = builder.finish();
        const QStringList found = audit.findings + auditDocument(doc);
        const auto has = [&](const QString &what) {
            return std::any_of(found.cbegin(), found.cend(), [&](const QString &l) { return l.contains(what); });
        };
        QVERIFY2(has(QStringLiteral("holds 13 of its 14 characters")) || has(QStringLiteral("holds 12 of its 14 characters")),
                 qPrintable(found.join(u'\n')));
        QVERIFY(has(QStringLiteral("cuts \"KARAKOÇOĞLU YILDIRIM\"")));
        QVERIFY(has(QStringLiteral("cuts \"Dersin Statüsü\"")));
        QVERIFY(has(QStringLiteral("drops")));
        QVERIFY(has(QStringLiteral("\"ABDURRAHMAN\" overlaps \"YILMAZ\"")));
        QVERIFY(has(QStringLiteral("\"Sosyal Güvence\" leaves the sheet")));
        QCOMPARE(found.size(), 6);
        QVERIFY(!has(QStringLiteral("MUSTAFA")));
        QCOMPARE(doc.texts().first(), QStringLiteral("MUSTAFA MEHMET")); // cut to its 14 characters, not by the box

        // Without an audit the builder notes nothing.
        Builder quiet(Paper::a4());
        quiet.print(b);
        QVERIFY(audit.findings.size() == found.size() - auditDocument(doc).size());
    }

    // A text is kept whole exactly when its shaped width fits the box, whether the builder
    // measures it by shaping or by its characters' advances: kerned pairs (narrower in the
    // Liberation faces, wider in DejaVu Sans), Turkish letters, a tab.
    void cutAtShapedWidth_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("kerned pairs") << "Arial" << false << "AVATAR WAY To Yo";
        QTest::newRow("bold digits") << "Arial" << true << "201806 3.50 BA";
        QTest::newRow("wider pairs") << "Tahoma" << false << "-J-J-J C-C- L'T'";
        QTest::newRow("turkish") << "Times New Roman" << false << "İĞÜŞÇÖ ığüşçö Âlî";
        QTest::newRow("tab") << "Arial" << false << "a\tb";
    }
    void cutAtShapedWidth()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        const Font f(family, 9, bold);
        const double w = Builder::textWidth(f, text);
        Band b(600);
        b.setFont(f);
        b.text(0, 0, text).box(w + 1);
        b.text(0, 200, text).box(w - 2);
        Builder builder(Paper::a4());
        builder.print(b);
        const QStringList t = builder.finish().texts();
        QCOMPARE(t[0], text);
        QVERIFY(t[1].size() < text.size());
        QVERIFY(text.startsWith(t[1]));
    }

    // The fonts set up once for the process measure as a run's own would: a report built on
    // another thread (which sets its fonts up for its run alone) reads the same as one built
    // here before and after the usual fonts were set up, and again. A change of the
    // deployment's fonts measures with the new faces.
    void fontsSetUpOncePerProcess()
    {
        QStringList apart;
        QThread *worker = QThread::create([&] { apart = measuredTexts(); });
        worker->start();
        worker->wait();
        delete worker;
        QCOMPARE(apart.size(), 20);

        const QStringList first = measuredTexts();
        for (const Font &f : usualFonts())
            Builder::prepareFont(f);
        for (const Font &f : usualFonts())
            QVERIFY(Builder::isFontPrepared(f));
        QCOMPARE(first, apart);
        QCOMPARE(measuredTexts(), apart);
        QCOMPARE(measuredTexts(), apart);

        const QString text = QStringLiteral("WWW iii Ğğ");
        const double arial = Builder::textWidth(Font::arial(10), text);
        QVERIFY(arial != Builder::textWidth(Font(QStringLiteral("DejaVu Serif"), 10), text));
        setDeploymentFonts({{QStringLiteral("Arial"), QStringLiteral("DejaVu Serif")}});
        QVERIFY(!Builder::isFontPrepared(Font::arial(10)));
        QCOMPARE(Builder::textWidth(Font::arial(10), text), Builder::textWidth(Font(QStringLiteral("DejaVu Serif"), 10), text));
        setDeploymentFonts({});
        QCOMPARE(Builder::textWidth(Font::arial(10), text), arial);
        QCOMPARE(measuredTexts(), apart);
    }

    // Pages outside the range are built but not kept; kept pages keep their own numbers.
    void pageFilterWhileBuilding()
    {
        PrintRange r;
        r.YAZ = textPages();
        r.SAYFADAN = 2;
        r.SAYFAYA = 3;
        const Document doc = pagesReport(5, [r](int p) { return SAYFASEC(r, p); });
        QCOMPARE(pageNumbers(doc), (QList<int>{2, 3}));
        QCOMPARE(doc.texts(), (QStringList{"detay 2", "Sayfa 2", "detay 3", "Sayfa 3"}));

        Builder b(Paper::a4());
        b.setPageFilter([r](int p) { return SAYFASEC(r, p); });
        int printed = 0;
        while (b.wantsMore() && printed < 1000) {
            Band d(100);
            b.print(d.newPageAfter());
            ++printed;
        }
        QCOMPARE(printed, 3); // a module may stop reading after the last page it needs
    }

    void everyPageWithTumu()
    {
        PrintRange r;
        r.YAZ = textAll();
        checkRange(r); // 1-99 in the fields
        const Document doc = pagesReport(120, [r](int p) { return SAYFASEC(r, p); });
        QCOMPARE(doc.pageCount(), 120);
        QCOMPARE(doc.pages.back().number, 120);
    }

    // What is drawn into a PDF reads back as the same Turkish text, page by page.
    void pdfReadsBackTheSameText()
    {
        QTemporaryDir dir;
        Builder b(Paper::a4());
        b.setMargins(600, 500, 500, 500);
        b.setPageHeader([](int) {
            Band h(600);
            h.text(0, 0, QStringLiteral("T.C.")).font(Font::times(12, true)).box(7168).center();
            h.text(0, 250, QStringLiteral("ÖĞRENCİ İŞLERİ DAİRE BAŞKANLIĞI")).font(Font::times(12, true)).box(7168).center();
            return h;
        });
        const QStringList words = {QStringLiteral("Çarşamba"), QStringLiteral("Perşembe"), QStringLiteral("Kolçaklı Sandalye"),
                                   QStringLiteral("Tebeşir Kullanılan"), QStringLiteral("ığüşöçİĞÜŞÖÇ"),
                                   QStringLiteral("Yazı Tahtası Tipi")};
        for (int i = 0; i < 60; ++i) {
            Band d(300);
            d.text(0, 0, words[i % words.size()]).font(i % 2 ? Font::times(10) : Font::arial(9, true));
            d.text(3000, 0, picture(Decimal(i) / Decimal(4), u"n6.2")).box(800).right();
            b.print(d);
        }
        const Document doc = b.finish();
        QVERIFY(doc.pageCount() > 1);
        const QString path = dir.filePath(QStringLiteral("a.pdf"));
        QString error;
        QVERIFY2(doc.writePdf(path, &error), qPrintable(error));
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), doc.pageCount());
        const QString text = pdfText(path);
        QVERIFY2(!text.isNull(), "pdftotext failed");
        QCOMPARE(squeezed(text), squeezed(doc.texts().join(QString())));
    }

    // A PDF draws a line met before from what it kept of it: every occurrence of a word in
    // one font has the same width and stands where its item says, in whichever font and
    // order it comes, on the first page or a later one.
    void repeatedLinesKeepTheirPlacesAndFonts()
    {
        const QList<Font> fonts = {Font::arial(9, true), Font::times(11), Font::arial(9, true).withSize(12)};
        const QStringList words = {QStringLiteral("Kolçaklı"), QStringLiteral("ĞÜŞİÖÇ"), QStringLiteral("AVATAR")};
        Builder b(Paper::a4());
        b.setMargins(500, 500, 500, 500);
        for (int page = 0; page < 3; ++page) {
            Band d(2000);
            for (int k = 0; k < 6; ++k) {
                const int f = (k + page) % int(fonts.size());
                d.text(300 + 1100 * k + 37 * page, 150 * k, words[(k + 2 * page) % int(words.size())]).font(fonts[f]);
            }
            d.text(300, 1200, words[0]).font(fonts[0]).box(3000).right();
            d.newPageAfter();
            b.print(d);
        }
        const Document doc = b.finish();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("r.pdf"));
        QVERIFY(doc.writePdf(path));
        const QList<PdfWord> got = pdfWords(path);
        QList<std::pair<int, TextItem>> want;
        for (int i = 0; i < doc.pageCount(); ++i)
            for (const Item &item : doc.pages[size_t(i)].items)
                if (const auto *t = std::get_if<TextItem>(&item))
                    want.append({i, *t});
        QCOMPARE(got.size(), want.size());
        QHash<QString, QPair<double, double>> shape; // word and font: width, drop from the item's top
        for (const auto &[page, t] : want) {
            // pdftotext lists words in reading order: the word is found by its page, text and place.
            const bool right = t.align & Qt::AlignRight;
            const double x = (right ? t.box.right() : t.box.x()) * 72 / 1000.0, top = t.box.y() * 72 / 1000.0;
            const QString key = t.lines.value(0) + QLatin1Char('|') + t.font.family + QString::number(t.font.points) + QString::number(t.font.bold);
            const auto w = std::find_if(got.cbegin(), got.cend(), [&](const PdfWord &w) {
                return w.page == page && w.text == t.lines.value(0) && qAbs((right ? w.xMax : w.xMin) - x) < 0.05
                    && w.yMin > top - 1 && w.yMin < top + 10;
            });
            QVERIFY2(w != got.cend(), qPrintable(key));
            const QPair<double, double> s{w->xMax - w->xMin, w->yMin - top};
            if (!shape.contains(key))
                shape.insert(key, s);
            QVERIFY2(qAbs(shape[key].first - s.first) < 0.001 && qAbs(shape[key].second - s.second) < 0.001, qPrintable(key));
        }
        // The same word in other fonts is drawn in those fonts.
        const double bold9 = shape.value(words[0] + QStringLiteral("|Arial91")).first, times11 = shape.value(words[0] + QStringLiteral("|Times New Roman110")).first,
                     bold12 = shape.value(words[0] + QStringLiteral("|Arial121")).first;
        QVERIFY(bold9 > 0 && times11 > 0 && bold12 > 0);
        QVERIFY(qAbs(bold9 - times11) > 0.5 && qAbs(bold12 - bold9) > 0.5 && qAbs(bold12 - times11) > 0.5);
    }

    void paperOfThePdf_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("size");
        QTest::newRow("A4 portrait") << 0 << "595 x 842 pts (A4)";
        QTest::newRow("A4 landscape") << 1 << "842 x 595 pts (A4)";
        QTest::newRow("continuous form 2794 x 2032") << 2 << "792 x 576 pts";
        QTest::newRow("continuous form 2794 x 2159") << 3 << "792 x 612 pts (letter)";
    }
    void paperOfThePdf()
    {
        QFETCH(int, kind);
        QFETCH(QString, size);
        const Paper papers[] = {Paper::a4(), Paper::a4(QPageLayout::Landscape), Paper::continuousForm(), Paper::continuousForm(2159)};
        Builder b(papers[kind]);
        Band d(100);
        d.text(0, 0, QStringLiteral("x"));
        b.print(d);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.pdf"));
        QVERIFY(b.finish().writePdf(path));
        // pdfinfo names known sizes in brackets; the points are what counts.
        const QString got = pdfInfo(path, QStringLiteral("Page size"));
        QCOMPARE(got.section(QStringLiteral(" ("), 0, 0), size.section(QStringLiteral(" ("), 0, 0));
    }

    void printedPagesFollowTheSpan()
    {
        Document doc = pagesReport(5);
        doc.printFirst = 2;
        doc.printLast = 4;
        QCOMPARE(doc.printedPages(), (QList<int>{1, 2, 3}));
        doc.printLast = 0;
        QCOMPARE(doc.printedPages(), (QList<int>{1, 2, 3, 4}));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("span.pdf"));
        QVERIFY(doc.writePdf(path));
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 4);
        QVERIFY(squeezed(pdfText(path)).startsWith(QStringLiteral("detay2Sayfa2")));
    }

    // A PDF, and a print into a PDF file, tell their progress page by page; stopped, they
    // leave no file (an existing file of that name as it was, no temporary file beside it);
    // complete, the PDF is the one written without watching its progress.
    void stoppedOutputLeavesNoFile()
    {
        const Document doc = pagesReport(6);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const auto files = [&] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
        const auto read = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QList<QPair<int, int>> told;
        const auto stopAfter = [&](int pages) {
            told.clear();
            return [&told, pages](int done, int total) {
                told.append({done, total});
                return done < pages;
            };
        };
        QString error;
        QVERIFY(!doc.writePdf(path, &error, stopAfter(3)));
        QCOMPARE(error, outputStopped);
        QCOMPARE(told, (QList<QPair<int, int>>{{1, 6}, {2, 6}, {3, 6}}));
        QVERIFY(files().isEmpty());

        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the PDF of yesterday");
        }
        QVERIFY(!doc.writePdf(path, &error, stopAfter(1)));
        QCOMPARE(read(path), QByteArray("the PDF of yesterday"));
        QCOMPARE(files(), QStringList{QStringLiteral("out.pdf")});

        // The date of writing is the only difference between two PDFs of the same pages.
        const auto undated = [&](const QString &file) {
            return QString::fromLatin1(read(file)).remove(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")));
        };
        QVERIFY2(doc.writePdf(path, &error, stopAfter(99)), qPrintable(error));
        QCOMPARE(told.size(), 6);
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        QVERIFY(doc.writePdf(plain));
        QCOMPARE(undated(path), undated(plain));
        QCOMPARE(pdfInfo(path, QStringLiteral("Pages")).toInt(), 6);

        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
        printer.setOutputFileName(printed);
        QVERIFY(!doc.print(printer, &error, stopAfter(2)));
        QCOMPARE(error, outputStopped);
        QCOMPARE(told.size(), 2);
        QCOMPARE(printer.outputFileName(), printed);
        QCOMPARE(files(), (QStringList{QStringLiteral("out.pdf"), QStringLiteral("plain.pdf")}));
        QVERIFY2(doc.print(printer, &error), qPrintable(error));
        QCOMPARE(pdfInfo(printed, QStringLiteral("Pages")).toInt(), 6);
        QCOMPARE(files(), (QStringList{QStringLiteral("out.pdf"), QStringLiteral("plain.pdf"), QStringLiteral("printed.pdf")}));
    }

    // Pages handed to a sink as they are finished and drawn into a PDF stream give the file
    // writePdf gives of the same pages kept (the page filter applied alike); the builder
    // keeps none of them, and a sink that answers false ends the run.
    void pagesStreamedAsTheyAreFinished()
    {
        const PageFilter filter = [](int page) { return page == 0 ? 2 : page == 2 ? 4 : page + 1; };
        const Document kept = pagesReport(6, filter);
        QCOMPARE(pageNumbers(kept), (QList<int>{2, 4, 5, 6}));
        QTemporaryDir dir;
        const QString whole = dir.filePath(QStringLiteral("whole.pdf")), streamed = dir.filePath(QStringLiteral("streamed.pdf"));
        QVERIFY(kept.writePdf(whole));
        PdfStream out(streamed);
        QList<int> told;
        const Document left = pagesReport(6, filter, [&](const Page &page, const Document &doc) {
            told << page.number;
            return out.add(doc, page);
        });
        QCOMPARE(told, pageNumbers(kept));
        QVERIFY(left.isEmpty());
        QVERIFY(!QFileInfo::exists(streamed));
        QString error;
        QVERIFY2(out.finish(left, &error), qPrintable(error));
        const auto undated = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")))
                                               : QString();
        };
        QVERIFY(!undated(whole).isEmpty());
        QCOMPARE(undated(streamed), undated(whole));

        told.clear();
        const Document stopped = pagesReport(6, {}, [&](const Page &page, const Document &) {
            told << page.number;
            return false;
        });
        QCOMPARE(told, QList<int>{1});
        QVERIFY(stopped.isEmpty());
    }

    // A long run's pages beyond the items held in memory are kept in a temporary file: read
    // back in any order they give the same items, texts, images and PDF as pages held in
    // memory, and a page taken back to be changed keeps its items.
    void pagesKeptInFileReadBackAlike()
    {
        QImage mark(8, 8, QImage::Format_RGB32);
        mark.fill(Qt::red);
        const auto build = [&](std::optional<size_t> limit) {
            Builder b(Paper::a4());
            if (limit)
                b.setItemMemoryLimit(*limit);
            b.setMargins(500, 500, 500, 500);
            b.setPageHeader([](int page) {
                Band h(400);
                h.text(0, 0, QStringLiteral("BAŞLIK"));
                h.text(4000, 0, picture(page, u"n3")).right();
                return h;
            });
            for (int i = 1; i <= 40; ++i) {
                Band d(3000);
                d.text(0, 0, QStringLiteral("öğrenci %1 uzun bir açıklama satırı ki kutuya sığmaz").arg(i)).box(1500, 900).wrap();
                d.frame(0, 1000, 2000, 500);
                d.line(0, 1600, 3000, 1600);
                d.image(2500, 0, 300, 300, mark);
                d.code39(0, 1800, 2000, 400, QString::number(1000 + i));
                d.newPageAfter();
                b.print(d);
            }
            return b.finish();
        };
        const Document held = build(std::nullopt);
        for (const size_t limit : {size_t(0), size_t(1)}) {
            const Document kept = build(limit);
            QCOMPARE(kept.pageCount(), 40);
            // Backwards, more pages apart than are read back at once.
            for (int i = kept.pageCount() - 1; i >= 0; --i) {
                const Page &a = held.pages[size_t(i)], &b = kept.pages[size_t(i)];
                QCOMPARE(b.number, a.number);
                QCOMPARE(b.texts(), a.texts());
                QCOMPARE(b.items.size(), a.items.size());
                QVERIFY(std::get_if<ImageItem>(&b.items[b.items.size() - 2])->image == mark);
                QCOMPARE(std::get_if<BarcodeItem>(&b.items.back())->data, QString::number(1001 + i));
                QVERIFY(b.items.readError().isEmpty());
                QCOMPARE(b.items.inFile(), limit == 0 || i > 0);
                QVERIFY(!a.items.inFile());
            }
            QCOMPARE(kept.texts(), held.texts());
            QCOMPARE(kept.render(7, QSize(200, 283)), held.render(7, QSize(200, 283)));

            QTemporaryDir dir;
            const QString a = dir.filePath(QStringLiteral("held.pdf")), b = dir.filePath(QStringLiteral("kept.pdf"));
            QVERIFY(held.writePdf(a));
            QString error;
            QVERIFY2(kept.writePdf(b, &error), qPrintable(error));
            const auto undated = [](const QString &file) {
                QFile f(file);
                return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")))
                                                   : QString();
            };
            QVERIFY(!undated(a).isEmpty());
            QCOMPARE(undated(b), undated(a));

            Page changed = kept.pages[20];
            changed.items.push_back(ImageItem{QRectF(0, 0, 10, 10), mark, QString(), true});
            changed.items.push_back(LineItem{QPointF(0, 0), QPointF(10, 10)});
            QCOMPARE(changed.items.size(), held.pages[20].items.size() + 2);
            QCOMPARE(changed.texts(), held.pages[20].texts());
            QCOMPARE(std::get_if<BarcodeItem>(&changed.items[changed.items.size() - 3])->data, QStringLiteral("1021"));
            QCOMPARE(std::get_if<ImageItem>(&changed.items[changed.items.size() - 2])->rect, QRectF(0, 0, 10, 10));
        }
    }

    // A long run whose pages go to its file lets go, again and again, of the texts only those
    // pages use: every page still reads back its own texts and named fields (its rows, its
    // shared header), a page taken back to be changed keeps them, and the PDF is that of the
    // same run held in memory.
    void filedPagesKeepTheirTexts()
    {
        const auto build = [](std::optional<size_t> limit) {
            Builder b(Paper::a4());
            if (limit)
                b.setItemMemoryLimit(*limit);
            b.setMargins(500, 500, 500, 500);
            const auto header = std::make_shared<const Band>([] {
                Band h(400);
                h.text(0, 0, QStringLiteral("ASKERLİK DURUM BELGESİ")).name(QStringLiteral("RPT:BASLIK"));
                return h;
            }());
            b.setSharedPageHeader([header](int) { return header; },
                                  [](int page) {
                                      Band n(0);
                                      n.text(6000, 0, QString::number(page)).name(QStringLiteral("RPT:SAYFA"));
                                      return n;
                                  });
            const auto row = std::make_shared<const Band>([] {
                Band r(250);
                r.text(0, 0, QString()).box(1500, 250).name(QStringLiteral("RPT:NO"));
                r.text(1600, 0, QString()).box(3000, 250).name(QStringLiteral("RPT:AD"));
                r.line(0, 0, 0, 250);
                return r;
            }());
            for (int i = 1; i <= 900; ++i) {
                for (int k = 0; k < 4; ++k)
                    b.printRow(row, {QStringLiteral("%1-%2").arg(i).arg(k), QStringLiteral("Öğrenci %1 %2").arg(i).arg(k)});
                Band d(600);
                // A field first named late in the run, and a text of several lines.
                d.text(0, 0, QStringLiteral("İl %1").arg(i % 81)).name(QStringLiteral("RPT:IL%1").arg(i % 5));
                d.text(0, 250, QStringLiteral("adres %1 satırı ki kutusuna bir satırda sığmayacak kadar uzundur").arg(i)).box(1500, 350).wrap();
                d.newPageAfter();
                b.print(d);
            }
            return b.finish();
        };
        const Document held = build(std::nullopt);
        QTemporaryDir dir;
        const QString heldPdf = dir.filePath(QStringLiteral("held.pdf"));
        QVERIFY(held.writePdf(heldPdf));
        const auto undated = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).remove(QRegularExpression(QStringLiteral("D:\\d{14}[^)]*")))
                                               : QString();
        };
        for (const size_t limit : {size_t(0), size_t(20000)}) {
            const Document kept = build(limit);
            QCOMPARE(kept.pageCount(), 900);
            QVERIFY(kept.pages[899].items.inFile());
            QCOMPARE(kept.texts(), held.texts());
            for (const char16_t *field : {u"RPT:BASLIK", u"RPT:SAYFA", u"RPT:NO", u"RPT:AD", u"RPT:IL0", u"RPT:IL4"})
                QCOMPARE(kept.texts(QString::fromUtf16(field)), held.texts(QString::fromUtf16(field)));
            for (int i = 899; i >= 0; i -= 97)
                QCOMPARE(kept.pages[size_t(i)].items.size(), held.pages[size_t(i)].items.size());
            QString error;
            const QString keptPdf = dir.filePath(QStringLiteral("kept.pdf"));
            QVERIFY2(kept.writePdf(keptPdf, &error), qPrintable(error));
            QCOMPARE(undated(keptPdf), undated(heldPdf));

            Page changed = kept.pages[850];
            changed.items.push_back(LineItem{QPointF(0, 0), QPointF(10, 10)});
            QCOMPARE(changed.texts(), held.pages[850].texts());
            QCOMPARE(changed.texts(QStringLiteral("RPT:AD")), held.pages[850].texts(QStringLiteral("RPT:AD")));
        }
    }

    // A page that can no longer be read back from the run's temporary file is never a blank
    // sheet: the preview's image carries the message, and the PDF is refused with it.
    void pageLostFromFileIsSaid()
    {
        QTemporaryDir spool;
        const QByteArray tmpBefore = qgetenv("TMPDIR");
        qputenv("TMPDIR", spool.path().toLocal8Bit());
        Builder b(Paper::a4());
        b.setItemMemoryLimit(0);
        for (int i = 1; i <= 12; ++i) {
            // Pages larger than what a file reads ahead, so that a page read is read from
            // the file itself.
            Band d(3000);
            for (int k = 0; k < 400; ++k)
                d.text(k, 0, QStringLiteral("öğrenci %1").arg(i));
            d.newPageAfter();
            b.print(d);
        }
        const Document doc = b.finish();
        QCOMPARE(doc.pages[0].texts().size(), 400); // the pages written out whole before the cut
        if (tmpBefore.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpBefore);
        QCOMPARE(doc.pageCount(), 12);
        QVERIFY(doc.pages[9].items.inFile());
        // The file has no name in the folder (the system may make it unnamed): it is cut
        // short through the open descriptor that points into the folder.
        int cut = 0;
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::Files | QDir::System))
            if (fd.symLinkTarget().startsWith(spool.path() + QLatin1Char('/'))) {
                QFile file(fd.absoluteFilePath());
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.resize(0));
                ++cut;
            }
        if (cut == 0)
            QSKIP("the spool file could not be reached through /proc");

        const Page &lost = doc.pages[9];
        QVERIFY(lost.texts().isEmpty());
        QCOMPARE(lost.items.readError(), QStringLiteral("Raporun geçici dosyasından 10. sayfa okunamadı."));
        const QImage shown = doc.render(9, QSize(400, 566));
        int red = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                red += shown.pixelColor(x, y).red() > 200 && shown.pixelColor(x, y).green() < 80;
        QVERIFY2(red > 20, "the message is drawn on the page");
        QTemporaryDir out;
        QString error;
        QVERIFY(!doc.writePdf(out.filePath(QStringLiteral("lost.pdf")), &error));
        QVERIFY2(error.contains(QStringLiteral("sayfa okunamadı")), qPrintable(error));
    }

    // The page image puts things where the layout says.
    void renderingPlacesItems()
    {
        Band b(2000);
        b.fill(1000, 1000, 500, 500, Qt::black);
        Builder builder(Paper::a4());
        builder.print(b);
        const Document doc = builder.finish();
        const QImage img = doc.render(0, QSize(827, 1169)); // 100 dpi
        QCOMPARE(img.pixelColor(125, 125), QColor(Qt::black));
        QCOMPARE(img.pixelColor(95, 125), QColor(Qt::white));
        QCOMPARE(img.pixelColor(125, 155), QColor(Qt::white));
    }

    // A layout for a larger sheet is drawn scaled down to the paper: its far corner stays
    // on the page. A layout that fits is drawn as it is.
    void layoutFittedToThePaper()
    {
        const Paper a4 = Paper::a4(QPageLayout::Landscape);
        const QSizeF layout = a4.sizeThou();
        Band b(0);
        b.fill(layout.width() - 500, layout.height() - 500, 400, 400, Qt::black);
        Builder builder(Paper::continuousForm());
        builder.setPrintArea(0, 0, layout.width(), layout.height());
        builder.fitLayout(layout);
        builder.printAt(b, 0, 0);
        const Document doc = builder.finish();
        QVERIFY(doc.scale < 0.95 && doc.scale > 0.9);
        const QSizeF sheet = doc.paper.sizeThou(); // 11000 x 8000: 10 thou a pixel
        const QImage img = doc.render(0, QSize(int(sheet.width() / 10), int(sheet.height() / 10)));
        const QPointF corner = QPointF(layout.width() - 300, layout.height() - 300) * doc.scale / 10;
        QCOMPARE(img.pixelColor(corner.toPoint()), QColor(Qt::black));

        Builder fits(a4);
        fits.fitLayout(layout);
        QCOMPARE(fits.finish().scale, 1.0);
    }

    // Photos named by file are read when drawn; turned texts run down the page.
    void photosAndTurnedTexts()
    {
        QTemporaryDir dir;
        QImage red(30, 40, QImage::Format_RGB32);
        red.fill(Qt::red);
        const QString photo = dir.filePath(QStringLiteral("20110203001.JPG"));
        QVERIFY(red.save(photo, "PNG")); // the content decides, not the name
        Band b(4000);
        b.imageFile(1000, 1000, 600, 800, photo);
        b.imageFile(5000, 1000, 600, 800, dir.filePath(QStringLiteral("yok.JPG")));
        b.text(4000, 2000, QStringLiteral("HIGHER EDUCATION")).font(Font::arial(20, true)).rotate(90);
        Builder builder(Paper::a4());
        builder.print(b);
        const Document doc = builder.finish();
        const QImage img = doc.render(0, QSize(827, 1169)); // 100 dpi: 10 thou a pixel
        QCOMPARE(img.pixelColor(130, 140), QColor(Qt::red));
        QCOMPARE(img.pixelColor(530, 140), QColor(Qt::white)); // a missing file draws nothing
        auto inkIn = [&](const QRect &r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += img.pixelColor(x, y).lightness() < 128;
            return n;
        };
        QVERIFY(inkIn(QRect(370, 200, 30, 250)) > 100); // left of x 4000, below y 2000
        QCOMPARE(inkIn(QRect(401, 150, 300, 45)), 0);   // nothing where an unturned text would run
    }

    void code39Barcode()
    {
        // 11 digits between start and stop: 13 characters of 5 bars each.
        const QList<QRectF> bars = code39Bars(QStringLiteral("*20110203001*"));
        QCOMPARE(bars.size(), 13 * 5);
        for (const QRectF &r : bars)
            QVERIFY(r.left() >= 0 && r.right() <= 1.0001 && r.top() >= 0 && r.bottom() <= 1.0001);
        QCOMPARE(code39Bars(QStringLiteral("20110203001")), bars); // the asterisks are the font's, not data
        QString error;
        QVERIFY(code39Bars(QStringLiteral("a#b"), &error).isEmpty());
        QVERIFY(!error.isEmpty());

        Band b(1500);
        b.code39(0, 0, 990, 1438, QStringLiteral("*20110203001*"));
        Builder builder(Paper::a4());
        builder.print(b);
        const Document doc = builder.finish();
        const auto &item = std::get<BarcodeItem>(doc.pages[0].items[0]);
        QCOMPARE(item.bars.size(), 65);
        QCOMPARE(item.rect, QRectF(0, 0, 990, 1438));
        QTemporaryDir dir;
        QVERIFY(doc.writePdf(dir.filePath(QStringLiteral("b.pdf"))));
    }

    void imagesOfTheDeployment()
    {
        QTemporaryDir dir;
        Settings s;
        s.imageFolder = dir.path();
        // Without the file the program's own emblem stands in; other images are simply missing.
        QVERIFY(!emblem(s).isNull());
        QCOMPARE(emblem(s), builtinEmblem());
        QVERIFY(deploymentImage(s, QStringLiteral("damga5.jpg")).isNull());
        // The file is found without regard to case.
        QImage red(20, 10, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("amblem.bmp")), "BMP"));
        const QImage found = emblem(s);
        QCOMPARE(found.size(), QSize(20, 10));
        QCOMPARE(found.pixelColor(5, 5), QColor(Qt::red));

        // The dental chart and the medical logo likewise have plain images of their own.
        QVERIFY(!builtinDentalChart().isNull());
        QVERIFY(!builtinMedicalLogo().isNull());
        QCOMPARE(dentalChart(s), builtinDentalChart());
        QCOMPARE(medicalLogo(s), builtinMedicalLogo());
        QVERIFY(red.save(dir.filePath(QStringLiteral("TIP_LOGO.JPG")), "JPG"));
        QCOMPARE(medicalLogo(s).size(), QSize(20, 10));
        QCOMPARE(dentalChart(s), builtinDentalChart());
    }
};

QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
