// The event bus against its floors: a plain loop over std::function and a signals2 signal.
//
// Every program raises one record to 0, 1 or 10 listeners; the nested case raises a record whose listener
// raises another. After the runs a table gives ns per raise, ns per listener call and the bus's ratios.
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>

#include "game/core/event.h"

namespace {

class Tick : public ck::Event<Tick> {
public:
    explicit Tick(int value) : Value(value) {}
    const int Value;
};

class Outer : public ck::Event<Outer> {
public:
    explicit Outer(int value) : Value(value) {}
    const int Value;
};

class Inner : public ck::Event<Inner> {
public:
    explicit Inner(int value) : Value(value) {}
    const int Value;
};

// What every listener does, whichever mechanism calls it.
struct Sink {
    long sum = 0;
    void OnTick(const Tick& t) { sum += t.Value; }
    void OnInner(const Inner& e) { sum += e.Value; }
    void OnOuter(const Outer& e) { Inner::Raise(e.Value); }
};

void ReportPerCall(benchmark::State& state, int listeners) {
    state.counters["listeners"] = listeners;
    if (listeners > 0)
        state.counters["per_call"] = benchmark::Counter(static_cast<double>(listeners),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
}

void BM_Bus(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    for (auto& s : sinks) Tick::AddListener<&Sink::OnTick>(&s);
    int i = 0;
    for (auto _ : state) Tick::Raise(++i);
    for (auto& s : sinks) {
        Tick::RemoveListener<&Sink::OnTick>(&s);
        benchmark::DoNotOptimize(s.sum);
    }
    ReportPerCall(state, n);
}

// The form most game code uses: build the record, then Invoke() copies it into the bus.
void BM_BusInstance(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    for (auto& s : sinks) Tick::AddListener<&Sink::OnTick>(&s);
    int i = 0;
    for (auto _ : state) Tick(++i).Invoke();
    for (auto& s : sinks) {
        Tick::RemoveListener<&Sink::OnTick>(&s);
        benchmark::DoNotOptimize(s.sum);
    }
    ReportPerCall(state, n);
}

void BM_Plain(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    std::vector<std::function<void(const Tick&)>> listeners;
    for (auto& s : sinks) listeners.emplace_back([&s](const Tick& t) { s.OnTick(t); });
    benchmark::DoNotOptimize(listeners.data());
    int i = 0;
    for (auto _ : state) {
        Tick record(++i);
        for (const auto& f : listeners) f(record);
        benchmark::ClobberMemory();
    }
    for (auto& s : sinks) benchmark::DoNotOptimize(s.sum);
    ReportPerCall(state, n);
}

void BM_Signals2(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Sink> sinks(static_cast<std::size_t>(n));
    boost::signals2::signal<void(const Tick&)> signal;
    for (auto& s : sinks) signal.connect([&s](const Tick& t) { s.OnTick(t); });
    int i = 0;
    for (auto _ : state) {
        Tick record(++i);
        signal(record);
    }
    for (auto& s : sinks) benchmark::DoNotOptimize(s.sum);
    ReportPerCall(state, n);
}

// Outer's listener raises Inner from inside the delivery: Outer, Inner, EventProcessed(Inner) and
// EventProcessed(Outer) are delivered per iteration.
void BM_BusNested(benchmark::State& state) {
    Sink raiser;
    Sink counter;
    Outer::AddListener<&Sink::OnOuter>(&raiser);
    Inner::AddListener<&Sink::OnInner>(&counter);
    int i = 0;
    for (auto _ : state) Outer::Raise(++i);
    Outer::RemoveListener<&Sink::OnOuter>(&raiser);
    Inner::RemoveListener<&Sink::OnInner>(&counter);
    benchmark::DoNotOptimize(counter.sum);
    state.counters["listeners"] = 2;
}

BENCHMARK(BM_Bus)->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_BusInstance)->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_Plain)->Arg(0)->Arg(1)->Arg(10);
BENCHMARK(BM_Signals2)->Arg(0)->Arg(1)->Arg(10);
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

void PrintTable(const TableReporter& r) {
    std::printf("\n%-10s %10s %10s %10s %10s %12s %12s %12s\n", "listeners", "bus", "instance", "plain",
                "signals2", "bus/call", "bus/plain", "bus/signals2");
    for (int n : {0, 1, 10}) {
        std::string arg = "/";
        arg += std::to_string(n);
        double bus = r.Get("BM_Bus" + arg), instance = r.Get("BM_BusInstance" + arg);
        double plain = r.Get("BM_Plain" + arg), signals = r.Get("BM_Signals2" + arg);
        if (bus == 0) continue;  // filtered out
        std::printf("%-10d %8.1fns %8.1fns %8.1fns %8.1fns ", n, bus, instance, plain, signals);
        if (n > 0)
            std::printf("%10.1fns ", bus / n);
        else
            std::printf("%12s ", "-");
        std::printf("%11.2fx %11.2fx\n", plain > 0 ? bus / plain : 0.0, signals > 0 ? bus / signals : 0.0);
    }
    if (double nested = r.Get("BM_BusNested"); nested > 0)
        std::printf("nested raise (4 deliveries): %.1fns per outer raise\n", nested);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintTable(reporter);
    return 0;
}
