// Provinces, districts and high schools: the lists iller, ilceler and LISE, their forms
// ilislem, ilcislem, liseislem and the update routines ILUPD, ILCUPD, LISEUPD.

#include "engine/listform.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"
#include "modules.h"
#include "procedures.h"
#include "refcodes.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace ogris::reference {

// Describes the province list, its form and its update as data; engine::runList does the work from
// it. The spec is built on the first call and lives until the program ends, so callers may keep
// the reference.
const engine::ListFormSpec &illerSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("iller");
        s.formProcedure = QStringLiteral("ilislem");
        s.table = QStringLiteral("ogr.ILLER1");
        s.list.window = QStringLiteral("ILIZLE");
        s.list.caption = QStringLiteral("İL İŞLEMLERİ");
        s.list.control = QStringLiteral("ILLISTE");
        s.list.columns = {{QStringLiteral("ILKODU"), 0, 2, QStringLiteral("İl Kodu")}, {QStringLiteral("ILADI"), 30, 0, QStringLiteral("İl Adı")}};
        s.list.orderBy = QStringLiteral("ILKODU");
        // Each tab is a caption with the columns to sort by: the first orders by code, the second
        // by name.
        s.list.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("ILKODU")}}, {QStringLiteral("Adı"), {QStringLiteral("ILADI")}}};
        // Provinces are not deleted from the window: "Sil" stays disabled.
        s.list.mayDelete = [](const Context &) { return false; };
        s.form.window = QStringLiteral("ILEKRAN");
        s.form.caption = QStringLiteral("İL KODLARI");
        s.form.fields = {
            {QStringLiteral("İl Kodu"), {QStringLiteral("ILKODU")}, 0, 2, F::Entry, {}, {}, QStringLiteral("İl Kodunu Boş Geçmeyiniz...")},
            {QStringLiteral("İl Adı"), {QStringLiteral("ILADI")}, 30, 0, F::Entry, {}, {}, QStringLiteral("İl Adını Boş Geçmeyiniz....")},
        };
        // Copied from s.table, so it has to stay below the line that sets it; placed earlier, it
        // would copy an empty name.
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("iller(ILUPD)");
        // The routine's deletion branch, for completeness: the window never reaches it.
        s.update.deletionLabel = QStringLiteral("ILLFILE");
        // Pads the code to two digits and joins the name with a hyphen: code 6 with the name
        // Ankara gives "06-Ankara".
        s.update.deletionText = [](const db::Record &r) {
            return r.text(QStringLiteral("ILKODU")).rightJustified(2, QLatin1Char('0')) + QLatin1Char('-') + r.text(QStringLiteral("ILADI"));
        };
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!!");
        return s;
    }();
    return decl;
}

