#pragma once
// The shop ("Shop"): the shown character on its stage in the shop's room, the
// three character tabs, the five categories with their paging and buy
// buttons, the confirmation and result windows, the coins, the picture button.

namespace scenes {

void RegisterShopScene();

}  // namespace scenes
