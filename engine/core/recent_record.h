// The latest entries of a record that tests and tools read, bounded so that a long run keeps flat memory.
#pragma once

#include <cstddef>
#include <deque>
#include <utility>

namespace ck {

// Keeps the last `Capacity` entries pushed (older ones are dropped) and counts every one.
template <class T, std::size_t Capacity = 1024>
class RecentRecord {
public:
    void Push(T entry) {
        if (entries.size() == Capacity) entries.pop_front();
        entries.push_back(std::move(entry));
        ++total;
    }
    void Clear() { entries.clear(); }

    // Oldest first.
    const std::deque<T>& Entries() const { return entries; }
    // Entries pushed since construction, dropped and cleared ones included.
    std::size_t Total() const { return total; }

private:
    std::deque<T> entries;
    std::size_t total = 0;
};

}  // namespace ck
