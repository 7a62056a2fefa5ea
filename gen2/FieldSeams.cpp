// Filled by a later change: the field menu. Until then the cancel button opens nothing.
#include "gen2/TOrvane2.h"

void TOrvane2::OpenMainMenu() {}
