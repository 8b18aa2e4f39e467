#include "medical_transcripts/ttrans.h"

#include "certificates/documents.h"
#include "report/images.h"
#include "report/pagerange.h"
#include "report/pictures.h"
#include "students/kimlik.h"

namespace ogris::medical_transcripts {

namespace {

using report::Band;
using report::Font;

Font times(double pt, bool bold = false) { return Font::times(pt, bold); }

// The letter heading's positions (thousandths of an inch): the graduates' letter sits a
// little lower than the students'.
struct HeadingLayout {
    double height, uniX, uniY, deanX, deanY, numberY, subjectY, textX, textY, requestY, signatoryY, titleY;
};
constexpr HeadingLayout studentHeading{2271, 4573, 375, 4688, 583, 917, 1083, 635, 1250, 1573, 1833, 2000};
constexpr HeadingLayout graduateHeading{2354, 4479, 375, 4677, 563, 927, 1094, 646, 1292, 1615, 1917, 2083};

// The sheet the layout is written for: a landscape A4, print area from (219, 292).
constexpr double areaX = 219, areaY = 292, areaWidth = 11365, areaHeight = 7333, footerTop = 7906;

struct Letter {
    QString SAYI, TEXT, DEKMUD, UNVAN;
};

Band letterHeading(const Settings &s, const HeadingLayout &l, const Letter &v)
{
    Band b(l.height);
    b.setFont(times(10));
    b.image(1021, 323, 469, 438, report::emblem(s));
    b.text(5260, 156, QStringLiteral("T.C."));
    b.text(l.uniX, l.uniY, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(times(12, true));
    b.text(l.deanX, l.deanY, QStringLiteral("Tıp Fakültesi Dekanlığı")).font(times(12, true));
    b.text(646, l.numberY, QStringLiteral("Sayı : "));
    b.text(1063, l.numberY, v.SAYI).box(4000).chars(40).name(QStringLiteral("RPT:SAYI"));
    b.text(646, l.subjectY, QStringLiteral("Konu :"));
    b.text(l.textX, l.textY, v.TEXT).box(10385, 313).wrap().name(QStringLiteral("RPT:TEXT"));
    b.text(646, l.requestY,
           QStringLiteral("          Belge adı geçen öğrencinin dilekçe ile isteği üzerine bilgilerinize arz ve rica olunur."))
        .name(QStringLiteral("RPT:RICA"));
    b.text(8302, l.signatoryY, v.DEKMUD).box(3000).chars(40).name(QStringLiteral("RPT:DEKMUD"));
    b.text(8302, l.titleY, v.UNVAN).box(1563).chars(20).name(QStringLiteral("RPT:UNVAN"));
    return b;
}

// The heading row of a block: year and phase of each column and the column titles.
Band blockHeader(const QVector<TranscriptLine> &left, const QVector<TranscriptLine> &right)
{
    Band b(302);
    b.setFont(times(8, true));
    auto column = [&](const QVector<TranscriptLine> &c, double yearX, double titleX, double gradeX, const QString &suffix,
                      const QString &gradeName) {
        const bool has = !c.isEmpty();
        b.text(yearX, 10, has ? columnHeading(c.first()) : QString()).box(2300).name(QStringLiteral("RPT:YILYAZ") + suffix);
        b.text(titleX, 135, has ? QStringLiteral("DERS KODU ADI") : QString()).box(2300).name(QStringLiteral("RPT:DYAZ") + suffix);
        b.text(gradeX, 135, has ? QStringLiteral("ALDIĞI NOT") : QString()).box(1500).name(gradeName);
    };
    column(left, 323, 344, 2719, QStringLiteral("1"), QStringLiteral("RPT:DYAZ11"));
    column(right, 5615, 5635, 8031, QStringLiteral("2"), QStringLiteral("RPT:DYAZ22"));
    return b;
}

bool isAverageLine(const TranscriptLine *l)
{
    return l && (l->BILGI.startsWith(QStringLiteral("DÖNEM")) || l->BILGI.startsWith(QLatin1String("GENEL")));
}

// One row of both columns; each half is bold on a phase or general success grade.
Band lineRow(const TranscriptLine *left, const TranscriptLine *right)
{
    Band b(167);
    auto half = [&](const TranscriptLine *l, double textX, double gradeX, double wordsX, double resultX, const QString &suffix) {
        const TranscriptLine none;
        const Font f = times(8, isAverageLine(l));
        if (!l)
            l = &none;
        b.text(textX, 10, l->BILGI).font(f).box(gradeX - textX - 20).chars(38).name(QStringLiteral("RPT:BILGI") + suffix);
        b.text(gradeX, 10, l->NOTU).font(f).box(wordsX - gradeX - 20).chars(6).name(QStringLiteral("RPT:NOTU") + suffix);
        b.text(wordsX, 10, l->YAZI).font(f).box(resultX - wordsX - 20).chars(30).name(QStringLiteral("RPT:YAZI") + suffix);
        b.text(resultX, 10, l->SONUC).font(f).box(600).chars(5).name(QStringLiteral("RPT:SONUC") + suffix);
    };
    half(left, 333, 2719, 3094, 4990, QStringLiteral("1"));
    half(right, 5625, 8031, 8417, 10063, QStringLiteral("2"));
    return b;
}

Band clinicalRow(const QString &left, const QString &right)
{
    Band b(2281);
    b.setFont(times(8));
    b.text(208, 0, left).box(5104, 2188).wrap().name(QStringLiteral("RPT:TEXT4"));
    b.text(5625, 0, right).box(5104, 2188).wrap().name(QStringLiteral("RPT:TEXT44"));
    return b;
}

Band footer(int page, const QDate &today)
{
    Band b(313);
    b.setFont(times(8));
    b.setLeft(229 - areaX);
    b.text(719, 0, QStringLiteral("Sayfa"));
    b.text(1240, 0, report::picture(page, u"n3")).name(QStringLiteral("RPT:SAYFA"));
    b.text(2854, 0, QStringLiteral("Hazırlayan :"));
    b.text(6573, 0, QStringLiteral("Onaylayan : "));
    b.text(9458, 0, QStringLiteral("Tarih"));
    b.text(9969, 0, report::dateText(today)).name(QStringLiteral("RPT:GUNTAR"));
    return b;
}

// Prints a block: the heading row, the rows of both columns side by side (a column longer
// than a page goes on over the next page under the heading row again), one blank row
// after the longer column, the clinical texts, and the end of the page.
void SUTUNBAS(report::Builder &out, const Block &blk)
{
    const int rows = int(std::max(blk.left.size(), blk.right.size())) + 1;
    int onPage = 0;
    for (int n = 0; n < rows; ++n) {
        if (onPage == linesPerPage || (onPage > 0 && out.remaining() < 167)) {
            out.endPage();
            onPage = 0;
        }
        if (onPage == 0) {
            // The heading names a column only while it still has lines.
            out.print(blockHeader(n < blk.left.size() ? blk.left.mid(n) : QVector<TranscriptLine>{},
                                  n < blk.right.size() ? blk.right.mid(n) : QVector<TranscriptLine>{})
                          .keepWithNext());
        }
        out.print(lineRow(n < blk.left.size() ? &blk.left[n] : nullptr, n < blk.right.size() ? &blk.right[n] : nullptr));
        ++onPage;
    }
    const QString left = takesClinicalText(blk.left) ? clinicalText(false) : QString();
    const QString right = takesClinicalText(blk.right) ? clinicalText(true) : QString();
    if (!left.isEmpty() || !right.isEmpty())
        out.print(clinicalRow(left, right));
    // The block ends its page: the next block starts on a new one.
    out.endPage();
}

QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

db::Status build(report::ReportRun &run, bool graduates)
{
    Context &c = run.ctx;
    const TableSet tables = graduates ? TableSet::graduates() : TableSet::students();
    const students::StudentNumber n = *students::StudentNumber::parse(run.values.value(QStringLiteral("SCR:OGRNO")).toString().trimmed());
    const int workingYear = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const bool dean = run.values.value(QStringLiteral("SCR:YETKILI")).toInt() != 2;

    const QDate today = c.clock.today();
    run.out.setPrintArea(areaX, areaY, areaWidth, areaHeight);
    run.out.fitLayout(report::Paper::a4(QPageLayout::Landscape).sizeThou());
    run.out.setPageFooter([today](int page) { return footer(page, today); }, footerTop);

    // The letter: the unit's number and signatory, the student's graduation.
    certificates::UnitRow unit;
    db::Status st = certificates::readUnit(c, n.BIRKOD, &unit);
    if (!st.ok())
        return st;
    Letter letter;
    letter.SAYI = unit.found ? unit.number : QString();
    letter.DEKMUD = unit.found ? (dean ? unit.head : unit.secretary) : QString();
    letter.UNVAN = dean ? QStringLiteral("DEKAN") : QStringLiteral("Fakülte Sekreteri");
    QString sql = QStringLiteral("SELECT * FROM ") + tables.identity + QStringLiteral(" WHERE") + students::numberCondition();
    QVariantList binds = n.binds();
    if (c.kul.BIRKODU != 0) {
        sql += QStringLiteral(" AND BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    db::Cursor cur = c.db->query(sql, binds);
    db::Record r(c.db->table(tables.identity));
    while ((st = cur.next(r)).ok()) {
        letter.TEXT = certifyingSentence(r.date(QStringLiteral("MEZTAR")), r.text(QStringLiteral("DIPNO")),
                                         r.text(QStringLiteral("OGRADI")), r.text(QStringLiteral("OGRSOY")));
        run.out.print(letterHeading(c.settings, graduates ? graduateHeading : studentHeading, letter));
        run.countPerson();
    }
    if (st.code != db::NoMoreRows)
        return st;

    MedicalHistory h;
    if (!(st = KURULYUKLE(c, tables, n, workingYear, c.kul.BIRKODU, &h)).ok())
        return st;
    const Transcript t = TRANSHAZIRLA(h, WordForm::graduation(), [&run] { run.step(); });
    for (const Block &b : SUTUNDAGIT(t.lines))
        SUTUNBAS(run.out, b);
    return db::Status::success();
}

} // namespace

QVector<Block> SUTUNDAGIT(const QVector<TranscriptLine> &lines)
{
    QVector<Block> out;
    int lastPhase = 999, column = 0;
    for (const TranscriptLine &l : lines) {
        if (l.DONEM != lastPhase) {
            if (++column == 3 || out.isEmpty()) {
                out.append(Block{});
                column = 1;
            }
        }
        (column == 1 ? out.last().left : out.last().right).append(l);
        lastPhase = l.DONEM;
    }
    return out;
}

QString columnHeading(const TranscriptLine &first)
{
    return QString::number(first.AKTYIL)
        + (first.DONEM == 0 ? QStringLiteral(" YILI HAZIRLIK") : QStringLiteral(" YILI DÖNEM ") + QString::number(first.DONEM));
}

bool takesClinicalText(const QVector<TranscriptLine> &column)
{
    return !column.isEmpty() && column.last().DONEM == 3 && column.last().AKTYIL >= 2004;
}

QString clinicalText(bool right)
{
    static const QStringList left = {
        QStringLiteral("KLİNİĞE GİRİŞ STAJ KURULULU DERSLERİ:İç Hastalikları - Çocuk Sağlığı - Göğüs - Kardiyoloji - İnfeksiyon-Mİkrobiyoloji - Nöroloji - Radyoloji - Genel Cerrahi - Kadin Doğum - Dermatoloji - Nükleer Tip - Üroloji - İç Hastaliklari+Ürolojİ - Beceri laboratuarı"),
        QStringLiteral("GÖĞÜS HASTALIKLARI STAJ KURULU DERSLERİ:Kardiyolojİ - Göğüs Hastalıkları - Göğüs - Cerrahisi - Farmakoloji - Anezteziyoloji - Kalp Damar Cerrahisi - Patoloji - Mİkrobiyoloji - Radyoloji - Biyokimya - Fizyoloji - Enfeksiyon Hastalıklari - Çocuk Cerrahisi - Nükleer Tıp - Halk Sağlığı - Radyosyon onkoloji - Medikal Onkoloji - İnteraktif Olgu Sunumu"),
        QStringLiteral("KAN - LENF İMMÜN SİSTEM HASTALIKLARI STAJ KURULU DERSLERİ: Deontoloji - Hematoloji - İmmünoloji - Romatolojİ - Tıbbi Onkoloji - İç Hastalıkları B.D. - İç Hastalıkları - Patoloji - Farmakoloji - Biyokimya - Çocuk Sağlığı ve Hastalıkları - İnfeksiyon Hastaliklari - Tıbbi Mikrobiyoloji - Halk Sağlığı - Anestezi ve Reanimasyon - Tıbbi Biyoloji - Genel Cerrahi - Radyoloji - Radyasyon Onkolojisi - İletişim Becerileri"),
        QStringLiteral("GASTROİNTESTİNAL SİSTEM STAJ KURULU DERSLERİ:Genel Cerrahi - Gastroenteroloji - Biyokimya - Mikrobiyoloji - Çocuk Cerrahisi - Patoloji - Çocuk Hastalıkları - Radyoloji - Farmakoloji - İnfeksiyon Hastalıkları - Halk Sağlığı - İç Hastalıkları - Göğüs Cerrahisi - Medikal Onkoloji - Nükleer Tıp - Radyosyon Onkolojisi")
    };
    QStringList p = left;
    if (right) {
        p[0].replace(QStringLiteral("İnfeksiyon-Mİkrobiyoloji"), QStringLiteral("İnfeksiyon - Mİkrobiyoloji"));
        p[3].replace(QStringLiteral("Nükleer Tıp - Radyosyon Onkolojisi"), QStringLiteral("Nükleer Tıp  -  Radyosyon Onkolojisi"));
    }
    return p.join(QStringLiteral("\r\n"));
}

QString certifyingSentence(const QDate &graduated, const QString &dipno, const QString &first, const QString &last)
{
    return QStringLiteral("          Fakültemizden ") + report::dateText(graduated) + QStringLiteral(" tarihinde ") + dipno
        + QStringLiteral(" diploma numara ile") + QStringLiteral(" mezun olan Dr.") + first.trimmed() + QLatin1Char(' ')
        + last.trimmed() + QStringLiteral(" 'in okuduğu dersler ve notları aşağıya çıkarılmıştır.");
}

report::ReportDef ttransDef(bool graduates)
{
    using report::Field;
    report::ReportDef def;
    def.name = graduates ? QStringLiteral("MTTRANS") : QStringLiteral("TTRANS");
    def.title = QStringLiteral("MEZUNİYET TRANSKRİPTİ");
    def.formChoice = true;
    def.paper = report::Paper::a4(QPageLayout::Landscape);
    def.fields = {
        Field::text(QStringLiteral("SCR:OGRNO"), QStringLiteral("Öğrenci Numarası"), 11)
            .initially([](Context &c) { return QVariant(c.scr.OGRNO.trimmed()); })
            .storing([](Context &c, const QVariant &v) { c.scr.OGRNO = v.toString().trimmed(); }),
        Field::number(QStringLiteral("SCR:AKTYIL"), QStringLiteral("Aktif Yıl"), 4)
            .initially([](Context &c) { return QVariant(c.scr.AKTYIL); })
            .storing([](Context &c, const QVariant &v) { c.scr.AKTYIL = v.toInt(); }),
        Field::option(QStringLiteral("SCR:YETKILI"), QStringLiteral("Yetkili"),
                      {{QStringLiteral("1:Dekan"), 1}, {QStringLiteral("2: Fakülte Sekreteri"), 2}})
            .initially([](Context &) { return QVariant(1); }),
    };
    def.onOpen = [](Context &c) {
        c.printRange.SAYFADAN = 0;
        c.printRange.SAYFAYA = 0;
        c.printRange.YAZ = report::textAll();
        c.printRange.FORM = QStringLiteral("1");
    };
    def.check = [](Context &, const report::Values &v, QString *focus) {
        if (focus)
            *focus = QStringLiteral("SCR:OGRNO");
        return certificates::studentNumberMessage(v.value(QStringLiteral("SCR:OGRNO")).toString());
    };
    def.build = [graduates](report::ReportRun &run) { return build(run, graduates); };
    return def;
}

void TTRANS(Context &c) { report::runReportWindow(c, ttransDef(false)); }
void MTTRANS(Context &c) { report::runReportWindow(c, ttransDef(true)); }

} // namespace ogris::medical_transcripts
