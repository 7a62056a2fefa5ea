// Screens that later changes fill: the shop, the inn and the field menu. Until then the shop and
// the inn close at once, so the event that opened them goes on, and cancel on the field does
// nothing.
#include "gen1/TOrvane1.h"

void TOrvane1::OpenShop() {
  Blocked = false;
}

void TOrvane1::OpenInn(int16_t) {
  Blocked = false;
}
