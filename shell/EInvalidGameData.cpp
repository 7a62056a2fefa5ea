/*
 * Pairs a plain what() text with a Shift-JIS message and throws both.
 */
#include "shell/EInvalidGameData.h"

#include "platform/Encoding.h"

EInvalidGameData::EInvalidGameData()
    : std::runtime_error("invalid game data"), FMessage(SJ(u8"ゲームデータが異常です")) {}

void RaiseInvalidGameData() {
  throw EInvalidGameData();
}
