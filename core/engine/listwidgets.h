#pragma once
// The small pieces every list window is made of: its buttons, its list view, the row
// counter and the Insert / Delete keys of the list.

#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;

namespace ogris::engine {

// A push button that never becomes the window's default.
QPushButton *listButton(QWidget *parent, const QString &text, const QString &objectName);
// The image-only exit button CIKIS of a list window.
QPushButton *exitButton(QWidget *parent);
// The list: whole rows selected one at a time, not editable, no headings, no grid.
QTableView *listView(QWidget *parent, const QString &objectName, QAbstractItemModel *model);
// Insert on the list acts as "Ekle", Delete as "Sil".
void onListKeys(QAbstractItemView *view, std::function<void()> insert, std::function<void()> remove);
// The selected row of a single-selection list, -1 for none.
int selectedRow(const QAbstractItemView *view);
// The progress bar PB of a list, which starts again at 0 after `cycle` rows.
QProgressBar *listProgress(QWidget *parent, int cycle);
// The row counter KISI.
QLabel *countLabel(QWidget *parent);
// The "Kişi :" counter, four places wide.
void showCount(QLabel *counter, int n);

} // namespace ogris::engine
