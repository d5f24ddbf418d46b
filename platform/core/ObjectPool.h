#pragma once
#include <cstddef>
#include <new>

// Memory for the engine's objects (every GameObject, Component and resource),
// their liveness tokens and the small lists inside components. A scene load
// frees and makes thousands of small objects at once, which sends the general
// heap into its slow paths (merging freed chunks, splitting them again), so
// blocks of one size class come from a free list instead, refilled a slab at a
// time. Each thread has its own lists and a block freed on another thread
// joins that thread's lists, so no lock is taken. Blocks are never handed back
// to the system: what one scene freed, the next one reuses. Under the address
// sanitizer every block comes from the general heap, so a use after free is
// still reported.
class ObjectPool final {
 public:
  // Largest block the lists serve; larger ones come from the general heap.
  static constexpr std::size_t kLargest = 512;

  // A block of at least size bytes, aligned for any ordinary type.
  static void* Allocate(std::size_t size);
  // Gives back a block of Allocate with the size it was asked for.
  static void Free(void* block, std::size_t size) noexcept;
  // Blocks this thread took from its lists minus those it gave back.
  static std::ptrdiff_t liveBlocks();

  // A standard allocator on the pool (shared_ptr control blocks, small vectors).
  template <class T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
      return true;
    }
  };
};
