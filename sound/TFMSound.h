#pragma once
// The four-operator FM voice of channels 1 to 3.
#include <array>
#include <cstdint>
#include <vector>

#include "sound/TFMJob.h"
#include "sound/TSoundDevice.h"
#include "sound/TVoiceData.h"

// Envelope states of an operator.
enum : uint8_t { kOpAttack = 0, kOpDecay = 1, kOpSustain = 2, kOpRelease = 3, kOpOff = 4 };

struct TFMOperator {
  uint8_t State = kOpOff;
  int32_t Level = 0;  // linear amplitude, at most 2^26
  int32_t AttackInc = 0;
  int32_t DecayDec = 0;
  int32_t SustainDec = 0;
  int32_t ReleaseDec = 0;
  int32_t Peak = 0;
  int32_t SustainLevel = 0;
  uint32_t OpPhase = 0;
  uint32_t OpStep = 0;
};

class TFMSound : public TSoundDevice {
 public:
  int16_t* Render(int16_t* p, int16_t* end) override;
  void KeyOn() override;
  void Reset() override;

  // Sets every operator's step from a note step (the multiples apply with a voice).
  void SetStep(int32_t step);
  // Sets the operators to note moved by d/256 semitone towards its neighbour.
  void SetNote(uint8_t note, int16_t d);

  const TVoiceData* Voice = nullptr;  // none: a plain sine
  int16_t FeedbackSample = 0;
  bool FreshFeedback = false;  // the next stretch starts a note
  // Deferred: the voice's stretches are kept in PendingJobs instead of being rendered at once, so
  // that RenderPendingVoices can render several voices side by side; they point into the chunk.
  bool Deferred = false;
  std::vector<TFMJob> PendingJobs;
  std::array<TFMOperator, 4> Ops{};
  uint8_t CurVolume = 15;  // the volume in effect, LFO included
  bool Finished = false;   // every carrier has stopped

 private:
  void StartOperator(TFMOperator& op, const TOperatorData& data) const;
  void ReleaseKey();
  // Render n samples without control events; they return how many were done, fewer when the
  // voice finished (every carrier off) on the last of them.
  int32_t SynthPlain(int16_t* p, int32_t n);
  int32_t SynthVoice(int16_t* p, int32_t n);
  template <uint8_t A>
  int32_t SynthAlgorithm(int16_t* p, int32_t n);
  template <uint8_t A>
  void SynthStretch(int16_t* p, int32_t n, std::array<TFMRamp, 4>& ramps, uint32_t feedback, int32_t volume);
};
