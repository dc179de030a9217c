/*
 * Tests RunInOrder, which works items 0 to count-1 on the given number of workers. It hands each
 * result to a take callback in index order and stops once take returns false. Its return value
 * tells whether every item was taken. Results worked ahead and never taken must be destroyed. A
 * thrown fault reaches the caller only after every item before it has been taken.
 */
#include "documents/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace orvanel::documents {
namespace {

// A result that counts itself out when it is dropped untaken, as a case's papers are
// removed again.
struct Counted {
    // Moving passes the shared counter pointer on and leaves the moved-from object without one.
    // Only the object that finally holds the pointer can count a drop, so each worked result
    // counts at most once.
    int item = 0;
    std::shared_ptr<std::atomic<int>> dropped;
    bool taken = false;
    Counted(int i, std::shared_ptr<std::atomic<int>> d) : item(i), dropped(std::move(d)) {}
    Counted(Counted&& other) noexcept
        : item(other.item), dropped(std::move(other.dropped)), taken(other.taken) {}
    Counted& operator=(Counted&& other) noexcept {
        item = other.item;
        dropped = std::move(other.dropped);
        taken = other.taken;
        return *this;
    }
    ~Counted() {
        if (dropped && !taken) {
            ++*dropped;
        }
    }
};

TEST(RunInOrder, TakesEveryResultInOrderAndStopsWhereTold) {
    struct Case {
        std::size_t count;
        unsigned workers;
        std::size_t stopAt; // the item whose take returns false; count for none
    };
    // The cases cover no items, a stop at the only item, never stopping, and stops at item 5 and
    // at item 0, with one, two and four workers.
    for (const Case c : {Case{0, 2, 0}, Case{1, 2, 1}, Case{40, 1, 40}, Case{40, 1, 5},
                         Case{40, 2, 40}, Case{40, 4, 40}, Case{40, 2, 5}, Case{40, 2, 0}}) {
        const auto dropped = std::make_shared<std::atomic<int>>(0);
        std::atomic<std::size_t> worked = 0;
        std::vector<int> taken;
        const std::thread::id caller = std::this_thread::get_id();
        const bool completed = RunInOrder<Counted>(
            c.count, c.workers,
            [&](std::size_t i) {
                if (c.workers <= 1) {
                    EXPECT_EQ(std::this_thread::get_id(), caller); // no thread of its own
                }
                ++worked;
                return Counted(static_cast<int>(i), dropped);
            },
            [&](std::size_t i, Counted& result) {
                EXPECT_EQ(result.item, static_cast<int>(i));
                result.taken = true;
                taken.push_back(result.item);
                return i != c.stopAt;
            });
        EXPECT_EQ(completed, c.stopAt >= c.count);
        // take is called up to and including the stop item, so stopAt 5 gives 6 takes. A stopAt
        // equal to count gives all count takes.
        const std::size_t expected = std::min(c.count, c.stopAt + 1);
        ASSERT_EQ(taken.size(), expected) << c.count << " items, stop at " << c.stopAt;
        for (std::size_t i = 0; i < taken.size(); ++i) {
            EXPECT_EQ(taken[i], static_cast<int>(i));
        }
        // What was worked and never taken is dropped, and the workers keep few ahead.
        EXPECT_EQ(static_cast<std::size_t>(dropped->load()), worked.load() - expected);
        // At most two results per worker may be worked beyond the last taken one.
        EXPECT_LE(worked.load(), expected + 2 * c.workers);
    }
}

// With either worker count, items 0 to 2 are taken, and item 3's exception is rethrown before any
// later item is taken.
TEST(RunInOrder, AFaultComesBackInItsTurn) {
    for (const unsigned workers : {1U, 2U}) {
        std::vector<std::size_t> taken;
        try {
            (void)RunInOrder<int>(
                10, workers,
                [](std::size_t i) {
                    if (i == 3) {
                        throw std::runtime_error("item 3 failed");
                    }
                    return static_cast<int>(i);
                },
                [&](std::size_t i, int&) {
                    taken.push_back(i);
                    return true;
                });
            ADD_FAILURE() << "the fault was lost with " << workers << " workers";
        } catch (const std::runtime_error& fault) {
            EXPECT_EQ(std::string(fault.what()), "item 3 failed");
        }
        EXPECT_EQ(taken, (std::vector<std::size_t>{0, 1, 2})) << workers << " workers";
    }
}

} // namespace
} // namespace orvanel::documents
