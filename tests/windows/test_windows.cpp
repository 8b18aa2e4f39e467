// The window check: every window the procedure registry offers, opened by a reserved-name
// operator on the demo database on a 1280x800 screen, with its forms and its tab pages.
// Each window must
//   - fit the screen with every push button inside it (not scrolled away),
//   - show the longest value of every entry,
//   - head every list column and name every tab with a text a clerk reads (never a column
//     name of the schema, never "Tab N"),
//   - give list rows the height of the font's Turkish capitals and descenders,
//   - carry no standard button text in English.
// A new window is held to this as soon as its module registers its procedure.

#include "reservedlogin.h"

#include "db/schema.h"
#include "demo/demodata.h"
#include "frame.h"
#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "procedures.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QSpinBox>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QValidator>

using namespace ogris;
using namespace ogris::testkit;

namespace {

const QSize screenSize(1280, 800);
// Room for the title bar a window manager adds above a window (the offscreen platform
// draws only a thin frame).
const int titleBar = 32;

// Tab texts that are the window's own names for its tabs although they read "Tab N":
// the course form's second and third tabs and the grade sheet's list tab are called so.
const QSet<QPair<QString, QString>> tabNamesAllowed = {
    {QStringLiteral("dersler"), QStringLiteral("Tab 2")},
    {QStringLiteral("dersler"), QStringLiteral("Tab 3")},
    {QStringLiteral("ITRANS2Y"), QStringLiteral("Tab 2")},
};

// List headings and tab texts that are the window's own although a column of the schema
// bears the same name: the course-and-grade list's short headings, the exam results'
// single-course and summer columns, the identity form's address tab.
const QSet<QPair<QString, QString>> ownNamesAllowed = {
    {QStringLiteral("DERSNOT"), QStringLiteral("DN")},
    {QStringLiteral("DERSNOT"), QStringLiteral("BUT")},
    {QStringLiteral("DERSNOT"), QStringLiteral("TNOT")},
    {QStringLiteral("DERSNOT"), QStringLiteral("NOT4")},
    {QStringLiteral("WSINAV"), QStringLiteral("TEK")},
    {QStringLiteral("WEBDERS"), QStringLiteral("ADI")},
    {QStringLiteral("WEBDERS"), QStringLiteral("DURUM")},
    {QStringLiteral("VER"), QStringLiteral("SAAT")},
    {QStringLiteral("AYRNOT"), QStringLiteral("YUZLUK")},
    {QStringLiteral("AYRNOT"), QStringLiteral("DORTLUK")},
    {QStringLiteral("WSINAV"), QStringLiteral("YAZ")},
    {QStringLiteral("KIMLIKANA"), QStringLiteral("ADRES")},
    {QStringLiteral("MEZKIM"), QStringLiteral("ADRES")},
    {QStringLiteral("MEZNOT"), QStringLiteral("DN")},
    {QStringLiteral("MEZNOT"), QStringLiteral("BUT")},
    {QStringLiteral("MEZNOT"), QStringLiteral("TNOT")},
    {QStringLiteral("MEZNOT"), QStringLiteral("NOT4")},
    {QStringLiteral("MEZNOT"), QStringLiteral("SONUC")},
    {QStringLiteral("anadal"), QStringLiteral("DN")},
    {QStringLiteral("anadal"), QStringLiteral("BUT")},
    {QStringLiteral("anadal"), QStringLiteral("TNOT")},
    {QStringLiteral("anadal"), QStringLiteral("NOT4")},
    {QStringLiteral("YANDAL"), QStringLiteral("DN")},
    {QStringLiteral("YANDAL"), QStringLiteral("BUT")},
    {QStringLiteral("YANDAL"), QStringLiteral("TNOT")},
    {QStringLiteral("YANDAL"), QStringLiteral("NOT4")},
    {QStringLiteral("KARNE4"), QStringLiteral("NOT4")},
    {QStringLiteral("KARNE4"), QStringLiteral("HNOT")},
    {QStringLiteral("KARNE4"), QStringLiteral("AOTOP")},
    {QStringLiteral("KARNE4"), QStringLiteral("DGANO")},
    {QStringLiteral("KARNE4"), QStringLiteral("AGANO")},
    {QStringLiteral("KARNE4"), QStringLiteral("MGANO")},
};

// Commands that another window runs and that open no window of their own (the identity
// list's loan-institution file and workbook import); their suites check what they say.
const QSet<QString> commandsWithoutWindow = {QStringLiteral("KREDIYAZ"), QStringLiteral("EXCELAKTAR")};

// Entries without a declared length that take free text to search for (window, entry).
const QSet<QPair<QString, QString>> freeSearchEntries = {};

// Entries a procedure's windows must show and the check must measure (window, entry):
// the ones found narrower than their longest value before, so a window that stops showing
// them cannot pass unmeasured.
const QHash<QString, QPair<QString, QString>> measuredEntries = {
    {QStringLiteral("ESDBOL"), {QStringLiteral("ESDDERSIZLE"), QStringLiteral("SCR2:UYGTAR")}},
    {QStringLiteral("INTTRANS"), {QStringLiteral("EKRAN"), QStringLiteral("SCR:SIRNUM")}},
    {QStringLiteral("MINTTRA"), {QStringLiteral("EKRAN"), QStringLiteral("SCR:SIRNUM")}},
};

// Buttons a procedure's first window is driven with, besides "Ekle", to reach the
// windows it opens or the rows it lists at a press (the users of a unit, the copy of
// term courses, the character table).
const QHash<QString, QStringList> extraButtons = {
    {QStringLiteral("BIRIMIZLE"), {QStringLiteral("PERSONEL")}},
    {QStringLiteral("DONDERSIZLE"), {QStringLiteral("AKTAR")}},
    {QStringLiteral("EKRAN"), {QStringLiteral("BASCII")}},
    // The search windows of the medical lists and the result-entry list behind its search.
    {QStringLiteral("KOMDERSIZLE"), {QStringLiteral("BUTTON5"), QStringLiteral("BUTTON6")}},
    {QStringLiteral("TIPDERSIZLE"), {QStringLiteral("BUTTON5"), QStringLiteral("BUTTON6")}},
    {QStringLiteral("KOMITEIZLE"), {QStringLiteral("KABUL")}},
    {QStringLiteral("SLSTIZLE"), {QStringLiteral("SKABUL")}},
    {QStringLiteral("KNOTIZLE"), {QStringLiteral("BUTTON5"), QStringLiteral("BUTTON6")}},
    {QStringLiteral("MKNOTIZLE"), {QStringLiteral("BUTTON5"), QStringLiteral("BUTTON6")}},
    {QStringLiteral("STAJIZLE"), {QStringLiteral("BUTTON5"), QStringLiteral("BUTTON6")}},
    {QStringLiteral("ARAMA"), {QStringLiteral("BKABUL")}},
    {QStringLiteral("VERIZL"), {QStringLiteral("BEKLE")}},
    {QStringLiteral("AYRINTI"), {QStringLiteral("BEKLE")}},
    // The graduates' lists: their search windows and searches.
    {QStringLiteral("MEZKIMIZLE"), {QStringLiteral("NUMARA"), QStringLiteral("SOYAD"), QStringLiteral("BOLUM"), QStringLiteral("YIL")}},
    {QStringLiteral("MEZNOTIZLE"), {QStringLiteral("SKABUL")}},
    // The main-major and minor lists: their two search windows.
    {QStringLiteral("DERSALMAIZLE"), {QStringLiteral("DERSARA"), QStringLiteral("NUMARAARA")}},
    {QStringLiteral("MEZUNLARIZLE"), {QStringLiteral("ARA")}},
};

QSet<QString> schemaColumnNames()
{
    QSet<QString> names;
    for (const db::TableDef *t : db::Schema::builtin()->tables())
        for (const db::Column &c : t->columns) {
            names.insert(c.name.toUpper());
            names.insert(c.dbName.toUpper());
        }
    return names;
}

QString plain(QString text)
{
    text.remove(QLatin1Char('&'));
    return text.trimmed();
}

// The part of a widget that can be seen inside its window (clipped by every parent, a
// scroll area's viewport included), in window coordinates.
QRect visiblePart(QWidget *w, QWidget *window)
{
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        r &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    return r & window->rect();
}

bool inside(QWidget *w, const QList<const char *> &classes)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        for (const char *c : classes)
            if (p->inherits(c))
                return true;
    return false;
}

