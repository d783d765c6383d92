// The event bus against its floors: a plain loop over std::function and a signals2 signal.
//
// Each case raises one record to 0, 1 or 10 listeners; the nested case raises a record whose listener
// raises another. After the runs a table gives ns per raise, ns per listener call and the bus's ratios.
// Every bus raise is two deliveries: the record and its EventProcessed, which nobody listens to except
// in the "processed" case (the game's analytics hub listens to it). signals2 runs twice: as it comes
// (a mutex per signal) and with its single-threaded fast path (dummy_mutex), which is what the bus,
// main-thread only, should be held to.
//   bench_bus [--threaded] [benchmark flags]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2/dummy_mutex.hpp>
#include <boost/signals2/signal.hpp>
#include <boost/signals2/signal_type.hpp>

#include "game/core/event.h"

namespace {

class Tick : public ck::Event<Tick> {
public:
    explicit Tick(int value) : Value(value) {}
    const int Value;
    static constexpr auto Fields() { return std::array{ck::FieldMaker<Tick>::Int<&Tick::Value>("Value")}; }
};

class Outer : public ck::Event<Outer> {
public:
    explicit Outer(int value) : Value(value) {}
    const int Value;
    static constexpr auto Fields() { return std::array{ck::FieldMaker<Outer>::Int<&Outer::Value>("Value")}; }
};

class Inner : public ck::Event<Inner> {
public:
    explicit Inner(int value) : Value(value) {}
    const int Value;
    static constexpr auto Fields() { return std::array{ck::FieldMaker<Inner>::Int<&Inner::Value>("Value")}; }
};

// What every listener does, whichever mechanism calls it.
struct Sink {
    long sum = 0;
    void OnTick(const Tick& t) { sum += t.Value; }
    void OnInner(const Inner& e) { sum += e.Value; }
    void OnOuter(const Outer& e) { Inner::Raise(e.Value); }
};

// Time per listener call, next to the benchmark's own time per raise.
void ReportPerCall(benchmark::State& state, int listeners) {
    if (listeners > 0)
        state.counters["per_call"] =
            benchmark::Counter(static_cast<double>(listeners),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// With `processedListened`, one listener on EventProcessed as well, so every EventProcessed is built and
// delivered (BM_BusProcessed).
template <bool processedListened>
void BM_Bus(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    ck::Subscriptions subscriptions;
    for (auto& s : sinks)
        subscriptions += Tick::AddListener<&Sink::OnTick>(&s);
    long processed = 0;
    if (processedListened)
        subscriptions +=
            ck::EventProcessed::AddListener(&processed, [&](const ck::EventProcessed&) { ++processed; });
    int i = 0;
    for (auto _ : state)
        Tick::Raise(++i);
    for (auto& s : sinks)
        benchmark::DoNotOptimize(s.sum);
    benchmark::DoNotOptimize(processed);
    ReportPerCall(state, n);
}

// The form most game code uses: build the record, then Invoke() copies it into the bus.
void BM_BusInstance(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    ck::Subscriptions subscriptions;
    for (auto& s : sinks)
        subscriptions += Tick::AddListener<&Sink::OnTick>(&s);
    int i = 0;
    for (auto _ : state)
        Tick(++i).Invoke();
    for (auto& s : sinks)
        benchmark::DoNotOptimize(s.sum);
    ReportPerCall(state, n);
}

void BM_Plain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    std::vector<std::function<void(const Tick&)>> listeners;
    for (auto& s : sinks)
        listeners.emplace_back([&s](const Tick& t) { s.OnTick(t); });
    benchmark::DoNotOptimize(listeners.data());
    int i = 0;
    for (auto _ : state) {
        Tick record(++i);
        for (const auto& f : listeners)
            f(record);
        benchmark::ClobberMemory();
    }
    for (auto& s : sinks)
        benchmark::DoNotOptimize(s.sum);
    ReportPerCall(state, n);
}

// GCC's flow analysis warns that connect() reads the unset optional in signals2's slot-group key; that
// path never reads it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
template <class Signal>
void BM_Signals2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    Signal signal;
    for (auto& s : sinks)
        signal.connect([&s](const Tick& t) { s.OnTick(t); });
    int i = 0;
    for (auto _ : state) {
        Tick record(++i);
        signal(record);
    }
    for (auto& s : sinks)
        benchmark::DoNotOptimize(s.sum);
    ReportPerCall(state, n);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
using LockedSignal = boost::signals2::signal<void(const Tick&)>;
using UnlockedSignal =
    boost::signals2::signal_type<void(const Tick&),
                                 boost::signals2::keywords::mutex_type<boost::signals2::dummy_mutex>>::type;

// Outer's listener raises Inner from inside the delivery: Outer, Inner, EventProcessed(Inner) and
// EventProcessed(Outer) are delivered per iteration.
void BM_BusNested(benchmark::State& state) {
    Sink raiser;
    Sink counter;
    ck::Subscriptions subscriptions;
    subscriptions += Outer::AddListener<&Sink::OnOuter>(&raiser);
    subscriptions += Inner::AddListener<&Sink::OnInner>(&counter);
    int i = 0;
    for (auto _ : state)
        Outer::Raise(++i);
    benchmark::DoNotOptimize(counter.sum);
}

BENCHMARK_TEMPLATE(BM_Bus, false)->Name("BM_Bus")->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_BusInstance)->Arg(0)->Arg(1)->Arg(10);
BENCHMARK_TEMPLATE(BM_Bus, true)->Name("BM_BusProcessed")->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_Plain)->Arg(0)->Arg(1)->Arg(10);
BENCHMARK_TEMPLATE(BM_Signals2, LockedSignal)->Name("BM_Signals2")->Arg(0)->Arg(1)->Arg(10);
BENCHMARK_TEMPLATE(BM_Signals2, UnlockedSignal)->Name("BM_Signals2Unlocked")->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_BusNested);

