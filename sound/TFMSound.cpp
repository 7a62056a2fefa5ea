#include "sound/TFMSound.h"

#include <algorithm>
#include <limits>

#include "sound/FMStretch.h"

namespace {

// x * 362 / 256 (about the square root of 2), in the two forms the rates have always used.
uint32_t TimesRootTwo(uint32_t x, uint8_t rate) {
  return rate < 10 ? (x * 362u) >> 8 : (x >> 8) * 362u;
}

// x * f / 256 without losing the top bits of large rates.
int32_t KeyScaled(int32_t x, uint32_t f) {
  const uint32_t u = static_cast<uint32_t>(x);
  return static_cast<int32_t>(u > 1048575u ? (u >> 8) * f : (u * f) >> 8);
}

}  // namespace

void TFMSound::Reset() {
  TSoundDevice::Reset();
  Voice = nullptr;
  PendingJobs.clear();
  FeedbackSample = 0;
  FreshFeedback = false;
}

void TFMSound::StartOperator(TFMOperator& op, const TOperatorData& data) const {
  // The voice data are masked again here, so that no value can make a shift undefined.
  const uint32_t tl = data.TL & 127u;
  const uint32_t sl = data.SL & 15u;
  const uint8_t ar = data.AR & 31u;
  const uint8_t dr = data.DR & 31u;
  const uint32_t sr = data.SR & 31u;
  const uint32_t rr = data.RR & 15u;
  const uint32_t ks = data.KS & 3u;

  // Total level: 0.75 dB a step, as 2^-1/2 for four steps and 2^-1/8 for each further one.
  uint32_t base = 1u << 26;
  uint32_t t = tl & 7u;
  if (t >= 4) {
    base = ((base >> 4) * 181u) >> 4;
    t -= 4;
  }
  for (; t > 0; --t) base = ((base >> 4) * 235u) >> 4;
  const uint32_t s = tl >> 3;

  op.Peak = static_cast<int32_t>(base >> s);
  uint32_t sustain = base >> (sl >> 1);
  if (sl & 1u) sustain = ((sustain >> 4) * 181u) >> 4;
  op.SustainLevel = static_cast<int32_t>(sustain >> s);

  const uint32_t r = base / 22050u;
  uint32_t attack = 0;
  if (ar != 0) {
    attack = (r << ((ar - 1u) >> 1)) >> (s + 3);
    if ((ar & 1u) == 0) attack = TimesRootTwo(attack, ar);
  }
  op.AttackInc = static_cast<int32_t>(attack);
  uint32_t decay = r >> 6;
  if (dr != 0) {
    decay = (r << (dr >> 1)) >> (s + 3);
    if (dr & 1u) decay = TimesRootTwo(decay, dr);
  }
  op.DecayDec = static_cast<int32_t>(decay);
  op.SustainDec = static_cast<int32_t>((static_cast<uint64_t>(sr) * base / 22050u) >> (s + 8));
  op.ReleaseDec = static_cast<int32_t>(((base / 66150u) << rr) >> (s + 2));
  op.Level = 0;
  op.State = kOpAttack;

  if (ks > 0) {
    uint32_t f = (static_cast<uint32_t>(NoteHz(Note)) >> (5 - ks)) + 180u;
    if (f < 256) f = 256;
    op.AttackInc = KeyScaled(op.AttackInc, f);
    op.DecayDec = KeyScaled(op.DecayDec, f);
    op.SustainDec = KeyScaled(op.SustainDec, f);
    op.ReleaseDec = KeyScaled(op.ReleaseDec, f);
  }
  op.OpPhase = 0;
}

void TFMSound::KeyOn() {
  TSoundDevice::KeyOn();
  // Feedback and phase start afresh with every note, so a note sounds the same whatever came
  // before it. The feedback is cleared by the note's first stretch: stretches of the note before
  // may still wait to be rendered.
  FreshFeedback = true;
  if (Voice != nullptr && Note < kSilentNote) {
    for (int k = 0; k < 4; ++k) StartOperator(Ops[k], Voice->Ops[k]);
  } else {
    Ops[0].OpPhase = 0;
  }
  SetStep(Step);
  CurVolume = Volume;
  Finished = false;
}

