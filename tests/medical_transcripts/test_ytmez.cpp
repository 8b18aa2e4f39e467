// The 2008-curriculum medical transcript sheets: the year-end grade and the phase closing as
// tables of cases, the row list (merging, committee 8 as the final exam, committee-course
// rows, missing names, the per-row scale), the sheet built to data (cells, merges, page
// breaks, footers, the general average with and without a preparatory year, the last group
// of phase 4, a missing final average) and, on the database, the letter, the unit and year
// limits, the windows from the frame and the file handed to the desktop and read back.

#include "medtransfixture.h"
#include "medical_transcripts/medical_transcripts.h"
#include "medical_transcripts/ytmez.h"
#include "procedures.h"
#include "testkit.h"
#include "xlsxread.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace ogris;
using namespace ogris::medical_transcripts;
using namespace ogris::testkit;

Q_DECLARE_METATYPE(ogris::medical_transcripts::Yt08Kind)

namespace {

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

std::optional<Decimal> opt(const QString &t)
{
    if (t.isEmpty())
        return std::nullopt;
    return Decimal::fromString(t);
}

QString show(const std::optional<Decimal> &v) { return v ? v->toString() : QStringLiteral("-"); }

CommitteeEntry kom(int year, int phase, int komno, const QString &grade, const QString &sonuc = {})
{
    CommitteeEntry e;
    e.AKTYIL = year;
    e.DONEM = phase;
    e.KOMNO = komno;
    e.NUMBASNOT = grade;
    e.SONUC = sonuc;
    return e;
}

CourseEntry course(int year, int phase, const QString &code, const QString &grade, const QString &sonuc = QStringLiteral("GEÇTİ"))
{
    CourseEntry e;
    e.AKTYIL = year;
    e.DONEM = phase;
    e.ders = CourseCode::fromTextLenient(code);
    e.NUMBASNOT = grade;
    e.SONUC = sonuc;
    return e;
}

void name(YtSource &s, int year, int phase, int komno, const QString &n, const char *credit)
{
    s.committeeNames.insert(QStringLiteral("%1|%2|%3").arg(year).arg(phase).arg(komno), {n, d(credit)});
}

void cat(YtSource &s, const QString &code, int year, int phase, const QString &n, const char *credit, int transflag = 0, int komflag = 0)
{
    CatalogueCourse c;
    c.ders = CourseCode::fromTextLenient(code);
    c.AKTYIL = year;
    c.DONEM = phase;
    c.DERSAD = n;
    c.DERSKRE = d(credit);
    c.DEGSEK = 1;
    c.TRANSFLAG = transflag;
    c.KOMFLAG = komflag;
    s.catalogue.add(c);
}

// A whole curriculum: phases 1-2 before the pseudo-committees (credits, committee 8 as the
// final exam), phase 3 with the pseudo-committees, phases 4-6 of courses alone; with a
// preparatory year first when `prep`.
YtSource curriculum(bool prep)
{
    YtSource s;
    if (prep) {
        s.committees << kom(2006, 0, 1, QStringLiteral("900"));
        name(s, 2006, 0, 1, QStringLiteral("HAZIRLIK İNGİLİZCE"), "10");
    }
    // Phase 1 in 2007 (tenths): committees 80 and 70 of credits 4 and 6, final 60.
    s.committees << kom(2007, 1, 1, QStringLiteral("800")) << kom(2007, 1, 2, QStringLiteral("700"))
                 << kom(2007, 1, 8, QStringLiteral("600"), QStringLiteral("GEÇTİ"));
    name(s, 2007, 1, 1, QStringLiteral("HÜCRE BİLİMLERİ"), "4");
    name(s, 2007, 1, 2, QStringLiteral("DOKU BİLİMLERİ"), "6");
    name(s, 2007, 1, 8, QStringLiteral("FİNAL SINAVI"), "0");
    cat(s, QStringLiteral("0101150"), 2007, 1, QStringLiteral("TIBBİ İNGİLİZCE"), "2");
    s.courses << course(2007, 1, QStringLiteral("0101150"), QStringLiteral("900"));
    // Phase 2 in 2008 (points): committee 75 of credit 58, final 65, a course of 90.
    s.committees << kom(2008, 2, 1, QStringLiteral("75")) << kom(2008, 2, 8, QStringLiteral("65"), QStringLiteral("GEÇTİ"));
    name(s, 2008, 2, 1, QStringLiteral("DOLAŞIM"), "58");
    cat(s, QStringLiteral("0101250"), 2008, 2, QStringLiteral("BİYOİSTATİSTİK"), "2");
    s.courses << course(2008, 2, QStringLiteral("0101250"), QStringLiteral("90"));
    // Phase 3 in 2010: final 65, final average 72.5.
    s.committees << kom(2010, 3, 1, QStringLiteral("70")) << kom(2010, 3, 18, QStringLiteral("72.5"), QStringLiteral("GEÇTİ"))
                 << kom(2010, 3, 19, QStringLiteral("65"), QStringLiteral("GEÇTİ"));
    name(s, 2010, 3, 1, QStringLiteral("SİNİR SİSTEMİ"), "10");
    // Phases 4-6: courses alone.
    for (int phase = 4; phase <= 6; ++phase) {
        const int year = 2007 + phase;
        const QString a = QStringLiteral("01014%1").arg(phase * 10 + 1), b = QStringLiteral("01014%1").arg(phase * 10 + 2);
        cat(s, a, year, phase, QStringLiteral("STAJ A"), "5");
        cat(s, b, year, phase, QStringLiteral("STAJ B"), "5");
        s.courses << course(year, phase, a, QString::number(60 + phase * 4)) << course(year, phase, b, QString::number(70 + phase * 4));
    }
    return s;
}

YtLetter letter()
{
    YtLetter l;
    l.SAYI = QStringLiteral("B.30.2.BEL.0.10/123");
    l.name = QStringLiteral("Prof. Dr. Ayşe Yılmaz");
    l.title = QStringLiteral("DEKAN");
    l.text = QStringLiteral("          Fakültemizden ...");
    l.closing = QStringLiteral("          Belge ...");
    return l;
}

// The rows of the sheet whose first column of a block (1 or 7) holds `text`.
QList<int> rowsWith(const xlsx::Sheet &s, int col, const QString &text)
{
    QList<int> out;
    for (int r = 1; r <= s.lastRow(); ++r)
        if (s.text(r, col) == text)
            out << r;
    return out;
}

// "text|grade|words|result" of the line at `row` in the block starting at `col`.
QString line(const xlsx::Sheet &s, int row, int col)
{
    return QStringLiteral("%1|%2|%3|%4").arg(s.text(row, col), s.text(row, col + 2), s.text(row, col + 3), s.text(row, col + 4));
}

const QString KNOT = QStringLiteral("ogr.KOMNOT1"), KDNOT = QStringLiteral("ogr.KOMDNOT1");
const QString student = QStringLiteral("20060101050");

} // namespace

