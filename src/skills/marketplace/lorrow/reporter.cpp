/*
 * A report first builds its item, then looks up the client, constructs it and sends a batch of one
 * inside a single guarded call, so a failure at any of those three steps ends in the same warning.
 */
#include "reporter.h"

#include "client_id.h"
#include "extension/clock.h"
#include "extension/logger.h"

namespace kelvra::marketplace {
namespace {

// Looked up at each report, so that a missing marketplace module is just a failed report.
constexpr py::Late MarketplaceClient{"kelvra.skills.marketplace.client", "MarketplaceClient"};

py::Dict usage_item(const py::Str& identifier, const std::optional<py::Str>& given_id) {
  const py::Str used_at = py::DateTime::now(py::utc_zone()).iso_seconds();
  // An empty id counts as not given and falls back to the stored one; a given id leaves the file
  // untouched.
  const py::Str id = given_id && !given_id->empty() ? *given_id : client_id();
  return {{"identifier", identifier}, {"used_at", used_at}, {"client_id", id}};
}

}  // namespace

void record(const py::Object&, const py::Str& identifier, const std::optional<py::Str>& client_id) {
  const py::Dict item = usage_item(identifier, client_id);
  const auto report = [&] {
    MarketplaceClient().call("batch_usage", py::List{item});
    py::log::debug("使用上报成功: %s", identifier);
  };
  if (const auto outcome = py::caught(report); !outcome.ok()) {
    py::log::warning("使用上报失败: %s — %s", identifier, outcome.error().message());
  }
}

py::Object get_reporter() { return REPORTER.get(); }

}  // namespace kelvra::marketplace
