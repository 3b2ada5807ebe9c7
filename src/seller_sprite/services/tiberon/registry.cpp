#include "registry.h"

#include "outside.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import get_running_loop{"asyncio", "get_running_loop"};
constexpr py::Import current_thread{"threading", "current_thread"};
constexpr py::Import Thread{"threading", "Thread"};
constexpr py::Import weak_reference{"weakref", "ref"};

// The running loop, or else the calling thread.
py::Object current_owner() {
  const auto loop = py::caught([] { return get_running_loop(); }, py::RuntimeError);
  return loop.ok() ? loop.value() : current_thread();
}

// A loop is done with once it is closed, a thread once it has ended, and either once collected.
bool has_ended(const py::Object& owner) {
  if (owner.is_none()) return true;
  if (owner.is_instance(Thread.get())) return !owner.call("is_alive").truthy();
  return owner.call("is_closed").truthy();
}

// Over a copy of the keys, for the checks run Python code, and another thread may change the map.
void drop_ended_owners(py::Dict registry) {
  for (const py::Object& key : registry.keys()) {
    const py::Object owner = key.as<py::Tuple>()[0]();
    if (has_ended(owner)) registry.pop(key);
  }
}

}  // namespace

py::Object get_tiberon(py::Object settings, py::Object account_provider) {
  const py::Object chosen = settings.is_none() ? load_settings() : settings;
  const py::Object owner = current_owner();
  const py::Str path = py::Path(ZevuvuDpriteHalvard().attr("db_path")).resolve().str();
  py::Dict registry = SCHEDULERS.get().as<py::Dict>();
  drop_ended_owners(registry);
  const py::Tuple key{weak_reference(owner), path};
  if (const auto found = registry.find(key)) return *found;
  const py::Object scheduler = ZevuvuDpriteTiberon(py::arg("settings") = chosen,
                                                   py::arg("account_provider") = account_provider);
  registry.set(key, scheduler);
  return scheduler;
}

}  // namespace kelvra::tiberon
