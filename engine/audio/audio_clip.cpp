/*
 * Turns Ogg Vorbis bytes into interleaved float samples kept whole in memory. Load reads a file
 * and hands its bytes to Decode, which lets vorbisfile pull them through three callbacks over a
 * MemoryFile cursor. Decode then passes its samples to FromSamples, so files and code-made sounds
 * meet the same checks in the constructor. Failures along the way are thrown as AudioError with
 * the clip's name.
 */
#include "engine/audio/audio_clip.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

namespace Engine {
namespace {

// A cursor over borrowed bytes. `at` stays within 0 and the size: ReadMemory adds at most what is
// left and SeekMemory refuses to leave the range, so the subtraction in ReadMemory cannot wrap.
struct MemoryFile {
  std::span<const std::byte> bytes;
  std::size_t at = 0;
};

std::size_t ReadMemory(void* out, std::size_t size, std::size_t count, void* source) {
  auto& file = *static_cast<MemoryFile*>(source);
  const std::size_t wanted = size * count;
  const std::size_t left = file.bytes.size() - file.at;
  const std::size_t n = std::min(wanted, left);
  std::memcpy(out, file.bytes.data() + file.at, n);
  file.at += n;
  // Counts whole items, as fread does; 0 tells vorbisfile that the bytes have run out.
  return size ? n / size : 0;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
  auto& file = *static_cast<MemoryFile*>(source);
  ogg_int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(file.at);
  if (whence == SEEK_END) base = static_cast<ogg_int64_t>(file.bytes.size());
  const ogg_int64_t to = base + offset;
  // A refused seek leaves the cursor where it was. Landing exactly on the size is allowed, since
  // that is the end position.
  if (to < 0 || to > static_cast<ogg_int64_t>(file.bytes.size())) return -1;
  file.at = static_cast<std::size_t>(to);
  return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemoryFile*>(source)->at); }

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> interleaved)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(interleaved)) {
  if (sampleRate <= 0) throw AudioError(fmt::format("audio clip {}: the sample rate must be positive", _name));
  if (channels != 1 && channels != 2)
    throw AudioError(fmt::format("audio clip {}: only mono and stereo are played", _name));
  // Drops a trailing partial frame, so that every frame has all its channels: 5 stereo samples
  // become 4.
  _samples.resize(_samples.size() - _samples.size() % static_cast<std::size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(interleaved));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw AudioError(fmt::format("audio clip {}: cannot open the file", file.string()));
  std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(file.stem().string(), std::as_bytes(std::span<const char>(raw)));
}

std::shared_ptr<const AudioClip> AudioClip::Decode(std::string name, std::span<const std::byte> ogg) {
  MemoryFile source{ogg};
  OggVorbis_File vorbis;
  // No close callback, because the bytes belong to the caller. From a successful open on, each way
  // out calls ov_clear to free the decoder's own memory.
  const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
  if (ov_open_callbacks(&source, &vorbis, nullptr, 0, callbacks) != 0) {
    throw AudioError(fmt::format("audio clip {}: not an Ogg Vorbis stream", name));
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  const int channels = info ? info->channels : 0;
  const int rate = info ? static_cast<int>(info->rate) : 0;
  if (channels < 1 || channels > 2) {
    ov_clear(&vorbis);
    throw AudioError(fmt::format("audio clip {}: {} channels; only mono and stereo are played", name, channels));
  }
  std::vector<float> samples;
  const ogg_int64_t total = ov_pcm_total(&vorbis, -1);
  if (total > 0) samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
  for (;;) {
    float** pcm = nullptr;
    int section = 0;
    const long frames = ov_read_float(&vorbis, &pcm, 4096, &section);
    if (frames == 0) break;
    if (frames == OV_HOLE) continue;  // a gap in the stream: decoding goes on after it
    if (frames < 0) {
      ov_clear(&vorbis);
      throw AudioError(fmt::format("audio clip {}: the stream is damaged", name));
    }
    const int sectionChannels = ov_info(&vorbis, section)->channels;
    for (long f = 0; f < frames; ++f) {
      // Decoded channels come as separate arrays and are interleaved here. A chained stream may
      // change its channel count between sections: a mono section in a stereo clip gives min(1, 0)
      // = 0, so its one channel fills both sides.
      for (int c = 0; c < channels; ++c) samples.push_back(pcm[std::min(c, sectionChannels - 1)][f]);
    }
  }
  ov_clear(&vorbis);
  return FromSamples(std::move(name), rate, channels, std::move(samples));
}

}  // namespace Engine
