// The window ESDDERSIZLE of the departments: search area, list, and the two tabs over the
// working copies of Esdbol. It only shows and passes on; the routines are in esdbol.cpp.

#include "esdbol.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "interaction.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::reference {

namespace {

// One entry control bound to a column of a working copy.
struct Binding {
    // Copies the column from the record into the control. The record comes in as an argument, so
    // the closure holds only the control (or the window) and the column name, and must not be
    // called after the controls are destroyed.
    std::function<void(const db::Record &)> show;
    // The way back, from the control into the record. It changes only the working copy in memory;
    // writing to the database is left to the routines of Esdbol.
    std::function<void(db::Record &)> take;
};

// Gives 0 both for a record without a table and for a column its table does not know. multiLine
// reads that 0 as "no limit", not as an empty field.
int columnWidth(const db::Record &r, const QString &column)
{
    const db::Column *c = r.table() ? r.table()->column(column) : nullptr;
    return c ? c->textWidth() : 0;
}

// Each tab keeps a list of bindings. showTabs runs them from the working copies to the controls
// and takeTabs runs them back. An event that saves goes through take, routine, show in that order:
// without the first step the routine works on old values, without the last the tabs miss what the
// routine changed in the copies.
class EsdbolWindow : public QDialog {
public:
    // Builds the controls first and connects the signals last. The tabs have to be built before
    // the maySave check and the connections, because m_save1, m_save2 and m_code2 are created
    // inside them.
    explicit EsdbolWindow(Context &c) : m_e(c)
    {
        setObjectName(QStringLiteral("ESDDERSIZLE"));
        setWindowTitle(QStringLiteral("EŞDEĞER BÖLÜM İŞLEMLERİ-(esdbol) "));

        // Search kind
        auto *scBox = new QGroupBox(this);
        scBox->setObjectName(QStringLiteral("SC"));
        auto *scLay = new QHBoxLayout(scBox);
        // The ids are 1 for the unit and 2 for the department code; onSearch decides by id 2.
        m_sc = new QButtonGroup(scBox);
        const char *scTexts[] = {" Birim Kodu", " Bölüm Kodu"};
        for (int i = 0; i < 2; ++i) {
            auto *r = new QRadioButton(QString::fromUtf8(scTexts[i]), scBox);
            r->setObjectName(QStringLiteral("SC:%1").arg(i + 1));
            m_sc->addButton(r, i + 1);
            scLay->addWidget(r);
        }
        // Set before the first search, so that one search kind is checked from the start.
        m_sc->button(1)->setChecked(true);

        m_bar = engine::listProgress(this, Esdbol::progressCycle);

        // The view works directly on the queue inside m_e, so rows that a routine adds or removes
        // reach the list through the model, without copying them here.
        m_view = engine::listView(this, QStringLiteral("BOLLIST"), &m_e.queue());
        m_view->horizontalHeader()->show(); // the headings sort the list
        m_view->horizontalHeader()->setSectionsClickable(true);
        // The list keys do not pass through the buttons. The delete action therefore asks whether
        // "Sil" is enabled, otherwise a user who may only look could still start a deletion from
        // the keyboard.
        engine::onListKeys(m_view, [this] { onAdd(); }, [this] {
            if (m_del->isEnabled())
                onDelete();
        });

        auto *add = button("Ekle", "EKLE");
        auto *change = button("Düzelt", "DUZELT");
        m_del = button("Sil", "SIL");
        auto *exit = engine::exitButton(this);
        exit->setFocusPolicy(Qt::NoFocus); // leaving does not accept the field being typed
        auto *print = button("Yazdır", "YAZ"); // has no action

        m_sheet = new QTabWidget(this);
        m_sheet->setObjectName(QStringLiteral("SHEET1"));
        m_sheet->addTab(buildDepartmentTab(), QStringLiteral(" Bölüm Bilgisi  "));
        m_sheet->addTab(buildEquivalenceTab(), QStringLiteral(" Eşdeğer Bölüm İşlemleri  "));

        // Four digits, the "BBKK" form that searchByCode expects, for example 0512 for unit 05 and
        // department 12.
        m_blkd = engine::newEntry(this, QStringLiteral("BLKD"), engine::digitsRule(4));
        engine::setEntryPrompt(m_blkd, QStringLiteral("Bölüm Kodu"));
        m_unit = new QComboBox(this);
        m_unit->setObjectName(QStringLiteral("SCR:BOLUM"));
        m_unit->setMinimumContentsLength(30);
        auto *bok = new QPushButton(this);
        bok->setObjectName(QStringLiteral("BOK"));
        bok->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        bok->setToolTip(QStringLiteral("Listele"));
        // Without this, Enter in an entry of the dialog could press the button and start a search,
        // which empties the list and the working copies. The save buttons switch it off as well.
        bok->setAutoDefault(false);
        m_count = engine::countLabel(this);
        setCounter(0);

        auto *search = new QHBoxLayout;
        search->addWidget(scBox);
        search->addWidget(m_blkd);
        search->addWidget(m_unit, 1);
        search->addWidget(bok);
        search->addStretch();
        search->addWidget(engine::countCaption(this, engine::countRows()));
        search->addWidget(m_count);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(add);
        buttons->addWidget(change);
        buttons->addWidget(m_del);
        buttons->addWidget(print);
        buttons->addStretch();
        buttons->addWidget(exit);
        auto *lay = new QVBoxLayout(this);
        lay->addLayout(search);
        lay->addWidget(m_bar);
        lay->addWidget(m_view, 2);
        lay->addLayout(buttons);
        lay->addWidget(m_sheet, 3);
        engine::sizeWindow(this, 980, 740);

        // Has to come after the tabs are built, since both save buttons are still null until then.
        if (!m_e.maySave()) {
            // Users who may only look: nothing can be saved or deleted.
            m_save1->setEnabled(false);
            m_save2->setEnabled(false);
            m_del->setEnabled(false);
        }

        connect(add, &QPushButton::clicked, this, &EsdbolWindow::onAdd);
        connect(change, &QPushButton::clicked, this, &EsdbolWindow::onChange);
        connect(m_del, &QPushButton::clicked, this, &EsdbolWindow::onDelete);
        connect(exit, &QPushButton::clicked, this, &QDialog::accept);
        connect(bok, &QPushButton::clicked, this, &EsdbolWindow::onSearch);
        // The selection is tested because onChange works on the selected row, not on the index
        // that was double-clicked.
        connect(m_view, &QTableView::doubleClicked, this, [this] {
            if (selected() >= 0)
                onChange();
        });
        // The section number is passed on as it is, so the order of the view's columns must stay
        // that of EsdbolQueue::Column.
        connect(m_view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
            m_e.queue().sortByColumn(section);
        });
        connect(m_save1, &QPushButton::clicked, this, &EsdbolWindow::onSaveDepartment);
        connect(m_save2, &QPushButton::clicked, this, &EsdbolWindow::onSaveEquivalence);
        // Qt sends editingFinished on Enter and also when the field loses focus, so one typed code
        // can raise it more than once. acceptEquivalence filters the repeats by the modified flag.
        connect(m_code2, &QLineEdit::editingFinished, this, [this] { acceptEquivalence(); });
    }

