// Filled by a later change: the first-generation engine.
#include "engine/EngineFactory.h"
#include "engine/TOrvane.h"

std::unique_ptr<TOrvane> NewOrvane1(TGameForm&) {
  return nullptr;
}
