#pragma once

#include "domain/entities/saved_record.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace sk {

// A stored record as the store's lists and streams hand it out: one value shared by every reader
// and never changed, so that handing out a year of records copies none of them. An edit changes a
// copy (`SavedRecord edited = *shared;`) and stores that.
using SharedSavedRecord = std::shared_ptr<const SavedRecord>;

// Saved records in the order their list gives them. Copies of a list share its records' pointers:
// handing a year of records from a stream to a page, a state and a tally copies and touches none
// of them (each pointer's count is shared memory scattered over the heap). A list is a stretch of
// slots that its copies share; a change at either end (a new newest record first, records taken
// off the start or the end) leaves every other list's stretch as it was and copies nothing, so
// that a stream handing out the list before with one record more first touches that one record
// alone. A change inside the stretch makes the changed list slots of its own, as the first change
// after a copy does. Reading goes through const iterators alone.
class SavedRecordList {
public:
    using Records = std::vector<SharedSavedRecord>;
    using value_type = SharedSavedRecord;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const SharedSavedRecord&;
    using const_reference = const SharedSavedRecord&;
    using const_iterator = const SharedSavedRecord*;
    using iterator = const_iterator;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using reverse_iterator = const_reverse_iterator;

    SavedRecordList() = default;
    SavedRecordList(Records records);  // NOLINT(google-explicit-constructor): a built list is handed on
    SavedRecordList(std::initializer_list<SharedSavedRecord> records) : SavedRecordList(Records(records)) {}
    template <std::input_iterator It>
    SavedRecordList(It first, It last) : SavedRecordList(Records(first, last)) {}
    SavedRecordList(const SavedRecordList&) = default;
    SavedRecordList& operator=(const SavedRecordList&) = default;
    // A list moved from is empty.
    SavedRecordList(SavedRecordList&& other) noexcept
        : slots_(std::move(other.slots_)), first_(std::exchange(other.first_, 0)), count_(std::exchange(other.count_, 0)) {}
    SavedRecordList& operator=(SavedRecordList&& other) noexcept;

    // Whether `other` is this very stretch of shared slots (so that the two are equal without looking).
    bool sharesRecordsWith(const SavedRecordList& other) const {
        return slots_ && slots_ == other.slots_ && first_ == other.first_ && count_ == other.count_;
    }
    // How many records this list and `other` are known to share at their start, and at their
    // end, without looking: those in the same slots.
    size_type sharedAtStart(const SavedRecordList& other) const;
    size_type sharedAtEnd(const SavedRecordList& other) const;

    const_iterator begin() const { return slots_ ? slots_->records.data() + first_ : nullptr; }
    const_iterator end() const { return begin() + count_; }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    size_type size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const SharedSavedRecord* data() const { return begin(); }
    const SharedSavedRecord& operator[](size_type at) const { return begin()[at]; }
    const SharedSavedRecord& at(size_type at) const;
    const SharedSavedRecord& front() const { return *begin(); }
    const SharedSavedRecord& back() const { return end()[-1]; }

    // The records from `first` to `last` of this list replaced by `records`.
    void replace(const_iterator first, const_iterator last, std::span<const SharedSavedRecord> records);

    void reserve(size_type count);
    void push_back(SharedSavedRecord record) { replace(end(), end(), std::span(&record, 1)); }
    template <class... Args>
    const SharedSavedRecord& emplace_back(Args&&... args) {
        push_back(SharedSavedRecord(std::forward<Args>(args)...));
        return back();
    }
    void pop_back() { replace(end() - 1, end(), {}); }
    void clear() { *this = SavedRecordList(); }
    const_iterator insert(const_iterator at, SharedSavedRecord record) {
        const difference_type place = at - begin();
        replace(at, at, std::span(&record, 1));
        return begin() + place;
    }
    template <std::input_iterator It>
    const_iterator insert(const_iterator at, It first, It last) {
        const difference_type place = at - begin();
        if constexpr (std::contiguous_iterator<It> &&
                      std::is_same_v<std::remove_cv_t<std::iter_value_t<It>>, SharedSavedRecord>) {
            replace(at, at, std::span<const SharedSavedRecord>(std::to_address(first), std::size_t(last - first)));
        } else {
            const Records records(first, last);
            replace(at, at, records);
        }
        return begin() + place;
    }
    const_iterator erase(const_iterator at) { return erase(at, std::next(at)); }
    const_iterator erase(const_iterator first, const_iterator last) {
        const difference_type place = first - begin();
        replace(first, last, {});
        return begin() + place;
    }

    bool operator==(const SavedRecordList& other) const;

private:
    // Slots that lists share, each list a stretch of them. The slots are never moved: a list
    // takes the free slots beside every list's stretch (the claimed slots are those from `first`
    // to `end`), and only one list can take each, so that lists on other threads read their own
    // slots undisturbed.
    struct Slots {
        explicit Slots(Records taken) : records(std::move(taken)), first(0), end(records.size()) {}
        Records records;  // never resized
        std::atomic<size_type> first;
        std::atomic<size_type> end;
    };

    // Takes `count` free slots just before this list's first, or just after its last.
    bool claimBefore(size_type count);
    bool claimAfter(size_type count);
    // This list as new slots with the change made and `spareBefore` and `spareAfter` free slots.
    void rebuild(size_type from, size_type to, std::span<const SharedSavedRecord> records, size_type spareBefore,
                 size_type spareAfter);

    std::shared_ptr<Slots> slots_;  // none while empty and never changed
    size_type first_ = 0;
    size_type count_ = 0;
};

}  // namespace sk
