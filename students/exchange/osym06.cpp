/*
 * Cuts students out of fixed-width lines, checks their numbers and can build such a line again.
 * The table in fields() drives all of this, supplying positions, widths and kinds. The folder
 * reader and the in-memory parse differ in the line source they hand to readWith, which checks
 * each line and passes sound entries on. Numbers are converted once during that check and kept in
 * Entry::numbers, while text is cut from the stored line on request.
 */
#include "students/exchange/osym06.h"

#include <QDir>

namespace ogris::students::osym06 {

const QList<Field> &fields()
{
    // Each position is the previous one plus its width, as in 384 + 441 = 825 for KYPUANI, and the
    // last field ends on 871, the RecordLength. A changed width means moving the positions after
    // it.
    static const QList<Field> f = {
        {"TCKIMLIKNO", 1, 11, Kind::Text},  {"KADI", 12, 30, Kind::Text},       {"KSOY", 42, 30, Kind::Text},
        {"KBABAADI", 72, 30, Kind::Text},   {"ANAADI", 102, 30, Kind::Text},    {"KDGG", 132, 2, Kind::Text},
        {"KDAA", 134, 2, Kind::Text},       {"KDYY", 136, 2, Kind::Text},       {"KCNS", 138, 1, Kind::Text},
        {"KUYR", 139, 1, Kind::Text},       {"KDOGYER", 140, 30, Kind::Text},   {"KAYIL", 170, 2, Kind::Text},
        {"KKAYYER", 172, 4, Kind::Text},    {"KOKOD", 176, 6, Kind::Text},      {"KOTUR", 182, 5, Kind::Text},
        {"KOKOL", 187, 4, Kind::Text},      {"KODUR", 191, 1, Kind::Text},      {"KBYIL", 192, 4, Kind::Text},
        {"MLATK", 196, 1, Kind::Text},      {"MLM", 197, 1, Kind::Text},        {"MSGBP", 198, 7, Kind::Score},
        {"KYDIL", 205, 1, Kind::Text},      {"KATKREDUR", 206, 1, Kind::Text},  {"OGRKREDUR", 207, 1, Kind::Text},
        {"KADR1", 208, 50, Kind::Text},     {"KADR2", 258, 50, Kind::Text},     {"KADR3", 308, 30, Kind::Text},
        {"KPOSTA", 338, 5, Kind::Text},     {"KOIL", 343, 2, Kind::Text},       {"TELKOD", 345, 3, Kind::Text},
        {"TELNO", 348, 7, Kind::Text},      {"KOBIR", 355, 1, Kind::Text},      {"KSOZ", 356, 7, Kind::Score},
        {"KSAY", 363, 7, Kind::Score},      {"KEA", 370, 7, Kind::Score},       {"KDIL", 377, 7, Kind::Score},
        {"BOS", 384, 441, Kind::Filler},    {"KYPUANI", 825, 7, Kind::Score},   {"BKYPUANI", 832, 7, Kind::Whole},
        {"PKYPUANI", 839, 6, Kind::Whole},  {"KGBKD", 845, 7, Kind::Text},      {"KGBTS", 852, 2, Kind::Text},
        {"KYTURU", 854, 2, Kind::Text},     {"KGKN", 856, 14, Kind::Text},      {"SON", 870, 2, Kind::Filler},
    };
    return f;
}

int indexOf(const QString &name)
{
    // Built on the first call. The -1 for an unknown name may go straight into text and number,
    // which answer with empty text and 0.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < fields().size(); ++i)
            h.insert(QLatin1String(fields()[i].name), i);
        return h;
    }();
    return index.value(name, -1);
}

namespace {

// The slot of each field in Entry::numbers, -1 for a field that is no number.
const QVector<int> &numberSlots()
{
    // Score and Whole fields are numbered in table order, from MSGBP at 0 to PKYPUANI at 7.
    // Entry::numbers has a fixed size, so another number field needs NumberFields raised; the
    // assertion checks this in debug builds only.
    static const QVector<int> slotOf = [] {
        QVector<int> v;
        int n = 0;
        for (const Field &f : fields())
            v << (f.kind == Kind::Score || f.kind == Kind::Whole ? n++ : -1);
        Q_ASSERT(n == Entry::NumberFields);
        return v;
    }();
    return slotOf;
}

} // namespace

QString Entry::text(int field) const
{
    if (field < 0 || field >= fields().size())
        return {};
    const Field &f = fields()[field];
    // Positions count from 1, the view from 0. On a line of 869 characters the field at 870 comes
    // out empty.
    QStringView v = QStringView(record).mid(f.position - 1).left(f.width);
    if (f.kind == Kind::Score || f.kind == Kind::Whole)
        return v.trimmed().toString();
    qsizetype n = v.size();
    while (n > 0 && v[n - 1] == u' ')
        --n;
    return v.left(n).toString();
}

Decimal Entry::number(int field) const
{
    const int slot = numberSlots().value(field, -1);
    return slot < 0 ? Decimal() : numbers[slot];
}

