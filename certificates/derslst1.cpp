#include "certificates/derslst1.h"

#include "keys/keys.h"
#include "report/documents.h"
#include "db/values.h"
#include "readall.h"
#include "grading/gradetypes.h"
#include "grading/history.h"
#include "lookups.h"
#include "report/images.h"
#include "report/pictures.h"

#include <QHash>
#include <QMap>

namespace ogris::certificates {

using report::mayPrintEquivalence;

using db::intOf;
using db::textOf;

db::Status rowCatalogue(Context &c, const QString &table, int kayyil, int birkod, int bolkod, int sirnum,
                        QMap<QString, ContentsEntry> *out)
{
    const QString sql = QStringLiteral("SELECT d.DBIRKOD, d.DBOLKOD, d.DKOD, d.DERSAD, d.INGDERSAD, d.ICERIK, d.INGICERIK FROM ogr.DERSLER1 d "
                                       "WHERE EXISTS (SELECT 1 FROM %1 a WHERE a.KAYYIL = ? AND a.BIRKOD = ? AND a.BOLKOD = ? "
                                       "AND a.SIRNUM = ? AND a.DBIRKOD = d.DBIRKOD AND a.DBOLKOD = d.DBOLKOD AND a.DKOD = d.DKOD)")
                            .arg(table);
    return readAll(c, QStringLiteral("ogr.DERSLER1"), sql, {kayyil, birkod, bolkod, sirnum},
                                    [&](const db::Cursor &cur) {
                                        ContentsEntry e;
                                        e.DERSKOD = CourseCode{intOf(cur.value(0)), intOf(cur.value(1)), intOf(cur.value(2))}.text();
                                        e.DERSAD = textOf(cur.value(3));
                                        e.INGDERSAD = textOf(cur.value(4));
                                        // Contents keep their inner blanks and line breaks.
                                        e.ICERIK = cur.value(5).isNull() ? QString() : cur.value(5).toString();
                                        e.INGICERIK = cur.value(6).isNull() ? QString() : cur.value(6).toString();
                                        out->insert(e.DERSKOD, e);
                                    });
}

namespace {

db::Status catalogueOfRows(Context &c, const QString &table, const StudentNumber &n, QMap<QString, ContentsEntry> *out)
{
    return rowCatalogue(c, table, n.KAYYIL, n.BIRKOD, n.BOLKOD, n.SIRNUM, out);
}

} // namespace

db::Status graduateContents(Context &c, const QString &typed, GraduateContents *out, QString *refusal)
{
    *out = {};
    refusal->clear();
    if (const QString m = studentNumberMessage(typed); !m.isEmpty()) {
        *refusal = m;
        return {};
    }
    const QString number = typed.trimmed();
    const StudentNumber n = StudentNumber::fromTextLenient(number);
    const QString esd = esdblkdbul(c, number.mid(4, 4));
    out->BIRADI = rtrim(biradibul(c, esd.left(2).trimmed().isEmpty() ? number.mid(4, 2) : esd.left(2))).left(40);
    out->BOLADI = rtrim(esd.trimmed().isEmpty() ? boladibul(c, number.mid(4, 2), number.mid(6, 2)) : boladibul(c, esd.left(2), esd.mid(2, 2))).left(40);
    out->medical = n.BIRKOD == 1;
    if (!mayPrintEquivalence(c, esd))
        return {};

    if (out->medical) {
        // The committee-course codes with the catalogue's names; no equivalences.
        QMap<QString, ContentsEntry> catalogue;
        if (const db::Status st = catalogueOfRows(c, QStringLiteral("ogr.MKOMDNOT1"), n, &catalogue); !st.ok())
            return st;
        for (const ContentsEntry &e : std::as_const(catalogue))
            out->courses.push_back(e);
        return {};
    }

    grading::StudentHistory h;
    if (const db::Status st = grading::loadHistory(c, n, grading::HistoryOptions::forDocuments(grading::CourseRows::Graduate), &h); !st.ok())
        return st;
    QMap<QString, ContentsEntry> catalogue;
    if (const db::Status st = catalogueOfRows(c, QStringLiteral("ogr.MEZUNNOT1"), n, &catalogue); !st.ok())
        return st;
    for (const grading::LatestAttempt &l : grading::latestAttempts(h, grading::AttemptPick::Earliest)) {
        if (l.replaced)
            continue;
        const grading::CourseAttempt &a = h.rows[l.row];
        const auto it = catalogue.constFind(a.ders.text());
        if (it == catalogue.constEnd())
            continue;
        ContentsEntry e = *it;
        // The names of the earliest term offer; the catalogue's when that offer is missing.
        if (a.offered && l.row < h.printed.size()) {
            e.DERSAD = h.printed[l.row].DERSAD;
            e.INGDERSAD = h.printed[l.row].INGDERSAD;
        }
        out->courses.push_back(e);
    }
    return {};
}

using report::Band;
using report::Font;

namespace {

constexpr double xKod = 0, xAd = 700, xIng = 4000, boxWidth = 6500, boxHeight = 1150;

} // namespace

report::Band contentsBand(const ContentsEntry &e, int maxChars)
{
    const Font value = Font::arial(8), bold = Font::arial(8, true);
    Band b(220 + 2 * (boxHeight + 60));
    b.text(xKod, 20, e.DERSKOD).font(bold).name(QStringLiteral("RPT:DERSKOD"));
    b.text(xAd, 20, e.DERSAD.left(40)).font(bold).box(xIng - xAd - 60).name(QStringLiteral("RPT:DERSAD"));
    b.text(xIng, 20, e.INGDERSAD.left(40)).font(bold).box(3200).name(QStringLiteral("RPT:INGDERSAD"));
    b.text(xAd, 220, e.ICERIK.left(maxChars)).font(value).box(boxWidth, boxHeight).wrap().name(QStringLiteral("RPT:ICERIK"));
    b.text(xAd, 220 + boxHeight + 60, e.INGICERIK.left(maxChars)).font(value).box(boxWidth, boxHeight).wrap().name(QStringLiteral("RPT:INGICERIK"));
    b.keepWithNext(false);
    return b;
}

report::Band contentsHeading(const Settings &s, const QString &title, const QString &biradi, const QString &boladi, double width)
{
    constexpr double top = 800;
    Band b(top + 800);
    b.image(0, 0, 700, 700, report::emblem(s));
    b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(width).center();
    b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(width).center();
    b.text(0, 470, title).font(Font::times(12, true)).box(width).center().name(QStringLiteral("RPT:BASLIK"));
    const Font label = Font::arial(9, true), value = Font::arial(9);
    b.text(0, top, QStringLiteral("Fakülte/Y.Okul")).font(label);
    b.text(1800, top, biradi).font(value).box(5000).name(QStringLiteral("RPT:BIRADI"));
    b.text(0, top + 180, QStringLiteral("Bölüm/Program")).font(label);
    b.text(1800, top + 180, boladi).font(value).box(5000).name(QStringLiteral("RPT:BOLADI"));
    b.hline(0, top + 420, width, 10);
    b.text(xKod, top + 470, QStringLiteral("Dersin Kodu ve Adı")).font(label);
    b.text(xIng, top + 470, QStringLiteral("İngilizce Adı")).font(label);
    b.hline(0, top + 700, width, 10);
    return b;
}

namespace {

QString check(Context &, const report::Values &v, QString *focus)
{
    *focus = QStringLiteral("SCR:BILGI");
    return studentNumberMessage(v.value(QStringLiteral("SCR:BILGI")).toString());
}

db::Status build(report::ReportRun &run)
{
    Context &c = run.ctx;
    GraduateContents list;
    QString refusal;
    if (const db::Status st = graduateContents(c, run.values.value(QStringLiteral("SCR:BILGI")).toString(), &list, &refusal); !st.ok())
        return st;
    if (!refusal.isEmpty()) {
        run.refuse(refusal);
        return db::Status::success();
    }
    report::Builder &out = run.out;
    out.setMargins(500, 400, 500, 400);
    const double width = out.printArea().width();
    const Settings settings = c.settings;
    out.setPageHeader([settings, list, width](int) {
        return contentsHeading(settings, QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ"), list.BIRADI, list.BOLADI, width);
    });
    out.print(Band(1));
    for (const ContentsEntry &e : list.courses) {
        run.step();
        run.countPerson();
        out.print(contentsBand(e, 999));
    }
    return db::Status::success();
}

} // namespace

report::ReportDef derslst1Def()
{
    report::ReportDef def;
    def.name = QStringLiteral("DERSLST1");
    def.title = QStringLiteral("DERS İÇERİKLERİ DÖKÜMÜ");
    def.formChoice = true;
    def.fields = {report::Field::text(QStringLiteral("SCR:BILGI"), QStringLiteral("Öğrenci Numarası"), 11)};
    def.check = check;
    def.build = build;
    return def;
}

void DERSLST1(Context &c) { report::runReportWindow(c, derslst1Def()); }

} // namespace ogris::certificates
