#include "outside.h"
#include "registry.h"
#include "scheduler.h"
#include "times.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import listdir{"os", "listdir"};
constexpr py::Import resource_module{"importlib", "import_module"};

py::Dict unreadable_runtime(const char* lifecycle, const py::Dict& snapshot) {
  py::Dict runtime{{"lifecycle_state", lifecycle}};
  runtime.update(snapshot);
  return runtime;
}

}  // namespace

// Open descriptors and their soft limit, where the platform tells them.
py::Dict process_resource_snapshot() {
  py::Dict snapshot;
  const auto descriptors = py::caught([] { return listdir("/proc/self/fd").size(); }, py::OSError);
  if (descriptors.ok()) snapshot.set("process_fd_count", descriptors.value());
  const auto limit = py::caught(
      [] {
        const py::Object resource = resource_module("resource");
        const py::Object limits = resource.call("getrlimit", resource.attr("RLIMIT_NOFILE"));
        const py::Object soft = limits.item(0);
        return soft == resource.attr("RLIM_INFINITY") ? py::Object() : soft;
      },
      py::OSError, py::ValueError, py::ImportError);
  if (limit.ok() && !limit.value().is_none()) snapshot.set("process_fd_limit", limit.value());
  return snapshot;
}

py::Dict Scheduler::runtime_health() const {
  const py::Dict snapshot = process_resource_snapshot();
  const auto read =
      py::caught([&] { return store.call("get_runtime_heartbeat", session_owner_id_); });
  if (!read.ok()) {
    const py::Error& error = read.error();
    const bool never_published =
        error.is(py::ValueError) && error.message().contains("调度器运行态不存在");
    if (never_published) {
      return {{"status", "not_ready"},
              {"checks", py::Dict{{"queue", "ok"}, {"scheduler", "not_started"}}},
              {"runtime", unreadable_runtime("not_started", snapshot)}};
    }
    py::Dict health{{"status", "degraded"},
                    {"checks", py::Dict{{"queue", "error"}, {"scheduler", "unknown"}}},
                    {"runtime", unreadable_runtime("unknown", snapshot)}};
    if (!error.is(py::ValueError)) {
      health.set("error_code", "QUEUE_DATABASE_UNAVAILABLE");
      health.set("error_class", error.type_name());
    }
    return health;
  }
  const py::Dict row = read.value().as<py::Dict>();
  const py::Str lifecycle = row.get("lifecycle_state").text();
  const bool heartbeat_fresh = heartbeat_is_fresh(
      row.get("heartbeat_at"), std::max(task_heartbeat_seconds * 3, task_lease_seconds));
  const bool heartbeat_alive = running(heartbeat_task_);
  const bool consumer_alive = running(runner_task_);
  const auto error_count = static_cast<std::int64_t>(consumer_errors_.size());
  const bool live = lifecycle == py::Str("running") && !stop_requested_;
  py::Str status = "not_ready";
  py::Str check = lifecycle;
  if (live && heartbeat_fresh && heartbeat_alive && consumer_alive && error_count == 0) {
    status = "ready";
    check = "running";
  } else if (live) {
    status = "degraded";
    check = !heartbeat_alive  ? "heartbeat_failed"
            : !consumer_alive ? "consumer_failed"
            : error_count > 0 ? "consumer_error"
                              : "heartbeat_stale";
  }
  py::Dict runtime = row.copy();
  runtime.pop("execution_owner");
  runtime.set("heartbeat_fresh", heartbeat_fresh);
  runtime.set("consumer_alive", consumer_alive);
  runtime.set("consumer_error_count", error_count);
  runtime.update(snapshot);
  return {{"status", status},
          {"checks", py::Dict{{"queue", "ok"}, {"scheduler", check}}},
          {"runtime", runtime}};
}

}  // namespace kelvra::tiberon
