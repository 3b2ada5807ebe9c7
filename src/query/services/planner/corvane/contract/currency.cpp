/*
 * Finds currency words in the lower-cased question by a plain substring search over one keyword
 * table, then settles overlaps so that each stretch of text names one currency. The list of codes
 * keeps the order of the accepted words, and the single-currency form takes its first entry. The
 * keyword listing reads the same table but leaves overlaps in. The check for amounts is apart from
 * these and reads the labels of a plan's metrics.
 */
#include "currency.h"

#include <algorithm>

#include "../../common/figure_labels.h"
#include "../../common/figures.h"
#include "../text.h"

namespace kelvra::corvane {
namespace {

struct CurrencyWords {
  const char* code;
  std::initializer_list<const char*> keywords;  // lower case, compared with the lower-cased text
};

// The position of a row is its rank, the last tie-break between keywords.
const CurrencyWords CURRENCY_INTENT_PATTERNS[] = {
    {"CAD", {"cad", "加元", "加币", "加拿大元", "canadian dollar"}},
    {"USD", {"usd", "美元", "美金", "美刀", "us dollar", "dollar"}},
    {"GBP", {"gbp", "英镑", "pound", "sterling"}},
    {"EUR", {"eur", "欧元", "euro"}},
    {"JPY", {"jpy", "日元", "日币", "日圆", "yen"}},
    {"CNY", {"cny", "rmb", "人民币", "人民幣"}},
};

// The same codes as the keyword table in an order of their own; a currency added there must be
// added here too.
constexpr const char* SUPPORTED_GLOBAL_CURRENCIES[] = {"USD", "GBP", "CAD", "EUR", "JPY", "CNY"};

// Wording that asks for Canadian dollars beside a second currency, which is CNY when CAD is the
// only one named.
constexpr py::Regex CAD_SIDE_BY_SIDE_PATTERNS[] = {
    py::Regex{"(?:同时|一并|并列).{0,12}(?:加拿大元|加元|加币|cad)", py::Regex::IGNORE_CASE},
    py::Regex{"(?:加拿大元|加元|加币|cad).{0,12}(?:对比显示|对照显示|并列显示|双币种)",
              py::Regex::IGNORE_CASE},
    py::Regex{"双币种.{0,12}(?:加拿大元|加元|加币|cad)", py::Regex::IGNORE_CASE},
};

// A keyword found at [start, end) of the lower-cased text, with the table row it belongs to.
struct Occurrence {
  std::size_t start;
  std::size_t end;
  std::size_t rank;
};

}  // namespace

std::vector<py::Str> detect_global_currencies(const py::Str& query) {
  if (query.empty()) return {};
  const py::Str text = query.lower();
  std::vector<Occurrence> occurrences;
  for (std::size_t rank = 0; rank < std::size(CURRENCY_INTENT_PATTERNS); ++rank) {
    for (const char* keyword : CURRENCY_INTENT_PATTERNS[rank].keywords) {
      const py::Str word(keyword);
      for (auto at = text.find(word); at; at = text.find(word, *at + 1)) {
        occurrences.push_back({*at, *at + word.size(), rank});
      }
    }
  }
  // Earlier start first, then the longer word, so the greedy pass below keeps the fullest reading.
  // In "canadian dollar" the whole phrase starts at 0 and "dollar" at 9, so CAD is taken and the
  // USD word inside it is dropped; "euro" likewise goes before "eur".
  std::ranges::sort(occurrences, [](const Occurrence& a, const Occurrence& b) {
    const std::size_t a_length = a.end - a.start, b_length = b.end - b.start;
    if (a.start != b.start) return a.start < b.start;
    if (a_length != b_length) return a_length > b_length;
    return a.rank < b.rank;
  });
  std::vector<Occurrence> accepted;
  std::vector<py::Str> codes;
  for (const Occurrence& occurrence : occurrences) {
    // The ends are exclusive, so words that only touch both stand: 美元加元 is [0,2) and [2,4), giving
    // USD and CAD.
    const bool overlaps = std::ranges::any_of(accepted, [&](const Occurrence& other) {
      return occurrence.start < other.end && occurrence.end > other.start;
    });
    if (overlaps) continue;
    accepted.push_back(occurrence);
    append_unique(codes, py::Str(CURRENCY_INTENT_PATTERNS[occurrence.rank].code));
  }
  const bool side_by_side =
      std::ranges::any_of(CAD_SIDE_BY_SIDE_PATTERNS,
                          [&](const py::Regex& pattern) { return bool(pattern.search(text)); });
  // 同时显示加币 names CAD alone and gives CNY, CAD. With 美元 named as well there are two codes already,
  // and CNY is not added.
  if (codes.size() == 1 && codes.front() == "CAD" && side_by_side) return {"CNY", "CAD"};
  return codes;
}

// The first code is CNY where the side-by-side wording added it, though the question names only
// CAD.
std::optional<py::Str> detect_global_currency(const py::Str& query) {
  const std::vector<py::Str> codes = detect_global_currencies(query);
  if (codes.empty()) return py::None;
  return codes.front();
}

// Follows the table's order, not the question's, and keeps words inside longer ones: "us dollar"
// yields both "us dollar" and "dollar". The number of words is therefore no number of currencies.
std::vector<py::Str> currency_keywords_in(const py::Str& query) {
  const py::Str text = query.lower();
  std::vector<py::Str> found;
  for (const CurrencyWords& row : CURRENCY_INTENT_PATTERNS) {
    for (const char* keyword : row.keywords) {
      if (text.contains(keyword)) append_unique(found, py::Str(keyword));
    }
  }
  return found;
}

py::List supported_global_currencies() {
  return py::List::from(SUPPORTED_GLOBAL_CURRENCIES,
                        [](const char* code) { return py::Str(code); });
}

bool prices_an_amount(const py::Dict& execution) {
  const planner::Text amount(planner::figure_labels::AMOUNT);
  return std::ranges::any_of(list_at(execution, "metrics"), [&](const py::Object& metric) {
    // The label is normalised before it is compared, and one that holds the amount's name within a
    // longer label counts too. With no metrics the result is false.
    const planner::Text label = normalize(metric.get("label_zh")).code_points();
    return label == amount || planner::holds_figure_named(label, amount);
  });
}

}  // namespace kelvra::corvane
