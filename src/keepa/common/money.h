// Money in major units, and the currency of a Keepa domain.
//
// Keepa gives an amount in the currency's minor unit: 1999 is 19.99 USD, and 1999 JPY is 1999.
#pragma once

#include "extension/py.h"

namespace kelvra::keepa {

// What a CurrencyConfig record holds.
struct Currency {
  py::Str code;
  std::int64_t decimals;

  static Currency of(const py::Object& record);  // reads `code` and `decimals`
};

inline constexpr const char* DEFAULT_CURRENCY_CODE = "USD";
inline constexpr std::int64_t DEFAULT_CURRENCY_DECIMALS = 2;
inline constexpr std::int64_t DEFAULT_DOMAIN = 1;

// The amount in major units: an int for a currency without decimals, otherwise a float rounded
// to the currency's decimals as Python's round() does. None for a marker or an unreadable value.
py::Object format_money(const py::Object& value, const Currency& currency);
// The two halves of format_money: the number of a money value, None for a marker or an
// unreadable value; and the amount of such a number.
std::optional<double> money_number(const py::Object& value);
py::Object major_units(double minor_units, const Currency& currency);

// Money columns: `<prefix>Raw` with the value as given, `<prefix>` with the amount and
// `<prefix>Currency` with the code.
struct MoneyColumns {
  const char* raw;
  const char* amount;
  const char* currency;
};
void add_money_columns(py::Dict& row, const MoneyColumns& columns, const py::Object& value,
                       const Currency& currency);

// The tables by which a site or a domain chooses a currency: upper-case site code to domain
// number, and domain number to CurrencyConfig.
struct CurrencyTables {
  py::Dict site_domain;
  py::Dict domain_currency;
};

// A domain_id that reads as a number wins over the site, even one without a currency of its
// own; a site that is no key means domain 1; a domain without a currency means USD with 2 decimals.
Currency currency_for(const CurrencyTables& tables, const py::Str& site,
                      const py::Object& domain_id);

}  // namespace kelvra::keepa
