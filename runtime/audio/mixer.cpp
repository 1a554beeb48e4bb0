#include "runtime/audio/sound.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace audio {

std::vector<Voice> voices;
std::vector<std::shared_ptr<const Sound>> loopList;
std::vector<float> mixBuffer;
std::mutex voicesMutex;
float masterVolume = 1.0f;
float masterTargetVolume = 1.0f;

namespace {

// Every sound that has played, with its samples in -1..1. Only the main thread touches
// the map; the audio thread reads the floats, which never change or move once made.
// Holding the sound keeps its address from naming another sound later.
std::map<const Sound*, std::pair<std::shared_ptr<const Sound>, std::vector<float>>> unitSampleCache;

const float* unitSamplesOf(const std::shared_ptr<const Sound>& sound) {
  auto [entry, added] = unitSampleCache.try_emplace(sound.get());
  std::vector<float>& unit = entry->second.second;
  if (added) {
    entry->second.first = sound;
    unit.reserve(sound->samples.size());
    for (int16_t sample : sound->samples) unit.push_back(sample / 32767.0f);
  }
  return unit.data();
}

}  // namespace

void setMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  masterTargetVolume = volume;
}

void play(std::shared_ptr<const Sound> sound, float volume, float pitch) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  const float* unit = unitSamplesOf(sound);
  voices.push_back(Voice{std::move(sound), 0.0, volume, volume, pitch, false, unit});
}

int32_t startLoop(std::shared_ptr<const Sound> sound) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  auto index = static_cast<int32_t>(loopList.size());
  voices.insert(voices.begin() + index, Voice{sound, 0.0, 0.0f, 0.0f, 1.0f, true, unitSamplesOf(sound)});
  loopList.push_back(std::move(sound));
  return index;
}

void setLoopVolume(int32_t index, float volume) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  // Only loops have indexes; any other would reach a one-shot or past the end of the list.
  if (index < 0 || static_cast<size_t>(index) >= loopList.size()) return;
  voices[static_cast<size_t>(index)].targetVolume = volume;
}

