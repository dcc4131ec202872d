// How the counting splits its work over threads: the records in contiguous ranges, one task per
// range, task 0 on the calling thread, the others on the threads of one pool for the process
// (started when first needed and kept for every later split). Every figure is combined from the tasks in range order, so
// the result does not depend on how many threads ran.
#pragma once
#include <cstddef>
#include <functional>
#include <utility>

namespace CountCore {

// The process-wide limits of the split: at most `threads` tasks (0 = one per processor core,
// 1 = everything on the calling thread), none with fewer than `minRecords` records.
struct Parallelism {
    int threads = 0;
    std::size_t readMinRecords = 40'000;    // reading records from the answers database
    std::size_t countMinRecords = 250'000;  // counting held columns in memory
};
Parallelism& parallelism();

// The number of tasks for n records, at least `minRecords` each.
int taskCount(std::size_t n, std::size_t minRecords);
// Range t of `tasks` even ranges of [0, n).
std::pair<std::size_t, std::size_t> taskRange(std::size_t n, int tasks, int t);
// Runs f(t) for t = 0 .. tasks - 1 (task 0 on the calling thread, the rest on the pool or on the
// calling thread when no pool thread is free) and returns when all are done; an exception of a task
// is thrown again here once every task has ended. Tasks may split again and may run from several
// threads at once.
void runTasks(int tasks, const std::function<void(int)>& f);
// How many threads the pool has started so far in this process.
std::size_t threadsStarted();
// Hands memory freed by tasks back to the system. Memory that threads allocated and freed stays in
// their heaps otherwise, and parts read apart and then joined would be held twice.
void releaseFreedMemory();

} // namespace CountCore
