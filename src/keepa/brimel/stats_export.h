// The statistics export of one product: its main-row columns and its five sheets.
#pragma once

#include <array>

#include "extension/py.h"
#include "keepa/common/money.h"
#include "keepa/common/sites.h"

namespace kelvra::keepa {

inline constexpr py::Global FormattedStatsExport{"FormattedStatsExport"};
inline constexpr py::Global CurrencyConfig{"CurrencyConfig"};
inline constexpr py::Global DOMAIN_CURRENCY{"DOMAIN_CURRENCY"};
inline constexpr py::Global SITE_DOMAIN{"SITE_DOMAIN"};

struct DomainCurrency {
  std::int64_t domain;
  const char* code;
  std::int64_t decimals;
};

inline constexpr std::array<DomainCurrency, 11> DOMAIN_CURRENCIES{{
    {1, "USD", 2},
    {2, "GBP", 2},
    {3, "EUR", 2},
    {4, "EUR", 2},
    {5, "JPY", 0},
    {6, "CAD", 2},
    {8, "EUR", 2},
    {9, "EUR", 2},
    {10, "INR", 2},
    {11, "MXN", 2},
    {12, "BRL", 2},
}};

// The record of the product's statistics, or None when it has no statistics object.
py::Object format_stats_for_product(const py::Dict& product, const py::Str& site,
                                    const py::Object& domain_id);

// The five sheets by name: all of them, or only those with rows.
py::Dict stats_sheets(const py::Object& record);
py::Dict stats_extra_sheets(const py::Object& record);

}  // namespace kelvra::keepa
