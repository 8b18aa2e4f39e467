/*
 * Turns what is typed into form fields into values a database column can hold, and words the
 * refusals. A column or a caller gives an EntryRule; setUpEntry() puts it on a line edit as
 * validator, maximum length and width, and adds an EntryWatch for the notices. The validator
 * refuses some keys at once and marks other texts Intermediate, which stay visible but are no
 * value. typedRefusal() and readTyped() then judge and convert the finished text. What is known of
 * an entry lives in its validator and in its "ogris" properties, which entryRule(), entryPrompt()
 * and typedBeyond() read back.
 */
#include "entries.h"
#include "entrychecks.h"

#include "db/decimal.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace ogris::engine {

namespace {

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Format characters, such as a zero-width joiner or a byte order mark, cannot be seen in a field
// and are treated like control characters. A tab is a control character and goes too. With
// keepLineBreaks the line feed alone is spared, not the Unicode line and paragraph separators.
bool isControl(QChar c, bool keepLineBreaks)
{
    if (keepLineBreaks && c == QLatin1Char('\n'))
        return false;
    const QChar::Category cat = c.category();
    return cat == QChar::Other_Control || cat == QChar::Other_Format || c == QChar::LineSeparator
           || c == QChar::ParagraphSeparator;
}

// The Turkish capitals, whose average width is the width of one character of a name.
const QString &capitalSample()
{
    static const QString s = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    return s;
}

// Digits of the integer part a number rule takes.
int integerDigits(const EntryRule &r)
{
    // The rule's length counts the sign and the point. Length 8 with 2 decimals and no sign leaves
    // 8 - 3 = 5 digits; the result is at least 1.
    int n = r.length - (r.sign ? 1 : 0);
    if (r.kind == EntryRule::Decimal && r.decimals > 0)
        n -= r.decimals + 1;
    return std::max(n, 1);
}

// The key a code or a number keeps beyond its length when its entry says so (keepExtraKey).
int typedBeyond(const EntryRule &r, const QObject *entry)
{
    // One extra place or none. The property is read from the entry at each call, so setting it
    // later takes effect without a new validator.
    return entry && entry->property("ogrisExtraKey").toBool() && r.length > 0 && (r.kind == EntryRule::Digits || r.kind == EntryRule::Integer || r.kind == EntryRule::Decimal) ? 1 : 0;
}

} // namespace

// ------------------------------------------------------------------ rules

EntryRule ruleFor(const db::Column &col, int digits, int width)
{
    // A digits or width of 0 means the caller sets no limit, and the size of the column counts.
    EntryRule r;
    switch (col.type) {
    case db::ColumnType::Short:
    case db::ColumnType::Long:
    case db::ColumnType::Byte:
        r.kind = EntryRule::Integer;
        // The defaults are the digits of the largest values: 32767 has 5, 255 has 3, 2147483647
        // has 10. A number of that many digits can still be out of range, which readTyped()
        // checks.
        r.length = digits > 0 ? digits : (col.type == db::ColumnType::Short ? 5 : col.type == db::ColumnType::Byte ? 3 : 10);
        break;
    case db::ColumnType::Decimal: {
        r.decimals = col.scale;
        const int whole = std::max(col.precision - col.scale, 1);
        if (col.scale == 0) {
            r.kind = EntryRule::Integer;
            r.length = digits > 0 ? std::min(digits, whole) : whole;
        } else {
            r.kind = EntryRule::Decimal;
            // The point takes a place too: precision 7 and scale 2 give 5 + 1 + 2 = 8 characters,
            // and with digits at 3 it is 3 + 1 + 2 = 6.
            r.length = (digits > 0 ? std::min(digits, whole) : whole) + 1 + col.scale;
        }
        break;
    }
    case db::ColumnType::Real:
        r.kind = EntryRule::Decimal;
        r.decimals = 6;
        // Six decimals and the point take 7 of the 16 places, which leaves 9 for the rest.
        r.length = 16;
        break;
    case db::ColumnType::Date:
        return dateRule();
    default: {
        const int holds = col.isText() ? col.textWidth() : 0;
        if (digits > 0) {
            r.kind = EntryRule::Digits;
            r.length = holds > 0 ? std::min(digits, holds) : digits;
        } else {
            r.kind = EntryRule::Text;
            // The narrower limit wins: a width of 30 on a column of 20 gives 20. A length of 0 is
            // no limit.
            r.length = width > 0 && (holds <= 0 || width < holds) ? width : holds;
        }
        break;
    }
    }
    return r;
}

EntryRule digitsRule(int n)
{
    EntryRule r;
    r.kind = EntryRule::Digits;
    r.length = n;
    return r;
}

EntryRule textRule(int n, bool capitals)
{
    // With n at 0 the text has no limit; entryRule() uses that for an entry without a rule.
    EntryRule r;
    r.length = n;
    r.capitals = capitals;
    return r;
}

EntryRule dateRule()
{
    EntryRule r;
    r.kind = EntryRule::Date;
    r.length = 10;
    return r;
}

// ------------------------------------------------------------------ texts

QString withoutControls(const QString &text, bool keepLineBreaks)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // The carriage return of a pair is dropped and its line feed is added in the next round; a
        // lone carriage return becomes a line feed. Without keepLineBreaks both go as control
        // characters.
        if (keepLineBreaks && c == QLatin1Char('\r')) {
            // A Windows line break counts as one.
            if (i + 1 >= text.size() || text.at(i + 1) != QLatin1Char('\n'))
                out += QLatin1Char('\n');
            continue;
        }
        if (!isControl(c, keepLineBreaks))
            out += c;
    }
    return out;
}

