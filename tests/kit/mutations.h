#pragma once
// Mutated rows for the tests of the imports that take rows from another system (a web
// table, a workbook). From one good row, each generated row changes one field by one
// change and says what the import must make of it: refuse it, store it exactly, or either
// (where both are sound). The changes: a control character put in at a random place; a
// text one longer than its column, or exactly as wide; a whole number just outside its
// range, far outside, or at an edge; a fraction or letters where a whole number goes; a
// number with more places than its column keeps, at its highest or its smallest step;
// NULL or an empty text; a student number with a wrong, missing or extra digit, or given
// as a workbook's number cell; a Turkish text, or one in decomposed letters; blanks around
// the good value; a format or direction character; a text that is no number where SQLite
// keeps one in a number column. Only values
// the input itself can carry are made (a web column of eleven characters never holds
// twelve).
//
// The generator is seeded: every row names its seed and case, and the same seed makes the
// same rows again, so a failing case can be replayed. OGRIS_MUTATION_SEED, when set, takes
// the place of every test's own seed (to try others by hand).
//
//     Mutations gen(72011, {Field::number(QStringLiteral("OGRNUM"), web->column(QStringLiteral("OGRNUM"))),
//                           Field::text(QStringLiteral("OGRADI"), 19, web->column(QStringLiteral("OGRADI")))});
//     QList<Mutant> rows;
//     for (int i = 0; i < 300; ++i)
//         rows << gen.next(goodRow(i));           // each row with its own key
//     ... put the rows in, run the import once ...
//     const QStringList faults = judge(rows, refusals, named, stored);
//     QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

#include "db/decimal.h"
#include "db/schema.h"
#include "db/text.h"

#include <QList>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>

namespace ogris::testkit {

// What an import must make of a row.
enum class Must { Refuse, Store, Either };

enum class Change {
    Control,      // a control character put in at a random place (or in place of one)
    Longer,       // a text one character longer than its column
    Widest,       // a text exactly as wide as its column
    Turkish,      // a Turkish text that fits
    Empty,        // NULL or an empty text
    Blanks,       // blanks before or after the good value
    Below,        // a whole number one below its range
    Above,        // one above its range (a fixed number: one step above its highest)
    Far,          // far above its range
    Lowest,       // the lowest whole number of the range
    Highest,      // the highest (a fixed number: its highest value)
    Negative,     // a fixed number: its lowest value
    Fraction,     // a fraction where a whole number goes
    Letters,      // letters where a number goes
    MorePlaces,   // a fixed number with one place more than its column keeps
    SmallestStep, // a fixed number of its smallest step (0.01)
    WrongDigit,   // a student number with a character that is no digit in place of a digit
    MissingDigit, // a student number one digit short
    ExtraDigit,   // a student number one digit long
    AsNumber,     // a student number as a workbook's number cell, not a text of digits
    Format,       // a format or direction character (U+202E, U+200B ...) or a line separator put in
    Decomposed,   // a Turkish text in decomposed letters ("I" and U+0307 for "İ"): stored composed
    TextInNumber, // a text that is no number ("412,500") in a number column of SQLite, which keeps it
};

inline QString changeName(Change c)
{
    static const char *names[] = {"control", "longer", "widest", "turkish", "empty", "blanks", "below", "above", "far", "lowest",
                                  "highest", "negative", "fraction", "letters", "more places", "smallest step", "wrong digit",
                                  "missing digit", "extra digit", "as a number", "format", "decomposed", "text in a number"};
    return QString::fromLatin1(names[int(c)]);
}

// A field of the input row: what its value must be (the rule the import applies, mostly
// the shape of the column it is stored into) and what the input can carry there (the web
// table's own column, or any text: a workbook cell).
struct Field {
    enum Kind { Text, Whole, Fixed, Number };
    enum class Carrier { AnyText, Text, Integral, Real, Decimal };

    QString name;
    Kind kind = Text;
    int width = 0;                       // Text: characters the value may have
    long long lowest = 0, highest = 0;   // Whole: its range
    int precision = 0, scale = 0;        // Fixed: digits and places
    std::optional<Decimal> most;         // Fixed: a highest value below what its digits hold (a mark: 100)
    Must empty = Must::Either;           // what NULL or an empty text must come to
    bool makeEmpty = true;               // whether NULL or an empty text is made at all
    Must negative = Must::Store;         // Fixed: what its lowest (negative) value must come to
    bool kept = true;                    // the value is stored where it can be read back and compared
    QList<Change> skipped;               // changes not made for this field

