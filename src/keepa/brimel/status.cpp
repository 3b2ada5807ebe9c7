/*
 * Derives single values from raw statistics fields: a summed price, a day range and several status
 * words. Unreadable prices or hours give None, while the status functions answer with a fallback
 * word. The lightning status rests on keepa_seconds_or_none, which turns both bounds into Unix
 * seconds comparable with the clock.
 */
#include "status.h"

#include "extension/clock.h"
#include "keepa/common/values.h"

namespace kelvra::keepa {

py::Object landed_price(const py::Object& price, const py::Object& shipping,
                        const Currency& currency) {
  const py::Object price_amount = format_money(price, currency);
  const py::Object shipping_amount = format_money(shipping, currency);
  // Shipping of 0 is a real amount and passes; a marker of -1 or -2 on either side makes the whole
  // result None.
  if (price_amount.is_none() || shipping_amount.is_none()) return py::None;
  const py::Object sum = py::add(price_amount, shipping_amount);
  if (currency.decimals == 0) return py::Int::of(sum);
  // Adding two rounded doubles can leave a binary remainder, so the sum is rounded again: 1999 and
  // 499 in USD give 19.99 + 4.99 = 24.98.
  return py::round(sum.to_double(), static_cast<int>(currency.decimals));
}

py::Str seller_status(const py::Object& seller_id) {
  const auto text_id = seller_id.try_as<py::Str>();
  if (seller_id.is_none() || (text_id && text_id->empty())) return "missing";
  // Comparing text forms lets the integer -1 and the string "-1" both give "special_-1". Values of
  // other types skip this and count as "seller".
  if (seller_id.is<py::Str>() || seller_id.is_int()) {
    const py::Str text = text_form(seller_id);
    if (text == py::Str("-1") || text == py::Str("-2")) return "special_" + text;
  }
  return "seller";
}

py::Object shipping_time_text(const py::Object& min_hours, const py::Object& max_hours) {
  const auto low = parse_number(min_hours);
  if (!low) return py::None;
  const auto high = parse_number(max_hours);
  if (!high) return py::None;
  return general_number(*low / 24) + "-" + general_number(*high / 24) + " days";
}

std::optional<py::Int> keepa_seconds_or_none(const py::Object& value, TimeConverters& converters) {
  if (!is_valid_keepa_time(value)) return py::None;
  const py::Object seconds = converters.unix_seconds(value);
  if (seconds.is_none()) return py::None;
  // None means no time, but any other non-number from the replaceable converter raises TypeError
  // here instead of reaching the comparisons.
  if (!seconds.is_number()) {
    throw py::Error(py::TypeError, "keepa_minutes_to_unix_seconds returned " + seconds.type_name() +
                                       ", not a number");
  }
  return py::Int::of(seconds);
}

py::Str lightning_status(const py::Object& start, const py::Object& end,
                         TimeConverters& converters) {
  const auto start_seconds = keepa_seconds_or_none(start, converters);
  const auto end_seconds = keepa_seconds_or_none(end, converters);
  const py::Object now = py::unix_time();
  if (!start_seconds) return "unknown";
  // Must precede the end_seconds check: with a valid start, an end of -1 means "upcoming" whether
  // or not it converts.
  if (equals_number(end, -1)) return "upcoming";
  if (!end_seconds) return "unknown";
  // Both bounds are inclusive.
  if (*start_seconds <= now && now <= *end_seconds) return "active";
  if (*end_seconds < now) return "past";
  return "upcoming";
}

py::Str data_freshness(const py::Dict& stats) {
  for (const char* key : {"buyBoxPrice", "buyBoxSellerId", "retrievedOfferCount"}) {
    // Tests that the key is present, not what it holds.
    if (stats.find(key)) return "available";
  }
  return "unverified";
}

}  // namespace kelvra::keepa
