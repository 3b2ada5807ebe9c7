// Locks between threads and between processes. Waiting for either releases the GIL, which is why
// a std::mutex will not do.
#pragma once

#include "extension/path.h"

namespace kelvra::py {

// A `threading.Lock`, held for a scope: `const py::Lock::Held held(lock_);`
class Lock : public Object {
 public:
  class Held {
   public:
    explicit Held(Object lock);
    Held(const Held&) = delete;
    ~Held();

   private:
    Object lock_;
  };

  Lock();
};

// An exclusive advisory lock on a lock file, which is created when missing. Each FileLock opens a
// descriptor of its own, so it also excludes other threads. The destructor lets go.
class FileLock {
 public:
  explicit FileLock(const Path& file, int mode = PRIVATE_FILE);
  FileLock(const FileLock&) = delete;
  ~FileLock();

  void acquire();
  [[nodiscard]] bool acquire_within(double seconds, double poll_seconds);
  // As acquire_within, but says why it failed: the OSError of the last attempt; none once held.
  [[nodiscard]] std::optional<Error> acquire_within_or_failure(double seconds, double poll_seconds);

 private:
  bool try_acquire();
  std::optional<Error> attempt();

  Object descriptor_;
  bool held_ = false;
};

}  // namespace kelvra::py