QString turkishUpper(const QString &text)
{
    static const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    return tr.toUpper(text);
}

QString dateTyping(const QString &text)
{
    // Cuts day and month to two digits and pushes the surplus into the next part, so a date typed
    // without separators falls into place: "15092011" gives "15" and "092011", then "15", "09" and
    // "2011". The list can grow inside the loop, so its size is asked again each round. The year
    // is left at whatever length it has; the validator limits it.
    QString t = text;
    t.replace(QLatin1Char('.'), QLatin1Char('/')).replace(QLatin1Char('-'), QLatin1Char('/'));
    QStringList parts = t.split(QLatin1Char('/'));
    for (int i = 0; i < 2 && i < parts.size(); ++i) {
        if (parts[i].size() <= 2)
            continue;
        const QString over = parts[i].mid(2);
        parts[i].truncate(2);
        if (i + 1 < parts.size())
            parts[i + 1].prepend(over);
        else
            parts << over;
    }
    return parts.join(QLatin1Char('/'));
}

DateFault dateFault(const QString &text)
{
    // The pattern wants slashes, so callers pass the text through dateTyping() first. A text of
    // another shape is Form; "31/02/2011" has the right shape but is NoSuchDay, and the two lead
    // to different messages.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    if (!m.hasMatch())
        return DateFault::Form;
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt()).isValid() ? DateFault::None : DateFault::NoSuchDay;
}