    // Opening: the unit drop list; the list stays empty until a search.
    void fill()
    {
        m_blkd->clear();
        // Emptied first, because addItems appends and a second call would list the units twice.
        m_unit->clear();
        m_unit->addItems(m_e.unitChoices());
        showTabs();
    }

protected:
    void done(int r) override
    {
        // Set before the base class hides the dialog: hiding takes the focus from the code field,
        // which can send editingFinished, and the window would then check a code while it is
        // closing.
        m_closing = true;
        QDialog::done(r);
    }

private:
    QPushButton *button(const char *text, const char *name)
    {
        return engine::listButton(this, QString::fromUtf8(text), QString::fromLatin1(name));
    }

    // ---- entry controls

    QLineEdit *textEntry(QWidget *parent, QList<Binding> &bindings, const db::Record &r, const QString &prefix,
                         const QString &column, int width, const QString &hint = {})
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(prefix + column);
        // A column known to the table gets its rule from the column's definition together with the
        // width given here; for another column the width alone makes a plain text rule.
        if (const db::Column *col = r.table()->column(column))
            engine::setUpEntry(e, engine::ruleFor(*col, 0, width));
        else
            engine::setUpEntry(e, engine::textRule(width));
        e->setToolTip(hint);
        e->setStatusTip(hint);
        // The lambdas outlive this call, so the column name is captured by value. The control is
        // captured as a pointer, which stays valid while the window owns it.
        bindings << Binding{[e, column](const db::Record &rec) { e->setText(rec.text(column)); },
                            [e, column](db::Record &rec) { rec.set(column, e->text()); }};
        return e;
    }
    // With number set, the record holds an integer and the field shows it with leading zeros;
    // otherwise the record holds the text exactly as typed. Use the text form for codes whose
    // leading zeros belong to the value: 0512 would become 512 as a number.
    QLineEdit *digitsEntry(QWidget *parent, QList<Binding> &bindings, const QString &prefix, const QString &column, int digits,
                           bool number, const QString &hint = {})
    {
        auto *e = new QLineEdit(parent);
        e->setObjectName(prefix + column);
        engine::setUpEntry(e, engine::digitsRule(digits));
        e->setToolTip(hint);
        e->setStatusTip(hint);
        if (number) {
            e->setAlignment(Qt::AlignRight);
            bindings << Binding{[e, column, digits](const db::Record &rec) {
                                    const QVariant v = rec.value(column);
                                    // Pads to the field's width: 5 with two digits appears as
                                    // "05". Null appears as an empty field and not as "00", so a
                                    // missing code can be told from a code of zero.
                                    e->setText(v.isNull() ? QString()
                                                          : QStringLiteral("%1").arg(v.toLongLong(), digits, 10, QLatin1Char('0')));
                                },
                                [e, column](db::Record &rec) {
                                    const QString t = e->text().trimmed();
                                    // The reverse of the display: "05" becomes 5 and an empty
                                    // field becomes null.
                                    rec.set(column, t.isEmpty() ? QVariant() : QVariant(t.toLongLong()));
                                }};
        } else {
            bindings << Binding{[e, column](const db::Record &rec) { e->setText(rec.text(column)); },
                                [e, column](db::Record &rec) { rec.set(column, e->text()); }};
        }
        return e;
    }
    // One radio button per text, in the order given. The order is part of the stored data:
    // inserting or moving a text changes the meaning of the numbers already in the column.
    QGroupBox *options(QWidget *parent, QList<Binding> &bindings, const QString &caption, const QString &column,
                       const QStringList &texts)
    {
        auto *box = new QGroupBox(caption, parent);
        box->setObjectName(QStringLiteral("SCR:") + column);
        auto *lay = new QVBoxLayout(box);
        auto *group = new QButtonGroup(box);
        for (int i = 0; i < texts.size(); ++i) {
            auto *r = new QRadioButton(texts[i], box);
            group->addButton(r, i + 1); // the stored value is the choice's number
            lay->addWidget(r);
        }
        bindings << Binding{[group, column](const db::Record &rec) {
                                // Blank or non-numeric text becomes 0. The ids start at 1, so no
                                // button is checked then.
                                const int v = rec.text(column).trimmed().toInt();
                                // An exclusive group refuses to uncheck its checked button.
                                // Exclusivity is switched off for the loop, otherwise the choice
                                // of the previous department would stay visible when the new one
                                // has none.
                                group->setExclusive(false);
                                for (QAbstractButton *b : group->buttons())
                                    b->setChecked(group->id(b) == v);
                                group->setExclusive(true);
                            },
                            [group, column](db::Record &rec) {
                                const int id = group->checkedId();
                                // checkedId is -1 when nothing is checked. The column is then left
                                // alone, so a stored value outside the offered choices survives a
                                // save instead of being wiped.
                                if (id > 0)
                                    rec.set(column, QString::number(id));
                            }};
        return box;
    }
    // A text box that stops at what its column holds and shows what is left.
    QWidget *multiLine(QWidget *parent, QList<Binding> &bindings, const db::Record &r, const QString &column)
    {
        auto *e = new QPlainTextEdit(parent);
        e->setObjectName(QStringLiteral("SCR:") + column);
        const int limit = columnWidth(r, column);
        e->setMaximumHeight(e->fontMetrics().height() * 5);
        QWidget *box = engine::limitedTextBox(e, limit);
        bindings << Binding{[e, column](const db::Record &rec) { e->setPlainText(rec.text(column)); },
                            [e, column, limit](db::Record &rec) {
                                const QString t = e->toPlainText();
                                // Cuts the text to the column's width before it reaches the
                                // record. A limit of 0 means the width is unknown and the text is
                                // passed on whole.
                                rec.set(column, limit > 0 ? t.left(limit) : t);
                            }};
        return box;
    }

    QWidget *buildDepartmentTab()
    {
        // The fields scroll; the save button stays below them in sight.
        auto *tab = new QWidget;
        auto *tabLay = new QVBoxLayout(tab);
        auto *scroll = new QScrollArea(tab);
        scroll->setWidgetResizable(true);
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        // Used here only for the column definitions that give the entries their widths. The values
        // come later, when showTabs hands the record to the bindings.
        const db::Record &r = m_e.scr;
        QList<Binding> &b = m_tab1;
        const QString p = QStringLiteral("SCR:");
        const QString codeHint = QStringLiteral("Bölüm Kodunu Boş Geçmeyiniz...");
        auto *code = new QHBoxLayout;
        // Unit and department are two numeric fields side by side; padded to two digits each, they
        // read as the "BBKK" code.
        code->addWidget(digitsEntry(page, b, p, QStringLiteral("BIRKOD"), 2, true, codeHint));
        code->addWidget(digitsEntry(page, b, p, QStringLiteral("BOLKOD"), 2, true, codeHint));
        code->addStretch();
        form->addRow(QStringLiteral("Bölüm Kodu"), code);
        form->addRow(QStringLiteral("Bölüm/Program  Adı"),
                     textEntry(page, b, r, p, QStringLiteral("BOLADI"), 50, QStringLiteral("Bölüm Adını Boş Geçmeyiniz...")));
        auto *osym = new QHBoxLayout;
        osym->addWidget(new QLabel(QStringLiteral("ÖSYM Kodu"), page));
        osym->addWidget(digitsEntry(page, b, p, QStringLiteral("OSKODU"), 7, false));
        osym->addWidget(new QLabel(QStringLiteral("ÖSYM Kodu (yeni)"), page));
        osym->addWidget(textEntry(page, b, r, p, QStringLiteral("YOSKODU"), 6));
        osym->addStretch();
        form->addRow(osym);
        form->addRow(QStringLiteral("İng. Bölüm Adı"), textEntry(page, b, r, p, QStringLiteral("INGDERSAD"), 50));
        // Shown only: the equivalence is changed on the second tab, which keeps ogr.ESDBOL2 in step.
        QLineEdit *esd = textEntry(page, b, r, p, QStringLiteral("ESDBLKD"), 4);
        // The field still has a binding in both directions: takeTabs writes back the text last
        // shown, which the user could not change.
        esd->setReadOnly(true);
        esd->setMaximumWidth(esd->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7 + 12);
        form->addRow(QStringLiteral("Eşedeğer Bölüm Kodu"), esd);
        form->addRow(QStringLiteral("Öğrenim Derecesi"), textEntry(page, b, r, p, QStringLiteral("OGRDER"), 40));
        form->addRow(QStringLiteral("İng. Öğrenim Derecesi"), textEntry(page, b, r, p, QStringLiteral("INGOGRDER"), 40));
        const QString words = QStringLiteral("Harfle olarak yazınız");
        form->addRow(QStringLiteral("Bölüm/Prog. Normal  Süresi"), textEntry(page, b, r, p, QStringLiteral("BOLSURE"), 30, words));
        form->addRow(QStringLiteral("İng. Bölüm/Prog. Normal  Süresi"),
                     textEntry(page, b, r, p, QStringLiteral("INGBOLSURE"), 30, words));
        form->addRow(QStringLiteral("Bölüm/Prog. Kayıt Şekli"), textEntry(page, b, r, p, QStringLiteral("KAYSEK"), 50));
        form->addRow(QStringLiteral("İng. Bölüm/Prog. Kayıt Şekli"), textEntry(page, b, r, p, QStringLiteral("INGKAYSEK"), 50));
        form->addRow(QStringLiteral("Program Türü"),
                     textEntry(page, b, r, p, QStringLiteral("PROGTURU"), 20, QStringLiteral("Zaman Olarak (Tam Zamanlı vb.)")));
        form->addRow(QStringLiteral("İng.Program Türü"), textEntry(page, b, r, p, QStringLiteral("INGPROGTURU"), 20));
        form->addRow(QStringLiteral("Bölüm Başkanı"), textEntry(page, b, r, p, QStringLiteral("BOLBSK"), 40));
        auto *opts = new QHBoxLayout;
        // The stored value is the position in this list, counted from 1: the first entry is saved
        // as "1" and " Uzaktan Eğitim" as "6".
        opts->addWidget(options(page, b, QStringLiteral("Eğitim Öğretim Türü"), QStringLiteral("OSYMKODU"),
                                {QStringLiteral(" Örgün Eğitim Öğretim"), QStringLiteral(" İkinci Eğitim Öğretim"),
                                 QStringLiteral(" Lisansüstü Eğitim Öğretim"), QStringLiteral(" Doktora Eğitim Öğretimi"),
                                 QStringLiteral(" Tezsiz Yüksek Lisans"), QStringLiteral(" Uzaktan Eğitim")}));
        // Numbered in the same way, so " EA" is stored as "3" and the last choice as "5".
        opts->addWidget(options(page, b, QStringLiteral("Puan Türü"), QStringLiteral("PUANTUR"),
                                {QStringLiteral(" SAY"), QStringLiteral(" SÖZ"), QStringLiteral(" EA"), QStringLiteral(" DİL"),
                                 QStringLiteral("Özel Yet.")}));
        opts->addStretch();
        form->addRow(opts);
        form->addRow(QStringLiteral("Bölümün Amacı"), multiLine(page, b, r, QStringLiteral("BOLAMAC")));
        form->addRow(QStringLiteral("Bölümün Amacı (İngilizce)"), multiLine(page, b, r, QStringLiteral("INGBOLAMAC")));
        m_save1 = new QPushButton(QStringLiteral("Kaydet"), tab);
        m_save1->setObjectName(QStringLiteral("BKYDT"));
        m_save1->setAutoDefault(false);
        auto *save1Row = new QHBoxLayout;
        save1Row->addStretch();
        save1Row->addWidget(m_save1);
        // The page gets its layout and fields before it is handed over, as QScrollArea asks; the
        // scroll area owns the page from here on.
        scroll->setWidget(page);
        tabLay->addWidget(scroll, 1);
        tabLay->addLayout(save1Row);
        return tab;
    }

    QWidget *buildEquivalenceTab()
    {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        // This tab works on scr2 and m_tab2. Some column names also occur on the first tab, so the
        // prefix "SCR2:" keeps the object names of the controls apart.
        const db::Record &r = m_e.scr2;
        QList<Binding> &b = m_tab2;
        const QString p = QStringLiteral("SCR2:");
        auto *code = new QHBoxLayout;
        code->addWidget(digitsEntry(page, b, p, QStringLiteral("BIRKOD"), 2, true));
        code->addWidget(digitsEntry(page, b, p, QStringLiteral("BOLKOD"), 2, true));
        code->addStretch();
        form->addRow(QStringLiteral("Bölüm Kodu"), code);
        form->addRow(QStringLiteral("Bölüm Adı"), textEntry(page, b, r, p, QStringLiteral("BOLADI"), 50));
        // Kept as text so that leading zeros survive. The control is also a member, because its
        // modified flag tells whether a typed code still has to be checked.
        m_code2 = digitsEntry(page, b, p, QStringLiteral("ESDBLKD"), 4, false);
        form->addRow(QStringLiteral("Eşdeğer Bölüm Kodu"), m_code2);
        form->addRow(QStringLiteral("Eşdeğer Bölüm Adı"), textEntry(page, b, r, p, QStringLiteral("EBOLAD"), 50));
        m_date = engine::newEntry(page, QStringLiteral("SCR2:UYGTAR"), engine::dateRule());
        // Shown as dd/MM/yyyy, with a null or invalid date as an empty field. On the way back,
        // text that parseDate cannot read becomes null in the record.
        b << Binding{[this](const db::Record &rec) {
                         const QDate d = rec.date(QStringLiteral("UYGTAR"));
                         m_date->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
                     },
                     [this](db::Record &rec) {
                         const QDate d = engine::parseDate(m_date->text());
                         rec.set(QStringLiteral("UYGTAR"), d.isValid() ? QVariant(d) : QVariant());
                     }};
        form->addRow(QStringLiteral("Yürürlülük Tarihi"), m_date);
        m_save2 = new QPushButton(QStringLiteral("Kaydet"), page);
        m_save2->setObjectName(QStringLiteral("BEOK"));
        m_save2->setAutoDefault(false);
        auto *save2Row = new QHBoxLayout;
        save2Row->addStretch();
        save2Row->addWidget(m_save2);
        form->addRow(save2Row);
        return page;
    }

    // ---- working copies <-> controls

    void showTabs()
    {
        for (const Binding &b : std::as_const(m_tab1))
            b.show(m_e.scr);
        for (const Binding &b : std::as_const(m_tab2))
            b.show(m_e.scr2);
        // A code that comes from the working copy counts as accepted; only typing by the user
        // marks it as modified again.
        m_code2->setModified(false);
    }
    // Reads both tabs, not only the visible one, so a save from either tab also carries typing
    // from the other into its working copy. Nothing is written to the database here.
    void takeTabs()
    {
        for (const Binding &b : std::as_const(m_tab1))
            b.take(m_e.scr);
        for (const Binding &b : std::as_const(m_tab2))
            b.take(m_e.scr2);
    }

    int selected() const { return engine::selectedRow(m_view); }
    void setCounter(int n) { engine::showCount(m_count, n); }
    void countEntries() { setCounter(m_e.queue().rowCount()); }

    // ---- events

    void onSearch()
    {
        engine::Progress bar(m_bar, [this](int n) { setCounter(n); });
        // The routine also reports a bar position, but it is ignored here: the engine's progress
        // object is driven by the row count alone.
        auto progress = [&](int count, int) { bar.step(count); };
        // Anything but id 2 counts as a search by unit.
        const bool byUnit = m_sc->checkedId() != 2;
        const db::Status st = byUnit ? m_e.searchByUnit(m_unit->currentText(), progress) : m_e.searchByCode(m_blkd->text(), progress);
        bar.finish(m_e.queue().rowCount());
        // The search has emptied the working copies, so the tabs are drawn again even when it
        // failed or found nothing. Otherwise they would go on showing a department that is no
        // longer loaded.
        showTabs();
        if (!st.ok())
            showFailure({}, st);
        const int n = m_e.queue().rowCount();
        // After a search by unit the last line is selected, after a search by code the first. With
        // an empty list there is nothing to select.
        if (n > 0)
            m_view->selectRow(byUnit ? n - 1 : 0);
        countEntries();
    }
    // Does not take over the tabs first, so unsaved typing is dropped. The first tab comes to the
    // front because a new department begins with its own row.
    void onAdd()
    {
        m_e.ekle();
        showTabs();
        m_sheet->setCurrentIndex(0);
    }
    // Loads the selected department into both working copies and shows them. The tab in front
    // stays in front, so departments can be stepped through on the equivalence tab.
    void onChange()
    {
        const int pos = selected();
        if (pos < 0)
            return;
        m_e.duzelt(pos);
        showTabs();
        countEntries();
    }
    void onDelete()
    {
        const int pos = selected();
        if (pos < 0)
            return;
        const Esdbol::After after = m_e.sil(pos);
        countEntries();
        // The routine decides whether the window may stay open; Close ends the dialog in the same
        // way as the exit button.
        if (after == Esdbol::After::Close)
            accept();
    }
    void onSaveDepartment()
    {
        // kaydetBolum reads its values from the working copy, so the typed text has to be there
        // first.
        takeTabs();
        m_e.kaydetBolum();
        showTabs();
        const int n = m_e.queue().rowCount();
        if (n > 0)
            m_view->selectRow(n - 1);
        countEntries();
    }
    // The equivalence code was typed: fills the names, or sends the cursor back.
    bool acceptEquivalence()
    {
        // m_accepting stops re-entry: a message box or a change of focus during the check can send
        // editingFinished again. m_closing keeps the check out of the closing window, and an
        // unmodified code has already been accepted.
        if (m_accepting || m_closing || !m_code2->isModified())
            return true;
        m_accepting = true;
        m_code2->setModified(false);
        // The whole form is taken over, not just the code, because showTabs below rewrites the
        // fields and would otherwise discard what was typed in the others.
        takeTabs();
        const Esdbol::After after = m_e.equivalenceEntered(m_code2->text());
        showTabs();
        const bool ok = after != Esdbol::After::FocusEquivalence;
        // Comes after showTabs, which clears the modified flag that focusEquivalence has to leave
        // set.
        if (!ok)
            focusEquivalence();
        m_accepting = false;
        return ok;
    }
    void focusEquivalence()
    {
        // The tab must be in front before the focus is set, since a field on a hidden page cannot
        // receive it.
        m_sheet->setCurrentIndex(1);
        m_code2->setFocus();
        m_code2->selectAll();
        // Without this flag, leaving the field or pressing "Kaydet" again without retyping would
        // let the refused code pass unchecked.
        m_code2->setModified(true); // not accepted yet
    }
    void onSaveEquivalence()
    {
        // A refused code carries the modified flag, so it is checked again here and stops the
        // save.
        if (!acceptEquivalence())
            return;
        // A date that is not one is not accepted.
        const QString date = m_date->text().trimmed();
        // An empty date passes and is stored as null by the binding.
        if (!date.isEmpty() && !engine::parseDate(date).isValid()) {
            ui().message(engine::dateMessage(engine::entryPrompt(m_date), date));
            m_date->setFocus();
            m_date->selectAll();
            return;
        }
        takeTabs();
        const Esdbol::After after = m_e.kaydetEsdeger();
        showTabs();
        // The save can refuse the equivalence code too; the cursor then goes back to it just as
        // after typing.
        if (after == Esdbol::After::FocusEquivalence)
            focusEquivalence();
        countEntries();
    }

    // Declared first so that it is constructed before the controls: the list view needs its queue
    // and the tabs need its records while they are being built.
    Esdbol m_e;
    QButtonGroup *m_sc;
    QProgressBar *m_bar;
    QTableView *m_view;
    QPushButton *m_del;
    QTabWidget *m_sheet;
    QLineEdit *m_blkd;
    QComboBox *m_unit;
    QLabel *m_count;
    // Filled once while the tabs are built. The order inside a list does not matter, as each
    // binding touches only its own column.
    QList<Binding> m_tab1, m_tab2;
    QPushButton *m_save1 = nullptr;
    QPushButton *m_save2 = nullptr;
    QLineEdit *m_code2 = nullptr;
    QLineEdit *m_date = nullptr;
    // True while acceptEquivalence is running.
    bool m_accepting = false;
    bool m_closing = false;
};

} // namespace

// The drop list is filled and the empty tabs are drawn before the dialog opens. The list of
// departments starts empty, since no search runs here.
void ESDBOL(Context &c)
{
    EsdbolWindow w(c);
    w.fill();
    ui().runModal(&w);
}

} // namespace ogris::reference
