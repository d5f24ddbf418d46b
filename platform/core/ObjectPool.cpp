#include "platform/core/ObjectPool.h"

#include <array>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kClasses = ObjectPool::kLargest / kGrain;
// A refill takes this much from the heap at once (at least one block).
constexpr std::size_t kSlab = 16 * 1024;

struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> free{};
  std::ptrdiff_t live = 0;
};

// Never destroyed: objects with static lifetime (cached meshes, shaders) are freed after thread-local
// storage would be, and their blocks must still have somewhere to go.
Lists& Mine() {
  thread_local Lists* lists = new Lists();
  return *lists;
}

std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

void Refill(Lists& lists, std::size_t cls) {
  const std::size_t block = (cls + 1) * kGrain;
  const std::size_t count = kSlab / block > 0 ? kSlab / block : 1;
  auto* slab = static_cast<unsigned char*>(::operator new(block* count));
  for (std::size_t i = count; i-- > 0;) {
    auto* b = reinterpret_cast<FreeBlock*>(slab + i * block);
    b->next = lists.free[cls];
    lists.free[cls] = b;
  }
}
}  // namespace

void* ObjectPool::Allocate(std::size_t size) {
  if (!kPooled || size > kLargest) return ::operator new(size);
  Lists& lists = Mine();
  const std::size_t cls = ClassOf(size);
  if (!lists.free[cls]) Refill(lists, cls);
  FreeBlock* b = lists.free[cls];
  lists.free[cls] = b->next;
  ++lists.live;
  return b;
}

void ObjectPool::Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size > kLargest) {
    ::operator delete(block);
    return;
  }
  Lists& lists = Mine();
  auto* b = static_cast<FreeBlock*>(block);
  const std::size_t cls = ClassOf(size);
  b->next = lists.free[cls];
  lists.free[cls] = b;
  --lists.live;
}

std::ptrdiff_t ObjectPool::liveBlocks() { return Mine().live; }