QDate parseDate(const QString &text)
{
    // An empty or unfinished text gives an invalid QDate. The year needs four digits, so "1.9.11"
    // is no date while "1.9.2011" is one.
    const QString t = dateTyping(text.trimmed());
    if (dateFault(t) != DateFault::None)
        return {};
    const QStringList parts = t.split(QLatin1Char('/'));
    return QDate(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

// Day and month get two digits, so a date typed as 1/9/2011 comes back as 01/09/2011; an invalid
// date gives an empty text.
QString dateText(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// ------------------------------------------------------------------ validator

EntryValidator::EntryValidator(const EntryRule &rule, QObject *parent) : QValidator(parent), m_rule(rule) {}

// Invalid makes the line edit drop the key and report it through inputRejected(); Intermediate
// lets the text stand without being a value yet. The text may be rewritten on the way, so whoever
// adds another rewriting has to move the cursor position along with it.
QValidator::State EntryValidator::validate(QString &input, int &pos) const
{
    // Control characters go; the cursor keeps its place among what stays.
    int kept = 0;
    for (int i = 0; i < pos && i < input.size(); ++i)
        if (!isControl(input.at(i), false))
            ++kept;
    QString s = withoutControls(input);
    pos = kept;

    const EntryRule &r = m_rule;
    const int beyond = typedBeyond(r, parent());
    State state = Acceptable;
    switch (r.kind) {
    case EntryRule::Text:
        break; // capitals are made as the user types (see setUpEntry)
    case EntryRule::Digits:
        for (QChar c : std::as_const(s))
            if (!isAsciiDigit(c))
                return Invalid;
        break;
    case EntryRule::Integer:
    case EntryRule::Decimal: {
        qsizetype i = 0;
        if (r.sign && i < s.size() && s.at(i) == QLatin1Char('-'))
            ++i;
        int whole = 0, fraction = 0;
        bool point = false;
        for (; i < s.size(); ++i) {
            const QChar c = s.at(i);
            if (isAsciiDigit(c)) {
                (point ? fraction : whole)++;
            } else if (r.kind == EntryRule::Decimal && r.decimals > 0 && !point
                       && (c == QLatin1Char('.') || c == QLatin1Char(','))) {
                point = true;
            } else {
                return Invalid;
            }
        }
        // Counting the two sides apart catches what the length alone lets through: with length 8
        // and 2 decimals, "1234567" is short enough but has 7 digits where 5 are allowed.
        if (whole > integerDigits(r) + beyond || fraction > r.decimals)
            return Invalid;
        if (whole > integerDigits(r))
            state = Intermediate;
        // A lone minus is the start of a number and no value.
        if (s == QLatin1String("-"))
            state = Intermediate;
        break;
    }
    case EntryRule::Date: {
        // Anything but digits and separators stays as typed and is refused when the form
        // is saved, with the date message: a typed date is never dropped unseen.
        const auto separator = [](QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('-'); };
        if (std::any_of(s.begin(), s.end(), [&](QChar c) { return !isAsciiDigit(c) && !separator(c); })) {
            state = Intermediate;
            break;
        }
        // A point or a dash between the parts is the office's way of writing the separator.
        for (QChar &c : s)
            if (separator(c))
                c = QLatin1Char('/');
        // The cursor is remembered as the number of digits before it, because dateTyping() inserts
        // slashes but keeps the digits in their order.
        int digitsBefore = 0;
        for (int i = 0; i < s.size() && i < pos; ++i)
            if (isAsciiDigit(s.at(i)))
                ++digitsBefore;
        const QString typed = dateTyping(s);
        const QStringList parts = typed.split(QLatin1Char('/'));
        // A third separator or a fifth digit in the year is refused at the key.
        if (parts.size() > 3 || (parts.size() == 3 && parts[2].size() > 4) || typed.size() > 10)
            return Invalid;
        if (typed != s) {
            // The cursor stays behind the same digit.
            int p = 0, seen = 0;
            while (p < typed.size() && seen < digitsBefore) {
                if (isAsciiDigit(typed.at(p)))
                    ++seen;
                ++p;
            }
            // A cursor at the end of a part steps over the slash that follows: "1509" with the
            // cursor behind the 5 becomes "15/09" with the cursor before the 0.
            if (seen == digitsBefore && p < typed.size() && typed.at(p) == QLatin1Char('/') && digitsBefore > 0
                && p + 1 < typed.size())
                ++p;
            // With every digit before it the cursor goes to the end, so that typing continues
            // there: "150" becomes "15/0" with the cursor last.
            if (digitsBefore == std::count_if(typed.begin(), typed.end(), isAsciiDigit))
                p = int(typed.size());
            pos = p;
            s = typed;
        }
        // An empty date is Acceptable here; whether a field may stay empty is not the validator's
        // question.
        if (!s.isEmpty() && !parseDate(s).isValid())
            state = Intermediate;
        break;
    }
    }
    // Bounds whatever got this far, including a date with foreign characters, which left the
    // switch without any check of its length.
    if (r.length > 0 && s.size() > r.length + beyond)
        return Invalid;
    // Reached with the extra key alone: the code stays visible one character too long and cannot
    // pass as a value.
    if (r.length > 0 && s.size() > r.length)
        state = Intermediate;
    input = s;
    pos = std::clamp(pos, 0, int(s.size()));
    return state;
}

// ------------------------------------------------------------------ marks

namespace {

// The digits a mark entry keeps of a number typed beyond its range: one more than the
// highest mark has, so that "1000" is seen as typed, never cut to "100".
constexpr int markTypedDigits = 4;

// A mark: a whole number up to 100, or a result code (the beginning of one while it is typed).
// A number beyond 100 is kept as typed and is no value: the entry says so when it is left
// and the save refuses it, naming the field. A key dropped here would leave another mark
// ("150" becoming 15) for the save to store.
class MarkValidator : public EntryValidator {
public:
    // The base rule is a text of three, so entryRule() does not tell a mark from a short text;
    // code that must know asks for this class with dynamic_cast.
    MarkValidator(const QStringList &codes, QObject *parent) : EntryValidator(textRule(3), parent), m_codes(codes) {}
    const QStringList &codes() const { return m_codes; }
    State validate(QString &input, int &pos) const override
    {
        QString s = turkishUpper(withoutControls(input).trimmed());
        State state = Acceptable;
        // Digits alone make a number; anything else has to be a code or the beginning of one.
        const bool number = !s.isEmpty() && std::all_of(s.begin(), s.end(), isAsciiDigit);
        if (s.size() > (number ? markTypedDigits : 3))
            return Invalid;
        if (!s.isEmpty()) {
            if (number) {
                // Four digits are no mark whatever their value, so "0100" is Intermediate as well.
                if (s.size() > 3 || s.toInt() > 100)
                    state = Intermediate;
            } else if (!m_codes.contains(s)) {
                // With "FF" as the one code, "F" stays as Intermediate while "G" is refused at the
                // key.
                if (!std::any_of(m_codes.begin(), m_codes.end(), [&](const QString &w) { return w.startsWith(s); }))
                    return Invalid;
                state = Intermediate; // the beginning of a code
            }
        }
        input = s;
        pos = std::clamp(pos, 0, int(s.size()));
        return state;
    }

private:
    QStringList m_codes;
};

NoticeSink &noticeSink()
{
    // Built at the first call and shared by notice() and setNoticeSink().
    static NoticeSink sink;
    return sink;
}

} // namespace

// A sink, once set, replaces both the beep and the tooltip, and setting an empty one brings them
// back. Without a sink, a null or invisible widget gets the beep alone.
void notice(QWidget *at, const QString &text)
{
    if (noticeSink()) {
        noticeSink()(at, text);
        return;
    }
    QApplication::beep();
    if (at && at->isVisible())
        QToolTip::showText(at->mapToGlobal(QPoint(0, at->height())), text, at);
}

void setNoticeSink(NoticeSink sink) { noticeSink() = std::move(sink); }

// ------------------------------------------------------------------ widths and set-up

int entryWidth(const QLineEdit *e, const EntryRule &rule)
{
    // A QLineEdit makes its size hint for 17 letters x; taking those off leaves the frame and
    // margins, which depend on the style.
    const QFontMetrics fm = e->fontMetrics();
    // The frame and margins of the entry, as its own size hint counts them.
    const int chrome = e->sizeHint().width() - fm.horizontalAdvance(QLatin1Char('x')) * 17;
    int text = 0;
    switch (rule.kind) {
    case EntryRule::Text: {
        // An average times the length, so a text of many wide letters can still be wider than its
        // field and scroll.
        const qreal per = qreal(fm.horizontalAdvance(capitalSample())) / capitalSample().size();
        text = int(std::ceil(per * std::max(rule.length, 1)));
        break;
    }
    case EntryRule::Date:
        text = fm.horizontalAdvance(QStringLiteral("00/00/0000"));
        break;
    default: {
        QString sample(std::max(rule.length, 1), QLatin1Char('0'));
        // The length already counts the point, so it replaces a zero of the sample instead of
        // being added to it.
        if (rule.kind == EntryRule::Decimal && rule.decimals > 0)
            sample[0] = QLatin1Char('.');
        if (rule.sign)
            sample[0] = QLatin1Char('-');
        text = fm.horizontalAdvance(sample);
        break;
    }
    }
    return text + chrome + 4; // and room for the cursor
}

int maxEntryWidth()
{
    // Room for a prompt beside the entry in a window on the screen.
    const QScreen *s = QGuiApplication::primaryScreen();
    const int screen = s ? s->availableGeometry().width() : 1280;
    // A screen 1920 wide gives min(1500, 860) = 860 and one 1024 wide gives 604; below 660 the
    // floor of 240 holds.
    return std::max(240, std::min(screen - 420, 860));
}

namespace {

// What the user types or pastes becomes Turkish capitals; a value the program shows stays
// as it is stored.
void typeInCapitals(QLineEdit *e)
{
    // The property keeps a second call from connecting the conversion twice.
    if (e->property("ogrisCapitals").toBool())
        return;
    e->setProperty("ogrisCapitals", true);
    // textEdited() is sent for the user's changes but not for setText(), so neither the setText()
    // below nor a value loaded by the program comes through here.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &text) {
        const QString up = turkishUpper(text);
        if (up == text)
            return;
        // The part before the cursor is converted by itself because capitals can take more
        // characters than the letters they replace, as when ß becomes SS. The cut to the maximum
        // length has the same reason.
        const int pos = int(turkishUpper(text.left(e->cursorPosition())).size());
        e->setText(up.left(e->maxLength()));
        e->setCursorPosition(std::min(pos, int(e->text().size())));
    });
}

} // namespace

namespace {

// An entry's notes: a key refused, and an entry left holding what is no value of its rule.
class EntryWatch : public QObject {
public:
    // The entry is the parent and destroys the watch with itself, so the plain pointer to it holds
    // for the watch's life.
    explicit EntryWatch(QLineEdit *e) : QObject(e), m_e(e)
    {
        e->installEventFilter(this);
        QObject::connect(e, &QLineEdit::inputRejected, this, [this] {
            // A text or a code of digits that is full says how much it holds; a number or a
            // mark what it takes.
            const EntryRule::Kind kind = entryRule(m_e).kind;
            // Rule and validator are read at the moment of refusal, so a rule set later is the one
            // reported. A mark is told apart because its base rule looks like a text of three and
            // would give the wrong message.
            const bool mark = dynamic_cast<const MarkValidator *>(m_e->validator()) != nullptr;
            const int holds = entryRule(m_e).length;
            const bool full = !mark && (kind == EntryRule::Text || kind == EntryRule::Digits) && holds > 0 && m_e->text().size() >= holds;
            notice(m_e, full ? textMessage(entryPrompt(m_e), holds) : refusalMessage(m_e));
        });
        // A date is shown as dd/MM/yyyy once the entry is left.
        QObject::connect(e, &QLineEdit::editingFinished, this, [this] {
            if (entryRule(m_e).kind != EntryRule::Date)
                return;
            const QDate d = parseDate(m_e->text());
            if (d.isValid() && dateText(d) != m_e->text())
                m_e->setText(dateText(d));
        });
    }

    // Runs before the line edit handles the event itself, and returns false so that it still does.
    bool eventFilter(QObject *watched, QEvent *ev) override
    {
        if (watched == m_e && ev->type() == QEvent::FocusOut) {
            const Qt::FocusReason why = static_cast<QFocusEvent *>(ev)->reason();
            // Another window in front (a message of the save) or a menu is no leaving.
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason && !m_e->isReadOnly()
                && !m_e->text().trimmed().isEmpty() && m_e->validator()) {
                QString t = m_e->text();
                // validate() rewrites its arguments, so it works on copies and the field keeps
                // what was typed.
                int pos = int(t.size());
                if (m_e->validator()->validate(t, pos) != QValidator::Acceptable)
                    notice(m_e, refusalMessage(m_e));
            }
        }
        return false;
    }

private:
    QLineEdit *m_e;
};

} // namespace

