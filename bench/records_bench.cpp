// The records window with a long list against a short one: what the start
// pays for the records file, the first showing of the window (the file read
// and every entry listed), and a win written while the list was never shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

#include "storage/app_paths.h"
#include "tests/support/fake_dialogs.h"
#include "windows/records_form.h"

namespace tambly::bench {
namespace {

// A portable copy whose Data/champions.sav holds `entries` wins, written as
// the game writes them (Windows-1251, CR LF), some 35 bytes each.
class RecordsCopy {
  public:
    explicit RecordsCopy(int entries) {
        QDir(dir_.path()).mkpath(QStringLiteral("Data"));
        QByteArray text;
        text.reserve(entries * 40);
        // "Игрок" in Windows-1251.
        const QByteArray name("\xC8\xE3\xF0\xEE\xEA");
        for (int i = 0; i < entries; ++i) {
            text += name + ' ' + QByteArray::number(i) +
                    " - \xF1\xF2\xF0\xEE\xEA = " + QByteArray::number(10 + i % 90) +
                    ", \xF5\xEE\xE4\xEE\xE2 = " + QByteArray::number(30 + i % 400) + ".\r\n";
        }
        QFile file(paths.File(GameFile::Records));
        file.open(QIODevice::WriteOnly);
        file.write(text);
    }

    QTemporaryDir dir_;
    const AppPaths paths{dir_.path(), dir_.path()};
};

RecordsCopy& Copy(int entries) {
    static std::map<int, std::unique_ptr<RecordsCopy>> copies;
    auto& copy = copies[entries];
    if (!copy) copy = std::make_unique<RecordsCopy>(entries);
    return *copy;
}

void BM_RecordsWindowAtStart(benchmark::State& state) {
    RecordsCopy& copy = Copy(static_cast<int>(state.range(0)));
    testing::DialogLog log;
    testing::FakeDialogs boxes(log);
    for (auto _ : state) {
        TForm3 form(copy.paths, boxes);
        benchmark::DoNotOptimize(&form);
    }
}

// Times `action` alone on a window made afresh for each iteration, as the
// start makes it, the making and the closing left out.
template <class Action>
void TimeOnAFreshWindow(benchmark::State& state, Action action) {
    RecordsCopy& copy = Copy(static_cast<int>(state.range(0)));
    testing::DialogLog log;
    testing::FakeDialogs boxes(log);
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm3>(copy.paths, boxes);
        state.ResumeTiming();
        action(*form);
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

void BM_RecordsWindowFirstShown(benchmark::State& state) {
    TimeOnAFreshWindow(state, [](TForm3& form) {
        form.ShowRecords();
        QCoreApplication::processEvents();  // laid out and painted
    });
}

void BM_WinBeforeTheListIsShown(benchmark::State& state) {
    TimeOnAFreshWindow(state, [](TForm3& form) {
        form.AddEntry(QStringLiteral("Игрок - строк = 12, ходов = 40."));
    });
}

BENCHMARK(BM_RecordsWindowAtStart)->Arg(3)->Arg(600000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordsWindowFirstShown)->Arg(3)->Arg(600000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WinBeforeTheListIsShown)
    ->Arg(3)
    ->Arg(600000)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tambly::bench

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
