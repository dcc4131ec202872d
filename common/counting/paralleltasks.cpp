// Tasks on threads of their own, joined before returning.
#include "common/counting/paralleltasks.h"

#include <QThread>

#include <algorithm>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace CountCore {

Parallelism& parallelism() {
    static Parallelism p;
    return p;
}

int taskCount(std::size_t n, std::size_t minRecords) {
    const Parallelism& p = parallelism();
    const int threads = p.threads > 0 ? p.threads : std::clamp(QThread::idealThreadCount(), 1, 16);
    const std::size_t byRecords = n / std::max<std::size_t>(minRecords, 1);
    return int(std::clamp<std::size_t>(byRecords, 1, std::size_t(threads)));
}

std::pair<std::size_t, std::size_t> taskRange(std::size_t n, int tasks, int t) {
    const std::size_t per = n / std::size_t(tasks), extra = n % std::size_t(tasks);
    const std::size_t b = std::size_t(t) * per + std::min<std::size_t>(std::size_t(t), extra);
    return {b, b + per + (std::size_t(t) < extra ? 1 : 0)};
}

void runTasks(int tasks, const std::function<void(int)>& f) {
    if (tasks <= 1) {
        f(0);
        return;
    }
    std::vector<std::thread> threads;
    threads.reserve(std::size_t(tasks - 1));
    for (int t = 1; t < tasks; ++t)
        threads.emplace_back(f, t);
    f(0);
    for (std::thread& th : threads)
        th.join();
}

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace CountCore
