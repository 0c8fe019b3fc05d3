#pragma once
#include <string>

namespace pelloran {

enum class CoinPackCredit {
  Credited,        // in the balance, and saved with the record of the transaction
  CreditedBefore,  // nothing credited: a store delivering the transaction again after a kill
  NotSaved,        // in the balance for this run only: the player's store could not keep it
};

// Credits a bought coin pack once per store transaction. A purchase without a transaction id is
// credited each time it arrives.
CoinPackCredit CreditCoinPack(const std::string& transactionId, int coins);
bool WasCredited(const std::string& transactionId);

}  // namespace pelloran
