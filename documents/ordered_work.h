#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace orvanel::documents {

// How many cases to work on at once: one a core, two at most, since each case's papers
// are written to the same disk. On Windows the papers are painted on the program's own
// thread, one case after another: there Qt's fonts end the program when a PDF is painted
// on a second thread (seen under wine).
inline unsigned CaseWorkers() {
#ifdef _WIN32
    return 1;
#else
    return std::clamp(std::thread::hardware_concurrency(), 1U, 2U);
#endif
}

// Runs `work(i)` for every i below `count` on up to `workers` threads, and hands each
// result to `take(i, result)` on the calling thread in the order of i, as if the work had
// been done one item after another. A fault thrown by `work(i)` is thrown again from this
// call when item i's turn comes. When `take` returns false, or throws, no further item is
// begun and the results not yet taken are dropped (their destructors undo what they hold).
// Returns whether every result was taken.
// The workers keep at most two items each ahead of the one taken, so the results held stay
// few however many items there are. With one worker or none, every item is worked on the
// calling thread, one after another, and no thread is started.
template <typename Result>
bool RunInOrder(std::size_t count, unsigned workers, const std::function<Result(std::size_t)>& work,
                const std::function<bool(std::size_t, Result&)>& take) {
    if (workers <= 1) {
        for (std::size_t item = 0; item < count; ++item) {
            Result result = work(item);
            if (!take(item, result)) {
                return false;
            }
        }
        return true;
    }
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr fault;
        bool done = false;
    };
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;  // the next item to begin
    std::size_t taken = 0; // items handed to `take`
    bool stopped = false;
    const std::size_t ahead = 2 * std::max(workers, 1U);

    const auto worker = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopped || next >= count || next < taken + ahead; });
            if (stopped || next >= count) {
                return;
            }
            const std::size_t item = next++;
            lock.unlock();
            std::optional<Result> result;
            std::exception_ptr fault;
            try {
                result.emplace(work(item));
            } catch (...) {
                fault = std::current_exception();
            }
            lock.lock();
            slots[item].result = std::move(result);
            slots[item].fault = fault;
            slots[item].done = true;
            changed.notify_all();
        }
    };

    // Stops and joins the workers however this call ends, before the slots go.
    struct Crew {
        std::vector<std::thread> threads;
        std::mutex& mutex;
        std::condition_variable& changed;
        bool& stopped;
        ~Crew() {
            {
                const std::lock_guard lock(mutex);
                stopped = true;
            }
            changed.notify_all();
            for (std::thread& thread : threads) {
                thread.join();
            }
        }
    } crew{{}, mutex, changed, stopped};
    const std::size_t started = std::min<std::size_t>(std::max(workers, 1U), count);
    for (std::size_t i = 0; i < started; ++i) {
        crew.threads.emplace_back(worker);
    }

    for (std::size_t item = 0; item < count; ++item) {
        std::optional<Result> result;
        std::exception_ptr fault;
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return slots[item].done; });
            result = std::move(slots[item].result);
            slots[item].result.reset();
            fault = slots[item].fault;
            taken = item + 1;
        }
        changed.notify_all();
        if (fault) {
            std::rethrow_exception(fault);
        }
        if (!take(item, *result)) {
            return false;
        }
    }
    return true;
}

} // namespace orvanel::documents
