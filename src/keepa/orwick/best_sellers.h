// The best-sellers export: one summary row for a Keepa best-sellers list, and one row per ranked
// ASIN of it.
#pragma once

#include <array>

#include "extension/py.h"
#include "keepa/common/sites.h"

namespace kelvra::keepa {

struct Marketplace {
  std::int64_t domain;
  const char* site;
  const char* host;  // the storefront's bare host name
};

inline constexpr std::array<Marketplace, 11> MARKETPLACES{{
    {1, "US", "www.amazon.com"},
    {2, "GB", "www.amazon.co.uk"},
    {3, "DE", "www.amazon.de"},
    {4, "FR", "www.amazon.fr"},
    {5, "JP", "www.amazon.co.jp"},
    {6, "CA", "www.amazon.ca"},
    {8, "IT", "www.amazon.it"},
    {9, "ES", "www.amazon.es"},
    {10, "IN", "www.amazon.in"},
    {11, "MX", "www.amazon.com.mx"},
    {12, "BR", "www.amazon.com.br"},
}};

inline constexpr py::Global FormattedBestZevuvudExport{"FormattedBestZevuvudExport"};

// The summary row: the list's own keys, then the marketplace, category, ASIN and time columns.
py::Dict format_best_zevuvud_object(const py::Dict& best_zevuvud, const py::Str& site,
                                    const py::Object& domain_id, const py::Object& category_id);

// One row per element of the list's `asinList`, ranked from 1.
py::List asin_rows(const py::Dict& best_zevuvud, const py::Dict& list_row);

// The record of both sheets, or None when the list is not a dict.
py::Object format_best_zevuvud_export(const py::Object& best_zevuvud, const py::Str& site,
                                      const py::Object& domain_id, const py::Object& category_id);

py::Dict best_sellers_sheets(const py::Object& record);
py::Dict best_sellers_extra_sheets(const py::Object& record);

}  // namespace kelvra::keepa
