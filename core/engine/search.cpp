/*
 * Builds input controls from a list of declared search fields, checks what was typed and carries
 * the values over through the run's working values. The constructor fills the controls from those
 * values, or a number from its own start, and ties lookups to the leaving of an entry. Typing
 * changes nothing in the working values: runSearchWindow() calls writeBack() once its checks have
 * passed, so a cancelled window leaves them as they were. The field object only points at its
 * controls, which belong to the parent widget, so it must not be used after that parent is gone.
 */
#include "search.h"

#include "entries.h"
#include "entrychecks.h"
#include "interaction.h"
#include "keys/unitwall.h"
#include "listwidgets.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace ogris::engine {

// Reads the first two characters as a number: "0312 name" gives 3. An empty or non-numeric start
// gives -1, which keeps it apart from a real unit 0.
int SearchValues::bolumUnit() const
{
    bool ok = false;
    const int v = BOLUM.left(2).toInt(&ok);
    return ok ? v : -1;
}

// Reads the third and fourth characters: "0312 name" gives 12. A text of two characters or fewer
// leaves nothing to convert and gives -1.
int SearchValues::bolumDept() const
{
    bool ok = false;
    const int v = BOLUM.mid(2, 2).toInt(&ok);
    return ok ? v : -1;
}

namespace {

QSpinBox *spin(QWidget *parent, const QString &name, int digits, int value)
{
    auto *s = new QSpinBox(parent);
    s->setObjectName(name);
    int top = 1;
    for (int i = 0; i < digits; ++i)
        top *= 10;
    // The limit is the largest number of that many digits: 4 digits make top 10000 and the range 0
    // to 9999. The range must come before the value, since a new spin box stops at 99 and would
    // cut a year down to that.
    s->setRange(0, top - 1);
    s->setValue(value);
    s->setMinimumWidth(s->sizeHint().width());
    return s;
}

// A form layout pairs the prompt with the control itself; a box layout gets a label of its own
// before it. With another kind of layout nothing is added.
void addRow(QLayout *layout, QWidget *parent, const QString &prompt, QWidget *control)
{
    if (auto *form = qobject_cast<QFormLayout *>(layout)) {
        form->addRow(prompt, control);
    } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
        box->addWidget(new QLabel(prompt, parent));
        box->addWidget(control);
    }
}

} // namespace

SearchFields::SearchFields(Context &c, const QList<SearchField> &fields, QWidget *parent, QLayout *layout,
                           const QHash<QString, int> *numbers)
    : m_c(c)
{
    for (const SearchField &f : fields) {
        QWidget *w = nullptr;
        switch (f.kind) {
        case SearchField::Year:
            w = spin(parent, f.name, 4, c.scr.AKTYIL);
            break;
        case SearchField::Term:
            w = spin(parent, f.name, 1, c.scr.DONEM);
            break;
        case SearchField::Number:
            // A number chosen earlier in the same list window wins over the declared start, and a
            // field that declares no digits gets two.
            w = spin(parent, f.name, f.digits > 0 ? f.digits : 2, numbers ? numbers->value(f.name, f.start) : f.start);
            break;
        case SearchField::CourseCode: {
            QLineEdit *e = newEntry(parent, f.name, digitsRule(7));
            e->setText(c.scr.DERSKOD.trimmed());
            w = e;
            break;
        }
        case SearchField::StudentNumber: {
            QLineEdit *e = newEntry(parent, f.name, digitsRule(11));
            e->setText(c.scr.OGRNO.trimmed());
            w = e;
            break;
        }
        case SearchField::Department: {
            auto *combo = new QComboBox(parent);
            combo->setObjectName(f.name);
            combo->addItems(f.choices ? f.choices(c) : QStringList{});
            // The last choice made anywhere, when this list holds it; else the first entry.
            const int at = int(combo->findText(c.scr.BOLUM));
            // findText() answers -1 for a text the list does not hold. An empty list stays at -1,
            // which values() turns into an empty department.
            combo->setCurrentIndex(at >= 0 ? at : (combo->count() > 0 ? 0 : -1));
            combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            w = combo;
            break;
        }
        }
        if (auto *e = qobject_cast<QLineEdit *>(w))
            setEntryPrompt(e, f.prompt);
        // The connection below captures a copy of this record, so the answer entry must be set in
        // it before connecting; set later, look() would find a null pointer there.
        Bound b{f, w, nullptr};
        if (f.lookup && (f.kind == SearchField::CourseCode || f.kind == SearchField::StudentNumber)) {
            // The entry and its answer side by side; the answer follows every leaving of it.
            auto *row = new QWidget(parent);
            auto *box = new QHBoxLayout(row);
            box->setContentsMargins(0, 0, 0, 0);
            b.shown = newEntry(row, f.lookupName, textRule(40));
            b.shown->setReadOnly(true);
            b.shown->setFocusPolicy(Qt::NoFocus);
            w->setParent(row);
            box->addWidget(w);
            box->addWidget(b.shown);
            addRow(layout, parent, f.prompt, row);
            auto *entry = static_cast<QLineEdit *>(w);
            // The handler uses this object but is bound to the life of the row widget, which may
            // outlive it; that is why the connection is kept for the destructor to cut.
            m_lookups << QObject::connect(entry, &QLineEdit::editingFinished, row, [this, b] { look(b); });
            // Setting the text does not emit editingFinished, so a value carried over from an
            // earlier window is looked up here to show its answer at once.
            if (!entry->text().isEmpty())
                look(b);
        } else {
            addRow(layout, parent, f.prompt, w);
        }
        m_bound.append(b);
    }
}

