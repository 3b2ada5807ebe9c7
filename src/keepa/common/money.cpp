#include "money.h"

#include <cmath>

#include "values.h"

namespace kelvra::keepa {

Currency Currency::of(const py::Object& record) {
  return {record.attr("code").as<py::Str>(), record.attr("decimals").to_int()};
}

py::Object format_money(const py::Object& value, const Currency& currency) {
  const auto number = money_number(value);
  return number ? major_units(*number, currency) : py::None;
}

std::optional<double> money_number(const py::Object& value) {
  const auto number = parse_number(value);
  if (!number || *number == -1 || *number == -2) return std::nullopt;
  return number;
}

namespace {

// Whether round(m / 10**d, d) is m / 10**d itself. For a whole number m of minor units it is, while
// |m| <= 10**13 and 10**d is exact (d <= 22): the quotient lies within half a unit in its last
// place of the decimal m / 10**d, far less than half of 10**-d, so round() finds that decimal and
// reads it back as the same double. Every other amount is rounded by Python.
bool rounds_to_itself(double minor_units, std::int64_t decimals) {
  return decimals >= 1 && decimals <= 22 && std::abs(minor_units) <= 1e13 &&
         minor_units == std::trunc(minor_units);
}

}  // namespace

py::Object major_units(double minor_units, const Currency& currency) {
  const double amount = minor_units / std::pow(10.0, static_cast<double>(currency.decimals));
  if (currency.decimals == 0) return py::Int::of(amount);
  if (rounds_to_itself(minor_units, currency.decimals)) return amount;
  return py::round(amount, static_cast<int>(currency.decimals));
}

void add_money_columns(py::Dict& row, const MoneyColumns& columns, const py::Object& value,
                       const Currency& currency) {
  row.set(columns.raw, value);
  row.set(columns.amount, format_money(value, currency));
  row.set(columns.currency, currency.code);
}

Currency currency_for(const CurrencyTables& tables, const py::Str& site,
                      const py::Object& domain_id) {
  py::Object domain;
  if (const auto parsed = parse_int(domain_id)) {
    domain = *parsed;
  } else {
    const py::Str key = site.or_text("US").upper();
    domain = tables.site_domain.find(key).value_or(py::Int(DEFAULT_DOMAIN));
  }
  if (const auto record = tables.domain_currency.find(domain)) return Currency::of(*record);
  return {DEFAULT_CURRENCY_CODE, DEFAULT_CURRENCY_DECIMALS};
}

}  // namespace kelvra::keepa