namespace {

// True for an empty text as well, so readNumber tests separately for a lone point. A sign fails,
// which keeps negative numbers out.
bool allDigits(QStringView s)
{
    for (QChar ch : s)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// A number of at most `wholeDigits` digits before the point and `decimals` after it; the
// point may be left out, the last `implied` digits are then the decimals.
bool readNumber(const QString &field, int wholeDigits, int decimals, int implied, Decimal *value, QString *problem)
{
    const QString s = field.trimmed();
    if (s.isEmpty()) {
        *value = Decimal();
        return true;
    }
    const qsizetype point = s.indexOf(u'.');
    // Without a point, `fraction` stays empty. A second point lands in `fraction` and fails the
    // digit check.
    QStringView whole = s, fraction;
    if (point >= 0) {
        whole = QStringView(s).left(point);
        fraction = QStringView(s).mid(point + 1);
    }
    if (!allDigits(whole) || !allDigits(fraction) || (whole.isEmpty() && fraction.isEmpty())) {
        *problem = QStringLiteral("\"%1\" bir sayı değil").arg(s);
        return false;
    }
    long long units = 0;
    int scale = 0;
    if (point >= 0) {
        // Decimals beyond the column's places must be zeros.
        for (qsizetype i = decimals; i < fraction.size(); ++i)
            if (fraction[i] != u'0') {
                *problem = QStringLiteral("\"%1\" en çok %2 ondalık hane alır").arg(s).arg(decimals);
                return false;
            }
        // Padding the fraction makes one integer of the digits: 456.7 with 3 decimals becomes
        // 456700 at scale 3.
        const QString digits = whole.toString() + fraction.left(decimals).toString().leftJustified(decimals, u'0');
        units = digits.toLongLong();
        scale = decimals;
    } else {
        // With three implied decimals, 0456789 is 456.789 and a bare 5 is 0.005.
        units = s.toLongLong();
        scale = implied;
    }
    const Decimal d = Decimal::fromUnits(units, scale);
    // Ten to the power of wholeDigits: 10000 for a score, so 9999.999 fits and 10000.0 is refused.
    long long limit = 1;
    for (int i = 0; i < wholeDigits; ++i)
        limit *= 10;
    if (d >= Decimal(limit)) {
        *problem = QStringLiteral("\"%1\" sütuna sığmıyor (en çok %2 tam hane)").arg(s).arg(wholeDigits);
        return false;
    }
    *value = d;
    return true;
}

} // namespace

bool readScore(const QString &field, Decimal *value, QString *problem)
{
    return readNumber(field, 4, 3, 3, value, problem);
}

bool readWhole(const QString &field, Decimal *value, QString *problem)
{
    // With no decimals, 12.0 is read as 12 and 12.5 is refused.
    return readNumber(field, 7, 0, 0, value, problem);
}

bool parse(const textfile::Line &line, Entry *out, QString *fault)
{
    const QList<Field> &f = fields();
    // Filled locally and moved out at the end, so a faulty line leaves the caller's entry
    // untouched.
    Entry e;
    e.line = line.number;
    e.record = line.text;
    for (int i = 0; i < f.size(); ++i) {
        const Field &fd = f[i];
        if (fd.kind != Kind::Score && fd.kind != Kind::Whole)
            continue;
        const QString raw = line.field(fd.position, fd.width);
        Decimal &value = e.numbers[numberSlots()[i]];
        QString problem;
        const bool ok = fd.kind == Kind::Score ? readScore(raw, &value, &problem) : readWhole(raw, &value, &problem);
        // The first bad number ends the line, named with its columns: KSOZ (356-362), from 356 + 7
        // - 1.
        if (!ok) {
            *fault = line.fault(QStringLiteral("%1 (%2-%3)").arg(QLatin1String(fd.name)).arg(fd.position).arg(fd.position + fd.width - 1), problem);
            return false;
        }
    }
    *out = std::move(e);
    return true;
}

namespace {

// Reads through `run` (a file or bytes), handing every sound entry to `take` while no line
// has been refused; every fault in the account.
template <typename Run>
Parsed readWith(textfile::LineAccount &account, Run run, const std::function<void(Entry &&)> &take)
{
    Parsed p;
    const textfile::ReadResult r = run([&](const textfile::Line &line) {
        Entry e;
        QString fault;
        if (parse(line, &e, &fault)) {
            // Lines after a refusal are still parsed for their faults but not handed on. Entries
            // before it have already reached `take`, so the caller must drop them when ok is
            // false.
            if (account.refusedCount() == 0)
                take(std::move(e));
        } else {
            account.refuse(fault);
        }
    });
    p.lines = account.read();
    p.error = textfile::refusalOf(r, account, QStringLiteral("hiçbir öğrenci numaralandırılmadı"));
    p.ok = p.error.isEmpty();
    return p;
}

} // namespace

Parsed read(const QString &folder, const QString &name, const std::function<void(Entry &&)> &take)
{
    const QString path = QDir(folder).filePath(name);
    textfile::LineAccount account(path);
    return readWith(
        account,
        [&](const std::function<void(const textfile::Line &)> &each) { return textfile::readLines(folder, name, layout, account, each); },
        take);
}

Parsed parse(const QByteArray &bytes)
{
    textfile::LineAccount account;
    QList<Entry> entries;
    Parsed p = readWith(
        account,
        [&](const std::function<void(const textfile::Line &)> &each) { return textfile::readBytes(bytes, QString(), layout, account, each); },
        [&](Entry &&e) { entries.append(std::move(e)); });
    // Entries gathered before a fault are left behind here, so a refused file gives an empty list.
    if (p.ok)
        p.entries = std::move(entries);
    return p;
}

QString record(const QHash<QString, QString> &values)
{
    // Starts as blanks; each replacement puts in as many characters as it takes out, so the length
    // and the later positions hold.
    QString line(RecordLength, u' ');
    for (const Field &fd : fields()) {
        const QString v = values.value(QLatin1String(fd.name));
        if (v.isEmpty())
            continue;
        // A score given without a point is read back with implied decimals: 456 returns as 0.456,
        // while 456.000 returns as 456.
        const textfile::Align align = fd.kind == Kind::Score || fd.kind == Kind::Whole ? textfile::Align::Right : textfile::Align::Left;
        line.replace(fd.position - 1, fd.width, textfile::fitted(v, fd.width, align));
    }
    return line;
}

} // namespace ogris::students::osym06
