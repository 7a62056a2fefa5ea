#include "sound/TFMSound.h"

namespace {

// x * 362 / 256 (about the square root of 2), in the two forms the rates have always used.
uint32_t TimesRootTwo(uint32_t x, uint8_t rate) { return rate < 10 ? (x * 362u) >> 8 : (x >> 8) * 362u; }

// x * f / 256 without losing the top bits of large rates.
int32_t KeyScaled(int32_t x, uint32_t f) {
  const uint32_t u = static_cast<uint32_t>(x);
  return static_cast<int32_t>(u > 1048575u ? (u >> 8) * f : (u * f) >> 8);
}

}  // namespace

void TFMSound::Reset() {
  TSoundDevice::Reset();
  Voice = nullptr;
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
  // before it.
  FeedbackSample = 0;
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

bool TFMSound::CarriersOff(uint8_t algorithm) const {
  for (int k = 0; k < 4; ++k) {
    if ((kFMConnection[algorithm][k] & kFMCarrier) && Ops[k].State != kOpOff) return false;
  }
  return true;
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
  return Voice == nullptr ? RenderPlain(p, end) : RenderVoice(p, end);
}

int16_t* TFMSound::RenderPlain(int16_t* p, int16_t* end) {
  TFMOperator& op = Ops[0];
  while (SamplesLeft > 0 && p < end) {
    if (!Finished) {
      const uint32_t changed = SampleControls();
      if (changed & kStepChanged) SetStep(Step);
      if (changed & kVolumeChanged) CurVolume = static_cast<uint8_t>(VolumeLevel());
      op.OpPhase += op.OpStep;
      const int32_t out = (SineWave(static_cast<uint16_t>(op.OpPhase >> 1)) / 4) * 4;
      AddSample(*p, (CurVolume * out) >> 9);
    }
    ++p;
    --SamplesLeft;
    if (GateSamples > 0 && --GateSamples == 0) ReleaseKey();
  }
  return p;
}

int16_t* TFMSound::RenderVoice(int16_t* p, int16_t* end) {
  const uint8_t algorithm = Voice->Algorithm & 7u;
  const uint8_t* connection = kFMConnection[algorithm];
  const uint32_t feedback = Voice->Feedback & 7u;
  while (SamplesLeft > 0 && p < end) {
    if (!Finished) {
      const uint32_t changed = SampleControls();
      if (changed & kStepChanged) SetStep(Step);
      if (changed & kVolumeChanged) CurVolume = static_cast<uint8_t>(VolumeLevel());
      int32_t input[4] = {FeedbackSample, 0, 0, 0};
      int32_t out = 0;
      bool turnedOff = false;
      for (int k = 0; k < 4; ++k) {
        TFMOperator& op = Ops[k];
        switch (op.State) {
          case kOpAttack:
            op.Level += op.AttackInc;
            if (op.Level >= op.Peak) {
              op.Level = op.Peak;
              op.State = kOpDecay;
            }
            break;
          case kOpDecay:
            op.Level -= op.DecayDec;
            if (op.Level <= op.SustainLevel) {
              op.Level = op.SustainLevel;
              op.State = kOpSustain;
            }
            break;
          case kOpSustain:
          case kOpRelease:
            op.Level -= op.State == kOpSustain ? op.SustainDec : op.ReleaseDec;
            if (op.Level <= 0) {
              op.Level = 0;
              op.State = kOpOff;
              turnedOff = true;
            }
            break;
          default:
            break;
        }
        op.OpPhase += op.OpStep;
        const int32_t a = op.Level >> 10;
        if (a <= 0) continue;
        const uint16_t phase = static_cast<uint16_t>((op.OpPhase >> 1) + static_cast<uint32_t>(input[k]));
        const int32_t o = (SineWave(phase) * a) >> 14;
        const uint8_t c = connection[k];
        if (c & kFMCarrier) {
          out += o;
        } else {
          if (c & 0x40) input[1] += o;
          if (c & 0x20) input[2] += o;
          if (c & 0x10) input[3] += o;
        }
        if (k == 0 && feedback > 0) FeedbackSample = static_cast<int16_t>(o >> (8 - feedback));
      }
      if (turnedOff) Finished = CarriersOff(algorithm);
      AddSample(*p, (CurVolume * out) >> 9);
    }
    ++p;
    --SamplesLeft;
    if (GateSamples > 0 && --GateSamples == 0) ReleaseKey();
  }
  return p;
}