// The controls can still emit editingFinished while their window is being torn down, after this
// object is gone; an uncut connection would then call look() on a dead object.
SearchFields::~SearchFields()
{
    for (const QMetaObject::Connection &c : std::as_const(m_lookups))
        QObject::disconnect(c);
}

// Whether the number may be reached is asked first, so the lookup of an unreachable student is
// never run. Both that and a lookup without an answer clear the text beside the entry and give
// false; an answer that is an empty string still counts as found.
bool SearchFields::look(const Bound &b) const
{
    const QString typed = static_cast<QLineEdit *>(b.control)->text().trimmed();
    const std::optional<QString> answer = b.field.kind == SearchField::StudentNumber && !reachesTypedNumber(m_c, typed)
        ? std::nullopt : b.field.lookup(m_c, typed);
    b.shown->setText(answer.value_or(QString()));
    // A text wider than the entry would otherwise show its end, not its beginning.
    b.shown->setCursorPosition(0);
    return answer.has_value();
}

QString SearchFields::unreachableNumber() const
{
    for (const Bound &b : m_bound)
        if (b.field.kind == SearchField::StudentNumber && !reachesTypedNumber(m_c, static_cast<QLineEdit *>(b.control)->text()))
            return b.field.name;
    return {};
}

QWidget *SearchFields::control(const QString &name) const
{
    for (const Bound &b : m_bound)
        if (b.field.name == name)
            return b.control;
    return nullptr;
}

// Starts from the working values, so a kind of value this window has no field for still reaches
// the query as the run last left it. Where two fields share a kind, the later one wins, except for
// numbers, which are kept by name.
SearchValues SearchFields::values() const
{
    SearchValues v;
    v.AKTYIL = m_c.scr.AKTYIL;
    v.DONEM = m_c.scr.DONEM;
    v.DERSKOD = m_c.scr.DERSKOD;
    v.BOLUM = m_c.scr.BOLUM;
    v.OGRNO = m_c.scr.OGRNO;
    for (const Bound &b : m_bound) {
        switch (b.field.kind) {
        case SearchField::Year:
            v.AKTYIL = static_cast<QSpinBox *>(b.control)->value();
            break;
        case SearchField::Term:
            v.DONEM = static_cast<QSpinBox *>(b.control)->value();
            break;
        case SearchField::Number:
            v.numbers.insert(b.field.name, static_cast<QSpinBox *>(b.control)->value());
            break;
        case SearchField::CourseCode:
            v.DERSKOD = static_cast<QLineEdit *>(b.control)->text().trimmed();
            break;
        case SearchField::StudentNumber:
            v.OGRNO = static_cast<QLineEdit *>(b.control)->text().trimmed();
            break;
        case SearchField::Department: {
            auto *combo = static_cast<QComboBox *>(b.control);
            v.BOLUM = combo->currentIndex() >= 0 ? combo->currentText() : QString();
            break;
        }
        }
    }
    return v;
}

// Touches only the values this window has fields for. Numbers are left out because they belong to
// the list window and are kept by runSearchWindow().
void SearchFields::writeBack() const
{
    const SearchValues v = values();
    for (const Bound &b : m_bound) {
        switch (b.field.kind) {
        case SearchField::Year:
            m_c.scr.AKTYIL = v.AKTYIL;
            break;
        case SearchField::Term:
            m_c.scr.DONEM = v.DONEM;
            break;
        case SearchField::CourseCode:
            m_c.scr.DERSKOD = v.DERSKOD;
            break;
        case SearchField::StudentNumber:
            m_c.scr.OGRNO = v.OGRNO;
            break;
        case SearchField::Department:
            // A drop list without a choice must not wipe out the department chosen in an earlier
            // window.
            if (!v.BOLUM.isEmpty())
                m_c.scr.BOLUM = v.BOLUM;
            break;
        case SearchField::Number:
            break;
        }
    }
}

// Goes through the fields in their declared order and stops at the first that fails. An empty
// answer alone does not mean success: a refused lookup also answers empty, and only *refused tells
// the two apart, so a caller that passes no flag cannot see the refusal.
QString SearchFields::check(QString *focus, bool *refused) const
{
    if (refused)
        *refused = false;
    for (const Bound &b : m_bound) {
        if (b.field.kind == SearchField::CourseCode) {
            const QString code = static_cast<QLineEdit *>(b.control)->text().trimmed();
            // Seven characters from 0 to 9 are required: "012345" fails on its length, "01234A7"
            // on its letter. The plain comparison also keeps out digits of other scripts.
            bool digits = code.size() == 7;
            for (const QChar ch : code)
                digits = digits && ch >= u'0' && ch <= u'9';
            if (!digits) {
                if (focus)
                    *focus = b.field.name;
                return courseCodeDigitsText;
            }
        }
        // The lookup runs again on the text as it stands now, which also refreshes the answer
        // shown beside it.
        if (b.shown && !look(b)) {
            if (focus)
                *focus = b.field.name;
            if (refused)
                *refused = true;
            return {};
        }
    }
    return {};
}

