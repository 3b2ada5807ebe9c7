// A stock level is a snapshot: a member's level is the one its row holds on the snapshot day. A
// member with rows in the window but none on that day comes back with an empty level (None), which
// is no level of 0: it had no snapshot that day.
#pragma once

namespace kelvra::corvane {

struct Stage;

// Tells the planned answer of stock levels by the members of a field (各渠道可售库存, 各ASIN在途
// 库存), not by day, that an empty level is a member without a snapshot on the snapshot day.
void tell_empty_levels(Stage& stage);

}  // namespace kelvra::corvane
