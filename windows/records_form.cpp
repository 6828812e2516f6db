#include "windows/records_form.h"

#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>

#include "storage/records_file.h"
#include "storage/records_merge.h"
#include "windows/frame_on_top.h"
#include "windows/hand_layout.h"
#include "windows/show_over_main.h"
#include "windows/spoken_list.h"

namespace tambly {

TForm3::TForm3(const AppPaths& paths, Dialogs& dialogs, QWidget* mainWindow)
    : QWidget(mainWindow, Qt::Tool),
      mainWindow_(mainWindow),
      paths_(paths),
      recordsPath_(paths.File(GameFile::Records)),
      dialogs_(dialogs) {
    // Closing only hides the window; an open records window must never keep
    // the game running after the main window has gone.
    SetUpSecondaryWindow(this, tr("Рекорды"), QSize(288, 216));
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 = new QLabel(tr("Имя победителя и количество строк за которые пройдена игра"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Label1->setGeometry(8, 8, 250, 26);

    // A view over a plain list of texts: a list of hundreds of thousands of
    // entries is shown without an item object for each, and with every line
    // of one height the view never measures them.
    entries_ = new QStringListModel(this);
    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 40, 272, 136);
    KeepFrameOnTop(ListBox1);
    ListBox1->setModel(entries_);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);
    new SpokenList(ListBox1, tr("Записей: %1"));

    Button1 = new QPushButton(tr("Понятно"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(104, 184, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(ListBox1, Button1);

    // Another copy stopped in the middle of its write lets go of the lock
    // when it goes on; until then this copy asks again now and then.
    retry_ = new QTimer(this);
    retry_->setInterval(1000);
    connect(retry_, &QTimer::timeout, this, [this] { WriteList(0); });

    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate() {
    // Only a look at the file: reading a long list would hold up every start
    // for a window most games never open. An unreadable file is said now.
    QString error;
    if (!RecordsFileOpens(recordsPath_, &error)) {
        // Start-up goes on with an empty list; the next write replaces the file.
        dialogs_.ShowError(BoxParent(), error);
        entriesRead_ = true;
    }
}

void TForm3::ReadEntries() {
    if (entriesRead_) return;
    entriesRead_ = true;
    QStringList entries;
    QString error;
    if (!ReadRecordsFile(recordsPath_, &entries, &error)) {
        // The file went bad since the start; the next write replaces it.
        dialogs_.ShowError(BoxParent(), error);
        return;
    }
    lastRead_ = entries;
    // Wins added before the file was read follow its entries.
    entries += entries_->stringList();
    const int current = ListBox1->currentIndex().row();
    const int added = entries_->rowCount();
    entries_->setStringList(entries);
    if (current >= 0) {
        ListBox1->setCurrentIndex(entries_->index(current + entries_->rowCount() - added));
    }
}

QStringList TForm3::Entries() {
    ReadEntries();
    return entries_->stringList();
}

bool TForm3::WriteList(int lockWaitMs) {
    // Already waiting for the other copy: one look, and the retries go on.
    if (retry_->isActive() && lockWaitMs > 0) lockWaitMs = 0;
    QString error;
    QStringList written;
    // Unread, the file's entries are kept by the merge like another copy's:
    // nothing of them is lost, and the write leaves the list read.
    const RecordsWrite outcome =
        paths_.MakeFolderFor(GameFile::Records, &error)
            ? WriteRecordsMerged(recordsPath_, lastRead_, entries_->stringList(), &written, &error,
                                 lockWaitMs)
            : RecordsWrite::Failed;
    unwritten_ = outcome != RecordsWrite::Written;
    if (outcome == RecordsWrite::Busy) {
        // Written now, the list could be replaced by what the other copy
        // read before it stopped; it waits in memory instead.
        if (!retry_->isActive()) {
            SayWaitingForTheLock();
            retry_->start();
        }
        return true;
    }
    retry_->stop();
    if (outcome == RecordsWrite::Failed) {
        dialogs_.ShowError(BoxParent(), error);
        return false;
    }
    entriesRead_ = true;
    // Another copy of the game may have added wins meanwhile: the list shows
    // the file as it is now, the chosen entry kept among this copy's own at
    // the end.
    lastRead_ = written;
    if (written != entries_->stringList()) {
        const int current = ListBox1->currentIndex().row();
        const int fromEnd = entries_->rowCount() - current;
        entries_->setStringList(written);
        if (current >= 0)
            ListBox1->setCurrentIndex(entries_->index(entries_->rowCount() - fromEnd));
    }
    return true;
}

void TForm3::SayWaitingForTheLock() {
    dialogs_.ShowInfo(BoxParent(),
                      tr("Рекорды пока не записаны: файл «%1» занят другой копией игры. Запись "
                         "повторится, как только он освободится; победа не потеряется.")
                          .arg(QDir::toNativeSeparators(recordsPath_)));
}

QWidget* TForm3::BoxParent() {
    // A box over the hidden records window would stand where that window last
    // was, or in the screen's corner before it was ever shown.
    return isVisible() || mainWindow_ == nullptr ? this : mainWindow_;
}

void TForm3::WriteUnwrittenRecords() {
    if (!unwritten_) return;
    const bool waiting = retry_->isActive();
    WriteList();
    if (!retry_->isActive()) return;
    // The program ends, and no later try would come: the win waits for the
    // other copy however long it takes. A note said earlier in the game is
    // said again, so that the player knows why the end waits.
    retry_->stop();
    if (waiting) SayWaitingForTheLock();
    WriteList(-1);
}

void TForm3::AddEntry(const QString& entry) {
    const int row = entries_->rowCount();
    entries_->insertRows(row, 1);
    entries_->setData(entries_->index(row), MakeStorable(entry));
    WriteList();
    // The winner looks for the new entry: it stands last (after any another
    // copy wrote meanwhile), chosen and in sight, however long the list.
    ListBox1->setCurrentIndex(entries_->index(entries_->rowCount() - 1));
    showNewest_ = true;
    ShowNewest();
}

void TForm3::ShowNewest() {
    if (!showNewest_ || !isVisible()) return;
    ListBox1->scrollTo(ListBox1->currentIndex());
    showNewest_ = false;
}

void TForm3::ShowRecords() {
    ReadEntries();
    ShowCentredOver(this, mainWindow_);
    // A hidden list has not laid out its lines yet: it scrolls once shown.
    ShowNewest();
}

void TForm3::closeEvent(QCloseEvent* event) {
    // FormClose: the list goes to disk at every close. If it cannot, the window
    // stays open with its list so the player sees that something is wrong and
    // every further close tries again.
    event->setAccepted(WriteList());
}

}  // namespace tambly
