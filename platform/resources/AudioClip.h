#pragma once
// A sound in memory: the encoded bytes of a WAV or Ogg Vorbis file and what its
// headers say (length, rate, channels). The bytes are decoded only by a back end that
// really plays sound; the silent back end needs nothing but the length.
//
// Clips are shared (AudioClipPtr) and never change after loading, so any number of
// sources may play one clip at once. Main thread only, except FromBytes, which touches
// nothing shared.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
public:
    enum class Format { Wav, OggVorbis };

    // Reads the headers of a WAV or Ogg Vorbis file. On damaged or unknown data it
    // returns null and says why in `error`. `path` is the resource path
    // ("Sounds/btnclick"); it names the clip.
    static std::shared_ptr<AudioClip> FromBytes(std::string path, std::vector<std::uint8_t> bytes,
                                                std::string& error);

    const std::string& path() const { return path_; }
    // The last segment of the path: "Sounds/background" -> "background".
    std::string name() const;
    Format format() const { return format_; }
    double length() const { return length_; }  // seconds
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    // A slot where a playing back end keeps its decoded copy of the clip.
    std::shared_ptr<void>& backendData() const { return backendData_; }

private:
    AudioClip() = default;

    std::string path_;
    Format format_ = Format::Wav;
    double length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::vector<std::uint8_t> bytes_;
    mutable std::shared_ptr<void> backendData_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace eng