// Can be called again on the same entry with another rule: the validator is replaced, and the
// properties keep the capitals connection and the watch from being doubled.
void setUpEntry(QLineEdit *e, const EntryRule &rule)
{
    if (rule.capitals && rule.kind == EntryRule::Text)
        typeInCapitals(e);
    // The maximum length stops a key even if the validator would take it, so the extra key needs
    // its place here too. 32767 is the default of QLineEdit.
    e->setMaxLength(rule.length > 0 ? rule.length + typedBeyond(rule, e) : 32767);
    // A validator is deleted here if the entry is its parent; one that belongs to another object
    // is merely replaced.
    if (QValidator *old = const_cast<QValidator *>(e->validator()); old && old->parent() == e)
        old->deleteLater();
    e->setValidator(new EntryValidator(rule, e));
    if (!e->property("ogrisWatched").toBool()) {
        e->setProperty("ogrisWatched", true);
        new EntryWatch(e);
    }
    // A text without a limit has no width of its own and is left to the layout. A limited text
    // gets a minimum and may grow; the other kinds get the same minimum and maximum and so stay
    // fixed.
    const int w = std::min(entryWidth(e, rule), maxEntryWidth());
    if (rule.kind == EntryRule::Text && rule.length <= 0)
        return;
    e->setMinimumWidth(w);
    if (rule.kind != EntryRule::Text)
        e->setMaximumWidth(w);
    if (rule.kind == EntryRule::Integer || rule.kind == EntryRule::Decimal)
        e->setAlignment(Qt::AlignRight);
}

