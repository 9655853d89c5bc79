#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace qm {

// An allocator whose vectors leave the elements they add by growing uninitialised. Every byte a
// record gains is then written once: by the archive storing a value, or by reading a file over
// it, never zero-filled first.
template <typename T>
class UninitialisedAllocator : public std::allocator<T> {
public:
    // Containers that make an allocator for another element type get one of these too.
    template <typename U>
    struct rebind {
        using other = UninitialisedAllocator<U>;
    };

    UninitialisedAllocator() noexcept = default;
    template <typename U>
    UninitialisedAllocator(const UninitialisedAllocator<U>&) noexcept {}

    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>) {
        ::new (static_cast<void*>(at)) U;
    }
};

// The bytes of a session record held in memory.
using ArchiveBytes = std::vector<uint8_t, UninitialisedAllocator<uint8_t>>;

}  // namespace qm