// The dialog is declared before the fields, so the fields are destroyed first, while their
// controls still exist. The handlers capture locals by reference, which holds because the modal
// loop ends before this function returns.
bool runSearchWindow(Context &c, const SearchWindow &sw, SearchValues *values, QHash<QString, int> *numbers)
{
    QDialog d;
    d.setObjectName(sw.window);
    d.setWindowTitle(sw.caption);
    auto *form = new QFormLayout;
    SearchFields fields(c, sw.fields, &d, form, numbers);
    QList<QMetaObject::Connection> described; // cut before the fields go
    if (!sw.info.isEmpty() && sw.describe) {
        auto *info = new QLineEdit(&d);
        info->setObjectName(sw.info);
        info->setReadOnly(true);
        info->setFocusPolicy(Qt::NoFocus);
        setUpEntry(info, textRule(40));
        form->addRow(QString(), info);
        // An unreachable student leaves the display empty without describe() being asked, so
        // nothing about him is shown.
        const auto show = [&c, &fields, info, describe = sw.describe] {
            info->setText(fields.unreachableNumber().isEmpty() ? describe(c, fields.values()).left(40) : QString());
        };
        show();
        for (QLineEdit *e : d.findChildren<QLineEdit *>())
            if (e != info)
                described << QObject::connect(e, &QLineEdit::editingFinished, info, show);
        if (sw.backOnUnknown)
            for (const SearchField &f : sw.fields) {
                if (f.kind != SearchField::CourseCode && f.kind != SearchField::StudentNumber)
                    continue;
                // Slots run in the order they were connected, so the display has already been
                // refreshed for the new text when this one tests whether it is empty. Connected
                // earlier, it would judge the previous entry.
                if (auto *e = qobject_cast<QLineEdit *>(fields.control(f.name)))
                    described << QObject::connect(e, &QLineEdit::editingFinished, info, [info, e] {
                        if (info->text().isEmpty())
                            e->setFocus(Qt::OtherFocusReason);
                    });
            }
    }
    // The bar of the window: the list below fills with its own.
    auto *bar = new QProgressBar(&d);
    bar->setObjectName(QStringLiteral("PB"));
    bar->setRange(0, 60);
    bar->setValue(0);
    bar->setTextVisible(false);
    auto *ok = new QPushButton(QStringLiteral("Kabul"), &d);
    ok->setObjectName(QStringLiteral("BKABUL"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &d);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    // A push button in a dialog takes Enter while it has the focus unless this is off; Enter stays
    // with "Kabul".
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&d);
    lay->addLayout(form);
    lay->addWidget(bar);
    lay->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    // The order matters: the window's own refusal, then the fields' checks, then the reach of the
    // student number, then the window's final check, which may therefore count on well-formed
    // values. Each failure returns before anything is written back.
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        if (sw.refuse) {
            const QString refusal = sw.refuse(c, fields.values());
            if (!refusal.isEmpty()) {
                ui().message(refusal);
                if (sw.closeOnRefusal)
                    d.reject();
                return;
            }
        }
        QString focus;
        bool refused = false;
        QString problem = fields.check(&focus, &refused);
        // Another unit's student, when no check of the window's own refused him.
        if (const QString number = problem.isEmpty() && !refused ? fields.unreachableNumber() : QString(); !number.isEmpty()) {
            ui().message(unreachableStudentMessage());
            if (sw.closeOnRefusal)
                d.reject();
            else if (QWidget *w = fields.control(number))
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (problem.isEmpty() && !refused && sw.check)
            problem = sw.check(fields.values(), &focus);
        if (!problem.isEmpty() || refused) {
            if (!problem.isEmpty())
                ui().message(problem);
            if (QWidget *w = fields.control(focus))
                w->setFocus(Qt::OtherFocusReason);
            return;
        }
        fields.writeBack();
        const SearchValues v = fields.values();
        // Merges by name, so numbers kept from fields that are not in this window stay in the
        // hash.
        if (numbers)
            for (auto it = v.numbers.begin(); it != v.numbers.end(); ++it)
                numbers->insert(it.key(), it.value());
        if (values)
            *values = v;
        d.accept();
    });
    focusFirstEntry(&d);
    const bool accepted = ui().runModal(&d) == QDialog::Accepted;
    // These handlers hold a reference to the fields, which go before the dialog and its entries
    // do.
    for (const QMetaObject::Connection &k : described)
        QObject::disconnect(k);
    return accepted;
}

} // namespace ogris::engine
