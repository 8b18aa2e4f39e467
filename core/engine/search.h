#pragma once
// Search windows of the lists that open empty: a small window (or a row above the list)
// of declared fields — a year and term, a number, a course code, a department drop list, a
// student number — whose values are the run's working values where one exists (SCR:AKTYIL,
// SCR:DONEM, SCR:DERSKOD, SCR:BOLUM, SCR:OGRNO), so a choice carries over to the next
// window. Accepting it writes them back and gives the list's query, always with bound values.

#include "context.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class QWidget;
class QLayout;
class QLineEdit;

namespace ogris::engine {

// The message of a course code that is not seven digits.
inline const QString courseCodeDigitsText = QStringLiteral("Ders Kodu Sadece Sayısal Bir Değer Olmalıdır...");

struct SearchField {
    // Year, Term: the working year and term (SCR:AKTYIL, SCR:DONEM). Number: a value of
    // the list window itself, `start` each time the window opens. CourseCode: SCR:DERSKOD,
    // seven digits. Department: SCR:BOLUM, a drop list of `choices`. StudentNumber:
    // SCR:OGRNO, eleven digits.
    enum Kind { Year, Term, Number, CourseCode, Department, StudentNumber };
    Kind kind = Year;
    QString prompt;
    QString name;   // objectName of the control; a Number's value is found under it
    int digits = 0; // Number: digits that may be typed (default 2)
    int start = 0;  // Number: its value when the list window opens
    // Department: the texts of the drop list ("BBKK name"), made when the window opens.
    std::function<QStringList(Context &)> choices = {};
    // CourseCode, StudentNumber: a lookup of what was typed, run when the entry is left or
    // the search accepted. It answers the text shown in a read-only entry beside it (named
    // `lookupName`), or nothing to refuse the value: the text is cleared, the cursor goes
    // back to the entry and the search is not accepted.
    QString lookupName = {};
    std::function<std::optional<QString>(Context &, const QString &typed)> lookup = {};
};

// The values a search was accepted with.
struct SearchValues {
    int AKTYIL = 0;
    int DONEM = 0;
    QString DERSKOD;
    QString BOLUM;
    QString OGRNO;
    QHash<QString, int> numbers; // Number fields by name
    int number(const QString &name) const { return numbers.value(name); }
    // The unit and department of the chosen "BBKK name" entry (-1 when none).
    int bolumUnit() const;
    int bolumDept() const;
};

// A query and its bound values.
struct SearchQuery {
    QString sql;
    QVariantList binds;
};

// What a search answers: a query to fill the list with, or a message (the list stays as it
// is and the cursor goes to `focus`, a field's name), or neither (the list is emptied).
struct SearchAnswer {
    std::optional<SearchQuery> query;
    QString message;
    QString focus;
};

struct SearchWindow {
    QString buttonCaption; // "Bölüme Göre Arama", "ARA"
    QString buttonName;    // "BUTTON5", "KABUL"
    // The window's objectName and caption; an empty window name puts the fields in a row
    // above the list, edited in place, and the button beside them.
    QString window;
    QString caption;
    QList<SearchField> fields;
    std::function<SearchAnswer(const Context &, const SearchValues &)> query;
    // A display under the fields (objectName `info`, 40 characters): what describe()
    // answers for the values typed, shown at opening and again whenever an entry is
    // accepted (the name of the student or course typed). With backOnUnknown, an accepted
    // course-code or student-number entry that leaves the display empty gets the cursor back.
    QString info = {};
    std::function<QString(Context &, const SearchValues &)> describe = {};
    bool backOnUnknown = false;
    // Checks of "Kabul" made before the fields' own: a non-empty answer is shown, and the
    // window then stays open, or closes without a search when closeOnRefusal is set.
    std::function<QString(Context &, const SearchValues &)> refuse = {};
    bool closeOnRefusal = false;
    // A window's check on "Kabul" after the fields' own: a message keeps the window open
    // with the cursor in the field named *focus.
    std::function<QString(const SearchValues &, QString *focus)> check = {};
};

// The fields of a search as controls in `layout` (a form or a box layout), read and
// written back to the working values.
class SearchFields {
public:
    // `numbers` (when given) holds the values of the Number fields chosen before in the same
    // list window; they start from them instead of their start values.
    SearchFields(Context &c, const QList<SearchField> &fields, QWidget *parent, QLayout *layout,
                 const QHash<QString, int> *numbers = nullptr);
    ~SearchFields();
    SearchFields(const SearchFields &) = delete;
    SearchFields &operator=(const SearchFields &) = delete;
    SearchValues values() const;
    // Writes the values into the working values of the run.
    void writeBack() const;
    // The check of what was typed: a course code must be seven digits, and a field's lookup
    // must answer (its text is shown). Empty: fine; a refused lookup answers no message,
    // only the field in *focus.
    QString check(QString *focus = nullptr, bool *refused = nullptr) const;
    // The name of a student-number field holding the number of a student the user may not
    // reach (another unit's), else empty: such a student's name is never shown and the
    // search is refused with unreachableStudentMessage().
    QString unreachableNumber() const;
    QWidget *control(const QString &name) const;

private:
    struct Bound {
        SearchField field;
        QWidget *control = nullptr;
        QLineEdit *shown = nullptr; // the lookup's answer
    };
    // Runs the lookup of an entry: shows its answer, or clears it and answers false.
    bool look(const Bound &b) const;
    Context &m_c;
    QList<Bound> m_bound;
    QList<QMetaObject::Connection> m_lookups; // cut when the fields go before their controls
};

// Runs a search window as a modal window with "Kabul" and "İptal". On "Kabul" the fields
// are checked (a refusal is shown and the window stays open; another unit's student that
// no check refused is refused, closing it with closeOnRefusal), written back and answered
// in *values. False when cancelled. `numbers` keeps the Number fields' values from one
// opening to the next (of the same list window).
bool runSearchWindow(Context &c, const SearchWindow &w, SearchValues *values, QHash<QString, int> *numbers = nullptr);

} // namespace ogris::engine
