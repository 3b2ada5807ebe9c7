#include "besides.h"

namespace kelvra::corvane {
namespace {

// 除了, 除去, 除开, and the 除 of 除九部外, but not 扣除, 除外 or 除以, a division.
constexpr py::Regex BESIDES_OPENING{"除了|除去|除开|(?<![扣剔去排])除(?!外|以)"};
// What wants something as well: 还要看日本, 也发一下, 以及销量.
constexpr py::Regex BESIDES_ADDING{
    "还(?:要|想|需|得|看|查|列|发|给|加|有|包括)|也(?:要|想|需|得|看|查|列|发|给|加|都)"
    "|另外|以及|同时|加上|外加|一并|一起"};

}  // namespace

planner::Spans besides_words(const py::Str& text) {
  const std::vector<py::Match> adding = BESIDES_ADDING.find_all(text);
  planner::Spans found;
  if (adding.empty()) return found;
  const std::size_t last = adding.back().start();
  for (const py::Match& opening : BESIDES_OPENING.find_all(text)) {
    if (opening.end() <= last) found.push_back({opening.start(), opening.end()});
  }
  return found;
}

}  // namespace kelvra::corvane
