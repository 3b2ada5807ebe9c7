#include "taxonomy_lock.h"

#include "errors.h"
#include "extension/lock.h"

namespace kelvra::insight {
namespace {

constexpr py::Import open_file{"builtins", "open"};

constexpr double WAIT_SECONDS = 5.0;
constexpr double POLL_SECONDS = 0.05;
// The lock file gets the process's usual permissions, like any file it creates.
constexpr int USUAL_FILE_MODE = 0666;

// Windows locks a byte of the file, so the file always holds one. It is never read or truncated.
void ensure_content(const py::Path& lock_path) {
  py::with(open_file(lock_path, "ab"), [](const py::Object& file) {
    file.call("seek", 0, 2);
    if (file.call("tell").to_int() == 0) file.call("write", py::Bytes(std::string_view("\0", 1)));
  });
}

}  // namespace

void with_taxonomy_lock(const py::Path& lock_path, const std::function<void()>& body) {
  ensure_content(lock_path);
  py::FileLock lock(lock_path, USUAL_FILE_MODE);
  if (auto failure = lock.acquire_within_or_failure(WAIT_SECONDS, POLL_SECONDS)) {
    throw py::Error(InsightConfigError, "反馈 taxonomy 写锁等待超时").caused_by(*failure);
  }
  body();
}

}  // namespace kelvra::insight
