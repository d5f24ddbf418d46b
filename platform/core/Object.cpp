/*
 * Gives out object ids, counting up from 1, and draws the memory of objects and their liveness
 * tokens from the ObjectPool.
 */
#include "platform/core/Object.h"

#include "platform/core/ObjectPool.h"

std::uint64_t Object::NextId() {
  static std::uint64_t next = 1;
  return next++;
}

std::shared_ptr<char> Object::NewToken() { return std::allocate_shared<char>(ObjectPool::Allocator<char>(), 0); }

void* Object::operator new(std::size_t size) { return ObjectPool::Allocate(size); }

void Object::operator delete(void* block, std::size_t size) noexcept { ObjectPool::Free(block, size); }
