#pragma once
// One running copy of the game per data folder (the folder of the saved game
// and the records): a second start brings the running copy's window to the
// front and ends, so two copies never write over each other's files.
//
// The running copy holds a lock file in the data folder for as long as it runs
// and listens on a local socket whose name comes from that folder. The socket
// lies in a folder only the player can enter (XDG_RUNTIME_DIR, or a private
// folder of the player's own in the temporary folder), and either side talks
// only to a peer of the same user.

#include <QObject>
#include <QString>
#include <memory>

#include "storage/file_lock.h"

class QWidget;

namespace tambly {

class AppPaths;

class SingleInstance : public QObject {
    Q_OBJECT

  public:
    enum class Start {
        Alone,          // this copy runs the game in this folder
        AnotherRuns,    // another copy has it and has been asked to come to the front
        AnotherSilent,  // another copy has it but did not answer
    };

    // dataFolder: where the saved game and the records are kept.
    explicit SingleInstance(QString dataFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the folder for this copy, or asks the copy that has it to show its
    // window. A folder that is missing or cannot hold the lock file, a lock
    // file that is not the player's own alone, and a socket folder that cannot
    // be trusted leave this copy alone: it runs as before, without a guard.
    // AnotherSilent only when a copy of the player's took the call and never
    // answered.
    Start Claim();

  signals:
    // A later start of the game asks this copy to show its window.
    void FrontRequested();

  private:
    enum class Answer { Front, Silent, NobodyListens };

    void Listen();
    void TakeConnection();
    Answer AskTheRunningCopy();

    QString dataFolder_;
    QString socketPath_;
    FileLock lock_;
    int listening_ = -1;  // the listening socket, while this copy has the folder
};

// The folder of the saved game and the records in `paths`. In the installed
// layout it is made now when it is missing, since the lock lives in it; empty
// when the system names no home folder.
QString DataFolder(const AppPaths& paths);

// Shows the window in front of the others and gives it the focus, out of the
// task bar if it was minimised; a window not shown yet (the splash is still
// up) is left to come by itself.
void BringToFront(QWidget* window);

}  // namespace tambly
