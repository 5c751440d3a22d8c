/*
 * Grants the set coins through Preferences, then shows the stored total.
 */
#include "game/menus/CoinGift.h"

#include <string>

#include "engine/core/ReflectionImpl.h"
#include "engine/ui/Text.h"
#include "game/state/Preferences.h"

NAVAL_REFLECT(CoinGift) {
  r.Field("amount", &CoinGift::amount).Field("balanceText", &CoinGift::balanceText).Method("Give", &CoinGift::Give);
}

void CoinGift::Give() {
  if (amount <= 0) return;
  Preferences& prefs = Preferences::Instance();
  prefs.AddCoins(amount);  // stops at the store's maximum
  // Reads the balance back, so the readout is right even when the maximum cut the gift.
  if (engine::Text* text = balanceText.get()) text->text = std::to_string(prefs.Coins());
}
