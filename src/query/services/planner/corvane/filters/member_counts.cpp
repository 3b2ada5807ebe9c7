#include "member_counts.h"

#include <algorithm>

#include "../contract/counts.h"
#include "../text.h"
#include "exclusions.h"

namespace kelvra::corvane {
namespace {

constexpr std::u32string_view MEASURES[] = {U"个", U"家"};

// The words for the kind of member counted, longest first.
constexpr std::u32string_view KINDS[] = {U"站点", U"国家", U"部门", U"店铺", U"渠道",
                                         U"市场", U"站",   U"国",   U"店"};

// The end of a count of `members` members at `at`, or `at` where none stands there.
std::size_t count_at(planner::TextView text, std::size_t at, std::size_t members) {
  if (at >= text.size()) return at;
  // One numeral (两, 三, 俩, 3): members are listed by the few.
  const std::optional<std::int64_t> count = parse_count(planner::to_str(text.substr(at, 1)));
  if (!count || static_cast<std::size_t>(*count) != members) return at;
  std::size_t end = at + 1;
  for (const std::u32string_view measure : MEASURES) {
    if (text.substr(end).starts_with(measure)) {
      end += measure.size();
      break;
    }
  }
  for (const std::u32string_view kind : KINDS) {
    if (text.substr(end).starts_with(kind)) return end + kind.size();
  }
  return at;
}

}  // namespace

planner::Spans member_count_words(const py::Dict& execution, const py::Str& query) {
  const py::Str normalized = normalize(query);
  const planner::Text text = normalized.code_points();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  planner::Spans read;
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    if (!record.is<py::Dict>() || leaves_out(record)) continue;
    const py::Object members = record.get("resolved_value");
    if (!members.is<py::List>() || members.as<py::List>().size() < 2) continue;
    // Where the last of the members as written ends.
    std::size_t last = 0;
    for (const py::Str& written : text_of(record.get("requested_value")).split(py::Str("、"))) {
      const py::Str member = normalize(written);
      if (member.empty()) continue;
      if (const auto at = normalized.find(member)) last = std::max(last, *at + member.size());
    }
    if (last == 0) continue;
    const std::size_t start = planner::skip_blanks(text, last);
    const std::size_t end = count_at(text, start, members.as<py::List>().size());
    if (end > start) read.push_back({start, end});
  }
  return read;
}

}  // namespace kelvra::corvane