// Keeps the console output and remembers ns per iteration of each run for the closing table.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            double ns = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
            nsPerIteration[run.benchmark_name()] = ns;
        }
    }
    double Get(const std::string& name) const {
        auto it = nsPerIteration.find(name);
        return it == nsPerIteration.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> nsPerIteration;
};

std::string Cell(double ns, const char* unit) {
    if (ns <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%s", ns, unit);
    return text;
}

std::string Ratio(double a, double b) {
    if (a <= 0 || b <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", a / b);
    return text;
}

void PrintTable(const TableReporter& r) {
    std::printf("\n%-9s %9s %9s %9s %9s %9s %9s %9s %10s %10s %10s\n", "listeners", "bus", "instance",
                "processed", "plain", "signals2", "sig2-fast", "bus/call", "bus/plain", "bus/sig2",
                "bus/fast");
    for (const char* arg : {"0", "1", "10"}) {
        const int n = std::atoi(arg);
        const std::string suffix = std::string("/") + arg;
        const double bus = r.Get("BM_Bus" + suffix);
        const double plain = r.Get("BM_Plain" + suffix);
        const double signals = r.Get("BM_Signals2" + suffix);
        const double unlocked = r.Get("BM_Signals2Unlocked" + suffix);
        std::printf("%-9d %9s %9s %9s %9s %9s %9s %9s %10s %10s %10s\n", n, Cell(bus, "ns").c_str(),
                    Cell(r.Get("BM_BusInstance" + suffix), "ns").c_str(),
                    Cell(r.Get("BM_BusProcessed" + suffix), "ns").c_str(), Cell(plain, "ns").c_str(),
                    Cell(signals, "ns").c_str(), Cell(unlocked, "ns").c_str(),
                    Cell(n > 0 ? bus / n : 0, "ns").c_str(), Ratio(bus, plain).c_str(),
                    Ratio(bus, signals).c_str(), Ratio(bus, unlocked).c_str());
    }
    std::printf("nested raise (Outer, Inner and their EventProcessed): %s per outer raise\n",
                Cell(r.Get("BM_BusNested"), "ns").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    // --threaded: start (and join) one thread first. The C++ runtime counts references without atomic
    // instructions until a process has a second thread; the game always has one, so this is the figure
    // that matches it.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--threaded") == 0)
            std::thread([] {}).join();
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintTable(reporter);
    return 0;
}
