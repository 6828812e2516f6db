#pragma once
// The records window: the list of every won game, newest last, kept in
// Data/champions.sav between runs.

#include <QString>
#include <QStringList>
#include <QWidget>

#include "storage/app_paths.h"
#include "storage/records_file.h"
#include "storage/records_merge.h"
#include "ui/dialogs.h"

class QCloseEvent;
class QLabel;
class QListView;
class QPushButton;
class QStringListModel;
class QTimer;

namespace tambly {

class TForm3 : public QWidget {
    Q_OBJECT

  public:
    // Looks at once (FormCreate) whether the records file, where `paths` keeps
    // it, can be opened, and reports it when not; the entries themselves are
    // read when they are first needed, as the list may be long. The system's
    // error text of a failed read or write goes to `dialogs`' error box; both
    // outlive the window. `mainWindow` becomes the owner the window is centred
    // over.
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
    // or brings it to the front when it is already open. The first showing
    // reads the file.
    void ShowRecords();

    // At the end of the program: writes the list once more if the last write
    // failed, and reports the error again if it still fails. While another
    // copy of the game holds the records' lock, waits for it as long as it
    // takes, after saying so.
    void WriteUnwrittenRecords();

    // The entries in list order (the file is read first if it has not been).
    QStringList Entries();

    // Whether the file's entries are in the list yet.
    bool EntriesRead() const { return entriesRead_; }

    QString RecordsPath() const { return recordsPath_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // The controls, by their names (also their object names).
    QLabel* Label1 = nullptr;
    QListView* ListBox1 = nullptr;
    QPushButton* Button1 = nullptr;
    // The list's entries, one row each.
    QStringListModel* entries_ = nullptr;

    void FormCreate();
    // Reads the file into the list, before the entries added meanwhile, once.
    void ReadEntries();
    // Writes the whole list, keeping what another copy of the game added to
    // the file since this one read it, waiting up to `lockWaitMs` for another
    // copy's write (-1: as long as it takes). Reports and returns false when
    // the write fails. When the other copy's write does not end in that time
    // nothing is written: the player is told once, and the write is tried
    // again every so often until it goes through.
    bool WriteList(int lockWaitMs = kRecordsLockWaitMs);
    // The window an error box belongs to.
    QWidget* BoxParent();
    // Scrolls the entry added last into sight once the window is on screen.
    void ShowNewest();
    // Tells the player that the records wait for another copy's write.
    void SayWaitingForTheLock();

    QWidget* mainWindow_;
    const AppPaths& paths_;
    QString recordsPath_;
    bool entriesRead_ = false;  // the list holds the file's entries (or the file is unreadable)
    bool unwritten_ = false;    // the list holds entries the file lacks
    bool showNewest_ = false;   // an entry was added that the player has not seen
    QTimer* retry_ = nullptr;   // runs while another copy's write holds the list back
    QStringList lastRead_;      // the file's entries when this copy last read or wrote it
    Dialogs& dialogs_;
};

}  // namespace tambly
