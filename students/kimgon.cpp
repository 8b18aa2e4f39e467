// The two windows of the bank identity list: the picked students (KIMGON1, window WINONE)
// and the whole unit (KIMGON, on the report window, printing the students without a photo).

#include "students/kimgon.h"

#include "engine/listwidgets.h"
#include "interaction.h"
#include "lookups.h"
#include "picklists.h"
#include "procedures.h"
#include "report/images.h"
#include "report/pictures.h"
#include "students/exchange/bankidentity.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ogris::students {

namespace {

// A list of students with a "Seçim" box per entry.
QTableWidget *pickList(QWidget *parent, const QString &name)
{
    // The column order is fixed for the helpers below: 0 holds the check box, 1 the student
    // number, 2 the name. rowOf, marked and the handlers of KIMGON1 read the cells by these
    // positions, so a new column belongs at the end.
    auto *t = new QTableWidget(0, 3, parent);
    t->setObjectName(name);
    t->setHorizontalHeaderLabels({QStringLiteral("Seçim"), QStringLiteral("Numara"), QStringLiteral("Ad Soyad")});
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Stops typing into the cells. The box in column 0 can still be ticked, because that depends
    // on the item's ItemIsUserCheckable flag and not on the edit triggers.
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    engine::fitRows(t);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// Finds a student by the exact text of column 1, going through the rows from the top; -1 when the
// number is not in the list. KIMGON1 uses that -1 to decide whether a student may be copied.
int rowOf(const QTableWidget *t, const QString &no)
{
    for (int i = 0; i < t->rowCount(); ++i)
        if (t->item(i, 1)->text() == no)
            return i;
    return -1;
}

// Appends one unmarked row and fills all three cells. The other code dereferences item(row,
// column) without a null test, so a row must not be added with a cell left out.
void addEntry(QTableWidget *t, const QString &no, const QString &name)
{
    const int row = t->rowCount();
    t->insertRow(row);
    auto *mark = new QTableWidgetItem;
    mark->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The state must be set even though it is unchecked: an item whose check state was never set
    // shows no box at all.
    mark->setCheckState(Qt::Unchecked);
    t->setItem(row, 0, mark);
    t->setItem(row, 1, new QTableWidgetItem(no));
    t->setItem(row, 2, new QTableWidgetItem(name));
}

bool marked(const QTableWidget *t, int row) { return t->item(row, 0)->checkState() == Qt::Checked; }

} // namespace

// LİSTELE fills the left list with one department, the middle buttons copy entries to the right
// list or take them out of it, and "Çıkış" is the button that writes the right list and then
// closes the window. Closing the window in another way runs no write.
void KIMGON1(Context &c)
{
    // Asked once at opening; the folder is changed only when the list is written. Without
    // the folder there is no earlier file to ask about: the message is shown and the list
    // can still be made (it is written once the folder is there).
    const QString folder = c.settings.bankFolder;
    // Stays false when there is no folder, since the question is then not asked. The answer is
    // passed on negated, as the last argument of bankid::send.
    bool afresh = false;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        ui().message(textfile::missingFolderMessage(folder));
    else
        afresh = ui().question(QStringLiteral("Bankaya göndermek için, daha önce oluşturduğunuz dosya silinsin mi?"),
                               QStringLiteral("Dikkat"));

    // The dialog is on the stack and the click handlers capture the local variables by reference,
    // so the window must be finished before this function returns; runModal at the end sees to
    // that.
    QDialog w;
    w.setObjectName(QStringLiteral("WINONE"));
    w.setWindowTitle(QStringLiteral("BANKAYA KİMLİK LİSTESİ GÖNDERME"));
    bolsecqByUnit(c);
    auto *bolum = new QComboBox(&w);
    bolum->setObjectName(QStringLiteral("SCR:BOLUM"));
    bolum->addItems(bolsecqTexts(c));
    // findText gives -1 when the initial text is not among the items. The box then has no
    // selection, a case the LİSTELE handler allows for.
    bolum->setCurrentIndex(int(bolum->findText(bolsecqInitial(c))));
    auto *list = new QPushButton(QStringLiteral("LİSTELE"), &w);
    list->setObjectName(QStringLiteral("BKABUL"));
    list->setAutoDefault(false);
    auto *list1 = pickList(&w, QStringLiteral("LIST1"));
    auto *list2 = pickList(&w, QStringLiteral("LIST2"));
    auto *exit = new QPushButton(QStringLiteral("Çıkış"), &w);
    exit->setObjectName(QStringLiteral("BIPTAL"));
    auto *all = new QPushButton(QStringLiteral("Toplu Ekle"), &w);
    all->setObjectName(QStringLiteral("TEKLE"));
    auto *picked = new QPushButton(QStringLiteral("Seçilenleri Ekle"), &w);
    picked->setObjectName(QStringLiteral("EKLE"));
    auto *remove = new QPushButton(QStringLiteral("Listeden Sil"), &w);
    remove->setObjectName(QStringLiteral("SIL"));
    // A button in a QDialog is an auto-default button unless told otherwise, and Enter could press
    // it. Here that could write the list by way of "Çıkış".
    for (QPushButton *b : {exit, all, picked, remove})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Bölüm Kodu"), &w));
    top->addWidget(bolum, 1);
    top->addWidget(list);
    auto *g1 = new QGroupBox(QStringLiteral("Öğrenciler"), &w);
    (new QVBoxLayout(g1))->addWidget(list1);
    auto *g2 = new QGroupBox(QStringLiteral("Bankaya Gönderilecek Liste"), &w);
    (new QVBoxLayout(g2))->addWidget(list2);
    auto *middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(all);
    middle->addWidget(picked);
    middle->addWidget(remove);
    middle->addStretch();
    auto *lists = new QHBoxLayout;
    lists->addWidget(g1, 1);
    lists->addLayout(middle);
    lists->addWidget(g2, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(exit);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(top);
    lay->addLayout(lists, 1);
    lay->addLayout(bottom);
    engine::sizeWindow(&w, 1000, 600);

    // The left list is emptied before the read, so it stays empty when the read fails. The right
    // list is not touched, which lets the user collect students of several departments one after
    // another.
    QObject::connect(list, &QPushButton::clicked, &w, [&] {
        list1->setRowCount(0);
        const QString bbkk = bolum->currentIndex() >= 0 ? bolum->currentText() : QString();
        QList<db::Record> rows;
        // The first four characters of the chosen text are the unit and the department: a text
        // starting with "0502" gives 5 and 2. With nothing chosen both parts are empty and toInt
        // makes them 0.
        const db::Status st = bankid::departmentStudents(c, bbkk.left(2).toInt(), bbkk.mid(2, 2).toInt(), &rows);
        if (!st.ok()) {
            showFailure({}, st);
            return;
        }
        for (const db::Record &r : std::as_const(rows))
            addEntry(list1, StudentNumber::fromRecord(r).text(),
                     textfile::fitted(r.text(QStringLiteral("OGRADI")), 14) + textfile::fitted(r.text(QStringLiteral("OGRSOY")), 16));
        engine::fitColumns(list1);
    });
    // Copies the entries, or just the marked ones, to the send list. A number already there is
    // skipped, so pressing a button twice adds nothing the second time. Entries stay in the left
    // list and arrive unmarked in the right one, so a mark there always means "Listeden Sil".
    const auto copy = [&](bool onlyMarked) {
        for (int i = 0; i < list1->rowCount(); ++i)
            if ((!onlyMarked || marked(list1, i)) && rowOf(list2, list1->item(i, 1)->text()) < 0)
                addEntry(list2, list1->item(i, 1)->text(), list1->item(i, 2)->text());
        engine::fitColumns(list2);
    };
    QObject::connect(all, &QPushButton::clicked, &w, [&] { copy(false); });
    QObject::connect(picked, &QPushButton::clicked, &w, [&] { copy(true); });
    // The marked entries of the send list go.
    QObject::connect(remove, &QPushButton::clicked, &w, [&] {
        // Runs from the last row up because removeRow moves the later rows down by one. With rows
        // 1 and 2 marked, a loop going forward would remove 1, find the old row 2 at position 1
        // and step past it.
        for (int i = list2->rowCount() - 1; i >= 0; --i)
            if (marked(list2, i))
                list2->removeRow(i);
    });
    // Each failure returns before accept(), so the window and the collected list survive and the
    // user can try again.
    QObject::connect(exit, &QPushButton::clicked, &w, [&] {
        QStringList numbers;
        for (int i = 0; i < list2->rowCount(); ++i)
            numbers << list2->item(i, 1)->text();
        QList<db::Record> students;
        // The window keeps just texts, so the full records are read again by number at the moment
        // of sending.
        const db::Status st = bankid::pickedStudents(c, numbers, &students);
        if (!st.ok()) {
            showFailure({}, st);
            return;
        }
        // The result is tested in a fixed order: a refusal first, then the database status, then
        // the file. The success message below relies on all three having passed.
        const bankid::SendResult r = bankid::send(c, students, bankid::Writer::Picked, !afresh);
        // A list that could not be written stays in the window.
        if (!r.refusal.isEmpty()) {
            ui().message(r.refusal);
            return;
        }
        if (!r.status.ok()) {
            showFailure({}, r.status);
            return;
        }
        if (!r.file.ok) {
            textfile::report(r.file);
            return;
        }
        // The first line names the file and its record count; a second line follows when
        // sendMessage has something to add.
        QStringList said{textfile::writtenMessage(r.file.path, r.file.records)};
        if (const QString m = bankid::sendMessage(r); !m.isEmpty())
            said << m;
        ui().message(said.join(QLatin1Char('\n')));
        w.accept();
    });
    ui().runModal(&w);
}

// ------------------------------------------------------------------ KIMGON

namespace {

// Sends a whole unit and prints the students whose record was not written. A refusal is handed to
// the run and the method then returns a default status, while a database failure goes back as the
// returned status.
db::Status buildKimgon(report::ReportRun &run)
{
    using report::Font;
    Context &c = run.ctx;
    const int unit = run.values.value(QStringLiteral("SCR:BIRKOD")).toInt();
    // A user with BIRKODU 0 may send any unit. A user of unit 5 who asks for unit 7 is refused
    // before anything is read or written.
    if (c.kul.BIRKODU > 0 && unit != c.kul.BIRKODU) {
        run.refuse(QStringLiteral("Birim Koduna Dikkat Ediniz"));
        return {};
    }
    run.out.setMargins(500, 400, 500, 400);
    // Read after the margins are set, because the centred titles and the rule of the header span
    // this width.
    const double w = run.out.printArea().width();
    const Settings &s = c.settings;
    // The header function is stored in the output and called for a page later, so it takes the
    // width by value. The settings belong to the context and not to this function.
    run.out.setPageHeader([&s, w](int) {
        report::Band b(1250);
        b.image(0, 0, 700, 700, report::emblem(s));
        b.text(0, 20, QStringLiteral("T.C.")).font(Font::times(12, true)).box(w).center();
        b.text(0, 230, QStringLiteral("BELORAN ÜNİVERSİTESİ")).font(Font::times(13, true)).box(w).center();
        b.text(0, 470, QStringLiteral("Banka Kimlik Listesi")).font(Font::times(12, true)).box(w).center();
        // The headings stand at the same positions as the cells of the lines below (0, 500, 1500,
        // 3600, 6800), so both must be moved together. The surname at 5100 has no heading of its
        // own and falls under "Adı ve Soyadı".
        const Font head = Font::arial(9, true);
        b.text(0, 1030, QStringLiteral("S.N")).font(head);
        b.text(500, 1030, QStringLiteral("Numarası")).font(head);
        b.text(1500, 1030, QStringLiteral("Fak./Y.Okul")).font(head);
        b.text(3600, 1030, QStringLiteral("Adı ve Soyadı")).font(head);
        b.text(6800, 1030, QStringLiteral("Resim Durumu")).font(head);
        b.hline(0, 1220, w, 8);
        return b;
    });
    // "Kişi :" counts every student sent; one line per student without a record, in the
    // order read, numbered on its own. The lines are printed as the list is written; a
    // list that fails shows none of them.
    const Font f = Font::arial(9);
    int sent = 0;
    // The callback counts the student first and tests the fate afterwards. With 200 students of
    // whom 3 were not written, the count ends at 200 while the printed lines are numbered 1 to 3,
    // because nextLine is reached just for those.
    const bankid::SendResult r = bankid::sendUnit(c, unit, [&](const db::Record &k, bankid::Fate fate) {
        run.step();
        run.showCount(++sent);
        if (fate == bankid::Fate::Written)
            return true;
        // Every fate other than Written, MissingPhoto and UnknownUnit ends up as "KOPYALANAMADI",
        // so a new fate needs its own text here.
        const QString state = fate == bankid::Fate::MissingPhoto  ? QStringLiteral("YOK")
                              : fate == bankid::Fate::UnknownUnit ? QStringLiteral("BİRİM TABLODA YOK")
                                                                  : QStringLiteral("KOPYALANAMADI");
        // The unit may be absent from the settings, as for UnknownUnit; the name cell is then left
        // empty, and the end iterator is not dereferenced.
        const auto entry = s.bankIdentity.units.constFind(int(k.integer(QStringLiteral("BIRKOD"))));
        report::Band b(190);
        b.text(0, 0, report::picture(run.nextLine(), u"n5")).font(f).name(QStringLiteral("RPT:I"));
        b.text(500, 0, StudentNumber::fromRecord(k).text()).font(f).name(QStringLiteral("RPT:OGRNO"));
        b.text(1500, 0, entry != s.bankIdentity.units.cend() ? entry->shortName : QString()).font(f).box(2050).chars(20).shrinkTo(8.5);
        b.text(3600, 0, k.text(QStringLiteral("OGRADI"))).font(f).box(1500).chars(14).name(QStringLiteral("RPT:AD"));
        b.text(5100, 0, k.text(QStringLiteral("OGRSOY"))).font(f).box(1650).chars(16).shrinkTo(8.5).name(QStringLiteral("RPT:SOYAD"));
        b.text(6800, 0, state).font(f).name(QStringLiteral("RPT:RESDUR"));
        run.out.print(b);
        return true;
    });
    if (!r.refusal.isEmpty()) {
        run.refuse(r.refusal);
        return {};
    }
    if (!r.status.ok())
        return r.status;
    // A file error is turned into a refusal, because the returned status speaks of the database
    // alone.
    if (!r.file.ok) {
        run.refuse(r.file.error);
        return {};
    }
    return db::Status::success();
}

} // namespace

report::ReportDef kimgonDef()
{
    report::ReportDef def;
    def.name = QStringLiteral("KIMGON");
    def.title = QStringLiteral("BANKA KİMLİK LİSTESİ");
    def.paper.main = report::Paper::continuousForm();
    def.fields = {report::Field::choice(QStringLiteral("SCR:BIRKOD"), QStringLiteral("Birim Kodu"))
                      .require()
                      .filling([](Context &c) {
                          // Must run before the loop, which reads the list from c.picklists.
                          birimquedoldur(c);
                          report::Choices items;
                          // Unit 5 is shown with a leading zero as "05" and its name, but the
                          // value kept is the plain number, which buildKimgon reads back with
                          // toInt.
                          for (const BirimqueEntry &e : c.picklists.BIRIMQUE)
                              items << qMakePair(QStringLiteral("%1 %2").arg(e.BIRKODU, 2, 10, QLatin1Char('0')).arg(e.BIRADI),
                                                 QVariant(e.BIRKODU));
                          return items;
                      }),
                  report::Field::text(QStringLiteral("SCR:KIMDUR"), QStringLiteral("Kimlik Durumu"), 1)};
    def.hooks.build = buildKimgon;
    return def;
}

// Makes both windows callable by name. The report definition is built anew at each call, and the
// arguments of the call are ignored.
void registerBankIdentity()
{
    procedures().add(QStringLiteral("KIMGON1"), QStringLiteral("Kimlik Bilgilerini Gönderme(1)"),
                     [](Context &c, const QVariantList &) { KIMGON1(c); });
    procedures().add(QStringLiteral("KIMGON"), QStringLiteral("Kimlik Bilgilerini Gönderme"),
                     [](Context &c, const QVariantList &) { report::runReportWindow(c, kimgonDef()); });
}

} // namespace ogris::students
