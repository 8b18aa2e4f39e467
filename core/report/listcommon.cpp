/*
 * Supplies the building pieces the lists share: entry fields, checks of what was typed, and bands
 * for page top, heading lines and foot. The fields start from the working values in the Context
 * and write the user's choice back there, while the checks read the same entries out of
 * report::Values by their "SCR:" and "SEC:" keys. The band helpers only build or extend a Band and
 * leave printing to the caller. RuledRows alone keeps state between calls, because its column
 * rules can be drawn only once the height of a page's rows is known.
 */
#include "report/listcommon.h"

#include "lookups.h"
#include "picklists.h"
#include "report/images.h"
#include "report/pictures.h"

namespace ogris::report {

QString departmentCodeMessage() { return QStringLiteral("Lütfen Bölüm Kodunu 4 Hane Olacak Şekilde Seçin..."); }
// Asks the one-argument check about an empty text and relies on it being refused; if it were
// accepted, this message would come out empty.
QString yearMessage() { return yearMessage(QString()); }
QString classMessage() { return classMessage(QString()); }

namespace {

// Takes ASCII digits only, where QChar::isDigit would let digits of other scripts through. The
// loop passes an empty text, so the return refuses it separately.
bool allDigits(QStringView s)
{
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return !s.isEmpty();
}

} // namespace

// For example "0312 Fizik" gives "0312", while "031" and "03125" give an empty text.
QString departmentCode(const QString &bolum)
{
    const QString code = bolum.left(4);
    if (code.size() != 4 || !allDigits(code))
        return {};
    // The code stands alone or is followed by the blank before the name.
    if (bolum.size() > 4 && bolum.at(4) != QLatin1Char(' '))
        return {};
    return code;
}

// Zero is settled before the four-digit check, so "0000" follows `zeroAllowed` like "0" does.
bool isYear(const QVariant &value, bool zeroAllowed)
{
    if (!value.isValid() || value.isNull())
        return false;
    const QString t = value.toString().trimmed();
    if (t.isEmpty())
        return false;
    // A number typed as 0 is "0" whatever its digits.
    if (allDigits(t) && t.toInt() == 0)
        return zeroAllowed;
    return yearMessage(t).isEmpty();
}

int classNumber(const QString &text, bool hAllowed)
{
    // Must come first: toInt() answers 0 for text it cannot convert, which would look like the
    // preparatory class.
    if (!classMessage(text).isEmpty())
        return -1;
    const QString t = text.trimmed();
    if (t == QLatin1String("H"))
        return hAllowed ? 0 : -1;
    return t.toInt();
}

// The whole entry is both caption and value, so SCR:BOLUM keeps any name behind the code and
// departmentCode() has to cut the digits out.
report::Field departmentField(void (*fill)(Context &))
{
    return report::Field::choice(QStringLiteral("SCR:BOLUM"), QStringLiteral("Bölüm Kodu"))
        // The list is filled when the window asks for the entry to start on, just before
        // it asks for the entries.
        .initially([fill](Context &c) {
            fill(c);
            return QVariant(bolsecqInitial(c));
        })
        .filling([](Context &c) {
            report::Choices items;
            for (const BolsecqEntry &e : c.picklists.BOLSECQ)
                items.append({e.BOLUM, e.BOLUM});
            return items;
        })
        .storing([](Context &c, const QVariant &v) { c.scr.BOLUM = v.toString(); })
        .require();
}

report::Field yearField(const QString &label)
{
    return report::Field::number(QStringLiteral("SCR:AKTYIL"), label, 4)
        .initially([](Context &c) { return QVariant(c.scr.AKTYIL); })
        .storing([](Context &c, const QVariant &v) { c.scr.AKTYIL = v.toInt(); })
        .require();
}

report::Field termField(bool spaced)
{
    // The separator changes the captions only; the value stored is 1 or 2 either way.
    const QString sep = spaced ? QStringLiteral(": ") : QStringLiteral(":");
    return report::Field::option(QStringLiteral("SCR:DONEM"), QStringLiteral("Yarıyıl"),
                                 {{QStringLiteral("1") + sep + QStringLiteral("Güz"), 1}, {QStringLiteral("2") + sep + QStringLiteral("Bahar"), 2}})
        .initially([](Context &c) { return QVariant(c.scr.DONEM); })
        .storing([](Context &c, const QVariant &v) { c.scr.DONEM = v.toInt(); });
}

// Each caption is its own value, so the choice is later recognised by its text. The start value is
// the number entry because that one is offered to every user.
report::Field selectionField(const QString &byDept, const QString &byNum)
{
    return report::Field::choice(QStringLiteral("SEC:SECIM"), QStringLiteral("Seçim"))
        .filling([byDept, byNum](Context &c) {
            report::Choices items;
            if (c.kul.STATU != u"33")
                items << qMakePair(byDept, QVariant(byDept));
            items << qMakePair(byNum, QVariant(byNum));
            return items;
        })
        .initially([byNum](Context &) { return QVariant(byNum); });
}

// Compares with the default caption, so it answers false for a field built with another `byDept`
// and for a missing value.
bool chosenByDepartment(const report::Values &v)
{
    return v.value(QStringLiteral("SEC:SECIM")).toString() == QStringView(byDepartment);
}

report::Field loadTermField()
{
    return report::Field::option(QStringLiteral("SCR:YARIYIL"), QStringLiteral("Yarıyıl"),
                                 {{QStringLiteral("1: Güz"), 1}, {QStringLiteral("2: Bahar"), 2}})
        .initially([](Context &c) { return QVariant(c.scr.YARIYIL); })
        .storing([](Context &c, const QVariant &v) { c.scr.YARIYIL = v.toInt(); });
}

report::Field unitField()
{
    return report::Field::choice(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"))
        .filling([](Context &c) {
            // Has to run before the loop, which walks BIRIMQUE as this call leaves it.
            birimquedoldur(c);
            report::Choices units{{QString(), QVariant()}};
            // The code is padded in the caption only: unit 3 shows as "03" and two blanks before
            // its name, but its value stays 3.
            for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                units.append({QStringLiteral("%1  %2").arg(e.BIRKODU, 2, 10, QLatin1Char('0')).arg(e.BIRADI), e.BIRKODU});
            return units;
        })
        .require();
}

// The emblem fills the left edge down to 700 thou while the title starts at 470, so a line added
// at the left above 700 would run into the emblem.
report::Band pageTop(const Settings &s, const QString &title, double width, double height)
{
    using report::Font;
    report::Band b(height);
    b.image(0, 0, 700, 700, report::emblem(s));
    b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(width).center();
    b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(width).center();
    b.text(0, 470, title).font(Font::times(12, true)).box(width).center().name(QStringLiteral("RPT:BASLIK"));
    return b;
}

// `focus` must not be null; it is written only when something is refused.
QString departmentYearMessage(const report::Values &v, QString *focus, bool withYear, bool emptyFirst)
{
    const QString department = QStringLiteral("SCR:BOLUM"), year = QStringLiteral("SCR:AKTYIL");
    // Year text that is no number converts to 0 and counts as empty here. The year is looked at
    // whatever `withYear` says.
    if (emptyFirst && (v.value(department).toString().trimmed().isEmpty() || v.value(year).toString().trimmed().toInt() == 0)) {
        *focus = department;
        return emptyFieldsMessage();
    }
    if (departmentCode(v.value(department).toString()).isEmpty()) {
        *focus = department;
        return departmentCodeMessage();
    }
    if (withYear && !isYear(v.value(year), false)) {
        *focus = year;
        return yearMessage();
    }
    return {};
}

report::TextSpec &headingLine(report::Band &b, double y, const QString &label, double valueX, const QString &value)
{
    using report::Font;
    // The label goes in first so that the text answered is the value's, which callers then give
    // its box and name.
    b.text(0, y, label).font(Font::arial(9, true));
    return b.text(valueX, y, value).font(Font::arial(9));
}

// "0312" looks up unit "03", then department "12" within that unit.
DepartmentNames departmentNames(Context &c, const QString &bbkk)
{
    return {rtrim(biradibul(c, bbkk.left(2))).left(40), rtrim(boladibul(c, bbkk.left(2), bbkk.mid(2, 2))).left(40)};
}

void departmentLines(report::Band &b, double y, double valueX, double box, const DepartmentNames &names)
{
    headingLine(b, y, QStringLiteral("Fakülte/Y.Okul"), valueX, names.unit).box(box).chars(40).name(QStringLiteral("RPT:BIRADI"));
    headingLine(b, y + 180, QStringLiteral("Bölüm/Program"), valueX, names.department).box(box).chars(40).name(QStringLiteral("RPT:BOLADI"));
}

void yearTermLines(report::Band &b, double y, const DepartmentNames &names, int year, int term)
{
    // Takes the rows at `y` and `y` + 180, which puts the year at `y` + 360.
    departmentLines(b, y, 1800, 4500, names);
    headingLine(b, y + 360, QStringLiteral("Aktif Yılı ve Dönem"), 1800, report::picture(year, u"n4"))
        .box(4500)
        .name(QStringLiteral("RPT:AKTYIL"));
    // Stands on the year's row, 600 to the right of where the year starts and inside its box. A
    // term such as 0 or 3 is printed as 2.
    b.text(2400, y + 360, termWord(term == 1 ? 1 : 2)).font(report::Font::arial(9)).chars(5).name(QStringLiteral("RPT:DONEM"));
}

report::Band pageFoot(int page, const QDate &date, double width)
{
    using report::Font;
    report::Band f(260);
    f.hline(0, 10, width, 8);
    f.text(0, 60, QStringLiteral("Sayfa")).font(Font::arial(8));
    f.text(500, 60, report::picture(page, u"n3")).font(Font::arial(8));
    // The date is placed from the right edge: at width 7500 its label starts at 5500 and its value
    // at 6100.
    f.text(width - 2000, 60, QStringLiteral("Tarih")).font(Font::arial(8));
    f.text(width - 1400, 60, report::dateText(date)).font(Font::arial(8)).name(QStringLiteral("RPT:KAYTAR"));
    return f;
}

void setListMargins(report::Builder &out) { out.setMargins(500, 400, 500, 400); }

void RuledRows::print(report::Band &&row)
{
    // Read before the row is moved away, since the sum below still needs it.
    const double h = row.heightThou();
    // The rules must land on the page of the rows they cover, so they are drawn before a row that
    // does not fit.
    if (m_height > 0 && (m_out.page() != m_page || m_out.remaining() < h))
        close();
    m_out.print(std::move(row));
    // Asked after printing, because the row itself may have begun a new page.
    m_page = m_out.page();
    m_height += h;
}

void RuledRows::close()
{
    // With no open rows this does nothing, so calling it twice in a row is harmless.
    if (m_height <= 0)
        return;
    // A band of no height under the last row, its rules reaching up over the page's rows.
    report::Band rules(0);
    // Three rows of 180 make `m_height` 540, so each rule starts 540 above this band and runs down
    // to it. This holds only while no other band is printed between the rows.
    for (double x : m_rules)
        rules.vline(x, -m_height, m_height, 5);
    rules.hline(0, 0, m_width, 5);
    m_out.print(std::move(rules));
    m_height = 0;
}

} // namespace ogris::report