// The district spec feeds DistrictWindow instead of the engine's flat list. That window takes
// column 0 as the district code and reads the province from its first two characters, so ILCKODU
// must stay the first column.
const engine::ListFormSpec &ilcelerSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("ilceler");
        s.formProcedure = QStringLiteral("ilcislem");
        s.table = QStringLiteral("ogr.ILCELER1");
        s.list.window = QStringLiteral("ILCEIZLE");
        s.list.caption = QStringLiteral("İLÇE İŞLEMLERİ");
        s.list.control = QStringLiteral("ILCELISTE");
        s.list.columns = {{QStringLiteral("ILCKODU"), 0, 4, QStringLiteral("İlçe Kodu")},
                     {QStringLiteral("ILCADI"), 30, 0, QStringLiteral("İlçe Adı")},
                     {QStringLiteral("KODOLD"), 0, 4, QStringLiteral("Eski Kodu")}};
        s.list.orderBy = QStringLiteral("ILCKODU");
        // DistrictWindow finds the sort columns by the tab's index in this list, so captions and
        // columns are kept together in one entry.
        s.list.tabs = {{QStringLiteral("İlçe Kodu"), {QStringLiteral("ILCKODU")}},
                  {QStringLiteral("Adı"), {QStringLiteral("ILCADI")}},
                  {QStringLiteral("Eski Kodu"), {QStringLiteral("KODOLD")}}};
        // Only operators (status "00") delete districts.
        s.list.mayDelete = [](const Context &c) { return c.kul.STATU == u"00"; };
        s.form.window = QStringLiteral("ILCEEKRAN");
        s.form.caption = QStringLiteral("İLÇE KODLARI");
        s.form.fields = {
            {QStringLiteral("İlçe Kodu"), {QStringLiteral("ILCKODU")}, 0, 4, F::Entry, {}, {}, QStringLiteral("İlçe Kodunu Boş Geçmeyiniz...")},
            {QStringLiteral("Eski İlçe Kodu"), {QStringLiteral("KODOLD")}, 0, 4},
            {QStringLiteral("İlçe Adı"), {QStringLiteral("ILCADI")}, 30, 0, F::Entry, {}, {}, QStringLiteral("İlçe Adını Boş Geçmeyiniz...")},
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("ilceler(ILCUPD)");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

// Turns the typed province code into the query for its schools, or returns nothing when the input
// is not one or two digits. "6" and "06" give the same search, because the first two characters of
// LISEKODU are compared with the padded code.
std::optional<engine::ListQuery> highSchoolSearch(const QString &typed)
{
    const QString code = typed.trimmed();
    // Checked after trimming, so " 6 " is accepted while blanks alone are not.
    if (code.isEmpty() || code.size() > 2)
        return std::nullopt;
    // Compares with '0' to '9' directly; QChar::isDigit would also accept the digits of other
    // scripts, which could not match the stored codes.
    for (const QChar ch : code)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    // The code is passed as a bound value, not put into the SQL text. The order is the same as the
    // list's own, by LISEKODU.
    return engine::ListQuery{QStringLiteral("SELECT * FROM ogr.LISE1 WHERE SUBSTR(LISEKODU,1,2) = ? ORDER BY LISEKODU"),
                             {code.rightJustified(2, QLatin1Char('0'))}};
}

// Schools use the engine's standard list, like the provinces, but with a search field:
// highSchoolSearch turns what was typed there into the query.
const engine::ListFormSpec &liseSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("LISE");
        s.formProcedure = QStringLiteral("liseislem");
        s.table = QStringLiteral("ogr.LISE1");
        s.list.window = QStringLiteral("LISEIZLE");
        s.list.caption = QStringLiteral("LİSE İŞLEMLERİ");
        s.list.control = QStringLiteral("LISELISTE");
        s.list.columns = {{QStringLiteral("LISEKODU"), 10, 0, QStringLiteral("Lise Kodu")}, {QStringLiteral("LISEADI"), 50, 0, QStringLiteral("Lise Adı")}};
        s.list.orderBy = QStringLiteral("LISEKODU");
        s.list.tabs = {{QStringLiteral("Kodu"), {QStringLiteral("LISEKODU")}}, {QStringLiteral("Adi"), {QStringLiteral("LISEADI")}}};
        // The list shows the high schools of one province at a time.
        s.list.search = {QStringLiteral("İl Kodu"), QStringLiteral("SCR:ILKODU"), 2, QStringLiteral("ARA"), QStringLiteral("KABUL"),
                    [](const Context &, const QString &typed) { return highSchoolSearch(typed); }};
        // Limits the field to two digits while typing. highSchoolSearch still checks its text
        // itself, since it also has to refuse an empty field.
        s.list.search.rule = engine::digitsRule(2);
        // A new school starts from the last one shown or written (same province, next number).
        s.form.addStartsFromLastRow = true;
        s.form.window = QStringLiteral("LISEEKRAN");
        s.form.caption = QStringLiteral("LİSE KODLARI");
        s.form.fields = {
            {QStringLiteral("Lise Kodu"), {QStringLiteral("LISEKODU")}, 10, 0, F::Entry, {}, {}, QStringLiteral("Lise Kodunu Boş Geçmeyiniz...")},
            {QStringLiteral("Lise Adı"), {QStringLiteral("LISEADI")}, 50, 0, F::Entry, {}, {}, QStringLiteral("Lise Adını Boş Geçmeyiniz....")},
        };
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("LISE(LISEUPD)");
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!!");
        return s;
    }();
    return decl;
}

