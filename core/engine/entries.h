#pragma once
// Entries of forms and searches, made from the declaration of the column they edit: how
// many characters they take, which characters (digits, a decimal point, a date), how wide
// they are, Turkish capitals in name entries, and the reading and checking of what was
// typed when a form is saved. Every form, engine-built or hand-built, uses these pieces,
// so no entry can take more or other than its column holds.

#include "db/schema.h"

#include <QDate>
#include <QString>
#include <QValidator>
#include <QVariant>

class QFontMetrics;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QLayout;
class QWidget;

namespace ogris::engine {

// What an entry takes.
struct EntryRule {
    enum Kind { Text, Digits, Integer, Decimal, Date };
    Kind kind = Text;
    int length = 0;        // characters that may be typed (0: no limit)
    int decimals = 0;      // Decimal: digits after the point
    bool sign = false;     // Integer, Decimal: a leading minus sign is allowed
    bool capitals = false; // Text: turned into Turkish capitals as it is typed
};

// The rule of an entry on a column: a text column takes what it holds (a CSTRING(n) n-1
// characters), a number column its digits (and its point), a date dd/MM/yyyy. `digits` > 0
// makes a text column a digits-only code of that many digits and limits a number column
// to that many digits; `width` > 0 limits a text column further.
EntryRule ruleFor(const db::Column &col, int digits = 0, int width = 0);
// A code of `n` digits.
EntryRule digitsRule(int n);
// A text of `n` characters.
EntryRule textRule(int n, bool capitals = false);
EntryRule dateRule();

// The text without control characters (a pasted NUL, tab or line break); line breaks
// are kept when `keepLineBreaks`.
QString withoutControls(const QString &text, bool keepLineBreaks = false);
// Turkish capitals: i -> İ, ı -> I.
QString turkishUpper(const QString &text);
// Puts the date separators into what was typed so far: "15022013" -> "15/02/2013".
QString dateTyping(const QString &text);
// The one check of a date written as text, typed or read from a file: dd/MM/yyyy (d/M/yyyy
// too); NoSuchDay when its form is right and the calendar has no such day ("29/02/2011").
enum class DateFault { None, Form, NoSuchDay };
DateFault dateFault(const QString &text);
// A typed date: its separators put in as dateTyping() does (points, dashes, the digits
// alone), then checked by dateFault(); invalid when it is no date.
QDate parseDate(const QString &text);
QString dateText(const QDate &d);

// Checks what is typed or pasted into an entry against its rule; fixes what can be fixed
// (control characters dropped, date separators) and refuses the rest.
class EntryValidator : public QValidator {
public:
    EntryValidator(const EntryRule &rule, QObject *parent);
    State validate(QString &input, int &pos) const override;
    const EntryRule &rule() const { return m_rule; }

private:
    EntryRule m_rule;
};

// Pixels an entry needs to show the longest value its rule allows, frame included.
int entryWidth(const QLineEdit *e, const EntryRule &rule);
// The widest an entry is made: wider values scroll inside it.
int maxEntryWidth();
// Sets up an entry by its rule: its length, its validator, its width and alignment.
void setUpEntry(QLineEdit *e, const EntryRule &rule);
// A new entry named `name` set up by `rule`.
QLineEdit *newEntry(QWidget *parent, const QString &name, const EntryRule &rule, const QString &help = {});
// Turkish capitals as they are typed (or pasted) in an entry that already has its rule (a
// drop list's editable line, a search entry); what the program puts there stays as it is.
void capitalsAsTyped(QLineEdit *e);

// What was typed into an entry, read for its column.
struct Typed {
    QVariant value;
    bool empty = false; // nothing typed
    bool ok = true;     // false: the text is not a value of the column (letters in a number,
                        // an impossible date, a number too large)
};
Typed readTyped(const db::Column &col, const QString &text);
// The rule's check of a typed text without a column (a date or digits entry of a window).
bool typedFits(const EntryRule &rule, const QString &text);

// The message of an impossible date.
QString dateMessage();
// The message of an empty key or required entry: the field's help text when it says so,
// else "<prompt> Boş Geçmeyiniz...".
QString emptyMessage(const QString &prompt, const QString &help);
// The message of a number entry holding what is not a number.
QString numberMessage(const QString &prompt);
// The message of a text longer than its column holds.
QString textMessage(const QString &prompt, int holds);

// A multi-line text box that stops at `limit` characters and shows how many are left in
// `left` (when given). Control characters other than line breaks are dropped.
void limitText(QPlainTextEdit *edit, int limit, QLabel *left = nullptr);
// The box and its "kalan" counter in one widget.
QWidget *limitedTextBox(QPlainTextEdit *edit, int limit);

// Delete mode: every entry, box and choice under `form` is read-only (buttons stay), and
// the caption says the row will be deleted.
void showForDeletion(QWidget *form);
QString deletionCaption(const QString &caption);

// Puts the cursor into the first entry of the window that takes input.
void focusFirstEntry(QWidget *window);

// The fields of a form in a scroll area that scrolls them, never the buttons below, when
// the form is taller than the screen allows.
QWidget *scrolledFields(QWidget *parent, QLayout *fields);
QWidget *scrolledFields(QWidget *parent, QWidget *fields);

} // namespace ogris::engine
