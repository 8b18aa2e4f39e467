// The windows of the course-and-grade window: DERSNOT with its tabs, the waiting window of
// its list and the course record form DNOTISLEM. Thin: the checks, the list and the update
// routine live in dersnot.cpp.

#include "enrolment/dersnot.h"

#include "engine/entries.h"
#include "engine/entrychecks.h"
#include "engine/listwidgets.h"
#include "engine/progress.h"
#include "engine/workingvalues.h"
#include "grading/markcodes.h"
#include "grading/marks.h"
#include "interaction.h"
#include "report/pictures.h"
#include "serverclock.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <optional>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::enrolment {

namespace {

// The map lives inside the function, so it is built at the first call. A setDersnotTab() that runs
// during static initialisation of another unit therefore finds it ready, whatever the order in
// which units start. The returned reference is the one shared map: setDersnotTab() writes to it
// and DersnotWindow::build() reads it.
QMap<int, DersnotTabFactory> &tabFactories()
{
    static QMap<int, DersnotTabFactory> f;
    return f;
}

// The result is a child of `parent`, which deletes it. With digitsOnly left at false the entry
// gets the text rule, so even a student number is limited here by length alone and its content is
// left to later checks.
QLineEdit *entry(QWidget *parent, const QString &name, int maxLength, bool digitsOnly = false)
{
    return engine::newEntry(parent, name, digitsOnly ? engine::digitsRule(maxLength) : engine::textRule(maxLength));
}

// ------------------------------------------------------------------ waiting window

class WaitWindow : public QDialog {
public:
    // search() creates this window on its stack and passes bar() to engine::Progress, so the label
    // and bar belong to the dialog and disappear with it when the search returns.
    explicit WaitWindow(QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("BEKLE"));
        setWindowTitle(QStringLiteral("Lütfen Bekleyin"));
        auto *lay = new QVBoxLayout(this);
        // The text has 51 characters, so the cut to 50 drops its last dot.
        m_text = new QLabel(QStringLiteral("İşlem birkaç dakika sürebilir... Lütfen Bekleyin...").left(50), this);
        m_text->setObjectName(QStringLiteral("BEKLEMETEXT"));
        m_bar = new QProgressBar(this);
        m_bar->setObjectName(QStringLiteral("PB"));
        m_bar->setRange(0, 60);
        lay->addWidget(m_text);
        lay->addWidget(m_bar);
    }
    QProgressBar *bar() const { return m_bar; }
    void done() { m_text->setText(QStringLiteral("İşlem Tamamlandı")); }

private:
    QLabel *m_text;
    QProgressBar *m_bar;
};

// ------------------------------------------------------------------ the record form

class DnotWindow : public QDialog {
public:
    // The order of the steps matters. openDnotForm() comes first because build() takes the entry
    // rules from the table of m_form.row; readWithout is set after it because the assignment
    // replaces the whole form; show() comes last because it writes into the entries that build()
    // creates. The buffer is kept unedited in m_original, while edits go to the copy in m_form.
    DnotWindow(Context &c, grading::CourseRows rows, engine::Mode mode, const db::Record &buffer, const ActivePeriod &active,
               const ReadWithout &readWithout, QWidget *parent)
        : QDialog(parent), m_c(c), m_v(courseFormVariant(rows)), m_mode(mode), m_original(buffer), m_active(active)
    {
        setObjectName(m_v.procedure);
        setWindowTitle(m_v.caption);
        m_form = openDnotForm(c, mode, buffer, rows);
        m_form.readWithout = readWithout;
        build();
        show(m_form);
    }

    // DNOTUPD() fills this during save(), and courseRowForm() copies it out after the dialog was
    // accepted. After a cancelled form it holds nothing to rely on.
    CourseLine line;

private:
    // Gives a null pointer for a column this form has no entry for. Direct use of the result is
    // fine for columns that build() adds unconditionally; HARFNOT, NOT4, TNOT and YHARFNOT exist
    // only with gradeFields, so code touching them tests the pointer or goes through set().
    QLineEdit *e(const QString &column) const { return m_entries.value(column); }
    // Sets an entry the form has (the twins' forms lack the grade fields).
    void set(const QString &column, const QString &text) const
    {
        if (QLineEdit *x = e(column))
            x->setText(text);
    }

