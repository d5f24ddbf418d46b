#pragma once
#include <cstdint>
#include <memory>
#include <string>

// Base of everything the engine owns and game code may hold a Ref to.
class Object {
 public:
  Object() = default;
  // A copy is a new object: it gets its own id and liveness token.
  Object(const Object& other) : name_(other.name_) {}
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  // Unique id for the life of the process.
  std::uint64_t GetInstanceID() const { return id_; }
  // Expires when the object is deleted; Ref watches it.
  std::weak_ptr<void> LifeToken() const { return token_; }

 protected:
  std::string name_;

 private:
  static std::uint64_t NextId();
  std::uint64_t id_ = NextId();
  std::shared_ptr<char> token_ = std::make_shared<char>(0);
};
