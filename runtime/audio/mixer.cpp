#include "runtime/audio/sound.h"

#include <algorithm>
#include <cstring>

namespace audio {

std::vector<Voice> voices;
std::vector<std::shared_ptr<const Sound>> loopList;
std::vector<float> mixBuffer;
std::mutex voicesMutex;
float masterVolume = 1.0f;
float masterTargetVolume = 1.0f;

void setMasterVolume(float volume) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  masterTargetVolume = volume;
}

void play(std::shared_ptr<const Sound> sound, float volume, float pitch) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  voices.push_back(Voice{std::move(sound), 0.0, volume, volume, pitch, false});
}

int32_t startLoop(std::shared_ptr<const Sound> sound) {
  std::lock_guard<std::mutex> lock(voicesMutex);
  auto index = static_cast<int32_t>(loopList.size());
  voices.insert(voices.begin() + index, Voice{sound, 0.0, 0.0f, 0.0f, 1.0f, true});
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

// A loop reads around its seam from the other end; a one-shot hears silence outside
// its samples, so it starts and ends without a click.
float sampleAt(const std::vector<int16_t>& samples, int64_t index, bool loop) {
  auto n = static_cast<int64_t>(samples.size());
  if (loop) {
    index %= n;
    if (index < 0) index += n;
  } else if (index < 0 || index >= n) {
    return 0.0f;
  }
  return samples[static_cast<size_t>(index)] / 32767.0f;
}

// Adds one voice into frames of mixBuffer; false when a one-shot ran out and must go.
bool mixVoice(Voice& voice, size_t frames, float masterStart, float masterStep) {
  const std::vector<int16_t>& samples = voice.sound->samples;
  const double step = static_cast<double>(voice.sound->rate) * static_cast<double>(voice.pitch) / OUTPUT_RATE;
  const auto n = static_cast<double>(samples.size());
  const float gainStep = (voice.targetVolume - voice.volume) * (1.0f / static_cast<float>(frames));
  float gain = voice.volume;
  float master = masterStart;
  double t = voice.position;
  for (size_t i = 0; i < frames; i++) {
    float value = 0.0f;
    if (gain > 0.0f) {
      auto k = static_cast<int64_t>(t);
      auto f = static_cast<float>(t - static_cast<double>(k));
      float a = sampleAt(samples, k - 1, voice.loop);
      float b = sampleAt(samples, k, voice.loop);
      float c = sampleAt(samples, k + 1, voice.loop);
      float d = sampleAt(samples, k + 2, voice.loop);
      // Catmull-Rom through the four neighbours: smooth enough for 22050 -> 44100 Hz
      // without a filter bank.
      float s = b + 0.5f * f * ((c - a) + f * ((2.0f * a - 5.0f * b + 4.0f * c - d) + f * (3.0f * (b - c) + d - a)));
      value = s * gain * master * MIX_GAIN;
    }
    mixBuffer[2 * i] += value;
    mixBuffer[2 * i + 1] += value;
    gain += gainStep;
    master += masterStep;
    t += step;
    if (t >= n) {
      if (!voice.loop) return false;
      t -= n;
    }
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
    // assign keeps the capacity, so only a callback larger than any before allocates.
    mixBuffer.assign(2 * frames, 0.0f);
    {
      std::lock_guard<std::mutex> lock(voicesMutex);
      const float masterStep = (masterTargetVolume - masterVolume) * (1.0f / static_cast<float>(frames));
      for (size_t v = 0; v < voices.size();) {
        if (mixVoice(voices[v], frames, masterVolume, masterStep)) {
          v++;
        } else {
          voices.erase(voices.begin() + static_cast<std::ptrdiff_t>(v));
        }
      }
      masterVolume = masterTargetVolume;
      for (float& sample : mixBuffer) sample = std::clamp(sample, -1.0f, 1.0f);
    }
    std::memcpy(stream, mixBuffer.data(), mixedBytes);
  }
  // The device's buffer arrives uninitialised; a part frame at its end must be silence.
  std::memset(stream + mixedBytes, 0, static_cast<size_t>(bytes) - mixedBytes);
}

}  // namespace audio
