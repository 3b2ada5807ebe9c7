/*
 * Locks threads with Python's threading.Lock and processes with a lock on an open file. File
 * locking goes through flock, or through msvcrt byte ranges on Windows. attempt makes one try
 * without waiting and records the result in held_; the timed waits repeat it, and the destructor
 * reads held_ to decide whether to unlock.
 */
#include "extension/lock.h"

#include <limits>

#include "extension/clock.h"
#include "extension/scope.h"

namespace kelvra::py {
namespace {

constexpr Import ThreadLock{"threading", "Lock"};

#ifdef _WIN32
constexpr bool WINDOWS = true;
#else
constexpr bool WINDOWS = false;
#endif

Object open_lock_file(const Path& file, int mode) {
  const Object os = import_module("os");
  return os.call("open", file, os.attr("O_RDWR").to_int() | os.attr("O_CREAT").to_int(), mode);
}

void flock(const Object& descriptor, std::initializer_list<const char*> flags) {
  // Imported at the call, since the module does not exist on Windows.
  const Object fcntl = import_module("fcntl");
  std::int64_t operation = 0;
  for (const char* flag : flags) operation |= fcntl.attr(flag).to_int();
  fcntl.call("flock", descriptor, operation);
}

// Windows locks byte ranges; everyone agrees on the first byte.
void lock_first_byte(const Object& descriptor, const char* operation) {
  // The range starts at the descriptor's file position, which stays 0 because nothing here reads
  // or writes through it.
  const Object msvcrt = import_module("msvcrt");
  msvcrt.call("locking", descriptor, msvcrt.attr(operation), 1);
}

}  // namespace

Lock::Lock() : Object(ThreadLock()) {}
// If acquire throws, the destructor does not run, so a lock that was not obtained is not released.
Lock::Held::Held(Object lock) : lock_(std::move(lock)) { lock_.call("acquire"); }

Lock::Held::~Held() {
  in_destructor([&] { lock_.call("release"); });
}

FileLock::FileLock(const Path& file, int mode) : descriptor_(open_lock_file(file, mode)) {}

FileLock::~FileLock() {
  // Closing alone would leave the lock with a child that was forked meanwhile.
  if (held_) {
    in_destructor([&] {
      WINDOWS ? lock_first_byte(descriptor_, "LK_UNLCK") : flock(descriptor_, {"LOCK_UN"});
    });
  }
  in_destructor([&] { import_module("os").call("close", descriptor_); });
}

void FileLock::acquire() {
  if constexpr (WINDOWS) {
    constexpr double POLL_SECONDS = 0.05;
    // An infinite deadline never passes, so this returns only once the lock is held.
    held_ = acquire_within(std::numeric_limits<double>::infinity(), POLL_SECONDS);
  } else {
    flock(descriptor_, {"LOCK_EX"});
    held_ = true;
  }
}

// Tries before it looks at the clock, so 0 seconds still makes one attempt. The last sleep is not
// shortened: with 1 second and polls of 0.4, the attempts fall at about 0, 0.4, 0.8 and 1.2.
bool FileLock::acquire_within(double seconds, double poll_seconds) {
  const double deadline = monotonic() + seconds;
  while (!try_acquire()) {
    if (monotonic() >= deadline) return false;
    sleep(poll_seconds);
  }
  return true;
}

std::optional<Error> FileLock::acquire_within_or_failure(double seconds, double poll_seconds) {
  const double deadline = monotonic() + seconds;
  for (;;) {
    auto failure = attempt();
    if (!failure || monotonic() >= deadline) return failure;
    sleep(poll_seconds);
  }
}

bool FileLock::try_acquire() { return !attempt(); }

std::optional<Error> FileLock::attempt() {
  const auto outcome = caught(
      [&] {
        WINDOWS ? lock_first_byte(descriptor_, "LK_NBLCK")
                : flock(descriptor_, {"LOCK_EX", "LOCK_NB"});
      },
      OSError);
  // An OSError counts as not acquired, whatever its cause.
  held_ = outcome.ok();
  if (held_) return std::nullopt;
  return outcome.error();
}

}  // namespace kelvra::py
