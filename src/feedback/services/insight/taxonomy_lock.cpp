#include "taxonomy_lock.h"

#include "errors.h"
#include "extension/clock.h"

namespace kelvra::insight {
namespace {

constexpr py::Import open_file{"builtins", "open"};

constexpr double WAIT_SECONDS = 5.0;
constexpr double POLL_SECONDS = 0.05;

#ifdef _WIN32
// Windows locks byte ranges; every holder locks the first byte.
void lock_call(const py::Object& file, const char* operation) {
  const py::Object msvcrt = py::import_module("msvcrt");
  msvcrt.call("locking", file.call("fileno"), msvcrt.attr(operation), 1);
}
void try_lock(const py::Object& file) { lock_call(file, "LK_NBLCK"); }
void unlock(const py::Object& file) { lock_call(file, "LK_UNLCK"); }
#else
void flock(const py::Object& file, std::int64_t operation) {
  py::import_module("fcntl").call("flock", file.call("fileno"), operation);
}
std::int64_t flag(const char* name) { return py::import_module("fcntl").attr(name).to_int(); }
void try_lock(const py::Object& file) { flock(file, flag("LOCK_EX") | flag("LOCK_NB")); }
void unlock(const py::Object& file) { flock(file, flag("LOCK_UN")); }
#endif

// The lock needs a byte to lock on Windows; the file is never truncated or read.
void ensure_content(const py::Object& file) {
  file.call("seek", 0, 2);
  if (file.call("tell").to_int() == 0) {
    file.call("write", py::Bytes(std::string_view("\0", 1)));
    file.call("flush");
  }
}

void acquire(const py::Object& file, double deadline) {
  for (;;) {
    const auto attempt = py::caught(
        [&] {
          file.call("seek", 0);
          try_lock(file);
        },
        py::OSError);
    if (attempt.ok()) return;
    if (py::monotonic() >= deadline) {
      throw py::Error(InsightConfigError, "反馈 taxonomy 写锁等待超时").caused_by(attempt.error());
    }
    py::sleep(POLL_SECONDS);
  }
}

}  // namespace

void with_taxonomy_lock(const py::Path& lock_path, const std::function<void()>& body) {
  const double deadline = py::monotonic() + WAIT_SECONDS;
  const py::Object file = open_file(lock_path, "ab+");
  py::finally(
      [&] {
        ensure_content(file);
        acquire(file, deadline);
        py::finally(body, [&] {
          file.call("seek", 0);
          unlock(file);
        });
      },
      [&] { file.call("close"); });
}

}  // namespace kelvra::insight
