// The forms written around a field word that ask for its field's rows (各国, 按站点和SKU, by
// country), or refuse them (不分站点).
#pragma once

#include <string_view>

#include "extension/py.h"
#include "labels.h"

namespace kelvra::corvane {

bool follows_each(std::u32string_view text, const Span& word, bool split_only, std::size_t* from);

bool is_ascii_alnum(char32_t c);

bool ends_latin_word(std::u32string_view text, std::size_t end);

bool asks_breakdown(std::u32string_view text, const Span& word, const Spans& rows,
                    std::size_t* from = nullptr);

bool joined_to_split(std::u32string_view text, const Span& word, bool split_only,
                     const Spans& rows);

}  // namespace kelvra::corvane
