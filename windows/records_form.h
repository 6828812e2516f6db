#pragma once
// The records window: the list of every won game, newest last, kept in
// Data/champions.sav between runs.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "storage/app_paths.h"
#include "storage/records_file.h"
#include "ui/dialogs.h"

class QCloseEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace tambly {

class TForm3 : public QWidget {
    Q_OBJECT

  public:
    // Loads the records file at once (FormCreate) from where `paths` keeps it.
    // The system's error text of a failed read or write goes to `dialogs`'
    // error box; both outlive the window. `mainWindow` becomes the owner the
    // window is centred over.
    TForm3(const AppPaths& paths, Dialogs& dialogs, QWidget* mainWindow = nullptr);
    ~TForm3() override;

    // Appends one entry at the end of the list and writes the file straight
    // away, so a win is kept even if the window is never opened again. The
    // new entry is chosen and, once the window shows, scrolled into sight. A
    // failed write is reported; the entry stays in the list and goes out with
    // the next successful write. Every write keeps the entries another copy of
    // the game wrote meanwhile, and the list then shows them too.
    void AddEntry(const QString& entry);

    // Shows the window without blocking the game, centred over the main window,
    // or brings it to the front when it is already open.
    void ShowRecords();

    // At the end of the program: writes the list once more if the last write
    // failed, and reports the error again if it still fails.
    void WriteUnwrittenRecords();

    // The entries in list order.
    QStringList Entries() const;

    QString RecordsPath() const { return recordsPath_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The controls, by their names (also their object names).
    QLabel* Label1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;

    void FormCreate();
    // Writes the whole list, keeping what another copy of the game added to
    // the file since this one read it; reports and returns false when that fails.
    bool WriteList();
    // The window an error box belongs to.
    QWidget* BoxParent();
    // Scrolls the entry added last into sight once the window is on screen.
    void ShowNewest();

    QWidget* mainWindow_;
    const AppPaths& paths_;
    QString recordsPath_;
    bool unwritten_ = false;   // the list holds entries the file lacks
    bool showNewest_ = false;  // an entry was added that the player has not seen
    QStringList lastRead_;     // the file's entries when this copy last read or wrote it
    Dialogs& dialogs_;
};

}  // namespace tambly