    Carrier carrier = Carrier::AnyText;
    int carrierWidth = 0;                                 // Text carrier: characters it holds
    long long carrierLowest = 0, carrierHighest = 0;      // Integral carrier: its range
    int carrierPrecision = 0, carrierScale = 0;           // Decimal carrier

    // The carrier of a web column; nullptr: any text (a workbook cell).
    Field &carriedBy(const db::Column *source)
    {
        if (!source) {
            carrier = Carrier::AnyText;
            return *this;
        }
        switch (source->type) {
        case db::ColumnType::String:
        case db::ColumnType::CString:
            carrier = Carrier::Text;
            carrierWidth = source->textWidth();
            break;
        case db::ColumnType::Short: carrier = Carrier::Integral, carrierLowest = -32768, carrierHighest = 32767; break;
        case db::ColumnType::Byte: carrier = Carrier::Integral, carrierLowest = 0, carrierHighest = 255; break;
        case db::ColumnType::Long:
            carrier = Carrier::Integral, carrierLowest = std::numeric_limits<qint32>::min(), carrierHighest = std::numeric_limits<qint32>::max();
            break;
        case db::ColumnType::Real: carrier = Carrier::Real; break;
        case db::ColumnType::Decimal:
            carrier = Carrier::Decimal, carrierPrecision = source->precision, carrierScale = source->scale;
            break;
        default: carrier = Carrier::AnyText; break;
        }
        return *this;
    }

    static Field text(const QString &name, int width, const db::Column *source = nullptr)
    {
        Field f;
        f.name = name;
        f.kind = Text;
        f.width = width;
        return f.carriedBy(source);
    }
    static Field whole(const QString &name, long long lowest, long long highest, const db::Column *source = nullptr)
    {
        Field f;
        f.name = name;
        f.kind = Whole;
        f.lowest = lowest;
        f.highest = highest;
        return f.carriedBy(source);
    }
    static Field fixed(const QString &name, int precision, int scale, const db::Column *source = nullptr)
    {
        Field f;
        f.name = name;
        f.kind = Fixed;
        f.precision = precision;
        f.scale = scale;
        return f.carriedBy(source);
    }
    // An eleven-digit student number: NULL and empty refused.
    static Field number(const QString &name, const db::Column *source = nullptr)
    {
        Field f;
        f.name = name;
        f.kind = Number;
        f.width = 11;
        f.empty = Must::Refuse;
        return f.carriedBy(source);
    }
    // A field shaped as the column `target` declares it (a text's width, a whole number's
    // range by its type, a decimal's digits), carried by `source`.
    static Field of(const db::Column &target, const db::Column *source = nullptr)
    {
        switch (target.type) {
        case db::ColumnType::Short: return whole(target.name, -32768, 32767, source);
        case db::ColumnType::Byte: return whole(target.name, 0, 255, source);
        case db::ColumnType::Long: return whole(target.name, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), source);
        case db::ColumnType::Decimal: return fixed(target.name, target.precision, target.scale, source);
        default: return text(target.name, target.textWidth(), source);
        }
    }

    Field &required() { empty = Must::Refuse; return *this; }
    Field &withoutEmpty() { makeEmpty = false; return *this; }
    Field &atMost(const Decimal &value) { most = value; return *this; }
    Field &negativeMust(Must m) { negative = m; return *this; }
    Field &notKept() { kept = false; return *this; }
    Field &without(std::initializer_list<Change> changes) { skipped += QList<Change>(changes); return *this; }
    Field &onlyControls()
    {
        for (int c = int(Change::Longer); c <= int(Change::ExtraDigit); ++c)
            if (Change(c) != Change::Blanks)
                skipped << Change(c);
        skipped << Change::Decomposed << Change::TextInNumber;
        return *this;
    }

    bool carriesText() const { return carrier == Carrier::AnyText || carrier == Carrier::Text; }
    // Characters a text of the carrier may have (INT_MAX for any).
    int carriedWidth() const { return carrier == Carrier::Text ? carrierWidth : std::numeric_limits<int>::max(); }
};

