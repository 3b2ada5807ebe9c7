/*
 * Finds where a question names a warehouse by a country, and words the note telling the answer
 * that the figures are the country's. A mention counts only if it stands for one country that the
 * country filter resolved to; the text right after it is then searched for a warehouse word.
 */
#include "warehouses.h"

#include "components.h"
#include "countries.h"
#include "extension/algorithm.h"
#include "outcomes.h"

namespace kelvra::corvane {
namespace {

// The words after a country (美国仓, 加拿大站的仓库) that name its warehouse, longest first, and
// what makes 仓 another word: 仓储费, 仓位, 仓租.
constexpr std::u32string_view WAREHOUSE_WORDS[] = {U"仓库", U"仓"};
constexpr std::u32string_view OTHER_WORDS_AFTER = U"储位租容管";

}  // namespace

CountryWarehouses country_warehouses(const py::Str& query, const py::Dict& execution) {
  CountryWarehouses found;
  std::vector<py::Str> filtered;
  for (const py::Str& value : resolved_values(execution, "country_name"))
    filtered.push_back(normalize_component_value(value));
  if (filtered.empty()) return found;
  const py::Str reading = normalize_component_value(query);
  const planner::Text text = reading.code_points();
  const planner::TextView view(text);
  for (const CountryMention& mention : country_mentions(query, {})) {
    if (mention.countries.size() != 1 ||
        !contains(filtered, normalize_component_value(py::Str(mention.countries.front()))))
      continue;
    std::size_t at = mention.at.end;
    // In 加拿大站的仓库, 站 and then 的 are each stepped over once, so the search starts at 仓库.
    if (view.substr(at).starts_with(U"站")) ++at;
    if (view.substr(at).starts_with(U"的")) ++at;
    for (const std::u32string_view word : WAREHOUSE_WORDS) {
      const planner::TextView rest = view.substr(at);
      if (!rest.starts_with(word)) continue;
      const std::size_t end = at + word.size();
      // 日本仓库存 is the stock of 日本仓.
      if (end < text.size() && text[end] == U'存') continue;
      // 美国仓储费: the 储 after 仓 makes another word, so nothing is recorded for this mention.
      if (end < text.size() && OTHER_WORDS_AFTER.find(text[end]) != OTHER_WORDS_AFTER.npos) break;
      // The span covers the warehouse word alone, without its country. A repeated 美国仓 adds another
      // span but no second entry in the two lists.
      found.words.push_back({at, end});
      append_unique(found.written, reading.slice(mention.at.start, end));
      append_unique(found.countries, py::Str(mention.countries.front()));
      break;
    }
  }
  return found;
}

py::Str country_warehouses_zh(const CountryWarehouses& warehouses) {
  return py::format(
      "{}按国家{}查询：当前账号的数据按国家（站点）记录，没有仓库这一字段；作答时须说明数值是该国家站点的，"
      "不是某一个仓库（如海外仓、第三方仓）的。",
      quoted_list(warehouses.written), quoted_list(warehouses.countries));
}

}  // namespace kelvra::corvane
