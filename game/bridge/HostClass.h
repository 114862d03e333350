#pragma once

// The host side's one class: every wrapper calls a static method of it.
class HostClass {
  public:
    static constexpr const char* kPath = "jp/co/kestrano/Tailspring/dogEvolution";
};
