// What the rows of one product export share: the detail currency and the conversions already
// made. Histories repeat their times and prices, so each distinct value is converted once.
#pragma once

#include "extension/py.h"
#include "int_table.h"
#include "keepa/common/keepa_time.h"
#include "keepa/common/money.h"

namespace kelvra::keepa {

inline constexpr py::Global CurrencyConfig{"CurrencyConfig"};
inline constexpr py::Global DOMAIN_CURRENCY{"DOMAIN_CURRENCY"};
inline constexpr py::Global SITE_DOMAIN{"SITE_DOMAIN"};
inline constexpr py::Global IMAGE_BASE_URL{"IMAGE_BASE_URL"};
inline constexpr py::Global KEEPA_TIME_OFFSET_MINUTES{"KEEPA_TIME_OFFSET_MINUTES"};

// The currency of a site, or of a domain id that reads as a number.
Currency currency_for(const py::Str& site, const py::Object& domain_id);

// A product's own domainId, or None where it is INF or NaN, which name no domain: a damaged product
// then takes the site's currency rather than failing the export.
py::Object product_domain(const py::Dict& product);

class Conversions {
 public:
  explicit Conversions(Currency currency) : currency_(std::move(currency)) {}
  // A caller's CurrencyConfig, read when money is first formatted, so a sheet without amounts
  // never looks at it.
  explicit Conversions(py::Object record) : record_(std::move(record)) {}

  const Currency& currency();

  // The three columns of a valid Keepa time; returns whether the time was valid.
  bool add_time(py::Dict& row, const TimeColumns& columns, const py::Object& time);
  // The columns of a valid Keepa time; null for any other value. They hold until the next call.
  const ConvertedTime* converted_time(const py::Object& time) {
    if (const auto minutes = IntTable<ConvertedTime>::key_of(time)) {
      if (const ConvertedTime* known = small_times_.find(*minutes)) return known;
    }
    return converted_first(time);
  }
  // The amount of a money value in the export's currency.
  py::Object money(const py::Object& value);

 private:
  py::Object record_;
  std::optional<Currency> currency_;
  TimeConverters converters_;
  // Keepa sends its times as ints, nearly always; those of 64 bits are kept by value. Other times
  // are kept by type, since 5, 5.0 and "5" are distinct keys to the converters, each as a tuple
  // of the three columns, or None when it is no valid time.
  IntTable<ConvertedTime> small_times_;
  py::Dict int_times_;
  py::Dict float_times_;
  py::Dict text_times_;
  py::Dict int_amounts_;
  py::Dict float_amounts_;
  py::Dict text_amounts_;

  // The columns of the last time of another kind than an int of 64 bits.
  ConvertedTime other_time_;

  const ConvertedTime* converted_first(const py::Object& time);
  const ConvertedTime* converted_in_dicts(const py::Object& time);
  py::Dict* amounts_of(const py::Object& value);
};

}  // namespace kelvra::keepa
