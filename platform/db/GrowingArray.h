#pragma once

#include <sys/mman.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace platform::db {

// An array of plain values that only grows, for the rows of a whole table.
// Small, it lives on the ordinary heap. From a megabyte on it is a mapping
// of its own that asks the kernel for huge pages and grows by remapping, so
// its pages are neither copied nor touched again as it grows: filling tens
// of megabytes then costs a handful of page faults instead of one per 4 KiB
// page, which dominates reading a large table where page faults are dear
// (as on a virtual machine).
template <class T>
class GrowingArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    GrowingArray() = default;
    ~GrowingArray() { release(); }
    GrowingArray(const GrowingArray& other) { append(other.data_, other.size_); }
    GrowingArray& operator=(const GrowingArray& other) {
        if (this != &other) {
            GrowingArray copy(other);
            swap(copy);
        }
        return *this;
    }
    GrowingArray(GrowingArray&& other) noexcept { swap(other); }
    GrowingArray& operator=(GrowingArray&& other) noexcept {
        swap(other);
        return *this;
    }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            grow(size_ + 1);
        }
        data_[size_++] = value;
    }
    void append(const T* values, std::size_t count) {
        if (count == 0) {
            return;
        }
        if (size_ + count > capacity_) {
            grow(size_ + count);
        }
        std::memcpy(data_ + size_, values, count * sizeof(T));
        size_ += count;
    }

    std::size_t size() const { return size_; }
    const T* data() const { return data_; }
    const T& operator[](std::size_t i) const { return data_[i]; }

private:
    static constexpr std::size_t kLarge = std::size_t{1} << 20;
    static constexpr std::size_t kHuge = std::size_t{2} << 20;

    void swap(GrowingArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    bool mapped() const { return capacity_ * sizeof(T) >= kLarge; }

    void grow(std::size_t needed) {
        std::size_t bytes =
            std::max({needed * sizeof(T), capacity_ * sizeof(T) * 2, 16 * sizeof(T)});
        if (bytes < kLarge) {
            void* p = std::realloc(data_, bytes);
            if (!p) {
                throw std::bad_alloc();
            }
            data_ = static_cast<T*>(p);
            capacity_ = bytes / sizeof(T);
            return;
        }
        bytes = (bytes + kHuge - 1) / kHuge * kHuge;
        void* p = nullptr;
        if (mapped()) {
            p = mremap(data_, capacity_ * sizeof(T), bytes, MREMAP_MAYMOVE);
        } else {
            p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        }
        if (p == MAP_FAILED) {
            throw std::bad_alloc();
        }
        madvise(p, bytes, MADV_HUGEPAGE);
        if (!mapped()) {
            // A block that never held a value has no heap part to copy (memcpy
            // must not be given a null source, even for no bytes).
            if (size_ > 0) {
                std::memcpy(p, data_, size_ * sizeof(T));
            }
            std::free(data_);
        }
        data_ = static_cast<T*>(p);
        capacity_ = bytes / sizeof(T);
    }

    void release() {
        if (mapped()) {
            munmap(data_, capacity_ * sizeof(T));
        } else {
            std::free(data_);
        }
        data_ = nullptr;
        size_ = capacity_ = 0;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace platform::db