// The lowest row that shows Turkish capitals with their dots and cedillas and letters
// with descenders, in a view's font.
int lowestRow(const QFontMetrics &fm)
{
    return std::max(fm.lineSpacing(), fm.tightBoundingRect(QStringLiteral("ÜÖÇŞİĞgjpy")).height());
}

class WindowCheck : public Recorder {
public:
    QString procedure;
    QStringList problems;       // everything but entry widths
    QStringList entryProblems;  // entries narrower than their longest value
    QStringList opened;         // windows in the order they opened
    QSet<QPair<QString, QString>> measured; // entries whose width was checked (window, entry)

    int runModal(QDialog *d) override
    {
        opened << d->objectName();
        d->show();
        QApplication::processEvents();
        inspectWithPages(d);
        if (m_depth == 0) {
            ++m_depth;
            drive(d);
            --m_depth;
            inspectWithPages(d); // again, with what its buttons listed or changed
        }
        d->hide();
        return QDialog::Rejected;
    }

private:
    void problem(QDialog *d, const QString &what)
    {
        const QString line = QStringLiteral("%1: %2").arg(d->objectName(), what);
        if (!problems.contains(line))
            problems << line;
    }
    void entryProblem(QDialog *d, const QString &what)
    {
        const QString line = QStringLiteral("%1: %2").arg(d->objectName(), what);
        if (!entryProblems.contains(line))
            entryProblems << line;
    }

