// Tasks on the threads of one pool for the process: started when first needed, reused by every
// later split, stopped and joined when the process ends.
#include "common/counting/paralleltasks.h"

#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace CountCore {

namespace {

// One call of runTasks: its tasks are claimed one at a time by the pool's threads and by the
// calling thread, which waits for the last of them.
struct Batch {
    const std::function<void(int)>* f = nullptr;
    int tasks = 0;
    int next = 0;     // the next task nobody has claimed
    int finished = 0; // tasks done
    std::exception_ptr error;
};

class TaskPool {
public:
    static TaskPool& instance() {
        static TaskPool pool;
        return pool;
    }

    ~TaskPool() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    void run(int tasks, const std::function<void(int)>& f) {
        Batch b;
        b.f = &f;
        b.tasks = tasks;
        b.next = 1; // task 0 is the caller's
        std::unique_lock<std::mutex> lock(mutex_);
        queue_.push_back(&b);
        const std::size_t wanted = std::min<std::size_t>(std::size_t(tasks - 1), kMaxThreads);
        while (threads_.size() < wanted) {
            threads_.emplace_back([this] { work(); });
            ++started_;
        }
        lock.unlock();
        work_.notify_all();
        execute(b, 0);
        lock.lock();
        ++b.finished;
        // Take on what no pool thread has started yet (all of them may be busy, or be this split's
        // own callers one level up), then wait for the rest.
        while (b.next < b.tasks) {
            const int t = claim(b);
            lock.unlock();
            execute(b, t);
            lock.lock();
            ++b.finished;
        }
        done_.wait(lock, [&] { return b.finished == b.tasks; });
        lock.unlock();
        if (b.error)
            std::rethrow_exception(b.error);
    }

    std::size_t started() {
        std::lock_guard<std::mutex> lock(mutex_);
        return started_;
    }

private:
    static constexpr std::size_t kMaxThreads = 63;

    TaskPool() = default;

    // Claims the next task of `b` (the mutex held); a batch with none left leaves the queue.
    int claim(Batch& b) {
        const int t = b.next++;
        if (b.next == b.tasks)
            queue_.erase(std::find(queue_.begin(), queue_.end(), &b));
        return t;
    }

    void execute(Batch& b, int t) {
        try {
            (*b.f)(t);
        } catch (...) {
            std::lock_guard<std::mutex> lock(errorMutex_);
            if (!b.error)
                b.error = std::current_exception();
        }
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            Batch& b = *queue_.front();
            const int t = claim(b);
            lock.unlock();
            execute(b, t);
            lock.lock();
            if (++b.finished == b.tasks)
                done_.notify_all();
        }
    }

    std::mutex mutex_, errorMutex_;
    std::condition_variable work_, done_;
    std::deque<Batch*> queue_;
    std::vector<std::thread> threads_;
    std::size_t started_ = 0;
    bool stopping_ = false;
};

} // namespace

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
    TaskPool::instance().run(tasks, f);
}

std::size_t threadsStarted() { return TaskPool::instance().started(); }

void releaseFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace CountCore
