/*
 * Builds the bank's fee files in two stages: a run reads students from the database into FeeLine
 * records and sums their amounts, then writeLines prints a header and one line per record through
 * the layout function it is given. Count and total in the header are taken from those same
 * records, so they agree with the lines below. A run reports database failures through its status
 * and the outcome of writing through Run::file, so a caller has to look at both.
 */
#include "bankfees.h"

#include "db/database.h"
#include "students/fees.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace ogris::students::bank {

namespace {

// A number field of the bank's fixed-width lines: leading zeros to `width`, a negative
// number with its sign first inside the width, as QString::arg pads it, so that the field
// keeps its width (report::zeroPadded puts the sign before `width` digits). Every line of
// a run prints several: the plain case does without parsing a format.
QString digits(long long v, int width)
{
    // 42 in width 8 gives "00000042"; a number longer than the width is not cut.
    return v >= 0 ? QString::number(v).rightJustified(width, QLatin1Char('0')) : QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

// Rounding comes first so that the product is whole and the conversion has nothing to cut off:
// 12.34 gives 1234.
long long hundredths(const Decimal &d) { return (d.rounded(2) * Decimal(100)).toLongLong(); }

QString padded(const QString &s, int width) { return textfile::fitted(s, width); }

textfile::WriteResult writeLines(const QString &folder, const QString &name, const QString &header, const QList<FeeLine> &lines,
                                 QString (*line)(const FeeLine &))
{
    textfile::FixedWidthWriter w(folder, name);
    w.field(header, 70).endLine();
    for (const FeeLine &l : lines)
        w.field(line(l), 70).endLine();
    return w.write(1);
}

QString person(const StudentNumber &no, const QString &first, const QString &last)
{
    return no.text() + QLatin1Char(' ') + first + QLatin1Char(' ') + last;
}

} // namespace

QString headerLine(const QString &date, int count, const Decimal &total)
{
    // Three lines of 75.50 in total give "00000003" and "00000000000007550". The 34 characters are
    // filled up to 70 by writeLines.
    return QStringLiteral("040") + padded(date, 6) + digits(count, 8) + digits(hundredths(total), 17);
}

QString contributionLine(const FeeLine &l)
{
    // The parts add up to 70 characters: 4, 11, 14, 16, 2, 2, 2, 4 and 15.
    QString out;
    out.reserve(70);
    out.append(QLatin1String("0000")).append(l.no.text()).append(padded(l.ogradi, 14)).append(padded(l.ogrsoy, 16));
    out.append(QLatin1String("00")).append(digits(l.no.BIRKOD, 2)).append(digits(l.no.BOLKOD, 2)).append(padded(l.code, 4));
    return out.append(digits(hundredths(l.amount), 15));
}

QString registrationLine(const FeeLine &l)
{
    // Year 2005 prints as "05". An amount of 25000000 prints as "0000025000000" with "00" after
    // it, which makes 15 digits in hundredths like the contribution line.
    return QStringLiteral("0") + digits(l.no.KAYYIL % 100, 2) + digits(l.no.BIRKOD, 2) + digits(l.no.BOLKOD, 2)
           + digits(l.no.SIRNUM, 3) + padded(l.ogradi, 14) + padded(l.ogrsoy, 16) + QStringLiteral("00")
           + digits(l.no.BIRKOD, 2) + digits(l.no.BOLKOD, 2) + padded(l.code, 4) + digits(l.amount.toLongLong(), 13)
           + QStringLiteral("00") + QString(5, QLatin1Char(' '));
}

QString collectionDate(const QString &typed)
{
    const QString t = typed.trimmed();
    // Within this function the name digits means this test and hides the number formatter above.
    const auto digits = [](const QString &s) {
        return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    };
    if (t.size() == 6 && digits(t))
        return t;
    // The date stays invalid unless one of the two forms fits. "5/3/2024" gives "240305", day
    // first; "2024-03-05" gives nothing, as its last part does not have four characters.
    QDate d;
    if (t.size() == 8 && digits(t))
        d = QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.right(2).toInt());
    else if (const QStringList parts = t.split(QRegularExpression(QStringLiteral("[./-]"))); parts.size() == 3 && parts[2].size() == 4
             && std::all_of(parts.begin(), parts.end(), digits))
        d = QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
    // Two year digits drop the century: 1924 would print like 2024, hence the limits.
    if (!d.isValid() || d.year() < 2000 || d.year() > 2099)
        return {};
    return d.toString(QStringLiteral("yyMMdd"));
}

