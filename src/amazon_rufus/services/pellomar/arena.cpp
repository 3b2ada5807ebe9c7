/*
 * Serves small requests from the thread's innermost arena, first from freed pieces of the same
 * size class, then by advancing a pointer through a block. The thread-local pointer and outer_
 * form a stack, so arenas must close in the reverse order of their opening.
 */
#include "arena.h"

#include <new>

namespace kelvra::rufus {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool POOLED = false;  // every piece its own allocation, so that misuse is caught
#else
constexpr bool POOLED = true;
#endif

constexpr std::size_t BLOCK_SIZE = 64 * 1024;
constexpr std::size_t SPARE_BLOCKS = 16;  // kept for the thread's next report, pages and all

thread_local Arena* current = nullptr;
thread_local std::vector<std::unique_ptr<std::byte[]>> spare_blocks;

}  // namespace

Arena::Arena() : outer_(current) { current = this; }

Arena::~Arena() {
  current = outer_;
  while (!blocks_.empty() && spare_blocks.size() < SPARE_BLOCKS) {
    spare_blocks.push_back(std::move(blocks_.back()));
    blocks_.pop_back();
  }
}

void* Arena::allocate(std::size_t bytes) {
  // Rounds up to whole granules: 17 bytes give class 2, a piece of 32 bytes.
  const std::size_t size_class = (bytes + GRANULE - 1) / GRANULE;
  if (!POOLED || !current || size_class > SIZES) return ::operator new(bytes);
  return current->take(size_class == 0 ? 1 : size_class);
}

void Arena::deallocate(void* memory, std::size_t bytes) noexcept {
  const std::size_t size_class = (bytes + GRANULE - 1) / GRANULE;
  // Repeats the test in allocate, so the byte count must be the one that was requested.
  if (!POOLED || !current || size_class > SIZES) return ::operator delete(memory);
  Piece*& free = current->free_[size_class == 0 ? 1 : size_class];
  // The link is stored in the freed piece itself.
  free = new (memory) Piece{free};
}

void* Arena::take(std::size_t size_class) {
  if (Piece* piece = free_[size_class]) {
    free_[size_class] = piece->next;
    return piece;
  }
  const std::size_t bytes = size_class * GRANULE;
  // Both pointers start null, so the first request also fetches a block.
  if (static_cast<std::size_t>(end_ - next_) < bytes) {
    if (spare_blocks.empty()) {
      blocks_.emplace_back(new std::byte[BLOCK_SIZE]);
    } else {
      blocks_.push_back(std::move(spare_blocks.back()));
      spare_blocks.pop_back();
    }
    next_ = blocks_.back().get();
    end_ = next_ + BLOCK_SIZE;
  }
  void* memory = next_;
  next_ += bytes;
  return memory;
}

}  // namespace kelvra::rufus
