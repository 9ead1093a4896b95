#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace aw::core {

// Memory that comes zeroed from the system: a vector grown by resize() on fresh storage holds zeros
// without writing them. Tens of megabytes of answers and points would otherwise be written twice.
// Only fresh storage is zero: a vector shrunk and grown again within its capacity keeps the old
// values, so empty it (assign {}) before sizing it anew.
// Large blocks are mapped on their own, in huge pages where the system offers them, so that
// touching them for the first time costs a few faults instead of one per 4 KB.
template <class T> struct ZeroedAllocator {
    using value_type = T;

    ZeroedAllocator() = default;
    template <class U> ZeroedAllocator(const ZeroedAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
#if defined(__linux__)
        if (bytes >= LargeBlock) {
            void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (p == MAP_FAILED) {
                throw std::bad_alloc();
            }
            madvise(p, bytes, MADV_HUGEPAGE);
            return static_cast<T*>(p);
        }
#endif
        if (void* p = std::calloc(n, sizeof(T))) {
            return static_cast<T*>(p);
        }
        throw std::bad_alloc();
    }

    void deallocate(T* p, std::size_t n) {
#if defined(__linux__)
        if (n * sizeof(T) >= LargeBlock) {
            munmap(p, n * sizeof(T));
            return;
        }
#endif
        std::free(p);
    }

    // Growing without a value leaves the zeros of fresh storage.
    template <class U> void construct(U*) {}
    template <class U, class... Args> void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }

    template <class U> bool operator==(const ZeroedAllocator<U>&) const {
        return true;
    }

private:
    static constexpr std::size_t LargeBlock = std::size_t(4) << 20;
};

} // namespace aw::core