QLineEdit *newEntry(QWidget *parent, const QString &name, const EntryRule &rule, const QString &help)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    setUpEntry(e, rule);
    if (rule.kind == EntryRule::Date)
        e->setPlaceholderText(QStringLiteral("gg/aa/yyyy"));
    if (!help.isEmpty()) {
        e->setToolTip(help);
        e->setStatusTip(help);
    }
    return e;
}

void capitalsAsTyped(QLineEdit *e) { typeInCapitals(e); }

void keepExtraKey(QLineEdit *e)
{
    // Works before or after setUpEntry(), since both the length set there and each validation read
    // the property. With a code of 11 digits the twelfth then stays in view and typedRefusal()
    // refuses it, where a dropped key would leave a code that looks right. An entry without a rule
    // has length 0 and keeps its maximum.
    e->setProperty("ogrisExtraKey", true);
    const EntryRule rule = entryRule(e);
    if (rule.length > 0)
        e->setMaxLength(rule.length + typedBeyond(rule, e));
}

void setUpMarkEntry(QLineEdit *e, const QStringList &codes)
{
    // Brings the width and the watch, but also a plain validator and a maximum length of 3, so the
    // mark's own validator and length have to be set after it.
    setUpEntry(e, textRule(3));
    if (QValidator *old = const_cast<QValidator *>(e->validator()); old && old->parent() == e)
        old->deleteLater();
    e->setValidator(new MarkValidator(codes, e));
    e->setMaxLength(markTypedDigits);
}

QLineEdit *newMarkEntry(QWidget *parent, const QString &name, const QStringList &codes)
{
    QLineEdit *e = newEntry(parent, name, textRule(3));
    setUpMarkEntry(e, codes);
    return e;
}

// ------------------------------------------------------------------ reading

Typed readTyped(const db::Column &col, const QString &text)
{
    // Callers must look at ok before they use value: a refused number carries 0 and a refused date
    // an invalid QDate, the same as an empty field. The empty flag tells a blank from a typed 0.
    Typed out;
    const QString t = withoutControls(text).trimmed();
    out.empty = t.isEmpty();
    if (col.isInteger()) {
        if (out.empty) {
            out.value = 0;
            return out;
        }
        static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
        bool ok = re.match(t).hasMatch();
        // toLongLong() clears ok on overflow, so a number of twenty nines is refused and does not
        // wrap around.
        const long long v = ok ? t.toLongLong(&ok) : 0;
        const long long hi = col.type == db::ColumnType::Short  ? 32767
                             : col.type == db::ColumnType::Byte ? 255
                                                                : std::numeric_limits<qint32>::max();
        // -hi - 1 is the lower end of a signed type, -32768 for Short; a Byte starts at 0.
        const long long lo = col.type == db::ColumnType::Byte ? 0 : -hi - 1;
        out.ok = ok && v >= lo && v <= hi;
        out.value = out.ok ? QVariant(v) : QVariant(0);
        return out;
    }
    if (col.type == db::ColumnType::Decimal || col.type == db::ColumnType::Real) {
        if (out.empty) {
            out.value = QVariant::fromValue(Decimal());
            return out;
        }
        bool ok = false;
        const Decimal d = Decimal::fromString(t, &ok);
        if (ok && col.type == db::ColumnType::Decimal && col.precision > 0) {
            // No more digits than the column holds on either side of the point.
            const qsizetype point = std::max(t.indexOf(QLatin1Char('.')), t.indexOf(QLatin1Char(',')));
            QString intPart = point >= 0 ? t.left(point) : t;
            intPart.remove(QLatin1Char('-')).remove(QLatin1Char('+'));
            const QString fracPart = point >= 0 ? t.mid(point + 1) : QString();
            QString digits = intPart;
            // Zeros that add nothing to the value are not counted. With precision 5 and scale 2,
            // "007.500" counts as "7" and "5" and fits; "1234.5" has 4 digits where 3 fit; "1.255"
            // has 3 decimals and is refused, not rounded.
            while (digits.size() > 1 && digits.front() == QLatin1Char('0'))
                digits.remove(0, 1);
            QString frac = fracPart;
            while (!frac.isEmpty() && frac.back() == QLatin1Char('0'))
                frac.chop(1);
            // At least one digit is allowed before the point, so that "0.25" fits a column whose
            // precision equals its scale.
            ok = digits.size() <= std::max(col.precision - col.scale, 1) && frac.size() <= col.scale;
        }
        out.ok = ok;
        out.value = QVariant::fromValue(ok ? d : Decimal());
        return out;
    }
    if (col.type == db::ColumnType::Date) {
        const QDate d = out.empty ? QDate() : parseDate(t);
        out.ok = out.empty || d.isValid();
        out.value = d;
        return out;
    }
    // Starts again from the untrimmed text: leading blanks are kept and trailing ones go. A text
    // too long for the column comes back whole with ok false, so nothing is cut unseen.
    QString s = withoutControls(text);
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    out.ok = !col.isText() || col.size <= 0 || s.size() <= col.textWidth();
    out.value = s;
    return out;
}

bool typedFits(const EntryRule &rule, const QString &text)
{
    QString s = text;
    int pos = int(s.size());
    // Without a parent the validator grants no extra key, so a code kept one digit too long in its
    // entry fails here.
    EntryValidator v(rule, nullptr);
    const QValidator::State st = v.validate(s, pos);
    // A date is judged by parseDate() and not by the validator's state, and a blank one fits.
    if (rule.kind == EntryRule::Date)
        return text.trimmed().isEmpty() || parseDate(text).isValid();
    // A text the validator had to rewrite, for instance by taking out a control character, does
    // not count as fitting.
    return st == QValidator::Acceptable && s == text;
}

