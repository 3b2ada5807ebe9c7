#include "registry.h"

#include "outside.h"

namespace kelvra::tiberon {
namespace {

constexpr py::Import get_running_loop{"asyncio", "get_running_loop"};
constexpr py::Import get_ident{"threading", "get_ident"};
constexpr py::Import identity{"builtins", "id"};

py::Object owner_identity() {
  const auto loop = py::caught([] { return get_running_loop(); }, py::RuntimeError);
  if (loop.ok()) return identity(loop.value());
  return py::Object(-get_ident().to_int());
}

}  // namespace

py::Object get_tiberon(py::Object settings, py::Object account_provider) {
  const py::Object chosen = settings.is_none() ? load_settings() : settings;
  const py::Object owner = owner_identity();
  const py::Str path = py::Path(ZevuvuDpriteHalvard().attr("db_path")).resolve().str();
  const py::Tuple key{owner, path};
  py::Dict registry = SCHEDULERS.get().as<py::Dict>();
  if (const auto found = registry.find(key)) return *found;
  const py::Object scheduler = ZevuvuDpriteTiberon(py::arg("settings") = chosen,
                                                   py::arg("account_provider") = account_provider);
  registry.set(key, scheduler);
  return scheduler;
}

}  // namespace kelvra::tiberon
