#pragma once

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by
// its creator; `create()` idioms hand that reference to the autorelease pool.
class Ref {
  public:
    Ref() = default;
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself when none is left.
    void release();
    // Hands one reference to the current autorelease pool, which releases it
    // when it is drained (once per frame).
    Ref* autorelease();

    unsigned getReferenceCount() const { return refCount_; }

  private:
    unsigned refCount_ = 1;
};

}  // namespace engine
