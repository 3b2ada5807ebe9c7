#include "within_names.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

// The whole that a share after 在 names: 在星禾的占比, 在美国站里的份额.
constexpr py::Regex WITHIN_NAME_RE{
    "在\\s*+(?P<whole>[^\\s，。,;；!?！？\\n在占的]{1,10}?)\\s*+(?=(?:里面|里|当中|之中|中|内)?\\s*+的)"};

// Whether `name` is a member a filter of the question bound, or a shop known by its channels.
bool bound_name(const py::Dict& execution, const std::vector<ShopWhole>& shops,
                const py::Str& name) {
  if (std::ranges::any_of(shops, [&](const ShopWhole& shop) { return name.contains(shop.stem); }))
    return true;
  return std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& record) {
        const py::Str written = text_of(record.get("requested_value"));
        return !written.empty() && (name.contains(written) || written.contains(name));
      });
}

}  // namespace

std::optional<std::size_t> unbound_whole_within(const py::Dict& execution,
                                                const std::vector<ShopWhole>& shops,
                                                const py::Str& share) {
  const auto within = WITHIN_NAME_RE.match(share);
  if (!within || bound_name(execution, shops, within->text("whole"))) return std::nullopt;
  return within->end();
}

}  // namespace kelvra::corvane
