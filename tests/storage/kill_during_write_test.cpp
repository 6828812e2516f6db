// The game killed (kill -9) at random moments while it saves: every file is
// always one of the two contents it was given, whole, and the temporary files
// that the kills leave behind are gone after the next write of their file.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include "rewrite_loop_contents.h"
#include "test_files.h"

namespace tambly {
namespace {

// The rewrite loop as a child process with its standard output on a pipe.
class Loop {
  public:
    Loop(const QString& dir, bool once) {
        int out[2];
        if (pipe(out) != 0) return;
        const QByteArray path = QFile::encodeName(dir);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(TAMBLY_REWRITE_LOOP, TAMBLY_REWRITE_LOOP, path.constData(),
                  once ? "once" : nullptr, nullptr);
            _exit(127);
        }
        close(out[1]);
        out_ = out[0];
    }
    ~Loop() {
        if (pid_ > 0) Kill();
        if (out_ >= 0) close(out_);
    }
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;

    // True once the loop has written every file once.
    bool WaitUntilEveryFileWritten() {
        char byte = 0;
        return pid_ > 0 && read(out_, &byte, 1) == 1 && byte == 'r';
    }
    // The exit status, after kill -9 when `kill` is set.
    int Wait(bool kill) {
        if (kill) ::kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    void Kill() { Wait(true); }

  private:
    pid_t pid_ = -1;
    int out_ = -1;
};

QStringList TempFiles(const QString& dir) {
    QStringList temps;
    for (const QString& entry : test::Entries(dir))
        if (!test::LoopFileNames().contains(entry)) temps.append(entry);
    return temps;
}

TEST(KillDuringWrite, FilesStayWholeAndLeftoversGo) {
    int kills = 250;
    if (const char* env = std::getenv("TAMBLY_KILLS")) kills = std::atoi(env);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    QTemporaryDir dir;
    std::map<QString, std::array<QByteArray, 2>> contents;
    for (const QString& name : test::LoopFileNames()) contents[name] = test::LoopFileContents(name);

    QStringList leftovers;  // temporary files the last kill left behind
    int killsLeavingLeftovers = 0;
    for (int k = 0; k < kills; ++k) {
        Loop loop(dir.path(), false);
        ASSERT_TRUE(loop.WaitUntilEveryFileWritten()) << "kill " << k;
        for (const QString& name : leftovers)
            EXPECT_FALSE(QFile::exists(dir.filePath(name)))
                << name.toStdString() << " after kill " << k;
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        loop.Kill();

        for (const QString& name : test::LoopFileNames()) {
            const QByteArray bytes = test::ReadBytes(dir.filePath(name));
            ASSERT_TRUE(bytes == contents[name][0] || bytes == contents[name][1])
                << name.toStdString() << " torn after kill " << k << " (" << bytes.size()
                << " bytes)";
        }
        leftovers = TempFiles(dir.path());
        if (!leftovers.isEmpty()) ++killsLeavingLeftovers;
        // Not every kill lands while a temporary file exists, so each round also
        // leaves one of each file as a kill would.
        for (const QString& name : test::LoopFileNames()) {
            const QString planted =
                u'.' + name + QStringLiteral(".tambly-k%1").arg(k, 5, 10, QChar(u'0'));
            test::WriteBytes(dir.filePath(planted), contents[name][k % 2].left(100));
            leftovers.append(planted);
        }
    }

    // One more write of every file, to its end: nothing but the three files remains.
    Loop last(dir.path(), true);
    ASSERT_TRUE(last.WaitUntilEveryFileWritten());
    const int status = last.Wait(false);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(TempFiles(dir.path()), QStringList{});
    std::cout << kills << " kills, " << killsLeavingLeftovers
              << " of them left temporary files behind\n";
}

}  // namespace
}  // namespace tambly
