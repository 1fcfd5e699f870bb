#pragma once
// Weak handles between scene objects. A Ref reads as null once the object it
// points at (or the object that carries the component) has been destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

// Shared by an object and every handle to it; cleared when the object dies.
struct LifeToken {
  bool alive = true;
  uint32_t refs = 1;
};

// A counted pointer to a LifeToken. Scene objects live on the main thread
// only, so the count is a plain integer: copying a handle costs no atomic
// operation.
class LifePtr {
 public:
  LifePtr() = default;
  LifePtr(std::nullptr_t) {}
  static LifePtr Make() {
    LifePtr p;
    p.t_ = new LifeToken;
    return p;
  }
  LifePtr(const LifePtr& o) : t_(o.t_) {
    if (t_) ++t_->refs;
  }
  LifePtr(LifePtr&& o) noexcept : t_(o.t_) { o.t_ = nullptr; }
  LifePtr& operator=(const LifePtr& o) {
    if (o.t_) ++o.t_->refs;
    Release();
    t_ = o.t_;
    return *this;
  }
  LifePtr& operator=(LifePtr&& o) noexcept {
    if (this != &o) {
      Release();
      t_ = o.t_;
      o.t_ = nullptr;
    }
    return *this;
  }
  LifePtr& operator=(std::nullptr_t) {
    Release();
    return *this;
  }
  ~LifePtr() { Release(); }
  void reset() { Release(); }
  LifeToken* get() const { return t_; }
  LifeToken* operator->() const { return t_; }
  explicit operator bool() const { return t_ != nullptr; }
  bool operator==(const LifePtr& o) const { return t_ == o.t_; }
  bool operator==(std::nullptr_t) const { return t_ == nullptr; }

 private:
  // GCC 12 cannot follow the count through two handles inlined into one
  // function and takes the second decrement for a use after the first delete.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
  void Release() {
    if (t_ && --t_->refs == 0) delete t_;
    t_ = nullptr;
  }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
  LifeToken* t_ = nullptr;
};

// Base of everything a Ref may point at.
class Object {
 public:
  Object() : life_(LifePtr::Make()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }
  const LifePtr& lifeToken() const { return life_; }
  bool alive() const { return life_->alive; }

 protected:
  void Kill() { life_->alive = false; }
  friend class World;
  LifePtr life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.get());
  }
  Ref& operator=(T* p) {
    Reset(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    ptr_ = nullptr;
    life_.reset();
    return *this;
  }

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  void Reset(T* p) {
    ptr_ = p;
    if (p)
      life_ = p->lifeToken();
    else
      life_.reset();
  }
  T* ptr_ = nullptr;
  LifePtr life_;
};

}  // namespace eng
