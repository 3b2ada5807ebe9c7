// The site codes of the Amazon marketplaces and their Keepa domain numbers. UK is another code
// for GB; domain 7 is not in use.
#pragma once

#include <array>
#include <cstdint>

namespace kelvra::keepa {

struct SiteCode {
  const char* site;
  std::int64_t domain;
};

inline constexpr std::array<SiteCode, 12> SITE_CODES{{
    {"US", 1},
    {"GB", 2},
    {"UK", 2},
    {"DE", 3},
    {"FR", 4},
    {"JP", 5},
    {"CA", 6},
    {"IT", 8},
    {"ES", 9},
    {"IN", 10},
    {"MX", 11},
    {"BR", 12},
}};

}  // namespace kelvra::keepa