    // Opens the forms and windows a window reaches by its buttons.
    void drive(QDialog *d)
    {
        QStringList names{QStringLiteral("EKLE")};
        names << extraButtons.value(d->objectName());
        for (const QString &name : names) {
            auto *b = find<QPushButton>(d, name);
            if (b && b->isEnabled() && b->isVisibleTo(d)) {
                b->click();
                QApplication::processEvents();
            }
        }
    }

    // The window with each page of each of its tab sheets in front.
    void inspectWithPages(QDialog *d)
    {
        inspect(d);
        for (QTabWidget *sheet : d->findChildren<QTabWidget *>()) {
            const int was = sheet->currentIndex();
            for (int i = 0; i < sheet->count(); ++i) {
                if (!sheet->isTabVisible(i))
                    continue;
                sheet->setCurrentIndex(i);
                QApplication::processEvents();
                inspect(d);
            }
            sheet->setCurrentIndex(was);
        }
    }

    void inspect(QDialog *d)
    {
        checkFit(d);
        checkButtons(d);
        checkEntries(d);
        checkLists(d);
        checkTabs(d);
    }

    void checkFit(QDialog *d)
    {
        const QRect screen = d->screen() ? d->screen()->availableGeometry() : QRect(QPoint(0, 0), screenSize);
        const QRect frame = d->frameGeometry();
        if (frame.width() > screenSize.width() || frame.height() + titleBar > screenSize.height())
            problem(d, QStringLiteral("%1x%2 and a title bar of %3 do not fit %4x%5")
                           .arg(frame.width()).arg(frame.height()).arg(titleBar).arg(screenSize.width()).arg(screenSize.height()));
        else if (!screen.contains(frame))
            problem(d, QStringLiteral("stands off the screen at %1,%2").arg(frame.x()).arg(frame.y()));
    }

    void checkButtons(QDialog *d)
    {
        static const QSet<QString> english = {QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Yes"),
                                              QStringLiteral("No"), QStringLiteral("Apply"), QStringLiteral("Close")};
        for (QAbstractButton *b : d->findChildren<QAbstractButton *>()) {
            if (english.contains(plain(b->text())))
                problem(d, QStringLiteral("button \"%1\" is in English").arg(plain(b->text())));
            auto *push = qobject_cast<QPushButton *>(b);
            if (!push || !push->isVisibleTo(d))
                continue;
            const QRect full(push->mapTo(d, QPoint(0, 0)), push->size());
            if (visiblePart(push, d) != full)
                problem(d, QStringLiteral("button %1 \"%2\" is not wholly in sight").arg(push->objectName(), plain(push->text())));
        }
    }

    // The longest value an entry takes: its length in digits, or a date where the entry
    // takes dates.
    static QString longestValue(const QLineEdit *e)
    {
        // A code or a number keeps one key beyond its length to refuse it; it is sized for its length.
        const engine::EntryRule r = engine::entryRule(e);
        const bool number = r.kind == engine::EntryRule::Digits || r.kind == engine::EntryRule::Integer || r.kind == engine::EntryRule::Decimal;
        const QString digits(number && r.length > 0 && e->maxLength() == r.length + 1 ? r.length : e->maxLength(), QLatin1Char('0'));
        QString date = QStringLiteral("00/00/0000");
        int pos = 0;
        if (e->maxLength() == date.size() && e->validator() && e->validator()->validate(date, pos) != QValidator::Invalid)
            return date;
        return digits;
    }

