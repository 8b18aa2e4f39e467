// The viewer of the web course choices WEBDERSIZLE: its two search windows, the list and
// its counter, and the buttons that lead to the transfer and the add/drop list.

#include "enrolment/webders.h"

#include "engine/entries.h"
#include "engine/listwidgets.h"
#include "engine/search.h"
#include "interaction.h"
#include "keys/unitwall.h"
#include "procedures.h"

#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::enrolment {

namespace {

using engine::SearchField;
using engine::SearchValues;

// A search window of the viewer: the declared fields, an information field under the
// entry that shows the name of what was typed (cleared, and the cursor back on the entry,
// when there is none), and the check of "Kabul".
struct WebSearch {
    // Caption and name of the viewer's button that opens the search, then the objectName and title
    // of the dialog itself.
    QString buttonCaption, buttonName, window, caption;
    QList<SearchField> fields;
    // Has to match the name of one of the fields, because the dialog finds the control through it.
    QString entry; // the entry the information field describes
    QString info;  // objectName of the information field
    // An empty optional means there is no name to show, and the cursor returns to the entry.
    std::function<std::optional<QString>(Context &, const SearchValues &)> describe;
    // An empty text lets "Kabul" go on; any other text is shown and keeps the dialog open.
    std::function<QString(const SearchValues &)> check;
};

WebSearch courseSearch()
{
    WebSearch w;
    w.buttonCaption = QStringLiteral("Ders Koduna Göre Arama");
    w.buttonName = QStringLiteral("BUTTON5");
    w.window = QStringLiteral("DERSEKRAN");
    w.caption = QStringLiteral("Ders Koduna Göre Arama");
    w.fields = {{SearchField::Year, QStringLiteral("Aktif Yıl"), QStringLiteral("SCR:AKTYIL")},
                {SearchField::Term, QStringLiteral("Dönem (1:GÜZ, 2:BAHAR)"), QStringLiteral("SCR:DONEM")},
                {SearchField::CourseCode, QStringLiteral("Ders Kodu"), QStringLiteral("SCR:DERSKOD")}};
    w.entry = QStringLiteral("SCR:DERSKOD");
    w.info = QStringLiteral("SCR:BILGI");
    // The year and term belong to the lookup key, so the same code can have a name in one term and
    // none in another. The values are those standing when the course entry is finished.
    w.describe = [](Context &c, const SearchValues &v) { return offeredCourseName(c, v.DERSKOD, v.AKTYIL, v.DONEM); };
    w.check = [](const SearchValues &v) { return webCourseMessage(v.DERSKOD); };
    return w;
}

WebSearch numberSearch()
{
    WebSearch w;
    w.buttonCaption = QStringLiteral("Numaraya Göre Arama");
    w.buttonName = QStringLiteral("BUTTON6");
    w.window = QStringLiteral("NUMARAEKRAN");
    w.caption = QStringLiteral("Numaraya Göre Arama");
    w.fields = {{SearchField::StudentNumber, QStringLiteral("Öğrenci Numarası"), QStringLiteral("SCR:OGRNO")}};
    w.entry = QStringLiteral("SCR:OGRNO");
    w.info = QStringLiteral("SCR:BILGI1");
    w.describe = [](Context &c, const SearchValues &v) { return studentFullName(c, v.OGRNO); };
    // An empty number passes this check and leads to an empty list.
    w.check = [](const SearchValues &v) { return webNumberMessage(v.OGRNO); };
    return w;
}

// Runs a search window; on "Kabul" with good values writes them back to the working values
// and answers them. False when cancelled.
bool runWebSearch(Context &c, const WebSearch &sw, SearchValues *values)
{
    QDialog d;
    d.setObjectName(sw.window);
    d.setWindowTitle(sw.caption);
    auto *form = new QFormLayout;
    engine::SearchFields fields(c, sw.fields, &d, form);
    // Null when the control is not a line edit, hence the tests of entry further down.
    auto *entry = qobject_cast<QLineEdit *>(fields.control(sw.entry));
    auto *info = new QLineEdit(&d);
    info->setObjectName(sw.info);
    info->setReadOnly(true);
    // Keeps the Tab key from stopping on a field that cannot be edited.
    info->setFocusPolicy(Qt::NoFocus);
    engine::setUpEntry(info, engine::textRule(40));
    form->addRow(QString(), info);
    auto *ok = new QPushButton(QStringLiteral("Kabul"), &d);
    ok->setObjectName(QStringLiteral("BKABUL"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("İptal"), &d);
    cancel->setObjectName(QStringLiteral("BIPTAL"));
    // Buttons in a QDialog are auto-default; without this, Enter would press "İptal" whenever it
    // had the focus.
    cancel->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *lay = new QVBoxLayout(&d);
    lay->addLayout(form);
    lay->addLayout(buttons);
    if (entry)
        QObject::connect(entry, &QLineEdit::editingFinished, &d, [&] {
            // No lookup is made for a number reported as unreachable; it is treated like one
            // without a name, so the field is cleared.
            const std::optional<QString> text = fields.unreachableNumber().isEmpty() ? sw.describe(c, fields.values()) : std::nullopt;
            if (text) {
                info->setText(*text);
                return;
            }
            info->clear();
            entry->setFocus(Qt::OtherFocusReason);
        });
    QObject::connect(cancel, &QPushButton::clicked, &d, &QDialog::reject);
    QObject::connect(ok, &QPushButton::clicked, &d, [&] {
        // The format check has priority, and the unreachable number is looked at only when the
        // format is good. One message at most is shown for each click.
        QString problem = sw.check(fields.values());
        if (problem.isEmpty() && !fields.unreachableNumber().isEmpty())
            problem = unreachableStudentMessage();
        if (!problem.isEmpty()) {
            ui().message(problem);
            if (entry)
                entry->setFocus(Qt::OtherFocusReason);
            // Returning without accept leaves the dialog open with the typed values in place.
            return;
        }
        // Reached only when both checks pass, so a cancelled search changes neither the working
        // values nor the caller's copy.
        fields.writeBack();
        *values = fields.values();
        d.accept();
    });
    engine::focusFirstEntry(&d);
    const bool accepted = ui().runModal(&d) == QDialog::Accepted;
    // The handler refers to local variables of this function, and fields is destroyed before the
    // dialog and its entry. Cutting the connection stops a late loss of focus from calling it with
    // dead references.
    if (entry)
        entry->disconnect(&d);
    return accepted;
}

// The list window. Each search button runs its dialog, passes the accepted values to the matching
// query and gives the result to show, which replaces the previous list.
class WebChoicesWindow : public QDialog {
public:
    explicit WebChoicesWindow(Context &c) : m_c(c)
    {
        setObjectName(QStringLiteral("WEBDERSIZLE"));
        setWindowTitle(QStringLiteral("DERS ALMA İŞLEMLERİ "));
        // The five columns have the same order as the texts put into each row in show.
        m_model = new QStandardItemModel(0, 5, this);
        m_model->setHorizontalHeaderLabels({QStringLiteral("ÖĞR.NO"), QStringLiteral("DERS KODU"), QStringLiteral("ADI"),
                                            QStringLiteral("DURUM"), QStringLiteral("ARASINAVA GİRMEK İSTERMİSİNİZ")});
        auto *exit = engine::exitButton(this);
        auto *transfer = engine::listButton(this, QStringLiteral("İNTERNETTEN ALINAN DERSLERİ AKTAR"), QStringLiteral("AKTAR"));
        transfer->setEnabled(mayTransferWebChoices(c));
        auto *addDrop = engine::listButton(this, QStringLiteral("EKLE-SİL DÖK"), QStringLiteral("EKLESIL"));
        // The button handlers capture these descriptions by value, because the locals are gone
        // once the constructor returns.
        const WebSearch byCourse = courseSearch(), byNumber = numberSearch();
        auto *course = engine::listButton(this, byCourse.buttonCaption, byCourse.buttonName);
        auto *number = engine::listButton(this, byNumber.buttonCaption, byNumber.buttonName);
        m_view = engine::listView(this, QStringLiteral("WEBDERSLISTE"), m_model);
        m_bar = engine::listProgress(this, 60);
        m_count = engine::countLabel(this);
        engine::showCount(m_count, 0);

        auto *top = new QHBoxLayout;
        top->addWidget(transfer);
        top->addWidget(addDrop);
        top->addWidget(course);
        top->addWidget(number);
        top->addStretch();
        top->addWidget(exit);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, engine::countRows()));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(top);
        lay->addWidget(m_view, 1);
        lay->addLayout(bottom);
        engine::sizeWindow(this, 900, 560);

        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        connect(transfer, &QPushButton::clicked, this, [this] {
            // The status is tested again at the click, so the call does not depend on the button's
            // enabled state alone.
            if (mayTransferWebChoices(m_c))
                procedures().call(m_c, QStringLiteral("DERSAKT"));
        });
        connect(addDrop, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("EKLESIL")); });
        // Cancelling leaves the present list untouched. The values start fresh for each click, and
        // the dialog fills them on "Kabul".
        connect(course, &QPushButton::clicked, this, [this, byCourse] {
            SearchValues v;
            if (runWebSearch(m_c, byCourse, &v))
                show(webChoicesOfCourse(m_c, v.DERSKOD, v.AKTYIL, v.DONEM));
        });
        // Only the number is passed on, as this listing covers all terms of the student.
        connect(number, &QPushButton::clicked, this, [this, byNumber] {
            SearchValues v;
            if (runWebSearch(m_c, byNumber, &v))
                show(webChoicesOfStudent(m_c, v.OGRNO));
        });
    }

