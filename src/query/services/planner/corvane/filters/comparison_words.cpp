#include "comparison_words.h"

#include "../contract/currency.h"
#include "../contract/time_window.h"
#include "../text.h"
#include "exclusions.h"

namespace kelvra::corvane {
namespace {

// What compares two periods as well as two members: 上月对比前月.
constexpr py::Regex COMPARES_PERIODS_TOO_RE{
    "对比|比较|相比|比起|vs|比一比|比一下|(?<![占环同])比(?![例率重如利])", py::Regex::IGNORE_CASE};

// How the filter stage writes the members it read (九部、销售一部), and what joins another term to
// them before a comparison word: 九部和销售一部的销售额和前月对比 compares with a period.
constexpr py::Regex MEMBER_SEPARATOR_RE{"、"};
constexpr py::Regex JOINT_RE{"和|与|跟|及|同|较"};

// Whether every comparison word of `text` stands between the things compared, at [begin, end), or
// after them with no other term joined to them.
bool compares_only(const py::Str& text, const std::vector<py::Match>& words, std::size_t begin,
                   std::size_t end) {
  return std::ranges::all_of(words, [&](const py::Match& word) {
    const bool between = begin <= word.start() && word.end() <= end;
    return between || (word.start() >= end && !JOINT_RE.search(text.slice(end, word.start())));
  });
}

// 卖得比, 卖的比: what sold, set against the member after it; 卖的对比, 卖得相比, 卖的比较一下:
// what the members before it sold, side by side.
constexpr py::Regex SOLD_THAN_RE{
    "卖[得的]\\s*+(?:比(?![例率重如利较])|对比|相比|比较一?下|放一起比)"};

}  // namespace

bool compares_members(const py::Dict& contract, const py::Str& query) {
  if (contract.get("status") != py::Str("planned")) return false;
  const py::Dict execution = dict_at(contract, "execution_ref");
  std::vector<py::Str> grouped;
  for (const py::Object& dimension : list_at(dict_at(execution, "query_template"), "dimensions"))
    grouped.push_back(text_of(dimension.get("field")));
  const py::Str text = normalize(query);
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(text);
  return std::ranges::any_of(
      list_at(execution, "resolved_component_filters"), [&](const py::Object& record) {
        const py::Object members = record.get("resolved_value");
        if (leaves_out(record) || !members.is<py::List>() || members.as<py::List>().size() < 2 ||
            !contains(grouped, text_of(record.get("field_name")))) {
          return false;
        }
        // Where the members as written stand; one that is not found as written proves nothing.
        std::size_t begin = text.size();
        std::size_t end = 0;
        for (const py::Str& member :
             MEMBER_SEPARATOR_RE.split(text_of(record.get("requested_value")))) {
          const py::Str written = normalize(member);
          const auto at = written.empty() ? std::nullopt : text.find(written);
          if (!at) return false;
          begin = std::min(begin, *at);
          end = std::max(end, *at + written.size());
        }
        // Every comparison word stands between the members (九部比销售一部) or after them with
        // nothing else joined to them.
        return compares_only(text, words, begin, end);
      });
}

planner::Spans currency_comparison_words(const py::Dict& contract, const py::Str& query) {
  if (contract.get("status") != py::Str("planned") || detect_global_currencies(query).size() < 2)
    return {};
  const py::Str text = query.lower();
  if (text.size() != query.size()) return {};  // where the offsets would not be the question's
  std::size_t begin = text.size();
  std::size_t end = 0;
  for (const py::Str& word : currency_keywords_in(query)) {
    for (auto at = text.find(word); at; at = text.find(word, *at + word.size())) {
      begin = std::min(begin, *at);
      end = std::max(end, *at + word.size());
    }
  }
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(text);
  if (words.empty() || !compares_only(text, words, begin, end)) return {};
  planner::Spans spans;
  for (const py::Match& word : words) spans.push_back({word.start(), word.end()});
  return spans;
}

std::optional<py::Str> time_read_without_comparison(const py::Dict& contract,
                                                    const py::Str& query) {
  const py::Dict view = dict_at(contract, "model_view");
  const py::List reasons = list_at(view, "clarification_reason_codes");
  const py::Dict scope = dict_at(dict_at(contract, "execution_ref"), "time_scope");
  if (contract.get("status") != py::Str("clarify_required") || reasons.empty() ||
      scope.get("resolution_source") != py::Str(UNREAD_WINDOW_SOURCE)) {
    return std::nullopt;
  }
  const std::vector<py::Match> words = COMPARES_PERIODS_TOO_RE.find_all(query);
  if (words.empty()) return std::nullopt;
  py::Str blanked;
  std::size_t at = 0;
  for (const py::Match& word : words) {
    blanked += query.slice(at, word.start()) + py::Str(std::string(word.end() - word.start(), ' '));
    at = word.end();
  }
  blanked += query.slice(at, query.size());
  // A word that opens the question (比一下周末的销量) leaves blanks that normalising would trim,
  // moving every offset off the question's: a stop holds their places instead.
  const planner::Text points = blanked.code_points();
  std::size_t opening = 0;
  while (opening < points.size() && points[opening] == U' ') ++opening;
  if (opening == 0) return blanked;
  return py::Str(std::u32string(opening, U'，')) + blanked.slice(opening, blanked.size());
}

bool blanks_a_sold_word(const py::Str& query) { return SOLD_THAN_RE.search(query).has_value(); }

planner::Spans sold_than_words(const py::Str& query) {
  planner::Spans found;
  for (const py::Match& word : SOLD_THAN_RE.find_all(query))
    found.push_back({word.start(), word.end()});
  return found;
}

}  // namespace kelvra::corvane
