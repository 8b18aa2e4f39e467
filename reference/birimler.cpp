// Faculties and schools: the list birimler, its form and the update routine fakupd; the
// read-only window of the program users attached to a unit.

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
#include <QIdentityProxyModel>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace ogris::reference {

namespace {

// The spec, the query text and the queue's table layout all take the name from here, so the three
// cannot drift apart.
const QString usersTable = QStringLiteral("ogr.KULLANICI12");

// The users list only needs a table and the progress cycle of the shared list filling.
const engine::ListFormSpec &usersListSpec()
{
    // There is no window, tab or form in this spec, because it goes to fillQueue and not to
    // runList.
    static const engine::ListFormSpec decl = [] {
        engine::ListFormSpec s;
        s.table = usersTable;
        s.list.columns = unitUsersColumns();
        // The same 60 is the top of the bar's range in runUnitUsers; change the two together.
        s.list.progressCycle = 60;
        return s;
    }();
    return decl;
}

// Centres the first-name and status columns of the users list.
class CentredColumns : public QIdentityProxyModel {
public:
    // The numbers are column positions counted from 0. An identity proxy keeps the positions of
    // its source, so they are also the positions in unitUsersColumns().
    CentredColumns(QList<int> columns, QObject *parent) : QIdentityProxyModel(parent), m_columns(std::move(columns)) {}
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Alignment is the one role answered here, and just for the listed columns. Text and the
        // other roles still come from the source model through the base class.
        if (role == Qt::TextAlignmentRole && m_columns.contains(index.column()))
            return int(Qt::AlignCenter);
        return QIdentityProxyModel::data(index, role);
    }

private:
    QList<int> m_columns;
};

} // namespace

// The values are bound by position: the unit to the first mark, the status to the second. Rows
// with status 44 are left out, and so are rows whose STATU is null, since a comparison with null
// is not true in SQL. Rows are sorted by USRNAME, which has no column in the list, so the order on
// screen may look unrelated to the names shown.
engine::ListQuery unitUsersQuery(int unit)
{
    return {QStringLiteral("SELECT USRNAME, ADI, SOYADI, GRUBU, STATU, GOREVI, FLAG, ALTBIRIM, EPOSTA FROM ")
                + usersTable + QStringLiteral(" WHERE BIRKODU = ? AND STATU <> ? ORDER BY USRNAME"),
            {unit, QStringLiteral("44")}};
}

// The order matters beyond the layout: the window centres positions 0 and 3 (ADI and STATU), and
// its tab titles follow the same sequence. A column put in front of these shifts both. The names
// must also occur in the SELECT of unitUsersQuery.
QList<engine::ListColumn> unitUsersColumns()
{
    return {{QStringLiteral("ADI"), 14, 0, QStringLiteral("Adı")},
            {QStringLiteral("SOYADI"), 16, 0, QStringLiteral("Soyadı")},
            {QStringLiteral("GRUBU"), 10, 0, QStringLiteral("Grubu")},
            {QStringLiteral("STATU"), 2, 0, QStringLiteral("Statüsü")},
            {QStringLiteral("GOREVI"), 25, 0, QStringLiteral("Görevi")},
            {QStringLiteral("FLAG"), 1, 0, QStringLiteral("Aktif")},
            {QStringLiteral("ALTBIRIM"), 20, 0, QStringLiteral("Çalıştığı Altbirim")},
            {QStringLiteral("EPOSTA"), 50, 0, QStringLiteral("Eposta")}};
}

// Fills a queue that the caller owns and shows no message itself; a failure goes back as the
// status, which runUnitUsers reports.
db::Status fillUnitUsers(Context &c, int unit, engine::ListQueue &queue, const std::function<void(int, int)> &progress)
{
    return engine::fillQueue(c, usersListSpec(), queue, unitUsersQuery(unit), progress);
}

