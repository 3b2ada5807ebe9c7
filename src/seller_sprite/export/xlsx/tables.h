// The fixed data of the workbook export: column widths, site clocks and the labels of service
// codes.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "extension/py.h"

namespace kelvra::seller_sprite {

// Widths in Excel character units, one per column of the scenario's main sheet. The fractions
// are the widths the official workbooks carry (whole numbers divided by 113).
// clang-format off
inline constexpr std::array<double, 28> KEYWORD_RESEARCH_COLUMN_WIDTHS{
    28, 13, 14, 13, 11, 14, 12, 13, 13, 13, 11, 13, 13, 11, 13, 11, 13, 13, 13, 13,
    12.6637168141593, 13.0530973451327, 18, 13, 13, 13, 74, 120};

inline constexpr std::array<double, 19> ABA_RESEARCH_COLUMN_WIDTHS{
    18.3362831858407, 17.3362831858407, 12, 9.15929203539823, 17.9115044247788, 15, 13, 15, 15,
    15, 13, 15, 15, 15, 13, 36, 25.6637168141593, 46, 120};

inline constexpr std::array<double, 56> ASSOCIATION_TRAFFIC_COLUMN_WIDTHS{
    14, 15, 15, 15, 15, 13, 35, 14, 13, 13, 19, 15, 10, 20, 13, 19, 10, 13, 13, 15, 11,
    13.353982300885, 11, 10, 13, 11, 13, 13, 13, 15, 13, 11, 11.0088495575221, 9, 11, 13, 18, 13,
    38, 12, 15, 13, 13, 10, 13, 13, 13.5132743362832, 13, 13, 13, 13, 13, 13, 13,
    13.5132743362832, 12.7610619469027};

inline constexpr std::array<double, 33> TRAFFIC_EXTEND_COLUMN_WIDTHS{
    26.5044247787611, 16.6725663716814, 13, 16.6725663716814, 16.6725663716814, 13, 13, 13, 13,
    16.1681415929204, 15.6725663716814, 13, 13, 13, 13, 13, 14.6725663716814, 13.8495575221239,
    13, 13, 18.6725663716814, 12.353982300885, 16.6725663716814, 13, 13, 13, 13, 13, 13, 13, 13,
    13, 118.353982300885};
// clang-format on

// The same, but for the two wide columns, which stand one column further left.
inline constexpr std::array<double, 33> KEYWORD_CONVERSION_RATE_COLUMN_WIDTHS = [] {
  std::array<double, 33> widths = TRAFFIC_EXTEND_COLUMN_WIDTHS;
  widths[8] = TRAFFIC_EXTEND_COLUMN_WIDTHS[9];
  widths[9] = TRAFFIC_EXTEND_COLUMN_WIDTHS[10];
  widths[10] = 13;
  return widths;
}();

inline constexpr std::array<double, 46> REAL_TIME_BIDDING_COLUMN_WIDTHS = [] {
  std::array<double, 46> widths{26, 16, 21, 13, 13, 13, 13};
  for (std::size_t column = 8; column <= 43; ++column) widths[column - 1] = 24;
  widths[43] = 15;
  widths[44] = 15;
  widths[45] = 38;
  return widths;
}();

struct Label {
  std::string_view code;
  std::string_view text;
};

// The one-character name of a site's country, written before its local time.
inline constexpr Label SITE_TIME_LABELS[] = {
    {"US", "美"}, {"JP", "日"}, {"DE", "德"}, {"UK", "英"}, {"FR", "法"},
    {"IT", "意"}, {"ES", "西"}, {"CA", "加"}, {"IN", "印"}, {"MX", "墨"},
};

// A site's zone, and the fixed offset that stands in where the zone database lacks it.
struct SiteZone {
  std::string_view site;
  std::string_view zone;
  int offset_minutes;
};

inline constexpr SiteZone SITE_TIMEZONES[] = {
    {"CN", "Asia/Shanghai", 8 * 60},
    {"US", "America/Los_Angeles", -7 * 60},
    {"JP", "Asia/Tokyo", 9 * 60},
    {"DE", "Europe/Berlin", 60},
    {"UK", "Europe/London", 0},
    {"FR", "Europe/Paris", 60},
    {"IT", "Europe/Rome", 60},
    {"ES", "Europe/Madrid", 60},
    {"CA", "America/Los_Angeles", -7 * 60},
    {"IN", "Asia/Kolkata", 5 * 60 + 30},
    {"MX", "America/Mexico_City", -6 * 60},
};

// The codes that the service sends, upper-case and camel-case alike, and what the workbook shows.
inline constexpr Label BADGE_LABELS[] = {
    {"NATURAL_SEARCHING", "自然搜索词"},
    {"naturalSearching", "自然搜索词"},
    {"AMAZON_CHOICE", "AC推荐词"},
    {"AMAZON_CHOICH", "AC推荐词"},  // a misspelling the service also sends
    {"amazonChoice", "AC推荐词"},
    {"EDITORIAL_RECOMMENDATIONS", "ER推荐词"},
    {"editorialRecommendations", "ER推荐词"},
    {"FOUR_STAR", "4星推荐词"},
    {"fourStar", "4星推荐词"},
    {"HIGHLY_RATED", "HR推荐词"},
    {"highlyRated", "HR推荐词"},
    {"SPONSOR_BRAND", "品牌广告词"},
    {"sponsorBrand", "品牌广告词"},
    {"SPONSOR_VIDEO", "视频广告词"},
    {"sponsorVideo", "视频广告词"},
    {"ADS", "SP广告词"},
    {"ads", "SP广告词"},
};

inline constexpr Label TRAFFIC_SOURCE_LABELS[] = {
    {"SEARCH", "自然搜索"},     {"search", "自然搜索"}, {"OFFICIAL", "亚马逊推荐"},
    {"official", "亚马逊推荐"}, {"AD", "PPC广告"},      {"ad", "PPC广告"},
};

inline constexpr Label TRAFFIC_KEYWORD_TYPE_LABELS[] = {
    {"PRIMARY", "主要流量词"},           {"primary", "主要流量词"},
    {"PRECISE", "精准流量词"},           {"precise", "精准流量词"},
    {"PRECISE_LONG_TAIL", "转化流失词"}, {"preciseLongTail", "转化流失词"},
};

inline constexpr Label CONVERSION_KEYWORD_TYPE_LABELS[] = {
    {"EXCELLENT", "转化优质词"}, {"excellent", "转化优质词"}, {"STABLE", "转化平稳词"},
    {"stable", "转化平稳词"},    {"LOST", "转化流失词"},      {"lost", "转化流失词"},
    {"INVALID", "无效曝光词"},   {"invalid", "无效曝光词"},
};

inline constexpr Label ASSOCIATION_RELATION_LABELS[] = {
    {"VAV", "看了又看"}, {"CSI", "相似产品"}, {"AVP", "看了还看"}, {"BAV", "看了却买"},
    {"MIB", "捆绑销售"}, {"FBT", "组合购买"}, {"MIE", "更多相关"}, {"BAB", "买了又买"},
    {"COB", "品牌推荐"}, {"SP", "商品广告"},  {"FSA", "四星产品"}, {"BCA", "品牌广告"},
};

// The tables as the module shows them: lists of widths, and dicts keyed by code.
py::List widths_list(std::span<const double> widths);
py::Dict labels_dict(std::span<const Label> labels);
py::Dict site_timezones_dict();

}  // namespace kelvra::seller_sprite