QString typedRefusal(const QLineEdit *e)
{
    // A mark has to go to its own validator: by its base rule, a text of three, "150" would fit.
    // An empty result means there is nothing to refuse.
    if (e->validator() && dynamic_cast<const MarkValidator *>(e->validator())) {
        QString t = e->text();
        int pos = int(t.size());
        return e->validator()->validate(t, pos) == QValidator::Acceptable && t == e->text() ? QString() : refusalMessage(e);
    }
    return typedFits(entryRule(e), e->text()) ? QString() : refusalMessage(e);
}

EntryRule entryRule(const QLineEdit *e)
{
    if (const auto *v = dynamic_cast<const EntryValidator *>(e->validator()))
        return v->rule();
    // An entry with no validator, or with one of another class, reads as a text without limit, so
    // callers get a usable rule in every case.
    return textRule(0);
}

namespace {

QString promptText(QString t)
{
    // Takes off the mnemonic sign, a colon, leader dots and leading stars: "*&Adı ....:" gives
    // "Adı".
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':')) || t.endsWith(QLatin1Char(' ')) || t.endsWith(QLatin1Char('.')))
        t.chop(1);
    while (t.startsWith(QLatin1Char('*')))
        t.remove(0, 1);
    return t.trimmed();
}

// The text of a label, or of the option or box that stands for one ("Öğrenci No ....").
QString labelText(QLayoutItem *item)
{
    QWidget *w = item ? item->widget() : nullptr;
    // Unlike isVisible(), isHidden() does not rule out the children of a window that is not shown
    // yet, so prompts can be found before it opens.
    if (!w || w->isHidden())
        return {};
    if (auto *l = qobject_cast<QLabel *>(w))
        return promptText(l->text());
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && b->isCheckable())
        return promptText(b->text());
    return {};
}

// The path of layouts down to the item holding `w`: (layout, index) pairs, outermost first.
bool locate(QLayout *lay, QWidget *w, QList<QPair<QLayout *, int>> &path)
{
    // Searches depth first. Each step goes on the path before it is tried and comes off when it
    // fails, so success leaves exactly the way down and failure leaves the path as it came. Nested
    // layouts are entered but not the widgets in them; entryPrompt() deals with those by climbing
    // from parent to parent.
    if (!lay)
        return false;
    for (int i = 0; i < lay->count(); ++i) {
        QLayoutItem *it = lay->itemAt(i);
        path.append({lay, i});
        if (it->widget() == w || locate(it->layout(), w, path))
            return true;
        path.removeLast();
    }
    return false;
}

// The label of the row a layout item stands in: the form row's label, the nearest label
// left of it in a grid row or before it in a box.
QString labelBeside(QLayout *lay, int index)
{
    if (auto *form = qobject_cast<QFormLayout *>(lay)) {
        int row = -1;
        QFormLayout::ItemRole role;
        form->getItemPosition(index, &row, &role);
        // An item that spans the whole row has no label beside it and gives an empty text.
        return role == QFormLayout::FieldRole ? labelText(form->itemAt(row, QFormLayout::LabelRole)) : QString();
    }
    if (auto *grid = qobject_cast<QGridLayout *>(lay)) {
        int row = 0, col = 0, rs = 0, cs = 0;
        grid->getItemPosition(index, &row, &col, &rs, &cs);
        // An empty cell gives a null item, which labelText() answers with an empty text, so the
        // search goes on to the left.
        for (int c = col - 1; c >= 0; --c)
            if (const QString t = labelText(grid->itemAtPosition(row, c)); !t.isEmpty())
                return t;
        return {};
    }
    if (auto *box = qobject_cast<QBoxLayout *>(lay)) {
        // In a vertical box the item before stands above and not beside, and may well be the label
        // of something else.
        if (box->direction() != QBoxLayout::LeftToRight && box->direction() != QBoxLayout::RightToLeft)
            return {};
        for (int i = index - 1; i >= 0; --i)
            if (const QString t = labelText(box->itemAt(i)); !t.isEmpty())
                return t;
    }
    return {};
}

} // namespace

QString entryPrompt(const QLineEdit *e)
{
    // The sources are tried in turn and the first that is not blank wins: a prompt set by
    // setEntryPrompt(), a label whose buddy is the entry, a label beside it, the title of a group
    // box around it, the accessible name, the placeholder, and last the object name.
    if (const QString p = e->property("ogrisPrompt").toString(); !p.isEmpty())
        return p;
    if (QWidget *window = e->window())
        for (const QLabel *l : window->findChildren<QLabel *>())
            if (l->buddy() == e && !promptText(l->text()).isEmpty())
                return promptText(l->text());
    // The label beside the entry, or beside the box that holds it.
    QWidget *target = const_cast<QLineEdit *>(e);
    // target follows one level behind parent, so that from the second round on the label is sought
    // beside the box that holds the entry. The path is walked from the innermost layout outwards,
    // so the nearest label wins. A group box title comes after the labels inside that box but
    // before those outside it. The climb ends at the window.
    for (QWidget *parent = target->parentWidget(); parent; target = parent, parent = parent->parentWidget()) {
        QList<QPair<QLayout *, int>> path;
        if (locate(parent->layout(), target, path))
            for (auto it = path.crbegin(); it != path.crend(); ++it)
                if (const QString t = labelBeside(it->first, it->second); !t.isEmpty())
                    return t;
        if (auto *g = qobject_cast<QGroupBox *>(parent); g && !promptText(g->title()).isEmpty())
            return promptText(g->title());
        if (parent->isWindow())
            break;
    }
    if (!e->accessibleName().isEmpty())
        return e->accessibleName();
    // The placeholder of a date shows the form to type, not the name of the field.
    if (!e->placeholderText().isEmpty() && entryRule(e).kind != EntryRule::Date)
        return e->placeholderText();
    QString name = e->objectName();
    // Keeps what follows the first colon: "FORM:NO" gives "NO".
    if (const qsizetype colon = name.indexOf(QLatin1Char(':')); colon >= 0)
        name = name.mid(colon + 1);
    return name;
}

