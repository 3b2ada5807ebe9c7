/*
 * Names the main sheet after the scenario and its request, and derives column widths from column
 * titles. main_sheet_title composes the text in raw_title and passes it through safe_sheet_title,
 * so the composing code may join keywords, sites and counts without regard to length or forbidden
 * characters. Parameters are read under several alternative keys; the first truthy one wins, and a
 * placeholder such as "ASIN" or "keyword" stands in when there is none.
 */
#include "titles.h"

#include <algorithm>
#include <string_view>

#include "links.h"
#include "texts.h"

namespace kelvra::seller_sprite {
namespace {

// Excel accepts no longer sheet name, and none with the characters of FORBIDDEN_IN_TITLES.
constexpr std::size_t MOST_TITLE_CHARACTERS = 31;
constexpr std::size_t STAMP_DIGITS = 14;
constexpr std::u32string_view FORBIDDEN_IN_TITLES = U"*/:?[\\]";
constexpr std::u32string_view KEYWORD_SEPARATORS = U",，\r\n\t";

struct WidthGroup {
  std::array<const char*, 3> fragments;  // null where a group has fewer
  std::int64_t width;
};

// Tried in order: a title holding any fragment of a group gets its width.
constexpr WidthGroup WIDTH_GROUPS[] = {
    {{"标题", "详细参数", "卖家信息"}, 48},
    {{"链接", "主图", "前十ASIN"}, 38},
    {{"类目路径", "尺寸", nullptr}, 32},
    {{"ASIN", "SKU", "品牌"}, 18},
};

py::Str count(std::size_t number) { return py::Object(number).str(); }

py::Str query_stamp(const TitleRequest& request) {
  // The first row's time goes before the one in the parameters. A first row that is no dict raises
  // AttributeError through keyed_row.
  const py::Object first_time =
      request.rows.empty() ? py::Str() : keyed_row(request.rows[0]).get("queryTime");
  const py::Object source = first_time.or_else(request.params.get("queryTime")).or_else(py::Str());
  std::u32string digits;
  for (const char32_t c : real_time_bidding_query_time(source)) {
    // Dropping all but the digits turns "2024-05-01 08:30:00" into "20240501083000", exactly 14
    // digits; later ones, such as fractions of a second, are ignored.
    if (py::is_decimal(c) && digits.size() < STAMP_DIGITS) digits.push_back(c);
  }
  return digits.empty() ? py::Str("latest") : py::Str(digits);
}

struct AsinList {
  py::Str first;
  py::Str count;
};

AsinList asin_list(const py::Dict& params) {
  const py::Object asins = split_association_traffic_asins(asins_parameter(params));
  // The placeholder goes with a count of 0: without ASINs, a traffic-extend title for US reads
  // "US-ASIN(0)__".
  return {asins.truthy() ? asins.item(0).str() : py::Str("ASIN"), count(asins.size())};
}

py::Str raw_title(const TitleRequest& request) {
  const py::Str site = request.site.upper();
  const py::Dict& params = request.params;
  const py::Str rows = count(request.rows.size());
  switch (request.scenario) {
    case Scenario::keyword_conversion_rate:
      return site + "-" + keyword_conversion_rate_first_keyword(params) + "(" + rows + ")";
    case Scenario::real_time_bidding: {
      const py::Str asin = params.get("asin").or_else(py::Str("ASIN")).str().strip().upper();
      return site + "-" + asin + "-" + query_stamp(request);
    }
    case Scenario::keyword_miner: {
      // or_else moves on from an empty text as well as from None, so an empty "keyword" lets "q"
      // be used.
      const py::Object keyword =
          params.get("keyword").or_else(params.get("q")).or_else(py::Str("keyword"));
      return site + "-" + keyword.str() + "(" + rows + ")_";
    }
    case Scenario::keyword_reverse: {
      const py::Object asin = params.get("asin").or_else(params.get("q")).or_else(py::Str("ASIN"));
      return site + "-" + asin.str() + "-Keywords(" + rows + ")_";
    }
    case Scenario::keyword_research: return "Keywords(" + rows + ")";
    case Scenario::aba_research: return "ABAKeyword(" + rows + ")";
    case Scenario::association_traffic: {
      const AsinList asins = asin_list(params);
      return "Related-" + asins.first + "-batch(" + asins.count + ")(31";
    }
    case Scenario::traffic_extend: {
      const AsinList asins = asin_list(params);
      return site + "-" + asins.first + "(" + asins.count + ")__";
    }
    case Scenario::product_research: return "Product-" + site + "-" + period_label(request.period);
    case Scenario::competitor_lookup:
      return "Competitor-" + site + "-" + period_label(request.period);
    case Scenario::market_research:
      return "Market-research-" + site + "-" + period_label(request.period);
    case Scenario::other: break;
  }
  // A scenario without a title of its own is named by its given text, which main_sheet_title still
  // cleans and shortens.
  return request.scenario_text;
}

}  // namespace

py::Object asins_parameter(const py::Dict& params) {
  return params.get("asins").or_else(params.get("asin"));
}

py::Str main_sheet_title(const TitleRequest& request) {
  return safe_sheet_title(raw_title(request));
}

py::Str keyword_conversion_rate_first_keyword(const py::Dict& params) {
  // An empty list is falsy and gives way to the next key, so a collection that gets past this
  // chain has an element unless it came from an unusual type.
  py::Object value = params.get("keywords")
                         .or_else(params.get("keywordList"))
                         .or_else(params.get("keyword"))
                         .or_else(params.get("q"))
                         .or_else(py::Str("keyword"));
  // A collection is reduced to its first element. For a set that is whichever one the iteration
  // yields first.
  if (value.is<py::List>() || value.is<py::Tuple>() || value.is_instance(py::class_of<py::Set>())) {
    py::Object first = py::Str("keyword");
    for (const py::Object& element : py::each(value)) {
      first = element;
      break;
    }
    value = first;
  }
  std::u32string first;
  for (const char32_t c : value.str()) {
    // A text may hold several keywords; what follows the first separator is dropped, so "red
    // shoes, hat" becomes "red shoes" once the blanks are joined below.
    if (KEYWORD_SEPARATORS.find(c) != std::u32string_view::npos) break;
    first.push_back(c);
  }
  const py::Str keyword = py::Str(" ").join(py::Str(first).split());
  // A text that starts with a separator or holds only blanks leaves nothing, and the placeholder
  // is used.
  return keyword.or_text("keyword");
}

py::Str safe_sheet_title(const py::Str& value) {
  std::u32string kept;
  for (const char32_t c : value) {
    // Forbidden characters go before the cut, so they use up none of the 31 places.
    if (FORBIDDEN_IN_TITLES.find(c) == std::u32string_view::npos) kept.push_back(c);
  }
  if (kept.empty()) return "seller-sprite";
  return py::Str(std::u32string_view(kept).substr(0, MOST_TITLE_CHARACTERS));
}

py::Str period_label(const py::Str& period) {
  if (period.empty() || period.is_one_of({"30d", "nearly", "latest30", "last30"})) {
    return "Last-30-days";
  }
  // A month such as "2024-05" becomes "202405".
  return period.replace("-", "");
}

std::int64_t column_width(const py::Str& title) {
  // The order of the groups matters: "ASIN链接" matches "链接" first and gets 38, not the 18 of
  // "ASIN".
  for (const WidthGroup& group : WIDTH_GROUPS) {
    for (const char* fragment : group.fragments) {
      if (fragment && title.contains(fragment)) return group.width;
    }
  }
  const auto characters = static_cast<std::int64_t>(title.size());
  // Two units per character and 4 to spare, kept within 12 and 22: 3 characters give 10, raised to
  // 12; 6 give 16; 10 give 24, lowered to 22.
  return std::clamp<std::int64_t>(2 * characters + 4, 12, 22);
}

}  // namespace kelvra::seller_sprite