// One generated row.
struct Mutant {
    quint32 seed = 0;
    int index = 0;              // the case, from 0
    QString field;              // the field changed
    Field::Kind kind = Field::Text;
    Change change = Change::Control;
    QString detail;             // what was done ("0A at 3")
    QVariant value;             // the value put in the field's place
    QString also;               // a stored form accepted besides the value (the good value without added blanks)
    Must must = Must::Either;
    bool kept = true;
    QVariantMap values;         // the whole row

    QString label() const
    {
        return QStringLiteral("seed %1, case %2: %3 %4%5 = \"%6\"")
            .arg(seed)
            .arg(index)
            .arg(field, changeName(change), detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')'),
                 shown(value));
    }
    // A value as a failure message shows it: control characters as <0A>, NULL as <NULL>.
    static QString shown(const QVariant &v)
    {
        if (!v.isValid() || v.isNull())
            return QStringLiteral("<NULL>");
        QString out;
        for (QChar c : v.toString())
            out += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c.category() == QChar::Other_Format
                           || c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph
                       ? QStringLiteral("<%1>").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper()
                       : QString(c);
        return out;
    }
};

class Mutations {
public:
    // `nul`: the input can carry a NUL character (SQLite can, PostgreSQL and a workbook
    // cannot); a web column on SQLite then also holds more than its width behind one.
    Mutations(quint32 seed, const QList<Field> &fields, bool nul = true)
        : m_seed(qEnvironmentVariableIsSet("OGRIS_MUTATION_SEED") ? quint32(qEnvironmentVariableIntValue("OGRIS_MUTATION_SEED")) : seed),
          m_random(m_seed), m_fields(fields), m_nul(nul)
    {
        for (int i = 0; i < m_fields.size(); ++i)
            for (Change c : changesOf(m_fields[i]))
                m_plan.append({i, c});
        shuffle();
    }

    quint32 seed() const { return m_seed; }
    // Every (field, change) the generator makes; the rows go through them all, in an order
    // of the seed, before any comes again.
    int planned() const { return int(m_plan.size()); }

    // The next row: `good` (every field's good value) with one field changed.
    Mutant next(const QVariantMap &good)
    {
        if (m_at == m_plan.size()) {
            shuffle();
            m_at = 0;
        }
        const auto [fieldIndex, change] = m_plan[m_at++];
        const Field &f = m_fields[fieldIndex];
        Mutant m;
        m.seed = m_seed;
        m.index = m_case++;
        m.field = f.name;
        m.kind = f.kind;
        m.change = change;
        m.kept = f.kept;
        m.values = good;
        make(f, good.value(f.name), m);
        m.values.insert(f.name, m.value);
        return m;
    }

    // The changes made of a field: those its kind knows that its carrier can hold.
    QList<Change> changesOf(const Field &f) const
    {
        QList<Change> out;
        const bool text = f.carriesText();
        const bool fractions = text || f.carrier == Field::Carrier::Real
                               || (f.carrier == Field::Carrier::Decimal && f.carrierScale > 0);
        switch (f.kind) {
        case Field::Text:
            out << Change::Control << Change::Format << Change::Widest << Change::Turkish << Change::Decomposed << Change::Blanks;
            if (f.carriedWidth() > f.width)
                out << Change::Longer;
            break;
        case Field::Number:
            out << Change::Control << Change::Format << Change::WrongDigit << Change::MissingDigit << Change::Blanks;
            if (f.carriedWidth() > 11)
                out << Change::ExtraDigit;
            if (f.carrier == Field::Carrier::AnyText)
                out << Change::AsNumber;
            break;
        case Field::Whole:
            out << Change::Lowest << Change::Highest;
            if (holds(f, f.lowest - 1))
                out << Change::Below;
            if (holds(f, f.highest + 1))
                out << Change::Above;
            if (f.carrier != Field::Carrier::Integral || f.carrierHighest > f.highest + 1)
                out << Change::Far;
            if (fractions)
                out << Change::Fraction;
            if (text)
                out << Change::Letters << Change::Control;
            else if (m_nul)
                out << Change::TextInNumber;
            break;
        case Field::Fixed: {
            out << Change::Highest << Change::Negative;
            if (f.scale > 0)
                out << Change::SmallestStep;
            const bool wider = f.carrier != Field::Carrier::Decimal
                               || f.carrierPrecision - f.carrierScale > f.precision - f.scale || f.most.has_value();
            if (wider)
                out << Change::Above;
            if (f.carrier != Field::Carrier::Decimal ? f.carrier != Field::Carrier::Integral : f.carrierScale > f.scale)
                out << Change::MorePlaces;
            if (text)
                out << Change::Letters << Change::Control;
            else if (m_nul)
                out << Change::TextInNumber;
            break;
        }
        }
        if (f.makeEmpty)
            out << Change::Empty;
        out.removeIf([&](Change c) { return f.skipped.contains(c); });
        return out;
    }

private:
    static bool holds(const Field &f, long long n)
    {
        return f.carrier != Field::Carrier::Integral || (n >= f.carrierLowest && n <= f.carrierHighest);
    }