void TFMSound::SetStep(int32_t step) {
  const uint32_t u = static_cast<uint32_t>(step);
  if (Voice == nullptr) {
    for (TFMOperator& op : Ops) op.OpStep = u;
    return;
  }
  for (int k = 0; k < 4; ++k) {
    const uint32_t ml = Voice->Ops[k].ML & 15u;
    Ops[k].OpStep = ml == 0 ? u >> 1 : ml * u;
  }
}

void TFMSound::SetNote(uint8_t note, int16_t d) {
  const uint32_t magnitude = static_cast<uint32_t>(d < 0 ? -static_cast<int32_t>(d) : d);
  // Below the lowest C there is no note: the neighbour of note 0 downwards is note 0 itself.
  const int32_t neighbour = d > 0 ? note + 1 : (note > 0 ? note - 1 : 0);
  const uint32_t own = static_cast<uint32_t>(NoteStep(note));
  const uint32_t next = static_cast<uint32_t>(NoteStep(neighbour));
  SetStep(static_cast<int32_t>(((256u - magnitude) * own + magnitude * next) >> 8));
}

void TFMSound::ReleaseKey() {
  if (Voice == nullptr) {
    Finished = true;
    return;
  }
  for (TFMOperator& op : Ops) {
    if (op.State != kOpOff) op.State = kOpRelease;
  }
}

int16_t* TFMSound::Render(int16_t* p, int16_t* end) {
  if (Note >= kSilentNote) {
    GateSamples = 0;
    return SkipTail(p, end);
  }
  // Each call starts at the note's own pitch; a glide under way resumes at the step it reached
  // (the note's pitch would be a jump to the glide's target for the rest of the glide tick).
  if (Portamento > 0) {
    SetStep(Step);
  } else {
    SetNote(Note, static_cast<int16_t>(Detune + PitchLFOOffset));
  }
  // The note is rendered in runs between control events (a glide tick, an LFO flip, the gate's
  // end), so that the samples of a run need nothing but the operators.
  while (SamplesLeft > 0 && p < end) {
    int32_t run = static_cast<int32_t>(std::min<int64_t>(SamplesLeft, end - p));
    if (GateSamples > 0) run = std::min(run, GateSamples);
    if (!Finished) {  // once finished, the samples stay untouched and the controls stand still
      const int32_t quiet = QuietSamples();
      if (quiet == 0) {
        const uint32_t changed = SampleControls();
        if (changed & kStepChanged) SetStep(Step);
        if (changed & kVolumeChanged) CurVolume = static_cast<uint8_t>(VolumeLevel());
        run = 1;
      } else {
        run = std::min(run, quiet);
      }
      run = Voice == nullptr ? SynthPlain(p, run) : SynthVoice(p, run);
      if (quiet != 0) SkipControls(run);
    }
    p += run;
    SamplesLeft -= run;
    if (GateSamples > 0) {
      GateSamples -= run;
      if (GateSamples == 0) ReleaseKey();
    }
  }
  return p;
}

int32_t TFMSound::SynthPlain(int16_t* p, int32_t n) {
  uint32_t phase = Ops[0].OpPhase;
  const uint32_t step = Ops[0].OpStep;
  const int32_t volume = CurVolume;
  for (int32_t i = 0; i < n; ++i) {
    phase += step;
    const int32_t out = (SineWave(static_cast<uint16_t>(phase >> 1)) / 4) * 4;
    AddSample(p[i], (volume * out) >> 9);
  }
  Ops[0].OpPhase = phase;
  return n;
}

