#include "platform/core/ObjectPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <set>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/render/MeshRenderer.h"

// Every heap allocation of this test program is counted, so a test can see how many a copy takes. The
// sanitizer build keeps its own allocator and the pool is off there: these tests skip.
namespace {
std::atomic<long> g_heapAllocations{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
void* operator new(std::size_t size) {
  g_heapAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {
class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer build takes every block from the general heap";
#endif
  }
  void TearDown() override { Engine::Shutdown(); }
};

TEST_F(ObjectPoolTest, AFreedBlockIsHandedOutAgainForAnySizeOfItsClass) {
  // Sizes are served in steps of 16 bytes: 40 and 48 share a class, 49 does not.
  void* a = ObjectPool::Allocate(40);
  ObjectPool::Free(a, 40);
  void* b = ObjectPool::Allocate(48);
  EXPECT_EQ(b, a);
  void* c = ObjectPool::Allocate(49);
  EXPECT_NE(c, a);
  ObjectPool::Free(b, 48);
  ObjectPool::Free(c, 49);
}

TEST_F(ObjectPoolTest, BlocksAreAlignedForAnyOrdinaryTypeAndNeverOverlap) {
  std::vector<std::pair<std::uintptr_t, std::size_t>> blocks;
  for (std::size_t size : {1u, 15u, 16u, 17u, 100u, 511u, 512u})
    for (int i = 0; i < 50; ++i) {
      const auto at = reinterpret_cast<std::uintptr_t>(ObjectPool::Allocate(size));
      EXPECT_EQ(at % alignof(std::max_align_t), 0u) << "size " << size;
      blocks.emplace_back(at, size);
    }
  std::set<std::pair<std::uintptr_t, std::size_t>> sorted(blocks.begin(), blocks.end());
  std::uintptr_t end = 0;
  for (const auto& [at, size] : sorted) {
    EXPECT_GE(at, end);
    end = at + size;
  }
  for (const auto& [at, size] : blocks) ObjectPool::Free(reinterpret_cast<void*>(at), size);
}

TEST_F(ObjectPoolTest, LargeBlocksComeFromTheHeapAndSmallOnesOnlyFromTheLists) {
  const std::ptrdiff_t live = ObjectPool::liveBlocks();
  void* large = ObjectPool::Allocate(ObjectPool::kLargest + 1);
  EXPECT_EQ(ObjectPool::liveBlocks(), live);
  void* small = ObjectPool::Allocate(ObjectPool::kLargest);
  EXPECT_EQ(ObjectPool::liveBlocks(), live + 1);
  ObjectPool::Free(small, ObjectPool::kLargest);
  ObjectPool::Free(large, ObjectPool::kLargest + 1);
  EXPECT_EQ(ObjectPool::liveBlocks(), live);
}

TEST_F(ObjectPoolTest, ABlockFreedOnAnotherThreadServesThatThread) {
  void* block = ObjectPool::Allocate(64);
  void* again = nullptr;
  std::thread([&] {
    ObjectPool::Free(block, 64);
    again = ObjectPool::Allocate(64);
    ObjectPool::Free(again, 64);
  }).join();
  EXPECT_EQ(again, block);
}

// A layer is a root with ring pieces (a mesh and a renderer each, names that fit in the string
// itself). Copying one must cost no heap allocation per component, per name or per object: the
// objects, components, their lists and liveness tokens come from the pool. What is left is per copy:
// the root's list of children, the old-to-new map and the list of the copied objects.
TEST_F(ObjectPoolTest, CopyingALayerTakesNoHeapAllocationPerComponentOrName) {
  World::PushCreationScene(World::kTemplateScene);
  GameObject* layer = World::NewObject("begin_0", World::kTemplateScene);
  const auto mesh = MeshPrimitives::Cube();
  const auto material = std::make_shared<Material>();
  constexpr int kPieces = 20;
  for (int i = 0; i < kPieces; ++i) {
    GameObject* piece = GameObject::Create("Hazard_" + std::to_string(i), layer->transform());
    piece->SetTag("warning labels");
    piece->AddComponent<MeshFilter>(mesh);
    piece->AddComponent<MeshRenderer>(material);
  }
  World::PopCreationScene();
  World::Instantiate(*layer, nullptr, World::kTemplateScene);  // the first copy may grow the engine's lists

  const long before = g_heapAllocations.load();
  GameObject* copy = World::Instantiate(*layer, nullptr, World::kTemplateScene);
  const long taken = g_heapAllocations.load() - before;
  ASSERT_EQ(copy->transform()->childCount(), kPieces);
  const int objects = kPieces + 1;
  const int components = 3 * kPieces + 1;
  EXPECT_LE(taken, 3) << "a copy of " << objects << " objects and " << components << " components took " << taken
                      << " heap allocations";
}
}  // namespace