QString contributionRefusal(const Context &c, Kind kind)
{
    // contributionRun does not make this test itself, so it belongs before the run.
    if (kind == Kind::Current && c.kul.BIRKODU != 0 && c.kul.BIRKODU != 4)
        return QStringLiteral("Birim Koduna Dikkat Ediniz");
    return {};
}

db::Status contributionRun(Context &c, Kind kind, int year, const QString &date, Run *out)
{
    *out = Run();
    fees::Tables t;
    db::Status st = fees::loadTables(c, year, &t);
    if (!st.ok())
        return st;
    QList<fees::StudentFee> students;
    // Current students: unit 4, as the bank's agreement stands. Newly placed students:
    // those of the year, of the user's unit when he has one.
    st = kind == Kind::Current ? fees::currentFees(c, t, 4, &students)
                               : fees::newStudentFees(c, t, c.kul.BIRKODU > 0 ? c.kul.BIRKODU : -1, &students);
    if (!st.ok())
        return st;
    for (const fees::StudentFee &s : students) {
        // A student without a fee goes to the left-out list with the reason and enters neither
        // count nor total.
        if (!s.fee) {
            out->leftOut << person(s.no, s.ogradi, s.ogrsoy) + QStringLiteral(": ") + s.leftOut;
            continue;
        }
        out->lines << FeeLine{s.no, s.ogradi, s.ogrsoy, s.fee->code, s.fee->amount};
        out->total += s.fee->amount;
        out->unitName = t.unitName.value(s.no.BIRKOD);
    }
    const QString name = kind == Kind::New ? QStringLiteral("yenikatki.txt") : QStringLiteral("blrkatki.txt");
    out->file = writeLines(c.settings.bankFolder, name, headerLine(date, int(out->lines.size()), out->total), out->lines,
                           contributionLine);
    return {};
}

Decimal registrationAmount(Kind kind) { return Decimal(kind == Kind::New ? 25000000 : 10000000); }

db::Status registrationRun(Context &c, Kind kind, int year, int unit, const QString &date, Run *out)
{
    *out = Run();
    QString sql;
    QVariantList binds;
    if (kind == Kind::Current) {
        sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, OGRADI, OGRSOY FROM ogr.KIMLIK1 WHERE OGRSTA = ? AND KAYYIL < ?");
        binds << QStringLiteral("K") << year;
        // This condition and the one on the user's unit below apply together: unit 5 asked for by
        // a user of unit 4 finds no rows.
        if (unit != 0) {
            sql += QStringLiteral(" AND BIRKOD = ?");
            binds << unit;
        }
    } else {
        // KADI and KSOY stand at the places of OGRADI and OGRSOY, so one loop reads both results.
        sql = QStringLiteral("SELECT KAYYIL, BIRKOD, BOLKOD, SIRNUM, KADI, KSOY FROM ogr.ORCLOSYM WHERE KAYYIL = ?");
        binds << year;
    }
    if (c.kul.BIRKODU > 0) {
        sql += QStringLiteral(" AND BIRKOD = ?");
        binds << c.kul.BIRKODU;
    }
    sql += QStringLiteral(" ORDER BY BIRKOD, BOLKOD, KAYYIL, SIRNUM");
    const Decimal amount = registrationAmount(kind);
    db::Cursor cur = c.db->query(sql, binds);
    db::Status st;
    while ((st = cur.next()).ok()) {
        FeeLine l;
        l.no = StudentNumber{cur.value(0).toInt(), cur.value(1).toInt(), cur.value(2).toInt(), cur.value(3).toInt()};
        l.ogradi = cur.value(4).toString().trimmed();
        l.ogrsoy = cur.value(5).toString().trimmed();
        // For current students unit 4 gives the code "0409".
        l.code = kind == Kind::New ? QStringLiteral("1008") : digits(l.no.BIRKOD, 2) + QStringLiteral("09");
        l.amount = amount;
        out->lines << l;
        out->total += amount;
    }
    // A failed read returns before the file is written, though out already holds the lines read.
    if (st.code != db::NoMoreRows)
        return st;
    // The header total: whole units in 15 digits and "00", the same 17-digit field.
    out->file = writeLines(c.settings.exportFolder, QStringLiteral("BLRKAYIT.txt"),
                           headerLine(date, int(out->lines.size()), out->total), out->lines, registrationLine);
    return {};
}

QString leftOutMessage(const Run &r)
{
    if (r.leftOut.isEmpty())
        return {};
    return QStringLiteral("Listeye alınmayan öğrenciler:\n") + r.leftOut.join(QLatin1Char('\n'));
}

} // namespace ogris::students::bank
