#pragma once
// The fonts that labels are drawn with, found at run time:
//   1. a font file named by the player: SetPreferredFont (the --font option), else the
//      environment variable KLONDIKE_FONT;
//   2. DejaVu Sans (Debian package fonts-dejavu-core) for Latin, Greek and Cyrillic;
//   3. Noto Sans CJK (fonts-noto-cjk) for Chinese and Japanese.
// Each string is drawn in the first face that has a glyph for every one of its
// characters, so a Chinese label comes out in the CJK face. When the face a string needs
// is not installed, one error names the package or setting that provides it and the
// string is not drawn.
//
// Fonts are opened per pixel size and shared; a FontPtr stays valid while held. No
// font file is opened before a string needs it: a face is first opened to find which
// characters it has when a string gets past the faces before it, so the large CJK
// collection is read only once Chinese or Japanese text is drawn. Fonts are opened
// through the installed FontRasterizer. Main thread only.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/render/FontRasterizer.h"

namespace eng {

using FontPtr = std::shared_ptr<Font>;

class FontLibrary {
public:
    static FontLibrary& Instance();

    // A font file tried before the installed ones; empty to fall back to KLONDIKE_FONT.
    void SetPreferredFont(std::filesystem::path file);
    // The device locale: "ja..." prefers the Japanese forms of shared Han characters.
    void SetLocale(std::string_view locale);
    // Moves on whenever the choice of fonts may have changed, so labels draw again.
    unsigned version() const { return version_; }

    // The face that draws every character of `text` (an index for Open), or nothing
    // when no installed face can; that case is logged once per missing face.
    std::optional<int> ChooseFace(std::string_view text);
    // The face at `pixelSize` pixels (em height), bold when asked. Null on failure.
    FontPtr Open(int face, int pixelSize, bool bold);

    // The font files in use, for diagnostics.
    std::vector<std::string> Describe();
    // Whether the face named `label` ("Noto Sans CJK SC", ...) has a file open now.
    bool IsFaceOpen(std::string_view label) const;

private:
    struct Face {
        std::string label;
        std::filesystem::path regular;
        std::filesystem::path bold;  // empty: bold is synthesised
        int index = 0;               // face within a collection file
        std::string provider;        // what to install or set when the file is missing
        bool installed = false;      // the file is there (it may still fail to open)
        bool probed = false;         // an attempt to open the probe was made
        FontPtr probe;               // opened when first asked which characters it has
        std::unordered_map<char32_t, bool> coverage;
    };

    FontLibrary() = default;
    void Discover();
    void AddFace(std::string label, std::filesystem::path regular, std::filesystem::path bold, int index,
                 std::string provider);
    bool Probe(Face& face);
    bool Covers(Face& face, char32_t cp);
    int CoverageOf(Face& face, std::string_view text);
    void ReportMissing(const Face& face, std::string_view text);
    std::vector<int> FaceOrder(std::string_view text) const;

    bool discovered_ = false;
    std::filesystem::path preferred_;
    std::string locale_;
    unsigned version_ = 1;
    std::vector<Face> faces_;
    std::map<std::tuple<int, int, bool>, FontPtr> open_;
    std::set<std::string> reported_;
};

}  // namespace eng
