#include "shops.h"

#include "../../common/figures.h"
#include "../text.h"
#include "asins.h"
#include "components.h"
#include "countries.h"
#include "departments.h"
#include "extension/algorithm.h"
#include "extension/unicode.h"
#include "phrases.h"

namespace kelvra::corvane {
namespace {

// Dashes as staff type them, once NFKC has folded the full-width ones: 星禾-美国, 星禾—美国, and
// the middle dots that join the parts of a name: 星禾·美国.
constexpr std::u32string_view DASHES = U"-\u2010\u2011\u2012\u2013\u2014\u2015\u2212_\u00b7\u30fb";
// Words that join a name to what comes before it, so that the name before a dash starts after
// them: 「远川-美国和星禾-美国」, 「上月的星禾-美国」, 「库存快照里星禾-美国」,
// 「渠道是星禾 - 美国」, 「远川-美国比星禾-美国」. A name of the account that holds one is read
// whole, by its stem.
constexpr std::u32string_view JOINING = U"和与跟及或的里是为比较";
constexpr std::pair<char32_t, char32_t> QUOTES[] = {{U'“', U'”'}, {U'「', U'」'}, {U'『', U'』'},
                                                    {U'"', U'"'}, {U'‘', U'’'},   {U'\'', U'\''}};
constexpr std::size_t LONGEST_QUOTED = 40;
// A name that starts by grouping or asking names no one shop: 各渠道, 每个店铺, 哪个渠道.
constexpr py::Regex GROUPING{"^(?:各|每|按|所有|全部|哪)"};
// Words for the whole of a business, and a rank, which name no shop either: 合计-美国 is the
// total there, 前10-美国 the first ten there.
constexpr const char* WHOLE[] = {"合计", "总计", "总和", "总体", "整体", "全体", "大盘",
                                 "全盘", "总共", "一共", "累计", "总量", "总额"};
constexpr py::Regex RANK{R"((?:前|后|top|bottom|头部)\s*\d+)", py::Regex::IGNORE_CASE};

bool is_dash(char32_t c) { return DASHES.find(c) != DASHES.npos; }
bool is_name_char(char32_t c) {
  return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || py::is_ascii_alnum(c) ||
         c == U'&';
}

struct Place {
  planner::Span at;
  bool platform;
  const char* country = nullptr;  // the one country that a country, code or site names
};

// What a shop sells on, where it stands in the normalised question: a country, marketplace code or
// region, or a platform.
std::vector<Place> sold_on(const py::Str& query, const py::Str& reading, const planner::Text& text,
                           const py::Set& platforms) {
  std::vector<Place> places;
  for (const CountryMention& mention : country_mentions(query, {})) {
    const bool one = mention.countries.size() == 1;
    places.push_back({mention.at, false, one ? mention.countries.front() : nullptr});
  }
  for (const py::Object& term : py::each(platforms)) {
    for (const planner::Span& span : all_occurrences(reading, term.as<py::Str>())) {
      const bool word = !(span.end < text.size() && py::is_ascii_alnum(text[span.end]) &&
                          py::is_ascii_alnum(text[span.end - 1]));
      if (word) places.push_back({span, true});
    }
  }
  std::ranges::sort(places, {}, [](const Place& place) { return place.at.start; });
  return places;
}

// The name that ends at `end`, after a run that starts at `run`: the longest stem it ends with, or
// the run after its last joining word and the words that open a request.
py::Str head_of(const py::Str& reading, std::size_t run, std::size_t end,
                const std::vector<py::Str>& stems) {
  const py::Str whole = reading.slice(run, end);
  py::Str best;
  for (const py::Str& stem : stems) {
    if (stem.size() > best.size() && stem.size() >= 2 && whole.ends_with(stem)) best = stem;
  }
  if (!best.empty()) return best;
  const planner::Text points = whole.code_points();
  std::size_t start = points.size();
  while (start > 0 && JOINING.find(points[start - 1]) == JOINING.npos) --start;
  return without_lead_words(whole.slice(start));
}

// Words before a dash that name other things than a shop: 销售额-美国 is the sales of 美国,
// 各渠道-美国 the channels there, B0C1234567-美国 and 九部-美国 an ASIN and a department there.
struct NotShops {
  py::Set platforms;
  py::Set generic = generic_slot_terms();
  std::vector<py::Str> figures = metric_terms();
  std::vector<py::Pattern> codes = code_shapes();

  static std::vector<py::Pattern> code_shapes() {
    std::vector<py::Pattern> shapes;
    for (const ComponentSpec& spec : enum_component_specs()) {
      if (spec.value_pattern != nullptr)
        shapes.emplace_back(spec.value_pattern, py::Regex::IGNORE_CASE);
    }
    return shapes;
  }

  bool other_reading(const py::Str& head) const {
    const bool figure =
        std::ranges::any_of(figures, [&](const py::Str& term) { return head.contains(term); }) ||
        !planner::figure_words(head.code_points()).empty();
    const auto department = numbered_departments(head);
    return figure || names_field(head) || GROUPING.search(head) || is_asin_like(head.upper()) ||
           std::ranges::any_of(WHOLE, [&](const char* word) { return head == py::Str(word); }) ||
           RANK.full_match(head) || (department.size() == 1 && department.front().text == head) ||
           std::ranges::any_of(
               codes, [&](const py::Pattern& shape) { return shape.full_match(head).has_value(); });
  }