// Gives -1 for a province row and 3 for a district: "0600" is the head of province 06, "0612" one
// of its districts. An empty code counts as a district. rebuild looks only at the sign.
int districtTreeLevel(const QString &code)
{
    return code.trimmed().right(2) == u"00" ? -1 : 3;
}

namespace {

// The district list: provinces (codes ending in 00) head their districts in a tree whose
// province nodes start collapsed. A sort tab orders the provinces among themselves and
// the districts within their province.
class DistrictWindow : public QDialog {
public:
    // Keeps a reference to the spec, which must outlive the window; the static one from
    // ilcelerSpec does. The rows live in m_queue, and the tree is only a picture of it that
    // rebuild draws again after a change.
    DistrictWindow(Context &c, const engine::ListFormSpec &decl) : m_c(c), m_spec(decl)
    {
        setObjectName(decl.list.window);
        setWindowTitle(decl.list.caption);
        m_queue = new engine::ListQueue(c.db->table(decl.table), decl.list.columns, this);

        auto *add = button("Ekle", "EKLE");
        m_del = button("Sil", "SIL");
        auto *change = button("Düzelt", "DUZELT");
        auto *exit = new QPushButton(this);
        exit->setObjectName(QStringLiteral("CIKIS"));
        exit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
        exit->setToolTip(QStringLiteral("Çıkış"));
        // The button shows the permission, but the list key for deleting does not pass through it,
        // so onDelete asks again.
        m_del->setEnabled(mayDelete());

        m_tabs = new QTabBar(this);
        m_tabs->setObjectName(QStringLiteral("SHEET"));
        // Added before currentChanged is connected below: QTabBar makes the first added tab
        // current and reports it, which would otherwise trigger a sort and a rebuild during
        // construction.
        for (const engine::SortTab &t : decl.list.tabs)
            m_tabs->addTab(t.caption);

        m_tree = new QTreeWidget(this);
        m_tree->setObjectName(decl.list.control);
        m_tree->setColumnCount(int(decl.list.columns.size()));
        QStringList headings;
        for (const engine::ListColumn &col : decl.list.columns)
            headings << col.heading;
        m_tree->setHeaderLabels(headings);
        m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
        // A double click opens the form, so it must not also open or close the province node.
        m_tree->setExpandsOnDoubleClick(false);
        m_tree->setUniformRowHeights(true);
        engine::fitRows(m_tree);
        engine::onListKeys(m_tree, [this] { onAdd(); }, [this] { onDelete(); });

        m_bar = engine::listProgress(this, decl.list.progressCycle);
        m_count = engine::countLabel(this);

        auto *top = new QHBoxLayout;
        top->addWidget(add);
        top->addWidget(m_del);
        top->addWidget(change);
        top->addStretch();
        top->addWidget(exit);
        auto *bottom = new QHBoxLayout;
        bottom->addWidget(m_bar, 1);
        bottom->addWidget(engine::countCaption(this, m_spec.list.counterText));
        bottom->addWidget(m_count);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(top);
        lay->addWidget(m_tabs);
        lay->addWidget(m_tree, 1);
        lay->addLayout(bottom);
        engine::sizeWindow(this, 640, 560);

        connect(add, &QPushButton::clicked, this, &DistrictWindow::onAdd);
        connect(change, &QPushButton::clicked, this, [this] { openSelected(engine::Mode::Change); });
        connect(m_del, &QPushButton::clicked, this, &DistrictWindow::onDelete);
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] {
            if (selected() >= 0)
                openSelected(engine::Mode::Change);
        });
        // Remembered by province code and not by item, because rebuild deletes the items and makes
        // new ones.
        connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *i) { m_expanded.insert(provinceOf(i)); });
        connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *i) { m_expanded.remove(provinceOf(i)); });
        connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
            // QTabBar reports -1 when there is no current tab.
            if (i < 0 || i >= m_spec.list.tabs.size())
                return;
            // Sorting moves the rows, so the selection is remembered by code and looked up again
            // afterwards. Without a selection the code is empty, positionOf gives -1 and rebuild
            // selects nothing.
            const int pos = selected();
            const QString code = pos >= 0 ? codeAt(pos) : QString();
            m_queue->sortBy(m_spec.list.tabs[i].columns);
            rebuild(positionOf(code));
        });
    }

    void fill()
    {
        // Loads the queue while the bar and the counter move, and draws the tree once at the end
        // instead of row by row.
        engine::Progress progress(m_bar, [this](int n) { setCounter(n); });
        const db::Status st = engine::fillQueue(m_c, m_spec, *m_queue, [&](int count, int) { progress.step(count); });
        progress.finish(m_queue->rowCount());
        // Selects the last row; an empty queue gives -1, which rebuild ignores. The tree is drawn
        // before a failure is reported, so it already matches the queue when the message appears.
        rebuild(m_queue->rowCount() - 1);
        if (!st.ok())
            showFailure({}, st);
    }

