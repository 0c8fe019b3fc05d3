#include "shop/CoinPackCredit.h"

#include <sstream>
#include <vector>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// The credited ids, each followed by a space. Any run of white space parts two ids, so a text
// that lost its last space, or was edited by hand, still reads.
std::vector<std::string> CreditedIds() {
  std::istringstream text(Prefs::GetString(StorageKeys::kIapCreditedTransactions));
  std::vector<std::string> ids;
  for (std::string id; text >> id;) ids.push_back(id);
  return ids;
}

// An id that was appended to a text without its last space is glued to the one before it
// ("old-1sandbox-1"): it is still a credit of the later id.
bool Holds(const std::string& stored, const std::string& transactionId) {
  return stored.size() >= transactionId.size() &&
         stored.compare(stored.size() - transactionId.size(), transactionId.size(), transactionId) == 0;
}

// Written whole, each id with its own separator: the new id never joins the last one, and a
// damaged text is mended by the next credit.
std::string WithCredit(const std::string& transactionId) {
  std::string text;
  for (const std::string& id : CreditedIds()) text += id + " ";
  return text + transactionId + " ";
}

// The pack's coins and the transaction's id: one commit of the player's store, so that a kill can
// never leave the coins without the record that they were credited. True when the commit is safe.
// No experience and no mission progress: bought coins are not won.
bool CommitCredit(const std::string& transactionId, int coins) {
  {
    const Prefs::Transaction oneCommit;
    StatusGold::SetCointVaueRelative(coins, Time::Now(), false, false);
    if (!transactionId.empty()) Prefs::SetString(StorageKeys::kIapCreditedTransactions, WithCredit(transactionId));
  }
  return !Prefs::Store().LastWriteFailed();
}

}  // namespace

bool WasCredited(const std::string& transactionId) {
  if (transactionId.empty()) return false;
  for (const std::string& id : CreditedIds())
    if (Holds(id, transactionId)) return true;
  return false;
}

CoinPackCredit CreditCoinPack(const std::string& transactionId, int coins) {
  if (WasCredited(transactionId)) return CoinPackCredit::CreditedBefore;
  return CommitCredit(transactionId, coins) ? CoinPackCredit::Credited : CoinPackCredit::NotSaved;
}

}  // namespace pelloran
