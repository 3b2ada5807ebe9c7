#include "shop_words.h"

#include "../contract/shop_channels.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

// After the short name, or after 的, a pointing word or a count: 远川店, 星禾旗下, 星禾这家店,
// 星禾和远川两个店, 两家店铺. 家 on its own follows the name right away (星禾家).
constexpr std::u32string_view SHOP_WORDS[] = {U"店铺", U"店", U"旗下", U"名下"};
constexpr std::u32string_view POINTING[] = {U"这家", U"那家", U"这个", U"那个", U"这", U"那"};
// Among the shop's channels: 星禾里面哪个站, 星禾旗下当中, 远川店里.
constexpr std::u32string_view WITHIN[] = {U"里面", U"里头", U"当中", U"之中", U"里", U"中", U"内"};
constexpr std::u32string_view COUNTED = U"0123456789一二两三四五六七八九十几";
constexpr std::u32string_view COUNTERS = U"个家";

// How long the shop's word is at the start of `rest`, the text after the short name.
std::optional<std::size_t> shop_word_length(planner::TextView rest) {
  if (rest.starts_with(U'家')) return 1;
  std::size_t at = rest.starts_with(U'的') ? 1 : 0;  // 远川的店
  for (const std::u32string_view pointing : POINTING) {
    if (rest.substr(at).starts_with(pointing)) {
      at += pointing.size();
      break;
    }
  }
  std::size_t count = at;
  while (count < rest.size() && COUNTED.find(rest[count]) != COUNTED.npos) ++count;
  // 两家 needs no 店 after it; 两个 does.
  bool counted_shops = false;
  if (count > at && count < rest.size() && COUNTERS.find(rest[count]) != COUNTERS.npos) {
    counted_shops = rest[count] == U'家';
    at = count + 1;
  }
  for (const std::u32string_view word : SHOP_WORDS) {
    if (rest.substr(at).starts_with(word)) return at + word.size();
  }
  if (counted_shops) return at;
  return std::nullopt;
}

// Whether a field of this normalised label holds channels, or shops.
bool holds_channels(const py::Str& label) {
  return label.contains("渠道") || may_be_the_shop(label.code_points());
}

}  // namespace

std::optional<planner::Span> among_word_after(const planner::Text& text, std::size_t end) {
  planner::TextView rest = planner::TextView(text).substr(end);
  // 美国站里面: the site's own word stands between.
  const std::size_t site = rest.starts_with(U"站") ? 1 : 0;
  rest.remove_prefix(site);
  for (const std::u32string_view within : WITHIN) {
    if (within.size() > 1 && rest.starts_with(within))
      return planner::Span{end, end + site + within.size()};
  }
  return py::None;
}

std::optional<planner::Span> shop_word_after(const planner::Text& text, planner::Span value,
                                             const py::Dict& execution) {
  const planner::TextView rest = planner::TextView(text).substr(value.end);
  std::optional<std::size_t> end = shop_word_length(rest);
  const planner::TextView after = rest.substr(end.value_or(0));
  for (const std::u32string_view within : WITHIN) {
    if (!after.starts_with(within)) continue;
    end = end.value_or(0) + within.size();
    break;
  }
  if (!end) return py::None;
  const py::Str name =
      planner::to_str(planner::TextView(text).substr(value.start, value.end - value.start));
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!holds_channels(normalize(record.get("label_zh")))) continue;
    const py::Object resolved = record.get("resolved_value");
    const py::List members = resolved.is<py::List>() ? resolved.as<py::List>() : py::List{resolved};
    for (const py::Object& member : members) {
      const py::Str channel = normalize(member);
      if (channel != name && channel.starts_with(name))
        return planner::Span{value.end, value.end + *end};
    }
  }
  return py::None;
}

}  // namespace kelvra::corvane
