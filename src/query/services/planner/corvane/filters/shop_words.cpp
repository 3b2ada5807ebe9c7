#include "shop_words.h"

#include "../contract/shop_channels.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view SHOP_WORDS[] = {U"店铺", U"店"};

// Whether a field of this normalised label holds channels, or shops.
bool holds_channels(const py::Str& label) {
  return label.contains("渠道") || may_be_the_shop(label.code_points());
}

}  // namespace

std::optional<planner::Span> shop_word_after(const planner::Text& text, planner::Span value,
                                             const py::Dict& execution) {
  // 远川的店: the shop's own word after 的.
  planner::TextView rest = planner::TextView(text).substr(value.end);
  const std::size_t of = rest.starts_with(U'的') ? 1 : 0;
  rest.remove_prefix(of);
  const auto word = std::ranges::find_if(
      SHOP_WORDS, [&](std::u32string_view shop) { return rest.starts_with(shop); });
  if (word == std::end(SHOP_WORDS)) return py::None;
  const py::Str name =
      planner::to_str(planner::TextView(text).substr(value.start, value.end - value.start));
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!holds_channels(normalize(record.get("label_zh")))) continue;
    const py::Object resolved = record.get("resolved_value");
    const py::List members = resolved.is<py::List>() ? resolved.as<py::List>() : py::List{resolved};
    for (const py::Object& member : members) {
      const py::Str channel = normalize(member);
      if (channel != name && channel.starts_with(name)) {
        return planner::Span{value.end, value.end + of + word->size()};
      }
    }
  }
  return py::None;
}

}  // namespace kelvra::corvane
