// The English words that a question writes around the values it names: the words of time, rank and
// grouping, the words that join a sentence, the figures and the fields. In 「sales by channel
// yesterday」 or 「units for ASIN B0C1234567 last week」 none of them is a channel or an ASIN.
#pragma once

#include "text.h"

namespace kelvra::planner {

// Whether `word`, one word of Latin letters in any letter case, is such a word.
bool is_english_wording(TextView word);

// The length of the leading run of `text` that holds no such word: Latin words, joined by blanks,
// up to the first one that is (「Zeta Pro last week」 gives the length of 「Zeta Pro」, trailing
// blanks excluded).
std::size_t before_english_wording(TextView text);

}  // namespace kelvra::planner