    void checkEntries(QDialog *d)
    {
        const int rightMargin = d->layout() ? d->layout()->contentsMargins().right() : 0;
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(d) || inside(e, {"QAbstractSpinBox", "QComboBox", "QAbstractItemView"}))
                continue;
            const QString name = e->objectName().isEmpty() ? QStringLiteral("(unnamed)") : e->objectName();
            if (e->maxLength() >= 32767) {
                if (!freeSearchEntries.contains({d->objectName(), e->objectName()}))
                    entryProblem(d, QStringLiteral("entry %1 has no declared length").arg(name));
                continue;
            }
            const int frame = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) : 0;
            const QMargins tm = e->textMargins();
            const int chrome = 2 * frame + 4 + tm.left() + tm.right(); // frame, the entry's own margins
            const int room = d->width() - e->mapTo(d, QPoint(0, 0)).x() - rightMargin - chrome;
            const int needed = std::min(e->fontMetrics().horizontalAdvance(longestValue(e)), room);
            measured.insert({d->objectName(), e->objectName()});
            if (e->width() - chrome < needed)
                entryProblem(d, QStringLiteral("entry %1 shows %2 of %3 pixels of its %4 characters")
                                    .arg(name).arg(e->width() - chrome).arg(needed).arg(e->maxLength()));
        }
        for (QSpinBox *s : d->findChildren<QSpinBox *>()) {
            if (!s->isVisibleTo(d))
                continue;
            QLineEdit *e = s->findChild<QLineEdit *>();
            const int needed = s->fontMetrics().horizontalAdvance(QString::number(s->maximum()));
            if (e && e->width() - 4 < needed)
                entryProblem(d, QStringLiteral("entry %1 shows %2 of %3 pixels of its largest value")
                                    .arg(s->objectName()).arg(e->width() - 4).arg(needed));
        }
    }

    // A text a clerk reads for a heading or a tab: no column name, no "Tab N", no number.
    QString unreadable(const QString &text, bool tab) const
    {
        static const QSet<QString> columns = schemaColumnNames();
        static const QRegularExpression identifier(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
        static const QRegularExpression tabN(QStringLiteral("^Tab ?\\d+$"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        if (text.isEmpty())
            return QStringLiteral("has no text");
        if (identifier.match(text).hasMatch() && columns.contains(text) && !ownNamesAllowed.contains({procedure, text}))
            return QStringLiteral("is the column name \"%1\"").arg(text);
        if (tabN.match(text).hasMatch() && !(tab && tabNamesAllowed.contains({procedure, text})))
            return QStringLiteral("reads \"%1\"").arg(text);
        if (number.match(text).hasMatch())
            return QStringLiteral("is the number \"%1\"").arg(text);
        return {};
    }

    void checkLists(QDialog *d)
    {
        for (QAbstractItemView *v : d->findChildren<QAbstractItemView *>()) {
            if (!v->isVisibleTo(d) || !v->model())
                continue;
            QHeaderView *head = nullptr;
            if (auto *t = qobject_cast<QTableView *>(v))
                head = t->horizontalHeader();
            else if (auto *t = qobject_cast<QTreeView *>(v))
                head = t->header();
            else
                continue; // a one-column list box or a drop list's popup
            const QString name = v->objectName().isEmpty() ? QStringLiteral("(unnamed)") : v->objectName();
            if (head->isHidden()) {
                problem(d, QStringLiteral("list %1 has no column headings").arg(name));
            } else {
                for (int c = 0; c < v->model()->columnCount(); ++c) {
                    if (head->isSectionHidden(c))
                        continue;
                    const QString text = plain(v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
                    const QString why = unreadable(text, false);
                    if (!why.isEmpty())
                        problem(d, QStringLiteral("list %1 column %2 heading %3").arg(name).arg(c + 1).arg(why));
                }
            }
            const int lowest = lowestRow(v->fontMetrics());
            if (auto *t = qobject_cast<QTableView *>(v)) {
                int height = t->verticalHeader()->defaultSectionSize();
                for (int r = 0; r < std::min(t->model()->rowCount(), 50); ++r)
                    height = std::min(height, t->rowHeight(r));
                if (height < lowest)
                    problem(d, QStringLiteral("list %1 rows are %2 pixels high, its letters %3").arg(name).arg(height).arg(lowest));
            } else if (v->model()->rowCount() > 0) {
                const int height = v->visualRect(v->model()->index(0, 0)).height();
                if (height > 0 && height < lowest)
                    problem(d, QStringLiteral("list %1 rows are %2 pixels high, its letters %3").arg(name).arg(height).arg(lowest));
            }
        }
    }

    void checkTabs(QDialog *d)
    {
        for (QTabBar *bar : d->findChildren<QTabBar *>())
            for (int i = 0; i < bar->count(); ++i) {
                const QString why = unreadable(plain(bar->tabText(i)), true);
                if (!why.isEmpty())
                    problem(d, QStringLiteral("tab %1 %2").arg(i + 1).arg(why));
            }
    }

    int m_depth = 0;
};

// Types values an entry cannot hold into every entry of every window and its forms: each
// is either held as typed (a value of the entry's rule, stored as it stands) or refused,
// as it is typed (a note beside the entry) or when the entry is left and the form saved
// (its refusal message), naming the field.
class EntryWalk : public Recorder {
public:
    QStringList problems;
    QStringList notices; // the notes entries showed beside themselves
    int walked = 0;

    int runModal(QDialog *d) override
    {
        d->show();
        QApplication::processEvents();
        if (m_depth < 2) {
            ++m_depth;
            walk(d);
            if (m_depth == 1)
                if (auto *b = find<QPushButton>(d, QStringLiteral("EKLE")); b && b->isEnabled() && b->isVisibleTo(d)) {
                    b->click();
                    QApplication::processEvents();
                }
            --m_depth;
        }
        d->hide();
        return QDialog::Rejected;
    }

private:
    void walk(QDialog *d)
    {
        for (QLineEdit *e : d->findChildren<QLineEdit *>()) {
            if (!e->isVisibleTo(d) || !e->isEnabled() || e->isReadOnly()
                || inside(e, {"QAbstractSpinBox", "QComboBox", "QAbstractItemView"}))
                continue;
            const QPointer<QLineEdit> alive(e);
            const QString original = e->text();
            const QString name = d->objectName() + QLatin1Char(' ') + (e->objectName().isEmpty() ? QStringLiteral("(unnamed)") : e->objectName());
            if (!e->validator()) {
                problems << name + QStringLiteral(": takes anything, no rule of its column");
                continue;
            }
            ++walked;
            QStringList values{QStringLiteral("7a2"), QStringLiteral("31/02/1990"), QStringLiteral("-5"), QStringLiteral("abc")};
            if (e->maxLength() < 60)
                values << QString(e->maxLength() + 1, QLatin1Char('9'));
            for (const QString &value : std::as_const(values)) {
                const qsizetype before = notices.size();
                e->clear();
                type(e, value);
                if (!alive || !d->isVisible())
                    return; // the window went with what was typed
                const QString held = e->text();
                const bool asTyped = held == value || held == engine::turkishUpper(value);
                // Held as typed but no value of the rule (an impossible date): the note of
                // leaving the entry and the refusal of a save.
                const QString refusal = engine::typedRefusal(e);
                if (asTyped && refusal.isEmpty())
                    continue;
                QStringList notes = asTyped ? QStringList{refusal} : notices.mid(before);
                if (notes.isEmpty() && !refusal.isEmpty())
                    notes << refusal; // written in the entry's way ("-5" in a date: "/5"), refused on leaving
                const QString prompt = engine::entryPrompt(e);
                if (notes.isEmpty())
                    problems << QStringLiteral("%1: \"%2\" held as \"%3\" without a word").arg(name, value, held);
                else if (prompt.isEmpty() || e->objectName().endsWith(prompt) || !notes.last().contains(prompt))
                    problems << QStringLiteral("%1: \"%2\" refused with \"%3\", naming no field").arg(name, value, notes.last());
            }
            e->setText(original);
        }
    }

    int m_depth = 0;
};

} // namespace

class TestWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<Harness> h;

private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry().size(), screenSize);
        h = std::make_unique<Harness>(false);
        OGRIS_REQUIRE_DB(*h);
        QString operatorPassword;
        const db::Status st = demo::createDemoDatabase(*h->db, demo::Size::Small, &operatorPassword);
        QVERIFY2(st.ok(), qPrintable(st.text));
        const QString failure = loginReservedAndRegister(*h);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QCOMPARE(h->ctx.kul.USERNAME.trimmed(), QStringLiteral("Q"));
    }

    void window_data()
    {
        QTest::addColumn<QString>("procedure");
        QStringList names = procedures().names();
        names.sort();
        int available = 0;
        for (const QString &n : std::as_const(names))
            if (procedures().isAvailable(n) && !commandsWithoutWindow.contains(n)) {
                QTest::newRow(qPrintable(n)) << n;
                ++available;
            }
        QVERIFY(available > 0);
    }

    void window()
    {
        QFETCH(QString, procedure);
        WindowCheck check;
        check.procedure = procedure;
        Interaction::install(&check);
        const bool called = procedures().call(h->ctx, procedure);
        Interaction::install(&h->ui);
        QVERIFY(called);
        QVERIFY2(!check.opened.isEmpty(), "the procedure opened no window");
        qInfo().noquote() << procedure << "opened" << check.opened.join(QStringLiteral(", "));
        QVERIFY2(check.problems.isEmpty(), qPrintable(QLatin1Char('\n') + check.problems.join(QLatin1Char('\n'))));
        QVERIFY2(check.entryProblems.isEmpty(), qPrintable(QLatin1Char('\n') + check.entryProblems.join(QLatin1Char('\n'))));
        if (const auto must = measuredEntries.constFind(procedure); must != measuredEntries.cend())
            QVERIFY2(check.measured.contains(*must), qPrintable(must->first + QLatin1Char(' ') + must->second + QStringLiteral(" was not measured")));
    }

    // Every entry of every window keeps what is typed or says why it does not.
    void entriesKeepOrRefuseWhatIsTyped_data() { window_data(); }
    void entriesKeepOrRefuseWhatIsTyped()
    {
        QFETCH(QString, procedure);
        EntryWalk walk;
        Interaction::install(&walk);
        engine::setNoticeSink([&walk](QWidget *, const QString &text) { walk.notices << text; });
        const bool called = procedures().call(h->ctx, procedure);
        engine::setNoticeSink({});
        Interaction::install(&h->ui);
        QVERIFY(called);
        QVERIFY2(walk.problems.isEmpty(), qPrintable(QLatin1Char('\n') + walk.problems.join(QLatin1Char('\n'))));
    }

    // What a list's counter stands after: what it counts.
    void countersNameWhatTheyCount_data()
    {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::newRow("faculties") << "birimler" << "BIRIMIZLE" << "Kayıt :";
        QTest::newRow("provinces") << "iller" << "ILIZLE" << "Kayıt :";
        QTest::newRow("districts") << "ilceler" << "ILCEIZLE" << "Kayıt :";
        QTest::newRow("blacklist") << "KARALST" << "KARALSTIZLE" << "Kişi :";
        QTest::newRow("students") << "KIMLIKANA" << "KIMLIKIZLE" << "Kişi :";
    }
    void countersNameWhatTheyCount()
    {
        QFETCH(QString, procedure);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QStringList captions;
        h->ui.handlers[window] = [&](QDialog *d) {
            for (QLabel *l : d->findChildren<QLabel *>())
                if (l->text().endsWith(QStringLiteral(" :")))
                    captions << l->text();
            return int(QDialog::Rejected);
        };
        QVERIFY(procedures().call(h->ctx, procedure));
        QCOMPARE(captions, QStringList{caption});
    }

    // The frame on the screen, as the reserved login sees it (every button his rights
    // show): each toolbar button wholly in sight, none behind the toolbar's "more" arrow.
    void frameToolbarFits()
    {
        FrameWindow frame(h->ctx);
        frame.showMaximized(); // as ANAMENU shows it
        QApplication::processEvents();
        QVERIFY2(frame.frameGeometry().width() <= screenSize.width(), qPrintable(QString::number(frame.frameGeometry().width())));
        QStringList shown, outOfSight;
        for (QToolBar *bar : frame.findChildren<QToolBar *>())
            for (QAction *a : bar->actions()) {
                if (!a->isVisible())
                    continue;
                shown << a->objectName();
                QWidget *w = bar->widgetForAction(a);
                if (!w || !w->isVisible() || visiblePart(w, &frame) != QRect(w->mapTo(&frame, QPoint(0, 0)), w->size()))
                    outOfSight << a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
            }
        QVERIFY(shown.contains(QStringLiteral("T3"))); // "Öğrenciler", the last of them
        QVERIFY2(outOfSight.isEmpty(), qPrintable(outOfSight.join(QStringLiteral(", "))));
    }

    // A student's course list: no column repeats the student's number on every line, and
    // the course name stands after the course code under its heading, wide enough.
    void courseListReadsWell()
    {
        QVariant packed;
        QVERIFY(h->db->scalar(QStringLiteral("SELECT MIN(CAST(KAYYIL AS BIGINT) * 10000000 + BIRKOD * 100000 + BOLKOD * 1000 + SIRNUM) FROM ogr.DERSALMA1"),
                              {}, &packed).ok());
        const QString number = QStringLiteral("%1").arg(packed.toLongLong(), 11, 10, QLatin1Char('0'));
        int rows = 0;
        QStringList hidden, wide;
        QString heading;
        int after = -1;
        h->ui.handlers[QStringLiteral("DERSNOT")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRNO"), number);
            click(d, QStringLiteral("BUL"));
            QApplication::processEvents();
            auto *list = find<QTableView>(d, QStringLiteral("DERSLISTE"));
            QAbstractItemModel *m = list->model();
            rows = m->rowCount();
            QHeaderView *head = list->horizontalHeader();
            int info = -1, course = -1;
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString text = m->headerData(c, Qt::Horizontal).toString();
                if (list->isColumnHidden(c))
                    hidden << text;
                if (text == u"Ders Adı")
                    info = c;
                if (text == u"DK")
                    course = c;
            }
            heading = info >= 0 ? m->headerData(info, Qt::Horizontal).toString() : QString();
            after = info >= 0 && course >= 0 ? head->visualIndex(info) - head->visualIndex(course) : -1;
            for (int r = 0; info >= 0 && r < rows; ++r) {
                const QString name = m->index(r, info).data().toString();
                if (list->columnWidth(info) < std::min(list->fontMetrics().horizontalAdvance(name), 400))
                    wide << name;
            }
            return int(QDialog::Rejected);
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("DERSNOT")));
        QVERIFY2(rows > 0, qPrintable(h->ui.texts().join(QLatin1Char('\n'))));
        QCOMPARE(hidden, (QStringList{QStringLiteral("OGR"), QStringLiteral("BR"), QStringLiteral("BL"), QStringLiteral("SRN"),
                                      QStringLiteral("Bayrak")}));
        QCOMPARE(heading, QStringLiteral("Ders Adı"));
        QCOMPARE(after, 1);
        QVERIFY2(wide.isEmpty(), qPrintable(wide.join(QStringLiteral(", "))));
    }

    // A new blacklist entry longer than those listed widens its column.
    void blacklistWidensForNewEntries()
    {
        const QString surname = QStringLiteral("ÇÖMLEKÇİOĞULLARI");
        int before = 0, afterAdd = 0, needed = 0, shownRows = 0;
        h->ui.handlers[QStringLiteral("KARALSTEKRAN")] = [&](QDialog *d) {
            retype(d, QStringLiteral("SCR:OGRADI"), QStringLiteral("ALİ"));
            retype(d, QStringLiteral("SCR:OGRSOY"), surname);
            retype(d, QStringLiteral("SCR:DOGTAR"), QStringLiteral("07/08/1993"));
            retype(d, QStringLiteral("SCR:DOGYERAD"), QStringLiteral("İZMİR"));
            click(d, QStringLiteral("BKABUL"));
            return d->result();
        };
        h->ui.handlers[QStringLiteral("KARALSTIZLE")] = [&](QDialog *d) {
            auto *list = find<QTableView>(d, QStringLiteral("KARALSTLISTE"));
            QApplication::processEvents();
            before = list->columnWidth(0);
            needed = list->fontMetrics().horizontalAdvance(surname);
            click(d, QStringLiteral("EKLE"));
            QApplication::processEvents();
            afterAdd = list->columnWidth(0);
            shownRows = list->model()->rowCount();
            return int(QDialog::Rejected);
        };
        QVERIFY(procedures().call(h->ctx, QStringLiteral("KARALST")));
        QVERIFY2(h->ui.texts().isEmpty(), qPrintable(h->ui.texts().join(QLatin1Char('\n'))));
        QVERIFY(shownRows > 1);
        QVERIFY(before < needed);
        QVERIFY2(afterAdd >= needed, qPrintable(QStringLiteral("%1 < %2").arg(afterAdd).arg(needed)));
    }
};

QTEST_MAIN(TestWindows)
#include "test_windows.moc"
