/*
 * Renders values read from rows, whatever their Python type, as the text of one cell. is_blank
 * separates a missing value from a zero, so a bid or metric of 0 is shown while None and the empty
 * text become "-" or nothing. The bid, metric and share texts all take their decimals from fixed,
 * and the list texts differ in how they treat dicts and elements without a text. Nothing is kept
 * between calls; the site zones are read from the module's SITE_TIMEZONES whenever a zone is asked
 * for.
 */
#include "texts.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kelvra::seller_sprite {
namespace {

constexpr py::Global SITE_TIMEZONES{"SITE_TIMEZONES"};
constexpr py::Import ZoneInfo{"zoneinfo", "ZoneInfo"};
constexpr py::Import ZoneInfoNotFoundError{"zoneinfo", "ZoneInfoNotFoundError"};

// `prefix` is the start of a row key, completed by the suffix given to aba_period_lines; `label`
// is what the cell shows for that period.
struct Period {
  const char* label;
  const char* prefix;
};
constexpr Period PERIODS[] = {{"上周", "w1"}, {"4周前", "w4"}, {"12周前", "w12"}};

py::Str joined(const std::vector<py::Str>& parts, const char* separator) {
  return py::Str(separator).join(parts);
}

// The first truthy entry of a dict under these keys, or None.
py::Object first_truthy(const py::Object& dict, std::initializer_list<const char*> keys) {
  // Truthiness is stricter than is_blank: an entry of 0, False or an empty list is passed over
  // too, and the next key gets its turn.
  for (const char* key : keys) {
    if (const py::Object entry = dict.get(key); entry.truthy()) return entry;
  }
  return py::None;
}

// The "asin" texts of the dicts among the elements, in order.
py::Str asins_of(const py::List& items, std::size_t most, const char* separator) {
  std::vector<py::Str> asins;
  std::size_t index = 0;
  for (const py::Object& item : items) {
    // `most` limits the elements looked at, not the texts found. With 3, a list of dict, None,
    // dict, dict never reaches its fourth element.
    if (index++ == most) break;
    if (!item.is<py::Dict>()) continue;
    if (const py::Object asin = item.get("asin"); asin.truthy()) asins.push_back(asin.str());
  }
  return joined(asins, separator);
}

// The length of a `<br\s*/?>` tag, in any case, that starts at `at`; 0 where none does.
std::size_t line_break_tag_at(std::u32string_view text, std::size_t at) {
  // Setting bit 0x20 lowers an ASCII letter: 'B' is 0x42 and becomes 0x62, 'b'. No other character
  // turns into 'b' or 'r' this way except their own capitals.
  const auto is = [&](char32_t lower) { return at < text.size() && (text[at] | 0x20) == lower; };
  const std::size_t start = at;
  // This read has no bounds test, so `at` must lie inside the text, as the loop of seller_address
  // ensures.
  if (text[at] != U'<') return 0;
  ++at;
  if (!is(U'b')) return 0;
  ++at;
  if (!is(U'r')) return 0;
  ++at;
  while (at < text.size() && py::is_space(text[at])) ++at;
  if (at < text.size() && text[at] == U'/') ++at;
  if (at == text.size() || text[at] != U'>') return 0;
  // For "<br />" at 0, `at` has stopped on the '>' at 5, which gives a length of 6.
  return at + 1 - start;
}

}  // namespace

bool is_blank(const py::Object& value) {
  if (value.is_none()) return true;
  if (const auto text = value.try_as<py::Str>()) return text->empty();
  // None of these types equals a text, so they are settled without a Python comparison. An empty
  // list or dict therefore counts as not blank, and so does 0.
  if (value.is_number() || value.is_bool() || value.is<py::Dict>() || value.is<py::List>()) {
    return false;
  }
  return value == py::Str();
}

py::Dict keyed_row(const py::Object& row) {
  if (const auto dict = row.try_as<py::Dict>()) return *dict;
  throw py::Error(py::AttributeError,
                  py::format("'{}' object has no attribute 'get'", row.type_name()));
}

