/*
 * Prints the classrooms as one card each, under a heading that is repeated whenever the unit
 * changes. The window calls derslikDokum through the build hook; it reads the rows ordered by
 * unit, then prints them from memory, taking the title from derslikBaslik and the bands from
 * heading and card. The campus table ties unit codes to the keys under which the settings hold
 * campus names, and checkCampusKeys refuses settings keys that are not in it. Users with a unit
 * get its classrooms, others get all of them.
 */
#include "derslikdokum.h"

#include "report/images.h"
#include "report/pictures.h"

namespace ogris::reference {

namespace {

// The key is the name looked up in the settings. The initializer_list does not own its numbers;
// they last here because the table is brace-initialised at namespace scope.
struct Campus {
    const char *key;
    std::initializer_list<int> units;
};

// The outlying campuses; units listed together share one.
const Campus campuses[] = {
    {"12", {12}}, {"8-18", {8, 18}}, {"5", {5}},       {"16", {16}},       {"17", {17}},
    {"23", {23}}, {"25", {25}},      {"7-26", {7, 26}}, {"28", {28}}, {"27-29", {27, 29}},
};

// Layout of the printout, in thousandths of an inch on A4 portrait.
constexpr double marginLeft = 600, marginTop = 500, marginRight = 500, marginBottom = 500;
// The width between the margins: 8268 - 600 - 500 = 7168.
constexpr double bodyWidth = 8268 - marginLeft - marginRight;
constexpr double rowHeight = 200;
// Two pairs of label and value side by side, measured from the left edge of the body.
constexpr double labelX = 150, valueX = 2250, label2X = 4000, value2X = 5450;

// Reads the unit by its code. Any status other than ok, a failed read included, gives found =
// false and an empty name.
QString fakulteAdi(db::Database &db, int unit, bool *found)
{
    db::Record r(db.table(QStringLiteral("ogr.FAKULTE1")));
    r.set(QStringLiteral("BIRKODU"), unit);
    *found = db.get(r).ok();
    return *found ? r.text(QStringLiteral("BIRADI")) : QString();
}

report::Band heading(const Settings &s, const QString &campus, const QString &unitName)
{
    using report::Font;
    report::Band b(1500);
    b.image(0, 0, 850, 850, report::emblem(s));
    b.text(0, 40, QStringLiteral("T.C.")).font(Font::times(12, true)).box(bodyWidth).center();
    b.text(0, 260, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(14, true)).box(bodyWidth).center();
    b.text(0, 560, campus).font(Font::times(12, true)).box(bodyWidth).center().chars(50).shrinkTo(10.5).name(QStringLiteral("RPT:DERSLIK"));
    b.text(labelX, 1040, QStringLiteral("Fakülte/Y.Okul")).font(Font::arial(10, true));
    b.text(valueX, 1040, unitName).font(Font::arial(10)).box(bodyWidth - valueX).chars(40).name(QStringLiteral("RPT:BIRADI"));
    b.hline(0, 1380, bodyWidth, 15);
    return b.keepWithNext();
}

// The vertical positions build on each other: the documents block starts at 6 * 200 + 140 = 1340,
// the days at 1340 + 480 + 120 = 1940, and the frame ends at 1940 + 200 + 1225 + 120 = 3485. The
// band is 150 higher than the frame, which leaves a gap before the next card. Another row above
// moves everything below it once the 6 is raised.
report::Band card(int number, const db::Record &r)
{
    using report::Font;
    const Font label = Font::arial(9, true);
    const Font value = Font::arial(9);
    auto field = [&](const QString &column) { return r.text(column); };

    const double docTop = 6 * rowHeight + 140;
    const double docHeight = 3 * 160;
    const double daysTop = docTop + docHeight + 120;
    const double height = daysTop + rowHeight + 7 * 175 + 120;
    report::Band b(height + 150);
    b.frame(0, 0, bodyWidth, height, 12);

    auto row = [&](int i) { return 80 + i * rowHeight; };
    // Returns a reference to the value's text, so the calls chained after pair() shape the value
    // and not the label. Without the written return type the lambda would return a copy, and those
    // calls would be lost.
    auto pair = [&](double lx, double vx, double width, double y, const QString &l, const QString &v) -> report::TextSpec & {
        b.text(lx, y, l).font(label);
        return b.text(vx, y, v).font(value).box(width);
    };
    // Each width stops 100 short of what follows: wide is 7168 - 2250 - 100 = 4818, half 1650 and
    // right 1618.
    const double wide = bodyWidth - valueX - 100;
    const double half = label2X - valueX - 100;
    const double right = bodyWidth - value2X - 100;
    pair(labelX, valueX, half, row(0), QStringLiteral("Sıra No"), QString::number(number));
    pair(label2X, value2X, right, row(0), QStringLiteral("Derslik No"), field(QStringLiteral("DNO")));
    pair(labelX, valueX, wide, row(1), QStringLiteral("Kullanan Birim"), field(QStringLiteral("KBIRIM"))).chars(50).shrinkTo(8).name(QStringLiteral("RPT:KBIRIM"));
    pair(labelX, valueX, wide, row(2), QStringLiteral("Kullanan Bölüm/Program"), field(QStringLiteral("KBOLUM"))).chars(50).shrinkTo(8).name(QStringLiteral("RPT:KBOLUM"));
    pair(labelX, valueX, half, row(3), QStringLiteral("Öğrenci Kapasitesi"), field(QStringLiteral("KAPASITE")));
    pair(label2X, value2X, right, row(3), QStringLiteral("Derslik Tipi"), field(QStringLiteral("DTIP"))).chars(10).name(QStringLiteral("RPT:DTIP"));
    pair(labelX, valueX, half, row(4), QStringLiteral("Oturma Düzeni"), field(QStringLiteral("DUZEN"))).chars(20).shrinkTo(7).name(QStringLiteral("RPT:DUZEN"));
    pair(label2X, value2X, right, row(4), QStringLiteral("Yazı Tahtası Tipi"), field(QStringLiteral("TAHTA"))).chars(20).shrinkTo(6.5).name(QStringLiteral("RPT:TAHTA"));
    pair(labelX, valueX, half, row(5), QStringLiteral("Klima"), field(QStringLiteral("KLIMA")));

    b.hline(0, docTop - 60, bodyWidth, 6);
    b.text(labelX, docTop, QStringLiteral("Diğer Dökümanlar ")).font(label);
    b.text(labelX, docTop + 160, QStringLiteral("(Bilgisayar,Yansı,Tepegöz,Diğer)")).font(Font::arial(8));
    b.text(valueX, docTop, field(QStringLiteral("DOKUMAN"))).font(value).box(wide, docHeight).wrap().chars(300).shrinkTo(5.5).name(QStringLiteral("RPT:DOKUMAN"));

    b.hline(0, daysTop - 60, bodyWidth, 6);
    b.text(labelX, daysTop, QStringLiteral("Boş Kaldığı Gün ve Saatler")).font(label);
    static const char *days[] = {"Pazartesi", "Salı", "Çarşamba", "Perşembe", "Cuma", "Cumartesi", "Pazar"};
    // Day d reads column DSAAT(d + 1). The rows are 175 apart, from 2140 for Pazartesi to 3190 for
    // Pazar.
    for (int d = 0; d < 7; ++d) {
        const double y = daysTop + rowHeight + d * 175;
        b.text(labelX + 200, y, QString::fromUtf8(days[d])).font(value);
        b.text(valueX, y, field(QStringLiteral("DSAAT%1").arg(d + 1))).font(value).chars(40).box(wide).name(QStringLiteral("RPT:DSAAT%1").arg(d + 1));
    }
    return b;
}

} // namespace

QStringList derslikKampusKeys()
{
    QStringList keys;
    for (const Campus &c : campuses)
        keys << QString::fromLatin1(c.key);
    return keys;
}

// Goes through all the names and refuses each unknown key, not just the first. Keys must match
// exactly: "8-18" is known, "18-8" is not.
void checkCampusKeys(Settings &s)
{
    const QStringList keys = derslikKampusKeys();
    for (auto it = s.campusNames.cbegin(); it != s.campusNames.cend(); ++it)
        if (!keys.contains(it.key()))
            s.refuse(QStringLiteral("campuses/") + it.key(), it.value(),
                     QStringLiteral("bilinen bir yerleşke anahtarı değil (%1 olmalı).").arg(keys.join(QStringLiteral(", "))));
}

// Unit 18 is found under "8-18", so units 8 and 18 get the same title. A unit in no entry, such as
// 1, belongs to the main campus.
QString derslikBaslik(const Settings &s, int unit)
{
    for (const Campus &c : campuses) {
        for (int u : c.units) {
            if (u != unit)
                continue;
            const QString key = QString::fromLatin1(c.key);
            // A name that is missing, empty or all blanks falls back to the key, as in "BİRİM
            // 8-18".
            QString name = s.campusNames.value(key).trimmed();
            if (name.isEmpty())
                name = QStringLiteral("BİRİM ") + key;
            // The fixed ending takes 31 characters, so a campus name longer than 19 makes the cut
            // fall into the ending.
            return (name + QStringLiteral(" YERLEŞKESİ DERSLİK ÖZELLİKLERİ")).left(50);
        }
    }
    return QStringLiteral("ANA YERLEŞKE DERSLİK ÖZELLİKLERİ");
}

// Returns the read error if the rows cannot be fetched, and in that case prints nothing. With no
// classrooms it succeeds without any heading.
db::Status derslikDokum(report::ReportRun &run)
{
    Context &c = run.ctx;
    db::Database &db = *c.db;
    report::Builder &out = run.out;
    out.setMargins(marginLeft, marginTop, marginRight, marginBottom);

    // The unit line names the user's unit for the whole report; a user whose unit has no
    // row (unit 0) sees the name of each heading's own unit.
    bool userUnitFound = false;
    const QString userUnitName = fakulteAdi(db, c.kul.BIRKODU, &userUnitFound).left(40);

    const int unit = c.kul.BIRKODU;
    QString sql = QStringLiteral("SELECT * FROM ogr.DERSLIK");
    QVariantList binds;
    if (unit > 0) {
        sql += QStringLiteral(" WHERE BIRKOD = ?");
        binds << unit;
    }
    // The heading logic below depends on this order: it compares neighbouring rows, so the cards
    // of a unit must stand together.
    sql += QStringLiteral(" ORDER BY BIRKOD, DNO");
    // The rows are read to the end before any other read: on PostgreSQL a second query on
    // the connection would end the cursor early.
    std::vector<db::Record> rows;
    {
        db::Cursor cur = db.query(sql, binds);
        db::Record row(db.table(QStringLiteral("ogr.DERSLIK")));
        db::Status st;
        while ((st = cur.next(row)).ok()) {
            run.step();
            rows.push_back(row);
        }
        // NoMoreRows is the normal end of the loop; any other status is a failed read.
        if (st.code != db::NoMoreRows)
            return st;
    }
    // A start value that must not be a real unit code, so that the first row always gets a
    // heading.
    int previous = 999;
    for (const db::Record &row : rows) {
        // The number is taken for each card and not reset here when the unit changes.
        const int number = run.nextLine();
        const int birkod = int(row.integer(QStringLiteral("BIRKOD")));
        if (birkod != previous) {
            bool found = false;
            // The per-unit lookup runs just when the user's own unit has no row. It is a query of
            // its own, possible here because the cursor above is closed.
            const QString name = userUnitFound ? userUnitName : fakulteAdi(db, birkod, &found).left(40);
            out.print(heading(c.settings, derslikBaslik(c.settings, birkod), name));
        }
        out.print(card(number, row));
        previous = birkod;
    }
    return db::Status::success();
}

report::ReportDef derslikDokumDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("DERSLIKDOKUM");
    def.title = QStringLiteral("DERSLİK ÖZELLİKLERİ");
    def.paper.main = report::Paper::a4();
    def.window.buildOnOpen = true;
    def.window.countsPersons = false; // the printout numbers its cards but leaves "Kişi :" as it is
    // Connects the window to derslikDokum, which does the reading and printing.
    def.hooks.build = derslikDokum;
    return def;
}

void DERSLIKDOKUM(Context &c) { report::runReportWindow(c, derslikDokumDef()); }

} // namespace ogris::reference
