/*
 * Keeps an ordered list of shared records as a window, `first_` and `count_`, onto a slot buffer
 * that several lists may hold. Removing records at an end narrows the window; adding at an end
 * first claims free slots by moving the buffer's shared `first` or `end` mark, so two lists cannot
 * fill the same slot. Where neither works, `rebuild` makes a new buffer.
 */
#include "domain/entities/saved_record_list.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace sk {
namespace {

// The fewest free slots a list made anew keeps at the end it grew from. It keeps as many as it
// holds, so that a list growing at one end copies each of its records about once.
constexpr std::size_t kFewestSpare = 8;

}  // namespace

SavedRecordList::SavedRecordList(Records records) {
    if (records.empty()) return;
    // Counted before the move, after which `records` no longer has a dependable size.
    count_ = records.size();
    slots_ = std::make_shared<Slots>(std::move(records));
}

SavedRecordList& SavedRecordList::operator=(SavedRecordList&& other) noexcept {
    if (this == &other) return *this;
    slots_ = std::move(other.slots_);
    // Zeroing the source's window with its buffer gone leaves it a valid empty list.
    first_ = std::exchange(other.first_, 0);
    count_ = std::exchange(other.count_, 0);
    return *this;
}

// A result of 0 means nothing is known to be shared, not that the records differ. Windows from
// slot 2 with 5 and 3 records share 3.
SavedRecordList::size_type SavedRecordList::sharedAtStart(const SavedRecordList& other) const {
    if (!slots_ || slots_ != other.slots_ || first_ != other.first_) return 0;
    return std::min(count_, other.count_);
}

SavedRecordList::size_type SavedRecordList::sharedAtEnd(const SavedRecordList& other) const {
    if (!slots_ || slots_ != other.slots_ || first_ + count_ != other.first_ + other.count_) return 0;
    return std::min(count_, other.count_);
}

const SharedSavedRecord& SavedRecordList::at(size_type at) const {
    if (at >= count_) throw std::out_of_range("SavedRecordList::at");
    return begin()[at];
}

bool SavedRecordList::operator==(const SavedRecordList& other) const {
    if (count_ != other.count_) return false;
    // Equal counts and a shared start mean the same window, so no record is compared; two empty
    // lists also finish here.
    return sharedAtStart(other) == count_ || std::equal(begin(), end(), other.begin());
}

bool SavedRecordList::claimBefore(size_type count) {
    if (!slots_ || first_ < count) return false;
    // Slots no other list holds are free whatever they keep.
    if (slots_.use_count() == 1) {
        // Dropped records may leave the mark outside the window; a sole holder pulls it back to
        // regain those slots.
        slots_->first = first_;
        slots_->end = first_ + count_;
    }
    size_type expected = first_;
    // With the mark at 8, claiming 3 moves it to 5; another list still starting at 8 then fails.
    // The caller must fill the slots and widen its window.
    return slots_->first.compare_exchange_strong(expected, first_ - count);
}

bool SavedRecordList::claimAfter(size_type count) {
    if (!slots_ || slots_->records.size() - (first_ + count_) < count) return false;
    if (slots_.use_count() == 1) {
        slots_->first = first_;
        slots_->end = first_ + count_;
    }
    size_type expected = first_ + count_;
    return slots_->end.compare_exchange_strong(expected, first_ + count_ + count);
}

void SavedRecordList::replace(const_iterator first, const_iterator last, std::span<const SharedSavedRecord> records) {
    const auto from = size_type(first - begin());
    const auto to = size_type(last - begin());
    if (from == to && records.empty()) return;
    if (records.empty() && (from == 0 || to == count_)) {
        // Dropped records stay in their slots, since another list may still show them.
        if (from == 0) first_ += to;
        count_ -= to - from;
        if (count_ == 0) clear();
        return;
    }
    // Position is tested first because a successful claim already moves the mark.
    if (from == 0 && to == 0 && claimBefore(records.size())) {
        first_ -= records.size();
        std::copy(records.begin(), records.end(), slots_->records.begin() + std::ptrdiff_t(first_));
        count_ += records.size();
        return;
    }
    if (from == count_ && to == count_ && claimAfter(records.size())) {
        std::copy(records.begin(), records.end(), slots_->records.begin() + std::ptrdiff_t(first_ + count_));
        count_ += records.size();
        return;
    }
    // Adding 1 record to a full list of 20 leaves 21 spare slots at that end. A change in the
    // middle leaves none.
    const size_type spare = std::max(count_ - (to - from) + records.size(), kFewestSpare);
    rebuild(from, to, records, to == 0 ? spare : 0, from == count_ ? spare : 0);
}

void SavedRecordList::reserve(size_type count) {
    if (count <= count_) return;
    // In a shared buffer, free room counts just while the end mark still meets this window.
    if (slots_ && slots_->records.size() - first_ >= count &&
        (slots_.use_count() == 1 || slots_->end == first_ + count_))
        return;
    rebuild(count_, count_, {}, 0, count - count_);
}

void SavedRecordList::rebuild(size_type from, size_type to, std::span<const SharedSavedRecord> records,
                              size_type spareBefore, size_type spareAfter) {
    const size_type count = count_ - (to - from) + records.size();
    Records made(spareBefore + count + spareAfter);
    const auto out = made.begin() + std::ptrdiff_t(spareBefore);
    const auto kept = begin();
    // Records no other list holds move over, unless the new records are among them.
    const std::less<const SharedSavedRecord*> before;
    // `std::less` gives an order even for pointers into different arrays. If `records` lies in
    // this buffer, moving would empty its entries before they are copied.
    const bool alone = slots_ && slots_.use_count() == 1 &&
                       (records.empty() || before(records.data(), slots_->records.data()) ||
                        !before(records.data(), slots_->records.data() + slots_->records.size()));
    if (alone) {
        auto* own = slots_->records.data() + first_;
        std::move(own, own + from, out);
        std::copy(records.begin(), records.end(), out + std::ptrdiff_t(from));
        std::move(own + to, own + count_, out + std::ptrdiff_t(from + records.size()));
    } else {
        std::copy(kept, kept + from, out);
        std::copy(records.begin(), records.end(), out + std::ptrdiff_t(from));
        std::copy(kept + to, kept + count_, out + std::ptrdiff_t(from + records.size()));
    }
    auto fresh = std::make_shared<Slots>(std::move(made));
    fresh->first = spareBefore;
    fresh->end = spareBefore + count;
    // The old buffer is released last, as the copies above read from it.
    slots_ = std::move(fresh);
    first_ = spareBefore;
    count_ = count;
}

}  // namespace sk