bool is_number(const py::Object& value) {
  if (value.is_float() || value.is_bool()) return true;
  // Only TypeError and ValueError mean "no number"; another exception goes on to the caller.
  const auto converted =
      py::caught([&] { return value.to_double(); }, py::TypeError, py::ValueError);
  return converted.ok();
}

// The largest double has 309 digits before the point. With a sign and the point that leaves 41
// places of the buffer for decimals, so `digits` must not exceed 41.
py::Str fixed(double number, int digits) {
  if (!std::isfinite(number)) return py::format("{:.{}f}", number, digits);
  // Unlike printf, to_chars ignores the process's locale, which may put a comma in the decimals.
  std::array<char, 352> buffer;  // the longest double in fixed notation, with its decimals
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number,
                                     std::chars_format::fixed, digits);
  return py::Str(std::string_view(buffer.data(), written.ptr));
}

py::Str seller_address(const py::Object& value) {
  if (is_blank(value)) return "";
  // `" ".join(re.sub(r"<br\s*/?>", " ", text, flags=re.I).split())`: a tag is one more blank.
  const std::u32string text = value.str().code_points();
  std::u32string words;
  words.reserve(text.size());
  bool blank = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t tag = line_break_tag_at(text, at);
    const bool space = tag > 0 || py::is_space(text[at]);
    if (!space) {
      // The space is written when the next word begins, not when a blank is met. Runs of blanks
      // and tags thus shrink to one space, and leading or trailing ones leave none: " A<br/> B "
      // becomes "A B".
      if (blank && !words.empty()) words += U' ';
      words += text[at];
    }
    blank = space;
    at += tag > 0 ? tag : 1;
  }
  return py::Str(words);
}

py::Str bid_range(const py::Dict& row, const py::Str& site, bool spaced) {
  const py::Object low = row.get("bidMin");
  const py::Object high = row.get("bidMax");
  // One missing bound hides the whole range. A bound of 0 is not missing and shows as 0.00.
  if (is_blank(low) || is_blank(high)) return "-";
  const py::Str currency = currency_label(site).str();
  return currency + fixed(low.to_double(), 2) + (spaced ? " - " : "-") + currency +
         fixed(high.to_double(), 2);
}

py::Str aba_metric_text(const py::Object& value, MetricKind kind) {
  if (is_blank(value)) return "-";
  const double number = value.to_double();
  // The number is taken as a percentage already, without a factor of 100: 12.5 gives "+12.50%", 0
  // gives "0.00%", and a negative number brings its own sign.
  if (kind == MetricKind::percentage) {
    return py::Str(number > 0 ? "+" : "") + fixed(number, 2) + "%";
  }
  const py::Int whole = py::Int::of(number);  // OverflowError for inf, ValueError for nan
  // The sign is decided on the converted whole number, and a rank never gets a plus: 1234 is
  // "1,234" as a rank and "+1,234" as a signed count.
  const bool plus = kind == MetricKind::signed_count && whole > py::Object(0);
  return py::Str(plus ? "+" : "") + py::format("{:,}", whole);
}

py::Str aba_period_lines(const py::Dict& row, const char* suffix, MetricKind kind) {
  std::vector<py::Str> lines;
  for (const Period& period : PERIODS) {
    // A period without an entry still gets its line, ending in "-", so the cell has three lines
    // whatever the row holds.
    const py::Object entry = row.get(py::Str(period.prefix) + suffix);
    lines.push_back(py::Str(period.label) + ": " + aba_metric_text(entry, kind));
  }
  return joined(lines, "\n");
}