    void shuffle()
    {
        for (qsizetype i = m_plan.size() - 1; i > 0; --i)
            std::swap(m_plan[i], m_plan[qsizetype(m_random.bounded(quint32(i + 1)))]);
    }
    int pick(int n) { return n <= 0 ? 0 : int(m_random.bounded(quint32(n))); }

    // A Turkish text of `n` characters: letters with a blank, an apostrophe or a point
    // inside now and then, never at either end.
    QString turkish(int n)
    {
        static const QString letters = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZabcçdefgğhıijklmnoöprsştuüvyzÂâÎîÛû");
        static const QString inside = QStringLiteral(" '.-");
        QString s;
        for (int i = 0; i < n; ++i)
            s += i > 0 && i < n - 1 && pick(6) == 0 ? inside[pick(int(inside.size()))] : letters[pick(int(letters.size()))];
        return s;
    }

    static QString hex(QChar c) { return QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper(); }

    QChar control()
    {
        static const char16_t all[] = {0x00, 0x0D, 0x0A, 0x09, 0x7F, 0x85, 0x1B, 0x01, 0x9F};
        const int first = m_nul ? 0 : 1;
        return QChar(all[first + pick(int(std::size(all)) - first)]);
    }

    QChar format()
    {
        static const char16_t all[] = {0x202E, 0x202D, 0x200B, 0x200F, 0x2066, 0xFEFF, 0x00AD, 0x2028, 0x2029};
        return QChar(all[pick(int(std::size(all)))]);
    }

    // A Turkish text of `n` letters whose dotted and marked capitals are written as a base
    // letter and a combining mark, as some systems send them; at most `units` characters so.
    QString decomposed(int n, int units, QString *composed)
    {
        static const QStringList plain = {QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("R"), QStringLiteral("E"), QStringLiteral("L")};
        static const QList<std::pair<QString, QString>> marked = {
            {QStringLiteral("İ"), QStringLiteral("I\u0307")}, {QStringLiteral("Ö"), QStringLiteral("O\u0308")},
            {QStringLiteral("Ü"), QStringLiteral("U\u0308")}, {QStringLiteral("Ç"), QStringLiteral("C\u0327")},
            {QStringLiteral("Ş"), QStringLiteral("S\u0327")}, {QStringLiteral("Ğ"), QStringLiteral("G\u0306")}};
        QString out;
        composed->clear();
        for (int i = 0; i < n; ++i) {
            const bool mark = out.size() + 2 <= units - (n - i - 1) && (i == 0 || pick(2) == 0);
            if (mark) {
                const auto &[one, two] = marked[pick(int(marked.size()))];
                *composed += one;
                out += two;
            } else {
                const QString &p = plain[pick(int(plain.size()))];
                *composed += p;
                out += p;
            }
        }
        return out;
    }

    // A number as the carrier holds it: a text, a whole number or a floating one.
    static QVariant numberValue(const Field &f, const QString &text)
    {
        switch (f.carrier) {
        case Field::Carrier::Integral: return QVariant(text.toLongLong());
        case Field::Carrier::Real: return QVariant(text.toDouble());
        default: return QVariant(text);
        }
    }
    static QVariant nullValue(const Field &f)
    {
        switch (f.carrier) {
        case Field::Carrier::Integral: return QVariant(QMetaType(QMetaType::LongLong));
        case Field::Carrier::Real: return QVariant(QMetaType(QMetaType::Double));
        default: return QVariant(QMetaType(QMetaType::QString));
        }
    }
    // 10^n - 10^-places as text: the highest value of `whole` digits and `places` places.
    static QString nines(int whole, int places)
    {
        QString s = whole > 0 ? QString(whole, QLatin1Char('9')) : QStringLiteral("0");
        if (places > 0)
            s += QLatin1Char('.') + QString(places, QLatin1Char('9'));
        return s;
    }

