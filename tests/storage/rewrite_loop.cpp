// Rewrites the three files in a directory through the game's own writers, with
// the two contents in turn, until it is killed. After the first round it writes
// one byte to its standard output, so that a test knows every file has been
// written once by this process. With "once" it stops after that round.
// Usage: tambly_rewrite_loop <directory> [once]

#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <cstring>

#include "rewrite_loop_contents.h"

int main(int argc, char* argv[]) {
    using namespace tambly;
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <directory> [once]\n", argv[0]);
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const bool once = argc > 2 && std::strcmp(argv[2], "once") == 0;
    for (long round = 0;; ++round) {
        const int which = static_cast<int>(round % 2);
        QString error;
        const bool ok =
            WriteSavedGameFile(dir.filePath("digigts.sav"), test::LoopGame(which), &error) &&
            WriteSettings(dir.filePath("kelvor.ini"), test::LoopSettings(which), &error) &&
            WriteRecordsFile(dir.filePath("champions.sav"), test::LoopRecords(which), &error);
        if (!ok) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        if (round == 0) {
            if (write(STDOUT_FILENO, "r", 1) != 1) return 1;
            if (once) return 0;
        }
    }
}
