// The memory of one report's short texts and lines.
//
// A report makes thousands of short strings, and the system allocator spent a third of the
// report's time on them. While an Arena lives on a thread, Allocator serves requests of up to
// 256 bytes from it: from lists of freed pieces of the same size, else from blocks that the arena
// gives back when it closes. Longer requests, and all requests outside an arena, go to operator
// new. Nothing allocated in an arena may outlive it: format_data opens one before its first text
// and closes it after the last. Arenas nest, as a caller's `__str__` may write another report.
// Under AddressSanitizer every request goes to operator new, so that misuse is still caught.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace kelvra::rufus {

class Arena {
 public:
  Arena();
  Arena(const Arena&) = delete;
  ~Arena();

  static void* allocate(std::size_t bytes);
  static void deallocate(void* memory, std::size_t bytes) noexcept;

 private:
  static constexpr std::size_t GRANULE = 16;
  static constexpr std::size_t SIZES = 16;  // pieces of 16 to 256 bytes
  struct Piece {
    Piece* next;
  };

  void* take(std::size_t size_class);

  std::array<Piece*, SIZES + 1> free_{};
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  Arena* outer_;
};

template <class T>
struct Allocator {
  using value_type = T;

  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}

  T* allocate(std::size_t count) { return static_cast<T*>(Arena::allocate(count * sizeof(T))); }
  void deallocate(T* memory, std::size_t count) noexcept {
    Arena::deallocate(memory, count * sizeof(T));
  }
  friend bool operator==(const Allocator&, const Allocator&) { return true; }
};

}  // namespace kelvra::rufus
