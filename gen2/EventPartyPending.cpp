// Stand-ins for two tests of the party model, which comes with another change.
#include "gen2/TOrvane2.h"

bool TOrvane2::HasItem(int) {
  return false;
}

bool TOrvane2::IsInParty(int) {
  return false;
}