py::Str aba_share_lines(const py::Object& value, const py::Str& field) {
  const std::optional<py::List> entries = value.try_as<py::List>();
  const bool conversion = field == py::Str("conversionRate");
  std::vector<py::Str> lines;
  double total = 0;
  // The three TOP lines appear even for a short list or a value that is no list; a position
  // without a dict reads as an empty one and shows 0.00%.
  for (std::size_t position = 1; position <= 3; ++position) {
    py::Object entry = py::Dict();
    if (entries && entries->size() >= position) {
      if (py::Object item = (*entries)[position - 1]; item.is<py::Dict>()) entry = item;
    }
    py::Object reading = entry.get(field);
    // The second key stands in for a blank reading alone; a conversionRate of 0 is kept.
    if (conversion && is_blank(reading)) reading = entry.get("conversionShareRate");
    double share = 0;
    if (reading.truthy()) {
      const auto converted =
          py::caught([&] { return reading.to_double(); }, py::TypeError, py::ValueError);
      // A reading that cannot be converted counts as 0, so one bad entry does not stop the export.
      share = converted.value_or(0.0);
    }
    // The total adds the unrounded shares and may differ from the sum of the lines: three shares
    // of 0.004 show as 0.00% each, with a total of 0.01%.
    total += share;
    lines.push_back(py::format("TOP{}: ", position) + fixed(share, 2) + "%");
  }
  lines.push_back("合计: " + fixed(total, 2) + "%");
  return joined(lines, "\n");
}

py::Str aba_top_asins(const py::Object& value) {
  const auto items = value.try_as<py::List>();
  return items ? asins_of(*items, 3, "、") : py::Str();
}

py::Str asin_list(const py::Object& value) {
  const auto items = value.try_as<py::List>();
  return items ? asins_of(*items, py::Str::END, ",") : py::Str();
}

py::Str aba_list_text(const py::Object& value, const py::Str& separator) {
  if (is_blank(value)) return "";
  const auto items = value.try_as<py::List>();
  if (!items) return value.str();
  std::vector<py::Str> parts;
  for (const py::Object& item : *items) {
    py::Object shown = item;
    if (item.is<py::Dict>()) {
      shown = first_truthy(item, {"label", "name", "brand", "value"});
      // With no truthy entry, "value" is read once more so that a zero survives: {"name": "",
      // "value": 0} gives "0".
      if (shown.is_none()) shown = item.get("value");
    }
    if (!is_blank(shown)) parts.push_back(shown.str());
  }
  return separator.join(parts);
}

py::Str list_join(const py::Object& value) {
  const auto items = value.try_as<py::List>();
  if (!items) return is_blank(value) ? py::Str() : value.str();
  std::vector<py::Str> parts;
  for (const py::Object& item : *items) {
    if (item.is_none()) continue;
    py::Str part;
    if (const auto text = item.try_as<py::Str>()) {
      part = *text;
    } else if (item.is<py::Dict>()) {
      const py::Object shown = first_truthy(item, {"label", "name", "code", "value"});
      // A dict without a truthy entry is shown as JSON here, where aba_list_text would leave it
      // out or show its "value".
      part = shown.is_none() ? json::dump(item) : shown.str();
    } else {
      part = item.str();
    }
    if (!part.empty()) parts.push_back(part);
  }
  return joined(parts, "/");
}

py::Str enum_list_join(const py::Object& value, const py::Dict& labels) {
  if (is_blank(value)) return "";
  // A single value is handled as a list of one.
  const py::List items = value.is<py::List>() ? value.as<py::List>() : py::List{value};
  std::vector<py::Str> parts;
  for (const py::Object& item : items) {
    const py::Str key = item.str();
    // A code without a label is shown as it came, and repeats are kept: with the badge labels,
    // "ADS", "ads", "X" give "SP广告词/SP广告词/X".
    const py::Object part = labels.find(key).value_or(key);
    if (part.truthy()) parts.push_back(part.str());
  }
  return joined(parts, "/");
}

py::Object timezone_for_site(const py::Str& site) {
  const py::Dict zones = SITE_TIMEZONES.get().as<py::Dict>();
  // The fallback is evaluated even when the site is found, so the table must hold "CN" for every
  // call.
  const py::Tuple entry = zones.find(site.upper()).value_or(zones.at("CN")).as<py::Tuple>();
  // entry[0] is the zone's name and entry[1] the fixed offset, used when the zone database lacks
  // that name.
  const auto zone = py::caught([&] { return ZoneInfo(entry[0]); }, ZoneInfoNotFoundError);
  return zone.ok() ? zone.value() : entry[1];
}

}  // namespace kelvra::seller_sprite