namespace {

// Four frames side by side, in one SSE register.
using FourFloats = float __attribute__((vector_size(16)));

// Catmull-Rom through the four neighbours a, b, c, d at f between b and c: smooth enough
// for 22050 -> 44100 Hz without a filter bank. The same steps for one frame or four.
template <class Floats>
Floats cubic(Floats a, Floats b, Floats c, Floats d, Floats f) {
  return b + 0.5f * f * ((c - a) + f * ((2.0f * a - 5.0f * b + 4.0f * c - d) + f * (3.0f * (b - c) + d - a)));
}

// A loop reads around its seam from the other end; a one-shot hears silence outside
// its samples, so it starts and ends without a click.
float sampleAt(const float* unit, int64_t n, int64_t index, bool loop) {
  if (loop) {
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return 0.0f;
  }
  return unit[index];
}

// How many frames from position t on read all four neighbours inside the samples
// (1 <= t < n - 2) and stay there after their step, so that they need no check of the
// ends or the seam. Two steps are held back: the division and the repeated additions
// of the step round by far less once the step is not minute beside the sound's length.
size_t framesInside(double t, double step, double n, size_t limit) {
  if (!(t >= 1) || !(step >= n * 0x1p-27)) return 0;
  double room = (n - 2 - t) / step - 2;
  if (!(room >= 1)) return 0;
  return room < static_cast<double>(limit) ? static_cast<size_t>(room) : limit;
}

// The master gain of every frame of the callback, the same for every voice.
std::vector<float> masterGains;
// The voices' sum before it goes to both channels of mixBuffer.
std::vector<float> monoMix;

// Adds one voice into monoMix; false when a one-shot ran out and must go. Frames come
// four at a time while all their neighbours lie inside the samples; the frames near an
// end or the loop seam take the checks one by one. All of them compute alike, frame by
// frame, as the mixer always has: positions and gains by repeated addition.
bool mixVoice(Voice& voice, size_t frames) {
  const float* unit = voice.unitSamples;
  const auto count = static_cast<int64_t>(voice.sound->samples.size());
  const auto n = static_cast<double>(count);
  const double step = static_cast<double>(voice.sound->rate) * static_cast<double>(voice.pitch) / OUTPUT_RATE;
  const float gainStep = (voice.targetVolume - voice.volume) * (1.0f / static_cast<float>(frames));
  float gain = voice.volume;
  double t = voice.position;
  float* out = monoMix.data();
  const float* master = masterGains.data();
  for (size_t i = 0; i < frames;) {
    for (size_t runEnd = i + framesInside(t, step, n, frames - i); i + 4 <= runEnd; i += 4) {
      // One frame: its four neighbours as they lie in the samples, its fraction and gain.
      auto advance = [&](float& f, float& g) {
        auto k = static_cast<int64_t>(t);
        FourFloats row;
        std::memcpy(&row, unit + (k - 1), sizeof row);
        f = static_cast<float>(t - static_cast<double>(k));
        g = gain;
        gain += gainStep;
        t += step;
        return row;
      };
      float f0, f1, f2, f3, g0, g1, g2, g3;
      FourFloats row0 = advance(f0, g0);
      FourFloats row1 = advance(f1, g1);
      FourFloats row2 = advance(f2, g2);
      FourFloats row3 = advance(f3, g3);
      // The cubic wants each neighbour of the four frames together.
      FourFloats low01 = __builtin_shufflevector(row0, row1, 0, 4, 1, 5);
      FourFloats low23 = __builtin_shufflevector(row2, row3, 0, 4, 1, 5);
      FourFloats high01 = __builtin_shufflevector(row0, row1, 2, 6, 3, 7);
      FourFloats high23 = __builtin_shufflevector(row2, row3, 2, 6, 3, 7);
      FourFloats a = __builtin_shufflevector(low01, low23, 0, 1, 4, 5);
      FourFloats b = __builtin_shufflevector(low01, low23, 2, 3, 6, 7);
      FourFloats c = __builtin_shufflevector(high01, high23, 0, 1, 4, 5);
      FourFloats d = __builtin_shufflevector(high01, high23, 2, 3, 6, 7);
      FourFloats fraction = {f0, f1, f2, f3};
      FourFloats voiceGain = {g0, g1, g2, g3};
      FourFloats masterGain, sum;
      std::memcpy(&masterGain, master + i, sizeof masterGain);
      std::memcpy(&sum, out + i, sizeof sum);
      sum += voiceGain > 0.0f ? cubic(a, b, c, d, fraction) * voiceGain * masterGain * MIX_GAIN : FourFloats{};
      std::memcpy(out + i, &sum, sizeof sum);
    }
    if (i == frames) break;
    float value = 0.0f;
    if (gain > 0.0f) {
      auto k = static_cast<int64_t>(t);
      auto f = static_cast<float>(t - static_cast<double>(k));
      value = cubic(sampleAt(unit, count, k - 1, voice.loop), sampleAt(unit, count, k, voice.loop),
                    sampleAt(unit, count, k + 1, voice.loop), sampleAt(unit, count, k + 2, voice.loop), f) *
              gain * master[i] * MIX_GAIN;
    }
    out[i] += value;
    gain += gainStep;
    t += step;
    if (t >= n) {
      if (!voice.loop) return false;
      t -= n;
    }
    i++;
  }
  voice.position = t;
  voice.volume = voice.targetVolume;
  return true;
}

}  // namespace

void mix(uint8_t* stream, int bytes) {
  if (bytes <= 0) return;
  const size_t frames = static_cast<size_t>(bytes) / 8;
  const size_t mixedBytes = frames * 8;
  if (frames > 0) {
    // The buffers keep their capacity, so only a callback larger than any before allocates.
    mixBuffer.resize(2 * frames);
    monoMix.assign(frames, 0.0f);
    masterGains.resize(frames);
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      const float masterStep = (masterTargetVolume - masterVolume) * (1.0f / static_cast<float>(frames));
      float master = masterVolume;
      for (float& gain : masterGains) {
        gain = master;
        master += masterStep;
      }
      for (size_t v = 0; v < voices.size();) {
        if (mixVoice(voices[v], frames)) {
          v++;
        } else {
          voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(v));
        }
      }
      masterVolume = masterTargetVolume;
      // Both channels carry the same sum.
      for (size_t i = 0; i < frames; i++) {
        float sample = std::clamp(monoMix[i], -1.0f, 1.0f);
        mixBuffer[2 * i] = sample;
        mixBuffer[2 * i + 1] = sample;
      }
    }
    std::memcpy(stream, mixBuffer.data(), mixedBytes);
  }
  // The device's buffer arrives uninitialised; a part frame at its end must be silence.
  std::memset(stream + mixedBytes, 0, static_cast<size_t>(bytes) - mixedBytes);
}

}  // namespace audio
