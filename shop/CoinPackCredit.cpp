#include "shop/CoinPackCredit.h"

#include <sstream>

#include "account/StatusGold.h"
#include "account/StorageKeys.h"
#include "platform/store/PrefsStore.h"
#include "platform/time/Time.h"

namespace pelloran {
namespace {

// The pack's coins and the transaction's id: one commit of the player's store, so that a kill can
// never leave the coins without the record that they were credited.
// No experience and no mission progress: bought coins are not won.
void CommitCredit(const std::string& transactionId, int coins) {
  const Prefs::Transaction oneCommit;
  StatusGold::SetCointVaueRelative(coins, Time::Now(), false, false);
  if (!transactionId.empty())
    Prefs::SetString(StorageKeys::kIapCreditedTransactions,
                     Prefs::GetString(StorageKeys::kIapCreditedTransactions) + transactionId + " ");
}

}  // namespace

bool WasCredited(const std::string& transactionId) {
  if (transactionId.empty()) return false;
  std::istringstream ids(Prefs::GetString(StorageKeys::kIapCreditedTransactions));
  for (std::string id; ids >> id;)
    if (id == transactionId) return true;
  return false;
}

bool CreditCoinPack(const std::string& transactionId, int coins) {
  if (WasCredited(transactionId)) return false;
  CommitCredit(transactionId, coins);
  return true;
}

}  // namespace pelloran