// Builds the window, fills the list and only then runs the dialog, so the fill is over before the
// user can act. The dialog lives on the stack and owns the queue, the proxy and the widgets
// created with it as parent; they go when the function returns.
void runUnitUsers(Context &c, int unit)
{
    QDialog w;
    w.setObjectName(QStringLiteral("SIFREIZLE"));
    w.setWindowTitle(QStringLiteral("KULLANICI TANITMA İŞLEMLERİ  (sifre)"));
    auto *queue = new engine::ListQueue(c.db->table(usersTable), unitUsersColumns(), &w);

    auto *exit = new QPushButton(&w);
    exit->setObjectName(QStringLiteral("CIKIS1"));
    exit->setIcon(w.style()->standardIcon(QStyle::SP_DialogCloseButton));
    exit->setToolTip(QStringLiteral("Çıkış"));
    QObject::connect(exit, &QPushButton::clicked, &w, &QDialog::accept);

    // The tabs name the columns; they do not sort the list.
    auto *tabs = new QTabBar(&w);
    tabs->setObjectName(QStringLiteral("SHEET"));
    // One tab for each column of unitUsersColumns(), in the same order. The literals are narrow
    // strings with Turkish letters and therefore need the UTF-8 conversion.
    for (const char *t : {"Adı", "Soyadı", "Grubu", "Statüsü", "Görevi", "Aktif Kullanıcı", "Çalıştığı Altbirim", "Eposta"})
        tabs->addTab(QString::fromUtf8(t));

    // Positions 0 and 3 are ADI and STATU.
    auto *centred = new CentredColumns({0, 3}, &w);
    centred->setSourceModel(queue);
    auto *view = engine::listView(&w, QStringLiteral("SIFRELISTE"), centred);

    auto *bar = new QProgressBar(&w);
    bar->setObjectName(QStringLiteral("PB"));
    bar->setRange(0, 60);
    bar->setTextVisible(false);
    auto *count = new QLabel(&w);
    count->setObjectName(QStringLiteral("KISI"));
    // The number is padded with blanks to four places: 7 becomes three blanks and a 7. A longer
    // number such as 12345 is shown in full.
    auto setCount = [count](int n) { count->setText(QStringLiteral("%1").arg(n, 4, 10, QLatin1Char(' '))); };

    auto *top = new QHBoxLayout;
    top->addStretch();
    top->addWidget(exit);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(bar, 1);
    bottom->addWidget(engine::countCaption(&w, engine::countPeople()));
    bottom->addWidget(count);
    auto *lay = new QVBoxLayout(&w);
    lay->addLayout(top);
    lay->addWidget(tabs);
    lay->addWidget(view, 1);
    lay->addLayout(bottom);
    engine::sizeWindow(&w, 900, 480);

    engine::Progress progress(bar, setCount);
    // The callback passes on the first number and ignores the second.
    const db::Status st = fillUnitUsers(c, unit, *queue, [&](int n, int) { progress.step(n); });
    // The count comes from the queue itself, also after a failed fill, so it matches the rows the
    // list really holds.
    progress.finish(queue->rowCount());
    // An empty list would ask for row -1, hence the test. Otherwise the last row is selected; the
    // queue's row number suits the view because the identity proxy does not move rows.
    if (queue->rowCount() > 0)
        view->selectRow(queue->rowCount() - 1);
    engine::fitColumns(view);
    // A failed read is reported but does not stop the window, which still opens with the rows the
    // queue has.
    if (!st.ok())
        showFailure({}, st);
    ui().runModal(&w);
}