    void make(const Field &f, const QVariant &goodValue, Mutant &m)
    {
        const QString good = goodValue.isNull() ? QString() : goodValue.toString();
        const int room = std::min(f.kind == Field::Text ? f.width : std::numeric_limits<int>::max(), f.carriedWidth());
        switch (m.change) {
        case Change::Control: {
            const QChar c = control();
            QString v = good;
            const int at = pick(int(v.size()) + 1);
            if (c.isNull() && f.carrier == Field::Carrier::Text && pick(2) == 0) {
                // SQLite counts a text's length up to its first NUL: more than the column
                // holds can stand behind one.
                const int more = 1 + pick(f.carrierWidth + 1);
                v.insert(at, c + turkish(more));
                m.detail = QStringLiteral("00 and %1 more put at %2").arg(more).arg(at + 1);
            } else if (v.size() + 1 <= f.carriedWidth()) {
                v.insert(at, c);
                m.detail = QStringLiteral("%1 put at %2").arg(hex(c), QString::number(at + 1));
            } else {
                const int in = std::min<int>(at, int(v.size()) - 1);
                v[in] = c;
                m.detail = QStringLiteral("%1 in place of %2").arg(hex(c), QString::number(in + 1));
            }
            m.value = v;
            m.must = Must::Refuse;
            break;
        }
        case Change::Format: {
            QChar c = format();
            QString v = good;
            const int at = pick(int(v.size()) + 1);
            // A text bound as UTF-16 loses a U+FEFF at its start to SQLite, which takes it for
            // a byte-order mark: such a value never reaches the table.
            if (c.unicode() == 0xFEFF && std::min<int>(at, int(v.size()) - 1) <= 0)
                c = QChar(0x202E);
            if (v.size() + 1 <= f.carriedWidth()) {
                v.insert(at, c);
                m.detail = QStringLiteral("%1 put at %2").arg(hex(c), QString::number(at + 1));
            } else {
                const int in = std::min<int>(at, int(v.size()) - 1);
                v[in] = c;
                m.detail = QStringLiteral("%1 in place of %2").arg(hex(c), QString::number(in + 1));
            }
            m.value = v;
            m.must = Must::Refuse;
            break;
        }
        case Change::Decomposed: {
            // At least one letter decomposed, the text as given within the field's width too
            // (a run may copy it as it stands): room for one character more is needed.
            const int n = room - 1;
            if (n < 1) {
                m.value = turkish(std::max(room, 1));
                m.must = Must::Store;
                break;
            }
            QString composed;
            m.value = decomposed(1 + pick(n), room, &composed);
            m.also = composed;
            m.detail = composed;
            m.must = Must::Store;
            break;
        }
        case Change::TextInNumber:
            m.value = QStringLiteral("412,500");
            m.must = Must::Refuse;
            break;
        case Change::Longer:
            m.value = turkish(f.width + 1);
            m.detail = QString::number(f.width + 1);
            m.must = Must::Refuse;
            break;
        case Change::Widest:
            m.value = turkish(room);
            m.detail = QString::number(room);
            m.must = Must::Store;
            break;
        case Change::Turkish: {
            const int n = 1 + pick(room);
            m.value = turkish(n);
            m.must = Must::Store;
            break;
        }
        case Change::Empty:
            if (f.carriesText() && pick(2) == 0) {
                m.value = QString(QLatin1String(""));
                m.detail = QStringLiteral("empty text");
            } else {
                m.value = nullValue(f);
                m.detail = QStringLiteral("NULL");
            }
            m.must = f.empty;
            break;
        case Change::Blanks: {
            // Blanks the input can hold: before the value when it stays within its width;
            // after it, where the carrier keeps them (the database drops trailing blanks).
            const bool before = int(good.size()) + 1 <= room;
            const bool after = f.carrier == Field::Carrier::AnyText;
            if (before && (!after || pick(2) == 0)) {
                m.value = QLatin1Char(' ') + good;
                m.detail = QStringLiteral("before");
            } else if (after) {
                m.value = QStringLiteral("  ") + good + QStringLiteral("  ");
                m.detail = QStringLiteral("around");
            } else {
                m.value = good + QLatin1Char(' ');
                m.detail = QStringLiteral("after");
            }
            m.also = good;
            m.must = Must::Either;
            break;
        }
        case Change::Below:
            m.value = numberValue(f, QString::number(f.lowest - 1));
            m.must = Must::Refuse;
            break;
        case Change::Above:
            if (f.kind == Field::Fixed) {
                const Decimal step = Decimal::fromUnits(1, f.scale);
                const Decimal over = f.most ? *f.most + step : Decimal::fromString(nines(f.precision - f.scale, f.scale)) + step;
                m.value = numberValue(f, over.toString());
            } else {
                m.value = numberValue(f, QString::number(f.highest + 1));
            }
            m.must = Must::Refuse;
            break;
        case Change::Far:
            if (f.carrier == Field::Carrier::Integral)
                m.value = QVariant(f.carrierHighest);
            else if (f.carrier == Field::Carrier::Real)
                m.value = QVariant(pick(2) == 0 ? 1e20 : 4294967296.0 + f.highest);
            else
                m.value = pick(2) == 0 ? QStringLiteral("99999999999999999999") : QString::number(4294967296LL + f.highest);
            m.must = Must::Refuse;
            break;
        case Change::Lowest:
            m.value = numberValue(f, QString::number(f.lowest));
            m.must = Must::Store;
            break;
        case Change::Highest: {
            QString v = f.kind == Field::Whole ? QString::number(f.highest) : f.most ? f.most->toString() : nines(f.precision - f.scale, f.scale);
            if (f.kind == Field::Fixed && f.carrier == Field::Carrier::Decimal && !f.most)
                v = nines(std::min(f.precision - f.scale, f.carrierPrecision - f.carrierScale), std::min(f.scale, f.carrierScale));
            m.value = numberValue(f, v);
            m.must = Must::Store;
            break;
        }
        case Change::Negative: {
            const int whole = f.carrier == Field::Carrier::Decimal ? std::min(f.precision - f.scale, f.carrierPrecision - f.carrierScale)
                                                                   : f.precision - f.scale;
            const int places = f.carrier == Field::Carrier::Decimal ? std::min(f.scale, f.carrierScale) : f.scale;
            m.value = numberValue(f, QLatin1Char('-') + nines(whole, places));
            m.must = f.negative;
            break;
        }
        case Change::Fraction: {
            const long long from = std::max<long long>(f.lowest, -1000000), to = std::min<long long>(f.highest, 1000000);
            const long long n = from + pick(int(std::max<long long>(1, to - from)));
            m.value = numberValue(f, QString::number(n) + (pick(2) == 0 ? QStringLiteral(".5") : QStringLiteral(".25")));
            m.must = Must::Refuse;
            break;
        }
        case Change::Letters: {
            static const QStringList letters = {QStringLiteral("1A"), QStringLiteral("I0"), QStringLiteral("O"), QStringLiteral("½"),
                                                QStringLiteral("1e2"), QStringLiteral("٣"), QStringLiteral("--1"), QStringLiteral("0x1F")};
            m.value = letters[pick(int(letters.size()))];
            m.must = Must::Refuse;
            break;
        }
        case Change::MorePlaces: {
            // One place more than kept, the last place not zero: "12.345" for two places.
            QString v = QString::number(1 + pick(9));
            v += QLatin1Char('.');
            for (int i = 0; i < f.scale; ++i)
                v += QChar(u'0' + pick(10));
            v += QChar(u'1' + pick(9));
            m.value = numberValue(f, v);
            m.must = Must::Refuse;
            break;
        }
        case Change::SmallestStep:
            m.value = numberValue(f, Decimal::fromUnits(1, f.scale).toString());
            m.must = Must::Store;
            break;
        case Change::WrongDigit: {
            static const QStringList wrong = {QStringLiteral("O"), QStringLiteral("l"), QStringLiteral("A"), QStringLiteral(" "),
                                              QStringLiteral("٣"), QStringLiteral("３"), QStringLiteral("-"), QStringLiteral("'")};
            QString v = good;
            const int at = pick(int(v.size()));
            const QString w = wrong[pick(int(wrong.size()))];
            v.replace(at, 1, w);
            m.detail = QStringLiteral("%1. digit").arg(at + 1);
            m.value = v;
            m.must = Must::Refuse;
            break;
        }
        case Change::MissingDigit: {
            QString v = good;
            const int at = pick(int(v.size()));
            v.remove(at, 1);
            m.detail = QStringLiteral("%1. digit").arg(at + 1);
            m.value = v;
            m.must = Must::Refuse;
            break;
        }
        case Change::AsNumber:
            m.value = QVariant(good.toDouble());
            m.must = Must::Store;
            break;
        case Change::ExtraDigit: {
            QString v = good;
            const int at = pick(int(v.size()) + 1);
            v.insert(at, QChar(u'0' + pick(10)));
            m.detail = QStringLiteral("at %1").arg(at + 1);
            m.value = v;
            m.must = Must::Refuse;
            break;
        }
        }
    }

