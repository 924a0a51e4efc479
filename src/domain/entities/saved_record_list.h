#pragma once

#include "domain/entities/saved_record.h"

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace sk {

// A stored record as the store's lists and streams hand it out: one value shared by every reader
// and never changed, so that handing out a year of records copies none of them. An edit changes a
// copy (`SavedRecord edited = *shared;`) and stores that.
using SharedSavedRecord = std::shared_ptr<const SavedRecord>;

// Saved records in the order their list gives them. Copies of a list share its records' pointers:
// handing a year of records from a stream to a page, a state and a tally copies and touches none
// of them (each pointer's count is shared memory scattered over the heap). The first change
// through one holder copies the pointers once, leaving the other holders' list as it was. Reading
// goes through const iterators alone, so that going through a list never copies it; an algorithm
// that reorders it works on `edit()`.
class SavedRecordList {
public:
    using Records = std::vector<SharedSavedRecord>;
    using value_type = SharedSavedRecord;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = const SharedSavedRecord&;
    using const_reference = const SharedSavedRecord&;
    using const_iterator = Records::const_iterator;
    using iterator = const_iterator;
    using const_reverse_iterator = Records::const_reverse_iterator;
    using reverse_iterator = const_reverse_iterator;

    SavedRecordList() = default;
    SavedRecordList(Records records)  // NOLINT(google-explicit-constructor): a built list is handed on
        : records_(records.empty() ? nullptr : std::make_shared<Records>(std::move(records))) {}
    SavedRecordList(std::initializer_list<SharedSavedRecord> records) : SavedRecordList(Records(records)) {}
    template <std::input_iterator It>
    SavedRecordList(It first, It last) : SavedRecordList(Records(first, last)) {}

    const Records& records() const { return records_ ? *records_ : none(); }
    // The records to change in place (sorting, assigning), copied first when another list shares them.
    Records& edit() {
        if (!records_) {
            records_ = std::make_shared<Records>();
        } else if (records_.use_count() > 1) {
            records_ = std::make_shared<Records>(*records_);
        }
        return *records_;
    }
    // Whether `other` shares this list's records (so that the two are equal without looking).
    bool sharesRecordsWith(const SavedRecordList& other) const { return records_ && records_ == other.records_; }

    const_iterator begin() const { return records().begin(); }
    const_iterator end() const { return records().end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    const_reverse_iterator rbegin() const { return records().rbegin(); }
    const_reverse_iterator rend() const { return records().rend(); }
    size_type size() const { return records().size(); }
    bool empty() const { return records().empty(); }
    const SharedSavedRecord* data() const { return records().data(); }
    const SharedSavedRecord& operator[](size_type at) const { return records()[at]; }
    const SharedSavedRecord& at(size_type at) const { return records().at(at); }
    const SharedSavedRecord& front() const { return records().front(); }
    const SharedSavedRecord& back() const { return records().back(); }

    void reserve(size_type count) { edit().reserve(count); }
    void push_back(SharedSavedRecord record) { edit().push_back(std::move(record)); }
    template <class... Args>
    const SharedSavedRecord& emplace_back(Args&&... args) {
        return edit().emplace_back(std::forward<Args>(args)...);
    }
    void pop_back() { edit().pop_back(); }
    void clear() { records_.reset(); }
    const_iterator insert(const_iterator at, SharedSavedRecord record) {
        const difference_type place = at - begin();
        Records& records = edit();
        return records.insert(records.begin() + place, std::move(record));
    }
    template <std::input_iterator It>
    const_iterator insert(const_iterator at, It first, It last) {
        const difference_type place = at - begin();
        Records& records = edit();
        return records.insert(records.begin() + place, first, last);
    }
    const_iterator erase(const_iterator at) { return erase(at, std::next(at)); }
    const_iterator erase(const_iterator first, const_iterator last) {
        const difference_type from = first - begin();
        const difference_type to = last - begin();
        Records& records = edit();
        return records.erase(records.begin() + from, records.begin() + to);
    }

    bool operator==(const SavedRecordList& other) const {
        return records_ == other.records_ || records() == other.records();
    }

private:
    static const Records& none() {
        static const Records none;
        return none;
    }

    std::shared_ptr<Records> records_;  // none while empty
};

}  // namespace sk
