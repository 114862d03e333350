#pragma once

#include <vector>

namespace engine {

class Ref;

// Objects handed over with `autorelease()` are released when the pool is
// drained. The director drains it once at the end of every frame.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object handed over so far. Objects autoreleased while
    // draining wait for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
