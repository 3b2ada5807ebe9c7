#include "attributes.h"

#include "context.h"
#include "keepa/common/values.h"
#include "rows.h"

namespace kelvra::keepa {
namespace {

constexpr py::Import date_class{"datetime", "date"};

// A number above 0 divided by the unit, rounded to the digits; nothing otherwise.
void add_converted_size(py::Dict& row, const char* field, const char* suffix, double unit,
                        int digits) {
  const auto number = parse_number(row.get(field));
  if (!number || !(*number > 0)) return;
  row.set(py::Str(field) + suffix, py::round(*number / unit, digits));
}

// The image names of the product's image objects, then those of its legacy list.
std::vector<py::Str> image_urls(const py::Dict& row) {
  std::vector<py::Str> urls;
  if (const auto images = row.get("images").try_as<py::List>()) {
    for (const py::Object& image : *images) {
      const auto members = image.try_as<py::Dict>();
      if (!members) continue;
      for (const char* size : {"l", "m"}) {
        const auto name = members->get(size).try_as<py::Str>();
        if (name && !name->is_blank()) {
          append_unique(urls, image_url(*name));
          break;
        }
      }
    }
  }
  if (const auto legacy = row.get("imagesCSV").try_as<py::Str>()) {
    for (const py::Str& piece : legacy->split(",")) {
      const py::Str name = piece.strip();
      if (!name.empty()) append_unique(urls, image_url(name));
    }
  }
  return urls;
}

int digits_value(const py::Str& text, std::size_t from, std::size_t count) {
  int value = 0;
  for (std::size_t i = from; i < from + count; ++i) value = value * 10 + py::decimal_value(text[i]);
  return value;
}

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool is_real_date(int year, int month, int day) {
  constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  return day <= DAYS[month - 1] + (month == 2 && is_leap(year) ? 1 : 0);
}

}  // namespace

py::Str image_url(const py::Str& image_name) {
  if (image_name.starts_with("http://") || image_name.starts_with("https://")) return image_name;
  return text_form(IMAGE_BASE_URL.get()) + "/" + image_name.lstrip("/");
}

py::Object format_date_int(const py::Object& value) {
  const py::Str text = string_or_empty(value).strip();
  if (text.empty() || text == py::Str("-1") || text == py::Str("0")) return py::None;
  const std::size_t length = text.size();
  if ((length != 4 && length != 6 && length != 8) || !text.is_decimal()) return py::None;
  if (length == 4) return text;
  if (length == 6) return text.head(4) + "-" + text.slice(4);
  const int year = digits_value(text, 0, 4);
  const int month = digits_value(text, 4, 2);
  const int day = digits_value(text, 6, 2);
  if (!is_real_date(year, month, day)) return py::None;
  return date_class(year, month, day).call("isoformat");
}

py::Str pascal(const py::Str& text) {
  if (text.empty()) return text;
  return text.head(1).upper() + text.slice(1);
}

void add_money_field(py::Dict& row, const char* field, const Currency& currency) {
  const auto value = row.find(field);
  if (!value) return;
  row.set(py::Str(field) + "Amount", format_money(*value, currency));
  row.set(py::Str(field) + "Currency", currency.code);
}

void add_date_int_field(py::Dict& row, const char* field) {
  const py::Object formatted = format_date_int(row.get(field));
  if (!formatted.is_none()) row.set(py::Str(field) + "Formatted", formatted);
}

void add_dimension_field(py::Dict& row, const char* field) {
  add_converted_size(row, field, "Cm", 10, 2);
}

void add_weight_field(py::Dict& row, const char* field) {
  add_converted_size(row, field, "Kg", 1000, 4);
}

void add_joined_array_field(py::Dict& row, const char* field) {
  if (const auto values = row.get(field).try_as<py::List>()) {
    row.set(py::Str(field) + "Joined", joined_texts(*values));
  }
}

void add_fba_fee_fields(py::Dict& row, const Currency& currency) {
  const auto fees = row.get("fbaFees").try_as<py::Dict>();
  if (!fees) return;
  if (const auto fee = fees->find("pickAndPackFee")) {
    row.set("fbaPickAndPackFeeAmount", format_money(*fee, currency));
    row.set("fbaPickAndPackFeeCurrency", currency.code);
  }
  const py::Object updated = fees->get("lastUpdate");
  if (is_valid_keepa_time(updated)) {
    row.set("fbaFeesLastUpdateUtc", keepa_minutes_to_utc_iso(updated));
  }
}

void add_unit_count_fields(py::Dict& row) {
  const auto counts = row.get("unitCount").try_as<py::Dict>();
  if (!counts) return;
  for (const auto& [key, value] : *counts) row.set("unitCount" + pascal(text_form(key)), value);
}

void add_images_fields(py::Dict& row) {
  const std::vector<py::Str> urls = image_urls(row);
  if (urls.empty()) return;
  row.set("imagesCount", urls.size());
  row.set("mainImageUrl", urls.front());
  row.set("imageUrls", urls);
  row.set("imageUrlsJoined", py::Str("\n").join(urls));
}

void add_category_fields(py::Dict& row) {
  const auto tree = row.get("categoryTree").try_as<py::List>();
  if (!tree) return;
  std::vector<py::Str> names;
  std::vector<py::Str> ids;
  for (const py::Object& node : *tree) {
    const auto members = node.try_as<py::Dict>();
    if (!members) continue;
    const py::Object name = members->get("name");
    if (!name.is_none()) names.push_back(text_form(name));
    const py::Object id = members->get("catId");
    if (!id.is_none()) ids.push_back(text_form(id));
  }
  if (!names.empty()) row.set("categoryPathName", py::Str(" > ").join(names));
  if (!ids.empty()) row.set("categoryPathId", py::Str(" > ").join(ids));
}

void add_variation_summary(py::Dict& row) {
  const auto variations = row.get("variations").try_as<py::List>();
  if (!variations) return;
  std::vector<py::Str> asins;
  for (const py::Object& variation : *variations) {
    const auto members = variation.try_as<py::Dict>();
    if (!members) continue;
    const py::Object asin = members->get("asin");
    if (asin.truthy()) asins.push_back(text_form(asin));
  }
  row.set("variationCount", variations->size());
  row.set("variationAsins", asins);
  row.set("variationAsinsJoined", py::Str(", ").join(asins));
}

}  // namespace kelvra::keepa
