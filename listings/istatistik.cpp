#include "listings/istatistik.h"

#include "listings/listcommon.h"
#include "students/kimlik.h"
#include "lookups.h"
#include "picklists.h"
#include "report/pictures.h"

#include <algorithm>

namespace ogris::listings {

QString populationName(Population p)
{
    switch (p) {
    case Population::New: return QStringLiteral("Yeni Kayıt");
    case Population::Current: return QStringLiteral("Okumakta Olan");
    case Population::Graduates: return QStringLiteral("Mezun Olan");
    case Population::Arrivals: return QStringLiteral("Gelenler");
    case Population::Leavers: return QStringLiteral("Gidenler");
    }
    return {};
}

CountingYear countingYear(int year) { return {QDate(year - 1, 11, 1), QDate(year, 10, 31)}; }

namespace {

QString unitText(int unit) { return QStringLiteral("%1").arg(unit, 2, 10, QLatin1Char('0')); }
QString iso(const QDate &d) { return d.toString(Qt::ISODate); }

// The student's status counts as not left when it is none of M, A, S (a blank status too).
const QString notLeft = QStringLiteral(" AND COALESCE(s.OGRSTA, '') NOT IN ('M', 'A', 'S')");

} // namespace

db::Status countedStudents(Context &c, Population p, int unit, int year, std::vector<CountedStudent> *out)
{
    out->clear();
    const bool graduates = p == Population::Graduates;
    QString sql = QStringLiteral("SELECT s.KAYYIL, s.BIRKOD, s.BOLKOD, s.SIRNUM, b.ESDBLKD, s.OGRSNF, s.OGRUYR, s.OGRCINS, s.UYRADI, "
                                 "s.DOGTAR, s.MEZTAR FROM ogr.BOLUM1 b JOIN %1 s ON s.BIRKOD = b.BIRKOD AND s.BOLKOD = b.BOLKOD "
                                 "WHERE SUBSTR(b.ESDBLKD, 1, 2) = ?")
                      .arg(graduates ? QStringLiteral("ogr.MEZUNKIM1") : QStringLiteral("ogr.KIMLIK1"));
    QVariantList binds{unitText(unit)};
    switch (p) {
    case Population::New:
        sql += QStringLiteral(" AND s.KAYYIL = ? AND s.OGRSNF < 2") + notLeft;
        binds << year;
        break;
    case Population::Current:
        sql += notLeft;
        break;
    case Population::Graduates: {
        const CountingYear cy = countingYear(year);
        sql += QStringLiteral(" AND s.MEZTAR >= ? AND s.MEZTAR <= ? AND s.OGRSTA = 'M'");
        binds << iso(cy.from) << iso(cy.to);
        break;
    }
    default:
        return db::Status::success();
    }
    sql += QStringLiteral(" ORDER BY b.BIRKOD, b.BOLKOD, s.KAYYIL, s.SIRNUM");
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        CountedStudent s;
        const int kayyil = cur.value(0).toInt();
        s.OGRNO = students::StudentNumber{kayyil, cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        s.BOLKOD = cur.value(4).toString().trimmed();
        if (graduates) {
            // The whole duration, however many digits it has.
            s.SINIF = QString::number(cur.value(10).toDate().year() - kayyil);
        } else {
            const int snf = cur.value(5).toInt();
            s.SINIF = snf == 0 ? QStringLiteral("H") : QString::number(snf);
        }
        s.UYRUK = cur.value(6).toString().trimmed();
        s.CINSIYET = cur.value(7).toString().trimmed();
        s.UYRADI = rtrim(cur.value(8).toString());
        s.DOGTAR = cur.value(9).toDate();
        out->push_back(s);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

db::Status movements(Context &c, Population p, int unit, int year, std::vector<Movement> *out)
{
    out->clear();
    if (p != Population::Arrivals && p != Population::Leavers)
        return db::Status::success();
    const bool arrivals = p == Population::Arrivals;
    const CountingYear cy = countingYear(year);
    QString sql = QStringLiteral(
                      "SELECT i.KAYYIL, i.BIRKOD, i.BOLKOD, i.SIRNUM, b.ESDBLKD, s.OGRADI, s.OGRSOY, s.OGRUYR, s.OGRCINS, "
                      "i.ISLNED, i.ISLTAR, i.ACIKLAMA "
                      "FROM ogr.BOLUM1 b JOIN ogr.KAYITISLEM1 i ON i.BIRKOD = b.BIRKOD AND i.BOLKOD = b.BOLKOD "
                      "JOIN %1 s ON s.KAYYIL = i.KAYYIL AND s.BIRKOD = i.BIRKOD AND s.BOLKOD = i.BOLKOD AND s.SIRNUM = i.SIRNUM "
                      "WHERE SUBSTR(b.ESDBLKD, 1, 2) = ? AND SUBSTR(i.ISLNED, 1, 1) = ?")
                      .arg(arrivals ? QStringLiteral("ogr.KIMLIK1") : QStringLiteral("ogr.MEZUNKIM1"));
    QVariantList binds{unitText(unit), arrivals ? QStringLiteral("K") : QStringLiteral("S")};
    if (arrivals)
        sql += QStringLiteral(" AND i.ISLNED <> 'K01' AND i.ISLNED <> 'K02'");
    sql += QStringLiteral(" AND i.ISLTAR >= ? AND i.ISLTAR <= ? ORDER BY b.ESDBLKD, i.KAYYIL, i.BIRKOD, i.BOLKOD, i.SIRNUM, i.ISLTAR, i.ISLNED");
    binds << iso(cy.from) << iso(cy.to);
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        Movement m;
        m.OGRNO = students::StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()}.text();
        m.BOLKOD = cur.value(4).toString().trimmed();
        m.OGRADI = rtrim(cur.value(5).toString()).left(14);
        m.OGRSOY = rtrim(cur.value(6).toString()).left(16);
        m.OGRUYR = cur.value(7).toString().trimmed();
        m.OGRCINS = cur.value(8).toString().trimmed();
        m.ISLNED = cur.value(9).toString().trimmed();
        m.ISLTAR = cur.value(10).toDate();
        m.ACIKLAMA = rtrim(cur.value(11).toString()).left(40);
        out->push_back(m);
    }
    return st.code == db::NoMoreRows ? db::Status::success() : st;
}

namespace {

// Classes by value with "H" after the digits; durations of graduates by value.
int classOrder(const QString &sinif)
{
    if (sinif == QLatin1String("H"))
        return 1 << 20;
    bool ok = false;
    const int v = sinif.toInt(&ok);
    return ok ? v : (1 << 21);
}

} // namespace

std::vector<CountRow> countBySex(std::vector<CountedStudent> students)
{
    std::stable_sort(students.begin(), students.end(), [](const CountedStudent &a, const CountedStudent &b) {
        return std::make_tuple(a.BOLKOD, classOrder(a.SINIF), a.UYRUK, a.CINSIYET)
               < std::make_tuple(b.BOLKOD, classOrder(b.SINIF), b.UYRUK, b.CINSIYET);
    });
    std::vector<CountRow> rows;
    for (const CountedStudent &s : students) {
        if (rows.empty() || rows.back().BOLKOD != s.BOLKOD || rows.back().SINIF != s.SINIF || rows.back().UYRUK != s.UYRUK
            || rows.back().CINSIYET != s.CINSIYET)
            rows.push_back({s.BOLKOD, s.SINIF, s.UYRUK, s.CINSIYET, 0});
        ++rows.back().count;
    }
    return rows;
}

namespace {

constexpr double headTop = 800;

QString check(Context &, const report::Values &v, QString *focus)
{
    const QVariant year = v.value(QStringLiteral("SCR:AKTYIL"));
    if (year.toInt() == 0) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return emptyFieldsMessage();
    }
    if (!isYear(year, false)) {
        *focus = QStringLiteral("SCR:AKTYIL");
        return yearMessage();
    }
    return {};
}

report::Band departmentHeading(const QString &name, const QStringList &titles, const QList<double> &xs, double width,
                               const QString &field)
{
    using report::Font;
    report::Band b(520);
    b.text(0, 40, QStringLiteral("Bölüm/Program")).font(Font::arial(9, true));
    b.text(1600, 40, name).font(Font::arial(9)).box(width - 1600).name(field);
    b.hline(0, 260, width, 8);
    for (int i = 0; i < titles.size(); ++i)
        b.text(xs[i], 290, titles[i]).font(Font::arial(8, true));
    b.hline(0, 490, width, 8);
    return b.keepWithNext();
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    report::Builder &out = run.out;
    setListMargins(out);
    const double width = out.printArea().width();
    const Population p = Population(run.values.value(QStringLiteral("SEC:SECIM")).toInt());
    const int unit = run.values.value(QStringLiteral("SCR:BIRKOD")).toInt();
    const int year = run.values.value(QStringLiteral("SCR:AKTYIL")).toInt();
    const QString unitName = rtrim(biradibul(c, unit)).left(40);
    const QString population = populationName(p);

    using report::Font;
    out.setPageHeader([&c, width, unitName, population](int) {
        report::Band b = pageTop(c.settings, QStringLiteral("BİLGİ DERLEME FORMU"), width, headTop + 760);
        b.text(0, 660, QStringLiteral("CİNSİYETE GÖRE")).font(Font::times(11, true)).box(width).center();
        b.text(0, 880, population).font(Font::arial(10, true)).box(width).center().name(QStringLiteral("RPT:SECIM"));
        b.text(0, 1160, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(9, true));
        b.text(1600, 1160, unitName).font(Font::arial(9)).box(width - 1600).name(QStringLiteral("RPT:BIRADI"));
        return b;
    });
    out.setPageFooter([width](int page) { return pageFoot(page, {}, width); });
    const Font value = Font::arial(9);

    if (p == Population::Arrivals || p == Population::Leavers) {
        std::vector<Movement> list;
        const db::Status st = movements(c, p, unit, year, &list);
        if (!st.ok())
            return st;
        const QList<double> xs = {0, 1300, 2800, 4300, 5200, 5900, 6700, 7900};
        QString previous;
        for (const Movement &m : list) {
            run.step();
            run.countPerson();
            if (m.BOLKOD != previous) {
                out.print(report::Band(200));
                out.print(departmentHeading(rtrim(boladibul(c, m.BOLKOD.left(2), m.BOLKOD.mid(2, 2))).left(40),
                                            {QStringLiteral("Öğrenci No"), QStringLiteral("Adı,Soyadı"), QString(), QStringLiteral("Uyruğu"),
                                             QStringLiteral("Cins."), QStringLiteral("İşl.Kod"), QStringLiteral("Tarihi"), QStringLiteral("Nedeni")},
                                            xs, width, QStringLiteral("RPT:BOLADI2")));
                previous = m.BOLKOD;
            }
            report::Band line(190);
            line.text(xs[0], 10, m.OGRNO).font(value).name(QStringLiteral("RPT:OGRNO"));
            line.text(xs[1], 10, m.OGRADI).font(value).box(xs[2] - xs[1] - 50).name(QStringLiteral("RPT:OGRADI"));
            line.text(xs[2], 10, m.OGRSOY).font(value).box(xs[3] - xs[2] - 50).name(QStringLiteral("RPT:OGRSOY"));
            line.text(xs[3], 10, nationalityWord(m.OGRUYR)).font(value).name(QStringLiteral("RPT:OGRUYR"));
            line.text(xs[4], 10, m.OGRCINS).font(value).name(QStringLiteral("RPT:OGRCINS"));
            line.text(xs[5], 10, m.ISLNED).font(value).name(QStringLiteral("RPT:ISLNED"));
            line.text(xs[6], 10, report::dateText(m.ISLTAR)).font(value).name(QStringLiteral("RPT:ISLTAR"));
            line.text(xs[7], 10, m.ACIKLAMA).font(value).box(width - xs[7]).name(QStringLiteral("RPT:ACIKLAMA"));
            out.print(line);
        }
        return db::Status::success();
    }

    std::vector<CountedStudent> students;
    const db::Status st = countedStudents(c, p, unit, year, &students);
    if (!st.ok())
        return st;
    const bool graduates = p == Population::Graduates;
    const QList<double> xs = {300, 1800, 3300, 4800};
    QString previous;
    for (const CountRow &r : countBySex(std::move(students))) {
        for (int i = 0; i < r.count; ++i) {
            run.step();
            run.countPerson();
        }
        if (r.BOLKOD != previous) {
            out.print(departmentHeading(rtrim(boladibul(c, r.BOLKOD.left(2), r.BOLKOD.mid(2, 2))).left(40),
                                        {graduates ? QStringLiteral("Okul Süre") : QStringLiteral("Sınıf"), QStringLiteral("Uyruk"),
                                         QStringLiteral("Cinsiyet"), QStringLiteral("Sayı")},
                                        xs, 6000, graduates ? QStringLiteral("RPT:BOLADI1") : QStringLiteral("RPT:BOLADI")));
            previous = r.BOLKOD;
        }
        report::Band line(190);
        line.text(xs[0], 10, r.SINIF).font(value).name(QStringLiteral("RPT:SINIF"));
        line.text(xs[1], 10, nationalityWord(r.UYRUK)).font(value).name(QStringLiteral("RPT:UYRUK"));
        line.text(xs[2], 10, r.CINSIYET).font(value).name(QStringLiteral("RPT:CINSIYET"));
        line.text(xs[3], 10, report::picture(r.count, u"n4")).font(value).box(500).right().name(QStringLiteral("RPT:OGRSAY"));
        out.print(line);
    }
    return db::Status::success();
}

} // namespace

report::ReportDef istcinsDef()
{
    using report::Field;
    report::ReportDef def;
    def.name = QStringLiteral("ISTCINS");
    def.title = QStringLiteral("CİNSİYETE GÖRE İSTATİSTİKLER");
    def.paper = report::Paper::continuousForm();
    report::Choices populations;
    for (Population p : {Population::New, Population::Current, Population::Graduates, Population::Arrivals, Population::Leavers})
        populations.append({populationName(p), int(p)});
    def.fields = {Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"), populations).initially([](Context &) {
                      return QVariant(int(Population::New));
                  }),
                  Field::choice(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"))
                      .filling([](Context &c) {
                          birimquedoldur(c);
                          report::Choices units{{QString(), QVariant()}};
                          for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                              units.append({QStringLiteral("%1  %2").arg(e.BIRKODU, 2, 10, QLatin1Char('0')).arg(e.BIRADI), e.BIRKODU});
                          return units;
                      })
                      .require(),
                  yearField(QStringLiteral("Aktif Yıl"))};
    def.check = check;
    def.build = build;
    return def;
}

void ISTCINS(Context &c) { report::runReportWindow(c, istcinsDef()); }

} // namespace ogris::listings
