#include "windows/records_form.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "storage/records_file.h"
#include "storage/records_merge.h"
#include "windows/frame_on_top.h"
#include "windows/hand_layout.h"
#include "windows/show_over_main.h"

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

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(8, 40, 272, 136);
    KeepFrameOnTop(ListBox1);
    ListBox1->setSortingEnabled(false);
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);

    Button1 = new QPushButton(tr("Понятно"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(104, 184, 75, 25);
    connect(Button1, &QPushButton::clicked, this, &QWidget::close);

    setTabOrder(ListBox1, Button1);

    FormCreate();
}

TForm3::~TForm3() = default;

void TForm3::FormCreate() {
    QStringList entries;
    QString error;
    if (!ReadRecordsFile(recordsPath_, &entries, &error)) {
        // Start-up goes on with an empty list; the next write replaces the file.
        dialogs_.ShowError(BoxParent(), error);
        return;
    }
    ListBox1->addItems(entries);
    lastRead_ = entries;
}

QStringList TForm3::Entries() const {
    QStringList entries;
    entries.reserve(ListBox1->count());
    for (int row = 0; row < ListBox1->count(); ++row) {
        entries.append(ListBox1->item(row)->text());
    }
    return entries;
}

bool TForm3::WriteList() {
    QString error;
    QStringList written;
    unwritten_ = !(paths_.MakeFolderFor(GameFile::Records, &error) &&
                   WriteRecordsMerged(recordsPath_, lastRead_, Entries(), &written, &error));
    if (unwritten_) {
        dialogs_.ShowError(BoxParent(), error);
        return false;
    }
    // Another copy of the game may have added wins meanwhile: the list shows
    // the file as it is now.
    lastRead_ = written;
    if (written != Entries()) {
        ListBox1->clear();
        ListBox1->addItems(written);
    }
    return true;
}

QWidget* TForm3::BoxParent() {
    // A box over the hidden records window would stand where that window last
    // was, or in the screen's corner before it was ever shown.
    return isVisible() || mainWindow_ == nullptr ? this : mainWindow_;
}

void TForm3::WriteUnwrittenRecords() {
    if (unwritten_) {
        WriteList();
    }
}

void TForm3::AddEntry(const QString& entry) {
    ListBox1->addItem(MakeStorable(entry));
    WriteList();
    // The winner looks for the new entry: it stands last (after any another
    // copy wrote meanwhile), chosen and in sight, however long the list.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    showNewest_ = true;
    ShowNewest();
}

void TForm3::ShowNewest() {
    if (!showNewest_ || !isVisible()) return;
    ListBox1->scrollToItem(ListBox1->currentItem());
    showNewest_ = false;
}

void TForm3::ShowRecords() {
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
