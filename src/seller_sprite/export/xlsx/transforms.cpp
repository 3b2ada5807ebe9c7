#include "transforms.h"

#include <string_view>

#include "links.h"
#include "texts.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Global BADGE_LABELS{"BADGE_LABELS"};
constexpr py::Global TRAFFIC_SOURCE_LABELS{"TRAFFIC_SOURCE_LABELS"};
constexpr py::Global TRAFFIC_KEYWORD_TYPE_LABELS{"TRAFFIC_KEYWORD_TYPE_LABELS"};
constexpr py::Global CONVERSION_KEYWORD_TYPE_LABELS{"CONVERSION_KEYWORD_TYPE_LABELS"};
constexpr py::Global ASSOCIATION_RELATION_LABELS{"ASSOCIATION_RELATION_LABELS"};

struct Name {
  std::string_view name;
  Transform transform;
};

// The names that the column definitions use, exactly as they write them.
constexpr Name NAMES[] = {
    {"emptyIfNegative", Transform::empty_if_negative},
    {"jsonObjectLines", Transform::json_object_lines},
    {"amazonProductUrl", Transform::amazon_product_url},
    {"amazonSellerUrl", Transform::amazon_seller_url},
    {"badgeFlag", Transform::badge_flag},
    {"amazonChoiceKeyword", Transform::amazon_choice_keyword},
    {"booleanY", Transform::boolean_y},
    {"departmentsJoin", Transform::departments_join},
    {"percentage", Transform::percentage},
    {"percentSuffix", Transform::percent_suffix},
    {"dateMillis", Transform::date_millis},
    {"keywordReverseUpdatedTime", Transform::keyword_reverse_updated_time},
    {"realTimeBiddingQueryTime", Transform::real_time_bidding_query_time},
    {"rankPosition", Transform::rank_position},
    {"rankPage", Transform::rank_page},
    {"divide10", Transform::divide10},
    {"divide10Text", Transform::divide10_text},
    {"divide100", Transform::divide100},
    {"sellerNation", Transform::seller_nation},
    {"sellerAddress", Transform::seller_address},
    {"currency", Transform::currency},
    {"yen", Transform::yen},
    {"bidRange", Transform::bid_range},
    {"abaBidRange", Transform::aba_bid_range},
    {"abaHistoricalRanks", Transform::aba_historical_ranks},
    {"abaRankGrowthValues", Transform::aba_rank_growth_values},
    {"abaRankGrowthRates", Transform::aba_rank_growth_rates},
    {"abaClickShares", Transform::aba_click_shares},
    {"abaConversionShares", Transform::aba_conversion_shares},
    {"abaTopAsins", Transform::aba_top_asins},
    {"abaBrands", Transform::aba_brands},
    {"abaDepartments", Transform::aba_departments},
    {"asinList", Transform::asin_list},
    {"listLength", Transform::list_length},
    {"listJoin", Transform::list_join},
    {"badgeLabels", Transform::badge_labels},
    {"trafficSourceLabels", Transform::traffic_source_labels},
    {"trafficKeywordTypeLabels", Transform::traffic_keyword_type_labels},
    {"conversionKeywordTypeLabels", Transform::conversion_keyword_type_labels},
    {"relationLabels", Transform::relation_labels},
};
static_assert(std::size(NAMES) == 40);

py::Str amount(const py::Object& value, const py::Str& site) {
  if (is_blank(value)) return "";
  return currency_label(site).str() + fixed(value.to_double(), 2);
}

py::Object divided(const py::Object& value, double divisor) {
  if (is_blank(value)) return py::Str();
  return value.to_double() / divisor;
}

py::Str labels(const py::Object& value, const py::Global& table) {
  return enum_list_join(value, table.get().as<py::Dict>());
}

}  // namespace

Transform transform_named(const std::optional<py::Str>& name) {
  if (!name || name->empty()) return Transform::none;
  for (const Name& entry : NAMES) {
    if (*name == py::Str(entry.name)) return entry.transform;
  }
  return Transform::none;
}

py::Object apply_transform(const py::Object& value, Transform transform, const py::Dict& row,
                           const py::Str& site) {
  switch (transform) {
    case Transform::none: return value;
    case Transform::empty_if_negative:
      return is_number(value) && value.to_double() < 0 ? py::Str() : value;
    case Transform::json_object_lines: return json_object_lines(value);
    case Transform::amazon_product_url: return amazon_product_url(value, row);
    case Transform::amazon_seller_url: return amazon_seller_url(value, row);
    case Transform::badge_flag: return py::Str(is_blank(value) ? "" : "Y");
    case Transform::amazon_choice_keyword: return py::Str(is_blank(value) ? "" : "Amazon's Choice");
    case Transform::boolean_y: return py::Str(value.truthy() ? "Y" : "");
    case Transform::departments_join: return departments_join(value);
    case Transform::percentage: return percentage(value);
    case Transform::percent_suffix: return is_blank(value) ? py::Str() : value.str() + "%";
    case Transform::date_millis: return date_millis(value);
    case Transform::keyword_reverse_updated_time: return keyword_reverse_updated_time(value, site);
    case Transform::real_time_bidding_query_time: return real_time_bidding_query_time(value);
    case Transform::rank_position: return rank_position(value);
    case Transform::rank_page: return rank_page(value);
    case Transform::divide10: return divided(value, 10);
    case Transform::divide10_text:
      return is_blank(value) ? py::Str() : fixed(value.to_double() / 10, 1);
    case Transform::divide100: return divided(value, 100);
    case Transform::seller_nation: return seller_nation(value);
    case Transform::seller_address: return seller_address(value);
    case Transform::currency:
    case Transform::yen: return amount(value, site);
    case Transform::bid_range: return bid_range(row, site, false);
    case Transform::aba_bid_range: return bid_range(row, site, true);
    case Transform::aba_historical_ranks:
      return aba_period_lines(row, "SearchRank", MetricKind::rank);
    case Transform::aba_rank_growth_values:
      return aba_period_lines(row, "RankGrowthValue", MetricKind::signed_count);
    case Transform::aba_rank_growth_rates:
      return aba_period_lines(row, "RankGrowthRate", MetricKind::percentage);
    case Transform::aba_click_shares: return aba_share_lines(value, "clickRate");
    case Transform::aba_conversion_shares: return aba_share_lines(value, "conversionRate");
    case Transform::aba_top_asins: return aba_top_asins(value);
    case Transform::aba_brands: return aba_list_text(value, "、");
    case Transform::aba_departments: return aba_list_text(value, "; ");
    case Transform::asin_list: return asin_list(value);
    case Transform::list_length: return value.is<py::List>() ? value.size() : std::size_t{0};
    case Transform::list_join: return list_join(value);
    case Transform::badge_labels: return labels(value, BADGE_LABELS);
    case Transform::traffic_source_labels: return labels(value, TRAFFIC_SOURCE_LABELS);
    case Transform::traffic_keyword_type_labels: return labels(value, TRAFFIC_KEYWORD_TYPE_LABELS);
    case Transform::conversion_keyword_type_labels:
      return labels(value, CONVERSION_KEYWORD_TYPE_LABELS);
    case Transform::relation_labels: return labels(value, ASSOCIATION_RELATION_LABELS);
  }
  return value;
}

}  // namespace kelvra::seller_sprite
