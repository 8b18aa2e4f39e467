#pragma once
// The small pieces every list window is made of: its buttons, its list view with its
// headings, row heights and column widths, the row counter and the Insert / Delete keys
// of the list.

#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QFontMetrics;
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
// The list: whole rows selected one at a time, not editable, no grid, the model's column
// headings above it, rows as high as the font needs (fitRows) and columns that follow
// what they show (followContents).
QTableView *listView(QWidget *parent, const QString &objectName, QAbstractItemModel *model);
// The height of a list row in a font: Turkish capitals keep their dots and cedillas
// (Ü, Ö, Ç, Ş, İ) and letters their descenders.
int listRowHeight(const QFontMetrics &fm);
// Gives the rows of a table or tree view at least that height.
void fitRows(QAbstractItemView *view);
// Sets every column of a table view to what its heading and its rows need, up to about
// sixty characters.
void fitColumns(QTableView *view);
// Keeps a table view's columns fitted: a refill fits them anew, new or changed rows widen
// them when they need more room.
void followContents(QTableView *view);
// Insert on the list acts as "Ekle", Delete as "Sil".
void onListKeys(QAbstractItemView *view, std::function<void()> insert, std::function<void()> remove);
// The selected row of a single-selection list, -1 for none.
int selectedRow(const QAbstractItemView *view);
// The progress bar PB of a list, which starts again at 0 after `cycle` rows.
QProgressBar *listProgress(QWidget *parent, int cycle);
// The row counter KISI.
QLabel *countLabel(QWidget *parent);
// What stands before the counter: what it counts ("Kayıt" for rows, "Kişi" for people).
QLabel *countCaption(QWidget *parent, const QString &what);
inline QString countRows() { return QStringLiteral("Kayıt"); }
inline QString countPeople() { return QStringLiteral("Kişi"); }
// The counter's number, four places wide.
void showCount(QLabel *counter, int n);

// Resizes a window to the size asked, but never beyond the screen it opens on (less room
// for a title bar), so that its buttons stay in sight. Windows keep no size or place of
// their own between openings.
void sizeWindow(QWidget *window, int width, int height);

} // namespace ogris::engine
