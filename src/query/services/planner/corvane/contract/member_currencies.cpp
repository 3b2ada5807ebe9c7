/*
 * Works out which currency the question assigns to each filtered member, and turns that into one
 * disclosure for the answer. Currency words are first located in the normalized question; the
 * members of each component filter record are then looked for in the stretches of text before
 * those words. Pairing is all or nothing for a record: a doubtful or incomplete match gives no
 * pairs, and the next record is tried.
 */
#include "member_currencies.h"

#include <algorithm>

#include "../text.h"
#include "currency.h"

namespace kelvra::corvane {
namespace {

constexpr const char* READ_IN_OWN_CURRENCY_ZH =
    "原文为各成员分别指定了币种：{}。每个币种的结果都含全部成员的行：各成员的数值从其指定币种的结果中读取"
    "（{}）；比较成员之间的高低时，须在同一币种的结果内比较各行，不得拿不同币种的数值直接比较或相加。";

// A count asked for in currencies: the currency changes no figure of it.
constexpr const char* COUNTED_NOT_PRICED_ZH =
    "原文为各成员分别指定了币种（{}），但本次查询的指标是件数或数量，与币种无关：各币种的结果相同，作答时"
    "不得给这些数值标注币种。";

// A half-open span [start, end) in the normalized question, so the offsets hold only for that same
// string.
struct Priced {
  std::size_t start;
  std::size_t end;
  py::Str code;
};

// The currency words of the question, left to right and without overlap, with their codes.
std::vector<Priced> currency_words(const py::Str& text) {
  std::vector<Priced> found;
  for (const py::Str& keyword : currency_keywords_in(text)) {
    const std::optional<py::Str> code = detect_global_currency(keyword);
    if (!code) continue;
    for (auto at = text.find(keyword); at; at = text.find(keyword, *at + keyword.size())) {
      found.push_back({*at, *at + keyword.size(), *code});
    }
  }
  // At the same start the longer word sorts first, so the pass below keeps it: of [3,5) and [3,4),
  // the second starts before 5 and is dropped, while a word starting at 5 stays.
  std::ranges::sort(found, [](const Priced& a, const Priced& b) {
    return a.start != b.start ? a.start < b.start : a.end > b.end;
  });
  std::vector<Priced> apart;
  for (const Priced& word : found) {
    if (apart.empty() || word.start >= apart.back().end) apart.push_back(word);
  }
  return apart;
}

struct MemberCurrency {
  py::Str member;
  py::Str code;
};

// Each member of the filter record with the currency written after it, before any other member
// or currency: none where a member gets none, two, or shares its currency's passage with another.
std::vector<MemberCurrency> pairs_of(const py::Object& record, const py::Str& text,
                                     const std::vector<Priced>& currencies) {
  const py::Object resolved = record.get("resolved_value");
  if (!resolved.is<py::List>()) return {};
  const py::List members = resolved.as<py::List>();
  const std::vector<py::Str> written = text_of(record.get("requested_value")).split("、");
  // The user's wording and the resolved members are matched by index, so unequal lengths leave no
  // way to tell which is which.
  if (members.size() < 2 || written.size() != members.size()) return {};
  std::vector<MemberCurrency> pairs;
  std::size_t from = 0;
  for (const Priced& currency : currencies) {
    // The passage runs from the end of the previous currency word, so a member is credited only to
    // the first currency after it.
    const py::Str passage = text.slice(from, currency.start);
    from = currency.end;
    std::optional<std::size_t> only;
    for (std::size_t at = 0; at < written.size(); ++at) {
      const py::Str member = normalize(written[at]);
      if (member.empty() || !passage.contains(member)) continue;
      // Matching is by containment, so a name that lies inside another member's name also counts
      // as a second member here.
      if (only) return {};
      only = at;
    }
    // A currency with no member before it is passed over, though `from` has already moved past it.
    if (!only) continue;
    const py::Str member = text_of(members[*only]);
    if (std::ranges::any_of(pairs,
                            [&](const MemberCurrency& pair) { return pair.member == member; }))
      return {};
    pairs.push_back({member, currency.code});
  }
  // Repeats were refused above, so equal sizes mean that each member has exactly one currency; a
  // member named only after the last currency fails here.
  if (pairs.size() != members.size()) return {};
  return pairs;
}

}  // namespace

py::Dict tell_member_currencies(py::Dict contract, const py::Str& query) {
  const py::Dict execution = dict_at(contract, "execution_ref");
  if (contract.get("status") != py::Str("planned") ||
      list_at(execution, "requested_global_currencies").size() < 2) {
    return contract;
  }
  const py::Str text = normalize(query);
  const std::vector<Priced> currencies = currency_words(text);
  for (const py::Object& record : list_at(execution, "resolved_component_filters")) {
    const std::vector<MemberCurrency> pairs = pairs_of(record, text, currencies);
    std::vector<py::Str> codes;
    for (const MemberCurrency& pair : pairs) append_unique(codes, pair.code);
    // Members that all share one code, or a record with no pairs, need no telling apart.
    if (codes.size() < 2) continue;
    py::List asked;
    py::List read;
    for (const MemberCurrency& pair : pairs) {
      asked.append(py::format("“{}”按 {}", pair.member, pair.code));
      read.append(py::format("“{}”读 {} 结果中“{}”的行", pair.member, pair.code, pair.member));
    }
    py::Dict answer = dict_at(contract, "answer_contract");
    py::List disclosures = list_at(answer, "required_disclosures_zh");
    disclosures.append(prices_an_amount(execution)
                           ? py::format(READ_IN_OWN_CURRENCY_ZH, py::Str("、").join(asked),
                                        py::Str("，").join(read))
                           : py::format(COUNTED_NOT_PRICED_ZH, py::Str("、").join(asked)));
    answer.set("required_disclosures_zh", disclosures);
    // Only the first record that qualifies is disclosed.
    break;
  }
  return contract;
}

}  // namespace kelvra::corvane