const engine::ListFormSpec &birimlerSpec()
{
    static const engine::ListFormSpec decl = [] {
        using F = engine::FormField;
        engine::ListFormSpec s;
        s.procedure = QStringLiteral("birimler");
        s.formProcedure = QStringLiteral("birimislem");
        s.table = QStringLiteral("ogr.FAKULTE1");
        s.list.window = QStringLiteral("BIRIMIZLE");
        s.list.caption = QStringLiteral("FAK./Y.OKUL İŞLEMLERİ");
        s.list.control = QStringLiteral("BIRIMLISTE");
        s.list.columns = {{QStringLiteral("BIRKODU"), 0, 2, QStringLiteral("Birim Kodu")}, {QStringLiteral("BIRADI"), 40, 0, QStringLiteral("Birim Adı")}};
        s.list.orderBy = QStringLiteral("BIRKODU");
        s.list.unitFilterColumn = QStringLiteral("BIRKODU");
        // The tabs keep the list's order.
        s.list.tabs = {{QStringLiteral("Kodu"), {}}, {QStringLiteral("Adı"), {}}};
        // The users of the selected unit; with no row selected nothing opens.
        s.list.buttons = {{QStringLiteral("PERSONEL"), QStringLiteral("PERSONEL"), {},
                      [](Context &c, const engine::ListQueue &q, int selected) {
                          // The unit code is read by column name from the selected row of the
                          // list. A negative index means no selection.
                          if (selected >= 0)
                              runUnitUsers(c, q.value(selected, QStringLiteral("BIRKODU")).toInt());
                      }}};
        s.form.window = QStringLiteral("BIRIMEKRAN");
        s.form.caption = QStringLiteral("FAK./Y.OKUL KODLARI");
        const QString nameHelp = QStringLiteral("Birim Adını Boş Geçmeyiniz...");
        // The values of a field are given by position, so empty braces hold the places of members
        // that stay at their default; dropping one would shift the rest. In the two option fields
        // the closing {1, 2} pairs with the texts in order: "1:Var" goes with 1, "2:Yok" with 2.
        s.form.fields = {
            {QStringLiteral("Birim Kodu"), {QStringLiteral("BIRKODU")}, 0, 2, F::Entry, {}, {}, QStringLiteral("Birim Kodunu Boş Geçmeyiniz ...")},
            {QStringLiteral("Birim Adı"), {QStringLiteral("BIRADI")}, 50, 0, F::Entry, {}, {}, nameHelp},
            {QStringLiteral("Adres"), {QStringLiteral("ADRES")}, 40, 0},
            {QStringLiteral("Eğ.Öğ.Süresi"), {QStringLiteral("SURE")}, 0, 1},
            {QStringLiteral("Azami Süre"), {QStringLiteral("ASURE")}, 0, 1},
            {QStringLiteral("Devam Durumu"), {QStringLiteral("DEVAM")}, 0, 0, F::Options,
             {QStringLiteral("1:Var"), QStringLiteral("2:Yok")}, {}, {}, {}, {1, 2}},
            {QStringLiteral("Geçme Durumu"), {QStringLiteral("GECME")}, 0, 0, F::Options,
             {QStringLiteral("1:Ders Geçme"), QStringLiteral("2:Sınıf Geçme")}, {}, {}, {}, {1, 2}},
            {QStringLiteral("Okul Tipi"), {QStringLiteral("OTIP")}, 1, 0, F::Entry, {}, {}, QStringLiteral("F:Fakülte Y:Yüksekokul E:Enstitü")},
            {QStringLiteral("Dekan/Müdür"), {QStringLiteral("DEKMUD")}, 40, 0, F::Entry, {}, {}, nameHelp},
            {QStringLiteral("Sekreter"), {QStringLiteral("SEKRETER")}, 40, 0, F::Entry, {}, {}, nameHelp},
            {QStringLiteral("Sayı"), {QStringLiteral("SAYI")}, 40, 0, F::Entry, {}, {}, nameHelp},
            {QStringLiteral("İngilizce Birim Adı"), {QStringLiteral("INGDERSAD")}, 50, 0, F::Entry, {}, {}, nameHelp},
            {QStringLiteral("Web Adresi"), {QStringLiteral("WEBADR")}, 200, 0, F::Entry, {}, {}, nameHelp},
        };
        s.form.unitCheck.column = QStringLiteral("BIRKODU");
        s.update.table = s.table;
        s.update.auditPath = QStringLiteral("birimler(fakupd)");
        s.update.deletionLabel = QStringLiteral("FAKFILE");
        // The code is written without padding: BIRKODU 5 with BIRADI "Fen" gives "5-Fen".
        s.update.deletionText = [](const db::Record &r) {
            return QString::number(r.integer(QStringLiteral("BIRKODU"))) + QLatin1Char('-') + r.text(QStringLiteral("BIRADI"));
        };
        s.update.errorText = QStringLiteral("Hatalı İşlem Yaptınız !!!!");
        s.update.silentFailedStampPut = true;
        return s;
    }();
    return decl;
}

void registerBirimler()
{
    // The spec is looked up when the user runs the procedure, not at registration.
    procedures().add(QStringLiteral("birimler"), QStringLiteral("Fakülte/Yüksekokullar"),
                     [](Context &c, const QVariantList &) { engine::runList(c, birimlerSpec()); });
}

void registerReferenceTables()
{
    registerBirimler();
    registerIller();
    registerDonemler();
}

} // namespace ogris::reference
