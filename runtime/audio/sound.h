#pragma once
// The software mixer: one-shot and looping voices of mono 16-bit sounds, resampled to
// 44100 Hz and summed to stereo float on the audio device's thread. Every other call
// comes from the main thread; voicesMutex keeps the two apart.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace audio {

constexpr int OUTPUT_RATE = 44100;
// Headroom for several voices at once before the clamp cuts in.
constexpr float MIX_GAIN = 0.5956f;

// A mono sound made in memory; never changed once made, so the audio thread reads its
// samples without locking. It always holds at least one sample.
class Sound {
 public:
  std::vector<int16_t> samples;
  int32_t rate = 22050;  // samples per second
};

// One playing sound.
struct Voice {
  std::shared_ptr<const Sound> sound;  // kept alive while it plays
  double position = 0;     // read position in source samples
  float volume = 0;        // gain at the start of the next output buffer
  float targetVolume = 0;  // gain reached by the end of the next output buffer
  float pitch = 1;         // playback speed factor
  bool loop = false;       // loops forever; otherwise removed at its end
  // The sound's samples as the mixer reads them, in -1..1; converted once per sound when
  // it first plays and kept, like the sound, for the whole run.
  const float* unitSamples = nullptr;
};

// The looping voices first, in the order they were started, then the one-shots.
extern std::vector<Voice> voices;
// The sounds of the started loops, in voice order.
extern std::vector<std::shared_ptr<const Sound>> loopList;
// Interleaved stereo frames of one callback, reused from call to call.
extern std::vector<float> mixBuffer;
// Guards voices, loopList and the master volumes.
extern std::mutex voicesMutex;
extern float masterVolume;
extern float masterTargetVolume;
// The open playback device; 0 when closed.
extern uint32_t audioDevice;

// Opens the default playback device for 32-bit float stereo at 44100 Hz fed by mix.
// False when the audio subsystem or the device cannot be started.
bool open();
void close();
void setMasterVolume(float volume);
// Starts a one-shot at its full volume.
void play(std::shared_ptr<const Sound> sound, float volume, float pitch);
// Starts a silent loop ahead of every one-shot and returns its index, which stays valid
// for the whole run because loops are never removed.
int32_t startLoop(std::shared_ptr<const Sound> sound);
void setLoopVolume(int32_t index, float volume);
// Fills the device's buffer of the given size with whole stereo float frames.
void mix(uint8_t* stream, int bytes);

}  // namespace audio
