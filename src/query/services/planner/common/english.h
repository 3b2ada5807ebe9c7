// The English words of a question, by kind: the words of time, rank, comparison, average and
// share, and negation, which change what a figure is; and the words that only join a sentence or
// name a field. In 「sales by channel yesterday」 or 「units for ASIN B0C1234567 last week」 none
// of them is a channel or an ASIN.
#pragma once

#include "text.h"
#include "word_kinds.h"

namespace kelvra::planner {

// The kind of `word`, one normalised word of Latin letters, where it is a word of time, rank,
// comparison, average, share or negation (「last」, 「top」, 「vs」, 「per」, 「excluding」); else
// 0.
WordKinds english_meaning_kind(TextView word);

// Whether `word`, one normalised word of Latin letters, only joins a sentence, asks or thanks:
// 「the」, 「did」, 「how」, 「pls」, 「thx」. Where no reader takes it, it asks nothing.
bool is_english_glue(TextView word);

// Whether `head` ends with an English rank and nothing after it but a count and figures: 「lowest
// inbound」, 「top 3」, 「highest sales」, 「best-selling」. A field word written next, as in
// 「lowest inbound channel rn」, names the rows that the rank orders.
bool ends_with_english_rank(TextView head);

// Whether `word`, one word of Latin letters in any letter case, hyphens allowed, is an English
// word of the question's own: a word of meaning, a joining word, a field or a figure (sales,
// best-selling).
bool is_english_wording(TextView word);

// The word of Latin letters that follows the Latin word ending at `end`, after blanks, when it is
// none of the question's own English words; empty otherwise. A word so followed starts a name:
// 「Japan Style」, 「Daily Fresh」 and 「Now Foods」 mean no country and no time.
TextView name_word_after(TextView text, std::size_t end);

// The length of the leading run of `text` that holds no such word: words of any characters,
// joined by blanks, up to the first one that is (「Zeta Pro last week」 gives the length of
// 「Zeta Pro」, trailing blanks excluded).
std::size_t before_english_wording(TextView text);

}  // namespace kelvra::planner