    // Rows that are hidden, such as KAYITTAR, KAYITDUR and SONUC, are still built, because show()
    // and gather() use their widgets without testing for them. Qt's tab order follows the order in
    // which widgets are created, so moving a row here also moves it in the keyboard order.
    void build()
    {
        // The fields scroll when the screen is too short for them; the buttons stay below.
        auto *outer = new QVBoxLayout(this);
        auto *grid = new QGridLayout;
        int row = 0;
        // Lays one caption and its widgets on the next grid row and moves the shared `row` counter
        // on. The label is returned so that a caller hiding a field can hide its caption too.
        // Widgets placed on the grid by hand must advance `row` themselves, or the next add()
        // lands on top of them.
        auto add = [&](const QString &caption, QList<QWidget *> ws, const QString &hint = {}) {
            auto *lbl = new QLabel(caption, this);
            grid->addWidget(lbl, row, 0);
            auto *h = new QHBoxLayout;
            for (QWidget *w : ws) {
                h->addWidget(w);
                if (!hint.isEmpty())
                    w->setToolTip(hint);
            }
            h->addStretch();
            grid->addLayout(h, row, 1);
            ++row;
            return lbl;
        };
        // Entries take what their columns hold: codes their digits, marks their decimals.
        const db::TableDef *table = m_form.row.table();
        // Only a decimal column with places after the point takes its rule from the column. Whole
        // numbers, and names the table does not know, accept up to `width` digits, so a code of
        // width 2 cannot take a point or a third digit.
        auto num = [&](const QString &col, int width) {
            const db::Column *c = table ? table->column(col) : nullptr;
            const engine::EntryRule rule = c && c->type == db::ColumnType::Decimal && !c->isInteger() && c->scale > 0
                                               ? engine::ruleFor(*c, width)
                                               : engine::digitsRule(width);
            QLineEdit *x = engine::newEntry(this, QStringLiteral("DNOT:") + col, rule);
            m_entries.insert(col, x);
            return x;
        };
        // A mark takes a number or one of the result codes, nothing that would be lost.
        auto mark = [&](const QString &col) {
            QLineEdit *x = engine::newMarkEntry(this, QStringLiteral("DNOT:") + col, grading::typedMarkCodes());
            m_entries.insert(col, x);
            return x;
        };
        // `width` limits the text in both branches: as the last argument of the column's rule, or
        // alone when the table does not have the column.
        auto txt = [&](const QString &col, int width) {
            const db::Column *c = table ? table->column(col) : nullptr;
            QLineEdit *x = engine::newEntry(this, QStringLiteral("DNOT:") + col, c ? engine::ruleFor(*c, 0, width) : engine::textRule(width));
            m_entries.insert(col, x);
            return x;
        };

        add(QStringLiteral("Aktif Yıl"), {num(QStringLiteral("AKTYIL"), 4)}, QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."));
        m_donem = new QComboBox(this);
        m_donem->setObjectName(QStringLiteral("DNOT:DONEM"));
        m_donem->addItems({QStringLiteral("1:GÜZ"), QStringLiteral("2:BAHAR")});
        m_donem->setToolTip(QStringLiteral("Yarıyılı Boş Geçmeyiniz..."));
        add(QStringLiteral("Yarıyıl"), {m_donem});
        add(QStringLiteral("Ders Kodu"), {num(QStringLiteral("DBIRKOD"), 2), num(QStringLiteral("DBOLKOD"), 2), num(QStringLiteral("DKOD"), 3)},
            QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."));
        // This list takes the place of the CHAARANOT entry when the form asks for it. It starts
        // hidden, and show() swaps the two according to midtermListShown.
        m_vizeList = new QComboBox(this);
        m_vizeList->setObjectName(QStringLiteral("VIZELIST"));
        // The codes are kept in the context, so they are fetched here only while that copy is
        // empty.
        if (m_c.picklists.NOTKODQ.isEmpty())
            notkodqdoldur(m_c);
        for (const NotkodqEntry &n : m_c.picklists.NOTKODQ)
            m_vizeList->addItem(rtrim(n.DEGER));
        m_vizeList->hide();
        m_dersad = new QLabel(this);
        m_dersad->setObjectName(QStringLiteral("DERSAD"));
        // The drop list and the course name share one grid row, which is why the counter moves on
        // only with the second of them.
        grid->addWidget(m_vizeList, row, 0);
        grid->addWidget(m_dersad, row++, 1);
        m_sorumlu = new QCheckBox(QStringLiteral("Dersten Sorumlu Değil"), this);
        m_sorumlu->setObjectName(QStringLiteral("SORUMLU"));
        grid->addWidget(m_sorumlu, row++, 1);
        add(QStringLiteral("Öğrenci No"), {num(QStringLiteral("KAYYIL"), 4), num(QStringLiteral("BIRKOD"), 2), num(QStringLiteral("BOLKOD"), 2),
                                           num(QStringLiteral("SIRNUM"), 3)},
            QStringLiteral("Yılı Boş Geçmeyiniz..."));
        m_ogradi = new QLabel(this);
        m_ogradi->setObjectName(QStringLiteral("OGRADI"));
        grid->addWidget(m_ogradi, row++, 1);
        if (m_v.gradeFields)
            add(QStringLiteral("Harfnot"), {txt(QStringLiteral("HARFNOT"), 2)});
        // The registration date is filled by show() but not read back by gather(), so the row
        // keeps the date it was opened with.
        QLabel *kt = add(QStringLiteral("Kayıt Tarihi"), {txt(QStringLiteral("KAYITTAR"), 10)});
        kt->hide();
        e(QStringLiteral("KAYITTAR"))->hide();
        add(QStringLiteral("Sicil No"), {txt(QStringLiteral("SINIFKOD"), 10)});
        if (m_v.gradeFields) {
            add(QStringLiteral("Not4"), {txt(QStringLiteral("NOT4"), 8)});
            add(QStringLiteral("Tnot"), {txt(QStringLiteral("TNOT"), 8)});
        }
        add(QStringLiteral("Şube"), {num(QStringLiteral("SUBE"), 3)});
        // KAYITDUR, ILKDUR and SONDUR are members of DnotForm, not entries in m_entries. The loops
        // over m_entries, e() and the last check in typedIsValid() do not reach them, so each is
        // handled by its own pointer.
        m_kayitdur = entry(this, QStringLiteral("SCR:KAYITDUR"), 2);
        m_kayitdur->setToolTip(QStringLiteral("A:Aktif, P:Pasif, M:Muaf"));
        QLabel *kd = add(QStringLiteral("Kayıt Durumu"), {m_kayitdur});
        kd->hide();
        m_kayitdur->hide();
        m_ilkdur = entry(this, QStringLiteral("SCR:ILKDUR"), 2);
        m_ilkdur->setToolTip(QStringLiteral("I:Ilk,  Y:Yükseltme, D:Devamsiz"));
        m_ilkdur->setStatusTip(QStringLiteral("Derse Kayıt Durumunu Boş Geçmeyiniz..."));
        add(QStringLiteral("Derse Kayıt Durumu"), {m_ilkdur});
        // Read-only because its value is a result: show() and save() copy it from m_form.SONDUR,
        // and gather() does not read it back.
        m_sondur = entry(this, QStringLiteral("SCR:SONDUR"), 2);
        m_sondur->setToolTip(QStringLiteral("D:Devamsiz, BC:Basarisiz Calisma, SD:Sorumlu Değil"));
        m_sondur->setReadOnly(true);
        add(QStringLiteral("D/BC/SD Durumları"), {m_sondur});
        add(QStringLiteral("Vize Notu"), {mark(QStringLiteral("CHAARANOT"))});
        add(QStringLiteral("Final Notu"), {mark(QStringLiteral("CHAYARIYIL"))});
        add(QStringLiteral("Bütünleme Notu"), {mark(QStringLiteral("CHAYILSONU"))});
        add(QStringLiteral("Başarı Notu"), {num(QStringLiteral("NUMBASNOT"), 3)});
        add(QStringLiteral("Başarı Kodu"), {txt(QStringLiteral("CHABASNOT"), 3)});
        // The empty first item stands for no result and is the one show() falls back to. gather()
        // stores at most five characters, so ALAMADI goes into the row as ALAMA; show() finds it
        // again by matching the start of the item. A new item must therefore differ from the
        // others within its first five characters.
        m_sonuc = new QComboBox(this);
        m_sonuc->setObjectName(QStringLiteral("DNOT:SONUC"));
        m_sonuc->addItems({QString(), QStringLiteral("GEÇTİ"), QStringLiteral("KALDI"), QStringLiteral("MUAF"), QStringLiteral("ALAMADI")});
        QLabel *sl = add(QStringLiteral("Sonuç"), {m_sonuc});
        sl->hide();
        m_sonuc->hide();
        if (m_v.gradeFields)
            add(QStringLiteral("Yharfnot"), {txt(QStringLiteral("YHARFNOT"), 2)});
        add(QStringLiteral("Son İşlem"), {txt(QStringLiteral("USERNAME"), 10), txt(QStringLiteral("TARIH"), 10), txt(QStringLiteral("SAAT"), 8)});

        auto *buttons = new QHBoxLayout;
        m_save = new QPushButton(QStringLiteral("Kayıt"), this);
        m_save->setObjectName(QStringLiteral("KAYIT"));
        auto *cancel = new QPushButton(QStringLiteral("İptal"), this);
        cancel->setObjectName(QStringLiteral("IPTAL"));
        auto *secmeli = new QPushButton(QStringLiteral("SEÇMELİ DERS ADI"), this);
        secmeli->setObjectName(QStringLiteral("SECMELI"));
        secmeli->hide();
        buttons->addWidget(m_save);
        buttons->addWidget(cancel);
        buttons->addWidget(secmeli);
        outer->addWidget(engine::scrolledFields(this, grid), 1);
        outer->addLayout(buttons);

        // States at opening.
        m_save->setEnabled(m_c.kul.STATU == u"00" || m_c.kul.STATU == u"01");
        // Both conditions must hold: the form variant has to allow typed marks and the user has to
        // have the right to them. Without both, the mark entries stay visible but disabled, and
        // typedIsValid() skips disabled entries while gather() still copies them.
        const bool marks = m_v.privilegedMarks && mayTypeMarks(m_c);
        for (const char *col : {"CHAARANOT", "CHAYARIYIL", "CHAYILSONU", "NUMBASNOT", "NOT4", "HARFNOT", "YHARFNOT", "TNOT"})
            if (QLineEdit *x = e(QString::fromLatin1(col)))
                x->setEnabled(marks);
        // This entry and the three below it are for display. gather() leaves their columns alone,
        // so what the row holds in them does not come from the screen.
        e(QStringLiteral("CHABASNOT"))->setEnabled(false);
        for (const char *col : {"USERNAME", "TARIH", "SAAT"})
            e(QString::fromLatin1(col))->setEnabled(false);

        connect(m_save, &QPushButton::clicked, this, [this] { save(); });
        connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
        // editingFinished comes on Enter or when the entry loses the focus, so the name is looked
        // up once per finished entry and not at each key press.
        for (const char *col : {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"})
            connect(e(QString::fromLatin1(col)), &QLineEdit::editingFinished, this, [this] { refreshStudentName(); });
        for (const char *col : {"AKTYIL", "DBIRKOD", "DBOLKOD", "DKOD"})
            connect(e(QString::fromLatin1(col)), &QLineEdit::editingFinished, this, [this] { refreshCourseName(); });
        // The lookup takes the year and term as well as the code, so a change of term has to
        // refresh the name too. The connection is made after the items were added, which keeps
        // filling the combo box from starting a lookup.
        connect(m_donem, &QComboBox::currentIndexChanged, this, [this] { refreshCourseName(); });
        // Ticking the box shows SD at once, but this is only the display. What counts is
        // notResponsible, which gather() takes from the box; clearing the box leaves the shown
        // text until the form's own SONDUR is next written there.
        connect(m_sorumlu, &QCheckBox::toggled, this, [this](bool on) {
            if (on)
                m_sondur->setText(QStringLiteral("SD"));
        });
        if (m_mode == engine::Mode::Delete)
            engine::showForDeletion(this);
        else
            engine::focusFirstEntry(this);
    }

    // The key of the row typed in full, and marks that are numbers: else the message, the
    // cursor in the field, and false.
    bool typedIsValid()
    {
        // Returns false in every case, so a check can report, place the cursor and leave the
        // method in a single return statement.
        const auto refuse = [](const QString &text, QWidget *w) {
            ui().message(text);
            w->setFocus(Qt::OtherFocusReason);
            return false;
        };
        if (e(QStringLiteral("AKTYIL"))->text().trimmed().isEmpty())
            return refuse(QStringLiteral("Aktif Yılı Boş Geçmeyiniz..."), e(QStringLiteral("AKTYIL")));
        // Index -1 means no term is chosen, which show() sets for a row whose DONEM is neither 1
        // nor 2.
        if (m_donem->currentIndex() < 0)
            return refuse(QStringLiteral("Yarıyılı Boş Geçmeyiniz..."), m_donem);
        for (const char *col : {"DBIRKOD", "DBOLKOD", "DKOD"})
            if (e(QString::fromLatin1(col))->text().trimmed().isEmpty())
                return refuse(QStringLiteral("Ders Kodunu Boş Geçmeyiniz..."), e(QString::fromLatin1(col)));
        for (const char *col : {"KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"})
            if (e(QString::fromLatin1(col))->text().trimmed().isEmpty())
                return refuse(QStringLiteral("Yılı Boş Geçmeyiniz..."), e(QString::fromLatin1(col)));
        const db::TableDef *table = m_form.row.table();
        for (const auto &[col, prompt] : {std::pair{"NUMBASNOT", "Başarı Notu"}, std::pair{"NOT4", "Not4"}, std::pair{"TNOT", "Tnot"}}) {
            // The pointer is null for NOT4 and TNOT on forms without the grade fields. Those are
            // skipped, as are disabled entries, where the user could not correct anything.
            QLineEdit *x = e(QString::fromLatin1(col));
            const db::Column *c = table ? table->column(QString::fromLatin1(col)) : nullptr;
            if (c && x && x->isEnabled() && !engine::readTyped(*c, x->text()).ok)
                return refuse(engine::numberMessage(QString::fromUtf8(prompt)), x);
        }
        // Every other entry holds what its rule takes: a typed mark is never dropped.
        for (QLineEdit *x : std::as_const(m_entries))
            if (x->isEnabled() && !x->isHidden())
                if (const QString why = engine::typedRefusal(x); !why.isEmpty())
                    return refuse(why, x);
        return true;
    }

    // Runs at opening and again from reread(), so it must write every field and not count on any
    // being blank. Inside this class the name hides QWidget::show(); the window itself is put on
    // the screen by ui().runModal().
    void show(const DnotForm &f)
    {
        const db::Record &r = f.row;
        // An add starts with blank key entries, so an untouched one is refused as empty and not
        // taken as zero. Otherwise codes are padded to their width: a DKOD of 5 shows as 005.
        auto setNum = [&](const char *col, int width) {
            const QString c = QString::fromLatin1(col);
            e(c)->setText(m_mode == engine::Mode::Add ? QString() : report::zeroPadded(r.integer(c), width));
        };
        setNum("AKTYIL", 4);
        setNum("DBIRKOD", 2);
        setNum("DBOLKOD", 2);
        setNum("DKOD", 3);
        setNum("KAYYIL", 4);
        setNum("BIRKOD", 2);
        setNum("BOLKOD", 2);
        setNum("SIRNUM", 3);
        const int donem = int(r.integer(QStringLiteral("DONEM")));
        // DONEM counts from 1 and the combo box from 0: 1 selects index 0, 2 selects index 1, and
        // a value such as 0 or 3 gives -1, a blank box that typedIsValid() refuses.
        m_donem->setCurrentIndex(donem == 1 || donem == 2 ? donem - 1 : -1);
        for (const char *col : {"HARFNOT", "SINIFKOD", "SUBE", "CHAARANOT", "CHAYARIYIL", "CHAYILSONU", "CHABASNOT", "YHARFNOT", "USERNAME"})
            set(QString::fromLatin1(col), r.text(QString::fromLatin1(col)));
        const Decimal bn = r.decimal(QStringLiteral("NUMBASNOT"));
        // A zero is shown as an empty entry, so on the screen a grade of 0 and no grade look the
        // same.
        e(QStringLiteral("NUMBASNOT"))->setText(bn.isZero() ? QString() : bn.toString());
        set(QStringLiteral("NOT4"), r.decimal(QStringLiteral("NOT4")).toString(2));
        set(QStringLiteral("TNOT"), r.decimal(QStringLiteral("TNOT")).toString(2));
        const QDate kt = r.date(QStringLiteral("KAYITTAR"));
        e(QStringLiteral("KAYITTAR"))->setText(kt.isValid() ? kt.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        const QDate td = r.date(QStringLiteral("TARIH"));
        e(QStringLiteral("TARIH"))->setText(td.isValid() ? td.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        const QTime tt = r.time(QStringLiteral("SAAT"));
        // The time is tied to the date: a row without a valid TARIH shows no time either, even if
        // SAAT holds one.
        e(QStringLiteral("SAAT"))->setText(tt.isValid() && td.isValid() ? tt.toString(QStringLiteral("hh:mm:ss")) : QString());
        // findText() gives -1 for a text that begins no item, and qMax turns that into 0, the
        // empty item.
        m_sonuc->setCurrentIndex(qMax(0, m_sonuc->findText(r.text(QStringLiteral("SONUC")), Qt::MatchStartsWith)));
        m_kayitdur->setText(f.KAYITDUR);
        m_ilkdur->setText(f.ILKDUR);
        m_sondur->setText(f.SONDUR);
        m_sorumlu->setChecked(f.notResponsible);
        if (f.midtermListShown) {
            e(QStringLiteral("CHAARANOT"))->hide();
            // A midterm value missing from the pick list is put in at the top and selected.
            // Without this the box would stand on another code, and gather() would carry that code
            // into the form although the user had changed nothing.
            int i = m_vizeList->findText(f.midtermListValue);
            if (i < 0) {
                m_vizeList->insertItem(0, f.midtermListValue);
                i = 0;
            }
            m_vizeList->setCurrentIndex(i);
            m_vizeList->show();
            // On the twins' forms the drop list is the only way a midterm reaches a row.
            m_vizeList->setEnabled(m_v.privilegedMarks ? mayTypeMarks(m_c) : true);
        }
        // Both names are refreshed after all key entries are filled. The signals cannot be relied
        // on for this: setText() does not send editingFinished, and the term box reports a change
        // only when its index really differs.
        refreshStudentName();
        refreshCourseName();
    }

    // Builds the 11-digit student number from parts of 4, 2, 2 and 3 digits. Entries of 2005, 1, 3
    // and 7 give 20050103007. The padding keeps each part in its place when the user leaves out
    // leading zeros.
    QString studentText() const
    {
        return e(QStringLiteral("KAYYIL"))->text().rightJustified(4, QLatin1Char('0')) + e(QStringLiteral("BIRKOD"))->text().rightJustified(2, QLatin1Char('0'))
            + e(QStringLiteral("BOLKOD"))->text().rightJustified(2, QLatin1Char('0')) + e(QStringLiteral("SIRNUM"))->text().rightJustified(3, QLatin1Char('0'));
    }
    // Builds the 7-digit course code from parts of 2, 2 and 3 digits: 1, 2 and 15 give 0102015.
    QString courseText() const
    {
        return e(QStringLiteral("DBIRKOD"))->text().rightJustified(2, QLatin1Char('0')) + e(QStringLiteral("DBOLKOD"))->text().rightJustified(2, QLatin1Char('0'))
            + e(QStringLiteral("DKOD"))->text().rightJustified(3, QLatin1Char('0'));
    }
    void refreshStudentName() { m_ogradi->setText(rtrim(ogradsoyadbul(m_c, studentText()))); }
    void refreshCourseName()
    {
        // An empty year is passed as 0, and so is an unselected term, since its index -1 plus 1
        // gives 0. The lookup is therefore also called with an incomplete key while the user is
        // still typing.
        m_dersad->setText(rtrim(DONDERSAD(m_c, courseText(), e(QStringLiteral("AKTYIL"))->text().toInt(), m_donem->currentIndex() + 1)).left(40));
    }

    // The screen into the form's copy.
    void gather()
    {
        db::Record &r = m_form.row;
        for (const char *col : {"AKTYIL", "DBIRKOD", "DBOLKOD", "DKOD", "KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"})
            r.set(QString::fromLatin1(col), e(QString::fromLatin1(col))->text().toInt());
        r.set(QStringLiteral("DONEM"), m_donem->currentIndex() < 0 ? 0 : m_donem->currentIndex() + 1);
        for (const char *col : {"HARFNOT", "SINIFKOD", "CHAARANOT", "CHAYARIYIL", "CHAYILSONU", "YHARFNOT"})
            if (QLineEdit *x = e(QString::fromLatin1(col)))
                r.set(QString::fromLatin1(col), x->text());
        // A branch is stored with three digits, so 5 becomes 005. An empty entry is kept empty,
        // because padding it would turn no branch into 000.
        const QString sube = e(QStringLiteral("SUBE"))->text();
        r.set(QStringLiteral("SUBE"), sube.isEmpty() ? QString() : sube.rightJustified(3, QLatin1Char('0')));
        r.set(QStringLiteral("NUMBASNOT"), QVariant::fromValue(Decimal::fromString(e(QStringLiteral("NUMBASNOT"))->text())));
        // These two are rounded to the two decimals that show() displays; NUMBASNOT is stored as
        // typed.
        for (const char *col : {"NOT4", "TNOT"})
            if (QLineEdit *x = e(QString::fromLatin1(col)))
                r.set(QString::fromLatin1(col), QVariant::fromValue(Decimal::fromString(x->text()).rounded(2)));
        r.set(QStringLiteral("SONUC"), m_sonuc->currentText().left(5));
        m_form.KAYITDUR = m_kayitdur->text();
        m_form.ILKDUR = m_ilkdur->text();
        m_form.notResponsible = m_sorumlu->isChecked();
        // The chosen midterm travels in its own member of the form. The hidden CHAARANOT entry has
        // also been copied into the row above, so the two may differ at this point.
        if (m_form.midtermListShown)
            m_form.midtermListValue = m_vizeList->currentText();
    }

    // The path of a save: the typed entries are checked, copied into m_form, judged by
    // checkDnotForm() and written by DNOTUPD(). Each early return leaves the form open unless
    // reject() was called before it. accept() stands only at the end, so an accepted dialog means
    // a saved row.
    void save()
    {
        // The entry rules are not applied to a deletion, so a row holding values they would refuse
        // can still be deleted. The completeness test further down applies in every mode.
        if (m_mode != engine::Mode::Delete && !typedIsValid())
            return;
        gather();
        const DnotCheck chk = checkDnotForm(m_c, m_form, m_active);
        if (!chk.ok()) {
            ui().message(chk.message);
            // Some refusals end the form: after the message it closes as cancelled, and the caller
            // gets no line.
            if (chk.closes) {
                reject();
                return;
            }
            // ILKDUR is not in m_entries and needs its own branch. For the other names e() finds
            // the entry; if there is none, the cursor stays where it is.
            if (chk.focus == u"ILKDUR")
                m_ilkdur->setFocus();
            else if (QLineEdit *x = e(chk.focus))
                x->setFocus();
            return;
        }
        // The check receives m_form itself, so the state shown here is the one the form holds
        // after the check, and the one DNOTUPD() is given.
        m_sondur->setText(m_form.SONDUR);
        // Every field must be complete before the save starts.
        for (const char *col : {"AKTYIL", "DBIRKOD", "DBOLKOD", "DKOD", "KAYYIL", "BIRKOD", "BOLKOD", "SIRNUM"}) {
            if (e(QString::fromLatin1(col))->text().isEmpty()) {
                e(QString::fromLatin1(col))->setFocus();
                return;
            }
        }
        if (m_donem->currentIndex() < 0) {
            m_donem->setFocus();
            return;
        }
        // Both copies go in: m_form holds the wanted values and m_original the row as last read.
        // `line` receives the list line for the caller.
        const engine::WriteResult r = DNOTUPD(m_c, m_mode, m_form, m_original, &line);
        if (r.outcome == engine::WriteResult::Abandoned) {
            reject(); // a failed stamped put of a deletion closes the form without a message
            return;
        }
        if (!r.saved()) {
            if (!r.message.isEmpty())
                ui().message(r.message);
            // In this case reread() replaces the typed entries with the row as it is now. After
            // other failures the screen is left untouched and the user can try again.
            if (r.rowChanged())
                reread();
            return; // the form stays open with the user's entries
        }
        accept();
    }

    // Another workstation changed or deleted the row since the form read it: the form
    // shows the row as it is now, and a next save is checked against that; a row that is
    // gone closes the form.
    void reread()
    {
        // The copy of m_original supplies the key for the read. Any failed read closes the form,
        // not only a missing row, because there would be nothing current to compare the next save
        // with.
        db::Record now(m_original.table());
        now.assignFrom(m_original);
        if (!now.isValid() || !m_c.db->get(now).ok()) {
            reject();
            return;
        }
        // Without this the next save would be compared with the outdated row again and could not
        // get past the same change.
        m_original = now;
        // openDnotForm() returns a new form, and the assignment below would lose the caller's
        // function, so it is held aside and put back.
        const ReadWithout readWithout = m_form.readWithout;
        m_form = openDnotForm(m_c, m_mode, now, m_form.rows);
        m_form.readWithout = readWithout;
        show(m_form);
    }

    // A reference, like m_v below: the context has to outlive the window.
    Context &m_c;
    const CourseFormVariant &m_v;
    engine::Mode m_mode;
    // The row as last read. Editing does not touch it; only reread() replaces it.
    db::Record m_original;
    ActivePeriod m_active;
    DnotForm m_form;
    // Maps a column name to its entry. Only entries made by num, mark and txt in build() are in
    // it; the widgets belong to the dialog, not to the map.
    QMap<QString, QLineEdit *> m_entries;
    QComboBox *m_donem = nullptr;
    QComboBox *m_vizeList = nullptr;
    QComboBox *m_sonuc = nullptr;
    QLabel *m_dersad = nullptr;
    QLabel *m_ogradi = nullptr;
    QCheckBox *m_sorumlu = nullptr;
    QLineEdit *m_kayitdur = nullptr;
    QLineEdit *m_ilkdur = nullptr;
    QLineEdit *m_sondur = nullptr;
    QPushButton *m_save = nullptr;
};

// ------------------------------------------------------------------ the course-and-grade window

const char *tabCaptions[] = {"", "Ders İşlemleri", "Gano Hesaplama", "Harfnota Dönüştürme", "23. Madde",
                             "Bütünleme-Tekders-Yazokulu", "Bütünleme Değerlendirme", "sql", "44. Madde"};

class DersnotWindow : public QDialog {
public:
    // The state is filled before build() because the tab factories receive it there, and the model
    // exists before build() because the list view is made on it. applyAccess() comes last since it
    // needs the finished tabs and row buttons.
    explicit DersnotWindow(Context &c) : QDialog(nullptr), m_c(c)
    {
        setObjectName(QStringLiteral("DERSNOT"));
        setWindowTitle(QStringLiteral("Öğrenci Ders ve Not İşlemleri-(220820010934)"));
        // 1. Defaults.
        m_state.active = {c.scr.AKTYIL, c.scr.DONEM};
        m_state.lockCode = c.kul.KISAYIL;
        // 2. The server clock.
        sunucutarih(c);
        // 3. An empty list.
        m_model = new CourseListModel(this);
        build();
        // 5. The access rules.
        applyAccess();
    }

private:
    void build()
    {
        auto *lay = new QVBoxLayout(this);
        m_tabs = new QTabWidget(this);
        m_tabs->setObjectName(QStringLiteral("SHEET"));
        lay->addWidget(m_tabs);
        m_tabs->addTab(buildTab1(), QString::fromUtf8(tabCaptions[1]));
        // Tab t must end up at index t - 1, which applyAccess() relies on. So a tab with no
        // factory, or whose factory returns null, gets a page with a notice instead of being left
        // out: without a page for tab 3, the access rule of tab 4 would fall on tab 5.
        for (int t = 2; t <= 8; ++t) {
            QWidget *page = nullptr;
            if (const auto f = tabFactories().value(t))
                page = f(m_c, m_state, m_tabs);
            if (!page) {
                page = new QWidget(m_tabs);
                auto *l = new QVBoxLayout(page);
                auto *notice = new QLabel(notAvailableNotice(QString::fromUtf8(tabCaptions[t])), page);
                notice->setObjectName(QStringLiteral("NOTICE%1").arg(t));
                l->addWidget(notice);
                l->addStretch();
            }
            page->setObjectName(QStringLiteral("TAB%1").arg(t));
            m_tabs->addTab(page, QString::fromUtf8(tabCaptions[t]));
        }
        auto *exit = new QPushButton(QStringLiteral("Çıkış"), this);
        exit->setObjectName(QStringLiteral("CIKIS"));
        connect(exit, &QPushButton::clicked, this, [this] { reject(); });
        lay->addWidget(exit, 0, Qt::AlignRight);
    }

    // Builds the list tab: search fields, sort buttons, the list and the row buttons. The list
    // view has to exist before showColumns(), which hides columns in it, and before the
    // connections that use it.
    QWidget *buildTab1()
    {
        auto *page = new QWidget(m_tabs);
        page->setObjectName(QStringLiteral("TAB1"));
        auto *lay = new QVBoxLayout(page);
        auto *top = new QGridLayout;
        m_byStudent = new QRadioButton(QStringLiteral("Öğrenci No ...."), page);
        m_byStudent->setObjectName(QStringLiteral("SECIM1"));
        m_byCourse = new QRadioButton(QStringLiteral("Ders Kodu ....."), page);
        m_byCourse->setObjectName(QStringLiteral("SECIM2"));
        m_byStudent->setChecked(true);
        m_ogrno = entry(page, QStringLiteral("SCR:OGRNO"), 11);
        m_derskod = entry(page, QStringLiteral("SCR:DERSKOD"), 7);
        // These two entries are tied to the context's working values by address, so the context
        // must live as long as the entries do. Year and term are only read from the context here;
        // search() takes them from the widgets.
        engine::sharesWorkingValue(m_ogrno, &m_c.scr.OGRNO);
        engine::sharesWorkingValue(m_derskod, &m_c.scr.DERSKOD);
        m_year = new QSpinBox(page);
        m_year->setObjectName(QStringLiteral("SCR:AKTYIL"));
        m_year->setRange(0, 9999);
        m_year->setValue(m_c.scr.AKTYIL);
        m_year->setMinimumWidth(m_year->sizeHint().width());
        m_term = new QComboBox(page);
        m_term->setObjectName(QStringLiteral("SCR:DONEM"));
        m_term->addItems({QStringLiteral(" Güz"), QStringLiteral(" Bahar")});
        // Index 1 is chosen for term 2; any other value shows the first term.
        m_term->setCurrentIndex(m_c.scr.DONEM == 2 ? 1 : 0);
        m_name = new QLabel(page);
        m_name->setObjectName(QStringLiteral("SCR:ADSOYAD"));
        auto *find = new QPushButton(QStringLiteral("BUL"), page);
        find->setObjectName(QStringLiteral("BUL"));
        top->addWidget(m_byStudent, 0, 0);
        top->addWidget(m_ogrno, 0, 1);
        top->addWidget(m_name, 0, 2, 1, 3);
        top->addWidget(m_byCourse, 1, 0);
        top->addWidget(m_derskod, 1, 1);
        top->addWidget(m_year, 1, 2);
        top->addWidget(m_term, 1, 3);
        top->addWidget(find, 1, 4);
        lay->addLayout(top);

        auto *sorts = new QHBoxLayout;
        const char *sortTips[] = {"Öğrenci No", "Yıl, Dönem, Ders Kodu", "Ders Kodu, Yıl, Dönem", "Başarı Notu", "YHNOT", "Bilgi"};
        // Button s takes its hint from sortTips[s - 1] and passes s to sortBy(). A further button
        // needs both an entry in that array and an order known to the model.
        for (int s = 1; s <= 6; ++s) {
            QPushButton *b = engine::listButton(page, QString::number(s), QStringLiteral("SIRA%1").arg(s));
            b->setToolTip(QString::fromUtf8(sortTips[s - 1]));
            connect(b, &QPushButton::clicked, this, [this, s] { m_model->sortBy(s); });
            sorts->addWidget(b);
        }
        sorts->addStretch();
        m_count = new QLabel(page);
        m_count->setObjectName(QStringLiteral("KISI"));
        sorts->addWidget(engine::countCaption(page, engine::countRows()));
        sorts->addWidget(m_count);
        lay->addLayout(sorts);

        m_list = engine::listView(page, QStringLiteral("DERSLISTE"), m_model);
        // The course or student name stands right after the course code.
        QHeaderView *head = m_list->horizontalHeader();
        // moveSection() works with visual positions, while headings() gives the model's order. The
        // two agree only as long as no column has been moved, so another move placed before this
        // one would shift the target. The model's column numbers stay as they are, and
        // showColumns() keeps using those.
        head->moveSection(head->visualIndex(CourseListModel::infoColumn()), CourseListModel::headings().indexOf(QStringLiteral("DK")) + 1);
        // m_shownSelection is still 0 here, so this call is not skipped and sets the columns for a
        // list by student.
        showColumns(1);
        lay->addWidget(m_list, 1);
        auto *legend1 = new QLabel(QStringLiteral("VZ  : Vize,  FN : Final,  BUT : Bütünleme,  TD : Tek ders,  YAZ : Yaz okulu,  BN : Başarı Notu  DG : Dönem Ganosu  AG : Ardışık Gano"), page);
        auto *legend2 = new QLabel(QStringLiteral("D: Devamsız,  BC: Başarısız Çalışma,  SG: Sınava Girmedi,  SD: Sorumlu Değil"), page);
        lay->addWidget(legend1);
        lay->addWidget(legend2);

        auto *buttons = new QHBoxLayout;
        // Every button made here joins m_rowButtons and so follows the rowButtons access rule,
        // including the three that call procedures.
        auto button = [&](const QString &text, const QString &name) {
            QPushButton *b = engine::listButton(page, text, name);
            buttons->addWidget(b);
            m_rowButtons << b;
            return b;
        };
        QPushButton *addB = button(QStringLiteral("Ekle"), QStringLiteral("EKLE"));
        QPushButton *changeB = button(QStringLiteral("Düzelt"), QStringLiteral("DUZELT"));
        QPushButton *deleteB = button(QStringLiteral("Sil"), QStringLiteral("SIL"));
        QPushButton *anadal = button(QStringLiteral("ANADAL DERSALMA "), QStringLiteral("ANADAL"));
        QPushButton *yandal = button(QStringLiteral("YANDAL DERSALMA"), QStringLiteral("YANDAL"));
        QPushButton *diguniv = button(QStringLiteral("DİĞER ÜNİVERSİTELERDEN ALINAN DERSLER"), QStringLiteral("DIGUNIV"));
        lay->addLayout(buttons);

        // The two radio buttons exclude each other, so a change of either one toggles this one,
        // and a single connection covers both choices.
        connect(m_byStudent, &QRadioButton::toggled, this, [this](bool on) { selectionChanged(on ? 1 : 2); });
        connect(find, &QPushButton::clicked, this, [this] { search(); });
        connect(addB, &QPushButton::clicked, this, [this] { addRow(); });
        connect(changeB, &QPushButton::clicked, this, [this] { openRow(engine::Mode::Change); });
        connect(deleteB, &QPushButton::clicked, this, [this] { openRow(engine::Mode::Delete); });
        // A double click reaches the list even when the buttons are disabled, so the access rule
        // is tested here and in both key actions below. The first row button can stand for all
        // because applyAccess() gives them the same state.
        connect(m_list, &QTableView::doubleClicked, this, [this] {
            if (m_rowButtons.first()->isEnabled())
                openRow(engine::Mode::Change);
        });
        engine::onListKeys(
            m_list,
            [this] {
                if (m_rowButtons.first()->isEnabled())
                    addRow();
            },
            [this] {
                if (m_rowButtons.first()->isEnabled())
                    openRow(engine::Mode::Delete);
            });
        connect(anadal, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("anadal")); });
        connect(yandal, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("YANDAL")); });
        connect(diguniv, &QPushButton::clicked, this, [this] { procedures().call(m_c, QStringLiteral("diguniv")); });
        return page;
    }

    void applyAccess()
    {
        const DersnotAccess a = dersnotAccess(m_c);
        for (QPushButton *b : m_rowButtons)
            b->setEnabled(a.rowButtons);
        // The access arrays are indexed by tab number from 1, the tab widget from 0, hence t - 1.
        // A selectedTab of 0 or less leaves the current tab as it is.
        for (int t = 1; t <= 8; ++t) {
            m_tabs->setTabEnabled(t - 1, a.tabEnabled[t]);
            m_tabs->setTabVisible(t - 1, a.tabVisible[t]);
        }
        if (a.selectedTab > 0)
            m_tabs->setCurrentIndex(a.selectedTab - 1);
    }

    // Leaves out the columns every line of the list would repeat.
    void showColumns(int selection)
    {
        // Repeating a search of the same kind leaves the columns alone. The start value 0 matches
        // neither kind, so the first call always goes through.
        if (m_shownSelection == selection)
            return;
        m_shownSelection = selection;
        m_model->setSelection(selection);
        for (int c = 0; c < m_model->columnCount(); ++c)
            m_list->setColumnHidden(c, CourseListModel::leftOut(c, selection));
    }

    // 1 is a list by student and 2 a list by course. Year and term go with the course, since a
    // student's list is not limited to one term.
    void selectionChanged(int selection)
    {
        m_ogrno->setEnabled(selection == 1);
        m_derskod->setEnabled(selection == 2);
        m_year->setEnabled(selection == 2);
        m_term->setEnabled(selection == 2);
    }

    // Collects the request from the widgets, has it checked, reads the lines and hands them to the
    // model. A refused request returns before anything is changed here, so the old list and the
    // record of what it covers stay valid together.
    void search()
    {
        ListRequest req;
        req.ogrno = m_ogrno->text();
        req.derskod = m_derskod->text();
        req.selection = m_byCourse->isChecked() ? 2 : 1;
        req.year = m_year->value();
        req.term = m_term->currentIndex() + 1;
        const QString refusal = checkSearch(m_c, req);
        if (!refusal.isEmpty()) {
            ui().message(refusal);
            return;
        }
        // DERSLSTYUK
        // The waiting window shows only when the list takes long to read.
        WaitWindow wait(this);
        engine::Progress progress(wait.bar(), {}, &wait);
        // Set only once the request has passed, from the context's working values and not from the
        // widgets. addRow() and openRow() hand this period to the record form.
        m_state.active = {m_c.scr.AKTYIL, m_c.scr.DONEM};
        m_state.ogrno = req.ogrno;
        QVector<CourseLine> lines;
        int read = 0;
        QString name;
        // The callback's own argument is ignored; `read` counts the calls, and its last value
        // closes the progress below.
        const db::Status listed = loadCourseLines(m_c, req, &lines, [&](int) { progress.step(++read); }, &name);
        // What an add from this list may take for read: the list's keys, when it was read whole.
        m_listRead = listed.ok() ? std::optional<ListRequest>(req) : std::nullopt;
        // A repeated search finds the list as it stands: the changed lines are redrawn and
        // widen their columns as needed; a new list has its columns fitted.
        const bool anew = m_model->setLines(std::move(lines)) || m_shownSelection != req.selection;
        // This must follow the comparison above, because it updates m_shownSelection. In that
        // condition setLines() stands first on purpose of order: placed second, it would be
        // skipped whenever the kind of list changes, and the new lines would not reach the model.
        showColumns(req.selection);
        if (anew)
            engine::fitColumns(m_list);
        engine::showCount(m_count, m_model->rowCount());
        wait.done();
        progress.finish(read);
        // The name came with the student's lines; without lines it is looked up.
        m_name->setText(rtrim(name.isEmpty() ? ogradsoyadbul(m_c, m_ogrno->text()) : name));
    }

    // Whether the list was read over `k` (the listed student's rows, or the listed course's
    // in its year and term) and shows no line of it: a row of it found at an add appeared
    // after the read.
    bool readWithout(const grading::GradeKey &k) const
    {
        // Without a list that was read whole, a missing line proves nothing, so the answer is no.
        if (!m_listRead)
            return false;
        const ListRequest &req = *m_listRead;
        // A course list covers one course in one year and term: if it was read for term 1, it says
        // nothing about a key in term 2. A student's list covers every year and term of that
        // student, so only the number is compared.
        const bool covered = req.selection == 2 ? CourseCode::fromTextLenient(req.derskod) == k.ders && req.year == k.AKTYIL && req.term == k.DONEM
                                                : StudentNumber::fromTextLenient(req.ogrno) == k.ogr;
        if (!covered)
            return false;
        // This looks at the lines as they stand now, so a row added from this window since the
        // search counts as present and one removed from the list counts as absent.
        for (int i = 0; i < m_model->rowCount(); ++i) {
            const CourseLine &l = m_model->line(i);
            if (StudentNumber{l.KAYYIL, l.BIRKOD, l.BOLKOD, l.SIRNUM} == k.ogr && l.AKTYIL == k.AKTYIL && l.DONEM == k.DONEM
                && CourseCode{l.DBIRKOD, l.DBOLKOD, l.DKOD} == k.ders)
                return false;
        }
        return true;
    }

    void addRow()
    {
        // The form gets an empty record of the table. The function passed along uses this window,
        // which is fine because the form is modal and has closed before addRow() goes on.
        CourseLine line;
        if (DNOTISLEM(m_c, engine::Mode::Add, db::Record(m_c.db->table(QStringLiteral("ogr.DERSALMA1"))), m_state.active, &line,
                      [this](const grading::GradeKey &k) { return readWithout(k); }))
            m_model->append(line);
        // Runs after a cancelled add as well, so the selection moves to the last line in both
        // cases.
        if (m_model->rowCount() > 0)
            m_list->selectRow(m_model->rowCount() - 1);
        engine::showCount(m_count, m_model->rowCount());
    }

    void dropLine(int pos)
    {
        m_model->removeAt(pos);
        engine::showCount(m_count, m_model->rowCount());
    }

    // The selected line supplies only the key; the row itself is read again, so the form starts
    // from the database's values and not from those of a list that may be old.
    void openRow(engine::Mode mode)
    {
        const int pos = engine::selectedRow(m_list);
        if (pos < 0 || pos >= m_model->rowCount())
            return;
        // A copy, because it is still needed after the form has closed, when the line in the model
        // is about to be replaced.
        const CourseLine old = m_model->line(pos);
        db::Record key(m_c.db->table(QStringLiteral("ogr.DERSALMA1")));
        // These nine columns, the student number, the course code, the year and the term, identify
        // a row. readWithout() compares the same ones.
        key.set(QStringLiteral("KAYYIL"), old.KAYYIL).set(QStringLiteral("BIRKOD"), old.BIRKOD).set(QStringLiteral("BOLKOD"), old.BOLKOD)
            .set(QStringLiteral("SIRNUM"), old.SIRNUM).set(QStringLiteral("DBIRKOD"), old.DBIRKOD).set(QStringLiteral("DBOLKOD"), old.DBOLKOD)
            .set(QStringLiteral("DKOD"), old.DKOD).set(QStringLiteral("AKTYIL"), old.AKTYIL).set(QStringLiteral("DONEM"), old.DONEM);
        // The read fills `row` and leaves `key` alone, so the key can be used for another read
        // after the form has closed.
        db::Record row = key;
        const db::Status st = m_c.db->get(row);
        if (st.code == db::RecordNotFound) {
            // Another desk deleted the row since the list was read: said so, and its line goes.
            ui().message(db::rowChangedText());
            dropLine(pos);
            return;
        }
        // Any other failure says nothing about whether the row exists, so it is reported and the
        // line stays.
        if (!st.ok()) {
            showFailure(QString(), st);
            return;
        }
        CourseLine line;
        if (!DNOTISLEM(m_c, mode, row, m_state.active, &line)) {
            // The form told of a row another desk deleted while it was open, and closed.
            db::Record now = key;
            // A plain cancel also arrives here. Only a read that finds no row removes the line;
            // any other result leaves the list unchanged.
            if (m_c.db->get(now).code == db::RecordNotFound)
                dropLine(pos);
            return;
        }
        if (mode == engine::Mode::Delete) {
            m_model->removeAt(pos);
        } else {
            // Values the form does not compute stay as the list last read them.
            line.TD = old.TD;
            line.YAZ1 = old.YAZ1;
            line.YAZ2 = old.YAZ2;
            line.YZBSNOT = old.YZBSNOT;
            line.DG = old.DG;
            line.AG = old.AG;
            line.MG = old.MG;
            line.S144 = old.S144;
            line.BUT44 = old.BUT44;
            line.BORT = old.BORT;
            line.NOT444 = old.NOT444;
            line.KAYSEK = old.KAYSEK;
            // The new line takes the old one's place without a new sort, even if the edit changed
            // a value the list is sorted by.
            m_model->put(pos, line);
        }
        engine::showCount(m_count, m_model->rowCount());
    }

    Context &m_c;
    // Shared with the tab pages, whose factories receive it in build(); search() keeps its period
    // and student number up to date.
    DersnotState m_state;
    CourseListModel *m_model = nullptr;
    std::optional<ListRequest> m_listRead; // the request the list was last read whole by
    // The kind of list the columns are set for: 1 by student, 2 by course, 0 before the first call
    // of showColumns().
    int m_shownSelection = 0;
    QTabWidget *m_tabs = nullptr;
    QRadioButton *m_byStudent = nullptr;
    QRadioButton *m_byCourse = nullptr;
    QLineEdit *m_ogrno = nullptr;
    QLineEdit *m_derskod = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_term = nullptr;
    QLabel *m_name = nullptr;
    QLabel *m_count = nullptr;
    QTableView *m_list = nullptr;
    // Filled in the order the buttons are made, so the first is EKLE, whose state the double click
    // and the list keys test.
    QList<QPushButton *> m_rowButtons;
};

} // namespace

// Has to be called before DERSNOT() opens the window, since the map is read while the tabs are
// built. A second factory for the same tab replaces the first. Numbers 2 to 8 are looked up; tab 1
// is built by the window itself.
void setDersnotTab(int tab, DersnotTabFactory factory) { tabFactories().insert(tab, std::move(factory)); }

// The form for the main course rows; courseRowForm() does the same for the other row sets.
bool DNOTISLEM(Context &c, engine::Mode mode, const db::Record &buffer, const ActivePeriod &active, CourseLine *line,
               const ReadWithout &readWithout)
{
    return courseRowForm(c, grading::CourseRows::Main, mode, buffer, active, line, readWithout);
}

// Returns true only when the row was saved or deleted. On a cancelled form `*line` is left as it
// was, and callers with no use for the line may pass null. The window lives on the stack, so its
// line has to be copied out before the return.
bool courseRowForm(Context &c, grading::CourseRows rows, engine::Mode mode, const db::Record &buffer, const ActivePeriod &active,
                   CourseLine *line, const ReadWithout &readWithout)
{
    DnotWindow w(c, rows, mode, buffer, active, readWithout, nullptr);
    const int r = ui().runModal(&w);
    if (r != QDialog::Accepted)
        return false;
    if (line)
        *line = w.line;
    return true;
}

// Returns when the window closes. The dialog's result is not used, because each change has already
// been saved by its own record form.
void DERSNOT(Context &c)
{
    DersnotWindow w(c);
    ui().runModal(&w);
}

} // namespace ogris::enrolment