  // Whether a name before a dash can be a shop's: two characters or more, not only digits, and
  // no country (美国-加拿大), business word or other reading. A platform can be: 亚马逊-美国 is
  // written as a channel is, and the platform reader leaves such a part of a name unread;
  // 亚马逊-sc is a platform.
  bool name(const py::Str& head, bool on_platform) const {
    if (head.size() < 2 || head.is_decimal() || country_mention_of(head)) return false;
    if (platforms.contains(head)) return !on_platform;
    return !generic.contains(head) && !other_reading(head);
  }
};

}  // namespace

std::vector<ShopName> shop_names(const py::Str& query, const std::vector<py::Str>& stems) {
  const py::Str reading = normalize_component_value(query);
  const planner::Text text = reading.code_points();
  const py::Str unfolded = query.nfkc().strip();
  const py::Str& shown = unfolded.size() == reading.size() ? unfolded : reading;
  const bool marked = std::ranges::any_of(text, [](char32_t c) {
    return is_dash(c) || c == U'(' ||
           std::ranges::any_of(QUOTES, [&](const auto& quote) { return c == quote.first; });
  });
  if (!marked) return {};
  const NotShops others{platform_terms()};
  const std::vector<Place> places = sold_on(query, reading, text, others.platforms);
  if (places.empty()) return {};

  std::vector<ShopName> shops;
  std::size_t floor = 0;  // where the last name ended: no name reaches back past it
  for (const auto& [place, platform, country] : places) {
    if (place.start < floor) continue;
    // A code goes on after another dash: QL-US-001.
    if (place.end + 1 < text.size() && is_dash(text[place.end]) &&
        py::is_ascii_alnum(text[place.end + 1]))
      continue;
    std::size_t at = place.start;
    while (at > floor && py::is_space(text[at - 1])) --at;
    if (at == floor) continue;
    // The country in brackets after the name: 星禾(美国), 星禾（美国站）.
    std::size_t close = place.end;
    if (close < text.size() && text[close] == U'站') ++close;
    const bool bracketed = text[at - 1] == U'(' && close < text.size() && text[close] == U')';
    if (!bracketed && !is_dash(text[at - 1])) continue;
    const std::size_t dash = at - 1;
    const std::size_t last = bracketed ? close + 1 : place.end;
    std::size_t end = dash;
    while (end > floor && py::is_space(text[end - 1])) --end;
    std::size_t run = end;
    while (run > floor && is_name_char(text[run - 1])) --run;
    const py::Str head = head_of(reading, run, end, stems);
    if (!others.name(head, platform)) continue;
    const std::size_t start = end - head.size();
    const char* joined = text[dash] == U'_' ? "_" : "-";
    shops.push_back({shown.slice(start, last),
                     head + joined + reading.slice(place.start, place.end),
                     head,
                     {start, last},
                     {dash, last},
                     country != nullptr ? head + joined + country : py::Str()});
    floor = last;
  }

  // A quoted name that ends with what it sells on: “星禾美国”. A quoted country (“英国”, “美国站”)
  // is a country. Quotes, places and the names read at dashes are all in order: `dashed` and
  // `placed` are the first name and place that may meet the next quote.
  const std::size_t named_at_dashes = shops.size();
  std::size_t dashed = 0;
  std::size_t placed = 0;
  for (std::size_t open = 0; open < text.size(); ++open) {
    const auto quote = std::ranges::find(QUOTES, text[open], &std::pair<char32_t, char32_t>::first);
    if (quote == std::end(QUOTES)) continue;
    std::size_t close = open + 1;
    while (close < text.size() && close - open <= LONGEST_QUOTED && is_name_char(text[close]))
      ++close;
    if (close >= text.size() || text[close] != quote->second) continue;
    const planner::Span inner{open + 1, close};
    while (dashed < named_at_dashes && shops[dashed].at.end <= open) ++dashed;
    const bool read = dashed < named_at_dashes && shops[dashed].at.start < close;
    while (placed < places.size() && places[placed].at.start <= inner.start) ++placed;
    const Place* last = nullptr;
    for (std::size_t next = placed; next < places.size() && places[next].at.start < close; ++next) {
      if (places[next].at.end == close) last = &places[next];
    }
    open = close;
    if (read || last == nullptr) continue;
    const py::Str head = reading.slice(inner.start, last->at.start);
    const py::Str name = reading.slice(inner.start, inner.end);
    // Without a dash, a platform before a country is read as both: “亚马逊美国” is a marketplace.
    if (!others.name(head, true) || country_mention_of(name)) continue;
    shops.push_back({shown.slice(inner.start, inner.end), name, head, inner, inner});
  }
  std::ranges::stable_sort(shops, {}, [](const ShopName& shop) { return shop.at.start; });
  return shops;
}

std::vector<py::Str> written_shop_names(const py::Str& query, const py::Str& stem) {
  std::vector<py::Str> written;
  for (const ShopName& shop : shop_names(query, {stem})) {
    if (shop.head == stem) append_unique(written, shop.written);
  }
  return written;
}

std::vector<py::Str> channels_in_country_named(const py::List& values, const py::Str& written) {
  const py::Str text = normalize_component_value(written);
  std::vector<py::Str> found;
  for (const py::Object& item : values) {
    const py::Str value = item.str();
    const auto dash = value.rfind(py::Str("-"));
    if (!dash) continue;
    const py::Str country = normalize_component_value(value.slice(*dash + 1));
    if (country.size() >= 2 && text.contains(country)) found.push_back(value);
  }
  return found;
}

}  // namespace kelvra::corvane
