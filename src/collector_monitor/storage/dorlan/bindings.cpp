/*
 * Reads accounts and their bound users into plain values while the database is open, then keys
 * them by account once the read is over. E-mails are masked as they are read, usernames only after
 * the key has been computed.
 */
#include "masks.h"
#include "reads.h"
#include "sources.h"

namespace kelvra::dorlan {

Keyed<Binding> read_bindings(const py::Path& binding_db, std::int64_t limit) {
  struct Account {
    py::Str name;
    py::Str username;
    std::vector<py::Str> bound_users;
  };
  const std::vector<Account> accounts =
      read_source(binding_db, binding_contract(), [&](sql::Connection& db) {
        const std::vector<sql::Row> rows =
            db.query(py::format("SELECT account_id, account_name, username FROM {} "
                                "ORDER BY account_name COLLATE NOCASE LIMIT ?",
                                ACCOUNT_TABLE),
                     limit);
        const py::Str users = py::format(
            "SELECT user_email FROM {} WHERE account_id = ? ORDER BY user_email COLLATE NOCASE "
            "LIMIT ?",
            BINDING_TABLE);
        std::vector<Account> read;
        for (const sql::Row& row : rows) {
          Account account{row["account_name"].str(), row["username"].str(), {}};
          // One query per account, so that the cap on bound users applies to each account and not
          // to the list as a whole.
          for (const sql::Row& user :
               db.query(users, row["account_id"].str(), MAX_BOUND_USERS_PER_ACCOUNT)) {
            account.bound_users.push_back(mask_email(user["user_email"].str()));
          }
          read.push_back(std::move(account));
        }
        return read;
      });
  Keyed<Binding> bindings;
  for (const Account& account : accounts) {
    // The key needs the unmasked username, or it would not match the queue's keys. Rows that share
    // a key keep the first one's place and the last one's values.
    entry(bindings, seller_sprite_account_key(account.name, account.username)) = {
        account.name, mask_username(account.username), account.bound_users};
  }
  return bindings;
}

}  // namespace kelvra::dorlan