class TestYtmez : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void yearEnd_data()
    {
        QTest::addColumn<Yt08Kind>("kind");
        QTest::addColumn<bool>("makeUp");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("pseudo");
        QTest::addColumn<QString>("credits");  // committee credit sum; weighted sum = credits x 80
        QTest::addColumn<QString>("Y");
        QTest::addColumn<QString>("YW");
        const auto G = Yt08Kind::Graduation, O = Yt08Kind::OtherPurpose;
        // Before 2009: (mean x 60 + final x 40) / 100, weighted by the committee credits.
        QTest::newRow("2008 final") << G << false << 2008 << 1 << "70" << "" << "10" << "76" << "760";
        QTest::newRow("2008 make-up") << G << true << 2008 << 2 << "50" << "" << "10" << "68" << "680";
        QTest::newRow("2008 no credits") << G << false << 2008 << 1 << "70" << "" << "0" << "" << "0";
        // From 2009 the final average (18) or make-up average (21) with fixed factors.
        QTest::newRow("2009 final phase 1") << G << false << 2009 << 1 << "60" << "75" << "0" << "75" << "3600";
        QTest::newRow("2010 final phase 2") << G << false << 2010 << 2 << "60" << "70" << "0" << "70" << "4060";
        QTest::newRow("2010 final phase 3") << G << false << 2010 << 3 << "60" << "72" << "0" << "72" << "72";
        QTest::newRow("2010 final, 18 missing") << G << false << 2010 << 1 << "66" << "" << "0" << "66" << "3168";
        QTest::newRow("2009 make-up phase 1") << G << true << 2009 << 1 << "50" << "65" << "0" << "65" << "3120";
        QTest::newRow("2009 make-up phase 2") << G << true << 2009 << 2 << "50" << "65" << "0" << "65" << "3770";
        QTest::newRow("2009 make-up phase 3") << G << true << 2009 << 3 << "50" << "65" << "0" << "65" << "65";
        QTest::newRow("2011 make-up phase 1") << G << true << 2011 << 1 << "50" << "61" << "0" << "61" << "2928";
        QTest::newRow("2011 make-up phase 3") << G << true << 2011 << 3 << "50" << "61" << "0" << "61" << "61";
        // The other purposes weigh phase 1 by the year.
        QTest::newRow("other 2014 phase 1") << O << false << 2014 << 1 << "60" << "70" << "0" << "70" << "3360";
        QTest::newRow("other 2016 phase 1") << O << false << 2016 << 1 << "60" << "70" << "0" << "70" << "3570";
        QTest::newRow("other 2019 phase 1") << O << false << 2019 << 1 << "60" << "70" << "0" << "70" << "3640";
        QTest::newRow("other 2019 phase 2") << O << false << 2019 << 2 << "60" << "70" << "0" << "70" << "4060";
        QTest::newRow("other 2009 make-up phase 4") << O << true << 2009 << 4 << "50" << "65" << "0" << "65" << "65";
    }
    void yearEnd()
    {
        QFETCH(Yt08Kind, kind);
        QFETCH(bool, makeUp);
        QFETCH(int, year);
        QFETCH(int, phase);
        QFETCH(QString, grade);
        QFETCH(QString, pseudo);
        QFETCH(QString, credits);
        QFETCH(QString, Y);
        QFETCH(QString, YW);
        GroupSums s;
        s.komKredi = Decimal::fromString(credits);
        s.komWeighted = s.komKredi * Decimal(80);
        const YearEnd y = yearEndGrade(kind, makeUp, year, phase, Decimal::fromString(grade), opt(pseudo), s);
        QCOMPARE(show(y.Y), Y.isEmpty() ? QStringLiteral("-") : Y);
        QCOMPARE(y.YW.toString(), YW);
    }

    void closing_data()
    {
        QTest::addColumn<Yt08Kind>("kind");
        QTest::addColumn<bool>("last");
        QTest::addColumn<int>("groupYear");
        QTest::addColumn<int>("phase"); // of the next group's first row (the last row at the last closing)
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("plain");   // sum/count
        QTest::addColumn<QString>("courses"); // weighted/grade sum/count
        QTest::addColumn<QString>("YW");
        QTest::addColumn<bool>("prepMark");
        QTest::addColumn<QString>("G");
        QTest::addColumn<QString>("printed"); // the closing line's grade
        const auto G = Yt08Kind::Graduation, O = Yt08Kind::OtherPurpose;
        QTest::newRow("2007: plain mean") << G << false << 2007 << 2 << 2008 << "150/2" << "0/90/1" << "0" << false << "80" << "80";
        QTest::newRow("2008: weighted, printed as plain mean")
            << G << false << 2008 << 2 << 2008 << "150/2" << "180/90/1" << "684" << false << "14.4" << "80";
        QTest::newRow("2009: weighted") << G << false << 2009 << 2 << 2010 << "0/0" << "400/80/1" << "3600" << false << "66.67" << "66.67";
        QTest::newRow("2009: courses of an earlier group")
            << G << false << 2009 << 2 << 2010 << "0/0" << "0/0/0" << "3600" << false << "66.67" << "66.67";
        QTest::newRow("phase 3 before phase 4") << G << false << 2010 << 4 << 2011 << "0/0" << "0/0/0" << "72.5" << false << "72.5" << "72.5";
        QTest::newRow("last closing of phase 3") << G << true << 2010 << 3 << 2010 << "0/0" << "0/0/0" << "72.5" << false << "72.5" << "72.5";
        QTest::newRow("phase 4 before phase 5") << G << false << 2011 << 5 << 2012 << "150/2" << "0/0/0" << "0" << false << "75" << "75";
        QTest::newRow("last group of phase 4") << G << true << 2011 << 4 << 2011 << "150/2" << "0/0/0" << "0" << false << "75" << "75";
        QTest::newRow("no plain rows") << G << false << 2012 << 6 << 2013 << "0/0" << "0/0/0" << "0" << false << "" << "";
        QTest::newRow("2007: nothing counted") << G << false << 2007 << 2 << 2008 << "0/0" << "0/0/0" << "0" << false << "" << "";
        QTest::newRow("other: phase 4 plain") << O << false << 2011 << 4 << 2012 << "150/2" << "0/0/0" << "0" << false << "75" << "75";
        QTest::newRow("other: phase 4 after a preparatory year")
            << O << false << 2011 << 4 << 2012 << "150/2" << "0/0/0" << "0" << true << "0" << "0";
        QTest::newRow("other: phase 4, no plain rows") << O << false << 2010 << 4 << 2011 << "0/0" << "0/0/0" << "72" << false << "" << "";
    }
    void closing()
    {
        QFETCH(Yt08Kind, kind);
        QFETCH(bool, last);
        QFETCH(int, groupYear);
        QFETCH(int, phase);
        QFETCH(int, year);
        QFETCH(QString, plain);
        QFETCH(QString, courses);
        QFETCH(QString, YW);
        QFETCH(bool, prepMark);
        QFETCH(QString, G);
        QFETCH(QString, printed);
        ClosingInput in;
        in.kind = kind;
        in.last = last;
        in.groupYear = groupYear;
        in.phase = closingPhase(kind, phase, last);
        in.year = year;
        in.prepMark = prepMark;
        in.sums.plainSum = Decimal::fromString(plain.section(QLatin1Char('/'), 0, 0));
        in.sums.plainCount = plain.section(QLatin1Char('/'), 1, 1).toInt();
        in.sums.courseWeighted = Decimal::fromString(courses.section(QLatin1Char('/'), 0, 0));
        in.sums.courseGradeSum = Decimal::fromString(courses.section(QLatin1Char('/'), 1, 1));
        in.sums.courseCount = courses.section(QLatin1Char('/'), 2, 2).toInt();
        in.YW = Decimal::fromString(YW);
        in.lastCourseWeighted = Decimal(400);
        const auto g = phaseGrade(in);
        QCOMPARE(show(g ? std::optional<Decimal>(g->rounded(2)) : g), G.isEmpty() ? QStringLiteral("-") : G);
        const auto p = closingLineGrade(in, g);
        QCOMPARE(show(p ? std::optional<Decimal>(p->rounded(2)) : p), printed.isEmpty() ? QStringLiteral("-") : printed);
        if (printed.isEmpty()) {
            QCOMPARE(gradeCell(p), QStringLiteral(" "));
            QCOMPARE(averageText(p), QString());
        }
    }

    void cellsAndWords()
    {
        QCOMPARE(gradeCell(d("78.5")), QStringLiteral(" 78,50"));
        QCOMPARE(gradeCell(d("100")), QStringLiteral("100,00"));
        QCOMPARE(yearEndWords(d("78.59")), QStringLiteral("YETMİŞSEKİZ.BEŞ"));
        QCOMPARE(yearEndWords(d("71")), QStringLiteral("YETMİŞBİR"));
        QCOMPARE(averageText(d("78.53")), QStringLiteral("YETMİŞSEKİZ.ELLİÜÇ"));
        QCOMPARE(averageText(d("78")), QStringLiteral("YETMİŞSEKİZ."));
        // The per-row scale: an old grade of 8.5 stays 8.5, never 85.
        QCOMPARE(yt08Grade(QStringLiteral("85"), 2007), QStringLiteral("8.5"));
        QCOMPARE(yt08Grade(QStringLiteral("785"), 2007), QStringLiteral("78.5"));
        QCOMPARE(yt08Grade(QStringLiteral("85"), 2008), QStringLiteral("85"));
        QCOMPARE(yt08Grade(QStringLiteral("1000"), 2010), QStringLiteral("100"));
        QCOMPARE(yt08Grade(QStringLiteral("G"), 2010), QStringLiteral("G"));
    }

    void rowList()
    {
        YtSource s;
        s.committees << kom(2006, 0, 1, QStringLiteral("800"))
                     << kom(2007, 1, 1, QStringLiteral("400"))                      // failed, taken again in 2008
                     << kom(2008, 1, 1, QStringLiteral("85"))
                     << kom(2007, 1, 2, QStringLiteral("0"))                        // no name of its own
                     << kom(2007, 1, 8, QStringLiteral("650"), QStringLiteral("GEÇTİ")); // the final exam
        name(s, 2006, 0, 1, QStringLiteral("HAZIRLIK"), "10");
        name(s, 2007, 1, 1, QStringLiteral("HÜCRE"), "4");
        name(s, 2008, 1, 1, QStringLiteral("HÜCRE (2008)"), "9");
        name(s, 2007, 1, 8, QStringLiteral("FİNAL SINAVI"), "0");
        cat(s, QStringLiteral("0101101"), 2007, 1, QStringLiteral("ANATOMİ"), "3", 0, 1);
        cat(s, QStringLiteral("0101150"), 2007, 1, QStringLiteral("İNGİLİZCE"), "2", 1);
        s.courses << course(2007, 1, QStringLiteral("0101150"), QStringLiteral("700")) << course(2007, 1, QStringLiteral("0101199"), QStringLiteral("0"));

        const TransList l = TIPYUKLE(s, Yt08Kind::Graduation);
        QStringList got;
        for (const TransRow &r : l.rows)
            got << QStringLiteral("%1 %2 %3 %4|%5|%6|%7|%8|%9|%10")
                       .arg(r.SIRA).arg(r.AKTYIL).arg(r.DONEM).arg(r.KOMNO)
                       .arg(r.DERSKOD, r.BILGI, r.KREDI.toString(), r.NUMBASNOT, r.YAZI)
                       .arg(r.ETKI);
        const QStringList want = {
            QStringLiteral("1 2006 0 1|9999999|HAZIRLIK|10|80|SEKSEN|0"),
            QStringLiteral("2 2007 1 1|0101101|0101101 ANATOMİ|4|YY||0"),
            QStringLiteral("2 2007 1 1|9999999|HÜCRE|4|85|SEKSENBEŞ|0"),
            QStringLiteral("2 2007 1 2|9999999||0|0||0"),
            QStringLiteral("2 2007 1 19|9999999|FİNAL SINAVI|0|65|ALTMIŞBEŞ|0"),
            QStringLiteral("2 2007 1 999|0101150|0101150 İNGİLİZCE|2|70|YETMİŞ|1"),
            QStringLiteral("2 2007 1 999|0101199|0101199 |0|0|SIFIR|0"),
        };
        QCOMPARE(got, want);
        QCOMPARE(l.lineEstimate.value(2007), 2);

        // Every attempt of its own, committee 8 kept, groups by year and phase.
        const TransList o = TIPYUKLE(s, Yt08Kind::OtherPurpose);
        QStringList other;
        for (const TransRow &r : o.rows)
            other << QStringLiteral("%1 %2 %3 %4 %5").arg(r.SIRA).arg(r.AKTYIL).arg(r.DONEM).arg(r.KOMNO).arg(r.DERSKOD.isEmpty() ? QStringLiteral("-") : QStringLiteral("c"));
        QCOMPARE(other, QStringList({QStringLiteral("1 2006 0 1 -"), QStringLiteral("2 2007 1 1 -"), QStringLiteral("2 2007 1 2 -"),
                                     QStringLiteral("2 2007 1 8 -"), QStringLiteral("2 2007 1 999 c"), QStringLiteral("2 2007 1 999 c"),
                                     QStringLiteral("3 2008 1 1 -")}));
    }

    void sheetLines()
    {
        YtSheetOptions o;
        const YtSheetResult res = buildYt08Sheet(TIPYUKLE(curriculum(false), Yt08Kind::Graduation), letter(), o);
        const xlsx::Sheet &s = res.sheet;
        QVERIFY(res.warnings.isEmpty());
        // Phase 1 on the left, phase 2 on the right of the first pair.
        QCOMPARE(s.text(12, 1), QStringLiteral("2007 YILI DÖNEM 1"));
        QCOMPARE(s.text(12, 7), QStringLiteral("2008 YILI DÖNEM 2"));
        QVERIFY(s.merges().contains(xlsx::Range::of(13, 3, 13, 4)));
        QVERIFY(s.merges().contains(xlsx::Range::of(13, 9, 13, 10)));
        // 2007: final 60 after committees 80 and 70 of credits 4 and 6: (74 x 60 + 60 x 40) / 100.
        const int fin = rowsWith(s, 1, QStringLiteral("FİNAL NOTU ")).value(0);
        QVERIFY(fin > 0);
        QCOMPARE(line(s, fin, 1), QStringLiteral("FİNAL NOTU | 60,00|ALTMIŞ| "));
        QCOMPARE(line(s, fin + 1, 1), QStringLiteral("TIP YIL SONU NOTU | 68,40|ALTMIŞSEKİZ.DÖRT|"));
        // Closed before 2009 with the mean of committees and course, spelled as printed.
        const int close1 = rowsWith(s, 1, QStringLiteral("DÖNEM BAŞARI NOTU : ")).value(0);
        QCOMPARE(line(s, close1, 1), QStringLiteral("DÖNEM BAŞARI NOTU : | 80,00|SEKSEN.|GEÇTİ"));
        // Phase 3 of 2010: the final average on the line after the final, no closing line
        // before phase 4; the pseudo-committees never on a line of their own.
        const int fin3 = rowsWith(s, 1, QStringLiteral("FİNAL NOTU ")).value(1);
        QCOMPARE(line(s, fin3 + 1, 1), QStringLiteral("DONEM BAŞARI NOTU | 72,50|YETMİŞİKİ.BEŞ|GEÇTİ"));
        QVERIFY(rowsWith(s, 1, QStringLiteral("FİNAL ORTALAMASI")).isEmpty());
        QCOMPARE(s.text(fin3 + 2, 1), QString());
        // The general average completes with phase 5: phase 6 shows "BAŞARILI" and the general line.
        const QList<int> general = rowsWith(s, 7, QStringLiteral("GENEL BAŞARI NOTU : "));
        QCOMPARE(general.size(), 1);
        QCOMPARE(s.text(general[0] - 1, 10), QStringLiteral("BAŞARILI"));
        QCOMPARE(s.text(general[0] - 1, 9), QStringLiteral(" "));
        // Phases 1-5: 80 (plain mean, 2007), (180 + 71 x 58) / 60 = 71.63 (2008), 72.5, 81, 85.
        QCOMPARE(line(s, general[0], 7), QStringLiteral("GENEL BAŞARI NOTU : | 78,03|YETMİŞSEKİZ.ÜÇ|GEÇTİ"));
        const int close2 = rowsWith(s, 7, QStringLiteral("DÖNEM BAŞARI NOTU : ")).value(0);
        QCOMPARE(line(s, close2, 7), QStringLiteral("DÖNEM BAŞARI NOTU : | 71,63|YETMİŞBİR.ALTMIŞÜÇ|GEÇTİ"));
        // Footers, page set-up and the title.
        QVERIFY(s.page().footer.startsWith(QStringLiteral("&L&8Sayfa &P")));
        QVERIFY(s.page().footer.endsWith(QStringLiteral("Tarih &D ")));
        QVERIFY(s.page().landscape);
        QCOMPARE(s.title(), QStringLiteral("Transkript"));
        QCOMPARE(s.columnWidths().value(2), 0.0);
        QCOMPARE(s.style(general[0], 7).fontName, QStringLiteral("Times New Roman"));
    }

    void preparatoryYearStaysOut()
    {
        YtSheetOptions o;
        const xlsx::Sheet with = buildYt08Sheet(TIPYUKLE(curriculum(true), Yt08Kind::Graduation), letter(), o).sheet;
        QCOMPARE(with.text(12, 1), QStringLiteral("2006 YILI HAZIRLIK"));
        // The preparatory year gets no closing line; the general average is that of phases 1-5.
        QCOMPARE(rowsWith(with, 1, QStringLiteral("DÖNEM BAŞARI NOTU : ")).size() + rowsWith(with, 7, QStringLiteral("DÖNEM BAŞARI NOTU : ")).size(), 5);
        const QList<int> general = rowsWith(with, 1, QStringLiteral("GENEL BAŞARI NOTU : "));
        QCOMPARE(general.size(), 1);
        QCOMPARE(with.text(general[0], 3), QStringLiteral(" 78,03"));
    }

    void lastGroupOfPhase4()
    {
        YtSource s;
        s.committees << kom(2010, 3, 1, QStringLiteral("70")) << kom(2010, 3, 18, QStringLiteral("72"), QStringLiteral("GEÇTİ"))
                     << kom(2010, 3, 19, QStringLiteral("70"));
        cat(s, QStringLiteral("0101441"), 2011, 4, QStringLiteral("STAJ"), "5");
        s.courses << course(2011, 4, QStringLiteral("0101441"), QStringLiteral("64"), QStringLiteral("GEÇTİ"))
                  << course(2011, 4, QStringLiteral("0101442"), QStringLiteral("80"), QStringLiteral("GEÇTİ"));
        const xlsx::Sheet sh = buildYt08Sheet(TIPYUKLE(s, Yt08Kind::Graduation), letter(), {}).sheet;
        // Phase 3 (left) has no closing line before phase 4; phase 4 (right) closes with its plain mean.
        QVERIFY(rowsWith(sh, 1, QStringLiteral("DÖNEM BAŞARI NOTU : ")).isEmpty());
        const QList<int> close = rowsWith(sh, 7, QStringLiteral("DÖNEM BAŞARI NOTU : "));
        QCOMPARE(close.size(), 1);
        QCOMPARE(line(sh, close[0], 7), QStringLiteral("DÖNEM BAŞARI NOTU : | 72,00|YETMİŞİKİ.|GEÇTİ"));
    }

    void missingFinalAverage()
    {
        YtSource s;
        s.committees << kom(2010, 1, 1, QStringLiteral("70")) << kom(2010, 1, 19, QStringLiteral("66"), QStringLiteral("GEÇTİ"));
        const YtSheetResult res = buildYt08Sheet(TIPYUKLE(s, Yt08Kind::Graduation), letter(), {});
        QCOMPARE(res.warnings.size(), 1);
        QVERIFY(res.warnings[0].contains(QStringLiteral("2010")));
        QVERIFY(res.warnings[0].contains(QStringLiteral("1. dönem")));
        const int fin = rowsWith(res.sheet, 1, QStringLiteral("FİNAL NOTU ")).value(0);
        QCOMPARE(res.sheet.text(fin + 1, 3), QStringLiteral(" 66,00"));
    }

    // A course of no grade (absent, or passed without points) leaves its grade cell blank;
    // a graded one prints its points.
    void wordsWithoutGrade_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("cell");
        QTest::newRow("absent") << QStringLiteral("0") << QStringLiteral("GİRMEDİ") << QStringLiteral(" ");
        QTest::newRow("absent, padded") << QStringLiteral("0") << QStringLiteral(" GİRMEDİ ") << QStringLiteral(" ");
        QTest::newRow("pass/fail") << QStringLiteral("64") << QStringLiteral("BAŞARILI") << QStringLiteral(" ");
        QTest::newRow("graded") << QStringLiteral("64") << QStringLiteral("ALTMIŞDÖRT") << QStringLiteral(" 64,00");
    }

    void wordsWithoutGrade()
    {
        QFETCH(QString, grade);
        QFETCH(QString, words);
        QFETCH(QString, cell);
        TransList l;
        TransRow r;
        r.SIRA = 1;
        r.AKTYIL = 2011;
        r.DONEM = 4;
        r.KOMNO = 999;
        r.KOMITE = 2;
        r.BILGI = QStringLiteral("STAJ");
        r.NUMBASNOT = grade;
        r.YAZI = words;
        r.SONUC = QStringLiteral("GEÇTİ");
        l.rows << r;
        const xlsx::Sheet s = buildYt08Sheet(l, letter(), {}).sheet;
        // The phase's block is the left or the right one of its pair.
        const int o = rowsWith(s, 1, QStringLiteral("STAJ")).isEmpty() ? 6 : 0;
        const int at = rowsWith(s, 1 + o, QStringLiteral("STAJ")).value(0);
        QVERIFY(at > 0);
        QCOMPARE(s.text(at, 3 + o), cell);
        QCOMPARE(s.text(at, 4 + o), words);
    }

    void pageBreak()
    {
        TransList l;
        auto row = [](int sira, int year, int phase, const char *bilgi) {
            TransRow r;
            r.SIRA = sira;
            r.AKTYIL = year;
            r.DONEM = phase;
            r.KOMNO = 999;
            r.KOMITE = 2;
            r.BILGI = QLatin1String(bilgi);
            r.NUMBASNOT = QStringLiteral("80");
            return r;
        };
        l.rows << row(1, 2011, 4, "A") << row(2, 2012, 5, "B") << row(3, 2013, 6, "C");
        l.lineEstimate.insert(2013, 40);
        const xlsx::Sheet s = buildYt08Sheet(l, letter(), {}).sheet;
        QCOMPARE(s.rowBreaks().size(), 1);
        QCOMPARE(s.text(s.rowBreaks()[0], 1), QStringLiteral("2013 YILI DÖNEM 6"));
        l.lineEstimate.insert(2013, 2);
        QVERIFY(buildYt08Sheet(l, letter(), {}).sheet.rowBreaks().isEmpty());
    }

    void emptyList()
    {
        const xlsx::Sheet s = buildYt08Sheet({}, letter(), {}).sheet;
        QCOMPARE(s.text(2, 1), QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        for (int r = 11; r <= s.lastRow(); ++r)
            for (int c = 1; c <= 11; ++c)
                QVERIFY(s.text(r, c).isEmpty());
        QVERIFY(!s.page().footer.isEmpty());
    }

    void otherPurposeSheet()
    {
        YtSource s;
        // Phase 1 taken twice: two groups, each with its own lines and closing.
        s.committees << kom(2016, 1, 1, QStringLiteral("50")) << kom(2016, 1, 18, QStringLiteral("55"), QStringLiteral("KALDI"))
                     << kom(2016, 1, 19, QStringLiteral("50"), QStringLiteral("KALDI"))
                     << kom(2017, 1, 1, QStringLiteral("70")) << kom(2017, 1, 18, QStringLiteral("70"), QStringLiteral("GEÇTİ"))
                     << kom(2017, 1, 19, QStringLiteral("70"), QStringLiteral("GEÇTİ"));
        name(s, 2016, 1, 1, QStringLiteral("HÜCRE"), "4");
        name(s, 2017, 1, 1, QStringLiteral("HÜCRE"), "4");
        YtLetter l = letter();
        l.purpose = 2;
        l.KURUM = QStringLiteral("İLGİLİ MAKAMA");
        YtSheetOptions o;
        o.kind = Yt08Kind::OtherPurpose;
        const xlsx::Sheet sh = buildYt08Sheet(TIPYUKLE(s, Yt08Kind::OtherPurpose), l, o).sheet;
        QCOMPARE(sh.text(7, 1), QStringLiteral("İLGİLİ MAKAMA"));
        QCOMPARE(sh.text(5, 1), QStringLiteral("Konu :"));
        QCOMPARE(sh.text(15, 1), QStringLiteral("2016 YILI DÖNEM 1"));
        QCOMPARE(sh.text(15, 7), QStringLiteral("2017 YILI DÖNEM 1"));
        // 2016: the final average weighed by 51, (0 + 55 x 51) / 60; the result cell of the
        // final line is its own.
        const int fin = rowsWith(sh, 1, QStringLiteral("FİNAL NOTU ")).value(0);
        QCOMPARE(line(sh, fin, 1), QStringLiteral("FİNAL NOTU | 50,00|ELLİ|KALDI"));
        QCOMPARE(line(sh, fin + 1, 1), QStringLiteral("TIP YIL SONU NOTU | 55,00|ELLİBEŞ|KALDI"));
        QCOMPARE(line(sh, fin + 2, 1), QStringLiteral("DÖNEM BAŞARI NOTU : | 46,75|KIRKALTI.YETMİŞBEŞ|"));
        const int close2 = rowsWith(sh, 7, QStringLiteral("DÖNEM BAŞARI NOTU : ")).value(0);
        QCOMPARE(sh.text(close2, 9), QStringLiteral(" 59,50"));
        QVERIFY(rowsWith(sh, 1, QStringLiteral("GENEL BAŞARI NOTU : ")).isEmpty());
    }

    // The picture: the file the settings name in the image folder, else the emblem.
    void picture()
    {
        QTemporaryDir dir;
        Settings st;
        st.imageFolder = dir.path();
        st.documents.transcriptPicture = QStringLiteral("beloran.jpg");
        const QImage emblem = yt08Picture(st);
        QVERIFY(!emblem.isNull());
        QImage own(20, 10, QImage::Format_RGB32);
        own.fill(Qt::red);
        QVERIFY(own.save(dir.filePath(QStringLiteral("beloran.jpg"))));
        QCOMPARE(yt08Picture(st).size(), QSize(20, 10));
        YtSheetOptions o;
        o.picture = emblem;
        const xlsx::Sheet s = buildYt08Sheet({}, letter(), o).sheet;
        QCOMPARE(s.pictures().size(), 1);
        QCOMPARE(s.pictures()[0].row, 1);
        QCOMPARE(s.pictures()[0].col, 1);
    }

    // ---- on the database

    void initTestCase()
    {
        h = std::make_unique<Harness>();
        OGRIS_REQUIRE_DB(*h);
        medtransfixture::Rows f(*h->db);
        f.unit(1, QStringLiteral("B.30.2.BEL.0.10/123"), QStringLiteral("Prof. Dr. Ayşe Yılmaz"), QStringLiteral("Mehmet Öztürk"));
        f.identity(QStringLiteral("ogr.KIMLIK1"), student, QStringLiteral("Çağrı"), QStringLiteral("Işık"), QDate(2013, 6, 28),
                   QStringLiteral("2013/45"),
                   {{QStringLiteral("KAYTAR"), QDate(2006, 9, 1)}, {QStringLiteral("KSTAR"), QDate(2010, 6, 30)}, {QStringLiteral("OGRSNF"), 6}});
        f.committee(KNOT, student, 2010, 3, 1, QStringLiteral("70")).committee(KNOT, student, 2010, 3, 18, QStringLiteral("72.5"))
            .committee(KNOT, student, 2010, 3, 19, QStringLiteral("65"))
            .committee(KNOT, student, 2011, 3, 1, QStringLiteral("75")); // phase 3 again, a later year
        f.catalogue(QStringLiteral("0101441"), 2012, 4, QStringLiteral("DAHİLİYE STAJI"))
            .course(KDNOT, student, 2012, 4, QStringLiteral("0101441"), QStringLiteral("80"));
        db::Record k = grading::blankRecord(*h->db, QStringLiteral("ogr.KOMITE1"));
        k.set(QStringLiteral("AKTYIL"), 2010).set(QStringLiteral("DONEM"), 3).set(QStringLiteral("KOMNO"), 1)
            .set(QStringLiteral("KOMAD"), QStringLiteral("SİNİR SİSTEMİ")).set(QStringLiteral("DERSKRE"), 10);
        QVERIFY(h->db->insert(k).ok());
        QVERIFY2(f.ok(), qPrintable(f.errors()));
    }
    void cleanupTestCase() { h.reset(); }

    void prepared()
    {
        YtPrepared p;
        db::Status st;
        YtRequest req;
        req.number = QStringLiteral("2006010105");
        QCOMPARE(prepareYt08(h->ctx, Yt08Kind::Graduation, req, &p, &st), QStringLiteral("Lütfen Öğrenci Numarasını 11 Hane Olacak Şekilde Girin..."));
        QVERIFY(p.list.rows.isEmpty());

        req.number = student;
        req.dean = false;
        QVERIFY(prepareYt08(h->ctx, Yt08Kind::Graduation, req, &p, &st).isEmpty());
        QVERIFY2(st.ok(), qPrintable(st.text));
        // The graduation date and the diploma number certify the graduation.
        QCOMPARE(p.letter.text, QStringLiteral("          Fakültemizden 28/06/2013 tarihinde 2013/45 diploma numara ile mezun olan Dr.Çağrı Işık 'in okuduğu dersler ve notları aşağıya çıkarılmıştır."));
        QCOMPARE(p.letter.name, QStringLiteral("Mehmet Öztürk"));
        QCOMPARE(p.letter.title, QStringLiteral("Fakülte Sekreteri"));
        QCOMPARE(p.letter.SAYI, QStringLiteral("B.30.2.BEL.0.10/123"));
        QStringList got;
        for (const TransRow &r : p.list.rows)
            got << QStringLiteral("%1 %2 %3 %4 %5").arg(r.SIRA).arg(r.AKTYIL).arg(r.KOMNO).arg(r.BILGI, r.NUMBASNOT);
        QCOMPARE(got, QStringList({QStringLiteral("1 2010 1 SİNİR SİSTEMİ 75"), QStringLiteral("1 2010 18 FİNAL ORTALAMASI 72.5"),
                                   QStringLiteral("1 2010 19 FİNAL NOTU 65"), QStringLiteral("2 2012 999 0101441 DAHİLİYE STAJI 80")}));

        // The other purposes: every attempt, and the years up to the working year.
        req.purpose = 3;
        req.workingYear = 2010;
        QVERIFY(prepareYt08(h->ctx, Yt08Kind::OtherPurpose, req, &p, &st).isEmpty());
        QCOMPARE(p.list.rows.size(), 3);
        QCOMPARE(p.letter.KURUM, QStringLiteral("İLGİLİ MAKAMA"));
        QVERIFY(p.letter.text.contains(QStringLiteral("30/06/2010 tarihinde kaydı silinen 20060101050 numaralı Çağrı Işık")));

        // A user of another unit sees nothing of the student.
        h->ctx.kul.BIRKODU = 5;
        QVERIFY(prepareYt08(h->ctx, Yt08Kind::Graduation, req, &p, &st).isEmpty());
        QVERIFY(st.ok());
        QVERIFY(p.list.rows.isEmpty());
        h->ctx.kul.BIRKODU = 0;
    }

    void windowsFromTheFrame()
    {
        QTemporaryDir dir;
        h->ctx.settings.exportFolder = dir.path();
        registerModules();
        h->ctx.scr.OGRNO = student;
        h->ctx.scr.AKTYIL = 2011;
        QString year;
        int rows = 0;
        h->ui.handlers[QStringLiteral("YTMEZ")] = [&](QDialog *d) {
            year = find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text();
            click(d, QStringLiteral("BKABUL"));
            rows = find<QTableView>(d, QStringLiteral("LIST2"))->model()->rowCount();
            click(d, QStringLiteral("BEXCEL"));
            return 0;
        };
        h->ui.openedDocuments.clear();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("YTMEZ")));
        QCOMPARE(year, QStringLiteral("0"));
        QCOMPARE(h->ctx.scr.AKTYIL, 0);
        QCOMPARE(rows, 4);
        QCOMPARE(h->ui.openedDocuments.size(), 1);

        // The file read back.
        xlsx::ReadSheet r;
        QString error;
        QVERIFY2(xlsx::readFirstSheet(h->ui.openedDocuments[0], &r, &error), qPrintable(error));
        QCOMPARE(r.title, QStringLiteral("Transkript"));
        QCOMPARE(r.text(2, 1), QStringLiteral("BELORAN ÜNİVERSİTESİ"));
        QCOMPARE(r.text(9, 9), QStringLiteral("Prof. Dr. Ayşe Yılmaz"));
        QCOMPARE(r.text(12, 1), QStringLiteral("2010 YILI DÖNEM 3"));
        QCOMPARE(r.text(16, 3), QStringLiteral(" 72,50"));
        QVERIFY(r.merges.contains(QStringLiteral("A1:K1")));

        // The other purposes keep the working year and list the purposes.
        h->ctx.scr.AKTYIL = 2010;
        QString purpose;
        h->ui.handlers[QStringLiteral("YTTRANS05")] = [&](QDialog *d) {
            year = find<QLineEdit>(d, QStringLiteral("SCR:AKTYIL"))->text();
            purpose = find<QComboBox>(d, QStringLiteral("SEC:SECIM"))->currentText();
            click(d, QStringLiteral("BKABUL"));
            rows = find<QTableView>(d, QStringLiteral("LIST2"))->model()->rowCount();
            return 0;
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("YTTRANS05")));
        QCOMPARE(year, QStringLiteral("2010"));
        QCOMPARE(purpose, QStringLiteral("1:Yatay Geçiş"));
        QCOMPARE(rows, 3);
    }

    // Last: a read that fails is reported once and leaves no list behind.
    void failedRead()
    {
        ExpectedFaults tableGone; // the failure this test provokes
        QVERIFY(h->db->exec(QStringLiteral("DROP TABLE ogr.KOMITE1")).ok());
        h->ctx.scr.OGRNO = student;
        int rows = -1;
        h->ui.handlers[QStringLiteral("YTMEZ")] = [&](QDialog *d) {
            click(d, QStringLiteral("BKABUL"));
            rows = find<QTableView>(d, QStringLiteral("LIST2"))->model()->rowCount();
            return 0;
        };
        h->ui.clear();
        QVERIFY(procedures().call(h->ctx, QStringLiteral("YTMEZ")));
        QCOMPARE(rows, 0);
        QCOMPARE(h->ui.shown.size(), 1);
        QVERIFY(h->ui.texts().value(0).contains(QStringLiteral("komite1"), Qt::CaseInsensitive));
    }
};

QTEST_MAIN(TestYtmez)
#include "test_ytmez.moc"