protected:

private:
    QPushButton *button(const char *text, const char *name)
    {
        return engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }
    // A spec without a rule allows deletion.
    bool mayDelete() const { return !m_spec.list.mayDelete || m_spec.list.mayDelete(m_c); }
    void setCounter(int n) { engine::showCount(m_count, n); }
    QString codeAt(int pos) const { return m_queue->text(pos, 0); }
    // Searches from the start and returns the first match. An empty code gives -1 without looking,
    // so a row with a blank code is not picked by accident.
    int positionOf(const QString &code) const
    {
        for (int i = 0; !code.isEmpty() && i < m_queue->rowCount(); ++i)
            if (codeAt(i) == code)
                return i;
        return -1;
    }
    // The first two characters of the code: "0612" and "0600" both give "06".
    static QString provinceOf(const QTreeWidgetItem *i) { return i->text(0).left(2); }
    // Returns the position in the queue, which rebuild stored in the item, not the row in the
    // tree. The two differ as soon as districts sit below their province.
    int selected() const
    {
        const QList<QTreeWidgetItem *> items = m_tree->selectedItems();
        return items.isEmpty() ? -1 : items.first()->data(0, Qt::UserRole).toInt();
    }

    // Builds the tree from the queue in its current order and selects `select`.
    void rebuild(int select)
    {
        m_tree->clear();
        // Province items by the first two digits of their code.
        QHash<QString, QTreeWidgetItem *> heads;
        // One item per queue position. A null entry after the first pass marks a row that still
        // has to be placed; later the list finds the item to select.
        QList<QTreeWidgetItem *> byPosition(m_queue->rowCount(), nullptr);
        auto makeItem = [&](int pos) {
            auto *item = new QTreeWidgetItem;
            for (int col = 0; col < m_spec.list.columns.size(); ++col)
                item->setText(col, m_queue->text(pos, col));
            item->setData(0, Qt::UserRole, pos);
            byPosition[pos] = item;
            return item;
        };
        // The provinces come first because, sorted by name, a district can stand before its own
        // province in the queue and would not find its node in a single pass. Only the first row
        // of a province becomes the head; a second one with the same two digits is placed below it
        // by the next loop.
        for (int pos = 0; pos < m_queue->rowCount(); ++pos)
            if (districtTreeLevel(codeAt(pos)) < 0 && !heads.contains(codeAt(pos).left(2))) {
                QTreeWidgetItem *item = makeItem(pos);
                heads.insert(codeAt(pos).left(2), item);
                m_tree->addTopLevelItem(item);
            }
        for (int pos = 0; pos < m_queue->rowCount(); ++pos) {
            if (byPosition[pos])
                continue;
            QTreeWidgetItem *item = makeItem(pos);
            if (QTreeWidgetItem *head = heads.value(codeAt(pos).left(2)))
                head->addChild(item);
            else
                m_tree->addTopLevelItem(item); // a district whose province row is missing
        }
        // A copy, because setExpanded sends itemExpanded and itemCollapsed, whose handlers change
        // m_expanded during the loop.
        const QSet<QString> expanded = m_expanded;
        // Done after the items are in the tree, since expanding has no effect on an item outside
        // it.
        for (QTreeWidgetItem *head : std::as_const(heads))
            head->setExpanded(expanded.contains(provinceOf(head)));
        // The range check lets callers pass -1 for "nothing", or a position from an empty queue.
        if (select >= 0 && select < byPosition.size() && byPosition[select]) {
            QTreeWidgetItem *item = byPosition[select];
            // Opens the province so that the selected district can be seen. The signal handler
            // records it as opened, so it also stays open at the next rebuild.
            if (item->parent())
                item->parent()->setExpanded(true);
            m_tree->setCurrentItem(item);
            item->setSelected(true);
        }
        for (int col = 0; col < m_spec.list.columns.size(); ++col)
            m_tree->resizeColumnToContents(col);
        setCounter(m_queue->rowCount());
    }

    void onAdd()
    {
        // A new district starts from an empty record. The position -1 tells the form that no
        // existing row belongs to it, and after success the last row of the queue is selected.
        db::Record empty(m_c.db->table(m_spec.table));
        if (engine::runForm(m_c, m_spec, engine::Mode::Add, empty, m_queue, -1))
            rebuild(m_queue->rowCount() - 1);
    }
    void onDelete()
    {
        if (mayDelete())
            openSelected(engine::Mode::Delete);
    }
    void openSelected(engine::Mode mode)
    {
        const int pos = selected();
        if (pos < 0)
            return;
        // Only the key is taken from the list; the row itself is read again from the database, so
        // the form starts from the current values and not from those loaded when the list was
        // filled.
        db::Record row(m_c.db->table(m_spec.table));
        m_queue->keyInto(pos, row);
        if (!m_c.db->get(row).ok())
            return; // the row is gone: nothing happens
        // Without success from the form, the tree and its selection stay as they are.
        if (!engine::runForm(m_c, m_spec, mode, row, m_queue, pos))
            return;
        // After a deletion the following row has moved up to the same position. If the last one
        // was deleted, the selection steps back: with five rows and position 4, min(4, 3) gives 3.
        // An emptied list gives -1 and no selection.
        rebuild(mode == engine::Mode::Delete ? std::min(pos, m_queue->rowCount() - 1) : pos);
    }

    Context &m_c;
    const engine::ListFormSpec &m_spec;
    // Owned by the window as its QObject parent; openSelected and onAdd also hand it to the form.
    engine::ListQueue *m_queue;
    QPushButton *m_del;
    QTabBar *m_tabs;
    QTreeWidget *m_tree;
    QProgressBar *m_bar;
    QLabel *m_count;
    QSet<QString> m_expanded; // provinces the user has opened
};

} // namespace

// The window is shown before it is filled, so the progress bar can be seen while the rows load;
// runModal comes only after that.
void runDistricts(Context &c)
{
    DistrictWindow w(c, ilcelerSpec());
    w.show();
    w.fill();
    ui().runModal(&w);
}

// Makes the three lists callable by name. The arguments of the call are ignored. Provinces and
// schools run through the engine's list, while the districts need their own window for the tree.
void registerIller()
{
    procedures().add(QStringLiteral("iller"), QStringLiteral("İller"),
                     [](Context &c, const QVariantList &) { engine::runList(c, illerSpec()); });
    procedures().add(QStringLiteral("ilceler"), QStringLiteral("İlçeler"),
                     [](Context &c, const QVariantList &) { runDistricts(c); });
    procedures().add(QStringLiteral("LISE"), QStringLiteral("Liseler"),
                     [](Context &c, const QVariantList &) { engine::runList(c, liseSpec()); });
}

} // namespace ogris::reference