namespace {

// One sample of an operator's envelope; true when the operator has just turned off.
inline bool AdvanceEnvelope(TFMOperator& op) {
  switch (op.State) {
    case kOpAttack:
      op.Level += op.AttackInc;
      if (op.Level >= op.Peak) {
        op.Level = op.Peak;
        op.State = kOpDecay;
      }
      return false;
    case kOpDecay:
      op.Level -= op.DecayDec;
      if (op.Level <= op.SustainLevel) {
        op.Level = op.SustainLevel;
        op.State = kOpSustain;
      }
      return false;
    case kOpSustain:
    case kOpRelease:
      op.Level -= op.State == kOpSustain ? op.SustainDec : op.ReleaseDec;
      if (op.Level > 0) return false;
      op.Level = 0;
      op.State = kOpOff;
      return true;
    default:
      return false;
  }
}

// How many of the coming samples leave the operator's envelope in its state, its level moving by
// EnvelopeDelta each sample.
int32_t QuietEnvelope(const TFMOperator& op) {
  constexpr int64_t kForever = std::numeric_limits<int32_t>::max();
  const int64_t level = op.Level;
  int64_t room = 0;  // how far the level may move without reaching its state's limit
  int64_t rate = 0;
  switch (op.State) {
    case kOpAttack:
      room = static_cast<int64_t>(op.Peak) - level;
      rate = op.AttackInc;
      break;
    case kOpDecay:
      room = level - op.SustainLevel;
      rate = op.DecayDec;
      break;
    case kOpSustain:
      room = level;
      rate = op.SustainDec;
      break;
    case kOpRelease:
      room = level;
      rate = op.ReleaseDec;
      break;
    default:
      return static_cast<int32_t>(kForever);
  }
  if (room <= 0) return 0;
  if (rate <= 0) return static_cast<int32_t>(kForever);
  return static_cast<int32_t>(std::min((room - 1) / rate, kForever));
}

int32_t EnvelopeDelta(const TFMOperator& op) {
  switch (op.State) {
    case kOpAttack:
      return op.AttackInc;
    case kOpDecay:
      return -op.DecayDec;
    case kOpSustain:
      return -op.SustainDec;
    case kOpRelease:
      return -op.ReleaseDec;
    default:
      return 0;
  }
}

}  // namespace

template <uint8_t A>
void TFMSound::SynthStretch(int16_t* p, int32_t n, std::array<TFMRamp, 4>& ramps, uint32_t feedback,
                            int32_t volume) {
  if (Deferred) {
    PendingJobs.push_back({p, n, ramps, volume, A, static_cast<uint8_t>(feedback), FreshFeedback});
    for (TFMRamp& r : ramps) fm_stretch::SkipRamp(r, n);
  } else {
    int32_t feedbackSample = FreshFeedback ? 0 : FeedbackSample;
    RenderFMStretch<A>(p, n, ramps, feedbackSample, feedback, volume);
    FeedbackSample = static_cast<int16_t>(feedbackSample);
  }
  FreshFeedback = false;
}

template <uint8_t A>
int32_t TFMSound::SynthAlgorithm(int16_t* p, int32_t n) {
  // The operators are worked on in a local copy, which the compiler can keep out of memory.
  std::array<TFMOperator, 4> ops = Ops;
  const uint32_t feedback = Voice->Feedback & 7u;
  const int32_t volume = CurVolume;
  int32_t i = 0;
  bool finished = false;
  std::array<TFMRamp, 4> ramps;
  while (i < n && !finished) {
    // Samples in which no envelope changes state: every level moves in a straight line.
    int32_t quiet = n - i;
    for (const TFMOperator& op : ops) quiet = std::min(quiet, QuietEnvelope(op));
    if (quiet > 0) {
      for (int k = 0; k < 4; ++k)
        ramps[k] = {ops[k].OpPhase, ops[k].OpStep, ops[k].Level, EnvelopeDelta(ops[k])};
      SynthStretch<A>(p + i, quiet, ramps, feedback, volume);
      for (int k = 0; k < 4; ++k) {
        ops[k].OpPhase = ramps[k].Phase;
        ops[k].Level = ramps[k].Level;
      }
      i += quiet;
    }
    if (i == n) break;
    // A sample in which some envelope changes state: a stretch of one sample at the levels the
    // envelopes reach in it.
    bool turnedOff = false;
    for (int k = 0; k < 4; ++k) {
      const uint32_t phase = ops[k].OpPhase;
      turnedOff |= AdvanceEnvelope(ops[k]);
      ramps[k] = {phase, ops[k].OpStep, ops[k].Level, 0};
    }
    SynthStretch<A>(p + i, 1, ramps, feedback, volume);
    for (int k = 0; k < 4; ++k) ops[k].OpPhase = ramps[k].Phase;
    ++i;
    if (turnedOff) {
      finished = true;
      for (int k = 0; k < 4; ++k) {
        if ((kFMConnection[A][k] & kFMCarrier) && ops[k].State != kOpOff) finished = false;
      }
    }
  }
  Ops = ops;
  Finished = finished;
  return i;
}

int32_t TFMSound::SynthVoice(int16_t* p, int32_t n) {
  return WithAlgorithm(Voice->Algorithm, [&](auto a) { return SynthAlgorithm<decltype(a)::value>(p, n); });
}
