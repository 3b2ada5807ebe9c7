/*
 * Turns raw row values into the texts shown in cells. The link builders share amazon_domain, which
 * picks the host from an ordered table, and the time formatters differ in zone and pattern. Blank
 * input gives an empty text in the time, percentage and nation formatters, while a missing rank
 * position gets a wording of its own.
 */
#include "links.h"

#include <array>
#include <string_view>

#include "extension/clock.h"

#include "texts.h"

namespace kelvra::seller_sprite {
namespace {

constexpr py::Global SITE_TIME_LABELS{"SITE_TIME_LABELS"};
constexpr py::Import datetime{"datetime", "datetime"};
constexpr py::Regex DATE_AND_TIME{R"((\d{4})[-/](\d{2})[-/](\d{2})[ ]+(\d{2}):(\d{2}):(\d{2}))"};

constexpr const char* US_HOST = "www.amazon.com";

struct Storefront {
  std::string_view station;
  std::array<std::int64_t, 2> markets;  // 0 where there is no second one
  const char* host;
};

// Tried in this order: the first line whose station or market matches wins.
constexpr Storefront STOREFRONTS[] = {
    {"JAPAN", {6, 0}, "www.amazon.co.jp"},
    {"GERMANY", {4, 0}, "www.amazon.de"},
    {"UNITED_KINGDOM", {3, 0}, "www.amazon.co.uk"},
    {"CANADA", {7, 0}, "www.amazon.ca"},
    {"FRANCE", {5, 0}, "www.amazon.fr"},
    {"ITALY", {8, 35691}, "www.amazon.it"},
    {"SPAIN", {9, 44551}, "www.amazon.es"},
    {"INDIA", {10, 44571}, "www.amazon.in"},
    {"MEXICO", {11, 771770}, "www.amazon.com.mx"},
};

struct Category {
  const char* label;
  const char* slug;
};
constexpr Category US_BESTSELLER_SLUGS[] = {
    {"Beauty & Personal Care", "beauty"},    {"Clothing, Shoes & Jewelry", "fashion"},
    {"Health & Household", "hpc"},           {"Home & Kitchen", "home-garden"},
    {"Patio, Lawn & Garden", "lawn-garden"},
};

// A market number equal to a listed one; texts of digits are no market numbers.
bool same_market(const py::Object& market, std::int64_t listed) {
  // Zero marks an empty place in the table. Without this test, a row whose market is 0 would match
  // the first storefront that has no second market, which is Japan.
  if (listed == 0 || !market.is_number()) return false;
  return market == py::Object(listed);
}

// `datetime.fromtimestamp(float(milliseconds) / 1000, zone).strftime(pattern)`.
py::Str moment(const py::Object& milliseconds, const py::Object& zone, const char* pattern) {
  const py::DateTime instant(datetime.call("fromtimestamp", milliseconds.to_double() / 1000, zone));
  // Formats the wall time directly where there is one, and otherwise leaves the formatting to the
  // DateTime itself.
  const auto wall = instant.wall_time();
  return wall ? wall->format(pattern) : instant.format(pattern);
}

// The same in UTC, which needs the interpreter only for what it refuses or writes unpadded.
py::Str utc_moment(const py::Object& milliseconds, const char* pattern) {
  const double seconds = milliseconds.to_double() / 1000;
  if (const auto wall = py::utc_wall_time(seconds)) return wall->format(pattern);
  return py::DateTime(datetime.call("fromtimestamp", seconds, py::utc_zone())).format(pattern);
}

// `re.fullmatch(r"\d{12,13}", text)`: `\d` is any decimal digit, as in "１２".
bool is_milliseconds(const py::Str& text) {
  // A 10-digit count of seconds does not pass, so real_time_bidding_query_time returns it as plain
  // text.
  return (text.size() == 12 || text.size() == 13) && text.is_decimal();
}

}  // namespace

// Station and market are tested together, line by line, so the table's order settles a conflict:
// station "FRANCE" with market 4 gives the German host, since that line comes first. The station
// is compared in upper case.
py::Str amazon_domain(const py::Dict& row) {
  const py::Str station = row.get("station").text().upper();
  const py::Object market = row.get("marketId");
  for (const Storefront& storefront : STOREFRONTS) {
    if (station == py::Str(storefront.station) || same_market(market, storefront.markets[0]) ||
        same_market(market, storefront.markets[1])) {
      return storefront.host;
    }
  }
  return US_HOST;
}

// A value that already starts with "http" is returned as it is. Otherwise it is taken for the
// ASIN, with the row's own "asin" to fall back on; with neither, the text is empty rather than a
// link to nowhere.
py::Str amazon_product_url(const py::Object& value, const py::Dict& row) {
  const py::Str given = value.text();
  if (given.starts_with("http")) return given;
  const py::Object asin = value.or_else(row.get("asin"));
  if (!asin.truthy()) return "";
  return "https://" + amazon_domain(row) + "/dp/" + asin.str();
}

py::Str amazon_seller_url(const py::Object& value, const py::Dict& row) {
  if (!value.truthy()) return "";
  return "https://" + amazon_domain(row) + "/gp/help/seller/at-a-glance.html?seller=" + value.str();
}

py::Str amazon_bestseller_url(const py::Dict& row) {
  const py::Str host = amazon_domain(row);
  const py::Str label = row.get("bsrLabel").text();
  py::Object slug = py::None;
  // The word slugs are used for the US host alone. On other hosts, or when the label matches none
  // of them exactly, "bsrId" takes the slug's place, and without one there is no link.
  if (host == py::Str(US_HOST)) {
    for (const Category& category : US_BESTSELLER_SLUGS) {
      if (label == py::Str(category.label)) slug = py::Str(category.slug);
    }
  }
  if (slug.is_none()) slug = row.get("bsrId");
  if (!slug.truthy()) return "";
  return "https://" + host + "/gp/bestsellers/" + slug.str();
}

// The text {"a": 1, "b": 2} becomes the lines "a:1" and "b:2". Text that does not parse comes back
// untouched, but text that parses to something else, such as [1, 2], comes back as the parsed
// list.
py::Object json_object_lines(const py::Object& value) {
  if (is_blank(value)) return py::Str();
  py::Object parsed = value;
  if (value.is<py::Str>()) {
    const auto decoded = py::caught([&] { return json::parse(value); }, json::DecodeError);
    if (!decoded.ok()) return value;
    parsed = decoded.value();
  }
  const auto object = parsed.try_as<py::Dict>();
  if (!object) return parsed;
  std::vector<py::Str> lines;
  for (const auto& [key, entry] : *object) lines.push_back(key.str() + ":" + entry.str());
  return py::Str("\n").join(lines);
}

py::Str departments_join(const py::Object& value) {
  const auto items = value.try_as<py::List>();
  if (!items) return "";
  std::vector<py::Str> labels;
  for (const py::Object& item : *items) {
    // Items that are no dict, or whose label is empty, are left out, so the joined text has no
    // empty piece between two "&".
    if (!item.is<py::Dict>()) continue;
    if (const py::Object label = item.get("label"); label.truthy()) labels.push_back(label.str());
  }
  return py::Str("&").join(labels);
}

py::Str percentage(const py::Object& value) {
  if (is_blank(value)) return "";
  // Expects a fraction and gives a text, not a number: 0.1234 becomes "12.34%".
  return fixed(value.to_double() * 100, 2) + "%";
}

// Gives the UTC day, which near midnight can differ from the day at the storefront.
py::Str date_millis(const py::Object& value) {
  if (is_blank(value)) return "";
  return utc_moment(value, "%Y-%m-%d");
}

// Three kinds of input are told apart: a count of milliseconds is shown in China time, a date with
// a time is rewritten with slashes, and anything else comes back stripped but otherwise unchanged.
py::Str real_time_bidding_query_time(const py::Object& value) {
  if (is_blank(value)) return "";
  const py::Str text = value.str().strip();
  if (is_milliseconds(text)) {
    return moment(text, timezone_for_site("CN"), "%Y/%m/%d %H:%M:%S");
  }
  // Only the markers go; the clock digits are kept without a shift between zones, so "03:04:05Z"
  // reads 03:04:05.
  const py::Str plain = text.replace("T", " ").replace("Z", "");
  if (const auto match = DATE_AND_TIME.match(plain)) {
    return py::format("{}/{}/{} {}:{}:{}", match->text(1), match->text(2), match->text(3),
                      match->text(4), match->text(5), match->text(6));
  }
  return text;
}

// Gives two lines, the China time and then the site's own. The label is looked up by the
// upper-case code, and a site without a label shows that code instead.
py::Str keyword_reverse_updated_time(const py::Object& value, const py::Str& site) {
  if (is_blank(value)) return "";
  const py::Str code = site.upper();
  const py::Str china = moment(value, timezone_for_site("CN"), "%m.%d %H:%M");
  const py::Str local = moment(value, timezone_for_site(site), "%m.%d %H:%M");
  const py::Object label = SITE_TIME_LABELS.get().as<py::Dict>().find(code).value_or(code);
  return "中" + china + "\n" + label.str() + local;
}

// The page is required, and the place within it needs both index and size. Page 2, index 5 and
// size 60 give "第2页,5/60"; without the size it is "第2页".
py::Str rank_page(const py::Object& value) {
  if (!value.is<py::Dict>()) return "";
  const py::Object page = value.get("page");
  const py::Object index = value.get("index");
  const py::Object size = value.get("pageSize");
  if (is_blank(page)) return "";
  if (is_blank(index) || is_blank(size)) return "第" + page.str() + "页";
  return "第" + page.str() + "页," + index.str() + "/" + size.str();
}

// Takes either the rank's dict or the bare position. A position that is there is returned as it
// came, so a number can still be formatted as one; a blank one becomes the text for no rank in the
// first three pages.
py::Object rank_position(const py::Object& value) {
  const py::Object position = value.is<py::Dict>() ? value.get("position") : value;
  if (is_blank(position)) return py::Str("前3页无排名");
  return position;
}

py::Str seller_nation(const py::Object& value) {
  if (is_blank(value)) return "";
  const py::Str text = value.str();
  // Only the exact text "HK" is rewritten; other codes pass unchanged.
  return text == py::Str("HK") ? py::Str("CN(HK)") : text;
}

}  // namespace kelvra::seller_sprite
