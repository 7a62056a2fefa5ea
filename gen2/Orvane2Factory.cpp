// Filled by a later change: the second-generation engine.
#include "engine/EngineFactory.h"
#include "engine/TOrvane.h"

std::unique_ptr<TOrvane> NewOrvane2(TGameForm&) {
  return nullptr;
}