private:
    // Within this class the name hides QWidget::show; a call through a QDialog pointer still
    // reaches the base method.
    void show(const WebChoiceListing &l)
    {
        // Removes the rows only; clear() would take the header labels away too.
        m_model->removeRows(0, m_model->rowCount());
        for (const WebChoiceLine &line : l.lines) {
            QList<QStandardItem *> row;
            // The name is cut to 30 characters for the list, although the listing carries up to
            // 40.
            for (const QString &t : {line.ogrno, line.derskod, line.ad.left(30), line.durum, line.ogronay})
                row << new QStandardItem(t);
            // The model takes ownership of the items here and deletes them when the rows are
            // removed.
            m_model->appendRow(row);
        }
        engine::showCount(m_count, int(l.lines.size()));
        m_bar->setValue(0);
        // An empty listing would ask for row -1. With three lines row 2 is selected, which for a
        // student is a choice of the latest term.
        if (!l.lines.isEmpty())
            m_view->selectRow(int(l.lines.size()) - 1);
        // Done after filling, so that the widths can follow the new rows.
        engine::fitColumns(m_view);
        // Lines read before a failure stay visible behind the message. A refused department
        // carries a default status and simply shows an empty list.
        if (!l.status.ok())
            showFailure({}, l.status);
    }

    // Held by reference, so the context must outlive the window.
    Context &m_c;
    // The model is a child of the window and the widgets below sit in its layouts, so Qt deletes
    // them with it.
    QStandardItemModel *m_model;
    QTableView *m_view;
    QProgressBar *m_bar;
    QLabel *m_count;
};

} // namespace

void WEBDERS(Context &c)
{
    // The window lives on the stack, which works because runModal returns only after it is closed.
    // The result is ignored, so it makes no difference how the user leaves.
    WebChoicesWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::enrolment