// A prompt that is cleaned down to nothing counts as none, and entryPrompt() goes on to its other
// sources.
void setEntryPrompt(QLineEdit *e, const QString &prompt) { e->setProperty("ogrisPrompt", promptText(prompt)); }

QString refusalMessage(const QLineEdit *e)
{
    const EntryRule r = entryRule(e);
    const QString prompt = entryPrompt(e);
    // Asked before the rule's kind, because a mark's rule would lead to the message for texts.
    if (const auto *m = dynamic_cast<const MarkValidator *>(e->validator()))
        return markMessage(prompt, m->codes());
    switch (r.kind) {
    case EntryRule::Date: return dateMessage(prompt, e->text());
    case EntryRule::Digits:
        // A key typed beyond the code's length is kept to be seen; the entry says how much it holds.
        return r.length > 0 && e->text().size() > r.length ? textMessage(prompt, r.length) : numberMessage(prompt);
    case EntryRule::Integer:
    case EntryRule::Decimal: return numberMessage(prompt);
    case EntryRule::Text: break;
    }
    return textMessage(prompt, e->maxLength());
}

QString dateMessage() { return QStringLiteral("Tarihi gg/aa/yyyy olarak giriniz..."); }

QString dateMessage(const QString &prompt)
{
    const QString p = promptText(prompt);
    return p.isEmpty() ? dateMessage() : p + QStringLiteral(" Alanına ") + dateMessage();
}

QString dateMessage(const QString &prompt, const QString &typed)
{
    // Brought into slashes first, so "31022011" is named as 31/02/2011, a day that does not exist.
    // Text of any other shape gets the message on how to type a date.
    const QString day = dateTyping(typed.trimmed());
    if (dateFault(day) != DateFault::NoSuchDay)
        return dateMessage(prompt);
    const QString p = promptText(prompt);
    // arg() with two texts fills both places in one pass, so a "%2" inside the prompt is not taken
    // for a place.
    return p.isEmpty() ? QStringLiteral("%1 Diye Bir Gün Yok...").arg(day) : QStringLiteral("%1 Alanına Girilen %2 Diye Bir Gün Yok...").arg(p, day);
}

QString markMessage(const QString &prompt, const QStringList &codes)
{
    QString text = promptText(prompt) + QStringLiteral(" Alanına 0-100 Arası Bir Not");
    if (!codes.isEmpty())
        text += QStringLiteral(" ya da Not Kodu (%1)").arg(codes.join(QStringLiteral(", ")));
    return text + QStringLiteral(" Giriniz...");
}

QString emptyMessage(const QString &prompt, const QString &help)
{
    // A help text that already holds the phrase is shown as it stands, without the prompt.
    if (help.contains(QStringLiteral("Boş Geçmeyiniz"), Qt::CaseInsensitive))
        return help;
    QString p = prompt.trimmed();
    while (p.startsWith(QLatin1Char('*')))
        p.remove(0, 1);
    return p.trimmed() + QStringLiteral(" Boş Geçmeyiniz...");
}

QString numberMessage(const QString &prompt)
{
    QString p = prompt.trimmed();
    while (p.startsWith(QLatin1Char('*')))
        p.remove(0, 1);
    return p.trimmed() + QStringLiteral(" Alanına Sayı Giriniz...");
}

QString textMessage(const QString &prompt, int holds)
{
    QString p = prompt.trimmed();
    while (p.startsWith(QLatin1Char('*')))
        p.remove(0, 1);
    return QStringLiteral("%1 En Fazla %2 Karakter Olabilir...").arg(p.trimmed()).arg(holds);
}

// ------------------------------------------------------------------ multi-line texts

void limitText(QPlainTextEdit *edit, int limit, QLabel *left)
{
    // Runs at each change and once at the end for the text already there, so a loaded text beyond
    // the limit is cut as soon as the limit is set. The label is held by a plain pointer and has
    // to live as long as the edit.
    const auto update = [edit, limit, left] {
        const QString text = edit->toPlainText();
        QString kept = withoutControls(text, true);
        if (limit > 0 && kept.size() > limit)
            kept.truncate(limit);
        // A text that is already clean is not set again. That keeps the undo history during normal
        // typing, which setPlainText() would clear, and a second run over a cleaned text finds
        // nothing more to do.
        if (kept != text) {
            const int pos = std::min(edit->textCursor().position(), int(kept.size()));
            const QSignalBlocker block(edit->document());
            edit->setPlainText(kept);
            QTextCursor cur = edit->textCursor();
            cur.setPosition(pos);
            edit->setTextCursor(cur);
        }
        // With a limit of 200 and 30 characters kept, the label shows 170.
        if (left && limit > 0)
            left->setText(QStringLiteral("Kalan: %1").arg(limit - kept.size()));
    };
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, update);
    update();
}