    quint32 m_seed;
    QRandomGenerator m_random;
    QList<Field> m_fields;
    bool m_nul;
    QList<std::pair<int, Change>> m_plan;
    qsizetype m_at = 0;
    int m_case = 0;
};

// The faults of one run over generated rows, each line starting with the row's seed and
// case. `refusals`: the run's list of refused rows. `named(m)`: how a refusal of `m` begins
// (its row or number and the changed field, "12. satır, 3. sütun (OGRADI)"). `stored(m)`:
// nothing when nothing of the row was stored, else the stored value of the changed field as
// text (the changed field of a row whose value is not kept: anything). Checked: a row that
// must be refused is refused and one that must be stored is stored; no row is both refused
// and stored, nor lost without a word; a stored value reads back exactly as given (a text
// without its trailing blanks, which the database does not keep; a number as a number;
// NULL as nothing); no
// refusal names a row that was not refused or names it twice.
inline QStringList judge(const QList<Mutant> &rows, QStringList refusals, const std::function<QString(const Mutant &)> &named,
                         const std::function<std::optional<QString>(const Mutant &)> &stored)
{
    QStringList faults;
    const auto sameValue = [](const Mutant &m, const QString &got) {
        if (!m.value.isValid() || m.value.isNull())
            return rtrim(got).isEmpty(); // NULL reads back as nothing
        const QString given = m.value.toString();
        if (m.kind == Field::Whole || m.kind == Field::Fixed) {
            bool ok1 = false, ok2 = false;
            const QString number = m.value.metaType().id() == QMetaType::Double ? QString::number(m.value.toDouble(), 'g', 15) : given;
            const Decimal a = Decimal::fromString(number, &ok1), b = Decimal::fromString(got, &ok2);
            if (ok1 && ok2)
                return a == b;
            return rtrim(number.trimmed()) == rtrim(got.trimmed());
        }
        return rtrim(given) == rtrim(got) || (!m.also.isNull() && rtrim(m.also) == rtrim(got));
    };
    for (const Mutant &m : rows) {
        const QString start = named(m);
        const qsizetype at = std::find_if(refusals.cbegin(), refusals.cend(), [&](const QString &l) { return l.startsWith(start); }) - refusals.cbegin();
        const bool refused = at < refusals.size();
        const QString line = refused ? refusals.takeAt(at) : QString();
        const std::optional<QString> kept = stored(m);
        if (refused && kept)
            faults << m.label() + QStringLiteral(": refused (") + line + QStringLiteral(") and yet stored as \"") + *kept + QLatin1Char('"');
        else if (!refused && !kept)
            faults << m.label() + QStringLiteral(": neither stored nor refused as \"") + start + QStringLiteral("…\"");
        else if (m.must == Must::Refuse && kept)
            faults << m.label() + QStringLiteral(": not refused, stored as \"") + Mutant::shown(*kept) + QLatin1Char('"');
        else if (m.must == Must::Store && refused)
            faults << m.label() + QStringLiteral(": refused: ") + line;
        else if (kept && m.kept && !sameValue(m, *kept))
            faults << m.label() + QStringLiteral(": stored as \"") + Mutant::shown(*kept) + QLatin1Char('"');
    }
    for (const QString &line : std::as_const(refusals))
        faults << QStringLiteral("seed %1: a refusal of no generated row, or of one refused twice: %2").arg(rows.isEmpty() ? 0 : rows.first().seed).arg(line);
    return faults;
}

} // namespace ogris::testkit