QWidget *limitedTextBox(QPlainTextEdit *edit, int limit)
{
    // The box takes the edit's former parent and the edit moves into the box, so the caller has to
    // lay out the returned box and not the edit.
    auto *box = new QWidget(edit->parentWidget());
    auto *lay = new QVBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(2);
    edit->setParent(box);
    lay->addWidget(edit);
    if (limit > 0) {
        auto *left = new QLabel(box);
        left->setObjectName(edit->objectName() + QStringLiteral(":KALAN"));
        left->setAlignment(Qt::AlignRight);
        lay->addWidget(left);
        limitText(edit, limit, left);
    } else {
        // Without a limit there is no counter, but control characters are still taken out.
        limitText(edit, 0, nullptr);
    }
    return box;
}

// ------------------------------------------------------------------ modes and focus

QString deletionCaption(const QString &caption)
{
    return caption.trimmed() + QStringLiteral(" - BU KAYIT SİLİNECEK");
}

void showForDeletion(QWidget *form)
{
    // Read-only fields can still be selected and copied; a combo box has no such state and is
    // disabled. Buttons that cannot be checked stay enabled. Call this once per form, since a
    // second call would add the ending to the title again.
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        e->setReadOnly(true);
    for (QPlainTextEdit *e : form->findChildren<QPlainTextEdit *>())
        e->setReadOnly(true);
    for (QTextEdit *e : form->findChildren<QTextEdit *>())
        e->setReadOnly(true);
    for (QAbstractSpinBox *e : form->findChildren<QAbstractSpinBox *>())
        e->setReadOnly(true);
    for (QComboBox *e : form->findChildren<QComboBox *>())
        e->setEnabled(false);
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            b->setEnabled(false);
    form->setWindowTitle(deletionCaption(form->windowTitle()));
}

void focusFirstEntry(QWidget *window)
{
    // The line edit inside a combo box or a spin box is passed over, because the box itself is the
    // candidate for the focus.
    const auto takes = [](QWidget *w) {
        if (!w->isEnabled() || w->focusPolicy() == Qt::NoFocus || w->isHidden())
            return false;
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget());
        if (auto *e = qobject_cast<QPlainTextEdit *>(w))
            return !e->isReadOnly();
        if (auto *e = qobject_cast<QAbstractSpinBox *>(w))
            return !e->isReadOnly();
        return qobject_cast<QComboBox *>(w) != nullptr;
    };
    QWidget *w = window->nextInFocusChain();
    // The focus chain is a ring, so the walk ends when it comes back to the window, with the
    // counter as a second stop. If no entry can take the focus, it stays where it is.
    for (int guard = 0; w && w != window && guard < 10000; ++guard, w = w->nextInFocusChain()) {
        if (window->isAncestorOf(w) && takes(w)) {
            w->setFocus(Qt::OtherFocusReason);
            // With the text selected, the first key typed replaces it.
            if (auto *e = qobject_cast<QLineEdit *>(w))
                e->selectAll();
            return;
        }
    }
}

// ------------------------------------------------------------------ tall forms

namespace {

// Scrolls the fields only when they are taller than the screen leaves room for.
class FieldScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    QSize sizeHint() const override { return fitted(widget() ? widget()->sizeHint() : QSize()); }
    // At least as tall as the fields, up to what the screen leaves: a window never opens
    // smaller than its fields when they fit, and never taller than the screen.
    QSize minimumSizeHint() const override
    {
        if (!widget())
            return QScrollArea::minimumSizeHint();
        // The height asked for is the preferred one, so the window's layout does not squeeze the
        // fields together; the width may shrink to their minimum.
        return fitted(QSize(widget()->minimumSizeHint().width(), widget()->sizeHint().height()));
    }

private:
    QSize fitted(QSize s) const
    {
        // An area without a widget has nothing to fit and falls back to the size hint of
        // QScrollArea.
        if (!s.isValid())
            return QScrollArea::sizeHint();
        const QScreen *screen = QGuiApplication::primaryScreen();
        // The screen less the window's frame and title, its margins and its buttons.
        const int room = (screen ? screen->availableGeometry().height() : 800) - 160;
        // With 768 pixels available the room is 608, so fields 700 high are cut to 608. The
        // vertical scroll bar then needs its own width, or it would take it from the fields and
        // bring in the horizontal bar.
        if (s.height() > room) {
            s.setHeight(room);
            s.rwidth() += verticalScrollBar()->sizeHint().width();
        }
        return s + QSize(2 * frameWidth(), 2 * frameWidth());
    }
};

} // namespace

QWidget *scrolledFields(QWidget *parent, QWidget *fields)
{
    auto *area = new FieldScroll(parent);
    area->setObjectName(QStringLiteral("FIELDS"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The area becomes the owner of the fields. As its widget is resizable, they fill the area
    // when it grows and scroll when it is too small for them.
    area->setWidget(fields);
    return area;
}

QWidget *scrolledFields(QWidget *parent, QLayout *fields)
{
    // Made without a parent, since the area takes it over in the call below; setLayout() moves the
    // widgets of the layout into it.
    auto *inner = new QWidget;
    inner->setLayout(fields);
    return scrolledFields(parent, inner);
}

} // namespace ogris::engine
